// The platform layer: binding the sound driver by name, starting and
// stopping its output on the window thread, activation changes, and the
// driver's serve call on every server tick.
#include <cstdarg>
#include <cstdio>

#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/display.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/dynlib.h"

// Shared between the calling thread and the window-thread worker: requestedmode and requestedtype
// go in, result and done come back. activetype picks the driver family for serve, stop and start;
// at 0 none of them reaches the driver.
SNDPLATFORMSTRUCT sndplatform;
// Empty until iSNDloaddll has found every entry, and emptied again by iSNDfreedll, so calls
// through it need a successful load first.
SNDDRIVERSTRUCT snddriver;
const char *snddrivername = "zucsnd.dll";
// Read at each output start. It is 0 until set, a value iSNDsetreverb passes over.
int sndreverbpreset;

static PLATLIB driverlibrary;
static const char DRIVERPATH[] = "snd\\sdriver";

// The fatal routine handed to the driver: the program's own.
static void driverfatal(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    SETREPORT(DRIVERPATH);
    // The finished text goes through "%s" so that a percent sign in it is not taken for a format a
    // second time.
    fatalhook("%s", text);
}

static void *entry(const char *name)
{
    return platgetsymbol(driverlibrary, name);
}

int iSNDloaddll(void)
{
    // Repeated calls cost nothing, which matters because one SNDinit gets here three times: from
    // iSNDinitformat, iSNDdrivercaps and iSNDplatforminit.
    if (driverlibrary != nullptr)
        return 0;
    PLATLIB library = platloadlibrary(snddrivername);
    if (library == nullptr) {
        FATAL(DRIVERPATH, "iSNDloaddll - COULD NOT LOAD/FIND ZUCSND.DLL. THIS SHOULD BE IN THE SAME DIRECTORY AS THE "
                          "GAME.\n");
        return SND_ERR_STATE;
    }
    // Stored before the version check because entry looks names up in driverlibrary and
    // iSNDfreedll releases it on a mismatch.
    driverlibrary = library;
    ZUCSNDVERSIONFUNC version = (ZUCSNDVERSIONFUNC)entry(ZUCSND_VERSIONNAME);
    // A driver without a version entry counts as version 0 and is refused by the same test.
    int32_t found = version != nullptr ? version() : 0;
    if (found != ZUCSND_VERSION) {
        iSNDfreedll();
        // The major number sits in the upper 16 bits and the minor in the lower: 0x00020005 is
        // reported as 2.5.
        FATAL(DRIVERPATH, "iSNDloaddll - ZUCSND.DLL VERSION MISMATCH. REQUIRED %i.%i, FOUND %i.%i.\n", 3, 0,
              (int)((uint32_t)found >> 16), (int)(found & 0xFFFF));
        return SND_ERR_VERSION;
    }
    // Each family's set-functions entry is called as soon as it is found.
    SNDDRIVERSTRUCT d;
    ZUCSNDSETFUNCTIONS wset = (ZUCSNDSETFUNCTIONS)entry("iSNDwaveoutsetfunctions_");
    if (wset != nullptr)
        wset(iSNDmixbuf, driverfatal, consoleprintf);
    // The entries gather in a local table, so a driver that turns out incomplete leaves snddriver
    // empty instead of half filled.
    d.waveoutcaps = (ZUCSNDCAPS)entry("iSNDwaveoutcaps_");
    d.waveoutstart = (ZUCSNDSTART)entry("iSNDwaveoutstart_");
    d.waveoutstop = (ZUCSNDSTOP)entry("iSNDwaveoutstop_");
    d.waveoutserve = (ZUCSNDSERVE)entry("iSNDwaveoutserve_");
    ZUCSNDSETFUNCTIONS dset = (ZUCSNDSETFUNCTIONS)entry("iSNDdirectsetfunctions_");
    if (dset != nullptr)
        dset(iSNDmixbuf, driverfatal, consoleprintf);
    d.directcaps = (ZUCSNDCAPS)entry("iSNDdirectcaps_");
    d.directstart = (ZUCSNDSTART)entry("iSNDdirectstart_");
    d.directstop = (ZUCSNDSTOP)entry("iSNDdirectstop_");
    d.directserve = (ZUCSNDSERVE)entry("iSNDdirectserve_");
    // All eleven entries are needed; a driver lacking one is refused as a
    // driver of the wrong version.
    if (wset == nullptr || dset == nullptr || !d.waveoutcaps || !d.waveoutstart || !d.waveoutstop ||
        !d.waveoutserve || !d.directcaps || !d.directstart || !d.directstop || !d.directserve) {
        iSNDfreedll();
        FATAL(DRIVERPATH, "iSNDloaddll - ZUCSND.DLL VERSION MISMATCH. REQUIRED %i.%i, FOUND %i.%i.\n", 3, 0,
              (int)((uint32_t)found >> 16), (int)(found & 0xFFFF));
        return SND_ERR_VERSION;
    }
    snddriver = d;
    return 0;
}

