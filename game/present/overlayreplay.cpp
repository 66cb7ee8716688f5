// The replay's overlay: the replay camera's name in a plaque, the panel of
// tape-deck buttons laid out into the replay panel's entries every frame
// (the pause menu's pointer code reads them), the progress bar of the
// shown frame, and the help bar of the replay's controls.
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/replay.h"
#include "game/render/draw2d.h"
#include "lib/sys/display.h"

namespace {

// Lays out and draws the replay panel afresh on each call. The camera number picks the name, whose
// text width sets the plaque's width and so the whole panel's, and it also picks the help page.
// Positions are written to the shared replaypanel entries first; the drawing loop then reads them
// back together with each entry's state to choose a picture. Backgrounds go down before the
// plaque, progress bar and buttons that lie on them.
enum : uint32_t {
    COLOUR_REPLAYPANEL = 0xFF0000AA,
    COLOUR_PROGRESS = 0xFFEBE200,
};
enum { MANUAL_CAMERA = 7, REPLAY_CAMERAS = 8 };

// Pictures by entry: normal, pressed (-1: always the normal one).
const int entrypictures[11][2] = {
    {164, 225}, {160, 221}, {163, 224}, {159, 220}, {161, 222}, {158, 219},
    {162, 223}, {154, -1},  {155, 216}, {156, 217}, {165, 174},
};

// Indexed by camera number, so the order must match the camera numbering, with the manual camera
// last at 7.
const char *const cameranames[REPLAY_CAMERAS] = {"Ground Level", "Field Level", "Box Seat Cam", "Press Level",
                                                 "Aerial Cam",   "Strike Cam",  "Locked Cam",   "Manual Cam"};

#define REPLAY_RETURN {"\x84", "\x84", "Start", "Return to Menu"}
#define REPLAY_CAMERA {"\x85", "\x85", "Select", "Change Cameras"}
// Shared by both help tables so their first seven rows cannot drift apart. The first three strings
// of a row name the control in different forms and the fourth says what it does.
#define REPLAY_FIRSTSEVEN                                                                                             \
    REPLAY_RETURN, REPLAY_CAMERA, {"Tap A", "Tap A", "Tap Red", "Frame Back"}, {"A", "A", "Red", "Rewind"},            \
        {"S", "S", "Yellow", "Play/Stop"}, {"Tap D", "Tap D", "Tap Green", "Frame Advance"},                          \
        {"D", "D", "Green", "Fast Forward"}
#define REPLAY_HELP {"\x80", "\x80", "Blue", "Toggle Help"}

const char *const replayrows[8][4] = {REPLAY_FIRSTSEVEN, REPLAY_HELP};
// Seven shared rows, seven for moving the camera and the help row make 15. A row added here also
// needs the array size and the count in manualhelp raised.
const char *const manualrows[15][4] = {
    REPLAY_FIRSTSEVEN,
    {"\x89\x88", "\x89\x88", "\x89\x88", "Move Forward/Back"},
    {"\x86 \x87", "\x86 \x87", "\x86 \x87", "Move Left/Right"},
    {"Hold 2 \x86 \x87", "Hold 2 \x86 \x87", "Hold R1\x86 \x87", "Rotate Left/Right"},
    {"Hold 2 \x89\x88", "Hold 2 \x89\x88", "Hold R1\x89\x88", "Rotate Up/Down"},
    {"Hold 4 \x86 \x87", "Hold 4 \x86 \x87", "Hold R2\x86 \x87", "Zoom In/Out"},
    {"Hold 4 \x89\x88", "Hold 4 \x89\x88", "Hold R2\x89\x88", "Move In/Out"},
    {"Hold 1", "Hold 1", "Hold L1", "Move/Rotate Slowly"},
    REPLAY_HELP,
};
const MENUHELPPAGESTRUCT replayhelp = {8, replayrows};
const MENUHELPPAGESTRUCT manualhelp = {15, manualrows};

// Sets the geometry and leaves the entry's state alone, so a pressed button stays pressed through
// the layout of each frame.
void place(int entry, int x, int y, int width, int height)
{
    REPLAYPANELENTRYSTRUCT &e = replaypanel[entry];
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
}

} // namespace

const MENUHELPPAGESTRUCT *OVERLAY_ReplayHelpPage(int camera)
{
    return camera == MANUAL_CAMERA ? &manualhelp : &replayhelp;
}

// The yellow part of the progress bar: the shown frame's share of the
// panel; nothing without frames.
int OVERLAY_ReplayBarWidth(int shown, int count, float total)
{
    // Keeps the division below away from zero. With the clamps after it the result stays between 0
    // and total: frame 30 of 120 on a 400 wide panel gives 100.
    if (count <= 0)
        return 0;
    if (shown < 0)
        shown = 0;
    if (shown > count)
        shown = count;
    return cut(static_cast<float>(shown) * total / static_cast<float>(count));
}

