// The awards (FESCREEN_AWARDS): after the regular season the two leagues' most
// valuable players and best pitchers, after the playoffs the champion and
// the final's most valuable player, one award a page. Leaving the season's
// awards forward seeds the bracket; leaving the post-season's ends the
// league year.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/award.h"
#include "game/league/grade.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/seasonio.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/league/stats.h"
#include "game/screens/awards.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "game/screens/statsphoto.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/shape.h"
#include "lib/sys/systask.h"

// Runs the awards screen as one loop over a range of pages that AWARDS_Screen picks from the
// current flow: 2 to 5 in the season, 0 and 1 after the playoffs. fillpage writes the page into
// the layout's named elements, taking its figures from league records or from the bracket's
// post-season records. The page, the series' best player and the photo request are shared through
// the static awards. A photo takes a longer path: wantphoto notes it while the page is filled, and
// the loop has showphoto load it once the next frame is drawn.
enum {
    MODE_SEASON = 0,
    MODE_POSTSEASON = 3,
    PAGE_CHAMPION = 0,
    PAGE_MVP = 1,
    PAGE_HITTERS = 2,
    PAGE_PITCHERS = 4,
    LASTPAGE = 5,
    NAMEPIXELS = 160,
    ROWPIXELS = 80,
    COLUMNPIXELS = 80,
    PITCHERPOSITION = 1,
    ROSTERSLOTS = 25, // post-season records per bracket club
    // Single-season leagues end with these two clubs set for the next game.
    NEXTHOME = 5,
    NEXTVISITOR = 26,
};

// Indexed by page number, so the order must follow the PAGE_ values. title and picture are frame
// numbers for TITLELIST and TROPHYLIST; the two pitcher pages share picture 2, while the two
// hitter pages have one each.
static const struct {
    const char *trophy;
    int title, picture;
} pages[LASTPAGE + 1] = {{"World Series Winner", 0, 0}, {"World Series MVP", 1, 1}, {"ALMVP", 2, 3},
                         {"NLMVP", 3, 4},               {"AL TOP PITCHER", 4, 2},   {"NL TOP PITCHER", 5, 2}};

struct AWARDSTRUCT {
    int32_t mode, page;
    void *photo; // the shown photo's block
    // The photo a page wants, loaded after the frame is drawn (the screen's
    // first frame holds the display from its start): row (-1 the
    // silhouette) and slot.
    int32_t photowanted, photorow, photoslot;
    // The final's most valuable player: bracket row and slot, a pitcher.
    int32_t mvp, mvprow, mvpslot, mvppitcher;
};
// Holds one visit's state. AWARDS_Screen overwrites it on entry without looking at photo, so a
// visit must free its photo block before it ends.
static AWARDSTRUCT awards;

// The flow list's address decides the mode. A flow other than the three season ones counts as
// post-season, so a new season flow has to be added here and in back().
int AWARDS_Mode(void)
{
    return FEFLOWLIST == seasonflow || FEFLOWLIST == seasonafterflow || FEFLOWLIST == seasonendflow ? MODE_SEASON
                                                                                                     : MODE_POSTSEASON;
}

