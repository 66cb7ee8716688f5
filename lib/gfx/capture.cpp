// Screen capture into an uncompressed TGA file, built whole in one block
// and written with one file write.
#include "lib/gfx/capture.h"

#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/pixrow.h"
#include "lib/gfx/window.h"

// Copies the clipped part of the current window into a TGA image in memory and saves it. savetga
// sizes the block with tgasize, has maketga fill in the header, the colour map for 8-bit output
// and the pixels from readrect, then writes the block out. tgasize and maketga have to agree on
// the layout, because maketga does no bounds checks of its own.
#define TPATH "gfx\\tga"

// The window depth rounded up to whole bytes: 8, 16, 24 or 32.
static int capturedepth(void) { return (windowcurrent.bpp + 7) & ~7; }

static int capturewidth(void) { return windowcurrent.maxx - windowcurrent.minx; }
static int captureheight(void) { return windowcurrent.maxy - windowcurrent.miny; }

int tgasize(void)
{
    int w = capturewidth(), h = captureheight();
    if (w <= 0 || h <= 0)
        return 0;
    int d = capturedepth();
    return TGA_HEADERSIZE + (d == 8 ? TGA_COLOURMAPSIZE : 0) + w * h * (d / 8);
}

// Takes window coordinates, packs the rows without padding and returns the column just past the
// rectangle.
int readrect(int x, int y, int width, int height, uint8_t *out)
{
    int bytes = capturedepth() / 8;
    for (int row = 0; row < height; row++) {
        for (int i = 0; i < width; i++, out += bytes) {
            uint32_t v = readpixel(x + i, y + row);
            switch (bytes) {
            case 1: out[0] = (uint8_t)v; break;
            case 2: st16(out, v); break;
            case 3: st24(out, v); break;
            default: st32(out, v); break;
            }
        }
    }
    return x + width;
}

void maketga(uint8_t *out)
{
    const WINDOWSTRUCT &win = windowcurrent;
    int d = capturedepth(), w = capturewidth(), h = captureheight();
    out[0] = 0;
    out[1] = d == 8 ? 1 : 0;
    out[2] = d == 8 ? 1 : 2;
    st16(out + 3, 0);
    st16(out + 5, d == 8 ? 256 : 0);
    out[7] = d == 8 ? 24 : 0;
    st16(out + 8, (uint32_t)win.minx);
    // The origin is counted from the window's bottom edge: height 480 with maxy 70 gives 410.
    st16(out + 10, (uint32_t)(win.height - win.maxy));
    st16(out + 12, (uint32_t)w);
    st16(out + 14, (uint32_t)h);
    out[16] = (uint8_t)d;
    out[17] = 0x20; // top row first, no attribute bits
    uint8_t *pixels = out + TGA_HEADERSIZE;
    if (d == 8) {
        // The palette arrives as red, green, blue, while the map stores blue first.
        uint8_t rgb[768];
        getpalettergb(0, 256, rgb);
        for (int i = 0; i < 256; i++) {
            pixels[3 * i] = rgb[3 * i + 2];
            pixels[3 * i + 1] = rgb[3 * i + 1];
            pixels[3 * i + 2] = rgb[3 * i];
        }
        pixels += TGA_COLOURMAPSIZE;
    }
    readrect(win.minx, win.miny, w, h, pixels);
    // TGA's 16-bit pixels are 5:5:5.
    if (win.bpp == 16)
        convrow16to15(pixels, pixels, w * h);
}

int savetga(const char *name)
{
    // An empty or inverted clip rectangle has nothing to capture.
    int size = tgasize();
    if (size <= 0)
        return 0;
    SETREPORT(TPATH);
    uint8_t *block = (uint8_t *)reservemem(size);
    if (block == nullptr)
        return 0;
    maketga(block);
    // The pixels are already in the block, so the window can be released during the write. It is
    // restored whether or not the write succeeds.
    WINDOWSTRUCT state[WINDOWSTATE_RECORDS];
    savewindowstate(state);
    releasewindow();
    int result = savefileadr(name, block, size);
    restorewindowstate(state);
    freemem(block);
    return result;
}
