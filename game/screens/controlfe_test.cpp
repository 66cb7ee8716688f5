// The controller screen: what a suspended game brings back to it (the
// controllers' sides and modes, manager play) run whole on the kit's
// layout, and the season's other games it copies for the overlays.
#include "game/fe/feflow.h"
#include "game/league/league.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/present/present.h"
#include "game/screens/screens.h"
#include "game/screens/screenstest.h"
#include "game/shell/control.h"
#include "game/shell/gamestate.h"

namespace {

struct ControlScreen : ScreenRun {
    void SetUp() override
    {
        ScreenRun::SetUp();
        gamestate = GAMESTATESTRUCT{};
        gamesettings.gamemode = GAMEMODE_EXHIBITION;
        gamesettings.userrecmode = 0;
        gamesettings.managermode = 0;
        gamesettings.presetindex = 1;
        MATCHUP_SetTeam(0, 2);
        MATCHUP_SetTeam(1, 13);
        EMANAGER_ResetState();
        fenextscreen = felastscreen = ferunningscreen = feflowended = 0;
    }
    void TearDown() override
    {
        SAVE_FreeGameImage();
        EMANAGER_ResetState();
        ScreenRun::TearDown();
    }
};

// A game left with its controllers as given is held; the screen opens in
// the flow that resumes it and PLAY is pressed. Only the keyboard is
// plugged in, so controllers 1-3 leave their sides at the first frame and
// the sides of slots 0 and 4-7 and the modes of all eight are what the
// image brought. Values no game writes count as no side, standard control
// and no manager.
TEST_F(ControlScreen, ASuspendedGameBringsBackItsControllersAndManagerPlay)
{
    enum { NONE = 2, MANAGER = 3 };
    struct CASE {
        const char *what;
        uint8_t sides[8], modes[8], manager;
        int slot0side, slot4to7[4];
        uint8_t expectmodes[8];
        bool manageron;
        int managerbyte; // the settings' byte once the game starts
    } cases[] = {
        {"as left", {1, 2, 2, 2, 0, 1, 2, 2}, {0, 0, 0, 0, MANAGER, 0, MANAGER, 0}, 0,
         1, {0, 1, NONE, NONE}, {0, 0, 0, 0, MANAGER, 0, MANAGER, 0}, false, 0},
        {"damaged sides and modes", {7, 2, 2, 2, 3, 255, 0, 1}, {1, 0, 0, 0, 2, 255, MANAGER, 9}, 0,
         NONE, {NONE, NONE, 0, 1}, {0, 0, 0, 0, 0, 0, MANAGER, 0}, false, 0},
        {"the visitors managed", {2, 2, 2, 2, 2, 2, 2, 2}, {MANAGER, 0, 0, 0, 0, 0, 0, 0}, 2,
         1, {NONE, NONE, NONE, NONE}, {MANAGER, 0, 0, 0, 0, 0, 0, 0}, true, 2},
        {"the home club managed", {2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, 1,
         0, {NONE, NONE, NONE, NONE}, {0, 0, 0, 0, 0, 0, 0, 0}, true, 1},
        {"a damaged manager byte", {0, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, 9,
         0, {NONE, NONE, NONE, NONE}, {0, 0, 0, 0, 0, 0, 0, 0}, false, 0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        gamestate = GAMESTATESTRUCT{};
        for (int slot = 0; slot < 8; slot++) {
            gamestate.play.b[PLAY_CONTROLSIDE + slot] = c.sides[slot];
            gamestate.slots[slot].mode = c.modes[slot];
        }
        gamesettings.managermode = c.manager;
        gamesettings.presetindex = 1;
        SAVE_SetGameImage(SAVE_BuildGameImage("held"));
        // What the menus did meanwhile is not what the game had.
        for (int slot = 0; slot < 8; slot++) {
            MATCHUP_SetControllerSide(slot, 1);
            CONTROL_SetSlotMode(slot, 0);
        }
        EMANAGER_ResetState();
        FESCREEN_SetFlow(controllerflow, 1);
        feflowended = 0;
        bool manageron = false;
        run(6, {check([&] { manageron = EMANAGER_IsActive() != 0; }), clickstep("FORWARD")});
        EXPECT_EQ(feflowended, 1) << "PLAY starts the game";
        EXPECT_EQ(manageron, c.manageron);
        EXPECT_EQ(MATCHUP_GetControllerSide(0), c.slot0side);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(MATCHUP_GetControllerSide(4 + i), c.slot4to7[i]) << "slot " << 4 + i;
        for (int slot = 0; slot < 8; slot++)
            EXPECT_EQ(CONTROL_SlotMode(slot), c.expectmodes[slot]) << "slot " << slot;
        EXPECT_EQ(gamesettings.managermode, c.managerbyte);
        // A game managed from the screen is played at the Pro preset.
        EXPECT_EQ(gamesettings.presetindex, c.manageron ? 2 : 1);
        SAVE_FreeGameImage();
        EMANAGER_ResetState();
    }
}

// A new game: EMANAGER is offered and a click on it manages the club of
// controller 0 with the mouse; STANDARD gives the controllers back. The
// side the game keeps is written when PLAY starts it.
TEST_F(ControlScreen, TheManagerButtonTurnsManagerPlayOnAndOff)
{
    struct CASE {
        const char *what;
        std::vector<const char *> clicks;
        bool manageron;
    } cases[] = {
        {"EMANAGER", {"EMANAGER"}, true},
        {"EMANAGER, then STANDARD", {"EMANAGER", "STANDARD"}, false},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        EMANAGER_ResetState();
        gamesettings.managermode = 0;
        FESCREEN_SetFlow(controllerflow, 1);
        feflowended = 0;
        int state = -1;
        std::vector<STEP> steps = {check([&] {
            FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "EMANAGER");
            ASSERT_NE(e, nullptr);
            state = e->state;
        })};
        for (const char *name : c.clicks)
            steps.push_back(clickstep(name));
        bool manageron = false;
        steps.push_back(check([&] { manageron = EMANAGER_IsActive() != 0; }));
        steps.push_back(clickstep("FORWARD"));
        run(6, steps);
        EXPECT_NE(state, FEBUTTON_DISABLED) << "the button is offered";
        EXPECT_EQ(manageron, c.manageron);
        EXPECT_EQ(feflowended, 1) << "PLAY starts the game";
        int side = MATCHUP_GetControllerSide(0);
        EXPECT_EQ(gamesettings.managermode, c.manageron ? side + 1 : 0);
        EMANAGER_ResetState();
    }
}

// A preset index past the four presets selects the custom word.
TEST(UserModePresets, AnIndexPastThePresetsIsTheCustomWord)
{
    const struct {
        int index, stored;
        uint32_t word;
    } cases[] = {
        {0, 0, 0x226}, {3, 3, 0x3CD0}, {4, 4, 0x1234}, {5, 4, 0x1234}, {255, 4, 0x1234}, {-1, 4, 0x1234},
    };
    for (const auto &c : cases) {
        gamesettings.customword = 0x1234;
        gamesettings.gameplayword = 0;
        EXPECT_EQ(USERMODE_PresetOf(c.index), c.word) << c.index;
        EXPECT_EQ(gamesettings.presetindex, c.stored) << c.index;
    }
}

// The games of the day before the current one: played ones give their
// clubs and runs, unplayed ones keep their place's bytes, the list ends at
// the first empty entry or after ten, with 255 after the last. A day byte
// past the schedule's days (a damaged season) reads no day record.
TEST(OtherGames, TheDayBeforeIsCopiedUpToItsFirstEmptyEntry)
{
    auto entry = [](int home, int visitor, int homeruns, int visitorruns, bool played) {
        return (uint32_t)(home & 0x7F) | (uint32_t)(visitor & 0x7F) << 7 | (played ? (uint32_t)SCHED_PLAYED : 0u) |
               (uint32_t)homeruns << 18 | (uint32_t)visitorruns << 25;
    };
    struct CASE {
        const char *what;
        int day, days;
        std::vector<uint32_t> games; // day - 1's entries from the first
        std::vector<uint8_t> list;   // the list's bytes expected, up to its 255
    } cases[] = {
        {"two played, then empty", 3, 18, {entry(1, 2, 5, 3, true), entry(4, 20, 0, 11, true), entry(127, 127, 0, 0, false)},
         {1, 2, 5, 3, 4, 20, 0, 11, 255}},
        {"an unplayed game keeps its place", 3, 18, {entry(1, 2, 5, 3, true), entry(6, 7, 0, 0, false), entry(127, 0, 0, 0, false)},
         {1, 2, 5, 3, 0xAA, 0xAA, 0xAA, 0xAA, 255}},
        {"the first day has none before it", 0, 18, {entry(1, 2, 5, 3, true)}, {255}},
        {"the last day of the schedule", 18, 18, {entry(9, 8, 127, 1, true), entry(127, 0, 0, 0, false)}, {9, 8, 127, 1, 255}},
        {"a day past the schedule", 19, 18, {entry(1, 2, 5, 3, true)}, {255}},
        {"a damaged day far past it", 255, 18, {entry(1, 2, 5, 3, true)}, {255}},
    };
    league = &leagueblock;
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        SEASONHEADERSTRUCT *header = LEAGUE_GetSeasonHeader();
        memset(header->bytes, 0, sizeof header->bytes);
        SEASON_SetDayByte(header, SEASONDAY_COUNT, c.days);
        SEASON_SetDayByte(header, SEASONDAY_CURRENT, c.day);
        // Every day holds the games, so a wrong day would show them too.
        for (int day = 0; day < SEASON_DAYS; day++)
            for (size_t i = 0; i < c.games.size(); i++)
                SEASON_PutWord(header, day * SEASON_DAYBYTES + (int)i * SEASON_ENTRYBYTES, c.games[i]);
        memset(gamestate.othergames, 0xAA, sizeof gamestate.othergames);
        CONTROLFE_CopyOtherGames();
        EXPECT_EQ(std::vector<uint8_t>(gamestate.othergames, gamestate.othergames + c.list.size()), c.list);
    }
    // Eleven played games: ten are listed and the 255 closes the list.
    SEASONHEADERSTRUCT *header = LEAGUE_GetSeasonHeader();
    SEASON_SetDayByte(header, SEASONDAY_CURRENT, 2);
    for (int i = 0; i < 11; i++)
        SEASON_PutWord(header, SEASON_DAYBYTES + i * SEASON_ENTRYBYTES, entry(i, 20 + i, i, 1, true));
    CONTROLFE_CopyOtherGames();
    EXPECT_EQ(gamestate.othergames[36], 9);
    EXPECT_EQ(gamestate.othergames[37], 29);
    EXPECT_EQ(gamestate.othergames[40], 255);
}

} // namespace
