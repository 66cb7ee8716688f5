// The asynchronous file reader ("win\async").
//
// The main thread queues, cancels and collects; the reader thread serves.
// Requests live in fixed slots and move between four queues: free, pending,
// finished with a completion function, finished and collectable. A slot's
// number and phase change only under statelock, so that a status query or a
// cancel always sees a request in exactly one place, and so that cancelling
// one request can never touch another.
#include "lib/sys/async.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/sys/iocoord.h"
#include "lib/sys/queue.h"
#include "lib/cmn/surfaceguard.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"

enum {
    PHASE_FREE = 0,
    PHASE_PENDING = 1,
    PHASE_CURRENT = 2,
    PHASE_FINISHED = 3,
};

enum {
    STATUS_RUNNING = 0,
    STATUS_DONE = 1,
    STATUS_FAILED = -1,
};

struct ASYNCREQSTRUCT {
    QUEUELINKSTRUCT link;
    int number;
    void *destination;       // caller memory, or null to have a block reserved
    int offset;
    int size;
    int flags;               // memory flags of a reserved block
    void *block;             // a reserved block, the caller-memory marker, or null
    char *name;              // an "asyncfile" block, or null
    int kind;                // ASYNCKIND_FILE, _SETFILE or _SEGMENT
    std::atomic<int> status; // STATUS_*
    int phase;               // PHASE_*, under statelock
    ASYNCCOMPLETE completion;
};

struct ASYNCREADERSTRUCT {
    std::atomic<EVENTSTRUCT *> wake; // null while no thread runs
    std::atomic<int> quit;
    int segfile;                     // the segment file's handle, its data offset and size
    int segoffset;
    int segsize;
    void *marker;                    // the record's own address
    std::atomic<ASYNCREQSTRUCT *> current;
    std::atomic<int> currenthandle;  // the handle being read, for cancels
    QUEUESTRUCT freeq;
    QUEUESTRUCT doneq;               // collectable
    QUEUESTRUCT completeq;           // waiting for their completion function
    QUEUESTRUCT pendingq;
    int slots;
    ASYNCREQSTRUCT *requests;
    void *memory;                    // the "asyncreader" block
};

static std::atomic<ASYNCREADERSTRUCT *> reader{nullptr};
static std::atomic<int> nextnumber{1};
static std::mutex statelock;
static THREADSTRUCT asyncthread;

static int newnumber(void)
{
    int n;
    do
        n = nextnumber.fetch_add(1);
    while (n <= 0); // after a wrap, numbers start again at 1
    return n;
}

static ASYNCREADERSTRUCT *running(const char *message)
{
    ASYNCREADERSTRUCT *r = reader;
    if (r == nullptr)
        FATAL("win\\async", "%s", message);
    return r;
}

// Back to the free queue, with nothing of its own left.
static void release(ASYNCREADERSTRUCT *r, ASYNCREQSTRUCT *q)
{
    if (q->name != nullptr)
        freememadr(q->name);
    {
        std::lock_guard<std::mutex> hold(statelock);
        q->name = nullptr;
        q->block = nullptr;
        q->destination = nullptr;
        q->completion = nullptr;
        q->phase = PHASE_FREE;
        q->number = 0;
    }
    qbottom(&r->freeq, q);
}

static void releaseownblock(ASYNCREADERSTRUCT *r, ASYNCREQSTRUCT *q)
{
    if (q->block != nullptr && q->block != r->marker)
        freememadr(q->block);
    q->block = nullptr;
}

