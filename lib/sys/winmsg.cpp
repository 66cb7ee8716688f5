// The window thread's message handlers: a table of up to 128 (message,
// handler) pairs sorted by message, guarded by the message mutex, which the
// window thread also holds while it dispatches each message. Posting to the
// main window, and the small queries about the window and the display.
#include <algorithm>
#include <mutex>

#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "lib/sys/win.h"
#include "platform/msgbox.h"

// Maps window messages to handler functions and passes activation changes on to one registered
// function. Registering, removing and looking up share one lazily made mutex; lookup is a binary
// search, so a change to the table must leave it in message order. Sending reads the main window's
// handle afresh and hands the message to the platform. The rest answers queries from the shared
// display state and connects the library's surface guard and abort box to functions defined here.
struct WINHANDLERSTRUCT {
    uint32_t message;
    WINMESSAGEFUNC handler;
};

// Only the first handlercount entries count; they hold distinct messages in ascending order.
static WINHANDLERSTRUCT handlers[WINMESSAGE_MAX]; // under the message mutex
static int handlercount;
static std::atomic<MUTEXSTRUCT *> messagelock{nullptr};
static ACTIVATEFUNC activatefunction;

void makewinmessagelock(void)
{
    static std::mutex making;
    if (messagelock.load() != nullptr)
        return;
    // Threads racing to make the mutex queue here; the second check stops a late one from
    // replacing a mutex already in use.
    std::lock_guard<std::mutex> hold(making);
    if (messagelock.load() == nullptr)
        messagelock.store(getmutex());
}

int haswinmessagelock(void)
{
    return messagelock.load() != nullptr;
}

void lockwinmessages(void)
{
    makewinmessagelock();
    entermutex(messagelock.load());
}

void unlockwinmessages(void)
{
    // Needs an earlier lockwinmessages by the same thread, which also guarantees that the mutex
    // exists.
    leavemutex(messagelock.load());
}

// The caller holds the message mutex, and the index is good only until it lets go. An empty table
// gives high = -1, so the loop is skipped and the result is -1.
static int findhandler(uint32_t message)
{
    int low = 0, high = handlercount - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        if (handlers[middle].message == message)
            return middle;
        if (handlers[middle].message < message)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// A null handler removes the entry. The result is 0 when there is nothing to remove or no room for
// a new message; replacing a handler still works in a full table, because the search comes first.
int setwinmessagefunc(uint32_t message, WINMESSAGEFUNC handler)
{
    lockwinmessages();
    int result = 1;
    int at = findhandler(message);
    if (at >= 0) {
        if (handler != nullptr) {
            handlers[at].handler = handler;
        } else {
            // Closing the gap by shifting keeps the order, so no sort is needed: removing entry 1
            // of 4 moves 2 and 3 down.
            for (int i = at; i < handlercount - 1; i++)
                handlers[i] = handlers[i + 1];
            handlercount--;
        }
    } else if (handler == nullptr || handlercount == WINMESSAGE_MAX) {
        result = 0;
    } else {
        handlers[handlercount++] = WINHANDLERSTRUCT{message, handler};
        std::sort(handlers, handlers + handlercount,
                  [](const WINHANDLERSTRUCT &a, const WINHANDLERSTRUCT &b) { return a.message < b.message; });
    }
    unlockwinmessages();
    return result;
}

WINMESSAGEFUNC getwinmessagefunc(uint32_t message)
{
    lockwinmessages();
    int at = findhandler(message);
    WINMESSAGEFUNC handler = at >= 0 ? handlers[at].handler : nullptr;
    unlockwinmessages();
    return handler;
}

int countwinmessagefuncs(void)
{
    lockwinmessages();
    int n = handlercount;
    unlockwinmessages();
    return n;
}

void resetwinmessages(void)
{
    lockwinmessages();
    // Old entries stay in the array but lie beyond the count, where no search reaches them.
    handlercount = 0;
    activatefunction = nullptr;
    unlockwinmessages();
}

// Here param comes before word, the reverse of the platform calls below. Returns 0 without a main
// window or when the platform refuses the message.
int sendwinmessage(uint32_t message, intptr_t param, uintptr_t word, int notify)
{
    logmessage(&windowchannel, 5, "sendwinmessage(%08x, %08x, %08x, %d)\n", message, (unsigned)param,
               (unsigned)word, notify);
    PLATHWND window = windisplay.mainwindow.load();
    if (window == 0)
        return 0;
    int posted = notify ? platsendnotifymessage(window, message, word, param)
                        : platpostmessage(window, message, word, param);
    if (!posted) {
        logmessage(&windowchannel, 1, "sendwinmessage = %d\n", (int)(platgetlasterror() & 0xFFFF));
        return 0;
    }
    return 1;
}

void setactivatefunc(ACTIVATEFUNC function)
{
    lockwinmessages();
    activatefunction = function;
    unlockwinmessages();
}

void callactivatefunc(int active)
{
    lockwinmessages();
    // Copied under the mutex and called after this hold ends, so a slow function does not keep the
    // mutex through it.
    ACTIVATEFUNC function = activatefunction;
    unlockwinmessages();
    if (function != nullptr)
        function(active);
}

// The library's surface-lock guard asks the display through the window
// hooks (a surface of the started display is locked) and counts the
// rasteriser driver's hold on the display lock too.
static int guardlocked(void)
{
    return windowhooks.surfacelocked() || driverdisplaylock.load() != 0;
}

static int guardmainthread(void)
{
    return ismainthread(nullptr);
}

static int abortbox(const char *caption, const char *text)
{
    // Any answer but OK, a closed box included, gives 0.
    return platmsgbox(caption, text,
                      PLATBOX_OKCANCEL | PLATBOX_ICONEXCLAMATION | PLATBOX_SYSTEMMODAL | PLATBOX_SETFOREGROUND) ==
           PLATBOX_IDOK;
}

void installlibraryhooks(void)
{
    surfaceguard.locked = guardlocked;
    surfaceguard.mainthread = guardmainthread;
    abortboxhook = abortbox;
    installfilerule();
}

int surfacelocked(void)
{
    return windisplay.lockedsurface.load() != nullptr || driverdisplaylock.load() != 0;
}

int isappactive(void)
{
    // The active flag alone is not enough: without a main window the answer is 0.
    return appactive.load() != 0 && windisplay.mainwindow.load() != 0;
}

int ismodex(void)
{
    return windisplay.modex;
}

int ispageflipping(void)
{
    return windisplay.canflip && !windisplay.placementb && !windisplay.placementd;
}

int flipchainlength(void)
{
    return windisplay.flipchain;
}

// Long drawing loops call this so other threads may take the display lock
// in between.
int refreshsurfacelock(void)
{
    // With no current surface or no relock hook there is nothing to renew, which counts as
    // success.
    if (windowcurrent.surface == nullptr || windowhooks.relock == nullptr)
        return 1;
    return windowhooks.relock();
}

void getscreensize(int32_t size[3])
{
    int width, height;
    platgetscreensize(&width, &height);
    size[0] = width;
    size[1] = height;
    size[2] = 0;
}

int detectdirectdraw(void)
{
    consoleprintf("WARNING:  detectdirectdraw NOT IMPLEMENTED IN LIBRARY.\n");
    return 1;
}

int detectdirect3d(void)
{
    consoleprintf("WARNING:  detectdirect3d NOT IMPLEMENTED IN LIBRARY.\n");
    return 1;
}

int detectdirectsound(void)
{
    consoleprintf("WARNING:  detectdirectsound NOT IMPLEMENTED IN LIBRARY.\n");
    return 1;
}
