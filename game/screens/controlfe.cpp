// The controller screen (FESCREEN_CONTROLLERS), the last before a game in every game
// flow: up to four controllers (0 the keyboard, 1-3 joysticks) placed on
// the left club, the right club or neither, each either playing or only
// managing; the way to the ballpark, the roster and the game options; and
// forward, the game. In linked play controllers 0 and 1 are this
// machine's and 2 and 3 the other player's: the two machines exchange
// their controllers and chat lines, and the game starts once both players
// have pressed forward.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/present/emanager.h"
#include "game/present/present.h"
#include "game/screens/netfe.h"
#include "game/screens/screenflow.h"
#include "game/screens/screens.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/records/install.h"
#include "game/records/link.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"

enum { CONTROLLERS = 4, SIDES = 3, RIGHT = 0, LEFT = 1, NOSIDE = 2, STANDARD = 0, MANAGERONLY = 3 };
enum { ALLSTARPARK = 15 };
// Linked play: the link state of the screen, and what it shows.
enum { LINKED_IDLE = 0, LINKED_WAITING = 1, LINKED_NOCONTROL = 2, LINKED_EXITPROMPT = 3, LINKED_ERROR = 4,
       LINKED_LEAVE = 5 };
enum { LOCALCONTROLLERS = 2, PEERPICTURES = 16, LINKEDTITLE = 4, LINKEDSHIFT = 140, MESSAGESPERFRAME = 16 };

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
    // Linked play.
    int linked;
    int linkstate;
    int exittomenu;
    int ready, peerready;
    int peerpresent[LOCALCONTROLLERS], peerdevice[LOCALCONTROLLERS]; // controllers 2 and 3
    int peermanager, peermanagerside;
    NETOVERLAYSTRUCT overlay;
    NETCHATSTRUCT chat;
};
static CONTROLSCREENSTRUCT screen;

static FELAYOUTSTRUCT *named(const char *format, int n)
{
    char name[16];
    snprintf(name, sizeof name, format, n);
    return FELAYOUT_FindElement(felayoutroot, name);
}

