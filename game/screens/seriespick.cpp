// Series mode's club pick (screen 33): the rounds laid out from the
// round-robin template for the chosen number of clubs and games by slot,
// then, once every slot holds a club, the slots replaced by their clubs.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/cmn/random.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"

void EXHIBFE_RankText(int rank, char text[16]);

static uint32_t get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> 8 * i);
}

static uint8_t *record(uint8_t *area, int round, int k)
{
    return area + SERIES_BLOCKBYTES * round + SERIES_RECORDBYTES * k;
}

int SERIESFE_BuildRounds(uint8_t *area)
{
    uint32_t control = get32(area + SERIES_OPTIONS);
    int clubs = (int)(control & 0x1F), games = (int)(control >> 5 & 0x1F);
    int index = 3 * (clubs - 2) + (games == 4 ? 2 : games == 2 ? 1 : 0);
    uint8_t t[SERIESTEMPLATE_BYTES];
    if (clubs < 2 || clubs > SERIES_PICKS || !SERIES_GetTemplate(index, t))
        return 0;
    int rounds = SERIES_Rounds(clubs, games);
    put32(area + SERIES_OPTIONS, (control & ~(0xFFu << 10)) | (uint32_t)(rounds & 0xFF) << 10);
    for (int r = 0; r < SERIES_BLOCKS; r++)
        for (int k = 0; k < SERIES_RECORDS; k++) {
            uint8_t *rec = record(area, r, k);
            memset(rec, 0, SERIES_RECORDBYTES);
            put32(rec + SERIESREC_HOME, 0xFFFFFFFFu);
            put32(rec + SERIESREC_VISITOR, 0xFFFFFFFFu);
        }
    // Record k of a round is the round's k-th pairing: slot b at home.
    int inround[SERIES_BLOCKS] = {};
    for (int e = 2; e + 2 < SERIESTEMPLATE_BYTES && t[e] != 0; e += 3) {
        int round = t[e] - 1, a = t[e + 1], b = t[e + 2];
        if (b == SERIESTEMPLATE_BYE || round < 0 || round >= SERIES_BLOCKS || inround[round] >= SERIES_RECORDS)
            continue;
        uint8_t *rec = record(area, round, inround[round]++);
        put32(rec + SERIESREC_HOME, (uint32_t)b);
        put32(rec + SERIESREC_VISITOR, (uint32_t)a);
    }
    static const int pairings[SERIES_PICKS + 1] = {0, 0, 1, 1, 2, 2, 3, 3, 4};
    uint32_t position = get32(area + SERIES_POSITION);
    put32(area + SERIES_POSITION, (position & ~(0xFu << 10)) | (uint32_t)pairings[clubs] << 10);
    return rounds;
}

void SERIESFE_CompleteSchedule(uint8_t *area, const int32_t slots[SERIES_PICKS])
{
    for (int s = 0; s < SERIES_PICKS; s++)
        area[SERIES_PICKED + s] = (uint8_t)(slots[s] >= 0 ? slots[s] : 0xFF);
    put32(area + SERIES_POSITION, get32(area + SERIES_POSITION) & ~0x3FFu);
    for (int r = 0; r < SERIES_BLOCKS; r++)
        for (int k = 0; k < SERIES_RECORDS; k++) {
            uint8_t *rec = record(area, r, k);
            int a = (int)get32(rec + SERIESREC_HOME), b = (int)get32(rec + SERIESREC_VISITOR);
            if (a < 1 || a > SERIES_PICKS || b < 1 || b > SERIES_PICKS)
                continue;
            int home = slots[a - 1], visitor = slots[b - 1];
            put32(rec + SERIESREC_HOME, (uint32_t)home);
            put32(rec + SERIESREC_VISITOR, (uint32_t)visitor);
            uint32_t flags = get32(rec + SERIESREC_FLAGS) & ~(uint32_t)SERIESREC_CPU;
            if (!area[SERIES_USERFLAGS + home] && !area[SERIES_USERFLAGS + visitor])
                flags |= SERIESREC_CPU;
            put32(rec + SERIESREC_FLAGS, flags);
        }
}

// ---------------------------------------------------------------------------
// The screen.

enum { NOCLUB = -1, PICKPAUSE = 20, LIT = 34, STATSSHIFT = 90, SERIESTITLE = 12, FIRSTCATEGORY = 6 };

static const char *const categorynames[RANK_CATEGORIES] = {"PITCHING", "BATTING", "POWER",       "FIELDING",
                                                           "RUNNING",  "OVERALL", "ALPHABETICAL"};

// Kept while the statistics and created players are visited from here.
struct SERIESPICKSTRUCT {
    int32_t ranks[RANK_ROWS][RANK_CATEGORIES];
    int32_t category, club;
    int32_t slots[SERIES_PICKS];
    int32_t users[SERIES_TEAMS];
    int32_t frame, lastpick; // frames counted on this screen, the last pick's
    int32_t hovered;         // the slot under the pointer, NOCLUB
    int32_t resetnext;       // left by BACK: a new pick next time
};
static SERIESPICKSTRUCT pick;

