// The rasteriser driver's binding: loading the library by name, binding its
// 34 operations, the version check, starting and stopping the driver, and
// the eight host routines it calls back through.
#include "lib/sys/driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/sys/display.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/win.h"
#include "platform/display.h"
#include "platform/dynlib.h"

MOSAICDRIVERTABLE mosaicdriver;
std::atomic<int> driverdisplaylock{0};

const char *const mosaicnames[MOSAIC_ENTRIES] = {
    "MOSAIC_about",        "MOSAIC_clearwindow",  "MOSAIC_clip",          "MOSAIC_drawline",
    "MOSAIC_drawlinemesh", "MOSAIC_drawlinestrip", "MOSAIC_drawpoint",    "MOSAIC_drawpointstrip",
    "MOSAIC_drawpointmesh", "MOSAIC_drawquad",    "MOSAIC_drawquadmesh",  "MOSAIC_drawtri",
    "MOSAIC_drawtrifan",   "MOSAIC_drawtrimesh",  "MOSAIC_drawtristrip",  "MOSAIC_flushwindow",
    "MOSAIC_idle",         "MOSAIC_init",         "MOSAIC_is",            "MOSAIC_lockwindow",
    "MOSAIC_pageflip",     "MOSAIC_readrect",     "MOSAIC_restore",       "MOSAIC_selectdisplay",
    "MOSAIC_setstate",     "MOSAIC_settexture",   "MOSAIC_setvideomode",  "MOSAIC_sync",
    "MOSAIC_talloc",       "MOSAIC_treset",       "MOSAIC_tupdate",       "MOSAIC_unlockwindow",
    "MOSAIC_window",       "MOSAIC_writerect",
};

static PLATLIB driverlibrary;
static int started;
static int exitregistered;
// Why the last binding gave 0, for the caller's message.
static char bindfailure[600];

static_assert(sizeof(void *) == sizeof(void (*)(void)), "entry points are bound through data pointers");

const MOSAICHOSTTABLE mosaichosttable = {
    hostruntasks, getmainwindow, setwinmessagefunc, getwinmessagefunc,
    hostddraw,    lockdisplay,   drivermessage,     hostwindowchange,
};

int driverloaded(void)
{
    return driverlibrary != nullptr;
}

int driverstarted(void)
{
    return started;
}

const char *driverfailure(void)
{
    return bindfailure;
}

std::string driverfile(void)
{
    return platlibrarypath(driverlibrary);
}

// ---------------------------------------------------------------- binding

int MOSAIC_opendll(const char *name)
{
    snprintf(bindfailure, sizeof bindfailure, "no name given");
    if (name == nullptr)
        return 0;
    PLATLIB library = platloadlibrary(name);
    if (library == nullptr) {
        // The name as asked for says more than the name with "a" after it.
        snprintf(bindfailure, sizeof bindfailure, "%s", platlibraryerror());
        char retry[512];
        snprintf(retry, sizeof retry, "%sa", name);
        library = platloadlibrary(retry);
    }
    if (library == nullptr)
        return 0;
    bindfailure[0] = 0;
    if (driverlibrary != nullptr)
        freedriver();
    driverlibrary = library;

    // Bound aside and taken only once the version is right, so that a
    // refused driver's entries never look callable.
    MOSAICDRIVERTABLE bound;
    for (int i = 0; i < MOSAIC_ENTRIES; i++) {
        void *entry = platgetsymbol(library, mosaicnames[i]);
        memcpy((char *)&bound + i * sizeof entry, &entry, sizeof entry);
    }
    if (bound.MOSAIC_about != nullptr) {
        const void *record = bound.MOSAIC_about();
        int32_t version = MOSAIC_VERSION;
        if (record != nullptr)
            memcpy(&version, (const char *)record + MOSAIC_ABOUTVERSIONOFFSET, sizeof version);
        if (version != MOSAIC_VERSION) {
            snprintf(bindfailure, sizeof bindfailure, "interface version %d, not %d", (int)version, MOSAIC_VERSION);
            fputs("MOSAIC_opendll - DRIVER VERSION MISMATCH.\n", stdout);
            fflush(stdout);
            mosaicdriver = MOSAICDRIVERTABLE{};
            return 0;
        }
    }
    mosaicdriver = bound;
    return 1;
}

int loaddriver(const char *name)
{
    const char *chosen = getenv("MOSAIC_DRIVERNAME");
    if (chosen != nullptr && *chosen != 0)
        name = chosen;
    freedriver();
    return MOSAIC_opendll(name);
}

