// Station files under their DOS names in the station directory, with the shipped data behind it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/posix/PosixFiles.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

namespace fs = std::filesystem;

// A station directory inside a scratch directory (so that something lies outside it), and a data directory.
struct FilesFixture : ::testing::Test {
    test::TempDir outer, data;
    std::string root = outer.file("station");
    PosixFiles files{root, data.path()};

    void SetUp() override {
        fs::create_directories(root + "/BAKS");
        outer.write("secret", "outside\n");
    }
    void put(const std::string& path, const std::string& text) const { outer.write("station/" + path, text); }
    std::string got(const std::string& path) const { return outer.read("station/" + path); }
    // Everything on disk in a directory of the station, temporary files included.
    std::vector<std::string> onDisk(const std::string& dir = "") const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root + "/" + dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string read(const std::string& name) {
        std::string text;
        EXPECT_EQ(files.read(name, text), 0) << name;
        return text;
    }
};

TEST_F(FilesFixture, DosNamesResolveInsideTheStationDirectory) {
    struct Case {
        std::string name, path;
    };
    const Case cases[] = {
        {"\\CFIG403.TAV", "CFIG403.TAV"},
        {"c:\\ev.bk", "ev.bk"},         // drive letter dropped
        {"C:EV2.BK", "EV2.BK"},
        {"BAKS\\FREQ146.BK", "BAKS/FREQ146.BK"},
        {"baks\\freq147.bk", "BAKS/freq147.bk"},  // the directory as it is on disk, a new name as given
        {"\\BAKS\\.\\x.bk", "BAKS/x.bk"},
        {"BAKS/unix.bk", "BAKS/unix.bk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(files.write(c.name, "N0CALL " + c.name), 0);
        EXPECT_EQ(got(c.path), "N0CALL " + c.name);
        EXPECT_EQ(read(c.name), "N0CALL " + c.name);
    }
}

TEST_F(FilesFixture, MatchesNamesWithoutRegardToCase) {
    put("MAPLIST.tav", "map list");
    put("HSTS/TK201530.HST", "track");
    EXPECT_EQ(read("maplist.TAV"), "map list");
    EXPECT_EQ(read("\\hsts\\tk201530.hst"), "track");

    // Writing and removing under another case reach the same file, never a second one.
    ASSERT_EQ(files.write("maplist.TaV", "new list"), 0);
    EXPECT_EQ(got("MAPLIST.tav"), "new list");
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"BAKS", "HSTS", "MAPLIST.tav"}));
    ASSERT_EQ(files.remove("Hsts\\Tk201530.Hst"), 0);
    EXPECT_TRUE(onDisk("HSTS").empty());
}

TEST_F(FilesFixture, ListsTheNamesMatchingAPatternAsTheyAreOnDisk) {
    put("HSTS/TK201530.HST", "");
    put("HSTS/tk201531.hst", "");
    put("HSTS/TK201530.LOG", "");
    put("HSTS/OLD.HST/inner", "");  // a directory is not a file of the list
    put("FREQ146.BK", "");
    put("ev.bk", "");
    using Names = std::vector<std::string>;
    EXPECT_EQ(files.list("HSTS\\*.hst"), (Names{"TK201530.HST", "tk201531.hst"}));
    EXPECT_EQ(files.list("c:\\hsts\\TK2015?0.*"), (Names{"TK201530.HST", "TK201530.LOG"}));
    EXPECT_EQ(files.list("\\*.BK"), (Names{"FREQ146.BK", "ev.bk"}));
    EXPECT_EQ(files.list("*.BK"), files.list("c:\\*.bk"));
    EXPECT_TRUE(files.list("LOGS\\*.*").empty());  // no such directory
    EXPECT_TRUE(files.list("HSTS\\*.DAT").empty());
}

TEST_F(FilesFixture, ReadDataFallsBackOnTheShippedData) {
    data.write("MAPLIST.tav", "shipped list");
    data.write("MAPS/DC.MAP", "shipped map");
    std::string text;
    EXPECT_EQ(files.readData("maplist.TAV", text), 0);
    EXPECT_EQ(text, "shipped list");
    EXPECT_EQ(files.readData("MAPS\\dc.map", text), 0);  // the station has no MAPS directory at all
    EXPECT_EQ(text, "shipped map");
    EXPECT_EQ(files.readData("MAPS\\NONE.MAP", text), err::kPathNotFound);
    EXPECT_EQ(files.readData("NONE.TAV", text), err::kFileNotFound);

    // The station's own file wins; plain reads never look at the shipped data.
    put("maps/dc.map", "own map");
    EXPECT_EQ(files.readData("MAPS\\DC.MAP", text), 0);
    EXPECT_EQ(text, "own map");
    EXPECT_EQ(files.read("MAPLIST.tav", text), err::kFileNotFound);
}

