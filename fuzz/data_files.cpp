// Any bytes as a backup file (loaded to replace and to append to tables), as the weather-service
// positions file and as its report file: the tables stay within their capacities.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "core/ClockTexts.h"
#include "tables/Tables.h"

namespace {

tavr::fuzz::FuzzStation& station() {
    static tavr::fuzz::FuzzStation r([](tavr::PlatformOptions& o) { std::filesystem::create_directories(o.root + "/BAKS"); },
                                     [](tavr::Station& s) {
        tavr::renewClockTexts(s);
        s.st.range = 64;
        s.st.cursorLat = s.st.centreLat = 38.9f;
        s.st.cursorLon = s.st.centreLon = 77.04f;
        s.st.cosLat = .778f;
    });
    return r;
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
    fuzz::FuzzStation& r = station();
    Station& s = r.reset();
    Files& files = r.platform.files();
    files.write("BAKS\\FUZZ.BK", text);
    files.write("NWSposns.dat", text);
    files.write("NWSDATA.TXT", text);

    loadBackup(s, false, "FUZZ.BK");
    checkTables(s.st);
    s.st.positCount = s.st.latestCount = 1;
    loadBackup(s, true, "FUZZ.BK");
    checkTables(s.st);
    loadNwsPositions(s);
    checkTables(s.st);
    r.platform.script().addKey("\r");  // the report file's name: the one offered
    parseNwsReports(s);
    checkTables(s.st);
    return 0;
}
