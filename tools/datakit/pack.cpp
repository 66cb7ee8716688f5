// Packers for the packed-data kinds (see pack.h). They aim at correct
// streams that exercise every command of each format, not at the best
// ratio.
#include "tools/datakit/pack.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

// Packs a block of bytes into one of four stream formats behind a common header. KIT_Pack checks
// the request, writes the header and hands the data to one packer, which appends to the same
// vector. The LZ, run-length and byte-pair packers write whole bytes, while the Huffman packer
// gathers bits in a KITBITSSTRUCT that must be flushed before its bytes are copied out. The
// packers keep no state between calls.
static const int MAXSIZE = 0xFFFFFF;

// High byte first; bits above the low 24 are dropped, so v must not exceed 0xFFFFFF.
static void put24(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back((uint8_t)(v >> 16));
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

// Code 0x11 with size 1000 gives 11 FB 00 00 00 00 03 E8; code 0x10 gives 10 FB 00 03 E8.
void KIT_PackHeader(std::vector<uint8_t> &out, int code, uint32_t size)
{
    out.push_back((uint8_t)code);
    out.push_back(0xFB);
    if ((code & 1) && (code & 0xFE) != 0x4A)
        put24(out, 0); // the field nobody reads
    put24(out, size);
}

// ---------------------------------------------------------------------------
// LZ (0x10)

enum {
    LZ_WINDOW = 131072,
    LZ_MAXMATCH = 1028,
    LZ_HASHBITS = 16,
    LZ_CHAIN = 64, // candidates tried per position
};

// Pending literals go out in blocks of a multiple of four (0xE0-0xFB),
// leaving 0-3 for the next command.
static void lzliterals(std::vector<uint8_t> &out, const uint8_t *p, size_t &n)
{
    while (n >= 4) {
        // Ten literals send eight under 0xE1 and leave n at 2; 112 is the block that 0xFB codes.
        size_t block = std::min<size_t>(n & ~(size_t)3, 112);
        out.push_back((uint8_t)(0xE0 + block / 4 - 1));
        out.insert(out.end(), p, p + block);
        p += block;
        n -= block;
    }
}

// The shortest match each distance can code.
static size_t lzminmatch(size_t distance)
{
    if (distance <= 1024)
        return 3;
    if (distance <= 16384)
        return 4;
    return 5;
}

// Greedy: each position takes the longest match found through hash chains of three-byte prefixes,
// or leaves its byte as a pending literal.
static void packlz(std::vector<uint8_t> &out, const uint8_t *data, size_t size)
{
    std::vector<int32_t> head((size_t)1 << LZ_HASHBITS, -1);
    std::vector<int32_t> chain(size, -1);
    auto hash = [&](size_t i) {
        uint32_t v = (uint32_t)data[i] << 16 | (uint32_t)data[i + 1] << 8 | data[i + 2];
        return (v * 2654435761u) >> (32 - LZ_HASHBITS);
    };
    // A position goes in only after its own search, or it would find itself at distance 0. The
    // last two bytes have no three-byte prefix and stay out.
    auto insert = [&](size_t i) {
        if (i + 3 <= size) {
            uint32_t h = hash(i);
            chain[i] = head[h];
            head[h] = (int32_t)i;
        }
    };

    size_t literalstart = 0, i = 0;
    while (i < size) {
        size_t bestlength = 0, bestdistance = 0;
        if (i + 3 <= size) {
            int tries = LZ_CHAIN;
            // The chain runs from the newest position to older ones, so distances only grow and
            // the first one outside the window ends the search. Different prefixes can share a
            // hash, hence the byte comparison below.
            for (int32_t c = head[hash(i)]; c >= 0 && tries-- > 0; c = chain[c]) {
                size_t distance = i - (size_t)c;
                if (distance > LZ_WINDOW)
                    break;
                size_t limit = std::min<size_t>(LZ_MAXMATCH, size - i), n = 0;
                // c + n may pass i, so a match can overlap its own output: seven equal bytes
                // become one literal and a match of six at distance 1.
                while (n < limit && data[c + n] == data[i + n])
                    n++;
                if (n >= lzminmatch(distance) && n > bestlength) {
                    bestlength = n;
                    bestdistance = distance;
                }
            }
        }
        if (bestlength == 0) {
            insert(i);
            i++;
            continue;
        }
        size_t pending = i - literalstart;
        // Cuts pending to 0-3, as a match command has two bits for it; what is left are the last
        // literals before i.
        lzliterals(out, data + literalstart, pending);
        const uint8_t *literals = data + i - pending;
        size_t m = bestlength, d = bestdistance - 1;
        // Length 3-10 in three bits and distance less one in ten. Length 5 at distance 300 with
        // one literal gives 0x29 0x2B.
        if (m <= 10 && d < 1024) {
            out.push_back((uint8_t)(((d >> 3) & 0x60) | ((m - 3) << 2) | pending));
            out.push_back((uint8_t)d);
        } else if (m <= 67 && d < 16384) {
            // Length 4-67 in six bits and distance less one in fourteen. A length of 3 cannot get
            // here, as lzminmatch allows it only at distances the first form holds.
            out.push_back((uint8_t)(0x80 | (m - 4)));
            out.push_back((uint8_t)(pending << 6 | d >> 8));
            out.push_back((uint8_t)d);
        } else {
            // Length less five has ten bits, distance less one seventeen. The length is at least 5
            // here: either it is over 67, or the distance is over 16384 and lzminmatch asked for
            // 5.
            size_t l = m - 5;
            out.push_back((uint8_t)(0xC0 | ((d >> 12) & 0x10) | ((l >> 6) & 0x0C) | pending));
            out.push_back((uint8_t)(d >> 8));
            out.push_back((uint8_t)d);
            out.push_back((uint8_t)l);
        }
        out.insert(out.end(), literals, literals + pending);
        // Positions inside the match go in too, so that later matches can start in its middle.
        for (size_t k = 0; k < m; k++)
            insert(i + k);
        i += m;
        literalstart = i;
    }
    size_t pending = size - literalstart;
    lzliterals(out, data + literalstart, pending);
    // Ends the stream and carries the last 0-3 literals; empty input gives just 0xFC.
    out.push_back((uint8_t)(0xFC | pending));
    out.insert(out.end(), data + size - pending, data + size);
}

// ---------------------------------------------------------------------------
// Run-length (0x4A)

static void packrle(std::vector<uint8_t> &out, const uint8_t *data, size_t size)
{
    // The byte that command 0x80 repeats. Only a 0x40 run changes it; nibble runs leave it alone.
    uint8_t fill = 0;
    size_t i = 0, literalstart = 0;
    // Must run before each run command, to keep the output in data order. Literal commands are the
    // plain counts 1-63, so longer stretches are split.
    auto flushliterals = [&](size_t end) {
        while (literalstart < end) {
            size_t n = std::min<size_t>(63, end - literalstart);
            out.push_back((uint8_t)n);
            out.insert(out.end(), data + literalstart, data + literalstart + n);
            literalstart += n;
        }
    };
    while (i < size) {
        size_t same = 1;
        while (i + same < size && same < 63 && data[i + same] == data[i])
            same++;
        size_t nibble = 1;
        while (i + nibble < size && nibble < 63 && (data[i + nibble] & 0xF0) == (data[i] & 0xF0))
            nibble++;
        // A run of the fill byte costs one byte and other runs two, so a pair pays only when it
        // repeats the fill.
        if (same >= 3 || (same == 2 && data[i] == fill)) {
            flushliterals(i);
            if (data[i] == fill) {
                out.push_back((uint8_t)(0x80 | same));
            } else {
                out.push_back((uint8_t)(0x40 | same));
                out.push_back(data[i]);
                fill = data[i];
            }
            i += same;
            literalstart = i;
        } else if (nibble >= 4) {
            // Bytes that share their high four bits: the first goes out whole, then the low halves
            // of the rest, two to a byte. 41 42 43 44 becomes C4 41 23 40; an even count leaves
            // the last low half zero.
            flushliterals(i);
            out.push_back((uint8_t)(0xC0 | nibble));
            out.push_back(data[i]);
            for (size_t k = 1; k < nibble; k += 2) {
                uint8_t b = (uint8_t)((data[i + k] & 0x0F) << 4);
                if (k + 1 < nibble)
                    b |= data[i + k + 1] & 0x0F;
                out.push_back(b);
            }
            i += nibble;
            literalstart = i;
        } else {
            i++;
        }
    }
    // No end mark follows; only the header's size tells where the data stops.
    flushliterals(size);
}

// ---------------------------------------------------------------------------
// Byte-pair (0x46)

static void packpair(std::vector<uint8_t> &out, const uint8_t *data, size_t size)
{
    std::array<size_t, 256> frequency{};
    for (size_t i = 0; i < size; i++)
        frequency[data[i]]++;
    // The escape: a value the data never uses, else the rarest one (its
    // literals then go out escaped). Never 0, which after the escape ends
    // the data.
    int escape = -1;
    for (int v = 1; v < 256 && escape < 0; v++)
        if (frequency[v] == 0)
            escape = v;
    if (escape < 0) {
        escape = 1;
        for (int v = 2; v < 256; v++)
            if (frequency[v] < frequency[escape])
                escape = v;
    }
    // Codes come from the other values the data never uses.
    std::vector<int> codes;
    for (int v = 0; v < 256; v++)
        if (frequency[v] == 0 && v != escape)
            codes.push_back(v);

    std::vector<uint8_t> work(data, data + size);
    std::vector<std::array<uint8_t, 3>> definitions;
    std::vector<uint32_t> counts(65536);
    size_t nextcode = 0;
    // Each round replaces the most frequent pair by a new code. Later rounds treat earlier codes
    // as ordinary bytes, so definitions can nest. Their number must fit one byte.
    while (nextcode < codes.size() && definitions.size() < 255 && work.size() >= 2) {
        std::fill(counts.begin(), counts.end(), 0);
        for (size_t i = 0; i + 1 < work.size(); i++)
            counts[work[i] << 8 | work[i + 1]]++;
        size_t best = (size_t)(std::max_element(counts.begin(), counts.end()) - counts.begin());
        if (counts[best] < 4)
            break; // a definition costs three bytes
        uint8_t a = (uint8_t)(best >> 8), b = (uint8_t)best, code = (uint8_t)codes[nextcode++];
        definitions.push_back({code, a, b});
        std::vector<uint8_t> next;
        next.reserve(work.size());
        for (size_t i = 0; i < work.size(); i++) {
            if (i + 1 < work.size() && work[i] == a && work[i + 1] == b) {
                next.push_back(code);
                i++;
            } else {
                next.push_back(work[i]);
            }
        }
        work.swap(next);
    }

    out.push_back((uint8_t)escape);
    out.push_back((uint8_t)definitions.size());
    for (const auto &d : definitions)
        out.insert(out.end(), d.begin(), d.end());
    for (uint8_t c : work) {
        // An escape value in the data goes out twice; as it is not 0, this cannot be taken for the
        // end mark.
        if (c == escape)
            out.push_back((uint8_t)escape);
        out.push_back(c);
    }
    out.push_back((uint8_t)escape);
    out.push_back(0);
}

// ---------------------------------------------------------------------------
// Huffman (0x30, 0x32, 0x34)

void KIT_PutBits(KITBITSSTRUCT *bits, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; i--) {
        bits->pending = bits->pending << 1 | ((value >> i) & 1);
        if (++bits->count == 8) {
            bits->bytes.push_back((uint8_t)bits->pending);
            bits->pending = 0;
            bits->count = 0;
        }
    }
}

