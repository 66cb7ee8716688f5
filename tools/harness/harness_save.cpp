// lbharness save write|read|list --kind K [--slot N] [--name TEXT] [--team T]
// [--dir DIR]: saved-game slots of the data set whose "install.dat" is in DIR
// (default: the current directory), with the league built as the program
// builds it at start-up. write saves the league into a slot, read loads a
// slot back, list prints a kind's slot directory; each prints the result
// code the load/save screens would get. Kinds 0-4 games, 6 replays, 7 lineup
// files (with --team).
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/league.h"
#include "game/league/save.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"

namespace {

struct SAVEARGS {
    std::string verb;
    int kind = -1;
    int slot = 0;
    int team = 0;
    std::string name;
    std::string dir = ".";
};

int saveusage(void)
{
    fprintf(stderr, "usage: lbharness save write|read|list --kind K [--slot N] [--name TEXT] [--team T] "
                    "[--dir DIR]\n");
    return 2;
}

bool parse(int argc, char **argv, SAVEARGS *a)
{
    if (argc < 1)
        return false;
    a->verb = argv[0];
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        const char *value = argv[i + 1];
        // Out-of-range kinds and slots go to the save module, which
        // refuses them as the screens would see.
        long n = 0;
        bool number = HARNESS_Number(value, INT_MIN, INT_MAX, &n);
        if (key == "--kind" && number)
            a->kind = (int)n;
        else if (key == "--slot" && number)
            a->slot = (int)n;
        else if (key == "--team" && number)
            a->team = (int)n;
        else if (key == "--name")
            a->name = value;
        else if (key == "--dir")
            a->dir = value;
        else
            return false;
    }
    return (argc - 1) % 2 == 0 && a->kind >= 0 &&
           (a->verb == "write" || a->verb == "read" || a->verb == "list");
}


void printleaguehash(void)
{
    std::vector<uint8_t> bytes(LEAGUE_BYTES);
    LEAGUE_PackBlock(LEAGUE_GetBlock(), bytes.data());
    printf("league hash: %016llx\n", static_cast<unsigned long long>(HARNESS_Hash(bytes.data(), bytes.size())));
}

int startleague(const std::string &dir)
{
    if (!HARNESS_StartLeague("save", dir.c_str()))
        return 0;
    SAVE_InitDirectories();
    return 1;
}

} // namespace

int HARNESS_Save(int argc, char **argv)
{
    SAVEARGS a;
    if (!parse(argc, argv, &a))
        return saveusage();
    if (!startleague(a.dir))
        return 1;

    bool lineup = a.kind == SAVEKIND_LINEUP;
    char path[512] = "";
    SAVE_SlotPath(a.kind, a.slot, path, sizeof path);
    int result;
    if (a.verb == "list") {
        // A refused kind fills in no row: it lists none.
        char names[SAVE_SLOTS][SAVE_NAMEBYTES] = {};
        result = lineup ? SAVE_ReadLineupDirectory(names) : SAVE_ReadSlotDirectory(a.kind, names);
        printf("result: %d\n", result);
        for (int slot = 0; slot < SAVE_SLOTS; slot++) {
            if (names[slot][0] == 0)
                continue;
            int valid = lineup ? SAVE_LineupFileValid(slot) : SAVE_SlotFileValid(a.kind, slot);
            printf("slot %02d: %-30s %s\n", slot, names[slot], valid ? "valid" : "missing");
        }
    } else if (a.verb == "write") {
        std::string name = a.name.empty() ? "Slot " + std::to_string(a.slot + 1) : a.name;
        result = lineup ? SAVE_WriteLineupSlot(a.slot, a.team, name.c_str())
                        : SAVE_WriteGameSlot(a.kind, a.slot, name.c_str());
        printf("result: %d\n", result);
        printf("file: %s\n", path);
        if (result == SAVE_DONE) {
            printf("bytes: %d\n", filesize(path));
            printleaguehash();
        }
    } else {
        result = lineup ? SAVE_ReadLineupSlot(a.slot, a.team) : SAVE_ReadGameSlot(a.kind, a.slot);
        printf("result: %d\n", result);
        printf("file: %s\n", path);
        if (result == SAVE_DONE && !lineup) {
            printf("suspended game: %s\n", SAVE_HasGameImage() ? "yes" : "no");
            printf("replay: %s\n", SAVE_GetReplayBuffer() != nullptr ? "yes" : "no");
            printleaguehash();
        }
    }
    SAVE_FreeGameImage();
    SAVE_FreeReplayBuffer();
    PLAYERDB_Free();
    exitmem();
    return result == SAVE_DONE ? 0 : 1;
}
