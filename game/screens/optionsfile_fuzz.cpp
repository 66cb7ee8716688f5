// The options file's words from any bytes: used only at 20 bytes, and then
// every volume within 0..65535 and the accelerator 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/screens/optionsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    OPTIONSFILESTRUCT o = {-1, -1, -1, -1, -1};
    int used = OPTIONSFILE_Parse(bytes.data(), (int)bytes.size(), &o);
    if (used != (size == OPTIONSFILE_BYTES))
        abort();
    if (!used)
        return o.music == -1 ? 0 : (abort(), 0);
    for (int32_t v : {o.music, o.effects, o.crowd, o.announcer})
        if (v < 0 || v > OPTIONSFILE_VOLUMEMAX || v / 4369 > 15)
            abort();
    if (o.accelerator != 0 && o.accelerator != 1)
        abort();
    return 0;
}
