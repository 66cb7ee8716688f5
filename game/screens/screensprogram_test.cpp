// The program driven through the main mode menu to the sound options, the
// credits and the load screen by scripts that click element centres taken
// from the data kit's layouts, with each screen change in the log.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/match/shelltest.h"
#include "tools/datakit/fescreens.h"

namespace {

// The centre of the last element of that name in a screen's layout (the
// main mode menu's pressed buttons are the second of their names), moved
// by dx.
std::pair<int, int> centre(const char *layout, const char *name, int dx = 0)
{
    std::pair<int, int> at{-1, -1};
    for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
        if (std::string(s.layout) != layout)
            continue;
        for (const KITFELSTRUCT &l : s.lines)
            if (l.fields.size() >= 6 && l.fields[0] == name)
                at = {std::stoi(l.fields[2]) + std::stoi(l.fields[4]) / 2 + dx,
                      std::stoi(l.fields[3]) + std::stoi(l.fields[5]) / 2};
    }
    EXPECT_GE(at.first, 0) << layout << " " << name;
    return at;
}

// A click of the left button, `wait` ticks after the last event.
std::string click(std::pair<int, int> at, int wait = 100)
{
    return "wait " + std::to_string(wait) + "\nmove " + std::to_string(at.first) + " " + std::to_string(at.second) +
           "\nwait 20\nbuttons 1\nwait 5\nbuttons 0\n";
}

std::vector<std::string> screens(const std::string &log)
{
    std::vector<std::string> out;
    std::regex line("FE_RunScreens - SCREEN [0-9]+|no more input \\(screen [0-9]+\\)");
    for (std::sregex_iterator i(log.begin(), log.end(), line), end; i != end; ++i)
        out.push_back(i->str().find("SCREEN") != std::string::npos ? i->str().substr(16) : i->str());
    return out;
}

// The log of each visit to a screen, from its line to the next screen's.
std::vector<std::string> visits(const std::string &log, int screen)
{
    std::vector<std::string> out;
    std::string mark = "FE_RunScreens - SCREEN " + std::to_string(screen) + " ";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        size_t end = log.find("FE_RunScreens - SCREEN", at + mark.size());
        out.push_back(log.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return out;
}

PROGRAMRUN runscript(const std::string &folder, const std::string &text)
{
    std::string script = folder + "/test.input";
    if (FILE *f = fopen(script.c_str(), "w")) {
        fputs(text.c_str(), f);
        fclose(f);
    }
    return runprogram(folder + "/.",
                      "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'");
}

std::vector<int32_t> words(const std::string &path)
{
    std::vector<int32_t> w;
    if (FILE *f = fopen(path.c_str(), "rb")) {
        int32_t v;
        while (fread(&v, 4, 1, f) == 1)
            w.push_back(v); // little-endian, as the machine
        fclose(f);
    }
    return w;
}

// SOUND: MUSIC to 0 and CROWD to 15 on their tracks' ends, the 3D card on,
// DONE: options.bin holds them, and SOUND shows them again; CREDITS run to
// their end and the menu follows by itself; QUIT, YES and a key end it.
TEST(ScreensProgramSlow, SoundOptionsGoToOptionsBinAndTheCreditsRunOut)
{
    std::string folder = makefolder("lbscreens");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    auto bar = [](const char *name, int dx) {
        std::pair<int, int> c = centre("sound.fel", name);
        return std::pair<int, int>{c.first + dx, c.second};
    };
    std::string text = "tick 100\n" + click(centre("gamsetup.fel", "SOUND"), 0) +
                       click(bar("MUSIC", -(KITSCROLLBAR / 2 - 1))) + click(bar("CROWD", KITSCROLLBAR / 2 - 1)) +
                       click(centre("sound.fel", "RFIELDAID")) + click(centre("sound.fel", "FORWARD")) +
                       click(centre("gamsetup.fel", "SOUND")) + click(centre("sound.fel", "FORWARD")) +
                       click(centre("gamsetup.fel", "CREDITS")) + click(centre("gamsetup.fel", "BACK"), 2500) +
                       click(centre("gamsetup.fel", "YESBUTTON")) + "wait 100\npress 28\n";
    PROGRAMRUN run = runscript(folder, text);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(screens(run.output), (std::vector<std::string>{"SCREEN 2", "SCREEN 65", "SCREEN 2", "SCREEN 65",
                                                             "SCREEN 2", "SCREEN 61", "SCREEN 2"}))
        << run.output;
    EXPECT_EQ(words(folder + "/data/options.bin"), (std::vector<int32_t>{0, 34952, 65535, 34952, 1}));
    std::filesystem::remove_all(folder);
}

// The in-game menus by the pointer alone (tools/harness/scripts/
// pause-mouse.input), drawn as a player sees them: the game is quit from
// its pause menu after the options, the resolutions checked and 1024 x 768
// chosen, and an instant replay left by its panel's menu button; the mode
// table keeps 1024 x 768, and the program ends from the main mode menu.
TEST(ScreensProgramSlow, ThePauseMenuByThePointerAlone)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/tools/harness/scripts/pause-mouse.input");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    std::string folder, script;
    ASSERT_NO_FATAL_FAILURE(kitandscript("lbscreens", text.str(), "pause-mouse.input", &folder, &script));
    std::filesystem::create_directories(folder + "/shots");
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" +
                                                   script + "' LB_SCREENSHOT='" + folder + "/shots'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(screens(run.output),
              (std::vector<std::string>{"SCREEN 2", "SCREEN 3", "SCREEN 60", "SCREEN 6", "SCREEN 2"}))
        << run.output;
    EXPECT_NE(run.output.find("RUN STATE 4"), std::string::npos) << "the game was quit from its menu";
    // The table: count, selected, the 640 x 480 index, then 24-byte records
    // (width, height, depth, name).
    std::vector<int32_t> table = words(folder + "/data/grmodes.bin");
    ASSERT_EQ(table.size(), 94u);
    ASSERT_GE(table[1], 0);
    ASSERT_LT(table[1], table[0]);
    EXPECT_EQ(table[3 + 6 * table[1]], 1024);
    EXPECT_EQ(table[4 + 6 * table[1]], 768);
    std::filesystem::remove_all(folder);
}

