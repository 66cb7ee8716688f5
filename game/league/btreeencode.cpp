// BTree encoding. Pass after pass, the commonest pairs of neighbouring bytes
// are each given a byte value of their own, one absent from the data (or
// rare in it, its own occurrences then escaped); up to 32 pairs a pass, up
// to 256 passes; the pair table goes before the data.
#include <cstring>

#include "game/league/btree.h"
#include "lib/cmn/mem.h"

namespace {

enum {
    PASSES = 256,
    PAIRSPERPASS = 32,
    CANDIDATES = 47,
    DIVISOR = 2,
    FIRSTTHRESHOLD = 3,
    PAIRABLECOUNT = 4,      // a value takes part in pairs once it occurs this often
    RESERVEDCOUNT = 32000,  // frequency given to values that are taken as codes last
};

// Rewrite kinds of a byte value during one pass.
enum { REWRITE_COPY, REWRITE_FIRST, REWRITE_ESCAPE, REWRITE_ESCAPELITERAL };
// Pairable states.
enum { PAIR_NEVER, PAIR_OPEN, PAIR_USED };

// The codec's work memory: the game's general allocation, carved from the
// top of the free block found.
void *galloc(int32_t size) { return reservememadr("galloc", size, MEM_TOP); }
void gfree(void *block)
{
    if (block != nullptr)
        freememadr(block);
}

// Pair counts are 16-bit and wrap. A count is sign-extended to 32 bits and
// the result compared unsigned: 32,768 and up then rank above all counts
// below it.
inline uint32_t widened(uint16_t count)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(count)));
}

struct CANDIDATE {
    uint8_t first, second;
    uint32_t count;
};

struct ENCODER {
    uint32_t frequency[256];    // in the input
    uint8_t isfree[256];        // may still become a code
    uint8_t pairable[256];
    uint8_t rewrite[256];
    uint8_t partner[256];       // second byte of the pair a REWRITE_FIRST value opens
    uint8_t pairof[256];        // that pair's code
    uint8_t order[256];         // values by frequency, least frequent first
    uint8_t table[256][3];
    int pairs;
    int search;                 // position in order; only moves forward
    uint8_t escape;
    uint16_t *counts;           // 65,536 pair counters
};

// The candidate pairs of this pass, most frequent first.
int choosecandidates(const ENCODER &e, CANDIDATE *list)
{
    int n = 0;
    uint32_t threshold = FIRSTTHRESHOLD;
    for (int a = 0; a < 256; a++) {
        if (e.pairable[a] != PAIR_OPEN)
            continue;
        const uint16_t *row = e.counts + 256 * a;
        for (int b = 0; b < 256; b++) {
            if (e.pairable[b] != PAIR_OPEN)
                continue;
            uint32_t count = widened(row[b]);
            if (count <= threshold)
                continue;
            int at = 0;
            while (at < n && list[at].count >= count)
                at++;
            if (at == CANDIDATES)
                continue;
            int last = n < CANDIDATES ? n : CANDIDATES - 1;
            for (int i = last; i > at; i--)
                list[i] = list[i - 1];
            list[at] = CANDIDATE{static_cast<uint8_t>(a), static_cast<uint8_t>(b), count};
            if (n < CANDIDATES)
                n++;
            while (n > 0 && list[n - 1].count < list[0].count / DIVISOR)
                n--;
            if (n == CANDIDATES)
                threshold = list[n - 1].count;
        }
    }
    return n;
}

