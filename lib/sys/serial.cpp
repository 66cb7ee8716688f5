// Serial ports: the rings the program's threads fill and empty under the
// serial lock, and the serial thread that moves bytes between the rings and
// the devices and carries out purge and close requests.
#include "lib/sys/serial.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

const uint32_t serialbauds[16] = {300,  600,   1200,  1800,  2000,  2400,  3600,   4800,
                                  7200, 9600, 14400, 19200, 28800, 57600, 115200, 230400};

static SERIALPORTSTRUCT *ports[SERIAL_PORTS]; // under the serial lock
static int opencount;                         // under lifecycle
// The serial lock lives while a port is open. lifecycle guards its making
// and freeing and the thread's start and end, so that no operation can
// enter the lock as it goes.
static std::mutex lifecycle;
static MUTEXSTRUCT *seriallock;
static THREADSTRUCT serialthread;
static std::atomic<EVENTSTRUCT *> serialwake{nullptr};
static std::atomic<int> threadrunning{0};
static int exitregistered;

// Enters the serial lock; null when no port has it made.
static MUTEXSTRUCT *enterserial(void)
{
    std::lock_guard<std::mutex> hold(lifecycle);
    MUTEXSTRUCT *lock = seriallock;
    if (lock != nullptr)
        entermutex(lock);
    return lock;
}

static void wakeserial(void)
{
    EVENTSTRUCT *wake = serialwake.load();
    if (wake != nullptr)
        signalevent(wake);
}

static void notified(void *)
{
    wakeserial();
}

// The port's record while the serial lock is held, or null when closed.
static SERIALPORTSTRUCT *portof(int port)
{
    return port >= 0 && port < SERIAL_PORTS ? ports[port] : nullptr;
}

// Asks the thread to go on with the port's transfers, unless a purge or
// close request waits: the thread restarts the transfers after those too.
static void startrequest(SERIALPORTSTRUCT *p)
{
    if (p->request == SERIALREQ_NONE)
        p->request = SERIALREQ_START;
}

// ---------------------------------------------------------------- the thread

static void complete(SERIALPORTSTRUCT *p)
{
    uint32_t done = 0;
    if (p->readpending) {
        int r = platserialresult(p->handle, SERIALIO_READ, &done);
        if (r == 1) {
            p->inlast = done;
            p->incount += (int32_t)done;
        }
        if (r != 0)
            p->readpending = 0;
    }
    if (p->writepending) {
        int r = platserialresult(p->handle, SERIALIO_WRITE, &done);
        if (r == 1) {
            p->outlast = done;
            p->outread = (p->outread + (int32_t)done) % SERIAL_RING;
            p->outcount -= (int32_t)done;
        }
        if (r != 0)
            p->writepending = 0;
    }
}

static void starttransfers(SERIALPORTSTRUCT *p)
{
    uint32_t done;
    while (!p->readpending && p->incount < SERIAL_RING) {
        int at = (p->inread + p->incount) % SERIAL_RING;
        int n = SERIAL_RING - p->incount;
        if (n > SERIAL_RING - at)
            n = SERIAL_RING - at;
        if (!platserialread(p->handle, &p->inring[at], (uint32_t)n, &done)) {
            p->readpending = 1;
            break;
        }
        if (done == 0)
            break;
        p->inlast = done;
        p->incount += (int32_t)done;
    }
    while (!p->writepending && p->outcount > 0) {
        int n = p->outcount;
        if (n > SERIAL_RING - p->outread)
            n = SERIAL_RING - p->outread;
        if (!platserialwrite(p->handle, &p->outring[p->outread], (uint32_t)n, &done)) {
            p->writepending = 1;
            break;
        }
        if (done == 0)
            break;
        p->outlast = done;
        p->outread = (p->outread + (int32_t)done) % SERIAL_RING;
        p->outcount -= (int32_t)done;
    }
}

static void serve(int port)
{
    SERIALPORTSTRUCT *p = ports[port];
    complete(p);
    switch (p->request) {
    case SERIALREQ_PURGEIN:
        platserialpurge(p->handle, SERIALPURGE_RXABORT | SERIALPURGE_RXCLEAR);
        complete(p);
        p->inread = p->incount = 0;
        break;
    case SERIALREQ_PURGEOUT:
        platserialpurge(p->handle, SERIALPURGE_TXABORT | SERIALPURGE_TXCLEAR);
        p->writepending = 0;
        p->outread = p->outcount = 0;
        break;
    case SERIALREQ_CLOSE:
        platserialpurge(p->handle, SERIALPURGE_RXABORT | SERIALPURGE_RXCLEAR | SERIALPURGE_TXABORT |
                                       SERIALPURGE_TXCLEAR);
        complete(p);
        platserialclose(p->handle);
        p->handle = nullptr;
        p->request = SERIALREQ_NONE;
        ports[port] = nullptr; // the closer frees the record
        return;
    default:
        break;
    }
    p->request = SERIALREQ_NONE;
    starttransfers(p);
}