// Fills four rows of three cells: titles in rows 0 and 2, each with its value one row below. It
// reads just the record passed in and touches no screen element, and the caller shows the result
// with showgrid.
void AWARDS_MvpTexts(const uint8_t *record, int pitcher, char texts[AWARDS_CELLS][AWARDS_TEXTBYTES])
{
    int earned = PLAYOFF_RecordCounter(record, PLAYOFFREC_EARNED);
    if (!pitcher) {
        // The average is cut, not rounded: 2 hits in 3 at-bats give 2000 / 3 = 666, shown as .666.
        // Hits equal to or above at-bats take the 1.000 branch, so the quotient here stays within
        // three digits.
        int atbats = PLAYOFF_RecordCounter(record, PLAYOFFREC_ATBATS);
        int hits = PLAYOFF_RecordCounter(record, PLAYOFFREC_HITS);
        static const char *const titles[6] = {"AVG", "HR", "RBI", "H", "SB", "AB"};
        // Title i goes to cell (i / 3) * 6 + i % 3, and its value three cells further on. For SB,
        // i = 4 gives cell 7, so the steals belong in cell 10.
        for (int i = 0; i < 6; i++)
            snprintf(texts[(i / 3) * 6 + i % 3], AWARDS_TEXTBYTES, "%s", titles[i]);
        // A perfect series reads 1.000. A man without an at-bat has no
        // average: .000, as the statistics' AVG column shows him, never a
        // perfect 1.000 he did not bat for.
        if (atbats > 0 && hits >= atbats)
            snprintf(texts[3], AWARDS_TEXTBYTES, "1.000");
        else
            snprintf(texts[3], AWARDS_TEXTBYTES, ".%03d", atbats > 0 ? hits * 1000 / atbats : 0);
        snprintf(texts[4], AWARDS_TEXTBYTES, "%d", PLAYOFF_RecordCounter(record, PLAYOFFREC_HOMERUNS));
        snprintf(texts[5], AWARDS_TEXTBYTES, "%d", PLAYOFF_RecordCounter(record, PLAYOFFREC_RBI));
        snprintf(texts[9], AWARDS_TEXTBYTES, "%d", hits);
        snprintf(texts[10], AWARDS_TEXTBYTES, "%d", PLAYOFF_RecordCounter(record, PLAYOFFREC_STEALS));
        snprintf(texts[11], AWARDS_TEXTBYTES, "%d", atbats);
        return;
    }
    int outs = PLAYOFF_RecordCounter(record, PLAYOFFREC_OUTS);
    static const char *const titles[6] = {"W", "L", "ERA", "IP", "K", "ER"};
    for (int i = 0; i < 6; i++)
        snprintf(texts[(i / 3) * 6 + i % 3], AWARDS_TEXTBYTES, "%s", titles[i]);
    snprintf(texts[3], AWARDS_TEXTBYTES, "%d", PLAYOFF_RecordCounter(record, PLAYOFFREC_WINS));
    snprintf(texts[4], AWARDS_TEXTBYTES, "%d", PLAYOFF_RecordCounter(record, PLAYOFFREC_LOSSES));
    // Earned runs per nine innings are earned * 27 / outs, as nine innings are 27 outs. With 5
    // earned runs in 40 outs, 135 / 40 gives 3 and 13500 / 40 % 100 gives 37, shown as 3.37; the
    // rest is cut off. Without an out there is nothing to divide by, hence the dashes.
    if (outs > 0)
        snprintf(texts[5], AWARDS_TEXTBYTES, "%d.%02d", earned * 27 / outs, earned * 2700 / outs % 100);
    else
        snprintf(texts[5], AWARDS_TEXTBYTES, "-.--");
    snprintf(texts[9], AWARDS_TEXTBYTES, "%d.%d", outs / 3, outs % 3); // innings and thirds
    snprintf(texts[10], AWARDS_TEXTBYTES, "%d", PLAYOFF_RecordCounter(record, PLAYOFFREC_STRIKEOUTS));
    snprintf(texts[11], AWARDS_TEXTBYTES, "%d", earned);
}

// Cells run along the rows, so cell 10 lands in row 3, column 1. A layout without the grid is
// tolerated and simply shows no figures.
static void showgrid(char texts[AWARDS_CELLS][AWARDS_TEXTBYTES])
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid == nullptr)
        return;
    FEGRID_ClearText(grid);
    for (int cell = 0; cell < AWARDS_CELLS; cell++)
        FEGRID_SetCellText(grid, cell / 3, cell % 3, texts[cell]);
    grid->dirty = 1;
}

// Loads nothing itself. There is room for one request, so a second one before the next frame
// replaces the first.
static void wantphoto(int row, int slot)
{
    awards.photowanted = 1;
    awards.photorow = row;
    awards.photoslot = slot;
}

// The old photo is freed before the new one is loaded, so the screen holds at most one photo
// block. The new block belongs to awards.photo even when the layout has no element to show it in,
// and goes at the next call or on leaving the screen.
static void showphoto(int row, int slot)
{
    if (awards.photo != nullptr)
        freememadr(awards.photo);
    // Cleared at once so that a load which yields no block cannot lead to the old one being freed
    // twice.
    awards.photo = nullptr;
    SHAPESTRUCT *picture = nullptr;
    int kind = 0;
    int failed = row < 0 ? STATSFE_LoadSilhouette(&awards.photo, &picture)
                         : STATSFE_LoadPlayerPhoto(&awards.photo, &picture, &kind, row, slot);
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "PLAYERPHOTO");
    if (e == nullptr)
        return;
    // A failed load hides the element, so the previous page's player does not stay beside the new
    // name.
    if (failed || picture == nullptr) {
        FESCREEN_HideElement(e);
    } else {
        e->picture = picture;
        FESCREEN_ShowElement(e);
    }
    e->dirty = 1;
}

