// The round-robin templates of series mode, made by the circle method: one
// club stays put while the others turn round it, so every pair meets once
// in every turn of clubs - 1 rounds (an odd number of clubs gets a resting
// place, and whoever stands on it sits the round out). Later turns swap the
// home side, so clubs that meet twice or four times host as often as they
// visit.
#include <cstring>

#include "game/league/series.h"

namespace {

constexpr int templategames[3] = {1, 2, 4};

} // namespace

int SERIES_Rounds(int clubs, int games) { return (clubs % 2 == 0 ? clubs - 1 : clubs) * games; }

int SERIES_GetTemplate(int index, uint8_t out[SERIESTEMPLATE_BYTES])
{
    if (index < 0 || index >= SERIESTEMPLATE_COUNT)
        return 0;
    memset(out, 0, SERIESTEMPLATE_BYTES);
    int clubs = index / 3 + 2, games = templategames[index % 3];
    out[0] = static_cast<uint8_t>(clubs);
    out[1] = static_cast<uint8_t>(games);
    int places = clubs % 2 == 0 ? clubs : clubs + 1; // the last place rests when the clubs are odd
    int turn = places - 1;
    uint8_t *entry = out + 2;
    for (int repeat = 0; repeat < games; repeat++)
        for (int r = 0; r < turn; r++) {
            int order[8];
            order[0] = 0;
            for (int i = 1; i < places; i++)
                order[i] = (r + i - 1) % turn + 1;
            int round = repeat * turn + r + 1;
            int rest = -1;
            for (int i = 0; i < places / 2; i++) {
                int a = order[i], b = order[places - 1 - i];
                if (a >= clubs || b >= clubs) {
                    rest = a >= clubs ? b : a;
                    continue;
                }
                if ((repeat + r + i) % 2 == 1) {
                    int t = a;
                    a = b;
                    b = t;
                }
                entry[0] = static_cast<uint8_t>(round);
                entry[1] = static_cast<uint8_t>(a + 1);
                entry[2] = static_cast<uint8_t>(b + 1);
                entry += 3;
            }
            // The club that sits out comes after the round's pairings.
            if (rest >= 0) {
                entry[0] = static_cast<uint8_t>(round);
                entry[1] = static_cast<uint8_t>(rest + 1);
                entry[2] = SERIESTEMPLATE_BYE;
                entry += 3;
            }
        }
    return 1;
}
