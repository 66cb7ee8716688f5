// Where the game-state block's records lie in its stored image (the layout
// itself is listed in gamestateimage.cpp), and its store, check and
// restore, as the saved games and the suspended game use them.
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

// The game-state block in the image's form (GAMESTATE_IMAGEBYTES, pointers
// as ids), its check (1 when every id maps back and the flow state is one
// the game has), and its restore. whole = 0 puts back only the two clubs of the play state.
// whole = 1 puts the block back: the handler from its state number, role
// and runner pointers from their actor indices, motion callbacks from their
// ids; this run's motion-data pointers, replay block and play hook are
// kept; the motion fields that motion set-up fixes are set to those values
// again; each actor's card pointer is set again from its side and lineup
// word and bit 24 of its runner-state word is set; the simulation progress
// hook is cleared. whole = 2 puts the block back as it was stored (a derby
// slot's block), with only the links of this run set again.
void GAMESTATE_StoreImage(uint8_t *bytes);
int GAMESTATE_CheckImage(const uint8_t *bytes);
void GAMESTATE_RestoreImage(const uint8_t *bytes, int whole);

#endif
