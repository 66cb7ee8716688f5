// Drawing the in-game menus each frame: the box with its visible rows and
// the cursor's bar, the slider and list values, the status panel under the
// pause menu's top page, the help bar or help page, and the pointer.
#include <cstdio>

#include "game/league/save.h"
#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/stattext.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "lib/sys/display.h"

enum : uint32_t {
    COLOUR_ROW = 0xFF0C1E7E,
    COLOUR_HELPFRAME = 0xFF869DFF,
    COLOUR_HELPBODY = 0xFF4E4E4E,
    COLOUR_BAR = 0xFFEBE200,
    COLOUR_BAREMPTY = 0xFF202020,
};

enum { POINTER_PICTURE = 135 };
constexpr float BAR_WIDTH640 = 100.0f;

static bool visible(const PAUSEMENUITEMSTRUCT &item)
{
    return (item.flags & MENUITEM_HIDDEN) == 0;
}

static int visiblerows(const PAUSEMENUSTRUCT *menu, bool *valued)
{
    int rows = 0;
    *valued = false;
    for (int i = 0; i < menu->itemCount; i++) {
        if (!visible(menu->items[i]))
            continue;
        rows++;
        uint32_t kind = menu->items[i].flags & 0xFFFF;
        if (kind == MENUITEM_SLIDER || kind == MENUITEM_VALUELIST)
            *valued = true;
    }
    return rows;
}

// The top page holds the status panel and stands as tall as the wind box.
static bool toppage(const PAUSEMENUSTRUCT *menu)
{
    return menu == &pausemenu;
}

void PAUSEMENU_MenuBox(int32_t box[4])
{
    const PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    box[0] = box[1] = box[2] = box[3] = 0;
    if (menu == nullptr)
        return;
    if (menu == &lineupmenu) {
        LINEUP_ListBox(box);
        return;
    }
    bool valued = false;
    int rows = visiblerows(menu, &valued);
    int row = OVERLAY_Row();
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int width = cut((valued ? 420.0f : 240.0f) * sx);
    int height = rows * row;
    if (toppage(menu)) {
        // The status panel stands half a row under the rows; in the derby
        // it is empty and the box ends with its rows.
        int panel = STATTEXT_StatLinesHeight();
        if (panel > 0)
            height += row / 2 + panel;
        if (height < 3 * row)
            height = 3 * row;
    }
    box[0] = (screenwidth - width) / 2;
    box[1] = cut(40.0f * sy);
    box[2] = width;
    box[3] = height;
}

int PAUSEMENU_ItemAt(int x, int y)
{
    const PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    if (menu == nullptr)
        return -1;
    int32_t box[4];
    PAUSEMENU_MenuBox(box);
    int row = OVERLAY_Row();
    if (row <= 0 || x < box[0] || x >= box[0] + box[2] || y < box[1])
        return -1;
    int at = (y - box[1]) / row;
    int n = 0;
    for (int i = 0; i < menu->itemCount; i++) {
        if (!visible(menu->items[i]))
            continue;
        if (n == at)
            return i;
        n++;
    }
    return -1;
}

// A value as the slider's format prints it: 16.16 with five decimals, 28.4
// with two, a 16.16 fraction as a percentage, or a plain number.
void PAUSEMENU_FormatSlider(char *buffer, int size, const MENUSLIDERSTRUCT *slider)
{
    int64_t v = PAUSEMENU_SliderValue(slider);
    int format = slider->format & 0xFFFF;
    char sign = v < 0 ? '-' : ' ';
    int64_t a = v < 0 ? -v : v;
    if (format == 1) {
        int64_t frac = ((a & 0xFFFF) * 100000 + 32768) / 65536;
        std::snprintf(buffer, static_cast<size_t>(size), "%c%d.%05d", sign, static_cast<int>((a >> 16) + frac / 100000),
                      static_cast<int>(frac % 100000));
    } else if (format == 2) {
        int64_t frac = ((a & 0xF) * 100 + 8) / 16;
        std::snprintf(buffer, static_cast<size_t>(size), "%c%d.%02d", sign, static_cast<int>((a >> 4) + frac / 100),
                      static_cast<int>(frac % 100));
    } else if (format == 3) {
        // Times 100 in 64 bits: a full 16.16 word overflows 32.
        int64_t p = a * 100;
        int64_t frac = ((p & 0xFFFF) * 100000 + 32768) / 65536;
        std::snprintf(buffer, static_cast<size_t>(size), "%c%lld.%05d%%", sign,
                      static_cast<long long>((p >> 16) + frac / 100000), static_cast<int>(frac % 100000));
    } else {
        std::snprintf(buffer, static_cast<size_t>(size), "%6d", static_cast<int>(v));
    }
}

