// The weighted pick of a phrase-table list, with or without a no-repeat
// history. Draws from the presentation generator only (one number a pick, none
// when the history is exhausted), so commentary never moves a game's dice.
#include "game/audio/pbp.h"
#include "lib/cmn/random.h"

// The library generator; tests script it.
uint32_t (*pbprandom)(void) = getpresentationrandom;

namespace {

// History entries as the values they hold: bytes are signed, so the empty
// 0xFF reads -1 and matches no value a list offers.
int value(uint8_t x)
{
    return (int8_t)x;
}

int value(int16_t x)
{
    return x;
}

// The shared walk over 8-bit and 16-bit triples and histories.
template <class V, class H> int pick(const V *list, H *history, int total, int n, H empty)
{
    if (history == nullptr || n <= 0) {
        if (total <= 0)
            return list[0];
        uint32_t r = pbprandom() % (uint32_t)total;
        for (int t = 0;; t += 3) {
            uint32_t share = (uint32_t)(list[t + 1] - list[t] + 1) * (uint32_t)list[t + 2];
            if (r < share)
                return list[t] + (int)(r / (uint32_t)list[t + 2]);
            r -= share;
        }
    }
    auto recent = [&](int v) {
        for (int k = 1; k <= n; k++)
            if (value(history[k]) == v)
                return true;
        return false;
    };
    int available = 0, triples = 0;
    for (int covered = 0; covered < total; triples++) {
        const V *t = list + 3 * triples;
        int share = (t[1] - t[0] + 1) * t[2];
        covered += share;
        available += share;
        for (int k = 1; k <= n; k++)
            if (value(history[k]) >= t[0] && value(history[k]) <= t[1])
                available -= t[2];
    }
    if (available <= 0) {
        for (int k = 1; k <= n; k++)
            history[k] = empty;
        history[1] = (H)list[0];
        // With one entry the position wraps at once.
        history[0] = (H)(1 % n);
        return list[0];
    }
    int r = (int)(pbprandom() % (uint32_t)available);
    for (int i = 0; i < triples; i++) {
        const V *t = list + 3 * i;
        for (int v = t[0]; v <= t[1]; v++) {
            if (t[2] == 0 || recent(v))
                continue;
            r -= t[2];
            if (r < 0) {
                int p = value(history[0]) & 0xFF;
                if (p < 0 || p >= n)
                    p = 0;
                history[p + 1] = (H)v;
                history[0] = (H)((p + 1) % n);
                return v;
            }
        }
    }
    return list[0];
}

} // namespace

int PBP_PickPhrase(const int8_t *list, uint8_t *history, int total, int n)
{
    // Byte histories keep the values as signed bytes: 0xFF is -1, no value.
    return pick<int8_t, uint8_t>(list, history, total, n, 0xFF);
}

int PBP_PickPhrase16(const int16_t *list, int16_t *history, int total, int n)
{
    return pick<int16_t, int16_t>(list, history, total, n, -1);
}

void PBP_ClearHistory(uint8_t *history, int n)
{
    history[0] = 0;
    for (int k = 1; k <= n; k++)
        history[k] = 0xFF;
}

void PBP_ClearHistory16(int16_t *history, int n)
{
    history[0] = 0;
    for (int k = 1; k <= n; k++)
        history[k] = -1;
}
