// Video windows: window records laid over the pixels of a display surface
// (the display page, the back page, an off-screen surface), and the moves
// of rectangles between them by blits.
#ifndef LIB_SYS_VIDEO_H
#define LIB_SYS_VIDEO_H

#include <cstdint>

#include "platform/display.h"

struct WINDOWSTRUCT;

enum {
    VIDEOWINDOW_DISPLAY = -1, // the display page's static record
    VIDEOWINDOW_BACK = -2,    // the back page's static record
    VIDEOWINDOW_MAXWIDTH = 2400,
    VIDEOWINDOW_MAXHEIGHT = 1600,
};

// where: VIDEOWINDOW_DISPLAY, VIDEOWINDOW_BACK, or the memory flags of a new
// "VIDWIND" block. The record, or 0 after a fatal report.
WINDOWSTRUCT *makevideowindow(int width, int height, int rowbytes, int depth, int where, uint8_t *picture,
                              PLATDDSURFACE *surface);
// A new picture address (null window: the current window); a new row
// length replaces the row table. The clip rectangle is clamped into the
// window.
void updatevideowindow(WINDOWSTRUCT *window, int rowbytes, uint8_t *picture);
// Frees the tables, and the record unless it is a static one (which is
// cleared, so that nothing draws through it).
void freevideowindow(WINDOWSTRUCT *window);
void lockvideowindow(WINDOWSTRUCT *window);
void unlockvideowindow(WINDOWSTRUCT *window);
// An off-screen surface of the display's depth with a video window over it.
WINDOWSTRUCT *videowindowdefadr(int width, int where, int depth, int height);

// Moves between video windows (each ends drawing first).
void movevideowindow(WINDOWSTRUCT *source, WINDOWSTRUCT *target, int x, int y, int colourkey);
void readvideowindow(WINDOWSTRUCT *source, WINDOWSTRUCT *target, int x, int y);
void fillvideowindow(WINDOWSTRUCT *window, int x, int y, int width, int height, uint32_t colour);
void copyvideowindow(WINDOWSTRUCT *source, int x, int y, int width, int height, WINDOWSTRUCT *target, int tx,
                     int ty, int32_t scale, int colourkey);

#endif