// The ranges join without gaps: z = 1 covers 4-11, z = 2 covers 12-27. The number 13 goes out as
// 001 0001, the last four bits being 13 - 12.
void KIT_PutNum(KITBITSSTRUCT *bits, uint64_t value)
{
    if (value < 4) {
        KIT_PutBits(bits, 4 | (uint32_t)value, 3);
        return;
    }
    int z = 1;
    while (value >= ((uint64_t)1 << (z + 3)) - 4)
        z++;
    KIT_PutBits(bits, 1, z + 1); // z zeros, then the 1
    uint64_t v = value - (((uint64_t)1 << (z + 2)) - 4);
    // KIT_PutBits takes at most 32 bits, so a wider value goes out in two parts, high part first.
    if (z + 2 > 32) {
        KIT_PutBits(bits, (uint32_t)(v >> 32), z + 2 - 32);
        KIT_PutBits(bits, (uint32_t)v, 32);
    } else {
        KIT_PutBits(bits, (uint32_t)v, z + 2);
    }
}

// Pads with zero bits to an even byte count, measured from the start of the bit stream and not
// from the pack header. Without it the last bits would stay in pending.
void KIT_FlushBits(KITBITSSTRUCT *bits)
{
    while (bits->count != 0 || (bits->bytes.size() & 1))
        KIT_PutBits(bits, 0, 1);
}