static int queuerequest(ASYNCREADERSTRUCT *r, int kind, const char *name, void *destination, int offset,
                        int size, int flags, ASYNCCOMPLETE completion)
{
    ASYNCREQSTRUCT *q = (ASYNCREQSTRUCT *)qpop(&r->freeq);
    if (q == nullptr)
        return 0;
    q->name = nullptr;
    if (name != nullptr) {
        size_t n = strlen(name);
        SETREPORT("win\\async");
        q->name = (char *)reservememadr("asyncfile", (int32_t)(n + 1), 0);
        if (q->name == nullptr || n + 1 > 0x7FFFFFFF) {
            qpush(&r->freeq, q);
            return 0;
        }
        memcpy(q->name, name, n + 1);
    }
    q->destination = destination;
    q->offset = offset;
    q->size = size;
    q->flags = flags;
    q->block = nullptr;
    q->kind = kind;
    q->status = STATUS_RUNNING;
    q->completion = completion;
    int number = newnumber();
    {
        std::lock_guard<std::mutex> hold(statelock);
        q->number = number;
        q->phase = PHASE_PENDING;
    }
    qbottom(&r->pendingq, q);
    signalevent(r->wake);
    return number;
}

// Reads size bytes at position under the drive's lock; 1 when all came.
static int readunderlock(ASYNCREADERSTRUCT *r, int handle, int position, void *destination, int size)
{
    r->currenthandle = handle;
    lockfiledrive(handle);
    fileseek(handle, position);
    int got = fileread(handle, destination, size);
    unlockfiledrive(handle);
    r->currenthandle = 0;
    return got == size && size > 0;
}

static int servefile(ASYNCREADERSTRUCT *r, ASYNCREQSTRUCT *q)
{
    char *name = q->name;
    q->name = nullptr;
    int handle = 0, offset = 0, size = 0;
    int opened = openhandleacheck(name, &handle, &offset, &size, checkswitch);
    freememadr(name);
    if (!opened)
        return 0;
    void *into = q->destination;
    if (into == nullptr) {
        SETREPORT("win\\async");
        q->block = reservememadr(nullptr, size, q->flags);
        into = q->block;
    } else {
        q->block = r->marker;
    }
    int ok = 0;
    if (into != nullptr) {
        runreadservice(readtimeloadfile(size));
        waittopupstream();
        if (q->status == STATUS_RUNNING) // not cancelled while waiting
            ok = readunderlock(r, handle, offset, into, size);
    }
    closehandle(handle);
    return ok;
}

static void servesetfile(ASYNCREADERSTRUCT *r, ASYNCREQSTRUCT *q)
{
    if (r->segfile != 0)
        closehandle(r->segfile);
    r->segfile = r->segoffset = r->segsize = 0;
    if (q->name != nullptr) {
        runreadservice(1000);
        waittopupstream();
        int handle = 0, offset = 0, size = 0;
        if (openhandleacheck(q->name, &handle, &offset, &size, checkswitch)) {
            r->segfile = handle;
            r->segoffset = offset;
            r->segsize = size;
        }
        freememadr(q->name);
        q->name = nullptr;
    }
}

static int servesegment(ASYNCREADERSTRUCT *r, ASYNCREQSTRUCT *q)
{
    // A segment lies inside the segment file's data: an archived file's
    // neighbours are not part of it.
    if (r->segfile == 0 || q->destination == nullptr || q->offset < 0 || q->size <= 0 ||
        q->offset > r->segsize || q->size > r->segsize - q->offset)
        return 0;
    runreadservice(readtimeloadfile(q->size));
    waittopupstream();
    if (q->status != STATUS_RUNNING)
        return 0;
    return readunderlock(r, r->segfile, r->segoffset + q->offset, q->destination, q->size);
}

