// Controller slots and the game's joysticks, as the shell calls them.
#ifndef GAME_MATCH_CONTROL_H
#define GAME_MATCH_CONTROL_H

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

// The kinds of logical action, by the controls that ask them. A code's
// meaning belongs to its kind: the all-return and the advance are asked of
// both the runner's kind and the batter's, and test other buttons in each.
enum CONTROLACTIONKIND {
    ACTIONKIND_GAME = 1,    // strategy menus, pause, camera, crowd cues, switching player, continuing
    ACTIONKIND_FIELDER = 2, // the fielder a slot drives (the batter's slot reads its swing buttons)
    ACTIONKIND_RUNNER = 3,  // a runner's orders and slides
    ACTIONKIND_PITCHER = 4, // the pitch choice, the meter and the pickoff
    ACTIONKIND_BATTER = 5,  // the batter's swings, bunt and stance, and his orders to the runners
};

// Kind 1. A strategy menu is held open by its mode buttons (the offence
// and defence menu codes); each choice is a direction or an action button
// newly pressed while they stay down. The pickoff and pitch choices answer
// only a slot in manager mode. Two pairs of choices answer the buttons the
// menus print beside the other of the pair: the running menu's S line
// reads "Aggressive Baserunning" and its button runs cautiously, and the
// infield menu's A and D lines read "Guard Lines" and "Prep for Bunt" the
// other way round from their codes.
enum GAMEACTIONCODE {
    GAMEACTION_SWITCHPLAYER = 1,  // to the fielder nearest the ball, or a free player
    GAMEACTION_RELEASEPLAYER = 2,
    GAMEACTION_OFFENCEMENU = 3,   // held: the offensive strategy menu
    GAMEACTION_POWERSWING = 4,    // the swing menu: both first mode buttons
    GAMEACTION_NORMALSWING = 5,
    GAMEACTION_GROUNDERSWING = 6,
    GAMEACTION_SACFLYSWING = 7,
    GAMEACTION_SWINGTHROUGH = 8,
    GAMEACTION_TAKEPITCH = 9,
    GAMEACTION_STEALHOME = 10,    // the running menu, the second mode button: the runner on third goes
    GAMEACTION_STEALTHIRD = 11,   // the runner on second
    GAMEACTION_STEALSECOND = 12,  // the runner on first
    GAMEACTION_DOUBLESTEAL = 13,
    GAMEACTION_DRAGBUNT = 14,     // the bunt menu, the first mode button
    GAMEACTION_PUSHBUNT = 15,
    GAMEACTION_BUNTFORHIT = 16,
    GAMEACTION_SACBUNT = 17,
    GAMEACTION_HITANDRUN = 18,
    GAMEACTION_HITANDRUNTOO = 19, // the same buttons as 18
    GAMEACTION_CAUTIOUSRUNNING = 20, // the running menu again
    GAMEACTION_AGGRESSIVERUNNING = 21,
    GAMEACTION_DEFENCEMENU = 22,  // held: the defensive strategy menu
    GAMEACTION_OUTFIELDDEEPER = 23, // the outfield menu, the third mode button
    GAMEACTION_OUTFIELDSHALLOWER = 24,
    GAMEACTION_OUTFIELDLEFT = 25,
    GAMEACTION_OUTFIELDRIGHT = 26,
    GAMEACTION_OUTFIELDNORMAL = 27, // shaded for the batter
    GAMEACTION_INFIELDDEEPER = 28,  // the infield menu, the fourth mode button
    GAMEACTION_INFIELDSHALLOWER = 29,
    GAMEACTION_INFIELDLEFT = 30,
    GAMEACTION_INFIELDRIGHT = 31,
    GAMEACTION_INFIELDNORMAL = 32,
    GAMEACTION_DOUBLEPLAYDEPTH = 33,
    GAMEACTION_GUARDLINES = 34,
    GAMEACTION_PREPFORBUNT = 35,
    GAMEACTION_PICKOFFFIRST = 36, // a manager's pickoff menu, the first mode button
    GAMEACTION_PICKOFFSECOND = 37,
    GAMEACTION_PICKOFFTHIRD = 38,
    GAMEACTION_CALLFOUR = 39,     // defensive call 4, which the menu does not list
    GAMEACTION_PITCHAROUND = 40,  // a manager's pitch menu, the second mode button
    GAMEACTION_INTENTIONALWALK = 41,
    GAMEACTION_PITCHOUT = 42,
    GAMEACTION_SELECTPITCH = 43,
    GAMEACTION_CROWDCUE1 = 44,    // one action button alone: the crowd cues
    GAMEACTION_CROWDCUE2 = 45,
    GAMEACTION_CROWDCUE3 = 46,
    GAMEACTION_CROWDCUE4 = 47,    // no crowd sound answers it
    GAMEACTION_PAUSE = 48,
    GAMEACTION_CHANGECAMERA = 49, // a host's slot only
    GAMEACTION_CONTINUE = 50,     // moves on past a held moment or notice
};

// Kind 2. Asked of the batter's own slot, the throws and the run to base
// read his swing buttons, and the chase a swing button held with a
// direction while he is idle.
enum FIELDERACTIONCODE {
    FIELDERACTION_THROW = 51,       // the holder's throw to the base the stick names
    FIELDERACTION_HARDTHROW = 52,   // the same, hard
    FIELDERACTION_DIVE = 53,        // a running fielder dives, a standing one jumps
    FIELDERACTION_RUNTOBASE = 54,   // to the base the stick names, after its runner
    FIELDERACTION_CHASERUNNER = 55, // after the nearest runner off his base
};

// Kind 3. The "here" orders are those of the runner the slot drives: to
// the base after his, and back to his.
enum RUNNERACTIONCODE {
    RUNNERACTION_HEADFIRST = 56,
    RUNNERACTION_FEETFIRST = 57,
    RUNNERACTION_ALLADVANCE = 71,
    RUNNERACTION_ALLRETURN = 72,
    RUNNERACTION_ADVANCE = 73,      // the runner bound for the base the stick names
    RUNNERACTION_RETURN = 74,       // the runner on the base before it goes back
    RUNNERACTION_ADVANCEHERE = 75,
    RUNNERACTION_RETURNHERE = 76,   // and dives back from a lead
};

// Kind 4. The last three are asked by nothing in the game.
enum PITCHERACTIONCODE {
    PITCHERACTION_CHOOSE = 58,      // the pitch buttons (the stick on a small pad)
    PITCHERACTION_METER = 59,       // the meter without aiming
    PITCHERACTION_AIM = 60,         // the meter, the stick aiming in the zone
    PITCHERACTION_PICKOFF = 61,     // to the base the stick names
    PITCHERACTION_MODEONE = 62,     // the first mode button alone
    PITCHERACTION_MODETWO = 63,     // the second alone
    PITCHERACTION_BUTTON = 64,      // the fourth action button
};

// Kind 5: none while the first two mode buttons are held, but the
// all-return.
enum BATTERACTIONCODE {
    BATTERACTION_SWING = 65,
    BATTERACTION_BUNT = 66,
    BATTERACTION_POWERSWING = 67,
    BATTERACTION_MOVE = 68,         // held: the stick moves him in the box
    BATTERACTION_ALLRETURN = 72,    // the stick toward first alone
    BATTERACTION_ADVANCE = 73,      // as the runner's, with the batter's buttons left out
    BATTERACTION_STEAL = 77,        // the runners toward the base the stick names go with the pitch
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
