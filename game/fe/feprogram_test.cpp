// The program driven through its menus by the repository's input script:
// the exhibition flow to a game and back to the main mode menu, and the end
// through its quit question, with each screen and sound cue in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/shelltest.h"

namespace {

// The screens, the front end's sound cues and the game's start and end, in
// the order the log shows them.
std::vector<std::string> flowtrace(const std::string &log)
{
    std::vector<std::string> trace;
    std::regex line("FE_RunScreens - SCREEN [0-9]+|FESCREEN_Sound - CUE [0-9]+|GAME_InGameLoop - START|"
                    "GAME_InGameLoop - [0-9]+ TICKS, RUN STATE [0-9]+");
    for (std::sregex_iterator i(log.begin(), log.end(), line), end; i != end; ++i) {
        std::string s = i->str();
        trace.push_back(s.find(" TICKS") != std::string::npos ? "GAME OVER, RUN STATE " + s.substr(s.rfind(' ') + 1)
                                                                : s.substr(s.find(" - ") + 3));
    }
    return trace;
}

std::string sourcedir(void)
{
    const char *dir = getenv("LB_SOURCE_DIR");
    return dir != nullptr && *dir != 0 ? dir : bindir() + "/../..";
}

// A game scheduled for one inning ends with the first inning after which
// one side leads: every inning before the last ends level. (A nine-inning
// game with a lead before the ninth shows the difference.)
bool oneinninggame(const std::string &log)
{
    std::smatch m;
    if (!std::regex_search(log, m, std::regex("\nline away([ 0-9]+)\nline home([ 0-9x]+)\nresult away .* innings ([0-9]+)\n")))
        return false;
    std::istringstream away(m[1].str()), home(m[2].str());
    int innings = std::stoi(m[3].str()), a = 0, h = 0;
    for (int inning = 1; inning < innings && inning <= 25; inning++) {
        int ra = 0, rh = 0;
        away >> ra;
        home >> rh;
        a += ra;
        h += rh;
        if (a != h)
            return false;
    }
    return innings >= 1;
}

TEST(FrontEndProgramSlow, TheExhibitionScriptPlaysAGameAndQuits)
{
    std::string folder = makefolder("lbfescript");
    ASSERT_TRUE(KIT_WriteAll(folder, bindir()));
    std::string script = sourcedir() + "/tools/harness/scripts/exhibition.input";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder +
                                                  " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" + script + "'");
    EXPECT_EQ(run.status, 0) << run.output;

    const std::vector<std::string> opened = {"CUE 1000", "CUE 1001"};
    std::vector<std::string> expected;
    auto screen = [&](int id, std::vector<std::string> cues) {
        expected.push_back("SCREEN " + std::to_string(id));
        expected.insert(expected.end(), cues.begin(), cues.end());
    };
    screen(2, opened); // EXHIBITION
    screen(3, opened); // NEXT
    screen(60, {});
    screen(6, opened); // OPTIONS
    screen(53, {"CUE 1000", "CUE 1006", "CUE 1006", "CUE 1006", "CUE 1006", "CUE 1001"}); // four steps, DONE
    screen(6, opened); // BALLPARK
    screen(4, opened); // DONE
    screen(6, opened); // PLAY
    expected.push_back("START");
    expected.push_back("GAME OVER, RUN STATE 5");
    screen(64, {});
    // The main mode menu again: QUIT asks (the close cue), YES ends the
    // program on its exit picture, without closing the screen.
    screen(2, opened);
    EXPECT_EQ(flowtrace(run.output), expected) << run.output;

    // The game options made it a one-inning game (extra innings aside).
    EXPECT_TRUE(oneinninggame(run.output)) << run.output;
    std::filesystem::remove_all(folder);
}

// A click of the left button at (x, y), 100 ticks after the last event.
std::string click(int x, int y)
{
    return "wait 100\nmove " + std::to_string(x) + " " + std::to_string(y) +
           "\nwait 20\nbuttons 1\nwait 5\nbuttons 0\n";
}

// The program's log with a script of the test's own.
std::string runscript(const std::string &text)
{
    std::string folder = makefolder("lbfescript");
    EXPECT_TRUE(KIT_WriteAll(folder, bindir()));
    std::string script = folder + "/test.input";
    if (FILE *f = fopen(script.c_str(), "w")) {
        fputs(text.c_str(), f);
        fclose(f);
    }
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder +
                                                  " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" + script + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::filesystem::remove_all(folder);
    return run.output;
}

