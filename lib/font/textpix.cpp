// Measuring text.
#include "lib/cmn/msg.h"
#include "lib/font/font.h"

// Adds up the glyph advances of at most n codes, stopping at the terminator; codes without a glyph
// add nothing, and kerning is not counted.
int textnpixels(const char *string, int n)
{
    if (string == nullptr) {
        FATAL("font\\textpix", "textnpixels - STRING IS NULL\n");
        return 0;
    }
    if (fontstate.format < FONT_FORMATLEVEL)
        return 0;
    const uint8_t *p = (const uint8_t *)string;
    int width = 0;
    for (int i = 0; i < n; i++) {
        uint32_t code = fontstate.fetch(&p);
        if (code == 0)
            break;
        const uint8_t *glyph = findglyph(code);
        if (glyph != nullptr)
            width += (int8_t)glyph[GLYPH_ADVANCE];
    }
    return width;
}

// Measures no further than the first 256 codes.
int textpixels(const char *string) { return textnpixels(string, 256); }

int fontheight(void) { return fontstate.lineadvance; }
