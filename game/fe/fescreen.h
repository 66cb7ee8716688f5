// The front-end screen framework: a screen's life cycle (load, start,
// frames, end, unload), its button table and modal overlays, the widgets
// built from layout elements (buttons, scroll bars, edited texts, option
// cyclers, radio groups, the option bar, dragging) and the frame's input
// and its dispatch to the focused element.
#ifndef GAME_FE_FESCREEN_H
#define GAME_FE_FESCREEN_H

#include <array>
#include <cstdint>

#include "game/fe/fe.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"

struct SHAPESTRUCT;

// Event codes of a frame. Elements give 16..128, 4096, 8192 and 16384 when
// clicked (felayout.h); the rest come from text editing and the buttons.
enum {
    FEEVENT_NEXTFOCUS = 8,
    FEEVENT_UP = 16,
    FEEVENT_DOWN = 32,
    FEEVENT_LEFT = 64,
    FEEVENT_RIGHT = 128,
    FEEVENT_FORWARD = 4096,
    FEEVENT_BACK = 8192,
    FEEVENT_SELECT = 16384,
    FEEVENT_ENTER = 32768,
    FEEVENT_ESCAPE = 65536,
    FEEVENT_TAB = 131072,
    FEEVENT_QUITMODE = 2097152,
};

// Sound cues of the front end (sound manager commands).
enum {
    FESOUND_OPEN = 1000,    // a screen opens
    FESOUND_CLOSE = 1001,   // a screen or help page closes
    FESOUND_STEP = 1004,    // a scroll or attribute step
    FESOUND_MOVE = 1005,    // a selection moves in a list
    FESOUND_CHANGE = 1006,  // an option, team or page change
    FESOUND_CONFIRM = 1007, // a confirming click, an overlay shown
    FESOUND_CANCEL = 1008,  // a cancel, refusal or removal
};

// Button states: the index of the one child shown.
enum { FEBUTTON_NORMAL = 0, FEBUTTON_PRESSED = 1, FEBUTTON_HIGHLIGHT = 2, FEBUTTON_DISABLED = 3 };

// How long a clicked button shows its pressed picture, in ticks.
enum { FEPRESS_TICKS = 20 };

// A screen's button table: element names and what pressing them does,
// ended by a null name.
enum { FEACTION_NEXT = 1000000, FEACTION_SCREEN = 2000000 };
struct FEBUTTONTABLE {
    const char *name;
    int action; // FEACTION_NEXT, FEACTION_SCREEN (the screen decides), else a screen id
};

// The reply of one modal overlay run; its buttons' user data point at it.
struct FEOVERLAYREPLY {
    int32_t result; // 0 while waiting, then 1, 2 or 3
    FELAYOUTSTRUCT *buttons[3];
};

// An option cycler: two arrow buttons stepping a value shown as a text.
enum { FECYCLE_CHOICES = 25, FECYCLE_TEXTBYTES = 81 };
struct FEOPTIONCYCLESTRUCT {
    const char *leftname, *rightname, *textname;
    int32_t value, minimum, maximum;
    FELAYOUTSTRUCT *text;
    char choices[FECYCLE_CHOICES][FECYCLE_TEXTBYTES]; // choice i shown for minimum + i
};

// A radio group: latched buttons of which the chosen value's one is pressed.
enum { FERADIO_BUTTONS = 10 };
struct FERADIOGROUPSTRUCT {
    int32_t count;
    int32_t chosen;
    int32_t values[FERADIO_BUTTONS];
    const char *names[FERADIO_BUTTONS];
    FELAYOUTSTRUCT *buttons[FERADIO_BUTTONS];
};

// The option bar's live rectangle (inclusive).
enum { FEOPTIONBAR_LEFT = 71, FEOPTIONBAR_RIGHT = 573, FEOPTIONBAR_TOP = 435, FEOPTIONBAR_BOTTOM = 471 };

