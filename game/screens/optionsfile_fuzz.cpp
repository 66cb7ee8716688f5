// The options file's words from any bytes: used only at 20 bytes, and then
// every volume within 0..65535 (a slider position of at most 15) and the
// accelerator 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/audio/sound.h"
#include "game/screens/screens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    SOUNDOPTIONS o = {-1, -1, -1, -1};
    int32_t accelerator = -1;
    int used = SETUPFE_ParseOptions(bytes.data(), bytes.size(), &o, &accelerator);
    if (used != (size == SETUPFE_OPTIONSBYTES))
        abort();
    if (!used) {
        if (o.music != -1 || accelerator != -1)
            abort(); // nothing changed
        return 0;
    }
    for (int32_t v : {o.music, o.effects, o.crowd, o.speech})
        if (v < 0 || v > SETUPFE_MAXVOLUME || v / 4369 > 15)
            abort();
    if (accelerator != 0 && accelerator != 1)
        abort();
    return 0;
}
