// Program start-up: the order of the steps, the checks and their boxes, the
// system set-up, the main loop around one game, and the fatal hook.
#include <chrono>
#include <csignal>
#include <iterator>
#include <fstream>
#include <atomic>
#include <functional>
#include <regex>

#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/records/link.h"
#include "game/records/linktest.h"
#include "game/match/shelltest.h"
#include "game/present/replay.h"
#include "lib/cmn/file.h"
#include "lib/cmn/random.h"
#include "lib/gfx/colour.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/wintest.h"
#include "platform/input.h"
#include "platform/window.h"
#include "tools/datakit/fetext.h"

namespace {

using StartUp = ShellFolder;
// Suites named Slow play whole games: the sanitizer build leaves them out
// (there the drawn game's clock runs ahead of its slow frames and the sound
// server mixes every millisecond of it).
using StartUpSlow = ShellFolder;

std::string boxtext(int first, int second, const char *format)
{
    char text[300];
    snprintf(text, sizeof text, format, kittexts[first].c_str(), kittexts[second].c_str());
    return text;
}

// The kit's "install.dat" in the folder, with the text from the first
// line holding key to the line's end replaced (an empty replacement removes
// the line), or cut to keep bytes.
void editinstall(const std::string &folder, const char *key, const std::string &line, size_t keep = 0)
{
    std::string path = folder + "/install.dat", text;
    {
        std::ifstream f(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    if (key != nullptr) {
        size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        size_t end = text.find('\n', at);
        text.replace(at, end == std::string::npos ? std::string::npos : end + 1 - at, line.empty() ? "" : line + "\r\n");
    }
    if (keep > 0)
        text.resize(keep);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const char *const NOTINSTALLED =
    "Loftball has not been properly installed.\nPlease read the installation instructions that came with the game.";

TEST_F(StartUp, ChecksTable)
{
    struct Case {
        const char *name;
        std::function<void(StartUp *)> machine;
        int passes;
        std::string box; // "" none
        int laststep;
    };
    const Case cases[] = {
        {"every check passes", [](StartUp *) {}, 1, "", 22},
        {"no install.dat", [](StartUp *t) { std::filesystem::remove(t->folder + "/install.dat"); }, 0, NOTINSTALLED, 3},
        {"an install.dat value too long",
         [](StartUp *t) {
             FILE *f = fopen((t->folder + "/install.dat").c_str(), "wb");
             std::string text = "DATAPATH: " + t->kitfolder("DATAPATH") + "\nSFXPATH: " + std::string(196, 's') + "\n";
             fwrite(text.data(), 1, text.size(), f);
             fclose(f);
         },
         0, NOTINSTALLED, 3},
        // Without the folders the game loads from it would stop later, on
        // the first file it cannot find; without the ones it never loads
        // from it starts.
        {"an install.dat cut to 300 bytes", [](StartUp *t) { editinstall(t->folder, nullptr, "", 300); }, 0,
         NOTINSTALLED, 3},
        {"an install.dat without FRONTENDPATH", [](StartUp *t) { editinstall(t->folder, "FRONTENDPATH:", ""); }, 0,
         NOTINSTALLED, 3},
        {"an install.dat with an empty SFXPATH", [](StartUp *t) { editinstall(t->folder, "SFXPATH:", "SFXPATH:"); },
         0, NOTINSTALLED, 3},
        {"an install.dat without STADINFOPATH", [](StartUp *t) { editinstall(t->folder, "STADINFOPATH:", ""); }, 1,
         "", 22},
        {"too little disk", [](StartUp *) { shellmachine().freedisk = 19999999; }, 0, boxtext(1, 2, "\n%s\n%s"), 8},
        {"just enough disk", [](StartUp *) { shellmachine().freedisk = 20000000; }, 1, "", 22},
        {"a CD-ROM source passes on a full disk",
         [](StartUp *t) {
             shellmachine().freedisk = 0;
             shellmachine().cdrom = 1;
             setdriveroot(3, t->kitfolder("SOURCEPATH").c_str());
             editinstall(t->folder, "SOURCEPATH:", "SOURCEPATH: D:\\");
         },
         1, "", 22},
        {"a source without a drive letter is not a CD-ROM",
         [](StartUp *) {
             shellmachine().freedisk = 0;
             shellmachine().cdrom = 1;
         },
         0, boxtext(1, 2, "\n%s\n%s"), 8},
        {"4-bit colour", [](StartUp *) { shellmachine().colourdepth = 4; }, 0, boxtext(7, 8, "\n%s\n%s"), 9},
        {"8-bit colour", [](StartUp *) { shellmachine().colourdepth = 8; }, 1, "", 22},
        {"no screen to ask", [](StartUp *) { shellmachine().colourdepth = 0; }, 1, "", 22},
        {"physical memory 15,999,999", [](StartUp *) { shellmachine().memory.total = 15999999; }, 0,
         boxtext(4, 5, "\n%s\n%s\n"), 12},
        {"physical memory exactly 16,000,000", [](StartUp *) { shellmachine().memory.total = 16000000; }, 1, "",
         22},
        {"page file 16,777,215",
         [](StartUp *) {
             shellmachine().memory.available = 16777215 - 1000;
             shellmachine().memory.swapfree = 1000;
         },
         0, boxtext(3, 5, "\n%s\n%s\n"), 12},
        {"page file 16,777,216", [](StartUp *) { shellmachine().memory.available = 16777216; }, 1, "", 22},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh machine and data set for every row; its own lock folder,
        // as every row starts the program anew.
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_TRUE(KIT_WriteInstall(folder, bindir()));
        std::string runtime = folder + "/run" + std::to_string(row++);
        std::filesystem::create_directories(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setdriveroot(3, nullptr);
        shellmachine() = SHELLMACHINE{};
        platmsgboxreset();
        gamesettings.seeds[0] = 0;
        c.machine(this);

        testing::internal::CaptureStdout();
        int passed = c.passes ? GAME_StartUp() : GAME_Main();
        std::string trace = testing::internal::GetCapturedStdout();

        EXPECT_EQ(passed, c.passes);
        std::vector<int> steps = tracedsteps(trace);
        std::vector<int> expected;
        for (int s = 1; s <= c.laststep; s++)
            expected.push_back(s);
        EXPECT_EQ(steps, expected) << trace;
        if (c.box.empty()) {
            EXPECT_EQ(platboxrecord.count, 0) << platboxrecord.text;
        } else {
            EXPECT_EQ(platboxrecord.count, 1);
            EXPECT_EQ(platboxrecord.caption, "Loftball");
            EXPECT_EQ(platboxrecord.text, c.box);
            EXPECT_EQ(platboxrecord.style, (unsigned)(PLATBOX_SYSTEMMODAL | PLATBOX_ICONINFORMATION));
        }
    }
}

// A folder install.dat names for saving that is not there: the save
// screens make it, and start-up says so, or says that nothing can be saved
// there, and why (a link loop is no missing folder). The game starts either way.
TEST_F(StartUp, ASaveFolderThatIsNotThereIsMadeOrSaid)
{
    std::string file = folder + "/notafolder";
    std::ofstream(file) << "x";
    struct CASE {
        const char *what, *key;
        std::string value, said; // said: the line on stderr, "" none
        bool made;
    } cases[] = {
        {"there", "SAVEPATH", folder + "/save", "", true},
        {"a new save folder", "SAVEPATH", folder + "/newsave",
         "GAME_StartUp - FOLDER '" + folder + "/newsave' (SAVEPATH: IN 'install.dat') IS MISSING: MADE IT\n", true},
        {"a new replay folder", "REPLAYPATH", folder + "/newreplay",
         "GAME_StartUp - FOLDER '" + folder + "/newreplay' (REPLAYPATH: IN 'install.dat') IS MISSING: MADE IT\n",
         true},
        {"a file in the save folder's place", "SAVEPATH", file,
         "GAME_StartUp - FOLDER '" + file +
             "' (SAVEPATH: IN 'install.dat') IS MISSING AND CANNOT BE MADE (A FILE HAS ITS NAME): GAMES AND LINEUPS "
             "CANNOT BE SAVED\n",
         false},
        // Links in a loop: not missing, and nothing is made through them.
        {"links in a loop at the save folder's name", "SAVEPATH", folder + "/loop",
         "GAME_StartUp - FOLDER '" + folder +
             "/loop' (SAVEPATH: IN 'install.dat') CANNOT BE REACHED: THE LINKS ON THE WAY TO IT LEAD ROUND IN A LOOP: "
             "GAMES AND LINEUPS CANNOT BE SAVED\n",
         false},
    };
    std::filesystem::create_symlink("loop", folder + "/loop");
    int row = 0;
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_TRUE(KIT_WriteInstall(folder, bindir()));
        std::string runtime = folder + "/run" + std::to_string(row++);
        std::filesystem::create_directories(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        editinstall(folder, (std::string(c.key) + ":").c_str(), std::string(c.key) + ": " + c.value);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int passed = GAME_StartUp();
        std::string said = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed, 1);
        EXPECT_EQ(said, c.said);
        std::error_code ec;
        EXPECT_EQ(std::filesystem::is_directory(c.value, ec), c.made);
        restoregraphics();
        stoptimer();
    }
}

TEST_F(StartUp, LeavesTheProgramReadyForItsMainLoop)
{
    setenv("FX_GLIDE_SHAMELESS_PLUG", "1", 1);
    unsetenv("SST_VIDEO_24BPP");
    setenv("SST_GAMMA", "1.5", 1);
    gamesettings.gamemode = GAMEMODE_DERBY;
    gamesettings.designatedhitter = 1;
    gamestate.play.b[PLAY_DEMOGAME] = 1;
    testing::internal::CaptureStdout();
    ASSERT_EQ(GAME_StartUp(), 1);
    testing::internal::GetCapturedStdout();

    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(std::filesystem::path(here), std::filesystem::canonical(kitfolder("DATAPATH")));
    EXPECT_EQ(startupmarker, 1);
    EXPECT_EQ(graphicsflags, 0x15u);
    EXPECT_EQ(graphicsstate, 7);
    EXPECT_EQ(timerrate.load(), 100);
    EXPECT_EQ(checkswitch, 0);
    EXPECT_EQ(userbreak.load(), 0);
    EXPECT_EQ(mainloopmode, 0);
    // The Glide environment.
    EXPECT_EQ(getenv("FX_GLIDE_SHAMELESS_PLUG"), nullptr);
    EXPECT_EQ(getenv("SST_VIDEO_24BPP"), nullptr);
    EXPECT_STREQ(getenv("FX_GLIDE_NO_SPLASH"), "1");
    for (const char *gamma : {"SST_RGAMMA", "SST_GGAMMA", "SST_BGAMMA", "SST_GAMMA"})
        EXPECT_STREQ(getenv(gamma), "0.9") << gamma;
    // The play flags.
    EXPECT_EQ(gamesettings.gamemode, 0);
    EXPECT_EQ(gamesettings.designatedhitter, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_DEMOGAME], 0);
    EXPECT_EQ(gamesettings.displaymode[0], -1);
    for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
        EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE + slot], CONTROLSIDE_NONE);
    // The start-up palette: the VGA colours first, twenty greys at the end.
    uint8_t rgb[256 * 3];
    getpalettergb(0, 256, rgb);
    struct Entry {
        int index;
        uint8_t r, g, b;
    };
    const Entry entries[] = {{0, 0, 0, 0},           {6, 168, 84, 0},        {9, 84, 84, 252},
                             {15, 252, 252, 252},    {236, 96, 96, 96},      {245, 168, 168, 168},
                             {254, 240, 240, 240},   {255, 255, 255, 255}};
    for (const Entry &e : entries) {
        EXPECT_EQ(rgb[3 * e.index], e.r) << e.index;
        EXPECT_EQ(rgb[3 * e.index + 1], e.g) << e.index;
        EXPECT_EQ(rgb[3 * e.index + 2], e.b) << e.index;
    }
    // The memory region for the page touch: the RAM pool.
    ASSERT_NE(poolstart, nullptr);
    EXPECT_GT(poolend - poolstart, MEM_RAMSIZE - 4096);
    EXPECT_LE(poolend - poolstart, MEM_RAMSIZE);
}

TEST_F(StartUp, AnExistingSst24BppStays)
{
    initmem(); // the display's pages come from the library's memory
    setenv("SST_VIDEO_24BPP", "1", 1);
    GAME_SystemInit();
    EXPECT_STREQ(getenv("SST_VIDEO_24BPP"), "1");
    startupmarker = 0;
    GAME_SystemInit();
    EXPECT_EQ(graphicsflags, 0x14u);
    startupmarker = 1;
}

TEST_F(StartUpSlow, OneGameAroundTheFrontEnd)
{
    // The menus are driven by a script: they lead to a computer game of one
    // inning, played to its end. The script starts with the program's first
    // window, so the program runs in a process of its own: after another
    // test's start-up in this one it would never start.
    setenv("LB_INPUT", writeoneinningscript(std::filesystem::current_path().string()).c_str(), 1);
    scriptprogram([] {
        testing::internal::CaptureStdout();
        ASSERT_EQ(GAME_StartUp(), 1);
        GAME_GameCounter() = 0;
        mainloopmode = 0;
        GAME_MainLoopPass();
        std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_NE(trace.find("GAME_MainLoop - FRONT END MODE 0\n"), std::string::npos) << trace;
        EXPECT_NE(trace.find("FE_RunScreens - SCREEN 6 (controller assignment)\n"), std::string::npos) << trace;
        EXPECT_TRUE(std::regex_search(trace, std::regex("GAME_InGameLoop - [0-9]+ TICKS, RUN STATE 5\n"))) << trace;
        EXPECT_TRUE(std::regex_search(trace, std::regex("\nresult away [0-9 ]+ home [0-9 ]+ innings [1-9][0-9]*\n")))
            << trace;
        EXPECT_EQ(gamestate.play.b[PLAY_INNINGS], 1); // scheduled; a tie goes on
        EXPECT_EQ(mainloopmode, 1); // the game ended normally
        EXPECT_EQ(GAME_GameCounter(), 1);
    });
}

TEST_F(StartUpSlow, PitchersWithoutTheirMotionFilesStillPitchTheGameToItsEnd)
{
    // No pitcher's delivery is in memory: each pitch leaves the hand where
    // the pitcher stands, and each missing file is named once. A watchdog
    // ends a game that waits for a release that never comes.
    std::vector<std::string> banks;
    for (const auto &entry : std::filesystem::directory_iterator(kitfolder("DATAPATH"))) {
        std::string name = entry.path().filename().string();
        if (name.rfind("yp", 0) == 0 && entry.path().extension() == ".mot") {
            banks.push_back(name);
            std::filesystem::remove(entry.path());
        }
    }
    ASSERT_FALSE(banks.empty());
    setenv("LB_INPUT", writeoneinningscript(std::filesystem::current_path().string()).c_str(), 1);
    // One game every run: without a seed the clock chooses the game, and a
    // tied one-inning game goes on into extra innings (two in fifty went
    // past the limit in their fifteenth). Seed 6's game ends in its inning.
    setenv("LB_SEED", "6", 1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(GAME_StartUp(), 1);
    GAME_GameCounter() = 0;
    mainloopmode = 0;
    gameticklimit = 200000;
    GAME_MainLoopPass();
    gameticklimit = 0;
    unsetenv("LB_SEED");
    std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_search(trace, std::regex("GAME_InGameLoop - [0-9]+ TICKS, RUN STATE 5\n"))) << trace;
    EXPECT_EQ(trace.find("TICK LIMIT"), std::string::npos) << trace;
    int named = 0;
    for (const std::string &bank : banks) {
        std::string line = "PITCHER BANK '" + bank + "' IS MISSING OR DAMAGED\n";
        size_t first = trace.find(line);
        named += first != std::string::npos;
        EXPECT_TRUE(first == std::string::npos || trace.find(line, first + 1) == std::string::npos) << bank;
    }
    EXPECT_GE(named, 2) << trace; // both clubs' pitchers
}

TEST_F(StartUp, GameCounterAndDerbyMarker)
{
    testing::internal::CaptureStdout();
    ASSERT_EQ(GAME_StartUp(), 1);
    GAME_GameCounter() = 0;
    std::vector<int> counter;
    // Games the watchdog cuts short count as played games too.
    gameticklimit = 5;
    for (int game = 0; game < 6; game++) {
        ASSERT_EQ(GAME_PlayOneGame(), 1);
        counter.push_back(GAME_GameCounter());
        SAVE_FreeGameImage(); // no game is resumed: each starts afresh
    }
    gameticklimit = 0;
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 3, 4, 0, 1}));

    gamesettings.gamemode = GAMEMODE_DERBY;
    GAME_DerbyPlayed() = 0;
    EXPECT_EQ(GAME_PlayOneGame(), 0);
    EXPECT_EQ(GAME_DerbyPlayed(), 1);

    // A derby that ends as a quit (here: its link fails) clears it again.
    LOOPBACKSTRUCT pair;
    LOOPBACKEND ends[2];
    LINKSTRUCT peer;
    LINK_InitRecord(&peer);
    loopconnect(&pair, ends, &linkmachine, &peer);
    pair.failed = 1;
    gamesettings.linkedgame = 1;
    EXPECT_EQ(GAME_PlayOneGame(), 1);
    EXPECT_EQ(GAME_DerbyPlayed(), 0);
    EXPECT_EQ(gamesettings.linkedgame, 0);
    EXPECT_EQ(gamestate.linkplay, 0);
    EXPECT_NE(LINK_ErrorPending(), 0);
    testing::internal::GetCapturedStdout();
    LINK_InitRecord(&linkmachine);
}

