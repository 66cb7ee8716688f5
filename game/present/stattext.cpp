// The line score of the pause status panel, the info box that shows one
// stat blurb at a time (its layout, placement, timing and the flag other
// overlays ask after), and the pitcher box's energy bar.
#include "game/present/stattext.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/render/draw2d.h"
#include "game/records/gamestate.h"
#include "lib/gfx/shape.h"
#include "lib/sys/display.h"

LINESCORESTRUCT linescore;
INFOBOXSTRUCT infobox;
int (*STATTEXT_TextWidth)(const char *text) = DRAW2D_TextWidth;
void (*STATTEXT_PrintText)(const char *text, int x, int y) = DRAW2D_PrintText;

// ---------------------------------------------------------------------------
// The line score.

void STATTEXT_BuildLineScore(void)
{
    const uint8_t *play = gamestate.play.b;
    int inning = play[PLAY_INNING];
    int first = inning - LINESCORE_INNINGS;
    if (first < 0)
        first = 0;
    if (first > LINESCORE_LASTFIRST)
        first = LINESCORE_LASTFIRST;
    linescore.firstInning = first;
    for (int c = 0; c < LINESCORE_INNINGS; c++) {
        int i = first + c;
        GAME_LineScoreHeading(linescore.header[c], sizeof linescore.header[c], i + 1, inning);
        int32_t *visitors = &linescore.rowRuns[0][c], *home = &linescore.rowRuns[1][c];
        if (i >= inning || i >= GAME_LINESCOREINNINGS) {
            *visitors = *home = LINESCORE_EMPTY;
            continue;
        }
        *visitors = play[PLAY_LINESCORE + static_cast<int>(GAME_LINESCOREINNINGS) + i];
        *home = play[PLAY_LINESCORE + i];
        // The home side has not batted yet in the top of this inning.
        if (i + 1 == inning && play[PLAY_BATTINGSIDE] == 1)
            *home = LINESCORE_EMPTY;
    }
    static const char *const totals[3] = {"R", "H", "E"};
    const uint8_t *bytes[3] = {gamestate.runs, gamestate.hits, gamestate.errors};
    for (int k = 0; k < 3; k++) {
        snprintf(linescore.header[LINESCORE_INNINGS + k], sizeof linescore.header[0], "%s", totals[k]);
        linescore.rowRuns[0][LINESCORE_INNINGS + k] = bytes[k][1];
        linescore.rowRuns[1][LINESCORE_INNINGS + k] = bytes[k][0];
    }
}

// ---------------------------------------------------------------------------
// The info box's flag.

void STATTEXT_MarkBlurbShown(void)
{
    // In manager mode the panels show the statistics; the box stays down.
    // With the option that hides the box it is never drawn, so it would
    // never count down: a blurb marked shown then would keep the calls,
    // speeds and batter panels away for the rest of the game.
    bool hidden = GAMEPLAY_ControlHelp(gamesettings.gameplayword);
    infobox.shown = EMANAGER_IsActive() || hidden ? 0 : 1;
}

int STATTEXT_IsBlurbShown(void)
{
    return infobox.shown;
}

void STATTEXT_ClearBlurb(void)
{
    infobox.shown = 0;
}

void STATTEXT_FrameHook(void)
{
}

// ---------------------------------------------------------------------------
// Laying out a blurb.

namespace {

// The club logos: picture 32 for side 0, 73 for side 1.
int logopicture(int side)
{
    return side == 0 ? 32 : 73;
}

// The club of the blurb's player, whose logo stands in the box.
int boxside(void)
{
    return infobox.player != nullptr && (infobox.player->lineupword & LINEUP_SIDE) != 0 ? 1 : 0;
}

} // namespace

int STATTEXT_LogoWidth(int side)
{
    return OVERLAY_ScaledWidth(logopicture(side));
}

namespace {

// The logo as the box of this height draws it: at its full width, kept
// in shape and made smaller when the body is lower than the logo.
void logosize(int side, int height, int *width, int *pictureheight)
{
    int w = STATTEXT_LogoWidth(side), h = OVERLAY_PictureHeight(logopicture(side));
    if (h > height - 4 && h > 0) {
        w = w * (height - 4) / h;
        h = height - 4;
    }
    *width = w;
    *pictureheight = h;
}

// A line wider than this breaks at its last space: the box is two thirds
// of the screen, less the club logo and the margins around the text. The
// logo is measured at its full size, the widest the box ever draws it, so
// that the lines fit however low the box turns out.
int wrapwidth(void)
{
    return 2 * screenwidth / 3 - STATTEXT_LogoWidth(boxside()) - 80;
}

int measure(const char *from, int n)
{
    char part[INFOBOX_BODYCHARS + 1];
    memcpy(part, from, static_cast<size_t>(n));
    part[n] = 0;
    return STATTEXT_TextWidth(part);
}

} // namespace

