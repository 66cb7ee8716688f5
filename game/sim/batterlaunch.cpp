// The batted ball: the contact measures, the batter's ratings, the pitch's
// speed and his intentions become a hit type, an exit speed, an elevation,
// a heading and a side spin, and the ball is launched.
#include <algorithm>
#include <cstdlib>

#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/records/gamesetup.h"
#include "game/match/rules.h"
#include "game/sim/batter.h"
#include "game/sim/managerio.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

using namespace managerio;

// Turns one contact into a launched ball. BATTER_HitBall sets the spin, has BATTER_ComputeHit
// choose type, speed, heading and elevation, then launches. Types other than the bunt and the
// forced fly go through one shared routine that draws an elevation and derives the speed from it.
// The order matters, because the spin in gamestate.ball is set first and scaled by later steps,
// and the contact kind byte must be written before the speed is worked out. Angles are 16-bit,
// 65536 to the full turn; fractions are 16.16.
int32_t batterfixedspeedid = -1;

namespace {

enum {
    CARD_CONTROL = 16, CARD_POWER = 17,
    HIT_FLY = 1, HIT_LINE = 2, HIT_GROUND = 3, HIT_POPUP = 4, HIT_BUNT = 5,
    KIND_POWER = 2,
    HIDDEN_FORCEDFLY = 3,
};

bool powerswing(void) { return play()[PLAY_SWINGKIND] == KIND_POWER; }
int aimdir(void) { return 4 + plan().aimshift; }

// Scales a card value to a level before the momentum boost: 99 gives 255 and so level 7, 50 gives
// 128 and so level 4.
int boostedlevel(int field)
{
    return BATTER_MomentumBoost(afield(gamestate.batter, field) * 255 / 99 / 32);
}

// The exit-speed quality rows, picked by a spread index each.
const int32_t QUALITY[4][4] = {
    {0xDEB8, 0xE666, 0xEB85, 0xECCC}, {0x28F, 0x3D7, 0x51E, 0x8F5}, {0x83, 0x147, 0x28F, 0x5E3}, {0, 0x41, 0x83, 0x45A}};

// One hit type: its byte, spin factor, elevation spread, speed bounds and
// fielding camera.
struct HITTYPE {
    int type;
    int32_t spin;
    int lo, mid, hi;
    int least, most;
    int camera;
};

// The type byte is stored first because BATTER_ExitSpeed reads it. The elevation is drawn before
// the speed because the speed depends on it. The result is then held between the type's two
// bounds.
int hit(const HITTYPE &h, int pl, int cl, int kl, int *speed)
{
    play()[PLAY_CONTACTKIND] = static_cast<uint8_t>(h.type);
    gamestate.ball.spin = BALL_Mul(gamestate.ball.spin, h.spin);
    int e = BATTER_RandomBlend(h.lo, h.mid, h.hi);
    int s = BATTER_AngledExitSpeed(pl, cl, kl, e);
    *speed = s < h.least ? h.least : s > h.most ? h.most : s;
    CAMERA_SetAutoFieldCamera(h.camera);
    return e;
}

} // namespace

void BATTER_SetHitSpin(void)
{
    BALLSTRUCT &b = gamestate.ball;
    b.spinAxis[0] = b.spinAxis[2] = 0;
    b.spinAxis[1] = FIXED_ONE;
    int32_t spin = 1500 + 200 * (boostedlevel(CARD_POWER) + 1);
    // Scales the spin by 0.7 to 1.2 across the box: power level 4 gives 2500, and a fraction of
    // one half makes that about 2375. The sign is turned for a left-handed batter.
    spin = BALL_Mul(spin * FIXED_ONE, FIX_Lerp(battercontact.lateralFraction, 0xB333, 0x13333)) >> 16;
    b.spin = batterside() ? -spin : spin;
    play()[PLAY_CONTACTKIND] = 0;
}

