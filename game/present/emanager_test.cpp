// Manager mode without its layout: the panel cycle, the frame tick and
// logic gate, the command codes both ways, the kept block's restore and the
// link messages over a loopback pair.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "game/fe/felayout.h"
#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/league/settings.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/present.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/records/linktest.h"
#include "game/match/rulesbook.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/window.h"
#include "lib/sys/timer.h"
#include "tools/datakit/shapes.h"

namespace {

class Manager : public ::testing::Test {
protected:
    uint8_t *play = gamestate.play.b;

    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        EMANAGER_ClearState();
        STATTEXT_ClearBlurb();
        EMANAGER_SetInitialChoices();
        EMANAGER_Enable();
        // The user manages slot 0 on the home side (0), which bats.
        gamestate.slots[0].mode = 3;
        play[PLAY_CONTROLSIDE + 0] = 0;
        play[PLAY_BATTINGSIDE] = 0;
        play[PLAY_INNING] = 1;
        play[PLAY_PLAYERS + 0] = play[PLAY_PLAYERS + 1] = 25;
        play[PLAY_PICKOFFBASE] = BASE_NOBASE;
        // The strike zone: top 69, bottom 32, least u -16, greatest u 16.
        play[PLAY_STRIKEZONE + 0] = 69;
        play[PLAY_STRIKEZONE + 1] = 32;
        play[PLAY_STRIKEZONE + 2] = static_cast<uint8_t>(-16);
        play[PLAY_STRIKEZONE + 3] = 16;
    }
    void TearDown() override
    {
        EMANAGER_ClearState();
        gamesettings.managermode = gamesettings.managerpanel = 0;
        STATTEXT_ClearBlurb();
        gamestate = GAMESTATESTRUCT{};
    }
};

TEST_F(Manager, APitchGoesThroughTheCycle)
{
    EMANAGER_Frame();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_PLAY);
    EXPECT_FALSE(EMANAGER_PanelDone());
    EMANAGER_RequestPanel();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_PREPARE);
    EMANAGER_Frame();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPENING);
    EXPECT_EQ(emanager.userOnOffence, 1);
    // A blurb in the info box holds the panels closed.
    STATTEXT_MarkBlurbShown();
    if (STATTEXT_IsBlurbShown()) {
        EMANAGER_Frame();
        EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPENING);
        STATTEXT_ClearBlurb();
    }
    EMANAGER_Frame();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPEN);
    EXPECT_TRUE(EMANAGER_PanelOpen());
    EXPECT_TRUE(EMANAGER_PanelBusy());
    EXPECT_FALSE(EMANAGER_PanelDone());
    EXPECT_EQ(EMANAGER_StartPressed(), 1);
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_CLOSING);
    EMANAGER_Frame();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_CHOSEN);
    EXPECT_TRUE(EMANAGER_PanelDone());
    EMANAGER_FinishPanel();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_PITCHING);
    EMANAGER_RequestPanel();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_PREPARE);
    // START outside state 4 does nothing.
    EXPECT_EQ(EMANAGER_StartPressed(), 0);
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_PREPARE);
}

TEST_F(Manager, OffMeansDoneAndNoRequest)
{
    EMANAGER_Disable();
    EXPECT_TRUE(EMANAGER_PanelDone());
    EMANAGER_RequestPanel();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_ENABLED);
    EXPECT_EQ(EMANAGER_RequestClose(), 0);
}

