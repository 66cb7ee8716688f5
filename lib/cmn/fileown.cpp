// Whose a file is, in a folder other users may write. Everything is judged
// on the entry itself (its own status, and an open that follows no link),
// in the folder as it was opened, so that a link another user plants never
// leads a read to a file of the user's own, and a file he copies in is
// never taken for one of the user's saves.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"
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
    // One reached through a link the rule refuses is another user's to aim.
    FOLDERATSTRUCT at;
    if (local != nullptr && !folderat(local, &at, true))
        return errno == ELOOP;
    return local != nullptr && at.shared;
}

int fileownership(const char *local)
{
    int verdict = entrymay(local, ENTRY_READ);
    return verdict == ENTRY_OTHERS ? FILEOWN_OTHERS : verdict == ENTRY_YES ? FILEOWN_YES : FILEOWN_LINK;
}

// The plain file at local opened for flags through no link, in its folder
// as opened and judged, and read only where the rule lets it be (a folder
// judged shared when strict): the descriptor and its status, or -1 with
// errno (ELOOP for a link, EPERM for another user's file).
static int openown(const char *local, int flags, bool strict, struct stat *st)
{
    // The folder is opened once: the one judged is the one the file is
    // opened in, whatever is moved to its name meanwhile.
    FOLDERATSTRUCT at;
    ENTRYFOLDERSTRUCT folder;
    if (local == nullptr || !folderat(local, &at, true) || fstat(at.descriptor, &folder.status) != 0)
        return -1;
    folder.shared = strict || at.shared;
    struct stat own;
    int descriptor =
        platopenplainat(at.descriptor, at.base.c_str(), flags | (folder.shared ? O_NOFOLLOW : 0), 0, &own);
    if (descriptor < 0)
        return -1;
    // What was opened is judged: no link, so only its owner is in question.
    if (entryrule(&own, &folder, ENTRY_READ) != ENTRY_YES) {
        close(descriptor);
        errno = EPERM;
        return -1;
    }
    *st = own;
    return descriptor;
}

int fileopenown(const char *local, int mine, struct stat *st)
{
    struct stat own;
    int descriptor = openown(local, O_RDONLY, mine != 0, &own);
    if (descriptor >= 0 && st != nullptr)
        *st = own;
    return descriptor;
}

int filepatchown(const char *local, int64_t size, int64_t offset, const void *was, const void *now, int count)
{
    if (count <= 0)
        return 0;
    // Written through no link, whatever the folder.
    struct stat own;
    int descriptor = openown(local, O_RDWR | O_NOFOLLOW, false, &own);
    if (descriptor < 0)
        return 0;
    std::vector<uint8_t> held((size_t)count);
    bool same = own.st_size == size && pread(descriptor, held.data(), (size_t)count, offset) == count &&
                memcmp(held.data(), was, (size_t)count) == 0;
    errno = ESTALE;
    bool done = same && pwrite(descriptor, now, (size_t)count, offset) == count && fsync(descriptor) == 0;
    int error = errno;
    close(descriptor);
    errno = error;
    return done;
}

int removejudged(const char *local, int *verdict)
{
    *verdict = ENTRY_YES;
    FOLDERATSTRUCT at;
    ENTRYFOLDERSTRUCT folder;
    if (local == nullptr || !folderat(local, &at, true) || fstat(at.descriptor, &folder.status) != 0)
        return 0;
    folder.shared = at.shared;
    // What is judged is held open (the link itself, never what it leads
    // to), so that its number names no other file while the name is
    // looked at again just before it goes.
    int held = openat(at.descriptor, at.base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0)
        return 0;
    struct stat seen, now;
    int removed = 0;
    if (fstat(held, &seen) != 0) {
        // errno says why
    } else if ((*verdict = entryrule(&seen, &folder, ENTRY_REMOVE)) != ENTRY_YES) {
        errno = EEXIST;
    } else if (fstatat(at.descriptor, at.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
        if (now.st_dev == seen.st_dev && now.st_ino == seen.st_ino)
            removed = unlinkat(at.descriptor, at.base.c_str(), 0) == 0;
        else
            errno = EEXIST; // another came to the name since the look: it stays
    }
    int error = errno;
    close(held);
    errno = error;
    return removed;
}

int deleteownfile(const char *name)
{
    char local[FILE_NAMEMAX];
    if (name == nullptr || !filelocalname(name, local, sizeof local)) {
        errno = ENOENT;
        return 0;
    }
    int verdict = ENTRY_YES;
    if (removejudged(local, &verdict))
        return 1;
    if (verdict == ENTRY_NOTAFILE) {
        struct stat st;
        errno = filestatlocal(local, &st, 0) == 0 && S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    } else if (verdict != ENTRY_YES) {
        errno = verdict == ENTRY_LINK ? ELOOP : EPERM;
    }
    return 0;
}

const char *filenotown(const char *name)
{
    char local[FILE_NAMEMAX];
    if (name == nullptr || !filelocalname(name, local, sizeof local))
        return nullptr;
    int verdict = entrymay(local, ENTRY_READ);
    if (verdict != ENTRY_LINK && verdict != ENTRY_OTHERS)
        return nullptr;
    // Kept for the caller's message, one a thread.
    static thread_local std::string says;
    says = entrymaysays(local, verdict);
    return says.c_str();
}

const char *fileownfault(int error)
{
    return error == ELOOP ? entryruletext(ENTRY_LINK) : error == EPERM ? entryruletext(ENTRY_OTHERS) : nullptr;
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
