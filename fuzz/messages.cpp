// Any bytes as heard messages (one a line) into a station with messages of its own waiting: the tables stay
// within their sizes and nothing heard puts a control character into what the station sends.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "platform/sim/SimTnc.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"

namespace {
tavr::fuzz::FuzzStation& station() {
    static tavr::fuzz::FuzzStation r({}, [](tavr::Station& s) {
        tavr::ProgramState& st = s.st;
        st.tncAttached = true;
        st.logEnabled = false;  // the fuzz run writes no files
        st.positList[0].assign("N0CALL");
        st.outgoingCount = 3;
        st.outgoing[1] = "N0CALL-5 :one{1";
        st.outgoing[2] = "N0CALL-5 :two{2";
        st.outgoing[3] = "NOCALL   :three{3";
    });
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    fuzz::FuzzStation& r = station();
    Station& s = r.reset();
    ProgramState& st = s.st;
    auto tnc = std::make_unique<SimTnc>("", r.platform.clock());
    SimTnc& sim = *tnc;
    s.tnc = std::move(tnc);
    writeTnc(s, "conv\r");
    const size_t before = sim.rawWritten().size();

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t gt = line.find('>'), colon = line.find(':', 6);
        decodeMessage(s, line, colon == std::string_view::npos ? 0 : static_cast<int>(colon) + 1,
                      line.substr(0, gt == std::string_view::npos ? 0 : gt));
    }

    if (st.outgoingCount < 0 || st.outgoingCount > kOutgoingCapacity) __builtin_trap();
    if (st.incomingCount < 0 || st.incomingCount + st.outgoingCount > kIncomingCapacity) __builtin_trap();
    if (st.mailNewest < 0 || st.mailNewest > kMailSlots) __builtin_trap();
    for (const char c : sim.rawWritten().substr(before)) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < ' ' && c != '\r') || u >= 127) __builtin_trap();
    }
    return 0;
}
