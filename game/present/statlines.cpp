// The pause status panel under the pause menu's top page: the line score,
// and while a batter faces a pitcher their two boxes side by side, the
// pitcher's with his energy bar and a stat line that alternates.
#include <cstdio>
#include <cstring>

#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "game/league/statfmt.h"
#include "game/league/stats.h"
#include "game/present/overlay.h"
#include "game/present/stattext.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "lib/sys/display.h"

namespace {


enum { SPLIT_PITCHER = 14,
       SPLIT_STRIKEOUTS = 20, LINE_FIRST = 27, LINE_CYCLE = 54, BOXGAP = 5 };

// Draws of the pitcher's stat line: the first line while below 27.
int statlinecounter = 0;

// A framed box: the plaque's ends and middle along its first row, a blue
// body below with black edges.
void framebox(int x, int y, int width, int height)
{
    int capw = OVERLAY_CapWidth(), row = OVERLAY_Row();
    int inner = width - 2 * capw;
    OVERLAY_DrawPlaqueFrame(x + capw, y, inner, height);
    if (height <= row)
        return;
    int body = height - row;
    OVERLAY_FillRect(x + capw, y + row, inner, body, OVERLAYBLUE);
    OVERLAY_FillRect(x + capw, y + row, 2, body, OVERLAYBLACK);
    OVERLAY_FillRect(x + capw + inner - 2, y + row, 2, body, OVERLAYBLACK);
    OVERLAY_FillRect(x + capw, y + height - 2, inner, 2, OVERLAYBLACK);
}

int boxheight(void)
{
    return static_cast<int>(2.1f * static_cast<float>(OVERLAY_Row()));
}

int linesideof(const ACTORSTRUCT *a)
{
    return (a->lineupword & LINEUP_SIDE) != 0 ? 1 : 0;
}

int lineslotof(const ACTORSTRUCT *a)
{
    return static_cast<int>(a->lineupword & 0x1F) % STATS_SIDESLOTS;
}

void fittedname(char *out, size_t size, const ACTORSTRUCT *a, int width)
{
    char name[33];
    memcpy(name, gamestate.names[linesideof(a)][lineslotof(a)], 32);
    name[32] = 0;
    DRAW2D_FitName(out, size, name, width, DRAW2D_TextWidth, 0);
}

void linescorebox(int top)
{
    const uint8_t *play = gamestate.play.b;
    int w = screenwidth, row = OVERLAY_Row(), capw = OVERLAY_CapWidth();
    int x = w / 5, width = 3 * w / 5;
    framebox(x, top, width, 3 * row);
    int left = x + capw, inner = width - 2 * capw;
    int first = DRAW2D_TextWidth(" 000 ");
    int colw = (inner - first) / LINESCORE_COLUMNS;
    OVERLAY_SetTextColour(0);
    for (int r = 0; r < 2; r++) {
        int club = play[PLAY_CLUB + (r == 0 ? 1 : 0)];
        if (club < LEAGUE_ROWS)
            DRAW2D_PrintCentred(CLUBCODETABLE[club], left + first / 2, top + (r + 1) * row + 2);
    }
    for (int c = 0; c < LINESCORE_COLUMNS; c++) {
        int cx = left + first + c * colw;
        OVERLAY_FillRect(cx, top + row, 1, 2 * row - 2, OVERLAYBLACK);
        DRAW2D_PrintCentred(linescore.header[c], cx + colw / 2, top + 2);
        for (int r = 0; r < 2; r++) {
            if (linescore.rowRuns[r][c] == LINESCORE_EMPTY)
                continue;
            char text[16];
            snprintf(text, sizeof text, "%d", linescore.rowRuns[r][c]);
            DRAW2D_PrintCentred(text, cx + colw / 2, top + (r + 1) * row + 2);
        }
    }
}

// The sub-box at the box's top corner and the name beside it.
void boxheader(int x, int y, int width, const char *corner, const ACTORSTRUCT *a)
{
    int capw = OVERLAY_CapWidth(), sub = DRAW2D_TextWidth("CF 88"), row = OVERLAY_Row();
    OVERLAY_FillRect(x + capw, y + 2, sub, row - 4, OVERLAYBLACK);
    DRAW2D_PrintCentred(corner, x + capw + sub / 2, y + 2);
    char name[40];
    int room = width - 2 * capw - sub;
    fittedname(name, sizeof name, a, room - 8);
    DRAW2D_PrintCentred(name, x + capw + sub + room / 2, y + 2);
}

void batterbox(int x, int y, int width, const ACTORSTRUCT *batter)
{
    int side = linesideof(batter), slot = lineslotof(batter), row = OVERLAY_Row();
    framebox(x, y, width, boxheight());
    OVERLAY_SetTextColour(0);
    char number[16], average[STATFMT_TEXTBYTES], line[64];
    snprintf(number, sizeof number, "%d", PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_JERSEY));
    boxheader(x, y, width, number, batter);
    STATFMT_BattingAverage(side, slot, average, 0, 0);
    snprintf(line, sizeof line, "AVG %s   %d HR   %d RBI", average, STATS_Get(side, slot, 0, STAT_HOMERUN, 0),
             STATS_Get(side, slot, 0, STAT_RBI, 0));
    DRAW2D_PrintCentred(line, x + width / 2, y + row + 2);
}

