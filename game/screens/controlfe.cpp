// The controller screen (screen 6), the last before a game in every game
// flow: up to four controllers (0 the keyboard, 1-3 joysticks) placed on
// the left club, the right club or neither, each either playing or only
// managing; the way to the ballpark, the roster and the game options; and
// forward, the game.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/present/present.h"
#include "game/screens/screenflow.h"
#include "game/screens/screens.h"
#include "game/shell/control.h"
#include "game/shell/gamestate.h"
#include "game/shell/gamestateimage.h"
#include "game/shell/install.h"
#include "game/shell/link.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"

enum { CONTROLLERS = 4, SIDES = 3, RIGHT = 0, LEFT = 1, NOSIDE = 2, STANDARD = 0, MANAGERONLY = 3 };
enum { ALLSTARPARK = 15, CLUBS = 30 };

// Icon places: the left and right columns by row, the middle by row.
static const int columnx[2] = {390, 150}; // by side: right, left
static const int rowy[CONTROLLERS] = {102, 182, 268, 347};
static const int middlex = 278;
static const int middley[CONTROLLERS] = {102, 182, 262, 342};

// When set, entering the screen puts the next game in the home club's
// park. Cleared while the user visits the options, roster or ballpark.
static int stadiumreset = 1;

struct CONTROLSCREENSTRUCT {
    int present[CONTROLLERS];
    int waspresent[CONTROLLERS];
    int mode[CONTROLLERS];
    int managerside, keptmanagerside;
    void *backgrounds[2];
};
static CONTROLSCREENSTRUCT screen;

static FELAYOUTSTRUCT *named(const char *format, int n)
{
    char name[16];
    snprintf(name, sizeof name, format, n);
    return FELAYOUT_FindElement(felayoutroot, name);
}

// Controller n's icon, at its side's place; the button of the place it
// stands on is not offered.
static void updaterow(int n)
{
    if (!screen.present[n])
        return;
    int side = MATCHUP_GetControllerSide(n);
    if (side < 0 || side > NOSIDE)
        side = NOSIDE;
    FELAYOUTSTRUCT *icon = named("CONTROLLER%d", n + 1);
    FELAYOUTSTRUCT *right = named("JOY%dRPOS", n + 1), *left = named("JOY%dLPOS", n + 1),
                   *middle = named("JOY%dCPOS", n + 1);
    FESCREEN_ShowElement(right);
    FESCREEN_ShowElement(left);
    FESCREEN_ShowElement(middle);
    FESCREEN_HideElement(side == RIGHT ? right : side == LEFT ? left : middle);
    if (icon == nullptr)
        return;
    int x = side == NOSIDE ? middlex : columnx[side];
    int y = side == NOSIDE ? middley[n] : rowy[n];
    if (icon->x != x || icon->y != y) {
        FELAYOUT_InvalidateElement(icon);
        FESCREEN_MoveElement(icon, x - icon->x, y - icon->y);
    }
    icon->dirty = 1;
}

static void showicon(int n)
{
    FELAYOUTSTRUCT *icon = named("CONTROLLER%d", n + 1);
    FESCREEN_ShowElement(icon);
    int type = JOY_DeviceType(n);
    if (type == JOYDEVICE_PAD10)
        type = JOYDEVICE_PAD4; // the ten-button pads look like the four
    FESCREEN_SetFrame(icon, 4 * type + n);
}

static void hidecontrols(int n)
{
    FESCREEN_HideElement(named("CONTROLLER%d", n + 1));
    for (const char *f : {"JOY%dRPOS", "JOY%dLPOS", "JOY%dCPOS", "JOY%dLMODE", "JOY%dRMODE"})
        FESCREEN_HideElement(named(f, n + 1));
}