static void serialthreadmain(void)
{
    threadrunning.store(1);
    // Both were made before the thread and go only after it has been joined.
    MUTEXSTRUCT *lock = seriallock;
    EVENTSTRUCT *wake = serialwake.load();
    for (;;) {
        if (waitevent(wake) == nullptr && stoprequested())
            break;
        entermutex(lock);
        for (int port = 0; port < SERIAL_PORTS; port++)
            if (ports[port] != nullptr)
                serve(port);
        leavemutex(lock);
        if (stoprequested())
            break;
    }
    threadrunning.store(0);
}

int serialthreadrunning(void)
{
    return threadrunning.load();
}

// ---------------------------------------------------------------- opening and closing

int serialopen(int port)
{
    if (port < 0 || port >= SERIAL_PORTS) {
        FATAL("win\\comm", "serialopen - INVALID PORT %d\n", port);
        return -1;
    }
    if (isportopen(port))
        return port;
    char name[32];
    snprintf(name, sizeof name, "\\\\.\\COM%d", port + 1);
    PLATSERIAL *handle = platserialopen(name);
    if (handle == nullptr)
        return -1;
    int result = serialattach(port, handle);
    if (result < 0)
        platserialclose(handle);
    return result;
}

int serialattach(int port, PLATSERIAL *handle)
{
    std::lock_guard<std::mutex> hold(lifecycle);
    if (seriallock != nullptr)
        entermutex(seriallock);
    if (port == -1) {
        for (port = SERIAL_PORTS - 1; port >= 0; port--)
            if (ports[port] == nullptr)
                break;
    }
    // An open port keeps its device: adopting a second one would lose it.
    int taken = port < 0 || port >= SERIAL_PORTS || ports[port] != nullptr;
    if (seriallock != nullptr)
        leavemutex(seriallock);
    if (taken || handle == nullptr)
        return -1;
    if (opencount == 0) {
        // The exit function is registered once, however often the ports
        // are opened and closed again.
        if (!exitregistered) {
            exitregistered = 1;
            addexitfunc(serialcloseall);
        }
        seriallock = getmutex();
        serialwake.store(createevent());
        if (seriallock == nullptr || serialwake.load() == nullptr ||
            !createthread(serialthreadmain, 0, 2, -1, &serialthread)) {
            freemutex(seriallock);
            seriallock = nullptr;
            closeobject(serialwake.exchange(nullptr));
            return -1;
        }
    }
    SETREPORT("win\\comm");
    auto *p = (SERIALPORTSTRUCT *)reservememadr("serialbuf", (int32_t)sizeof(SERIALPORTSTRUCT), 0);
    if (p == nullptr) {
        if (opencount == 0) { // undo the thread just started
            removethread(&serialthread);
            freemutex(seriallock);
            seriallock = nullptr;
            closeobject(serialwake.exchange(nullptr));
        }
        return -1;
    }
    memset(p, 0, sizeof *p);
    p->handle = handle;
    platserialsettimeout(handle, 25);
    platserialnotify(handle, notified, nullptr);
    opencount++;
    entermutex(seriallock);
    ports[port] = p;
    p->request = SERIALREQ_START;
    leavemutex(seriallock);
    wakeserial();
    return port;
}

void serialclose(int port)
{
    std::lock_guard<std::mutex> hold(lifecycle);
    if (seriallock == nullptr || port < 0 || port >= SERIAL_PORTS)
        return;
    entermutex(seriallock);
    SERIALPORTSTRUCT *p = ports[port];
    if (p != nullptr)
        p->request = SERIALREQ_CLOSE;
    leavemutex(seriallock);
    if (p == nullptr)
        return;
    wakeserial();
    for (;;) {
        entermutex(seriallock);
        int gone = ports[port] != p;
        leavemutex(seriallock);
        if (gone)
            break;
        sleepms(1);
    }
    freememadr(p);
    if (--opencount > 0)
        return;
    // The last port: the thread ends, and only then does its lock go.
    removethread(&serialthread);
    MUTEXSTRUCT *lock = seriallock;
    entermutex(lock); // no operation is inside it any more
    seriallock = nullptr;
    leavemutex(lock);
    freemutex(lock);
    closeobject(serialwake.exchange(nullptr));
}

