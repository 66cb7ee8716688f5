// Substitutions in the 3D game: a roster player into a fielding slot, two
// fielders trading places, and the computer manager's checks before each
// batter (pitching change, pinch hitter, fielder replacements).
#include <utility>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/sim/defense.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"
#include "game/sim/pitcher.h"
#include "game/sim/sim.h"

using namespace managerio;

namespace {

// Puts roster players into lineup places and decides when a computer-run side should do so. The
// checks choose a roster slot and hand it to MANAGER_SubstitutePlayer, which has
// MANAGER_UpdateLineupAfterSub rewrite the actor and then refreshes what depends on him. A pinch
// hitter for the pitcher takes the pitcher's place in the lineup, so the pitching check has to run
// once that side fields again. DEFENSE_SwapPositions works apart from this, exchanging two whole
// actor records.
enum { ENTERED_A = 47, ENTERED_B = 48 }; // rating codes: word 3 bits 21 and 22

bool computer(int side) { return !CONTROL_SideAssigned(side); }

} // namespace

int MANAGER_UpdateLineupAfterSub(int side, int place, int slot)
{
    if (side < 0 || side > 1 || place < 0 || place > 9 || slot < 0 || slot >= STATS_SIDESLOTS)
        return 0;
    ACTORSTRUCT *a = actor(side, place);
    if (slotof(a) == slot)
        return 0;
    // Bits 0-4 take the roster slot and bit 5 the side, so slot 20 of side 1 gives 52; the higher
    // bits stay as they were.
    a->lineupword = (a->lineupword & ~0x3Fu) | static_cast<uint32_t>(slot) | static_cast<uint32_t>(side) << 5;
    a->card = &gamestate.cards[side][slot];
    // A pinch hitter who is no listed pitcher skips this, so PLAY_PITCHER keeps naming the man he
    // replaced until a real pitcher enters and that man's save is settled.
    if (place == POS_P && listedpitcher(side, slot)) {
        PITCHER_EnterGame(a);
        if (PITCHRATINGSTRUCT *r = ratingsof(side, slot)) {
            PLAYERDB_SetPitcherField(r, ENTERED_A, 0);
            PLAYERDB_SetPitcherField(r, ENTERED_B, 0);
        }
    }
    if (play()[PLAY_RUNSTATE] == RUNSTATE_RUNNING)
        STATS_CreditGamePlayed(a);
    // A pinch hitter at the plate: his own day, not the man he replaced.
    if (a == gamestate.batter)
        FLOW_BuildBatterDayText();
    return 1;
}

void MANAGER_SubstitutePlayer(int side, int place, int slot)
{
    if (side < 0 || side > 1 || place < 0 || place > 9)
        return;
    ACTORSTRUCT *a = actor(side, place);
    // Read before the update, which overwrites the slot.
    int outgoing = slotof(a);
    if (computer(side))
        OVERLAY_AddSubstitution(side, slot, outgoing, place);
    if (!MANAGER_UpdateLineupAfterSub(side, place, slot))
        return;
    MOTION_SetPlayerScale(side, place);
    // A new batter, or a new pitcher facing him: he picks his side again.
    ACTORSTRUCT *b = gamestate.batter;
    bool newpitcher = place == POS_P && side != batting();
    if (b != nullptr && (a == b || newpitcher) && !(b->status & STATUS_OUT))
        BATTER_SetSide();
}

void DEFENSE_SwapPositions(int side, int a, int b)
{
    if (side < 0 || side > 1 || a < 0 || a > 9 || b < 0 || b > 9 || a == b)
        return;
    ACTORSTRUCT *x = actor(side, a), *y = actor(side, b);
    // The records trade whole, so whatever points at an actor or depends on his place must be set
    // right afterwards.
    std::swap(*x, *y);
    for (ACTORSTRUCT *p : {x, y}) {
        p->motion.actor = p;
        p->positionindex = static_cast<uint8_t>(p - actor(side, 0));
        if (p->control != nullptr)
            p->control->actor = p;
    }
    for (int place : {a, b}) {
        ACTORSTRUCT *p = actor(side, place);
        gamestate.positionslots[side][place] = static_cast<uint8_t>(slotof(p));
        if (p->lineupword & LINEUP_ONFIELD)
            ACTOR_StartRun(p, p->position, gamestate.fieldpoints.spots[place], p->targetbase);
    }
}

