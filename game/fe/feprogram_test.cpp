// The program driven through its menus by input scripts: the exhibition
// flow to a game and back to the main mode menu, the end through its quit
// question, and the end of a run whose script is over, with each screen
// and sound cue in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/match/shelltest.h"
#include "game/records/install.h"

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

// A click of the left button at (x, y), 100 ticks after the last event.
std::string click(int x, int y)
{
    return "wait 100\nmove " + std::to_string(x) + " " + std::to_string(y) +
           "\nwait 20\nbuttons 1\nwait 5\nbuttons 0\n";
}

// The program run with a script of the test's own, on the given clock and
// seed.
PROGRAMRUN runscript(const std::string &text, const std::string &clockandseed = "LB_CLOCK=virtual LB_SEED=3")
{
    std::string folder, script;
    kitandscript("lbfescript", text, "test.input", &folder, &script);
    PROGRAMRUN run =
        runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " " + clockandseed + " LB_INPUT='" + script + "'");
    std::filesystem::remove_all(folder);
    return run;
}

// Places of the kit's buttons: the main mode menu's, the foot row's, the
// controller screen's.
const std::string QUICKSTART = click(190, 132), EXHIBITION = click(190, 174), NEXT = click(540, 438),
                  BACK = click(400, 438), YES = click(244, 274), OPTIONS = click(390, 424),
                  KEYBOARDTONOBODY = click(326, 130), PLAY = click(540, 460), INNINGSDOWN = click(36, 130),
                  DONE = click(540, 438), CONTROLBACK = click(400, 460), ENTER = "wait 100\npress 28\n";

// Loudness of each whole second of a 16-bit stereo WAV file (its left
// side, RMS on the 16-bit scale).
std::vector<double> secondsofwav(const std::string &path)
{
    std::vector<double> seconds;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (wav.size() < 44)
        return seconds;
    size_t rate = wav[24] | wav[25] << 8 | wav[26] << 16;
    for (size_t at = 44; rate > 0 && at + rate * 4 <= wav.size(); at += rate * 4) {
        double sum = 0;
        for (size_t i = 0; i < rate; i++) {
            double v = (int16_t)(wav[at + 4 * i] | wav[at + 4 * i + 1] << 8);
            sum += v * v;
        }
        seconds.push_back(std::sqrt(sum / (double)rate));
    }
    return seconds;
}

// The main mode menu held for 15 seconds and then left through QUIT and
// YES: its music plays, and when the track has ended the next one follows
// (the sound manager runs with each menu frame).
TEST(FrontEndProgram, AHeldMenuKeepsItsMusicGoing)
{
    std::string folder = makefolder("lbfemusic");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string script = folder + "/hold.input", wav = folder + "/menu.wav";
    if (FILE *f = fopen(script.c_str(), "w")) {
        fputs(("tick 1500\n" + click(400, 438) + click(244, 274) + "wait 100\npress 28\n").c_str(), f);
        fclose(f);
    }
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" +
                                                  script + "' LB_AUDIO_OUT='" + wav + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<double> loud = secondsofwav(wav);
    // Music, then the gap between two tracks, then music again.
    size_t at = 0;
    while (at < loud.size() && loud[at] < 1000)
        at++;
    ASSERT_LT(at, loud.size()) << "no music at all";
    while (at < loud.size() && loud[at] >= 1000)
        at++;
    while (at < loud.size() && loud[at] < 1000)
        at++;
    EXPECT_LT(at, loud.size()) << "the next track never came";
    std::filesystem::remove_all(folder);
}

// Quick start, the game options down to one inning, nobody at the
// controls: a whole game, NEXT after its box score, then QUIT, YES and a
// key end the program.
TEST(FrontEndProgramSlow, TheQuickStartRoadPlaysAGameAndQuits)
{
    PROGRAMRUN run = runscript(QUICKSTART + NEXT + NEXT + OPTIONS + INNINGSDOWN + INNINGSDOWN + INNINGSDOWN +
                               INNINGSDOWN + DONE + KEYBOARDTONOBODY + PLAY + NEXT + BACK + YES + ENTER);
    EXPECT_EQ(run.status, 0) << run.output;

    const std::vector<std::string> opened = {"CUE 1000", "CUE 1001"};
    std::vector<std::string> expected;
    auto screen = [&](int id, std::vector<std::string> cues) {
        expected.push_back("SCREEN " + std::to_string(id));
        expected.insert(expected.end(), cues.begin(), cues.end());
    };
    screen(2, opened);
    screen(3, opened);
    screen(60, opened);
    screen(6, opened);
    screen(53, {"CUE 1000", "CUE 1006", "CUE 1006", "CUE 1006", "CUE 1006", "CUE 1001"}); // four steps, DONE
    screen(6, {"CUE 1000", "CUE 1004", "CUE 1001"}); // the keyboard to the middle, PLAY
    expected.push_back("START");
    expected.push_back("GAME OVER, RUN STATE 5");
    screen(64, opened); // the player of the game: NEXT
    // The main mode menu again: QUIT asks (the close cue), YES ends the
    // program on its exit picture, without closing the screen.
    screen(2, {"CUE 1000", "CUE 1001"});
    EXPECT_EQ(flowtrace(run.output), expected) << run.output;
    EXPECT_TRUE(oneinninggame(run.output)) << run.output;
}

