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

// Menu button bits as the menus read them.
enum : int {
    MENUBUTTON_UP = 0x1,
    MENUBUTTON_DOWN = 0x2,
    MENUBUTTON_INCREASE = 0x4,
    MENUBUTTON_DECREASE = 0x8,
    MENUBUTTON_CHOOSE = 0x10,
    MENUBUTTON_HELP = 0x20,
    MENUBUTTON_CHOOSEMAX = 0x40,
    MENUBUTTON_RESUME = 0x80,
    MENUBUTTON_BACK = 0x100,
    MENUBUTTON_COARSE = 0x200 | 0x400,
    MENUBUTTON_SELECT = 0x800,
};

// Slider format bits: a bar meter, the signed high or low half of the word.
enum : int32_t {
    MENUSLIDER_BAR = 0x10000000,
    MENUSLIDER_HIGHHALF = 0x20000000,
    MENUSLIDER_LOWHALF = 0x40000000,
};

enum { PAUSEMENU_SLOTS = 8 };

// The menus' one state record (pausemenu.cpp; PAUSEMENU_Init clears it).
// The menu box is computed every tick and every frame from the current
// menu; the pointer's clicks last one tick.
struct PAUSEMENUSTATESTRUCT {
    PAUSEMENUSTRUCT *currentMenu;
    int32_t ownerSlot;
    uint16_t pressed[PAUSEMENU_SLOTS];
    uint16_t held[PAUSEMENU_SLOTS];
    uint16_t previousButtons[PAUSEMENU_SLOTS];
    uint8_t repeating[PAUSEMENU_SLOTS];
    int32_t repeatCounter[PAUSEMENU_SLOTS];
    int32_t repeatMask;
    int32_t justOpened;
    int32_t helpShown;
    int32_t textEntry;
    int32_t openDeferred;
    int32_t replayFromMenu;
    int32_t replayCameraMode;    // the camera mode when the menu's replay began
    const char *promptText;
    int32_t mouseX, mouseY, previousX, previousY;
    int32_t mouseButtons;        // the buttons at the last poll
    int32_t leftClick, rightClick;
    int32_t boxX, boxY, boxWidth, boxHeight;
};
extern PAUSEMENUSTATESTRUCT pausemenustate;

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
// Closes every menu and lets the game go on.
void PAUSEMENU_Resume(void);
int PAUSEMENU_GetMenuKind(void);
// One tick's reading of the eight slots (auto-repeat included), the owner
// of a shared menu, and the generic navigation of the current menu.
void PAUSEMENU_ReadPad(void);
void PAUSEMENU_ChooseOwner(int *held, int *pressed);
void PAUSEMENU_Navigate(int pressed, int held);
// The pointer's bits for a menu box (x, y, width, height) added to pressed.
int PAUSEMENU_MouseButtons(const int32_t box[4], int pressed);
// The menu box of the current menu, and the row under a screen point (-1
// none; an item index).
void PAUSEMENU_MenuBox(int32_t box[4]);
int PAUSEMENU_ItemAt(int x, int y);
// Slider and list steps on a descriptor.
void PAUSEMENU_SliderUp(MENUSLIDERSTRUCT *slider, int fine);
void PAUSEMENU_SliderDown(MENUSLIDERSTRUCT *slider, int fine);
void PAUSEMENU_SliderMin(MENUSLIDERSTRUCT *slider);
void PAUSEMENU_SliderMax(MENUSLIDERSTRUCT *slider);
void PAUSEMENU_SliderMiddle(MENUSLIDERSTRUCT *slider);
int32_t PAUSEMENU_SliderValue(const MENUSLIDERSTRUCT *slider);
void PAUSEMENU_ValueNext(MENUVALUELISTSTRUCT *list);
void PAUSEMENU_ValuePrev(MENUVALUELISTSTRUCT *list);
// Drawing (pausemenudraw.cpp): the box with its rows, and the help bar or
// help page of a menu; a slider's text and bar, a list's text.
void PAUSEMENU_DrawMenu(void);
void PAUSEMENU_DrawHelpBar(const MENUHELPPAGESTRUCT *help);
void PAUSEMENU_FormatSlider(char *buffer, int size, const MENUSLIDERSTRUCT *slider);
int PAUSEMENU_BarFill(const MENUSLIDERSTRUCT *slider, int width);
const char *PAUSEMENU_ListText(const MENUVALUELISTSTRUCT *list, char *buffer, int size);
// The pause menu's own pages (pausemenuopen.cpp, pausemenuoptions.cpp).
extern PAUSEMENUSTRUCT pausemenu, optionsmenu, difficultymenu, quitmenu;
extern PAUSEMENUSTRUCT fieldingviewmenu, battingviewmenu;
extern PAUSEMENUSTRUCT chatmenu, controllersmenu, userrecordmenu;
// "Pitch Type" offers "Real" only with the derby flag 1.
void PAUSEMENU_SetPitchTypeCount(int derbyflag);
// "Difficulty Level" names the presets 0..4 though it steps between two.
extern MENUVALUELISTSTRUCT difficultylevellist;
const char *PAUSEMENU_LevelText(int32_t level);
enum {
    PAUSEROW_REPLAY, PAUSEROW_CHAT, PAUSEROW_CONTROLLERS, PAUSEROW_FIELDINGVIEW, PAUSEROW_BATTINGVIEW,
    PAUSEROW_OPTIONS, PAUSEROW_RENDER, PAUSEROW_ROSTER, PAUSEROW_QUIT, PAUSE_ROWS
};
enum {
    OPTIONROW_DIFFICULTY, OPTIONROW_RADAR, OPTIONROW_CURSOR, OPTIONROW_TVCAMERA, OPTIONROW_ACTION,
    OPTIONROW_PITCHTYPE, OPTIONROW_PITCHHAND, OPTIONROW_SFX, OPTIONROW_SPEECH, OPTIONROW_CROWD, OPTION_ROWS
};
enum {
    DIFFROW_LEVEL, DIFFROW_FIELDING, DIFFROW_THROW, DIFFROW_PITCHING, DIFFROW_RUNNING, DIFFROW_SPEED,
    DIFFROW_OVERLAY, DIFFROW_PLAYERSKILL, DIFFROW_CPUSKILL, DIFFROW_AID, DIFFROW_ERRORS, DIFFICULTY_ROWS
};
void PAUSEMENU_HideRows(void);
void PAUSEMENU_ShowAllRows(void);
void PAUSEMENU_InstantReplay(void);
void PAUSEMENU_QuitGame(void);
void PAUSEMENU_ApplyCameraChoice(int justOpened);
int PAUSEMENU_OptionsLoad(int pressed);
void PAUSEMENU_OptionsApply(int justOpened);
void PAUSEMENU_OptionsCopyIn(void);
void PAUSEMENU_CameraKeys(void);
void PAUSEMENU_SelectFirstItem(int justOpened);
// Whether the cursor stands on one of the three volume sliders.
int PAUSEMENU_OnVolumeSlider(void);
// The controllers page and its user-record dialog (pausemenucontrollers.cpp).
void PAUSEMENU_ControllersOpenClose(int justOpened);
int PAUSEMENU_ControllersUpdate(int pressed);
void PAUSEMENU_ControllersDraw(void);
int PAUSEMENU_UserRecordUpdate(int pressed);
void PAUSEMENU_DisableUserRecords(void);
void PAUSEMENU_DrawControllerIcon(int picture, int x, int y);
void PAUSEMENU_DrawControllerFrame(int x, int y, int width, int height, uint32_t colour);
int PAUSEMENU_ControllerPicture(int slot);
int PAUSEMENU_ChosenSide(int slot);