// Takes this pass's pairs from the candidates; the number made.
int makepairs(ENCODER &e, const CANDIDATE *list, int n)
{
    int made = 0;
    for (int i = 0; i < n && made < PAIRSPERPASS; i++) {
        uint8_t a = list[i].first, b = list[i].second;
        if (e.pairable[a] != PAIR_OPEN || e.pairable[b] != PAIR_OPEN)
            continue;
        while (e.search < 256 && !e.isfree[e.order[e.search]])
            e.search++;
        if (e.search == 256)
            break;
        uint8_t code = e.order[e.search];
        if (static_cast<uint64_t>(e.frequency[code]) + 3 >= list[i].count)
            break;
        // A free value occurs no more often in the data than in the input,
        // so it cannot be a member of a pair that beats its frequency; a
        // wrapped count could pretend otherwise, and the pair would then
        // swallow its own code.
        if (code == a || code == b)
            break;
        e.isfree[code] = 0;
        e.rewrite[code] = REWRITE_ESCAPELITERAL;
        e.isfree[a] = e.isfree[b] = 0;
        e.pairable[a] = e.pairable[b] = e.pairable[code] = PAIR_USED;
        e.rewrite[a] = REWRITE_FIRST;
        e.partner[a] = b;
        e.pairof[a] = code;
        e.table[e.pairs][0] = code;
        e.table[e.pairs][1] = a;
        e.table[e.pairs][2] = b;
        e.pairs++;
        made++;
    }
    return made;
}

// One rewrite of the data with this pass's pairs; the new length, or -1 if
// it would not fit (the work buffers are sized so that it always does).
long rewritedata(const ENCODER &e, const uint8_t *src, long n, uint8_t *dst, long capacity)
{
    long j = 0;
    for (long i = 0; i < n;) {
        if (j + 2 > capacity)
            return -1;
        uint8_t b = src[i];
        if (b == e.escape) {
            dst[j++] = b;
            if (i + 1 < n)
                dst[j++] = src[i + 1];
            i += 2;
        } else if (e.rewrite[b] == REWRITE_FIRST && i + 1 < n && src[i + 1] == e.partner[b]) {
            dst[j++] = e.pairof[b];
            i += 2;
        } else if (e.rewrite[b] == REWRITE_ESCAPELITERAL) {
            dst[j++] = e.escape;
            dst[j++] = b;
            i++;
        } else {
            dst[j++] = b;
            i++;
        }
    }
    return j;
}

} // namespace

int btreepackbound(int length)
{
    if (length < 0)
        return 0;
    return 2 * length + BTREE_HEADERBYTES + 2 + 3 * 255 + 2;
}

