// Saving a memory range to a file ("cmn\savefile"). The bytes go to a new
// file beside the old one, which is replaced only once every byte is
// written: a full disk or a failing device never costs the last good copy.
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

int (*savefilesync)(int descriptor) = fsync;

// Flushes a file or a folder by its path: 1, or 0 when it cannot be opened
// or flushed.
static int flushpath(const std::string &path, int flags)
{
    int descriptor = open(path.c_str(), flags);
    if (descriptor < 0)
        return 0;
    int ok = savefilesync(descriptor) == 0;
    close(descriptor);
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

static int save(const char *name, const void *address, int length, int check)
{
    const char *shown = shownname(name);
    char local[FILE_NAMEMAX];
    int handle = 0;
    std::string beside;
    if (filelocalname(name, local, sizeof local) && length >= 0 &&
        (address != nullptr || length == 0)) {
        beside = std::string(local) + ".new";
        if (!openhandlew(beside.c_str(), &handle, nullptr, nullptr))
            handle = 0;
    }
    if (handle == 0) {
        if (check)
            FATAL("cmn\\savefile", "savefileadr - OPEN FAILED FOR FILE '%s'\n", shown);
        return 0;
    }
    int written = length > 0 ? writehandle(handle, address, length) : 0;
    closehandle(handle);
    // The new bytes reach the device before the rename can, and the rename
    // itself reaches it before the save counts as done.
    if (written != length || !flushpath(beside, O_RDONLY) || rename(beside.c_str(), local) != 0) {
        unlink(beside.c_str());
        if (check)
            FATAL("cmn\\savefile", "savefileadr - WRITE FAILED FOR FILE '%s'\n", shown);
        return 0;
    }
    flushpath(folderof(local), O_RDONLY | O_DIRECTORY);
    return written;
}

int savefileadr(const char *name, const void *address, int length)
{
    return save(name, address, length, checkswitch);
}

int savefileadrnocheck(const char *name, const void *address, int length)
{
    return save(name, address, length, 0);
}
