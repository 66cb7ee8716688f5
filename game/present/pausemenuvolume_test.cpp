// The pause menu's volume sliders against the crowd's timer: the sliders
// move the volumes on the game thread while the crowd reads them on its
// own thread (a case for the thread sanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/audio/crowd.h"
#include "game/audio/sound.h"
#include "game/present/pausemenu.h"

namespace {

// Moves the crowd and effects sliders on the test's thread while a second thread keeps reading
// both volumes through the crowd's getters, counting values outside 0 to 65536. The sliders are
// found in the options menu by the variable they point at, so row order does not matter.
MENUSLIDERSTRUCT *sliderover(const int32_t *variable)
{
    for (int i = 0; i < optionsmenu.itemCount; i++) {
        const PAUSEMENUITEMSTRUCT &item = optionsmenu.items[i];
        if ((item.flags & 0xFFFF) != MENUITEM_SLIDER)
            continue;
        auto *slider = static_cast<MENUSLIDERSTRUCT *>(item.target);
        if (slider->variable == variable)
            return slider;
    }
    return nullptr;
}

} // namespace

TEST(PauseMenuVolumeThreaded, TheCrowdReadsTheVolumesWhileTheSlidersMoveThem)
{
    const SOUNDOPTIONS kept = soundoptions;
    MENUSLIDERSTRUCT *crowd = sliderover(&soundoptions.crowd);
    MENUSLIDERSTRUCT *effects = sliderover(&soundoptions.effects);
    // Checked before the thread starts, because a failed assert returns at once and destroying a
    // joinable std::thread ends the process.
    ASSERT_NE(crowd, nullptr);
    ASSERT_NE(effects, nullptr);
    std::atomic<int> stop{0}, reads{0}, outside{0};
    std::thread timer([&] {
        while (!stop.load()) {
            int32_t c = CROWD_CrowdSetting(), e = CROWD_EffectsSetting();
            if (c < 0 || c > 65536 || e < 0 || e > 65536)
                outside++;
            reads++;
        }
    });
    // Waits for the first read, so the slider moves cannot finish before the reader is running.
    while (reads.load() == 0)
        std::this_thread::yield();
    for (int step = 0; step < 200; step++) {
        PAUSEMENU_SliderUp(crowd, step & 1);
        PAUSEMENU_SliderDown(effects, step & 1);
        // True at steps 49, 99, 149 and 199. The last step ends on the limits, which fixes the
        // final 65536 and 0 expected below.
        if (step % 50 == 49) {
            PAUSEMENU_SliderMax(crowd);
            PAUSEMENU_SliderMin(effects);
        }
    }
    stop = 1;
    timer.join();
    EXPECT_EQ(outside.load(), 0);
    EXPECT_EQ(CROWD_CrowdSetting(), 65536);
    EXPECT_EQ(CROWD_EffectsSetting(), 0);
    soundoptions = kept;
}
