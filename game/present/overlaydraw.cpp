// The overlay drawing frame: the services every in-game 2D element shares
// (boxes, pictures, the text plaque and the plaque frame, aligned text) on
// the accelerator and the software path, and the dispatcher that draws the
// overlays over each frame.
#include <cstring>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/present/stattext.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/scale.h"
#include "lib/gfx/shape.h"
#include "lib/sys/display.h"

namespace {

void drawpicture(int number, int x, int y)
{
    const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
    if (p != nullptr)
        drawshape(p, x, y);
}

void stretchpicture(int number, int x, int y, int width, int height)
{
    const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
    if (p != nullptr && width > 0 && height > 0)
        scaleshape(p, x, y, width, height);
}

} // namespace

int OVERLAY_Row(void)
{
    return overlaylayout.fontHeight + 2 * overlaylayout.fontGap;
}

int OVERLAY_ControlHelpOn(void)
{
    return GAMEPLAY_ControlHelp(gamesettings.gameplayword) ? 1 : 0;
}

int OVERLAY_ScaledWidth(int number)
{
    // The unscaled width times the horizontal scale: on the card the
    // texture's, in software the shape table's (its scaled copy is as wide).
    int width = 0;
    if (accelerator()) {
        width = OVERLAY_PictureWidth(number);
    } else if (number >= 0 && number < CARDSHAPE_ENTRIES && cardshapes[number].picture != nullptr) {
        width = shapewidth(reinterpret_cast<const SHAPESTRUCT *>(cardshapes[number].picture));
    }
    return static_cast<int>(static_cast<float>(width) * overlaylayout.scaleX);
}

int OVERLAY_CapWidth(void)
{
    return OVERLAY_ScaledWidth(167);
}

void OVERLAY_DrawEnd(int number, int x, int y, int width, int height)
{
    if (accelerator()) {
        if (width > 0 && height > 0)
            DRAW2D_CardShapeScaledKeyed(number, x, y, width, height);
        return;
    }
    drawpicture(number, x, y);
}

void OVERLAY_DrawEndScaled(int number, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (accelerator()) {
        DRAW2D_CardShapeScaledKeyed(number, x, y, width, height);
        return;
    }
    const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
    if (p != nullptr)
        scaleshapetrans(p, x, y, width, height);
}

void OVERLAY_DrawStretched(int number, int x, int y, int width, int height)
{
    if (accelerator()) {
        if (width > 0 && height > 0)
            DRAW2D_CardShapeScaled(number, x, y, width, height);
        return;
    }
    stretchpicture(number, x, y, width, height);
}

void OVERLAY_MarkZone(int x, int y, int width, int height)
{
    ZONE_AddRect(x, y, width, height);
}

void OVERLAY_FillRect(int x, int y, int width, int height, uint32_t colour)
{
    if (accelerator())
        DRAW2D_CardFillRect(x, y, width, height, colour);
    else
        fillrect(x, y, width, height, rgbcolour(colour));
}

void OVERLAY_FillBox(int x, int y, int width, int height, uint32_t colour)
{
    OVERLAY_FillRect(x, y, width, height, colour);
    if (!accelerator())
        OVERLAY_MarkZone(x, y, width, height);
}

void OVERLAY_DrawPicture(int number, int x, int y)
{
    if (accelerator()) {
        // A club picture is as large as the strip it stands in.
        if (number == 32 || number == 73)
            DRAW2D_CardShapeScaled(number, x, y, OVERLAY_ScaledWidth(number), OVERLAY_PictureHeight(number));
        else
            DRAW2D_CardShapeAt(number, x, y);
        return;
    }
    const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
    if (p != nullptr)
        copyshape(p, x, y);
}

