#include "core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Ascii.h"

namespace tavr {

namespace {

// Shortest text with at most 7 significant digits that reads back as the same single-precision value.
std::string shortestDigits(float v) {
    char buf[64];
    for (int precision = 1; precision <= 7; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

// "%g" text in the station's form: no exponent below 1e7, exponent as "E+07" above, no leading zero.
std::string stationForm(float a) {
    const std::string s = shortestDigits(a);
    const size_t e = s.find('e');
    if (e != std::string::npos) {
        const int exponent = std::atoi(s.c_str() + e + 1);
        if (exponent >= 7 || exponent < -7) {
            char ebuf[16];
            std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
            return s.substr(0, e) + ebuf;
        }
    }
    return decimalText(a);
}

// The decimal number a text starts with, without its leading blanks: an optional sign and digits with at
// most one point; empty when no digit comes.
std::string_view decimalAtStart(std::string_view text) {
    const size_t start = std::min(text.size(), text.find_first_not_of(" \t"));
    size_t i = start;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
        else if (c == '.' && !point) point = true;
        else break;
    }
    return digits ? text.substr(start, i - start) : std::string_view();
}

// The value of a number text from decimalAtStart (an exponent may follow); 0 beyond the range of a double.
double finiteValue(std::string_view number) {
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) number.remove_prefix(1);
    double v = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), v).ec != std::errc()) return 0;
    return negative ? -v : v;
}

}  // namespace

std::string decimalText(float v) {
    std::string s = shortestDigits(v);
    const size_t e = s.find('e');
    if (e != std::string::npos) {
        // Written out: 1e-05 -> .00001, 1.5e+06 -> 1500000.
        const int exponent = std::atoi(s.c_str() + e + 1);
        char buf[64];
        const int decimals = std::max(0, 6 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
        s = buf;
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
    }
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return s;
}

std::string numberTextBare(double value) {
    const float v = static_cast<float>(value);
    if (v == 0 || std::isnan(v)) return " 0";
    return (v < 0 ? "-" : " ") + stationForm(std::fabs(v));
}

std::string numberText(double value) { return numberTextBare(value) + " "; }

double leadingDecimal(std::string_view text) { return finiteValue(decimalAtStart(text)); }

double numberValue(std::string_view text) {
    const std::string_view decimal = decimalAtStart(text);
    if (decimal.empty()) return 0;
    std::string num(decimal);
    const size_t i = static_cast<size_t>(decimal.data() - text.data()) + decimal.size();
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exp += text[j++];
        size_t k = j;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) exp += text[k++];
        if (k > j) num += exp;
    }
    return finiteValue(num);
}

bool isNumberText(std::string_view text) {
    const std::string t(trimmed(text));
    if (t.empty()) return false;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    return end && *end == '\0' && end != t.c_str() && t.find_first_of("xXnN") == std::string::npos;
}

}  // namespace tavr
