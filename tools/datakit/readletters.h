// Test support: the lines lettered on the kit's 16-bit pictures, read back
// letter by letter.
#ifndef TOOLS_DATAKIT_READLETTERS_H
#define TOOLS_DATAKIT_READLETTERS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"

// The lines lettered in the 16-bit colour `colour` on picture `name` of a
// shape file of 16-bit pictures, top to bottom, each in the library's
// built-in 8 x 8 letters at scale 1 or 2, centred on the picture's middle
// as the kit letters its pictures. A line is taken only when lettering it
// again gives back exactly the pixels of that colour in its rows;
// otherwise it reads "?".
inline std::vector<std::string> KIT_ReadLetters(const std::vector<uint8_t> &file, const char *name, uint32_t colour)
{
    SHAPESTRUCT *s = findshape(file.data(), name);
    if (s == nullptr || getshapebpp(s) != 16)
        return {"no 16-bit picture " + std::string(name)};
    int w = shapewidth(s), h = shapeheight(s), stride = shaperowbytes(s);
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && ld16(shapepixels(s) + y * stride + 2 * x) == colour;
    };
    const uint8_t *glyphs = builtinfont + ld32(builtinfont + FONT_PICTURE) + SHAPE_HEADERSIZE;
    auto glyphrow = [&](int code, int gy) { return glyphs[gy * BUILTIN_GLYPHS + (code - BUILTIN_FIRSTCODE)]; };
    // Bands of rows with the colour in them, two clear rows or more apart.
    std::vector<std::pair<int, int>> bands;
    for (int y = 0, clear = 2; y < h; y++) {
        bool any = false;
        for (int x = 0; x < w && !any; x++)
            any = ink(x, y);
        if (any && clear >= 2)
            bands.push_back({y, y});
        if (any) {
            bands.back().second = y;
            clear = 0;
        } else {
            clear++;
        }
    }
    std::vector<std::string> lines;
    for (const auto &band : bands) {
        std::string found = "?";
        for (int scale = 1; scale <= 2 && found == "?"; scale++)
            for (int y0 = band.first - 7 * scale; y0 <= band.first && found == "?"; y0++) {
                if (band.second >= y0 + 8 * scale)
                    continue;
                for (int n = 1; 8 * scale * n <= w && found == "?"; n++) {
                    int x0 = w / 2 - n * 4 * scale;
                    std::string text;
                    for (int i = 0; i < n; i++) {
                        uint8_t cell[8] = {};
                        for (int gy = 0; gy < 8; gy++)
                            for (int gx = 0; gx < 8; gx++)
                                if (ink(x0 + (i * 8 + gx) * scale, y0 + gy * scale))
                                    cell[gy] |= static_cast<uint8_t>(0x80 >> gx);
                        char letter = 0;
                        for (int code = BUILTIN_FIRSTCODE; code < BUILTIN_FIRSTCODE + BUILTIN_GLYPHS && !letter; code++) {
                            bool same = true;
                            for (int gy = 0; gy < 8 && same; gy++)
                                same = glyphrow(code, gy) == cell[gy];
                            if (same)
                                letter = static_cast<char>(code);
                        }
                        if (!letter)
                            break;
                        text += letter;
                    }
                    if (static_cast<int>(text.size()) != n)
                        continue;
                    // Lettered again, the line must be every pixel of the
                    // colour in its band.
                    bool exact = true;
                    for (int y = band.first; y <= band.second && exact; y++)
                        for (int x = 0; x < w && exact; x++) {
                            int gx = (x - x0) / scale, gy = (y - y0) / scale, i = gx / 8;
                            bool lettered = x >= x0 && i < n && gy >= 0 && gy < 8 &&
                                            (glyphrow(static_cast<uint8_t>(text[i]), gy) >> (7 - gx % 8) & 1);
                            exact = lettered == ink(x, y);
                        }
                    if (exact)
                        found = text;
                }
            }
        lines.push_back(found);
    }
    return lines;
}

#endif
