// The pack header and the dispatcher over the decoders.
#include "lib/cmn/unpack.h"

#include <cstdint>

#include "lib/cmn/huff.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/unpackio.h"

// Recognises a packed block by its second byte, reads the big-endian size from its header and
// passes the whole block to the decoder that its code selects. unpack tests marker, code, header
// and room in that order before any decoder runs; unpacksize stops once the size is known.
// packoutinit sets the output bounds and decides whether source and destination may share memory.
static uint32_t read24(const uint8_t *p)
{
    return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
}

static int ismarker(int b)
{
    return b == PACK_MARKER || b == PACK_MARKER2;
}

int readpackheader(const void *source, size_t length, PACKHEADERSTRUCT *header)
{
    const uint8_t *p = (const uint8_t *)source;
    if (p == nullptr || length < 2 || !ismarker(p[1]))
        return 0;
    // Code 0x10 has its size at 2 and data at 5; 0x11 has them at 5 and 8. The header is left
    // untouched on failure.
    uint32_t at = (p[0] & PACK_FIELDBIT) ? 5 : 2;
    if (length < at + 3)
        return 0;
    header->code = p[0];
    header->marker = p[1];
    header->size = read24(p + at);
    header->data = at + 3;
    return 1;
}

int packoutinit(PACKOUTSTRUCT *out, const void *source, size_t length, void *destination,
                size_t room, uint32_t size)
{
    if (destination == nullptr || size > room)
        return 0;
    uintptr_t s = (uintptr_t)source, d = (uintptr_t)destination;
    out->start = (uint8_t *)destination;
    // The end comes from the declared size, not the room, so spare room does not extend the
    // output.
    out->end = out->start + size;
    out->inplace = 0;
    // Overlap is judged on the full room, not the declared size. With a source of 11 bytes at
    // offset 70 and a room of 160 from offset 0, inplace is set even if the output is only 66
    // bytes.
    if (s < d + room && d < s + length) {
        // Shared memory works only with the output trailing the input.
        if (s < d)
            return 0;
        out->inplace = 1;
    }
    return 1;
}

typedef int (*DECODER)(const void *source, size_t length, void *destination, size_t room);

// The decoder of a code (bit 0 ignored), or null for an unknown code.
static DECODER packdecoder(int code)
{
    switch (code & ~PACK_FIELDBIT) {
    case PACK_LZ:
        return lzunpack;
    case PACK_HUFF:
    case PACK_HUFFSUM:
    case PACK_HUFFSUM2:
        return huffunpack;
    case PACK_PAIR:
        return pairunpack;
    case PACK_RLE:
        return rleunpack;
    }
    return nullptr;
}

// The unpacked size by the decoder's own header rule: the run-length kind
// keeps its size at 2 whatever bit 0 says, everyone else moves it to 5.
static int declaredsize(const uint8_t *p, size_t length, uint32_t *size)
{
    // p[0] is read before any length test, so callers must already have ruled out null and empty
    // input.
    if ((p[0] & ~PACK_FIELDBIT) == PACK_RLE) {
        if (length < 5)
            return 0;
        *size = read24(p + 2);
        return 1;
    }
    PACKHEADERSTRUCT header;
    if (!readpackheader(p, length, &header))
        return 0;
    *size = header.size;
    return 1;
}

static int isunitarchive(const uint8_t *p)
{
    return p[0] == 0xC0 && p[1] == 0xFB;
}

int unpack(const void *source, size_t length, void *destination, size_t room, int report)
{
    const uint8_t *p = (const uint8_t *)source;
    // A unit archive carries the 0xFB marker too, so without its own test it would be reported as
    // an invalid code.
    if (p == nullptr || length < 2 || !ismarker(p[1]) || isunitarchive(p))
        return 0;
    int pair = p[0] << 8 | p[1];
    DECODER decoder = packdecoder(p[0]);
    if (decoder == nullptr) {
        if (report)
            FATAL("cmn\\unpack", "unpack - INVALID PACK CODE (%x)\n", pair);
        return 0;
    }
    uint32_t size;
    if (!declaredsize(p, length, &size)) {
        if (report)
            FATAL("cmn\\unpack", "unpack - CORRUPT PACKED DATA (%x)\n", pair);
        return 0;
    }
    if (size > room) {
        if (report)
            FATAL("cmn\\unpack", "unpack - DESTINATION TOO SMALL (%ld FOR %ld BYTES)\n", (long)room,
                  (long)size);
        return 0;
    }
    int n = decoder(source, length, destination, room);
    // An empty block also yields 0, so 0 means corruption only when the declared size is not zero.
    if (n == 0 && size != 0 && report)
        FATAL("cmn\\unpack", "unpack - CORRUPT PACKED DATA (%x)\n", pair);
    return n;
}

int unpacksize(const void *source, size_t length)
{
    const uint8_t *p = (const uint8_t *)source;
    if (p == nullptr || length < 2 || !ismarker(p[1]))
        return 0;
    if (packdecoder(p[0]) == nullptr) {
        // Other data can have a marker value as its second byte by chance, so only this range is
        // reported: 0x20 0xFB is fatal, 0x80 0xFB just gives 0.
        if (p[0] >= 0x10 && p[0] <= 0x7F && p[1] == PACK_MARKER)
            FATAL("cmn\\unpack", "unpacksize - INVALID PACK CODE (%x)\n", p[0] << 8 | p[1]);
        return 0;
    }
    uint32_t size;
    if (!declaredsize(p, length, &size))
        return 0;
    return (int)size;
}
