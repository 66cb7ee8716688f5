// Private to the playoff modules: the format table, and the bracket's game
// entries and flag word by field.
#ifndef GAME_LEAGUE_PLAYOFFIO_H
#define GAME_LEAGUE_PLAYOFFIO_H

#include <cstdint>

#include "game/league/playoff.h"
#include "game/league/seasonio.h"

namespace playoffio {

struct FORMAT {
    int seriesperround[3];
    int gamesperseries[3];
    int firstentry[3];
    int winsneeded[3];
    int boxentries[3];
};

// Series per round 4, 2, 1; games per series, first entries, wins needed
// and the entries shown per display box of each round.
inline constexpr FORMAT formats[4] = {
    {{4, 2, 1}, {1, 1, 1}, {0, 4, 6}, {1, 1, 1}, {2, 1, 1}},
    {{4, 2, 1}, {1, 1, 3}, {0, 4, 6}, {1, 1, 2}, {2, 1, 3}},
    {{4, 2, 1}, {3, 3, 5}, {0, 12, 18}, {2, 2, 3}, {6, 3, 5}},
    {{4, 2, 1}, {5, 7, 7}, {0, 20, 34}, {3, 4, 4}, {10, 7, 7}},
};

inline uint32_t flags(const uint8_t *bracket) { return seasonio::get32(bracket + PLAYOFF_FLAGS); }
inline void setflags(uint8_t *bracket, uint32_t v) { seasonio::put32(bracket + PLAYOFF_FLAGS, v); }

// The bracket's format (0-3) and its table row.
inline int formatof(const uint8_t *bracket) { return static_cast<int>(seasonio::bits(flags(bracket), 17, 3)) & 3; }
inline const FORMAT &format(const uint8_t *bracket) { return formats[formatof(bracket)]; }
// The round played now: 0 to 2 (the final stays the round once it is over).
inline int playround(const uint8_t *bracket)
{
    int r = static_cast<int>(seasonio::bits(flags(bracket), 11, 2));
    return r > 2 ? 2 : r;
}

inline uint32_t entryword(const uint8_t *bracket, int e) { return seasonio::get32(bracket + 8 * e); }
inline void setentryword(uint8_t *bracket, int e, uint32_t w) { seasonio::put32(bracket + 8 * e, w); }
inline int firstclub(uint32_t w) { return static_cast<int>(w & 63); }
inline int secondclub(uint32_t w) { return static_cast<int>(w >> 6 & 63); }
inline bool played(uint32_t w) { return (w & PLAYOFFGAME_PLAYED) != 0; }
inline bool pending(uint32_t w) { return !played(w) && firstclub(w) < 32 && secondclub(w) < 32; }

// Entry of game g of series s in round r of the format.
inline int entryof(const FORMAT &f, int r, int s, int g) { return f.firstentry[r] + s * f.gamesperseries[r] + g; }

// Played games among `count` entries from `first` won by the first listed
// club (more runs) and by the second (every other played game).
void countwins(const uint8_t *bracket, int first, int count, int *firstwins, int *secondwins);
// The same over series s of round r.
void serieswins(const uint8_t *bracket, int r, int s, int *firstwins, int *secondwins);

// Each entry's game number within its series.
int gamenumber(int format, int entry);
// The home pattern of a series length at a game number (1: the second
// listed club is at home).
int homepattern(int length, int game);

} // namespace playoffio

#endif
