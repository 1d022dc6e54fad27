// GPS through the gpsd daemon: a daemon played by the test for the dialogue and its failures, and the real
// one (gpsd fed by gpsfake from a short NMEA log) placing the own station.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/Devices.h"
#include "platform/LayeredPorts.h"
#include "support/DeviceIo.h"
#include "support/LoopbackServer.h"
#include "support/TestStation.h"

extern char** environ;

namespace tavr {
namespace {

using namespace std::chrono_literals;

constexpr const char* kRmc = "$GPRMC,201530,A,4012.34,N,07501.23,W,005.5,054.7,150626,,*08";
constexpr const char* kGga = "$GPGGA,201531,4012.34,N,07501.23,W,1,05,1.5,45.0,M,-33.9,M,,*42";
constexpr const char* kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";

// What the port gives once as many characters came as are expected (or three seconds passed).
std::string received(SerialPort& port, const std::string& expected) {
    test::waitForChars([&] { return port.waiting(); }, static_cast<int32_t>(expected.size()));
    return port.read(port.waiting());
}

// Takes the two seconds between reconnection attempts.
TEST(Gpsd, TheDaemonIsAskedForNmeaOnEveryConnectionAndALossIsReportedOnce) {
    test::LoopbackServer daemon;
    HeadlessPlatform pf;
    int err = -1;
    const auto port = openDevice("gpsd:" + daemon.hostPort(), "4800", pf.clock(), "", err);
    ASSERT_TRUE(port);
    EXPECT_EQ(err, 0);
    ASSERT_TRUE(daemon.accept(1s));
    EXPECT_EQ(daemon.receive(GpsdPort::kWatchRequest.size()), "?WATCH={\"enable\":true,\"nmea\":true};\n");
    daemon.send("{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3}\r\n" + std::string(kRmc) + "\r\n");
    const std::string rmc = std::string(kRmc) + "\r\n", gga = std::string(kGga) + "\r\n";
    EXPECT_EQ(received(*port, rmc), rmc);
    EXPECT_EQ(port->takeError(), 0);

    daemon.drop();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->takeError(), err::kDeviceIo);
    bool back = false;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!back && std::chrono::steady_clock::now() < end) {
        EXPECT_EQ(port->waiting(), 0);  // the loop goes on meanwhile
        EXPECT_EQ(port->takeError(), 0);
        back = daemon.accept(10ms);
    }
    ASSERT_TRUE(back);
    EXPECT_EQ(daemon.receive(GpsdPort::kWatchRequest.size()), GpsdPort::kWatchRequest);
    daemon.send(gga);
    EXPECT_EQ(received(*port, gga), gga);
    EXPECT_EQ(port->takeError(), 0);
}

// A program found on the search path or in the system directories, or "".
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = std::string(path ? path : "") + ":/usr/sbin:/usr/bin:/sbin:/bin";
    for (size_t at = 0, end; at <= dirs.size(); at = end + 1) {
        end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string file = dirs.substr(at, end - at) + "/" + name;
        if (end > at && ::access(file.c_str(), X_OK) == 0) return file;
    }
    return "";
}

// A TCP port on the loopback interface that nobody listens on just now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool accepting(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// gpsd on a loopback port, fed the log over and over by gpsfake; problem() says why it is not there.
class FakeGpsd {
public:
    FakeGpsd(const test::TempDir& dir, const std::string& log) : port_(freePort()), output_(dir.file("gpsfake.log")) {
        const std::string gpsfake = findProgram("gpsfake");
        if (gpsfake.empty() || findProgram("gpsd").empty()) {
            problem_ = "gpsd and gpsfake (Debian's gpsd and gpsd-clients, see tools/install-deps.sh) are not installed";
            return;
        }
        dir.write("fix.nmea", log);
        const std::string portText = std::to_string(port_), logFile = dir.file("fix.nmea");
        const char* argv[] = {gpsfake.c_str(), "-q", "-P", portText.c_str(), "-c", "0.1", logFile.c_str(), nullptr};
        // gpsfake starts gpsd from the search path, where the system directories may be missing.
        std::vector<std::string> env{"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).substr(0, 5) != "PATH=") env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // gpsfake and its gpsd, ended together
        posix_spawnattr_setpgroup(&attr, 0);
        if (posix_spawn(&pid_, gpsfake.c_str(), &files, &attr, const_cast<char**>(argv), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (pid_ > 0 && !accepting(port_) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        if (pid_ <= 0 || !accepting(port_))
            problem_ = "gpsfake did not start gpsd on port " + portText + " within 10 seconds: " + dir.read("gpsfake.log");
    }
    ~FakeGpsd() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }
    const std::string& problem() const { return problem_; }

private:
    int port_;
    std::string output_, problem_;
    pid_t pid_ = -1;
};

// Waits for gpsd to come up (about a second) and for its first sentences.
TEST(Gpsd, TheOwnStationTakesThePositionOfTheDaemonsReceiver) {
    test::TempDir scratch;
    FakeGpsd gpsd(scratch, std::string(kRmc) + "\r\n" + kGga + "\r\n" + kVtg + "\r\n");
    if (!gpsd.problem().empty()) GTEST_SKIP() << "no test against a real gpsd: " << gpsd.problem();
    test::TestOptions o;
    o.com2 = "gpsd:127.0.0.1:" + std::to_string(gpsd.port());
    test::TestStation t(o);
    // A GPS receiver on COM2: at 4800 baud, read every second; no TNC.
    t.configure(test::testConfigurationWith({{5, " 0 "}, {15, "-1 "}, {16, "COM2:"}, {19, "4800"}, {23, " 1 "}}));
    startUp(t.s);
    ProgramState& st = t.s.st;
    ASSERT_TRUE(st.auxActive);
    // The station's clock kept with the real one, as the daemon sends in real time.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (st.positList[0].view(25, 43) != "/4012.34N/07501.23W" && std::chrono::steady_clock::now() < end) {
        if (!mainLoopPass(t.s)) t.pf.clock().wait(0.02);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(st.positList[0].view(1, 43), "N0CALL    " + std::string(st.positList[0].view(11, 17)) +
                                                "z152015/4012.34N/07501.23W");
    // The log's RMC, its GGA with the VTG after it, or the GGA alone when the VTG came after the reader
    // had stopped, as with a receiver on the port.
    const std::string rest(FixedText<37>(st.positList[0].view(44, 80)).trimmed());
    EXPECT_TRUE(rest == "/054/005/RMC Fix" || rest == "/054/005/GGA FIX" || rest == "/GGA/NUL/GGA FIX") << rest;
    EXPECT_FALSE(st.ownPositionUnset);
}

}  // namespace
}  // namespace tavr
