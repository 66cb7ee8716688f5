// Pitch selection, speed and control: the pitcher's repertoire and ratings,
// his delivery motions, the pitch-phase waits, the computer's and a
// person's choice of pitch and zone, the power meter, and at the release
// the pitch's speed and its scattered aim.
#include <cstdlib>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/match/rules.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/managerio.h"
#include "game/sim/pitcher.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

using namespace managerio;

// By kind: rating, fastest and slowest speed.
const PITCHKINDFIELDSSTRUCT PITCHKINDFIELDS[PITCHKIND_THROWN] = {
    {54, 79, 80}, // FAST
    {62, 95, 96}, // MFST
    {56, 85, 86}, // CHNG
    {58, 87, 88}, // SINK
    {61, 93, 94}, // KNCL
    {57, 83, 84}, // SLDR
    {55, 81, 82}, // CURV
    {60, 89, 90}, // SCRB
    {59, 91, 92}, // SPLT
};

namespace {

enum {
    MENU_NONE = 8,
    PLAN_CHOOSEPITCH = 8,    // a manager chooses the pitch
    PLAN_PITCHOUTONCE = 5,
    PLAN_WALK = 7,
    PLAN_WASTE = 6,          // a pitch outside the zone
    WARMUP_CODE = 50,
    STYLE_FIRST = 64,        // delivery-style flags 64-76
    DELIVERY_KIND = 52,      // the 3-bit delivery kind
};

int pitchingside(void) { return 1 - batting(); }
int pitcherslot(void) { return play()[PLAY_PITCHER + pitchingside()]; }
PITCHRATINGSTRUCT *currentratings(void) { return ratingsof(pitchingside(), pitcherslot()); }
ACTORSTRUCT *pitcher(void) { return gamestate.pitcher; }
bool human(const ACTORSTRUCT *a) { return a != nullptr && a->control != nullptr; }
int cpuskill(void) { return GAMEPLAY_CpuSkill(gamesettings.gameplayword); }

bool holds(const ACTORSTRUCT *a, int code)
{
    return a != nullptr && a->control != nullptr && CONTROL_QueryAction(a->control, ACTIONKIND_PITCHER, code);
}

// The pitch menu's second pitch is chosen with the key that is also the
// meter button for a pitch outside the zone, and that button held with no
// stick takes the chosen pitch back. The press that chose the pitch never
// takes it back: at a pitcher already set it would otherwise choose the
// pitch and cancel it a tick later, with the menu back on the screen as if
// the press had not been seen. It still throws, with the stick, and a
// fresh press of the button without the stick still cancels.
bool choicepresscancels(const ACTORSTRUCT *p)
{
    return gamestate.meterflag == METERFLAG_CHOICEHELD && !holds(p, PITCHERACTION_AIM) &&
           CONTROL_ActorDirection8(p) == CONTROL_DIRECTIONNONE;
}

int warmup(void)
{
    const PITCHRATINGSTRUCT *r = currentratings();
    return r != nullptr ? PLAYERDB_PitcherField(r, WARMUP_CODE) : WARMUP_FULL;
}

void startmotion(const int *table, int count, int style, bool starting)
{
    ACTORSTRUCT *p = pitcher();
    if (p == nullptr)
        return;
    if (style < 0 || style >= count)
        style = 0;
    MOTION_Start(p, table[style], 640, 0);
    // His windup and stretch end at their hold points: a fidget's return to
    // standing still queued must not follow them, or he would stand idle
    // and never come set.
    p->motion.queuedSequence = MOTION_NONE;
    if (starting)
        p->actionstatus = PITCHERSTATUS_STARTED;
}

// Unit directions of the zones (16.16): up, up-right, right, down-right,
// down, down-left, left, up-left, centre.
const int32_t ZONEDIRECTIONS[9][2] = {{0, FIXED_ONE},      {0xB505, 0xB505},   {FIXED_ONE, 0},         {0xB505, -0xB505},
                                      {0, -FIXED_ONE},     {-0xB505, -0xB505}, {-FIXED_ONE, 0},        {-0xB505, 0xB505},
                                      {0, 0}};

} // namespace

// ---------------------------------------------------------------- ratings

int PITCHER_PitchRating(int team, int slot, int kind)
{
    if (GAMESETUP_PlayerId(team, slot) == PITCHER_SPECIALID || kind > PITCHKIND_POUT || kind < 0)
        return 99;
    if (kind == PITCHKIND_POUT)
        kind = PITCHKIND_FAST;
    const PITCHRATINGSTRUCT *r = ratingsof(team, slot);
    return r != nullptr ? PLAYERDB_PitcherField(r, PITCHKINDFIELDS[kind].rating) : 0;
}

