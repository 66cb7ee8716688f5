// The strategy menus a manager holds open with a mode button (the batting
// side's at the left edge, the fielding side's at the right) and the pitch
// menu that lists the pitcher's pitches with the button for each. Every
// item shows the button of the controller in use; glyphs 0x80..0x99 of the
// overlay font are the arrows and the pad buttons.
#include <cstdio>

#include "game/present/overlay.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/sim/sim.h"
#include "lib/sys/display.h"

namespace {


enum { NOSLOT = 8, CALL_SELECTPITCH = 8, NOPITCH = 13,
       MENU_ITEMS = 16 };

// An item's button role: none, or the S, A, W, D keys' places.
enum { ROLE_NONE = 0, ROLE_S, ROLE_A, ROLE_W, ROLE_D };

struct MENUSTRUCT {
    uint16_t mask;
    bool whole;    // every bit of the mask held, else any
    bool manager;  // only for a manager's slot that drives no player
    const char *items[MENU_ITEMS];
    uint8_t roles[MENU_ITEMS];
};

// The batting side's menus, tested in order: both mode buttons swing, the
// second alone runs, the first alone bunts.
const MENUSTRUCT OFFENCEMENUS[3] = {
    {0x0600, true, false,
     {"\x87 Normal Swing", "\x89 Power Swing", "\x86 Grounder Swing", "\x88 Sac Fly Swing", "  Take Pitch",
      "  Swing Through"},
     {0, 0, 0, 0, ROLE_S, ROLE_A}},
    {0x0400, true, false,
     {"\x87 Double Steal", "\x89 Steal 2nd", "\x86 Steal 3rd", "\x88 Steal Home", "  Aggressive Baserunning",
      "  Cautious Baserunning"},
     {0, 0, 0, 0, ROLE_S, ROLE_A}},
    {0x0200, true, false,
     {"\x87 Drag Bunt", "\x89 Push Bunt", "\x86 Bunt for Hit", "\x88 Sac Bunt", "  Hit & Run"},
     {0, 0, 0, 0, ROLE_S}},
};

const MENUSTRUCT DEFENCEMENUS[4] = {
    {0x1000, false, false,
     {"\x87 Outfield Right", "\x89 Outfield Out", "\x86 Outfield Left", "\x88 Outfield In", "  Outfield Normal"},
     {0, 0, 0, 0, ROLE_S}},
    {0x2000, false, false,
     {"\x87 Infield Right", "\x89 Infield Out", "\x86 Infield Left", "\x88 Infield In", "  Infield Normal",
      "  Double Play Depth", "  Guard Lines", "  Prep for Bunt"},
     {0, 0, 0, 0, ROLE_S, ROLE_W, ROLE_A, ROLE_D}},
    {0x0200, false, true, {"\x87 Pickoff 1st", "\x89 Pickoff 2nd", "\x86 Pickoff 3rd"}, {}},
    {0x0400, false, true, {"\x87 Pitch Around", "\x89 Int Walk", "\x86 Pitchout", "\x88 Select Pitch"}, {}},
};

// The button of a role by device type: keyboard (and kinds without
// glyphs), then the four pad kinds.
const char *const ROLEBUTTONS[5][5] = {
    {"", "", "", "", ""},
    {"S", "\x93", "\x98", "S", "\x91"},
    {"A", "\x97", "\x90", "A", "\x90"},
    {"W", "\x95", "\x91", "W", "\x99"},
    {"D", "\x92", "\x99", "D", "\x98"},
};

const char *const PITCHCODES[9] = {"FAST", "MFST", "CHNG", "SINK", "KNCL", "SLDR", "CURV", "SCRW", "SPLT"};

// The button of the i-th listed pitch by device type.
const char *const PITCHBUTTONS[5][4] = {
    {"S", "D", "A", "W"},
    {"\x93", "\x92", "\x97", "\x95"},
    {"\x98", "\x99", "\x90", "\x91"},
    {"\x89\x90", "\x86 \x90", "\x88\x90", "\x87\x90"},
    {"\x91", "\x98", "\x90", "\x99"},
};


int itemcount(const MENUSTRUCT &m)
{
    int n = 0;
    while (n < MENU_ITEMS && m.items[n] != nullptr && m.items[n][0] != 0)
        n++;
    return n;
}

void drawmenu(const MENUSTRUCT &m, int left, int bw, int device)
{
    int row = OVERLAY_Row(), n = itemcount(m);
    int top = screenheight / 2 - n * row / 2;
    OVERLAY_FillBox(left - 2, top - 1, bw + 4, n * row + 2, OVERLAYBLACK);
    OVERLAY_SetTextColour(0);
    for (int i = 0; i < n; i++) {
        OVERLAY_FillRect(left, top + i * row, bw, row, OVERLAYBLUE);
        char text[64];
        snprintf(text, sizeof text, "%s%s", ROLEBUTTONS[m.roles[i]][device], m.items[i]);
        DRAW2D_PrintCentred(text, static_cast<int>(static_cast<float>(left) + static_cast<float>(bw) / 2),
                            top + i * row + 1);
    }
}

// The menu a slot's held buttons choose, or null; [240]/[241] beyond the
// eight slots (a restored game's bytes) choose none.
const MENUSTRUCT *choose(const MENUSTRUCT *menus, int count, int slot)
{
    if (slot < 0 || slot >= NOSLOT)
        return nullptr;
    int held = CONTROL_SlotButtons(slot);
    for (int k = 0; k < count; k++) {
        const MENUSTRUCT &m = menus[k];
        bool match = m.whole ? (held & m.mask) == m.mask : (held & m.mask) != 0;
        if (!match)
            continue;
        if (m.manager && CONTROL_SlotMode(slot) != CONTROL_MANAGERMODE)
            return nullptr;
        return &m;
    }
    return nullptr;
}

} // namespace

