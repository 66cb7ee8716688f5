// Screen capture: the part of the current window inside its clip rectangle,
// written as an uncompressed TGA file (colour-mapped for windows of 8 bits or less,
// true colour otherwise, rows stored top row first).
#ifndef LIB_GFX_CAPTURE_H
#define LIB_GFX_CAPTURE_H

#include <cstdint>

enum { TGA_HEADERSIZE = 18, TGA_COLOURMAPSIZE = 768 };

int tgasize(void);
int readrect(int x, int y, int width, int height, uint8_t *out);
void maketga(uint8_t *out);
int savetga(const char *name);
inline int savewindowimage(const char *name) { return savetga(name); }

#endif
