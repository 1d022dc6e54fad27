// Fixed-width text records (PositRecord, LatestRecord, headers) with 1-based column access, so code reads
// like the column tables it implements and nothing is allocated per packet.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Text.h"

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
    std::string_view trimmedView() const { return withoutTrailingBlanks(view()); }
    std::string trimmed() const { return std::string(trimmedView()); }
    bool blank() const {
        return std::all_of(data_.begin(), data_.end(), [](char c) { return c == ' '; });
    }
    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> data_;
};

}  // namespace tavr
