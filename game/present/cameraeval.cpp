// One camera definition turned into the frame's view: where the eye
// stands, how it follows the play (springs or limited accelerations), the
// region it may not leave, where it looks and how wide it sees. A change
// of definition cuts or starts a blend.
#include <cstdint>

#include "game/present/camera.h"
#include "game/render/motion.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"

// Evaluated into every frame and kept between frames.
CAMERAVIEWSTRUCT cameraworkview = {0, 0, 0, 0, 0, 5461, 4187, 0, 0, 0, 0, 0};

namespace {

// Written through CAMERA_SetAnchorOverrides, which CAMERA_ApplyDefinition calls on a cut to
// heading kind 3, and read by frameangles on each evaluation of that kind.
int overrideids[2]; // the framing pair of heading kind 3, anchor ids


// Works in 64 bits so that callers can clamp scaled products before narrowing them. The lower
// bound is tested first and wins for small values even if the bounds are crossed.
int64_t clamp64(int64_t v, int64_t lo, int64_t hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

// Reduces an angle to 0..65535, where 65536 is a full turn. The mask also works for negatives:
// -536 becomes 65000.
int32_t mod16(int64_t a)
{
    return static_cast<int32_t>(a & 0xFFFF);
}

// The heading and pitch from the eye toward a point.
void towards(const int32_t eye[3], const int32_t p[3], int32_t *heading, int32_t *pitch)
{
    // Subtracting in 64 bits avoids signed 32-bit overflow. Negating dx below makes heading 0 look
    // along +z and lets it grow toward -x, the convention that CAMERA_PlaceEye relies on when it
    // uses sine for x and cosine for z.
    int32_t dx = CAMERA_Wrap32(static_cast<int64_t>(p[0]) - eye[0]);
    int32_t dy = CAMERA_Wrap32(static_cast<int64_t>(p[1]) - eye[1]);
    int32_t dz = CAMERA_Wrap32(static_cast<int64_t>(p[2]) - eye[2]);
    *heading = atan16(CAMERA_Wrap32(-static_cast<int64_t>(dx)), dz);
    *pitch = atan16(dy, length2d(dx, dz));
}

int32_t distance3(const int32_t a[3], const int32_t b[3])
{
    VECTOR3STRUCT d = {CAMERA_Wrap32(static_cast<int64_t>(a[0]) - b[0]), CAMERA_Wrap32(static_cast<int64_t>(a[1]) - b[1]),
                       CAMERA_Wrap32(static_cast<int64_t>(a[2]) - b[2])};
    return length3d(&d);
}

void basepoint(const CAMERADEFSTRUCT *d, int32_t b[3])
{
    // Anchor 0 means the definition's own fixed point. An anchor that yields no point falls back
    // to the world origin, so b is filled on every path.
    if (d->baseAnchor == 0) {
        for (int k = 0; k < 3; k++)
            b[k] = d->basePoint[k];
    } else if (CAMERA_GetAnchorPoint(d->baseAnchor, b) == nullptr) {
        b[0] = b[1] = b[2] = 0;
    }
    ACTORSTRUCT *player = CAMERA_AnchorIsPlayer(d->baseAnchor) ? CAMERA_AnchorPlayer(d->baseAnchor) : nullptr;
    if (player == nullptr)
        return;
    // Eye kind 9 stands on a joint of the player (his head), not his feet.
    bool joint = false;
    for (int k = 0; k < 3; k++)
        joint = joint || d->eyeKind[k] == 9;
    if (!joint)
        return;
    // A player whose motion is not bound to him has no joints: his feet.
    int32_t j[3] = {b[0], b[1], b[2]};
    MOTION_GetJointPosition(player, 4, j);
    // Only the axes of kind 9 take the joint. An eye can follow the head in height while x and z
    // stay on the anchor's point.
    for (int k = 0; k < 3; k++)
        if (d->eyeKind[k] == 9)
            b[k] = j[k];
}

// One axis of position or angle moved toward its goal by its damping mode.
void dampaxis(int mode, int32_t *coord, int32_t goal, int32_t *speed, int32_t speedMin, int32_t speedMax,
              int32_t accelMin, int32_t accelMax, int elapsed)
{
    // Modes 3 and 4 are modes 1 and 2 that jump on a cut. This depends on CAMERA_ApplyDefinition
    // clearing reselect only at its very end, after all damping has run.
    bool cut = camerastate.reselect != 0;
    if (mode == 1 || (mode == 3 && !cut)) {
        // The spring returns a change of speed, not of position, and the updated speed then moves
        // the coordinate. From 0 toward 1000 at rest with one tick, dv is 173, so speed and
        // coordinate both become 173. The jump branch zeroes the speed, so later damping starts
        // from rest.
        int32_t dv = CAMERA_Integrate(*coord, goal, *speed, speedMin, speedMax, elapsed);
        *speed = CAMERA_Wrap32(static_cast<int64_t>(*speed) + dv);
        *coord = CAMERA_Wrap32(static_cast<int64_t>(*coord) + *speed);
    } else if (mode == 2 || (mode == 4 && !cut)) {
        int32_t dv = CAMERA_ClampToLimits(*coord, goal, *speed, speedMin, speedMax, accelMin, accelMax, elapsed);
        *speed = CAMERA_Wrap32(static_cast<int64_t>(*speed) + dv);
        *coord = CAMERA_Wrap32(static_cast<int64_t>(*coord) + *speed);
    } else {
        *speed = 0;
        *coord = goal;
    }
}

void dampposition(const CAMERADEFSTRUCT *d, CAMERAVIEWSTRUCT *w, const int32_t e[3], int elapsed)
{
    int32_t *coord[3] = {&w->eyeX, &w->eyeY, &w->eyeZ};
    int32_t *speed[3] = {&w->speedX, &w->speedY, &w->speedZ};
    for (int k = 0; k < 3; k++) {
        int mode = d->positionDamping[k];
        // Eyes that swing around the ball on x and z would lag into the
        // wrong side of it: they always jump there.
        if (k != 1 && (d->eyeKind[k] == 2 || d->eyeKind[k] == 4))
            mode = 0;
        // The speed limits have different units by mode: the spring compares them with whole units
        // of speed, while the limited move reads them as 16.16 and scales them by elapsed. A limit
        // of 10 for mode 1 corresponds to 10 * 65536 for mode 2.
        dampaxis(mode, coord[k], e[k], speed[k], d->positionSpeedMin[k], d->positionSpeedMax[k],
                 d->positionAccelMin[k], d->positionAccelMax[k], elapsed);
    }
}

// The look heading and pitch of the base anchor's player from his head
// joint (kinds 11 and 12).
void lookangles(const CAMERADEFSTRUCT *d, int32_t *heading, int32_t *pitch)
{
    *heading = 0;
    *pitch = 0;
    ACTORSTRUCT *player = CAMERA_AnchorIsPlayer(d->baseAnchor) ? CAMERA_AnchorPlayer(d->baseAnchor) : nullptr;
    if (player == nullptr)
        return;
    const MOTIONSTATESTRUCT &m = player->motion;
    int32_t z = 0, first = 0;
    if (m.angles != nullptr) {
        z = m.angles[5][2];
        first = m.angles[5][0];
    }
    // Joint angles count 8192 to the turn, so times 8 gives 16-bit angles, and 2048 (a quarter
    // turn) comes out as 0. The flag mirrors only this joint part. Facing counts 1024 to the turn:
    // with h at 0 and facing 128, the heading is -57344, which masks to 8192, or 128 * 64.
    int32_t h = z * 8 - 16384;
    if (m.flags & 0x80)
        h = -h;
    *heading = h - (1024 - m.facing) * 64;
    *pitch = first * 8 - 16384;
}

void frameangles(CAMERAVIEWSTRUCT *w);

// Heading and pitch are chosen by separate kinds, so they may aim at different things. The results
// may lie outside 0..65535 until approachangles masks them. The eye must already be placed and
// limited.
void targetangles(CAMERADEFSTRUCT *d, CAMERAVIEWSTRUCT *w, const int32_t *p1, const int32_t *p2, int32_t t[2])
{
    const int32_t eye[3] = {w->eyeX, w->eyeY, w->eyeZ};
    const int32_t *a = d->aimPoint;
    // Without a first aim point the eye itself stands in, so the pointer is valid in every case
    // below and the differences are zero.
    const int32_t *one = p1 != nullptr ? p1 : eye;
    int32_t mid[3];
    const int32_t *m = one;
    // The midpoint needs both points; otherwise kind 8 aims at the first alone.
    if (p1 != nullptr && p2 != nullptr) {
        for (int k = 0; k < 3; k++)
            mid[k] = CAMERA_Wrap32((static_cast<int64_t>(p1[k]) + p2[k]) / 2);
        m = mid;
    }
    // The shift is along world x and z only, since height does not affect heading. Pitch kinds 5
    // and 10 add all three offsets further down.
    int32_t shifted[3] = {CAMERA_Wrap32(static_cast<int64_t>(one[0]) + a[0]), one[1], CAMERA_Wrap32(static_cast<int64_t>(one[2]) + a[2])};
    int32_t h = 0, p = 0, look[2];
    lookangles(d, &look[0], &look[1]);

    int hk = d->headingKind;
    // frameangles writes straight into the working view, so for this kind dampangles starts from
    // the framed angles and not from the previous frame's.
    if (hk == 3)
        frameangles(w);
    int32_t scratch;
    switch (hk) {
    case 1: towards(eye, a, &h, &scratch); break;
    case 2: case 6: case 7: towards(eye, one, &h, &scratch); break;
    case 3: h = w->heading; break;
    case 4: case 9: towards(eye, one, &h, &scratch); h = CAMERA_Wrap32(static_cast<int64_t>(h) + d->headingValue); break;
    case 5: case 10: towards(eye, shifted, &h, &scratch); break;
    case 8: towards(eye, m, &h, &scratch); break;
    case 11: case 12: h = CAMERA_Wrap32(static_cast<int64_t>(look[0]) + d->headingValue); break;
    default: h = d->headingValue; break;
    }
    // Pitch kind 3 reads what frameangles left in w->pitch, which is set only under heading kind
    // 3. With another heading kind it becomes the fixed pitchValue.
    int pk = d->pitchKind;
    if (pk == 3 && hk != 3)
        pk = 0;
    switch (pk) {
    case 1: towards(eye, a, &scratch, &p); break;
    case 2: case 6: case 7: towards(eye, one, &scratch, &p); break;
    case 3: p = w->pitch; break;
    case 4: case 9: towards(eye, one, &scratch, &p); p = CAMERA_Wrap32(static_cast<int64_t>(p) + d->pitchValue); break;
    case 5: case 10: {
        int32_t dx = CAMERA_Wrap32(static_cast<int64_t>(one[0]) - eye[0] + a[0]);
        int32_t dy = CAMERA_Wrap32(static_cast<int64_t>(one[1]) - eye[1] + a[1]);
        int32_t dz = CAMERA_Wrap32(static_cast<int64_t>(one[2]) - eye[2] + a[2]);
        p = atan16(dy, length2d(dx, dz));
        break;
    }
    case 8: towards(eye, m, &scratch, &p); break;
    case 11: case 12:
        // Without a player the pitch is 0 and pitchValue is ignored, whereas the heading above
        // still adds headingValue to its zero.
        p = CAMERA_AnchorIsPlayer(d->baseAnchor) && CAMERA_AnchorPlayer(d->baseAnchor) != nullptr
                ? CAMERA_Wrap32(static_cast<int64_t>(look[1]) + d->pitchValue)
                : 0;
        break;
    default: p = d->pitchValue; break;
    }
    t[0] = h;
    t[1] = p;
}

// Heading kind 3: frames the override pair, keeping the first point within
// 7000 units of heading and 2000 of pitch of the view's axis.
void frameangles(CAMERAVIEWSTRUCT *w)
{
    const int32_t eye[3] = {w->eyeX, w->eyeY, w->eyeZ};
    int32_t o1[3], o2[3];
    bool one = CAMERA_GetAnchorPoint(overrideids[0], o1) != nullptr;
    bool two = CAMERA_GetAnchorPoint(overrideids[1], o2) != nullptr;
    // Exactly one point exists, so aim directly at it with no framing limits.
    if (one != two) {
        const int32_t *p = one ? o1 : o2;
        int32_t dx = CAMERA_Wrap32(static_cast<int64_t>(p[0]) - eye[0]);
        int32_t dz = CAMERA_Wrap32(static_cast<int64_t>(p[2]) - eye[2]);
        int32_t flat = length2d(dx, dz);
        w->heading = atan16(CAMERA_Wrap32(-static_cast<int64_t>(dx)), dz);
        // The floor of 200 on the flat distance keeps the pitch from swinging to vertical when the
        // point is almost over or under the eye. A point 200 above with no flat distance gives
        // 8192 (45 degrees), not 16384.
        w->pitch = atan16(CAMERA_Wrap32(static_cast<int64_t>(p[1]) - eye[1]), flat < 200 ? 200 : flat);
        return;
    }
    // Both flags are equal here, so this is the case where neither point exists.
    if (!one) {
        w->heading = w->pitch = 0;
        return;
    }
    int32_t mid[3];
    // The shift rounds down, while targetangles divides toward zero: a sum of -3 gives -2 here and
    // -1 there.
    for (int k = 0; k < 3; k++)
        mid[k] = CAMERA_Wrap32((static_cast<int64_t>(o1[k]) + o2[k]) >> 1);
    int32_t hm, pm, h1, p1;
    towards(eye, mid, &hm, &pm);
    towards(eye, o1, &h1, &p1);
    auto limit = [](int32_t m, int32_t first, int32_t most) {
        // The difference is measured upward from the first point's angle, so its half of the
        // circle tells the side. With first 5000 and most 7000, an angle of 20000 is held to
        // 12000. An angle of 60000 differs by 55000, 10536 the short way, and is held to -2000,
        // which later masks to 63536.
        int32_t diff = mod16(static_cast<int64_t>(m) - first);
        int32_t shorter = diff > 32768 ? 65536 - diff : diff;
        if (shorter <= most)
            return m;
        return diff < 32767 ? first + most : first - most;
    };
    w->heading = limit(hm, h1, 7000);
    w->pitch = limit(pm, p1, 2000);
}

void approachangles(const CAMERADEFSTRUCT *d, int32_t t[2])
{
    // Only kind 6 is pulled toward the middle of its arc, with headingValue as the strength of the
    // pull instead of an angle.
    if (d->headingKind == 6)
        t[0] = CAMERA_ApproachAngle(d->headingMin, d->headingMax, d->headingValue, t[0]);
    if (d->pitchKind == 6)
        t[1] = CAMERA_ApproachAngle(d->pitchMin, d->pitchMax, d->pitchValue, t[1]);
    t[0] = mod16(t[0]);
    t[1] = mod16(t[1]);
}

void clampangles(const CAMERADEFSTRUCT *d, int32_t t[2])
{
    // Equal ends mean no limit. Without this test the arc would be a single angle and hold every
    // target to it.
    if (d->headingMin != d->headingMax)
        t[0] = CAMERA_AngleInRange(t[0], d->headingMin, d->headingMax);
    if (d->pitchMin != d->pitchMax)
        t[1] = CAMERA_AngleInRange(t[1], d->pitchMin, d->pitchMax);
    t[0] = mod16(t[0]);
    t[1] = mod16(t[1]);
}

void dampangles(const CAMERADEFSTRUCT *d, CAMERAVIEWSTRUCT *w, int32_t t[2], int elapsed)
{
    // Damping toward an unwrapped target can leave the kept angle outside 0..65535, so it is
    // brought back before each new step.
    w->heading = mod16(w->heading);
    w->pitch = mod16(w->pitch);
    int32_t *angle[2] = {&w->heading, &w->pitch};
    int32_t *speed[2] = {&w->headingSpeed, &w->pitchSpeed};
    for (int k = 0; k < 2; k++) {
        int mode = d->angleDamping[k];
        bool cut = camerastate.reselect != 0;
        // Must match the choice made in dampaxis. Only a moving axis needs its target unwrapped:
        // from 65000 to 500 it becomes 66036, a move of +1036 instead of -64500. A jumping axis
        // stores the target as it is, still within 0..65535.
        bool moves = mode == 1 || mode == 2 || ((mode == 3 || mode == 4) && !cut);
        if (moves)
            t[k] = CAMERA_UnwrapAngle(*angle[k], t[k]);
        dampaxis(mode, angle[k], t[k], speed[k], d->angleSpeedMin[k], d->angleSpeedMax[k], d->angleAccelMin[k],
                 d->angleAccelMax[k], elapsed);
    }
}

void fieldofview(CAMERADEFSTRUCT *d, const CAMERAVIEWSTRUCT *w, const int32_t *p1, const int32_t *p2,
                 int32_t *fh, int32_t *fv)
{
    const int32_t eye[3] = {w->eyeX, w->eyeY, w->eyeZ};
    // For the size-framing kinds aimPoint is not a position. Element 0 is a size, the smallest one
    // for kind 8. Elements 1 and 2 bound the distance, and for kind 8 element 2 is the largest
    // size.
    int32_t *a = d->aimPoint;
    int k = d->headingKind;
    if (k == 7 || k == 9 || k == 10) {
        int32_t dist = p1 != nullptr ? distance3(p1, eye) : 0;
        // The raised minimums stay in the loaded definition.
        if (a[2] < 160)
            a[2] = 160;
        if (a[0] < 80)
            a[0] = 80;
        // Beyond a[2] the view stops narrowing, and nearer than a[1] it stops widening. A missing
        // first point counts as distance 0, which a positive a[1] raises.
        dist = static_cast<int32_t>(clamp64(dist, a[1], a[2]));
        *fh = atan16(a[0], dist);
    } else if (k == 8) {
        // The minimums are raised only when both points exist, so a frame with a missing point
        // leaves the definition untouched.
        if (p1 != nullptr && p2 != nullptr) {
            int32_t mid[3];
            for (int j = 0; j < 3; j++)
                mid[j] = CAMERA_Wrap32((static_cast<int64_t>(p1[j]) + p2[j]) / 2);
            int32_t along = distance3(mid, eye);
            int32_t size = distance3(p1, p2);
            if (a[0] < 80)
                a[0] = 80;
            if (a[2] < 800)
                a[2] = 800;
            // The separation of the two points is the size to fit, seen from the distance to their
            // midpoint. 200 apart at 2000 gives about 1040 before the zoom.
            size = static_cast<int32_t>(clamp64(size, a[0], a[2]));
            *fh = BALL_Mul(atan16(size, along), d->zoom);
        } else {
            *fh = 3640;
        }
    } else {
        *fh = BALL_Mul(d->zoom, 5461);
        *fv = BALL_Mul(d->zoom, 4187);
        return;
    }
    *fv = BALL_Mul(*fh, 50244);
}

} // namespace

int32_t CAMERA_Integrate(int32_t c, int32_t g, int32_t v, int32_t lo, int32_t hi, int n)
{
    // Bounds both the work and the catch-up after a long frame: 40 ticks give the same result as
    // 15. Zero ticks run no sub-step and return 0.
    if (n > 15)
        n = 15;
    int32_t given = v;
    int32_t e = CAMERA_Wrap32(static_cast<int64_t>(c) - g);
    // Each sub-step is about a tenth of a tick (6553 / 65536). From 0 toward 1000 at rest, e is
    // -1000, t is -534, and the speed becomes 53 after the first one.
    for (int i = 0; i < 10 * n; i++) {
        int32_t t = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(v, 180000)) + BALL_Mul(e, 35000));
        int32_t next = CAMERA_Wrap32(static_cast<int64_t>(v) - BALL_Mul(t, 6553));
        // The error advances with the old speed, before the new clamped one is stored. Swapping
        // these two lines would change every result.
        e = CAMERA_Wrap32(static_cast<int64_t>(e) + BALL_Mul(v, 6553));
        v = static_cast<int32_t>(clamp64(next, lo, hi));
    }
    return CAMERA_Wrap32(static_cast<int64_t>(v) - given);
}

