// Grading the 750 players of the clubs' built-in rosters into a draft pool,
// as the draft screen does when it opens: early in a season (last season's
// records, built from the attribute file) and later on (this season's).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/grade.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/serial.h"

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
        uint32_t x = 99;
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

    void setday(int day)
    {
        uint32_t dayword = static_cast<uint32_t>(180 | 162 << 8 | day << 16);
        serialput(LEAGUE_GetSeasonHeader()->bytes + SEASONHDR_DAYWORD, dayword);
    }
};

void BM_GradeDraftPool(benchmark::State &state)
{
    NOISELEAGUE noise;
    noise.setday(static_cast<int>(state.range(0)));
    static DRAFTPOOLSTRUCT pool;
    for (auto _ : state) {
        GRADE_CollectPlayerGrades(&pool);
        benchmark::DoNotOptimize(pool.grades);
    }
    state.SetItemsProcessed(state.iterations() * pool.count);
}
BENCHMARK(BM_GradeDraftPool)->Arg(1)->Arg(61)->Unit(benchmark::kMillisecond);

} // namespace
