// The manager record restored from a damaged suspended game: any 704
// bytes. What comes back holds only values its fields can hold, the old
// game's run is gone, and the choices read back as codes of their groups;
// on one input in eight, one side's pages and charts are then refreshed
// and drawn from it on the kit's layout over a small game, and one of its
// list rows clicked. A hash of the whole input chooses whether to draw,
// the side and the row: any change to an input chooses afresh, so one
// mutated input in eight draws whatever its parent did, a run reaches both
// sides and every row while most inputs cost only the restore, and a
// finding replays from its one file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/emanagertest.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/shapes.h"

static void require(bool ok)
{
    if (!ok)
        abort();
}

static LEAGUESTRUCT blank;
static KITBYTES layout;

// Two clubs of 25, the lineups at their own places, a reliever warming.
static void smallgame(void)
{
    managersmallgame(17);
    gamestate.runners[1] = &gamestate.actors[13];
}

// The layout as the game opens it, kept from the one opening of this
// process: every element, every grid's cells and the front end's records.
// Each input starts from it again, so what one input did to the layout
// never reaches the next and a finding replays alone.
struct OPENEDSTRUCT {
    std::vector<FELAYOUTSTRUCT> elements;
    std::vector<std::vector<uint8_t>> cells; // each grid's store, in pool order
    FELAYOUTSTRUCT *focusroot, *focused, *editing, *pressed, *previousfocus, *hitpart, *previouspart;
    int highlightreset, optionsecondlevel, texteditlimit, drawcount;
    FELAYOUTSTRUCT *drawlist[FELAYOUT_DRAWLISTMAX];
};
static OPENEDSTRUCT opened;

static void keepopened(void)
{
    opened.elements.assign(felayoutpool, felayoutpool + felayoutcount);
    for (int i = 0; i < felayoutcount; i++) {
        const uint8_t *store = reinterpret_cast<const uint8_t *>(felayoutpool[i].grid);
        if (store != nullptr)
            opened.cells.emplace_back(store, store + blocksize(store));
    }
    opened.focusroot = fefocusroot;
    opened.focused = fefocused;
    opened.editing = feediting;
    opened.pressed = fepressed;
    opened.previousfocus = fepreviousfocus;
    opened.hitpart = fehitpart;
    opened.previouspart = fepreviouspart;
    opened.highlightreset = fehighlightreset;
    opened.optionsecondlevel = feoptionsecondlevel;
    opened.texteditlimit = fetexteditlimit;
    opened.drawcount = fedrawcount;
    std::memcpy(opened.drawlist, fedrawlist, sizeof opened.drawlist);
}

// The grids' stores stay where they were made: their inner pointers hold.
static void putbackopened(void)
{
    std::copy(opened.elements.begin(), opened.elements.end(), felayoutpool);
    size_t n = 0;
    for (int i = 0; i < felayoutcount; i++)
        if (felayoutpool[i].grid != nullptr) {
            std::vector<uint8_t> &store = opened.cells[n++];
            std::memcpy(felayoutpool[i].grid, store.data(), store.size());
        }
    fefocusroot = opened.focusroot;
    fefocused = opened.focused;
    feediting = opened.editing;
    fepressed = opened.pressed;
    fepreviousfocus = opened.previousfocus;
    fehitpart = opened.hitpart;
    fepreviouspart = opened.previouspart;
    fehighlightreset = opened.highlightreset;
    feoptionsecondlevel = opened.optionsecondlevel;
    fetexteditlimit = opened.texteditlimit;
    fedrawcount = opened.drawcount;
    std::memcpy(fedrawlist, opened.drawlist, sizeof opened.drawlist);
    FEDRAW_InitZones(FEDRAW_DrawElements, FEDRAW_ZONES);
}

// The layout open over an 8-bit screen, once for the process: on the
// first input, so that the opening counts in the target's coverage.
static void openlayout(void)
{
    if (!layout.empty())
        return;
    initmemsize(64 << 20);
    initrow();
    initfontstate();
    setfont(builtinfont);
    acceleratorflag = 0;
    std::vector<uint32_t> palette = KIT_ParkPalette();
    setpaletteargb(0, 256, palette.data());
    makeinversepalette();
    setcurrentwindow(createwindow(640, 480, 8, 0));
    layout = managerlayoutbytes();
    league = &blank;
    smallgame();
    EMANAGER_Enable();
    require(EMANAGER_OpenLayout(layout.data(), layout.size()) == 1);
    keepopened();
    EMANAGER_ClearState();
}

