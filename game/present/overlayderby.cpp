// The home-run derby's overlays in place of the score box: the batter box
// with his home runs and the pitches or outs used, the live distance of a
// hit ball, and the results of a batter whose turn is over.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/stats.h"
#include "game/present/overlay.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/sys/display.h"

namespace {


// The title strip (208, 172 stretched, 213) and under its middle a blue
// body bh high with black edges; the whole marked.
void derbybox(int x, int y, int bw, int bh)
{
    int capw = OVERLAY_ScaledWidth(208), th = OVERLAY_PictureHeight(208);
    OVERLAY_DrawEnd(208, x, y, capw, th);
    // The middle piece takes what the two end pieces leave, and OVERLAY_DrawStretched draws
    // nothing when that is zero or less.
    OVERLAY_DrawStretched(172, x + capw, y, bw - 2 * capw, th);
    OVERLAY_DrawEnd(213, x + bw - capw, y, capw, th);
    // The body is inset by one end piece on each side: with bw 270 and capw 20 it starts 20 in and
    // is 230 wide.
    int bx = x + capw, by = y + th, inner = bw - 2 * capw;
    OVERLAY_FillRect(bx, by, 2, bh, OVERLAYBLACK);
    OVERLAY_FillRect(bx + inner - 2, by, 2, bh, OVERLAYBLACK);
    OVERLAY_FillRect(bx, by + bh - 2, inner, 2, OVERLAYBLACK);
    // The fill leaves room for the 2-pixel edges at the left, right and bottom; the title strip
    // closes the top, so there is no edge there.
    OVERLAY_FillRect(bx + 2, by, inner - 4, bh - 2, OVERLAYBLUE);
    // OVERLAY_FillRect marks nothing itself, unlike OVERLAY_FillBox, so one zone here covers strip
    // and body together.
    OVERLAY_MarkZone(x, y, bw, th + bh);
}

// "%s  %s" of the batter's number and his name fitted to a width.
void numberandname(char *out, size_t size, int width, bool cpu)
{
    // Without a batter the text is a lone dash, so callers can print the buffer either way.
    const ACTORSTRUCT *a = gamestate.batter;
    if (a == nullptr) {
        snprintf(out, size, "-");
        return;
    }
    // One bit picks the side and the low five bits the slot; the remainder keeps the slot below
    // STATS_SIDESLOTS whatever the word holds.
    int side = (a->lineupword & LINEUP_SIDE) != 0 ? 1 : 0, slot = static_cast<int>(a->lineupword & 0x1F) % STATS_SIDESLOTS;
    char name[33], fitted[40], number[16];
    // The stored name may fill all 32 bytes without a terminator, so the copy has a 33rd byte for
    // the zero.
    memcpy(name, gamestate.names[side][slot], 32);
    name[32] = 0;
    DRAW2D_FitName(fitted, sizeof fitted, name, width, DRAW2D_TextWidth, 0);
    snprintf(number, sizeof number, "%d", PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_JERSEY));
    snprintf(out, size, cpu ? "%s %s (CPU)" : "%s  %s", number, fitted);
}


} // namespace