int btreeencode(const void *source, int length, void *destination, int capacity, const int32_t *options)
{
    if (destination == nullptr || length < 0 || length > BTREE_MAXSIZE || (source == nullptr && length > 0) ||
        capacity < BTREE_HEADERBYTES)
        return 0;
    const uint8_t *in = static_cast<const uint8_t *>(source);
    uint8_t *out = static_cast<uint8_t *>(destination);
    int lowkept = options != nullptr && *options != 0;

    ENCODER e;
    memset(&e, 0, sizeof e);
    for (int i = 0; i < length; i++)
        e.frequency[in[i]]++;

    // Byte 0 (and with the option 0-31) is ordered as if it were frequent,
    // so it is the last choice for anything; it never becomes a code, since
    // a literal 0 after the escape is the end marker.
    uint32_t weight[256];
    for (int v = 0; v < 256; v++) {
        weight[v] = e.frequency[v];
        e.isfree[v] = 1;
    }
    weight[0] = RESERVEDCOUNT;
    e.isfree[0] = 0;
    if (lowkept)
        for (int v = 0; v < 32; v++) {
            weight[v] = RESERVEDCOUNT;
            e.isfree[v] = 0;
        }
    for (int v = 0; v < 256; v++)
        e.pairable[v] = weight[v] >= PAIRABLECOUNT && !(lowkept && v < 32) ? PAIR_OPEN : PAIR_NEVER;

    // Least frequent first; equal frequencies put the higher value first.
    for (int v = 0; v < 256; v++)
        e.order[v] = static_cast<uint8_t>(255 - v);
    for (int i = 1; i < 256; i++) {
        uint8_t v = e.order[i];
        int j = i;
        while (j > 0 && weight[e.order[j - 1]] > weight[v]) {
            e.order[j] = e.order[j - 1];
            j--;
        }
        e.order[j] = v;
    }

    // The escape is the least frequent value, but never 0: if every other
    // value were more frequent than byte 0's stand-in count, a 0 escape
    // would turn every literal 0 into the end marker.
    int first = e.order[0] != 0 ? 0 : 1;
    e.escape = e.order[first];
    e.isfree[e.escape] = 0;
    e.pairable[e.escape] = PAIR_NEVER;
    e.rewrite[e.escape] = REWRITE_ESCAPE;

    out[0] = BTREE_SIGNATURE >> 8;
    out[1] = BTREE_SIGNATURE & 0xFF;
    out[2] = static_cast<uint8_t>(length >> 16);
    out[3] = static_cast<uint8_t>(length >> 8);
    out[4] = static_cast<uint8_t>(length);

    // The data can only grow by escapes: each literal of the escape value,
    // and each literal of a value when it becomes a code, which only a value
    // still free at the start can do.
    long growth = e.frequency[e.escape];
    for (int v = 0; v < 256; v++)
        if (e.isfree[v])
            growth += e.frequency[v];
    long worksize = length + growth + 2;
    uint8_t *buffers[2] = {static_cast<uint8_t *>(galloc(static_cast<int32_t>(worksize))),
                           static_cast<uint8_t *>(galloc(static_cast<int32_t>(worksize)))};
    e.counts = static_cast<uint16_t *>(galloc(65536 * sizeof(uint16_t)));
    int result = 0;
    if (buffers[0] != nullptr && buffers[1] != nullptr && e.counts != nullptr) {
        long n = 0;
        uint8_t *data = buffers[0];
        for (int i = 0; i < length; i++) {
            data[n++] = in[i];
            if (in[i] == e.escape)
                data[n++] = in[i];
        }
        int current = 0;
        bool created = true;
        for (int pass = 0; pass < PASSES && created; pass++) {
            created = false;
            for (int v = 0; v < 256; v++)
                if (e.pairable[v] == PAIR_USED)
                    e.pairable[v] = PAIR_OPEN;
            for (int v = 0; v < 256; v++)
                if (e.pairable[v] == PAIR_OPEN)
                    memset(e.counts + 256 * v, 0, 256 * sizeof(uint16_t));
            const uint8_t *d = buffers[current];
            for (long i = 0; i + 1 < n; i++)
                e.counts[d[i] << 8 | d[i + 1]]++;
            CANDIDATE list[CANDIDATES];
            int candidates = choosecandidates(e, list);
            if (makepairs(e, list, candidates) == 0)
                break;
            n = rewritedata(e, buffers[current], n, buffers[1 - current], worksize);
            if (n < 0)
                break;
            current = 1 - current;
            created = true;
            for (int v = 0; v < 256; v++)
                if (e.rewrite[v] != REWRITE_ESCAPE)
                    e.rewrite[v] = REWRITE_COPY;
        }
        long total = BTREE_HEADERBYTES + 2 + 3L * e.pairs + n + 2;
        if (n >= 0 && total <= capacity) {
            uint8_t *w = out + BTREE_HEADERBYTES;
            *w++ = e.escape;
            *w++ = static_cast<uint8_t>(e.pairs);
            for (int i = 0; i < e.pairs; i++) {
                *w++ = e.table[i][0];
                *w++ = e.table[i][1];
                *w++ = e.table[i][2];
            }
            memcpy(w, buffers[current], static_cast<size_t>(n));
            w += n;
            *w++ = e.escape;
            *w++ = 0;
            result = static_cast<int>(total);
        }
    }
    gfree(e.counts);
    gfree(buffers[1]);
    gfree(buffers[0]);
    return result;
}

void *btreedescriptor(void)
{
    uint8_t *d = static_cast<uint8_t *>(galloc(BTREE_DESCRIPTORBYTES));
    if (d == nullptr)
        return nullptr;
    memset(d, 0, BTREE_DESCRIPTORBYTES);
    auto put = [d](int at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            d[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0, BTREE_DESCRIPTORTAG);
    put(4, BTREE_DESCRIPTORBYTES);
    put(8, BTREE_IDENTIFIED);
    d[12] = 0x0F;
    put(16, 131072);
    put(20, 1024);
    put(24, 2);
    memcpy(d + 28, "1.01", 4);
    memcpy(d + 36, "BTR", 3);
    memcpy(d + 52, "BTree", 5);
    return d;
}
