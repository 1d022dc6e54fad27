// Station data files read and written whole: lines, comma-separated items and numbers, with failures
// reported through the error handler under the file's name.
#pragma once
#include <string>
#include <string_view>

#include "core/ItemReader.h"
#include "core/Station.h"

namespace tavr {

class InputFile {
public:
    // Reads the file (from the installed data too when dataFallback); a failure goes to the error
    // handler with the name as the current file name, and leaves the file empty and not ok().
    InputFile(Station& s, const std::string& name, bool dataFallback = false);

    bool ok() const { return ok_; }
    // The whole file as read, for formats parsed elsewhere.
    const std::string& text() const { return items_.text(); }
    bool eof() const { return items_.eof(); }
    // The rest of the current line, without its line end.
    std::string readLine();
    // One text item: leading blanks skipped, ending at a comma or the line end; "" for an empty line.
    std::string readItem();
    // One number: blanks and line ends before it skipped, ending at a comma, blank or line end. An item
    // that is not a number reads as 0.
    double readNumber();
    // False once an item read as a number was not one.
    bool numbersValid() const { return numbersValid_; }
    // True when the file is lines of text: no control characters but tabs and line ends.
    bool plainText() const;

private:
    bool pastEnd();  // reports reading past the end (62); true when nothing is left

    Station& s_;
    ItemReader items_;
    bool ok_ = false;
    bool numbersValid_ = true;
};

class OutputFile {
public:
    OutputFile(Station& s, std::string name) : s_(s), name_(std::move(name)) {}
    // One line ended by carriage return and line feed. Control characters in the text (a line feed heard
    // on the air, say) become blanks, so that whatever a record holds it stays one line of the file.
    void line(std::string_view text);
    void put(const std::string& text) { text_ += text; }
    // Writes the file whole, replacing it; 0 or the error number the handler reported.
    int commit();

private:
    Station& s_;
    std::string name_, text_;
};

}  // namespace tavr
