// Polygon objects: the ballpark's models (the mound, the field and dirt
// layers of the accelerator path, the stadium pieces), made from ".3ob"
// file images. One object is one memory block named "R3D_Object".
#ifndef GAME_RENDER_R3D_H
#define GAME_RENDER_R3D_H

#include <cstdint>

struct SHAPESTRUCT;
struct SCENEVIEWSTRUCT;

// One slot of the park's texture table (block "TEXTURE"): the kind (0 none,
// 1 opaque, 2 chroma-keyed, 4 a bad kind; a file kind 3 is kept as 1) and
// the shape in the park's picture set.
struct TEXTURESLOTSTRUCT {
    int32_t kind;
    SHAPESTRUCT *shape;
};

// A face as the file stores it, 24 bytes: the vertex count (3 or 4), flags
// (R3DFACE_UVTABLE: texture coordinates through the UV indices, else the
// texture's corners), a word whose bit R3DFACE_WALL marks an outfield wall
// polygon, the texture slot, four vertex and four UV indices.
struct R3DFACESTRUCT {
    int16_t count;
    int16_t flags;
    int16_t extra;
    int16_t slot;
    int16_t vertex[4];
    int16_t uv[4];
};
static_assert(sizeof(R3DFACESTRUCT) == 24, "a .3ob face is 24 bytes");

struct R3D_Object {
    int32_t vertexCount;
    float *vertices;          // x, y, z per vertex, world units
    float *work;              // 12 bytes per vertex
    int32_t *screenPoints;    // x, y per vertex, written by the drawing
    float *depths;
    int32_t faceCount;
    R3DFACESTRUCT *faces;
    TEXTURESLOTSTRUCT *textures; // the park's texture table
    int32_t uvCount;
    uint8_t *uvSoftware;      // u, v in 256ths (software path), or null
    float *uvAccelerator;     // u, v 0..1 (accelerator path), or null
    void **handles;           // the park's driver texture handles, set by the park loader
    int32_t *sortKeys;        // a depth key and a face index per face: the room
    int32_t *sortFaces;       // the software drawing sorts in, so it reserves nothing
};

// Makes an object from a ".3ob" image of `size` bytes, for the current
// drawing path; faces may name slots 0..slotcount - 1 of the texture table.
// Null, with a message on the game channel, when the image does not hold
// what its counts say.
R3D_Object *R3D_Create(const void *image, int32_t size, TEXTURESLOTSTRUCT *textures, int32_t slotcount);
void R3D_Free(R3D_Object *object);
// Software path: the object drawn into the current window, far faces
// first, every face of it; a face is drawn only when every vertex is deeper
// than nearlimit and it reaches into the window on both axes.
void R3D_Draw(R3D_Object *object, const SCENEVIEWSTRUCT *view, float nearlimit);

#endif
