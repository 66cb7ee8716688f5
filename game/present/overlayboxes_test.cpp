// The boxes about the people in the game (batter panels, due-up rows,
// notices, strategy and pitch menus, derby boxes, controls help, field
// marker, status panel and info box) drawn on a 640 x 480 software screen
// with the kit's fonts and pictures, read back by pixel and by zone. Texts
// are checked by drawing the expected words at the same place on the same
// background and comparing the pixels.
#include "game/present/overlaytest.h"

#include <functional>

#include "game/league/playerdb.h"
#include "game/present/camera.h"
#include "game/present/pausemenu.h"
#include "game/present/statcolumns.h"
#include "game/match/control.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/sim/defense.h"
#include "game/sim/manager.h"
#include "game/sim/pitching.h"
#include "lib/sys/driver.h"
#include "lib/sys/key.h"
#include "platform/joystick.h"
#include "tools/datakit/shapes.h"

namespace {

constexpr uint32_t BLUE = 0x2124D6, BLACK = 0x000000;

class OverlayBoxes : public OverlayScreen {
protected:
    uint8_t *play = gamestate.play.b;

    void SetUp() override
    {
        OverlayScreen::SetUp();
        memset(play + PLAY_PITCHERINDEX, 255, 2 * STATS_SIDESLOTS);
        for (int i = 0; i < GAME_ACTORS; i++) {
            ACTORSTRUCT &a = gamestate.actors[i];
            int side = i / 10, slot = i % 10;
            a.lineupword = static_cast<uint32_t>(slot) | (side ? LINEUP_SIDE : 0) | LINEUP_ONFIELD;
            a.positionindex = static_cast<uint8_t>(slot);
            a.card = &gamestate.cards[side][slot];
        }
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
                snprintf(gamestate.names[side][slot], 32, "Al Player%c%d", 'A' + side, slot);
                PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_JERSEY, 10 + slot);
                PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_POSITION, slot < 10 ? slot : 3);
            }
        // The visitors bat: their cleanup hitter faces the home pitcher.
        play[PLAY_BATTINGSIDE] = 1;
        play[PLAY_ATBATPHASE] = 1;
        gamestate.batting = &gamestate.actors[10];
        gamestate.fielding = &gamestate.actors[0];
        gamestate.batter = &gamestate.actors[14];
        gamestate.pitcher = &gamestate.actors[1];
        for (int k = 0; k < 9; k++)
            gamestate.battingorder[1][k] = static_cast<uint8_t>((k + 2) % 10);
    }
    // Nothing of a test's game stays for the next in the same process: the
    // queue and its notices, the blurb, manager mode, the joysticks.
    void TearDown() override
    {
        OVERLAY_Init();
        infobox = {};
        EMANAGER_Disable();
        gamesettings = {};
        JOY_Forget();
        platnulljoyreset();
        OverlayScreen::TearDown();
    }
    uint32_t rgb(int x, int y) const { return argbpalette[at(x, y)] & 0xFFFFFF; }
    int countrgb(int x0, int y0, int w, int h, uint32_t c) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                n += rgb(x, y) == c;
        return n;
    }
    // The pixels of a rectangle.
    std::vector<uint8_t> region(int x0, int y0, int w, int h) const
    {
        std::vector<uint8_t> out;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                out.push_back(at(x, y));
        return out;
    }
    // A rectangle of the frame as it would read with only `text` printed
    // (left-aligned or centred) on the colour under it (the boxes' blue
    // unless given).
    std::vector<uint8_t> expected(int x0, int y0, int w, int h, const char *text, int tx, int ty, bool centred,
                                  int table = 0, uint32_t under = 0xFF2124D6)
    {
        std::vector<uint8_t> before = pixels();
        OVERLAY_FillRect(x0, y0, w, h, under);
        OVERLAY_SetTextColour(table);
        if (centred)
            DRAW2D_PrintCentred(text, tx, ty);
        else
            DRAW2D_PrintOverlayText(text, tx, ty);
        std::vector<uint8_t> want = region(x0, y0, w, h);
        for (int y = 0; y < window->height; y++)
            for (int x = 0; x < window->width; x++)
                window->picture[window->rowtable[y] + x] = before[static_cast<size_t>(y) * window->width + x];
        return want;
    }
    // The black frame's height of a strategy menu in a column.
    int menuheight(int x) const
    {
        int first = -1, last = -1;
        for (int y = 0; y < 480; y++)
            if (rgb(x, y) == BLUE) {
                first = first < 0 ? y : first;
                last = y;
            }
        return first < 0 ? 0 : last - first + 1;
    }
    bool zoneinside(void) const
    {
        for (int i = 0; i < zones.currentcount; i++) {
            const ZONESTRUCT &z = zones.current[i];
            if (z.minx < 0 || z.miny < 0 || z.maxx > 639 || z.maxy > 479)
                return false;
        }
        return true;
    }
    void slot(int i, int devicetype, int mode, uint16_t buttons)
    {
        CONTROLSLOTSTRUCT &s = gamestate.slots[i];
        s.devicetype = static_cast<uint16_t>(devicetype);
        s.mode = static_cast<uint8_t>(mode);
        s.current = buttons;
    }
};

