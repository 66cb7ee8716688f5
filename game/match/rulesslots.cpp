// The runner slots: loading them, forces, the per-play flags, tagging up on
// a caught fly ball, and the questions the flow and the runners ask of them.
#include "game/audio/sound.h"
#include "game/render/motion.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

// Holds who is on the bases during a play and answers questions about them from a small table in
// gamestate. Loading puts the batter in slot 0, each runner in the slot of the base he stands on,
// and the on-deck man in slot 4. The slot number then keeps the order in which runners began the
// play, while basereached and targetbase change under it. Forces, tag-ups and the queries walk
// slots 0 to 3 and read or set bits in lineupword and status, so the slots must be loaded before
// forces are set.
RULESPLAYSTRUCT rulesplay;

namespace {

// PROGRESS_NONE lies above 5760, the end of the base path, so a missing runner can't be mistaken
// for one on it.
enum { TOUCH_UNITS = 40, PROGRESS_NONE = 16000, NEAREST_BEYOND = 16000 };

ACTORSTRUCT *slotrunner(int k) { return gamestate.runners[k]; }

// A slotted runner who is on the field and not out.
ACTORSTRUCT *live(int k)
{
    ACTORSTRUCT *r = slotrunner(k);
    return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r) ? r : nullptr;
}

int slotrunnerindex(const ACTORSTRUCT *runner)
{
    for (int k = 0; k < 4; k++)
        if (slotrunner(k) == runner)
            return k;
    // For an actor in none of the slots 0 to 3. A search that starts one past this begins at 5 and
    // ends at once.
    return 4;
}

bool stands(const ACTORSTRUCT *r, int base) { return RUNNER_IsAtBase(r->position, base) != 0; }

} // namespace

// ---------------------------------------------------------------------------
// Facts of a runner.

const int32_t *RULES_BasePoint(int base) { return gamestate.fieldpoints.bases[base < 0 ? 0 : base > 4 ? 4 : base]; }
const int32_t *RULES_DugoutPoint(const ACTORSTRUCT *actor) { return gamestate.fieldpoints.dugouts[RULES_Side(actor)]; }
int RULES_Side(const ACTORSTRUCT *actor) { return (actor->lineupword & LINEUP_SIDE) ? 1 : 0; }
int RULES_IsActive(const ACTORSTRUCT *actor) { return (actor->lineupword & LINEUP_ONFIELD) != 0; }
int RULES_IsOut(const ACTORSTRUCT *actor) { return (actor->status & STATUS_OUT) != 0; }
int RULES_SendOrder(const ACTORSTRUCT *actor) { return static_cast<int>((actor->status & STATUS_SENDMASK) >> STATUS_SENDSHIFT); }
int RULES_LeadSteps(const ACTORSTRUCT *actor) { return static_cast<int>((actor->lineupword & RUNNER_LEADMASK) >> RUNNER_LEADSHIFT); }
int RULES_RunMark(const ACTORSTRUCT *actor) { return static_cast<int>((actor->status & STATUS_RUNMARKMASK) >> STATUS_RUNMARKSHIFT); }
int RULES_IsRunning(const ACTORSTRUCT *actor) { return actor->runticks != 0; }
int RULES_IsLocked(const ACTORSTRUCT *actor) { return (actor->motion.flags & MOTIONFLAG_LOCK) != 0; }

void RULES_SetSendOrder(ACTORSTRUCT *actor, int order)
{
    // The shift binds tighter than the mask, so an order too large for its field loses its high
    // bits and leaves the other status bits alone.
    actor->status = (actor->status & ~STATUS_SENDMASK) | (static_cast<uint32_t>(order) << STATUS_SENDSHIFT & STATUS_SENDMASK);
}

void RULES_SetLeadSteps(ACTORSTRUCT *actor, int steps)
{
    actor->lineupword =
        (actor->lineupword & ~RUNNER_LEADMASK) | (static_cast<uint32_t>(steps) << RUNNER_LEADSHIFT & RUNNER_LEADMASK);
}

// Index 1, the height, is left out.
int32_t RULES_GroundDistance(const int32_t a[3], const int32_t b[3]) { return length2d(b[0] - a[0], b[2] - a[2]); }

// ---------------------------------------------------------------------------
// Slots and forces.

void RULES_LoadRunnerSlots(void)
{
    for (int k = 0; k < GAME_RUNNERSLOTS; k++)
        gamestate.runners[k] = nullptr;
    if (gamestate.batting != nullptr)
        for (int i = 0; i < 10; i++) {
            ACTORSTRUCT *a = &gamestate.batting[i];
            // basereached serves as the slot index below, so men who have scored must be kept out
            // here.
            if (RULES_IsActive(a) && a->basereached < BASE_SCORED) {
                gamestate.runners[a->basereached] = a;
                a->startbase = a->basereached;
            }
        }
    // Set after the loop, so the batter replaces whatever the loop left in slot 0.
    gamestate.runners[0] = gamestate.batter;
    gamestate.runners[4] = gamestate.ondeck;
}

