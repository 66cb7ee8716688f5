// The load and save screens run whole on the kit's layout beside slots the
// save module wrote: saving, the overwrite and delete questions, loading
// and where each load leads, the questions about a game not yet saved, and
// the message of every failure code.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/fe/feflow.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/present/replay.h"
#include "game/screens/loadsave.h"
#include "game/screens/screenstest.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/match/suspend.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "platform/probe.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/league.h"

namespace {

uint64_t plentyofdisk(const char *) { return 1ull << 40; }

struct LoadSave : ScreenRun {
    int savedcheck = 1;
    void SetUp() override
    {
        ScreenRun::SetUp();
        savedcheck = checkswitch;
        checkswitch = 0; // as the game runs
        installcrccheck();
        platprobe.freedisk = plentyofdisk;
        strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
        strcpy(installpaths.paths[INSTALLKEY_REPLAY], "replays");
        strcpy(installpaths.paths[INSTALLKEY_USER], "user");
        memset(&leagueblock, 0, sizeof leagueblock);
        ASSERT_EQ(KIT_WriteFile("zplayers.att", KIT_WithCrcf(KIT_PlayersFile())), 1);
        ASSERT_EQ(KIT_WriteFile("zlc_vrhp.dat", KIT_LineupFile()), 1);
        ASSERT_EQ(PLAYERDB_Load(), 1);
        ASSERT_EQ(LEAGUE_Init(), 1);
        memset(&gamestate, 0, sizeof gamestate);
        SAVE_InitDirectories();
        SAVE_ClearSavedFlag();
        fenextscreen = felastscreen = ferunningscreen = feflowended = 0;
        FESCREEN_SetFlow(exhibitionflow, 0);
    }
    void TearDown() override
    {
        SAVE_FreeGameImage();
        SAVE_FreeReplayBuffer();
        PLAYERDB_Free();
        platprobereset();
        checkswitch = savedcheck;
        ScreenRun::TearDown();
    }
    static std::string slotpath(int kind, int slot)
    {
        char path[512];
        EXPECT_TRUE(SAVE_SlotPath(kind, slot, path, sizeof path));
        return path;
    }
    static std::string names(int kind, int slot)
    {
        char n[SAVE_SLOTS][SAVE_NAMEBYTES];
        int r = kind == SAVEKIND_LINEUP ? SAVE_ReadLineupDirectory(n) : SAVE_ReadSlotDirectory(kind, n);
        return r == SAVE_DONE ? n[slot] : "?";
    }
    // A click on row r of the slot list.
    static STEP row(int r)
    {
        return {12, [r] {
                    FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "LOADSAVEDG");
                    ASSERT_NE(g, nullptr);
                    int h = g->grid->rowheight;
                    int x = g->x + g->width / 2, y = g->y + r * h + h / 2;
                    pointat(x, y);
                    click(x, y);
                }};
    }
    // Keys typed into the text being edited, one a frame.
    static STEP type(std::string text)
    {
        return {12, [text] {
                    for (char c : text)
                        queuekey((uint8_t)c, 0, 0);
                }};
    }
    static STEP pause(int frames) { return {frames, nullptr}; }
    static std::vector<uint8_t> readbytes(const std::string &path)
    {
        std::ifstream f(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    static void writebytes(const std::string &path, const std::vector<uint8_t> &bytes)
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
    }
};

TEST(LoadSaveText, EveryFailureCodeHasItsMessage)
{
    struct CASE {
        int code;
        const char *text;
    } cases[] = {
        {-1, "LOAD: Error loading file."},         {-7, "LOAD: Error loading file."},
        {-8, "LOAD: Error loading file."},         {-2, "SAVE: Error creating file."},
        {-3, "SAVE: Error saving file."},          {-5, "SAVE FAILED: Low free disk space."},
        {-6, "LOAD: Out of memory error."},        {-9, "LOAD/SAVE: Error deleting file."},
        {-11, "LOAD/SAVE: Invalid file version."}, {-4, "Unknown file error (-4)."},
        {-10, "Unknown file error (-10)."},        {99, "Unknown file error (99)."},
    };
    for (const CASE &c : cases) {
        char text[64];
        LOADSAVE_ErrorText(c.code, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.code;
    }
}

TEST_F(LoadSave, ASeasonIsSavedKeptOnCancelDeletedAndLoadedFromTheMainMenu)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "OPENING DAY"), SAVE_DONE);
    std::string file = slotpath(SAVEKIND_SEASON, 1);
    SAVE_ClearSavedFlag();
    int next = run(10, {row(1), type("MY SEASON"), pause(20), clickstep("LSSAVEBUTTON"), pause(10),
                        check([&] {
                            EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_SEASON, 1), 1);
                            EXPECT_EQ(names(SAVEKIND_SEASON, 1), "MY SEASON");
                            EXPECT_EQ(SAVE_GetSavedFlag(), 1);
                            // The list shows the new name.
                            EXPECT_STREQ(FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "LOADSAVEDG"), 1, 0),
                                         "MY SEASON");
                            std::filesystem::last_write_time(file, std::filesystem::file_time_type{});
                        }),
                        // Again onto the used slot: the question; cancel keeps the file.
                        clickstep("LSSAVEBUTTON"), clickstep("OVOVERWRITEFILE", "OVERWRITECANCEL"), pause(10),
                        check([&] {
                            EXPECT_EQ(std::filesystem::last_write_time(file), std::filesystem::file_time_type{});
                        }),
                        clickstep("LSDELBUTTON"), clickstep("OVDELETEFILE", "DELETEOK"), pause(10),
                        check([&] {
                            EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_SEASON, 1), 0);
                            EXPECT_EQ(names(SAVEKIND_SEASON, 1), "");
                        }),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 2); // the screen at the flow's position: the main menu

    // The main menu's LOAD: the season slot, and the season goes on.
    next = run(8, {clickstep("SEASONBUTTON"), row(0), clickstep("LDLOADBUTTON")});
    EXPECT_EQ(next, 37);
    EXPECT_EQ(FEFLOWLIST, seasonafterflow);
    EXPECT_EQ(feflowposition, 2);
    EXPECT_EQ(SAVE_GetSavedFlag(), 1);
}

