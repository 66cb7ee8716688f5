// Operations the game-flow states share: the roles of the two teams, the
// batting order, the end of the game, and what a pitch not put in play
// does to the count, the crowd and the announcer.
#include <cstdio>
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/records/gamelog.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/manager.h"
#include "game/sim/pitcher.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"
#include "lib/sys/display.h"

char flowbatterdaytext[65]; // 64 characters and the terminator
void (*flowannouncetrace)(int type, const char *name);

namespace {

// A 16.16 product, rounded toward minus infinity as the shifts of the
// game's arithmetic are.
int32_t fixmul(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 16);
}

// The cell 0-15 of a value in a box from low to high (both inclusive).
int boxcell(int value, int low, int high)
{
    int size = high - low;
    if (size <= 0)
        return 0;
    value = value < low ? low : value > high ? high : value;
    int cell = (value - low) * 16 / size;
    return cell > 15 ? 15 : cell;
}

void flowannounce(int type, const char *name)
{
    if (flowannouncetrace != nullptr)
        flowannouncetrace(type, name);
    PBP_SetEventType(type);
    PBP_SetEventName(name);
}

int flowplayerid(const ACTORSTRUCT *actor)
{
    if (actor == nullptr)
        return -1;
    return GAMESETUP_PlayerId((actor->lineupword & LINEUP_SIDE) ? 1 : 0, static_cast<int>(actor->lineupword & 0x1F));
}

// What the pitch came to before any bunt: the crowd's cue.
int pitchcue(void)
{
    const uint8_t *play = gamestate.play.b;
    if (play[PLAY_HITBYPITCH] == 1)
        return 1;
    if (play[PLAY_BALLS] >= 4)
        return 2;
    if (play[PLAY_STRIKES] >= 3) {
        // The crowd is strongly for the fielding side.
        bool homefielding = play[PLAY_BATTINGSIDE] == 1;
        bool behind = homefielding ? gamestate.momentum > 10 : gamestate.momentum < -10;
        if (behind && RULES_AnyRunners() && play[PLAY_INNING] > 2)
            return 5;
        return play[PLAY_SWINGSTARTED] ? 4 : 3;
    }
    return play[PLAY_FOULBALL] ? 6 : 0;
}

bool missedbunt(void)
{
    const uint8_t *play = gamestate.play.b;
    return play[PLAY_SWINGKIND] == 3 && !play[PLAY_FOULBALL];
}

} // namespace

void FLOW_SetRoles(void)
{
    GAMESTATESTRUCT &g = gamestate;
    int side = FLOW_BattingSide();
    g.batting = &g.actors[10 * side];
    g.fielding = &g.actors[10 * (1 - side)];
    ACTORSTRUCT *f = g.fielding;
    g.catcher = &f[0];
    g.pitcher = &f[1];
    g.firstbase = &f[2];
    g.secondbase = &f[3];
    g.shortstop = &f[4];
    g.thirdbase = &f[5];
    g.leftfield = &f[6];
    g.centrefield = &f[7];
    g.rightfield = &f[8];
    g.umpire = &g.umpires[0];
    g.previousnote = 0;
    STRATEGYSTRUCT &plan = g.plans[0];
    memset(plan.leadset, 1, sizeof plan.leadset);
    memset(plan.runset, 1, sizeof plan.runset);
    plan.planwords16[0] = plan.planwords16[1] = 0;
}

void FLOW_AdvanceBatter(void)
{
    uint8_t &place = gamestate.play.b[PLAY_ORDERPLACE + FLOW_BattingSide()];
    place = static_cast<uint8_t>((place + 1) % 9);
}

ACTORSTRUCT *FLOW_UpcomingBatter(int side, int k)
{
    if (side < 0 || side > 1)
        return nullptr;
    int place = (gamestate.play.b[PLAY_ORDERPLACE + side] + k) % 9;
    int code = gamestate.battingorder[side][place];
    if (code > 9)
        return nullptr;
    if (gamesettings.designatedhitter && code == 1)
        code = 9;
    ACTORSTRUCT *team = side == FLOW_BattingSide() ? gamestate.batting : gamestate.fielding;
    return team != nullptr ? &team[code] : nullptr;
}