// A runner is forced while the batter and every slot between them hold a
// runner: a chain from the batter that breaks at the first empty slot.
void RULES_SetForces(void)
{
    bool chain = true;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = slotrunner(k);
        if (r == nullptr) {
            chain = false;
            continue;
        }
        // With runners on first and third, slots 0 and 1 are forced, the empty slot 2 breaks the
        // chain, and slot 3 has any old force cleared.
        r->lineupword = chain ? r->lineupword | RUNNER_FORCED : r->lineupword & ~RUNNER_FORCED;
        r->lineupword &= ~RUNNER_COMMITTED;
        r->status &= ~STATUS_ARRIVING;
    }
}

void RULES_ClearRunnerPlayFlags(void)
{
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = slotrunner(k)) {
            r->lineupword &= ~(RUNNER_FORCED | RUNNER_LEADMASK | RUNNER_TAGPENDING | RUNNER_RETOUCH | RUNNER_SLIDING);
            r->status &= ~(STATUS_ARRIVING | STATUS_SENDMASK | STATUS_RUNMARKMASK);
        }
}

// A fly ball caught: whoever is off his base must go back and touch it.
void RULES_TagUpOnCatch(void)
{
    if (gamestate.play.b[PLAY_OUTS] >= 3)
        return;
    for (int k = 1; k < 4; k++) {
        ACTORSTRUCT *r = slotrunner(k);
        // Measured from the base where he began the play, not basereached: a runner already
        // standing on the next base must still go back.
        if (r != nullptr && !stands(r, r->startbase)) {
            // The two bits together mean forced backward. RUNNER_FORCED alone means forced on to
            // the next base, and the queries below tell the cases apart by RUNNER_RETOUCH.
            r->lineupword |= RUNNER_FORCED | RUNNER_RETOUCH;
            // Otherwise RULES_RunnerStandingOn would count him on the base by this flag alone,
            // without looking at his position.
            r->status &= ~STATUS_ARRIVING;
        }
    }
}

// ---------------------------------------------------------------------------
// Queries.

ACTORSTRUCT *RULES_RunnerAtBase(int base)
{
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = live(k); r != nullptr && r->basereached == base)
            return r;
    return nullptr;
}

ACTORSTRUCT *RULES_RunnerStandingOn(int base)
{
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = live(k);
            r != nullptr && r->basereached == base && ((r->status & STATUS_ARRIVING) || stands(r, base)))
            return r;
    return nullptr;
}

ACTORSTRUCT *RULES_RunnerBoundFor(int base)
{
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = live(k); r != nullptr && r->targetbase == base && !RULES_RunnerHoldsBase(r))
            return r;
    return nullptr;
}

ACTORSTRUCT *RULES_RunnerHeadingTo(int base)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = live(k);
        if (r == nullptr)
            continue;
        if (r->targetbase == base)
            return r;
        // Once the ball is hit, the batter counts as bound for first even if his targetbase
        // doesn't say so.
        if (base == BASE_FIRST && k == 0 && r->basereached == BASE_HOME && gamestate.play.b[PLAY_CONTACTKIND] != 0)
            return r;
    }
    return nullptr;
}

ACTORSTRUCT *RULES_ForcedRunnerFor(int base)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = live(k);
        if (r == nullptr || !(r->lineupword & RUNNER_FORCED))
            continue;
        // A runner forced onward matches just the base after basereached. One who must retouch
        // matches from his starting slot up to basereached: slot 1 with basereached 2 answers for
        // bases 1 and 2, not 3.
        if (!(r->lineupword & RUNNER_RETOUCH) ? r->basereached == base - 1 : k <= base && r->basereached >= base)
            return r;
    }
    return nullptr;
}

// He owns his base while he stands on it (a forced runner on the base he
// must take) and no runner who began the play farther ahead stands there.
int RULES_RunnerHoldsBase(const ACTORSTRUCT *runner)
{
    if (runner == nullptr)
        return 0;
    // A runner forced onward from base 1 is tested against base 2; one who must retouch is tested
    // against basereached itself.
    bool pushed = (runner->lineupword & (RUNNER_FORCED | RUNNER_RETOUCH)) == RUNNER_FORCED;
    if (!stands(runner, runner->basereached + (pushed ? 1 : 0)))
        return 0;
    bool seenself = false;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = slotrunner(k);
        if (r == runner) {
            seenself = true;
            continue;
        }
        if (r == nullptr || !RULES_IsActive(r) || RULES_IsOut(r) || (r->lineupword & RUNNER_FORCED) ||
            r->basereached != runner->basereached || !stands(r, r->basereached))
            continue;
        // Slot order settles a shared base. If slots 1 and 2 both stand on second, slot 1 has
        // passed himself before meeting slot 2 and gets 0; slot 2 meets slot 1 first and gets 1.
        return seenself ? 0 : 1;
    }
    return 1;
}

