// The controller screen: what a suspended game brings back to it (the
// controllers' sides and modes, manager play) run whole on the kit's
// layout, and the season's other games it copies for the overlays; in
// linked play, with the other player at the far end of a loopback link,
// the exchange of controllers and chat and the ways out.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/fe/feflow.h"
#include "game/league/league.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/present/emanager.h"
#include "game/present/present.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/screens/screenstest.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/records/linktest.h"
#include "game/match/suspend.h"
#include "lib/cmn/msg.h"
#include "lib/sys/timer.h"
#include "tools/datakit/datakit.h"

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
        // A manager's keyboard kept in standard control would drive his
        // pitcher, and the panels' pitch would wait for its keys.
        {"the home club managed", {2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, 1,
         0, {NONE, NONE, NONE, NONE}, {MANAGER, 0, 0, 0, 0, 0, 0, 0}, true, 1},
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
        // Manager play must be switched on here, not only read from the
        // held image: the game loads the panels when it sets up its
        // overlays, before the image is restored.
        bool manageron = false;
        run(6, {check([&] { manageron = emanager.active != 0; }), clickstep("FORWARD")});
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
        for (int slot = 0; slot < 8; slot++)
            CONTROL_SetSlotMode(slot, 0);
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
        // The plugged-in keyboard drives nobody in a managed game: its row's
        // standard mode, hidden by EMANAGER, is not put back by PLAY.
        EXPECT_EQ(CONTROL_SlotMode(0), c.manageron ? 3 : 0);
        EMANAGER_ResetState();
    }
}

// EMANAGER, then OPTIONS and DONE: back on the screen, manager play of the
// visitors is kept, of the home club it is given up, and the screen shows
// the keyboard on the home club in standard play. PLAY then starts the
// game the screen shows: the keyboard's slot plays its club (a slot left
// manager-only would have the computer play both clubs).
TEST_F(ControlScreen, ManagerPlayBackFromTheOptionsIsWhatTheScreenShows)
{
    enum { HOME = 0, VISITORS = 1, MANAGERONLY = 3 };
    struct CASE {
        const char *what;
        std::vector<const char *> clicks; // before OPTIONS
        bool manageron;                   // back on the screen
        int side, mode;                   // the keyboard's once PLAY starts the game
    } cases[] = {
        {"the home club managed", {"EMANAGER"}, false, HOME, 0},
        {"the visitors managed", {"EMANAGER", "SWAP"}, true, VISITORS, MANAGERONLY},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        EMANAGER_ResetState();
        gamesettings.managermode = 0;
        for (int slot = 0; slot < 8; slot++) {
            MATCHUP_SetControllerSide(slot, slot == 0 ? HOME : 2);
            CONTROL_SetSlotMode(slot, 0);
        }
        FESCREEN_SetFlow(exhibitionflow, 3);
        feflowended = 0;
        felastscreen = FESCREEN_USERMODE;
        std::vector<STEP> steps;
        for (const char *name : c.clicks)
            steps.push_back(clickstep(name));
        steps.push_back(clickstep("PREOPTIONS"));
        EXPECT_EQ(run(FESCREEN_CONTROLLERS, steps), FESCREEN_PREGAMEOPTIONS);
        felastscreen = FESCREEN_CONTROLLERS;
        EXPECT_EQ(run(FESCREEN_PREGAMEOPTIONS, {clickstep("FORWARD")}), FESCREEN_CONTROLLERS);
        felastscreen = FESCREEN_PREGAMEOPTIONS;
        bool manageron = true, modeshown = false;
        run(FESCREEN_CONTROLLERS, {check([&] {
                                       manageron = EMANAGER_IsActive() != 0;
                                       modeshown = shown(manageron ? "STANDARD" : "EMANAGER") &&
                                                   !shown(manageron ? "EMANAGER" : "STANDARD");
                                   }),
                                   clickstep("FORWARD")});
        EXPECT_EQ(feflowended, 1) << "PLAY starts the game";
        EXPECT_EQ(manageron, c.manageron);
        EXPECT_TRUE(modeshown) << "the screen shows the mode it is in";
        EXPECT_EQ(gamesettings.managermode, c.manageron ? 2 : 0);
        EXPECT_EQ(MATCHUP_GetControllerSide(0), c.side);
        EXPECT_EQ(CONTROL_SlotMode(0), c.mode);
        EMANAGER_ResetState();
    }
}

