// The game-flow framework: the state tables, the reset of the game flow at
// the start of a game and its teardown at the end.
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/present.h"
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/link.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/random.h"
#include "lib/snd/snd.h"
#include "lib/sys/timer.h"

const FLOWHANDLER FLOWSTATETABLE[FLOW_GAMESTATES] = {
    FLOW_State00, FLOW_State01, FLOW_State02, FLOW_State03, FLOW_State04, FLOW_State05, FLOW_State06,
    FLOW_State07, FLOW_State08, FLOW_State09, FLOW_State10, FLOW_State11, FLOW_State12, FLOW_State13,
    FLOW_State14, FLOW_State15, FLOW_State16, FLOW_State17, FLOW_State18, FLOW_State19, FLOW_State20,
    FLOW_State21, FLOW_State22, FLOW_State23, FLOW_State24, FLOW_State25, FLOW_State26, FLOW_State27,
    FLOW_State28, FLOW_State29, FLOW_State30, FLOW_State31, FLOW_State32, FLOW_State33, FLOW_State34,
    FLOW_State35, FLOW_State36, FLOW_State37,
};

// The derby's states, FLOW_FIRSTDERBYSTATE to FLOW_LASTDERBYSTATE.
static const FLOWHANDLER derbystates[FLOW_LASTDERBYSTATE - FLOW_FIRSTDERBYSTATE + 1] = {
    DERBY_State38, DERBY_State39, DERBY_State40, DERBY_State41, DERBY_State42,
    DERBY_State43, DERBY_State44, DERBY_State45, DERBY_State46, DERBY_State47,
    DERBY_State48, DERBY_State49, DERBY_State50, DERBY_State51, DERBY_State52,
};

FLOWHANDLER FLOW_HandlerOfState(int n)
{
    return n >= 0 && n < FLOW_GAMESTATES ? FLOWSTATETABLE[n] : nullptr;
}

FLOWHANDLER FLOW_HandlerOfAnyState(int n)
{
    if (n >= FLOW_FIRSTDERBYSTATE && n <= FLOW_LASTDERBYSTATE)
        return derbystates[n - FLOW_FIRSTDERBYSTATE];
    if (n == FLOW_MANAGERWAIT)
        return FLOW_State83;
    return FLOW_HandlerOfState(n);
}

int FLOW_StateOfHandler(FLOWHANDLER handler)
{
    if (handler == nullptr)
        return FLOW_NOSTATE;
    for (int n = 0; n <= FLOW_MANAGERWAIT; n++)
        if (FLOW_HandlerOfAnyState(n) == handler)
            return n;
    return FLOW_NOSTATE;
}

void FLOW_Goto(int state)
{
    gamestate.flowstate = static_cast<uint8_t>(state);
    gamestate.handler = FLOW_HandlerOfAnyState(state);
}

SEASONHEADERSTRUCT *FLOW_SeasonHeader(void)
{
    return LEAGUE_GetSeasonHeader();
}

void (*flowsteptrace)(const char *name);

