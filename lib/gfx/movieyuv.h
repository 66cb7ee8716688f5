// Movie frame colour conversion: decoded frames (see movie.h) drawn into
// the current 15- or 16-bit window by lookup tables made from the ITU-R
// BT.601 coefficients, dithered over pairs of pixels, at 1:1 or doubled in
// one of three ways; or converted into the YUY2 rows of a video overlay.
#ifndef LIB_GFX_MOVIEYUV_H
#define LIB_GFX_MOVIEYUV_H

#include <cstdint>

enum {
    MOVIEDRAW_SINGLE = 0,      // one target row per source row
    MOVIEDRAW_DOUBLE = 1,      // every second row, each pixel twice
    MOVIEDRAW_AVERAGE = 2,     // and the rows between from the rows around
    MOVIEDRAW_INTERPOLATE = 3, // and pixels between interpolated along rows
    // Doubled pictures larger than this let other threads take the display
    // lock before their second pass.
    MOVIEDRAW_YIELDAREA = 153600,
    // Words of the interpolation buffer; longer rows go through in pieces.
    MOVIEDRAW_ROWBUFFER = 640,
};

// The video-range table of the overlay: 16 + ceil(7k / 4).
extern uint8_t yuvvideorange[128];

// 0 when drawn (or when none of it showed); -1 when the mode is not 0..3;
// -2 when the current window is not a 15- or 16-bit one.
int drawmovieframe(int x, int y, const uint8_t *frame, int width, int height, int mode);

// Frame words (V, U, Y1, Y0) to YUY2 bytes (Y0, U, Y1, V) in video range.
void yuvtoyuy2row(const uint8_t *row, uint8_t *target, int pairs);
// Builds the conversion tables for a 15- or 16-bit target (again only when
// the depth changes).
void makeyuvtables(int depth);
// One row: one 32-bit store per pair, the left pixel rounded, the right
// truncated.
void yuvrow(const uint8_t *pairs, uint8_t *target, int count);
// Each pixel twice: a rounded and a truncated copy.
void yuvrowdouble(const uint8_t *pairs, uint8_t *target, int count);
// Two rows averaged sample by sample, then as yuvrowdouble.
void yuvrowaverage(const uint8_t *row, const uint8_t *next, uint8_t *target, int count);
// A row at twice its width, the pixels between interpolated: count pairs
// (those with a right neighbour) become 2 x count words.
void yuvinterpolaterow(const uint8_t *row, uint8_t *out, int count);
void yuvinterpolaterows(const uint8_t *row, const uint8_t *next, uint8_t *out, int count);

#endif
