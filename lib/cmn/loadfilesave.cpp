// Saving a memory range to a file ("cmn\savefile"). The bytes go to a new
// file beside the old one, which is replaced only once every byte is
// written: a full disk or a failing device never costs the last good copy.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/surfaceguard.h"

int (*savefilesync)(int descriptor) = fsync;

// Flushes a file or a folder by its path: 1, or 0 when it cannot be opened
// or flushed (errno says why).
static int flushpath(const std::string &path, int flags)
{
    int descriptor = open(path.c_str(), flags);
    if (descriptor < 0)
        return 0;
    int ok = savefilesync(descriptor) == 0;
    int error = errno;
    close(descriptor);
    errno = error;
    return ok;
}

// The folder a local file name lies in.
static std::string folderof(const char *local)
{
    const char *slash = strrchr(local, '/');
    if (slash == nullptr)
        return ".";
    if (slash == local)
        return "/";
    return std::string(local, (size_t)(slash - local));
}

// The file's local name and the name of the new copy beside it.
static bool besidename(const char *name, char local[FILE_NAMEMAX], std::string &beside)
{
    if (!filelocalname(name, local, FILE_NAMEMAX))
        return false;
    beside = std::string(local) + ".new";
    return true;
}

// Clears the way for a new copy at beside: a file of the user's own left
// there (a save stopped before its rename) is removed. Anything else keeps
// the name and fails the save: a link or a pipe, or a file of another user
// in a folder both may write, which is not this program's to remove. What
// is judged is what the name held when opened (the link itself, never what
// it leads to), and it is removed only while the name still holds it.
// 1 when the name is free, else 0 with errno saying why.
static int clearbeside(const std::string &beside)
{
    int descriptor = open(beside.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT;
    struct stat held, now;
    bool own = fstat(descriptor, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid();
    close(descriptor);
    if (!own || lstat(beside.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
        errno = EEXIST;
        return 0;
    }
    return unlink(beside.c_str()) == 0 || errno == ENOENT;
}

// The new copy, written whole and flushed: 1, 0 (with nothing left behind)
// when it could not be written, -1 when it could not be created. It is
// always a file this call makes: the open creates it or fails, so that no
// link planted at its name (in a folder other users may write) is followed
// and no file standing there is cut and written over.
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
    int written = length > 0 ? writehandle(handle, address, length) : 0;
    closehandle(handle);
    // The new bytes reach the device before any rename can.
    if (written != length || !flushpath(beside, O_RDONLY)) {
        unlink(beside.c_str());
        return 0;
    }
    return 1;
}

int savefilebeside(const char *name, const void *address, int length)
{
    return writebeside(name, address, length) == 1 ? length : 0;
}

int savefilereplace(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    if (!besidename(name, local, beside) || rename(beside.c_str(), local) != 0)
        return 0;
    // The rename itself reaches the device before the save counts as done.
    // When the folder will not flush, the new file is in place all the same
    // (the old one is gone, and saying the save failed would send a caller
    // after a copy that is no longer there): the save is done, and the log
    // says that a power cut may yet undo it.
    std::string folder = folderof(local);
    errno = 0;
    if (!flushpath(folder, O_RDONLY | O_DIRECTORY))
        logmessage(&filechannel, 0,
                   "savefilereplace - FOLDER '%s' NOT FLUSHED (%s): '%s' IS IN PLACE, BUT A POWER CUT MAY YET "
                   "UNDO IT\n",
                   folder.c_str(), errortext(errno).c_str(), local);
    return 1;
}

int savefilepending(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    struct stat st;
    if (!besidename(name, local, beside) || stat(beside.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size > INT32_MAX ? INT32_MAX : (int)st.st_size;
}

int savefilediscard(const char *name)
{
    char local[FILE_NAMEMAX];
    std::string beside;
    return besidename(name, local, beside) && unlink(beside.c_str()) == 0;
}

int savefilemayreplace(const char *name)
{
    char local[FILE_NAMEMAX];
    struct stat file, folder;
    if (!filelocalname(name, local, sizeof local) || lstat(local, &file) != 0 ||
        stat(folderof(local).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0)
        return 1;
    uid_t user = geteuid();
    return user == 0 || file.st_uid == user || folder.st_uid == user;
}

static int save(const char *name, const void *address, int length, int check)
{
    int written = writebeside(name, address, length);
    if (written < 0) {
        if (check)
            FATAL("cmn\\savefile", "savefileadr - OPEN FAILED FOR FILE '%s'\n", shownpath(name).c_str());
        return 0;
    }
    if (written == 0 || !savefilereplace(name)) {
        savefilediscard(name);
        if (check)
            FATAL("cmn\\savefile", "savefileadr - WRITE FAILED FOR FILE '%s'\n", shownpath(name).c_str());
        return 0;
    }
    return length;
}

int savefileadr(const char *name, const void *address, int length)
{
    return save(name, address, length, checkswitch);
}

int savefileadrnocheck(const char *name, const void *address, int length)
{
    return save(name, address, length, 0);
}
