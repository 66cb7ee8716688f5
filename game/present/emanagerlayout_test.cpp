// The manager layout as the kit writes it: every element the panels use is
// found, and a copy short of one element, or with a grid that is no grid,
// is refused with its name and leaves manager mode off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fetest.h"
#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/stattext.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/font/font.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/fescreens.h"
#include "tools/datakit/shapes.h"

namespace {

// The kit's archive, with the layout's text changed: the first "from"
// after "after" becomes "to".
KITBYTES archive(const char *after = "", const char *from = "", const char *to = "")
{
    KITSCREENSTRUCT screen = KIT_ManagerScreens()[0];
    std::string error;
    std::string text = KIT_FelText(screen.lines, &error);
    EXPECT_FALSE(text.empty()) << error;
    size_t at = text.find(after);
    at = at == std::string::npos ? at : text.find(from, at);
    if (from[0] != 0 && at != std::string::npos)
        text.replace(at, std::strlen(from), to);
    std::vector<KITENTRYSTRUCT> entries = {{screen.layout, KITBYTES(text.begin(), text.end())},
                                           {KITFONT_SMALL, KIT_FontFile(1)}};
    entries.insert(entries.end(), screen.files.begin(), screen.files.end());
    return KIT_Bigf(entries);
}

class ManagerLayout : public FeTest {
protected:
    void SetUp() override
    {
        FeTest::SetUp();
        EMANAGER_ClearState();
    }
    void TearDown() override
    {
        EMANAGER_CloseLayout();
        EMANAGER_ClearState();
        FeTest::TearDown();
    }
};

TEST_F(ManagerLayout, TheKitsLayoutResolves)
{
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    EXPECT_EQ(emanager.layoutOpen, 1);
    for (int i = 0; i < EMEL_COUNT; i++)
        EXPECT_NE(emanagerelements[i], nullptr) << emanagerelementnames[i];
    // The pages fill the grids found at the opening, and none outlives it.
    for (int i = 0; i < EMGRID_COUNT; i++)
        EXPECT_EQ(emanagergrids[i], FELAYOUT_FindElement(felayoutroot, emanagergridnames[i])) << emanagergridnames[i];
    // START, STOP and AUTO lie inside their side's group, and every panel
    // group inside the 640 x 480 screen.
    const int inside[][2] = {{EMEL_OFFSTART, EMEL_OFFENSE}, {EMEL_OFFAUTOBUTTON, EMEL_OFFENSE},
                             {EMEL_DEFSTOP, EMEL_DEFENSE},  {EMEL_DEFAUTOBUTTON, EMEL_DEFENSE}};
    for (const auto &p : inside) {
        FELAYOUTSTRUCT *parent = emanagerelements[p[1]];
        bool found = false;
        for (FELAYOUTSTRUCT *c = parent->child; c != nullptr; c = c->next)
            found = found || c == emanagerelements[p[0]];
        EXPECT_TRUE(found) << emanagerelementnames[p[0]];
    }
    const int groups[] = {EMEL_OFFCONTROLGRP, EMEL_OFFBASERUNGRP, EMEL_OFFROSTGRP,  EMEL_OFFDEFPITCHGRP,
                          EMEL_OFFDEFPOSGRP,  EMEL_OFFDEFROSTGRP, EMEL_OFFROSTEXTGRP, EMEL_DEFCONTROLGRP,
                          EMEL_DEFALIGNGRP,   EMEL_DEFROSTGRP,    EMEL_DEFOFFROSTGRP, EMEL_DEFOFFHCHARTGRP};
    for (int g : groups) {
        const FELAYOUTSTRUCT *e = emanagerelements[g];
        EXPECT_TRUE(e->x >= 0 && e->y >= 0 && e->x + e->width <= 640 && e->y + e->height <= 480)
            << emanagerelementnames[g];
    }
    EMANAGER_CloseLayout();
    for (FELAYOUTSTRUCT *grid : emanagergrids)
        EXPECT_EQ(grid, nullptr);
}

TEST_F(ManagerLayout, ACopyShortOfAnElementIsRefusedByName)
{
    struct Case {
        const char *after, *from, *to, *named;
    } cases[] = {
        {"", "OFFSWINGTAKE,", "OFFSWINGTAKX,", "OFFSWINGTAKE"},
        {"", "DEFMDG,", "DEFMDX,", "DEFMDG"},
        {"VertSB OFFSB,", "SB_DOWN", "SB_DOWX", "OFFSB"},
    };
    for (const Case &c : cases) {
        KITBYTES bytes = archive(c.after, c.from, c.to);
        EXPECT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 0);
        EXPECT_NE(std::string(emanagerlayouterror).find(c.named), std::string::npos) << emanagerlayouterror;
        EXPECT_EQ(emanager.layoutOpen, 0);
        EXPECT_EQ(felayoutroot, nullptr);
    }
    // No archive at all.
    EXPECT_EQ(EMANAGER_OpenLayout(nullptr, 0), 0);
}