void iSNDfreedll(void)
{
    // The table is emptied before the library goes, so no pointer into unloaded code remains. With
    // nothing loaded the call changes nothing.
    snddriver = SNDDRIVERSTRUCT{};
    if (driverlibrary != nullptr)
        platfreelibrary(driverlibrary);
    driverlibrary = nullptr;
}

int iSNDdrivercaps(int drivertype)
{
    if (iSNDloaddll() != 0)
        return 0;
    PLATHWND window = getmainwindow();
    int caps;
    if (drivertype == SND_DRIVER_DIRECTSOUND)
        caps = snddriver.directcaps((intptr_t)window);
    else if (drivertype == SND_DRIVER_WAVEOUT)
        caps = snddriver.waveoutcaps((intptr_t)window);
    else {
        // With no family named, direct comes first and waveout is asked only when direct answers
        // exactly 0.
        caps = snddriver.directcaps((intptr_t)window);
        if (caps == 0)
            caps = snddriver.waveoutcaps((intptr_t)window);
    }
    // Adds 0x10000 to a non-zero answer. A small negative code already has that bit set, so -3
    // comes back as -3; 0 also stands for a driver that did not load.
    return caps != 0 ? caps | 0x10000 : 0;
}

void iSNDdriverserve(void)
{
    switch (sndplatform.activetype.load()) {
    case SND_DRIVER_DIRECTSOUND: snddriver.directserve(); break;
    case SND_DRIVER_WAVEOUT: snddriver.waveoutserve(); break;
    }
}

static int rateofmode(int mode)
{
    // The order decides when a mode carries several rate bits: 0x2800 holds 0x2000 and 0x800 and
    // gives 22050, as 0x800 is listed first.
    static const struct {
        int bit, rate;
    } rates[6] = {{0x800, 22050}, {0x400, 16000}, {0x1000, 32000}, {0x2000, 44100}, {0x200, 11025}, {0x100, 8000}};
    for (auto r : rates)
        if (mode & r.bit)
            return r.rate;
    return 0;
}

void iSNDsetreverb(int preset)
{
    // Other presets leave the reverb as it is. sndplatform.rate must already be set, which is why
    // the worker stores the rate before calling this.
    switch (preset) {
    case 10: case 20: case 30: case 40: case 50: case 100: case 110: case 120:
        iSNDfxinitreverb(sndplatform.rate, preset);
        break;
    }
}

static void restoreatexit(void)
{
    // After an ordinary shutdown this merely returns SND_ERR_NOTINIT, so the exit function may
    // stay registered.
    SNDrestore();
}

// Output start (argument 0) and stop (non-zero), on the window thread.
static int platformworker(uintptr_t stopping)
{
    PLATHWND window = getmainwindow();
    if (stopping) {
        // The timer service and the activation function are taken away before the driver stops, as
        // both lead into it. The flags let a second stop pass over them.
        if (sndplatform.serverregistered) {
            settimerservice(nullptr);
            sndplatform.serverregistered = 0;
        }
        if (sndplatform.activateregistered) {
            setactivatefunc(nullptr);
            sndplatform.activateregistered = 0;
        }
        switch (sndplatform.activetype.load()) {
        case SND_DRIVER_DIRECTSOUND: snddriver.directstop(); break;
        case SND_DRIVER_WAVEOUT: snddriver.waveoutstop(); break;
        }
        sndplatform.activetype.store(0);
        return 0;
    }

    int type = 0;
    // Stays 0 on every early return below, so a failed start leaves no active family behind.
    sndplatform.activetype.store(0);
    // Zero or negative direct capabilities lead on to waveout, unless the caller asked for direct
    // by type.
    if (sndplatform.requestedtype != SND_DRIVER_WAVEOUT && snddriver.directcaps((intptr_t)window) > 0)
        type = SND_DRIVER_DIRECTSOUND;
    if (type == 0) {
        if (sndplatform.requestedtype == SND_DRIVER_DIRECTSOUND) {
            FATAL(DRIVERPATH, "SNDinit - SND_DRIVER_DIRECTSOUND IS NOT A VALID DRIVER.\n");
            return SND_ERR_NOTINIT;
        }
        int caps = snddriver.waveoutcaps((intptr_t)window);
        // A negative driver code goes back unchanged and becomes SNDinit's result, whereas 0 turns
        // into SND_ERR_NOTINIT.
        if (caps < 0)
            return caps;
        if (caps == 0)
            return SND_ERR_NOTINIT;
        type = SND_DRIVER_WAVEOUT;
    }
    int rate = rateofmode(sndplatform.requestedmode);
    if (rate == 0) {
        FATAL(DRIVERPATH, "SNDinit - NO VALID RATE PASSED IN.\n");
        return SND_ERR_ARGUMENT;
    }
    sndplatform.rate = rate;
    sndplatform.mode = sndplatform.requestedmode;
    // Stopping leaves this flag set, so a restarted library does not add the exit function twice.
    if (!sndplatform.exitregistered) {
        sndplatform.exitregistered = 1;
        addexitfunc(restoreatexit);
    }
    // The mixer and reverb are ready before the driver starts, since the driver was handed
    // iSNDmixbuf and may ask for sound from then on.
    iSNDmixinit(sndplatform.mode, iSNDvoicedone);
    iSNDsetreverb(sndreverbpreset);
    int started = type == SND_DRIVER_DIRECTSOUND ? snddriver.directstart(sndplatform.mode, (intptr_t)window)
                                                 : snddriver.waveoutstart(sndplatform.mode, (intptr_t)window);
    if (started < 0)
        return SND_ERR_STATE;
    sndplatform.activetype.store(type);
    // The server and the activation function are registered by every start
    // after a stop took them away, or the library would run silent after
    // its first restart.
    if (!sndplatform.serverregistered) {
        sndplatform.serverregistered = 1;
        settimerservice(iSNDserver);
    }
    if (!sndplatform.activateregistered) {
        sndplatform.activateregistered = 1;
        setactivatefunc(iSNDactivate);
    }
    return 0;
}

