// The platform's windows and their message queues: the stand-in for the
// desktop that the library's window thread talks to.
//
// Every thread that owns a window has one message queue. Messages posted to
// a window wait in its owner's queue until that thread takes them with
// platgetmessage and hands them to the window's procedure with
// platdispatchmessage; platpostquitmessage leaves a quit request for the
// calling thread. The machinery is the same for every backend; a backend
// (platwindowbackend) is told when windows appear, move and go, and may feed
// the queues from its own events. The null backend keeps everything in
// memory: the desktop's size, the cursor, which window the user is looking
// at (tests move that with platnullactivate).
#ifndef PLATFORM_WINDOW_H
#define PLATFORM_WINDOW_H

#include <cstdint>
#include <string>

typedef uintptr_t PLATHWND; // 0 = no window

// Window messages. Numbers below MSG_USER belong to the platform; the
// library's private messages start at MSG_USER.
enum : uint32_t {
    MSG_NULL          = 0x0000,
    MSG_DESTROY       = 0x0002,
    MSG_MOVE          = 0x0003,
    MSG_SIZE          = 0x0005,
    MSG_ACTIVATE      = 0x0006, // word: ACT_* in the low 16 bits, 1 in the high 16 when minimised
    MSG_PAINT         = 0x000F,
    MSG_CLOSE         = 0x0010,
    MSG_QUIT          = 0x0012,
    MSG_ERASEBKGND    = 0x0014,
    MSG_SETTINGCHANGE = 0x001A, // long: the setting's name (a C string) or 0
    MSG_KEYDOWN       = 0x0100, // word: virtual key; long: see keymessagelong
    MSG_KEYUP         = 0x0101,
    MSG_CHAR          = 0x0102, // word: the character
    MSG_SYSKEYDOWN    = 0x0104,
    MSG_SYSKEYUP      = 0x0105,
    MSG_SYSCOMMAND    = 0x0112, // word: SC_*
    MSG_MOUSEMOVE     = 0x0200, // word: MK_* buttons; long: x in bits 0-15, y in 16-31
    MSG_LBUTTONDOWN   = 0x0201,
    MSG_LBUTTONUP     = 0x0202,
    MSG_LBUTTONDBLCLK = 0x0203,
    MSG_RBUTTONDOWN   = 0x0204,
    MSG_RBUTTONUP     = 0x0205,
    MSG_RBUTTONDBLCLK = 0x0206,
    MSG_MBUTTONDOWN   = 0x0207,
    MSG_MBUTTONUP     = 0x0208,
    MSG_MBUTTONDBLCLK = 0x0209,
    MSG_POWERBROADCAST = 0x0218, // word: PBT_*
    MSG_USER          = 0x0400,
};

enum { ACT_INACTIVE = 0, ACT_ACTIVE = 1, ACT_CLICKACTIVE = 2 };

// System commands (the low four bits of the word are the platform's own).
enum {
    SC_MINIMIZE   = 0xF020,
    SC_MAXIMIZE   = 0xF030,
    SC_CLOSE      = 0xF060,
    SC_KEYMENU    = 0xF100,
    SC_RESTORE    = 0xF120,
    SC_SCREENSAVE = 0xF140,
};

// Power broadcasts: a request to suspend, and the answer that refuses it.
enum : uint32_t { PBT_QUERYSUSPEND = 0, BROADCAST_QUERY_DENY = 0x424D5144 };

// Mouse buttons in the word of the mouse messages.
enum { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };

// Window styles. The library keeps its style word with these bits.
enum : uint32_t {
    WSTYLE_VISIBLE     = 0x10000000,
    WSTYLE_POPUP       = 0x80000000, // no frame: full screen
    WSTYLE_CAPTION     = 0x00C00000,
    WSTYLE_BORDER      = 0x00800000,
    WSTYLE_SYSMENU     = 0x00080000,
    WSTYLE_THICKFRAME  = 0x00040000, // resizable
    WSTYLE_MINIMIZEBOX = 0x00020000,
    WSTYLE_MAXIMIZEBOX = 0x00010000,
};
enum : uint32_t {
    WSTYLEEX_TOPMOST    = 0x00000008,
    WSTYLEEX_WINDOWEDGE = 0x00000100,
    WSTYLEEX_APPWINDOW  = 0x00040000,
};

// Show commands.
enum { SHOW_HIDE = 0, SHOW_SHOW = 5, SHOW_MINIMIZE = 6, SHOW_RESTORE = 9 };

// Error codes of platgetlasterror.
enum { PLATERR_NONE = 0, PLATERR_INVALIDWINDOW = 1400, PLATERR_CLASS = 1410, PLATERR_ALREADYEXISTS = 183 };

struct PLATMSGSTRUCT {
    PLATHWND window; // 0 for a message to the thread (the quit request)
    uint32_t message;
    uintptr_t word;
    intptr_t param;
    // A key-down from the platform keyboard: the character it makes, as the
    // keyboard stood when the key went down (0 for none).
    uint32_t character;
};

typedef intptr_t (*PLATWNDPROC)(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param);

// Classes: a name and the procedure of the windows made with it. 1, or 0
// with PLATERR_CLASS when the name is taken or the backend refuses.
int platregisterclass(const char *classname, PLATWNDPROC procedure);

