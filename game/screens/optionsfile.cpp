// "options.bin": reading, writing and the checks of what a file brings.
#include "game/screens/optionsfile.h"

#include <string>

#include "game/audio/sound.h"
#include "game/fe/felayout.h"
#include "game/league/settings.h"
#include "game/shell/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

static int32_t get32(const uint8_t *p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

static void put32(uint8_t *p, int32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)((uint32_t)v >> (8 * i));
}

static int32_t volume(int32_t v)
{
    return v < 0 ? 0 : v > OPTIONSFILE_VOLUMEMAX ? OPTIONSFILE_VOLUMEMAX : v;
}

int OPTIONSFILE_Parse(const uint8_t *bytes, int size, OPTIONSFILESTRUCT *out)
{
    if (bytes == nullptr || size != OPTIONSFILE_BYTES)
        return 0;
    out->music = volume(get32(bytes));
    out->effects = volume(get32(bytes + 4));
    out->crowd = volume(get32(bytes + 8));
    out->announcer = volume(get32(bytes + 12));
    int32_t accelerator = get32(bytes + 16);
    out->accelerator = accelerator == 1 ? 1 : 0;
    return 1;
}

void OPTIONSFILE_Build(const OPTIONSFILESTRUCT *options, uint8_t bytes[OPTIONSFILE_BYTES])
{
    put32(bytes, options->music);
    put32(bytes + 4, options->effects);
    put32(bytes + 8, options->crowd);
    put32(bytes + 12, options->announcer);
    put32(bytes + 16, options->accelerator);
}

int OPTIONSFILE_Read(void)
{
    std::string path = INSTALL_DataPath(OPTIONSFILE_NAME);
    if (path.empty() || !fileexists(path.c_str()) || filesize(path.c_str()) != OPTIONSFILE_BYTES)
        return 0;
    uint8_t bytes[OPTIONSFILE_BYTES];
    OPTIONSFILESTRUCT o;
    if (loadfileadrnocheck(path.c_str(), bytes, OPTIONSFILE_BYTES) == nullptr ||
        !OPTIONSFILE_Parse(bytes, OPTIONSFILE_BYTES, &o))
        return 0;
    soundoptions.music = o.music;
    soundoptions.effects = o.effects;
    soundoptions.crowd = o.crowd;
    soundoptions.speech = o.announcer;
    gamesettings.soundoption = o.accelerator;
    return 1;
}

int OPTIONSFILE_Write(void)
{
    OPTIONSFILESTRUCT o = {soundoptions.music, soundoptions.effects, soundoptions.crowd, soundoptions.speech,
                           gamesettings.soundoption};
    uint8_t bytes[OPTIONSFILE_BYTES];
    OPTIONSFILE_Build(&o, bytes);
    std::string path = INSTALL_DataPath(OPTIONSFILE_NAME);
    if (path.empty() || savefileadrnocheck(path.c_str(), bytes, OPTIONSFILE_BYTES) != OPTIONSFILE_BYTES) {
        logmessage(&fechannel, 0, OPTIONSFILE_NAME ": write failed\n");
        return 0;
    }
    return 1;
}
