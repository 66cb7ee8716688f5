// The game's controllers: joysticks classed by their buttons, their axes
// and buttons read into the game's word, and the keyboard alone or joined
// to a joystick.
#include <gtest/gtest.h>

#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/sys/joy.h"
#include "lib/sys/key.h"
#include "lib/sys/wintest.h"
#include "platform/joystick.h"

namespace {

struct GameJoy : ::testing::Test {
    void SetUp() override
    {
        ASSERT_GT(initmemsize(1 << 20), 0);
        gamestate = GAMESTATESTRUCT{};
        for (int s = 0; s < GAME_CONTROLSLOTS; s++)
            gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
        platnulljoyreset();
        for (auto &k : keystatetable)
            k.store(0);
    }
    // No key a test pressed stays held into the next test's game.
    void TearDown() override
    {
        JOY_Forget();
        platnulljoyreset();
        for (auto &k : keystatetable)
            k.store(0);
        exitmem();
    }
    // Pads with these button counts, in order, then enumerated.
    void pads(std::initializer_list<int> buttons)
    {
        platnulljoyreset();
        int id = 0;
        for (int b : buttons)
            platnulljoyplug(id++, "pad", b, 0);
        JOY_Forget();
        JOY_Enumerate();
    }
};

// The three usable pads found first become controllers 1-3; a pad with one
// button is never usable.
TEST_F(GameJoy, DeviceTypesByButtonCount)
{
    struct Case {
        int buttons, type;
    };
    const Case cases[] = {{2, 3}, {3, 3}, {4, 2}, {7, 2}, {8, 1}, {9, 1}, {10, 4}, {12, 4}};
    for (const Case &c : cases) {
        pads({1, c.buttons});
        EXPECT_EQ(JOY_DeviceCount(), 2) << c.buttons;
        EXPECT_EQ(JOY_IsPresent(1), 1) << c.buttons;
        EXPECT_EQ(JOY_DeviceType(1), c.type) << c.buttons;
        EXPECT_EQ(JOY_IsPresent(2), 0) << c.buttons;
    }
    pads({1});
    EXPECT_EQ(JOY_DeviceCount(), 1);
    EXPECT_EQ(JOY_IsPresent(1), 0);
    EXPECT_EQ(JOY_DeviceType(1), 0);
    EXPECT_EQ(JOY_IsPresent(0), 1);
    EXPECT_EQ(JOY_DeviceType(0), 0);

    pads({4, 2, 10, 8});
    EXPECT_EQ(JOY_DeviceCount(), 5);
    EXPECT_EQ(JOY_DeviceType(1), 2);
    EXPECT_EQ(JOY_DeviceType(2), 3);
    EXPECT_EQ(JOY_DeviceType(3), 4);
    EXPECT_EQ(JOY_IsPresent(4), 0); // only three joysticks are controllers
    EXPECT_EQ(JOY_ReadController(4, 1), 0u);
}

// A pad that can no longer be read is no longer usable.
TEST_F(GameJoy, APadThatFailsToReadIsDropped)
{
    pads({4});
    platnulljoymove(0, 32768, 32768, 1);
    EXPECT_EQ(JOY_ReadController(1, 1), 0x10u);
    platnulljoyunplug(0);
    EXPECT_EQ(JOY_ReadController(1, 1), 0u);
    EXPECT_EQ(JOY_IsPresent(1), 0);
}

TEST_F(GameJoy, AxesGiveDirectionsOutsideTheMiddleHalf)
{
    pads({4});
    struct Case {
        uint32_t x, y, word;
    };
    const Case cases[] = {
        {32768, 32768, 0x0}, {0, 32768, 0x8}, {16383, 32768, 0x8}, {16384, 32768, 0x0}, {49150, 32768, 0x0},
        {49151, 32768, 0x4}, {65535, 65535, 0x6}, {32768, 0, 0x1}, {0, 0, 0x9}, {65535, 0, 0x5},
    };
    for (const Case &c : cases) {
        platnulljoymove(0, c.x, c.y, 0);
        EXPECT_EQ(JOY_ReadController(1, 1), c.word) << c.x << "," << c.y;
    }
}

TEST_F(GameJoy, ButtonMapsByDeviceType)
{
    struct Case {
        int buttons;      // of the pad
        uint32_t pressed; // bit n: button n + 1
        int ingame;
        uint32_t word;
    };
    const Case cases[] = {
        {10, 0x001, 1, 0x10},   {10, 0x002, 1, 0x800},  {10, 0x004, 1, 0x40},   {10, 0x008, 1, 0x20},
        {10, 0x010, 1, 0x200},  {10, 0x020, 1, 0x400},  {10, 0x040, 1, 0x1000}, {10, 0x080, 1, 0x2000},
        {10, 0x100, 1, 0x100},  {10, 0x200, 1, 0x80},   {12, 0x800, 1, 0x0},    {10, 0x001, 0, 0x100},
        {10, 0x004, 0, 0x80},   {10, 0x002, 0, 0x0},    {8, 0x001, 1, 0x10},    {8, 0x002, 1, 0x40},
        {8, 0x004, 1, 0x800},   {8, 0x008, 1, 0x20},    {9, 0x0F0, 1, 0x3600},  {9, 0x100, 1, 0x0},
        {8, 0x001, 0, 0x800},   {8, 0x002, 0, 0x80},    {8, 0x004, 0, 0x40},    {8, 0x008, 0, 0x100},
        {5, 0x00F, 1, 0x870},   {5, 0x010, 1, 0x0},     {6, 0x001, 0, 0x100},   {6, 0x008, 0, 0x80},
        {6, 0x004, 0, 0x0},     {2, 0x001, 1, 0x10},    {2, 0x002, 1, 0x20},    {2, 0x003, 1, 0x40},
        {3, 0x004, 1, 0x0},     {2, 0x001, 0, 0x10},    {2, 0x002, 0, 0x800},   {2, 0x003, 0, 0x20},
    };
    for (const Case &c : cases) {
        pads({c.buttons});
        platnulljoymove(0, 32768, 32768, c.pressed);
        EXPECT_EQ(JOY_ReadController(1, c.ingame), c.word)
            << c.buttons << " buttons " << std::hex << c.pressed << " in game " << c.ingame;
    }
    // The full menus add a button of the 4-7 and the 10-button pads.
    pads({6});
    JOY_SetFullMenus();
    platnulljoymove(0, 32768, 32768, 0x4);
    EXPECT_EQ(JOY_ReadController(1, 0), 0x800u);
    JOY_SetShortMenus();
    EXPECT_EQ(JOY_ReadController(1, 0), 0u);
}

enum { KEYENTER = 0x1C, KEYESC = 0x01, KEYUP = 0x48, KEYS = 0x1F, KEYD = 0x20, KEYW = 0x11, KEYALT = 0x38,
       KEYCTRL = 0x1D, KEY1 = 0x02, KEYTAB = 0x0F };

void keys(std::initializer_list<int> down)
{
    for (auto &k : keystatetable)
        k.store(0);
    for (int scan : down)
        keystatetable[scan].store(1);
}

TEST_F(GameJoy, KeyboardTables)
{
    struct Case {
        std::initializer_list<int> down;
        int ingame, word;
    };
    const Case cases[] = {
        {{KEYENTER}, 1, 0x10},          {{KEYENTER, KEYESC, KEYUP}, 1, 0x91},
        {{KEYS, KEYD, KEYW}, 1, 0x860}, {{KEYALT, KEY1}, 1, 0x240},
        {{KEYENTER}, 0, 0x80},          {{KEYENTER, KEYESC}, 0, 0x80}, // the first held key only
        {{KEYESC, KEYCTRL}, 0, 0x100},  {{KEYALT}, 0, 0x20},
        {{KEYTAB}, 0, 0x0},             {{KEYS}, 0, 0x0},
    };
    for (const Case &c : cases) {
        keys(c.down);
        EXPECT_EQ(JOY_ReadKeyboard(c.ingame, 0), c.word) << c.ingame << " " << std::hex << c.word;
    }
    // Typing a chat line leaves only the first nine keys to the game.
    keys({KEYENTER, KEYS, KEYUP});
    JOY_BeginTextEntry();
    EXPECT_EQ(JOY_ReadKeyboard(1, 0), 0x11);
    JOY_EndTextEntry();
    EXPECT_EQ(JOY_ReadKeyboard(1, 0), 0x811);
    JOY_DisableKeyboard();
    EXPECT_EQ(JOY_ReadKeyboard(1, 0), 0);
    JOY_EnableKeyboard();
    // The full menu table adds Tab.
    keys({KEYTAB});
    JOY_SetFullMenus();
    EXPECT_EQ(JOY_ReadKeyboard(0, 0), 0x10);
    JOY_SetShortMenus();
}

// Without a slot of its own the keyboard joins the pad's word: on a pad
// with two buttons its third and fourth action buttons press the pad's two.
TEST_F(GameJoy, KeyboardJoinsAPadWhenItHasNoSlot)
{
    pads({2});
    gamestate.play.b[PLAY_CONTROLSIDE + 1] = 1;
    keys({KEYD});
    EXPECT_EQ(JOY_ReadController(1, 1), 0x20u);
    EXPECT_EQ(JOY_ReadController(0, 1), 0u);
    keys({KEYS, KEYUP});
    EXPECT_EQ(JOY_ReadController(1, 1), 0x11u);
    JOY_SetKeyboardMerge(0);
    EXPECT_EQ(JOY_ReadController(1, 1), 0x10u); // its directions are dropped
    JOY_SetKeyboardMerge(1);
    // With a slot of its own the keyboard is controller 0's alone.
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    keys({KEYD});
    EXPECT_EQ(JOY_ReadController(0, 1), 0x40u);
    EXPECT_EQ(JOY_ReadController(1, 1), 0u);
    // In the menus nothing is joined.
    gamestate.play.b[PLAY_CONTROLSIDE] = CONTROLSIDE_NONE;
    keys({KEYENTER});
    EXPECT_EQ(JOY_ReadController(0, 0), 0x80u);
    EXPECT_EQ(JOY_ReadController(1, 0), 0u);
}

TEST_F(GameJoy, KeyboardJoinsTheFirstControllerWithASide)
{
    pads({4, 4, 4});
    keys({KEYENTER});
    struct Case {
        int sides[4];
        int joined;
    };
    const Case cases[] = {
        {{2, 1, 0, 1}, 1}, {{2, 2, 0, 1}, 2}, {{2, 2, 2, 1}, 3}, {{2, 2, 2, 2}, 1}, {{0, 1, 1, 1}, 0},
    };
    for (const Case &c : cases) {
        for (int n = 0; n < 4; n++)
            gamestate.play.b[PLAY_CONTROLSIDE + n] = static_cast<uint8_t>(c.sides[n]);
        for (int n = 0; n < 4; n++)
            EXPECT_EQ(JOY_ReadController(n, 1), n == c.joined ? 0x10u : 0u) << c.joined << " " << n;
    }
}

} // namespace

// Keys tapped by a person between two of the game's polls (a frame being
// drawn): the pause key and a cursor key each reach the keyboard's word
// once, as a press, and not again.
TEST_F(GameJoy, TappedKeysReachTheWordOnce)
{
    resetinput();
    initkey();
    ASSERT_GT(openandsettle(640, 480, 0), 1u);
    gamestate.play.b[PLAY_CONTROLSIDE] = 0; // the keyboard plays for the home club
    struct {
        int scan, extended;
        uint32_t bit;
    } taps[] = {{SCAN_ESC, 0, 0x80}, {0x50, 1, 0x2}}; // Esc: pause; Down
    for (const auto &t : taps) {
        platkeyevent(t.scan, t.extended, 1, 1);
        platkeyevent(t.scan, t.extended, 0, 1);
        settle();
        EXPECT_EQ(JOY_ReadController(0, 1) & t.bit, t.bit) << t.scan;
        EXPECT_EQ(JOY_ReadController(0, 1) & t.bit, 0u) << t.scan;
    }
    resetinput();
}
