// The current camera view and what moves it besides a definition: the
// cubic blend from one shot's view into the next, so that nothing jumps, the default start view, the heading octant the controls turn with,
// and the fly-in over the ballpark at the start of a game.
#include "game/present/camera.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"

// Before any game the camera looks straight down on home plate, its top
// toward centre field.
CAMERAVIEWSTRUCT cameraview = {8192, 49152, 0, 2400, 0, 5461, 4187, 0, 0, 0, 0, 0};
// The view a blend ends on, and the one CAMERA_StartBlend compares a new request with. While a
// blend runs, its angles may lie below 0 or above 65535.
CAMERAVIEWSTRUCT camerablendtarget = {0, 0, 0, 0, 0, 5461, 4187, 0, 0, 0, 0, 0};

namespace {

// The seven curves: eye x, y, z, heading, pitch, the two fields of view.
enum { SEG_X, SEG_Y, SEG_Z, SEG_HEADING, SEG_PITCH, SEG_FOVH, SEG_FOVV, SEGMENTS };

// Position along the running blend in 16.16, 0 to 65535, or -1 when none runs.
int32_t progress = -1;
CUBICSTRUCT segments[SEGMENTS];
// With a switch at 0, CAMERA_AdvanceBlend leaves those fields where they are until the end, when
// the whole target is copied in.
int blendpositions = 1, blendangles = 1;
int32_t lastdistance;

// Fly-in state.
int flycurrent, flynext, flystart, flydone;


// The speeds are not compared, so a target that differs only in them counts as the same view.
bool sameview(const CAMERAVIEWSTRUCT &a, const CAMERAVIEWSTRUCT &b)
{
    return a.heading == b.heading && a.pitch == b.pitch && a.eyeX == b.eyeX && a.eyeY == b.eyeY &&
           a.eyeZ == b.eyeZ && a.fovH == b.fovH && a.fovV == b.fovV;
}

// An angle's low half, taken as signed around 0.
int32_t signedangle(int32_t a)
{
    a &= 0xFFFF;
    // 65000 becomes -536, while exactly half a turn, 32768, stays positive.
    return a > 32768 ? a - 65536 : a;
}

bool flyinruns(void)
{
    const uint8_t *p = gamestate.play.b;
    return p[PLAY_BREAK] != 0 && p[PLAY_ATBATPHASE] == 0 && p[PLAY_REPLAY] == 0;
}

} // namespace

void CAMERA_CopyView(const CAMERAVIEWSTRUCT *view)
{
    // Null keeps the present target and jumps to it, which is how a blend ends.
    if (view != nullptr)
        camerablendtarget = *view;
    cameraview = camerablendtarget;
    // CAMERA_StartBlend may have left the target's angles a turn off, such as -536; the view gets
    // them back in 0 to 65535.
    cameraview.heading &= 0xFFFF;
    cameraview.pitch &= 0xFFFF;
    progress = -1;
}

void CAMERA_SetView(const CAMERAVIEWSTRUCT *view)
{
    // The blend and its target stay as they are, so a running blend overwrites this view at its
    // next step.
    cameraview = *view;
}

void CAMERA_ResetBlend(void)
{
    cameraview = {0, 0, 0, 0, 0, 5461, 4187, 0, 0, 0, 0, 0};
    camerablendtarget = cameraview;
    progress = -1;
}

CUBICSTRUCT CAMERA_HermiteCoefficients(int32_t p0, int32_t p1, int32_t m0, int32_t m1)
{
    // Worked in 64 bits because the multiples can exceed 32 before they are wrapped. From 0 to
    // 1000 with flat ends, c3 is -2000 and c2 is 3000, which gives 500 at the half, t = 32768.
    int64_t a = p0, b = p1, ma = m0, mb = m1;
    return {CAMERA_Wrap32(2 * a - 2 * b + ma + mb), CAMERA_Wrap32(3 * b - 3 * a - 2 * ma - mb), m0, p0};
}

int32_t CAMERA_CubicValue(const CUBICSTRUCT *s, int32_t t)
{
    // Nested multiplication keeps each product in 16.16; at t = 0 the result is exactly c0.
    int32_t v = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(s->c3, t)) + s->c2);
    v = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(v, t)) + s->c1);
    return CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(v, t)) + s->c0);
}

int32_t CAMERA_CubicSlope(const CUBICSTRUCT *s, int32_t t)
{
    // The derivative, 3*c3*t*t + 2*c2*t + c1, is a change per whole blend and not per tick. The
    // speeds in a view have the same unit.
    int32_t v = CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(CAMERA_Wrap32(3 * static_cast<int64_t>(s->c3)), t)) + 2 * static_cast<int64_t>(s->c2));
    return CAMERA_Wrap32(static_cast<int64_t>(BALL_Mul(v, t)) + s->c1);
}

