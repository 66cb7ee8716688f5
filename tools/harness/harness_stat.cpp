// lbharness stat --player ID --column N [--split S] [--dir DIR]: one stat
// column of a player of the league built from the data set whose
// "install.dat" is in DIR (default: the current directory), as the
// statistics screens format it: the text and the sort value, from his last
// season's records and his card. S is a split number, decimal or 0x hex;
// bit 31 (0x80000000 + S, or the negative number) asks for the complement.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/league/league.h"
#include "game/league/statfmt.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"

namespace {

struct STATARGS {
    int player = -1;
    int column = 0;
    bool columngiven = false;
    int split = 0;
    std::string dir = ".";
};

int statusage(void)
{
    fprintf(stderr, "usage: lbharness stat --player ID --column N [--split S] [--dir DIR]\n");
    return 2;
}

bool parse(int argc, char **argv, STATARGS *a)
{
    if (argc % 2 != 0)
        return false;
    for (int i = 0; i < argc; i += 2) {
        std::string key = argv[i];
        const char *text = argv[i + 1];
        long n = 0;
        if (key == "--player" && HARNESS_Number(text, 0, INT16_MAX, &n)) {
            a->player = static_cast<int>(n);
        } else if (key == "--column" && HARNESS_Number(text, 0, STATFMT_COLUMNS - 1, &n)) {
            a->column = static_cast<int>(n);
            a->columngiven = true;
        } else if (key == "--split" && HARNESS_Number(text, INT32_MIN, UINT32_MAX, &n)) {
            a->split = static_cast<int>(static_cast<uint32_t>(n));
        } else if (key == "--dir") {
            a->dir = argv[i + 1];
        } else {
            return false;
        }
    }
    return a->player >= 0 && a->columngiven;
}

} // namespace

int HARNESS_Stat(int argc, char **argv)
{
    STATARGS a;
    if (!parse(argc, argv, &a))
        return statusage();
    if (!HARNESS_StartLeague("stat", a.dir.c_str()))
        return 1;

    int id = a.player, row = 0, slot = 0;
    LEAGUE_FindPlayerAnyClub(id, &row, &slot);
    int status = 0;
    if (LEAGUE_GetRosterPlayer(row, slot) != id) {
        printf("stat: player %d is on no roster\n", id);
        status = 1;
    } else {
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(row, slot, name);
        BATSTATSTRUCT batting;
        PITCHSTATSTRUCT pitching;
        PLAYERCARDSTRUCT card;
        LEAGUE_GetBattingRecord(row, slot, &batting, 1);
        LEAGUE_GetPitchingRecord(row, slot, &pitching, 1);
        LEAGUE_GetPlayerCard(row, slot, &card);
        char text[STATFMT_TEXTBYTES];
        int32_t value = 0;
        STATFMT_FormatColumn(text, a.column, &batting, &pitching, &card, &value, a.split);
        printf("player: %d %s\n", id, name);
        printf("place: row %d slot %d\n", row, slot);
        printf("record: last season\n");
        printf("column: %d\n", a.column);
        printf("split: %d\n", a.split);
        printf("text: %s\n", text);
        printf("value: %d\n", value);
    }
    PLAYERDB_Free();
    exitmem();
    return status;
}
