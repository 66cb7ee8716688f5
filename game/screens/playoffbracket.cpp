// The playoffs' bracket (FESCREEN_PLAYOFFBRACKET): the three rounds' fourteen places,
// the first league's on the left, the final in the middle, the second
// league's on the right, each series' wins; the bracket scrolls sideways
// when the pointer rests at the screen's edge, and a series chosen here
// opens its list of games (FESCREEN_PLAYOFFSERIES).
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/playoff.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"

enum {
    BRACKETSLOTS = PLAYOFFFE_BRACKETSLOTS,
    SERIES = BRACKETSLOTS / 2,
    NOSLOT = -1,
    BRACKETSCREENW = 640,
    SCROLLSPEED = 32,
    EDGE = 10,
    HIGHLIGHTFRAME = 34, // a club's name plate lit, for the final
};

struct BRACKETSTRUCT {
    int32_t selected; // slot, NOSLOT
    int32_t clubs[BRACKETSLOTS];
    FELAYOUTSTRUCT *groups[BRACKETSLOTS];
    int32_t offset, step; // the scroll: pixels from the left, pixels a frame (0: still)
};
static BRACKETSTRUCT bracketscreen;

// A place's series (0-3 the first round, 4-5 the second, 6 the final)
// and that series' first entry in the current format.
static int seriesofslot(int slot) { return slot / 2; }

int PLAYOFFFE_SeriesFirstEntry(int series)
{
    if (series < 4)
        return playoffformat.firstentry[0] + series * playoffformat.gamesperseries[0];
    if (series < 6)
        return playoffformat.firstentry[1] + (series - 4) * playoffformat.gamesperseries[1];
    return playoffformat.firstentry[2];
}

int PLAYOFFFE_SeriesGames(int series)
{
    return playoffformat.gamesperseries[series < 4 ? 0 : series < 6 ? 1 : 2];
}

int PLAYOFFFE_SelectableSlot(int round, int slot)
{
    int reached = round <= 0 ? 8 : round == 1 ? 12 : BRACKETSLOTS;
    return slot >= 0 && slot < reached;
}

int PLAYOFFFE_ScrollShare(int offset, int step, int which)
{
    // The league emblems and titles move slower than the bracket, each
    // over its own stretch of the scroll: the first league's as the left
    // half leaves, the second's as the right half arrives.
    int from = step > 0 ? offset : offset + step;
    int half = step / 2, most = step * 3 / 4;
    if (from < BRACKETSCREENW / 2)
        return which == PLAYOFFFE_ALLOGO || which == PLAYOFFFE_ALTITLE ? half : 0;
    if (from < BRACKETSCREENW)
        return which == PLAYOFFFE_ALLOGO ? most : 0;
    if (from < BRACKETSCREENW * 3 / 2)
        return which == PLAYOFFFE_NLLOGO ? most : 0;
    return which == PLAYOFFFE_NLLOGO || which == PLAYOFFFE_NLTITLE ? half : 0;
}

static FELAYOUTSTRUCT *part(int slot, const char *name)
{
    FELAYOUTSTRUCT *g = bracketscreen.groups[slot];
    return g != nullptr && g->child != nullptr ? FELAYOUT_FindElement(g->child, name) : nullptr;
}

static int known(int club) { return club >= 0 && club < SEASONFE_CLUBS; }

static int finalchosen(void) { return bracketscreen.selected >= 12; }

static void showslot(int slot)
{
    int club = bracketscreen.clubs[slot];
    SEASONFE_ShowClubPicture(part(slot, "TEAMLOGO"), club, 0, 0);
    SEASONFE_ShowClubPicture(part(slot, "TEAMNAME"), club, HIGHLIGHTFRAME, slot >= 12 && finalchosen());
    FESCREEN_ShowElement(part(slot, "TEAMBOX"));
    if (FELAYOUTSTRUCT *box = part(slot, "LOGOBOX")) {
        int chosen = bracketscreen.selected != NOSLOT && seriesofslot(slot) == seriesofslot(bracketscreen.selected);
        box->colour1 = chosen ? SEASONFE_SLOTCHOSEN : SEASONFE_SLOTPLAIN;
        box->dirty = 1;
    }
}

static void showscores(const uint8_t *bracket)
{
    for (int s = 0; s < SERIES; s++) {
        char name[8];
        snprintf(name, sizeof name, "SCORE%d", s + 1);
        FELAYOUTSTRUCT *score = FELAYOUT_FindElement(felayoutroot, name);
        if (score == nullptr || score->child == nullptr)
            continue;
        int first = 0, second = 0;
        if (known(bracketscreen.clubs[2 * s]) && known(bracketscreen.clubs[2 * s + 1]))
            SEASONFE_CountSeriesWins(bracket, PLAYOFFFE_SeriesFirstEntry(s), PLAYOFFFE_SeriesGames(s), &first,
                                     &second);
        if (first == 0 && second == 0) {
            FESCREEN_HideElement(score);
            continue;
        }
        char text[16];
        snprintf(text, sizeof text, "%d", first);
        FELAYOUT_SetText(FELAYOUT_FindElement(score->child, "TEXT1"), text);
        snprintf(text, sizeof text, "%d", second);
        FELAYOUT_SetText(FELAYOUT_FindElement(score->child, "TEXT2"), text);
        FESCREEN_ShowElement(score);
    }
}

