/*
 * Queued tones become square-wave samples: add turns each into a phase step and a sample count,
 * which fill uses up front first.
 */
#include "platform/sdl/ToneQueue.h"

#include <algorithm>
#include <cmath>

namespace tavr {

void ToneQueue::add(double hz, double seconds, int rate) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    const auto samples = static_cast<int64_t>(std::min(seconds, kLongest) * rate);
    // fill decrements before testing for zero, so a count of 0 would go to -1 and play on.
    if (samples == 0) return;
    tones_.push_back({std::isfinite(hz) && hz > 0 ? hz / rate : 0, samples});
}

void ToneQueue::fill(int16_t* out, int n) {
    for (int i = 0; i < n; ++i) {
        if (tones_.empty()) {
            std::fill(out + i, out + n, int16_t{0});
            return;
        }
        Tone& t = tones_.front();
        out[i] = t.step == 0 ? 0 : phase_ < 0.5 ? kVolume : static_cast<int16_t>(-kVolume);
        // 1000 Hz at rate 8000 steps 0.125: four samples high, four low.
        phase_ = std::fmod(phase_ + t.step, 1.0);
        if (--t.samples == 0) tones_.pop_front();
    }
}

}  // namespace tavr