// The clubs' backgrounds come from "zbglogos.big": missing or cut, it is
// named in the log on the first of two visits, with what the screen does
// without it; whole, it is not named.
TEST_F(ControlScreen, AMissingOrCutBackgroundArchiveIsNamedOnce)
{
    const std::string path = "frontend/zbglogos.big"; // where the kit put it, from the folder the test runs in
    std::vector<uint8_t> whole(std::filesystem::file_size(path));
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fread(whole.data(), 1, whole.size(), f), whole.size());
    fclose(f);
    const struct {
        int bytes; // -1 no file, -2 a folder
        std::string says;
    } cases[] = {
        {(int)whole.size(), ""},
        {-2, "CONTROLFE_AssignScreen - 'zbglogos.big' IS A FOLDER: THE CLUBS' BACKGROUNDS ARE NOT SHOWN\n"},
        {(int)whole.size() / 3,
         "CONTROLFE_AssignScreen - 'zbglogos.big' IS DAMAGED: BACKGROUNDS PAST ITS END ARE NOT SHOWN\n"},
        {-1, "CONTROLFE_AssignScreen - 'zbglogos.big' IS MISSING: THE CLUBS' BACKGROUNDS ARE NOT SHOWN\n"},
    };
    // As in the game, whose system set-up clears the check switch: a
    // picture the archive lacks is not found rather than fatal.
    int output = outputmode, check = checkswitch;
    outputmode = 2;
    checkswitch = 0;
    fechannel.threshold = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        std::filesystem::remove(path);
        if (c.bytes == -2)
            std::filesystem::create_directory(path);
        if (c.bytes >= 0) {
            ASSERT_TRUE(KIT_WriteBytes(path, whole.data(), (size_t)c.bytes));
        }
        testing::internal::CaptureStdout();
        for (int visit = 0; visit < 2; visit++) {
            FESCREEN_SetFlow(controllerflow, 1);
            feflowended = 0;
            run(6, {clickstep("FORWARD")});
            EXPECT_EQ(feflowended, 1) << "the screen works without its backgrounds";
        }
        std::string said = testing::internal::GetCapturedStdout();
        size_t first = said.find("zbglogos.big");
        if (c.says.empty()) {
            EXPECT_EQ(first, std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(said.find("zbglogos.big", first + 1), std::string::npos) << "named once: " << said;
        }
    }
    fechannel.threshold = -1;
    outputmode = output;
    checkswitch = check;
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

// Linked play: this machine's role is set by each test; the other player
// sends and reads at the far end of the loopback.
struct ControlLinked : ControlScreen {
    LOOPBACKSTRUCT pair;
    LOOPBACKEND ends[2];
    LINKSTRUCT peer;
    void SetUp() override
    {
        ControlScreen::SetUp();
        LINK_InitRecord(&peer);
        loopconnect(&pair, ends, &linkmachine, &peer);
        gamesettings.linkedgame = 1;
        begin(1);
    }
    // A visit from the network set-up with nobody on a club.
    void begin(int role)
    {
        LINK_SetRole(role);
        gamesettings.linkedgame = 1;
        FESCREEN_SetFlow(networksetupflow, 2);
        felastscreen = FESCREEN_NETSETUPADDRESS;
        feflowended = 0;
        MATCHUP_SetStadium(7);
        for (int slot = 0; slot < 8; slot++)
            MATCHUP_SetControllerSide(slot, 2);
        pair.failed = 0;
        pair.messages[0].clear();
        pair.messages[1].clear();
    }
    void TearDown() override
    {
        linkmachine.transport = linkemptytransport;
        LINK_SetRole(-1);
        gamesettings.linkedgame = 0;
        ControlScreen::TearDown();
    }
    void peercontrollers(NETCONTROLLERSSTRUCT m)
    {
        uint8_t b[LINKMSG_CONTROLLERBYTES];
        NETFE_EncodeControllers(&m, b);
        loopsend(&ends[1], LINKCHANNEL_MESSAGE, b, sizeof b);
    }
    void peerchat(const char *text)
    {
        uint8_t b[LINKMSG_CHATBYTES];
        NETFE_EncodeChat(text, b);
        loopsend(&ends[1], LINKCHANNEL_MESSAGE, b, sizeof b);
    }
    // The controller messages the screen sent.
    std::vector<std::vector<uint8_t>> sent(void)
    {
        std::vector<std::vector<uint8_t>> all;
        for (const auto &m : pair.messages[1])
            if (m.size() >= 2 && m[0] == LINKMSG_CONTROLLERS)
                all.push_back(m);
        return all;
    }
    static STEP pause(int frames) { return {frames, nullptr}; }
    static int picture(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e != nullptr ? e->state : -2;
    }
    static std::string text(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e != nullptr ? FELAYOUT_GetText(e) : "?";
    }
};