// Makes a window of a registered class owned by the calling thread; its
// client area is at (x, y) on the desktop with the given size (the platform
// draws no frame, so the client area is the window). 0 on failure.
PLATHWND platcreatewindow(const char *classname, const char *title, uint32_t exstyle, uint32_t style,
                          int x, int y, int width, int height);
// Sends MSG_DESTROY to the procedure, drops the window's queued messages and
// forgets it. 0 for an unknown window.
int platdestroywindow(PLATHWND window);
int platiswindow(PLATHWND window);

// Posting: 1, or 0 with PLATERR_INVALIDWINDOW. A notify message to a window
// of the calling thread runs its procedure at once; to another thread's
// window it goes ahead of the posted messages.
int platpostmessage(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param);
int platsendnotifymessage(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param);
void platpostquitmessage(int code);
// A key message of the platform keyboard, with the character it makes.
int platpostkeymessage(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param, uint32_t character);
// Waits for the calling thread's next message. 0 for the quit request
// (message MSG_QUIT), else 1.
int platgetmessage(PLATMSGSTRUCT *message);
// Takes the calling thread's next message without waiting: 1 and the
// message (MSG_QUIT for the quit request), or 0 when there is none.
int platpeekmessage(PLATMSGSTRUCT *message);
// From now on the calling thread's queue calls function (argument) whenever
// a message arrives for it, so that the thread may sleep in a wait of its
// own between platpeekmessage calls. It is called under the platform's
// lock and must not call the platform.
void platsetmessagewake(void (*function)(void *), void *argument);
// Key messages: queues the character message that a key-down makes, if
// any, to be taken next; 1 when it queued one.
int plattranslatemessage(const PLATMSGSTRUCT *message);
intptr_t platdispatchmessage(const PLATMSGSTRUCT *message);
// The platform's answer to a message the program does not handle.
intptr_t platdefwindowproc(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param);
// The error of the calling thread's last failed platform call.
unsigned platgetlasterror(void);

// Placement and activation.
int platsetclientrect(PLATHWND window, int x, int y, int width, int height);
int platgetclientrect(PLATHWND window, int *width, int *height);
int platclienttoscreen(PLATHWND window, int *x, int *y);
int platsetforegroundwindow(PLATHWND window);
int platsetactivewindow(PLATHWND window);
int platshowwindow(PLATHWND window, int command);
int platisiconic(PLATHWND window);
PLATHWND platforegroundwindow(void);
// A window of any process with that title. Another process's window comes
// back as a handle that only platshowwindow and platsetforegroundwindow
// take.
PLATHWND platfindwindow(const char *title);
// Validates the window's area (what painting does; nothing is drawn).
void platvalidatewindow(PLATHWND window);

// The pointer's picture and place.
int platshowcursor(int show); // the display count after the change
void platsetcursor(int visible);
int platsetcursorpos(int x, int y); // desktop coordinates
void platgetcursorpos(int *x, int *y);

// The desktop.
void platgetscreensize(int *width, int *height);
// Screen saver (0) and monitor power-off (1): whether each is active, and
// switching it. The platforms here have neither to switch: no-ops.
enum { PLATSETTING_SCREENSAVER = 0, PLATSETTING_POWEROFF = 1 };
int platgetsetting(int which);
void platsetsetting(int which, int on);

// The single-instance lock: a lock file named after the program and the
// user in the user's runtime folder (XDG_RUNTIME_DIR, else /tmp), held for
// the life of the process. 1 when this process took it; 0
// (PLATERR_ALREADYEXISTS) when another process holds it; -1 when it cannot
// be made, or when what stands at its name is no plain file of this user's
// (a link, a pipe, another user's file), which is left alone and named on
// standard error.
int platinstancelock(const char *name);
// The lock file's path for a name.
std::string platinstancelockpath(const char *name);

// Waits until the window's thread has handled every message queued for it
// and waits for more. Tests use it to see the effect of what they posted.
void platwaitidle(PLATHWND window);

// The backend's part. Each hook may be null.
struct PLATWINDOWBACKEND {
    const char *name;
    int (*create)(PLATHWND window, const char *title, uint32_t style, int x, int y, int width, int height);
    void (*destroy)(PLATHWND window);
    void (*place)(PLATHWND window, int x, int y, int width, int height);
    void (*show)(PLATHWND window, int command);
    void (*cursor)(int visible, int x, int y);
    // Called by platgetmessage before it sleeps on an empty queue; a backend
    // that must poll its own events returns the longest sleep in ms, or -1
    // to sleep until a message comes.
    int (*pump)(void);
};
extern const PLATWINDOWBACKEND platwindownull;
extern const PLATWINDOWBACKEND *platwindowbackend;

// The null desktop, for tests and headless runs.
struct PLATNULLDESKTOPSTRUCT {
    int screenwidth, screenheight;      // 1024 x 768 at load
    int userfocus;                      // 1: the user looks at this program's windows
    int failregisterclass;              // make the next registration fail (tests)
    int failcreatewindow;               // make the next window creation fail (tests)
};
extern PLATNULLDESKTOPSTRUCT platnulldesktop;
// The user switches to (1) or away from (0) the program: the foreground
// window gets MSG_ACTIVATE, and while away the program cannot take the
// foreground back.
void platnullactivate(int active);
// The user presses the window's close box (MSG_SYSCOMMAND SC_CLOSE).
void platnullclosebox(PLATHWND window);
// How often another process asked this one's windows to come forward.
int platnullraisecount(void);
// Back to the load-time state; no window may exist.
void platnullwindowreset(void);

#endif
