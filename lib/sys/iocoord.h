// Read coordination ("win\iocoord"). Music and speech stream while the game
// loads: before a blocking read the loader (prepareread, lib/cmn/loadfile.h)
// asks the audio streamer, its read service, to queue enough sound to
// outlast the read, and waits for the answer, which the streamer gives
// through wakereadservice. Setting a read service connects the loader's
// prepareread to this module.
#ifndef LIB_SYS_IOCOORD_H
#define LIB_SYS_IOCOORD_H

typedef void (*READSERVICE)(int milliseconds);
void setreadservice(READSERVICE service);
void runreadservice(int milliseconds);
// Waits until no loader is inside the read service: a module that removed
// its service waits here before it frees what the service uses.
void awaitreadservice(void);
void wakereadservice(int unused = 0);
int readservicedone(void);
// Waits for the streamer's answer. The wait is bounded: the duration last
// asked for plus one second. 1 when answered, 0 on time-out.
int waittopupstream(void);

#endif
