// The in-game menu machinery and the pause menu's pages: reading with
// auto-repeat, navigation over hidden and title rows, sliders and lists,
// the help page, the deferred opening, the rows' rules, the options pages,
// the view lists and the camera keys.
#include <gtest/gtest.h>

#include <cstring>

#include "game/audio/pbptest.h"
#include "game/audio/sound.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/sys/key.h"

namespace {

class PauseMenu : public testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&gamestate, 0, sizeof gamestate);
        gamesettings = {};
        gamesettings.presetindex = 0;
        gamesettings.gameplayword = gameplaypresetwords[0];
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        // The keyboard on the home side in slot 0, the others on no side.
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        gamestate.play.b[PLAY_CONTROLSIDE] = 0;
        gamestate.play.b[PLAY_PITCHKIND] = 13;
        gamestate.play.b[PLAY_DEADBALL] = 1;
        camerastate = {};
        CAMERA_ResetBlend();
        PAUSEMENU_Init();
        clearkeystate();
    }
    // No menu stays open for a later test in the same process.
    void TearDown() override
    {
        clearkeystate();
        PAUSEMENU_Init();
    }

    int driver = 0; // the slot the presses come from

    // One tick with a slot holding the bits.
    void tick(int held, int slot = -1)
    {
        if (slot < 0)
            slot = driver;
        gamestate.slots[slot].current = static_cast<uint16_t>(held);
        PAUSEMENU_Tick();
    }
    // A press and its release.
    void press(int bits, int slot = -1)
    {
        tick(bits, slot);
        tick(0, slot);
    }
    void open(void)
    {
        PAUSEMENU_Open(0);
        tick(0);
    }
    int rowof(PAUSEMENUSTRUCT *menu, const char *text)
    {
        for (int i = 0; i < menu->itemCount; i++)
            if (std::strcmp(menu->items[i].text, text) == 0)
                return i;
        return -1;
    }
    bool shown(PAUSEMENUSTRUCT *menu, const char *text)
    {
        int r = rowof(menu, text);
        return r >= 0 && (menu->items[r].flags & MENUITEM_HIDDEN) == 0;
    }
    // Down to a row of the current menu by key presses.
    void cursorto(const char *text)
    {
        PAUSEMENUSTRUCT *menu = PAUSEMENU_GetCurrentMenu();
        int target = rowof(menu, text);
        ASSERT_GE(target, 0) << text;
        for (int n = 0; n < menu->itemCount && menu->cursor != target; n++)
            press(MENUBUTTON_DOWN);
        ASSERT_EQ(menu->cursor, target) << text;
    }
};

TEST_F(PauseMenu, AHeldButtonRepeatsOnTheSixteenthTickThenEveryNinth)
{
    PAUSEMENU_SetRepeatMask(15);
    std::vector<int> repeats;
    for (int t = 0; t < 40; t++) {
        gamestate.slots[0].current = MENUBUTTON_DOWN;
        PAUSEMENU_ReadPad();
        if (pausemenustate.pressed[0] & MENUBUTTON_DOWN)
            repeats.push_back(t);
    }
    // Tick 0 is the press itself.
    EXPECT_EQ(repeats, (std::vector<int>{0, 16, 25, 34}));
    // A button outside the mask never repeats.
    PAUSEMENU_Init();
    PAUSEMENU_SetRepeatMask(15);
    int count = 0;
    for (int t = 0; t < 40; t++) {
        gamestate.slots[0].current = MENUBUTTON_CHOOSE;
        PAUSEMENU_ReadPad();
        count += (pausemenustate.pressed[0] & MENUBUTTON_CHOOSE) != 0;
    }
    EXPECT_EQ(count, 1);
}

