// Slot directories, slot file names, and the small pieces of state the
// load/save screens and the in-game loop share: the suspended-game image,
// the restored replay and the saved-or-loaded flag.
#include "game/league/save.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/league/saveio.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "platform/probe.h"

namespace {

// By kind: 0-4 games, 5 none, 6 replays, 7 lineups.
const char *const directoryfiles[8] = {"EXHIB.DIR", "SEASON.DIR", "SERIES.DIR", "PLAYOFF.DIR",
                                       "HRDERBY.DIR", nullptr, "REPLAY.DIR", "LINEUP.DIR"};
const char *const slotstems[8] = {"EXHI", "SEAS", "SERI", "PLAY", "HRDB", nullptr, "REPL", "LINE"};

// The name table of the game or replay kind last read (games and replays
// share it), and the lineups' own.
char gamenames[SAVE_SLOTS][SAVE_NAMEBYTES];
int gamenameskind = -1;
char lineupnames[SAVE_SLOTS][SAVE_NAMEBYTES];
int lineupsread;

void *gameimage;
void *replaybuffer;
int savedflag;

bool knownkind(int kind) { return kind >= 0 && kind < 8 && directoryfiles[kind] != nullptr; }

const char *folderof(int kind)
{
    return INSTALL_Directory(kind == SAVEKIND_REPLAY ? INSTALLKEY_REPLAY : INSTALLKEY_SAVE);
}

// The folder, "/" and the name; the bare name when the folder is empty, so
// that it stays inside the data folder rather than at the root.
int joinpath(const char *folder, const char *name, char *path, int size)
{
    int n = folder[0] != 0 ? snprintf(path, (size_t)size, "%s/%s", folder, name)
                           : snprintf(path, (size_t)size, "%s", name);
    if (n < 0 || n >= size) {
        if (size > 0)
            path[0] = 0;
        return 0;
    }
    return 1;
}

// The slot file's own name ("SEAS01.SAV"), or an empty text outside the kinds
// and slots.
void slotfilename(int kind, int slot, char name[32])
{
    name[0] = 0;
    if (knownkind(kind) && slot >= 0 && slot < SAVE_SLOTS)
        snprintf(name, 32, "%s%02d.%s", slotstems[kind], slot + 1, kind == SAVEKIND_REPLAY ? "SRP" : "SAV");
}

// 1 when the slot's file is whole on disk: the size a load takes.
int slotwhole(int kind, int slot)
{
    return kind == SAVEKIND_LINEUP ? SAVE_LineupFileValid(slot) : SAVE_SlotFileValid(kind, slot);
}

// Names every empty row whose slot file is whole on disk after that file
// ("SEAS01.SAV"), so that no save is hidden by a row its directory lost.
// The number of rows named.
int nameorphans(int kind, char table[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    int named = 0;
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        if (table[slot][0] == 0 && slotwhole(kind, slot)) {
            char name[32];
            slotfilename(kind, slot, name);
            SAVEIO_CopyName(table[slot], name);
            named++;
        }
    }
    return named;
}

// The repaired table goes back to disk at once, so that the damage is met
// (and reported) once rather than on every visit to the screen.
void rewritedirectory(const char *path, char table[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    if (!SAVEIO_WriteFile(path, table, SAVE_DIRBYTES))
        logmessage(&filechannel, 0, "SAVE - CANNOT REWRITE '%s'\n", path);
}

// A damaged directory file costs no save its name: the rows its bytes still
// hold whole keep their names, and a row left empty whose slot file is whole
// on disk is named after that file. Only a file whose bytes were all read is
// rewritten from the table: one that would not load keeps its names on disk
// for the next run.
void salvagedirectory(int kind, const char *path, char table[SAVE_SLOTS][SAVE_NAMEBYTES], bool rewrite)
{
    uint8_t bytes[SAVE_DIRBYTES] = {};
    int kept = 0;
    bool read = false;
    int size = filesize(path);
    if (size == 0) {
        read = true;
    } else if (size > 0 && size < SAVE_DIRBYTES) {
        if (loadfileadrnocheck(path, bytes, SAVE_DIRBYTES) != nullptr)
            kept = size, read = true;
    } else if (size > SAVE_DIRBYTES) {
        void *block = loadfilenocheck(path, 0);
        if (block != nullptr && blocksize(block) >= SAVE_DIRBYTES) {
            memcpy(bytes, block, SAVE_DIRBYTES);
            kept = SAVE_DIRBYTES;
            read = true;
        }
        if (block != nullptr)
            freemem(block);
    }
    for (int slot = 0; SAVE_NAMEBYTES * (slot + 1) <= kept; slot++)
        SAVEIO_CopyName(table[slot], reinterpret_cast<const char *>(bytes + SAVE_NAMEBYTES * slot));
    int rebuilt = nameorphans(kind, table);
    logmessage(&filechannel, 0, "SAVE - '%s' IS DAMAGED (%d BYTES): %d NAMES KEPT, %d REBUILT FROM THE SLOT FILES\n",
               path, size, kept / SAVE_NAMEBYTES, rebuilt);
    if (read && rewrite)
        rewritedirectory(path, table);
}

// A directory file into table: 1 read or missing, -1 when it has the wrong
// size or cannot be loaded. Either way the table holds every name that
// could be saved of it. A read for the player (repair) also names each
// whole slot file the directory does not (a zeroed directory, another
// kind's copied over it, one lost) after its file, and puts the repaired
// directory back on disk; a read on the way to storing a name leaves that
// to the rewrite that follows, and a slot file just written keeps the name
// it is being given.
int readdirectory(int kind, char table[SAVE_SLOTS][SAVE_NAMEBYTES], bool repair)
{
    memset(table, 0, SAVE_DIRBYTES);
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_DirectoryPath(kind, path, sizeof path))
        return SAVE_EREAD;
    uint8_t bytes[SAVE_DIRBYTES];
    bool missing = !fileexists(path); // no directory yet, or one lost with its saves
    if (!missing) {
        if (!SAVEIO_ReadExact(path, bytes, SAVE_DIRBYTES)) {
            salvagedirectory(kind, path, table, repair);
            return SAVE_EREAD;
        }
        // A name that fills its 31 bytes keeps 30 of them.
        for (int slot = 0; slot < SAVE_SLOTS; slot++)
            SAVEIO_CopyName(table[slot], reinterpret_cast<const char *>(bytes + SAVE_NAMEBYTES * slot));
    }
    int rebuilt = repair ? nameorphans(kind, table) : 0;
    if (rebuilt > 0) {
        logmessage(&filechannel, 0, "SAVE - '%s' %s: %d NAMES REBUILT FROM THE SLOT FILES\n", path,
                   missing ? "IS MISSING" : "LEFT SAVES UNNAMED", rebuilt);
        rewritedirectory(path, table);
    }
    return SAVE_DONE;
}

// The table of a kind, read first when it holds another kind's names, so
// that one kind's names never go into another kind's directory.
char (*tableof(int kind))[SAVE_NAMEBYTES]
{
    if (kind == SAVEKIND_LINEUP) {
        if (!lineupsread) {
            readdirectory(kind, lineupnames, false);
            lineupsread = 1;
        }
        return lineupnames;
    }
    if (gamenameskind != kind) {
        readdirectory(kind, gamenames, false);
        gamenameskind = kind;
    }
    return gamenames;
}

// Stores a slot's name and rewrites the kind's directory file; on failure
// the name is cleared again. 1 or SAVE_EWRITE.
int setname(int kind, int slot, const char *name)
{
    char (*table)[SAVE_NAMEBYTES] = tableof(kind);
    SAVEIO_CopyName(table[slot], name != nullptr ? name : "");
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_DirectoryPath(kind, path, sizeof path) || !SAVEIO_WriteFile(path, table, SAVE_DIRBYTES)) {
        table[slot][0] = 0;
        return SAVE_EWRITE;
    }
    return SAVE_DONE;
}