TEST_F(Manager, AutoOncePerPitch)
{
    play[PLAY_PITCHKIND] = 2;
    gamestate.plans[0].cpupitch = 4;
    gamestate.plans[0].cpulocation = 3;
    gamestate.plans[0].cpueffort = 0x10000;
    EMANAGER_DefenceAutoPressed();
    EXPECT_EQ(play[PLAY_PITCHKIND], 4);
    EXPECT_EQ(emanager.pitchChoice, 64);
    EXPECT_EQ(emanager.locationChoice, 84);
    EXPECT_EQ(emanager.effortChoice, 74);
    play[PLAY_PITCHKIND] = 2;
    EMANAGER_DefenceAutoPressed();
    EXPECT_EQ(play[PLAY_PITCHKIND], 2) << "a second AUTO in one pitch does nothing";
    EMANAGER_RequestPanel();
    EMANAGER_Frame(); // the preparation makes AUTO usable again
    EXPECT_EQ(emanager.autoUsed, 0);
}

TEST_F(Manager, AHalfInningsFirstPitchTakesTheComputersChoices)
{
    gamestate.plans[0].cpupitch = 3;
    gamestate.plans[0].cpulocation = 8;
    gamestate.plans[0].cpueffort = 0x8000;
    gamestate.plans[0].cpupitchout = 1;
    EMANAGER_RequestPanel();
    EMANAGER_Frame();
    EXPECT_EQ(play[PLAY_PITCHKIND], 3);
    EXPECT_EQ(gamestate.pitchzone, 8);
    EXPECT_EQ(gamestate.plans[0].kind, STRATEGY_PITCHOUT);
    EXPECT_EQ(emanager.resetInningBottom, 1);
    // The next pitch of the same half-inning keeps the user's choice.
    play[PLAY_PITCHKIND] = 6;
    EMANAGER_SetPanelState(EMSTATE_PITCHING);
    EMANAGER_RequestPanel();
    EMANAGER_Frame();
    EXPECT_EQ(play[PLAY_PITCHKIND], 6);
}

TEST_F(Manager, FrameTickRates)
{
    struct Case {
        int calls, linked, state;
        uint32_t ticks, accumulator;
    } cases[] = {
        {100, 0, EMSTATE_OPEN, 59, 100},   // single play ticks on with the panels open
        {101, 0, EMSTATE_OPEN, 60, 60},
        {100, 1, EMSTATE_PLAY, 59, 100},
        {100, 1, EMSTATE_OPEN, 0, 0},      // linked: nothing accrues while they are up
        {100, 1, EMSTATE_PREPARE, 0, 0},
        {100, 1, EMSTATE_WAITPEER, 0, 0},
        {100, 1, EMSTATE_PITCHING, 59, 100},
    };
    int saved = timerrate.load();
    timerrate = 100;
    for (const Case &c : cases) {
        gamestate.linkplay = static_cast<uint8_t>(c.linked);
        EMANAGER_SetPanelState(c.state);
        gameticks.accumulator = 0;
        gameticks.available = 0;
        for (int i = 0; i < c.calls; i++)
            EMANAGER_FrameTick();
        EXPECT_EQ(gameticks.available.load(), c.ticks) << c.calls << " calls, state " << c.state;
        EXPECT_EQ(gameticks.accumulator, c.accumulator);
    }
    // A guard left set stops the tick.
    emanager.tickGuard = 1;
    gamestate.linkplay = 0;
    gameticks.available = 0;
    EMANAGER_FrameTick();
    EXPECT_EQ(gameticks.available.load(), 0u);
    timerrate = saved;
}

TEST_F(Manager, LogicGate)
{
    struct Case {
        int linked, state, paused;
        int result;
        uint32_t resync;
    } cases[] = {
        {0, EMSTATE_OPEN, 0, 1, 1},
        {1, EMSTATE_OPEN, 0, 0, 0},
        {1, EMSTATE_CLOSING, 0, 0, 0},
        {1, EMSTATE_CHOSEN, 0, 1, 1},
        {1, EMSTATE_OPEN, 1, 1, 0}, // paused: the tick runs, no stamp
    };
    for (const Case &c : cases) {
        gamestate.linkplay = static_cast<uint8_t>(c.linked);
        play[PLAY_PAUSED] = static_cast<uint8_t>(c.paused);
        EMANAGER_SetPanelState(c.state);
        gameticks.resync = 0;
        EXPECT_EQ(EMANAGER_LogicGate(), c.result) << c.linked << " " << c.state;
        EXPECT_EQ(gameticks.resync.load(), c.resync);
    }
}

