// The set-up the command benchmarks share: the kit's data set written to a
// fresh folder, which becomes the current one, and the league started from
// it; afterwards the league and memory let go, the old folder current again
// and the data set removed.
#ifndef TOOLS_HARNESS_HARNESSBENCH_H
#define TOOLS_HARNESS_HARNESSBENCH_H

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/playerdb.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"

struct HARNESSBENCHKIT {
    std::vector<char> folder;
    char back[4096];
};

// 0 after marking the benchmark skipped when the data set or the league
// cannot be had.
inline bool HARNESS_BenchBegin(benchmark::State &state, const char *command, HARNESSBENCHKIT *kit)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("lb" + std::string(command) + "XXXXXX")).string();
    kit->folder.assign(pattern.begin(), pattern.end());
    kit->folder.push_back(0);
    if (mkdtemp(kit->folder.data()) == nullptr || !KIT_WriteAll(kit->folder.data(), kit->folder.data())) {
        state.SkipWithError("no data set");
        return false;
    }
    if (getcwd(kit->back, sizeof kit->back) == nullptr || chdir(kit->folder.data()) != 0 ||
        !HARNESS_StartLeague(command, nullptr)) {
        state.SkipWithError("no league");
        return false;
    }
    return true;
}

inline void HARNESS_BenchEnd(benchmark::State &state, HARNESSBENCHKIT *kit)
{
    PLAYERDB_Free();
    exitmem();
    if (chdir(kit->back) != 0)
        state.SkipWithError("cannot go back");
    std::filesystem::remove_all(kit->folder.data());
}

#endif
