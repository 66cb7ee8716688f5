// The renderer: pixels of rectangles, texts and pictures, the redraw of
// dirty elements, the veil frames and the slide-ins.
#include <string>
#include <vector>

#include "game/fe/fetest.h"
#include "game/match/game.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/shape.h"
#include "lib/sys/zone.h"

namespace {

using Draw = FeTest;

// Checks the renderer by reading pixels back from a window and by looking at element positions and
// counters. A typical test loads a small layout from text, draws it and compares single pixels, or
// whole blocks collected here, with values worked out by hand or drawn directly with the library.
// Layout, draw list, slides, hooks and the in-game flag are global, so the tests clear or restore
// what they change and free their window at the end.
std::vector<uint32_t> pixels(int x0, int y0, int w, int h)
{
    std::vector<uint32_t> p;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            p.push_back(readpixel(x, y));
    return p;
}

TEST_F(Draw, RectOutlineRowsAndColumnsDrawNestedBoxes)
{
    WINDOWSTRUCT *win = screen();
    FELAYOUTSTRUCT *r = load("Rect R,0,10,10,40,30,0,0,0,0,1,2,3,255,255,255\nEND\n");
    ASSERT_NE(r, nullptr) << felayouterror;
    clearwindow(0);
    FEDRAW_DrawRect(r);
    uint32_t white = rgbcolour(0xFFFFFFFF);
    // Three columns thick at the sides, two rows at top and bottom: six
    // boxes (x + i, y + j, w - 2i, h - 2j).
    for (int x = 10; x <= 14; x++)
        EXPECT_EQ(readpixel(x, 25), x <= 12 ? white : 0u) << x;
    // The innermost box starts at column 12 and is 40 - 4 = 36 wide, so its right side is column
    // 48. The three right sides are 50, 49 and 48.
    for (int x = 46; x <= 50; x++)
        EXPECT_EQ(readpixel(x, 25), x >= 48 ? white : 0u) << x;
    for (int y = 10; y <= 13; y++)
        EXPECT_EQ(readpixel(30, y), y <= 11 ? white : 0u) << y;
    // The second row's box starts at 11 and is 28 high, which puts its bottom at 39, just above
    // the outer one at 40.
    for (int y = 37; y <= 40; y++)
        EXPECT_EQ(readpixel(30, y), y >= 39 ? white : 0u) << y;
    EXPECT_EQ(readpixel(51, 25), 0u);
    // A fill at opacity 256 covers the box; at 0 nothing.
    load("Rect F,0,100,100,10,10,1,0,255,0,0,0,0,0,0,0,0,0,256\nRect G,0,200,100,10,10,1,0,255,0\nEND\n");
    FEDRAW_DrawRect(felayoutroot);
    FEDRAW_DrawRect(felayoutroot->next);
    // A fill covers exactly its width, columns 100 to 109, while an outline also reaches the far
    // edge.
    EXPECT_EQ(readpixel(109, 109), rgbcolour(0xFF00FF00));
    EXPECT_EQ(readpixel(110, 110), 0u);
    EXPECT_EQ(readpixel(205, 105), 0u);
    freewindow(win);
}

TEST_F(Draw, TextLinesAndAlignment)
{
    WINDOWSTRUCT *win = screen();
    textcolour(rgbcolour(0xFFFFFFFF), 0);
    int fh = fontheight();
    ASSERT_GT(fh, 0);
    clearwindow(0);
    // The doubled backslash puts a backslash and an "n" into the text, the two characters the
    // renderer splits at; a real newline would not end the line.
    FEDRAW_PrintText("AB\\nCD", 20, 30, 100, 40, 0);
    // The block is larger than the text box, so pixels printed outside the box would also make the
    // comparison fail.
    std::vector<uint32_t> printed = pixels(0, 0, 200, 120);
    clearwindow(0);
    int top = 30 + 40 / 2 - fh / 2;
    fortextxy("AB", 20, top);
    fortextxy("CD", 20, top + fh);
    EXPECT_EQ(printed, pixels(0, 0, 200, 120));
    // Centred and right-aligned.
    clearwindow(0);
    FEDRAW_PrintText("WIDE", 20, 30, 100, 40, 1);
    printed = pixels(0, 0, 200, 120);
    clearwindow(0);
    // Half of the 100-pixel box is 50, less half the text's width.
    fortextxy("WIDE", 20 + 50 - textpixels("WIDE") / 2, top);
    EXPECT_EQ(printed, pixels(0, 0, 200, 120));
    clearwindow(0);
    FEDRAW_PrintText("WIDE", 20, 30, 100, 40, 2);
    printed = pixels(0, 0, 200, 120);
    clearwindow(0);
    // The right edge is 20 + 100 = 120.
    fortextxy("WIDE", 120 - textpixels("WIDE"), top);
    EXPECT_EQ(printed, pixels(0, 0, 200, 120));
    // The in-game path centres one pixel further right, rounding up.
    GAME_DrawingPathFlag() = 1;
    clearwindow(0);
    FEDRAW_PrintText("WIDE", 20, 30, 101, 40, 1);
    printed = pixels(0, 0, 200, 120);
    // The flag goes back at once because it is global and would switch the later calls to the
    // in-game path.
    GAME_DrawingPathFlag() = 0;
    clearwindow(0);
    // (101 + 1) / 2 is 51, plus the extra pixel; outside a game the same box would be centred on
    // 20 + 50.
    fortextxy("WIDE", 20 + 51 + 1 - textpixels("WIDE") / 2, top);
    EXPECT_EQ(printed, pixels(0, 0, 200, 120));
    // Alignment 3 prints nothing.
    clearwindow(0);
    FEDRAW_PrintText("AB\\nCD", 20, 30, 100, 40, 3);
    EXPECT_EQ(pixels(0, 0, 200, 120), std::vector<uint32_t>(200 * 120, 0u));
    freewindow(win);
}

// A shape file of one 10 x 10 picture "pict": red, its corner transparent.
std::vector<uint8_t> onepicture(void)
{
    // Index 0 is the top left pixel, the one the centring test looks at to tell transparent from
    // drawn.
    std::vector<uint32_t> argb(100, 0xFFFF0000);
    argb[0] = 0;
    std::vector<uint8_t> rows = KIT_EncodeRows(SHAPE_16, 10, 10, argb, {});
    return KIT_BuildShapeFile({{"pict", KIT_ShapeRecord(SHAPE_16, 10, 10, rows)}});
}

TEST_F(Draw, PicturesAreCentredAndFadedByOpacity)
{
    WINDOWSTRUCT *win = screen();
    std::vector<uint8_t> file = onepicture();
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " Shape A,0,0,0,100,50,0,pict,1,0,0,256\n"
                                " Shape B,0,200,0,100,50,0,pict,1,0,0,128\n"
                                " Shape BTN_DISABLE,0,400,0,100,50,0,pict,1,0,0,256\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    const SHAPESTRUCT *pict = findshape(file.data(), "pict");
    // The pictures are assigned by hand, all three elements sharing one, so file has to stay alive
    // until the last draw.
    for (FELAYOUTSTRUCT *e = root->child; e != nullptr; e = e->next)
        e->picture = pict;
    uint32_t grey = rgbcolour(0xFF404040), red = rgbcolour(0xFFFF0000);
    clearwindow(grey);
    FEDRAW_DrawElement(root->child);
    // Centred: (100 / 2 - 10 / 2, 50 / 2 - 10 / 2); the transparent corner
    // keeps the background.
    EXPECT_EQ(readpixel(45, 20), grey);
    // The picture covers columns 45 to 54 and rows 20 to 29, so this is the first opaque pixel of
    // its top row.
    EXPECT_EQ(readpixel(46, 20), red);
    EXPECT_EQ(readpixel(54, 29), red);
    EXPECT_EQ(readpixel(55, 29), grey);
    // Opacity 128: faded over the background, neither red nor grey.
    FEDRAW_DrawElement(root->child->next);
    // The second box starts at 200, so its picture covers columns 245 to 254 and this pixel lies
    // inside it.
    uint32_t faded = readpixel(250, 25);
    EXPECT_NE(faded, red);
    EXPECT_NE(faded, grey);
    // The disabled state is drawn again, faintly, over itself.
    FEDRAW_DrawElement(root->child->next->next);
    uint32_t disabled = readpixel(450, 25);
    clearwindow(grey);
    // The expected pixel is made by the same two passes, a full draw and one at level 64, at 400 +
    // 50 - 5 = 445.
    drawshape(pict, 445, 20);
    drawshapefaded(pict, 445, 20, 64);
    EXPECT_EQ(disabled, readpixel(450, 25));
    freewindow(win);
}

TEST_F(Draw, DirtyElementsAreRedrawnThroughTheirZones)
{
    WINDOWSTRUCT *win = screen();
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " Rect R,0,10,10,20,20,1,255,255,255,0,0,0,0,0,0,0,0,256\n"
                                " Rect H,-1,100,10,20,20,1,255,255,255,0,0,0,0,0,0,0,0,256\n"
                                " Shape N,0,0,0,9,9,-1\n"
                                "END\n");
    ASSERT_NE(root, nullptr);
    // The zones must exist before FEDRAW_RedrawDirty, which adds to them.
    zoneinit(FEDRAW_DrawElements, FEDRAW_ZONES);
    FELAYOUT_BuildDrawList(root);
    ASSERT_EQ(fedrawcount, 3);
    clearwindow(0);
    // Still dirty: not drawn.
    FEDRAW_DrawElements();
    EXPECT_EQ(readpixel(15, 15), 0u);
    // Clears the marks that held the first draw back, so the same call now paints the rectangle.
    FEDRAW_RedrawDirty();
    for (int i = 0; i < fedrawcount; i++)
        EXPECT_EQ(fedrawlist[i]->dirty, 0);
    FEDRAW_DrawElements();
    EXPECT_EQ(readpixel(15, 15), rgbcolour(0xFFFFFFFF));
    EXPECT_EQ(readpixel(105, 15), 0u); // hidden
    // The screen's zone, the rectangle's (one pixel wider and higher) and
    // none for the shape without a slot, after the initial full zone.
    const ZONESTRUCT *zones = nullptr;
    // The list is checked only for its first entry, the covering zone, since merging may leave
    // fewer zones than were added.
    int n = zonemerge(&zones);
    ASSERT_GE(n, 1);
    EXPECT_EQ(zones[0].maxx, 2147483646); // the covering zone of zoneinit
    freewindow(win);
}

