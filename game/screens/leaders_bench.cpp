// The leader marks over a full league, as every visit to the front end
// computes them: 32 leader lists of 700 players, from last season's records
// (built from the attribute file) and from this season's.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/serial.h"
#include "game/league/settings.h"
#include "game/screens/leaders.h"

namespace {

// An attribute file of the right shape whose records are noise, and a
// league whose club rows hold the built-in rosters.
class NOISELEAGUE {
public:
    std::vector<uint8_t> file;
    LEAGUESTRUCT *kept = league;

    NOISELEAGUE()
    {
        const int pitchers = 340;
        file.resize(static_cast<size_t>(PLAYERDB_FileSize(pitchers)));
        uint32_t x = 7;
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
        uint32_t dayword = static_cast<uint32_t>(180 | 162 << 8 | 61 << 16);
        serialput(LEAGUE_GetSeasonHeader()->bytes + SEASONHDR_DAYWORD, dayword);
        serialput(LEAGUE_GetSeasonHeader()->bytes + SEASONHDR_DATEWORD, 9u << 13);
    }
    ~NOISELEAGUE()
    {
        PLAYERDB_Free();
        league = kept;
    }
};

// Argument 0: no season (last season's figures); 1: a season running.
void BM_ComputeLeaderMarks(benchmark::State &state)
{
    NOISELEAGUE noise;
    gamesettings.femode = static_cast<uint8_t>(state.range(0) != 0 ? GAMEMODE_SEASON : GAMEMODE_EXHIBITION);
    for (auto _ : state) {
        LEADERS_ComputeLeaderMarks(1);
        benchmark::DoNotOptimize(gamesettings.leadervalues);
    }
}
BENCHMARK(BM_ComputeLeaderMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
