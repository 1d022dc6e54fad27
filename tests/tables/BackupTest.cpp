/*
 * These tests drive the backup of the station's tables: filling them, saving to a text file,
 * damaging or replacing what is in memory, then loading or appending the file and comparing. Most
 * work in-process on a fresh station per case, partly through the keys a user would type and
 * partly by calling saveBackup and loadBackup directly. The save must come before the tables are
 * scrambled, and the expected values must be copied before that too, because the load writes into
 * the same program state. The last test instead runs the built program as a separate process on
 * directories without write permission.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/Script.h"
#include "tables/Tables.h"
#include "tables/TablesFixture.h"

namespace tavr {
namespace {

using test::name;
using test::report;
using test::Tables;

// Pads a call to ten columns, so that the text after it starts in column 11. A call longer than
// ten characters would make the unsigned subtraction wrap and the string constructor throw.
std::string padded(const std::string& call) { return call + std::string(10 - call.size(), ' '); }

// A station with the BAKS directory (and HSTS and LOGS when asked for).
struct BackupStation : Tables {
    // A save does not create BAKS by itself: without the directory it fails, which one of the
    // tests relies on.
    explicit BackupStation(bool logDirectories = false) {
        std::filesystem::create_directories(dir.file("BAKS"));
        if (logDirectories) {
            std::filesystem::create_directories(dir.file("HSTS"));
            std::filesystem::create_directories(dir.file("LOGS"));
        }
    }
    // The count becomes the last index written, not the number of entries written, so a range that
    // starts above 1 keeps the entries below it in use.
    void fillLatest(int from, int to, const std::string& tag) {
        for (int i = from; i <= to; ++i) st.latestList[i].assign(padded(tag + std::to_string(i)) + "201530 >" + tag);
        st.latestCount = to;
    }
    // The latitude grows by 0.01 with the index, so neighbouring records differ in position as
    // well as in name.
    void fillPosits(int from, int to, const std::string& tag) {
        for (int i = from; i <= to; ++i) st.positList[i] = report(tag + std::to_string(i), 38.0f + i * 0.01f, 77.0f);
        st.positCount = to;
    }
};

// Every table at its fullest, with texts as they come from the air (commas, quotes, a blank record, a
// record that fills its width) and counts of every size a 16-bit cell holds.
void fillFull(Tables& t) {
    ProgramState& st = t.st;
    // The tail of i letters gives the records different lengths. The longest, entry 60, has 10 +
    // 28 + 60 = 98 characters and so stays within the 120 of a record.
    for (int i = 1; i <= 60; ++i)
        st.latestList[i].assign(padded(name(i)) + "201530 >text, with \"quotes\" " + std::string(static_cast<size_t>(i), 'x'));
    // A blank record in the middle must still take a line of its own in the file, or the records
    // after it would move up by one.
    st.latestList[7].clear();
    st.latestList[8].assign(std::string(120, 'F'));
    // The longitudes are negative here, from -2.5 at entry 1 to -42 at entry 80, where fillPosits
    // uses a positive one.
    for (int i = 1; i <= 80; ++i) st.positList[i] = report(name(i), 38.0f + i * 0.013f, -2.0f - i * 0.5f, '_');
    st.positList[9].setCol(45, "270/015 comment, \"with\" commas");
    for (int i = 1; i <= 48; ++i) st.allBeacons[i].assign(padded(name(i)) + "201530 >all " + std::to_string(i));
    // The factor is odd, so the 23 * 61 cells all get different values and a cell restored to the
    // wrong place shows. Slot 1, entry 0 gives 61 * 1237 = 75457, modulo 65536 = 9921, less 32768
    // = -22847. The largest product, 1463 * 1237, still fits an int.
    for (int slot = 1; slot <= 23; ++slot)
        for (int i = 0; i <= 60; ++i) st.whenHeard[slot][i] = static_cast<int16_t>((slot * 61 + i) * 1237 % 65536 - 32768);
    st.latestCount = 60;
    st.positCount = 80;
    st.allCount = 48;
    st.hourSlot = 23;
    // The three view values have fractions, one of them negative and below 1, so the comparison
    // for equality fails if the text form loses digits.
    st.centreLat = 38.97125f;
    st.centreLon = -.5f;
    st.range = 0.125f;
}

// What a backup holds, to compare a table before a save with the table after the load.
struct Snapshot {
    // The lists are copied whole, so later changes to the program state leave the snapshot as it
    // was.
    explicit Snapshot(const ProgramState& st)
        : latestCount(st.latestCount), positCount(st.positCount), allCount(st.allCount), hourSlot(st.hourSlot),
          lat(st.centreLat), lon(st.centreLon), range(st.range), latest(st.latestList), posits(st.positList),
          all(st.allBeacons), heard(st.whenHeard) {}
    // Compares just the entries within the saved counts, from 1 on, since entry 0 is the station's
    // own record and is not in the file. The hour counts do start at entry 0. A posit with '+' in
    // column 18 would not compare equal, because a load turns that mark into '*'.
    void expectRestoredIn(const ProgramState& st) const {
        EXPECT_EQ(st.latestCount, latestCount);
        EXPECT_EQ(st.positCount, positCount);
        EXPECT_EQ(st.allCount, allCount);
        EXPECT_EQ(st.hourSlot, hourSlot);
        EXPECT_EQ(st.centreLat, lat);
        EXPECT_EQ(st.centreLon, lon);
        EXPECT_EQ(st.range, range);
        for (int i = 1; i <= latestCount; ++i) EXPECT_EQ(st.latestList[i], latest[i]) << "LatestList " << i;
        for (int i = 1; i <= positCount; ++i) EXPECT_EQ(st.positList[i], posits[i]) << "PositList " << i;
        for (int i = 1; i <= allCount; ++i) EXPECT_EQ(st.allBeacons[i], all[i]) << "AllBeaconsList " << i;
        for (int slot = 1; slot <= hourSlot; ++slot)
            for (int i = 0; i <= latestCount; ++i) EXPECT_EQ(st.whenHeard[slot][i], heard[slot][i]) << slot << "," << i;
    }
    int latestCount, positCount, allCount, hourSlot;
    float lat, lon, range;
    decltype(ProgramState::latestList) latest;
    decltype(ProgramState::positList) posits;
    decltype(ProgramState::allBeacons) all;
    decltype(ProgramState::whenHeard) heard;
};

// Something other than the file in every table, as a load would find it.
void scramble(Tables& t) {
    // The lists are emptied first and the junk is written behind the zero counts. An entry that a
    // load counts but does not write then shows up as OLD, and an hour cell it skips as 99.
    zeroLists(t.s);
    for (int i = 1; i < kLatestEntries; ++i) t.st.latestList[i].assign("OLD");
    for (int i = 1; i < kPositEntries; ++i) t.st.positList[i].assign("OLD");
    for (auto& slot : t.st.whenHeard) slot.fill(99);
    t.st.centreLat = t.st.centreLon = t.st.range = 1;
}

// The first line holds the four counts in columns 14 wide, the second the map view, then come the
// records of the three lists, one a line. A number has a blank or a minus in front and a blank
// behind, and a fraction below 1 has no zero before its point.
TEST(Backup, TheFileLayoutAndItsNumberForms) {
    BackupStation t;
    t.fillLatest(1, 2, "L");
    t.fillPosits(1, 1, "P");
    t.st.allBeacons[1].assign("N0CALL-9  201530 >first heard");
    t.st.allCount = 1;
    t.st.hourSlot = 2;
    // Each hour slot is written from entry 0 to latestCount, so two slots with two stations give 2
    // * 3 = 6 numbers. They share one last line, which has no line end.
    t.st.whenHeard[1] = {14, 3, -2};
    t.st.whenHeard[2] = {15, 0, 1000};
    t.st.centreLat = 38.97f;
    t.st.centreLon = -.5f;
    t.st.range = 64;
    saveBackup(t.s, "BACKUP.BK");
    EXPECT_EQ(t.dir.read("BAKS/BACKUP.BK"),
              " 2             1             1             2 \r\n"
              " 38.97 -.5  64 \r\n"
              "L1        201530 >L\r\n"
              "L2        201530 >L\r\n" +
                  t.st.positList[1].trimmed() + "\r\n"
              "N0CALL-9  201530 >first heard\r\n"
              " 14  3 -2  15  0  1000 ");
    EXPECT_EQ(t.at(24, 1, 23), "SAVING BACKUP=BACKUP.BK");
    EXPECT_EQ(t.tonesAt(800), 1);
    EXPECT_EQ(t.s.screen().pixel(0, 308), 14);
}

TEST(Backup, SaveAndReloadRestoreFullTablesExactly) {
    BackupStation t;
    fillFull(t);
    const Snapshot before(t.st);
    t.press("key ctrl-S\nline FULL");
    const std::string file = t.dir.read("BAKS/FULL.BK");
    // Two heading lines and one line for each record make 190 line feeds. The hour counts follow
    // without one.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2 + 60 + 80 + 48);
    scramble(t);
    // The name is typed in lower case although the file is FULL.BK: a reload turns the answer into
    // capitals, while a save keeps the letters as typed.
    t.press("key ctrl-L\nline full");
    before.expectRestoredIn(t.st);
    // Saved again, the same tables give the same file, byte for byte.
    saveBackup(t.s, "AGAIN.BK");
    EXPECT_EQ(t.dir.read("BAKS/AGAIN.BK"), file);
}

TEST(Backup, ControlCharactersHeardOnTheAirKeepEveryRecordInItsPlace) {
    BackupStation t;
    t.fillLatest(1, 3, "L");
    t.fillPosits(1, 2, "P");
    // A line feed or carriage return inside a record would split its line in two, and 0x1A is the
    // DOS end-of-file mark. Written as they are, they would push the later records out of place,
    // so each becomes a blank in the file.
    t.st.latestList[2].assign("L2        201530 >line\nfeed and\rreturn, \"quoted\"\x1a");
    t.st.positList[1].setCol(45, "cmt\r\n");
    saveBackup(t.s, "CTRL.BK");
    scramble(t);
    loadBackup(t.s, false, "CTRL.BK");
    EXPECT_EQ(t.st.latestCount, 3);
    EXPECT_EQ(t.st.positCount, 2);
    EXPECT_EQ(t.latest(2), "L2        201530 >line feed and return, \"quoted\"");
    EXPECT_EQ(t.latest(3), "L3        201530 >L");
    // Both control characters at the end turn into blanks one for one, so the columns behind them
    // do not move.
    EXPECT_EQ(t.st.positList[1].col(45, 49), "cmt  ");
    EXPECT_EQ(t.st.positList[2].col(1, 2), "P2");
}

TEST(Backup, SaveNamesAndTheFilesWrittenWithThem) {
    struct Case {
        const char* answer;
        const char* file;
        bool logs;  // the track history and the beacon log written too
    };
    // An empty answer takes the name the prompt offers. A save adds .BK to A.X but leaves AB.X as
    // it is. The two spellings of the BACKUP name are the ones that write neither history nor log.
    const Case cases[] = {
        {"", "BAKS/BK201530.BK", true},  {"EVENT", "BAKS/EVENT.BK", true},   {"A.X", "BAKS/A.X.BK", true},
        {"AB.X", "BAKS/AB.X", true},     {"BACKUP.BK", "BAKS/BACKUP.BK", false}, {"backup", "BAKS/backup.BK", false},
    };
    for (const Case& c : cases) {
        BackupStation t(true);
        t.fillPosits(1, 2, "P");
        t.st.trackCount = 1;
        t.st.allBeacons[1].assign("N0CALL-9  201530 >x");
        t.st.allCount = 1;
        // The screen is dumped between the key and the answer, while the prompt is still up.
        t.press("key ctrl-S\ntext " + t.dir.file("prompt.txt") + "\nline " + c.answer);
        EXPECT_TRUE(t.dir.exists(c.file)) << c.answer;
        EXPECT_EQ(t.dir.exists("HSTS/TK201530.HST"), c.logs) << c.answer;
        EXPECT_EQ(t.dir.exists("LOGS/BL201530.LOG"), c.logs) << c.answer;
        const std::string prompt = t.dir.read("prompt.txt");
        // A dumped row takes 81 bytes, 80 columns and a line end, so row 23 starts at byte 22 * 81
        // = 1782.
        EXPECT_EQ(prompt.substr(22 * 81, 39), " Enter file if other than (BK201530.BK)");
        EXPECT_EQ(prompt.substr(23 * 81, 79),
                  " Consider using the format FREQxxxx or HFxxxxx for saving stations on this freq");
    }
    // Without the directory nothing is written and the error handler says why, in place of the SAVING line.
    BackupStation t;
    std::filesystem::remove(t.dir.file("BAKS"));
    EXPECT_FALSE(saveBackup(t.s, "GONE.BK"));
    EXPECT_FALSE(t.dir.exists("BAKS"));
    EXPECT_EQ(t.row(24), "ERROR! Check your TAVR SUBDIRECTORIES (no BAKS)" + std::string(33, ' '));
    EXPECT_EQ(t.tonesAt(800), 1);  // the handler's, no beep of a saved file
    // Any other failure (a directory where the file should go) leaves no SAVING line behind either.
    BackupStation other;
    // A directory of the same name makes the open fail although BAKS exists, which leads to a
    // different message from the one for a missing BAKS.
    std::filesystem::create_directories(other.dir.file("BAKS/TAKEN.BK"));
    EXPECT_FALSE(saveBackup(other.s, "TAKEN.BK"));
    EXPECT_EQ(other.at(1, 60, 21), "BAKS\\TAKEN.BK-BadName");
    EXPECT_EQ(other.row(24), "NOT SAVED: BAKS\\TAKEN.BK" + std::string(56, ' '));
}

// Backups stay in BAKS: a name that would reach beyond it, that names one of the station's own files or
// that is a pattern is refused on row 24, saying why, and nothing is written.
TEST(Backup, ANameOutsideBaksOrOfAStationFileIsRefused) {
    const std::string outside = "NOT SAVED: backups are kept in BAKS; type a file name without a directory";
    // The check goes by the name and ignores case: cfig403.gps and ANNAP12.MAP are refused
    // although the test puts neither in the station directory. A path into another of the
    // station's own directories, such as HSTS, counts as outside too.
    const std::pair<const char*, std::string> cases[] = {
        {"\\CFIG403.TAV", outside},
        {"c:\\ev.bk", outside},
        {"\\MAPS\\WORLD.MAP", outside},
        {"..\\RESTORE.TNC", outside},
        {"HSTS\\X.BK", outside},
        {"CFIG403.TAV", "NOT SAVED: CFIG403.TAV is a file of the station itself, not a backup"},
        {"cfig403.gps", "NOT SAVED: cfig403.gps is a file of the station itself, not a backup"},
        {"RESTORE.TNC", "NOT SAVED: RESTORE.TNC is a file of the station itself, not a backup"},
        {"maplist.tav", "NOT SAVED: maplist.tav is a file of the station itself, not a backup"},
        {"ANNAP12.MAP", "NOT SAVED: ANNAP12.MAP is a file of the station itself, not a backup"},
        {"FREQ*", "NOT SAVED: a file name has no * or ?"},
        {"EV?.BK", "NOT SAVED: a file name has no * or ?"},
    };
    for (const auto& [answer, message] : cases) {
        // HSTS has to exist here. Without it HSTS\X.BK could not be created anyway, and its
        // absence would prove nothing about the refusal.
        BackupStation t(true);
        t.fillPosits(1, 2, "P");
        // These files get known contents, so a save that slipped through and overwrote one would
        // be noticed.
        t.dir.write("CFIG403.TAV", test::kTestConfiguration);
        t.dir.write("RESTORE.TNC", "restore\r\n");
        t.dir.write("MAPS/WORLD.MAP", "a map");
        t.press(std::string("key ctrl-S\nline ") + answer);
        EXPECT_EQ(t.row(24), message + std::string(80 - message.size(), ' ')) << answer;
        EXPECT_EQ(t.dir.read("CFIG403.TAV"), test::kTestConfiguration) << answer;
        EXPECT_EQ(t.dir.read("RESTORE.TNC"), "restore\r\n") << answer;
        EXPECT_EQ(t.dir.read("MAPS/WORLD.MAP"), "a map") << answer;
        EXPECT_TRUE(t.pf.files().list("BAKS\\*.*").empty()) << answer;
        EXPECT_FALSE(t.dir.exists("ev.bk")) << answer;
        EXPECT_FALSE(t.dir.exists("HSTS/X.BK")) << answer;
    }
}

TEST(Backup, ReloadNamesTakeFrequencyDigitsOfTheBand) {
    struct Case {
        const char* answer;
        bool hf;
        const char* file;
        const char* frequencyFile;  // the name a save then offers
    };
    // Digits get the prefix FREQ, or HF in HF mode, as long as the name stays within eight
    // characters. FREQ146 has 7 and HF123456 has 8, but FREQ12345 and HF1234567 would have 9, so
    // those answers stay bare and no frequency name is remembered. A load, unlike a save, accepts
    // a path outside BAKS: c:\ev.bk is read from the station directory itself.
    const Case cases[] = {
        {"146", false, "BAKS/FREQ146.BK", "FREQ146.BK"}, {"146", true, "BAKS/HF146.BK", "HF146.BK"},
        {"12345", false, "BAKS/12345.BK", ""},          {"123456", true, "BAKS/HF123456.BK", "HF123456.BK"},
        {"1234567", true, "BAKS/1234567.BK", ""},      {"c:\\ev.bk", false, "EV.BK", ""},
        {"freq52.bk", false, "BAKS/FREQ52.BK", "FREQ52.BK"}, {"event", false, "BAKS/EVENT.BK", ""},
        {"e.x", false, "BAKS/E.X", ""},
    };
    for (const Case& c : cases) {
        BackupStation t;
        // About the smallest file that loads a station: one LATEST record, no other records and no
        // hour slots, hence no counts at the end.
        t.dir.write(c.file, " 1  0  0  0 \r\n 38 77 64 \r\nN0CALL-9  201530 >loaded\r\n");
        t.st.hfMode = c.hf;
        t.press(std::string("key ctrl-L\nline ") + c.answer);
        EXPECT_EQ(t.latest(1), "N0CALL-9  201530 >loaded") << c.answer;
        EXPECT_EQ(t.st.frequencyFileName, c.frequencyFile) << c.answer;
        EXPECT_EQ(t.st.viewMode, View::Latest) << c.answer;
    }
    // A frequency file loaded is what the next save offers.
    BackupStation t;
    // The remembered name takes the place of the BK name made from the time when the answer is
    // empty.
    t.st.frequencyFileName = "FREQ146.BK";
    t.press("key ctrl-S\nline ");
    EXPECT_TRUE(t.dir.exists("BAKS/FREQ146.BK"));
}

TEST(Backup, TheReloadScreenListsTheFilesAndCanBeLeft) {
    BackupStation t;
    t.fillLatest(1, 2, "L");
    // The files are created out of order and one is not a .BK file. The list is expected sorted,
    // in columns 16 wide, and without NOTES.TXT.
    for (const char* file : {"BAKS/FREQ146.BK", "BAKS/BK201530.BK", "BAKS/HF7040.BK", "BAKS/NOTES.TXT"}) t.dir.write(file, "");
    t.press("key ctrl-L\ntext " + t.dir.file("list.txt") + "\nline ");
    const std::string list = t.dir.read("list.txt");
    auto rowOf = [&](int r) { return list.substr(static_cast<size_t>(r - 1) * 81, 80); };
    EXPECT_EQ(rowOf(1), std::string(80, ' '));
    EXPECT_EQ(rowOf(2).substr(0, 79), "The following backup files are available.  Typically you save files for special");
    EXPECT_EQ(rowOf(3).substr(0, 78), "events and for each frequency you monitor.  To facilitate reloading frequency ");
    EXPECT_EQ(rowOf(4).substr(0, 74), "files, you only need to type the numeric digits (for the band you are on).");
    EXPECT_EQ(rowOf(6).substr(0, 48), "BK201530.BK     FREQ146.BK      HF7040.BK       ");
    EXPECT_EQ(rowOf(8).substr(0, 39), "Enter file for reload (or CR for none):");
    EXPECT_EQ(t.at(1, 1, 30), "TAVR HAS RESUMED PROCESSING...");
    EXPECT_EQ(t.at(23, 1, 26), "Enter next TAVR command...");
    EXPECT_EQ(t.at(25, 1, 16), "load aborted... ");
    EXPECT_EQ(t.st.latestCount, 2);
    // Leaving the prompt with an empty line must not count as a load.
    EXPECT_EQ(t.st.backupLoadTime, 0);
}

TEST(Backup, ALoadShowsTheLastPageOfLatestAndOpensTheListsWithoutATnc) {
    BackupStation t;
    t.fillLatest(1, 20, "L");
    saveBackup(t.s, "BACKUP.BK");
    scramble(t);
    t.st.tncMode = "GPS";
    t.st.lastKey.clear();
    // Alt-L asks for no name: it loads BACKUP.BK at once.
    t.press("key alt-L");
    EXPECT_EQ(t.st.latestCount, 20);
    EXPECT_EQ(t.st.lastKey, "L");
    EXPECT_EQ(t.st.viewMode, View::Latest);
    // The page starts 16 entries before the last one, 20 - 16 = 4, and entry 4 stands on row 6.
    // With three entries the same sum is negative and the page starts at 0.
    EXPECT_EQ(t.st.listFirst, 4);
    EXPECT_EQ(t.at(6, 1, 2), "L4");
    EXPECT_EQ(t.st.backupLoadTime, t.s.now());
    // Few entries: the first page.
    t.fillLatest(1, 3, "L");
    saveBackup(t.s, "BACKUP.BK");
    loadBackup(t.s, false, "BACKUP.BK");
    EXPECT_EQ(t.st.listFirst, 0);
}

TEST(Backup, AppendingAddsTheFileAfterTheTablesUpToTheirLimits) {
    BackupStation t;
    t.fillLatest(1, 20, "F");
    t.fillPosits(1, 30, "F");
    t.st.positList[2].set(18, '+');  // an object this station uplinked
    t.st.allBeacons[1].assign("FILE ALL");
    t.st.allCount = 1;
    t.st.hourSlot = 1;
    t.st.whenHeard[1].fill(7);
    t.st.centreLat = 40;
    saveBackup(t.s, "TWENTY.BK");

    t.fillLatest(1, 50, "T");
    t.fillPosits(1, 70, "T");
    t.st.allCount = 5;
    t.st.hourSlot = 3;
    // Entry 51 is the first place the append fills. Whatever an earlier station left there must be
    // cleared, or the newcomer F1 would inherit its counts and header.
    t.st.whenHeard[2][51] = 12;  // the counts of an entry no longer used
    t.st.digiHeaders[51].assign("OLD>TAVR:");
    t.st.centreLat = 30;
    t.press("key ctrl-A\nline twenty");
    // Places 51 to 59 take F1 to F9, and the other eleven entries of the file are dropped. The
    // posits likewise fill 71 to 79 with F1 to F9.
    EXPECT_EQ(t.st.latestCount, 59);  // 70 is past 60: one short of the capacity
    EXPECT_EQ(t.latest(50), "T50       201530 >T");
    EXPECT_EQ(t.latest(51), "F1        201530 >F");
    EXPECT_EQ(t.latest(59), "F9        201530 >F");
    EXPECT_EQ(t.st.whenHeard[2][51], 0);
    EXPECT_TRUE(t.st.digiHeaders[51].blank());
    EXPECT_EQ(t.st.positCount, 79);  // 100 is past 80
    EXPECT_EQ(t.st.positList[71].col(1, 3), "F1 ");
    // F2 was saved with '+', the mark of an object uplinked here. It comes back with '*', so the
    // loaded copy is no longer marked as this station's own.
    EXPECT_EQ(t.st.positList[72].at(18), '*');
    EXPECT_EQ(t.st.positList[79].col(1, 3), "F9 ");
    // An append to tables in use leaves the beacon list and the hour count alone, so FILE ALL does
    // not come in.
    EXPECT_EQ(t.st.allCount, 5);
    EXPECT_EQ(t.st.hourSlot, 3);
    EXPECT_EQ(t.st.centreLat, 40);  // the map view comes with the file

    // Tables already at their capacities keep every entry.
    t.st.latestCount = 60;
    t.st.positCount = 80;
    t.st.positList[80].assign("OBJ       201530 +201530/3858.00N/07702.00W-Tent");
    loadBackup(t.s, true, "TWENTY.BK");
    EXPECT_EQ(t.st.latestCount, 60);
    EXPECT_EQ(t.st.positCount, 80);
    EXPECT_EQ(t.st.positList[80].col(1, 3), "OBJ");
}

TEST(Backup, MarksOnStationsALoadReplacesEndWithThem) {
    BackupStation t;
    t.fillLatest(1, 10, "F");
    t.fillPosits(1, 10, "F");
    saveBackup(t.s, "TEN.BK");
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "replace");
        t.fillLatest(1, 12, "T");
        t.fillPosits(1, 12, "T");
        // The marks refer to posits by index. An append leaves entries 1 to 12 where they are, so
        // the indexes stay right. A replacing load puts other stations at the same indexes, so the
        // marks have to go back to -1.
        t.st.hooked = true;
        t.st.hookedPosit = 3;
        t.st.trackedPosit = 5;
        t.st.alarmPosit = 7;
        t.st.alarmActive = true;
        loadBackup(t.s, append, "TEN.BK");
        EXPECT_EQ(t.st.positList[3].col(1, 3), append ? "T3 " : "F3 ");
        // Replaced, the stations are gone and nothing marks the newcomers in their places.
        EXPECT_EQ(t.st.hooked, append);
        EXPECT_EQ(t.st.hookedPosit, append ? 3 : -1);
        EXPECT_EQ(t.st.trackedPosit, append ? 5 : -1);
        EXPECT_EQ(t.st.alarmPosit, append ? 7 : -1);
        EXPECT_EQ(t.st.alarmActive, append);
        showPosits(t.s);
        // Entry i of the posits screen stands on row 6 + i, with its mark in column 10.
        EXPECT_EQ(t.at(11, 10, 1), append ? "T" : " ");  // entry 5
        EXPECT_EQ(t.at(13, 10, 1), append ? "A" : " ");  // entry 7
    }
}

TEST(Backup, LoadingIntoEmptyListsTakesTheWholeFile) {
    BackupStation t;
    t.fillLatest(1, 3, "F");
    t.fillPosits(1, 2, "F");
    t.st.positList[1].set(18, '+');
    t.st.allBeacons[1].assign("FILE ALL");
    t.st.allCount = 1;
    t.st.hourSlot = 2;
    t.st.whenHeard[2][3] = 9;
    saveBackup(t.s, "SMALL.BK");
    // With empty lists an append behaves like a replacing load and also takes the beacons, the
    // hour count and the hour counts of the stations, which it leaves out when the tables are in
    // use.
    for (bool append : {true, false}) {
        scramble(t);
        t.st.allBeacons[1].assign("OLD ALL");
        loadBackup(t.s, append, "SMALL.BK");
        EXPECT_EQ(t.st.latestCount, 3);
        EXPECT_EQ(t.st.positCount, 2);
        EXPECT_EQ(t.st.allCount, 1);
        EXPECT_EQ(t.all(1), "FILE ALL");
        EXPECT_EQ(t.st.hourSlot, 2);
        EXPECT_EQ(t.st.whenHeard[2][3], 9);
        // The scrambled cell held 99, so this shows that zeros from the file are written too and
        // not skipped.
        EXPECT_EQ(t.st.whenHeard[1][3], 0);
        EXPECT_EQ(t.st.positList[1].at(18), '*');
        EXPECT_EQ(t.posit(0), test::kOwnRecord);
    }
}

TEST(Backup, AFileThatIsNotWholeChangesNothing) {
    const std::string view = " 38 77 64 \r\n";
    const std::string two = "N0CALL-9  201530 >a\r\nNOCALL    201530 >b\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::string why;  // on row 24, after "BAKS\BAD.BK not loaded: "
    };
    // The file has to be checked to its end before a table is touched, since some faults show only
    // in the last line. With two stations and one hour slot three counts are due, for entries 0 to
    // 2, so a file without that line is cut short. The message prints the number as read and not
    // the text of the file: 1E30 appears as 1E+30.
    const Case cases[] = {
        {"empty", "", "it is cut short before the LATEST count"},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24),
         "the LATEST count is not a number"},
        {"counts beyond the lines", " 5  0  0  0 \r\n" + view + two, "it is cut short before its last station line"},
        {"no counts line", " 2  0  0  1 \r\n" + view + two, "it is cut short before a WHEN HEARD count"},
        {"words for counts", "two zero zero zero\r\n" + view + two, "the LATEST count is not a number"},
        {"a negative count", "-1  0  0  0 \r\n" + view, "the LATEST count -1 is not within 0 to 60"},
        {"a part count", " 1.5  0  0  0 \r\n" + view + two, "the LATEST count 1.5 is not a whole number"},
        {"LatestList beyond 60", " 61  0  0  0 \r\n" + view, "the LATEST count 61 is not within 0 to 60"},
        {"PositList beyond 80", " 0  81  0  0 \r\n" + view, "the POSITS count 81 is not within 0 to 80"},
        {"AllBeaconsList beyond 48", " 0  0  49  0 \r\n" + view, "the ALL BEACONS count 49 is not within 0 to 48"},
        {"hours beyond 23", " 0  0  0  24 \r\n" + view, "the hour count 24 is not within 0 to 23"},
        {"a huge count", " 1E30  0  0  0 \r\n" + view, "the LATEST count 1E+30 is not within 0 to 60"},
        {"no view", " 0  0  0  0 \r\n", "it is cut short before the map latitude"},
        {"a word in the view", " 0  0  0  0 \r\n 38 west 64 \r\n", "the map longitude is not a number"},
        {"a count beyond 16 bits", " 2  0  0  1 \r\n" + view + two + " 1  2  40000 ",
         "a WHEN HEARD count 40000 is not within -32768 to 32767"},
    };
    for (const Case& c : cases) {
        BackupStation t;
        t.fillLatest(1, 4, "T");
        t.fillPosits(1, 3, "T");
        t.st.hourSlot = 1;
        const Snapshot before(t.st);
        t.dir.write("BAKS/BAD.BK", c.text);
        // Starting from another view gives the later check meaning: a failed load must not switch
        // to LATEST.
        t.st.viewMode = View::Map;
        t.script("key ctrl-L\nline BAD");
        while (!t.pf.script().empty()) dispatchKey(t.s);
        before.expectRestoredIn(t.st);
        EXPECT_NE(t.st.viewMode, View::Latest) << c.what;
        EXPECT_EQ(t.st.backupLoadTime, 0) << c.what;
        EXPECT_EQ(t.tonesAt(800), 1) << c.what;  // the error handler, once
        const std::string line = "BAKS\\BAD.BK not loaded: " + c.why;
        EXPECT_EQ(t.row(24), line + std::string(80 - line.size(), ' ')) << c.what;
    }
}

TEST(Backup, AWholeFileOfOddTextsLoadsWithinTheTables) {
    BackupStation t;
    std::string text = " 2  1  1  1 \r\n 38 77 64 \r\n";
    // The explicit length keeps the zero bytes at both ends, which a plain literal would cut off
    // at the first.
    text += std::string("\0\x01\x02 binary\0", 11) + "\r\n";
    // The 300 characters are one line of the file. What goes beyond the 120 of a record is dropped
    // and does not run on into the next record.
    text += std::string(300, 'L') + "\r\n";   // longer than a record
    text += "\r\n";                           // an empty PositList record
    text += "all\r\n";
    // Two stations and one hour slot need three numbers, and commas and blanks both separate them.
    text += " 1,2 3";                          // commas between numbers
    t.dir.write("BAKS/ODD.BK", text);
    loadBackup(t.s, false, "ODD.BK");
    EXPECT_EQ(t.st.latestCount, 2);
    EXPECT_EQ(t.st.latestList[1].col(1, 10), std::string("\0\x01\x02 binary\0", 11).substr(0, 10));
    EXPECT_EQ(t.st.latestList[2].str(), std::string(120, 'L'));
    EXPECT_TRUE(t.st.positList[1].blank());
    EXPECT_EQ(t.all(1), "all");
    EXPECT_EQ(t.st.whenHeard[1][0], 1);
    EXPECT_EQ(t.st.whenHeard[1][2], 3);
}

// The whole station: twenty stations heard, saved with Ctrl-S, zeroed with Alt-Z and loaded back with
// Ctrl-L show the same POSITS screen and the same first page of LATEST.
TEST(Backup, AStationSavedZeroedAndReloadedShowsTheSameLists) {
    test::TestOptions o;
    // The loop below has no other way out than the exception thrown when a key is wanted and the
    // script is used up.
    o.endWithScript = true;
    std::string scenario;
    for (int i = 1; i <= 20; ++i) {
        const std::string call = i % 2 ? "N0CALL-" + std::to_string(i) : "TAC" + std::to_string(i);
        char position[32];
        // The minutes stay below 60 for all twenty stations. Station 16 gets 3830 + 9.6 = 3839.60
        // and 7630 - 9.6 = 7620.40, which the zero padding writes as 07620.40, five digits before
        // the point.
        std::snprintf(position, sizeof position, "%07.2fN/%08.2fW", 3830.0 + i * 0.6, 7630.0 - i * 0.6);
        // After the first beacon exchange with the TNC, whose replies the station reads as they come.
        scenario += "@" + std::to_string(10 + i) + " " + call + ">TAVR,RELAY*:@151200/" + position + ">mobile " +
                    std::to_string(i) + "\n";
        if (i % 3 == 0) scenario += "@" + std::to_string(10 + i) + ".5 " + call + ">BEACON:a beacon, \"quoted\"\n";
    }
    o.tncScenario = scenario;
    test::TestStation t(o);
    t.configure();
    for (const char* d : {"BAKS", "HSTS", "LOGS"}) std::filesystem::create_directories(t.dir.file(d));
    startUp(t.s);
    const std::string dump = t.dir.path() + "/";
    // The wait outlasts the last scenario line, due at 30. The empty answer saves under
    // BK151200.BK, which is then loaded by name without its ending. A load shows the last page of
    // LATEST, so PgUp is needed before the second dump can match the first.
    t.script("wait 35\nkey p\ntext " + dump + "posits1.txt\nkey l\ntext " + dump + "latest1.txt\n"
             "key ctrl-S\nline \nkey alt-Z\nkey ctrl-L\nline BK151200\n"
             "key p\ntext " + dump + "posits2.txt\nkey l\nkey PgUp\ntext " + dump + "latest2.txt\n");
    try {
        for (;;)
            if (!mainLoopPass(t.s)) t.pf.clock().idle();
    } catch (const StationExit&) {
    }
    EXPECT_TRUE(t.dir.exists("BAKS/BK151200.BK"));
    EXPECT_TRUE(t.dir.exists("HSTS/TK151200.HST"));
    EXPECT_TRUE(t.dir.exists("LOGS/BL151200.LOG"));
    EXPECT_EQ(t.s.st.latestCount, 20);
    const std::string posits = t.dir.read("posits1.txt");
    EXPECT_NE(posits.find("TAC16     151200 @151200/3839.60N/07620.40W>mobile 16"), std::string::npos) << posits;
    EXPECT_EQ(t.dir.read("posits2.txt"), posits);
    const std::string latest = t.dir.read("latest1.txt");
    EXPECT_NE(latest.find("N0CALL-13 151200 @151200/mobile 13"), std::string::npos) << latest;
    EXPECT_EQ(t.dir.read("latest2.txt"), latest);
}

}  // namespace
}  // namespace tavr

namespace tavr {
namespace {

// The installed program, headless, on a station directory it may not write (run as an unprivileged user
// when the tests run as root, who may write anywhere): the save says why on row 24 instead of claiming it
// saved, and the quit dialog asks before it ends with the tables lost.
TEST(Backup, AReadOnlyStationDirectorySaysSoAtCtrlSAndAtQuit) {
    test::TempDir dir;
    dir.write("station/CFIG403.TAV", test::kTestConfiguration);
    std::filesystem::create_directories(dir.file("station/BAKS"));
    std::filesystem::create_directories(dir.file("out"));
    dir.write("out/scenario.txt", "");
    // Enter accepts the offered name. The later dump is taken while the quit dialog waits for its
    // answer, and the y then lets the program end.
    dir.write("out/script.txt", "wait 1\nkey ctrl-S\nkey Enter\nwait 1\ntext " + dir.file("out/saved.txt") +
                                    "\nkey Q\nkey Q\nline 0\nwait 5\ntext " + dir.file("out/quit.txt") + "\nkey y\n");
    namespace fs = std::filesystem;
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    // Write permission is taken away only after all the files are in place. The directory out is
    // opened to everyone, because the program writes its screen dumps there, possibly as another
    // user.
    for (const char* d : {"", "/station", "/station/BAKS"}) fs::permissions(dir.path() + d, readOnly);
    fs::permissions(dir.file("station/CFIG403.TAV"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.file("out"), fs::perms::all);
    // Root ignores permission bits, so the program has to give up that identity for the
    // directories to be read-only to it. The log is opened by the shell, under the user of the
    // test.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string cmd = asUser + TAVR_BINARY " --headless --root " + dir.file("station") + " --com1 sim-tnc:" +
                            dir.file("out/scenario.txt") + " --script " + dir.file("out/script.txt") + " >" +
                            dir.file("out/log") + " 2>&1";
    const int status = std::system(cmd.c_str());
    // The permissions come back before the first assertion, which may leave the function.
    // Otherwise the temporary directory could not be removed, and its destructor ignores such
    // errors.
    for (const char* d : {"", "/station", "/station/BAKS"}) fs::permissions(dir.path() + d, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("out/log");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("out/log");
    auto row = [&](const std::string& dump, int r) {
        const std::string text = dir.read("out/" + dump);
        // A missing or short dump gives an empty row, so the comparison fails with the log
        // attached instead of substr throwing.
        return text.size() >= static_cast<size_t>(r) * 81 ? text.substr(static_cast<size_t>(r - 1) * 81, 80) : "";
    };
    const std::string message = "BAKS\\BK151200.BK: permission denied (a read-only file or directory)";
    EXPECT_EQ(row("saved.txt", 24), message + std::string(80 - message.size(), ' ')) << dir.read("out/log");
    EXPECT_EQ(row("quit.txt", 22).substr(0, 33), " BACKUP.BK could not be written: ");
    // A failed save must not leave an empty or partial file behind, neither from Ctrl-S nor from
    // the quit.
    EXPECT_TRUE(fs::is_empty(dir.file("station/BAKS")));
}

}  // namespace
}  // namespace tavr
