// lbharness menu --home H --away V --seed S --input F [--side 0|1|2]
//
// A headless game whose in-game menus the input script F drives, on the
// game's own timer ticks as `lbharness game --human` plays: the keyboard's
// slot (slot 0) plays side 0 or 1, or with --side 2 no side (a watched
// computer game, where the keyboard reaches the game through controller
// 1). The script's pointer moves and buttons go to the library's pointer.
// Prints, each logic tick a menu is open,
//   tick <n> menu <name> cursor <row> owner <slot> pause <0|1>
// (a line only when one of them changed), and at the end
//   settings gameplay 0x<word> preset <n> run <state>
//
// The overlay command's menu scenes (pause, options, roster, controllers,
// chat, replay) are set up here too.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/replay.h"
#include "game/render/gfxmenu.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/display.h"
#include "lib/sys/mouse.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

namespace {

enum { MENU_TIMERTICKS = 2000000 };

struct MENUNAMESTRUCT {
    const PAUSEMENUSTRUCT *menu;
    const char *name;
};

const char *menuname(const PAUSEMENUSTRUCT *menu)
{
    const MENUNAMESTRUCT names[] = {
        {&pausemenu, "pause"},           {&optionsmenu, "options"},         {&difficultymenu, "difficulty"},
        {&quitmenu, "quit"},             {&fieldingviewmenu, "fieldingview"}, {&battingviewmenu, "battingview"},
        {&controllersmenu, "controllers"}, {&userrecordmenu, "userrecord"}, {&chatmenu, "chat"},
        {&lineupmenu, "roster"},         {&gfxoptionsmenu, "render"},       {&gfxresolutionmenu, "resolution"},
        {&gfxcheckmenu, "check"},
    };
    for (const MENUNAMESTRUCT &n : names)
        if (n.menu == menu)
            return n.name;
    return "other";
}

// The pointer as the script moves it: the poll hands the buttons held.
int32_t scriptpointer(int32_t)
{
    return pointerstate.buttons.load();
}

void pointerevent(const INPUTEVENTSTRUCT &e)
{
    if (e.kind == SCRIPT_MOVE) {
        pointerstate.x.store(e.a);
        pointerstate.y.store(e.b);
        pointerstate.livex.store(e.a);
        pointerstate.livey.store(e.b);
    } else if (e.kind == SCRIPT_BUTTONS) {
        pointerstate.buttons.store(e.a);
        pointerstate.livebuttons.store(e.a);
    }
}

} // namespace

int HARNESS_Menu(int argc, char **argv)
{
    long seed = 0, home = -1, away = -1, side = 0;
    const char *input = nullptr;
    for (int i = 0; i + 1 < argc; i++)
        if (strcmp(argv[i], "--input") == 0)
            input = argv[i + 1];
    if (!HARNESS_Option(argc, argv, "--seed", &seed) || !HARNESS_Option(argc, argv, "--home", &home) ||
        !HARNESS_Option(argc, argv, "--away", &away) || input == nullptr ||
        !HARNESS_RangeOption(argc, argv, "--side", 0, 2, &side) || seed < 0 || seed > HARNESS_SEEDMAX || home < 0 ||
        home >= LEAGUE_CLUBS || away < 0 || away >= LEAGUE_CLUBS || home == away) {
        fprintf(stderr, "usage: lbharness menu --home H --away V --seed S --input F [--side 0|1|2]\n");
        return 2;
    }
    INPUTSCRIPTSTRUCT script;
    if (!HARNESS_ReadScript("menu", input, &script) || !HARNESS_StartLeague("menu", nullptr))
        return 1;
    gamechannel.threshold = -1;
    platnulljoycount(0);
    JOY_Enumerate();
    POINTERFUNC keptpoll = pointercallbacks[3].load();
    pointercallbacks[3].store(scriptpointer);
    pointerstate.x.store(320);
    pointerstate.y.store(240);
    pointerstate.buttons.store(0);
    screenwidth = 640;
    screenheight = 480;

    seedrandom(static_cast<uint32_t>(seed));
    gamesettings.femode = GAMEMODE_EXHIBITION;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(static_cast<int>(home), static_cast<int>(away), -1, 2, 9, -1, -1);
    GAME_SeedFromNumber(static_cast<uint32_t>(seed));
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = static_cast<uint8_t>(side);
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    GAME_BeginGame(0);

    size_t next = 0;
    uint32_t tick = 0, lastlogic = 0;
    char last[160] = "";
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && tick < MENU_TIMERTICKS) {
        while (next < script.events.size() && script.events[next].tick <= tick) {
            const INPUTEVENTSTRUCT &e = script.events[next++];
            if (e.kind == SCRIPT_MOVE || e.kind == SCRIPT_BUTTONS)
                pointerevent(e);
            else
                HARNESS_MakeEvent(e);
        }
        GAME_UpdateTickStep();
        GAME_FrameTick();
        if (gameticks.available.load() != gameticks.consumed)
            GAME_PlayFrame();
        if (gameticks.ticksrun != lastlogic) {
            lastlogic = gameticks.ticksrun;
            const PAUSEMENUSTRUCT *menu = PAUSEMENU_GetCurrentMenu();
            if (menu != nullptr) {
                // The roster page names its view and its row.
                static const char *const views[4] = {"roster", "roster-swap", "roster-substitute", "roster-full"};
                bool roster = menu == &lineupmenu;
                char line[160];
                snprintf(line, sizeof line, "menu %s cursor %d owner %d pause %d",
                         roster ? views[lineuppage.view & 3] : menuname(menu),
                         roster ? static_cast<int>(lineuppage.currentRow) : menu->cursor, PAUSEMENU_GetOwnerSlot(),
                         gamestate.play.b[PLAY_PAUSED]);
                if (strcmp(line, last) != 0)
                    printf("tick %u %s\n", lastlogic, line);
                snprintf(last, sizeof last, "%s", line);
            } else {
                last[0] = 0;
            }
        }
        // Past the script's end with no menu open the game is left to run
        // out only while a quit is pending.
        if (next >= script.events.size() && PAUSEMENU_GetCurrentMenu() == nullptr &&
            tick > script.events.back().tick + 200)
            break;
        tick++;
    }
    printf("settings gameplay 0x%04x preset %d run %d\n", gamesettings.gameplayword, gamesettings.presetindex,
           gamestate.play.b[PLAY_RUNSTATE]);
    if (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    SAVE_FreeGameImage();
    pointercallbacks[3].store(keptpoll);
    return 0;
}