// The filled part of a bar meter of width pixels: empty when the slider
// has no range, the value held to the range.
int PAUSEMENU_BarFill(const MENUSLIDERSTRUCT *slider, int width)
{
    int64_t range = static_cast<int64_t>(slider->maximum) - slider->minimum;
    if (range <= 0 || width <= 0)
        return 0;
    int64_t v = static_cast<int64_t>(PAUSEMENU_SliderValue(slider)) - slider->minimum;
    if (v < 0)
        v = 0;
    if (v > range)
        v = range;
    return static_cast<int>(v * width / range);
}

// An entry the list has no text for (a saved value outside it) is shown
// as its number.
const char *PAUSEMENU_ListText(const MENUVALUELISTSTRUCT *list, char *buffer, int size)
{
    if (list == &difficultylevellist && PAUSEMENU_LevelText(list->current) != nullptr)
        return PAUSEMENU_LevelText(list->current);
    if (list->texts != nullptr && list->current >= 0 && list->current < list->count)
        return list->texts[list->current];
    std::snprintf(buffer, static_cast<size_t>(size), "%d", static_cast<int>(list->current));
    return buffer;
}

static void drawrow(PAUSEMENUITEMSTRUCT &item, int x, int y, int width, int row)
{
    float sx = overlaylayout.scaleX;
    int ty = y + overlaylayout.fontGap;
    int margin = cut(12.0f * sx);
    uint32_t kind = item.flags & 0xFFFF;
    char number[32];
    if (kind == MENUITEM_SLIDER && item.target != nullptr) {
        auto *slider = static_cast<MENUSLIDERSTRUCT *>(item.target);
        DRAW2D_PrintOverlayText(item.text, x + margin, ty);
        if (slider->format & MENUSLIDER_BAR) {
            int bw = cut(BAR_WIDTH640 * sx);
            int bx = x + width - margin - bw;
            int by = y + row / 4;
            OVERLAY_FillRect(bx, by, bw, row / 2, COLOUR_BAREMPTY);
            int fill = PAUSEMENU_BarFill(slider, bw);
            if (fill > 0)
                OVERLAY_FillRect(bx, by, fill, row / 2, COLOUR_BAR);
        } else {
            PAUSEMENU_FormatSlider(number, sizeof number, slider);
            DRAW2D_PrintRight(number, x + width - margin, ty);
        }
        return;
    }
    if (kind == MENUITEM_VALUELIST && item.target != nullptr) {
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(item.target);
        if (list->values == nullptr)
            list->current = *list->variable;
        DRAW2D_PrintOverlayText(item.text, x + margin, ty);
        DRAW2D_PrintRight(PAUSEMENU_ListText(list, number, sizeof number), x + width - margin, ty);
        return;
    }
    DRAW2D_PrintCentred(item.text, x + width / 2, ty);
}