// A seed plays the same game on the real clock as on the virtual one: the
// same menus, the same logic ticks, the same box score and line score. The
// real clock has no hook that runs it faster, so the game is the quick
// start's cut to one inning, with a seed whose first inning ends with a lead
// (some five minutes of play). A loaded machine's frames cover two ticks or
// more now and then; what they draw (crowd, commentary, cameras, sound) has
// a generator of its own, so the game's numbers do not move with them. A
// loaded machine also stalls the menus (a screen's load, the process not
// run): the script's clicks wait for the menus' frames, so none is lost or
// lands on the wrong screen. On the real clock the menus draw as many frames
// as the machine manages; with the seed fixed those frames draw no number, so
// the sky and the lineups the set-up draws are the virtual run's.
TEST(FrontEndProgramSlow, BothClocksPlayTheSameGame)
{
    const std::string script = QUICKSTART + NEXT + NEXT + OPTIONS + INNINGSDOWN + INNINGSDOWN + INNINGSDOWN +
                               INNINGSDOWN + DONE + KEYBOARDTONOBODY + PLAY + NEXT + BACK + YES + ENTER;
    auto game = [](const std::string &log) {
        std::string lines, line;
        std::istringstream in(log);
        std::regex wanted("GAME_InGameLoop - [0-9]+ TICKS.*|box .*|  .*|line .*|result .*");
        while (std::getline(in, line))
            if (std::regex_match(line, wanted))
                lines += line + "\n";
        return lines;
    };
    PROGRAMRUN virtualrun = runscript(script, "LB_CLOCK=virtual LB_SEED=3");
    ASSERT_EQ(virtualrun.status, 0) << virtualrun.output;
    ASSERT_TRUE(oneinninggame(virtualrun.output)) << virtualrun.output;
    PROGRAMRUN realrun = runscript(script, "LB_CLOCK=real LB_SEED=3");
    ASSERT_EQ(realrun.status, 0) << realrun.output;
    EXPECT_EQ(flowtrace(realrun.output), flowtrace(virtualrun.output));
    EXPECT_EQ(game(realrun.output), game(virtualrun.output));
    EXPECT_NE(game(virtualrun.output).find("\nline home "), std::string::npos) << virtualrun.output;
}

// lbharness fe: the menus to the end of their flow, and the game they set
// up, for the three roads into an exhibition game.
// The career off-season script (tools/harness/scripts/offseason.input) on
// the virtual clock: its menus wait through many rounds of the menu music,
// whose reader thread runs beside them and whose tracks come round as each
// one is seen to end. Every run takes the same road to the same screens,
// texts and log, byte for byte.
TEST(FrontEndProgramSlow, TheOffSeasonScriptRunsTheSameEveryTime)
{
    std::string text = harnessscript("offseason.input");
    std::vector<std::string> outputs;
    for (int i = 0; i < 3; i++) {
        std::string folder, script;
        ASSERT_NO_FATAL_FAILURE(kitandscript("lbferepeat", text, "offseason.input", &folder, &script));
        PROGRAMRUN run = runprogram(folder + "/.",
                                    "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'",
                                    "lbharness' 'fe' '--dump");
        std::filesystem::remove_all(folder);
        EXPECT_NE(run.output.find("no more input (screen 39)\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("createthread"), std::string::npos) << run.output;
        outputs.push_back(run.output);
    }
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(outputs[2], outputs[0]);
}

TEST(FrontEndProgramSlow, TheMenusSetTheGameUp)
{
    const std::string ALLSTAR = click(190, 384);
    struct CASE {
        std::string script;
        std::regex game;
    } cases[] = {
        // Quick start: its clubs, nine innings, injuries on, nobody playing.
        {QUICKSTART + NEXT + NEXT + KEYBOARDTONOBODY + PLAY,
         std::regex("\ngame: home 26 away 5 park 26 innings 4 dh [01]/[01]/[01] injuries 4 weather 2 sky [0-3] "
                    "cameras 6/1 preset 0x1471 sides 2,2,2,2,2,2,2,2\n")},
        // The repository's script: every choice of the exhibition road,
        // from EXHIBITION's clubs (1 at home, 0 away).
        {"",
         std::regex("\ngame: home 23 away 24 park 27 innings 1 dh 1/1/1 injuries 4 weather 2 sky [0-3] cameras 7/1 "
                    "preset 0x226 sides 1,2,2,2,2,2,2,2\n")},
        // The all-star game: no designated hitter, the all-star park, the
        // keyboard on the home club.
        {ALLSTAR + NEXT + PLAY,
         std::regex("\ngame: home 31 away 30 park 15 innings 4 dh 0/0/0 injuries 4 weather 2 sky [0-3] cameras 6/1 "
                    "preset 0x1471 sides 0,2,2,2,2,2,2,2\n")},
    };
    for (const CASE &c : cases) {
        std::string folder = makefolder("lbfeharness");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        std::string script = folder + "/test.input";
        if (c.script.empty()) {
            script = sourcedir() + "/tools/harness/scripts/exhibition.input";
        } else if (FILE *f = fopen(script.c_str(), "w")) {
            fputs(c.script.c_str(), f);
            fclose(f);
        }
        PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_SEED=3 LB_INPUT='" + script + "'",
                                    "lbharness' 'fe");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(std::regex_search(run.output, c.game)) << run.output;
        std::filesystem::remove_all(folder);
    }
}

// A seed names the game: how long the menus ran before it (more frames; on
// the real clock as many as the machine draws) moves nothing the set-up
// draws, such as the weather and the sky.
TEST(FrontEndProgramSlow, ASeedSetsTheGameUpHoweverLongTheMenusRan)
{
    auto gameline = [](const std::string &pause) {
        std::string script = pause + QUICKSTART + pause + NEXT + pause + NEXT + pause + KEYBOARDTONOBODY + pause + PLAY;
        std::string folder, path;
        kitandscript("lbfeseed", script, "test.input", &folder, &path);
        PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_SEED=3 LB_INPUT='" + path + "'",
                                    "lbharness' 'fe");
        std::filesystem::remove_all(folder);
        std::smatch m;
        EXPECT_EQ(run.status, 0) << run.output;
        return std::regex_search(run.output, m, std::regex("\ngame: [^\n]*")) ? m.str() : run.output;
    };
    std::string quick = gameline("");
    EXPECT_NE(quick.find("game: home 26 away 5"), std::string::npos) << quick;
    for (const char *pause : {"wait 137\n", "wait 1000\n"})
        EXPECT_EQ(gameline(pause), quick) << pause;
}

