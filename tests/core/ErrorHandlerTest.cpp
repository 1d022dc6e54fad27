/*
 * Drives the error handler with error numbers and checks what it shows, sounds and returns. The
 * handler records the number in the state and answers Retry or Continue, or, for an error it does
 * not expect, dumps variables and leaves by throwing StationExit. The guarded wrapper builds on
 * that answer: it calls an operation again while the handler says Retry, up to a limit. File
 * notices take their name from currentFileName, so the tests set it before the error is raised.
 */
#include <gtest/gtest.h>

#include "core/ErrorHandler.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

struct Reaction {
    int number;
    std::string shown;  // at row 1 from column 60
    // Compared only over its own length, so an empty text asks nothing of the screen.
    ErrorAction action;
    bool tones;
};

TEST(ErrorHandler, ShowsEachSurvivableErrorAndSaysWhatComesNext) {
    // Device and buffer errors are retried without a sound; the file errors go on and are
    // announced by two tones.
    const Reaction cases[] = {
        {err::kDeviceIo, "  I/O-glitch-", ErrorAction::Retry, false},
        {err::kBufferOverflow, " Comm-buffer-overflow", ErrorAction::Retry, false},
        {err::kFileNotFound, "BAKS\\EV.BK-NotFound", ErrorAction::Continue, true},
        {err::kBadFileNumber, "BAKS\\EV.BK-Bad#", ErrorAction::Continue, true},
        {err::kBadFileName, "BAKS\\EV.BK-BadName", ErrorAction::Continue, true},
        {err::kPastEndOfFile, "", ErrorAction::Continue, true},
    };
    for (const Reaction& c : cases) {
        test::TestStation t;
        t.s.st.currentFileName = "BAKS\\EV.BK";
        EXPECT_EQ(errorHandler(t.s, c.number), c.action) << c.number;
        EXPECT_EQ(t.s.st.lastError, c.number);
        // Column 60 is index 59, as screen columns count from 1.
        const std::string shown = t.row(1).substr(59, c.shown.size());
        EXPECT_EQ(shown, c.shown) << c.number;
        ASSERT_EQ(t.pf.tones().size(), c.tones ? 2u : 0u) << c.number;
        if (c.tones) {
            EXPECT_EQ(t.pf.tones()[0].hz, 800);
            EXPECT_EQ(t.pf.tones()[1].hz, 400);
            EXPECT_EQ(t.pf.tones()[1].ticks, 3);
        }
    }
}

// A file name too long for the notice area moves its notice left on row 1: the page below (the backup
// list of ctrl-L, say) is not written over.
TEST(ErrorHandler, ALongFileNameStaysOnRow1) {
    test::TestStation t;
    t.s.screen().printAt(2, 1, "The following backup files are available.");
    t.s.st.currentFileName = "BAKS\\NOSUCHFILE.BK";
    errorHandler(t.s, err::kFileNotFound);
    // Name and ending take 18 + 9 = 27 characters, but only 21 fit from column 60, so the notice
    // starts at 80 - 27 + 1 = 54 and still ends at the edge.
    EXPECT_EQ(t.at(1, 54, 27), "BAKS\\NOSUCHFILE.BK-NotFound");
    EXPECT_EQ(t.at(2, 1, 41), "The following backup files are available.");
}

// A file that cannot be written or reached is said in full on row 24, which the notices of row 1 (the
// ToGo box every five seconds) do not overdraw.
TEST(ErrorHandler, FileWriteFailuresAreSaidInFullOnRow24) {
    // A missing path is reported by its directory alone, the other two by the full file name.
    const std::pair<int, std::string> cases[] = {
        {err::kPathNotFound, "ERROR! Check your TAVR SUBDIRECTORIES (no BAKS)"},
        {err::kPermissionDenied, "BAKS\\EV.BK: permission denied (a read-only file or directory)"},
        {err::kDiskFull, "BAKS\\EV.BK cannot be written: the disk is full"},
    };
    for (const auto& [number, message] : cases) {
        test::TestStation t;
        t.s.st.currentFileName = "BAKS\\EV.BK";
        t.s.screen().printAt(24, 1, "SAVING BACKUP=EV.BK");
        EXPECT_EQ(errorHandler(t.s, number), ErrorAction::Continue) << number;
        EXPECT_EQ(t.s.st.lastError, number);
        // Padding to 80 columns makes the comparison cover the whole row, so nothing may stand
        // after the message.
        EXPECT_EQ(t.row(24), message + std::string(80 - message.size(), ' ')) << number;
        EXPECT_EQ(t.row(1), std::string(80, ' ')) << number;
        EXPECT_EQ(t.pf.tones().size(), 2u) << number;
    }
}

TEST(ErrorHandler, QuietStationsAndGpsStationsStaySilent) {
    test::TestStation t;
    t.s.st.quietMode = true;
    t.s.st.gpsMode = true;
    errorHandler(t.s, err::kFileNotFound);
    EXPECT_TRUE(t.pf.tones().empty());
    errorHandler(t.s, err::kBufferOverflow);  // no overflow notice while a GPS is attached
    EXPECT_EQ(t.at(2, 1, 21), std::string(21, ' '));
}

TEST(ErrorHandler, UnexpectedErrorsDumpTheStateAndEndAfterReturn) {
    for (int number : {err::kSyntax, 11, kInternalError}) {
        test::TestStation t;
        t.s.st.curLatest = 3;
        t.s.st.curPosit = 7;
        t.s.st.lastKey = "Q";
        // The empty line answers the RETURN prompt, which comes before the exit is thrown.
        t.script("line");
        try {
            errorHandler(t.s, number);
            FAIL() << "the program should have ended";
        } catch (const StationExit& e) {
            EXPECT_EQ(e.status, 1);
        }
        // Rows are joined with line ends, so a text is found only if it stands within one row.
        std::string screen;
        for (int r = 1; r <= 25; ++r) screen += t.row(r) + "\n";
        // The number brings its own leading blank, as in the station's number form: 11 appears
        // after two blanks.
        EXPECT_NE(screen.find("TAVR error number = " + std::to_string(number).insert(0, " ") + " .  Here are Variables:"),
                  std::string::npos)
            << screen;
        EXPECT_NE(screen.find("LM,PM:         3             7"), std::string::npos) << screen;
        EXPECT_NE(screen.find("A$            Q"), std::string::npos) << screen;
        EXPECT_NE(screen.find("OOOPS!  Sorry, Found a bug!.  Hit RETURN to return to DOS"), std::string::npos);
        if (number == err::kSyntax) {
            EXPECT_NE(screen.find("SYNTAX-error"), std::string::npos);
        }
    }
}

TEST(ErrorHandler, GuardedRetriesADeviceErrorABoundedNumberOfTimes) {
    test::TestStation t;
    int calls = 0;
    // The first two calls fail and the third succeeds, so the result is 0 after three calls.
    EXPECT_EQ(guarded(t.s, [&] { return ++calls < 3 ? err::kDeviceIo : 0; }), 0);
    EXPECT_EQ(calls, 3);
    calls = 0;
    EXPECT_EQ(guarded(t.s, [&] { return ++calls, err::kDeviceIo; }), err::kDeviceIo);
    // The first attempt is not a retry, hence the one more; once the limit is reached the last
    // error is handed to the caller.
    EXPECT_EQ(calls, kMaxRetries + 1);
    calls = 0;
    EXPECT_EQ(guarded(t.s, [&] { return ++calls, err::kFileNotFound; }), err::kFileNotFound);
    // The handler answers Continue for a missing file, so the operation is not repeated.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tavr
