// Functions of the sound library that have not landed yet, with the least
// behaviour the game shell needs.
#include "lib/snd/snd.h"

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
