// What happens to a runner: he reaches a base, he is put out, his run
// counts; and whether the runners have settled after a play.
#include "game/audio/sound.h"
#include "game/league/stats.h"
#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamelog.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"

namespace {

enum {
    MOTION_SLIDEHEADFIRST = 112,
    MOTION_RUNNERCROSS = 113,
    RUNS_MAX = 255,
};

ACTORSTRUCT *slot(int k) { return gamestate.runners[k]; }

int eventrunnerindex(const ACTORSTRUCT *runner)
{
    for (int k = 0; k < 4; k++)
        if (slot(k) == runner)
            return k;
    return 4;
}

int outs(void) { return gamestate.play.b[PLAY_OUTS]; }

void setrunmark(ACTORSTRUCT *r, int mark)
{
    r->status = (r->status & ~STATUS_RUNMARKMASK) | (static_cast<uint32_t>(mark) << STATUS_RUNMARKSHIFT);
}

// Each slot under his has a runner still in play.
bool backedup(int k)
{
    for (int j = 0; j < k; j++)
        if (slot(j) == nullptr || RULES_IsOut(slot(j)))
            return false;
    return true;
}

// A runner who has crossed the plate runs on, or first plays his crossing.
void scoredrunnerexit(ACTORSTRUCT *runner)
{
    if (RULES_IsLocked(runner) || !(runner->crossing & CROSSING_ANIMATED) || RULES_IsOut(runner)) {
        ACTOR_ResumeRunCallback(&runner->motion);
        return;
    }
    if (runner->basereached > BASE_SCORED)
        return;
    runner->runticks = 0;
    runner->motion.queuedSequence = MOTION_NONE;
    int motion = MOTION_RUNNERCROSS;
    if (runner->crossing & CROSSING_CELEBRATE)
        motion = (GAME_Random() & 1) ? MOTION_CROSSCHEER2 : MOTION_CROSSCHEER1;
    MOTION_Start(runner, motion, 768, 0);
    ACTOR_SetCallback(runner, ACTOR_ResumeRunCallback, 0);
}

// The tag plays a base arrival may start. A runner marked for the
// collision was held up running at the holder on the plate: he runs into
// him, even when a slide had been chosen for him (the hold kept him from
// going into it, so no tag of a slide can be made on him).
void tagplays(ACTORSTRUCT *runner)
{
    if (runner->lineupword & RUNNER_TAGPENDING) {
        RUNNER_TagAtBase(runner, gamestate.holder);
    } else if (runner->lineupword & RUNNER_SLIDING) {
        RUNNER_HolderTagsRunner(runner);
    } else if (runner->targetbase == BASE_SCORED && runner->homeapproach != 0 &&
               ((gamestate.ball.live && gamestate.ball.kind == BALLKIND_THROWN) || gamestate.holder != nullptr)) {
        int f = FIELDER_FindAtBase(BASE_SCORED);
        ACTORSTRUCT *fielder = f < 10 && gamestate.fielding != nullptr ? &gamestate.fielding[f] : nullptr;
        if (fielder != nullptr && (fielder == gamestate.receiver || fielder == gamestate.holder))
            RUNNER_TagAtBase(runner, fielder);
    }
}

// He came back to a base he had already reached.
void backonbase(ACTORSTRUCT *runner)
{
    int k = eventrunnerindex(runner);
    // Retouching ends on his own base; until then the mark stays.
    if ((runner->lineupword & RUNNER_RETOUCH) && runner->basereached <= k)
        runner->lineupword &= ~RUNNER_RETOUCH;
    if (runner->lineupword & RUNNER_RETOUCH)
        return;
    runner->lineupword &= ~RUNNER_FORCED;
    if (gamestate.play.b[PLAY_CONTACTKIND] != 0 && backedup(k) && runner->basereached <= k)
        runner->lineupword |= RUNNER_FORCED;
}

void newbase(ACTORSTRUCT *runner)
{
    int base = runner->targetbase;
    runner->awardbase = runner->basereached = static_cast<uint8_t>(base);
    if (base >= BASE_FIRST && base <= BASE_THIRD)
        CROWDEVENT_RunnerReachedBase();
    else if (base == BASE_SCORED)
        CROWDEVENT_RunScores();
    if (runner != slot(0))
        rulesplay.runneradvanced = 1;
    bool retouch = (runner->lineupword & RUNNER_RETOUCH) != 0;
    if (base == BASE_SCORED && !retouch)
        scoredrunnerexit(runner);
    if (!retouch)
        runner->lineupword &= ~RUNNER_FORCED;
}

} // namespace

