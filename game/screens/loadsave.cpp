// The load and save screen: 40 named slots of one file kind in a list, a
// name to type, and the buttons that rename, load, save and delete. The
// file work is the save module's; this screen asks the questions, shows
// the failures and chooses where the front end goes after a load.
#include "game/screens/loadsave.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/save.h"
#include "game/league/statmatchup.h"
#include "game/present/present.h"
#include "game/screens/screens.h"
#include "game/match/control.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/gfx/window.h"

// The slot names' colours in the list.
static const uint32_t SLOTTEXT = 0xFFFFFFFF, SLOTSHADOW = 0xFF000000;

enum { ACTION_NONE = 0, ACTION_RENAME = 1, ACTION_LOAD = 2, ACTION_SAVE = 3, ACTION_DELETE = 4 };
enum {
    LOADSAVENAMELIMIT = SAVE_NAMEBYTES - 1,
    INPUTSHIFT = 72,
    BUTTONSHIFT = 40,
    LOADSAVECONTROLLERS = 8
};

// One visit's state, reached from the buttons through their user data.
struct LOADSAVESTATESTRUCT {
    int erroropen;
    int redraw;
    int filekind;
    int screenkind;
    int save;
    int selected; // 0-39, -1 none
    int first;    // first slot in the list
    int lineupteam;
    int loaded;
    int action;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    FELAYOUTSTRUCT *grid, *bar, *name;
};

// The title picture of each file kind.
static const int headerpicture[7] = {0, 7, 12, 6, 3, 8, 11};

static const FEBUTTONTABLE loadsavebuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void LOADSAVE_ErrorText(int code, char *text, int size)
{
    SAVE_ResultText(code, text, size);
}

// ---------------------------------------------------------------------------
// The slots.

static int lineups(const LOADSAVESTATESTRUCT *s)
{
    return s->filekind == LOADSAVE_FILELINEUPS;
}

// The save module's kind of the file kind shown (replays are its kind 6 too).
static int savekind(const LOADSAVESTATESTRUCT *s)
{
    return s->filekind;
}

static void showerror(LOADSAVESTATESTRUCT *s, int code)
{
    char text[64];
    LOADSAVE_ErrorText(code, text, sizeof text);
    FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, "ERRTEXT"), text);
    s->erroropen = 1;
    FESCREEN_RunOverlay("OVFILEERR", "FILEERROK", nullptr, nullptr);
    s->erroropen = 0;
}

// The kind's names. A damaged directory is reported, and the list still
// shows the names its repair kept: never the rows of the kind shown before,
// whose slot numbers would load or delete this kind's saves.
static int readdirectory(LOADSAVESTATESTRUCT *s)
{
    releasewindow(); // no file is opened while the page is held
    return lineups(s) ? SAVE_ReadLineupDirectory(s->names) : SAVE_ReadSlotDirectory(savekind(s), s->names);
}

static int slotvalid(const LOADSAVESTATESTRUCT *s, int slot)
{
    return lineups(s) ? SAVE_LineupFileValid(slot) : SAVE_SlotFileValid(savekind(s), slot);
}

// A slot whose file holds more than a deleted slot's stub, whole or not:
// the player is asked before it is replaced or deleted.
static int slotused(const LOADSAVESTATESTRUCT *s, int slot)
{
    return SAVE_SlotFileUsed(lineups(s) ? SAVEKIND_LINEUP : savekind(s), slot);
}

// A slot whose file is there but is neither whole nor a deleted slot's
// stub: its row is empty, yet the file is the player's to delete.
static int slotbroken(const LOADSAVESTATESTRUCT *s, int slot)
{
    return SAVE_SlotFileBroken(lineups(s) ? SAVEKIND_LINEUP : savekind(s), slot);
}

// The rows the list shows at once.
static int visiblerows(const LOADSAVESTATESTRUCT *s)
{
    if (s->grid == nullptr || s->grid->grid == nullptr)
        return 0;
    int rows = s->grid->bodyrows;
    const FEGRIDSTRUCT *g = s->grid->grid;
    if (g->rowheight > 0 && s->grid->height / g->rowheight < rows)
        rows = s->grid->height / g->rowheight;
    return rows > 0 ? rows : 1;
}

