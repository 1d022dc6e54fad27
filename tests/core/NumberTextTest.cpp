#include <gtest/gtest.h>

#include "core/NumberText.h"

namespace tavr {
namespace {

// Every field of a record or of a line from outside is read by one rule; typed numbers and the station's
// own number texts may carry an exponent besides.
TEST(NumberReading, OneRuleForEveryFieldAndTheExponentOnlyForNumberTexts) {
    struct Case {
        const char* text;
        double field, number;
    };
    for (const Case& c : {
             Case{" 7640", 7640, 7640},  // a blank-padded longitude of the weather service
             {"   76", 76, 76},
             {"40.  ", 40, 40},  // ambiguous minutes read as their truncated number
             {"58.1 ", 58.1, 58.1},
             {"07702.34", 7702.34, 7702.34},
             {" -5", -5, -5},
             {"+.5", .5, .5},
             {"12.3.4", 12.3, 12.3},
             {"3 5", 3, 3},
             {"1E+07 ", 1, 1e7},
             {" 2.5D-1", 2.5, .25},
             {"1E", 1, 1},
             {"9E999", 9, 0},  // beyond any number: nothing
             {"%%%", 0, 0},
             {" . ", 0, 0},
             {"-", 0, 0},
             {"", 0, 0},
             {"N0CALL", 0, 0},
         }) {
        EXPECT_DOUBLE_EQ(leadingDecimal(c.text), c.field) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(numberValue(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(NumberReading, TheStationsNumberTextsReadBack) {
    for (const double v : {0.0, .5, -1.0, 38.98, -76.49, 12345678.0, 1e-9})
        EXPECT_FLOAT_EQ(static_cast<float>(numberValue(numberText(v))), static_cast<float>(v)) << numberText(v);
}

}  // namespace
}  // namespace tavr