// A change callback: the element whose value changed and its new value.
typedef void (*FECHANGEFUNC)(FELAYOUTSTRUCT *element, int value);
// A drag's move operation: (element, 1 when released).
typedef void (*FEDRAGFUNC)(FELAYOUTSTRUCT *element, int released);

// The screen-wide records besides the layout's own (felayout.h).
extern FELAYOUTSTRUCT *fepreviousfocus;
extern FELAYOUTSTRUCT *fehitpart;
extern FELAYOUTSTRUCT *fepreviouspart;
extern int fehighlightreset;
extern int fequitallowed;

// Life cycle, in this order once per visit.
int FESCREEN_Load(const char *archive, const char *layout); // 1 when loaded
void FESCREEN_Start(void);
void FESCREEN_Frame(void);
void FESCREEN_End(void);
// Called by FESCREEN_End with the screen's last draw list built (the
// harness prints what each screen showed); null: nothing.
extern void (*fescreenendhook)(void);
void FESCREEN_Unload(void);
// 0 nothing pressed, 1 a table action taken, FEEVENT_QUITMODE the mode was quit.
int FESCREEN_CheckButtons(const FEBUTTONTABLE *table);
// The button pressed, 1 to 3; 0 when the layout has no such overlay
// or has none of the named buttons.
int FESCREEN_RunOverlay(const char *name, const char *first, const char *second, const char *third);
void FESCREEN_ModalButtonHit(FELAYOUTSTRUCT *button);
// A front-end sound cue, noted in the front end's log.
void FESCREEN_Sound(int cue);

void FESCREEN_HideElement(FELAYOUTSTRUCT *element);
void FESCREEN_HideElementByName(const char *name);
void FESCREEN_ShowElement(FELAYOUTSTRUCT *element);
void FESCREEN_ShowElementByName(const char *name);
// A screen's help page: HELP shows it and takes the focus, its OKBUTTON
// hides it and gives the focus back to SCREEN1.
void FESCREEN_HelpPage(FELAYOUTSTRUCT *help);
void FESCREEN_MoveElement(FELAYOUTSTRUCT *element, int dx, int dy);
void FESCREEN_MoveSiblings(FELAYOUTSTRUCT *first, int dx, int dy);
void FESCREEN_SetButtonStateShape(FELAYOUTSTRUCT *button, int state, int n);
// The picture drawn at the pointer each frame (null: none).
void FESCREEN_SetMouseCursor(const SHAPESTRUCT *picture);

// The frame's input and its dispatch.
int FESCREEN_PollInput(void);
void FESCREEN_DispatchEvent(int code);
FELAYOUTSTRUCT *FESCREEN_HitTest(FELAYOUTSTRUCT *first, int x, int y, int *code, int focus);
int FESCREEN_PollKeys(FEINPUTSTRUCT *input);
int FESCREEN_GetActiveController(void);

// Focus.
void FESCREEN_FocusElement(FELAYOUTSTRUCT *element);
void FESCREEN_FocusElementByName(const char *name);
void FESCREEN_SetFocusRoot(FELAYOUTSTRUCT *element);
void FESCREEN_ResetFocusRoot(void);

// Buttons.
void FESCREEN_SetButtonState(FELAYOUTSTRUCT *button, int state);
void FESCREEN_SetButtonStateByName(const char *name, int state);
int FESCREEN_GetButtonState(const FELAYOUTSTRUCT *button);
void FESCREEN_ShowFrame(FELAYOUTSTRUCT *element, int n, int duration);
void FESCREEN_UpdateTimedFrames(FELAYOUTSTRUCT *first);
void FESCREEN_ResetButtonHighlights(FELAYOUTSTRUCT *button);
void FESCREEN_ResetHighlights(FELAYOUTSTRUCT *first);
int FESCREEN_IsPressed(const FELAYOUTSTRUCT *element);
int FESCREEN_IsPressedByName(FELAYOUTSTRUCT *start, const char *name);

