// Packing cards from the attribute file and reading card fields: the work
// game set-up and the simulation do for every player and every pitch.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/playerdb.h"

namespace {

// A file of the right shape whose records are noise: every field holds
// some value, as in a real file.
std::vector<uint8_t> noisefile()
{
    const int pitchers = 340;
    std::vector<uint8_t> file(PLAYERDB_FileSize(pitchers));
    uint32_t x = 12345;
    for (uint8_t &b : file) {
        x = x * 1103515245u + 12345;
        b = static_cast<uint8_t>(x >> 16);
    }
    file[0] = pitchers & 0xFF;
    file[1] = pitchers >> 8;
    file[2] = file[3] = 0;
    return file;
}

void BM_PackAllCards(benchmark::State &state)
{
    std::vector<uint8_t> file = noisefile();
    PLAYERDB_Attach(file.data(), static_cast<long>(file.size()));
    std::vector<PLAYERCARDSTRUCT> cards(PLAYERDB_PLAYERS);
    for (auto _ : state) {
        for (int id = 0; id < PLAYERDB_PLAYERS; id++)
            PLAYERDB_GetCard(id, &cards[id]);
        benchmark::DoNotOptimize(cards.data());
    }
    state.SetItemsProcessed(state.iterations() * PLAYERDB_PLAYERS);
    PLAYERDB_Free();
}
BENCHMARK(BM_PackAllCards);

void BM_MillionCardFieldReads(benchmark::State &state)
{
    std::vector<uint8_t> file = noisefile();
    PLAYERDB_Attach(file.data(), static_cast<long>(file.size()));
    std::vector<PLAYERCARDSTRUCT> cards(PLAYERDB_PLAYERS);
    for (int id = 0; id < PLAYERDB_PLAYERS; id++)
        PLAYERDB_GetCard(id, &cards[id]);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 1000000; i++)
            sum += PLAYERDB_CardField(&cards[i % PLAYERDB_PLAYERS], i % CARD_FIELDS);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
    PLAYERDB_Free();
}
BENCHMARK(BM_MillionCardFieldReads);

} // namespace
