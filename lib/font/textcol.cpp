// Text colours: the shade table from a foreground and background pair, the
// anti-aliasing ramp, and shades given by the program.
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"

#define TCPATH "font\\textcol"

void textcolour(uint32_t foreground, uint32_t background)
{
    FONTSTATESTRUCT &s = fontstate;
    // Both are palette indices on an 8-bit window, and both are looked up.
    if (windowcurrent.bpp == 8 && (foreground >= 256 || background >= 256)) {
        FATAL(TCPATH, "textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP %d. REQUESTED TEXTCOLOUR(0x%x,0x%x).\n",
              windowcurrent.bpp, foreground, background);
        return;
    }
    s.shadesgiven = 0;
    // A ramp built for these two colours stays in place.
    if (foreground == s.foreground && background == s.background && s.shadekind != SHADES_TEXTCOLOUR)
        return;
    s.foreground = foreground;
    s.background = background;
    s.shadekind = SHADES_TEXTCOLOUR;
    uint32_t f = getargb(foreground), b = getargb(background);
    for (uint32_t i = 0; i < FONT_SHADES; i++) {
        uint32_t v = (16 * i) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            v |= ((((f >> shift) & 0xFF) * i + ((b >> shift) & 0xFF) * (15 - i)) >> 4) << shift;
        s.shades[i] = rgbcolour(v);
    }
    refreshfontshades();
}

void textramp(uint32_t f, uint32_t b)
{
    FONTSTATESTRUCT &s = fontstate;
    // Rebuilt whenever either colour differs: a new background alone also
    // changes the ramp.
    if (f == s.foreground && b == s.background && s.shadekind == SHADES_TEXTRAMP)
        return;
    uint32_t ramp[FONT_SHADES] = {
        0,
        b,
        lerpargb(b, 0, 0.25f),
        lerpargb(b, 0, 0.5f),
        lerpargb(b, 0, 0.75f),
        lerpargb(0, f, 0.2f),
        lerpargb(0, f, 0.4f),
        lerpargb(0, f, 0.6f),
        lerpargb(0, f, 0.8f),
        f,
        lerpargb(f, b, 0.2f),
        lerpargb(f, b, 0.4f),
        lerpargb(f, b, 0.6f),
        lerpargb(f, b, 0.8f),
        0,
        0,
    };
    settextshades(ramp);
    s.shadekind = SHADES_TEXTRAMP;
    s.foreground = f;
    s.background = b;
}

void settextshades(const uint32_t *shades)
{
    FONTSTATESTRUCT &s = fontstate;
    for (int i = 0; i < FONT_SHADES; i++)
        s.shades[i] = shades[i];
    s.shadesgiven = 1;
    if (s.draw == nullptr && s.format >= FONT_FORMATLEVEL)
        preparefontdraw();
    else
        refreshfontshades();
}
