// The SDL2 backend: the player's window, keyboard, mouse and game
// controllers.
//
// One thread of its own owns everything SDL: it makes the window, pumps
// SDL's events and draws. The window shows the screen the display stand-in
// presents (the primary's front page): in full screen the whole mode, on
// the desktop the rectangle of the program's window; scaled to the SDL
// window with its aspect kept, palette modes turned into colours on the way.
// LB_FULLSCREEN=1 opens the window full screen on the desktop's display.
//
// SDL's events become the platform's: keys by scan code (PC set 1) through
// platkeyevent, the pointer in display coordinates through platmouseevent,
// the close box (and SDL's quit request, which SDL also makes of SIGTERM
// and SIGINT in a program that has not taken them itself) as the window's
// close command, focus as the user switching to or away from the program,
// game controllers and joysticks as the joystick devices (plugged and
// unplugged as they come and go).
//
// Only this backend's sources include SDL's headers.
#ifndef PLATFORM_SDL_H
#define PLATFORM_SDL_H

#include <cstdint>
#include <vector>

// Starts SDL's video and controllers on the backend's thread and installs
// the window and display backends: 1, or 0 (nothing changed, the reason
// said on stderr) when no window can be opened here or nothing can be
// drawn in one. Stopped at exit, or by platsdlstop (which
// puts the null backends back).
int platsdlstart(void);
void platsdlstop(void);
int platsdlrunning(void);

// The presenter's pace: milliseconds to wait after a picture shown at
// `nowms` when the one before was shown at `lastms` (0: none yet), so that
// pictures follow at most at the display's refresh (`hertz`, 60 when
// unknown) even where the driver does not wait for the vertical blank
// (a virtual X server): the screens' frames, and all they animate frame
// by frame, keep a display's speed.
uint32_t platsdlpresentwait(uint64_t lastms, uint64_t nowms, int hertz);
// The screen's refresh clock, in microseconds: when the refresh after one
// due at `lastus` (0: none yet) comes for a caller at `nowus`: a refresh
// period later (`hertz`, 60 when unknown), or at once for a caller who
// comes later than that or whose clock went back.
uint64_t platsdlnextrefresh(uint64_t lastus, uint64_t nowus, int hertz);

// The keyboard: SDL's scan codes (the USB usage numbers of SDL_Scancode)
// and PC set-1 scan codes with their extended flag. 0 when the key has no
// counterpart.
int platsdltopcscan(int sdlscan, int *extended);
int platpctosdlscan(int scan, int extended);

// What the window shows: the next picture drawn after the call, read back
// from the renderer before it is presented (rows of 0xRRGGBB, the
// renderer's output size), with the window's place on its screen. 1, or 0
// when no picture came within the time.
struct PLATSDLCAPTURESTRUCT {
    int width, height;
    int windowx, windowy;
    std::vector<uint32_t> pixels;
};
int platsdlcapture(PLATSDLCAPTURESTRUCT *out);

// Events pushed into SDL's queue as if the system sent them (tests). Each
// returns once the backend's thread has handled it.
void platsdlpushkey(int sdlscan, int down, int repeat);
// The pointer over the window at (x, y) in window pixels; button 1 left,
// 2 middle, 3 right (SDL's numbers) going down or up, 0 for a move.
void platsdlpushpointer(int x, int y, int button, int down);
void platsdlpushclose(void);
void platsdlpushfocus(int gained);
// A game controller's axis (SDL_GameControllerAxis numbering) on the
// device of the given joystick id.
void platsdlpushcontrolleraxis(int id, int axis, int value);
// An error of the X server's, handed to the backend's handler as Xlib hands
// it one: of the request of the given major number (X's numbering), with
// X's error code, naming the window (1) or no resource (0). 0 when the
// window is not on an X server.
int platsdlpushxerror(int request, int code, int namingwindow);
// From now on the backend's draws never end, as a display library stuck in
// a draw into a window another program destroyed; returns once one is under
// way (tests).
void platsdlstalldraws(void);

#endif
