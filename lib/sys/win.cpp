// The main window and its thread: opening, replacing and closing the
// window, the message loop, and the window procedure that hands each
// message to its handler.
#include <cstdio>
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/input.h"

// Trace levels of the window channel.
enum { TRACE_WINDOW = 2, TRACE_LOOP = 6 };

std::atomic<int> appactive{0};
char windowname[WINDOWNAME_MAX];
uint32_t windowstyle = WSTYLE_VISIBLE;
std::atomic<int> windowmoves{0};
WINCHANGEFUNC windowchangehook = countwindowmove;

static int classregistered;
static std::atomic<int> requestedwidth{0}, requestedheight{0};
static THREADSTRUCT windowthread;
// The hand-over between an opener and the new window thread: 0 starting,
// 1 the start event exists and the thread waits for it, 2 released.
static std::atomic<int> startphase{2};
static std::atomic<EVENTSTRUCT *> startevent{nullptr};
static std::atomic<int> stoprequest{0};
// Set on the window thread only: the closer must not wait for itself.
static thread_local int onwindowthread;
// Whether the screen saver and power-off were active when a full-screen
// window switched them off.
static std::atomic<int> savedscreensaver{0}, savedpoweroff{0};

void callactivatefunc(int active); // winmsg.cpp
void disablescreensaver(void);

void countwindowmove(void)
{
    windowmoves.fetch_add(1);
}

// The first word of the program's command line ("DLL" when it has none).
void defaultwindowname(void)
{
    FILE *file = fopen("/proc/self/cmdline", "rb");
    size_t n = 0;
    if (file != nullptr) {
        n = fread(windowname, 1, WINDOWNAME_MAX - 1, file);
        fclose(file);
    }
    windowname[n] = 0;
    if (windowname[0] == 0)
        strcpy(windowname, "DLL");
}

static intptr_t windowprocedure(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param)
{
    WINMESSAGEFUNC handler = getwinmessagefunc(message);
    logmessage(&windowchannel, handler != nullptr ? 3 : 4, "MSG=%08x [%1x %08x %08x] %c\n", message,
               window != 0 ? 1 : 0, (unsigned)word, (unsigned)param, handler != nullptr ? '=' : ';');
    intptr_t result = 0;
    if (handler != nullptr && handler(&windisplay, window, message, word, param, &result))
        return result;
    return platdefwindowproc(window, message, word, param);
}

// Made on the window thread, which owns the window.
static PLATHWND createmainwindow(void)
{
    int fullscreen = windisplay.fullscreen.load();
    uint32_t style = windowstyle;
    uint32_t exstyle;
    int x, y, width = requestedwidth.load(), height = requestedheight.load();
    if (fullscreen) {
        exstyle = WSTYLEEX_TOPMOST;
        style |= WSTYLE_POPUP;
        x = y = 0;
        platgetscreensize(&width, &height);
    } else {
        exstyle = WSTYLEEX_APPWINDOW;
        style |= WSTYLE_CAPTION | WSTYLE_SYSMENU | WSTYLE_MINIMIZEBOX;
        if (graphicsflags & GRAPHICS_RESIZABLE) {
            style |= WSTYLE_MAXIMIZEBOX | WSTYLE_THICKFRAME;
        } else {
            style |= WSTYLE_BORDER;
            exstyle |= WSTYLEEX_WINDOWEDGE;
        }
        // Off the desktop until openmainwindow centres it.
        if (windisplay.clientx.load() == 0 && windisplay.clienty.load() == 0) {
            windisplay.clientx.store(-8192);
            windisplay.clienty.store(-8192);
        }
        x = windisplay.clientx.load();
        y = windisplay.clienty.load();
    }
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] creating new window @ %d,%d size=%dx%d\n", x, y, width,
               height);
    PLATHWND window = platcreatewindow(windowname, windowname, exstyle, style, x, y, width, height);
    if (window == 0)
        return 0;
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] created new window\n");
    platsetcursor(0);
    if (fullscreen)
        platshowcursor(0);
    keywindowcreated();
    return window;
}

// Wakes the window thread's wait when a message arrives for it.
static void wakewindowthread(void *event)
{
    signalevent((EVENTSTRUCT *)event);
}

static void endwindow(PLATHWND window)
{
    if (windisplay.ddraw != nullptr && windisplay.modelist != nullptr) {
        logmessage(&windowchannel, TRACE_WINDOW, "Dispose library DirectDraw\n");
        disposewindisplay(&windisplay);
    }
    logmessage(&windowchannel, TRACE_WINDOW, "Destroy window\n");
    platdestroywindow(window);
    PLATHWND expected = window;
    windisplay.mainwindow.compare_exchange_strong(expected, 0);
}

