// Movie frame decoding: a DCT codec close to intra coding of the public
// MPEG-1 video standard. Key frames code every 16 x 16 macroblock; other
// frames may copy any of a macroblock's six 8 x 8 blocks (four luma, U, V)
// out of the frame before, moved by the macroblock's one motion vector,
// each copied block with a brightness offset of its own.
//
// The movie frame buffer holds two pixels per 32-bit word, bytes in memory
// order V, U, Y1 (right pixel), Y0 (left pixel), every sample 7 bits
// (0..127); chroma is shared by a pixel pair and repeated on both lines of
// a line pair. A row of w pixels is w x 2 bytes.
#ifndef LIB_GFX_MOVIE_H
#define LIB_GFX_MOVIE_H

#include <cstdint>

enum {
    MOVIE_KEYFRAME = 0,  // frame kind; any other value is a predicted frame
    MOVIE_MACROBLOCK = 16,
    MOVIE_BLOCK = 8,
    MOVIE_COEFFICIENTS = 64,
    MOVIE_CODES = 111,        // run/level codes besides end-of-block and escape
    MOVIE_MAXQUANTISER = 255, // the frame header's byte
    MOVIE_MAXDIMENSION = 4096,
};

// The public standard's tables the format uses: the zig-zag scan (scan
// position -> raster index), the default intra quantiser matrix (raster
// order) and the run/level codes for coefficients after the first, each
// followed by a sign bit. End of block is the bits 10; the escape 000001
// is followed by the level (10 bits, two's complement) and the run (6 bits).
extern const uint8_t moviezigzag[MOVIE_COEFFICIENTS];
extern const uint8_t movieintramatrix[MOVIE_COEFFICIENTS];
struct MOVIECODESTRUCT {
    uint16_t bits;  // the code, right-aligned, without its sign bit
    uint8_t length; // in bits
    uint8_t run, level;
};
extern const MOVIECODESTRUCT moviecodes[MOVIE_CODES];

// The prescale factors of the fast inverse transform: round(8192 f(u)
// f(v)), f(0) = 1, f(k) = 1 / (sqrt(2) cos(k pi / 16)). Built with the
// other tables by the first frame.
extern int32_t moviescale[MOVIE_COEFFICIENTS];

// Starts a frame of the given size (multiples of 16 up to
// MOVIE_MAXDIMENSION) from length bytes of data, with the quantiser scale
// 0..255. 1, or 0 for a size or scale it cannot decode.
int startmovieframe(const uint8_t *data, int32_t length, int kind, int quantiser, int width, int height);
// Decodes the next macroblock (left to right, top to bottom) into output,
// its place in the frame buffer; reference is the same place in the
// previous frame; both have rows of rowlength pixels. Motion vectors that
// point past the previous frame's edges take its edge pixels. 1, or 0 when
// the data ran out or was corrupt (then output is left as it was and every
// later macroblock of the frame fails too).
int decodemacroblock(const uint8_t *reference, uint8_t *output, int rowlength);

// The inverse transform of 64 prescaled 16.16 coefficients in raster
// order, in place: columns, then rows.
void movieidct(int64_t block[MOVIE_COEFFICIENTS]);

#endif
