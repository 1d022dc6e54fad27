// Reading a station text file the way the station reads all of them: whole lines, comma-separated text
// items and numbers. Pure text handling, so that file formats can be read without a station.
#pragma once
#include <string>
#include <string_view>

namespace tavr {

class ItemReader {
public:
    explicit ItemReader(std::string text = "") : text_(std::move(text)) {}

    bool eof() const { return pos_ >= text_.size(); }
    const std::string& text() const { return text_; }
    // The rest of the current line, without its line end.
    std::string readLine();
    // One text item: leading blanks skipped, ending at a comma or the line end (a name in double quotes
    // ends at the closing quote); "" for an empty line.
    std::string readItem();
    // One number item as text: blanks and line ends before it skipped, ending at a comma, blank or line end.
    std::string readNumberText();
    double readNumber();
    // Skips blanks and line ends; true when nothing but those is left.
    bool onlyBlanksLeft();

private:
    void skipLineEnd();

    std::string text_;
    size_t pos_ = 0;
};

}  // namespace tavr
