// A device the station cannot use is a clear message and a failed start of the program, not a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/Devices.h"
#include "support/TestStation.h"

namespace {

// The status is the raw wait status from pclose, to be taken apart with WIFEXITED and WEXITSTATUS;
// it stays -1 if the shell could not be started.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the program through the shell and waits until its output closes, so args must make it end
// by itself. The arguments are pasted into the command line as they are: callers quote what the
// shell would split or interpret. Standard error is joined to the pipe because popen captures only
// standard output.
Outcome runTavr(const std::string& args) {
    Outcome r;
    FILE* p = ::popen((std::string(TAVR_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // Closed only after the read loop reaches end of file, so the program can write everything
    // before its status is collected.
    r.status = ::pclose(p);
    return r;
}

TEST(DeviceSpec, AnUnusableDeviceStopsTheStartWithAMessage) {
    tavr::test::TempDir dir;
    dir.write("plain-file", "not a device\n");
    struct Case {
        std::string spec, message;
    };
    // The port cases differ in kind: "gpsd" is not a number, while 70000 is one but lies above
    // 65535, the highest TCP port.
    const Case cases[] = {
        {"/dev/does-not-exist", "tavr: no such serial device: /dev/does-not-exist"},
        {dir.file("plain-file"), "tavr: not a serial device: " + dir.file("plain-file")},
        {"tcp:localhost", "tavr: a TCP device is tcp:HOST:PORT, not tcp:localhost"},
        {"tcp:localhost:port", "tavr: a TCP device is tcp:HOST:PORT, not tcp:localhost:port"},
        {"COM1", "tavr: unknown device 'COM1'"},
        {"kiss:/dev/does-not-exist", "tavr: no such serial device: /dev/does-not-exist"},
        {"kiss:" + dir.file("plain-file"), "tavr: not a serial device: " + dir.file("plain-file")},
        {"kiss-tcp:localhost", "tavr: a KISS TNC over TCP is kiss-tcp:HOST:PORT, not kiss-tcp:localhost"},
        {"gpsd:", "tavr: the gpsd daemon is gpsd:HOST or gpsd:HOST:PORT, not gpsd:"},
        {"gpsd:localhost:gpsd", "tavr: the gpsd daemon is gpsd:HOST or gpsd:HOST:PORT, not gpsd:localhost:gpsd"},
        {"gpsd:localhost:70000", "tavr: the gpsd daemon is gpsd:HOST or gpsd:HOST:PORT, not gpsd:localhost:70000"},
    };
    for (const Case& c : cases) {
        // Both channels must refuse every spec alike, which makes 22 starts for the 11 cases.
        for (const char* channel : {"--com1", "--com2"}) {
            SCOPED_TRACE(std::string(channel) + " " + c.spec);
            const Outcome r = runTavr("--headless --root " + dir.path() + " " + channel + " '" + c.spec + "'");
            ASSERT_TRUE(WIFEXITED(r.status)) << r.output;  // ended by itself, not by a signal
            EXPECT_NE(WEXITSTATUS(r.status), 0);
            // Searching backwards from position 0 can match only there, so the message must be the
            // first thing printed; more may follow it.
            EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << r.output;
        }
    }
}

}  // namespace

// A line that cannot be read is named with its control characters shown, so that what a file holds never
// acts on the terminal (an escape sequence that clears it or retitles its window).
TEST(DeviceSpec, AnUnreadableScenarioOrReplayLineIsShownEscaped) {
    tavr::test::TempDir dir;
    // The first line is readable, so the message has to name the second. Control bytes are
    // expected in caret form, the byte plus 0x40: 0x1B becomes ^[ and 0x07 becomes ^G.
    dir.write("scenario.txt", "@1 N0CALL>TAVR:fine\nreply 2 \x1b[2J\x1b]0;owned\x07\n");
    dir.write("replay.txt", "@1 $GPGGA\n@x\x1b[31mred\xff\n");
    struct Case {
        std::string spec, message;
    };
    const Case cases[] = {
        {"sim-tnc:" + dir.file("scenario.txt"),
         "tavr: " + dir.file("scenario.txt") + ": cannot read the line 'reply 2 ^[[2J^[]0;owned^G'\n"},
        {"replay:" + dir.file("replay.txt"),
         "tavr: " + dir.file("replay.txt") + ": cannot read the line '@x^[[31mred\\xFF'\n"},
        {"no\x1b[2Jdevice", "tavr: unknown device 'no^[[2Jdevice'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        const Outcome r = runTavr("--headless --root " + dir.path() + " --com2 '" + c.spec + "'");
        ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
        EXPECT_EQ(WEXITSTATUS(r.status), 2);
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << r.output;
        // Looks at the whole output, not just the message. Without the cast, a byte such as 0xFF
        // would be negative where char is signed and be counted as a control character.
        EXPECT_EQ(std::count_if(r.output.begin(), r.output.end(), [](char ch) { return ch != '\n' && static_cast<unsigned char>(ch) < 32; }), 0);
    }
}

TEST(DeviceSpec, KissTncsAndGpsdAreNamedInTheHelpAndTakenInTheirForms) {
    for (const char* spec : {"kiss-tcp:127.0.0.1:8001", "kiss-tcp:[::1]:8001", "gpsd:localhost", "gpsd:[::1]",
                             "gpsd:127.0.0.1:2948", "kiss:/dev/null"})
        EXPECT_EQ(tavr::checkDeviceSpec(spec), "") << spec;
    const Outcome r = runTavr("--help");
    // A raw wait status of 0 already means a normal exit with code 0, so it needs no unpacking.
    EXPECT_EQ(r.status, 0);
    for (const char* line : {"kiss:/dev/ttyUSB0   a KISS TNC on a serial port at the configured baud rate",
                             "kiss-tcp:HOST:PORT  a KISS TNC or software modem over TCP",
                             "gpsd:HOST[:PORT]    the NMEA of the gpsd daemon's receivers (port 2947)"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line;
}
