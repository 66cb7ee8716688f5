// Fuzz support: the sound library made ready to register banks and play
// them without a driver, window or timer. The mixer is started at 16-bit
// stereo 22,050 Hz; tests call iSNDmixbuf and the voice update themselves.
#ifndef LIB_SND_SNDFUZZ_H
#define LIB_SND_SNDFUZZ_H

#include <cstdarg>

#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/threads.h"

// Fatal reports come back: the paths after them are fuzzed too.
inline void fuzzquietfatal(const char *, ...)
{
}

inline void fuzzsoundready(void)
{
    fatalhook = fuzzquietfatal;
    sndstate.lock = getmutex();
    iSNDclearslots();
    sndplatform.rate = 22050;
    sndplatform.mode = 0x808;
    iSNDmixinit(0x808, iSNDvoicedone);
    sndstate.initialised.store(1);
}

// One server tick's worth of mixing (224 frames, or fewer for a target whose
// subject is the tick's logic rather than the mixer) and voice updates.
inline void fuzzserve(int frames = 224)
{
    static int16_t out[2 * 224];
    iSNDlock();
    iSNDmixbuf(out, frames < 224 ? frames : 224);
    if (sndstate.crowdservice != nullptr)
        sndstate.crowdservice();
    iSNDvoiceserve();
    iSNDunlock();
}

#endif
