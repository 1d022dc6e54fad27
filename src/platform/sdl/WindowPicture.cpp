#include "platform/sdl/WindowPicture.h"

#include <algorithm>
#include <cstring>

namespace tavr {

namespace {
constexpr int kWidth = 640;
}  // namespace

SDL_Rect pictureArea(int width, int height, int pictureHeight) {
    const int f = std::max(1, std::min(width / kWidth, height / pictureHeight));
    return {(width - kWidth * f) / 2, (height - pictureHeight * f) / 2, kWidth * f, pictureHeight * f};
}

void WindowPicture::show(SDL_Window* window, const Framebuffer& screen, int pictureHeight, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);  // made anew by SDL when the window's size changed
    if (!surface) return;
    const int h = screen.height(), w = surface->w, wh = surface->h;
    const SDL_Rect area = pictureArea(w, wh, pictureHeight);
    const int f = area.w / kWidth, tall = area.h, left = area.x, top = area.y;
    std::array<uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[static_cast<size_t>(i)] = screen.rgb(i);
    const std::vector<uint8_t>& now = screen.pixels();
    whole = whole || w != width_ || wh != height_ || f != factor_ || colours != colours_ || now.size() != pixels_.size();

    // The rows of the screen to draw again.
    int first = 0, last = h - 1;
    if (!whole) {
        auto same = [&](int y) {
            const auto row = static_cast<ptrdiff_t>(y) * kWidth;
            return std::equal(now.begin() + row, now.begin() + row + kWidth, pixels_.begin() + row);
        };
        while (first <= last && same(first)) ++first;
        while (last >= first && same(last)) --last;
        if (first > last) return;
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    std::array<uint32_t, 16> mapped{};
    for (size_t i = 0; i < 16; ++i)
        mapped[i] = SDL_MapRGB(surface->format, static_cast<uint8_t>(colours[i] >> 16),
                               static_cast<uint8_t>(colours[i] >> 8), static_cast<uint8_t>(colours[i]));
    const int bytes = surface->format->BytesPerPixel;
    // One pixel of the surface's format (a window system's surface has 2 or 4 bytes a pixel, rarely 1 or 3).
    auto put = [bytes](uint8_t* out, uint32_t c) {
        switch (bytes) {
            case 4: std::memcpy(out, &c, 4); break;
            case 2: {
                const auto v = static_cast<uint16_t>(c);
                std::memcpy(out, &v, 2);
                break;
            }
            case 3:
                for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(c >> (SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 16 - 8 * i));
                break;
            default: *out = static_cast<uint8_t>(c);
        }
    };
    auto* base = static_cast<uint8_t*>(surface->pixels);
    // Window row d of the picture shows screen row d * h / tall: the band of the changed rows starts at the
    // first window row showing the first of them and ends before the first showing the row after the last.
    const int from = (first * tall + h - 1) / h, to = ((last + 1) * tall + h - 1) / h;
    int drawn = -1;  // the screen row the window row above shows
    for (int d = from; d < to; ++d) {
        const int y = d * h / tall;
        uint8_t* out = base + static_cast<ptrdiff_t>(top + d) * surface->pitch + static_cast<ptrdiff_t>(left) * bytes;
        if (y == drawn) {
            std::memcpy(out, out - surface->pitch, static_cast<size_t>(kWidth * f * bytes));
            continue;
        }
        drawn = y;
        const uint8_t* in = now.data() + static_cast<ptrdiff_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t c = mapped[in[x] & 15];
            for (int k = 0; k < f; ++k, out += bytes) put(out, c);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else {
        const SDL_Rect band{left, top + from, kWidth * f, to - from};
        SDL_UpdateWindowSurfaceRects(window, &band, 1);
    }
    if (whole) pixels_ = now;
    else std::copy(now.begin() + first * kWidth, now.begin() + (last + 1) * kWidth, pixels_.begin() + first * kWidth);
    colours_ = colours;
    width_ = w;
    height_ = wh;
    factor_ = f;
}

}  // namespace tavr
