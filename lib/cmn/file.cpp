// The handle layer: a table of handle records over file descriptors or
// memory, with one lock per device.
#include "lib/cmn/file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "lib/cmn/folderat.h"
#include "lib/cmn/msg.h"

// Reads, writes, seeks and truncates open files, or a range of memory, through small negative
// handles that index one table of records. fileopen and filefrommemory take a record and hand out
// the complement of its index; the calls on a handle look it up again through record and refuse a
// free one. The reads, writes and seeks then hold the record's device lock, so that threads take
// turns on one disk, and move bytes through the mapped view when there is one, else with pread and
// pwrite. tablelock guards the taking and freeing of records and lock slots. The table is made on
// the first open if inithandles was not called, and endhandles closes what is still open.
enum { DRIVELOCKS = 32, NODRIVE = 0xFF };

// One lock per device that holds open files. Devices beyond the 32 and
// handles over memory share the last-resort lock.
struct DRIVELOCKSTRUCT {
    int used;
    dev_t device;
    std::recursive_mutex mutex;
};

// The state behind one open handle. position stays within size: fileseek clamps to it and
// filewrite raises size when it passes the end. A view not owned (ownsview 0) belongs to the
// caller of filefrommemory and is never unmapped here.
struct FILEHANDLESTRUCT {
    std::atomic<uint8_t> inuse;   // 0 free, 1 taken
    uint8_t drive;                // drive index, 0 = A; NODRIVE when none
    std::atomic<uint8_t> reading; // 1 while a read runs; cleared to stop it
    int fd;                       // -1 for a handle over memory
    int mode;
    int blocksize;
    int ownsview;                 // 1 when view is our own mapping of fd
    uint8_t *view;                // the mapped view, or null
    uint32_t position;
    uint32_t size;                // at open, grown by writes past it
    // Points into drivelocks or at sharedlock, both static, so the pointer outlives the table
    // itself. takerecord puts sharedlock here until fileopen knows the device.
    DRIVELOCKSTRUCT *lock;
};

// Recursive because its holders call each other: takerecord may call inithandles, and endhandles
// closes handles, which ends in freerecord.
static std::recursive_mutex tablelock;
static std::atomic<FILEHANDLESTRUCT *> table{nullptr};
static int tablecount;
static DRIVELOCKSTRUCT drivelocks[DRIVELOCKS];
static DRIVELOCKSTRUCT sharedlock;

// Holds a device lock for a scope: every exit path leaves it.
struct DRIVEHOLD {
    // A copy of the pointer, not a way back to the record: a failing fileopen frees its record
    // while the hold still stands, and the same mutex must be unlocked all the same.
    DRIVELOCKSTRUCT *lock;
    explicit DRIVEHOLD(DRIVELOCKSTRUCT *l) : lock(l) { lock->mutex.lock(); }
    ~DRIVEHOLD() { lock->mutex.unlock(); }
    DRIVEHOLD(const DRIVEHOLD &) = delete;
    DRIVEHOLD &operator=(const DRIVEHOLD &) = delete;
};

// Makes the table once. A later call gives 1 and keeps the first table whatever n it asks for; n
// of 0 or below means FILE_DEFAULTHANDLES. The table never grows, so n is also the limit of open
// handles. 0 only when memory runs out.
int inithandles(int n)
{
    std::lock_guard<std::recursive_mutex> hold(tablelock);
    if (table.load() != nullptr)
        return 1;
    if (n <= 0)
        n = FILE_DEFAULTHANDLES;
    FILEHANDLESTRUCT *t = new (std::nothrow) FILEHANDLESTRUCT[n];
    if (t == nullptr)
        return 0;
    for (int i = 0; i < n; i++) {
        t[i].inuse = 0;
        t[i].reading = 0;
        t[i].fd = -1;
        t[i].view = nullptr;
        t[i].lock = nullptr;
    }
    // Set before the table is stored: record reads both without tablelock, and must not see a
    // table whose count is still 0.
    tablecount = n;
    table.store(t);
    return 1;
}

int initfileio(void)
{
    return inithandles(0);
}

int handlesready(void)
{
    return table.load() != nullptr;
}