// A replay read from its slot has nobody at the controls, but its watcher
// drives it: once the input is over, a minute without any ends a headless
// run, as in a game someone plays. (Without the listening the replay runs
// on until the watchdog leaves it, four minutes of play later.) The replay
// holds one frame of the game as start-up leaves it.
TEST_F(StartUp, AReplayFromItsSlotEndsAMinuteAfterTheInput)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(2, 1); // "no more input" is said on standard output
            if (GAME_StartUp() != 1)
                _exit(3);
            static std::vector<uint8_t> block(REPLAY_HEADERBYTES + 500);
            auto put = [&](int at, uint32_t v) {
                for (int i = 0; i < 4; i++)
                    block[(size_t)at + i] = (uint8_t)(v >> (8 * i));
            };
            put(REPLAY_RINGAT, REPLAY_HEADERBYTES);
            put(REPLAY_RINGSIZEAT, 500);
            put(REPLAY_FRAMESBEHINDAT, 1u << 16); // one frame, the newest shown
            if (REPLAY_Attach(block.data(), block.data() + REPLAY_HEADERBYTES) != 1 ||
                SAVE_WriteReplaySlot(0, "the catch") != SAVE_DONE)
                _exit(4);
            REPLAY_Attach(nullptr, nullptr);
            // Read as the load screen reads it, nobody at the controls; the
            // menus hand the input on to a game that listens.
            if (SAVE_ReadReplaySlot(0) != SAVE_DONE)
                _exit(5);
            for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
                MATCHUP_SetControllerSide(slot, MATCHUP_NOSIDE);
            platinputscripthold(0);
            gameticklimit = 4 * 60 * 60;
            GAME_PlayOneGame();
            fprintf(stderr, "THE WATCHDOG LEFT THE REPLAY\n");
            _exit(0);
        },
        testing::ExitedWithCode(1), "no more input \\(screen [0-9]+\\)\n");
}