// The folder as this machine spells it, or null when there is none.
const char *localfolder(int key, char local[FILE_NAMEMAX])
{
    const char *folder = INSTALL_Directory(key);
    if (folder[0] == 0 || !filelocalname(folder, local, FILE_NAMEMAX))
        return nullptr;
    return local;
}

void makedirectory(int key)
{
    char local[FILE_NAMEMAX];
    if (localfolder(key, local) == nullptr)
        return;
    std::error_code ec;
    std::filesystem::create_directory(local, ec);
}

} // namespace

// ---------------------------------------------------------------------------
// Shared with the other save files.

int SAVEIO_SetName(int kind, int slot, const char *name) { return setname(kind, slot, name); }

void SAVEIO_ClearName(int kind, int slot) { tableof(kind)[slot][0] = 0; }

void SAVEIO_MakeFolder(int kind) { makedirectory(kind == SAVEKIND_REPLAY ? INSTALLKEY_REPLAY : INSTALLKEY_SAVE); }

void SAVEIO_CopyName(char dest[SAVE_NAMEBYTES], const char *name)
{
    size_t n = strnlen(name, SAVE_NAMEBYTES - 1);
    memcpy(dest, name, n);
    memset(dest + n, 0, SAVE_NAMEBYTES - n);
}

int SAVEIO_ReadExact(const char *path, void *bytes, int size)
{
    if (filesize(path) != size)
        return 0;
    return loadfileadr(path, bytes, size) != nullptr;
}