TEST_F(OverlayBoxes, PositionLabels)
{
    char text[LINEUP_CELLBYTES];
    // A shortstop, a player off the field, a hitter in the pitcher's place.
    OVERLAY_PositionText(text, 1, 4);
    EXPECT_STREQ(text, "SS");
    OVERLAY_PositionText(text, 1, 20);
    EXPECT_STREQ(text, "-");
    gamestate.actors[11].lineupword = (gamestate.actors[11].lineupword & ~0x1Fu) | 17;
    OVERLAY_PositionText(text, 1, 17);
    EXPECT_STREQ(text, "PH");
    PLAYERDB_SetCardField(&gamestate.cards[1][17], CARD_POSITION, 1);
    OVERLAY_PositionText(text, 1, 17);
    EXPECT_STREQ(text, "P");
    // The derby labels by the card.
    play[PLAY_DERBY] = 1;
    OVERLAY_PositionText(text, 1, 20);
    EXPECT_STREQ(text, "2B");
}

TEST_F(OverlayBoxes, TheBatterPanelStandsAwayFromTheScoreBoxAndGivesWay)
{
    // Each row: the state, then whether the panel shows and where.
    struct ROW {
        const char *what;
        std::function<void()> set;
        int force;
        int x; // -1 none
    } const rows[] = {
        {"the batter on the right", [] {}, 1, 372},
        {"the batter on the left", [this] { play[PLAY_BATTERLEFT] = 1; }, 1, 8},
        {"from the queue while the pitch is chosen", [this] { play[PLAY_PITCHSELECT] = 1; }, 0, 372},
        {"from the queue without the pitch menu", [] {}, 0, -1},
        {"between at-bats", [this] { play[PLAY_ATBATPHASE] = 0; }, 1, -1},
        {"in manager mode", [] { EMANAGER_Enable(); }, 1, -1},
        {"under a blurb", [] { infobox.shown = 1; }, 1, -1},
    };
    for (const ROW &r : rows) {
        SCOPED_TRACE(r.what);
        play[PLAY_BATTERLEFT] = 0;
        play[PLAY_PITCHSELECT] = 0;
        play[PLAY_ATBATPHASE] = 1;
        infobox.shown = 0;
        EMANAGER_Disable();
        r.set();
        clear();
        OVERLAY_DrawBatterIntro(r.force);
        // The panel's blue body (54 high, its strip 26) at the bottom.
        int y = 480 - 54 - 8;
        if (r.x < 0) {
            EXPECT_EQ(countrgb(0, y, 640, 54, BLUE), 0);
            continue;
        }
        EXPECT_EQ(rgb(r.x + 1, y + 40), BLACK);
        EXPECT_EQ(rgb(r.x + 10, y + 48), BLUE);
        EXPECT_EQ(rgb(r.x + 258, y + 48), BLACK);
        EXPECT_EQ(rgb(r.x + 100, y + 52), BLACK);
        int other = r.x == 8 ? 372 : 8;
        EXPECT_EQ(countrgb(other, y, 260, 54, BLUE), 0);
    }
}

TEST_F(OverlayBoxes, TheBatterBoxAndThePitcherStrip)
{
    // The strip from 268 to the edge, the panel over its right part, the
    // side's picture under the panel.
    OVERLAY_DrawBatterBox(0);
    int y = 480 - 54 - 8;
    EXPECT_GT(countrgb(280, y + 10, 80, 30, BLUE), 1000);
    std::vector<uint8_t> withpanel = region(372, y, 260, 54);
    clear();
    OVERLAY_DrawBatterBox(0);
    EXPECT_EQ(region(372, y, 260, 54), withpanel);

    // With the help on and a person at the plate: only the pitcher strip
    // while the pitch is chosen, and the overlay stays queued.
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
    play[PLAY_CONTROLSIDE] = 1;
    slot(0, 0, 0, 0);
    ASSERT_TRUE(CONTROL_ActorSideHuman(gamestate.batter));
    OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
    clear();
    OVERLAY_DrawBatterBox(0);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    play[PLAY_PITCHSELECT] = 1;
    clear();
    OVERLAY_DrawBatterBox(0);
    EXPECT_EQ(drawn(0, 300, 640, 180), 0);
    EXPECT_GT(drawn(150, 8, 340, 26), 2000);
    OVERLAY_Update();
    EXPECT_TRUE(OVERLAY_IsShown(OVERLAY_ID_BATTER_BOX));
}

TEST_F(OverlayBoxes, TheDueUpRowsShowTheDesignatedHitter)
{
    // Batting order place 8 is the pitcher's (code 1).
    gamestate.battingorder[1][8] = 1;
    play[PLAY_ORDERPLACE + 1] = 7;
    OVERLAY_DrawDueUp(0);
    int top = 5 * 480 / 9, first = top + 26 + 20;
    for (int k = 0; k < 3; k++)
        EXPECT_GT(drawn(0, first + k * 31, 640, 26), 5000) << k;
    EXPECT_EQ(drawn(0, first + 3 * 31, 640, 40), 0);
    std::vector<uint8_t> pitcher = region(0, first + 31, 640, 26);
    gamesettings.designatedhitter = 1;
    clear();
    OVERLAY_DrawDueUp(0);
    EXPECT_NE(region(0, first + 31, 640, 26), pitcher);
    // The designated hitter's row reads as the ninth actor's.
    gamestate.battingorder[1][8] = 9;
    gamesettings.designatedhitter = 0;
    std::vector<uint8_t> dh = region(0, first + 31, 640, 26);
    clear();
    OVERLAY_DrawDueUp(0);
    EXPECT_EQ(region(0, first + 31, 640, 26), dh);
}