// Averaging three draws gathers t around zero, so results near mid are common and the ends rare.
// Three draws of 16384 give exactly 0; three zeros give 1.0.
int BATTER_RandomBlend(int lo, int mid, int hi)
{
    int32_t sum = 0;
    for (int i = 0; i < 3; i++)
        sum += 2 * GAME_Random();
    int32_t t = FIXED_ONE - 2 * (sum / 3);
    return FIX_Blend3(t, lo, mid, hi);
}

int32_t BATTER_ExitSpeed(int pl, int cl)
{
    // In 16.16: 1.5 per power level, a fifth of the pitch speed, plus 14. Level 5 against a 90 mph
    // pitch starts at about 39.5.
    int32_t s = pl * 0x18000 + gamestate.pitchmph * 0x3333 + 14 * FIXED_ONE;
    int32_t timing = battercontact.swingTiming;
    if (powerswing()) {
        gamestate.ball.spin = BALL_Mul(gamestate.ball.spin, 0x14CCC);
        s = BALL_Mul(s, 0x12666);
        cl = cl * 9 / 10;
    }
    // The number of draws averaged for each row, at least 1. More contact means fewer draws, so
    // the average strays further from 3 and reaches the better columns more often. The four picks
    // add up to between about 0.88 and 1.0.
    int n = 8 - cl < 1 ? 1 : 8 - cl;
    int32_t q = 0;
    for (const auto &row : QUALITY) {
        int sum = 0;
        for (int i = 0; i < n; i++)
            sum += GAME_Random() % 8;
        int index = std::abs((sum + n / 2) / n - 3);
        q += row[index > 3 ? 3 : index];
    }
    int type = play()[PLAY_CONTACTKIND];
    int difficulty = GAMEPLAY_HumanSkill(gamesettings.gameplayword);
    // Squaring a fraction below one takes a little speed off flies and grounders, except at
    // difficulty 2 for a batter of skill level 0.
    if ((type == HIT_FLY || type == HIT_GROUND) && !(difficulty == 2 && RULES_SkillLevel(gamestate.batter) == 0))
        q = BALL_Mul(q, q);
    // A power swing pays for bad timing in proportion, others by the square. At half timing the
    // factor is 0.8 for power and 0.9 otherwise; neither falls below 0.6.
    int32_t a = powerswing() ? std::abs(timing) : BALL_Mul(timing, timing);
    int32_t l = battercontact.lateralQuality;
    s = BALL_Mul(s, q);
    s = BALL_Mul(s, 0x999A + BALL_Mul(0x6666, FIXED_ONE - a));
    s = BALL_Mul(s, 0x999A + BALL_Mul(0x6666, FIXED_ONE - BALL_Mul(l, l)));
    return std::abs(s);
}

int BATTER_AngledExitSpeed(int pl, int cl, int kl, int e)
{
    (void)kl;
    int32_t s = BATTER_ExitSpeed(pl, cl);
    const STRATEGYSTRUCT &p = plan();
    int aimed = p.liftflag ? 5461 : p.groundflag ? -5461 : 0;
    // Six tenths of the angle between the ball's elevation and the one he aimed for (30 degrees
    // up, 30 down or level), capped at 60 degrees, so the cosine takes away at most about half the
    // speed.
    int d = BALL_Mul(0x999A, std::abs(static_cast<int16_t>(e) - aimed) * FIXED_ONE) >> 16;
    if (d > 10922)
        d = 10922;
    return std::abs(BALL_Mul(s, cos16(d))) >> 16;
}

int BATTER_FlyBall(int pl, int cl, int kl, int *speed)
{
    static const HITTYPE h = {HIT_FLY, 0x8000, 2730, 6371, 10012, 25, 55, 3};
    return hit(h, pl, cl, kl, speed);
}

int BATTER_LineDrive(int pl, int cl, int kl, int *speed)
{
    static const HITTYPE h = {HIT_LINE, 0x11999, 0, 1365, 2730, 20, 50, 1};
    return hit(h, pl, cl, kl, speed);
}

int BATTER_GroundBall(int pl, int cl, int kl, int *speed)
{
    static const HITTYPE h = {HIT_GROUND, 0xCCCC, -9102, -4551, 0, 15, 45, 1};
    return hit(h, pl, cl, kl, speed);
}

