// Game slots (kinds 0-4) and replay slots (kind 6).
#include <cstring>

#include "game/league/btree.h"
#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/match/suspend.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

namespace {

bool gamekind(int kind) { return kind >= SAVEKIND_EXHIBITION && kind <= SAVEKIND_DERBY; }

// The league block a slot read is checked in before it replaces the live one.
LEAGUESTRUCT scratchleague;

// Packs the replay image and stores it; 1 or SAVE_E....
int writereplay(int slot, const char *name)
{
    int size = 0;
    uint8_t *image = static_cast<uint8_t *>(SAVE_BuildReplayImage("replay", &size));
    if (image == nullptr)
        return SAVE_EMEMORY;
    SAVEIO_Put32(image, SAVEREPLAY_VERSION);
    int capacity = btreepackbound(size);
    void *packed = reservememadr("packdata", capacity, 0);
    if (packed == nullptr) {
        freememadr(image);
        return SAVE_EWRITE;
    }
    int length = btreeencode(image, size, packed, capacity, nullptr);
    int result = length > 0 ? SAVEIO_Store(SAVEKIND_REPLAY, slot, packed, length, name, SAVE_EWRITE) : SAVE_EWRITE;
    freememadr(packed);
    freememadr(image);
    return result;
}

// The slot file of a game kind, built in a "fesavegame" block and stored.
int writegame(int kind, int slot, const char *name)
{
    uint8_t *file = static_cast<uint8_t *>(reservememadr("fesavegame", GAMESLOT_BYTES, 0));
    // Out of memory: the suspended game stays as it is, to be saved later.
    if (file == nullptr)
        return SAVE_EMEMORY;
    memset(file, 0, GAMESLOT_BYTES);
    memcpy(file, GAMESLOT_TAG, sizeof GAMESLOT_TAG - 1);
    SAVEIO_Put32(file + GAMESLOT_VERSIONAT, GAMESLOT_VERSION);
    SAVEIO_Put32(file + GAMESLOT_KINDAT, (uint32_t)kind);
    void *image = SAVE_GetGameImage();
    if (image != nullptr) {
        SAVEIO_Put32(file + GAMESLOT_MARKERAT, GAMESLOT_IMAGEMARKER);
        memcpy(file + GAMESLOT_IMAGEAT, image, SAVEIMAGE_BYTES);
    } else {
        GAMESTATE_StoreImage(file + GAMESLOT_GAMESTATEAT);
    }
    LEAGUE_StoreSettings();
    LEAGUE_PackBlock(LEAGUE_GetBlock(), file + GAMESLOT_LEAGUEAT);
    SAVEIO_Put32(file + GAMESLOT_SUMAT, SAVEIO_Sum(file, GAMESLOT_SUMAT));
    int result = SAVEIO_Store(kind, slot, file, GAMESLOT_BYTES, name, SAVE_EWRITE);
    freememadr(file);
    return result;
}

// A replay slot into the restored-replay buffer.
int readreplay(const char *path)
{
    int size = filesize(path);
    if (size == FILE_TOOLARGE)
        return SAVEIO_RefuseTooLarge(path, SAVE_EREAD, 0);
    // A deleted slot's one-byte stub, or anything shorter than a stream.
    if (size < SAVEREPLAY_MINFILE)
        return SAVEIO_Refuse(SAVE_ENOFILE, "%d %s, NO REPLAY", size, SAVEIO_Plural(size, "BYTE", "BYTES"));
    uint8_t *packed = static_cast<uint8_t *>(reservememadr("packdata", size, 0));
    if (packed == nullptr)
        return SAVEIO_Refuse(SAVE_EREAD, "NO MEMORY FOR ITS %d BYTES", size);
    int result = SAVEIO_ReadExact(path, packed, size) ? SAVE_ReadReplayBytes(packed, size)
                                                      : SAVEIO_Refuse(SAVE_EREAD, "IT CANNOT BE READ");
    freememadr(packed);
    return result;
}

int readgame(int kind, const char *path)
{
    int size = filesize(path);
    if (size == FILE_TOOLARGE)
        return SAVEIO_RefuseTooLarge(path, SAVE_EBAD, GAMESLOT_BYTES);
    if (size != GAMESLOT_BYTES)
        return SAVEIO_Refuse(SAVE_EBAD, "%d %s, NOT %d", size, SAVEIO_Plural(size, "BYTE", "BYTES"), GAMESLOT_BYTES);
    uint8_t *file = static_cast<uint8_t *>(reservememadr("fesavegame", GAMESLOT_BYTES, 0));
    if (file == nullptr)
        return SAVEIO_Refuse(SAVE_EMEMORY, "NO MEMORY TO READ IT");
    int result = SAVEIO_ReadExact(path, file, GAMESLOT_BYTES) ? SAVE_ReadGameBytes(kind, file, GAMESLOT_BYTES)
                                                              : SAVEIO_Refuse(SAVE_EREAD, "IT CANNOT BE READ");
    freememadr(file);
    return result;
}

} // namespace

