// lbharness league dump [DIR]: builds the league from the data set whose
// "install.dat" is in DIR (default: the current directory), as the program
// does at start-up, and prints every roster row and a hash of the block.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/league.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"


static int dump(const std::string &dir)
{
    if (!HARNESS_StartLeague("league", dir.c_str()))
        return 1;

    printf("pitchers: %d\n", PLAYERDB_PitcherCount());
    printf("%-3s %-3s %6s %8s  %-54s %-9s %-23s %s\n", "row", "clb", "roster", "pitchers",
           "lineup C P 1B 2B SS 3B LF CF RF DH", "order", "rotation", "len next");
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        printf("%3d %-3s %6d %8d  ", row, CLUBCODETABLE[row], LEAGUE_CountRoster(row), LEAGUE_CountPitchers(row));
        if (row >= LEAGUE_LINEUPS) {
            printf("-\n");
            continue;
        }
        const LINEUPSTRUCT &l = league->lineups[row];
        std::string line;
        char cell[16];
        for (int16_t id : l.players) {
            snprintf(cell, sizeof cell, "%5d", id);
            line += cell;
        }
        printf("%-54s ", line.c_str());
        for (int16_t code : l.order)
            printf("%d", code);
        printf(" ");
        for (int16_t id : l.rotation)
            printf(" %5d", id);
        printf(" %3d %4d\n", l.length, l.nextstarter);
    }
    std::vector<uint8_t> bytes(LEAGUE_BYTES);
    LEAGUE_PackBlock(league, bytes.data());
    printf("hash: %016llx\n", static_cast<unsigned long long>(HARNESS_Hash(bytes.data(), bytes.size())));
    return 0;
}

int HARNESS_League(int argc, char **argv)
{
    if (argc < 1 || strcmp(argv[0], "dump") != 0) {
        fprintf(stderr, "usage: lbharness league dump [DIR]\n");
        return 2;
    }
    return dump(argc > 1 ? argv[1] : ".");
}