void RULES_RunnerArrives(ACTORSTRUCT *runner)
{
    if (runner == nullptr || runner->targetbase == BASE_NONE)
        return;
    tagplays(runner);
    runner->status &= ~(STATUS_ARRIVING | STATUS_HELDSTART);
    gamestate.pitcherhold = 0;
    runner->lineupword &= ~(RUNNER_TAGPENDING | RUNNER_LEAVING | RUNNER_SLIDEREADY);
    if (gamestate.play.b[PLAY_RUNPHASE] != 0)
        RULES_SetSendOrder(runner, 0);
    if (runner->targetbase == BASE_GATHER)
        MOTION_Start(runner, MOTION_GATHERED, FIELDER_AngleTo(runner->position, gamestate.fieldpoints.flowpoint), 0);
    runner->lineupword &= ~RUNNER_COMMITTED;
    int base = runner->targetbase;
    if (runner->basereached >= BASE_FIRST && runner->basereached <= BASE_THIRD && base != runner->basereached)
        gamestate.play.b[PLAY_PICKOFFCOUNT + runner->basereached] = 0;
    if (RULES_IsOut(runner)) {
        runner->basereached = static_cast<uint8_t>(base);
        if (base == BASE_SCORED)
            scoredrunnerexit(runner);
        return;
    }
    if (runner->lineupword & RUNNER_SLIDING) {
        runner->status |= STATUS_ARRIVING;
        runner->motion.callback = RULES_SnapToBaseCallback;
        // At second and third a slider mostly pops up; at first he stays down.
        bool feetfirst = (runner->lineupword & RUNNER_FEETFIRST) != 0;
        if ((base == BASE_SECOND || base == BASE_THIRD) && (GAME_Random() & 7) < (feetfirst ? 6 : 2))
            MOTION_QueueNext(runner, (GAME_Random() & 1) ? MOTION_GETUP2 : MOTION_GETUP1, MOTION_KEEPFACING, MOTION_OWNSTRIDE);
        else if (base >= BASE_FIRST && base <= BASE_THIRD)
            MOTION_QueueNext(runner, MOTION_ONBASE, base == BASE_FIRST ? 512 : base == BASE_SECOND ? 768 : 0,
                             MOTION_OWNSTRIDE);
    }
    if (outs() < 3 && RULES_RunMark(runner) == 0 && base == BASE_SCORED)
        setrunmark(runner, 1);
    if (base == runner->basereached)
        backonbase(runner);
    else
        newbase(runner);
}

void RULES_RecordOut(ACTORSTRUCT *player)
{
    // The winning run in the home side's last half ended the game: a tag
    // or a force after it is no out.
    if (player == nullptr || RULES_IsOut(player) || FLOW_IsGameOver())
        return;
    if (!(player->status & STATUS_OUTCALLSHOWN))
        RUNNER_ShowOutCall(player);
    player->status |= STATUS_OUT;
    RUNNER_UmpireCall(player, RUNNER_GetActorBase(gamestate.holder), 0);
    if (player == gamestate.batter && gamestate.play.b[PLAY_STRIKEOUT]) {
        player->lineupword = (player->lineupword & ~RUNNER_ORDERRUN) | RUNNER_LEAVING;
        player->homeapproach = 0;
        ACTOR_StartRun(player, player->position, RULES_DugoutPoint(player), BASE_DUGOUT);
    } else {
        if (RULES_IsLocked(player) || (RULES_IsRunning(player) && player->targetbase != BASE_DUGOUT))
            RULES_StopRunner(player);
        else
            ACTOR_StartRun(player, player->position, RULES_DugoutPoint(player), BASE_DUGOUT);
        // An out removes the force on him and on the runners ahead.
        if (!(player->lineupword & RUNNER_RETOUCH))
            player->lineupword &= ~RUNNER_FORCED;
        for (int k = eventrunnerindex(player) + 1; k < 4; k++)
            if (ACTORSTRUCT *r = slot(k); r != nullptr && !(r->lineupword & RUNNER_RETOUCH))
                r->lineupword &= ~RUNNER_FORCED;
        CROWDEVENT_OutRecorded();
    }
    CONTROL_Detach(player);
    gamestate.play.b[PLAY_OUTS]++;
    rulesplay.outs++;
    if (outs() == 3 && !FLOW_IsGameOver()) {
        UMPIRESTRUCT &ump = gamestate.umpires[0];
        if (ump.motion.flags & MOTIONFLAG_LOCK)
            ump.motion.callback = RULES_UmpireResetCallback;
        else
            ump.motion.flags = 0;
    }
}

