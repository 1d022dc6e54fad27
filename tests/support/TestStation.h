// A station on the headless platform in a fresh station directory, for tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Station.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sim/SimTnc.h"

namespace tavr {

// Views as the test failures name them.
inline void PrintTo(View v, std::ostream* os) {
    static const char* const kNames[] = {"Other", "Map",   "Latest", "WhenHeard", "Digipeaters", "AllBeacons", "Posits",
                                         "Mail",  "Help1", "Help2",  "Help3",     "Info",        "Via"};
    *os << "View::" << kNames[static_cast<int>(v)];
}

}  // namespace tavr

namespace tavr::test {

// A directory that is removed again at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavr-test-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& contents) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << contents;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string path_;
};

// A configuration file of the station's own layout: N0CALL with a TAPR TNC on COM1: at 9600 baud, VHF
// with the path RELAY, the clock on UTC, no second port. Lines end with a carriage return and line feed.
inline const std::string kTestConfiguration =
    "N0CALL    151200 z151200/3858.12N/07702.34W-Home station\r\n"
    "COM1:\r\nTNC\r\n 0 \r\n-1 \r\n9600\r\n 0 \r\n 38.97 \r\n 77.04 \r\n 64 \r\nnull\r\nRELAY\r\n\r\n"
    " 0 \r\n 0 \r\nNONE\r\n 0 \r\n 0 \r\n\r\n 0 \r\n 0 \r\n 0 \r\n 30 \r\n 600 \r\n 0 \r\n 0 \r\n 0 \r\n";

// The test configuration with some of its lines (numbered from 1) replaced.
inline std::string testConfigurationWith(std::initializer_list<std::pair<int, std::string>> changes) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = kTestConfiguration.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(kTestConfiguration.substr(at, end - at));
    for (const auto& [line, text] : changes) lines.at(static_cast<size_t>(line - 1)) = text;
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

struct TestOptions {
    std::string com1 = "none", com2 = "none";
    // When set, COM1: is the simulated TNC playing this scenario (written into the station directory).
    std::optional<std::string> tncScenario;
    // The transcript of the TNC on COM1: goes to this file of the station directory.
    std::string tncLog;
    // When set, COM2: is a receiver replaying these timed lines.
    std::optional<std::string> auxReplay;
    ScreenMode best = ScreenMode::Ega;
    std::string clock;  // "YYYY-MM-DD HH:MM:SS"; empty for the default start
    std::string commandTail;
    // The run ends (StationExit) when the station wants a key and the script has none left, instead of
    // waiting on; a prompt the script does not answer then ends the test instead of holding it.
    bool endWithScript = false;
    // The installed data the station falls back on (the shipped map list and maps); empty for none.
    std::string dataDir = TAVR_SOURCE_DIR "/data";
};

// The station directory, the platform and the station. Scripts, keys and simulated devices are reached
// through pf; the station starts with the program state's start values (call startUp for a full start).
class TestStation {
public:
    explicit TestStation(const TestOptions& o = {}) : pf(platformOptions(o), headlessOptions(o)), s(pf, o.commandTail) {}

    // Text of the screen row (80 bytes) and the text at a row and column.
    std::string row(int r) { return s.screen().textRow(r); }
    std::string at(int r, int c, size_t n) { return row(r).substr(static_cast<size_t>(c - 1), n); }
    // The simulated TNC on COM1: once the station opened it.
    SimTnc& tnc() { return *pf.simTnc(1); }
    // Writes a configuration file (the test one unless given) so that start-up asks no questions.
    void configure(const std::string& text = kTestConfiguration) { dir.write("CFIG403.TAV", text); }
    // Queues script lines (key, type, line, wait, ...).
    void script(const std::string& lines) {
        std::istringstream in(lines);
        std::string l;
        while (std::getline(in, l)) pf.script().addLine(l);
    }

    TempDir dir;
    HeadlessPlatform pf;
    Station s;

private:
    PlatformOptions platformOptions(const TestOptions& o) {
        PlatformOptions p;
        p.root = dir.path();
        p.com1 = o.com1;
        p.com2 = o.com2;
        p.dataDir = o.dataDir;
        if (o.tncScenario) {
            dir.write("sim-tnc.txt", *o.tncScenario);
            p.com1 = "sim-tnc:" + dir.file("sim-tnc.txt");
        }
        if (!o.tncLog.empty()) p.tncLog = dir.file(o.tncLog);
        if (o.auxReplay) {
            dir.write("replay.txt", *o.auxReplay);
            p.com2 = "replay:" + dir.file("replay.txt");
        }
        return p;
    }
    static HeadlessOptions headlessOptions(const TestOptions& o) {
        HeadlessOptions h;
        h.best = o.best;
        h.endWithScript = o.endWithScript;
        if (!o.clock.empty()) parseClockText(o.clock, h.start);
        return h;
    }
};

}  // namespace tavr::test
