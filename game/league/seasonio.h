// The season, playoff and series modules' byte helpers: little-endian
// fields of the season header's bytes, the bits of a word, and the
// counters that stop at their top instead of wrapping. The league screens
// and the shell read and write their own little-endian words with the
// same two.
#ifndef GAME_LEAGUE_SEASONIO_H
#define GAME_LEAGUE_SEASONIO_H

#include <cstdint>

#include "game/league/season.h"

namespace seasonio {

inline uint32_t get32(const uint8_t *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline int get16(const uint8_t *p) { return p[0] | p[1] << 8; }

inline void put16(uint8_t *p, int v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint32_t bits(uint32_t word, int first, int width) { return (word >> first) & ((1u << width) - 1); }

inline uint32_t withbits(uint32_t word, int first, int width, uint32_t value)
{
    uint32_t mask = ((1u << width) - 1) << first;
    return (word & ~mask) | ((value << first) & mask);
}

// value + add, kept within 0 and the largest value of `width` bits.
inline uint32_t saturate(int64_t value, int width)
{
    int64_t top = (int64_t{1} << width) - 1;
    return static_cast<uint32_t>(value < 0 ? 0 : value > top ? top : value);
}

// A byte counter of a team record: one more, stopping at 255.
inline void bump8(uint8_t *p) { p[0] = static_cast<uint8_t>(saturate(int64_t{p[0]} + 1, 8)); }
inline void add16(uint8_t *p, int v) { put16(p, static_cast<int>(saturate(int64_t{get16(p)} + v, 16))); }

// The first club row of each division, and the end of the last.
constexpr int divisionbounds[7] = {0, 4, 9, 14, 19, 25, 30};

// A club row a set-up can take: any other id is the last.
inline int validrow(int id) { return id < 0 || id > SEASON_MAXTEAM ? SEASON_MAXTEAM : id; }

// The signed two-bit designated-hitter rule of a date word: 0 never, 1
// always, else by league.
inline int dhrule(uint32_t bits2) { return bits2 >= 2 ? static_cast<int>(bits2) - 4 : static_cast<int>(bits2); }

// Stores both clubs' statistics of the given period of the game's blocks,
// their cards' injuries and their pitchers' energy into the league block.
void storegamerecords(int period);

} // namespace seasonio

#endif