int PITCHER_PitchRatingScaled(int team, int slot, int kind)
{
    if (GAMESETUP_PlayerId(team, slot) == PITCHER_SPECIALID || kind > PITCHKIND_POUT || kind < 0)
        return 255;
    return PITCHER_PitchRating(team, slot, kind) * 255 / 99;
}

int PITCHER_ListRepertoire(int32_t list[4])
{
    int n = 0;
    for (int kind = 0; kind < PITCHKIND_THROWN && n < 4; kind++)
        if (PITCHER_PitchRating(pitchingside(), pitcherslot(), kind) != 0)
            list[n++] = kind;
    return n;
}

int PITCHER_HasPitch(int kind)
{
    int32_t list[4];
    int n = PITCHER_ListRepertoire(list);
    for (int i = 0; i < n; i++)
        if (list[i] == kind)
            return 1;
    return 0;
}

// ---------------------------------------------------------------- delivery styles

int PITCHER_DeliveryStyle(void)
{
    const PITCHRATINGSTRUCT *r = currentratings();
    if (r == nullptr)
        return 0;
    for (int code = 69; code <= 75; code++)
        if (PLAYERDB_PitcherField(r, code))
            return code - 69;
    for (int code = STYLE_FIRST; code <= 68; code++)
        if (PLAYERDB_PitcherField(r, code))
            return 8 + code - STYLE_FIRST;
    return PLAYERDB_PitcherField(r, 76) ? 7 : 0;
}

int PITCHER_DeliveryKind(void)
{
    const PITCHRATINGSTRUCT *r = currentratings();
    return r != nullptr ? PLAYERDB_PitcherField(r, DELIVERY_KIND) : 0;
}

int PITCHER_StretchStyle(void)
{
    const PITCHRATINGSTRUCT *r = currentratings();
    if (r == nullptr)
        return 0;
    for (int code = STYLE_FIRST; code <= 68; code++)
        if (PLAYERDB_PitcherField(r, code))
            return code - STYLE_FIRST;
    return PLAYERDB_PitcherField(r, 76) ? 5 : 0;
}

void PITCHER_StartStretchSet(void)
{
    static const int t[6] = {173, 181, 170, 182, 176, 170};
    startmotion(t, 6, PITCHER_StretchStyle(), true);
}

void PITCHER_StartWindupStart(void)
{
    static const int t[13] = {196, 198, 201, 198, 190, 196, 193, 170, 173, 181, 170, 182, 176};
    startmotion(t, 13, PITCHER_DeliveryStyle(), true);
}

void PITCHER_StartStretchDelivery(void)
{
    static const int t[6] = {172, 178, 169, 180, 175, 169};
    startmotion(t, 6, PITCHER_StretchStyle(), false);
}

void PITCHER_StartWindupDelivery(void)
{
    static const int t[13] = {195, 199, 202, 199, 189, 195, 192, 169, 172, 178, 169, 180, 175};
    startmotion(t, 13, PITCHER_DeliveryStyle(), false);
}

void PITCHER_StartWindupIdle(void)
{
    static const int t[13] = {194, 197, 200, 197, 188, 194, 191, 168, 171, 177, 168, 179, 174};
    startmotion(t, 13, PITCHER_DeliveryStyle(), false);
}

void PITCHER_StartStretchIdle(void)
{
    static const int t[6] = {171, 177, 168, 179, 174, 168};
    startmotion(t, 6, PITCHER_StretchStyle(), false);
}

// ---------------------------------------------------------------- the pitch clock

void PITCHER_SetPitchClock(int type)
{
    uint32_t now = gameticks.ticksrun;
    bool person = human(pitcher());
    if (type == 2) {
        gamestate.selectwait = gamestate.deliverywait = now + 240;
        return;
    }
    if (type == 1)
        gamestate.deliverywait = now + (person ? 120 : 360);
    if (RULES_AnyRunners())
        gamestate.selectwait = now + (person ? 30 : 180);
    else
        gamestate.selectwait = now + (person ? 20 : 80);
}

int PITCHER_PitchClockExpired(void)
{
    uint32_t now = gameticks.ticksrun;
    return gamestate.selectwait < now || gamestate.deliverywait < now;
}

// ---------------------------------------------------------------- the meter and the choice

