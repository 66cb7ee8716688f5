// Fuzz target: the announcer's speech index and archive from hostile bytes.
// The input's first byte k gives the index's length (3 x k bytes from the
// second byte on), the rest is "zpbypdem.big"; the announcer starts on
// them and every phrase of the index is queued and pumped. The stream may
// open (which plays the archive from its start) only on a whole section at
// offset 0, and every offset handed to it must start a whole section of
// the archive ('SCHl' first, stream chunks, 'SCEl' last, inside the file):
// the sound library ends the program on a chunk it cannot parse.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/audio/pbptest.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "platform/fuzzfolder.h"

namespace {

const uint8_t *archive;
size_t archivebytes;

void writefile(const char *name, const uint8_t *bytes, size_t size)
{
    FILE *f = fopen(name, "wb");
    if (f == nullptr || (size > 0 && fwrite(bytes, 1, size, f) != size))
        abort();
    fclose(f);
}

bool wholesection(size_t at)
{
    static const char tags[][5] = {"SCHl", "SCCl", "SCDl", "SCLl", "SCEl"};
    for (bool first = true;; first = false) {
        if (at + 8 > archivebytes)
            return false;
        const uint8_t *c = archive + at;
        uint32_t length = (uint32_t)c[4] | (uint32_t)c[5] << 8 | (uint32_t)c[6] << 16 | (uint32_t)c[7] << 24;
        bool known = false;
        for (const char *tag : tags)
            known |= memcmp(c, tag, 4) == 0;
        if (!known || (first && memcmp(c, "SCHl", 4) != 0) || length < 8 || length > archivebytes - at)
            return false;
        if (memcmp(c, "SCEl", 4) == 0)
            return true;
        at += length;
    }
}

int check(int command, int argument, int, int)
{
    if (command == SOUNDCMD_QUEUESPEECH && (argument < 0 || !wholesection((size_t)argument)))
        abort();
    if (command == SOUNDCMD_OPENSTREAM && !wholesection(0))
        abort();
    return 0;
}

void setup(void)
{
    if (chdir(fuzzfolder("lbpbparchivefuzz").c_str()) != 0)
        abort();
    checkswitch = 0;
    outputmode = 0; // the announcer's log lines are formatted, not written out
    initmem();
    atexit(exitmem);
    installpaths.paths[INSTALLKEY_PBYP][0] = 0; // the two files here
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        setup();
        ready = true;
    }
    if (size < 1 || size > 1 << 20)
        return 0;
    size_t indexbytes = std::min<size_t>(3 * (size_t)data[0], size - 1);
    writefile("zpbypdem.off", data + 1, indexbytes);
    archive = data + 1 + indexbytes;
    archivebytes = size - 1 - indexbytes;
    writefile("zpbypdem.big", archive, archivebytes);
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    PBPTEST_Start(0);
    pbpsound.command = check;
    pbpqueue.index = nullptr;
    PBP_Init();
    for (int id = 0; id < (int)indexbytes / 3; id++) {
        PBP_QueuePhrase(id);
        PBP_QueuePhrase(PBP_CLOSE);
        PBPTEST_Pump();
    }
    PBP_Shutdown();
    PBPTEST_Stop();
    return 0;
}
