// Plain files only. A name that comes from outside the program (the data
// folder, the environment, a shared folder) may hold anything: the open of
// a pipe waits for a writer (or, to write, a reader) for ever, a device
// gives or swallows bytes without end, a folder is no file, and a link to
// nothing would make a file wherever it points. The library's file layer
// and the platform's own files (the input script, the sound file, the
// program's lock) all ask here. Header-only: the sound driver is a library
// of its own, and the file layer sits above nothing it could link.
#ifndef PLATFORM_PLAINFILE_H
#define PLATFORM_PLAINFILE_H

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// What stands at a name that is no plain file, and how a message says it:
// what it is ("A PIPE", "A LINK TO A DEVICE", "A LINK TO NOTHING") and what
// a message says of the file ("IS A PIPE, NOT A FILE"; a folder "IS A
// FOLDER").
struct NOTAFILESTRUCT {
    const char *what;
    const char *fault;
};

// The table's rows: the four kinds, the same four reached through a link
// (NOTAFILE_LINKED + kind), and a link that leads nowhere.
enum { NOTAFILE_FOLDER, NOTAFILE_PIPE, NOTAFILE_DEVICE, NOTAFILE_SOCKET, NOTAFILE_LINKED = 4, NOTAFILE_DANGLING = 8 };

inline constexpr NOTAFILESTRUCT platnotafiles[] = {
    {"A FOLDER", "IS A FOLDER"},
    {"A PIPE", "IS A PIPE, NOT A FILE"},
    {"A DEVICE", "IS A DEVICE, NOT A FILE"},
    {"A SOCKET", "IS A SOCKET, NOT A FILE"},
    {"A LINK TO A FOLDER", "IS A LINK TO A FOLDER, NOT A FILE"},
    {"A LINK TO A PIPE", "IS A LINK TO A PIPE, NOT A FILE"},
    {"A LINK TO A DEVICE", "IS A LINK TO A DEVICE, NOT A FILE"},
    {"A LINK TO A SOCKET", "IS A LINK TO A SOCKET, NOT A FILE"},
    {"A LINK TO NOTHING", "IS A LINK TO NOTHING, NOT A FILE"},
};

// The row of what a mode of the system's file status is, or -1 for a plain
// file (and for any kind the table does not know, which the open judges).
inline int platnotafilerow(mode_t mode)
{
    if (S_ISDIR(mode))
        return NOTAFILE_FOLDER;
    if (S_ISFIFO(mode))
        return NOTAFILE_PIPE;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return NOTAFILE_DEVICE;
    if (S_ISSOCK(mode))
        return NOTAFILE_SOCKET;
    return -1;
}

// What stands at path when it is no plain file, learnt without opening it
// (the open has effects of its own on a device). Null for a plain file or
// a link to one, for a name with nothing there, and where a folder on the
// way cannot be searched or links loop (the open says why).
// The same for the name in the folder open at folder (AT_FDCWD: the
// current one).
inline const NOTAFILESTRUCT *platnotafileat(int folder, const char *path)
{
    struct stat own, target;
    if (path == nullptr || fstatat(folder, path, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return nullptr;
    if (!S_ISLNK(own.st_mode)) {
        int row = platnotafilerow(own.st_mode);
        return row < 0 ? nullptr : &platnotafiles[row];
    }
    if (fstatat(folder, path, &target, 0) != 0)
        // A loop of links or a folder that cannot be searched on the way is
        // left for the open to fail on.
        return errno == ENOENT ? &platnotafiles[NOTAFILE_DANGLING] : nullptr;
    int row = platnotafilerow(target.st_mode);
    return row < 0 ? nullptr : &platnotafiles[NOTAFILE_LINKED + row];
}

inline const NOTAFILESTRUCT *platnotafile(const char *path)
{
    return platnotafileat(AT_FDCWD, path);
}

// open (path, flags, mode) for a plain file only, and without waiting:
// whatever took the name's place since platnotafile looked is opened
// without blocking and refused once its status is known (EISDIR for a
// folder, ENXIO for anything else that is no plain file). Reads and writes
// of the descriptor returned then wait for the device as usual; st, when
// given, receives its status. -1 with errno set on failure.
// The same relative to the folder open at folder (AT_FDCWD: the current one).
inline int platopenplainat(int folder, const char *path, int flags, mode_t mode, struct stat *st)
{
    int fd = openat(folder, path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0)
        return -1;
    struct stat own;
    int err = 0;
    if (fstat(fd, &own) != 0)
        err = errno;
    else if (S_ISDIR(own.st_mode))
        err = EISDIR;
    else if (!S_ISREG(own.st_mode))
        err = ENXIO;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        err = errno;
    if (err != 0) {
        close(fd);
        errno = err;
        return -1;
    }
    if (st != nullptr)
        *st = own;
    return fd;
}

inline int platopenplain(const char *path, int flags, mode_t mode, struct stat *st)
{
    return platopenplainat(AT_FDCWD, path, flags, mode, st);
}

// Why the system refused, as the platform's messages say it: the text of
// an errno value in capitals ("PERMISSION DENIED"), "NO REASON GIVEN" for 0.
inline std::string platerrortext(int error)
{
    std::string text = error != 0 ? std::generic_category().message(error) : "NO REASON GIVEN";
    for (char &c : text)
        c = (char)toupper((unsigned char)c);
    return text;
}

#endif
