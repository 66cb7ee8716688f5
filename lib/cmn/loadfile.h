// Whole-file loading and saving, the CRCF checksum trailer, and the read
// coordination with the audio streamer.
//
// A data file may end in a 12-byte CRCF trailer:
//   0  "CRCF"
//   4  4 bytes, not examined
//   8  the checksum, 32-bit little-endian: the 16-bit memcrc of every byte
//      before the trailer in its low half, the upper half zero.
// A file shorter than 12 bytes has none. Trailers are optional.
#ifndef LIB_CMN_LOADFILE_H
#define LIB_CMN_LOADFILE_H

#include <atomic>
#include <cstddef>
#include <cstdint>

enum {
    CRCF_TRAILERSIZE = 12,
    CRCF_START = 0xFBEA, // the CRC register's start value
};

// The post-load hook: given a freshly loaded block, returns the block to
// keep or null (having released the block itself). Empty at start;
// installcrccheck makes it loadfilecrc.
typedef void *(*POSTLOADHOOK)(void *block, const char *name, int flags);
extern POSTLOADHOOK postloadhook;
// 1 while a no-check load (loadfilenocheck, scatterloadnocheck) runs the
// hook on this thread: the hook's reports follow that call's switch rather
// than the library-wide one, which other threads may be relying on.
extern thread_local int loadnocheck;
// Runs the hook (when one is installed) on a freshly loaded block with the
// given check switch; the block to keep or null.
void *runpostloadhook(void *block, const char *name, int flags, int check);

// Loads the whole file (on disk or in the current archive) into a new block
// named after it, with the memory flags given. Null when the file is
// missing, empty, cannot be read whole, or memory runs out.
void *loadfile(const char *name, int flags);
void *loadfilenocheck(const char *name, int flags);
// Loads the whole file into the caller's memory and returns it, or null.
// The two-argument forms trust the caller to have room for filesize(name)
// bytes; the forms with a capacity refuse a file larger than it.
void *loadfileadr(const char *name, void *address);
void *loadfileadr(const char *name, void *address, int capacity);
void *loadfileadrnocheck(const char *name, void *address);
void *loadfileadrnocheck(const char *name, void *address, int capacity);