// The record of an open handle, or null. Handle -1 is index 0 and -3 is index 2; 0 and above are
// refused first, so the complement is never negative and only the upper bound is left to check.
static FILEHANDLESTRUCT *record(int handle)
{
    FILEHANDLESTRUCT *t = table.load();
    if (t == nullptr || handle >= 0)
        return nullptr;
    int index = ~handle;
    if (index >= tablecount || !t[index].inuse)
        return nullptr;
    return &t[index];
}

// The lock of a device, made on first use.
static DRIVELOCKSTRUCT *devicelock(dev_t device)
{
    std::lock_guard<std::recursive_mutex> hold(tablelock);
    // The whole array is searched for the device before a free slot is taken, so that one device
    // never gets two locks. A slot stays with its device after its files close, until endhandles.
    for (DRIVELOCKSTRUCT &l : drivelocks)
        if (l.used && l.device == device)
            return &l;
    for (DRIVELOCKSTRUCT &l : drivelocks)
        if (!l.used) {
            l.used = 1;
            l.device = device;
            return &l;
        }
    return &sharedlock;
}

// Reserves the first free record and resets it, since a reused one still carries its last file's
// values. The index, or -1 when the table is full or cannot be made. Whoever takes a record must
// give it back with freerecord on every failure.
static int takerecord(void)
{
    std::lock_guard<std::recursive_mutex> hold(tablelock);
    if (table.load() == nullptr && !inithandles(FILE_DEFAULTHANDLES))
        return -1;
    FILEHANDLESTRUCT *t = table.load();
    for (int i = 0; i < tablecount; i++)
        if (!t[i].inuse) {
            t[i].inuse = 1;
            t[i].reading = 0;
            t[i].fd = -1;
            t[i].view = nullptr;
            t[i].ownsview = 0;
            t[i].position = 0;
            t[i].size = 0;
            t[i].lock = &sharedlock;
            t[i].drive = NODRIVE;
            return i;
        }
    return -1;
}

static void freerecord(FILEHANDLESTRUCT *r)
{
    std::lock_guard<std::recursive_mutex> hold(tablelock);
    r->fd = -1;
    r->view = nullptr;
    r->ownsview = 0;
    r->inuse = 0;
}

