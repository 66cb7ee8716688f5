// The people at the plate: the player strip (position, number, name and
// average on one row), the batter introduction with its pitcher strip at
// the top while a pitch is chosen, the batter box when a batter comes up,
// and the due-up list at the start of a half-inning.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/stats.h"
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/present/statcolumns.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/gfx/colour.h"
#include "lib/sys/display.h"

namespace {

// The first two go to LINEUP_PitchName as position numbers; the other two choose which period the
// statistics are read for. The batter box takes home runs and runs batted in from SEASONPERIOD,
// the due-up list from GAMEPERIOD.
enum { PITCHERPOSITION = 1, PINCHHITLABEL = 10, SEASONPERIOD = 0, GAMEPERIOD = 1 };

// Width templates: a long name, and the pitcher strip's number and ERA.
constexpr const char NAMETEMPLATE[] = "XXXXXXXXXXXXXXXXXXXX";

// The side is a single bit of the lineup word, turned into the index 0 or 1 used by the card, name
// and statistics tables.
int sideof(const ACTORSTRUCT *a)
{
    return (a->lineupword & LINEUP_SIDE) != 0 ? 1 : 0;
}

// The low five bits can hold up to 31; the remainder keeps the result inside a side's
// STATS_SIDESLOTS entries.
int slotof(const ACTORSTRUCT *a)
{
    return static_cast<int>(a->lineupword & 0x1F) % STATS_SIDESLOTS;
}

// The batter panel's left edge: by the screen's left edge when the batter
// stands on the left, else by its right edge.
int batterpanelx(void)
{
    // At scale 1 on a screen 640 wide the right-hand position is 640 - 260 - 8 = 372; the
    // left-hand one is 8.
    float sx = overlaylayout.scaleX;
    if (gamestate.play.b[PLAY_BATTERLEFT] == 1)
        return cut(8 * sx);
    return cut(static_cast<float>(screenwidth) - 260 * sx - 8 * sx);
}

} // namespace

// Side and slot are wrapped into the table here so that callers need no check of their own. The
// slot must not be negative, since the remainder would be negative too.
int OVERLAY_CardField(int side, int slot, int field)
{
    return PLAYERDB_CardField(&gamestate.cards[side & 1][slot % STATS_SIDESLOTS], field);
}

void OVERLAY_FittedName(char *out, size_t size, int side, int slot, int width)
{
    // A stored name may fill all 32 bytes without a terminator, so it is copied into 33 and closed
    // there before being measured.
    char name[33];
    memcpy(name, gamestate.names[side & 1][slot % STATS_SIDESLOTS], 32);
    name[32] = 0;
    // Fitting uses the width function of the overlay's own font, so the width is in screen pixels
    // and not in letters.
    DRAW2D_FitName(out, size, name, width, DRAW2D_TextWidth, 0);
}

// Writes the position the player holds now, which may differ from the one on his card. The buffer
// must have room for LINEUP_CELLBYTES.
void OVERLAY_PositionText(char *buffer, int side, int player)
{
    side &= 1;
    player %= STATS_SIDESLOTS;
    // In the derby the card's position is used and the actors are not searched.
    if (gamestate.play.b[PLAY_DERBY] != 0) {
        LINEUP_PitchName(OVERLAY_CardField(side, player, CARD_POSITION), buffer);
        return;
    }
    for (int k = 0; k < 10; k++) {
        // Side 0 has actors 0 to 9 and side 1 has 10 to 19; the match is on the lineup number, not
        // on the place.
        const ACTORSTRUCT &a = gamestate.actors[side * 10 + k];
        if (static_cast<int>(a.lineupword & 0x1F) != player)
            continue;
        int position = a.positionindex;
        // A batter in the pitcher's place who is no pitcher hits for him.
        if (position == PITCHERPOSITION && OVERLAY_CardField(side, player, CARD_POSITION) != PITCHERPOSITION)
            position = PINCHHITLABEL;
        LINEUP_PitchName(position, buffer);
        return;
    }
    // Reached when none of the side's ten actors has this number, as for a player on the bench.
    snprintf(buffer, LINEUP_CELLBYTES, "-");
}

