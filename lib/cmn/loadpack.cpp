// Loading packed files (see loadpack.h).
#include "lib/cmn/loadpack.h"

#include <cstdint>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/unpack.h"

enum {
    PEEK_MIN = 8,   // a pack header with its field
    PEEK_MAX = 256,
    INPLACE_SLACK = 259,
};

void *loadpackfile(const char *name, int flags)
{
    void *loaded = loadfile(name, flags);
    if (loaded == nullptr)
        return nullptr;
    int32_t size = blocksize(loaded);
    int unpacked = unpacksize(loaded, (size_t)size);
    if (unpacked == 0)
        return loaded;

    // The packed copy moves to the other end of the pool, so that the
    // result can take the loaded file's place without cutting the pool up.
    SETREPORT("cmn\\loadpack");
    void *packed = reservememadr(name, size, flags ^ MEM_TOP);
    if (packed == nullptr) {
        freememadr(loaded);
        return nullptr;
    }
    movemem(loaded, packed, size);
    freememadr(loaded);

    SETREPORT("cmn\\loadpack");
    void *result = reservememadr(name, unpacked, flags);
    if (result == nullptr) {
        freememadr(packed);
        return nullptr;
    }
    int n = unpack(packed, (size_t)size, result, (size_t)unpacked, 1);
    freememadr(packed);
    if (n != unpacked) {
        freememadr(result);
        return nullptr;
    }
    return result;
}

int filepackedsize(int handle, int position, int length)
{
    if (length <= 0)
        return length;
    int n = length - 8;
    if (n < PEEK_MIN)
        n = PEEK_MIN;
    if (n > PEEK_MAX)
        n = PEEK_MAX;
    if (n > length)
        n = length;
    uint8_t peek[PEEK_MAX];
    seekhandle(handle, position);
    int got = readhandle(handle, peek, n);
    seekhandle(handle, position);
    // Only the bytes really read count: a short peek holds no pack header.
    int unpacked = got > 0 ? unpacksize(peek, (size_t)got) : 0;
    return unpacked != 0 ? unpacked : length;
}

int unpackedfilesize(const char *name)
{
    int handle = 0, offset = 0, size = 0;
    if (!openhandlea(name, &handle, &offset, &size) || handle == 0)
        return 0;
    int unpacked = filepackedsize(handle, offset, size);
    closehandle(handle);
    return unpacked;
}

long loadpackroom(int unpacked, int packed)
{
    long larger = unpacked > packed ? unpacked : packed;
    long gap = (larger - packed + INPLACE_SLACK + 3) & ~3L;
    return gap + packed;
}

void *loadpackadr(const char *name, void *destination, int room, int report)
{
    int handle = 0, offset = 0, size = 0;
    int opened = report ? openhandlea(name, &handle, &offset, &size)
                        : openhandleacheck(name, &handle, &offset, &size, 0);
    if (!opened || handle == 0)
        return nullptr;
    int unpacked = size > 0 ? filepackedsize(handle, offset, size) : 0;
    if (unpacked == 0) {
        closehandle(handle);
        return nullptr;
    }
    long need = loadpackroom(unpacked, size);
    if (destination == nullptr || room < need) {
        closehandle(handle);
        if (report)
            FATAL("cmn\\loadpack", "loadpackadr - DESTINATION TOO SMALL FOR FILE '%s' (%d OF %ld BYTES)\n",
                  shownpath(name).c_str(), room, need);
        return nullptr;
    }
    // The output grows from destination towards the packed bytes; the gap
    // keeps it from overtaking the bytes still to be read (the decoders
    // check that too).
    uint8_t *out = (uint8_t *)destination;
    uint8_t *packed = out + (need - size);
    int got = readhandle(handle, packed, size);
    closehandle(handle);
    if (got != size)
        return nullptr;
    if (unpacksize(packed, (size_t)size) == 0) {
        movemem(packed, out, size);
        return destination;
    }
    int n = unpack(packed, (size_t)size, out, (size_t)room, report);
    if (n == 0)
        return nullptr;
    return destination;
}
