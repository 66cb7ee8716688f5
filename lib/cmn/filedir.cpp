// The current directory, and folders held against other processes.
#include "lib/cmn/file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "lib/cmn/msg.h"

enum { DIRECTORYMAX = 511 };

int setdirectory(const char *path)
{
    char local[FILE_NAMEMAX];
    if (!filelocalname(path, local, sizeof local) || chdir(local) != 0) {
        FATAL("win\\file", "setdirectory - FAILED ON '%s'\n", shownpath(path).c_str());
        return 0;
    }
    return 1;
}

int getdirectory(char *buffer)
{
    char text[FILE_NAMEMAX];
    int length = 0;
    if (getcwd(text, sizeof text) != nullptr)
        length = (int)strlen(text);
    else
        length = 0;
    if (length == 0 || length > DIRECTORYMAX) {
        if (buffer != nullptr)
            buffer[0] = 0;
        FATAL("win\\file", "getdirectory - FAILED TO FETCH, OR WAS TOO LONG (%d CHAR).\n", length);
        return 0;
    }
    if (buffer != nullptr)
        memcpy(buffer, text, (size_t)length + 1);
    return length;
}

int fullname(char *buffer, const char *name, int buffersize)
{
    char directory[DIRECTORYMAX + 1];
    if (buffer == nullptr || name == nullptr || buffersize <= 0)
        return 0;
    if (getcwd(directory, sizeof directory) == nullptr)
        return 0;
    size_t a = strlen(directory), b = strlen(name);
    if (a + b > (size_t)buffersize - 1)
        return 0;
    memcpy(buffer, directory, a);
    memcpy(buffer + a, name, b + 1);
    return 1;
}

int lockfolder(const char *name)
{
    char local[FILE_NAMEMAX];
    const char *folder = ".";
    if (name != nullptr && name[0] != 0) {
        if (!filelocalname(name, local, sizeof local))
            return 0;
        folder = local;
    }
    int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    // One try: a lock that waited for its holder would wait as long as any
    // process that can read the folder cares to hold it.
    int held;
    while ((held = flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (held != 0) {
        int busy = errno == EWOULDBLOCK;
        close(descriptor);
        return busy ? FOLDER_INUSE : 0;
    }
    return descriptor + 1;
}

void unlockfolder(int lock)
{
    if (lock <= 0)
        return;
    flock(lock - 1, LOCK_UN);
    close(lock - 1);
}