// Builds the row from left to right: end cap, position and number field, divider, black name area
// and right end. Given text replaces the name and average, and a flag other than 0 swaps the
// shaped right end for a plain black one.
void OVERLAY_DrawPlayerStrip(const char *text, const ACTORSTRUCT *actor, int x, int y, int width, int flag)
{
    if (actor == nullptr)
        return;
    float sx = overlaylayout.scaleX;
    int c167 = OVERLAY_CapWidth(), c166 = OVERLAY_ScaledWidth(166);
    int h167 = OVERLAY_PictureHeight(167);
    float field = 60 * sx;
    OVERLAY_DrawEnd(167, x, y, c167, h167);
    OVERLAY_DrawStretched(168, x + c167, y, cut(field), h167);
    OVERLAY_DrawEnd(166, cut(static_cast<float>(x + c167) + field), y, c167, h167);
    // The black area starts after the cap, the field and the divider, and its width is one more
    // than what is left before the right cap. The one pixel of overlap hides any gap there, and
    // the right end is drawn afterwards to cover it.
    OVERLAY_FillRect(cut(static_cast<float>(x + c167 + c166) + field), y,
                     cut(static_cast<float>(width) - field - static_cast<float>(2 * c167 + c166 - 1)), h167, OVERLAYBLACK);
    if (flag == 0)
        OVERLAY_DrawEnd(212, x + width - c167, y, c167, h167);
    else
        OVERLAY_FillRect(x + width - c167, y, c167, h167, OVERLAYBLACK);

    int side = sideof(actor), slot = slotof(actor);
    char position[LINEUP_CELLBYTES], number[16];
    OVERLAY_PositionText(position, side, slot);
    snprintf(number, sizeof number, "%d", OVERLAY_CardField(side, slot, CARD_JERSEY));
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintOverlayText(position, x + c167, y + 2);
    // The number is set against the field's right edge and the position against its left, so one
    // field serves both.
    DRAW2D_PrintRight(number, cut(static_cast<float>(x + c167) + field), y + 2);
    int textx = cut(static_cast<float>(x) + field + static_cast<float>(c167 + 2 * c166));
    if (text != nullptr) {
        DRAW2D_PrintOverlayText(text, textx, y + 2);
        return;
    }
    char name[40], average[STATFMT_TEXTBYTES];
    // The width of a blank and an average is held back from the name, so a long name is shortened
    // before it can run into the figure printed at the right end.
    OVERLAY_FittedName(name, sizeof name, side, slot,
               cut(static_cast<float>(width) - field - static_cast<float>(3 * c167 + c166) -
                   static_cast<float>(DRAW2D_TextWidth(" .888"))));
    DRAW2D_PrintOverlayText(name, textx, y + 2);
    STATFMT_BattingAverage(side, slot, average, GAMEPERIOD, 0);
    DRAW2D_PrintRight(average, x + width - c167, y + 2);
}

namespace {

// The pitcher strip at the top while a pitch is chosen: number, name and
// earned run average in their fields.
void pitcherstrip(void)
{
    const ACTORSTRUCT *p = gamestate.pitcher;
    if (p == nullptr)
        return;
    float sy = overlaylayout.scaleY;
    // Field widths come from sample strings and not from the pitcher's own figures, so the strip
    // keeps its size and place when the pitcher changes.
    int tn = DRAW2D_TextWidth(NAMETEMPLATE), te = DRAW2D_TextWidth("8.88");
    int c207 = OVERLAY_ScaledWidth(207), c171 = OVERLAY_ScaledWidth(171);
    int h = OVERLAY_PictureHeight(207);
    // Two ends, two dividers, the name and two fields of equal width for number and ERA. The
    // positions below add up the same pieces, so a new piece must go into both.
    int total = 2 * te + tn + 2 * c207 + 2 * c171;
    int x = (screenwidth - total) / 2, y = cut(8 * sy);
    OVERLAY_MarkZone(x, y, total, h);
    int numberx = x + c207, namex = numberx + te + c171, erax = namex + tn + c171;
    OVERLAY_DrawEnd(207, x, y, c207, h);
    OVERLAY_DrawStretched(169, numberx, y, te, h);
    OVERLAY_DrawEnd(171, numberx + te, y, c171, h);
    OVERLAY_DrawStretched(170, namex, y, tn, h);
    OVERLAY_DrawEnd(210, namex + tn, y, c171, h);
    OVERLAY_DrawStretched(169, erax, y, te, h);
    OVERLAY_DrawEnd(211, erax + te, y, c207, h);

    int side = sideof(p), slot = slotof(p);
    char number[16], name[40], era[STATFMT_TEXTBYTES];
    snprintf(number, sizeof number, "%d", OVERLAY_CardField(side, slot, CARD_JERSEY));
    // The name is fitted first and put into capitals in place afterwards; the cast to unsigned
    // char keeps letters above 127 within what toupper accepts.
    OVERLAY_FittedName(name, sizeof name, side, slot, tn);
    for (char *c = name; *c != 0; c++)
        *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
    STATFMT_PitcherEra(side, GAMEPERIOD, slot, era, 0);
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintCentred(number, numberx + te / 2, y + 2);
    DRAW2D_PrintCentred(name, namex + tn / 2, y + 2);
    DRAW2D_PrintCentred(era, erax + te / 2, y + 2);
}

} // namespace

