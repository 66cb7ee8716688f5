// The score box (the infield with the runners on it and the count plaque,
// in the top corner away from the batter) and the inning summary in the
// other corner while a pitch is chosen and at the end of a game.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "game/league/clubs.h"
#include "game/present/overlay.h"
#include "game/present/scorebox.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/gfx/move.h"
#include "lib/gfx/scale.h"
#include "lib/gfx/shape.h"
#include "lib/sys/display.h"

namespace {

// Draws the game's standing in the two top corners. PLAY_BATTERLEFT chooses the corner for the
// score box and its count plaque, and the inning summary tests the same flag the other way round,
// so the two stay apart. The score box is drawn first and its width is handed to the runner
// markers, which are placed relative to it; the frame and the count plaque follow on top. Both the
// accelerator path and the software path take their data from gamestate and their scale from
// overlaylayout.
constexpr int32_t COS45 = 46341; // cos 45 degrees, 16.16

// A runner standing within 48 field units of first, second or third.
bool onbase(const ACTORSTRUCT *a)
{
    // Compares squared distances in 64 bits, which needs no root. Offsets of 30 and 36 give 2196,
    // under 2304, and count as on base; 30 and 38 give 2344 and do not. Height is ignored, and
    // home, base 0, is not tested.
    for (int base = 1; base <= 3; base++) {
        int64_t dx = a->position[0] - gamestate.fieldpoints.bases[base][0];
        int64_t dz = a->position[2] - gamestate.fieldpoints.bases[base][2];
        if (dx * dx + dz * dz < 48 * 48)
            return true;
    }
    return false;
}

// The marker of a runner: uncontrolled, or the colour of the controller
// that steers him; the on-base look when he stands on a base.
int markerof(const ACTORSTRUCT *a)
{
    int device = -1;
    if (a->control != nullptr) {
        // The control pointer is turned into an index into gamestate.slots; one outside the array
        // leaves the runner uncontrolled.
        ptrdiff_t slot = a->control - gamestate.slots;
        if (slot >= 0 && slot < GAME_CONTROLSLOTS)
            device = CONTROL_SlotDeviceNumber(static_cast<int>(slot));
    }
    int base = onbase(a) ? 148 : 142;
    // Device 2 gives 145 off base and 151 on base. Devices 0 to 4 keep the off-base numbers below
    // 148, where the on-base set begins.
    return device < 0 ? base : base + 1 + device;
}

void drawmarkers(int side, int boxwidth)
{
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    float w = static_cast<float>(screenwidth);
    // Centre, right, top and bottom of the little diamond in scaled pixels. Their distances from
    // the centre set how far a marker can travel each way.
    int cx = cut(61 * sx), cy = cut(60 * sy), fx = cut(90 * sx), top = cut(30 * sy), hy = cut(88 * sy);
    for (int i = 0; i < 4; i++) {
        const ACTORSTRUCT *a = gamestate.runners[i];
        if (a == nullptr)
            continue;
        int number = markerof(a);
        // The field turned a quarter of a right angle onto the little
        // diamond: first base to the right, second up, home down.
        int64_t X = static_cast<int64_t>(a->position[0]) + 1018, Z = static_cast<int64_t>(a->position[2]) - 1018;
        // A runner at x -1018, z 1018 has X and Z both 0 and lands on the diamond's centre.
        int64_t u = static_cast<int64_t>(mul16(COS45, X)) + mul16(COS45, Z);
        int64_t v = static_cast<int64_t>(mul16(COS45, X)) - mul16(COS45, Z);
        // The factor 64 in 16.16 is 1/1024, so 1024 turned field units cover one span, 29 pixels
        // sideways at scale 1. Upward and downward spans differ (30 and 28), hence the choice by
        // the sign of v.
        u = mul16(u, std::abs((fx - cx) * 64));
        v = mul16(v, v >= 0 ? std::abs((hy - cy) * 64) : std::abs((top - cy) * 64));
        // Worked out for the box in the right corner; each drawing path below then shifts it for
        // the left corner.
        int x = cut(static_cast<float>(cut(static_cast<float>(cx) + 7 * sx + static_cast<float>(u))) + w - 5 * sx -
                    static_cast<float>(boxwidth));
        int y = cut(static_cast<float>(cut(static_cast<float>(cy) + 7 * sx + static_cast<float>(v))) + 5 * sy);
        if (accelerator()) {
            if (side == 1)
                x = cut(static_cast<float>(x) - (w - 7 * sx - static_cast<float>(boxwidth)));
            int mw = cut(static_cast<float>(OVERLAY_PictureWidth(number)) * sx);
            int mh = OVERLAY_PictureHeight(number);
            DRAW2D_CardShape(number, x - mw / 2 - 3, y - mh / 2 - 3);
            continue;
        }
        const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
        if (p == nullptr)
            continue;
        // A software picture is placed by its hot spot, whereas the accelerator path above centres
        // it by its size.
        float hotx = static_cast<float>(shapexhot(p)), hoty = static_cast<float>(shapeyhot(p));
        float dx = side == 1 ? w - 5 * sx - static_cast<float>(boxwidth) : 10 * sx;
        int px = cut(static_cast<float>(x) - hotx - dx), py = cut(static_cast<float>(y) - hoty - 3 * sy);
        OVERLAY_MarkZone(px, py, shapewidth(p), shapeheight(p));
        drawshape(p, px, py);
    }
}

} // namespace