void OVERLAY_DrawDerbyBatter(void)
{
    if (OVERLAY_IsShown(OVERLAY_ID_BATTER_BOX))
        return;
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int capw = OVERLAY_ScaledWidth(208), th = OVERLAY_PictureHeight(208);
    int fh = overlaylayout.fontHeight, gap = overlaylayout.fontGap;
    int bw = cut(270 * sx), bh = cut(50 * sy);
    int y = screenheight - th - bh - 10;
    // The box stands 10 pixels from the left edge when the flag is set, otherwise 10 from the
    // right: on a 640-wide screen at scale 1, x is 360.
    int x = gamestate.play.b[PLAY_BATTERLEFT] != 0 ? 10 : screenwidth - 10 - bw;
    derbybox(x, y, bw, bh);

    char line[64];
    int homeruns = DERBY_HomeRuns(), used = DERBY_OutsUsed();
    int x1 = x + capw + cut(20 * sx), y1 = y + th + cut(2 * sy), y2 = y1 + fh + gap / 2;
    OVERLAY_SetTextColour(0);
    snprintf(line, sizeof line, "%d HR%s", homeruns, plural(homeruns, "s"));
    DRAW2D_PrintOverlayText(line, x1, y1);
    // The same count is shown as pitches or as outs, depending on the derby's rule.
    if (DERBY_SetupMode() == DERBY_RULEPITCHES)
        snprintf(line, sizeof line, "%d Pitch%s", used, plural(used, "es"));
    else
        snprintf(line, sizeof line, "%d Out%s", used, plural(used, "s"));
    DRAW2D_PrintOverlayText(line, x1, y2);
    // The average divides by the home runs, so both distance lines wait for the first one. The
    // division drops the fraction: 1000 ft over 3 gives 333.
    if (homeruns > 0) {
        int16_t longest = 0;
        int32_t total = DERBY_Distances(&longest);
        int x2 = x + capw + (bw - 2 * capw - 4) / 2;
        snprintf(line, sizeof line, "AVG:  %d ft", total / homeruns);
        DRAW2D_PrintOverlayText(line, x2, y1);
        snprintf(line, sizeof line, "Best:  %d ft", longest);
        DRAW2D_PrintOverlayText(line, x2, y2);
    }

    int cx = x + bw / 2, ty = y + cut(5 * sy);
    numberandname(line, sizeof line, bw - 2 * capw, false);
    OVERLAY_SetTextColour(2);
    DRAW2D_PrintCentred(line, cx, ty + fh + gap / 2);
    // The batter index counts from zero, hence the added one.
    snprintf(line, sizeof line, "Batter %d of %d", DERBY_CurrentBatter() + 1, DERBY_BatterCount());
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintCentred(line, cx, ty);
}

void OVERLAY_DrawDerbyDistance(void)
{
    // Runs while the ball flies; at the first bounce it becomes the
    // predicted landing distance, kept negative so that it stays.
    static int distance = 0;
    const BALLSTRUCT &ball = gamestate.ball;
    // The sign of the static distance is its state: positive while it follows the ball, negative
    // once settled. The next ball without a ground contact overwrites it, so no reset is needed.
    if (ball.groundContacts == 0) {
        static const int32_t home[3] = {0, 0, 0};
        distance = FLOW_GroundDistance(home, ball.position);
    } else if (distance > 0 && gamestate.play.b[PLAY_DERBY] == 1) {
        // A landing distance of 6400 is stored as -400; later frames then fail the test above and
        // keep it.
        distance = -(ball.landingDistance / 16);
    }
    char text[24];
    snprintf(text, sizeof text, "%d FT", std::abs(distance));
    OVERLAY_DrawTextPlaque(screenwidth / 2, screenheight / 3 - 25, text, 2, 2, 0);
}

void OVERLAY_DrawDerbyResults(void)
{
    int row = OVERLAY_Row();
    int capw = OVERLAY_ScaledWidth(208);
    // Six lines are printed: the first lies on the title strip, and the body's height is reckoned
    // from five rows.
    int bw = cut(312 * overlaylayout.scaleX), bh = 5 * row + 3;
    int y = screenheight / 2 - bh / 2, x = screenwidth / 2 - bw / 2;
    derbybox(x, y, bw, bh);

    int homeruns = DERBY_HomeRuns();
    int16_t longest = 0;
    int32_t total = DERBY_Distances(&longest);
    char lines[6][64];
    snprintf(lines[0], sizeof lines[0], "Home Run Derby results for Player %d\n", DERBY_CurrentBatter() + 1);
    // The name alone is fitted to the width; the 50 taken off leaves room for the number and the
    // CPU mark joined to it afterwards.
    numberandname(lines[1], sizeof lines[1], bw - 2 * capw - 50, DERBY_BatterIsHuman() == 0);
    snprintf(lines[2], sizeof lines[2], "Home Runs: %d", homeruns);
    snprintf(lines[3], sizeof lines[3], "Streak: %d", DERBY_Streak());
    // With no home runs a dash replaces the average, which would otherwise divide by zero.
    if (homeruns > 0)
        snprintf(lines[4], sizeof lines[4], "Average: %d ft", total / homeruns);
    else
        snprintf(lines[4], sizeof lines[4], "Average: -");
    snprintf(lines[5], sizeof lines[5], "Longest: %d ft", longest);
    OVERLAY_SetTextColour(2);
    for (int i = 0; i < 6; i++)
        DRAW2D_PrintCentred(lines[i], screenwidth / 2, y + 2 + i * row);
}
