#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/ProgramRun.h"
#include "tx/TxShared.h"
#include "tx/TxStation.h"

namespace tavr {
namespace {

using test::gaps;
using test::TxStation;

// N0CALL-5 acknowledges every message line the station sends it, after the given seconds.
std::string acknowledging(int seconds) {
    return "reply " + std::to_string(seconds) + " N0CALL-5 :*{* => N0CALL-5>TAVR,RELAY*:$CALL9:ack$2\n";
}

int tonesOf(TxStation& t, double hz) {
    const auto& tones = t.pf.tones();
    return static_cast<int>(std::count_if(tones.begin(), tones.end(), [&](const auto& x) { return x.hz == hz; }));
}

TEST(Messages, AMessageRepeatsOnItsSequenceUntilTheStationAcknowledges) {
    TxStation t(acknowledging(100));
    t.run(30);
    t.script("key S\nline N0CALL-5\nline Are you on the net tonight?");
    t.run(0.5);
    EXPECT_EQ(t.at(25, 1, 79), " ***  TAVR msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  *** ");
    t.run(600);
    const std::string slot = "N0CALL-5 :Are you on the net tonight?{1";
    const auto sent = t.sent(slot);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_LT(sent[0].at, 31);  // at once
    test::expectPeriods(gaps(sent), {14, 23, 36.5}, "message");
    // The acknowledgement came 100 seconds after the first: the repeat due 56.75 seconds after the
    // fourth never went.
    ProgramState& st = t.s.st;
    EXPECT_EQ(st.outgoing[1], "N0CALL-5 *ACK* ou on the net tonight?{1");
    EXPECT_FALSE(st.messagesPending);
    EXPECT_EQ(t.at(23, 1, 80), "To N0CALL-5 *ACK* ou on the net tonight?" + std::string(40, ' '));
    EXPECT_EQ(tonesOf(t, 500), 1);
    // The ToGo box has no message cell any more; the ALL list has the message as sent.
    EXPECT_EQ(t.at(1, 66, 15).find(" M"), std::string::npos);
    EXPECT_EQ(st.allBeacons[1].trimmed(), ">" + slot);
}

TEST(Messages, TheNextMessageToAStationWaitsForTheAcknowledgementOfTheFirst) {
    TxStation t(acknowledging(4));
    t.run(30);
    t.script("key S\nline n0call-5\nline first\nkey S\nline\nline second");
    t.run(60);
    const auto first = t.sent("N0CALL-5 :first{1"), second = t.sent("N0CALL-5 :second{2");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The second (to the previous addressee, by an empty line) went as soon as the first was acknowledged.
    EXPECT_GT(second[0].at - first[0].at, 4);
    EXPECT_LT(second[0].at - first[0].at, 5);
    EXPECT_EQ(t.s.st.outgoing[2].substr(9, 6), "*ACK* ");
}

TEST(Messages, MessageKeyWithTheWindowShownSendsAtOnceWithoutChangingThePeriod) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.run(10);
    st.outgoingCount = 2;
    st.outgoing[1] = "N0CALL-5 :due{1";
    st.outgoing[2] = "N0CALL-7 :later{2";
    st.messageNextTime[1] = t.s.now() - 1;
    st.messageNextTime[2] = t.s.now() + 300;
    st.messagePeriod[1] = st.messagePeriod[2] = 8;
    st.periodicTime = t.s.now();  // no periodic pass before the keys
    t.press("key m");
    // The window was not shown yet: M only sends what was due, and draws it.
    EXPECT_EQ(t.sent("N0CALL-5 :due{1").size(), 1u);
    EXPECT_TRUE(t.sent("N0CALL-7 :later{2").empty());
    EXPECT_TRUE(st.messageWindowShown);
    t.press("key M");
    EXPECT_EQ(t.sent("N0CALL-5 :due{1").size(), 2u);
    EXPECT_EQ(t.sent("N0CALL-7 :later{2").size(), 1u);
    EXPECT_EQ(st.messagePeriod[1], 8);
    EXPECT_EQ(st.messagePeriod[2], 8);
    EXPECT_EQ(st.lastKey, "");
    // The first was due and still is: the next periodic turn sends it again and its period grows.
    t.run(5.2);
    EXPECT_EQ(t.sent("N0CALL-5 :due{1").size(), 3u);
    EXPECT_EQ(st.messagePeriod[1], 14);
    EXPECT_EQ(t.sent("N0CALL-7 :later{2").size(), 1u);
}

TEST(Messages, EveryPageDrawnOverTheWindowHidesIt) {
    // Each page that takes the whole screen, with the answers its questions wait for.
    const char* const pages[] = {
        "key l", "key p", "key w", "key d", "key a", "key Space", "key alt-U", "key o", "key alt-K",
        "key h", "key h\nkey h\nkey h", "key i", "key n", "key r", "key alt-V",
        "key ctrl-T\nkey T\nkey Esc", "key ctrl-V\nline", "key q\nkey Enter", "key shift-F1\nkey N",
        "key ctrl-L\nline", "key alt-D\nline exit",
    };
    for (const char* page : pages) {
        TxStation t;
        ProgramState& st = t.s.st;
        t.queueMessages({"N0CALL-5 :first{1", "N0CALL-7 :second{2"}, 300);
        t.press("key m");
        ASSERT_TRUE(st.messageWindowShown);
        t.press(page);
        EXPECT_FALSE(st.messageWindowShown) << page;
        // M shows the window again rather than sending at once what is not due.
        t.press("key m");
        EXPECT_TRUE(t.sent("N0CALL-5 :first{1").empty()) << page;
        EXPECT_EQ(t.at(22, 1, 17), "To N0CALL-5 :firs") << page;
        // E, likewise, erases nothing the operator could not see: every message is still sent by T.
        t.press(page);
        t.press("key e");
        EXPECT_EQ(st.outgoingCount, 2) << page;
        EXPECT_EQ(t.at(23, 1, 17), "To N0CALL-7 :seco") << page;
        t.press("key T");
        EXPECT_EQ(t.sent("N0CALL-5 :first{1").size(), 1u) << page;
        EXPECT_EQ(t.sent("N0CALL-7 :second{2").size(), 1u) << page;
    }
}

TEST(Messages, TheScreenSaverHidesTheWindowWithTheRest) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.queueMessages({"N0CALL-5 :first{1"}, 1000);
    t.press("key m\nkey shift-F5");
    t.run(310);
    EXPECT_EQ(t.at(1, 1, 12), "ScrnSaved...");
    EXPECT_EQ(t.row(23), std::string(80, ' '));
    EXPECT_FALSE(st.messageWindowShown);
    // E only shows the window again.
    t.press("key e");
    EXPECT_EQ(st.outgoingCount, 1);
    EXPECT_EQ(t.at(23, 1, 17), "To N0CALL-5 :firs");
}

