// The base-running controller, once per logic tick from the pitcher's
// set-up to the end of the play: the people's orders, the computer's
// decisions, the runners kept apart, each decision carried out once it has
// held long enough, the passing rule, the tag-up notice and the runs.
#include <cstring>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/rulesbook.h"
#include "game/sim/managerio.h"
#include "game/sim/sim.h"

// The state the steps of a tick share, indexed by runner or by base. Orders are gathered afresh
// each tick, while the previous decision, its repeat count and the quiet ticks carry over from one
// tick to the next.
BASERUNSTRUCT baserun;

namespace {

// The gaps are limits for spacing, in the units of baserun.gap. NOBEHIND and NOAHEAD stand for a
// missing neighbour and lie far above both limits, so an absent man never triggers a rule.
enum {
    BUTTON_SLIDE = 2,
    CLOSEGAP = 50,
    NEARGAP = 40,
    NOBEHIND = 4000,
    NOAHEAD = 5000,
    TAGUP_UNITS = 8,
};

int phase(void) { return managerio::play()[PLAY_RUNPHASE]; }
bool handrunning(void) { return GAMEPLAY_HandRunning(gamesettings.gameplayword); }
bool onbase(const ACTORSTRUCT *r) { return r->basereached >= BASE_FIRST && r->basereached <= BASE_THIRD; }
bool steeredbyhand(const ACTORSTRUCT *r) { return r->control != nullptr && handrunning(); }
// The runners execute and spacing may act on: in play, not out, not locked and not on their way to
// the dugout.
bool movable(const ACTORSTRUCT *r)
{
    return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r) && !RULES_IsLocked(r) && r->targetbase != BASE_DUGOUT;
}

// Records what runner k should do (d), how long it must hold first (e) and how he slides (f). With
// e at 0 execute acts in the same tick, with 1 on the second tick in a row, with 3 on the fourth.
// A later call in the tick replaces an earlier one.
void decide(int k, int d, int e, int f)
{
    baserun.decision[k] = d;
    baserun.persist[k] = e;
    baserun.slideplan[k] = f;
}

// +1 running to a higher base, -1 running back or to the same base, 0 standing.
int direction(const ACTORSTRUCT *r)
{
    if (!RULES_IsRunning(r))
        return 0;
    // A target equal to the base reached means he is on his way back to it, so it counts as
    // running back.
    return r->targetbase > r->basereached ? 1 : -1;
}

// d: 1, 2, 3, or 0 for home. The runner who would take base d goes.
void advanceorder(int d)
{
    // Orders are filed under the base the runner has reached, not the one he is to take: home
    // marks third, and 3 marks second. First base sets nothing, as no runner on a base would take
    // it.
    if (d == 0)
        baserun.baseorders[BASE_THIRD] = ORDER_ADVANCE;
    else if (d == 2 || d == 3)
        baserun.baseorders[d - 1] = ORDER_ADVANCE;
}

// Here the base named is the runner's own, so the number is the index itself. Home and anything
// out of range are ignored.
void returnorder(int d)
{
    if (d >= 1 && d <= 3)
        baserun.baseorders[d] = ORDER_RETURN;
}