// LOAD on the main mode menu, SEASON, the slot the harness saved, LOAD: the
// season goes on after its game (the day's games, then the user mode).
TEST(ScreensProgramSlow, ASeasonLoadedFromTheMainMenuGoesOn)
{
    std::string folder = makefolder("lbscreens");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string harness = "cd '" + folder + "' && '" + bindir() + "/lbharness' save write --kind 1 --slot 0 " +
                          "--name 'OPENING DAY' --dir '" + folder + "' > /dev/null 2>&1";
    ASSERT_EQ(system(harness.c_str()), 0);
    // The list and the buttons stand 72 and 40 pixels left of their place
    // in the layout on every screen but the lineups'.
    std::pair<int, int> slot = centre("loadsave.fel", "LOADSAVEDG", -72);
    slot.second = centre("loadsave.fel", "LOADSAVEDG").second - 100 + 8; // the first row
    std::string text = "tick 100\n" + click(centre("gamsetup.fel", "LOAD"), 0) +
                       click(centre("loadsave.fel", "SEASONBUTTON")) + click(slot, 40) +
                       click(centre("loadsave.fel", "LDLOADBUTTON", -40), 40);
    PROGRAMRUN run = runscript(folder, text);
    EXPECT_EQ(run.status, 1) << run.output; // the day screen waits for no one
    EXPECT_EQ(screens(run.output),
              (std::vector<std::string>{"SCREEN 2", "SCREEN 8", "SCREEN 37", "no more input (screen 37)"}))
        << run.output;
    std::filesystem::remove_all(folder);
}

// Settings bytes of a slot file changed as an editor would, in the league
// block's copy and in the suspended game's, the byte sum made good again so
// that the load takes the file.
void patchslotsettings(const std::string &path, const std::vector<std::pair<int, uint8_t>> &bytes)
{
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), (size_t)GAMESLOT_BYTES) << path;
    const int league = GAMESLOT_LEAGUEAT + 20, image = (int)GAMESLOT_IMAGEAT + (int)SAVEIMAGE_SETTINGSAT;
    for (int settingsat : {league, image})
        for (const auto &[at, value] : bytes)
            file[(size_t)(settingsat + at)] = value;
    uint32_t sum = 0;
    for (int i = 0; i < GAMESLOT_SUMAT; i++)
        sum += file[(size_t)i];
    for (int i = 0; i < 4; i++)
        file[(size_t)GAMESLOT_SUMAT + i] = (uint8_t)(sum >> (8 * i));
    f.seekp(0);
    f.write(reinterpret_cast<const char *>(file.data()), (std::streamsize)file.size());
}

