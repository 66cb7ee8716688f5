// Test support for the overlay drawing: a game on a 640 x 480 software
// screen (an 8-bit window in the kit's palette) with the kit's overlay
// fonts in the test's folder and its overlay pictures in the card shape
// table, laid out; zones on. Pixels are read back by place.
#ifndef GAME_PRESENT_OVERLAYTEST_H
#define GAME_PRESENT_OVERLAYTEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/present/stattext.h"
#include "game/render/draw2d.h"
#include "game/render/parkformat.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/figureart.h"
#include "tools/datakit/overlayart.h"
#include "tools/datakit/parkart.h"

class OverlayScreen : public TempFolderTest {
protected:
    WINDOWSTRUCT *window = nullptr;
    std::vector<std::vector<uint8_t>> pictures;
    static constexpr uint8_t BACKGROUND = 163; // a night blue no overlay uses

    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_GT(initmemsize(32 << 20), 0);
        initrow();
        for (int i = 0; i < KIT_OVERLAYFONTS; i++) {
            std::vector<uint8_t> f = KIT_OverlayFont(KIT_OverlayFontNumber(i));
            std::string name = "font" + std::to_string(KIT_OverlayFontNumber(i)) + ".ffn";
            ASSERT_TRUE(KIT_WriteBytes(name, f.data(), f.size()));
        }
        acceleratorflag = 0;
        memset(&gamestate, 0, sizeof gamestate);
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        gamestate.play.b[PLAY_INNING] = 1;
        gamestate.flowstate = FLOW_PREPITCH;
        gamesettings = {};
        gameticks.ticksrun = 0;
        gameticks.frameticks = 1;
        infobox = {};
        OVERLAY_Init(); // no box of an earlier test in the queue
        std::vector<uint32_t> palette = KIT_ParkPalette();
        setpaletteargb(0, 256, palette.data());
        loadpictures(0);
        screen(640, 480);
    }
    void TearDown() override
    {
        OVERLAY_Shutdown();
        for (CARDSHAPESTRUCT &e : cardshapes)
            e = {};
        ZONE_Free();
        if (window != nullptr)
            freewindow(window);
        freefontstate();
        freerow();
        TempFolderTest::TearDown();
    }

    // The kit's overlay pictures of a path in the card shape table (the
    // software path reads only their pictures).
    void loadpictures(int accelerator)
    {
        pictures.clear();
        pictures.reserve(CARDSHAPE_ENTRIES);
        for (int n = 0; n < CARDSHAPE_ENTRIES; n++) {
            std::vector<uint8_t> p = n == 32 || n == 73 ? KIT_ClubLogo(n, KITOVL_BLUE, accelerator)
                                                        : KIT_OverlayPicture(n, accelerator);
            if (p.empty())
                p = KIT_StripPicture(n, accelerator);
            pictures.push_back(p);
            cardshapes[n] = {};
            cardshapes[n].picture = pictures.back().empty() ? nullptr : pictures.back().data();
        }
    }

    // The card's loaded pictures, each in a texture of its own size (all
    // the one given); a picture covers the whole texture, or (partonly) the
    // part its entry names as the park's loader gives it.
    WINDOWSTRUCT cardwindows[CARDSHAPE_ENTRIES] = {};
    void placecardpictures(void *texture, bool partonly)
    {
        for (int n = 0; n < CARDSHAPE_ENTRIES; n++) {
            if (cardshapes[n].picture == nullptr)
                continue;
            const SHAPESTRUCT *p = reinterpret_cast<const SHAPESTRUCT *>(cardshapes[n].picture);
            cardwindows[n] = {};
            cardwindows[n].width = shapewidth(p);
            cardwindows[n].height = shapeheight(p);
            cardshapes[n].window = &cardwindows[n];
            cardshapes[n].texture = texture;
            float u = partonly ? CARDSHAPEINFO.entries[n].uspan : 1, v = partonly ? CARDSHAPEINFO.entries[n].vspan : 1;
            const float part[8] = {0, 0, u, 0, u, v, 0, v};
            memcpy(cardshapes[n].corners, part, sizeof part);
        }
    }

    // A new software screen of the size, cleared and laid out.
    void screen(int width, int height)
    {
        OVERLAY_Shutdown();
        if (window != nullptr)
            freewindow(window);
        screenwidth = width;
        screenheight = height;
        window = createwindow(width, height, 8, 0);
        ASSERT_NE(window, nullptr);
        setcurrentwindow(window);
        setfont(builtinfont);
        clear();
        ZONE_Alloc(500);
        OVERLAY_Layout(width, height);
    }
    void clear(void)
    {
        for (int y = 0; y < window->height; y++)
            for (int x = 0; x < window->width; x++)
                window->picture[window->rowtable[y] + x] = BACKGROUND;
        ZONE_Reset();
    }
    uint8_t at(int x, int y) const { return window->picture[window->rowtable[y] + x]; }
    // Pixels of the rectangle that are not the background.
    int drawn(int x0, int y0, int w, int h) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                n += at(x, y) != BACKGROUND;
        return n;
    }
    int count(int x0, int y0, int w, int h, uint8_t colour) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                n += at(x, y) == colour;
        return n;
    }
    std::vector<uint8_t> pixels(void) const
    {
        std::vector<uint8_t> out;
        for (int y = 0; y < window->height; y++)
            for (int x = 0; x < window->width; x++)
                out.push_back(at(x, y));
        return out;
    }
    // The frame's overlays drawn on a cleared screen.
    void frame(void)
    {
        clear();
        OVERLAY_Draw();
    }
};

#endif