TEST_F(PauseMenu, TheCursorWrapsAndSkipsHiddenAndTitleRows)
{
    PAUSEMENUITEMSTRUCT items[5] = {
        {"title", MENUITEM_TITLE, nullptr, nullptr},     {"a", MENUITEM_ACTION, nullptr, nullptr},
        {"hidden", MENUITEM_ACTION | MENUITEM_HIDDEN, nullptr, nullptr},
        {"b", MENUITEM_ACTION, nullptr, nullptr},        {"info", MENUITEM_TITLE | MENUITEM_VALUELIST, nullptr, nullptr},
    };
    PAUSEMENUSTRUCT menu = {5, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, items};
    PAUSEMENU_PushMenu(&menu);
    EXPECT_EQ(menu.cursor, 1);
    const struct {
        int bits, cursor;
    } steps[] = {
        {MENUBUTTON_DOWN, 3},                     // over the hidden row
        {MENUBUTTON_DOWN, 1},                     // over the information row and the title, wrapping
        {MENUBUTTON_UP, 3},                       // up from the first wraps to the last
        {MENUBUTTON_UP | MENUBUTTON_DOWN, 3},     // two bits at once do nothing
    };
    for (const auto &s : steps) {
        PAUSEMENU_Navigate(s.bits, s.bits);
        EXPECT_EQ(menu.cursor, s.cursor) << s.bits;
    }
    // A menu with no selectable row keeps its cursor (and the step ends).
    PAUSEMENUITEMSTRUCT titles[2] = {{"x", MENUITEM_TITLE, nullptr, nullptr}, {"y", MENUITEM_TITLE, nullptr, nullptr}};
    PAUSEMENUSTRUCT bare = {2, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, titles};
    PAUSEMENU_PushMenu(&bare);
    bare.cursor = 1;
    PAUSEMENU_Navigate(MENUBUTTON_DOWN, MENUBUTTON_DOWN);
    EXPECT_EQ(bare.cursor, 1);
}

TEST_F(PauseMenu, SlidersStepClampAndKeepTheOtherHalf)
{
    int32_t word = static_cast<int32_t>(0x0010ABCD);
    MENUSLIDERSTRUCT high = {-100, 100, 5, 100, MENUSLIDER_HIGHHALF | 4, &word};
    PAUSEMENU_SliderUp(&high, 1);
    EXPECT_EQ(static_cast<uint32_t>(word), 0x0015ABCDu);
    PAUSEMENU_SliderUp(&high, 0);
    EXPECT_EQ(static_cast<uint32_t>(word), 0x0064ABCDu); // 100, clamped
    PAUSEMENU_SliderMin(&high);
    EXPECT_EQ(PAUSEMENU_SliderValue(&high), -100);
    EXPECT_EQ(static_cast<uint32_t>(word) & 0xFFFF, 0xABCDu);

    int32_t wide = 0;
    MENUSLIDERSTRUCT full = {INT32_MAX - 10, INT32_MAX, 1, 1, 0, &wide};
    PAUSEMENU_SliderMiddle(&full);
    EXPECT_EQ(wide, INT32_MAX - 5);

    // Bars: no range draws empty, a value outside the range is held to it.
    int32_t v = 50;
    MENUSLIDERSTRUCT flat = {50, 50, 1, 1, MENUSLIDER_BAR, &v};
    EXPECT_EQ(PAUSEMENU_BarFill(&flat, 100), 0);
    MENUSLIDERSTRUCT range = {0, 100, 1, 1, MENUSLIDER_BAR, &v};
    v = 500;
    EXPECT_EQ(PAUSEMENU_BarFill(&range, 100), 100);
    v = -5;
    EXPECT_EQ(PAUSEMENU_BarFill(&range, 100), 0);
    v = 25;
    EXPECT_EQ(PAUSEMENU_BarFill(&range, 100), 25);

    // The number formats.
    const struct {
        int format;
        int32_t value;
        const char *text;
    } formats[] = {
        {1, 0x18000, " 1.50000"}, {1, -0x8000, "-0.50000"}, {2, 0x28, " 2.50"},
        {3, 0x8000, " 50.00000%"}, {3, 0x7FFFFFFF, " 3276799.99847%"}, {0, -42, "   -42"},
    };
    for (const auto &f : formats) {
        v = f.value;
        MENUSLIDERSTRUCT s = {INT32_MIN, INT32_MAX, 1, 1, f.format, &v};
        char text[40];
        PAUSEMENU_FormatSlider(text, sizeof text, &s);
        EXPECT_STREQ(text, f.text) << f.format;
    }
}

