// Information fields: positions with and without their time stamp, grid squares, queries, pings and
// beacon texts, as the PositList and LatestList keep them.
#include <gtest/gtest.h>

#include "support/ReceivingStation.h"

namespace tavr {
namespace {

using test::ReceivingStation;

// One line as heard and what the station must keep of it. The posit text is the whole record,
// while latest leaves out the call and receipt time, which the loop puts in front.
struct FieldCase {
    const char* name;
    const char* line;
    const char* posit;   // the sender's PositList record; "" for none
    const char* latest;  // its LatestList text from column 18 on
    const char* tag = "New:";  // every station here is new, so a text it is given is new
};

TEST(InformationField, EachKindOfReportIsFiledAsItsGrammarSays) {
    const FieldCase cases[] = {
        {"timestamped, local time", "N0CALL>TAVR:@201530/3858.12N/07702.34W>mobile",
         "N0CALL    151200 @201530/3858.12N/07702.34W>mobile", "@201530/mobile"},
        {"timestamped, UTC, with course and speed", "N0CALL>TAVR:z201530/3858.12N/07702.34W>090/045/A=001234 on I-95",
         "N0CALL    151200 z201530/3858.12N/07702.34W>090/045/A=001234 on I-95", "z201530/A=001234 on I-95"},
        {"timestamped, \"/\" type", "N0CALL>TAVR:/201530/3858.12N/07702.34W-Home",
         "N0CALL    151200 /201530/3858.12N/07702.34W-Home", "/201530/Home"},
        {"the \"\\\" symbol table is no position", "N0CALL>TAVR:@201530/3858.12N\\07702.34W>mobile", "",
         "@201530/3858.12N\\07702.34W>mobile"},
        {"a time stamp one character short", "N0CALL>TAVR:@20153/3858.12N/07702.34W>mobile", "",
         "@20153/3858.12N/07702.34W>mobile"},
        {"plain", "N0CALL>TAVR:!3858.12N/07702.34W-Home sweet home",
         "N0CALL    151200 !******/3858.12N/07702.34W-Home sweet home", "Home sweet home"},
        {"plain after other text", "N0CALL>TAVR:Net tonight !3858.12N/07702.34W-Home",
         "N0CALL    151200 !******/3858.12N/07702.34W-Home", "Net tonight !3858.12N/07702.34W-Home"},
        {"plain without its \".\"", "N0CALL>TAVR:!3858,12N/07702.34W-Home", "", "!3858,12N/07702.34W-Home"},
        {"both forms: the later one is kept", "N0CALL>TAVR:@201530/3858.12N/07702.34W>mobile !3900.00N/07700.00W-x",
         "N0CALL    151200 !******/3900.00N/07700.00W-x", "@201530/mobile !3900.00N/07700.00W-x", "Pos:"},
        {"a square", "NOCALL>TAVR:[FM18]Field day",
         "NOCALL    151200 [FM18]Fi3829   N/07724   WGrid SQ rept (not shown below 128 mi)", "[FM18]Field day"},
        {"a subsquare", "NOCALL>TAVR:[FM18lv]",
         "NOCALL    151200 [FM18lv]3854.2 N/07704.3 W?Grid SQ rept (not shown below 8 mi)", "[FM18lv]"},
        {"a square after \"@\" is no timestamped report", "NOCALL>TAVR:@FM18]x/3858.12N/07702.34W>mobile",
         "NOCALL    151200 @FM18]x/3829   N/07724   WGrid SQ rept (not shown below 128 mi)",
         "@FM18]x/3858.12N/07702.34W>mobile"},
        {"a general query in lower case", "N0CALL>TAVR:?tavr?", "", "NEW", "TAV:"},
        {"a weather query in lower case is a beacon", "N0CALL>TAVR:?wx?", "", "?wx?"},
        {"a ping", "N0CALL>TAVR:Ping! (test pkt via RELAY)", "", "NEW", "TAV:"},
        {"\"Ping!\" alone is a beacon", "N0CALL>TAVR:Ping!", "", "Ping!"},
    };
    // A new station for each case keeps a text or position filed by one line from changing the tag
    // or records of the next.
    for (const FieldCase& c : cases) {
        ReceivingStation r;
        r.hear(c.line);
        // The position of ">" serves as the length of the call, so each line needs one; without it
        // the length would be npos and the constructor would throw.
        const std::string call(c.line, std::string(c.line).find('>'));
        // An empty posit becomes 80 blanks, which is how a sender with no record compares.
        EXPECT_EQ(r.posit(call), padded(c.posit, 80)) << c.name;
        // N0CALL takes four blanks and then "151200 ", 17 columns in all. A call of more than 10
        // characters would make the unsigned subtraction wrap.
        EXPECT_EQ(r.latest(call), padded(std::string(call) + std::string(10 - call.size(), ' ') + "151200 " + c.latest, 120))
            << c.name;
        EXPECT_EQ(r.tag(), c.tag) << c.name;
    }
}

TEST(InformationField, AWeatherQueryMakesTheOwnPositionDueWithinTenSeconds) {
    ReceivingStation r;
    // The report is put 500 seconds off, so that only the query can bring it inside the window
    // checked below.
    r.st.nextPositionTime = r.t.s.now() + 500;
    r.hear("N0CALL>TAVR:?WX?");
    const float now = r.t.s.now();
    EXPECT_GE(r.st.nextPositionTime, now);
    EXPECT_LT(r.st.nextPositionTime, now + 10);
    // The upper-case query leaves NEW as the text, unlike "?wx?" in the table above, which is kept
    // as a beacon.
    EXPECT_EQ(r.latest("N0CALL"), padded("N0CALL    151200 NEW", 120));
}

// Text sent to ID is filed only for a station that has none yet: N0CALL keeps its net notice,
// while N0CALL-2, a separate entry because of its suffix, takes the ID text.
TEST(InformationField, AReportToAnIdDestinationKeepsTheStoredText) {
    ReceivingStation r;
    r.hear("N0CALL>TAVR:Net tonight at 8");
    r.hear("N0CALL>ID:N0CALL/R RELAY");
    EXPECT_EQ(r.latest("N0CALL"), padded("N0CALL    151200 Net tonight at 8", 120));
    r.hear("N0CALL-2>ID:N0CALL-2/R RELAY");
    EXPECT_EQ(r.latest("N0CALL-2"), padded("N0CALL-2  151200 N0CALL-2/R RELAY", 120));
}

}  // namespace
}  // namespace tavr