// A slot whose file is there but not whole (grown or cut by a byte) is
// still a used slot: saving over it or deleting it asks first, and "no"
// leaves the file as it is.
TEST_F(LoadSave, AUsedSlotFileThatIsNotWholeIsAskedAbout)
{
    struct {
        const char *what;
        int grow; // bytes added to the slot file (negative: cut)
        const char *button, *overlay, *no;
    } cases[] = {
        {"save over a file grown by a byte", 1, "LSSAVEBUTTON", "OVOVERWRITEFILE", "OVERWRITECANCEL"},
        {"save over a file cut by a byte", -1, "LSSAVEBUTTON", "OVOVERWRITEFILE", "OVERWRITECANCEL"},
        {"delete of a file grown by a byte", 1, "LSDELBUTTON", "OVDELETEFILE", "DELETECANCEL"},
        {"delete of a file cut by a byte", -1, "LSDELBUTTON", "OVDELETEFILE", "DELETECANCEL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "DAMAGED"), SAVE_DONE);
        std::string file = slotpath(SAVEKIND_SEASON, 1);
        std::vector<uint8_t> bytes = readbytes(file);
        bytes.resize(bytes.size() + c.grow, 0);
        writebytes(file, bytes);
        SAVE_SetSavedFlag();
        int asked = 0;
        int next = run(10, {row(1), type("NEW"), pause(20), clickstep(c.button),
                            STEP{8, [&] { asked += FELAYOUT_FindElement(felayoutroot, c.overlay)->state >= 0; }},
                            clickstep(c.overlay, c.no), pause(10), clickstep("FORWARD")});
        EXPECT_EQ(next, 2);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(readbytes(file), bytes);
    }
}

// A slot whose file is there but not whole shows an empty row, yet DELETE
// on it (no name typed) asks as on a used slot: "no" keeps the file, "yes"
// leaves a deleted slot's stub. On the save and the load screens alike.
TEST_F(LoadSave, ABrokenSlotFileIsDeletedAfterTheQuestion)
{
    struct {
        const char *what;
        int screen;
        const char *type; // the load screen's file type
        const char *button;
        int grow; // bytes added to the slot file (negative: cut)
    } cases[] = {
        {"season save screen, a file cut by a byte", 10, nullptr, "LSDELBUTTON", -1},
        {"season save screen, a file grown by a byte", 10, nullptr, "LSDELBUTTON", 1},
        {"load screen, a file cut in half", 8, "SEASONBUTTON", "LDDELBUTTON", -GAMESLOT_BYTES / 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "WHOLE"), SAVE_DONE);
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "BROKEN"), SAVE_DONE);
        std::string file = slotpath(SAVEKIND_SEASON, 1);
        std::vector<uint8_t> bytes = readbytes(file);
        bytes.resize(bytes.size() + c.grow, 0);
        writebytes(file, bytes);
        SAVE_SetSavedFlag();
        int asked = 0, refused = 0;
        std::string row1 = "?";
        auto question = [&] {
            return STEP{8, [&] {
                            asked += shown("OVDELETEFILE");
                            refused += shown("OVINVALID");
                        }};
        };
        std::vector<STEP> steps;
        if (c.type != nullptr)
            steps.push_back(clickstep(c.type));
        for (const STEP &s : {row(1), pause(5), check([&] {
                                  FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "LOADSAVEDG");
                                  row1 = FEGRID_GetCellText(grid, grid->headerrows + 1, grid->headercolumns);
                              }),
                              snap(), clickstep(c.button), question(), snap(), check([] {
                                  for (const char *box : {"OVDELETEFILE", "OVINVALID"})
                                      if (shown(box))
                                          at(box, std::string(box) == "OVINVALID" ? "INVALIDOK" : "DELETECANCEL")();
                              }),
                              pause(10), check([&] { EXPECT_TRUE(readbytes(file) == bytes) << "kept"; }),
                              clickstep(c.button),
                              question(), check([] {
                                  if (shown("OVDELETEFILE"))
                                      at("OVDELETEFILE", "DELETEOK")();
                                  else if (shown("OVINVALID"))
                                      at("OVINVALID", "INVALIDOK")();
                              }),
                              pause(10), snap(), clickstep("FORWARD")})
            steps.push_back(s);
        int next = run(c.screen, steps);
        EXPECT_EQ(next, 2);
        EXPECT_EQ(row1, "");
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(refused, 0);
        EXPECT_TRUE(readbytes(file) == std::vector<uint8_t>(1, 0)) << "a deleted slot's stub";
        EXPECT_EQ(names(SAVEKIND_SEASON, 1), "");
        EXPECT_EQ(names(SAVEKIND_SEASON, 0), "WHOLE");
        EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_SEASON, 0), 1);
    }
}