// The tick on the timer thread while the main thread moves the cycle.
TEST_F(Manager, TickRunsBesideTheCycle)
{
    gamestate.linkplay = 1;
    std::atomic<int> stop{0};
    std::thread timer([&] {
        while (!stop.load())
            EMANAGER_FrameTick();
    });
    for (int i = 0; i < 20000; i++)
        EMANAGER_SetPanelState(i % 10);
    stop = 1;
    timer.join();
    EXPECT_EQ(emanager.tickGuard, 0);
}

// Each code applied and read back through its item: itself, except the
// noted ones.
// A frame's and a link message's work happens on the overlay surface (the
// game's draw window) in the layout's first font; afterwards the window
// that was current and the overlay font are back, also after a selection
// made inside another.
TEST_F(Manager, TheFrameDrawsOnTheOverlaySurfaceInTheLayoutsFont)
{
    ASSERT_NE(initmem(), 0);
    // Fonts live in memory blocks, as the game's do: setfont checks a font
    // against its block.
    struct FONTBLOCK {
        uint8_t *bytes;
        uint8_t *data() const { return bytes; }
    };
    auto makefont = [](int above) {
        KITGLYPHSTRUCT g{'A', 4, 4, 5, 0, 0, std::vector<uint8_t>(16, 1)};
        std::vector<uint8_t> built = KIT_BuildFont(1, {g}, 0, 0, above, 2);
        auto *b = static_cast<uint8_t *>(reservememadr("TestFont", static_cast<int32_t>(built.size()), 0));
        memcpy(b, built.data(), built.size());
        return FONTBLOCK{b};
    };
    FONTBLOCK layoutfont = makefont(5), overlayfont = makefont(6);
    ASSERT_EQ(initrow(), 1);
    initfontstate();
    WINDOWSTRUCT *screenwin = createwindow(64, 48, 8, 0);
    WINDOWSTRUCT *drawwin = createwindow(64, 48, 8, 0);
    ASSERT_NE(screenwin, nullptr);
    ASSERT_NE(drawwin, nullptr);
    FEFONTSLOTSTRUCT keptslot = fefontslots[0];
    void *keptfont = overlaylayout.font;
    WINDOWSTRUCT *keptdraw = renderstate.drawwindow;
    fefontslots[0].font = layoutfont.data();
    emanager.layoutOpen = 1;
    overlaylayout.font = overlayfont.data();
    renderstate.drawwindow = drawwin;
    setfont(overlayfont.data());
    setcurrentwindow(screenwin);

    EMANAGER_SelectLayoutSurface();
    EXPECT_EQ(windowcurrent.picture, drawwin->picture);
    EXPECT_EQ(fontstate.font, layoutfont.data());
    EMANAGER_SelectLayoutSurface();
    EMANAGER_RestoreOverlaySurface();
    EXPECT_EQ(windowcurrent.picture, drawwin->picture) << "the inner restore leaves the outer selection";
    EMANAGER_RestoreOverlaySurface();
    EXPECT_EQ(windowcurrent.picture, screenwin->picture);
    EXPECT_EQ(fontstate.font, overlayfont.data());
    EMANAGER_RestoreOverlaySurface(); // one too many changes nothing
    EXPECT_EQ(windowcurrent.picture, screenwin->picture);

    // A whole frame of a manager game leaves them as they were.
    emanager.active = 1;
    setfont(layoutfont.data());
    EMANAGER_Frame();
    EXPECT_EQ(windowcurrent.picture, screenwin->picture);
    EXPECT_EQ(fontstate.font, overlayfont.data());

    emanager.layoutOpen = 0;
    fefontslots[0] = keptslot;
    overlaylayout.font = keptfont;
    renderstate.drawwindow = keptdraw;
    setfont(builtinfont);
    freewindow(drawwin);
    freewindow(screenwin);
    freefontstate();
    freerow();
    exitmem();
}

