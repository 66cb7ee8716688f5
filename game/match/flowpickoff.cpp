// Pickoffs: while the pitcher holds the ball before the delivery, the
// computer (or the manager's plan) chooses a base to throw to, and the
// pitcher throws over, perhaps balking as he does.
#include "game/audio/sound.h"
#include "game/present/present.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

namespace {

// A balk on one throw over in about 33 (985 draws in 32,768).
enum { BALKDRAW = 31783 };

struct PICKOFFMOVESTRUCT {
    int motion[2];  // by the pitcher's throwing hand: right, left
    int release[2]; // the frame the ball leaves his hand
};
const PICKOFFMOVESTRUCT pickoffmoves[4] = {
    {{0, 0}, {0, 0}},
    {{211, 213}, {22, 46}}, // first base
    {{212, 212}, {26, 26}}, // second base
    {{213, 211}, {46, 22}}, // third base
};

bool manager(void)
{
    return EMANAGER_IsActive() != 0;
}

// A runner on the base who has stepped off it.
ACTORSTRUCT *leadingrunner(int base)
{
    ACTORSTRUCT *runner = gamestate.runners[base];
    if (runner == nullptr || !RULES_IsActive(runner) || RULES_IsOut(runner) || runner->basereached != base ||
        RULES_LeadSteps(runner) == 0)
        return nullptr;
    return runner;
}

ACTORSTRUCT *baseman(int base)
{
    return base == 1 ? gamestate.firstbase : base == 2 ? gamestate.secondbase : gamestate.thirdbase;
}

// The manager's plan asks for a pickoff at a base with a chance set by its
// level: 1 in 8, 16 or 32.
void managerpickoff(uint8_t &target)
{
    STRATEGYSTRUCT &plan = gamestate.plans[0];
    static const int chances[4] = {8, 16, 32, 16};
    for (int base = 3; base >= 1; base--) {
        if (!plan.pickoffbases[base] || leadingrunner(base) == nullptr)
            continue;
        int level = plan.pickofflevel[base] > 3 ? 3 : plan.pickofflevel[base];
        if (GAME_Random() % chances[level] == 0) {
            target = static_cast<uint8_t>(base);
            return;
        }
    }
}

} // namespace

// The base whose runner needs longest to get back compared with the throw.
void FLOW_CpuPickoffTarget(void)
{
    uint8_t &target = gamestate.play.b[PLAY_PICKOFFBASE];
    const STRATEGYSTRUCT &plan = gamestate.plans[0];
    int best = 999, chosen = 0;
    for (int base = 1; base <= 3; base++) {
        ACTORSTRUCT *runner = leadingrunner(base);
        if (runner == nullptr)
            continue;
        const int32_t *point = RULES_BasePoint(base);
        int32_t distance = length2d(runner->position[0] - point[0], runner->position[2] - point[2]);
        int back = RULES_RunTicks(runner, distance);
        int threshold = gamestate.pickofftimes[base];
        // A fast runner (speed 50 and up) is thrown at sooner.
        int speed = runner->card != nullptr ? PLAYERDB_CardField(runner->card, 22) : 0;
        if (speed * 255 / 99 / 32 > 3)
            threshold -= 15;
        if (back >= threshold && threshold < best && (!manager() || plan.pickoffbases[base])) {
            best = threshold;
            chosen = base;
        }
    }
    if (chosen != 0)
        target = static_cast<uint8_t>(chosen);
}

void FLOW_PickoffTick(void)
{
    uint8_t *play = gamestate.play.b;
    uint8_t &target = play[PLAY_PICKOFFBASE];
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (pitcher == nullptr || !PITCHER_PitchClockExpired())
        return;

    bool chosen = target >= 1 && target <= 3;
    if (manager()) {
        STRATEGYSTRUCT &plan = gamestate.plans[0];
        if (!chosen && !plan.pickoffdecided) {
            plan.pickoffdecided = 1;
            managerpickoff(target);
            if (!(target >= 1 && target <= 3))
                FLOW_CpuPickoffTarget();
        }
    } else if (!CONTROL_SideAssigned(1 - (play[PLAY_BATTINGSIDE] ? 1 : 0))) {
        FLOW_CpuPickoffTarget();
    }
    int base = target;
    if (base < 1 || base > 3)
        return;
    if (manager())
        EMANAGER_ResetPitchPanelRows();

    play[PLAY_PICKOFFACTIVE] = 1;
    int hand = pitcher->card != nullptr && PLAYERDB_CardField(pitcher->card, CARD_THROWS) ? 1 : 0;
    ACTORSTRUCT *receiver = baseman(base);

    if (GAME_Random() >= BALKDRAW) {
        play[PLAY_BALK] = 1;
        play[PLAY_BALKKIND] = 2;
        play[PLAY_BALKPITCHER] = static_cast<uint8_t>(pitcher - gamestate.actors + 1);
    }

    if (play[PLAY_PICKOFFMOVE]) {
        FIELDER_BeginThrow(pitcher, receiver, pickoffmoves[base].motion[hand], FIELDER_ThrowSpeed(pitcher, 0x12666),
                           pickoffmoves[base].release[hand], 0, -1, FIXED_ONE);
    } else {
        if (receiver != nullptr)
            pitcher->motion.facing = FIELDER_AngleTo(pitcher->position, receiver->position);
        FIELDER_BeginThrow(pitcher, receiver, 129, FIELDER_ThrowSpeed(pitcher, FIXED_ONE), 32, 0, -1, FIXED_ONE);
    }
    play[PLAY_PICKOFFMOVE] = 0;

    if (gamestate.runners[base] != nullptr && gamestate.runners[base]->basereached == base) {
        CROWD_Excitement();
        int attempts = ++play[PLAY_PICKOFFCOUNT + base];
        PBP_SetEventType(16);
        PBP_SetEventName("PickoffAttemptComment");
        PBP_PickoffAttemptComment(base, attempts);
    }
}