// A slot file that cannot be loaded: the box says what the player can be
// told of it, and the log names the file and what is wrong with it.
TEST_F(LoadSave, ALoadThatFailsSaysWhyOnTheScreenAndInTheLog)
{
    struct {
        const char *what;
        void (*damage)(std::vector<uint8_t> &);
        const char *shown, *logged;
    } cases[] = {
        {"another version",
         [](std::vector<uint8_t> &b) {
             b[GAMESLOT_VERSIONAT] = 1; // 257, and the sum made right again
             uint32_t sum = 0;
             for (int i = 0; i < GAMESLOT_SUMAT; i++)
                 sum += b[i];
             for (int i = 0; i < 4; i++)
                 b[GAMESLOT_SUMAT + i] = (uint8_t)(sum >> (8 * i));
         },
         "LOAD/SAVE: Invalid file version.", "NOT LOADED (-11): VERSION 257, NOT 258"},
        {"a byte changed", [](std::vector<uint8_t> &b) { b[5000] ^= 0x10; }, "LOAD: Error loading file.",
         "NOT LOADED (-8): WRONG BYTE SUM"},
    };
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "DAMAGED"), SAVE_DONE);
        std::string file = slotpath(SAVEKIND_SEASON, 0);
        std::vector<uint8_t> bytes = readbytes(file);
        c.damage(bytes);
        writebytes(file, bytes);
        std::string shown;
        testing::internal::CaptureStdout();
        run(8, {clickstep("SEASONBUTTON"), row(0), pause(5), clickstep("LDLOADBUTTON"), STEP{8, [&] {
                    shown = FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "ERRTEXT"));
                }},
                clickstep("OVFILEERR", "FILEERROK"), pause(5), clickstep("FORWARD")});
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(shown, c.shown);
        EXPECT_NE(log.find("SAVE - FILE 'saves/SEAS01.SAV' " + std::string(c.logged) + "\n"), std::string::npos)
            << log;
    }
    outputmode = kept;
}

