// Fuzz target: the "install.dat" parser on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/records/install.h"

// Traps, which the fuzzer reports as a crash, when INSTALL_ParseText accepts bytes yet breaks its
// promises; a refusal is a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    INSTALLPATHSTRUCT paths{};
    char error[128];
    if (INSTALL_ParseText((const char *)data, size, &paths, error, sizeof error)) {
        if (paths.paths[INSTALLKEY_DATA][0] == 0)
            __builtin_trap();
        for (int k = 0; k < INSTALL_KEYS; k++) {
            // The search stops at the buffer's end, where strlen would run on past a missing zero.
            if (memchr(paths.paths[k], 0, INSTALL_PATHBYTES) == nullptr)
                __builtin_trap();
        }
    }
    return 0;
}
