// The playoffs' clubs (FESCREEN_PLAYOFFTEAMS): eight slots, four of each league, the
// first round's pairings side by side; a slot's club stepped through its
// league, a slot clicked twice handed to a user; the bracket built from
// them on leaving.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/playoff.h"
#include "game/league/seasonio.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

enum { PLAYOFFTEAMSSLOTS = PLAYOFF_CLUBS, PAIRINGS = 4, PLAYOFFTEAMSNOSLOT = -1, STATSSHIFT = 90 };
enum { SOUND_RELEASE = 1003 };

// Slots 0-3 must hold clubs 0-13 and slots 4-7 clubs 14-29, the ranges PLAYOFFFE_StepClub keeps
// to. Neighbours 0-1, 2-3 and so on meet in the first round.
static const int defaultclubs[PLAYOFFTEAMSSLOTS] = {5, 11, 2, 9, 25, 21, 26, 18};
// Both name tables are indexed by pairing, slot / 2: slot 5 belongs to pairing 2, VSGROUPNLTOP.
static const char *const vsgroups[PAIRINGS] = {"VSGROUPALTOP", "VSGROUPALBTM", "VSGROUPNLTOP", "VSGROUPNLBTM"};
static const char *const buttongroups[PAIRINGS] = {"BUTTONGRPALTOP", "BUTTONGRPALBTM", "BUTTONGRPNLTOP",
                                                   "BUTTONGRPNLBTM"};

struct PLAYOFFTEAMSSTRUCT {
    // The slot the step buttons act on, or PLAYOFFTEAMSNOSLOT.
    int32_t selected;
    int32_t clubs[PLAYOFFTEAMSSLOTS], users[PLAYOFFTEAMSSLOTS];
    // These point into the loaded layout, so they are looked up again on each entry to the screen.
    FELAYOUTSTRUCT *groups[PLAYOFFTEAMSSLOTS];
};
static PLAYOFFTEAMSSTRUCT teams;
// The clubs chosen last, kept while the statistics or created players
// are visited from here.
static int32_t keptclubs[PLAYOFFTEAMSSLOTS], keptusers[PLAYOFFTEAMSSLOTS];
// Stays 0 until keep() first runs, so the zero-filled arrays above are not taken for a choice of
// clubs.
static int kept;

static FELAYOUTSTRUCT *playoffteamspart(int slot, const char *name)
{
    FELAYOUTSTRUCT *g = teams.groups[slot];
    return g != nullptr && g->child != nullptr ? FELAYOUT_FindElement(g->child, name) : nullptr;
}

// Redraws one slot from teams: club pictures, user mark, and the box colour and highlight of the
// selected slot. It leaves the draw list to the caller.
static void playoffteamsshowslot(int slot)
{
    FESCREEN_SetFrame(playoffteamspart(slot, "TEAMLOGO"), teams.clubs[slot]);
    FESCREEN_SetFrame(playoffteamspart(slot, "TEAMNAMEBOX"), teams.clubs[slot]);
    FELAYOUTSTRUCT *user = playoffteamspart(slot, "USER");
    if (teams.users[slot])
        FESCREEN_ShowElement(user);
    else
        FESCREEN_HideElement(user);
    FELAYOUTSTRUCT *box = playoffteamspart(slot, "LOGOBOX");
    if (box != nullptr) {
        box->colour1 = slot == teams.selected ? SEASONFE_SLOTCHOSEN : SEASONFE_SLOTPLAIN;
        box->dirty = 1;
    }
    FELAYOUTSTRUCT *highlight = playoffteamspart(slot, "HIGHLIGHTBOX");
    if (slot == teams.selected)
        FESCREEN_ShowElement(highlight);
    else
        FESCREEN_HideElement(highlight);
}

