// The KISS TNC and the gpsd daemon over a line played by the test: what the station reads, and what goes
// out on the line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/LayeredPorts.h"

namespace tavr {
namespace {

// The line under a device: what the far side sent, what was written to it, and a failure to report.
struct Line : SerialPort {
    std::string in, out;
    int error = 0, modem = 3;
    int32_t waiting() override { return static_cast<int32_t>(in.size()); }
    std::string read(int32_t n) override {
        std::string got = in.substr(0, static_cast<size_t>(n));
        in.erase(0, got.size());
        return got;
    }
    void write(std::string_view text) override { out += text; }
    int modemControl() override { return modem; }
    void setModemControl(int value) override { modem = value; }
    int takeError() override { return std::exchange(error, 0); }
};

// The frames written to the line, decoded.
std::vector<TncPacket> sentPackets(Line& line) {
    KissDecoder d;
    std::vector<TncPacket> out;
    for (const std::string& f : d.feed(line.out)) {
        TncPacket p;
        size_t repeated = 0;
        if (decodeUiFrame(f, p, repeated)) out.push_back(p);
    }
    line.out.clear();
    return out;
}

struct KissFixture : ::testing::Test {
    std::shared_ptr<Line> line = std::make_shared<Line>();
    KissTnc tnc{line};
    std::string readAll() { return tnc.read(tnc.waiting()); }
};

TEST_F(KissFixture, AnswersTheCommandDialogueAsATextTncWithoutTouchingTheLine) {
    tnc.write("\x03");
    EXPECT_EQ(readAll(), "\r\ncmd:");
    tnc.write("Echo off\rUN TAVR via GATE,RELAY\rUN\r");
    EXPECT_EQ(readAll(), "Echo off\r\ncmd:cmd:UNPROTO TAVR VIA GATE,RELAY\r\ncmd:");
    tnc.write("MYCALL N0CALL-9\rD\rB E 0\rBT !3858.12N/07702.34W-\rMYA RELAY\rXYZZY\r");
    EXPECT_EQ(readAll(), "cmd:cmd:cmd:cmd:cmd:?EH\r\ncmd:");
    EXPECT_EQ(line->out, "");  // commands stay in the TNC
}

TEST_F(KissFixture, EachConverseLineIsOneUiFrameFromMycallViaTheUnprotoPath) {
    tnc.write("Echo off\rUN TAVR via GATE,RELAY\rconv\rbefore the callsign\r");
    EXPECT_TRUE(sentPackets(*line).empty());  // a frame from NOCALL would not identify the station
    // It goes out, from the station's callsign, once the station has given it.
    tnc.write("\x03MYCALL N0CALL-9\rconv\r>first line\r:N0CALL-5 :hello{1\r" + std::string(130, 'x') + "\r");
    const auto sent = sentPackets(*line);
    ASSERT_EQ(sent.size(), 5u);
    for (const TncPacket& p : sent) {
        EXPECT_EQ(p.from, "N0CALL-9");
        EXPECT_EQ(p.to, "TAVR");
        EXPECT_EQ(p.via, (std::vector<std::string>{"GATE", "RELAY"}));
    }
    EXPECT_EQ(sent[0].text, "before the callsign");
    EXPECT_EQ(sent[1].text, ">first line");
    EXPECT_EQ(sent[2].text, ":N0CALL-5 :hello{1");
    EXPECT_EQ(sent[3].text, std::string(128, 'x'));  // PACLEN 128 cuts a long line
    EXPECT_EQ(sent[4].text, "xx");
    // The prompts of the commands; converse lines are not echoed with Echo off.
    EXPECT_EQ(readAll(), "Echo off\r\ncmd:cmd:\r\ncmd:cmd:");
    // The frame itself: the encoded packet in a KISS data frame on port 0.
    tnc.write("x\r");
    EXPECT_EQ(line->out, kissFrame(encodeUiFrame(TncPacket{"N0CALL-9", "TAVR", {"GATE", "RELAY"}, "x"})));
}

TEST_F(KissFixture, HeardFramesAreShownByTheMonitorSettings) {
    const std::string frame = encodeUiFrame(TncPacket{"N0CALL-5", "TAVR", {"RELAY"}, "!3858.12N/07702.34W-"});
    std::string repeated = frame;
    repeated[20] = static_cast<char>(repeated[20] | 0x80);  // RELAY has repeated it
    line->in = kissFrame(repeated);
    // As the TNC powers up: the header on a line of its own, lines ended by a carriage return and a line feed.
    EXPECT_EQ(readAll(), "N0CALL-5>TAVR,RELAY*:\r\n!3858.12N/07702.34W-\r\n");
    tnc.write("\x03" "AUTOLF off\rHEA off\r");
    readAll();
    line->in = kissFrame(frame) + kissFrame(frame.substr(0, 13));  // the second is too short
    EXPECT_EQ(readAll(), "N0CALL-5>TAVR,RELAY:!3858.12N/07702.34W-\r");
    tnc.write("MON OFF\r");
    readAll();
    line->in = kissFrame(frame);
    EXPECT_EQ(readAll(), "");
}

TEST_F(KissFixture, ALostLineIsReportedOnceAndLosesOnlyTheFrameItCut) {
    const std::string whole = kissFrame(encodeUiFrame(TncPacket{"N0CALL-5", "TAVR", {}, "whole"}));
    line->in = kissFrame(encodeUiFrame(TncPacket{"N0CALL-7", "TAVR", {}, "cut short"})).substr(0, 25);
    EXPECT_EQ(tnc.waiting(), 0);
    line->error = err::kDeviceIo;
    EXPECT_EQ(tnc.waiting(), 0);
    line->in = whole.substr(1);  // the new connection starts in the middle of nowhere
    line->in += whole;
    EXPECT_EQ(readAll(), "N0CALL-5>TAVR:\r\nwhole\r\n");
    EXPECT_EQ(tnc.takeError(), err::kDeviceIo);
    EXPECT_EQ(tnc.takeError(), 0);
    // The modem-control register is the line's.
    tnc.setModemControl(0);
    EXPECT_EQ(line->modem, 0);
    line->modem = 2;
    EXPECT_EQ(tnc.modemControl(), 2);
}

struct GpsdFixture : ::testing::Test {
    std::shared_ptr<Line> line = std::make_shared<Line>();
    GpsdPort gpsd{line};
    std::string readAll() { return gpsd.read(gpsd.waiting()); }
};

constexpr const char* kRmc = "$GPRMC,201530,A,4012.34,N,07501.23,W,005.5,054.7,150626,,*08";

TEST_F(GpsdFixture, OnlyTheSentencesComeThroughEachEndedAsAReceiverEndsIt) {
    const std::string stream = std::string("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n") +
                               "{\"class\":\"DEVICES\",\"devices\":[{\"path\":\"/dev/pts/1\",\"$x\":1}]}\r\n" + kRmc +
                               "\r\n" + "!AIVDM,1,1,,A,x,0*00\r\n" + "$GPVTG,054.7,T,,M,005.5,N,,K*48\n" + "$" +
                               std::string(300, 'x') + "\r\n" + "{\"class\":\"SKY\"}\r\n" + "$GPGLL,4012.34,N";
    const std::string expected = std::string(kRmc) + "\r\n$GPVTG,054.7,T,,M,005.5,N,,K*48\r\n";
    for (size_t piece : {stream.size(), size_t{1}, size_t{5}}) {
        SCOPED_TRACE(piece);
        GpsdPort port(line);
        std::string got;
        for (size_t at = 0; at < stream.size(); at += piece) {
            line->in = stream.substr(at, piece);
            got += port.read(port.waiting());
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_F(GpsdFixture, WritesStayWithTheStationAndALostLineDropsTheSentenceItCut) {
    gpsd.write("?DEVICE={\"path\":\"/dev/ttyS0\",\"bps\":300}\r");  // DGPS text from the air, say
    EXPECT_EQ(line->out, "");
    line->in = "$GPGGA,201531,4012.34,N,075";
    EXPECT_EQ(gpsd.waiting(), 0);
    line->error = err::kDeviceIo;
    EXPECT_EQ(gpsd.waiting(), 0);
    line->in = "01.23,W,1,05\r\n{\"class\":\"VERSION\"}\r\n" + std::string(kRmc) + "\r\n";
    EXPECT_EQ(readAll(), std::string(kRmc) + "\r\n");
    EXPECT_EQ(gpsd.takeError(), err::kDeviceIo);
    EXPECT_EQ(gpsd.takeError(), 0);
}

}  // namespace
}  // namespace tavr