// An exhibition left in its ninth inning and saved, its settings then
// holding words that only a running program sets (the in-game drawing
// path, a link up to another machine), loaded from LOAD on the main menu:
// the game goes on to its end. Before, with the drawing path the menus went
// on drawing on the in-game path, never let the screen go, and the loading
// picture ended the program ("waittopupstream - CALLED FROM MAIN THREAD
// WHILE SURFACE LOCKED"). (The link flag comes back cleared with a
// suspended game; a slot without one kept it, and its next game waited for
// ever for the other machine: save_test.cpp holds that case.)
TEST(ScreensProgramSlow, AnExhibitionSavedWithTheGamesRunningFlagsLoadsAndPlays)
{
    struct CASE {
        const char *what;
        std::vector<std::pair<int, uint8_t>> bytes;
    } cases[] = {
        {"drawing path", {{offsetof(GAMESETTINGSSTRUCT, drawingpath), 1}}},
        {"linked game", {{offsetof(GAMESETTINGSSTRUCT, linkedgame), 1}}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = makefolder("lbscreens");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        std::string harness = "cd '" + folder + "' && '" + bindir() +
                              "/lbharness' game --home 3 --away 7 --seed 2 --leave 9 --save 0 --dir '" + folder +
                              "' > /dev/null 2>&1";
        ASSERT_EQ(system(harness.c_str()), 0);
        ASSERT_NO_FATAL_FAILURE(patchslotsettings(folder + "/save/EXHI01.SAV", c.bytes));
        std::pair<int, int> slot = centre("loadsave.fel", "LOADSAVEDG", -72);
        slot.second = centre("loadsave.fel", "LOADSAVEDG").second - 100 + 8; // the first row
        std::string text = "tick 100\n" + click(centre("gamsetup.fel", "LOAD"), 0) +
                           click(centre("loadsave.fel", "EXHBUTTON")) + click(slot, 40) +
                           click(centre("loadsave.fel", "LDLOADBUTTON", -40), 40);
        std::string script = folder + "/test.input";
        if (FILE *f = fopen(script.c_str(), "w")) {
            fputs(text.c_str(), f);
            fclose(f);
        }
        // A run that waits for ever is stopped (status 124) rather than held.
        PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder +
                                                       " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script +
                                                       "' timeout 240");
        EXPECT_NE(run.status, 124) << run.output;
        EXPECT_EQ(run.output.find("waittopupstream"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("GAME_InGameLoop - START"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" TICKS, RUN STATE 5\n"), std::string::npos)
            << "the game plays to its end: " << run.output;
        std::filesystem::remove_all(folder);
    }
}

// A computer game left in its fifth inning and saved by the harness, then
// loaded from LOAD on the main menu with the harness's seed: the program
// plays it on exactly as the harness's resumed game, to the same line
// score, result and tick count. (The harness once resumed it as a
// simulated game, which the program never plays a saved game as: the same
// save ended 1-0 with 7 visiting hits there and 4 in the program.)
TEST(ScreensProgramSlow, AGameTheHarnessLeavesLoadsAndPlaysOnAsItsResumedGame)
{
    std::string folder = makefolder("lbscreens");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    PROGRAMRUN left = runprogram(folder, "", "lbharness' 'game' '--home' '3' '--away' '7' '--seed' '2' '--leave' '5' "
                                             "'--save' '0");
    ASSERT_EQ(left.status, 0) << left.output;
    const std::string &resumed = left.output;
    std::smatch h;
    ASSERT_TRUE(std::regex_search(resumed, h,
                                  std::regex("(line away[^\n]*\nline home[^\n]*\nresult away [0-9 ]+ home [0-9 ]+ "
                                             "innings [0-9]+) ticks ([0-9]+)\n$")))
        << resumed;
    std::pair<int, int> slot = centre("loadsave.fel", "LOADSAVEDG", -72);
    slot.second = centre("loadsave.fel", "LOADSAVEDG").second - 100 + 8; // the first row
    PROGRAMRUN run = runscript(folder, "tick 100\n" + click(centre("gamsetup.fel", "LOAD"), 0) +
                                           click(centre("loadsave.fel", "EXHBUTTON")) + click(slot, 40) +
                                           click(centre("loadsave.fel", "LDLOADBUTTON", -40), 40));
    EXPECT_NE(run.output.find("GAME_InGameLoop - " + h[2].str() + " TICKS, RUN STATE 5\n"), std::string::npos)
        << resumed << run.output;
    EXPECT_NE(run.output.find(h[1].str() + "\n"), std::string::npos) << resumed << run.output;
    std::filesystem::remove_all(folder);
}

// tools/harness/scripts/playoffsave.input: the playoffs' day screen's
// LOAD/SAVE opens their save screen, which saves the playoffs into the
// first slot under the typed name and goes back to the day screen.
TEST(ScreensProgramSlow, ThePlayoffsAreSavedFromTheirDayScreen)
{
    std::string folder = makefolder("lbscreens");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    PROGRAMRUN run = runscript(folder, harnessscript("playoffsave.input"));
    EXPECT_EQ(run.status, 1) << run.output; // the main menu waits for no one
    EXPECT_EQ(screens(run.output), (std::vector<std::string>{"SCREEN 2", "SCREEN 55", "SCREEN 27", "SCREEN 37",
                                                             "SCREEN 12", "SCREEN 37", "SCREEN 2",
                                                             "no more input (screen 2)"}))
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/save/PLAY01.SAV")) << run.output;
    std::ifstream directory(folder + "/save/PLAYOFF.DIR", std::ios::binary);
    std::string names((std::istreambuf_iterator<char>(directory)), std::istreambuf_iterator<char>());
    EXPECT_NE(names.find("day1"), std::string::npos);
    std::filesystem::remove_all(folder);
}

// The created players' script (a pitcher made, the list saved and loaded,
// then traded from the free agents to the exhibition's club) runs to its
// end with the edit screen's player preview on, and with its motion file
// or its textures gone the preview is off with one log line and nothing
// else changes. The club's roster lists him among its pitchers after the
// trade, not before.
TEST(ScreensProgramSlow, TheCreatedPlayersScriptRunsWithAndWithoutThePreview)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/tools/harness/scripts/created.input");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const std::vector<std::string> expected = {"SCREEN 2",  "SCREEN 3",  "SCREEN 58", "SCREEN 49", "SCREEN 58",
                                               "SCREEN 3",  "SCREEN 60", "SCREEN 6",  "SCREEN 30", "SCREEN 48",
                                               "SCREEN 30", "SCREEN 6",  "no more input (screen 6)"};
    // The preview on; its motion file gone; its textures' archive gone.
    for (const char *gone : {"", "/data/fe99mot.mot", "/frontend/zfemdl.big"}) {
        std::string folder = makefolder("lbscreens");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        if (gone[0] != 0) {
            ASSERT_TRUE(std::filesystem::remove(folder + gone)) << gone;
        }
        std::string script = folder + "/test.input";
        if (FILE *f = fopen(script.c_str(), "w")) {
            fputs(text.str().c_str(), f);
            fclose(f);
        }
        PROGRAMRUN run = runprogram(folder + "/.",
                                    "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'",
                                    "lbharness' 'fe' '--dump");
        EXPECT_EQ(screens(run.output), expected) << run.output;
        EXPECT_EQ(run.output.find("PREVIEW OFF") != std::string::npos, gone[0] != 0) << gone << run.output;
        EXPECT_EQ(std::filesystem::file_size(folder + "/data/players.bin"), 3000u);
        std::vector<std::string> roster = visits(run.output, 30);
        ASSERT_EQ(roster.size(), 2u) << run.output;
        const std::regex him("cell PITCHERGRIDR [0-9]+ 1 \"john doe\"");
        EXPECT_FALSE(std::regex_search(roster[0], him)) << roster[0];
        EXPECT_TRUE(std::regex_search(roster[1], him)) << roster[1];
        std::filesystem::remove_all(folder);
    }
}

