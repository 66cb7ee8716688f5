// The batter during a pitch: his moves in the box, the decision to swing
// (a person's buttons, or the computer's judgement of where the pitch will
// be), checked swings and held bunts, and the contact test, whose result
// (from the swing's timing and where the ball sits in the contact box)
// feeds the launch.
#include <algorithm>
#include <cstdlib>

#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/rules.h"
#include "game/records/gamerecords.h"
#include "game/sim/batter.h"
#include "game/sim/managerio.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

using namespace managerio;

BATTERCONTACTSTRUCT battercontact;

namespace {

enum {
    MOTION_CHECKSWING = 4,
    // The computer batter's marks for the pitch in flight.
    SWING_LASTLOOK = 1, // his last look at a strike on top of him is spent
    SWING_JUDGED = 2,   // he has drawn once against p for this pitch
};

// Box-movement limits by stance index: across (A, B), forward and back.
const int8_t LIMITA[12] = {8, 9, 8, 9, 2, 9, 9, 9, 7, 7, 3, 9};
const int8_t LIMITB[12] = {20, 14, 19, 5, 21, 19, 20, 14, 15, 22, 20, 5};
const int8_t LIMITFORWARD[12] = {25, 20, 31, 40, 35, 27, 34, 20, 31, 34, 32, 40};
const int8_t LIMITBACK[12] = {3, 8, 2, 1, 2, 6, 2, 8, 3, 2, 1, 1};

// Lead times by planned swing kind, and the first contact frame of each
// kind's swing (the computer waits for the ball to come this close).
const int LEADTIME[6] = {0, 4, 4, 15, 4, 4};
const int FIRSTFRAME[4] = {2, 2, 2, 9};

// The swing factor by contact level; a level past the table (a level-7
// batter raised by his side's momentum) takes the last value.
int32_t swingfactor(int level)
{
    static const int32_t S[8] = {700, 800, 850, 900, 950, 1000, 1025, 1050};
    return S[level < 0 ? 0 : level > 7 ? 7 : level];
}

int32_t div16(int64_t a, int64_t b) { return b != 0 ? static_cast<int32_t>(a * FIXED_ONE / b) : 0; }

int8_t box(int i) { return static_cast<int8_t>(play()[PLAY_CONTACTBOX + i]); }
bool pitchlive(void) { return gamestate.ball.live && play()[PLAY_PITCHINFLIGHT]; }
bool person(const ACTORSTRUCT *a) { return a != nullptr && a->control != nullptr; }
bool pressed(const ACTORSTRUCT *a, int code) { return person(a) && CONTROL_QueryAction(a->control, ACTIONKIND_BATTER, code); }

bool waiting(const ACTORSTRUCT *b)
{
    return (b->batterstatus & (BATTERSTATUS_STANCE | BATTERSTATUS_READY | BATTERSTATUS_WATCHING)) &&
           !(b->batterstatus & BATTERSTATUS_BUSY);
}

int contactlevel(const ACTORSTRUCT *b) { return afield(b, CARD_CONTACT) * 255 / 99 / 32; }

// The ball in the plate frame, 16.16: across the plate and toward the mound.
int32_t ballu16(void) { return BALL_Mul(gamestate.ball.position16[0] + gamestate.ball.position16[2], 0xB504); }

// A person's stick sets the aim and the hit flags.
void stickaim(ACTORSTRUCT *b)
{
    int d = CONTROL_ActorDirection8(b);
    if (d == 8)
        return;
    STRATEGYSTRUCT &s = plan();
    if (d == 7 || d == 0 || d == 1)
        s.liftflag = 1;
    if (d == 5 || d == 4 || d == 3)
        s.groundflag = 1;
    if (d >= 1 && d <= 3)
        s.aimshift = 1 - 4;
    if (d >= 5 && d <= 7)
        s.aimshift = 7 - 4;
}

} // namespace

// ---------------------------------------------------------------- 16.16 helpers

int32_t FIX_ClampFraction(int32_t x, int32_t lo, int32_t hi)
{
    if (hi == lo)
        return 0;
    int32_t f = div16(static_cast<int64_t>(x) - lo, static_cast<int64_t>(hi) - lo);
    return f < 0 ? 0 : f > FIXED_ONE ? FIXED_ONE : f;
}