static void windowthreadmain(void)
{
    onwindowthread = 1;
    PLATHWND window = createmainwindow();
    EVENTSTRUCT *start = createevent();
    startevent.store(start);
    startphase.store(1);
    int released = waitevent(start) != nullptr;
    closeobject(start);
    if (!released) { // the program is ending before the window was taken
        if (window != 0)
            platdestroywindow(window);
        startevent.store(nullptr);
        startphase.store(2);
        return;
    }
    if (window != 0)
        windisplay.mainwindow.store(window);
    stoprequest.store(0);
    startevent.store(nullptr);
    startphase.store(2);
    if (window == 0) {
        // Without a window there is nothing to run a loop for; the opener
        // sees the handle stay 0.
        logmessage(&windowchannel, 1, "[WIND] window creation failed\n");
        return;
    }
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] starting message loop\n");

    EVENTSTRUCT *wake = createevent();
    platsetmessagewake(wakewindowthread, wake);
    int fullscreen = windisplay.fullscreen.load();
    if (fullscreen) {
        platsetforegroundwindow(window);
        windisplay.clientx.store(0);
        windisplay.clienty.store(0);
    } else {
        int x = 0, y = 0;
        platclienttoscreen(window, &x, &y);
        windisplay.clientx.store(x);
        windisplay.clienty.store(y);
    }
    platsetactivewindow(window);
    appactive.store(1);

    while (windisplay.mainwindow.load() == window) {
        PLATMSGSTRUCT message;
        if (!platpeekmessage(&message)) {
            if (waitevent(wake) == nullptr && stoprequested()) {
                endwindow(window); // the program is ending
                break;
            }
            continue;
        }
        if (message.message == MSG_QUIT) {
            logmessage(&windowchannel, TRACE_WINDOW, "quit message recieved - installing windowsexittask\n");
            addsystemtask(windowsexittask, 1, 10);
        } else {
            logmessage(&windowchannel, TRACE_LOOP, "GetMsg@%08x::\n", (unsigned)timerticks.load());
            lockwinmessages();
            if (!keyscanmode.load() &&
                (message.message == MSG_KEYDOWN || message.message == MSG_SYSKEYDOWN)) {
                if (keytranslate(message.message, (int)message.word) == 0)
                    plattranslatemessage(&message);
            }
            platdispatchmessage(&message);
            unlockwinmessages();
            logmessage(&windowchannel, TRACE_LOOP, "GMDone@%08x!!\n", (unsigned)timerticks.load());
        }
        if (stoprequest.load()) {
            stoprequest.store(0);
            endwindow(window);
        }
        if (fullscreen && windisplay.mainwindow.load() == window) {
            if (appactive.load()) {
                if (!surfacelocked())
                    platshowcursor(0);
            } else if (!platisiconic(window)) {
                platsetforegroundwindow(window);
            }
        }
    }
    platsetmessagewake(nullptr, nullptr);
    closeobject(wake);
    logmessage(&windowchannel, TRACE_WINDOW, "message loop terminated\n");
}

static void registerlibraryhandlers(void)
{
    static const struct {
        uint32_t message;
        WINMESSAGEFUNC handler;
    } library[] = {
        {MSG_ACTIVATE, lib_activate},
        {MSG_SIZE, lib_winchange},
        {MSG_MOVE, lib_winchange},
        {MSG_CLOSE, lib_close},
        {MSG_DESTROY, lib_windestroyed},
        {MSG_PAINT, lib_paint},
        {MSG_ERASEBKGND, lib_erasebackground},
        {MSG_SETTINGCHANGE, lib_setchange},
        {MSG_SYSCOMMAND, lib_syscommand},
        {WINMSG_STOPTHREAD, lib_stopthread},
        {MSG_CHAR, lib_char},
        {MSG_KEYDOWN, lib_keydown},
        {MSG_SYSKEYDOWN, lib_keydown},
        {MSG_KEYUP, lib_keyup},
        {MSG_SYSKEYUP, lib_keyup},
        {MSG_LBUTTONDOWN, lib_mbutton},
        {MSG_MBUTTONDOWN, lib_mbutton},
        {MSG_RBUTTONDOWN, lib_mbutton},
        {MSG_LBUTTONDBLCLK, lib_mbutton},
        {MSG_MBUTTONDBLCLK, lib_mbutton},
        {MSG_RBUTTONDBLCLK, lib_mbutton},
        {MSG_LBUTTONUP, lib_mouse},
        {MSG_MBUTTONUP, lib_mouse},
        {MSG_RBUTTONUP, lib_mouse},
        {MSG_MOUSEMOVE, lib_mouse},
        {MSG_POWERBROADCAST, lib_power},
    };
    for (const auto &entry : library)
        setwinmessagefunc(entry.message, entry.handler);
}

