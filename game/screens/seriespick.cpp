// Series mode's club pick (FESCREEN_SERIESTEAMS): the rounds laid out from the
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
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/cmn/random.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"

// Lays out a series in the season header's bytes and runs the screen that chooses its clubs.
// SERIESFE_BuildRounds first writes the pairings as slot numbers counted from 1; the screen loop
// then changes pickstate through the bars, the pointer and the presses. On FORWARD fillonce draws
// clubs for the empty slots and has SERIESFE_CompleteSchedule swap slot numbers for clubs.
// pickstate outlives the screen, while writepicks copies slots and user flags into the area, from
// where a return visit reads them. The user flags must be there before the schedule is completed,
// since they decide which games get SERIESREC_CPU.
void EXHIBFE_RankText(int rank, char text[16]);

static uint8_t *record(uint8_t *area, int round, int k)
{
    return area + SERIES_BLOCKBYTES * round + SERIES_RECORDBYTES * k;
}

// Returns the number of rounds, or 0 with the area untouched if the club count is out of range or
// no template is found. Records left from an earlier layout are emptied, so the call can be
// repeated.
int SERIESFE_BuildRounds(uint8_t *area)
{
    uint32_t control = seasonio::get32(area + SERIES_OPTIONS);
    int clubs = (int)(control & 0x1F), games = (int)(control >> 5 & 0x1F);
    // Three templates for each club count, for 1, 2 and 4 games: 5 clubs with 2 games give 3 * 3 +
    // 1 = 10. The index is only used once the range check below has passed.
    int index = 3 * (clubs - 2) + (games == 4 ? 2 : games == 2 ? 1 : 0);
    uint8_t t[SERIESTEMPLATE_BYTES];
    if (clubs < 2 || clubs > SERIES_PICKS || !SERIES_GetTemplate(index, t))
        return 0;
    int rounds = SERIES_Rounds(clubs, games);
    // Only bits 10-17 change; the options around them in the same word stay as the set-up chose
    // them.
    seasonio::put32(area + SERIES_OPTIONS, (control & ~(0xFFu << 10)) | (uint32_t)(rounds & 0xFF) << 10);
    for (int r = 0; r < SERIES_BLOCKS; r++)
        for (int k = 0; k < SERIES_RECORDS; k++) {
            uint8_t *rec = record(area, r, k);
            memset(rec, 0, SERIES_RECORDBYTES);
            // 0xFFFFFFFF reads back as -1, which marks a record without a pairing; zero would not
            // do, as it is also a club's number.
            seasonio::put32(rec + SERIESREC_HOME, 0xFFFFFFFFu);
            seasonio::put32(rec + SERIESREC_VISITOR, 0xFFFFFFFFu);
        }
    // Record k of a round is the round's k-th pairing: slot b at home.
    int inround[SERIES_BLOCKS] = {};
    // Entries are three bytes, round (from 1), visitor slot, home slot, and a round of 0 ends the
    // list. An entry with a bye makes no record, so that slot sits the round out.
    for (int e = 2; e + 2 < SERIESTEMPLATE_BYTES && t[e] != 0; e += 3) {
        int round = t[e] - 1, a = t[e + 1], b = t[e + 2];
        if (b == SERIESTEMPLATE_BYE || round < 0 || round >= SERIES_BLOCKS || inround[round] >= SERIES_RECORDS)
            continue;
        uint8_t *rec = record(area, round, inround[round]++);
        seasonio::put32(rec + SERIESREC_HOME, (uint32_t)b);
        seasonio::put32(rec + SERIESREC_VISITOR, (uint32_t)a);
    }
    // Pairings in a round are half the clubs rounded down: 7 clubs give 3, with one slot idle.
    // They go into bits 10-13 of the position word.
    static const int pairings[SERIES_PICKS + 1] = {0, 0, 1, 1, 2, 2, 3, 3, 4};
    uint32_t position = seasonio::get32(area + SERIES_POSITION);
    seasonio::put32(area + SERIES_POSITION, (position & ~(0xFu << 10)) | (uint32_t)pairings[clubs] << 10);
    return rounds;
}