void PITCHER_ResetPitchMeter(void)
{
    GAMESTATESTRUCT &g = gamestate;
    g.meterheld = g.meterelapsed = 0;
    g.meterflag = 0;
    int side = pitchingside();
    if (gamesettings.managermode != 0 && ACTOR_SideHasController(side))
        return;
    g.meterresult = -1;
    play()[PLAY_PITCHKIND] = PITCHKIND_NONE;
}

void PITCHER_UpdatePitchMeter(void)
{
    GAMESTATESTRUCT &g = gamestate;
    g.meterelapsed++;
    ACTORSTRUCT *p = pitcher();
    if (human(p) && (holds(p, PITCHERACTION_AIM) || holds(p, PITCHERACTION_METER)))
        g.meterheld++;
}

void PITCHER_HumanPitchZone(void)
{
    ACTORSTRUCT *p = pitcher();
    int d = CONTROL_ActorDirection8(p);
    if (holds(p, PITCHERACTION_AIM)) {
        gamestate.pitchzone = static_cast<uint8_t>(d);
        return;
    }
    if (d == 8) {
        play()[PLAY_PITCHKIND] = PITCHKIND_NONE;
        if (p != nullptr)
            PITCHER_BackOnRubber(&p->motion);
        return;
    }
    gamestate.pitchzone = static_cast<uint8_t>(d + 9);
}

void PITCHER_CpuChoosePitch(void)
{
    static const int list[9] = {0, 1, 2, 3, 5, 6, 7, 4, 8};
    uint8_t *b = play();
    int side = pitchingside(), slot = pitcherslot();
    int sum = 0;
    for (int kind : list)
        sum += PITCHER_PitchRatingScaled(side, slot, kind);
    // With every kind rated 0 the draw is still made, so that the game's
    // numbers run on as usual, and the fastball is thrown.
    int r = GAME_Random() % (sum > 0 ? sum : 1), kind = list[0];
    for (int k : list) {
        r -= PITCHER_PitchRatingScaled(side, slot, k);
        if (r < 0) {
            kind = k;
            break;
        }
    }
    if (PITCHER_PitchRatingScaled(side, slot, kind) == 0)
        kind = list[0];

    STRATEGYSTRUCT &plan = gamestate.plans[0];
    if (plan.kind == PLAN_PITCHOUTONCE) {
        kind = PITCHKIND_POUT;
        plan.kind = STRATEGY_NONE;
    } else if (plan.kind == PLAN_WALK) {
        kind = PITCHKIND_POUT;
    } else if (plan.kind == PLAN_CHOOSEPITCH) {
        plan.kind = STRATEGY_NONE;
        kind = b[PLAY_PITCHKIND];
    }
    b[PLAY_PITCHKIND] = static_cast<uint8_t>(kind);
    if (gamestate.derbymode && pitcher() != nullptr)
        pitcher()->actionstatus = PITCHERSTATUS_SET;

    int zone;
    if (((balls() == 3 && strikes() < 2) || gamestate.derbymode) && cpuskill() >= 2) {
        zone = GAME_Random() % 17;
        if (zone >= 9) {
            static const int right[5] = {9, 10, 11, 12, 13}, left[5] = {9, 13, 14, 15, 16};
            zone = (b[PLAY_BATTERLEFT] ? left : right)[GAME_Random() % 5];
        }
    } else {
        zone = GAME_Random() % 9;
    }
    if (plan.kind == PLAN_WASTE) {
        zone = 9 + GAME_Random() % 8;
        plan.kind = STRATEGY_NONE;
    }
    gamestate.pitchzone = static_cast<uint8_t>(zone);
    gamestate.meterresult = 2 * GAME_Random();
}

