// The pause menu's pages as the keyboard reaches them through the game's
// own reading of the controllers: whichever side the keyboard plays for
// (or none, when it feeds another slot), and with a pad beside it, each
// page answers the keys that opened the menu and Esc leaves it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/lineup.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/sys/key.h"
#include "platform/joystick.h"

namespace {

enum { KEY_ESC = 0x01, KEY_ENTER = 0x1C, KEY_UP = 0x48, KEY_DOWN = 0x50, KEY_LEFT = 0x4B, KEY_RIGHT = 0x4D, KEY_3 = 0x04 };
enum { TAP_TICKS = 5 }; // a person's tap: about 90 ms

struct Arrangement {
    const char *name;
    int keyboard; // the keyboard's side: 0 home, 1 visitors, 2 none
    int pad;      // a pad in slot 1 and its side, -1 no pad
};

class PauseKeys : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(initmemsize(1 << 20), 0);
        std::memset(&gamestate, 0, sizeof gamestate);
        gamesettings = {};
        gamesettings.gameplayword = gameplaypresetwords[0];
        camerastate = {};
        clearkeys();
        platnulljoyreset();
        JOY_Forget();
    }
    void TearDown() override
    {
        clearkeys();
        PAUSEMENU_Init();
        JOY_Forget();
        platnulljoyreset();
        exitmem();
    }
    static void clearkeys(void)
    {
        for (auto &k : keystatetable)
            k.store(0);
    }
    // A fresh game between pitches with the controllers so arranged.
    void arrange(const Arrangement &a)
    {
        PAUSEMENU_Init();
        platnulljoyreset();
        if (a.pad >= 0)
            platnulljoyplug(0, "pad", 4, 0);
        JOY_Forget();
        JOY_Enumerate();
        JOY_SetKeyboardMerge(1);
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        gamestate.play.b[PLAY_DEADBALL] = 1;
        gamestate.play.b[PLAY_PITCHKIND] = 13;
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        gamestate.play.b[PLAY_CONTROLSIDE] = static_cast<uint8_t>(a.keyboard);
        if (a.pad >= 0)
            gamestate.play.b[PLAY_CONTROLSIDE + 1] = static_cast<uint8_t>(a.pad);
        CONTROL_ResetSlots();
        for (int i = 0; i < PAUSEMENU_SLOTS; i++)
            gamestate.slots[i].current = gamestate.slots[i].newpressed = 0;
    }
    // One logic tick as the game loop runs it: the controllers, then the
    // menus.
    static void tick(void)
    {
        CONTROL_PollAll();
        PAUSEMENU_Tick();
    }
    static void tap(int scan)
    {
        keystatetable[scan].store(1);
        for (int i = 0; i < TAP_TICKS; i++)
            tick();
        keystatetable[scan].store(0);
        for (int i = 0; i < TAP_TICKS; i++)
            tick();
    }
    static int rowof(const PAUSEMENUSTRUCT *menu, const char *text)
    {
        for (int i = 0; i < menu->itemCount; i++)
            if (std::strcmp(menu->items[i].text, text) == 0)
                return i;
        return -1;
    }
    // Down to the row, then Enter.
    static bool choose(const char *text)
    {
        PAUSEMENUSTRUCT *menu = PAUSEMENU_GetCurrentMenu();
        int row = menu != nullptr ? rowof(menu, text) : -1;
        if (row < 0)
            return false;
        for (int n = 0; n < menu->itemCount && menu->cursor != row; n++)
            tap(KEY_DOWN);
        if (menu->cursor != row)
            return false;
        tap(KEY_ENTER);
        return PAUSEMENU_GetCurrentMenu() != menu;
    }
};

const Arrangement arrangements[] = {
    {"keyboard home", 0, -1},
    {"keyboard visitors", 1, -1},
    {"keyboard on no side", 2, -1},
    {"keyboard home, pad visitors", 0, 1},
    {"keyboard on no side, pad home", 2, 0},
    {"keyboard on no side, pad on no side", 2, 2},
    {"keyboard visitors, pad on no side", 1, 2},
};