TEST_F(ManagerLayout, EnterWithoutTheLayoutTurnsManagerModeOff)
{
    // The program's data folder holds no layout here: the computer
    // manages the user's side and nothing waits for the panels.
    EMANAGER_Enable();
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = 1;
    EMANAGER_Enter();
    EXPECT_EQ(emanager.active, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE + 0], 2);
    EXPECT_TRUE(EMANAGER_PanelDone());
    gamestate = GAMESTATESTRUCT{};
}

// The groups on the kit's layout, pressed as the layout engine presses
// them (the element's activate operation).
class ManagerGroups : public ManagerLayout {
protected:
    KITBYTES bytes;
    void SetUp() override
    {
        ManagerLayout::SetUp();
        gamestate = GAMESTATESTRUCT{};
        bytes = archive();
        ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1);
        EMANAGER_SetInitialChoices();
        EMANAGER_BindGroups();
        EMANAGER_BindPanelButtons();
        EMANAGER_RefreshAllGroups();
    }
    void TearDown() override
    {
        gamestate = GAMESTATESTRUCT{};
        ManagerLayout::TearDown();
    }
    void press(int element) { emanagerelements[element]->activate(emanagerelements[element]); }
    int state(int element) { return FESCREEN_GetButtonState(emanagerelements[element]); }
    bool shown(int element) { return emanagerelements[element]->state >= 0; }
};

TEST_F(ManagerGroups, ExtendedViewDeselects)
{
    press(EMEL_OFFEXTENDED);
    EXPECT_EQ(emanager.offExtended, 1);
    EXPECT_EQ(state(EMEL_OFFEXTENDED), FEBUTTON_PRESSED);
    press(EMEL_OFFEXTENDED);
    EXPECT_EQ(emanager.offExtended, 0);
    EXPECT_EQ(state(EMEL_OFFEXTENDED), FEBUTTON_NORMAL);
}

TEST_F(ManagerGroups, ZoneButtonsKeepOnlyCompatibleQuadrants)
{
    press(EMEL_OFFZONEK);
    EXPECT_EQ(emanager.zoneChoice, 768 + 1);
    press(EMEL_OFFZONEUR);
    EXPECT_EQ(emanager.zoneChoice, 768 + 2);
    EXPECT_EQ(state(EMEL_OFFZONEK), FEBUTTON_NORMAL);
    press(EMEL_OFFZONELL);
    EXPECT_EQ(emanager.zoneChoice, 768 + 8);
    EXPECT_EQ(state(EMEL_OFFZONEUR), FEBUTTON_NORMAL);
    press(EMEL_OFFZONEUL);
    EXPECT_EQ(emanager.zoneChoice, 768 + 8 + 4);
    EXPECT_EQ(gamestate.plans[0].zonebox, 768 + 8 + 4);
    EXPECT_EQ(state(EMEL_OFFZONELL), FEBUTTON_PRESSED);
    EXPECT_EQ(state(EMEL_OFFZONEUL), FEBUTTON_PRESSED);
}

