// "options.bin": the four volumes and the accelerator option, five
// little-endian 32-bit words (music, effects, crowd, announcer, then the
// accelerator). The sound options screen writes it whole; the main mode
// menu reads it each time it opens.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/audio/sound.h"
#include "game/fe/fescreen.h"
#include "game/league/seasonio.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/snd/snd.h"

// A volume outside what the sliders can show reads as the nearest end, so
// that its slider position (volume / 4369) stays within 0..15.
static int32_t volume(const uint8_t *b)
{
    int32_t v = (int32_t)seasonio::get32(b);
    return v < 0 ? 0 : v > SETUPFE_MAXVOLUME ? SETUPFE_MAXVOLUME : v;
}

int SETUPFE_ParseOptions(const uint8_t *bytes, size_t size, SOUNDOPTIONS *volumes, int32_t *accelerator)
{
    if (bytes == nullptr || size != SETUPFE_OPTIONSBYTES)
        return 0;
    volumes->music = volume(bytes + 0);
    volumes->effects = volume(bytes + 4);
    volumes->crowd = volume(bytes + 8);
    volumes->speech = volume(bytes + 12);
    int32_t a = (int32_t)seasonio::get32(bytes + 16);
    *accelerator = a == 0 || a == 1 ? a : 0; // nothing but on or off
    return 1;
}

// A damaged file is said, naming the file; the sound screen writes it whole
// again when it is left. The main mode menu reads the file each time it
// opens: what is wrong with it is said when it becomes so, not at every
// visit.
static void damaged(const std::string &path, const std::string &what, const char *instead)
{
    std::string said = what + ": " + instead;
    if (filenews("SETUPFE_ReadOptionsFile", path.c_str(), said.c_str()))
        logmessage(nullptr, 0, "SETUPFE_ReadOptionsFile - FILE '%s' %s\n", shownpath(path.c_str()).c_str(),
                   said.c_str());
}

int SETUPFE_ReadOptionsFile(void)
{
    static const char *const kept = "THE VOLUMES AND THE 3D CARD STAY AS THEY ARE UNTIL THE SOUND SCREEN WRITES IT AGAIN";
    std::string path = INSTALL_DataPath("options.bin");
    if (path.empty())
        return 0;
    // In a folder other users may write, another user's file (or a link)
    // at the name is not read. What is read is what the one open reached,
    // judged there: one put at the name since the look is refused by it.
    const char *notown = filenotown(path.c_str());
    uint8_t bytes[SETUPFE_OPTIONSBYTES];
    int64_t size = 0;
    int got = -1;
    if (notown == nullptr && (got = loadfileown(path.c_str(), bytes, (int)sizeof bytes, &size, 0)) < 0)
        notown = fileownfault(errno);
    if (notown != nullptr) {
        damaged(path, notown, kept);
        return 0;
    }
    // A missing file is no fault: the options were never saved. One that
    // is there and cannot be opened is said; a folder in its place keeps
    // the sound screen from writing it too.
    if (got < 0) {
        const char *fault = filefault(path.c_str(), nullptr);
        if (fault == nullptr)
            filenews("SETUPFE_ReadOptionsFile", path.c_str(), nullptr);
        else
            damaged(path, fault,
                    strcmp(fault, "IS A FOLDER") == 0 ? "THE VOLUMES AND THE 3D CARD STAY AS THEY ARE AND ARE NOT SAVED"
                                                      : kept);
        return 0;
    }
    if (size != SETUPFE_OPTIONSBYTES) {
        damaged(path, "IS " + std::to_string(size) + " BYTES, NOT " + std::to_string(SETUPFE_OPTIONSBYTES), kept);
        return 0;
    }
    if (got != SETUPFE_OPTIONSBYTES) {
        damaged(path, "CANNOT BE READ", kept);
        return 0;
    }
    SOUNDOPTIONS volumes;
    int32_t accelerator;
    if (!SETUPFE_ParseOptions(bytes, sizeof bytes, &volumes, &accelerator))
        return 0;
    // Words out of range are taken at the nearest end (the card: off).
    static const char *const names[5] = {"MUSIC", "EFFECTS", "CROWD", "ANNOUNCER", "3D CARD"};
    const int32_t taken[5] = {volumes.music, volumes.effects, volumes.crowd, volumes.speech, accelerator};
    std::string odd;
    for (int i = 0; i < 5; i++) {
        int32_t word = (int32_t)seasonio::get32(bytes + 4 * i);
        if (word != taken[i])
            odd += std::string(odd.empty() ? "" : ", ") + names[i] + " " + std::to_string(word) + " AS " +
                   std::to_string(taken[i]);
    }
    if (!odd.empty())
        damaged(path, "HOLDS WORDS OUT OF RANGE", ("TAKEN " + odd).c_str());
    else
        filenews("SETUPFE_ReadOptionsFile", path.c_str(), nullptr);
    soundoptions = volumes;
    gamesettings.acceleratoroption = accelerator;
    return 1;
}

// The volumes just read, heard at once: the music stream, the crowd, and
// the announcer's stream while no menu music plays.
void SETUPFE_ApplyOptions(void)
{
    FESCREEN_Sound(1018);
    FESCREEN_Sound(1020);
    FESCREEN_Sound(1021);
    if (!soundmanager.menumusic && soundmanager.streamsetup)
        SNDstreamvol(SOUND_Scale(soundoptions.speech, 111));
}