// The chunk size for reads and writes: the request rounded up to whole sectors. With sectors of
// 2048, a request of 5000 gives 7047 / 2048 = 3 sectors, 6144 bytes; one of 100 gives 2048; 0
// gives FILE_DEFAULTBLOCK. The sum is done in 64 bits, and a result past INT_MAX falls back to the
// last whole sector below it.
static int blockfor(int request, int sector)
{
    if (request <= 0 || sector <= 0)
        return FILE_DEFAULTBLOCK;
    if (request <= sector)
        return sector;
    long long rounded = ((long long)request + sector - 1) / sector * sector;
    return rounded > INT_MAX ? INT_MAX / sector * sector : (int)rounded;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the answer is never empty and can
// be given to stat.
static std::string parentfolder(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

const NOTAFILESTRUCT *filenotafile(const char *name)
{
    char local[FILE_NAMEMAX];
    if (name == nullptr || !filelocalname(name, local, sizeof local))
        return nullptr;
    return platnotafile(local);
}

// Reserves a record first, then maps the name, refuses what is no plain file, picks the device
// lock, opens and perhaps maps. *handle is 0 until all of that is done, so a caller never sees a
// half-made handle; each failure after the reservation frees the record.
int fileopen(const char *name, int mode, int blocksize, int *handle)
{
    if (handle != nullptr)
        *handle = 0;
    if (handle == nullptr)
        return 0;
    int index = takerecord();
    if (index < 0)
        return 0; // a full table: the open fails
    FILEHANDLESTRUCT *r = &table.load()[index];
    r->mode = mode;

    char local[FILE_NAMEMAX];
    if (!filelocalname(name, local, sizeof local)) {
        logmessage(&filechannel, 1, "[FILE] CreateFile failed (%d)\n", ENOENT);
        freerecord(r);
        return 0;
    }

    // Only a plain file is opened: the open of a pipe would wait for a
    // writer (or, to write, a reader) for ever, a device gives or swallows
    // bytes without end, and a link to nothing would make a file wherever
    // it points. Asked before the open, which has effects of its own on a
    // device; the open does not wait either, for whatever took the name's
    // place since.
    const NOTAFILESTRUCT *notafile = platnotafile(local);
    if (notafile != nullptr) {
        logmessage(&filechannel, 1, "fileopen - `%s` %s\n", local, notafile->fault);
        freerecord(r);
        return 0;
    }

    // The mode bits as open flags: FILEMODE_READING (0x205) gives O_RDONLY, FILEMODE_WRITING
    // (0x232) O_WRONLY, O_CREAT and O_TRUNC, and FILEMODE_WRITINGNEW (0x212) O_WRONLY, O_CREAT and
    // O_EXCL, which fails when the name is already taken. A mode with neither read nor write opens
    // for reading.
    int flags = 0;
    if ((mode & FILEMODE_READ) && (mode & FILEMODE_WRITE))
        flags |= O_RDWR;
    else if (mode & FILEMODE_WRITE)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & FILEMODE_CREATE)
        flags |= (mode & FILEMODE_TRUNCATE) ? (O_CREAT | O_TRUNC) : (O_CREAT | O_EXCL);
    else if (mode & FILEMODE_TRUNCATE)
        flags |= O_TRUNC;
    if (mode & FILEMODE_WRITETHROUGH)
        flags |= O_DSYNC;

    int letter = filedriveletter(local, nullptr);
    r->drive = letter ? (uint8_t)(letter - 'A') : (uint8_t)NODRIVE;

    // The device: of the file, or of the folder it is about to be made in.
    struct stat st;
    // The path the sector size is asked of: the file itself, or its folder while the file does not
    // exist yet.
    std::string where = local;
    if (stat(local, &st) != 0) {
        where = parentfolder(local);
        if (stat(where.c_str(), &st) != 0)
            st.st_dev = 0;
    }
    // Chosen before the open, so that the open and the mapping already take their turn on the
    // device. The hold lasts to the end of the function.
    r->lock = devicelock(st.st_dev);
    DRIVEHOLD hold(r->lock);

    int sector = filesectorsize != nullptr ? filesectorsize(where.c_str()) : 0;
    if (sector <= 0)
        sector = FILE_DEFAULTSECTOR;

    // Only a plain file, and one short enough for 32-bit offsets.
    struct stat fs;
    // Opened in its folder as the file layer holds it (a folder pinned for
    // a save is the one opened at the pin).
    FOLDERATSTRUCT at;
    int fd = folderat(local, &at, false) ? platopenplainat(at.descriptor, at.base.c_str(), flags, 0666, &fs) : -1;
    if (fd >= 0 && fs.st_size > INT_MAX) {
        close(fd);
        fd = -1;
        // Set after the close, which may change errno itself; the log line below reports this
        // value.
        errno = EFBIG;
    } else if (fd >= 0) {
        r->size = (uint32_t)fs.st_size;
    }
    if (fd < 0) {
        logmessage(&filechannel, 1, "[FILE] CreateFile failed (%d)\n", errno & 0xFFFF);
        freerecord(r);
        return 0;
    }
    if (mode & FILEMODE_SEQUENTIAL)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    r->fd = fd;
    r->blocksize = blockfor(blocksize, sector);
    r->position = 0;

    if (mode & FILEMODE_MAP) {
        void *view = MAP_FAILED;
        // mmap refuses a length of 0, so an empty file is not tried. It goes the same way as a
        // mapping that fails: the handle stays good, works by pread and pwrite, and loses its
        // FILEMODE_MAP bit, which fileinfo then shows.
        if (r->size > 0) {
            bool write = (mode & FILEMODE_WRITE) != 0;
            view = mmap(nullptr, r->size, write ? PROT_READ | PROT_WRITE : PROT_READ,
                        write ? MAP_SHARED : MAP_PRIVATE, fd, 0);
        }
        if (view == MAP_FAILED) {
            r->mode &= ~FILEMODE_MAP; // used unmapped
        } else {
            r->view = (uint8_t *)view;
            r->ownsview = 1;
        }
    }
    *handle = ~index;
    return 1;
}

// Nothing is copied: reads and writes go straight to address, so the memory must outlive the
// handle. The size is fixed, as for a mapped file, and closing leaves the memory alone.
int filefrommemory(void *address, int size, int drive, int blocksize, int *handle)
{
    if (handle != nullptr)
        *handle = 0;
    if (handle == nullptr || address == nullptr || size < 0)
        return 0;
    int index = takerecord();
    if (index < 0)
        return 0;
    FILEHANDLESTRUCT *r = &table.load()[index];
    r->mode = FILEMODE_READ | FILEMODE_WRITE | FILEMODE_MAP;
    r->drive = drive >= 0 && drive < 26 ? (uint8_t)drive : (uint8_t)NODRIVE;
    r->blocksize = blocksize > 0 ? blocksize : FILE_DEFAULTBLOCK;
    r->view = (uint8_t *)address;
    r->size = (uint32_t)size;
    r->lock = &sharedlock;
    *handle = ~index;
    return 1;
}

int fileinfo(int handle, int *mode, int *blocksize, int *size)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    DRIVEHOLD hold(r->lock);
    if (mode != nullptr)
        *mode = r->mode;
    if (blocksize != nullptr)
        *blocksize = r->blocksize;
    if (size != nullptr)
        *size = (int)r->size;
    return 1;
}

