// The SDL2 backend's game controllers and joysticks, run on the backend's
// thread (platform/sdlvideo.cpp): each device that comes is given the
// lowest free joystick id and feeds that id's position.
#ifndef PLATFORM_SDLJOY_H
#define PLATFORM_SDLJOY_H

#include <SDL.h>

void sdljoystart(void);
void sdljoystop(void);
// Handles the event if it is a controller's or joystick's.
void sdljoyevent(const SDL_Event &e);
// SDL's instance id of the device with that joystick id, -1 when none.
int sdljoyinstance(int id);

#endif
