// Drawing layout elements by kind, the redraw zones, fonts and text.
#include <algorithm>
#include <cstring>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/render/render.h"
#include "game/match/game.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/zone.h"

// Turns the list of layout elements into pixels by way of redraw zones. A changed element is
// marked dirty; FEDRAW_RedrawDirty clears the mark and registers the element's area, and
// FEDRAW_Flip then passes on the collected zones. FEDRAW_DrawElements is the other half: it walks
// the same list and draws what is neither dirty nor hidden, so it shows nothing new until the
// marks are cleared. The in-game flag is read afresh on each call, so it must not change between
// setting up the zones and freeing them.
enum : uint32_t { BLACK = 0xFF000000u };

int FEDRAW_InGame(void)
{
    return GAME_DrawingPathFlag() != 0;
}

void FEDRAW_InitZones(FEREDRAWFUNC redraw, int capacity)
{
    if (FEDRAW_InGame())
        ZONE_Alloc(capacity);
    else
        zoneinit(redraw, capacity);
}

void FEDRAW_FreeZones(void)
{
    if (!FEDRAW_InGame())
        zonefree();
}

void FEDRAW_AddDirtyRect(int x, int y, int w, int h)
{
    // (x, y) to (x + w, y + h) inclusive: outlines reach the far edge.
    if (FEDRAW_InGame())
        ZONE_AddRect(x, y, w + 1, h + 1);
    else
        zoneaddrect(x, y, w + 1, h + 1);
}

void FEDRAW_Flip(void)
{
    // In a game only the rectangles are flushed: neither the library's flip nor the frame pacing
    // below runs.
    if (FEDRAW_InGame()) {
        ZONE_Flush();
        return;
    }
    zoneflip();
    releasewindow();
    FEDRAW_PaceFrame();
}

void FEDRAW_MarkAllDirty(void)
{
    for (int i = 0; i < fedrawcount; i++)
        fedrawlist[i]->dirty = 1;
}

void FEDRAW_RedrawDirty(void)
{
    for (int i = 0; i < fedrawcount; i++) {
        FELAYOUTSTRUCT *e = fedrawlist[i];
        if (!e->dirty)
            continue;
        e->dirty = 0;
        // A shape without a slot number and a fixed grid lose their mark but add no zone of their
        // own.
        int noslot = (e->kind == FEKIND_SHAPE || e->kind == FEKIND_SHAPELIST) && e->shapenumber < 0;
        if (!noslot && e->kind != FEKIND_FIXEDGRID)
            FELAYOUT_InvalidateElement(e);
    }
}

void FEDRAW_SelectMainWindow(void)
{
    backwindow();
}

// ---------------------------------------------------------------------------
// Fonts and text colours.

static const uint8_t *slotfont(int font)
{
    // An invalid slot gives null just as an empty one does, so callers need a single test before
    // falling back to the current font.
    if (font < 0 || font >= FELAYOUT_SLOTS)
        return nullptr;
    return (const uint8_t *)fefontslots[font].font;
}

int FEDRAW_FontShading(int font)
{
    return slotfont(font) != nullptr ? fefontslots[font].shading : 0;
}

int FEDRAW_FontHeight(int font)
{
    const uint8_t *f = slotfont(font);
    if (f == nullptr)
        return fontheight();
    // The two font bytes are signed: a stored 0xFE counts as -2 and makes the line lower, not 254
    // pixels higher.
    return (int8_t)f[FONT_ABOVE] + (int8_t)f[FONT_BELOW];
}

void FEDRAW_SelectFont(int font)
{
    if (FEDRAW_InGame())
        return;
    const uint8_t *f = slotfont(font);
    // An empty slot leaves the current font in place, and a font that is already current is not
    // set again.
    if (f != nullptr && fontstate.font != f)
        setfont(f);
}

void FEDRAW_SetTextColour(uint32_t colour, uint32_t background)
{
    if (!FEDRAW_InGame())
        textcolour(rgbcolour(colour), rgbcolour(background));
}

void FEDRAW_SetTextShades(uint32_t colour, uint32_t background)
{
    if (!FEDRAW_InGame())
        textramp(colour, background);
}

void FEDRAW_DrawBox(int x, int y, int w, int h, uint32_t colour)
{
    // The far corner is part of the box, so a width of 40 at x 10 paints columns 10 to 50. This is
    // why dirty rectangles are one pixel wider and higher.
    drawbox(x, y, x + w, y + h, rgbcolour(colour));
}

