#include <string>

#include "core/DataFile.h"
#include "tables/Tables.h"

namespace tavr {

namespace {

// Writes records 1..count to the log file of the name in the directory when the log is on or the
// write is forced, after what a file of that name already holds (a flush earlier in the same minute).
// True when the table may be emptied: written, or not to be written at all.
template <class Records>
bool writeLog(Station& s, bool force, const std::string& label, const std::string& name, const char* directory,
              const Records& records, int count) {
    if (!s.st.logEnabled && !force) return true;
    s.screen().print(label + name);
    const std::string path = inDirectory(name, directory);
    OutputFile out(s, path);
    std::string before;
    if (s.pf.files().read(path, before) == 0 && !before.empty()) {
        if (!before.ends_with('\n')) before += "\r\n";
        out.put(before);
    }
    for (int i = 1; i <= count; ++i) out.line(records[i].trimmedView());
    return out.commit() == 0;
}

}  // namespace

void flushTrack(Station& s, bool force) {
    ProgramState& st = s.st;
    if (st.trackCount < 1) return;
    if (!writeLog(s, force, " | TRACK-HISTORY=", "TK" + st.dtg + ".HST", "HSTS", st.trackBuffer, st.trackCount))
        return;
    reseedTrack(s);
    s.bell();
}

void flushBeaconLog(Station& s, bool force) {
    ProgramState& st = s.st;
    if (st.allCount < 1) return;
    if (!writeLog(s, force, " | BEACON-LOG=", "BL" + st.dtg + ".LOG", "LOGS", st.allBeacons, st.allCount)) return;
    keepLastBeacons(s);
    s.bell();
}

// Filled in with the track replay, which draws on the map.
void replayTracks(Station&) {}

}  // namespace tavr
