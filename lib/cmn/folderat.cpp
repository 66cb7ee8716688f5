// Folders opened once and judged by what was opened. A folder is judged
// by its descriptor (whose it is, its mode, and whether another user may
// move it away and put one of his own at its name), and every name in it
// is then opened, made, renamed and removed relative to that descriptor:
// another user who swaps the folder after the look leads nothing to his.
#include "lib/cmn/folderat.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/file.h"

namespace {

// A folder held open while a piece of work uses it: its local name, the
// descriptor, its judgement, and how many holders it has.
struct PINSTRUCT {
    std::string folder;
    int descriptor;
    int shared;
    int count;
};
std::vector<PINSTRUCT> pins;
std::mutex pinmutex;

// Whether another user may rename away what a folder of this status
// holds and put his own in its place: his folder (the administrator's
// aside, as foldershared has it), or one his group or everyone may write
// without the sticky bit (with it, only an entry's owner and the folder's
// may move the entry).
bool othersmayrename(const struct stat *parent)
{
    if (parent->st_uid != geteuid() && parent->st_uid != 0)
        return true;
    return (parent->st_mode & (S_IWGRP | S_IWOTH)) != 0 && (parent->st_mode & S_ISVTX) == 0;
}

// Whether another user may replace the folder open at descriptor, or any
// folder it lies in, by moving it away: judged on the folders really
// above it, up to the root.
bool replaceable(int descriptor)
{
    int current = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    bool found = false;
    for (int depth = 0; current >= 0 && depth < FILE_NAMEMAX / 2; depth++) {
        struct stat self, parent;
        int up = openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        bool root = up < 0 || fstat(current, &self) != 0 || fstat(up, &parent) != 0 ||
                    (self.st_dev == parent.st_dev && self.st_ino == parent.st_ino);
        close(current);
        current = up;
        if (root)
            break;
        if (othersmayrename(&parent)) {
            found = true;
            break;
        }
    }
    if (current >= 0)
        close(current);
    return found;
}

// The judgement of an open folder, named folder: see foldershared. A
// folder reached through a link is judged where the link stands as well.
int judge(int descriptor, const std::string &folder)
{
    struct stat st;
    if (fstat(descriptor, &st) != 0)
        return 0;
    // A folder another user owns is one he may write whatever its mode
    // (and may change that mode). The administrator's is judged by its
    // mode alone: he may write any folder, so his owning one tells
    // nothing, and a game installed by him keeps its data in his folders.
    if ((st.st_uid != geteuid() && st.st_uid != 0) || (st.st_mode & (S_ISVTX | S_IWGRP | S_IWOTH)) != 0)
        return 1;
    if (replaceable(descriptor))
        return 1;
    struct stat named;
    if (lstat(folder.c_str(), &named) != 0 || !S_ISLNK(named.st_mode))
        return 0;
    int linkfolder = open(filefolder(folder.c_str()).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat holder;
    bool moved = linkfolder < 0 || fstat(linkfolder, &holder) != 0 || othersmayrename(&holder) ||
                 replaceable(linkfolder);
    if (linkfolder >= 0)
        close(linkfolder);
    return moved;
}

} // namespace

int pinned(const std::string &folder, int *shared)
{
    std::lock_guard<std::mutex> hold(pinmutex);
    for (const PINSTRUCT &p : pins)
        if (p.folder == folder) {
            if (shared != nullptr)
                *shared = p.shared;
            return fcntl(p.descriptor, F_DUPFD_CLOEXEC, 0);
        }
    return -1;
}

FOLDERATSTRUCT::~FOLDERATSTRUCT()
{
    if (descriptor >= 0)
        close(descriptor);
}

int folderopen(const std::string &folder, int *shared)
{
    int descriptor = pinned(folder, shared);
    if (descriptor >= 0)
        return descriptor;
    // Only to reach names in it: a folder the user may search but not
    // list serves as it does by name.
    descriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0 && shared != nullptr) {
        int error = errno;
        *shared = judge(descriptor, folder);
        errno = error;
    }
    return descriptor;
}

int folderat(const char *local, FOLDERATSTRUCT *at, bool judged)
{
    const char *slash = strrchr(local, '/');
    at->base = slash == nullptr ? local : slash + 1;
    at->shared = 0;
    at->descriptor = folderopen(filefolder(local), judged ? &at->shared : nullptr);
    return at->descriptor >= 0;
}

int pinfolder(const char *local)
{
    if (local == nullptr)
        return 0;
    std::string folder = local;
    {
        std::lock_guard<std::mutex> hold(pinmutex);
        for (PINSTRUCT &p : pins)
            if (p.folder == folder) {
                p.count++;
                return 1;
            }
    }
    int shared = 0;
    int descriptor = folderopen(folder, &shared);
    if (descriptor < 0)
        return 0;
    std::lock_guard<std::mutex> hold(pinmutex);
    pins.push_back({folder, descriptor, shared, 1});
    return 1;
}

void unpinfolder(const char *local)
{
    std::lock_guard<std::mutex> hold(pinmutex);
    for (size_t i = 0; local != nullptr && i < pins.size(); i++)
        if (pins[i].folder == local && --pins[i].count == 0) {
            close(pins[i].descriptor);
            pins.erase(pins.begin() + (long)i);
            return;
        }
}

int listfolder(const char *local, std::vector<std::string> *names)
{
    names->clear();
    int folder = folderopen(local, nullptr);
    if (folder < 0)
        return 0;
    // A listing of its own: a copy of a pinned descriptor shares its place
    // in the folder with every other copy.
    int descriptor = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int opened = errno;
    close(folder);
    if (descriptor < 0) {
        errno = opened;
        return 0;
    }
    DIR *d = fdopendir(descriptor);
    if (d == nullptr) {
        int error = errno;
        close(descriptor);
        errno = error;
        return 0;
    }
    errno = 0;
    while (struct dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
            names->push_back(e->d_name);
    int error = errno;
    closedir(d);
    errno = error;
    return error == 0;
}

int filestatlocal(const char *local, struct stat *st, int follow)
{
    FOLDERATSTRUCT at;
    if (local == nullptr || !folderat(local, &at, false))
        return -1;
    return fstatat(at.descriptor, at.base.c_str(), st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
}
