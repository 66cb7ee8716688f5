// Outfield walls: the closed loop of wall pieces taken from the ballpark's
// models when the park is loaded, and the crossing tests that the ball,
// the fielders, the runners and the camera ask of it.
#ifndef GAME_SIM_WALL_H
#define GAME_SIM_WALL_H

#include <cstdint>

struct R3D_Object;

enum {
    WALL_ENTRIES = 200,        // wall points while building; two per wall polygon
    WALL_FACEFLAG = 0x40,      // bit 0x400000 of the face's word at offset 2
    WALL_PUSHSTEP = 32,        // how far a hidden wall point moves per pass
    WALL_OVERLAP = 2,          // segment ends pushed out so that joints overlap
    WALL_PUSHPASSES = 256,     // passes per reference point before a loop is taken as it is
    WALL_JOINTPASSES = 4,      // passes that move a joint's ends to make them cross before they meet at it
};

enum { WALL_NONE = 0, WALL_HIT = 1, WALL_OVER = 2 };

struct WALLPOINTSTRUCT {
    int16_t x, z, height, used;
};
struct WALLSEGMENTSTRUCT {
    int16_t ax, az, aheight;
    int16_t bx, bz, bheight;
};

// The wall table: count wall points while it is built, count segments once
// it is finished.
struct WALLSTRUCT {
    int32_t count;
    WALLPOINTSTRUCT points[WALL_ENTRIES];
    WALLSEGMENTSTRUCT segments[WALL_ENTRIES];
};
extern WALLSTRUCT walls;

// The points that must see every wall point: home plate, the bases and
// three deep outfield points.
extern const int32_t WALL_REFERENCEPOINTS[7][3];

// Builds the table from a null-terminated list of models. 1, or 0 with an
// empty table and a message when the models hold more wall polygons than
// the table has room for.
int WALL_BuildFromModel(R3D_Object *const *models);
int WALL_FindHit(const int32_t from[3], const int32_t to[3], int32_t normal[3], int32_t hit[3]);
int WALL_PathCrosses(const int32_t from[3], const int32_t to[3]);
int WALL_FindHitPoint(const int32_t from[3], const int32_t to[3], int32_t hit[3], int32_t normal[3]);
// Whether the 2-D segments p0-p1 and q0-q1 (x, z) cross.
int WALL_SegmentsCross(int32_t p0x, int32_t p0z, int32_t p1x, int32_t p1z, int32_t q0x, int32_t q0z, int32_t q1x,
                       int32_t q1z);

#endif
