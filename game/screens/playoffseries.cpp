// A playoff series' games (FESCREEN_PLAYOFFSERIES), two at a time: each game's date,
// clubs and score, the series as it stood after it, the pitchers of
// record or the probable starters; a coming game handed to the computer
// or taken back.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/playoff.h"
#include "game/league/seasonio.h"
#include "game/league/statfmt.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

// ROTATIONMAX sizes the array LEAGUE_GetRotation fills. That call is given no limit, so the size
// must cover the longest rotation it can write.
enum { NOPITCHER = -1, PLAYOFFSERIESNAMEPIXELS = 150, SOUND_TOGGLE = 1013, ROTATIONMAX = 4 };

// The scroll bar's callback gets just an element and a position, so the loaded series and the
// scroll state live here, and the screen sets them anew on entry.
static PLAYOFFSERIESSTRUCT seriesview;
// firstshown is the game in the upper panel, DAYGROUP1; lastposition is what the scroll bar last
// reported, even if out of range.
static int firstshown, lastposition;

// A club's starters in order; 0 when it has no rotation.
static int rotation(int club, int32_t ids[ROTATIONMAX])
{
    // A six-bit club field can hold up to 63, more than there are clubs, so the number is checked
    // before it is used.
    if (club < 0 || club >= SEASONFE_CLUBS)
        return 0;
    LEAGUE_CheckRotation(club);
    int length = 0;
    LEAGUE_GetRotation(club, ids, &length);
    // A non-zero result is between 1 and ROTATIONMAX, so callers can divide by it and index ids
    // with the remainder.
    return length > 0 && length <= ROTATIONMAX ? length : 0;
}

// Unpacks one series into out, game by game, from the bracket's 8-byte entries. Both places of a
// pairing give the same series.
void PLAYOFFFE_LoadSeries(int slot, PLAYOFFSERIESSTRUCT *out)
{
    *out = PLAYOFFSERIESSTRUCT{};
    if (slot < 0 || slot >= PLAYOFFFE_BRACKETSLOTS)
        slot = 0;
    uint8_t *bracket = PLAYOFF_GetBracket();
    // The format comes from the bracket's flag word and settles how many games a series has and
    // where its entries begin, so it is selected before either is asked for.
    PLAYOFF_SelectFormat(bracket);
    // Two places make a series: places 0-7 are series 0-3 in round 0, 8-11 are series 4-5 in round
    // 1, and 12-13 are series 6, the final. Place 13 gives 13 / 2 = 6, round 2.
    int series = slot / 2, round = series < 4 ? 0 : series < 6 ? 1 : 2;
    int first = PLAYOFFFE_SeriesFirstEntry(series), games = PLAYOFFFE_SeriesGames(series);
    if (games > PLAYOFFFE_SERIESGAMES)
        games = PLAYOFFFE_SERIESGAMES;
    // Holds until a coming game is met, so one game left to play is enough to clear it.
    out->allplayed = 1;
    int unplayed = 0;
    for (int g = 0; g < games && first + g < PLAYOFF_GAMES; g++) {
        int e = first + g;
        uint32_t w = seasonio::get32(bracket + 8 * e);
        int a = (int)(w & 63), b = (int)(w >> 6 & 63);
        PLAYOFFSERIESGAMESTRUCT &game = out->games[out->count++];
        game.entry = e;
        game.dayofyear = SEASONFE_PlayoffDate(round, g);
        // Clubs and runs have to swap together. For clubs 5 and 11 at 4-1 with the swap, home is
        // 11 with the 1 from bit 22 and the visitor is 5 with the 4 from bit 15.
        int swap = PLAYOFF_HomeSideOfGame(round, e) != 0; // the second listed club at home
        game.home = swap ? b : a;
        game.visitor = swap ? a : b;
        game.homeruns = (int)(w >> (swap ? 22 : 15) & 0x7F);
        game.visitorruns = (int)(w >> (swap ? 15 : 22) & 0x7F);
        game.computer = (w & PLAYOFFGAME_CPU) != 0;
        game.played = (w & PLAYOFFGAME_PLAYED) != 0;
        int awins = 0, bwins = 0;
        // Counting g + 1 games gives the standing after this game, not today's: if the first club
        // wins and then loses, game 0 shows 1 - 0 and game 1 shows 1 - 1.
        SEASONFE_CountSeriesWins(bracket, first, g + 1, &awins, &bwins);
        game.homewins = swap ? bwins : awins;
        game.visitorwins = swap ? awins : bwins;
        game.homepitcher = game.visitorpitcher = NOPITCHER;
        if (game.played) {
            // The entry's second word holds the winning pitcher's id in bits 0-9 and the losing
            // pitcher's in bits 10-19.
            uint32_t p = seasonio::get32(bracket + 8 * e + 4);
            int winner = (int)(p & 0x3FF), loser = (int)(p >> 10 & 0x3FF);
            int row = -1, rowslot = -1;
            // The entry doesn't say which side the winner pitched for, so his club decides it. Any
            // row other than the home club, the starting -1 included, puts him with the visitors.
            LEAGUE_FindPlayerClub(winner, &row, &rowslot);
            game.homepitcher = row == game.home ? winner : loser;
            game.visitorpitcher = row == game.home ? loser : winner;
        } else {
            out->allplayed = 0;
            // The u-th coming game of the series: each club's starter u
            // down its rotation (none without a rotation).
            int32_t ids[ROTATIONMAX];
            // A club without a rotation returns 0, which skips the division and leaves NOPITCHER.
            // With four starters the fifth coming game has 4 % 4 = 0 and returns to the first.
            if (int length = rotation(game.home, ids))
                game.homepitcher = ids[unplayed % length];
            if (int length = rotation(game.visitor, ids))
                game.visitorpitcher = ids[unplayed % length];
            // Advanced for coming games alone, so the next game to be played begins at the top of
            // the rotation however many are over.
            unplayed++;
        }
    }
}

