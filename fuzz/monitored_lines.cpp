// Any bytes from the TNC go through the monitored-line reader into fresh tables.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Station.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sim/SimTnc.h"
#include "tnc/Tnc.h"

namespace {
const std::string& stationDir() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavr-fuzz-XXXXXX").string();
        std::string d = ::mkdtemp(tmpl.data());
        std::ofstream(d + "/empty-scenario.txt");
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavr::PlatformOptions options;
    options.root = stationDir();
    options.com1 = "sim-tnc:" + stationDir() + "/empty-scenario.txt";
    tavr::HeadlessPlatform platform(options);
    tavr::Station s(platform);
    s.st.tncAttached = true;
    s.st.tncBaud = "9600";
    s.st.myCall.assign("N0CALL");
    s.st.positList[0].assign("N0CALL");
    if (!tavr::openChannel(s, tavr::kTncChannel, "COM1:", "9600")) return 0;
    platform.simTnc(1)->inject(std::string(reinterpret_cast<const char*>(data), size));
    tavr::readMonitoredPackets(s);
    return 0;
}
