// build/tavr run as a user runs it, in a fresh station directory, with a script that lets a second pass,
// writes the text grid and the screen, and quits.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "support/TestStation.h"

namespace tavr::test {

class ProgramRun : public ::testing::Test {
protected:
    // The exit status of the program with these options, in an environment changed as env(1) takes it
    // ("NAME=value", "-u NAME"); what it prints goes to the file "log".
    int run(const std::string& options, const std::string& environment = "") {
        dir.write("script.txt", "wait 1\ntext " + dir.file("out.txt") + "\nshot " + dir.file("out.png") + "\nquit\n");
        std::filesystem::create_directories(dir.file("station"));
        const std::string cmd = "env " + environment + " " + TAVR_BINARY + " --root " + dir.file("station") +
                                " --script " + dir.file("script.txt") + " " + options + " >" + dir.file("log") + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Width and height from the PNG header.
    std::pair<int, int> pngSize() {
        const std::string png = dir.read("out.png");
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        return png.size() > 24 ? std::pair{be32(16), be32(20)} : std::pair{0, 0};
    }
    TempDir dir;
};

// build/tavr headless on the station directory dir/station, with the simulated TNC playing
// dir/scenario.txt (its transcript in dir/tnc.log) and the script dir/script.txt; what it prints goes
// to dir/log. The exit status, or -1 when it did not exit.
inline int runHeadless(const TempDir& dir) {
    const std::string cmd = std::string(TAVR_BINARY) + " --headless --root " + dir.file("station") + " --com1 sim-tnc:" +
                            dir.file("scenario.txt") + " --tnc-log " + dir.file("tnc.log") + " --script " +
                            dir.file("script.txt") + " >" + dir.file("log") + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tavr::test
