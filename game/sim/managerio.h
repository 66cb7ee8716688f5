// What the manager's modules (and the fielders, the base runners and the
// manager's panels) read of the game being played.
#ifndef GAME_SIM_MANAGERIO_H
#define GAME_SIM_MANAGERIO_H

#include "game/league/stats.h"
#include "game/records/gamestate.h"
#include "game/sim/manager.h"

namespace managerio {

inline uint8_t *play(void) { return gamestate.play.b; }
inline int batting(void) { return play()[PLAY_BATTINGSIDE] & 1; }
inline int balls(void) { return play()[PLAY_BALLS]; }
inline int strikes(void) { return play()[PLAY_STRIKES]; }
inline int outs(void) { return play()[PLAY_OUTS]; }
inline int inning(void) { return play()[PLAY_INNING]; }

// Codes the batter, pitcher and manager modules share.
enum {
    NOSLOT = 8,             // PLAY_OFFENCESLOT or PLAY_DEFENCESLOT: no menu open
    SOUND_CLICK = 102,
    KIND_BUNT = 3,    // the swing kind of a bunt
    CARD_CONTACT = 15,
};

// The strategy record the batter, the runners and the menus read.
inline STRATEGYSTRUCT &plan(void) { return gamestate.plans[0]; }
// The batter's stance (0..11) and the side of the plate he stands on (1 left).
inline int stance(void) { return play()[PLAY_STANCE] <= 11 ? play()[PLAY_STANCE] : 0; }
inline int batterside(void) { return play()[PLAY_BATTERLEFT] ? 1 : 0; }

inline int sideof(const ACTORSTRUCT *a) { return static_cast<int>(a->lineupword >> 5 & 1); }
inline int slotof(const ACTORSTRUCT *a) { return static_cast<int>(a->lineupword & 0x1F); }
inline ACTORSTRUCT *actor(int side, int place) { return &gamestate.actors[10 * side + place]; }

// A card field of a side's roster slot (0 past the roster).
inline int field(int side, int slot, int f)
{
    return slot >= 0 && slot < STATS_SIDESLOTS ? PLAYERDB_CardField(&gamestate.cards[side][slot], f) : 0;
}
// A card field of an actor (0 for nobody).
inline int afield(const ACTORSTRUCT *a, int f)
{
    return a != nullptr && a->card != nullptr ? PLAYERDB_CardField(a->card, f) : 0;
}
inline int bucket(int rating) { return MANAGER_RatingBucket(rating); }

// The pitcher ratings record of a side's roster slot, null without one.
inline PITCHRATINGSTRUCT *ratingsof(int side, int slot)
{
    if (slot < 0 || slot >= STATS_SIDESLOTS)
        return nullptr;
    int index = play()[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
    return index < STATS_SIDEPITCHERS ? &gamestate.ratings[side][index] : nullptr;
}
inline int pitcherindex(int side, int slot)
{
    return slot >= 0 && slot < STATS_SIDESLOTS ? play()[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot] : 255;
}
inline int rosterslots(int side)
{
    int n = play()[PLAY_PLAYERS + side];
    return n < STATS_SIDESLOTS ? n : STATS_SIDESLOTS;
}
inline bool listedpitcher(int side, int slot) { return field(side, slot, CARD_POSITION) == POS_P; }
// 1 when the roster slot fills one of the side's fielding slots now.
inline bool inlineup(int side, int slot)
{
    for (int place = 0; place < 10; place++)
        if (slotof(actor(side, place)) == slot)
            return true;
    return false;
}
enum { CONDITION_TIRED = 11 };
inline bool worn(int side, int slot) { return field(side, slot, CARD_INJURYTYPE) >= CONDITION_TIRED; }

// A pitcher is tired below half his full energy.
inline bool tired(int side, int slot)
{
    const PITCHRATINGSTRUCT *r = ratingsof(side, slot);
    if (r == nullptr)
        return false;
    return PLAYERDB_PitcherField(r, PITCH_ENERGY) < MANAGER_RatingLevel(PLAYERDB_PitcherField(r, PITCH_STAMINA)) / 2;
}

// Runners on first, second and third between pitches.
inline ACTORSTRUCT *runner(int base) { return gamestate.runners[base]; }
inline int basescode(void)
{
    return (runner(1) != nullptr) + 2 * (runner(2) != nullptr) + 4 * (runner(3) != nullptr);
}
// A fresh bench player: no appearance this game, not a listed pitcher and
// not in the lineup. The appearance flag is asked first: it is the cheapest
// test, and every starter fails it.
inline bool unusedbench(int side)
{
    for (int slot = 0; slot < rosterslots(side); slot++)
        if (!STATS_AppearedThisGame(side, slot) && !listedpitcher(side, slot) && !inlineup(side, slot))
            return true;
    return false;
}
// A listed pitcher who has not appeared this game (and, with rested24, has
// no days out).
inline bool unusedpitcher(int side, bool rested24)
{
    for (int slot = 0; slot < rosterslots(side); slot++)
        if (listedpitcher(side, slot) && !STATS_AppearedThisGame(side, slot) &&
            (!rested24 || field(side, slot, CARD_INJURYDAYS) == 0))
            return true;
    return false;
}

inline int lead(void) { return gamestate.runs[batting()] - gamestate.runs[1 - batting()]; }

} // namespace managerio

#endif
