#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/Framebuffer.h"

namespace tavr {

bool writePng(const Framebuffer& fb, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, 640, static_cast<png_uint_32>(fb.height()), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = fb.rgb(i);
        palette[i].red = static_cast<png_byte>(c >> 16);
        palette[i].green = static_cast<png_byte>(c >> 8);
        palette[i].blue = static_cast<png_byte>(c);
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < fb.height(); ++y) {
        auto row = const_cast<png_bytep>(fb.pixels().data() + static_cast<size_t>(y) * 640);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace tavr
