#include <algorithm>

#include "core/DataFile.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "help/Help.h"
#include "platform/Script.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {

constexpr std::string_view kEscape = "\x1b";

// The text area of the terminal screens, rows 1 to 24 (row 25 keeps the screen's notice). What a device
// sends is shown, never acted on: a carriage return or a line feed (the pair counts once) starts a new
// line, every other byte is drawn as its character, and the area scrolls up when it is full.
class TerminalArea {
public:
    explicit TerminalArea(Framebuffer& fb) : fb_(fb) {}

    void show(std::string_view text) {
        for (const char c : text) {
            const bool pair = last_ == '\r' && c == '\n';
            last_ = c;
            if (c == '\r' || c == '\n') {
                if (!pair) newLine();
                continue;
            }
            if (col_ > Framebuffer::kCols) newLine();
            fb_.printAt(row_, col_++, std::string_view(&c, 1));
        }
        fb_.locate(row_, std::min(col_, Framebuffer::kCols));
    }
    void newLine() {
        col_ = 1;
        if (row_ < kLastRow) ++row_;
        else fb_.scrollUp(1, kLastRow);
    }
    // Starts the next line unless the present one is still empty.
    void lineStart() {
        if (col_ > 1) newLine();
    }
    // A character typed away: its cell gets the bar that marks the typing position.
    void backspace() {
        col_ = std::clamp(col_ - 1, 1, Framebuffer::kCols);
        fb_.printAt(row_, col_, "\x16");
        fb_.locate(row_, col_);
    }

private:
    static constexpr int kLastRow = 24;
    Framebuffer& fb_;
    int row_ = 1, col_ = 1;
    char last_ = 0;
};

// A key, however long it takes.
std::string waitForKey(Station& s) {
    for (;;) {
        std::string key = s.pf.keyboard().poll();
        if (!key.empty()) return key;
        s.pf.clock().idle();
    }
}

// The path the TNC holds, from its read-back "UNPROTO TAVR VIA path". A reply without "VIA" is not a
// read-back (no TNC, no answer, an error) and leaves the path as it was.
void readPathBack(Station& s) {
    sendTncLine(s, "UN ");
    const std::string reply = readTncReply(s, 1).answer;
    const size_t via = upper(reply).find("VIA", 8);
    if (via != std::string::npos) s.st.unprotoPath = reply.substr(std::min(via + 4, reply.size()));
}

const char* const kWideExplanation[] = {
    " A WIDE digipeater repeats packets for a whole area.  A station that stands high",
    " and hears far can stand in for a missing one for a while: it answers to the",
    " alias WIDE, so that mobiles and distant stations can go via WIDE through it.",
    "",
    " Do this only for a short time and only where no permanent WIDE serves the area:",
    " two WIDEs within range of each other repeat every packet twice and the copies",
    " collide.  While it is WIDE, the TNC repeats every packet it hears via WIDE, so",
    " leave it on the air.  Your position report tells the net that you are a WIDE",
    " digipeater set by hand, and the TNC no longer answers to RELAY, the alias the",
    " station gives it at every initialisation.",
    "",
    " The alias lasts until the TNC is initialised again (^I, TAB, or the HF/VHF",
    " switch ^H), which sets MYA RELAY on VHF once more.  Nothing else changes: the",
    " station goes on receiving and transmitting as before.",
};

const char* const kQuitExplanation[] = {
    " On quitting, TAVR saves its station lists and the map view in BACKUP.BK, which",
    " the next quit writes over.  To keep a situation, save it first with ^S: the",
    " default names carry the date-time group, so every saved file is unique, and",
    " the beacon log and track history saved with it are named the same way:",
    "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST",
};

const char* const kRestoreExplanation[] = {
    " The TNC parameters ECHO, MCOM, BK, MSTAMP, FLOW, HEADERLINE, LFADD, SCRN and",
    " AUTOLF are now set back by the commands of RESTORE.TNC (every line after its",
    " first), so that the TNC suits a terminal program again.  The N command shows",
    " the AEA commands that are used in place of the TAPR ones.",
};

}  // namespace