int SAVEIO_WriteFile(const char *path, const void *bytes, int size)
{
    return savefileadr(path, bytes, size) == size;
}

// The eight bytes of a word added: first in pairs, as four 16-bit lanes of
// at most 510, then the multiply adds all four lanes into the top one
// (at most 2,040, and no lane below carries into it).
static uint32_t wordsum(uint64_t word)
{
    uint64_t lanes = (word & 0x00FF00FF00FF00FFu) + (word >> 8 & 0x00FF00FF00FF00FFu);
    return (uint32_t)(lanes * 0x0001000100010001u >> 48);
}

uint32_t SAVEIO_Sum(const uint8_t *bytes, int size)
{
    // A word of eight bytes a step: a slot file is over half a megabyte,
    // summed on every read and write.
    uint32_t sum = 0;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        memcpy(&word, bytes + i, sizeof word);
        sum += wordsum(word);
    }
    for (; i < size; i++)
        sum += bytes[i];
    return sum;
}

uint32_t SAVEIO_Get32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

void SAVEIO_Put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// ---------------------------------------------------------------------------
// Names and directories.

int SAVE_DirectoryPath(int kind, char *path, int size)
{
    if (!knownkind(kind))
        return path[0] = 0, 0;
    return joinpath(folderof(kind), directoryfiles[kind], path, size);
}

int SAVE_SlotPath(int kind, int slot, char *path, int size)
{
    if (!knownkind(kind) || slot < 0 || slot >= SAVE_SLOTS)
        return path[0] = 0, 0;
    char name[32];
    slotfilename(kind, slot, name);
    return joinpath(folderof(kind), name, path, size);
}

void SAVE_InitDirectories(void)
{
    memset(gamenames, 0, sizeof gamenames);
    memset(lineupnames, 0, sizeof lineupnames);
    gamenameskind = -1;
    lineupsread = 0;
    makedirectory(INSTALLKEY_SAVE);
    makedirectory(INSTALLKEY_REPLAY);
}

int SAVE_ReadSlotDirectory(int kind, char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    if (!knownkind(kind) || kind == SAVEKIND_LINEUP)
        return SAVE_EKIND;
    SAVE_InitDirectories();
    memset(names, 0, SAVE_DIRBYTES);
    // A damaged directory still hands out what its repair kept: the caller
    // shows those rows rather than none, or another kind's.
    int result = readdirectory(kind, gamenames, true);
    gamenameskind = kind;
    memcpy(names, gamenames, SAVE_DIRBYTES);
    return result;
}

int SAVE_ReadLineupDirectory(char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    SAVE_InitDirectories();
    memset(names, 0, SAVE_DIRBYTES);
    int result = readdirectory(SAVEKIND_LINEUP, lineupnames, true);
    lineupsread = 1;
    memcpy(names, lineupnames, SAVE_DIRBYTES);
    return result;
}

int SAVE_SetSlotName(int kind, int slot, const char *name)
{
    if (!knownkind(kind) || kind == SAVEKIND_LINEUP)
        return SAVE_EKIND;
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    return setname(kind, slot, name);
}

int SAVE_SetLineupSlotName(int slot, const char *name)
{
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    return setname(SAVEKIND_LINEUP, slot, name);
}

// Clears the name, rewrites the directory, and leaves a one-byte stub in
// place of the slot file.
static int deleteslot(int kind, int slot)
{
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    char (*table)[SAVE_NAMEBYTES] = tableof(kind);
    table[slot][0] = 0;
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_DirectoryPath(kind, path, sizeof path) || !SAVEIO_WriteFile(path, table, SAVE_DIRBYTES))
        return SAVE_EWRITE;
    const uint8_t stub[SAVE_STUBBYTES] = {0};
    if (!SAVE_SlotPath(kind, slot, path, sizeof path) || !SAVEIO_WriteFile(path, stub, SAVE_STUBBYTES))
        return SAVE_ESTUB;
    return SAVE_DONE;
}

