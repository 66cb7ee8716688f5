// Test support for the file layer, loaders and archives: the temporary
// folder fixture (tempfolder.h), file writing, patterned bytes and the free total
// of a memory pool.
#ifndef LIB_CMN_FILETEST_H
#define LIB_CMN_FILETEST_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/archive.h"

// n bytes of a pattern that differs from byte to byte and from seed to seed.
inline KITBYTES patterned(size_t n, uint32_t seed = 1)
{
    KITBYTES b(n);
    uint32_t x = seed * 2654435761u + 12345;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345;
        b[i] = (uint8_t)(x >> 16);
    }
    return b;
}

inline void writebytes(const std::string &path, const KITBYTES &bytes)
{
    ASSERT_TRUE(KIT_WriteFile(path, bytes)) << path;
}

inline KITBYTES bytesat(const void *p, size_t n)
{
    return KITBYTES((const uint8_t *)p, (const uint8_t *)p + n);
}

// The sum of a pool's free blocks: back to its start value once everything
// reserved has been released.
inline long long poolfreetotal(int pool)
{
    long long total = 0;
    for (MEMBLOCKSTRUCT *h = memfirstfree(pool); h != nullptr; h = memnextfree(h))
        total += h->size;
    return total;
}

#endif
