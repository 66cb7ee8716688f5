// For benchmarks: an attribute file of the right shape whose records are
// noise, attached for the life of the object, and a league whose club rows
// hold the built-in rosters (the real league block is put back after).
#ifndef GAME_LEAGUE_NOISELEAGUE_H
#define GAME_LEAGUE_NOISELEAGUE_H

#include <cstdint>
#include <vector>

#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/serial.h"

class NOISELEAGUE {
public:
    std::vector<uint8_t> file;
    LEAGUESTRUCT *kept = league;

    explicit NOISELEAGUE(uint32_t seed)
    {
        const int pitchers = 340;
        file.resize(static_cast<size_t>(PLAYERDB_FileSize(pitchers)));
        uint32_t x = seed;
        for (uint8_t &b : file) {
            x = x * 1103515245u + 12345;
            b = static_cast<uint8_t>(x >> 16);
        }
        file[0] = pitchers & 0xFF;
        file[1] = pitchers >> 8;
        file[2] = file[3] = 0;
        PLAYERDB_Attach(file.data(), static_cast<long>(file.size()));
        static LEAGUESTRUCT block;
        league = &block;
        for (int row = 0; row < LEAGUE_ROWS; row++)
            for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
                block.rows[row].ids[slot] =
                    static_cast<int16_t>(row < LEAGUE_CLUBS ? PLAYERDB_DefaultRosterPlayer(row, slot) : -1);
    }
    ~NOISELEAGUE()
    {
        PLAYERDB_Free();
        league = kept;
    }
    NOISELEAGUE(const NOISELEAGUE &) = delete;
    NOISELEAGUE &operator=(const NOISELEAGUE &) = delete;

    // The season's day: 162 games, 180 days, this one.
    void setday(int day)
    {
        uint32_t dayword = static_cast<uint32_t>(180 | 162 << 8 | day << 16);
        serialput(LEAGUE_GetSeasonHeader()->bytes + SEASONHDR_DAYWORD, dayword);
    }
};

#endif
