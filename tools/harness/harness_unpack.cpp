// lbharness unpack FILE: the unpacked bytes of a packed file to stdout. A
// file that is not packed, or whose packed data is corrupt, gives a message
// on stderr and status 1.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/unpack.h"
#include "tools/harness/harness.h"

int HARNESS_Unpack(int argc, char **argv)
{
    if (argc != 1) {
        fprintf(stderr, "usage: lbharness unpack FILE\n");
        return 2;
    }
    const char *name = argv[0];
    int handle = 0, size = 0;
    if (!openhandleacheck(name, &handle, nullptr, &size, 0)) {
        fprintf(stderr, "unpack: cannot open %s\n", name);
        return 1;
    }
    std::vector<uint8_t> packed((size_t)size);
    int got = size > 0 ? readhandle(handle, packed.data(), size) : 0;
    closehandle(handle);
    if (got != size) {
        fprintf(stderr, "unpack: cannot read %s\n", name);
        return 1;
    }
    // An unknown pack code is the library's fatal report, which ends the
    // program with its message.
    int unpacked = unpacksize(packed.data(), packed.size());
    if (unpacked == 0) {
        fprintf(stderr, "unpack: %s is not packed\n", name);
        return 1;
    }
    std::vector<uint8_t> out((size_t)unpacked);
    if (unpack(packed.data(), packed.size(), out.data(), out.size(), 0) != unpacked) {
        fprintf(stderr, "unpack: %s: corrupt packed data\n", name);
        return 1;
    }
    if (fwrite(out.data(), 1, out.size(), stdout) != out.size())
        return 1;
    return 0;
}
