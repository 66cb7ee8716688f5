// Managed games in the program, driven by the repository's scripts through
// the front end's screens to the controllers screen's EMANAGER and on by
// clicks on the manager's panels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/match/shelltest.h"
#include "tools/datakit/fescreens.h"

namespace {

// The program on a fresh kit, seed 3, the virtual clock; drawn into
// frames when `drawn` (a drawn game holds some states for their display
// time, so it is not the headless game).
PROGRAMRUN managerrunscript(const std::string &text, bool drawn = false)
{
    std::string folder, script;
    kitandscript("lbmanager", text, "test.input", &folder, &script);
    std::string environment = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" + script + "'";
    if (drawn) {
        std::filesystem::create_directories(folder + "/shots");
        environment += " LB_SCREENSHOT='" + folder + "/shots'";
    }
    PROGRAMRUN run = runprogram(folder + "/.", environment);
    std::filesystem::remove_all(folder);
    return run;
}

// The lines of one table of the box score ("box home batting: ...").
std::vector<std::string> boxlines(const std::string &log, const std::string &title)
{
    std::vector<std::string> lines;
    size_t at = log.find("\n" + title);
    if (at == std::string::npos)
        return lines;
    std::istringstream in(log.substr(log.find('\n', at + 1) + 1));
    for (std::string line; std::getline(in, line) && line.rfind("  ", 0) == 0;)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> managerscreens(const std::string &log)
{
    std::vector<std::string> out;
    std::regex line("FE_RunScreens - SCREEN [0-9]+|GAME_InGameLoop - [0-9]+ TICKS, RUN STATE [0-9]+|"
                    "no more input \\(screen [0-9]+\\)");
    for (std::sregex_iterator i(log.begin(), log.end(), line), end; i != end; ++i) {
        std::string s = i->str();
        if (s.find(" TICKS") != std::string::npos)
            s = "GAME OVER, RUN STATE " + s.substr(s.rfind(' ') + 1);
        else if (s.find("SCREEN") != std::string::npos && s.find("no more") == std::string::npos)
            s = s.substr(16);
        out.push_back(s);
    }
    return out;
}

// A managed one-inning game from the front end: its screens there and
// back, the game's end and its line score.
void expectmanagedgame(const PROGRAMRUN &run)
{
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(managerscreens(run.output),
              (std::vector<std::string>{"SCREEN 2", "SCREEN 3", "SCREEN 60", "SCREEN 6", "SCREEN 53", "SCREEN 6",
                                        "GAME OVER, RUN STATE 5", "SCREEN 64", "SCREEN 2"}))
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\nline away[ 0-9]+\nline home[ 0-9x]+\nresult away ")))
        << run.output;
}

// tools/harness/scripts/manager.input: the front end's screens to a
// one-inning game managed from the controllers screen, START for every
// pitch, and out. The whole script plays the game to its end and quits;
// cut after PLAY (no START at all), the first pitch waits for its click
// and the game never ends (a game the computer played for both clubs
// would go on to its end by itself).
TEST(ManagerProgramSlow, AManagedGameGoesOnlyAsFarAsItsClicks)
{
    std::string text = harnessscript("manager.input");
    PROGRAMRUN run = managerrunscript(text);
    expectmanagedgame(run);

    size_t starts = text.find("\n# START");
    ASSERT_NE(starts, std::string::npos);
    run = managerrunscript(text.substr(0, starts + 1));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("GAME_InGameLoop - START"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 6)\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" TICKS, RUN STATE"), std::string::npos) << "the game went on unmanaged: " << run.output;
}

// tools/harness/scripts/managerpages.input: a game managed by clicks on
// the panels' elements alone, drawn. The script plays to its end and
// quits; the reliever it warmed up and brought in pitches after the
// starter, and the pinch hitter it sent up for the batter at the plate
// has his own line beside the lineup's nine (and the pitcher's).
TEST(ManagerProgramSlow, APinchHitterAndAPitchingChangeByClicksReachTheBoxScore)
{
    PROGRAMRUN run = managerrunscript(harnessscript("managerpages.input"), true);
    expectmanagedgame(run);
    // The manager's club is the home club, whose pitchers bat for
    // themselves: eight fielders and the pinch hitter.
    EXPECT_EQ(boxlines(run.output, "box home pitching").size(), 2u) << run.output;
    // The computer's club changes its pitcher once in the game's ten
    // innings.
    EXPECT_EQ(boxlines(run.output, "box away pitching").size(), 2u) << run.output;
    int batters = 0;
    std::regex position("  .* (C|1B|2B|3B|SS|LF|CF|RF|DH|PH) +[0-9].*");
    for (const std::string &line : boxlines(run.output, "box home batting"))
        batters += std::regex_match(line, position) ? 1 : 0;
    EXPECT_EQ(batters, 9) << run.output;
}

} // namespace