int BATTER_PopUp(int pl, int cl, int kl, int *speed)
{
    static const HITTYPE h = {HIT_POPUP, 0x18000, 10012, 14108, 18204, 15, 45, 2};
    return hit(h, pl, cl, kl, speed);
}

int BATTER_Bunt(int *speed)
{
    play()[PLAY_CONTACTKIND] = HIT_BUNT;
    gamestate.ball.spin = 0;
    int e = BATTER_RandomBlend(-2730, 0, 2730);
    // A 90 mph pitch gives 7 to 12 here. The plan then keeps 0.8, 0.2 or 0.5 of it, and the result
    // is never under 3.
    int32_t s = (gamestate.pitchmph / 12 + GAME_Random() % 6) * FIXED_ONE;
    const STRATEGYSTRUCT &p = plan();
    s = BALL_Mul(s, p.liftflag ? 0xCCCC : p.groundflag ? 0x3333 : 0x8000);
    *speed = s >> 16 < 3 ? 3 : s >> 16;
    CAMERA_SetAutoFieldCamera(1);
    return e;
}

int BATTER_HitHeading(void)
{
    static const int32_t weights[4] = {0x6666, 0x9999, 0xCCCC, 0xE666};
    int skill = gamestate.derbymode ? 1 : RULES_SkillLevel(gamestate.batter) & 3;
    // The share of the heading decided by timing; the rest comes from his aim. At weight 0.6 a
    // base of 11832 and an aim of 12012 give about 11904, some 65 degrees, before the random part.
    int32_t w = weights[skill];
    int32_t base = FIX_Blend3(battercontact.swingTiming, 1820, 11832, 21117);
    if (batterside())
        base = 16384 - base;
    int32_t aim = 2002 * (batterside() ? aimdir() - 2 : aimdir() + 2);
    int r = 910 * (boostedlevel(CARD_CONTROL) + 1);
    int32_t heading = BALL_Mul(base * FIXED_ONE, w) / FIXED_ONE + BALL_Mul(aim * FIXED_ONE, FIXED_ONE - w) / FIXED_ONE + GAME_Random() % r - r / 2;
    return heading & 0xFFFF;
}

