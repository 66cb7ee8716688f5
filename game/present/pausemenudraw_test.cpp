// The in-game menus as drawn on the software path: the line under the box
// that tells how to resume reads on any ground the field shows there, and
// the top page's box holds the status panel only where there is one.
#include "game/present/overlaytest.h"
#include "game/present/pausemenu.h"
#include "game/present/stattext.h"

namespace {

class PausePrompt : public OverlayScreen {
protected:
    void TearDown() override
    {
        PAUSEMENU_Init();
        OverlayScreen::TearDown();
    }
    void fill(uint8_t colour)
    {
        for (int y = 0; y < window->height; y++)
            for (int x = 0; x < window->width; x++)
                window->picture[window->rowtable[y] + x] = colour;
    }
};

// Over chalk, the plate or a white uniform the white prompt keeps a dark
// ground of its own, a little wider than its text; grass stays grass
// beside it.
TEST_F(PausePrompt, ThePromptReadsOnAnyGround)
{
    const uint8_t black = static_cast<uint8_t>(rgbcolour(0xFF000000));
    const uint8_t white = static_cast<uint8_t>(rgbcolour(0xFFFFFFFF));
    const uint8_t grounds[] = {white, static_cast<uint8_t>(rgbcolour(0xFF2E8B2E)), BACKGROUND};
    for (int size : {640, 1024}) {
        screen(size, size * 3 / 4);
        for (uint8_t ground : grounds) {
            PAUSEMENU_Init();
            PAUSEMENU_PushMenu(&quitmenu);
            fill(ground);
            ZONE_Reset();
            PAUSEMENU_DrawMenu();
            int32_t box[4];
            PAUSEMENU_MenuBox(box);
            int ty = box[1] + box[3] + OVERLAY_Row() / 2;
            int tw = DRAW2D_TextWidth(PROMPT_KEYBOARD);
            int x0 = screenwidth / 2 - tw / 2, h = overlaylayout.fontHeight;
            int area = tw * h;
            // The text is there, white, on black.
            EXPECT_GT(count(x0, ty, tw, h, white), area / 20) << size << " " << int(ground);
            if (ground != white) {
                EXPECT_EQ(count(x0, ty, tw, h, ground), 0) << size << " " << int(ground);
            }
            EXPECT_GT(count(x0, ty, tw, h, black), area / 3) << size << " " << int(ground);
            // A margin of black left and right of the text.
            EXPECT_EQ(count(x0 - 3, ty, 2, h, black), 2 * h) << size << " " << int(ground);
            EXPECT_EQ(count(x0 + tw + 1, ty, 2, h, black), 2 * h) << size << " " << int(ground);
            // Beyond the bar the ground is untouched.
            EXPECT_EQ(count(0, ty, 10, h, ground), 10 * h) << size << " " << int(ground);
        }
    }
}

// The derby shows no line score and no batter or pitcher boxes under the
// pause menu's rows: its box ends with its last row, where a game's box
// goes on to frame the panel.
TEST_F(PausePrompt, TheDerbysPauseMenuEndsWithItsRows)
{
    for (int derby : {0, 1}) {
        gamestate.play.b[PLAY_DERBY] = static_cast<uint8_t>(derby);
        gamestate.derbymode = derby;
        PAUSEMENU_Init();
        PAUSEMENU_ShowAllRows();
        PAUSEMENU_HideRows();
        PAUSEMENU_PushMenu(&pausemenu);
        fill(BACKGROUND);
        ZONE_Reset();
        PAUSEMENU_DrawMenu();
        int rows = 0;
        for (int i = 0; i < pausemenu.itemCount; i++)
            rows += (pausemenu.items[i].flags & MENUITEM_HIDDEN) == 0;
        ASSERT_GE(rows, 3) << derby;
        int32_t box[4];
        PAUSEMENU_MenuBox(box);
        // A strip at the box's left edge under the last row and the prompt
        // that follows it in the derby: the field there, the panel's black
        // in a game.
        int row = OVERLAY_Row(), below = box[1] + rows * row + row / 2 + row + 2;
        int ground = count(box[0], below, 10, row, BACKGROUND);
        if (derby) {
            EXPECT_EQ(box[3], rows * row);
            EXPECT_EQ(ground, 10 * row);
        } else {
            EXPECT_GT(box[3], rows * row + STATTEXT_StatLinesHeight());
            EXPECT_EQ(ground, 0);
        }
    }
}

} // namespace