int32_t CAMERA_StartBlend(const CAMERAVIEWSTRUCT *target)
{
    // A repeated request must not restart the curve, or a caller asking each tick would hold the
    // blend at its start.
    if (sameview(*target, camerablendtarget))
        return lastdistance;
    camerablendtarget = *target;
    CAMERAVIEWSTRUCT &c = cameraview;
    CAMERAVIEWSTRUCT &t = camerablendtarget;
    // A blend started during another carries on with its velocity.
    int32_t fovslope[2] = {0, 0};
    // With no blend running, the speeds already in the view serve as the starting slopes. The
    // fields of view have no speed in the struct, so theirs are kept locally.
    if (progress >= 0) {
        c.speedX = CAMERA_CubicSlope(&segments[SEG_X], progress);
        c.speedY = CAMERA_CubicSlope(&segments[SEG_Y], progress);
        c.speedZ = CAMERA_CubicSlope(&segments[SEG_Z], progress);
        c.headingSpeed = CAMERA_CubicSlope(&segments[SEG_HEADING], progress);
        c.pitchSpeed = CAMERA_CubicSlope(&segments[SEG_PITCH], progress);
        fovslope[0] = CAMERA_CubicSlope(&segments[SEG_FOVH], progress);
        fovslope[1] = CAMERA_CubicSlope(&segments[SEG_FOVV], progress);
    }
    // Both ends on one branch, so that the blend turns the short way.
    c.heading = signedangle(c.heading);
    c.pitch = signedangle(c.pitch);
    t.heading = signedangle(t.heading);
    t.pitch = signedangle(t.pitch);
    // From 30000 to 40000 the signed values are 30000 and -25536, a difference of -55536; adding a
    // turn to the target gives 40000 again and a move of 10000.
    if (t.heading - c.heading > 32768)
        t.heading -= 65536;
    if (t.heading - c.heading < -32768)
        t.heading += 65536;
    if (t.pitch - c.pitch > 32768)
        t.pitch -= 65536;
    if (t.pitch - c.pitch < -32768)
        t.pitch += 65536;
    segments[SEG_X] = CAMERA_HermiteCoefficients(c.eyeX, t.eyeX, c.speedX, t.speedX);
    segments[SEG_Y] = CAMERA_HermiteCoefficients(c.eyeY, t.eyeY, c.speedY, t.speedY);
    segments[SEG_Z] = CAMERA_HermiteCoefficients(c.eyeZ, t.eyeZ, c.speedZ, t.speedZ);
    segments[SEG_HEADING] = CAMERA_HermiteCoefficients(c.heading, t.heading, c.headingSpeed, t.headingSpeed);
    segments[SEG_PITCH] = CAMERA_HermiteCoefficients(c.pitch, t.pitch, c.pitchSpeed, t.pitchSpeed);
    // The fields of view come to rest at the target, whatever speed they start with.
    segments[SEG_FOVH] = CAMERA_HermiteCoefficients(c.fovH, t.fovH, fovslope[0], 0);
    segments[SEG_FOVV] = CAMERA_HermiteCoefficients(c.fovV, t.fovV, fovslope[1], 0);
    progress = 0;
    // The straight distance between the two eyes, not the length of the curve.
    VECTOR3STRUCT d = {CAMERA_Wrap32(static_cast<int64_t>(t.eyeX) - c.eyeX), CAMERA_Wrap32(static_cast<int64_t>(t.eyeY) - c.eyeY),
                       CAMERA_Wrap32(static_cast<int64_t>(t.eyeZ) - c.eyeZ)};
    lastdistance = length3d(&d);
    return lastdistance;
}

int32_t CAMERA_AdvanceBlend(int32_t step)
{
    // No blend reads as a finished one, so callers need only test for 65536.
    if (progress < 0)
        return 65536;
    // A step of 1 is 1/256 of the blend, so at that rate it lasts 256 calls.
    int64_t next = static_cast<int64_t>(progress) + static_cast<int64_t>(step) * 256;
    // The end is copied instead of computed, so rounding cannot leave the view a unit off its
    // target.
    if (next >= 65536) {
        CAMERA_CopyView(nullptr);
        return 65536;
    }
    // A negative rate never runs a blend backwards past its start.
    progress = next < 0 ? 0 : static_cast<int32_t>(next);
    CAMERAVIEWSTRUCT &c = cameraview;
    if (blendpositions) {
        c.eyeX = CAMERA_CubicValue(&segments[SEG_X], progress);
        c.eyeY = CAMERA_CubicValue(&segments[SEG_Y], progress);
        c.eyeZ = CAMERA_CubicValue(&segments[SEG_Z], progress);
    }
    if (blendangles) {
        c.heading = CAMERA_CubicValue(&segments[SEG_HEADING], progress);
        c.pitch = CAMERA_CubicValue(&segments[SEG_PITCH], progress);
    }
    c.fovH = CAMERA_CubicValue(&segments[SEG_FOVH], progress);
    c.fovV = CAMERA_CubicValue(&segments[SEG_FOVV], progress);
    return progress;
}

