// The cave hunt's text console: up to 150 lines of 96 characters, drawn
// whole on black at every change, with a block cursor after the text of
// the current line while a key is awaited. On the card the console is
// drawn into the rasteriser's back window with the overlays' card font.
#include <cstring>

#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/screens/wumpus.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/key.h"

WUMPUSCONSOLESTRUCT wumpusconsole;
void (*wumpustranscript)(const char *text);

namespace {

// The next line; past the last every line moves up and the last is cleared.
void newline(void)
{
    WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    c.column = 0;
    if (c.line + 1 < c.linecount) {
        c.line++;
        return;
    }
    memmove(c.lines[0], c.lines[1], (size_t)(c.linecount - 1) * WUMPUS_LINEBYTES);
    memset(c.lines[c.linecount - 1], 0, WUMPUS_LINEBYTES);
}

// The 2D printer skips a colour change to the colours it last set, even
// when another table has been selected since: colours no table uses are
// set first, so that every table the overlays build is really filled (as
// the overlays' layout does).
void forgettextcolours(void)
{
    const uint32_t colour = 0xFF00AAAA, background = 0xFFAA00AA;
    if (acceleratorflag != 0)
        DRAW2D_SetTextColour(colour, background);
    else
        DRAW2D_SetTextColour(rgbcolour(colour), rgbcolour(background));
}

void put(char ch)
{
    WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    // A line holds 96 characters; a longer text goes on on the next line.
    if (c.column >= WUMPUS_COLUMNS)
        newline();
    c.lines[c.line][c.column++] = ch;
}

} // namespace

void WUMPUS_ClearConsole(void)
{
    memset(wumpusconsole.lines, 0, sizeof wumpusconsole.lines);
}

void WUMPUS_OpenConsole(void)
{
    WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    c.line = c.column = 0;
    c.cursor = 0;
    WUMPUS_ClearConsole();
    if (acceleratorflag == 0) {
        c.font = loadfile("fontwump.ffn", 0x10);
        if (c.font != nullptr && !checkfont(c.font, (size_t)memblocksize(c.font))) {
            freememadr(c.font);
            c.font = nullptr;
        }
        // Without its font the console keeps the font in use.
        if (c.font != nullptr)
            setfont(c.font);
        forgettextcolours();
        OVERLAY_BuildTextColourTables();
        OVERLAY_SetTextColour(0);
    }
    // The card's lines are spaced like the overlays' rows.
    c.lineheight = acceleratorflag != 0 ? OVERLAY_Row() : fontheight();
    // A font without height still gives the console one line.
    c.linecount = c.lineheight > 0 ? screenheight / c.lineheight : 1;
    if (c.linecount > WUMPUS_MAXLINES)
        c.linecount = WUMPUS_MAXLINES;
    if (c.linecount < 1)
        c.linecount = 1;
}

void WUMPUS_CloseConsole(void)
{
    WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    // LB_SCREENSHOT: the console as it is left, like a menu screen.
    if (RENDER_ScreenshotFolder() != nullptr) {
        WUMPUS_DrawConsole();
        if (displaywindow()) {
            RENDER_WriteScreenshot(RENDER_ScreenshotFolder());
            releasewindow();
        }
    }
    renderstate.fullrefresh = 1;
    if (acceleratorflag == 0) {
        OVERLAY_RestoreTextState();
        if (c.font != nullptr && fontstate.font == c.font)
            setfont(builtinfont);
        forgettextcolours();
        OVERLAY_BuildTextColourTables();
        OVERLAY_SetTextColour(0);
    }
    if (c.font != nullptr)
        freememadr(c.font);
    c.font = nullptr;
}

void WUMPUS_Print(const char *text)
{
    if (wumpustranscript != nullptr)
        wumpustranscript(text);
    for (const char *p = text; *p != 0; p++) {
        unsigned char ch = (unsigned char)*p;
        if (ch == '\n')
            newline();
        else if (ch >= 32 && ch <= 127)
            put((char)ch);
    }
    WUMPUS_DrawConsole();
}

namespace {

enum : uint32_t { BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu, CURSOREDGE = 0xFFA6A6A6u, CURSORFILL = 0xFF4E4E4Eu };
enum { CARDBACKWINDOW = 2, CARDCLEARCOLOUR = 3 };

// Both paths' rectangle: the library's fill, or a quad on the card.
void consolerect(int x, int y, int width, int height, uint32_t colour)
{
    if (acceleratorflag != 0)
        DRAW2D_CardFillRect(x, y, width, height, colour);
    else
        fillrect(x, y, width, height, rgbcolour(colour));
}

// The card's back window, cleared to black; 0 without a driver.
int beginconsolecard(void)
{
    if (mosaicdriver.MOSAIC_window == nullptr || mosaicdriver.MOSAIC_clearwindow == nullptr)
        return 0;
    mosaicdriver.MOSAIC_window(CARDBACKWINDOW);
    if (mosaicdriver.MOSAIC_setstate != nullptr)
        mosaicdriver.MOSAIC_setstate(CARDCLEARCOLOUR, (intptr_t)BLACK);
    mosaicdriver.MOSAIC_clearwindow();
    DRAW2D_SetTextColour(WHITE, BLACK);
    return 1;
}

} // namespace

void WUMPUS_DrawConsole(void)
{
    const WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    int card = acceleratorflag != 0;
    if (card ? !beginconsolecard() : !backwindow())
        return;
    if (!card)
        clearwindow(rgbcolour(BLACK));
    for (int i = 0; i < c.linecount; i++)
        if (c.lines[i][0] != 0)
            DRAW2D_PrintText(c.lines[i], 0, i * c.lineheight);
    if (c.cursor) {
        int x = textpixels(c.lines[c.line]), width = textpixels("M");
        int h = c.lineheight > 4 ? c.lineheight / 4 : 1;
        int y = c.line * c.lineheight + c.lineheight - h - 1;
        consolerect(x, y, width, h, CURSOREDGE);
        if (width > 2 && h > 2)
            consolerect(x + 1, y + 1, width - 2, h - 2, CURSORFILL);
    }
    if (card) {
        if (mosaicdriver.MOSAIC_flushwindow != nullptr)
            mosaicdriver.MOSAIC_flushwindow();
        if (mosaicdriver.MOSAIC_pageflip != nullptr)
            mosaicdriver.MOSAIC_pageflip();
        return;
    }
    pageflip();
}

int WUMPUS_ReadKey(void)
{
    WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    c.cursor = 1;
    WUMPUS_DrawConsole();
    int key = inkey();
    c.cursor = 0;
    WUMPUS_DrawConsole();
    return key;
}

int WUMPUS_ReadNumber(void)
{
    WUMPUSCONSOLESTRUCT &c = wumpusconsole;
    int digits[2], held = 0;
    int start = c.column;
    c.cursor = 1;
    WUMPUS_DrawConsole();
    for (;;) {
        int key = inkey() & 0xFF;
        if (key >= '0' && key <= '9') {
            if (held < 2) {
                digits[held++] = key - '0';
                char echo[2] = {(char)key, 0};
                WUMPUS_Print(echo);
            }
        } else if (key == 8) {
            held = 0;
            if (start + 1 < WUMPUS_LINEBYTES) {
                c.lines[c.line][start] = c.lines[c.line][start + 1] = 0;
            }
            c.column = start;
            WUMPUS_DrawConsole();
        } else if (key == 13) {
            break;
        }
    }
    c.cursor = 0;
    WUMPUS_Print("\n");
    return held == 0 ? 0 : held == 1 ? digits[0] : 10 * digits[0] + digits[1];
}
