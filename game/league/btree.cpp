// BTree decoding and the stream header. Streams come from files, so every
// count is checked against the bytes there are, the output never runs past
// the header's size or the caller's buffer, and a pair table that loops
// back on itself is refused instead of being expanded forever.
#include "game/league/btree.h"

#include <cstring>

namespace {

enum { KIND_LITERAL, KIND_ESCAPE, KIND_PAIR };

// Far beyond any 24-bit size: an expansion this long never fits.
constexpr uint64_t TOOLONG = uint64_t(1) << 32;

struct PAIRTABLE {
    uint8_t kind[256];
    uint8_t first[256];
    uint8_t second[256];
    uint8_t visit[256];     // 0 not yet, 1 being expanded, 2 known
    uint8_t cyclic[256];
    uint64_t length[256];   // bytes the code expands to, at most TOOLONG
};

// The expanded length of byte b, marking every code whose expansion reaches
// a loop. The depth is bounded by the 256 codes there can be.
uint64_t expandedlength(PAIRTABLE &t, uint8_t b)
{
    if (t.kind[b] != KIND_PAIR)
        return 1;
    if (t.visit[b] == 2)
        return t.length[b];
    if (t.visit[b] == 1) {
        t.cyclic[b] = 1;
        return TOOLONG;
    }
    t.visit[b] = 1;
    uint64_t n = expandedlength(t, t.first[b]) + expandedlength(t, t.second[b]);
    t.cyclic[b] |= (t.kind[t.first[b]] == KIND_PAIR && t.cyclic[t.first[b]]) |
                   (t.kind[t.second[b]] == KIND_PAIR && t.cyclic[t.second[b]]);
    t.length[b] = n < TOOLONG ? n : TOOLONG;
    t.visit[b] = 2;
    return t.length[b];
}

// Writes the expansion of a pair code, first byte first, with a stack in
// place of recursion. The caller has checked that it fits and has no loop,
// so the stack never holds more than one entry per nesting level plus one.
uint8_t *expand(const PAIRTABLE &t, uint8_t code, uint8_t *out)
{
    uint8_t stack[520];
    int top = 0;
    stack[top++] = code;
    while (top > 0) {
        uint8_t b = stack[--top];
        if (t.kind[b] == KIND_PAIR) {
            stack[top++] = t.second[b];
            stack[top++] = t.first[b];
        } else {
            *out++ = b;
        }
    }
    return out;
}

// How many of the bytes [p, p + most) are plain literals, the run that
// ends at the first escape or pair code. Most of a stream's bytes pass
// through here one compare each; the fuzz builds leave it without coverage
// hooks (cmake/fuzzcoverage.ignore), which would cost more than the loop,
// and it stays a function of its own for them to find.
[[gnu::noinline]] int literalrun(const PAIRTABLE &t, const uint8_t *p, int most)
{
    int run = 0;
    while (run < most && t.kind[p[run]] == KIND_LITERAL)
        run++;
    return run;
}

// The offset of the size field, or a BTREE_E... code.
int sizeoffset(const uint8_t *p, int n)
{
    if (n < 2)
        return BTREE_ETRUNCATED;
    int signature = p[0] << 8 | p[1];
    if (signature == BTREE_SIGNATURE)
        return 2;
    if (signature == BTREE_SIGNATUREEXT)
        return 5;
    return BTREE_ESIGNATURE;
}

} // namespace

int btreeidentify(const void *stream, int length)
{
    if (stream == nullptr || length < 2)
        return 0;
    return sizeoffset(static_cast<const uint8_t *>(stream), length) > 0 ? BTREE_IDENTIFIED : 0;
}

int btreesize(const void *packed, int packedlength)
{
    if (packed == nullptr)
        return BTREE_ETRUNCATED;
    const uint8_t *p = static_cast<const uint8_t *>(packed);
    int at = sizeoffset(p, packedlength);
    if (at < 0)
        return at;
    if (packedlength < at + 3)
        return BTREE_ETRUNCATED;
    return p[at] << 16 | p[at + 1] << 8 | p[at + 2];
}

int btreedecode(const void *packed, int packedlength, void *destination, int capacity)
{
    if (packed == nullptr)
        return 0;
    const uint8_t *p = static_cast<const uint8_t *>(packed);
    int size = btreesize(packed, packedlength);
    if (size < 0)
        return size;
    int at = sizeoffset(p, packedlength) + 3;
    if (packedlength < at + 2)
        return BTREE_ETRUNCATED;
    uint8_t escape = p[at];
    int pairs = p[at + 1];
    at += 2;
    if (packedlength - at < 3 * pairs)
        return BTREE_ETRUNCATED;
    if (size > capacity || (size > 0 && destination == nullptr))
        return BTREE_EOVERFLOW;

    // The escape first, then the table: a table entry for the escape's value
    // makes it a pair code, and a later entry for a code replaces an earlier.
    PAIRTABLE t;
    memset(t.kind, KIND_LITERAL, sizeof t.kind);
    memset(t.visit, 0, sizeof t.visit);
    memset(t.cyclic, 0, sizeof t.cyclic);
    t.kind[escape] = KIND_ESCAPE;
    for (int i = 0; i < pairs; i++, at += 3) {
        t.kind[p[at]] = KIND_PAIR;
        t.first[p[at]] = p[at + 1];
        t.second[p[at]] = p[at + 2];
    }
    for (int b = 0; b < 256; b++)
        expandedlength(t, static_cast<uint8_t>(b));

    uint8_t *out = static_cast<uint8_t *>(destination);
    uint8_t *end = out + size;
    for (;;) {
        if (at >= packedlength)
            return BTREE_ETRUNCATED; // no end marker
        // Plain bytes, most of a stream, go across a run at a time; the
        // byte that ends the run (or finds no room) is taken below.
        int most = packedlength - at;
        if (end - out < most)
            most = static_cast<int>(end - out);
        int run = literalrun(t, p + at, most);
        if (run > 0) {
            memcpy(out, p + at, static_cast<size_t>(run));
            out += run;
            at += run;
            continue;
        }
        uint8_t b = p[at++];
        if (t.kind[b] == KIND_PAIR) {
            if (t.cyclic[b])
                return BTREE_ECYCLE;
            if (t.length[b] > static_cast<uint64_t>(end - out))
                return BTREE_EOVERFLOW;
            out = expand(t, b, out);
            continue;
        }
        if (t.kind[b] == KIND_ESCAPE) {
            if (at >= packedlength)
                return BTREE_ETRUNCATED;
            b = p[at++];
            if (b == 0)
                break;
        }
        if (out == end)
            return BTREE_EOVERFLOW;
        *out++ = b;
    }
    if (out < end)
        memset(out, 0, static_cast<size_t>(end - out));
    return size;
}
