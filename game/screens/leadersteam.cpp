// The team statistics screen (FESCREEN_TEAMSTATS): one club's players sorted by any of 45
// stat columns, eight columns and fourteen players at a time. The club
// steps through the league or is one of the match-up's; the season is this
// one or last. It changes nothing but the next screen.
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/fe/leaders.h"
#include "game/league/clubs.h"
#include "game/league/playoff.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/leaders.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/cmn/mem.h"
#include "lib/sys/systask.h"

// Shows one club's stat table through a scrolling window, with the choices and the table itself in
// the static team. A change of club, season or sort column goes through leadersteamrebuild, which
// replaces the table, sorts its rows and redraws; scrolling only calls leadersteamfillgrid on the
// table already there. The screen owns that table from the first rebuild until it leaves, when it
// is freed.
enum {
    SHOWNCOLUMNS = 8,
    LEADERSTEAMSHOWNROWS = 14,
    // The width the names are built for, equal to the width the screen function gives grid column
    // 1.
    NAMEWIDTH = 135,
};

// Picks the club to open on, as an index from 0 to 29: the match-up's first team, or in the
// playoffs the next bracket club after it.
int LEADERS_FirstTeamClub(int playoffs)
{
    int club = MATCHUP_GetTeam(0) % LEAGUE_CLUBS;
    // The remainder keeps the sign of a negative team number: -1 % 30 is -1, and adding 30 makes
    // it club 29.
    if (club < 0)
        club += LEAGUE_CLUBS;
    if (!playoffs)
        return club;
    int32_t seeded[LEAGUE_CLUBS] = {};
    PLAYOFF_MarkBracketClubs(PLAYOFF_GetBracket(), seeded);
    // At least one step, then on to a club of the bracket; a bracket with
    // none stops after one round of the league.
    for (int step = 0; step < LEAGUE_CLUBS; step++) {
        // Wraps from club 29 to club 0. After 30 steps without a hit the club is back at the one
        // it started from.
        club = (club + 1) % LEAGUE_CLUBS;
        if (seeded[club])
            break;
    }
    return club;
}

struct TEAMLEADERSSTRUCT {
    // The fields sort and firstcolumn index LEADERSCOLUMNS, and firstrow indexes the sorted rows
    // of the table. A last of 1 means last season.
    int32_t club, last, sort, firstcolumn, firstrow;
    // Owned by this screen; null before the first rebuild, after a failed build and once the
    // screen has left.
    TMPSTATSSTRUCT *table;
};
static TEAMLEADERSSTRUCT team;
static int leadersteamreturnscreen = FESCREEN_MODEMENU; // the screen before this one (never the league leaders)

// Redraws the window from the sorted table. Without a table it returns before clearing, so the
// grid keeps what it showed.
static void leadersteamfillgrid(void)
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid == nullptr || team.table == nullptr)
        return;
    FEGRID_ClearText(grid);
    FEGRID_ResetColours(grid);
    FEGRID_SetRowTextColour(grid, 0, 0xFFFFD200, 0xFF000000);
    for (int row = 1; row <= LEADERSTEAMSHOWNROWS; row++)
        FEGRID_SetRowTextColour(grid, row, 0xFFFFFFFF, 0xFF000000);
    FEGRID_SetCellText(grid, 0, 0, "RNK");
    FEGRID_SetCellText(grid, 0, 1, team.table->club);
    for (int c = 0; c < SHOWNCOLUMNS; c++) {
        int column = team.firstcolumn + c;
        if (column >= LEADERS_COLUMNS)
            break;
        FEGRID_SetCellText(grid, 0, 2 + c, LEADERSCOLUMNS[column].header);
        if (column == team.sort)
            FEGRID_SetColumnColour(grid, 2 + c, 0xFF1E3C78, FEGRID_MODESOLID);
    }
    for (int r = 0; r < LEADERSTEAMSHOWNROWS; r++) {
        int k = team.firstrow + r;
        if (k >= LEADERS_ROWS)
            break;
        // The printed rank is the row's place in the sorted table, so an empty slot leaves a blank
        // line and its number is passed over.
        const TMPSTATROWSTRUCT &row = team.table->rows[k];
        if (row.name[0] == 0) // an empty roster slot
            continue;
        char place[16];
        snprintf(place, sizeof place, "%i", k + 1);
        FEGRID_SetCellText(grid, r + 1, 0, place);
        FEGRID_SetCellText(grid, r + 1, 1, row.name);
        for (int c = 0; c < SHOWNCOLUMNS && team.firstcolumn + c < LEADERS_COLUMNS; c++) {
            // One byte longer than the copy and zeroed, so the cell is terminated even when the
            // text fills all its bytes.
            char cell[LEADERS_TEXTBYTES + 1] = {};
            memcpy(cell, row.texts[team.firstcolumn + c], LEADERS_TEXTBYTES);
            FEGRID_SetCellText(grid, r + 1, 2 + c, cell);
        }
    }
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

