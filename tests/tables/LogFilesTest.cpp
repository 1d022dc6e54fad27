/*
 * Checks how the track buffer and the AllBeaconsList are written to files under HSTS and LOGS, and
 * what stays in memory afterwards. After a flush the track buffer is filled again from the
 * PositList, while the beacon list keeps its last ten entries. File names carry day, hour and
 * minute from the fixture's clock, so tests move the clock when they need a new file. Flushes are
 * called directly or set off by commitPosit and appendAll on full buffers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tables/Tables.h"
#include "tables/TablesFixture.h"

namespace tavr {
namespace {

using test::name;
using test::report;
using test::Tables;

// A station with the log on, the HSTS and LOGS directories, five stations in the PositList and the
// given number of records in the track buffer and the AllBeaconsList.
struct LogStation : Tables {
    // Records go straight into the arrays, past commitPosit and appendAll, so even 197 tracks
    // cause no write during setup.
    explicit LogStation(int tracks = 3, int beacons = 3) {
        st.logEnabled = true;
        std::filesystem::create_directories(dir.file("HSTS"));
        std::filesystem::create_directories(dir.file("LOGS"));
        for (int i = 1; i <= 5; ++i) st.positList[i] = report(name(i), 38.5f, 77.0f + i * 0.1f);
        st.positCount = 5;
        for (int i = 1; i <= tracks; ++i) st.trackBuffer[i] = report("TRK" + std::to_string(i), 38.0f, 77.0f);
        st.trackCount = tracks;
        for (int i = 1; i <= beacons; ++i) st.allBeacons[i].assign(name(i) + "      201530 >beacon " + std::to_string(i));
        st.allCount = beacons;
    }
    // A written file sounds one such tone, and so does a reported error.
    int beeps() const { return tonesAt(800); }
};

// Builds the file text expected for entries from to to, both included. Take it before a flush that
// reseeds or shortens the buffer.
std::string linesOf(const Tables& t, int from, int to, bool track) {
    std::string text;
    for (int i = from; i <= to; ++i) text += (track ? t.st.trackBuffer[i].trimmed() : t.st.allBeacons[i].trimmed()) + "\r\n";
    return text;
}

TEST(LogFiles, TheTrackHistoryIsWrittenAndTheBufferReseededFromThePositList) {
    LogStation t(3);
    const std::string expected = linesOf(t, 1, 3, true);
    // The notice is expected from column 1 of row 25, where the cursor is put here.
    t.s.screen().locate(25, 1);
    flushTrack(t.s);
    EXPECT_EQ(t.dir.read("HSTS/TK201530.HST"), expected);
    EXPECT_EQ(t.at(25, 1, 29), " | TRACK-HISTORY=TK201530.HST");
    EXPECT_EQ(t.st.trackCount, 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.st.trackBuffer[i], t.st.positList[i]);
    EXPECT_EQ(t.beeps(), 1);

    // A second flush in the same minute adds to the file.
    flushTrack(t.s);
    // The same minute gives the same file name. The added part is the five reseeded records, which
    // the buffer holds again after the second reseeding.
    EXPECT_EQ(t.dir.read("HSTS/TK201530.HST"), expected + linesOf(t, 1, 5, true));
}

TEST(LogFiles, WithTheLogOffOnlyAForcedFlushWrites) {
    // Four tracks and 30 beacons differ from the 5 and 10 that a flush leaves, so the counts below
    // show that it did its work.
    LogStation t(4, 30);
    t.st.logEnabled = false;
    flushTrack(t.s);
    flushBeaconLog(t.s);
    EXPECT_FALSE(t.dir.exists("HSTS/TK201530.HST"));
    EXPECT_FALSE(t.dir.exists("LOGS/BL201530.LOG"));
    EXPECT_EQ(t.st.trackCount, 5);  // reseeded and trimmed all the same
    EXPECT_EQ(t.st.allCount, 10);
    EXPECT_EQ(t.all(1), name(21) + "      201530 >beacon 21");
    // Forcing is for one write only.
    flushTrack(t.s, true);
    EXPECT_TRUE(t.dir.exists("HSTS/TK201530.HST"));
    // A new minute means a new name, so an unwanted write would show up as a file of its own.
    t.setClock("2026-06-20 15:31:00");
    flushTrack(t.s);
    EXPECT_FALSE(t.dir.exists("HSTS/TK201531.HST"));
}

TEST(LogFiles, TheBeaconLogKeepsTheLastTenEntries) {
    LogStation t(0, 25);
    const std::string expected = linesOf(t, 1, 25, false);
    flushBeaconLog(t.s);
    EXPECT_EQ(t.dir.read("LOGS/BL201530.LOG"), expected);
    EXPECT_EQ(t.st.allCount, 10);
    // 25 - 10 = 15 entries are dropped, so the sixteenth moves to index 1.
    EXPECT_EQ(t.all(1), name(16) + "      201530 >beacon 16");
    EXPECT_EQ(t.all(10), name(25) + "      201530 >beacon 25");
    EXPECT_EQ(t.beeps(), 1);
    // Ten or fewer entries stay as they are; an empty list or buffer writes nothing.
    t.setClock("2026-06-20 15:31:00");
    flushBeaconLog(t.s);
    EXPECT_EQ(t.st.allCount, 10);
    // The ten kept entries are written again, so they stand in both files.
    EXPECT_EQ(t.dir.read("LOGS/BL201531.LOG"), linesOf(t, 1, 10, false));
    t.st.allCount = 0;
    t.st.trackCount = 0;
    t.setClock("2026-06-20 15:32:00");
    flushBeaconLog(t.s);
    flushTrack(t.s);
    EXPECT_FALSE(t.dir.exists("LOGS/BL201532.LOG"));
    EXPECT_FALSE(t.dir.exists("HSTS/TK201532.HST"));
    // An empty track buffer is not reseeded either, although the PositList has five stations.
    EXPECT_EQ(t.st.trackCount, 0);
}

TEST(LogFiles, AMissingDirectoryWritesNothingAndKeepsTheBuffers) {
    LogStation t(7, 30);
    std::filesystem::remove(t.dir.file("HSTS"));
    std::filesystem::remove(t.dir.file("LOGS"));
    const TrackRecord third = t.st.trackBuffer[3];
    flushTrack(t.s);
    EXPECT_EQ(t.at(24, 1, 48), "ERROR! Check your TAVR SUBDIRECTORIES (no HSTS) ");
    flushBeaconLog(t.s);
    EXPECT_EQ(t.st.trackCount, 7);
    EXPECT_EQ(t.st.trackBuffer[3], third);
    EXPECT_EQ(t.st.allCount, 30);
    EXPECT_FALSE(t.dir.exists("HSTS"));
    EXPECT_EQ(t.beeps(), 2);  // the error handler's, none of a written file
}

TEST(LogFiles, FullBuffersWriteThemselves) {
    LogStation t(197, 47);
    // The 198th moved position fills the buffer, the next one writes it.
    for (int k = 0; k < 2; ++k) {
        t.st.curPosit = 1;
        // Each commit moves station 1, from 38.5 to 39 and then to 40 degrees, and so adds a track
        // record. The first makes 197 + 1 = 198. The second writes those, reseeds five and adds
        // its own as the sixth.
        commitPosit(t.s, report(name(1), 39.0f + k, 77.0f));
    }
    const std::string track = t.dir.read("HSTS/TK201530.HST");
    EXPECT_EQ(std::count(track.begin(), track.end(), '\n'), 198);
    EXPECT_EQ(t.st.trackCount, 6);
    // Columns 26 to 29 are degrees and minutes of latitude, here those of the second position.
    EXPECT_EQ(t.st.trackBuffer[6].col(26, 29), "4000");
    // The 49th beacon writes 49 lines and leaves ten entries.
    LatestRecord rec("N0CALL-9  201530 >the 48th");
    appendAll(t.s, rec);
    rec.assign("N0CALL-9  201530 >the 49th");
    // Unlike the track buffer, this list is written with the newest record already in it: 47 + 2 =
    // 49 lines.
    appendAll(t.s, rec);
    const std::string log = t.dir.read("LOGS/BL201530.LOG");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 49);
    EXPECT_TRUE(log.ends_with("N0CALL-9  201530 >the 49th\r\n"));
    EXPECT_EQ(t.st.allCount, 10);
}

TEST(LogFiles, RecordsHeardWithControlCharactersStayOneLineEach) {
    LogStation t(2, 2);
    const char heard[] = "N0CALL-9  201530 @201530/3858.00N/07702.00W>one\r\ntwo\x1a\0three";
    // The length is passed because the text holds a zero byte, where a plain C string would end.
    // The 1 taken off is the closing zero.
    t.st.trackBuffer[1].assign(std::string(heard, sizeof heard - 1));
    t.st.allBeacons[2].assign("N0CALL-9  201530 >line\nfeed, \"quoted\"\t\x7f");
    // Saved now because the flush reseeds the track buffer. The two beacons are too few to be
    // trimmed and can be read afterwards.
    const std::string track2 = t.st.trackBuffer[2].trimmed();
    flushTrack(t.s);
    flushBeaconLog(t.s);
    // Control characters become blanks one for one, so CR LF leaves two. In the beacon log the
    // final tab and DEL stay as two blanks before the line end.
    EXPECT_EQ(t.dir.read("HSTS/TK201530.HST"),
              "N0CALL-9  201530 @201530/3858.00N/07702.00W>one  two  three\r\n" + track2 + "\r\n");
    EXPECT_EQ(t.dir.read("LOGS/BL201530.LOG"),
              t.st.allBeacons[1].trimmed() + "\r\nN0CALL-9  201530 >line feed, \"quoted\"  \r\n");
}

}  // namespace
}  // namespace tavr