TEST(Messages, AReceivedMessageIsStoredShownAndAcknowledgedAndItsRepeatsCounted) {
    std::string scenario;
    for (int i = 0; i < 6; ++i) scenario += "@" + std::to_string(40 + 10 * i) + " N0CALL-5>TAVR,RELAY*:N0CALL   :Hello from the hill{7\n";
    TxStation t(scenario);
    ProgramState& st = t.s.st;
    t.run(75);  // four copies
    ASSERT_EQ(st.incomingCount, 1);
    EXPECT_EQ(st.incoming[1], "N0CALL-5 :Hello from the hill{7");
    EXPECT_EQ(st.duplicateCount[1], 3);
    EXPECT_EQ(t.at(23, 1, 80), "Fm N0CALL-5 :Hello from the hill" + std::string(48, ' '));
    EXPECT_EQ(t.sent("N0CALL-5 :ack7").size(), 4u);
    // Logged once, without its line number.
    EXPECT_EQ(st.allBeacons[st.allCount].trimmed(), "N0CALL-5  :Hello from the hill");
    EXPECT_EQ(st.monitorTag, "DUPE[3] N0CALL-5>TAVR,RELAY*:N0CALL   :Hello from the hill{7");
    t.run(10);
    EXPECT_EQ(st.duplicateCount[1], 4);
    EXPECT_EQ(t.row(24).find("Your ACKS"), std::string::npos);
    // The sixth copy: the acknowledgements are not getting through.
    t.run(10);
    EXPECT_EQ(st.duplicateCount[1], 5);
    EXPECT_EQ(t.sent("N0CALL-5 :ack7").size(), 6u);
    EXPECT_EQ(t.at(24, 1, 80), "Your ACKS to N0CALL-5 may not be routed correctly.  Check your outgoing VIA path");
    EXPECT_EQ(tonesOf(t, 500), 2);
}

