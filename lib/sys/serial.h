// Serial ports: 16 at most, each with two 512-byte rings, in and out. A
// single serial thread keeps every open port reading and writing and does
// the purges and closes asked of it; the rest of the program just copies
// bytes to and from the rings while holding the serial lock. The game
// uses it to find which ports exist.
#ifndef LIB_SYS_SERIAL_H
#define LIB_SYS_SERIAL_H

#include <cstdint>

#include "platform/serial.h"

enum { SERIAL_PORTS = 16, SERIAL_RING = 512 };

// Requests to the serial thread.
enum { SERIALREQ_NONE, SERIALREQ_START, SERIALREQ_PURGEIN, SERIALREQ_PURGEOUT, SERIALREQ_CLOSE };

// One open port: the memory block "serialbuf".
struct SERIALPORTSTRUCT {
    int32_t request;
    PLATSERIAL *handle;
    int32_t readpending;
    int32_t inread;     // 0..511
    int32_t incount;    // bytes available
    uint32_t inlast;    // bytes of the last read
    uint8_t inring[SERIAL_RING];
    int32_t writepending;
    int32_t outread;
    int32_t outcount;
    uint32_t outlast;   // bytes of the last write
    uint8_t outring[SERIAL_RING];
};

// The baud rates of the rate codes 0..15; larger values are rates.
extern const uint32_t serialbauds[16];

int serialopen(int port);
int serialattach(int port, PLATSERIAL *handle);
void serialclose(int port);
void serialcloseall(void);
int isportopen(int port);
void serialset(int port, uint32_t rate, int parity, int stopbits, int databits);
void serialsetdtr(int port);
void serialcleardtr(int port);
int serialcarrier(int port);
void serialpurgein(int port);
void serialpurgeout(int port);
int serialwrite(int port, int n, const void *data);
int serialsend(int port, int n, const void *data);
int serialsendwait(int port, int n, const void *data, int ticks);
int serialoutcount(int port);
int serialoutfree(int port);
int serialincount(int port);
int serialpeek(int port, int n, void *buffer);
int serialget(int port, int n, void *buffer);
int serialgetwait(int port, int n, void *buffer);
int serialgetall(int port, int n, void *buffer);
int waitserialin(int port, int n, void *buffer, int ticks);
void serialtestfill(int port, int n);
void serialstatus(int port, int32_t *inread, int32_t *incount, int32_t *readpending, int32_t *outread,
                  int32_t *outcount, int32_t *writepending);

// 1 while the serial thread runs (tests).
int serialthreadrunning(void);

#endif
