// A picture being drawn for the kit's front-end shape files: 32-bit pixels
// (0 is see-through), clipped drawing, lettering in the library's built-in
// 8 x 8 letters, and the finished picture as a 16-bit shape record.
#ifndef TOOLS_DATAKIT_CANVAS_H
#define TOOLS_DATAKIT_CANVAS_H

#include <cstdint>
#include <vector>

struct KITCANVAS {
    int w, h;
    std::vector<uint32_t> px;
    KITCANVAS(int width, int height, uint32_t colour);
    void set(int x, int y, uint32_t c); // nothing outside the picture
    void fill(int x0, int y0, int fw, int fh, uint32_t c);
    void frame(int x, int y, int fw, int fh, int thickness, uint32_t c);
    void disk(int cx, int cy, int r, uint32_t c);
    // Lettering centred on (cx, y), each letter pixel scale x scale.
    void letters(const char *text, int cx, int y, int scale, uint32_t c);
    std::vector<uint8_t> record() const;
};

#endif