TEST_F(PauseMenu, ListsKeepAnAbsentValueAndStepInFromOutside)
{
    const int32_t values[3] = {10, 20, 30};
    const char *const texts[3] = {"ten", "twenty", "thirty"};
    int32_t var = 20;
    MENUVALUELISTSTRUCT list = {3, 0, &var, values, texts};
    PAUSEMENUITEMSTRUCT items[1] = {{"l", MENUITEM_VALUELIST, &list, nullptr}};
    PAUSEMENUSTRUCT menu = {1, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, items};
    PAUSEMENU_PushMenu(&menu);
    EXPECT_EQ(list.current, 1);
    var = 25;
    PAUSEMENU_PushMenu(&menu);
    EXPECT_EQ(list.current, 1);
    PAUSEMENU_ValueNext(&list);
    EXPECT_EQ(var, 30);
    PAUSEMENU_ValueNext(&list);
    EXPECT_EQ(var, 10);

    // A saved index outside the list: shown as its number, stepped into
    // the list from its ends; an empty list takes no step.
    int32_t index = 7;
    MENUVALUELISTSTRUCT plain = {3, 7, &index, nullptr, texts};
    char buffer[16];
    EXPECT_STREQ(PAUSEMENU_ListText(&plain, buffer, sizeof buffer), "7");
    PAUSEMENU_ValueNext(&plain);
    EXPECT_EQ(index, 0);
    plain.current = 7;
    PAUSEMENU_ValuePrev(&plain);
    EXPECT_EQ(index, 2);
    MENUVALUELISTSTRUCT empty = {0, 0, &index, nullptr, texts};
    PAUSEMENU_ValueNext(&empty);
    PAUSEMENU_ValuePrev(&empty);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(empty.current, 0);
}

TEST_F(PauseMenu, APauseDuringThePitchOpensTheTickAfterIt)
{
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 1;
    PAUSEMENU_Open(0);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    tick(0);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    EXPECT_EQ(gamestate.play.b[PLAY_PAUSED], 0);
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 0;
    tick(0);
    EXPECT_TRUE(PAUSEMENU_IsOpen());
    EXPECT_EQ(gamestate.play.b[PLAY_PAUSED], 1);
    // A demonstration game never pauses.
    PAUSEMENU_Resume();
    gamestate.play.b[PLAY_DEMOGAME] = 1;
    PAUSEMENU_Open(0);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
}

TEST_F(PauseMenu, TheOpeningButtonIsNoPressAndResumeWithHelpClosesOnlyTheHelp)
{
    gamestate.slots[0].current = MENUBUTTON_RESUME;
    PAUSEMENU_Open(0);
    tick(MENUBUTTON_RESUME); // still held from the pause
    EXPECT_TRUE(PAUSEMENU_IsOpen());
    tick(0);
    press(MENUBUTTON_HELP);
    EXPECT_TRUE(PAUSEMENU_IsHelpShown());
    press(MENUBUTTON_DOWN); // the help page owns the input
    EXPECT_EQ(pausemenu.cursor, rowof(&pausemenu, "Select Controllers"));
    press(MENUBUTTON_RESUME);
    EXPECT_FALSE(PAUSEMENU_IsHelpShown());
    EXPECT_TRUE(PAUSEMENU_IsOpen());
    press(MENUBUTTON_RESUME);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    EXPECT_EQ(gamestate.play.b[PLAY_PAUSED], 0);
}

