// The overlays drawn on a 640 x 480 software screen with the kit's fonts
// and pictures: what the dispatcher draws in each state of the game, read
// back by pixel and by the zones it marks.
#include "game/present/overlaytest.h"

#include <cctype>
#include <functional>

#include "game/present/camera.h"
#include "game/present/pausemenu.h"
#include "game/match/flow.h"
#include "game/sim/sim.h"
#include "lib/sys/threads.h"
#include "platform/display.h"

namespace {

// Places at 640 x 480 with the score box on the right.
constexpr int BOXX = 501, BOXY = 11, BOXW = 129;
constexpr int COUNTX = 515, COUNTY = 10, COUNTW = 105, PLAQUEH = 26;
constexpr int CALLY = 330;

class OverlayDraw : public OverlayScreen {
protected:
    uint8_t *play = gamestate.play.b;

    void SetUp() override
    {
        OverlayScreen::SetUp();
        FIELDER_InitFieldPoints();
    }
    int countrgb(int x0, int y0, int w, int h, uint32_t rgb) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                n += (argbpalette[at(x, y)] & 0xFFFFFF) == rgb;
        return n;
    }

    // A runner in runner slot 1, at a point.
    ACTORSTRUCT *runner(int32_t x, int32_t z)
    {
        ACTORSTRUCT *a = &gamestate.actors[10];
        a->position[0] = x;
        a->position[2] = z;
        gamestate.runners[1] = a;
        return a;
    }
    // The leftmost and rightmost columns of white text in a rectangle.
    void textspan(int x0, int y0, int w, int h, int *first, int *last)
    {
        *first = 10000;
        *last = -1;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++) {
                uint32_t c = argbpalette[at(x, y)];
                if ((c & 0xFF) > 0xC0 && (c >> 8 & 0xFF) > 0xC0 && (c >> 16 & 0xFF) > 0xC0) {
                    *first = x < *first ? x : *first;
                    *last = x > *last ? x : *last;
                }
            }
    }
};

