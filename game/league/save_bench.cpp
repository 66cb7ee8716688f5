// Saving a game slot: the byte sum over a 595,448-byte file, and the whole
// write (league block packed, summed, written beside the old file and
// renamed, slot directory rewritten) into a folder under /tmp; and reading
// a slot directory as the load screen does (each row matched with its slot
// file) beside two saves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "platform/probe.h"

namespace {

// Times the checksum alone, in memory, so its share of a whole slot write can be judged against
// BM_WriteGameSlot.
void BM_SumGameSlot(benchmark::State &state)
{
    std::vector<uint8_t> file(GAMESLOT_BYTES);
    // The product is taken before the shift and the cast keeps the low 8 bits: i = 1 gives 131 >>
    // 3 = 16, i = 2 gives 262 >> 3 = 32.
    for (size_t i = 0; i < file.size(); i++)
        file[i] = (uint8_t)(i * 131 >> 3);
    for (auto _ : state) {
        // Stops at 595,444, short of the file's last four bytes, which hold the sum itself.
        uint32_t sum = SAVEIO_Sum(file.data(), GAMESLOT_SUMAT);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)GAMESLOT_SUMAT);
}
BENCHMARK(BM_SumGameSlot)->Unit(benchmark::kMicrosecond);

void BM_WriteGameSlot(benchmark::State &state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "lbsavebench").string();
    std::filesystem::create_directories(folder);
    checkswitch = 0;
    initmem();
    league = &leagueblock;
    for (int32_t &id : leagueblock.createdids)
        id = -1;
    memset(&gamestate, 0, sizeof gamestate);
    snprintf(installpaths.paths[INSTALLKEY_SAVE], sizeof installpaths.paths[INSTALLKEY_SAVE], "%s",
             folder.c_str());
    // Reports 2^40 bytes free, well over the 20,000,000 a save requires, so the run does not hinge
    // on the machine's real disk. platprobereset() below ends the override.
    platprobe.freedisk = [](const char *) -> uint64_t { return 1ull << 40; };
    SAVE_InitDirectories();
    int result = 0;
    // Every pass writes slot 0, so from the second pass on an existing save is being replaced.
    // Only the last pass's result reaches the check below.
    for (auto _ : state)
        result = SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "bench");
    if (result != SAVE_DONE)
        state.SkipWithError("the slot could not be written");
    // Counts the slot file only; the directory rewritten with it adds time but no bytes.
    state.SetBytesProcessed(state.iterations() * (int64_t)GAMESLOT_BYTES);
    platprobereset();
    exitmem();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteGameSlot)->Unit(benchmark::kMillisecond);

void BM_ReadSlotDirectory(benchmark::State &state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "lbsavedirbench").string();
    std::filesystem::create_directories(folder);
    checkswitch = 0;
    initmem();
    league = &leagueblock;
    for (int32_t &id : leagueblock.createdids)
        id = -1;
    memset(&gamestate, 0, sizeof gamestate);
    snprintf(installpaths.paths[INSTALLKEY_SAVE], sizeof installpaths.paths[INSTALLKEY_SAVE], "%s",
             folder.c_str());
    platprobe.freedisk = [](const char *) -> uint64_t { return 1ull << 40; };
    SAVE_InitDirectories();
    // Two whole saves with matching rows leave the other 38 rows empty. If the first write fails,
    // the second is not tried.
    int result = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day4") == SAVE_DONE &&
                 SAVE_WriteGameSlot(SAVEKIND_SEASON, 17, "Pennant race") == SAVE_DONE;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (auto _ : state) {
        // A failure sticks: once result is 0, later passes skip the read, and the check after the
        // loop reports it.
        result = result && SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names) == SAVE_DONE;
        benchmark::DoNotOptimize(names);
    }
    if (!result)
        state.SkipWithError("the directory could not be read");
    platprobereset();
    exitmem();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadSlotDirectory)->Unit(benchmark::kMicrosecond);

} // namespace