int32_t CAMERA_ClampToLimits(int32_t c, int32_t g, int32_t v, int32_t speedMin, int32_t speedMax,
                             int32_t accelMin, int32_t accelMax, int n)
{
    int64_t gap = static_cast<int64_t>(g) - c;
    // Only this exact pair of values means unlimited, and it skips the acceleration limits too.
    // The change equals gap - v, so the caller's new speed is the whole gap and it lands on the
    // goal in one call.
    if (speedMin == -CAMERA_NOSPEEDLIMIT && speedMax == CAMERA_NOSPEEDLIMIT)
        return CAMERA_Wrap32(gap - v);
    // From here on values are 16.16, and limits grow with the ticks. For a gap of 1000 from rest,
    // speed limit 10.0 and 2 ticks, w is 20.0; an acceleration limit of 1.0 then cuts the change
    // to 2.0, returned as 2.
    int64_t w = clamp64(gap * 65536, static_cast<int64_t>(speedMin) * n, static_cast<int64_t>(speedMax) * n);
    int64_t a = w - static_cast<int64_t>(v) * 65536;
    if (!(accelMin == -CAMERA_NOACCELLIMIT && accelMax == CAMERA_NOACCELLIMIT))
        a = clamp64(a, static_cast<int64_t>(accelMin) * n, static_cast<int64_t>(accelMax) * n);
    // The shift rounds down, so a change of -0.5 returns -1 while +0.5 returns 0.
    return CAMERA_Wrap32(a >> 16);
}