void FLOW_SetBatter(void)
{
    GAMESTATESTRUCT &g = gamestate;
    g.previousbatter = g.previousnote ? g.batter : nullptr;
    g.batter = FLOW_UpcomingBatter(FLOW_BattingSide(), 0);
    g.ondeck = FLOW_UpcomingBatter(FLOW_BattingSide(), 1);
    FLOW_BuildBatterDayText();
}

void FLOW_BuildBatterDayText(void)
{
    const GAMESTATESTRUCT &g = gamestate;
    if (g.batter == nullptr) {
        flowbatterdaytext[0] = 0;
        return;
    }
    // The width of the batter's panel on this screen: 260 x the screen's
    // scale to 640 pixels, less its margin.
    int width = screenwidth > 0 ? screenwidth : 640;
    int value = (260 * width + 320) / 640 - 50;
    int side = (g.batter->lineupword & LINEUP_SIDE) ? 1 : 0, slot = static_cast<int>(g.batter->lineupword & 0x1F);
    STATTEXT_BatterDayText(flowbatterdaytext, sizeof flowbatterdaytext - 1, side, slot, value, 0);
    flowbatterdaytext[sizeof flowbatterdaytext - 1] = 0;
    if (strlen(flowbatterdaytext) > 12)
        STATTEXT_BatterDayText(flowbatterdaytext, sizeof flowbatterdaytext - 1, side, slot, value, 1);
    flowbatterdaytext[sizeof flowbatterdaytext - 1] = 0;
}

static int inninglimit(void)
{
    // A game whose set-up left no limit plays extra innings up to 255; a
    // cleared limit must not end it in the first inning.
    int limit = gamestate.play.b[PLAY_INNINGLIMIT];
    return limit == 0 ? 255 : limit;
}

int FLOW_LastInnings(void)
{
    const uint8_t *play = gamestate.play.b;
    return play[PLAY_INNING] >= play[PLAY_INNINGS] || play[PLAY_INNING] >= inninglimit() ? 1 : 0;
}

// Side 0 is the home side; the visitors bat first in every inning.
int FLOW_IsGameOver(void)
{
    const uint8_t *play = gamestate.play.b;
    int inning = play[PLAY_INNING], limit = inninglimit();
    int home = gamestate.runs[0], visitors = gamestate.runs[1];
    if (!FLOW_LastInnings())
        return 0;
    if (play[PLAY_BATTINGSIDE] == 0) {
        if (home > visitors)
            return 1; // a walk-off ends it at once
        if (play[PLAY_OUTS] < 3)
            return 0;
        if (visitors > home)
            return 1;
        return limit > inning ? 0 : 1;
    }
    return play[PLAY_OUTS] >= 3 && home > visitors;
}

int FLOW_HomeNotAhead(void)
{
    return gamestate.runs[0] <= gamestate.runs[1];
}

// The ball at the plate in two 4-bit cells of the strike-zone box: the
// column across the plate and the row of its height.
int FLOW_PitchLocationCode(void)
{
    const uint8_t *play = gamestate.play.b;
    const int32_t *p = gamestate.ball.position;
    int u = fixmul(p[0], 0xB504) + fixmul(p[2], 0xB504);
    auto zone = [&](int at) { return static_cast<int>(static_cast<int8_t>(play[PLAY_STRIKEZONE + at])); };
    int column = boxcell(u, zone(ZONEBYTE_LEASTU), zone(ZONEBYTE_GREATESTU));
    int row = boxcell(p[1], zone(ZONEBYTE_BOTTOM), zone(ZONEBYTE_TOP));
    return column << 4 | row;
}

int FLOW_ShowPitchSpeed(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    const uint8_t *play = gamestate.play.b;
    int32_t speed = length2d(ball.velocity16[0], ball.velocity16[2]);
    int mph = 30 + (fixmul(speed, 0x28E8B) >> 16);
    if (!gamesettings.pitchradar) // the Radar Gun option of the pre-game and pause menus
        return mph;
    if (RULES_AnyRunners() && play[PLAY_STRIKES] == 3 && !gamestate.derbymode)
        return mph;
    static char text[16];
    snprintf(text, sizeof text, "%d", mph);
    OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, text);
    return mph;
}