static void asyncthreadfunc(void)
{
    ASYNCREADERSTRUCT *r = reader;
    EVENTSTRUCT *wake = createevent();
    r->current = nullptr;
    r->wake = wake;
    for (;;) {
        if (r->quit || stoprequested())
            break;
        ASYNCREQSTRUCT *q;
        {
            // Taken and made current in one step: a cancel never finds a
            // request in neither place.
            std::lock_guard<std::mutex> hold(statelock);
            q = (ASYNCREQSTRUCT *)qpop(&r->pendingq);
            if (q != nullptr) {
                q->phase = PHASE_CURRENT;
                r->current = q;
            }
        }
        if (q == nullptr) {
            waitevent(wake);
            continue;
        }
        int ok = 0;
        switch (q->kind) {
        case ASYNCKIND_FILE:
            ok = servefile(r, q);
            break;
        case ASYNCKIND_SETFILE:
            servesetfile(r, q);
            ok = 1;
            break;
        case ASYNCKIND_SEGMENT:
            ok = servesegment(r, q);
            break;
        default:
            FATAL("win\\async", "asyncthreadfunc - INVALID REQUEST IN QUEUE.\n");
            break;
        }
        if (q->kind == ASYNCKIND_SETFILE) {
            r->current = nullptr;
            release(r, q);
        } else {
            std::lock_guard<std::mutex> hold(statelock);
            if (!ok || q->status != STATUS_RUNNING) {
                releaseownblock(r, q);
                q->destination = nullptr;
                q->status = STATUS_FAILED;
            } else {
                q->status = STATUS_DONE;
            }
            q->phase = PHASE_FINISHED;
            qbottom(q->completion != nullptr ? &r->completeq : &r->doneq, q);
            r->current = nullptr;
        }
        sleepms(1);
    }
    if (r->segfile != 0)
        closehandle(r->segfile);
    r->segfile = 0;
    {
        std::lock_guard<std::mutex> hold(statelock);
        r->wake = nullptr;
    }
    closeobject(wake);
}

// Every 4 ticks on the main thread: the completion functions of finished
// requests.
static int32_t asynctask(int32_t, int32_t)
{
    // The reader is looked up afresh for every request: a completion
    // function may stop it (or start another).
    for (;;) {
        ASYNCREADERSTRUCT *r = reader;
        if (r == nullptr)
            break;
        ASYNCREQSTRUCT *q = (ASYNCREQSTRUCT *)qpop(&r->completeq);
        if (q == nullptr)
            break;
        int number = q->number;
        ASYNCCOMPLETE completion = q->completion;
        if (q->block == nullptr || q->block == r->marker)
            release(r, q);
        else
            qbottom(&r->doneq, q); // its block waits for getasyncreadblock
        completion(number);
    }
    return 0;
}

static int surfacefree(const char *message)
{
    if (surfacelockheld()) {
        FATAL("win\\async", "%s", message);
        return 0;
    }
    return 1;
}

int asyncrunning(void)
{
    return reader.load() != nullptr;
}

static void drain(ASYNCREADERSTRUCT *r, QUEUESTRUCT *queue)
{
    while (ASYNCREQSTRUCT *q = (ASYNCREQSTRUCT *)qpop(queue)) {
        releaseownblock(r, q);
        release(r, q);
    }
}

int delasync(void)
{
    if (!surfacefree("delasync - DO NOT CALL WITH SURFACE LOCKED\n"))
        return 0;
    ASYNCREADERSTRUCT *r = reader;
    if (r == nullptr)
        return 1;
    r->quit = 1;
    {
        std::lock_guard<std::mutex> hold(statelock);
        if (ASYNCREQSTRUCT *q = r->current)
            q->status = STATUS_FAILED;
        if (int h = r->currenthandle)
            filecancelread(h);
        // Under the lock: the reader closes its event as it leaves.
        if (EVENTSTRUCT *wake = r->wake)
            signalevent(wake);
    }
    removethread(&asyncthread);
    removesystemtask(asynctask);
    reader = nullptr;
    drain(r, &r->pendingq);
    drain(r, &r->completeq);
    drain(r, &r->doneq);
    qfree(&r->freeq);
    qfree(&r->doneq);
    qfree(&r->completeq);
    qfree(&r->pendingq);
    for (int i = 0; i < r->slots; i++)
        r->requests[i].~ASYNCREQSTRUCT();
    void *memory = r->memory;
    r->~ASYNCREADERSTRUCT();
    freememadr(memory);
    return 1;
}

// The reader and its requests are a block of the RAM pool: a restart of the
// memory library stops the reader first, so that neither its thread nor its
// system task goes on working in the old region.
static void asyncmemexit(void)
{
    delasync();
}

