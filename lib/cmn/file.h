// File handles, block handles, drives and directories.
//
// Every file access of the library goes through this layer: a table of
// handle records over POSIX file descriptors (or over memory), one lock per
// device so that the main thread and the reader threads take turns on each
// disk, reads and writes split into each file's block size,
// optional memory mapping, and the fallback that finds a name inside the
// current archive (big.h) when it is not on disk.
//
// Names in the data are Windows names: "\" separates folders, letters are in
// any case ("ZBOXBAT.BIG", "hrdContr.fel") and may start with a drive letter.
// The layer turns "\" into "/", maps a drive letter to the folder configured
// for it (setdriveroot) and matches every component case-insensitively
// (ASCII letters only) against what is on disk.
#ifndef LIB_CMN_FILE_H
#define LIB_CMN_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/plainfile.h"

// Open mode bits.
enum {
    FILEMODE_READ = 0x001,
    FILEMODE_WRITE = 0x002,
    FILEMODE_SHAREREAD = 0x004,   // recorded; POSIX has no share modes
    FILEMODE_SHAREWRITE = 0x008,  // recorded
    FILEMODE_CREATE = 0x010,      // with TRUNCATE: create always; alone: create new
    FILEMODE_TRUNCATE = 0x020,    // alone: truncate an existing file
    FILEMODE_NOBUFFER = 0x100,    // recorded
    FILEMODE_SEQUENTIAL = 0x200,  // advice to the kernel
    FILEMODE_WRITETHROUGH = 0x400,
    FILEMODE_MAP = 0x800,         // map the whole file into memory

    // The three modes the library's entry points use.
    FILEMODE_READING = 0x205,
    FILEMODE_WRITING = 0x232,
    FILEMODE_MAPPING = 0x805,
    // Write, create new, sequential: a save's new copy, made by the open
    // or not at all (never a link's target, never a file already there).
    FILEMODE_WRITINGNEW = 0x212,
};

enum {
    FILE_DEFAULTHANDLES = 64,    // records made on the first open
    FILE_DEFAULTBLOCK = 16384,   // chunk size when the caller gives 0
    FILE_DEFAULTSECTOR = 2048,   // sector size when the device does not say
    FILE_NAMEMAX = 4096,         // longest name the layer accepts, with its zero
};

// The game names its files from the folders its installation file gives:
// a folder of at most 195 characters, a separator and a file name of at
// most 59. Every buffer that keeps such a name (the current archive's, a
// stream's request, a clip's) has room for the longest one built.
enum {
    FILE_FOLDERBYTES = 196,                  // an installed folder and its zero
    FILE_BUILTBYTES = FILE_FOLDERBYTES + 60, // 256: a name built on one, and its zero
};

// ---------------------------------------------------------------------------
// Handle layer. A handle is the complement of its record's index (record 0
// is handle -1), so 0 is never valid. Every call on handle 0, a handle out of
// the table or a closed record does nothing and returns 0.

int fileopen(const char *name, int mode, int blocksize, int *handle);
int fileinfo(int handle, int *mode, int *blocksize, int *size);
int fileread(int handle, void *destination, int count);   // bytes read
int filewrite(int handle, const void *source, int count); // bytes written
int fileseek(int handle, int position);                   // 1
int filetell(int handle);
int fileclose(int handle);
void *fileview(int handle); // the mapped view, or null
int filedrive(int handle);  // drive index, 0 = A
// The system's descriptor under a handle: -1 for one over memory or none.
// A caller that keeps a dup of it past the handle's close can flush and
// judge the very file it wrote, whatever stands at its name by then.
int filedescriptor(int handle);
// Clears a running read's flag (any thread); the read stops after its
// current chunk. 1 when a read was running.
int filecancelread(int handle);
// Hold the handle's drive across several calls (the asynchronous reader
// seeks and reads under one hold). Recursive.
int lockfiledrive(int handle);
int unlockfiledrive(int handle);
// A mapped handle over a memory range; block size 16384 when 0.
int filefrommemory(void *address, int size, int drive, int blocksize, int *handle);
// Ends an unmapped file at its current position, then moves to position.
// The result of the first step; 0 for mapped files.
int fileend(int handle, int position);
int inithandles(int n);
int initfileio(void);
int endhandles(void);
int handlesready(void);

