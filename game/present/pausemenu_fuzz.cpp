// The in-game menus over any settings, play-state and camera bytes, roster
// sizes, chat lines and button words: every page opened and ticked, the
// pointer anywhere, each frame drawn; nothing is read or written out of
// bounds and every tick returns.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/overlayfuzz.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/match/derby.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/sys/mouse.h"

namespace {

// Plays a short menu session out of one block of input bytes. READER deals the bytes out in order,
// first to the game state and settings, then to the choice of page, and finally to up to 24 ticks
// of buttons, pointer and chat keys, with drawing after each tick. When the bytes run out it gives
// zeros, so a short input still fills every value. The order of the reads is the input's format:
// adding or moving one changes what stored inputs mean.
struct READER {
    const uint8_t *p;
    size_t left;
    void take(void *out, size_t n)
    {
        uint8_t *o = static_cast<uint8_t *>(out);
        for (size_t i = 0; i < n; i++)
            o[i] = left > 0 ? (left--, *p++) : 0;
    }
    // The bytes are copied over the value, so T has to be a plain type for which any bit pattern
    // will do.
    template <typename T> T get(void)
    {
        T v;
        take(&v, sizeof v);
        return v;
    }
};

PAUSEMENUSTRUCT *pages[] = {&pausemenu,  &optionsmenu,     &difficultymenu, &quitmenu,      &fieldingviewmenu,
                            &battingviewmenu, &controllersmenu, &userrecordmenu, &chatmenu, &lineupmenu};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WINDOWSTRUCT *window = overlayfuzz::setup();
    static LEAGUESTRUCT emptyleague;
    league = &emptyleague;
    static bool laidout = false;
    acceleratorflag = 0;
    setcurrentwindow(window);
    // The static flag outlives the call, so the layout is made once per process and not for each
    // input.
    if (!laidout) {
        OVERLAY_Layout(640, 480);
        laidout = true;
    }
    // The pointer's poll hands the buttons the input holds.
    pointercallbacks[3].store([](int32_t) { return pointerstate.buttons.load(); });
    READER r = {data, size};
    // Cleared so that nothing from the input before is left in it.
    std::memset(&gamestate, 0, sizeof gamestate);
    r.take(gamestate.play.b, PLAYSTATE_BYTES);
    // These fixed values must follow the read above, which fills the same bytes.
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 0;
    gamestate.play.b[PLAY_DEMOGAME] = 0;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    gamestate.linkplay = r.get<uint8_t>() & 1;
    gamestate.derbymode = r.get<uint8_t>() & 1;
    gamesettings.gameplayword = r.get<uint32_t>();
    gamesettings.presetindex = r.get<uint8_t>();
    gamesettings.designatedhitter = r.get<uint8_t>() & 1;
    r.take(gamesettings.cameras, sizeof gamesettings.cameras);
    r.take(gamesettings.cameraoptions, sizeof gamesettings.cameraoptions);
    gamesettings.userrecmode = r.get<uint8_t>() & 3;
    derby.options[1] = r.get<int32_t>();
    derby.options[2] = r.get<int32_t>();
    camerastate.viewChoice[0] = r.get<int8_t>();
    camerastate.viewChoice[1] = r.get<int8_t>();
    camerastate.mode = r.get<uint8_t>() % 16;
    for (int side = 0; side < 2; side++) {
        r.take(gamestate.battingorder[side], sizeof gamestate.battingorder[side]);
        for (int i = 0; i < 10; i++)
            gamestate.actors[side * 10 + i].lineupword = r.get<uint8_t>();
        r.take(gamestate.names[side], sizeof gamestate.names[side]);
        r.take(gamestate.cards[side], sizeof gamestate.cards[side]);
    }
    PAUSEMENU_Init();
    // Written after PAUSEMENU_Init, which calls LINEUP_ResetPageState.
    lineuppage.firstColumn = r.get<int32_t>();
    for (int &s : lineuppage.splitIndex)
        s = r.get<int32_t>();
    // Any byte picks one of the ten pages: 23 gives 3, the quitmenu entry.
    int page = r.get<uint8_t>() % (sizeof pages / sizeof pages[0]);
    PAUSEMENU_Open(r.get<uint8_t>() % 8);
    if (page != 0) {
        PAUSEMENU_PushMenu(pages[page]);
        // Set by hand as pushsubmenu does, so the first tick can tell the page's open handler that
        // it has just opened.
        pausemenustate.justOpened = 1;
    }
    // These bytes are taken for the lineup page alone, so later reads start further on in such an
    // input.
    if (pages[page] == &lineupmenu && (r.get<uint8_t>() & 1))
        PAUSEMENU_OpenLineup(r.get<uint8_t>() & 1);
    char line[CHAT_TEXTBYTES + 28];
    r.take(line, sizeof line);
    // The input may fill the buffer without a zero byte, and the line is passed on as text.
    line[sizeof line - 1] = 0;
    PAUSEMENU_ChatAddLine(line, 1);
    for (int t = 0; t < 24 && r.left > 0; t++) {
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            gamestate.slots[i].current = r.get<uint16_t>();
        pointerstate.x.store(r.get<int16_t>());
        pointerstate.y.store(r.get<int16_t>());
        pointerstate.buttons.store(r.get<uint8_t>() & 3);
        PAUSEMENU_ChatKey(r.get<uint8_t>());
        PAUSEMENU_Tick();
        // A tick can close the menu; it is opened again so that the remaining ticks have one to
        // work on.
        if (!PAUSEMENU_IsOpen())
            PAUSEMENU_Open(0);
        PAUSEMENU_Draw();
        OVERLAY_DrawReplayHelp();
    }
    // Leaves no current menu behind for the next input.
    PAUSEMENU_Resume();
    return 0;
}