TEST_F(OverlayBoxes, NoticesPageSubstitutionsAndKeepEveryInjuryOnScreen)
{
    for (int k = 0; k < 5; k++)
        OVERLAY_StoreSubstitution(1, 12 + k, 2 + k, 2 + k);
    // Five substitutions: three on the first page, two on the next.
    // (The blue body under the grey title band.)
    OVERLAY_DrawSubstitution(0);
    EXPECT_EQ(menuheight(320), 6 * 26);
    EXPECT_EQ(OVERLAY_UpdateSubstitution(301), 3);
    clear();
    OVERLAY_DrawSubstitution(3);
    EXPECT_EQ(menuheight(320), 4 * 26);
    clear();
    OVERLAY_DrawSubstitution(1);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);

    // A pinch hitter for the pitcher is labelled "PH".
    OVERLAY_Init();
    OVERLAY_StoreSubstitution(1, 20, 1, 1);
    clear();
    OVERLAY_DrawSubstitution(0);
    int top = 240 - 3 * 26 / 2, tw = DRAW2D_TextWidth("8888888888888888888888888888888888");
    int left = 320 - tw / 2 + 2;
    std::vector<uint8_t> want = expected(left, top + 26, tw - 4, 26, "30  PH  Al PlayerB20", 320, top + 26, true);
    EXPECT_TRUE(region(left, top + 26, tw - 4, 26) == want);

    // Ten injured players: the box outgrows the screen; its fills stop at
    // the edges and every zone lies on the screen.
    for (int k = 0; k < 10; k++)
        OVERLAY_StoreInjury(0, k);
    clear();
    OVERLAY_DrawInjury(0);
    EXPECT_TRUE(zoneinside());
    EXPECT_GT(countrgb(0, 0, 640, 480, BLUE), 50000);
    clear();
    OVERLAY_DrawInjury(1);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
}

TEST_F(OverlayBoxes, StrategyMenusByTheButtonsHeld)
{
    // Rows: the menu's slot byte, the buttons held, the slot's mode, the
    // items shown (0 none) and the column.
    struct ROW {
        int which; // 0 offence, 1 defence
        int slotbyte;
        uint16_t buttons;
        int mode;
        int items;
    } const rows[] = {
        {0, 0, 0x0600, 0, 6}, // the swing menu, never the bunts
        {0, 0, 0x0400, 0, 6}, // running
        {0, 0, 0x0200, 0, 5}, // bunts
        {0, 0, 0x1000, 0, 0},
        {0, 8, 0x0600, 0, 0}, // nobody holds it
        {0, 9, 0x0600, 0, 0}, // a restored byte past the slots
        {1, 2, 0x1000, 0, 5}, // outfield
        {1, 2, 0x3000, 0, 5}, // outfield before infield
        {1, 2, 0x2000, 0, 8}, // infield
        {1, 2, 0x0200, 0, 0}, // a slot that drives a player: no pickoffs
        {1, 2, 0x0400, 0, 0}, // nor pitch calls
        {1, 2, 0x0200, CONTROL_MANAGERMODE, 3},
        {1, 2, 0x0400, CONTROL_MANAGERMODE, 4},
        {1, 255, 0x1000, 0, 0},
    };
    for (const ROW &r : rows) {
        SCOPED_TRACE(testing::Message() << r.which << " " << r.slotbyte << " " << r.buttons);
        slot(r.slotbyte & 7, 0, r.mode, r.buttons);
        play[PLAY_OFFENCESLOT] = r.which == 0 ? static_cast<uint8_t>(r.slotbyte) : 8;
        play[PLAY_DEFENCESLOT] = r.which == 1 ? static_cast<uint8_t>(r.slotbyte) : 8;
        clear();
        if (r.which == 0)
            OVERLAY_DrawOffenceMenu();
        else
            OVERLAY_DrawDefenceMenu();
        EXPECT_EQ(menuheight(r.which == 0 ? 20 : 620), r.items * 26);
        if (r.items == 0) {
            EXPECT_EQ(drawn(0, 0, 640, 480), 0);
        }
        slot(r.slotbyte & 7, 0, 0, 0);
    }
}

// A person holding a menu key sees its menu in every frame until he lets
// it go: 3 the outfield menu of the side in the field, 2 the running menu
// of the side at bat (the keyboard read as a game reads it each tick).
TEST_F(OverlayBoxes, AHeldMenuKeyShowsItsMenuInEveryFrameUntilReleased)
{
    struct {
        const char *what;
        int scan, side, column, items;
        void (*input)(void);
    } const rows[] = {
        {"3: outfield", 0x04, 0, 620, 5, MANAGER_HumanDefenceInput},
        {"2: running", 0x03, 1, 20, 6, MANAGER_HumanOffenceInput},
    };
    // Between plays: no score box in the frame, the menus alone.
    play[PLAY_ATBATPHASE] = 0;
    play[PLAY_BREAK] = 1;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        OVERLAY_Init();
        play[PLAY_OFFENCESLOT] = play[PLAY_DEFENCESLOT] = 8;
        for (int s = 0; s < GAME_CONTROLSLOTS; s++)
            play[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
        play[PLAY_CONTROLSIDE] = static_cast<uint8_t>(r.side);
        gamestate.slots[0] = {};
        for (int tick = 0; tick < 8; tick++) {
            bool held = tick < 5;
            keystatetable[r.scan].store(held ? 1 : 0);
            CONTROL_PollSlot(&gamestate.slots[0]);
            r.input();
            OVERLAY_Update();
            clear();
            OVERLAY_Draw();
            EXPECT_EQ(menuheight(r.column), held ? r.items * 26 : 0) << "tick " << tick;
        }
        keystatetable[r.scan].store(0);
    }
}