// ---------------------------------------------------------------------------
// Library entry points (report location "win\fileio"). Each first asks the
// surface-lock guard: on the main thread it will not run while a display
// surface is held locked.

// Opens for reading. The data starts at *offset of the handle (0 for a plain
// file, the entry's offset when the name was found in the current archive)
// and is *size bytes long; the handle is positioned there. 1, or 0 with
// every output 0. offset and size may be null.
int openhandlea(const char *name, int *handle, int *offset, int *size);
int openhandleacheck(const char *name, int *handle, int *offset, int *size, int check);
int openhandlew(const char *name, int *handle, int *offset, int *size);
// Opens a mapped file (or the current archive mapped) and returns the
// address of the data, or null.
void *openmaphandlea(const char *name, int *handle, int *offset, int *size);
int closehandle(int handle);
int readhandle(int handle, void *destination, int count);
int writehandle(int handle, const void *source, int count);
int seekhandle(int handle, int position); // the new position, 0 on failure

// The file entry points go through the library's surface-lock guard
// (checksurfacelock, lib/cmn/surfaceguard.h) with their own names.

// ---------------------------------------------------------------------------
// Block handles (report location "win\blockio"), for the stream readers.

int openblockhandle(const char *name, int *handle, int *offset, int *size, int *blocksize);
int readblockhandlea(int handle, void *destination, int blocks); // bytes read
int seekblockhandlea(int handle, int position); // the position reached
int closeblockhandle(int handle);
int blockhandlefile(void); // not supported: always a fatal report

// ---------------------------------------------------------------------------
// Directories, paths and drives (report location "win\file").

int setdirectory(const char *path);          // 1; a failure is fatal
// A folder for the user's own files made where none stands: writable by
// him alone (0755 at most, whatever the umask lets the group write), so
// that the program never judges its own folder one other users may write;
// made in its parent as folderwalk opens it (entryrule.h), never through
// a link the rule refuses (ELOOP).
// 1 when it was made, 0 (errno saying why, EEXIST when something stands
// there) when not.
int makeownfolder(const char *name);
int getdirectory(char *buffer);              // buffer of 512 bytes; the length
int fullname(char *buffer, const char *name, int buffersize);
int pathdrive(const char *path);             // 0 = A, -1 without a letter
int iscdrom(int drive);                      // no CD-ROM drives here: 0
uint32_t diskfree(const char *root);         // free bytes, saturated to 32 bits
uint32_t logicaldrives(void);                // bit n: drive letter n is mapped
// Removes whatever stands at the name (DeleteFileA): 1, or 0 with errno.
int deletefile(const char *name);
// Removes the file at name (as the game gives it) only as the rule lets
// it go (ENTRY_REMOVE, entryrule.h): a plain file, and in a folder other
// users may write only the user's own. It is judged on what the name held
// when opened (a link itself, never what it leads to), in its folder as
// the file layer opens and judges it, and removed only while the name
// still holds it. 1 when removed; else 0 with errno: ENOENT for nothing
// there, EPERM for another user's file the rule keeps, ELOOP for a link
// (or a folder on the way reached through a link the rule refuses),
// EISDIR for a folder, ENXIO for anything else that is no file, EEXIST
// when another thing came to the name since the look (it stays), or the
// system's. Every removal of a player's file by name goes through here.
int deleteownfile(const char *name);
int pathroot(const char *path, char *root);  // root of 261 bytes
int fullpathname(const char *name, char *buffer, int length);
int filedriveletter(const char *name, char *root); // 'A'..'Z' or 0; root of 261 bytes
// Holds a folder ("" the current one) against other processes that ask
// for it: an advisory lock on the folder itself, so that no file of its
// own is needed. Where the file system keeps no such locks (a network one
// without a lock service), the folder is held by a lock file in it,
// FOLDER_LOCKFILE, made only where none stands; it names its holder, so
// that one a process left when it was killed is cleared by the next that
// asks rather than shutting the folder for good. It does not wait: a lock
// number above 0, FOLDER_INUSE while another process holds the folder, 0
// when the folder cannot be opened, or FOLDER_UNHELD when it can but holds
// neither way: flock fails and no lock file can be made there, or the one
// there cannot be judged or, stale, removed (another user's in a shared
// folder). lockfolderfault then says why, naming the lock file and its
// owner. A caller that waits for a holder tries again by its own clock. A
// process must not ask for a folder it already holds.
enum { FOLDER_INUSE = -1, FOLDER_UNHELD = -2 };
int lockfolder(const char *name);
// Why this thread's last lockfolder gave FOLDER_UNHELD: "lockfolder -
// FOLDER 'saves' CANNOT BE HELD: ..." in capitals; or, for FOLDER_INUSE
// where a lock file holds the folder, whose: "lockfolder - FOLDER 'saves'
// IS HELD BY THE LOCK FILE 'saves/FOLDER.LCK' OF USER ..., WHOSE HOLDER
// ('...') HAS NOT ENDED". "" after any other (a folder held by flock, whose
// holder the system does not name).
const char *lockfolderfault(void);
void unlockfolder(int lock); // nothing for a lock number of 0 or below
#define FOLDER_LOCKFILE "FOLDER.LCK"
// A lock file whose holder cannot be asked (another machine's, or one
// killed before it wrote its name) is left this long after its last
// change, in seconds; a hold lasts as long as one save. One whose last
// change lies further than this ahead of the clock (another machine's
// clock running ahead) is stale as well.
enum { FOLDER_LOCKFILESTALE = 60 };
// The advisory lock lockfolder takes (flock); a test replaces it to fail
// as a file system without a lock service fails it (ENOLCK).
extern int (*folderflock)(int descriptor, int operation);