// In linked play the other player's controllers: their places are his.
static int peercontroller(int n)
{
    return screen.linked && n >= LOCALCONTROLLERS;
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
    if (peercontroller(n)) {
        FESCREEN_HideElement(right);
        FESCREEN_HideElement(left);
        FESCREEN_HideElement(middle);
    }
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

// The icon's picture: 4 x device type + the controller's number. Linked,
// the joining machine numbers its own controllers after the host's (its
// 0..3 show as 2, 3, 0, 1) and the other player's icons are the second
// set.
static int iconpicture(int n)
{
    static const int joinernumbers[CONTROLLERS] = {2, 3, 0, 1};
    int type = peercontroller(n) ? screen.peerdevice[n - LOCALCONTROLLERS] : JOY_DeviceType(n);
    if (type == JOYDEVICE_PAD10)
        type = JOYDEVICE_PAD4; // the ten-button pads look like the four
    if (!screen.linked)
        return 4 * type + n;
    int number = LINK_GetRole() == 0 ? joinernumbers[n] : n;
    return 4 * type + number + (peercontroller(n) ? PEERPICTURES : 0);
}

static void showicon(int n)
{
    FELAYOUTSTRUCT *icon = named("CONTROLLER%d", n + 1);
    FESCREEN_ShowElement(icon);
    FESCREEN_SetFrame(icon, iconpicture(n));
}

// A controller's mode toggles; the other player's are his.
static void showmodebuttons(int n)
{
    if (peercontroller(n))
        return;
    FESCREEN_ShowElement(named("JOY%dLMODE", n + 1));
    FESCREEN_ShowElement(named("JOY%dRMODE", n + 1));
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
    if (held || screen.linked) {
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
                showmodebuttons(n);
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
    for (const char *m : {"LCOMPUTER", "RCOMPUTER", "LMOUSE", "RMOUSE", "LNETMANAGER", "RNETMANAGER"})
        FESCREEN_HideElementByName(m);
    // The other side is the computer's, or in linked play the other
    // player's.
    FESCREEN_ShowElementByName(left ? "LMOUSE" : "RMOUSE");
    if (screen.linked)
        FESCREEN_ShowElementByName(left ? "RNETMANAGER" : "LNETMANAGER");
    else
        FESCREEN_ShowElementByName(left ? "RCOMPUTER" : "LCOMPUTER");
}

// The present controllers' control modes go to their slots as the game
// starts. In manager mode every controller stays a manager's (EMANAGER made
// them so): the rows' standard modes, hidden meanwhile, would hand the
// manager's pitcher to the keyboard, and the game would wait for its keys.
static void applymodes(void)
{
    for (int n = 0; n < CONTROLLERS; n++)
        if (screen.present[n])
            CONTROL_SetSlotMode(n, EMANAGER_IsActive() ? MANAGERONLY : screen.mode[n]);
}

// Manager play ends: its state is cleared and, when it was on, the slots
// EMANAGER made manager-only go back to standard play, so that the game
// PLAY starts is the one the screen shows (a person on his club), never
// the computer at both clubs behind a standard display.
static void endmanagerplay(void)
{
    if (emanager.active) {
        for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
            CONTROL_SetSlotMode(slot, STANDARD);
        for (int &mode : screen.mode)
            mode = STANDARD;
    }
    EMANAGER_ResetState();
}

// Linked play: this machine's manager state to the other.
static void sendmanager(void)
{
    if (!screen.linked)
        return;
    NETMANAGERSTRUCT m = {screen.managerside, MATCHUP_GetControllerSide(0) == LEFT ? LEFT : RIGHT,
                          EMANAGER_IsActive() ? 1 : 0};
    uint8_t bytes[LINKMSG_MANAGERBYTES];
    NETFE_EncodeManager(&m, bytes);
    LINK_Send(bytes, sizeof bytes);
}

// Manager mode: the user manages one club with the mouse, every
// controller is put away.
void CONTROLFE_ManagerOn(FELAYOUTSTRUCT *)
{
    if (EMANAGER_IsActive())
        return;
    FESCREEN_Sound(FESOUND_CLOSE);
    screen.managerside = screen.keptmanagerside;
    FE_SaveControllers();
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++) {
        MATCHUP_SetControllerSide(slot, NOSIDE);
        CONTROL_SetSlotMode(slot, MANAGERONLY);
    }
    MATCHUP_SetControllerSide(0, screen.managerside);
    EMANAGER_Enable();
    if (SAVE_HasGameImage()) {
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "EMANAGER"), -57, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STANDARD"), 57, 0);
    }
    modedisplay();
    sendmanager();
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
    sendmanager();
}

