// Whose a file is, in a folder other users may write. Everything is judged
// on the entry itself (lstat, and an open that follows no link), so that a
// link another user plants never leads a read to a file of the user's own,
// and a file he copies in is never taken for one of the user's saves.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"

std::string filefolder(const char *local)
{
    const char *slash = strrchr(local, '/');
    if (slash == nullptr)
        return ".";
    if (slash == local)
        return "/";
    return std::string(local, (size_t)(slash - local));
}

int foldershared(const char *local)
{
    struct stat folder;
    if (local == nullptr || stat(filefolder(local).c_str(), &folder) != 0)
        return 0;
    // A folder another user owns is one he may write whatever its mode
    // (and may change that mode): he may have put it where the user's own
    // folder stood, in a parent both may write. The administrator's is
    // judged by its mode alone: he may write any folder, the user's own
    // included, so his owning one tells nothing, and a game installed by
    // him keeps its data in folders of his.
    if (folder.st_uid != geteuid() && folder.st_uid != 0)
        return 1;
    return (folder.st_mode & (S_ISVTX | S_IWGRP | S_IWOTH)) != 0;
}

int fileownership(const char *local)
{
    struct stat entry;
    if (local == nullptr || lstat(local, &entry) != 0 || !foldershared(local))
        return FILEOWN_YES;
    if (entry.st_uid != geteuid())
        return FILEOWN_OTHERS;
    return S_ISLNK(entry.st_mode) ? FILEOWN_LINK : FILEOWN_YES;
}

int fileopenown(const char *local, int mine, struct stat *st)
{
    bool strict = mine || foldershared(local);
    struct stat own;
    int descriptor = platopenplain(local, O_RDONLY | (strict ? O_NOFOLLOW : 0), 0, &own);
    if (descriptor < 0)
        return -1;
    if (strict && own.st_uid != geteuid()) {
        close(descriptor);
        errno = EPERM;
        return -1;
    }
    if (st != nullptr)
        *st = own;
    return descriptor;
}

// What a message says of a name by whose it is (FILEOWN_...).
static const char *const notowntexts[] = {nullptr, "IS A LINK, NOT A FILE", "BELONGS TO ANOTHER USER"};

const char *filenotown(const char *name)
{
    char local[FILE_NAMEMAX];
    if (name == nullptr || !filelocalname(name, local, sizeof local))
        return nullptr;
    return notowntexts[fileownership(local)];
}

const char *fileownfault(int error)
{
    return error == ELOOP ? notowntexts[FILEOWN_LINK] : error == EPERM ? notowntexts[FILEOWN_OTHERS] : nullptr;
}

int loadfileown(const char *name, void *address, int want, int64_t *size, int mine)
{
    char local[FILE_NAMEMAX];
    if (size != nullptr)
        *size = 0;
    if (name == nullptr || !filelocalname(name, local, sizeof local)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    prepareread(readtimeloadfileadr(want));
    struct stat st;
    int descriptor = fileopenown(local, mine, &st);
    int done = descriptor < 0 ? -1 : 0, error = errno;
    if (descriptor >= 0) {
        if (size != nullptr)
            *size = (int64_t)st.st_size;
        int count = st.st_size < want ? (int)st.st_size : want;
        while (done < count) {
            ssize_t n = pread(descriptor, static_cast<uint8_t *>(address) + done, (size_t)(count - done), done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // Cut since its size was taken: what is there is all there is.
                if (n < 0)
                    done = -1;
                break;
            }
            done += (int)n;
        }
        error = errno;
        close(descriptor);
    }
    endread();
    errno = error;
    return done;
}
