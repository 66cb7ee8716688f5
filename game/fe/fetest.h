// Test support for the front end: memory, a row space and the built-in
// font; layouts written readably with "\n" line ends and turned into the
// CR LF text the parser takes; fonts of a chosen line height.
#ifndef GAME_FE_FETEST_H
#define GAME_FE_FETEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/zone.h"
#include "platform/input.h"
#include "tools/datakit/shapes.h"

// "\n" line ends become "\r\n".
inline std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

struct FeTest : ::testing::Test {
    std::string text; // the parsed layout text stays alive with the test
    void SetUp() override
    {
        ASSERT_GT(initmemsize(64 << 20), 0);
        ASSERT_EQ(initrow(), 1);
        initfontstate();
        setfont(builtinfont);
        // The test drives the screens itself: an earlier test's long quiet
        // does not end this one's screen as a headless program's would.
        platinputquietrestart();
    }
    void TearDown() override
    {
        zonefree();
        FELAYOUT_Free();
        setfont(builtinfont);
        FELAYOUT_ClearSlots();
        freefontstate();
        freerow();
        exitmem();
    }
    // Parses a layout written with "\n" line ends; the root, or null.
    FELAYOUTSTRUCT *load(const std::string &layout)
    {
        FELAYOUT_Free();
        text = crlf(layout);
        FELAYOUTSTRUCT *root = nullptr;
        if (!FELAYOUT_Load(text.data(), text.size(), "test.fel", &root))
            return nullptr;
        return root;
    }
    // A memory window of 640 x 480 at 16 bits, current and standing in for
    // the back page.
    WINDOWSTRUCT *screen(void)
    {
        WINDOWSTRUCT *win = createwindow(640, 480, 16, 0);
        EXPECT_NE(win, nullptr);
        windowback = *win;
        EXPECT_EQ(setcurrentwindow(win), 1);
        return win;
    }
    // A 1-bit font whose line height is above + below.
    static std::vector<uint8_t> font(int above, int below)
    {
        KITGLYPHSTRUCT g{'A', 4, 4, 5, 0, 0, std::vector<uint8_t>(16, 1)};
        return KIT_BuildFont(1, {g}, 0, 0, above, below);
    }
    // Puts a font into a slot, in a block of its own as loading does.
    static void fontslot(int slot, const std::vector<uint8_t> &f, int shading = 0)
    {
        void *block = reservememadr("testfont", (int32_t)f.size(), 0);
        memcpy(block, f.data(), f.size());
        fefontslots[slot].font = block;
        fefontslots[slot].shading = (uint8_t)shading;
        snprintf(fefontslots[slot].name, sizeof fefontslots[slot].name, "font%d", slot);
    }
};

#endif