int32_t FIX_Blend3(int32_t t, int32_t lo, int32_t mid, int32_t hi)
{
    if (lo > hi) {
        int32_t x = lo;
        lo = hi;
        hi = x;
        t = -t;
    }
    if (t > 0)
        return mid + BALL_Mul(hi - mid, t);
    if (t < 0)
        return mid + BALL_Mul(mid - lo, t);
    return mid;
}

int32_t FIX_MidpointFraction(int32_t x, int32_t a, int32_t b, int32_t m)
{
    int64_t top = a > b ? a : b, bottom = a < b ? a : b;
    if (x > m && top != m)
        return div16(static_cast<int64_t>(x) - m, top - m);
    if (x < m && bottom != m)
        return -div16(static_cast<int64_t>(x) - m, bottom - m);
    return 0;
}

int32_t FIX_Lerp(int32_t t, int32_t a, int32_t b)
{
    if (t < 0)
        t = 0;
    if (t > FIXED_ONE)
        t = FIXED_ONE;
    return a + BALL_Mul(b - a, t);
}

// ---------------------------------------------------------------- the box and the choice

void BATTER_SetContactBox(void)
{
    static const int8_t rows[3][6] = {{80, 25, -24, 24, 88, -48}, {80, 30, -40, 8, 48, -48}, {80, 30, -8, 40, 48, -48}};
    int row = play()[PLAY_SWINGKIND] == KIND_BUNT ? 1 + batterside() : 0;
    for (int i = 0; i < 6; i++)
        play()[PLAY_CONTACTBOX + i] = static_cast<uint8_t>(rows[row][i]);
}

void BATTER_ResetAim(void)
{
    for (int16_t &a : gamestate.batteraim)
        a = 0;
}

void BATTER_ClearSwingChoice(void)
{
    uint8_t *b = play();
    b[PLAY_SWINGFRAME] = 0;
    b[PLAY_SWINGSTARTED] = 0;
    if (gamesettings.managermode == 0)
        b[PLAY_SWINGKIND] = 0;
    b[PLAY_READY] = 1;
}