static void redraw(void)
{
    for (int s = 0; s < BRACKETSLOTS; s++)
        showslot(s);
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

static void slotclicked(FELAYOUTSTRUCT *e)
{
    e->pressed = 0;
    int slot = NOSLOT;
    for (int s = 0; s < BRACKETSLOTS; s++)
        if (e == part(s, "TEAMLOGO") || e == part(s, "LOGOBOX"))
            slot = s;
    if (!PLAYOFFFE_SelectableSlot(PLAYOFF_Round(PLAYOFF_GetBracket()), slot))
        return;
    int pair = 2 * seriesofslot(slot);
    if (!known(bracketscreen.clubs[pair]) || !known(bracketscreen.clubs[pair + 1]))
        return;
    FESCREEN_Sound(FESOUND_CONFIRM);
    bracketscreen.selected = slot;
    redraw();
}

// The league emblems and titles by the elements' order in
// PLAYOFFFE_ScrollShare.
static const char *const banners[4] = {"ALLOGO", "ALTITLE", "NLLOGO", "NLTITLE"};

// One frame of a running scroll; 1 while it goes on.
static int scrollframe(void)
{
    if (bracketscreen.step == 0) {
        int x = pointerstate.livex;
        if (x < EDGE && bracketscreen.offset > 0)
            bracketscreen.step = -SCROLLSPEED;
        else if (x > BRACKETSCREENW - 11 && bracketscreen.offset < 2 * BRACKETSCREENW)
            bracketscreen.step = SCROLLSPEED;
        else
            return 0;
    }
    int step = bracketscreen.step;
    FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "SCROLLGROUP"), -step, 0);
    for (int b = 0; b < 4; b++)
        if (int share = PLAYOFFFE_ScrollShare(bracketscreen.offset, step, b))
            FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, banners[b]), -share, 0);
    bracketscreen.offset += step;
    if (bracketscreen.offset % (BRACKETSCREENW / 2) == 0)
        bracketscreen.step = 0;
    FEDRAW_MarkAllDirty();
    return 1;
}

static void fillslots(const uint8_t *bracket)
{
    for (int s = 0; s < SERIES; s++) {
        int entry = PLAYOFFFE_SeriesFirstEntry(s);
        bracketscreen.clubs[2 * s] = PLAYOFF_EntryFirst(bracket, entry);
        bracketscreen.clubs[2 * s + 1] = PLAYOFF_EntrySecond(bracket, entry);
    }
}

static const FEBUTTONTABLE bracketbuttons[] = {{"PLYSTATSOPTION", FESCREEN_TEAMSTATS}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// FORWARD (and BACK outside the season's end): after the season's awards
// the playoffs begin at the day screen; later the awards once the final
// is over, else the day screen.
static void leave(void)
{
    FESCREEN_SetButtonStateByName("FORWARD", 2);
    if (FEFLOWLIST == seasonendflow) {
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
        FESCREEN_SetFlow(playoffsflow, 2);
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_SetScreen(PLAYOFF_Round(PLAYOFF_GetBracket()) >= PLAYOFF_ROUNDS ? FESCREEN_AWARDS : FESCREEN_DAY);
}

void PLAYOFFFE_BracketScreen(int)
{
    if (!SEASONFE_OpenScreen("zplysch.big", "plysched.fel", "MODE", SEASONFE_PLAYOFFSTITLE))
        return;
    uint8_t *bracket = PLAYOFF_GetBracket();
    PLAYOFF_SelectFormat(bracket);
    bracketscreen = BRACKETSTRUCT{};
    bracketscreen.selected = NOSLOT;
    for (int s = 0; s < BRACKETSLOTS; s++) {
        char name[16];
        snprintf(name, sizeof name, "TEAMGROUP%d", s + 1);
        bracketscreen.groups[s] = FELAYOUT_FindElement(felayoutroot, name);
        for (const char *n : {"TEAMLOGO", "LOGOBOX"})
            if (FELAYOUTSTRUCT *e = part(s, n)) {
                e->selectable = 1;
                e->activate = slotclicked;
            }
    }
    fillslots(bracket);
    showscores(bracket);
    redraw();

    for (;;) {
        if (scrollframe()) {
            FESCREEN_Frame();
            continue;
        }
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD) {
            leave();
            break;
        }
        if (event == FEEVENT_BACK) {
            if (FEFLOWLIST == seasonendflow) {
                FELAYOUTSTRUCT *back = FELAYOUT_FindElement(felayoutroot, "BACK");
                if (back != nullptr)
                    back->pressed = 0;
            } else {
                leave();
                break;
            }
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "MATCHUPOPTION")) {
            FELAYOUT_FindElement(felayoutroot, "MATCHUPOPTION")->pressed = 0;
            if (bracketscreen.selected != NOSLOT) {
                feshared.selection = bracketscreen.selected;
                FESCREEN_SetScreen(FESCREEN_PLAYOFFSERIES);
                break;
            }
        }
        if (FESCREEN_CheckButtons(bracketbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}
