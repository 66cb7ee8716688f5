// The controls help a person sees with the help option on (the batting
// help at the bottom while he bats, the pitch-location help at the top
// while he aims a pitch), and the field marker: a small square where the
// pitch will cross the plate.
#include <cstdio>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/render/view.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/sim/sim.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"

namespace {

constexpr uint32_t MARKER = 0xFF0000AA;

// devicetype() picks the row, so it must return 0 to 4. Row 0 spells out keyboard letters; the
// others use bytes from 0x80 up, which the font draws as controller glyphs. A hex escape takes in
// every hex digit after it, so a space or plus sign must follow each glyph byte before a letter
// such as B.
const char *const BATTINGLINES[5] = {
    "  A  Power   D  Bunt   S  Normal",
    "  \x97  Power   \x92  Bunt   \x93  Normal",
    "  \x90  Power   \x99  Bunt   \x98  Normal",
    "  \x90  Power   \x90+\x91  Bunt   \x90  Normal",
    "  \x90  Power   \x98  Bunt   \x91  Normal",
};

// The rows follow the same device order as BATTINGLINES; within a row the strike line comes first,
// then the ball line.
const char *const LOCATIONLINES[5][2] = {
    {"S+\x89\x88\x86 \x87 - Strike", "D+\x89\x88\x86 \x87 - Ball"},
    {"\x93+\x89\x88\x86 \x87 - Strike", "\x92+\x89\x88\x86 \x87 - Ball"},
    {"\x98+\x89\x88\x86 \x87 - Strike", "\x99+\x89\x88\x86 \x87 - Ball"},
    {"\x90+\x89\x88\x86 \x87 - Strike", "\x91+\x89\x88\x86 \x87 - Ball"},
    {"\x91+\x89\x88\x86 \x87 - Strike", "\x98+\x89\x88\x86 \x87 - Ball"},
};

} // namespace

void OVERLAY_DrawControlsHelp(void)
{
    if (!OVERLAY_ControlHelpOn())
        return;
    const uint8_t *play = gamestate.play.b;
    int state = gamestate.flowstate;
    // In the derby the batting help stays up but between turns.
    if (play[PLAY_DERBY] != 0 && state != FLOW_DERBYSIMULATEDTURN &&
        (state < FLOW_DERBYPITCHINFLIGHT || state > FLOW_DERBYBALLINFLIGHT)) {
        // The excluded derby states do not return here; they fall through to the ordinary tests
        // below.
        OVERLAY_DrawBattingHelp();
        return;
    }
    bool atbat = play[PLAY_ATBATPHASE] == 1;
    const ACTORSTRUCT *batter = gamestate.batter, *pitcher = gamestate.pitcher;
    // The flow states are compared by value, so the order of the FLOW constants matters here and
    // in the derby test above.
    if (batter != nullptr && CONTROL_ActorSideHuman(batter) && atbat && state <= FLOW_DELIVERY)
        OVERLAY_DrawBattingHelp();
    // The aiming help waits until the pitch is chosen and the pitch clock has expired. With people
    // on both sides, both helps can be up in one frame, one at the top and one at the bottom.
    if (pitcher != nullptr && CONTROL_ActorSideHuman(pitcher) && atbat && play[PLAY_PITCHSELECT] == 0 &&
        state == FLOW_DELIVERY && PITCHER_PitchClockExpired())
        OVERLAY_DrawPitchLocationHelp();
}