void OVERLAY_DrawReplayHelp(void)
{
    OVERLAY_SetTextColour(0);
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int camera = CAMERA_GetReplayCamera();
    const char *name = camera >= 0 && camera < REPLAY_CAMERAS ? cameranames[camera] : "";
    int w155 = OVERLAY_ScaledWidth(155), h155 = OVERLAY_PictureHeight(155);
    int w162 = OVERLAY_ScaledWidth(162), h162 = OVERLAY_PictureHeight(162);
    int w167 = OVERLAY_ScaledWidth(167);
    int tw = DRAW2D_TextWidth(name);
    int row = OVERLAY_Row();

    int P = cut(static_cast<float>(2 * w167 + tw) + 14.0f * sx);
    // The 20 units are four gaps of 5: before the plaque, after it, and on either side of the
    // seven small buttons. T adds 4 more as the right margin.
    int B = cut(20.0f * sx + static_cast<float>(4 * w155 + 7 * w162));
    int T = cut(static_cast<float>(P + B) + 4.0f * sx);
    float Tf = 4.0f * sx + static_cast<float>(P + B);
    // The 8 units leave 4 above and 4 below the small buttons, which is why they are placed at 16
    // when the panel starts at 12.
    int hp = cut(static_cast<float>(h162) + 8.0f * sx);
    float xf = (static_cast<float>(screenwidth) - 5.0f * sx - static_cast<float>(T)) / 2.0f;
    int x0 = cut(xf), y0 = cut(12.0f * sx);

    place(REPLAYPANEL_PROGRESS, x0, y0, T, hp);
    replaypanel[REPLAYPANEL_PROGRESS].state = -1;
    int x9 = cut(xf + 5.0f * sx + static_cast<float>(P) + 5.0f * sx);
    int ybig = cut(12.0f * sx + (static_cast<float>(h162) + 8.0f * sx - static_cast<float>(h155)) / 2.0f);
    place(9, x9, ybig, w155, h155);
    // Entry numbers in screen order from left to right, not in numeric order. Entry 5 must stay
    // last, since the next group is placed from its right edge.
    const int seven[7] = {6, 4, 2, 0, 1, 3, 5};
    int x = cut(static_cast<float>(x9 + w155) + 5.0f * sx);
    for (int k = 0; k < 7; k++) {
        place(seven[k], x, cut(16.0f * sx), w162, h162);
        x += w162;
    }
    x = cut(static_cast<float>(replaypanel[5].x + w162) + 5.0f * sx);
    const int three[3] = {7, 8, 10};
    for (int k = 0; k < 3; k++) {
        place(three[k], x, ybig, w155, h155);
        x += w155;
    }

    // Drawn 2 units larger on every side and before the panel, so that a black border is left
    // showing.
    OVERLAY_FillBox(cut(xf - 2.0f * sx), cut(10.0f * sx), cut(static_cast<float>(T) + 4.0f * sx),
                    cut(static_cast<float>(hp) + 4.0f * sx), OVERLAYBLACK);
    OVERLAY_FillBox(x0, y0, T, hp, COLOUR_REPLAYPANEL);
    OVERLAY_DrawTextPlaque(cut(xf + 5.0f * sx), cut(12.0f * sx + (8.0f * sx + static_cast<float>(h162 - row)) / 2.0f),
                           name, 0, 0, 0);

    // The bar starts 2 units under the panel, and its black backing begins right at the panel's
    // lower edge.
    int yb = cut(2.0f * sx + 12.0f * sx + static_cast<float>(h162) + 8.0f * sx);
    int hb = cut(7.0f * sy);
    OVERLAY_FillBox(cut(xf - 2.0f * sx), cut(static_cast<float>(yb) - 2.0f * sx), cut(4.0f * sx + static_cast<float>(cut(Tf))),
                    cut(static_cast<float>(hb) + 4.0f * sx), OVERLAYBLACK);
    int bar = OVERLAY_ReplayBarWidth(REPLAY_ShownFrame(), REPLAY_FrameCount(), Tf);
    if (bar > 0)
        OVERLAY_FillBox(x0, yb, bar, hb, COLOUR_PROGRESS);

    for (int e = 0; e < REPLAYPANEL_PROGRESS; e++) {
        const REPLAYPANELENTRYSTRUCT &p = replaypanel[e];
        // State 2 selects the pressed picture unless the table holds -1, as it does for entry 7.
        // The table has 11 rows, so REPLAYPANEL_PROGRESS must not exceed 11.
        int picture = p.state == 2 && entrypictures[e][1] >= 0 ? entrypictures[e][1] : entrypictures[e][0];
        OVERLAY_DrawEnd(picture, p.x, p.y, p.width, p.height);
    }
    PAUSEMENU_DrawHelpBar(OVERLAY_ReplayHelpPage(camera));
}
