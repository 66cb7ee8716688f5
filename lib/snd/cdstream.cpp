// CD streaming: the stream records, the request queue and the reader thread
// that fills the rings. The consumer side (getstreamchunk, freestreamchunk)
// runs on the game thread; everything shared sits under the stream lock.
#include "lib/snd/cdstream.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "lib/cmn/file.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"

static const char CDPATH[] = "snd\\cdstream";

int32_t streamspeed[2];

namespace {

int requestblocks = CDSTREAM_DEFAULTBLOCKS;
// The primary stream that exists, and the one a starting reader serves.
CDSTREAMSTRUCT *cdprimary;
CDSTREAMSTRUCT *startingstream;

// Spare bytes past the chunk area, so that a wrap marker always fits.
const int32_t SPARE = 16;

void put32(uint8_t *p, int32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)((uint32_t)v >> (8 * i));
}
uint32_t bigtag(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

int32_t roundup(int32_t v, int32_t to)
{
    return (int32_t)(((int64_t)v + to - 1) / to * to);
}

void lock(CDSTREAMSTRUCT *s)
{
    entermutex(s->primary->lock);
}
void unlock(CDSTREAMSTRUCT *s)
{
    leavemutex(s->primary->lock);
}

bool waitskind(int kind)
{
    return kind == CDREQ_RESET || kind == CDREQ_OPENRESET || kind == CDREQ_OPENRESETWAIT;
}
bool openkind(int kind)
{
    return kind == CDREQ_OPEN || kind == CDREQ_OPENRESET || (kind >= CDREQ_NEXT && kind <= CDREQ_OPENRESETWAIT);
}

// ------------------------------------------------------------ the request pool

CDREQUESTSTRUCT *getstreamblock(CDSTREAMSTRUCT *p)
{
    CDREQUESTSTRUCT *r = p->freelist;
    if (r == nullptr)
        return nullptr;
    p->freelist = r->link;
    r->link = nullptr;
    return r;
}

void releaseblock(CDSTREAMSTRUCT *p, CDREQUESTSTRUCT *r)
{
    r->link = p->freelist;
    p->freelist = r;
}

int dropqueued(CDSTREAMSTRUCT *p)
{
    int n = 0;
    while (p->head != nullptr) {
        CDREQUESTSTRUCT *r = p->head;
        p->head = r->link;
        releaseblock(p, r);
        n++;
    }
    p->tail = nullptr;
    return n;
}

// ------------------------------------------------------------ hand-offs
//
// On a clock that stands still while its pacers work (the virtual one) the
// reader is no pacer: left to itself it would fill the ring at the machine's
// speed while the game's time jumps on, and what a frame finds buffered, or
// when it sees a track end, would change from run to run with the load.
// So there a thread that hands the reader work (a request, a chunk handed
// back, the end taken) waits until the reader has done all that work can
// lead to and waits again: the reader then costs no game time, as reading
// costs none to the rest of the program on that clock. The reader takes no
// lock but the stream's own, so a hand-off made under the sound library's
// lock (the mixer handing a chunk back) may wait. The real clock keeps the
// reader free running.

std::mutex settlelock;
std::condition_variable settled;

// The hand-offs the reader has seen, read before it looks for work.
uint32_t handoffsseen(CDSTREAMSTRUCT *p)
{
    std::lock_guard<std::mutex> hold(settlelock);
    return p->handoffs;
}

// The reader found nothing more to do after the hand-offs it had seen.
void served(CDSTREAMSTRUCT *p, uint32_t seen)
{
    std::lock_guard<std::mutex> hold(settlelock);
    p->served = seen;
    settled.notify_all();
}

void readergone(CDSTREAMSTRUCT *p)
{
    std::lock_guard<std::mutex> hold(settlelock);
    p->readergone = 1;
    settled.notify_all();
}

// Wakes the reader; on the virtual clock, waits until it has served this
// hand-off (never on the reader itself).
void handoff(CDSTREAMSTRUCT *p)
{
    bool settle = platclock->lockstep && std::this_thread::get_id() != p->thread.threadid;
    uint32_t ticket = 0;
    if (settle) {
        std::lock_guard<std::mutex> hold(settlelock);
        ticket = ++p->handoffs;
    }
    setevent(p->wake);
    if (!settle)
        return;
    std::unique_lock<std::mutex> hold(settlelock);
    settled.wait(hold, [&] { return p->readergone || (int32_t)(p->served - ticket) >= 0; });
}

// The reader's wait for a hand-off, after a look for work that began with
// the hand-offs seen.
void waitforwork(CDSTREAMSTRUCT *p, uint32_t seen, uint32_t milliseconds)
{
    served(p, seen);
    waitmultiple(1, &p->wake, milliseconds);
}

// ------------------------------------------------------------ rings (under the lock)

void emptyring(CDSTREAMSTRUCT *s)
{
    s->reclaim = s->read = s->write = s->blockpos = 0;
    s->buffered = s->handedout = 0;
}

// Passes over the chunks the consumer has handed back.
void reclaim(CDSTREAMSTRUCT *s)
{
    while (s->reclaim != s->read) {
        int32_t tag = sndle32(s->buffer + s->reclaim);
        if (tag == CDSTREAM_WRAP) {
            s->reclaim = 0;
            continue;
        }
        if (tag != CDSTREAM_CONSUMED)
            break;
        int32_t size = sndle32(s->buffer + s->reclaim + 4);
        if (size < 8 || size > s->buffersize - s->reclaim)
            break; // not a chunk this ring handed out
        s->handedout -= size - 8;
        s->reclaim += size;
    }
    if (s->reclaim == s->read && s->read == s->write && s->write == s->blockpos)
        s->reclaim = s->read = s->write = s->blockpos = 0;
}

void reclaimall(CDSTREAMSTRUCT *p)
{
    for (CDSTREAMSTRUCT *s = p; s != nullptr; s = s->next)
        reclaim(s);
}

// Whether bytes [from, to) of the ring are free to write.
bool roomfor(const CDSTREAMSTRUCT *s, int32_t from, int32_t to)
{
    if (to > s->buffersize)
        return false;
    if (s->write < s->reclaim) // the writer is a lap ahead: only the gap is free
        return from >= s->blockpos && to < s->reclaim;
    if (from >= s->write)
        return true;
    return to < s->reclaim; // a wrapped region at the buffer start
}

// Drops what is buffered after the read position.
void dropunread(CDSTREAMSTRUCT *s)
{
    s->write = s->read;
    s->blockpos = s->read;
    s->buffered = 0;
}

// ------------------------------------------------------------ the reader

enum { WAIT_OK = 0, WAIT_COMMAND = -1 };

// Waits until the ring can take [from, to), or (wrapping) [0, size) when
// from is -1. WAIT_COMMAND when a command came in first.
int waitroom(CDSTREAMSTRUCT *p, CDSTREAMSTRUCT *s, int32_t from, int32_t to)
{
    for (;;) {
        uint32_t seen = handoffsseen(p);
        if (p->command.load() != CDCOMMAND_NONE || stoprequested()) {
            p->waiting.store(0);
            return WAIT_COMMAND;
        }
        lock(p);
        reclaimall(p);
        bool ok = roomfor(s, from, to);
        unlock(p);
        if (ok) {
            p->waiting.store(0);
            return WAIT_OK;
        }
        p->waiting.store(1);
        waitforwork(p, seen, 2);
    }
}

// Places an 8-byte chunk of the given tag word at the ring's write
// position (raw bytes read past it are dropped).
int appendsmall(CDSTREAMSTRUCT *p, CDSTREAMSTRUCT *s, int32_t tag)
{
    lock(p);
    s->blockpos = s->write;
    bool wrap = s->write + 8 > s->buffersize;
    unlock(p);
    if (wrap) {
        if (waitroom(p, s, 0, 8) != WAIT_OK)
            return WAIT_COMMAND;
        lock(p);
        put32(s->buffer + s->write, CDSTREAM_WRAP);
        s->write = s->blockpos = 0;
        unlock(p);
    } else if (waitroom(p, s, s->write, s->write + 8) != WAIT_OK) {
        return WAIT_COMMAND;
    }
    lock(p);
    put32(s->buffer + s->write, tag);
    put32(s->buffer + s->write + 4, 8);
    s->write += 8;
    s->blockpos = s->write;
    unlock(p);
    return WAIT_OK;
}

void endall(CDSTREAMSTRUCT *p)
{
    for (CDSTREAMSTRUCT *s = p; s != nullptr; s = s->next)
        if (appendsmall(p, s, CDSTREAM_ENDMARK) != WAIT_OK)
            return;
    p->state.store(CDSTATE_IDLE);
}

// Reads the next unit of the file at the primary's block position, moving
// the partial chunk to the buffer start when the rest of the buffer cannot
// take a unit; skip bytes at its start are dropped. Bytes added, 0 at the
// end of the section or of the file, WAIT_COMMAND.
int readunit(CDSTREAMSTRUCT *p, int32_t skip)
{
    if (p->readoffset >= p->endoffset)
        return 0;
    if (p->blockpos + p->readsize > p->buffersize) {
        // The partial chunk moves to the buffer start: behind a wrap marker
        // while chunks before it are still out, in one move when none is.
        int32_t partial = p->blockpos - p->write;
        for (;;) {
            uint32_t seen = handoffsseen(p);
            if (p->command.load() != CDCOMMAND_NONE || stoprequested()) {
                p->waiting.store(0);
                return WAIT_COMMAND;
            }
            lock(p);
            reclaimall(p);
            bool empty = p->reclaim == p->read && p->read == p->write;
            bool ok = empty || roomfor(p, 0, partial + p->readsize);
            if (ok) {
                memmove(p->buffer, p->buffer + p->write, (size_t)partial);
                if (empty)
                    p->reclaim = p->read = 0;
                else
                    put32(p->buffer + p->write, CDSTREAM_WRAP);
                p->write = 0;
                p->blockpos = partial;
            }
            unlock(p);
            if (ok)
                break;
            p->waiting.store(1);
            waitforwork(p, seen, 2);
        }
        p->waiting.store(0);
    } else if (waitroom(p, p, p->blockpos, p->blockpos + p->readsize) != WAIT_OK) {
        return WAIT_COMMAND;
    }
    int32_t at = p->readoffset + skip; // the file offset of the first byte kept
    int n = readblockhandlea(p->file, p->buffer + p->blockpos, p->readsize / p->blocksize);
    if (n <= skip)
        return 0;
    if (skip > 0) {
        memmove(p->buffer + p->blockpos, p->buffer + p->blockpos + skip, (size_t)(n - skip));
        n -= skip;
    }
    if ((int64_t)at + n > p->endoffset)
        n = p->endoffset - at;
    if (n <= 0)
        return 0;
    p->readoffset = at + n;
    lock(p);
    p->blockpos += n;
    unlock(p);
    return n;
}

void answer(CDSTREAMSTRUCT *p)
{
    setevent(p->answer);
}

void serveidle(CDSTREAMSTRUCT *p)
{
    uint32_t seen = handoffsseen(p);
    lock(p);
    reclaimall(p);
    CDREQUESTSTRUCT *r = p->head;
    if (r == nullptr) {
        unlock(p);
        waitforwork(p, seen, 50);
        return;
    }
    p->head = r->link;
    if (p->head == nullptr)
        p->tail = nullptr;
    r->link = nullptr;
    // An interrupt asked for with this request was meant for the work
    // before it: the reader has left that already.
    int interrupt = CDCOMMAND_INTERRUPT;
    p->command.compare_exchange_strong(interrupt, CDCOMMAND_NONE);
    p->state.store(r->kind);
    p->dataoffset = p->base + r->parameter;
    if (openkind(r->kind)) {
        p->current = r;
    } else {
        p->current = nullptr;
        releaseblock(p, r);
    }
    unlock(p);
}

void resetrings(CDSTREAMSTRUCT *p)
{
    lock(p);
    for (CDSTREAMSTRUCT *s = p; s != nullptr; s = s->next)
        emptyring(s);
    unlock(p);
}

void closefile(CDSTREAMSTRUCT *p)
{
    if (p->file != 0)
        closeblockhandle(p->file);
    p->file = 0;
}

void seekandread(CDSTREAMSTRUCT *p, int kind)
{
    lock(p);
    if (kind == CDREQ_LOOP)
        dropunread(p);
    p->blockpos = p->write; // raw bytes read past the chunks are dropped
    unlock(p);
    if (p->file == 0) {
        p->state.store(CDSTATE_IDLE);
        return;
    }
    int32_t position = p->dataoffset / p->blocksize * p->blocksize;
    p->readoffset = seekblockhandlea(p->file, position);
    p->state.store(CDSTATE_READING);
    int n = readunit(p, p->dataoffset - position);
    if (n == 0)
        p->readoffset = p->endoffset;
}

void serveopen(CDSTREAMSTRUCT *p, int kind)
{
    CDREQUESTSTRUCT *r = p->current;
    closefile(p);
    int probe = 0;
    int found = r != nullptr && fileopen(r->name, FILEMODE_READING, 0, &probe);
    if (found)
        fileclose(probe);
    int offset = 0, size = 0, block = 0, opened = 0;
    found = found && openblockhandle(r->name, &opened, &offset, &size, &block);
    p->file = opened;
    if (!found || block <= 0) {
        consoleprintf("STREAMER: [%s] FILE NOT FOUND!!!\n", shownpath(r != nullptr ? r->name : nullptr).c_str());
        p->file = 0;
        lock(p);
        if (r != nullptr)
            releaseblock(p, r);
        p->current = nullptr;
        unlock(p);
        // A caller that waits for this request is answered all the same.
        if (waitskind(kind))
            answer(p);
        p->state.store(CDSTATE_IDLE);
        return;
    }
    p->filesize = size;
    p->blocksize = block;
    p->readsize = p->requestedreadsize / block * block;
    if (p->readsize < block)
        p->readsize = block;
    if (p->buffersize < block)
        FATAL(CDPATH, "Stream buffer too small (%d) for a disk block (%d)", (int)p->buffersize, (int)block);
    else if (p->buffersize < 2 * block)
        consoleprintf("STREAM BUFFER IS TOO SMALL TO FIT TWO BLOCKS!!!");
    p->base = offset;
    p->dataoffset = offset;
    p->endoffset = offset + size;
    lock(p);
    if (kind == CDREQ_OPEN || kind == CDREQ_OPENWAIT)
        dropunread(p);
    p->blockpos = p->write;
    releaseblock(p, r);
    p->current = nullptr;
    unlock(p);
    switch (kind) {
    case CDREQ_OPENRESET:
    case CDREQ_OPENRESETWAIT:
        resetrings(p);
        answer(p);
        if (kind == CDREQ_OPENRESETWAIT)
            p->state.store(CDSTATE_IDLE);
        else
            seekandread(p, CDREQ_SEEK);
        break;
    case CDREQ_OPENWAIT:
    case CDREQ_SWITCH: p->state.store(CDSTATE_IDLE); break;
    default: seekandread(p, CDREQ_SEEK); break;
    }
}

// The stream whose tag claims the chunk.
CDSTREAMSTRUCT *target(CDSTREAMSTRUCT *p, uint32_t tag)
{
    for (CDSTREAMSTRUCT *s = p->next; s != nullptr; s = s->next)
        if ((tag & s->tagmask) == s->tagvalue)
            return s;
    return p;
}

// Copies the chunk at the primary's write position into a secondary ring,
// reading as much of it as is still missing.
int copychunk(CDSTREAMSTRUCT *p, CDSTREAMSTRUCT *s, int32_t size)
{
    lock(p);
    bool wrap = s->write + size > s->buffersize;
    unlock(p);
    if (wrap) {
        if (waitroom(p, s, 0, size) != WAIT_OK)
            return WAIT_COMMAND;
        lock(p);
        put32(s->buffer + s->write, CDSTREAM_WRAP);
        s->write = s->blockpos = 0;
        unlock(p);
    } else if (waitroom(p, s, s->write, s->write + size) != WAIT_OK) {
        return WAIT_COMMAND;
    }
    int32_t copied = 0;
    while (copied < size) {
        int32_t have = p->blockpos - p->write;
        if (have == 0) {
            int n = readunit(p, 0);
            if (n <= 0)
                return n == 0 ? 0 : WAIT_COMMAND;
            continue;
        }
        int32_t k = have < size - copied ? have : size - copied;
        memcpy(s->buffer + s->write + copied, p->buffer + p->write, (size_t)k);
        lock(p);
        memmove(p->buffer + p->write, p->buffer + p->write + k, (size_t)(have - k));
        p->blockpos -= k;
        unlock(p);
        copied += k;
    }
    lock(p);
    s->write += size;
    s->blockpos = s->write;
    s->buffered += size - 8;
    unlock(p);
    return 1;
}

bool queued(CDSTREAMSTRUCT *p)
{
    lock(p);
    bool q = p->head != nullptr;
    unlock(p);
    return q;
}

void servereading(CDSTREAMSTRUCT *p)
{
    if (p->blockpos - p->write < 8) {
        int n = p->dataoffset < p->endoffset ? readunit(p, 0) : 0;
        if (n == WAIT_COMMAND)
            return;
        if (n == 0) {
            // The section (or the file, cut short) has no more whole chunks.
            if (queued(p))
                p->state.store(CDSTATE_IDLE);
            else
                endall(p);
        }
        return;
    }
    const uint8_t *c = p->buffer + p->write;
    uint32_t tag = bigtag(c);
    int32_t size = sndle32(c + 4);
    bool endchunk = memcmp(c, "SCEl", 4) == 0;
    if (endchunk && queued(p)) {
        // The section is over and the next request waits.
        p->state.store(CDSTATE_IDLE);
        return;
    }
    CDSTREAMSTRUCT *s = target(p, tag);
    // A chunk whose first word is one of the ring's own markers would be
    // taken for a wrap or a handed-back chunk: damaged data, like a bad size.
    int32_t first = sndle32(c);
    bool marker = first == CDSTREAM_WRAP || first == CDSTREAM_CONSUMED || first == CDSTREAM_ENDMARK;
    if (marker || size < 8 || size > s->buffersize / 2) {
        if (p->strict) {
            FATAL(CDPATH, "stream reader - ILLEGAL CHUNK SIZE %d BUFFERSIZE %d, DATAOFFSET %d\n", (int)size,
                  (int)s->buffersize, (int)p->dataoffset);
        }
        for (CDSTREAMSTRUCT *t = p; t != nullptr; t = t->next) {
            uint8_t filler[4] = {(uint8_t)(t->tagvalue >> 24), (uint8_t)(t->tagvalue >> 16),
                                 (uint8_t)(t->tagvalue >> 8), (uint8_t)t->tagvalue};
            if (appendsmall(p, t, sndle32(filler)) != WAIT_OK)
                return;
        }
        p->state.store(CDSTATE_IDLE);
        return;
    }
    if (s == p) {
        while (p->blockpos - p->write < size) {
            int n = readunit(p, 0);
            if (n == WAIT_COMMAND)
                return;
            if (n == 0) {
                if (queued(p))
                    p->state.store(CDSTATE_IDLE);
                else
                    endall(p);
                return;
            }
        }
        lock(p);
        p->write += size;
        p->buffered += size - 8;
        unlock(p);
    } else {
        int r = copychunk(p, s, size);
        if (r == WAIT_COMMAND)
            return;
        if (r == 0) {
            if (queued(p))
                p->state.store(CDSTATE_IDLE);
            else
                endall(p);
            return;
        }
    }
    p->dataoffset += size;
    if (endchunk && s == p) {
        p->state.store(CDSTATE_IDLE);
        return;
    }
    if (p->dataoffset >= p->endoffset) {
        if (queued(p))
            p->state.store(CDSTATE_IDLE);
        else
            endall(p);
    }
}

// Serves one primary stream from its start until it is deleted.
void servestream(CDSTREAMSTRUCT *p)
{
    answer(p);
    for (;;) {
        int command = p->command.exchange(CDCOMMAND_NONE);
        if (command == CDCOMMAND_QUIT || stoprequested())
            p->state.store(CDSTATE_QUIT);
        else if (command == CDCOMMAND_INTERRUPT)
            p->state.store(CDSTATE_IDLE);
        int state = p->state.load();
        switch (state) {
        case CDSTATE_IDLE: serveidle(p); break;
        case CDSTATE_READING: servereading(p); break;
        case CDSTATE_QUIT:
            closefile(p);
            answer(p);
            readergone(p); // the last the reader does with the stream
            return;
        case CDREQ_RESET:
            resetrings(p);
            answer(p);
            if (p->file != 0)
                seekandread(p, CDREQ_SEEK);
            else
                p->state.store(CDSTATE_IDLE);
            break;
        case CDREQ_LOOP:
        case CDREQ_SEEK: seekandread(p, state); break;
        default:
            if (openkind(state))
                serveopen(p, state);
            else
                p->state.store(CDSTATE_IDLE);
            break;
        }
    }
}

// A reader kept between streams: whether readers are kept, the kept
// reader's record, whether it has finished its stream, and the stream
// handed to it. Never destroyed, so that a reader still waiting when the
// program ends finds them.
std::atomic<bool> keepreader{false};
std::mutex &parklock = *new std::mutex;
std::condition_variable &parkwake = *new std::condition_variable;
THREADSTRUCT keptreader;
bool keptidle;
CDSTREAMSTRUCT *nextstream;

// The next stream for a kept reader, or null when the reader is to end.
CDSTREAMSTRUCT *park(void)
{
    std::unique_lock<std::mutex> hold(parklock);
    if (keptreader.handle == nullptr || keptreader.threadid != std::this_thread::get_id())
        return nullptr; // started while readers were not kept
    for (;;) {
        if (nextstream != nullptr) {
            CDSTREAMSTRUCT *p = nextstream;
            nextstream = nullptr;
            return p;
        }
        if (!keepreader || stoprequested()) {
            keptreader = THREADSTRUCT(); // nothing more is handed to it
            keptidle = false;
            return nullptr;
        }
        parkwake.wait_for(hold, std::chrono::milliseconds(50));
    }
}

void readerthread(void)
{
    for (CDSTREAMSTRUCT *p = startingstream; p != nullptr; p = keepreader ? park() : nullptr)
        servestream(p);
}

// Hands the stream to the kept reader when it has finished its last: 0
// when there is none.
int wakekeptreader(CDSTREAMSTRUCT *s)
{
    std::lock_guard<std::mutex> hold(parklock);
    if (!keepreader || !keptidle || keptreader.handle == nullptr)
        return 0;
    keptidle = false;
    nextstream = s;
    s->thread = keptreader;
    parkwake.notify_all();
    return 1;
}

void freestreammemory(CDSTREAMSTRUCT *s)
{
    uint8_t *buffer = s->buffer;
    s->~CDSTREAMSTRUCT();
    freememadr(buffer);
    freememadr(s);
}

CDSTREAMSTRUCT *newrecord(const char *name, int32_t bytes, int memflags)
{
    void *m = reservememadr(name, roundup(bytes, 16), memflags);
    if (m == nullptr)
        return nullptr;
    memset(m, 0, (size_t)roundup(bytes, 16));
    return new (m) CDSTREAMSTRUCT();
}

uint8_t *newbuffer(int32_t size, int memflags, int32_t *usable)
{
    int32_t rounded = roundup(size < 4096 ? 4096 : size, 4096);
    uint8_t *b = (uint8_t *)reservememadr("CDBUFFER", rounded + SPARE, memflags);
    if (b == nullptr) {
        FATAL(CDPATH, "Memory allocation failure");
        return nullptr;
    }
    memset(b, 0, (size_t)(rounded + SPARE));
    *usable = rounded;
    return b;
}

} // namespace

