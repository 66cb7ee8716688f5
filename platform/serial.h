// Serial devices as the platform offers them. A device is opened by its
// name ("\\.\COM1" is port 0); one read and one write may be outstanding on
// it at a time. A transfer that cannot finish at once stays pending: the
// device calls its notify function when it may finish, and the owner then
// asks for the result.
//
// COM n is the machine's n-th serial port: its UARTs that are fitted
// (/dev/ttyS*) in number order, then USB serial adapters (/dev/ttyUSB*) and
// USB modems (/dev/ttyACM*), each in number order. A port a test wired to
// another with the in-memory cable is that cable instead.
#ifndef PLATFORM_SERIAL_H
#define PLATFORM_SERIAL_H

#include <cstdint>

struct PLATSERIAL; // an open device

enum { PLATSERIAL_PORTS = 16 };

// Line settings.
enum { SERIALPARITY_NONE = 0, SERIALPARITY_ODD = 1, SERIALPARITY_EVEN = 2 };
enum { SERIALSTOP_ONE = 0, SERIALSTOP_TWO = 2 };
struct PLATSERIALSTATESTRUCT {
    uint32_t baud;
    uint8_t bytesize;  // 5..8
    uint8_t parity;    // SERIALPARITY_*
    uint8_t stopbits;  // SERIALSTOP_*
    uint8_t binary;
    uint8_t paritycheck;
    uint8_t xonxoff;   // in either direction
    uint8_t errorchar, nullstrip, abortonerror;
};

enum { SERIALESC_SETDTR = 5, SERIALESC_CLRDTR = 6 };
enum { SERIALMODEM_RLSD = 0x80 }; // carrier detect
enum { SERIALPURGE_TXABORT = 1, SERIALPURGE_RXABORT = 2, SERIALPURGE_TXCLEAR = 4, SERIALPURGE_RXCLEAR = 8 };
enum { SERIALIO_READ = 0, SERIALIO_WRITE = 1 };

// Null when the device does not exist or is open already.
PLATSERIAL *platserialopen(const char *name);
void platserialclose(PLATSERIAL *device);
int platserialgetstate(PLATSERIAL *device, PLATSERIALSTATESTRUCT *state);
int platserialsetstate(PLATSERIAL *device, const PLATSERIALSTATESTRUCT *state);
// A read gives up waiting for more after this many ms once it has data.
int platserialsettimeout(PLATSERIAL *device, uint32_t readtotalms);
int platserialescape(PLATSERIAL *device, int function);
int platserialmodemstatus(PLATSERIAL *device, uint32_t *status);
// Cancels the transfers named and empties the buffers named.
int platserialpurge(PLATSERIAL *device, int flags);
// Starts a transfer: 1 done at once (*done bytes), 0 pending. A pending
// read fills the buffer only when its result is taken.
int platserialread(PLATSERIAL *device, void *buffer, uint32_t n, uint32_t *done);
int platserialwrite(PLATSERIAL *device, const void *data, uint32_t n, uint32_t *done);
// The result of the pending transfer: 1 finished (*done bytes), 0 still
// pending, -1 none pending.
int platserialresult(PLATSERIAL *device, int which, uint32_t *done);
// Called (from any thread, outside the platform's locks) when a pending
// transfer of the device may finish.
void platserialnotify(PLATSERIAL *device, void (*function)(void *), void *argument);

// The machine's serial devices in COM order, read from a folder laid out as
// /sys/class/tty: up to max /dev paths into paths; the number found.
enum { PLATSERIAL_PATH = 64 };
int platserialscan(const char *classfolder, char (*paths)[PLATSERIAL_PATH], int max);
// Tests: these paths stand for COM1, COM2, ... in place of the machine's
// devices (none when count is 0); a count below 0 goes back to the machine.
void platserialdevices(const char *const *paths, int count);

// The in-memory cable: ports a and b (0-based) exist, wired to each other as a
// null-modem cable (data crossed, DTR to the other end's carrier detect).
int platnullserialpair(int a, int b);
// The settings a port was last given (tests).
int platnullserialstate(int port, PLATSERIALSTATESTRUCT *state, uint32_t *readtotalms);
void platnullserialreset(void);

#endif