// A script that ends while a menu waits leaves the menus to go on by
// themselves: the game options it was on go back to the controllers, and
// from there every screen ends at once, as in a run without a script.
TEST(FrontEndProgramSlow, AScriptThatEndsEarlyLeavesTheMenusToThemselves)
{
    // EXHIBITION, NEXT, OPTIONS and four steps down to one inning.
    std::string steps = "wait 30\nbuttons 1\nwait 5\nbuttons 0\n";
    std::string log = runscript(click(190, 174) + click(540, 438) + click(400, 398) + click(260, 194) + steps +
                                steps + steps + "wait 50\nmove 0 0\n");
    std::vector<std::string> expected = {"SCREEN 2", "CUE 1000", "CUE 1001", "SCREEN 3", "CUE 1000", "CUE 1001",
                                         "SCREEN 60", "SCREEN 6", "CUE 1000", "CUE 1001", "SCREEN 53", "CUE 1000",
                                         "CUE 1006", "CUE 1006", "CUE 1006", "CUE 1006", "CUE 1001", "SCREEN 6",
                                         "START", "GAME OVER, RUN STATE 5", "SCREEN 64", "SCREEN 2"};
    EXPECT_EQ(flowtrace(log), expected) << log;
    EXPECT_TRUE(oneinninggame(log)) << log;
}

// BACK steps back through the flow, past the user-mode stand-in, to the
// main mode menu, whose second visit ends the program once the script is
// over.
TEST(FrontEndProgramSlow, BackStepsBackThroughTheFlow)
{
    std::string log = runscript(click(190, 174) + click(540, 438) + click(400, 438) + click(400, 438) +
                                "wait 50\nmove 0 0\n");
    std::vector<std::string> expected = {"SCREEN 2",  "CUE 1000", "CUE 1001", "SCREEN 3", "CUE 1000", "CUE 1001",
                                         "SCREEN 60", "SCREEN 6", "CUE 1000", "CUE 1001", "SCREEN 60", "SCREEN 3",
                                         "CUE 1000",  "CUE 1001", "SCREEN 2", "CUE 1000", "CUE 1001"};
    EXPECT_EQ(flowtrace(log), expected) << log;
    EXPECT_EQ(log.find("GAME_InGameLoop"), std::string::npos) << log;
}

// The seconds of sound in a WAV file the program wrote: its data chunk's
// bytes over the format's bytes a second (-1 when it cannot be read).
double wavseconds(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint32_t rate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        memcpy(&size, &bytes[at + 4], 4);
        if (memcmp(&bytes[at], "fmt ", 4) == 0 && at + 20 <= bytes.size())
            memcpy(&rate, &bytes[at + 16], 4);
        if (memcmp(&bytes[at], "data", 4) == 0 && rate != 0) {
            size_t left = bytes.size() - (at + 8);
            return static_cast<double>(size < left ? size : left) / rate;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

// On the virtual clock the sound lasts as long as the game's logic time
// plus its menus, drawn or not: drawing costs the game no time (a drawn
// run once wrote hours of sound for a game of minutes). A one-inning game
// through the script, once headless and once drawn into frames.
TEST(FrontEndProgramSlow, TheSoundLastsAsLongAsTheGameDrawnOrNot)
{
    std::string script = sourcedir() + "/tools/harness/scripts/exhibition.input";
    double menus[2] = {0, 0};
    for (int drawn = 0; drawn < 2; drawn++) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        std::string folder = makefolder("lbfesound");
        ASSERT_TRUE(KIT_WriteAll(folder, bindir()));
        std::string env = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" + script +
                          "' LB_AUDIO_OUT=" + folder + "/game.wav";
        if (drawn)
            env += " LB_SCREENSHOT=" + folder + "/shots";
        PROGRAMRUN run = runprogram(folder + "/.", env);
        ASSERT_EQ(run.status, 0) << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, std::regex("GAME_InGameLoop - ([0-9]+) TICKS"))) << run.output;
        double game = std::stod(m[1].str()) / 60; // logic ticks at 60 a second
        double sound = wavseconds(folder + "/game.wav");
        ASSERT_GT(game, 60.0);
        // The menus: the start-up pictures, the script's clicks and the
        // waits around the game, some half a minute.
        menus[drawn] = sound - game;
        EXPECT_GT(menus[drawn], 10.0);
        EXPECT_LT(sound / game, 1.2) << sound << " s of sound for " << game << " s of game";
        if (drawn) {
            EXPECT_TRUE(std::filesystem::exists(folder + "/shots/Ascr000.tga"));
        }
    }
    // The same menus; the game's frames differ by their pacing only.
    EXPECT_NEAR(menus[1], menus[0], 1.0);
}

} // namespace
