// Whole-file loading ("cmn\loadfile"): a file opened by name, on disk or in
// the current archive, read whole into a new block or the caller's memory.
#include "lib/cmn/loadfile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

POSTLOADHOOK postloadhook = nullptr;
thread_local int loadnocheck = 0;
READCOORDSTRUCT readcoordination = {nullptr, nullptr};

void prepareread(int milliseconds)
{
    void (*prepare)(int) = readcoordination.prepare;
    if (prepare != nullptr)
        prepare(milliseconds);
}

void endread(void)
{
    void (*end)(void) = readcoordination.end;
    if (end != nullptr)
        end();
}

static void *loadnamed(const char *name, int flags, int check)
{
    prepareread(500);
    int handle = 0, size = 0;
    openhandleacheck(name, &handle, nullptr, &size, check);
    if (size <= 0) {
        if (handle != 0)
            closehandle(handle);
        return nullptr;
    }
    prepareread(readtimeloadfile(size));
    SETREPORT("cmn\\loadfile");
    void *block = reservememadr(name, size, flags);
    // A file that cannot be read whole is no file: half a level or half a
    // table would only fail later, further from the cause.
    if (block != nullptr && readhandle(handle, block, size) != size) {
        freememadr(block);
        block = nullptr;
    }
    closehandle(handle);
    endread();
    return runpostloadhook(block, name, flags, check);
}

// The hook, with the call's own check switch.
void *runpostloadhook(void *block, const char *name, int flags, int check)
{
    POSTLOADHOOK hook = postloadhook;
    if (block == nullptr || hook == nullptr)
        return block;
    int outer = loadnocheck;
    loadnocheck = !check;
    struct RESTORE {
        int value;
        ~RESTORE() { loadnocheck = value; }
    } restore{outer};
    return hook(block, name, flags);
}

void *loadfile(const char *name, int flags)
{
    return loadnamed(name, flags, checkswitch);
}

void *loadfilenocheck(const char *name, int flags)
{
    return loadnamed(name, flags, 0);
}

// capacity < 0: the caller has made room for the whole file.
static void *loadinto(const char *name, void *address, int capacity, int check)
{
    prepareread(400);
    int handle = 0, size = 0;
    openhandleacheck(name, &handle, nullptr, &size, check);
    if (size <= 0 || address == nullptr) {
        if (handle != 0)
            closehandle(handle);
        return nullptr;
    }
    if (capacity >= 0 && size > capacity) {
        closehandle(handle);
        if (check)
            FATAL("cmn\\loadfile", "loadfileadr - FILE '%s' DOES NOT FIT.\nfilelen %d, room %d\n",
                  shownpath(name).c_str(), size, capacity);
        return nullptr;
    }
    prepareread(readtimeloadfileadr(size));
    int got = readhandle(handle, address, size);
    closehandle(handle);
    endread();
    return got == size ? address : nullptr;
}

void *loadfileadr(const char *name, void *address)
{
    return loadinto(name, address, -1, checkswitch);
}

void *loadfileadr(const char *name, void *address, int capacity)
{
    return loadinto(name, address, capacity < 0 ? 0 : capacity, checkswitch);
}

void *loadfileadrnocheck(const char *name, void *address)
{
    return loadinto(name, address, -1, 0);
}

void *loadfileadrnocheck(const char *name, void *address, int capacity)
{
    return loadinto(name, address, capacity < 0 ? 0 : capacity, 0);
}

int fileexists(const char *name)
{
    int handle = 0;
    if (!openhandleacheck(name, &handle, nullptr, nullptr, 0))
        return 0;
    closehandle(handle);
    return 1;
}

// The size of a plain file on disk past what a 32-bit size holds, or 0.
static int64_t beyondsize(const char *name)
{
    char local[FILE_NAMEMAX];
    struct stat st;
    if (name == nullptr || !filelocalname(name, local, sizeof local) || filestatlocal(local, &st, 1) != 0 ||
        !S_ISREG(st.st_mode) || st.st_size <= INT_MAX)
        return 0;
    return (int64_t)st.st_size;
}

