// Cameras, replay, overlays, the in-game menus and the manager panels, as
// the game shell calls them.
#ifndef GAME_PRESENT_PRESENT_H
#define GAME_PRESENT_PRESENT_H

#include <cstdint>

#include "game/present/replay.h"

void CAMERA_FreeDefinitions(void);
void CAMERA_SetSideCamera(int camera, int view); // view 0 batting, 1 fielding

void OVERLAY_Update(void);

void PAUSEMENU_Init(void);
void PAUSEMENU_Tick(void);
int PAUSEMENU_IsOpen(void);
void PAUSEMENU_SetRepeatMask(int mask);

// The manager panels. The request word is cleared at every game start.
extern int32_t emanagerpanelrequest;
int EMANAGER_IsActive(void);
void EMANAGER_StartGame(void *image);
void EMANAGER_Frame(void);
void EMANAGER_DrawPanels(void);
int EMANAGER_LogicGate(void);       // 0 stops the frame's remaining ticks
void EMANAGER_FrameTick(void);      // the timer function of manager games
int EMANAGER_ReceiveLinkMessage(void);

// What saved games keep of this subsystem (the replay's block: replay.h):
// manager mode switched on for a resumed game, and the 704 bytes of manager
// state an image keeps.
void EMANAGER_Enable(void);
void EMANAGER_CopyState(uint8_t *dest);

// What the game flow calls: the overlays, the stat texts, the replay
// block, the manager panels, the pause menu and the camera.
struct ACTORSTRUCT;

// The overlays: the short-lived boxes over the 3D picture, asked for by id.
// Ids 3 and 17 are not used.
enum OVERLAYIDS {
    OVERLAY_ID_DISTANCE = 0,        // a home run's distance plaque
    OVERLAY_ID_SUMMARY = 1,         // draws nothing: arms the inning summary before a pitch
    OVERLAY_ID_BATTER_BOX = 2,      // the batter stepping up
    OVERLAY_ID_INJURY = 4,          // the injury notices
    OVERLAY_ID_PITCH_MENU = 5,      // the pitcher's pitches and their buttons
    OVERLAY_ID_DEFENCE_MENU = 6,    // the defensive strategy menu, held open by its buttons
    OVERLAY_ID_OFFENCE_MENU = 7,    // the offensive strategy menu, the same
    OVERLAY_ID_BATTER_INTRO = 8,    // the batter's strip before each pitch
    OVERLAY_ID_SUBSTITUTION = 9,    // the substitution notices
    OVERLAY_ID_DERBY_BATTER = 10,   // the derby's batter box
    OVERLAY_ID_DERBY_DISTANCE = 11, // the derby's live distance
    OVERLAY_ID_PITCH_SPEED = 12,    // the radar gun; its text is the speed in mph
    OVERLAY_ID_CALL = 13,           // an umpire's or a play's call; its text the words
    OVERLAY_ID_DUE_UP = 14,         // the batters due up at a half-inning's start
    OVERLAY_ID_PREPITCH = 15,       // draws nothing: shown with the summary and the intro before each pitch
    OVERLAY_ID_FIELD_MARKER = 16,   // where the pitch or the derby's ball is going
    OVERLAY_ID_MANAGER = 18,        // the manager panels
    OVERLAY_ID_DERBY_RESULTS = 19,  // the derby's results
};
void OVERLAY_Show(int id, const char *text);
void OVERLAY_Hide(int id);
// Queues the notice of a substitution: side, incoming and outgoing roster
// slots, fielding slot.
void OVERLAY_AddSubstitution(int side, int incoming, int outgoing, int place);
int OVERLAY_IsShown(int id);
// What pitching and batting call: the pitch-selection flag cleared, a
// camera shot for a number of ticks, a camera cue, the fielding camera for
// the batted ball, and whether a scripted shot is running.
void OVERLAY_ClearPitchSelectFlag(void);
void OVERLAY_SetPitchSelectFlag(void);
void CAMERA_SetCue(int cue, int value);
void CAMERA_SetAutoFieldCamera(int camera);
// How far the camera's blend between shots has come; -1 when none runs.
int CAMERA_GetBlendProgress(void);
int CAMERA_ScriptedShotRunning(void);
// Queues the notice of a player's new condition: side, fielding slot.
void OVERLAY_AddInjury(int side, int place);
void STATTEXT_ClearBlurb(void);
// The info box's blurb: marked shown (not in manager mode, whose panels
// show the statistics), asked after by the overlays that keep out of its way.
void STATTEXT_MarkBlurbShown(void);
int STATTEXT_IsBlurbShown(void);
// The end-of-game summary: the phase in, the next phase out (0 over).
int OVERLAY_EndSummaryStep(int phase);
// The batter's day so far in words, into a buffer of maxlength + 1 bytes,
// fitted to maxwidth pixels; shortwords 1 for "HR", 0 for "homerun".
void STATTEXT_BatterDayText(char *buffer, int maxlength, int side, int slot, int maxwidth, int shortwords);
void STATTEXT_ShowLeaderOrBlurb(ACTORSTRUCT *player);
void EMANAGER_Disable(void);
// Manager mode off and its state cleared.
void EMANAGER_ResetState(void);
void EMANAGER_ResetPitchPanelRows(void);
// A pitch location for the pitch chart: across the plate, height, and the
// zone's least and greatest u, bottom and top.
void EMANAGER_RecordPitchLocation(int u, int y, int leastu, int greatestu, int bottom, int top);
int EMANAGER_PanelOpen(void);
int EMANAGER_LinkPanelActive(void);
void PAUSEMENU_Open(int controller);
int PAUSEMENU_GetOwnerSlot(void); // -1 when nobody opened the menu
// The in-game lineup of a side, opened for a person to put a pitcher in;
// 0 when the side has no pitcher left to bring in.
int PAUSEMENU_OpenLineup(int side);
// What the game flow asks of manager mode: the manager's pending choice of
// a pitcher (a roster slot, -1 none), the alignment put back, the pitch
// chart cleared at the half-inning, the two panels active, a panel asked
// for before the pitch and closed after it, the pitch's result noted and
// the sides changed.
int EMANAGER_TakePendingChoice(void);
void EMANAGER_ReapplyAlignment(void);
void EMANAGER_ResetPitchChart(void);
int EMANAGER_DefencePanelActive(void);
int EMANAGER_OffencePanelActive(void);
void EMANAGER_RequestPanel(void);
void EMANAGER_FinishPanel(void);
void EMANAGER_RecordPitchResult(void);
void EMANAGER_SwitchSides(void);
int CAMERA_UpdateHeadingOctant(void);
// The hidden code that lets the camera fly free switches this flag.
void CAMERA_ToggleFreeCamera(void);
// A camera shot by number, held for the ticks given; the shot that follows
// a throw from the thrower to the receiver (null: to nobody).
void CAMERA_RequestShot(int shot, int hold);
void CAMERA_ShotForThrow(ACTORSTRUCT *thrower, ACTORSTRUCT *receiver);
// What the fielding code asks of the cameras: the scripted shot playing
// (-1 none), and a scripted shot told to end after so many ticks.
int CAMERA_ScriptedShot(void);
void CAMERA_RequestShotShorten(int shot, int ticks);