TEST_F(OverlayBoxes, MenuItemsShowTheButtonsOfTheDeviceInUse)
{
    play[PLAY_OFFENCESLOT] = 0;
    slot(0, 0, 0, 0x0400);
    int bw = DRAW2D_TextWidth("    Aggressive Baserunning") + 10, top = 240 - 3 * 26;
    auto item = [&](int i, const char *text) {
        clear();
        OVERLAY_DrawOffenceMenu();
        int y = top + i * 26;
        std::vector<uint8_t> want = expected(5, y, bw, 26, text, 5 + bw / 2, y + 1, true);
        std::vector<uint8_t> got = region(5, y, bw, 26);
        return got == want;
    };
    // No slot for the batter: the keyboard's letters.
    EXPECT_TRUE(item(4, "S  Aggressive Baserunning"));
    EXPECT_TRUE(item(5, "A  Cautious Baserunning"));
    EXPECT_TRUE(item(1, "\x89 Steal 2nd"));
    // The batter on a pad of kind 2.
    slot(3, 2, 0, 0);
    gamestate.batter->control = &gamestate.slots[3];
    EXPECT_TRUE(item(4, "\x98  Aggressive Baserunning"));
    EXPECT_TRUE(item(5, "\x90  Cautious Baserunning"));
    gamestate.slots[3].devicetype = 3; // a kind without these buttons
    EXPECT_TRUE(item(4, "S  Aggressive Baserunning"));
}

TEST_F(OverlayBoxes, PitchMenuColumns)
{
    // The home pitcher's ratings; "bFASTb" sets the column widths.
    play[PLAY_PITCHERINDEX + 1] = 0;
    play[PLAY_PITCHER] = 1;
    PITCHRATINGSTRUCT &r = gamestate.ratings[0][0];
    int row = 26, b = 2, w = 4 * DRAW2D_TextWidth("bFASTb") + 2 * b, left = 320 - w / 2, y0 = row + 8;
    const int kinds[4] = {0, 2, 5, 6};
    for (int m : {4, 3, 1, 0}) {
        SCOPED_TRACE(m);
        r = {};
        for (int i = 0; i < m; i++)
            PLAYERDB_SetPitcherField(&r, PITCHKINDFIELDS[kinds[i]].rating, 70);
        clear();
        OVERLAY_DrawPitchMenu();
        EXPECT_EQ(countrgb(left, y0, w, row, 0x4E4E4E) + countrgb(left, y0, w, row, BLACK) > 0, true);
        if (m == 0) {
            EXPECT_EQ(drawn(left, y0, w, row) - countrgb(left, y0, w, row, 0x4E4E4E) - countrgb(left, y0, w, row, BLACK),
                      0);
            continue;
        }
        // Each code centred in its column of (w - 2b) / m.
        int cw = (w - 2 * b) / m;
        for (int i = 0; i < m; i++) {
            static const char *const codes[4] = {"FAST", "CHNG", "SLDR", "CURV"};
            int cx = left + b + i * cw + cw / 2, tw = DRAW2D_TextWidth(codes[i]);
            EXPECT_GT(drawn(cx - tw / 2, y0, tw, row) - countrgb(cx - tw / 2, y0, tw, row, 0x4E4E4E), 20) << i;
        }
    }
    // A computer pitcher: names only, unless the manager picks the pitch.
    for (int i = 0; i < 4; i++)
        PLAYERDB_SetPitcherField(&r, PITCHKINDFIELDS[kinds[i]].rating, 70);
    clear();
    OVERLAY_DrawPitchMenu();
    EXPECT_EQ(countrgb(left, y0 + row, w, row, 0x4E4E4E), 0);
    gamestate.plans[0].kind = 8;
    play[PLAY_PITCHKIND] = 13;
    clear();
    OVERLAY_DrawPitchMenu();
    std::vector<uint8_t> keys = region(left + b, y0 + row, w - 2 * b, row - 2);
    // The keyboard letters S, D, A, W under the four columns.
    int cw = (w - 2 * b) / 4;
    const char *letters[4] = {"S", "D", "A", "W"};
    clear();
    OVERLAY_FillRect(left, y0 + row, w, row - 2, 0xFF4E4E4E);
    OVERLAY_SetTextColour(0);
    for (int i = 0; i < 4; i++)
        DRAW2D_PrintStyledCentred(letters[i], left + b + i * cw + cw / 2, y0 + row);
    EXPECT_TRUE(region(left + b, y0 + row, w - 2 * b, row - 2) == keys);
    // Not in manager mode.
    EMANAGER_Enable();
    clear();
    OVERLAY_DrawPitchMenu();
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    EMANAGER_Disable();
}