// Moves only the eye's coordinates and leaves its speeds alone. It runs after damping and before
// aiming, so the angles are taken from the corrected position.
void CAMERA_BrakeAtLimits(const CAMERADEFSTRUCT *d, CAMERAVIEWSTRUCT *w)
{
    const int32_t k = 46340; // 0.70711: the corner's frame is turned by 45 degrees
    // The straight limits exist only on low x and high z; the corner shape bounds the opposite
    // sides.
    int64_t x = w->eyeX < d->limitMinX ? d->limitMinX : w->eyeX;
    int64_t z = w->eyeZ > d->limitMaxZ ? d->limitMaxZ : w->eyeZ;
    int32_t dx = CAMERA_Wrap32(x - d->cornerX), dz = CAMERA_Wrap32(z - d->cornerZ);
    int64_t r = d->cornerRadius;
    // The rounding follows the hyperbola dx * dz = r * r / 2 on each side of the corner. The
    // strict tests here and below also keep the divisor from being zero. With r = 300, dx = 600
    // and dz = 100, the bound is 450 and dx is pulled in to it.
    if (dx < 0) {
        int64_t bound = r * r / (2 * static_cast<int64_t>(dx));
        if (dz < bound)
            dz = CAMERA_Wrap32(bound);
    }
    if (dz > 0) {
        int64_t bound = r * r / (2 * static_cast<int64_t>(dz));
        if (dx > bound)
            dx = CAMERA_Wrap32(bound);
    }
    // In the turned frame, a grows into the allowed region (toward -x and +z) and b runs across
    // it. With a above 0 the eye is not turned back, so it picks up no rounding error.
    int32_t a = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(CAMERA_Wrap32(-static_cast<int64_t>(dx)), k)) + BALL_Mul(dz, k));
    int32_t b = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(dx, k)) + BALL_Mul(dz, k));
    if (a <= 0) {
        // Behind the corner the eye is held in a box, b within the radius and a no deeper than
        // cornerDepth. Offsets 400, -400 give a near -566 and b 0; a depth of 200 brings them to
        // 141, -141.
        b = static_cast<int32_t>(clamp64(b, -r, r));
        if (a < -static_cast<int64_t>(d->cornerDepth))
            a = CAMERA_Wrap32(-static_cast<int64_t>(d->cornerDepth));
        dx = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(CAMERA_Wrap32(-static_cast<int64_t>(a)), k)) + BALL_Mul(b, k));
        dz = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(a, k)) + BALL_Mul(b, k));
    }
    w->eyeX = CAMERA_Wrap32(static_cast<int64_t>(dx) + d->cornerX);
    w->eyeZ = CAMERA_Wrap32(static_cast<int64_t>(dz) + d->cornerZ);
    w->eyeY = static_cast<int32_t>(clamp64(w->eyeY, d->limitMinY, d->limitMaxY));
}

