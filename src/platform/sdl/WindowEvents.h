// How the window system's events reach the station while it sleeps: on a descriptor it can wait on, not
// at all (SDL's dummy and off-screen drivers have no keyboard), or only when asked for (any other driver).
#pragma once
#include <SDL.h>

namespace tavr {

struct WindowEvents {
    enum class Kind { Descriptor, Eventless, Polled };
    Kind kind = Kind::Polled;
    int descriptor = -1;
};

WindowEvents windowEvents(SDL_Window* window);

}  // namespace tavr
