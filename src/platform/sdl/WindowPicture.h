// The screen drawn by the processor straight into the window's surface, enlarged by the largest whole factor
// that fits and centred on black (stretched to the 4:3 shape of the screen it was drawn for unless the pixels
// are kept square). Only the rows of the screen that changed since the last picture are drawn again, and
// only their band of the window goes to the window system: the monitor line that changes with every packet
// costs a sliver of a full picture.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Framebuffer.h"

namespace tavr {

// Where the picture lies in a window of width x height pixels, for a picture height at one factor.
SDL_Rect pictureArea(int width, int height, int pictureHeight);

class WindowPicture {
public:
    // Shows the screen at the given height of the picture for one factor (480 for the 4:3 shape, else the
    // screen's height); all of it anew when whole (the window was uncovered or shown again).
    void show(SDL_Window* window, const Framebuffer& screen, int pictureHeight, bool whole);

private:
    // What the window shows: the screen's pixels and colours, at the window's size and factor.
    std::vector<uint8_t> pixels_;
    std::array<uint32_t, 16> colours_{};
    int width_ = 0, height_ = 0, factor_ = 0;
};

}  // namespace tavr
