// Test support for the sound manager: the real sound library and the
// stand-in driver, the kit's sounds in a folder of the test's own (its
// installation file read), the manager started and the volumes at their
// defaults.
#ifndef GAME_AUDIO_SOUNDTEST_H
#define GAME_AUDIO_SOUNDTEST_H

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/sound.h"
#include "game/records/install.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "lib/snd/sndtest.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/sndbank.h"

class SoundManagerTest : public SoundLibraryTest {
protected:
    std::string folder, previous;
    // Files of the test's own, written into the kit folder before the
    // installation file is read.
    virtual void addfiles(void) {}

    void SetUp() override
    {
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        folder = maketempfolder("lbsound");
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_NE(initmem(), 0);
        ASSERT_TRUE(KIT_WriteInstall(folder, folder));
        ASSERT_TRUE(KIT_WriteSounds(folder));
        addfiles();
        ASSERT_EQ(INSTALL_ReadFile(), 1);
        SoundLibraryTest::SetUp();
        SOUND_Command(SOUNDCMD_START, 200000);
        soundoptions = {SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME};
    }
    void TearDown() override
    {
        soundmanager.menumusic = 0;
        SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
        SOUND_Command(SOUNDCMD_STOP, 0);
        SoundLibraryTest::TearDown();
        exitmem();
        if (chdir(previous.c_str()) == 0)
            std::filesystem::remove_all(folder);
    }
    // The main bank's patches playing, with their volumes, in slot order.
    static std::vector<std::pair<int, int>> playing(void)
    {
        std::vector<std::pair<int, int>> out;
        for (int s = 0; s < SND_VOICES; s++)
            if (sndvoices[s].state != 0 && sndvoices[s].bank == soundmanager.mainbank)
                out.push_back({sndvoices[s].patch, sndvoices[s].volume >> 16});
        return out;
    }
};

#endif