ACTORSTRUCT *RULES_RunnerSharingBase(const ACTORSTRUCT *runner)
{
    // Searching from the front finds the leading runner on that base. He gets nullptr when he asks
    // himself, so the sharing is reported to the runners behind him.
    for (int k = 3; k >= 0; k--)
        if (ACTORSTRUCT *r = live(k); r != nullptr && r->basereached == runner->basereached)
            return r == runner ? nullptr : r;
    return nullptr;
}

ACTORSTRUCT *RULES_NearestRunnerOffBase(const int32_t point[3], int32_t *distance)
{
    ACTORSTRUCT *nearest = nullptr;
    int32_t best = NEAREST_BEYOND;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = live(k);
        if (r == nullptr || RULES_RunnerHoldsBase(r))
            continue;
        int32_t d = RULES_GroundDistance(point, r->position);
        // On equal distances the later slot wins. If nobody qualifies, the caller gets nullptr and
        // a distance of 16000.
        if (d <= best) {
            best = d;
            nearest = r;
        }
    }
    if (distance != nullptr)
        *distance = best;
    return nearest;
}

ACTORSTRUCT *RULES_RunnerComingToBase(const ACTORSTRUCT *runner)
{
    // Stops at the runner's own slot, so just those who began the play behind him are considered.
    for (int k = 0; k < 4 && slotrunner(k) != runner; k++)
        if (ACTORSTRUCT *r = live(k);
            r != nullptr && (r->targetbase == runner->basereached || r->basereached == runner->basereached))
            return r;
    return nullptr;
}

ACTORSTRUCT *RULES_RunnerAheadInWay(const ACTORSTRUCT *runner)
{
    int b = runner->basereached;
    for (int k = slotrunnerindex(runner) + 1; k < 4; k++) {
        ACTORSTRUCT *r = live(k);
        // For a runner on base 1, this is someone heading for 2, still at 1, or at 2 without going
        // on to 3.
        if (r != nullptr && (r->targetbase == b + 1 || r->basereached == b ||
                             (r->basereached == b + 1 && r->targetbase != b + 2)))
            return r;
    }
    return nullptr;
}

int RULES_AnyRunners(void)
{
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = live(k); r != nullptr && ((r->basereached >= BASE_FIRST && r->basereached <= BASE_THIRD) ||
                                                       (r->targetbase >= BASE_FIRST && r->targetbase <= BASE_SCORED) ||
                                                       (r->lineupword & RUNNER_RETOUCH)))
            return 1;
    return 0;
}

int RULES_AnyRunnerOn(void)
{
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = live(k); r != nullptr && r->basereached > BASE_HOME)
            return 1;
    return 0;
}

// Filled slots are enough here; neither outs nor positions are checked.
int RULES_BasesLoaded(void) { return slotrunner(1) != nullptr && slotrunner(2) != nullptr && slotrunner(3) != nullptr; }

int RULES_PendingForcedRunners(void)
{
    int n = 0;
    // Runners who must retouch count too, since the tag-up sets the same force bit.
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = slotrunner(k); r != nullptr && !RULES_IsOut(r) && (r->lineupword & RUNNER_FORCED))
            n++;
    return n;
}

int RULES_HolderBase(void) { return RUNNER_GetActorBase(gamestate.holder); }

int RULES_BatterStillToFirst(void)
{
    ACTORSTRUCT *b = slotrunner(0);
    return b != nullptr && b->basereached == BASE_HOME && b->targetbase == BASE_FIRST;
}

// Field units travelled around the bases: 0 at home to 5760 back home.
int32_t RULES_BasePathProgress(const ACTORSTRUCT *runner)
{
    if (runner == nullptr)
        return PROGRESS_NONE;
    // Each leg runs along one axis and joins the next: first gives 1440 at x = 0, and a runner
    // halfway to second, at x = -720, gives 2160. The leg is chosen by basereached, not by
    // position.
    switch (runner->basereached) {
    case BASE_HOME: return runner->position[2];
    case BASE_FIRST: return 1440 - runner->position[0];
    case BASE_SECOND: return 4320 - runner->position[2];
    case BASE_THIRD: return runner->position[0] + 5760;
    default: return PROGRESS_NONE;
    }
}

int RULES_StealUnderway(int *base)
{
    if (gamestate.play.b[PLAY_FOULBALL])
        return 0;
    for (int k = 1; k < 4; k++)
        if (ACTORSTRUCT *r = slotrunner(k); r != nullptr && RULES_SendOrder(r) != 0) {
            // The base being stolen is the one after his slot: slot 1 gives 2. With several sent,
            // the rearmost is reported, and *base is left untouched when the answer is 0.
            if (base != nullptr)
                *base = k + 1;
            return 1;
        }
    return 0;
}

void RULES_RundownComment(ACTORSTRUCT *runner)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr || runner == nullptr || rulesplay.rundown != nullptr)
        return;
    // While the catcher has the ball, only a runner whose basereached is third qualifies.
    // Recording him in rulesplay.rundown keeps later calls from repeating the comment.
    if (holder != gamestate.catcher || runner->basereached == BASE_THIRD) {
        rulesplay.rundown = runner;
        PBP_SetEventType(8);
        PBP_SetEventName("InARundownComment");
        PBP_InARundownComment();
    }
}