// The buttons of standard play or of manager mode.
static void modedisplay(void)
{
    int held = SAVE_HasGameImage();
    if (held) {
        FESCREEN_HideElementByName("SELECTSTADIUM");
        FESCREEN_HideElementByName("ROSTER");
        FESCREEN_HideElementByName("PREOPTIONS");
    }
    if (!EMANAGER_IsActive()) {
        FESCREEN_ShowElementByName("EMANAGER");
        FESCREEN_HideElementByName("STANDARD");
        FESCREEN_HideElementByName("SWAP");
        for (const char *m : {"LCOMPUTER", "RCOMPUTER", "LMOUSE", "RMOUSE", "LNETMANAGER", "RNETMANAGER"})
            FESCREEN_HideElementByName(m);
        for (int n = 0; n < CONTROLLERS; n++) {
            if (screen.present[n]) {
                showicon(n);
                FESCREEN_ShowElement(named("JOY%dLMODE", n + 1));
                FESCREEN_ShowElement(named("JOY%dRMODE", n + 1));
                updaterow(n);
            } else {
                hidecontrols(n);
            }
        }
        return;
    }
    FESCREEN_HideElementByName("EMANAGER");
    FESCREEN_ShowElementByName("STANDARD");
    FESCREEN_ShowElementByName("SWAP");
    for (int n = 0; n < CONTROLLERS; n++)
        hidecontrols(n);
    int left = MATCHUP_GetControllerSide(0) == LEFT;
    FESCREEN_HideElementByName("LNETMANAGER");
    FESCREEN_HideElementByName("RNETMANAGER");
    if (left) {
        FESCREEN_ShowElementByName("LMOUSE");
        FESCREEN_ShowElementByName("RCOMPUTER");
        FESCREEN_HideElementByName("RMOUSE");
        FESCREEN_HideElementByName("LCOMPUTER");
    } else {
        FESCREEN_ShowElementByName("RMOUSE");
        FESCREEN_ShowElementByName("LCOMPUTER");
        FESCREEN_HideElementByName("LMOUSE");
        FESCREEN_HideElementByName("RCOMPUTER");
    }
}

// Manager mode: the user manages one club with the mouse, every
// controller is put away.
void CONTROLFE_ManagerOn(FELAYOUTSTRUCT *)
{
    if (EMANAGER_IsActive())
        return;
    FESCREEN_Sound(FESOUND_CLOSE);
    EMANAGER_Enable();
    screen.managerside = screen.keptmanagerside;
    FE_SaveControllers();
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++) {
        MATCHUP_SetControllerSide(slot, NOSIDE);
        CONTROL_SetSlotMode(slot, MANAGERONLY);
    }
    MATCHUP_SetControllerSide(0, screen.managerside);
    if (SAVE_HasGameImage()) {
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "EMANAGER"), -57, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STANDARD"), 57, 0);
    }
    modedisplay();
}

void CONTROLFE_ManagerOff(FELAYOUTSTRUCT *)
{
    if (!EMANAGER_IsActive())
        return;
    FESCREEN_Sound(FESOUND_CLOSE);
    EMANAGER_Disable();
    screen.keptmanagerside = screen.managerside;
    FE_RestoreControllers();
    if (SAVE_HasGameImage()) {
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "EMANAGER"), 57, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STANDARD"), -57, 0);
    }
    modedisplay();
}

void CONTROLFE_Swap(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    screen.managerside = MATCHUP_GetControllerSide(0) == LEFT ? RIGHT : LEFT;
    MATCHUP_SetControllerSide(0, screen.managerside);
    modedisplay();
}

// The clubs' background pictures "%d.fsh" (picture "shap") from
// "zbglogos.big"; the element takes the picture's size.
static void loadbackground(int which, const char *element, int team)
{
    char name[16];
    snprintf(name, sizeof name, "%d.fsh", team);
    releasewindow(); // files are read with the window let go
    screen.backgrounds[which] = loadfile(name, 0);
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, element);
    if (e == nullptr || screen.backgrounds[which] == nullptr)
        return;
    const SHAPESTRUCT *picture = findshape(screen.backgrounds[which], "shap");
    if (picture == nullptr)
        return;
    e->picture = picture;
    e->width = (int16_t)shapewidth(picture);
    e->height = (int16_t)shapeheight(picture);
    e->dirty = 1;
}