static void paneltext(FELAYOUTSTRUCT *group, const char *name, const char *text)
{
    FELAYOUT_SetText(SEASONFE_PanelPart(group, name), text);
}

static void pitchertext(FELAYOUTSTRUCT *group, const char *name, int id)
{
    // Starts empty and is set even without a pitcher, so a name left by the game shown here before
    // is wiped.
    char fitted[64] = "";
    FELAYOUTSTRUCT *e = SEASONFE_PanelPart(group, name);
    if (id >= 0) {
        char full[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerNameById(id, full);
        // The name is fitted to a width in pixels, which depends on the font, so the element's own
        // font is selected first.
        if (e != nullptr)
            FEDRAW_SelectFont(e->fontnumber);
        STATFMT_FitName(fitted, full, PLAYOFFSERIESNAMEPIXELS);
    }
    FELAYOUT_SetText(e, fitted);
}

static void fillpanel(const char *name, int k)
{
    FELAYOUTSTRUCT *panel = FELAYOUT_FindElement(felayoutroot, name);
    if (panel == nullptr)
        return;
    // The lower panel can fall past the last game, as in a one-game series or at the end of the
    // scroll; it is hidden then.
    if (k >= seriesview.count) {
        FESCREEN_HideElement(panel);
        return;
    }
    // Scrolling back can bring a game to a panel that was hidden, so it is shown again each time.
    FESCREEN_ShowElement(panel);
    const PLAYOFFSERIESGAMESTRUCT &g = seriesview.games[k];
    int month = 0, day = 1;
    SEASONFE_DateOf(g.dayofyear, &month, &day);
    char text[32];
    paneltext(panel, "MONTH", SEASONFE_MONTHNAMES[month]);
    snprintf(text, sizeof text, "%d%s", day, SEASONFE_DaySuffix(day));
    paneltext(panel, "DATE", text);
    paneltext(panel, "YEAR", "1998");
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "HOMETEAMLOGO"), g.home);
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "HOMETEAMNAME"), g.home);
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "AWAYTEAMLOGO"), g.visitor);
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "AWAYTEAMNAME"), g.visitor);
    // Each side reads its own wins first: after a home win in game 0, home shows 1 - 0 and the
    // visitor 0 - 1.
    char home[16], visitor[16];
    snprintf(home, sizeof home, "%d - %d", g.homewins, g.visitorwins);
    snprintf(visitor, sizeof visitor, "%d - %d", g.visitorwins, g.homewins);
    // The two groups share the panel. Scrolling can put a coming game where a played one was, so
    // each branch hides the other group as well as showing its own.
    FELAYOUTSTRUCT *played = SEASONFE_PanelPart(panel, "PLAYEDGROUP"), *coming = SEASONFE_PanelPart(panel, "PLAYOFFSGROUP");
    if (g.played) {
        FESCREEN_ShowElement(played);
        FESCREEN_HideElement(coming);
        snprintf(text, sizeof text, "%d", g.homeruns);
        paneltext(played, "SCOREHOME", text);
        snprintf(text, sizeof text, "%d", g.visitorruns);
        paneltext(played, "SCOREAWAY", text);
        paneltext(played, "PLAYORTEXTHOME", home);
        paneltext(played, "PLAYORTEXTAWAY", visitor);
        // A tied game has no pitchers of record.
        int tied = g.homeruns == g.visitorruns, homewon = g.homeruns > g.visitorruns;
        paneltext(played, "WINLOSETITLEHOM", tied ? "" : homewon ? "Winning Pitcher" : "Losing Pitcher");
        paneltext(played, "WINLOSETITLEAWY", tied ? "" : homewon ? "Losing Pitcher" : "Winning Pitcher");
        pitchertext(played, "WINLOSEPITCHHOM", tied ? NOPITCHER : g.homepitcher);
        pitchertext(played, "WINLOSEPITCHAWY", tied ? NOPITCHER : g.visitorpitcher);
    } else {
        FESCREEN_HideElement(played);
        FESCREEN_ShowElement(coming);
        paneltext(coming, "SRTEXTHOME", home);
        paneltext(coming, "SRTEXTAWAY", visitor);
        pitchertext(coming, "SPTEXTHOME", g.homepitcher);
        pitchertext(coming, "SPTEXTAWAY", g.visitorpitcher);
        SEASONFE_SetPicture(SEASONFE_PanelPart(coming, "USERCPUICON"), g.computer ? "cpu " : "user");
    }
}