// The announcer's speech counts at the opening in the streamer's chunks,
// not in the phrases its own ring holds: with no stream set up a long
// after-inning comment is kept, and the instant replay comments however
// many phrases wait in the ring.
TEST_F(PauseMenu, TheOpeningCountsTheStreamersChunksNotTheAnnouncersPhrases)
{
    PBPTEST_Start();
    ASSERT_LT(SNDstreamqueued(), 0) << "no stream in this test";
    PBP_SetEventType(21);
    PBP_SetEventName("Before");
    for (int i = 0; i < 20; i++)
        PBP_QueuePhrase(7);
    int waiting = (pbpqueue.writeindex - pbpqueue.readindex + PBP_RING) % PBP_RING;
    ASSERT_EQ(waiting, 20);
    open();
    EXPECT_EQ((pbpqueue.writeindex - pbpqueue.readindex + PBP_RING) % PBP_RING, waiting) << "nothing dropped";
    EXPECT_STREQ(pbpqueue.currentname, "Before");
    PAUSEMENU_InstantReplay();
    EXPECT_STRNE(pbpqueue.currentname, "Before") << "the replay's comment took the announcer";
    PAUSEMENU_Init();
    PBPTEST_Stop();
}

TEST_F(PauseMenu, RowsFollowTheGame)
{
    struct CASE {
        const char *what;
        void (*set)(void);
        std::vector<const char *> shown, hidden;
    };
    const CASE cases[] = {
        {"dead ball, no pitch chosen", [] {},
         {"Select Controllers", "Fielding View", "Batting View", "Options", "Render Options", "Roster", "Quit"},
         {"Instant Replay", "Chat"}},
        {"live ball", [] { gamestate.play.b[PLAY_DEADBALL] = 0; },
         {"Options"},
         {"Quit", "Roster", "Instant Replay"}},
        {"pitch chosen, at bat", [] {
             gamestate.play.b[PLAY_PITCHKIND] = 2;
             gamestate.play.b[PLAY_ATBATPHASE] = 1;
         },
         {"Quit", "Fielding View"},
         {"Roster", "Batting View"}},
        {"TV camera", [] { gamesettings.cameraoptions[0] = 1; },
         {"Roster"},
         {"Fielding View", "Batting View"}},
        {"linked, live", [] {
             gamesettings.linkedgame = 1;
             gamestate.play.b[PLAY_DEADBALL] = 0;
         },
         {"Chat"},
         {"Select Controllers"}},
        {"manager", [] { EMANAGER_Enable(); },
         {"Options"},
         {"Roster", "Select Controllers", "Quit"}},
    };
    for (const CASE &c : cases) {
        SetUp();
        c.set();
        PAUSEMENU_ShowAllRows();
        PAUSEMENU_HideRows();
        for (const char *row : c.shown)
            EXPECT_TRUE(shown(&pausemenu, row)) << c.what << ": " << row;
        for (const char *row : c.hidden)
            EXPECT_FALSE(shown(&pausemenu, row)) << c.what << ": " << row;
        EMANAGER_Disable();
    }
    // User records hide the difficulty page; the derby shows the pitch rows
    // with "Real" until a derby pitch is on its way.
    SetUp();
    gamesettings.userrecmode = 1;
    gamestate.derbymode = 1;
    gamestate.play.b[PLAY_DERBY] = 1;
    PAUSEMENU_ShowAllRows();
    PAUSEMENU_HideRows();
    EXPECT_FALSE(shown(&optionsmenu, "Difficulty Settings"));
    EXPECT_TRUE(shown(&optionsmenu, "Pitch Type"));
    EXPECT_FALSE(shown(&difficultymenu, "Errors"));
    auto *types = static_cast<MENUVALUELISTSTRUCT *>(optionsmenu.items[OPTIONROW_PITCHTYPE].target);
    EXPECT_EQ(types->count, 10);
    gamestate.play.b[PLAY_DERBYPITCH] = 1;
    PAUSEMENU_ShowAllRows();
    PAUSEMENU_HideRows();
    EXPECT_FALSE(shown(&optionsmenu, "Pitch Type"));
    EXPECT_FALSE(shown(&optionsmenu, "Pitch Hand"));
}