static int soundstartmessage(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t word, intptr_t, intptr_t *result)
{
    // The result is written before done is set; runonwindowthread reads it only after seeing done.
    sndplatform.result = platformworker(word);
    *result = 0;
    sndplatform.done.store(1);
    return 1;
}

// Runs the worker on the window thread and waits for it; when the message
// cannot be sent the work is done on the calling thread.
static int runonwindowthread(uintptr_t stopping)
{
    // Cleared before sending, or the wait below could end at once on the flag of an earlier run.
    sndplatform.done.store(0);
    setwinmessagefunc(WINMSG_SOUNDSTART, soundstartmessage);
    if (!sendwinmessage(WINMSG_SOUNDSTART, 0, stopping, 0))
        return platformworker(stopping);
    while (!sndplatform.done.load())
        sleepms(0);
    return sndplatform.result;
}

int iSNDplatforminit(int mode, int drivertype)
{
    // Parked here because the message carries just the start or stop argument; the worker picks
    // them up on the window thread.
    sndplatform.requestedmode = mode;
    sndplatform.requestedtype = drivertype;
    int loaded = iSNDloaddll();
    if (loaded != 0)
        return loaded;
    // The server runs from the timer service, so without a timer rate nothing would serve the
    // output.
    if (timerhz.load() == 0) {
        FATAL(DRIVERPATH, "SNDinit - ZUC TIMER MUST BE INITIALIZED BEFORE SNDINIT.\n");
        return SND_ERR_PREREQUISITE;
    }
    if (getmainwindow() == 0) {
        FATAL(DRIVERPATH, "SNDinit - ZUC GRAPHICS MUST BE INITIALIZED BEFORE SNDINIT.\n");
        return SND_ERR_PREREQUISITE;
    }
    return runonwindowthread(0);
}

int iSNDplatformrestore(void)
{
    sndplatform.done.store(0);
    int result;
    // True after a start that failed early: there is no output to stop, so no message is sent, but
    // the driver is still freed below.
    if (sndplatform.activetype.load() == 0 && !sndplatform.serverregistered)
        result = SND_ERR_NOTINIT;
    else
        result = runonwindowthread(1);
    // Comes last because the worker's stop calls go through the table that this empties.
    iSNDfreedll();
    return result;
}

// Stop and start of the running output for SNDreinit and activation: the
// direct family inside the sound lock, waveout outside it.
int iSNDplatformstop(void)
{
    // activetype is kept, so iSNDplatformstart can resume the same family; SNDreinit stores its
    // new type between the two calls.
    switch (sndplatform.activetype.load()) {
    case SND_DRIVER_DIRECTSOUND:
        iSNDlock();
        snddriver.directstop();
        iSNDunlock();
        return 0;
    case SND_DRIVER_WAVEOUT: snddriver.waveoutstop(); return 0;
    }
    return SND_ERR_NOTINIT;
}

int iSNDplatformstart(void)
{
    PLATHWND window = getmainwindow();
    int started = 0;
    switch (sndplatform.activetype.load()) {
    case SND_DRIVER_DIRECTSOUND:
        iSNDlock();
        started = snddriver.directstart(sndplatform.mode, (intptr_t)window);
        iSNDunlock();
        break;
    case SND_DRIVER_WAVEOUT: started = snddriver.waveoutstart(sndplatform.mode, (intptr_t)window); break;
    default: return SND_ERR_NOTINIT;
    }
    // The driver's own negative code is folded into SND_ERR_STATE, as in platformworker.
    return started < 0 ? SND_ERR_STATE : 0;
}

void iSNDactivate(int active)
{
    switch (sndplatform.activetype.load()) {
    case SND_DRIVER_DIRECTSOUND:
    case SND_DRIVER_WAVEOUT:
        if (active)
            iSNDplatformstart();
        else
            iSNDplatformstop();
        break;
    }
}
