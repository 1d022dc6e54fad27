/*
 * Tests scripted control from the key names up to the finished program. Key names are first turned
 * into the texts the station reads, and scripts are parsed for their error messages. Scripts are
 * then attached to a station in the same process, where the test makes a blocking call and checks
 * on the platform's clock what the script did meanwhile. The last group starts the built program
 * as a separate process and judges it by exit status, log and the files it leaves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/Prompt.h"
#include "platform/Keys.h"
#include "platform/Script.h"
#include "support/ProgramRun.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

TEST(ScriptKeys, NamesGiveTheKeyTextsTheStationReads) {
    // An empty text means that the name stands for no key. Numbered names need a range check as
    // well as a parse: F1 to F10 run from 59 to 68, so F11 must not slip through as 69.
    const std::pair<const char*, std::string> cases[] = {
        {"q", "q"},           {"Enter", "\r"},        {"Esc", "\x1b"},       {"Backspace", "\b"},
        {"Space", " "},       {"Up", keys::extended(72)}, {"PgDn", keys::extended(81)},
        {"F1", keys::extended(59)}, {"F10", keys::extended(68)}, {"shift-F3", keys::extended(86)},
        {"ctrl-A", "\x01"},   {"ctrl-x", "\x18"},     {"alt-A", keys::extended(30)}, {"alt-M", keys::extended(50)},
        {"ctrl-PgUp", keys::extended(132)}, {"ctrl-PgDn", keys::extended(118)}, {"Ins", keys::extended(82)},
        {"F11", ""},          {"ctrl-1", ""},         {"bogus", ""},
        {"F99999999999", ""}, {"shift-F0010", ""},    {"alt-F99999999999", ""},  // no number of a key
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(keys::fromName(name), text) << name;
}

TEST(Script, RejectsUnknownCommandsAndKeysByLine) {
    Script s;
    std::string error;
    EXPECT_FALSE(s.parse("key q\n# fine\nwait 1\nfly away\n", error));
    EXPECT_EQ(error, "script line 4: unknown command 'fly'");
    EXPECT_FALSE(Script().parse("key Hyper\n", error));
    EXPECT_EQ(error, "script line 1: unknown key 'Hyper'");
    EXPECT_FALSE(Script().parse("wait soon\n", error));
    // These three read as numbers, so a check that the text is numeric would not be enough to
    // reject them.
    for (const char* endless : {"wait inf\n", "wait nan\n", "wait -1\n"}) {
        EXPECT_FALSE(Script().parse(endless, error)) << endless;
        EXPECT_EQ(error, "script line 1: wait needs seconds") << endless;
    }
}

TEST(Script, TypeAndLineQueueTheirCharacters) {
    test::TestStation t;
    t.script("line N0CALL\nkey alt-C");
    std::string got;
    // Each poll takes one whole key text, which may be longer than a character, and an empty one
    // means the queue is drained.
    for (std::string k; !(k = t.pf.keyboard().poll()).empty();) got += k;
    EXPECT_EQ(got, "N0CALL\r" + keys::extended(46));
}

TEST(Script, CommandsRunWhileTheStationIsInAPause) {
    test::TestStation t;
    t.s.screen().printAt(5, 1, "during the pause");
    // The dump falls due one second into the three-second pause, so the file exists afterwards
    // only if the pause itself keeps the script going.
    t.script("wait 1\ntext " + t.dir.file("grid.txt"));
    const double start = t.pf.clock().now();
    plainDelay(t.s, 3);
    EXPECT_NEAR(t.pf.clock().now() - start, 3, 0.01);
    ASSERT_TRUE(t.dir.exists("grid.txt"));
    // A row takes 81 characters, 80 columns and a line end, so row 5 starts at 4 * 81 = 324.
    EXPECT_EQ(t.dir.read("grid.txt").substr(4 * 81, 16), "during the pause");
}

TEST(Script, CommandsRunWhileAPromptWaitsForItsKey) {
    test::TestStation t;
    // The shot has to come before the key, because the key ends the prompt. The small a is
    // returned as a capital.
    t.script("wait 2\nshot " + t.dir.file("prompt.png") + "\nkey a");
    const double start = t.pf.clock().now();
    EXPECT_EQ(readOneKey(t.s), "A");
    EXPECT_NEAR(t.pf.clock().now() - start, 2, 0.02);
    EXPECT_TRUE(t.dir.exists("prompt.png"));
}

TEST(Script, AKeyWaitGivesUpAfterFifteenSeconds) {
    test::TestStation t;
    // The key would come at 20 seconds, five after the wait has ended with an empty text.
    t.script("wait 20\nkey b");
    const double start = t.pf.clock().now();
    EXPECT_EQ(readOneKey(t.s), "");
    EXPECT_NEAR(t.pf.clock().now() - start, 15, 0.02);
}

// The whole program, headless, as a user runs it.
class HeadlessRun : public test::ProgramRun {
protected:
    // The base class must be named here, since a plain run would call this same method without
    // end.
    int run(const std::string& extra) { return ProgramRun::run("--headless " + extra); }
};

TEST_F(HeadlessRun, WritesTheTextGridAndTheScreen) {
    ASSERT_EQ(run(""), 0) << dir.read("log");
    const std::string text = dir.read("out.txt");
    // Stops the test on a short file, where the substr below could throw.
    ASSERT_EQ(text.size(), 25u * 81u);
    EXPECT_EQ(text.substr(24 * 81, 80),
              " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |*** ");
    EXPECT_EQ(pngSize(), (std::pair{640, 350}));
    ASSERT_EQ(run("--display cga"), 0);
    EXPECT_EQ(pngSize(), (std::pair{640, 200}));
}

TEST_F(HeadlessRun, IsTheSameByteForByteEveryTime) {
    ASSERT_EQ(run("--clock \"2026-02-03 04:05:06\""), 0);
    // Kept in memory because the second run writes to the same file names.
    const std::string text = dir.read("out.txt"), png = dir.read("out.png");
    ASSERT_EQ(run("--clock \"2026-02-03 04:05:06\""), 0);
    EXPECT_EQ(dir.read("out.txt"), text);
    EXPECT_EQ(dir.read("out.png"), png);
}

TEST_F(HeadlessRun, ADumpThatCannotBeWrittenEndsTheRunAndSaysWhere) {
    for (const char* dump : {"text", "shot"}) {
        dir.write("dump.txt", std::string("wait 1\n") + dump + " " + dir.file("no/such/dir/out") + "\nquit\n");
        // A missing station directory also ends the program with status 2, so it has to exist for
        // the status to mean a failed dump.
        std::filesystem::create_directories(dir.file("station"));
        const std::string cmd = std::string(TAVR_BINARY) + " --headless --root " + dir.file("station") +
                                " --script " + dir.file("dump.txt") + " >" + dir.file("log") + " 2>&1";
        const int status = std::system(cmd.c_str());
        // std::system gives a wait status, whose exit code counts only after a normal exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << dump;
        EXPECT_EQ(dir.read("log"), "tavr: script line 2: cannot write " + dir.file("no/such/dir/out") + "\n") << dump;
    }
}

TEST_F(HeadlessRun, RefusesBadOptionsClearly) {
    EXPECT_NE(run("--display vga"), 0);
    EXPECT_NE(dir.read("log").find("--display is ega, cga or mono"), std::string::npos);
    EXPECT_NE(run("--com1 sim-tnc:/no/such/scenario"), 0);
    EXPECT_NE(dir.read("log").find("cannot read /no/such/scenario"), std::string::npos);
    EXPECT_EQ(run("--root " + dir.file("no-such-station")), 2);
    EXPECT_NE(dir.read("log").find("the station directory " + dir.file("no-such-station") + " does not exist"),
              std::string::npos);
}

}  // namespace
}  // namespace tavr