int PITCHER_ChoosePitch(void)
{
    uint8_t *b = play();
    ACTORSTRUCT *p = pitcher();
    if (p != nullptr && (p->motion.flags & MOTIONFLAG_ENDED) && p->actionstatus == PITCHERSTATUS_STARTED)
        p->actionstatus = PITCHERSTATUS_HOLDING;
    if (b[PLAY_PITCHKIND] != PITCHKIND_NONE)
        return 1;
    if (human(p)) {
        if (holds(p, PITCHERACTION_CHOOSE)) {
            int kind = CONTROL_ActorPitchChoice(p);
            if (kind >= 0 && PITCHER_HasPitch(kind))
                b[PLAY_PITCHKIND] = static_cast<uint8_t>(kind);
        }
    } else if (gamestate.plans[0].kind == PLAN_CHOOSEPITCH) {
        int side = pitchingside();
        bool supplied = false;
        for (int i = 0; i < GAME_CONTROLSLOTS && !supplied; i++) {
            const CONTROLSLOTSTRUCT *s = &gamestate.slots[i];
            if (CONTROL_SlotSide(i) != side || CONTROL_SlotMode(s) != CONTROL_MANAGERMODE ||
                !CONTROL_QueryAction(s, ACTIONKIND_PITCHER, PITCHERACTION_CHOOSE))
                continue;
            int kind = CONTROL_PitchFromButtons(s);
            if (kind >= 0 && kind < PITCHKIND_NONE) {
                b[PLAY_PITCHKIND] = static_cast<uint8_t>(kind);
                PITCHER_CpuChoosePitch();
                supplied = true;
            }
        }
        if (!supplied)
            gamestate.plans[0].kind = STRATEGY_NONE;
    } else {
        PITCHER_CpuChoosePitch();
    }
    return b[PLAY_PITCHKIND] != PITCHKIND_NONE;
}

int PITCHER_UpdatePitchSelect(void)
{
    uint8_t *b = play();
    ACTORSTRUCT *p = pitcher();
    if (p == nullptr)
        return 0;
    bool waited = gamestate.selectwait < gameticks.ticksrun;
    bool decided = false;
    bool pitchout = false;
    if (human(p)) {
        if (!holds(p, PITCHERACTION_METER))
            gamestate.meterflag = 0;
        // While it is on the screen the menu takes its choice on every
        // tick. A runner's lead step restarts the selection wait with the
        // menu up, and a press of a button it shows would be lost until the
        // wait had run out again.
        if (waited || OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU)) {
            bool none = b[PLAY_PITCHKIND] == PITCHKIND_NONE;
            if (none) {
                OVERLAY_Show(OVERLAY_ID_PITCH_MENU, nullptr);
                OVERLAY_SetPitchSelectFlag();
            }
            if (PITCHER_ChoosePitch() && none) {
                OVERLAY_Hide(OVERLAY_ID_PITCH_MENU);
                OVERLAY_ClearPitchSelectFlag();
                if (holds(p, PITCHERACTION_METER))
                    gamestate.meterflag = METERFLAG_CHOICEHELD;
            }
        }
        if (p->actionstatus & PITCHERSTATUS_HOLDING) {
            p->actionstatus = PITCHERSTATUS_SETTING;
            if (b[PLAY_STRETCH])
                PITCHER_StartStretchDelivery();
            else
                PITCHER_StartWindupDelivery();
        }
        if ((p->actionstatus & PITCHERSTATUS_SET) && FIELDER_AllStopped()) {
            if (holds(p, PITCHERACTION_PICKOFF)) {
                p->actionstatus = PITCHERSTATUS_PICKOFF;
                b[PLAY_PITCHKIND] = PITCHKIND_POUT;
                int base = CONTROL_ActorBaseDirection(p);
                b[PLAY_PICKOFFBASE] = static_cast<uint8_t>(base);
                if (base >= BASE_FIRST && base <= BASE_THIRD)
                    return 0; // the game flow throws to that base
                // With no base, or toward home, he pitches out: the game
                // flow throws over only to first, second or third, and a
                // throw to home left waiting would hold him for good.
                decided = pitchout = true;
            } else if ((holds(p, PITCHERACTION_METER) || holds(p, PITCHERACTION_AIM)) && b[PLAY_PITCHKIND] != PITCHKIND_NONE &&
                       !choicepresscancels(p)) {
                // Only a chosen pitch is decided: a meter button held before
                // the choice would leave him decided on nothing, and no
                // later tick could bring him back to the set.
                p->actionstatus = PITCHERSTATUS_DECIDED;
                if (b[PLAY_PITCHKIND] == PITCHKIND_POUT) {
                    gamestate.pitchzone = b[PLAY_BATTERLEFT] ? 15 : 11;
                    b[PLAY_PICKOFFBASE] = 0;
                    pitchout = true;
                } else {
                    PITCHER_HumanPitchZone();
                }
                decided = b[PLAY_PITCHKIND] != PITCHKIND_NONE;
            }
        }
    } else {
        if (b[PLAY_DEFENCESLOT] != MENU_NONE || b[PLAY_OFFENCESLOT] != MENU_NONE)
            return 0;
        if (b[PLAY_PITCHKIND] == PITCHKIND_NONE) {
            OVERLAY_Show(OVERLAY_ID_PITCH_MENU, nullptr);
            OVERLAY_SetPitchSelectFlag();
        }
        if (waited)
            PITCHER_ChoosePitch();
        if (b[PLAY_PITCHKIND] != PITCHKIND_NONE && (p->actionstatus & PITCHERSTATUS_HOLDING)) {
            p->actionstatus = PITCHERSTATUS_SETTING;
            if (b[PLAY_STRETCH])
                PITCHER_StartStretchDelivery();
            else
                PITCHER_StartWindupDelivery();
        }
        if (b[PLAY_PITCHKIND] != PITCHKIND_NONE && (p->actionstatus & PITCHERSTATUS_SET) && FIELDER_AllStopped()) {
            p->actionstatus = PITCHERSTATUS_DECIDED;
            decided = true;
        }
        b[PLAY_PITCHDECIDED] = 0;
    }
    if (!decided)
        return 0;
    if (pitchout && human(p))
        PITCHER_SpendEnergy(currentratings(), 0x1CCCC);
    b[PLAY_SLOTCHANGED] = 0;
    PITCHER_SpendPitchEnergy(p, b[PLAY_PITCHKIND]);
    PITCHER_UpdateWarmUp();
    return 1;
}

