// The program driven into a home run derby by its scripts: the main mode
// menu, the pick screen, the controller screen, and the derby set up from
// them and played to its end (the keyboard's batter swinging at every
// pitch), then the derby's results; and the whole computer's derby, from
// the pick screen and the player page to the top ten and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/match/shelltest.h"

namespace {

TEST(HrdPickProgramSlow, TheDerbyScriptPicksAssignsAndPlays)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string script = std::string(source) + "/tools/harness/scripts/derby.input";
    ASSERT_TRUE(std::filesystem::exists(script));
    std::string folder = makefolder("lbderby");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    PROGRAMRUN run = runprogram(folder + "/.", "XDG_RUNTIME_DIR=" + folder +
                                                   " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'");
    // The screens and cues up to the derby: three picks with the moves
    // between them, the removal, the fourth pick; the two batters handed
    // to the computer; then the derby played to its end, and its results.
    std::vector<std::string> seen;
    std::regex line("FE_RunScreens - SCREEN [0-9]+|CUE [0-9]+|GAME_InGameLoop - START DERBY|RUN STATE [0-9]+");
    for (std::sregex_iterator i(run.output.begin(), run.output.end(), line), end; i != end; ++i)
        seen.push_back(i->str());
    std::vector<std::string> expect = {
        "FE_RunScreens - SCREEN 2", "CUE 1000", "CUE 1001", "FE_RunScreens - SCREEN 31", "CUE 1000", "CUE 1007",
        "CUE 1005",  "CUE 1007",  "CUE 1005",  "CUE 1007",  "CUE 1008",  "CUE 1005",  "CUE 1007",
        "CUE 1001",  "FE_RunScreens - SCREEN 41", "CUE 1000", "CUE 1005", "CUE 1008", "CUE 1005", "CUE 1008",
        "CUE 1001",  "GAME_InGameLoop - START DERBY", "RUN STATE 5", "FE_RunScreens - SCREEN 45"};
    ASSERT_GE(seen.size(), expect.size()) << run.output;
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + static_cast<long>(expect.size())), expect)
        << run.output;
    std::filesystem::remove_all(folder);
}

std::string filebytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The 45 results' rows as "NAME HR LONG AVG RUN" lines, one list per visit.
std::vector<std::string> resultrows(const std::string &dump)
{
    std::vector<std::string> visits;
    std::regex screen("FE_RunScreens - SCREEN 45|text (PLAYERTEXT|HRTYPE|LNG|AVG|CONS)[1-8] \"([^\"]*)\"");
    for (std::sregex_iterator i(dump.begin(), dump.end(), screen), end; i != end; ++i) {
        if (i->str().find("SCREEN") != std::string::npos)
            visits.emplace_back();
        else if (!visits.empty())
            visits.back() += (*i)[2].str() + (i->str().find("CONS") != std::string::npos ? "\n" : " ");
    }
    return visits;
}

// Three picks, the second taken off, a fourth; the player page on every
// tab; every batter to the computer; its results, the same derby again
// with new results, then the top ten and the menu. Nobody batted at the
// keyboard, so "topten.bin" is written back byte for byte.
TEST(HrdPickProgramSlow, TheComputersWholeDerbyFromThePickScreenToTheMenu)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string script = std::string(source) + "/tools/harness/scripts/hrderby.input";
    std::string folder = makefolder("lbhrderby");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string topten = filebytes(folder + "/data/topten.bin");
    ASSERT_FALSE(topten.empty());
    std::string environment = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'";
    PROGRAMRUN run = runprogram(folder + "/.", environment);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> seen;
    std::regex line("FE_RunScreens - SCREEN [0-9]+|GAME_InGameLoop - START DERBY");
    for (std::sregex_iterator i(run.output.begin(), run.output.end(), line), end; i != end; ++i)
        seen.push_back(i->str().substr(i->str().rfind(' ') + 1));
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "31", "56", "31", "41", "45", "45", "46", "2"})) << run.output;
    EXPECT_EQ(filebytes(folder + "/data/topten.bin"), topten);

    PROGRAMRUN dump = runprogram(folder + "/.", environment, "lbharness' 'fe' '--dump");
    EXPECT_EQ(dump.status, 0) << dump.output;
    std::vector<std::string> results = resultrows(dump.output);
    ASSERT_EQ(results.size(), 2u) << dump.output;
    // Three batters listed each time, and the second derby was played anew.
    for (const std::string &rows : results)
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 3) << rows;
    EXPECT_NE(results[0], results[1]);
    std::filesystem::remove_all(folder);
}

// One keyboard batter who meets the first pitch at the moment the swing
// rewards and then swings at every pitch until his outs are used up: the
// first goes out, so his results show a home run, the top ten lists him
// (and "topten.bin" with him), and the menu comes back.
TEST(HrdPickProgramSlow, AKeyboardBattersDerbyToTheTopTen)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string script = std::string(source) + "/tools/harness/scripts/derbykeys.input";
    std::string folder = makefolder("lbderbykeys");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    std::string topten = filebytes(folder + "/data/topten.bin");
    std::string environment = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=2 LB_INPUT='" + script + "'";
    PROGRAMRUN run = runprogram(folder + "/.", environment);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> seen;
    std::regex line("FE_RunScreens - SCREEN [0-9]+|GAME_InGameLoop - START DERBY|RUN STATE [0-9]+");
    for (std::sregex_iterator i(run.output.begin(), run.output.end(), line), end; i != end; ++i)
        seen.push_back(i->str().substr(i->str().rfind(' ') + 1));
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "31", "41", "DERBY", "5", "45", "46", "2"})) << run.output;
    std::string written = filebytes(folder + "/data/topten.bin");
    ASSERT_EQ(written.size(), topten.size());
    EXPECT_NE(written, topten);

    // The same derby again from the kit's top ten, its screens' texts shown.
    std::ofstream(folder + "/data/topten.bin", std::ios::binary) << topten;
    PROGRAMRUN dump = runprogram(folder + "/.", environment, "lbharness' 'fe' '--play' '--dump");
    EXPECT_EQ(dump.status, 0) << dump.output;
    std::smatch hr, listed;
    ASSERT_TRUE(std::regex_search(dump.output, hr, std::regex("text PLAYERTEXT1 \"([^\"]+)\"\ntext HRTYPE1 \"([0-9]+)\"")))
        << dump.output;
    EXPECT_GE(std::stoi(hr[2].str()), 1) << dump.output;
    size_t topscreen = dump.output.find("SCREEN 46");
    ASSERT_NE(topscreen, std::string::npos) << dump.output;
    std::string top = dump.output.substr(topscreen);
    ASSERT_TRUE(std::regex_search(top, listed, std::regex("text PLAYERTEXT1 \"([^\"]+)\"\ntext TEAMTEXT1 \"[^\"]*\"\ntext HRTEXT1 \"([0-9]+)\"")))
        << top;
    EXPECT_EQ(listed[1].str(), hr[1].str());
    EXPECT_EQ(listed[2].str(), hr[2].str());
    std::filesystem::remove_all(folder);
}

} // namespace
