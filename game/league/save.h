// Saved games, lineup files, slot directories, the suspended-game image and
// saved replays.
//
// Each kind of save has 40 named slots. Game slots (kinds 0-4) hold the
// whole league block and either the suspended-game image or the live
// game-state block; replay slots (kind 6) hold a BTree-packed replay image;
// lineup slots hold the 35 club lineups. Files go to the directories of the
// installation keys "SAVEPATH:" and "REPLAYPATH:", named in capitals
// ("EXHI01.SAV", "REPL40.SRP", "LINEUP.DIR"). Every operation returns 1 or
// a negative SAVE_E... code, which the load/save screens turn into messages.
// A file is replaced only once its new copy is whole, a slot's file and its
// name in the directory are put in place together while the folder is held
// against other copies of the program, and a file read back is checked
// whole, on scratch copies, before any live record changes. A directory
// read names only whole saves: a row over no whole slot file of its kind
// reads empty (the log names such a file and its fault), a whole slot file
// without a row reads under its file's name. Something that is no file at
// a slot file's name (a folder, a pipe, a link to a device or to nothing)
// is never opened; its row reads empty and keeps its name on disk.
#ifndef GAME_LEAGUE_SAVE_H
#define GAME_LEAGUE_SAVE_H

#include <cstdint>

#include "game/league/league.h"
#include "game/league/replayblock.h"

enum {
    SAVE_SLOTS = 40,
    SAVE_NAMEBYTES = 31,            // a slot name: 30 characters and its zero
    SAVE_DIRBYTES = SAVE_SLOTS * SAVE_NAMEBYTES,
    SAVE_DISKNEEDED = 20000000,     // bytes free before anything is saved
    SAVE_STUBBYTES = 1,             // a deleted slot file: one zero byte
};

// Kinds of slot.
enum {
    SAVEKIND_EXHIBITION = 0,
    SAVEKIND_SEASON = 1,
    SAVEKIND_SERIES = 2,
    SAVEKIND_PLAYOFFS = 3,
    SAVEKIND_DERBY = 4,
    SAVEKIND_NONE = 5,              // every operation says SAVE_EKIND
    SAVEKIND_REPLAY = 6,
};

// Results.
enum {
    SAVE_DONE = 1,
    SAVE_EREAD = -1,     // a read failed, or the directory's size is wrong
    SAVE_EWRITE = -3,    // a file could not be written, or the packing buffer reserved
    SAVE_ESLOT = -4,     // slot outside 0-39 (or a lineup's team outside 0-34)
    SAVE_EDISK = -5,     // less than 20,000,000 bytes free
    SAVE_EMEMORY = -6,   // a memory block could not be reserved
    SAVE_ENOFILE = -7,   // the slot file does not exist
    SAVE_EBAD = -8,      // wrong size, kind, sum or contents
    SAVE_ESTUB = -9,     // the stub of a deleted slot could not be written
    SAVE_EKIND = -10,    // unknown kind
    SAVE_EVERSION = -11, // wrong version
};

// Game slot file, 595,448 bytes, little-endian; the last word is the sum of
// every byte before it.
enum {
    GAMESLOT_BYTES = 595448,
    GAMESLOT_TAGBYTES = 16,         // "LB99PC GAME", zero-filled
    GAMESLOT_VERSION = 258,
    GAMESLOT_VERSIONAT = 16,
    GAMESLOT_KINDAT = 20,
    GAMESLOT_LEAGUEAT = 24,
    GAMESLOT_MARKERAT = 466736,
    GAMESLOT_IMAGEAT = 466740,      // with the marker: the suspended-game image
    GAMESLOT_GAMESTATEAT = 466760,  // the game-state block, in both layouts
    GAMESLOT_SUMAT = 595444,
};
#define GAMESLOT_TAG "LB99PC GAME"
#define GAMESLOT_IMAGEMARKER 0x12345678u

// Lineup file, 1,844 bytes: the tag, the version, 35 lineups, the sum.
enum {
    LINEUPSLOT_BYTES = 1844,
    LINEUPSLOT_VERSION = 770,
    LINEUPSLOT_VERSIONAT = 16,
    LINEUPSLOT_LINEUPSAT = 20,
    LINEUPSLOT_SUMAT = 1840,
};
#define LINEUPSLOT_TAG "LB99PC LINEUP"

// The suspended-game image (a block "savegame", 128,704 bytes). Pointers of
// the game-state block are stored as state numbers, indices or ids in their
// 32-bit words, so the two base words are 0.
enum {
    SAVEIMAGE_BYTES = 128704,
    SAVEIMAGE_NAMEAT = 4,
    SAVEIMAGE_NAMEBYTES = 8,
    SAVEIMAGE_DATABASEAT = 12,
    SAVEIMAGE_CODEBASEAT = 16,
    SAVEIMAGE_GAMESTATEAT = 20,
    SAVEIMAGE_SETTINGSAT = 120448,
    SAVEIMAGE_MANAGERAT = 128000,
    GAMESTATE_IMAGEBYTES = 120428,  // the game-state block as the image holds it
    GAMESTATE_REPLAYWORDAT = 8,     // its replay-block word, 0 in an image
    MANAGER_STATEBYTES = 704,
};
#define SAVEIMAGE_MAGIC 0xDEADFEEBu

