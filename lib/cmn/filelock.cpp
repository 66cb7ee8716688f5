// Folders held against other processes: an advisory lock on the folder
// itself, or, on a file system that keeps no such locks, a lock file in it.
#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int (*folderflock)(int descriptor, int operation) = flock;

namespace {

// The lock files this process holds: the lock number (the folder's
// descriptor plus one) and the lock file's descriptor, kept open so that
// the file let go is known to be this process's own.
struct HELDFILESTRUCT {
    int lock; // 0: a free record
    int file;
};
enum { HELDFILES = 16 };
HELDFILESTRUCT heldfiles[HELDFILES];
std::mutex heldmutex;

// Why this thread's last lockfolder could not hold its folder, or whose
// lock file holds it.
thread_local std::string folderwhy;

// At most size - 1 bytes of an open file, zero-ended; the count.
int readopen(int descriptor, char *text, int size)
{
    int count = 0;
    ssize_t got;
    while (count < size - 1 && (got = read(descriptor, text + count, (size_t)(size - 1 - count))) > 0)
        count += (int)got;
    text[count] = 0;
    return count;
}

// A small text file of the system's (under /proc): the count, or -1.
int readtext(const char *name, char *text, int size)
{
    int descriptor = open(name, O_RDONLY | O_CLOEXEC);
    text[0] = 0;
    if (descriptor < 0)
        return -1;
    int count = readopen(descriptor, text, size);
    close(descriptor);
    return count;
}

// When the process began, in the system's ticks since the machine started
// (0 when it cannot be read), and whether it has ended but is not yet
// reaped: with its boot and its number, a process no other will share.
unsigned long long processstart(int pid, bool *ended)
{
    char name[64], text[1024];
    snprintf(name, sizeof name, "/proc/%d/stat", pid);
    *ended = false;
    if (readtext(name, text, sizeof text) <= 0)
        return 0;
    // The command name in brackets may hold anything; the state follows
    // its last bracket, and the start is the twentieth field after it.
    const char *p = strrchr(text, ')');
    if (p == nullptr || p[1] != ' ')
        return 0;
    *ended = p[2] == 'Z' || p[2] == 'X';
    p += 2;
    for (int field = 0; field < 19; field++) {
        p = strchr(p, ' ');
        if (p == nullptr)
            return 0;
        p++;
    }
    return strtoull(p, nullptr, 10);
}

// This machine as it stands since it last started: its boot's id and its
// name. Empty when the boot cannot be told.
std::string thismachine(void)
{
    char boot[64], host[256];
    if (readtext("/proc/sys/kernel/random/boot_id", boot, sizeof boot) <= 0)
        return "";
    boot[strcspn(boot, "\r\n ")] = 0;
    if (gethostname(host, sizeof host) != 0)
        return "";
    host[sizeof host - 1] = 0;
    host[strcspn(host, " \t\r\n")] = 0;
    return std::string(boot) + "@" + host;
}

// What a lock file says of its holder: "pid start machine".
std::string holdertext(void)
{
    bool ended;
    int pid = (int)getpid();
    char text[64];
    snprintf(text, sizeof text, "%d %llu ", pid, processstart(pid, &ended));
    return text + thismachine() + "\n";
}

// Whether the lock file whose bytes are text, last changed at changed, is
// held by nobody: its holder, on this machine, has ended (or its number
// now names a later process); one this machine cannot ask, or whose
// holder is not written, after FOLDER_LOCKFILESTALE seconds.
bool lockstale(const char *text, time_t changed)
{
    int pid = 0;
    unsigned long long start = 0;
    char machine[400] = "";
    std::string here = thismachine();
    if (sscanf(text, "%d %llu %399s", &pid, &start, machine) == 3 && pid > 0 && !here.empty() && here == machine) {
        bool ended = false;
        unsigned long long now = processstart(pid, &ended);
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        return ended || (start != 0 && now != 0 && now != start);
    }
    // A time ahead of this clock by more than the bound is another
    // machine's clock running ahead: waited for, it would shut the folder
    // until that time comes.
    time_t now = time(nullptr);
    return now - changed >= FOLDER_LOCKFILESTALE || changed - now > FOLDER_LOCKFILESTALE;
}

// The user who owns a file, as a message names him: "USER lbuser (1001)",
// or "USER 1001" when the system knows no name for the number.
std::string ownertext(uid_t owner)
{
    struct passwd entry, *found = nullptr;
    char buffer[1024];
    if (getpwuid_r(owner, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return std::string("USER ") + found->pw_name + " (" + std::to_string(owner) + ")";
    return "USER " + std::to_string(owner);
}

// What a lock file says of its holder, as a message quotes it: its first
// line, printable characters only, at most 80 of them.
std::string holderquoted(const char *text)
{
    std::string quoted;
    for (const char *p = text; *p != 0 && *p != '\n' && quoted.size() < 80; p++)
        quoted += *p >= 0x20 && *p < 0x7F ? *p : '?';
    return quoted;
}

// What stands at the lock file's name.
enum { LOCK_HELD, LOCK_CLEARED, LOCK_STUCK };

bool samefile(const struct stat *a, const struct stat *b)
{
    return a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

// The stale lock file seen (held open by the caller, so that its number
// names no other file meanwhile) removed, if it is still the one at the
// name: moved first to a name of this process's own and checked there, so
// that a lock another process made since is put back, never removed.
int removestale(int folder, const struct stat *seen)
{
    struct stat there;
    if (fstatat(folder, FOLDER_LOCKFILE, &there, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? LOCK_CLEARED : LOCK_STUCK;
    if (!samefile(&there, seen))
        return LOCK_CLEARED; // another's by now: judged afresh
    static std::atomic<unsigned> moves{0};
    char aside[64];
    snprintf(aside, sizeof aside, "%s.%d.%u", FOLDER_LOCKFILE, (int)getpid(), moves++);
    if (renameat(folder, FOLDER_LOCKFILE, folder, aside) != 0)
        return errno == ENOENT ? LOCK_CLEARED : LOCK_STUCK;
    bool same = fstatat(folder, aside, &there, AT_SYMLINK_NOFOLLOW) == 0 && samefile(&there, seen);
    if (!same) {
        // Another process made its lock between the look and the move:
        // it goes back (unless a third has made one since).
        linkat(folder, aside, folder, FOLDER_LOCKFILE, 0);
        unlinkat(folder, aside, 0);
        return LOCK_HELD;
    }
    unlinkat(folder, aside, 0);
    return LOCK_CLEARED;
}

// The lock file a holder left, judged and, when stale, removed as the
// rule lets it go (ENTRY_REMOVE, in the folder as opened; shared is its
// judgement): LOCK_HELD while it is held, LOCK_CLEARED when it went (or
// had already gone, or was replaced) and the folder may be tried again,
// LOCK_STUCK when a stale one may not or cannot be removed (another user's
// in a shared folder) or something that is no file stands there. Why says
// so, naming the file (path) and its owner, and, while it holds the
// folder, its holder.
int clearstale(int folder, int shared, const std::string &path, std::string *why)
{
    int held = openat(folder, FOLDER_LOCKFILE, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat seen;
    if (held < 0) {
        // A link: no lock this program made. A lock file that cannot be
        // read cannot be judged.
        int error = errno;
        if (error == ENOENT)
            return LOCK_CLEARED;
        bool found = fstatat(folder, FOLDER_LOCKFILE, &seen, AT_SYMLINK_NOFOLLOW) == 0;
        std::string owner = found ? " OF " + ownertext(seen.st_uid) : "";
        *why = found && S_ISLNK(seen.st_mode)
                   ? "'" + path + "'" + owner + " IS A LINK, NOT A LOCK FILE"
                   : "THE LOCK FILE '" + path + "'" + owner + " CANNOT BE READ (" + errortext(error) + ")";
        return LOCK_STUCK;
    }
    char text[512];
    int found = LOCK_STUCK;
    if (fstat(held, &seen) != 0) {
        *why = "THE LOCK FILE '" + path + "' CANNOT BE READ (" + errortext(errno) + ")";
    } else if (!S_ISREG(seen.st_mode)) {
        int row = platnotafilerow(seen.st_mode);
        *why = "'" + path + "' OF " + ownertext(seen.st_uid) + " IS " +
               (row >= 0 ? platnotafiles[row].what : "NO FILE") + ", NOT A LOCK FILE";
    } else {
        readopen(held, text, sizeof text);
        bool stale = lockstale(text, seen.st_mtime);
        ENTRYFOLDERSTRUCT holder;
        holder.shared = shared;
        int verdict = !stale ? ENTRY_YES
                      : fstat(folder, &holder.status) != 0 ? ENTRY_NOTAFILE
                                                           : entryrule(&seen, &holder, ENTRY_REMOVE);
        found = !stale ? LOCK_HELD : verdict == ENTRY_YES ? removestale(folder, &seen) : LOCK_STUCK;
        int error = errno;
        // Any user's program may make the lock file of a folder it may
        // write, naming whatever process it likes: the one waited for is
        // named with its owner, for the player to ask him.
        if (!stale)
            *why = "THE LOCK FILE '" + path + "' OF " + ownertext(seen.st_uid) + ", WHOSE HOLDER ('" +
                   holderquoted(text) + "') HAS NOT ENDED";
        if (found == LOCK_STUCK)
            *why = "THE LOCK FILE '" + path + "' OF " + ownertext(seen.st_uid) + ", WHOSE HOLDER ('" +
                   holderquoted(text) + "') HAS ENDED OR WAS LEFT, " +
                   (verdict == ENTRY_OTHERS ? std::string("IS NOT REMOVED: IT ") + entryruletext(verdict) +
                                                  " IN A FOLDER OTHER USERS MAY WRITE; HAVE HIM REMOVE IT"
                                            : "CANNOT BE REMOVED (" + errortext(error) + ")");
    }
    close(held);
    return found;
}

// The folder held by a lock file made where none stands (O_EXCL, which
// network file systems honour where they keep no locks): the lock number,
// FOLDER_INUSE, or FOLDER_UNHELD when no lock file can be made or cleared
// (why says so). name: the folder as this machine spells it; shared, its
// judgement.
int holdbyfile(int folder, const char *name, int shared, std::string *why)
{
    std::string path = std::string(name) + "/" + FOLDER_LOCKFILE;
    for (int tries = 0; tries < 3; tries++) {
        int file = openat(folder, FOLDER_LOCKFILE, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0) {
            if (errno != EEXIST) {
                *why = "THE LOCK FILE '" + path + "' CANNOT BE MADE (" + errortext(errno) + ")";
                return FOLDER_UNHELD;
            }
            int found = clearstale(folder, shared, path, why);
            if (found == LOCK_HELD)
                return FOLDER_INUSE;
            if (found == LOCK_STUCK)
                return FOLDER_UNHELD;
            continue;
        }
        std::string holder = holdertext();
        bool kept = write(file, holder.data(), holder.size()) == (ssize_t)holder.size();
        int error = errno;
        std::lock_guard<std::mutex> hold(heldmutex);
        for (HELDFILESTRUCT &h : heldfiles) {
            if (kept && h.lock == 0) {
                h = {folder + 1, file};
                return folder + 1;
            }
        }
        // Only the file made here goes: one another process put at the
        // name since stays.
        struct stat made, there;
        if (fstat(file, &made) == 0 && fstatat(folder, FOLDER_LOCKFILE, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            samefile(&made, &there))
            unlinkat(folder, FOLDER_LOCKFILE, 0);
        close(file);
        *why = kept ? "THIS PROCESS HOLDS " + std::to_string((int)HELDFILES) + " FOLDERS ALREADY"
                    : "THE LOCK FILE '" + path + "' CANNOT BE WRITTEN (" + errortext(error) + ")";
        return FOLDER_UNHELD;
    }
    return FOLDER_INUSE;
}

} // namespace

const char *lockfolderfault(void) { return folderwhy.c_str(); }

int lockfolder(const char *name)
{
    folderwhy.clear();
    char local[FILE_NAMEMAX];
    const char *folder = ".";
    if (name != nullptr && name[0] != 0) {
        if (!filelocalname(name, local, sizeof local))
            return 0;
        folder = local;
    }
    // The folder a save pinned is the one held, whatever its name holds now.
    int shared = 0;
    int reach = folderopen(folder, &shared);
    int descriptor = reach >= 0 ? openat(reach, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (reach >= 0)
        close(reach);
    if (descriptor < 0)
        return 0;
    // One try: a lock that waited for its holder would wait as long as any
    // process that can read the folder cares to hold it.
    int held;
    while ((held = folderflock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (held == 0)
        return descriptor + 1;
    std::string why;
    int lock = errno == EWOULDBLOCK ? FOLDER_INUSE : holdbyfile(descriptor, folder, shared, &why);
    if (lock <= 0)
        close(descriptor);
    if (lock == FOLDER_UNHELD)
        folderwhy = std::string("lockfolder - FOLDER '") + folder + "' CANNOT BE HELD: " + why;
    else if (lock == FOLDER_INUSE && !why.empty())
        folderwhy = std::string("lockfolder - FOLDER '") + folder + "' IS HELD BY " + why;
    return lock;
}

void unlockfolder(int lock)
{
    if (lock <= 0)
        return;
    int folder = lock - 1;
    {
        std::lock_guard<std::mutex> hold(heldmutex);
        for (HELDFILESTRUCT &h : heldfiles) {
            if (h.lock != lock)
                continue;
            // Only this process's own file goes: one a process that
            // wrongly judged it stale put in its place stays its.
            struct stat own, there;
            if (fstat(h.file, &own) == 0 && fstatat(folder, FOLDER_LOCKFILE, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                own.st_dev == there.st_dev && own.st_ino == there.st_ino)
                unlinkat(folder, FOLDER_LOCKFILE, 0);
            close(h.file);
            h = {0, 0};
            close(folder);
            return;
        }
    }
    folderflock(folder, LOCK_UN);
    close(folder);
}
