/*
 * Saves the track history and the beacon list to files named after the current time, and plays a
 * saved or in-memory track back on the map. Both flushes go through one writer and shorten their
 * table only when it reports success, so a failed write keeps the entries for a later attempt.
 * Replay reads lines from a chosen file or slots of the track buffer, puts each record in one
 * reserved entry of the position list and has the ordinary plotting routines draw it.
 */
#include <optional>
#include <string>

#include "core/DataFile.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "platform/Keys.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {

// Writes records 1..count to the log file of the name in the directory when the log is on or the
// write is forced, after what a file of that name already holds (a flush earlier in the same minute).
// True when the table may be emptied: written, or not to be written at all.
template <class Records>
bool writeLog(Station& s, bool force, const std::string& label, const std::string& name, const char* directory,
              const Records& records, int count) {
    // With the log off and no force, nothing is written yet the caller still shortens its table,
    // which keeps the table from filling up.
    if (!s.st.logEnabled && !force) return true;
    s.screen().print(label + name);
    const std::string path = inDirectory(name, directory);
    OutputFile out(s, path);
    std::string before;
    if (s.pf.files().read(path, before) == 0 && !before.empty()) {
        // An earlier part without a final line end would otherwise run into the first new record.
        if (!before.ends_with('\n')) before += "\r\n";
        out.put(before);
    }
    for (int i = 1; i <= count; ++i) out.line(records[i].trimmedView());
    return out.commit() == 0;
}

}  // namespace

// After the write the buffer is not left empty: it restarts with the present position of each
// listed station, so the next file begins from known places.
void flushTrack(Station& s, bool force) {
    ProgramState& st = s.st;
    if (st.trackCount < 1) return;
    if (!writeLog(s, force, " | TRACK-HISTORY=", "TK" + st.dtg + ".HST", "HSTS", st.trackBuffer, st.trackCount))
        return;
    reseedTrack(s);
    s.bell();
}

// The newest ten entries stay in the list and are written again by the next flush: after 49
// entries, numbers 40 to 49 become 1 to 10.
void flushBeaconLog(Station& s, bool force) {
    ProgramState& st = s.st;
    if (st.allCount < 1) return;
    if (!writeLog(s, force, " | BEACON-LOG=", "BL" + st.dtg + ".LOG", "LOGS", st.allBeacons, st.allCount)) return;
    keepLastBeacons(s);
    s.bell();
}

namespace {

void replayBanner(Station& s) {
    Framebuffer& fb = s.screen();
    fb.printAt(1, 51, " **** REPLAYING TRACKS *** ");
    boxNoticeArea(s, 11);
    fb.printAt(24, 1, " *** REPLAY COMMANDS: PgUp/Dn, HOME, Calls, Slow, Fast, Pause(SPACE), Quit *** ");
    boxTextRow(s, 24, 14);
}

// Asks for a track file among those in HSTS and reads it into file; false when it cannot be read.
bool chooseTrackFile(Station& s, std::optional<InputFile>& file) {
    Framebuffer& fb = s.screen();
    startPage(s, View::Other);
    for (const char* text : {"Track history files are automatically saved when ever a system save (ctrl-S)",
                             "is performed, or periodically whenever 198 position reports have been logged.",
                             "Track history files are named TKddhhmm.HST where ddhhmm is the day, hour and",
                             "minute that the file was saved. If several files result from one event, they",
                             "can be concatenated together using any editor and renamed for easy recall.", "",
                             "The following TRACK HISTORY files are in this directory:", ""}) {
        fb.print(text);
        fb.newLine();
    }
    listFileNames(s, "HSTS\\*.hst");
    openPrompt(s);
    fb.print("Enter Filename desired ");
    std::string name = readLine(s);
    // The search starts at the second character, so "TK011230" becomes "TK011230.HST", a name with
    // its own extension stays as typed, and a leading dot does not count as one.
    if (name.find('.', 1) == std::string::npos) name += ".HST";
    s.st.lastError = 0;
    file.emplace(s, inDirectory(name, "HSTS"));
    s.st.viewMode = View::Other;
    if (file->ok()) return true;
    openPrompt(s);
    fb.print("FILE ERROR!");
    return false;
}

}  // namespace

