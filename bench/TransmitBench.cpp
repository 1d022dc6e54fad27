// The transmit turn of every periodic pass when nothing is due, with the tables empty and full: objects of
// the station in every PositList entry and ten messages waiting.
#include <benchmark/benchmark.h>

#include <string>

#include "Allocations.h"
#include "core/ClockTexts.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tx/Tx.h"

namespace {

using namespace tavr;

void BM_TransmitTurnNothingDue(benchmark::State& state) {
    HeadlessPlatform platform;
    Station s(platform);
    ProgramState& st = s.st;
    renewClockTexts(s);
    st.quietMode = true;
    const float later = s.now() + 3000;
    st.nextBeaconTime = st.nextPositionTime = later;
    const int objects = static_cast<int>(state.range(0));
    st.positCount = objects;
    for (int i = 1; i <= objects; ++i) {
        st.positList[i].assign("OBJ" + std::to_string(i) + "      151200 +151200/3858.00N/07702.00W/object");
        st.objectNextTime[i] = later;
    }
    st.outgoingCount = objects == 0 ? 0 : kOutgoingCapacity;
    for (int i = 1; i <= st.outgoingCount; ++i) {
        st.outgoing[i] = "N0CALL-" + std::to_string(i) + ":message text{" + std::to_string(i % 9 + 1);
        st.messageNextTime[i] = later;
    }
    const uint64_t before = bench::allocations();
    int64_t n = 0;
    for (auto _ : state) {
        transmitTurn(s);
        ++n;
    }
    state.SetItemsProcessed(n);
    state.counters["allocs/turn"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(n);
}
BENCHMARK(BM_TransmitTurnNothingDue)->Arg(0)->Arg(40)->Arg(79);

}  // namespace
