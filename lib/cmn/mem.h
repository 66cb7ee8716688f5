// Memory pools and named blocks: every dynamic block of the system comes from
// here. Also the block checks, memory moves and fills, whole pages from the
// operating system and the machine's memory readings.
#ifndef LIB_CMN_MEM_H
#define LIB_CMN_MEM_H

#include <cstddef>
#include <cstdint>

// Memory flags. Bits 0-3 pick the pool; the rest are request options or are
// kept in a block's header.
enum {
    MEM_POOLMASK = 0x000F,
    MEM_TOP      = 0x0010, // carve the block from the top of the free block found
    MEM_LARGEST  = 0x0020, // take the largest free block, not the smallest fit
    MEM_NAMED    = 0x0100, // the block keeps its name after its trailer
    MEM_SENTINEL = 0x0200, // "BEND" right after the data
    MEM_SOURCE   = 0x0400, // source path and line after the sentinel position
    MEM_ZEROWORD = 0x0800, // the word after the source line is set to zero
    MEM_FREE     = 0x4000, // on the free list
    MEM_MARKER   = 0x8000, // one of the pool's LOW and HIGH markers
};

enum {
    MEM_MAXPOOLS   = 16,
    MEM_RAMSIZE    = 16777216, // the RAM pool made by initmem
    MEM_SPLITSLACK = 64,       // a free block is split only when more is left over
};

// The 16-byte header in front of every block, reserved, free or marker. The
// links are byte offsets from the pool's base (its LOW marker), so that the
// header keeps its size with 64-bit pointers; MEM_NOLINK ends a chain.
// Packed: a pool may use any power-of-two alignment.
enum : uint32_t { MEM_NOLINK = 0xFFFFFFFFu };
struct __attribute__((packed)) MEMBLOCKSTRUCT {
    char tag[2];    // "MB" reserved or marker, "FB" free, 0 while being taken off
    uint16_t flags;
    int32_t size;   // reserved: as asked; free: bytes to the next header
    uint32_t next;  // following block in address order
    uint32_t prev;  // preceding block in address order
};
static_assert(sizeof(MEMBLOCKSTRUCT) == 16, "block header is 16 bytes");

// The pool record, in the data area of the pool's LOW marker (68 bytes, as
// the marker's size says). The free list's head sentinel ("SB", size 0) sits
// at sentinels[0] and its tail sentinel (size 0x7FFFFFFF) at sentinels[8];
// the two overlap, each using only the fields the list walk touches: the
// head's link to the next free block and the tail's link to the previous.
struct __attribute__((packed)) MEMPOOLSTRUCT {
    char name[8];
    uint32_t first;         // offset of the LOW marker (0)
    uint32_t last;          // offset of the HIGH marker
    uint8_t sentinels[32];
    int32_t alignment;      // a power of two
    int32_t extras;         // trailer bytes after each block's data
    int32_t flags;          // MEM_NAMED | MEM_SENTINEL | MEM_SOURCE as chosen
    void *lock;             // the pool's recursive lock, or null
};
static_assert(sizeof(MEMPOOLSTRUCT) == 68, "pool record is 68 bytes");

// The pool table, indexed by pool number; entry 1 repeats entry 0 for RAM.
extern MEMPOOLSTRUCT *mempools[MEM_MAXPOOLS];

// Pools.
int32_t createmempool(int number, const char *name, void *start, int32_t length, int32_t alignment,
                      int32_t extras, int sentinel, int sourceline, int names, int lock);
int32_t initmem(void);
int32_t initmemsize(int32_t length);
int32_t makerampool(void *region, int32_t length);
void exitmem(void);
// A module that keeps a block of the RAM pool in a static word registers a
// function that gives the block back and forgets it; exitmem runs each one
// while the pool still stands, before the region goes, so that no word is
// left pointing into freed memory. Registering the same function again
// does nothing; at most MEM_EXITHOOKS.
enum { MEM_EXITHOOKS = 16 };
typedef void (*MEMEXITHOOK)(void);
void addmemexithook(MEMEXITHOOK hook);
void resetmempools(void);
void deletemempool(int number);
int freepoolnumber(void);
void freeallmem(int number);