TEST(Messages, TheAcknowledgementNeverCarriesAControlCharacterFromTheAir) {
    struct Case {
        std::string sender, digit, reply;
    };
    const Case cases[] = {
        {"\x03RESET", "1", "RESET    :ack1"},         // control-C: the rest would be a command
        {"N0\x7f\x7f" "CALL", "2", "N0CALL   :ack2"},  // the TNC's delete would edit the line
        {"N0\nCA\x08LL", "3", "N0CALL   :ack3"},      // a line feed or backspace inside the heard line
        {"N0\xc3\x83" "CALL", "4", "N0CALL   :ack4"},  // a seven-bit TNC sees 0x83 as control-C
        {"N0CALL-5", "\x03", "N0CALL-5 :ack"},         // nor from the line digit
    };
    for (const Case& c : cases) {
        TxStation t;
        t.run(10);
        const size_t before = t.tnc().rawWritten().size();
        t.hearLine(c.sender + ">TAVR:N0CALL   :hi{" + c.digit);
        EXPECT_EQ(t.packetTexts().back(), c.reply);
        EXPECT_FALSE(t.tnc().interpreter().commandMode());
        EXPECT_EQ(t.tnc().interpreter().myCall(), "N0CALL");
        EXPECT_EQ(t.tnc().rawWritten().substr(before), c.reply + "\r");
    }
}

// An empty message from a sender of nine characters ending in "{": the program takes it like any other,
// hears the next report and still ends through the quit dialog with its backup.
TEST(Messages, AnEmptyMessageFromANineCharacterSenderIsTakenAndTheProgramGoesOn) {
    test::TempDir dir;
    dir.write("station/CFIG403.TAV", test::kTestConfiguration);
    std::filesystem::create_directories(dir.file("station/BAKS"));
    dir.write("scenario.txt", "mycall N0CALL\n@12 ABCDEFGH{>TAVR:N0CALL   :\n"
                              "@20 N0CALL-5>TAVR,RELAY*:!3858.12N/07702.34W-Home on the hill\n");
    dir.write("script.txt", "wait 25\ntext " + dir.file("screen.txt") + "\nkey Q\nkey Q\nline 0\nwait 1\ntext " +
                                dir.file("after.txt") + "\n");
    EXPECT_EQ(test::runHeadless(dir), 0) << dir.read("log");
    EXPECT_FALSE(dir.exists("after.txt"));  // the quit dialog ended the run
    const std::string screen = dir.read("screen.txt");
    EXPECT_NE(screen.find("Fm ABCDEFGH{:" + std::string(67, ' ')), std::string::npos) << screen;
    EXPECT_NE(dir.read("tnc.log").find(" pkt N0CALL>TAVR,RELAY:ABCDEFGH{:ack\n"), std::string::npos);
    const std::string backup = dir.read("station/BAKS/BACKUP.BK");
    EXPECT_NE(backup.find("\r\nABCDEFGH{ :\r\n"), std::string::npos) << backup;
    EXPECT_NE(backup.find("\r\nN0CALL-5  1512"), std::string::npos) << backup;
    EXPECT_NE(backup.find("!******/3858.12N/07702.34W-Home on the hill\r\n"), std::string::npos) << backup;
}

TEST(Messages, AFullIncomingTableRejects) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.queueMessages({"N0CALL-1 :out{1", "N0CALL-2 :out{2", "N0CALL-3 :out{3"}, 500);
    for (int k = 1; k <= 20; ++k)
        t.hearLine("N0CALL-5>TAVR:N0CALL   :m" + std::to_string(k) + "{" + std::to_string(k % 9 + 1));
    EXPECT_EQ(st.incomingCount, 19);
    EXPECT_EQ(t.sent("N0CALL-5 :rej3").size(), 1u);
    EXPECT_EQ(t.packetTexts().back(), "N0CALL-5 :rej3");
    // Outgoing lines over the incoming lines, filling the screen from row 2.
    EXPECT_EQ(t.at(2, 1, 14), "To N0CALL-1 :o");
    EXPECT_EQ(t.at(5, 1, 16), "Fm N0CALL-5 :m1 ");
    EXPECT_EQ(t.at(23, 1, 16), "Fm N0CALL-5 :m19");
}