void keepstreamreader(int keep)
{
    THREADSTRUCT ending = THREADSTRUCT();
    {
        std::lock_guard<std::mutex> hold(parklock);
        keepreader = keep != 0;
        parkwake.notify_all();
        if (!keepreader) {
            // A reader waiting for a stream ends; one still serving a
            // stream ends when that stream is deleted.
            if (keptidle)
                ending = keptreader;
            keptidle = false;
            keptreader = THREADSTRUCT();
        }
    }
    if (ending.handle != nullptr)
        removethread(&ending);
}

void setstreamblocks(int n)
{
    if (n < 1) {
        FATAL(CDPATH, "setstreamblocks - ILLEGAL NUMBER OF BLOCKS SET (%d)\n", n);
        return;
    }
    requestblocks = n;
}

CDSTREAMSTRUCT *newcdstream(int buffersize, int readsize, int memflags)
{
    int32_t usable = 0;
    uint8_t *buffer = newbuffer(buffersize, memflags, &usable);
    if (buffer == nullptr)
        return nullptr;
    int n = requestblocks;
    CDSTREAMSTRUCT *s =
        newrecord("CDSTREAM", (int32_t)(sizeof(CDSTREAMSTRUCT) + (size_t)n * sizeof(CDREQUESTSTRUCT)), memflags);
    if (s == nullptr) {
        freememadr(buffer);
        FATAL(CDPATH, "Memory allocation failure");
        return nullptr;
    }
    s->buffer = buffer;
    s->requests = (CDREQUESTSTRUCT *)(s + 1);
    s->requestcount = n;
    if (!initcdstream(s, usable, readsize, 0)) {
        freestreammemory(s);
        return nullptr;
    }
    return s;
}

