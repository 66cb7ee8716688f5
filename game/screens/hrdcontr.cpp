// The derby's controller screen (FESCREEN_DERBYCONTROLLERS), the last before a derby: each
// present controller takes or leaves an entrant, the rest are batted by the
// computer. FORWARD hands the record to the game; a derby nobody plays is
// decided at once by the computer and its results follow.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/screens/hrdphoto.h"
#include "game/screens/hrdpick.h"
#include "game/screens/screens.h"
#include "game/match/control.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"

enum { HRDCONTRCONTROLLERS = 4, HRDCONTRNOSIDE = 2, COMPUTERICON = 24, HRDCONTRNAMEPIXELS = 160 };

// The controller icon of a present controller by its device type and the
// number of present controllers below it (mod 4): keyboards, the three pad
// kinds, and the ten-button pads drawn as the four-button ones.
static const int iconbytype[5][HRDCONTRCONTROLLERS] = {
    {0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}, {8, 9, 10, 11}};

// The icons of entrants 1 to 8, in this order.
static const char *const iconnames[DERBYSETUP_ENTRANTS] = {"B1CONTROL", "B2CONTROL", "B3CONTROL", "SSCONTROL",
                                                           "PCONTROL",  "CCONTROL",  "LFCONTROL", "CFCONTROL"};

struct HRDCONTRSTRUCT {
    int present[HRDCONTRCONTROLLERS];
    int icon[HRDCONTRCONTROLLERS];
    int selected;
    void *photoblocks[DERBYSETUP_ENTRANTS];
    SHAPESTRUCT *photos[DERBYSETUP_ENTRANTS];
};
static HRDCONTRSTRUCT hrdcontrscreen;

int HRD_InterpolateFixed(int32_t fraction, int32_t low, int32_t high)
{
    fraction = std::clamp(fraction, 0, 65536);
    int64_t scaled = static_cast<int64_t>(high - low) * fraction + 32768;
    // Floor division, so that halves round up below zero too.
    int64_t step = scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536);
    return static_cast<int>(low + step);
}

// One draw of the computer derby: 0..32767.
static int draw(void)
{
    return static_cast<int>(getrandom() & 0x7FFF);
}

static int cardscale(const PLAYERCARDSTRUCT *card, int field)
{
    return std::max(5, PLAYERDB_CardField(card, field) * 255 / 99);
}

void HRD_SimulateComputerDerby(void)
{
    const DERBYSETUPSTRUCT &setup = gamestate.derbysetup;
    auto &results = gamestate.derbyresults;
    int count = std::min<int>(setup.count, DERBYSETUP_ENTRANTS);
    for (int e = 0; e < count; e++) {
        results.batter = static_cast<uint16_t>(e);
        results.homeruns[e] = results.longest[e] = results.streak[e] = 0;
        results.total[e] = 0;
        const PLAYERCARDSTRUCT *card = &gamestate.cards[0][e];
        int contact = cardscale(card, 15), x = cardscale(card, 16), power = cardscale(card, 17);
        // Between 1 % and 60 % a try.
        int chance = HRD_InterpolateFixed((((contact + 2 * power + x) / 4) * 65536) / 255, 327, 19660);
        int spread = power / 2 + 20;
        int tries = 0, run = 0;
        while (tries < setup.length) {
            if (draw() < chance) {
                int distance = draw() % spread + 330;
                results.homeruns[e]++;
                results.total[e] += static_cast<uint32_t>(distance);
                results.longest[e] = static_cast<uint16_t>(std::max<int>(results.longest[e], distance));
                run++;
                results.streak[e] = static_cast<uint16_t>(std::max<int>(results.streak[e], run));
                // Under OUTS a home run costs no try.
                if (setup.rule == DERBY_RULEPITCHES)
                    tries++;
            } else {
                // Until he homers, his longest hit is what he shows.
                if (results.homeruns[e] == 0)
                    results.longest[e] = static_cast<uint16_t>(std::max<int>(results.longest[e], draw() % spread + 10));
                tries++;
                run = 0;
            }
        }
    }
}