void CONTROLFE_Swap(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    screen.managerside = MATCHUP_GetControllerSide(0) == LEFT ? RIGHT : LEFT;
    MATCHUP_SetControllerSide(0, screen.managerside);
    if (screen.linked)
        MATCHUP_SetControllerSide(2, screen.managerside == LEFT ? RIGHT : LEFT); // the other player
    modedisplay();
    sendmanager();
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

// "zbglogos.big" as the current archive, where the backgrounds are read.
// A missing or cut one is named in the log on the first visit that finds
// it so (the screen opens before every game).
enum { LOGOS_WHOLE, LOGOS_DAMAGED, LOGOS_MISSING };
static int logostold = LOGOS_WHOLE;

static void openlogos(void)
{
    std::string path = INSTALL_FrontEndPath("zbglogos.big");
    int state = bigfilewhole(path.c_str()) ? LOGOS_WHOLE : fileexists(path.c_str()) ? LOGOS_DAMAGED : LOGOS_MISSING;
    if (state == LOGOS_DAMAGED && logostold != state)
        logmessage(&fechannel, 0,
                   "CONTROLFE_AssignScreen - 'zbglogos.big' IS DAMAGED: BACKGROUNDS PAST ITS END ARE NOT SHOWN\n");
    if (state == LOGOS_MISSING && logostold != state)
        logmessage(&fechannel, 0, "CONTROLFE_AssignScreen - 'zbglogos.big' %s: THE CLUBS' BACKGROUNDS ARE NOT SHOWN\n",
                   filefault(path.c_str()));
    logostold = state;
    setbig(path.c_str());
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
        int present = peercontroller(n) ? screen.peerpresent[n - LOCALCONTROLLERS] : JOY_IsPresent(n);
        if (present) {
            screen.present[n] = 1;
            if (!EMANAGER_IsActive() && !screen.waspresent[n]) {
                showicon(n);
                showmodebuttons(n);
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

// The place and mode buttons of standard play: 1 when a controller moved
// or changed its mode.
static int placeandmode(void)
{
    int changed = 0;
    int i = placebutton();
    if (i >= 0) {
        int n = i % CONTROLLERS, side = i / CONTROLLERS;
        if (MATCHUP_GetControllerSide(n) != side) {
            MATCHUP_SetControllerSide(n, side);
            LINK_UpdateLocalSlots(n);
            updaterow(n);
            FESCREEN_Sound(FESOUND_STEP);
            changed = 1;
        }
    }
    for (int n = 0; n < CONTROLLERS; n++)
        if (FESCREEN_IsPressed(named("JOY%dLMODE", n + 1)) || FESCREEN_IsPressed(named("JOY%dRMODE", n + 1))) {
            screen.mode[n] = screen.mode[n] == STANDARD ? MANAGERONLY : STANDARD;
            FESCREEN_Sound(FESOUND_STEP);
            changed = 1;
        }
    return changed;
}

// ---------------------------------------------------------------------------
// Linked play.

// This machine's two controllers to the other one, with the ready flag.
static void sendcontrollers(void)
{
    NETCONTROLLERSSTRUCT m = {};
    for (int k = 0; k < LOCALCONTROLLERS; k++) {
        int side = MATCHUP_GetControllerSide(k);
        m.side[k] = side >= RIGHT && side <= NOSIDE ? side : NOSIDE;
        m.mode[k] = screen.mode[k] == MANAGERONLY ? MANAGERONLY : STANDARD;
        m.present[k] = screen.present[k];
        m.device[k] = JOY_DeviceType(k);
    }
    m.ready = screen.ready;
    uint8_t bytes[LINKMSG_CONTROLLERBYTES];
    NETFE_EncodeControllers(&m, bytes);
    LINK_Send(bytes, sizeof bytes);
}

// The other player's two controllers become controllers 2 and 3 here.
static void applypeer(const NETCONTROLLERSSTRUCT *m)
{
    for (int k = 0; k < LOCALCONTROLLERS; k++) {
        int n = LOCALCONTROLLERS + k;
        screen.peerpresent[k] = m->present[k] != 0;
        screen.peerdevice[k] = m->device[k];
        screen.mode[n] = m->mode[k];
        CONTROL_BindDevice(n, m->device[k]);
        int side = screen.peerpresent[k] ? m->side[k] : NOSIDE;
        MATCHUP_SetControllerSide(n, side);
        linkmachine.presence[n] = side != NOSIDE;
        if (screen.peerpresent[k] && !EMANAGER_IsActive()) {
            showicon(n);
            updaterow(n);
        }
    }
    screen.peerready = m->ready != 0;
}

// The messages waiting: chat, the other player's controllers and manager
// state. One that cannot be trusted is a failed link.
static void receivelinked(void)
{
    for (int i = 0; i < MESSAGESPERFRAME; i++) {
        uint8_t bytes[NETFE_MESSAGEBYTES];
        int length;
        int kind = NETFE_NextMessage(bytes, &length);
        if (kind == 0)
            return;
        int read = 1;
        if (kind == LINKMSG_CHAT) {
            char text[NETFE_CHATLIMIT + 1];
            if (NETFE_DecodeChat(bytes, length, text, sizeof text))
                NETFE_ChatReceived(&screen.chat, text);
        } else if (kind == LINKMSG_CONTROLLERS) {
            NETCONTROLLERSSTRUCT m;
            if ((read = NETFE_DecodeControllers(bytes, length, &m)) > 0)
                applypeer(&m);
        } else if (kind == LINKMSG_MANAGER) {
            NETMANAGERSTRUCT m;
            if ((read = NETFE_DecodeManager(bytes, length, &m)) > 0) {
                screen.peermanager = m.active;
                screen.peermanagerside = m.side;
            }
        }
        if (read < 0) {
            screen.linkstate = LINKED_ERROR;
            return;
        }
    }
}

static void showlinked(int state, const char *overlay)
{
    screen.linkstate = state;
    if (overlay != nullptr)
        NETFE_ShowOverlay(&screen.overlay, overlay);
    else
        NETFE_HideOverlay(&screen.overlay);
}

static void waitingcancel(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CANCEL);
    screen.ready = 0;
    sendcontrollers();
    showlinked(LINKED_IDLE, nullptr);
}

static void overlayok(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    screen.exittomenu = 0;
    showlinked(LINKED_IDLE, nullptr);
}

static void leavelinked(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    screen.linkstate = LINKED_LEAVE;
}

static void beginlinked(void)
{
    fequitallowed = 0;
    FESCREEN_SetFrameByName("TREETITLE", LINKEDTITLE);
    FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "EMANAGER"), LINKEDSHIFT, 0);
    FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "STANDARD"), LINKEDSHIFT, 0);
    FESCREEN_ShowElementByName("CHATBUTTON");
    screen.chat = netchatlocal;
    NETFE_ChatBegin(&screen.chat);
    NETFE_HookButton("WAITINGCANCEL", &screen, waitingcancel);
    NETFE_HookButton("NOCONTROLOK", &screen, overlayok);
    NETFE_HookButton("EXITCANCEL", &screen, overlayok);
    NETFE_HookButton("EXITCLOSE", &screen, leavelinked);
    NETFE_HookButton("LINKERROROK", &screen, leavelinked);
    sendcontrollers();
}

