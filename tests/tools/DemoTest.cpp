// The demo station as make demo starts it (tools/demo.sh), run headless: it has the directories it
// saves into, and its traffic carries the time of the moment it is played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestStation.h"

namespace tavr::test {
namespace {

class Demo : public ::testing::Test {
protected:
    // Runs the demo headless on the clock with the script; the exit status.
    int run(const std::string& clock, const std::string& script) {
        dir.write("script.txt", script);
        const std::string build = std::filesystem::path(TAVR_BINARY).parent_path().string();
        const std::string cmd = "DEMO_STATION=" + dir.file("station") + " " TAVR_SOURCE_DIR "/tools/demo.sh " + build +
                                " --headless --clock '" + clock + "' --script " + dir.file("script.txt") + " >" +
                                dir.file("log") + " 2>&1";
        return std::system(cmd.c_str());
    }
    TempDir dir;
};

TEST_F(Demo, SavedWithCtrlSItHasABackupInItsBaks) {
    // A little after the GPS mobile's second RMC sentence.
    ASSERT_EQ(run("2026-03-02 18:30:00", "wait 100\nkey ctrl-S\nkey Enter\nwait 1\nquit\n"), 0) << dir.read("log");
    const std::string backup = dir.read("station/BAKS/BK021831.BK");
    ASSERT_FALSE(backup.empty()) << dir.read("log");
    // The GPS mobile's fix carries the clock's day and time, so it is plotted where it is, not dead-reckoned
    // from a recording's time hours away.
    std::string fixTime;  // of the mobile's PositRecord, the one with a time stamp in columns 18-24
    for (size_t at = backup.find("\nN0CALL-11 "); at != std::string::npos; at = backup.find("\nN0CALL-11 ", at + 1))
        if (backup[at + 18] == 'z') fixTime = backup.substr(at + 18, 7);
    EXPECT_EQ(fixTime, "z021831") << backup;
    // No station of the demo goes by the factory callsign or a near copy of N0CALL.
    EXPECT_EQ(backup.find("NOCALL"), std::string::npos);
    for (const char* directory : {"HSTS", "LOGS"})
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("station/") + directory)) << directory;
    EXPECT_FALSE(dir.read("station/HSTS/TK021831.HST").empty());
}

}  // namespace
}  // namespace tavr::test
