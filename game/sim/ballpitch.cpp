// The pitch in flight: its release toward the aim, the movement of its
// kind, the strike zone and plate tests, the contact offset the swing reads,
// hit by pitch and the pitcher's aftertouch.
#include <cstdlib>
#include <cstring>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamerecords.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/batter.h"
#include "game/sim/managerio.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

namespace {

enum {
    KIND_KNUCKLE = 4,
    KIND_PITCHOUT = 9,
    RAISE = 1600, // the break compensation flies the pitch this high, clear of the ground
};

// Spin axis row (pitch frame: z across the path, y up) and spin at ratings
// 0 and 255, by pitch kind.
struct PITCHMOVEMENT {
    // The low spin can exceed the high one: kind 2 falls from 600 to 200 as the rating rises. A
    // turn of 3640 is 20 degrees, applied to the axis in the plane of y and z.
    int32_t axis[3];
    int32_t turn;
    int32_t spinlow, spinhigh;
};
const PITCHMOVEMENT MOVEMENTS[9] = {
    {{0, 0, 1}, 0, 600, 1000},     {{0, 0, 1}, 0, 400, 600},      {{0, 0, 1}, 0, 600, 200},
    {{0, 0, -1}, 0, 200, 1000},    {{0, 0, 0}, 0, 0, 10000},      {{0, -1, 0}, 0, 400, 2000},
    {{0, -1, -1}, 3640, 400, 1800}, {{0, 1, -1}, -3640, 400, 1800}, {{0, 0, -1}, 0, 400, 1500},
};

// The aftertouch's private state.
struct AFTERTOUCH {
    // Both are in 1/256ths of a velocity16 unit and build up from tick to tick while a pitch is in
    // flight.
    int32_t lateral, vertical;
    int32_t extension[3]; // the low 8 bits of velocity16 x 256 kept between ticks
    int32_t delay;        // the computer's steering delay, ticks before the plate
    int32_t direction;    // the computer's direction, 8 none
} aftertouch;

BALLSTRUCT &pitchedball(void) { return gamestate.ball; }

void putcontactoffset(int32_t value)
{
    // The play record is an array of bytes, so the value is written low byte first, whatever the
    // alignment or the host's byte order.
    uint8_t *p = gamestate.play.b + PLAY_CONTACTOFFSET;
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Bounds are stored as unsigned bytes but can be negative: -16 is held as 0xF0 and has to be
// sign-extended here before any comparison.
int8_t zone(int at) { return static_cast<int8_t>(gamestate.play.b[at]); }
int8_t strikezone(int which) { return zone(PLAY_STRIKEZONE + which); }
int8_t contactbox(int which) { return zone(PLAY_CONTACTBOX + which); }

int pitchfieldingside(void) { return gamestate.play.b[PLAY_BATTINGSIDE] ? 0 : 1; }

int32_t pitchrating(int kind)
{
    int side = pitchfieldingside();
    return PITCHER_PitchRatingScaled(side, gamestate.play.b[PLAY_PITCHER + side], kind);
}

// Difficulty factors by the difficulty field of the settings, 16.16.
int32_t difficultyfactor(void)
{
    // The factors are 0.5, 0.7, 0.85 and 1.0.
    static const int32_t factors[4] = {0x8000, 0xB333, 0xD999, 0x10000};
    return factors[GAMEPLAY_HumanSkill(gamesettings.gameplayword)];
}

// Gives a velocity of length speed: the sine of the elevation goes to y, and the cosine is split
// over x and z by the heading. From (-620, 96, 620) to (0, 50, 0), with d about 877, the ball
// leaves about 3 degrees downward. The caller supplies d, so a corrected aim can be used with the
// original distance.
void setvelocity(int speed, const int32_t from[3], const int32_t to[3], int32_t d)
{
    int elevation = atan16(to[1] - from[1], d);
    int heading = atan16(-(to[0] - from[0]), to[2] - from[2]);
    int32_t ce = cos16(elevation);
    BALLSTRUCT &b = pitchedball();
    b.velocity16[0] = speed * BALL_Mul(-sin16(heading), ce);
    b.velocity16[1] = speed * sin16(elevation);
    b.velocity16[2] = speed * BALL_Mul(cos16(heading), ce);
}

} // namespace

void BALL_SetPitchMovement(int kind)
{
    BALLSTRUCT &b = pitchedball();
    if (kind < 0 || kind > 8)
        kind = 0; // the pitch-out is thrown like a fastball
    const PITCHMOVEMENT &m = MOVEMENTS[kind];
    int32_t r = pitchrating(kind);
    // The table's axes are only -1, 0 and 1. Scaling by 10000 gives the integer rotation and
    // normalization enough digits to work with.
    int32_t y = m.axis[1] * 10000, z = m.axis[2] * 10000; // the frame's x row is zero for every kind
    if (m.turn != 0) {
        int32_t c = cos16(m.turn), s = sin16(m.turn);
        int32_t y2 = BALL_Mul(y, c) + BALL_Mul(z, s);
        z = BALL_Mul(z, c) - BALL_Mul(y, s);
        y = y2;
    }
    if (kind == KIND_KNUCKLE) {
        b.knuckleAmplitude = r * 65536 / 255;
        b.knuckleAngle = b.knuckleCountdown = b.knuckleIndex = 0;
        // Only this kind draws from the random generator here, so throwing it shifts every later
        // draw of the game.
        for (int32_t &e : b.knuckleTable)
            e = 2 * GAME_Random();
        memset(b.spinAxis, 0, sizeof b.spinAxis);
    } else {
        const ACTORSTRUCT *pitcher = gamestate.pitcher;
        // For a pitcher with this card field set, only the y part is reversed, which mirrors the
        // sideways break and leaves the z part of the axis alone.
        if (pitcher != nullptr && pitcher->card != nullptr && PLAYERDB_CardField(pitcher->card, CARD_THROWS))
            y = -y;
        // The pitch travels along the diagonal where z is -x, so the direction across its path has
        // equal x and z parts; 0xB504 is 0.7071.
        VECTOR3STRUCT in = {BALL_Mul(z, 0xB504), y, BALL_Mul(z, 0xB504)}, out;
        normalize3d(&in, &out);
        b.spinAxis[0] = out.x;
        b.spinAxis[1] = out.y;
        b.spinAxis[2] = out.z;
    }
    int32_t condition = PITCHER_ConditionFactor();
    // Full condition, 65536, takes nothing off, and none at all takes off 127. With kind 0, rating
    // 255 and condition 0x8000, the level is 255 - 63 = 192 and the spin 600 + 400 * 192 / 255 =
    // 901. A low rating in poor condition can make the level negative, hence the clamp at 0 below.
    int32_t level = r - static_cast<int32_t>((static_cast<int64_t>(65536 - condition) * 127) >> 16);
    int32_t spin = m.spinlow + (m.spinhigh - m.spinlow) * level / 255;
    b.spin = spin > 0 ? spin : 0;
    // Kept apart because the spin is the flight's working value, which a ground contact sets to 0,
    // while the break amount must stay readable for the whole pitch.
    b.pitchBreak = b.spin;
}

int32_t BALL_PitchBreak(void)
{
    return pitchedball().pitchBreak;
}

int BALL_StepsToTarget(const int32_t point[3], int32_t out16[3])
{
    const BALLSTRUCT &b = pitchedball();
    int32_t p[3], v[3], axis[3], spin = b.spin;
    int32_t angle = b.knuckleAngle, countdown = b.knuckleCountdown, index = b.knuckleIndex;
    memcpy(p, b.position16, sizeof p);
    memcpy(v, b.velocity16, sizeof v);
    memcpy(axis, b.spinAxis, sizeof axis);
    // The angle, countdown and index point to local copies, so a prediction does not advance the
    // real ball's wobble. The table is only read and can be shared.
    BALLKNUCKLESTRUCT knuckle = {&angle, &countdown, b.knuckleAmplitude, &index, b.knuckleTable};
    // The flight ends when its horizontal distance from the launch point reaches the target's,
    // whatever the height or the side it passes on. Touching the ground ends it sooner, and 1000
    // ticks end it in any case. At least one tick is flown, so the result is never 0.
    int32_t goal = length2d(point[0] - b.launchPoint[0], point[2] - b.launchPoint[2]);
    int ticks = 0;
    while (ticks < 1000) {
        int r = BALL_Step(p, v, &spin, 0);
        BALL_AirStep(v, &spin, axis, &knuckle, 1);
        ticks++;
        if ((r & BALLSTEP_GROUND) ||
            length2d(p[0] / 65536 - b.launchPoint[0], p[2] / 65536 - b.launchPoint[2]) >= goal)
            break;
    }
    memcpy(out16, p, sizeof p);
    return ticks;
}

void BALL_ReleasePitch(const int32_t release[3], const int32_t target[3])
{
    BALLSTRUCT &b = pitchedball();
    uint8_t *play = gamestate.play.b;
    BALL_Place(release, 0);
    int speed = gamestate.pitchflight;
    // Spin and axis have to be set before the trial flight below, which measures the break they
    // cause.
    BALL_SetPitchMovement(play[PLAY_PITCHKIND]);

    // The plate is aimed at a little short of the target.
    int32_t aim[3];
    // This point only serves the tick count at the end. For a release at (-620, 96, 620) and a
    // target of (0, 50, 0) it is (117, 32, -117), farther from the release than the target is, so
    // the count covers some flight past the target.
    for (int k = 0; k < 3; k++)
        aim[k] = target[k] - BALL_Mul(release[k], 0x3044);

    int32_t d = length2d(target[0] - release[0], target[2] - release[2]);
    setvelocity(speed, release, target, d);

    // Break compensation: fly it once high above the field and aim as far
    // the other way as it broke.
    int32_t raised[3] = {release[0], release[1] + RAISE, release[2]};
    int32_t raisedtarget[3] = {target[0], target[1] + RAISE, target[2]};
    // The shift is done on an unsigned value because x is negative for a normal release.
    for (int k = 0; k < 3; k++)
        b.position16[k] = static_cast<int32_t>(static_cast<uint32_t>(raised[k]) << 16);
    int32_t q16[3];
    BALL_StepsToTarget(raisedtarget, q16);
    int32_t corrected[3];
    // Twice the target less the arrival moves the aim as far to the other side as the pitch
    // missed. With target height 50 and an arrival at 1620, which is 20 without the raise, the new
    // aim is 80.
    for (int k = 0; k < 3; k++)
        corrected[k] = 2 * target[k] - (q16[k] / 65536 - (k == 1 ? RAISE : 0));
    setvelocity(speed, release, corrected, d);

    // Takes the ball back down from the trial height. This has to come before the tick count,
    // which starts from position16.
    for (int k = 0; k < 3; k++)
        b.position16[k] = static_cast<int32_t>(static_cast<uint32_t>(release[k]) << 16);
    memcpy(b.launchPoint, release, sizeof b.launchPoint);
    memcpy(b.position, release, sizeof b.position);
    int32_t unused[3];
    b.stepsToLanding = b.stepsAtLaunch = static_cast<int16_t>(BALL_StepsToTarget(aim, unused));
    b.stepsSinceLaunch = 0;
    b.kind = BALLKIND_PITCHED;
    b.launchSpeed = static_cast<int16_t>(speed);
    b.inFlight = b.live = 1;
    play[PLAY_PITCHINFLIGHT] = 1;
    // The same value that BALL_UpdatePitch stores for a ball outside the contact box, so nothing
    // from the last pitch is left for the swing to read.
    putcontactoffset(2 * 65536);
    gamestate.holder = nullptr;
}

int BALL_PlateCrossing(int32_t out[3])
{
    const BALLSTRUCT &b = pitchedball();
    int32_t vx = b.velocity16[0], vz = b.velocity16[2];
    // The plate line is where x equals z. With equal velocities the gap never closes, and the
    // function returns 0 without writing out.
    if (vx == vz)
        return 0;
    // The gap divided by the closing speed, in whole ticks: from (-310, 310) at velocities 20 and
    // -20 it is 620 / 40 = 15, the half tick being dropped. The estimate counts gravity but
    // neither drag nor spin.
    int64_t t = (static_cast<int64_t>(b.position16[2]) - b.position16[0]) / (static_cast<int64_t>(vx) - vz);
    if (t == 0) {
        memcpy(out, b.position, 3 * sizeof(int32_t));
        return 0;
    }
    int64_t gravity = static_cast<int64_t>(BALL_GRAVITY16) * t * t / 2;
    int64_t y = static_cast<int64_t>(b.position16[1]) + b.velocity16[1] * t + (t > 0 ? gravity : -gravity);
    out[0] = static_cast<int32_t>((b.position16[0] + vx * t) / 65536);
    out[1] = static_cast<int32_t>(y / 65536);
    out[2] = static_cast<int32_t>((b.position16[2] + vz * t) / 65536);
    return static_cast<int>(t);
}

void BALL_UpdatePitch(void)
{
    BALLSTRUCT &b = pitchedball();
    uint8_t *play = gamestate.play.b;
    if (!b.live) {
        putcontactoffset(2 * 65536);
        return;
    }
    if (b.stepsToLanding > 0)
        b.stepsToLanding--;
    b.stepsSinceLaunch++;
    BALLKNUCKLESTRUCT knuckle = {&b.knuckleAngle, &b.knuckleCountdown, b.knuckleAmplitude, &b.knuckleIndex,
                                 b.knuckleTable};
    // The position is stepped before drag and spin change the velocity, as in BALL_StepsToTarget.
    // A different order here would make the real pitch drift from its prediction.
    BALL_Step(b.position16, b.velocity16, &b.spin, 1);
    BALL_AirStep(b.velocity16, &b.spin, b.spinAxis, &knuckle, 1);
    for (int k = 0; k < 3; k++)
        b.position[k] = b.position16[k] / 65536;

    // The plate frame: u across the plate, w from the plate toward the mound.
    int32_t x16 = b.position16[0], z16 = b.position16[2];
    // Turns the field axes by 45 degrees with 0.7071: a ball at (-620, 620) has u = 0 and w = 877.
    int32_t u16 = BALL_Mul(x16 + z16, 0xB504), w16 = BALL_Mul(z16 - x16, 0xB504), y16 = b.position16[1];
    int32_t u = u16 / 65536, w = w16 / 65536, y = b.position[1];
    BALL_PlateCrossing(b.plateCrossing);

    if (strikezone(ZONEBYTE_LEASTU) <= u && u <= strikezone(ZONEBYTE_GREATESTU) && strikezone(ZONEBYTE_BACK) <= w &&
        w <= strikezone(ZONEBYTE_FRONT) && strikezone(ZONEBYTE_BOTTOM) <= y && y <= strikezone(ZONEBYTE_TOP)) {
        // The flag stays set for the rest of the pitch, so a ball that leaves the zone again
        // cannot have its location code overwritten by the branch below.
        play[PLAY_STRIKEFLAG] = 1;
        play[PLAY_LOCATIONCODE] = 10;
        BATTER_ReactToPitch();
        EMANAGER_RecordPitchLocation(u, y, strikezone(ZONEBYTE_LEASTU), strikezone(ZONEBYTE_GREATESTU),
                                     strikezone(ZONEBYTE_BOTTOM), strikezone(ZONEBYTE_TOP));
    } else if (-16 < w && w < 16 && !play[PLAY_STRIKEFLAG]) {
        // Reached only near the plate and before any strike, with later ticks replacing earlier
        // ones. The side gives 0, 1, 3 or 4, never 2; 0x20 marks 14 to 18 units from the middle,
        // 0x10 a ball above the zone, 8 one between its bottom and top. At u = 17 and zone height
        // this makes 3 + 32 + 8 = 43.
        int code = u < -64 ? 0 : u < 0 ? 1 : u <= 64 ? 3 : 4;
        int au = u < 0 ? -u : u;
        if (13 < au && au < 19)
            code |= 0x20;
        if (y > strikezone(ZONEBYTE_TOP))
            code |= 0x10;
        else if (y > strikezone(ZONEBYTE_BOTTOM))
            code |= 8;
        play[PLAY_LOCATIONCODE] = static_cast<uint8_t>(code);
        BATTER_ReactToPitch();
        EMANAGER_RecordPitchLocation(u, y, strikezone(ZONEBYTE_LEASTU), strikezone(ZONEBYTE_GREATESTU),
                                     strikezone(ZONEBYTE_BOTTOM), strikezone(ZONEBYTE_TOP));
    }

    // Where the ball stands in the batter's contact box, after his aim.
    const int16_t *aim = gamestate.batteraim;
    int32_t cu = u16 + aim[0] * 65536, cw = w16 + aim[1] * 65536, cy = y16 - aim[2] * 65536;
    int32_t top = contactbox(ZONEBYTE_TOP) * 65536, bottom = contactbox(ZONEBYTE_BOTTOM) * 65536;
    int32_t least = contactbox(ZONEBYTE_LEASTU) * 65536, greatest = contactbox(ZONEBYTE_GREATESTU) * 65536;
    int32_t front = contactbox(ZONEBYTE_FRONT) * 65536, back = contactbox(ZONEBYTE_BACK) * 65536;
    int32_t offset;
    // Depth is tested first, so a ball still in front gives 4 and one already behind gives -4 even
    // when it is also wide or high. Only at the right depth does a miss give 2.
    if (cw > front) {
        offset = 4 * 65536;
    } else if (cw < back) {
        offset = -4 * 65536;
    } else if (cu < least || cu > greatest || cy < bottom || cy > top) {
        offset = 2 * 65536;
    } else {
        // Inside the box the offset runs from 1 at the front through 0 in the middle to -1 at the
        // back. With front 48 and back -16 the middle is 16, so cw = 32 gives 0.5 and cw = 0 gives
        // -0.5.
        int32_t m = (front + back) / 2;
        if (cw > m)
            offset = front - m != 0 ? fixdiv(cw - m, front - m, nullptr) : 0;
        else if (cw < m)
            offset = back - m != 0 ? -fixdiv(cw - m, back - m, nullptr) : 0;
        else
            offset = 0;
    }
    putcontactoffset(offset);
}

void BALL_ResetAftertouch(void)
{
    aftertouch = AFTERTOUCH{};
}

void BALL_UpdatePitchAftertouch(void)
{
    BALLSTRUCT &b = pitchedball();
    uint8_t *play = gamestate.play.b;
    AFTERTOUCH &a = aftertouch;
    bool manager = gamesettings.managermode != 0;
    int cpufield = GAMEPLAY_CpuSkill(gamesettings.gameplayword);
    // Between pitches the steering is cleared and drawn again on each call, so the last draw
    // before the release is the one that counts. Three balls take precedence over two strikes. A
    // draw of 20 with three balls becomes 12, a factor of 0.5 makes it 6, and the delay is then 3
    // for the lower computer levels or 31 for the higher ones.
    if (!(b.live && play[PLAY_PITCHINFLIGHT])) {
        a.lateral = a.vertical = 0;
        memset(a.extension, 0, sizeof a.extension);
        int32_t r = GAME_Random() % 25;
        if (play[PLAY_BALLS] == 3)
            r = BALL_Mul(r, 0x9999);
        else if (play[PLAY_STRIKES] == 2)
            r = BALL_Mul(r, 0x11999);
        r = BALL_Mul(r, manager ? 0x8000 : difficultyfactor());
        a.delay = cpufield <= 1 || manager ? r / 2 : r + 25;
        a.direction = GAME_Random() % 9;
        return;
    }

    // Hit by pitch: how near the ball passes his body.
    // A batter squared to bunt or swinging can be hit only until his motion
    // passes the frame his action marked.
    ACTORSTRUCT *batter = gamestate.batter;
    if (batter != nullptr && (batter->batterstatus & (BATTERSTATUS_BUNTSTANCE | BATTERSTATUS_SWINGING)) &&
        batter->motion.frame >= batter->swingmarks[SWINGMARK_HITLIMIT])
        batter = nullptr;
    if (batter != nullptr) {
        // Moves the point 12 units toward 0 on each axis: 30 becomes 18 and -30 becomes -18.
        int32_t bx = batter->position[0] - (batter->position[0] > 0 ? 12 : batter->position[0] < 0 ? -12 : 0);
        int32_t bz = batter->position[2] - (batter->position[2] > 0 ? 12 : batter->position[2] < 0 ? -12 : 0);
        int32_t d = length2d(b.position[0] - bx, b.position[2] - bz);
        if (d < 12) {
            play[PLAY_HITBYPITCH] = 1;
        } else if (d < 24) {
            // Between 12 and 23 units a draw decides, and a nearer ball is likelier to hit: at 12
            // the draws 13 to 23 count, at 23 none does. A miss is stored as 2.
            int32_t r = GAME_Random() % 24;
            play[PLAY_HITBYPITCH] = r > d ? 1 : 2;
        }
        // A strike or a started swing overrides a hit, including one stored on an earlier tick.
        if (play[PLAY_STRIKEFLAG] || play[PLAY_SWINGSTARTED] == 1)
            play[PLAY_HITBYPITCH] = 0;
    }

    // Aftertouch: never on a knuckleball or a pitch-out.
    int kind = play[PLAY_PITCHKIND];
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    bool human = pitcher != nullptr && pitcher->control != nullptr;
    if (!GAMEPLAY_Aftertouch(gamesettings.gameplayword) || kind == KIND_KNUCKLE || kind == KIND_PITCHOUT ||
        !(cpufield != 0 || human))
        return;
    // A rating of 255 costs nothing and a rating of 0 costs 0.7. With full condition and a rating
    // of 128 about 0.65 is left, which a 90 mph pitch then raises by 90 / 75, or 1.2.
    int32_t f = PITCHER_ConditionFactor() - (255 - pitchrating(kind)) * 0xB333 / 255;
    if (f < 0)
        f = 0;
    f = BALL_Mul(f, gamestate.pitchmph * 65536 / 75);
    int32_t lateral = BALL_Mul(f, 0xE666), vertical = lateral;
    if (kind == 1) {
        lateral = BALL_Mul(lateral, 0x1CCCC);
        vertical = BALL_Mul(vertical, 0x1CCCC);
    }
    int direction;
    if (human) {
        direction = CONTROL_ActorDirection8(pitcher);
    } else {
        // A computer pitcher steers only once fewer ticks than the delay remain, so a larger delay
        // means earlier and longer steering.
        direction = b.stepsToLanding >= a.delay ? 8 : a.direction;
        if (ACTOR_SideHasController(play[PLAY_BATTINGSIDE] ? 1 : 0)) {
            // Against a side with a controller the factor is applied twice, so 0.7 leaves 0.49 of
            // the movement.
            int32_t factor = difficultyfactor();
            for (int i = 0; i < 2; i++) {
                lateral = BALL_Mul(lateral, factor);
                vertical = BALL_Mul(vertical, factor);
            }
        }
    }
    // Directions run round in eighths with 0 raising the ball and 4 lowering it, and the odd ones
    // move it both ways. 8 matches no test, so it adds nothing but keeps what has built up.
    if (direction >= 5 && direction <= 7)
        a.lateral -= lateral;
    else if (direction >= 1 && direction <= 3)
        a.lateral += lateral;
    if (direction == 7 || direction == 0 || direction == 1)
        a.vertical += vertical;
    else if (direction >= 3 && direction <= 5)
        a.vertical -= vertical;
    int32_t across = BALL_Mul(a.lateral, 0xB504);
    int32_t add[3] = {across, a.vertical, across};
    for (int k = 0; k < 3; k++) {
        // The low 8 bits are carried to the next tick so that small pushes are not lost: 100 per
        // tick adds nothing at first, but after three ticks the 300 gives one unit with 44 left
        // over.
        int64_t e = static_cast<int64_t>(b.velocity16[k]) * 256 + (a.extension[k] & 0xFF) + add[k];
        b.velocity16[k] = static_cast<int32_t>(e >> 8);
        a.extension[k] = static_cast<int32_t>(e & 0xFF);
    }
}