// Orders of the batting side's controllers, by slot and by the runner a
// slot drives.
void gatherorders(bool pitchphase)
{
    int batting = managerio::play()[PLAY_BATTINGSIDE];
    // Slots can give orders for any base without driving a runner, but not during the pitch nor
    // while the manager is active. The second loop, which goes by the man a slot drives, runs in
    // either case.
    if (!pitchphase && !EMANAGER_IsActive())
        for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
            const CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
            if (managerio::play()[PLAY_CONTROLSIDE + i] != batting)
                continue;
            int d = CONTROL_SlotBaseDirection(s);
            if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ADVANCE))
                advanceorder(d);
            if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_RETURN))
                returnorder(d);
            // If one slot asks for both, the advance wins; between slots the later one does.
            if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ALLADVANCE))
                baserun.allorder = ORDER_ADVANCE;
            else if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ALLRETURN))
                baserun.allorder = ORDER_RETURN;
            if (CONTROL_SlotButtonKind(s) == BUTTON_SLIDE)
                baserun.sliderequest = 1;
        }
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        const CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
        const ACTORSTRUCT *a = s != nullptr ? s->actor : nullptr;
        if (a == nullptr || managerio::play()[PLAY_CONTROLSIDE + i] != batting)
            continue;
        // The batter's slot is asked the runner's orders in his own kind,
        // where the advance is his too and the rest answer nothing.
        bool batter = a == gamestate.batter;
        int kind = batter ? ACTIONKIND_BATTER : ACTIONKIND_RUNNER, d = CONTROL_ActorBaseDirection(a);
        if (CONTROL_QueryAction(s, kind, RUNNERACTION_ADVANCE)) {
            // During the pitch a runner's controller may only send that runner: the man on first
            // has to point at second. The continue also drops the slot's remaining questions for
            // this tick.
            if (pitchphase && !batter && d != a->basereached + 1)
                continue;
            advanceorder(d);
        }
        if (CONTROL_QueryAction(s, kind, RUNNERACTION_RETURN)) {
            // Before the pitch only a runner may order a return, and only to the base he holds.
            if (phase() == PHASE_PREPITCH && (batter || d != a->basereached))
                continue;
            returnorder(d);
        }
        if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ALLADVANCE) && !pitchphase)
            baserun.allorder = ORDER_ADVANCE;
        else if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ALLRETURN) && phase() != PHASE_PREPITCH)
            baserun.allorder = ORDER_RETURN;
        if (CONTROL_ActorButtonKind(a) == BUTTON_SLIDE)
            baserun.sliderequest = 1;
        if (phase() != PHASE_PREPITCH) {
            if (CONTROL_QueryAction(s, kind, RUNNERACTION_FEETFIRST))
                baserun.feetfirst = 1;
            if (CONTROL_QueryAction(s, kind, RUNNERACTION_HEADFIRST))
                baserun.headfirst = 1;
        }
    }
}

// An advance order moves the runners ahead on the next bases with it; a
// return order the runners behind on the bases below.
void spreadorders(void)
{
    // Going upwards lets an order travel: one on first marks second, and when the man on second
    // has his turn he marks third.
    for (int k = 0; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || RULES_IsOut(r) || r->basereached > BASE_THIRD ||
            baserun.baseorders[r->basereached] != ORDER_ADVANCE)
            continue;
        for (int j = k + 1; j < 4; j++) {
            const ACTORSTRUCT *a = gamestate.runners[j];
            if (a != nullptr && !RULES_IsOut(a) && a->basereached == r->basereached + 1 && a->basereached <= BASE_THIRD)
                baserun.baseorders[a->basereached] = ORDER_ADVANCE;
        }
    }
    // Downwards for the same reason: a return on third marks second, which then marks first.
    for (int k = 3; k >= 0; k--) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || RULES_IsOut(r) || r->basereached < BASE_FIRST || r->basereached > BASE_THIRD ||
            baserun.baseorders[r->basereached] != ORDER_RETURN)
            continue;
        for (int j = k - 1; j >= 0; j--) {
            const ACTORSTRUCT *b = gamestate.runners[j];
            if (b != nullptr && !RULES_IsOut(b) && b->basereached + 1 == r->basereached)
                baserun.baseorders[b->basereached] = ORDER_RETURN;
        }
    }
}

// A runner steered by hand.
void steer(ACTORSTRUCT *r)
{
    const CONTROLSLOTSTRUCT *s = r->control;
    bool advance = CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ALLADVANCE) ||
                   CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ADVANCEHERE);
    bool back = CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_ALLRETURN) ||
                CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_RETURNHERE);
    // In this state the controller only changes the size of the lead; the running and sliding
    // orders below are not reached.
    if (managerio::play()[PLAY_STEALSTATE] == 0) {
        if (onbase(r) && advance)
            RULES_LeadStepOff(r);
        else if (onbase(r) && back)
            RULES_LeadStepBack(r);
        return;
    }
    if (CONTROL_ActorButtonKind(r) == BUTTON_SLIDE)
        ACTOR_PauseRun(r, 15);
    // The batter on his way to first holds no base yet, so his slide has to be handled before the
    // test that turns away everyone not on one.
    if (r->basereached == BASE_HOME && r->targetbase == BASE_FIRST &&
        CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_FEETFIRST))
        RULES_SlideFeetFirst(r);
    if (!onbase(r))
        return;
    if (advance || back)
        r->lineupword |= RUNNER_HUMANORDER;
    // The order of these tests settles inputs that come together: a feet-first slide beats a dive
    // back, which beats a head-first slide, and a plain advance or return comes last.
    if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_FEETFIRST)) {
        RULES_SlideFeetFirst(r);
    } else if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_RETURNHERE) && RULES_LeadSteps(r) > 0) {
        RULES_DiveBack(r);
    } else if (CONTROL_QueryAction(s, ACTIONKIND_RUNNER, RUNNERACTION_HEADFIRST)) {
        RULES_SlideHeadFirst(r);
    } else if (advance) {
        RULES_SendToBase(r, r->basereached + 1, SEND_ADVANCE);
        if (gamestate.flowstate == FLOW_PITCHRESULT)
            RULES_SetSendOrder(r, 1);
    } else if (back) {
        // A man who has already taken a new base gives it up one at a time: begun on first and
        // standing on second, his base reached drops from 2 to 1, and the call below sends him to
        // first.
        if (r->basereached > r->startbase && RUNNER_IsAtBase(r->position, r->basereached))
            r->basereached--;
        RULES_SendToBase(r, r->basereached, SEND_ADVANCE);
    }
}