TEST(Messages, TheLineNumberOfTheAcknowledgement) {
    struct Case {
        const char *line, *reply, *shown;  // the line heard, the acknowledgement, the message in the window
    };
    const Case cases[] = {
        {"N0CALL-5>TAVR:N0CALL   :no number", "N0CALL-5 :ack", "no number"},
        {"N0CALL-5>TAVR,RELAY*:N0CALL   :x{9", "N0CALL-5 :ack9", "x"},
        {"NOCALL>TAVR:n0call   :lower case{5", "NOCALL   :ack5", "lower case"},
        {"N0CALL-15>TAVR:N0CALL   :{8", "N0CALL-15:ack8", ""},
        // Up to five letters or digits, acknowledged as they stand.
        {"N0CALL-5>TAVR:N0CALL   :two digits{12", "N0CALL-5 :ack12", "two digits"},
        {"N0CALL-5>TAVR:N0CALL   :letters{AB12", "N0CALL-5 :ackAB12", "letters"},
        {"N0CALL-5>TAVR:N0CALL   :five{a1B2c", "N0CALL-5 :acka1B2c", "five"},
        {"N0CALL-5>TAVR:N0CALL   :a {brace} inside{7x", "N0CALL-5 :ack7x", "a {brace} inside"},
        {"N0CALL-5>TAVR:N0CALL   :replies{07}", "N0CALL-5 :ack07", "replies"},
        // Six characters, or a character that is no letter or digit, are no number.
        {"N0CALL-5>TAVR:N0CALL   :six{ABCDEF", "N0CALL-5 :ack", "six{ABCDEF"},
        {"N0CALL-5>TAVR:N0CALL   :dash{1-2", "N0CALL-5 :ack", "dash{1-2"},
    };
    for (const Case& c : cases) {
        TxStation t;
        t.hearLine(c.line);
        EXPECT_EQ(t.packetTexts().back(), c.reply) << c.line;
        EXPECT_EQ(t.s.st.incomingCount, 1) << c.line;
        const std::string from = FixedText<9>(std::string_view(c.reply).substr(0, 9)).str();
        EXPECT_EQ(t.at(23, 1, 80), padded("Fm " + from + ":" + c.shown, 80)) << c.line;
    }
    // Addressed to a 9-character callsign, the field has no blank to end it.
    TxStation t;
    t.s.st.positList[0].setCol(1, 9, "N0CALL-12");
    t.hearLine("N0CALL-5>TAVR:N0CALL-12:for you{2");
    t.hearLine("N0CALL-5>TAVR:N0CALL-1 :not for you{3");
    EXPECT_EQ(t.packetTexts(), std::vector<std::string>{"N0CALL-5 :ack2"});
    EXPECT_EQ(t.s.st.incomingCount, 1);
}