void OVERLAY_DrawScoreBox(void)
{
    const uint8_t *play = gamestate.play.b;
    // The notices after a play take the corner.
    if (OVERLAY_IsShown(OVERLAY_ID_SUBSTITUTION) || (OVERLAY_IsShown(OVERLAY_ID_INJURY) && play[PLAY_DEADBALL] != 0))
        return;
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    // The box goes to the left corner when the flag is 1, and to the right for any other value.
    int side = play[PLAY_BATTERLEFT] == 1 ? 1 : 0;
    int boxwidth = 0;
    if (accelerator()) {
        boxwidth = SCOREBOX_GetWidth();
        if (side == 1)
            SCOREBOX_DrawMirrored();
        else
            SCOREBOX_Draw();
    } else {
        const SHAPESTRUCT *box = OVERLAY_GetPicture(173);
        if (box != nullptr) {
            boxwidth = shapewidth(box);
            int x = side == 0 ? cut(static_cast<float>(screenwidth - boxwidth) - 10 * sx) : cut(7 * sx);
            int y = cut(11 * sy);
            OVERLAY_MarkZone(x, y, boxwidth, shapeheight(box));
            drawshape(box, x, y);
        }
    }
    // Has to follow the box, both to lie on top of it and to know its width; the width stays 0 if
    // the software picture is absent.
    drawmarkers(side, boxwidth);
    if (accelerator())
        SCOREBOX_DrawFrame();
    OVERLAY_DrawCountBox();
}

void OVERLAY_DrawCountBox(void)
{
    const uint8_t *play = gamestate.play.b;
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int width = cut(105 * sx);
    int y = cut(10 * sy);
    // At scale 1 on a 640 wide screen the plaque is 105 wide and starts at 515, or at 20 on the
    // left.
    int x = play[PLAY_BATTERLEFT] == 1 ? cut(20 * sx) : screenwidth - width - cut(20 * sx);
    int height = OVERLAY_PictureHeight(167);
    int capw = OVERLAY_CapWidth();
    OVERLAY_MarkZone(x, y, width, height);
    if (accelerator()) {
        DRAW2D_CardShapeScaledKeyed(167, x, y, capw, height);
        // The middle piece is stretched over what the two end caps leave, so the plaque's width
        // can change without distorting its ends.
        DRAW2D_CardShapeScaled(168, x + capw, y, width - 2 * capw, height);
        DRAW2D_CardShapeScaledKeyed(209, x + width - capw, y, capw, height);
    } else {
        if (const SHAPESTRUCT *left = OVERLAY_GetPicture(167))
            drawshape(left, x, y);
        const SHAPESTRUCT *middle = OVERLAY_GetPicture(168);
        if (middle != nullptr && width - 2 * capw > 0 && height > 0)
            scaleshape(middle, x + capw, y, width - 2 * capw, height);
        if (const SHAPESTRUCT *right = OVERLAY_GetPicture(209))
            drawshape(right, x + width - capw, y);
    }
    OVERLAY_SetTextColour(0);
    char outs[16], count[24];
    snprintf(outs, sizeof outs, "%d Out", play[PLAY_OUTS]);
    int ty = y + cut(2 * sy);
    // While the ball is in play only the outs matter.
    if (gamestate.flowstate >= FLOW_BALLHIT && gamestate.flowstate <= FLOW_PLAYON) {
        DRAW2D_PrintCentred(outs, x + width / 2, ty);
        return;
    }
    snprintf(count, sizeof count, "%d - %d", play[PLAY_BALLS], play[PLAY_STRIKES]);
    DRAW2D_PrintRight(outs, x + width - capw + 1, ty);
    DRAW2D_PrintOverlayText(count, x + capw - 1, ty);
}

