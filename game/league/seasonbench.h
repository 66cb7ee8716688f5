// Benchmark support: the data kit's league written into a folder of its
// own and loaded, once a program, for the benchmarks that play seasons on it.
#ifndef GAME_LEAGUE_SEASONBENCH_H
#define GAME_LEAGUE_SEASONBENCH_H

#include <filesystem>
#include <unistd.h>

#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/season.h"
#include "game/records/gamesetup.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/league.h"
#include "tools/datakit/schedule.h"

inline void SEASONBENCH_StartLeague(void)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "lbseasonbench";
    std::filesystem::create_directories(folder);
    if (chdir(folder.c_str()) != 0)
        return;
    KIT_WriteFile("zplayers.att", KIT_WithCrcf(KIT_PlayersFile()));
    KIT_WriteFile("zlc_vrhp.dat", KIT_LineupFile());
    for (int choice = 0; choice < 4; choice++)
        for (int lg = 0; lg < 2; lg++)
            KIT_WriteFile(SEASON_TemplateName(choice, lg), KIT_ScheduleFile(choice, lg));
    initmem();
    installcrccheck();
    PLAYERDB_Load();
    LEAGUE_Init();
    GAMESETUP_KeepLineups();
}

#endif