void serialcloseall(void)
{
    for (int port = 0; port < SERIAL_PORTS; port++)
        if (isportopen(port))
            serialclose(port);
}

int isportopen(int port)
{
    if (port < 0 || port >= SERIAL_PORTS)
        return 0;
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return 0;
    int open = ports[port] != nullptr;
    leavemutex(lock);
    return open;
}

// ---------------------------------------------------------------- settings

void serialset(int port, uint32_t rate, int parity, int stopbits, int databits)
{
    MUTEXSTRUCT *lock = enterserial();
    SERIALPORTSTRUCT *p = lock != nullptr ? portof(port) : nullptr;
    if (p == nullptr) {
        if (lock != nullptr)
            leavemutex(lock);
        FATAL("win\\comm", "serialset - WIN95 VERSION OF SERIALSET()\nMUST BE CALLED WITH AN OPEN PORT.\n");
        return;
    }
    PLATSERIALSTATESTRUCT state;
    if (platserialgetstate(p->handle, &state)) {
        state.binary = 1;
        state.paritycheck = 0;
        state.xonxoff = 0;
        state.errorchar = state.nullstrip = state.abortonerror = 0;
        state.baud = rate < 16 ? serialbauds[rate] : rate;
        state.bytesize = (uint8_t)(databits + 5);
        // Code 1 asks for two stop bits; every other code for one.
        state.stopbits = stopbits == 1 ? SERIALSTOP_TWO : SERIALSTOP_ONE;
        state.parity = parity == 1 ? SERIALPARITY_ODD : parity == 3 ? SERIALPARITY_EVEN : SERIALPARITY_NONE;
        platserialsetstate(p->handle, &state);
    }
    leavemutex(lock);
}

static void escape(int port, int function)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return;
    SERIALPORTSTRUCT *p = portof(port);
    if (p != nullptr)
        platserialescape(p->handle, function);
    leavemutex(lock);
}

void serialsetdtr(int port)
{
    escape(port, SERIALESC_SETDTR);
}

void serialcleardtr(int port)
{
    escape(port, SERIALESC_CLRDTR);
}

int serialcarrier(int port)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return 0;
    SERIALPORTSTRUCT *p = portof(port);
    uint32_t status = 0;
    int carrier = p != nullptr && platserialmodemstatus(p->handle, &status) && (status & SERIALMODEM_RLSD);
    leavemutex(lock);
    return carrier;
}

static void request(int port, int code)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return;
    SERIALPORTSTRUCT *p = portof(port);
    if (p != nullptr && p->request != SERIALREQ_CLOSE)
        p->request = code;
    leavemutex(lock);
    wakeserial();
}

void serialpurgein(int port)
{
    request(port, SERIALREQ_PURGEIN);
}

void serialpurgeout(int port)
{
    request(port, SERIALREQ_PURGEOUT);
}

// ---------------------------------------------------------------- bytes

// Queues up to n bytes (all of them or none when whole is set).
static int put(int port, int n, const void *data, int whole)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return 0;
    SERIALPORTSTRUCT *p = portof(port);
    int k = 0;
    if (p != nullptr && n > 0) {
        int room = SERIAL_RING - p->outcount;
        k = n < room ? n : room;
        if (whole && k < n)
            k = 0;
        const uint8_t *bytes = (const uint8_t *)data;
        int at = (p->outread + p->outcount) % SERIAL_RING;
        for (int i = 0; i < k; i++)
            p->outring[(at + i) % SERIAL_RING] = bytes[i];
        p->outcount += k;
        if (k > 0)
            startrequest(p);
    }
    leavemutex(lock);
    if (k > 0)
        wakeserial();
    return k;
}

int serialwrite(int port, int n, const void *data)
{
    return put(port, n, data, 0);
}

int serialsend(int port, int n, const void *data)
{
    return put(port, n, data, 1) == n ? n : 0;
}

// Waits for a condition while the tick word moves; a stopped timer ends the
// wait, as it would never reach the end.
template <typename CONDITION> static void waitticksfor(int ticks, CONDITION done)
{
    uint32_t end = systemticks.load() + (uint32_t)ticks;
    while (!done() && (int32_t)(systemticks.load() - end) < 0 && timerrate.load() != 0)
        sleepms(0);
}