TEST_F(StartUp, DemoGameSetUp)
{
    testing::internal::CaptureStdout();
    ASSERT_EQ(GAME_StartUp(), 1);
    testing::internal::GetCapturedStdout();
    gamestate.play.b[PLAY_RUNSTATE] = 3;
    GAME_SetupDemoGame();
    EXPECT_EQ(gamestate.play.b[PLAY_INNINGLIMIT], 9);
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], 0);
    for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
        EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE + slot], CONTROLSIDE_NONE);
}

TEST(StartUpDemo, TheTwoClubsDiffer)
{
    // Over many seeds the first two draws fall on the same club now and
    // then; the home club is then drawn again.
    int repeats = 0;
    for (uint32_t seed = 0; seed < 2000; seed++) {
        seedrandom(seed);
        uint32_t first = getrandom() % 28, second = getrandom() % 28;
        repeats += first == second;
        seedrandom(seed);
        int home, visitors;
        GAME_DrawDemoClubs(&home, &visitors);
        EXPECT_EQ((uint32_t)visitors, first);
        if (first != second) {
            EXPECT_EQ((uint32_t)home, second);
        }
        EXPECT_NE(home, visitors);
        EXPECT_TRUE(home >= 0 && home < 28 && visitors >= 0 && visitors < 28);
    }
    EXPECT_GT(repeats, 0);
}

