// The library's random generator.
#include "lib/cmn/random.h"

#include <atomic>
#include <thread>

// s0..s5 as seedrandom(0) leaves them.
static uint32_t state[6] = {0xF22D0E56, 0x883126E9, 0xC624DD2F, 0x0702C49C,
                            0x9E353F7D, 0x6FDF3B64};
// A draw takes well under a microsecond: a spinning lock costs less than a
// sleeping one and never loses its turn for long.
static std::atomic_flag busy = ATOMIC_FLAG_INIT;

// The presentation's generator: the same sum over words of its own, with a
// lock of its own (the crowd's timer thread draws from it too).
static const uint32_t apart[6] = {0x5BD1E995, 0x1B873593, 0xCC9E2D51, 0x85EBCA6B, 0xC2B2AE35, 0x27D4EB2F};
static uint32_t presentation[6] = {0xF22D0E56 ^ 0x5BD1E995, 0x883126E9 ^ 0x1B873593, 0xC624DD2F ^ 0xCC9E2D51,
                                   0x0702C49C ^ 0x85EBCA6B, 0x9E353F7D ^ 0xC2B2AE35, 0x6FDF3B64 ^ 0x27D4EB2F};
static std::atomic_flag presentationbusy = ATOMIC_FLAG_INIT;

namespace {
struct FlagLock {
    std::atomic_flag &flag;
    explicit FlagLock(std::atomic_flag &f) : flag(f)
    {
        while (flag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~FlagLock() { flag.clear(std::memory_order_release); }
};
struct StateLock : FlagLock {
    StateLock() : FlagLock(busy) {}
};
} // namespace

// The presentation's words from a set of the library's: kept apart, so
// the word the presentation draws first is not the library's first.
static void setpresentationwords(const uint32_t words[6])
{
    FlagLock hold(presentationbusy);
    for (int i = 0; i < 6; i++)
        presentation[i] = words[i] ^ apart[i];
}

// a + b + carry in, with the carry out of the whole three-term sum.
static inline uint32_t addcarry(uint32_t a, uint32_t b, uint32_t &carry)
{
    uint64_t sum = (uint64_t)a + b + carry;
    carry = (uint32_t)(sum >> 32);
    return (uint32_t)sum;
}

// One draw from the six words s.
static uint32_t draw(uint32_t *s)
{
    uint32_t c = 0;
    uint32_t t = addcarry(s[5], s[4], c);
    s[4] = t;
    t = addcarry(t, s[3], c);
    s[3] = t;
    t = addcarry(t, s[2], c);
    s[2] = t;
    t = addcarry(t, s[1], c);
    s[1] = t;
    t = t + s[0] + c; // the last carry goes nowhere
    // The counter s1..s5 counts on from the words just written.
    if (++s[5] == 0 && ++s[4] == 0 && ++s[3] == 0 && ++s[2] == 0 && ++s[1] == 0)
        t++;
    s[0] = t;
    return t;
}

uint32_t getrandom(void)
{
    StateLock hold;
    return draw(state);
}

uint32_t getpresentationrandom(void)
{
    FlagLock hold(presentationbusy);
    return draw(presentation);
}

void setpresentationrandom(const uint32_t words[6])
{
    setpresentationwords(words);
}

static const uint32_t steps[6] = {0xF22D0E56, 0x96041893, 0x3DF3B646,
                                  0x40DDE76D, 0x97327AE1, 0xD1A9FBE7};

void seedrandom(uint32_t seed)
{
    uint32_t words[6];
    uint32_t w = seed;
    for (int i = 0; i < 6; i++) {
        w += steps[i];
        words[i] = w;
    }
    setrandomstate(words);
    setpresentationwords(words);
}

void setrandomstate(const uint32_t words[6])
{
    StateLock hold;
    for (int i = 0; i < 6; i++)
        state[i] = words[i];
}

void getrandomstate(uint32_t words[6])
{
    StateLock hold;
    for (int i = 0; i < 6; i++)
        words[i] = state[i];
}
