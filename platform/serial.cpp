// Serial devices by their COM names: which device a name stands for, and
// the calls handed on to that device's kind.
#include "platform/serial.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <string>
#include <vector>

#include "platform/serialops.h"

static const char ttyclass[] = "/sys/class/tty";

// The kinds of serial device in the order COM numbers go to them.
static const char *const ttykinds[] = {"ttyS", "ttyUSB", "ttyACM"};
enum { TTYKINDS = sizeof ttykinds / sizeof ttykinds[0] };

struct TTYNAMESTRUCT {
    int kind;
    unsigned number;
    std::string name;
};

// The kind and number of a device name such as "ttyUSB0"; 0 for any other.
static int ttykindof(const char *name, TTYNAMESTRUCT *tty)
{
    for (int kind = 0; kind < TTYKINDS; kind++) {
        size_t n = strlen(ttykinds[kind]);
        const char *digits = name + n;
        if (strncmp(name, ttykinds[kind], n) != 0 || *digits < '0' || *digits > '9')
            continue;
        unsigned number = 0;
        int used = 0;
        if (sscanf(digits, "%u%n", &number, &used) != 1 || digits[used] != 0)
            continue;
        tty->kind = kind;
        tty->number = number;
        tty->name = name;
        return 1;
    }
    return 0;
}

// The serial core makes a ttyS for every UART the kernel allows for, fitted
// or not; those with no UART behind them report type 0 (unknown).
static int uartfitted(const char *classfolder, const char *name)
{
    std::string path = std::string(classfolder) + "/" + name + "/type";
    FILE *f = fopen(path.c_str(), "r");
    if (f == nullptr)
        return 1; // no word either way: the open will tell
    int type = 0;
    int read = fscanf(f, "%d", &type);
    fclose(f);
    return read != 1 || type != 0;
}

int platserialscan(const char *classfolder, char (*paths)[PLATSERIAL_PATH], int max)
{
    DIR *folder = opendir(classfolder);
    if (folder == nullptr)
        return 0;
    std::vector<TTYNAMESTRUCT> found;
    while (struct dirent *entry = readdir(folder)) {
        TTYNAMESTRUCT tty;
        if (ttykindof(entry->d_name, &tty) && (tty.kind != 0 || uartfitted(classfolder, entry->d_name)))
            found.push_back(tty);
    }
    closedir(folder);
    std::sort(found.begin(), found.end(), [](const TTYNAMESTRUCT &a, const TTYNAMESTRUCT &b) {
        return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
    });
    int n = 0;
    for (const TTYNAMESTRUCT &tty : found) {
        if (n >= max)
            break;
        snprintf(paths[n++], PLATSERIAL_PATH, "/dev/%s", tty.name.c_str());
    }
    return n;
}

struct DEVICELISTSTRUCT {
    std::mutex lock;
    int chosen = 0; // set: the paths below stand for the machine's devices
    std::vector<std::string> paths;
};

static DEVICELISTSTRUCT &devicelist()
{
    static DEVICELISTSTRUCT *list = new DEVICELISTSTRUCT;
    return *list;
}

void platserialdevices(const char *const *paths, int count)
{
    DEVICELISTSTRUCT &list = devicelist();
    std::lock_guard<std::mutex> hold(list.lock);
    list.chosen = count >= 0;
    list.paths.clear();
    for (int i = 0; i < count; i++)
        list.paths.push_back(paths[i]);
}

// The path of the port's device, looked for afresh at each open: adapters
// come and go while the program runs.
static int devicepath(int port, char *path)
{
    {
        DEVICELISTSTRUCT &list = devicelist();
        std::lock_guard<std::mutex> hold(list.lock);
        if (list.chosen) {
            if (port >= (int)list.paths.size())
                return 0;
            snprintf(path, PLATSERIAL_PATH, "%s", list.paths[port].c_str());
            return 1;
        }
    }
    char paths[PLATSERIAL_PORTS][PLATSERIAL_PATH];
    if (port >= platserialscan(ttyclass, paths, PLATSERIAL_PORTS))
        return 0;
    memcpy(path, paths[port], PLATSERIAL_PATH);
    return 1;
}

PLATSERIAL *platserialopen(const char *name)
{
    int number = 0;
    char tail = 0;
    if (name == nullptr || (sscanf(name, "\\\\.\\COM%d%c", &number, &tail) != 1 &&
                            sscanf(name, "COM%d%c", &number, &tail) != 1))
        return nullptr;
    int port = number - 1;
    if (port < 0 || port >= PLATSERIAL_PORTS)
        return nullptr;
    if (serialmemwired(port))
        return serialmemopen(port);
    char path[PLATSERIAL_PATH];
    if (!devicepath(port, path))
        return nullptr;
    return serialttyopen(path);
}

void platserialclose(PLATSERIAL *device)
{
    if (device != nullptr)
        device->ops->close(device);
}

int platserialgetstate(PLATSERIAL *device, PLATSERIALSTATESTRUCT *state)
{
    return device != nullptr && device->ops->getstate(device, state);
}

int platserialsetstate(PLATSERIAL *device, const PLATSERIALSTATESTRUCT *state)
{
    return device != nullptr && device->ops->setstate(device, state);
}

int platserialsettimeout(PLATSERIAL *device, uint32_t readtotalms)
{
    return device != nullptr && device->ops->settimeout(device, readtotalms);
}

int platserialescape(PLATSERIAL *device, int function)
{
    return device != nullptr && device->ops->escape(device, function);
}

int platserialmodemstatus(PLATSERIAL *device, uint32_t *status)
{
    return device != nullptr && device->ops->modemstatus(device, status);
}

int platserialpurge(PLATSERIAL *device, int flags)
{
    return device != nullptr && device->ops->purge(device, flags);
}

int platserialread(PLATSERIAL *device, void *buffer, uint32_t n, uint32_t *done)
{
    if (device == nullptr) {
        *done = 0;
        return 1;
    }
    return device->ops->read(device, buffer, n, done);
}

int platserialwrite(PLATSERIAL *device, const void *data, uint32_t n, uint32_t *done)
{
    if (device == nullptr) {
        *done = 0;
        return 1;
    }
    return device->ops->write(device, data, n, done);
}

int platserialresult(PLATSERIAL *device, int which, uint32_t *done)
{
    return device != nullptr ? device->ops->result(device, which, done) : -1;
}

void platserialnotify(PLATSERIAL *device, void (*function)(void *), void *argument)
{
    if (device != nullptr)
        device->ops->notify(device, function, argument);
}