static FELAYOUTSTRUCT *hrdcontrnamed(const char *format, int n)
{
    char name[16];
    snprintf(name, sizeof name, format, n);
    return FELAYOUT_FindElement(felayoutroot, name);
}

static void fitname(FELAYOUTSTRUCT *e, int entrant)
{
    if (e == nullptr)
        return;
    char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(hrdsetup.club[entrant], hrdsetup.slot[entrant], name);
    FEDRAW_SelectFont(e->fontnumber);
    STATFMT_FitName(fitted, name, HRDCONTRNAMEPIXELS);
    FELAYOUT_SetText(e, fitted);
}

static void hrdcontrshowicon(int entrant)
{
    int c = hrdsetup.controller[entrant];
    FESCREEN_SetFrameByName(iconnames[entrant], c >= 0 && c < HRDCONTRCONTROLLERS ? hrdcontrscreen.icon[c] : COMPUTERICON);
}

// An entrant the screen shows: within the count, flagged, and naming a
// roster place that exists.
static int present(int entrant)
{
    return entrant >= 0 && entrant < hrdsetup.count && entrant < DERBYSETUP_ENTRANTS && hrdsetup.flags[entrant] != 0 &&
           hrdsetup.club[entrant] < LEAGUE_ROWS && hrdsetup.slot[entrant] < LEAGUE_SLOTS;
}

static void select(int entrant, int cue)
{
    if (hrdcontrscreen.selected >= 0 && hrdcontrscreen.selected < DERBYSETUP_ENTRANTS)
        FESCREEN_HideElement(hrdcontrnamed("HIGH%d", hrdcontrscreen.selected + 1));
    hrdcontrscreen.selected = entrant;
    FESCREEN_ShowElement(hrdcontrnamed("HIGH%d", entrant + 1));
    int club = hrdsetup.club[entrant];
    FESCREEN_SetFrameByName("TEAMLOGO", club);
    FESCREEN_SetFrameByName("TEAMNAME", club);
    fitname(FELAYOUT_FindElement(felayoutroot, "PLAYERNAME"), entrant);
    if (hrdcontrscreen.photoblocks[entrant] == nullptr) {
        releasewindow(); // no file is opened while the page is held
        HRD_PhotoSlots(hrdcontrscreen.photoblocks, hrdcontrscreen.photos, club, hrdsetup.slot[entrant], entrant,
                       DERBYSETUP_ENTRANTS);
    }
    HRD_ShowPhoto(FELAYOUT_FindElement(felayoutroot, "PLAYERPHOTO"), hrdcontrscreen.photos[entrant]);
    if (cue)
        FESCREEN_Sound(FESOUND_MOVE);
}

// Later entries move down into the record's gaps.
static void closegaps(void)
{
    int count = std::min<int>(hrdsetup.count, DERBYSETUP_ENTRANTS);
    for (int i = 0; i < count; i++) {
        if (hrdsetup.flags[i] != 0)
            continue;
        for (int j = i + 1; j < DERBYSETUP_ENTRANTS; j++) {
            if (hrdsetup.flags[j] == 0)
                continue;
            hrdsetup.flags[i] = hrdsetup.flags[j];
            hrdsetup.club[i] = hrdsetup.club[j];
            hrdsetup.slot[i] = hrdsetup.slot[j];
            hrdsetup.controller[i] = hrdsetup.controller[j];
            hrdsetup.flags[j] = 0;
            hrdsetup.controller[j] = DERBY_COMPUTER;
            break;
        }
    }
}