// The chat page (pausemenuchat.cpp): a ring of ten lines (one always free)
// of 63 characters, each received (1) or sent (2), and the typed line.
enum { PAUSEMENU_CHATLINES = 10, PAUSEMENU_CHATBYTES = 64 };
enum { PAUSEMENU_CHATRECEIVED = 1, PAUSEMENU_CHATSENT = 2 };
struct PAUSEMENUCHATSTRUCT {
    char lines[PAUSEMENU_CHATLINES][PAUSEMENU_CHATBYTES];
    int32_t kinds[PAUSEMENU_CHATLINES];
    int32_t head, tail;
    char typed[PAUSEMENU_CHATBYTES];
    char received[PAUSEMENU_CHATBYTES];
};
extern PAUSEMENUCHATSTRUCT pausemenuchat;
void PAUSEMENU_ChatOpenClose(int justOpened);
int PAUSEMENU_ChatUpdate(int pressed);
void PAUSEMENU_ChatDraw(void);
void PAUSEMENU_ChatKey(int key);
void PAUSEMENU_ChatAddLine(const char *text, int kind);
int PAUSEMENU_ChatPixelLimit(void);

// The replay's help page by replay camera (the manual camera has its own),
// and the width of the progress bar's yellow part.
const MENUHELPPAGESTRUCT *OVERLAY_ReplayHelpPage(int camera);
int OVERLAY_ReplayBarWidth(int shown, int count, float total);
// The action of every row of the graphics resolution list; the open
// handler of the dialog that asks before the resolutions are checked.
void PAUSEMENU_ChangeResolution(void);
void PAUSEMENU_SelectSecondItem(int justOpened);

// What the manager layout gives the display: its palette (the colour table
// of its first picture with the panel colours in front; 1 when there is a
// layout), and that picture with its place on the screen, taken once a
// frame (null without a layout, or when the overlays did not draw the
// panels since it was last taken).
struct SHAPESTRUCT;
int EMANAGER_GetOverlayPalette(uint32_t *buffer);
const SHAPESTRUCT *EMANAGER_GetLayoutPicture(int32_t *x, int32_t *y);

// The menus' click and tick sounds.
enum { SOUND_CLICK = 102, SOUND_TICK = 103 };

static const char *const PROMPT_KEYBOARD = "Press Escape to Resume Game";

#endif