// The other player's two controllers become 3 and 4 here, in the second
// set of pictures; the joining machine numbers its own after the host's.
// Both ready, the game starts with the peer's controller bound.
TEST_F(ControlLinked, ThePeersControllersAreBoundAndBothReadyStartTheGame)
{
    const struct {
        int role;
        int keyboard, peerpad; // pictures of controllers 1 and 3
    } cases[] = {{1, 0, 4 * 2 + 2 + 16}, {0, 2, 4 * 2 + 0 + 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role);
        begin(c.role);
        // A pad of four buttons on the visitors, the second controller
        // not there.
        peercontrollers({{1, 2}, {0, 0}, {1, 0}, {JOYDEVICE_PAD4, 0}, 0});
        int waiting = 0;
        run(6, {pause(6), check([&] {
                    EXPECT_EQ(picture("CONTROLLER1"), c.keyboard);
                    EXPECT_TRUE(shown("CONTROLLER3"));
                    EXPECT_EQ(picture("CONTROLLER3"), c.peerpad);
                    EXPECT_FALSE(shown("CONTROLLER4"));
                    // The peer's places are his; the table's screens
                    // are not offered linked.
                    EXPECT_FALSE(shown("JOY3RPOS"));
                    EXPECT_FALSE(shown("JOY3LMODE"));
                    EXPECT_FALSE(shown("SELECTSTADIUM"));
                    EXPECT_TRUE(shown("CHATBUTTON"));
                    EXPECT_EQ(picture("TREETITLE"), 4);
                }),
                clickstep("JOY1RPOS"), clickstep("FORWARD"), pause(4),
                check([&] { waiting = shown("OVWAITING"); }), snap(),
                {4, [&] { peercontrollers({{1, 2}, {0, 0}, {1, 0}, {JOYDEVICE_PAD4, 0}, 1}); }}});
        EXPECT_TRUE(waiting);
        EXPECT_EQ(feflowended, 1) << "both ready: the game";
        EXPECT_EQ(MATCHUP_GetControllerSide(0), 0);
        EXPECT_EQ(MATCHUP_GetControllerSide(2), 1);
        EXPECT_EQ(linkmachine.presence[2], 1);
        EXPECT_EQ(CONTROL_SlotDeviceType(2), JOYDEVICE_PAD4);
        EXPECT_EQ(MATCHUP_GetStadium(), 7) << "linked, the park stays the one agreed";
        // The last word to the peer: the keyboard on the home side, ready.
        auto messages = sent();
        ASSERT_GE(messages.size(), 3u);
        const std::vector<uint8_t> &last = messages.back();
        ASSERT_EQ(last.size(), (size_t)LINKMSG_CONTROLLERBYTES);
        EXPECT_EQ(last[4], 0);  // side of controller 1
        EXPECT_EQ(last[12], 1); // it is there
        EXPECT_EQ(last[36], 1); // ready
    }
}

