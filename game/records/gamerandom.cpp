// The game's random generator. It runs the library generator's algorithm on
// words of its own, except for the carry of the middle three additions: the
// carry is 1 exactly when the new word is below the old one, so a carry-in
// of 1 onto a running sum of 0xFFFFFFFF carries nothing. Linked machines
// rely on every bit of it.
#include "game/records/gamerecords.h"

uint32_t gamerandom[6] = {0xF22D0E56, 0x883126E9, 0xC624DD2F, 0x0702C49C, 0x9E353F7D, 0x6FDF3B64};

uint32_t GAME_RandomNext(void)
{
    uint32_t *w = gamerandom;
    uint32_t t = w[5] + w[4];
    uint32_t c = (t < w[5] || t < w[4]) ? 1 : 0;
    w[4] = t;
    for (int i = 3; i >= 1; i--) {
        uint32_t old = w[i];
        t = t + old + c;
        c = t < old ? 1 : 0;
        w[i] = t;
    }
    t = t + w[0] + c;
    // The counter w1..w5 counts on from the words just written.
    if (++w[5] == 0 && ++w[4] == 0 && ++w[3] == 0 && ++w[2] == 0 && ++w[1] == 0)
        t++;
    w[0] = t;
    return t;
}

int GAME_Random(void)
{
    return (int)(GAME_RandomNext() & 0x7FFF);
}