void pitcherbox(int x, int y, int width, const ACTORSTRUCT *pitcher)
{
    const uint8_t *play = gamestate.play.b;
    int side = linesideof(pitcher), slot = lineslotof(pitcher), row = OVERLAY_Row();
    framebox(x, y, width, boxheight());
    OVERLAY_SetTextColour(0);
    char era[STATFMT_TEXTBYTES], line[64];
    STATFMT_PitcherEra(side, 0, slot, era, SPLIT_PITCHER);
    boxheader(x, y, width, era, pitcher);

    // The energy bar along the top of the body.
    int energy = 0, stamina = 0;
    int index = play[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
    if (index < STATS_SIDEPITCHERS) {
        const PITCHRATINGSTRUCT *r = &gamestate.ratings[side][index];
        energy = PLAYERDB_PitcherField(r, PITCH_ENERGY);
        stamina = PLAYERDB_PitcherField(r, PITCH_STAMINA);
    }
    int bar = width - 14, filled = 0;
    uint32_t colour = STATTEXT_EnergyBar(energy, stamina, bar, &filled);
    int bary = y + row + 2, barh = row / 5 > 2 ? row / 5 : 2;
    OVERLAY_FillRect(x + 7, bary, filled, barh, colour);
    OVERLAY_FillRect(x + 7 + filled, bary, bar - filled, barh, OVERLAYBLUE);

    int balls = STATS_Get(side, slot, 1, STAT_BALLS, SPLIT_PITCHER);
    int strikes = STATS_Get(side, slot, 1, STAT_STRIKES, SPLIT_PITCHER);
    int old = statlinecounter++;
    if (old < LINE_FIRST) {
        int k = STATS_Get(side, slot, 1, STAT_STRIKEOUT, SPLIT_STRIKEOUTS);
        snprintf(line, sizeof line, "%d Ball%s   %d Strike%s   %d K", balls, plural(balls, "s"), strikes,
                 plural(strikes, "s"), k);
    } else {
        // The hits his side has allowed are the other side's hits: the
        // same count as the line score's H above.
        int pitches = balls + strikes, hits = gamestate.hits[1 - side];
        snprintf(line, sizeof line, "%d Pitch%s   %d Hit%s Allowed", pitches, plural(pitches, "es"), hits,
                 plural(hits, "s"));
    }
    if (statlinecounter > LINE_CYCLE)
        statlinecounter = 0;
    DRAW2D_PrintCentred(line, x + width / 2, bary + barh);
}

void boxwidths(int *batter, int *pitcher)
{
    int b = DRAW2D_TextWidth("AVG .888  88 HR  88 RBI");
    int p1 = DRAW2D_TextWidth("33 Balls  33 Strikes  33 K"), p2 = DRAW2D_TextWidth("333 Pitches  333 Hits Allowed");
    *batter = static_cast<int>(1.3f * static_cast<float>(b));
    *pitcher = static_cast<int>(1.3f * static_cast<float>(p1 > p2 ? p1 : p2));
}

} // namespace

// The batter's and the pitcher's boxes stand under the line score while
// both are assigned (before the first pitch neither is): the panel and
// the pause menu's box around it are as tall as what is drawn.
static bool boxesshown(void)
{
    return gamestate.batter != nullptr && gamestate.pitcher != nullptr;
}

int STATTEXT_StatLinesHeight(void)
{
    if (gamestate.play.b[PLAY_DERBY] != 0)
        return 0; // the derby has no line score and no boxes
    return 3 * OVERLAY_Row() + (boxesshown() ? BOXGAP + boxheight() : 0);
}

void STATTEXT_DrawStatLines(int top)
{
    if (gamestate.play.b[PLAY_DERBY] != 0)
        return;
    linescorebox(top);
    if (!boxesshown())
        return;
    const ACTORSTRUCT *batter = gamestate.batter, *pitcher = gamestate.pitcher;
    int bw, pw;
    boxwidths(&bw, &pw);
    int x = (screenwidth - (bw + BOXGAP + pw)) / 2, y = top + 3 * OVERLAY_Row() + BOXGAP;
    batterbox(x, y, bw, batter);
    pitcherbox(x + bw + BOXGAP, y, pw, pitcher);
}