TEST_F(Manager, CommandsReadBack)
{
    ACTORSTRUCT &runner1 = gamestate.actors[11];
    (void)runner1;
    struct Case {
        int code, item, back;
    } cases[] = {
        {2, 1, 4},      {3, 1, 3},      {4, 1, 4},      {5, 1, 5},      {6, 1, 6},      {8, 7, 8},
        {9, 7, 9},      {10, 7, 10},    {11, 7, 11},    {12, 7, 12},    {23, 22, 25},   {24, 22, 24},
        {25, 22, 25},   {26, 22, 26},   {28, 27, 30},   {29, 27, 29},   {31, 27, 31},   {33, 32, 35},
        {36, 32, 36},   {38, 37, 40},   {39, 37, 39},   {41, 37, 41},   {43, 42, 45},   {46, 42, 46},
        {48, 47, 50},   {49, 47, 49},   {53, 52, 53},   {54, 52, 54},   {55, 52, 55},   {56, 52, 56},
        {57, 52, 57},   {60, 58, 60},   {64, 58, 64},   {68, 58, 68},   {69, 58, 60},   {72, 70, 72},
        {73, 70, 73},   {74, 70, 74},   {75, 70, 75},   {96, 95, 96},   {97, 95, 97},   {100, 99, 100},
        {101, 99, 101}, {104, 103, 104}, {105, 103, 105}, {108, 107, 108}, {109, 107, 109}, {110, 107, 110},
        {112, 111, 112}, {113, 111, 113}, {114, 111, 114}, {512, 511, 512}, {528, 511, 528}, {550, 511, 550},
        {640, 639, 640}, {657, 639, 657}, {768, 768, 768}, {769, 768, 769}, {780, 768, 780}, {799, 768, 768},
        {4096, 4096, 4096}, {4096 + 5, 4096, 4101},
    };
    for (int code = 78; code <= 94; code++)
        EXPECT_EQ((EMANAGER_ApplyCommand(code), EMANAGER_GetSelection(76)), code) << code;
    for (const Case &c : cases) {
        EMANAGER_ApplyCommand(c.code);
        EXPECT_EQ(EMANAGER_GetSelection(c.item), c.back) << "code " << c.code;
    }
    // 8 after a squeeze clears the plan: a cancelled squeeze is no bunt.
    EMANAGER_ApplyCommand(11);
    EMANAGER_ApplyCommand(8);
    EXPECT_EQ(gamestate.plans[0].plan, 0);
    EXPECT_EQ(EMANAGER_GetSelection(200), 201) << "other items answer item + 1";
}

// The lead-off and run buttons of a base set the runner who stands on it:
// the runner slots are read by base running (0 the batter-runner, n the
// runner who began on base n), as the offensive menu writes them.
TEST_F(Manager, LeadAndRunCodesSetTheRunnerOnTheirBase)
{
    struct Case {
        int code, slot, run, mode;
    } cases[] = {
        {24, 1, 0, 0}, {26, 1, 0, 2}, {29, 2, 0, 0}, {31, 2, 0, 2}, {34, 3, 0, 0}, {36, 3, 0, 2},
        {39, 1, 1, 0}, {41, 1, 1, 2}, {44, 2, 1, 0}, {46, 2, 1, 2}, {49, 3, 1, 0}, {51, 3, 1, 2},
    };
    STRATEGYSTRUCT &s = gamestate.plans[0];
    for (const Case &c : cases) {
        memset(s.leadset, 1, sizeof s.leadset);
        memset(s.runset, 1, sizeof s.runset);
        EMANAGER_ApplyCommand(c.code);
        const uint8_t *set = c.run ? s.runset : s.leadset;
        const uint8_t *other = c.run ? s.leadset : s.runset;
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(set[k], k == c.slot ? c.mode : 1) << "code " << c.code << " slot " << k;
            EXPECT_EQ(other[k], 1) << "code " << c.code << " slot " << k;
        }
        // The panel shows what the runner on that base was given.
        int item = c.run ? 37 + (c.slot - 1) * 5 : 22 + (c.slot - 1) * 5;
        EXPECT_EQ(EMANAGER_GetSelection(item), c.code);
    }
    // What the offensive menu gave the runners on base reads back on the
    // panel: action 20 sets slots 1 to 3 cautious.
    memset(s.leadset, 1, sizeof s.leadset);
    for (int base = 1; base <= 3; base++)
        s.leadset[base] = 0;
    for (int item : {22, 27, 32})
        EXPECT_EQ(EMANAGER_GetSelection(item), item + 2) << item;
}

