// The movie overlay: decoded movie frames shown through a video overlay or
// a stretched blit of a YUY2 surface when the display offers one, and
// otherwise converted in software into the display window. The module also
// answers the movie clock's questions about the audio streamer.
#ifndef LIB_GFX_MOVIEOVERLAY_H
#define LIB_GFX_MOVIEOVERLAY_H

#include <cstdint>

// How frames are shown.
enum { OVERLAY_BLIT = 0, OVERLAY_HARDWARE = 1, OVERLAY_SOFTWARE = 2 };

// The display's side of the hardware paths: the few calls the overlay makes
// on the display object and its surfaces. The display layer installs its
// own; the stand-in reports no FourCC capabilities, so movies take the
// software path.
enum : uint32_t {
    OVERLAYCAPS_OVERLAYFOURCC = 0x1, // overlays of FourCC formats
    OVERLAYCAPS_OVERLAYSTRETCH = 0x2,
    OVERLAYCAPS_BLTFOURCC = 0x4, // blits from FourCC surfaces
    OVERLAYCAPS_BLTSTRETCH = 0x8,
    OVERLAY_FOURCC_YUY2 = 0x32595559, // 'YUY2'
    // Show the overlay, keyed to the destination, with effects.
    OVERLAY_UPDATEFLAGS = 0x84400,
    OVERLAYFX_ARITHSTRETCHY = 0x1, // stretch rows by interpolation
};
enum {
    OVERLAY_OK = 0,
    OVERLAYERR_FAILED = -1,
    OVERLAYERR_SURFACELOST = -2,
    OVERLAYERR_WASSTILLDRAWING = -3,
    OVERLAYERR_WRONGMODE = -4,
};
struct OVERLAYRECTSTRUCT {
    int32_t left, top, right, bottom;
};
struct OVERLAYSURFACESTRUCT {
    int32_t width, height;
    uint32_t fourcc;
    int overlay; // 1: an overlay surface, 0: an off-screen one (both in video memory)
};
struct OVERLAYDISPLAYSTRUCT {
    int (*getcaps)(uint32_t *caps);
    int (*createsurface)(const OVERLAYSURFACESTRUCT *description, void **surface);
    void (*release)(void *surface);
    int (*islost)(void *surface); // 1 when lost
    int (*restore)(void *surface);
    int (*lock)(void *surface, uint8_t **pixels, int32_t *pitch);
    int (*unlock)(void *surface);
    // The primary surface's destination overlay key range.
    int (*setdestkey)(uint32_t low, uint32_t high);
    int (*update)(void *surface, const OVERLAYRECTSTRUCT *source, const OVERLAYRECTSTRUCT *dest, uint32_t flags,
                  uint32_t effects);
    int (*blt)(void *surface, const OVERLAYRECTSTRUCT *source, const OVERLAYRECTSTRUCT *dest);
    // The count of display objects made so far: a surface made under an
    // earlier one went with it. Null: always the first.
    int (*generation)(void);
    // Where the display window's client area starts on the desktop (the
    // overlay's rectangle is in desktop pixels). Null: at 0, 0.
    void (*clientorigin)(int32_t *x, int32_t *y);
};
extern OVERLAYDISPLAYSTRUCT overlaydisplay;
void resetoverlaydisplay(void); // back to the stand-in (tests)

// The library's overlay colour key: the colour the movie's rectangle of the
// display window is filled with so that a keyed overlay shows through it.
extern uint32_t overlaycolourkey;

// Closes any previous surface, keeps the placement (client coordinates of
// the main window; zoom doubles the shown size and is the software path's
// drawing mode) and chooses how frames are shown. The capability query's
// result, or 2 when software was asked for.
int setupoverlay(int left, int height, int top, int width, int zoom, int software);
// Shows one frame (rows of width x 2 bytes). A hardware failure other than
// a lost or busy surface turns to software for the rest of the movie,
// starting with this frame.
void showoverlayframe(const uint8_t *frame);
// Releases the YUY2 surface when it belongs to the current display object.
void closeoverlay(void);
int getoverlaystatus(void);

// The sound library's audio streamer, as the movie clock asks after it; the
// sound library installs these. Without them there is no streamer.
struct MOVIESTREAMSTRUCT {
    int (*initialised)(void);
    int (*playing)(void);
    int32_t (*position)(void);
};
extern MOVIESTREAMSTRUCT moviestream;
// -10 without a streamer, -14 when it is not playing, else its position.
int32_t movieaudioposition(void);

#endif
