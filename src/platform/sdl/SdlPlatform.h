// The station in a window: the framebuffer shown scaled by a whole factor, keys mapped to the station's
// key texts, tones on the sound device, and waits that keep the window alive.
#pragma once
#include <memory>
#include <string>

#include "platform/BasePlatform.h"
#include "platform/Script.h"

namespace tavr {

struct WindowOptions {
    int scale = 2;                      // whole-number enlargement of the 640-pixel screen
    bool fullscreen = false;
    ScreenMode best = ScreenMode::Ega;  // the best graphics mode the display accepts
    // The picture is shown at the 4:3 shape of the screen it was drawn for, so circles are round and
    // maps keep their proportions; square pixels keep every pixel the same size instead.
    bool squarePixels = false;
};

class SdlPlatform : public BasePlatform {
public:
    // Throws std::runtime_error when no window can be opened.
    SdlPlatform(const PlatformOptions& options, const WindowOptions& window);
    // Why the window would be seen by nobody, or "" when there is a display for it (or a video driver
    // chosen in SDL_VIDEODRIVER): without one, SDL would fall back on a driver that draws off the screen.
    static std::string missingDisplay();
    ~SdlPlatform() override;

    Display& display() override;
    Keyboard& keyboard() override;
    Shell& shell() override;
    Speaker& speaker() override;
    Clock& clock() override;
    // Keys and screen dumps of a --script, run on the real clock.
    Script& script();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavr
