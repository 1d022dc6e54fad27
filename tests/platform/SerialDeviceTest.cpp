// The serial device, with a pseudo-terminal pair standing in for the port: the station opens the pty's
// path (through a link, so that the "device" can be unplugged and plugged in again under the same name)
// and the test plays the TNC on the master side.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/Ax25.h"
#include "platform/Devices.h"
#include "support/DeviceIo.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal; the test holds the master, the port opens the slave's path. A raw one takes bytes
// sent before the port opened it as they are (a new pty is a cooked terminal until the port sets it up).
class Pty {
public:
    explicit Pty(bool raw = false) {
        char name[128];
        termios t{};
        ::cfmakeraw(&t);
        if (::openpty(&master_, &slave_, name, raw ? &t : nullptr, nullptr) != 0) ADD_FAILURE() << "openpty failed";
        name_ = name;
    }
    ~Pty() {
        unplug();
        if (slave_ >= 0) ::close(slave_);
    }
    const std::string& name() const { return name_; }
    int slave() const { return slave_; }
    void unplug() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void send(const std::string& text) const {
        ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // What the port wrote: n bytes, or what came within two seconds.
    std::string receive(size_t n) const { return test::receiveFrom(master_, n); }

private:
    int master_ = -1, slave_ = -1;
    std::string name_;
};

// The device path the station is configured with, a link that can be pointed at a new pty.
void plugIn(const test::TempDir& dir, const Pty& pty) {
    const std::string temp = dir.file("ttyTNC.new");
    ASSERT_EQ(::symlink(pty.name().c_str(), temp.c_str()), 0);
    ASSERT_EQ(std::rename(temp.c_str(), dir.file("ttyTNC").c_str()), 0);
}

struct SerialFixture : ::testing::Test {
    test::TempDir dir;
    Pty pty;
    std::shared_ptr<SerialPort> port;
    void SetUp() override {
        plugIn(dir, pty);
        int err = -1;
        port = openSerialDevice(dir.file("ttyTNC"), "9600", err);
        ASSERT_TRUE(port);
        EXPECT_EQ(err, 0);
    }
    int32_t waitFor(int32_t n) { return test::waitForChars([&] { return port->waiting(); }, n); }
};

TEST_F(SerialFixture, CarriesBytesBothWaysWithTheWaitingCount) {
    pty.send("N0CALL>APRS:>hello\r");
    ASSERT_EQ(waitFor(19), 19);
    EXPECT_EQ(port->read(6), "N0CALL");
    EXPECT_EQ(port->waiting(), 13);
    EXPECT_EQ(port->read(100), ">APRS:>hello\r");
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->read(5), "");

    port->write("MYCALL N0CALL-9\r");
    EXPECT_EQ(pty.receive(16), "MYCALL N0CALL-9\r");
    EXPECT_EQ(port->takeError(), 0);
}

TEST_F(SerialFixture, PassesEveryByteValueUntouched) {
    // Raw line: no carriage-return translation, control-C and XON/XOFF are plain bytes, nothing is echoed.
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    pty.send(all);
    ASSERT_EQ(waitFor(256), 256);
    EXPECT_EQ(port->read(256), all);
    port->write(all);
    EXPECT_EQ(pty.receive(256), all);
    EXPECT_EQ(port->waiting(), 0);
}

TEST_F(SerialFixture, WritesLongTextWhole) {
    // Far more than the operating system buffers: the port waits for room while the far side reads.
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) text += "N0CALL>APRS:line " + std::to_string(i) + "\r";
    std::string got;
    std::thread reader([&] { got = pty.receive(text.size()); });
    port->write(text);
    reader.join();
    EXPECT_EQ(got.size(), text.size());
    EXPECT_TRUE(got == text);
    EXPECT_EQ(port->takeError(), 0);
}

TEST_F(SerialFixture, AWriteToALineThatTakesNothingGivesUp) {
    // The far side never reads: the write returns after a short wait and reports the device, instead of
    // holding the station for ever. (Takes the two seconds of that wait.)
    const auto start = std::chrono::steady_clock::now();
    port->write(std::string(1 << 20, 'x'));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(port->takeError(), err::kDeviceIo);
}

TEST_F(SerialFixture, KeepsTheModemControlRegisterOfALineWithoutModemLines) {
    EXPECT_EQ(port->modemControl(), 3);  // opening raises DTR and RTS
    for (int v : {0, 1, 2, 3, 0xFE, 0x0B}) {
        port->setModemControl(v);
        EXPECT_EQ(port->modemControl(), v);
    }
    EXPECT_EQ(port->takeError(), 0);
}

