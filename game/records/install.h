// The installation file "install.dat" and the data paths built from it.
//
// The installer leaves "install.dat" in the folder the program starts in:
// one "KEY: directory" per line, in any order. It is read once at start-up
// into twenty path buffers; every loader builds its file names from them,
// through a path builder or by reading a buffer directly.
#ifndef GAME_RECORDS_INSTALL_H
#define GAME_RECORDS_INSTALL_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/cmn/file.h"

enum {
    INSTALL_KEYS = 20,
    INSTALL_PATHBYTES = FILE_FOLDERBYTES, // a directory of at most 195 characters and its zero
    INSTALL_BUILTMAX = FILE_BUILTBYTES,   // a built name must stay below this length
    INSTALL_READBYTES = 4096,  // bytes of the file that are read
    // Bytes looked at past those, only to tell a key that lies there from
    // one that is missing.
    INSTALL_LOOKBYTES = 65536,
};

// Why a key's folder was not taken from the file.
enum {
    INSTALLUNREAD_NONE,     // taken, or the key is missing from a short file
    INSTALLUNREAD_PAST,     // the key, or the end of its line, lies past the bytes read
    INSTALLUNREAD_NOTSEEN,  // not in the bytes read, in a file longer than those
};

// The keys, in the order they are looked up.
enum {
    INSTALLKEY_SOURCE,
    INSTALLKEY_TARGET,
    INSTALLKEY_PROG,
    INSTALLKEY_DATA,
    INSTALLKEY_USER,
    INSTALLKEY_REPLAY,
    INSTALLKEY_SAVE,
    INSTALLKEY_FRONTEND,
    INSTALLKEY_MOSAICTEAM,
    INSTALLKEY_SOFTWARETEAM,
    INSTALLKEY_MOSAICSTAD,
    INSTALLKEY_SOFTWARESTAD,
    INSTALLKEY_PHOTO,
    INSTALLKEY_SUPPORT,
    INSTALLKEY_INTRO,
    INSTALLKEY_SFX,
    INSTALLKEY_MUSIC,
    INSTALLKEY_PA,
    INSTALLKEY_STADINFO,
    INSTALLKEY_PBYP,
};

// The key texts, colon included ("DATAPATH:").
extern const char *const installkeys[INSTALL_KEYS];

struct INSTALLPATHSTRUCT {
    // Each directory exactly as written, without a trailing backslash; empty
    // when its key is missing.
    char paths[INSTALL_KEYS][INSTALL_PATHBYTES];
    // For each key whose folder is empty: INSTALLUNREAD_PAST or _NOTSEEN
    // when the 4096-byte limit is the reason.
    uint8_t unread[INSTALL_KEYS];
};

// Filled once by INSTALL_ReadFile on the main thread before any other
// thread starts; read-only afterwards.
extern INSTALLPATHSTRUCT installpaths;

// 1 after a successful INSTALL_ReadFile. The announcer clears it when its
// speech index is missing; the announcer and the sound manager test it
// before they speak.
extern std::atomic<int32_t> commentaryavailable;

// Reads "install.dat" from the current folder. 1 when it was read and every
// value fits; 0 when it cannot be opened, a value is too long or DATAPATH is
// missing (the paths are then left as they were).
int INSTALL_ReadFile(void);

// 1 for a key whose folder the program loads from or saves into (every
// key but SOURCEPATH, PROGPATH and STADINFOPATH).
int INSTALL_KeyNeeded(int key);

// After INSTALL_ReadFile: 1 when every key the program needs names a
// folder, else 0. A key missing or empty is reported on stderr, naming the
// file and the first such key (and, when the game can go on, the mend).
int INSTALL_CheckKeys(void);

// After INSTALL_CheckKeys: 1 when the data folder is there, else 0. Every
// folder the program loads from that is not there (a data set moved or
// copied away from the folders its file names) is reported on stderr,
// naming the first one and its key.
int INSTALL_CheckFolders(void);

// What the program does with "install.dat" at start-up, and every other
// reader of a data set with it: INSTALL_ReadFile, INSTALL_CheckKeys and
// INSTALL_CheckFolders in turn. 1 when the set can be used; 0, each fault
// reported on stderr as they report it, when it cannot.
int INSTALL_ReadAndCheck(void);

// Parses the text of an "install.dat" into paths. Folders are taken from
// the first 4096 bytes only; the bytes given past them (a zero byte ends
// the text) only tell whether a line cut there had ended (its line end is
// the next byte) and whether a key not taken lies past them. 1 when every
// value fits and DATAPATH is there; else 0, with the reason, naming the
// key, in error (when given), and paths untouched.
int INSTALL_ParseText(const char *text, size_t length, INSTALLPATHSTRUCT *paths, char *error,
                      size_t errorsize);

// A directory as read (the buffer itself); for the keys that have no
// builder (SOURCEPATH, SAVEPATH, PHOTOPATH, MUSICPATH, ...).
const char *INSTALL_Directory(int key);

// The path builders: the key's directory, a backslash and the name, or the
// bare name when the directory is empty (a name relative to the data
// folder). Each returns its own string, so two threads never share one. A
// result of 256 characters or more is refused: it is reported, naming the
// key, and the result is empty, so the caller's open fails cleanly.
std::string INSTALL_BuildPath(int key, const char *name);
std::string INSTALL_DataPath(const char *name);
std::string INSTALL_IntroPath(const char *name);
std::string INSTALL_FrontEndPath(const char *name);
std::string INSTALL_SoftwareTeamPath(const char *name);
std::string INSTALL_SoftwareStadPath(const char *name);
std::string INSTALL_MosaicTeamPath(const char *name);
std::string INSTALL_MosaicStadPath(const char *name);
std::string INSTALL_PbypPath(const char *name);
std::string INSTALL_SupportPath(const char *name);
std::string INSTALL_SfxPath(const char *name);
std::string INSTALL_ReplayPath(const char *name);
std::string INSTALL_PaPath(const char *name);
std::string INSTALL_StadInfoPath(const char *name);
std::string INSTALL_UserPath(const char *name);
std::string INSTALL_TargetPath(const char *name);

#endif
