// The ball's flight: the integration step shared by every flight, batted
// balls, throws and their launch solver, loose balls, the flight prediction
// the fielders read, and the per-tick update with its rulings.
#include <cstdint>
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

// Rows by park id. Standard parks, lively parks, and row 31, which has
// almost no drag and very lively bounces.
namespace {
constexpr BALLPHYSICSSTRUCT standard(int32_t day, int32_t night) { return {0x4CCC, 0xE666, 0xF999, day, night}; }
constexpr BALLPHYSICSSTRUCT lively(int32_t day, int32_t night) { return {0x5999, 0xF0A3, 0xFAE1, day, night}; }
} // namespace

const BALLPHYSICSSTRUCT BALLPHYSICSTABLE[BALL_PHYSICSROWS] = {
    standard(0xC2, 0xCB), standard(0xBD, 0xCB), lively(0xCB, 0xCB),   standard(0xCB, 0xCB),
    standard(0xCB, 0xCB), standard(0xBD, 0xC6), standard(0xBD, 0xC6), standard(0xCB, 0xCB),
    lively(0xB4, 0xB4),   standard(0xCB, 0xCB), standard(0xBD, 0xC6), standard(0xCB, 0xCB),
    lively(0xCB, 0xCB),   lively(0xCB, 0xCB),   standard(0xB4, 0xC2), standard(0xA3, 0xB0),
    standard(0xC6, 0xCB), standard(0xBD, 0xC6), standard(0xCB, 0xCB), standard(0xBD, 0xC6),
    lively(0xCB, 0xCB),   lively(0xCB, 0xCB),   standard(0xBD, 0xC6), lively(0xCB, 0xCB),
    standard(0xCB, 0xCB), standard(0xBD, 0xC6), standard(0xC6, 0xCB), lively(0xCB, 0xCB),
    standard(0xCB, 0xCB), lively(0xCB, 0xCB),   standard(0xCB, 0xCB), {0x7333, 0xFD70, 0xFFBE, 2, 2},
    standard(0xBD, 0xCB), standard(0xCB, 0xCB), standard(0xBD, 0xCB), standard(0xB4, 0xC2),
};

// These match a standard row with drag 0xCB, and hold until BALL_LoadPhysicsConstants copies a
// park's row over them.
BALLCONSTANTSSTRUCT ballconstants = {0x4CCC, 0xE666, 0xF999, 0xCB};
BALLPATHSTRUCT ballpath;

