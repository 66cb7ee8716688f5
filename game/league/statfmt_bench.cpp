// Formatting every column of a statistics screen for the whole league:
// 850 players x 69 columns, text and sort value.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/statfmt.h"

namespace {

enum { PLAYERS = 850 };

struct PLAYERRECORDS {
    BATSTATSTRUCT batting;
    PITCHSTATSTRUCT pitching;
    PLAYERCARDSTRUCT card;
};

// Records whose every field holds some value, as a season's do.
std::vector<PLAYERRECORDS> noiseplayers()
{
    std::vector<PLAYERRECORDS> players(PLAYERS);
    uint32_t x = 2024;
    auto next = [&x] {
        x = x * 1103515245u + 12345;
        return x >> 8;
    };
    for (PLAYERRECORDS &p : players) {
        for (uint32_t &w : p.batting.words)
            w = next();
        for (uint32_t &w : p.pitching.words)
            w = next();
        for (int field = 0; field < CARD_FIELDS; field++)
            PLAYERDB_SetCardField(&p.card, field, static_cast<int>(next() % 100));
        PLAYERDB_SetCardField(&p.card, CARD_POSITION, static_cast<int>(next() % 10));
        PLAYERDB_SetCardField(&p.card, CARD_BATS, static_cast<int>(next() % 3));
    }
    return players;
}

void BM_FormatLeagueColumns(benchmark::State &state)
{
    std::vector<PLAYERRECORDS> players = noiseplayers();
    char text[STATFMT_TEXTBYTES];
    for (auto _ : state) {
        int64_t sum = 0;
        for (const PLAYERRECORDS &p : players)
            for (int column = 0; column < STATFMT_COLUMNS; column++) {
                // Pitching columns read the pitching splits.
                int split = column >= 31 && column <= 56 ? SPLIT_PITCHING : SPLIT_BATTING;
                int32_t value;
                STATFMT_FormatColumn(text, column, &p.batting, &p.pitching, &p.card, &value, split);
                sum += value + text[0];
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PLAYERS * STATFMT_COLUMNS);
}
BENCHMARK(BM_FormatLeagueColumns)->Unit(benchmark::kMillisecond);

} // namespace