TEST_F(ManagerGroups, ACycleShowsOneButtonAndAppliesTheNext)
{
    const int buttons[3] = {EMEL_OFFLEADOFF1N, EMEL_OFFLEADOFF1C, EMEL_OFFLEADOFF1A};
    const int codes[3] = {25, 26, 24};
    const int modes[3] = {1, 2, 0};
    for (int step = 0; step < 4; step++) {
        int at = step % 3;
        EXPECT_EQ(emanager.leadChoice[0], codes[at]) << "step " << step;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(shown(buttons[i]), i == at) << "step " << step << " button " << i;
        press(buttons[at]);
        EXPECT_EQ(gamestate.plans[0].leadset[1], modes[(at + 1) % 3]); // the runner on first
    }
}

TEST_F(ManagerGroups, RadioChoicesApplyAndExcludeEachOther)
{
    press(EMEL_OFFBUNTSQ);
    EXPECT_EQ(emanager.buntChoice, 11);
    EXPECT_EQ(gamestate.plans[0].plan, 12);
    press(EMEL_OFFSWINGPOWER);
    EXPECT_EQ(emanager.swingChoice, 5);
    EXPECT_EQ(emanager.buntChoice, 8);
    EXPECT_EQ(state(EMEL_OFFBUNTSQ), FEBUTTON_NORMAL);
    EXPECT_EQ(gamestate.plans[0].plan, 1);
    // A pitch-out chosen puts the pitch group back to its first button.
    emanager.pitchChoice = 62;
    press(EMEL_DEFZONEPO);
    EXPECT_EQ(emanager.pitchChoice, 60);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], 9);
}

TEST_F(ManagerGroups, DisabledButtonsStayDisabledAndChoicesFallBack)
{
    EMANAGER_EnableGroup(EMGROUP_EFFORT, 0);
    EMANAGER_RefreshAllGroups();
    EXPECT_EQ(state(EMEL_DEFPITCHPOWER), FEBUTTON_DISABLED);
    EMANAGER_EnableGroup(EMGROUP_EFFORT, 1);
    press(EMEL_OFFSTEAL2ND);
    EXPECT_EQ(emanager.stealChoice[0], 15);
    EMANAGER_EnableChoice(0, &emanager.stealChoice[0], EMEL_OFFSTEAL2ND, 15, 14);
    EXPECT_EQ(emanager.stealChoice[0], 14);
    EMANAGER_RefreshAllGroups();
    EXPECT_EQ(state(EMEL_OFFSTEAL2ND), FEBUTTON_DISABLED);
}

// The panels placed for the screen's height and slid by their buttons.
TEST_F(ManagerGroups, PanelsFollowTheScreensFootAndTheirButtons)
{
    int kept = screenheight;
    const int home = emanagerelements[EMEL_OFFCONTROLGRP]->y, tophome = emanagerelements[EMEL_OFFDEFPITCHGRP]->y;
    screenheight = 600;
    EMANAGER_ResetLayout();
    EXPECT_EQ(emanagerelements[EMEL_OFFCONTROLGRP]->y, home + 176 + 120);
    EXPECT_EQ(emanagerelements[EMEL_OFFDEFPITCHGRP]->y, tophome - 144) << "the top panels stay at the top";
    screenheight = 768;
    EMANAGER_PlacePanels();
    EXPECT_EQ(emanagerelements[EMEL_OFFCONTROLGRP]->y, home + 176 + 120 + 168);
    screenheight = 480;
    EMANAGER_PlacePanels();

    const int roster = emanagerelements[EMEL_OFFROSTGRP]->y;
    struct Step {
        int button, step, offset, smallbar, height;
    } steps[] = {
        {EMEL_OFFROSTDOWN, 0, 176, 0, -1}, // DOWN at step 0 stays
        {EMEL_OFFROSTUP, 1, 85, 1, 91},
        {EMEL_OFFROSTUP, 2, 0, 0, 169},
        {EMEL_OFFROSTUP, 2, 0, 0, 169}, // UP at the last step stays
        {EMEL_OFFROSTMIN, 0, 176, 0, 169},
    };
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "OFFDG");
    const int gridheight = grid->height;
    for (const Step &s : steps) {
        press(s.button);
        EXPECT_EQ(EMANAGER_PanelStep(EMEL_OFFROSTGRP), s.step);
        EXPECT_EQ(emanagerelements[EMEL_OFFROSTGRP]->y, roster - 176 + s.offset);
        EXPECT_EQ(shown(EMEL_OFFSBSMALL), s.smallbar != 0) << s.step;
        EXPECT_EQ(grid->height, s.height < 0 ? gridheight : s.height);
    }
    screenheight = kept;
}

} // namespace

