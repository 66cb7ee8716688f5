// The rasteriser driver mosaicfx: the MOSAIC interface on a 3D card through
// the card's library, which the driver loads by name and binds entry by
// entry. One driver per process; all its state lives in these globals.
#ifndef MOSAICFX_VOODOO_H
#define MOSAICFX_VOODOO_H

#include <cstdint>

#include "lib/sys/mosaic.h"
#include "platform/glide/glide.h"

#define MOSAICEXPORT extern "C" __attribute__((visibility("default")))

// ---------------------------------------------------------------- exports
MOSAICEXPORT void *MOSAIC_about(void);
MOSAICEXPORT int32_t MOSAIC_clearwindow(void);
MOSAICEXPORT int32_t MOSAIC_clip(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
MOSAICEXPORT int32_t MOSAIC_drawline(const MOSAICVERTEX *a, const MOSAICVERTEX *b);
MOSAICEXPORT int32_t MOSAIC_drawlinemesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
MOSAICEXPORT int32_t MOSAIC_drawlinestrip(int32_t n, const MOSAICVERTEX *vertices);
MOSAICEXPORT int32_t MOSAIC_drawpoint(const MOSAICVERTEX *a);
MOSAICEXPORT int32_t MOSAIC_drawpointstrip(int32_t n, const MOSAICVERTEX *vertices);
MOSAICEXPORT int32_t MOSAIC_drawpointmesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
MOSAICEXPORT int32_t MOSAIC_drawquad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c,
                                     const MOSAICVERTEX *d);
MOSAICEXPORT int32_t MOSAIC_drawquadmesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
MOSAICEXPORT int32_t MOSAIC_drawtri(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c);
MOSAICEXPORT int32_t MOSAIC_drawtrifan(int32_t n, const MOSAICVERTEX *vertices);
MOSAICEXPORT int32_t MOSAIC_drawtrimesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
MOSAICEXPORT int32_t MOSAIC_drawtristrip(int32_t n, const MOSAICVERTEX *vertices);
MOSAICEXPORT int32_t MOSAIC_flushwindow(void);
MOSAICEXPORT int32_t MOSAIC_idle(void);
MOSAICEXPORT int32_t MOSAIC_init(void);
MOSAICEXPORT int32_t MOSAIC_is(void);
MOSAICEXPORT void *MOSAIC_lockwindow(void);
MOSAICEXPORT int32_t MOSAIC_pageflip(void);
MOSAICEXPORT int32_t MOSAIC_readrect(int32_t x, int32_t y, int32_t width, int32_t height, void *destination);
MOSAICEXPORT int32_t MOSAIC_restore(void);
MOSAICEXPORT int32_t MOSAIC_selectdisplay(int32_t n);
MOSAICEXPORT int32_t MOSAIC_setstate(int32_t code, intptr_t value);
MOSAICEXPORT int32_t MOSAIC_settexture(void *texture);
MOSAICEXPORT int32_t MOSAIC_setvideomode(int32_t mode, int32_t colourbuffers, int32_t auxbuffers);
MOSAICEXPORT int32_t MOSAIC_sync(int32_t kind);
MOSAICEXPORT void *MOSAIC_talloc(int32_t width, int32_t height, int32_t format, int32_t unused, int32_t mips);
MOSAICEXPORT int32_t MOSAIC_treset(void);
MOSAICEXPORT void *MOSAIC_tupdate(void *texture, const void *pixels, const void *palette);
MOSAICEXPORT int32_t MOSAIC_unlockwindow(void *lock);
MOSAICEXPORT int32_t MOSAIC_window(int32_t n);
MOSAICEXPORT int32_t MOSAIC_writerect(int32_t x, int32_t y, int32_t width, int32_t height, const void *source);

// ---------------------------------------------------------------- driver state

// voodooflag bits.
enum { VOODOO_INITIALISED = 1, VOODOO_WINDOWOPEN = 2 };
extern uint32_t voodooflag;
// The card library, bound by VOODOO_opendll (null handle: not loaded).
extern void *voodoodll;
extern GLIDETABLESTRUCT voodoolib;
// What the drawing operations draw through; render state 9 swaps them for
// the anti-aliased routines.
typedef void (*VOODOOTRIFUNC)(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c);
typedef void (*VOODOOLINEFUNC)(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b);
extern VOODOOTRIFUNC grDrawTrianglePtr, grDrawTriangleQuadPtr;
extern VOODOOLINEFUNC grDrawLinePtr;
extern GLIDECONFIGSTRUCT voodooconfig;
extern float voodoocolourtbl[256];
extern int voodooisrush; // board 0 renders into a window of the desktop
extern MOSAICABOUTSTRUCT voodooabout;

// Host routines (render states 19, 26 to 28) and the window handle (25).
typedef void (*VOODOOPRINTFUNC)(int32_t kind, const char *text);
typedef int32_t (*VOODOOLOCKFUNC)(int32_t flag);
typedef int (*VOODOOSETMESSAGEFUNC)(uint32_t message, WINMESSAGEFUNC handler);
typedef PLATHWND (*VOODOOWINDOWFUNC)(void);
extern VOODOOPRINTFUNC voodooprintfunc;
extern VOODOOLOCKFUNC voodoolockfunc;
extern VOODOOSETMESSAGEFUNC voodoosetmessagefunc;
extern VOODOOWINDOWFUNC voodoogetwindowhandlefunc;
extern PLATHWND voodoowinhandle;

// An automatically resetting event.
struct VOODOOEVENT;
extern VOODOOEVENT *voodoosignal;
VOODOOEVENT *VOODOO_createevent(void);
void VOODOO_setevent(VOODOOEVENT *event);
void VOODOO_waitevent(VOODOOEVENT *event);
void VOODOO_closeevent(VOODOOEVENT *event);

// Render state kept by the driver.
extern uint32_t voodooclearcolour;
extern uint32_t voodoozfar;
extern int32_t voodooshade;     // local colour source: 0 per-vertex, 1 constant
extern int32_t texturestate;    // -1 not set, 0 untextured, 1 textured
extern int32_t voodoodesktopwindowmode;
extern int32_t voodooenableddraw;
extern int32_t voodoopageflipinterval;
extern int32_t voodoowindow;    // render buffer: 0 front, 1 back
extern int32_t voodoolockcount;
extern int32_t voodoowidth, voodooheight; // the open window's size

// The texture record: its first words are the card's texture record.
struct MOSAICTEXTURESTRUCT {
    GLIDETEXINFOSTRUCT info;
    uint32_t start;             // start address in texture memory
    int32_t evenodd;            // GLIDEMIPMAP_BOTH
    MOSAICTEXTURESTRUCT *next;  // the driver's list, newest first
};
extern MOSAICTEXTURESTRUCT *currenttexture;
extern uint32_t voodoonextvramadr;

// ---------------------------------------------------------------- internal
int VOODOO_opendll(void);
void VOODOO_closedll(void);
void voodooupdateabout(MOSAICABOUTSTRUCT *about);
int32_t VOODOO_setvm(int32_t mode, int32_t colourbuffers, int32_t auxbuffers);
int VOODOO_initddraw(void);
int VOODOO_restoreddraw(void);
void VOODOO_closewindow(void);
void VOODOO_setcombine(void);
void VOODOO_freetextures(void);
void VOODOO_message(int32_t kind, const char *text);
void VOODOO_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
float VOODOO_guFogTableIndexToW(int index);
void VOODOO_guFogGenerateExp(uint8_t table[64], float density);
enum { VOODOO_SETVIDEOMODEMESSAGE = 1125 };

#endif