// ------------------------------------------------------------ overlay scenes

namespace {

void drawmenus(void)
{
    PAUSEMENU_Draw();
}

void drawreplay(void)
{
    OVERLAY_DrawReplayHelp();
}

} // namespace

int HARNESS_MenuScene(const char *scene, int variant, void (**draw)(void))
{
    const char *scenes[] = {"pause", "options", "roster", "controllers", "chat", "replay"};
    bool known = false;
    for (const char *s : scenes)
        known |= strcmp(scene, s) == 0;
    if (!known)
        return 0;
    uint8_t *b = gamestate.play.b;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    b[PLAY_CONTROLSIDE] = 0;
    b[PLAY_DEADBALL] = 1;
    b[PLAY_PITCHKIND] = 13;
    b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    PAUSEMENU_Init();
    *draw = drawmenus;
    if (strcmp(scene, "replay") == 0) {
        PAUSEMENU_ReplayPanelReset();
        PAUSEMENU_ReplayPanelLight(variant == 1 ? 2 : 1);
        REPLAYPANEL_Pointer(-1, -1, 0);
        *draw = drawreplay;
        return 1;
    }
    PAUSEMENU_Open(0);
    PAUSEMENU_Tick(); // the tick of the opening: no highlight yet
    pausemenustate.mouseX = screenwidth / 2 + screenwidth / 8;
    pausemenustate.mouseY = screenheight / 3;
    if (strcmp(scene, "options") == 0) {
        PAUSEMENU_PushMenu(variant == 1 ? &difficultymenu : &optionsmenu);
        PAUSEMENU_OptionsCopyIn();
        if (variant != 1)
            optionsmenu.cursor = OPTIONROW_SFX;
    } else if (strcmp(scene, "roster") == 0) {
        PAUSEMENU_PushMenu(&lineupmenu);
        LINEUP_OpenClose(1);
        if (variant == 1)
            LINEUP_Update(MENUBUTTON_CHOOSE); // the full roster
        else if (variant == 2)
            PAUSEMENU_OpenLineup(0);
    } else if (strcmp(scene, "controllers") == 0) {
        PAUSEMENU_PushMenu(&controllersmenu);
        PAUSEMENU_ControllersOpenClose(1);
    } else if (strcmp(scene, "chat") == 0) {
        PAUSEMENU_PushMenu(&chatmenu);
        PAUSEMENU_ChatOpenClose(1);
        PAUSEMENU_ChatAddLine("Nice catch in the fourth.", PAUSEMENU_CHATRECEIVED);
        PAUSEMENU_ChatAddLine("Thanks. Your pitcher is tiring.", PAUSEMENU_CHATSENT);
        const char *typing = "Bring in the lefty";
        for (const char *c = typing; *c != 0; c++)
            PAUSEMENU_ChatKey(*c);
    } else if (variant == 1) {
        pausemenustate.helpShown = 1;
    }
    pausemenustate.justOpened = 0;
    return 1;
}
