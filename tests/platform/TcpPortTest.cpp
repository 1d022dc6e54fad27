// The TCP port against a serial server on the loopback interface played by the test.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <thread>

#include "platform/Devices.h"
#include "support/DeviceIo.h"
#include "support/LoopbackServer.h"

namespace tavr {
namespace {

using namespace std::chrono_literals;
using Server = test::LoopbackServer;

int32_t waitFor(SerialPort& port, int32_t n) {
    return test::waitForChars([&] { return port.waiting(); }, n);
}

struct TcpFixture : ::testing::Test {
    Server server;
    std::shared_ptr<SerialPort> port;
    void SetUp() override {
        int err = -1;
        port = openTcpPort(server.hostPort(), err);
        ASSERT_TRUE(port);
        EXPECT_EQ(err, 0);
        ASSERT_TRUE(server.accept(1s));
    }
};

TEST_F(TcpFixture, CarriesBytesBothWaysWithTheWaitingCount) {
    server.send("N0CALL>APRS:>hello\r");
    ASSERT_EQ(waitFor(*port, 19), 19);
    EXPECT_EQ(port->read(6), "N0CALL");
    EXPECT_EQ(port->waiting(), 13);
    EXPECT_EQ(port->read(100), ">APRS:>hello\r");
    EXPECT_EQ(port->waiting(), 0);
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    port->write("MYCALL N0CALL-9\r" + all);
    EXPECT_EQ(server.receive(16 + 256), "MYCALL N0CALL-9\r" + all);
    EXPECT_EQ(port->takeError(), 0);
}

TEST_F(TcpFixture, KeepsTheModemControlBitsInItsRegister) {
    EXPECT_EQ(port->modemControl(), 3);
    for (int v : {0, 2, 1, 0xFE}) {
        port->setModemControl(v);
        EXPECT_EQ(port->modemControl(), v);
    }
    EXPECT_EQ(port->takeError(), 0);
}

// Takes a second.
TEST_F(TcpFixture, ASleepingStationWaitsOnTheConnectionAndWhileItIsLostForTheNextAttempt) {
    const PortWake connected = port->wake();
    ASSERT_GE(connected.descriptor, 0);
    EXPECT_EQ(connected.seconds, kForever);
    server.send("N0CALL>APRS:>hi\r");
    pollfd p{connected.descriptor, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 1000), 1);  // what arrives wakes the sleeper
    EXPECT_EQ(port->wake().descriptor, connected.descriptor);
    EXPECT_EQ(::poll(&p, 1, 0), 0);  // and is taken in, so that it does not wake it again
    EXPECT_EQ(port->read(100), "N0CALL>APRS:>hi\r");

    server.drop();
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    const PortWake lost = port->wake();
    EXPECT_EQ(lost.descriptor, -1);
    EXPECT_GT(lost.seconds, 1.5);  // until the connection is tried again
    EXPECT_LE(lost.seconds, 2);
    EXPECT_EQ(port->takeError(), err::kDeviceIo);
}

// Takes the two seconds between reconnection attempts.
TEST_F(TcpFixture, ALostConnectionIsReportedOnceAndMadeAgain) {
    server.drop();
    // Writing into the closed connection is reported, and does not end the program with a signal.
    port->write("BEACON\r");
    std::this_thread::sleep_for(50ms);
    port->write("BEACON\r");
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->takeError(), err::kDeviceIo);

    for (int i = 0; i < 5; ++i) {  // well before the first attempt to connect again
        port->write("dropped\r");
        EXPECT_EQ(port->waiting(), 0);
        EXPECT_EQ(port->takeError(), 0);
    }
    bool back = false;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!back && std::chrono::steady_clock::now() < end) {
        EXPECT_EQ(port->waiting(), 0);
        EXPECT_EQ(port->takeError(), 0);
        back = server.accept(10ms);
    }
    ASSERT_TRUE(back);
    server.send("N0CALL>APRS:>again\r");
    ASSERT_EQ(waitFor(*port, 19), 19);
    EXPECT_EQ(port->read(19), "N0CALL>APRS:>again\r");
    port->write("conv\r");
    EXPECT_EQ(server.receive(5), "conv\r");  // nothing written while the line was down comes late
    EXPECT_EQ(port->takeError(), 0);

    server.drop();  // a new failure is a new report
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->takeError(), err::kDeviceIo);
}

// Takes the two seconds between connection attempts.
TEST(TcpPort, AServerStartedAfterTheStationIsConnectedToWhenItListens) {
    int port = 0;
    {
        Server probe;  // a free port, closed again
        port = probe.port();
        probe.stop();
    }
    int err = -1;
    auto tnc = openTcpPort("127.0.0.1:" + std::to_string(port), err);
    ASSERT_TRUE(tnc);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(tnc->takeError(), err::kDeviceIo);  // the missing server is reported once
    tnc->write("lost\r");
    EXPECT_EQ(tnc->waiting(), 0);
    EXPECT_EQ(tnc->takeError(), 0);
    Server server;
    server.stop();
    server.listen(port);
    bool connected = false;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!connected && std::chrono::steady_clock::now() < end) {
        tnc->waiting();
        connected = server.accept(10ms);
    }
    ASSERT_TRUE(connected);
    server.send("N0CALL>APRS:>on air\r");
    ASSERT_EQ(waitFor(*tnc, 20), 20);
    EXPECT_EQ(tnc->read(20), "N0CALL>APRS:>on air\r");
    EXPECT_EQ(tnc->takeError(), 0);
}

// A name that does not resolve (the network comes up after the station) is reported once, like a server
// that does not listen yet, and looked up again at the next attempts instead of leaving the port closed.
TEST(TcpPort, AHostNameThatDoesNotResolveIsTriedAgainLikeARefusedConnection) {
    int err = -1;
    auto tnc = openTcpPort("no-such-host.invalid:8001", err);
    ASSERT_TRUE(tnc);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(tnc->lost());
    EXPECT_EQ(tnc->takeError(), err::kDeviceIo);
    tnc->write("lost\r");
    EXPECT_EQ(tnc->waiting(), 0);
    EXPECT_EQ(tnc->takeError(), 0);
    EXPECT_TRUE(tnc->lost());
}

TEST(TcpPort, RefusesWhatItCannotReach) {
    struct Case {
        std::string hostPort;
        int err;
    };
    const Case cases[] = {
        {"127.0.0.1", err::kBadFileName},
        {":8001", err::kBadFileName},
        {"127.0.0.1:", err::kBadFileName},
        {"127.0.0.1:0", err::kBadFileName},
        {"127.0.0.1:65536", err::kBadFileName},
        {"127.0.0.1:telnet", err::kBadFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPort);
        int err = 0;
        EXPECT_FALSE(openTcpPort(c.hostPort, err));
        EXPECT_EQ(err, c.err);
    }
}

}  // namespace
}  // namespace tavr
