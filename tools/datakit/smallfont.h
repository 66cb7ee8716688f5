// The overlay font of the smallest screens: glyphs drawn for six rows.
#ifndef TOOLS_DATAKIT_SMALLFONT_H
#define TOOLS_DATAKIT_SMALLFONT_H

#include "tools/datakit/shapes.h"

enum {
    KIT_SMALLFONTHEIGHT = 6, // the glyph rows of "font320.ffn"
};
// The drawn glyph of a printable code (33..126) in full shade, advance one
// column past its ink: 1, or 0 for any other code.
int KIT_SmallGlyph(int code, KITGLYPHSTRUCT *glyph);

#endif