// Television cameras turned on in a manager game stay with that game: the
// next game, a standard one or the derby, starts with them off, so its pause
// menu offers the views again; a manager game keeps the manager's choice.
TEST_F(PauseMenu, TelevisionCamerasEndWithTheManagerGame)
{
    struct CASE {
        const char *what;
        bool manager, derby;
        std::vector<const char *> shown, hidden;
        int tv;
    } const cases[] = {
        {"manager game", true, false, {"Options"}, {"Fielding View", "Batting View"}, 1},
        {"standard game after it", false, false, {"Fielding View", "Batting View"}, {}, 0},
        {"derby after it", false, true, {"Batting View"}, {"Fielding View"}, 0},
        {"manager derby", true, true, {"Batting View"}, {"Fielding View"}, 0},
    };
    for (const CASE &c : cases) {
        SetUp();
        gamesettings.cameraoptions[CAMERAOPTION_TV] = 1; // turned on in the last manager game
        if (c.manager)
            EMANAGER_Enable();
        gamestate.derbymode = c.derby;
        gamestate.play.b[PLAY_DERBY] = c.derby;
        camerastate.dataLoaded = 1; // no camera files needed for the rows
        CAMERA_InitForGame();
        PAUSEMENU_ShowAllRows();
        PAUSEMENU_HideRows();
        EXPECT_EQ(gamesettings.cameraoptions[CAMERAOPTION_TV], c.tv) << c.what;
        EXPECT_EQ(CAMERA_TVCameraOn(), c.tv) << c.what;
        for (const char *row : c.shown)
            EXPECT_TRUE(shown(&pausemenu, row)) << c.what << ": " << row;
        for (const char *row : c.hidden)
            EXPECT_FALSE(shown(&pausemenu, row)) << c.what << ": " << row;
        CAMERA_FreeDefinitions();
        EMANAGER_Disable();
    }
}

TEST_F(PauseMenu, DifficultyLevelReplacesTheWordAndAMatchingEditSelectsItsPreset)
{
    open();
    cursorto("Options");
    press(MENUBUTTON_CHOOSE);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &optionsmenu);
    press(MENUBUTTON_CHOOSE); // "Difficulty Settings"
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &difficultymenu);
    press(MENUBUTTON_INCREASE); // Beginner -> Rookie
    EXPECT_EQ(gamesettings.presetindex, 1);
    EXPECT_EQ(gamesettings.gameplayword, 0x1471u);
    char buffer[16];
    const struct {
        int row;
        const char *text;
    } info[] = {{DIFFROW_SPEED, "Slow"}, {DIFFROW_PLAYERSKILL, "Rookie"}, {DIFFROW_CPUSKILL, "Normal"}};
    for (const auto &r : info) {
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(difficultymenu.items[r.row].target);
        EXPECT_STREQ(PAUSEMENU_ListText(list, buffer, sizeof buffer), r.text) << r.row;
    }
    // The information rows cannot be edited.
    press(MENUBUTTON_DOWN);
    EXPECT_EQ(difficultymenu.cursor, DIFFROW_AID);

    // A custom word edited to equal preset 3's selects preset 3.
    gamesettings.presetindex = GAMEPLAY_CUSTOMPRESET;
    gamesettings.customword = 0x1234;
    gamesettings.gameplayword = gameplaypresetwords[3];
    tick(0);
    EXPECT_EQ(gamesettings.presetindex, 3);
    EXPECT_STREQ(PAUSEMENU_ListText(&difficultylevellist, buffer, sizeof buffer), "All-Star");
    // Stepping up from a preset the list has no entry for goes to the first.
    difficultymenu.cursor = DIFFROW_LEVEL;
    press(MENUBUTTON_INCREASE);
    EXPECT_EQ(gamesettings.presetindex, 0);
    EXPECT_EQ(gamesettings.gameplayword, gameplaypresetwords[0]);
}

