// Starting the kit's league as the game does: install.dat, memory, the CRC
// check, then the player file and the league block from the data folder.
// Every command that reads a data set reads its install.dat here.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"

int HARNESS_ReadInstall(const char *command, const char *dir)
{
    // The folder given is entered only once it is known to be one: the
    // file layer's change of folder ends the program on a failure.
    std::error_code error;
    bool usable = dir == nullptr || std::filesystem::is_directory(dir, error);
    if (!usable)
        fprintf(stderr, "%s: %s is no folder\n", command, dir);
    else if (dir != nullptr)
        setdirectory(dir);
    if (!usable || !INSTALL_ReadAndCheck()) {
        fprintf(stderr, "%s: cannot use %s/install.dat\n", command, dir != nullptr ? dir : ".");
        return 0;
    }
    return 1;
}

int HARNESS_StartLeague(const char *command, const char *dir)
{
    if (!HARNESS_ReadInstall(command, dir))
        return 0;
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