namespace {

TEST_F(ManagerLayout, TheScoreLineOfTheUsersSide)
{
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    uint8_t *play = gamestate.play.b;
    play[PLAY_CLUB + 0] = 3; // home club
    play[PLAY_CLUB + 1] = 7; // visitors
    gamestate.runs[0] = 4;
    gamestate.runs[1] = 11;
    play[PLAY_INNING] = 21;
    play[PLAY_BATTINGSIDE] = 1;
    play[PLAY_BALLS] = 3;
    play[PLAY_STRIKES] = 2;
    play[PLAY_OUTS] = 1;
    auto text = [](int element) { return std::string(FELAYOUT_GetText(emanagerelements[element])); };
    for (int offence = 0; offence < 2; offence++) {
        emanager.userOnOffence = offence;
        int first = offence ? EMEL_OFFTEAMTOP : EMEL_DEFTEAMTOP;
        EMANAGER_DrawScoreLine();
        EXPECT_EQ(text(first + 0), CLUBCODETABLE[7]);
        EXPECT_EQ(text(first + 1), CLUBCODETABLE[3]);
        EXPECT_EQ(text(first + 2), "11");
        EXPECT_EQ(text(first + 3), "4");
        EXPECT_EQ(text(first + 4), "21st");
        EXPECT_EQ(text(first + 5), "");
        EXPECT_EQ(text(first + 6), "3 - 2");
        EXPECT_EQ(text(first + 7), "1  OUT");
    }
    // The home side batting: the inning moves to the lower line.
    play[PLAY_BATTINGSIDE] = 0;
    play[PLAY_INNING] = 2;
    EMANAGER_DrawScoreLine();
    EXPECT_EQ(text(EMEL_OFFINNINGTOP), "");
    EXPECT_EQ(text(EMEL_OFFINNINGBOTTOM), "2nd");
}

} // namespace

namespace {

// Pixels of the current window that are not black, and a box's pixels.
int lit(int x0, int y0, int width, int height)
{
    int n = 0;
    for (int y = y0; y < y0 + height; y++)
        for (int x = x0; x < x0 + width; x++)
            n += readpixel(x, y) != 0;
    return n;
}

std::vector<uint32_t> box(int x0, int y0, int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = y0; y < y0 + height; y++)
        for (int x = x0; x < x0 + width; x++)
            pixels.push_back(readpixel(x, y));
    return pixels;
}

// The layout opened from bytes with the manager on the first slot and the
// batting side's panels shown.
void showbattingpanels(const KITBYTES &bytes)
{
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    emanager.active = 1;
    gamestate.slots[0].mode = 3;
    gamestate.play.b[PLAY_BATTINGSIDE] = 0;
    EMANAGER_ResetLayout();
    EMANAGER_ShowSidePanels();
}

TEST_F(ManagerLayout, ThePanelsAreDrawnOverTheFrame)
{
    WINDOWSTRUCT *window = screen();
    KITBYTES bytes = archive();
    ASSERT_NO_FATAL_FAILURE(showbattingpanels(bytes));
    feinput.x = 600;
    feinput.y = 300;
    // While a stat blurb shows nothing is drawn.
    clearwindow(0);
    infobox.shown = 1;
    EMANAGER_DrawPanels();
    EXPECT_EQ(lit(0, 0, 640, 480), 0);
    STATTEXT_ClearBlurb();
    EMANAGER_DrawPanels();
    // The side's panels: its START button and score line are drawn.
    for (int element : {EMEL_OFFSTART, EMEL_OFFSCOREGRP}) {
        const FELAYOUTSTRUCT *e = emanagerelements[element];
        EXPECT_GT(lit(e->x, e->y, e->width, e->height), e->width * e->height / 8)
            << emanagerelementnames[element];
    }
    // The pointer's picture follows the pointer.
    std::vector<uint32_t> at = box(600, 300, 10, 10);
    clearwindow(0);
    feinput.x = 20;
    EMANAGER_DrawPanels();
    EXPECT_NE(box(600, 300, 10, 10), at);
    EXPECT_NE(box(20, 300, 10, 10), std::vector<uint32_t>(100, 0));
    STATTEXT_ClearBlurb();
    freewindow(window);
}

