// The current archive ("cmn\setbig", "cmn\scatload"): names not found on
// disk are looked up in it, and scatterload loads a list of its entries in
// one pass. Also the reading of an archive's directory from disk.
#include <cstring>
#include <mutex>

#include "lib/cmn/big.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// One current archive for the whole program. The reader thread's opens use
// it too, so it is only touched under biglock.
struct BIGSTATESTRUCT {
    char name[BIG_NAMEMAX]; // "" when none
    uint8_t *buffer;        // directory buffer, a memory block, or null
    int held;               // bytes of the archive's start held in it
    int whole;              // 1 once it holds the whole directory
    int refused;            // 1 when the last archive named could not be set up
};

static std::recursive_mutex biglock;
static BIGSTATESTRUCT bigstate;

enum { TOPOFPOOL = 0x10 };

// Closes a handle when the scope ends, also when a fatal hook throws.
struct HANDLEHOLD {
    int handle = 0;
    ~HANDLEHOLD()
    {
        if (handle != 0)
            fileclose(handle);
    }
    int release()
    {
        int h = handle;
        handle = 0;
        return h;
    }
};

static void dropbuffer(void)
{
    if (bigstate.buffer != nullptr)
        freememadr(bigstate.buffer);
    bigstate.buffer = nullptr;
    bigstate.held = 0;
    bigstate.whole = 0;
}

// The directory buffer is a block of the RAM pool: when the pool goes
// (exitmem, or a second start-up), it is given back and the archive is
// forgotten, so that the next setbig does not free a stale address.
static void bigmemexit(void)
{
    std::lock_guard<std::recursive_mutex> hold(biglock);
    dropbuffer();
    bigstate.name[0] = 0;
    bigstate.refused = 0;
}

const char *setbig(const char *name)
{
    std::lock_guard<std::recursive_mutex> hold(biglock);
    addmemexithook(bigmemexit);
    dropbuffer();
    bigstate.name[0] = 0;
    bigstate.refused = 0;
    if (name == nullptr)
        return bigstate.name;
    // Until the archive is set up, loads from it fail as from an archive
    // that is not there (the fallback stays off).
    bigstate.refused = 1;
    size_t length = strlen(name);
    bool dotted = strchr(name, '.') != nullptr;
    if (length + (dotted ? 0 : 4) + 1 > sizeof bigstate.name) {
        // Said where it is seen: the archive's files go missing from here.
        logmessage(&filechannel, 0, "setbig - NAME OF %zu CHARACTERS TOO LONG, AT MOST %zu: '%s'\n",
                   length + (dotted ? 0 : 4), sizeof bigstate.name - 1, shownpath(name).c_str());
        return bigstate.name;
    }
    SETREPORT("cmn\\setbig");
    bigstate.buffer = (uint8_t *)reservememadr("bigfile buf", BIG_DIRBUFFER, TOPOFPOOL);
    if (bigstate.buffer == nullptr)
        return bigstate.name;
    bigstate.refused = 0;
    bigstate.buffer[0] = 0; // not read yet
    memcpy(bigstate.name, name, length + 1);
    if (!dotted)
        memcpy(bigstate.name + length, ".viv", 5);
    return bigstate.name;
}

std::string getbig(void)
{
    std::lock_guard<std::recursive_mutex> hold(biglock);
    return bigstate.name;
}

int bigcurrentname(char *buffer, int size)
{
    std::lock_guard<std::recursive_mutex> hold(biglock);
    if (buffer == nullptr || size <= 0)
        return 0;
    size_t n = strlen(bigstate.name);
    if (n + 1 > (size_t)size) {
        buffer[0] = 0;
        return 0;
    }
    memcpy(buffer, bigstate.name, n + 1);
    return n > 0;
}

int bigfallbackactive(void)
{
    std::lock_guard<std::recursive_mutex> hold(biglock);
    return bigstate.name[0] != 0 && bigstate.buffer != nullptr;
}

// The directory end of the archive whose first n bytes are p; 0 when they
// are not an archive.
static uint32_t directoryend(const uint8_t *p, size_t n)
{
    switch (typeofbigfilesized(p, n)) {
    case BIGKIND_BIGF:
        return be32(p + 12);
    case BIGKIND_UNIT:
        return be16(p + 2) + 4;
    default:
        return 0;
    }
}

static void *directory(const char *name, int flags, int check)
{
    HANDLEHOLD file;
    int total = 0;
    if (!openhandleacheck(name, &file.handle, nullptr, &total, check))
        return nullptr;
    SETREPORT("cmn\\setbig");
    uint8_t *first = (uint8_t *)reservememadr(name, BIG_HEADERREAD, flags);
    if (first == nullptr)
        return nullptr;
    int want = total < BIG_HEADERREAD ? total : BIG_HEADERREAD;
    int got = fileread(file.handle, first, want);
    memset(first + (got > 0 ? got : 0), 0, (size_t)(BIG_HEADERREAD - (got > 0 ? got : 0)));
    uint32_t end = got == want ? directoryend(first, (size_t)got) : 0;
    // An archive whose directory runs past its own end is no archive.
    if (end == 0 || end > (uint32_t)total) {
        freememadr(first);
        if (check)
            FATAL("cmn\\setbig", "loadbigfileheader - INVALID BIG FILE HEADER REQUESTED\n");
        return nullptr;
    }
    if (end <= BIG_HEADERREAD)
        return first;
    SETREPORT("cmn\\setbig");
    uint8_t *whole = (uint8_t *)reservememadr(name, (int32_t)end, flags);
    if (whole == nullptr) {
        freememadr(first);
        return nullptr;
    }
    memcpy(whole, first, BIG_HEADERREAD);
    freememadr(first);
    int rest = (int)end - BIG_HEADERREAD;
    if (fileread(file.handle, whole + BIG_HEADERREAD, rest) != rest) {
        freememadr(whole);
        return nullptr;
    }
    return whole;
}