int filesize(const char *name)
{
    // No open takes such a file: it would be reported missing.
    if (beyondsize(name) != 0)
        return FILE_TOOLARGE;
    int handle = 0, size = 0;
    if (!openhandlea(name, &handle, nullptr, &size))
        return 0;
    closehandle(handle);
    return size;
}

// Why a name this machine spells as local cannot be looked at although
// something may stand there: the folder on the way that may not be
// searched, named whole so that a person can find it. The text lives until
// the next call on this thread.
static const char *unreachable(const char *local)
{
    thread_local std::string said;
    char here[FILE_NAMEMAX];
    std::string path = local;
    if (path[0] != '/') {
        if (getcwd(here, sizeof here) == nullptr)
            return "CANNOT BE READ";
        path = std::string(here) + "/" + path;
    }
    // Each folder on the way in turn: the first whose entry cannot be
    // looked at is one that may not be searched.
    std::string folder = "/";
    for (const std::string &part : pathparts(path)) {
        std::string next = (folder == "/" ? folder : folder + "/") + part;
        struct stat st;
        if (filestatlocal(next.c_str(), &st, 1) == 0) {
            folder = next;
            continue;
        }
        if (errno != EACCES)
            break;
        said = "CANNOT BE READ (NO PERMISSION TO SEARCH THE FOLDER '" + folder + "')";
        return said.c_str();
    }
    return "CANNOT BE READ";
}

const char *filefault(const char *name, const char *missing)
{
    if (name == nullptr)
        return missing;
    // A pipe, a device, a link to nothing: what it is, not what it lacks.
    if (const NOTAFILESTRUCT *notafile = filenotafile(name))
        return notafile->fault;
    char local[FILE_NAMEMAX];
    struct stat st;
    bool mapped = filelocalname(name, local, sizeof local) != 0;
    if (!mapped || filestatlocal(local, &st, 1) != 0) {
        // A folder on the way that may not be searched, or a loop of links,
        // hides what is there: not the same as nothing there.
        if (mapped && errno != ENOENT && errno != ENOTDIR)
            return unreachable(local);
        // Not on disk: it may still be an entry of the current archive.
        if (!fileexists(name))
            return missing;
        return filesize(name) == 0 ? "IS EMPTY" : "IS DAMAGED";
    }
    // Not blocking: whatever took the name's place since must not wait.
    FOLDERATSTRUCT at;
    int descriptor =
        folderat(local, &at, false) ? openat(at.descriptor, at.base.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (descriptor < 0)
        return "CANNOT BE READ";
    close(descriptor);
    if (!S_ISREG(st.st_mode))
        return "CANNOT BE READ"; // no plain file since the question above
    if (st.st_size == 0)
        return "IS EMPTY";
    // Past what a size holds: no open takes it, whatever its bytes.
    if (st.st_size > INT_MAX) {
        thread_local std::string said;
        said = "IS TOO LARGE (" + std::to_string((long long)st.st_size) + " BYTES, AT MOST " +
               std::to_string(INT_MAX) + ")";
        return said.c_str();
    }
    // There and readable: what failed was its bytes (a checksum trailer
    // that does not match, a read cut short).
    return "IS DAMAGED";
}

int filenews(const char *reader, const char *name, const char *said)
{
    static std::mutex lock;
    static std::map<std::string, std::string> lastsaid; // by reader and file
    if (reader == nullptr || name == nullptr)
        return 0;
    // A name in the current folder is known by its folder too.
    char here[FILE_NAMEMAX];
    std::string folder = name[0] != '/' && getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" : "";
    std::string key = std::string(reader) + '\n' + folder + name;
    std::lock_guard<std::mutex> hold(lock);
    if (said == nullptr) {
        lastsaid.erase(key);
        return 0;
    }
    auto [entry, added] = lastsaid.try_emplace(key, said);
    if (added)
        return 1;
    if (entry->second == said)
        return 0;
    entry->second = said;
    return 1;
}
