// The drawing backend's worker threads. As the card draws beside the
// processor, triangles set up by the caller are queued and drawn by workers
// that each own a set of screen rows (blocks of GLIDEQUEUE_BANDROWS rows,
// dealt out in turn; the caller owns some too and draws them at once).
// Each worker takes every triangle in the order it came and draws only its
// own rows of it, so each pixel sees the triangles in that order, exactly
// as if one thread drew them all.
//
// Whatever reads or writes what queued triangles draw into or read from
// (the buffers, texture memory, the palette, the fog table) waits first for
// the queue to empty: every entry point but the triangles and the render
// state calls whose values a queued triangle has copied (glidequeuesync).
// While a frame buffer is locked the caller draws each triangle itself.
#ifndef PLATFORM_GLIDE_GLIDEQUEUE_H
#define PLATFORM_GLIDE_GLIDEQUEUE_H

#include "platform/glide/glidepixel.h"

enum { GLIDEQUEUE_BANDROWS = 4 };

// Queues a set-up triangle: 0 when no workers run (one core, or
// glidestandin.workers 0, or a frame buffer is locked), and the caller
// draws it itself.
int glidequeuetriangle(const GLIDETRIANGLESTRUCT &t);
// Returns when every queued triangle is drawn.
void glidequeuewait(void);
// Called before each entry point reaches the backend: waits for the queue
// unless the entry cannot see what queued triangles do.
void glidequeuesync(int entry);
// Waits for the queue and ends the workers; the next triangle starts them
// again with the workers glidestandin then asks for.
void glidequeuestop(void);
// The workers running now (0: none).
int glidequeueworkers(void);
// A frame-buffer lock taken (1) or given back (-1); 0 forgets every lock
// (the window closed).
void glidequeuelock(int change);

#endif