// The ways out: back and the menu button ask first; a lost link or a
// message that cannot be trusted shows the link error; a short message is
// dropped. Leaving gives up the link.
TEST_F(ControlLinked, EveryWayOutAsksOrSaysWhyAndGivesUpTheLink)
{
    struct CASE {
        const char *what;
        std::function<void(ControlLinked *)> before;
        const char *first;   // clicked first (nullptr: none)
        const char *overlay; // shown then
        const char *ok;      // its button
        int next;
    } cases[] = {
        {"back", nullptr, "BACK", "OVEXITPROMPT", "EXITCLOSE", 15},
        {"menu", nullptr, "SETUP", "OVEXITPROMPT", "EXITCLOSE", 2},
        {"lost link", [](ControlLinked *t) { t->pair.failed = 1; }, nullptr, "OVLINKERROR", "LINKERROROK", 15},
        {"side 3", [](ControlLinked *t) { t->peercontrollers({{3, 2}, {0, 0}, {1, 0}, {0, 0}, 0}); }, nullptr,
         "OVLINKERROR", "LINKERROROK", 15},
        {"device 5", [](ControlLinked *t) { t->peercontrollers({{1, 2}, {0, 0}, {1, 0}, {5, 0}, 0}); }, nullptr,
         "OVLINKERROR", "LINKERROROK", 15},
        {"mode 1", [](ControlLinked *t) { t->peercontrollers({{1, 2}, {1, 0}, {1, 0}, {0, 0}, 0}); }, nullptr,
         "OVLINKERROR", "LINKERROROK", 15},
        {"manager side 7",
         [](ControlLinked *t) {
             uint8_t b[LINKMSG_MANAGERBYTES];
             NETMANAGERSTRUCT m = {0, 7, 1};
             NETFE_EncodeManager(&m, b);
             loopsend(&t->ends[1], LINKCHANNEL_MESSAGE, b, sizeof b);
         },
         nullptr, "OVLINKERROR", "LINKERROROK", 15},
        {"nobody on a club", nullptr, "FORWARD", "OVNOCONTROL", "NOCONTROLOK", -1},
        {"a short message",
         [](ControlLinked *t) {
             uint8_t b[LINKMSG_CONTROLLERBYTES] = {LINKMSG_CONTROLLERS, 0, 9, 0, 0, 0};
             loopsend(&t->ends[1], LINKCHANNEL_MESSAGE, b, 20);
         },
         "BACK", "OVEXITPROMPT", "EXITCANCEL", -1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        begin(1);
        if (c.before)
            c.before(this);
        int overlay = 0, stayed = 0;
        std::vector<STEP> steps = {pause(4)};
        if (c.first != nullptr)
            steps.push_back(clickstep(c.first));
        steps.push_back(pause(4));
        steps.push_back(check([&] { overlay = shown(c.overlay); }));
        steps.push_back(snap());
        steps.push_back(clickstep(c.overlay, c.ok));
        if (c.next < 0) {
            // The screen stays, then is left by back.
            steps.push_back(pause(4));
            steps.push_back(check([&] { stayed = !shown(c.overlay); }));
            steps.push_back(clickstep("BACK"));
            steps.push_back(clickstep("OVEXITPROMPT", "EXITCLOSE"));
        }
        int next = run(6, steps);
        EXPECT_TRUE(overlay);
        if (c.next < 0) {
            EXPECT_TRUE(stayed);
        }
        EXPECT_EQ(next, c.next < 0 ? 15 : c.next);
        EXPECT_EQ(gamesettings.linkedgame, 0);
    }
}

// The other player's lines: the older moves up, the group goes five
// seconds after the last one came. This player's line goes out as kind 2.
TEST_F(ControlLinked, ChatLinesMoveUpAndHideAfterFiveSeconds)
{
    begin(0);
    peerchat("FIRST");
    peerchat("SECOND");
    std::string first, second;
    int shownthen = 0, shownlater = 1, typedopen = 0;
    run(6, {pause(4), snap(), check([&] {
                first = text("CHAT1REMOTE");
                second = text("CHAT2REMOTE");
                shownthen = shown("CHATGRPREMOTE");
                timerticks.store(timerticks.load() + 499);
            }),
            pause(2), check([&] { EXPECT_TRUE(shown("CHATGRPREMOTE")) << "not yet five seconds"; }),
            check([&] { timerticks.store(timerticks.load() + 2); }), pause(2),
            check([&] { shownlater = shown("CHATGRPREMOTE"); }), clickstep("CHATBUTTON"),
            {12, [] {
                 for (char c : std::string("HELLO"))
                     queuekey((uint8_t)c, 0, 0);
             }},
            pause(8), check([&] { typedopen = shown("CHATGRPLOCAL"); }), snap(), clickstep("CHATGRPLOCAL", "SENDLOCAL"),
            pause(4), clickstep("CHATGRPLOCAL", "CANCELLOCAL"), clickstep("BACK"),
            clickstep("OVEXITPROMPT", "EXITCLOSE")});
    EXPECT_EQ(first, "FIRST");
    EXPECT_EQ(second, "SECOND");
    EXPECT_TRUE(shownthen);
    EXPECT_FALSE(shownlater);
    EXPECT_TRUE(typedopen);
    int chats = 0;
    for (const auto &m : pair.messages[1])
        if (m.size() == LINKMSG_CHATBYTES && m[0] == LINKMSG_CHAT) {
            chats++;
            EXPECT_STREQ((const char *)m.data() + 2, "HELLO");
        }
    EXPECT_EQ(chats, 1);
}

} // namespace