// One frame of linked play: 1 when the game is to start, -1 when the link
// is given up, else 0.
static int linkedframe(int event)
{
    if (event == FEEVENT_ENTER)
        NETFE_ChatSend(&screen.chat);
    if (screen.linkstate == LINKED_IDLE) {
        if (event == FEEVENT_BACK || FESCREEN_IsPressedByName(felayoutroot, "SETUP")) {
            FESCREEN_Sound(FESOUND_CLOSE);
            screen.exittomenu = event != FEEVENT_BACK;
            showlinked(LINKED_EXITPROMPT, "OVEXITPROMPT");
        } else if (event == FEEVENT_FORWARD) {
            FESCREEN_Sound(FESOUND_CLOSE);
            int side0 = MATCHUP_GetControllerSide(0), side1 = MATCHUP_GetControllerSide(1);
            if (side0 == LEFT || side0 == RIGHT || side1 == LEFT || side1 == RIGHT) {
                screen.ready = 1;
                sendcontrollers();
                showlinked(LINKED_WAITING, "OVWAITING");
            } else {
                showlinked(LINKED_NOCONTROL, "OVNOCONTROL");
            }
        } else if (!screen.chat.open && !EMANAGER_IsActive() && placeandmode()) {
            sendcontrollers();
        }
    }
    if (screen.linkstate <= LINKED_EXITPROMPT)
        receivelinked();
    if (screen.linkstate <= LINKED_EXITPROMPT && LINK_GetStatus() != 0)
        screen.linkstate = LINKED_ERROR;
    if (screen.linkstate == LINKED_ERROR)
        NETFE_ShowOverlay(&screen.overlay, "OVLINKERROR");
    if (screen.linkstate == LINKED_LEAVE) {
        NETFE_DropLink(&screen.overlay);
        FE_RestoreControllers();
        FESCREEN_SetScreen(screen.exittomenu ? FESCREEN_MODEMENU : FESCREEN_CONNECTIONTYPE);
        return -1;
    }
    if (screen.linkstate == LINKED_WAITING && screen.ready && screen.peerready) {
        NETFE_HideOverlay(&screen.overlay);
        applymodes();
        FESCREEN_NextInFlow();
        if (!EMANAGER_IsActive())
            FE_SaveControllers();
        return 1;
    }
    NETFE_ChatTimeout(&screen.chat);
    return 0;
}

// ---------------------------------------------------------------------------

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

void CONTROLFE_RestoreSides(const uint8_t *image)
{
    if (image == nullptr)
        return;
    const uint8_t *sides = image + SAVEIMAGE_GAMESTATEAT + GAMESTATEIMAGE_PLAYSTATE + PLAY_CONTROLSIDE;
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++) {
        int side = sides[slot];
        MATCHUP_SetControllerSide(slot, side <= NOSIDE ? side : NOSIDE);
    }
}

