// The stand-in for the 3D card's library: the settings tests give it (the
// board the queries report, failures to inject), its mode, its backends
// and the trace of the calls it received in record mode.
//
// Each exported entry point appends the call to the trace when recording,
// then hands it to the current backend. The null backend answers like a
// card without drawing: it keeps the open window's colour buffers in memory
// (clears, swaps, locks and rectangle copies work on them) and computes
// texture sizes and addresses. The drawing backend (the one at load) does
// all that too, and rasterises what it is given into those buffers in
// software; each swap shows the front buffer on the program's display.
#ifndef PLATFORM_GLIDE_GLIDESTANDIN_H
#define PLATFORM_GLIDE_GLIDESTANDIN_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/glide/glide.h"

#define GLIDESTANDIN_EXPORT __attribute__((visibility("default")))

enum {
    GLIDEMODE_NULL = 0,   // calls go to the backend only (the driver's own cost)
    GLIDEMODE_RECORD = 1, // every call is also appended to the trace
};

// Set while no call runs (before the driver is started, or between calls).
struct GLIDESTANDINSTRUCT {
    int mode; // GLIDEMODE_*
    // The boards the queries report: all alike.
    int boards;       // 1 at load
    int boardtype;    // GLIDEBOARD_*, 0 at load
    int fbram;        // frame-buffer megabytes, 4 at load
    int fbirev;       // pixel-chip revision, 0 at load
    uint32_t tmuram;  // texture memory in bytes, 4 MB at load
    char version[GLIDE_VERSIONBYTES]; // "2.46" at load
    int failqueryboards;   // grSstQueryBoards answers 0
    int failqueryhardware; // grSstQueryHardware answers 0
    int failresolution;    // grSstWinOpen with this code fails; -1 (at load) none
    int faillfblock;       // this many next grLfbLock calls fail
    uint32_t status;       // the word grSstStatus answers
    // Tests: the bytes the buffer at a texture download's source holds
    // (negative: not known). A download that would read more is refused
    // and counted in longdownloads.
    long (*sourcebytes)(const void *data);
    int longdownloads;
    // Threads that draw triangles beside the caller, taken when they start
    // (at the first triangle after a reset or a window's close): -1 (at
    // load) one fewer than the machine's cores, at most three (so none on
    // one core); 0 none, the caller draws each triangle as it comes.
    int workers;
};
extern "C" GLIDESTANDIN_EXPORT GLIDESTANDINSTRUCT glidestandin;

// One call as received: the entry, its arguments as text ("grCullMode(1)";
// a vertex shows as "v", a texture record as "{small,large,aspect,format}",
// a fog table as its 64 entries, any other address as "&" or "0"), and
// copies of the vertices it was given.
struct GLIDECALLSTRUCT {
    int entry; // GLIDEENTRYID
    std::string text;
    int vertices;
    GLIDEVERTEXSTRUCT vertex[3];
};

// Back to the load-time settings and backend, with an empty trace and no
// window open.
GLIDESTANDIN_EXPORT void glidestandinreset(void);
GLIDESTANDIN_EXPORT std::vector<GLIDECALLSTRUCT> glidestandintrace(void);
// The trace's texts only, and only the calls of the given entry when one
// is given (-1: all).
GLIDESTANDIN_EXPORT std::vector<std::string> glidestandintexts(int entry = -1);
GLIDESTANDIN_EXPORT void glidestandinclear(void);

// The backend that carries the calls out; the drawing backend at load.
extern "C" GLIDESTANDIN_EXPORT const GLIDETABLESTRUCT *glidestandinbackend;
extern "C" GLIDESTANDIN_EXPORT const GLIDETABLESTRUCT glidenullbackend;
extern "C" GLIDESTANDIN_EXPORT const GLIDETABLESTRUCT glidedrawbackend;

// What the backends hold: the open window and its colour buffers (16 bits
// a pixel, 5-6-5, rows stride bytes apart); the drawing backend adds the
// depth buffer when the window has an auxiliary buffer.
struct GLIDEFRAMESTRUCT {
    int open;
    int width, height;
    uint32_t stride;
    int colourbuffers, auxbuffers;
    int renderbuffer;
    // The window's rows first; the vectors keep the room of the largest
    // window opened, so they may hold more.
    std::vector<uint16_t> buffer[2]; // front, back
    std::vector<uint16_t> depth;     // same rows; empty without an auxiliary buffer
    int swaps;
};
// The caller's view: it first waits until every triangle given is drawn.
GLIDESTANDIN_EXPORT GLIDEFRAMESTRUCT *glidestandinframe(void);
// The backends' own view, as it stands.
GLIDEFRAMESTRUCT *glideframe(void);
// Sets every byte of the open window's visible pixels in a buffer laid out
// as its colour buffers (the padding past each row is left alone).
void glidefillframe(std::vector<uint16_t> &buffer, int byte);

#endif
