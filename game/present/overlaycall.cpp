// The short notices of the broadcast: the umpire's or play call, a home
// run's distance, the radar gun's pitch speed, and the wind box the pause
// menu shows with its arrow turned by the wind as the camera sees it.
#include <cstdio>

#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/tri.h"
#include "lib/sys/display.h"

void OVERLAY_DrawCall(const char *text)
{
    // The info box's blurb has the screen; the call waits out its timer.
    if (STATTEXT_IsBlurbShown())
        return;
    OVERLAY_DrawTextPlaque(screenwidth / 2, cut(static_cast<float>(screenheight) - 150 * overlaylayout.scaleY), text,
                           2, 0, 0);
}

void OVERLAY_DrawDistance(int)
{
    if (gamestate.play.b[PLAY_DERBY] == 1)
        return;
    static const int32_t home[3] = {0, 0, 0};
    char text[24];
    snprintf(text, sizeof text, "%03d ft", FLOW_GroundDistance(home, gamestate.ball.targetPoint));
    OVERLAY_DrawCall(text);
}

void OVERLAY_DrawPitchSpeed(int speed, int)
{
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    char text[24];
    snprintf(text, sizeof text, "%d MPH\n", speed);
    int width = cut(105 * sx);
    int x = gamestate.play.b[PLAY_BATTERLEFT] == 1 ? cut(20 * sx) : screenwidth - width - cut(20 * sx);
    OVERLAY_DrawTextPlaque(x, cut(10 * sy), text, 0, 2, width);
}

void OVERLAY_DrawWind(void)
{
    if (gamesettings.wind == 0 || gamestate.windspeed == 0 || STATTEXT_IsBlurbShown())
        return;
    int w = screenwidth, h = screenheight;
    int tw = DRAW2D_TextWidth("100 MPH ");
    int row = OVERLAY_Row();
    int top = h / 2 - (3 * row) / 2;
    char mph[24];
    snprintf(mph, sizeof mph, "%d MPH", mul16(gamestate.windspeed, 25631) >> 16);
    OVERLAY_FillBox(w - 20 - tw - 2, top - 1, tw + 4, 3 * row + 2, 0xFF000000);
    OVERLAY_FillBox(w - 20 - tw, top, tw, 3 * row, 0xFF2124D6);
    int cx = w - 20 - tw + tw / 2;
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintCentred("Wind", cx, top);
    DRAW2D_PrintCentred(mph, cx, top + 2 * row);

    // The arrow: up the screen when the wind blows the way the camera looks.
    int pw = OVERLAY_PictureWidth(136), ph = OVERLAY_PictureHeight(136);
    int32_t aw = cut(static_cast<float>(pw) * overlaylayout.scaleX), ah = ph;
    int32_t angle = static_cast<int32_t>((static_cast<uint32_t>(gamestate.windheading) -
                                          static_cast<uint32_t>(cameraview.heading)) & 0xFFFF);
    int64_t c = cos16(angle), s = sin16(angle);
    int cy = top + row + row / 2;
    const int32_t corners[4][2] = {{-aw, ah}, {aw, ah}, {aw, -ah}, {-aw, -ah}};
    float points[8];
    POINT2STRUCT screen[4];
    for (int k = 0; k < 4; k++) {
        int64_t x = corners[k][0], y = corners[k][1];
        int64_t xr = (x * c - y * s) >> 16;
        int64_t yr = -((x * s + y * c) >> 16);
        int32_t px = cx + static_cast<int32_t>((xr * 0x19A28 >> 16) / 3);
        int32_t py = cy + static_cast<int32_t>(yr / 3);
        points[2 * k] = static_cast<float>(px);
        points[2 * k + 1] = static_cast<float>(py);
        screen[k] = {px, py};
    }
    if (acceleratorflag != 0) {
        DRAW2D_CardShapeQuad(136, points);
        return;
    }
    const SHAPESTRUCT *arrow = OVERLAY_GetPicture(136);
    if (arrow != nullptr)
        mapshapequadtrans(arrow, screen);
}