TEST_F(LoadSave, WhatIsAskedWithoutASlotOrAName)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_DERBY, 2, "HITTERS"), SAVE_DONE);
    int asked = 0;
    auto shown = [&](const char *overlay) {
        return STEP{8, [&, overlay] {
            asked += FELAYOUT_FindElement(felayoutroot, overlay)->state >= 0;
        }};
    };
    int next = run(13, {// nothing chosen: save, load and delete each refuse
                        clickstep("LSSAVEBUTTON"), shown("OVNONAME"), clickstep("OVNONAME", "NONAMEOK"),
                        clickstep("LSLOADBUTTON"), shown("OVINVALID"), clickstep("OVINVALID", "INVALIDOK"),
                        clickstep("LSDELBUTTON"), shown("OVINVALID"), clickstep("OVINVALID", "INVALIDOK"),
                        // an empty slot is deleted without a question
                        row(5), type("X"), pause(10), clickstep("LSDELBUTTON"), pause(10),
                        check([&] { EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "OVDELETEFILE")->state, -1); }),
                        // renaming a used slot; a name of more than 30 characters is cut
                        row(2), type(std::string(40, 'R')), pause(50), clickstep("LSRENAMEBUTTON"), pause(10),
                        clickstep("BACK"), pause(10), clickstep("FORWARD")});
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(names(SAVEKIND_DERBY, 2), "HITTERS" + std::string(23, 'R'));
    EXPECT_EQ(names(SAVEKIND_DERBY, 5), "");
}

TEST_F(LoadSave, AGameNotSavedIsLetGoOnlyWhenThePlayerSaysSo)
{
    // Exhibition: leaving asks; STAY keeps the screen, LEAVE frees the game.
    SAVE_SetGameImage(SAVE_BuildGameImage("held"));
    ASSERT_EQ(SAVE_HasGameImage(), 1);
    int asked = 0;
    int next = run(9, {clickstep("FORWARD"),
                       check([&] { asked += FELAYOUT_FindElement(felayoutroot, "OVNOSAVEFILE")->state >= 0; }),
                       clickstep("OVNOSAVEFILE", "NOSAVECANCEL"), pause(10), clickstep("FORWARD"),
                       clickstep("OVNOSAVEFILE", "NOSAVEOK")});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(SAVE_HasGameImage(), 0);

    // Season: a held game not saved asks to be cleared; NO stays.
    SAVE_SetGameImage(SAVE_BuildGameImage("held"));
    asked = 0;
    next = run(10, {clickstep("FORWARD"),
                    check([&] { asked += FELAYOUT_FindElement(felayoutroot, "OVCLEARGAME")->state >= 0; }),
                    clickstep("OVCLEARGAME", "CLEARGAMENO"), pause(10),
                    check([&] { EXPECT_EQ(SAVE_HasGameImage(), 1); }), clickstep("FORWARD"),
                    clickstep("OVCLEARGAME", "CLEARGAMEYES")});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(SAVE_HasGameImage(), 0);

    // Saved, or a screen that does not ask: the screen is left at once.
    struct CASE {
        int screen;
        int held, saved;
    } cases[] = {{9, 1, 1}, {10, 1, 1}, {10, 0, 0}, {13, 1, 0}, {8, 1, 0}, {14, 1, 0}};
    for (const CASE &c : cases) {
        if (c.held)
            SAVE_SetGameImage(SAVE_BuildGameImage("held"));
        else
            SAVE_FreeGameImage();
        if (c.saved)
            SAVE_SetSavedFlag();
        else
            SAVE_ClearSavedFlag();
        felastscreen = FESCREEN_MODEMENU;
        next = run(c.screen, {clickstep("FORWARD")}, 200);
        EXPECT_EQ(next, 2) << c.screen;
        EXPECT_LT(frames, 60) << c.screen;
    }
}