void OVERLAY_DrawTextPlaque(int x, int y, const char *text, int anchor, int textAlign, int fixedWidth)
{
    float sx = overlaylayout.scaleX;
    int tw = text != nullptr ? DRAW2D_TextWidth(text) : 0;
    int capw = OVERLAY_CapWidth();
    int caph = OVERLAY_PictureHeight(167);
    float pad = 7.0f * sx;
    float natural = static_cast<float>(2 * capw + tw) + 2.0f * pad;
    int bw = static_cast<int>(natural);
    if (fixedWidth != 0)
        bw = static_cast<float>(fixedWidth) > natural ? fixedWidth : bw;
    else
        textAlign = 0;
    int left = anchor == 1 ? x - bw : anchor == 2 ? x - bw / 2 : x;
    int textx;
    if (textAlign == 1)
        textx = static_cast<int>(static_cast<float>(left + bw - capw - tw) - pad);
    else if (textAlign == 2)
        textx = left + bw / 2 - tw / 2;
    else
        textx = static_cast<int>(static_cast<float>(left + capw) + pad);
    OVERLAY_MarkZone(left, y, bw, caph);
    if (accelerator()) {
        // The ends take their place at every scale.
        DRAW2D_CardShapeScaledKeyed(167, left, y, capw, caph);
        DRAW2D_CardShapeScaled(168, left + capw, y, bw - 2 * capw, caph);
        DRAW2D_CardShapeScaledKeyed(209, left + bw - capw, y, capw, caph);
    } else {
        drawpicture(167, left, y);
        stretchpicture(168, left + capw, y, bw - 2 * capw, caph);
        drawpicture(209, left + bw - capw, y);
    }
    OVERLAY_SetTextColour(0);
    if (text != nullptr && text[0] != 0)
        DRAW2D_PrintOverlayText(text, textx, y + 2);
}

void OVERLAY_DrawPlaqueFrame(int x, int y, int width, int zoneHeight)
{
    int capw = OVERLAY_CapWidth();
    int row = OVERLAY_Row();
    OVERLAY_MarkZone(x - capw, y, width + 2 * capw, zoneHeight);
    if (accelerator()) {
        DRAW2D_CardShapeScaledKeyed(167, x - capw, y, capw, row);
        DRAW2D_CardShapeScaled(168, x, y, width, row);
        DRAW2D_CardShapeScaledKeyed(209, x + width, y, capw, row);
    } else {
        drawpicture(167, x - capw, y);
        stretchpicture(168, x, y, width, row);
        drawpicture(209, x + width, y);
    }
}

void OVERLAY_PrintAligned(const char *text, int x, int y, int align)
{
    if (text == nullptr)
        return;
    if (align == 0)
        DRAW2D_PrintOverlayText(text, x, y);
    else if (align == 1)
        DRAW2D_PrintCentred(text, x, y);
    else if (align == 2)
        DRAW2D_PrintRight(text, x, y);
}

void OVERLAY_DrawManagerPanels(void)
{
    OVERLAY_RestoreTextColour();
    EMANAGER_DrawPanels();
    OVERLAY_RestoreTextState();
}

