// The library's random generator: six 32-bit words, an add-with-carry sum of
// them and a five-word counter. Schedules, simulated games and the user
// identity draw from it; the game's own decisions have a generator of their
// own, and presentation (crowd, organ, commentary, cameras, fireworks, the
// ball's tumble) a third, whose draws follow the frames drawn and so must
// never move the others. All are reseeded from the match's six seed words
// at every game start, so linked machines draw the same numbers.
#ifndef LIB_CMN_RANDOM_H
#define LIB_CMN_RANDOM_H

#include <cstdint>

// The next number. The main thread and the timer threads (crowd events)
// both draw, so every draw takes the generator's lock.
uint32_t getrandom(void);

// Sets the six words from one seed, and the presentation's from the same
// words. At load both stand as seedrandom(0) leaves them.
void seedrandom(uint32_t seed);

// The six words s0..s5 (s5 is the low word of the counter s1..s5) as they
// stand; the game start copies the match's seed words in unchanged.
void setrandomstate(const uint32_t words[6]);
void getrandomstate(uint32_t words[6]);

// The presentation's generator: its next number, and its six words set
// from the match's seed words (they are kept apart from the library's, so
// its draws are not the library's own).
uint32_t getpresentationrandom(void);
void setpresentationrandom(const uint32_t words[6]);

#endif