// With records kept the game counts only with one controller, playing,
// on the user's side: otherwise the user is asked whether to go on
// without records. 1 when the game may start.
static int recordcheck(void)
{
    if (gamesettings.userrecmode == 0)
        return 1;
    int assigned = 0, slot = -1;
    for (int s = 0; s < FEINPUT_SLOTS; s++) {
        int side = MATCHUP_GetControllerSide(s);
        if (side == RIGHT || side == LEFT) {
            assigned++;
            slot = s;
        }
    }
    int ok = assigned == 1 && CONTROL_SlotMode(slot) == STANDARD;
    const int32_t *f = FEFLOWLIST;
    if (ok && (SAVE_HasGameImage() || f == seasonflow || f == seasonafterflow || f == seasonendflow) &&
        MATCHUP_GetControllerSide(slot) != gamesettings.userrecside)
        ok = 0;
    if (ok)
        return 1;
    if (FESCREEN_RunOverlay("OVUSERWARN", "USERWARNYES", "USERWARNNO", nullptr) != 1)
        return 0;
    USERREC_Disable();
    return 1;
}

// The controllers as the user placed them: each frame looks again, and a
// controller unplugged meanwhile leaves its club at once.
static void lookatcontrollers(void)
{
    for (int n = 0; n < CONTROLLERS; n++) {
        if (JOY_IsPresent(n)) {
            screen.present[n] = 1;
            if (!EMANAGER_IsActive() && !screen.waspresent[n]) {
                showicon(n);
                FESCREEN_ShowElement(named("JOY%dLMODE", n + 1));
                FESCREEN_ShowElement(named("JOY%dRMODE", n + 1));
                updaterow(n);
            }
        } else {
            screen.present[n] = 0;
            MATCHUP_SetControllerSide(n, NOSIDE);
            screen.mode[n] = STANDARD;
            if (!EMANAGER_IsActive() && screen.waspresent[n])
                hidecontrols(n);
        }
        screen.waspresent[n] = screen.present[n];
    }
}

// The twelve place buttons, in the order right, left, none for
// controllers 1-4: controller i mod 4 goes to side i div 4.
static int placebutton(void)
{
    static const char *const formats[SIDES] = {"JOY%dRPOS", "JOY%dLPOS", "JOY%dCPOS"};
    for (int i = 0; i < SIDES * CONTROLLERS; i++) {
        FELAYOUTSTRUCT *b = named(formats[i / CONTROLLERS], i % CONTROLLERS + 1);
        if (b != nullptr && FESCREEN_IsPressed(b))
            return i;
    }
    return -1;
}

void CONTROLFE_CopyOtherGames(void)
{
    SEASONHEADERSTRUCT *header = LEAGUE_GetSeasonHeader();
    int day = SEASON_DayByte(header, SEASONDAY_CURRENT);
    int examined = 0;
    // The day before the current one, when the schedule has it: a damaged
    // day byte past the schedule's last day shows no games.
    if (day > 0 && day <= SEASON_DayByte(header, SEASONDAY_COUNT)) {
        for (; examined < GAME_OTHERGAMES; examined++) {
            const uint8_t *entry = SEASON_Entry(header, day - 1, examined);
            if (entry == nullptr)
                break;
            uint32_t word = (uint32_t)entry[0] | (uint32_t)entry[1] << 8 | (uint32_t)entry[2] << 16 |
                            (uint32_t)entry[3] << 24;
            if (SEASON_EntryEmpty(word))
                break;
            // A game not yet played leaves its place as it was.
            if (!(word & SCHED_PLAYED))
                continue;
            uint8_t *game = gamestate.othergames + GAME_OTHERGAMEBYTES * examined;
            game[0] = (uint8_t)SEASON_EntryHome(word);
            game[1] = (uint8_t)SEASON_EntryVisitor(word);
            game[2] = (uint8_t)(word >> 18 & 0x7F);
            game[3] = (uint8_t)(word >> 25 & 0x7F);
        }
    }
    gamestate.othergames[GAME_OTHERGAMEBYTES * examined] = GAME_OTHERGAMESEND;
}