TEST_F(Draw, VeilFramesAndTheWhiteFrame)
{
    // Static because the hook is a plain function without captures; it is set to 0 by hand since a
    // static keeps its value.
    static int flips;
    flips = 0;
    windowhooks.flip = [] { flips++; };
    WINDOWSTRUCT *win = screen();
    std::vector<uint8_t> file = onepicture();
    ASSERT_NE(load("Screen S,0,0,0,640,480,0\n Rect R,0,0,0,5,5\nEND\n"), nullptr);
    // This layout has no BACK_GROUND element, so a single white frame is shown.
    FEDRAW_FadeInBackground();
    EXPECT_EQ(flips, 1);
    backwindow();
    EXPECT_EQ(readpixel(300, 300), rgbcolour(0xFFFFFFFF));
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n Shape BACK_GROUND,0,0,0,10,10,0,pict,0\nEND\n");
    ASSERT_NE(root, nullptr);
    root->child->picture = findshape(file.data(), "pict");
    flips = 0;
    FEDRAW_FadeInBackground();
    // With a background picture there are four frames, each a weaker veil than a plain white one
    // or the last of them.
    EXPECT_EQ(flips, 4);
    // The last veil, white at level 55 over the red picture.
    backwindow();
    uint32_t veiled = getargb(readpixel(5, 5));
    // White at level 55 over pure red leaves red near 255 and lifts blue from 0 to about 55. A
    // range is tested because blending and the pixel format round.
    EXPECT_GT(veiled >> 16 & 255, 240u);
    EXPECT_GT(veiled & 255, 40u);
    EXPECT_LT(veiled & 255, 80u);
    // The flip hook is global and would go on counting in later tests.
    resetwindowhooks();
    freewindow(win);
}

