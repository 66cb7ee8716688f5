// The computer's decisions for the runners it runs: each tick the runners'
// times to their bases against the defence's times, who the play expects at
// each base, and whether everybody should hold; then per phase whether to
// lead off, break, go back, advance, shuffle, pull up or hold, with the
// slide to use. Margins come from the profile table by aggressiveness.
#include "game/league/settings.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

// Rows by use (columns cautious, normal, bold), in ticks.
const int32_t runprofile[PROFILE_ROWS][3] = {
    {70, 75, 80},    // 0 turnaround: reversing or starting from a stand
    {-18, -8, 0},    // 1 fly ball: go on to the next base
    {45, 60, 70},    // 2 fly ball: advance
    {30, 40, 55},    // 3 fly ball: shuffle off or pull up
    {22, 25, 35},    // 4 fly ball: shuffle back
    {-3, 13, 23},    // 5 ball in play: advance; who the play expects
    {30, 35, 60},    // 6 ball in play: advance on the way back
    {10, 20, 45},    // 7 ball in play: shuffle off or pull up
    {8, 13, 38},     // 8 ball in play: shuffle back
    {20, 20, 20},    // 9 ball in play: how far behind he still holds
    {5, 5, 5},       // 10 everybody holds
    {40, 40, 40},    // 11 fly ball: least time to the next base to advance
    {35, 35, 35},    // 12 slide plan 1: feet first
    {35, 35, 35},    // 13 going back: feet first
    {100, 100, 100}, // 14 slide plan 1: head first; slide plan 2: feet first
    {6, 8, 14},      // 15 between shuffling off and pulling up
    {-40, -24, 15},  // 16 lead: step off
    {-50, -33, -12}, // 17 lead: step off at random; jump: shuffle off
    {-55, -42, -22}, // 18 lead: step back; jump: hold
};

namespace {

enum {
    FARFROMINFIELD = 1120,  // 70 feet from the middle of the diamond
    DIAMOND_X = -720,
    DIAMOND_Z = 720,
    NOGAP = 16000,
};

// A thin lead over the defence to the next base lowers the advance margin,
// by base reached: below 40 ticks, and below 80.
const int32_t thinmargin40[5] = {0, 0, 10, 30, 0};
const int32_t thinmargin80[5] = {0, 0, 5, 12, 0};

int32_t row(int r, int column) { return runprofile[r][column < 0 ? 0 : column > 2 ? 2 : column]; }
int leadcolumn(int k) { return gamestate.plans[0].leadset[k]; }
int runcolumn(int k) { return gamestate.plans[0].runset[k]; }

void setdecision(int k, int d, int e, int f)
{
    baserun.decision[k] = d;
    baserun.persist[k] = e;
    baserun.slideplan[k] = f;
}

// Estimates are kept for runners still on the base paths: one who has
// scored has no next base.
bool estimated(const ACTORSTRUCT *r)
{
    return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r) && r->targetbase != BASE_DUGOUT &&
           r->basereached < BASE_SCORED;
}

int32_t lesstenticks(int32_t t) { return t - (t < 10 ? t : 10); }

bool catcherholds(void) { return gamestate.holder != nullptr && gamestate.holder == gamestate.catcher; }

// The turnaround cost, unless he is already running on to a higher base.
int32_t turn(const ACTORSTRUCT *r, int column)
{
    return RULES_IsRunning(r) && r->targetbase > r->basereached ? 0 : row(0, column);
}

bool expectedfree(int base, const ACTORSTRUCT *r)
{
    return gamestate.expected[base] == nullptr || gamestate.expected[base] == r;
}

} // namespace

