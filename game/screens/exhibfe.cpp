// The exhibition team choice (FESCREEN_EXHIBITIONTEAMS): a team bar per side whose
// positions are the clubs' ranks in a category, so that moving the slider
// walks the clubs from best to worst in it; leaving sets the game up.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "game/league/grade.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

// Lets the user pick two clubs by rank and hands the pair on to the game set-up.
// EXHIBFE_TeamSelectScreen fills the rank table and takes the present pair from the matchup, then
// loops over input until forward, back or a button ends it. The bar callbacks work on the same
// static record: a team bar turns a position into a club, a category bar keeps the clubs and moves
// the team bars. Side 0 of this record is side 1 of the matchup, so the pair crosses over on
// reading and writing.
enum { TEAMS = 32, ALLSTARLEFT = 30, FIRSTLEAGUECLUBS = 14, NOCATEGORY = -1 };

// The category kept from one visit to the next; none opens on alphabetical.
static int remembered = NOCATEGORY;

struct TEAMSCREENSTRUCT {
    // Indexed by team, then category: 0 is the best rank, -1 no rank.
    int32_t ranks[RANK_ROWS][RANK_CATEGORIES];
    int team[2]; // 0 left (side 1), 1 right (side 0)
    int category;
    // Raised by a team bar and lowered by the screen loop once the leagues are redrawn.
    int changed;
};
static TEAMSCREENSTRUCT exhibfescreen;

// "RANK 1st" .. "RANK 40th", "N/A" for a club without a rank.
void EXHIBFE_RankText(int rank, char text[16])
{
    if (rank < 0 || rank >= 40) {
        snprintf(text, 16, "N/A");
        return;
    }
    int n = rank + 1;
    const char *suffix = "th";
    // Rank 20 gives n = 21 and "RANK 21st", rank 10 gives n = 11 and keeps "th". As n stops at 40,
    // 11, 12 and 13 are the only exceptions to the last-digit rule.
    if (n % 10 == 1 && n != 11)
        suffix = "st";
    else if (n % 10 == 2 && n != 12)
        suffix = "nd";
    else if (n % 10 == 3 && n != 13)
        suffix = "rd";
    snprintf(text, 16, "RANK %d%s", n, suffix);
}

static const struct {
    const char *bar, *rank, *logo, *name, *league;
} sides[2] = {
    {"HORZSB1", "SBTEXT1", "LOGOSETLEFT", "TEAMNAMELEFT", "LEAGUELEFT"},
    {"HORZSB2", "SBTEXT2", "LOGOSETRIGHT", "TEAMNAMERIGHT", "LEAGUERIGHT"},
};

static void showrank(int side)
{
    char text[16];
    EXHIBFE_RankText(exhibfescreen.ranks[exhibfescreen.team[side]][exhibfescreen.category], text);
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, sides[side].rank);
    FELAYOUT_SetText(e, text);
    if (e != nullptr)
        e->dirty = 1;
}

static void showteam(int side)
{
    FESCREEN_SetFrameByName(sides[side].logo, exhibfescreen.team[side]);
    FESCREEN_SetFrameByName(sides[side].name, exhibfescreen.team[side]);
}

// A team bar moved: the club ranked there in the category.
static void exhibfeteambar(FELAYOUTSTRUCT *bar, int position)
{
    int side = strcmp(bar->name, "HORZSB1") == 0 ? 0 : 1;
    // A bar that stands at its club's own rank changes nothing, so among clubs of equal rank the
    // present one is kept.
    if (position == exhibfescreen.ranks[exhibfescreen.team[side]][exhibfescreen.category])
        return;
    char text[16];
    EXHIBFE_RankText(position, text);
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, sides[side].rank);
    FELAYOUT_SetText(e, text);
    if (e != nullptr)
        e->dirty = 1;
    // The lowest-numbered club with this rank wins; if no club has it, the side keeps its team.
    for (int team = 0; team < TEAMS; team++)
        if (exhibfescreen.ranks[team][exhibfescreen.category] == position) {
            exhibfescreen.team[side] = team;
            break;
        }
    showteam(side);
    exhibfescreen.changed = 1;
}

