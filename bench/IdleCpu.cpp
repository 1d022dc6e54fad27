// The station in its window with a TNC attached that sends nothing, left idle on the real clock: the share
// of one core it takes, its wake-ups and its resident memory, measured from the outside over ten seconds
// once its start-up transmissions are done; on SDL's dummy video driver and in an X11 window (Xvfb).
// Processor time is the process's own (every thread's), so the figure holds on a busy machine.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "WindowStation.h"
#include "Xvfb.h"

extern char** environ;

namespace {

using namespace tavr::bench;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::seconds(10);
constexpr auto kMeasured = std::chrono::seconds(10);

struct Usage {
    double cpuSeconds = 0, wakeups = 0, residentBytes = 0;
};

// The value after a label such as "VmRSS:" in a /proc status file.
double statusValue(const std::string& path, const std::string& label) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(label, 0) == 0) return std::stod(line.substr(label.size()));
    return 0;
}

// What every thread of the process has used so far.
Usage usageOf(pid_t pid) {
    Usage u;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", ec)) {
        std::ifstream sched(task.path() / "schedstat");
        double onCpuNs = 0;
        if (sched >> onCpuNs) u.cpuSeconds += onCpuNs * 1e-9;
        u.wakeups += statusValue((task.path() / "status").string(), "voluntary_ctxt_switches:");
    }
    u.residentBytes = statusValue(proc + "/status", "VmRSS:") * 1024;
    return u;
}

// The environment of the benchmark with the video and sound settings replaced.
std::vector<std::string> environment(const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool replaced = false;
        for (const char* name : {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="})
            replaced = replaced || v.rfind(name, 0) == 0;
        if (!replaced) env.push_back(v);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

void BM_IdleWindow(benchmark::State& state, const std::string& kind) {
    std::vector<std::string> settings = {"SDL_AUDIODRIVER=dummy"};
    if (kind == "dummy") {
        settings.push_back("SDL_VIDEODRIVER=dummy");
    } else if (!xvfb().problem.empty()) {
        state.SkipWithError(xvfb().problem.c_str());
        return;
    } else {
        settings.push_back("DISPLAY=" + xvfb().display);
    }
    const StationDir station;
    const SilentTnc tnc;
    const std::string script = station.dir.file("idle.txt");
    std::ofstream(script) << "wait " << (kSettle + kMeasured).count() + 2 << "\nquit\n";
    std::vector<std::string> args = {TAVR_BINARY, "--root", station.root(), "--com1", tnc.path(), "--script", script};
    std::vector<std::string> env = environment(settings);
    for (auto _ : state) {
        pid_t pid = 0;
        if (::posix_spawn(&pid, TAVR_BINARY, nullptr, nullptr, pointers(args).data(), pointers(env).data()) != 0) {
            state.SkipWithError("cannot start tavr");
            break;
        }
        std::this_thread::sleep_for(kSettle);
        const Usage before = usageOf(pid);
        const auto start = Clock::now();
        std::this_thread::sleep_for(kMeasured);
        const Usage after = usageOf(pid);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tavr did not end cleanly");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100 * (after.cpuSeconds - before.cpuSeconds) / wall;
        state.counters["wakeups/s"] = (after.wakeups - before.wakeups) / wall;
        state.counters["resident"] = after.residentBytes;
    }
}
BENCHMARK_CAPTURE(BM_IdleWindow, dummy, std::string("dummy"))->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleWindow, x11, std::string("x11"))->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const bool kShown = figure({"idle: share of a core, SDL's dummy driver", "BM_IdleWindow/dummy", "cpu_percent", "%", "<= 0.5 %"}) &&
                    figure({"idle: wake-ups a second, SDL's dummy driver", "BM_IdleWindow/dummy", "wakeups/s", "/s", ""}) &&
                    figure({"resident memory, window on SDL's dummy driver", "BM_IdleWindow/dummy", "resident", "MB", "<= 30 MB"}) &&
                    figure({"idle: share of a core, X11 window (Xvfb)", "BM_IdleWindow/x11", "cpu_percent", "%", "<= 0.5 %"}) &&
                    figure({"idle: wake-ups a second, X11 window (Xvfb)", "BM_IdleWindow/x11", "wakeups/s", "/s", ""}) &&
                    figure({"resident memory, X11 window (Xvfb)", "BM_IdleWindow/x11", "resident", "MB", ""});

}  // namespace