// The club's table built and sorted by the sort column, best first.
static void leadersteamrebuild(void)
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid != nullptr)
        FEDRAW_SelectFont(grid->bodyfont);
    // The old table goes first, because the next line overwrites the only pointer to it.
    LEADERS_FreeTempStats(team.table);
    team.table = LEADERS_BuildTempStats(team.club, team.last, NAMEWIDTH);
    if (team.table == nullptr)
        return;
    int n = LEADERS_ROWS;
    std::vector<int32_t> values(static_cast<size_t>(n)), places(static_cast<size_t>(n));
    for (int k = 0; k < n; k++) {
        // ERA orders lowest first, an ERA below 1 as it is.
        int32_t v = team.table->rows[k].values[team.sort];
        // Subtracting from LEADERS_ERAFLIP turns the order round: of ERA values 300 and 450, the
        // 300 gets the larger key. A 0 stays 0 instead of becoming the largest key of all.
        values[k] = LEADERSCOLUMNS[team.sort].column == LEADERS_ERACOLUMN && v >= 1 ? LEADERS_ERAFLIP - v : v;
    }
    LEADERS_SortIndicesByValue(n, team.club, values.data(), places.data());
    std::vector<TMPSTATROWSTRUCT> sorted(static_cast<size_t>(n));
    // places[k] is where row k goes, not which row stands at place k. Places 2, 0, 1 put row 0
    // third, row 1 first and row 2 second. The separate vector is needed because moving rows
    // within the table would overwrite some not yet moved.
    for (int k = 0; k < n; k++)
        sorted[places[k]] = team.table->rows[k];
    for (int k = 0; k < n; k++)
        team.table->rows[k] = sorted[k];
    FESCREEN_SetFrameByName("LOGOS", team.club);
    FESCREEN_SetFrameByName("TEAMNAMES", team.club);
    // Clubs 0-13 play in the first league; each league has a west, a
    // central and an east division.
    int second = team.club >= 14;
    // Counting restarts at 0 in the second league, whose divisions hold 5, 6 and 5 clubs against
    // 4, 5 and 5 in the first. Club 19 becomes 5 and so falls in the central division.
    int inleague = second ? team.club - 14 : team.club;
    int division = second ? (inleague < 5 ? 0 : inleague < 11 ? 1 : 2) : (inleague < 4 ? 0 : inleague < 9 ? 1 : 2);
    static const char *const divisions[3] = {"West", "Central", "East"};
    SEASONFE_SetText("DIVISIONTEXT", second ? "FL" : "CL");
    SEASONFE_SetText("LEAGUETEXT", divisions[division]);
    leadersteamfillgrid();
}

// The sorted rows stay as they are; only the window moves, so the table is not built again.
static void leadersteamscrolledrows(FELAYOUTSTRUCT *, int position)
{
    team.firstrow = position;
    leadersteamfillgrid();
    FESCREEN_Sound(FESOUND_MOVE);
}

static void scrolledcolumns(FELAYOUTSTRUCT *, int position)
{
    team.firstcolumn = position;
    leadersteamfillgrid();
    FESCREEN_Sound(FESOUND_MOVE);
}

// A click on a column header from the third column on sorts by it.
static void leadersteamgridhit(FELAYOUTSTRUCT *grid)
{
    int column = FEGRID_HeaderColumnAtPointer(grid, 2);
    if (column < 0)
        return;
    // Turns the visible column, counted from the first stat column, into an index of
    // LEADERSCOLUMNS; one past the end is ignored below.
    int sort = team.firstcolumn + column;
    if (sort >= LEADERS_COLUMNS)
        return;
    team.sort = sort;
    leadersteamrebuild();
    FESCREEN_Sound(FESOUND_CONFIRM);
}