// A suspended game brings back its controllers: the eight sides and slot
// modes of its image, and the manager byte of its settings (returned).
// Values no game writes, from a damaged image, count as no side, standard
// control and no manager.
static int restorecontrollers(const uint8_t *image)
{
    const uint8_t *block = image + SAVEIMAGE_GAMESTATEAT;
    CONTROLFE_RestoreSides(image);
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++) {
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
    {"SELECTSTADIUM", FESCREEN_STADIUMPICK}, {"ROSTER", FESCREEN_ROSTER}, {"PREOPTIONS", FESCREEN_PREGAMEOPTIONS}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void CONTROLFE_AssignScreen(int)
{
    memset(&screen, 0, sizeof screen);
    screen.linked = gamesettings.linkedgame != 0;
    if (gamesettings.gamemode == GAMEMODE_SEASON)
        CONTROLFE_CopyOtherGames();
    CONTROL_BindAllDevices();
    if (!FESCREEN_Load("zcontrol.big", "exhcontr.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    openlogos();
    FESCREEN_SetFlowTitle("TREETITLE");
    if (screen.linked)
        beginlinked();
    else
        FESCREEN_HideElementByName("CHATBUTTON");

    int last = FESCREEN_GetLastScreen();
    if ((last == FESCREEN_USERMODE || stadiumreset) && !screen.linked) {
        int home = MATCHUP_GetTeam(0);
        MATCHUP_SetStadium(home >= LEAGUE_CLUBS ? ALLSTARPARK : home);
    }
    stadiumreset = 0;
    int home = MATCHUP_GetTeam(0), away = MATCHUP_GetTeam(1);
    if (away >= 0 && away < 36)
        FESCREEN_SetFrameByName("TEAMNAME1", away);
    if (home >= 0 && home < 36)
        FESCREEN_SetFrameByName("TEAMNAME2", home);
    for (int n = 0; n < CONTROLLERS; n++)
        FESCREEN_HideElement(named("CONTROLLER%d", n + 1));
    int fresh = last == FESCREEN_USERMODE || (last >= FESCREEN_LOBBY && last <= FESCREEN_NETSETUPMODEM);
    for (int n = 0; n < CONTROLLERS; n++) {
        screen.present[n] = screen.waspresent[n] = peercontroller(n) ? 0 : JOY_IsPresent(n);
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
    // Kept only when manager play was switched on here before (back from
    // the options, the roster or the ballpark). A held game's manager byte
    // alone reads as active too, but it turns manager play on only below:
    // the game loads the panels when it sets up, before the held game is
    // restored, and a visitors' manager would find none.
    if (emanager.active && MATCHUP_GetControllerSide(0) == LEFT) {
        screen.managerside = LEFT;
    } else {
        endmanagerplay();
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
        if (!screen.linked || event != FEEVENT_ENTER)
            FESCREEN_DispatchEvent(event);
        lookatcontrollers();
        if (screen.linked) {
            int outcome = linkedframe(event);
            if (outcome != 0) {
                leftaway = 1;
                break;
            }
            NETFE_Frame(&screen.overlay);
            continue;
        }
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
            endmanagerplay();
            leftaway = 1;
            break;
        }
        if (event == FEEVENT_FORWARD) {
            applymodes();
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
            endmanagerplay();
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "PREOPTIONS")) {
            SCREENFLOW_Keep(FEFLOWLIST, feflowposition);
            FESCREEN_SetFlow(pregameflow, 0);
        } else if (FESCREEN_IsPressedByName(felayoutroot, "SELECTSTADIUM")) {
            SCREENFLOW_Keep(FEFLOWLIST, feflowposition + 1);
        }
        if (FESCREEN_CheckButtons(controlbuttons) != 0) {
            // The options, roster and ballpark keep the park.
            leftaway = fenextscreen == FESCREEN_MODEMENU || feflowended;
            break;
        }
        if (!EMANAGER_IsActive())
            placeandmode();
        FESCREEN_Frame();
    }
    if (leftaway)
        stadiumreset = 1;
    if (EMANAGER_IsActive()) {
        gamesettings.managermode = MATCHUP_GetControllerSide(0) == LEFT ? 2 : 1;
        if (feflowended) {
            gamesettings.presetindex = GAMEPLAYPRESET_PRO;
            USERMODE_PresetOf(GAMEPLAYPRESET_PRO);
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

