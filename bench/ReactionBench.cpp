// How soon the station in its window handles a heard line and a key after they arrive, on the real clock:
// the program's own loop, which sleeps until something can happen. The line comes from a TNC on a
// pseudo-terminal, the key from a second client of the X server; each arrives at a random moment while the
// station is idle. The figures are the longest and the mean of twenty.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "WindowStation.h"
#include "XKeys.h"
#include "Xvfb.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using namespace tavr;
using namespace tavr::bench;
using Clock = std::chrono::steady_clock;

constexpr int kTimes = 20;

double secondsNow() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The station in its window on a video driver, started up, its transmissions off (a transmission would
// hold the loop in its pauses, which is not what is measured).
struct WindowedStation {
    explicit WindowedStation(const std::string& display) {
        if (display.empty()) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        } else {
            ::unsetenv("SDL_VIDEODRIVER");
            ::setenv("DISPLAY", display.c_str(), 1);
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformOptions o;
        o.root = dir.root();
        o.dataDir = TAVR_SOURCE_DIR "/data";
        o.com1 = tnc.path();
        platform.emplace(o, WindowOptions{});
        s.emplace(*platform);
        startUp(*s);
        s->st.transmitEnabled = false;
        s->st.queryRepeats = 0;
    }
    // The loop as the program runs it, until the station has done what done says; false after ten seconds.
    bool runUntil(const std::function<bool()>& done) {
        const double end = secondsNow() + 10;
        while (!done()) {
            if (secondsNow() > end) return false;
            if (!mainLoopPass(*s)) platform->clock().idle(nextTimerIn(*s));
        }
        return true;
    }
    // Seconds from the moment arrive() was called, at a random moment within a tenth of a second, until
    // the station has done what done says; negative when it did not.
    double reaction(const std::function<void()>& arrive, const std::function<bool()>& done) {
        std::uniform_int_distribution<int> delay(20, 100);
        std::atomic<double> arrived{0};
        std::thread far([&, ms = delay(random)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            arrived = secondsNow();
            arrive();
        });
        const bool handled = runUntil(done);
        const double at = secondsNow();
        far.join();
        return handled ? at - arrived : -1;
    }

    StationDir dir;
    SilentTnc tnc;
    std::optional<SdlPlatform> platform;
    std::optional<Station> s;
    std::mt19937 random{17};
};

void report(benchmark::State& state, const std::string& what, std::vector<double> times) {
    if (times.empty()) return;
    state.counters[what + "_longest"] = *std::max_element(times.begin(), times.end());
    state.counters[what + "_mean"] = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
}

void BM_Reaction(benchmark::State& state, const std::string& kind) {
    const bool x11 = kind == "x11";
    if (x11 && !xvfb().problem.empty()) {
        state.SkipWithError(xvfb().problem.c_str());
        return;
    }
    for (auto _ : state) {
        WindowedStation w(x11 ? xvfb().display : "");
        std::vector<double> lines, keys;
        for (int i = 0; i < kTimes; ++i) {
            const std::string line = "N0CALL-5>TAVR:>reaction " + std::to_string(i);
            const double t = w.reaction([&] { w.tnc.print(line + "\r"); }, [&] { return w.s->st.received.text == line; });
            if (t < 0) state.SkipWithError("a heard line was not handled");
            lines.push_back(t);
        }
        if (x11) {
            XKeys operatorKeys(xvfb().display);
            if (!operatorKeys.findWindow()) state.SkipWithError("cannot find the station's window");
            for (int i = 0; i < kTimes && operatorKeys.findWindow(); ++i) {
                // C draws the control panel; Y is no command. Either is the last key once handled.
                const char key = i % 2 ? 'c' : 'y';
                const std::string handled(1, static_cast<char>(key - 'a' + 'A'));
                const double t = w.reaction([&] { operatorKeys.press(key); }, [&] { return w.s->st.lastKey == handled; });
                if (t < 0) state.SkipWithError("a key was not handled");
                keys.push_back(t);
            }
        }
        report(state, "line", lines);
        report(state, "key", keys);
    }
}
BENCHMARK_CAPTURE(BM_Reaction, dummy, std::string("dummy"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Reaction, x11, std::string("x11"))->Iterations(1)->Unit(benchmark::kSecond);

const bool kShown =
    figure({"a heard line handled after it came, dummy driver: longest", "BM_Reaction/dummy", "line_longest", "ms", "<= 10 ms"}) &&
    figure({"a heard line handled after it came, dummy driver: mean", "BM_Reaction/dummy", "line_mean", "ms", ""}) &&
    figure({"a heard line handled after it came, X11 window: longest", "BM_Reaction/x11", "line_longest", "ms", "<= 10 ms"}) &&
    figure({"a key handled after it came, X11 window: longest", "BM_Reaction/x11", "key_longest", "ms", "<= 10 ms"}) &&
    figure({"a key handled after it came, X11 window: mean", "BM_Reaction/x11", "key_mean", "ms", ""});

}  // namespace