// The ballpark screen alone: the hidden sequence of picks opens the last
// page (the sound command 1019), the pointer held at the right edge pages
// to it, the facts page opens and closes, and DONE goes on.
TEST(FrontEndProgramSlow, TheBallparksHiddenSequenceOpensTheLastPage)
{
    std::string script;
    for (const auto &park : {std::pair{120, 347}, {520, 247}, {120, 247}, {520, 347}, {120, 347}, {520, 347}})
        script += click(park.first, park.second);
    script += click(100, 438) + click(320, 384) + "wait 50\nmove 639 240\nwait 300\nmove 320 240\n" + DONE;
    std::string folder, path;
    ASSERT_NO_FATAL_FAILURE(kitandscript("lbfeharness", script, "test.input", &folder, &path));
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_INPUT='" + path + "'",
                                "lbharness' 'fe' '--screen' '4' '--dump");
    std::filesystem::remove_all(folder);
    // Six picks, the last opens the last page; the facts open and close.
    std::vector<std::string> cues;
    std::regex cue("CUE ([0-9]+)");
    size_t from = run.output.find("SCREEN 4 ");
    ASSERT_NE(from, std::string::npos) << run.output;
    std::string tail = run.output.substr(from);
    for (std::sregex_iterator i(tail.begin(), tail.end(), cue), end; i != end; ++i)
        cues.push_back((*i)[1]);
    std::vector<std::string> expected = {"1000", "1007", "1007", "1007", "1007", "1007",
                                         "1007", "1019", "1001", "1007", "1001"};
    ASSERT_GE(cues.size(), expected.size()) << run.output;
    EXPECT_EQ(std::vector<std::string>(cues.begin(), cues.begin() + (long)expected.size()), expected) << run.output;
    // The strip ends on the last page: parks 24 to 32.
    EXPECT_NE(tail.find("text TEXT \"GREENFIELD\""), std::string::npos) << run.output;
    EXPECT_NE(tail.find("FE_RunScreens - SCREEN 3 "), std::string::npos) << run.output;
}

// Once the script is over a menu waits a minute for its player and then
// ends the program, naming the screen.
TEST(FrontEndProgramSlow, AScriptThatEndsWhileAMenuWaitsEndsTheProgram)
{
    PROGRAMRUN run = runscript(EXHIBITION + NEXT);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 60)\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("GAME_InGameLoop"), std::string::npos) << run.output;
    // Without a script at all: the main mode menu.
    run = runscript("");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 2)\n"), std::string::npos) << run.output;
}

