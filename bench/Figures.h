// The table printed at the end of a run of the benchmarks: the figures that matter, side by side, each taken
// from the result of a benchmark. A benchmark file adds its rows where it defines the benchmark:
//
//     const bool kShown = tavr::bench::figure({"whole-map redraw", "BM_WholeMapScreen", "", "ms", ""});
//
// Rows come in the order their benchmarks ran; a benchmark that was skipped shows why. With repetitions, the
// last one is shown.
#pragma once
#include <string>

namespace tavr::bench {

struct Figure {
    std::string label;      // what the figure is
    std::string benchmark;  // the benchmark's name with its arguments ("BM_IdleWindow/dummy")
    std::string counter;    // the counter shown, or "" for the time of one iteration
    // The unit the value is shown in: "ms" or "us" (a time, or a counter in seconds), "MB" (a counter in
    // bytes), or any other ("%", "/s") for a counter as it stands.
    std::string unit;
    std::string bound;  // what the figure is to keep to ("<= 5 ms"), or ""
    double scale = 0;   // what the value is multiplied by for its unit, when not what the unit says
};

// Adds a row to the table.
bool figure(const Figure& f);

}  // namespace tavr::bench
