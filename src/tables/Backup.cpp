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
bool endsWithQuitBackup(const std::string& name) { return upperKey(name).ends_with(kQuitBackup); }

// A backup file as read, before it touches the tables.
struct BackupContents {
    int latest = 0, posits = 0, beacons = 0, hours = 0;
    float lat = 0, lon = 0, range = 0;
    std::vector<std::string> lines;  // the LatestList, PositList and AllBeaconsList sections
    std::vector<int16_t> heard;      // slot 1..hours, entry 0..latest
};

// Reads the whole file; false when it is not a backup this station can take (a count that is no whole
// number or beyond its table, a section shorter than its count), with the error handler told.
bool readContents(Station& s, InputFile& in, BackupContents& b) {
    s.st.lastError = 0;
    // Reading stops at the first number that is missing, not a number or out of its range.
    bool ok = true;
    auto number = [&](double least, double most) {
        const double v = ok ? in.readNumber() : 0;
        ok = ok && s.st.lastError == 0 && in.numbersValid() && v >= least && v <= most;
        return ok ? v : 0;
    };
    auto count = [&](int most) {
        const double v = number(0, most);
        ok = ok && v == std::floor(v);
        return static_cast<int>(v);
    };
    constexpr double kAny = std::numeric_limits<double>::max();
    b.latest = count(kLatestCapacity);
    b.posits = count(kPositCapacity);
    b.beacons = count(kMostBeacons);
    b.hours = count(kMostHours);
    b.lat = static_cast<float>(number(-kAny, kAny));
    b.lon = static_cast<float>(number(-kAny, kAny));
    b.range = static_cast<float>(number(-kAny, kAny));
    for (int k = b.latest + b.posits + b.beacons; ok && k > 0; --k) {
        b.lines.push_back(in.readLine());
        ok = s.st.lastError == 0;
    }
    for (int k = b.hours * (b.latest + 1); ok && k > 0; --k)
        b.heard.push_back(static_cast<int16_t>(std::lround(number(INT16_MIN, INT16_MAX))));
    if (!ok && s.st.lastError == 0) errorHandler(s, err::kPastEndOfFile);
    return ok;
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
        // Objects this station uplinked are not sent again by it from a loaded file.
        if (st.positList[i].at(18) == '+') st.positList[i].set(18, '*');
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
    answer = upperKey(answer);
    const bool digits = std::all_of(answer.begin(), answer.end(), [](unsigned char c) { return std::isdigit(c); });
    if (digits && !hf && answer.size() < 5) answer = "FREQ" + answer;
    if (digits && hf && answer.size() < 7) answer = "HF" + answer;
    if (answer.find('.', 1) == std::string::npos) answer += ".BK";
    return answer;
}

// Lists the backup files and asks for one; "" when the operator wants none.
std::string askReloadName(Station& s) {
    Framebuffer& fb = s.screen();
    startPage(s, "OTHR");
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

void saveBackup(Station& s, const std::string& given) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;
    std::string name = given;
    if (name.empty()) {
        name = st.frequencyFileName.empty() ? "BK" + st.dtg + ".BK" : st.frequencyFileName;
        fb.printAt(25, 1, std::string(80, ' '));
        fb.box(0, 23 * rh, 639, 24 * rh, 11);
        fb.printAt(24, 2, "Consider using the format FREQxxxx or HFxxxxx for saving stations on this freq");
        openPrompt(s);
        fb.print("Enter file if other than (" + name + ")");
        const std::string answer = readLine(s);
        if (!answer.empty()) name = answer;
    }
    if (name.find('.', 2) == std::string::npos) name += ".BK";
    fb.printAt(24, 1, std::string(80, ' '));
    fb.printAt(24, 1, "SAVING BACKUP=" + name);

    OutputFile out(s, inDirectory(name, kBackupDirectory));
    out.line(inZones({numberText(st.latestCount), numberText(st.positCount), numberText(st.allCount),
                      numberText(st.hourSlot)}));
    out.line(numberText(st.centreLat) + numberText(st.centreLon) + numberText(st.range));
    for (int i = 1; i <= st.latestCount; ++i) out.line(st.latestList[i].trimmedView());
    for (int i = 1; i <= st.positCount; ++i) out.line(st.positList[i].trimmedView());
    for (int i = 1; i <= st.allCount; ++i) out.line(st.allBeacons[i].trimmedView());
    for (int slot = 1; slot <= st.hourSlot; ++slot)
        for (int i = 0; i <= st.latestCount; ++i) out.put(numberText(st.whenHeard[slot][i]));
    if (out.commit() != 0) return;

    s.bell();
    fb.box(0, 22 * rh, 639, 24 * rh, 14);
    if (!endsWithQuitBackup(name)) {
        flushTrack(s, true);
        flushBeaconLog(s, true);
    }
}

void loadBackup(Station& s, bool append, const std::string& given) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    std::string name = given;
    if (name.empty()) {
        const std::string answer = askReloadName(s);
        if (answer.empty()) {
            startPage(s, "OTHR");
            fb.printAt(1, 1, "TAVR HAS RESUMED PROCESSING...");
            fb.printAt(23, 1, "Enter next TAVR command...");
            fb.newLine();
            fb.newLine();
            fb.print("load aborted... ");
            return;
        }
        name = reloadName(answer, st.hfMode);
    }
    if (name.starts_with("FREQ") || name.starts_with("HF")) st.frequencyFileName = name;

    InputFile in(s, inDirectory(name, kBackupDirectory));
    if (!in.ok()) return;
    BackupContents contents;
    if (!readContents(s, in, contents)) return;
    applyContents(s, contents, append && st.positCount >= 1 && st.latestCount >= 1);

    st.lastKey = "L";
    st.listFirst = st.latestCount - 16;
    st.backupLoadTime = s.now();
    showLatest(s);
}

}  // namespace tavr