// Series mode's script: three clubs meeting once, picked and drawn, the
// three rounds simulated from the day screen, the standings, the winner
// and the main menu.
TEST(ScreensProgramSlow, TheSeriesScriptPlaysItsRoundsToTheWinner)
{
    std::string folder = makefolder("lbscreens");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    PROGRAMRUN run = runscript(folder, harnessscript("series.input"));
    EXPECT_EQ(screens(run.output),
              (std::vector<std::string>{"SCREEN 2", "SCREEN 57", "SCREEN 33", "SCREEN 37", "SCREEN 37", "SCREEN 37",
                                        "SCREEN 32", "SCREEN 59", "SCREEN 2", "no more input (screen 2)"}))
        << run.output;
    std::filesystem::remove_all(folder);
}

// The season's save-and-load script through lbharness fe --dump: the day
// screen, the standings and the claimed club's calendar read the same
// after the season was saved, the mode quit and the season loaded again.
TEST(ScreensProgramSlow, ASeasonSavedAndLoadedShowsTheSameDayStandingsAndClub)
{
    std::string folder = makefolder("lbscreens");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string script = folder + "/test.input";
    if (FILE *f = fopen(script.c_str(), "w")) {
        fputs(harnessscript("seasonsave.input").c_str(), f);
        fclose(f);
    }
    PROGRAMRUN run = runprogram(folder + "/.",
                                "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'",
                                "lbharness' 'fe' '--dump");
    const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 34", "SCREEN 35", "SCREEN 37", "SCREEN 36",
                                           "SCREEN 37", "SCREEN 39", "SCREEN 37", "SCREEN 10", "SCREEN 37",
                                           "SCREEN 2",  "SCREEN 8",  "SCREEN 37", "SCREEN 39", "SCREEN 37",
                                           "SCREEN 36", "SCREEN 37", "SCREEN 10", "no more input (screen 10)"};
    ASSERT_EQ(screens(run.output), road) << run.output;
    // Each screen's shown texts as it was left, by visit.
    std::vector<std::string> shown;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("FE_RunScreens - SCREEN", 0) == 0)
            shown.emplace_back();
        else if (!shown.empty() && (line.rfind("text ", 0) == 0 || line.rfind("cell ", 0) == 0))
            shown.back() += line + "\n";
    }
    ASSERT_EQ(shown.size(), road.size() - 1);
    EXPECT_NE(shown[5].find("text SEADATE \"4th\""), std::string::npos) << shown[5];
    EXPECT_EQ(shown[12], shown[5]) << "the day screen";
    EXPECT_EQ(shown[13], shown[6]) << "the standings";
    // The calendar opens on the claimed club (its first visit goes on
    // with the progress screen's texts).
    EXPECT_EQ(shown[4].substr(0, shown[15].size()), shown[15]) << "the claimed club's calendar";
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The draft script with the statistics windows stepped once the draft is
// complete: the team's grid forward (BA HR to HR RBI), the pool's back
// (wrapping to K and Wks), the team's grid showing its players' figures.
TEST(ScreensProgramSlow, TheDraftsStatisticsWindowsSlide)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/tools/harness/scripts/draft.input");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    size_t next = script.rfind("move 540 438");
    ASSERT_NE(next, std::string::npos);
    script.insert(next, click(centre("draft.fel", "BUTTON6"), 40).substr(8) + click(centre("draft.fel", "BUTTON7"), 40) +
                            "wait 40\n");
    std::string folder, path;
    ASSERT_NO_FATAL_FAILURE(kitandscript("lbscreens", script, "test.input", &folder, &path));
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_SEED=2 LB_INPUT='" + path + "'",
                                "lbharness' 'fe' '--dump");
    std::filesystem::remove_all(folder);
    size_t from = run.output.find("SCREEN 51 ");
    ASSERT_NE(from, std::string::npos) << run.output;
    std::string tail = run.output.substr(from);
    EXPECT_NE(tail.find("text TEXT1 \"PTS  HR  RBI\""), std::string::npos) << tail;
    EXPECT_NE(tail.find("text TEXT4 \"PTS   K   Wks\""), std::string::npos) << tail;
    // Home runs and runs batted in (whole numbers, some above 0) in the
    // team's grid. (The pool is empty: every player was drafted.)
    EXPECT_TRUE(std::regex_search(tail, std::regex("cell DATAGRID2 [0-9]+ 3 \"[1-9][0-9]*\"\ncell DATAGRID2 [0-9]+ 4 \"[1-9][0-9]*\"")))
        << tail;
    EXPECT_NE(tail.find("SCREEN 37 "), std::string::npos) << tail;
}

} // namespace

