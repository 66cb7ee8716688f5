// The in-memory serial cable: ports that exist only when a test wires two
// of them together, the data held in memory on its way.
#include "platform/serialops.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

// Carries bytes between two wired ports by moving them straight into the receiving port's queue,
// with no thread and no timing of its own. platnullserialpair wires two ports, serialmemopen opens
// one and hands out a handle whose table leads to the functions here. A read with nothing to take,
// or a write with no room, stays pending until memresult is asked and finds it can finish. One
// lock guards the table of ports, and notify functions run after it is released.
enum { SERIALDEVICE_BUFFER = 4096 }; // bytes a port holds on their way in

// One port of the table. A pending transfer keeps the caller's own pointer and length, so that
// buffer must stay valid until memresult finishes the transfer, or a purge or close drops it.
struct SERIALDEVICESTRUCT {
    int exists = 0;
    int open = 0;
    // Index of the other end in the table, -1 while the port is unwired.
    int partner = -1;
    std::deque<uint8_t> inbound; // arrived, not yet read
    int dtr = 0;
    PLATSERIALSTATESTRUCT state{};
    uint32_t readtotalms = 0;
    int readpending = 0;
    uint8_t *readbuffer = nullptr;
    uint32_t readn = 0;
    int writepending = 0;
    const uint8_t *writedata = nullptr;
    uint32_t writen = 0;
    void (*notify)(void *) = nullptr;
    void *notifyargument = nullptr;
    PLATSERIAL handle{nullptr, 0, nullptr};
};

struct SERIALTABLESTRUCT {
    std::mutex lock;
    SERIALDEVICESTRUCT ports[PLATSERIAL_PORTS];
};

static SERIALTABLESTRUCT &table()
{
    // Made on first use and never deleted, so the lock outlives any static destructor that still
    // reaches a port at exit.
    static SERIALTABLESTRUCT *t = new SERIALTABLESTRUCT;
    return *t;
}

// Notify functions and their arguments, gathered under the lock and called once it is released.
// The mutex is not recursive, so a notify function that calls back in, say for memresult, would
// otherwise deadlock.
typedef std::vector<std::pair<void (*)(void *), void *>> NOTIFYLIST;

static void callnotifies(const NOTIFYLIST &list)
{
    for (auto &n : list)
        n.first(n.second);
}

// Needs the lock held. A closed port gives null just as a bad number does, which is how the
// operations below refuse a handle after memclose.
static SERIALDEVICESTRUCT *deviceof(SERIALTABLESTRUCT &t, PLATSERIAL *device)
{
    if (device == nullptr || device->port < 0 || device->port >= PLATSERIAL_PORTS)
        return nullptr;
    SERIALDEVICESTRUCT *d = &t.ports[device->port];
    return d->open ? d : nullptr;
}

// The partner comes back even when it is closed, so callers test its open flag themselves.
static SERIALDEVICESTRUCT *partnerof(SERIALTABLESTRUCT &t, SERIALDEVICESTRUCT *d)
{
    if (d->partner < 0)
        return nullptr;
    SERIALDEVICESTRUCT *p = &t.ports[d->partner];
    return p->exists ? p : nullptr;
}

static void wants(NOTIFYLIST *list, SERIALDEVICESTRUCT *d)
{
    if (d->notify != nullptr)
        list->push_back({d->notify, d->notifyargument});
}

// Takes up to n arrived bytes; the other end may now write more.
static uint32_t take(SERIALTABLESTRUCT &t, SERIALDEVICESTRUCT *d, uint8_t *buffer, uint32_t n, NOTIFYLIST *list)
{
    uint32_t k = 0;
    while (k < n && !d->inbound.empty()) {
        buffer[k++] = d->inbound.front();
        d->inbound.pop_front();
    }
    SERIALDEVICESTRUCT *p = partnerof(t, d);
    // The waiting writer is only told that there is room; its bytes move when its owner calls
    // memresult.
    if (k > 0 && p != nullptr && p->open && p->writepending)
        wants(list, p);
    return k;
}

// Hands up to n bytes to the other end: all of them when nobody listens (a
// cable to a closed port loses them), else as many as its buffer takes.
static uint32_t give(SERIALTABLESTRUCT &t, SERIALDEVICESTRUCT *d, const uint8_t *data, uint32_t n, NOTIFYLIST *list)
{
    SERIALDEVICESTRUCT *p = partnerof(t, d);
    if (p == nullptr || !p->open)
        return n;
    uint32_t k = 0;
    // The count may fall short: with 4090 bytes already held, a write of 10 hands over 6 and
    // returns 6, and the remaining 4 are the caller's to send again.
    while (k < n && p->inbound.size() < SERIALDEVICE_BUFFER)
        p->inbound.push_back(data[k++]);
    if (k > 0 && p->readpending)
        wants(list, p);
    return k;
}

