// The two kinds of serial device behind platform/serial.h: the in-memory
// cable that tests wire, and the machine's own devices. An open device
// carries its kind's table, so the public calls need not know which it is.
#ifndef PLATFORM_SERIALOPS_H
#define PLATFORM_SERIALOPS_H

#include "platform/serial.h"

struct SERIALOPSSTRUCT {
    void (*close)(PLATSERIAL *device);
    int (*getstate)(PLATSERIAL *device, PLATSERIALSTATESTRUCT *state);
    int (*setstate)(PLATSERIAL *device, const PLATSERIALSTATESTRUCT *state);
    int (*settimeout)(PLATSERIAL *device, uint32_t readtotalms);
    int (*escape)(PLATSERIAL *device, int function);
    int (*modemstatus)(PLATSERIAL *device, uint32_t *status);
    int (*purge)(PLATSERIAL *device, int flags);
    int (*read)(PLATSERIAL *device, void *buffer, uint32_t n, uint32_t *done);
    int (*write)(PLATSERIAL *device, const void *data, uint32_t n, uint32_t *done);
    int (*result)(PLATSERIAL *device, int which, uint32_t *done);
    void (*notify)(PLATSERIAL *device, void (*function)(void *), void *argument);
};

struct PLATSERIAL {
    const SERIALOPSSTRUCT *ops;
    int port;     // the in-memory cable's port
    void *record; // a machine's device: its own record
};

// The in-memory cable: whether a test wired the port (0-based), and its
// open. A wired port is never looked for among the machine's devices.
int serialmemwired(int port);
PLATSERIAL *serialmemopen(int port);

// A device of the machine by its path: null when it is missing, no
// terminal, or open already.
PLATSERIAL *serialttyopen(const char *path);

#endif
