#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/ErrorHandler.h"
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "tables/Tables.h"

namespace tavr {

namespace {

constexpr const char* kBackupDirectory = "BAKS";
constexpr const char* kQuitBackup = "BACKUP.BK";
constexpr int kMostBeacons = 48;  // the AllBeaconsList never keeps its 49th entry
constexpr int kMostHours = 23;
constexpr size_t kZone = 14;

// Items of a print list in its zones of 14 columns, the last one ending the text.
std::string inZones(std::initializer_list<std::string> items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text.resize((text.size() + kZone - 1) / kZone * kZone, ' ');
        text += item;
    }
    return text;
}

// File names are matched without regard to case, so "backup.bk" is the quit backup too.
bool endsWithQuitBackup(const std::string& name) { return upper(name).ends_with(kQuitBackup); }

// Why a name typed for a backup cannot be one, or "". Backups stay in BAKS, where no file of the station
// itself is: a name with a drive or a directory would reach them, and a station file's own name would
// only be mistaken for it.
std::string refusedBackupName(const std::string& name) {
    if (name.find_first_of("\\/:") != std::string::npos || name.starts_with('.'))
        return "backups are kept in BAKS; type a file name without a directory";
    // They match several names: the file system would refuse the name without saying why.
    if (name.find_first_of("*?") != std::string::npos) return "a file name has no * or ?";
    const std::string file = upper(name);
    const bool own = file.starts_with("CFIG403.") || file.ends_with(".MAP") || file == "RESTORE.TNC" ||
                     file == "MAPLIST.TAV" || file == "CAPGRID.DAT" || file == "NWSPOSNS.DAT" ||
                     file == "NWSDATA.TXT";
    return own ? name + " is a file of the station itself, not a backup" : "";
}

// A backup file as read, before it touches the tables.
struct BackupContents {
    int latest = 0, posits = 0, beacons = 0, hours = 0;
    float lat = 0, lon = 0, range = 0;
    std::vector<std::string> lines;  // the LatestList, PositList and AllBeaconsList sections
    std::vector<int16_t> heard;      // slot 1..hours, entry 0..latest
};

// Reads the whole file; false when it is not a backup this station can take (a count that is no whole
// number or beyond its table, a section shorter than its count), with the error handler told and the
// reason in why.
bool readContents(Station& s, InputFile& in, BackupContents& b, std::string& why) {
    s.st.lastError = 0;
    // Reading stops at the first number that is missing, not a number or out of its range.
    auto fail = [&](const std::string& reason) {
        if (why.empty()) why = reason;
    };
    auto shown = [](double v) {  // the number text without its blank sign position
        const std::string t = numberTextBare(v);
        return t.starts_with(' ') ? t.substr(1) : t;
    };
    auto cutShort = [&](const std::string& what) {
        if (s.st.lastError != 0) fail("it is cut short before " + what);
    };
    auto number = [&](const char* what, double least, double most) {
        if (!why.empty()) return 0.0;
        const double v = in.readNumber();
        cutShort(what);
        if (!in.numbersValid()) fail(std::string(what) + " is not a number");
        if (v < least || v > most)
            fail(std::string(what) + " " + shown(v) + " is not within " + shown(least) + " to " + shown(most));
        return why.empty() ? v : 0.0;
    };
    auto count = [&](const char* what, int most) {
        const double v = number(what, 0, most);
        if (v != std::floor(v)) fail(std::string(what) + " " + shown(v) + " is not a whole number");
        return static_cast<int>(v);
    };
    constexpr double kAny = std::numeric_limits<double>::max();
    b.latest = count("the LATEST count", kLatestCapacity);
    b.posits = count("the POSITS count", kPositCapacity);
    b.beacons = count("the ALL BEACONS count", kMostBeacons);
    b.hours = count("the hour count", kMostHours);
    b.lat = static_cast<float>(number("the map latitude", -kAny, kAny));
    b.lon = static_cast<float>(number("the map longitude", -kAny, kAny));
    b.range = static_cast<float>(number("the map range", -kAny, kAny));
    for (int k = b.latest + b.posits + b.beacons; why.empty() && k > 0; --k) {
        b.lines.push_back(in.readLine());
        cutShort("its last station line");
    }
    for (int k = b.hours * (b.latest + 1); why.empty() && k > 0; --k)
        b.heard.push_back(static_cast<int16_t>(std::lround(number("a WHEN HEARD count", INT16_MIN, INT16_MAX))));
    if (!why.empty() && s.st.lastError == 0) errorHandler(s, err::kPastEndOfFile);
    return why.empty();
}

// Where a section goes: from entry `from` up to the new count of its table. Appending takes the file's
// entries after those held, up to the capacity; past it the table ends one short of it, as a full table
// does, but never below what it held.
int sectionStart(int& count, int fileCount, int capacity, bool append) {
    if (!append) {
        count = fileCount;
        return 1;
    }
    const int from = count + 1;
    count += fileCount;
    if (count > capacity) count = std::max(capacity - 1, from - 1);
    return from;
}

void applyContents(Station& s, const BackupContents& b, bool append) {
    ProgramState& st = s.st;
    const int latestFrom = sectionStart(st.latestCount, b.latest, kLatestCapacity, append);
    const int positFrom = sectionStart(st.positCount, b.posits, kPositCapacity, append);
    if (!append) releasePositsFrom(s, 1);
    st.centreLat = b.lat;
    st.centreLon = b.lon;
    st.range = b.range;
    auto line = b.lines.begin();
    for (int k = 0; k < b.latest; ++k, ++line) {
        const int i = latestFrom + k;
        if (i > st.latestCount) continue;  // no room left: read and dropped
        st.latestList[i].assign(*line);
        clearHeardHistory(s, i);
    }
    for (int k = 0; k < b.posits; ++k, ++line) {
        const int i = positFrom + k;
        if (i > st.positCount) continue;
        st.positList[i].assign(*line);
        // Objects this station uplinked are not sent again by it from a loaded file, nor their kills.
        if (st.positList[i].at(18) == '+') st.positList[i].set(18, '*');
        st.ownKill[i] = false;
    }
    if (append) return;
    st.allCount = b.beacons;
    st.hourSlot = b.hours;
    for (int k = 1; k <= b.beacons; ++k, ++line) st.allBeacons[k].assign(*line);
    auto count = b.heard.begin();
    for (int slot = 1; slot <= b.hours; ++slot)
        for (int i = 0; i <= b.latest; ++i) st.whenHeard[slot][i] = *count++;
}

// The answer to the reload question as a file name: digits alone name a frequency file of the band.
std::string reloadName(std::string answer, bool hf) {
    answer = upper(answer);
    const bool digits = std::all_of(answer.begin(), answer.end(), [](unsigned char c) { return std::isdigit(c); });
    if (digits && !hf && answer.size() < 5) answer = "FREQ" + answer;
    if (digits && hf && answer.size() < 7) answer = "HF" + answer;
    if (answer.find('.', 1) == std::string::npos) answer += ".BK";
    return answer;
}

// Lists the backup files and asks for one; "" when the operator wants none.
std::string askReloadName(Station& s) {
    Framebuffer& fb = s.screen();
    startPage(s, View::Other);
    fb.newLine();
    for (const char* text : {"The following backup files are available.  Typically you save files for special",
                             "events and for each frequency you monitor.  To facilitate reloading frequency ",
                             "files, you only need to type the numeric digits (for the band you are on)."}) {
        fb.print(text);
        fb.newLine();
    }
    fb.newLine();
    listFileNames(s, "BAKS\\*.BK");
    fb.newLine();
    fb.print("Enter file for reload (or CR for none):");
    return readLine(s);
}

}  // namespace

