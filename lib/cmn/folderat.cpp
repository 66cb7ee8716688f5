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
#include <linux/openat2.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"

namespace {

// A folder held open while a piece of work uses it: the name it was
// pinned by (drive mapped, "\" made "/", before any case is matched on
// disk) and the local name that name found then, both as foldername
// writes them; the descriptor, its judgement, and how many holders it has.
struct PINSTRUCT {
    std::string spelled;
    std::string folder;
    int descriptor;
    int shared;
    int count;
};
std::vector<PINSTRUCT> pins;
std::mutex pinmutex;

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
        if (entryothersmayrename(&parent)) {
            found = true;
            break;
        }
    }
    if (current >= 0)
        close(current);
    return found;
}

// The judgement of an open folder: see foldershared. A folder reached
// through a link is judged where the link stands as well (throughlink:
// a link followed on the way stands in a folder another user may move
// away).
int judge(int descriptor, bool throughlink)
{
    struct stat st;
    if (fstat(descriptor, &st) != 0)
        return 0;
    // A folder another user owns is one he may write whatever its mode
    // (and may change that mode). The administrator's is judged by its
    // mode alone: he may write any folder, so his owning one tells
    // nothing, and a game installed by him keeps its data in his folders.
    // Its group counts where another user may belong to it.
    if ((st.st_uid != geteuid() && st.st_uid != 0) || (st.st_mode & (S_ISVTX | S_IWOTH)) != 0 ||
        ((st.st_mode & S_IWGRP) != 0 && entrygroupusers(st.st_gid) != ENTRYGROUP_NONE))
        return 1;
    return throughlink || replaceable(descriptor);
}

// The refusals folderwalk has logged, each once.
std::vector<std::string> saidrefusals;
std::mutex saidmutex;

void sayrefusal(const std::string &text)
{
    std::lock_guard<std::mutex> hold(saidmutex);
    for (const std::string &said : saidrefusals)
        if (said == text)
            return;
    saidrefusals.push_back(text);
    logmessage(&filechannel, 0, "folderwalk - %s: IT IS NOT FOLLOWED\n", text.c_str());
}

// A path and a name in it joined, as a message shows it.
std::string joined(const std::string &path, const std::string &name)
{
    return path.empty() ? name : path.back() == '/' ? path + name : path + "/" + name;
}

