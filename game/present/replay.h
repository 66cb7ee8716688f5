// The instant replay: each play is recorded as it goes. Every second logic
// tick a 448-byte snapshot is taken of the scene (20 players, 4 umpires,
// who holds which controller, the ball); what is kept is how its bytes
// differ from the snapshot before, run-length coded into a ring in a single
// 102,400-byte block. Playback walks the ring both ways by adding
// or subtracting the differences to one working snapshot, which it writes
// back into the live records.
//
// The block's 972-byte header is a byte layout (a saved replay stores it as
// it stands), little-endian. The ring's address is not kept in it: its word
// is written 0 and ignored on load, and a loaded replay names its ring when
// it is attached.
#ifndef GAME_PRESENT_REPLAY_H
#define GAME_PRESENT_REPLAY_H

#include <cstdint>

#include "game/league/replayblock.h"

// The tape deck's state and how the frame-step buttons last moved.
enum { REPLAYVCR_STOPPED = 0, REPLAYVCR_PLAYING = 1, REPLAYVCR_REWINDING = 2 };
enum {
    REPLAYSTEP_NONE = 0,
    REPLAYSTEP_FORWARD = 1,
    REPLAYSTEP_FORWARDFAST = 2,
    REPLAYSTEP_BACK = 3,
    REPLAYSTEP_BACKFAST = 4,
};

// Replay-control buttons of the menu owner (and the replay panel).
enum {
    REPLAYBUTTON_BACK = 0x10,
    REPLAYBUTTON_HELP = 0x20,
    REPLAYBUTTON_ADVANCE = 0x40,
    REPLAYBUTTON_CAMERA = 0x100,
    REPLAYBUTTON_PLAYSTOP = 0x800,
};

// The block's life: reserved at the game flow's set-up, freed at its
// teardown (a block inside a loaded saved replay belongs to its owner).
void REPLAY_Create(void);
void REPLAY_Free(void);
// Makes a loaded saved replay's header (972 bytes) and its ring the replay
// block, after checking the header (REPLAY_CheckHeader): 1, or 0 with
// nothing attached. A null header detaches the current block.
int REPLAY_Attach(uint8_t *header, uint8_t *ring);
// The current block's header and its ring, or null.
const uint8_t *REPLAY_GetBlock(void);
const uint8_t *REPLAY_GetRing(void);

// Forgets the recorded play (also when a pitcher's motion bank is loaded:
// the frames name motions of a bank now gone).
void REPLAY_Reset(void);
// Once per logic tick of a recorded play, with the ticks of the step.
void REPLAY_Record(int ticks);

// Playback. While the play state's replay flag is up, REPLAY_Control takes
// the game logic's place on each logic tick.
void REPLAY_Enter(void);
void REPLAY_Leave(void);
void REPLAY_Control(void);
// The pause menu clears it when play resumes with no replay shown, so that
// the next replay takes the live scene afresh.
void REPLAY_ClearLiveSaved(void);

// One frame towards the newest or the oldest: 1, or 0 when there is none.
int REPLAY_StepForward(void);
int REPLAY_StepBack(void);
int REPLAY_FrameCount(void);
// The shown frame counted from the oldest, 1..REPLAY_FrameCount.
int REPLAY_ShownFrame(void);
int REPLAY_VcrState(void);
int REPLAY_StepState(void);

void REPLAY_ClearSoundCues(void);
void REPLAY_PlaySoundCues(const uint8_t *snapshot);

// The snapshot of the scene: taken into a snapshot (the unused bits stay as
// they were), and written back into the scene.
void REPLAY_TakeSnapshot(uint8_t *snapshot);
void REPLAY_RestoreSnapshot(const uint8_t *snapshot);

// The run coding of a difference: a byte 0..127 stands for byte + 2 zero
// bytes; a byte -1..-128 is followed by that many literal bytes. Encoding
// writes at most REPLAY_MAXCODEBYTES for a snapshot and returns the code's
// length. Decoding fills exactly REPLAY_SNAPSHOTBYTES from exactly the code
// given: 1, or 0 when the code is short, long or runs past either end.
int REPLAY_EncodeRuns(const uint8_t *difference, int size, uint8_t *code);
int REPLAY_DecodeRuns(const uint8_t *code, int length, uint8_t *difference);

// The replay control panel under the replay: twelve entries laid out by the
// panel's drawing, the mouse over them, and what a click asks of playback.
enum { REPLAYPANEL_ENTRIES = 12, REPLAYPANEL_PROGRESS = 11, REPLAYPANEL_MENU = 10, REPLAYPANEL_DISK = 7 };
struct REPLAYPANELENTRYSTRUCT {
    int32_t x, y, width, height;
    int32_t state;          // 0 normal, 1 under the pointer, 2 pressed, -1 not a button
    int32_t pressTicks;     // ticks left in the pressed look
};
extern REPLAYPANELENTRYSTRUCT replaypanel[REPLAYPANEL_ENTRIES];
extern int32_t replaypanellit;      // the entry shown pressed for the replay's state
extern int32_t replaypanelclicked;  // the entry clicked this tick, -1 none

void PAUSEMENU_ReplayPanelReset(void);
// Per tick while a replay shows: the menus' pointer over the entries
// (REPLAYPANEL_Pointer with its position and whether the left button was
// clicked this tick). The menu entry, pressed, opens the pause menu.
void PAUSEMENU_ReplayPanelMouse(void);
void REPLAYPANEL_Pointer(int32_t x, int32_t y, int leftclick);
// For playback, every tick: the clicked entry as replay buttons and a
// panel action (1 stop, 2 rewind, 5 newest, 6 oldest, 7 disk, 10 menu;
// -1 none); then the entry to light, the action's or the replay state's.
int PAUSEMENU_ReplayMenuChoice(int *action);
void PAUSEMENU_ReplayPanelLight(int action);

// The page that saves the replay into a named replay slot (replaysave.cpp),
// opened over the pause menu by the panel's disk button, with its dialogs:
// a used slot asks before it is overwritten, and a box tells how it went.
struct PAUSEMENUSTRUCT;
extern PAUSEMENUSTRUCT replaysavemenu, replayoverwritemenu, replayresultmenu;
void REPLAYSAVE_Open(void);
void REPLAYSAVE_BeginName(void);
int REPLAYSAVE_Update(int pressed);
void REPLAYSAVE_OpenClose(int justOpened);

#endif