int32_t BATTER_ContactOffset(void)
{
    const uint8_t *p = play() + PLAY_CONTACTOFFSET;
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void BATTER_MoveInBox(void)
{
    ACTORSTRUCT *b = gamestate.batter;
    if (!person(b) || (b->batterstatus & BATTERSTATUS_SWINGING) || !pressed(b, BATTERACTION_MOVE))
        return;
    int d = CONTROL_ActorViewDirection(b), s = stance();
    int16_t *aim = gamestate.batteraim;
    int du = 0, dw = 0;
    int least = batterside() ? -LIMITB[s] : -LIMITA[s], most = batterside() ? LIMITA[s] : LIMITB[s];
    if (d >= 1 && d <= 3 && aim[0] > least)
        du = -1;
    if (d >= 5 && d <= 7 && aim[0] < most)
        du = 1;
    if ((d == 7 || d == 0 || d == 1) && aim[1] > -LIMITFORWARD[s])
        dw = -1;
    if (d >= 3 && d <= 5 && aim[1] < LIMITBACK[s])
        dw = 1;
    aim[0] = static_cast<int16_t>(aim[0] + du);
    aim[1] = static_cast<int16_t>(aim[1] + dw);
    b->position[0] += -du + dw;
    b->position[2] += -du - dw;
}

int BATTER_MomentumBoost(int level)
{
    int cpu = GAMEPLAY_CpuSkill(gamesettings.gameplayword);
    if (!(cpu >= 2 || ACTOR_SideHasController(batting())))
        return level;
    int m = gamestate.momentum;
    if (batting() == 1)
        m = -m;
    if ((level < 7 && m > 20) || (level >= 7 && m > 50))
        return level + 1;
    return level;
}

int32_t BATTER_PerceivedSpeed(int level, int32_t a)
{
    int32_t d = level * 0x999A / 7 + 0xCCC;
    const STRATEGYSTRUCT &s = plan();
    int g1 = s.planwords16[1] & 15, g2 = s.planwords16[1] >> 4 & 15;
    if (g1 != 0 && g2 != 0) {
        // A guess of strength 1 has no spread to scale by.
        int32_t c = g2 > 1 ? (g2 - g1) * 0xC000 / (g2 - 1) : 0;
        int kind = play()[PLAY_PITCHKIND];
        d += kind < 16 && (s.planwords16[0] >> kind & 1) ? c : -c;
        d = d < 0 ? 0 : d > FIXED_ONE ? FIXED_ONE : d;
    }
    int32_t expected = PITCHER_SpeedAverage(1 - batting());
    int64_t v = static_cast<int64_t>(gamestate.pitchmph) * FIXED_ONE;
    if (v <= 0)
        return a; // no pitch speed: the pitch looks as it is
    int64_t blend = BALL_Mul(d, static_cast<int32_t>(v)) + BALL_Mul(FIXED_ONE - d, expected);
    int32_t e = static_cast<int32_t>(blend * FIXED_ONE / v) - FIXED_ONE;
    return a + 4 * BALL_Mul(a, e);
}

int32_t BATTER_SwingProgress(int frame)
{
    const ACTORSTRUCT *b = gamestate.batter;
    if (b == nullptr)
        return -FIXED_ONE;
    int span = b->swingmarks[SWINGMARK_SPANTO] - b->swingmarks[SWINGMARK_SPANFROM];
    if (span + 2 == 0)
        return -FIXED_ONE;
    return 2 * (frame - b->swingmarks[SWINGMARK_FIRST]) * FIXED_ONE / (span + 2) - FIXED_ONE;
}

int BATTER_DecideSwing(void)
{
    ACTORSTRUCT *b = gamestate.batter;
    if (!pitchlive()) // between pitches: the next one is judged afresh
        gamestate.swingoneshot &= static_cast<uint8_t>(~SWING_JUDGED);
    if (b == nullptr || !waiting(b))
        return 0;
    uint8_t *pb = play();
    STRATEGYSTRUCT &s = plan();
    if (person(b)) {
        s.groundflag = s.liftflag = 0;
        pb[PLAY_SWINGKIND] = 0;
        int kind = pressed(b, BATTERACTION_SWING) ? 1 : pressed(b, BATTERACTION_POWERSWING) ? 2 : pressed(b, BATTERACTION_BUNT) ? 3 : 0;
        if (kind == 0)
            return 0;
        pb[PLAY_SWINGKIND] = static_cast<uint8_t>(kind);
        s.aimshift = 0;
        stickaim(b);
        BATTER_SetContactBox();
        return 1;
    }

    const BALLSTRUCT &ball = gamestate.ball;
    if (s.plan == PLAN_TAKE || pb[PLAY_HITBYPITCH] || !pitchlive() || pb[PLAY_PITCHKIND] == PITCHKIND_POUT ||
        gamestate.receiver != gamestate.catcher)
        return 0;
    int level = BATTER_MomentumBoost(contactlevel(b));
    int32_t w = BALL_Mul(ball.position16[2] - ball.position16[0], 0xB504) >> 16;
    int32_t approach = BALL_Mul(ball.velocity16[0] - ball.velocity16[2], 0xB504);
    int32_t perceived = BATTER_PerceivedSpeed(level, approach);
    if (perceived == 0)
        perceived = FIXED_ONE;
    int n = static_cast<int>(static_cast<int64_t>(w) * FIXED_ONE / perceived);
    int kind = s.swingkind <= 5 ? s.swingkind : 0;
    if (kind == KIND_BUNT ? n > 15 : n + static_cast<int8_t>(pb[PLAY_TIMING]) > LEADTIME[kind])
        return 0;

    // Where the ball will be when it arrives, against where he looks for it.
    int32_t cu = (s.planwords[2] + s.planwords[3]) * FIXED_ONE / 2, cy = (s.planwords[0] + s.planwords[1]) * FIXED_ONE / 2;
    int32_t vu = BALL_Mul(ball.velocity16[0] + ball.velocity16[2], 0xB504);
    int64_t du = BALL_Mul(ballu16() - cu, s.factors[0]) + static_cast<int64_t>(vu) * n;
    int64_t dy = BALL_Mul(ball.position16[1] - cy, s.factors[1]) + static_cast<int64_t>(ball.velocity16[1]) * n +
                 static_cast<int64_t>(BALL_GRAVITY16) * n * n / 2;
    int64_t mu = du / FIXED_ONE, my = dy / FIXED_ONE;
    int64_t miss = static_cast<int64_t>(sqrtint(static_cast<uint32_t>(
        std::min<int64_t>(mu * mu + my * my, 0xFFFFFFFFll))));
    int64_t p = miss * swingfactor(level);
    if (RULES_SkillLevel(b) <= 1)
        p = p * 3 / 2;

    // He draws against p once a pitch, on the first tick the ball is within
    // his lead time. p is his odds of letting the pitch go, and a pitch at
    // the edge of the zone is let go only about half the time: drawn again on
    // every tick while the ball comes in, the takes multiply away and he
    // swings at nearly every pitch (no walks, hardly a called strike). A
    // pitch he lets go stays taken, but for the last look: a strike right on
    // top of him, once a pitch, is a sure swing or a sure take.
    uint8_t &marks = gamestate.swingoneshot;
    if (!pb[PLAY_STRIKEFLAG])
        marks &= static_cast<uint8_t>(~SWING_LASTLOOK);
    bool lastlook = n < FIRSTFRAME[kind <= 3 ? kind : 1] && pb[PLAY_STRIKEFLAG] && b->control == nullptr &&
                    !(marks & SWING_LASTLOOK);
    if ((marks & SWING_JUDGED) && !lastlook)
        return 0;
    marks |= SWING_JUDGED;
    if (lastlook) {
        p = GAME_Random() < 9830 ? 0 : 32767;
        marks |= SWING_LASTLOOK;
    }
    int cpu = GAMEPLAY_CpuSkill(gamesettings.gameplayword);
    if (strikes() == 2 && cpu >= 2)
        p /= 2;
    if (pb[PLAY_AGGRESSION])
        p += 4 * swingfactor(level);
    if (kind == KIND_BUNT)
        p /= 2;
    if (s.plan == PLAN_SWINGAWAY)
        p = 0;
    if (GAME_Random() <= p)
        return 0;
    pb[PLAY_SWINGKIND] = static_cast<uint8_t>(kind);
    BATTER_SetContactBox();
    return 1;
}

int BATTER_EvaluateContact(void)
{
    ACTORSTRUCT *b = gamestate.batter;
    uint8_t *pb = play();
    if (b == nullptr || plan().plan == PLAN_SWINGAWAY)
        return 0;
    int32_t c = BATTER_ContactOffset();
    if (pb[PLAY_SWINGKIND] != KIND_BUNT) {
        int frame = pb[PLAY_SWINGFRAME];
        if (frame < b->swingmarks[SWINGMARK_FIRST] || frame > b->swingmarks[SWINGMARK_LAST])
            return 0;
        int32_t progress = BATTER_SwingProgress(frame);
        if (c < -FIXED_ONE || c > FIXED_ONE || progress < c)
            return 0;
        static const int32_t factors[4] = {0xCCCC, 0x10000, 0x16666, 0x19999};
        int32_t f = gamestate.derbymode ? FIXED_ONE : factors[RULES_SkillLevel(b) & 3];
        int32_t t = BALL_Mul(c, f);
        battercontact.swingTiming = t < -FIXED_ONE ? -FIXED_ONE : t > FIXED_ONE ? FIXED_ONE : t;
    }
    const int16_t *aim = gamestate.batteraim;
    int32_t least = (box(ZONEBYTE_LEASTU) - aim[0]) * FIXED_ONE, most = (box(ZONEBYTE_GREATESTU) - aim[0]) * FIXED_ONE;
    int32_t m = batterside() ? least + 8 * FIXED_ONE : most - 8 * FIXED_ONE;
    int32_t u = ballu16();
    int32_t q = FIX_MidpointFraction(u, least, most, m);
    if (!ACTOR_SideHasController(batting())) {
        static const int32_t soften[4] = {0x10000, 0xE666, 0xB333, 0x6666};
        q = BALL_Mul(q, soften[GAMEPLAY_HumanSkill(gamesettings.gameplayword)]);
    }
    battercontact.lateralQuality = q;
    if (person(b))
        stickaim(b);
    int32_t lf = FIX_ClampFraction(u, least, most);
    battercontact.lateralFraction = batterside() ? FIXED_ONE - lf : lf;
    battercontact.heightFraction =
        FIX_ClampFraction((gamestate.ball.plateCrossing[1] - aim[2]) * FIXED_ONE, box(ZONEBYTE_BOTTOM) * FIXED_ONE, box(ZONEBYTE_TOP) * FIXED_ONE);
    battercontact.depthFraction = (c + FIXED_ONE) / 2;
    return 1;
}

// ---------------------------------------------------------------- the tick

int BATTER_Update(void)
{
    ACTORSTRUCT *b = gamestate.batter;
    uint8_t *pb = play();
    BATTER_MoveInBox();
    if (b != nullptr && (b->batterstatus & (BATTERSTATUS_STANCE | BATTERSTATUS_READY | BATTERSTATUS_WATCHING))) {
        if (!(b->batterstatus & BATTERSTATUS_BUSY))
            BATTER_ClearSwingChoice();
        pb[PLAY_READY] = 1;
        b->batterstatus &= ~static_cast<uint32_t>(BATTERSTATUS_BUSY);
    }
    if (pb[PLAY_SWINGSTARTED])
        pb[PLAY_SWINGFRAME] = static_cast<uint8_t>(pb[PLAY_SWINGFRAME] + 1);
    else
        pb[PLAY_SWINGFRAME] = 0;

    if (pitchlive() && gamestate.ball.stepsToLanding <= 0) {
        BALL_StopFlight(nullptr);
        CROWDEVENT_Swing();
        return -1;
    }
    if (b != nullptr && pitchlive() && pb[PLAY_SWINGFRAME] != 0) {
        int kind = pb[PLAY_SWINGKIND], frame = pb[PLAY_SWINGFRAME];
        if ((kind == 1 || kind == 2) && frame >= b->swingmarks[SWINGMARK_FIRST] &&
            frame <= b->swingmarks[SWINGMARK_LAST] && BATTER_EvaluateContact())
            return 1;
        if (kind == KIND_BUNT && frame > 9) {
            int32_t c = BATTER_ContactOffset();
            if (c > -FIXED_ONE && c < FIXED_ONE) {
                battercontact.swingTiming = 0;
                if (BATTER_EvaluateContact())
                    return 1;
            }
        }
    }
    if (BATTER_DecideSwing()) {
        pb[PLAY_SWINGSTARTED] = 1;
        if (pb[PLAY_SWINGKIND] == KIND_BUNT) {
            if (!(b->batterstatus & BATTERSTATUS_BUNTSTANCE))
                BATTER_SetAction(1, KIND_BUNT);
        } else {
            BATTER_SetAction(3, pb[PLAY_SWINGKIND]);
        }
    }
    if (b != nullptr && (person(b) || gamestate.derbymode)) {
        if (pb[PLAY_SWINGKIND] == KIND_BUNT) {
            if (!pressed(b, BATTERACTION_BUNT) && !(b->batterstatus & BATTERSTATUS_BUNTPULLED))
                BATTER_SetAction(2, 0);
        } else if (pb[PLAY_SWINGKIND] == 1 && pb[PLAY_SWINGFRAME] == b->swingmarks[SWINGMARK_CHECK] &&
                   !pressed(b, BATTERACTION_SWING)) {
            MOTION_Start(b, MOTION_CHECKSWING, MOTION_KEEPFACING, 0);
            b->motion.queuedSequence = MOTION_NONE;
            pb[PLAY_SWINGSTARTED] = pb[PLAY_SWINGKIND] = 0;
            b->batterstatus = BATTERSTATUS_FINISHING;
            ACTOR_SetCallback(b, BATTER_CheckSwingCallback, 0);
            pb[PLAY_READY] = 1;
        }
    }
    return 0;
}