int initcdstream(CDSTREAMSTRUCT *s, int buffersize, int readsize, int strict)
{
    if (cdprimary != nullptr && strict) {
        FATAL(CDPATH, "initstream - STREAM HAS NOT BEEN DEINITIALIZED (delstream)\n");
        return 0;
    }
    s->buffersize = buffersize;
    s->requestedreadsize = readsize;
    s->readsize = readsize;
    s->blocksize = 1;
    s->strict = strict;
    s->primary = s;
    s->next = nullptr;
    s->tagvalue = s->tagmask = 0;
    s->freelist = nullptr;
    for (int i = s->requestcount - 1; i >= 0; i--)
        releaseblock(s, &s->requests[i]);
    s->head = s->tail = s->current = nullptr;
    emptyring(s);
    s->file = 0;
    s->state.store(CDSTATE_IDLE);
    s->command.store(CDCOMMAND_NONE);
    s->waiting.store(0);
    s->wake = createevent();
    s->answer = createevent();
    s->lock = getmutex();
    {
        std::lock_guard<std::mutex> hold(settlelock);
        s->handoffs = s->served = 0;
        s->readergone = 0;
    }
    startingstream = s;
    if (!wakekeptreader(s)) {
        if (!createthread(readerthread, 0, 1, -1, &s->thread)) {
            FATAL(CDPATH, "initcdstream - FAILED TO CREATE CDSTREAM STREAMREADER THREAD.\n");
            return 0;
        }
        std::lock_guard<std::mutex> hold(parklock);
        if (keepreader)
            keptreader = s->thread;
    }
    waitevent(s->answer);
    cdprimary = s;
    return 1;
}

