// Starting and stopping the sound library.
#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/iocoord.h"
#include "lib/sys/win.h"

SNDSTATESTRUCT sndstate;

static const char INITPATH[] = "snd\\sinit";

void iSNDclearslots(void)
{
    iSNDvoiceclear();
    for (SNDBANKSLOTSTRUCT &bank : sndbanks)
        bank = SNDBANKSLOTSTRUCT{};
    sndstate.timerticks = 0;
    sndstate.serverticks.store(0);
    sndstate.lastrate = 0; // the server takes the timer's count afresh
    sndstate.mastervolume = 127;
}

// The one flag of a word that the list prefers, or 0.
static int pick(int flags, const int *order, int n)
{
    for (int i = 0; i < n; i++)
        if (flags & order[i])
            return order[i];
    return 0;
}

int iSNDinitformat(int mode, int drivertype)
{
    int loaded = iSNDloaddll();
    if (loaded != 0)
        return loaded;
    int caps = iSNDdrivercaps(drivertype);
    int flags = mode == -1 ? caps : mode & caps;
    static const int formats[4] = {8, 2, 4, 1};
    static const int rates[6] = {0x800, 0x1000, 0x400, 0x2000, 0x200, 0x100};
    int format = pick(flags, formats, 4);
    if (format == 0) {
        FATAL(INITPATH, "SNDinit - NO FORMAT FLAG WAS SET, OR FORMAT IS NOT SUPPORTED BY HARDWARE.\n");
        return SND_ERR_ARGUMENT;
    }
    int rate = pick(flags, rates, 6);
    if (rate == 0) {
        FATAL(INITPATH, "SNDinit - NO RATE FLAG WAS SET, OR RATE IS NOT SUPPORTED BY HARDWARE.\n");
        return SND_ERR_ARGUMENT;
    }
    int resolved = format | rate;
    if (mode != -1 && (mode & caps & ZUCSND_OPTION))
        resolved |= ZUCSND_OPTION;
    return resolved;
}

// Frees the sound lock; the library is not initialised without it.
static void freelock(void)
{
    sndstate.initialised.store(0);
    // A loader may have fetched the streamer's read service just before the
    // shutdown: it finishes with the lock before the lock goes.
    setreadservice(nullptr);
    awaitreadservice();
    freemutex(sndstate.lock);
    sndstate.lock = nullptr;
}

int SNDinit(int mode, int drivertype)
{
    if (sndstate.initialised.load())
        return 0;
    sndstate.lock = getmutex();
    sndstate.nesting.store(0);
    sndstate.pending.store(0);
    iSNDclearslots();
    int resolved = iSNDinitformat(mode, drivertype);
    int result = resolved < 0 ? resolved : iSNDplatforminit(resolved, drivertype);
    if (result < 0) {
        // A failed start gives its lock back, so that a later SNDinit
        // starts clean.
        iSNDplatformrestore();
        freelock();
        return result;
    }
    sndstate.initialised.store(1);
    return 0;
}

int SNDrestore(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    SNDstopall();
    if (sndstate.crowdrestore != nullptr)
        sndstate.crowdrestore();
    if (sndstate.bankremoveall != nullptr)
        sndstate.bankremoveall();
    if (sndstate.streamrestore != nullptr)
        sndstate.streamrestore();
    int result = iSNDplatformrestore();
    // The lock goes in every case, and "initialised" with it.
    freelock();
    return result;
}

int SNDreinit(int mode, int drivertype)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (iSNDplatformstop() < 0)
        return SND_ERR_NOTINIT;
    static const int rates[6] = {0x800, 0x400, 0x1000, 0x2000, 0x200, 0x100};
    static const int hz[6] = {22050, 16000, 32000, 44100, 11025, 8000};
    int rate = 0;
    for (int i = 0; i < 6; i++)
        if (mode & rates[i]) {
            rate = hz[i];
            break;
        }
    if (rate == 0) {
        FATAL(INITPATH, "SNDreinit - NO VALID RATE PASSED IN.\n");
        return SND_ERR_ARGUMENT;
    }
    // The rate re-pitches the voices the server plays: set with them, inside
    // the lock.
    iSNDlock();
    sndplatform.mode = mode;
    sndplatform.rate = rate;
    iSNDmixformat(mode);
    iSNDvoicerepitch();
    iSNDunlock();
    if (drivertype == -1)
        drivertype = snddriver.directcaps((intptr_t)getmainwindow()) > 0 ? SND_DRIVER_DIRECTSOUND
                                                                           : SND_DRIVER_WAVEOUT;
    if (drivertype != SND_DRIVER_DIRECTSOUND && drivertype != SND_DRIVER_WAVEOUT) {
        FATAL(INITPATH, "iSNDplatformreinit - DRIVER TYPE IS INVALID FOR THIS PLATFORM.\n");
        return SND_ERR_ARGUMENT;
    }
    sndplatform.activetype.store(drivertype);
    iSNDplatformstart();
    return 0;
}