TEST_F(OverlayBoxes, DerbyBoxes)
{
    play[PLAY_DERBY] = 1;
    gamestate.derbysetup.count = 4;
    int th = 54, bw = 270, bh = 50, y = 480 - th - bh - 10, x = 640 - 10 - bw;
    // The text rows: the glyphs sit 4 below a line's y.
    int x1 = x + 8 + 20, y1 = y + th + 2 + 4, y2 = y1 + 14 + 3;
    // Rows: home runs, the format, the count used, the two texts.
    struct ROW {
        int homeruns, format, used;
        const char *first, *second;
    } const rows[] = {{1, 1, 2, "1 HR", "2 Pitches"}, {0, 0, 1, "0 HRs", "1 Out"}, {2, 1, 1, "2 HRs", "1 Pitch"}};
    for (const ROW &r : rows) {
        SCOPED_TRACE(r.first);
        gamestate.derbyresults.homeruns[0] = static_cast<uint16_t>(r.homeruns);
        gamestate.derbyresults.total[0] = 400u * static_cast<uint32_t>(r.homeruns);
        gamestate.derbysetup.rule = static_cast<uint8_t>(r.format);
        derby.turncount = static_cast<int16_t>(r.used);
        clear();
        OVERLAY_DrawDerbyBatter();
        int half = (bw - 16 - 4) / 2;
        EXPECT_TRUE(region(x1, y1, 80, 14) == expected(x1, y1, 80, 14, r.first, x1, y1 - 4, false));
        EXPECT_TRUE(region(x1, y2, 80, 14) == expected(x1, y2, 80, 14, r.second, x1, y2 - 4, false));
        // The average and best only with a home run.
        int col = x + 8 + half;
        EXPECT_EQ(countrgb(col, y1, 100, 30, 0xFFFFFF) > 0, r.homeruns > 0);
    }
    // Not over the batter box; at the left edge for a batter on the left.
    OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
    clear();
    OVERLAY_DrawDerbyBatter();
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    OVERLAY_Init();
    play[PLAY_BATTERLEFT] = 1;
    clear();
    OVERLAY_DrawDerbyBatter();
    EXPECT_GT(drawn(10, y, 20, th), 0);
    EXPECT_EQ(drawn(600, y, 40, th + bh), 0);

    // The results without a home run: "Average: -".
    gamestate.derbyresults.homeruns[0] = 0;
    clear();
    OVERLAY_DrawDerbyResults();
    int rb = 5 * 26 + 3, ry = 240 - rb / 2 + 2 + 4 * 26;
    EXPECT_TRUE(region(250, ry, 140, 20) == expected(250, ry, 140, 20, "Average: -", 320, ry, true, 2));
}

TEST_F(OverlayBoxes, TheDerbyDistanceCountsInFlightAndFreezesAtTheBounce)
{
    play[PLAY_DERBY] = 1;
    BALLSTRUCT &ball = gamestate.ball;
    auto shown = [&](const char *text) {
        clear();
        OVERLAY_DrawDerbyDistance();
        std::vector<uint8_t> got = pixels();
        clear();
        OVERLAY_DrawTextPlaque(320, 160 - 25, text, 2, 2, 0);
        return got == pixels();
    };
    ball.position[2] = 100 * 16;
    EXPECT_TRUE(shown("100 FT"));
    ball.position[2] = 350 * 16;
    EXPECT_TRUE(shown("350 FT"));
    // The first bounce: the predicted landing, kept while the ball rolls.
    ball.groundContacts = 1;
    ball.landingDistance = 380 * 16;
    EXPECT_TRUE(shown("380 FT"));
    ball.position[2] = 420 * 16;
    ball.landingDistance = 0;
    EXPECT_TRUE(shown("380 FT"));
}

TEST_F(OverlayBoxes, ControlsHelpPanels)
{
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
    // Both sides on controllers: the keyboard bats, a pad of kind 1 pitches.
    platnulljoyreset();
    platnulljoyplug(0, "pad", 8, 0);
    JOY_Forget();
    JOY_Enumerate();
    play[PLAY_CONTROLSIDE] = 1;
    play[PLAY_CONTROLSIDE + 1] = 0;
    for (int i = 2; i < 8; i++)
        play[PLAY_CONTROLSIDE + i] = 2;
    slot(0, 0, 0, 0);
    slot(1, 1, 0, 0);
    gamestate.pitcher->control = &gamestate.slots[1];
    gamestate.flowstate = FLOW_DELIVERY;
    gameticks.ticksrun = 100;
    gamestate.selectwait = gamestate.deliverywait = 200;
    int bottom = 480 - 8 - (54 + 26 - 2);
    struct ROW {
        const char *what;
        std::function<void()> set;
        bool batting, location;
    } const rows[] = {
        {"the clock still runs", [] {}, true, false},
        {"both in the delivery", [] { gameticks.ticksrun = 300; }, true, true},
        {"the pitch menu is open", [this] { gameticks.ticksrun = 300; play[PLAY_PITCHSELECT] = 1; }, true, false},
        {"the ball in play", [] { gameticks.ticksrun = 300; gamestate.flowstate = FLOW_BALLHIT; }, false, false},
        {"the help off", [] { gameticks.ticksrun = 300; gamesettings.gameplayword = 0; }, false, false},
        {"in the derby, ball in play", [this] { gamestate.flowstate = FLOW_BALLHIT; play[PLAY_DERBY] = 1; }, true, false},
        {"in the derby between turns", [this] { gamestate.flowstate = FLOW_DERBYNOCONTACT; play[PLAY_DERBY] = 1; }, false, false},
    };
    for (const ROW &r : rows) {
        SCOPED_TRACE(r.what);
        gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
        gamestate.flowstate = FLOW_DELIVERY;
        gameticks.ticksrun = 100;
        play[PLAY_PITCHSELECT] = 0;
        play[PLAY_DERBY] = 0;
        r.set();
        clear();
        OVERLAY_DrawControlsHelp();
        EXPECT_EQ(drawn(0, bottom, 640, 480 - bottom) > 0, r.batting);
        EXPECT_EQ(drawn(0, 0, 640, 100) > 0, r.location);
    }
    ASSERT_TRUE(CONTROL_ActorSideHuman(gamestate.pitcher));
    // The lines by device: the keyboard batter's and the pad pitcher's.
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
    play[PLAY_DERBY] = 0;
    gamestate.flowstate = FLOW_DELIVERY;
    gameticks.ticksrun = 300;
    clear();
    OVERLAY_DrawControlsHelp();
    int row = 26, tw = DRAW2D_TextWidth("S+\x89\x88\x86 \x87 - Strike        "), x0 = 320 - tw / 2;
    int ly = 8 + 3 + row;
    EXPECT_TRUE(region(x0 + 6, ly, tw - 8, 20) ==
              expected(x0 + 6, ly, tw - 8, 20, "\x93+\x89\x88\x86 \x87 - Strike", x0 + 6, ly, false, 0,
                       0xFF4E4E4E));
    int pw = 2 * 640 / 3, hx = 640 - pw - 8, hy = bottom + 26 + 7;
    int textx = hx + 8 + 98 + 8;
    EXPECT_TRUE(region(textx, hy, 300, 14) ==
              expected(textx, hy, 300, 14, "  A  Power   D  Bunt   S  Normal", textx, hy, false));
}