CDSTREAMSTRUCT *newseccdstream(uint32_t tagvalue, uint32_t tagmask, int buffersize, int memflags)
{
    CDSTREAMSTRUCT *p = cdprimary;
    if (p == nullptr) {
        FATAL(CDPATH, "startstream - STREAM HAS NOT BEEN INITIALIZED (initstream)\n");
        return nullptr;
    }
    int32_t usable = 0;
    uint8_t *buffer = newbuffer(buffersize, memflags, &usable);
    if (buffer == nullptr)
        return nullptr;
    CDSTREAMSTRUCT *s = newrecord("SECCDSTREAM", (int32_t)sizeof(CDSTREAMSTRUCT), memflags);
    if (s == nullptr) {
        freememadr(buffer);
        FATAL(CDPATH, "Memory allocation failure");
        return nullptr;
    }
    s->buffer = buffer;
    s->buffersize = usable;
    s->primary = p;
    s->tagvalue = tagvalue & tagmask;
    s->tagmask = tagmask;
    s->lock = p->lock;
    s->wake = p->wake;
    s->answer = p->answer;
    s->state.store(CDSTATE_IDLE);
    lock(p);
    emptyring(s);
    CDSTREAMSTRUCT **link = &p->next;
    while (*link != nullptr)
        link = &(*link)->next;
    *link = s;
    unlock(p);
    return s;
}

