// The central error handler: every failing file, device or screen operation reports its error number here.
#pragma once
#include "core/Station.h"

namespace tavr {

enum class ErrorAction { Retry, Continue };

// How often an operation that failed with 57 or 69 is tried again before the station goes on without it.
constexpr int kMaxRetries = 3;
// The number reported for a fault of the program itself (an exception that reached the main loop).
constexpr int kInternalError = 51;

// Shows the failure at row 1, column 60 and says whether to try the operation again. An unexpected
// number ends the program after the dump and its prompt (throws StationExit).
ErrorAction errorHandler(Station& s, int errorNumber);

// The start cannot go on: the message and what is wrong on the screen, and for the program to say on
// standard error too (throws StationExit).
[[noreturn]] void endStart(Station& s, const std::string& message, const std::string& detail = "");

// One line about a file the station could not reach, write or take (or a command it cannot carry out), in
// full on row 24 (blanked first), where the notices of row 1 do not overdraw it; the cursor stays after it.
void fileProblem(Station& s, std::string_view text);
// True for the failures the error handler says on row 24: a directory missing, a file or directory
// read-only, a full disk.
bool saidOnRow24(int errorNumber);

// Runs op (returning 0 or an error number) under the error handler, trying again after 57 and 69 at most
// kMaxRetries times; returns 0 or the last error number.
template <class Op>
int guarded(Station& s, Op&& op) {
    for (int attempt = 0;; ++attempt) {
        const int e = op();
        if (e == 0) return 0;
        if (errorHandler(s, e) != ErrorAction::Retry || attempt >= kMaxRetries) return e;
    }
}

}  // namespace tavr