// A suspended game brings back its controllers: the eight sides and slot
// modes of its image, and the manager byte of its settings (returned).
// Values no game writes, from a damaged image, count as no side, standard
// control and no manager.
static int restorecontrollers(const uint8_t *image)
{
    const uint8_t *block = image + SAVEIMAGE_GAMESTATEAT;
    const uint8_t *sides = block + GAMESTATEIMAGE_PLAYSTATE + PLAY_CONTROLSIDE;
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++) {
        int side = sides[slot];
        MATCHUP_SetControllerSide(slot, side <= NOSIDE ? side : NOSIDE);
        int mode = block[GAMESTATEIMAGE_SLOTS + GAMESTATEIMAGE_SLOTBYTES * slot + GAMESTATEIMAGE_SLOTMODE];
        mode = mode == MANAGERONLY ? MANAGERONLY : STANDARD;
        CONTROL_SetSlotMode(slot, mode);
        if (slot < CONTROLLERS)
            screen.mode[slot] = mode;
    }
    GAMESETTINGSSTRUCT settings;
    SETTINGS_Unpack(image + SAVEIMAGE_SETTINGSAT, &settings);
    int manager = settings.managermode <= 2 ? settings.managermode : 0;
    // The manager plays with the keyboard, on the side he managed.
    if (manager == 2) {
        MATCHUP_SetControllerSide(0, LEFT);
        MATCHUP_SetControllerSide(1, RIGHT);
        screen.managerside = LEFT;
    } else if (manager == 1) {
        MATCHUP_SetControllerSide(0, RIGHT);
        MATCHUP_SetControllerSide(1, LEFT);
        screen.managerside = RIGHT;
    }
    return manager;
}

static const FEBUTTONTABLE controlbuttons[] = {
    {"SELECTSTADIUM", 4}, {"ROSTER", 30}, {"PREOPTIONS", 53}, {"SETUP", 2}, {nullptr, 0}};