// A game slot into the league, the settings, the game state and the
// suspended-game image. The file is checked whole (size, kind, sum,
// version, league block, image and game-state ids) before anything live is
// touched.
int SAVE_ReadGameBytes(int kind, const uint8_t *file, int size)
{
    if (!gamekind(kind))
        return SAVE_EKIND;
    if (file == nullptr || size != GAMESLOT_BYTES || LEAGUE_GetBlock() == nullptr)
        return SAVEIO_Refuse(SAVE_EBAD, "%d %s, NOT %d", size, SAVEIO_Plural(size, "BYTE", "BYTES"), GAMESLOT_BYTES);
    uint32_t stored = SAVEIO_Get32(file + GAMESLOT_KINDAT);
    if (stored != (uint32_t)kind)
        return SAVEIO_Refuse(SAVE_EBAD, "A SAVE OF KIND %u, NOT %d", stored, kind);
    if (SAVEIO_Get32(file + GAMESLOT_SUMAT) != SAVEIO_Sum(file, GAMESLOT_SUMAT))
        return SAVEIO_Refuse(SAVE_EBAD, "WRONG BYTE SUM");
    uint32_t version = SAVEIO_Get32(file + GAMESLOT_VERSIONAT);
    if (version != GAMESLOT_VERSION)
        return SAVEIO_Refuse(SAVE_EVERSION, "VERSION %u, NOT %d", version, GAMESLOT_VERSION);
    bool held = SAVEIO_Get32(file + GAMESLOT_MARKERAT) == GAMESLOT_IMAGEMARKER;
    LEAGUE_UnpackBlock(file + GAMESLOT_LEAGUEAT, &scratchleague);
    if (!SAVE_CheckLeague(&scratchleague))
        return SAVEIO_Refuse(SAVE_EBAD, "ITS LEAGUE BLOCK IS UNSOUND");
    if (!GAMESTATE_CheckImage(file + GAMESLOT_GAMESTATEAT))
        return SAVEIO_Refuse(SAVE_EBAD, "ITS GAME STATE IS UNSOUND");
    if (held && !SAVE_CheckGameImage(file + GAMESLOT_IMAGEAT))
        return SAVEIO_Refuse(SAVE_EBAD, "ITS SUSPENDED GAME IS UNSOUND");
    uint8_t *image = nullptr;
    if (held) {
        image = static_cast<uint8_t *>(reservememadr("savegame", SAVEIMAGE_BYTES, 0));
        if (image == nullptr)
            return SAVEIO_Refuse(SAVE_EMEMORY, "NO MEMORY FOR ITS SUSPENDED GAME");
        memcpy(image, file + GAMESLOT_IMAGEAT, SAVEIMAGE_BYTES);
    }

    // The derby's top ten is the machine's, not the save's: a save made
    // before a record would otherwise bring back its older table, and the
    // next derby would write that over "topten.bin". The table still
    // travels inside every save (the file's layout), but a load keeps the
    // one the machine holds.
    scratchleague.topten = LEAGUE_GetBlock()->topten;
    *LEAGUE_GetBlock() = scratchleague;
    SETTINGS_TakeSaved(&LEAGUE_GetBlock()->settings);
    // The derby keeps its whole game state; other kinds take the two clubs.
    GAMESTATE_RestoreImage(file + GAMESLOT_GAMESTATEAT, kind == SAVEKIND_DERBY ? 2 : 0);
    if (held)
        SAVE_SetGameImage(image);
    else
        SAVE_FreeGameImage();
    return SAVE_DONE;
}