TEST_F(Draw, SlidesMoveInSixStepsToTheirPlace)
{
    WINDOWSTRUCT *win = screen();
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " Group R,0,100,50,60,20,0,2\n"
                                "  Rect C,0,110,55,5,5\n"
                                " Group L,0,7,9,33,20,0,1\n"
                                " Group B,0,5,400,60,21,0,4\n"
                                " Group T,0,5,100,60,17,0,3\n"
                                "END\n");
    ASSERT_NE(root, nullptr);
    zoneinit(FEDRAW_DrawElements, FEDRAW_ZONES);
    FEDRAW_ClearSlides();
    FEDRAW_StartSlides();
    FELAYOUTSTRUCT *r = FELAYOUT_FindElement(root, "R"), *c = FELAYOUT_FindElement(root, "C");
    FELAYOUTSTRUCT *l = FELAYOUT_FindElement(root, "L"), *b = FELAYOUT_FindElement(root, "B");
    FELAYOUTSTRUCT *t = FELAYOUT_FindElement(root, "T");
    // The groups start just outside the 640 x 480 screen: at 640 on the right, at minus their own
    // width on the left, at 480 below and at minus their height above.
    EXPECT_EQ(r->x, 640);
    EXPECT_EQ(c->x, 650); // children travel along
    EXPECT_EQ(l->x, -33);
    EXPECT_EQ(b->y, 480);
    EXPECT_EQ(t->y, -17);
    for (int step = 1; step <= 6; step++) {
        int active = FEDRAW_StepSlides();
        // The count is taken after the step, so the sixth step already reports 0.
        EXPECT_EQ(active, step < 6 ? 4 : 0);
        // The way from 640 to 100 is 540 pixels, 90 for each of the six steps.
        EXPECT_EQ(r->x, 640 - 90 * step);
        EXPECT_EQ(c->x, r->x + 10);
    }
    // 40 pixels do not divide evenly by six, and six truncated 16.16 steps add up to slightly
    // less, so this checks that the group still ends exactly on its place.
    EXPECT_EQ(l->x, 7);
    EXPECT_EQ(l->y, 9);
    EXPECT_EQ(b->y, 400);
    EXPECT_EQ(t->y, 100);
    EXPECT_EQ(FEDRAW_StepSlides(), 0);
    freewindow(win);
}

