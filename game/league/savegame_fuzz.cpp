// The saved-game reader on hostile files. An input is either a whole file
// (its first byte even) or a list of byte patches to a sound slot file (odd;
// bit 1 makes the byte sum right again, bit 2 adds a suspended-game image),
// so that the checks behind the sum are reached too. A refused file must
// leave the league, the settings, the game state and the suspended-game
// image exactly as they were.
//
// Everything one input cannot change is built once per process: the two
// sound slot files (with and without the image) and the sound league, the
// settings and the game state they hold. An input's patches are written
// into the slot file in place and undone afterwards, and the byte sum is
// kept up to date as they go, so that an input costs the reader's own work
// and little more.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/match/suspend.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {

struct Slot {
    std::vector<uint8_t> bytes;
    uint32_t sum; // of bytes [0, GAMESLOT_SUMAT) as they stand
};

Slot plain, held;                // without and with the suspended-game image
LEAGUESTRUCT soundleague;
GAMESETTINGSSTRUCT soundsettings;
GAMESTATESTRUCT soundstate;

struct Undo {
    uint32_t at;
    uint8_t was;
};
std::vector<Undo> undo;

void poke(Slot &s, uint32_t at, uint8_t v)
{
    undo.push_back({at, s.bytes[at]});
    if (at < GAMESLOT_SUMAT)
        s.sum += (uint32_t)v - s.bytes[at];
    s.bytes[at] = v;
}

void poke32(Slot &s, uint32_t at, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        poke(s, at + k, (uint8_t)(v >> 8 * k));
}

void restore(Slot &s)
{
    for (size_t i = undo.size(); i-- > 0;) {
        uint32_t at = undo[i].at;
        if (at < GAMESLOT_SUMAT)
            s.sum += (uint32_t)undo[i].was - s.bytes[at];
        s.bytes[at] = undo[i].was;
    }
    undo.clear();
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
    plain.bytes.assign(GAMESLOT_BYTES, 0);
    memcpy(plain.bytes.data(), GAMESLOT_TAG, sizeof GAMESLOT_TAG - 1);
    SAVEIO_Put32(plain.bytes.data() + GAMESLOT_VERSIONAT, GAMESLOT_VERSION);
    LEAGUE_PackBlock(&leagueblock, plain.bytes.data() + GAMESLOT_LEAGUEAT);
    GAMESTATE_StoreImage(plain.bytes.data() + GAMESLOT_GAMESTATEAT);
    held.bytes = plain.bytes;
    void *image = SAVE_BuildGameImage("fuzz");
    SAVEIO_Put32(held.bytes.data() + GAMESLOT_MARKERAT, GAMESLOT_IMAGEMARKER);
    memcpy(held.bytes.data() + GAMESLOT_IMAGEAT, image, SAVEIMAGE_BYTES);
    freememadr(image);
    for (Slot *s : {&plain, &held}) {
        s->sum = SAVEIO_Sum(s->bytes.data(), GAMESLOT_SUMAT);
        SAVEIO_Put32(s->bytes.data() + GAMESLOT_SUMAT, s->sum);
    }
    memcpy(&soundleague, &leagueblock, sizeof soundleague);
    memcpy(&soundsettings, &gamesettings, sizeof soundsettings);
    memcpy(&soundstate, &gamestate, sizeof soundstate);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    int kind = (data[0] >> 3) % 5;
    std::vector<uint8_t> whole;
    Slot *slot = nullptr;
    const uint8_t *file;
    int length;
    if (!(data[0] & 1)) {
        whole.assign(data + 1, data + size);
        file = whole.data();
        length = (int)whole.size();
    } else {
        slot = data[0] & 4 ? &held : &plain;
        poke32(*slot, GAMESLOT_KINDAT, (uint32_t)kind);
        for (size_t i = 1; i + 4 <= size; i += 4) {
            uint32_t at = (data[i] | data[i + 1] << 8 | (uint32_t)data[i + 2] << 16) % GAMESLOT_BYTES;
            poke(*slot, at, data[i + 3]);
        }
        if (data[0] & 2)
            poke32(*slot, GAMESLOT_SUMAT, slot->sum);
        file = slot->bytes.data();
        length = GAMESLOT_BYTES;
    }

    // Every input starts from the sound state, so that is what a refused
    // file must leave.
    void *image = SAVE_GetGameImage();
    int result = SAVE_ReadGameBytes(kind, file, length);
    if (slot != nullptr)
        restore(*slot);
    if (result != SAVE_DONE) {
        if (memcmp(&soundleague, &leagueblock, sizeof soundleague) != 0 ||
            memcmp(&soundsettings, &gamesettings, sizeof soundsettings) != 0 ||
            memcmp(&soundstate, &gamestate, sizeof soundstate) != 0 || SAVE_GetGameImage() != image)
            abort();
    } else {
        // Back to the sound start for the next input.
        memcpy(&leagueblock, &soundleague, sizeof soundleague);
        memcpy(&gamesettings, &soundsettings, sizeof soundsettings);
        memcpy(&gamestate, &soundstate, sizeof soundstate);
        SAVE_FreeGameImage();
    }
    return 0;
}
