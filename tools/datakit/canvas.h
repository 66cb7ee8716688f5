// A picture the kit draws in 32-bit colour and then encodes as a 16-bit
// shape record: filled boxes, borders, discs and lettering in the
// library's built-in 8 x 8 letters. Drawing outside the picture is clipped.
#ifndef TOOLS_DATAKIT_CANVAS_H
#define TOOLS_DATAKIT_CANVAS_H

#include <cstdint>
#include <vector>

struct KITCANVASSTRUCT {
    int w, h;
    std::vector<uint32_t> px;
    KITCANVASSTRUCT(int width, int height, uint32_t colour);
    void set(int x, int y, uint32_t c);
    void fill(int x0, int y0, int fw, int fh, uint32_t c);
    // A border t pixels thick round the whole picture.
    void frame(int t, uint32_t c);
    // A one-pixel box outline.
    void outline(int x, int y, int fw, int fh, uint32_t c);
    void disk(int cx, int cy, int r, uint32_t c);
    // Letters scale times their size, the line centred on cx, its top at y.
    void letters(const char *text, int cx, int y, int scale, uint32_t c);
    std::vector<uint8_t> record(void) const;
};

#endif
