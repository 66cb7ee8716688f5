// Functions of the sound library that have not landed yet (voices, the
// crowd ambience player, the streamer), with the least behaviour the library
// and the game shell need.
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

void iSNDvoiceclear(void)
{
}

void iSNDvoiceserve(void)
{
}

void iSNDvoicedone(int)
{
}

void iSNDvoicerepitch(void)
{
}

// No voices yet: whatever plays on a mixer channel is stopped.
void SNDstopall(void)
{
    if (!sndstate.initialised.load())
        return;
    iSNDlock();
    for (int c = 0; c < SNDMIX_CHANNELS; c++)
        if (sndmixchannels[c].active)
            iSNDmixstop(c);
    iSNDunlock();
}

// No streamer yet: always idle, silent.
int getstreamplayed(void)
{
    return sndstate.initialised.load() ? SND_ERR_NOSTREAM : SND_ERR_NOTINIT;
}

int SNDstreamgetvol(void)
{
    return sndstate.initialised.load() ? 0 : SND_ERR_NOTINIT;
}

int SNDstreamautovol(int, int)
{
    return 0;
}

void SNDcrowdfadeout(int)
{
}

// No speech streamer yet.
int SNDstreamqueued(void)
{
    return -1;
}