void FEDRAW_PrintText(const char *text, int x, int y, int w, int h, int alignment)
{
    if (text == nullptr)
        return;
    int height = fontheight();
    // Only the first line is centred in the height; later lines follow below it. With y 30, h 40
    // and a font 10 high they start at 45, 55 and so on.
    int top = y + h / 2 - height / 2;
    char line[FEDRAW_LINEMAX + 1];
    const char *p = text;
    for (int k = 0;; k++) {
        // A line ends at a backslash followed by "n" or at the text's end.
        const char *end = p;
        while (*end != 0 && !(end[0] == '\\' && end[1] == 'n'))
            end++;
        // An overlong line is cut to fit the buffer, but the next one still starts after its real
        // end, so the rest is dropped and not wrapped.
        size_t n = std::min<size_t>((size_t)(end - p), FEDRAW_LINEMAX);
        memcpy(line, p, n);
        line[n] = 0;
        int tw = textpixels(line), px;
        int print = 1;
        switch (alignment) {
        case 0: px = x; break;
        // For a width of 101 the in-game centre is x + 52, the other x + 50.
        case 1: px = FEDRAW_InGame() ? x + (w + 1) / 2 + 1 - tw / 2 : x + w / 2 - tw / 2; break;
        case 2: px = x + w - tw; break;
        default: px = x, print = 0; break;
        }
        if (print)
            fortextxy(line, px, top + k * height);
        if (*end == 0)
            break;
        p = end + 2;
    }
}

// ---------------------------------------------------------------------------
// Elements.

void FEDRAW_DrawRect(FELAYOUTSTRUCT *e)
{
    if (e->fillflag) {
        // Only the exact opaque value takes the plain fill. Zero draws nothing, and other values
        // blend after being limited to 0-255.
        if (e->opacity == FELAYOUT_OPAQUE)
            fillrect(e->x, e->y, e->width, e->height, rgbcolour(e->colour1));
        else if (e->opacity != 0)
            blendrect(e->x, e->y, e->width, e->height, fadeargb(e->colour1, std::clamp<int>(e->opacity, 0, 255)));
    }
    if (e->outlineflag) {
        if (e->outlinerows > 1 || e->outlinecolumns > 1) {
            // Each box moves in by i columns and j rows and shrinks by twice that, so the outline
            // grows inwards and the outer size stays.
            for (int j = 0; j < e->outlinerows; j++)
                for (int i = 0; i < e->outlinecolumns; i++)
                    FEDRAW_DrawBox(e->x + i, e->y + j, e->width - 2 * i, e->height - 2 * j, e->colour2);
        } else {
            FEDRAW_DrawBox(e->x, e->y, e->width, e->height, e->colour2);
        }
    }
}

// A picture centred in the element's box, at its own offsets.
static void drawpicture(const FELAYOUTSTRUCT *e, int level)
{
    const SHAPESTRUCT *s = e->picture;
    int x = e->x + e->width / 2 - shapewidth(s) / 2 + shapexpos(s);
    int y = e->y + e->height / 2 - shapeheight(s) / 2 + shapeypos(s);
    // A level of 0 or more replaces the element's opacity and forces the faded draw; -1 keeps the
    // element's own.
    int opacity = level >= 0 ? level : e->opacity;
    if (level >= 0 || opacity < FELAYOUT_OPAQUE)
        drawshapefaded(s, x, y, std::clamp(opacity, 0, 255));
    else if (e->picturestyle == 1)
        drawshape(s, x, y);
    else
        copyshape(s, x, y);
}

void FEDRAW_DrawShapeList(FELAYOUTSTRUCT *e)
{
    if (e->picture != nullptr)
        drawpicture(e, -1);
}

void FEDRAW_DrawElement(FELAYOUTSTRUCT *e)
{
    // An element's own draw function replaces the drawing by kind entirely.
    if (e->draw != nullptr) {
        e->draw(e);
        return;
    }
    switch (e->kind) {
    case FEKIND_SHAPE:
        if (e->picture == nullptr)
            break;
        drawpicture(e, -1);
        // The disabled state of a button: greyed by a second, faint pass.
        if (e->picturestyle == 1 && strcmp(e->name, "BTN_DISABLE") == 0)
            drawpicture(e, FEDRAW_DISABLEDFADE);
        break;
    case FEKIND_SHAPELIST:
        FEDRAW_DrawShapeList(e);
        break;
    case FEKIND_RECT:
    case FEKIND_ROW:
        FEDRAW_DrawRect(e);
        break;
    case FEKIND_TEXT:
        // The font comes first because printing measures with the current font. In a game this
        // changes nothing, and the text is measured in the font the game has set.
        FEDRAW_SelectFont(e->fontnumber);
        if (FEDRAW_FontShading(e->fontnumber))
            FEDRAW_SetTextShades(e->colour1, BLACK);
        else
            FEDRAW_SetTextColour(e->colour1, BLACK);
        if (e->outlineflag)
            FEDRAW_DrawBox(e->x, e->y, e->width, e->height, e->colour2);
        FEDRAW_PrintText(e->text, e->x + e->textx, e->y + e->texty, e->width, e->height, e->alignment);
        break;
    case FEKIND_DATAGRID:
        FEGRID_Draw(e);
        break;
    default: // containers, scroll bars, buttons: their children draw
        break;
    }
}

void FEDRAW_DrawElements(void)
{
    // List order is painting order: later elements cover earlier ones.
    for (int i = 0; i < fedrawcount; i++) {
        FELAYOUTSTRUCT *e = fedrawlist[i];
        if (e->dirty || e->state < 0)
            continue;
        FEDRAW_DrawElement(e);
    }
}