TEST(StartUpProgramSlow, RunsItsStepsAndOneGameThenQuits)
{
    std::string folder = makefolder("lbprogram");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" +
                                                   writeoneinningscript(folder) + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<int> expected;
    for (int s = 1; s <= 22; s++)
        expected.push_back(s);
    EXPECT_EQ(tracedsteps(run.output), expected) << run.output;
    size_t loop = run.output.find("GAME_Main - STEP 22 main loop\n");
    std::smatch ended;
    // One whole game, its line score and result before the program goes
    // back to the front end.
    ASSERT_TRUE(std::regex_search(run.output, ended, std::regex("GAME_InGameLoop - [0-9]+ TICKS, RUN STATE 5\n")))
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\nline away( [0-9]+)+\nline home( [0-9]+)+( x)?\n"
                                                         "result away [0-9]+ [0-9]+ [0-9]+ home [0-9]+ [0-9]+ [0-9]+ "
                                                         "innings [0-9]+\n")))
        << run.output;
    size_t game = (size_t)ended.position(0);
    size_t back = run.output.find("GAME_MainLoop - FRONT END MODE 1\n");
    EXPECT_TRUE(loop < game && game < back && back != std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}

// Commentary draws only the presentation generator: the same seed plays the
// same game whether the announcer speaks or the speech index is missing.
TEST(StartUpProgramSlow, SpeechOnOrOffPlaysTheSameGame)
{
    std::string result[2];
    for (int speech = 0; speech < 2; speech++) {
        std::string folder = makefolder("lbprogram");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        if (!speech)
            std::filesystem::remove(folder + "/pbyp/zpbypdem.off");
        PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" +
                                                       writeoneinningscript(folder) + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::smatch lines;
        ASSERT_TRUE(std::regex_search(run.output, lines, std::regex("\nline away[^\n]*\nline home[^\n]*\nresult[^\n]*\n")))
            << run.output;
        result[speech] = lines.str(0);
        std::filesystem::remove_all(folder);
    }
    EXPECT_EQ(result[0], result[1]);
}