namespace {

// A harness script run by lbharness fe --dump in a fresh kit: the screens
// in order, and each visit's shown texts and grid cells as it was left.
struct DUMPRUN {
    PROGRAMRUN run;
    std::vector<std::string> road, shown;
};

DUMPRUN dumpscript(const std::string &text)
{
    DUMPRUN d;
    std::string folder, script;
    kitandscript("lbscreens", text, "test.input", &folder, &script);
    d.run = runprogram(folder + "/.",
                       "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'",
                       "lbharness' 'fe' '--dump");
    std::filesystem::remove_all(folder);
    d.road = screens(d.run.output);
    std::istringstream lines(d.run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("FE_RunScreens - SCREEN", 0) == 0)
            d.shown.emplace_back();
        else if (!d.shown.empty() && (line.rfind("text ", 0) == 0 || line.rfind("cell ", 0) == 0))
            d.shown.back() += line + "\n";
    }
    return d;
}

// A career's off-season: after the champion's awards the trade screen
// opens on its notice with the clubs' credits shown, and its NEXT starts
// the next season on its first day with every record at 0 - 0.
TEST(ScreensProgramSlow, ACareersOffSeasonTradesThenStartsTheNextSeason)
{
    DUMPRUN d = dumpscript(harnessscript("offseason.input"));
    const std::vector<std::string> road = {
        "SCREEN 2",  "SCREEN 34", "SCREEN 35", "SCREEN 37", "SCREEN 36", "SCREEN 37", "SCREEN 39",
        "SCREEN 52", "SCREEN 28", "SCREEN 37", "SCREEN 28", "SCREEN 37", "SCREEN 28", "SCREEN 37",
        "SCREEN 28", "SCREEN 52", "SCREEN 48", "SCREEN 37", "SCREEN 39", "no more input (screen 39)"};
    ASSERT_EQ(d.road, road) << d.run.output;
    ASSERT_EQ(d.shown.size(), road.size() - 1);
    const std::string &trade = d.shown[16], &day = d.shown[17];
    EXPECT_NE(trade.find("text BANKPOINTS0 \"200\""), std::string::npos) << trade;
    EXPECT_NE(d.run.output.find("SCREEN 48 (trades)\nFESCREEN_Sound - CUE 1000\nFESCREEN_Sound - CUE 1007"),
              std::string::npos)
        << "the notice at once";
    EXPECT_NE(day.find("text SEAMONTH \"April\"\ntext SEADATE \"1st\""), std::string::npos) << day;
    int records = 0;
    std::istringstream lines(day);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("text ORTEXT", 0) == 0) {
            records++;
            EXPECT_NE(line.find("\"0 - 0\""), std::string::npos) << line;
        }
    EXPECT_GT(records, 0) << day;
}

} // namespace

namespace {

// The hitters and pitchers a roster screen's visit showed (its grids'
// names).
std::string rosternames(const std::string &shown)
{
    std::string names;
    std::regex cell("cell (HITTER|PITCHER)GRID[A-Z]* [0-9]+ 1 \"[^\"]*\"");
    for (std::sregex_iterator i(shown.begin(), shown.end(), cell), end; i != end; ++i)
        names += i->str() + "\n";
    return names;
}

// A season drafted by the computer, saved on the season's save screen and
// loaded from the main menu: the roster screen shows the same drafted
// players before and after, and not the clubs' built-in ones, which an
// undrafted season of the same seed shows.
TEST(ScreensProgramSlow, ADraftedSeasonSavedAndLoadedKeepsItsRosters)
{
    DUMPRUN d = dumpscript(harnessscript("draftsave.input"));
    const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 34", "SCREEN 35", "SCREEN 54", "SCREEN 51",
                                           "SCREEN 37", "SCREEN 30", "SCREEN 37", "SCREEN 10", "SCREEN 37",
                                           "SCREEN 2",  "SCREEN 8",  "SCREEN 37", "SCREEN 30", "SCREEN 37",
                                           "no more input (screen 37)"};
    ASSERT_EQ(d.road, road) << d.run.output;
    ASSERT_EQ(d.shown.size(), road.size() - 1);
    std::string drafted = rosternames(d.shown[6]);
    EXPECT_NE(drafted.find("cell PITCHERGRID"), std::string::npos) << d.shown[6];
    EXPECT_EQ(rosternames(d.shown[13]), drafted);