// Reads from the current position in chunks of the block size, at most to the end of the file:
// 40000 bytes in blocks of 16384 go as 16384, 16384 and 7232. Gives the bytes delivered, which may
// be fewer than asked after an error, a cancel or the end, and moves the position by just that
// many.
int fileread(int handle, void *destination, int count)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr || destination == nullptr || count <= 0)
        return 0;
    DRIVEHOLD hold(r->lock);
    // Keeps the unsigned subtraction below from wrapping round to a huge count.
    if (r->position > r->size)
        r->position = r->size;
    uint32_t left = r->size - r->position;
    if ((uint32_t)count > left)
        count = (int)left;
    uint8_t *out = (uint8_t *)destination;
    int done = 0;
    // Raised only once the device lock is held: a cancel that comes while this call still waits
    // for the lock finds no read running and has no effect on it.
    r->reading = 1;
    while (done < count && r->reading) {
        int chunk = count - done < r->blocksize ? count - done : r->blocksize;
        int got;
        if (r->view != nullptr) {
            memmove(out + done, r->view + r->position, (size_t)chunk);
            got = chunk;
            std::this_thread::yield(); // let another reader of this drive in
        } else {
            ssize_t n = pread(r->fd, out + done, (size_t)chunk, (off_t)r->position);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                // What was delivered stays delivered: the caller sees a
                // short count, not a read that never happened.
                logmessage(&filechannel, 1, "[FILE] ReadFile failed (%d)\n", errno & 0xFFFF);
                break;
            }
            got = (int)n;
        }
        r->position += (uint32_t)got;
        done += got;
        // Fewer bytes than the chunk asked for means the file ended sooner than size says, so the
        // loop stops rather than asking again.
        if (got < chunk)
            break;
    }
    r->reading = 0;
    return done;
}

// Writes at the current position and gives the bytes written. A view takes only what fits before
// its end; a file may grow, and size follows each chunk, so that it is right even when a later
// chunk fails.
int filewrite(int handle, const void *source, int count)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr || source == nullptr || count <= 0)
        return 0;
    DRIVEHOLD hold(r->lock);
    const uint8_t *in = (const uint8_t *)source;
    if (r->view != nullptr) {
        // A mapped file is written in place and cannot grow.
        if (r->position > r->size)
            r->position = r->size;
        uint32_t left = r->size - r->position;
        if ((uint32_t)count > left)
            count = (int)left;
        memmove(r->view + r->position, in, (size_t)count);
        r->position += (uint32_t)count;
        return count;
    }
    // At position 2147483000 a count of 1000 is cut to 647, which ends the file at INT_MAX, the
    // longest fileopen accepts.
    if ((long long)r->position + count > INT_MAX)
        count = INT_MAX - (int)r->position; // offsets are 32-bit
    int done = 0;
    while (done < count) {
        int chunk = count - done < r->blocksize ? count - done : r->blocksize;
        ssize_t n = pwrite(r->fd, in + done, (size_t)chunk, (off_t)r->position);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            logmessage(&filechannel, 1, "[FILE] WriteFile failed (%d)\n", errno & 0xFFFF);
            break;
        }
        // Without this a write that takes nothing would be tried for ever. One that takes part of
        // a chunk goes on from where it stopped.
        if (n == 0)
            break;
        r->position += (uint32_t)n;
        done += (int)n;
        if (r->position > r->size)
            r->size = r->position;
    }
    return done;
}

