// Floods the station cannot stop: a peer on the TNC's line sending 10 MB/s of monitored lines, and a weather
// station sending a megabyte without a line end. For each, the time the station needs per megabyte and the
// longest time the keyboard waited for the station's next look at it (which must stay well under 100 ms for
// keys, the clock and the screen to keep their turn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "Figures.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "core/ClockTexts.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace {

using namespace tavr;
using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

// The keyboard, with the longest time between two of the station's looks at it.
class PollTimer : public Keyboard {
public:
    explicit PollTimer(Keyboard& keys) : keys_(keys) {}
    std::string poll() override {
        const auto now = Steady::now();
        longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        return keys_.poll();
    }
    // The next gap counts from now.
    void restart() { last_ = Steady::now(); }
    double longest() const { return longest_; }

private:
    Keyboard& keys_;
    Steady::time_point last_ = Steady::now();
    double longest_ = 0;
};

class TimedPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    Keyboard& keyboard() override { return polls; }
    PollTimer polls{HeadlessPlatform::keyboard()};
};

// A peer that sends an endless stream of lines at a rate on the real clock. What the station has not read
// yet is held up to a megabyte, as the operating system holds it; beyond that the peer waits.
class FloodPort : public SerialPort {
public:
    explicit FloodPort(double bytesPerSecond) : rate_(bytesPerSecond) {
        for (int i = 0; i < 500; ++i) {
            const std::string call = "NET" + std::to_string(i % 150);
            const std::string minutes = std::to_string(10 + i % 50);
            switch (i % 5) {
                case 0: stream_ += call + ">TAVR,RELAY*:@201530/38" + minutes + ".12N/077" + minutes + ".34W>mobile"; break;
                case 1: stream_ += call + ">TAVR,RELAY*,WIDE:!38" + minutes + ".12N/076" + minutes + ".34W-Home"; break;
                case 2: stream_ += call + ">BEACON:Net tonight at " + minutes; break;
                case 3: stream_ += call + ">TAVR:N0CALL-4 :see you at the net{" + minutes; break;
                default: stream_ += call + ">GPS:$GPRMC,201530,A,3858." + minutes + ",N,07702.34,W,012,270,150626,,*00"; break;
            }
            stream_ += "\r\n";
        }
    }
    int32_t waiting() override {
        const auto now = Steady::now();
        offered_ = std::min(offered_ + rate_ * std::chrono::duration<double>(now - last_).count(), taken_ + kHeld);
        last_ = now;
        return static_cast<int32_t>(offered_ - taken_);
    }
    std::string read(int32_t n) override {
        std::string out;
        for (auto left = static_cast<size_t>(std::min(n, waiting())); left > 0;) {
            const size_t at = static_cast<size_t>(taken_) % stream_.size(), k = std::min(left, stream_.size() - at);
            out.append(stream_, at, k);
            taken_ += static_cast<double>(k);
            left -= k;
        }
        return out;
    }
    void write(std::string_view) override {}
    int modemControl() override { return 3; }
    void setModemControl(int) override {}
    int takeError() override { return 0; }
    double taken() const { return taken_; }

private:
    static constexpr double kHeld = 1 << 20;
    double rate_, offered_ = 0, taken_ = 0;
    Steady::time_point last_ = Steady::now();
    std::string stream_;
};

// Text that is there to be read all at once.
class WaitingText : public SerialPort {
public:
    int32_t waiting() override { return static_cast<int32_t>(text.size()); }
    std::string read(int32_t n) override { return takeFront(text, n); }
    void write(std::string_view) override {}
    int modemControl() override { return 3; }
    void setModemControl(int) override {}
    int takeError() override { return 0; }
    std::string text;
};

// A station that hears the flood, with the monitor line and the map shown as an operator has them.
struct FloodedStation {
    FloodedStation() : pf(options()), s(pf) {
        ProgramState& st = s.st;
        renewClockTexts(s);
        st.positList[0].assign("N0CALL-1  151200 z151200/3858.00N/07630.00W-Home");
        st.latestList[0].assign(onLineRecord(st));
        st.tncAttached = true;
        st.quietMode = true;
        st.logEnabled = false;
        st.periodicTime = s.now();
    }
    PlatformOptions options() {
        PlatformOptions o;
        o.root = dir.path();
        return o;
    }
    test::TempDir dir;
    TimedPlatform pf;
    Station s;
};

constexpr double kMegabyte = 1e6;

void BM_PacketFloodOf10MBPerSecond(benchmark::State& state) {
    FloodedStation f;
    auto port = std::make_unique<FloodPort>(10 * kMegabyte);
    FloodPort& flood = *port;
    f.s.tnc = std::move(port);
    for (auto _ : state) {
        double busy = 0;
        const auto start = Steady::now();
        f.pf.polls.restart();
        while (secondsSince(start) < 3) {
            const auto pass = Steady::now();
            if (mainLoopPass(f.s)) busy += secondsSince(pass);
        }
        state.SetIterationTime(secondsSince(start));
        const double megabytes = flood.taken() / kMegabyte;
        state.counters["MB_read"] = megabytes;
        state.counters["MB_offered"] = 30;
        state.counters["ms_per_MB"] = 1000 * busy / megabytes;
        state.counters["longest_key_gap_ms"] = 1000 * f.pf.polls.longest();
    }
}
BENCHMARK(BM_PacketFloodOf10MBPerSecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WeatherStationMegabyteWithoutLineEnd(benchmark::State& state) {
    FloodedStation f;
    ProgramState& st = f.s.st;
    st.wxStationMode = st.auxActive = true;
    auto port = std::make_unique<WaitingText>();
    WaitingText& weather = *port;
    f.s.aux = std::move(port);
    double total = 0;
    for (auto _ : state) {
        weather.text.assign(static_cast<size_t>(kMegabyte), 'A');
        st.auxReadTime = f.s.now() - 100;  // the weather station is due
        const auto start = Steady::now();
        f.pf.polls.restart();
        mainLoopPass(f.s);  // the keys, then the weather station
        mainLoopPass(f.s);  // and the keys again
        const double t = secondsSince(start);
        state.SetIterationTime(t);
        total += t;
        if (charsWaiting(f.s, kAuxChannel) > 19) state.SkipWithError("the megabyte was not read");
    }
    state.counters["ms_per_MB"] = 1000 * total / static_cast<double>(state.iterations());
    state.counters["longest_key_gap_ms"] = 1000 * f.pf.polls.longest();
}
BENCHMARK(BM_WeatherStationMegabyteWithoutLineEnd)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The counters are in milliseconds already.
const bool kShown =
    bench::figure({"a 10 MB/s flood: time a megabyte", "BM_PacketFloodOf10MBPerSecond", "ms_per_MB", "ms", "", 1}) &&
    bench::figure({"a 10 MB/s flood: longest wait of the keyboard", "BM_PacketFloodOf10MBPerSecond", "longest_key_gap_ms", "ms", "< 100 ms", 1}) &&
    bench::figure({"a weather station's megabyte: time", "BM_WeatherStationMegabyteWithoutLineEnd", "ms_per_MB", "ms", "", 1}) &&
    bench::figure({"a weather station's megabyte: longest wait of the keyboard", "BM_WeatherStationMegabyteWithoutLineEnd", "longest_key_gap_ms", "ms", "< 100 ms", 1});

}  // namespace