TEST(Messages, AcknowledgementsMarkTheEarliestMatchingMessageOnce) {
    TxStation t;
    ProgramState& st = t.s.st;
    // The third has the digit of the first: the digits came round.
    t.queueMessages({"N0CALL-5 :first{1", "N0CALL-7 :other{1", "N0CALL-5 :again{1", "N0CALL-5 :third{2"}, 300);
    t.hearLine("N0CALL-5>TAVR:N0CALL   :ack1");
    EXPECT_EQ(st.outgoing[1], "N0CALL-5 *ACK* {1");
    EXPECT_EQ(st.outgoing[2], "N0CALL-7 :other{1");
    EXPECT_EQ(st.outgoing[3], "N0CALL-5 :again{1");
    // The next message to the station went at once, with a fresh period.
    EXPECT_EQ(t.packetTexts(), std::vector<std::string>{"N0CALL-5 :again{1"});
    EXPECT_EQ(st.messagePeriod[3], 14);
    // An acknowledgement is never answered; one from another station or of another digit marks nothing.
    t.hearLine("N0CALL-7>TAVR:N0CALL   :ack2");
    t.hearLine("N0CALL-5>TAVR:N0CALL   :ACK5");
    EXPECT_EQ(st.outgoing[4], "N0CALL-5 :third{2");
    t.hearLine("N0CALL-5>TAVR:N0CALL   :REJ2");
    EXPECT_EQ(st.outgoing[4], "N0CALL-5 *REJ* {2");
    t.hearLine("N0CALL-5>TAVR:N0CALL   :rej2");  // twice: nothing more
    EXPECT_EQ(st.outgoing[4], "N0CALL-5 *REJ* {2");
    EXPECT_EQ(t.packetTexts().size(), 1u);
    EXPECT_EQ(st.incomingCount, 0);
}

TEST(Messages, ANumberWithTheAcknowledgementOfTheOwnMessageMarksItAndIsAcknowledged) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.queueMessages({"N0CALL-5 :first{1", "N0CALL-5 :second{2"}, 300);
    // "{MM}AA": the answer is the station's message MM, and N0CALL-5 has our message 2.
    t.hearLine("N0CALL-5>TAVR:N0CALL   :got it{05}2");
    EXPECT_EQ(st.outgoing[1], "N0CALL-5 :first{1");
    EXPECT_EQ(st.outgoing[2], "N0CALL-5 *ACK* d{2");
    EXPECT_EQ(t.packetTexts(), std::vector<std::string>{"N0CALL-5 :ack05"});
    EXPECT_EQ(st.incoming[1], "N0CALL-5 :got it{05}2");
    EXPECT_EQ(t.at(23, 1, 80), padded("Fm N0CALL-5 :got it", 80));
    // A number of ours the station never sent marks nothing.
    t.hearLine("N0CALL-5>TAVR:N0CALL   :again{06}AB");
    EXPECT_EQ(st.outgoing[1], "N0CALL-5 :first{1");
}

// Most stations put a ":" in front of the addressee and send to their program's name: the message is
// taken while only beacons are wanted, and acknowledged in the same form.
TEST(Messages, AMessageWithItsAddresseeBetweenColonsIsTakenAndAcknowledgedSo) {
    TxStation t;
    ProgramState& st = t.s.st;
    ASSERT_TRUE(st.beaconsOnly);
    t.queueMessages({"N0CALL-5 :first{1"}, 300);
    t.hearLine("N0CALL-5>APRS,RELAY*::N0CALL   :Hello there{AB12");
    EXPECT_EQ(t.packetTexts(), std::vector<std::string>{":N0CALL-5 :ackAB12"});
    EXPECT_EQ(st.incoming[1], "N0CALL-5 :Hello there{AB12");
    EXPECT_EQ(t.at(23, 1, 80), padded("Fm N0CALL-5 :Hello there", 80));
    EXPECT_EQ(t.at(25, 1, 4), "Msg:");
    t.hearLine("N0CALL-5>APRS::N0CALL   :ack1");
    EXPECT_EQ(st.outgoing[1], "N0CALL-5 *ACK* {1");
    // Between other stations it is mail, and nobody's beacon text.
    t.hearLine("N0CALL-7>APRS::NOCALL-3 :Meet at the repeater site{3");
    EXPECT_EQ(st.mailList[st.mailNewest].trimmed(), "LL-7>LL-3:Meet at the repeater site{3");
    EXPECT_EQ(t.packetTexts().size(), 1u);
    for (int i = 1; i <= st.latestCount; ++i) EXPECT_EQ(st.latestList[i].view(18, 20), "NEW") << i;
}