int serialoutcount(int port)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return 0;
    SERIALPORTSTRUCT *p = portof(port);
    int n = p != nullptr ? p->outcount : 0;
    leavemutex(lock);
    return n;
}

int serialoutfree(int port)
{
    return SERIAL_RING - serialoutcount(port);
}

int serialincount(int port)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return 0;
    SERIALPORTSTRUCT *p = portof(port);
    int n = p != nullptr ? p->incount : 0;
    leavemutex(lock);
    return n;
}

int serialsendwait(int port, int n, const void *data, int ticks)
{
    waitticksfor(ticks, [&] { return serialoutfree(port) >= n || !isportopen(port); });
    return serialsend(port, n, data);
}

// Copies up to n available bytes, removing them when take is set, or none
// unless all n are there when whole is set.
static int takebytes(int port, int n, void *buffer, int take, int whole)
{
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return 0;
    SERIALPORTSTRUCT *p = portof(port);
    int k = 0;
    if (p != nullptr && n > 0) {
        k = n < p->incount ? n : p->incount;
        if (whole && k < n)
            k = 0;
        uint8_t *bytes = (uint8_t *)buffer;
        for (int i = 0; i < k; i++)
            bytes[i] = p->inring[(p->inread + i) % SERIAL_RING];
        if (take && k > 0) {
            p->inread = (p->inread + k) % SERIAL_RING;
            p->incount -= k;
            startrequest(p); // room for the next read
        }
    }
    leavemutex(lock);
    if (take && k > 0)
        wakeserial();
    return k;
}

int serialpeek(int port, int n, void *buffer)
{
    return takebytes(port, n, buffer, 0, 0);
}

int serialget(int port, int n, void *buffer)
{
    return takebytes(port, n, buffer, 1, 0);
}

int serialgetall(int port, int n, void *buffer)
{
    return takebytes(port, n, buffer, 1, 1) == n ? n : 0;
}

// Waits until n bytes are there; a count the ring can never hold, or a port
// that is not open, would wait for ever: those take what there is.
int serialgetwait(int port, int n, void *buffer)
{
    while (n <= SERIAL_RING && isportopen(port) && serialincount(port) < n)
        sleepms(0);
    return serialget(port, n, buffer);
}

int waitserialin(int port, int n, void *buffer, int ticks)
{
    if (n > SERIAL_RING) {
        FATAL("win\\comm", "waitserialin - SORRY, READING MORE THAN %d BYTES AT ONCE IS NOT SUPPORTED", SERIAL_RING);
        return 0;
    }
    waitticksfor(ticks, [&] { return serialincount(port) >= n || !isportopen(port); });
    return serialget(port, n, buffer);
}

void serialtestfill(int port, int n)
{
    if (n > SERIAL_RING)
        n = SERIAL_RING;
    MUTEXSTRUCT *lock = enterserial();
    if (lock == nullptr)
        return;
    SERIALPORTSTRUCT *p = portof(port);
    if (p == nullptr) {
        leavemutex(lock);
        return;
    }
    if (p->inread < 0 || p->inread >= SERIAL_RING) {
        leavemutex(lock);
        FATAL("win\\comm", "serial thread - INVALID START VALUE %x", p->inread);
        return;
    }
    if (n > p->incount)
        p->incount = n;
    for (int i = 0; i < n; i++) {
        int at = (p->inread + i) % SERIAL_RING;
        int k = n - 1 - i;
        p->inring[at] = (uint8_t)((k ^ at) & 0xFF);
    }
    startrequest(p);
    leavemutex(lock);
    wakeserial();
}

void serialstatus(int port, int32_t *inread, int32_t *incount, int32_t *readpending, int32_t *outread,
                  int32_t *outcount, int32_t *writepending)
{
    SERIALPORTSTRUCT empty{};
    MUTEXSTRUCT *lock = enterserial();
    SERIALPORTSTRUCT *p = lock != nullptr ? portof(port) : nullptr;
    if (p == nullptr)
        p = &empty;
    if (inread != nullptr) *inread = p->inread;
    if (incount != nullptr) *incount = p->incount;
    if (readpending != nullptr) *readpending = p->readpending;
    if (outread != nullptr) *outread = p->outread;
    if (outcount != nullptr) *outcount = p->outcount;
    if (writepending != nullptr) *writepending = p->writepending;
    if (lock != nullptr)
        leavemutex(lock);
}