TEST(StartUpProgram, EndsWithAFailureWhenNotInstalledAndStopsASecondCopy)
{
    std::string folder = makefolder("lbprogram");
    PROGRAMRUN run;
    // The installer's box, and the log naming the file and what mends it:
    // missing, cut inside its data folder's line, or cut anywhere short of
    // the folders the game loads from.
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string install = folder + "/install.dat";
    std::string whole;
    {
        std::ifstream f(install, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    struct {
        const char *what;
        size_t keep; // bytes kept; 0 removes the file
    } cases[] = {{"missing", 0},
                 {"cut in its data folder's line", whole.find("DATAPATH") + 4},
                 {"cut to 300 bytes", 300},
                 {"cut to a third", whole.size() / 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(install);
        if (c.keep > 0)
            std::ofstream(install, std::ios::binary) << whole.substr(0, c.keep);
        run = runprogram(folder, "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("[Loftball] ") + NOTINSTALLED), std::string::npos) << run.output;
        EXPECT_EQ(tracedsteps(run.output), (std::vector<int>{1, 2, 3})) << run.output;
        EXPECT_NE(run.output.find("'install.dat'"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("bash tools/scripts/play.sh"), std::string::npos) << run.output;
    }

    // A copy that already runs holds the lock: the second one ends before
    // it reads anything, and says why.
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    ASSERT_EQ(platinstancelock("Loftball"), 1);
    run = runprogram(folder, "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual");
    EXPECT_EQ(tracedsteps(run.output), (std::vector<int>{1, 2})) << run.output;
    EXPECT_EQ(run.output.find("[Loftball]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ANOTHER COPY OF Loftball IS RUNNING"), std::string::npos) << run.output;
    // It ends through the library's exit with a failure status: it did not run.
    EXPECT_EQ(run.status, 1) << run.output;
    std::filesystem::remove_all(folder);
}

// An install.dat the program cannot start on is said with its true cause
// and what mends it: a data set moved away from the folders its file names
// (not a failed change of folder), a data folder past the 4096 bytes read
// (not a missing one).
TEST(StartUpProgram, AnInstallNoteItCannotStartOnIsSaidWithItsCause)
{
    std::string folder = makefolder("lbnotestart");
    ASSERT_TRUE(KIT_WriteInstall(folder + "/written", bindir()));
    std::filesystem::rename(folder + "/written", folder + "/moved");
    ASSERT_TRUE(KIT_WriteInstall(folder + "/long", bindir()));
    std::string note;
    {
        std::ifstream f(folder + "/long/install.dat", std::ios::binary);
        note.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::ofstream(folder + "/long/install.dat", std::ios::binary | std::ios::trunc)
        << std::string(INSTALL_READBYTES - 1, '#') << "\n" << note;
    struct {
        const char *start;
        std::string said;
    } cases[] = {
        {"moved", "INSTALL_CheckFolders - FOLDER '" + folder +
                      "/written/data' (DATAPATH: IN 'install.dat') IS MISSING, AND 12 MORE OF ITS FOLDERS: a data set "
                      "names the folders it was written in, and one moved or copied must be written again where it "
                      "stands (lb99_datakit FOLDER)\n"},
        {"long", "INSTALL_ReadFile - FILE 'install.dat' HAS DATAPATH: ONLY PAST THE 4096 BYTES READ\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        PROGRAMRUN run = runprogram(folder + "/" + c.start, "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string("[Loftball] ") + NOTINSTALLED), std::string::npos) << run.output;
        EXPECT_EQ(tracedsteps(run.output), (std::vector<int>{1, 2, 3})) << run.output;
        EXPECT_EQ(run.output.find("setdirectory"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(folder);
}

// What ends the program is said once, with its true cause, in a log of
// both its outputs: an install.dat past 2 GiB (a sparse file) is too large,
// not missing; a sound file that cannot be made gives the system's reason.
TEST(StartUpProgram, WhatEndsTheProgramIsSaidOnceWithItsCause)
{
    std::string folder = makefolder("lbsaidonce");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string sound = folder + "/nofolder/x.wav";
    struct {
        const char *what;
        std::string environment, said;
        bool hugeinstall;
    } cases[] = {
        {"a sound file in no folder", "LB_AUDIO_OUT=" + sound,
         "zucsnd - CANNOT WRITE THE SOUND FILE '" + sound + "': NO SUCH FILE OR DIRECTORY\n", false},
        {"a 4 GiB install.dat", "",
         "INSTALL_ReadFile - FILE 'install.dat' IS TOO LARGE (4294967296 BYTES, AT MOST 2147483647)\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hugeinstall)
            std::filesystem::resize_file(folder + "/install.dat", 4294967296u);
        PROGRAMRUN run = runprogram(folder, "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual " + c.environment);
        EXPECT_EQ(run.status, 1) << run.output;
        size_t at = run.output.find(c.said);
        EXPECT_NE(at, std::string::npos) << run.output;
        if (at != std::string::npos) {
            EXPECT_EQ(run.output.find(c.said, at + 1), std::string::npos) << run.output;
        }
        EXPECT_EQ(run.output.find("MISSING"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(folder);
}

// A damaged menu track: the parse error comes inside the sound lock, and a
// headless run still ends at once with its message and a failure status.
TEST(StartUpProgram, ADamagedMenuTrackEndsAHeadlessRunWithItsMessage)
{
    std::string folder = makefolder("lbdamaged");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    damagemenumusic(folder);
    PROGRAMRUN run = runprogram(folder, "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3");
    EXPECT_EQ(run.status, 1) << run.output;
    // The message with its location: the streamer's file and a line number.
    static const std::string message = ": iSNDstreamservice - ERROR PARSING CHUNK.\n";
    size_t at = run.output.find(message);
    ASSERT_NE(at, std::string::npos) << run.output;
    size_t line = run.output.rfind("snd\\sstream:", at);
    ASSERT_NE(line, std::string::npos) << run.output;
    std::string number = run.output.substr(line + 12, at - line - 12);
    EXPECT_TRUE(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("GAME_InGameLoop"), std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}

// Stopped by the desktop (SIGTERM), by Ctrl+C (SIGINT) or by its terminal's
// close (SIGHUP) while it waits in its menus for a player (a script still
// far from its next event), the program ends through its exit, as at its
// window's close, with the status that tells its starter the signal ended
// it: 143, 130 or 129. Its sound file is finished: the header gives the
// size the file has.
TEST(StartUpProgram, AStopSignalEndsTheProgramInItsMenus)
{
    std::string folder, script;
    kitandscript("lbstopsignal", "wait 100000000\n", "waiting.input", &folder, &script);
    std::string sound = folder + "/menus.wav";
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        std::filesystem::remove(sound);
        pid_t pid = startprogram(folder, {"LB_PLATFORM=null", "LB_CLOCK=virtual", "LB_INPUT=" + script,
                                          "LB_AUDIO_OUT=" + sound});
        ASSERT_GT(pid, 0);
        int status = -1;
        ASSERT_TRUE(awaitoutput(pid, folder, "FE_RunScreens - SCREEN 2 ", &status)) << programoutput(folder);
        status = stopprogram(pid, number, 60);
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the signal did not end the program\n"
                                                       << programoutput(folder);
        EXPECT_EQ(WEXITSTATUS(status), 128 + number) << programoutput(folder);
        std::ifstream wav(sound, std::ios::binary);
        std::string file((std::istreambuf_iterator<char>(wav)), std::istreambuf_iterator<char>());
        ASSERT_GT(file.size(), 44u);
        auto field = [&](size_t at) {
            return (uint32_t)(uint8_t)file[at] | (uint32_t)(uint8_t)file[at + 1] << 8 |
                   (uint32_t)(uint8_t)file[at + 2] << 16 | (uint32_t)(uint8_t)file[at + 3] << 24;
        };
        EXPECT_EQ(field(4), file.size() - 8) << "RIFF size";
        EXPECT_EQ(field(40), file.size() - 44) << "data size";
    }
    std::filesystem::remove_all(folder);
}

// A standard stream the program was started without (closed by its
// starter) has a place of its own, the null device: no file the program
// opens takes its number, so nothing meant for the stream (the log on
// standard output, a word on standard error about LB_SEED) lands in the
// instance lock.
TEST(StartUpProgram, AStreamStartedClosedTakesNoFile)
{
    std::string folder, script;
    kitandscript("lbclosedstream", "wait 100000000\n", "waiting.input", &folder, &script);
    std::string lock = folder + "/lb-" + std::to_string(getuid()) + "-Loftball.lock";
    const struct {
        int stream;
        const char *sign; // in what the open streams receive, once the program waits in its menus
    } cases[] = {
        {0, "FE_RunScreens - SCREEN 2 "},
        {1, "GAME_FixedSeed - LB_SEED 'x'"},
        {2, "FE_RunScreens - SCREEN 2 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stream);
        pid_t pid = startprogram(folder, {"LB_PLATFORM=null", "LB_CLOCK=virtual", "LB_SEED=x", "LB_INPUT=" + script},
                                 {{c.stream, ""}});
        ASSERT_GT(pid, 0);
        int status = -1;
        ASSERT_TRUE(awaitoutput(pid, folder, c.sign, &status)) << programoutput(folder);
        std::error_code ec;
        std::string target =
            std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(c.stream), ec);
        EXPECT_EQ(target, "/dev/null");
        status = stopprogram(pid, SIGTERM, 60);
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << programoutput(folder);
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << programoutput(folder);
        EXPECT_EQ(std::filesystem::file_size(lock, ec), 0u) << "the lock holds what was written to the stream";
    }
    std::filesystem::remove_all(folder);
}

// A game whose line score and box score could not be written (standard
// output on a full disk, or into a pipe whose reader has gone, as under
// `| head -1`) is no success: the program names the loss on standard error
// and ends with status 1, through its own ending. So do the harness with
// its results and the data kit with its last line.
TEST(StartUpProgram, ResultsThatCouldNotBeWrittenFailTheRunSlow)
{
    std::string folder = makefolder("lboutputlost");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string script = writeoneinningscript(folder), errors = folder + "/errors.txt";
    const std::vector<std::string> game = {"lb99_w"};
    const std::vector<std::string> harness = {"lbharness", "game", "--home", "1", "--away", "0", "--seed", "1", "--box"};
    const std::vector<std::string> datakit = {"lb99_datakit", "kit"};
    static const char FULL[] = "NO SPACE LEFT ON DEVICE", CLOSED[] = "BROKEN PIPE";
    const struct {
        const std::vector<std::string> &command;
        const char *output; // standard output ("pipe": one whose reader has gone); standard error goes to errors.txt
        const char *lost;   // the reason said, or nullptr for none (status 0)
    } cases[] = {
        {game, "/dev/full", FULL},    {game, "/dev/null", nullptr},    {game, "pipe", CLOSED},
        {harness, "/dev/full", FULL}, {harness, "pipe", CLOSED},       {datakit, "/dev/full", FULL},
        {datakit, "pipe", CLOSED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command[0] + " into " + c.output);
        int ends[2] = {-1, -1};
        std::string output = c.output;
        if (output == "pipe") {
            ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
            close(ends[0]);
            output = "/dev/fd/" + std::to_string(ends[1]);
        }
        pid_t pid = startprogram(folder, {"LB_PLATFORM=null", "LB_CLOCK=virtual", "LB_SEED=7", "LB_INPUT=" + script},
                                 {{1, output}, {2, errors}}, c.command);
        if (ends[1] >= 0)
            close(ends[1]);
        ASSERT_GT(pid, 0);
        int status = stopprogram(pid, 0, 600);
        std::stringstream said;
        said << std::ifstream(errors).rdbuf();
        if (status == -1 || !WIFEXITED(status)) {
            ADD_FAILURE() << (status == -1 ? "it did not end" : "ended by signal " + std::to_string(WTERMSIG(status)))
                          << "\n"
                          << said.str();
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), c.lost != nullptr ? 1 : 0) << said.str();
        EXPECT_EQ(said.str(), c.lost == nullptr ? std::string()
                                                : std::string("exitprogram - STANDARD OUTPUT COULD NOT BE WRITTEN (") +
                                                      c.lost + "): THE RUN'S RESULTS ARE LOST\n");
    }
    std::filesystem::remove_all(folder);
}

TEST(StartUpFatal, AHeadlessRunReportsTheLocationAndFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            reportpath = "cmn\\memstd";
            reportline = 321;
            GAME_FatalError("reservememadr - BAD SIZE VALUE %d\n", -5);
        },
        testing::ExitedWithCode(1), "cmn.memstd:321: reservememadr - BAD SIZE VALUE -5\n");
    EXPECT_EXIT(GAME_FatalError(nullptr), testing::ExitedWithCode(1), ": \n");
    // A folder name of any length (LB_SCREENSHOT's) leaves the reason and
    // the line end in place.
    const std::string folder = "/" + std::string(3000, 's') + "/shots";
    EXPECT_EXIT(
        {
            reportpath = "render\\frame";
            reportline = 94;
            GAME_FatalError("RENDER_WriteScreenshot - CANNOT WRITE FRAMES INTO THE FOLDER '%s': %s\n", folder.c_str(),
                            "NO SUCH FILE OR DIRECTORY");
        },
        testing::ExitedWithCode(1), "render.frame:94: RENDER_WriteScreenshot - .*/s+/shots': NO SUCH FILE OR DIRECTORY\n$");
}

// An interactive run: a window backend that shows something, and no CI;
// with its window open unless told otherwise.
void playinteractive(int withwindow = 1)
{
    static const PLATWINDOWBACKEND shown = [] {
        PLATWINDOWBACKEND b = platwindownull;
        b.name = "shown";
        return b;
    }();
    platwindowbackend = &shown;
    unsetenv("CI");
    ASSERT_TRUE(platclockselect("virtual"));
    virtualclockreset(0, 0);
    initmainthread(0);
    inittimer(100);
    if (withwindow) {
        ASSERT_NE(openandsettle(640, 480, 0), 0u);
    }
}

// Tasks that watch the fatal routine's wait (their rounds with argument
// 1). A run that waits at all for its window ends 3.
int32_t saywaited(int32_t argument, int32_t)
{
    if (argument == 1) {
        fprintf(stderr, "WAITED FOR A WINDOW\n");
        _exit(3);
    }
    return 0;
}
// Ctrl+C in the wait's third round; a wait still going two rounds later
// never looked for it.
int32_t interruptlater(int32_t argument, int32_t)
{
    static int rounds = 0;
    if (argument == 1 && ++rounds == 3)
        raise(SIGINT);
    if (rounds == 5) {
        fprintf(stderr, "WENT ON\n");
        _exit(3);
    }
    return 0;
}

// A fatal error with no window to show it (the window could not be made on
// the display, or the error came before it opened) cannot wait for the
// window's close, and one whose wait is stopped by the desktop (SIGTERM) or
// by Ctrl+C (SIGINT) ends as at the close: either way at once, with its
// message and a failure status.
TEST(StartUpFatalThreaded, WithNoWindowOrStoppedTheFatalWaitEndsAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string options = getenv("ASAN_OPTIONS") != nullptr ? getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    struct {
        const char *what;
        int withwindow;
        SYSTASKFUNC watch;
    } cases[] = {
        {"no window", 0, saywaited},
        {"a window, and Ctrl+C", 1, interruptlater},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                catchstopsignals();
                playinteractive(c.withwindow);
                addsystemtask(c.watch, 0, 0);
                reportpath = "gfx\\movdfl";
                reportline = 133;
                GAME_FatalError("movdfl - INVALID TARGET (WINDOW) TYPE %d\n", 0);
            },
            testing::ExitedWithCode(1), "^gfx.movdfl:133: movdfl - INVALID TARGET \\(WINDOW\\) TYPE 0\n$");
    }
}

// The user closes the window 4,000 rounds after the main thread has taken
// over the failed run's wait (its rounds run the tasks with argument 1),
// which ends the program through its exit with a failure status (the run
// failed). A main thread that goes on with its own loop instead ends with
// 3 once half a minute has passed since the failing thread's fatal call:
// counted in rounds, a thread descheduled on a loaded machine before it
// queued its task was once taken for a main thread that never stopped.
std::atomic<int> fatalseen{0};

int32_t closewindowlater(int32_t argument, int32_t)
{
    static int rounds = 0;
    if (fatalseen.load() && argument == 1 && ++rounds == 4000) {
        fprintf(stderr, "WINDOW CLOSED\n");
        exitprogram();
    }
    return 0;
}

[[noreturn]] void mainwaitloop(void)
{
    std::chrono::steady_clock::time_point fatalat{};
    for (;;) {
        uint32_t seen = systemticks.load();
        runsystemtasks(0);
        if (fatalseen.load()) {
            auto now = std::chrono::steady_clock::now();
            if (fatalat == std::chrono::steady_clock::time_point{})
                fatalat = now;
            else if (now - fatalat > std::chrono::seconds(30)) {
                fprintf(stderr, "MAIN THREAD WENT ON\n");
                _exit(3);
            }
        }
        waitnexttick(seen);
    }
}

TEST(StartUpFatalThreaded, AnInteractiveRunWaitsForItsWindowToClose)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The program ends in the middle of a game after a fatal error, with a
    // parked thread still holding what it had: a leak check at that exit
    // would only count what the thread's stack happened to keep reachable.
    std::string options = getenv("ASAN_OPTIONS") != nullptr ? getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    // On the main thread: the system tasks keep running in the hook.
    EXPECT_EXIT(
        {
            playinteractive();
            addsystemtask(closewindowlater, 0, 0);
            fatalseen = 1;
            reportpath = "gfx\\shape";
            reportline = 7;
            GAME_FatalError("drawshape - BAD SHAPE\n");
        },
        testing::ExitedWithCode(1), "gfx.shape:7: drawshape - BAD SHAPE\n(.|\n)*WINDOW CLOSED\n");
    // On another thread: it parks, and the main thread stops its own work
    // at its next wait and keeps the tasks running there.
    EXPECT_EXIT(
        {
            playinteractive();
            addsystemtask(closewindowlater, 0, 0);
            static THREADSTRUCT thread;
            createthread(
                [] {
                    reportpath = "mix\\mixer";
                    reportline = 9;
                    fatalseen = 1;
                    GAME_FatalError("mixer - BAD VOICE %d\n", 3);
                },
                0, 0, -1, &thread);
            mainwaitloop();
        },
        testing::ExitedWithCode(1), "mix.mixer:9: mixer - BAD VOICE 3\n(.|\n)*WINDOW CLOSED\n");
}

// A fatal raised while the main thread holds a lock (the sound lock around
// a damaged stream's chunk): a library thread blocks on that lock, and an
// exit function joins the thread, as the sound library's shutdown joins
// its server. Closing the window still ends the program, promptly.
MUTEXSTRUCT *heldlock;
THREADSTRUCT blockedthread;
void joinblocked(void)
{
    removethread(&blockedthread);
}

TEST(StartUpFatalThreaded, AFatalHoldingALockStillEndsWhenTheWindowCloses)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string options = getenv("ASAN_OPTIONS") != nullptr ? getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    EXPECT_EXIT(
        {
            alarm(20); // a hang ends the child by a signal, not by a status
            playinteractive();
            heldlock = getmutex();
            entermutex(heldlock);
            createthread(
                [] {
                    entermutex(heldlock);
                    leavemutex(heldlock);
                },
                0, 0, -1, &blockedthread);
            addexitfunc(joinblocked);
            addsystemtask(closewindowlater, 0, 0);
            fatalseen = 1;
            reportpath = "snd\\sstream";
            reportline = 289;
            GAME_FatalError("iSNDstreamservice - ERROR PARSING CHUNK.\n");
        },
        testing::ExitedWithCode(1), "snd.sstream:289: iSNDstreamservice - ERROR PARSING CHUNK.\n(.|\n)*WINDOW CLOSED\n");
}

TEST(StartUpKeys, TheFilterAcceptsEveryKey)
{
    for (int key : {0, 1, 0x3B00, 0xFFFF})
        EXPECT_EQ(GAME_KeyFilter(SCAN_ALT, key), 1);
}

} // namespace