void listFileNames(Station& s, const std::string& pattern) {
    Framebuffer& fb = s.screen();
    // Several names to a line, in columns of 16.
    for (const std::string& name : s.pf.files().list(pattern)) {
        if (fb.cursorCol() > 1 && fb.cursorCol() + static_cast<int>(name.size()) > Framebuffer::kCols) fb.newLine();
        fb.print(name);
        fb.print(std::string(16 - (fb.cursorCol() - 1) % 16, ' '));
    }
    fb.newLine();
}

std::string inDirectory(const std::string& name, const std::string& directory) {
    if ((name.size() >= 2 && name[1] == ':') || name.starts_with('\\') || name.starts_with('.')) return name;
    return directory + "\\" + name;
}

bool saveBackup(Station& s, const std::string& given) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;
    std::string name = given;
    if (name.empty()) {
        name = st.frequencyFileName.empty() ? "BK" + st.dtg + ".BK" : st.frequencyFileName;
        fb.printAt(25, 1, kBlankRow);
        fb.box(0, 23 * rh, 639, 24 * rh, 11);
        fb.printAt(24, 2, "Consider using the format FREQxxxx or HFxxxxx for saving stations on this freq");
        openPrompt(s);
        fb.print("Enter file if other than (" + name + ")");
        const std::string answer = readLine(s);
        if (!answer.empty()) name = answer;
    }
    if (name.find('.', 2) == std::string::npos) name += ".BK";
    if (const std::string why = refusedBackupName(name); !why.empty()) {
        fileProblem(s, "NOT SAVED: " + why);
        return false;
    }
    fb.printAt(24, 1, kBlankRow);
    fb.printAt(24, 1, "SAVING BACKUP=" + name);

    const std::string path = inDirectory(name, kBackupDirectory);
    OutputFile out(s, path);
    out.line(inZones({numberText(st.latestCount), numberText(st.positCount), numberText(st.allCount),
                      numberText(st.hourSlot)}));
    out.line(numberText(st.centreLat) + numberText(st.centreLon) + numberText(st.range));
    for (int i = 1; i <= st.latestCount; ++i) out.line(st.latestList[i].trimmedView());
    for (int i = 1; i <= st.positCount; ++i) out.line(st.positList[i].trimmedView());
    for (int i = 1; i <= st.allCount; ++i) out.line(st.allBeacons[i].trimmedView());
    for (int slot = 1; slot <= st.hourSlot; ++slot)
        for (int i = 0; i <= st.latestCount; ++i) out.put(numberText(st.whenHeard[slot][i]));
    if (const int e = out.commit(); e != 0) {
        // Never left as if it had worked: the handler said why over the SAVING line, or this says so.
        if (!saidOnRow24(e)) fileProblem(s, "NOT SAVED: " + path);
        return false;
    }

    s.bell();
    fb.box(0, 22 * rh, 639, 24 * rh, 14);
    if (!endsWithQuitBackup(name)) {
        flushTrack(s, true);
        flushBeaconLog(s, true);
    }
    return true;
}

void loadBackup(Station& s, bool append, const std::string& given) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    std::string name = given;
    if (name.empty()) {
        const std::string answer = askReloadName(s);
        if (answer.empty()) {
            resumeProcessing(s);
            fb.newLine();
            fb.newLine();
            fb.print("load aborted... ");
            return;
        }
        name = reloadName(answer, st.hfMode);
    }
    if (name.starts_with("FREQ") || name.starts_with("HF")) st.frequencyFileName = name;

    const std::string path = inDirectory(name, kBackupDirectory);
    InputFile in(s, path);
    if (!in.ok()) return;
    BackupContents contents;
    std::string why;
    if (!readContents(s, in, contents, why)) {
        fileProblem(s, path + " not loaded: " + why);
        return;
    }
    applyContents(s, contents, append && st.positCount >= 1 && st.latestCount >= 1);

    st.lastKey = "L";
    st.listFirst = st.latestCount - 16;
    st.backupLoadTime = s.now();
    showLatest(s);
}

}  // namespace tavr