void STATTEXT_LayoutBlurb(const char *text)
{
    INFOBOXSTRUCT &b = infobox;
    snprintf(b.body, sizeof b.body, "%s", text != nullptr ? text : "");
    for (auto &line : b.cellStart)
        for (uint16_t &cell : line)
            cell = INFOBOX_EMPTYCELL;
    memset(b.columnX, 0, sizeof b.columnX);
    memset(b.lineY, 0, sizeof b.lineY);
    b.cellStart[0][0] = 0;
    b.lineCount = 1;

    int limit = wrapwidth();
    int step = overlaylayout.fontHeight + overlaylayout.fontGap;
    int linestart = 0, column = 0, lastspace = -1;
    int length = static_cast<int>(strlen(b.body));
    for (int i = 0; i < length; i++) {
        char c = b.body[i];
        if (c == '\n' || c == '\f') {
            b.body[i] = 0;
            // Past the fifth line nothing more is shown.
            if (b.lineCount >= INFOBOX_LINES)
                break;
            int line = b.lineCount++;
            b.cellStart[line][0] = static_cast<uint16_t>(i + 1);
            b.lineY[line] = static_cast<uint16_t>(b.lineY[line - 1] + step);
            linestart = i + 1;
            column = 0;
            lastspace = -1;
        } else if (c == '\t') {
            b.body[i] = 0;
            if (++column < INFOBOX_COLUMNS)
                b.cellStart[b.lineCount - 1][column] = static_cast<uint16_t>(i + 1);
        } else if (c == ' ') {
            lastspace = i;
        } else if (column == 0 && lastspace >= 0 && measure(b.body + linestart, i + 1 - linestart) > limit) {
            b.body[lastspace] = '\n';
            i = lastspace - 1; // the next step takes the new line feed
        }
    }

    int gap = STATTEXT_TextWidth("222");
    for (int c = 1; c < INFOBOX_COLUMNS; c++) {
        int widest = gap;
        for (int line = 0; line < b.lineCount; line++) {
            int w = STATTEXT_TextWidth(b.body + b.cellStart[line][c - 1]);
            if (w > widest)
                widest = w;
        }
        b.columnX[c] = static_cast<uint16_t>(b.columnX[c - 1] + widest + gap);
    }
}

// ---------------------------------------------------------------------------
// Drawing the info box.

namespace {

// The box's frame: the ends and middle round the body, the club's logo
// (logow x logoh) in the text margin and the blurb player's strip on top.
void infoframe(int x, int top, int width, int height, int strip, int logow, int logoh)
{
    const INFOBOXSTRUCT &b = infobox;
    int w208 = OVERLAY_ScaledWidth(208), w213 = OVERLAY_ScaledWidth(213);
    OVERLAY_DrawEndScaled(208, x, top, w208, height);
    OVERLAY_DrawStretched(172, x + w208, top, width - w208 - w213, height);
    OVERLAY_DrawEndScaled(213, x + width - w213, top, w213, height);
    OVERLAY_DrawStretched(logopicture(boxside()), x + static_cast<int>(8.0f * overlaylayout.scaleX),
                          top + (height - logoh) / 2, logow, logoh);
    if (b.player != nullptr)
        OVERLAY_DrawPlayerStrip(nullptr, b.player, x, top - strip, width, 1);
}

} // namespace

void STATTEXT_DrawInfoBox(void)
{
    INFOBOXSTRUCT &b = infobox;
    // The control help takes the box's place.
    if (!b.shown || overlaystate.summaryLatch != 0 || GAMEPLAY_ControlHelp(gamesettings.gameplayword))
        return;

    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int width = 2 * screenwidth / 3;
    int row = overlaylayout.fontHeight + overlaylayout.fontGap;
    int height = static_cast<int>(12.0f * sy) + b.lineY[b.lineCount - 1] + row;
    int top = screenheight - static_cast<int>(8.0f * sy) - height;
    int x = (screenwidth - width) / 2;
    // While the batter's own panels are up, the box stands at the side of
    // the screen they leave free.
    if (OVERLAY_IsShown(OVERLAY_ID_BATTER_INTRO) || (b.player != nullptr && b.player == gamestate.batter)) {
        int edge = static_cast<int>(8.0f * sx);
        x = gamestate.play.b[PLAY_BATTERLEFT] == 0 ? screenwidth - width - edge : edge;
    }
    // The text stands 8 right of the logo as drawn, which stands 8 in.
    int logow, logoh;
    logosize(boxside(), height, &logow, &logoh);
    int margin = logow + static_cast<int>(16.0f * sx);
    // The blurb player's strip stands on the body; the frame's ends and
    // middle run round the body, the club's logo in its margin.
    // Before the overlays are laid out there is no frame to draw, only
    // the text.
    bool framed = overlaylayout.tableSize != 0;
    int strip = b.player != nullptr && framed ? OVERLAY_PictureHeight(167) : 0;
    // On a still camera only marked rectangles reach the screen and are
    // restored after: the box's text must not stay behind when it closes.
    OVERLAY_MarkZone(x, top - strip, width, height + strip);
    if (framed)
        infoframe(x, top, width, height, strip, logow, logoh);
    OVERLAY_SetTextColour(0);
    for (int line = 0; line < b.lineCount; line++)
        for (int c = 0; c < INFOBOX_COLUMNS; c++)
            if (b.cellStart[line][c] != INFOBOX_EMPTYCELL)
                STATTEXT_PrintText(b.body + b.cellStart[line][c], x + margin + b.columnX[c],
                                 top + static_cast<int>(6.0f * sy) + b.lineY[line]);

    if (b.fadeIn > 0) {
        b.fadeIn--;
    } else if (b.fadeOut > 0) {
        if (--b.fadeOut == 0)
            b.shown = 0;
    } else if (--b.hold <= 0) {
        b.fadeOut = INFOBOX_FADEOUT;
    }
}

// ---------------------------------------------------------------------------
// The energy bar.

uint32_t STATTEXT_EnergyBar(int energy, int stamina, int width, int *filled)
{
    int maximum = 255 * stamina / 99;
    if (maximum <= 0)
        maximum = 1;
    if (energy < 0)
        energy = 0;
    if (width < 0)
        width = 0;
    int fill = static_cast<int>(static_cast<int64_t>(energy) * width / maximum);
    *filled = fill > width ? width : fill;
    int percent = 100 * energy / maximum;
    if (percent >= 40)
        return 0xFF356235;
    if (percent >= 25)
        return 0xFFBD9018;
    return 0xFF754E4E;
}
