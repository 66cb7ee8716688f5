// The phrase builders' small vocabulary: draws from the library generator
// and the picks of a phrase group, queued as they are made.
#ifndef GAME_AUDIO_PBPSAY_H
#define GAME_AUDIO_PBPSAY_H

#include <initializer_list>

#include "game/audio/pbp.h"
#include "game/audio/pbptables.h"

// A uniform draw 0..n-1 (one library number).
int PBP_Draw(int n);
// A draw over values 0.. with the given weights (one library number).
int PBP_Weighted(std::initializer_list<int> weights);
// The value a group's list gives, with its history.
int PBP_Pick(int group);
// The phrase id at a value of a group, -1 outside it.
int PBP_Phrase(int group, int value);
// Picks from a group and speaks the phrase; the value picked.
int PBP_Say(int group);
// Speaks the phrase at a value of a group (nothing outside it).
void PBP_SayAt(int group, int value);
void PBP_Filler(void);
// A club's phrase from a list that starts at first, through the first
// club map (nothing for a club the map does not place).
void PBP_SayClub(int first, int club);

// Queues one phrase id as it is.
inline void say(int id)
{
    PBP_QueuePhrase(id);
}

#endif