namespace {

void gamesound(void)
{
    SOUND_Command(SOUNDCMD_GAMESTART, 0);
}

// The team block both linked machines must agree on: the two clubs'
// in-game cards and pitcher ratings, as the host set them up. The joining
// machine plays with the host's.
enum { TEAMBLOCK_BYTES = 3204 };

void exchangeteams(void)
{
    if (!gamestate.linkplay)
        return;
    uint8_t block[TEAMBLOCK_BYTES] = {};
    static_assert(sizeof gamestate.cards + sizeof gamestate.ratings <= TEAMBLOCK_BYTES);
    memcpy(block, gamestate.cards, sizeof gamestate.cards);
    memcpy(block + sizeof gamestate.cards, gamestate.ratings, sizeof gamestate.ratings);
    if (LINK_Send(block, TEAMBLOCK_BYTES) != TEAMBLOCK_BYTES)
        return;
    uint8_t peer[TEAMBLOCK_BYTES];
    if (LINK_Receive(peer, TEAMBLOCK_BYTES) != TEAMBLOCK_BYTES || LINK_GetRole())
        return;
    memcpy(gamestate.cards, peer, sizeof gamestate.cards);
    memcpy(gamestate.ratings, peer + sizeof gamestate.cards, sizeof gamestate.ratings);
}

void extrasoff(void)
{
    for (EXTRAACTORSTRUCT &e : gamestate.extras)
        e.active = 0;
}

void crowdfade(void)
{
    SNDcrowdfadeout(100);
    // Nothing is heard in a game simulated without display: no need to
    // wait for the fade.
    if (!gamestate.play.b[PLAY_SEASONSIM])
        waitticks(100);
}

void unloadbank(void)
{
    SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
}

void stopsound(void)
{
    SOUND_Command(SOUNDCMD_STOP, 0);
}

void drawingpathoff(void)
{
    GAME_DrawingPathFlag() = 0;
}

void runsteps(const FLOWSTEPSTRUCT *steps, int count)
{
    for (int i = 0; i < count; i++) {
        if (flowsteptrace != nullptr)
            flowsteptrace(steps[i].name);
        steps[i].run();
    }
}

// The length of a motion's root displacement on the ground.
int32_t steplength(int sequence)
{
    int32_t x = 0, z = 0;
    MOTION_GetDisplacement(sequence, &x, &z);
    return length2d(x, z);
}

const FLOWSTEPSTRUCT teardownsteps[] = {
    {"SNDcrowdfadeout", crowdfade},
    {"CROWD_Free", CROWD_Free},
    {"RENDER_GameRelease", RENDER_GameRelease},
    {"SOUND_Command(4)", unloadbank},
    {"SOUND_Command(2)", stopsound},
    {"PBP_Shutdown", PBP_Shutdown},
    {"REPLAY_Free", REPLAY_Free},
    {"EMANAGER_Disable", EMANAGER_Disable},
    {"drawing path off", drawingpathoff},
};

} // namespace

// The calls into the other subsystems at the start of a game, in the order
// they depend on one another: the announcer and the sound first, the field
// before the rules and the scene, the scene before the wind and the ball,
// the motions before the slots attach players, the replay last.
const FLOWSTEPSTRUCT FLOWINITSTEPS[] = {
    {"PBP_Init", PBP_Init},
    {"PBP_ResetSituationMemory", PBP_ResetSituationMemory},
    {"SOUND_Command(1019)", gamesound},
    {"FIELDER_InitFieldPoints", FIELDER_InitFieldPoints},
    {"RULES_ResetBaseRunning", RULES_ResetBaseRunning},
    {"RENDER_GameSetup", RENDER_GameSetup},
    {"team block exchange", exchangeteams},
    {"PARK_PickWind", PARK_PickWind},
    {"BALL_LoadPhysicsConstants", BALL_LoadPhysicsConstants},
    {"BALL_ClearFlight", BALL_ClearFlight},
    {"STATTEXT_ClearBlurb", STATTEXT_ClearBlurb},
    {"extra figures off", extrasoff},
    {"DEFENSE_BuildOutfieldPresets", DEFENSE_BuildOutfieldPresets},
    {"ACTOR_ResetForGame", ACTOR_ResetForGame},
    {"MOTION_Init", MOTION_Init},
    {"CONTROL_ResetSlots", CONTROL_ResetSlots},
    {"REPLAY_Create", REPLAY_Create},
};
const int FLOWINITSTEPCOUNT = sizeof FLOWINITSTEPS / sizeof FLOWINITSTEPS[0];