void OVERLAY_DrawBattingHelp(void)
{
    const ACTORSTRUCT *batter = gamestate.batter;
    if (batter == nullptr)
        return;
    bool software = acceleratorflag == 0;
    float sy = overlaylayout.scaleY;
    int w = screenwidth, h = screenheight;
    int ph = OVERLAY_PictureHeight(167), c167 = OVERLAY_CapWidth();
    int th = OVERLAY_PictureHeight(208), w208 = OVERLAY_ScaledWidth(208), w32 = OVERLAY_ScaledWidth(32);
    // The body tucks two rows under the title strip, hence the - 2. With ph 26 and th 30 on a
    // 480-row screen, ht is 54, y is 418, the body starts at 442 and ends 8 rows above the bottom.
    int pw = 2 * w / 3, ht = th + ph - 2, y = h - 8 - ht;
    bool left = gamestate.play.b[PLAY_BATTERLEFT] != 0;
    int x = left ? 8 : w - pw - 8;
    OVERLAY_MarkZone(x, y, pw, ht);

    // Both pictures are placed by the width of picture 32, so 73 has to be as wide to sit flush
    // against the end piece.
    int picture = (batter->lineupword & LINEUP_SIDE) != 0 ? 73 : 32;
    int low = y + ph - 2;
    int pictureat = software ? cut(static_cast<float>(y + ph) + sy) : y + ph + 1;
    if (left) {
        // Black edge, stretched middle and end piece add up to pw: 2 + (pw - w208 - 2) + w208. The
        // other branch mirrors this, with the black edge on the right.
        OVERLAY_FillRect(x, y + ph, 2, ht - ph, OVERLAYBLACK);
        OVERLAY_DrawStretched(172, x + 2, low, pw - w208 - 2, th);
        OVERLAY_DrawEndScaled(213, x + pw - w208, low, w208, th);
        OVERLAY_DrawPicture(picture, x + pw - w208 - w32, pictureat);
    } else {
        OVERLAY_DrawEndScaled(208, x, low, w208, th);
        OVERLAY_DrawStretched(172, x + w208, low, pw - w208 - 2, th);
        OVERLAY_FillRect(x + pw - 2, y + ph, 2, ht - ph, OVERLAYBLACK);
        OVERLAY_DrawPicture(picture, x + w208, pictureat);
    }
    // Drawn after the body, so that the strip lies on top in the two rows they share.
    OVERLAY_DrawPlayerStrip("Batting Controls", batter, x, y, pw, left ? 0 : 1);
    OVERLAY_SetTextColour(0);
    int textx = left ? x + c167 : x + w208 + w32 + c167;
    DRAW2D_PrintOverlayText(BATTINGLINES[devicetype(batter)], textx, y + ph + overlaylayout.fontHeight / 2);
    if (software)
        resetclip();
}

void OVERLAY_DrawPitchLocationHelp(void)
{
    float sy = overlaylayout.scaleY;
    // The box is sized from the keyboard's strike line plus trailing spaces, whatever the device,
    // so a longer line in the table would not widen it.
    int tw = DRAW2D_TextWidth("S+\x89\x88\x86 \x87 - Strike        ");
    int row = OVERLAY_Row();
    int x0 = screenwidth / 2 - tw / 2, y0 = cut(8 * sy);
    OVERLAY_MarkZone(x0 - 2, y0, tw + 4, 3 * row + 8);
    OVERLAY_FillRect(x0, y0, tw + 2, 3 * row + 4, OVERLAYGREY);
    OVERLAY_FillRect(x0 - 2, cut(8 * sy - 1), 2, 3 * row + 6, OVERLAYBLACK);
    OVERLAY_FillRect(x0 + tw, cut(8 * sy - 1), 2, 3 * row + 6, OVERLAYBLACK);
    // Closes the frame just under the grey fill: with row 16 and scaleY 1 the fill covers rows 8
    // to 59 and this bar rows 60 and 61.
    OVERLAY_FillRect(x0 - 2, cut(static_cast<float>(3 * row + 4) + 8 * sy), tw + 4, 2, OVERLAYBLACK);
    OVERLAY_DrawPlaqueFrame(x0, y0, tw, 3 * row + 4);
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintCentred("Pitch Location", x0 + tw / 2, cut(8 * sy + 1));
    // The pitcher must not be null here; OVERLAY_DrawControlsHelp checks that before calling.
    const char *const *lines = LOCATIONLINES[devicetype(gamestate.pitcher)];
    DRAW2D_PrintOverlayText(lines[0], x0 + 6, cut(8 * sy + 3 + static_cast<float>(row)));
    DRAW2D_PrintOverlayText(lines[1], x0 + 6, cut(8 * sy + 3 + static_cast<float>(2 * row)));
}