int serialmemwired(int port)
{
    if (port < 0 || port >= PLATSERIAL_PORTS)
        return 0;
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.ports[port].exists;
}

static void memclose(PLATSERIAL *device)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    if (d == nullptr)
        return;
    // The wiring, state and readtotalms are left alone, so the port can be opened again and
    // platnullserialstate still reads the last settings.
    d->open = 0;
    d->dtr = 0;
    d->readpending = d->writepending = 0;
    d->inbound.clear();
    d->notify = nullptr;
}

static int memgetstate(PLATSERIAL *device, PLATSERIALSTATESTRUCT *state)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    if (d == nullptr)
        return 0;
    *state = d->state;
    return 1;
}

static int memsetstate(PLATSERIAL *device, const PLATSERIALSTATESTRUCT *state)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    // Checked before anything is stored: a refused state leaves the old one in force.
    if (d == nullptr || state->bytesize < 5 || state->bytesize > 8 || state->baud == 0)
        return 0;
    d->state = *state;
    return 1;
}

static int memsettimeout(PLATSERIAL *device, uint32_t readtotalms)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    if (d == nullptr)
        return 0;
    // Nothing here waits on this value; it is kept for platnullserialstate to report.
    d->readtotalms = readtotalms;
    return 1;
}

static int memescape(PLATSERIAL *device, int function)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    if (d == nullptr)
        return 0;
    if (function == SERIALESC_SETDTR)
        d->dtr = 1;
    else if (function == SERIALESC_CLRDTR)
        d->dtr = 0;
    else
        return 0;
    return 1;
}

static int memmodemstatus(PLATSERIAL *device, uint32_t *status)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    if (d == nullptr)
        return 0;
    // The carrier seen at this end is the other end's DTR, as on a crossed cable, and it drops
    // when that end closes.
    SERIALDEVICESTRUCT *p = partnerof(t, d);
    *status = (p != nullptr && p->open && p->dtr) ? SERIALMODEM_RLSD : 0;
    return 1;
}

static int mempurge(PLATSERIAL *device, int flags)
{
    SERIALTABLESTRUCT &t = table();
    NOTIFYLIST list;
    {
        std::lock_guard<std::mutex> hold(t.lock);
        SERIALDEVICESTRUCT *d = deviceof(t, device);
        if (d == nullptr)
            return 0;
        // An aborted transfer is forgotten without a notify; asking memresult for it afterwards
        // gives -1.
        if (flags & SERIALPURGE_RXABORT)
            d->readpending = 0;
        if (flags & SERIALPURGE_TXABORT)
            d->writepending = 0;
        // Clearing a full queue makes room just as reading does, so a writer stuck at the other
        // end must be told.
        if ((flags & SERIALPURGE_RXCLEAR) && !d->inbound.empty()) {
            d->inbound.clear();
            SERIALDEVICESTRUCT *p = partnerof(t, d);
            if (p != nullptr && p->open && p->writepending)
                wants(&list, p);
        }
    }
    callnotifies(list);
    return 1;
}

static int memread(PLATSERIAL *device, void *buffer, uint32_t n, uint32_t *done)
{
    SERIALTABLESTRUCT &t = table();
    NOTIFYLIST list;
    int result;
    {
        std::lock_guard<std::mutex> hold(t.lock);
        SERIALDEVICESTRUCT *d = deviceof(t, device);
        // On a closed port the read counts as finished with 0 bytes, not as pending, so the caller
        // is not left waiting.
        if (d == nullptr) {
            *done = 0;
            return 1;
        }
        // Any arrived byte finishes the read: with 3 bytes queued, a read of 10 returns at once
        // with 3.
        if (n == 0 || !d->inbound.empty()) {
            *done = take(t, d, (uint8_t *)buffer, n, &list);
            result = 1;
        } else {
            // The buffer is filled later by memresult, not at the moment bytes arrive.
            d->readpending = 1;
            d->readbuffer = (uint8_t *)buffer;
            d->readn = n;
            result = 0;
        }
    }
    callnotifies(list);
    return result;
}

