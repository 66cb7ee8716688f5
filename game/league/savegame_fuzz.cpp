// The saved-game reader on hostile files. An input is either a whole file
// (its first byte even) or a list of byte patches to a sound slot file (odd;
// bit 1 makes the byte sum right again, bit 2 adds a suspended-game image),
// so that the checks behind the sum are reached too. A refused file must
// leave the league, the settings, the game state and the suspended-game
// image exactly as they were.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/shell/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {

std::vector<uint8_t> base, baseleague;

void fixsum(std::vector<uint8_t> &f)
{
    SAVEIO_Put32(f.data() + GAMESLOT_SUMAT, SAVEIO_Sum(f.data(), GAMESLOT_SUMAT));
}

void setup()
{
    checkswitch = 0;
    initmem();
    atexit(exitmem); // the pool goes back before leaks are counted
    league = &leagueblock;
    for (int32_t &id : leagueblock.createdids)
        id = -1;
    memset(&gamestate, 0, sizeof gamestate);
    base.assign(GAMESLOT_BYTES, 0);
    memcpy(base.data(), GAMESLOT_TAG, sizeof GAMESLOT_TAG - 1);
    SAVEIO_Put32(base.data() + GAMESLOT_VERSIONAT, GAMESLOT_VERSION);
    LEAGUE_PackBlock(&leagueblock, base.data() + GAMESLOT_LEAGUEAT);
    GAMESTATE_StoreImage(base.data() + GAMESLOT_GAMESTATEAT);
    fixsum(base);
    baseleague.assign(LEAGUE_BYTES, 0);
    LEAGUE_PackBlock(&leagueblock, baseleague.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        setup();
        ready = true;
    }
    if (size == 0)
        return 0;
    std::vector<uint8_t> file;
    int kind = (data[0] >> 3) % 5;
    if (!(data[0] & 1)) {
        file.assign(data + 1, data + size);
    } else {
        file = base;
        SAVEIO_Put32(file.data() + GAMESLOT_KINDAT, (uint32_t)kind);
        if (data[0] & 4) {
            void *image = SAVE_BuildGameImage("fuzz");
            SAVEIO_Put32(file.data() + GAMESLOT_MARKERAT, GAMESLOT_IMAGEMARKER);
            memcpy(file.data() + GAMESLOT_IMAGEAT, image, SAVEIMAGE_BYTES);
            freememadr(image);
        }
        for (size_t i = 1; i + 4 <= size; i += 4) {
            uint32_t at = (data[i] | data[i + 1] << 8 | (uint32_t)data[i + 2] << 16) % GAMESLOT_BYTES;
            file[at] = data[i + 3];
        }
        if (data[0] & 2)
            fixsum(file);
    }

    static LEAGUESTRUCT before;
    memcpy(&before, &leagueblock, sizeof before);
    GAMESETTINGSSTRUCT settings = gamesettings;
    static GAMESTATESTRUCT state;
    memcpy(&state, &gamestate, sizeof state);
    void *image = SAVE_GetGameImage();

    int result = SAVE_ReadGameBytes(kind, file.data(), (int)file.size());
    if (result != SAVE_DONE) {
        if (memcmp(&before, &leagueblock, sizeof before) != 0 ||
            memcmp(&settings, &gamesettings, sizeof settings) != 0 ||
            memcmp(&state, &gamestate, sizeof state) != 0 || SAVE_GetGameImage() != image)
            abort();
    } else {
        // Back to the sound start for the next input.
        LEAGUE_UnpackBlock(baseleague.data(), &leagueblock);
        gamesettings = leagueblock.settings;
        memset(&gamestate, 0, sizeof gamestate);
        SAVE_FreeGameImage();
    }
    return 0;
}