void delstream(CDSTREAMSTRUCT *s)
{
    CDSTREAMSTRUCT *p = cdprimary;
    if (p == nullptr || s == nullptr) {
        FATAL(CDPATH, "delstream - STREAM HAS NOT BEEN INITIALIZED (initstream)\n");
        return;
    }
    if (s != p) {
        lock(p);
        CDSTREAMSTRUCT **link = &p->next;
        while (*link != nullptr && *link != s)
            link = &(*link)->next;
        if (*link == nullptr) {
            unlock(p);
            FATAL(CDPATH, "delstream - STREAM NOT FOUND\n");
            return;
        }
        *link = s->next;
        unlock(p);
        freestreammemory(s);
        return;
    }
    p->command.store(CDCOMMAND_QUIT);
    setevent(p->wake);
    bool kept;
    {
        std::lock_guard<std::mutex> hold(parklock);
        kept = keptreader.handle != nullptr && keptreader.handle == p->thread.handle;
        if (kept && !keepreader)
            keptreader = THREADSTRUCT();
        kept = kept && keepreader;
    }
    if (kept) {
        // The reader stays for the next stream: done with this one once gone.
        {
            std::unique_lock<std::mutex> hold(settlelock);
            settled.wait(hold, [&] { return p->readergone != 0; });
        }
        std::lock_guard<std::mutex> hold(parklock);
        keptidle = keptreader.handle == p->thread.handle;
    } else {
        removethread(&p->thread);
    }
    closefile(p);
    closeobject(p->wake);
    closeobject(p->answer);
    freemutex(p->lock);
    for (CDSTREAMSTRUCT *t = p->next; t != nullptr;) {
        CDSTREAMSTRUCT *next = t->next;
        freestreammemory(t);
        t = next;
    }
    cdprimary = nullptr;
    freestreammemory(p);
}