TEST_F(LoadSave, EachLoadLeadsWhereItsKindGoesOn)
{
    for (int kind = 0; kind <= 4; kind++)
        ASSERT_EQ(SAVE_WriteGameSlot(kind, 0, "SLOT"), SAVE_DONE);
    DERBYSETUPSTRUCT derby;
    LEAGUE_GetDerbyExtra(&derby);
    struct CASE {
        int screen;
        const char *type; // the load screen's file type
        const int32_t *flow;
        int position, next, ended;
    } cases[] = {
        {8, "EXHBUTTON", controllerflow, 2, 0, 1},
        {8, "SEASONBUTTON", seasonafterflow, 2, 37, 0},
        {8, "SERIESBUTTON", seriesafterflow, 3, 37, 0},
        {8, "PLAYOFFBUTTON", playoffsflow, 3, 37, 0},
        {8, "HRDBUTTON", derbyparkflow, 1, 31, 0},
        {9, nullptr, controllerflow, 2, 0, 1},
        {11, nullptr, exhibitionflow, 0, 57, 0}, // the screen that ran last
    };
    for (const CASE &c : cases) {
        FESCREEN_SetFlow(exhibitionflow, 0);
        feflowended = 0;
        felastscreen = FESCREEN_SERIESSETUP;
        SAVE_SetSavedFlag(); // nothing to ask on the exhibition save screen
        memset(&gamestate.derbysetup, 0xAB, sizeof gamestate.derbysetup);
        std::vector<STEP> steps;
        if (c.type != nullptr)
            steps.push_back(clickstep(c.type));
        steps.push_back(row(0));
        steps.push_back(clickstep(c.screen == 8 ? "LDLOADBUTTON" : "LSLOADBUTTON"));
        int next = run(c.screen, steps, 300);
        EXPECT_EQ(next, c.next) << c.screen << " " << (c.type ? c.type : "");
        EXPECT_EQ(FEFLOWLIST, c.flow) << c.screen << " " << (c.type ? c.type : "");
        EXPECT_EQ(feflowposition, c.position) << c.screen << " " << (c.type ? c.type : "");
        EXPECT_EQ(feflowended, c.ended) << c.screen << " " << (c.type ? c.type : "");
        if (c.flow == derbyparkflow) {
            EXPECT_EQ(memcmp(&gamestate.derbysetup, &derby, sizeof derby), 0);
        }
    }
}

