// Monitored lines through the reader into the tables: a mixed stream of positions of every form (the
// station's own and the newer compressed, destination-encoded and UTC-stamped ones), objects and items,
// third-party packets, messages, grid squares, NMEA packets, beacons, queries and rejected lines, with the
// monitor line shown and the map not.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Allocations.h"
#include "Figures.h"
#include "geo/Geo.h"
#include "support/ReceivingStation.h"

namespace {

using namespace tavr;

constexpr int kStreamLines = 100000;
constexpr int kBurst = 50;  // lines the TNC has written by the time the reader looks
constexpr int kForms = 28;  // packets of every station in turn

// Four base-91 digits of a compressed position.
std::string base91(long value) {
    std::string digits(4, '!');
    for (int i = 3; i >= 0; --i, value /= 91) digits[static_cast<size_t>(i)] = static_cast<char>(33 + value % 91);
    return digits;
}

// The n-th line of the stream: 150 stations (more than the lists hold) in turn, each sending every form of
// packet once, its positions moving a little every time.
std::string streamLine(int n) {
    const int station = (n / kForms) % 150;
    const std::string call = station < 10 ? "N0CALL-" + std::to_string(station + 2) : "TAC" + std::to_string(station);
    const std::string from = call + (n % 3 ? ">TAVR,RELAY*:" : ">BEACON:");
    const float latitude = 38.5f + static_cast<float>(station) * 0.01f + static_cast<float>(n % 7) * 0.002f;
    const float longitude = 77.0f - static_cast<float>(station) * 0.01f;
    const LatLonText t = formatLatLon(latitude, longitude);
    const std::string lat = t.lat.str(), lon = t.lon.str();
    // The newer forms: both decimals always written, compressed, and the latitude in the destination.
    const LatLonText h = hundredthsText(std::lround(latitude * 6000), std::lround(longitude * 6000));
    const std::string hlat = h.lat.str(), hlon = h.lon.str();
    const std::string compressed = "/" + base91(std::lround(380926.0 * (90 - latitude))) +
                                   base91(std::lround(190463.0 * (180 - longitude))) + ">7P[";
    const std::string destination = {hlat[0], hlat[1], hlat[2], static_cast<char>(hlat[3] - '0' + 'P'), hlat[5],
                                     static_cast<char>(hlat[6] - '0' + 'P')};
    switch (n % kForms) {
        case 0: return from + "@201530/" + lat + "/" + lon + ">mobile on the beltway";
        case 1: return from + "z201530/" + lat + "/" + lon + ">090/045/A=000123 climbing";
        case 2: return from + "!" + lat + "/" + lon + "-Home station";
        case 3: return from + "Net tonight at 8 !" + lat + "/" + lon + "-Club";
        case 4: return from + "OBJ" + std::to_string(station % 10) + "     *201530/" + lat + "/" + lon + ">Race marker";
        case 5:  // mostly mail between others; one message in ten is for this station and acknowledged
            return from + (n % 200 == 5 ? "N0CALL-1 " : "N0CALL-4 ") + ":see you at the net{" + std::to_string(n % 10);
        case 6: return from + "[FM18]Field day";
        case 7: return from + "[FM18lv]";
        case 8: return call + ">GPS:$GPRMC,201530,A,3858.12,N,07702.34,W,012.5,270.0,150626,,*00";
        case 9: return call + ">GPS:123456,3858.12,N,07702.34,W,1,05";
        case 10: return from + "Monitoring 146.52";
        case 11: return from + "Beacon number " + std::to_string(n % 1000);
        case 12: return from + "?TAVR?";
        case 13: return from + "?WX?";
        case 14: return from + "Ping! (test pkt via RELAY)";
        case 15: return call + ">TEST:not for us";
        case 16: return "N0CALL-1>TAVR:the own echo";
        case 17: return "X>TAVR:too short a sender";
        case 18: return from + std::string(120, 'x');
        case 19: return from + "/201530/" + lat + "\\" + lon + "_weather 220/004";
        case 20: return call + ">APRS,RELAY*:!" + compressed + "mobile";
        case 21: return call + ">" + destination + ",RELAY*:`h9>n\"O>/car";
        case 22: return call + ">APRS:;OBJ" + std::to_string(station % 10) + "     *151200z" + hlat + "/" + hlon + ">";
        case 23: return call + ">APRS:)AID" + std::to_string(station % 10) + "!" + hlat + "/" + hlon + "+First aid";
        case 24: return "GATE>APRS:}" + call + ">APRS,TCPIP,GATE*:=" + compressed + "via the gate";
        case 25: return from + "@151200z" + hlat + "/" + hlon + ">090/045/A=000123";
        case 26: return from + "=" + hlat + "/" + hlon + "-Home";
        default: return from + "N0CALL-4 :meet at the EOC{AB" + std::to_string(n % 10);
    }
}

// The stream in bursts, as the TNC sends it: lines ended by a carriage return and a line feed.
std::vector<std::string> stream() {
    std::vector<std::string> bursts;
    std::string burst;
    for (int n = 0; n < kStreamLines; ++n) {
        burst += streamLine(n) + "\r\n";
        if ((n + 1) % kBurst == 0) bursts.push_back(std::move(burst)), burst.clear();
    }
    return bursts;
}

void BM_MonitoredLines(benchmark::State& state) {
    test::ReceivingStation r;
    r.st.quietMode = true;
    r.st.logEnabled = false;
    const std::vector<std::string> bursts = stream();
    auto hear = [&](const std::string& burst) {
        r.t.tnc().inject(burst);
        readMonitoredPackets(r.t.s);
    };
    for (const std::string& burst : bursts) hear(burst);  // the tables warm, every list rolled over
    const uint64_t before = bench::allocations();
    size_t next = 0;
    for (auto _ : state) hear(bursts[next++ % bursts.size()]);
    const double lines = static_cast<double>(state.iterations()) * kBurst;
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
    // Seconds per line, shown with its prefix ("3.2us" is 3200 nanoseconds).
    state.counters["time/line"] = benchmark::Counter(lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/line"] = static_cast<double>(bench::allocations() - before) / lines;
    state.counters["posits"] = r.st.positCount;
}
BENCHMARK(BM_MonitoredLines)->Iterations(kStreamLines / kBurst)->Unit(benchmark::kMillisecond);

// The same bursts only cut into lines at their carriage returns: what reading them costs before anything
// is made of them, beside which the reception's own cost can be read.
void BM_SplitIntoLines(benchmark::State& state) {
    const std::vector<std::string> bursts = stream();
    std::string line;
    size_t next = 0;
    for (auto _ : state) {
        const std::string& burst = bursts[next++ % bursts.size()];
        for (size_t at = 0, cr; (cr = burst.find('\r', at)) != std::string::npos; at = cr + 1) {
            line.assign(burst, at, cr - at);
            benchmark::DoNotOptimize(line.data());
        }
    }
    const double lines = static_cast<double>(state.iterations()) * kBurst;
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
    state.counters["time/line"] = benchmark::Counter(lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplitIntoLines)->Iterations(kStreamLines / kBurst)->Unit(benchmark::kMillisecond);

const bool kShown =
    bench::figure({"reception: heard lines into the tables", "BM_MonitoredLines", "lines/s", "/s", ""}) &&
    bench::figure({"reception: time a line", "BM_MonitoredLines", "time/line", "us", ""}) &&
    bench::figure({"the same bytes cut into lines: time a line", "BM_SplitIntoLines", "time/line", "us", ""});

}  // namespace