void RULES_UpdateRunEstimates(void)
{
    FIELDER_TimesToBases(baserun.throwtimes, baserun.totaltimes);
    const int32_t *a = baserun.throwtimes, *b = baserun.totaltimes;
    bool stealing = gamestate.play.b[PLAY_STEALSTATE] != 0;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!estimated(r))
            continue;
        int base = r->basereached, column = runcolumn(k);
        bool running = RULES_IsRunning(r);
        baserun.tnext[k] = lesstenticks(RULES_TicksToBase(r, base + 1));
        if (running && r->targetbase <= base && stealing)
            baserun.tnext[k] += row(0, column);
        // Reading a runner's speed spends his sprint request, so only the
        // estimate above can see one; the rest share the speed after it.
        const int32_t speed = ACTOR_RunSpeed(r);
        const int32_t back = RULES_GroundDistance(r->position, RULES_BasePoint(base));
        baserun.tback[k] = lesstenticks(RULES_TicksAtSpeed(speed, back));
        if (running && r->targetbase > base && stealing)
            baserun.tback[k] += row(0, column);
        baserun.tfull[k] =
            RULES_TicksAtSpeed(speed, RULES_GroundDistance(RULES_BasePoint(base), RULES_BasePoint(base + 1)));
        int32_t gap = NOGAP;
        for (int j = k + 1; j < 4; j++) {
            const ACTORSTRUCT *ahead = gamestate.runners[j];
            if (ahead != nullptr && RULES_IsActive(ahead) && ahead->targetbase != BASE_DUGOUT) {
                gap = RULES_BasePathProgress(ahead) - RULES_BasePathProgress(r);
                break;
            }
        }
        baserun.gap[k] = RULES_TicksAtSpeed(speed, gap);
    }

    // Who the play expects where: forced runners go on when they must,
    // the others when they beat the throw by their margin.
    for (ACTORSTRUCT *&e : gamestate.expected)
        e = nullptr;
    int outs = gamestate.play.b[PLAY_OUTS];
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!estimated(r) || !(r->lineupword & RUNNER_FORCED))
            continue;
        bool goes = outs >= 2 || k == 0 || !gamestate.play.b[PLAY_CATCHABLE];
        gamestate.expected[r->basereached + (goes ? 1 : 0)] = r;
    }
    for (int k = 3; k >= 0; k--) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!estimated(r) || (r->lineupword & RUNNER_FORCED))
            continue;
        int base = r->basereached;
        if (a[base + 1] + row(5, runcolumn(k)) > baserun.tnext[k] && gamestate.expected[base + 1] == nullptr)
            gamestate.expected[base + 1] = r;
        else if (gamestate.expected[base] == nullptr)
            gamestate.expected[base] = r;
    }

    // Everybody holds while no runner for whom the play matters can beat
    // the defence to his next base.
    int state = gamestate.flowstate;
    baserun.allhold = 0;
    if (gamestate.ball.kind != BALLKIND_BATTED && state != FLOW_PITCHRESULT && state != FLOW_BALLINPLAY) {
        baserun.allhold = 1;
        for (int k = 0; k < 4; k++) {
            ACTORSTRUCT *r = gamestate.runners[k];
            if (!estimated(r))
                continue;
            bool matters = gamestate.play.b[PLAY_CONTACTKIND] != 0 || !catcherholds() || RULES_SendOrder(r) != 0;
            if (matters && b[r->basereached + 1] - baserun.tnext[k] > row(10, runcolumn(k)))
                baserun.allhold = 0;
        }
    }

    // A ball out beyond the infield keeps the play going, loose or in the
    // hands of a computer fielder, who plays it on at once. A person may
    // keep it as long as he likes, and the catcher behind the plate or an
    // infielder at his depth is that far from the middle of the diamond: a
    // runner stranded off his base meanwhile must still be sent back when
    // nothing moves, or the play waits on him for good.
    const int32_t *ball = gamestate.ball.position;
    bool kept = gamestate.holder != nullptr && gamestate.holder->control != nullptr;
    if (!kept && length2d(ball[0] - DIAMOND_X, ball[2] - DIAMOND_Z) > FARFROMINFIELD)
        baserun.quietticks = 0;
}