void OVERLAY_FormatOrdinal(char *buffer, size_t size, int n)
{
    if (buffer == nullptr || size == 0)
        return;
    // The tens digit is needed for the teens: 21 has tens 2 and last 1 and becomes 21ST, while 11
    // and 112 have tens 1 and keep th.
    int last = std::abs(n % 10), tens = std::abs(n / 10 % 10);
    const char *suffix = "th";
    if (tens != 1)
        suffix = last == 1 ? "ST" : last == 2 ? "ND" : last == 3 ? "RD" : "th";
    snprintf(buffer, size, "%d%s", n, suffix);
}

void OVERLAY_DrawInningSummary(void)
{
    const uint8_t *play = gamestate.play.b;
    if (play[PLAY_PITCHSELECT] == 0)
        return;
    float sx = overlaylayout.scaleX;
    // Measured from a fixed sample text, so the box keeps its width whatever the inning.
    int tw = DRAW2D_TextWidth(" Bottom 20th ");
    int row = OVERLAY_Row();
    // The flag is read opposite to the score box: 1 puts the summary on the right.
    int x = play[PLAY_BATTERLEFT] == 1 ? screenwidth - tw - 10 : 10;
    int height = 3 * row;
    OVERLAY_MarkZone(x, 10, tw, height);
    OVERLAY_FillRect(x, 10, tw, height, 0xFF2124D6);
    OVERLAY_FillRect(x, 10, 2, height, 0xFF000000);
    OVERLAY_FillRect(x + tw - 2, 10, 2, height, 0xFF000000);
    OVERLAY_FillRect(x, 10, tw, 2, 0xFF000000);
    OVERLAY_FillRect(x, 10 + height - 2, tw, 2, 0xFF000000);
    OVERLAY_SetTextColour(0);
    char ordinal[16], line[40];
    OVERLAY_FormatOrdinal(ordinal, sizeof ordinal, play[PLAY_INNING]);
    // The suffix may be lower case, so 11th becomes 11TH here. The cast to unsigned char is
    // required because toupper is undefined for negative values other than EOF.
    for (char *c = ordinal; *c != 0; c++)
        *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
    snprintf(line, sizeof line, "%s %s", play[PLAY_BATTINGSIDE] == 1 ? "Top" : "Bottom", ordinal);
    DRAW2D_PrintCentred(line, x + tw / 2, 10);
    // The visitors' line above the home side's.
    for (int k = 0; k < 2; k++) {
        // Side 1 comes first, matching the title, where side 1 batting means the top of the
        // inning.
        int clubside = k == 0 ? 1 : 0;
        int y = 10 + (k + 1) * row;
        int club = play[PLAY_CLUB + clubside];
        // Guards the table index; a club number past the table loses its code but its runs are
        // still printed.
        if (club < LEAGUE_ROWS)
            DRAW2D_PrintOverlayText(CLUBCODETABLE[club], cut(static_cast<float>(x) + 11 * sx), y);
        snprintf(line, sizeof line, "%d ", gamestate.runs[clubside]);
        DRAW2D_PrintRight(line, cut(static_cast<float>(x + tw) - 6 * sx), y);
    }
}
