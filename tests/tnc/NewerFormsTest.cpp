// The report forms other stations send besides the station's own, as the PositList and LatestList keep
// them: the same records the station's own forms give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/MainLoop.h"
#include "map/Map.h"
#include "support/ReceivingStation.h"

namespace tavr {
namespace {

using test::ReceivingStation;

struct FormCase {
    const char* name;
    const char* line;
    const char* call;    // the PositList entry
    const char* posit;   // its record
    const char* latest;  // the sender's LatestList text from column 18 on
    const char* originator = "";  // an object's or item's, in columns 76-80
};

// The clock of the test station is 12:00 local time on the 15th, 17:00 UTC (UTC offset -5).
TEST(NewerForms, EachFormIsFiledAsTheStationsOwnFormsAre) {
    const FormCase cases[] = {
        {"compressed, the example", "N0CALL>APRS:!/5L!!<*e7>7P[", "N0CALL",
         "N0CALL    151200 !******/4930.00N/07245.00W>088/036", ""},
        {"compressed, with a comment", "N0CALL>APRS:=/5L!!<*e7>7P[Moving north", "N0CALL",
         "N0CALL    151200 !******/4930.00N/07245.00W>088/036/Moving north", "Moving north"},
        {"compressed, an altitude", "N0CALL>APRS:!/5L!!<*e7OH/1Balloon", "N0CALL",
         "N0CALL    151200 !******/4930.00N/07245.00WO/A=001235 Balloon", "Balloon"},
        {"compressed, a radio range and an overlay", "N0CALL>APRS:!c5L!!<*e7#{?!Digi", "N0CALL",
         "N0CALL    151200 !******/4930.00N207245.00W#Digi", "Digi"},
        {"compressed, no course", "N0CALL>APRS:!\\5L!!<*e7_  !Wx", "N0CALL",
         "N0CALL    151200 !******/4930.00N\\07245.00W_Wx", "Wx"},
        {"compressed after a local stamp", "N0CALL>TAVR:@151155//5L!!<*e7>7P[", "N0CALL",
         "N0CALL    151200 @151155/4930.00N/07245.00W>088/036", "@151155/"},
        {"\"=\" in the plain form", "N0CALL>TAVR:=3858.12N/07702.34W-Home", "N0CALL",
         "N0CALL    151200 !******/3858.12N/07702.34W-Home", "Home"},
        {"a UTC stamp", "N0CALL>TAVR:@151630z3858.12N/07702.34W>090/045/A=001234 on I-95", "N0CALL",
         "N0CALL    151200 z151630/3858.12N/07702.34W>090/045/A=001234 on I-95", "@151630zA=001234 on I-95"},
        {"a UTC stamp, the comment right after the speed", "N0CALL>TAVR:@151630z3858.12N/07702.34W>090/010Zulu",
         "N0CALL", "N0CALL    151200 z151630/3858.12N/07702.34W>090/010Zulu", "@151630zZulu"},
        {"a UTC stamp, a \"/\" in the comment", "N0CALL>TAVR:@151630z3858.12N/07702.34W-Bob/Home station", "N0CALL",
         "N0CALL    151200 z151630/3858.12N/07702.34W-Bob/Home station", "@151630zBob/Home station"},
        {"a UTC time of day, the alternate table", "N0CALL>TAVR:/165930h3858.12N\\07702.34W-Shack", "N0CALL",
         "N0CALL    151200 z151659/3858.12N\\07702.34W-Shack", "/165930hShack"},
        {"a time of day later than the clock is of yesterday", "N0CALL>TAVR:@235959h3858.12NS07702.34W#", "N0CALL",
         "N0CALL    151200 z142359/3858.12NS07702.34W#", "@235959h"},
        {"the destination, the example", "N0CALL-9>385X1R,RELAY*:`h9>n\"O>/car", "N0CALL-9",
         "N0CALL-9  151200 !******/3858.12N/07629.34W>251/020/car", "car"},
        {"the destination, south and east, an altitude", "N0CALL-9>3352Q0:'O(XmO3>/\"4T}Sydney", "N0CALL-9",
         "N0CALL-9  151200 !******/3352.10S/15112.60E>123/015/A=000200 Sydney", "Sydney"},
        {"the destination, below the sea", "N0CALL-9>385X1R:`h9>n\"O>/\"/N}Dead Sea", "N0CALL-9",
         "N0CALL-9  151200 !******/3858.12N/07629.34W>251/020/A=-01312 Dead Sea", "Dead Sea"},
        {"the destination, digits left out", "N0CALL-9>38KZ1R:\x1ch9>n\"O>/", "N0CALL-9",
         "N0CALL-9  151200 !******/3800.12N/07629.34W>251/020", ""},
        {"an object", "N0CALL>APRS:;MARKER-1 *151630z3858.12N/07702.34W>Race marker", "MARKER-1",
         "MARKER-1  151200 *151130/3858.12N/07702.34W>Race marker", "*151630zRace marker", "<ALL>"},
        {"a killed object, compressed", "N0CALL>APRS:;MARKER-2 _151155//5L!!<*e7>7P[gone", "MARKER-2",
         "MARKER-2  151200 -151155/4930.00N/07245.00W>088/036/gone", "_151155/gone", "<ALL>"},
        {"an item", "AB*>APRS:)AID #2!3858.12N/07702.34W+First aid", "AID #2",
         "AID #2    151200 *******/3858.12N/07702.34W+First aid", "First aid", "<AB>"},
        {"a killed item", "N0CALL>APRS:)ABC_3858.12N/07702.34W+", "ABC", "ABC       151200 -******/3858.12N/07702.34W+",
         "", "<ALL>"},
        {"a third-party packet", "N0CALL-10>APRS:}N0CALL-7>APRS,TCPIP,N0CALL-10*:!/5L!!<*e7>7P[via the gate",
         "N0CALL-7", "N0CALL-7  151200 !******/4930.00N/07245.00W>088/036/via the gate", "via the gate"},
    };
    for (const FormCase& c : cases) {
        ReceivingStation r;
        r.hear(c.line);
        std::string posit = padded(c.posit, 80);
        posit.replace(75, std::string_view(c.originator).size(), c.originator);
        EXPECT_EQ(r.posit(c.call), posit) << c.name;
        // The sender: of the object or item, or of the packet a third-party packet carries.
        const std::string line = c.line;
        const size_t start = line.find(":}") == std::string::npos ? 0 : line.find(":}") + 2;
        std::string sender = line.substr(start, line.find('>', start) - start);
        if (sender.back() == '*') sender.pop_back();
        EXPECT_EQ(r.latest(sender), padded(sender + std::string(10 - sender.size(), ' ') + "151200 " + c.latest, 120))
            << c.name;
        EXPECT_EQ(r.tag(), "New:") << c.name;
    }
}

TEST(NewerForms, AThirdPartyPacketIsHeardFromItsSenderOnceAndTheGatewayOnlyCounted) {
    ReceivingStation r;
    r.hear("N0CALL-10>TAVR:}N0CALL-7>APRS,TCPIP,N0CALL-10*:}N0CALL-8>APRS:!/5L!!<*e7>7P[inner");
    // N0CALL-7 carries a packet in turn: that is its beacon text, and N0CALL-8 is heard of nowhere.
    EXPECT_EQ(r.latest("N0CALL-7"), padded("N0CALL-7  151200 }N0CALL-8>APRS:!/5L!!<*e7>7P[inner", 120));
    EXPECT_EQ(r.st.digiHeaders[2].str(), padded("N0CALL-7>APRS,TCPIP,N0CALL-10*:", 50));
    EXPECT_EQ(r.latest("N0CALL-8"), std::string(120, ' '));
    EXPECT_EQ(r.posit("N0CALL-8"), std::string(80, ' '));
    // The gateway was heard (its header and its count) but sent no text of its own.
    EXPECT_EQ(r.latest("N0CALL-10"), padded("N0CALL-10 151200 NEW", 120));
    EXPECT_EQ(r.st.digiHeaders[1].str(), padded("N0CALL-10>TAVR:", 50));
    EXPECT_EQ(r.st.whenHeard[r.st.hourSlot][1], 1);
    EXPECT_EQ(r.st.whenHeard[r.st.hourSlot][2], 1);
    // The carried packet's own filters hold: the own station's packet coming back is not filed.
    r.hear("N0CALL-10>TAVR:}N0CALL-1>APRS:!/5L!!<*e7>7P[echo");
    EXPECT_EQ(r.tag(), "My:");
    EXPECT_EQ(r.st.positList[0].str(), padded(ReceivingStation::kOwnRecord, 80));
}

TEST(NewerForms, OnlyTheFormsThatNameNoKindOfPacketAreTakenWhateverTheirDestination) {
    const std::pair<const char*, const char*> cases[] = {
        {"N0CALL>APRS:!/5L!!<*e7>7P[", "New:"},
        {"N0CALL-9>385X1R:`h9>n\"O>/", "New:"},
        {"N0CALL>APRS:;MARKER-1 *151630z3858.12N/07702.34W>", "New:"},
        {"N0CALL>APRS:)AID #2!3858.12N/07702.34W+", "New:"},
        {"N0CALL-10>APRS:}N0CALL-7>TAVR:plain beacon", "New:"},
        {"N0CALL>APRS:@151155//5L!!<*e7>7P[", "New:"},
        // Uncompressed reports, the plain form of a station that takes messages and the UTC stamps keep the
        // rule of destinations.
        {"N0CALL>APRS:!3858.12N/07702.34W-", "To?:"},
        {"N0CALL>APRS:=3858.12N/07702.34W-", "To?:"},
        {"N0CALL>APRS:@151630z3858.12N/07702.34W>", "To?:"},
        // Nor does a field that only looks like one of the forms.
        {"N0CALL>APRS:!/5L!\x7f<*e7>7P[", "To?:"},
        {"N0CALL>APRS:;MARKER-1 *1516z3858.12N/07702.34W>", "To?:"},
        {"N0CALL>APRS:`h9>n\"O>/", "To?:"},
        {"N0CALL>385M1R:`h9>n\"O>/", "To?:"},
        {"N0CALL-10>APRS:}not a line", "To?:"},
    };
    for (const auto& [line, tag] : cases) {
        ReceivingStation r;
        r.hear(line);
        EXPECT_EQ(r.tag(), tag) << line;
    }
}

TEST(NewerForms, WhatDoesNotHoldTogetherIsABeaconText) {
    const char* const fields[] = {
        "!/5L!!<*e7>7P",                          // one character short
        "!/5L!!<*e7\x01" "7P[",                   // a control character as the symbol
        "!/{{{{<*e7>7P[",                         // beyond the south pole
        "!/5L!!<*e7>\x7f" "P[",                   // a course character beyond base 91
        "`h9>n\"O>x",                             // "x" is no symbol table
        "`h9>n\"O",                               // cut before the symbol
        "`h\x1b>n\"O>/",                          // a minute byte below 28
        "`h9>n\"\x8f>/",                          // a byte of the upper half
        "@151630z3858.12N/0770234W>",             // no point in the longitude
        "@151630y3858.12N/07702.34W>",            // no zone letter
        ";MARKER-1 x151630z3858.12N/07702.34W>",  // neither live nor killed
        ";         *151630z3858.12N/07702.34W>",  // no name
        ")AB_3858.12N/07702.34W+",                // a name of two characters
        ")ABCDEFGHIJ_3858.12N/07702.34W+",        // a name of ten
    };
    for (const char* field : fields) {
        ReceivingStation r;
        r.st.beaconsOnly = false;
        r.hear(std::string("N0CALL>385X1R:") + field);
        EXPECT_EQ(r.st.positCount, 0) << field;
        EXPECT_EQ(r.latest("N0CALL"), padded(std::string("N0CALL    151200 ") + field, 120)) << field;
    }
}

TEST(NewerForms, AnyCutOfAnyFormIsAReportOrABeaconText) {
    const char* const lines[] = {
        "N0CALL>APRS:!/5L!!<*e7>7P[comment",
        "N0CALL-9>385X1R:`h9>n\"O>/\"4T}car",
        "N0CALL>APRS:;MARKER-1 *151630z3858.12N/07702.34W>090/045comment",
        "N0CALL>APRS:)AID #2!/5L!!<*e7>7P[",
        "N0CALL>TAVR:@151630z3858.12N/07702.34W>090/045/A=001234",
        "N0CALL-10>APRS:}N0CALL-7>385X1R,TCPIP*:`h9>n\"O>/",
    };
    for (const std::string_view line : lines) {
        for (size_t n = 0; n <= line.size(); ++n) {
            ReceivingStation r;
            r.st.beaconsOnly = false;
            r.hear(std::string(line.substr(0, n)));
            EXPECT_LE(r.st.positCount, 1) << line.substr(0, n);
            for (int i = 1; i <= r.st.positCount; ++i) {
                const std::string_view rec = r.st.positList[i].view();
                EXPECT_TRUE(rec.substr(32, 1) == "N" || rec.substr(32, 1) == "S") << rec;
                EXPECT_TRUE(rec.substr(42, 1) == "W" || rec.substr(42, 1) == "E") << rec;
            }
        }
    }
}

TEST(NewerForms, AnObjectOrItemNamedAsTheOwnStationIsNotFiled) {
    for (const char* line : {"N0CALL>APRS:;N0CALL-1 *151630z3858.12N/07702.34W>fake",
                             "N0CALL>APRS:)N0CALL-1!3858.12N/07702.34W>fake"}) {
        ReceivingStation r;
        r.hear(line);
        EXPECT_EQ(r.tag(), "My:") << line;
        EXPECT_EQ(r.st.positList[0].str(), padded(ReceivingStation::kOwnRecord, 80)) << line;
        EXPECT_EQ(r.st.positCount, 0) << line;
    }
}

// The whole station, headless: the forms heard from the simulated TNC are in the backup it saves, each
// record where its report put it, and each station is on the map with its call beside it; a message with
// a number of letters and digits is acknowledged with that number.
TEST(NewerForms, AStationHearsTheFormsSavesThemAndShowsThemOnTheMap) {
    test::TestOptions o;
    o.dataDir = "";
    o.endWithScript = true;
    o.tncLog = "tnc.log";
    o.tncScenario =
        "@10 N0CALL-2>APRS,RELAY*:!/5L!!<*e7>7P[\n"
        "@11 N0CALL-9>385X1R,RELAY*:`h9>n\"O>/car\n"
        "@12 N0CALL-3>APZ123,RELAY*:;EOC      *$DTGz4000.00N/07500.00W-Command post\n"
        "@13 N0CALL-4>APRS:)AID!4130.00N/07330.00W+First aid\n"
        "@14 N0CALL-10>APRS:}N0CALL-7>TAVR,TCPIP,N0CALL-10*:=4200.00N/07600.00W-Home\n"
        "@15 N0CALL-5>TAVR,RELAY*:@$DTGz4300.00N/07700.00W>045/030/climbing\n"
        "@20 N0CALL-6>TAVR,RELAY*:N0CALL   :Meet at the EOC{AB12\n";
    test::TestStation t(o);
    // The own station far off the view, which is 43 N 75 W at a range of 512 miles.
    t.configure(test::testConfigurationWith(
        {{1, "N0CALL    151200 z151200/3000.00N/09000.00W-Home station"}, {8, " 43 "}, {9, " 75 "}, {10, " 512 "}}));
    t.dir.write("MAPLIST.tav", "43\n75\n512\n0\n* BEGIN *\nAREA.MAP, 43, 75, 3000\n");
    t.dir.write("MAPS/AREA.MAP", "0\n0\n1\n0\n0\n0\n0\nempty\n0,-1,15\n");
    std::filesystem::create_directories(t.dir.file("BAKS"));
    startUp(t.s);
    t.script("wait 30\nkey Space\nkey ctrl-S\nline NEWER\nkey Space\n");
    try {
        for (;;)
            if (!mainLoopPass(t.s)) t.pf.clock().idle();
    } catch (const StationExit&) {
    }
    struct Heard {
        const char* call;
        float lat, lon;     // degrees, west positive
        const char* posit;  // columns 26-51 of its record: position, table, symbol, course and speed
    };
    const Heard heard[] = {
        {"N0CALL-2", 49.5f, 72.75f, "4930.00N/07245.00W>088/036"},
        {"N0CALL-9", 38.9687f, 76.489f, "3858.12N/07629.34W>251/020"},
        {"EOC", 40, 75, "4000.00N/07500.00W-Comman"},
        {"AID", 41.5f, 73.5f, "4130.00N/07330.00W+First "},
        {"N0CALL-7", 42, 76, "4200.00N/07600.00W-Home"},
        {"N0CALL-5", 43, 77, "4300.00N/07700.00W>045/030"},
    };
    // The PositList records of the backup: the lines with the "/" of column 25.
    std::istringstream backup(t.dir.read("BAKS/NEWER.BK"));
    std::map<std::string, std::string> posits;
    for (std::string line; std::getline(backup, line);)
        if (line.size() > 44 && line[24] == '/') posits[line.substr(0, 10)] = line;
    for (const Heard& h : heard) {
        const std::string record = posits[padded(h.call, 10)];
        EXPECT_EQ(record.substr(25, std::string_view(h.posit).size()), h.posit) << h.call;
        // On the map: the centre dot of its symbol (dead reckoning takes none of them a pixel away), and
        // the call three columns right of it.
        const float x = projectX(t.s, h.lon), y = projectY(t.s, h.lat);
        EXPECT_EQ(t.s.screen().pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))), 15) << h.call;
        const int row = static_cast<int>(std::nearbyint(y / 14)), col = static_cast<int>(std::nearbyint(x / 8 + 3));
        EXPECT_EQ(t.at(row, col, std::string_view(h.call).size()), h.call) << h.call;
    }
    EXPECT_NE(t.dir.read("tnc.log").find(" pkt N0CALL>TAVR,RELAY:N0CALL-6 :ackAB12\n"), std::string::npos)
        << t.dir.read("tnc.log");
}

}  // namespace
}  // namespace tavr