// Needs the records as SERIESFE_BuildRounds left them and a club in each slot they name. It must
// run once per layout: on a second run a club numbered 1 to 8 would be taken for a slot and
// replaced again.
void SERIESFE_CompleteSchedule(uint8_t *area, const int32_t slots[SERIES_PICKS])
{
    for (int s = 0; s < SERIES_PICKS; s++)
        area[SERIES_PICKED + s] = (uint8_t)(slots[s] >= 0 ? slots[s] : 0xFF);
    // Clears bits 0-9, the round among them, so that play starts at the first round; the pairings
    // in bits 10-13 stay.
    seasonio::put32(area + SERIES_POSITION, seasonio::get32(area + SERIES_POSITION) & ~0x3FFu);
    for (int r = 0; r < SERIES_BLOCKS; r++)
        for (int k = 0; k < SERIES_RECORDS; k++) {
            uint8_t *rec = record(area, r, k);
            int a = (int)seasonio::get32(rec + SERIESREC_HOME), b = (int)seasonio::get32(rec + SERIESREC_VISITOR);
            // Skips the empty records, whose -1 fails the range test.
            if (a < 1 || a > SERIES_PICKS || b < 1 || b > SERIES_PICKS)
                continue;
            int home = slots[a - 1], visitor = slots[b - 1];
            seasonio::put32(rec + SERIESREC_HOME, (uint32_t)home);
            seasonio::put32(rec + SERIESREC_VISITOR, (uint32_t)visitor);
            // The old mark is dropped first, so the flag follows the present user flags: it is set
            // only where neither club is a user's.
            uint32_t flags = seasonio::get32(rec + SERIESREC_FLAGS) & ~(uint32_t)SERIESREC_CPU;
            if (!area[SERIES_USERFLAGS + home] && !area[SERIES_USERFLAGS + visitor])
                flags |= SERIESREC_CPU;
            seasonio::put32(rec + SERIESREC_FLAGS, flags);
        }
}

// ---------------------------------------------------------------------------
// The screen.

enum { SERIESPICKNOCLUB = -1, PICKPAUSE = 20, LIT = 34, SERIESPICKSTATSSHIFT = 90, FIRSTCATEGORY = 6 };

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
static SERIESPICKSTRUCT pickstate;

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

// Lit if the slot is the hovered one, so pickstate.hovered must be up to date before the call.
static void seriespickshowslot(int s)
{
    SEASONFE_ShowClubPicture(slotpicture(s), pickstate.slots[s], LIT, s == pickstate.hovered);
    FEDRAW_MarkAllDirty();
}

static char *seriespicknameslot(int club) { return LEAGUE_GetBlock()->frontend[club]; }

// Works on the current club, so it has to run before pickstate.club changes or the club's user
// flag is cleared.
static void seriespickkeepname(void)
{
    if (pickstate.users[pickstate.club])
        SEASONFE_KeepManagerName(pickstate.club);
}