// Turning manager play on names the managed side in the settings' kept
// byte (the sim's readers and a suspended game go by it); off clears it.
TEST_F(Manager, EnablingSetsTheKeptManagerByte)
{
    struct Case {
        int side, kept;
    } cases[] = {{0, 1}, {1, 2}};
    for (const Case &c : cases) {
        EMANAGER_Disable();
        EXPECT_EQ(gamesettings.managermode, 0);
        play[PLAY_CONTROLSIDE + 0] = static_cast<uint8_t>(c.side);
        EMANAGER_Enable();
        EXPECT_EQ(gamesettings.managermode, c.kept) << "side " << c.side;
        EXPECT_EQ(gamesettings.managerpanel, c.kept) << "side " << c.side;
        EXPECT_EQ(emanager.active, 1);
    }
}

TEST_F(Manager, EffortEdges)
{
    struct Case {
        int32_t effort;
        int item;
    } cases[] = {{0x553f, 72}, {0x5540, 73}, {0xaa7e, 73}, {0x10000, 74}, {0x10001, 75}, {0x13333, 75}, {0x13334, 71}};
    for (const Case &c : cases) {
        gamestate.meterresult = c.effort;
        EXPECT_EQ(EMANAGER_GetSelection(70), c.item) << std::hex << c.effort;
    }
}

TEST_F(Manager, ZoneBoxes)
{
    struct Case {
        int code;
        int32_t top, bottom, left, right, across, up;
    } cases[] = {
        {768, 69, 32, -16, 16, 0x10000, 0x10000},        // nothing: the whole zone
        {799, 69, 32, -16, 16, 0x10000, 0x10000},
        {769, 59, 41, -8, 8, 0x20000, 37 * 65536 / 18}, // the middle half each way
        {768 + 2, 69, 50, 0, 16, 0x20000, 37 * 65536 / 19},
        {768 + 4, 69, 50, -16, 0, 0x20000, 37 * 65536 / 19},
        {768 + 8, 50, 32, -16, 0, 0x20000, 37 * 65536 / 18},
        {768 + 16, 50, 32, 0, 16, 0x20000, 37 * 65536 / 18},
        {768 + 8 + 4, 69, 32, -16, 0, 0x20000, 0x10000},
    };
    for (const Case &c : cases) {
        EMANAGER_ApplyCommand(c.code);
        const STRATEGYSTRUCT &s = gamestate.plans[0];
        EXPECT_EQ(s.planwords[0], c.top) << c.code;
        EXPECT_EQ(s.planwords[1], c.bottom) << c.code;
        EXPECT_EQ(s.planwords[2], c.left) << c.code;
        EXPECT_EQ(s.planwords[3], c.right) << c.code;
        EXPECT_EQ(s.factors[0], c.across) << c.code;
        EXPECT_EQ(s.factors[1], c.up) << c.code;
    }
    // A zone of no size guesses it whole.
    play[PLAY_STRIKEZONE + 1] = 69;
    EMANAGER_ApplyCommand(770);
    EXPECT_EQ(gamestate.plans[0].factors[1], 0x10000);
}

