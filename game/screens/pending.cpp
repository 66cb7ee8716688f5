// Functions of the front-end screens that have not landed yet: each ends
// at once with its default next screen, the next one of its flow.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"

void NETFE_ConnectionTypeScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_ModemJoinScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_ModemHostScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_AddressHostScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_AddressJoinScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_NewGameHostScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_NewGameJoinScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_LobbyScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_GameSetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_TeamsScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_BracketScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_SeriesScreen(int)
{
    FESCREEN_NextInFlow();
}

// Back to the screen that opened it.
void ROSTERFE_Screen(int)
{
    FESCREEN_GoBack();
}

void HRD_PlayerPickScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_StandingsScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_TeamPickScreen(int)
{
    FESCREEN_NextInFlow();
}

// Back to the screen that opened it.
void SEASONFE_CalendarScreen(int)
{
    FESCREEN_GoBack();
}

void HRD_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_ControllerScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_MatchupScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_MatchResultScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_StandingsScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_ResultScreen(int)
{
    FESCREEN_NextInFlow();
}

void TRADE_Screen(int)
{
    FESCREEN_NextInFlow();
}

void CREATE_EditScreen(int)
{
    FESCREEN_NextInFlow();
}

void DRAFT_Screen(int)
{
    FESCREEN_NextInFlow();
}

void AWARDS_Screen(int)
{
    FESCREEN_NextInFlow();
}

void DRAFT_OrderScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void STATSFE_PlayerScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

// Back to the screen that opened it.
void CREATE_ListScreen(int)
{
    FESCREEN_GoBack();
}

void SERIESFE_WinnerScreen(int)
{
    FESCREEN_NextInFlow();
}




// The team statistics table the roster screen shares with the team leaders
// screen, until the roster screens bring theirs.
#include <cstring>

#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/statfmt.h"
#include "game/screens/leaders.h"

void LEADERS_BuildTempStats(TMPSTATSSTRUCT *table, int club, int last, int namewidth)
{
    memset(table, 0, sizeof *table);
    if (club < 0 || club >= LEAGUE_ROWS)
        return;
    snprintf(table->club, sizeof table->club, "%s", CLUBNAMETABLE[club]);
    for (int slot = 0; slot < 25; slot++) {
        if (LEAGUE_GetRosterPlayer(club, slot) < 0)
            continue;
        TMPSTATROWSTRUCT *row = &table->rows[table->count++];
        row->slot = slot;
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(club, slot, name);
        STATFMT_FitName(row->name, name, namewidth);
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(club, slot, &card);
        row->jersey = PLAYERDB_CardField(&card, CARD_JERSEY);
        for (int c = 0; c < LEADERS_TEAMCOLUMNS; c++) {
            char text[STATFMT_TEXTBYTES];
            row->values[c] = LEADERS_PlayerValue(club, slot, LEADERS_TEAMCOLUMN[c], last, 1, text);
            memcpy(row->texts[c], text, LEADERS_CELLBYTES - 1); // a cell holds ten characters
            row->texts[c][LEADERS_CELLBYTES - 1] = 0;
        }
    }
}
