#include "core/DataFile.h"

#include <algorithm>

#include "core/ErrorHandler.h"
#include "core/NumberText.h"

namespace tavr {

InputFile::InputFile(Station& s, const std::string& name, bool dataFallback) : s_(s) {
    s.st.currentFileName = name;
    const int e = guarded(s, [&] {
        return dataFallback ? s.pf.files().readData(name, text_) : s.pf.files().read(name, text_);
    });
    ok_ = e == 0;
    if (!ok_) text_.clear();
}

bool InputFile::pastEnd() {
    if (pos_ < text_.size()) return false;
    errorHandler(s_, err::kPastEndOfFile);
    return true;
}

void InputFile::skipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::string InputFile::readLine() {
    if (pastEnd()) return "";
    const size_t end = text_.find_first_of("\r\n", pos_);
    std::string line = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    pos_ = end == std::string::npos ? text_.size() : end;
    skipLineEnd();
    return line;
}

std::string InputFile::readItem() {
    if (pastEnd()) return "";
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    std::string item;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        const size_t close = text_.find('"', pos_ + 1);
        const size_t stop = close == std::string::npos ? text_.size() : close;
        item = text_.substr(pos_ + 1, stop - pos_ - 1);
        pos_ = close == std::string::npos ? text_.size() : close + 1;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
    } else {
        const size_t end = text_.find_first_of(",\r\n", pos_);
        item = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? text_.size() : end;
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
    }
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else skipLineEnd();
    return item;
}

double InputFile::readNumber() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                                   text_[pos_] == '\n'))
        ++pos_;
    if (pastEnd()) return 0;
    const size_t end = text_.find_first_of(", \t\r\n", pos_);
    const std::string item = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
    pos_ = end == std::string::npos ? text_.size() : end;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else skipLineEnd();
    if (!isNumberText(item)) numbersValid_ = false;
    return numberValue(item);
}

bool InputFile::plainText() const {
    return std::none_of(text_.begin(), text_.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 32 && c != '\t' && c != '\r' && c != '\n') || u == 127;
    });
}

int OutputFile::commit() {
    s_.st.currentFileName = name_;
    return guarded(s_, [&] { return s_.pf.files().write(name_, text_); });
}

int OutputFile::appendTo() {
    s_.st.currentFileName = name_;
    return guarded(s_, [&] { return s_.pf.files().append(name_, text_); });
}

}  // namespace tavr