TEST_F(OverlayBoxes, TheFieldMarker)
{
    // A view of the plate from behind first base, high up.
    cameraview = {8192, 65536 - 900, 560, 400, -560, 5461, 4187, 0, 0, 0, 0, 0};
    gamesettings.fieldmarker = 1;
    gamestate.ball.live = 1;
    play[PLAY_PITCHINFLIGHT] = 1;
    gamestate.ball.plateCrossing[1] = 40;
    OVERLAY_DrawFieldMarker();
    int n = drawn(0, 0, 640, 480);
    EXPECT_GT(n, 4);
    EXPECT_LT(n, 400);
    EXPECT_TRUE(zoneinside());
    int marked = 0;
    for (int i = 0; i < zones.currentcount; i++)
        marked += zones.current[i].maxx - zones.current[i].minx >= 6;
    EXPECT_EQ(marked, 1);
    // Gone with the pitch-in-flight flag, and never behind the eye.
    play[PLAY_PITCHINFLIGHT] = 0;
    clear();
    OVERLAY_DrawFieldMarker();
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    play[PLAY_PITCHINFLIGHT] = 1;
    gamestate.ball.plateCrossing[0] = 2000;
    gamestate.ball.plateCrossing[2] = -2000;
    clear();
    OVERLAY_DrawFieldMarker();
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
    EXPECT_EQ(zones.currentcount, 0);
}

TEST_F(OverlayBoxes, TheStatusPanel)
{
    STATTEXT_BuildLineScore();
    play[PLAY_PITCHERINDEX + 1] = 0;
    PITCHRATINGSTRUCT &r = gamestate.ratings[0][0];
    PLAYERDB_SetPitcherField(&r, PITCH_STAMINA, 99);
    int top = 100;
    // The energy bar by percent: green from 40, amber from 25, red below.
    struct {
        int energy;
        uint32_t colour;
    } const bars[] = {{102, 0x356235}, {101, 0xBD9018}, {64, 0xBD9018}, {63, 0x754E4E}};
    for (const auto &b : bars) {
        PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, b.energy);
        clear();
        STATTEXT_DrawStatLines(top);
        EXPECT_GT(countrgb(0, top, 640, STATTEXT_StatLinesHeight(), b.colour), 10) << b.energy;
    }
    // The stat line: one text for 27 draws, the other for 28.
    int y = top + 3 * 26 + 5 + 26;
    std::vector<std::vector<uint8_t>> lines;
    for (int i = 0; i < 23 + 28 + 27 + 1; i++) {
        clear();
        STATTEXT_DrawStatLines(top);
        lines.push_back(region(0, y, 640, STATTEXT_StatLinesHeight() - (y - top)));
    }
    // The counter stands at 4 after the bar draws: 23 more of the first line.
    int changes = 0, run = 1;
    std::vector<int> runs;
    for (size_t i = 1; i < lines.size(); i++) {
        if (lines[i] != lines[i - 1]) {
            changes++;
            runs.push_back(run);
            run = 1;
        } else {
            run++;
        }
    }
    ASSERT_EQ(changes, 3);
    EXPECT_EQ(runs[0], 23);
    EXPECT_EQ(runs[1], 28);
    EXPECT_EQ(runs[2], 27);
    // Nothing in the derby.
    play[PLAY_DERBY] = 1;
    clear();
    STATTEXT_DrawStatLines(top);
    EXPECT_EQ(drawn(0, 0, 640, 480), 0);
}

