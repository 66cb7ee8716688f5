// View maths: the per-frame view record built from the camera, and the
// array transforms from world or model vertices to camera space, to
// points on the screen, to the driver's vertices and to clip outcodes.
//
// World units are field units: 16 to the foot, y upward, home plate at (0, 0, 0).
// Angles given here are radians.
#ifndef GAME_RENDER_VIEW_H
#define GAME_RENDER_VIEW_H

#include <cstdint>

#include "lib/sys/mosaic.h"

// The scene's view record (the library's VIEWSTRUCT is its own flat projection).
// Rotation rows: camera x (screen right), camera y (screen down), depth.
// camera = rot . world + trans.
struct SCENEVIEWSTRUCT {
    float rot[9];
    float trans[3];
    float focalX, focalY;   // pixels per unit of x / depth
    float centreX, centreY; // screen centre
    float depthScale;       // scaled depth = depth x depthScale
    float clipLeft, clipTop, nearZ;
    float clipRight, clipBottom, farZ;
};

// A model or world transform: nine rotation-and-scale floats row-major,
// then the translation. The same layout as a view's first twelve floats.
struct MATRIXSTRUCT {
    float m[12];
};

// Outcode bits of a projected vertex.
enum {
    OUTCODE_LEFT = 0x01,
    OUTCODE_RIGHT = 0x02,
    OUTCODE_TOP = 0x04,
    OUTCODE_BOTTOM = 0x08,
    OUTCODE_NEAR = 0x10,
    OUTCODE_FAR = 0x20,
};

// Where the far plane lands in scaled depth, and q = VIEW_QSCALE / z.
inline constexpr float VIEW_FARDEPTH = 0.9899848935683224f;
inline constexpr float VIEW_QSCALE = 1.525902189669642e-05f;
inline constexpr float VIEW_NEAR = 16.0f;
inline constexpr float VIEW_FAR = 80000.0f;
// 16-bit angle units (65536 per turn) to radians.
inline constexpr double VIEW_ANGLE16 = 9.587379924285259e-05;
// Depths closer to the eye than this are treated as behind it: a vertex
// on the eye plane has no projection.
inline constexpr float VIEW_MINDEPTH = 1e-6f;

SCENEVIEWSTRUCT *VIEW_Setup(SCENEVIEWSTRUCT *view, float pitch, float yaw, float roll, float eyex, float eyey, float eyez,
                       int width, int height, float offsetx, float offsety, float halffovx, float halffovy);
void VIEW_SetClip(SCENEVIEWSTRUCT *view, float left, float right, float top, float bottom, float nearz, float farz);
void VIEW_SetUnitScale(SCENEVIEWSTRUCT *view, float factor);

int VIEW_ProjectVertices(int count, const float *vectors, const SCENEVIEWSTRUCT *view, int32_t *points, float *depths);
int VIEW_ProjectVerticesCoded(int count, const float *vectors, const SCENEVIEWSTRUCT *view, int32_t *points,
                              float *depths, int32_t *outcodes);
int VIEW_ProjectToVertices(int count, const float *vectors, MOSAICVERTEXSTRUCT *out, int32_t *outcodes,
                           const SCENEVIEWSTRUCT *view);
int VIEW_TransformVertices(int count, float *out, const int16_t *in, const MATRIXSTRUCT *matrix);
int VIEW_TransformFloatVertices(int count, float *out, const float *in, const MATRIXSTRUCT *matrix);
int VIEW_Transform2D(int count, int32_t *out, const float *in, const MATRIXSTRUCT *matrix);

#endif
