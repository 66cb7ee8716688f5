// The mouse on the replay's control panel and what its entries ask of
// playback. The panel's drawing lays the entries out; entry 11 is the
// progress bar, which is no button.
#include "game/audio/sound.h"
#include "game/league/save.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/replay.h"
#include "game/records/gamestate.h"

REPLAYPANELENTRYSTRUCT replaypanel[REPLAYPANEL_ENTRIES];
int32_t replaypanellit;
int32_t replaypanelclicked = -1;

enum {
    PRESSEDLOOK = 7,        // ticks an entry looks pressed
    MENUOPENSAT = 3,        // the menu entry opens the pause menu below this
};

static bool isbutton(int i) { return i != REPLAYPANEL_PROGRESS; }

// The disk entry saves only a replay of the game being played: one loaded
// from a slot is saved already, and a linked game's menus are both
// machines'.
static bool disksaves(void) { return SAVE_GetReplayBuffer() == nullptr && !gamestate.linkplay; }

static bool inside(const REPLAYPANELENTRYSTRUCT &e, int32_t x, int32_t y)
{
    return x >= e.x && x < e.x + e.width && y >= e.y && y < e.y + e.height;
}

void PAUSEMENU_ReplayPanelReset(void)
{
    for (int i = 0; i < REPLAYPANEL_ENTRIES; i++) {
        replaypanel[i].state = isbutton(i) ? 0 : -1;
        replaypanel[i].pressTicks = 0;
    }
    replaypanellit = 0;
    replaypanelclicked = -1;
}

void REPLAYPANEL_Pointer(int32_t x, int32_t y, int leftclick)
{
    replaypanelclicked = -1;
    bool onpanel = inside(replaypanel[REPLAYPANEL_PROGRESS], x, y);
    for (int i = 0; i < REPLAYPANEL_ENTRIES; i++) {
        REPLAYPANELENTRYSTRUCT &e = replaypanel[i];
        if (!isbutton(i))
            continue;
        if (!onpanel) {
            if (e.state == 1)
                e.state = 0;
            if (e.state == 2 && --e.pressTicks <= 0) {
                e.state = 0;
                e.pressTicks = 0;
            }
            continue;
        }
        if (e.state == 2 && --e.pressTicks < 1)
            e.state = 1;
        if (!inside(e, x, y)) {
            if (e.state != 2)
                e.state = 0;
        } else if (leftclick) {
            replaypanelclicked = i;
        } else if (e.state == 0) {
            e.state = 1;
        }
    }
    if (replaypanellit >= 0 && replaypanellit < REPLAYPANEL_ENTRIES && isbutton(replaypanellit)) {
        replaypanel[replaypanellit].state = 2;
        replaypanel[replaypanellit].pressTicks = PRESSEDLOOK;
    }
    // The menu entry shows its pressed look for a few ticks, then the pause
    // menu opens and ends the replay. The disk entry does the same and
    // opens the page that saves the replay over the menu: the replay is
    // saved as the game stands, back at its newest frame.
    // Each is let go as it opens the menu, so that the next replay (one
    // loaded from a slot does not begin with a reset panel) starts with it
    // up.
    REPLAYPANELENTRYSTRUCT &menu = replaypanel[REPLAYPANEL_MENU];
    REPLAYPANELENTRYSTRUCT &disk = replaypanel[REPLAYPANEL_DISK];
    if (menu.state == 2 && menu.pressTicks < MENUOPENSAT) {
        menu.state = menu.pressTicks = 0;
        PAUSEMENU_Open(-1);
    } else if (disk.state == 2 && disk.pressTicks < MENUOPENSAT) {
        disk.state = disk.pressTicks = 0;
        if (!disksaves())
            return;
        PAUSEMENU_Open(-1);
        if (PAUSEMENU_GetCurrentMenu() == &pausemenu)
            REPLAYSAVE_Open();
    }
}

void PAUSEMENU_ReplayPanelMouse(void)
{
    int32_t x = 0, y = 0;
    int click = 0;
    PAUSEMENU_MouseState(&x, &y, &click);
    REPLAYPANEL_Pointer(x, y, click);
}

int PAUSEMENU_ReplayMenuChoice(int *action)
{
    replaypanellit = -1;
    *action = -1;
    int vcr = REPLAY_VcrState();
    int bits = 0;
    bool accepted = true;
    switch (replaypanelclicked) {
    case 0:
        accepted = vcr != REPLAYVCR_STOPPED;
        bits = accepted ? REPLAYBUTTON_PLAYSTOP : 0;
        break;
    case 1:
        accepted = vcr != REPLAYVCR_PLAYING;
        if (accepted) {
            bits = REPLAYBUTTON_PLAYSTOP;
            *action = 1;
        }
        break;
    case 2:
        accepted = vcr != REPLAYVCR_REWINDING;
        if (accepted)
            *action = 2;
        break;
    case 3:
        bits = REPLAYBUTTON_ADVANCE;
        break;
    case 4:
        bits = REPLAYBUTTON_BACK;
        break;
    case 5:
    case 6:
    case 10:
        *action = replaypanelclicked;
        break;
    case REPLAYPANEL_DISK:
        accepted = disksaves();
        if (accepted)
            *action = replaypanelclicked;
        break;
    case 8:
        bits = REPLAYBUTTON_HELP;
        break;
    case 9:
        bits = REPLAYBUTTON_CAMERA;
        break;
    default:
        accepted = false;
        break;
    }
    if (accepted)
        SOUND_Command(SOUND_CLICK, 0);
    return bits;
}

void PAUSEMENU_ReplayPanelLight(int action)
{
    if (action >= 0) {
        replaypanellit = action;
        return;
    }
    switch (REPLAY_VcrState()) {
    case REPLAYVCR_PLAYING:
        replaypanellit = 1;
        break;
    case REPLAYVCR_REWINDING:
        replaypanellit = 2;
        break;
    default: {
        int step = REPLAY_StepState();
        if (step == REPLAYSTEP_FORWARD || step == REPLAYSTEP_FORWARDFAST)
            replaypanellit = 3;
        else if (step == REPLAYSTEP_BACK || step == REPLAYSTEP_BACKFAST)
            replaypanellit = 4;
        else
            replaypanellit = PAUSEMENU_IsHelpShown() ? 8 : 0;
        break;
    }
    }
}
