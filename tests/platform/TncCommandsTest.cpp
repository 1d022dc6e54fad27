/*
 * Drives the command interpreter of the simulated TNC directly, with no scenario, clock or port
 * around it. Bytes typed at the TNC go in through write(), which returns events such as answers,
 * packets and the return to command mode. The characters the TNC would print, meaning echo,
 * answers and prompts, gather separately until takeOutput() removes them. Settings, mode and a
 * half-typed line stay in the interpreter between calls, so the order of the writes matters, and
 * tests that compare printed text first empty the output left by their preparations.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/sim/TncCommands.h"

namespace tavr {
namespace {

// The answers a TNC gave to some lines typed at it.
std::vector<std::string> answers(TncCommandInterpreter& tnc, const std::string& bytes) {
    std::vector<std::string> out;
    for (const TncEvent& e : tnc.write(bytes))
        if (e.kind == TncEvent::Kind::Answer) out.push_back(e.text);
    return out;
}

// The packets that some bytes typed at a TNC made. The call does the typing, so it also changes
// the mode and settings that later calls meet.
std::vector<TncPacket> packets(TncCommandInterpreter& tnc, const std::string& bytes) {
    std::vector<TncPacket> out;
    for (const TncEvent& e : tnc.write(bytes))
        if (e.kind == TncEvent::Kind::Packet) out.push_back(e.packet);
    return out;
}

TEST(TncCommandInterpreter, PowersUpInCommandModeAndPromptsAfterControlC) {
    TncCommandInterpreter tnc;
    EXPECT_TRUE(tnc.commandMode());
    const auto events = tnc.write("\x03");
    ASSERT_EQ(events.size(), 1u);
    // Control-C is reported as an event even when the TNC is in command mode already.
    EXPECT_EQ(events[0].kind, TncEvent::Kind::CommandMode);
    EXPECT_EQ(tnc.takeOutput(), "\r\ncmd:");
    // Without AUTOLF the TNC ends its lines with a carriage return alone.
    tnc.write("AUTOLF off\r\x03");
    // The line end after the AUTOLF command itself still has its line feed; the one Control-C
    // prints is the first without.
    EXPECT_EQ(tnc.takeOutput(), "AUTOLF off\r\ncmd:\rcmd:");
    EXPECT_EQ(tnc.lineEnd(), "\r");
}

TEST(TncCommandInterpreter, ReadsBackWhatWasSet) {
    struct Case {
        const char* set;
        const char* query;
        const char* readBack;
    };
    // Read-back gives the full command name whatever abbreviation was typed, and the spaces in a
    // path become commas: "v wide2-2 relay" returns as "VIA WIDE2-2,RELAY". Callsigns come back in
    // capitals, but the beacon text keeps its case. "UN " with nothing after the space is a query
    // and does not clear the path.
    const Case cases[] = {
        {"UN TAVR via GATE,RELAY", "UN", "UNPROTO TAVR VIA GATE,RELAY"},
        {"UNPROTO tavr v wide2-2 relay", "UNPROTO", "UNPROTO TAVR VIA WIDE2-2,RELAY"},
        {"UN TAVR via NONE", "U", "UNPROTO TAVR VIA NONE"},
        {"UN TAVR", "UN ", "UNPROTO TAVR"},
        {"MYCALL n0call-9", "MYCALL", "MYCALL N0CALL-9"},
        {"MYA RELAY", "MYA", "MYALIAS RELAY"},
        {"MYA echo", "MYALIAS", "MYALIAS ECHO"},
        {"B E 0", "B", "BEACON EVERY 0"},
        {"B E 120", "BEACON", "BEACON EVERY 120"},
        {"BT !3858.12N/07702.34W-Home", "BT", "BTEXT !3858.12N/07702.34W-Home"},
        {"Echo off", "E", "ECHO OFF"},
        {"PACLen 128", "PACLEN", "PACLEN 128"},
        {"MON 1", "MON", "MONITOR 1"},
        {"MON ON", "MONITOR", "MONITOR ON"},
        {"ALFD off", "AUTOLF", "AUTOLF OFF"},  // the AEA and TAPR names of one setting
        {"MAX 1", "MAXFRAME", "MAXFRAME 1"},
        {"TXD 50", "TXDELAY", "TXDELAY 50"},
    };
    for (const Case& c : cases) {
        TncCommandInterpreter tnc;
        EXPECT_TRUE(answers(tnc, std::string(c.set) + "\r").empty()) << c.set;
        EXPECT_EQ(answers(tnc, std::string(c.query) + "\r"), std::vector<std::string>{c.readBack}) << c.set;
    }
}

TEST(TncCommandInterpreter, AnswersWhatItCannotTakeAndKeepsTheOldValue) {
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"XYZZY", "?EH"},
        {"HEADERLINE off", "?EH"},  // not an abbreviation of HEADERLN
        {"MAX 9", "?bad"},
        {"Echo maybe", "?bad"},
        {"MYCALL TOOLONGCALL", "?bad"},
        {"MYCALL N0CALL-16", "?bad"},
        {"MYCALL N0\x01", "?bad"},
        {"UN TAVR RELAY", "?bad"},
        {"UN TAVR via", "?bad"},
        {"UN TAVR via A,B,C,D,E,F,G,H,I", "?bad"},
        {"UN TAVR via RELAY,WIDE-99", "?bad"},
        {"B X 5", "?bad"},
        {"B E 256", "?bad"},
    };
    for (const Case& c : cases) {
        TncCommandInterpreter tnc;
        tnc.write("UN TAVR via RELAY\rMYCALL N0CALL\rMAX 4\r");
        EXPECT_EQ(answers(tnc, std::string(c.line) + "\r"), std::vector<std::string>{c.answer}) << c.line;
        // A refused line must change nothing, not even in part: in "RELAY,WIDE-99" the first name
        // is good, yet the old path has to remain whole.
        EXPECT_EQ(answers(tnc, "UN\rMYCALL\rMAX\r"),
                  (std::vector<std::string>{"UNPROTO TAVR VIA RELAY", "MYCALL N0CALL", "MAXFRAME 4"}))
            << c.line;
    }
}

// Every command the station sends to a TNC of either family: initialisation, the terminal screens, the path
// change, the WIDE alias, the beacon transaction and the quit dialog.
TEST(TncCommandInterpreter, TakesEveryCommandTheStationSends) {
    const char* const commands[] = {
        "SCR 0",     "LFadd off", "AUTOLF off",  "MCOM off",  "MON ON",     "ALFP off",    "ACRD 0",
        "ALFD off",  "MON 1",     "Echo off",    "FLow off",  "PACLen 128", "MSTamp off",  "MRPT ON",
        "HEA off",   "DIGi on",   "B E 0",       "UN TAVR via RELAY",       "MAX 1",       "AX25 off",
        "TXD 50",    "MYA echo",  "MYA RELAY",   "FLOW on",   "BK off",     "Echo ON",     "Echo OFF",
        "FLOW off",  "D",         "UN ",         "UNPROTO TAVR VIA WIDE,RELAY",            "MYA WIDE",
        "B E 120",   "ALFD ON",   "AUTOLF ON",   "MYCALL N0CALL-9",         "BT /201530z3858.12N/07702.34W>",
        "",
    };
    // One interpreter takes the whole list, so each command meets the settings left by those
    // before it.
    TncCommandInterpreter tnc;
    for (const char* c : commands) {
        for (const std::string& a : answers(tnc, std::string(c) + "\r")) EXPECT_NE(a[0], '?') << c << ": " << a;
        EXPECT_TRUE(tnc.commandMode()) << c;
    }
    for (const char* conv : {"conv", "CONV", "K"}) {
        tnc.write(std::string(conv) + "\r");
        EXPECT_FALSE(tnc.commandMode()) << conv;
        // Without this the next word would go out as converse text, and the mode check would pass
        // without testing it.
        tnc.write("\x03");
    }
}

TEST(TncCommandInterpreter, SendsEveryConverseLineAsAPacket) {
    TncCommandInterpreter tnc;
    tnc.write("MYCALL N0CALL\rUN TAVR via RELAY,WIDE\rconv\r");
    tnc.takeOutput();
    const auto sent = packets(tnc, "hello\r\nsecond line\r");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].from, "N0CALL");
    EXPECT_EQ(sent[0].to, "TAVR");
    EXPECT_EQ(sent[0].via, (std::vector<std::string>{"RELAY", "WIDE"}));
    EXPECT_EQ(sent[0].text, "hello");
    EXPECT_FALSE(sent[0].connected);
    EXPECT_EQ(sent[1].text, "second line");  // the line feed after the carriage return is no part of it
    // Control-C leaves converse mode; an unfinished line is dropped.
    EXPECT_TRUE(packets(tnc, "unfinished\x03").empty());
    EXPECT_TRUE(tnc.commandMode());
    // In converse mode this line would be a packet; as a command it gives an answer, which
    // packets() leaves out.
    EXPECT_TRUE(packets(tnc, "MYCALL\r").empty());
}

TEST(TncCommandInterpreter, SplitsConverseLinesAtThePacketLength) {
    TncCommandInterpreter tnc;
    tnc.write("PACLEN 10\rconv\r");
    // The 25 characters are cut into 10, 10 and 5.
    const auto sent = packets(tnc, "0123456789abcdefghijKLMNO\r");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].text, "0123456789");
    EXPECT_EQ(sent[1].text, "abcdefghij");
    EXPECT_EQ(sent[2].text, "KLMNO");
}

TEST(TncCommandInterpreter, EchoesAndEditsWhatIsTyped) {
    TncCommandInterpreter tnc;
    tnc.write("AUTOLF off\r");
    tnc.takeOutput();
    // A backspace takes the last character back; BKONDEL says how the TNC shows it.
    EXPECT_TRUE(answers(tnc, "MYCALLX\b N0CALL\r").empty());
    // The backspace is echoed as back, space, back, which wipes the X from a screen.
    EXPECT_EQ(tnc.takeOutput(), "MYCALLX\b \b N0CALL\rcmd:");
    tnc.write("BK off\r");
    tnc.takeOutput();
    tnc.write("MYA RELAYX\b\r");
    // With BKONDEL off the deleted X stays visible, followed by a backslash, though the alias
    // stored is RELAY.
    EXPECT_EQ(tnc.takeOutput(), "MYA RELAYX\\\rcmd:");
    EXPECT_EQ(answers(tnc, "MYA\r"), std::vector<std::string>{"MYALIAS RELAY"});
    tnc.write("Echo off\r");
    tnc.takeOutput();
    tnc.write("MYCALL\r");
    // Only the answer is printed here, since the typed MYCALL is no longer echoed.
    EXPECT_EQ(tnc.takeOutput(), "MYCALL N0CALL\rcmd:");
}

TEST(TncCommandInterpreter, ConversesWithAConnectedStationUntilDisconnected) {
    TncCommandInterpreter tnc;
    tnc.write("MYCALL N0CALL\rUN TAVR via RELAY\r");
    EXPECT_TRUE(answers(tnc, "D\r").empty());  // nothing to disconnect
    tnc.linkConnected("N0CALL-5");
    tnc.write("K\r");
    const auto sent = packets(tnc, "hi there\r");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].connected);
    EXPECT_EQ(sent[0].to, "N0CALL-5");
    // A connected packet goes straight to the other station; the UNPROTO path set above is not
    // used.
    EXPECT_TRUE(sent[0].via.empty());
    // The string is split because a hex escape takes in every hex digit after it: "\x03D" would be
    // the single character 0x3D.
    EXPECT_EQ(answers(tnc, "\x03" "D\r"), std::vector<std::string>{"*** DISCONNECTED"});
    tnc.write("conv\r");
    const auto after = packets(tnc, "beacon\r");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].to, "TAVR");
}

TEST(TncCommandInterpreter, ShowsHeardPacketsByItsMonitorSettings) {
    TncPacket p{"N0CALL", "TAVR", {"RELAY", "WIDE"}, "!3858.12N/07702.34W-", false};
    struct Case {
        const char* settings;
        size_t repeated;
        const char* shown;
    };
    // The count says how many digipeaters have repeated the packet, and the star follows the last
    // of them: 1 gives "RELAY*,WIDE", 2 gives "RELAY,WIDE*", 0 no star. With MRPT off the path is
    // left out altogether.
    const Case cases[] = {
        {"", 1, "N0CALL>TAVR,RELAY*,WIDE:\r\n!3858.12N/07702.34W-\r\n"},
        {"HEA off\rAUTOLF off\r", 1, "N0CALL>TAVR,RELAY*,WIDE:!3858.12N/07702.34W-\r"},
        {"HEA off\rAUTOLF off\r", 2, "N0CALL>TAVR,RELAY,WIDE*:!3858.12N/07702.34W-\r"},
        {"HEA off\rAUTOLF off\r", 0, "N0CALL>TAVR,RELAY,WIDE:!3858.12N/07702.34W-\r"},
        {"HEA off\rAUTOLF off\rMRPT off\r", 1, "N0CALL>TAVR:!3858.12N/07702.34W-\r"},
        {"MON OFF\r", 1, ""},
        {"MON 0\r", 1, ""},
    };
    for (const Case& c : cases) {
        TncCommandInterpreter tnc;
        tnc.write(c.settings);
        EXPECT_EQ(tnc.monitorText(p, c.repeated), c.shown) << c.settings << c.repeated;
    }
}

TEST(TncCommandInterpreter, SurvivesAnyBytes) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    TncCommandInterpreter tnc;
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(random() % 256);
    size_t output = 0;
    // Pieces of 997 bytes cut lines at arbitrary places, so unfinished input has to carry over
    // from one write to the next. The last piece is shorter, which substr allows.
    for (size_t i = 0; i < bytes.size(); i += 997) {
        tnc.write(std::string_view(bytes).substr(i, 997));
        output += tnc.takeOutput().size();
    }
    EXPECT_GT(output, 0u);
    // Whatever it went through, it still takes its commands.
    tnc.write("\x03MYCALL N0CALL\r");
    // The Control-C before MYCALL is needed because the random bytes may end in converse mode or
    // in the middle of a line. Reading events instead of output makes the check independent of the
    // echo and line feed settings they left.
    EXPECT_EQ(answers(tnc, "MYCALL\r"), std::vector<std::string>{"MYCALL N0CALL"});
}

}  // namespace
}  // namespace tavr