void OVERLAY_DrawOffenceMenu(void)
{
    const MENUSTRUCT *m = choose(OFFENCEMENUS, 3, gamestate.play.b[PLAY_OFFENCESLOT]);
    if (m == nullptr)
        return;
    int bw = DRAW2D_TextWidth("    Aggressive Baserunning") + 10;
    drawmenu(*m, static_cast<int>(5 * overlaylayout.scaleX), bw, devicetype(gamestate.batter));
}

void OVERLAY_DrawDefenceMenu(void)
{
    const MENUSTRUCT *m = choose(DEFENCEMENUS, 4, gamestate.play.b[PLAY_DEFENCESLOT]);
    if (m == nullptr)
        return;
    int bw = DRAW2D_TextWidth("      Double Play Depth") + 10;
    int left = static_cast<int>(static_cast<float>(screenwidth) - 5 * overlaylayout.scaleX - static_cast<float>(bw));
    drawmenu(*m, left, bw, devicetype(gamestate.pitcher));
}

void OVERLAY_DrawPitchMenu(void)
{
    if (EMANAGER_IsActive())
        return;
    const uint8_t *play = gamestate.play.b;
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    // The buttons show for a person's pitcher, and for the manager who
    // picks the pitch for the computer's.
    bool buttons = (pitcher != nullptr && pitcher->control != nullptr) ||
                   (gamestate.plans[0].kind == CALL_SELECTPITCH && play[PLAY_PITCHKIND] == NOPITCH);
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int row = OVERLAY_Row();
    int b = static_cast<int>(2 * sx);
    int w = 4 * DRAW2D_TextWidth("bFASTb") + 2 * b;
    int h = buttons ? 2 * row : row;
    int left = screenwidth / 2 - w / 2;
    int y0 = static_cast<int>(static_cast<float>(row) + 8 * sy);
    OVERLAY_MarkZone(left, y0, w, h);
    OVERLAY_FillRect(left, y0, w, h, OVERLAYGREY);
    OVERLAY_FillRect(left, y0, b, h - b, OVERLAYBLACK);
    OVERLAY_FillRect(left + w - b, y0, b, h - b, OVERLAYBLACK);
    OVERLAY_FillRect(left, static_cast<int>(static_cast<float>(y0 + h - b)), w, b, OVERLAYBLACK);

    int32_t list[4] = {};
    int count = PITCHER_ListRepertoire(list);
    int m = count < 4 ? count : 4;
    // A pitcher without a pitch gets no columns.
    if (m <= 0)
        return;
    int cw = (w - 2 * b) / m;
    int device = devicetype(pitcher);
    OVERLAY_SetTextColour(0);
    for (int i = 0; i < m; i++) {
        int x = left + b + i * cw + cw / 2;
        if (list[i] >= 0 && list[i] < 9)
            DRAW2D_PrintStyledCentred(PITCHCODES[list[i]], x, y0);
        if (buttons)
            DRAW2D_PrintStyledCentred(PITCHBUTTONS[device][i], x, y0 + row);
    }
}
