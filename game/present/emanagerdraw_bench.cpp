// The manager panels drawn over a 640 x 480 software frame (an 8-bit
// window) from the kit's layout, with the offence's pages filled: a frame
// with nothing dirty, a frame with everything dirty, and one command
// applied with the pages redrawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/felayout.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/emanagertest.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"
#include "lib/sys/zone.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/shapes.h"

namespace {

// Set up for one benchmark and taken down after it: the memory it stands in
// is its own, and the next benchmark's set-up starts from nothing.
struct PANELS {
    KITBYTES bytes;
    LEAGUESTRUCT blank{};
    LEAGUESTRUCT *kept = league;
    WINDOWSTRUCT *window = nullptr;
    PANELS()
    {
        initmemsize(64 << 20);
        initrow();
        initfontstate();
        setfont(builtinfont);
        acceleratorflag = 0;
        // The park's palette and its nearest-colour table, as a game has.
        std::vector<uint32_t> palette = KIT_ParkPalette();
        setpaletteargb(0, 256, palette.data());
        makeinversepalette();
        window = createwindow(640, 480, 8, 0);
        setcurrentwindow(window);
        bytes = managerlayoutbytes();
        // A small game: 25 a side, nobody warming up.
        managersmallgame(255);
        uint8_t *p = gamestate.play.b;
        for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
            p[PLAY_CONTROLSIDE + slot] = CONTROLSIDE_NONE;
        p[PLAY_CONTROLSIDE + 0] = 1;
        gamestate.slots[0].mode = CONTROL_MANAGERMODE;
        // No league on disk: the roster rows read as empty.
        league = &blank;
        EMANAGER_OpenLayout(bytes.data(), bytes.size());
        EMANAGER_SetInitialChoices();
        EMANAGER_BindGroups();
        EMANAGER_BindPanelButtons();
        EMANAGER_BindPages();
        emanager.active = 1;
        emanager.userOnOffence = 1;
        EMANAGER_ResetLayout();
        EMANAGER_ShowSidePanels();
        for (int panel : {EMEL_OFFCONTROLGRP, EMEL_OFFBASERUNGRP, EMEL_OFFROSTGRP, EMEL_OFFDEFPITCHGRP,
                          EMEL_OFFDEFPOSGRP, EMEL_OFFDEFROSTGRP})
            EMANAGER_SlidePanel(panel, 9);
        EMANAGER_DrawPage();
        EMANAGER_DrawPanels();
    }
    ~PANELS()
    {
        EMANAGER_CloseLayout();
        EMANAGER_ClearState();
        freewindow(window);
        freefontstate();
        freeinversepalette();
        zonefree();
        freerow();
        exitmem();
        league = kept;
    }
    PANELS(const PANELS &) = delete;
    PANELS &operator=(const PANELS &) = delete;
};

void BM_DrawPanelsNothingDirty(benchmark::State &state)
{
    PANELS p;
    setcurrentwindow(p.window);
    EMANAGER_DrawPanels();
    for (auto _ : state)
        EMANAGER_DrawPanels();
}
BENCHMARK(BM_DrawPanelsNothingDirty);

void BM_DrawPanelsEverythingDirty(benchmark::State &state)
{
    PANELS p;
    setcurrentwindow(p.window);
    for (auto _ : state) {
        FEDRAW_MarkAllDirty();
        EMANAGER_DrawPanels();
    }
}
BENCHMARK(BM_DrawPanelsEverythingDirty);

void BM_ApplyAndRedrawOneCode(benchmark::State &state)
{
    PANELS p;
    setcurrentwindow(p.window);
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(EMANAGER_ApplyAndRedraw(3 + (k++ & 3))); // the four swings in turn
}
BENCHMARK(BM_ApplyAndRedrawOneCode);

} // namespace