void FLOW_FoulBall(void)
{
    uint8_t *play = gamestate.play.b;
    OVERLAY_Show(OVERLAY_ID_CALL, "Foul");
    if (play[PLAY_STRIKES] < 3)
        return;
    if (play[PLAY_CONTACTKIND] == 5)
        RULES_RecordOut(gamestate.batter);
    else
        play[PLAY_STRIKES] = 2;
}

void FLOW_InsidePitch(void)
{
    BATTER_ReactToInsidePitch();
    if (gamestate.play.b[PLAY_HITBYPITCH] != 1)
        return;
    OVERLAY_Show(OVERLAY_ID_CALL, "Walk");
    FIELDER_StandUp();
    BALL_Rebound();
    RULES_SetForces();
    FLOW_NonHitPitchResult();
}

int FLOW_PitchResultCode(void)
{
    return missedbunt() ? 7 : pitchcue();
}

int FLOW_PitchCallCode(void)
{
    const uint8_t *play = gamestate.play.b;
    int location = play[PLAY_LOCATIONCODE];
    int band = (location >> 3) & 3, across = location & 7;
    // The side of the plate counts from the batter's inside: a right-handed
    // batter stands on the third-base side, where the location byte starts
    // (0 the far third-base side, 4 the far first-base side), so a
    // left-handed batter's is mirrored.
    if (play[PLAY_BATTERLEFT])
        across = 4 - across;
    across = across < 0 ? 0 : across > 3 ? 3 : across;
    return 4 * band + across;
}

void FLOW_NonHitPitchResult(void)
{
    const uint8_t *play = gamestate.play.b;
    bool foul = play[PLAY_FOULBALL] != 0, ballfour = play[PLAY_BALLS] >= 4, hit = play[PLAY_HITBYPITCH] == 1;
    int stolen;
    if (RULES_StealUnderway(&stolen) && !foul && !ballfour && !hit)
        return;
    if (play[PLAY_STRIKECALLED])
        CROWDEVENT_Strike();
    else if (play[PLAY_BALLCALLED])
        CROWDEVENT_Ball();
    static void (*const crowd[6])(void) = {CROWDEVENT_HitByPitch, CROWDEVENT_Walk, CROWDEVENT_StrikeoutLooking,
                                           CROWDEVENT_StrikeoutSwinging, CROWDEVENT_BigStrikeout, nullptr};
    int cue = pitchcue();
    if (cue >= 1 && crowd[cue - 1] != nullptr)
        crowd[cue - 1]();
    if (missedbunt()) {
        CROWDEVENT_Bunt();
        flowannounce(2, "AnnounceBunt");
        PBP_AnnounceBunt(0, 0, flowplayerid(gamestate.batter));
        cue = 7;
    }
    if (play[PLAY_PITCHKIND] != 13) {
        // The pitch comment: the cue is its result code (6, a foul, is the
        // play that ended without a hit; only the count is told). The swing
        // timing's whole part is -1 at the late limit and 1 at the early
        // one. The intentional-walk flag keeps the wild-pitcher remark off an
        // intended walk, told with the strike rate of the recent innings.
        int inning = play[PLAY_INNING];
        int back = inning - 1 > 5 ? 5 : inning - 1;
        flowannounce(2, "NonhitPlay");
        PBP_NonhitPlay(flowplayerid(gamestate.batter), flowplayerid(gamestate.pitcher),
                       static_cast<int8_t>(play[PLAY_PITCHKIND]), FLOW_PitchCallCode(), play[PLAY_BALLS],
                       play[PLAY_STRIKES], cue, battercontact.swingTiming / FIXED_ONE, play[PLAY_WALKFLAG],
                       GAMELOG_StrikeRate(back));
    }
    if (cue != 0) {
        flowannounce(3, "RandomScoreComment");
        PBP_RandomScoreComment(gamestate.runs[0], gamestate.runs[1]);
    }
}

void FLOW_CrowdCueButtons(int side)
{
    static void (*const cues[3])(void) = {CROWD_UserCue1, CROWD_UserCue2, CROWD_UserCue3};
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        if (side != 2 && CONTROL_SlotSide(i) != side)
            continue;
        for (int k = 0; k < 3; k++)
            if (CONTROL_QueryAction(&gamestate.slots[i], ACTIONKIND_GAME, GAMEACTION_CROWDCUE1 + k))
                cues[k]();
    }
}