TEST_F(OverlayDraw, TheDispatcherDrawsWhatTheGameStateAllows)
{
    // Each row: the state set up, then where something is drawn and where
    // nothing is.
    struct ROW {
        const char *what;
        std::function<void(uint8_t *)> set;
        bool scorebox, summary, call;
    } const rows[] = {
        {"an ordinary pitch", [](uint8_t *) {}, true, false, true},
        {"the replay shows the replay help only", [](uint8_t *p) { p[PLAY_REPLAY] = 1; }, false, false, false},
        {"the end of the game shows its summary only",
         [](uint8_t *p) {
             p[PLAY_ENDSUMMARY] = 2;
             p[PLAY_PITCHSELECT] = 1;
         },
         false, true, false},
        {"the derby has no score box", [](uint8_t *p) { p[PLAY_DERBY] = 1; }, false, false, true},
        {"a break between half-innings has none either", [](uint8_t *p) { p[PLAY_BREAK] = 1; }, false, false,
         true},
        {"the inning summary while a pitch is chosen",
         [](uint8_t *p) {
             p[PLAY_ATBATPHASE] = 1;
             p[PLAY_PITCHSELECT] = 1;
             OVERLAY_Show(OVERLAY_ID_SUMMARY, nullptr);
         },
         true, true, true},
        {"with the control help on, a derby batter box ends the overlays: the call after it is not drawn",
         [](uint8_t *) {
             gamesettings.gameplayword = GAMEPLAY_SetField(gamesettings.gameplayword, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
             OVERLAY_Init();
             OVERLAY_Show(OVERLAY_ID_DERBY_BATTER, nullptr);
             OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
         },
         true, false, false},
    };
    for (const ROW &r : rows) {
        SCOPED_TRACE(r.what);
        memset(play, 0, PLAYSTATE_BYTES);
        play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        play[PLAY_INNING] = 3;
        gamesettings.gameplayword = 0;
        OVERLAY_Init();
        OVERLAY_Show(OVERLAY_ID_CALL, "Ball");
        r.set(play);
        frame();
        EXPECT_EQ(drawn(BOXX, BOXY + 20, BOXW, 100) > 0, r.scorebox);
        EXPECT_EQ(drawn(10, 10, 60, 70) > 0, r.summary);
        EXPECT_EQ(drawn(280, CALLY, 80, PLAQUEH) > 0, r.call);
        if (!r.scorebox && !r.summary && !r.call) {
            // The replay's panel stands at the top and its help bar at the
            // bottom; nothing else is drawn.
            if (play[PLAY_REPLAY] != 0) {
                EXPECT_GT(drawn(0, 0, 640, 60), 0);
                EXPECT_EQ(drawn(0, 80, 640, 340), 0);
            } else {
                EXPECT_EQ(drawn(0, 0, 640, 480), 0);
            }
        }
    }
}

TEST_F(OverlayDraw, TheCountPlaqueStandsAwayFromTheBatterAndShowsOnlyTheOutsInPlay)
{
    for (int side = 0; side < 2; side++) {
        play[PLAY_BATTERLEFT] = static_cast<uint8_t>(side);
        frame();
        int x = side == 0 ? COUNTX : 20;
        EXPECT_EQ(at(x + COUNTW / 2, COUNTY + PLAQUEH / 2 + 8), KITOVL_PLAQUEBODY) << side;
        EXPECT_EQ(drawn(x - 6, COUNTY, 5, 3), 0) << side;
        EXPECT_GT(count(x, COUNTY, COUNTW, PLAQUEH, KITOVL_PLAQUEBODY), COUNTW * 10) << side;
        int zone = 0;
        for (int i = 0; i < zones.currentcount; i++) {
            const ZONESTRUCT &z = zones.current[i];
            zone += z.minx == x && z.miny == COUNTY && z.maxx == x + COUNTW - 1 && z.maxy == COUNTY + PLAQUEH - 1;
        }
        EXPECT_EQ(zone, 1) << side;
    }
    // The count at the left end and the outs at the right, or the outs
    // alone in the middle while the ball is in play.
    play[PLAY_BATTERLEFT] = 0;
    for (int state : {FLOW_PREPITCH, FLOW_BALLHIT, FLOW_PLAYON, FLOW_PLAYCOMMENT}) {
        gamestate.flowstate = static_cast<uint8_t>(state);
        frame();
        int first, last;
        textspan(COUNTX, COUNTY, COUNTW, PLAQUEH, &first, &last);
        ASSERT_GE(last, first) << state;
        if (state >= FLOW_BALLHIT && state <= FLOW_PLAYON) {
            EXPECT_NEAR((first + last) / 2, COUNTX + COUNTW / 2, 2) << state;
            EXPECT_GT(first, COUNTX + 25) << state;
        } else {
            EXPECT_LT(first, COUNTX + 15) << state;
            EXPECT_GT(last, COUNTX + COUNTW - 15) << state;
        }
    }
}

TEST_F(OverlayDraw, ARunnerWithin48UnitsOfABaseStandsOnIt)
{
    // The on-base square has a black outline all round; the running disc
    // only a ring.
    const int32_t *second = gamestate.fieldpoints.bases[2];
    int black[4];
    const int distances[4] = {0, 47, 48, 200};
    for (int k = 0; k < 4; k++) {
        runner(second[0] + distances[k], second[2]);
        frame();
        black[k] = count(BOXX, BOXY, BOXW, BOXW, KITPAL_GREY);
    }
    EXPECT_EQ(black[1], black[0]);
    EXPECT_EQ(black[2], black[3]);
    EXPECT_GT(black[0], black[2]);
    // The marker of a runner on second stands on the box's second base.
    runner(second[0], second[2]);
    frame();
    EXPECT_EQ(at(BOXX + 63, BOXY + 41), KITPAL_GREY + 62);
}

TEST_F(OverlayDraw, TheScoreBoxGivesWayToTheNoticesAfterAPlay)
{
    struct {
        int notice;
        int deadball;
        bool shown;
    } const rows[] = {
        {-1, 0, true},
        {OVERLAY_ID_INJURY, 0, true}, // the ball is still live
        {OVERLAY_ID_INJURY, 1, false},
        {OVERLAY_ID_SUBSTITUTION, 0, false},
    };
    for (const auto &r : rows) {
        OVERLAY_Init();
        play[PLAY_DEADBALL] = static_cast<uint8_t>(r.deadball);
        if (r.notice >= 0)
            OVERLAY_Show(r.notice, nullptr);
        frame();
        EXPECT_EQ(drawn(BOXX, BOXY + 40, BOXW, 80) > 0, r.shown) << r.notice << " " << r.deadball;
    }
}

TEST_F(OverlayDraw, OrdinalsAsTheInningSummaryPrintsThem)
{
    struct {
        int n;
        const char *text;
    } const rows[] = {{1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},   {11, "11TH"},
                      {12, "12TH"}, {13, "13TH"}, {21, "21ST"}, {111, "111TH"}, {112, "112TH"}};
    for (const auto &r : rows) {
        char text[16];
        OVERLAY_FormatOrdinal(text, sizeof text, r.n);
        for (char *c = text; *c != 0; c++)
            *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
        EXPECT_STREQ(text, r.text);
    }
    char small[4];
    OVERLAY_FormatOrdinal(small, sizeof small, 1234);
    EXPECT_STREQ(small, "123");
}

TEST_F(OverlayDraw, NoticesAndTheirRules)
{
    // A distance of 5 feet reads "005 ft", drawn as a call would be.
    gamestate.ball.targetPoint[2] = 5 * 16;
    clear();
    OVERLAY_DrawDistance(0);
    std::vector<uint8_t> distance = pixels();
    clear();
    OVERLAY_DrawCall("005 ft");
    EXPECT_EQ(pixels(), distance);
    EXPECT_GT(drawn(280, CALLY, 80, PLAQUEH), 0);
    // Not in the derby.
    play[PLAY_DERBY] = 1;
    clear();
    OVERLAY_DrawDistance(0);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    play[PLAY_DERBY] = 0;

    // A call under a blurb is not drawn, and its timer keeps running.
    infobox.shown = 1;
    OVERLAY_Show(OVERLAY_ID_CALL, "Out");
    clear();
    OVERLAY_DrawCall("Out");
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    OVERLAY_Update();
    EXPECT_EQ(overlaystate.slots[0].state, 1);
    infobox.shown = 0;

    // The speed plaque covers the count: whatever the count, the picture
    // is the same.
    OVERLAY_Init();
    OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, "91");
    play[PLAY_BALLS] = 3;
    play[PLAY_STRIKES] = 2;
    frame();
    std::vector<uint8_t> a = pixels();
    play[PLAY_BALLS] = 0;
    play[PLAY_STRIKES] = 0;
    play[PLAY_OUTS] = 2;
    frame();
    EXPECT_EQ(pixels(), a);
}