// A game someone plays listens as the menus do: the quick start leaves the
// keyboard on the home club, and once the script is over a minute without
// input ends the program in the middle of the game. (A game the computer
// plays for both clubs goes on to its end, as the other runs show.)
TEST(FrontEndProgramSlow, AGameSomeonePlaysEndsAMinuteAfterTheScript)
{
    PROGRAMRUN run = runscript(QUICKSTART + NEXT + NEXT + PLAY);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("GAME_InGameLoop - START"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 6)\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" TICKS, RUN STATE"), std::string::npos) << "the game was not left: " << run.output;
}

// BACK steps back through the flow to the main mode menu, where BACK asks
// and BACK again ends the program at once, without the exit picture (which
// would wait for a key). BACK and YES show it: it waits for the key.
TEST(FrontEndProgramSlow, BackStepsBackAndTheQuitQuestionEndsTheProgram)
{
    PROGRAMRUN run = runscript(EXHIBITION + NEXT + NEXT + CONTROLBACK + BACK + BACK + BACK + BACK);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> screens;
    for (const std::string &s : flowtrace(run.output))
        if (s.rfind("SCREEN", 0) == 0)
            screens.push_back(s);
    EXPECT_EQ(screens, (std::vector<std::string>{"SCREEN 2", "SCREEN 3", "SCREEN 60", "SCREEN 6", "SCREEN 60",
                                                  "SCREEN 3", "SCREEN 2"}))
        << run.output;

    run = runscript(BACK + YES);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 2)\n"), std::string::npos) << run.output;
    run = runscript(BACK + YES + ENTER);
    EXPECT_EQ(run.status, 0) << run.output;
}

// A key pressed for 10 ticks (an extended one with "ext"), then 25 ticks.
std::string key(const std::string &code)
{
    return "down " + code + "\nwait 10\nup " + code + "\nwait 25\n";
}

// A game left through the pause menu's Quit and saved on the way back to
// the main menu; the program ended; the next run loads the save from LOAD
// on the main menu. The game goes on where it was left, the keyboard on the
// home club as it was, and (S pressed as a person pitching and batting
// would, at the Beginner preset, whose Automatic fielding fields for a
// person who leaves the stick alone) plays to its end and its box score. Before, the loaded game went on
// with the front end thinking nobody played it: the script held, no key
// reached the game and it ran for ever.
TEST(FrontEndProgramSlow, ASavedExhibitionLoadedFromTheMainMenuPlaysToItsEnd)
{
    std::string pitch = "down 0x1f\nwait 8\nup 0x1f\nwait 12\ndown 0x1f\nwait 140\nup 0x1f\nwait 90\n", quit;
    for (int i = 0; i < 6; i++)
        quit += pitch;
    quit += "wait 600\n" + key("1"); // the last pitch's play over: the menu opens at once
    for (int i = 0; i < 7; i++)
        quit += key("0x50 ext"); // down to Quit
    quit += key("0x1c") + key("0x50 ext") + key("0x1c") + "wait 300\n"; // Yes
    // The main menu asks to save the suspended game: YES; the first slot,
    // the name field, G1 typed, SAVE, DONE.
    const std::string SLOT = click(256, 182), SAVE = click(532, 222), LOAD = click(450, 174);
    const std::string BEGINNER = click(90, 110);
    std::string save = QUICKSTART + NEXT + BEGINNER + NEXT + PLAY + "wait 1500\n" + quit + YES + SLOT + click(297, 395) +
                       "wait 30\npress 34\nwait 10\npress 2\nwait 30\n" + SAVE + DONE;
    std::string folder, script;
    ASSERT_NO_FATAL_FAILURE(kitandscript("lbfeload", save, "save.input", &folder, &script));
    // On this seed the loaded game ends in sixteen innings, 11-0 (a person
    // who only presses S scores no run, so a scoreless game goes on past the
    // script).
    std::string environment = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'";
    PROGRAMRUN run = runprogram(folder + "/.", environment);
    EXPECT_NE(run.output.find(" TICKS, RUN STATE 4\n"), std::string::npos) << "the game was not left: " << run.output;
    EXPECT_NE(run.output.find("SCREEN 9 "), std::string::npos) << run.output;

    std::string load = LOAD + SLOT + SAVE + "wait 600\n"; // SAVE's place is LOAD's on the load screen
    for (int i = 0; i < 3200; i++)
        load += "down 0x1f\nwait 140\nup 0x1f\nwait 110\n";
    FILE *f = fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(load.c_str(), f);
    fclose(f);
    // A game that never ends is stopped (status 124) rather than held for ever.
    run = runprogram(folder + "/.", environment + " timeout 240");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.status, 1) << "no more input ends the run: " << run.output;
    std::vector<std::string> trace = flowtrace(run.output);
    std::vector<std::string> expected = {"SCREEN 2",     "CUE 1000",     "CUE 1001", "SCREEN 8", "CUE 1000",
                                         "CUE 1007",     "CUE 1007",     "CUE 1001", "START",
                                         "GAME OVER, RUN STATE 5", "SCREEN 64", "CUE 1000"};
    EXPECT_EQ(trace, expected) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 64)\n"), std::string::npos) << run.output;
}