TEST_F(PauseMenu, OptionsWriteTheSettingsAndARemoteOwnerLeavesThisMachinesAlone)
{
    gamesettings.pitchradar = 1;
    soundoptions.effects = 0x9000;
    open();
    cursorto("Options");
    press(MENUBUTTON_CHOOSE);
    cursorto("Radar Gun");
    press(MENUBUTTON_INCREASE);
    EXPECT_EQ(gamesettings.pitchradar, 0);
    cursorto("SFX Volume");
    press(MENUBUTTON_INCREASE);
    EXPECT_EQ(soundoptions.effects, 0x9000 + 2048);
    tick(0x200);
    tick(0x200 | MENUBUTTON_DECREASE);
    tick(0);
    EXPECT_EQ(soundoptions.effects, 0x9000 + 2048 - 8192);
    press(MENUBUTTON_CHOOSEMAX);
    EXPECT_EQ(soundoptions.effects, 65536);

    // In a linked game the remote owner's moves reach no machine setting.
    gamestate.linkplay = 1;
    pausemenustate.ownerSlot = 2;
    ASSERT_FALSE(PAUSEMENU_OwnerIsLocal());
    gamestate.slots[2].current = MENUBUTTON_DECREASE;
    PAUSEMENU_Tick();
    EXPECT_EQ(soundoptions.effects, 65536);
    gamestate.slots[2].current = 0;
    PAUSEMENU_Tick();
    optionsmenu.cursor = OPTIONROW_RADAR;
    gamestate.slots[2].current = MENUBUTTON_INCREASE;
    PAUSEMENU_Tick();
    EXPECT_EQ(gamesettings.pitchradar, 0);
}

// The Radar Gun row decides whether the pitches after the menu show their
// speed: set Off there, a pitch posts no plaque; set On again, it does.
TEST_F(PauseMenu, TheRadarGunRowTurnsThePitchSpeedOffAndOn)
{
    LEAGUE_DefaultSettings(); // the radar on
    gamestate.ball.velocity16[0] = 22 << 16; // 86 on the radar
    const struct {
        const char *shown;
        int posted;
    } steps[] = {{"Off", 0}, {"On", 1}};
    char buffer[32];
    for (const auto &step : steps) {
        open();
        cursorto("Options");
        press(MENUBUTTON_CHOOSE);
        cursorto("Radar Gun");
        press(MENUBUTTON_INCREASE);
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(optionsmenu.items[OPTIONROW_RADAR].target);
        EXPECT_STREQ(PAUSEMENU_ListText(list, buffer, sizeof buffer), step.shown);
        press(MENUBUTTON_RESUME);
        ASSERT_FALSE(PAUSEMENU_IsOpen());
        overlaystate.slotCount = 0;
        EXPECT_EQ(FLOW_ShowPitchSpeed(), 86);
        EXPECT_EQ(OVERLAY_IsShown(OVERLAY_ID_PITCH_SPEED), step.posted) << step.shown;
    }
}

TEST_F(PauseMenu, ViewListsFollowTheCursorAndIgnoreASavedChoiceWithoutARow)
{
    camerastate.viewChoice[0] = 7; // "Locked": no row in the batting list
    open();
    cursorto("Batting View");
    press(MENUBUTTON_CHOOSE);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &battingviewmenu);
    EXPECT_EQ(battingviewmenu.cursor, 0);
    tick(0);
    EXPECT_EQ(camerastate.viewChoice[0], 7);
    press(MENUBUTTON_DOWN);
    EXPECT_EQ(camerastate.viewChoice[0], 3); // "Press Level Cam"
    EXPECT_EQ(gamesettings.cameras[1], 3);
    press(MENUBUTTON_CHOOSE);
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &pausemenu);

    camerastate.viewChoice[1] = 0;
    cursorto("Fielding View");
    press(MENUBUTTON_CHOOSE);
    EXPECT_EQ(fieldingviewmenu.cursor, 4); // Ground Level
}