// Drive letters stand for folders: drive (0 = A) is served from root; a null
// root removes the mapping. Drive C is "/" until changed. 1, or 0 for a bad
// drive or a root that is too long.
int setdriveroot(int drive, const char *root);

// The name as this machine spells it: drive letter mapped, "\" made "/",
// every existing component in the spelling found on disk. A component that
// does not exist keeps its spelling (a file about to be created). 1, or 0
// when the name is empty, too long for the buffer or names an unmapped drive.
int filelocalname(const char *name, char *buffer, int length);

// The sector size of the device that holds path, 0 when it cannot be asked.
// Replaceable, so that tests can give a device any sector size.
extern int (*filesectorsize)(const char *path);
int statsectorsize(const char *path); // the default: statvfs

// What stands at a name that is no plain file, learnt without opening it
// (the open of a pipe waits for a writer, a device gives bytes without
// end): what it is ("A PIPE", "A LINK TO A DEVICE", "A LINK TO NOTHING")
// and what a message says of the file ("IS A PIPE, NOT A FILE"; a folder
// "IS A FOLDER"). Null for a plain file or a link to one, for a name with
// nothing there, and where a folder on the way cannot be searched or links
// loop (the open says why). fileopen refuses every name this answers.
const NOTAFILESTRUCT *filenotafile(const char *name);

