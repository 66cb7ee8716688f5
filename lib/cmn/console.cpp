// The debug console: an 80 x 25 text screen in the style of a monochrome
// adapter. The cells live in memory; a page number picks one of eight
// screens, as the adapter's 32 KiB pages did.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "lib/cmn/msg.h"

// One state shared by every page: switching pages changes which cells are written but keeps the
// cursor, attribute, tab width and top row.
CONSOLESTRUCT console;
static std::mutex consolemutex;

// Takes no lock itself, because consolereset already holds the non-recursive consolemutex when it
// calls this; it also runs during static initialisation.
static void consoleload(void)
{
    // Blanks the cells of every page, not just the current one.
    memset(console.cells, 0, sizeof console.cells);
    console.page = 0;
    // Byte offset, two bytes to a cell: row 12, column 0.
    console.cursor = 12 * CONSOLE_COLS * 2;
    console.attribute = 0x07;
    console.tabwidth = 8;
    console.toprow = 0;
    // Printing and consoleclear do nothing while this is below 2.
    console.enable = 2;
    console.attrnext = 0;
}

static struct CONSOLEINIT {
    CONSOLEINIT() { consoleload(); }
} consoleinit;

void consolereset(void)
{
    std::lock_guard<std::mutex> hold(consolemutex);
    consoleload();
}

// Hands out the live cells, not a copy; after setconsolebase picks another page, an earlier
// pointer still shows the old one.
const uint8_t *consolecells(void)
{
    return console.cells[console.page];
}

static uint8_t *cells(void)
{
    return console.cells[console.page];
}

// Rows below the top row move up one; the last row is cleared and the
// cursor goes to its start.
static void consolescroll(void)
{
    uint8_t *base = cells();
    const int rowbytes = CONSOLE_COLS * 2;
    int top = console.toprow;
    // With toprow 3, rows 4 to 24 move onto 3 to 23; with toprow 24 nothing lies below, so only
    // the clearing remains.
    if (top >= 0 && top < CONSOLE_ROWS - 1)
        memmove(base + top * rowbytes, base + (top + 1) * rowbytes,
                (CONSOLE_ROWS - 1 - top) * rowbytes);
    memset(base + (CONSOLE_ROWS - 1) * rowbytes, 0, rowbytes);
    console.cursor = (CONSOLE_ROWS - 1) * rowbytes;
}

// The caller holds consolemutex. Bytes are read as unsigned, so those from 0x80 up print as
// characters.
static void consolewrite(const char *text)
{
    const int rowbytes = CONSOLE_COLS * 2;
    for (const unsigned char *p = (const unsigned char *)text; *p != 0; p++) {
        unsigned char c = *p;
        // The flag outlives the call: when a text ends in 0x0E, the first byte of the next one
        // becomes the attribute.
        if (console.attrnext) {
            console.attribute = c;
            console.attrnext = 0;
            continue;
        }
        // Scrolling waits for the next printable character, so the last cell can be filled without
        // losing a row.
        if (c >= 0x20) {
            if (console.cursor >= CONSOLE_BYTES)
                consolescroll();
            cells()[console.cursor] = c;
            cells()[console.cursor + 1] = console.attribute;
            console.cursor += 2;
            continue;
        }
        switch (c) {
        case 0x0E:
            console.attrnext = 1;
            break;
        // Steps back without erasing, and may cross into the row above.
        case 8:
            if (console.cursor > 0)
                console.cursor -= 2;
            break;
        case 9:
            // With width 8, column 5 goes to 8; column 75 would go to 80 and is held at 79. Width
            // 1 makes tabs do nothing.
            if (console.tabwidth > 1) {
                int row = console.cursor / rowbytes;
                int col = (console.cursor % rowbytes) / 2;
                col = (col / console.tabwidth + 1) * console.tabwidth;
                if (col > CONSOLE_COLS - 1)
                    col = CONSOLE_COLS - 1;
                console.cursor = row * rowbytes + col * 2;
            }
            break;
        case 10: {
            int row = console.cursor / rowbytes + 1;
            if (row >= CONSOLE_ROWS)
                consolescroll();
            else
                console.cursor = row * rowbytes;
            break;
        }
        case 11:
            console.cursor = console.toprow * rowbytes;
            break;
        // Clears the rows above toprow too, though the cursor returns to toprow.
        case 12:
            memset(cells(), 0, CONSOLE_BYTES);
            console.cursor = console.toprow * rowbytes;
            break;
        default:
            break;
        }
    }
}

void consoleprintf(const char *format, ...)
{
    if (console.enable < 2)
        return;
    // Longer output is cut to 255 characters.
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(consolemutex);
    consolewrite(text);
}

void consoleprintfxy(int x, int y, const char *format, ...)
{
    if (console.enable < 2)
        return;
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(consolemutex);
    // A position off the screen is ignored, and the text goes on from the current cursor.
    if (x >= 0 && x < CONSOLE_COLS && y >= 0 && y < CONSOLE_ROWS)
        console.cursor = (y * CONSOLE_COLS + x) * 2;
    consolewrite(text);
}

// Unlike a form feed, leaves the cursor where it was.
void consoleclear(void)
{
    if (console.enable < 2)
        return;
    std::lock_guard<std::mutex> hold(consolemutex);
    memset(cells(), 0, CONSOLE_BYTES);
}

void setconsoletop(int row)
{
    if (row >= 0 && row < CONSOLE_ROWS)
        console.toprow = row;
}

void setconsoleattr(int attribute)
{
    console.attribute = (uint8_t)attribute;
}

void setconsoletab(int width)
{
    // Zero is refused because the tab step divides by the width.
    if (width >= 1)
        console.tabwidth = width;
}

void setconsolebase(int page)
{
    // The adapter had room for eight 4000-byte screens at 32 KiB steps;
    // a page outside them is refused.
    if (page >= 0 && page < 8)
        console.page = page;
}