// A packed replay image into the restored-replay buffer. Nothing changes
// unless the whole image is sound.
int SAVE_ReadReplayBytes(const uint8_t *packed, int size)
{
    if (packed == nullptr || size < SAVEREPLAY_MINFILE)
        return SAVEIO_Refuse(SAVE_ENOFILE, "%d %s, NO REPLAY", size, SAVEIO_Plural(size, "BYTE", "BYTES"));
    int unpacked = btreesize(packed, size);
    if (unpacked < SAVEREPLAY_RINGAT || unpacked > SAVEREPLAY_RINGAT + REPLAY_RINGBYTES)
        return SAVEIO_Refuse(SAVE_EBAD, "IT UNPACKS TO %d BYTES, NO REPLAY'S SIZE", unpacked);
    uint8_t *image = static_cast<uint8_t *>(reservememadr("replayrestore", unpacked, 0));
    if (image == nullptr)
        return SAVEIO_Refuse(SAVE_EREAD, "NO MEMORY TO UNPACK IT");
    int result = SAVE_EBAD;
    if (btreedecode(packed, size, image, unpacked) != unpacked)
        SAVEIO_Refuse(SAVE_EBAD, "IT DOES NOT UNPACK WHOLE");
    else if ((result = SAVE_CheckReplayImage(image, unpacked)) == SAVE_EVERSION)
        SAVEIO_Refuse(result, "VERSION %u, NOT %d", SAVEIO_Get32(image), SAVEREPLAY_VERSION);
    else if (result != SAVE_DONE)
        SAVEIO_Refuse(result, "ITS REPLAY IMAGE IS UNSOUND");
    if (result != SAVE_DONE) {
        freememadr(image);
        return result;
    }
    SAVEIO_SetReplayBuffer(image);
    return SAVE_DONE;
}

int SAVE_WriteGameSlot(int kind, int slot, const char *name)
{
    if (!SAVE_DiskSpaceOk())
        return SAVEIO_RefuseDisk(kind, slot);
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    if (!gamekind(kind) && kind != SAVEKIND_REPLAY)
        return SAVE_EKIND;
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_SlotPath(kind, slot, path, sizeof path) || LEAGUE_GetBlock() == nullptr)
        return SAVE_EWRITE;
    return kind == SAVEKIND_REPLAY ? writereplay(slot, name) : writegame(kind, slot, name);
}

int SAVE_ReadGameSlot(int kind, int slot)
{
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    if (!gamekind(kind) && kind != SAVEKIND_REPLAY)
        return SAVE_EKIND;
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_SlotPath(kind, slot, path, sizeof path))
        return SAVE_ENOFILE;
    SAVEIO_ClearFault();
    int result = SAVEIO_RefuseUnlessFile(path);
    if (result == SAVE_DONE && LEAGUE_GetBlock() == nullptr)
        result = SAVEIO_Refuse(SAVE_EREAD, "NO LEAGUE TO LOAD IT INTO");
    else if (result == SAVE_DONE)
        result = kind == SAVEKIND_REPLAY ? readreplay(path) : readgame(kind, path);
    if (result != SAVE_DONE)
        SAVEIO_LogRefusal(path, result);
    return result;
}

int SAVE_WriteReplaySlot(int slot, const char *name) { return SAVE_WriteGameSlot(SAVEKIND_REPLAY, slot, name); }

int SAVE_ReadReplaySlot(int slot) { return SAVE_ReadGameSlot(SAVEKIND_REPLAY, slot); }