static void filllist(LOADSAVESTATESTRUCT *s)
{
    FELAYOUTSTRUCT *grid = s->grid;
    if (grid == nullptr || grid->grid == nullptr)
        return;
    FEGRID_ClearText(grid);
    int header = grid->headerrows;
    for (int r = 0; r < visiblerows(s) && s->first + r < SAVE_SLOTS; r++) {
        int slot = s->first + r;
        FEGRID_SetCellText(grid, header + r, grid->headercolumns, s->names[slot]);
        if (slot == s->selected) {
            FEGRID_SetRowColour(grid, header + r, grid->gridcoloura, FELAYOUT_OPAQUE);
            FELAYOUT_SetText(s->name, s->names[slot]);
        } else {
            FEGRID_ResetRowColour(grid, header + r);
        }
    }
    grid->dirty = 1;
}

// The list as the directory now reads; a damaged one is reported over the
// names its repair kept.
static void reread(LOADSAVESTATESTRUCT *s)
{
    int result = readdirectory(s);
    filllist(s);
    if (result != SAVE_DONE)
        showerror(s, result);
}

static void settitles(const LOADSAVESTATESTRUCT *s)
{
    if (s->screenkind == LOADSAVE_LINEUPS)
        FESCREEN_SetFlowTitle("HEADERLIST");
    else
        FESCREEN_SetFrameByName("HEADERLIST", headerpicture[s->filekind]);
    FESCREEN_SetFrameByName("SUBSUBLIST", lineups(s) ? 1 : s->save ? 0 : 2);
}

// Keeps the selected slot in the list: the scroll bar at it.
static void select(LOADSAVESTATESTRUCT *s, int slot)
{
    s->selected = slot;
    int rows = visiblerows(s);
    if (slot < s->first)
        s->first = slot;
    else if (slot >= s->first + rows)
        s->first = slot + 1 - rows;
    filllist(s);
}

// A click in the list.
static void loadsavegridhit(FELAYOUTSTRUCT *grid)
{
    LOADSAVESTATESTRUCT *s = (LOADSAVESTATESTRUCT *)grid->userdata;
    int row = 0, column = 0;
    if (s == nullptr || !FEGRID_CellAtPointer(grid, &row, &column))
        return;
    int slot = s->first + row;
    if (slot < 0 || slot >= SAVE_SLOTS)
        return;
    if (slot != s->selected)
        FESCREEN_Sound(FESOUND_CONFIRM);
    if (s->bar != nullptr)
        FESCREEN_SetScrollPos(s->bar, slot, 0);
    s->selected = slot;
    filllist(s);
    FESCREEN_BeginTextEdit(s->name);
}

// The scroll bar moved: its position is the selection.
static void barmoved(FELAYOUTSTRUCT *bar, int position)
{
    LOADSAVESTATESTRUCT *s = (LOADSAVESTATESTRUCT *)bar->userdata;
    if (s == nullptr)
        return;
    FESCREEN_Sound(FESOUND_MOVE);
    select(s, position);
}