TEST_F(Manager, PitchChoices)
{
    // A location after a pitch-out throws a normal pitch.
    EMANAGER_ApplyCommand(69);
    EXPECT_EQ(play[PLAY_PITCHKIND], 9);
    EMANAGER_ApplyCommand(82);
    EXPECT_EQ(play[PLAY_PITCHKIND], 0);
    EXPECT_EQ(gamestate.plans[0].kind, STRATEGY_NONE);
    EXPECT_EQ(gamestate.pitchzone, 4);
    // A pickoff needs a runner; a hold cancels a pickoff at its own base.
    EMANAGER_ApplyCommand(98);
    EXPECT_EQ(play[PLAY_PICKOFFBASE], BASE_NOBASE);
    play[PLAY_PICKOFFBASE] = 2;
    EMANAGER_ApplyCommand(96);
    EXPECT_EQ(play[PLAY_PICKOFFBASE], 2);
    EMANAGER_ApplyCommand(101);
    EXPECT_EQ(play[PLAY_PICKOFFBASE], BASE_NOBASE);
    EXPECT_EQ(gamestate.plans[0].holds[1], 1);
    // Undoing a pitch-out takes the computer's pitch.
    gamestate.plans[0].cpupitch = 5;
    EMANAGER_ApplyCommand(69);
    EMANAGER_ApplyCommand(59);
    EXPECT_EQ(play[PLAY_PITCHKIND], 5);
    EXPECT_EQ(gamestate.plans[0].kind, STRATEGY_NONE);
    // Look-for counts: the repertoire (none here) and the kinds looked for.
    EMANAGER_ApplyCommand(4096 + 1 + 4 + 256);
    EXPECT_EQ(gamestate.plans[0].planwords16[1] & 15, 3);
    // 550 matches no preset: stored, nothing applied.
    play[PLAY_INFIELDPRESET] = 3;
    EMANAGER_ApplyCommand(550);
    EXPECT_EQ(gamestate.plans[0].infieldcode, 550);
    EXPECT_EQ(play[PLAY_INFIELDPRESET], 3);
}

// The kept block comes back with this game's switches and without the old
// game's run.
TEST_F(Manager, RestoreKeepsChoicesAndDropsTheOldRun)
{
    emanager.swingChoice = 5;
    emanager.chartCount = 3;
    emanager.chart[2][4] = 77;
    emanager.pendingPitcher = 12;
    emanager.sprayClass[1] = 2;
    emanager.tickGuard = 1;
    emanager.peerReady = 1;
    emanager.chatOpen = 1;
    emanager.remoteChatUntil = 99;
    EMANAGER_SetPanelState(EMSTATE_WAITPEER);
    uint8_t block[EMANAGER_RECORDBYTES];
    EMANAGER_CopyState(block);
    EXPECT_EQ(SAVEIO_Get32(block + EMANAGERAT_CHART + 2 * 36 + 16), 77u);
    EXPECT_EQ(block[EMANAGERAT_SPRAYCLASS + 1], 2);

    EMANAGER_ClearState();
    emanager.layoutOpen = 1;
    emanager.active = 0;
    EMANAGER_RestoreState(block);
    EXPECT_EQ(emanager.swingChoice, 5);
    EXPECT_EQ(emanager.chartCount, 3);
    EXPECT_EQ(emanager.chart[2][4], 77);
    EXPECT_EQ(emanager.pendingPitcher, 12);
    EXPECT_EQ(emanager.sprayClass[1], 2);
    EXPECT_EQ(emanager.active, 0);
    EXPECT_EQ(emanager.layoutOpen, 1);
    EXPECT_EQ(emanager.tickGuard, 0);
    EXPECT_EQ(emanager.peerReady, 0);
    EXPECT_EQ(emanager.chatOpen, 0);
    EXPECT_EQ(emanager.remoteChatUntil, 0u);
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPEN);
}