TEST(Messages, TheOutgoingTableAndItsNumbering) {
    TxStation t;
    ProgramState& st = t.s.st;
    st.transmitEnabled = false;
    // An empty text takes nothing.
    t.press("key S\nline N0CALL-1\nline");
    EXPECT_EQ(st.outgoingCount, 0);
    EXPECT_EQ(st.messageLineNumber, 0);
    for (int i = 1; i <= 9; ++i) t.press("key S\nline N0CALL-" + std::to_string(i) + "\nline message " + std::to_string(i));
    EXPECT_EQ(st.outgoingCount, 9);
    EXPECT_EQ(st.outgoing[9], "N0CALL-9 :message 9{9");
    // Nine and none acknowledged while the window is shown: the table takes no more.
    t.press("key S");
    EXPECT_EQ(st.outgoingCount, 9);
    EXPECT_EQ(t.at(24, 1, 32), "*** Outgoing MSG buffer full!   ");
    // With one acknowledged, it makes room; the digits start again at 1.
    t.hearLine("N0CALL-4>TAVR:N0CALL   :ack4");
    t.press("key S\nline N0CALL-10\nline message 10");
    EXPECT_EQ(st.outgoingCount, 9);
    EXPECT_EQ(st.outgoing[4], "N0CALL-5 :message 5{5");
    EXPECT_EQ(st.outgoing[9], "N0CALL-10:message 10{1");
    // The outgoing lines stand over the window's bottom row, oldest first.
    EXPECT_EQ(t.at(23, 1, 25), "To N0CALL-10:message 10  ");
    EXPECT_EQ(t.at(15, 1, 25), "To N0CALL-1 :message 1   ");
    // Long texts keep 67 characters.
    st.outgoingCount = 0;
    t.press("key S\nline N0CALL-5\nline " + std::string(70, 'x'));
    EXPECT_EQ(st.outgoing[1], "N0CALL-5 :" + std::string(67, 'x') + "{2");
}

TEST(Messages, EraseAndKill) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.queueMessages({"N0CALL-5 :one{1", "N0CALL-7 *ACK* o{2", "N0CALL-9 :three{3"}, 100, 100, 36.5f);
    t.hearLine("N0CALL-5>TAVR:N0CALL   :old{1");
    t.hearLine("N0CALL-5>TAVR:N0CALL   :new{2");
    st.messageWindowShown = false;  // the map was drawn over it
    t.press("key e");  // only shows the window
    EXPECT_EQ(st.outgoingCount, 3);
    EXPECT_EQ(t.at(19, 1, 18), "To N0CALL-5 :one  ");
    const float third = st.messageNextTime[3];
    t.press("key e");  // the acknowledged one goes first
    EXPECT_EQ(st.outgoingCount, 2);
    EXPECT_EQ(st.outgoing[2], "N0CALL-9 :three{3");
    EXPECT_EQ(st.messageNextTime[2], third);  // its schedule moved with it
    EXPECT_EQ(t.at(19, 1, 80), std::string(80, ' '));  // the freed row
    EXPECT_EQ(t.at(20, 1, 18), "To N0CALL-5 :one  ");
    t.press("key E");  // none acknowledged: the oldest goes all the same and the next starts afresh
    EXPECT_EQ(st.outgoingCount, 1);
    EXPECT_EQ(st.outgoing[1], "N0CALL-9 :three{3");
    EXPECT_EQ(st.messagePeriod[1], 8);
    EXPECT_EQ(st.messageNextTime[1], t.s.now());
    EXPECT_EQ(t.at(21, 1, 18), "To N0CALL-9 :three");
    t.press("key k");  // the oldest incoming message
    EXPECT_EQ(st.incomingCount, 1);
    EXPECT_EQ(st.incoming[1], "N0CALL-5 :new{2");
    EXPECT_EQ(t.at(21, 1, 80), std::string(80, ' '));
    EXPECT_EQ(t.at(22, 1, 18), "To N0CALL-9 :three");
    EXPECT_EQ(t.at(23, 1, 16), "Fm N0CALL-5 :new");
    t.press("key K\nkey K");
    EXPECT_EQ(st.incomingCount, 0);
}

