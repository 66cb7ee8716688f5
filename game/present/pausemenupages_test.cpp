// The pause menu's own pages: the controllers page and its user-record
// dialog, the chat page, and the replay overlay's progress bar and help.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"

namespace {

class PausePages : public testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&gamestate, 0, sizeof gamestate);
        gamesettings = {};
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        gamestate.play.b[PLAY_DEADBALL] = 1;
        gamestate.play.b[PLAY_PITCHKIND] = 13;
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        gamestate.play.b[PLAY_CONTROLSIDE] = 1; // the keyboard with the visitors
        PAUSEMENU_Init();
        PAUSEMENU_Open(0);
        tick(0);
    }
    // No menu stays open for a later test in the same process.
    void TearDown() override
    {
        PAUSEMENU_Init();
    }
    void tick(int held)
    {
        gamestate.slots[0].current = static_cast<uint16_t>(held);
        PAUSEMENU_Tick();
    }
    void press(int bits)
    {
        tick(bits);
        tick(0);
    }
    void opencontrollers(void)
    {
        PAUSEMENU_PushMenu(&controllersmenu);
        pausemenustate.justOpened = 1;
        tick(0);
    }
};

TEST_F(PausePages, ControllersMoveThroughTheMiddleAndApplyOnLeaving)
{
    ASSERT_TRUE(CONTROL_DevicePresent(0));
    opencontrollers();
    press(MENUBUTTON_INCREASE);
    EXPECT_EQ(PAUSEMENU_ChosenSide(0), CONTROLSIDE_NONE); // visitors -> middle
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], 1);     // nothing applied yet
    press(MENUBUTTON_INCREASE);
    EXPECT_EQ(PAUSEMENU_ChosenSide(0), 0); // -> home
    press(MENUBUTTON_INCREASE);
    EXPECT_EQ(PAUSEMENU_ChosenSide(0), 0); // stays at the right end
    press(MENUBUTTON_RESUME);
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], 0);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
}

TEST_F(PausePages, LeavingWithoutAMoveTouchesNoSide)
{
    // A slot that drives a player keeps him when nothing moved.
    ACTORSTRUCT *runner = &gamestate.actors[12];
    gamestate.slots[0].actor = runner;
    runner->control = &gamestate.slots[0];
    opencontrollers();
    press(MENUBUTTON_RESUME);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    EXPECT_EQ(gamestate.slots[0].actor, runner);
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], 1);
}

TEST_F(PausePages, UserRecordsWithTwoControllersOnSidesAsk)
{
    gamesettings.userrecmode = 1;
    gamesettings.userrecside = 1;
    ASSERT_TRUE(USERREC_GameCounts());
    gamestate.play.b[PLAY_CONTROLSIDE + 4] = 0; // a second controller, at home
    opencontrollers();
    press(MENUBUTTON_RESUME);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &userrecordmenu);
    EXPECT_EQ(userrecordmenu.cursor, 3); // "Cancel"
    press(MENUBUTTON_CHOOSE);            // Cancel: back on the page, sides kept
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &controllersmenu);
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE + 4], 0);
    press(MENUBUTTON_BACK);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &userrecordmenu);
    press(MENUBUTTON_DOWN);
    press(MENUBUTTON_CHOOSE); // Continue: no more user records, the game goes on
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    EXPECT_FALSE(USERREC_GameCounts() && gamesettings.userrecmode != 0);
}

TEST_F(PausePages, ChatKeepsNineLinesAndTypesPrintableCharactersUpTo63)
{
    PAUSEMENU_ChatOpenClose(1);
    EXPECT_EQ(pausemenustate.textEntry, 1);
    for (int n = 0; n < 12; n++)
        PAUSEMENU_ChatAddLine(std::to_string(n).c_str(), PAUSEMENU_CHATSENT);
    int shown = 0;
    for (int i = pausemenuchat.tail; i != pausemenuchat.head; i = (i + 1) % PAUSEMENU_CHATLINES)
        shown++;
    EXPECT_EQ(shown, 9);
    EXPECT_STREQ(pausemenuchat.lines[pausemenuchat.tail], "3"); // the oldest three dropped

    const int keys[] = {'a', 7, 200, 27, '~', 8, 'b'};
    for (int k : keys)
        PAUSEMENU_ChatKey(k);
    EXPECT_STREQ(pausemenuchat.typed, "ab");
    for (int n = 0; n < 100; n++)
        PAUSEMENU_ChatKey('i');
    size_t length = std::strlen(pausemenuchat.typed);
    EXPECT_LE(length, 63u);
    EXPECT_GE(length, 2u);
    PAUSEMENU_ChatKey(13);
    EXPECT_EQ(pausemenuchat.typed[0], 0);
}

TEST_F(PausePages, TheReplayBarAndHelp)
{
    const struct {
        int shown, count, width;
    } bars[] = {{1, 100, 4}, {100, 100, 400}, {0, 0, 0}, {250, 100, 400}, {-3, 100, 0}};
    for (const auto &b : bars)
        EXPECT_EQ(OVERLAY_ReplayBarWidth(b.shown, b.count, 400.0f), b.width) << b.shown << "/" << b.count;
    EXPECT_EQ(OVERLAY_ReplayHelpPage(7)->rowCount, 15);
    EXPECT_EQ(OVERLAY_ReplayHelpPage(3)->rowCount, 8);
    EXPECT_STREQ(OVERLAY_ReplayHelpPage(7)->rows[14][3], "Toggle Help");
}

} // namespace
