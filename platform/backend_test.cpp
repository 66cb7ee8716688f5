// The platform's start-up choices read from the environment.
#include "platform/backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Relative capture and script names are made absolute against the folder
// the program started in; absolute, empty and unset ones stay as they are.
TEST(PlatformPaths, RelativeNamesAreResolvedAgainstTheStartFolder)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string start = std::filesystem::temp_directory_path().string();
    ASSERT_EQ(chdir(start.c_str()), 0);
    std::string folder = std::filesystem::current_path().string();
    struct CASE {
        const char *name, *value, *expected; // expected null: unset
    } cases[] = {
        {"LB_SCREENSHOT", "shots", "/shots"},
        {"LB_AUDIO_OUT", "out/menu.wav", "/out/menu.wav"},
        {"LB_INPUT", "/abs/game.input", nullptr},
    };
    for (const CASE &c : cases)
        setenv(c.name, c.value, 1);
    platresolvepaths();
    for (const CASE &c : cases) {
        std::string want = c.expected != nullptr ? folder + c.expected : c.value;
        EXPECT_EQ(std::string(getenv(c.name)), want) << c.name;
    }
    setenv("LB_INPUT", "", 1);
    unsetenv("LB_AUDIO_OUT");
    platresolvepaths();
    EXPECT_STREQ(getenv("LB_INPUT"), "");
    EXPECT_EQ(getenv("LB_AUDIO_OUT"), nullptr);
    unsetenv("LB_INPUT");
    unsetenv("LB_SCREENSHOT");
    ASSERT_EQ(chdir(here), 0);
}

} // namespace