// ---------------------------------------------------------------- energy and condition

void PITCHER_SpendEnergy(PITCHRATINGSTRUCT *record, int32_t amount)
{
    if (record == nullptr)
        return;
    int64_t total = static_cast<int64_t>(PLAYERDB_PitcherField(record, PITCH_ENERGY)) * FIXED_ONE + gamestate.energyfraction;
    if (total <= amount) {
        PLAYERDB_SetPitcherField(record, PITCH_ENERGY, 0);
        gamestate.energyfraction = 0;
        return;
    }
    total -= amount;
    PLAYERDB_SetPitcherField(record, PITCH_ENERGY, static_cast<int>(total >> 16));
    gamestate.energyfraction = static_cast<uint16_t>(total & 0xFFFF);
}

void PITCHER_SpendPitchEnergy(ACTORSTRUCT *who, int kind)
{
    static const int32_t cost[PITCHKIND_THROWN] = {0x1CCCC, 0x1CCCC, 0x18000, 0x1CCCC, 0x16666,
                                                   0x21999, 0x24000, 0x29999, 0x1CCCC};
    if (who == nullptr || kind < 0 || kind >= PITCHKIND_THROWN)
        return;
    PITCHER_SpendEnergy(ratingsof(sideof(who), slotof(who)), cost[kind]);
}

int32_t PITCHER_ConditionFactor(void)
{
    const PITCHRATINGSTRUCT *r = currentratings();
    if (r == nullptr)
        return FIXED_ONE;
    int full = PLAYERDB_PitcherField(r, PITCH_STAMINA) * 255 / 99;
    // A pitcher rated 0 for stamina is taken as fresh rather than divided by.
    int32_t f = full > 0 ? PLAYERDB_PitcherField(r, PITCH_ENERGY) * FIXED_ONE / full : FIXED_ONE;
    if (f > FIXED_ONE)
        f = FIXED_ONE;
    int32_t x = std::abs(FIXED_ONE - (f + 0x7AE));
    int32_t c = FIXED_ONE - BALL_Mul(BALL_Mul(x, x), x);
    const ACTORSTRUCT *p = pitcher();
    int type = afield(p, CARD_INJURYTYPE);
    if (type >= 11)
        c = BALL_Mul(c, 0xCCCC - (INJURY_TypeGrade(type) - INJURY_TypeGrade(11)) * 0x2666);
    return c < FIXED_ONE ? c : FIXED_ONE;
}

// ---------------------------------------------------------------- speed and release