// A runner who must retouch is walked back to the base he began on.
void retouch(ACTORSTRUCT *r, int k)
{
    r->lineupword |= LINEUP_ONFIELD;
    // A head-first slide leaves him alone while it plays; its last frame
    // stays on him after it, and a runner who slid home before the catch
    // must still go back.
    bool sliding = r->motion.sequence == MOTION_HEADFIRST && !(r->motion.flags & MOTIONFLAG_ENDED);
    if ((RULES_IsRunning(r) && r->targetbase == k) || sliding)
        return;
    // With a target beyond scoring his run is over, so its tick count and the animation lock are
    // cleared before he is sent back.
    if (r->targetbase > BASE_SCORED) {
        r->runticks = 0;
        r->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
    }
    // Each call takes off one base at most, and only when he stands at his target. Runner 1
    // standing on third is sent to second first and, once there, to first.
    if (r->basereached > k && !RULES_IsRunning(r) && RUNNER_IsAtBase(r->position, r->targetbase))
        r->basereached = static_cast<uint8_t>(r->basereached - 1);
    RULES_SendToBase(r, r->basereached, SEND_ADVANCE);
}

// The orders of his side for a runner on base.
void sideorders(ACTORSTRUCT *r, int k, bool pitchphase)
{
    int b = r->basereached;
    bool advance = baserun.allorder == ORDER_ADVANCE || baserun.baseorders[b] == ORDER_ADVANCE;
    bool back = baserun.allorder == ORDER_RETURN || baserun.baseorders[b] == ORDER_RETURN;
    // With hand running on, steer carries out the orders of a controlled runner, and side orders
    // move nobody.
    if (handrunning())
        return;
    if (advance) {
        // Before the pitch an order only changes the lead and makes no decision.
        if (phase() == PHASE_PREPITCH) {
            RULES_LeadStepOff(r);
        } else if ((baserun.allorder == ORDER_ADVANCE || RULES_RunnerSharingBase(r) == nullptr) &&
                   (phase() != PHASE_PICKOFF || r->reactiondelay == 0)) {
            decide(k, RUN_ADVANCE, 0, baserun.slideplan[k]);
            r->lineupword |= RUNNER_HUMANORDER;
            if (pitchphase)
                RULES_SetSendOrder(r, 1);
        }
    } else if (back) {
        if (phase() == PHASE_PREPITCH) {
            RULES_LeadStepBack(r);
        } else {
            if (r->basereached > r->startbase && RUNNER_IsAtBase(r->position, r->basereached))
                r->basereached = static_cast<uint8_t>(r->basereached - 1);
            decide(k, RUN_HOLD, 0, baserun.slideplan[k]);
            r->lineupword |= RUNNER_HUMANORDER;
            if (pitchphase)
                RULES_SetSendOrder(r, 0);
            // The order is used up here, so a later runner on the same base does not obey it again
            // this tick. The index is the base he had before any step down above.
            baserun.baseorders[b] = ORDER_NONE;
        }
    }
}

