// Test support for the screens: the kit's front end in a temporary folder
// (the screen framework's fixture) and a screen function run whole, its
// frames driven by a list of steps. The front end paces its frames on the
// clock; a clock of the test's own takes each frame's pace call and runs
// the next step when its wait is over, so that clicks reach the screen in
// its own loop, as a player's would.
#ifndef GAME_SCREENS_SCREENSTEST_H
#define GAME_SCREENS_SCREENSTEST_H

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreentest.h"
#include "game/league/settings.h"
#include "game/records/install.h"
#include "lib/gfx/shape.h"
#include "platform/clock.h"

// From the renderer's header, which does not go with the front end's test
// headers (both define the zone record).
const char *RENDER_ScreenshotFolder(void);
void RENDER_WriteScreenshot(const char *dir);

struct ScreenRun : FeScreenTest {
    struct STEP {
        int wait;                    // frames before it
        std::function<void()> what;  // a click, a check
    };
    static inline std::vector<STEP> steps;
    static inline size_t next;
    static inline int waiting, frames, limit;
    static inline uint32_t now;
    struct Stuck {};

    static void nothing(void) {}
    static uint32_t milliseconds(void) { return now; }
    static int parked(void) { return 0; }
    // One presented frame.
    static int paceuntil(uint32_t due, const std::atomic<int> *)
    {
        now = due;
        if (++frames > limit)
            throw Stuck{};
        if (waiting > 0) {
            waiting--;
            return 1;
        }
        if (next < steps.size()) {
            STEP &s = steps[next++];
            if (s.what)
                s.what();
            waiting = next < steps.size() ? steps[next].wait : 0;
        }
        return 1;
    }
    static inline const PLATCLOCKSTRUCT frameclock = {"frames", milliseconds, nothing, nothing, paceuntil,
                                                      nothing,  parked,       1,
                                                      nullptr,  nullptr,      nullptr, nullptr};

    void SetUp() override
    {
        // A test starts where a program starts: the settings record as
        // the program's start finds it, the pointer in the corner with no
        // button down (not where an earlier test's last click left it).
        gamesettings = GAMESETTINGSSTRUCT{};
        FeScreenTest::SetUp();
        pointerstate.livex = pointerstate.livey = pointerstate.livebuttons = 0;
        pointerstate.x = pointerstate.y = pointerstate.buttons = 0;
        snprintf(installpaths.paths[INSTALLKEY_DATA], sizeof installpaths.paths[0], "data");
        std::filesystem::create_directories("data");
    }

    // Runs screen id's function with the steps; the screen it chose next
    // (0 when it ended its flow). A screen that runs out of steps and goes
    // on for more than `most` frames fails the test.
    int run(int id, std::vector<STEP> list, int most = 2000)
    {
        steps = std::move(list);
        next = 0;
        frames = 0;
        limit = most;
        waiting = steps.empty() ? 0 : steps[0].wait;
        fenextscreen = 0;
        const PLATCLOCKSTRUCT *saved = platclock;
        platclock = &frameclock;
        FEDRAW_PaceBegin();
        try {
            fescreentable[id].handler(id);
        } catch (Stuck &) {
            ADD_FAILURE() << "screen " << id << " still runs after " << most << " frames";
            limit = 1 << 30;
            FESCREEN_End();
            FESCREEN_Unload();
        }
        FEDRAW_PaceEnd();
        platclock = saved;
        return fenextscreen;
    }

    // A click at (x, y) of an element of the running screen (its centre
    // when x or y is -1), or of a part inside it.
    static std::function<void()> at(const char *name, const char *part = nullptr, int x = -1, int y = -1)
    {
        return [=] {
            FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
            ASSERT_NE(e, nullptr) << name;
            if (part != nullptr) {
                e = e->child != nullptr ? FELAYOUT_FindElement(e->child, part) : nullptr;
                ASSERT_NE(e, nullptr) << name << " " << part;
            }
            int px = x >= 0 ? e->x + x : e->x + e->width / 2;
            int py = y >= 0 ? e->y + y : e->y + e->height / 2;
            pointat(px, py);
            click(px, py);
        };
    }
    // A click step after a pause long enough for the click before to end.
    static STEP clickstep(const char *name, const char *part = nullptr, int x = -1, int y = -1)
    {
        return {12, at(name, part, x, y)};
    }
    static STEP check(std::function<void()> f) { return {2, std::move(f)}; }
    // The frame as it stands, for a person to look at (LB_SCREENSHOT).
    static STEP snap(void)
    {
        return {2, [] {
                    if (RENDER_ScreenshotFolder() == nullptr)
                        return;
                    FEDRAW_SelectMainWindow();
                    RENDER_WriteScreenshot(RENDER_ScreenshotFolder());
                    releasewindow();
                }};
    }
    // A list grid of the running screen fills its box: `rows` rows (the
    // header's included) are drawn, no further row would fit, and the box
    // is as tall as the list's scroll bar beside it.
    static void expectlistfillsbox(const char *name, int rows, const char *barname)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, barname);
        ASSERT_TRUE(e != nullptr && bar != nullptr) << name;
        EXPECT_EQ(e->y, bar->y) << name;
        EXPECT_EQ(e->height, bar->height) << name;
        expectgridfillsbox(name, rows);
    }
    // A grid of the running screen fills its box: `rows` rows (the
    // header's included) are drawn and no further row would fit.
    static void expectgridfillsbox(const char *name, int rows)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        ASSERT_TRUE(e != nullptr && e->grid != nullptr) << name;
        FEGRID_LayoutColumns(e);
        int h = e->grid->rowheight;
        ASSERT_GT(h, 0) << name;
        EXPECT_EQ(e->grid->visiblerows, rows) << name;
        EXPECT_LE(rows * h, e->height) << name;
        EXPECT_LT(e->height, (rows + 1) * h) << name << ": room for another row of " << h;
    }
    // A scroll bar's slider stays on the picture of its track at both
    // ends (the picture is centred in the track's box).
    static void expectslideronitstrack(const char *name)
    {
        FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, name);
        ASSERT_NE(bar, nullptr) << name;
        FELAYOUTSTRUCT *track = FELAYOUT_FindElement(bar->child, "SB_BAR");
        FELAYOUTSTRUCT *slider = FELAYOUT_FindElement(bar->child, "SB_SLIDER");
        ASSERT_TRUE(track != nullptr && slider != nullptr && track->picture != nullptr) << name;
        int across = bar->kind == FEKIND_HORZSB;
        int box = across ? track->x : track->y, length = across ? track->width : track->height;
        int picture = across ? shapewidth(track->picture) : shapeheight(track->picture);
        int start = box + length / 2 - picture / 2, end = start + picture;
        int position = bar->state;
        for (int p : {0, bar->count - 1}) {
            FESCREEN_SetScrollPos(bar, p, 0);
            int from = across ? slider->x : slider->y, size = across ? slider->width : slider->height;
            EXPECT_GE(from, start) << name << " at " << p;
            EXPECT_LE(from + size, end) << name << " at " << p;
        }
        FESCREEN_SetScrollPos(bar, position, 0);
    }
    static int shown(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e != nullptr && e->state != -1;
    }
};

#endif
