// Turns two console fonts (PSF, gzip-compressed, with a Unicode table) into the station's glyph tables
// in the PC character set: fontgen FONT14.psf.gz FONT8.psf.gz OUT.cpp
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../src/platform/Cp437Table.h"

namespace {

// Each glyph is height bytes, one per row of 8 pixels; byCodePoint maps a Unicode code point to an
// index into glyphs.
struct Psf {
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;
    std::map<uint32_t, int> byCodePoint;
};

bool gunzip(const char* path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path, "rb");
    if (!f) return false;
    uint8_t buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    // gzread gives 0 at the end of the data and a negative number on an error, so a failed read
    // returns false even though out already holds the earlier bytes.
    return n == 0;
}

// PSF version 1 (magic 36 04) and version 2 (magic 72 b5 4a 86), both with their Unicode tables.
bool parsePsf(const std::vector<uint8_t>& d, Psf& psf) {
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        const int mode = d[2];
        psf.height = d[3];
        const int count = (mode & 1) ? 512 : 256;
        // Glyphs follow the four header bytes without gaps: 256 glyphs of 14 rows fill bytes 4 to
        // 3587, which leaves pos at 3588, the start of the Unicode table.
        size_t pos = 4;
        for (int g = 0; g < count; ++g, pos += psf.height) {
            if (pos + psf.height > d.size()) return false;
            psf.glyphs.emplace_back(d.begin() + pos, d.begin() + pos + psf.height);
        }
        if (mode & 2) {
            for (int g = 0; g < count && pos + 1 < d.size(); ++g) {
                for (;;) {
                    if (pos + 1 >= d.size()) return true;
                    const uint32_t u = d[pos] | (d[pos + 1] << 8);
                    pos += 2;
                    if (u == 0xFFFF) break;
                    if (u == 0xFFFE) continue;  // sequences follow; single code points are enough here
                    // emplace keeps an existing entry, so the first glyph listed for a code point
                    // wins.
                    psf.byCodePoint.emplace(u, g);
                }
            }
        }
        return true;
    }
    if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
        // Little-endian; the top byte is made unsigned before the shift because 0x80 or more would
        // not fit a signed int there.
        auto u32 = [&](size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24; };
        const uint32_t headerSize = u32(8), flags = u32(12), count = u32(16), bytes = u32(20), height = u32(24),
                       width = u32(28);
        // Only 8-pixel glyphs pass, so that a row is one byte and the glyph size equals its
        // height, as emit needs.
        if (width != 8 || bytes != height) return false;
        psf.height = static_cast<int>(height);
        size_t pos = headerSize;
        for (uint32_t g = 0; g < count; ++g, pos += bytes) {
            if (pos + bytes > d.size()) return false;
            psf.glyphs.emplace_back(d.begin() + pos, d.begin() + pos + bytes);
        }
        if (flags & 1) {
            for (uint32_t g = 0; g < count && pos < d.size(); ++g) {
                while (pos < d.size() && d[pos] != 0xFF) {
                    // The break leaves pos on the 0xFF, which the step after the loop consumes, so
                    // the next glyph's list starts in the right place.
                    if (d[pos] == 0xFE) {  // skip sequences
                        while (pos < d.size() && d[pos] != 0xFF) ++pos;
                        break;
                    }
                    uint32_t u = d[pos];
                    // The UTF-8 lead byte tells how many continuation bytes follow, each adding
                    // six bits: E2 94 80 gives 2, then 0x94, then 0x2500.
                    int extra = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
                    u &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
                    ++pos;
                    for (int i = 0; i < extra && pos < d.size(); ++i) u = (u << 6) | (d[pos++] & 0x3F);
                    psf.byCodePoint.emplace(u, static_cast<int>(g));
                }
                ++pos;
            }
        }
        return true;
    }
    return false;
}

// Writes one table in PC character order, looking up each code's Unicode value in the font.
// Nothing is written unless the font parses and has exactly the height that the array is declared
// with.
bool emit(std::FILE* out, const char* path, const char* name, int height) {
    std::vector<uint8_t> raw;
    Psf psf;
    if (!gunzip(path, raw) || !parsePsf(raw, psf) || psf.height != height) {
        std::fprintf(stderr, "fontgen: %s is not a usable %d-row console font\n", path, height);
        return false;
    }
    std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, height);
    for (int c = 0; c < 256; ++c) {
        std::vector<uint8_t> rows(height, 0);
        // Code 0 stays blank. A character the font lacks gets the question mark, or stays blank if
        // that is missing too.
        if (c != 0) {
            auto it = psf.byCodePoint.find(tavr::kCp437[c]);
            if (it == psf.byCodePoint.end()) it = psf.byCodePoint.find('?');
            if (it != psf.byCodePoint.end()) rows = psf.glyphs[it->second];
        }
        std::fprintf(out, "    {");
        for (int r = 0; r < height; ++r) std::fprintf(out, "0x%02X%s", rows[r], r + 1 < height ? "," : "");
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen FONT14.psf.gz FONT8.psf.gz OUT.cpp\n");
        return 2;
    }
    // The output grows under a temporary name and is renamed only after both tables succeed, so a
    // bad font leaves an earlier OUT.cpp as it was.
    const std::string temp = std::string(argv[3]) + ".part";
    std::FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) return 1;
    std::fprintf(out, "// Generated from the console fonts %s and %s.\n#include \"platform/Font.h\"\n\n", argv[1], argv[2]);
    std::fprintf(out, "namespace tavr {\n\n");
    const bool ok = emit(out, argv[1], "kFont14", 14) && emit(out, argv[2], "kFont8", 8);
    std::fprintf(out, "}  // namespace tavr\n");
    std::fclose(out);
    if (!ok || std::rename(temp.c_str(), argv[3]) != 0) return 1;
    return 0;
}