// A saved replay loaded: the flow goes on from its position 3 (so from
// the main menu of the exhibition flow the flow ends and the game loop
// plays the replay), the devices are bound again and nobody is at the
// controls. A main menu whose list is shorter (after a game, the
// two-screen after-game list) ends its flow the same way.
TEST_F(LoadSave, AReplayPlaysWithNobodyAtTheControls)
{
    std::vector<uint8_t> block(REPLAY_HEADERBYTES + 500);
    auto put = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            block[(size_t)at + i] = (uint8_t)(v >> (8 * i));
    };
    put(REPLAY_RINGAT, REPLAY_HEADERBYTES);
    put(REPLAY_RINGSIZEAT, 500);
    put(REPLAY_RINGUSEDAT, 0);
    put(REPLAY_FRAMESBEHINDAT, 1u << 16); // one frame, the newest shown
    ASSERT_EQ(REPLAY_Attach(block.data(), block.data() + REPLAY_HEADERBYTES), 1);
    ASSERT_EQ(SAVE_WriteReplaySlot(0, "THE CATCH"), SAVE_DONE);
    REPLAY_Attach(nullptr, nullptr);

    struct CASE {
        const int32_t *flow;
        int next, position, ended;
    } cases[] = {
        {exhibitionflow, 0, 4, 1},
        {exhibitionafterflow, 0, 2, 1},
        {seasonafterflow, 6, 4, 0},
    };
    for (const CASE &c : cases) {
        FESCREEN_SetFlow(c.flow, 0);
        feflowended = 0;
        SAVE_FreeReplayBuffer();
        for (int slot = 0; slot < 8; slot++) {
            MATCHUP_SetControllerSide(slot, slot % 2);
            CONTROL_SetSlotMode(slot, 3);
        }
        int next = run(8, {clickstep("REPLAYBUTTON"), row(0), clickstep("LDLOADBUTTON")}, 300);
        EXPECT_EQ(next, c.next) << c.flow[1];
        EXPECT_EQ(FEFLOWLIST, c.flow);
        EXPECT_EQ(feflowposition, c.position) << c.flow[1];
        EXPECT_EQ(feflowended, c.ended) << c.flow[1];
        EXPECT_NE(SAVE_GetReplayBuffer(), nullptr) << "the replay is held for the game loop";
        for (int slot = 0; slot < 8; slot++) {
            EXPECT_EQ(MATCHUP_GetControllerSide(slot), MATCHUP_NOSIDE) << slot;
            EXPECT_EQ(CONTROL_SlotMode(slot), 0) << slot;
        }
    }
}

