// Saving a memory range to a file ("cmn\savefile"). The bytes go to a new
// file beside the old one, which is replaced only once every byte is
// written: a full disk or a failing device never costs the last good copy.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/surfaceguard.h"

int (*savefilesync)(int descriptor) = fsync;
void (*savefilestep)(const char *name, int step) = nullptr;

static void step(const char *name, int at)
{
    if (savefilestep != nullptr)
        savefilestep(name, at);
}

static bool samefile(const struct stat *a, const struct stat *b)
{
    return a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

// The new files this process wrote and has not yet put in place or
// removed, by their local names, each with a descriptor of the file
// written: kept open, its file cannot be freed and its number given to
// another while the name is judged against it.
struct WRITTENSTRUCT {
    std::string beside;
    int descriptor;
};
static std::vector<WRITTENSTRUCT> writtenfiles;
static std::mutex writtenmutex;

static void keepwritten(const std::string &beside, int descriptor)
{
    std::lock_guard<std::mutex> hold(writtenmutex);
    for (WRITTENSTRUCT &w : writtenfiles)
        if (w.beside == beside) {
            close(w.descriptor);
            w.descriptor = descriptor;
            return;
        }
    writtenfiles.push_back({beside, descriptor});
}

// The descriptor of the new file written at beside, -1 when this process
// wrote none there.
static int writtenat(const std::string &beside)
{
    std::lock_guard<std::mutex> hold(writtenmutex);
    for (const WRITTENSTRUCT &w : writtenfiles)
        if (w.beside == beside)
            return w.descriptor;
    return -1;
}

// The new file at beside done with: its descriptor closed, its name let go.
static void forgetwritten(const std::string &beside)
{
    std::lock_guard<std::mutex> hold(writtenmutex);
    for (size_t i = 0; i < writtenfiles.size(); i++)
        if (writtenfiles[i].beside == beside) {
            close(writtenfiles[i].descriptor);
            writtenfiles.erase(writtenfiles.begin() + (long)i);
            return;
        }
}

// The file's local name and the name of the new copy beside it.
static bool besidename(const char *name, char local[FILE_NAMEMAX], std::string &beside)
{
    if (!filelocalname(name, local, FILE_NAMEMAX))
        return false;
    beside = std::string(local) + ".new";
    return true;
}

// The entry at path (a link itself, never what it leads to) removed while
// it is still the file held by descriptor: 1, or 0 with errno saying why
// (ENOENT when nothing stands there; EEXIST when something else does,
// which is left as it is).
static int removeheld(const std::string &path, int descriptor)
{
    FOLDERATSTRUCT at;
    struct stat held, now;
    if (!folderat(path.c_str(), &at, false) || fstat(descriptor, &held) != 0 ||
        fstatat(at.descriptor, at.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    if (!samefile(&now, &held)) {
        errno = EEXIST;
        return 0;
    }
    return unlinkat(at.descriptor, at.base.c_str(), 0) == 0;
}

// The rule's verdict (entryrule.h) for an entry of the folder at, for
// action: what is judged is the folder as opened and judged.
static int verdictat(const FOLDERATSTRUCT &at, const struct stat *entry, int action)
{
    ENTRYFOLDERSTRUCT folder;
    folder.shared = at.shared;
    if (fstat(at.descriptor, &folder.status) != 0)
        return ENTRY_NOTAFILE;
    return entryrule(entry, &folder, action);
}

// A file left at beside (a save stopped before its rename) removed, as
// the rule lets it be (ENTRY_REMOVE). What is judged is what the name held
// when opened (the link itself, never what it leads to), and it is removed
// only while the name still holds it. 1 when removed, else 0 with errno:
// ENOENT when nothing stands there, EEXIST when the rule keeps it (EISDIR,
// a folder) or something else came to the name, or the system's.
static int removeleftover(const std::string &beside)
{
    int verdict = ENTRY_YES;
    if (removejudged(beside.c_str(), &verdict))
        return 1;
    if (verdict == ENTRY_NOTAFILE) {
        struct stat st;
        errno = filestatlocal(beside.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
    }
    return 0;
}

// Clears the way for a new copy at beside: a file a stopped save left
// there goes as the rule lets it (removeleftover); anything else keeps the
// name and fails the save. 1 when the name is free, else 0 with errno
// saying why.
static int clearbeside(const std::string &beside)
{
    forgetwritten(beside); // whatever this process wrote there is done with
    return removeleftover(beside) || errno == ENOENT;
}

// The new copy, written whole and flushed by the descriptor it was written
// through (a name opened again might by then hold anything, a pipe that
// never answers among them): 1, 0 (with nothing left behind) when it could
// not be written, -1 when it could not be created. It is always a file this
// call makes: the open creates it or fails, so that no link planted at its
// name (in a folder other users may write) is followed and no file standing
// there is cut and written over. Its descriptor is kept for the rename.
static int writebeside(const char *name, const void *address, int length)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    int handle = 0;
    if (length < 0 || (address == nullptr && length != 0) || !besidename(name, local, beside))
        return -1;
    SETREPORT("win\\fileio");
    if (!checksurfacelock("openhandlew") || !clearbeside(beside) ||
        !fileopen(beside.c_str(), FILEMODE_WRITINGNEW, 0, &handle) || handle == 0)
        return -1;
    step(name, SAVEFILESTEP_MADE);
    int descriptor = fcntl(filedescriptor(handle), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) {
        // The file just made goes, while the name still holds it: whatever
        // another put there since stays his.
        int error = errno;
        removeheld(beside, filedescriptor(handle));
        closehandle(handle);
        errno = error;
        return -1;
    }
    int written = length > 0 ? writehandle(handle, address, length) : 0;
    closehandle(handle);
    step(name, SAVEFILESTEP_WRITTEN);
    // The new bytes reach the device before any rename can.
    bool flushed = written == length && savefilesync(descriptor) == 0;
    if (!flushed) {
        int error = errno;
        removeheld(beside, descriptor);
        close(descriptor);
        errno = error;
        return 0;
    }
    keepwritten(beside, descriptor);
    step(name, SAVEFILESTEP_FLUSHED);
    return 1;
}

int savefilebeside(const char *name, const void *address, int length)
{
    return writebeside(name, address, length) == 1 ? length : 0;
}

// The rename that puts the new file in place, never over another user's
// entry in a folder others may write: what stands at the name is looked at
// first, and where nothing stands there the rename replaces nothing
// (RENAME_NOREPLACE), so that a file he moves there meanwhile is met and
// looked at, not replaced. One he moves onto the name between the look at
// a file of the user's own there and the rename is replaced: no rename
// both replaces the one and refuses the other. 0 when renamed, else -1
// with errno (EPERM, *foreign set, for another user's entry).
static int renameunlessforeign(const FOLDERATSTRUCT &at, const char *there, const char *here, bool *foreign)
{
    *foreign = false;
    for (int look = 0; look < 2; look++) {
        struct stat standing;
        if (fstatat(at.descriptor, here, &standing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (verdictat(at, &standing, ENTRY_REPLACE) != ENTRY_YES) {
                *foreign = true;
                errno = EPERM;
                return -1;
            }
            return renameat(at.descriptor, there, at.descriptor, here);
        }
        if (errno != ENOENT)
            return renameat(at.descriptor, there, at.descriptor, here);
        if (renameat2(at.descriptor, there, at.descriptor, here, RENAME_NOREPLACE) == 0)
            return 0;
        if (errno == EINVAL || errno == ENOSYS) // a file system that cannot refuse: the look stands
            return renameat(at.descriptor, there, at.descriptor, here);
        if (errno != EEXIST)
            return -1;
    }
    return -1; // something came to the name at each look: EEXIST, the new file waits beside
}

int savefilereplace(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    if (!besidename(name, local, beside))
        return 0;
    // Both names are reached through the one folder opened here (the
    // pinned one while a save holds it), which is also the one flushed.
    FOLDERATSTRUCT at;
    if (!folderat(local, &at, true))
        return 0;
    const std::string besidebase = at.base + ".new";
    const char *const there = besidebase.c_str(), *const here = at.base.c_str();
    // What is put in place is the file this process wrote there, or, for
    // one a stopped save left, the user's own file the name holds now
    // (held open while it is judged, so that its number names no other).
    int descriptor = writtenat(beside);
    bool written = descriptor >= 0;
    if (!written && (descriptor = openat(at.descriptor, there, O_PATH | O_NOFOLLOW | O_CLOEXEC)) < 0)
        return 0;
    struct stat held, standing, now;
    bool ours = fstat(descriptor, &held) == 0 && verdictat(at, &held, ENTRY_REMOVE) == ENTRY_YES &&
                fstatat(at.descriptor, there, &standing, AT_SYMLINK_NOFOLLOW) == 0 && samefile(&standing, &held);
    bool renamed = false, placed = false, foreign = false;
    int error = EEXIST;
    if (ours) {
        step(name, SAVEFILESTEP_PUTTING);
        renamed = renameunlessforeign(at, there, here, &foreign) == 0;
        error = errno;
        // A rename refused may have met another thing than the file written
        // (moved away since the look, and something put in its place, or
        // nothing): that is no refusal to try again, and the new file does
        // not wait beside.
        if (!renamed)
            ours = fstatat(at.descriptor, there, &standing, AT_SYMLINK_NOFOLLOW) == 0 && samefile(&standing, &held);
    }
    bool movedhere = false;
    if (renamed) {
        step(name, SAVEFILESTEP_PUT);
        // In a folder other users may write, the name may have been given
        // another file between the look and the rename, or since: the save
        // is done only while its name holds the very file written. The file
        // written still has a name when it never got there: it was moved
        // away before the rename, which moved what had taken its place.
        placed = fstatat(at.descriptor, here, &now, AT_SYMLINK_NOFOLLOW) == 0 && samefile(&now, &held);
        struct stat kept;
        movedhere = !placed && fstat(descriptor, &kept) == 0 && kept.st_nlink > 0;
    }
    if (written && renamed)
        forgetwritten(beside);
    if (!written)
        close(descriptor);
    if (ours && foreign)
        logmessage(&filechannel, 0,
                   "savefilereplace - '%s' BELONGS TO ANOTHER USER: NOTHING IS PUT IN PLACE, AND IT IS LEFT AS IT IS\n",
                   local);
    if (ours && !renamed) {
        errno = error; // refused: the new file waits beside
        return 0;
    }
    if (!placed) {
        if (movedhere)
            logmessage(&filechannel, 0,
                       "savefilereplace - '%s' HOLDS ANOTHER FILE THAN THE ONE WRITTEN, MOVED THERE FROM '%s' BY THIS "
                       "RENAME (THE FILE WRITTEN WAS MOVED AWAY BEFORE IT): NOT SAVED, AND IT IS LEFT AS IT IS\n",
                       local, beside.c_str());
        else if (renamed)
            // The file written has no name left: another was moved onto
            // the new file's name before this rename (which then put it in
            // place) or onto the file's own name since. Either way the file
            // that stood at the name before is gone.
            logmessage(&filechannel, 0,
                       "savefilereplace - '%s' HOLDS ANOTHER FILE THAN THE ONE WRITTEN, MOVED ONTO '%s' BEFORE THIS "
                       "RENAME OR ONTO '%s' SINCE (THE FILE WRITTEN HAS NO NAME LEFT): NOT SAVED, THE FILE THAT STOOD "
                       "THERE IS GONE, AND THE OTHER IS LEFT AS IT IS\n",
                       local, beside.c_str(), local);
        else
            logmessage(&filechannel, 0,
                       "savefilereplace - '%s' HOLDS ANOTHER FILE THAN THE ONE WRITTEN: NOTHING IS PUT IN PLACE, AND "
                       "IT IS LEFT AS IT IS\n",
                       beside.c_str());
        errno = EEXIST;
        return SAVEFILE_SWAPPED;
    }
    // The rename itself reaches the device before the save counts as done.
    // When the folder will not flush, the new file is in place all the same
    // (the old one is gone, and saying the save failed would send a caller
    // after a copy that is no longer there): the save is done, and the log
    // says that a power cut may yet undo it.
    std::string folder = filefolder(local);
    errno = 0;
    int folderdescriptor = openat(at.descriptor, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    bool flushed = folderdescriptor >= 0 && savefilesync(folderdescriptor) == 0;
    error = errno;
    if (folderdescriptor >= 0)
        close(folderdescriptor);
    if (!flushed)
        logmessage(&filechannel, 0,
                   "savefilereplace - FOLDER '%s' NOT FLUSHED (%s): '%s' IS IN PLACE, BUT A POWER CUT MAY YET "
                   "UNDO IT\n",
                   folder.c_str(), errortext(error).c_str(), local);
    return 1;
}

int savefilestands(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    if (!besidename(name, local, beside))
        return 0;
    int descriptor = writtenat(beside);
    struct stat held, there;
    return descriptor >= 0 && fstat(descriptor, &held) == 0 && filestatlocal(beside.c_str(), &there, 0) == 0 &&
           samefile(&there, &held);
}

int savefilepending(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    struct stat st;
    if (!besidename(name, local, beside) || filestatlocal(beside.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size > INT32_MAX ? INT32_MAX : (int)st.st_size;
}

int savefilediscard(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    if (!besidename(name, local, beside))
        return 0;
    // The file this process wrote there goes only while the name still
    // holds it; one a stopped save left, as the rule lets it go.
    int descriptor = writtenat(beside);
    if (descriptor >= 0) {
        int removed = removeheld(beside, descriptor);
        int error = errno;
        forgetwritten(beside);
        errno = error;
        return removed;
    }
    if (removeleftover(beside))
        return 1;
    if (errno == EEXIST)
        errno = EPERM;
    return 0;
}

int savefilemayreplace(const char *name)
{
    char local[FILE_NAMEMAX];
    return !filelocalname(name, local, sizeof local) || entrymay(local, ENTRY_REPLACE) != ENTRY_KEPT;
}

// 1 when the whole range is in place, else 0 (with errno, and the fatal
// report while check is set).
static bool saved(const char *name, const void *address, int length, int check)
{
    // The rename puts the file in the place of what the rule lets it
    // replace (ENTRY_REPLACE: anything in a folder that is not shared, and
    // in one that is not another user's entry), as every save does: a
    // link is replaced itself, a pipe or a device unopened; a folder
    // refuses the rename (EISDIR).
    int written = writebeside(name, address, length);
    if (written < 0) {
        if (check)
            FATAL("cmn\\savefile", "savefileadr - OPEN FAILED FOR FILE '%s'\n", shownpath(name).c_str());
        return false;
    }
    if (written == 0 || savefilereplace(name) != 1) {
        // The caller learns why the save failed (a full disk), not why
        // there was nothing left to clear away after it.
        int error = errno;
        savefilediscard(name);
        errno = error;
        if (check)
            FATAL("cmn\\savefile", "savefileadr - WRITE FAILED FOR FILE '%s'\n", shownpath(name).c_str());
        return false;
    }
    return true;
}

static int save(const char *name, const void *address, int length, int check)
{
    return saved(name, address, length, check) ? length : 0;
}

int savefileadr(const char *name, const void *address, int length)
{
    return save(name, address, length, checkswitch);
}

int savefileadrnocheck(const char *name, const void *address, int length)
{
    return save(name, address, length, 0);
}

int savefilewhole(const char *name, const void *address, int length)
{
    return saved(name, address, length, 0);
}