static int queuerequest(CDSTREAMSTRUCT *s, const char *name, int kind, int32_t parameter, int strict, bool purge,
                        int interrupt, const char *who)
{
    if (s == nullptr || cdprimary == nullptr) {
        if (strict)
            FATAL(CDPATH, "%s - STREAM HAS NOT BEEN INITIALIZED (initstream)\n", who);
        return 0;
    }
    const char *n = name != nullptr ? name : "";
    // A name the record cannot hold whole would open another file: it is
    // refused, and said, since the stream then plays nothing.
    if (strlen(n) >= CDSTREAM_NAMEBYTES) {
        logmessage(&filechannel, 0, "%s - NAME OF %zu CHARACTERS TOO LONG, AT MOST %d: '%s'\n", who, strlen(n),
                   CDSTREAM_NAMEBYTES - 1, shownpath(n).c_str());
        return 0;
    }
    CDSTREAMSTRUCT *p = s->primary;
    lock(p);
    if (purge)
        dropqueued(p);
    CDREQUESTSTRUCT *r = getstreamblock(p);
    if (r == nullptr) {
        unlock(p);
        if (strict)
            FATAL(CDPATH, "getstreamblock - NO STREAM BLOCKS LEFT\n");
        return 0;
    }
    memset(r->name, 0, sizeof r->name);
    memcpy(r->name, n, strlen(n));
    r->kind = kind;
    r->parameter = parameter;
    r->link = nullptr;
    if (p->tail != nullptr)
        p->tail->link = r;
    else
        p->head = r;
    p->tail = r;
    if (purge ? p->file != 0 : interrupt != 0) {
        int none = CDCOMMAND_NONE;
        p->command.compare_exchange_strong(none, CDCOMMAND_INTERRUPT);
    }
    bool wait = purge && waitskind(kind);
    if (wait)
        resetevent(p->answer);
    unlock(p);
    handoff(p);
    if (wait)
        waitevent(p->answer);
    return 1;
}