    // The same season without the draft: SEASON, 15 games, NEXT; nobody
    // claims a club; ROSTER on the day screen, DONE.
    std::string plain = "tick 100\n" + click({190, 216}, 0) + click({290, 160}) + click({290, 160}, 30) +
                        click({290, 160}, 30) + click({540, 438}, 30) + click({540, 438}) + click({244, 274}, 60) +
                        click({380, 404}) + click({540, 438}) + "wait 100\n";
    DUMPRUN u = dumpscript(plain);
    ASSERT_EQ(u.road, (std::vector<std::string>{"SCREEN 2", "SCREEN 34", "SCREEN 35", "SCREEN 37", "SCREEN 30",
                                                "SCREEN 37", "no more input (screen 37)"}))
        << u.run.output;
    std::string builtin = rosternames(u.shown[4]);
    EXPECT_FALSE(builtin.empty());
    EXPECT_NE(builtin, drafted);
}

} // namespace

namespace {

// A grid's cells of one column as the visit left them, row by row.
std::vector<std::string> column(const std::string &shown, const std::string &grid, int c)
{
    std::vector<std::string> out;
    std::regex cell("cell " + grid + " ([0-9]+) " + std::to_string(c) + " \"([^\"]*)\"");
    for (std::sregex_iterator i(shown.begin(), shown.end(), cell), end; i != end; ++i) {
        size_t row = std::stoul((*i)[1].str());
        if (out.size() <= row)
            out.resize(row + 1);
        out[row] = (*i)[2].str();
    }
    return out;
}

std::string surname(const std::string &name)
{
    size_t at = name.find_last_of(". ");
    return at == std::string::npos ? name : name.substr(at + 1);
}

// The roster script of the exhibition road: every page edited and left for
// the player statistics and back, a trade with a free agent, the game set
// up. The defence's first two rows exchange their positions and nothing
// else; the traded club player's place on the roster holds the free agent;
// no grid is written past its rows.
TEST(ScreensProgramSlow, TheRosterScriptEditsEveryPageAndTrades)
{
    DUMPRUN d = dumpscript(harnessscript("roster.input"));
    const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 3",  "SCREEN 60", "SCREEN 6",  "SCREEN 30",
                                           "SCREEN 56", "SCREEN 30", "SCREEN 56", "SCREEN 30", "SCREEN 56",
                                           "SCREEN 30", "SCREEN 48", "SCREEN 30", "SCREEN 6"};
    ASSERT_EQ(d.road, road) << d.run.output;
    EXPECT_EQ(d.run.output.find("OUTSIDE"), std::string::npos) << d.run.output;
    EXPECT_NE(d.run.output.find("\ngame: home"), std::string::npos) << d.run.output;

    // The card as the lineup page left it, and as the defence page did.
    std::vector<std::string> names = column(d.shown[4], "STARTGRIDL", 1), places = column(d.shown[4], "STARTGRIDL", 2);
    std::vector<std::string> after = column(d.shown[8], "STARTGRIDD", 2);
    ASSERT_GE(places.size(), 10u) << d.shown[4];
    ASSERT_GE(after.size(), 10u) << d.shown[8];
    EXPECT_EQ(after[1], places[2]);
    EXPECT_EQ(after[2], places[1]);
    EXPECT_NE(after[1], after[2]);
    for (size_t r = 3; r < 10; r++)
        EXPECT_EQ(after[r], places[r]) << r;
    std::vector<std::string> fielders = column(d.shown[8], "STARTGRIDD", 1);
    for (size_t r = 1; r < 10; r++)
        EXPECT_EQ(surname(fielders[r]), surname(names[r])) << r;

    // The trade: a hitter's place holds another player, whom the trade
    // screen lists on the club's side.
    std::vector<std::string> before = column(d.shown[10], "HITTERGRIDR", 1), traded = column(d.shown[12], "HITTERGRIDR", 1);
    ASSERT_EQ(before.size(), traded.size());
    int changed = 0;
    for (size_t r = 1; r < before.size(); r++)
        if (before[r] != traded[r]) {
            changed++;
            EXPECT_NE(d.shown[11].find(surname(traded[r]) + "\""), std::string::npos) << traded[r];
        }
    EXPECT_EQ(changed, 1) << d.shown[10] << d.shown[12];
}

} // namespace

namespace {

// A live draft finished by the computer (FINISH DRAFT): every club drafts
// its 25 players, so the claimed club's grid is full, the pool is empty
// and the season goes on to its day screen.
TEST(ScreensProgramSlow, AFinishedLiveDraftFillsEveryRoster)
{
    DUMPRUN d = dumpscript(harnessscript("draftlive.input"));
    const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 34", "SCREEN 35", "SCREEN 54",
                                           "SCREEN 51", "SCREEN 37", "no more input (screen 37)"};
    ASSERT_EQ(d.road, road) << d.run.output;
    EXPECT_EQ(d.run.output.find("OUTSIDE"), std::string::npos) << d.run.output;
    const std::string &draft = d.shown[4];
    EXPECT_NE(draft.find("text ROUND \"26\""), std::string::npos) << draft;
    std::vector<std::string> team = column(draft, "DATAGRID2", 1), pool = column(draft, "DATAGRID1", 1);
    EXPECT_GE(team.size(), 14u) << draft;
    for (size_t r = 0; r < team.size(); r++)
        EXPECT_FALSE(team[r].empty()) << r;
    for (const std::string &name : pool)
        EXPECT_TRUE(name.empty()) << name;
}

} // namespace

