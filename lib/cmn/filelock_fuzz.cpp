// The lock file a holder left, on arbitrary bytes, where the file system
// keeps no locks: it is judged whatever it holds, never read past its end,
// and either kept as it was (the folder in use) or cleared and replaced by
// this process's own, which goes when the folder is let go.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "lib/cmn/file.h"

static int nolocks(int, int)
{
    errno = ENOLCK;
    return -1;
}

static char folder[] = "/tmp/lbfilelockXXXXXX";
static std::string lockpath;

static std::string readall(void)
{
    std::string text;
    int descriptor = open(lockpath.c_str(), O_RDONLY);
    char chunk[4096];
    ssize_t got;
    while (descriptor >= 0 && (got = read(descriptor, chunk, sizeof chunk)) > 0)
        text.append(chunk, (size_t)got);
    if (descriptor >= 0)
        close(descriptor);
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (lockpath.empty()) {
        if (mkdtemp(folder) == nullptr)
            abort();
        atexit([] { rmdir(folder); });
        lockpath = std::string(folder) + "/" FOLDER_LOCKFILE;
        folderflock = nolocks;
    }
    int descriptor = open(lockpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0 || write(descriptor, data, size) != (ssize_t)size)
        abort();
    close(descriptor);
    int lock = lockfolder(folder);
    if (lock == 0 || lock == FOLDER_UNHELD)
        __builtin_trap(); // a plain file is always judged
    if (lock == FOLDER_INUSE && readall() != std::string((const char *)data, size))
        __builtin_trap(); // kept as it was
    if (lock > 0) {
        unlockfolder(lock);
        if (access(lockpath.c_str(), F_OK) == 0)
            __builtin_trap(); // its own goes with the hold
    }
    unlink(lockpath.c_str());
    return 0;
}