// Each page by the rows chosen to reach it from the pause menu.
struct Page {
    const char *rows[2];
};
const Page pages[] = {
    {{nullptr, nullptr}}, // the pause menu itself
    {{"Select Controllers", nullptr}},
    {{"Fielding View", nullptr}},
    {{"Batting View", nullptr}},
    {{"Options", nullptr}},
    {{"Options", "Difficulty Settings"}},
    {{"Render Options", nullptr}},
    {{"Roster", nullptr}},
    {{"Quit", nullptr}},
};

TEST_F(PauseKeys, EveryPageAnswersTheKeyboardAndEscLeavesItWhateverTheSides)
{
    for (const Arrangement &a : arrangements) {
        for (const Page &p : pages) {
            std::string what = std::string(a.name) + " / " + (p.rows[0] ? p.rows[0] : "pause menu") +
                               (p.rows[1] ? std::string(" / ") + p.rows[1] : "");
            arrange(a);
            tap(KEY_ESC);
            ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &pausemenu) << what;
            for (const char *row : p.rows) {
                if (row != nullptr) {
                    ASSERT_TRUE(choose(row)) << what << ": " << row;
                }
            }
            PAUSEMENUSTRUCT *page = PAUSEMENU_GetCurrentMenu();
            ASSERT_NE(page, nullptr) << what;
            if (page == &controllersmenu) {
                // The keyboard moves its own icon, toward the middle from
                // a side, to the home side from the middle; and back.
                int from = PAUSEMENU_ChosenSide(0);
                tap(from == 0 ? KEY_LEFT : KEY_RIGHT);
                EXPECT_NE(PAUSEMENU_ChosenSide(0), from) << what;
                tap(from == 0 ? KEY_RIGHT : KEY_LEFT);
                EXPECT_EQ(PAUSEMENU_ChosenSide(0), from) << what;
            } else if (page == &lineupmenu) {
                // Key 3 shows the other side's lineup, and back.
                int from = lineuppage.side;
                tap(KEY_3);
                EXPECT_NE(lineuppage.side, from) << what;
                tap(KEY_3);
                EXPECT_EQ(lineuppage.side, from) << what;
            } else {
                int from = page->cursor;
                tap(KEY_DOWN);
                EXPECT_NE(page->cursor, from) << what;
                tap(KEY_UP);
                EXPECT_EQ(page->cursor, from) << what;
            }
            tap(KEY_ESC);
            EXPECT_FALSE(PAUSEMENU_IsOpen()) << what;
            EXPECT_EQ(gamestate.play.b[PLAY_PAUSED], 0) << what;
            EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], a.keyboard) << what; // nothing moved in the end
        }
    }
}

// The road a player took: the keyboard moved to the middle through the
// page, the game resumed, the menu and the page opened again; the keyboard
// brings itself back to the home side and the game goes on.
TEST_F(PauseKeys, TheKeyboardComesBackFromTheMiddle)
{
    arrange({"keyboard home", 0, -1});
    tap(KEY_ESC);
    ASSERT_TRUE(choose("Select Controllers"));
    tap(KEY_LEFT);
    tap(KEY_ESC);
    ASSERT_FALSE(PAUSEMENU_IsOpen());
    ASSERT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], CONTROLSIDE_NONE);
    ASSERT_EQ(JOY_KeyboardSlot(), 1); // the keyboard now feeds slot 1
    for (int i = 0; i < 20; i++)
        tick();
    tap(KEY_ESC);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &pausemenu);
    ASSERT_TRUE(choose("Select Controllers"));
    tap(KEY_RIGHT);
    EXPECT_EQ(PAUSEMENU_ChosenSide(0), 0);
    tap(KEY_ESC);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], 0);
}

} // namespace