static uint8_t *area(void) { return SEASON_Header()->bytes; }

static int clubs(void) { return (int)(area()[SERIES_OPTIONS] & 0x1F); }

static FELAYOUTSTRUCT *slotpicture(int s)
{
    char name[24];
    snprintf(name, sizeof name, "TEAMNAME%d", s + 1);
    return FELAYOUT_FindElement(felayoutroot, name);
}

static FELAYOUTSTRUCT *slotgroup(int s)
{
    char name[24];
    snprintf(name, sizeof name, "GROUP%d", s + 1);
    return FELAYOUT_FindElement(felayoutroot, name);
}

static void showslot(int s)
{
    SEASONFE_ShowClubPicture(slotpicture(s), pick.slots[s], LIT, s == pick.hovered);
    FEDRAW_MarkAllDirty();
}

static char *nameslot(int club) { return LEAGUE_GetBlock()->frontend[club]; }

static void keepname(void)
{
    if (pick.users[pick.club])
        SEASONFE_KeepManagerName(pick.club);
}

static void showclub(void)
{
    if (FESCREEN_GetEditElement() != nullptr)
        FESCREEN_EndTextEdit(0);
    FESCREEN_SetFrameByName("LOGO", pick.club);
    FESCREEN_SetFrameByName("TEAMNAME", pick.club);
    FESCREEN_SetFrameByName("LEAGUESHAPE", pick.club < LEAGUE_FIRSTLEAGUECLUBS ? 0 : 1);
    char text[16];
    EXHIBFE_RankText(pick.ranks[pick.club][pick.category], text);
    SEASONFE_SetText("RANKTEXT", text);
    SEASONFE_SetText("CATEGORYTEXT", categorynames[pick.category]);
    for (const char *n : {"USERSTAMP", "USERRECT", "NAMETEXT"})
        if (pick.users[pick.club])
            FESCREEN_ShowElementByName(n);
        else
            FESCREEN_HideElementByName(n);
    if (pick.users[pick.club])
        SEASONFE_SetText("NAMETEXT", nameslot(pick.club));
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

static void clubbar(FELAYOUTSTRUCT *, int position)
{
    if (position == pick.ranks[pick.club][pick.category])
        return;
    keepname();
    pick.club = SEASONFE_ClubAtRank(pick.ranks, pick.category, position, pick.club);
    showclub();
}

static void categorybar(FELAYOUTSTRUCT *, int position)
{
    if (SEASONFE_TurnCategory(pick.ranks, pick.club, &pick.category, position))
        showclub();
}

static int inslot(int club)
{
    for (int s = 0; s < SERIES_PICKS; s++)
        if (pick.slots[s] == club)
            return 1;
    return 0;
}

// The slots and their clubs' user flags into the series area.
static void writepicks(void)
{
    keepname();
    uint8_t *a = area();
    for (int s = 0; s < SERIES_PICKS; s++)
        a[SERIES_PICKED + s] = (uint8_t)(pick.slots[s] == NOCLUB ? 0xFF : pick.slots[s]);
    for (int club = 0; club < SERIES_TEAMS; club++)
        a[SERIES_USERFLAGS + club] = (uint8_t)(pick.users[club] != 0);
}

static void pointerover(void)
{
    int x = pointerstate.livex, y = pointerstate.livey, over = NOCLUB;
    for (int s = 0; s < clubs() && s < SERIES_PICKS; s++)
        if (FELAYOUTSTRUCT *g = slotgroup(s))
            if (x >= g->x && x < g->x + g->width && y >= g->y && y < g->y + g->height)
                over = s;
    if (over != pick.hovered) {
        int was = pick.hovered;
        pick.hovered = over;
        if (was != NOCLUB)
            showslot(was);
        if (over != NOCLUB)
            showslot(over);
    }
}

// A press on a filled slot empties it; a press in the pick area puts the
// current club into the first free slot.
static void presses(void)
{
    for (int s = 0; s < clubs() && s < SERIES_PICKS; s++) {
        FELAYOUTSTRUCT *g = slotgroup(s);
        if (g != nullptr && FESCREEN_IsPressed(g)) {
            g->pressed = 0;
            if (pick.slots[s] != NOCLUB) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                pick.slots[s] = NOCLUB;
                area()[SERIES_PICKED + s] = 0xFF;
                showslot(s);
            }
        }
    }
    FELAYOUTSTRUCT *input = FELAYOUT_FindElement(felayoutroot, "INPUTGROUP");
    if (input != nullptr && FESCREEN_IsPressed(input)) {
        input->pressed = 0;
        if (pick.frame - pick.lastpick > PICKPAUSE && !inslot(pick.club))
            for (int s = 0; s < clubs() && s < SERIES_PICKS; s++)
                if (pick.slots[s] == NOCLUB) {
                    FESCREEN_Sound(FESOUND_CONFIRM);
                    pick.slots[s] = pick.club;
                    pick.lastpick = pick.frame;
                    showslot(s);
                    break;
                }
    }
}