int32_t CAMERA_AngleInRange(int32_t a, int32_t lo, int32_t hi)
{
    int64_t x = mod16(a), l = mod16(lo), h = mod16(hi);
    // An arc whose end lies below its start passes through 0, so its end is lifted by a turn:
    // 60000..5000 becomes 60000..70536, and 3000 is found inside as 68536.
    if (h < l)
        h += 65536;
    if ((x >= l && x <= h) || (x + 65536 >= l && x + 65536 <= h))
        return static_cast<int32_t>(x);
    // Outside the arc: to the end nearer round the circle. The turn above
    // is tried too, or a wrapped arc would send a point just past its end
    // to the far end.
    int64_t mid = (l + h + 65536) / 2;
    // mid is the point opposite the arc's centre, where the nearer end changes. For 60000..5000 it
    // is 98036: 6000 counts as 71536 and goes to 5000, while 59000 counts as 124536 and goes to
    // 60000.
    if ((h < x && x < mid) || (h < x + 65536 && x + 65536 < mid))
        return mod16(h);
    return static_cast<int32_t>(l);
}

int32_t CAMERA_ApproachAngle(int32_t lo, int32_t hi, int32_t f, int32_t a)
{
    if (lo == hi)
        return a;
    int64_t x = mod16(a), l = lo, h = hi;
    if (l > h) {
        h += 65536;
        x += 65536;
        // The angle was lifted along with the arc's end; if that puts it past the end, it belongs
        // to the part before 0.
        if (x > h)
            x -= 65536;
    }
    int64_t half = (h - l) >> 1;
    // An arc one unit wide would otherwise divide by zero below.
    if (half == 0)
        return static_cast<int32_t>(x);
    int64_t mid = l + half;
    // The pull grows from the middle and is already full halfway to either end. On 0..10000 with f
    // = 1000, 6250 gives half strength and moves to 5750, while 7500 and 10000 both move by the
    // full 1000.
    int64_t t = clamp64((x - mid) * 131072 / half, -65536, 65536);
    return CAMERA_Wrap32(x - BALL_Mul(f, static_cast<int32_t>(t)));
}