// The pause menu's top page ends where its status panel does: with a
// batter facing a pitcher under their boxes, before the first pitch (no
// batter, no pitcher) under the line score, with no empty band below.
TEST_F(OverlayBoxes, ThePauseMenuEndsWithItsStatusPanel)
{
    STATTEXT_BuildLineScore();
    for (bool pitched : {true, false}) {
        SCOPED_TRACE(pitched ? "a batter faces a pitcher" : "before the first pitch");
        gamestate.batter = pitched ? &gamestate.actors[14] : nullptr;
        gamestate.pitcher = pitched ? &gamestate.actors[1] : nullptr;
        PAUSEMENU_Init();
        PAUSEMENU_ShowAllRows();
        PAUSEMENU_HideRows();
        PAUSEMENU_PushMenu(&pausemenu);
        clear();
        PAUSEMENU_DrawMenu();
        int32_t box[4];
        PAUSEMENU_MenuBox(box);
        // The box's last row with anything but black in it: the black
        // edge of the panel's lowest box under it, and no more.
        int last = -1;
        for (int y = box[1]; y < box[1] + box[3]; y++)
            for (int x = box[0]; x < box[0] + box[2]; x++)
                if (rgb(x, y) != BLACK)
                    last = y;
        EXPECT_GE(last, box[1] + box[3] - 4) << "box from " << box[1] << ", " << box[3] << " high";
    }
    PAUSEMENU_Init();
}

// The pitcher's second stat line counts the hits his side has allowed: the
// batting side's hits, as the line score above it shows them.
TEST_F(OverlayBoxes, ThePitcherLineCountsTheHitsOffHisSide)
{
    STATTEXT_BuildLineScore();
    gamestate.hits[1] = 4; // the visitors bat against the home pitcher
    gamestate.hits[0] = 0;
    int row = 26, top = 100, cap = OVERLAY_CapWidth();
    int bw = static_cast<int>(1.3f * static_cast<float>(DRAW2D_TextWidth("AVG .888  88 HR  88 RBI")));
    int p1 = DRAW2D_TextWidth("33 Balls  33 Strikes  33 K"), p2 = DRAW2D_TextWidth("333 Pitches  333 Hits Allowed");
    int pw = static_cast<int>(1.3f * static_cast<float>(p1 > p2 ? p1 : p2));
    int px = (640 - (bw + 5 + pw)) / 2 + bw + 5, y = top + 3 * row + 5 + row + 2 + row / 5;
    int x0 = px + cap + 2, w = pw - 2 * cap - 4, h = 18;
    int right = 0, wrong = 0;
    // One round of the two lines: 27 draws of the first, 28 of the second.
    for (int i = 0; i < 55; i++) {
        clear();
        STATTEXT_DrawStatLines(top);
        std::vector<uint8_t> got = region(x0, y, w, h);
        right += got == expected(x0, y, w, h, "0 Pitches   4 Hits Allowed", px + pw / 2, y, true);
        wrong += got == expected(x0, y, w, h, "0 Pitches   0 Hits Allowed", px + pw / 2, y, true);
    }
    EXPECT_EQ(right, 28);
    EXPECT_EQ(wrong, 0);
}

TEST_F(OverlayBoxes, TheInfoBoxAndTheOptionThatHidesIt)
{
    STATTEXT_LayoutBlurb("Batting .300 with 20 home runs\tthis season");
    infobox.player = gamestate.batter;
    infobox.fadeIn = INFOBOX_FADEIN, infobox.hold = INFOBOX_HOLD, infobox.fadeOut = 0;
    STATTEXT_MarkBlurbShown();
    ASSERT_EQ(STATTEXT_IsBlurbShown(), 1);
    frame();
    // The body and its strip at the right, 8 in; the logo in the margin.
    int width = 2 * 640 / 3, x = 640 - width - 8, height = 12 + 20, top = 480 - 8 - height;
    EXPECT_GT(countrgb(x + 120, top + 2, 200, height - 4, BLUE), 1000);
    EXPECT_GT(drawn(x + 20, top - 26, width - 40, 26), 2000);
    EXPECT_GT(drawn(x + 8, top + 2, 20, height - 4), 100);
    // With the option that hides the box a blurb is never marked shown, so
    // the calls and the batter panels are not held back all game.
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
    STATTEXT_MarkBlurbShown();
    EXPECT_EQ(STATTEXT_IsBlurbShown(), 0);
}

// The card path through a driver that notes how far right the club logos'
// quads reach, each logo in a texture of its own.
int logotextures[2], othertexture;
const void *texturenow = nullptr;
float logoright[2];
int32_t notetexture(void *texture)
{
    texturenow = texture;
    return 1;
}
int32_t notequad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d)
{
    for (int side = 0; side < 2; side++)
        if (texturenow == &logotextures[side])
            for (const MOSAICVERTEX *v : {a, b, c, d})
                logoright[side] = v->x > logoright[side] ? v->x : logoright[side];
    return 1;
}
void *anytexture(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return &othertexture;
}
void *sametexture(void *texture, const void *, const void *)
{
    return texture;
}

// Where the info box prints its cells.
struct PRINTED {
    std::string text;
    int x, y;
};
std::vector<PRINTED> printed;
void note(const char *text, int x, int y)
{
    printed.push_back({text, x, y});
}