int startstream(CDSTREAMSTRUCT *s, const char *name, int kind, int32_t parameter, int interrupt, int strict)
{
    return queuerequest(s, name, kind, parameter, strict, false, interrupt, "startstream");
}

int purgestartstream(CDSTREAMSTRUCT *s, const char *name, int kind, int32_t parameter, int strict)
{
    return queuerequest(s, name, kind, parameter, strict, true, 0, "purgestartstream");
}

int restartstream(CDSTREAMSTRUCT *s, const char *name)
{
    return purgestartstream(s, name, CDREQ_OPEN, 0, 0);
}

int purgestream(CDSTREAMSTRUCT *s)
{
    if (s == nullptr)
        return 0;
    lock(s);
    int n = dropqueued(s->primary);
    unlock(s);
    return n;
}

int freestreamblocks(CDSTREAMSTRUCT *s)
{
    if (s == nullptr)
        return 0;
    lock(s);
    int n = 0;
    for (CDREQUESTSTRUCT *r = s->primary->freelist; r != nullptr; r = r->link)
        n++;
    unlock(s);
    return n;
}

int streamroom(CDSTREAMSTRUCT *s, int n)
{
    return freestreamblocks(s) >= n;
}

uint8_t *getstreamchunk(CDSTREAMSTRUCT *s)
{
    if (s == nullptr) {
        FATAL(CDPATH, "getstreamchunk - STREAM POINTER IS NULL.\n");
        return nullptr;
    }
    CDSTREAMSTRUCT *p = s->primary;
    lock(p);
    int state = p->state.load();
    if ((p->head != nullptr && waitskind(p->head->kind)) || state == CDREQ_OPEN || state == CDREQ_LOOP) {
        unlock(p);
        return nullptr;
    }
    if (s->read == s->write) {
        unlock(p);
        return nullptr;
    }
    if (sndle32(s->buffer + s->read) == CDSTREAM_WRAP) {
        s->read = 0;
        if (s->read == s->write) {
            unlock(p);
            return nullptr;
        }
    }
    uint8_t *c = s->buffer + s->read;
    int32_t tag = sndle32(c);
    int32_t size = sndle32(c + 4);
    int32_t limit = s->read < s->write ? s->write : s->buffersize;
    if (size < 8 || s->read + size > limit) {
        unlock(p);
        return nullptr;
    }
    s->read += size;
    if (tag == CDSTREAM_ENDMARK) {
        put32(c, CDSTREAM_CONSUMED);
        unlock(p);
        handoff(p);
        return CDSTREAM_END;
    }
    s->buffered -= size - 8;
    s->handedout += size - 8;
    unlock(p);
    return c;
}

