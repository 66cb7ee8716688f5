// lbharness install: the folders "install.dat" names, read as the game
// reads it (INSTALL_ReadFile), one "KEY: directory" line per key it sets.
// A file the game refuses is refused here too, with the game's reason on
// standard error.
#include <cstdio>
#include <filesystem>

#include "game/records/install.h"
#include "tools/harness/harness.h"

int HARNESS_Install(int, char **)
{
    std::error_code ec;
    if (!std::filesystem::exists("install.dat", ec)) {
        printf("install: missing\n");
        return 1;
    }
    if (!INSTALL_ReadFile()) {
        printf("install: refused\n");
        return 1;
    }
    for (int key = 0; key < INSTALL_KEYS; key++)
        if (INSTALL_Directory(key)[0] != 0)
            printf("%s %s\n", installkeys[key], INSTALL_Directory(key));
    return 0;
}