static const FEBUTTONTABLE leadersteamteambuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void LEADERS_TeamScreen(int)
{
    // The league leaders can be opened from here and return here, so taking them as the return
    // screen would leave the two sending the player back and forth.
    if (FESCREEN_GetLastScreen() != FESCREEN_LEAGUELEADERS && FESCREEN_GetLastScreen() > 0)
        leadersteamreturnscreen = FESCREEN_GetLastScreen();
    // Clears the choices of the last visit. No table is lost by this, since leaving the screen has
    // already freed it.
    team = TEAMLEADERSSTRUCT{};
    if (!FESCREEN_Load("ztmleadr.big", "statrost.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    FESCREEN_SetFlowTitle("SHAPELIST1");
    FESCREEN_SetButtonStateByName("BACK", FEBUTTON_DISABLED);
    // SWITCH has nothing to switch on this screen: hidden, not a dead button.
    FESCREEN_HideElementByName("SWITCHBUTTON");
    int playoffs = gamesettings.femode == GAMEMODE_PLAYOFFS;
    team.last = !(gamesettings.femode == GAMEMODE_SEASON || playoffs);
    // Needs the playoffs flag worked out above, and must be set before the first rebuild, which
    // loads this club.
    team.club = LEADERS_FirstTeamClub(playoffs);
    if (FEFLOWLIST == exhibitionflow || FEFLOWLIST == exhibitionafterflow || FEFLOWLIST == seriesflow ||
        FEFLOWLIST == seriesafterflow) {
        // Without the two season buttons, hidden below, the three that remain are shifted right by
        // these distances.
        static const struct {
            const char *name;
            int dx;
        } moves[] = {{"SOB1", 25}, {"SOB2", 100}, {"SOB3", 170}};
        for (const auto &m : moves)
            FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, m.name), m.dx, 0);
        FESCREEN_HideElementByName("SOB4");
        FESCREEN_HideElementByName("SOB5");
    }
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid != nullptr) {
        FEGRID_SetColumnWidth(grid, 0, 40);
        FEGRID_SetColumnWidth(grid, 1, 135);
        for (int c = 2; c < 2 + SHOWNCOLUMNS; c++)
            FEGRID_SetColumnWidth(grid, c, 51);
        FEGRID_SetAlignment(grid, 1);
        FEGRID_SetColumnAlignment(grid, 1, 0);
        grid->activate = leadersteamgridhit;
    }
    // With 45 columns and 8 in view there are 38 starting positions, so the last window covers
    // columns 37 to 44.
    LEADERS_SetScrollBars(static_cast<int>(LEADERS_ROWS) - LEADERSTEAMSHOWNROWS + 1,
                          static_cast<int>(LEADERS_COLUMNS) - SHOWNCOLUMNS + 1, leadersteamscrolledrows,
                          scrolledcolumns);
    leadersteamrebuild();
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (LEADERS_LeaveEvent(event, leadersteamreturnscreen))
            break;
        // A step down is written as 29 forward, which keeps the remainder from going negative:
        // club 0 goes to 29, and club 5 to 34 % 30 = 4.
        int step = FESCREEN_IsPressedByName(felayoutroot, "BUTTONUP") ? 1
                   : FESCREEN_IsPressedByName(felayoutroot, "BUTTONDOWN") ? LEAGUE_CLUBS - 1
                                                                          : 0;
        if (step != 0) {
            team.club = (team.club + step) % LEAGUE_CLUBS;
            leadersteamrebuild();
            FESCREEN_Sound(FESOUND_CONFIRM);
        }
        for (int side = 0; side < 2; side++)
            if (FESCREEN_IsPressedByName(felayoutroot, side == 0 ? "SOB1" : "SOB2")) {
                team.club = MATCHUP_GetTeam(side) % LEAGUE_CLUBS;
                leadersteamrebuild();
                FESCREEN_Sound(FESOUND_CONFIRM);
            }
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB4") || FESCREEN_IsPressedByName(felayoutroot, "SOB5")) {
            // SOB5 stands for last season and SOB4 for this one; were both pressed, SOB5 would
            // win.
            team.last = FESCREEN_IsPressedByName(felayoutroot, "SOB5");
            leadersteamrebuild();
            FESCREEN_Sound(FESOUND_CONFIRM);
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB3")) {
            FESCREEN_Sound(FESOUND_CHANGE);
            // The next screen is set before the loop ends, and the cleanup below still runs on
            // this way out.
            FESCREEN_SetScreen(FESCREEN_LEAGUELEADERS);
            break;
        }
        if (FESCREEN_CheckButtons(leadersteamteambuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
    // team is static and outlives this call, so the table has to be freed here; the next entry
    // resets the struct without looking at the pointer.
    LEADERS_FreeTempStats(team.table);
    team.table = nullptr;
}
