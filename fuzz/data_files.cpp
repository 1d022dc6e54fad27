// Any bytes as a backup file (loaded to replace and to append to tables), as the weather-service
// positions file and as its report file: the tables stay within their capacities.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/Startup.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tables/Tables.h"

namespace {
const std::string& stationDir() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavr-fuzz-XXXXXX").string();
        std::string d = ::mkdtemp(tmpl.data());
        std::filesystem::create_directories(d + "/BAKS");
        return d;
    }();
    return dir;
}

void checkTables(const tavr::ProgramState& st) {
    if (st.positCount < 0 || st.positCount > tavr::kPositCapacity || st.latestCount < 0 ||
        st.latestCount > tavr::kLatestCapacity || st.allCount < 0 || st.allCount > 48 || st.trackCount > 198 ||
        st.hourSlot < 0 || st.hourSlot > 23)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlatformOptions options;
    options.root = stationDir();
    HeadlessPlatform platform(options);
    Station s(platform);
    renewClockTexts(s);
    platform.files().write("BAKS\\FUZZ.BK", text);
    platform.files().write("NWSposns.dat", text);
    platform.files().write("NWSDATA.TXT", text);
    s.st.range = 64;
    s.st.cursorLat = s.st.centreLat = 38.9f;
    s.st.cursorLon = s.st.centreLon = 77.04f;
    s.st.cosLat = .778f;

    loadBackup(s, false, "FUZZ.BK");
    checkTables(s.st);
    s.st.positCount = s.st.latestCount = 1;
    loadBackup(s, true, "FUZZ.BK");
    checkTables(s.st);
    loadNwsPositions(s);
    checkTables(s.st);
    platform.script().addKey("\r");  // the report file's name: the one offered
    parseNwsReports(s);
    checkTables(s.st);
    return 0;
}