void BATTER_ComputeHit(int *speed, int *heading, int *elevation)
{
    uint8_t *b = play();
    const STRATEGYSTRUCT &p = plan();
    int pl = boostedlevel(CARD_POWER) + 1, cl = boostedlevel(CARD_CONTACT), kl = boostedlevel(CARD_CONTROL) + 1;

    // A ball in the zone he looked for, or the pitch he guessed, is hit harder.
    const BALLSTRUCT &ball = gamestate.ball;
    int u = BALL_Mul(ball.position16[0] + ball.position16[2], 0xB504) >> 16, y = ball.position[1];
    if (u >= p.planwords[2] && u <= p.planwords[3] && y >= p.planwords[1] && y <= p.planwords[0]) {
        int g = BALL_Mul(p.factors[0], p.factors[1]) >> 16;
        // These are floors, so a level already higher is kept. The guessed-pitch change below is
        // added afterwards and can move a level past its floor either way.
        int least = g >= 4 ? 8 : g >= 2 ? 7 : 1;
        pl = pl > least ? pl : least;
        cl = cl > least ? cl : least;
        kl = kl > least ? kl : least;
    }
    // Two 4-bit numbers packed in one word. The difference is added to all three levels and may be
    // negative: 0x52 gives g1 = 2, g2 = 5 and so +3.
    int g1 = p.planwords16[1] & 15, g2 = p.planwords16[1] >> 4 & 15;
    int kind = b[PLAY_PITCHKIND];
    if (g1 != 0 && kind < 16 && (p.planwords16[0] >> kind & 1)) {
        pl += g2 - g1;
        cl += g2 - g1;
        kl += g2 - g1;
    }

    int32_t a = FIXED_ONE - std::abs(battercontact.swingTiming);
    if (powerswing())
        a = BALL_Mul(a, a);
    int32_t hi = 0xF333 + 0xCCC * (kl - 1) / 7, lo = 0xCCC + 0x2666 * (kl - 1) / 7;
    // The threshold for the roll r. With kl at 1 it runs from about 1638 for the worst timing to
    // about 31128 for perfect timing; higher control raises both ends.
    int32_t t = BALL_Mul(lo + BALL_Mul(hi - lo, a), 32767 * FIXED_ONE) >> 16;
    int r = GAME_Random();

    int s = 0, e = 0;
    // Used once, then cleared. It skips the shared routine, so its speed of 60 to 79 is not held
    // to the fly ball's limit of 55.
    if (gamestate.hiddenaction == HIDDEN_FORCEDFLY) {
        gamestate.hiddenaction = 0;
        b[PLAY_CONTACTKIND] = HIT_FLY;
        s = 60 + GAME_Random() % 20;
        e = 8192;
    } else {
        int type = 0;
        // The same roll shrunk for the later tests, which widens their share. With t at 16000 and
        // a ground plan, r below 16000 is a grounder, up to about 24600 a line drive, and beyond
        // that a weak contact.
        int r65 = BALL_Mul(r * FIXED_ONE, 0xA666) >> 16, r75 = BALL_Mul(r * FIXED_ONE, 0xC000) >> 16;
        if (b[PLAY_SWINGKIND] == KIND_BUNT)
            type = HIT_BUNT;
        else if (p.groundflag)
            type = r < t ? HIT_GROUND : r65 < t ? HIT_LINE : 0;
        else if (p.liftflag)
            type = r < t ? HIT_FLY : r75 < t ? HIT_LINE : 0;
        else
            type = r < t ? HIT_LINE : r75 < t ? HIT_FLY : 32767 - r75 > t ? HIT_GROUND : 0;
        if (type == 0) {
            // A weak contact.
            pl = pl * 3 / 4;
            // About half of the weak contacts become flies, a quarter line drives, a fifth pop-ups
            // and the few left grounders.
            if (GAME_Random() < 16383)
                type = HIT_FLY;
            else if (GAME_Random() < 16383)
                type = HIT_LINE;
            else
                type = GAME_Random() < 25885 ? HIT_POPUP : HIT_GROUND;
        }
        switch (type) {
        case HIT_FLY: e = BATTER_FlyBall(pl, cl, kl, &s); break;
        case HIT_LINE: e = BATTER_LineDrive(pl, cl, kl, &s); break;
        case HIT_GROUND: e = BATTER_GroundBall(pl, cl, kl, &s); break;
        case HIT_POPUP: e = BATTER_PopUp(pl, cl, kl, &s); break;
        default: e = BATTER_Bunt(&s); break;
        }
    }
    if (powerswing() && batterfixedspeedid >= 0 && gamestate.batter != nullptr &&
        GAMESETUP_PlayerId(sideof(gamestate.batter), slotof(gamestate.batter)) == batterfixedspeedid)
        s = 55 + GAME_Random() % 20;

    if (b[PLAY_SWINGKIND] == KIND_BUNT) {
        // The spread narrows as batting control rises; levels past 9 (a
        // guessed pitch raises them) would leave no spread at all.
        int k = kl < 0 ? 0 : kl > 9 ? 9 : kl;
        // From 3640 (20 degrees) at level 9 up to 10192 (56 degrees) at level 0, centred on the
        // aim; with no aim shift that centre is 8192, or 45 degrees.
        int range = 728 * (9 - k) + 3640;
        *heading = (aimdir() * 2048 + GAME_Random() % range - range / 2) & 0xFFFF;
    } else {
        *heading = BATTER_HitHeading();
    }
    *speed = s;
    *elevation = e & 0xFFFF;
}

void BATTER_HitBall(const int32_t point[3])
{
    int speed, heading, elevation;
    BATTER_SetHitSpin();
    BATTER_ComputeHit(&speed, &heading, &elevation);
    BALL_Launch(point, speed, heading, elevation);
    SOUND_Command(122, speed);
}