// An instant replay saved from its panel and played back from LOAD, as a
// person would: six pitches, Escape and Instant Replay, the panel's disk
// button (the page opens on the first empty slot), the name row, G1 typed
// and Enter; OK, back to the game, and the game left through Quit without
// saving it. On the main menu LOAD, REPLAY, the first slot, LOAD: the
// replay plays; PLAY on its panel, then its menu button, Quit and Yes lead
// back to the load screen. Played with LB_SEED=3, its frames drawn
// (LB_SCREENSHOT): the panel is laid out by its drawing.
std::string replayscript(void)
{
    std::string pitch = "down 0x1f\nwait 8\nup 0x1f\nwait 12\ndown 0x1f\nwait 140\nup 0x1f\nwait 90\n";
    const std::string ESCAPE = key("1"), RETURN = key("0x1c"), UP = key("0x48 ext"), DOWN = key("0x50 ext");
    const std::string BEGINNER = click(90, 110), NO = click(395, 272), LOAD = click(450, 174),
                      REPLAYS = click(561, 136), SLOT = click(256, 182), LOADBUTTON = click(532, 222);
    // The replay panel's buttons at 640 x 480: disk, play, menu.
    const std::string DISK = click(479, 32), PLAYREPLAY = click(378, 31), MENU = click(543, 32);
    std::string text = QUICKSTART + NEXT + BEGINNER + NEXT + PLAY + "wait 1500\n";
    for (int i = 0; i < 6; i++)
        text += pitch;
    text += "wait 200\n" + ESCAPE + RETURN + "wait 100\n" + DISK + "wait 30\n" + DOWN + RETURN +
            "press 34\nwait 10\npress 2\nwait 30\n" + RETURN + "wait 30\n" + RETURN;
    // Back to the game; at the next pitch's menu (a dead ball) Quit, Yes.
    text += ESCAPE + "wait 600\n" + ESCAPE + UP + RETURN + DOWN + RETURN + "wait 300\n" + NO;
    text += LOAD + REPLAYS + SLOT + LOADBUTTON + "wait 300\n" + PLAYREPLAY + "wait 300\n" + MENU + "wait 30\n" +
            RETURN + DOWN + RETURN + "wait 300\n";
    return text;
}

