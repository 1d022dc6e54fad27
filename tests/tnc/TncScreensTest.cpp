#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>

#include "app/Dispatcher.h"
#include "app/Startup.h"
#include "platform/Script.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using test::TestOptions;
using test::TestStation;

std::string padded(const std::string& text) { return (text + std::string(80, ' ')).substr(0, 80); }

// A script whose "text NAME" dumps go into the station directory.
std::string inStationDir(TestStation& t, const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string l; std::getline(in, l);) out += (l.rfind("text ", 0) == 0 ? "text " + t.dir.file(l.substr(5)) : l) + "\n";
    return out;
}

// The rows of a text dump the script wrote.
std::vector<std::string> dumped(TestStation& t, const std::string& name) {
    std::istringstream in(t.dir.read(name));
    std::vector<std::string> rows;
    for (std::string r; std::getline(in, r);) rows.push_back(r);
    return rows;
}

// A station as it runs after start-up: N0CALL with the simulated TNC (TAPR, COM1:, 9600 baud), VHF, path
// RELAY. sent() is what it wrote to the TNC after start-up.
struct Started {
    explicit Started(const std::string& scenario = "", TestOptions o = {}) : t(withTnc(std::move(o), scenario)) {
        t.configure();
        startUp(t.s);
        before = t.tnc().written().size();
    }
    static TestOptions withTnc(TestOptions o, const std::string& scenario) {
        o.tncScenario = scenario;
        return o;
    }
    std::vector<std::string> sent() {
        const std::vector<std::string> all = t.tnc().writtenLines();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    // Dispatches keys until the script is used up.
    void press(const std::string& script) {
        t.script(inStationDir(t, script));
        while (!t.pf.script().empty())
            if (!dispatchKey(t.s)) t.pf.clock().idle();
    }
    std::vector<std::string> dump(const std::string& name) { return dumped(t, name); }
    double clock() { return t.pf.clock().now(); }

    TestStation t;
    size_t before = 0;
};


const std::vector<std::string> kTerminalOpens = {"^C", "", "FLOW on", "BK off", "Echo ON"};
const std::vector<std::string> kTerminalCloses = {"^C", "Echo OFF", "FLOW off", "D", "CONV"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& middle,
                                const std::vector<std::string>& b) {
    a.insert(a.end(), middle.begin(), middle.end());
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A device on a serial channel: what it has to say waits to be read, and every write may bring an answer.
// A flooding device always has more to say.
class FakePort : public SerialPort {
public:
    using Answer = std::function<std::string(std::string_view)>;
    explicit FakePort(Answer answer = {}, std::string out = "", bool flood = false)
        : answer_(std::move(answer)), out_(std::move(out)), flood_(flood) {}
    int32_t waiting() override { return flood_ ? 4096 : static_cast<int32_t>(out_.size()); }
    std::string read(int32_t n) override {
        if (flood_) return std::string(static_cast<size_t>(n), 'z') + "\r";
        std::string text = out_.substr(0, static_cast<size_t>(n));
        out_.erase(0, text.size());
        return text;
    }
    void write(std::string_view text) override {
        written += text;
        if (answer_) out_ += answer_(text);
    }
    int modemControl() override { return 3; }
    void setModemControl(int) override {}
    int takeError() override { return 0; }
    std::string written;

private:
    Answer answer_;
    std::string out_;
    bool flood_;
};

// Puts a fake device on a channel of the station; the device stays reachable through the reference.
FakePort& attach(std::unique_ptr<SerialPort>& channel, std::unique_ptr<FakePort> port) {
    FakePort& p = *port;
    channel = std::move(port);
    return p;
}

TEST(TncTerminal, PassesTheKeysToTheTncAndShowsWhatItAnswers) {
    Started st;
    st.t.s.screen().setColours(14, 0);
    st.press("key ctrl-T\nkey T\ntype MYC\nkey Enter\nwait 0.5\ntext during.txt\nkey Esc");
    EXPECT_EQ(st.sent(), joined(kTerminalOpens, {"MYC"}, kTerminalCloses));

    const std::vector<std::string> during = st.dump("during.txt");
    ASSERT_EQ(during.size(), 25u);
    // The TNC echoes the command and answers it; its lines end in a carriage return alone.
    EXPECT_EQ(during[0], padded("MYC"));
    EXPECT_EQ(during[1], padded("MYCALL N0CALL"));  // the station's call since its start
    EXPECT_EQ(during[2], padded("cmd:"));
    EXPECT_EQ(during[24], padded("**** POSITION monitoring is disabled.   To return to program, hit ESCAPE  ****"));

    EXPECT_EQ(st.t.row(1), padded("TAVR HAS RESUMED PROCESSING..."));
    EXPECT_EQ(st.t.row(23), padded("Enter next TAVR command..."));
    EXPECT_EQ(st.t.s.screen().foreground(), 14);  // the colours of before
    EXPECT_EQ(st.t.s.screen().background(), 0);
    EXPECT_NE(st.t.s.st.viewMode, View::Map);
    EXPECT_FALSE(st.t.tnc().interpreter().commandMode());
}

TEST(TncTerminal, RubsOutABackspaceItselfInsteadOfTheTncEcho) {
    Started st;
    st.press("key ctrl-T\nkey T\nkey Backspace\ntype MYX\nkey Backspace\ntext rubbed.txt\n"
             "type C\\\nkey Backspace\nkey Enter\nwait 0.5\ntext after.txt\nkey Esc");
    // The TNC took the backspaces as editing: the command was MYC.
    EXPECT_NE(st.t.tnc().rawWritten().find("\bMYX\bC\\\b\r"), std::string::npos);
    // A backspace at the first column marks that column; the "\" echoes after backspaces are not shown,
    // the one typed is.
    // (The text dumps are UTF-8: the bar is three bytes.)
    EXPECT_EQ(st.dump("rubbed.txt")[0], "MY▬" + std::string(77, ' '));
    const std::vector<std::string> after = st.dump("after.txt");
    EXPECT_EQ(after[0], "MYC▬" + std::string(76, ' '));
    EXPECT_EQ(after[1], padded("MYCALL N0CALL"));
}

TEST(TncTerminal, ClosesAfterItsTimeWithoutAKey) {
    struct Case {
        bool hf;
        const char* script;
        double open;  // seconds the screen stays
    };
    const Case cases[] = {
        {false, "key ctrl-T\nkey T", 240},
        {true, "key ctrl-T\nkey T", 360},
        {false, "key ctrl-T\nkey T\nwait 100\nkey Enter", 340},
    };
    for (const Case& c : cases) {
        Started st;
        st.t.s.st.paceFactor = c.hf ? 2 : 1;
        st.t.script(c.script);
        dispatchKey(st.t.s);
        const double opened = st.t.tnc().written()[st.before].time;
        ASSERT_EQ(st.sent().size(), kTerminalOpens.size() + kTerminalCloses.size() + (c.open == 340 ? 1 : 0));
        const double closed = st.t.tnc().written()[st.t.tnc().written().size() - kTerminalCloses.size()].time;
        EXPECT_NEAR(closed - opened, c.open, 0.15) << c.script;
        EXPECT_EQ(st.t.row(1), padded("TAVR HAS RESUMED PROCESSING..."));
    }
}

TEST(TncTerminal, ScrollsWhatTheTncSendsAndKeepsItsNotice) {
    std::string scenario;
    for (int i = 1; i <= 30; ++i) scenario += "@5 L" + std::to_string(i) + "\n";
    scenario += "@5 " + std::string(100, 'x') + "\n";
    Started st(scenario);
    st.press("key ctrl-T\nkey T\nwait 6\ntext scrolled.txt\nkey Esc");
    const std::vector<std::string> rows = st.dump("scrolled.txt");
    // 32 lines of text (the long one takes two) and the empty line after them in 24 rows.
    EXPECT_EQ(rows[0], padded("L10"));
    EXPECT_EQ(rows[20], padded("L30"));
    EXPECT_EQ(rows[21], std::string(80, 'x'));
    EXPECT_EQ(rows[22], padded(std::string(20, 'x')));
    EXPECT_EQ(rows[23], padded(""));
    EXPECT_EQ(rows[24].substr(0, 4), "****");
}

TEST(TncTerminal, EscapeEndsItWhileTheTncFloodsTheScreen) {
    TestStation t;
    FakePort& flood = attach(t.s.tnc, std::make_unique<FakePort>(FakePort::Answer{}, "", true));
    t.s.st.tncAttached = true;
    t.script("key Esc");
    tncTerminal(t.s);
    EXPECT_EQ(t.row(1), padded("TAVR HAS RESUMED PROCESSING..."));
    EXPECT_NE(flood.written.find("\x03" "Echo OFF\rFLOW off\rD\rCONV\r"), std::string::npos);
}

TEST(TncTerminal, AConnectingStationIsAnsweredAndItsNoticeShown) {
    Started st("@2 *** CONNECTED to N0CALL-5\n");
    st.t.script(inStationDir(st.t, "type hello\nkey Enter\ntext connected.txt\nkey Esc"));
    st.t.pf.clock().wait(2.5);
    const std::string notice = "*** CONNECTED to N0CALL-5";
    tncTerminal(st.t.s, notice);
    EXPECT_EQ(st.sent(), joined(kTerminalOpens, {"K", "hello"}, kTerminalCloses));
    // "K" goes in converse mode a little after the terminal commands.
    const auto& w = st.t.tnc().written();
    EXPECT_GE(w[st.before + 5].time - w[st.before + 4].time, 0.2);
    ASSERT_EQ(st.t.tnc().packets().size(), 1u);
    const TncPacket& p = st.t.tnc().packets()[0].packet;
    EXPECT_TRUE(p.connected);
    EXPECT_EQ(p.to, "N0CALL-5");
    EXPECT_EQ(p.text, "hello");
    const std::vector<std::string> rows = st.dump("connected.txt");
    EXPECT_EQ(rows[0], padded(notice));
    EXPECT_EQ(rows[1], padded(""));
    EXPECT_EQ(rows[2], padded("hello"));  // the TNC's echo, below the notice
}

TEST(TncTerminal, TheNoticeFromTheAirIsShownAndNeverSent) {
    Started st;
    st.t.script("key Esc");
    const std::string notice = "*** CONNECTED to N0CALL\x03\rMYCALL EVIL\r";
    tncTerminal(st.t.s, notice);
    // A connect notice: the terminal answers with K, and the notice's own bytes go nowhere.
    EXPECT_EQ(st.sent(), joined(kTerminalOpens, {"K"}, kTerminalCloses));
    EXPECT_EQ(st.t.tnc().rawWritten().find("EVIL"), std::string::npos);
}

TEST(AuxTerminal, PassesTheKeysToTheSecondPortAndShowsItsLines) {
    TestStation t;
    t.s.st.gpsMode = true;
    // A GPS that has said hello and answers every line it gets.
    FakePort& device = attach(t.s.aux, std::make_unique<FakePort>(
                                           [](std::string_view text) { return text.ends_with("\n") ? "$PGRMO,OK\r\n" : ""; },
                                           "GPS ready\r\n"));
    const std::string long85(85, 'k');
    t.script(inStationDir(t, "key ctrl-T\nkey g\ntext open.txt\ntype $PGRMO\nkey Enter\ntext line.txt\ntype " +
                                 long85 + "\ntext long.txt\nkey Esc"));
    while (!t.pf.script().empty()) dispatchKey(t.s);
    EXPECT_EQ(device.written, "$PGRMO\r\n" + long85);

    const auto rows = [&](const std::string& name) { return dumped(t, name); };
    EXPECT_EQ(rows("open.txt")[24], padded(std::string(40, ' ') + "[ ***  Hit ESC to return to TAVR *** ]"));
    const std::vector<std::string> line = rows("line.txt");
    EXPECT_EQ(line[0], padded("GPS ready"));
    EXPECT_EQ(line[1], padded("$PGRMO,OK"));
    EXPECT_EQ(line[24], padded("$PGRMO"));  // the line typed, until the next one starts
    // A line longer than the row starts the row again.
    EXPECT_EQ(rows("long.txt")[24], padded("kkkkk"));
    EXPECT_EQ(t.row(1), padded("Enter next TAVR command..."));
}

TEST(AuxTerminal, WithoutADeviceTheGKeyDoesNothingAndAnyOtherKeyTalksToTheTnc) {
    TestStation t;
    t.script("key ctrl-T\nkey G");
    dispatchKey(t.s);
    EXPECT_EQ(t.row(23), std::string(80, ' '));  // the question is gone, nothing else happened
    EXPECT_NE(t.row(1), padded("Enter next TAVR command..."));

    Started st;
    st.press("key ctrl-T\nkey x\nkey Esc");
    EXPECT_EQ(st.sent(), joined(kTerminalOpens, {}, kTerminalCloses));
}

TEST(ChangePath, ShowsTheViaPageAndTakesTheNewPathAsTheTncReadsItBack) {
    Started st;
    st.press("key ctrl-V\ntype WIDE,RELAY\ntext asked.txt\nkey Enter");
    EXPECT_EQ(st.sent(), (std::vector<std::string>{"^C", "UN ", "UNPROTO TAVR VIA WIDE,RELAY", "UN ", "conv"}));
    EXPECT_EQ(st.t.s.st.unprotoPath, "WIDE,RELAY");
    EXPECT_EQ(st.t.s.st.viewMode, View::Via);
    EXPECT_FALSE(st.t.tnc().interpreter().commandMode());
    // The TNC had time for the longer command before the path was read back.
    const auto& w = st.t.tnc().written();
    EXPECT_GE(w[st.before + 3].time - w[st.before + 2].time, 0.2 + 0.003 * 10);

    const std::vector<std::string> asked = st.dump("asked.txt");
    EXPECT_EQ(asked[0], padded(" VIA DIGIPEATER CONSIDERATIONS:"));
    EXPECT_EQ(asked[1], padded(""));
    EXPECT_EQ(asked[14].substr(0, 11), " New nets: ");
    EXPECT_EQ(asked[20], padded("Your current path is via RELAY"));
    EXPECT_EQ(asked[21], padded(""));
    EXPECT_EQ(asked[22], padded("Enter new path DIGI1,DIGI2,ETC (or CR for no change)? WIDE,RELAY"));
    // The control panel ends with the new path.
    EXPECT_EQ(st.t.at(24, 52, 23), "| WIDE,RELAY" + std::string(11, ' '));
}

TEST(ChangePath, KeepsThePathOnAnEmptyAnswerOrAPathTheTncRefuses) {
    for (const char* answer : {"", "NOT A PATH!", "A,B,C,D,E,F,G,H,I,J"}) {
        Started st;
        st.press(std::string("key ctrl-V\nline ") + answer);
        std::vector<std::string> expected = {"^C", "UN "};
        if (*answer) expected.insert(expected.end(), {std::string("UNPROTO TAVR VIA ") + answer, "UN "});
        expected.push_back("conv");
        EXPECT_EQ(st.sent(), expected) << answer;
        EXPECT_EQ(st.t.s.st.unprotoPath, "RELAY") << answer;
    }
}

TEST(ChangePath, TheHfPageGivesTheHfAdvice) {
    Started st;
    st.t.s.st.hfMode = true;
    st.press("key ctrl-V\ntype N\ntext asked.txt\nkey Backspace\nkey Enter");
    EXPECT_EQ(st.dump("asked.txt")[14].substr(0, 47), " On HF every station answers to the alias ECHO,");
}

TEST(ChangePath, ReadsThePathBackFromTheWordVia) {
    struct Case {
        const char* reply;
        const char* path;
    };
    const Case cases[] = {
        {"UNPROTO TAVR VIA WIDE,RELAY", "WIDE,RELAY"},
        {"unproto tavr via n0call-9", "n0call-9"},
        {"UNPROTO VIA N0CALL", "N0CALL"},  // the search starts at the ninth character
        {"UNPROTO TAVR VIA", ""},
        {"VIA RELAY2 VIA NOCALL", "NOCALL"},
        // No read-back: the path is kept.
        {"UNPROTO TAVR", "GATE,RELAY"},
        {"?EH", "GATE,RELAY"},
        {"", "GATE,RELAY"},
    };
    for (const Case& c : cases) {
        TestStation t;
        // The TNC answers "UN " with the reply and its prompt.
        const std::string reply = std::string(c.reply) + "\r\ncmd:";
        attach(t.s.tnc, std::make_unique<FakePort>([reply](std::string_view text) {
            return text == "UN \r" ? reply : "";
        }));
        t.s.st.tncAttached = true;
        t.s.st.unprotoPath = "GATE,RELAY";
        t.script("key Enter");
        changePath(t.s);
        EXPECT_EQ(t.s.st.unprotoPath, c.path) << c.reply;
    }
    // Without a TNC nothing is read back and the path stays.
    TestStation t;
    t.script("line WIDE");
    changePath(t.s);
    EXPECT_EQ(t.s.st.unprotoPath, "RELAY");
}

TEST(SetWideAlias, MakesTheTncWideOnlyWhenTheOperatorSaysYes) {
    Started yes;
    yes.press("key shift-F1\nkey y");
    EXPECT_EQ(yes.sent(), (std::vector<std::string>{"^C", "MYA WIDE", "conv"}));
    EXPECT_EQ(yes.t.s.st.positList[0].col(45, 79), "WIDE area TAVR digi (manually set) ");
    EXPECT_EQ(yes.t.s.st.positList[0].col(1, 44), "N0CALL    151200 z151200/3858.12N/07702.34W-");
    EXPECT_EQ(yes.t.at(18, 2, 61), "PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (NY");
    EXPECT_EQ(yes.t.at(20, 2, 76), "YOU ARE NOW WIDE!  To change back from WIDE, please TALK to TNC using Ctrl-T");
    EXPECT_EQ(yes.t.at(21, 2, 59), "and set MYA RELAY, or hit ctrl-I to re-initialize your TNC.");
    EXPECT_EQ(yes.t.at(1, 60, 21), std::string(21, ' '));

    for (const char* script : {"key shift-F1\nkey n", "key shift-F1\nkey Enter", "key shift-F1\nwait 16"}) {
        Started no;
        const PositRecord own = no.t.s.st.positList[0];
        no.press(script);
        EXPECT_TRUE(no.sent().empty()) << script;
        EXPECT_EQ(no.t.s.st.positList[0], own);
        EXPECT_EQ(no.t.row(20), std::string(80, ' '));
    }
}

// The file of TNC commands the quit dialog sends: its first line is a title; a stray control character in
// a line is left out, and the last line has no line end.
const std::string kRestoreTnc =
    "RESTORE.TNC: back to terminal use\r\nECHO on\r\nMCOM on\r\nBK on\r\nMSTAMP on\r\nFLOW \x03on\x01\r\n"
    "HEADERLN on\r\n\r\nLFADD on\r\nSCR 80";
const std::vector<std::string> kRestoreLines = {"ECHO on", "MCOM on",  "BK on", "MSTAMP on", "FLOW on",
                                                "HEADERLN on", "", "LFADD on", "SCR 80"};

// A question the script does not answer ends the run (status 0) instead of holding the test.
TestOptions endingWithScript() {
    TestOptions o;
    o.endWithScript = true;
    return o;
}

// Runs the quit dialog; the exit status it ends the program with, or -1 when it went back to the program.
int quit(Started& st, const std::string& script) {
    st.t.script(script);
    try {
        quitDialog(st.t.s);
    } catch (const StationExit& e) {
        return e.status;
    }
    return -1;
}

TEST(QuitDialog, LeavesTheBeaconInTheTncRestoresItAndEndsTheProgram) {
    TestOptions o = endingWithScript();
    o.tncScenario = "";
    TestStation t(o);
    t.configure();
    t.dir.write("RESTORE.TNC", kRestoreTnc);
    std::filesystem::create_directories(t.dir.file("BAKS"));
    t.script("key q\nkey Q\nkey Enter");
    EXPECT_EQ(runStation(t.s), 0);
    // The situation is saved: no station heard, no beacon kept.
    const std::string zone = " 0" + std::string(12, ' ');
    EXPECT_EQ(t.dir.read("BAKS/BACKUP.BK").substr(0, 42), zone + zone + zone);

    // The program ended in the dialog: the restore commands are the last thing the TNC got.
    const std::vector<std::string> lines = t.tnc().writtenLines();
    std::vector<std::string> expected = {"^C", "B E 120"};
    expected.insert(expected.end(), kRestoreLines.begin(), kRestoreLines.end());
    expected.push_back("AUTOLF ON");
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
    EXPECT_TRUE(t.tnc().interpreter().commandMode());
    EXPECT_EQ(t.tnc().rawWritten().find('\x01'), std::string::npos);

    EXPECT_EQ(t.row(2).substr(0, 30), " On quitting, TAVR saves its s");
    EXPECT_EQ(t.row(6), padded("       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST"));
    EXPECT_EQ(t.row(10), std::string(80, ' '));
    EXPECT_EQ(t.at(12, 3, 77), "TAVR has enabled your TNC BEACON (with your position) every 20 mins (B E 120)");
    EXPECT_EQ(t.at(13, 3, 71), "To SILENCE your BEACON, enter 0.  Or enter a new value (if not 120)    ");
    EXPECT_EQ(t.row(17).substr(0, 32), " The TNC parameters ECHO, MCOM, ");
    EXPECT_EQ(t.row(21), std::string(80, ' '));
}

TEST(QuitDialog, FollowsTheAnswerThePathAndTheTncFamily) {
    struct Case {
        const char* answer;
        const char* path;
        bool aea;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {"0", "RELAY", false, {"^C", "B E 0"}},
        {"30", "GATE,RELAY", false, {"^C", "B E 30", "UN TAVR VIA RELAY"}},
        {"", "WIDE", true, {"^C", "B E 120"}},
    };
    for (const Case& c : cases) {
        Started st("", endingWithScript());
        st.t.dir.write("RESTORE.TNC", "title\r\nMON 1");
        st.t.s.st.unprotoPath = c.path;
        st.t.s.st.tncIsAea = c.aea;
        EXPECT_EQ(quit(st, std::string("key Q\nline ") + c.answer), 0);
        std::vector<std::string> expected = c.tail;
        expected.insert(expected.end(), {"MON 1", c.aea ? "ALFD ON" : "AUTOLF ON"});
        EXPECT_EQ(st.sent(), expected) << c.answer;
        EXPECT_EQ(st.t.at(13, 74, 2), (std::string(c.answer) + "  ").substr(0, 2)) << c.answer;
    }
}

TEST(QuitDialog, WithoutRestoreTncSaysSoAndStillQuits) {
    for (const char* file : {"", "only a title"}) {
        Started st("", endingWithScript());
        if (*file) st.t.dir.write("RESTORE.TNC", file);
        st.t.script("text " + st.t.dir.file("asked.txt"));
        EXPECT_EQ(quit(st, "key Q\nkey Enter"), 0);
        EXPECT_EQ(st.sent(), (std::vector<std::string>{"^C", "B E 120", "AUTOLF ON"})) << file;
        const std::string message = *file ? std::string(80, ' ') : padded(" File RESTORE.TNC not found!...");
        EXPECT_EQ(dumped(st.t, "asked.txt")[20], message) << file;  // on the dialog, before the answer
        EXPECT_EQ(st.t.row(21), message) << file;
    }
}

TEST(QuitDialog, AnyOtherKeyGoesBackWithTheTncUntouched) {
    for (const char* key : {"Enter", "x", "Esc", "F1"}) {
        Started st("", endingWithScript());
        st.t.dir.write("RESTORE.TNC", kRestoreTnc);
        EXPECT_EQ(quit(st, std::string("key ") + key), -1);
        EXPECT_TRUE(st.sent().empty()) << key;
        EXPECT_EQ(st.t.row(1), padded("TAVR HAS RESUMED PROCESSING...")) << key;
        EXPECT_EQ(st.t.row(23), padded("Enter next TAVR command...")) << key;
    }
}

// Without BAKS the quit backup cannot be written: the dialog says so and asks. Enter goes back to the
// program with the tables and the TNC given the station's settings again; Y ends all the same.
TEST(QuitDialog, ABackupThatCannotBeWrittenAsksWhetherToEndAnyway) {
    Started st("", endingWithScript());
    st.t.s.st.positCount = 1;
    st.t.s.st.positList[1].assign("N0CALL-9  151200 z151200/3858.12N/07702.34W>mobile");
    EXPECT_EQ(quit(st, "key Q\nline 0\nwait 5\ntext " + st.t.dir.file("asked.txt") + "\nkey Enter"), -1);
    const std::vector<std::string> asked = dumped(st.t, "asked.txt");
    ASSERT_EQ(asked.size(), 25u);
    EXPECT_EQ(asked[21], padded(" BACKUP.BK could not be written: ending now loses the station tables."));
    EXPECT_EQ(asked[22], padded(" Hit RETURN to go back to the program and keep them.  Hit Y to end anyway.."));
    EXPECT_EQ(asked[23], padded("ERROR! Check your TAVR SUBDIRECTORIES (no BAKS)"));
    EXPECT_EQ(st.t.row(1), padded("TAVR HAS RESUMED PROCESSING..."));
    EXPECT_EQ(st.t.s.st.positList[1].view(1, 9), "N0CALL-9 ");
    const std::vector<std::string> sent = st.sent();
    const auto restored = std::find(sent.begin(), sent.end(), "AUTOLF ON");
    ASSERT_NE(restored, sent.end());
    EXPECT_EQ(std::vector<std::string>(restored + 1, sent.end()),
              (std::vector<std::string>{"^C", "SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON", "MYCALL N0CALL",
                                        "Echo off", "FLow off", "PACLen 128", "MSTamp off", "MRPT ON", "HEA off", "DIGi on", "B E 0",
                                        "UN TAVR via RELAY", "MYA RELAY", "conv"}));
    EXPECT_EQ(quit(st, "key Q\nline 0\nkey y"), 0);
    EXPECT_FALSE(st.t.dir.exists("BAKS"));
}

// The installed program, headless: Q and Q in a script end it with status 0 and the TNC restored.
TEST(QuitDialog, EndsTheHeadlessProgramWithStatusZero) {
    test::TempDir dir;
    dir.write("station/CFIG403.TAV", test::kTestConfiguration);
    dir.write("station/RESTORE.TNC", kRestoreTnc);
    std::filesystem::create_directories(dir.file("station/BAKS"));
    dir.write("scenario.txt", "");
    dir.write("script.txt", "wait 1\nkey Q\nkey Q\nline 0\nwait 1\ntext " + dir.file("after.txt") + "\n");
    const std::string cmd = std::string(TAVR_BINARY) + " --headless --root " + dir.file("station") + " --com1 sim-tnc:" +
                            dir.file("scenario.txt") + " --tnc-log " + dir.file("tnc.log") + " --script " +
                            dir.file("script.txt") + " >" + dir.file("log") + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("log");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("log");
    EXPECT_FALSE(dir.exists("after.txt"));  // the dialog ended the run before the script did
    EXPECT_TRUE(dir.exists("station/BAKS/BACKUP.BK"));

    std::istringstream log(dir.read("tnc.log"));
    std::vector<std::string> commands;
    for (std::string l; std::getline(log, l);)
        if (l.size() > 12 && (l.substr(12, 3) == "cmd" || l.substr(12) == "^C")) commands.push_back(l.substr(12));
    std::vector<std::string> expected = {"^C", "cmd B E 0"};
    for (const std::string& r : kRestoreLines) expected.push_back(r.empty() ? "cmd" : "cmd " + r);
    expected.push_back("cmd AUTOLF ON");
    ASSERT_GE(commands.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(commands.end() - static_cast<long>(expected.size()), commands.end()), expected);
}

}  // namespace
}  // namespace tavr