// Folders other users may write: another user's folder, whatever its mode
// (the administrator's aside, judged by its mode), and one with the sticky
// bit, or write permission for the folder's group or for all (a machine's
// common folder of mode 1777, a group's of mode 0770). There a name may
// hold another user's file, or a link he put there to lead this user's
// program to a file of its own, so what the program reads or replaces
// there must be the user's own plain file, judged on the entry itself and
// never through a link. In any other folder (the user's own, or the
// administrator's, that no other user may write) all stays open to it, a
// file the administrator restored there included. Names as this machine
// spells them.
// A folder another user may move away, and put one of his own in its
// place, counts as one he may write: one in a folder of his, or in one his
// group or everyone may write without the sticky bit, at any depth (and,
// reached through a link, where the link stands too). Every folder is
// judged by what is open, not by its name looked at again. A link on the
// way to a folder that stands where another user may rename it, or that he
// made, is not followed at all (folderwalk, entryrule.h): such a folder is
// not opened, and counts as shared. Whose an entry in a folder is, and what
// may be done with it, is decided by the rule in entryrule.h.
int foldershared(const char *local); // 1 for the folder that holds local
// A folder held open for a piece of work, named as the program names it
// (a drive letter, "\" or "/", any case): until unpinfolder with the
// same name, every name in it that the file layer is given, under that
// name however it is written (a "/" at its end, "./" or "//" in it), is
// opened, made, renamed, removed, listed and judged relative to the folder
// that was open at the pin, whatever is moved to the folder's name, or to
// a folder's above it, since; its case is matched on disk once, at the
// pin. Pins of the same name nest. 1, or 0 when it cannot be opened.
int pinfolder(const char *name);
void unpinfolder(const char *name);
// The names a folder holds ("." and ".." aside): 1, or 0 with errno.
int listfolder(const char *local, std::vector<std::string> *names);
// The status of a local name (of what a link leads to when follow is set),
// read in its folder as foldershared opens it: 0, or -1 with errno.
int filestatlocal(const char *local, struct stat *st, int follow);
// The folder a local name lies in: "." for a bare name, "/" at the root.
std::string filefolder(const char *local);
// What stands at local when it is not the user's own to read or replace:
// FILEOWN_LINK, a link of any owner in a shared folder (what it leads to
// is not looked at), or FILEOWN_OTHERS, another user's entry of any kind
// there. FILEOWN_YES for the user's own entry, for nothing at all, and for
// anything in a folder only the user may write.
enum { FILEOWN_YES, FILEOWN_LINK, FILEOWN_OTHERS };
int fileownership(const char *local);
// Opens local to read a plain file as fileownership judges it: through no
// link and only the user's own in a shared folder (or wherever, with mine
// set), never waiting on a pipe. The descriptor and its status, or -1
// with errno saying why (ELOOP for a link, EPERM for another user's file,
// ENXIO for what is no plain file).
int fileopenown(const char *local, int mine, struct stat *st);
// Puts count bytes (now) at offset into the plain file at local in place,
// while it still is size bytes long and holds was there: opened through no
// link and, in a shared folder, only the user's own, the file judged being
// the one written and flushed. 1, or 0 with errno (ESTALE when it holds
// other bytes or another size, and those of the open).
int filepatchown(const char *local, int64_t size, int64_t offset, const void *was, const void *now, int count);
// What keeps a name (as the game gives it) from being read as the user's
// own there, as a message says it ("BELONGS TO ANOTHER USER", "IS A LINK,
// NOT A FILE", "CANNOT BE REACHED: 'group/user' IS A LINK IN A FOLDER
// ANOTHER USER MAY WRITE, WHICH IS NOT FOLLOWED"), or null: a loader of a
// file other users may put in its place refuses it unread. The text
// lasts until this thread's next call.
const char *filenotown(const char *name);
// The first bytes (at most want) of the plain file at name (as the game
// gives it), read through the one open fileopenown makes and judges by
// what it opened: the name is never opened again, so that a link or
// another user's file put at it after a look (filenotown) is refused by
// the open itself, not read. The count read, or -1 with errno saying why
// (ENOENT for nothing there, and those of fileopenown). *size, when
// given, gets the file's whole size as the open found it (0 on failure).
int loadfileown(const char *name, void *address, int want, int64_t *size, int mine);
// What a message says of an open loadfileown or fileopenown refused as no
// file of the user's own (errno ELOOP, EPERM), in filenotown's words; null
// for any other failure.
const char *fileownfault(int error);

// Trace channel of this layer: filechannel (msg.h), level 1.

// Lower case of an ASCII letter, any other byte unchanged: names on disk and
// in archives compare without regard to case.
inline char asciilower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c + 32) : c; }

// A name as a message shows it: the path this machine opens for it, as
// filelocalname spells it, so that a person can paste it into a shell
// ("data\OPTIONS.BIN" shows as "data/options.bin" when that is the file
// on disk). A name the layer cannot map (an unmapped drive, too long)
// keeps its letters with "\" made "/"; "" for none. Names kept in data and
// saves stay as they are: only what a message shows goes through here.
std::string shownpath(const char *name);

// Why the system refused, as a message says it: the text of an errno value
// in capitals ("PERMISSION DENIED"), "NO REASON GIVEN" for 0.
std::string errortext(int error);

#endif