// Draws the batter panel and, while a pitch is being chosen, the pitcher strip. A force other than
// 0 waives just the pitch-select test: an active EMANAGER or another at-bat phase still stops
// both. It is also handed on as the strip's flag, giving the square right end.
void OVERLAY_DrawBatterIntro(int force)
{
    const uint8_t *play = gamestate.play.b;
    if (EMANAGER_IsActive() || play[PLAY_ATBATPHASE] != 1 || (force == 0 && play[PLAY_PITCHSELECT] == 0))
        return;
    const ACTORSTRUCT *batter = gamestate.batter;
    // The batting help takes the panel's place for a person at the plate.
    bool helped = OVERLAY_ControlHelpOn() && batter != nullptr && CONTROL_ActorSideHuman(batter);
    // A blurb, the batting help or a missing batter leaves out the panel alone; the pitcher strip
    // below has its own condition.
    if (batter != nullptr && !STATTEXT_IsBlurbShown() && !helped) {
        float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
        int pw = cut(260 * sx), th = OVERLAY_PictureHeight(208), h167 = OVERLAY_PictureHeight(167);
        int x = batterpanelx();
        // The panel's height is the picture's; its bottom keeps the same
        // margin as its side, scaled across.
        int y = cut(static_cast<float>(screenheight - th) - 8 * sx);
        int band = cut(3 * sy);
        OVERLAY_MarkZone(x, y, pw, th);
        // The blue starts halfway down the name strip, which is drawn over it later, so no blue
        // shows above the strip and no gap shows beneath it.
        OVERLAY_FillRect(x, y + h167 / 2, pw, th - h167 / 2, OVERLAYBLUE);
        OVERLAY_FillRect(x, y + h167 / 2, 2, th - h167 / 2, OVERLAYBLACK);
        OVERLAY_FillRect(cut(static_cast<float>(x) + 260 * sx - 2), y + h167 / 2, 2, th - h167 / 2, OVERLAYBLACK);
        OVERLAY_FillRect(x, y + th - band, pw, band, OVERLAYBLACK);
        // Comes after the fills because it has to lie on top of them.
        OVERLAY_DrawPlayerStrip(nullptr, batter, x, y, pw, force);
        int side = sideof(batter), slot = slotof(batter);
        // A club number outside the table gives empty brackets instead of reading past its end.
        // Hits come before at-bats: 2 for 4 reads "Today 2 - 4".
        int club = OVERLAY_CardField(side, slot, CARD_CLUB);
        char line[64];
        snprintf(line, sizeof line, "(%s)  Today %d - %d", club >= 0 && club < LEAGUE_ROWS ? CLUBCODETABLE[club] : "",
                 STATS_Get(side, slot, GAMEPERIOD, STAT_HITS, 0), STATS_Get(side, slot, GAMEPERIOD, STAT_ATBAT, 0));
        OVERLAY_SetTextColour(0);
        DRAW2D_PrintCentred(line, cut(static_cast<float>(x) + 260 * sx / 2), y + OVERLAY_Row());
    }
    // Tested again because a forced call can get here with no pitch being chosen.
    if (play[PLAY_PITCHSELECT] != 0)
        pitcherstrip();
}

