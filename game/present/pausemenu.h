// The in-game menus' records and the calls other modules make on them: a
// menu is a header and its typed items; one menu is current, the menus
// pushed before it are chained through their previous links. What the
// game shell calls of the menus stands in present.h.
#ifndef GAME_PRESENT_PAUSEMENU_H
#define GAME_PRESENT_PAUSEMENU_H

#include <cstdint>

// Item kinds (the low 16 bits of the flags) and the two row flags.
enum : uint32_t {
    MENUITEM_SUBMENU = 0,
    MENUITEM_ACTION = 1,
    MENUITEM_SLIDER = 2,
    MENUITEM_VALUELIST = 3,
    MENUITEM_TITLE = 0x20000000,  // drawn, never selectable
    MENUITEM_HIDDEN = 0x40000000, // not drawn, takes no row, never selectable
};

// A value list: count entries, the one shown, the 32-bit variable it sets,
// the values (null: the index is the value) and the entries' texts.
struct MENUVALUELISTSTRUCT {
    int32_t count;
    int32_t current;
    int32_t *variable;
    const int32_t *values;
    const char *const *texts;
};

// A slider over a 32-bit variable (format bits 29 and 30: only its high or
// low signed half).
struct MENUSLIDERSTRUCT {
    int32_t minimum, maximum, fineStep, coarseStep;
    int32_t format;
    int32_t *variable;
};

// A help page: rows of four texts (keyboard key, joystick key, pad button
// name, description).
struct MENUHELPPAGESTRUCT {
    int32_t rowCount;
    const char *const (*rows)[4];
};

// One item: its label, kind and row flags, the submenu, slider or value
// list it opens (by kind), and the action of an action item.
struct PAUSEMENUITEMSTRUCT {
    const char *text;
    uint32_t flags;
    void *target;
    void (*action)(void);
};

// A menu: its items, the item under the cursor, its kind (0 shared: any
// controller drives it; 1 the owner's only), the menu current before it
// was pushed, and its handlers: update (per tick with the new presses; 1
// lets the generic navigation run, 0 closes the menu, others stay), open
// (at the end of every tick, 1 on the tick it opened) and draw.
struct PAUSEMENUSTRUCT {
    int8_t itemCount;
    uint8_t cursor;
    int8_t kind;
    PAUSEMENUSTRUCT *previous;
    int (*updateHandler)(int pressed);
    void (*openHandler)(int justOpened);
    void (*drawHandler)(void);
    const MENUHELPPAGESTRUCT *helpPage;
    PAUSEMENUITEMSTRUCT *items;
};

// Makes a menu current over the one open (its cursor on its first
// selectable item, its value lists showing their variables); the number of
// its items.
int PAUSEMENU_PushMenu(PAUSEMENUSTRUCT *menu);
// Back to the menu before the current one (none: the game resumes).
void PAUSEMENU_PopMenu(void);
PAUSEMENUSTRUCT *PAUSEMENU_GetCurrentMenu(void);
// Hides or shows one item of a menu, or with index -1 all of them.
void PAUSEMENU_DisableItem(PAUSEMENUSTRUCT *menu, int index);
void PAUSEMENU_EnableItem(PAUSEMENUSTRUCT *menu, int index);
// The action of every row of the graphics resolution list; the open
// handler of the dialog that asks before the resolutions are checked.
void PAUSEMENU_ChangeResolution(void);
void PAUSEMENU_SelectSecondItem(int justOpened);

// What the manager layout gives the display: its palette (the colour table
// of its first picture with the panel colours in front; 1 when there is a
// layout), and that picture with its place on the screen (null without a
// layout).
struct SHAPESTRUCT;
int EMANAGER_GetOverlayPalette(uint32_t *buffer);
const SHAPESTRUCT *EMANAGER_GetLayoutPicture(int32_t *x, int32_t *y);

#endif
