// Flat-colour primitives: filled rectangles, the clip rectangle cleared,
// outlines, clipped lines, and one translucent ARGB colour over a
// rectangle. Colours are pixel values of the current window's depth
// (rgbcolour), except for blendrect, which takes ARGB.
#ifndef LIB_GFX_FILL_H
#define LIB_GFX_FILL_H

#include <cstdint>

// The colour replicated to 32 bits for the window depth.
extern uint32_t fillpattern;

void fillrect(int x, int y, int w, int h, uint32_t colour);
void clearwindow(uint32_t colour);
void drawbox(int x0, int y0, int x1, int y1, uint32_t colour);
void drawline(int x0, int y0, int x1, int y1, uint32_t colour);
int clipline(int *x0, int *y0, int *x1, int *y1);
void blendrect(int x, int y, int w, int h, uint32_t argb);

#endif