// The replay script: before, the disk button did nothing and the replay
// folder stayed empty.
TEST(FrontEndProgramSlow, AReplaySavedFromItsPanelPlaysBackFromLoad)
{
    std::string folder, script;
    ASSERT_NO_FATAL_FAILURE(kitandscript("lbfereplay", replayscript(), "replay.input", &folder, &script));
    std::string environment = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" + script +
                              "' LB_SCREENSHOT=" + folder + "/shots";
    PROGRAMRUN run = runprogram(folder + "/.", environment + " timeout 240");
    std::string directory;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == "REPLAY.DIR")
            directory = entry.path().string();
    ASSERT_FALSE(directory.empty()) << run.output;
    std::ifstream in(directory, std::ios::binary);
    std::vector<char> names((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool slotfile = std::filesystem::exists(std::filesystem::path(directory).parent_path() / "REPL01.SRP");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.status, 1) << "no more input ends the run: " << run.output;
    ASSERT_EQ(names.size(), 1240u);
    EXPECT_STREQ(names.data(), "g1");
    EXPECT_TRUE(slotfile);
    std::vector<std::string> trace = flowtrace(run.output);
    auto from = std::find(trace.begin(), trace.end(), "GAME OVER, RUN STATE 4");
    ASSERT_NE(from, trace.end()) << run.output;
    std::vector<std::string> after(from, trace.end());
    std::vector<std::string> expected = {"GAME OVER, RUN STATE 4", "SCREEN 2", "CUE 1000", "CUE 1001", "SCREEN 8",
                                         "CUE 1000", "CUE 1007", "CUE 1007", "CUE 1001", "START",
                                         "GAME OVER, RUN STATE 4", "SCREEN 8", "CUE 1000"};
    EXPECT_EQ(after, expected) << run.output;
    EXPECT_NE(run.output.find("no more input (screen 8)\n"), std::string::npos) << run.output;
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

// A seed plays the same game drawn or not: the drawing reads the game and
// never steers it. The main command's seed-3 game through its script, its
// box score and line score headless and drawn into frames.
TEST(FrontEndProgramSlow, ASeedPlaysTheSameGameDrawnOrNot)
{
    std::string script = sourcedir() + "/tools/scripts/quickstart.input";
    std::string box[2];
    for (int drawn = 0; drawn < 2; drawn++) {
        std::string folder = makefolder("lbfedrawn");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        std::string env = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" + script + "'";
        if (drawn)
            env += " LB_SCREENSHOT=" + folder + "/shots";
        PROGRAMRUN run = runprogram(folder + "/.", env);
        ASSERT_EQ(run.status, 0) << run.output;
        size_t from = run.output.find("\nbox away"), to = run.output.find("\nresult ");
        ASSERT_NE(from, std::string::npos) << run.output;
        ASSERT_NE(to, std::string::npos) << run.output;
        box[drawn] = run.output.substr(from, run.output.find('\n', to + 1) - from);
    }
    EXPECT_EQ(box[1], box[0]);
}

// Writes options.bin in a data folder with music, effects, crowd and
// announcer at about half and the 3D card on; false when it cannot be
// written.
bool writecardon(const std::string &datafolder)
{
    const unsigned char options[20] = {0x88, 0x88, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88,
                                       0,    0,    0x88, 0x88, 0, 0, 1, 0, 0, 0};
    FILE *f = fopen((datafolder + "/options.bin").c_str(), "wb");
    if (f == nullptr)
        return false;
    bool written = fwrite(options, 1, sizeof options, f) == sizeof options;
    return fclose(f) == 0 && written;
}

// The 3D card switched on in the options (options.bin's card byte) and
// nobody watching: the main command's game is played to its end with
// status 0, the same game as with the card off (the game was once drawn
// through the card without its overlays laid out, and died at its first
// frame). The driver starts all the same; the frames draw nothing.
TEST(FrontEndProgramSlow, TheCardOnPlaysTheSameGameHeadless)
{
    std::string script = sourcedir() + "/tools/scripts/quickstart.input";
    std::string box[2], output;
    for (int card = 0; card < 2; card++) {
        SCOPED_TRACE(card ? "card on" : "card off");
        std::string folder = makefolder("lbfecard");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        if (card) {
            ASSERT_TRUE(writecardon(folder + "/data"));
        }
        PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder +
                                                       " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        size_t from = run.output.find("\nbox away"), to = run.output.find("\nresult ");
        ASSERT_NE(from, std::string::npos) << run.output;
        ASSERT_NE(to, std::string::npos) << run.output;
        box[card] = run.output.substr(from, run.output.find('\n', to + 1) - from);
        if (!card)
            output = run.output;
        std::filesystem::remove_all(folder);
    }
    EXPECT_EQ(box[1], box[0]);
    // The README shows this game's line score and result as its example:
    // every line of it is the program's own.
    std::ifstream readme(sourcedir() + "/README.md");
    std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    size_t at = text.find("here with `LB_SEED=2` and the quick start script below):");
    ASSERT_NE(at, std::string::npos);
    std::istringstream lines(text.substr(text.find("\n\n", at) + 2));
    int shown = 0;
    for (std::string line; std::getline(lines, line) && !line.empty(); shown++) {
        line = line.substr(line.find_first_not_of(' '));
        EXPECT_NE(output.find("\n" + line + "\n"), std::string::npos) << line << "\n" << box[0];
    }
    EXPECT_EQ(shown, 3);
}

// On the virtual clock the sound lasts as long as the game's logic time
// plus its menus, drawn or not: drawing costs the game no time (a drawn
// run once wrote hours of sound for a game of minutes). The main command's
// game through its script, once headless and once drawn into frames.
TEST(FrontEndProgramSlow, TheSoundLastsAsLongAsTheGameDrawnOrNot)
{
    std::string script = sourcedir() + "/tools/scripts/quickstart.input";
    double menus[2] = {0, 0};
    for (int drawn = 0; drawn < 2; drawn++) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        std::string folder = makefolder("lbfesound");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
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

// What a shell command prints, its last newline cut.
std::string shelloutput(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, p)) > 0)
            out.append(chunk, n);
        pclose(p);
    }
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The scripts that play a short computer game to check something else
// (the damaged-kit sweep, the sanitizers' drawn games) count on it ending
// in its scheduled innings: a tie goes on into extra innings, and every
// case of the sweep then plays several times the game planned. The seed
// they play it with is shortgame.sh's; here the kit's games of one and
// three innings, and the one-inning game with the 3D card on, are played
// through that script with that seed. When a change to play moves them,
// shortgame.sh's comment tells how to pick another seed.
TEST(FrontEndProgramSlow, TheShortGamesEndInTheirScheduledInnings)
{
    std::string shortgame = "bash '" + sourcedir() + "/tools/scripts/shortgame.sh'";
    std::string seed = shelloutput(shortgame + " --seed");
    ASSERT_TRUE(std::regex_match(seed, std::regex("[0-9]+"))) << "shortgame.sh --seed printed '" << seed << "'";
    struct Case {
        int innings;
        bool card;
    } cases[] = {{1, false}, {3, false}, {1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.innings) + (c.card ? " innings, the card on" : " innings"));
        std::string folder = makefolder("lbfeshort");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        std::string script = folder + "/short.input";
        ASSERT_EQ(system((shortgame + " " + std::to_string(c.innings) + " > '" + script + "'").c_str()), 0);
        if (c.card) {
            ASSERT_TRUE(writecardon(folder + "/data"));
        }
        PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=" + seed +
                                                       " LB_INPUT='" + script + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, std::regex("\nresult away .* innings ([0-9]+)\n")))
            << run.output;
        EXPECT_EQ(std::stoi(m[1].str()), c.innings)
            << "seed " << seed << " no longer ends the short game in its innings: pick another (shortgame.sh)\n"
            << run.output.substr(run.output.find("\nline away"));
        std::filesystem::remove_all(folder);
    }
}

