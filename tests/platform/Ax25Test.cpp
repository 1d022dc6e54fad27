// AX.25 UI frames and KISS framing, against frames written out byte for byte from the frame layout:
// each address is six characters shifted left one bit and padded with blanks (0x40), then the SSID byte
// 0b CRR SSSS E (C: command bit of the destination or has-been-repeated bit of a digipeater, RR the two
// reserved bits sent as ones, E the end mark of the last address), then control 0x03 and PID 0xF0.
#include <gtest/gtest.h>

#include <string>

#include "platform/Ax25.h"

namespace tavr {
namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

// N0CALL-9 to TAVR via RELAY,WIDE2-2: "hi", as sent.
const std::string kViaTwo = bytes({
    0xA8, 0x82, 0xAC, 0xA4, 0x40, 0x40, 0xE0,  // T A V R _ _, command bit, SSID 0
    0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x72,  // N 0 C A L L, SSID 9
    0xA4, 0x8A, 0x98, 0x82, 0xB2, 0x40, 0x60,  // R E L A Y _, SSID 0
    0xAE, 0x92, 0x88, 0x8A, 0x64, 0x40, 0x65,  // W I D E 2 _, SSID 2, end mark
    0x03, 0xF0, 'h', 'i'});
// N0CALL-15 to CQ with no digipeaters: "x".
const std::string kDirect = bytes({
    0x86, 0xA2, 0x40, 0x40, 0x40, 0x40, 0xE0,  // C Q _ _ _ _
    0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x7F,  // N 0 C A L L, SSID 15, end mark
    0x03, 0xF0, 'x'});

// kViaTwo with one byte replaced.
std::string with(size_t at, int value, std::string frame = kViaTwo) {
    frame.replace(at, 1, 1, static_cast<char>(value));
    return frame;
}

// The monitored line a TNC with the station's settings shows for a frame; "" when the frame is refused.
std::string heard(const std::string& frame) {
    TncCommandInterpreter tnc;
    tnc.write("AUTOLF off\rHEA off\r");
    TncPacket p;
    size_t repeated = 99;
    if (!decodeUiFrame(frame, p, repeated)) return "";
    const std::string line = tnc.monitorText(p, repeated);
    return line.substr(0, line.size() - 1);  // without its carriage return
}

TEST(Ax25, UiFramesAreEncodedByteForByte) {
    EXPECT_EQ(encodeUiFrame(TncPacket{"N0CALL-9", "TAVR", {"RELAY", "WIDE2-2"}, "hi"}), kViaTwo);
    EXPECT_EQ(encodeUiFrame(TncPacket{"N0CALL-15", "CQ", {}, "x"}), kDirect);
    // An explicit SSID 0 is the same address as none; any byte of the text goes as it is.
    EXPECT_EQ(encodeUiFrame(TncPacket{"N0CALL-9", "TAVR-0", {"RELAY", "WIDE2-2"}, "hi"}), kViaTwo);
    const std::string all = bytes({0x00, 0xC0, 0xDB, 0x0D, 0xFF});
    EXPECT_EQ(encodeUiFrame(TncPacket{"N0CALL-15", "CQ", {}, all}), kDirect.substr(0, 16) + all);
}

TEST(Ax25, HeardFramesBecomeMonitoredLinesMarkedAfterTheLastRepeater) {
    struct Case {
        const char* name;
        std::string frame, line;
    };
    const Case cases[] = {
        {"not repeated", kViaTwo, "N0CALL-9>TAVR,RELAY,WIDE2-2:hi"},
        {"first repeated", with(20, 0xE0), "N0CALL-9>TAVR,RELAY*,WIDE2-2:hi"},
        {"both repeated", with(27, 0xE5, with(20, 0xE0)), "N0CALL-9>TAVR,RELAY,WIDE2-2*:hi"},
        {"second only", with(27, 0xE5), "N0CALL-9>TAVR,RELAY,WIDE2-2*:hi"},
        {"direct, SSID 15", kDirect, "N0CALL-15>CQ:x"},
        {"command bits of a response", with(6, 0x60, with(13, 0xF2)), "N0CALL-9>TAVR,RELAY,WIDE2-2:hi"},
        {"poll bit set", with(28, 0x13), "N0CALL-9>TAVR,RELAY,WIDE2-2:hi"},
        {"another PID", with(29, 0xCF), "N0CALL-9>TAVR,RELAY,WIDE2-2:hi"},
        {"no text", kViaTwo.substr(0, 30), "N0CALL-9>TAVR,RELAY,WIDE2-2:"},
        {"eight digipeaters", [] {
             std::string f = kViaTwo.substr(0, 14);
             for (int i = 0; i < 8; ++i) f += kViaTwo.substr(14, 7);
             f.back() = static_cast<char>(0x61);
             return f + bytes({0x03, 0xF0});
         }(),
         "N0CALL-9>TAVR,RELAY,RELAY,RELAY,RELAY,RELAY,RELAY,RELAY,RELAY:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heard(c.frame), c.line);
    }
}

TEST(Ax25, FramesThatAreNotWholeUiFramesAreRefused) {
    std::string nineDigis = kViaTwo.substr(0, 14);
    for (int i = 0; i < 9; ++i) nineDigis += kViaTwo.substr(14, 7);
    nineDigis.back() = static_cast<char>(0x61);
    struct Case {
        const char* name;
        std::string frame;
    };
    const Case cases[] = {
        {"empty", ""},
        {"shorter than two addresses", kDirect.substr(0, 13)},
        {"addresses only", kDirect.substr(0, 14)},
        {"no PID", kDirect.substr(0, 15)},
        {"end mark on the destination", with(6, 0xE1)},
        {"no end mark at all", with(27, 0x64)},
        {"nine digipeaters", nineDigis + bytes({0x03, 0xF0})},
        {"information frame", with(28, 0x00)},
        {"receive-ready frame", with(28, 0x01)},
        {"connect request", with(28, 0x3F)},
        {"unnumbered acknowledgement", with(28, 0x73)},
        {"small letter", with(7, 'n' << 1)},
        {"punctuation", with(8, '>' << 1)},
        {"blank inside the callsign", with(9, 0x40)},
        {"blank callsign", with(0, 0x40, with(1, 0x40, with(2, 0x40, with(3, 0x40))))},
        {"end mark inside a callsign", with(16, 0x99)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TncPacket p;
        size_t repeated = 0;
        EXPECT_FALSE(decodeUiFrame(c.frame, p, repeated));
    }
}

TEST(Ax25, EncodedPacketsDecodeToThemselves) {
    for (const TncPacket& p : {TncPacket{"N0CALL-9", "TAVR", {"RELAY", "WIDE2-2"}, "!3858.12N/07702.34W>mobile"},
                               TncPacket{"N0CALL", "BEACON", {"NONE"}, ""},
                               TncPacket{"NOCALL-1", "GPS", {"A", "B", "C", "D", "E", "F", "G", "H"}, "x"}}) {
        TncPacket back;
        size_t repeated = 99;
        ASSERT_TRUE(decodeUiFrame(encodeUiFrame(p), back, repeated)) << p.from;
        EXPECT_EQ(back.from, p.from);
        EXPECT_EQ(back.to, p.to);
        EXPECT_EQ(back.via, p.via);
        EXPECT_EQ(back.text, p.text);
        EXPECT_EQ(repeated, 0u);
    }
}

TEST(Kiss, FramesAreEscapedBothWays) {
    const std::string frame = bytes({'a', 0xC0, 'b', 0xDB, 'c', 0xDC, 0xDD});
    const std::string framed = bytes({0xC0, 0x00, 'a', 0xDB, 0xDC, 'b', 0xDB, 0xDD, 'c', 0xDC, 0xDD, 0xC0});
    EXPECT_EQ(kissFrame(frame), framed);
    KissDecoder d;
    EXPECT_EQ(d.feed(framed), std::vector<std::string>{frame});
    EXPECT_EQ(kissFrame(""), bytes({0xC0, 0x00, 0xC0}));
}

TEST(Kiss, TheDecoderKeepsOnlyWholeDataFramesOfPortZeroHoweverTheBytesArrive) {
    const std::string stream = std::string("cmd:KISS ON\r\n") +  // text before the TNC went into KISS mode
                               kissFrame(kViaTwo) +
                               bytes({0xC0, 0xC0, 0xC0}) +                    // filler
                               bytes({0xC0, 0x10, 'p', 'o', 'r', 't', 0xC0}) +  // a data frame of port 1
                               bytes({0xC0, 0x06, 0x01, 0xC0}) +               // a command, not data
                               bytes({0xC0, 0x00, 'x', 0xDB, 'y', 'z', 0xC0}) +  // a bad escape
                               bytes({0xC0, 0x00, 'x', 0xDB, 0xC0}) +          // cut in its escape
                               std::string(1, '\xC0') + std::string(1, '\x00') + std::string(5000, 'n') +
                               kissFrame(kDirect) + "noise after the frame";
    const std::vector<std::string> expected{kViaTwo, kDirect};
    KissDecoder whole;
    EXPECT_EQ(whole.feed(stream), expected);
    for (size_t piece : {1, 2, 7, 64}) {
        SCOPED_TRACE(piece);
        KissDecoder d;
        std::vector<std::string> got;
        for (size_t at = 0; at < stream.size(); at += piece)
            for (std::string& f : d.feed(std::string_view(stream).substr(at, piece))) got.push_back(f);
        EXPECT_EQ(got, expected);
    }
    // A frame half received when the line was lost is forgotten; the next one comes whole.
    KissDecoder d;
    EXPECT_TRUE(d.feed(kissFrame(kViaTwo).substr(0, 20)).empty());
    d.reset();
    EXPECT_TRUE(d.feed(kViaTwo.substr(20)).empty());  // the rest, without a FEND before it
    EXPECT_EQ(d.feed(kissFrame(kDirect)), std::vector<std::string>{kDirect});
}

}  // namespace
}  // namespace tavr