// The selected slot's pairing shows its club buttons instead of its
// pairing picture.
static void showpairings(void)
{
    for (int p = 0; p < PAIRINGS; p++) {
        // The test for no slot is needed: -1 / 2 is 0 in C++, which would open the first pairing's
        // buttons.
        int chosen = teams.selected != PLAYOFFTEAMSNOSLOT && teams.selected / 2 == p;
        if (chosen) {
            FESCREEN_HideElementByName(vsgroups[p]);
            FESCREEN_ShowElementByName(buttongroups[p]);
        } else {
            FESCREEN_ShowElementByName(vsgroups[p]);
            FESCREEN_HideElementByName(buttongroups[p]);
        }
    }
    // The slots are all refreshed because a new selection also has to unlight the old one.
    for (int s = 0; s < PLAYOFFTEAMSSLOTS; s++)
        playoffteamsshowslot(s);
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

// Steps through the slot's league, wrapping at its ends and passing over clubs held by other
// slots. With the default clubs, slot 3 goes up from 9 to 10, then past 11, which slot 1 holds, to
// 12.
int PLAYOFFFE_StepClub(const int32_t clubs[PLAYOFF_CLUBS], int slot, int direction)
{
    int low = slot < 4 ? 0 : 14, high = slot < 4 ? 13 : 29;
    int club = clubs[slot];
    // One try per club of the league: the last comes round to the slot's own club, which the check
    // below does not count as held.
    for (int tries = 0; tries <= high - low; tries++) {
        club += direction;
        // The ends wrap within the league: up from 29 gives 30, which becomes 14, and down from 0
        // gives -1, which becomes 13.
        if (club < low)
            club = high;
        if (club > high)
            club = low;
        int held = 0;
        for (int s = 0; s < PLAYOFF_CLUBS; s++)
            if (s != slot && clubs[s] == club)
                held = 1;
        if (!held)
            return club;
    }
    return clubs[slot];
}

static void playoffteamsslotclicked(FELAYOUTSTRUCT *e)
{
    e->pressed = 0;
    int slot = PLAYOFFTEAMSNOSLOT;
    // A click may land on the logo or on the slot behind it, and either element leads to the same
    // slot number.
    for (int s = 0; s < PLAYOFFTEAMSSLOTS; s++)
        if (e == playoffteamspart(s, "TEAMLOGO") || e == playoffteamspart(s, "SLOT"))
            slot = s;
    if (slot == PLAYOFFTEAMSNOSLOT)
        return;
    // Tested before the selection moves, so a first click selects a slot and a second turns its
    // user on or off. Slot 0 is selected on entry, so its first click already does that.
    if (slot == teams.selected) {
        teams.users[slot] = !teams.users[slot];
        FESCREEN_Sound(teams.users[slot] ? (int)FESOUND_CONFIRM : (int)SOUND_RELEASE);
    }
    teams.selected = slot;
    FESCREEN_Sound(FESOUND_CONFIRM);
    showpairings();
}

static void stepclicked(FELAYOUTSTRUCT *e, int direction)
{
    e->pressed = 0;
    if (teams.selected == PLAYOFFTEAMSNOSLOT)
        return;
    teams.clubs[teams.selected] = PLAYOFFFE_StepClub(teams.clubs, teams.selected, direction);
    FESCREEN_Sound(FESOUND_CONFIRM);
    // A step changes pictures but shows or hides nothing new, so this slot is refreshed without
    // rebuilding the draw list.
    playoffteamsshowslot(teams.selected);
    FEDRAW_MarkAllDirty();
}
// The activate callback receives just the element, so each direction has its own function.
static void stepdown(FELAYOUTSTRUCT *e) { stepclicked(e, -1); }
static void stepup(FELAYOUTSTRUCT *e) { stepclicked(e, 1); }

// Writes the clubs, the user flags and the first round's games into the bracket. The flag word
// must already hold the format, since the series length is read through it.
void PLAYOFFFE_BuildBracket(const int32_t clubs[PLAYOFF_CLUBS], const int32_t users[PLAYOFF_CLUBS])
{
    uint8_t *bracket = PLAYOFF_GetBracket();
    PLAYOFF_SelectFormat(bracket);
    for (int s = 0; s < PLAYOFF_CLUBS; s++) {
        bracket[PLAYOFF_CLUBIDS + s] = (uint8_t)clubs[s];
        // User flags are stored by club number, not by slot: a user in slot 4 with club 25 sets
        // flag 25.
        if (clubs[s] >= 0 && clubs[s] < SEASONFE_CLUBS)
            bracket[PLAYOFF_USERFLAGS + clubs[s]] = (uint8_t)(users[s] != 0);
    }
    // Empties the entries of all rounds first, which also drops results; the later rounds stay
    // without clubs until theirs are known.
    for (int e = 0; e < PLAYOFF_GAMES; e++)
        seasonio::put32(bracket + 8 * e, PLAYOFF_NOCLUB | PLAYOFF_NOCLUB << 6);
    // Slot 2s's club is the series' first listed club (bits 0-5), at home
    // in its game 0; the first two series are the first league's.
    for (int s = 0; s < PAIRINGS; s++)
        for (int g = 0; g < playoffformat.gamesperseries[0]; g++) {
            // The club numbers go in unmasked, so they must fit in six bits; a larger or negative
            // one would spill into the fields above.
            uint32_t w = (uint32_t)clubs[2 * s] | (uint32_t)clubs[2 * s + 1] << 6;
            // The computer gets a game when neither club has a user; one user in the pairing is
            // enough to keep it for play.
            if (!users[2 * s] && !users[2 * s + 1])
                w |= PLAYOFFGAME_CPU;
            if (s < 2)
                w |= PLAYOFFGAME_SERIESFLAG;
            // Entries run series by series: with three games each, series 2's game 1 is 2 * 3 + 1
            // = 7 after the round's first entry.
            int entry = playoffformat.firstentry[0] + s * playoffformat.gamesperseries[0] + g;
            seasonio::put32(bracket + 8 * entry, w);
            // Clears the pitchers of record along with the result.
            seasonio::put32(bracket + 8 * entry + 4, 0);
        }
}

// The set-up screen's choices into a new bracket's flag word.
static void newbracket(void)
{
    // Needs the choices the set-up screen left in feshared.words, and must run before
    // PLAYOFFFE_BuildBracket, which relies on the format set here.
    uint8_t *bracket = PLAYOFF_GetBracket();
    PLAYOFF_InitBracket(bracket);
    uint8_t *f = bracket + PLAYOFF_FLAGS;
    uint32_t w = (uint32_t)f[0] | (uint32_t)f[1] << 8 | (uint32_t)f[2] << 16 | (uint32_t)f[3] << 24;
    int format = feshared.words[0], innings = feshared.words[1], dh = feshared.words[2];
    int injuries = feshared.words[3];
    // Clears just the four option fields, bits 17-19, 20-22, 23-26 and 27-29, so that old values
    // don't mix with the new and the rest of the word survives.
    w &= ~(7u << 17 | 7u << 20 | 15u << 23 | 7u << 27);
    w |= (uint32_t)(format & 3) << 17;
    w |= (uint32_t)(injuries ? SCREENS_INJURIESON : 0) << 20;
    w |= (uint32_t)(innings & 15) << 23; // innings = 2 x choice + 1
    w |= (uint32_t)(dh & 7) << 27;
    seasonio::put32(f, w);
    // The format bits changed after the bracket was set up, so the format is selected again from
    // the new word.
    PLAYOFF_SelectFormat(bracket);
}

static void keep(void)
{
    memcpy(keptclubs, teams.clubs, sizeof keptclubs);
    memcpy(keptusers, teams.users, sizeof keptusers);
    kept = 1;
}

static const FEBUTTONTABLE playoffteamsteambuttons[] = {{"STATSOPTION", FESCREEN_TEAMSTATS}, {"MANAGEROPTION", FESCREEN_CREATELIST}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void PLAYOFFFE_TeamsScreen(int)
{
    if (!FESCREEN_Load("zplyteam.big", "playteam.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_SetFrameByName("MODE", SEASONFE_PLAYOFFSTITLE);
    if (gamesettings.userrecmode != 0) {
        FESCREEN_HideElementByName("MANAGEROPTION");
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STATSOPTION"), STATSSHIFT, 0);
    }
    // Clears the last visit's selection, users and element pointers, which belonged to a layout
    // since unloaded.
    teams = PLAYOFFTEAMSSTRUCT{};
    for (int s = 0; s < PLAYOFFTEAMSSLOTS; s++) {
        char name[16];
        snprintf(name, sizeof name, "TEAMGROUP%d", s + 1);
        teams.groups[s] = FELAYOUT_FindElement(felayoutroot, name);
        // The defaults go in first; kept clubs replace them below when the screen is returned to.
        teams.clubs[s] = defaultclubs[s];
        for (const char *n : {"TEAMLOGO", "SLOT"})
            if (FELAYOUTSTRUCT *e = playoffteamspart(s, n)) {
                e->selectable = 1;
                e->activate = playoffteamsslotclicked;
            }
    }
    for (const char *g : buttongroups)
        if (FELAYOUTSTRUCT *group = FELAYOUT_FindElement(felayoutroot, g); group != nullptr && group->child != nullptr) {
            if (FELAYOUTSTRUCT *b = FELAYOUT_FindElement(group->child, "BUTTONTOAMRL"))
                b->activate = stepdown;
            if (FELAYOUTSTRUCT *b = FELAYOUT_FindElement(group->child, "BUTTONTONATL"))
                b->activate = stepup;
        }
    // Coming from the set-up starts a new bracket with the default clubs, even if others were
    // kept. From any other screen the bracket and its options stay, and the kept clubs return.
    if (FESCREEN_GetLastScreen() == FESCREEN_PLAYOFFSETUP) {
        newbracket();
    } else if (kept) {
        memcpy(teams.clubs, keptclubs, sizeof teams.clubs);
        memcpy(teams.users, keptusers, sizeof teams.users);
    }
    teams.selected = 0;
    showpairings();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD) {
            // Forward keeps the choice and builds the bracket before moving on, so the next screen
            // finds it ready. BACK below does neither.
            keep();
            PLAYOFFFE_BuildBracket(teams.clubs, teams.users);
            FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_BACK) {
            FESCREEN_PrevInFlow();
            break;
        }
        // Checked before FESCREEN_CheckButtons, which leaves the screen for the same press. The
        // clubs must be kept and built by then, or the return here would lose them. SETUP leaves
        // without either.
        if (FESCREEN_IsPressedByName(felayoutroot, "STATSOPTION") ||
            FESCREEN_IsPressedByName(felayoutroot, "MANAGEROPTION")) {
            keep();
            PLAYOFFFE_BuildBracket(teams.clubs, teams.users);
        }
        if (FESCREEN_CheckButtons(playoffteamsteambuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}
