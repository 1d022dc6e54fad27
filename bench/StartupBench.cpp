// Headless start-up to the first complete screen: tables, screen mode, map list, configuration, map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "Figures.h"
#include "app/Startup.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestStation.h"

namespace {

void BM_StartToFirstScreen(benchmark::State& state) {
    // mkdtemp() writes the directory's real name over the six X's, so the template has to be a
    // named, writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavr-bench-XXXXXX").string();
    const std::string root = ::mkdtemp(tmpl.data());
    std::ofstream(root + "/CFIG403.TAV", std::ios::binary) << tavr::test::kTestConfiguration;  // no questions
    tavr::PlatformOptions options;
    options.root = root;
    options.dataDir = TAVR_SOURCE_DIR "/data";
    // The platform and the station are made and destroyed inside the loop, so each iteration pays
    // for a whole start, while the directory and its configuration file are made once and shared.
    for (auto _ : state) {
        tavr::HeadlessPlatform platform(options);
        tavr::Station station(platform);
        tavr::startUp(station);
        benchmark::DoNotOptimize(station.screen().version());
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond);

const bool kShown = tavr::bench::figure({"start-up to the first screen", "BM_StartToFirstScreen", "", "ms", ""});

}  // namespace