// Scroll bars.
void FESCREEN_SetScrollPos(FELAYOUTSTRUCT *bar, int position, int feedback);
void FESCREEN_SetScrollBar(const char *name, int count, int position);
void FESCREEN_SetScrollCount(const char *name, int count);
int FESCREEN_GetScrollPos(const char *name);
void FESCREEN_FlashScrollArrow(FELAYOUTSTRUCT *bar, int direction);
void FESCREEN_PressScrollArrow(FELAYOUTSTRUCT *bar, int code);
void FESCREEN_SetScrollArrowState(FELAYOUTSTRUCT *bar, int which, int state);

// Pictures.
void FESCREEN_SetFrame(FELAYOUTSTRUCT *element, int n);
void FESCREEN_SetFrameByName(const char *name, int n);

// Edited texts.
void FESCREEN_BeginTextEdit(FELAYOUTSTRUCT *element);
void FESCREEN_EndTextEdit(int restore);
void FESCREEN_AppendChar(FELAYOUTSTRUCT *element, int c);
void FESCREEN_ShowCaret(FELAYOUTSTRUCT *element);
void FESCREEN_HideCaret(FELAYOUTSTRUCT *element);
void FESCREEN_SetTextEditLimit(int length);
FELAYOUTSTRUCT *FESCREEN_GetEditElement(void);

// Option cyclers and radio groups.
void FESCREEN_InitOptionCyclers(FEOPTIONCYCLESTRUCT *table, int n);
void FESCREEN_OptionPrev(FELAYOUTSTRUCT *button);
void FESCREEN_OptionNext(FELAYOUTSTRUCT *button);
void FESCREEN_SetOptionCycler(FEOPTIONCYCLESTRUCT *cycler, int value);
void FESCREEN_InitRadioGroup(FERADIOGROUPSTRUCT *group);
void FESCREEN_ShowRadioGroup(FERADIOGROUPSTRUCT *group);
void FESCREEN_RadioButtonHit(FELAYOUTSTRUCT *button);

// The option bar.
void FESCREEN_UpdateOptionGroup(int x, int y);
void FESCREEN_SetOptionGroup(int state);

// Dragging: min x -1 leaves the pointer free.
void FESCREEN_StartDrag(FELAYOUTSTRUCT *element, int minx, int miny, int maxx, int maxy, FEDRAGFUNC move);
FELAYOUTSTRUCT *FESCREEN_GetDragElement(void);
// One frame of a drag (the input poll's first step); 1 while it goes on.
int FESCREEN_DragStep(void);
// Ends a drag without its release: the layout it moves is going away.
void FESCREEN_CancelDrag(void);

// Texts and callbacks of elements.
void FELAYOUT_SetText(FELAYOUTSTRUCT *element, const char *text);
const char *FELAYOUT_GetText(const FELAYOUTSTRUCT *element);
void FELAYOUT_SetChangeCallback(FELAYOUTSTRUCT *element, FECHANGEFUNC callback);

// The screen table, the flows and the prompts (fetable.cpp).
typedef void (*FESCREENFUNC)(int id);
struct FESCREENTABLE {
    FESCREENFUNC handler; // null for the two ids without a screen
    const char *what;
};