int initasync(int count)
{
    if (!surfacefree("initasync - DO NOT CALL WITH SURFACE LOCKED\n"))
        return 0;
    if (reader.load() != nullptr)
        delasync();
    if (count < 0 || count > 0x10000)
        count = 0;
    int slots = 2 * count;
    // Pool blocks are only 4-byte aligned; the record holds pointers.
    size_t align = alignof(ASYNCREADERSTRUCT) > alignof(ASYNCREQSTRUCT) ? alignof(ASYNCREADERSTRUCT)
                                                                        : alignof(ASYNCREQSTRUCT);
    size_t head = (sizeof(ASYNCREADERSTRUCT) + alignof(ASYNCREQSTRUCT) - 1) / alignof(ASYNCREQSTRUCT) *
                  alignof(ASYNCREQSTRUCT);
    size_t bytes = align + head + (size_t)slots * sizeof(ASYNCREQSTRUCT);
    SETREPORT("win\\async");
    void *memory = reservememadr("asyncreader", (int32_t)bytes, 0);
    if (memory == nullptr)
        return 0;
    uintptr_t at = ((uintptr_t)memory + align - 1) / align * align;
    ASYNCREADERSTRUCT *r = new ((void *)at) ASYNCREADERSTRUCT();
    r->memory = memory;
    r->marker = r;
    r->slots = slots;
    r->requests = (ASYNCREQSTRUCT *)(at + head);
    qinit(&r->freeq, nullptr, 0);
    qinit(&r->doneq, nullptr, 0);
    qinit(&r->completeq, nullptr, 0);
    qinit(&r->pendingq, nullptr, 0);
    for (int i = 0; i < slots; i++) {
        ASYNCREQSTRUCT *q = new (&r->requests[i]) ASYNCREQSTRUCT();
        qbottom(&r->freeq, q);
    }
    reader = r;
    addmemexithook(asyncmemexit);
    addsystemtask(asynctask, 4, 3);
    if (!createthread(asyncthreadfunc, 0, 1, -1, &asyncthread)) {
        removesystemtask(asynctask);
        reader = nullptr;
        qfree(&r->freeq);
        qfree(&r->doneq);
        qfree(&r->completeq);
        qfree(&r->pendingq);
        r->~ASYNCREADERSTRUCT();
        freememadr(memory);
        FATAL("win\\async", "initasync - FAILED TO START ASYNC I/O THREAD.\n");
        return 0;
    }
    while (r->wake.load() == nullptr)
        sleepms(0);
    return 1;
}

int initasync(int count, int, int)
{
    return initasync(count);
}

int asyncloadfile(const char *name, int flags, ASYNCCOMPLETE completion)
{
    ASYNCREADERSTRUCT *r = running("asyncloadfile - MUST CALL initasync FIRST\n");
    if (r == nullptr || name == nullptr)
        return 0;
    return queuerequest(r, ASYNCKIND_FILE, name, nullptr, 0, 0, flags, completion);
}

int asyncloadfile(const char *name, int flags)
{
    return asyncloadfile(name, flags, nullptr);
}

int asyncloadfileadr(const char *name, void *destination, ASYNCCOMPLETE completion)
{
    ASYNCREADERSTRUCT *r = running("asyncloadfile - MUST CALL initasync FIRST\n");
    if (r == nullptr || name == nullptr)
        return 0;
    return queuerequest(r, ASYNCKIND_FILE, name, destination, 0, 0, 0, completion);
}

int asyncloadfileadr(const char *name, void *destination)
{
    return asyncloadfileadr(name, destination, nullptr);
}

int setasyncfile(const char *name)
{
    ASYNCREADERSTRUCT *r = running("setasyncfile - MUST CALL initasync FIRST\n");
    if (r == nullptr)
        return 0;
    return queuerequest(r, ASYNCKIND_SETFILE, name, nullptr, 0, 0, 0, nullptr);
}

int asyncloadsegment(int offset, void *destination, int size, ASYNCCOMPLETE completion)
{
    ASYNCREADERSTRUCT *r = running("asyncloadsegment - MUST CALL initasync FIRST\n");
    if (r == nullptr)
        return 0;
    return queuerequest(r, ASYNCKIND_SEGMENT, nullptr, destination, offset, size, 0, completion);
}