int SAVE_DeleteGameSlot(int kind, int slot)
{
    if (!knownkind(kind) || kind == SAVEKIND_LINEUP)
        return SAVE_EKIND;
    return deleteslot(kind, slot);
}

int SAVE_DeleteLineupSlot(int slot) { return deleteslot(SAVEKIND_LINEUP, slot); }

int SAVE_SlotFileValid(int kind, int slot)
{
    char path[SAVEIO_PATHBYTES];
    if (kind == SAVEKIND_LINEUP || !SAVE_SlotPath(kind, slot, path, sizeof path) || !fileexists(path))
        return 0;
    int size = filesize(path);
    return kind == SAVEKIND_REPLAY ? size >= SAVEREPLAY_MINFILE : size == GAMESLOT_BYTES;
}

int SAVE_LineupFileValid(int slot)
{
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_SlotPath(SAVEKIND_LINEUP, slot, path, sizeof path) || !fileexists(path))
        return 0;
    return filesize(path) == LINEUPSLOT_BYTES;
}

int SAVE_QuickSaveSeries(void)
{
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    SAVE_ReadSlotDirectory(SAVEKIND_SERIES, names);
    return SAVE_WriteGameSlot(SAVEKIND_SERIES, 9, "SaveGame");
}

// ---------------------------------------------------------------------------
// Shared state.

// The held image and replay buffer are blocks of the RAM pool: a restart of
// the memory library gives them back with it, so that the next game does
// not free a block of the old region.
static void forgetheldblocks(void)
{
    SAVE_FreeGameImage();
    SAVE_FreeReplayBuffer();
}

void SAVE_SetGameImage(void *image)
{
    if (gameimage != nullptr && gameimage != image)
        freememadr(gameimage);
    gameimage = image;
    if (image != nullptr)
        addmemexithook(forgetheldblocks);
}

void *SAVE_GetGameImage(void) { return gameimage; }

int SAVE_HasGameImage(void) { return gameimage != nullptr; }

void SAVE_FreeGameImage(void)
{
    if (gameimage != nullptr)
        freememadr(gameimage);
    gameimage = nullptr;
}

void *SAVE_GetReplayBuffer(void) { return replaybuffer; }

void SAVE_FreeReplayBuffer(void)
{
    if (replaybuffer != nullptr)
        freememadr(replaybuffer);
    replaybuffer = nullptr;
}

void SAVEIO_SetReplayBuffer(void *buffer)
{
    SAVE_FreeReplayBuffer();
    replaybuffer = buffer;
    if (buffer != nullptr)
        addmemexithook(forgetheldblocks);
}

void SAVE_SetSavedFlag(void) { savedflag = 1; }
void SAVE_ClearSavedFlag(void) { savedflag = 0; }
int SAVE_GetSavedFlag(void) { return savedflag; }

int SAVE_DiskSpaceOk(void)
{
    // The file system the saves go to; the current folder until the save
    // folder exists. 64-bit all the way: today's disks overflow 32 bits.
    char local[FILE_NAMEMAX];
    const char *where = localfolder(INSTALLKEY_SAVE, local);
    std::error_code ec;
    if (where == nullptr || !std::filesystem::is_directory(where, ec))
        where = ".";
    return platprobe.freedisk(where) > (uint64_t)SAVE_DISKNEEDED - 1;
}

// What the player is told of each code: the load and save screens' error
// box, and the replay's save box.
void SAVE_ResultText(int code, char *text, int size)
{
    switch (code) {
    case SAVE_EREAD:
    case SAVE_ENOFILE:
    case SAVE_EBAD:
        snprintf(text, (size_t)size, "LOAD: Error loading file.");
        break;
    case -2: // a file could not be created: no save call gives it today
        snprintf(text, (size_t)size, "SAVE: Error creating file.");
        break;
    case SAVE_EWRITE:
        snprintf(text, (size_t)size, "SAVE: Error saving file.");
        break;
    case SAVE_EDISK:
        snprintf(text, (size_t)size, "SAVE FAILED: Low free disk space.");
        break;
    case SAVE_EMEMORY:
        snprintf(text, (size_t)size, "LOAD: Out of memory error.");
        break;
    case SAVE_ESTUB:
        snprintf(text, (size_t)size, "LOAD/SAVE: Error deleting file.");
        break;
    case SAVE_EVERSION:
        snprintf(text, (size_t)size, "LOAD/SAVE: Invalid file version.");
        break;
    default:
        snprintf(text, (size_t)size, "Unknown file error (%d).", code);
        break;
    }
}

void SAVE_Nothing(void) {}