// A started driver is stopped first: its idle task and its window may not
// outlive its code.
void freedriver(void)
{
    if (started)
        stopdriver(1);
    if (driverlibrary != nullptr)
        platfreelibrary(driverlibrary);
    driverlibrary = nullptr;
    mosaicdriver = MOSAICDRIVERTABLE{};
}

// ---------------------------------------------------------------- start and stop

static int32_t driveridletask(int32_t, int32_t)
{
    if (mosaicdriver.MOSAIC_idle != nullptr)
        mosaicdriver.MOSAIC_idle();
    return 0;
}

static void driverexit(void)
{
    stopdriver(1);
}

static void *driverabort(void)
{
    stopdriver(1);
    displayaborthook = nullptr;
    return nullptr;
}

int startdriver(int argument)
{
    int width = screenwidth != 0 ? screenwidth : 640;
    int height = screenheight != 0 ? screenheight : 480;
    if (started)
        return 1;
    makedisplaylock();
    if (!openmainwindow(width, height, argument == 0))
        return 0;
    // A driver without an init entry cannot be started.
    if (mosaicdriver.MOSAIC_init == nullptr || mosaicdriver.MOSAIC_init() == 0) {
        closemainwindow();
        return 0;
    }
    if (mosaicdriver.MOSAIC_setstate != nullptr) {
        mosaicdriver.MOSAIC_setstate(MOSAICSTATE_ARGUMENT, argument);
        mosaicdriver.MOSAIC_setstate(MOSAICSTATE_WINDOW, (intptr_t)getmainwindow());
        mosaicdriver.MOSAIC_setstate(MOSAICSTATE_HOSTTABLE, (intptr_t)&mosaichosttable);
    }
    if (mosaicdriver.MOSAIC_idle != nullptr)
        addsystemtask(driveridletask, 1, 1);
    if (!exitregistered) {
        exitregistered = 1;
        addexitfunc(driverexit);
    }
    displayaborthook = driverabort;
    started = 1;
    return 1;
}

int stopdriver(int closewindow)
{
    if (!started)
        return 0;
    if (mosaicdriver.MOSAIC_idle != nullptr)
        removesystemtask(driveridletask);
    if (mosaicdriver.MOSAIC_restore != nullptr)
        mosaicdriver.MOSAIC_restore();
    if (closewindow)
        closemainwindow();
    started = 0;
    return 0;
}

// ---------------------------------------------------------------- host routines

int32_t hostruntasks(void)
{
    return runsystemtasks(0);
}

// A display object the driver made: the display record takes its second
// interface (a reference of its own) and counts one more display object.
// Null: the record's object is released and forgotten, and counted too.
// The result is the display layer's error code, 0 when done.
intptr_t hostddraw(void *object)
{
    if (object != nullptr) {
        PLATDD *second = nullptr;
        int32_t err = platddquery2((PLATDD *)object, &second);
        if (err != PLATDD_OK)
            return err;
        windisplay.ddraw = second;
        ddrawobjectcount++;
        return 0;
    }
    if (windisplay.ddraw != nullptr)
        platddrelease((PLATDD *)windisplay.ddraw);
    windisplay.ddraw = nullptr;
    ddrawobjectcount++;
    return 0;
}

int32_t lockdisplay(int32_t flag)
{
    MUTEXSTRUCT *lock = makedisplaylock();
    if (flag != 0) {
        takedisplaylock(lock);
        driverdisplaylock.store(flag);
    } else {
        driverdisplaylock.store(0);
        leavemutex(lock);
    }
    return flag;
}

// The driver's text is printed as it stands, never used as a format.
void drivermessage(int32_t kind, const char *text)
{
    if (text == nullptr)
        return;
    switch (kind) {
    case DRIVERMSG_FATAL:
        reportpath = nullptr;
        reportline = 0;
        fatalhook("%s", text);
        break;
    case DRIVERMSG_CONSOLE:
        consoleprintf("%s", text);
        break;
    case DRIVERMSG_OUTPUT:
        fputs(text, stdout);
        fflush(stdout);
        break;
    case DRIVERMSG_DEBUGGER:
        fputs(text, stderr); // standard error stands in for the debugger
        break;
    default:
        break;
    }
}

void hostwindowchange(int32_t code, intptr_t value)
{
    (void)value;
    if (code == 2 && windowchangehook != nullptr)
        windowchangehook();
}
