// Where the game-state block's records lie in its stored image (the layout
// itself is listed in gamestateimage.cpp; the store, check and restore are
// declared with the saved games in game/league/save.h).
#ifndef GAME_MATCH_GAMESTATEIMAGE_H
#define GAME_MATCH_GAMESTATEIMAGE_H

#include <cstdint>

#include "game/render/motion.h"

enum {
    GAMESTATEIMAGE_ACTORS = 796,        // 20 records of 716 bytes
    GAMESTATEIMAGE_ACTORBYTES = 716,
    GAMESTATEIMAGE_ACTORCONTROL = 156,  // in an actor's record: his slot, 0 none, 1-8
    GAMESTATEIMAGE_SLOTS = 16076,       // 8 controller slots of 24 bytes
    GAMESTATEIMAGE_SLOTBYTES = 24,
    GAMESTATEIMAGE_SLOTMODE = 10,       // in a slot's record: its control mode byte
    GAMESTATEIMAGE_FLOWSTATE = 115762,  // the game-flow state byte
    GAMESTATEIMAGE_PLAYSTATE = 115763,  // the play-state bytes
    GAMESTATEIMAGE_LOG = 116320,        // the game log's 4,096 bytes and its words
};

// The motion callbacks an image can name, by id - 1.
extern const MOTIONCALLBACK GAMESTATE_CALLBACKS[];
extern const int GAMESTATE_CALLBACKCOUNT;

// For each byte of the image, how many fields store it (0 for the bytes no
// field holds yet): the tests prove that no two fields overlap.
void GAMESTATE_ImageCoverage(uint8_t *coverage);

#endif
