// The suspended-game image and the replay image: one snapshot of the game
// being played (its game-state block, the match settings and the manager
// panels' state), built when the user leaves a game or saves a replay, and
// put back when the game is resumed or the replay watched.
#include "game/match/suspend.h"

#include <cstring>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "lib/cmn/mem.h"

void *SAVE_BuildGameImage(const char *name)
{
    uint8_t *image = static_cast<uint8_t *>(reservememadr("savegame", SAVEIMAGE_BYTES, 0));
    if (image == nullptr)
        return nullptr;
    memset(image, 0, SAVEIMAGE_BYTES);
    SAVEIO_Put32(image, SAVEIMAGE_MAGIC);
    if (name != nullptr)
        memcpy(image + SAVEIMAGE_NAMEAT, name, strnlen(name, SAVEIMAGE_NAMEBYTES));
    // The pointers of the block are ids in the image, so there are no base
    // addresses to note: both base words stay 0.
    uint8_t *block = image + SAVEIMAGE_GAMESTATEAT;
    GAMESTATE_StoreImage(block);
    SAVEIO_Put32(block + GAMESTATE_REPLAYWORDAT, 0);
    SETTINGS_Pack(&gamesettings, image + SAVEIMAGE_SETTINGSAT);
    EMANAGER_CopyState(image + SAVEIMAGE_MANAGERAT);
    return image;
}

int SAVE_RestoreGameImage(void *image)
{
    const uint8_t *p = static_cast<const uint8_t *>(image);
    if (p == nullptr || !SAVE_CheckGameImage(p))
        return 0;

    GAMESTATE_RestoreImage(p + SAVEIMAGE_GAMESTATEAT, 1);
    GAMESETTINGSSTRUCT saved;
    SETTINGS_Unpack(p + SAVEIMAGE_SETTINGSAT, &saved);
    SETTINGS_TakeSaved(&saved);
    PLAYSTATESTRUCT &play = gamestate.play;
    play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;

    CONTROL_BindAllDevices();
    if (gamesettings.managermode)
        EMANAGER_Enable();

    // A controller that is no longer plugged in gives up its side; the
    // keyboard takes it over only when it already plays a side itself.
    for (int c = 1; c < GAME_CONTROLSLOTS; c++) {
        uint8_t &side = play.b[PLAY_CONTROLSIDE + c];
        if (side == CONTROLSIDE_NONE || JOY_IsPresent(c))
            continue;
        if (play.b[PLAY_CONTROLSIDE] != CONTROLSIDE_NONE)
            play.b[PLAY_CONTROLSIDE] = side;
        side = CONTROLSIDE_NONE;
    }

    // A resumed game is never a linked game.
    gamestate.linkplay = 0;
    gamesettings.linkedgame = 0;
    return 1;
}

int SAVE_GameImageOfClubs(const void *image, int club, int other)
{
    if (image == nullptr)
        return 0;
    const uint8_t *play = static_cast<const uint8_t *>(image) + SAVEIMAGE_GAMESTATEAT + GAMESTATEIMAGE_PLAYSTATE;
    int side0 = play[PLAY_CLUB + 0], side1 = play[PLAY_CLUB + 1];
    return (side0 == club && side1 == other) || (side0 == other && side1 == club);
}

void *SAVE_BuildReplayImage(const char *name, int *size)
{
    const uint8_t *header = replayblock;
    if (header == nullptr)
        return nullptr;
    uint32_t capacity = SAVEIO_Get32(header + REPLAY_RINGSIZEAT);
    if (capacity > REPLAY_RINGBYTES)
        return nullptr;
    int total = SAVEREPLAY_RINGAT + (int)capacity;
    uint8_t *image = static_cast<uint8_t *>(reservememadr("savereplay", total, 0));
    if (image == nullptr)
        return nullptr;
    void *game = SAVE_BuildGameImage(name);
    if (game == nullptr) {
        freememadr(image);
        return nullptr;
    }
    SAVEIO_Put32(image, 0);
    memcpy(image + SAVEREPLAY_IMAGEAT, game, SAVEIMAGE_BYTES);
    freememadr(game);
    memcpy(image + SAVEREPLAY_HEADERAT, header, REPLAY_HEADERBYTES);
    // The whole ring, however much of it was filled.
    memcpy(image + SAVEREPLAY_RINGAT, replayring, capacity);
    // The ring's address is this run's; the file keeps the ring after the
    // game image instead.
    SAVEIO_Put32(image + SAVEREPLAY_HEADERAT + REPLAY_RINGAT, 0);
    if (size != nullptr)
        *size = total;
    return image;
}

int SAVE_RestoreReplayImage(void *image)
{
    uint8_t *p = static_cast<uint8_t *>(image);
    if (p == nullptr || !SAVE_RestoreGameImage(p + SAVEREPLAY_IMAGEAT))
        return 0;
    return REPLAY_Attach(p + SAVEREPLAY_HEADERAT, p + SAVEREPLAY_RINGAT);
}