int asyncloadsegment(int offset, void *destination, int size)
{
    return asyncloadsegment(offset, destination, size, nullptr);
}

int asyncloadsegment(void *destination, int size, ASYNCCOMPLETE completion)
{
    return asyncloadsegment(0, destination, size, completion);
}

int asyncloadsegment(void *destination, int size)
{
    return asyncloadsegment(0, destination, size, nullptr);
}

int asyncloadchunk(void)
{
    FATAL("win\\async", "asyncloadchunk - NOT YET IMPLEMENTED.\n");
    return 0;
}

static int matchnumber(void *node, void *argument)
{
    return ((ASYNCREQSTRUCT *)node)->number == *(int *)argument;
}

void *getasyncreadblock(int number)
{
    ASYNCREADERSTRUCT *r = running("getasyncreadblock - MUST CALL initasync FIRST\n");
    if (r == nullptr || number <= 0)
        return nullptr;
    ASYNCREQSTRUCT *q = (ASYNCREQSTRUCT *)qfetch(&r->doneq, matchnumber, &number);
    if (q == nullptr)
        return nullptr;
    void *block = q->status == STATUS_DONE ? q->block : nullptr;
    q->block = nullptr; // now the caller's
    release(r, q);
    return block;
}

int getasyncreadstatus(int number)
{
    ASYNCREADERSTRUCT *r = running("getasyncreadstatus - MUST CALL initasync FIRST\n");
    if (r == nullptr || number <= 0)
        return 0;
    ASYNCREQSTRUCT *q = (ASYNCREQSTRUCT *)qfetch(&r->doneq, matchnumber, &number);
    if (q == nullptr)
        return 0;
    int result = q->status == STATUS_DONE ? 1 : -1;
    releaseownblock(r, q); // nobody can collect it any more
    release(r, q);
    return result;
}

int asyncreadstate(int number)
{
    ASYNCREADERSTRUCT *r = reader;
    if (r == nullptr || number <= 0)
        return -1;
    std::lock_guard<std::mutex> hold(statelock);
    for (int i = 0; i < r->slots; i++) {
        ASYNCREQSTRUCT *q = &r->requests[i];
        if (q->number != number || q->phase == PHASE_FREE)
            continue;
        if (q->phase != PHASE_FINISHED)
            return 0;
        return q->status == STATUS_DONE ? 1 : -1;
    }
    return -1;
}

int cancelasyncload(int number)
{
    ASYNCREADERSTRUCT *r = running("cancelasyncload - MUST CALL initasync FIRST\n");
    if (r == nullptr || number <= 0)
        return 0;
    ASYNCREQSTRUCT *pending = nullptr, *inflight = nullptr;
    {
        // Under the lock the thread can neither finish the current request
        // nor start another, so the read stopped here is this request's.
        std::lock_guard<std::mutex> hold(statelock);
        pending = (ASYNCREQSTRUCT *)qfetch(&r->pendingq, matchnumber, &number);
        ASYNCREQSTRUCT *c = r->current;
        if (pending == nullptr && c != nullptr && c->number == number) {
            c->status = STATUS_FAILED;
            inflight = c;
            if (int h = r->currenthandle)
                filecancelread(h);
        }
    }
    if (pending != nullptr) {
        release(r, pending);
        return 1;
    }
    if (inflight != nullptr) {
        signalevent(r->wake);
        while (r->current.load() == inflight)
            sleepms(1);
    }
    ASYNCREQSTRUCT *q = (ASYNCREQSTRUCT *)qfetch(&r->doneq, matchnumber, &number);
    if (q == nullptr)
        q = (ASYNCREQSTRUCT *)qfetch(&r->completeq, matchnumber, &number);
    if (q == nullptr)
        return inflight != nullptr;
    releaseownblock(r, q);
    release(r, q);
    return 1;
}

void *asynccallermemory(void)
{
    return reader.load();
}
