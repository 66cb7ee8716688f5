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
void JOY_Enumerate(void);
// The controller word of a slot's device (0 the keyboard), one bit per
// button or direction.
uint32_t JOY_ReadController(int slot, int mode);
// 1 when controller n can be used (controller 0, the keyboard, always).
int JOY_IsPresent(int n);
// A controller slot's control mode.
int CONTROL_SlotMode(int slot);

#endif