// The highlight pressed: the next present controller above the current
// one, then the computer.
static void cyclecontroller(int entrant)
{
    int c = hrdsetup.controller[entrant];
    int next = DERBY_COMPUTER;
    for (int k = c < 0 ? 0 : c + 1; k < HRDCONTRCONTROLLERS; k++)
        if (hrdcontrscreen.present[k]) {
            next = k;
            break;
        }
    hrdsetup.controller[entrant] = static_cast<int8_t>(next);
    hrdcontrshowicon(entrant);
    FESCREEN_Sound(FESOUND_CONFIRM);
}

// FORWARD in the regular format: the record goes to the game. Without a
// controller on any entrant the derby is decided here and its results
// follow; otherwise the flow ends and the derby is played.
static void startderby(void)
{
    hrdcomputeronly = 1;
    for (int i = 0; i < hrdsetup.count && i < DERBYSETUP_ENTRANTS; i++)
        if (hrdsetup.controller[i] >= 0)
            hrdcomputeronly = 0;
    GAMESETUP_SetupDerby(&hrdsetup);
    gamestate.play.b[PLAY_DEMOGAME] = 0;
    // The play state's derby flag: the next game run is the derby (its
    // pitcher, cameras and overlays look at it).
    gamestate.play.b[PLAY_DERBY] = 1;
    if (hrdcomputeronly) {
        HRD_SimulateComputerDerby();
        FESCREEN_SetFlow(derbyparkflow, 3);
        FESCREEN_NextInFlow();
        return;
    }
    // The controllers that bat are on the batting side, so that the game
    // listens to them (the derby puts every slot there when it starts).
    for (int i = 0; i < hrdsetup.count && i < DERBYSETUP_ENTRANTS; i++)
        if (hrdsetup.controller[i] >= 0)
            MATCHUP_SetControllerSide(hrdsetup.controller[i], 0);
    feflowposition = 2;
    FESCREEN_NextInFlow();
}

// The frame's controller event as the screen's up, down, left and right:
// the direction the controller named by FESCREEN_GetActiveController
// pressed. An element's own event comes first.
static int controllerevent(int event)
{
    if (event != 0)
        return event;
    switch (FEINPUT_GetEvent(&feinput)) {
    case BUTTON_UP:
        return FEEVENT_UP;
    case BUTTON_DOWN:
        return FEEVENT_DOWN;
    case BUTTON_LEFT:
        return FEEVENT_LEFT;
    case BUTTON_RIGHT:
        return FEEVENT_RIGHT;
    default:
        return 0;
    }
}

