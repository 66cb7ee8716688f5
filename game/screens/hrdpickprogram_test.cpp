// The program driven into a home run derby by its script: the main mode
// menu, the pick screen, the controller screen, and the derby set up from
// them and played to its end (the keyboard's batter swinging at every
// pitch), then the derby's results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/shelltest.h"

namespace {

TEST(HrdPickProgramSlow, TheDerbyScriptPicksAssignsAndPlays)
{
    const char *source = getenv("LB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string script = std::string(source) + "/tools/harness/scripts/derby.input";
    ASSERT_TRUE(std::filesystem::exists(script));
    std::string folder = makefolder("lbderby");
    ASSERT_TRUE(KIT_WriteAll(folder, bindir()));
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

} // namespace