namespace {

// A ball slower than a quarter unit per tick stops horizontally.
constexpr int32_t STOPSPEED16 = 0x4000;
// A sixteenth of a unit per tick. Vertical speed above this after a bounce gets bounce friction,
// and anything slower gets rolling friction.
constexpr int32_t BOUNCESPEED16 = 0x1000;
// A flight counts as down when its height falls from above this mark, 1/512 of a unit, to the mark
// or below it.
constexpr int32_t GROUNDMARK16 = 0x80;

// The shift is done unsigned so that negative coordinates are well defined. Units outside the
// signed 16-bit range lose their top bits.
int32_t to16(int32_t units) { return static_cast<int32_t>(static_cast<uint32_t>(units) << 16); }
// Division rounds toward zero, so a height of -0.5 becomes 0, where a right shift would give -1.
int32_t fromunits16(int32_t v16) { return v16 / 65536; }

// Home plate is the origin and the foul lines run along negative x and positive z. A point exactly
// on a line is fair.
bool fair(const int32_t p[3]) { return p[0] <= 0 && p[2] >= 0; }

int32_t horizontal(const int32_t p[3]) { return length2d(p[0], p[2]); }

// Finds the root one binary digit at a time and rounds down. For 10 the first usable bit is 4,
// leaving n = 6 and r = 4; then bit 1 leaves r = 3, the result. Zero gives 0.
uint64_t isqrt64(uint64_t n)
{
    uint64_t r = 0, bit = uint64_t{1} << 62;
    while (bit > n)
        bit >>= 2;
    while (bit != 0) {
        if (n >= r + bit) {
            n -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

BALLSTRUCT &ball(void) { return gamestate.ball; }

// The wind along its heading, 16.16 field units per tick.
void windvelocity(int32_t *x, int32_t *z)
{
    // The factor 0x170A, about 0.09, turns the wind speed into 16.16 units per tick. Heading 0
    // blows along positive z and growing headings turn toward negative x, the same convention as
    // launches and throws.
    int32_t w = BALL_Mul(gamestate.windspeed, 0x170A);
    *x = BALL_Mul(w, -sin16(gamestate.windheading));
    *z = BALL_Mul(w, cos16(gamestate.windheading));
}

// Callers pass 0 for a ball foul at its first landing, 1 for one that goes foul after earlier
// contact, and 2 for a ball passing the bases close to a line.
void foulball(int argument)
{
    PBP_SetEventType(7);
    PBP_SetEventName("FoulBall");
    PBP_FoulBall(argument);
}

// Clearing the long ball flag at the end keeps the later checks in the same play from announcing
// this a second time.
void nohomerun(const char *name, int variant)
{
    PBP_SetEventType(7);
    PBP_SetEventName(name);
    PBP_NoHomeRun(variant);
    gamestate.play.b[PLAY_LONGBALLCALL] = 0;
}

bool fairzone(void) { return RULES_BallZone(0, 0, 1) >= 0; }

// The prediction copy starts from the ball as it is now.
void startpath(void)
{
    // Callers must set the kind, position and velocity first, and for a batted ball also the
    // landing steps and target, because all of them are copied here. The path count restarts at 0,
    // so it has to go with a stepsSinceLaunch of 0.
    BALLSTRUCT &b = ball();
    BALLPATHSTRUCT &p = ballpath;
    p.spin = b.spin;
    copypoint(p.position16, b.position16);
    copypoint(p.velocity16, b.velocity16);
    copypoint(p.spinAxis, b.spinAxis);
    p.pathCount = 0;
    p.pathLanded = 0;
    if (b.kind == BALLKIND_BATTED) {
        // Until the copy comes down, each table entry holds the solved landing point, and
        // BALL_ExtendPath moves the base to the tick at which the copy really lands.
        p.pathPendingLanding = 1;
        p.pathBase = b.stepsToLanding;
        for (int32_t *e : p.pathTable)
            for (int k = 0; k < 3; k++)
                e[k] = to16(b.targetPoint[k]);
        return;
    }
    p.pathPendingLanding = 0;
    p.pathBase = 0;
    // A throw or loose ball starts with entry 0 at the ball and a straight line at its present
    // horizontal speed, with the height held. BALL_ExtendPath then replaces these guesses with
    // stepped positions.
    copypoint(p.pathTable[0], b.position16);
    for (int i = 1; i < BALL_PATHENTRIES; i++) {
        p.pathTable[i][0] = p.pathTable[i - 1][0] + b.velocity16[0];
        p.pathTable[i][1] = p.pathTable[i - 1][1];
        p.pathTable[i][2] = p.pathTable[i - 1][2] + b.velocity16[2];
    }
}

// The ground point of the flight, moved to the wall where the line from it
// to home plate meets one.
void updatetrack(void)
{
    BALLSTRUCT &b = ball();
    if (b.position[1] <= 0) {
        b.trackPoint[0] = b.position[0];
        b.trackPoint[2] = b.position[2];
    } else {
        // In the air the point is projected in a straight line over the remaining steps, leaving
        // out drag. At 2 units per tick with 100 steps left it lies 200 units ahead. The product
        // is taken in 64 bits because it can exceed 32.
        for (int k = 0; k < 3; k += 2)
            b.trackPoint[k] = static_cast<int32_t>(
                (static_cast<int64_t>(b.position16[k]) + static_cast<int64_t>(b.velocity16[k]) * b.stepsToLanding) /
                65536);
    }
    b.trackPoint[1] = 0;
    const int32_t home[3] = {0, 0, 0};
    int32_t hit[3];
    if (WALL_FindHit(b.trackPoint, home, nullptr, hit) != WALL_NONE) {
        b.trackPoint[0] = hit[0];
        b.trackPoint[2] = hit[2];
    }
}

} // namespace

void BALL_LoadPhysicsConstants(void)
{
    // The constants are copied, not looked up at each step, so a change of park or sky has no
    // effect on the flight until this runs again.
    const BALLPHYSICSSTRUCT &row = BALLPHYSICSTABLE[gamestate.park % BALL_PARKS];
    ballconstants.restitution = row.restitution;
    ballconstants.bounceFriction = row.bounceFriction;
    ballconstants.rollingFriction = row.rollingFriction;
    ballconstants.drag = gamesettings.sky <= 1 ? row.nightDrag : row.dayDrag;
}

// Moves the ball by its present velocity, settles ground contact, then tests the wall along the
// segment just travelled. Gravity and air are left to BALL_AirStep, which the callers here run
// straight after. The result combines the wall code with BALLSTEP_GROUND, so both can be reported
// in one tick.
int BALL_Step(int32_t position16[3], int32_t velocity16[3], int32_t *spinToZero, int wallTest)
{
    int result = 0;
    int32_t old16[3];
    copypoint(old16, position16);
    // A ball that nothing stops (no park, no wall) rolls on: it stops at
    // the edge of the 16.16 range instead of wrapping round it.
    for (int k = 0; k < 3; k++) {
        int64_t p = (int64_t)position16[k] + velocity16[k];
        position16[k] = (int32_t)(p > INT32_MAX ? INT32_MAX : p < INT32_MIN ? INT32_MIN : p);
    }

    int32_t at[3] = {fromunits16(position16[0]), fromunits16(position16[1]), fromunits16(position16[2])};
    int32_t ground16 = to16(PARK_MoundHeight(at));
    if (position16[1] <= ground16) {
        result |= BALLSTEP_GROUND;
        position16[1] = ground16;
        // The first touch of the ground ends the curve, since the spin force is scaled by this
        // value. Throws flown on a copy pass null because they carry no spin.
        if (spinToZero != nullptr)
            *spinToZero = 0;
        int32_t n[3];
        // On the mound's slope the velocity is mirrored about the surface normal, v - 2(v.n)n,
        // which already turns the vertical part upward, so restitution is applied without a sign
        // change. The position goes back to the start of the step to keep the ball out of the
        // slope.
        if (ground16 > 0 && PARK_MoundNormal(at, n)) {
            int32_t dot = BALL_Mul(velocity16[0], n[0]) + BALL_Mul(velocity16[1], n[1]) + BALL_Mul(velocity16[2], n[2]);
            for (int k = 0; k < 3; k++)
                velocity16[k] -= 2 * BALL_Mul(dot, n[k]);
            velocity16[1] = BALL_Mul(velocity16[1], ballconstants.restitution);
            copypoint(position16, old16);
        } else {
            // On flat ground the sign flips here. A fall of 2 units per tick with restitution
            // 0x4CCC comes back up at about 0.6.
            velocity16[1] = -BALL_Mul(velocity16[1], ballconstants.restitution);
        }
        // The choice uses the vertical speed left after restitution, so a bounce that has nearly
        // died away is already treated as rolling.
        int32_t friction = velocity16[1] > BOUNCESPEED16 || velocity16[1] < -BOUNCESPEED16
                               ? ballconstants.bounceFriction
                               : ballconstants.rollingFriction;
        velocity16[0] = BALL_Mul(velocity16[0], friction);
        velocity16[2] = BALL_Mul(velocity16[2], friction);
    }
    // Both components must be slow before either is zeroed, so a ball creeping along one axis
    // keeps its direction. The test applies in the air as well as on the ground.
    if (velocity16[0] < STOPSPEED16 && velocity16[0] > -STOPSPEED16 && velocity16[2] < STOPSPEED16 &&
        velocity16[2] > -STOPSPEED16)
        velocity16[0] = velocity16[2] = 0;

    if (wallTest) {
        int32_t from[3] = {fromunits16(old16[0]), fromunits16(old16[1]), fromunits16(old16[2])};
        int32_t to[3] = {fromunits16(position16[0]), fromunits16(position16[1]), fromunits16(position16[2])};
        int32_t hit[3], n[3];
        int wall = WALL_FindHitPoint(from, to, hit, n);
        result |= wall;
        if (wall == WALL_HIT) {
            // A normal without a horizontal part gives no direction to mirror about, so the ball
            // is sent back the way it came at 0.4 of its speed, with the vertical direction kept.
            if (n[0] == 0 && n[2] == 0) {
                velocity16[0] = -BALL_Mul(velocity16[0], 0x6666);
                velocity16[1] = BALL_Mul(velocity16[1], 0x6666);
                velocity16[2] = -BALL_Mul(velocity16[2], 0x6666);
            } else {
                // Only the horizontal velocity is mirrored, then all three components drop to 0.4.
                // Restoring the old position leaves the ball on the side of the wall it came from.
                int32_t dot = BALL_Mul(velocity16[0], n[0]) + BALL_Mul(velocity16[2], n[2]);
                velocity16[0] -= 2 * BALL_Mul(dot, n[0]);
                velocity16[2] -= 2 * BALL_Mul(dot, n[2]);
                for (int k = 0; k < 3; k++)
                    velocity16[k] = BALL_Mul(velocity16[k], 0x6666);
                copypoint(position16, old16);
            }
        }
    }
    return result;
}

// With full set, drag, wind and either spin or knuckle push act before gravity; otherwise gravity
// acts alone. The spin and axis pointers may be null only when full is 0, because the full branch
// reads both.
void BALL_AirStep(int32_t velocity16[3], int32_t *spin, const int32_t spinAxis[3], const BALLKNUCKLESTRUCT *knuckle,
                  int full)
{
    if (full) {
        int32_t wind[3] = {0, 0, 0};
        windvelocity(&wind[0], &wind[2]);
        // Drag closes a fixed fraction of the gap between ball and wind, so a tailwind can carry a
        // slow ball along. With drag 0xCB that is about 0.3 percent of the gap per tick. The wind
        // has no vertical part.
        for (int k = 0; k < 3; k++)
            velocity16[k] += BALL_Mul(ballconstants.drag, wind[k] - velocity16[k]);
        const int32_t *b = spinAxis;
        if (b[0] != 0 || b[1] != 0 || b[2] != 0) {
            const int32_t *v = velocity16;
            // The cross product of axis and velocity gives a push at right angles to the motion.
            // All three parts are computed before any is added, since changing the velocity midway
            // would skew the others.
            int32_t c[3] = {BALL_Mul(b[1], v[2]) - BALL_Mul(b[2], v[1]), BALL_Mul(b[2], v[0]) - BALL_Mul(b[0], v[2]),
                            BALL_Mul(b[0], v[1]) - BALL_Mul(b[1], v[0])};
            for (int k = 0; k < 3; k++)
                velocity16[k] += BALL_Mul(BALL_Mul(c[k], *spin), 0x2710);
        } else if (knuckle != nullptr) {
            // The knuckleball: every 6 to 17 ticks the push turns half a
            // turn, give or take 20 degrees, across the pitch path.
            if (--*knuckle->countdown <= 0) {
                // The table is read in a ring of 16 entries, and the index, angle and countdown
                // live with the caller so they carry over between ticks. An entry of 0x8000 turns
                // the push almost exactly half a turn and sets a countdown of 6.
                int32_t r = knuckle->table[*knuckle->index & 15];
                *knuckle->index = (*knuckle->index + 1) & 15;
                *knuckle->angle += BALL_Mul(r, 0x1C71) + 32768 - 3640;
                *knuckle->countdown = BALL_Mul((r % 256) * 256, 12) + 6; // 6 to 17 ticks
            }
            int32_t a = BALL_Mul(0x2AF8, knuckle->amplitude);
            int32_t c = BALL_Mul(a, cos16(*knuckle->angle)), s = BALL_Mul(a, sin16(*knuckle->angle));
            // Equal amounts on x and z push along a diagonal at right angles to x = -z, the line
            // that halves fair territory.
            velocity16[0] += c;
            velocity16[2] += c;
            velocity16[1] += s;
        }
        *spin = BALL_Mul(*spin, 0xF9DB);
    }
    // Gravity acts on a ball lying on the ground too. That makes it touch again on later ticks,
    // which is how rolling friction keeps being applied.
    velocity16[1] += BALL_GRAVITY16;
}

void BALL_Launch(const int32_t from[3], int speed, int heading, int elevation)
{
    BALLSTRUCT &b = ball();
    int32_t ce = cos16(elevation);
    b.velocity16[0] = speed * BALL_Mul(-sin16(heading), ce);
    b.velocity16[1] = speed * sin16(elevation);
    b.velocity16[2] = speed * BALL_Mul(cos16(heading), ce);
    for (int k = 0; k < 3; k++)
        b.position16[k] = to16(from[k]);
    copypoint(b.launchPoint, from);
    copypoint(b.position, from);
    b.launchSpeed = static_cast<int16_t>(speed);

    // Where it first comes down: the flight run on a copy.
    int32_t p[3], v[3], axis[3], spin = b.spin;
    copypoint(p, b.position16);
    copypoint(v, b.velocity16);
    copypoint(axis, b.spinAxis);
    // A ball struck from ground level uses a slightly higher mark. The test below also needs the
    // height before the step to be above the mark, so the start itself is not taken for a landing.
    int32_t mark = from[1] <= 0 ? 0xA0 : GROUNDMARK16;
    int steps = 0;
    bool found = false;
    for (; steps < 3000; steps++) {
        int32_t before = p[1];
        // The wall test is off, so the landing point is where the ball would come down with no
        // fence in its way and may lie beyond it.
        int r = BALL_Step(p, v, &spin, 0);
        BALL_AirStep(v, &spin, axis, nullptr, 1);
        // The step counter starts at 0, so a crossing during the first pass is stored as 1 step.
        if (!found && before > mark && p[1] <= mark) {
            for (int k = 0; k < 3; k++)
                b.targetPoint[k] = fromunits16(p[k]);
            b.stepsToLanding = static_cast<int16_t>(steps + 1);
            found = true;
        }
        if (r & BALLSTEP_GROUND) {
            steps++;
            break;
        }
    }
    // Reached when no downward crossing was seen, as when the ball meets the mound above the mark
    // or 3000 steps run out. The place where the run ended then serves as the landing point.
    if (!found) {
        for (int k = 0; k < 3; k++)
            b.targetPoint[k] = fromunits16(p[k]);
        b.stepsToLanding = static_cast<int16_t>(steps);
    }
    // This keeps the full flight time while stepsToLanding is counted down by BALL_Update.
    b.stepsAtLaunch = b.stepsToLanding;
    b.landingDistance = static_cast<int16_t>(horizontal(b.targetPoint));
    b.stepsSinceLaunch = 0;
    b.kind = BALLKIND_BATTED;
    b.inFlight = b.live = b.airborne = 1;
    b.overWall = b.passedBase = b.ruled = b.groundContacts = b.touchedWall = 0;
    b.wallHeight = 0;
    gamestate.holder = gamestate.lastholder = gamestate.thrower = gamestate.receiver = nullptr;
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 0;
    updatetrack();
    startpath();

    const uint8_t *play = gamestate.play.b;
    int type = play[PLAY_CONTACTKIND];
    // The fly must be coming down fair within 2240 units, with fewer than two outs and both runner
    // slots 1 and 2 filled. The decision is made once at contact, and BALL_Update calls the out
    // later.
    bool infieldfly = (type == 1 || type == 4) && fair(b.targetPoint) && b.landingDistance <= 2240 &&
                      play[PLAY_OUTS] < 2 && gamestate.runners[1] != nullptr && gamestate.runners[2] != nullptr;
    ballpath.infieldFlyExcluded = infieldfly ? 0 : 1;
    ballpath.infieldFlyPutoutOwed = 0;
}

namespace {

// The launch solver: horizontal and vertical speed (16.16) and the flight
// time for a throw of speed v (units per tick) over h units horizontally
// and dy units up. A negative time means it cannot reach at 12 degrees.
void solvethrow(int v, int32_t h, int32_t dy, int32_t *vh16, int32_t *vv16, int32_t *t)
{
    // On level ground the two squared speeds are (v^2 ± sqrt(v^4 - (gh)^2)) / 2, and the larger
    // goes to the horizontal for the flatter throw. With v = 61 and gh of size 1320 the root is
    // 3479, giving 3600 and 121, so 60 across and 11 up.
    const int32_t g = BALL_GRAVITY16;
    int32_t fallbackh = v * cos16(BALL_THROWANGLE), fallbackv = v * sin16(BALL_THROWANGLE);
    int64_t v2 = static_cast<int64_t>(v) * v;
    int64_t gh = static_cast<int64_t>(g) * h; // 16.16
    // v^4 - (g h)^2, in 32.32.
    __int128 d = static_cast<__int128>(v2 * v2) * (int64_t{1} << 32) - static_cast<__int128>(gh) * gh;
    int64_t vh = fallbackh, vv = fallbackv;
    // A negative value means the distance is beyond this speed at any angle.
    bool fallback = d < 0;
    if (!fallback) {
        int64_t s = static_cast<int64_t>(isqrt64(static_cast<uint64_t>(d))); // 16.16
        int64_t high = (v2 * 65536 + s) / 2, low = (v2 * 65536 - s) / 2;
        if (high < 0 || low < 0) {
            fallback = true;
        } else {
            // The squares are 16.16, and shifting by another 16 bits before the root makes the
            // root 16.16 as well.
            vh = static_cast<int64_t>(isqrt64(static_cast<uint64_t>(high) << 16));
            vv = static_cast<int64_t>(isqrt64(static_cast<uint64_t>(low) << 16));
            fallback = vv > fallbackv;
        }
    }
    // Out of reach below 12 degrees: the fallback, and a negative time.
    if (fallback) {
        *vh16 = fallbackh;
        *vv16 = fallbackv;
        *t = 2 * fallbackv / g;
        return;
    }
    int64_t time = vh != 0 ? (static_cast<int64_t>(h) << 16) / vh : 1;
    // A target at another height needs its own vertical speed, from dy = vv t + g t^2 / 2. Gravity
    // is negative, so subtracting its term adds lift. With dy = 40 and 20 ticks, that is 2 units
    // per tick plus 10 ticks' worth of gravity.
    if (dy != 0 && time != 0)
        vv = (static_cast<int64_t>(dy) << 16) / time - g * time / 2;
    // Aiming at a higher target may have steepened the throw past the limit, so the angle is
    // checked again.
    if (atan16(static_cast<int32_t>(vv), static_cast<int32_t>(vh)) <= BALL_THROWANGLE) {
        *vh16 = static_cast<int32_t>(vh);
        *vv16 = static_cast<int32_t>(vv);
        *t = static_cast<int32_t>(time);
        return;
    }
    *vh16 = fallbackh;
    *vv16 = fallbackv;
    *t = 2 * fallbackv / g;
}

} // namespace

void BALL_ThrowTo(const int32_t from[3], const int32_t to[3], int, int speed, int kind)
{
    BALLSTRUCT &b = ball();
    uint8_t *play = gamestate.play.b;
    // A speed of 0 would give the throw no motion at all.
    if (speed == 0)
        speed = 5;
    int32_t dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
    int heading = atan16(-dx, dz);
    int32_t h = length2d(dx, dz);
    b.landingDistance = static_cast<int16_t>(h);
    int32_t vh, vv, t;
    // With the target straight above or below there is no heading to solve, so the ball is
    // released without velocity and gravity does the rest.
    if (h == 0) {
        speed = 1;
        vh = vv = 0;
        t = 1;
    } else {
        solvethrow(speed, h, dy, &vh, &vv, &t);
    }
    int32_t velocity[3] = {BALL_Mul(-sin16(heading), vh), vv, BALL_Mul(cos16(heading), vh)};

    if (t < 0) {
        // Outcome 1, which BALL_Toss sets, skips the trial flight and takes the solver's time with
        // its sign turned.
        if (play[PLAY_THROWOUTCOME] == 1) {
            t = -t;
        } else {
            // Flown on a copy: does it get there, and how?
            int32_t p[3], v[3];
            for (int k = 0; k < 3; k++)
                p[k] = to16(from[k]);
            copypoint(v, velocity);
            int first = -1, arrived = -1;
            for (int tick = 1; tick <= 2000; tick++) {
                int r = BALL_Step(p, v, nullptr, 0);
                BALL_AirStep(v, nullptr, nullptr, nullptr, 0);
                if ((r & BALLSTEP_GROUND) && first < 0)
                    first = tick;
                if (length2d(fromunits16(p[0]) - to[0], fromunits16(p[2]) - to[2]) < 96) {
                    arrived = tick;
                    // Arriving means coming within 96 units horizontally. Outcome 2 marks a throw
                    // that bounced first or gets there lower than 32 units; otherwise the outcome
                    // is left as it was.
                    if (first >= 0 || fromunits16(p[1]) < 32)
                        play[PLAY_THROWOUTCOME] = 2;
                    break;
                }
                // The trial gives up 120 ticks after the first bounce, or at tick 120 if nothing
                // has touched the ground.
                if ((first >= 0 && tick - first >= 120) || (first < 0 && tick >= 120))
                    break;
            }
            // BALL_Update reads outcome 3 and gives up on the throw once the ball is falling. The
            // flight time then falls back to the first bounce, or to 1 tick if there was none.
            if (arrived < 0)
                play[PLAY_THROWOUTCOME] = 3;
            t = arrived >= 0 ? arrived : first >= 0 ? first : 0;
        }
    }
    if (t == 0)
        t = 1;

    copypoint(b.velocity16, velocity);
    b.kind = static_cast<uint8_t>(kind);
    for (int k = 0; k < 3; k++)
        b.position16[k] = to16(from[k]);
    copypoint(b.launchPoint, from);
    copypoint(b.position, from);
    copypoint(b.targetPoint, to);
    b.launchSpeed = static_cast<int16_t>(speed);
    b.inFlight = b.live = 1;
    b.stepsToLanding = b.stepsAtLaunch = static_cast<int16_t>(t > 32767 ? 32767 : t);
    b.stepsSinceLaunch = 0;
    // Throws are not marked airborne, so their first bounce does not run the batted ball's landing
    // branch in BALL_Update.
    b.airborne = b.overWall = b.touchedWall = 0;
    b.wallHeight = 0;
    play[PLAY_PITCHINFLIGHT] = 0;
    if (gamestate.holder != nullptr)
        gamestate.lastholder = gamestate.holder;
    gamestate.holder = nullptr;
    startpath();
}

void BALL_Toss(const int32_t from[3], int speed, int heading)
{
    int32_t r = GAME_Random() % 160 + 80;
    int32_t to[3] = {from[0] + BALL_Mul(r, -sin16(heading)), from[1], from[2] + BALL_Mul(r, cos16(heading))};
    // The height varies by up to an eighth of the distance either way, so a toss of 160 units ends
    // between 20 below and 20 above its start.
    int32_t spread = r / 8;
    to[1] += GAME_Random() % (2 * spread + 1) - spread;
    gamestate.receiver = nullptr;
    gamestate.play.b[PLAY_THROWOUTCOME] = 1;
    BALL_ThrowTo(from, to, 0, speed, BALLKIND_LOOSE);
}

void BALL_Deflect(void)
{
    BALLSTRUCT &b = ball();
    // A random value of 16384 gives u = 0.4 and a kept share of 0.4 * 0.4 + 0.1 = 0.26. Squaring
    // favors small shares, and the added 0x1999 keeps at least about a tenth of the speed.
    int32_t u = static_cast<int32_t>(static_cast<int64_t>(GAME_Random()) * 52428 / 32768);
    int32_t f = BALL_Mul(u, u) + 0x1999;
    int32_t s = length2d(b.velocity16[0] / 65536, b.velocity16[2] / 65536);
    int32_t sine, cosine;
    sincos10(GAME_Random() & 1023, &sine, &cosine);
    b.velocity16[0] = s * BALL_Mul(sine, f);
    b.velocity16[2] = s * BALL_Mul(cosine, f);
    b.velocity16[1] /= 2;
    b.kind = BALLKIND_LOOSE;
    b.stepsSinceLaunch = 0;
    startpath();
}

void BALL_Rebound(void)
{
    BALLSTRUCT &b = ball();
    // The ball comes back at about an eighth of its horizontal speed, with half its vertical speed
    // in the same direction.
    b.velocity16[0] = -(b.velocity16[0] >> 3);
    b.velocity16[2] = -(b.velocity16[2] >> 3);
    b.velocity16[1] /= 2;
    b.stepsSinceLaunch = 0;
    b.kind = BALLKIND_LOOSE;
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 0;
    startpath();
}

void BALL_Place(const int32_t point[3], int live)
{
    BALLSTRUCT &b = ball();
    int32_t p[3];
    // The local copy lets a caller pass one of the ball's own points.
    copypoint(p, point);
    copypoint(b.position, p);
    copypoint(b.launchPoint, p);
    copypoint(b.targetPoint, p);
    for (int k = 0; k < 3; k++)
        b.position16[k] = to16(p[k]);
    memset(b.velocity16, 0, sizeof b.velocity16);
    b.stepsToLanding = b.stepsAtLaunch = b.stepsSinceLaunch = 0;
    b.groundContacts = 0;
    b.landingDistance = 0;
    b.plateCrossing[0] = 0;
    b.plateCrossing[1] = 48;
    b.plateCrossing[2] = 0;
    b.live = static_cast<uint8_t>(live);
}

void BALL_SetHolder(ACTORSTRUCT *actor)
{
    // The time he has held it counts from his taking it.
    if (actor != gamestate.holder)
        gamestate.heldticks = 0;
    gamestate.holder = actor;
    if (actor != nullptr)
        CONTROL_AttachAssigned(actor);
}

void BALL_ClearFlight(void)
{
    // Position and velocity stay as they are. BALL_StopFlight relies on that when it reads the
    // ball's height after this call.
    BALLSTRUCT &b = ball();
    b.live = 0;
    b.inFlight = 0;
    b.stepsToLanding = 0;
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 0;
}

void BALL_StopFlight(ACTORSTRUCT *actor)
{
    BALL_ClearFlight();
    if (!gamestate.play.b[PLAY_HOMERUN] && actor != nullptr && ball().position[1] > 16)
        CROWDEVENT_BallStopped(actor);
}

// Steps a copy of the ball, walls included, and leaves the real one alone. Zero ticks returns the
// present position.
void BALL_PredictPosition(int32_t out16[3], int ticks)
{
    const BALLSTRUCT &b = ball();
    int32_t v[3], axis[3], spin = b.spin;
    copypoint(out16, b.position16);
    copypoint(v, b.velocity16);
    copypoint(axis, b.spinAxis);
    for (int i = 0; i < ticks; i++) {
        BALL_Step(out16, v, &spin, 1);
        BALL_AirStep(v, &spin, axis, nullptr, 1);
    }
}

int32_t BALL_ThrowRange(int speed)
{
    // The elevation's cosine and sine, looked up once: the throw times ask
    // for the range of every throw they weigh.
    static const fixed cosine = cos16(BALL_THROWANGLE), sine = sin16(BALL_THROWANGLE);
    // Range is horizontal speed times the time to rise and fall back. The minus sign below cancels
    // the negative gravity, and the 64-bit product keeps the extra 16 fraction bits from
    // overflowing.
    int32_t vh = speed * cosine;
    // Ticks until it is back at launch height, 16.16.
    int32_t t = static_cast<int32_t>(static_cast<int64_t>(-2) * speed * sine * 65536 / BALL_GRAVITY16);
    return BALL_Mul(vh, t) / 65536;
}

void BALL_ExtendPath(void)
{
    const BALLSTRUCT &b = ball();
    BALLPATHSTRUCT &p = ballpath;
    int since = b.stepsSinceLaunch;
    // Entry i stands for tick pathBase + i. Once 16 ticks are used up, the table slides down so
    // entry 0 is the present tick again, which avoids moving it at each update.
    if (!p.pathPendingLanding && since - p.pathBase >= 16) {
        int shift = since - p.pathBase;
        if (shift < BALL_PATHENTRIES)
            memmove(p.pathTable[0], p.pathTable[shift], sizeof(int32_t) * 3 * (BALL_PATHENTRIES - shift));
        p.pathBase = since;
    }
    int n = p.pathBase + BALL_PATHENTRIES - p.pathCount;
    // At most 90 steps run per call, so a long flight is filled in over several ticks.
    if (n > 90)
        n = 90;
    bool batted = b.kind == BALLKIND_BATTED;
    for (int i = 0; i < n; i++) {
        int32_t before = p.position16[1];
        bool full = batted && !p.pathLanded;
        int r = BALL_Step(p.position16, p.velocity16, &p.spin, 1);
        BALL_AirStep(p.velocity16, &p.spin, p.spinAxis, nullptr, full);
        p.pathCount++;
        if (p.pathPendingLanding) {
            // While the landing is pending, steps are run but not stored. A touch above the mark,
            // as on the mound, still ends the full air model.
            if (!(before > GROUNDMARK16 && p.position16[1] <= GROUNDMARK16)) {
                if (r & BALLSTEP_GROUND)
                    p.pathLanded = 1;
                continue;
            }
            // Moving the base to this tick makes the landing point entry 0.
            p.pathBase = p.pathCount;
            p.pathPendingLanding = 0;
        }
        int at = p.pathCount - p.pathBase;
        if (at >= 0 && at < BALL_PATHENTRIES)
            copypoint(p.pathTable[at], p.position16);
        if (r & BALLSTEP_GROUND)
            p.pathLanded = 1;
    }
    if (!p.pathPendingLanding) {
        // Each filled-in entry extends the line through the two before it, so at least two must
        // exist. After 90 and 100 comes 110.
        int filled = p.pathCount - p.pathBase + 1;
        if (filled < 2)
            filled = 2;
        // The straight-line continuation of a long flight can leave the
        // 32-bit range: it wraps, as the game always did, without the
        // undefined signed overflow.
        auto onward = [](int32_t last, int32_t before) {
            return (int32_t)(2u * (uint32_t)last - (uint32_t)before);
        };
        for (int i = filled; i < BALL_PATHENTRIES; i++) {
            p.pathTable[i][0] = onward(p.pathTable[i - 1][0], p.pathTable[i - 2][0]);
            p.pathTable[i][1] = p.pathTable[i - 1][1];
            p.pathTable[i][2] = onward(p.pathTable[i - 1][2], p.pathTable[i - 2][2]);
        }
    }
}

BALLTHROWSTRUCT balldelayedthrow;

void BALL_Update(void)
{
    BALLSTRUCT &b = ball();
    uint8_t *play = gamestate.play.b;
    // The delayed throw leaves when its countdown runs out.
    BALLTHROWSTRUCT &t = balldelayedthrow;
    // The time field is what BALL_ThrowTo receives as its speed. A throw released here sets
    // inFlight, so it also takes its first step in this same tick.
    if (t.countdown > 0 && --t.countdown == 0)
        BALL_ThrowTo(t.from, t.to, 0, t.time, t.kind);
    b.stepsSinceLaunch++;
    if (!b.inFlight)
        return;

    // The prediction runs before the ball moves.
    BALL_ExtendPath();
    if (b.stepsToLanding > 0)
        b.stepsToLanding--;
    bool full = b.kind == BALLKIND_BATTED && b.groundContacts == 0;
    // Once over the wall, the ball is no longer tested against it, so the crossing is handled one
    // time.
    int r = BALL_Step(b.position16, b.velocity16, &b.spin, !b.overWall);
    BALL_AirStep(b.velocity16, &b.spin, b.spinAxis, nullptr, full);
    for (int k = 0; k < 3; k++)
        b.position[k] = fromunits16(b.position16[k]);
    updatetrack();

    // The infield fly: out as soon as the ball is halfway to where it comes down.
    if (play[PLAY_CONTACTKIND] != 0 && !ballpath.infieldFlyExcluded &&
        2 * horizontal(b.position) >= horizontal(b.trackPoint)) {
        // Setting the exclusion first makes this a single call per batted ball. The putout stays
        // owed until the ball lands.
        ballpath.infieldFlyExcluded = 1;
        if (gamestate.batter != nullptr) {
            RULES_RecordOut(gamestate.batter);
            ballpath.infieldFlyPutoutOwed = 1;
        }
        OVERLAY_Show(OVERLAY_ID_CALL, "Out - Infield Fly Rule");
    }

    // Two ways to give up on the ball: a throw known to fall short has begun to drop, or the
    // flight time has run out in live play and the ball is on the ground.
    if ((play[PLAY_THROWOUTCOME] == 3 && b.velocity16[1] < 0) ||
        (b.stepsToLanding == 0 && gamestate.flowstate == FLOW_PLAYON && (r & BALLSTEP_GROUND))) {
        play[PLAY_FIELDOUTCOME] = 4;
        gamestate.thrower = nullptr;
        gamestate.receiver = nullptr;
    }

    bool derby = play[PLAY_DERBY] != 0;
    if (r & BALLSTEP_GROUND) {
        if (b.overWall)
            b.inFlight = 0;
        // Of the calls here only BALL_Launch sets airborne, so this branch handles a batted ball's
        // first landing.
        if (b.airborne) {
            play[PLAY_CATCHABLE] = 0;
            b.airborne = 0;
            b.groundContacts++;
            // An infield fly let fall is still an out with its putout: the
            // scorer gives it to the fielder nearest where it came down, the
            // man who would have caught it. A catch settles the putout
            // itself; the caught ball's record may still read airborne when
            // a later pitch is knocked down, and must owe nothing then.
            if (ballpath.infieldFlyPutoutOwed) {
                ballpath.infieldFlyPutoutOwed = 0;
                if (ACTORSTRUCT *f = FIELDER_NearestTo(b.position, 0))
                    STATS_AddBatterStat(f, nullptr, STAT_PUTOUTS);
            }
            if (play[PLAY_PBPGATE]) {
                PBP_SetEventType(7);
                PBP_SetEventName("DropPlayByPlay");
                PBP_DropPlayByPlay(0, GAMESETUP_PlayerId(gamestate.fielding == &gamestate.actors[10] ? 1 : 0,
                                                      play[PLAY_ERRORSLOT]));
            }
            if (fair(b.position) || b.passedBase) {
                if (play[PLAY_LONGBALLCALL] && (!b.overWall || !derby))
                    nohomerun("NoHomeRun", 1);
            } else {
                // Marking the ball as ruled keeps the later foul check from calling it again this
                // tick.
                b.ruled = 1;
                if (fairzone() && !b.overWall)
                    foulball(b.groundContacts <= 1 ? 0 : 1);
            }
        }
        // A first landing from the air was already counted above, so it reaches 2 here. The cap at
        // 3 stops a rolling ball, which keeps touching the ground, from raising a bounce event
        // each tick.
        if (b.groundContacts < 3) {
            CROWDEVENT_BallBounce();
            b.groundContacts++;
        }
    }

    // A batted ball on the ground: foul, or fair past the bases.
    if (b.kind == BALLKIND_BATTED && !b.airborne && b.groundContacts > 0 && !b.ruled && !b.passedBase) {
        if (!fair(b.position)) {
            b.ruled = 1;
            if (fairzone())
                foulball(b.groundContacts <= 1 ? 0 : 1);
        } else if (horizontal(b.position) > 1440) {
            // From here on, crossing a line no longer makes the ball foul. At x = -1500, z = 60 it
            // is fair but within 80 units of a line, so outside a derby it gets call 2.
            b.passedBase = 1;
            if (fairzone() && (-b.position[0] < 80 || b.position[2] < 80) && !derby)
                foulball(2);
        }
    }

    // The mask drops the ground bit that BALL_Step combined with the wall code.
    int wall = r & 3;
    if (wall == WALL_HIT) {
        CROWDEVENT_BallHitWall();
        if (b.airborne && !b.touchedWall && play[PLAY_LONGBALLCALL] && fair(b.position))
            nohomerun("NoHomerun", 2);
        // A later landing off the wall therefore skips the first-landing branch.
        b.airborne = 0;
        b.touchedWall = 1;
    } else if (wall == WALL_OVER) {
        b.overWall = 1;
        b.wallHeight = static_cast<int16_t>(b.position[1]);
        // A ball leaving the park foul gets one announcement: the failed home run if a long ball
        // was being called, otherwise the plain foul.
        if (b.kind == BALLKIND_BATTED && !fair(b.position) && !b.passedBase) {
            b.ruled = 1;
            if (play[PLAY_LONGBALLCALL])
                nohomerun("NoHomerun", 3);
            else if (fairzone())
                foulball(b.groundContacts <= 1 ? 0 : 1);
        }
    }

    int type = play[PLAY_CONTACTKIND];
    // Set after the rulings, so the marker goes off in the same tick that the ball lands or hits
    // the wall.
    RENDER_SetBallShadow((type == 1 || type == 4) && b.airborne && !derby && gamesettings.fieldmarker);
}