// FORWARD: one empty slot a frame gets a club drawn at random; 1 once
// every slot holds one and the series is laid out.
static int fillonce(void)
{
    for (int s = 0; s < clubs() && s < SERIES_PICKS; s++)
        if (pick.slots[s] == NOCLUB) {
            int club;
            do
                club = (int)(getrandom() % SEASONFE_CLUBS);
            while (inslot(club));
            pick.slots[s] = club;
            FESCREEN_Sound(FESOUND_CONFIRM);
            showslot(s);
            return 0;
        }
    writepicks();
    SERIESFE_CompleteSchedule(area(), pick.slots);
    return 1;
}

static const FEBUTTONTABLE pickbuttons[] = {{"STATSOPTION", 50}, {"MANAGEROPTION", 58}, {"SETUP", 2}, {nullptr, 0}};

void SERIESFE_TeamPickScreen(int)
{
    if (!SEASONFE_OpenScreen("zserpick.big", "serteam8.fel", "FLOWTITLE", SERIESTITLE))
        return;
    if (gamesettings.userrecmode != 0) {
        FESCREEN_HideElementByName("MANAGEROPTION");
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STATSOPTION"), STATSSHIFT, 0);
    }
    SERIESFE_BuildRounds(area());
    if (FESCREEN_GetLastScreen() == 57 || pick.resetnext) {
        pick = SERIESPICKSTRUCT{};
        for (int32_t &s : pick.slots)
            s = NOCLUB;
        memset(area() + SERIES_PICKED, 0xFF, SERIES_PICKS);
        for (int row = 0; row < LEAGUE_MANAGERS; row++)
            LEAGUE_GetBlock()->frontend[row][0] = 0;
    } else {
        for (int s = 0; s < SERIES_PICKS; s++) {
            int club = area()[SERIES_PICKED + s];
            pick.slots[s] = club < SEASONFE_CLUBS ? club : NOCLUB;
        }
        for (int club = 0; club < SERIES_TEAMS; club++)
            pick.users[club] = area()[SERIES_USERFLAGS + club];
    }
    pick.frame = 0;
    pick.lastpick = -PICKPAUSE - 1;
    pick.hovered = NOCLUB;
    for (auto &row : pick.ranks)
        for (int32_t &r : row)
            r = -1;
    GRADE_RankTeams(pick.ranks);
    SEASONFE_CompactRanks(pick.ranks);
    pick.category = FIRSTCATEGORY;
    for (int s = 0; s < SERIES_PICKS; s++) {
        if (s >= clubs())
            FESCREEN_HideElement(slotgroup(s));
        else if (FELAYOUTSTRUCT *g = slotgroup(s))
            g->selectable = 1;
        showslot(s);
    }
    FELAYOUTSTRUCT *input = FELAYOUT_FindElement(felayoutroot, "INPUTGROUP");
    if (input != nullptr)
        input->selectable = 1;
    FELAYOUTSTRUCT *name = FELAYOUT_FindElement(felayoutroot, "NAMETEXT");
    SEASONFE_StartClubBars(pick.ranks, pick.club, pick.category, clubbar, categorybar);
    showclub();

    int filling = 0;
    for (;;) {
        pick.frame++;
        if (filling) {
            if (fillonce()) {
                if (feshared.words[FESHARED_DRAFT] == 0)
                    feflowposition += 2; // past the draft order and the draft
                FESCREEN_NextInFlow();
                break;
            }
            FESCREEN_Frame();
            continue;
        }
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD) {
            keepname();
            filling = 1;
            FESCREEN_Frame();
            continue;
        }
        if (event == FEEVENT_BACK) {
            keepname();
            pick.resetnext = 1;
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "STATSOPTION") ||
            FESCREEN_IsPressedByName(felayoutroot, "MANAGEROPTION") || FESCREEN_IsPressedByName(felayoutroot, "SETUP"))
            writepicks();
        if (FESCREEN_CheckButtons(pickbuttons) != 0)
            break;
        if (FESCREEN_IsPressedByName(felayoutroot, "NAMEBUTTON") && !pick.users[pick.club]) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            pick.users[pick.club] = 1;
            showclub();
            FESCREEN_BeginTextEdit(name);
        } else if (FESCREEN_IsPressedByName(felayoutroot, "RELEASEBUTTON") && pick.users[pick.club]) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            keepname();
            pick.users[pick.club] = 0;
            showclub();
        }
        pointerover();
        presses();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}