void tncTerminal(Station& s, std::string_view header) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    writeTnc(s, "\x03\r");

    startPage(s, View::Other);
    TerminalArea area(fb);
    // The notice of a connecting station stays on the screen above what the TNC sends.
    if (!header.empty()) {
        area.show(header);
        area.newLine();
        area.newLine();
    }
    for (const char* c : {"FLOW on", "BK off", "Echo ON"}) tncCommand(s, c);
    if (header.starts_with("*** CONN")) {
        tncDelay(s, 0.2f);
        sendTncLine(s, "K");
    }
    fb.printAt(25, 1, "**** POSITION monitoring is disabled.   To return to program, hit ESCAPE  ****");

    takeTncReplies(s);
    const bool ega = st.screenKind == "EGA";
    const int fg = fb.foreground(), bg = fb.background();
    if (ega) fb.setColours(15, 1);

    // The screen closes by itself after a while without a key, so that an unattended station goes back
    // to its work.
    const float silence = 120 + 120 * st.paceFactor;
    float lastKey = s.now();
    bool afterBackspace = false;
    for (;;) {
        const int32_t n = charsWaiting(s, kTncChannel);
        if (n > 0) {
            const std::string text = readChars(s, kTncChannel, n);
            // With BK off the TNC echoes a backspace as "\"; the screen shows the rub-out itself.
            if (!(afterBackspace && text == "\\")) area.show(text);
        }
        const std::string key = s.pf.keyboard().poll();
        if (!key.empty()) {
            lastKey = s.now();
            if (key == kEscape) break;
            // Extended keys (arrows, function keys) mean nothing to a TNC.
            if (key.size() == 1) writeTnc(s, key);
            afterBackspace = key == "\b";
            if (afterBackspace) area.backspace();
        } else if (elapsed(s.now(), lastKey) > silence) {
            break;
        } else if (n <= 0) {
            s.pf.clock().idle(silence - elapsed(s.now(), lastKey));
        }
    }

    if (ega) fb.setColours(fg, bg);
    writeTnc(s, kControlC);
    tncDelay(s, kCommandPause);
    for (const char* c : {"Echo OFF", "FLOW off", "D", "CONV"}) tncCommand(s, c);
    takeTncReplies(s);
    resumeProcessing(s);
}

void auxTerminal(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    openPrompt(s);
    fb.print("Talk to (G)PS/LORAN/WX port or TNC (T)? _");
    if (readOneKey(s) != "G") {
        tncTerminal(s);
        return;
    }
    if (!(st.gpsMode || st.wxStationMode || st.dfUnitMode)) {
        closePrompt(s);
        return;
    }

    startPage(s, View::Other);
    fb.printAt(25, 41, "[ ***  Hit ESC to return to TAVR *** ]");
    TerminalArea area(fb);
    // The line being typed is echoed on row 25, from column 1 again when it outgrows the row.
    int typed = 0;
    for (;;) {
        const std::string key = s.pf.keyboard().poll();
        if (key == kEscape) break;
        if (key.size() == 1) {
            const int col = typed++ % Framebuffer::kCols + 1;
            if (col == 1) fb.printAt(25, 1, kBlankRow);
            if (key == "\r") {
                writeChannel(s, kAuxChannel, "\r\n");
                typed = 0;
                area.lineStart();
            } else {
                fb.printAt(25, col, key);
                writeChannel(s, kAuxChannel, key);
            }
        }
        const int32_t n = charsWaiting(s, kAuxChannel);
        if (n > 0) area.show(readChars(s, kAuxChannel, n));
        else if (key.empty()) s.pf.clock().idle();
    }
    startPage(s, View::Other);
    fb.print("Enter next TAVR command...");
}

