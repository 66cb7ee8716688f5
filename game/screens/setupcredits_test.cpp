// The credits screen run whole on the kit's layout: the text scrolls up one
// pixel a frame through the window, the group picture follows the lines,
// the two styles colour them, and the screen leaves for the main menu once
// the end has scrolled out of sight.
#include <cstdio>
#include <map>

#include "game/screens/creditsfile.h"
#include "game/screens/screenstest.h"
#include "tools/datakit/credits.h"

// From the renderer's header, which does not go with the front end's test
// headers (both define the zone record).
const char *RENDER_ScreenshotFolder(void);
void RENDER_WriteScreenshot(const char *dir);

namespace {

struct CreditsScreen : ScreenRun {
    static void writecredits(const std::string &text)
    {
        FILE *f = fopen("data/zcredits.dat", "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // The shown lines (text not empty) by their y, with colour and font.
    struct SHOWN {
        std::string text;
        uint32_t colour;
        int font;
    };
    static std::map<int, SHOWN> shown(void)
    {
        std::map<int, SHOWN> lines;
        for (int n = 1; n <= 13; n++) {
            FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, ("TEXTRIGHT" + std::to_string(n)).c_str());
            if (e != nullptr && FELAYOUT_GetText(e)[0] != 0)
                lines[e->y] = {FELAYOUT_GetText(e), e->colour1, e->fontnumber};
        }
        return lines;
    }
    // The frame as it stands, for a person to look at (LB_SCREENSHOT).
    static void picture(void)
    {
        if (RENDER_ScreenshotFolder() == nullptr)
            return;
        FEDRAW_SelectMainWindow(); // the back page, released after each frame
        RENDER_WriteScreenshot(RENDER_ScreenshotFolder());
        releasewindow();
    }
};

TEST_F(CreditsScreen, TheKitsCreditsScrollToTheirEndAndTheMenuFollows)
{
    writecredits(KIT_CreditsText());
    std::map<int, SHOWN> mid;
    std::vector<int> groups;
    int window = -1;
    // The group picture every 10 frames until the screen has gone; the
    // lines mid-scroll, at frame 200.
    std::vector<STEP> steps;
    for (int i = 0; i < 200; i++)
        steps.push_back({10, [&, i] {
                             groups.push_back(FELAYOUT_FindElement(felayoutroot, "CREDITGROUPLIST")->state);
                             if (i == 20) {
                                 mid = shown();
                                 window = FELAYOUT_FindElement(felayoutroot, "SCROLLWINDOW")->y;
                                 picture();
                             }
                         }});
    int next = run(61, steps, 3000);
    EXPECT_EQ(next, 2);
    // The kit's text, one line of 20 pixels a line, then the 13 lines of
    // the window once more after its end.
    int count = 0;
    for (char c : KIT_CreditsText())
        count += c == '\n';
    EXPECT_GT(frames, (count - 1 + 12) * 20);
    EXPECT_LT(frames, (count + 14) * 20 + 60);
    EXPECT_EQ(window, 120); // the window stays where it is

    // Mid-scroll: both styles on screen, 20 pixels apart at most.
    ASSERT_GE(mid.size(), 3u);
    std::map<uint32_t, int> colours;
    for (const auto &[y, l] : mid)
        colours[l.colour] = l.font;
    EXPECT_EQ(colours.count(23u << 16 | 115u << 8 | 206u), 1u);
    EXPECT_EQ(colours.count(16u << 16 | 79u << 8 | 141u), 1u);
    EXPECT_EQ(colours[23u << 16 | 115u << 8 | 206u], 0);
    EXPECT_EQ(colours[16u << 16 | 79u << 8 | 141u], 1);
    // The group picture went through the groups in the text's order.
    std::vector<int> seen;
    for (int g : groups)
        if (seen.empty() || seen.back() != g)
            seen.push_back(g);
    EXPECT_EQ(seen, (std::vector<int>{6, 0, 1, 2, 3, 4, 5, 7, 8, 9}));
}

TEST_F(CreditsScreen, CommentLinesTakeALineAndTheScreenLeavesOnceTheEndIsOutOfSight)
{
    writecredits("1 0 ANN\r\n# remark\r\n\r\n1 1 BOB\r\nEND\r\n");
    std::map<int, SHOWN> lines;
    int next = run(61, {{150, [&] { lines = shown(); }}}, 2000);
    EXPECT_EQ(next, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.begin()->second.text, "ANN");
    EXPECT_EQ(lines.rbegin()->second.text, "BOB");
    EXPECT_EQ(lines.rbegin()->first - lines.begin()->first, 3 * 20);
    // The top line leaves the window after 21 frames and comes back below
    // it with the first line of the text; the last text (the fourth line)
    // leaves 13 lines after it came.
    EXPECT_GT(frames, 21 + (3 + 12) * 20);
    EXPECT_LT(frames, 21 + (3 + 14) * 20 + 60);
}

TEST_F(CreditsScreen, ItLeavesForTheMenuByBackOrAtOnceWithoutItsText)
{
    // No text: the menu at once, no screen loaded.
    EXPECT_EQ(run(61, {}, 5), 2);
    EXPECT_EQ(felayoutroot, nullptr);
    writecredits(KIT_CreditsText());
    EXPECT_EQ(run(61, {clickstep("FORWARD")}), 2);
    EXPECT_LT(frames, 100);
    // MENU asks whether to quit the mode: no stays, yes leaves for the menu.
    EXPECT_EQ(run(61, {clickstep("SETUP"), clickstep("QUITMODENO"), clickstep("SETUP"), clickstep("QUITMODEYES")}),
              2);
    EXPECT_LT(frames, 100);
    // BACK is shown disabled: a click on it does nothing.
    EXPECT_EQ(run(61, {clickstep("BACK"), {30, [] {
                                               EXPECT_EQ(FESCREEN_GetButtonState(FELAYOUT_FindElement(
                                                             felayoutroot, "BACK")),
                                                         FEBUTTON_DISABLED);
                                           }},
                       clickstep("FORWARD")}),
              2);
    EXPECT_LT(frames, 150);
}

} // namespace
