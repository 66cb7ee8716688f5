// Shared by the decoders of packed data (not part of the library's surface):
// where a decoder may write.
#ifndef LIB_CMN_UNPACKIO_H
#define LIB_CMN_UNPACKIO_H

#include <cstddef>
#include <cstdint>

// The output of one decode. Writes stay below packoutlimit: the end of the
// declared size and, when unpacking in place (the source lies above the
// destination in one buffer), the next source byte still to be read, so that
// the output never overwrites packed bytes before they are used.
struct PACKOUTSTRUCT {
    uint8_t *start;
    uint8_t *end;   // start + declared size
    int inplace;
};

// Sets out up for size bytes at destination. 0 when the size exceeds room or
// the destination overlaps the source from above (no decoder can run so).
int packoutinit(PACKOUTSTRUCT *out, const void *source, size_t length, void *destination,
                size_t room, uint32_t size);

// in: the first source byte not yet read (or loaded into a bit window).
inline uint8_t *packoutlimit(const PACKOUTSTRUCT *out, const uint8_t *in)
{
    if (out->inplace && in < out->end)
        return const_cast<uint8_t *>(in);
    return out->end;
}

#endif