// On the card the panels' picture goes up once for each time the overlays
// drew them: in a frame whose overlays are not drawn (the pause menu, its
// options, the instant replay) the card shows no panels, however open
// they stand.
TEST_F(ManagerLayout, TheCardShowsThePanelsOnlyInTheFramesThatDrewThem)
{
    WINDOWSTRUCT *window = screen();
    KITBYTES bytes = archive();
    ASSERT_NO_FATAL_FAILURE(showbattingpanels(bytes));
    WINDOWSTRUCT *keptdraw = renderstate.drawwindow;
    renderstate.drawwindow = window;
    STATTEXT_ClearBlurb();
    int32_t x = -1, y = -1;
    EMANAGER_GetLayoutPicture(&x, &y); // the card's frame before
    EXPECT_EQ(EMANAGER_GetLayoutPicture(&x, &y), nullptr) << "a frame that drew nothing";
    EMANAGER_DrawPanels();
    EXPECT_NE(EMANAGER_GetLayoutPicture(&x, &y), nullptr) << "the frame that drew them";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(EMANAGER_GetLayoutPicture(&x, &y), nullptr) << "a frame that did not";
    // A stat blurb keeps the panels undrawn.
    infobox.shown = 1;
    EMANAGER_DrawPanels();
    EXPECT_EQ(EMANAGER_GetLayoutPicture(&x, &y), nullptr) << "under a stat blurb";
    STATTEXT_ClearBlurb();
    renderstate.drawwindow = keptdraw;
    freewindow(window);
}

// In a game the layout engine selects no font: the panels come out the
// same whichever font the overlays left current, and that font is current
// again after them.
TEST_F(ManagerLayout, InAGameThePanelsAreLetteredInTheLayoutsFont)
{
    WINDOWSTRUCT *window = screen();
    KITBYTES bytes = archive();
    ASSERT_NO_FATAL_FAILURE(showbattingpanels(bytes));
    uint8_t kept = GAME_DrawingPathFlag();
    GAME_DrawingPathFlag() = 1;
    std::vector<uint32_t> drawn[2];
    const void *fonts[2] = {fefontslots[0].font, builtinfont};
    for (int i = 0; i < 2; i++) {
        setfont(fonts[i]);
        clearwindow(0);
        FEDRAW_MarkAllDirty();
        EMANAGER_DrawPanels();
        EXPECT_EQ(static_cast<const void *>(fontstate.font), fonts[i]);
        drawn[i] = box(0, 0, 640, 480);
    }
    GAME_DrawingPathFlag() = kept;
    EXPECT_TRUE(drawn[0] == drawn[1]) << "the letters follow the font left current";
    freewindow(window);
}

} // namespace

