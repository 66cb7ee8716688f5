// Drives and names: drive letters mapped to folders, Windows names turned
// into this machine's names, roots, free space and the drive of a file.
#include "lib/cmn/file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/folderat.h"
#include "lib/cmn/msg.h"

enum { DRIVECOUNT = 26, ROOTBUFFER = 261 };

// The folder each drive letter stands for; empty when unmapped. Drive C is
// the whole file system until the program says otherwise.
static std::mutex rootlock;
static std::string driveroots[DRIVECOUNT] = {"", "", "/"};

int (*filesectorsize)(const char *path) = statsectorsize;

static bool isseparator(char c) { return c == '\\' || c == '/'; }

static bool asciicaseequal(const char *a, const char *b)
{
    for (; *a != 0 && *b != 0; a++, b++)
        if (asciilower(*a) != asciilower(*b))
            return false;
    return *a == *b;
}

static std::string driveroot(int drive)
{
    std::lock_guard<std::mutex> hold(rootlock);
    return driveroots[drive];
}

int setdriveroot(int drive, const char *root)
{
    if (drive < 0 || drive >= DRIVECOUNT)
        return 0;
    // A root is a folder of this machine, never another drive letter.
    if (root != nullptr && (strlen(root) >= FILE_NAMEMAX || pathdrive(root) >= 0))
        return 0;
    std::lock_guard<std::mutex> hold(rootlock);
    driveroots[drive] = root != nullptr ? root : "";
    return 1;
}

int pathdrive(const char *path)
{
    if (path == nullptr)
        return -1;
    char c = path[0];
    if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':')
        return asciilower(c) - 'a';
    return -1;
}

// The spelling of component within folder dir as it is on disk: the exact
// name when it exists, else the case-insensitive match that sorts first (so
// that the choice does not depend on the directory's order), else empty.
// The folder is searched as the file layer opens it: a pinned one as it
// was opened, any other through no link the rule refuses.
static std::string findcomponent(const std::string &dir, const std::string &component)
{
    const std::string folder = dir.empty() ? "." : dir;
    std::string exact = (folder == "/" ? "/" : folder + "/") + component;
    struct stat st;
    if (filestatlocal(exact.c_str(), &st, 0) == 0)
        return component;
    std::vector<std::string> names;
    std::string best;
    if (listfolder(folder.c_str(), &names))
        for (const std::string &name : names)
            if (asciicaseequal(name.c_str(), component.c_str()) && (best.empty() || best > name))
                best = name;
    return best;
}

int spelledname(const char *name, std::string *spelled)
{
    spelled->clear();
    if (name == nullptr || name[0] == 0 || strlen(name) >= FILE_NAMEMAX)
        return 0;
    std::string path;
    const char *rest = name;
    int drive = pathdrive(name);
    if (drive >= 0) {
        std::string root = driveroot(drive);
        if (root.empty())
            return 0;
        path = root;
        rest = name + 2;
    }
    for (const char *p = rest; *p != 0; p++)
        path += isseparator(*p) ? '/' : *p;
    if (drive >= 0 && path.size() > 1 && path[0] == '/' && path[1] == '/')
        path.erase(0, 1);
    *spelled = path;
    return 1;
}

// Turns a Windows name into a local path: drive letter mapped, "\" made
// "/", each existing component spelled as on disk. A name under a pinned
// folder's spelling, however that spelling is written ("saves/",
// "./saves", "saves//"), starts from the folder the pin found, its case
// matched on disk once at the pin, and is never matched by name again.
static bool localpath(const char *name, std::string &out)
{
    out.clear();
    std::string path;
    if (!spelledname(name, &path))
        return false;
    bool absolute = !path.empty() && path[0] == '/';
    std::string current = absolute ? "/" : "", rest = path, pinnedfolder;
    if (pinnedspelling(path, &pinnedfolder, &rest))
        current = pinnedfolder == "." ? "" : pinnedfolder;
    bool resolving = true;
    for (const std::string &component : pathparts(rest)) {
        std::string spelled = component;
        if (resolving && component != "." && component != "..") {
            std::string found = findcomponent(current.empty() ? "." : current, component);
            if (found.empty())
                resolving = false; // nothing below a missing folder exists either
            else
                spelled = found;
        }
        if (!current.empty() && current.back() != '/')
            current += '/';
        current += spelled;
    }
    if (current.empty())
        current.assign(1, '.'); // (assigning the literal trips a false -Wrestrict in g++ 12 at -O3)
    if (path.size() > 1 && path.back() == '/' && current.back() != '/')
        current += '/';
    out = current;
    return out.size() < FILE_NAMEMAX;
}

int filelocalname(const char *name, char *buffer, int length)
{
    std::string local;
    if (buffer == nullptr || length <= 0)
        return 0;
    buffer[0] = 0;
    if (!localpath(name, local) || local.size() + 1 > (size_t)length)
        return 0;
    memcpy(buffer, local.c_str(), local.size() + 1);
    return 1;
}

std::string shownpath(const char *name)
{
    std::string local;
    if (name == nullptr)
        return local;
    if (localpath(name, local))
        return local;
    local = name;
    for (char &c : local)
        if (c == '\\')
            c = '/';
    return local;
}

std::string errortext(int error)
{
    std::string text = error != 0 ? std::generic_category().message(error) : "NO REASON GIVEN";
    for (char &c : text)
        c = (char)toupper((unsigned char)c);
    return text;
}

