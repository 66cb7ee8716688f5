// The commands' numbers: what is not a whole number in the option's range
// is refused with the command's usage (status 2), before anything is read
// or written.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/harness/harnesstest.h"

namespace {

// A command's entry point with the arguments that follow its name on the command line.
struct BADNUMBER {
    int (*command)(int, char **);
    std::vector<std::string> args;
};

// Runs each command in one empty folder and asks for the usage status and a folder that is still
// empty.
TEST(HarnessArgs, BadNumbersAreRefusedWithTheUsage)
{
    // The first is 2 to the 32nd, one more than HARNESS_SEEDMAX; the second does not fit a 64-bit
    // long, so strtol itself reports the overflow.
    const std::string huge = "4294967296", endless = "99999999999999999999";
    // The rows mix the ways a number can be wrong: letters after the digits, "0x" with no digit, a
    // value out of range, an option with no value. Some would turn into plausible numbers if
    // merely narrowed: 4294967311 is 2 to the 32nd plus 15, which leaves 15 in 32 bits. The wind
    // of 99999 is past WINDMAX, 2147483647 / 167563 = 12815, beyond which the wind word would
    // overflow.
    const BADNUMBER cases[] = {
        {HARNESS_Sound, {"--tone", "440", "--seconds", "2x", "--out", "o.wav"}},
        {HARNESS_Sound, {"--tone", "440", "--seconds", "1e9", "--out", "o.wav"}},
        {HARNESS_Sound, {"--tone", "440Hz", "--seconds", "1", "--out", "o.wav"}},
        {HARNESS_Sound, {"--crowd", "b", "r", "--level", "5x", "--seconds", "1", "--out", "o.wav"}},
        {HARNESS_Sound, {"--stream", "s", "--offset", "0x", "--seconds", "1", "--out", "o.wav"}},
        {HARNESS_Stat, {"--player", "5", "--column", "999"}},
        {HARNESS_Stat, {"--player", "5", "--column", "-1"}},
        {HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "1", "--innings", "0"}},
        {HARNESS_Game, {"--home", "0", "--away", "1", "--seed", huge}},
        {HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "1", "--human", "1", "--input", "i", "--innings"}},
        {HARNESS_Pitch, {"--seed", "1", "--count", "5", "--home", "x"}},
        {HARNESS_Batting, {"--seed", "1", "--count", "5", "--swing", "normal", "--away", "2x"}},
        {HARNESS_Season, {"--length", "4294967311", "--seed", "1"}},
        {HARNESS_Season, {"--length", "15", "--seed", "-1"}},
        {HARNESS_SimGame, {"--home", huge, "--away", "1", "--seed", "1"}},
        {HARNESS_Menu, {"--home", "40", "--away", "1", "--seed", "1", "--input", "i"}},
        {HARNESS_Pbp, {"--seed", "5x", "--events", "e"}},
        {HARNESS_Camera, {"--seed", "1", "--ticks", "-5"}},
        {HARNESS_InPlay, {"--seed", huge, "--count", "1"}},
        {HARNESS_InPlay, {"--seed", "1", "--count", endless}},
        {HARNESS_Derby, {"--home", "1", "--away", "2", "--seed", huge}},
        {HARNESS_Frame, {"--game-seed", huge, "--out", "o.tga"}},
        {HARNESS_Frame, {"--park", "0", "--camera", "1,2,3,4,99999999999", "--out", "o.tga"}},
        {HARNESS_Ball, {"--speed", "39", "--park", "0", "--wind", "99999,0"}},
        {HARNESS_Ball, {"--speed", "39", "--park", "0", "--spin", "9999999999", "--axis", "0,0,1"}},
        {HARNESS_Motion, {"--seq", "0", "--ticks", "6x"}},
        {HARNESS_Motion, {"--seq", "0", "--speed", "nan"}},
        {HARNESS_Motion, {"--seq", "0x", "--speed", "1"}},
        {HARNESS_Shape, {"f.fsh", "--depth", "16x", "--out", "o.tga"}},
        {HARNESS_Raster, {"--depth", "16x", "--out", "o.tga"}},
        {HARNESS_Overlay, {"--scene", "pitch", "--out", "o.tga", "--mode", "640x480x"}},
        {HARNESS_Overlay, {"--scene", "pitch", "--out", "o.tga", "--side", "7"}},
        {HARNESS_Overlay, {"--scene", "pitch", "--out", "o.tga", "--case", "x"}},
        {HARNESS_Fe, {"--screen", "x"}},
        {HARNESS_Save, {"read", "--kind", "1", "--slot", huge}},
    };
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real folder name.
    std::string dir = (std::filesystem::temp_directory_path() / "lbargsXXXXXX").string();
    // Stops the test here on failure, before the cleanup at the end could act on a folder that was
    // not made.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    for (const BADNUMBER &c : cases) {
        // Joins the arguments for the failure message, since the rows have no names of their own.
        std::string line;
        for (const std::string &a : c.args)
            line += " " + a;
        EXPECT_EQ(harnessrun(c.command, c.args, dir.c_str()).status, 2) << line;
        // The folder is shared and not emptied between rows, so a file left by one row also fails
        // the rows after it; the first failure reported is the one to look at.
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << line;
    }
    // The checks in the loop do not end the test when they fail, so the folder is removed in that
    // case too.
    std::filesystem::remove_all(dir);
}

} // namespace
