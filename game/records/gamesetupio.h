// Private to game set-up: the in-game records of a side's roster slot.
#ifndef GAME_RECORDS_GAMESETUPIO_H
#define GAME_RECORDS_GAMESETUPIO_H

#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"

namespace gamesetupio {

inline PLAYERCARDSTRUCT *card(int side, int slot) { return &gamestate.cards[side][slot]; }
inline int cardfield(int side, int slot, int field) { return PLAYERDB_CardField(card(side, slot), field); }
inline bool ispitcher(int side, int slot) { return cardfield(side, slot, CARD_POSITION) == POS_P; }
inline bool hurt(int side, int slot) { return cardfield(side, slot, CARD_INJURYTYPE) >= SETUP_HURT; }
inline int players(int side) { return gamestate.play.b[PLAY_PLAYERS + side]; }

// The slot's ratings record, or null when he has no pitcher index.
inline PITCHRATINGSTRUCT *ratings(int side, int slot)
{
    int index = gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
    return index < STATS_SIDEPITCHERS ? &gamestate.ratings[side][index] : nullptr;
}

inline int fullenergy(const PITCHRATINGSTRUCT *r) { return PLAYERDB_FullEnergy(PLAYERDB_PitcherField(r, PITCH_STAMINA)); }

// Every on-field record at the card of its side and roster slot.
inline void pointcards(void)
{
    for (ACTORSTRUCT &a : gamestate.actors)
        a.card = card((a.lineupword & LINEUP_SIDE) ? 1 : 0, static_cast<int>(a.lineupword & 0x1F) % STATS_SIDESLOTS);
}

} // namespace gamesetupio

#endif
