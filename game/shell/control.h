// Controller slots and the game's joysticks, as the shell calls them.
#ifndef GAME_SHELL_CONTROL_H
#define GAME_SHELL_CONTROL_H

#include <cstdint>

struct ACTORSTRUCT;

// Polls the eight controller slots (once per logic tick).
void CONTROL_PollAll(void);
void CONTROL_NearestFielderTick(void);
void CONTROL_IdleSlotTick(void);
// Every slot record's control mode.
void CONTROL_SetAllSlotModes(int mode);
void CONTROL_BindAllDevices(void);
// 1 when the actor's side has a controller with a device.
int CONTROL_ActorSideHuman(const ACTORSTRUCT *actor);

// The game's controller devices.
int JOY_Enumerate(void); // the joysticks the library reports; the work is done once
// The controller word of a slot's device (0 the keyboard), one bit per
// button or direction.
uint32_t JOY_ReadController(int slot, int mode);
// 1 when controller n can be used (controller 0, the keyboard, always).
int JOY_IsPresent(int n);
// A controller slot's control mode.
int CONTROL_SlotMode(int slot);
// Clears both sides' position words.
void CONTROL_ClearPositionMasks(void);

// ---------------------------------------------------------------------------
// Controller slots and the game's logical actions.
//
// Eight slot records in the game-state block (gamestate.slots) bind a
// device to a side (play-state byte PLAY_CONTROLSIDE + slot, 2 none) and to
// at most one player. Game code asks for logical actions of a kind 1-5 and a
// code; the slot's action table of 32 button masks turns them into buttons.

struct CONTROLSLOTSTRUCT;

// Button bits of a slot's word.
enum {
    BUTTON_UP = 0x0001,
    BUTTON_DOWN = 0x0002,
    BUTTON_RIGHT = 0x0004,
    BUTTON_LEFT = 0x0008,
    BUTTON_DIRECTIONS = 0x000F,
    BUTTON_PAUSE = 0x0080,
    BUTTON_MODE1 = 0x0200,
    BUTTON_MODE2 = 0x0400,
    BUTTON_MODE3 = 0x1000,
    BUTTON_MODE4 = 0x2000,
    BUTTON_MODES = 0x3600,
};

enum {
    CONTROL_MANAGERMODE = 3,    // a manager's slot: drives no player
    CONTROL_NOSLOTMODE = 4,     // the mode a query on no slot reports
    CONTROL_NOSIDE = 255,       // a side without a slot
    CONTROL_DIRECTIONNONE = 8,
    CONTROL_BASENONE = 15,
    CONTROL_NOPITCH = 13,
    CONTROL_ACTIONS = 32,
};

// The combined button words of all slots, rebuilt by every poll.
extern uint16_t controlcombined;
extern uint16_t controlcombinednew;

// The slot record i (0-7), null outside.
CONTROLSLOTSTRUCT *CONTROL_Slot(int i);
int CONTROL_SlotIndex(const CONTROLSLOTSTRUCT *slot);
// A slot's side (0 home, 1 visitors, 2 none).
int CONTROL_SlotSide(int i);

int CONTROL_QueryAction(const CONTROLSLOTSTRUCT *slot, int kind, int code);
int CONTROL_AnySlotAction(int side, int kind, int code);
int CONTROL_TestButtons(int mask, int slot);
const uint16_t *CONTROL_ActionTable(int devicetype);

int CONTROL_ActorDirection8(const ACTORSTRUCT *actor);
int CONTROL_SlotDirection8(const CONTROLSLOTSTRUCT *slot);
int CONTROL_ActorViewDirection(const ACTORSTRUCT *actor);
int CONTROL_SlotViewDirection(const CONTROLSLOTSTRUCT *slot);
int CONTROL_ActorBaseDirection(const ACTORSTRUCT *actor);
int CONTROL_SlotBaseDirection(const CONTROLSLOTSTRUCT *slot);
int CONTROL_ActorButtonKind(const ACTORSTRUCT *actor);
int CONTROL_SlotButtonKind(const CONTROLSLOTSTRUCT *slot);
int CONTROL_ActorPitchChoice(const ACTORSTRUCT *actor);
int CONTROL_PitchFromButtons(const CONTROLSLOTSTRUCT *slot);
int CONTROL_ActorHoldsBase(const ACTORSTRUCT *actor, int base);
void CONTROL_DropSwitchPress(CONTROLSLOTSTRUCT *slot, int code);

