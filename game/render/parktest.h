// Test support for the park loader: a folder with the kit's "install.dat"
// made current, the library's memory, a fresh game-state block and a fixed
// game generator.
#ifndef GAME_RENDER_PARKTEST_H
#define GAME_RENDER_PARKTEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/sim/wall.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/colour.h"
#include "lib/cmn/msg.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/parks.h"
#include "game/render/draw2d.h"
#include "game/render/scene.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

// Gives a test a throwaway kit folder as its current directory, along with zeroed game state and
// settings, and fixed random seeds. SetUp prepares memory and globals first, then builds the
// folder, enters it and reads the install file from there. TearDown undoes this in the reverse
// direction, releasing models and palette before the memory they occupy. Tests can add archives to
// the folder's stad directory with writearchive and restart the random sequence with reseed.
class ParkTest : public testing::Test {
protected:
    std::string root;
    char here[4096] = {};

    void SetUp() override
    {
        fatalhook = throwingfatal;
        initmem();
        memset(&gamestate, 0, sizeof gamestate);
        memset(&gamesettings, 0, sizeof gamesettings);
        parkcurrent = &parktable[0]; // the park a fresh game state names
        gamesettings.sky = 2;
        reseed();
        // Zero selects the software drawing path.
        acceleratorflag = 0;
        std::string pattern = (std::filesystem::temp_directory_path() / "lbparkXXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer that ends in
        // a zero byte.
        name.push_back(0);
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root = name.data();
        ASSERT_TRUE(KIT_WriteInstall(root, root));
        // Remembered before the chdir, so that TearDown can step out of the folder before deleting
        // it.
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
        ASSERT_TRUE(INSTALL_ReadFile());
    }

    void TearDown() override
    {
        PARK_FreeModels();
        walls.count = 0;
        EXPECT_EQ(chdir(here), 0);
        std::filesystem::remove_all(root);
        freeinversepalette(); // the park's nearest-colour table is in the pool
        exitmem();
    }

public:
    static void reseed(void)
    {
        // All six words are restored together, so a call in mid-test restarts the same sequence.
        static const uint32_t seeds[6] = {0xF22D0E56, 0x883126E9, 0xC624DD2F, 0x0702C49C, 0x9E353F7D, 0x6FDF3B64};
        memcpy(gamerandom, seeds, sizeof seeds);
    }

    void writearchive(const std::string &name, const std::vector<KITENTRYSTRUCT> &entries)
    {
        ASSERT_TRUE(KIT_WriteFile(root + "/stad/" + name, KIT_Bigf(entries)));
    }
};

#endif