TEST(Messages, AQueryToThisStationBringsTheBeaconAndPositionWithinSeconds) {
    TxStation t;
    t.run(20);
    ProgramState& st = t.s.st;
    ASSERT_GT(st.nextBeaconTime, t.s.now() + 100);
    const double heard = t.pf.clock().now();
    t.hearLine("N0CALL-5>TAVR,RELAY*:N0CALL   :?tavr?{4");
    EXPECT_EQ(t.packetTexts().back(), "N0CALL-5 :ack4");
    EXPECT_EQ(st.incoming[1], "N0CALL-5 :?tavr?{4");
    const size_t before = t.sent(beaconText(t.s)).size();
    t.run(12);
    const auto beacons = t.sent(beaconText(t.s));
    ASSERT_EQ(beacons.size(), before + 1);
    EXPECT_GT(beacons.back().clock - heard, 5);
    EXPECT_LT(beacons.back().clock - heard, 15);
}

TEST(Mail, MessagesBetweenOtherStationsAreKeptOnceAndReadOldestFirst) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.hearLine("N0CALL-5>TAVR,RELAY*:NOCALL-3 :Meet at the repeater site{2");
    t.hearLine("N0CALL-5>TAVR,RELAY*:NOCALL-3 :Meet at the repeater site{2");  // heard again
    t.hearLine("NOCALL-3>TAVR:N0CALL-5 :Ack2");                                  // acknowledgements are not mail
    t.hearLine("N0CALL-7>TAVR:BLN1     :Net tonight at 2000z");
    EXPECT_EQ(st.mailNewest, 2);
    EXPECT_EQ(st.mailList[1].trimmed(), "LL-5>LL-3:Meet at the repeater site{2");
    EXPECT_EQ(st.mailList[2].trimmed(), "LL-7>BLN1:Net tonight at 2000z");
    EXPECT_TRUE(t.packetTexts().empty());  // mail is never acknowledged
    // Read from the oldest; the list rotates over 23 slots.
    for (int i = 0; i < 22; ++i) t.hearLine("N0CALL-9>TAVR:N0CALL-2 :news " + std::to_string(i));
    EXPECT_EQ(st.mailNewest, 1);
    t.press("key r");
    EXPECT_EQ(t.row(1), padded("LL-7>BLN1:Net tonight at 2000z", 80));
    EXPECT_EQ(t.row(22), padded("LL-9>LL-2:news 20", 80));
    EXPECT_EQ(t.row(23), padded("LL-9>LL-2:news 21", 80));
    EXPECT_EQ(t.row(24), "          READING THE MAIL ...    (TAVR processing continues)                   ");
    // New mail while reading comes in at the bottom.
    t.hearLine("N0CALL-9>TAVR:N0CALL-2 :late news");
    EXPECT_EQ(t.row(1), padded("LL-9>LL-2:news 0", 80));
    EXPECT_EQ(t.row(23), padded("LL-9>LL-2:late news", 80));
    // The message window takes the screen back.
    t.hearLine("N0CALL-5>TAVR:N0CALL   :back to you{1");
    EXPECT_EQ(st.viewMode, View::Other);
    EXPECT_EQ(t.at(1, 1, 50), std::string(50, ' '));
    EXPECT_EQ(t.at(23, 1, 23), "Fm N0CALL-5 :back to yo");
}

TEST(Mail, EveryHourLeavesATimeMarkAndQuietHoursOnlyOnePair) {
    TxStation t("", "2026-06-15 12:59:50");
    ProgramState& st = t.s.st;
    t.run(20);  // the first hour slot at start, and 13:00
    EXPECT_EQ(st.mailNewest, 2);
    EXPECT_EQ(st.mailList[1].str().substr(0, 29), "TIME*TICK:06-15-2026 12:59:50");
    EXPECT_EQ(st.mailList[2].str().substr(0, 24), "TIME*TICK:06-15-2026 13:");
    t.run(3600);
    EXPECT_EQ(st.mailNewest, 2);  // 14:00 took the place of 13:00
    EXPECT_EQ(st.mailList[2].str().substr(0, 24), "TIME*TICK:06-15-2026 14:");
    t.hearLine("N0CALL-5>TAVR:NOCALL-3 :hello");
    t.run(3600);
    EXPECT_EQ(st.mailNewest, 4);
    EXPECT_EQ(st.mailList[3].trimmed(), "LL-5>LL-3:hello");
    EXPECT_EQ(st.mailList[4].str().substr(0, 24), "TIME*TICK:06-15-2026 15:");
}

}  // namespace
}  // namespace tavr
