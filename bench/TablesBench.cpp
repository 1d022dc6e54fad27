// The station tables and position texts on the path of every received report: filing the sender, the
// position report with its filter and track buffer, the beacon update, and the text conversions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Allocations.h"
#include "core/ClockTexts.h"
#include "geo/Geo.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tables/Tables.h"

namespace {

using namespace tavr;

// One report with the arguments one() passes on, built ahead so that joining the texts is not
// timed.
struct Heard {
    std::string key, line, prefix, comment, beacon;
    PositRecord rec;
};

// 120 stations, more than the lists hold, so that entries keep rolling over; every report moves.
std::vector<Heard> traffic(const std::string& dtg) {
    std::vector<Heard> v;
    for (int i = 0; i < 120; ++i) {
        Heard h;
        const std::string call = "NOCALL-" + std::to_string(i % 16);
        const std::string name = i < 16 ? call : "TAC" + std::to_string(i);
        // The longest name has 9 characters (NOCALL-15), so the key ends in at least one space,
        // which the search in one() needs. A name of more than 10 would make the unsigned
        // subtraction wrap.
        h.key = name + std::string(10 - name.size(), ' ');
        const LatLonText t = formatLatLon(38 + static_cast<float>(i) * 0.01f, 77 - static_cast<float>(i) * 0.01f);
        h.prefix = "@" + dtg + "/";
        h.comment = "mobile " + std::to_string(i);
        h.line = name + ">TAVR,RELAY*:" + h.prefix + t.lat.str() + "/" + t.lon.str() + ">" + h.comment;
        h.rec.assign(h.key + dtg + " " + h.prefix + t.lat.str() + "/" + t.lon.str() + ">" + h.comment);
        // Seven texts take turns under the one sender BEACON, so the text changes with each report
        // except from station 119 to station 0, which both get number 0.
        h.beacon = "Net on 146.52 tonight, station " + std::to_string(i % 7);
        v.push_back(h);
    }
    return v;
}

void BM_ReportIntoTables(benchmark::State& state) {
    HeadlessPlatform platform;
    Station s(platform);
    renewClockTexts(s);
    s.st.quietMode = true;
    s.st.logEnabled = false;
    s.st.positList[0].assign("N0CALL    201500 !******/3858.00N/07702.00W-Home");
    std::vector<Heard> heard = traffic(s.st.dtg);
    auto one = [&](Heard& h, int n) {
        // The first space of the key gives the name's length, and 13 is the length of
        // ">TAVR,RELAY*:". For NOCALL-3 this is 8 + 13 = 21, the offset of the "@" in the line; a
        // different path in traffic() needs a different number here.
        noteSender(s, h.key, h.line, static_cast<int>(h.key.find(' ') + 13));
        h.rec.set(32, static_cast<char>('0' + n % 10));  // a move beyond the filter
        positionReport(s, h.rec, h.prefix, h.comment);
        beaconUpdate(s, "BEACON", h.beacon);
    };
    // Five whole rounds of the 120 stations, so the timed loop goes on from station 0.
    for (int n = 0; n < 600; ++n) one(heard[static_cast<size_t>(n) % heard.size()], n);  // warm tables
    // Read after the warm-up, which keeps the allocations of filling the tables out of the
    // average.
    const uint64_t before = bench::allocations();
    int64_t n = 0;
    for (auto _ : state) {
        one(heard[static_cast<size_t>(n) % heard.size()], static_cast<int>(n));
        ++n;
    }
    state.SetItemsProcessed(n);
    state.counters["allocs/report"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(n);
}
BENCHMARK(BM_ReportIntoTables);

void BM_PositionTexts(benchmark::State& state) {
    const PositRecord rec("N0CALL-9  201530 @201530/3858.12N/07702.34W>mobile");
    const uint64_t before = bench::allocations();
    int64_t n = 0;
    for (auto _ : state) {
        LatLon p;
        latLonFromRecord(rec.view(), p);
        const LatLonText t = formatLatLon(p.lat, p.lon);
        GridPosition g;
        gridToPosition("[FM18lv]", "N0CALL-9 ", g);
        // Nothing else uses the results, so without these calls the compiler could drop the
        // conversions.
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(positionToGrid(p.lat, p.lon));
        ++n;
    }
    state.SetItemsProcessed(n);
    state.counters["allocs/position"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(n);
}
BENCHMARK(BM_PositionTexts);

}  // namespace
