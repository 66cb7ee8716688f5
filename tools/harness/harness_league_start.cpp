// Starting the kit's league as the game does: install.dat, memory, the CRC
// check, then the player file and the league block from the data folder.
#include <cstdio>

#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"

int HARNESS_StartLeague(const char *command, const char *dir)
{
    if (dir != nullptr)
        setdirectory(dir);
    if (!INSTALL_ReadFile()) {
        printf("%s: cannot use %s/install.dat\n", command, dir != nullptr ? dir : ".");
        return 0;
    }
    initmem();
    installcrccheck();
    checkswitch = 0; // as the game's system set-up leaves it
    setdirectory(INSTALL_Directory(INSTALLKEY_DATA));
    return PLAYERDB_Load() && LEAGUE_Init();
}

uint64_t HARNESS_Hash(const uint8_t *bytes, size_t size)
{
    uint64_t h = 0xCBF29CE484222325ull; // FNV-1a
    for (size_t i = 0; i < size; i++)
        h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}
