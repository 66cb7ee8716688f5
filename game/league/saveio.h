// Private to the save module: file and name helpers its files share.
#ifndef GAME_LEAGUE_SAVEIO_H
#define GAME_LEAGUE_SAVEIO_H

#include <cstdint>
#include <string>

#include "game/league/save.h"

enum { SAVEIO_PATHBYTES = 512 };

// A save holds its kind's folder against other copies of the program
// (finishing or removing first what a copy stopped in the middle of a save
// left there) and lets it go when done: the lock; 0 when the folder cannot
// be opened (the work goes on unheld, and fails on the folder); FOLDER_UNHELD
// when it can but cannot be held (a read goes on unheld, a save is refused
// and SAVEIO_RefuseUnheld says why); or FOLDER_INUSE when another process
// held it all the while SAVEIO_LockFolder waits: the read or the save is
// then refused, and SAVEIO_RefuseInUse says so. From the hold to its
// SAVEIO_LetGo (which every hold but FOLDER_INUSE's is given) the folder
// is pinned: the one opened at the hold is the one used, whatever is
// moved to its name meanwhile.
int SAVEIO_HoldFolder(int kind);
void SAVEIO_LetGo(int lock);
// How long a hold waits for a folder another process holds, by the
// program's clock.
enum { SAVEIO_HOLDWAITMS = 5000 };
// lockfolder, tried again until the folder is had or the wait is over.
int SAVEIO_LockFolder(const char *folder);
// A save into a slot refused while its folder is held elsewhere: the log
// names the folder as in use, once while the same refusal stands; failure.
int SAVEIO_RefuseInUse(int kind, int slot, int failure);
// A save into a slot refused as its folder cannot be held: the log names
// the lock file that stands in the way and its owner; failure.
int SAVEIO_RefuseUnheld(int kind, int slot, int failure);
// A save refused for want of disk space: the log names the slot file (the
// directory for a slot out of range) and the bytes free, once while they
// stay the same; SAVE_EDISK.
int SAVEIO_RefuseDisk(int kind, int slot);
// With the folder held: the slot's new file (bytes, when not null) and its
// name (at most 30 characters) stored together. The new file goes beside
// the old one, then the directory as it now stands on disk with only this
// row changed, and only then are both put in place, so that no stop leaves
// a save under another's name. Nothing is written when the folder is no
// folder, the directory cannot be read or is no file, the directory or the
// slot file is another user's in a folder other users may write (a rename
// stores no name over it either), another user's file stands where this
// save writes its slot's
// or its directory's new file (it is left as it is), or a new file some
// save left beside the saves could not be removed: `failure`, and the log
// says why. `failure` too when the slot
// file cannot be written or put in place; SAVE_EWRITE when the directory's
// new file cannot be written. On each failure the slot file and the
// directory are left as they were (the row cleared in the name table), and
// no new file of the save is put in place later: what could not be
// removed is taken back by a later hold. 1 once the slot file is in place:
// its name is then stored beside the directory, and should the directory's
// rename fail, the list takes the names from there until a hold of the
// folder can put it in place. Should another file have taken the place of
// the directory's new one, the save stands in its slot all the same, its
// name not stored: the log says so, and for the rest of the run the list
// shows the slot by that name (never the old row's) while its file stays
// as saved, until a read of the folder can rewrite the directory with it.
int SAVEIO_StoreSlot(int kind, int slot, const void *bytes, int size, const char *name, int failure);
// The renames and removals of the new files beside the saves, by a save
// and by a hold finishing or taking back what one left (savefilereplace
// and savefilediscard), through which a test fails them.
struct SAVEIOFILESSTRUCT {
    int (*replace)(const char *name);
    int (*discard)(const char *name);
};
extern SAVEIOFILESSTRUCT saveiofiles;
// The same, holding the folder for the while.
int SAVEIO_Store(int kind, int slot, const void *bytes, int size, const char *name, int failure);
// Why a slot file was refused, said once where it is found ("WRONG BYTE
// SUM"): SAVEIO_Refuse keeps the text and returns the code, and the slot
// readers log it with the file's name. SAVEIO_ClearFault before a read.
int SAVEIO_Refuse(int code, const char *format, ...) __attribute__((format(printf, 2, 3)));
void SAVEIO_ClearFault(void);
void SAVEIO_LogRefusal(const char *path, int code);
// The word of a log line's count: one's, or any other count's ("1 BYTE",
// "2 BYTES").
inline const char *SAVEIO_Plural(int64_t count, const char *one, const char *many) { return count == 1 ? one : many; }
// At most 30 characters of name, zero-filled to 31 bytes.
void SAVEIO_CopyName(char dest[SAVE_NAMEBYTES], const char *name);
// 1 when the file has exactly size bytes and all were read.
int SAVEIO_ReadExact(const char *path, void *bytes, int size);
// 1 when every byte was written; the old file stays until then.
int SAVEIO_WriteFile(const char *path, const void *bytes, int size);
// What stands at a save file's name, learnt without opening it (an open of
// a pipe waits for a writer for ever, a device gives bytes without end): a
// file's size, or SAVEIO_NOFILE, or SAVEIO_NOTAFILE with what stands there
// instead ("A FOLDER", "A LINK TO A DEVICE", "A LINK TO NOTHING"). A link
// to a file counts as the file, but in a folder other users may write no
// link is followed ("A LINK"), and another user's entry there is no file
// of this user's at all (foreign). Whose it is the file layer's rule says
// (entryrule.h), of the name's own entry (a link's, not its target's): in
// a folder only the user or the administrator may write, what the
// administrator left is the user's as his own is.
enum { SAVEIO_NOFILE = -1, SAVEIO_NOTAFILE = -2 };
struct SAVEFOUNDSTRUCT {
    int size;
    int64_t changed; // its last write, as the system counts time (0 when unknown)
    bool folder;     // a folder itself: no file the game writes can take its place
    char what[48];
    // A file's whole size: past SAVEIO_SIZEMAX, size stops there and the
    // file is said to be too large by this count.
    int64_t bytes = 0;
    // Another user's, in a folder other users may write: never listed,
    // named, loaded, replaced or removed.
    bool foreign = false;
};
// What a message says of a name that holds no file of the user's: "IS A
// PIPE, NOT A FILE", "BELONGS TO ANOTHER USER".
std::string SAVEIO_NotFileText(const SAVEFOUNDSTRUCT *found);
enum : int32_t { SAVEIO_SIZEMAX = INT32_MAX };
SAVEFOUNDSTRUCT SAVEIO_Find(const char *path);       // a name as the game gives it
SAVEFOUNDSTRUCT SAVEIO_FindLocal(const char *local); // a name as this machine spells it
// SAVE_DONE when a slot file stands at path and can be opened, else the
// refusal's code with its reason kept for SAVEIO_LogRefusal ("IT DOES NOT
// EXIST", "IT IS A PIPE, NOT A FILE", "IT CANNOT BE READ (PERMISSION
// DENIED)"): what every slot reader asks before it opens one.
int SAVEIO_RefuseUnlessFile(const char *path);
// A slot file past what a size holds (filesize gave FILE_TOOLARGE),
// refused with code and its whole size kept for SAVEIO_LogRefusal: "IT IS
// TOO LARGE (3221225472 BYTES, NOT 595448)"; whole 0 for a kind of no one
// size ("..., AT MOST 2147483647").
int SAVEIO_RefuseTooLarge(const char *path, int code, int whole);
// Creates the folder of a kind's files when it is missing.
void SAVEIO_MakeFolder(int kind);
uint32_t SAVEIO_Sum(const uint8_t *bytes, int size);
uint32_t SAVEIO_Get32(const uint8_t *p);
void SAVEIO_Put32(uint8_t *p, uint32_t v);
inline int32_t SAVEIO_Get16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }
// Replaces the restored replay (freeing the one held).
void SAVEIO_SetReplayBuffer(void *buffer);

#endif
