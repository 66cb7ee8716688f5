// "options.bin" written by the sound options screen (the main mode menu
// reads it, setupopts.cpp).
#include <cerrno>
#include <string>

#include "game/audio/sound.h"
#include "game/fe/felayout.h"
#include "game/league/seasonio.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

// Whether a failed save's errno is what stands at the new file's name
// beside path (a folder there says EISDIR, as the file itself would).
static bool keptbeside(const std::string &path, int error)
{
    char local[FILE_NAMEMAX];
    struct stat st;
    return (error == EEXIST || error == EISDIR) && filelocalname((path + ".new").c_str(), local, sizeof local) &&
           filestatlocal(local, &st, 0) == 0;
}

int SETUPFE_WriteOptionsFile(void)
{
    // File order: music, effects, crowd, announcer, accelerator.
    const int32_t words[5] = {soundoptions.music, soundoptions.effects, soundoptions.crowd, soundoptions.speech,
                              gamesettings.acceleratoroption};
    uint8_t bytes[SETUPFE_OPTIONSBYTES];
    for (int i = 0; i < 5; i++)
        seasonio::put32(bytes + 4 * i, words[i]);
    std::string path = INSTALL_DataPath("options.bin");
    // Another user's file (or a link) in a folder others may write is not
    // written over.
    if (const char *notown = filenotown(path.c_str())) {
        logmessage(&fechannel, 0, "options.bin: write failed: FILE '%s' %s\n", shownpath(path.c_str()).c_str(),
                   notown);
        return 0;
    }
    if (path.empty()) {
        logmessage(&fechannel, 0, "options.bin: write failed: THE DATA FOLDER IS NOT KNOWN\n");
        return 0;
    }
    if (savefileadrnocheck(path.c_str(), bytes, SETUPFE_OPTIONSBYTES) != SETUPFE_OPTIONSBYTES) {
        // The save makes its new file beside the old one: EEXIST (EISDIR
        // for a folder) is what stands at that name, left as it is.
        int error = errno;
        std::string shown = shownpath(path.c_str());
        std::string why = keptbeside(path, error) ? "'" + shown + ".new' HOLDS WHAT IS NO FILE OF THE USER'S, LEFT AS IT IS"
                                                  : errortext(error);
        logmessage(&fechannel, 0, "options.bin: write failed: FILE '%s' NOT SAVED: %s\n", shown.c_str(), why.c_str());
        return 0;
    }
    return 1;
}