int statsectorsize(const char *path)
{
    struct statvfs sv;
    if (path == nullptr || statvfs(path, &sv) != 0)
        return 0;
    unsigned long size = sv.f_frsize != 0 ? sv.f_frsize : sv.f_bsize;
    return size > 0 && size <= (1u << 20) ? (int)size : 0;
}

int iscdrom(int)
{
    return 0;
}

uint32_t diskfree(const char *root)
{
    std::string local;
    struct statvfs sv;
    if (!localpath(root, local) || statvfs(local.c_str(), &sv) != 0)
        return 0;
    // 64 bits, then saturated: a disk with more free space than 32 bits can
    // say is simply "enough".
    unsigned __int128 bytes = (unsigned __int128)sv.f_bavail * (sv.f_frsize ? sv.f_frsize : sv.f_bsize);
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)bytes;
}

uint32_t logicaldrives(void)
{
    std::lock_guard<std::mutex> hold(rootlock);
    uint32_t mask = 0;
    for (int d = 0; d < DRIVECOUNT; d++)
        if (!driveroots[d].empty())
            mask |= 1u << d;
    return mask;
}

int deletefile(const char *name)
{
    std::string local;
    FOLDERATSTRUCT at;
    if (!localpath(name, local) || !folderat(local.c_str(), &at, false))
        return 0;
    return unlinkat(at.descriptor, at.base.c_str(), 0) == 0;
}

int pathroot(const char *path, char *root)
{
    if (root == nullptr)
        return 0;
    root[0] = 0;
    if (path == nullptr)
        return 0;
    size_t n = strnlen(path, ROOTBUFFER - 1);
    memcpy(root, path, n);
    root[n] = 0;
    size_t cut = n; // a path without any separator stays whole
    if (pathdrive(root) >= 0) {
        for (size_t i = 2; i < n; i++)
            if (isseparator(root[i])) {
                cut = i + 1;
                break;
            }
    } else if (n >= 2 && isseparator(root[0]) && isseparator(root[1])) {
        // \\server\share\ : through the separator after the share name
        size_t seps = 0;
        for (size_t i = 2; i < n; i++)
            if (isseparator(root[i]) && ++seps == 2) {
                cut = i + 1;
                break;
            }
    } else if (n >= 1 && isseparator(root[0])) {
        cut = 1; // this machine's own root folder
    }
    root[cut] = 0;
    return 1;
}

// Removes "." and ".." from an absolute path.
static std::string normalise(const std::string &path)
{
    std::vector<std::string> parts;
    for (const std::string &c : pathparts(path)) {
        if (c == ".")
            continue;
        if (c == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(c);
    }
    std::string out;
    for (const std::string &c : parts)
        out += "/" + c;
    return out.empty() ? "/" : out;
}

static bool absolutepath(const char *name, std::string &out)
{
    std::string local;
    if (!localpath(name, local))
        return false;
    if (local[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return false;
        local = std::string(cwd) + "/" + local;
    }
    out = normalise(local);
    return true;
}

int fullpathname(const char *name, char *buffer, int length)
{
    if (buffer == nullptr || length <= 0)
        return 0;
    std::string full;
    if (!absolutepath(name, full) || full.size() + 1 > (size_t)length) {
        // as the system would: the name unchanged, and a failure
        size_t n = name != nullptr ? strnlen(name, (size_t)length - 1) : 0;
        if (n > 0)
            memcpy(buffer, name, n);
        buffer[n] = 0;
        return 0;
    }
    struct statvfs sv;
    if (statvfs("/", &sv) != 0) {
        logmessage(&filechannel, 1, "[FILE] GetVolumeInformation failed (%d)\n", errno & 0xFFFF);
        return 0;
    }
    memcpy(buffer, full.c_str(), full.size() + 1);
    return 1;
}

// Is path inside the folder root (component-wise)?
static bool inside(const std::string &path, const std::string &root)
{
    std::string r = root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root;
    if (r == "/")
        return !path.empty() && path[0] == '/';
    return path.compare(0, r.size(), r) == 0 && (path.size() == r.size() || path[r.size()] == '/');
}

int filedriveletter(const char *name, char *root)
{
    std::string full;
    if (!absolutepath(name, full)) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) == nullptr) {
            if (root != nullptr)
                root[0] = 0;
            return 0;
        }
        full = cwd;
    }
    // The drive whose folder holds the file; the deepest folder wins, as a
    // drive mounted inside another is its own drive.
    int best = -1;
    std::string bestroot;
    for (int d = 0; d < DRIVECOUNT; d++) {
        std::string configured = driveroot(d), r;
        if (configured.empty() || pathdrive(configured.c_str()) >= 0 ||
            !absolutepath(configured.c_str(), r))
            continue;
        if (inside(full, r) && (best < 0 || r.size() > bestroot.size())) {
            best = d;
            bestroot = r;
        }
    }
    if (root != nullptr) {
        std::string text = best >= 0 ? bestroot : full;
        if (best < 0) {
            pathroot(full.c_str(), root);
        } else {
            size_t n = text.size() < ROOTBUFFER - 1 ? text.size() : ROOTBUFFER - 1;
            memcpy(root, text.c_str(), n);
            root[n] = 0;
        }
    }
    return best >= 0 ? 'A' + best : 0;
}
