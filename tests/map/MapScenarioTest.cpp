// A whole session on the map screen: start-up on a station's own map list and maps, a script that moves
// the cursor, zooms and hooks a station, and the screen it leaves (also written as a PNG).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "map/MapTestSupport.h"

namespace tavr::test {
namespace {

// One map of 400 miles around 39 N 77 W: a coast (water) running south past the station's east, a
// border along 39.2 N, and a label.
const char* const kAreaMap =
    " 39\n 77\n 1000\n 400\n 0\n 0\n 0\nmade for the test\n"
    "0,0,11\n700,-300\n650,300\n750,600\n"
    "0,0,6\n-300,-200\n1000,-200\n"
    "0,-1,6\n"
    "Bay, 38.7, 76.1, 100\n";

TEST(MapScenario, MoveZoomHookAndShoot) {
    TestOptions o;
    o.dataDir = "";
    o.endWithScript = true;
    // A weather station heard a second after the start.
    o.tncScenario = "@1 N0CALL-9>TAVR,RELAY*:@151200/3859.11N/07629.11W_180/005g010t072Weather at the bay\n";
    o.clock = "2026-06-15 12:00:00";
    TestStation t(o);
    t.configure();  // N0CALL, on UTC, the view at 38.97 N 77.04 W, range 64
    t.dir.write("MAPLIST.tav", "38.97\n77.04\n64\n0\n* BEGIN *\nAREA.MAP, 39, 77, 400\n");
    t.dir.write("MAPS/AREA.MAP", kAreaMap);
    startUp(t.s);
    ProgramState& st = t.s.st;
    const std::string png = (std::filesystem::path(TAVR_BINARY).parent_path() / "map-hooked.png").string();
    // East by four big steps and one small one, out and in again around the cursor, and Enter.
    t.script("wait 3\nkey 6\nkey 6\nkey 6\nkey 6\nkey Right\nkey PgUp\nkey PgDn\nkey Enter\nwait 1\nshot " + png);
    const auto runToTheScriptsEnd = [&] {
        for (;;)
            if (!mainLoopPass(t.s)) t.pf.clock().idle();
    };
    EXPECT_THROW(runToTheScriptsEnd(), StationExit);

    EXPECT_FLOAT_EQ(st.range, 64);
    EXPECT_EQ(st.positList[1].col(1, 9), "N0CALL-9 ");
    EXPECT_TRUE(st.hooked);
    EXPECT_EQ(st.hookedPosit, 1);
    EXPECT_EQ(t.row(1).substr(0, 16), " Rng  64 Miles  ");
    EXPECT_EQ(t.row(2).substr(0, 15), " Lat  38 59.11N");
    EXPECT_EQ(t.row(3).substr(0, 15), " Lon 076 29.11W");
    EXPECT_EQ(t.row(22).substr(0, 16), "Hooked N0CALL-9 ");
    // The station at the cursor, the screen's centre give or take the zoom's centring: its symbol in
    // the weather station's light blue, its call three columns right, the yellow hook circle around it.
    const Framebuffer& fb = t.s.screen();
    const int x = static_cast<int>(std::nearbyint(st.cursorX)), y = static_cast<int>(std::nearbyint(st.cursorY));
    EXPECT_EQ(fb.pixel(x + 4, y + 2), 9);
    EXPECT_EQ(fb.pixel(x + 20, y), 14);
    EXPECT_EQ(fb.pixel(x - 20, y), 14);
    const int row = static_cast<int>(std::nearbyint(st.cursorY / 14)), col = static_cast<int>(std::nearbyint(x / 8.0 + 3));
    EXPECT_EQ(t.at(row, col, 8), "N0CALL-9");
    // The map lines: the coast east of the station and the border north of it.
    EXPECT_GT(colourCount(fb, 11, x + 10, 0, 639, 349), 100);
    EXPECT_EQ(fb.pixel(x, static_cast<int>(std::nearbyint(projectY(t.s, 39.2f)))), 6);
    EXPECT_TRUE(std::filesystem::file_size(png) > 1000);
}

}  // namespace
}  // namespace tavr::test
