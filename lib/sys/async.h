// The asynchronous file reader ("win\async"): whole files, or segments of
// one open file, read by a thread of its own as the main thread carries on.
// A caller queues a request and is given its number (never 0). Requests are
// served first in, first out. A finished request waits to be collected by
// number or, when it has a completion function, is reported by a system task
// on the main thread every 4 ticks.
#ifndef LIB_SYS_ASYNC_H
#define LIB_SYS_ASYNC_H

typedef void (*ASYNCCOMPLETE)(int number);

enum {
    ASYNCKIND_FAILED = 0,
    ASYNCKIND_FILE = 1,    // load a whole file
    ASYNCKIND_SETFILE = 2, // open (or close) the segment file
    ASYNCKIND_SEGMENT = 3, // read a segment of the segment file
};

// Starts the reader with 2 x count request slots (stopping a running one
// first). The second and third values of the three-argument form are not
// used.
int initasync(int count);
int initasync(int count, int unused, int unused2);
int delasync(void);
int asyncrunning(void);

int asyncloadfile(const char *name, int flags, ASYNCCOMPLETE completion);
int asyncloadfile(const char *name, int flags);
int asyncloadfileadr(const char *name, void *destination, ASYNCCOMPLETE completion);
int asyncloadfileadr(const char *name, void *destination);
int setasyncfile(const char *name); // null closes the segment file
int asyncloadsegment(int offset, void *destination, int size, ASYNCCOMPLETE completion);
int asyncloadsegment(int offset, void *destination, int size);
int asyncloadsegment(void *destination, int size, ASYNCCOMPLETE completion);
int asyncloadsegment(void *destination, int size);
int asyncloadchunk(void); // not implemented: always a fatal report

// Collects a finished request: its block (a new block for a whole-file load,
// asynccallermemory() for a load into caller memory, null for segments), or
// null when it failed. Null and nothing changes while it is not finished.
void *getasyncreadblock(int number);
// 0 while not collectable; otherwise collects the request (releasing a block
// of its own) and returns 1 for success or -1 for failure.
int getasyncreadstatus(int number);
// Looks without collecting: 0 pending or being read, 1 finished, -1 failed
// or not held (never queued, cancelled or already collected).
int asyncreadstate(int number);
// Cancels request number: removed when pending; failed and collected when
// being read or finished. Requests with other numbers are left alone.
int cancelasyncload(int number);

// The value getasyncreadblock returns for a load into caller memory.
void *asynccallermemory(void);

#endif