// The kit's data set in a fresh folder, its install.dat naming folders of
// the longest length that file takes (195 characters): each folder the
// game loads from or saves into is the kit's own renamed to that length,
// and the programs' folder (TARGETPATH, the 3D card's driver) is reached
// through a link of that length. The three folders the game loads nothing
// from keep their short names: install.dat is read only to its 4096th
// byte, and the seventeen lines of long folders take 3,558 of them. The
// folder of each key by its name ("PHOTOPATH"); none when it cannot be
// made.
struct LONGKITSTRUCT {
    std::string folder;
    std::map<std::string, std::string> dirs;
};
LONGKITSTRUCT longfolderkit(const char *stem)
{
    LONGKITSTRUCT kit{makefolder(stem), {}};
    if (kit.folder.empty() || !KIT_WriteTestKit(kit.folder, bindir()))
        return LONGKITSTRUCT{};
    std::string text;
    for (int key = 0; key < INSTALL_KEYS; key++) {
        const KITFOLDERSTRUCT *k = nullptr;
        for (const KITFOLDERSTRUCT &f : kitfolders)
            if (std::string(f.key) + ":" == installkeys[key])
                k = &f;
        if (k == nullptr)
            return LONGKITSTRUCT{};
        std::string dir = k->folder[0] != 0 ? kit.folder + "/" + k->folder : bindir();
        if (INSTALL_KeyNeeded(key)) {
            std::string name = k->folder[0] != 0 ? k->folder : "programs";
            size_t used = kit.folder.size() + 1 + name.size();
            if (used > INSTALL_PATHBYTES - 1)
                return LONGKITSTRUCT{};
            std::string longdir = kit.folder + "/" + std::string(INSTALL_PATHBYTES - 1 - used, 'x') + name;
            std::error_code ec;
            if (k->folder[0] != 0)
                std::filesystem::rename(dir, longdir, ec);
            else
                std::filesystem::create_directory_symlink(dir, longdir, ec);
            if (ec)
                return LONGKITSTRUCT{};
            dir = longdir;
        }
        kit.dirs[k->key] = dir;
        text += std::string(installkeys[key]) + " " + dir + "\r\n";
    }
    FILE *f = text.size() <= INSTALL_READBYTES ? fopen((kit.folder + "/install.dat").c_str(), "wb") : nullptr;
    if (f == nullptr)
        return LONGKITSTRUCT{};
    bool written = fwrite(text.data(), 1, text.size(), f) == text.size();
    if (fclose(f) != 0 || !written)
        return LONGKITSTRUCT{};
    return kit;
}

// The lines of a log that say a file is missing, refused, damaged or could
// not be loaded or played.
std::string filefaults(const std::string &log)
{
    std::string faults, line;
    std::istringstream in(log);
    std::regex fault(".*(MISSING|NOT FOUND|TOO LONG|REFUSED|DAMAGED|NOT PLAYED|NOT SHOWN|NO COMMENTARY|NO PHOTOS|"
                     "FAILED|CANNOT|must call setbig|FATAL|no MAD chunks).*");
    while (std::getline(in, line))
        if (std::regex_match(line, fault))
            faults += line + "\n";
    return faults;
}

// The screens a log shows, by number.
std::vector<std::string> screensof(const std::string &log)
{
    std::vector<std::string> trace = flowtrace(log), screens;
    for (const std::string &s : trace)
        if (s.rfind("SCREEN ", 0) == 0)
            screens.push_back(s.substr(7));
    return screens;
}

