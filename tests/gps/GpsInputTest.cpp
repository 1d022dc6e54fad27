// GPS and LORAN input: NMEA sentences of the own receiver, on the TNC's line and in packets, the pending
// fix and its pairing with a VTG, the symbols of the SSIDs, the satellite-navigation receiver.
#include <gtest/gtest.h>

#include "app/MainLoop.h"
#include "geo/Geo.h"
#include "gps/Gps.h"
#include "map/MapTestSupport.h"
#include "support/ReceivingStation.h"
#include "tables/Tables.h"

namespace tavr {
namespace {

using test::ReceivingStation;
using test::TestOptions;

constexpr const char* kGga = "$GPGGA,201530,3858.12,N,07702.34,W,1,05,1.5,45.0,M,-33.9,M,,*47";
constexpr const char* kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
constexpr const char* kOwnKey = "N0CALL-1  ";

// A sentence of the own receiver, as the second port gives it: after the line feed of the previous line.
void ownSentence(ReceivingStation& r, const std::string& sentence) { handleNmea(r.t.s, "\n" + sentence, 1, kOwnKey); }

void wait(ReceivingStation& r, double seconds) { r.t.pf.clock().wait(seconds); }

TEST(GpsInput, AGgaWaitsForItsVtgAndIsFiledWithItsCourse) {
    ReceivingStation r;
    ownSentence(r, kGga);
    EXPECT_EQ(r.st.positList[0].str(), padded(ReceivingStation::kOwnRecord, 80));  // still pending
    ownSentence(r, kVtg);
    EXPECT_EQ(r.st.positList[0].str(), padded("N0CALL-1  151200 z152015/3858.12N/07702.34W/054/005/GGA FIX", 80));
    EXPECT_EQ(r.st.pendingFixTime, 0);
    EXPECT_FALSE(r.st.ownPositionUnset);
}

TEST(GpsInput, AGgaAloneIsFiledByTheMainLoopAfterASecond) {
    ReceivingStation r;
    r.st.periodicTime = r.t.s.now();
    ownSentence(r, kGga);
    mainLoopPass(r.t.s);
    EXPECT_EQ(r.st.positList[0].str(), padded(ReceivingStation::kOwnRecord, 80));
    wait(r, 1.1);
    mainLoopPass(r.t.s);
    EXPECT_EQ(r.st.positList[0].str(), padded("N0CALL-1  151200 z152015/3858.12N/07702.34W/GGA/NUL/GGA FIX", 80));
}

TEST(GpsInput, AVtgPairsOnlyWithAFreshFixOfTheSameStation) {
    ReceivingStation r;
    ownSentence(r, kGga);
    wait(r, 3.1);
    ownSentence(r, kVtg);  // too late: the fix stays as it was
    EXPECT_EQ(r.st.pendingFix.view(45, 51), "GGA/NUL");
    EXPECT_NE(r.st.pendingFixTime, 0);

    ReceivingStation other;
    other.hear("N0CALL-9>GPS:$GPGGA,201530,3858.12,N,07702.34,W,1,05,1.5,45.0,M,-33.9,M,,*47");
    ownSentence(other, kVtg);  // the own receiver's course is not the mobile's
    EXPECT_EQ(other.st.pendingFix.view(1, 10), "N0CALL-9  ");
    EXPECT_EQ(other.st.pendingFix.view(45, 51), "GGA/NUL");
    other.hear("N0CALL-9>GPS:$GPVTG,270.0,T,,M,,N,,K");  // missing fields
    EXPECT_EQ(other.posit("N0CALL-9"),
              padded("N0CALL-9  151200 z152015/3858.12N/07702.34W>VTG/ERR/GGA FIX", 80));
}

// Another station's position, filed while a fix waits for its VTG, does not lose the fix: it is filed first.
TEST(GpsInput, AFixWaitingForItsCourseIsFiledBeforeAnotherStationsPosition) {
    for (const char* other : {"N0CALL-5>TAVR,RELAY*:!3857.00N/07701.00W-Home",
                              "N0CALL-5>GPS:$GPRMC,201530,A,3857.00,N,07701.00,W,000,000,150626,,*00"}) {
        ReceivingStation r;
        r.hear(std::string("N0CALL-9>GPS:") + kGga);
        r.hear(other);
        EXPECT_EQ(r.posit("N0CALL-9"), padded("N0CALL-9  151200 z152015/3858.12N/07702.34W>GGA/NUL/GGA FIX", 80)) << other;
        EXPECT_EQ(r.posit("N0CALL-5").substr(25, 18), "3857.00N/07701.00W") << other;
        EXPECT_EQ(r.st.pendingFixTime, 0);
        EXPECT_EQ(r.st.trackCount, 2);
    }
}

struct SentenceCase {
    const char* name;
    const char* sentence;
    const char* record;  // the own record afterwards (after a VTG-less wait for GGA and GLL)
};

TEST(GpsInput, EachSentenceGivesItsRecord) {
    const std::string unchanged = ReceivingStation::kOwnRecord;
    const SentenceCase cases[] = {
        {"GGA without a position", "$GPGGA,201530,,,,,0,00,,,M,,M,,*47", unchanged.c_str()},
        {"GGA of a receiver that lost its fix", "$GPGGA,201530,3858.12,N,07702.34,W,0,00,,,M,,M,,*47",
         "N0CALL-1  151200 z152015/3858.12N/07702.34W/GGA/NUL/Last gps fix"},
        {"GGA without an altitude", "$GPGGA,201530,3858.12,N,07702.34,W,1,05,1.5,,M,,M,,*47",
         "N0CALL-1  151200 z152015/3858.12N/07702.34W/GGA/NUL/GGA FIX"},
        {"GGA of a 2D fix", "$GPGGA,201530,3858.12,N,07702.34,W,2,04,1.5,45.0,M,-33.9,M,,*47",
         "N0CALL-1  151200 z152015/3858.12N/07702.34W/GGA/NUL/Last gps fix"},
        {"GGA with 4 decimals", "$GPGGA,201530,3858.1234,N,07702.3456,W,1,05,1.5,45.0,M,,M,,*47",
         "N0CALL-1  151200 z152015/3858.12N/07702.34W/GGA/NUL/GGA FIX"},
        {"GGA with 1 decimal takes the comma", "$GPGGA,201530,3858.1,N,07702.3,W,1,05,1.5,45.0,M,,M,,*47",
         "N0CALL-1  151200 z152015/3858.1,N/07702.3,W/GGA/NUL/GGA FIX"},
        {"GGA after midnight UTC", "$GPGGA,023000,3858.12,N,07702.34,W,1,05,1.5,45.0,M,,M,,*47",
         "N0CALL-1  151200 z160230/3858.12N/07702.34W/GGA/NUL/GGA FIX"},
        {"GGA with an empty latitude", "$GPGGA,201530,,N,07702.34,W,1,05,1.5,45.0,M,,M,,*47", unchanged.c_str()},
        {"RMC", "$GPRMC,201530,A,3858.12,N,07702.34,W,012.5,270.0,150626,,*00",
         "N0CALL-1  151200 z152015/3858.12N/07702.34W/270/012/RMC Fix"},
        {"RMC of a void fix", "$GPRMC,201530,V,3858.12,N,07702.34,W,000.0,000.0,150626,,*00",
         "N0CALL-1  151200 z152015/3858.12N/07702.34W/000/000/RMC Fix"},
        {"RMC without its course", "$GPRMC,201530,A,3858.12,N,07702.34,W,012.5,,150626,,*00", unchanged.c_str()},
        {"GLL", "$GPGLL,3858.12,N,07702.34,W,201530,A", "N0CALL-1  151200 @151200/3858.12N/07702.34W/GLL/NUL/Last NMEA fix"},
        {"GLL of a LORAN-C receiver", "$LCGLL,3858.12,N,07702.34,W",
         "N0CALL-1  151200 @151200/3858.12N/07702.34W/GLL/NUL/Last LORAN fix"},
        {"GLL without its last field", "$GPGLL,3858.12,N,07702.34", unchanged.c_str()},
        {"another sentence", "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74", unchanged.c_str()},
    };
    for (const SentenceCase& c : cases) {
        ReceivingStation r;
        ownSentence(r, c.sentence);
        if (r.st.pendingFixTime != 0) commitPendingFix(r.t.s);
        EXPECT_EQ(r.st.positList[0].str(), padded(c.record, 80)) << c.name;
    }
}

TEST(GpsInput, BadFieldsAreShownAndFileNothing) {
    ReceivingStation r;
    ownSentence(r, "$GPGGA,201530,3858.12,,07702.34,W,1,05,1.5,45.0,M,,M,,*47");
    EXPECT_EQ(r.t.at(1, 17, 34), " BAD NMEA L/L: /3858.12,/07702.34W");
    EXPECT_EQ(r.st.pendingFixTime, 0);
}

// The reader's notice and the bad position stand in their boxes on row 1 alone, on the 640 x 200 screen too.
TEST(GpsInput, TheReadersNoticesAreBoxedOnRowOneOfEitherScreen) {
    for (const bool cga : {false, true}) {
        TestOptions o;
        o.auxReplay = std::string("@0 ") + kGga + "\n@0 $GPGGA,201530,3858.12,,07702.34,W,1,05,1.5,45.0,M,,M,,*47\n";
        ReceivingStation r(o);
        if (cga) test::useCgaScreen(r.t);
        const int rh = r.st.rowHeight;
        openChannel(r.t.s, kAuxChannel, "COM2:", "4800");
        gpsReader(r.t.s);
        const Framebuffer& fb = r.t.s.screen();
        EXPECT_EQ(r.t.at(1, 60, 21), " Getting NMEA fix... ") << cga;
        EXPECT_EQ(fb.pixel(500, rh), 10) << cga;  // the bottom of the notice box
        EXPECT_EQ(r.t.at(1, 17, 15), " BAD NMEA L/L: ") << cga;
        EXPECT_EQ(fb.pixel(200, rh), 12) << cga;  // the bottom of the weather area's box
        if (cga) {
            EXPECT_EQ(fb.pixel(500, 14), 0);  // row 2 of the small screen is left alone
            EXPECT_EQ(fb.pixel(200, 14), 0);
        }
    }
}

// A packet that came a long way has a long header: its sentence's fields lie far into the line.
TEST(GpsInput, AFixHeardOverALongPathIsFiled) {
    const std::string header = "N0CALL-9>GPS,N0CALL-2*,N0CALL-3*,N0CALL-4*,N0CALL-5*,WIDE2*:";  // ":" at 60
    ASSERT_EQ(header.size(), 60u);
    ReceivingStation r;
    r.hear(header + "$GPGGA,201530,3858.12,N,07702.34,W,1,05,1.5,45.0,M,-33.9,M,,*47");
    r.hear(header + "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");
    EXPECT_EQ(r.posit("N0CALL-9"), padded("N0CALL-9  151200 z152015/3858.12N/07702.34W>054/005/GGA FIX", 80));
    r.hear(header + "$GPRMC,201531,A,3858.20,N,07702.40,W,012,270,150626,,*00");
    EXPECT_EQ(r.posit("N0CALL-9"), padded("N0CALL-9  151200 z152015/3858.20N/07702.40W>270/012/RMC Fix", 80));
}

// Only the course and the speed of a VTG are read; the magnetic course, which many receivers leave empty,
// and the rest are passed over.
TEST(GpsInput, AVtgIsAnErrorOnlyForTheFieldsItIsReadFor) {
    struct Case {
        const char* vtg;
        const char* courseSpeed;
    };
    const Case cases[] = {
        {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", "054/005"},
        {"$GPVTG,054.7,T,,M,005.5,N,010.2,K*48", "054/005"},
        {"$GPVTG,054.7,T,,,005.5,N,,,A*48", "054/005"},
        {"$GPVTG,,T,,M,005.5,N,010.2,K*48", "VTG/ERR"},
        {"$GPVTG,054.7,T,,M,,N,,K", "VTG/ERR"},
        {"$GPVTG,054.7,T,,M", "VTG/ERR"},
    };
    for (const Case& c : cases) {
        ReceivingStation r;
        ownSentence(r, kGga);
        ownSentence(r, c.vtg);
        EXPECT_EQ(r.st.positList[0].view(45, 51), c.courseSpeed) << c.vtg;
        EXPECT_EQ(r.st.positList[0].view(26, 43), "3858.12N/07702.34W") << c.vtg;
    }
}

TEST(GpsInput, ABareGgaBodyInAPacketIsTheSendersPaccommReport) {
    ReceivingStation r;
    r.st.ownPositionUnset = true;
    r.hear("N0CALL-9>GPS:123456,3858.12,N,07702.34,W,1,05");
    EXPECT_EQ(r.tag(), "Add:");
    commitPendingFix(r.t.s);
    EXPECT_EQ(r.posit("N0CALL-9"), padded("N0CALL-9  151200 z151234/3858.12N/07702.34W>GGA/NUL/PACCOMM GGA report", 80));
    r.hear("N0CALL-9>GPS:123500.00,3858.20,N,07702.40,W,1,05");  // time with decimals
    EXPECT_EQ(r.tag(), "GGA:");
    EXPECT_EQ(r.st.pendingFix.view(18, 43), "z151235/3858.20N/07702.40W");
    // Another station's fix leaves the own position as it was.
    EXPECT_TRUE(r.st.ownPositionUnset);
    EXPECT_EQ(r.st.gpsReadTime, 0);
}

struct SsidCase {
    const char* call;
    char symbol;
    bool altitude;
};

TEST(GpsInput, TheSsidChoosesTheSymbolAndTheAircraftKeepsItsAltitude) {
    const SsidCase cases[] = {
        {"N0CALL-5", 'Y', false}, {"N0CALL-6", 'o', false}, {"N0CALL-7", '\'', true},
        {"N0CALL-8", 's', false}, {"N0CALL-9", '>', false}, {"N0CALL-15", 'Y', false},
        {"N0CALL", '/', false},   {"N0CALL-2", '/', false},
    };
    for (const SsidCase& c : cases) {
        ReceivingStation r;
        r.hear(std::string(c.call) + ">GPS:" + kGga);
        commitPendingFix(r.t.s);
        const std::string rec = r.posit(c.call);
        EXPECT_EQ(rec[43], c.symbol) << c.call;
        EXPECT_EQ(rec.substr(44, 40 - 6),
                  padded(c.altitude ? "GGA/NUL'45.0 Altitude/GGA FIX" : "GGA/NUL/GGA FIX", 34))
            << c.call;
    }
    // A station's own beacon may name its symbol as "{" symbol "}"; the own receiver's fixes keep theirs.
    ReceivingStation r;
    r.hear("N0CALL-3>TAVR:{_} Weather station");
    r.hear(std::string("N0CALL-3>GPS:") + kGga);
    commitPendingFix(r.t.s);
    EXPECT_EQ(r.posit("N0CALL-3")[43], '_');
    ownSentence(r, kGga);
    commitPendingFix(r.t.s);
    EXPECT_EQ(r.st.positList[0].at(44), '/');
}

// An aircraft's fix carries the altitude of its own sentence: a GLL has none, whoever sent a GGA before.
TEST(GpsInput, AnAltitudeBelongsToTheSentenceThatGaveIt) {
    ReceivingStation r;
    r.hear(std::string("N0CALL-7>GPS:") + kGga);
    r.hear("AIR7>GPS:$GPGLL,3857.00,N,07701.00,W,201530,A");
    r.hear("N0CALL-7>GPS:$GPGGA,201531,3858.20,N,07702.40,W,1,05,1.5,,M,,M,,*47");
    commitPendingFix(r.t.s);
    EXPECT_EQ(r.posit("AIR7"), padded("AIR7      151200 @151200/3857.00N/07701.00W'GLL/NUL/Last NMEA fix", 80));
    EXPECT_EQ(r.posit("N0CALL-7"), padded("N0CALL-7  151200 z152015/3858.20N/07702.40W'GGA/NUL/GGA FIX", 80));
    EXPECT_EQ(r.st.trackBuffer[1].view(1, 80),
              padded("N0CALL-7  151200 z152015/3858.12N/07702.34W'GGA/NUL'45.0 Altitude/GGA FIX", 80));
}

TEST(GpsInput, TheReceiverIsReadUntilTheFixIsComplete) {
    TestOptions o;
    // A receiver ending its lines with a carriage return and a line feed: the first line lacks the line
    // feed in front and is not taken.
    o.auxReplay = std::string("@0 $GPRMC,201500,A,3900.00,N,07700.00,W,000,000,150626,,*00\n@0 ") + kGga + "\n@0 " + kVtg +
                  "\n@0 $GPRMC,201530,A,3800.00,N,07600.00,W,000,000,150626,,*00\n";
    ReceivingStation r(o);
    r.st.gpsMode = r.st.auxActive = true;
    r.st.ownPositionUnset = true;
    r.st.periodicTime = r.t.s.now();
    openChannel(r.t.s, kAuxChannel, "COM2:", "4800");
    r.t.s.tnc->setModemControl(0);  // the line was given to the GPS
    const float start = r.t.s.now();
    mainLoopPass(r.t.s);
    EXPECT_EQ(r.st.positList[0].str(), padded("N0CALL-1  151200 z152015/3858.12N/07702.34W/054/005/GGA FIX", 80));
    EXPECT_FALSE(r.st.ownPositionUnset);
    EXPECT_GT(r.st.gpsReadTime, start);
    EXPECT_EQ(r.t.s.tnc->modemControl() & 3, 3);  // and given back to the TNC
    EXPECT_GT(charsWaiting(r.t.s, kAuxChannel), 40);  // the last RMC waits for the next read
}

// A complete own fix gives the line back to the TNC. Only when the receiver shared it (hardware single-port
// operation) is what came on the TNC's line meanwhile thrown away; packets heard are kept otherwise.
TEST(GpsInput, ACompleteOwnFixKeepsThePacketsHeardUnlessTheReceiverSharesTheLine) {
    for (const bool shared : {false, true}) {
        ReceivingStation r;
        r.st.hardwareSinglePortMode = shared;
        r.t.tnc().inject("N0CALL-9>TAVR,RELAY*:!3858.12N/07702.34W>on the road\r");
        ownSentence(r, "$GPRMC,201530,A,3900.00,N,07700.00,W,000,000,150626,,*00");
        EXPECT_EQ(r.st.positList[0].view(26, 43), "3900.00N/07700.00W");
        EXPECT_EQ(r.t.s.tnc->modemControl() & 3, 3);
        readMonitoredPackets(r.t.s);
        EXPECT_EQ(r.posit("N0CALL-9"), shared ? std::string(80, ' ')
                                               : padded("N0CALL-9  151200 !******/3858.12N/07702.34W>on the road", 80))
            << shared;
    }
}

TEST(GpsInput, StaleReceiverDataIsThrownAwayFirst) {
    TestOptions o;
    o.auxReplay = "";
    for (int i = 0; i < 20; ++i) o.auxReplay->append(std::string("@0 ") + kGga + "\n");  // 20 x 65 characters
    o.auxReplay->append(std::string("@0 ") + kVtg + "\n");
    ReceivingStation r(o);
    openChannel(r.t.s, kAuxChannel, "COM2:", "4800");
    gpsReader(r.t.s);
    // 250 at a time while more than 500 waited: the rest, from the middle of a line, is read within the 3
    // seconds (each GGA holds the reader 0.2 s), so the VTG at the end pairs with the last GGA.
    EXPECT_EQ(r.st.positList[0].view(45, 51), "054/005");
}

TEST(GpsInput, SatelliteNavigationLinesPlaceTheOwnStation) {
    ReceivingStation r;
    satnavLine(r.t.s, "\n\nxxxxLATxxxx38x58.12");
    satnavLine(r.t.s, "\nxxxxLONxxx 77x02.34");
    EXPECT_EQ(r.st.positList[0].str(), padded("N0CALL-1  151200 @151200/3858.12N/07702.34W/000/000/SATNAV Fix", 80));
    satnavLine(r.t.s, "\nxxSPEED 12.5xxxHDG 270");
    EXPECT_EQ(r.st.positList[0].str(), padded("N0CALL-1  151200 @151200/3858.12N/07702.34W/270/ 12/SATNAV Fix", 80));
    EXPECT_EQ(r.t.row(25), padded("SATNAV POSIT: N0CALL-1  151200 @151200/3858.12N/07702.34W/270/ 12/SATNAV Fix", 80));
    satnavLine(r.t.s, "xxSPEED  5.25");  // below 10: the last three characters; no heading: "000"
    EXPECT_EQ(r.st.positList[0].view(44, 62), "/000/5.2/SATNAV Fix");
    satnavLine(r.t.s, "");  // a line of nothing still renews the record
    EXPECT_EQ(r.st.positList[0].view(1, 43), "N0CALL-1  151200 @151200/3858.12N/07702.34W");
}

}  // namespace
}  // namespace tavr
