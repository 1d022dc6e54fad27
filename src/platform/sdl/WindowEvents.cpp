// Kept apart from the rest of the window backend: the window system's headers define names such as None
// and Status that would clash there.
#include "platform/sdl/WindowEvents.h"

#include <SDL_syswm.h>

#include <cstring>

namespace tavr {

WindowEvents windowEvents(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return {WindowEvents::Kind::Eventless, -1};
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        return {WindowEvents::Kind::Descriptor, ConnectionNumber(info.info.x11.display)};
#else
    (void)window;
#endif
    return {};
}

}  // namespace tavr