// The program whole from a data set in folders of the longest length
// install.dat takes. A one-inning game with the 3D card on (its driver
// loaded from the programs' folder), its crowd's clips and the menus'
// music from the sound folders, to the player of the game, the batting and
// the pitching box scores (their photos from the photo archive), and out
// through QUIT; the home run derby, its player page (screen 56) and its
// results; a movie of the intro folder. Every road ends as it does from a
// short folder, and no file is said missing or refused. Before, the photo
// archive's name did not fit the current archive's and the first box score
// ended the program ("Scatterload - must call setbig first."), the derby's
// pick screen likewise, the music's names were refused by the stream (the
// menus silent, the speech too) and the movie showed nothing.
TEST(FrontEndProgramSlow, TheLongestInstalledFoldersPlayAGameItsBoxScoresTheDerbyAndAMovie)
{
    LONGKITSTRUCT kit = longfolderkit("lbfelong");
    ASSERT_FALSE(kit.folder.empty());
    ASSERT_TRUE(writecardon(kit.dirs["DATAPATH"]));
    const std::string BATTING = click(198, 398), SCROLLDOWN = click(620, 414), PITCHING = click(442, 398);
    std::string game = QUICKSTART + NEXT + NEXT + OPTIONS + INNINGSDOWN + INNINGSDOWN + INNINGSDOWN + INNINGSDOWN +
                       DONE + KEYBOARDTONOBODY + PLAY + BATTING + SCROLLDOWN + DONE + PITCHING + DONE + NEXT + BACK +
                       YES + ENTER;
    std::string script = kit.folder + "/game.input";
    std::ofstream(script) << game;
    std::string environment = "XDG_RUNTIME_DIR=" + kit.folder + " LB_CLOCK=virtual LB_SEED=106 LB_INPUT='";
    PROGRAMRUN run = runprogram(kit.folder + "/.", environment + script + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(screensof(run.output), (std::vector<std::string>{"2", "3", "60", "6", "53", "6", "64", "62", "64", "63",
                                                                "64", "2"}))
        << run.output;
    EXPECT_NE(run.output.find("THE GAME IS DRAWN ON THE 3D CARD THROUGH THE DRIVER '" + kit.dirs["TARGETPATH"]),
              std::string::npos)
        << run.output;
    EXPECT_EQ(filefaults(run.output), "") << run.output;

    run = runprogram(kit.folder + "/.", environment + sourcedir() + "/tools/harness/scripts/hrderby.input'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(screensof(run.output), (std::vector<std::string>{"2", "31", "56", "31", "41", "45", "45", "46", "2"}))
        << run.output;
    EXPECT_EQ(filefaults(run.output), "") << run.output;

    std::string movie = kit.dirs["INTROPATH"] + "/ZZMTN.MAD";
    run = runprogram(kit.folder + "/.", "XDG_RUNTIME_DIR=" + kit.folder + " LB_CLOCK=virtual",
                     "lbharness' 'movie' '" + movie);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\nshown "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nresult: 0\n"), std::string::npos) << run.output;
    EXPECT_EQ(filefaults(run.output), "") << run.output;
    std::filesystem::remove_all(kit.folder);
}

// A season from the same long folders: three days played, the season
// saved into the save folder from its day screen, the mode quit and the
// season loaded from the main menu back to its day screen; then the replay
// script's replay saved into the replay folder and played back from LOAD.
TEST(FrontEndProgramSlow, TheLongestInstalledFoldersSaveAndLoadASeasonAndAReplay)
{
    LONGKITSTRUCT kit = longfolderkit("lbfelongsave");
    ASSERT_FALSE(kit.folder.empty());
    std::string environment = "XDG_RUNTIME_DIR=" + kit.folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='";
    PROGRAMRUN run = runprogram(kit.folder + "/.", environment + sourcedir() + "/tools/harness/scripts/seasonsave.input'");
    EXPECT_EQ(run.status, 1) << "no more input ends the run: " << run.output;
    EXPECT_EQ(screensof(run.output), (std::vector<std::string>{"2", "34", "35", "37", "36", "37", "39", "37", "10", "37",
                                                                "2", "8", "37", "39", "37", "36", "37", "10"}))
        << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(kit.dirs["SAVEPATH"] + "/SEAS01.SAV")) << run.output;
    EXPECT_EQ(filefaults(run.output), "") << run.output;

    std::string script = kit.folder + "/replay.input";
    std::ofstream(script) << replayscript();
    run = runprogram(kit.folder + "/.", "XDG_RUNTIME_DIR=" + kit.folder + " LB_CLOCK=virtual LB_SEED=3 LB_INPUT='" +
                                            script + "' LB_SCREENSHOT=" + kit.folder + "/shots timeout 240");
    EXPECT_EQ(run.status, 1) << "no more input ends the run: " << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(kit.dirs["REPLAYPATH"] + "/REPL01.SRP")) << run.output;
    std::vector<std::string> trace = flowtrace(run.output);
    auto left = std::find(trace.begin(), trace.end(), "GAME OVER, RUN STATE 4");
    ASSERT_NE(left, trace.end()) << run.output;
    EXPECT_EQ(std::vector<std::string>(left, trace.end()),
              (std::vector<std::string>{"GAME OVER, RUN STATE 4", "SCREEN 2", "CUE 1000", "CUE 1001", "SCREEN 8",
                                        "CUE 1000", "CUE 1007", "CUE 1007", "CUE 1001", "START",
                                        "GAME OVER, RUN STATE 4", "SCREEN 8", "CUE 1000"}))
        << run.output;
    EXPECT_EQ(filefaults(run.output), "") << run.output;
    std::filesystem::remove_all(kit.folder);
}

} // namespace