static void fillpanels(void)
{
    fillpanel("DAYGROUP1", firstshown);
    fillpanel("DAYGROUP2", firstshown + 1);
    // Panels and their groups may have been shown or hidden, so the draw list is rebuilt before
    // everything is marked for redrawing.
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

static void playoffseriesscrolled(FELAYOUTSTRUCT *, int p)
{
    // A repeated position does nothing, which keeps the sound and the redrawing to real moves.
    if (p != lastposition && p >= 0 && p < seriesview.count) {
        FESCREEN_Sound(FESOUND_MOVE);
        firstshown = p;
        fillpanels();
    }
    lastposition = p;
}

// Changes the game in both places, the loaded copy the panels read and the bracket entry, as the
// series is not loaded again.
static void toggle(int k)
{
    // k may lie past the end when the lower panel is empty, so the count is tested before the game
    // is read. A played game keeps its setting.
    if (k >= seriesview.count || seriesview.games[k].played)
        return;
    FESCREEN_Sound(SOUND_TOGGLE);
    PLAYOFFSERIESGAMESTRUCT &g = seriesview.games[k];
    g.computer = !g.computer;
    uint8_t *e = PLAYOFF_GetBracket() + 8 * g.entry;
    // The flag lies in bits 8-15 of the first word, the entry's byte 1. That byte also holds the
    // top of the second club's number and the lowest bit of the first club's runs, so just the one
    // bit changes.
    e[1] = (uint8_t)(g.computer ? e[1] | PLAYOFFGAME_CPU >> 8 : e[1] & ~(PLAYOFFGAME_CPU >> 8));
    fillpanels();
}

static const FEBUTTONTABLE seriesbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void PLAYOFFFE_SeriesScreen(int)
{
    if (!FESCREEN_Load("zplyser.big", "seaview.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_SetButtonStateByName("BACK", 0);
    PLAYOFFFE_LoadSeries(feshared.selection, &seriesview);
    firstshown = lastposition = 0;
    // Two panels hold two games, so the bar is needed from three on.
    if (seriesview.count > 2) {
        FESCREEN_SetScrollBar("SCROLLBAR", seriesview.count - 1, 0);
        FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "SCROLLBAR"), playoffseriesscrolled);
    } else {
        FESCREEN_HideElementByName("SCROLLBAR");
    }
    // A series still under way keeps the heading for coming games, even when some of its games are
    // over.
    FESCREEN_HideElementByName(seriesview.allplayed ? "UPCOMINGGAMES" : "PLAYEDGAMES");
    fillpanels();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_BACK) {
            if (FELAYOUTSTRUCT *back = FELAYOUT_FindElement(felayoutroot, "BACK"))
                back->pressed = 0; // nothing to go back to but the bracket, which FORWARD is
        }
        if (event == FEEVENT_FORWARD) {
            FESCREEN_SetButtonStateByName("FORWARD", 2);
            FESCREEN_SetScreen(FESCREEN_PLAYOFFBRACKET);
            break;
        }
        for (int k = 0; k < 2; k++) {
            FELAYOUTSTRUCT *button = SEASONFE_PanelPart(SEASONFE_PanelPart(FELAYOUT_FindElement(felayoutroot, k ? "DAYGROUP2" : "DAYGROUP1"),
                                               "PLAYOFFSGROUP"),
                                          "ICONBOXBLACK");
            // The press is cleared before the toggle; left set, it would flip the game again on
            // the next frame.
            if (FESCREEN_IsPressed(button)) {
                button->pressed = 0;
                toggle(firstshown + k);
            }
        }
        if (FESCREEN_CheckButtons(seriesbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}
