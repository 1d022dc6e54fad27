// A station: the program state together with the platform it runs on. Every operation takes one.
#pragma once
#include <memory>
#include <string>

#include "core/ProgramState.h"
#include "platform/Platform.h"

namespace tavr {

class Station {
public:
    explicit Station(Platform& platform, std::string commandTail = "")
        : pf(platform), commandTail(std::move(commandTail)) {}

    Platform& pf;
    ProgramState st;
    std::string commandTail;             // the command line after the program name
    std::unique_ptr<SerialPort> tnc;     // channel 1, the TNC
    std::unique_ptr<SerialPort> aux;     // channel 2, the second port
    std::string exitMessage;             // why the start could not go on, when it could not

    Framebuffer& screen() { return pf.display().screen(); }
    // Seconds since local midnight, the station's time base.
    float now() { return secondsSinceMidnight(pf.clock().now()); }
    // Sounds a tone unless the operator silenced the station.
    void beep(double hz, double ticks) {
        if (!st.quietMode) pf.speaker().tone(hz, ticks);
    }
    // The short attention beep (800 Hz, a quarter of a second).
    void bell() { beep(800, 4.55); }
};

// Inverts a switch and asks for the control panel to be redrawn after the command.
inline void toggleSwitch(Station& s, bool& sw) {
    sw = !sw;
    s.st.panelDirty = true;
}

// Absolute difference of two times of day, so that midnight does not stop a timer.
inline float elapsed(float now, float since) { return now > since ? now - since : since - now; }

}  // namespace tavr