// Before the pitch: lead off while the way back is safe, now and then at
// random, and step back when it is not.
void RULES_DecideLead(int k, ACTORSTRUCT *r)
{
    int column = leadcolumn(k), base = r->basereached;
    int32_t d = baserun.totaltimes[base] - baserun.tback[k] - (60 - RULES_ReactionScale(r) / 16);
    if (d > row(16, column)) {
        RULES_LeadStepOff(r);
    } else if (d > row(17, column)) {
        if (GAME_Random() < 800)
            RULES_LeadStepOff(r);
        else if (GAME_Random() < 150)
            RULES_LeadStepBack(r);
    } else if (d <= row(18, column) - 8) {
        RULES_LeadStepBack(r);
    } else if (GAME_Random() < 600) {
        RULES_LeadStepBack(r);
    } else if (GAME_Random() < 150) {
        RULES_LeadStepOff(r);
    }
    baserun.decision[k] = RUN_NONE;
}

// The pitch is on its way: break when sent (or pushed by a runner sent
// behind him), else take a shuffle or hold by the margin back.
void RULES_DecideJump(int k, ACTORSTRUCT *r)
{
    int column = leadcolumn(k), base = r->basereached;
    bool pushed = RULES_SendOrder(r) != 0;
    for (int j = 0; j < k && !pushed; j++) {
        const ACTORSTRUCT *behind = gamestate.runners[j];
        pushed = behind != nullptr && RULES_SendOrder(behind) != 0 && behind->targetbase == base;
    }
    if (pushed) {
        setdecision(k, RUN_ADVANCE, 0, SLIDE_PAUSE);
        baserun.quietticks = 0;
        return;
    }
    if (baserun.allhold || (baserun.tback[k] < 15 && catcherholds())) {
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
        return;
    }
    int32_t m = baserun.totaltimes[base] - baserun.tback[k];
    if (m > row(17, column))
        setdecision(k, RUN_SHUFFLEOFF, 1, SLIDE_NORMAL);
    else if (m <= row(18, column))
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
    else
        setdecision(k, RUN_SHUFFLEBACK, 1, SLIDE_NORMAL);
}

void RULES_DecidePickoffReturn(int k, ACTORSTRUCT *r)
{
    bool target = gamestate.play.b[PLAY_PICKOFFBASE] == r->basereached;
    setdecision(k, RUN_HOLD, 0, target ? SLIDE_LATE : SLIDE_NORMAL);
    baserun.quietticks = 0;
}

void RULES_DecideDeadBall(int k) { setdecision(k, RUN_HOLD, 0, SLIDE_NONE); }

void RULES_DecideInPlay(int k, ACTORSTRUCT *r)
{
    if (RULES_SendOrder(r) != 0)
        return;
    bool handrunning = GAMEPLAY_HandRunning(gamesettings.gameplayword);
    bool pushed = (r->lineupword & RUNNER_FORCED) != 0;
    if (baserun.flyball && !(CONTROL_ActorSideHuman(r) && !handrunning))
        pushed = false;
    // A runner from behind who already stands on his base pushes him on.
    const ACTORSTRUCT *on = RULES_RunnerStandingOn(r->basereached);
    if (on != nullptr && on != r && !(on == gamestate.runners[0] && baserun.flyball))
        pushed = true;
    const ACTORSTRUCT *batter = gamestate.runners[0];
    bool batterforced = batter != nullptr && (batter->lineupword & RUNNER_FORCED) && !RULES_IsOut(batter) &&
                        batter->targetbase == BASE_FIRST;
    if ((gamestate.play.b[PLAY_OUTS] == 2 && batterforced) || pushed) {
        baserun.decision[k] = RUN_FORCED;
        baserun.persist[k] = 4;
        return;
    }
    if (baserun.flyball)
        RULES_DecideOnFlyBall(k, r);
    else
        RULES_DecideOnBallInPlay(k, r);
}