TEST_F(Manager, RestoreRefusesValuesNoFieldHolds)
{
    uint8_t block[EMANAGER_RECORDBYTES];
    EMANAGER_CopyState(block);
    struct Case {
        int offset;
        uint32_t value;
        int32_t *field;
        int32_t expected;
    } cases[] = {
        {4 * 51, 10, &emanager.chartCount, 0},
        {4 * 36, 7, &emanager.swingChoice, 2},
        {4 * 25, 25, &emanager.offBattingSel, -1},
        {4 * 12, static_cast<uint32_t>(-2), &emanager.pendingPitcher, -1},
        {4 * 50, 5, &emanager.lookForCount, 0},
        {4 * 49, 800, &emanager.zoneChoice, 768},
        {4 * 79, 95, &emanager.locationChoice, 78},
        {4 * 2, 12, &emanager.panelState, EMSTATE_PREPARE},
    };
    for (const Case &c : cases) {
        uint8_t bad[EMANAGER_RECORDBYTES];
        std::memcpy(bad, block, sizeof bad);
        SAVEIO_Put32(bad + c.offset, c.value);
        EMANAGER_RestoreState(bad);
        EXPECT_EQ(*c.field, c.expected) << "offset " << c.offset;
    }
    uint8_t bad[EMANAGER_RECORDBYTES];
    std::memcpy(bad, block, sizeof bad);
    bad[EMANAGERAT_SPRAYCLASS] = 7;
    EMANAGER_RestoreState(bad);
    EXPECT_LE(emanager.sprayClass[0], 2);
}

// Two linked machines' panels: what one sends, the other acts on.
class LinkedManager : public Manager {
protected:
    LOOPBACKSTRUCT pair;
    LOOPBACKEND ends[2];
    LINKSTRUCT peer;

    void SetUp() override
    {
        Manager::SetUp();
        LINK_InitRecord(&linkmachine);
        LINK_InitRecord(&peer);
        loopconnect(&pair, ends, &linkmachine, &peer);
        linkcurrent = &linkmachine;
        gamestate.linkplay = 1;
    }
    void TearDown() override
    {
        LINK_InitRecord(&linkmachine);
        linkcurrent = &linkmachine;
        Manager::TearDown();
    }
    // The peer's next message, its code read as the link layer does.
    int receiveonpeer(void)
    {
        linkcurrent = &peer;
        uint8_t head[2];
        int result = -1;
        if (LINK_Receive(head, 2) == 2)
            result = EMANAGER_HandleLinkMessage(head[0] | head[1] << 8);
        linkcurrent = &linkmachine;
        return result;
    }
    void sendraw(const std::vector<uint8_t> &bytes)
    {
        std::lock_guard<std::mutex> hold(pair.lock);
        pair.messages[1].push_back(bytes);
    }
};

TEST_F(LinkedManager, ReadyAndCommandsReachThePeer)
{
    EMANAGER_SetPanelState(EMSTATE_OPEN);
    EXPECT_EQ(EMANAGER_StartPressed(), 1);
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_WAITPEER);
    EXPECT_EQ(receiveonpeer(), 1);
    EXPECT_EQ(emanager.peerReady, 1);
    EMANAGER_Frame();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_CLOSING);
    EMANAGER_Frame();
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_CHOSEN);

    EMANAGER_ApplyAndRedraw(66);
    play[PLAY_PITCHKIND] = 0;
    EXPECT_EQ(receiveonpeer(), 1);
    EXPECT_EQ(play[PLAY_PITCHKIND], 6);
    EXPECT_EQ(EMANAGER_SetPendingPitcher(1, 14), 1);
    emanager.pendingPitcher = -1;
    EXPECT_EQ(receiveonpeer(), 1);
    EXPECT_EQ(emanager.pendingPitcher, 14);
}

