// Players' statistics records, injuries and pitcher energy in the league
// block. A player with no entry in a table (an empty slot, an unknown
// created id, a position player in the pitching tables) reads as zero and
// stores nothing.
#include <cstring>

#include "game/league/leagueindex.h"

// Last season is looked up in the attribute file by player id, the current one in the league block
// by table index. The all argument only reaches the file call; a league record is copied whole
// either way.
static void battingrecord(int row, int slot, BATSTATSTRUCT *out, int last, int all)
{
    int id = LEAGUE_GetRosterPlayer(row, slot);
    if (last) {
        // Last season comes from the attribute file; created players have none.
        if (id >= 0 && id < PLAYERDB_PLAYERS)
            PLAYERDB_GetBattingRecord(id, out, all);
        else
            memset(out, 0, sizeof *out);
        return;
    }
    // The index is negative when the id has no entry, which covers the -1 of an empty slot.
    int index = LEAGUE_PlayerIndex(id);
    if (index < 0)
        memset(out, 0, sizeof *out);
    else
        *out = league->batting[index];
}

// Zeroes the result first, so each path that finds no entry can simply return.
static void pitchingrecord(int row, int slot, PITCHSTATSTRUCT *out, int last, int all)
{
    int id = LEAGUE_GetRosterPlayer(row, slot);
    memset(out, 0, sizeof *out);
    if (last) {
        if (id >= 0 && id < PLAYERDB_PLAYERS)
            PLAYERDB_GetPitchingRecord(id, out, all);
        return;
    }
    // Pitchers have a shorter table with its own index: file pitchers by id, then the created
    // players from LEAGUE_CREATEDPITCHBASE.
    int index = LEAGUE_PitcherIndex(id);
    if (index >= 0)
        *out = league->pitching[index];
}

void LEAGUE_GetBattingRecord(int row, int slot, BATSTATSTRUCT *out, int last) { battingrecord(row, slot, out, last, 1); }

void LEAGUE_GetBattingTotals(int row, int slot, BATSTATSTRUCT *out, int last) { battingrecord(row, slot, out, last, 0); }

// Replaces the stored record and adds nothing up, so the caller passes the complete new one.
void LEAGUE_StoreBattingRecord(int row, int slot, const BATSTATSTRUCT *record)
{
    int index = LEAGUE_PlayerIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index >= 0)
        league->batting[index] = *record;
}

void LEAGUE_GetPitchingRecord(int row, int slot, PITCHSTATSTRUCT *out, int last)
{
    pitchingrecord(row, slot, out, last, 1);
}

void LEAGUE_GetPitchingTotals(int row, int slot, PITCHSTATSTRUCT *out, int last)
{
    pitchingrecord(row, slot, out, last, 0);
}

void LEAGUE_StorePitchingRecord(int row, int slot, const PITCHSTATSTRUCT *record)
{
    int index = LEAGUE_PitcherIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index >= 0)
        league->pitching[index] = *record;
}

// Unlike LEAGUE_GetBattingRecord, this gives a created player zeros for the current season too.
void LEAGUE_GetSeasonBattingRecord(int row, int slot, BATSTATSTRUCT *out, int last)
{
    if (last) {
        LEAGUE_GetBattingTotals(row, slot, out, 1);
        return;
    }
    int id = LEAGUE_GetRosterPlayer(row, slot);
    // File players come first in the batting table, so their id is the index.
    if (id >= 0 && id < PLAYERDB_PLAYERS)
        *out = league->batting[id];
    else
        memset(out, 0, sizeof *out);
}

void LEAGUE_GetSeasonPitchingRecord(int row, int slot, PITCHSTATSTRUCT *out, int last)
{
    if (last) {
        LEAGUE_GetPitchingTotals(row, slot, out, 1);
        return;
    }
    int id = LEAGUE_GetRosterPlayer(row, slot);
    // The bound keeps position players out: an id equal to LEAGUE_CREATEDPITCHBASE would otherwise
    // read the record of created slot 0.
    if (id >= 0 && id < LEAGUE_CREATEDPITCHBASE)
        *out = league->pitching[id];
    else
        memset(out, 0, sizeof *out);
}

void LEAGUE_GetModeBattingRecord(int row, int slot, BATSTATSTRUCT *out)
{
    // The comparison yields 1 in season play, which selects last season, and 0 in other modes,
    // which selects the league block.
    LEAGUE_GetBattingRecord(row, slot, out, gamesettings.femode == GAMEMODE_SEASON);
}

void LEAGUE_GetModePitchingRecord(int row, int slot, PITCHSTATSTRUCT *out)
{
    LEAGUE_GetPitchingRecord(row, slot, out, gamesettings.femode == GAMEMODE_SEASON);
}

// ---------------------------------------------------------------------------
// Injuries and energy.

void LEAGUE_GetCardInjury(int row, int slot, PLAYERCARDSTRUCT *card)
{
    // With no entry the card keeps the injury fields it came with; they are not zeroed.
    int index = LEAGUE_PlayerIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index < 0)
        return;
    // The masks cut the values to the field widths of 9 and 6 bits, so at most 511 days and type
    // 63 reach the card; 600 days would become 88.
    PLAYERDB_SetCardField(card, CARD_INJURYDAYS, league->injurydays[index] & 0x1FF);
    PLAYERDB_SetCardField(card, CARD_INJURYTYPE, league->injurytypes[index] & 0x3F);
}

void LEAGUE_StoreCardInjury(int row, int slot, const PLAYERCARDSTRUCT *card)
{
    int index = LEAGUE_PlayerIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index < 0)
        return;
    league->injurydays[index] = static_cast<uint16_t>(PLAYERDB_CardField(card, CARD_INJURYDAYS));
    league->injurytypes[index] = static_cast<uint8_t>(PLAYERDB_CardField(card, CARD_INJURYTYPE));
}

void LEAGUE_GetPitcherEnergy(int row, int slot, PITCHRATINGSTRUCT *ratings)
{
    int index = LEAGUE_PitcherIndex(LEAGUE_GetRosterPlayer(row, slot));
    // Only the energy field changes, so the caller can fill in the other ratings beforehand.
    if (index >= 0)
        PLAYERDB_SetPitcherField(ratings, PITCH_ENERGY, league->energy[index]);
}

void LEAGUE_StorePitcherEnergy(int row, int slot, const PITCHRATINGSTRUCT *ratings)
{
    int index = LEAGUE_PitcherIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index >= 0)
        league->energy[index] = static_cast<uint8_t>(PLAYERDB_PitcherField(ratings, PITCH_ENERGY));
}

void LEAGUE_SetCreatedPlayerByte(int slot, int value)
{
    // Without the lower bound, slot -1 would overwrite the energy of the last file pitcher, whose
    // entry lies just before the created ones.
    if (slot >= 0 && slot < LEAGUE_CREATED)
        league->energy[LEAGUE_CREATEDPITCHBASE + slot] = static_cast<uint8_t>(value);
}

int LEAGUE_GetCreatedPlayerByte(int slot)
{
    if (slot < 0 || slot >= LEAGUE_CREATED)
        return 0;
    return league->energy[LEAGUE_CREATEDPITCHBASE + slot];
}
