// The invented league of the data kit: 825 made-up players for the rosters
// built into the program (game/league/clubs.h), their default lineups and
// an empty derby top ten. Everything comes from one fixed seed, so the
// files are the same bytes on every run.
#ifndef TOOLS_DATAKIT_LEAGUE_H
#define TOOLS_DATAKIT_LEAGUE_H

#include <cstdint>
#include <string>

#include "tools/datakit/archive.h"

// "zplayers.att" without its CRCF trailer; the written file carries one.
KITBYTES KIT_PlayersFile(void);
// File player id's record in a players file (ids 0 to 824; the pitchers'
// records first, as the file's first word counts them).
uint8_t *KIT_PlayerRecord(KITBYTES &file, int id);
// "zlc_vrhp.dat": the 35 default lineups, 1,820 bytes.
KITBYTES KIT_LineupFile(void);
// "topten.bin": ten empty entries, 100 bytes.
KITBYTES KIT_TopTenFile(void);

// Writes the three files into the DATAPATH folder of the data set at root.
int KIT_WriteLeague(const std::string &root);

// Puts a value into a player record's field by selector (the reverse of
// PLAYERDB_GetField); values wider than the field are cut to it.
void KIT_SetPlayerField(uint8_t *record, int sel, int split, uint32_t value);

#endif