// Code lengths of a Huffman code over the symbols with a non-zero
// frequency, at most 16 bits: frequencies are halved until the tree fits.
static std::array<int, 256> hufflengths(std::array<uint64_t, 256> frequency)
{
    for (;;) {
        std::array<int, 256> length{};
        struct NODE {
            uint64_t weight;
            int index;
        };
        // The queue keeps its largest on top, so this reversed order yields the lightest node. The
        // index breaks ties, which makes the lengths repeatable.
        auto heavier = [](const NODE &a, const NODE &b) {
            return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
        };
        std::priority_queue<NODE, std::vector<NODE>, decltype(heavier)> heap(heavier);
        // Leaves are 0-255 and joined nodes start at 256; 256 leaves need 255 joins, so 510 is the
        // highest index. The root keeps -1, which ends the depth walk.
        std::vector<int> parent(512, -1);
        int nodes = 256;
        for (int s = 0; s < 256; s++)
            if (frequency[s] != 0)
                heap.push({frequency[s], s});
        while (heap.size() > 1) {
            NODE a = heap.top();
            heap.pop();
            NODE b = heap.top();
            heap.pop();
            parent[a.index] = nodes;
            parent[b.index] = nodes;
            heap.push({a.weight + b.weight, nodes++});
        }
        int longest = 0;
        for (int s = 0; s < 256; s++) {
            if (frequency[s] == 0)
                continue;
            int depth = 0;
            for (int n = s; parent[n] >= 0; n = parent[n])
                depth++;
            length[s] = depth;
            longest = std::max(longest, depth);
        }
        if (longest <= 16)
            return length;
        // Rounding up keeps a used symbol above zero, so none loses its code. The weights even out
        // toward 1, where 256 symbols need only 8 bits, so the loop ends.
        for (auto &f : frequency)
            if (f != 0)
                f = (f + 1) / 2;
    }
}