namespace {

// The text a visit showed in a named text element, or "" without it.
std::string showntext(const std::string &shown, const std::string &name)
{
    std::smatch m;
    if (std::regex_search(shown, m, std::regex("text " + name + " \"([^\"]*)\"")))
        return m[1].str();
    return "";
}

// A live draft where the claimed club picks for itself: its first turn
// takes the catcher its INFO visit named; on its second turn a pick for
// the filled catcher's row is refused (THAT ROW IS ALREADY FILLED, cue
// 1008) and one for row 19, not yet open, too (THAT ROW IS NOT OPEN YET),
// each leaving the round, the room and the club's picks as they were;
// then it takes the left fielder INFO named. After FINISH DRAFT both are
// the club's, in the rows they were picked for.
TEST(ScreensProgramSlow, ALiveDraftRefusesFilledAndClosedRowsAndTakesTheUsersPicks)
{
    DUMPRUN d = dumpscript(harnessscript("draftpick.input"));
    const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 34", "SCREEN 35", "SCREEN 54", "SCREEN 51",
                                           "SCREEN 56", "SCREEN 51", "SCREEN 56", "SCREEN 51", "SCREEN 56",
                                           "SCREEN 51", "SCREEN 37", "no more input (screen 37)"};
    ASSERT_EQ(d.road, road) << d.run.output;
    ASSERT_EQ(d.shown.size(), road.size() - 1);
    EXPECT_EQ(d.run.output.find("OUTSIDE"), std::string::npos) << d.run.output;
    const std::string &first = d.shown[4], &picked = d.shown[6], &refused = d.shown[8], &done = d.shown[10];
    std::string catcher = showntext(d.shown[5], "PLAYERNAME"), other = showntext(d.shown[7], "PLAYERNAME"),
                fielder = showntext(d.shown[9], "PLAYERNAME");
    ASSERT_FALSE(catcher.empty()) << d.shown[5];
    ASSERT_FALSE(fielder.empty()) << d.shown[9];
    EXPECT_NE(other, catcher);

    // Before the club's first pick: round 1, nobody on its list, the
    // catcher first in the pool.
    EXPECT_EQ(showntext(first, "ROUND"), "1");
    for (const std::string &name : column(first, "DATAGRID2", 1))
        EXPECT_TRUE(name.empty()) << name;
    std::vector<std::string> pool = column(first, "DATAGRID1", 1), grades = column(first, "DATAGRID1", 2);
    ASSERT_FALSE(pool.empty()) << first;
    EXPECT_EQ(surname(pool[0]), surname(catcher));
    int room = std::stoi(showntext(first, "SALARYCAPNUM"));
    EXPECT_EQ(room, 1875);

    // After it, and after the two refused picks: the same round and room;
    // the club's list holds the catcher alone (the refusals' list shows
    // rows 5 to 19, row 19 the closed one: all empty).
    auto names = [](const std::string &shown) {
        std::string out;
        for (const std::string &name : column(shown, "DATAGRID2", 1))
            if (!name.empty())
                out += surname(name) + ";";
        return out;
    };
    for (const std::string *shown : {&picked, &refused}) {
        EXPECT_EQ(showntext(*shown, "ROUND"), "2") << *shown;
        EXPECT_EQ(showntext(*shown, "SALARYCAPNUM"), std::to_string(room - std::stoi(grades[0]))) << *shown;
    }
    EXPECT_EQ(names(picked), surname(catcher) + ";") << picked;
    EXPECT_EQ(names(refused), "") << refused;
    std::vector<std::string> labels = column(refused, "DATAGRID2", 0);
    ASSERT_EQ(labels.size(), 15u) << refused;
    EXPECT_EQ(labels[0], "LF");
    EXPECT_EQ(labels[14], "CI");

    // The refusals' notices: the filled row with its cue 1008, the closed
    // row with 1007; each closes with 1007 and nothing else happens.
    std::vector<std::string> log = visits(d.run.output, 51);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(log[1].find("CUE 1005\nFESCREEN_Sound - CUE 1008\nFESCREEN_Sound - CUE 1007\ntext"), std::string::npos)
        << log[1];
    EXPECT_NE(log[2].find("CUE 1004\nFESCREEN_Sound - CUE 1007\nFESCREEN_Sound - CUE 1007\nFESCREEN_Sound - CUE 1005\n"
                          "text"),
              std::string::npos)
        << log[2];

    // The draft done: the club's list holds both of its own picks.
    EXPECT_EQ(showntext(done, "ROUND"), "26");
    std::vector<std::string> club = column(done, "DATAGRID2", 1);
    ASSERT_GE(club.size(), 6u) << done;
    EXPECT_EQ(surname(club[0]), surname(catcher)) << done;
    EXPECT_EQ(surname(club[5]), surname(fielder)) << done;
}

} // namespace

