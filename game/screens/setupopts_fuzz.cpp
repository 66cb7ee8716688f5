// The options.bin reader on any bytes: it reads exactly 20 of them or
// nothing, and whatever it reads stays within what the sliders and the
// accelerator switch can show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "game/audio/sound.h"
#include "game/screens/screens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SOUNDOPTIONS volumes = {-1, -1, -1, -1};
    int32_t accelerator = -1;
    int read = SETUPFE_ParseOptions(data, size, &volumes, &accelerator);
    if (read != (size == SETUPFE_OPTIONSBYTES ? 1 : 0))
        abort();
    if (!read) {
        if (volumes.music != -1 || accelerator != -1)
            abort(); // a refused file changes nothing
        return 0;
    }
    for (int32_t v : {volumes.music, volumes.crowd, volumes.effects, volumes.speech})
        if (v < 0 || v > SETUPFE_MAXVOLUME || v / 4369 > 15)
            abort();
    if (accelerator != 0 && accelerator != 1)
        abort();
    return 0;
}
