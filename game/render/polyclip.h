// The accelerator path's polygon pipeline: every 3D polygon reaches the
// driver through RENDER_DrawPolygon, which drops polygons wholly outside
// one bound, passes those wholly inside on as a triangle or quad, and cuts
// the others at the view's six bounds, sending each on as a fan.
#ifndef GAME_RENDER_POLYCLIP_H
#define GAME_RENDER_POLYCLIP_H

#include <cstdint>

#include "game/render/r3d.h"
#include "game/render/view.h"
#include "lib/sys/mosaic.h"

// Each of the 6 planes adds at most one vertex to a polygon of 4 or fewer:
// 10 at most.
enum { CLIP_BUFFERVERTICES = 20, RENDER_MAXMODELVERTICES = 512 };

void RENDER_DrawPolygon(int n, const int16_t *indices, const MOSAICVERTEXSTRUCT *vertices, const int32_t *outcodes,
                        const SCENEVIEWSTRUCT *view);
void RENDER_ClipPolygon(int n, const int16_t *indices, const MOSAICVERTEXSTRUCT *vertices, int32_t orcode,
                        const SCENEVIEWSTRUCT *view);
void RENDER_ClipPlane(int plane, float value, const MOSAICVERTEXSTRUCT *in, int count, MOSAICVERTEXSTRUCT *out,
                      int *outcount, const SCENEVIEWSTRUCT *view);
void RENDER_ClipEdge(int plane, float value, const MOSAICVERTEXSTRUCT *a, const MOSAICVERTEXSTRUCT *b,
                     MOSAICVERTEXSTRUCT *out, const SCENEVIEWSTRUCT *view);
int RENDER_ClipInside(int plane, float value, const MOSAICVERTEXSTRUCT *v);
uint32_t RENDER_LerpColour(uint32_t a, float weighta, uint32_t b, float weightb);
void RENDER_EmitPolygon(int n, const int16_t *indices, const MOSAICVERTEXSTRUCT *vertices);
// Card path: a stadium model drawn texture slot by texture slot.
void RENDER_DrawStadiumModel(const R3D_Object *object, const SCENEVIEWSTRUCT *view);

#endif