int CONTROL_SlotMode(const CONTROLSLOTSTRUCT *slot);
void CONTROL_SetSlotMode(int slot, int mode);
int CONTROL_SlotButtons(int i);
int CONTROL_SlotDeviceNumber(int i);
int CONTROL_SlotDeviceType(int i);
void CONTROL_BindDevice(int i, int devicetype);
void CONTROL_ResetSlots(void);
void CONTROL_FindSideSlots(void);
int CONTROL_DevicePresent(int i);

int CONTROL_SideAssigned(int side);
int CONTROL_ActorSideAssigned(const ACTORSTRUCT *actor);
int CONTROL_SlotMayDrive(int side, int slot, int position);

void CONTROL_Attach(ACTORSTRUCT *actor, CONTROLSLOTSTRUCT *slot);
// The same with the arguments in the order the presentation's services
// give them.
inline void CONTROL_Attach(CONTROLSLOTSTRUCT *slot, ACTORSTRUCT *actor) { CONTROL_Attach(actor, slot); }
void CONTROL_Detach(ACTORSTRUCT *actor);
void CONTROL_DetachSlot(int i);
int CONTROL_TryAttach(ACTORSTRUCT *actor, CONTROLSLOTSTRUCT *slot);
void CONTROL_AttachNext(ACTORSTRUCT *actor);
void CONTROL_AttachNextBatting(ACTORSTRUCT *actor);
void CONTROL_AttachFreeSlots(void);
ACTORSTRUCT *CONTROL_FindFreeRunner(const CONTROLSLOTSTRUCT *slot);
ACTORSTRUCT *CONTROL_FindFreeFielder(int slot);
ACTORSTRUCT *CONTROL_NextFreeRunner(ACTORSTRUCT *runner);

void CONTROL_PollSlot(CONTROLSLOTSTRUCT *slot);
uint32_t CONTROL_ReadSlot(int devicenumber);

// Position words: per side and fielding position, an assigned bit 1 << 2s
// and a barred bit 2 << 2s for slot s. Nothing sets them in a game (their
// only setters are reached through the two "All" operations, which nothing
// calls), so every slot may drive every position.
void CONTROL_AssignPosition(int side, int slot, int position);
void CONTROL_BarPosition(int side, int slot, int position);
void CONTROL_UnassignPosition(int side, int slot, int position);
void CONTROL_UnbarPosition(int side, int slot, int position);
int CONTROL_SlotAssigned(int side, int slot, int position);
int CONTROL_SlotBarred(int side, int slot, int position);
void CONTROL_ClearAssigned(int side, int slot);
void CONTROL_ClearBarred(int side, int slot);
void CONTROL_AssignAllPositions(int side, int slot);
void CONTROL_BarAllPositions(int side, int slot);
void CONTROL_DropOtherSideSlots(int side);
int CONTROL_SlotForPosition(int side, int position);
void CONTROL_AttachAssigned(ACTORSTRUCT *actor);
void CONTROL_ClearSlotMarks(void);

// ---------------------------------------------------------------------------
// The game's controllers: 0 the keyboard, 1-3 the first three usable
// joysticks (0 and 1 only in link play).

enum {
    JOY_CONTROLLERS = 4,
    JOY_MAXBUTTONS = 10,
    JOYDEVICE_KEYBOARD = 0,
    JOYDEVICE_PAD8 = 1,     // 8 or 9 buttons
    JOYDEVICE_PAD4 = 2,     // 4 to 7
    JOYDEVICE_PAD2 = 3,     // 2 or 3
    JOYDEVICE_PAD10 = 4,    // 10 and more
};

int JOY_ReadKeyboard(int ingame, int buttoncount);
int JOY_DeviceType(int n);
int JOY_DeviceCount(void);
void JOY_BeginTextEntry(void);
void JOY_EndTextEntry(void);
void JOY_SetKeyboardMerge(int on);
// The controller whose word the keyboard joins in the game (0 when it
// joins none: then it is controller 0's alone).
int JOY_KeyboardSlot(void);
void JOY_EnableKeyboard(void);
void JOY_DisableKeyboard(void);
void JOY_ResetControllerMap(void);
void JOY_MapController(int n);
void JOY_PollAll(void);
void JOY_SetShortMenus(void);
void JOY_SetFullMenus(void);
// Back to the state at load (tests; the program enumerates once).
void JOY_Forget(void);

#endif