// The replay image (a block "savereplay"): the version, the replay block's
// 972-byte header, a suspended-game image, the ring.
enum {
    SAVEREPLAY_VERSION = 514,
    SAVEREPLAY_HEADERAT = 4,
    SAVEREPLAY_IMAGEAT = 976,
    SAVEREPLAY_RINGAT = 129680,
    SAVEREPLAY_MINFILE = 9,         // the shortest BTree stream
};

// ---------------------------------------------------------------------------
// Slot directories ("EXHIB.DIR" ... "REPLAY.DIR", "LINEUP.DIR"): 40 names of
// 31 bytes each. One name table serves the game and replay kinds, one the
// lineups.

void SAVE_InitDirectories(void);
int SAVE_ReadSlotDirectory(int kind, char names[SAVE_SLOTS][SAVE_NAMEBYTES]);
int SAVE_SetSlotName(int kind, int slot, const char *name);
int SAVE_ReadLineupDirectory(char names[SAVE_SLOTS][SAVE_NAMEBYTES]);
int SAVE_SetLineupSlotName(int slot, const char *name);

// ---------------------------------------------------------------------------
// Slots.

int SAVE_WriteGameSlot(int kind, int slot, const char *name);
int SAVE_ReadGameSlot(int kind, int slot);
int SAVE_DeleteGameSlot(int kind, int slot);
int SAVE_SlotFileValid(int kind, int slot); // 1 or 0
int SAVE_WriteReplaySlot(int slot, const char *name);
int SAVE_ReadReplaySlot(int slot);
int SAVE_WriteLineupSlot(int slot, int team, const char *name);
int SAVE_ReadLineupSlot(int slot, int team);
int SAVE_DeleteLineupSlot(int slot);
int SAVE_LineupFileValid(int slot); // 1 or 0
// 1 when the slot's file (kind 0-4, 6 or SAVEKIND_LINEUP) holds more than
// a deleted slot's stub, whole or not, or is a link or a pipe in a file's
// place: what the player is asked about before it is replaced or deleted.
int SAVE_SlotFileUsed(int kind, int slot);
// 1 when the slot's file is there but is neither whole nor a deleted
// slot's stub, or is something else in a file's place but a folder (a
// delete replaces a link, not what it leads to): its row reads empty, and
// the player may still delete it.
int SAVE_SlotFileBroken(int kind, int slot);
// What the readers do with a file's bytes once they are in memory: a game
// slot's 595,448 bytes (as kind 0-4), a packed replay, or a lineup file
// whose lineup of `team` replaces the league's.
int SAVE_ReadGameBytes(int kind, const uint8_t *file, int size);
int SAVE_ReadReplayBytes(const uint8_t *packed, int size);
int SAVE_ReadLineupBytes(int team, const uint8_t *file, int size);
// Saves the current state into series slot 9 (SERI10.SAV) as "SaveGame".
int SAVE_QuickSaveSeries(void);

// The file name of a slot (kind 0-4 or 6, or SAVEKIND_LINEUP for lineups)
// and of a kind's directory, as they are opened; empty when the kind or
// slot is unknown or the name would be too long.
enum { SAVEKIND_LINEUP = 7 };
int SAVE_SlotPath(int kind, int slot, char *path, int size);
int SAVE_DirectoryPath(int kind, char *path, int size);

// ---------------------------------------------------------------------------
// Shared state.

// The suspended-game image: set by the in-game loop when a game is left
// (and by a game slot read that holds one), freed by the screens that start
// a new game. Setting a new image frees the one held.
void SAVE_SetGameImage(void *image);
void *SAVE_GetGameImage(void);
int SAVE_HasGameImage(void);
void SAVE_FreeGameImage(void);
// The replay image read from a replay slot, or null; the front end frees it.
void *SAVE_GetReplayBuffer(void);
void SAVE_FreeReplayBuffer(void);
// 1 once a save or a load has worked; back to 0 when a game is played.
void SAVE_SetSavedFlag(void);
void SAVE_ClearSavedFlag(void);
int SAVE_GetSavedFlag(void);
// 1 when the save directory's file system has more than 19,999,999 bytes
// free.
int SAVE_DiskSpaceOk(void);
void SAVE_Nothing(void);
// The text the player is shown for a code ("LOAD: Error loading file.").
void SAVE_ResultText(int code, char *text, int size);

// ---------------------------------------------------------------------------
// Checks of what a file brings, on scratch copies (also for the fuzz
// targets): 1 when the record can be used as it stands.

// Player ids of rows, lineups and the top ten, created-player ids, and the
// season header's club and player ids and positions as the settings' mode
// lays the header out.
int SAVE_CheckLeague(const LEAGUESTRUCT *block);
// The settings bytes that other records are indexed by.
int SAVE_CheckSettings(const GAMESETTINGSSTRUCT *settings);
// A club lineup: player ids, batting-order positions, rotation length 0-4
// and the next starter.
int SAVE_CheckLineup(const LINEUPSTRUCT *lineup);
// A suspended-game image of SAVEIMAGE_BYTES: magic, settings, game state.
int SAVE_CheckGameImage(const uint8_t *image);
// An unpacked replay image of size bytes: version, sizes, ring counters and
// the embedded game image. 1, SAVE_EVERSION or SAVE_EBAD.
int SAVE_CheckReplayImage(const uint8_t *image, int size);
// A player id a league record may hold: -1, a file player or a created one.
int SAVE_ValidPlayerId(int id);

#endif