// Takes three coordinates a point and gives two. Returns 1 when every projected point lies beyond
// the near plane, or when there are none; after a 0, out must not be used, though it may have been
// written. The negated depth test also rejects a NaN.
int OVERLAY_ProjectFieldPoints(int count, const int32_t *in, int32_t *out)
{
    if (count <= 0)
        return 1;
    // The local arrays hold OVERLAY_PROJECTMAX points; those past it are not projected.
    if (count > OVERLAY_PROJECTMAX)
        count = OVERLAY_PROJECTMAX;
    float points[3 * OVERLAY_PROJECTMAX], depths[OVERLAY_PROJECTMAX];
    for (int i = 0; i < 3 * count; i++)
        points[i] = static_cast<float>(in[i]);
    SCENEVIEWSTRUCT view;
    RENDER_CameraView(&view);
    VIEW_ProjectVertices(count, points, &view, out, depths);
    // A point at or behind the near plane has no place on the screen.
    for (int i = 0; i < count; i++)
        if (!(depths[i] > VIEW_NEAR))
            return 0;
    return 1;
}

void OVERLAY_DrawFieldMarker(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    if (gamestate.play.b[PLAY_PITCHINFLIGHT] == 0 || ball.live == 0 || gamesettings.fieldmarker == 0)
        return;
    // A small upright square turned 45 degrees about the vertical.
    float x = static_cast<float>(ball.plateCrossing[0]), y = static_cast<float>(ball.plateCrossing[1]);
    float z = static_cast<float>(ball.plateCrossing[2]);
    // 1.414 along both x and z makes a horizontal half-width of about 2, matching the 2 up and
    // down. The corners run round the outline, so joining each to the next, and the last to the
    // first, draws the square without diagonals.
    const float corners[4][3] = {{x - 1.414f, y + 2, z - 1.414f},
                                 {x + 1.414f, y + 2, z + 1.414f},
                                 {x + 1.414f, y - 2, z + 1.414f},
                                 {x - 1.414f, y - 2, z - 1.414f}};
    // The cast drops fractions towards zero, so the size varies slightly with position: x = 10
    // gives 8 and 11, x = 1 gives 0 and 2.
    int32_t in[12], out[8];
    for (int k = 0; k < 4; k++)
        for (int c = 0; c < 3; c++)
            in[3 * k + c] = static_cast<int32_t>(corners[k][c]);
    if (!OVERLAY_ProjectFieldPoints(4, in, out))
        return;
    bool accelerator = acceleratorflag != 0;
    uint32_t colour = accelerator ? MARKER : rgbcolour(MARKER);
    for (int k = 0; k < 4; k++) {
        int n = (k + 1) % 4;
        if (accelerator)
            DRAW2D_CardLine(out[2 * k], out[2 * k + 1], out[2 * n], out[2 * n + 1], colour);
        else
            drawline(out[2 * k], out[2 * k + 1], out[2 * n], out[2 * n + 1], colour);
    }
    if (accelerator)
        return;
    // The zone covers the projected square whichever way the camera
    // turns it, 3 pixels round.
    int minx = out[0], maxx = out[0], miny = out[1], maxy = out[1];
    for (int k = 1; k < 4; k++) {
        minx = out[2 * k] < minx ? out[2 * k] : minx;
        maxx = out[2 * k] > maxx ? out[2 * k] : maxx;
        miny = out[2 * k + 1] < miny ? out[2 * k + 1] : miny;
        maxy = out[2 * k + 1] > maxy ? out[2 * k + 1] : maxy;
    }
    // The 7 is 3 pixels on each side plus 1 because maxx and maxy are inclusive: columns 100 to
    // 110 give a zone from 97, 17 wide, ending at 113.
    OVERLAY_MarkZone(minx - 3, miny - 3, maxx - minx + 7, maxy - miny + 7);
}
