// The pause menu: its rows and the rules that hide them, opening it (a
// pause during a pitch waits for the pitch), the instant replay from it and
// the way back, the quit dialog, the two camera view lists, the camera keys
// while the game runs, the roster page at a half-inning start, and the
// handlers of the graphics pages' rows.
#include "game/audio/crowd.h"
#include "game/audio/pbp.h"
#include "game/audio/sound.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/lineup.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/stattext.h"
#include "game/render/gfxmenu.h"
#include "game/render/gfxmodes.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/sim/actor.h"
#include "lib/snd/snd.h"
#include "lib/sys/key.h"

// Decides what a player sees on pausing and carries the game into and out of that state.
// PAUSEMENU_Open either notes a request for later or marks the game paused, unhides the rows,
// hides those the current state rules out and pushes the top menu. The menu records hold row
// tables whose entries lead to submenus or call the handlers here, and most handlers work on
// pausemenustate.currentMenu. An instant replay leaves through PAUSEMENU_Resume with
// replayFromMenu set, and the next PAUSEMENU_Open reads that flag to end the replay instead of
// starting a fresh pause.
enum {
    SOUND_PAUSEGAME = 100,
    PBP_PAUSEDROPTYPE = 21,    // an announcer event whose queued speech a pause drops
    PBP_PAUSEDROPCHUNKS = 100,
    PBP_REPLAYCOMMENTTYPE = 24,
    PBP_REPLAYCOMMENTCHUNKS = 5,
    SCAN_F1 = 0x3B,
    CAMERA_HEADCAM = 5,
    CAMERA_KEYCHOICES = 6,     // the change-camera key cycles below Automatic
};

static const char *const PROMPT_PAD = "Press Start to Resume Game";

// ------------------------------------------------------------ help pages