// The screens by name. The values are the screen ids the table is indexed
// by, the log prints (FE_RunScreens - SCREEN n) and `lbharness fe --screen`
// takes; 5 and 7 have no screen. Every other file says the name.
enum {
    FESCREEN_BACK = 1, // the screen that ran last, again
    FESCREEN_MODEMENU = 2,
    FESCREEN_EXHIBITIONTEAMS = 3,
    FESCREEN_STADIUMPICK = 4,
    FESCREEN_CONTROLLERS = 6,
    FESCREEN_LOAD = 8,
    FESCREEN_SAVEEXHIBITION = 9,
    FESCREEN_SAVESEASON = 10,
    FESCREEN_SAVESERIES = 11,
    FESCREEN_SAVEPLAYOFF = 12,
    FESCREEN_SAVEDERBY = 13,
    FESCREEN_LINEUPS = 14,
    FESCREEN_CONNECTIONTYPE = 15,
    FESCREEN_MODEMJOIN = 16,
    FESCREEN_MODEMHOST = 17,
    FESCREEN_ADDRESSHOST = 18,
    FESCREEN_ADDRESSJOIN = 19,
    FESCREEN_NEWGAMEHOST = 20,
    FESCREEN_NEWGAMEJOIN = 21,
    FESCREEN_LOBBY = 22,
    FESCREEN_NETSETUPADDRESS = 23, // linked game set-up, after an address or the lobby
    FESCREEN_NETSETUPNEWGAME = 24, // linked game set-up, after a new network game
    FESCREEN_NETSETUPMODEM = 25, // linked game set-up, after the modem
    FESCREEN_USERRECORDS = 26,
    FESCREEN_PLAYOFFTEAMS = 27,
    FESCREEN_PLAYOFFBRACKET = 28,
    FESCREEN_PLAYOFFSERIES = 29,
    FESCREEN_ROSTER = 30,
    FESCREEN_DERBYPICK = 31,
    FESCREEN_SERIESSTANDINGS = 32,
    FESCREEN_SERIESTEAMS = 33,
    FESCREEN_SEASONSETUP = 34,
    FESCREEN_SEASONTEAM = 35,
    FESCREEN_CALENDAR = 36,
    FESCREEN_DAY = 37, // day's games (season, series, playoffs)
    FESCREEN_DAY2 = 38, // second entry of the day screen
    FESCREEN_STANDINGS = 39,
    FESCREEN_DERBYSETUP = 40,
    FESCREEN_DERBYCONTROLLERS = 41,
    FESCREEN_DERBYMATCHUP = 42,
    FESCREEN_DERBYMATCHRESULT = 43,
    FESCREEN_DERBYBRACKET = 44,
    FESCREEN_DERBYRESULT = 45,
    FESCREEN_DERBYTOPTEN = 46,
    FESCREEN_LEAGUELEADERS = 47,
    FESCREEN_TRADE = 48,
    FESCREEN_CREATEEDIT = 49,
    FESCREEN_TEAMSTATS = 50,
    FESCREEN_DRAFT = 51,
    FESCREEN_AWARDS = 52,
    FESCREEN_PREGAMEOPTIONS = 53,
    FESCREEN_DRAFTORDER = 54,
    FESCREEN_PLAYOFFSETUP = 55,
    FESCREEN_PLAYERSTATS = 56,
    FESCREEN_SERIESSETUP = 57,
    FESCREEN_CREATELIST = 58,
    FESCREEN_SERIESWINNER = 59,
    FESCREEN_USERMODE = 60, // user-record mode
    FESCREEN_CREDITS = 61,
    FESCREEN_BOXBATTING = 62,
    FESCREEN_BOXPITCHING = 63,
    FESCREEN_BOXPLAYERS = 64, // box score, players (first screen after a game)
    FESCREEN_SOUND = 65,
    FESCREEN_COUNT = 65
};
extern const std::array<FESCREENTABLE, FESCREEN_COUNT + 1> fescreentable; // by id; entry 0 unused

// The dispatcher's state, kept across screens.
extern int fenextscreen;    // 0 while no next screen is chosen
extern int ferunningscreen;
extern int felastscreen;
extern int feflowposition;
extern int feflowended;

void FESCREEN_SetScreen(int id);
int FESCREEN_NextInFlow(void);
int FESCREEN_PrevInFlow(void);
void FESCREEN_GoBack(void);
int FESCREEN_GetLastScreen(void);
int FESCREEN_GetScreen(void);
void FESCREEN_SetFlow(const int32_t *flow, int position);
void FESCREEN_SetFlowTitle(const char *element);
int FESCREEN_ClearGamePrompt(void);
int FESCREEN_ClearGamePrompt2(void);
int FESCREEN_PlayGamePrompt(void);
int FESCREEN_QuitModeAsk(void);
int FESCREEN_QuitModePrompt(void);

#endif
