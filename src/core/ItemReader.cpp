/*
 * Walks a text held in memory with one position that all reads share and move forward. A read
 * takes its value and then the comma or line end behind it, so lines, items and numbers can be
 * mixed. At the end of the text reads give "" or 0, just as for an empty field; eof() tells the
 * two apart.
 */
#include "core/ItemReader.h"

#include "core/NumberText.h"

namespace tavr {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBlankOrLineEnd(char c) { return isBlank(c) || c == '\r' || c == '\n'; }
}  // namespace

// CR, LF or CR LF counts as one line end, so an empty line after it survives.
void ItemReader::skipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::string ItemReader::readLine() {
    const size_t end = text_.find_first_of("\r\n", pos_);
    std::string line = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    pos_ = end == std::string::npos ? text_.size() : end;
    skipLineEnd();
    return line;
}

std::string ItemReader::readItem() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    std::string item;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        // Commas inside the quotes belong to the item; without a closing quote it runs to the end
        // of the text, across lines.
        const size_t close = text_.find('"', pos_ + 1);
        const size_t stop = close == std::string::npos ? text_.size() : close;
        item = text_.substr(pos_ + 1, stop - pos_ - 1);
        pos_ = close == std::string::npos ? text_.size() : close + 1;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
    } else {
        const size_t end = text_.find_first_of(",\r\n", pos_);
        item = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? text_.size() : end;
        while (!item.empty() && isBlank(item.back())) item.pop_back();
    }
    // With "A," before a line end only the comma goes, so the next item reads as "".
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else skipLineEnd();
    return item;
}

std::string ItemReader::readNumberText() {
    while (pos_ < text_.size() && isBlankOrLineEnd(text_[pos_])) ++pos_;
    const size_t end = text_.find_first_of(", \t\r\n", pos_);
    std::string item = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    pos_ = end == std::string::npos ? text_.size() : end;
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    // "12 ,5" gives 12 then 5: the blanks are already skipped, so the comma does not become an
    // empty number.
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else skipLineEnd();
    return item;
}

double ItemReader::readNumber() { return numberValue(readNumberText()); }

// Moves the position even when the answer is false, so empty lines skipped here are not read
// later.
bool ItemReader::onlyBlanksLeft() {
    while (pos_ < text_.size() && isBlankOrLineEnd(text_[pos_])) ++pos_;
    return eof();
}

}  // namespace tavr
