// The machine's serial devices. A device is opened without waiting for a
// carrier and set raw; its reads and writes never block. A transfer that
// cannot finish at once stays pending, and a watcher thread of the device's
// own tells the owner when the line is ready for it.
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <system_error>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/serialops.h"

struct TTYSTRUCT {
    PLATSERIAL handle;
    std::string path;
    int fd = -1;
    int wake[2] = {-1, -1}; // a byte on wake[1] has the watcher look again
    std::thread watcher;
    std::mutex lock; // everything below
    int closing = 0;
    // A pending transfer is watched until the watcher has told the owner
    // once; the owner's next look that still finds the line not ready
    // watches it again.
    int readpending = 0, readwatched = 0;
    uint8_t *readbuffer = nullptr;
    uint32_t readn = 0;
    int writepending = 0, writewatched = 0;
    const uint8_t *writedata = nullptr;
    uint32_t writen = 0;
    uint32_t readtotalms = 0;
    void (*notify)(void *) = nullptr;
    void *notifyargument = nullptr;
};

// The devices open in this program, by path: a second open of one is
// refused, as the system refuses it to other programs.
static std::mutex openlock;
static std::vector<std::string> openpaths;

struct BAUDSTRUCT {
    uint32_t baud;
    speed_t speed;
};

// The rates the terminal layer can set. The odd rates of the old baud codes
// (2000, 3600, 7200, 14400, 28800) have no setting here and are refused.
static const BAUDSTRUCT bauds[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

static TTYSTRUCT *ttyof(PLATSERIAL *device)
{
    return (TTYSTRUCT *)device->record;
}

static void wakewatcher(TTYSTRUCT *t)
{
    char byte = 0;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    ssize_t written = write(t->wake[1], &byte, 1);
    (void)written;
}

static void watch(TTYSTRUCT *t)
{
    for (;;) {
        struct pollfd lines[2] = {{t->fd, 0, 0}, {t->wake[0], POLLIN, 0}};
        {
            std::lock_guard<std::mutex> hold(t->lock);
            if (t->closing)
                return;
            if (t->readpending && t->readwatched)
                lines[0].events |= POLLIN;
            if (t->writepending && t->writewatched)
                lines[0].events |= POLLOUT;
        }
        // Unwatched, a hung-up line would report its hang-up for ever.
        if (lines[0].events == 0)
            lines[0].fd = -1;
        if (poll(lines, 2, -1) < 0)
            continue;
        if (lines[1].revents & POLLIN) {
            char bytes[64];
            while (read(t->wake[0], bytes, sizeof bytes) > 0) {
            }
        }
        short ready = lines[0].revents;
        if (ready == 0)
            continue;
        void (*function)(void *) = nullptr;
        void *argument = nullptr;
        {
            std::lock_guard<std::mutex> hold(t->lock);
            int told = 0;
            // A hang-up or an error ends the transfer too: the owner's next
            // look finds it finished with nothing.
            if (t->readpending && t->readwatched && (ready & (POLLIN | POLLHUP | POLLERR))) {
                t->readwatched = 0;
                told = 1;
            }
            if (t->writepending && t->writewatched && (ready & (POLLOUT | POLLHUP | POLLERR))) {
                t->writewatched = 0;
                told = 1;
            }
            if (told) {
                function = t->notify;
                argument = t->notifyargument;
            }
        }
        if (function != nullptr)
            function(argument);
    }
}

// The line as this program starts it: raw bytes, 9600 baud, 8 data bits,
// no parity, one stop bit, no flow control, modem lines not waited for.
static int setraw(int fd)
{
    struct termios line;
    if (tcgetattr(fd, &line) != 0)
        return 0;
    cfmakeraw(&line);
    line.c_cflag |= CLOCAL | CREAD;
    line.c_cflag &= ~(tcflag_t)(CSTOPB | PARENB | PARODD | CRTSCTS);
    line.c_iflag &= ~(tcflag_t)(IXON | IXOFF | IXANY | INPCK);
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    cfsetispeed(&line, B9600);
    cfsetospeed(&line, B9600);
    return tcsetattr(fd, TCSANOW, &line) == 0;
}

static void forget(const std::string &path)
{
    for (size_t i = 0; i < openpaths.size(); i++)
        if (openpaths[i] == path) {
            openpaths.erase(openpaths.begin() + (long)i);
            return;
        }
}

static void ttyclose(PLATSERIAL *device)
{
    TTYSTRUCT *t = ttyof(device);
    {
        std::lock_guard<std::mutex> hold(t->lock);
        t->closing = 1;
    }
    wakewatcher(t);
    t->watcher.join();
    ioctl(t->fd, TIOCNXCL);
    close(t->fd);
    close(t->wake[0]);
    close(t->wake[1]);
    {
        std::lock_guard<std::mutex> hold(openlock);
        forget(t->path);
    }
    delete t;
}

static int ttygetstate(PLATSERIAL *device, PLATSERIALSTATESTRUCT *state)
{
    TTYSTRUCT *t = ttyof(device);
    std::lock_guard<std::mutex> hold(t->lock);
    struct termios line;
    if (tcgetattr(t->fd, &line) != 0)
        return 0;
    *state = PLATSERIALSTATESTRUCT{};
    speed_t speed = cfgetospeed(&line);
    for (const BAUDSTRUCT &b : bauds)
        if (b.speed == speed)
            state->baud = b.baud;
    tcflag_t size = line.c_cflag & CSIZE;
    state->bytesize = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
    state->parity = !(line.c_cflag & PARENB) ? SERIALPARITY_NONE
                    : (line.c_cflag & PARODD) ? SERIALPARITY_ODD
                                              : SERIALPARITY_EVEN;
    state->stopbits = (line.c_cflag & CSTOPB) ? SERIALSTOP_TWO : SERIALSTOP_ONE;
    state->binary = 1; // a raw line has no text mode
    state->paritycheck = (line.c_iflag & INPCK) != 0;
    state->xonxoff = (line.c_iflag & IXON) != 0;
    return 1;
}

static int ttysetstate(PLATSERIAL *device, const PLATSERIALSTATESTRUCT *state)
{
    static const tcflag_t sizes[4] = {CS5, CS6, CS7, CS8};
    TTYSTRUCT *t = ttyof(device);
    const BAUDSTRUCT *rate = nullptr;
    for (const BAUDSTRUCT &b : bauds)
        if (b.baud == state->baud)
            rate = &b;
    if (rate == nullptr || state->bytesize < 5 || state->bytesize > 8)
        return 0;
    std::lock_guard<std::mutex> hold(t->lock);
    struct termios line;
    if (tcgetattr(t->fd, &line) != 0)
        return 0;
    line.c_cflag &= ~(tcflag_t)(CSIZE | CSTOPB | PARENB | PARODD);
    line.c_cflag |= sizes[state->bytesize - 5];
    if (state->stopbits == SERIALSTOP_TWO)
        line.c_cflag |= CSTOPB;
    if (state->parity != SERIALPARITY_NONE)
        line.c_cflag |= PARENB;
    if (state->parity == SERIALPARITY_ODD)
        line.c_cflag |= PARODD;
    line.c_iflag &= ~(tcflag_t)(INPCK | IXON | IXOFF);
    if (state->paritycheck)
        line.c_iflag |= INPCK;
    if (state->xonxoff)
        line.c_iflag |= IXON | IXOFF;
    cfsetispeed(&line, rate->speed);
    cfsetospeed(&line, rate->speed);
    return tcsetattr(t->fd, TCSANOW, &line) == 0;
}

// Kept for what the owner may ask, but not waited on: a read here finishes
// as soon as any byte is there, sooner than the time-out would end it.
static int ttysettimeout(PLATSERIAL *device, uint32_t readtotalms)
{
    TTYSTRUCT *t = ttyof(device);
    std::lock_guard<std::mutex> hold(t->lock);
    t->readtotalms = readtotalms;
    return 1;
}

static int ttyescape(PLATSERIAL *device, int function)
{
    TTYSTRUCT *t = ttyof(device);
    int bits = TIOCM_DTR;
    if (function == SERIALESC_SETDTR)
        return ioctl(t->fd, TIOCMBIS, &bits) == 0;
    if (function == SERIALESC_CLRDTR)
        return ioctl(t->fd, TIOCMBIC, &bits) == 0;
    return 0;
}

// A line with no modem lines (a pseudo-terminal) has no status to give.
static int ttymodemstatus(PLATSERIAL *device, uint32_t *status)
{
    int bits = 0;
    if (ioctl(ttyof(device)->fd, TIOCMGET, &bits) != 0)
        return 0;
    *status = (bits & TIOCM_CAR) ? SERIALMODEM_RLSD : 0;
    return 1;
}

static int ttypurge(PLATSERIAL *device, int flags)
{
    TTYSTRUCT *t = ttyof(device);
    std::lock_guard<std::mutex> hold(t->lock);
    if (flags & SERIALPURGE_RXABORT)
        t->readpending = 0;
    if (flags & SERIALPURGE_TXABORT)
        t->writepending = 0;
    if (flags & SERIALPURGE_RXCLEAR)
        tcflush(t->fd, TCIFLUSH);
    if (flags & SERIALPURGE_TXCLEAR)
        tcflush(t->fd, TCOFLUSH);
    return 1;
}

// One try at a read or a write: the bytes moved, or -1 when the line is not
// ready. Any other failure (a hung-up line) moves nothing and ends the
// transfer; the bytes to write stay with the owner for its next try.
static ssize_t tryread(TTYSTRUCT *t, void *buffer, uint32_t n)
{
    ssize_t k = read(t->fd, buffer, n);
    if (k < 0 && errno == EINTR)
        k = read(t->fd, buffer, n);
    if (k < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : 0;
    return k;
}

static ssize_t trywrite(TTYSTRUCT *t, const void *data, uint32_t n)
{
    ssize_t k = write(t->fd, data, n);
    if (k < 0 && errno == EINTR)
        k = write(t->fd, data, n);
    if (k < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : 0;
    return k;
}

static int ttyread(PLATSERIAL *device, void *buffer, uint32_t n, uint32_t *done)
{
    TTYSTRUCT *t = ttyof(device);
    {
        std::lock_guard<std::mutex> hold(t->lock);
        ssize_t k = n > 0 ? tryread(t, buffer, n) : 0;
        if (k >= 0) {
            *done = (uint32_t)k;
            return 1;
        }
        t->readpending = t->readwatched = 1;
        t->readbuffer = (uint8_t *)buffer;
        t->readn = n;
    }
    wakewatcher(t);
    return 0;
}

static int ttywrite(PLATSERIAL *device, const void *data, uint32_t n, uint32_t *done)
{
    TTYSTRUCT *t = ttyof(device);
    {
        std::lock_guard<std::mutex> hold(t->lock);
        ssize_t k = n > 0 ? trywrite(t, data, n) : 0;
        if (k >= 0) {
            *done = (uint32_t)k;
            return 1;
        }
        t->writepending = t->writewatched = 1;
        t->writedata = (const uint8_t *)data;
        t->writen = n;
    }
    wakewatcher(t);
    return 0;
}

static int ttyresult(PLATSERIAL *device, int which, uint32_t *done)
{
    TTYSTRUCT *t = ttyof(device);
    {
        std::lock_guard<std::mutex> hold(t->lock);
        int reading = which == SERIALIO_READ;
        int *pending = reading ? &t->readpending : &t->writepending;
        if (!*pending)
            return -1;
        ssize_t k = reading ? tryread(t, t->readbuffer, t->readn) : trywrite(t, t->writedata, t->writen);
        if (k >= 0) {
            *done = (uint32_t)k;
            *pending = 0;
            return 1;
        }
        *(reading ? &t->readwatched : &t->writewatched) = 1;
    }
    wakewatcher(t);
    return 0;
}

static void ttynotify(PLATSERIAL *device, void (*function)(void *), void *argument)
{
    TTYSTRUCT *t = ttyof(device);
    std::lock_guard<std::mutex> hold(t->lock);
    t->notify = function;
    t->notifyargument = argument;
}

static const SERIALOPSSTRUCT ttyops = {ttyclose, ttygetstate, ttysetstate, ttysettimeout, ttyescape, ttymodemstatus,
                                       ttypurge, ttyread,     ttywrite,    ttyresult,     ttynotify};

PLATSERIAL *serialttyopen(const char *path)
{
    std::lock_guard<std::mutex> hold(openlock);
    for (const std::string &open : openpaths)
        if (open == path)
            return nullptr;
    // No waiting for a carrier, and the line does not become this
    // program's controlling terminal.
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    int wake[2] = {-1, -1};
    if (!isatty(fd) || !setraw(fd) || pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    // Other programs keep off the line while it is ours.
    ioctl(fd, TIOCEXCL);
    TTYSTRUCT *t = new TTYSTRUCT;
    t->handle = PLATSERIAL{&ttyops, -1, t};
    t->path = path;
    t->fd = fd;
    t->wake[0] = wake[0];
    t->wake[1] = wake[1];
    try {
        t->watcher = std::thread(watch, t);
    } catch (const std::system_error &) {
        ioctl(fd, TIOCNXCL);
        close(fd);
        close(wake[0]);
        close(wake[1]);
        delete t;
        return nullptr;
    }
    openpaths.push_back(path);
    return &t->handle;
}