void freestreamchunk(CDSTREAMSTRUCT *s, uint8_t *chunk)
{
    if (s == nullptr || chunk == nullptr || chunk == CDSTREAM_END)
        return;
    CDSTREAMSTRUCT *p = s->primary;
    lock(p);
    put32(chunk, CDSTREAM_CONSUMED);
    unlock(p);
    // Only a reader waiting for room has work in a chunk handed back; idle
    // or reading, it reclaims the chunk when it next looks, and a wake would
    // only cost both threads a switch each. (A reader that found no room
    // just before this chunk came back looks again within its 2 ms wait.)
    // On the virtual clock every hand-off is waited out, as ever.
    if (platclock->lockstep || p->waiting.load())
        handoff(p);
}

int streamidle(void)
{
    CDSTREAMSTRUCT *p = cdprimary;
    if (p == nullptr)
        return 1;
    lock(p);
    int idle = p->state.load() == CDSTATE_IDLE && p->head == nullptr;
    unlock(p);
    return idle;
}

int streamfinished(CDSTREAMSTRUCT *s, uint8_t *result)
{
    if (result == CDSTREAM_END)
        return 1;
    if (result != nullptr || s == nullptr)
        return 0;
    CDSTREAMSTRUCT *p = s->primary;
    lock(p);
    int finished = p->state.load() == CDSTATE_IDLE && p->head == nullptr && s->read == s->write;
    unlock(p);
    return finished;
}

int streambuffered(CDSTREAMSTRUCT *s)
{
    if (s == nullptr)
        return 0;
    lock(s);
    int n = s->buffered;
    unlock(s);
    return n;
}

int streamhandedout(CDSTREAMSTRUCT *s)
{
    if (s == nullptr)
        return 0;
    lock(s);
    int n = s->handedout;
    unlock(s);
    return n;
}

int streamwaiting(CDSTREAMSTRUCT *s)
{
    return s != nullptr && s->primary->waiting.load();
}

void streamclearwaiting(CDSTREAMSTRUCT *s)
{
    if (s != nullptr)
        s->primary->waiting.store(0);
}

void streampause(CDSTREAMSTRUCT *s, int paused)
{
    if (s != nullptr)
        s->paused.store(paused);
}

// Kilobytes a second of reading one file: up to 256 KB of it in 8 KB
// reads. A file under 20000 bytes is too small to tell anything.
static int32_t measureread(const char *name)
{
    enum { LEAST = 20000, MOST = 262144, READ = 8192 };
    int handle = 0, offset = 0, size = 0;
    if (name == nullptr || !openhandlea(name, &handle, &offset, &size))
        return 0;
    if (size < LEAST) {
        closehandle(handle);
        FATAL(CDPATH, "setstreamspeed - %s FILE IS TOO SMALL TO ESTIMATE DATA STREAM SPEED\nSize is %d. Require %d.\n",
              shownpath(name).c_str(), size, (int)LEAST);
        return 0;
    }
    uint8_t *block = (uint8_t *)reservememadr("STREAM", READ, 0);
    if (block == nullptr) {
        closehandle(handle);
        return 0;
    }
    int total = size < MOST ? size : MOST, done = 0;
    uint32_t start = getmilliseconds();
    while (done < total) {
        int got = readhandle(handle, block, total - done < READ ? total - done : READ);
        if (got <= 0)
            break;
        done += got;
    }
    uint32_t spent = getmilliseconds() - start;
    freememadr(block);
    closehandle(handle);
    return (int32_t)((int64_t)done * 1000 / 1024 / (spent > 0 ? spent : 1));
}

// Measures the drive with two files; nothing in the game reads the values.
void setstreamspeed(const char *first, const char *second)
{
    streamspeed[0] = measureread(first);
    streamspeed[1] = measureread(second);
}

void setstreamspeeddefault(void)
{
    streamspeed[0] = 218;
    streamspeed[1] = 300;
}
