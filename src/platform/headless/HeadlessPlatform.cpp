/*
 * Runs the station on a clock that is only a number, with one object acting as display, keyboard,
 * shell, speaker and clock. Asking for a key, waiting and idling each pump the script first, so
 * its commands take effect at those moments. Time moves only in wait, idle and setNow; the first
 * two stop at the end of a script wait, so that the next command runs at its exact time.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "platform/posix/PosixShell.h"
#include "platform/sim/SimTnc.h"

namespace tavr {

namespace {
// How far the virtual clock moves while the station has nothing to do.
constexpr double kIdleStep = 0.01;
}  // namespace

class HeadlessPlatform::Parts : public Display, public Keyboard, public Shell, public Speaker, public Clock {
public:
    explicit Parts(HeadlessPlatform& p) : p_(p) {}

    bool setMode(ScreenMode mode) override {
        if (!displayAccepts(p_.headless_.best, mode)) return false;
        if (mode != ScreenMode::Text) screen_.setMode(mode);
        return true;
    }
    Framebuffer& screen() override { return screen_; }

    std::string poll() override {
        // pump is true only with the key queue empty, so ending here drops no key.
        if (p_.pump() && p_.headless_.endWithScript) throw StationExit{0};
        return p_.script_.takeKey();
    }

    std::optional<MouseEvent> mouse() override {
        if (p_.mouse_.empty()) return std::nullopt;
        const MouseEvent m = p_.mouse_.front();
        p_.mouse_.pop_front();
        return m;
    }

    int run(const std::string& commandLine) override {
        p_.shellCommands_.push_back(commandLine);
        return 0;
    }

    void tone(double hz, double ticks) override { p_.tones_.push_back({p_.now_, hz, ticks}); }

    double now() override { return p_.now_; }

    void wait(double seconds) override {
        const double end = p_.now_ + std::max(0.0, seconds);
        // At 100, a wait of 5 during a script wait of 2 moves to 102, pumps, and then goes on to
        // 105. A wait of zero still pumps once.
        do {
            p_.pump();
            double stop = end;
            if (p_.script_.waiting(p_.now_)) stop = std::min(stop, p_.script_.waitEnd());
            if (p_.headless_.realTime) sleepSeconds(stop - p_.now_);
            p_.now_ = std::max(p_.now_, stop);
        } while (p_.now_ < end);
    }

    // The requested time is ignored; the step is 0.01 s, or less when a script wait ends sooner.
    void idle(double) override {
        p_.pump();
        double stop = p_.now_ + kIdleStep;
        if (p_.script_.waiting(p_.now_)) stop = std::min(stop, p_.script_.waitEnd());
        if (p_.headless_.realTime) sleepSeconds(stop - p_.now_);
        p_.now_ = stop;
    }

private:
    HeadlessPlatform& p_;
    Framebuffer screen_;
};

double HeadlessPlatform::defaultStart() {
    double t = 0;
    parseClockText("2026-06-15 12:00:00", t);
    return t;
}

HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options, const HeadlessOptions& headless)
    : BasePlatform(options), headless_(headless), now_(headless.start != 0 ? headless.start : defaultStart()),
      parts_(std::make_unique<Parts>(*this)) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
HeadlessPlatform::~HeadlessPlatform() = default;

Display& HeadlessPlatform::display() { return *parts_; }
Keyboard& HeadlessPlatform::keyboard() { return *parts_; }
Shell& HeadlessPlatform::shell() { return *parts_; }
Speaker& HeadlessPlatform::speaker() { return *parts_; }
Clock& HeadlessPlatform::clock() { return *parts_; }

// A script wait keeps its end time, so moving the clock forward can finish it and moving it back
// lengthens it.
void HeadlessPlatform::setNow(double localSeconds) { now_ = localSeconds; }

bool HeadlessPlatform::pump() { return script_.pump(now_, parts_->screen()); }

SimTnc* HeadlessPlatform::simTnc(int com) const { return dynamic_cast<SimTnc*>(device(com).get()); }

}  // namespace tavr