// Draws the strip with the season figures and then the batter panel over it. The same conditions
// that stop the panel are tested here, so the strip does not appear for a blurb or without a
// batter.
void OVERLAY_DrawBatterBox(int)
{
    const uint8_t *play = gamestate.play.b;
    const ACTORSTRUCT *batter = gamestate.batter;
    if (OVERLAY_ControlHelpOn() && batter != nullptr && CONTROL_ActorSideHuman(batter)) {
        // With the batting help on, the introduction leaves out its panel for the same reason, so
        // this call can add no more than the pitcher strip.
        OVERLAY_DrawBatterIntro(1);
        return;
    }
    if (batter == nullptr || STATTEXT_IsBlurbShown() || play[PLAY_DERBY] != 0 || EMANAGER_IsActive())
        return;
    // White on a grey shadow; the software printer takes palette indices.
    if (acceleratorflag != 0)
        DRAW2D_SetTextColours(0xFFFFFFFF, OVERLAYGREY, OVERLAYGREY);
    else
        DRAW2D_SetTextColours(rgbcolour(0xFFFFFFFF), rgbcolour(OVERLAYGREY), rgbcolour(OVERLAYGREY));
    float sx = overlaylayout.scaleX;
    int th = OVERLAY_PictureHeight(208), w213 = OVERLAY_ScaledWidth(213), w32 = OVERLAY_ScaledWidth(32);
    int c167 = OVERLAY_CapWidth();
    int side = sideof(batter), slot = slotof(batter);
    char line[64];
    snprintf(line, sizeof line, "HR %d   RBI %d", STATS_Get(side, slot, SEASONPERIOD, STAT_HOMERUN, 0),
             STATS_Get(side, slot, SEASONPERIOD, STAT_RBI, 0));
    char day[sizeof flowbatterdaytext];
    // Works on a copy whose last byte is forced to 0, so the text ends within the array whatever
    // it holds.
    memcpy(day, flowbatterdaytext, sizeof day);
    day[sizeof day - 1] = 0;

    // A panel on the left spans 8 to 268 units, so the strip starts where it ends. The vertical
    // formula is the panel's own, which keeps the two level.
    int x = cut(268 * sx), y = cut(static_cast<float>(screenheight - th) - 8 * sx);
    // The batter panel covers the strip's right part when it stands at the
    // right edge. The small modes' font is wide for what is left of the
    // strip, so the strip then reaches left until its longer line ends a
    // blank clear of the panel: no figure is hidden.
    if (play[PLAY_BATTERLEFT] != 1) {
        int longest = DRAW2D_TextWidth(line), daywidth = DRAW2D_TextWidth(day);
        // With the panel at 372, a blank of 8, a longer line of 150 and a cap of 10, clear is 204;
        // that is left of 268, so x becomes 204 and the text ends at 364, one blank before the
        // panel. A line of 80 gives 274 and x stays.
        int clear = batterpanelx() - DRAW2D_TextWidth(" ") - (daywidth > longest ? daywidth : longest) - c167;
        if (clear < x)
            x = clear > 0 ? clear : 0;
    }
    // Taken after x is final, so the right edge stays 8 units from the screen's edge however far
    // left the strip begins.
    int w = cut(static_cast<float>(screenwidth - x) - 8 * sx);
    OVERLAY_MarkZone(x, y, w, th);
    OVERLAY_DrawStretched(172, x, y, w - w213, th);
    OVERLAY_DrawEnd(213, x + w - w213, y, w213, th);
    // The side's picture within the strip, whatever its own height.
    int logo = side == 0 ? 32 : 73, logoh = OVERLAY_PictureHeight(logo);
    // The picture starts 3 below the strip's top, so its height is held to th - 3 to keep it from
    // hanging out at the bottom.
    OVERLAY_DrawStretched(logo, x + w - w213 - w32, y + 3, w32, logoh < th - 3 ? logoh : th - 3);
    DRAW2D_PrintOverlayText(line, x + c167, y + 3);
    if (day[0] != 0)
        DRAW2D_PrintOverlayText(day, x + c167, y + OVERLAY_Row() - 1);
    // Last, since the panel may lie across the strip's right part and has to cover it.
    OVERLAY_DrawBatterIntro(1);
}