TEST(SerialDevice, SetsTheLineTo8N1AtTheBaudRateOfItsText) {
    const std::pair<const char*, speed_t> rates[] = {{"300", B300},     {"600", B600},     {"1200", B1200},
                                                      {"2400", B2400},   {"4800", B4800},   {"9600", B9600},
                                                      {"19200", B19200}, {"38400", B38400}, {"57600", B57600},
                                                      {"115200", B115200}};
    for (const auto& [text, speed] : rates) {
        SCOPED_TRACE(text);
        Pty pty;
        int err = -1;
        auto port = openSerialDevice(pty.name(), text, err);
        ASSERT_TRUE(port);
        EXPECT_EQ(err, 0);
        termios t{};
        ASSERT_EQ(::tcgetattr(pty.slave(), &t), 0);
        EXPECT_EQ(::cfgetospeed(&t), speed);
        EXPECT_EQ(::cfgetispeed(&t), speed);
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_NE(t.c_cflag & CLOCAL, 0u);
        EXPECT_NE(t.c_cflag & CREAD, 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | ISTRIP), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
    }
}

TEST(SerialDevice, RefusesWhatItCannotOpen) {
    Pty pty;
    struct Case {
        std::string path, baud;
        int err;
    };
    const Case cases[] = {
        {pty.name(), "12345", err::kBadFileName},  // no such rate: an error, not some other rate
        {pty.name(), "110", err::kBadFileName},
        {pty.name(), "", err::kBadFileName},
        {pty.name(), "9600 ", err::kBadFileName},
        {pty.name(), "96OO", err::kBadFileName},
        {"/dev/null", "9600", err::kBadFileName},  // a device, but no serial port
        {"/dev/does-not-exist", "9600", err::kDeviceIo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at '" + c.baud + "'");
        int err = 0;
        EXPECT_FALSE(openSerialDevice(c.path, c.baud, err));
        EXPECT_EQ(err, c.err);
    }
}

// A KISS TNC on the line: frames both ways at the configured rate, the command dialogue kept in the port.
TEST(SerialDevice, CarriesAKissTnc) {
    Pty pty;
    HeadlessPlatform pf;
    int err = -1;
    auto port = openDevice("kiss:" + pty.name(), "1200", pf.clock(), "", err);
    ASSERT_TRUE(port);
    EXPECT_EQ(err, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B1200));
    pty.send(kissFrame(encodeUiFrame(TncPacket{"N0CALL-5", "TAVR", {}, ">on the air"})));
    const std::string line = "N0CALL-5>TAVR:\r\n>on the air\r\n";  // as the TNC powers up: HEADERLN on
    const auto n = static_cast<int32_t>(line.size());
    ASSERT_EQ(test::waitForChars([&] { return port->waiting(); }, n), n);
    EXPECT_EQ(port->read(100), line);
    port->write("\x03" "Echo off\rMYCALL N0CALL\rUN CQ\rconv\rhello\r");
    const std::string frame = kissFrame(encodeUiFrame(TncPacket{"N0CALL", "CQ", {}, "hello"}));
    EXPECT_EQ(pty.receive(frame.size()), frame);  // the first bytes on the line: the commands stayed in the port
    EXPECT_EQ(port->takeError(), 0);
    EXPECT_FALSE(openDevice("kiss:" + pty.name(), "110", pf.clock(), "", err));
    EXPECT_EQ(err, err::kBadFileName);
}

TEST_F(SerialFixture, AnUnpluggedDeviceIsReportedOnceThenASilentLine) {
    pty.unplug();
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->takeError(), err::kDeviceIo);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(port->waiting(), 0);
        EXPECT_EQ(port->read(10), "");
        port->write("BEACON\r");
        port->setModemControl(2);
        EXPECT_EQ(port->modemControl(), 2);
        EXPECT_EQ(port->takeError(), 0);
    }
}

TEST_F(SerialFixture, KeepsWhatArrivedBeforeTheDeviceWentAway) {
    pty.send("N0CALL>APRS:>last words\r");
    ASSERT_EQ(waitFor(24), 24);
    pty.unplug();
    EXPECT_EQ(port->read(100), "N0CALL>APRS:>last words\r");
    EXPECT_EQ(port->takeError(), err::kDeviceIo);
    EXPECT_EQ(port->waiting(), 0);
}