// Runs count the moment they may: never while the third out can still be a
// force, and not for a fly ball still in the air or a foul. The winning run
// in the home side's last half ends the game as it crosses the plate: the
// runners behind him do not score, but for a home run, and the play is over
// for the fielders too.
void RULES_ScoreRuns(void)
{
    uint8_t *play = gamestate.play.b;
    if (outs() + RULES_PendingForcedRunners() >= 3)
        return;
    bool homerun = play[PLAY_HOMERUN] != 0;
    if (!homerun && (gamestate.ball.airborne || gamestate.ball.ruled))
        return;
    // In a half that a run can end, the runner ahead crossed first: he is
    // the one whose run wins it.
    bool deciding = play[PLAY_BATTINGSIDE] == 0 && FLOW_LastInnings();
    for (int i = 0; i < 4; i++) {
        if (FLOW_IsGameOver()) {
            play[PLAY_PLAYOVER] = 1;
            if (!homerun)
                return;
        }
        ACTORSTRUCT *r = slot(deciding ? 3 - i : i);
        // A runner home and waiting to count may already have gone on to
        // the dugout: with two out, while the batter runs to first; on a
        // walk, whose run is booked only after the play. His run still
        // counts, once.
        bool home = r != nullptr && (r->basereached == BASE_SCORED || r->basereached == BASE_DUGOUT);
        if (!home || (r->lineupword & RUNNER_FORCED) || RULES_IsOut(r) || RULES_RunMark(r) != 1)
            continue;
        int team = RULES_Side(r), pitcher = static_cast<int>((r->status & STATUS_PITCHERMASK) >> STATUS_PITCHERSHIFT);
        STATS_AddBatterStat(r, nullptr, 12);
        rulesplay.runs++;
        play[PLAY_HALFRUNS]++;
        if (GAMEPITCHBLOCKSTRUCT *charged = STATS_PitchingBlock(1 - team, pitcher % STATS_SIDESLOTS))
            STATS_AddPitcherStat(nullptr, charged, 55);
        GAME_LineScoreAddRun(play, team, play[PLAY_INNING]);
        if (gamestate.runs[team] < RUNS_MAX)
            gamestate.runs[team]++;
        GAMELOG_Write(GAMELOG_RUN);
        GAMELOG_Write(GAMELOG_PlayerByte(r));
        setrunmark(r, 2);
        if (!homerun) {
            PBP_SetEventType(14);
            PBP_SetEventName("RunnerScores");
            PBP_RunnerScores(gamestate.runs[team]);
        }
        play[PLAY_POSTPLAY] = 1;
        PITCHER_UpdateDecisionCandidates(pitcher);
    }
}

// 1 once every runner stands on his base; runners off their base are sent
// back to the base they reached.
int RULES_SettleRunners(void)
{
    if (gamestate.play.b[PLAY_FOULBALL] || outs() >= 3)
        return 1;
    // Only the base-running tick of the live play books a slide that ends
    // on the bag; a play ended under a sliding runner (a walk-off) would
    // leave him on the base, never arrived, and the play never settled.
    RULES_DetectArrivals();
    int settled = 1;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = slot(k);
        if (r == nullptr || !RULES_IsActive(r) || RULES_IsOut(r))
            continue;
        if (k == 0 && gamestate.play.b[PLAY_STRIKEOUT]) {
            settled = 0;
            continue;
        }
        int b = r->basereached;
        if (r->targetbase == b)
            continue;
        settled = 0;
        bool holdsfirst = b == BASE_FIRST && r->targetbase != BASE_NONE && RULES_RunnerHoldsBase(r) == b;
        if (b >= BASE_FIRST && b <= BASE_THIRD && !holdsfirst)
            RULES_SendToBase(r, b, SEND_ADVANCE);
    }
    return settled;
}

int RULES_RunnersUnsettled(void)
{
    if (RULES_BatterStillToFirst())
        return 1;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = slot(k);
        if (r == nullptr || !RULES_IsActive(r) || RULES_IsOut(r))
            continue;
        if (r->lineupword & RUNNER_RETOUCH)
            return 1;
        if (r->basereached >= BASE_FIRST && r->basereached <= BASE_THIRD) {
            bool holds = RULES_RunnerHoldsBase(r) != 0;
            if (!holds || r->targetbase == r->basereached + 1)
                return 1;
        }
    }
    return 0;
}

int RULES_AllRunnersArrived(void)
{
    if (outs() >= 3)
        return 1;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = slot(k);
        if (r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r) && r->basereached < BASE_SCORED &&
            r->basereached != r->targetbase)
            return 0;
    }
    return 1;
}

void RULES_UmpireResetCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    state->flags = 0;
}