TEST_F(OverlayDraw, TheWindBoxAndItsArrow)
{
    gamesettings.wind = 1;
    gamestate.windspeed = 0;
    clear();
    OVERLAY_DrawWind();
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);

    // The arrow's top row: the tip when the wind blows the way the camera
    // looks, the shaft's end when it blows the other way.
    gamestate.windspeed = 30 << 16;
    int tops[2];
    for (int k = 0; k < 2; k++) {
        cameraview.heading = 0x1000;
        gamestate.windheading = 0x1000 + k * 0x8000;
        clear();
        OVERLAY_DrawWind();
        int row = 240 - 39 + 26; // the middle row of the box
        tops[k] = 0;
        for (int y = row; y < row + 26 && tops[k] == 0; y++)
            for (int x = 540; x < 640; x++)
                tops[k] += at(x, y) == KITPAL_GREY + 62;
        EXPECT_EQ(at(600, 250) == BACKGROUND, false);
    }
    EXPECT_LE(tops[0], 3);
    EXPECT_GE(tops[1], 5);
    gamesettings.wind = 0;
    clear();
    OVERLAY_DrawWind();
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
}

// With the control help on, the derby batter box ends the frame's
// overlays: what was queued before it is drawn, nothing after it, nor the
// demo banner.
TEST_F(OverlayDraw, WithTheControlHelpOnTheDerbyBatterBoxEndsTheOverlays)
{
    struct {
        const char *what;
        bool help, callfirst;
        bool call, banner;
    } const rows[] = {
        {"help off: everything", false, false, true, true},
        {"help on, the call queued first", true, true, true, false},
        {"help on, the call queued after the box", true, false, false, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        memset(play, 0, PLAYSTATE_BYTES);
        play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        play[PLAY_DEMOGAME] = 1;
        gameticks.ticksrun = 32; // the banner's half of its blink
        gamesettings.gameplayword = r.help ? 0x200 : 0;
        OVERLAY_Init();
        if (r.callfirst)
            OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
        OVERLAY_Show(OVERLAY_ID_DERBY_BATTER, nullptr);
        if (!r.callfirst)
            OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
        frame();
        EXPECT_EQ(drawn(280, CALLY, 80, PLAQUEH) > 0, r.call);
        EXPECT_EQ(drawn(200, 58, 240, 24) > 0, r.banner);
    }
    gamesettings.gameplayword = 0;
}

TEST_F(OverlayDraw, TheDemoBannerBlinksEvery32Ticks)
{
    play[PLAY_DEMOGAME] = 1;
    for (uint32_t tick : {0u, 31u, 32u, 63u, 64u, 96u}) {
        gameticks.ticksrun = tick;
        frame();
        EXPECT_EQ(at(320, 61) != BACKGROUND, (tick & 32) != 0) << tick;
        if ((tick & 32) != 0) {
            EXPECT_EQ(argbpalette[at(250, 59)] & 0xFFFFFF, 0u);
            EXPECT_GT(countrgb(200, 60, 240, 20, 0xA6A6A6), 500);
        }
    }
}

} // namespace

