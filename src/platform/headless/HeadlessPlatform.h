// The station without window or sound: the same framebuffer and text grid, keys from a script, a virtual
// clock that moves only when the station waits, and a speaker and shell that record what they were asked.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/BasePlatform.h"
#include "platform/Script.h"

namespace tavr {

class SimTnc;

struct HeadlessOptions {
    ScreenMode best = ScreenMode::Ega;  // the best graphics mode the display accepts
    double start = 0;                   // local seconds the virtual clock starts at; 0 for the default
    bool endWithScript = false;         // the run ends when the script is done and a key is wanted
    bool realTime = false;              // waits and idle time also pass on the real clock
};

class HeadlessPlatform : public BasePlatform {
public:
    struct Tone {
        double time, hz, ticks;
    };

    explicit HeadlessPlatform(const PlatformOptions& options = {}, const HeadlessOptions& headless = {});
    ~HeadlessPlatform() override;

    Display& display() override;
    Keyboard& keyboard() override;
    Shell& shell() override;
    Speaker& speaker() override;
    Clock& clock() override;

    Script& script() { return script_; }
    // A mouse action for the station to take, as the window would give it (scripts have keys only).
    void addMouse(const MouseEvent& event) { mouse_.push_back(event); }
    void setNow(double localSeconds);
    const std::vector<Tone>& tones() const { return tones_; }
    const std::vector<std::string>& shellCommands() const { return shellCommands_; }
    // The simulated TNC on "COM1:" (1) or "COM2:" (2) once the station opened it, else null.
    SimTnc* simTnc(int com) const;
    // 2026-06-15 12:00:00, where the virtual clock starts unless told otherwise.
    static double defaultStart();

private:
    class Parts;
    friend class Parts;
    bool pump();

    HeadlessOptions headless_;
    Script script_;
    double now_;
    std::vector<Tone> tones_;
    std::vector<std::string> shellCommands_;
    std::deque<MouseEvent> mouse_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tavr