static void setaction(FELAYOUTSTRUCT *button, int action)
{
    LOADSAVESTATESTRUCT *s = (LOADSAVESTATESTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    s->action = action;
    s->redraw = 1;
    FESCREEN_Sound(FESOUND_CONFIRM);
}

static void renamehit(FELAYOUTSTRUCT *b) { setaction(b, ACTION_RENAME); }
static void loadhit(FELAYOUTSTRUCT *b) { setaction(b, ACTION_LOAD); }
static void savehit(FELAYOUTSTRUCT *b) { setaction(b, ACTION_SAVE); }
static void deletehit(FELAYOUTSTRUCT *b) { setaction(b, ACTION_DELETE); }

// The typed name, without the caret while it is still being typed.
static void typedname(const LOADSAVESTATESTRUCT *s, char out[SAVE_NAMEBYTES])
{
    snprintf(out, SAVE_NAMEBYTES, "%s", FELAYOUT_GetText(s->name));
    size_t n = strlen(out);
    if (FESCREEN_GetEditElement() == s->name && n > 0 && out[n - 1] == '_')
        out[n - 1] = 0;
}

// ---------------------------------------------------------------------------
// Leaving.

// Whether the game in hand may be left behind. On the season, series and
// playoff save screens a suspended game not yet saved asks to be cleared;
// on the exhibition save screen an unsaved game must be let go. The other
// screens let it go.
static int unsavedcheck(const LOADSAVESTATESTRUCT *s, int loading, int cue)
{
    switch (s->screenkind) {
    case LOADSAVE_SEASON:
    case LOADSAVE_SERIES:
    case LOADSAVE_PLAYOFFS:
        if (!SAVE_HasGameImage() || SAVE_GetSavedFlag())
            return 1;
        if (cue)
            FESCREEN_Sound(FESOUND_CLOSE);
        return FESCREEN_ClearGamePrompt();
    case LOADSAVE_EXHIBITION:
        if (SAVE_GetSavedFlag())
            return 1;
        if (cue)
            FESCREEN_Sound(FESOUND_CLOSE);
        if (loading)
            return FESCREEN_RunOverlay("OVNOSAVELD", "NOSAVELDOK", "NOSAVELDCANCEL", nullptr) == 1;
        return FESCREEN_RunOverlay("OVNOSAVEFILE", "NOSAVEOK", "NOSAVECANCEL", nullptr) == 1;
    default:
        return 1;
    }
}

// The screen that follows when the screen is left without a load.
static void returnwithout(const LOADSAVESTATESTRUCT *s)
{
    if (s->screenkind == LOADSAVE_LINEUPS) {
        if (FESCREEN_GetLastScreen() == FESCREEN_ROSTER)
            FESCREEN_SetScreen(FESCREEN_ROSTER);
        else if (fenextscreen == 0 && !feflowended)
            FESCREEN_GoBack(); // nothing chosen: the screen that opened it
        return;
    }
    // The screen at the current flow position runs again.
    if (FEFLOWLIST != nullptr && FEFLOWLIST[feflowposition] != -1)
        FESCREEN_SetScreen(FEFLOWLIST[feflowposition]);
    else
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
}

// A replay plays from position 3 of the current flow (the controller
// screen of the exhibition flow, whose next step ends the flow and starts
// the game loop with the replay held). A shorter list (the main menu after
// a game holds the two-screen after-game list) is not read past its end:
// the replay goes on from the list's end, which ends the flow the same way.
enum { REPLAYFLOWPOSITION = 3 };
static int replayposition(const int32_t *flow)
{
    for (int i = 0; i < REPLAYFLOWPOSITION; i++)
        if (flow[i] == -1)
            return i;
    return REPLAYFLOWPOSITION;
}

// Where a loaded game, replay or lineup leads.
static void returnafterload(const LOADSAVESTATESTRUCT *s)
{
    if (s->screenkind == LOADSAVE_LINEUPS) {
        returnwithout(s);
        return;
    }
    if (s->filekind == LOADSAVE_FILEREPLAYS) {
        const int32_t *flow = FEFLOWLIST != nullptr ? FEFLOWLIST : exhibitionflow;
        FESCREEN_SetFlow(flow, replayposition(flow));
        CONTROL_BindAllDevices();
        for (int c = 0; c < LOADSAVECONTROLLERS; c++)
            MATCHUP_SetControllerSide(c, MATCHUP_NOSIDE);
        CONTROL_SetAllSlotModes(0);
        FESCREEN_NextInFlow();
        return;
    }
    if (s->screenkind == LOADSAVE_LOAD) {
        switch (s->filekind) {
        case SAVEKIND_EXHIBITION:
            // The game goes on without the controller screen: the
            // controllers take the sides the game was left with, as that
            // screen would give them, so that the front end knows whether
            // anyone plays it (a script of input then plays on into it).
            CONTROLFE_RestoreSides(static_cast<const uint8_t *>(SAVE_GetGameImage()));
            FESCREEN_SetFlow(controllerflow, 1);
            FESCREEN_NextInFlow(); // the flow ends: the loaded game goes on
            break;
        case SAVEKIND_SEASON:
            FESCREEN_SetFlow(seasonafterflow, 1);
            FESCREEN_NextInFlow();
            break;
        case SAVEKIND_SERIES:
            FESCREEN_SetFlow(seriesafterflow, 2);
            FESCREEN_NextInFlow();
            break;
        case SAVEKIND_PLAYOFFS:
            FESCREEN_SetFlow(playoffsflow, 2);
            FESCREEN_NextInFlow();
            break;
        case SAVEKIND_DERBY:
            // The derby's set-up comes back with the league: its players
            // are picked again from the first derby screen.
            LEAGUE_GetDerbyExtra(&gamestate.derbysetup);
            FESCREEN_SetFlow(derbyparkflow, 1);
            FESCREEN_SetScreen(derbyparkflow[1]);
            break;
        }
        return;
    }
    if (s->screenkind == LOADSAVE_EXHIBITION) {
        CONTROLFE_RestoreSides(static_cast<const uint8_t *>(SAVE_GetGameImage()));
        FESCREEN_SetFlow(controllerflow, 1);
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_GoBack();
}

// ---------------------------------------------------------------------------
// The actions, run at the top of the frame after their button.

static void dorename(LOADSAVESTATESTRUCT *s)
{
    char name[SAVE_NAMEBYTES];
    typedname(s, name);
    if (s->selected < 0 || name[0] == 0) {
        FESCREEN_RunOverlay("OVINVALID", "INVALIDOK", nullptr, nullptr);
        return;
    }
    if (slotvalid(s, s->selected)) {
        int result = lineups(s) ? SAVE_SetLineupSlotName(s->selected, name)
                                : SAVE_SetSlotName(savekind(s), s->selected, name);
        if (result != SAVE_DONE)
            showerror(s, result);
    }
    reread(s);
}

static void doload(LOADSAVESTATESTRUCT *s)
{
    if (s->selected < 0 || s->names[s->selected][0] == 0) {
        FESCREEN_RunOverlay("OVINVALID", "INVALIDOK", nullptr, nullptr);
        return;
    }
    int result;
    if (s->filekind == LOADSAVE_FILEREPLAYS) {
        result = SAVE_ReadReplaySlot(s->selected);
    } else if (lineups(s)) {
        result = SAVE_ReadLineupSlot(s->selected, s->lineupteam);
        if (result == SAVE_DONE)
            GAMESETUP_SetupGame(MATCHUP_GetTeam(0), MATCHUP_GetTeam(1));
    } else {
        if (!unsavedcheck(s, 1, 0))
            return;
        SAVE_FreeGameImage();
        EMANAGER_ResetState();
        result = SAVE_ReadGameSlot(savekind(s), s->selected);
        if (result == SAVE_DONE)
            SAVE_SetSavedFlag();
    }
    if (result == SAVE_DONE)
        s->loaded = 1;
    else
        showerror(s, result);
    reread(s);
}

static void dosave(LOADSAVESTATESTRUCT *s)
{
    char name[SAVE_NAMEBYTES];
    typedname(s, name);
    if (s->selected < 0 || name[0] == 0) {
        FESCREEN_RunOverlay("OVNONAME", "NONAMEOK", nullptr, nullptr);
        return;
    }
    if (slotused(s, s->selected) &&
        FESCREEN_RunOverlay("OVOVERWRITEFILE", "OVERWRITEOK", "OVERWRITECANCEL", nullptr) != 1)
        return;
    int result;
    if (lineups(s)) {
        result = SAVE_WriteLineupSlot(s->selected, s->lineupteam, name);
    } else {
        result = SAVE_WriteGameSlot(savekind(s), s->selected, name);
        if (result == SAVE_DONE)
            SAVE_SetSavedFlag();
    }
    if (result != SAVE_DONE)
        showerror(s, result);
    reread(s);
}

static void dodelete(LOADSAVESTATESTRUCT *s)
{
    char name[SAVE_NAMEBYTES];
    typedname(s, name);
    if (s->selected < 0 || (name[0] == 0 && !slotbroken(s, s->selected))) {
        FESCREEN_RunOverlay("OVINVALID", "INVALIDOK", nullptr, nullptr);
        return;
    }
    if (slotused(s, s->selected) &&
        FESCREEN_RunOverlay("OVDELETEFILE", "DELETEOK", "DELETECANCEL", nullptr) != 1)
        return;
    int result = lineups(s) ? SAVE_DeleteLineupSlot(s->selected) : SAVE_DeleteGameSlot(savekind(s), s->selected);
    if (result != SAVE_DONE)
        showerror(s, result);
    reread(s);
}

static void runaction(LOADSAVESTATESTRUCT *s)
{
    releasewindow(); // no file is opened while the page is held
    int action = s->action;
    s->action = ACTION_NONE;
    switch (action) {
    case ACTION_RENAME:
        dorename(s);
        break;
    case ACTION_LOAD:
        doload(s);
        break;
    case ACTION_SAVE:
        dosave(s);
        break;
    case ACTION_DELETE:
        dodelete(s);
        break;
    }
}

// ---------------------------------------------------------------------------
// The screen.

static void bindbutton(const char *name, LOADSAVESTATESTRUCT *s, FEELEMENTFUNC hit)
{
    FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, name);
    if (b == nullptr)
        return;
    b->userdata = s;
    b->activate = hit;
}

// The kinds of the load screen's type buttons.
static FERADIOGROUPSTRUCT filetypes(void)
{
    FERADIOGROUPSTRUCT g = {};
    static const char *const names[] = {"EXHBUTTON",     "SEASONBUTTON", "SERIESBUTTON",
                                        "PLAYOFFBUTTON", "HRDBUTTON",    "REPLAYBUTTON"};
    static const int kinds[] = {0, 1, 2, 3, 4, LOADSAVE_FILEREPLAYS};
    g.count = 6;
    for (int i = 0; i < 6; i++) {
        g.names[i] = names[i];
        g.values[i] = kinds[i];
    }
    return g;
}

void LOADSAVE_Screen(int screenkind, int save)
{
    static LOADSAVESTATESTRUCT state;
    LOADSAVESTATESTRUCT *s = &state;
    memset(s, 0, sizeof *s);
    s->screenkind = screenkind;
    s->save = save;
    s->selected = -1;
    s->lineupteam = fehandover.lineupteam;
    SAVE_InitDirectories();
    if (!FESCREEN_Load("zloadsav.big", "loadsave.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    fequitallowed = 0; // "SETUP" asks below instead
    s->grid = FELAYOUT_FindElement(felayoutroot, "LOADSAVEDG");
    s->bar = FELAYOUT_FindElement(felayoutroot, "SAVELISTSB");
    s->name = FELAYOUT_FindElement(felayoutroot, "NEWNAME");
    if (s->grid != nullptr) {
        s->grid->userdata = s;
        s->grid->activate = loadsavegridhit;
    }
    if (s->bar != nullptr) {
        s->bar->userdata = s;
        FELAYOUT_SetChangeCallback(s->bar, barmoved);
    }
    for (const char *n : {"LSRENAMEBUTTON", "LDRENAMEBUTTON", "SVRENAMEBUTTON"})
        bindbutton(n, s, renamehit);
    for (const char *n : {"LSLOADBUTTON", "LDLOADBUTTON"})
        bindbutton(n, s, loadhit);
    for (const char *n : {"LSSAVEBUTTON", "SVSAVEBUTTON"})
        bindbutton(n, s, savehit);
    for (const char *n : {"LSDELBUTTON", "LDDELBUTTON", "SVDELBUTTON"})
        bindbutton(n, s, deletehit);
    FESCREEN_SetButtonStateByName("BACK", FEBUTTON_DISABLED);
    FESCREEN_SetTextEditLimit(LOADSAVENAMELIMIT);

    FERADIOGROUPSTRUCT types = filetypes();
    if (screenkind <= LOADSAVE_DERBY) {
        s->filekind = screenkind;
    } else if (screenkind == LOADSAVE_LOAD) {
        s->filekind = SAVEKIND_EXHIBITION;
        FESCREEN_HideElementByName("TEAMGRP");
        types.chosen = SAVEKIND_EXHIBITION;
        FESCREEN_InitRadioGroup(&types);
    } else {
        s->filekind = LOADSAVE_FILELINEUPS;
        FESCREEN_SetFrameByName("TEAMLOGO", s->lineupteam);
        FESCREEN_SetFrameByName("TEAMNAME", s->lineupteam);
    }
    if (screenkind != LOADSAVE_LINEUPS) {
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "INPUTGRP"), -INPUTSHIFT, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "BUTTONGRP"), -BUTTONSHIFT, 0);
    }
    FESCREEN_SetScrollBar("SAVELISTSB", SAVE_SLOTS, 0);
    if (s->grid != nullptr && s->grid->grid != nullptr) {
        FEGRID_SetColumnWidth(s->grid, s->grid->headercolumns, s->grid->width);
        FEGRID_SetColumnTextColour(s->grid, s->grid->headercolumns, SLOTTEXT, SLOTSHADOW);
    }
    if (screenkind == LOADSAVE_LOAD)
        FESCREEN_ShowElementByName("LSTYPEGRP");
    else
        FESCREEN_HideElementByName("LSTYPEGRP");
    if (screenkind == LOADSAVE_LINEUPS)
        FESCREEN_ShowElementByName("TEAMGRP");
    else
        FESCREEN_HideElementByName("TEAMGRP");
    FESCREEN_ShowElementByName("NEWNAMEGRP");
    FESCREEN_HideElementByName(save ? "LOADGRP" : "LOADSAVEGRP");
    FESCREEN_ShowElementByName(save ? "LOADSAVEGRP" : "LOADGRP");
    FESCREEN_HideElementByName("SAVEGRP");
    // The titles first: a damaged directory's box shows over this screen's.
    settitles(s);
    reread(s);

    for (;;) {
        if (screenkind == LOADSAVE_LOAD && types.chosen != s->filekind) {
            s->filekind = types.chosen;
            s->selected = 0;
            s->first = 0;
            if (s->bar != nullptr)
                FESCREEN_SetScrollPos(s->bar, 0, 0);
            settitles(s);
            reread(s);
        }
        if (s->action != ACTION_NONE)
            runaction(s);

        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            if (unsavedcheck(s, 0, 1)) {
                if (screenkind == LOADSAVE_EXHIBITION)
                    SAVE_FreeGameImage();
                returnwithout(s);
                break;
            }
        } else if (FESCREEN_CheckButtons(loadsavebuttons) != 0) {
            // MENU: the table has chosen the main menu; the questions below
            // may keep the player here after all.
            int leave;
            if (screenkind == LOADSAVE_LOAD)
                leave = 1;
            else if (screenkind == LOADSAVE_EXHIBITION)
                leave = unsavedcheck(s, 0, 1);
            else
                leave = FESCREEN_QuitModeAsk() && unsavedcheck(s, 0, 1);
            if (leave) {
                SAVE_FreeGameImage();
                break;
            }
            fenextscreen = 0;
        }
        if (s->loaded) {
            returnafterload(s);
            break;
        }
        if (s->redraw) {
            s->redraw = 0;
            FESCREEN_Frame();
        }
        FESCREEN_Frame();
    }
    SAVE_Nothing();
    FESCREEN_End();
    FESCREEN_Unload();
}

void LOADSAVE_LoadScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_LOAD, 0);
}

void LOADSAVE_SaveExhibitionScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_EXHIBITION, 1);
}

void LOADSAVE_SaveSeasonScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_SEASON, 1);
}

void LOADSAVE_SaveSeriesScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_SERIES, 1);
}

void LOADSAVE_SavePlayoffScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_PLAYOFFS, 1);
}

void LOADSAVE_SaveDerbyScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_DERBY, 1);
}

void LOADSAVE_LineupScreen(int)
{
    LOADSAVE_Screen(LOADSAVE_LINEUPS, 1);
}