void MANAGER_CheckPitchingChange(void)
{
    int side = 1 - batting();
    if (!computer(side) || !unusedpitcher(side, false))
        return;
    int current = slotof(actor(side, 1));
    bool pitcher = MANAGER_PitcherSlotIsPitcher(side);
    // A pinch hitter still in the pitcher's place fails the first test and has to be replaced,
    // however fresh he is.
    if (pitcher && !worn(side, current) && !tired(side, current) && !MANAGER_ShouldPullPitcher())
        return;
    int m = MANAGER_BestReliever(side, 2), c = MANAGER_BestReliever(side, 3);
    int a = MANAGER_BestReliever(side, -1);
    int choice;
    // With nine innings, the 7th still asks for the middle reliever and the 8th turns to the
    // closer.
    if (play()[PLAY_INNINGS] - inning() >= 2)
        choice = m >= 0 && m < 100 ? m : c;
    else
        choice = c >= 0 && c < 100 ? c : m;
    if (choice < 0)
        choice = a;
    // A result of 100 or more marks a tired man: 113 is slot 13. He is refused if he has more
    // injury days than the current pitcher.
    if (choice >= 100) {
        int tiredslot = choice - 100;
        if (pitcher && field(side, tiredslot, CARD_INJURYDAYS) > field(side, current, CARD_INJURYDAYS))
            return;
        choice = tiredslot;
    }
    if (choice < 0)
        return;
    MANAGER_SubstitutePlayer(side, POS_P, choice);
    PITCHER_ReadyReliever(side, choice);
}

void MANAGER_CheckPinchHitter(void)
{
    int side = batting();
    ACTORSTRUCT *b = gamestate.batter;
    if (b == nullptr || b != actor(side, 1) || !computer(side) || !unusedpitcher(side, true))
        return;
    // Starting from the batter's own rating means only a strictly better hitter displaces him, and
    // the lowest slot wins a tie.
    int candidate = slotof(b), best = MANAGER_HitterRating(side, candidate);
    for (int slot = 0; slot < rosterslots(side); slot++) {
        if (STATS_AppearedThisGame(side, slot) || worn(side, slot) || inlineup(side, slot))
            continue;
        int h = MANAGER_HitterRating(side, slot);
        if (h > best) {
            best = h;
            candidate = slot;
        }
    }
    if (candidate != slotof(b) && MANAGER_DecidePinchHit(candidate))
        MANAGER_SubstitutePlayer(side, POS_P, candidate);
}

void MANAGER_ReplaceFielder(ACTORSTRUCT *who)
{
    // Actors lie ten to a side, so index 14 is place 4 of side 1.
    int side = sideof(who), slot = slotof(who), place = static_cast<int>(who - gamestate.actors) % 10;
    if (!computer(side) || !unusedbench(side))
        return;
    bool hit = false;
    if (inning() > 5) {
        int errors = STATS_Get(side, slot, 1, 45, 0);
        // Three or more errors give about one chance in ten, one or two a fifth of that; without
        // errors nothing is drawn.
        if (errors > 2)
            hit = GAME_Random() < 3276;
        else if (errors > 0)
            hit = GAME_Random() < 655;
    }
    if (!worn(side, slot) && !hit)
        return;
    int winner = MANAGER_BestReplacement(side, slot, place);
    if (winner >= 0)
        MANAGER_SubstitutePlayer(side, place, winner);
}

void MANAGER_CheckFielderReplacements(void)
{
    int last = gamesettings.designatedhitter ? 9 : 8;
    for (int side = 0; side < 2; side++)
        for (int place = 0; place <= last; place++)
            if (place != POS_P)
                MANAGER_ReplaceFielder(actor(side, place));
}
