// Fuzz target: arbitrary bytes as an archive file on disk, read through the
// current archive (its directory, the open fallback and scatterload), and
// as a data file with a CRCF trailer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "lib/cmn/big.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// The folder of the one file each input is written to; it goes when the
// run ends. It lies in memory where the machine has such a folder: on a
// disk, rewriting the file every input waits for the disk.
static struct FUZZFOLDERSTRUCT {
    std::string path;
    ~FUZZFOLDERSTRUCT()
    {
        if (path.empty())
            return;
        unlink((path + "/fuzz.big").c_str());
        rmdir(path.c_str());
    }
} fuzzfolder;

static std::string folder(void)
{
    if (fuzzfolder.path.empty()) {
        char inmemory[] = "/dev/shm/lbbigfuzzXXXXXX", ondisk[] = "/tmp/lbbigfuzzXXXXXX";
        if (mkdtemp(inmemory) != nullptr)
            fuzzfolder.path = inmemory;
        else if (mkdtemp(ondisk) != nullptr)
            fuzzfolder.path = ondisk;
    }
    return fuzzfolder.path.empty() ? std::string("/tmp") : fuzzfolder.path;
}

// A pool like the game's, without a lock: the target runs on one thread.
static void fuzzpool(void)
{
    alignas(16) static uint8_t region[1 << 22];
    createmempool(0, "RAM", region, sizeof region, 4, 16, 1, 1, 1, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (fuzzpool(), checkswitch = 0, installcrccheck(), true);
    (void)ready;
    std::string path = folder() + "/fuzz.big";
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    if (size > 0)
        fwrite(data, 1, size, f);
    fclose(f);

    void *dir = loadbigfileheader(path.c_str(), 0);
    if (dir != nullptr) {
        if (blocksize(dir) < 6 || (size_t)blocksize(dir) > (size > 2704 ? size : 2704))
            __builtin_trap();
        freememadr(dir);
    }
    // Names from the bytes' own directory, so that lookups hit.
    char names[4][64] = {"zmisc.fsh", "", "", ""};
    for (int i = 1; i < 4; i++) {
        int offset, length;
        const char *found = locatebigentrysized(data, size, nullptr, i - 1, &offset, &length);
        if (found != nullptr) {
            strncpy(names[i], found, 63);
            names[i][63] = 0;
        }
    }
    setbig(path.c_str());
    int handle = 0, offset = 0, length = 0;
    if (openhandleacheck(names[1], &handle, &offset, &length, 0)) {
        uint8_t buffer[256];
        readhandle(handle, buffer, length < 256 ? length : 256);
        closehandle(handle);
    }
    const char *list[4] = {names[0], names[1], names[2], names[3]};
    void *slots[4];
    scatterloadnocheck(4, list, slots, 0);
    for (void *s : slots)
        if (s != nullptr)
            freememadr(s);
    setbig(nullptr);

    void *block = loadfilenocheck(path.c_str(), 0);
    if (block != nullptr)
        freememadr(block);
    return 0;
}