void changePath(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;
    showViaPage(s);
    writeTnc(s, kControlC);
    readTncReply(s, 1);
    readPathBack(s);
    fb.print("Your current path is via " + st.unprotoPath);
    fb.newLine();
    fb.newLine();
    fb.print("Enter new path DIGI1,DIGI2,ETC (or CR for no change)? ");
    fb.box(0, 0, 639, 19 * rh, 11);
    // Typed text cannot hold a line end, so the path stays within its one command.
    const std::string path = readLine(s);
    if (!path.empty()) {
        sendTncLine(s, "UNPROTO TAVR VIA " + path);
        tncDelay(s, 0.2f);
        tncDelay(s, 0.003f * static_cast<float>(path.size()));
        readTncReply(s, 1);
        readPathBack(s);
    }
    tncDelay(s, kCommandPause);
    sendTncLine(s, "conv");
    fb.box(0, 0, 639, 19 * rh, 14);
    drawControlPanel(s);
}

void setWideAlias(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;
    startPage(s, View::Other);
    printLines(fb, 2, kWideExplanation);
    fb.box(0, 0, 639, 21 * rh, 11);
    fb.printAt(18, 2, "PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (N)");
    if (readOneKey(s) == "Y") {
        fb.printAt(18, 62, "Y");
        fb.printAt(20, 2, "YOU ARE NOW WIDE!  To change back from WIDE, please TALK to TNC using Ctrl-T");
        fb.printAt(21, 2, "and set MYA RELAY, or hit ctrl-I to re-initialize your TNC.");
        writeTnc(s, kControlC);
        tncDelay(s, kCommandPause);
        tncCommand(s, "MYA WIDE");
        tncCommand(s, "conv");
        takeTncReplies(s);
        clearNotice(s);
        st.positList[0].setCol(45, "WIDE area TAVR digi (manually set) ");
    }
    fb.box(0, 0, 639, 21 * rh, 14);
}

void quitDialog(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const float k = st.rowScale;
    st.lastError = 0;
    InputFile restore(s, "RESTORE.TNC");

    startPage(s, View::Other);
    // Written on the dialog itself, where the operator can read it.
    if (!restore.ok()) fb.printAt(21, 2, "File RESTORE.TNC not found!...");
    printLines(fb, 2, kQuitExplanation);
    fb.printAt(10, 1, " Hit RETURN to go back to program.  Hit Q to quit..");
    fb.box(0, 0, 639, 117 * k, 10);
    if (upper(waitForKey(s)) != "Q") {
        resumeProcessing(s);
        return;
    }

    fb.printAt(10, 1, kBlankRow);
    fb.locate(12, 3);
    writeTnc(s, kControlC);
    s.bell();
    fb.box(0, 140 * k, 639, 198 * k, 14);
    fb.print("TAVR has enabled your TNC BEACON (with your position) every 20 mins (B E 120)");
    fb.printAt(13, 3, "To SILENCE your BEACON, enter 0.  Or enter a new value (if not 120)          ");
    std::string every = readLine(s, 13, 74);
    if (every.empty()) every = "120";
    tncCommand(s, "B E " + every);
    if (st.unprotoPath.find("GATE") != std::string::npos) tncCommand(s, "UN TAVR VIA RELAY");

    printLines(fb, 17, kRestoreExplanation);
    // One command a line: a line of the file cannot hold a control character that would switch the
    // TNC's mode or end the command early.
    if (restore.ok() && !restore.eof()) {
        restore.readLine();
        while (!restore.eof()) tncCommand(s, restore.readLine());
    }
    tncCommand(s, st.tncIsAea ? "ALFD ON" : "AUTOLF ON");
    fb.box(0, 214 * k, 639, 294 * k, 12);
    if (!saveBackup(s, "BACKUP.BK")) {
        // Ending now would lose the tables: the operator decides, with row 24 saying what went wrong.
        fb.printAt(22, 1, " BACKUP.BK could not be written: ending now loses the station tables.");
        fb.printAt(23, 1, " Hit RETURN to go back to the program and keep them.  Hit Y to end anyway..");
        if (upper(waitForKey(s)) != "Y") {
            initTnc(s);  // the TNC was just left as a terminal program wants it
            resumeProcessing(s);
            return;
        }
    }
    throw StationExit{0};
}

}  // namespace tavr