// An exhibition and a season, both in slot 0, then one directory of the
// three cut short, zeroed, emptied or replaced by another kind's. On the
// load screen, going through the kinds as a player would (SERIES, SEASON,
// EXHIB, each error box answered), every list is its own kind's directory
// and shows its save; deleting the season deletes no exhibition, and LOAD
// on the exhibition's row then loads it.
TEST_F(LoadSave, ADamagedDirectoryNeverShowsAnotherKindsRows)
{
    static const char *const files[] = {"EXHIB.DIR", "SEASON.DIR", "SERIES.DIR"};
    enum { CUT, ZEROED, EMPTIED, ANOTHERS };
    static const char *const hows[] = {"cut to 620 bytes", "zeroed", "emptied", "another kind's"};
    // Answers whatever box the last step opened.
    auto answer = [] {
        return STEP{12, [] {
                        static const char *const boxes[][2] = {
                            {"OVFILEERR", "FILEERROK"}, {"OVINVALID", "INVALIDOK"}, {"OVDELETEFILE", "DELETEOK"}};
                        for (const auto &b : boxes)
                            if (shown(b[0]))
                                at(b[0], b[1])();
                    }};
    };
    // The first rows of the list against the kind's directory as it now
    // reads; ownsave: its row 0 must name a save.
    auto listed = [](int kind, bool ownsave, const char *what) {
        return check([=] {
            SCOPED_TRACE(what);
            FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "LOADSAVEDG");
            char n[SAVE_SLOTS][SAVE_NAMEBYTES];
            SAVE_ReadSlotDirectory(kind, n);
            for (int r = 0; r < 4; r++)
                EXPECT_STREQ(FEGRID_GetCellText(grid, r + grid->headerrows, grid->headercolumns), n[r]) << r;
            if (ownsave) {
                EXPECT_STRNE(n[0], "");
            }
        });
    };
    for (int damaged = 0; damaged < 3; damaged++) {
        for (int how = CUT; how <= ANOTHERS; how++) {
            SCOPED_TRACE(std::string(files[damaged]) + " " + hows[how]);
            std::filesystem::remove_all("saves");
            SAVE_InitDirectories();
            ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "EXHIBITION GAME"), SAVE_DONE);
            ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "SEASON GAME"), SAVE_DONE);
            std::string path = std::string("saves/") + files[damaged];
            std::vector<uint8_t> dir(SAVE_DIRBYTES, 0);
            if (std::filesystem::exists(path))
                dir = readbytes(path);
            if (how == CUT)
                dir.resize(20 * SAVE_NAMEBYTES);
            else if (how == ZEROED)
                std::fill(dir.begin(), dir.end(), 0);
            else if (how == EMPTIED)
                dir.clear();
            else
                dir = readbytes(damaged == 1 ? "saves/EXHIB.DIR" : "saves/SEASON.DIR");
            writebytes(path, dir);
            SAVE_InitDirectories(); // as a new run of the program
            SAVE_SetSavedFlag();
            FESCREEN_SetFlow(exhibitionflow, 0);
            feflowended = 0;
            std::string exhibition = slotpath(SAVEKIND_EXHIBITION, 0);
            int next = run(8, {answer(), listed(SAVEKIND_EXHIBITION, true, "exhibitions at first"),
                               clickstep("SERIESBUTTON"), answer(), listed(SAVEKIND_SERIES, false, "series"),
                               clickstep("SEASONBUTTON"), answer(), listed(SAVEKIND_SEASON, true, "seasons"),
                               row(0), pause(5), clickstep("LDDELBUTTON"), answer(), answer(), check([&] {
                                   EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_SEASON, 0), 0);
                                   EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_EXHIBITION, 0), 1);
                               }),
                               clickstep("EXHBUTTON"), answer(), listed(SAVEKIND_EXHIBITION, true, "exhibitions again"),
                               row(0), pause(5), clickstep("LDLOADBUTTON"), answer()},
                           500);
            EXPECT_EQ(next, 0);
            EXPECT_EQ(FEFLOWLIST, controllerflow);
            EXPECT_EQ(std::filesystem::file_size(exhibition), (uintmax_t)GAMESLOT_BYTES);
        }
    }
}

TEST_F(LoadSave, TheLineupsOfOneClubGoBackToTheRoster)
{
    fehandover.lineupteam = 3;
    felastscreen = FESCREEN_ROSTER;
    int shownteam = -1;
    int next = run(14, {check([&] { shownteam = FELAYOUT_FindElement(felayoutroot, "TEAMLOGO")->state; }), row(0),
                        type("CLUB FOUR"), pause(15), clickstep("LSSAVEBUTTON"), pause(10), clickstep("LSLOADBUTTON")});
    EXPECT_EQ(shownteam, 3);
    EXPECT_EQ(next, 30);
    EXPECT_EQ(SAVE_LineupFileValid(0), 1);
    EXPECT_EQ(names(SAVEKIND_LINEUP, 0), "CLUB FOUR");
}

TEST_F(LoadSave, ChangingTheFileTypeSelectsTheFirstSlot)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SERIES, 0, "BEST OF SEVEN"), SAVE_DONE);
    std::string name, title;
    int header = -1, sub = -1;
    int next = run(8, {row(3), clickstep("SERIESBUTTON"), pause(5), check([&] {
                           name = FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "NEWNAME"));
                           header = FELAYOUT_FindElement(felayoutroot, "HEADERLIST")->state;
                           sub = FELAYOUT_FindElement(felayoutroot, "SUBSUBLIST")->state;
                       }),
                       clickstep("SETUP")});
    EXPECT_EQ(name, "BEST OF SEVEN");
    EXPECT_EQ(header, 12);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(next, 2);
}

