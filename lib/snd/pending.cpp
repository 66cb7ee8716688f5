// Functions of the sound library that have not landed yet (the streamer),
// with the least behaviour the library and the game shell need.
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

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

// No speech streamer yet.
int SNDstreamqueued(void)
{
    return -1;
}