void computerdecision(ACTORSTRUCT *r, int k)
{
    // With hand running on, a runner who reaches this point has no controller, so the computer
    // decides for him even on a person's side.
    bool computer = handrunning() || !CONTROL_ActorSideHuman(r);
    bool forced = (r->lineupword & RUNNER_FORCED) != 0;
    // The hold set here is only a default: the calls below come later and may replace it.
    bool stale = baserun.quietticks > BASERUN_QUIETLIMIT && computer;
    if (stale)
        decide(k, RUN_HOLD, 3, SLIDE_NORMAL);
    switch (phase()) {
    case PHASE_PREPITCH:
        if (computer)
            RULES_DecideLead(k, r);
        break;
    // A runner on a person's side is judged during the pitch only once he carries a send order.
    case PHASE_PITCH:
        if (computer || RULES_SendOrder(r) != 0)
            RULES_DecideJump(k, r);
        break;
    case PHASE_PICKOFF: RULES_DecidePickoffReturn(k, r); break;
    case PHASE_INPLAY: {
        // A play gone quiet ends with the runners going back: judged on, a
        // runner pulled up between bases would wait there for the defence
        // while the pitcher holding the ball waits for him to settle. Not
        // one a runner from behind has joined on his base: going back is
        // staying, and neither of the two would ever hold the base.
        const ACTORSTRUCT *on = RULES_RunnerStandingOn(r->basereached);
        bool pushed = forced || (on != nullptr && on != r);
        // For a quiet play and a runner nobody pushes, this skips the judgement and lets the hold
        // above stand. A forced runner is judged even on a person's side.
        if ((computer || forced) && !(stale && !pushed))
            RULES_DecideInPlay(k, r);
        break;
    }
    case PHASE_DEAD:
        if (computer)
            RULES_DecideDeadBall(k);
        break;
    default: break;
    }
}

void decisions(bool pitchphase)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        // Only the decision is cleared. The slide plan stays from earlier ticks, and sideorders
        // passes it on unchanged.
        baserun.decision[k] = RUN_NONE;
        if (r == nullptr || RULES_IsOut(r) || RULES_IsLocked(r))
            continue;
        bool retouching = (r->lineupword & RUNNER_RETOUCH) != 0;
        // While the ball can still be caught, the start base is frozen at the base he held before,
        // which is what a return is measured against. Otherwise it follows him, with first as the
        // lowest value.
        if (!managerio::play()[PLAY_CATCHABLE] && !retouching)
            r->startbase = static_cast<uint8_t>(r->basereached > 1 ? r->basereached : 1);
        // Retouching comes before everything else, so neither a controller nor a side order can
        // stop it.
        if (retouching) {
            retouch(r, k);
            continue;
        }
        if (steeredbyhand(r)) {
            steer(r);
            continue;
        }
        if (onbase(r) && phase() != PHASE_DEAD)
            sideorders(r, k, pitchphase);
        // A runner under a person's order is left alone by the computer, so the order is not
        // undone in the same tick.
        if (onbase(r) && !(r->lineupword & RUNNER_HUMANORDER) && r->reactiondelay == 0)
            computerdecision(r, k);
    }
}

// Computer runners keep their distance from each other.
void spacing(void)
{
    // All directions are read before any runner is judged.
    int dirs[4] = {};
    for (int k = 0; k < 4; k++)
        if (const ACTORSTRUCT *r = gamestate.runners[k])
            dirs[k] = direction(r);
    auto live = [](int k) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r);
    };
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        // Left out are men steered by a controller, those who must retouch, forced runners and
        // those still reacting: stopping a forced man, for one, would block the base for the man
        // behind.
        if (!movable(r) || r->control != nullptr || (r->lineupword & (RUNNER_RETOUCH | RUNNER_FORCED)) ||
            r->reactiondelay != 0 || baserun.decision[k] == RUN_FORCED)
            continue;
        // Each gap is the distance to the man in front, so the gap behind runner k is found under
        // the runner behind him.
        int32_t behindgap = NOBEHIND, aheadgap = baserun.gap[k];
        int behinddir = 0, aheaddir = 0;
        for (int j = k - 1; j >= 0; j--)
            if (live(j) && !(j == 0 && baserun.flyball)) {
                behindgap = baserun.gap[j];
                behinddir = dirs[j];
                break;
            }
        bool ahead = false;
        for (int j = k + 1; j < 4 && !ahead; j++)
            if (live(j)) {
                aheaddir = dirs[j];
                ahead = true;
            }
        if (!ahead)
            aheadgap = NOAHEAD;
        // The four tests run in order and the last that applies wins. A man running on with 35 to
        // the next pulls up, but if that man is coming back and he himself is off his base, the
        // hold at the end replaces it. Each needs a second tick to take effect.
        if (dirs[k] == -1 && behindgap < CLOSEGAP)
            decide(k, RUN_PULLUP, 1, SLIDE_NORMAL);
        if (dirs[k] == 1 && aheadgap < CLOSEGAP)
            decide(k, RUN_PULLUP, 1, SLIDE_NORMAL);
        if (behinddir == 1 && behindgap < NEARGAP)
            decide(k, RUN_ADVANCE, 1, SLIDE_NORMAL);
        if (aheaddir == -1 && aheadgap < NEARGAP && !RUNNER_IsAtBase(r->position, r->basereached))
            decide(k, RUN_HOLD, 1, SLIDE_NORMAL);
    }
}

