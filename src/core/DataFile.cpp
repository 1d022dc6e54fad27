/*
 * Reads a station file into memory at once and hands out its lines, items and numbers, or gathers
 * lines and writes them in one go at commit(). Failures pass through the error handler, which
 * needs the current file name set first. Reading on past the end reports an error and yields empty
 * values.
 */
#include "core/DataFile.h"

#include <algorithm>

#include "core/ErrorHandler.h"
#include "core/NumberText.h"

namespace tavr {

InputFile::InputFile(Station& s, const std::string& name, bool dataFallback) : s_(s) {
    s.st.currentFileName = name;
    std::string text;
    const int e = guarded(s, [&] {
        return dataFallback ? s.pf.files().readData(name, text) : s.pf.files().read(name, text);
    });
    ok_ = e == 0;
    if (ok_) items_ = ItemReader(std::move(text));
}

bool InputFile::pastEnd() {
    if (!items_.eof()) return false;
    errorHandler(s_, err::kPastEndOfFile);
    return true;
}

std::string InputFile::readLine() { return pastEnd() ? "" : items_.readLine(); }

std::string InputFile::readItem() { return pastEnd() ? "" : items_.readItem(); }

double InputFile::readNumber() {
    items_.onlyBlanksLeft();
    if (pastEnd()) return 0;
    const std::string item = items_.readNumberText();
    // Stays false once set, so a caller can read all its fields and ask once at the end.
    if (!isNumberText(item)) numbersValid_ = false;
    return numberValue(item);
}

bool InputFile::plainText() const {
    return std::none_of(items_.text().begin(), items_.text().end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 32 && c != '\t' && c != '\r' && c != '\n') || u == 127;
    });
}

void OutputFile::line(std::string_view text) {
    for (char c : text) {
        // Tabs become blanks too: "A", tab, "B" is written as "A B".
        const auto u = static_cast<unsigned char>(c);
        text_ += u < 32 || u == 127 ? ' ' : c;
    }
    text_ += "\r\n";
}

int OutputFile::commit() {
    s_.st.currentFileName = name_;
    return guarded(s_, [&] { return s_.pf.files().write(name_, text_); });
}

}  // namespace tavr
