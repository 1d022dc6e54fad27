// Any bytes from the TNC go through the monitored-line reader into fresh tables: once as a TAPR TNC passing
// only beacons, once as an AEA TNC passing everything, with the GPS on the TNC's line, DGPS forwarding and
// VIEW mode on. Nothing heard puts a character the TNC may not be given into what the station sends.
#include <cstdint>
#include <string>

#include "ReceivingStation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavr::fuzz::ReceivingStation& r = tavr::fuzz::station();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool everything : {false, true}) {
        r.reset();
        tavr::ProgramState& st = r.s.st;
        if (everything) {
            st.tncIsAea = st.singlePortMode = st.allPacketsView = true;
            st.beaconsOnly = false;
            st.gpsMode = st.dgpsForward = true;
        }
        const size_t written = r.tnc().rawWritten().size();
        r.tnc().inject(bytes);
        tavr::readMonitoredPackets(r.s);
        r.checkTables();
        // What the station answers (acknowledgements, the terminal's commands) is printable ASCII, line
        // ends and control-C alone, whatever was heard.
        for (const char c : r.tnc().rawWritten().substr(written))
            if (!tavr::printableAscii(c) && c != '\r' && c != '\x03') __builtin_trap();
    }
    return 0;
}
