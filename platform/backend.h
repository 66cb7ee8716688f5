// The platform's backends as one choice: "null" (headless: memory frame
// buffers, scripted input) or "sdl" (a real window, keyboard, mouse and
// game controllers through SDL2, where it was built).
#ifndef PLATFORM_BACKEND_H
#define PLATFORM_BACKEND_H

// Chooses the backends by name: 1, or 0 for an unknown name or a backend
// that cannot start here (the backends stay as they were).
int platselect(const char *name);
// Chooses by LB_PLATFORM. Unset (or empty), sdl when a display is there
// (DISPLAY or WAYLAND_DISPLAY) and a window can be opened, else null. A
// named backend that cannot start is reported on stderr and null is used.
// Returns the name chosen.
const char *platfromenv(void);
// Makes the paths named by LB_SCREENSHOT, LB_AUDIO_OUT and LB_INPUT
// absolute against the current folder, the one the program was started in:
// the program moves into its data folder later, and a relative name would
// then point inside it. Run first thing at start-up.
void platresolvepaths(void);
// The name of the backends in use.
const char *platname(void);
// 1 when the SDL backend was built into this program.
int platsdlbuilt(void);

// The program was asked to stop (a signal its handler noted, which the
// program's next wait of its own acts on). A wait of the program's thread
// on a backend's own thread gives up on that thread once it no longer
// answers, so that the program comes to that wait. Safe in a signal
// handler.
void platnotestop(void);
int platstopnoted(void);

#endif