// Redraws all that depends on the current club and category. An open text edit is ended first,
// because NAMETEXT is about to show another club's name or be hidden.
static void seriespickshowclub(void)
{
    if (FESCREEN_GetEditElement() != nullptr)
        FESCREEN_EndTextEdit(0);
    FESCREEN_SetFrameByName("LOGO", pickstate.club);
    FESCREEN_SetFrameByName("TEAMNAME", pickstate.club);
    FESCREEN_SetFrameByName("LEAGUESHAPE", pickstate.club < LEAGUE_FIRSTLEAGUECLUBS ? 0 : 1);
    char text[16];
    EXHIBFE_RankText(pickstate.ranks[pickstate.club][pickstate.category], text);
    SEASONFE_SetText("RANKTEXT", text);
    SEASONFE_SetText("CATEGORYTEXT", SEASONFE_CATEGORYNAMES[pickstate.category]);
    for (const char *n : {"USERSTAMP", "USERRECT", "NAMETEXT"})
        if (pickstate.users[pickstate.club])
            FESCREEN_ShowElementByName(n);
        else
            FESCREEN_HideElementByName(n);
    if (pickstate.users[pickstate.club])
        SEASONFE_SetText("NAMETEXT", seriespicknameslot(pickstate.club));
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

static void seriespickclubbar(FELAYOUTSTRUCT *, int position)
{
    // A bar reporting the rank already shown changes nothing; going on would end a name edit in
    // progress.
    if (position == pickstate.ranks[pickstate.club][pickstate.category])
        return;
    seriespickkeepname();
    pickstate.club = SEASONFE_ClubAtRank(pickstate.ranks, pickstate.category, position, pickstate.club);
    seriespickshowclub();
}

static void seriespickcategorybar(FELAYOUTSTRUCT *, int position)
{
    if (SEASONFE_TurnCategory(pickstate.ranks, pickstate.club, &pickstate.category, position))
        seriespickshowclub();
}

static int inslot(int club)
{
    for (int s = 0; s < SERIES_PICKS; s++)
        if (pickstate.slots[s] == club)
            return 1;
    return 0;
}

// The slots and their clubs' user flags into the series area.
static void writepicks(void)
{
    seriespickkeepname();
    uint8_t *a = area();
    for (int s = 0; s < SERIES_PICKS; s++)
        a[SERIES_PICKED + s] = (uint8_t)(pickstate.slots[s] == SERIESPICKNOCLUB ? 0xFF : pickstate.slots[s]);
    for (int club = 0; club < SERIES_TEAMS; club++)
        a[SERIES_USERFLAGS + club] = (uint8_t)(pickstate.users[club] != 0);
}

static void pointerover(void)
{
    int x = pointerstate.livex, y = pointerstate.livey, over = SERIESPICKNOCLUB;
    for (int s = 0; s < clubs() && s < SERIES_PICKS; s++)
        if (FELAYOUTSTRUCT *g = slotgroup(s))
            if (x >= g->x && x < g->x + g->width && y >= g->y && y < g->y + g->height)
                over = s;
    if (over != pickstate.hovered) {
        int was = pickstate.hovered;
        // Set before either slot is redrawn, since seriespickshowslot compares with it: the old
        // slot goes dark and the new one lights up.
        pickstate.hovered = over;
        if (was != SERIESPICKNOCLUB)
            seriespickshowslot(was);
        if (over != SERIESPICKNOCLUB)
            seriespickshowslot(over);
    }
}

// A press on a filled slot empties it; a press in the pick area puts the
// current club into the first free slot.
static void presses(void)
{
    for (int s = 0; s < clubs() && s < SERIES_PICKS; s++) {
        FELAYOUTSTRUCT *g = slotgroup(s);
        if (g != nullptr && FESCREEN_IsPressed(g)) {
            // Cleared here so that one press is not acted on again in the next frame.
            g->pressed = 0;
            if (pickstate.slots[s] != SERIESPICKNOCLUB) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                pickstate.slots[s] = SERIESPICKNOCLUB;
                // The emptied slot goes into the area at once, whereas a filled one waits for
                // writepicks.
                area()[SERIES_PICKED + s] = 0xFF;
                seriespickshowslot(s);
            }
        }
    }
    FELAYOUTSTRUCT *input = FELAYOUT_FindElement(felayoutroot, "INPUTGROUP");
    if (input != nullptr && FESCREEN_IsPressed(input)) {
        input->pressed = 0;
        // A club already in a slot is refused, and so is a pick within 20 frames of the last:
        // after one at frame 50 the next counts from frame 71.
        if (pickstate.frame - pickstate.lastpick > PICKPAUSE && !inslot(pickstate.club))
            for (int s = 0; s < clubs() && s < SERIES_PICKS; s++)
                if (pickstate.slots[s] == SERIESPICKNOCLUB) {
                    FESCREEN_Sound(FESOUND_CONFIRM);
                    pickstate.slots[s] = pickstate.club;
                    pickstate.lastpick = pickstate.frame;
                    seriespickshowslot(s);
                    break;
                }
    }
}

// FORWARD: one empty slot a frame gets a club drawn at random; 1 once
// every slot holds one and the series is laid out.
static int fillonce(void)
{
    for (int s = 0; s < clubs() && s < SERIES_PICKS; s++)
        if (pickstate.slots[s] == SERIESPICKNOCLUB) {
            int club;
            // Draws again while the club is taken, by hand or by an earlier draw. This ends
            // because there are more clubs than slots.
            do
                club = (int)(getrandom() % SEASONFE_CLUBS);
            while (inslot(club));
            pickstate.slots[s] = club;
            FESCREEN_Sound(FESOUND_CONFIRM);
            seriespickshowslot(s);
            return 0;
        }
    // Reached one call after the last slot was filled: with two of three slots empty, two calls
    // draw and the third lays out. writepicks comes first, as the schedule reads the user flags
    // from the area.
    writepicks();
    SERIESFE_CompleteSchedule(area(), pickstate.slots);
    return 1;
}