void FLOW_Init(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = g.play.b;

    // Counters, the score and the per-game flags.
    g.statetimer = 0;
    g.playballdelay = 0;
    g.runs[0] = g.runs[1] = 0;
    g.pitchcounts[0] = g.pitchcounts[1] = 0;
    g.leadheld[0] = g.leadheld[1] = 0;
    memset(play + PLAY_LINESCORE, 0, 2 * GAME_LINESCOREINNINGS);
    gameticks.available = 0;
    gameticks.consumed = 0;
    gameticks.frameticks = 0;
    gameticks.resync = 0;
    gameticks.fieldercadence = 0;
    // The rules' play record (the clear-out pace above all) lives beside the
    // game-state block: a new game starts it afresh, so a seed plays the same
    // game whatever ran before it in the process.
    rulesplay = RULESPLAYSTRUCT{};
    static const int perflags[] = {PLAY_STRIKECALLED, PLAY_BALLCALLED,  PLAY_FOULBALL,         PLAY_HITBYPITCH,
                                   PLAY_STRIKEOUT,    PLAY_BALK,        PLAY_BALKKIND,         PLAY_BALKPITCHER,
                                   PLAY_PICKOFFMOVE,  PLAY_PICKOFFCOUNT + 1, PLAY_PICKOFFCOUNT + 2, PLAY_PICKOFFCOUNT + 3};
    for (int at : perflags)
        play[at] = 0;
    play[PLAY_PICKOFFBASE] = CONTROL_BASENONE;
    g.hiddenused = 0;
    g.hiddenaction = 0;
    FLOW_ResetHiddenCodes();

    // Two presentation coin flips.
    play[PLAY_COINFLIPS] = static_cast<uint8_t>(getrandom() & 1);
    play[PLAY_COINFLIPS + 1] = static_cast<uint8_t>((getrandom() & 1) + 1);

    for (ACTORSTRUCT &a : g.actors)
        memset(a.markers, 0xFF, sizeof a.markers);

    // The first state; the visitors bat first in the first inning.
    FLOW_Goto(FLOW_GAMESTART);
    play[PLAY_HALFPHASE] = 4;
    play[PLAY_ORDERPLACE] = play[PLAY_ORDERPLACE + 1] = 0;
    play[PLAY_STRIKES] = play[PLAY_BALLS] = play[PLAY_OUTS] = 0;
    play[PLAY_CONTACTKIND] = 0;
    play[PLAY_INNING] = 1;
    play[PLAY_BATTINGSIDE] = 1;
    play[PLAY_INNINGS] = static_cast<uint8_t>(2 * gamesettings.gamelength + 1);
    play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    play[PLAY_REPLAY] = 0;
    play[PLAY_PAUSED] = 0;
    g.holder = nullptr;

    for (STRATEGYSTRUCT &plan : g.plans) {
        static const int32_t words[4] = {69, 32, -16, 16};
        memcpy(plan.planwords, words, sizeof words);
        plan.factors[0] = plan.factors[1] = FIXED_ONE;
    }

    // The strike zone, field units of 1/16 foot: top, bottom, left and
    // right of the plate, then its depth, from 3 ft in front of the plate
    // to 1 ft behind its point. The byte after it is the pitch's strike
    // flag, clear. The swing's contact box reaches further out front (88);
    // the box setter writes that.
    static const int8_t zone[6] = {69, 32, -16, 16, 48, -16};
    for (int i = 0; i < 6; i++)
        play[PLAY_STRIKEZONE + i] = static_cast<uint8_t>(zone[i]);
    play[PLAY_STRIKEFLAG] = 0;
    BATTER_SetContactBox();
    BATTER_ResetAim();
    memset(play + PLAY_PLAYERMARKS, 0, 2 * STATS_SIDESLOTS);

    // The hit chart reads the play's home-run flag and marks each batted
    // ball it has charted.
    statsgame.homerun = &play[PLAY_HOMERUN];
    statsgame.hitrecorded = &play[PLAY_HITRECORDED];
    play[PLAY_HOMERUN] = play[PLAY_HITRECORDED] = 0;

    runsteps(FLOWINITSTEPS, FLOWINITSTEPCOUNT);

    // What the slides cover, for the running code: feet first and head first.
    g.steplength[0] = steplength(114);
    g.steplength[1] = steplength(112);
}

void FLOW_Teardown(void)
{
    runsteps(teardownsteps, sizeof teardownsteps / sizeof teardownsteps[0]);
}

void FLOW_CallPlayHook(int event)
{
    if (gamestate.playhook != nullptr)
        gamestate.playhook(event);
}

int FLOW_HiddenCodeUsed(void)
{
    return gamestate.hiddenused;
}