namespace {

// The frame driver on a still camera over a real (null) display: only the
// marked rectangles reach the screen, and are put back after.
class OverlayStill : public OverlayDraw {
protected:
    void SetUp() override
    {
        OverlayDraw::SetUp();
        initmainthread(0);
        platnulldisplayreset();
        graphicsflags = 0x15;
        setgraphicsmode(640, 480, 8);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        std::vector<uint32_t> palette = KIT_ParkPalette();
        setpaletteargb(0, 256, palette.data());
        screen(640, 480);
        renderstate.drawwindow = window;
        renderstate.cachewindow = createwindow(640, 480, 8, 0);
        // No scenery passes: a test paints its scenery into the window
        // once. The camera stands still from the first frame on, so that
        // the first frame fills the cache from that picture before anything
        // is drawn over it, as on a game's frame that fills it after its
        // scenery passes. (With another camera remembered, the first frame
        // would count a move and draw the overlays over the scenery, and
        // the second would cache them with it.)
        renderstate.passes = {};
        renderstate.staticcaching = 1;
        renderstate.staticframes = 0;
        renderstate.previous = RENDER_CameraWords();
        renderstate.fullrefresh = 1;
        renderstate.overlayshidden = 0;
        renderstate.camerastarted = 0;
    }
    void TearDown() override
    {
        freewindow(renderstate.cachewindow);
        renderstate.cachewindow = renderstate.drawwindow = nullptr;
        restoregraphics(); // before the pool goes
        OverlayDraw::TearDown();
    }
    int shown(int x0, int y0, int w, int h)
    {
        PLATDDSCANOUT s;
        if (!platddscanout(&s) || s.bitcount != 8)
            return -1;
        int n = 0;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                n += s.pixels[static_cast<size_t>(y) * s.width + x] != BACKGROUND;
        return n;
    }
};

TEST_F(OverlayStill, APlaqueReachesTheScreenAndLeavesNothingBehind)
{
    play[PLAY_DERBY] = 1; // the call alone
    for (int f = 0; f < 3; f++)
        RENDER_Frame();
    ASSERT_GE(renderstate.staticframes, 2);
    EXPECT_EQ(shown(0, 0, 640, 480), 0);
    OVERLAY_Show(OVERLAY_ID_CALL, "Safe");
    RENDER_Frame();
    EXPECT_GT(shown(280, CALLY, 80, PLAQUEH), 200);
    // Closed: drawn once more, then gone from the screen and the picture.
    OVERLAY_Hide(OVERLAY_ID_CALL);
    RENDER_Frame();
    EXPECT_GT(shown(280, CALLY, 80, PLAQUEH), 200);
    OVERLAY_Update();
    RENDER_Frame();
    EXPECT_EQ(shown(0, 0, 640, 480), 0);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    // The info box's blurb likewise.
    STATTEXT_LayoutBlurb("Out of the park in his last three games");
    infobox.shown = 1;
    infobox.fadeIn = 0;
    infobox.hold = 1;
    RENDER_Frame();
    EXPECT_GT(shown(0, 400, 640, 80), 20);
    for (int f = 0; f < 10; f++)
        RENDER_Frame();
    EXPECT_EQ(infobox.shown, 0);
    EXPECT_EQ(shown(0, 0, 640, 480), 0);
}

// The pause menu's prompt stands below its box: a page whose box has
// another height moves it, and going back to play takes it away, and on a
// still camera neither leaves any of its letters on the field.
TEST_F(OverlayStill, ThePauseMenuLeavesNothingBehindWhenItsBoxChangesOrCloses)
{
    play[PLAY_DERBY] = 1; // the menu alone
    for (int f = 0; f < 3; f++)
        RENDER_Frame();
    ASSERT_GE(renderstate.staticframes, 2);
    PAUSEMENU_Init();
    PAUSEMENU_PushMenu(&pausemenu);
    int32_t box[4];
    PAUSEMENU_MenuBox(box);
    int prompt = box[1] + box[3] + OVERLAY_Row() / 2;
    RENDER_Frame();
    RENDER_Frame();
    EXPECT_GT(shown(0, prompt, 640, OVERLAY_Row()), 20);
    PAUSEMENU_PushMenu(&optionsmenu);
    PAUSEMENU_MenuBox(box);
    ASSERT_NE(box[1] + box[3] + OVERLAY_Row() / 2, prompt);
    RENDER_Frame();
    RENDER_Frame();
    PAUSEMENU_Resume();
    RENDER_Frame();
    RENDER_Frame();
    EXPECT_EQ(shown(0, 0, 640, 480), 0);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    PAUSEMENU_Init();
}

// A still camera over stands of many colours: the score box and the inning
// box are drawn over them, then the pause menu opens. The paused picture is
// the stands with the menu over them: where the boxes stood the stands
// come back, on the screen and in the picture a shot writes, not a colour
// of the restore.
TEST_F(OverlayStill, ThePausedPictureKeepsTheStandsWhereTheBoxesStood)
{
    auto stands = [](int x, int y) { return static_cast<uint8_t>(40 + (x / 3 + y / 2) % 7); };
    auto paint = [&](WINDOWSTRUCT *w) {
        for (int y = 0; y < w->height; y++)
            for (int x = 0; x < w->width; x++)
                w->picture[w->rowtable[y] + x] = stands(x, y);
    };
    auto differ = [&](const uint8_t *a, const uint8_t *b, int *first) {
        int n = 0;
        *first = -1;
        for (int i = 0; i < 640 * 480; i++)
            if (a[i] != b[i]) {
                n++;
                *first = *first < 0 ? i : *first;
            }
        return n;
    };
    paint(window);
    play[PLAY_INNING] = 3;
    play[PLAY_BATTINGSIDE] = 1;
    play[PLAY_ATBATPHASE] = 1;
    OVERLAY_Show(OVERLAY_ID_SUMMARY, nullptr);
    for (int f = 0; f < 4; f++)
        RENDER_Frame();
    ASSERT_GE(renderstate.staticframes, 2);
    int boxes = 0;
    for (int y = BOXY; y < BOXY + 100; y++)
        for (int x = BOXX; x < BOXX + BOXW; x++)
            boxes += at(x, y) != stands(x, y);
    ASSERT_GT(boxes, 1000); // the score box stands over the stands

    PAUSEMENU_Init();
    PAUSEMENU_Open(0);
    for (int f = 0; f < 3; f++)
        RENDER_Frame();
    // The stands with the menu drawn over them, from scratch.
    std::vector<uint8_t> paused = pixels();
    paint(window);
    ZONE_Reset();
    PAUSEMENU_Draw();
    std::vector<uint8_t> expected = pixels();
    int first = -1;
    EXPECT_EQ(differ(paused.data(), expected.data(), &first), 0) << "first at " << first % 640 << "," << first / 640;
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    ASSERT_EQ(screen.bitcount, 8);
    EXPECT_EQ(differ(screen.pixels.data(), expected.data(), &first), 0) << "first at " << first % 640 << "," << first / 640;
    PAUSEMENU_Init();
}

} // namespace