// Polls with yields while the system tasks keep running.
static void waitwhile(const std::atomic<int> &word, int value)
{
    while (word.load() == value) {
        runsystemtasks(0);
        sleepms(0);
    }
}

// A window thread whose window was ended on that thread itself (from a
// handler, or an exit that began there) leaves its loop alone: the next
// opener or closer on another thread joins it.
static void joinendedwindowthread(void)
{
    if (!onwindowthread && windisplay.mainwindow.load() == 0 && windowthread.handle != nullptr)
        removethread(&windowthread);
}

PLATHWND openmainwindow(int width, int height, int fullscreen)
{
    makewinmessagelock();
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] openmainwindow(%d,%d,%d)\n", width, height, fullscreen);
    fullscreen = fullscreen != 0;
    if (!classregistered) {
        if (windowname[0] == 0)
            defaultwindowname();
        if (!platregisterclass(windowname, windowprocedure)) {
            FATAL("win\\startup", "initgraphics - FAILED WINDOWS CALL REGISTERCLASS (%d)", (int)platgetlasterror());
            return 0;
        }
        initkeyqueue();
        classregistered = 1;
        registerlibraryhandlers();
        // A script of scripted input starts with the program's first window.
        platinputscriptfromenv();
    } else if (windisplay.mainwindow.load() != 0 && windisplay.fullscreen.load() != fullscreen) {
        centrewindow(width, height);
        return 1;
    }

    joinendedwindowthread();
    windisplay.fullscreen.store(fullscreen);
    appactive.store(1);
    requestedwidth = width;
    requestedheight = height;
    THREADSTRUCT record;
    startphase.store(0);
    if (!createthread(windowthreadmain, 0, 1, -1, &record)) {
        startphase.store(2);
        return 0;
    }
    waitwhile(startphase, 0);
    if (windisplay.mainwindow.load() != 0)
        closemainwindow();
    EVENTSTRUCT *start = startevent.load();
    if (start != nullptr)
        signalevent(start);
    waitwhile(startphase, 1);
    windowthread = record;

    PLATHWND window = windisplay.mainwindow.load();
    if (window == 0) {
        removethread(&windowthread); // it has ended: join it
        return 0;
    }
    if (fullscreen) {
        disablescreensaver();
    } else {
        platsetforegroundwindow(window);
        centrewindow(width, height);
        savedscreensaver = savedpoweroff = 0;
    }
    return window;
}

void closemainwindow(void)
{
    PLATHWND window = windisplay.mainwindow.load();
    if (window == 0) {
        joinendedwindowthread();
        return;
    }
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] closemainwindow\n");
    if (savedscreensaver)
        platsetsetting(PLATSETTING_SCREENSAVER, 1);
    if (savedpoweroff)
        platsetsetting(PLATSETTING_POWEROFF, 1);
    savedscreensaver = savedpoweroff = 0;
    if (onwindowthread) {
        // Called from the window thread itself (a handler, or the program's
        // exit begun there): a stop request would wait for this very
        // thread. The window ends here; the loop sees it gone and ends.
        endwindow(window);
        logmessage(&windowchannel, TRACE_WINDOW, "[WIND] main window has closed\n");
        return;
    }
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] stopping main window thread\n");
    sendwinmessage(WINMSG_STOPTHREAD, 0, 0, 0);
    while (windisplay.mainwindow.load() != 0) {
        runsystemtasks(0);
        sleepms(0);
    }
    // The thread leaves its loop once the handle is gone: join it.
    if (windowthread.handle != nullptr)
        removethread(&windowthread);
    logmessage(&windowchannel, TRACE_WINDOW, "[WIND] main window has closed\n");
}

void setwindowrect(int x, int y, int width, int height)
{
    platsetclientrect(windisplay.mainwindow.load(), x, y, width, height);
    windisplay.clientx.store(x);
    windisplay.clienty.store(y);
    requestedwidth = width;
    requestedheight = height;
}

void centrewindow(int width, int height)
{
    int screenw, screenh;
    platgetscreensize(&screenw, &screenh);
    setwindowrect((screenw - width) / 2, (screenh - height) / 2, width, height);
}

void fullscreenwindow(void)
{
    int screenw, screenh;
    platgetscreensize(&screenw, &screenh);
    setwindowrect(0, 0, screenw, screenh);
}

// The settings a full-screen window switched off, switched off again after
// the system changed its settings.
void disablescreensaver(void)
{
    savedscreensaver = platgetsetting(PLATSETTING_SCREENSAVER);
    savedpoweroff = platgetsetting(PLATSETTING_POWEROFF);
    if (savedscreensaver)
        platsetsetting(PLATSETTING_SCREENSAVER, 0);
    if (savedpoweroff)
        platsetsetting(PLATSETTING_POWEROFF, 0);
}

void requestwindowstop(void)
{
    stoprequest.store(1);
}
