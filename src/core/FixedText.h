// Fixed-width text records (PositRecord, LatestRecord, headers) with 1-based column access, so code reads
// like the column tables it implements and nothing is allocated per packet.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavr {

template <size_t N>
class FixedText {
public:
    FixedText() { data_.fill(' '); }
    explicit FixedText(std::string_view text) { assign(text); }

    static constexpr int width() { return static_cast<int>(N); }

    // The whole record replaced by text, cut or blank-padded to N.
    void assign(std::string_view text) {
        data_.fill(' ');
        std::copy_n(text.begin(), std::min(text.size(), N), data_.begin());
    }
    void clear() { data_.fill(' '); }

    // Column c (1-based); a blank outside the record.
    char at(int c) const { return c >= 1 && c <= width() ? data_[c - 1] : ' '; }
    void set(int c, char ch) {
        if (c >= 1 && c <= width()) data_[c - 1] = ch;
    }
    // Columns a to b inclusive (clipped to the record); view() reads them without a copy.
    std::string_view view(int a = 1, int b = static_cast<int>(N)) const {
        a = std::max(a, 1);
        b = std::min(b, width());
        return a > b ? std::string_view() : std::string_view(data_.data() + (a - 1), static_cast<size_t>(b - a + 1));
    }
    std::string col(int a, int b) const { return std::string(view(a, b)); }
    // From column a to the end.
    std::string from(int a) const { return col(a, width()); }
    // Writes text from column a on, as far as the record goes.
    void setCol(int a, std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i) set(a + static_cast<int>(i), text[i]);
    }
    // Columns a to a + width - 1 become the decimal digits of value (0 or more), zeros in front; a value too
    // large for them keeps its last digits.
    void setDigits(int a, int width, long long value) {
        for (int c = a + width - 1; c >= a; --c, value /= 10) set(c, static_cast<char>('0' + value % 10));
    }
    // Columns a to b become text, cut or blank-padded to fit.
    void setCol(int a, int b, std::string_view text) {
        for (int c = a; c <= b; ++c) {
            const size_t i = static_cast<size_t>(c - a);
            set(c, i < text.size() ? text[i] : ' ');
        }
    }

    std::string str() const { return std::string(data_.begin(), data_.end()); }
    // Without trailing blanks.
    std::string_view trimmedView() const {
        size_t n = N;
        while (n > 0 && data_[n - 1] == ' ') --n;
        return std::string_view(data_.data(), n);
    }
    std::string trimmed() const { return std::string(trimmedView()); }
    bool blank() const {
        return std::all_of(data_.begin(), data_.end(), [](char c) { return c == ' '; });
    }
    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> data_;
};

// What the station may pass on to the TNC: printable seven-bit ASCII. A control character would switch
// the TNC to command mode, end or edit the line; a byte of 128 or more is one to a TNC that strips the
// eighth bit.
inline bool printableAscii(char c) { return c >= ' ' && c <= '~'; }

// Texts from outside (a monitored line, a receiver's sentence) read by 1-based positions, as their layouts
// count them. Character k of text, NUL beyond either end (no layout tests for NUL).
inline char nthChar(std::string_view text, int k) {
    return k >= 1 && static_cast<size_t>(k) <= text.size() ? text[static_cast<size_t>(k - 1)] : '\0';
}
// The text from position k on; empty beyond its end.
inline std::string_view textFrom(std::string_view text, int k) {
    const size_t i = static_cast<size_t>(std::max(k, 1) - 1);
    return i >= text.size() ? std::string_view() : text.substr(i);
}
// The position of the first c at or after position k; 0 when there is none.
inline int findFrom(std::string_view text, char c, int k) {
    const size_t i = text.find(c, static_cast<size_t>(std::max(k, 1) - 1));
    return i == std::string_view::npos ? 0 : static_cast<int>(i) + 1;
}

}  // namespace tavr