void CAMERA_SetBlendCurves(int position, int angles)
{
    // -1 leaves that switch unchanged.
    if (position != -1)
        blendpositions = position != 0;
    if (angles != -1)
        blendangles = angles != 0;
}

int32_t CAMERA_GetBlendProgress(void)
{
    return progress;
}

void CAMERA_DefaultView(CAMERAVIEWSTRUCT *view)
{
    // The pitch of -16384 is the same angle as 49152, straight down. Fields of view and speeds
    // keep the caller's values.
    view->heading = 8192;
    view->pitch = -16384;
    view->eyeX = 0;
    view->eyeY = 2400;
    view->eyeZ = 0;
}

int CAMERA_HeadingOctant(int32_t heading, int previous)
{
    // Octant of each 2048-unit sector; -1 marks the boundary sectors, where
    // the previous octant holds while it is a neighbour's.
    static const int8_t octants[32] = {7, 7, -1, 0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1, 3,
                                       3, 3, -1, 4, 4, 4, -1, 5, 5, 5, -1, 6, 6, 6, -1, 7};
    // The masks drop whole turns and the lowest bit: 8192 falls in sector 4, octant 0, and 65535
    // in sector 31, octant 7.
    int sector = ((heading & 0xFFFE) & 0xFFFF) / 2048;
    if (octants[sector] >= 0)
        return octants[sector];
    // Boundary sectors never adjoin, so both neighbours hold real octants. At 13000, sector 6, a
    // previous 1 stays 1 but a previous 5 gives 0; small swings about a boundary therefore do not
    // flip the result.
    int before = octants[(sector + 31) % 32], after = octants[(sector + 1) % 32];
    return previous == before || previous == after ? previous : before;
}

int CAMERA_UpdateHeadingOctant(void)
{
    static int octant = 0;
    octant = CAMERA_HeadingOctant(cameraview.heading, octant);
    return octant;
}

void CAMERA_StartFlyIn(void)
{
    if (gamestate.play.b[PLAY_DERBY] != 0) {
        CAMERA_SetMode(CAMMODE_BATTING);
        return;
    }
    // An earlier shot may have switched a curve off, and the flight needs both.
    CAMERA_SetBlendCurves(1, 1);
    flycurrent = 0;
    flynext = 1;
    flystart = 1;
    flydone = 0;
    // Set from the constants at each start, so a repeated fly-in does not apply the zoom twice.
    for (CAMERAVIEWSTRUCT &k : cameraflyin.keys) {
        k.fovH = BALL_Mul(cameraflyin.zoom, 5461);
        k.fovV = BALL_Mul(cameraflyin.zoom, 4187);
    }
    CAMERA_SetMode(CAMMODE_FLYIN);
    // Shows the first key at once. It must follow the mode change, since this step may itself
    // switch to idle.
    CAMERA_FlyInStep(0);
}

void CAMERA_FlyInStep(int elapsed)
{
    if (!flyinruns()) {
        CAMERA_SetMode(CAMMODE_IDLE);
        return;
    }
    const FLYINSTRUCT &f = cameraflyin;
    if (flystart) {
        // A start step uses up a call of its own: it settles on the current key, whose speeds
        // become the starting slopes, then sets off for the next. With no keys nothing is shown,
        // and with one the flight is done at once.
        if (flycurrent < f.keyCount)
            CAMERA_CopyView(&f.keys[flycurrent]);
        if (flynext >= f.keyCount)
            flydone = 1;
        else
            CAMERA_StartBlend(&f.keys[flynext]);
        flystart = 0;
        return;
    }
    if (flydone)
        return;
    // At a speed of 65536 and one tick per call, a segment takes 256 ticks.
    if (CAMERA_AdvanceBlend(BALL_Mul(elapsed, f.speed)) == 65536) {
        flycurrent++;
        flynext++;
        flystart = 1;
    }
}

int CAMERA_FlyInDone(void)
{
    // Stays 0 when the fly-in is cut short before its last key.
    return flydone;
}
