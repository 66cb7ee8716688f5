// Game set-up on hostile lineups: the input after its first three bytes is
// "zlc_vrhp.dat" (any size; a file of the wrong size, or with a lineup of
// ids outside the league's or positions outside 0-9, is refused and leaves
// the lineups), then a game is set up between two clubs the first two bytes
// pick, with the options of the third, the first club's lineup is rebuilt
// and, from the same bytes, a derby is set up. Lineup ids, orders and
// rotations that name nobody of the club, or one player twice, must still
// field ten different players and never read past a table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {

void quietfatal(const char *, ...)
{
}

bool writefile(const uint8_t *data, size_t size)
{
    FILE *f = fopen("zlc_vrhp.dat", "wb");
    if (f == nullptr)
        return false;
    bool whole = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && whole;
}

std::string folder;

void removefolder(void)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The lineup file is rewritten every input: in a folder in memory where
// the machine has one, as on a disk every rewrite waits for the disk.
void setup(void)
{
    char inmemory[] = "/dev/shm/lbsetupfuzzXXXXXX", ondisk[] = "/tmp/lbsetupfuzzXXXXXX";
    const char *made = mkdtemp(inmemory) != nullptr ? inmemory : mkdtemp(ondisk);
    if (made == nullptr || chdir(made) != 0)
        abort();
    folder = made;
    atexit(removefolder);
    checkswitch = 0;
    fatalhook = quietfatal;
    initmem();
    atexit(exitmem); // the pool goes back before leaks are counted
    installcrccheck();
    std::vector<uint8_t> empty(LINEUPFILE_BYTES, 0);
    if (!writefile(empty.data(), empty.size()) || LEAGUE_Init() != 1)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        setup();
        ready = true;
    }
    if (size < 3 || size > 4 * LINEUPFILE_BYTES)
        return 0;
    int row0 = data[0] % LEAGUE_LINEUPS, row1 = data[1] % LEAGUE_LINEUPS;
    gamesettings.designatedhitter = data[2] & 1;
    gamesettings.gamemode = static_cast<uint8_t>((data[2] >> 1) % 6);
    gamesettings.femode = (data[2] & 0x10) ? 0 : 1;
    if (!writefile(data + 3, size - 3))
        return 0;
    GAMESETUP_LoadDefaultLineups();
    gamestate = GAMESTATESTRUCT{};
    if (GAMESETUP_SetupGame(row0, row1)) {
        for (int side = 0; side < 2; side++) {
            uint32_t seen = 0;
            for (int t = 0; t < 10; t++)
                seen |= 1u << (gamestate.actors[10 * side + t].lineupword & 0x1F);
            if (__builtin_popcount(seen) != 10)
                abort();
        }
    }
    GAMESETUP_RebuildLineup(row0);
    if (size >= 3 + DERBYSETUP_BYTES) {
        DERBYSETUPSTRUCT setup;
        serialget(data + 3, setup);
        GAMESETUP_SetupDerby(&setup);
    }
    return 0;
}