// A negative row stands for no player and writes an empty name, which clears the one from the page
// before.
static void showname(int row, int slot)
{
    char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
    fitted[0] = 0;
    if (row >= 0) {
        LEAGUE_GetPlayerName(row, slot, name);
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "PLAYERNAME");
        // STATFMT_FitName is given a width but no font, so the element's own font has to be
        // selected before the call.
        if (e != nullptr)
            FEDRAW_SelectFont(e->fontnumber);
        STATFMT_FitName(fitted, name, NAMEPIXELS);
    }
    SEASONFE_SetText("PLAYERNAME", fitted);
}

// The club number serves directly as the frame number in both lists, so their frames must keep the
// league's club order.
static void showclub(int club)
{
    FESCREEN_SetFrameByName("LOGOSETRIGHT", club);
    FESCREEN_SetFrameByName("TEAMNAMERIGHT", club);
}

// A league's most valuable player (pages 2, 3) or best pitcher (4, 5).
static void seasonpage(int page)
{
    // The league alternates from page 2 on: pages 2 and 4 give league 0, pages 3 and 5 league 1.
    int pitcher = page >= PAGE_PITCHERS, league = (page - PAGE_HITTERS) % 2;
    int row = 0, slot = 0;
    if (pitcher)
        SEASON_BestPitcher(league, &row, &slot);
    else
        SEASON_BestHitter(league, &row, &slot);
    BATSTATSTRUCT batting;
    PITCHSTATSTRUCT pitching;
    // Both records are read for either kind of player because STATFMT_FormatColumn takes the two
    // together.
    LEAGUE_GetBattingRecord(row, slot, &batting, 0);
    LEAGUE_GetPitchingRecord(row, slot, &pitching, 0);
    // column is the number handed to STATFMT_FormatColumn, and the place in the list decides the
    // cell. Title and column must be changed together, as nothing checks that they agree.
    static const struct {
        const char *title;
        int column;
    } hitter[6] = {{"AVG", 0}, {"HR", 3}, {"RBI", 4}, {"H", 9}, {"SB", 10}, {"R", 8}},
      thrower[6] = {{"W", 31}, {"L", 32}, {"ERA", 34}, {"IP", 36}, {"K", 39}, {"SV", 37}};
    char texts[AWARDS_CELLS][AWARDS_TEXTBYTES] = {};
    for (int i = 0; i < 6; i++) {
        const auto &c = pitcher ? thrower[i] : hitter[i];
        int at = (i / 3) * 6 + i % 3;
        snprintf(texts[at], AWARDS_TEXTBYTES, "%s", c.title);
        char value[STATFMT_TEXTBYTES];
        // A pitcher's figures in the pitching split: K is a batting stat
        // of his pitching record, which the batting split does not reach.
        STATFMT_FormatColumn(value, c.column, &batting, &pitching, nullptr, nullptr,
                             pitcher ? SPLIT_PITCHING : SPLIT_BATTING);
        snprintf(texts[at + 3], AWARDS_TEXTBYTES, "%s", value);
    }
    wantphoto(row, slot);
    showname(row, slot);
    showclub(row);
    showgrid(texts);
}

// Serves the champion page as well as the player's own. Without a most valuable player the texts
// stay empty, and showgrid then blanks the figures.
static void mvpfigures(void)
{
    char texts[AWARDS_CELLS][AWARDS_TEXTBYTES] = {};
    if (awards.mvp) {
        const uint8_t *bracket = PLAYOFF_GetBracket();
        // The records are ordered by bracket place, not by league row, so the club's row is first
        // looked up among the bracket's club ids. Place 2 and slot 7 then select record 2 * 25 + 7
        // = 57.
        int place = -1;
        for (int p = 0; p < PLAYOFF_CLUBS; p++)
            if (bracket[PLAYOFF_CLUBIDS + p] == awards.mvprow)
                place = p;
        if (place >= 0)
            AWARDS_MvpTexts(bracket + PLAYOFF_PLAYERRECORDS +
                                PLAYOFF_RECORDBYTES * (place * ROSTERSLOTS + awards.mvpslot),
                            awards.mvppitcher, texts);
    }
    showgrid(texts);
}

