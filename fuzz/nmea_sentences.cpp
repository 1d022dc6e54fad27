// Any bytes as the lines of a GPS receiver on the second port, and each line as NMEA heard in a packet, on
// the TNC's line in single-port operation and from a satellite-navigation receiver, into fresh tables.
#include <cstdint>
#include <string>

#include "ReceivingStation.h"
#include "geo/Geo.h"
#include "gps/Gps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    fuzz::ReceivingStation& r = fuzz::station();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    r.reset();
    ProgramState& st = r.s.st;

    r.receiver().inject(bytes);
    for (int reads = 0; reads < 64 && charsWaiting(r.s, kAuxChannel) >= 40; ++reads) gpsReader(r.s);

    size_t from = 0;
    for (int lines = 0; lines < 32 && from <= bytes.size(); ++lines) {
        const size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
        const std::string line = bytes.substr(from, end - from);
        from = end + 1;
        r.tnc().inject("N0CALL-7>GPS:" + line + "\r");
        readMonitoredPackets(r.s);
        st.singlePortMode = true;
        r.tnc().inject(line + "\r");
        readMonitoredPackets(r.s);
        st.singlePortMode = false;
        satnavLine(r.s, line);
    }
    if (st.pendingFixTime != 0) commitPendingFix(r.s);
    r.checkTables();
    return 0;
}
