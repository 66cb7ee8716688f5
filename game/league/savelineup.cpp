// Lineup slots: the 35 clubs' lineups in one file, written and read one
// club at a time.
#include <cstring>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

namespace {

bool validslot(int slot) { return slot >= 0 && slot < SAVE_SLOTS; }
bool validlineupteam(int team) { return team >= 0 && team < LEAGUE_LINEUPS; }

uint8_t *lineupat(uint8_t *file, int team) { return file + LINEUPSLOT_LINEUPSAT + LEAGUE_LINEUPBYTES * team; }

bool sumok(const uint8_t *file)
{
    return SAVEIO_Get32(file + LINEUPSLOT_SUMAT) == SAVEIO_Sum(file, LINEUPSLOT_SUMAT);
}

// A lineup read from a file: the ids must name players, the batting order
// positions; a rotation length outside 0-4 is taken as the nearest.
bool takelineup(const uint8_t *bytes, LINEUPSTRUCT *l)
{
    serialget(bytes, *l);
    l->length = static_cast<int16_t>(l->length < 0 ? 0 : l->length > 4 ? 4 : l->length);
    return SAVE_CheckLineup(l);
}

// A lineup file's club into the league block.
int readlineup(const char *path, int team)
{
    int found = SAVEIO_RefuseUnlessFile(path);
    if (found != SAVE_DONE)
        return found;
    int size = filesize(path);
    if (size == FILE_TOOLARGE)
        return SAVEIO_RefuseTooLarge(path, SAVE_EBAD, LINEUPSLOT_BYTES);
    if (size != LINEUPSLOT_BYTES)
        return SAVEIO_Refuse(SAVE_EBAD, "%d %s, NOT %d", size, SAVEIO_Plural(size, "BYTE", "BYTES"), LINEUPSLOT_BYTES);
    uint8_t *file = static_cast<uint8_t *>(reservememadr("lineupcard", LINEUPSLOT_BYTES, 0));
    if (file == nullptr)
        return SAVEIO_Refuse(SAVE_EMEMORY, "NO MEMORY TO READ IT");
    int result = SAVEIO_ReadExact(path, file, LINEUPSLOT_BYTES) ? SAVE_ReadLineupBytes(team, file, LINEUPSLOT_BYTES)
                                                                : SAVEIO_Refuse(SAVE_EREAD, "IT CANNOT BE READ");
    freememadr(file);
    return result;
}

} // namespace

int SAVE_WriteLineupSlot(int slot, int team, const char *name)
{
    if (!SAVE_DiskSpaceOk())
        return SAVEIO_RefuseDisk(SAVEKIND_LINEUP, slot);
    if (!validslot(slot) || !validlineupteam(team))
        return SAVE_ESLOT;
    LEAGUESTRUCT *block = LEAGUE_GetBlock();
    char path[SAVEIO_PATHBYTES];
    if (block == nullptr || !SAVE_SlotPath(SAVEKIND_LINEUP, slot, path, sizeof path))
        return SAVE_EWRITE;
    uint8_t *file = static_cast<uint8_t *>(reservememadr("felineup", LINEUPSLOT_BYTES, 0));
    if (file == nullptr)
        return SAVE_EMEMORY;
    memset(file, 0, LINEUPSLOT_BYTES);

    // Over a sound file only this club's lineup changes; the version is
    // not asked, so an older file keeps the other 34 clubs too. The folder
    // is held from the read to the write, so that another copy's lineup
    // stored in between is not lost.
    int lock = SAVEIO_HoldFolder(SAVEKIND_LINEUP);
    if (lock == FOLDER_INUSE) {
        freememadr(file);
        return SAVEIO_RefuseInUse(SAVEKIND_LINEUP, slot, SAVE_EWRITE);
    }
    if (lock == FOLDER_UNHELD) {
        freememadr(file);
        SAVEIO_LetGo(lock);
        return SAVEIO_RefuseUnheld(SAVEKIND_LINEUP, slot, SAVE_EWRITE);
    }
    int result = SAVE_DONE;
    if (SAVEIO_Find(path).size == LINEUPSLOT_BYTES) {
        if (!SAVEIO_ReadExact(path, file, LINEUPSLOT_BYTES))
            result = SAVE_EWRITE;
        else if (!sumok(file))
            result = SAVE_EBAD;
        else
            serialput(lineupat(file, team), block->lineups[team]);
    } else {
        for (int t = 0; t < LEAGUE_LINEUPS; t++)
            serialput(lineupat(file, t), block->lineups[t]);
    }
    if (result == SAVE_DONE) {
        memset(file, 0, LINEUPSLOT_VERSIONAT);
        memcpy(file, LINEUPSLOT_TAG, sizeof LINEUPSLOT_TAG - 1);
        SAVEIO_Put32(file + LINEUPSLOT_VERSIONAT, LINEUPSLOT_VERSION);
        SAVEIO_Put32(file + LINEUPSLOT_SUMAT, SAVEIO_Sum(file, LINEUPSLOT_SUMAT));
        result = SAVEIO_StoreSlot(SAVEKIND_LINEUP, slot, file, LINEUPSLOT_BYTES, name, SAVE_EWRITE);
    }
    SAVEIO_LetGo(lock);
    freememadr(file);
    return result;
}

int SAVE_ReadLineupBytes(int team, const uint8_t *file, int size)
{
    LEAGUESTRUCT *block = LEAGUE_GetBlock();
    if (!validlineupteam(team))
        return SAVE_ESLOT;
    if (file == nullptr || size != LINEUPSLOT_BYTES || block == nullptr)
        return SAVEIO_Refuse(SAVE_EBAD, "%d %s, NOT %d", size, SAVEIO_Plural(size, "BYTE", "BYTES"), LINEUPSLOT_BYTES);
    if (!sumok(file))
        return SAVEIO_Refuse(SAVE_EBAD, "WRONG BYTE SUM");
    uint32_t version = SAVEIO_Get32(file + LINEUPSLOT_VERSIONAT);
    if (version != LINEUPSLOT_VERSION)
        return SAVEIO_Refuse(SAVE_EVERSION, "VERSION %u, NOT %d", version, LINEUPSLOT_VERSION);
    LINEUPSTRUCT loaded;
    if (!takelineup(file + LINEUPSLOT_LINEUPSAT + LEAGUE_LINEUPBYTES * team, &loaded))
        return SAVEIO_Refuse(SAVE_EBAD, "THE LINEUP OF CLUB %d IS UNSOUND", team);

    // The club's rotation keeps the order it has now: each pitcher it had
    // in place i is swapped back into place i.
    LINEUPSTRUCT &l = block->lineups[team];
    int16_t kept[4];
    memcpy(kept, l.rotation, sizeof kept);
    l = loaded;
    for (int i = 0; i < 4; i++)
        for (int j = i; j < 4; j++)
            if (l.rotation[j] == kept[i]) {
                int16_t t = l.rotation[i];
                l.rotation[i] = l.rotation[j];
                l.rotation[j] = t;
                break;
            }
    return SAVE_DONE;
}

int SAVE_ReadLineupSlot(int slot, int team)
{
    if (!validslot(slot) || !validlineupteam(team))
        return SAVE_ESLOT;
    char path[SAVEIO_PATHBYTES];
    if (LEAGUE_GetBlock() == nullptr || !SAVE_SlotPath(SAVEKIND_LINEUP, slot, path, sizeof path))
        return SAVE_ENOFILE;
    SAVEIO_ClearFault();
    int result = readlineup(path, team);
    if (result != SAVE_DONE)
        SAVEIO_LogRefusal(path, result);
    return result;
}
