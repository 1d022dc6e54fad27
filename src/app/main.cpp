// tavr: the station program. Parses the command line, chooses the window or the headless platform,
// and runs the station on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/Startup.h"
#include "platform/Devices.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

const char* const kUsage = R"(Usage: tavr [/EXT] [options]

  /EXT               use the configuration file \CFIG403.EXT (default \CFIG403.TAV)
  --root DIR         station directory holding every file the station reads and writes (default .)
  --data DIR         installed map list, maps and grid file (default: the shipped data)
  --com1 SPEC        what stands behind COM1: (default none)
  --com2 SPEC        what stands behind COM2: (default none)
                       /dev/ttyUSB0        a serial port at the configured baud rate, 8N1
                       tcp:HOST:PORT       a serial server or software TNC over TCP
                       kiss:/dev/ttyUSB0   a KISS TNC on a serial port at the configured baud rate
                       kiss-tcp:HOST:PORT  a KISS TNC or software modem over TCP
                       gpsd:HOST[:PORT]    the NMEA of the gpsd daemon's receivers (port 2947)
                       sim-tnc:FILE        the simulated TNC playing the scenario FILE
                       replay:FILE         a receiver sending the timed lines of FILE
                       none                nothing attached
  --tnc-log FILE     a transcript of the TNC on COM1: (any kind) with times (see the README)
  --headless         no window or sound; a virtual clock that moves only when the station waits
  --script FILE      keys, waits and screen dumps to run (see the README)
  --clock "YYYY-MM-DD HH:MM:SS"   where the virtual clock starts (headless)
  --display MODE     ega (640 x 350), cga (640 x 200) or mono (640 x 200, two colours):
                     start as if the better modes were refused
  --screenshot FILE  write the screen as PNG when the run ends
  --scale N          enlarge the window N times (default 2)
  --fullscreen       fill the screen
  --square-pixels    show every pixel square instead of the screen's 4:3 shape
  --help             this text
)";

// The defaults stand for each option left out. An empty script, clock or screenshot means the
// option was not given, and run() and main() test for that.
struct Options {
    tavr::PlatformOptions platform;
    bool headless = false;
    std::string script, clock, screenshot, tail;
    tavr::ScreenMode best = tavr::ScreenMode::Ega;
    int scale = 2;
    bool fullscreen = false;
    bool squarePixels = false;
};

// Ends the process with status 2 and does not return, so callers carry on below it without a check
// of their own.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "tavr: %s\n(tavr --help lists the options)\n", message.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    // Set before the loop, so that --data replaces it.
    o.platform.dataDir = TAVR_DATA_DIR;
    // Takes the loop's index by reference and moves it on, so the loop does not read the value as
    // an option. With "--root st" as words 1 and 2, i goes from 1 to 2 here and the loop goes on
    // at 3. The next word is taken whatever it looks like, even when it starts with "--".
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) usageError(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--root") {
            o.platform.root = value(i);
        } else if (a == "--data") {
            o.platform.dataDir = value(i);
        } else if (a == "--com1") {
            o.platform.com1 = value(i);
        } else if (a == "--com2") {
            o.platform.com2 = value(i);
        } else if (a == "--tnc-log") {
            o.platform.tncLog = value(i);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            o.script = value(i);
        } else if (a == "--clock") {
            o.clock = value(i);
        } else if (a == "--screenshot") {
            o.screenshot = value(i);
        } else if (a == "--display") {
            const std::string m = value(i);
            if (m == "ega") o.best = tavr::ScreenMode::Ega;
            else if (m == "cga") o.best = tavr::ScreenMode::Cga;
            else if (m == "mono") o.best = tavr::ScreenMode::Mono;
            else usageError("--display is ega, cga or mono");
        } else if (a == "--scale") {
            // Text that does not start with a number gives 0, which the range check refuses; "3x"
            // counts as 3.
            o.scale = std::atoi(value(i).c_str());
            if (o.scale < 1 || o.scale > 16) usageError("--scale is a whole number from 1 to 16");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--square-pixels") {
            o.squarePixels = true;
        } else if (a.rfind("--", 0) == 0) {
            // Refuses words with two dashes only. A word with a single dash, other than -h, goes
            // on to the command tail.
            usageError("unknown option " + a);
        } else {
            // Words are joined by one blank in the order given: "/HF" and "X" become "/HF X". The
            // configuration file name is later cut from the text after the first slash.
            o.tail += (o.tail.empty() ? "" : " ") + a;  // the command tail: /EXT and the like
        }
    }
    // Checked after the loop, so an option given twice is judged by its last value, the one that
    // will be used.
    for (const std::string* spec : {&o.platform.com1, &o.platform.com2}) {
        const std::string problem = tavr::checkDeviceSpec(*spec);
        if (!problem.empty()) usageError(problem);
    }
    // This has to wait until all words are read, because --headless may come after --clock.
    if (!o.clock.empty() && !o.headless) usageError("--clock is for --headless runs");
    // Everything the station keeps goes there: a mistyped one would take the first-run answers and then
    // save nothing.
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined is refused here like a missing
    // one instead of throwing.
    if (!std::filesystem::is_directory(o.platform.root, ec))
        usageError("the station directory " + o.platform.root +
                   (std::filesystem::exists(o.platform.root, ec) ? " is not a directory" : " does not exist") + " (--root)");
    return o;
}

