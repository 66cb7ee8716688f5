// The sound options screen run whole on the kit's layout: the sliders and
// the accelerator cycler written to "options.bin" and shown again, and each
// slider's sound command, cue or sample.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/screenstest.h"

namespace {

struct SoundScreen : ScreenRun {
    void SetUp() override
    {
        ScreenRun::SetUp();
        soundoptions = {SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME};
        gamesettings.acceleratoroption = 0;
    }
    // The file's five words.
    static std::vector<int32_t> words(void)
    {
        std::vector<int32_t> w;
        FILE *f = fopen("data/options.bin", "rb");
        if (f == nullptr)
            return w;
        uint8_t b[64];
        size_t n = fread(b, 1, sizeof b, f);
        fclose(f);
        for (size_t i = 0; i + 4 <= n; i += 4)
            w.push_back((int32_t)(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | (uint32_t)b[i + 3] << 24));
        return w;
    }
    static int position(const char *bar) { return FESCREEN_GetScrollPos(bar); }
    static std::string accelerator(void)
    {
        return FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "ACCELOPTION"));
    }
};

TEST_F(SoundScreen, TheSlidersAndTheAcceleratorGoToOptionsBinAndAreShownOnReturn)
{
    // MUSIC to 0 and CROWD to 15 on their tracks' ends, ACCELOPTION on.
    std::vector<int> shown;
    std::string accel;
    int next = run(65, {clickstep("MUSIC", "SB_BAR", 0),
                        clickstep("CROWD", "SB_BAR", KITSCROLLBAR - 1),
                        clickstep("RFIELDAID"),
                        check([&] {
                            shown = {position("MUSIC"), position("SFX"), position("CROWD"), position("ANNOUNCER")};
                            accel = accelerator();
                        }),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 2);
    EXPECT_EQ(shown, (std::vector<int>{0, 8, 15, 8}));
    EXPECT_EQ(accel, "ON");
    // File order: music, effects, crowd, announcer, accelerator.
    EXPECT_EQ(words(), (std::vector<int32_t>{0, 34952, 65535, 34952, 1}));
    EXPECT_EQ(soundoptions.music, 0);
    EXPECT_EQ(soundoptions.crowd, 65535);
    EXPECT_EQ(soundoptions.effects, 34952); // 0x9000 shown at 8 and written back as 8 steps
    EXPECT_EQ(gamesettings.acceleratoroption, 1);

    // Back again: the same positions; BACK leaves for the menu too, and the
    // file is written again unchanged.
    next = run(65, {check([&] {
                        shown = {position("MUSIC"), position("SFX"), position("CROWD"), position("ANNOUNCER")};
                        accel = accelerator();
                    }),
                    clickstep("BACK")});
    EXPECT_EQ(next, 2);
    EXPECT_EQ(shown, (std::vector<int>{0, 8, 15, 8}));
    EXPECT_EQ(accel, "ON");
    EXPECT_EQ(words(), (std::vector<int32_t>{0, 34952, 65535, 34952, 1}));
}

TEST_F(SoundScreen, MenuLeavesWithoutTheQuitQuestionAndASliderMovedBackWritesTheSameValue)
{
    soundoptions.effects = 4368; // shown at 0, written as 0
    int next = run(65, {clickstep("MUSIC", "SB_LEFT"), clickstep("MUSIC", "SB_RIGHT"), clickstep("SETUP")});
    EXPECT_EQ(next, 2);
    EXPECT_EQ(words(), (std::vector<int32_t>{34952, 0, 34952, 34952, 0}));
    EXPECT_EQ(fequitallowed, 1);
}

// Each slider's change: the sound command it sends and what it plays.
TEST_F(SoundScreen, EachSliderSendsItsCommandWithItsCueOrSample)
{
    ASSERT_EQ(FESCREEN_Load("zsound", "sound"), 1);
    FESCREEN_Start();
    struct CASE {
        const char *bar;
        int32_t SOUNDOPTIONS::*volume;
        bool cue; // cue 1007 after the command
    } cases[] = {
        {"MUSIC", &SOUNDOPTIONS::music, false},
        {"SFX", &SOUNDOPTIONS::effects, true},
        {"CROWD", &SOUNDOPTIONS::crowd, false},
        {"ANNOUNCER", &SOUNDOPTIONS::speech, false},
    };
    for (const CASE &c : cases) {
        FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        bar->userdata = &(soundoptions.*c.volume);
        soundoptions.*c.volume = 8 * 4369;
        fechannel.threshold = 0;
        testing::internal::CaptureStdout();
        SETUPFE_VolumeChanged(bar, 8); // the same position: nothing
        SETUPFE_VolumeChanged(bar, 3);
        std::string log = testing::internal::GetCapturedStdout();
        fechannel.threshold = -1;
        EXPECT_EQ(soundoptions.*c.volume, 3 * 4369) << c.bar;
        EXPECT_EQ(log.find("CUE 1007") != std::string::npos, c.cue) << c.bar << log;
    }
}

} // namespace