TEST_F(Draw, AtMostFifteenSlidesStart)
{
    std::string layout = "Screen S,0,0,0,640,480,0\n";
    for (int i = 0; i < 20; i++)
        layout += " Group G" + std::to_string(i) + ",0,10,10,5,5,0,1\n";
    WINDOWSTRUCT *win = screen();
    ASSERT_NE(load(layout + "END\n"), nullptr);
    zoneinit(FEDRAW_DrawElements, FEDRAW_ZONES);
    FEDRAW_ClearSlides();
    FEDRAW_StartSlides();
    int started = 0;
    for (const FESLIDESTRUCT &s : feslides)
        started += s.active;
    EXPECT_EQ(started, FEDRAW_SLIDESTARTED);
    // Numbering starts at 0, so G15 is the sixteenth group: beyond the limit, it stays at its
    // layout position and is not moved off the screen.
    EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "G15")->x, 10);
    freewindow(win);
}

} // namespace

#include "game/fe/fedraw.h"
#include "lib/sys/display.h"
#include "platform/display.h"

namespace {

int shownpictures;
void countpicture(void) { shownpictures++; }
void nopresent(void) {}
const PLATDISPLAYBACKEND countingdisplay = {"counting", nopresent, countpicture};

} // namespace

// Off the virtual clock a menu frame lasts until the display has shown a
// picture: one wait for each presented frame (the credits scrolled by in a
// second where nothing held the frames).
TEST_F(Draw, OnARealClockEachFrameWaitsForTheDisplay)
{
    PLATDD *dd = nullptr;
    ASSERT_EQ(platddcreate(nullptr, 0, &dd), PLATDD_OK);
    // Both globals are saved before they are replaced, as the fixture and later tests expect the
    // old ones.
    void *savedobject = windisplay.ddraw;
    windisplay.ddraw = dd;
    const PLATDISPLAYBACKEND *saved = platdisplaybackend;
    platdisplaybackend = &countingdisplay;
    shownpictures = 0;
    for (int i = 0; i < 3; i++)
        FEDRAW_PaceFrame();
    // The old backend and display object go back before the release, so that no global points at a
    // released object.
    platdisplaybackend = saved;
    windisplay.ddraw = savedobject;
    platddrelease(dd);
    // Three paced frames must give exactly three waits: fewer would let frames run unheld, more
    // would slow the menus.
    EXPECT_EQ(shownpictures, 3);
}