// Shared by both platforms. The script is loaded before the station exists, so an unreadable one
// ends the program before start-up has drawn or opened anything. The result is the station's own
// exit status, whatever happens to the screenshot.
int run(tavr::Platform& platform, tavr::Script& script, const Options& o) {
    std::string error;
    if (!o.script.empty() && !script.load(o.script, error)) usageError(error);
    tavr::Station station(platform, o.tail);
    const int status = tavr::runStation(station);
    if (!station.exitMessage.empty()) {
        std::fprintf(stderr, "tavr: %s\n", station.exitMessage.c_str());
        // The window keeps the message on the screen until a key (or its close button).
        if (!o.headless) {
            // Closing down during the wait arrives as a StationExit. It ends just the wait, so the
            // screenshot is still written and the status of the run is kept.
            try {
                while (platform.keyboard().poll().empty()) platform.clock().idle();
            } catch (const tavr::StationExit&) {
            }
        }
    }
    // Done while the station and its platform still exist, since the picture is taken from the
    // station's screen.
    if (!o.screenshot.empty() && !tavr::writePng(station.screen(), o.screenshot))
        std::fprintf(stderr, "tavr: cannot write %s\n", o.screenshot.c_str());
    return status;
}

}  // namespace

// Each platform object lives in the block that runs the station on it, so it outlasts the station.
// The headless branch returns before anything of SDL is asked for, and therefore works without a
// display.
int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    if (o.headless) {
        tavr::HeadlessOptions h;
        h.best = o.best;
        // The parsed time goes straight into h.start; without --clock the default start stays.
        if (!o.clock.empty() && !tavr::parseClockText(o.clock, h.start)) usageError("--clock is \"YYYY-MM-DD HH:MM:SS\"");
        // A script decides both switches: with one, the run ends with the script and does not keep
        // real time; without one, it keeps real time and goes on.
        h.endWithScript = !o.script.empty();
        h.realTime = o.script.empty();
        tavr::HeadlessPlatform platform(o.platform, h);
        return run(platform, platform.script(), o);
    }
    // Asked before the window is built, so that a missing display gets its own explanation and
    // status 2.
    if (const std::string why = tavr::SdlPlatform::missingDisplay(); !why.empty()) {
        std::fprintf(stderr, "tavr: %s\n", why.c_str());
        return 2;
    }
    // Covers the run as well as the opening of the window. The station's ordinary end does not
    // pass here: runStation turns a StationExit into a status.
    try {
        tavr::WindowOptions w;
        w.scale = o.scale;
        w.fullscreen = o.fullscreen;
        w.squarePixels = o.squarePixels;
        w.best = o.best;
        // The window run is seeded from the time of day; a headless run keeps the default seed.
        o.platform.seed = static_cast<uint64_t>(std::time(nullptr));
        tavr::SdlPlatform platform(o.platform, w);
        return run(platform, platform.script(), o);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "tavr: %s (try --headless)\n", e.what());
        return 1;
    }
}