// Returns false only when a chosen file cannot be read; the end of the track and Q both give true.
// Any answer but F replays from memory.
bool replayTracks(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const bool deadReckoning = st.deadReckoning;
    openPrompt(s);
    fb.print("REPLAY from track history (F)ile or from (M)emory? _");
    std::optional<InputFile> file;
    if (readOneKey(s) == "F" && !chooseTrackFile(s, file)) return false;
    openPrompt(s);
    fb.print("Enter one unit callsign, or RETURN to see all ");
    const std::string filter = upper(readLine(s));

    if (st.viewMode != View::Map) selectMap(s);
    else closePrompt(s);
    const bool mapShown = st.viewMode == View::Map;
    float delay = 0.4f;
    bool paused = false;
    replayBanner(s);
    // Changed only after the last early return, so that every way out leaves the operator's
    // setting as it was.
    st.deadReckoning = false;
    int next = 1;  // the next TrackBuffer slot when replaying from memory
    bool plotted = false;
    PositRecord rec;
    for (;;) {
        if (!mapShown) fb.printAt(15, 40, "MAP not FOUND!");
        // While paused, rec keeps its value and the same record is drawn again on each pass, so
        // keys such as zoom still work.
        if (paused) {
            fb.printAt(1, 51, " PAUSE!  Hit (P) to continue ");
        } else if (file) {
            if (file->eof()) break;
            rec.assign(file->readLine());
        } else {
            if (next > st.trackCount) break;
            rec = st.trackBuffer[next++];
        }
        // The filter matches the start of the callsign, so "W1" shows every station beginning with
        // it. Other records are passed over without delay.
        if (upper(rec.col(1, static_cast<int>(filter.size()))) != filter) continue;
        fb.printAt(25, 1, rec.col(1, 79));
        // This must come before the slot is overwritten, since the old vector can only be drawn
        // over from the record that produced it.
        if (plotted) drawCourseVector(s, kReplaySlot, 0);
        st.positList[kReplaySlot] = rec;
        st.curPosit = kReplaySlot;
        plotStation(s);
        plotted = true;
        LatLon pos;
        const bool placed = stationPosition(s, kReplaySlot, pos);
        if (placed) fb.circle(projectX(s, pos.lon), projectY(s, pos.lat), 3, 11);
        const std::string key = upper(s.pf.keyboard().poll());
        if (!key.empty()) {
            if (placed) {
                st.cursorLat = pos.lat;
                st.cursorLon = pos.lon;
                drawCursor(s);
            }
            if (key == keys::extended(keys::kPgUp)) zoomMap(s, 2);
            else if (key == keys::extended(keys::kPgDn)) zoomMap(s, 0.5f);
            else if (key == keys::extended(keys::kHome)) zoomMap(s, 1);
            else if (key == "C") st.features.call = !st.features.call;
            else if (key == "F") delay = 0.1f;
            else if (key == "S") delay = 0.4f;
            else if (key == "P" || key == " ") paused = !paused;
            else if (key == "Q") break;
            // The pause notice is written at the same place as the banner, so the banner is put
            // back after each key.
            replayBanner(s);
        }
        plainDelay(s, delay);
    }
    st.positList[kReplaySlot].clear();
    fb.printAt(24, 1, std::string(79, ' '));
    fb.box(0, 23 * st.rowHeight - 1, 639, 24 * st.rowHeight, fb.background());
    st.cursorLat = st.centreLat;
    st.cursorLon = st.centreLon;
    st.deadReckoning = deadReckoning;
    return true;
}

}  // namespace tavr