// A category bar moved: the same clubs, at their places in the new order.
static void categorybar(FELAYOUTSTRUCT *, int position)
{
    // Beyond skipping a repeat, this keeps the position inside the name table and the rank
    // columns.
    if (position == exhibfescreen.category || position < 0 || position >= RANK_CATEGORIES)
        return;
    // Stored before the loop below, since showrank reads the category from the record.
    exhibfescreen.category = position;
    for (const char *name : {"SBTEXT3", "SBTEXT4"}) {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        FELAYOUT_SetText(e, SEASONFE_CATEGORYNAMES[position]);
        if (e != nullptr)
            e->dirty = 1;
    }
    for (int side = 0; side < 2; side++) {
        FESCREEN_SetScrollBar(sides[side].bar, -1, exhibfescreen.ranks[exhibfescreen.team[side]][position]);
        showrank(side);
    }
    FESCREEN_SetScrollBar("HORZSB3", -1, position);
    FESCREEN_SetScrollBar("HORZSB4", -1, position);
}

static void showleagues(void)
{
    for (int side = 0; side < 2; side++) {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, sides[side].league);
        // Shown again each time, because the screen loop hides it for an all-star side. Club 13
        // gets frame 0, club 14 frame 1.
        FESCREEN_ShowElement(e);
        FESCREEN_SetFrame(e, exhibfescreen.team[side] < FIRSTLEAGUECLUBS ? 0 : 1);
    }
}

static const FEBUTTONTABLE teambuttons[] = {{"STATS", FESCREEN_TEAMSTATS}, {"MANAGER", FESCREEN_CREATELIST}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void EXHIBFE_TeamSelectScreen(int)
{
    if (!FESCREEN_Load("zexhib.big", "exhteam.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    SAVE_FreeGameImage();
    // A cell the ranking doesn't fill then reads as "N/A" instead of a rank left from an earlier
    // visit.
    for (auto &row : exhibfescreen.ranks)
        for (int32_t &r : row)
            r = -1;
    GRADE_RankTeams(exhibfescreen.ranks);
    exhibfescreen.team[0] = MATCHUP_GetTeam(1);
    exhibfescreen.team[1] = MATCHUP_GetTeam(0);
    // The team indexes the rank table, so a matchup value outside 0 to 31 falls back to club 0.
    for (int &t : exhibfescreen.team)
        if (t < 0 || t >= TEAMS)
            t = 0;
    exhibfescreen.category = remembered == NOCATEGORY ? RANK_NAME : remembered;
    exhibfescreen.changed = 0;

    for (int side = 0; side < 2; side++) {
        FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, sides[side].bar), exhibfeteambar);
        showteam(side);
        FESCREEN_SetScrollBar(sides[side].bar, TEAMS, exhibfescreen.ranks[exhibfescreen.team[side]][exhibfescreen.category]);
        showrank(side);
    }
    for (const char *bar : {"HORZSB3", "HORZSB4"}) {
        FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, bar), categorybar);
        FESCREEN_SetScrollBar(bar, RANK_CATEGORIES, exhibfescreen.category);
    }
    for (const char *text : {"SBTEXT3", "SBTEXT4"})
        FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, text), SEASONFE_CATEGORYNAMES[exhibfescreen.category]);
    FEDRAW_MarkAllDirty();
    showleagues();
    FESCREEN_HideElementByName("HELP");

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            remembered = exhibfescreen.category;
            FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_BACK) {
            // Going back forgets the category, so the next visit opens on RANK_NAME; the other two
            // exits keep it.
            remembered = NOCATEGORY;
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_CheckButtons(teambuttons) != 0) {
            remembered = exhibfescreen.category;
            break;
        }
        if (exhibfescreen.changed) {
            showleagues();
            exhibfescreen.changed = 0;
        }
        // Must follow showleagues, which shows the league for any team; teams 30 and 31 then have
        // it hidden again before the frame.
        for (int side = 0; side < 2; side++)
            if (exhibfescreen.team[side] >= ALLSTARLEFT)
                FESCREEN_HideElementByName(sides[side].league);
        FESCREEN_Frame();
    }

    // All three exits arrive here, so the chosen pair is stored even when going back. The player
    // field carries the right-hand club.
    fehandover.team = exhibfescreen.team[0];
    fehandover.player = exhibfescreen.team[1];
    fehandover.statsreturn = 0;
    MATCHUP_SetTeam(1, exhibfescreen.team[0]);
    MATCHUP_SetTeam(0, exhibfescreen.team[1]);
    // The all-star game was set up by the main mode menu.
    if (gamesettings.gamemode != GAMEMODE_ALLSTAR)
        FE_SetupGame(exhibfescreen.team[1], exhibfescreen.team[0], -1, -1, 9, 4, -1);
    FESCREEN_End();
    FESCREEN_Unload();
}
