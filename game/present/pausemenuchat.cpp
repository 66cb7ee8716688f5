// The chat page of a linked game: the lines sent and received in a ring
// of ten (nine shown), and the line being typed.
#include <cstring>

#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/render/draw2d.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"

// Runs a typed conversation over the link inside the pause menu. Opening the page clears its state
// and switches the keyboard to text entry. Each update then feeds one key to the typed line,
// checks for the button that leaves, and takes at most one message from the link. Sent and
// received lines meet in one ring, which the drawing walks from tail to head, and equal indexes
// mean an empty ring.
PAUSEMENUCHATSTRUCT pausemenuchat;

enum { KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13 };
enum : uint32_t { COLOUR_BOX = 0xFF0C1E7E };

static const char *const chathelprows[][4] = {
    {"\x84", "Start", "Start", "Exit Chat"},
    {"\x80", "Blue", "Blue", "Help"},
};
static const MENUHELPPAGESTRUCT chathelp = {2, chathelprows};

// The page has no rows (item count 0, no item array), so its input and drawing rest on the three
// callbacks.
PAUSEMENUSTRUCT chatmenu = {0,       0, 1, nullptr, PAUSEMENU_ChatUpdate, PAUSEMENU_ChatOpenClose, PAUSEMENU_ChatDraw,
                            &chathelp, nullptr};

void PAUSEMENU_ChatOpenClose(int justOpened)
{
    if (!justOpened)
        return;
    // Zeroing sets head and tail equal, so each opening starts with an empty ring and an empty
    // typed line.
    std::memset(&pausemenuchat, 0, sizeof pausemenuchat);
    pausemenustate.textEntry = 1;
    JOY_BeginTextEntry();
    flushkeys();
}

// A line into the ring; a full ring drops its oldest line.
void PAUSEMENU_ChatAddLine(const char *text, int kind)
{
    PAUSEMENUCHATSTRUCT &c = pausemenuchat;
    int head = c.head % PAUSEMENU_CHATLINES;
    std::strncpy(c.lines[head], text, PAUSEMENU_CHATBYTES - 1);
    c.lines[head][PAUSEMENU_CHATBYTES - 1] = 0;
    c.kinds[head] = kind;
    c.head = (head + 1) % PAUSEMENU_CHATLINES;
    // One entry stays unused so that a full ring differs from an empty one. With ten entries, head
    // 9 and tail 0, the write goes to 9, head wraps to 0 and tail moves to 1, leaving nine lines.
    if (c.head == c.tail)
        c.tail = (c.tail + 1) % PAUSEMENU_CHATLINES;
}

// The widest line the box holds: int(500 sx) - 20 int(5 sx).
int PAUSEMENU_ChatPixelLimit(void)
{
    float sx = overlaylayout.scaleX;
    // Both products are cut to whole pixels before the subtraction: scale 1.5 gives 750 - 20 * 7 =
    // 610.
    return static_cast<int>(500.0f * sx) - 20 * static_cast<int>(5.0f * sx);
}

void PAUSEMENU_ChatKey(int key)
{
    PAUSEMENUCHATSTRUCT &c = pausemenuchat;
    size_t length = std::strlen(c.typed);
    if (key == 0 || key == KEY_TAB)
        return;
    if (key == KEY_BACKSPACE) {
        if (length > 0)
            c.typed[length - 1] = 0;
        return;
    }
    if (key == KEY_ENTER) {
        if (length == 0)
            return;
        // The typed line is cleared last because both the ring and the link read it first.
        PAUSEMENU_ChatAddLine(c.typed, PAUSEMENU_CHATSENT);
        GAME_SendChatLine(c.typed);
        c.typed[0] = 0;
        return;
    }
    // Only printable characters go into the line.
    if (key < 32 || key > 126 || length > PAUSEMENU_CHATBYTES - 2)
        return;
    // The width is measured before the new character is added, so a line just under the limit
    // still takes one more.
    if (DRAW2D_TextWidth(c.typed) >= PAUSEMENU_ChatPixelLimit())
        return;
    c.typed[length] = static_cast<char>(key);
    c.typed[length + 1] = 0;
}

int PAUSEMENU_ChatUpdate(int)
{
    PAUSEMENU_ChatKey(getkey());
    if (PAUSEMENU_TakePressed() == MENUBUTTON_RESUME) {
        PAUSEMENU_Resume();
        return -1;
    }
    // The link hands a whole message; the ring keeps 63 characters of it.
    char received[CHAT_TEXTBYTES + 1] = {};
    if (GAME_TakeChatLine(received)) {
        received[CHAT_TEXTBYTES] = 0;
        std::strncpy(pausemenuchat.received, received, PAUSEMENU_CHATBYTES - 1);
        pausemenuchat.received[PAUSEMENU_CHATBYTES - 1] = 0;
        PAUSEMENU_ChatAddLine(pausemenuchat.received, PAUSEMENU_CHATRECEIVED);
    }
    return 1;
}

void PAUSEMENU_ChatDraw(void)
{
    const PAUSEMENUCHATSTRUCT &c = pausemenuchat;
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int row = OVERLAY_Row();
    int width = static_cast<int>(500.0f * sx);
    int x = (screenwidth - width) / 2, y = static_cast<int>(60.0f * sy);
    int height = (PAUSEMENU_CHATLINES - 1) * row + row;
    OVERLAY_FillBox(x - 2, y - 2, width + 4, height + 4, OVERLAYBLACK);
    OVERLAY_FillRect(x, y, width, height, COLOUR_BOX);
    OVERLAY_SetTextColour(0);
    int margin = static_cast<int>(5.0f * sx);
    // The box is ten rows high and the ring holds nine lines, so starting half a row down leaves
    // equal space above and below.
    int ty = y + row / 2;
    for (int i = c.tail; i != c.head; i = (i + 1) % PAUSEMENU_CHATLINES) {
        if (c.lines[i][0] == 0)
            break;
        char text[PAUSEMENU_CHATBYTES + 16];
        std::snprintf(text, sizeof text, "%s: %s", c.kinds[i] == PAUSEMENU_CHATRECEIVED ? "REMOTE" : "LOCAL", c.lines[i]);
        DRAW2D_PrintOverlayText(text, x + margin, ty);
        ty += row;
    }
    if (c.typed[0] != 0) {
        int by = y + height + row / 2;
        OVERLAY_FillBox(x - 2, by - 2, width + 4, row + 4, OVERLAYBLACK);
        OVERLAY_FillRect(x, by, width, row, COLOUR_BOX);
        OVERLAY_SetTextColour(0);
        DRAW2D_PrintOverlayText(c.typed, x + margin, by + overlaylayout.fontGap);
    }
}