// The station with COM1: on the pty: the failure reaches its error handler once, the station runs on, and
// the re-plugged device comes back by itself. (Waits out two reopening attempts, a second each.)
TEST(SerialDeviceInStation, ReportsAnUnpluggedDeviceOnceAndTakesItBackWhenReplugged) {
    test::TempDir links;
    auto pty = std::make_unique<Pty>();
    plugIn(links, *pty);
    test::TestOptions o;
    o.com1 = links.file("ttyTNC");
    test::TestStation t(o);
    t.s.st.tncAttached = true;
    t.s.st.tncPort = "COM1:";
    ASSERT_TRUE(openChannel(t.s, kTncChannel, "COM1:", "9600"));
    auto waiting = [&] { return charsWaiting(t.s, kTncChannel); };
    const std::string blank(21, ' ');

    pty->send("N0CALL>APRS:>one\r");
    ASSERT_EQ(test::waitForChars(waiting, 17), 17);
    EXPECT_EQ(readChars(t.s, kTncChannel, 17), "N0CALL>APRS:>one\r");
    EXPECT_EQ(t.at(1, 60, 21), blank);

    pty->unplug();
    const auto failedAt = std::chrono::steady_clock::now();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(t.s.st.lastError, err::kDeviceIo);
    EXPECT_EQ(t.at(1, 60, 13), "  I/O-glitch-");

    // Wipe the notice: nothing may bring it back while the device stays away, not even a failed reopen.
    t.s.screen().printAt(1, 60, blank);
    t.s.st.lastError = 0;
    while (std::chrono::steady_clock::now() - failedAt < 1200ms) {
        EXPECT_EQ(waiting(), 0);
        writeChannel(t.s, kTncChannel, "BEACON\r");
        writeModemControl(t.s, 1);
        EXPECT_EQ(readModemControl(t.s), 1);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(t.s.st.lastError, 0);
    EXPECT_EQ(t.at(1, 60, 21), blank);
    // The main loop names the lost port instead, and only once it has seen it.
    t.s.st.periodicTime = t.s.now();  // the ToGo box of a periodic pass would fill the notice area
    for (int i = 0; i < 50; ++i) EXPECT_NO_THROW(mainLoopPass(t.s));
    EXPECT_EQ(t.at(1, 60, 21), " COM1 lost           ");
    EXPECT_EQ(t.s.st.lastError, 0);
    t.s.screen().printAt(1, 60, blank);

    // Plugged in again under the same name: within a second the line carries packets again.
    pty = std::make_unique<Pty>(true);
    plugIn(links, *pty);
    pty->send("N0CALL>APRS:>two\r");
    ASSERT_EQ(test::waitForChars(waiting, 17), 17);
    EXPECT_EQ(readChars(t.s, kTncChannel, 17), "N0CALL>APRS:>two\r");
    writeChannel(t.s, kTncChannel, "conv\r");
    EXPECT_EQ(pty->receive(5), "conv\r");
    EXPECT_EQ(t.s.st.lastError, 0);
    EXPECT_EQ(t.at(1, 60, 21), blank);
    // The main loop sees it back and gives the TNC its settings again, starting with a control-C.
    mainLoopPass(t.s);
    EXPECT_EQ(t.at(1, 60, 10), " COM1 back");
    EXPECT_EQ(pty->receive(1), "\x03");

    // A new failure is a new report.
    pty->unplug();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(t.s.st.lastError, err::kDeviceIo);
    EXPECT_EQ(t.at(1, 60, 13), "  I/O-glitch-");
}

// --tnc-log on a TNC cabled to a serial port: the lines the station wrote and the TNC sent, and the
// device going away.
TEST(SerialDeviceInStation, TheTncLogRecordsTheLineBothWays) {
    test::TempDir links;
    Pty pty;
    plugIn(links, pty);
    test::TestOptions o;
    o.com1 = links.file("ttyTNC");
    o.tncLog = "tnc.log";
    test::TestStation t(o);
    t.s.st.tncAttached = true;
    t.s.st.tncBaud = "9600";
    ASSERT_TRUE(openChannel(t.s, kTncChannel, "COM1:", "9600"));
    initTnc(t.s);
    pty.send("cmd:\r\nN0CALL-5>TAVR:>hi\r");
    test::waitForChars([&] { return charsWaiting(t.s, kTncChannel); }, 24);
    readChars(t.s, kTncChannel, 100);
    pty.unplug();
    charsWaiting(t.s, kTncChannel);
    std::istringstream log(t.dir.read("tnc.log"));
    std::vector<std::string> kinds;
    for (std::string l; std::getline(log, l);) kinds.push_back(l.substr(12));
    for (const char* line : {"^C", "out SCR 0", "out MYA RELAY", "out conv", "in cmd:", "in ^JN0CALL-5>TAVR:>hi", "dev lost"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), line), kinds.end()) << line << "\n" << t.dir.read("tnc.log");
}

// A TNC port configured at a rate no serial line runs at, or a COM1: that is no serial line, would leave
// the station deaf for the run: the start stops, saying which port and why, on the screen and to the
// program's caller.
TEST(SerialDeviceInStation, AnUnusableTncPortStopsTheStart) {
    test::TempDir links;
    Pty pty;
    plugIn(links, pty);
    for (const auto& [device, baud] : {std::pair{links.file("ttyTNC"), std::string("12345")},
                                       std::pair{std::string("/dev/null"), std::string("9600")}}) {
        SCOPED_TRACE(device + " at " + baud);
        test::TestOptions o;
        o.com1 = device;
        test::TestStation t(o);
        t.configure(test::testConfigurationWith({{6, baud}}));
        try {
            startUp(t.s);
            ADD_FAILURE() << "the start went on";
        } catch (const StationExit& e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.message.rfind("Can't open COM1: as a serial line at " + baud + " baud! (a serial port runs at 300,", 0), 0u)
                << e.message;
        }
        EXPECT_EQ(t.at(1, 60, 13), "COM1:-BadName");
        EXPECT_EQ(t.at(2, 1, 30), "Can't open COM1: as a serial l");
    }
}

}  // namespace
}  // namespace tavr
