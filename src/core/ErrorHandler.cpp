/*
 * Turns an error number into a notice on the screen and tells the caller whether to retry or
 * continue. The number is first kept in lastError, which callers such as the configuration reader
 * test afterwards. Line glitches are noted without a beep; file errors beep and name the current
 * file, so that name must be set before the file is touched. Numbers with no case of their own,
 * and syntax errors, print a dump of the state and end the run by throwing StationExit, which
 * runStation turns into the exit status.
 */
#include "core/ErrorHandler.h"

#include <algorithm>

#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "platform/Script.h"

namespace tavr {

namespace {

// Prints items in the 14-column zones of the screen, as a comma-separated print list does.
void printZones(Framebuffer& fb, std::initializer_list<std::string> items) {
    for (const std::string& item : items) {
        if (fb.cursorCol() != 1) {
            // Finds the first column of the next zone: from column 7 it is 15, so 8 blanks are
            // printed. An item that fills its zone exactly leaves the cursor on column 15, and the
            // next one then starts at 29.
            const int next = ((fb.cursorCol() - 1) / 14 + 1) * 14 + 1;
            if (next > Framebuffer::kCols) {
                fb.newLine();
            } else {
                fb.print(std::string(static_cast<size_t>(next - fb.cursorCol()), ' '));
            }
        }
        fb.print(item);
    }
    fb.newLine();
}

// Waits for a line from the operator before throwing, so that the dump can be read before the
// screen goes.
[[noreturn]] void fatalError(Station& s, int errorNumber) {
    Framebuffer& fb = s.screen();
    const ProgramState& st = s.st;
    fb.newLine();
    fb.print("TAVR error number = " + numberText(errorNumber) + ".  Here are Variables:");
    fb.newLine();
    printZones(fb, {"LM,PM:", numberText(st.curLatest), numberText(st.curPosit)});
    printZones(fb, {"a,I,J,K:", numberText(st.positCount), numberText(st.latestCount),
                    numberText(st.allCount), numberText(st.trackCount)});
    printZones(fb, {"X,Y,X1,Y1", numberText(st.cursorLat), numberText(st.cursorLon), numberText(st.centreLat),
                    numberText(st.centreLon)});
    std::string keyText;
    // Control codes in the last key would not show as text, so each is printed as "^".
    for (unsigned char c : st.lastKey) keyText += c < 32 ? '^' : static_cast<char>(c);
    printZones(fb, {"A$", keyText});
    fb.print("OOOPS!  Sorry, Found a bug!.  Hit RETURN to return to DOS");
    readLine(s, fb.cursorRow(), fb.cursorCol());
    throw StationExit{1};
}

// The directory part of a station name ("BAKS" of "BAKS\BK151200.BK"), or the name itself.
std::string directoryOf(const std::string& name) {
    // A separator in first place does not count: "\CFIG403.TAV" comes back whole, as there is no
    // directory name before it.
    const size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos || cut == 0 ? name : name.substr(0, cut);
}

}  // namespace

void fileProblem(Station& s, std::string_view text) {
    Framebuffer& fb = s.screen();
    // The row is blanked first, or the end of a longer earlier message would show behind a shorter
    // one.
    fb.printAt(24, 1, kBlankRow);
    fb.printAt(24, 1, text.substr(0, Framebuffer::kCols - 1));
}

// The text is both drawn and carried in the exception, because main prints the exit message on
// stderr once the station has ended.
void endStart(Station& s, const std::string& message, const std::string& detail) {
    s.screen().print(message);
    s.screen().newLine();
    s.screen().print(detail);
    throw StationExit{1, detail.empty() ? message : message + " " + detail};
}

// Must name the same errors as the cases of errorHandler that call fileProblem; a change to one
// needs the other.
bool saidOnRow24(int errorNumber) {
    return errorNumber == err::kPathNotFound || errorNumber == err::kPermissionDenied || errorNumber == err::kDiskFull;
}

ErrorAction errorHandler(Station& s, int errorNumber) {
    Framebuffer& fb = s.screen();
    s.st.lastError = errorNumber;
    fb.locate(1, kNoticeColumn);
    // These two return before the beeps. An overflow in GPS mode prints nothing, yet is still
    // stored in lastError and retried.
    switch (errorNumber) {
        case err::kDeviceIo:
            fb.print("  I/O-glitch-");
            return ErrorAction::Retry;
        case err::kBufferOverflow:
            if (!s.st.gpsMode) fb.print(" Comm-buffer-overflow");
            return ErrorAction::Retry;
        default:
            break;
    }
    s.beep(800, 3);
    s.beep(400, 3);
    switch (errorNumber) {
        case err::kFileNotFound:
        case err::kBadFileNumber:
        case err::kBadFileName: {
            const char* what = errorNumber == err::kFileNotFound ? "-NotFound"
                               : errorNumber == err::kBadFileNumber ? "-Bad#"
                                                                    : "-BadName";
            // A long name starts further left, so that the notice stays on row 1 and runs over nothing below.
            const std::string notice = s.st.currentFileName + what;
            // Moves the start left just far enough for the last character to land in the last
            // column. A notice longer than the row starts at column 1.
            if (notice.size() > kNoticeWidth)
                fb.locate(1, std::max(1, Framebuffer::kCols + 1 - static_cast<int>(notice.size())));
            fb.print(notice);
            fb.newLine();
            return ErrorAction::Continue;  // files are held only inside one operation: nothing stays open
        }
        // Beeps but prints no text; the caller learns of it from lastError, as readConfiguration
        // does when it drops a file that breaks off early.
        case err::kPastEndOfFile:
            return ErrorAction::Continue;
        case err::kSyntax:
            fb.print("SYNTAX-error");
            fb.newLine();
            break;
        case err::kPathNotFound:
            fileProblem(s, "ERROR! Check your TAVR SUBDIRECTORIES (no " + directoryOf(s.st.currentFileName) + ")");
            return ErrorAction::Continue;
        case err::kPermissionDenied:
            fileProblem(s, s.st.currentFileName + ": permission denied (a read-only file or directory)");
            return ErrorAction::Continue;
        case err::kDiskFull:
            fileProblem(s, s.st.currentFileName + " cannot be written: the disk is full");
            return ErrorAction::Continue;
        default:
            break;
    }
    // Reached by the cases that break instead of returning. It does not return, so no action is
    // needed after it.
    fatalError(s, errorNumber);
}

}  // namespace tavr