TEST_F(LinkedManager, AFailedSendLeavesStartNormal)
{
    pair.failed = 1;
    EMANAGER_SetPanelState(EMSTATE_OPEN);
    EXPECT_EQ(EMANAGER_StartPressed(), 0);
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPEN);
}

TEST_F(LinkedManager, MalformedMessagesChangeNothing)
{
    auto message = [](int code, int a0, int a1, int a2, int a3) {
        std::vector<uint8_t> m(EMMSG_BYTES, 0);
        m[0] = static_cast<uint8_t>(code);
        m[1] = static_cast<uint8_t>(code >> 8);
        SAVEIO_Put32(&m[8], static_cast<uint32_t>(a0));
        SAVEIO_Put32(&m[12], static_cast<uint32_t>(a1));
        SAVEIO_Put32(&m[16], static_cast<uint32_t>(a2));
        SAVEIO_Put32(&m[20], static_cast<uint32_t>(a3));
        return m;
    };
    emanager.pendingPitcher = 3;
    const std::vector<uint8_t> bad[] = {
        message(EMMSG_PENDING, -1, 2, 0, 5),   // side 2
        message(EMMSG_PENDING, -1, 0, 0, 25),  // no such roster row
        message(EMMSG_PENDING, -1, 0, 0, -7),
        message(EMMSG_SUBSTITUTE, -1, 0, 10, 4),
        message(EMMSG_SUBSTITUTE, -1, 0, 3, 40),
        message(EMMSG_WARMUP, -1, 0, 4, 2),
        message(EMMSG_SPOT, -1, 9, 0, 0),
        message(EMMSG_PITCHER, -1, 5, 1, 2),
        std::vector<uint8_t>{EMMSG_PENDING, 0, 1, 2, 3}, // short
    };
    GAMESTATESTRUCT before = gamestate;
    for (const auto &m : bad) {
        sendraw(m);
        receiveonpeer();
        EXPECT_EQ(emanager.pendingPitcher, 3);
        EXPECT_EQ(std::memcmp(&before.play, &gamestate.play, sizeof before.play), 0);
    }
    // A chat line without its end is cut at 64 characters.
    std::vector<uint8_t> chat(EMMSG_CHATBYTES, 'x');
    chat[0] = EMMSG_CHAT;
    chat[1] = 0;
    sendraw(chat);
    EXPECT_EQ(receiveonpeer(), 0);
    EXPECT_EQ(std::strlen(EMANAGER_RemoteChatText()), static_cast<size_t>(EMMSG_CHATLIMIT));
}

} // namespace

namespace {

// A game left with the panels open comes back with them open, its choices
// and chart, and its clock running.
TEST_F(Manager, ASuspendedGameResumesWithItsPanels)
{
    emanager.pitchChoice = 65;
    emanager.chartCount = 2;
    emanager.chart[1][0] = 3;
    EMANAGER_SetPanelState(EMSTATE_OPEN);
    std::vector<uint8_t> image(SAVEIMAGE_BYTES, 0);
    EMANAGER_CopyState(image.data() + SAVEIMAGE_MANAGERAT);
    EMANAGER_ClearState();
    EMANAGER_Enable();
    EMANAGER_StartGame(image.data());
    EXPECT_EQ(EMANAGER_PanelState(), EMSTATE_OPEN);
    EXPECT_EQ(emanager.pitchChoice, 65);
    EXPECT_EQ(emanager.chart[1][0], 3);
    EXPECT_EQ(emanager.active, 1);
    int saved = timerrate.load();
    timerrate = 100;
    gameticks.accumulator = 0;
    gameticks.available = 0;
    for (int i = 0; i < 10; i++)
        EMANAGER_FrameTick();
    EXPECT_EQ(gameticks.available.load(), 5u);
    timerrate = saved;
}

} // namespace
