// Benchmark support for the rasteriser: memory pools and a row space, made
// once for the whole benchmark program (other benchmarks may have made
// them already).
#ifndef LIB_GFX_SPANBENCH_H
#define LIB_GFX_SPANBENCH_H

#include "lib/cmn/mem.h"
#include "lib/gfx/window.h"

inline void rasterbenchsetup(void)
{
    if (!rowspaceready()) {
        initmemsize(64 << 20);
        initrow();
    }
}

#endif
