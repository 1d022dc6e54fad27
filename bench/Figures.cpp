// The benchmarks' main: runs them as Google Benchmark does, keeping every result, and prints the table of
// figures after the last.
#include "Figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace tavr::bench {

namespace {

std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

// The console's report, with every run kept in the order the benchmarks ran.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            // The name the benchmark was given, with its arguments and without how it was run.
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            if (!kept_.count(name)) order_.push_back(name);
            kept_[name] = r;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::vector<std::string>& order() const { return order_; }
    const Run* find(const std::string& name) const {
        const auto it = kept_.find(name);
        return it == kept_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Run> kept_;
    std::vector<std::string> order_;
};

// A number with three significant digits, or whole with thousands marked when it is large.
std::string shown(double v) {
    char text[64];
    if (std::fabs(v) >= 10000) {
        std::snprintf(text, sizeof text, "%.0f", std::fabs(v));
        const std::string digits = text;
        std::string grouped = v < 0 ? "-" : "";
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        return grouped;
    }
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

// The figure's value in its unit.
std::string valueOf(const Figure& f, const benchmark::BenchmarkReporter::Run& r) {
    double v = 0;
    if (f.counter.empty()) {
        v = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);  // seconds
    } else {
        const auto c = r.counters.find(f.counter);
        if (c == r.counters.end()) return "(no counter " + f.counter + ")";
        v = c->second.value;
    }
    if (f.scale != 0) v *= f.scale;
    else if (f.unit == "ms") v *= 1e3;
    else if (f.unit == "us") v *= 1e6;
    else if (f.unit == "MB") v /= 1024 * 1024;
    return shown(v) + " " + f.unit;
}

void printTable(const KeepingReporter& reporter) {
    struct Row {
        std::string label, value, bound;
    };
    std::vector<Row> rows;
    for (const std::string& name : reporter.order()) {
        const auto& run = *reporter.find(name);
        for (const Figure& f : figures()) {
            if (f.benchmark != name) continue;
            if (run.error_occurred) rows.push_back({f.label, "-", run.error_message});  // why there is none
            else rows.push_back({f.label, valueOf(f, run), f.bound});
        }
    }
    if (rows.empty()) return;
    size_t label = 0, value = 0;
    for (const Row& r : rows) {
        label = std::max(label, r.label.size());
        value = std::max(value, r.value.size());
    }
    std::printf("\nFigures of this run\n");
    for (const Row& r : rows)
        std::printf("  %-*s  %*s%s%s\n", static_cast<int>(label), r.label.c_str(), static_cast<int>(value),
                    r.value.c_str(), r.bound.empty() ? "" : "   ", r.bound.c_str());
}

}  // namespace

bool figure(const Figure& f) {
    figures().push_back(f);
    return true;
}

}  // namespace tavr::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tavr::bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tavr::bench::printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