void *loadbigfileheader(const char *name, int flags)
{
    return directory(name, flags, checkswitch);
}

int bigfilewhole(const char *name)
{
    int total = fileexists(name) ? filesize(name) : 0;
    if (total <= 0)
        return 0;
    void *header = directory(name, 0, 0);
    if (header == nullptr)
        return 0;
    int whole = bigwhole(header, (size_t)blocksize(header), (size_t)total);
    freememadr(header);
    return whole;
}

int bigopenfallback(const char *name, int mode, int check, int *handle, int *offset, int *size)
{
    *handle = 0;
    *offset = 0;
    *size = 0;
    std::lock_guard<std::recursive_mutex> hold(biglock);
    if (bigstate.name[0] == 0 || bigstate.buffer == nullptr)
        return 0;
    HANDLEHOLD archive;
    int total = 0;
    if (!fileopen(bigstate.name, mode, 0, &archive.handle) ||
        !fileinfo(archive.handle, nullptr, nullptr, &total))
        return 0;
    if (!bigstate.whole) {
        int want = total < BIG_DIRBUFFER ? total : BIG_DIRBUFFER;
        int got = fileread(archive.handle, bigstate.buffer, want);
        bigstate.held = got;
        uint32_t end = directoryend(bigstate.buffer, (size_t)got);
        // A directory longer than the buffer is read whole, so that every
        // entry can be found, not only those in its first bytes.
        if (end > (uint32_t)got && end <= (uint32_t)total) {
            SETREPORT("cmn\\setbig");
            uint8_t *whole = (uint8_t *)reservememadr("bigfile buf", (int32_t)end, TOPOFPOOL);
            if (whole != nullptr) {
                memcpy(whole, bigstate.buffer, (size_t)got);
                int rest = (int)end - got;
                if (fileread(archive.handle, whole + got, rest) == rest) {
                    freememadr(bigstate.buffer);
                    bigstate.buffer = whole;
                    bigstate.held = (int)end;
                    bigstate.whole = 1;
                } else {
                    freememadr(whole);
                }
            }
        }
    }
    int at = 0, length = 0;
    if (locatebigentrypart(bigstate.buffer, (size_t)bigstate.held, (size_t)total, name, 0, &at, &length) ==
        nullptr) {
        if (check)
            FATAL("cmn\\locatbig", "locatebigentry: ENTRY \"%s\" NOT FOUND\n", name);
        return 0;
    }
    fileseek(archive.handle, at);
    *handle = archive.release();
    *offset = at;
    *size = length;
    return 1;
}

static int scatter(int count, const char *const *names, void **addresses, int flags, int check)
{
    std::lock_guard<std::recursive_mutex> hold(biglock);
    if (count <= 0 || names == nullptr || addresses == nullptr)
        return 0;
    if (bigstate.buffer == nullptr) {
        for (int i = 0; i < count; i++)
            addresses[i] = nullptr;
        // An archive setbig was given but could not set up is one whose
        // entries cannot be loaded: a failed load, as of a missing archive.
        if (bigstate.refused) {
            if (check)
                FATAL("cmn\\scatload", "scatterload - NO ARCHIVE: setbig REFUSED IT\n");
            return 0;
        }
        FATAL("cmn\\scatload", "Scatterload - must call setbig first.\n");
        return 0;
    }
    if (!bigstate.whole) {
        uint8_t *dir = (uint8_t *)directory(bigstate.name, TOPOFPOOL, check);
        if (dir == nullptr) {
            for (int i = 0; i < count; i++)
                addresses[i] = nullptr;
            return 0;
        }
        freememadr(bigstate.buffer);
        bigstate.buffer = dir;
        bigstate.held = blocksize(dir);
        bigstate.whole = 1;
    }
    HANDLEHOLD archive;
    int base = 0, total = 0;
    if (!openhandleacheck(bigstate.name, &archive.handle, &base, &total, check)) {
        for (int i = 0; i < count; i++)
            addresses[i] = nullptr;
        return 0;
    }
    int all = 1;
    for (int i = 0; i < count; i++) {
        int at = 0, length = 0;
        addresses[i] = nullptr;
        if (names[i] == nullptr ||
            locatebigentrypart(bigstate.buffer, (size_t)bigstate.held, (size_t)total, names[i], 0, &at,
                               &length) == nullptr) {
            all = 0;
            if (check)
                FATAL("cmn\\scatload", "scatterload - FILE NOT FOUND '%s'\n", shownpath(names[i]).c_str());
            continue;
        }
        fileseek(archive.handle, base + at);
        SETREPORT("cmn\\scatload");
        void *block = reservememadr(names[i], length, flags);
        if (block != nullptr && fileread(archive.handle, block, length) != length) {
            freememadr(block); // a short read is no entry
            block = nullptr;
        }
        block = runpostloadhook(block, names[i], flags, check);
        addresses[i] = block;
        if (block == nullptr)
            all = 0;
    }
    return all;
}

int scatterload(int count, const char *const *names, void **addresses, int flags)
{
    return scatter(count, names, addresses, flags, checkswitch);
}

int scatterloadnocheck(int count, const char *const *names, void **addresses, int flags)
{
    return scatter(count, names, addresses, flags, 0);
}
