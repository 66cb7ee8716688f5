// The drawing backend's worker threads. As the card draws beside the
// processor, triangles set up by the caller are held in batches. A full
// batch is drawn by the workers while the caller fills the next; the last
// one when something needs what they draw, by the caller and the workers
// together. The screen is cut into blocks of GLIDEQUEUE_BLOCKROWS rows:
// each thread takes the next block not yet taken and draws every triangle
// of the batch that reaches it, in the order the triangles came, and one
// batch is drawn whole before the next starts. Each pixel so sees the
// triangles in that order, exactly as if one thread drew them all, and a
// thread the machine is slow to run holds up no more than its block.
//
// The batch is drawn before anything reads or writes what its triangles
// draw into or read from (the buffers, the palette, the fog table): every
// entry point but the triangles and the render state calls whose values a
// triangle has copied (glidequeuesync), and a download over texture memory
// that a held triangle reads (glidequeuetexels). While a frame buffer is
// locked the caller draws each triangle itself.
#ifndef PLATFORM_GLIDE_GLIDEQUEUE_H
#define PLATFORM_GLIDE_GLIDEQUEUE_H

#include <cstdint>

#include "platform/glide/glidepixel.h"

enum { GLIDEQUEUE_BLOCKROWS = 16 };

// Holds a set-up triangle: 0 when no workers run (one core, or
// glidestandin.workers 0, or a frame buffer is locked), and the caller
// draws it itself.
int glidequeuetriangle(const GLIDETRIANGLESTRUCT &t);
// Returns when every triangle held is drawn.
void glidequeuewait(void);
// Called before each entry point reaches the backend: draws the batches
// unless the entry cannot see what its triangles do.
void glidequeuesync(int entry);
// Draws the batches if a triangle of them reads texture memory from start up
// to end (a download is about to write there).
void glidequeuetexels(uint32_t start, uint32_t end);
// Draws the batches and ends the workers; the next triangle starts them
// again with the workers glidestandin then asks for.
void glidequeuestop(void);
// The workers running now (0: none).
int glidequeueworkers(void);
// A frame-buffer lock taken (1) or given back (-1); 0 forgets every lock
// (the window closed).
void glidequeuelock(int change);

#endif