// A position below 0 becomes 0 and one past the end becomes the end, so a later write leaves no
// hole. The result is 1 even when clamped; filetell says where the handle stands.
int fileseek(int handle, int position)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    DRIVEHOLD hold(r->lock);
    if (position < 0)
        position = 0;
    r->position = (uint32_t)position > r->size ? r->size : (uint32_t)position;
    return 1;
}

int filetell(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    DRIVEHOLD hold(r->lock);
    return (int)r->position;
}

// Waits for the device lock, and so for a read or write under way, before the view and descriptor
// go. The handle is dead afterwards, and its number may be given to the next open.
int fileclose(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    {
        DRIVEHOLD hold(r->lock);
        // size is still the length that was mapped, since neither filewrite nor fileend changes it
        // while there is a view.
        if (r->ownsview && r->view != nullptr)
            munmap(r->view, r->size);
        if (r->fd >= 0)
            close(r->fd);
    }
    freerecord(r);
    return 1;
}

void *fileview(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    return r != nullptr ? r->view : nullptr;
}

// The descriptor remains the record's own: fileclose closes it, so a caller must not.
int filedescriptor(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    return r != nullptr ? r->fd : -1;
}

// A handle without a drive and a bad handle give 0 too, the same as drive A.
int filedrive(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr || r->drive == NODRIVE)
        return 0;
    return r->drive;
}

// Takes no device lock on purpose: the read holds it until it ends, so waiting for it here would
// cancel nothing.
int filecancelread(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    return r->reading.exchange(0) != 0;
}

// The mutex is recursive, so this thread can still seek and read under the hold. Each call needs
// its unlockfiledrive on the same thread, and before fileclose: once the handle is closed its
// record is not found, and the lock would stay held.
int lockfiledrive(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    r->lock->mutex.lock();
    return 1;
}

int unlockfiledrive(int handle)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    r->lock->mutex.unlock();
    return 1;
}

// With 100 bytes in the file and the handle at 40, a call with position 90 cuts the file to 40,
// and the move is then clamped to 40. The move is made even when the cut fails; a handle with a
// view is neither cut nor moved.
int fileend(int handle, int position)
{
    FILEHANDLESTRUCT *r = record(handle);
    if (r == nullptr)
        return 0;
    int ended = 0;
    {
        DRIVEHOLD hold(r->lock);
        if (r->view != nullptr)
            return 0;
        if (ftruncate(r->fd, (off_t)r->position) == 0) {
            r->size = r->position;
            ended = 1;
        } else {
            logmessage(&filechannel, 1, "[FILE] SetEndOfFile failed (%d)\n", errno & 0xFFFF);
        }
    }
    fileseek(handle, position);
    return ended;
}

// Closes every open handle and drops the table; the next open or inithandles makes a new one. No
// other thread may be using a handle meanwhile, since lookups and running calls keep plain
// pointers into the table deleted here.
int endhandles(void)
{
    std::lock_guard<std::recursive_mutex> hold(tablelock);
    FILEHANDLESTRUCT *t = table.load();
    if (t == nullptr)
        return 1;
    // Closed while the table is still in place, because fileclose finds its record through it.
    for (int i = 0; i < tablecount; i++)
        if (t[i].inuse)
            fileclose(~i);
    table.store(nullptr);
    delete[] t;
    tablecount = 0;
    for (DRIVELOCKSTRUCT &l : drivelocks)
        l.used = 0;
    return 1;
}
