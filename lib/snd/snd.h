// The sound library's stream calls that the game shell makes.
#ifndef LIB_SND_SND_H
#define LIB_SND_SND_H

// Ramps the music stream's volume to volume over ticks.
int SNDstreamautovol(int ticks, int volume);

// Fades the crowd ambience out over that many ticks.
void SNDcrowdfadeout(int ticks);

// Audio chunks queued in the speech streamer; negative when the streamer
// is not set up or sound is off.
int SNDstreamqueued(void);

#endif
