// CD streaming ("snd\cdstream"): a chunked file (or part of an archive)
// kept flowing from the disc into a ring buffer by a reader thread of its
// own; the game thread never has to wait on the drive.
//
// The reader thread and the open file belong to one primary stream; the
// secondary streams use them too, each taking the chunks of the tags it
// claims, so several consumers read one interleaved file (a movie's
// pictures and its sound). The reader works through a queue of requests:
// open, seek, go on with the next file, purge.
//
// A chunk, on disc and in the ring: tag (4 bytes), size (4 bytes,
// little-endian, counting these 8), payload. Inside the ring the tag can
// also be a marker: -1 wrap to the buffer start, -2 handed back by the
// consumer, -3 end of stream (an 8-byte chunk).
#ifndef LIB_SND_CDSTREAM_H
#define LIB_SND_CDSTREAM_H

#include <atomic>
#include <cstdint>

#include "lib/cmn/file.h"
#include "lib/sys/threads.h"

enum {
    CDSTREAM_WRAP = -1,
    CDSTREAM_CONSUMED = -2,
    CDSTREAM_ENDMARK = -3,
    CDSTREAM_NAMEBYTES = FILE_BUILTBYTES, // a file built on a data folder, and its zero
    CDSTREAM_DEFAULTBLOCKS = 8,
};

// Request kinds.
enum {
    CDREQ_OPEN = 1,         // open, discard everything buffered, read from the start
    CDREQ_LOOP = 2,         // discard what follows the read position, read at the offset
    CDREQ_RESET = 11,       // every ring empty; the caller waits
    CDREQ_OPENRESET = 13,   // open, every ring empty, read from the start; the caller waits
    CDREQ_SEEK = 16,        // read at the offset, keeping what is buffered
    CDREQ_NEXT = 17,        // open, keeping what is buffered, read from the start
    CDREQ_OPENWAIT = 18,    // open discarding what is buffered, then wait
    CDREQ_SWITCH = 19,      // open keeping what is buffered, then wait
    CDREQ_OPENRESETWAIT = 20, // open, every ring empty, then wait; the caller waits
};

// Reader states besides the request kinds it is serving.
enum { CDSTATE_READING = 3, CDSTATE_IDLE = 7, CDSTATE_QUIT = 8 };
// Command word.
enum { CDCOMMAND_NONE = 0, CDCOMMAND_QUIT = 8, CDCOMMAND_INTERRUPT = 15 };

struct CDREQUESTSTRUCT {
    char name[CDSTREAM_NAMEBYTES];
    int32_t parameter;
    int32_t kind;
    CDREQUESTSTRUCT *link;
};

struct CDSTREAMSTRUCT {
    uint8_t *buffer;
    int32_t buffersize; // bytes chunks may use; a marker fits past them
    // Ring positions, byte offsets from buffer: the oldest chunk not yet
    // reclaimed, the next chunk for the consumer, where the reader appends
    // whole chunks, and (primary) the end of the raw bytes read past it.
    int32_t reclaim, read, write, blockpos;
    int32_t buffered;   // payload not yet handed out
    int32_t handedout;  // payload handed out and not yet reclaimed
    // The file section (primary): offsets in the file of the section's
    // base and end, the byte at write, and the byte at blockpos.
    std::atomic<int> file; // the reader's; request callers test it
    int32_t filesize, base, dataoffset, endoffset, readoffset;
    int32_t readsize, blocksize, requestedreadsize;
    std::atomic<int> state;
    std::atomic<int> command;
    std::atomic<int> waiting; // the reader waits for the consumer to free room
    std::atomic<int> paused;  // kept, not consulted
    CDREQUESTSTRUCT *head, *tail, *current, *freelist;
    CDREQUESTSTRUCT *requests; // the pool, after the record
    int32_t requestcount;
    CDSTREAMSTRUCT *primary;   // itself for a primary stream
    CDSTREAMSTRUCT *next;      // the chain of secondary streams
    uint32_t tagvalue, tagmask;
    MUTEXSTRUCT *lock;
    EVENTSTRUCT *wake;         // wakes the reader
    EVENTSTRUCT *answer;       // the reader answered
    int strict;                // chunk-size errors are fatal
    THREADSTRUCT thread;
    // Hand-offs to the reader on the virtual clock (cdstream.cpp): the
    // hand-offs made, the last one the reader has fully served, and the
    // reader gone. Under the module's settle lock.
    uint32_t handoffs, served;
    int readergone;
};

// The chunk address getstreamchunk gives at the end of the stream.
#define CDSTREAM_END ((uint8_t *)(intptr_t)-1)

void setstreamblocks(int n);
// Keeps the reader thread when the primary stream is deleted, to serve the
// next primary stream, for a program that opens thousands of streams one
// after another (starting a thread costs more than reading a short movie).
// Off by default: each primary stream starts its reader and ends it. Off
// again ends a kept reader that waits.
void keepstreamreader(int keep);
CDSTREAMSTRUCT *newcdstream(int buffersize, int readsize, int memflags);
int initcdstream(CDSTREAMSTRUCT *stream, int buffersize, int readsize, int strict);
CDSTREAMSTRUCT *newseccdstream(uint32_t tagvalue, uint32_t tagmask, int buffersize, int memflags);
void delstream(CDSTREAMSTRUCT *stream);

// Requests: 1 when queued, 0 when no request record is free (fatal when
// strict) or there is no stream.
int startstream(CDSTREAMSTRUCT *stream, const char *name, int kind, int32_t parameter, int interrupt, int strict);
int purgestartstream(CDSTREAMSTRUCT *stream, const char *name, int kind, int32_t parameter, int strict);
int restartstream(CDSTREAMSTRUCT *stream, const char *name);
// Drops every queued request; how many.
int purgestream(CDSTREAMSTRUCT *stream);
int freestreamblocks(CDSTREAMSTRUCT *stream);
int streamroom(CDSTREAMSTRUCT *stream, int n);

// The next whole chunk, 0 when none is ready, CDSTREAM_END at the end.
uint8_t *getstreamchunk(CDSTREAMSTRUCT *stream);
void freestreamchunk(CDSTREAMSTRUCT *stream, uint8_t *chunk);

// 1 when no stream exists, or the reader is idle with nothing queued.
int streamidle(void);
int streamfinished(CDSTREAMSTRUCT *stream, uint8_t *result);
int streambuffered(CDSTREAMSTRUCT *stream);
int streamhandedout(CDSTREAMSTRUCT *stream);
int streamwaiting(CDSTREAMSTRUCT *stream);
void streamclearwaiting(CDSTREAMSTRUCT *stream);
void streampause(CDSTREAMSTRUCT *stream, int paused);

// The drive's speed estimate; nothing reads it.
extern int32_t streamspeed[2];
// The drive's reading speed in kilobytes a second, measured on two files
// (each at least 20000 bytes, else fatal), or 218 and 300 unmeasured.
void setstreamspeed(const char *first, const char *second);
void setstreamspeeddefault(void);

#endif