void PITCHER_SpeedRange(int32_t *least, int32_t *most)
{
    int kind = play()[PLAY_PITCHKIND];
    int lo = 75, hi = 75;
    if (kind >= 0 && kind <= PITCHKIND_INTW) {
        if (kind >= PITCHKIND_THROWN)
            kind = PITCHKIND_FAST;
        const PITCHRATINGSTRUCT *r = currentratings();
        lo = r != nullptr ? PLAYERDB_PitcherField(r, PITCHKINDFIELDS[kind].slowest) : 0;
        hi = r != nullptr ? PLAYERDB_PitcherField(r, PITCHKINDFIELDS[kind].fastest) : 0;
        if (lo == 0 && hi == 0) {
            logmessage(&gamechannel, 0, "PITCHER_SpeedRange - pitch kind %d has no speeds\n", kind);
            lo = hi = 110;
        }
    }
    int32_t m = gamestate.momentum;
    if (cpuskill() >= 2 || ACTOR_SideHasController(pitchingside())) {
        bool homepitching = batting() == 1;
        if (homepitching ? m > 20 : m < -20)
            lo = hi;
        if (homepitching ? m > 50 : m < -50)
            hi += 5;
    }
    int32_t c = PITCHER_ConditionFactor();
    int32_t lo16 = lo * FIXED_ONE, hi16 = hi * FIXED_ONE;
    lo16 = lo16 - BALL_Mul(lo16, 0x1EB8) + BALL_Mul(BALL_Mul(lo16, 0x1EB8), c);
    hi16 = hi16 - BALL_Mul(hi16, 0x1EB8) + BALL_Mul(BALL_Mul(hi16, 0x1EB8), c);
    int w = warmup();
    if (w < WARMUP_FULL) {
        int32_t factor = 0xE666 + 0x1999 * w / 7;
        lo16 = BALL_Mul(lo16, factor);
        hi16 = BALL_Mul(hi16, factor);
    }
    *least = BALL_Mul(lo16, 0x11999);
    *most = BALL_Mul(hi16, 0x11999);
}

void PITCHER_ComputeRelease(void)
{
    GAMESTATESTRUCT &g = gamestate;
    int32_t lo, hi;
    PITCHER_SpeedRange(&lo, &hi);
    int zone = g.pitchzone <= 16 ? g.pitchzone : 8;
    int radius = zone < 9 ? 11 : 24;
    const int32_t *dir = ZONEDIRECTIONS[zone < 9 ? zone : zone - 9];
    int32_t ax = radius * dir[0], ay = BALL_Mul(radius * dir[1], 0x18000);

    ACTORSTRUCT *p = pitcher();
    if (g.meterresult == -1) {
        if (human(p) && (holds(p, PITCHERACTION_AIM) || holds(p, PITCHERACTION_METER)) && g.meterheld == g.meterelapsed)
            g.meterresult = 0x13333;
        else // a meter that never ran counts as no effort
            g.meterresult = g.meterelapsed != 0 ? g.meterheld * FIXED_ONE / g.meterelapsed : 0;
    }
    int32_t effort = g.meterresult < FIXED_ONE ? g.meterresult : FIXED_ONE;
    int mph = (lo + BALL_Mul(hi - lo, effort)) >> 16;
    g.pitchmph = mph;
    g.pitchflight = ((mph - 30) * 25) >> 6;
    PITCHER_UpdateSpeedAverage(mph, pitchingside());

    int kind = play()[PLAY_PITCHKIND];
    int32_t s255 = PITCHER_PitchRatingScaled(pitchingside(), pitcherslot(), kind) * FIXED_ONE / 255;
    int32_t r = BALL_Mul(s255, s255);
    int w = warmup();
    if (w < WARMUP_FULL)
        r = r * w / 7;
    if (r > FIXED_ONE)
        r = FIXED_ONE;
    if (r < 0)
        r = 0;
    int32_t e = 24 * FIXED_ONE + BALL_Mul(-21 * FIXED_ONE, r);
    int32_t c = PITCHER_ConditionFactor();
    int32_t s = e + (FIXED_ONE - c) * ((e + 24 * FIXED_ONE) >> 16);
    int spread = g.meterresult > FIXED_ONE ? (2 * s + 56 * FIXED_ONE) >> 16 : s >> 16;
    if (spread < 1)
        spread = 1;
    int d = GAME_Random() % spread;
    int a = GAME_Random() & 1023;
    fixed sine, cosine;
    sincos10(a, &sine, &cosine);
    g.pitchaim[0] = (ax + d * cosine) >> 16;
    g.pitchaim[1] = (ay + d * sine) >> 16;
}

int32_t PITCHER_SpeedAverage(int side) { return gamestate.speedaverage[side & 1]; }

void PITCHER_UpdateSpeedAverage(int mph, int side)
{
    int32_t &avg = gamestate.speedaverage[side & 1];
    avg = BALL_Mul(mph * FIXED_ONE, 0x199A) + BALL_Mul(avg, 0xE666);
}

void PITCHER_ResetSpeedAverages(void) { gamestate.speedaverage[0] = gamestate.speedaverage[1] = 85 * FIXED_ONE; }
