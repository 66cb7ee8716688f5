// Outfield walls: the loop is built once per game from the park's wall
// polygons, then asked every tick whether a path crosses it.
#include <cstdlib>
#include <cstring>

#include "game/records/gamerecords.h"
#include "game/render/r3d.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/msg.h"

WALLSTRUCT walls;

const int32_t WALL_REFERENCEPOINTS[7][3] = {
    {80, 0, -80}, {0, 0, 1440}, {-1440, 0, 1440}, {-1440, 0, 0}, {-640, 0, 4560}, {-3680, 0, 3680}, {-4560, 0, 640},
};

namespace {

int64_t cross(int64_t ax, int64_t az, int64_t bx, int64_t bz) { return ax * bz - az * bx; }

// Within 0 and the denominator, whichever its sign.
bool between(int64_t value, int64_t denominator)
{
    return denominator > 0 ? value >= 0 && value <= denominator : value <= 0 && value >= denominator;
}

// Two wall points from one wall polygon: its lowest vertex L and the next
// lowest M, each with the height of the top vertex above it.
void addpiece(const R3D_Object *m, const R3DFACESTRUCT &f)
{
    int n = f.count;
    const float *v = m->vertices;
    int low = -1, next = -1;
    for (int i = 0; i < n; i++) {
        float y = v[3 * f.vertex[i] + 1];
        if (low < 0 || y < v[3 * f.vertex[low] + 1]) {
            next = low;
            low = i;
        } else if (next < 0 || y < v[3 * f.vertex[next] + 1]) {
            next = i;
        }
    }
    const float *l = &v[3 * f.vertex[low]], *mm = &v[3 * f.vertex[next]];
    int rest[2] = {0, 0}, r = 0;
    for (int i = 0; i < n && r < 2; i++)
        if (i != low && i != next)
            rest[r++] = i;
    int near = rest[0], other = rest[r - 1];
    if (r == 2) {
        const float *a = &v[3 * f.vertex[rest[0]]], *b = &v[3 * f.vertex[rest[1]]];
        float da = (a[0] - l[0]) * (a[0] - l[0]) + (a[2] - l[2]) * (a[2] - l[2]);
        float db = (b[0] - l[0]) * (b[0] - l[0]) + (b[2] - l[2]) * (b[2] - l[2]);
        if (db < da) {
            near = rest[1];
            other = rest[0];
        }
    }
    WALLPOINTSTRUCT *p = &walls.points[walls.count];
    p[0] = {static_cast<int16_t>(l[0]), static_cast<int16_t>(l[2]),
            static_cast<int16_t>(v[3 * f.vertex[near] + 1]), 0};
    p[1] = {static_cast<int16_t>(mm[0]), static_cast<int16_t>(mm[2]),
            static_cast<int16_t>(v[3 * f.vertex[other] + 1]), 0};
    walls.count += 2;
}

int64_t distance2(const WALLPOINTSTRUCT &a, const WALLPOINTSTRUCT &b)
{
    int64_t dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Whether the straight path from a to b crosses the loop of count points.
bool loopcrossed(const WALLPOINTSTRUCT *loop, int count, int32_t ax, int32_t az, int32_t bx, int32_t bz)
{
    for (int i = 0; i < count; i++) {
        const WALLPOINTSTRUCT &p = loop[i], &q = loop[(i + 1) % count];
        if (WALL_SegmentsCross(ax, az, bx, bz, p.x, p.z, q.x, q.z))
            return true;
    }
    return false;
}

// The wall point moved 8 units toward home plate.
void pulled(const WALLPOINTSTRUCT &p, int32_t *x, int32_t *z)
{
    int32_t length = length2d(p.x, p.z);
    *x = p.x;
    *z = p.z;
    if (length > 0) {
        *x -= static_cast<int32_t>(static_cast<int64_t>(p.x) * 8 / length);
        *z -= static_cast<int32_t>(static_cast<int64_t>(p.z) * 8 / length);
    }
}

// Moves wall points that a reference point cannot see toward their
// neighbours until it sees them all. A park whose loop cannot be made
// visible in WALL_PUSHPASSES passes (8,192 units of moves) keeps what was
// reached.
void pushout(WALLPOINTSTRUCT *loop, int count)
{
    if (count < 3)
        return;
    for (const int32_t *r : WALL_REFERENCEPOINTS) {
        for (int pass = 0; pass < WALL_PUSHPASSES; pass++) {
            bool moved = false;
            for (int i = 0; i < count; i++) {
                int32_t x, z;
                pulled(loop[i], &x, &z);
                if (!loopcrossed(loop, count, r[0], r[2], x, z))
                    continue;
                const WALLPOINTSTRUCT &a = loop[(i + count - 1) % count], &b = loop[(i + 1) % count];
                int32_t mx = (a.x + b.x) / 2 - loop[i].x, mz = (a.z + b.z) / 2 - loop[i].z;
                int32_t length = length2d(mx, mz);
                if (length == 0) {
                    mx = WALL_PUSHSTEP;
                    mz = -WALL_PUSHSTEP;
                } else {
                    mx = static_cast<int32_t>(static_cast<int64_t>(mx) * WALL_PUSHSTEP / length);
                    mz = static_cast<int32_t>(static_cast<int64_t>(mz) * WALL_PUSHSTEP / length);
                }
                loop[i].x = static_cast<int16_t>(loop[i].x + mx);
                loop[i].z = static_cast<int16_t>(loop[i].z + mz);
                moved = true;
            }
            if (!moved)
                break;
        }
    }
}

// The whole units an end moves along a segment of the given run for the
// overlap, rounded to the nearest.
int32_t overlap(int32_t d, int32_t length)
{
    if (length <= 0)
        return 0;
    int64_t twice = static_cast<int64_t>(d) * 2 * WALL_OVERLAP;
    return static_cast<int32_t>((twice + (twice < 0 ? -length : length)) / (2 * static_cast<int64_t>(length)));
}

bool jointcrosses(const WALLSEGMENTSTRUCT &before, const WALLSEGMENTSTRUCT &after)
{
    return WALL_SegmentsCross(before.ax, before.az, before.bx, before.bz, after.ax, after.az, after.bx, after.bz) != 0;
}

// Ends rounded to whole units can leave the two segments of a nearly
// straight joint side by side, with a gap between them. Moves the two ends
// at the joint by a unit at most each way, as little as makes them cross;
// when that cannot be done (or is not to be tried), both end at the joint
// itself, where they always meet.
void closejoint(WALLSEGMENTSTRUCT *before, WALLSEGMENTSTRUCT *after, const WALLPOINTSTRUCT &joint, bool search)
{
    const int16_t bx = before->bx, bz = before->bz, ax = after->ax, az = after->az;
    int best = -1, bestmoved = 0;
    for (int k = 0; search && k < 81; k++) {
        int ex = k % 3 - 1, ez = k / 3 % 3 - 1, sx = k / 9 % 3 - 1, sz = k / 27 - 1;
        int moved = ex * ex + ez * ez + sx * sx + sz * sz;
        if (best >= 0 && moved >= bestmoved)
            continue;
        before->bx = static_cast<int16_t>(bx + ex);
        before->bz = static_cast<int16_t>(bz + ez);
        after->ax = static_cast<int16_t>(ax + sx);
        after->az = static_cast<int16_t>(az + sz);
        if (jointcrosses(*before, *after)) {
            best = k;
            bestmoved = moved;
        }
    }
    if (best >= 0) {
        before->bx = static_cast<int16_t>(bx + best % 3 - 1);
        before->bz = static_cast<int16_t>(bz + best / 3 % 3 - 1);
        after->ax = static_cast<int16_t>(ax + best / 9 % 3 - 1);
        after->az = static_cast<int16_t>(az + best / 27 - 1);
    } else {
        before->bx = after->ax = joint.x;
        before->bz = after->az = joint.z;
    }
}

} // namespace

int WALL_BuildFromModel(R3D_Object *const *models)
{
    walls.count = 0;
    for (int k = 0; models != nullptr && models[k] != nullptr; k++) {
        const R3D_Object *m = models[k];
        for (int i = 0; i < m->faceCount; i++) {
            const R3DFACESTRUCT &f = m->faces[i];
            if (!(f.extra & WALL_FACEFLAG))
                continue;
            if (walls.count + 2 > WALL_ENTRIES) {
                logmessage(&gamechannel, 0, "WALL_BuildFromModel - MORE THAN %d WALL POLYGONS\n", WALL_ENTRIES / 2);
                walls.count = 0;
                return 0;
            }
            addpiece(m, f);
        }
    }

    // Chain the pieces: each joint's two ends become one loop point.
    WALLPOINTSTRUCT *points = walls.points;
    WALLPOINTSTRUCT loop[WALL_ENTRIES];
    int count = 0;
    if (walls.count > 0) {
        int current = 0;
        points[0].used = 1;
        for (;;) {
            WALLPOINTSTRUCT joint = points[current];
            int nearest = -1;
            for (int j = 0; j < walls.count; j++)
                if (!points[j].used && j / 2 != current / 2 &&
                    (nearest < 0 || distance2(points[j], points[current]) < distance2(points[nearest], points[current])))
                    nearest = j;
            if (nearest >= 0) {
                joint.x = static_cast<int16_t>((joint.x + points[nearest].x) / 2);
                joint.z = static_cast<int16_t>((joint.z + points[nearest].z) / 2);
                joint.height = static_cast<int16_t>((joint.height + points[nearest].height) / 2);
                points[nearest].used = 1;
            }
            loop[count++] = joint;
            int partner = (nearest >= 0 ? nearest : current) ^ 1;
            if (partner >= walls.count || points[partner].used)
                break;
            points[partner].used = 1;
            current = partner;
        }
    }
    pushout(loop, count);

    // Segments between neighbours, each end pushed out two units along its
    // segment so that the two segments of every joint cross.
    for (int i = 0; i < count; i++) {
        const WALLPOINTSTRUCT &a = loop[i], &b = loop[(i + 1) % count];
        int32_t dx = b.x - a.x, dz = b.z - a.z, length = length2d(dx, dz);
        int32_t ox = overlap(dx, length), oz = overlap(dz, length);
        walls.segments[i] = {static_cast<int16_t>(a.x - ox), static_cast<int16_t>(a.z - oz), a.height,
                             static_cast<int16_t>(b.x + ox), static_cast<int16_t>(b.z + oz), b.height};
    }
    for (int pass = 0, open = 1; open; pass++) {
        open = 0;
        for (int j = 0; j < count; j++) {
            WALLSEGMENTSTRUCT &before = walls.segments[(j + count - 1) % count], &after = walls.segments[j];
            if (!jointcrosses(before, after)) {
                closejoint(&before, &after, loop[j], pass < WALL_JOINTPASSES);
                open = 1;
            }
        }
    }
    walls.count = count;
    return 1;
}

int WALL_SegmentsCross(int32_t p0x, int32_t p0z, int32_t p1x, int32_t p1z, int32_t q0x, int32_t q0z, int32_t q1x,
                       int32_t q1z)
{
    if ((p0x < q0x && p0x < q1x && p1x < q0x && p1x < q1x) || (p0x > q0x && p0x > q1x && p1x > q0x && p1x > q1x) ||
        (p0z < q0z && p0z < q1z && p1z < q0z && p1z < q1z) || (p0z > q0z && p0z > q1z && p1z > q0z && p1z > q1z))
        return 0;
    int64_t rx = p1x - p0x, rz = p1z - p0z, sx = q1x - q0x, sz = q1z - q0z;
    int64_t qx = q0x - p0x, qz = q0z - p0z;
    int64_t denominator = cross(rx, rz, sx, sz);
    int64_t t = cross(qx, qz, sx, sz), u = cross(qx, qz, rx, rz);
    if (denominator == 0)
        return t == 0 && u == 0; // on one line, and the boxes overlap
    return between(t, denominator) && between(u, denominator);
}

int WALL_FindHit(const int32_t from[3], const int32_t to[3], int32_t normal[3], int32_t hit[3])
{
    // The path's box: a segment wholly to one side of it is passed over
    // here, as WALL_SegmentsCross would refuse it, without the call (every
    // root motion and ball step asks about the whole wall).
    const int32_t minx = from[0] < to[0] ? from[0] : to[0], maxx = from[0] < to[0] ? to[0] : from[0];
    const int32_t minz = from[2] < to[2] ? from[2] : to[2], maxz = from[2] < to[2] ? to[2] : from[2];
    for (int i = 0; i < walls.count; i++) {
        const WALLSEGMENTSTRUCT &s = walls.segments[i];
        if ((maxx < s.ax && maxx < s.bx) || (minx > s.ax && minx > s.bx) || (maxz < s.az && maxz < s.bz) ||
            (minz > s.az && minz > s.bz))
            continue;
        if (!WALL_SegmentsCross(from[0], from[2], to[0], to[2], s.ax, s.az, s.bx, s.bz))
            continue;
        int32_t height = s.aheight > s.bheight ? s.aheight : s.bheight;
        if (hit != nullptr) {
            // Where the path's line meets the segment's line.
            int64_t rx = to[0] - from[0], rz = to[2] - from[2], sx = s.bx - s.ax, sz = s.bz - s.az;
            int64_t denominator = cross(rx, rz, sx, sz);
            if (denominator != 0) {
                int64_t t = cross(s.ax - from[0], s.az - from[2], sx, sz);
                hit[0] = static_cast<int32_t>(from[0] + rx * t / denominator);
                hit[2] = static_cast<int32_t>(from[2] + rz * t / denominator);
            } else {
                hit[0] = from[0];
                hit[2] = from[2];
            }
            hit[1] = from[1];
        }
        if (normal != nullptr) {
            int32_t dx = s.bx - s.ax, dz = s.bz - s.az, length = length2d(dx, dz);
            normal[1] = 0;
            if (length == 0) {
                normal[0] = normal[2] = 0;
            } else {
                normal[0] = static_cast<int32_t>(-static_cast<int64_t>(dz) * 65536 / length);
                normal[2] = static_cast<int32_t>(static_cast<int64_t>(dx) * 65536 / length);
            }
        }
        return height > from[1] || height > to[1] ? WALL_HIT : WALL_OVER;
    }
    return WALL_NONE;
}

int WALL_PathCrosses(const int32_t from[3], const int32_t to[3])
{
    return WALL_FindHit(from, to, nullptr, nullptr);
}

int WALL_FindHitPoint(const int32_t from[3], const int32_t to[3], int32_t hit[3], int32_t normal[3])
{
    return WALL_FindHit(from, to, normal, hit);
}