// A catchable fly ball: hold near enough to tag up, shuffle or pull up by
// how far off the base the catch would leave him.
void RULES_DecideOnFlyBall(int k, ACTORSTRUCT *r)
{
    int column = runcolumn(k), base = r->basereached;
    const int32_t *a = baserun.throwtimes;
    int32_t ab = a[base] - baserun.tback[k], an = a[base + 1] - baserun.tfull[k];
    int32_t tnext = baserun.tnext[k], t = turn(r, column);
    baserun.quietticks = 0;
    if (k == 0 && !expectedfree(base, r))
        setdecision(k, RUN_HOLD, 0, SLIDE_NORMAL);
    else if (k == 3)
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
    else if (an > row(1, column) && expectedfree(base + 1, r) && k != 0)
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
    else if (a[base] < 40)
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
    else if (ab > t + row(2, column) && tnext > row(11, column))
        setdecision(k, RUN_ADVANCE, 3, SLIDE_NORMAL);
    else if (ab > row(3, column) + row(15, column) && tnext > row(11, column))
        setdecision(k, RUN_SHUFFLEOFF, 1, SLIDE_NORMAL);
    else if (ab > row(3, column) - row(15, column))
        setdecision(k, RUN_PULLUP, 1, SLIDE_NORMAL);
    else if (ab > row(4, column))
        setdecision(k, RUN_SHUFFLEBACK, 1, SLIDE_NORMAL);
    else
        setdecision(k, RUN_HOLD, 3, SLIDE_NONE);
}

// A ball on the ground or a fly nobody can reach: advance when he beats the
// defence to the next base by his margin, else hold, shuffle or pull up by
// his margin back.
void RULES_DecideOnBallInPlay(int k, ACTORSTRUCT *r)
{
    int column = runcolumn(k), base = r->basereached;
    const int32_t *b = baserun.totaltimes;
    int32_t bb = b[base] - baserun.tback[k], an = b[base + 1] - baserun.tnext[k];
    int32_t thr = row(5, column) - (an < 40 ? thinmargin40[base] : an < 80 ? thinmargin80[base] : 0);
    int32_t t = turn(r, column);
    // A hold sends him back to the base he last reached. Past the middle of
    // his way, with the defence there before him by more than the hold
    // margin (the force on him gone and the ball behind him), neither
    // everybody holding nor a thin margin back is a reason to turn round:
    // the last two rules weigh his way back against his way on.
    bool cutoff = baserun.tnext[k] < baserun.tback[k] && bb <= -row(9, column);
    if (b[base] < 30 && baserun.tback[k] < 30) {
        setdecision(k, RUN_HOLD, 1, SLIDE_PAUSE);
    } else if (an > thr && expectedfree(base + 1, r)) {
        setdecision(k, RUN_ADVANCE, 3, SLIDE_NORMAL);
        baserun.quietticks = 0;
    } else if ((baserun.allhold && !cutoff) || (an > 60 && b[base] < 70) || (bb < 30 && !cutoff)) {
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
    } else if (bb > t + row(6, column)) {
        setdecision(k, RUN_ADVANCE, 3, SLIDE_NORMAL);
        baserun.quietticks = 0;
    } else if (bb > t + row(7, column)) {
        setdecision(k, RUN_SHUFFLEOFF, 3, SLIDE_NORMAL);
    } else if (bb > row(7, column) - row(15, column)) {
        setdecision(k, RUN_PULLUP, 3, SLIDE_NORMAL);
    } else if (bb > row(8, column)) {
        setdecision(k, RUN_SHUFFLEBACK, 3, SLIDE_NORMAL);
    } else if (bb > -row(9, column)) {
        setdecision(k, RUN_HOLD, 3, SLIDE_NORMAL);
    } else if ((baserun.tnext[k] > 40 && baserun.tback[k] < 40) || b[base + 1] - 10 < b[base]) {
        setdecision(k, RUN_HOLD, 1, SLIDE_PAUSE);
    } else {
        setdecision(k, RUN_ADVANCE, 1, SLIDE_PAUSE);
    }
    // Never run up the back of the runner ahead.
    int d = baserun.decision[k];
    if ((d == RUN_ADVANCE || d == RUN_SHUFFLEOFF) && baserun.gap[k] < 40)
        setdecision(k, RUN_PULLUP, 2, SLIDE_NORMAL);
}