static const FEBUTTONTABLE controllerbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void HRD_ControllerScreen(int)
{
    hrdcontrscreen = HRDCONTRSTRUCT{};
    if (!FESCREEN_Load("zhrdcntr.big", "hrdContr.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_HideElementByName("HELP");
    int regular = hrdformat != DERBY_TOURNAMENT;
    FESCREEN_SetFrameByName("SHAPELIST1", regular ? HRD_DERBYTITLE : HRD_TOURNAMENTTITLE);
    FESCREEN_SetFrameByName("TREETITLE", regular ? HRD_DERBYTITLE : HRD_TOURNAMENTTITLE);
    for (const char *mark : {"VS1", "VS2", "VS3", "VS4", "DIVIDERECT1", "DIVIDERECT2", "DIVIDERECT3"}) {
        if (regular)
            FESCREEN_HideElementByName(mark);
        else
            FESCREEN_ShowElementByName(mark);
    }
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        MATCHUP_SetControllerSide(slot, HRDCONTRNOSIDE);
    CONTROL_BindAllDevices();
    int below = 0;
    for (int c = 0; c < HRDCONTRCONTROLLERS; c++) {
        hrdcontrscreen.present[c] = JOY_IsPresent(c) != 0;
        if (!hrdcontrscreen.present[c])
            continue;
        int type = CONTROL_SlotDeviceType(c);
        if (type < 0 || type > 4)
            type = 0;
        hrdcontrscreen.icon[c] = iconbytype[type][below % HRDCONTRCONTROLLERS];
        below++;
    }
    if (hrdsetup.count > DERBYSETUP_ENTRANTS)
        hrdsetup.count = DERBYSETUP_ENTRANTS;
    closegaps();
    int first = -1;
    for (int c = 0; c < HRDCONTRCONTROLLERS && first < 0; c++)
        if (hrdcontrscreen.present[c])
            first = c;
    for (int i = 0; i < hrdsetup.count; i++)
        if (present(i) && hrdsetup.controller[i] < 0 && first >= 0 && (regular || i == 0))
            hrdsetup.controller[i] = static_cast<int8_t>(first);
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++) {
        FELAYOUTSTRUCT *name = hrdcontrnamed("PLAYERNAME%d", i + 1);
        FESCREEN_HideElement(hrdcontrnamed("HIGH%d", i + 1));
        if (present(i)) {
            FESCREEN_ShowElement(name);
            fitname(name, i);
            FESCREEN_ShowElementByName(iconnames[i]);
            hrdcontrshowicon(i);
        } else {
            FESCREEN_HideElement(name);
            FESCREEN_HideElementByName(iconnames[i]);
        }
    }
    hrdcontrscreen.selected = -1;
    if (present(0)) {
        select(0, 0);
    } else {
        for (const char *e : {"TEAMLOGO", "TEAMNAME", "PLAYERNAME", "PLAYERPHOTO"})
            FESCREEN_HideElementByName(e);
        hrdcontrscreen.selected = 0;
    }
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        event = controllerevent(event);
        int count = hrdsetup.count, s = hrdcontrscreen.selected;
        int c = FESCREEN_GetActiveController();
        if (event == FEEVENT_UP && s > 0 && present(s - 1)) {
            select(s - 1, 1);
        } else if (event == FEEVENT_DOWN && s < count - 1 && present(s + 1)) {
            select(s + 1, 1);
        } else if (event == FEEVENT_LEFT && c >= 0 && c < HRDCONTRCONTROLLERS && present(s) &&
                   hrdsetup.controller[s] < 0) {
            hrdsetup.controller[s] = static_cast<int8_t>(c);
            hrdcontrshowicon(s);
            FESCREEN_Sound(FESOUND_CONFIRM);
        } else if (event == FEEVENT_RIGHT && c >= 0 && present(s) && hrdsetup.controller[s] == c) {
            hrdsetup.controller[s] = DERBY_COMPUTER;
            hrdcontrshowicon(s);
            FESCREEN_Sound(FESOUND_CANCEL);
        }
        if (event == FEEVENT_FORWARD) {
            if (regular)
                startderby();
            else
                FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_BACK) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (event == FEEVENT_QUITMODE || FESCREEN_CheckButtons(controllerbuttons) != 0)
            break;
        FELAYOUTSTRUCT *group = FELAYOUT_FindElement(felayoutroot, "CONTROLGROUP");
        if (FEINPUT_PointerMoved(&feinput) && group != nullptr &&
            FEINPUT_PointerInRect(&feinput, group->x, group->y, group->width, group->height)) {
            for (int i = 0; i < count; i++) {
                FELAYOUTSTRUCT *high = hrdcontrnamed("HIGH%d", i + 1);
                if (i != hrdcontrscreen.selected && present(i) && high != nullptr &&
                    FEINPUT_PointerInRect(&feinput, high->x, high->y, high->width, high->height)) {
                    select(i, 1);
                    break;
                }
            }
        }
        if (present(hrdcontrscreen.selected) && FESCREEN_IsPressed(hrdcontrnamed("HIGH%d", hrdcontrscreen.selected + 1)))
            cyclecontroller(hrdcontrscreen.selected);
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++)
        if (hrdcontrscreen.photoblocks[i] != nullptr)
            freememadr(hrdcontrscreen.photoblocks[i]);
    hrdcontrscreen = HRDCONTRSTRUCT{};
}
