#include <gtest/gtest.h>

#include "../map/MapTestSupport.h"
#include "app/Dispatcher.h"
#include "tables/Tables.h"

namespace tavr {
namespace {

using test::TestStation;

// A track record at a position near the test map's reference point, moving east.
std::string trackRecord(const std::string& call, int minute) {
    PositRecord r;
    r.setCol(1, call);
    r.setCol(11, "1512" + std::string(minute < 10 ? "0" : "") + std::to_string(minute));
    r.setCol(18, "@1512" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + "/3830.00N/0770" +
                     std::to_string(minute % 10) + ".00W>090/030/on the road");
    return r.trimmed();
}

struct ReplayStation : TestStation {
    ReplayStation() : TestStation(test::noShippedData()) {
        test::showTestMap(*this, test::testMap(100, "0,-1,15\n"));
        ProgramState& st = s.st;
        const char* calls[] = {"N0CALL-1", "NOCALL-1", "N0CALL-2", "NOCALL-2", "N0CALL-3"};
        for (int i = 1; i <= 5; ++i) st.trackBuffer[i].assign(trackRecord(calls[i - 1], i));
        st.trackCount = 5;
    }
    // Runs the replay with the script given, and dumps row 25 at each of the times (seconds after the start).
    std::vector<std::string> replay(const std::string& answers, const std::vector<double>& dumpsAt) {
        std::string lines = answers;
        double last = 0;
        for (size_t k = 0; k < dumpsAt.size(); ++k) {
            lines += "\nwait " + std::to_string(dumpsAt[k] - last) + "\ntext " + dir.file("row" + std::to_string(k));
            last = dumpsAt[k];
        }
        script(lines);
        start = pf.clock().now();
        replayTracks(s);
        std::vector<std::string> rows;
        for (size_t k = 0; k < dumpsAt.size(); ++k) {
            const std::string grid = dir.read("row" + std::to_string(k));
            rows.push_back(grid.size() >= 25 * 81 ? grid.substr(24 * 81, 8) : "");
        }
        return rows;
    }
    double seconds() { return pf.clock().now() - start; }
    double start = 0;
};

TEST(Replay, PlaysTheTrackBufferOneRecordAtATimeAndEnds) {
    ReplayStation t;
    t.s.st.deadReckoning = true;
    const auto rows = t.replay("key M\nline", {0.2, 0.6, 1.0, 1.4, 1.8});
    EXPECT_EQ(rows, (std::vector<std::string>{"N0CALL-1", "NOCALL-1", "N0CALL-2", "NOCALL-2", "N0CALL-3"}));
    // Each record was plotted at its place with the light-cyan circle around it.
    for (int minute = 1; minute <= 5; ++minute) {
        const float x = projectX(t.s, 77 + minute / 60.0f), y = projectY(t.s, 38.5f);
        EXPECT_GT(test::colourCount(t.s.screen(), 11, static_cast<int>(x) - 4, static_cast<int>(y) - 4,
                                    static_cast<int>(x) + 4, static_cast<int>(y) + 4),
                  4)
            << minute;
    }
    EXPECT_TRUE(t.s.st.deadReckoning);  // put back as it was
    EXPECT_EQ(t.row(24), std::string(80, ' '));
    EXPECT_EQ(t.s.st.positList[kPositEntries - 1].trimmed(), "");  // the replayed record leaves no station
}

TEST(Replay, TheCallsignFilterSkipsOtherStationsWithoutDelay) {
    ReplayStation t;
    const auto rows = t.replay("key M\nline noc", {0.2, 0.6});
    // Each shown record waits its 0.4 s; the others are passed over at once.
    EXPECT_EQ(rows, (std::vector<std::string>{"NOCALL-1", "NOCALL-2"}));
}

TEST(Replay, TheSpaceBarPausesAndResumes) {
    ReplayStation t;
    t.script("key M\nline\nwait 0.1\nkey Space\nwait 3\nkey Space");
    const double start = t.pf.clock().now();
    replayTracks(t.s);
    // Three seconds of pause on the first record, then the five records as usual.
    EXPECT_GT(t.pf.clock().now() - start, 3 + 4 * 0.4);
    EXPECT_EQ(t.row(25).substr(0, 8), "N0CALL-3");
}

TEST(Replay, FastAndQuitKeys) {
    ReplayStation slow, fast, quit;
    slow.replay("key M\nline", {});
    fast.replay("key M\nline\nkey f", {});
    // Five records at 0.1 s instead of 0.4 s: the rest of the replay takes the same time either way.
    EXPECT_NEAR(slow.seconds() - fast.seconds(), 5 * 0.3, 0.02);
    quit.replay("key M\nline\nkey q", {});
    EXPECT_EQ(quit.row(25).substr(0, 8), "N0CALL-1");
}

TEST(Replay, PlaysATrackFileFromHsts) {
    ReplayStation t;
    t.dir.write("HSTS/TK151230.HST", trackRecord("NOCALL-7", 1) + "\r\n" + trackRecord("NOCALL-8", 2) + "\r\n");
    const auto rows = t.replay("key F\nline tk151230\nline", {0.2, 0.6});
    EXPECT_EQ(rows, (std::vector<std::string>{"NOCALL-7", "NOCALL-8"}));
}

TEST(Replay, ListsTheTrackFilesAndSaysWhenOneCannotBeRead) {
    ReplayStation t;
    t.dir.write("HSTS/TK151230.HST", trackRecord("NOCALL-7", 1) + "\r\n");
    t.script("key F\nline NOSUCH");
    replayTracks(t.s);
    // The help says when the track buffer is really written; the error notice stays on row 1 above it.
    EXPECT_EQ(t.at(2, 1, 77), "is performed, or periodically whenever 198 position reports have been logged.");
    EXPECT_EQ(t.at(1, 57, 24), "HSTS\\NOSUCH.HST-NotFound");
    EXPECT_EQ(t.at(9, 1, 12), "TK151230.HST");
    EXPECT_EQ(t.at(23, 2, 11), "FILE ERROR!");
}

}  // namespace
}  // namespace tavr