// Writes length bytes to the file and returns the count written, or 0. The
// bytes go to a new file beside the old one, which replaces it only when
// everything was written: a failed save leaves the last good copy.
// The new file is flushed to the device (by the descriptor it was written
// through) before the rename and its folder after it, so that a power cut
// leaves either the old bytes or the new.
// The new file is always one the save makes: a file of the user's own
// left at its name goes first, and anything else there (a link, a pipe,
// another user's file in a folder both may write) fails the save and is
// left as it is, never written through. In a folder other users may write,
// one of them may move the new file away and put something of his at its
// name, or at the old one's, while the save goes on: the save is done only
// when its name holds the very file written, and what he put there is left
// as it is.
int savefileadr(const char *name, const void *address, int length);
int savefileadrnocheck(const char *name, const void *address, int length);
// The same save for a writer that reports its own failures (the data kit,
// the harness's pictures): 1 when the whole range, empty or not, is in
// place, else 0 with errno saying why; no report.
int savefilewhole(const char *name, const void *address, int length);
// The two halves of savefileadr, for a caller that orders a save against
// another file (and reports its own failures): savefilebeside writes the
// bytes to the new file beside the old one and flushes it (the count, or 0
// with nothing left behind); savefilereplace puts that new file in the old
// one's place and flushes the folder: 1, 0 when the system refused the
// rename or the name holds another user's entry in a folder others may
// write (EPERM, logged; it is never replaced: the new file kept beside),
// or SAVEFILE_SWAPPED when the name
// beside or the old one's holds another file than the one written (one a
// stopped save left: the user's own file), logged, nothing of this save
// in place and the other file left as it is. A refused rename is such a
// swap when the name beside no longer holds the file written. A folder
// that will not flush is logged, the file being in place.
enum { SAVEFILE_SWAPPED = -1 };
int savefilebeside(const char *name, const void *address, int length);
int savefilereplace(const char *name);
// The steps of a save, told to savefilestep (when set) with the name given
// to savefilebeside or savefilereplace: the new file made, its bytes
// written, flushed; the moment before its rename, and the one after it,
// before the name is judged. A test acts there as another process would.
enum {
    SAVEFILESTEP_MADE,
    SAVEFILESTEP_WRITTEN,
    SAVEFILESTEP_FLUSHED,
    SAVEFILESTEP_PUTTING,
    SAVEFILESTEP_PUT,
};
extern void (*savefilestep)(const char *name, int step);
// 1 while the name beside holds the new file this process wrote there for
// name and has not yet put in place: a save of two files asks it of the
// second before it puts the first in place.
int savefilestands(const char *name);
// A new file a save left beside the old one and never put in its place
// (its writer was stopped): its size, or -1 when there is none (or no
// plain file); and its removal (1 when one was removed): the file this
// process wrote there only while the name still holds it, and one left
// there as the rule of whose entry it is lets it go (entryrule.h,
// ENTRY_REMOVE: a plain file, and in a folder other users may write only
// the user's own; EPERM otherwise). A new save clears the name by the
// same rule.
int savefilepending(const char *name);
int savefilediscard(const char *name);
// 0 when the system would refuse savefilereplace for this user whatever is
// written: the name holds another user's file in a shared folder (sticky
// bit set) that is not this user's either, where only a file's owner, the
// folder's or the superuser may replace it. 1 otherwise (no file there).
int savefilemayreplace(const char *name);
// The flush saving uses (fsync); a test replaces it to watch the order of
// the flushes or to make one fail: the new file's fails the save.
extern int (*savefilesync)(int descriptor);
int fileexists(const char *name); // 1 when openhandlea succeeds (archive too)
// The size openhandlea reports, 0 when it cannot be opened, or
// FILE_TOOLARGE for a file on disk past the 2,147,483,647 bytes that the
// library's 32-bit sizes hold (which no open takes): a file too large is
// told apart from a missing or empty one without being opened.
enum { FILE_TOOLARGE = -1 };
int filesize(const char *name);
// What keeps a file from loading, in the words a message gives it:
// what stands there when it is no plain file ("IS A FOLDER", "IS A PIPE,
// NOT A FILE": filenotafile), "IS EMPTY", "CANNOT BE READ" (no permission;
// where a folder on the way may not be searched, the text names it:
// "CANNOT BE READ (NO PERMISSION TO SEARCH THE FOLDER '/x/pbyp')"), "IS
// TOO LARGE (3221225472 BYTES, AT MOST 2147483647)" (past what a size
// holds) or "IS DAMAGED" (there and readable: its checksum or a read
// failed, or it is more than its loader can hold) when something of that
// name is on disk or in the current archive, else missing ("IS MISSING",
// or the message's own words for it; null gives null, for a caller to
// whom a missing file is no fault). A text with figures lives until the
// next call on the thread. For a message after a load or an open failed:
// an empty or unreadable file is no missing one.
const char *filefault(const char *name, const char *missing = "IS MISSING");

// What a loader said of a file this run. A file read again and again (at
// each menu visit, each game, each picture) is named when something goes
// wrong with it, not at every read: 1 when said is news from this reader
// (the loader's name) about this file, which is then remembered; 0 when it
// is what the reader last said of it. A read that went well passes null,
// so that a fault that comes back is said again. Any thread.
int filenews(const char *reader, const char *name, const char *said);

// The CRCF check.
void installcrccheck(void);
int hascrcf(const void *block); // block: a memory block (blocksize known)
int crcfok(const void *block);
void *loadfilecrc(void *block, const char *name, int flags);
// The same tests over a plain byte range.
int hascrcfbytes(const void *data, size_t length);
int crcfokbytes(const void *data, size_t length);

// Read coordination. Before a blocking whole-file read the loader calls
// prepareread with the read's expected duration, and endread after it. The
// coordination itself (asking the audio streamer to buffer that long and
// waiting for its answer, "win\iocoord") lives with the threaded services
// in lib/sys/iocoord.h, which installs its functions here when a read
// service is set; until then both do nothing.
struct READCOORDSTRUCT {
    std::atomic<void (*)(int milliseconds)> prepare;
    std::atomic<void (*)(void)> end;
};
extern READCOORDSTRUCT readcoordination;
void prepareread(int milliseconds);
void endread(void);

// Expected read durations in milliseconds.
inline int readtimeloadfile(int size) { return size / 270 + 1000; }
inline int readtimeloadfileadr(int size) { return size / 450 + 400; }

#endif