namespace {

// A career's costed trade from the day screen's roster: the club's second
// player for the first free agent, grades far apart, so the trade screen
// asks for credit (cue 1007) and YES makes it: the club and the free
// agents each hold the other's player, and the team that got the better
// player paid the cost of the grade gap to the other, from 200 each, both
// credits shown.
TEST(ScreensProgramSlow, ACareerTradeCostsTheBetterPlayersTakerItsCredit)
{
    DUMPRUN d = dumpscript(harnessscript("tradecost.input"));
    const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 34", "SCREEN 35", "SCREEN 37", "SCREEN 30",
                                           "SCREEN 48", "SCREEN 30", "SCREEN 37", "no more input (screen 37)"};
    ASSERT_EQ(d.road, road) << d.run.output;
    ASSERT_EQ(d.shown.size(), road.size() - 1);
    const std::string &trade = d.shown[5];
    // The traded pair as the screen was left: the free agent second on the
    // club's list, the club's player first among the free agents.
    std::vector<std::string> club = column(trade, "DATAGRID2", 2), pool = column(trade, "DATAGRID1", 2);
    ASSERT_GE(club.size(), 2u) << trade;
    ASSERT_GE(pool.size(), 1u) << trade;
    int came = std::stoi(club[1]), went = std::stoi(pool[0]);
    int gap = std::abs(came - went);
    ASSERT_GT(gap, 2) << "the script's trade must cost";
    static const struct {
        int upto, cost;
    } bands[] = {{4, 10}, {6, 15}, {8, 25}, {10, 35}, {12, 50}, {14, 75}, {19, 100}, {24, 125}, {29, 150}, {34, 175}};
    int cost = 200;
    for (const auto &b : bands)
        if (gap <= b.upto) {
            cost = b.cost;
            break;
        }
    int paid = came > went ? 0 : 1; // the side that got the better player
    std::string credit[2] = {showntext(trade, "BANKPOINTS0"), showntext(trade, "BANKPOINTS1")};
    EXPECT_EQ(credit[paid], std::to_string(200 - cost)) << trade;
    EXPECT_EQ(credit[1 - paid], std::to_string(200 + cost)) << trade;
    // Shown, the free agent chosen, proposed (the offer), accepted, traded.
    std::vector<std::string> log = visits(d.run.output, 48);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("CUE 1000\nFESCREEN_Sound - CUE 1005\nFESCREEN_Sound - CUE 1007\nFESCREEN_Sound - CUE 1007\n"
                          "FESCREEN_Sound - CUE 1007\ntext"),
              std::string::npos)
        << log[0];
}

} // namespace

namespace {

// A series of four clubs with the draft: the draft asks for the salary
// cap first. YES: the room shown on the claimed club's first turn is the
// small series' 1975 (the series' four clubs draft, not a season's user
// table), and the draft ends within it. NO: no room is shown. Either way
// the draft runs to its end and the series to its day screen.
TEST(ScreensProgramSlow, ASeriesOfFourAsksForTheSalaryCap)
{
    const std::string script = harnessscript("seriesdraft.input");
    size_t question = script.find("# The draft: the salary cap");
    ASSERT_NE(question, std::string::npos);
    size_t yes = script.find("move 244 274", question);
    ASSERT_NE(yes, std::string::npos);
    static const struct {
        const char *click, *answered, *room;
    } cases[] = {{"move 244 274", "1007", "1975"}, {"move 396 274", "1008", ""}};
    for (const auto &c : cases) {
        std::string text = script;
        text.replace(yes, strlen("move 244 274"), c.click);
        DUMPRUN d = dumpscript(text);
        const std::vector<std::string> road = {"SCREEN 2",  "SCREEN 57", "SCREEN 33", "SCREEN 54", "SCREEN 51",
                                               "SCREEN 56", "SCREEN 51", "SCREEN 37", "no more input (screen 37)"};
        ASSERT_EQ(d.road, road) << d.run.output;
        ASSERT_EQ(d.shown.size(), road.size() - 1);
        std::vector<std::string> log = visits(d.run.output, 51);
        ASSERT_EQ(log.size(), 2u);
        // The cap's question at once, answered; then the live draft's.
        EXPECT_EQ(log[0].find("FESCREEN_Sound - CUE 1000\nFESCREEN_Sound - CUE 1007\nFESCREEN_Sound - CUE " +
                              std::string(c.answered) + "\nFESCREEN_Sound - CUE 1007\n"),
                  log[0].find('\n') + 1)
            << log[0];
        EXPECT_EQ(showntext(d.shown[4], "ROUND"), "1");
        EXPECT_EQ(showntext(d.shown[4], "SALARYCAPNUM"), c.room) << d.shown[4];
        EXPECT_EQ(showntext(d.shown[6], "ROUND"), "26");
        std::string left = showntext(d.shown[6], "SALARYCAPNUM");
        EXPECT_EQ(left.empty(), c.room[0] == 0) << d.shown[6];
        if (!left.empty()) {
            EXPECT_GE(std::stoi(left), 0);
        }
    }
}

} // namespace