TEST_F(FilesFixture, WholeFileWritesReplaceOrLeaveTheOldFile) {
    put("CFIG403.TAV", "N0CALL\r\nold configuration\r\n");
    ASSERT_EQ(files.write("\\CFIG403.TAV", "N0CALL\r\nnew\r\n"), 0);
    EXPECT_EQ(got("CFIG403.TAV"), "N0CALL\r\nnew\r\n");

    // A write that fails half-way (here: a file-size limit, as a full disk would) leaves the old file as
    // it was and no trace of the new one, for a file that existed and for one that did not.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int replaced = files.write("\\CFIG403.TAV", std::string(1000, 'x'));
    const int created = files.write("BAKS\\FREQ146.BK", std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(replaced, err::kDeviceIo);
    EXPECT_EQ(created, err::kDeviceIo);
    EXPECT_EQ(got("CFIG403.TAV"), "N0CALL\r\nnew\r\n");
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"BAKS", "CFIG403.TAV"}));
    EXPECT_TRUE(onDisk("BAKS").empty());
}

TEST_F(FilesFixture, ATemporaryFileLeftByACrashIsNeverListed) {
    put("BAKS/BACKUP.BK", "backup");
    put("BAKS/BACKUP.BK.tmp~", "half a backup");
    EXPECT_EQ(files.list("BAKS\\*.*"), (std::vector<std::string>{"BACKUP.BK"}));
    EXPECT_EQ(files.list("BAKS\\*"), (std::vector<std::string>{"BACKUP.BK"}));
    ASSERT_EQ(files.write("BAKS\\BACKUP.BK", "new backup"), 0);
    EXPECT_EQ(onDisk("BAKS"), (std::vector<std::string>{"BACKUP.BK"}));
}

TEST_F(FilesFixture, FailuresGiveTheStationsErrorNumbers) {
    put("CFIG403.TAV", "x");
    std::string text;
    struct Case {
        std::string name;
        int err;
    };
    const Case missing[] = {
        {"NONE.TAV", err::kFileNotFound}, {"NODIR\\X.TAV", err::kPathNotFound},
        {"CFIG403.TAV\\X", err::kPathNotFound},  // a file where a directory should be
        {"BAKS", err::kBadFileName},             // a directory where a file should be
    };
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.read(c.name, text), c.err);
        EXPECT_EQ(files.remove(c.name), c.err);
    }
    EXPECT_EQ(files.write("NODIR\\X.TAV", "x"), err::kPathNotFound);
    EXPECT_EQ(files.write("BAKS", "x"), err::kBadFileName);
}

TEST_F(FilesFixture, NamesThatAreNotAllowedReachNothing) {
    const std::string bad[] = {
        "",        "\\",          "c:",           "..\\secret",     "BAKS\\..\\..\\secret", "c:..\\secret",
        "/../secret", "./../secret", "BAKS/../../secret", "a\x01" "b", "TAB\tNAME",        "DEL\x7f",
        "LINE\r\nEND", "BAKS\\*.BK", "FREQ?.BK",
    };
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        std::string text;
        EXPECT_EQ(files.read(name, text), err::kBadFileName);
        EXPECT_EQ(files.readData(name, text), err::kBadFileName);
        EXPECT_EQ(files.write(name, "x"), err::kBadFileName);
        EXPECT_EQ(files.remove(name), err::kBadFileName);
    }
    EXPECT_TRUE(files.list("..\\*").empty());
    EXPECT_TRUE(files.list("BAKS\\..\\..\\*").empty());
    EXPECT_EQ(outer.read("secret"), "outside\n");
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"BAKS"}));

    // A path of the machine is a name inside the station directory.
    std::string text;
    EXPECT_EQ(files.read("/etc/passwd", text), err::kPathNotFound);
    ASSERT_EQ(files.write("/secret", "inside"), 0);
    EXPECT_EQ(got("secret"), "inside");
    EXPECT_EQ(outer.read("secret"), "outside\n");
}

}  // namespace
}  // namespace tavr