int32_t CAMERA_UnwrapAngle(int32_t current, int32_t target)
{
    // Returns the target's equivalent within half a turn of current, so the result may be negative
    // or above 65535. Exactly half a turn goes upward.
    int64_t d = (static_cast<int64_t>(target) - current) & 0xFFFF;
    if (d > 32768)
        d -= 65536;
    return CAMERA_Wrap32(current + d);
}

void CAMERA_PlaceEye(const CAMERADEFSTRUCT *d, int32_t eye[3])
{
    const int32_t *ball = gamestate.ball.position;
    int32_t b[3];
    basepoint(d, b);
    int32_t dx = CAMERA_Wrap32(static_cast<int64_t>(ball[0]) - b[0]);
    int32_t dy = CAMERA_Wrap32(static_cast<int64_t>(ball[1]) - b[1]);
    int32_t dz = CAMERA_Wrap32(static_cast<int64_t>(ball[2]) - b[2]);
    // Heading and flat distance from base to ball: the ball lies at the base plus len times (-sh,
    // ch) on x and z.
    int32_t h = atan16(CAMERA_Wrap32(-static_cast<int64_t>(dx)), dz);
    int32_t len = length2d(dx, dz);
    int32_t p = atan16(dy, len);
    int32_t sh = sin16(h), ch = cos16(h), sp = sin16(p);
    int32_t ax = CAMERA_Wrap32(static_cast<int64_t>(b[0]) - d->basePoint[0]);
    int32_t az = CAMERA_Wrap32(static_cast<int64_t>(b[2]) - d->basePoint[2]);
    int32_t sa = 0, ca = 0;
    bool kind7 = d->eyeKind[0] == 7 || d->eyeKind[2] == 7;
    if (kind7) {
        int32_t a = atan16(CAMERA_Wrap32(-static_cast<int64_t>(ax)), az);
        sa = sin16(a);
        ca = cos16(a);
    }
    for (int k = 0; k < 3; k++) {
        int64_t v = d->eyeValue[k];
        int32_t keep = CAMERA_Wrap32(65536 - static_cast<int64_t>(d->eyeFraction[k])); // 1 - f
        int64_t e;
        // The flat distance left after taking off the fraction. Kinds 4 and 8 walk this far from
        // the base toward the ball.
        int64_t reach = BALL_Mul(len, keep); // L (1 - f)
        // Each axis has its own kind, so one eye can mix several rules.
        switch (d->eyeKind[k]) {
        case 1: e = ball[k] + v; break;
        case 2: e = static_cast<int64_t>(ball[k]) + BALL_Mul(static_cast<int32_t>(v), k == 0 ? sh : k == 1 ? sp : ch); break;
        case 3: e = static_cast<int64_t>(BALL_Mul(ball[k], keep)) + v; break;
        case 4:
        case 8:
            // Kind 8 is kind 4 with a capped reach, so the eye stays near the base when the ball
            // is far. A positive v draws the eye back toward the base. The cap does not touch the
            // height, which goes by the fraction alone.
            if (d->eyeKind[k] == 8 && reach > 2080)
                reach = 2080;
            if (k == 0)
                e = b[0] - static_cast<int64_t>(BALL_Mul(sh, CAMERA_Wrap32(reach - v)));
            else if (k == 1)
                e = b[1] + static_cast<int64_t>(BALL_Mul(CAMERA_Wrap32(static_cast<int64_t>(ball[1]) - b[1]), keep)) + v;
            else
                e = b[2] + static_cast<int64_t>(BALL_Mul(ch, CAMERA_Wrap32(reach - v)));
            break;
        // Stands v behind the base, on the side away from the ball, and lower as the ball rises.
        case 5:
            if (k == 0)
                e = b[0] + static_cast<int64_t>(BALL_Mul(static_cast<int32_t>(v), sh));
            else if (k == 1)
                e = b[1] - static_cast<int64_t>(BALL_Mul(static_cast<int32_t>(v), sp));
            else
                e = b[2] - static_cast<int64_t>(BALL_Mul(static_cast<int32_t>(v), ch));
            break;
        // Both kinds share this formula because basepoint has already put the joint's coordinates
        // into b for the axes of kind 9.
        case 6:
        case 9: e = b[k] + v; break;
        case 7:
            if (k == 1)
                e = b[1] + v;
            else
                e = b[k] + static_cast<int64_t>(BALL_Mul(static_cast<int32_t>(v), k == 0 ? sa : ca));
            break;
        default: e = v; break;
        }
        eye[k] = CAMERA_Wrap32(e);
    }
}