void PAUSEMENU_DrawMenu(void)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    if (menu == nullptr || menu->itemCount <= 0)
        return;
    int32_t box[4];
    PAUSEMENU_MenuBox(box);
    int row = OVERLAY_Row();
    int x = box[0], y = box[1], width = box[2];
    OVERLAY_FillBox(x - 2, y - 2, width + 4, box[3] + 4, OVERLAYBLACK);
    OVERLAY_SetTextColour(0);
    int at = 0;
    for (int i = 0; i < menu->itemCount; i++) {
        PAUSEMENUITEMSTRUCT &item = menu->items[i];
        if (!visible(item))
            continue;
        int ry = y + at * row;
        OVERLAY_FillRect(x, ry, width, row - 1, COLOUR_ROW);
        if (i == menu->cursor && !pausemenustate.justOpened) {
            int cap = OVERLAY_CapWidth();
            OVERLAY_DrawPlaqueFrame(x + cap, ry, width - 2 * cap, row);
        }
        OVERLAY_SetTextColour(0);
        drawrow(item, x, ry, width, row);
        at++;
    }
    if (toppage(menu)) {
        STATTEXT_DrawStatLines(y + at * row + row / 2);
        OVERLAY_DrawWind();
    }
    if (pausemenustate.promptText != nullptr) {
        // The prompt stands below the box, over whatever the field shows
        // there (chalk, the plate, a white uniform): white text on a black
        // bar, as the help bar is, reads on any of it. The bar marks its
        // own zone, so that a still camera puts the field back under it
        // when the menu closes or the box above it changes size.
        const char *prompt = pausemenustate.promptText;
        int ty = y + box[3] + row / 2;
        int tw = DRAW2D_TextWidth(prompt);
        int pad = cut(12.0f * overlaylayout.scaleX);
        OVERLAY_FillBox(screenwidth / 2 - tw / 2 - pad, ty - overlaylayout.fontGap, tw + 2 * pad, row, OVERLAYBLACK);
        OVERLAY_SetTextColour(0);
        DRAW2D_PrintCentred(prompt, screenwidth / 2, ty);
    }
}

void PAUSEMENU_DrawHelpBar(const MENUHELPPAGESTRUCT *help)
{
    int row = OVERLAY_Row();
    float sx = overlaylayout.scaleX;
    OVERLAY_SetTextColour(0);
    if (pausemenustate.helpShown && help != nullptr && help->rowCount > 0) {
        int width = cut(440.0f * sx);
        int height = help->rowCount * row + row;
        int x = (screenwidth - width) / 2;
        int y = (screenheight - height) / 2;
        if (y < 0)
            y = 0;
        OVERLAY_FillBox(x - 3, y - 3, width + 6, height + 6, COLOUR_HELPFRAME);
        OVERLAY_FillRect(x, y, width, height, COLOUR_HELPBODY);
        OVERLAY_SetTextColour(0);
        int margin = cut(16.0f * sx);
        for (int r = 0; r < help->rowCount; r++) {
            int ty = y + row / 2 + r * row;
            DRAW2D_PrintOverlayText(help->rows[r][0], x + margin, ty);
            DRAW2D_PrintRight(help->rows[r][3], x + width - margin, ty);
        }
        return;
    }
    const char *groups[3] = {"ESC - Resume Game", "ENTER - Choose Selection", "TAB - Help"};
    int first = gamestate.play.b[PLAY_REPLAY] != 0 ? 2 : 0;
    int gap = cut(24.0f * sx), total = 0;
    for (int g = first; g < 3; g++)
        total += DRAW2D_TextWidth(groups[g]) + (g > first ? gap : 0);
    int x = (screenwidth - total) / 2;
    int y = screenheight - row - 2;
    OVERLAY_FillBox(x - gap / 2, y, total + gap, row, OVERLAYBLACK);
    OVERLAY_SetTextColour(0);
    for (int g = first; g < 3; g++) {
        DRAW2D_PrintOverlayText(groups[g], x, y + overlaylayout.fontGap);
        x += DRAW2D_TextWidth(groups[g]) + gap;
    }
}

void PAUSEMENU_Draw(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    if (m.currentMenu != nullptr) {
        PAUSEMENUSTRUCT *menu = m.currentMenu;
        PAUSEMENU_DrawMenu();
        if (menu->drawHandler != nullptr)
            menu->drawHandler();
        if (m.currentMenu != nullptr)
            PAUSEMENU_DrawHelpBar(m.currentMenu->helpPage);
    } else if (!m.replayFromMenu && SAVE_GetReplayBuffer() == nullptr) {
        return;
    }
    if (gamestate.linkplay && !EMANAGER_IsActive())
        return;
    const SHAPESTRUCT *pointer = OVERLAY_GetPicture(POINTER_PICTURE);
    if (pointer == nullptr && acceleratorflag == 0)
        return;
    int pw = OVERLAY_PictureWidth(POINTER_PICTURE), ph = OVERLAY_PictureHeight(POINTER_PICTURE);
    OVERLAY_DrawEnd(POINTER_PICTURE, m.mouseX, m.mouseY, pw, ph);
    if (acceleratorflag == 0)
        OVERLAY_MarkZone(m.mouseX, m.mouseY, pw, ph);
}
