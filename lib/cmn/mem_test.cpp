/*
 * Checks the pool allocator, the fills and moves, the page calls and the machine memory readings.
 * Most pool tests build a pool with makepool, act on it and then call checkpool, which walks the
 * address chain and the free list and holds them against each other. Where a fatal report is
 * expected, a FatalHookScope lets it arrive as a FatalError exception; with checkswitch at 0 the
 * same mistakes give a quiet null or 0 instead. The pool table, checkswitch, reportpath,
 * reportline and memstatusreader are globals shared by the tests, so the Mem fixture clears the
 * table and restores checkswitch, and the tests that replace the reader put it back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// ---------------------------------------------------------------------------
// Helpers: a pool over a vector, and a full structural check of a pool.

static uint8_t *dataof(MEMBLOCKSTRUCT *h) { return (uint8_t *)h + 16; }

// The uint64_t elements align the region to 8 bytes, and the extra one covers a length that is no
// multiple of 8. The trailer size picks the options: 4 bytes or more turn the sentinel on, 12 or
// more the source line too, so the default 16 has both and a further word. The vector has to
// outlive the pool, whose headers and record lie inside it. The result is the size of the pool's
// single free block.
static int32_t makepool(std::vector<uint64_t> &region, int number, int32_t length, int32_t alignment = 8,
                        int32_t extras = 16, int names = 1, int lock = 1, const char *name = "TEST")
{
    region.assign((size_t)length / 8 + 1, 0);
    return createmempool(number, name, region.data(), length, alignment, extras, extras >= 4, extras >= 12,
                         names, lock);
}

// The pool must be live: mempoolof gives null for a missing or deleted one, and the record is read
// at once.
static MEMBLOCKSTRUCT *lowof(int n)
{
    MEMPOOLSTRUCT *p = mempoolof(n);
    return mempoolblock(p, p->first);
}

static MEMBLOCKSTRUCT *highof(int n)
{
    MEMPOOLSTRUCT *p = mempoolof(n);
    return mempoolblock(p, p->last);
}

// Follows the next links from LOW until memnextblock gives null past HIGH. Both markers are in the
// result, so a pool with nothing reserved gives three entries: LOW, one free block, HIGH.
static std::vector<MEMBLOCKSTRUCT *> chainof(int n)
{
    std::vector<MEMBLOCKSTRUCT *> v;
    for (MEMBLOCKSTRUCT *b = lowof(n); b != nullptr; b = memnextblock(b))
        v.push_back(b);
    return v;
}

// The list runs from smallest to largest, so front() is the smallest free block and back() the
// largest; the tests rely on that order.
static std::vector<MEMBLOCKSTRUCT *> freelistof(int n)
{
    std::vector<MEMBLOCKSTRUCT *> v;
    for (MEMBLOCKSTRUCT *b = memfirstfree(n); b != nullptr; b = memnextfree(b))
        v.push_back(b);
    return v;
}

// Rounds a non-negative v up to a multiple of a: roundup(123, 8) is 130 / 8 * 8 = 128, and
// roundup(520, 8) stays 520. The 64-bit sum leaves room for sizes near the 32-bit limit.
static int64_t roundup(int64_t v, int a) { return (v + a - 1) / a * a; }

// Room of a reserved block: bytes from its data to the next header.
static int64_t roomof(MEMBLOCKSTRUCT *h)
{
    return (uint8_t *)memnextblock(h) - dataof(h);
}

// The chain tiles the pool from LOW to HIGH with consistent back links, no
// two free blocks touch, each block has room for its data and trailer, and
// the free list holds exactly the free blocks, smallest first.
static void checkpool(int n)
{
    // A failed ASSERT returns from this helper alone; the test that called it carries on.
    MEMPOOLSTRUCT *pool = mempoolof(n);
    ASSERT_NE(pool, nullptr);
    std::vector<MEMBLOCKSTRUCT *> chain = chainof(n);
    ASSERT_GE(chain.size(), 3u);
    ASSERT_EQ(chain.front(), lowof(n));
    ASSERT_EQ(chain.back(), highof(n));
    ASSERT_TRUE(chain.front()->flags & MEM_MARKER);
    ASSERT_TRUE(chain.back()->flags & MEM_MARKER);
    std::set<MEMBLOCKSTRUCT *> freeinchain;
    // The loop skips the first and last entries, since the markers follow other rules than the
    // blocks between them.
    for (size_t i = 1; i + 1 < chain.size(); i++) {
        MEMBLOCKSTRUCT *b = chain[i];
        ASSERT_GT(b, chain[i - 1]);
        ASSERT_EQ(memprevblock(b), chain[i - 1]);
        ASSERT_FALSE(b->flags & MEM_MARKER);
        int64_t room = (uint8_t *)chain[i + 1] - dataof(b);
        if (b->flags & MEM_FREE) {
            ASSERT_EQ(std::string(b->tag, 2), "FB");
            // The braces pass a copy of the field, which in a packed header need not be aligned. A
            // free block's size is its whole room, while a reserved block records the size asked
            // for.
            ASSERT_EQ(int32_t{b->size}, room);
            ASSERT_FALSE(chain[i - 1]->flags & MEM_FREE) << "two free blocks touch";
            freeinchain.insert(b);
        } else {
            ASSERT_EQ(std::string(b->tag, 2), "MB");
            const char *name = blockname(dataof(b));
            int64_t trailer = pool->extras + (name != nullptr ? (int64_t)strlen(name) + 1 : 0);
            // Data under 8 bytes counts as 8, so an unnamed empty block with a 16-byte trailer
            // needs 24. The room may be larger than the need, because a surplus of up to 64 bytes
            // stays in the block rather than being split off.
            ASSERT_LE(roundup(std::max(int32_t{b->size}, int32_t{8}) + trailer, pool->alignment), room);
        }
    }
    std::vector<MEMBLOCKSTRUCT *> list = freelistof(n);
    ASSERT_EQ(std::set<MEMBLOCKSTRUCT *>(list.begin(), list.end()), freeinchain);
    // The set comparison finds a missing or foreign block but hides repeats; comparing the counts
    // catches a block that is on the list twice.
    ASSERT_EQ(list.size(), freeinchain.size());
    for (size_t i = 1; i < list.size(); i++)
        ASSERT_LE(int32_t{list[i - 1]->size}, int32_t{list[i]->size});
    ASSERT_EQ(validatemem(n), 1);
}

// Every test starts with an empty table and leaves none of its locks behind.
class Mem : public testing::Test {
protected:
    std::vector<uint64_t> region, other; // pool memory outlives the pools
    // Runs before the fixture's vectors are destroyed, while the pool memory still exists. The
    // switch is restored here because a failed ASSERT may leave a test with it at 0. The call to
    // exitmem precedes the reset, which would clear the table entries that lead to the RAM pool.
    void TearDown() override
    {
        checkswitch = 1;
        exitmem();
        resetmempools();
    }
};

// ---------------------------------------------------------------------------
// Pools.

TEST_F(Mem, CreateLaysMarkersAndOneFreeBlockWithMarkerNamesInsideTheRegion)
{
    // The record's name field has 8 bytes, which leaves 7 characters and the terminator. SEVENCH
    // just fits, and TOOLONGNAME is cut to TOOLONG in the marker names.
    struct {
        const char *name;
        const char *low, *high;
    } cases[] = {{"RAM", "RAM LOW", "RAM HIGH"}, {"SEVENCH", "SEVENCH LOW", "SEVENCH HIGH"},
                 {"TOOLONGNAME", "TOOLONG LOW", "TOOLONG HIGH"}, {"", " LOW", " HIGH"}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t length = 4096;
        int32_t size = makepool(region, 3, length, 8, 16, 1, 1, c.name);
        uint8_t *start = (uint8_t *)region.data();
        std::vector<MEMBLOCKSTRUCT *> chain = chainof(3);
        ASSERT_EQ(chain.size(), 3u);
        EXPECT_EQ((uint8_t *)chain[0], start);
        EXPECT_EQ(int32_t{chain[0]->size}, 68);
        EXPECT_EQ(chain[0]->flags & 0x8000, 0x8000);
        // 0x8010 is MEM_MARKER with MEM_TOP: the HIGH marker carries both flags.
        EXPECT_EQ(chain[2]->flags & 0x8010, 0x8010);
        EXPECT_STREQ(blockname(dataof(chain[0])), c.low);
        EXPECT_STREQ(blockname(dataof(chain[2])), c.high);
        char *high = blockname(dataof(chain[2]));
        // The HIGH marker is the last block, so its name must end inside the region; the 1 counts
        // the terminator.
        EXPECT_LE(high + strlen(high) + 1, (char *)start + length);
        EXPECT_GE((uint8_t *)chain[1], start + 92 + 16);
        EXPECT_EQ(int32_t{chain[1]->size}, size);
        EXPECT_EQ(freelistof(3), std::vector<MEMBLOCKSTRUCT *>{chain[1]});
        checkpool(3);
        deletemempool(3);
    }
}

TEST_F(Mem, CreateRefusesBadValues)
{
    FatalHookScope scope;
    struct {
        int32_t length, alignment, extras;
        int sentinel, source;
    } cases[] = {
        {4096, 3, 16, 1, 1},   // alignment not a power of two
        {4096, 0, 16, 1, 1},   //
        {4096, 8, -1, 0, 0},   // negative extras
        {4096, 8, 2, 1, 0},    // no room for the sentinel
        {4096, 8, 8, 1, 1},    // no room for the source line
        {120, 8, 16, 1, 1},    // region too small for markers and a block
        {-4096, 8, 16, 1, 1},
    };
    region.assign(1024, 0);
    for (auto &c : cases) {
        SCOPED_TRACE(c.length * 1000 + c.alignment);
        checkswitch = 1;
        EXPECT_THROW(createmempool(2, "BAD", region.data(), c.length, c.alignment, c.extras, c.sentinel,
                                   c.source, 1, 1),
                     FatalError);
        // The same values are tried again with the checks off: creation then returns 0, and the
        // table entry must still be null after both attempts.
        checkswitch = 0;
        EXPECT_EQ(createmempool(2, "BAD", region.data(), c.length, c.alignment, c.extras, c.sentinel,
                                c.source, 1, 1),
                  0);
        EXPECT_EQ(mempools[2], nullptr);
    }
}

TEST_F(Mem, RamPoolServesPoolsZeroAndOne)
{
    int32_t size = initmemsize(1 << 20);
    ASSERT_GT(size, (1 << 20) - 256);
    ASSERT_EQ(mempools[1], mempools[0]);
    EXPECT_EQ(mempoolof(0)->alignment, 8);
    EXPECT_EQ(poolextras(0), 16);
    EXPECT_EQ(largestfreeblock(), size);

    // Pool number 1 shares the record of pool 0, yet the block keeps the number it was asked with.
    // The 0x0700 tested below is MEM_NAMED, MEM_SENTINEL and MEM_SOURCE together.
    void *a = reservememadr("one", 100, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(blockflags(a) & 15, 1);
    EXPECT_EQ(blockflags(a) & 0x0700, 0x0700);
    EXPECT_EQ(freememadr(a), 1);
    ASSERT_EQ(freelistof(0).size(), 1u);
    // One free block of the starting size shows that the release merged the block back and lost no
    // bytes.
    EXPECT_EQ(freelistof(0)[0]->size, size);
    checkpool(0);

    exitmem();
    EXPECT_EQ(mempools[0], nullptr);
    EXPECT_EQ(mempools[1], nullptr);
    EXPECT_EQ(reservemem(8), nullptr);
    EXPECT_EQ(largestfreeblock(), 0);
    // The pool can be made again after exitmem. Its markers cost the same at both lengths, so the
    // free size grows by exactly the difference in length, 16777216 - 1048576 = 15728640 bytes.
    EXPECT_EQ(initmem(), size + (MEM_RAMSIZE - (1 << 20)));
}

TEST_F(Mem, PoolTableDeleteResetAndFreeAll)
{
    initmemsize(1 << 16);
    // The RAM pool fills entries 0 and 1, so 2 is the first number left. Once the table is full
    // the answer is 16, which is MEM_MAXPOOLS and no valid pool number.
    EXPECT_EQ(freepoolnumber(), 2);
    std::vector<uint64_t> regions[14];
    for (int i = 2; i < 16; i++)
        makepool(regions[i - 2], i, 1024);
    EXPECT_EQ(freepoolnumber(), 16);

    void *a = reservememadr("a", 40, 5);
    void *b = reservememadr("b", 40, 5);
    ASSERT_NE(b, nullptr);
    freeallmem(5);
    std::vector<MEMBLOCKSTRUCT *> chain = chainof(5);
    ASSERT_EQ(chain.size(), 3u);
    // Block a was the first one carved, from the bottom of the free block, so the single free
    // block left by freeallmem starts at the same address.
    EXPECT_EQ(dataof(chain[1]), (uint8_t *)a);
    checkpool(5);
    {
        // A block released by freeallmem is no block any more.
        FatalHookScope scope;
        EXPECT_THROW(freememadr(b), FatalError);
    }

    deletemempool(5);
    EXPECT_NE(mempools[5], nullptr); // the entry stays, the record is gone
    EXPECT_EQ(mempoolof(5), nullptr);
    EXPECT_EQ(reservememadr(nullptr, 8, 5), nullptr);
    // A deleted pool has nothing to check and counts as sound, so it does not make the validation
    // fail.
    EXPECT_EQ(validatemem(5), 1);

    resetmempools();
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(mempools[i], nullptr);
    // With the whole table empty the answer is 1, not 0: entry 0 is not offered.
    EXPECT_EQ(freepoolnumber(), 1);
}

// ---------------------------------------------------------------------------
// Reserving.

TEST_F(Mem, ZeroBytesTakeRoomForEightAndRecordZero)
{
    makepool(region, 2, 4096, 8, 16, 0);
    void *a = reservememadr(nullptr, 0, 2);
    void *b = reservememadr(nullptr, 0, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(blocksize(a), 0);
    // The step from a to b is the room for 8 bytes, the 16-byte trailer and the header of b, 40 in
    // all.
    EXPECT_EQ((uint8_t *)b - (uint8_t *)a, 16 + 8 + 16);
    // The recorded size is 0, so the sentinel starts at the data address itself. The 8 bytes are a
    // minimum of room and do not move the trailer.
    EXPECT_EQ(memcmp(a, "BEND", 4), 0);
    checkpool(2);
}

TEST_F(Mem, SplitsOnlyWhenMoreThan64BytesAreLeft)
{
    // Alignment 1 lets the leftover be exactly 64 or 65 bytes.
    makepool(region, 2, 8192, 1, 16, 0);
    void *a = reservememadr(nullptr, 200, 2);
    // The guard stays reserved so that a, once freed, cannot merge with the large free block
    // behind it and remains a hole of 200 + 16 = 216 bytes.
    void *guard = reservememadr(nullptr, 8, 2);
    ASSERT_NE(guard, nullptr);
    freememadr(a);
    // A copy: the packed header's field may lie unaligned in this pool.
    int32_t freesize = memblockheader(a)->size;
    ASSERT_EQ(freesize, 216);
    struct {
        int32_t size;
        // The sizes are 136 and 135. With the trailer they need 152 and 151 of the 216 bytes,
        // leaving 64, which stays in the block, and 65, which is split off. The new free block
        // spends 16 of its 65 bytes on its header and records 49.
        bool split;
    } cases[] = {{216 - 16 - 64, false}, {216 - 16 - 65, true}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.size);
        void *p = reservememadr(nullptr, c.size, 2);
        ASSERT_EQ(p, a);
        MEMBLOCKSTRUCT *next = memnextblock(memblockheader(p));
        if (c.split) {
            EXPECT_TRUE(next->flags & MEM_FREE);
            EXPECT_EQ(int32_t{next->size}, 65 - 16);
            EXPECT_EQ(dataof(memnextblock(next)), (uint8_t *)guard);
        } else {
            EXPECT_EQ(dataof(next), (uint8_t *)guard);
        }
        checkpool(2);
        freememadr(p);
    }
}

TEST_F(Mem, FreeingBetweenTwoFreeBlocksLeavesOneSpanningAll)
{
    // The rooms are 120, 216 and 320 bytes for a, b and c, and d keeps c from merging with the
    // free space at the end. Freeing b last joins its two neighbours: 120 + 16 + 216 + 16 + 320 =
    // 688 bytes, where the two absorbed headers become free space.
    makepool(region, 2, 8192);
    void *a = reservememadr(nullptr, 100, 2);
    void *b = reservememadr(nullptr, 200, 2);
    void *c = reservememadr(nullptr, 300, 2);
    void *d = reservememadr(nullptr, 8, 2);
    freememadr(a);
    freememadr(c);
    EXPECT_EQ(freelistof(2).size(), 3u);
    EXPECT_EQ(freememadr(b), 1);
    std::vector<MEMBLOCKSTRUCT *> list = freelistof(2);
    ASSERT_EQ(list.size(), 2u);
    MEMBLOCKSTRUCT *merged = memblockheader(a);
    EXPECT_EQ(list[0], merged);
    EXPECT_EQ(memnextblock(merged), memblockheader(d));
    EXPECT_EQ(int32_t{merged->size}, (uint8_t *)memblockheader(d) - (uint8_t *)a);
    checkpool(2);
}

TEST_F(Mem, ChoosesSmallestFitNewestFirstOrTheLargest)
{
    // The 8-byte blocks between the others stay reserved, so the three released blocks remain
    // separate holes of 120, 320 and 320 bytes. A request for 250 needs 272 and leaves 48, too
    // little to split, so it uses up a whole hole and the next request must go to the other one.
    makepool(region, 2, 16384);
    void *small = reservememadr(nullptr, 100, 2);
    reservememadr(nullptr, 8, 2);
    void *a = reservememadr(nullptr, 300, 2);
    reservememadr(nullptr, 8, 2);
    void *b = reservememadr(nullptr, 300, 2);
    reservememadr(nullptr, 8, 2);
    freememadr(small);
    freememadr(a);
    freememadr(b);

    // Equal sizes: the one freed last comes first.
    EXPECT_EQ(reservememadr(nullptr, 250, 2), b);
    EXPECT_EQ(reservememadr(nullptr, 250, 2), a);
    // The 100-byte hole fits 80 but not 120.
    EXPECT_EQ(reservememadr(nullptr, 80, 2), small);
    // The hole is given back so that the next request misses it for its size, 120 + 16 = 136
    // against 120 bytes, and not because it is in use.
    freememadr(small);
    void *p = reservememadr(nullptr, 120, 2);
    EXPECT_NE(p, small);
    // The largest free block, even for a small request.
    MEMBLOCKSTRUCT *largest = freelistof(2).back();
    EXPECT_EQ(reservememadr(nullptr, 8, 2 | MEM_LARGEST), dataof(largest));
    // MEM_LARGEST changes which block is tried, not the need to fit: a request beyond the whole
    // pool still gives null.
    EXPECT_EQ(reservememadr(nullptr, 1 << 20, 2 | MEM_LARGEST), nullptr);
    checkpool(2);
}

TEST_F(Mem, TopCarveEndsWhereTheFreeBlockEnded)
{
    makepool(region, 2, 8192);
    MEMBLOCKSTRUCT *space = freelistof(2)[0];
    uint8_t *end = dataof(space) + space->size;
    void *p = reservememadr("top", 500, 2 | MEM_TOP);
    ASSERT_NE(p, nullptr);
    // 500 data bytes, 16 of trailer and 4 for the name with its terminator make 520, already a
    // multiple of 8, so the carved block ends flush with the old free block.
    int64_t need = roundup(500 + 16 + 4, 8);
    EXPECT_EQ((uint8_t *)p + need, end);
    EXPECT_EQ(memnextblock(memblockheader(p)), highof(2));
    std::vector<MEMBLOCKSTRUCT *> list = freelistof(2);
    ASSERT_EQ(list.size(), 1u);
    // The free block keeps its header and just gets shorter, because the new block is cut from its
    // upper end.
    EXPECT_EQ(list[0], space);
    EXPECT_EQ(memnextblock(space), memblockheader(p));
    checkpool(2);
}

TEST_F(Mem, TrailerHoldsSentinelSourceNameAndZeroWord)
{
    makepool(region, 2, 8192);
    // These two globals are what a reservation records as its source, so they are set before the
    // call.
    reportpath = "cmn\\loadfile";
    reportline = 75;
    // The caller also passes MEM_FREE and MEM_MARKER, which belong to the allocator; they must be
    // gone from the stored flags, or the block would pass for a free one or a marker.
    uint8_t *p = (uint8_t *)reservememadr("ZBOXBAT.BIG", 21, 2 | MEM_ZEROWORD | 0x4000 | 0x8000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(blockflags(p), 2 | MEM_ZEROWORD | MEM_NAMED | MEM_SENTINEL | MEM_SOURCE);
    EXPECT_EQ(memcmp(p + 21, "BEND", 4), 0);
    // The trailer follows the 21 data bytes without padding: sentinel at 21, source path and line
    // from 25, zero word at 33, name at 37.
    EXPECT_EQ(memcmp(p + 21 + 12, "\0\0\0\0", 4), 0);
    EXPECT_STREQ(blockname(p), "ZBOXBAT.BIG");
    EXPECT_EQ(blockname(p), (char *)p + 21 + 16);
    int line = 0;
    EXPECT_STREQ(blocksource(p, &line), "cmn\\loadfile");
    EXPECT_EQ(line, 75);
    EXPECT_EQ(checkblock(memblockheader(p)), 1);

    void *unnamed = reservememadr(nullptr, 8, 2);
    EXPECT_EQ(blockflags(unnamed) & MEM_NAMED, 0);
    EXPECT_EQ(blockname(unnamed), nullptr);
    EXPECT_EQ(blockextras("abc", 2), 16 + 4);
    EXPECT_EQ(blockextras(nullptr, 2), 16);

    // A pool without names, sentinel or source keeps none of them.
    other.assign(4096 / 8, 0);
    createmempool(3, "BARE", other.data(), 4096, 4, 0, 0, 0, 0, 0);
    void *q = reservememadr("ignored", 8, 3);
    EXPECT_EQ(blockflags(q), 3);
    EXPECT_EQ(blockname(q), nullptr);
    EXPECT_EQ(blocksource(q, &line), nullptr);
    // Without a sentinel there is nothing to compare, so the block counts as unchecked (2) rather
    // than sound (1).
    EXPECT_EQ(checkblock(memblockheader(q)), 2);
    EXPECT_EQ(blockextras("abc", 3), 0);
    checkpool(2);
    checkpool(3);
}

TEST_F(Mem, ReserveFailuresAreNullOrFatal)
{
    makepool(region, 2, 4096);
    FatalHookScope scope;
    try {
        // A negative size is a caller's mistake and is reported, with the allocator's own name
        // left in reportpath. A pool that is merely exhausted returns null without a report,
        // whatever checkswitch says.
        reservememadr(nullptr, -1, 2);
        ADD_FAILURE() << "no fatal report";
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "reservememadr - BAD SIZE VALUE -1\n");
        EXPECT_STREQ(reportpath, "cmn\\memstd");
    }
    checkswitch = 0;
    EXPECT_EQ(reservememadr(nullptr, -1, 2), nullptr);
    EXPECT_EQ(reservememadr(nullptr, 5000, 2), nullptr);       // exhausted: quiet
    EXPECT_EQ(reservememadr(nullptr, 0x7FFFFFFF, 2), nullptr); // too large to round
    EXPECT_EQ(reservememadr(nullptr, 8, 7), nullptr);          // no such pool
    checkswitch = 1;
    EXPECT_EQ(reservememadr(nullptr, 5000, 2), nullptr);
    checkpool(2);
}

// ---------------------------------------------------------------------------
// Freeing.

TEST_F(Mem, FreeRefusesWhatIsNotAReservedBlock)
{
    makepool(region, 2, 8192);
    void *live = reservememadr("live", 40, 2);
    void *freed = reservememadr("freed", 40, 2);
    void *merged = reservememadr("merged", 40, 2);
    reservememadr("guard", 40, 2);
    // Releasing these two in order makes one free block that starts at freed. The header of merged
    // then lies inside free space, and the guard keeps both from joining the space behind.
    freememadr(freed);
    freememadr(merged); // absorbed into the block before it
    // On a little-endian machine these bytes read as a reserved block's tag with pool number 2, so
    // neither the tag nor the pool number gives the fake away.
    alignas(8) uint8_t fake[64] = {'M', 'B', 2, 0};
    struct {
        const char *what;
        void *block;
    } cases[] = {
        {"free block", freed},
        {"merged block", merged},
        {"LOW marker", dataof(lowof(2))},
        {"HIGH marker", dataof(highof(2))},
        {"outside the pool", fake + 16},
        {"inside a block", (uint8_t *)live + 8},
    };
    std::vector<MEMBLOCKSTRUCT *> before = chainof(2);
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The scope ends before the quiet calls below. With the checks off, the same addresses
            // must be refused through the return value alone.
            FatalHookScope scope;
            checkswitch = 1;
            try {
                freememadr(c.block);
                ADD_FAILURE() << "no fatal report";
            } catch (const FatalError &e) {
                // rfind with position 0 tests that the text begins with the message; the address
                // after it differs from run to run.
                EXPECT_EQ(std::string(e.what()).rfind("freememadr - BAD BLOCK ADR 0x", 0), 0u) << e.what();
            }
        }
        checkswitch = 0;
        EXPECT_EQ(freememadr(c.block), 0);
        EXPECT_EQ(resize(c.block, 8), nullptr);
        checkswitch = 1;
        // The refused calls must leave the same blocks at the same addresses.
        EXPECT_EQ(chainof(2), before);
        checkpool(2);
    }
    EXPECT_EQ(freememadr(nullptr), 0);
    EXPECT_EQ(freemem(live), 1);
    checkpool(2);
}

// ---------------------------------------------------------------------------
// Resizing.

TEST_F(Mem, ResizeToLargestGrowsOverTheFreeNeighbourAndMovesTheTrailer)
{
    makepool(region, 2, 8192);
    reportpath = "cmn\\test";
    reportline = 12;
    uint8_t *a = (uint8_t *)reservememadr("grow", 50, 2);
    void *b = reservememadr(nullptr, 300, 2);
    void *c = reservememadr(nullptr, 8, 2);
    memset(a, 0xA5, 50);
    freememadr(b);
    // The path is changed before the resize, so finding the old one afterwards shows that the
    // trailer was carried along and not recorded anew.
    reportpath = "elsewhere";
    ASSERT_EQ(resize(a, -1), a);
    int64_t room = (uint8_t *)memblockheader(c) - a;
    // A size of -1 asks for as much as fits. The block has 72 bytes, its free neighbour 320 and
    // the header between them 16, so the room is 408; less the 16-byte trailer and "grow" with its
    // terminator, 387 are left for data.
    int32_t size = (int32_t)(room - 16 - 5);
    EXPECT_EQ(blocksize(a), size);
    EXPECT_EQ(memnextblock(memblockheader(a)), memblockheader(c));
    EXPECT_EQ(memcmp(a + size, "BEND", 4), 0);
    EXPECT_STREQ(blockname(a), "grow");
    int line;
    EXPECT_STREQ(blocksource(a, &line), "cmn\\test");
    EXPECT_EQ(line, 12);
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(a[i], 0xA5);
    checkpool(2);
}

TEST_F(Mem, ResizeShrinksSplittingOffTheRest)
{
    makepool(region, 2, 8192);
    uint8_t *a = (uint8_t *)reservememadr("shrink", 400, 2);
    void *guard = reservememadr(nullptr, 8, 2);
    for (int i = 0; i < 400; i++)
        a[i] = (uint8_t)i;
    int64_t room = roomof(memblockheader(a));
    ASSERT_EQ(resize(a, 100), a);
    EXPECT_EQ(blocksize(a), 100);
    EXPECT_STREQ(blockname(a), "shrink");
    EXPECT_EQ(memcmp(a + 100, "BEND", 4), 0);
    MEMBLOCKSTRUCT *rest = memnextblock(memblockheader(a));
    ASSERT_TRUE(rest->flags & MEM_FREE);
    int64_t need = roundup(100 + 16 + 7, 8);
    // After a resize the block keeps 16 bytes beyond its rounded need, unlike after a reservation.
    // Here the need is 123 rounded up to 128, so the rest's header starts at a + 144. The old room
    // of 424 becomes 128 + 16, then a 16-byte header and 264 free bytes.
    EXPECT_EQ((uint8_t *)rest, a + need + 16);
    EXPECT_EQ(memnextblock(rest), memblockheader(guard));
    EXPECT_EQ(room, need + 16 + 16 + int32_t{rest->size});
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(a[i], (uint8_t)i);
    checkpool(2);

    // Shrinking again takes the free neighbour back before splitting.
    ASSERT_EQ(resize(a, 90), a);
    // The new need is 113 rounded up to 120, so the next header moves down from a + 144 to a +
    // 136. The 8 bytes gained are too few for a block of their own and can only be freed by taking
    // the neighbour back first.
    EXPECT_EQ((uint8_t *)memnextblock(memblockheader(a)), a + roundup(90 + 16 + 7, 8) + 16);
    checkpool(2);

    // A small shrink leaves the surplus inside the block.
    uint8_t *x = (uint8_t *)reservememadr(nullptr, 200, 2);
    reservememadr(nullptr, 8, 2);
    MEMBLOCKSTRUCT *after = memnextblock(memblockheader(x));
    ASSERT_FALSE(after->flags & MEM_FREE);
    // Block x fills the 272-byte hole whole, since its 216 bytes would leave just 56. The new size
    // is 272 - 64 - 16 = 192, which with the trailer needs 208 and leaves exactly 64, the largest
    // surplus that is not split off.
    int32_t small = (int32_t)(roomof(memblockheader(x)) - 64 - 16);
    ASSERT_EQ(resize(x, small), x);
    EXPECT_EQ(blocksize(x), small);
    EXPECT_EQ(memcmp(x + small, "BEND", 4), 0);
    EXPECT_EQ(memnextblock(memblockheader(x)), after);
    checkpool(2);
}

TEST_F(Mem, ResizeThatDoesNotFitLeavesTheBlockUnchanged)
{
    makepool(region, 2, 8192);
    uint8_t *a = (uint8_t *)reservememadr("keep", 40, 2);
    void *b = reservememadr(nullptr, 100, 2);
    void *c = reservememadr(nullptr, 8, 2);
    freememadr(b);
    // Both lists are kept for comparison, because a refused resize must not leave the free
    // neighbour merged or moved on the free list.
    std::vector<MEMBLOCKSTRUCT *> chain = chainof(2);
    std::vector<MEMBLOCKSTRUCT *> list = freelistof(2);
    int64_t room = (uint8_t *)memblockheader(c) - a;

    // The room is 64 + 16 + 120 = 200 bytes and the trailer takes 21, so 179 data bytes fit
    // exactly. One more makes 201, which rounds up to 208 and is refused with null.
    EXPECT_EQ(resize(a, (int32_t)(room - 16 - 5 + 1)), nullptr);
    EXPECT_EQ(blocksize(a), 40);
    EXPECT_EQ(chainof(2), chain);
    EXPECT_EQ(freelistof(2), list);
    EXPECT_STREQ(blockname(a), "keep");
    checkpool(2);

    // Exactly the room fits.
    EXPECT_EQ(resize(a, (int32_t)(room - 16 - 5)), a);
    EXPECT_EQ(memnextblock(memblockheader(a)), memblockheader(c));
    checkpool(2);

    FatalHookScope scope;
    // Unlike -1, which asks for the largest size, -2 is a bad value and is reported. A null block,
    // further down, gives null.
    EXPECT_THROW(resize(a, -2), FatalError);
    checkswitch = 0;
    EXPECT_EQ(resize(a, -2), nullptr);
    EXPECT_EQ(resize(nullptr, 8), nullptr);
    checkpool(2);
}

// ---------------------------------------------------------------------------
// Checks.

TEST(MemCrc, KnownValues)
{
    EXPECT_EQ(memcrc("123456789", 9), 0x28C4);
    EXPECT_EQ(memcrc("", 0), 0xFBEA);
    EXPECT_EQ(memcrc(nullptr, 0), 0xFBEA);
}

TEST_F(Mem, ValidateReportsAnOverrunOfTheLastBlock)
{
    makepool(region, 2, 8192);
    reservememadr("first", 30, 2);
    uint8_t *last = (uint8_t *)reservememadr("last", 30, 2);
    EXPECT_EQ(validateallmem(), 1);
    // The data ends at index 29, so this write hits the first sentinel byte and turns BEND into
    // XEND, the text the report must quote.
    last[30] = 'X';
    char expect[256];
    snprintf(expect, sizeof expect,
             "validatemem - SENTINEL CORRUPTED.  BLOCK 'last' ADR 0x%lx, LENGTH 30\nSentinel ADR 0x%lx, VALUE 'XEND'\n",
             (unsigned long)(uintptr_t)last, (unsigned long)(uintptr_t)(last + 30));
    {
        FatalHookScope scope;
        try {
            validatemem(2);
            ADD_FAILURE() << "no fatal report";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), expect);
        }
    }
    checkswitch = 0;
    EXPECT_EQ(validatemem(2), 0);
    EXPECT_EQ(validateallmem(), 0);
    EXPECT_EQ(checkblock(memblockheader(last)), 0);
}

TEST_F(Mem, ValidateRefusesABrokenChainWithoutWalkingOff)
{
    makepool(region, 2, 8192);
    void *a = reservememadr("a", 30, 2);
    reservememadr("b", 30, 2);
    // Each entry damages one header field in a different way. Links outside the pool or backwards
    // would send a walk astray or round in circles, and a bad size would put the sentinel's
    // address outside the block.
    struct {
        const char *what;
        void (*spoil)(MEMBLOCKSTRUCT *);
    } cases[] = {
        {"link past the pool", [](MEMBLOCKSTRUCT *h) { h->next = 0x7FFFFFF0; }},
        {"link backwards", [](MEMBLOCKSTRUCT *h) { h->next = 4; }},
        {"size past the next header", [](MEMBLOCKSTRUCT *h) { h->size = 4000; }},
        {"negative size", [](MEMBLOCKSTRUCT *h) { h->size = -100; }},
        {"tag", [](MEMBLOCKSTRUCT *h) { h->tag[0] = 'Q'; }},
    };
    // The sound header is copied once and put back after each case, so that the damage does not
    // add up. Block a is reached through its data address, which a broken link cannot affect.
    MEMBLOCKSTRUCT saved = *memblockheader(a);
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(memblockheader(a));
        {
            FatalHookScope scope;
            EXPECT_THROW(validatemem(2), FatalError);
        }
        checkswitch = 0;
        EXPECT_EQ(validatemem(2), 0);
        // The dump has to cope with the same damage: it must return and mark the trouble with BAD.
        testing::internal::CaptureStdout();
        dumpmem(2);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("BAD"), std::string::npos);
        checkswitch = 1;
        *memblockheader(a) = saved;
        EXPECT_EQ(validatemem(2), 1);
    }
}

TEST_F(Mem, DumpListsEveryBlockAndTheFreeTotal)
{
    makepool(region, 2, 4096);
    reportpath = "cmn\\dumptest";
    reportline = 42;
    uint8_t *named = (uint8_t *)reservememadr("named", 16, 2);
    memcpy(named, "0123456789abcdef", 16);
    void *gap = reservememadr(nullptr, 200, 2);
    uint8_t *broken = (uint8_t *)reservememadr(nullptr, 8, 2);
    freememadr(gap);
    // The block has 8 data bytes, so index 8 is the first byte of its sentinel.
    broken[8] = '!';

    testing::internal::CaptureStdout();
    dumpmem(2);
    std::string out = testing::internal::GetCapturedStdout();

    std::string eq(64, '='), dash(64, '-');
    EXPECT_EQ(out.rfind(eq + "\n" + eq + "\n" + dash + "\n", 0), 0u);
    char line[256];
    // The two decimal columns are the size asked for and the whole extent with the 16-byte header.
    // For this block that is 16 and 56: 16 + 16 + 6 bytes rounded up to 40, plus the header.
    snprintf(line, sizeof line, "%-12s %08lx %11ld %11ld %04x %04x %3s cmn\\dumptest.42\n", "named",
             (unsigned long)(uintptr_t)named, 16L, (long)((uint8_t *)memnextblock(memblockheader(named)) - named + 16),
             (unsigned)blockflags(named), (unsigned)memcrc(named, 16), " ok");
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_NE(out.find("TEST LOW"), std::string::npos);
    EXPECT_NE(out.find("TEST HIGH"), std::string::npos);
    EXPECT_NE(out.find("BAD cmn\\dumptest.42"), std::string::npos);
    long total = 0;
    for (MEMBLOCKSTRUCT *b : freelistof(2))
        total += b->size;
    // Three rules, six blocks, the total and the closing rule.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + 6 + 2 + 1);
    // The leading line break stands for an empty line before the total, which is why the count
    // above allows two breaks for it. The closing comparison requires this text to end the output.
    snprintf(line, sizeof line, "\nTOTAL FREE MEMORY: %ld ($%08lx)\n%s\n", total, (unsigned long)total, eq.c_str());
    EXPECT_NE(out.find(line), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - strlen(line)), line);
    size_t spaces = 0;
    for (size_t at = 0; (at = out.find("   SPACE ", at)) != std::string::npos; at++)
        spaces++;
    // The two free blocks are the released gap, held open by the reserved blocks on both sides,
    // and the space after the last block.
    EXPECT_EQ(spaces, 2u);
}

// ---------------------------------------------------------------------------
// The randomised run: every operation checked against a simple model of the
// live blocks and the free list, and the whole pool validated after each.

namespace {
// The model's record of a live block. The contents can be rebuilt from the seed, so no copy of the
// data is kept.
struct LIVE {
    int32_t size;
    uint8_t seed;
};
}

// Byte i is seed + 7 * i modulo 256, so seed 10 gives 10, 17, 24. As 7 is odd, the pattern repeats
// only after 256 bytes, and data shifted by less than that shows up as wrong.
static void fillseed(uint8_t *p, int32_t size, uint8_t seed)
{
    for (int32_t i = 0; i < size; i++)
        p[i] = (uint8_t)(seed + i * 7);
}

static bool seedintact(const uint8_t *p, int32_t size, uint8_t seed)
{
    for (int32_t i = 0; i < size; i++)
        if (p[i] != (uint8_t)(seed + i * 7))
            return false;
    return true;
}

TEST_F(Mem, RandomReserveFreeResizeMatchesTheModel)
{
    const int pool = 4;
    makepool(region, pool, 256 * 1024);
    std::map<uint8_t *, LIVE> live;
    // The fixed seed makes a failing step repeatable; the trace gives its number.
    std::mt19937 rng(1234);
    const char *names[] = {nullptr, "a", "block name", "ZBOXBAT.BIG"};
    for (int step = 0; step < 4000; step++) {
        SCOPED_TRACE(step);
        // Of the ten values, five reserve, three release and two resize. An empty model forces a
        // reservation, as the other branches pick an existing block.
        int op = (int)(rng() % 10);
        if (op < 5 || live.empty()) {
            // One request in four is below 16 bytes, to exercise the 8-byte minimum and zero sizes
            // often.
            int32_t size = (rng() % 4 == 0) ? (int32_t)(rng() % 16) : (int32_t)(rng() % 3000);
            const char *name = names[rng() % 4];
            int flags = pool | (rng() % 4 == 0 ? MEM_TOP : 0) | (rng() % 8 == 0 ? MEM_LARGEST : 0);
            int64_t need = roundup(std::max(size, 8) + blockextras(name, pool), 8);
            // The free list is copied before the call, because the prediction must rest on the
            // state the allocator will see.
            std::vector<MEMBLOCKSTRUCT *> list = freelistof(pool);
            MEMBLOCKSTRUCT *chosen = nullptr;
            if (flags & MEM_LARGEST) {
                if (!list.empty() && list.back()->size >= need)
                    chosen = list.back();
            } else {
                // The list is ordered by size, so the first block that is large enough is the
                // smallest fit, and among equal sizes the one freed last.
                for (MEMBLOCKSTRUCT *b : list)
                    if (b->size >= need) {
                        chosen = b;
                        break;
                    }
            }
            uint8_t *end = chosen != nullptr ? dataof(chosen) + chosen->size : nullptr;
            bool split = chosen != nullptr && chosen->size - need > 64;
            uint8_t *p = (uint8_t *)reservememadr(name, size, flags);
            if (chosen == nullptr) {
                ASSERT_EQ(p, nullptr);
            } else if ((flags & MEM_TOP) && split) {
                // MEM_TOP moves the block only when something is split off. When the surplus stays
                // inside, the block starts where the free block did.
                ASSERT_EQ(p + need, end);
            } else {
                ASSERT_EQ(p, dataof(chosen));
            }
            if (p != nullptr) {
                ASSERT_EQ(blocksize(p), size);
                uint8_t seed = (uint8_t)rng();
                fillseed(p, size, seed);
                live[p] = {size, seed};
            }
        } else if (op < 8) {
            auto it = live.begin();
            std::advance(it, rng() % live.size());
            ASSERT_TRUE(seedintact(it->first, it->second.size, it->second.seed));
            ASSERT_EQ(freememadr(it->first), 1);
            live.erase(it);
        } else {
            auto it = live.begin();
            std::advance(it, rng() % live.size());
            uint8_t *p = it->first;
            LIVE &l = it->second;
            int32_t newsize = rng() % 4 == 0 ? -1 : (int32_t)(rng() % 4000);
            MEMBLOCKSTRUCT *h = memblockheader(p);
            MEMBLOCKSTRUCT *next = memnextblock(h);
            // A resize can reach to the end of the next block when that one is free. One neighbour
            // is enough to look at, since two free blocks do not touch.
            uint8_t *limit = (uint8_t *)((next->flags & MEM_FREE) ? memnextblock(next) : next);
            int64_t room = limit - p;
            const char *name = blockname(p);
            // The name is copied out first: it lies in the trailer, which the resize moves, so the
            // old pointer may then point at other bytes.
            std::string keptname = name != nullptr ? name : "";
            int64_t trailer = 16 + (name != nullptr ? (int64_t)strlen(name) + 1 : 0);
            int64_t need = roundup(std::max(newsize, 8) + trailer, 8);
            void *r = resize(p, newsize);
            // Only a proper size can fail to fit. With -1 the block takes the room there is, less
            // the trailer.
            if (newsize >= 0 && need > room) {
                ASSERT_EQ(r, nullptr);
                ASSERT_EQ(blocksize(p), l.size);
            } else {
                ASSERT_EQ(r, p);
                int32_t expect = newsize == -1 ? (int32_t)(room - trailer) : newsize;
                ASSERT_EQ(blocksize(p), expect);
                // The bytes common to the old and the new size must survive. The block is then
                // refilled to its new size, because the bytes gained by growing hold no known
                // pattern.
                ASSERT_TRUE(seedintact(p, std::min(l.size, expect), l.seed));
                ASSERT_EQ(keptname, name != nullptr ? blockname(p) : "");
                fillseed(p, expect, l.seed);
                l.size = expect;
            }
        }
        ASSERT_EQ(validateallmem(), 1);
        checkpool(pool);
        if (step % 250 == 0) {
            // The block in hand is checked at each release and resize; this slower pass now and
            // then also finds damage to blocks that have not been picked.
            for (auto &[p, l] : live)
                ASSERT_TRUE(seedintact(p, l.size, l.seed));
        }
    }
    for (auto &[p, l] : live)
        ASSERT_EQ(freememadr(p), 1);
    // With the last block released, merging must have brought the pool back to LOW, one free block
    // and HIGH.
    ASSERT_EQ(chainof(pool).size(), 3u);
    checkpool(pool);
}

// Four threads on one locked pool, each with its own blocks.
class MemThreaded : public Mem {};

TEST_F(MemThreaded, ReserveFreeResizeOnOnePool)
{
    const int pool = 6;
    int32_t whole = makepool(region, pool, 4 * 1024 * 1024);
    // The workers count faults rather than assert, and the total is judged once they have been
    // joined.
    std::atomic<int> faults{0};
    auto worker = [&](unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<std::pair<uint8_t *, LIVE>> mine;
        for (int step = 0; step < 2000; step++) {
            int op = (int)(rng() % 10);
            if (op < 5 || mine.empty()) {
                int32_t size = (int32_t)(rng() % 2048);
                uint8_t *p = (uint8_t *)reservememadr(rng() % 2 ? "thread" : nullptr, size,
                                                       pool | (rng() % 4 == 0 ? MEM_TOP : 0));
                // Null is no fault here: the other threads may have used up the space for the
                // moment.
                if (p != nullptr) {
                    uint8_t s = (uint8_t)rng();
                    fillseed(p, size, s);
                    mine.push_back({p, {size, s}});
                }
            } else {
                size_t i = rng() % mine.size();
                // Both names refer into mine, so they must not be used once the erase below has
                // shifted the entries.
                auto &[p, l] = mine[i];
                if (!seedintact(p, l.size, l.seed))
                    faults++;
                if (op < 8) {
                    if (freememadr(p) != 1)
                        faults++;
                    mine.erase(mine.begin() + (long)i);
                } else {
                    int32_t newsize = rng() % 4 == 0 ? -1 : (int32_t)(rng() % 3000);
                    // The neighbours belong to other threads, so success cannot be predicted as in
                    // the model test. What can be checked is that a refusal leaves the size alone
                    // and that a success gives a size that can be filled.
                    if (resize(p, newsize) != nullptr) {
                        l.size = blocksize(p);
                        fillseed(p, l.size, l.seed);
                    } else if (blocksize(p) != l.size) {
                        faults++;
                    }
                }
            }
            // This walks the pool while the other threads change it, so it holds only if the walk
            // and the changes are kept apart by the pool's lock.
            if (validateallmem() != 1)
                faults++;
        }
        for (auto &[p, l] : mine) {
            if (!seedintact(p, l.size, l.seed))
                faults++;
            freememadr(p);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; t++)
        threads.emplace_back(worker, 100 + t);
    // The joins must come before the final checks, since chainof and checkpool follow the links
    // without taking the lock themselves.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(faults.load(), 0);
    ASSERT_EQ(chainof(pool).size(), 3u);
    // A free block of the starting size shows that nothing leaked between the threads.
    EXPECT_EQ(freelistof(pool)[0]->size, whole);
    checkpool(pool);
}

// ---------------------------------------------------------------------------
// Moves and fills.

TEST(MemFill, StoresFollowTheAlignmentSteps)
{
    alignas(8) uint8_t buf[64];
    // From an address 1 past an 8-byte boundary: a byte, a 16-bit and a
    // 32-bit store align it, each starting at the pattern's low byte.
    memset(buf, 0xEE, sizeof buf);
    fillmem(buf + 1, 15, 0x11223344);
    // The 15 bytes are stored as 1 + 2 + 4 + 8: 44 at index 1, then 44 33, then 44 33 22 11 and
    // two full patterns up to index 15. The bytes at 0 and 16 keep EE, which shows that the fill
    // stayed in its range.
    const uint8_t expect[] = {0xEE, 0x44, 0x44, 0x33, 0x44, 0x33, 0x22, 0x11,
                              0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11, 0xEE};
    EXPECT_EQ(memcmp(buf, expect, sizeof expect), 0);

    // Every start and count: nothing outside the range is touched, and the
    // byte and zero fills give uniform bytes.
    for (int start = 0; start < 8; start++)
        for (int count = -1; count < 48; count++) {
            SCOPED_TRACE(start * 100 + count);
            // EE marks the bytes that were not written. The furthest fill ends before 7 + 47 = 54,
            // so there are untouched bytes behind it to check, and a count of -1 must change
            // nothing.
            memset(buf, 0xEE, sizeof buf);
            fillmem8(buf + start, count, 0x5A);
            for (int i = 0; i < 64; i++)
                ASSERT_EQ(buf[i], i >= start && i < start + count ? 0x5A : 0xEE);
            clearmem(buf + start, count);
            for (int i = 0; i < 64; i++)
                ASSERT_EQ(buf[i], i >= start && i < start + count ? 0 : 0xEE);
            memset(buf, 0xEE, sizeof buf);
            zeromem(buf + start, count);
            for (int i = 0; i < 64; i++)
                ASSERT_EQ(buf[i], i >= start && i < start + count ? 0 : 0xEE);
        }
    // Aligned 16-bit fills repeat the word.
    fillmem16(buf, 40, 0xBBAA);
    // The low byte of the word comes first, so AA falls on the even and BB on the odd indexes.
    for (int i = 0; i < 40; i++)
        ASSERT_EQ(buf[i], i % 2 ? 0xBB : 0xAA);
}

TEST(MemFill, MoveIsSafeForOverlapBothWays)
{
    // With 30 bytes moved, the small shifts make source and destination overlap from either side,
    // while 40 keeps them apart. The destinations run from index 35 to 109, inside the 128 bytes.
    for (int shift : {-5, -1, 1, 5, 40}) {
        SCOPED_TRACE(shift);
        uint8_t buf[128], ref[128];
        for (int i = 0; i < 128; i++)
            buf[i] = ref[i] = (uint8_t)i;
        movemem(buf + 40, buf + 40 + shift, 30);
        // The expected bytes are computed from the original values, not copied, so the reference
        // cannot suffer from the overlap itself.
        for (int i = 0; i < 30; i++)
            ref[40 + shift + i] = (uint8_t)(40 + i);
        EXPECT_EQ(memcmp(buf, ref, sizeof buf), 0);
    }
    uint8_t one = 7;
    // A count of zero or less must return before either address is used, which is why null is
    // allowed here.
    movemem(&one, nullptr, 0);
    movemem(nullptr, &one, -3);
    EXPECT_EQ(one, 7);
}

// ---------------------------------------------------------------------------
// Pages and machine memory.

TEST(MemPages, TouchNeedsAPageSizeAndAllocRoundsToPages)
{
    {
        // This part needs mempagesize still at 0, so it has to run before the first pagealloc of
        // the process. Tests that allocate pages belong after it.
        FatalHookScope scope;
        try {
            touchmempages(&scope, 16, 4096);
            ADD_FAILURE() << "no fatal report";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "touchmempages - MUST initmenman FIRST\n");
            EXPECT_STREQ(reportpath, "win\\touchmem");
        }
    }
    // The length goes in as bytes wanted and comes back as bytes obtained: with 4096-byte pages,
    // 5000 becomes 8192.
    size_t length = 5000;
    uint8_t *p = (uint8_t *)pagealloc(&length);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(mempagesize, 0);
    EXPECT_EQ(length % (size_t)mempagesize, 0u);
    EXPECT_GE(length, 5000u);
    EXPECT_EQ((uintptr_t)p % (uintptr_t)mempagesize, 0u);
    p[0] = 1;
    p[length - 1] = 2;
    touchmempages(p + 100, (long)length - 100, 0);
    pagefree(p);
    pagefree(nullptr);
    size_t zero = 0;
    EXPECT_EQ(pagealloc(&zero), nullptr);
    // Rounding this up to whole pages would wrap past zero to a tiny length, so it must give null
    // instead.
    size_t huge = SIZE_MAX - 10;
    EXPECT_EQ(pagealloc(&huge), nullptr);
}

static MEMSTATUSSTRUCT injected;
static int injectedok;
// Fills the status even when it reports failure, so the readings must go by the return value and
// not by what was stored.
static int readinjected(MEMSTATUSSTRUCT *s)
{
    *s = injected;
    return injectedok;
}

TEST(MemStatus, ReadingsFromTheInjectedReader)
{
    memstatusreader = readinjected;
    const uint64_t MiB = 1 << 20, GiB = MiB << 10;
    // The expected status is available plus swap, cut off at 32 bits: 1 GiB and 1 GiB give 2 GiB.
    // The unlocked figure is the total, cut off first, less 0x600000, and 0 when the total is
    // smaller, as with 4 MiB. The UINT64_MAX row makes sure that the sum does not wrap.
    struct {
        MEMSTATUSSTRUCT s;
        int ok;
        uint32_t status, physical, freephys, unlocked;
    } cases[] = {
        // No swap: the available memory alone passes a 16 MiB check.
        {{64 * MiB, 20 * MiB, 0}, 1, 20 * MiB, 64 * MiB, 20 * MiB, 64 * MiB - 0x600000},
        {{2 * GiB, 1 * GiB, 1 * GiB}, 1, 2 * GiB, 2 * GiB, 1 * GiB, 2 * GiB - 0x600000},
        // Large machines saturate at 32 bits.
        {{64 * GiB, 8 * GiB, 8 * GiB}, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF - 0x600000},
        {{UINT64_MAX, UINT64_MAX, UINT64_MAX}, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF - 0x600000},
        {{4 * MiB, 1 * MiB, 0}, 1, 1 * MiB, 4 * MiB, 1 * MiB, 0},
        {{64 * MiB, 20 * MiB, 0}, 0, 0, 0, 0, 0}, // unreadable
    };
    for (auto &c : cases) {
        injected = c.s;
        injectedok = c.ok;
        EXPECT_EQ(memorystatus(), c.status);
        EXPECT_EQ(physicalmemory(), c.physical);
        EXPECT_EQ(freephysicalmemory(), c.freephys);
        EXPECT_EQ(unlockedphysicalmemory(), c.unlocked);
    }
    memstatusreader = readmeminfo;
    EXPECT_GT(physicalmemory(), 0u);
}

static int readcount;
// Counts its calls, so that a test can tell a fresh reading from a kept one.
static int readcounted(MEMSTATUSSTRUCT *s)
{
    readcount++;
    *s = MEMSTATUSSTRUCT{64 << 20, 20 << 20, 0};
    return 1;
}

// The machine's total, which caps every touch of the pool's pages (every
// twentieth frame of a game), is taken as last read; every figure asked for
// by name is read afresh.
TEST(MemStatus, TouchingPagesTakesTheTotalAsLastRead)
{
    size_t length = 3 * 4096;
    void *pages = pagealloc(&length);
    ASSERT_NE(pages, nullptr);
    memstatusreader = readcounted;
    readcount = 0;
    // This first reading also replaces the total left by earlier tests, so the thousand touches
    // that follow find one and need no reading of their own.
    EXPECT_EQ(memorystatus(), 20u << 20);
    EXPECT_EQ(readcount, 1);
    for (int frame = 0; frame < 1000; frame++)
        touchmempages(pages, (long)length, 4096);
    EXPECT_EQ(knownphysicalmemory(), 64u << 20);
    EXPECT_EQ(readcount, 1);
    EXPECT_EQ(physicalmemory(), 64u << 20);
    EXPECT_EQ(freephysicalmemory(), 20u << 20);
    EXPECT_EQ(unlockedphysicalmemory(), (64u << 20) - 0x600000);
    // The three figures asked for by name took one reading apiece, on top of the first.
    EXPECT_EQ(readcount, 4);
    // A reading that fails leaves no total behind: the next touch reads.
    memstatusreader = nullptr;
    EXPECT_EQ(memorystatus(), 0u);
    memstatusreader = readcounted;
    touchmempages(pages, (long)length, 4096);
    touchmempages(pages, (long)length, 4096);
    // Of the two touches, the first reads the total again and the second uses it, so the count
    // goes from 4 to 5.
    EXPECT_EQ(readcount, 5);
    memstatusreader = readmeminfo;
    EXPECT_GT(memorystatus(), 0u); // the machine's own figures again
    pagefree(pages);
}

TEST(MemStatus, ParsesMeminfoAndRefusesDamagedText)
{
    const std::string good = "MemTotal:       16318612 kB\n"
                             "MemFree:          512000 kB\n"
                             "MemAvailable:    8000000 kB\n"
                             "Buffers:          100000 kB\n"
                             "SwapTotal:       2097148 kB\n"
                             "SwapFree:        2000000 kB\n"
                             "HugePages_Total:       0\n";
    MEMSTATUSSTRUCT s;
    ASSERT_EQ(parsememinfo(good.data(), good.size(), &s), 1);
    EXPECT_EQ(s.total, 16318612ull * 1024);
    EXPECT_EQ(s.available, 8000000ull * 1024);
    EXPECT_EQ(s.swapfree, 2000000ull * 1024);

    // The figures are compared even when the result is 0, since whatever could be read is still
    // stored. In the saturated case 18014398509481984 is 2 to the 54th, which times 1024 just
    // passes 64 bits. A number not followed by kB is taken as bytes, as with the 7 at the end of
    // the text and the 1 before the zero byte.
    struct {
        const char *what;
        std::string text;
        int ok;
        uint64_t total, available;
    } cases[] = {
        {"old kernel: MemFree stands in", "MemTotal: 1000 kB\nMemFree: 300 kB\n", 1, 1024000, 307200},
        {"no total", "MemFree: 300 kB\nMemAvailable: 200 kB\n", 0, 0, 204800},
        {"no free figure", "MemTotal: 1000 kB\n", 0, 1024000, 0},
        {"no digits", "MemTotal: kB\nMemFree: x kB\n", 0, 0, 0},
        {"key without colon", "MemTotal 1000 kB\nMemFree: 3 kB\n", 0, 0, 3072},
        {"prefix of a key", "MemTotalX: 1000 kB\nMem: 5 kB\nMemFree: 3 kB\n", 0, 0, 3072},
        {"saturated", "MemTotal: 99999999999999999999999 kB\nMemFree: 18014398509481984 kB\n", 1, UINT64_MAX,
         UINT64_MAX},
        {"no newline at the end", "MemFree: 3 kB\nMemTotal: 7", 1, 7, 3072},
        {"empty", "", 0, 0, 0},
        {"zero bytes", std::string("MemTotal: 1\0 kB\nMemFree: 2 kB\n", sizeof "MemTotal: 1\0 kB\nMemFree: 2 kB\n" - 1), 1, 1, 2048},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parsememinfo(c.text.data(), c.text.size(), &s), c.ok);
        EXPECT_EQ(s.total, c.total);
        EXPECT_EQ(s.available, c.available);
    }

    // Every truncation: a result once the total and a digit of a free
    // figure are there, and never a read past the given bytes (a heap copy
    // of exactly that size).
    size_t needed = good.find("512000");
    for (size_t n = 0; n <= good.size(); n++) {
        std::vector<char> cut(good.begin(), good.begin() + (long)n);
        int ok = parsememinfo(cut.data(), cut.size(), &s);
        EXPECT_EQ(ok, n > needed ? 1 : 0) << n;
    }
}