// The blurb's text stands right of its club's logo as the box draws it
// (picture 32 for the home club, 73 for the visitors, here the wider) and
// its lines end inside the box, at every screen size and on both paths.
// With the batter panel at the right edge over the strip's right part, the
// strip's lines still read whole in every mode: the last figure of a long
// season line shows (changing it changes the frame) and neither line runs
// under the panel. With the panel on the left the strip keeps its place.
TEST_F(OverlayBoxes, TheBatterBoxLinesReadWholeInEveryMode)
{
    const STATSGAMELINKSTRUCT kept = statsgame;
    statsgame.blocks = &gamestate.stats;
    statsgame.play = play;
    auto season = [](int stat, int value) {
        STATS_SetBatting(&gamestate.stats.batting[1][4].periods[0], stat, value, 0);
    };
    season(STAT_HOMERUN, 41);
    snprintf(flowbatterdaytext, sizeof flowbatterdaytext, "2 HR, 2B, 5 RBI, R, K");
    const int modes[][2] = {{320, 200}, {320, 240}, {400, 300}, {512, 384}, {640, 480}, {800, 600}};
    for (const auto &m : modes)
        for (int left = 0; left < 2; left++) {
            SCOPED_TRACE(std::to_string(m[0]) + "x" + std::to_string(m[1]) + (left ? " panel left" : " panel right"));
            screen(m[0], m[1]);
            play[PLAY_BATTERLEFT] = static_cast<uint8_t>(left);
            auto frame = [&](int rbi) {
                season(STAT_RBI, rbi);
                clear();
                OVERLAY_DrawBatterBox(0);
                return pixels();
            };
            std::vector<uint8_t> with4 = frame(164);
            ASSERT_EQ(zones.currentcount, 2);
            const ZONESTRUCT strip = zones.current[0], panel = zones.current[1];
            EXPECT_NE(frame(168), with4) << "the last figure is hidden";
            if (left) {
                EXPECT_EQ(strip.minx, static_cast<int>(268 * overlaylayout.scaleX));
                continue;
            }
            int textx = strip.minx + OVERLAY_CapWidth();
            EXPECT_LE(textx + DRAW2D_TextWidth("HR 41   RBI 164"), panel.minx);
            EXPECT_LE(textx + DRAW2D_TextWidth(flowbatterdaytext), panel.minx);
            EXPECT_GE(strip.minx, 0);
        }
    flowbatterdaytext[0] = 0;
    statsgame = kept;
}

TEST_F(OverlayBoxes, TheRemarkStandsRightOfItsClubsLogo)
{
    constexpr uint8_t LOGO = 201; // a colour of the test's logos alone
    const int logowidth[2] = {98, 140};
    struct {
        int width, height, accelerator;
    } const modes[] = {{320, 200, 0}, {320, 240, 0}, {512, 384, 0}, {640, 480, 0}, {800, 600, 0},
                       {640, 480, 1}, {320, 200, 1}, {512, 384, 1}};
    const char *const remarks[] = {"12 runs last season in 138 games",
                                   "Slugged .430 last season with no men on base."};
    STATTEXT_PrintText = note;
    for (const auto &m : modes) {
        acceleratorflag = m.accelerator;
        mosaicdriver = {};
        if (m.accelerator != 0) {
            mosaicdriver.MOSAIC_talloc = anytexture;
            mosaicdriver.MOSAIC_tupdate = sametexture;
            mosaicdriver.MOSAIC_settexture = notetexture;
            mosaicdriver.MOSAIC_drawquad = notequad;
        }
        loadpictures(m.accelerator);
        for (int side = 0; side < 2; side++) {
            int n = side == 0 ? 32 : 73;
            pictures[static_cast<size_t>(n)] = KIT_ShapeRecord(
                SHAPE_8, logowidth[side], 48, std::vector<uint8_t>(static_cast<size_t>(logowidth[side]) * 48, LOGO));
            cardshapes[n].picture = pictures[static_cast<size_t>(n)].data();
        }
        if (m.accelerator != 0) {
            placecardpictures(&othertexture, false);
            cardshapes[32].texture = &logotextures[0];
            cardshapes[73].texture = &logotextures[1];
        }
        screen(m.width, m.height);
        int boxwidth = 2 * m.width / 3, boxx = (m.width - boxwidth) / 2;
        for (int side = 0; side < 2; side++)
            for (const char *remark : remarks) {
                SCOPED_TRACE(std::to_string(m.width) + "x" + std::to_string(m.height) +
                             (m.accelerator ? " card" : " software") + " side " + std::to_string(side) + ": " + remark);
                // The box's player is named before his remark is laid out;
                // neither stands at the plate, so the box is centred.
                infobox.player = &gamestate.actors[10 * side + 3];
                STATTEXT_LayoutBlurb(remark);
                infobox.shown = 1, infobox.fadeIn = 1;
                printed.clear();
                logoright[0] = logoright[1] = 0;
                clear();
                STATTEXT_DrawInfoBox();
                // The logo's right edge, one past its last column.
                int right = static_cast<int>(logoright[side]);
                if (m.accelerator == 0)
                    for (int y = 0; y < m.height; y++)
                        for (int x = 0; x < m.width; x++)
                            if (at(x, y) == LOGO && x + 1 > right)
                                right = x + 1;
                EXPECT_GT(right, boxx);
                ASSERT_FALSE(printed.empty());
                for (const PRINTED &p : printed) {
                    EXPECT_GT(p.x, right) << p.text;
                    EXPECT_LE(p.x + DRAW2D_TextWidth(p.text.c_str()), boxx + boxwidth) << p.text;
                }
            }
    }
    STATTEXT_PrintText = DRAW2D_PrintText;
    acceleratorflag = 0;
    mosaicdriver = {};
}

} // namespace