void FLOW_CpuPitchOutOrWalk(void)
{
    if (CONTROL_SideAssigned(1 - FLOW_BattingSide()))
        return;
    STRATEGYSTRUCT &plan = gamestate.plans[0];
    if (MANAGER_DecidePitchOut())
        plan.kind = STRATEGY_PITCHOUT;
    if (MANAGER_DecideIntentionalWalk(gamestate.ondeck))
        plan.kind = STRATEGY_WALK;
}

int FLOW_GroundDistance(const int32_t a[3], const int32_t b[3])
{
    int64_t dx = a[0] / 16 - b[0] / 16, dz = a[2] / 16 - b[2] / 16;
    uint64_t square = static_cast<uint64_t>(dx * dx + dz * dz);
    return static_cast<int>(sqrtint(square > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(square)));
}

// ---------------------------------------------------------------------------
// What the state handlers share.

int FLOW_FrameTicks(void)
{
    return gameticks.frameticks > 0 ? gameticks.frameticks : 1;
}

void FLOW_Announce(int type, const char *name)
{
    flowannounce(type, name);
}

int FLOW_PlayerId(const ACTORSTRUCT *actor)
{
    return flowplayerid(actor);
}

int FLOW_ClubOf(int side)
{
    return gamestate.play.b[PLAY_CLUB + (side ? 1 : 0)];
}

void FLOW_UpdateMomentum(void)
{
    int change = MANAGER_MomentumChange();
    int16_t &m = gamestate.momentum;
    if (change != 0)
        m = static_cast<int16_t>(m + change);
    else if (m > 0)
        m--;
    else if (m < 0)
        m++;
    gamestate.play.b[PLAY_MOMENTUMLAST] = static_cast<uint8_t>(static_cast<int8_t>(change));
}

void FLOW_CatcherTakesBall(void)
{
    GAMESTATESTRUCT &g = gamestate;
    BALL_SetHolder(g.catcher);
    if (g.thrower != nullptr && g.thrower->control != nullptr)
        CONTROL_TryAttach(g.catcher, g.thrower->control);
    g.receiver = nullptr;
}

void FLOW_UmpiresWatchRunners(void)
{
    static const int kinds[4] = {16, 13, 14, 15};
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || r->targetbase > BASE_THIRD)
            continue;
        int base = r->targetbase;
        ACTOR_SetLookTarget(&gamestate.umpires[base].motion, kinds[base]);
    }
}

void FLOW_HidePitchOverlays(void)
{
    OVERLAY_Hide(OVERLAY_ID_SUMMARY);
    OVERLAY_Hide(OVERLAY_ID_BATTER_INTRO);
    OVERLAY_Hide(OVERLAY_ID_PREPITCH);
}

void FLOW_BeginAtBatPhase(void)
{
    gamestate.play.b[PLAY_ATBATPHASE] = 1;
    gamestate.play.b[PLAY_BREAK] = 0;
}

void FLOW_EndAtBatPhase(void) { gamestate.play.b[PLAY_ATBATPHASE] = 0; }

void FLOW_BeginBreak(void)
{
    gamestate.play.b[PLAY_ATBATPHASE] = 0;
    gamestate.play.b[PLAY_BREAK] = 1;
}

// The pitcher's statistics live in his side's pitching block of his
// pitcher index; a man on the mound without one gets a spare one.
void FLOW_PitcherStat(int stat)
{
    const ACTORSTRUCT *p = gamestate.pitcher;
    if (p == nullptr)
        return;
    PITCHER_TakeMound(p);
    STATS_AddPitcherStat(p, nullptr, stat);
}

void FLOW_PlayerStat(const ACTORSTRUCT *actor, int stat)
{
    if (actor != nullptr)
        STATS_AddBatterStat(actor, nullptr, stat);
}

ACTORSTRUCT *FLOW_FielderInSlot(int rosterslot)
{
    ACTORSTRUCT *team = gamestate.fielding;
    if (team == nullptr)
        return nullptr;
    for (int i = 0; i < 10; i++)
        if (static_cast<int>(team[i].lineupword & RUNNER_SLOTMASK) == rosterslot)
            return &team[i];
    return nullptr;
}
