// The CRCF trailer check ("cmn\loadcall"): the post-load hook that verifies
// and removes the checksum trailer of every file loaded whole.
#include <cstring>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

static uint32_t le32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

int hascrcfbytes(const void *data, size_t length)
{
    return data != nullptr && length >= CRCF_TRAILERSIZE &&
           memcmp((const uint8_t *)data + length - CRCF_TRAILERSIZE, "CRCF", 4) == 0;
}

// The stored word is compared whole: a checksum with anything in its upper
// half does not match, whatever its lower half says.
static bool crcmatches(const uint8_t *data, size_t length, uint32_t *stored, uint32_t *computed)
{
    *stored = le32(data + length - 4);
    *computed = memcrc(data, (long)(length - CRCF_TRAILERSIZE));
    return *stored == *computed;
}

int crcfokbytes(const void *data, size_t length)
{
    if (!hascrcfbytes(data, length))
        return 1;
    uint32_t stored, computed;
    return crcmatches((const uint8_t *)data, length, &stored, &computed);
}

int hascrcf(const void *block)
{
    return block != nullptr && hascrcfbytes(block, (size_t)blocksize(block));
}

int crcfok(const void *block)
{
    return block == nullptr || crcfokbytes(block, (size_t)blocksize(block));
}

void *loadfilecrc(void *block, const char *name, int)
{
    if (block == nullptr)
        return nullptr;
    size_t size = (size_t)blocksize(block);
    if (!hascrcfbytes(block, size))
        return block;
    uint32_t stored, computed;
    if (crcmatches((const uint8_t *)block, size, &stored, &computed)) {
        void *kept = resize(block, (int32_t)(size - CRCF_TRAILERSIZE));
        return kept != nullptr ? kept : block;
    }
    freememadr(block);
    if (checkswitch && !loadnocheck)
        FATAL("cmn\\loadcall",
              "loadfile - CRC FOR FILE '%s' DOES NOT MATCH CALCULATION.\nfilelen %ld, crcfile %lx,crccalc %lx\n",
              shownpath(name).c_str(), (long)size, (unsigned long)stored, (unsigned long)computed);
    return nullptr;
}

void installcrccheck(void)
{
    postloadhook = loadfilecrc;
}