static const char *const pausehelprows[][4] = {
    {"\x84", "Start", "Start", "Resume Game"},
    {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"},
    {"D", "Green", "Green", "Select Item"},
    {"\x80", "Blue", "Blue", "Help"},
};
// The view lists have no "Select Item" line because moving the cursor already applies the view;
// their rows' action just pops the menu.
static const char *const listhelprows[][4] = {
    {"\x84", "Start", "Start", "Resume Game"},
    {"\x85", "Select", "Select", "Exit Menu"},
    {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"},
    {"\x80", "Blue", "Blue", "Help"},
};
static const char *const quithelprows[][4] = {
    {"\x84", "Start", "Start", "Resume Game"},
    {"\x85", "Select", "Select", "Exit Menu"},
    {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"},
    {"D", "Green", "Green", "Select Item"},
};
// The count must match the rows of the table: PAUSEMENU_DrawHelpBar loops up to it, printing
// column 0 at the left and column 3 at the right.
static const MENUHELPPAGESTRUCT pausehelp = {4, pausehelprows};
static const MENUHELPPAGESTRUCT listhelp = {4, listhelprows};
static const MENUHELPPAGESTRUCT quithelp = {4, quithelprows};

// ------------------------------------------------------------ the records

static PAUSEMENUITEMSTRUCT quititems[3] = {
    {"Quit?", MENUITEM_TITLE, nullptr, nullptr},
    {"No", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Yes", MENUITEM_ACTION, nullptr, PAUSEMENU_QuitGame},
};
PAUSEMENUSTRUCT quitmenu = {3, 0, 1, nullptr, nullptr, PAUSEMENU_SelectFirstItem, nullptr, &quithelp, quititems};

// The view lists' rows stand for the camera choices 4, 3, 2, 1, 0, 5, 6, 7
// (a table that is its own inverse).
static const int viewchoice[8] = {4, 3, 2, 1, 0, 5, 6, 7};

// Head Cam is hidden rather than left out, so that Automatic and Locked stay at rows 6 and 7,
// where viewchoice expects them.
static PAUSEMENUITEMSTRUCT fieldingviewitems[8] = {
    {"Aerial Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Press Level Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Box Seat Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Field Level Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Ground Level Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Head Cam", MENUITEM_ACTION | MENUITEM_HIDDEN, nullptr, PAUSEMENU_PopMenu},
    {"Automatic", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Locked", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
};
// With six rows there is none for choices 6 and 7; PAUSEMENU_ApplyCameraChoice handles a camera
// that has such a choice.
static PAUSEMENUITEMSTRUCT battingviewitems[6] = {
    {"Aerial Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Press Level Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Box Seat Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Field Level Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Ground Level Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Head Cam", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
};
PAUSEMENUSTRUCT fieldingviewmenu = {8,       0,       1, nullptr, nullptr, PAUSEMENU_ApplyCameraChoice, nullptr,
                                    &listhelp, fieldingviewitems};
PAUSEMENUSTRUCT battingviewmenu = {6,       0,       1, nullptr, nullptr, PAUSEMENU_ApplyCameraChoice, nullptr,
                                   &listhelp, battingviewitems};

// The order is fixed by the PAUSEROW_ indices that PAUSEMENU_HideRows uses, so a row moved here
// must move there too.
static PAUSEMENUITEMSTRUCT pauseitems[PAUSE_ROWS] = {
    {"Instant Replay", MENUITEM_ACTION, nullptr, PAUSEMENU_InstantReplay},
    {"Chat", MENUITEM_SUBMENU, &chatmenu, nullptr},
    {"Select Controllers", MENUITEM_SUBMENU, &controllersmenu, nullptr},
    {"Fielding View", MENUITEM_SUBMENU, &fieldingviewmenu, nullptr},
    {"Batting View", MENUITEM_SUBMENU, &battingviewmenu, nullptr},
    {"Options", MENUITEM_SUBMENU, &optionsmenu, nullptr},
    {"Render Options", MENUITEM_SUBMENU, &gfxoptionsmenu, nullptr},
    {"Roster", MENUITEM_SUBMENU, &lineupmenu, nullptr},
    {"Quit", MENUITEM_SUBMENU, &quitmenu, nullptr},
};
// The drawing code knows the top page by this record's address and adds the status panel and wind
// box only for it.
PAUSEMENUSTRUCT pausemenu = {PAUSE_ROWS, 0, 0, nullptr, nullptr, nullptr, nullptr, &pausehelp, pauseitems};

// Acts only on the opening call and takes the first row that is neither title nor hidden, so the
// quit dialog starts below its "Quit?" line. If no row qualifies, the cursor stays where it was.
void PAUSEMENU_SelectFirstItem(int justOpened)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    if (!justOpened || menu == nullptr)
        return;
    for (int i = 0; i < menu->itemCount; i++)
        if ((menu->items[i].flags & (MENUITEM_TITLE | MENUITEM_HIDDEN)) == 0) {
            menu->cursor = static_cast<uint8_t>(i);
            return;
        }
}

// Sets index 2 outright without looking at the flags, so a menu using this must keep that row
// selectable. Menus of two rows or fewer are left alone.
void PAUSEMENU_SelectSecondItem(int justOpened)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    if (justOpened && menu != nullptr && menu->itemCount > 2)
        menu->cursor = 2;
}

// ------------------------------------------------------------ row rules

void PAUSEMENU_ShowAllRows(void)
{
    // The view lists are not reset here, so the fielding list's Head Cam keeps its hidden flag.
    PAUSEMENU_EnableItem(&pausemenu, -1);
    PAUSEMENU_EnableItem(&optionsmenu, -1);
    PAUSEMENU_EnableItem(&difficultymenu, -1);
}

// Only ever hides. A false condition does not bring a row back, so PAUSEMENU_ShowAllRows must run
// first or rows hidden by an earlier pause stay hidden.
static void hideif(PAUSEMENUSTRUCT *menu, int row, bool hidden)
{
    if (hidden)
        PAUSEMENU_DisableItem(menu, row);
}

void PAUSEMENU_HideRows(void)
{
    const uint8_t *b = gamestate.play.b;
    bool manager = EMANAGER_IsActive() != 0;
    bool linked = gamesettings.linkedgame != 0;
    bool dead = b[PLAY_DEADBALL] != 0;
    bool nopitch = b[PLAY_PITCHKIND] == 13;
    bool saved = SAVE_GetReplayBuffer() != nullptr;
    bool derby = gamestate.derbymode != 0;
    bool derbyflag = b[PLAY_DERBY] == 1;
    bool tv = gamesettings.cameraoptions[CAMERAOPTION_TV] != 0;
    // True in a normal game unless the ball is dead and the pitch kind is 13. It hides the Roster
    // row, so that page is offered only in the gap between pitches.
    bool rosterlive = !derby && !(dead && nopitch);

    PAUSEMENUSTRUCT *p = &pausemenu;
    hideif(p, PAUSEROW_REPLAY, REPLAY_FrameCount() == 0 || (linked && manager) || saved);
    // Leaves Chat only in a linked game with no manager active and no derby.
    hideif(p, PAUSEROW_CHAT, !linked || (linked && manager) || derby);
    hideif(p, PAUSEROW_CONTROLLERS, (linked && !dead && !derby) || derby || manager || saved);
    hideif(p, PAUSEROW_FIELDINGVIEW, tv || derbyflag || saved);
    // Outside the derby, an at-bat phase other than 0 hides this row only while rosterlive holds;
    // with a dead ball and pitch kind 13 the phase does not matter.
    hideif(p, PAUSEROW_BATTINGVIEW, tv || (!derby && rosterlive && b[PLAY_ATBATPHASE] != 0) || saved);
    hideif(p, PAUSEROW_OPTIONS, saved);
    hideif(p, PAUSEROW_RENDER, saved);
    hideif(p, PAUSEROW_ROSTER, rosterlive || derby || manager || saved);
    // The derby and a saved replay always keep Quit. Any other game needs a dead ball and, if the
    // manager is active, its panel open.
    hideif(p, PAUSEROW_QUIT, (!derby && !dead && !saved) || (!derby && manager && !EMANAGER_PanelOpen() && !saved));

    PAUSEMENUSTRUCT *o = &optionsmenu;
    hideif(o, OPTIONROW_DIFFICULTY, gamesettings.userrecmode != 0 || manager);
    // Comes down to "derby or no manager": the row shows only with the manager active outside the
    // derby.
    hideif(o, OPTIONROW_TVCAMERA, (!derby && !manager) || derby);
    hideif(o, OPTIONROW_ACTION, derbyflag);
    // True means hide. The two pitch rows appear only when derbymode is set, PLAY_DERBY is 1 and
    // PLAY_DERBYPITCH is 0.
    bool pitchrows = !derby || !(derbyflag && b[PLAY_DERBYPITCH] == 0);
    hideif(o, OPTIONROW_PITCHTYPE, pitchrows);
    hideif(o, OPTIONROW_PITCHHAND, pitchrows);

    PAUSEMENUSTRUCT *d = &difficultymenu;
    hideif(d, DIFFROW_SPEED, linked && !manager && !derby);
    hideif(d, DIFFROW_FIELDING, derby);
    hideif(d, DIFFROW_ERRORS, derby);
    hideif(d, DIFFROW_THROW, derbyflag);
    hideif(d, DIFFROW_RUNNING, derbyflag);
    hideif(d, DIFFROW_CPUSKILL, derbyflag);
    hideif(d, DIFFROW_AID, derbyflag);
    PAUSEMENU_SetPitchTypeCount(derbyflag);
}

// ------------------------------------------------------------ opening

// Audio chunks waiting in the speech streamer: the announcer's phrases
// already handed over, not its ring. Negative while no stream is set up.
static int speechqueued(void)
{
    return SNDstreamqueued();
}

// A slot of -1 skips the owner checks and keeps the stored ownerSlot; any other slot becomes the
// owner, unless a menu is already open.
void PAUSEMENU_Open(int slot)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    uint8_t *b = gamestate.play.b;
    if (slot != -1) {
        // In link play only the slot that owns the menu may break off a replay.
        if (gamestate.linkplay && b[PLAY_REPLAY] != 0 && slot != m.ownerSlot)
            return;
        if (m.currentMenu != nullptr)
            return;
        m.ownerSlot = slot;
    }
    if (b[PLAY_DEMOGAME])
        return;
    // Nothing is paused yet; only the request and its owner are remembered.
    if (b[PLAY_PITCHINFLIGHT]) {
        m.openDeferred = 1;
        return;
    }
    if (!m.replayFromMenu) {
        SOUND_Command(SOUND_PAUSEGAME, 0);
        STATTEXT_BuildLineScore();
        CROWD_Pause();
        // With no stream the count is negative, so the speech is never dropped on that account.
        if (PBP_GetEventType() == PBP_PAUSEDROPTYPE && speechqueued() > PBP_PAUSEDROPCHUNKS)
            PBP_Reset();
        PBP_Idle();
    }
    m.openDeferred = 0;
    b[PLAY_PAUSED] = 1;
    if (m.replayFromMenu) {
        // The replay begun from this menu ends here.
        m.replayFromMenu = 0;
        SOUND_Command(SOUND_CLICK, 0);
        m.helpShown = 0;
        camerastate.blendRestart = 1;
        // Puts back the camera mode that PAUSEMENU_InstantReplay stored.
        CAMERA_SetMode(m.replayCameraMode);
        REPLAY_Leave();
    }
    m.repeatMask = 15;
    // A menu still open at this point is kept with its rows and cursor, and only marked as newly
    // opened.
    if (m.currentMenu != nullptr) {
        m.justOpened = 1;
        return;
    }
    // Everything is shown before PAUSEMENU_HideRows below, which can only take rows away. The
    // hiding also comes after REPLAY_Leave, so it judges the state the game has returned to.
    PAUSEMENU_ShowAllRows();
    GFXOPT_EnableMenuItems();
    m.textEntry = 0;
    JOY_EndTextEntry();
    m.promptText = CONTROL_SlotDeviceType(m.ownerSlot) == 0 ? PROMPT_KEYBOARD : PROMPT_PAD;
    PAUSEMENU_HideRows();
    PAUSEMENU_PushMenu(&pausemenu);
    // The button that opened the menu, still held, is no new press.
    for (int i = 0; i < PAUSEMENU_SLOTS; i++)
        m.previousButtons[i] = gamestate.slots[i].current;
    // While this is set, PAUSEMENU_DrawMenu leaves out the cursor's frame.
    m.justOpened = 1;
}

void PAUSEMENU_InstantReplay(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    m.replayFromMenu = 1;
    PAUSEMENU_ReplayPanelReset();
    // Read before REPLAY_Enter, so that it is the mode from before the replay.
    m.replayCameraMode = camerastate.mode;
    m.repeatMask = 0x5F;
    REPLAY_Enter();
    // The comment is queued only when fewer than 5 chunks wait; a negative count, with no stream,
    // passes as well.
    if (speechqueued() < PBP_REPLAYCOMMENTCHUNKS) {
        PBP_Idle();
        PBP_SetEventType(PBP_REPLAYCOMMENTTYPE);
        PBP_SetEventName("ReplayComment");
        PBP_ReplayComment();
        PBP_Idle();
    }
    // During the replay the crowd and the game's sounds stay silent.
    PAUSEMENU_Resume();
}

void PAUSEMENU_QuitGame(void)
{
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    PAUSEMENU_Resume();
}

// ------------------------------------------------------------ views

// The view lists' cursor follows the camera; a choice the list has no row
// for (from saved bytes) leaves the cursor on the first row and the camera
// alone until the cursor moves.
static int viewheldrow = -1;

// On opening, the cursor is set from the camera; on later calls the camera is set from the cursor.
// Being its own inverse, viewchoice serves both ways: choice 1 opens on row 3, "Field Level Cam",
// and moving up to row 2 sets choice 2, "Box Seat Cam".
void PAUSEMENU_ApplyCameraChoice(int justOpened)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    if (menu == nullptr)
        return;
    int side = menu == &fieldingviewmenu ? 1 : 0;
    if (justOpened) {
        int choice = CAMERA_GetSideCameraChoice(side);
        int row = choice >= 0 && choice < 8 ? viewchoice[choice] : -1;
        // Fails for choice 5 in the fielding list, whose row is hidden, and for 6 or 7 in the
        // batting list, which ends at row 5.
        if (row >= 0 && row < menu->itemCount && (menu->items[row].flags & MENUITEM_HIDDEN) == 0) {
            menu->cursor = static_cast<uint8_t>(row);
            viewheldrow = -1;
        } else {
            PAUSEMENU_SelectFirstItem(1);
            viewheldrow = menu->cursor;
        }
        return;
    }
    // Once the cursor has left the held row the hold is gone, so coming back to that row applies
    // it like any other.
    if (viewheldrow >= 0) {
        if (menu->cursor == viewheldrow)
            return;
        viewheldrow = -1;
    }
    if (!PAUSEMENU_OwnerIsLocal() || menu->cursor >= 8)
        return;
    CAMERA_SetSideCamera(viewchoice[menu->cursor], side);
    // The settings index runs opposite to side: fielding, side 1, is stored in cameras[0] and
    // batting in cameras[1].
    if (side == 1)
        gamesettings.cameras[0] = static_cast<uint8_t>(CAMERA_GetSideCameraChoice(1));
    else
        gamesettings.cameras[1] = static_cast<uint8_t>(CAMERA_GetSideCamera(0));
}

void PAUSEMENU_CameraKeys(void)
{
    if (pausemenustate.replayFromMenu)
        return;
    int view = CAMERA_GetViewClass();
    // Keys count only in the two view classes 0 and 1, and only while blend progress reads -1.
    if (view < 0 || view >= 2 || CAMERA_GetBlendProgress() != -1)
        return;
    const uint8_t *b = gamestate.play.b;
    int batting = b[PLAY_BATTINGSIDE] & 1;
    // Here side is a team and view is the camera being changed: view 0 goes with the batting team,
    // view 1 with the other.
    int side = view == 0 ? batting : 1 - batting;
    const uint8_t *slotside = b + PLAY_CONTROLSIDE;
    int onside = 0;
    for (int i = 0; i < PAUSEMENU_SLOTS; i++)
        if (slotside[i] == side)
            onside++;
    bool derby = gamestate.derbymode != 0;
    for (int i = 0; i < PAUSEMENU_SLOTS; i++) {
        bool may = derby ? i == BATTER_DerbyDevice() : slotside[i] != CONTROLSIDE_NONE;
        if (!may || !CONTROL_QueryAction(&gamestate.slots[i], ACTIONKIND_GAME, GAMEACTION_CHANGECAMERA))
            continue;
        // If any slot plays for the team concerned, only its slots may change the view; with none
        // there, any other permitted slot may.
        if (slotside[i] != side && onside != 0)
            continue;
        camerastate.freeCamera = 0;
        int next = CAMERA_GetSideCamera(view) + 1;
        // View 1 passes over the head cam: 4 goes to 5, is bumped to 6 and wraps to 0. View 0 goes
        // from 4 to 5, then to 0.
        if (view == 1 && next == CAMERA_HEADCAM)
            next++;
        if (next >= CAMERA_KEYCHOICES || next < 0)
            next = 0;
        CAMERA_SetSideCameraKeys(next, view);
    }
    if (keystate(SCAN_CTRL))
        return;
    // F1 to F6 pick cameras 0 to 5 directly. The lowest key held wins, and F6 in view 1 changes
    // nothing but still ends the search.
    for (int k = 0; k < CAMERA_KEYCHOICES; k++) {
        if (!keystate(SCAN_F1 + k))
            continue;
        if (!(view == 1 && k == CAMERA_HEADCAM))
            CAMERA_SetSideCameraKeys(k, view);
        return;
    }
}

// ------------------------------------------------------------ roster, modes

int PAUSEMENU_OpenLineup(int side)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    PAUSEMENU_PushMenu(&lineupmenu);
    // Buttons already held when the page appears must not count as presses on it.
    for (int i = 0; i < PAUSEMENU_SLOTS; i++)
        m.previousButtons[i] = gamestate.slots[i].current;
    // Slot 0 stays the owner when no slot plays for this side; otherwise the first one that does
    // takes over.
    m.ownerSlot = 0;
    for (int i = 0; i < PAUSEMENU_SLOTS; i++)
        if (gamestate.play.b[PLAY_CONTROLSIDE + i] == side) {
            m.ownerSlot = i;
            break;
        }
    // The page's opening step would undo the substitute view: justOpened
    // stays 0.
    return LINEUP_OpenForSide(side);
}

void PAUSEMENU_ChangeResolution(void)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    if (menu == nullptr)
        return;
    // Row 0 is not a mode, so cursor 3 means mode 2, and cursor 0 gives -1, which the range test
    // rejects.
    int index = menu->cursor - 1;
    if (PAUSEMENU_OwnerIsLocal() && index >= 0 && index < gfxmodes.count)
        GFXOPT_ChangeMode(index);
    // The full redraw and the pop happen even when no mode was changed.
    renderstate.staticframes = 0;
    renderstate.fullrefresh = 1;
    PAUSEMENU_PopMenu();
}