// The chosen side's pages refreshed and drawn from the restored record,
// and a click on one of its list rows: 0, 7, 14, 21 or 28.
static void drawpages(uint32_t pick)
{
    int offence = static_cast<int>(pick & 1);
    emanager.userOnOffence = offence;
    EMANAGER_RefreshLists();
    EMANAGER_DrawPage();
    EMANAGER_DrawPanels();
    FELAYOUTSTRUCT *list = emanagergrids[offence ? EMGRID_OFFDG : EMGRID_DEFDG];
    EMANAGER_ClickRow(list, static_cast<int>((pick >> 1) % 5) * 7);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t block[EMANAGER_RECORDBYTES] = {};
    std::memcpy(block, data, size < sizeof block ? size : sizeof block);
    EMANAGER_ClearState();
    EMANAGER_Enable();
    EMANAGER_RestoreState(block);
    const EMANAGERSTRUCT &m = emanager;
    require(m.active == 1 && m.tickGuard == 0 && m.peerReady == 0 && m.chatOpen == 0);
    require(m.chartCount >= 0 && m.chartCount <= EMANAGER_CHARTENTRIES);
    int state = EMANAGER_PanelState();
    require(state >= 0 && state <= 9 && state != EMSTATE_WITHDRAW && state != EMSTATE_WAITPEER);
    require(m.swingChoice >= 2 && m.swingChoice <= 6 && m.pitchChoice >= 60 && m.pitchChoice <= 68);
    require(m.pendingPitcher >= -1 && m.pendingPitcher <= 24);
    for (int i = 0; i < 3; i++)
        require(m.sprayClass[i] <= 2);
    // The restored choices applied to a cleared game, and read back.
    gamestate = GAMESTATESTRUCT{};
    EMANAGER_ApplyCommand(m.zoneChoice);
    EMANAGER_ApplyCommand(m.locationChoice);
    EMANAGER_ApplyCommand(m.effortChoice);
    require(EMANAGER_GetSelection(768) == (m.zoneChoice == 799 ? 768 : m.zoneChoice));
    // The restored chart and field scale drawn: numbers inside the
    // picture, words from the tables, markers and drops without a fault.
    const EMRECTSTRUCT picture = {4, 4, 80, 100};
    for (int i = 0; i < m.chartCount; i++) {
        int x, y;
        int colour = EMANAGER_ChartSpot(m.chart[i], picture, 32, 40, &x, &y);
        require(x >= 4 && x <= 78 && y >= 4 && y <= 92 && (colour == 3 || colour == 4));
        require(EMANAGER_PitchWord(m.chart[i][6])[0] != 0 && EMANAGER_ResultWord(m.chart[i][8])[0] != 0);
    }
    require(EMANAGER_PitchWord(m.lastPitchType)[0] != 0);
    const EMRECTSTRUCT field = {0, 0, 208, 216};
    int sx, sy;
    int32_t fx, fz;
    for (int infield = 0; infield < 2; infield++) {
        EMANAGER_MarkerSpot(field, infield, m.dragX, m.dragY, 10, 10, &sx, &sy);
        EMANAGER_DropSpot(field, infield, m.dragX, m.dragY, &fx, &fz);
    }
    uint8_t again[EMANAGER_RECORDBYTES];
    EMANAGER_CopyState(again);
    EMANAGER_ClearState();

    // A page drawn costs some hundred times the restore.
    uint32_t pick = 2166136261u; // FNV-1a
    for (size_t i = 0; i < size; i++)
        pick = (pick ^ data[i]) * 16777619u;
    if ((pick >> 8) % 8 != 0)
        return 0;
    openlayout();
    putbackopened();
    smallgame();
    EMANAGER_Enable();
    emanager.layoutOpen = 1;
    EMANAGER_SetInitialChoices();
    EMANAGER_BindGroups();
    EMANAGER_BindPanelButtons();
    EMANAGER_BindPages();
    EMANAGER_ResetInput();
    EMANAGER_RestoreState(block);
    require(emanager.layoutOpen == 1);
    EMANAGER_ResetLayout();
    drawpages(pick);
    EMANAGER_ClearState();
    return 0;
}
