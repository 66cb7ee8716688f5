// What each volume slider of the sound options screen makes heard, on the
// real sound library and the stand-in driver: the effects slider's cue and
// the crowd's sample at the new level, the announcer's preview patch.
#include <algorithm>

#include "game/audio/sound.h"
#include "game/audio/soundtest.h"
#include "game/fe/felayout.h"
#include "game/screens/screens.h"

namespace {

class SoundScreenThreaded : public SoundManagerTest {
protected:
    void SetUp() override
    {
        SoundManagerTest::SetUp();
        SOUND_Command(SOUNDCMD_LOADBANK, 1); // the front end's bank
    }
    // The patches playing, in patch order.
    static std::vector<std::pair<int, int>> heard(void)
    {
        std::vector<std::pair<int, int>> out = playing();
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SoundScreenThreaded, EachSliderIsHeardAtItsNewLevel)
{
    ASSERT_GE(soundmanager.mainbank, 0);
    soundmanager.menumusic = 1; // the announcer's preview plays over menu music
    struct CASE {
        const char *bar;
        int32_t SOUNDOPTIONS::*volume;
        int position;
        std::vector<std::pair<int, int>> heard;
    } cases[] = {
        // Effects: the confirming cue (patch 15) at the new effects level.
        {"SFX", &SOUNDOPTIONS::effects, 3, {{15, SOUND_Scale(3 * 4369, 127)}}},
        // Crowd: patch 5 at crowd x 111 / 65536, unscaled by the effects.
        {"CROWD", &SOUNDOPTIONS::crowd, 15, {{5, 111}}},
        {"CROWD", &SOUNDOPTIONS::crowd, 4, {{5, (4 * 4369 * 111 + 32768) / 65536}}},
        // The announcer's preview patch at speech x 111.
        {"ANNOUNCER", &SOUNDOPTIONS::speech, 12, {{20, SOUND_Scale(12 * 4369, 111)}}},
        // The music changes the stream's level only: nothing is played.
        {"MUSIC", &SOUNDOPTIONS::music, 2, {}},
    };
    for (const CASE &c : cases) {
        SNDstopall();
        FELAYOUTSTRUCT bar{};
        snprintf(bar.name, sizeof bar.name, "%s", c.bar);
        bar.userdata = &(soundoptions.*c.volume);
        SETUPFE_VolumeChanged(&bar, c.position);
        EXPECT_EQ(soundoptions.*c.volume, c.position * 4369) << c.bar;
        EXPECT_EQ(heard(), c.heard) << c.bar << " " << c.position;
        // The same position again: nothing more.
        SNDstopall();
        SETUPFE_VolumeChanged(&bar, c.position);
        EXPECT_TRUE(playing().empty()) << c.bar;
    }
}

} // namespace