TEST_F(PauseMenu, CameraKeys)
{
    const uint16_t *table = CONTROL_ActionTable(0);
    auto changecamera = [&](int view) {
        camerastate.mode = view == 0 ? CAMMODE_BATTING : 1;
        gamestate.slots[0].newpressed = table[3];
        gamestate.slots[0].current = table[3];
        PAUSEMENU_CameraKeys();
        gamestate.slots[0].newpressed = 0;
        gamestate.slots[0].current = 0;
    };
    gamestate.play.b[PLAY_BATTINGSIDE] = 1; // slot 0 on the home side fields
    camerastate.viewChoice[1] = 4;           // Aerial
    changecamera(1);
    EXPECT_EQ(camerastate.viewChoice[1], 0); // Ground Level, not Head Cam
    gamestate.play.b[PLAY_BATTINGSIDE] = 0;
    camerastate.viewChoice[0] = 4;
    changecamera(0);
    EXPECT_EQ(camerastate.viewChoice[0], 5); // the batting view has Head Cam
    changecamera(0);
    EXPECT_EQ(camerastate.viewChoice[0], 0);

    // F keys: Ctrl blocks them, F6 does nothing in the fielding view.
    camerastate.mode = 1;
    camerastate.viewChoice[1] = 2;
    keystatetable[SCAN_CTRL] = 1;
    keystatetable[0x3C] = 1; // F2
    PAUSEMENU_CameraKeys();
    EXPECT_EQ(camerastate.viewChoice[1], 2);
    keystatetable[SCAN_CTRL] = 0;
    PAUSEMENU_CameraKeys();
    EXPECT_EQ(camerastate.viewChoice[1], 1);
    keystatetable[0x3C] = 0;
    keystatetable[0x40] = 1; // F6
    PAUSEMENU_CameraKeys();
    EXPECT_EQ(camerastate.viewChoice[1], 1);
    keystatetable[0x40] = 0;

    // No key acts during a blend.
    CAMERAVIEWSTRUCT target = cameraview;
    target.eyeX += 1000;
    CAMERA_StartBlend(&target);
    ASSERT_NE(CAMERA_GetBlendProgress(), -1);
    keystatetable[0x3B] = 1;
    PAUSEMENU_CameraKeys();
    EXPECT_EQ(camerastate.viewChoice[1], 1);
}

TEST_F(PauseMenu, TheKeyboardOwnsTheSharedMenuInAComputerGame)
{
    // A watched game: no slot on a side, the keyboard joins controller 1,
    // which has no pad behind it.
    gamestate.play.b[PLAY_CONTROLSIDE] = CONTROLSIDE_NONE;
    ASSERT_EQ(JOY_KeyboardSlot(), 1);
    ASSERT_FALSE(CONTROL_DevicePresent(1));
    driver = 1;
    PAUSEMENU_Open(1);
    tick(0);
    pausemenustate.ownerSlot = 0;
    ASSERT_EQ(pausemenu.cursor, rowof(&pausemenu, "Select Controllers"));
    press(MENUBUTTON_DOWN);
    EXPECT_EQ(pausemenustate.ownerSlot, 1);
    EXPECT_EQ(pausemenu.cursor, rowof(&pausemenu, "Fielding View"));
    cursorto("Quit");
    press(MENUBUTTON_CHOOSE);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &quitmenu);
    EXPECT_EQ(quitmenu.cursor, 1); // "No"
    press(MENUBUTTON_DOWN);
    press(MENUBUTTON_CHOOSE);
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_QUIT);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
}

} // namespace