void carryout(int k, ACTORSTRUCT *r)
{
    int column = gamestate.plans[0].runset[k];
    // The plan may lie outside the profile table's three columns, so it is brought into 0 to 2.
    column = column < 0 ? 0 : column > 2 ? 2 : column;
    int b = r->basereached, f = baserun.slideplan[k];
    bool feetfirst = (r->lineupword & RUNNER_FEETFIRST) != 0;
    switch (baserun.decision[k]) {
    case RUN_PULLUP: RULES_RunnerCanTurn(r); break;
    case RUN_ADVANCE:
    case RUN_FORCED:
        RULES_SendToBase(r, b + 1, SEND_ADVANCE);
        if (f == SLIDE_NORMAL) {
            RULES_PlanSlide(k, r, runprofile[12][column], runprofile[14][column]);
        } else if (f == SLIDE_PAUSE) {
            RULES_PlanSlide(k, r, runprofile[14][column], 10000);
            // The ready mark is only for a man not yet sliding. It lasts one tick, since execute
            // clears it before each decision is carried out.
            if (!(r->lineupword & RUNNER_SLIDING))
                r->lineupword |= RUNNER_SLIDEREADY;
            ACTOR_PauseRun(r, 15);
        }
        break;
    case RUN_HOLD:
        RULES_SendToBase(r, b, SEND_ADVANCE);
        // A normal hold becomes a slide only when this time test says so and he is not already
        // going in feet first.
        if (f == SLIDE_NORMAL && !feetfirst && baserun.totaltimes[b] - runprofile[13][column] < baserun.tback[k]) {
            RULES_SlideFeetFirst(r);
        } else if (f == SLIDE_PAUSE) {
            if (!feetfirst)
                RULES_SlideFeetFirst(r);
            if (!(r->lineupword & RUNNER_SLIDING))
                r->lineupword |= RUNNER_SLIDEREADY;
            ACTOR_PauseRun(r, 15);
        } else if (f == SLIDE_LATE && !feetfirst) {
            RULES_LateSlide(r);
        }
        break;
    case RUN_SHUFFLEOFF:
    case RUN_SHUFFLEBACK:
        // The shuffles apply only off the base; a man standing on it stays there.
        if (!RUNNER_IsAtBase(r->position, r->basereached)) {
            if (baserun.decision[k] == RUN_SHUFFLEOFF)
                RULES_ShuffleOff(r);
            else
                RULES_ShuffleBack(r);
            r->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
        }
        break;
    default: break;
    }
}

void execute(void)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!movable(r) || steeredbyhand(r))
            continue;
        // Both marks are dropped every tick, so they last only as long as the decision behind them
        // is repeated.
        r->lineupword &= ~(RUNNER_TAGPENDING | RUNNER_SLIDEREADY);
        // Slide orders apply even when there is no decision this tick, which is why they come
        // before the test for one.
        if (baserun.feetfirst || RULES_SendOrder(r) != 0)
            RULES_SlideFeetFirst(r);
        else if (baserun.headfirst)
            RULES_SlideHeadFirst(r);
        if (baserun.sliderequest)
            ACTOR_PauseRun(r, 15);
        int d = baserun.decision[k];
        // A tick without a decision neither counts nor resets, so the repeats go on from where
        // they were when the same decision returns.
        if (d == RUN_NONE)
            continue;
        // A change of decision starts again at 0. With a persistence of 3 the repeats 0, 1 and 2
        // are waited out and the fourth tick acts, then every further one while it holds.
        baserun.repeats[k] = d == baserun.previous[k] ? baserun.repeats[k] + 1 : 0;
        baserun.previous[k] = d;
        if (baserun.persist[k] > baserun.repeats[k])
            continue;
        carryout(k, r);
    }
}

bool passable(const ACTORSTRUCT *r)
{
    return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r) && onbase(r);
}

// Near either end of his stretch a runner is held instead of being called out, so a small overlap
// at a base costs nothing.
bool atbaseornext(const ACTORSTRUCT *r)
{
    return RUNNER_IsAtBase(r->position, r->basereached) || RUNNER_IsAtBase(r->position, r->basereached + 1);
}

void callout(ACTORSTRUCT *r)
{
    RUNNER_UmpireCall(r, r->targetbase, 0);
    RULES_RecordOut(r);
}