namespace {

TEST_F(ManagerLayout, ThePitchChartIsDrawnAndListed)
{
    WINDOWSTRUCT *window = screen();
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    FEDRAW_SelectFont(0);
    // A ball at the zone's centre (red), a called strike far outside to the
    // upper right (green, at the picture's corner).
    emanager.chartCount = 2;
    const int32_t entries[2][9] = {{0, 50, 32, 36, 0, 50, 0, 91, 3}, {900, 900, 32, 36, 0, 50, 6, 77, 2}};
    std::memcpy(emanager.chart, entries, sizeof entries);
    emanager.lastPitchType = 6;
    emanager.lastPitchSpeed = 77;
    FELAYOUTSTRUCT *chart = emanagerelements[EMEL_OFFDEFPITCH];
    FELAYOUTSTRUCT *zone = emanagerelements[EMEL_OFFDEFPITCHZONE];
    clearwindow(0);
    // The zone frame alone draws nothing: it comes with its picture, under
    // the numbers.
    EMANAGER_DrawPitchChart(zone);
    EXPECT_EQ(lit(0, 0, 640, 480), 0);
    EMANAGER_DrawPitchChart(chart);
    // Pixels of a 565 colour mostly red or mostly green in a box.
    auto shade = [](int x0, int y0, int w, int h, bool red) {
        int n = 0;
        for (uint32_t p : box(x0, y0, w, h)) {
            int r = (p >> 11) & 31, g = (p >> 5) & 63;
            n += red ? (r > 16 && g < 16) : (g > 32 && r < 8);
        }
        return n;
    };
    int cx = chart->x + chart->width / 2, cy = chart->y + chart->height / 2;
    EXPECT_GT(shade(cx, cy, 8, 12, true), 0);
    EXPECT_EQ(shade(cx, cy, 8, 12, false), 0);
    EXPECT_GT(shade(chart->x + chart->width - 6, chart->y, 8, 12, false), 0);
    // Nothing outside the picture.
    EXPECT_EQ(lit(chart->x + chart->width + 2, chart->y, 40, chart->height), 0);

    FELAYOUTSTRUCT *list = FELAYOUT_FindElement(felayoutroot, "OFFDEFPITCHDG");
    FELAYOUTSTRUCT *last = FELAYOUT_FindElement(felayoutroot, "OFFDEFLPITCHDG");
    FEGRID_SetCellText(list, 3, 0, "OLD");
    emanager.userOnOffence = 1;
    EMANAGER_RefreshPage();
    const char *rows[4][3] = {{"Pitch", "Spd", "?"}, {"FAST", "91", "B"}, {"CURV", "77", "S"}, {"", "", ""}};
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_STREQ(FEGRID_GetCellText(list, r, c), rows[r][c]) << r << "," << c;
    // The defence's own list, on its side.
    emanager.userOnOffence = 0;
    EMANAGER_RefreshPage();
    EXPECT_STREQ(FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DEFPITCHDG"), 2, 0), "CURV");
    EXPECT_STREQ(FEGRID_GetCellText(last, 1, 0), "CURV");
    EXPECT_STREQ(FEGRID_GetCellText(last, 1, 1), "77");
    emanager.lastPitchType = -1;
    EMANAGER_FillLastPitch(last);
    EXPECT_STREQ(FEGRID_GetCellText(last, 0, 0), "LAST PITCH");
    EXPECT_STREQ(FEGRID_GetCellText(last, 1, 0), "-");
    EXPECT_STREQ(FEGRID_GetCellText(last, 1, 1), "-");
    freewindow(window);
}

} // namespace

namespace {

TEST_F(ManagerLayout, ThePaletteIsTheFirstPicturesWithThePanelColours)
{
    uint32_t palette[256] = {};
    EXPECT_EQ(EMANAGER_GetOverlayPalette(palette), 0);
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    ASSERT_EQ(EMANAGER_GetOverlayPalette(palette), 1);
    EXPECT_EQ(palette[0], 0xFF010101u);
    EXPECT_EQ(palette[2], 0xFFFFFF00u);
    EXPECT_EQ(palette[13], 0xFF8D908Du);
    uint32_t clut[256];
    getclutptr(emanagerelements[EMEL_LBLOGO]->picture, clut);
    EXPECT_EQ(std::vector<uint32_t>(palette + 14, palette + 256), std::vector<uint32_t>(clut + 14, clut + 256));
    EMANAGER_CloseLayout();
    EXPECT_EQ(EMANAGER_GetOverlayPalette(palette), 0);
}

} // namespace

namespace {

// Pixels inside a button's frame that differ from its paper: its letters.
int inked(const FELAYOUTSTRUCT *e)
{
    uint32_t paper = readpixel(e->x + 1, e->y + 1);
    int n = 0;
    for (int y = e->y + 1; y < e->y + e->height - 1; y++)
        for (int x = e->x + 1; x < e->x + e->width - 1; x++)
            n += readpixel(x, y) != paper;
    return n;
}

// A cycle shows one button at a time in one place: each shows its own
// word, and a button hidden in play takes its word with it.
TEST_F(ManagerLayout, ButtonsShownAndHiddenInPlayKeepTheirWords)
{
    WINDOWSTRUCT *window = screen();
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    emanager.active = 1;
    gamestate.slots[0].mode = 3;
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    EMANAGER_SetInitialChoices();
    EMANAGER_BindGroups();
    EMANAGER_RefreshAllGroups();
    EMANAGER_ResetLayout();
    EMANAGER_ShowSidePanels();
    EMANAGER_SlidePanel(EMEL_DEFALIGNGRP, 2);
    EMANAGER_HideElement(EMEL_DEFCHATBUTTON);
    const int cycle[6] = {EMEL_DEFALIGNPOSIFN,  EMEL_DEFALIGNPOSIFDP, EMEL_DEFALIGNPOSIFGL,
                          EMEL_DEFALIGNPOSIFB,  EMEL_DEFALIGNPOSIFCR, EMEL_DEFALIGNPOSIFC};
    for (int step = 0; step < 7; step++) {
        const FELAYOUTSTRUCT *shown = emanagerelements[cycle[step % 6]];
        ASSERT_GE(shown->state, 0) << emanagerelementnames[cycle[step % 6]];
        clearwindow(0);
        FEDRAW_MarkAllDirty();
        EMANAGER_DrawPanels();
        EXPECT_GT(inked(shown), 10) << emanagerelementnames[cycle[step % 6]] << " shows no word";
        const FELAYOUTSTRUCT *chat = emanagerelements[EMEL_DEFCHATBUTTON];
        EXPECT_EQ(lit(chat->x, chat->y, chat->width, chat->height), 0) << "the hidden CHAT button's word";
        emanagerelements[cycle[step % 6]]->activate(emanagerelements[cycle[step % 6]]);
    }
    freewindow(window);
}

} // namespace

namespace {

// With its panels at rest each side leaves the score box's two top corners
// (at 640 x 480: 5..136 and 501..635 across, down to 134) to the score box,
// and the slide buttons of its top panels stay on the screen.
TEST_F(ManagerLayout, PanelsAtRestLeaveTheScoreBoxsCornersFree)
{
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    emanager.active = 1;
    gamestate.slots[0].mode = 3;
    static const struct {
        int battingside;
        std::vector<int> slides;
    } sides[] = {
        {0, {EMEL_OFFDEFPITCHREST, EMEL_OFFDEFPITCHMIN, EMEL_OFFDEFPOSREST, EMEL_OFFDEFPOSMIN, EMEL_OFFDEFROSTREST,
             EMEL_OFFDEFROSTMIN}},
        {1, {EMEL_DEFOFFROSTREST, EMEL_DEFOFFROSTMIN, EMEL_DEFOFFEXP}},
    };
    for (const auto &side : sides) {
        gamestate.play.b[PLAY_BATTINGSIDE] = static_cast<uint8_t>(side.battingside);
        EMANAGER_ResetLayout();
        EMANAGER_ShowSidePanels();
        FELAYOUT_BuildDrawList(felayoutroot);
        for (int i = 0; i < fedrawcount; i++) {
            const FELAYOUTSTRUCT *e = fedrawlist[i];
            // The pointer's picture is drawn at the pointer, not in the layout.
            if (e->kind == FEKIND_SCREEN || e->kind == FEKIND_GROUP || e->y + e->height <= 0 || e == emanagerelements[EMEL_MOUSE])
                continue;
            bool corner = e->y < 135 && ((e->x < 137 && e->x + e->width > 0) || e->x + e->width > 501);
            EXPECT_FALSE(corner) << "side " << side.battingside << ": " << e->name << " at " << e->x << ","
                                 << e->y << " " << e->width << "x" << e->height;
        }
        for (int element : side.slides) {
            const FELAYOUTSTRUCT *e = emanagerelements[element];
            EXPECT_TRUE(e->state >= 0 && e->y >= 0 && e->y + e->height <= 480) << emanagerelementnames[element];
        }
    }
}

} // namespace