void CAMERA_SetAnchorOverrides(int point1, int point2)
{
    // -1 leaves that half of the pair as it was.
    if (point1 != -1)
        overrideids[0] = point1;
    if (point2 != -1)
        overrideids[1] = point2;
}

void CAMERA_ApplyDefinition(CAMERADEFSTRUCT *d, int elapsed)
{
    if (d == nullptr)
        return;
    CAMERASTRUCT &s = camerastate;
    // A cut is recognised by address, so editing the active definition in place is not one.
    // Setting reselect beforehand forces one for the same definition.
    if (d != s.activeDefinition)
        s.reselect = 1;
    s.activeDefinition = d;
    int32_t q1[3], q2[3];
    const int32_t *p1 = CAMERA_GetAnchorPoint(d->aimAnchor, q1);
    const int32_t *p2 = CAMERA_GetAnchorPoint(d->aimAnchor2, q2);
    // True when no blend is running or a cut is being made; only then are the blended parts
    // evaluated again.
    bool fresh = CAMERA_GetBlendProgress() < 0 || s.reselect;
    CAMERAVIEWSTRUCT &w = cameraworkview;
    const CAMERAVIEWSTRUCT &c = cameraview;
    if (!fresh) {
        w = c;
    } else {
        // An unblended part continues from the view on screen, so its damping has no jump. A
        // blended part keeps the working view's own values, since the screen may still be on its
        // way there.
        if (d->positionBlend == 0) {
            w.eyeX = c.eyeX;
            w.eyeY = c.eyeY;
            w.eyeZ = c.eyeZ;
            w.speedX = c.speedX;
            w.speedY = c.speedY;
            w.speedZ = c.speedZ;
        }
        if (d->angleBlend == 0) {
            w.heading = c.heading;
            w.pitch = c.pitch;
            w.fovH = c.fovH;
            w.fovV = c.fovV;
            w.headingSpeed = c.headingSpeed;
            w.pitchSpeed = c.pitchSpeed;
        }
    }
    if (fresh || d->positionBlend == 0) {
        int32_t e[3];
        CAMERA_PlaceEye(d, e);
        dampposition(d, &w, e, elapsed);
    }
    // Must precede targetangles, which aims from the eye's final place.
    CAMERA_BrakeAtLimits(d, &w);
    if (fresh || d->angleBlend == 0) {
        int32_t t[2];
        targetangles(d, &w, p1, p2, t);
        approachangles(d, t);
        clampangles(d, t);
        dampangles(d, &w, t, elapsed);
    }
    int32_t fh = 0, fv = 0;
    fieldofview(d, &w, p1, p2, &fh, &fv);
    // The Locked camera cuts every frame.
    if (s.viewChoice[1] == CAMVIEW_LOCKED) {
        // Set after the damping has run, so it changes only the end of this call: the view is
        // copied instead of blended, and both flags are cleared below.
        s.blendRestart = 1;
        s.reselect = 1;
    }
    if (!s.reselect) {
        if (d->angleBlend != 0) {
            CAMERA_SetView(&w);
        } else {
            w.fovH = fh;
            w.fovV = fv;
            CAMERA_CopyView(&w);
        }
        return;
    }
    w.fovH = fh;
    w.fovV = fv;
    // A blend's target is stored at rest, or the old speeds would carry on once it arrives.
    if (d->positionBlend != 0)
        w.speedX = w.speedY = w.speedZ = 0;
    if (d->angleBlend != 0)
        w.headingSpeed = w.pitchSpeed = 0;
    if (d->headingKind == 3)
        CAMERA_SetAnchorOverrides(d->aimAnchor, d->aimAnchor2);
    CAMERA_SetBlendCurves(d->positionBlend != 0, d->angleBlend != 0);
    // blendRestart makes even a blending definition cut.
    if ((d->positionBlend == 0 && d->angleBlend == 0) || s.blendRestart)
        CAMERA_CopyView(&w);
    else
        CAMERA_StartBlend(&w);
    // Cleared last, because the damping above reads reselect to decide whether modes 3 and 4 jump.
    s.reselect = 0;
    s.blendRestart = 0;
    // -1 keeps the rate already in force.
    if (d->blendRate != -1)
        s.blendRate = d->blendRate;
}