static int memwrite(PLATSERIAL *device, const void *data, uint32_t n, uint32_t *done)
{
    SERIALTABLESTRUCT &t = table();
    NOTIFYLIST list;
    int result;
    {
        std::lock_guard<std::mutex> hold(t.lock);
        SERIALDEVICESTRUCT *d = deviceof(t, device);
        if (d == nullptr) {
            *done = 0;
            return 1;
        }
        uint32_t k = give(t, d, (const uint8_t *)data, n, &list);
        // give returns 0 both for a full partner and for an empty write, so n is tested too;
        // without that an empty write would stay pending.
        if (k > 0 || n == 0) {
            *done = k;
            result = 1;
        } else {
            d->writepending = 1;
            d->writedata = (const uint8_t *)data;
            d->writen = n;
            result = 0;
        }
    }
    callnotifies(list);
    return result;
}

// Returns 1 when the transfer finished, 0 while it is still pending and -1 when none is pending or
// the port is closed. The count in done is set only with 1.
static int memresult(PLATSERIAL *device, int which, uint32_t *done)
{
    SERIALTABLESTRUCT &t = table();
    NOTIFYLIST list;
    int result;
    {
        std::lock_guard<std::mutex> hold(t.lock);
        SERIALDEVICESTRUCT *d = deviceof(t, device);
        if (d == nullptr)
            return -1;
        if (which == SERIALIO_READ) {
            if (!d->readpending)
                return -1;
            if (d->inbound.empty())
                return 0;
            *done = take(t, d, d->readbuffer, d->readn, &list);
            d->readpending = 0;
            result = 1;
        } else {
            if (!d->writepending)
                return -1;
            // Tries the whole write again. If the other end has closed meanwhile, give reports all
            // bytes as gone and the write finishes.
            uint32_t k = give(t, d, d->writedata, d->writen, &list);
            if (k == 0)
                return 0;
            *done = k;
            d->writepending = 0;
            result = 1;
        }
    }
    callnotifies(list);
    return result;
}

// The function is called on the thread whose read, write, result or purge at the other end caused
// it, and a null function turns notifying off.
static void memnotify(PLATSERIAL *device, void (*function)(void *), void *argument)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT *d = deviceof(t, device);
    if (d == nullptr)
        return;
    d->notify = function;
    d->notifyargument = argument;
}

// The entries are matched by position, so their order must follow the fields of SERIALOPSSTRUCT.
static const SERIALOPSSTRUCT memops = {memclose,  memgetstate, memsetstate, memsettimeout, memescape, memmodemstatus,
                                       mempurge,  memread,     memwrite,    memresult,     memnotify};

PLATSERIAL *serialmemopen(int port)
{
    if (port < 0 || port >= PLATSERIAL_PORTS)
        return nullptr;
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    SERIALDEVICESTRUCT &d = t.ports[port];
    if (!d.exists || d.open)
        return nullptr;
    d.open = 1;
    d.inbound.clear();
    d.readpending = d.writepending = 0;
    d.notify = nullptr;
    d.state = PLATSERIALSTATESTRUCT{9600, 8, SERIALPARITY_NONE, SERIALSTOP_ONE, 1, 0, 0, 0, 0, 0};
    d.handle.ops = &memops;
    d.handle.port = port;
    // The handle lives inside the table: the caller closes it but never frees it, and each open of
    // a port gives the same address.
    return &d.handle;
}

int platnullserialpair(int a, int b)
{
    // A port wired to itself is refused along with numbers out of range.
    if (a < 0 || a >= PLATSERIAL_PORTS || b < 0 || b >= PLATSERIAL_PORTS || a == b)
        return 0;
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.ports[a].exists = t.ports[b].exists = 1;
    t.ports[a].partner = b;
    t.ports[b].partner = a;
    return 1;
}

// Unlike memgetstate this needs no handle and also answers for a closed port, as long as it is
// wired.
int platnullserialstate(int port, PLATSERIALSTATESTRUCT *state, uint32_t *readtotalms)
{
    if (port < 0 || port >= PLATSERIAL_PORTS)
        return 0;
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    if (!t.ports[port].exists)
        return 0;
    *state = t.ports[port].state;
    *readtotalms = t.ports[port].readtotalms;
    return 1;
}

void platnullserialreset(void)
{
    SERIALTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // Wiring goes as well, and the handles lose their ops, so a handle opened earlier must not be
    // used after this.
    for (auto &d : t.ports)
        d = SERIALDEVICESTRUCT{};
}
