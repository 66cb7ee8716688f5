// Game slots (kinds 0-4) and replay slots (kind 6).
#include <cstring>

#include "game/league/btree.h"
#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/records/gamestate.h"
#include "game/match/suspend.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

namespace {

bool gamekind(int kind) { return kind >= SAVEKIND_EXHIBITION && kind <= SAVEKIND_DERBY; }

// The league block a slot read is checked in before it replaces the live one.
LEAGUESTRUCT scratchleague;

// Packs the replay image and writes it; 1 or SAVE_E....
int writereplay(const char *path)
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
    int result = length > 0 && SAVEIO_WriteFile(path, packed, length) ? SAVE_DONE : SAVE_EWRITE;
    freememadr(packed);
    freememadr(image);
    return result;
}

// The slot file of a game kind, built in a "fesavegame" block and written.
int writegame(int kind, const char *path)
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
    int result = SAVEIO_WriteFile(path, file, GAMESLOT_BYTES) ? SAVE_DONE : SAVE_EWRITE;
    freememadr(file);
    return result;
}

// A replay slot into the restored-replay buffer.
int readreplay(const char *path)
{
    int size = filesize(path);
    // A deleted slot's one-byte stub, or anything shorter than a stream.
    if (size < SAVEREPLAY_MINFILE)
        return SAVE_ENOFILE;
    uint8_t *packed = static_cast<uint8_t *>(reservememadr("packdata", size, 0));
    if (packed == nullptr)
        return SAVE_EREAD;
    int result = SAVEIO_ReadExact(path, packed, size) ? SAVE_ReadReplayBytes(packed, size) : SAVE_EREAD;
    freememadr(packed);
    return result;
}

int readgame(int kind, const char *path)
{
    if (filesize(path) != GAMESLOT_BYTES)
        return SAVE_EBAD;
    uint8_t *file = static_cast<uint8_t *>(reservememadr("fesavegame", GAMESLOT_BYTES, 0));
    if (file == nullptr)
        return SAVE_EMEMORY;
    int result = SAVEIO_ReadExact(path, file, GAMESLOT_BYTES) ? SAVE_ReadGameBytes(kind, file, GAMESLOT_BYTES)
                                                              : SAVE_EREAD;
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
        return SAVE_EBAD;
    if (SAVEIO_Get32(file + GAMESLOT_KINDAT) != (uint32_t)kind ||
        SAVEIO_Get32(file + GAMESLOT_SUMAT) != SAVEIO_Sum(file, GAMESLOT_SUMAT))
        return SAVE_EBAD;
    if (SAVEIO_Get32(file + GAMESLOT_VERSIONAT) != GAMESLOT_VERSION)
        return SAVE_EVERSION;
    bool held = SAVEIO_Get32(file + GAMESLOT_MARKERAT) == GAMESLOT_IMAGEMARKER;
    LEAGUE_UnpackBlock(file + GAMESLOT_LEAGUEAT, &scratchleague);
    if (!SAVE_CheckLeague(&scratchleague) || !GAMESTATE_CheckImage(file + GAMESLOT_GAMESTATEAT) ||
        (held && !SAVE_CheckGameImage(file + GAMESLOT_IMAGEAT)))
        return SAVE_EBAD;
    uint8_t *image = nullptr;
    if (held) {
        image = static_cast<uint8_t *>(reservememadr("savegame", SAVEIMAGE_BYTES, 0));
        if (image == nullptr)
            return SAVE_EMEMORY;
        memcpy(image, file + GAMESLOT_IMAGEAT, SAVEIMAGE_BYTES);
    }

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
        return SAVE_ENOFILE;
    int unpacked = btreesize(packed, size);
    if (unpacked < SAVEREPLAY_RINGAT || unpacked > SAVEREPLAY_RINGAT + REPLAY_RINGBYTES)
        return SAVE_EBAD;
    uint8_t *image = static_cast<uint8_t *>(reservememadr("replayrestore", unpacked, 0));
    if (image == nullptr)
        return SAVE_EREAD;
    int result = btreedecode(packed, size, image, unpacked) == unpacked ? SAVE_CheckReplayImage(image, unpacked)
                                                                         : SAVE_EBAD;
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
        return SAVE_EDISK;
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    if (!gamekind(kind) && kind != SAVEKIND_REPLAY)
        return SAVE_EKIND;
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_SlotPath(kind, slot, path, sizeof path) || LEAGUE_GetBlock() == nullptr)
        return SAVE_EWRITE;
    SAVEIO_MakeFolder(kind);
    int result = kind == SAVEKIND_REPLAY ? writereplay(path) : writegame(kind, path);
    if (result != SAVE_DONE)
        return result;
    return SAVEIO_SetName(kind, slot, name);
}

int SAVE_ReadGameSlot(int kind, int slot)
{
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    if (!gamekind(kind) && kind != SAVEKIND_REPLAY)
        return SAVE_EKIND;
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_SlotPath(kind, slot, path, sizeof path) || !fileexists(path))
        return SAVE_ENOFILE;
    if (LEAGUE_GetBlock() == nullptr)
        return SAVE_EREAD;
    return kind == SAVEKIND_REPLAY ? readreplay(path) : readgame(kind, path);
}

int SAVE_WriteReplaySlot(int slot, const char *name) { return SAVE_WriteGameSlot(SAVEKIND_REPLAY, slot, name); }

int SAVE_ReadReplaySlot(int slot) { return SAVE_ReadGameSlot(SAVEKIND_REPLAY, slot); }