// Runners never overtake the man in front: a computer runner is held up,
// one steered by a person (or passing one who is) is out between the bases.
void passingrule(void)
{
    const ACTORSTRUCT *lead = nullptr;
    // From the front man backwards, for runners going forward: each is compared with the nearest
    // man ahead who is still on the bases. Here the one who overtakes is called out.
    for (int k = 3; k >= 0; k--) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!passable(r))
            continue;
        if (lead != nullptr && r->basereached < r->targetbase && RULES_BasePathProgress(r) > RULES_BasePathProgress(lead)) {
            if ((r->control == nullptr && lead->control == nullptr) || atbaseornext(r))
                ACTOR_HoldAt(r, lead->position);
            else
                callout(r);
        }
        lead = r;
    }
    ACTORSTRUCT *trail = nullptr;
    // The same from the rear forwards, for men going back or standing still. When such a man ends
    // up behind the one who followed him, it is the follower who is out.
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!passable(r))
            continue;
        if (trail != nullptr && !(r->basereached < r->targetbase) &&
            RULES_BasePathProgress(r) < RULES_BasePathProgress(trail)) {
            if ((r->control == nullptr && trail->control == nullptr) || atbaseornext(r))
                ACTOR_HoldAt(r, trail->position);
            else if (!RULES_IsOut(trail))
                callout(trail);
        }
        trail = r;
    }
}

// A runner who leaves his base as the catch is made marks the sacrifice fly.
void tagupnotice(void)
{
    // A reference, so the mark set below goes into the play state itself. Once set, it also stops
    // this step from looking again.
    uint8_t &sacfly = managerio::play()[PLAY_SACFLY];
    if (managerio::play()[PLAY_STEALSTATE] == 0 || sacfly == 0 || (sacfly & SACFLY_LEFT) || managerio::play()[PLAY_OUTS] >= 3)
        return;
    for (int k = 0; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        // He must be leaving the base he was awarded for the next one and still be within
        // TAGUP_UNITS of it. One such runner is enough.
        if (r != nullptr && r->awardbase == r->basereached && r->targetbase == r->basereached + 1 &&
            RULES_GroundDistance(r->position, RULES_BasePoint(r->basereached)) < TAGUP_UNITS) {
            sacfly |= SACFLY_LEFT;
            return;
        }
    }
}

} // namespace

// Also forgets what the tick carries over, the quiet ticks and the repeat counts, so an old
// decision cannot count towards a new one.
void RULES_ResetBaseRunning(void) { baserun = BASERUNSTRUCT{}; }

// The order of the steps matters: orders have to be in before decisions are made, spacing may
// overrule those decisions, and only then does execute act on them. The passing rule looks at the
// targets that result, and the runs are scored last.
void RULES_BaseRunningTick(void)
{
    bool pitchphase = phase() == PHASE_PITCH;
    RULES_DetectArrivals();
    baserun.quietticks++;
    // An order holds only for the tick in which it is asked, so a released button leaves nothing
    // behind.
    baserun.allorder = ORDER_NONE;
    baserun.sliderequest = baserun.feetfirst = baserun.headfirst = 0;
    memset(baserun.baseorders, 0, sizeof baserun.baseorders);
    baserun.allhold = 0;
    const ACTORSTRUCT *batter = gamestate.batter;
    // With two out a catch ends the inning and nobody has to wait for it, so the ball counts as a
    // fly only below two outs or once the batter himself is out.
    baserun.flyball = managerio::play()[PLAY_CATCHABLE] && (managerio::play()[PLAY_OUTS] < 2 || (batter != nullptr && RULES_IsOut(batter)));
    gatherorders(pitchphase);
    // Before the pitch orders are not spread, so a lead step moves only the runner it was meant
    // for. The batter's controller may then call everyone back or start a steal.
    if (phase() != PHASE_PREPITCH) {
        spreadorders();
    } else if (batter != nullptr && batter->control != nullptr) {
        if (CONTROL_QueryAction(batter->control, ACTIONKIND_BATTER, BATTERACTION_ALLRETURN) && !handrunning())
            baserun.allorder = ORDER_RETURN;
        if (CONTROL_QueryAction(batter->control, ACTIONKIND_BATTER, BATTERACTION_STEAL))
            RULES_SendRunners(CONTROL_ActorBaseDirection(batter));
    }
    RULES_UpdateRunEstimates();
    decisions(pitchphase);
    spacing();
    execute();
    passingrule();
    tagupnotice();
    RULES_ScoreRuns();
}