// A save folder another program holds: the season's save screen waits for
// it a while, then shows the list's failure and, on SAVE, the save's, and
// the player is back at the screen to go on or leave; nothing is written.
TEST_F(LoadSave, ASaveFolderHeldElsewhereIsShownAsAFailureNotAWait)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "OPENING DAY"), SAVE_DONE);
    const std::vector<uint8_t> directory = readbytes("saves/SEASON.DIR");
    // The hold's wait moves the screen's clock in steps no shorter than a
    // frame: past this many frames the box is up.
    const int waited = SAVEIO_HOLDWAITMS / 16 + 20;
    std::vector<std::string> shown;
    auto errortext = [&] {
        return STEP{waited, [&] {
                        FELAYOUTSTRUCT *box = FELAYOUT_FindElement(felayoutroot, "OVFILEERR");
                        shown.push_back(box != nullptr && box->state >= 0
                                            ? FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "ERRTEXT"))
                                            : "(no box)");
                    }};
    };
    int next = 0;
    {
        FolderHolder holder("saves");
        next = run(10, {errortext(), snap(), clickstep("OVFILEERR", "FILEERROK"), row(1), type("MY SEASON"), pause(20),
                        clickstep("LSSAVEBUTTON"), errortext(), snap(), clickstep("OVFILEERR", "FILEERROK"), errortext(),
                        clickstep("OVFILEERR", "FILEERROK"), pause(5), snap(), clickstep("FORWARD")},
                   4000);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"LOAD: Error loading file.", "SAVE: Error saving file.",
                                              "LOAD: Error loading file."}));
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_SEASON, 1)));
    EXPECT_TRUE(readbytes("saves/SEASON.DIR") == directory);
    EXPECT_EQ(names(SAVEKIND_SEASON, 0), "OPENING DAY");
}

// The widest names a player can type, thirty W or thirty M, stand whole in
// the list, left of its scroll bar, and in the name box: the list's last
// letter is drawn inside its row.
TEST_F(LoadSave, TheWidestNamesStandWhole)
{
    const std::string names[] = {std::string(SAVE_NAMEBYTES - 1, 'W'), std::string(SAVE_NAMEBYTES - 1, 'M')};
    for (int slot = 0; slot < 2; slot++)
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, slot, names[slot].c_str()), SAVE_DONE);
    std::vector<std::string> over;
    auto measure = [&](int slot) {
        return check([&, slot] {
            FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "LOADSAVEDG");
            FELAYOUTSTRUCT *name = FELAYOUT_FindElement(felayoutroot, "NEWNAME");
            ASSERT_TRUE(g != nullptr && name != nullptr);
            const std::string &text = names[slot];
            FEDRAW_SelectFont(name->fontnumber);
            if (name->textx + textpixels(text.c_str()) > name->width)
                over.push_back("the name box: " + text);
            FEDRAW_SelectFont(g->bodyfont);
            FEGRID_LayoutColumns(g);
            int column = g->grid->columns[g->headercolumns]->drawwidth;
            int start = g->x + FEGRID_TEXTINSET + textpixels(text.substr(0, text.size() - 1).c_str());
            int end = g->x + FEGRID_TEXTINSET + textpixels(text.c_str());
            if (end > g->x + column - FEGRID_TEXTINSET) {
                over.push_back("the list: " + text + " ends at " + std::to_string(end - g->x) + " of " +
                               std::to_string(column));
                return;
            }
            // The last letter's pixels stand out of its row's ground.
            FEDRAW_SelectMainWindow();
            int top = g->y + slot * g->grid->rowheight, bottom = top + g->grid->rowheight - 1;
            uint32_t ground = readpixel(g->x + column - 2, top + 1);
            int lit = 0;
            for (int y = top; y < bottom; y++)
                for (int x = start; x < end; x++)
                    lit += readpixel(x, y) != ground;
            releasewindow();
            if (lit == 0)
                over.push_back("the list: " + text + " has no last letter");
        });
    };
    run(8, {row(0), pause(5), snap(), measure(0), row(1), pause(5), measure(1), clickstep("SETUP")});
    EXPECT_TRUE(over.empty()) << over.front();
}

} // namespace
