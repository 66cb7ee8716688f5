// The byte-pair kind of packed data (codes 0x46/0x47).
//
// After the header: the escape byte E; a byte N, the count of pairs; N
// three-byte pairs (code, first byte, second byte); then the stream.
// A defined code expands into its first and then its second byte, each of
// which may itself be a defined code; E is followed by a byte x, where 0 ends
// the data and anything else is written as it stands; every other byte is
// written as it stands.
//
// Definitions come from the file, so they may loop: the expansion runs on an
// explicit stack, and a nesting deeper than there are codes is a cycle. All
// state is the call's own, so decodes may run on several threads at once.
#include "lib/cmn/unpack.h"
#include "lib/cmn/unpackio.h"

enum { PAIRKIND_LITERAL = 0, PAIRKIND_PAIR = 1, PAIRKIND_ESCAPE = 2 };

int pairunpack(const void *source, size_t length, void *destination, size_t room)
{
    PACKHEADERSTRUCT header;
    if (!readpackheader(source, length, &header) || (header.code & ~PACK_FIELDBIT) != PACK_PAIR)
        return 0;
    PACKOUTSTRUCT po;
    if (!packoutinit(&po, source, length, destination, room, header.size))
        return 0;
    const uint8_t *in = (const uint8_t *)source + header.data;
    const uint8_t *inend = (const uint8_t *)source + length;
    uint8_t *out = po.start;

    if (inend - in < 2)
        return 0;
    unsigned escape = in[0];
    size_t count = in[1];
    in += 2;
    if ((size_t)(inend - in) < count * 3)
        return 0;
    uint8_t first[256], second[256], kind[256] = {};
    for (size_t i = 0; i < count; i++, in += 3) {
        kind[in[0]] = PAIRKIND_PAIR;
        first[in[0]] = in[1];
        second[in[0]] = in[2];
    }
    // The escape stays the escape even if a definition names it.
    kind[escape] = PAIRKIND_ESCAPE;

    uint8_t stack[PAIR_MAXDEPTH];
    for (;;) {
        if (in >= inend)
            return 0; // the stream ended without its end mark
        unsigned c = *in++;
        if (kind[c] == PAIRKIND_ESCAPE) {
            if (in >= inend)
                return 0;
            c = *in++;
            if (c == 0)
                break;
            if (out >= packoutlimit(&po, in))
                return 0;
            *out++ = (uint8_t)c;
            continue;
        }
        uint8_t *limit = packoutlimit(&po, in);
        int depth = 0;
        for (;;) {
            while (kind[c] == PAIRKIND_PAIR) {
                if (depth == PAIR_MAXDEPTH)
                    return 0;
                stack[depth++] = second[c];
                c = first[c];
            }
            if (out >= limit)
                return 0;
            *out++ = (uint8_t)c;
            if (depth == 0)
                break;
            c = stack[--depth];
        }
    }
    if (out != po.end)
        return 0;
    return (int)header.size;
}