namespace {

// One slot drawn by its id; ids without a box (the inning summary's
// marker, the pre-pitch pause) draw nothing.
void drawslot(const OVERLAYSLOTSTRUCT &s)
{
    switch (s.id) {
    case OVERLAY_ID_DISTANCE:
        OVERLAY_DrawDistance(s.state);
        break;
    case OVERLAY_ID_BATTER_BOX:
        OVERLAY_DrawBatterBox(s.state);
        break;
    case OVERLAY_ID_INJURY:
        OVERLAY_DrawInjury(s.state);
        break;
    case OVERLAY_ID_PITCH_MENU:
        OVERLAY_DrawPitchMenu();
        break;
    case OVERLAY_ID_DEFENCE_MENU:
        OVERLAY_DrawDefenceMenu();
        break;
    case OVERLAY_ID_OFFENCE_MENU:
        OVERLAY_DrawOffenceMenu();
        break;
    case OVERLAY_ID_BATTER_INTRO:
        OVERLAY_DrawBatterIntro(0);
        break;
    case OVERLAY_ID_SUBSTITUTION:
        OVERLAY_DrawSubstitution(s.state);
        break;
    case OVERLAY_ID_DERBY_BATTER:
        OVERLAY_DrawDerbyBatter();
        break;
    case OVERLAY_ID_DERBY_DISTANCE:
        OVERLAY_DrawDerbyDistance();
        break;
    case OVERLAY_ID_DUE_UP:
        OVERLAY_DrawDueUp(s.state);
        break;
    case OVERLAY_ID_FIELD_MARKER:
        OVERLAY_DrawFieldMarker();
        break;
    case OVERLAY_ID_DERBY_RESULTS:
        OVERLAY_DrawDerbyResults();
        break;
    case OVERLAY_ID_PITCH_SPEED:
        OVERLAY_DrawPitchSpeed(s.number, s.state);
        break;
    case OVERLAY_ID_CALL: {
        // A slot restored from a saved game may lack its terminator.
        char text[OVERLAY_TEXTBYTES];
        memcpy(text, s.text, sizeof text);
        text[OVERLAY_TEXTBYTES - 1] = 0;
        OVERLAY_DrawCall(text);
        break;
    }
    case OVERLAY_ID_MANAGER:
        OVERLAY_DrawManagerPanels();
        break;
    default:
        break;
    }
}

void demobanner(void)
{
    static const char banner[] = "Demo Mode - Press Esc";
    // Shown while bit 5 of the logic tick counter is set: it blinks every
    // 32 ticks.
    if ((gameticks.ticksrun & 32) == 0)
        return;
    int w = screenwidth, row = OVERLAY_Row();
    int tw = DRAW2D_TextWidth(banner) + 20;
    OVERLAY_FillBox(w / 2 - tw / 2 - 2, 58, tw + 4, row + 4, 0xFF000000);
    OVERLAY_FillBox(w / 2 - tw / 2, 60, tw, row, 0xFFA6A6A6);
    OVERLAY_SetTextColour(0);
    DRAW2D_PrintStyledCentred(banner, w / 2, 60);
}

} // namespace

void OVERLAY_Draw(void)
{
    const uint8_t *play = gamestate.play.b;
    if (play[PLAY_REPLAY] != 0) {
        OVERLAY_DrawReplayHelp();
        return;
    }
    // The end of the game: its summary alone, until the flow ends the game.
    if (play[PLAY_ENDSUMMARY] != 0) {
        if (play[PLAY_DERBY] == 0)
            OVERLAY_DrawInningSummary();
        return;
    }
    OVERLAY_DrawControlsHelp();
    if (play[PLAY_DERBY] == 0 && !(play[PLAY_BREAK] == 1 && play[PLAY_ATBATPHASE] != 1)) {
        OVERLAY_DrawScoreBox();
        if (play[PLAY_ATBATPHASE] == 1) {
            if (OVERLAY_IsShown(OVERLAY_ID_SUMMARY))
                overlaystate.summaryLatch = 1;
            if (overlaystate.summaryLatch != 0)
                OVERLAY_DrawInningSummary();
        } else {
            overlaystate.summaryLatch = 0;
        }
    }
    int count = overlaystate.slotCount;
    if (count < 0)
        count = 0;
    if (count > OVERLAY_SLOTS)
        count = OVERLAY_SLOTS;
    for (int i = 0; i < count; i++) {
        const OVERLAYSLOTSTRUCT &s = overlaystate.slots[i];
        // With the control help on, the derby's batting help stands where
        // the derby batter box would, and the frame's overlays end there:
        // the boxes queued after it, the info box and the demo banner are
        // left out while the help is on.
        if (s.id == OVERLAY_ID_DERBY_BATTER && OVERLAY_ControlHelpOn())
            return;
        drawslot(s);
    }
    STATTEXT_DrawInfoBox();
    if (play[PLAY_DEMOGAME] != 0)
        demobanner();
}
