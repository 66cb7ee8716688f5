// The team leaders' column list and a club's temporary statistics table,
// shared by the team leaders screen and the roster screen.
#include <cstdio>
#include <cstring>

#include "game/fe/leaders.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/statfmt.h"
#include "lib/cmn/mem.h"

const LEADERSCOLUMNSTRUCT LEADERSCOLUMNS[LEADERS_COLUMNS] = {
    {61, "Pos"},   {66, "Bats"},  {67, "Throws"}, {1, "G"},      {0, "BA"},    {19, "BALHP"}, {20, "BARHP"},
    {13, "OBP"},   {14, "SLG"},   {8, "R"},       {9, "H"},      {6, "2B"},    {7, "3B"},     {3, "HR"},
    {15, "TB"},    {4, "RBI"},    {2, "AB"},      {26, "Sac F"}, {27, "Sac H"}, {16, "BoB"},  {25, "IW"},
    {18, "SO"},    {10, "SB"},    {11, "CS"},     {12, "SB%"},   {57, "E"},    {22, "PO"},    {58, "A"},
    {21, "BARSP"}, {48, "GPIT"},  {49, "CG"},     {50, "SHUT"},  {41, "WLKS"}, {31, "W"},     {32, "L"},
    {37, "SV"},    {38, "BSV"},   {51, "STRTS"},  {33, "PW%"},   {36, "IP"},   {45, "H/9"},   {53, "HR VS"},
    {54, "HBP"},   {39, "K"},     {34, "ERA"},
};

TMPSTATSSTRUCT *LEADERS_BuildTempStats(int club, int last, int namewidth)
{
    if (club < 0 || club >= LEAGUE_ROWS)
        return nullptr;
    auto *table = static_cast<TMPSTATSSTRUCT *>(reservememadr("tmpstats", sizeof(TMPSTATSSTRUCT), 0));
    if (table == nullptr)
        return nullptr;
    memset(table, 0, sizeof *table);
    snprintf(table->club, sizeof table->club, "%s", CLUBNAMETABLE[club]);
    for (int slot = 0; slot < LEADERS_ROWS; slot++) {
        TMPSTATROWSTRUCT *row = &table->rows[slot];
        row->jersey = -1;
        if (LEAGUE_GetRosterPlayer(club, slot) < 0)
            continue;
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(club, slot, name);
        char fitted[PLAYERDB_FULLNAMEBYTES];
        STATFMT_FitName(fitted, name, namewidth);
        snprintf(row->name, sizeof row->name, "%s", fitted);
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(club, slot, &card);
        row->jersey = PLAYERDB_CardField(&card, CARD_JERSEY);
        int pitcher = PLAYERDB_CardField(&card, CARD_POSITION) == 1;
        // The whole record with its split rows, last season's too: the
        // columns against left- and right-handed pitchers and with runners
        // in scoring position read rows beside the overall one, and last
        // season's totals alone would show .000 against left-handers and
        // the whole average against right-handers.
        BATSTATSTRUCT batting;
        PITCHSTATSTRUCT pitching;
        if (pitcher)
            LEAGUE_GetPitchingRecord(club, slot, &pitching, last);
        else
            LEAGUE_GetBattingRecord(club, slot, &batting, last);
        for (int c = 0; c < LEADERS_COLUMNS; c++) {
            char text[STATFMT_TEXTBYTES] = "";
            int32_t value = 0;
            STATFMT_FormatColumn(text, LEADERSCOLUMNS[c].column, pitcher ? nullptr : &batting,
                                 pitcher ? &pitching : nullptr, &card, &value, pitcher ? SPLIT_PITCHING : SPLIT_BATTING);
            snprintf(row->texts[c], LEADERS_TEXTBYTES, "%s", text);
            row->values[c] = value;
        }
    }
    return table;
}

void LEADERS_FreeTempStats(TMPSTATSSTRUCT *table)
{
    if (table != nullptr)
        freememadr(table);
}