// See folderwalk. *throughlink: a link followed stands in a folder
// another user may move away.
int walk(const std::string &path, bool *throughlink, std::string *refused)
{
    enum { LINKSMAX = 40 }; // as the system counts links before ELOOP
    *throughlink = false;
    // A path with no link on it at all (the most of them) is what the
    // walk would open: the system opens it at once, refusing any link.
    struct open_how how = {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long direct = syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (direct >= 0)
        return (int)direct;
    const std::vector<std::string> parts = pathparts(path);
    std::vector<std::string> rest(parts.rbegin(), parts.rend()); // the next one last
    bool absolute = !path.empty() && path[0] == '/';
    std::string walked = absolute ? "/" : ""; // the name of the folder open, as a message shows it
    int current = open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    int links = 0;
    while (current >= 0 && !rest.empty()) {
        const std::string part = rest.back();
        rest.pop_back();
        if (part == ".")
            continue;
        struct stat entry;
        int next = -1;
        if (fstatat(current, part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(entry.st_mode)) {
            next = openat(current, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // A link put at the name since the look is looked at again.
            if (next < 0 && (errno == ELOOP || errno == ENOTDIR) && links < LINKSMAX &&
                fstatat(current, part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode)) {
                links++;
                rest.push_back(part);
                continue;
            }
            int error = errno;
            close(current);
            current = next;
            errno = error;
            walked = joined(walked, part);
            continue;
        }
        ENTRYFOLDERSTRUCT holder = {};
        int verdict = fstat(current, &holder.status) == 0 ? entryrule(&entry, &holder, ENTRY_FOLLOW) : ENTRY_LINK;
        char target[FILE_NAMEMAX];
        ssize_t length = -1;
        if (verdict == ENTRY_YES && ++links <= LINKSMAX)
            length = readlinkat(current, part.c_str(), target, sizeof target - 1);
        if (length <= 0) {
            if (verdict != ENTRY_YES) {
                std::string text = "'" + joined(walked, part) + "' " +
                                   (verdict == ENTRY_LINK ? "IS A LINK IN A FOLDER " + entryrenamers(&holder.status)
                                                          : std::string("IS ANOTHER USER'S LINK"));
                sayrefusal(text);
                if (refused != nullptr)
                    *refused = text;
            }
            close(current);
            errno = length == 0 ? ENOENT : ELOOP;
            return -1;
        }
        target[length] = 0;
        *throughlink = *throughlink || replaceable(current);
        const std::vector<std::string> more = pathparts(target);
        rest.insert(rest.end(), more.rbegin(), more.rend());
        if (target[0] == '/') {
            close(current);
            current = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            walked = "/";
        }
    }
    return current;
}

// Whether path is the folder named key or lies within it, both as
// foldername writes them; rest receives what follows key.
bool within(const std::string &path, const std::string &key, std::string *rest)
{
    if (key == ".") {
        if (!path.empty() && path[0] == '/')
            return false;
        *rest = path == "." ? "" : path;
        return true;
    }
    if (path.compare(0, key.size(), key) != 0)
        return false;
    if (path.size() == key.size()) {
        rest->clear();
        return true;
    }
    if (key == "/" || path[key.size()] == '/') {
        *rest = path.substr(key == "/" ? 1 : key.size() + 1);
        return true;
    }
    return false;
}

// The key of a pin by the name it was asked for: "" when the name cannot
// be turned into this machine's.
std::string pinkey(const char *name)
{
    std::string spelled;
    return name != nullptr && spelledname(name, &spelled) ? foldername(spelled) : std::string();
}

} // namespace

std::vector<std::string> pathparts(const std::string &path)
{
    std::vector<std::string> parts;
    for (size_t i = 0; i < path.size();) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        if (j > i)
            parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

std::string foldername(const std::string &path)
{
    std::string out = !path.empty() && path[0] == '/' ? "/" : "";
    for (const std::string &part : pathparts(path)) {
        if (part == ".")
            continue;
        if (!out.empty() && out.back() != '/')
            out += '/';
        out += part;
    }
    return out.empty() ? std::string(".") : out;
}

int pinnedspelling(const std::string &spelled, std::string *local, std::string *rest)
{
    const std::string path = foldername(spelled);
    std::lock_guard<std::mutex> hold(pinmutex);
    const PINSTRUCT *found = nullptr;
    std::string after;
    size_t longest = 0;
    // The local name the pin found is a spelling of the folder as well: a
    // name the file layer made from it comes back through here.
    for (const PINSTRUCT &p : pins)
        for (const std::string *key : {&p.spelled, &p.folder})
            if ((found == nullptr || key->size() > longest) && within(path, *key, &after)) {
                found = &p;
                longest = key->size();
                *rest = after;
            }
    if (found == nullptr)
        return 0;
    *local = found->folder;
    return 1;
}

int pinned(const std::string &folder, int *shared)
{
    const std::string key = foldername(folder);
    std::lock_guard<std::mutex> hold(pinmutex);
    for (const PINSTRUCT &p : pins)
        if (p.folder == key) {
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
    bool throughlink = false;
    descriptor = walk(folder, &throughlink, nullptr);
    if (descriptor >= 0 && shared != nullptr) {
        int error = errno;
        *shared = judge(descriptor, throughlink);
        errno = error;
    }
    return descriptor;
}

int folderwalk(const char *local, std::string *refused)
{
    if (refused != nullptr)
        refused->clear();
    if (local == nullptr) {
        errno = ENOENT;
        return -1;
    }
    int descriptor = pinned(local, nullptr);
    bool throughlink = false;
    return descriptor >= 0 ? descriptor : walk(local, &throughlink, refused);
}

int folderat(const char *local, FOLDERATSTRUCT *at, bool judged)
{
    const char *slash = strrchr(local, '/');
    at->base = slash == nullptr ? local : slash + 1;
    at->shared = 0;
    at->descriptor = folderopen(filefolder(local), judged ? &at->shared : nullptr);
    return at->descriptor >= 0;
}

int pinfolder(const char *name)
{
    const std::string spelled = pinkey(name);
    char local[FILE_NAMEMAX];
    if (spelled.empty() || !filelocalname(name, local, sizeof local))
        return 0;
    {
        std::lock_guard<std::mutex> hold(pinmutex);
        for (PINSTRUCT &p : pins)
            if (p.spelled == spelled) {
                p.count++;
                return 1;
            }
    }
    // The case matched on disk once, here: every later name under this
    // spelling reaches the folder found now, whatever takes its name since.
    const std::string folder = foldername(local);
    int shared = 0;
    int descriptor = folderopen(folder, &shared);
    if (descriptor < 0)
        return 0;
    std::lock_guard<std::mutex> hold(pinmutex);
    pins.push_back({spelled, folder, descriptor, shared, 1});
    return 1;
}

void unpinfolder(const char *name)
{
    const std::string spelled = pinkey(name);
    std::lock_guard<std::mutex> hold(pinmutex);
    for (size_t i = 0; !spelled.empty() && i < pins.size(); i++)
        if (pins[i].spelled == spelled && --pins[i].count == 0) {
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

// The status of what descriptor holds, the descriptor closed: 0, or -1
// with errno.
static int statclosed(int descriptor, struct stat *st)
{
    int result = fstat(descriptor, st);
    int error = errno;
    close(descriptor);
    errno = error;
    return result;
}

int filestatlocal(const char *local, struct stat *st, int follow)
{
    FOLDERATSTRUCT at;
    if (local == nullptr)
        return -1;
    // A pinned folder, followed, is the one opened at the pin.
    int pin = follow ? pinned(local, nullptr) : -1;
    if (pin >= 0)
        return statclosed(pin, st);
    if (!folderat(local, &at, false) || fstatat(at.descriptor, at.base.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!follow || !S_ISLNK(st->st_mode))
        return 0;
    // A link to a folder is followed as every folder is opened: through
    // no link the rule refuses (ELOOP). One to anything else is followed
    // as the system follows it.
    std::string refused;
    int folder = folderwalk(local, &refused);
    if (folder >= 0)
        return statclosed(folder, st);
    if (!refused.empty()) {
        errno = ELOOP;
        return -1;
    }
    return fstatat(at.descriptor, at.base.c_str(), st, 0);
}