static void fillpage(void)
{
    int page = awards.page;
    SEASONFE_SetText("TROPHYTEXT", pages[page].trophy);
    FESCREEN_SetFrameByName("TITLELIST", pages[page].title);
    FESCREEN_SetFrameByName("TROPHYLIST", pages[page].picture);
    FELAYOUTSTRUCT *players = FELAYOUT_FindElement(felayoutroot, "PLAYERGROUP");
    FELAYOUTSTRUCT *club = FELAYOUT_FindElement(felayoutroot, "LOGOGROUP");
    // This page asks for no photo. One loaded for the player's page stays in memory while its
    // group is hidden.
    if (page == PAGE_CHAMPION) {
        FESCREEN_ShowElement(club);
        FESCREEN_HideElement(players);
        showclub(PLAYOFF_GetChampion());
        mvpfigures();
    } else {
        FESCREEN_HideElement(club);
        FESCREEN_ShowElement(players);
        if (page == PAGE_MVP) {
            // No most valuable player: an empty page with the silhouette.
            wantphoto(awards.mvp ? awards.mvprow : -1, awards.mvpslot);
            showname(awards.mvp ? awards.mvprow : -1, awards.mvpslot);
            showclub(awards.mvp ? awards.mvprow : PLAYOFF_GetChampion());
            mvpfigures();
        } else {
            seasonpage(page);
        }
    }
    // Comes after the groups are shown or hidden, so that the list is built from the new page's
    // visibility.
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

// Sets bits 11 and 12 of the flags and keeps the others, so running it again on a finished bracket
// changes nothing. The word goes back byte by byte, lowest first, which has to match the order
// seasonio::get32 reads.
static void finishbracket(void)
{
    uint8_t *f = PLAYOFF_GetBracket() + PLAYOFF_FLAGS;
    uint32_t w = seasonio::get32(f) | 3u << 11; // both round bits: the final is over
    for (int i = 0; i < 4; i++)
        f[i] = (uint8_t)(w >> (8 * i));
}

static void forward(void)
{
    if (awards.mode == MODE_POSTSEASON) {
        int champion = PLAYOFF_GetChampion();
        if (gamesettings.career) {
            gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
            // A career goes on with the champion: the same club is set on both sides and is the
            // selection when the trade screen opens.
            MATCHUP_SetTeam(0, champion);
            MATCHUP_SetTeam(1, champion);
            FESCREEN_SetFlow(seasonflow, 0);
            feshared.selection = champion;
            FESCREEN_SetScreen(FESCREEN_TRADE);
        } else {
            gamesettings.femode = gamesettings.gamemode = 0;
            MATCHUP_SetTeam(0, NEXTHOME);
            MATCHUP_SetTeam(1, NEXTVISITOR);
            FESCREEN_SetFlow(exhibitionflow, 0);
            FESCREEN_SetScreen(FESCREEN_MODEMENU);
        }
        return;
    }
    if (gamesettings.career) {
        GRADE_Snapshot();
        gamesettings.gradeoption = 1;
    }
    // Seeding is tied to the season-end flow, so looking at the awards from the other season flows
    // leaves the bracket alone. The bracket and the mode are set before the flow moves on to the
    // next screen.
    if (FEFLOWLIST == seasonendflow) {
        PLAYOFF_SeedFromStandings();
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    }
    FESCREEN_NextInFlow();
}

static void back(void)
{
    if (FEFLOWLIST == seasonendflow || FEFLOWLIST == seasonflow || FEFLOWLIST == seasonafterflow)
        FESCREEN_PrevInFlow();
    else if (FEFLOWLIST == playoffsflow || FEFLOWLIST == playoffsafterflow)
        FESCREEN_SetScreen(FESCREEN_PLAYOFFBRACKET);
    else
        FESCREEN_NextInFlow();
}

static const FEBUTTONTABLE awardbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void AWARDS_Screen(int)
{
    awards = AWARDSTRUCT{};
    awards.mode = AWARDS_Mode();
    if (!FESCREEN_Load("zaward.big", "reward1.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid != nullptr && grid->grid != nullptr) {
        grid->grid->bodyrowheight = grid->grid->headerrowheight = grid->grid->rowheight = ROWPIXELS;
        for (int c = 0; c < 3; c++)
            FEGRID_SetColumnWidth(grid, c, COLUMNPIXELS);
        FEGRID_SetAlignment(grid, 1);
        // Even rows hold titles and odd rows values, so the text colour alternates with them.
        for (int r = 0; r < 4; r++)
            FEGRID_SetRowTextColour(grid, r, r % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u, 0xFF000000u);
    }
    FESCREEN_SetFlowTitle("MODE");
    FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "HORZSB1");
    if (awards.mode == MODE_SEASON) {
        awards.page = PAGE_HITTERS;
    } else {
        // Done before the series' best player and the champion are asked for, so both are worked
        // out from a bracket marked as finished.
        finishbracket();
        int club = 0, position = 0, side = 0, slot = 0;
        // club is a place in the bracket. It is range-checked here because it indexes the club ids
        // just below, which turn it into the league row that names, photos and logos use.
        awards.mvp = PLAYOFF_SeriesMvp(&club, &position, &side, &slot) != 0 && club >= 0 && club < PLAYOFF_CLUBS;
        if (awards.mvp) {
            awards.mvprow = PLAYOFF_GetBracket()[PLAYOFF_CLUBIDS + club];
            awards.mvpslot = slot;
            awards.mvppitcher = position == PITCHERPOSITION;
        }
        awards.page = PAGE_CHAMPION;
    }
    // Both ends are inclusive: the season has 5 - 2 + 1 = 4 positions, the post-season 1 - 0 + 1 =
    // 2.
    int first = awards.page, last = awards.mode == MODE_SEASON ? LASTPAGE : PAGE_MVP;
    // The bar has a position for each of the mode's pages; its slider
    // shows the page however it was turned.
    FESCREEN_SetScrollBar("HORZSB1", last - first + 1, 0);
    fillpage();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        // Both arrows go back to rest on each pass, so the state set by a page turn lasts for one
        // frame.
        FESCREEN_SetScrollArrowState(bar, 0, 0);
        FESCREEN_SetScrollArrowState(bar, 1, 0);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD) {
            forward();
            break;
        }
        if (event == FEEVENT_BACK) {
            back();
            break;
        }
        if (FESCREEN_CheckButtons(awardbuttons) != 0)
            break;
        int step = 0;
        // The limits are part of the tests, so at either end step stays 0: the page does not wrap,
        // and there is no sound or refill.
        if ((event == FEEVENT_LEFT || FESCREEN_IsPressedByName(felayoutroot, "LEFTBUTTON")) && awards.page > first)
            step = -1;
        else if ((event == FEEVENT_RIGHT || FESCREEN_IsPressedByName(felayoutroot, "RIGHTBUTTON")) &&
                 awards.page < last)
            step = 1;
        // Cleared even when no page was turned, so one press counts once and a press at the end of
        // the range is not kept for later.
        for (const char *n : {"LEFTBUTTON", "RIGHTBUTTON"})
            if (FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, n))
                b->pressed = 0;
        if (step != 0) {
            awards.page += step;
            FESCREEN_Sound(FESOUND_MOVE);
            FESCREEN_SetScrollArrowState(bar, step > 0, 2);
            fillpage();
        }
        // The bar counts from the mode's first page: season page 4 is position 2. Comparing first
        // avoids setting a slider that already stands right.
        if (bar != nullptr && bar->state != awards.page - first)
            FESCREEN_SetScrollPos(bar, awards.page - first, 0);
        FESCREEN_Frame();
        // The request is cleared before loading, so a photo that fails is not tried again each
        // frame. showphoto marks the element dirty, and the picture appears with the following
        // frame.
        if (awards.photowanted) {
            awards.photowanted = 0;
            showphoto(awards.photorow, awards.photoslot);
        }
    }
    FESCREEN_End();
    FESCREEN_Unload();
    // The screen's last frame has been drawn: the photo can go.
    if (awards.photo != nullptr)
        freememadr(awards.photo);
    awards.photo = nullptr;
}
