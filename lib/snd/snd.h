// The sound library's stream calls that the game shell makes.
#ifndef LIB_SND_SND_H
#define LIB_SND_SND_H

// Ramps the music stream's volume to volume over ticks.
int SNDstreamautovol(int ticks, int volume);

#endif