// Blocks. Data addresses throughout; null is never a block.
void *reservememadr(const char *name, int32_t size, int flags);
void *reservemem(int32_t size);
int freememadr(void *block); // 1 when released, 0 for null or a refused block
int freemem(void *block);
void *resize(void *block, int32_t newsize);
int32_t blocksize(const void *block);
inline int32_t memblocksize(const void *block) { return blocksize(block); }
char *blockname(const void *block);
int blockflags(const void *block);
int32_t poolextras(int number);
int32_t blockextras(const char *name, int flags);
int32_t largestfreeblock(void);
// The source path and line a block recorded (flag MEM_SOURCE), or null.
const char *blocksource(const void *block, int *line);

// Walking a pool: a block's header from its data address, and its
// neighbours in address order (null past the markers).
MEMBLOCKSTRUCT *memblockheader(const void *block);
MEMBLOCKSTRUCT *memnextblock(const MEMBLOCKSTRUCT *header);
MEMBLOCKSTRUCT *memprevblock(const MEMBLOCKSTRUCT *header);
// A free block's neighbours on its pool's size-ordered free list (null at the
// ends), and the first (smallest) free block of a pool.
MEMBLOCKSTRUCT *memfirstfree(int number);
MEMBLOCKSTRUCT *memnextfree(const MEMBLOCKSTRUCT *header);
// The live record of pool `number` (null when there is none or it was
// deleted), a block of it by offset (null for MEM_NOLINK), and its lock.
MEMPOOLSTRUCT *mempoolof(int number);
MEMBLOCKSTRUCT *mempoolblock(const MEMPOOLSTRUCT *pool, uint32_t offset);
void lockmempool(const MEMPOOLSTRUCT *pool);
void unlockmempool(const MEMPOOLSTRUCT *pool);

// Checks.
uint16_t memcrc(const void *address, long length);
int checkblock(const MEMBLOCKSTRUCT *header); // 2 unchecked, 1 sound, 0 corrupted
int validatemem(int number);
int validateallmem(void);
void dumpmem(int number);
void dumpdefaultmem(void);

// Moves and fills. Counts of zero or less do nothing.
void movemem(const void *source, void *destination, long count);
void clearmem(void *destination, long count);
void fillmem(void *destination, long count, uint32_t pattern);
void fillmem8(void *destination, long count, int byte);
void fillmem16(void *destination, long count, int word);
void zeromem(void *destination, long count);

// Whole pages from the operating system. The page size is asked once, by the
// first pagealloc, and kept in mempagesize (0 before).
extern long mempagesize;
void *pagealloc(size_t *length);
void pagefree(void *address);
void touchmempages(const void *address, long length, long stride);

// The machine's memory, in bytes. The readings come through a replaceable
// reader (tests inject their own); the default one parses /proc/meminfo.
struct MEMSTATUSSTRUCT {
    uint64_t total;     // MemTotal
    uint64_t available; // MemAvailable (MemFree when the kernel lacks it)
    uint64_t swapfree;  // SwapFree
};
typedef int (*MEMSTATUSREADER)(MEMSTATUSSTRUCT *status); // 1 when read
extern MEMSTATUSREADER memstatusreader;
int readmeminfo(MEMSTATUSSTRUCT *status);
int parsememinfo(const char *text, size_t length, MEMSTATUSSTRUCT *status);

uint32_t memorystatus(void);     // available page file: free physical + free swap
uint32_t physicalmemory(void);
// The total as last read by any of these (read now when none has been):
// for what asks often, as the touch of the pool's pages does.
uint32_t knownphysicalmemory(void);
uint32_t freephysicalmemory(void);
uint32_t unlockedphysicalmemory(void);

#endif