// Draws a title tab from the left edge of the screen, then up to three rows for the next batters
// of the side at bat, centred across the screen.
void OVERLAY_DrawDueUp(int)
{
    const uint8_t *play = gamestate.play.b;
    int w = screenwidth, h = screenheight;
    int capw = OVERLAY_CapWidth(), ph = OVERLAY_PictureHeight(167);
    int third = w / 3, top = 5 * h / 9;
    OVERLAY_MarkZone(0, top, third, ph);
    OVERLAY_DrawStretched(168, 0, top, third - capw, ph);
    OVERLAY_DrawEnd(209, third - capw, top, capw, ph);
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintRight("DUE UP", third - 2 * capw, top + 2);

    // The columns: position, number, name, average, today's line, home
    // runs and runs batted in, a blank between each.
    int gap = DRAW2D_TextWidth(" ");
    // Each column is as wide as a sample of its longest usual text plus blanks, and is measured
    // once before the loop, so the three rows line up whatever their figures are.
    int wpos = gap + DRAW2D_TextWidth("MM") + gap, wnum = DRAW2D_TextWidth("888") + 2 * gap;
    int wname = DRAW2D_TextWidth(NAMETEMPLATE) + gap, wavg = DRAW2D_TextWidth(".888") + gap;
    int wday = DRAW2D_TextWidth("0-10") + gap, whr = DRAW2D_TextWidth("20 HR") + gap;
    int wrbi = DRAW2D_TextWidth("20 RBI") + gap;
    int w214 = OVERLAY_ScaledWidth(214);
    int body = wnum + wname + wavg + wday + whr + wrbi;
    int total = w214 + wpos + capw + body + capw;
    int x = (w - total) / 2;
    int side = play[PLAY_BATTINGSIDE] & 1;
    for (int k = 0; k < 3; k++) {
        // A missing batter leaves his row empty; the others do not close up, as the height comes
        // from k.
        const ACTORSTRUCT *a = FLOW_UpcomingBatter(side, k);
        if (a == nullptr)
            continue;
        // On a screen 480 high top is 266; with pictures 20 high the rows start at 306, 331 and
        // 356.
        int y = top + ph + 20 + k * (ph + 5);
        int posx = x + w214, numx = posx + wpos + capw;
        OVERLAY_MarkZone(x, y, total, ph);
        OVERLAY_DrawEnd(214, x, y, w214, ph);
        OVERLAY_DrawStretched(168, posx, y, wpos, ph);
        OVERLAY_DrawEnd(167, posx + wpos, y, capw, ph);
        OVERLAY_DrawStretched(168, numx, y, body, ph);
        OVERLAY_DrawEnd(209, numx + body, y, capw, ph);
        // Drawn over the stretched body, so the number stands on black with 2 pixels of the body
        // showing above and below.
        OVERLAY_FillRect(numx, y + 2, wnum, ph - 4, OVERLAYBLACK);

        int s = sideof(a), slot = slotof(a);
        char position[LINEUP_CELLBYTES], text[48], name[40];
        OVERLAY_SetTextColour(0);
        OVERLAY_PositionText(position, s, slot);
        DRAW2D_PrintRight(position, posx + wpos - gap, y + 2);
        snprintf(text, sizeof text, "%d", OVERLAY_CardField(s, slot, CARD_JERSEY));
        DRAW2D_PrintCentred(text, numx + wnum / 2, y + 2);
        OVERLAY_FittedName(name, sizeof name, s, slot, wname - gap);
        int col = numx + wnum + gap;
        DRAW2D_PrintOverlayText(name, col, y + 2);
        // From here col is the right edge of a column, as the figures are set to the right. The
        // name began after a blank, so one is taken off; the sums then bring the last column's
        // edge exactly to numx + body, where the end cap starts.
        col += wname + wavg - gap;
        STATFMT_BattingAverage(s, slot, text, GAMEPERIOD, 0);
        DRAW2D_PrintRight(text, col, y + 2);
        col += wday;
        STATFMT_HitsForAtBats(a, text);
        DRAW2D_PrintRight(text, col, y + 2);
        col += whr;
        snprintf(text, sizeof text, "%d HR", STATS_Get(s, slot, GAMEPERIOD, STAT_HOMERUN, 0));
        DRAW2D_PrintRight(text, col, y + 2);
        col += wrbi;
        snprintf(text, sizeof text, "%d RBI", STATS_Get(s, slot, GAMEPERIOD, STAT_RBI, 0));
        DRAW2D_PrintRight(text, col, y + 2);
    }
}
