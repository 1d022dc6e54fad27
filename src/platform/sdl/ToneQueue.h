// Tones waiting to be played, made into the samples of a square wave at moderate volume.
#pragma once
#include <cstdint>
#include <deque>

namespace tavr {

class ToneQueue {
public:
    static constexpr int16_t kVolume = 4000;
    static constexpr double kLongest = 3600;  // seconds of one tone at the most

    // A tone of hz hertz (silence for 0, less, or not a number) lasting seconds, at rate samples a second.
    void add(double hz, double seconds, int rate);
    // The next n samples; silence once every tone has played.
    void fill(int16_t* out, int n);
    bool empty() const { return tones_.empty(); }

private:
    struct Tone {
        double step;  // cycles a sample; 0 for silence
        int64_t samples;
    };
    std::deque<Tone> tones_;
    double phase_ = 0;  // in cycles, so one tone runs on into the next without a click
};

}  // namespace tavr