static const FEBUTTONTABLE seriespickpickbuttons[] = {{"STATSOPTION", FESCREEN_TEAMSTATS}, {"MANAGEROPTION", FESCREEN_CREATELIST}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void SERIESFE_TeamPickScreen(int)
{
    if (!SEASONFE_OpenScreen("zserpick.big", "serteam8.fel", "FLOWTITLE", SEASONFE_SERIESTITLE))
        return;
    if (gamesettings.userrecmode != 0) {
        FESCREEN_HideElementByName("MANAGEROPTION");
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STATSOPTION"), SERIESPICKSTATSSHIFT, 0);
    }
    // Run on every visit, so the records hold slot numbers again even if an earlier visit had
    // turned them into clubs.
    SERIESFE_BuildRounds(area());
    // Coming from the set-up, or after BACK, the pick starts empty and the managers' names are
    // blanked; the assignment also clears resetnext. Otherwise the slots and user flags come back
    // from the area.
    if (FESCREEN_GetLastScreen() == FESCREEN_SERIESSETUP || pickstate.resetnext) {
        pickstate = SERIESPICKSTRUCT{};
        for (int32_t &s : pickstate.slots)
            s = SERIESPICKNOCLUB;
        memset(area() + SERIES_PICKED, 0xFF, SERIES_PICKS);
        for (int row = 0; row < LEAGUE_MANAGERS; row++)
            LEAGUE_GetBlock()->frontend[row][0] = 0;
    } else {
        for (int s = 0; s < SERIES_PICKS; s++) {
            int club = area()[SERIES_PICKED + s];
            // The 0xFF of an empty slot is no club number and becomes SERIESPICKNOCLUB.
            pickstate.slots[s] = club < SEASONFE_CLUBS ? club : SERIESPICKNOCLUB;
        }
        for (int club = 0; club < SERIES_TEAMS; club++)
            pickstate.users[club] = area()[SERIES_USERFLAGS + club];
    }
    pickstate.frame = 0;
    // Lets the first press count without a wait: at frame 1 the distance is 1 + 21 = 22, more than
    // PICKPAUSE.
    pickstate.lastpick = -PICKPAUSE - 1;
    pickstate.hovered = SERIESPICKNOCLUB;
    for (auto &row : pickstate.ranks)
        for (int32_t &r : row)
            r = -1;
    GRADE_RankTeams(pickstate.ranks);
    SEASONFE_CompactRanks(pickstate.ranks);
    pickstate.category = FIRSTCATEGORY;
    for (int s = 0; s < SERIES_PICKS; s++) {
        // With three clubs GROUP4 to GROUP8 are hidden and only the first three can be pressed.
        if (s >= clubs())
            FESCREEN_HideElement(slotgroup(s));
        else if (FELAYOUTSTRUCT *g = slotgroup(s))
            g->selectable = 1;
        seriespickshowslot(s);
    }
    FELAYOUTSTRUCT *input = FELAYOUT_FindElement(felayoutroot, "INPUTGROUP");
    if (input != nullptr)
        input->selectable = 1;
    FELAYOUTSTRUCT *name = FELAYOUT_FindElement(felayoutroot, "NAMETEXT");
    // The bars start from the ranks, club and category, so all three have to be set by now.
    SEASONFE_StartClubBars(pickstate.ranks, pickstate.club, pickstate.category, seriespickclubbar, seriespickcategorybar);
    seriespickshowclub();

    int filling = 0;
    for (;;) {
        pickstate.frame++;
        // While slots are being filled no input is polled, so the draw runs to its end, one slot
        // shown per frame.
        if (filling) {
            if (fillonce()) {
                // Without a draft the flow moves two places on before NextInFlow takes its own
                // step.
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
            seriespickkeepname();
            filling = 1;
            FESCREEN_Frame();
            continue;
        }
        if (event == FEEVENT_BACK) {
            seriespickkeepname();
            // The slots stay in pickstate, so this flag is what makes the next visit drop them.
            pickstate.resetnext = 1;
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "STATSOPTION") ||
            FESCREEN_IsPressedByName(felayoutroot, "MANAGEROPTION") || FESCREEN_IsPressedByName(felayoutroot, "SETUP"))
            writepicks();
        if (FESCREEN_CheckButtons(seriespickpickbuttons) != 0)
            break;
        if (FESCREEN_IsPressedByName(felayoutroot, "NAMEBUTTON") && !pickstate.users[pickstate.club]) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            // The flag goes first so that the redraw shows the name field; the edit begins last,
            // as seriespickshowclub ends any edit that is open.
            pickstate.users[pickstate.club] = 1;
            seriespickshowclub();
            FESCREEN_BeginTextEdit(name);
        } else if (FESCREEN_IsPressedByName(felayoutroot, "RELEASEBUTTON") && pickstate.users[pickstate.club]) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            // Must come before the flag is cleared, since seriespickkeepname passes over clubs
            // that are not a user's.
            seriespickkeepname();
            pickstate.users[pickstate.club] = 0;
            seriespickshowclub();
        }
        pointerover();
        presses();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}
