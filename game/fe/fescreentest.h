// Test support for the screen framework: a temporary front-end folder with
// the kit's common files and a test screen archive, a window to draw into,
// the input record started, and the pointer driven as a player would (a
// quick click between two polls, latched by the pointer's poll).
#ifndef GAME_FE_FESCREENTEST_H
#define GAME_FE_FESCREENTEST_H

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/fe/fe.h"
#include "game/fe/fescreen.h"
#include "game/fe/fetest.h"
#include "game/records/install.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreens.h"

struct FeScreenTest : FeTest {
    std::filesystem::path folder, previous;
    WINDOWSTRUCT *window = nullptr, *display = nullptr;

    void SetUp() override
    {
        FeTest::SetUp();
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("fescreen" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_EQ(KIT_WriteFrontEnd("."), 1);
        snprintf(installpaths.paths[INSTALLKEY_FRONTEND], sizeof installpaths.paths[0], "frontend");
        snprintf(installpaths.paths[INSTALLKEY_SUPPORT], sizeof installpaths.paths[0], "support");
        window = screen();
        display = createwindow(640, 480, 16, 0);
        windowdisplay = *display;
        platnullinputreset();
        makewinmessagelock();
        initkeyqueue();
        setkeysource(defaultkeysource);
        FEINPUT_Init(&feinput);
        pointerstate.minx = 0;
        pointerstate.miny = 0;
        pointerstate.maxx = 639;
        pointerstate.maxy = 479;
        fechannel.threshold = -1;
    }
    void TearDown() override
    {
        FESCREEN_Unload();
        fechannel.threshold = 0;
        releasewindow();
        windowdisplay = WINDOWSTRUCT{};
        windowback = WINDOWSTRUCT{};
        if (window != nullptr)
            freewindow(window);
        if (display != nullptr)
            freewindow(display);
        EXPECT_EQ(chdir(previous.c_str()), 0);
        std::filesystem::remove_all(folder);
        FeTest::TearDown();
    }
    // Writes a screen archive "ztest.big" holding "test.fel".
    static void writescreen(const KITFELBUILDER &b)
    {
        std::string error;
        std::string text = KIT_FelText(b.lines, &error);
        ASSERT_FALSE(text.empty()) << error;
        KITBYTES archive = KIT_Bigf({{"test.fel", KITBYTES(text.begin(), text.end())},
                                     {KITFONT_LARGE, KIT_FontFile(4)}});
        ASSERT_EQ(KIT_WriteFile("frontend/ztest.big", archive), 1);
    }
    // The pointer at (x, y) without a button.
    static void pointat(int x, int y)
    {
        pointerstate.livex = x;
        pointerstate.livey = y;
    }
    // A quick click: down and up before the next poll, both handled by the
    // window thread as the player's button messages.
    static void click(int x, int y)
    {
        pointat(x, y);
        updatemouse(x, y, 1, 1);
        updatemouse(x, y, 0, 1);
    }
    // One frame as a screen's loop runs it; the frame's event.
    static int frame(void)
    {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        FESCREEN_Frame();
        return event;
    }
    // A click on an element's centre and the frames until it is taken: the
    // event of the frame that took it.
    static int clickon(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        EXPECT_NE(e, nullptr) << name;
        if (e == nullptr)
            return -1;
        FEINPUT_PollAll(&feinput); // any earlier button is seen up
        click(e->x + e->width / 2, e->y + e->height / 2);
        frame(); // the press
        int event = FESCREEN_PollInput(); // the click
        FESCREEN_DispatchEvent(event);
        return event;
    }
};

#endif