void CONTROLFE_AssignScreen(int)
{
    memset(&screen, 0, sizeof screen);
    if (gamesettings.gamemode == GAMEMODE_SEASON)
        CONTROLFE_CopyOtherGames();
    CONTROL_BindAllDevices();
    if (!FESCREEN_Load("zcontrol.big", "exhcontr.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    setbig(INSTALL_FrontEndPath("zbglogos.big").c_str());
    FESCREEN_SetFlowTitle("TREETITLE");

    int last = FESCREEN_GetLastScreen();
    if (last == 60 || stadiumreset) {
        int home = MATCHUP_GetTeam(0);
        MATCHUP_SetStadium(home >= CLUBS ? ALLSTARPARK : home);
    }
    stadiumreset = 0;
    int home = MATCHUP_GetTeam(0), away = MATCHUP_GetTeam(1);
    if (away >= 0 && away < 36)
        FESCREEN_SetFrameByName("TEAMNAME1", away);
    if (home >= 0 && home < 36)
        FESCREEN_SetFrameByName("TEAMNAME2", home);
    for (int n = 0; n < CONTROLLERS; n++)
        FESCREEN_HideElement(named("CONTROLLER%d", n + 1));
    int fresh = last == 60 || (last >= 22 && last <= 25);
    for (int n = 0; n < CONTROLLERS; n++) {
        screen.present[n] = screen.waspresent[n] = JOY_IsPresent(n);
        if (screen.present[n] && fresh)
            CONTROL_SetSlotMode(n, STANDARD);
        screen.mode[n] = screen.present[n] ? CONTROL_SlotMode(n) : STANDARD;
        if (screen.mode[n] != MANAGERONLY)
            screen.mode[n] = STANDARD;
    }
    screen.managerside = RIGHT;
    int manager = 0;
    if (SAVE_HasGameImage())
        manager = restorecontrollers(static_cast<const uint8_t *>(SAVE_GetGameImage()));
    else
        gamesettings.managermode = 0;
    if (EMANAGER_IsActive() && MATCHUP_GetControllerSide(0) == LEFT) {
        screen.managerside = LEFT;
    } else {
        EMANAGER_ResetState();
        if (manager != 0) {
            EMANAGER_Enable();
        } else {
            for (int n = 0; n < CONTROLLERS; n++) {
                int side = MATCHUP_GetControllerSide(n);
                if (screen.present[n] && (side == LEFT || side == RIGHT)) {
                    screen.managerside = side;
                    break;
                }
            }
        }
    }
    screen.keptmanagerside = screen.managerside;
    FELAYOUTSTRUCT *e;
    if ((e = FELAYOUT_FindElement(felayoutroot, "EMANAGER")) != nullptr)
        e->activate = CONTROLFE_ManagerOn;
    if ((e = FELAYOUT_FindElement(felayoutroot, "STANDARD")) != nullptr)
        e->activate = CONTROLFE_ManagerOff;
    if ((e = FELAYOUT_FindElement(felayoutroot, "SWAP")) != nullptr)
        e->activate = CONTROLFE_Swap;
    if (gamesettings.userrecmode != 0) {
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "ROSTER"), 20, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "SELECTSTADIUM"), -45, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "PREOPTIONS"), -20, 0);
    }
    modedisplay();
    loadbackground(0, "BACKGROUND1", away);
    loadbackground(1, "BACKGROUND2", home);

    int leftaway = 0; // left by the flow, the table or the menu
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        lookatcontrollers();
        if (event == FEEVENT_BACK) {
            if (FEFLOWLIST == controllerflow) {
                // A suspended game is resumed from here.
                if (!FESCREEN_ClearGamePrompt()) {
                    FESCREEN_Frame();
                    continue;
                }
                FESCREEN_PrevInFlow();
            } else {
                FESCREEN_PrevInFlow();
                if (SAVE_HasGameImage())
                    FESCREEN_PrevInFlow();
            }
            EMANAGER_ResetState();
            leftaway = 1;
            break;
        }
        if (event == FEEVENT_FORWARD) {
            for (int n = 0; n < CONTROLLERS; n++)
                if (screen.present[n])
                    CONTROL_SetSlotMode(n, screen.mode[n]);
            if (recordcheck()) {
                FESCREEN_NextInFlow();
                if (!EMANAGER_IsActive())
                    FE_SaveControllers();
                leftaway = 1;
                break;
            }
        }
        // The menu button: a suspended game is given up first.
        if (FESCREEN_IsPressedByName(felayoutroot, "SETUP")) {
            if (!FESCREEN_ClearGamePrompt()) {
                FESCREEN_Frame();
                continue;
            }
            EMANAGER_ResetState();
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "PREOPTIONS")) {
            SCREENFLOW_Keep(FEFLOWLIST, feflowposition);
            FESCREEN_SetFlow(pregameflow, 0);
        } else if (FESCREEN_IsPressedByName(felayoutroot, "SELECTSTADIUM")) {
            SCREENFLOW_Keep(FEFLOWLIST, feflowposition + 1);
        }
        if (FESCREEN_CheckButtons(controlbuttons) != 0) {
            // The options, roster and ballpark keep the park.
            leftaway = fenextscreen == 2 || feflowended;
            break;
        }
        if (!EMANAGER_IsActive()) {
            int i = placebutton();
            if (i >= 0) {
                int n = i % CONTROLLERS, side = i / CONTROLLERS;
                if (MATCHUP_GetControllerSide(n) != side) {
                    MATCHUP_SetControllerSide(n, side);
                    LINK_UpdateLocalSlots(n);
                    updaterow(n);
                    FESCREEN_Sound(FESOUND_STEP);
                }
            }
            for (int n = 0; n < CONTROLLERS; n++)
                if (FESCREEN_IsPressed(named("JOY%dLMODE", n + 1)) || FESCREEN_IsPressed(named("JOY%dRMODE", n + 1))) {
                    screen.mode[n] = screen.mode[n] == STANDARD ? MANAGERONLY : STANDARD;
                    FESCREEN_Sound(FESOUND_STEP);
                }
        }
        FESCREEN_Frame();
    }
    if (leftaway)
        stadiumreset = 1;
    if (EMANAGER_IsActive()) {
        gamesettings.managermode = MATCHUP_GetControllerSide(0) == LEFT ? 2 : 1;
        if (feflowended) {
            gamesettings.presetindex = 2;
            USERMODE_PresetOf(2);
        }
    } else {
        gamesettings.managermode = 0;
    }
    FESCREEN_End();
    FESCREEN_Unload();
    // The backgrounds go once nothing draws them any more.
    for (void *&b : screen.backgrounds) {
        if (b != nullptr)
            freemem(b);
        b = nullptr;
    }
    setbig(nullptr);
}

