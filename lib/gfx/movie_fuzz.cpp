// Fuzz target of the movie frame decoder. Input: a byte whose bit 0 is the
// frame kind (key or predicted) and bits 1-2 choose the frame size, the
// quantiser scale byte, then the frame's bit stream.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/gfx/movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const int sizes[4][2] = {{16, 16}, {32, 32}, {48, 16}, {16, 64}};
    const int width = sizes[(data[0] >> 1) & 3][0], height = sizes[(data[0] >> 1) & 3][1];
    const int kind = data[0] & 1;
    std::vector<uint8_t> reference((size_t)width * height * 2), out((size_t)width * height * 2);
    for (size_t i = 0; i < reference.size(); i++)
        reference[i] = (uint8_t)((i * 29 + 7) & 0x7F);
    if (!startmovieframe(data + 2, (int32_t)(size - 2), kind, data[1], width, height))
        return 0;
    for (int y = 0; y < height; y += MOVIE_MACROBLOCK)
        for (int x = 0; x < width; x += MOVIE_MACROBLOCK) {
            size_t o = ((size_t)y * width + x) * 2;
            if (!decodemacroblock(reference.data() + o, out.data() + o, width))
                return 0;
        }
    return 0;
}
