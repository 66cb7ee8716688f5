// What the manager pages read of the two clubs in the game.
#include "game/present/emanagerroster.h"

#include "game/league/playerdb.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"

// Answers questions about the two clubs straight from gamestate on each call and keeps nothing of
// its own. The readers build on one another: a batting place leads through EMROSTER_OrderPlace to
// a lineup place, and EMROSTER_PlaceSlot turns that into a roster slot by way of the actor
// standing there. Range checks sit in the lower readers, so a -1 from one can be passed to the
// next and comes out as nobody.
bool EMROSTER_ValidSide(int side)
{
    return side == 0 || side == 1;
}

namespace {

enum { PITCH_WARMUP = 50 };

bool validslot(int side, int slot)
{
    return EMROSTER_ValidSide(side) && slot >= 0 && slot < EMROSTER_Players(side);
}

int rosterslotof(const ACTORSTRUCT *a)
{
    // The low five bits hold the slot; bit 5, read in EMROSTER_RunnerBase, holds the side.
    return static_cast<int>(a->lineupword & 0x1F);
}

} // namespace

int EMROSTER_BattingSide(void)
{
    return gamestate.play.b[PLAY_BATTINGSIDE] & 1;
}

int EMROSTER_Players(int side)
{
    if (!EMROSTER_ValidSide(side))
        return 0;
    int n = gamestate.play.b[PLAY_PLAYERS + side];
    return n < STATS_SIDESLOTS ? n : STATS_SIDESLOTS;
}

int EMROSTER_Card(int side, int slot, int field)
{
    return validslot(side, slot) ? PLAYERDB_CardField(&gamestate.cards[side][slot], field) : 0;
}

int EMROSTER_IsPitcher(int side, int slot)
{
    return validslot(side, slot) && EMROSTER_Card(side, slot, CARD_POSITION) == POS_P;
}

int EMROSTER_DesignatedHitter(void)
{
    return gamesettings.designatedhitter != 0;
}

int EMROSTER_OrderPlace(int side, int k)
{
    if (!EMROSTER_ValidSide(side) || k < 0 || k > 8)
        return -1;
    int code = gamestate.battingorder[side][k];
    if (code > 9)
        return -1;
    // With a designated hitter in use, the order entry coded as the pitcher stands for the
    // hitter's place, so EMROSTER_OrderOf finds no batting place for POS_P.
    return EMROSTER_DesignatedHitter() && code == POS_P ? POS_DH : code;
}

int EMROSTER_OrderOf(int side, int place)
{
    for (int k = 0; k < 9; k++)
        if (EMROSTER_OrderPlace(side, k) == place)
            return k;
    return -1;
}

int EMROSTER_NextOrderPlace(int side)
{
    return EMROSTER_ValidSide(side) ? gamestate.play.b[PLAY_ORDERPLACE + side] % 9 : 0;
}

int EMROSTER_PlaceSlot(int side, int place)
{
    if (!EMROSTER_ValidSide(side) || place < 0 || place > 9)
        return -1;
    // Actors lie ten to a side: side 1, place 3 is actor 13.
    int slot = rosterslotof(&gamestate.actors[10 * side + place]);
    return slot < EMROSTER_Players(side) ? slot : -1;
}

int EMROSTER_PlaceOf(int side, int slot)
{
    if (!validslot(side, slot))
        return -1;
    // The tenth place counts only with a designated hitter; otherwise whoever is left there is not
    // in the lineup.
    int places = EMROSTER_DesignatedHitter() ? 10 : 9;
    for (int place = 0; place < places; place++)
        if (EMROSTER_PlaceSlot(side, place) == slot)
            return place;
    return -1;
}

int EMROSTER_InLineup(int side, int slot)
{
    return EMROSTER_PlaceOf(side, slot) >= 0;
}

int EMROSTER_UpcomingSlot(int side, int k)
{
    // k counts on from the next batter and wraps after nine: next place 7 with k = 3 gives place
    // 1.
    int place = EMROSTER_OrderPlace(side, (EMROSTER_NextOrderPlace(side) + k) % 9);
    return EMROSTER_PlaceSlot(side, place);
}

int EMROSTER_CurrentPitcher(int side)
{
    if (!EMROSTER_ValidSide(side))
        return -1;
    int slot = gamestate.play.b[PLAY_PITCHER + side];
    return validslot(side, slot) ? slot : -1;
}

int EMROSTER_WarmingSlot(int side, int w)
{
    if (!EMROSTER_ValidSide(side) || w < 0 || w > 1)
        return -1;
    int slot = gamestate.warming[side][w];
    return EMROSTER_IsPitcher(side, slot) ? slot : -1;
}

int EMROSTER_WarmingPlace(int side, int slot)
{
    // An empty warm-up place reads as -1, so without the slot >= 0 test a slot of -1 would match
    // it.
    for (int w = 0; w < 2; w++)
        if (slot >= 0 && EMROSTER_WarmingSlot(side, w) == slot)
            return w;
    return -1;
}

int EMROSTER_WarmUpLevel(int side, int slot)
{
    if (!validslot(side, slot))
        return 0;
    int index = gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
    return index < STATS_SIDEPITCHERS ? PLAYERDB_PitcherField(&gamestate.ratings[side][index], PITCH_WARMUP) : 0;
}

int EMROSTER_RunnerBase(int side, int slot)
{
    for (int base = 1; base <= 3; base++) {
        const ACTORSTRUCT *a = gamestate.runners[base];
        // Both clubs use the same slot numbers, so the side bit has to match as well.
        if (a != nullptr && slot >= 0 && rosterslotof(a) == slot && static_cast<int>(a->lineupword >> 5 & 1) == side)
            return base;
    }
    return 0;
}

int EMROSTER_PostSeason(void)
{
    return SEASON_InPlayoffs();
}