// The camera's current view, what the renderer draws: heading and pitch
// (16-bit angles), the eye (field units), the horizontal and vertical half
// fields of view (16-bit angles), then the speeds of the damping and blends.
struct CAMERAVIEWSTRUCT {
    int32_t heading, pitch;
    int32_t eyeX, eyeY, eyeZ;
    int32_t fovH, fovV;
    int32_t headingSpeed, pitchSpeed;
    int32_t speedX, speedY, speedZ;
};
extern CAMERAVIEWSTRUCT cameraview;
void CAMERA_PreFrame(void);
void CAMERA_Update(int ticks);
// The frame's 2D layers: the overlays and the in-game menu; whether a menu
// text entry or the manager panels hold the keyboard.
void OVERLAY_Draw(void);
// The overlays laid out for a screen of width x height: fonts, colour
// tables, pictures (and on the accelerator path the score-box panels and
// the card font); released again at the end of the game.
void OVERLAY_Layout(int width, int height);
void OVERLAY_Shutdown(void);
void PAUSEMENU_Draw(void);
int PAUSEMENU_IsTextEntryActive(void);
int PAUSEMENU_OwnerIsLocal(void); // the menu's owner slot is on this machine
int EMANAGER_KeyboardCaptured(void);

// What the instant replay asks of the cameras and the in-game menus: the
// replay camera (0 from the fielding view, 1 the next one) and the camera's
// way back from replay mode; the menu owner's newly pressed and held
// buttons (while a replay shows, any controller's), the help page, and the
// pointer with this tick's left click.
void CAMERA_SetReplayCamera(int next);
void CAMERA_LeaveReplayMode(void);
int PAUSEMENU_TakePressed(void);
int PAUSEMENU_HeldButtons(void);
int PAUSEMENU_IsHelpShown(void);
void PAUSEMENU_ToggleHelp(void);
void PAUSEMENU_MouseState(int32_t *x, int32_t *y, int *leftclick);
// The overlay layout of the current screen: the scales of the screen to
// 640 x 480, the overlay font's height and gap (a text row is the height
// and twice the gap), the font itself, the three text colour tables and the
// one current before them, and the 103 overlay pictures, each borrowed from
// the card shape table or a scaled copy the layout owns. A game nobody
// watches keeps the 640 x 480 values without font or pictures.
struct SHAPESTRUCT;
enum { OVERLAY_PICTURES = 103 };
enum { OVERLAYPICTURE_EMPTY = 0, OVERLAYPICTURE_BORROWED = 1, OVERLAYPICTURE_OWNED = 2 };
struct OVERLAYPICTURESTRUCT {
    const SHAPESTRUCT *picture;
    int32_t ownership;
};
struct OVERLAYLAYOUTSTRUCT {
    float scaleX, scaleY;
    int32_t fontHeight, fontGap;
    float fontScale;
    void *font;                 // the block loaded from "font%d.ffn", or null
    uint8_t *whiteTable, *darkTable, *yellowTable;
    const uint8_t *defaultTable; // the text colours current before the tables
    int32_t tableSize;
    OVERLAYPICTURESTRUCT pictures[OVERLAY_PICTURES];
};
extern OVERLAYLAYOUTSTRUCT overlaylayout;
// An overlay picture by number; numbers the layout does not keep give the
// wind arrow's (136). Null without a layout.
const SHAPESTRUCT *OVERLAY_GetPicture(int number);
// Text colour table 0 white, 1 dark, 2 the one named yellow (white too).
void OVERLAY_SetTextColour(int table);

#endif
