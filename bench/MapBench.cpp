// The whole map screen redrawn headless: a map with labels, 80 stations with their symbols, course
// vectors and callsigns, the cursor and the map borders; and the drawing of a map of 100,000 points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "Figures.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "support/TestStation.h"

namespace {

using tavr::test::TestStation;

// A map around 39 N 77 W of the given size: polylines wandering over twice the height of the screen at
// range 64 (so that some leave it), a colour record every 40 points, and labels across the view.
std::string benchMap(int records, int labels) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-60, 60), colour(1, 15), place(-1000, 1000);
    std::string text = " 39\n 77\n 1000\n 64\n 0\n 0\n 0\nbench\n";
    int x = 0, y = 0;
    for (int i = 0; i < records - 1; ++i) {
        if (i % 40 == 0) {
            text += "0,0," + std::to_string(colour(random)) + "\n";
            continue;
        }
        x = std::clamp(x + step(random), -900, 900);
        y = std::clamp(y + step(random), -900, 900);
        text += std::to_string(x == 0 ? 1 : x) + "," + std::to_string(y) + "\n";
    }
    text += "0,-1,15\n";
    for (int i = 0; i < labels; ++i)
        text += "Place " + std::to_string(i) + "," + std::to_string(39 + place(random) / 2000.0) + "," +
                std::to_string(77 + place(random) / 1500.0) + ",128\n";
    return text;
}

// A station showing the bench map at range 64 with borders on, and 80 stations of many kinds around the
// centre, half of them moving.
struct MapScreen {
    explicit MapScreen(int records, int labels) {
        tavr::test::TestOptions o;
        o.dataDir = "";
        t.emplace(o);
        std::string list = "39\n77\n64\n0\n* BEGIN *\n";
        for (int i = 0; i < 12; ++i)
            list += "M" + std::to_string(i) + ".MAP," + std::to_string(38 + i % 3) + "," + std::to_string(76 + i % 4) +
                    "," + std::to_string(4000 >> i) + "\n";
        list += "BENCH.MAP,39,77,200\n";
        t->dir.write("MAPLIST.tav", list);
        for (int i = 0; i < 12; ++i) t->dir.write("MAPS/M" + std::to_string(i) + ".MAP", "0\n0\n1\n0\n0\n0\n0\n\n0,-1,15\n");
        t->dir.write("MAPS/BENCH.MAP", benchMap(records, labels));
        tavr::Station& s = t->s;
        tavr::readMapList(s);
        s.st.dtg = "151200";
        s.st.day = 15;
        s.st.hour = 12;
        const std::string codes = ">_\\[/-#kY'o";
        std::mt19937 random(3);
        std::uniform_int_distribution<int> minutes(0, 5999);
        for (int i = 0; i <= 79; ++i) {
            char record[96];
            std::snprintf(record, sizeof record, "TAC%02d     151200 z151130/38%05.2fN/076%05.2fW%c%03d/%03d/%03d/%03d",
                          i, 30 + minutes(random) / 100.0 * 0.5, 30 + minutes(random) / 100.0 * 0.5,
                          codes[static_cast<size_t>(i) % codes.size()], i % 2 ? 45 + i : 0, i % 2 ? 30 : 0,
                          (i * 37) % 360, 905);
            s.st.positList[i].assign(record);
        }
        s.st.positCount = 79;
        s.st.showBorders = true;
        s.st.borderThreshold = 0.25f;
        tavr::selectMap(s);
    }
    std::optional<TestStation> t;
};

void BM_WholeMapScreen(benchmark::State& state) {
    MapScreen m(1500, 99);
    for (auto _ : state) {
        tavr::showMap(m.t->s);
        benchmark::DoNotOptimize(m.t->s.screen().version());
    }
}
BENCHMARK(BM_WholeMapScreen)->Unit(benchmark::kMicrosecond);

// A mobile heard at a new position on that screen, over and around the others: its old picture taken
// off, what lay under it shown again, the new one drawn.
void BM_StationMoves(benchmark::State& state) {
    MapScreen m(1500, 99);
    tavr::Station& s = m.t->s;
    tavr::PositRecord rec = s.st.positList[41];
    int step = 0;
    for (auto _ : state) {
        char lat[9];
        std::snprintf(lat, sizeof lat, "38%05.2fN", 30 + (step++ % 100) * 0.3);
        rec.setCol(26, lat);
        s.st.curPosit = 41;
        tavr::commitPosit(s, rec);
        benchmark::DoNotOptimize(s.screen().version());
    }
}
BENCHMARK(BM_StationMoves)->Unit(benchmark::kMicrosecond);

void BM_MapOf100000Points(benchmark::State& state) {
    MapScreen m(100000, 0);
    tavr::Station& s = m.t->s;
    s.st.positCount = 0;
    for (auto _ : state) {
        tavr::drawMap(s, tavr::shownMapSlot(s.st));
        benchmark::DoNotOptimize(s.screen().version());
    }
}
BENCHMARK(BM_MapOf100000Points)->Unit(benchmark::kMicrosecond);

const bool kShown = tavr::bench::figure({"whole-map redraw", "BM_WholeMapScreen", "", "ms", ""}) &&
                    tavr::bench::figure({"a map of 100,000 points drawn", "BM_MapOf100000Points", "", "ms", "<= 5 ms"});

}  // namespace
