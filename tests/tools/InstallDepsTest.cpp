// The Debian packages each use of the project installs on a machine that has none of them: the station
// alone gets no test tools and no gpsd (whose hot-plug rule claims USB serial adapters).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestStation.h"

namespace tavr::test {
namespace {

// The packages tools/install-deps.sh asks apt-get for, with dpkg saying that nothing is installed.
std::vector<std::string> packagesInstalledFor(const std::string& use) {
    TempDir dir;
    dir.write("bin/dpkg-query", "#!/bin/sh\nexit 1\n");
    dir.write("bin/apt-get", "#!/bin/sh\n[ \"$1\" = install ] && echo \"$@\" >>\"" + dir.file("installed") + "\"\nexit 0\n");
    dir.write("bin/sudo", "#!/bin/sh\nexec \"$@\"\n");
    for (const char* tool : {"dpkg-query", "apt-get", "sudo"}) ::chmod(dir.file(std::string("bin/") + tool).c_str(), 0755);
    const std::string cmd = "PATH=" + dir.file("bin") + ":$PATH " TAVR_SOURCE_DIR "/tools/install-deps.sh " + use +
                            " >" + dir.file("log") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << dir.read("log");
    std::istringstream words(dir.read("installed"));
    std::vector<std::string> packages;
    for (std::string w; words >> w;)
        if (w != "install" && !w.starts_with("-")) packages.push_back(w);
    return packages;
}

bool has(const std::vector<std::string>& packages, const std::string& p) {
    return std::find(packages.begin(), packages.end(), p) != packages.end();
}

TEST(InstallDeps, TheStationAloneGetsNeitherTestToolsNorGpsd) {
    const std::vector<std::string> demo = packagesInstalledFor("demo");
    for (const char* needed : {"build-essential", "cmake", "libsdl2-dev", "libpng-dev", "console-setup-linux"})
        EXPECT_TRUE(has(demo, needed)) << needed;
    for (const char* notForDemo : {"gpsd", "gpsd-clients", "libgtest-dev", "libbenchmark-dev", "xvfb", "clang"})
        EXPECT_FALSE(has(demo, notForDemo)) << notForDemo;
    EXPECT_EQ(packagesInstalledFor(""), demo);
}

TEST(InstallDeps, TestsAndFuzzingBringTheirOwnTools) {
    const std::vector<std::string> tests = packagesInstalledFor("test");
    for (const char* needed : {"cmake", "libsdl2-dev", "libgtest-dev", "libbenchmark-dev", "xvfb", "nlohmann-json3-dev",
                               "gpsd", "gpsd-clients"})
        EXPECT_TRUE(has(tests, needed)) << needed;
    const std::vector<std::string> fuzz = packagesInstalledFor("fuzz");
    EXPECT_TRUE(has(fuzz, "clang"));
    EXPECT_FALSE(has(fuzz, "gpsd"));
}

// make demo asks only for the station's packages; make test for the tests' (CI's clean machine gets
// everything through make test).
TEST(InstallDeps, MakeDemoAndMakeTestAskForTheirOwnSets) {
    TempDir dir;
    auto planned = [&](const std::string& target) {
        const std::string cmd = "make -n -C " TAVR_SOURCE_DIR " BUILD=" + dir.file("b") + " " + target + " >" +
                                dir.file("plan") + " 2>&1";
        std::system(cmd.c_str());
        return dir.read("plan");
    };
    const std::string demo = planned("demo"), test = planned("test");
    EXPECT_NE(demo.find("install-deps.sh demo"), std::string::npos) << demo;
    EXPECT_EQ(demo.find("install-deps.sh test"), std::string::npos) << demo;
    EXPECT_NE(test.find("install-deps.sh test"), std::string::npos) << test;
}

}  // namespace
}  // namespace tavr::test