// The data as the coder sees it: bytes, and runs that repeat the last byte.
struct HUFFTOKEN {
    int byte;     // -1 for a run
    uint64_t run; // repeats, for a run
};

// The frequencies must match what the token loop at the end writes, or a symbol could come up
// there without a code.
static void packhuff(std::vector<uint8_t> &out, int code, const uint8_t *data, size_t size)
{
    // Undo the filter the decoder will apply: differences, once or twice.
    std::vector<uint8_t> work(data, data + size);
    int passes = (code & 0xFE) == 0x34 ? 2 : (code & 0xFE) == 0x32 ? 1 : 0;
    for (int pass = 0; pass < passes; pass++)
        for (size_t i = work.size(); i-- > 1;)
            work[i] = (uint8_t)(work[i] - work[i - 1]);

    std::vector<HUFFTOKEN> tokens;
    std::array<uint64_t, 256> frequency{};
    for (size_t i = 0; i < work.size();) {
        size_t same = 1;
        while (i + same < work.size() && work[i + same] == work[i])
            same++;
        tokens.push_back({work[i], 0});
        frequency[work[i]]++;
        // Four or more equal bytes become a literal and a run. A run is never 0 long, which leaves
        // 0 free for the escape and the end.
        if (same - 1 >= 3) {
            tokens.push_back({-1, same - 1});
        } else {
            for (size_t k = 1; k < same; k++) {
                tokens.push_back({work[i], 0});
                frequency[work[i]]++;
            }
        }
        i += same;
    }
    // The clue: a value never written if there is one.
    int clue = 0;
    for (int v = 0; v < 256; v++)
        if (frequency[v] < frequency[clue])
            clue = v;
    uint64_t cluecount = frequency[clue] + 1; // escapes of itself, and the end
    for (const HUFFTOKEN &t : tokens)
        if (t.byte < 0)
            cluecount++;
    frequency[clue] = cluecount;
    // A code needs two symbols at least to fill its space.
    int used = 0;
    for (uint64_t f : frequency)
        used += f != 0;
    // Only empty input leaves the clue as the sole symbol, and its code would then be zero bits
    // long.
    if (used < 2)
        frequency[(clue + 1) & 255] = 1;

    std::array<int, 256> length = hufflengths(frequency);
    int longest = 0;
    std::array<uint32_t, 17> count{};
    for (int s = 0; s < 256; s++) {
        count[length[s]]++;
        longest = std::max(longest, length[s]);
    }
    count[0] = 0;
    // Canonical codes: by length, then by byte value.
    std::array<uint32_t, 256> codeword{};
    std::vector<int> order;
    uint32_t first = 0;
    // Codes of one length are consecutive, and the next length starts at twice the next free code:
    // lengths 1, 2, 2 give 0, 10, 11.
    for (int l = 1; l <= longest; l++) {
        uint32_t c = first;
        for (int s = 0; s < 256; s++)
            if (length[s] == l) {
                codeword[s] = c++;
                order.push_back(s);
            }
        first = 2 * (first + count[l]);
    }

    KITBITSSTRUCT bits;
    KIT_PutBits(&bits, (uint32_t)clue, 8);
    // The number of lengths is not written: a Huffman code fills its space exactly, so the counts
    // themselves show which length is the last.
    for (int l = 1; l <= longest; l++)
        KIT_PutNum(&bits, count[l]);
    std::array<bool, 256> taken{};
    int previous = 255;
    for (int s : order) {
        // A symbol goes out as the number of untaken values between the previous one and itself,
        // wrapping past 255. The order 65, 66, 10 gives 65, 0, 199.
        uint64_t skip = 0;
        for (int v = (previous + 1) & 255; v != s; v = (v + 1) & 255)
            if (!taken[v])
                skip++;
        KIT_PutNum(&bits, skip);
        taken[s] = true;
        previous = s;
    }
    auto symbol = [&](int s) { KIT_PutBits(&bits, codeword[s], length[s]); };
    for (const HUFFTOKEN &t : tokens) {
        if (t.byte < 0) {
            symbol(clue);
            KIT_PutNum(&bits, t.run);
        } else if (t.byte == clue) {
            // After the clue, the number 0 is no run: a 0 bit then brings the clue's own value in
            // eight bits, a 1 bit ends the data.
            symbol(clue);
            KIT_PutNum(&bits, 0);
            KIT_PutBits(&bits, 0, 1);
            KIT_PutBits(&bits, (uint32_t)clue, 8);
        } else {
            symbol(t.byte);
        }
    }
    symbol(clue);
    KIT_PutNum(&bits, 0);
    KIT_PutBits(&bits, 1, 1);
    KIT_FlushBits(&bits);
    out.insert(out.end(), bits.bytes.begin(), bits.bytes.end());
}

// ---------------------------------------------------------------------------

std::vector<uint8_t> KIT_Pack(int code, const void *data, size_t size)
{
    std::vector<uint8_t> out;
    int kind = code & 0xFE;
    // The range test on code is needed because kind drops the higher bits: 0x110 would otherwise
    // pass as 0x10.
    if (size > (size_t)MAXSIZE || code < 0 || code > 255)
        return out;
    if (kind != 0x10 && kind != 0x30 && kind != 0x32 && kind != 0x34 && kind != 0x46 && kind != 0x4A)
        return out;
    // Empty input may come with a null pointer, so the packers get a real address. The result
    // still holds the header, which tells it from a refusal.
    static const uint8_t none = 0;
    const uint8_t *p = size != 0 ? (const uint8_t *)data : &none;
    KIT_PackHeader(out, code, (uint32_t)size);
    switch (kind) {
    case 0x10:
        packlz(out, p, size);
        break;
    case 0x46:
        packpair(out, p, size);
        break;
    case 0x4A:
        packrle(out, p, size);
        break;
    default:
        packhuff(out, code, p, size);
        break;
    }
    return out;
}
