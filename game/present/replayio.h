// Inside the replay module: the current block, its header fields and the
// ring's bytes, shared by the recorder, playback and the controls.
#ifndef GAME_PRESENT_REPLAYIO_H
#define GAME_PRESENT_REPLAYIO_H

#include <cstdint>

#include "game/present/replay.h"

// The current block (its header) and ring; both null without a block.

inline uint32_t REPLAYIO_Get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline uint16_t REPLAYIO_Get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
inline void REPLAYIO_Put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}
inline void REPLAYIO_Put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

// Header words of the current block.
inline uint32_t REPLAYIO_Word(int at) { return REPLAYIO_Get32(replayblock + at); }
inline void REPLAYIO_SetWord(int at, uint32_t v) { REPLAYIO_Put32(replayblock + at, v); }
inline uint16_t REPLAYIO_Half(int at) { return REPLAYIO_Get16(replayblock + at); }
inline void REPLAYIO_SetHalf(int at, uint32_t v) { REPLAYIO_Put16(replayblock + at, v); }

// The snapshot on screen (the newest while recording).
inline uint8_t *REPLAYIO_Shown(void) { return replayblock + REPLAY_SHOWNSNAPSHOTAT; }
// A snapshot's tick stamp.
inline int32_t REPLAYIO_Stamp(const uint8_t *snapshot)
{
    return (int32_t)REPLAYIO_Get32(snapshot + REPLAYSNAP_STAMPAT);
}

// Whether the block was reserved by this game (not a loaded replay's).
bool REPLAY_IsOwnBlock(void);

// The byte k back from the write position (k = 1 the last written).
uint8_t REPLAYIO_ByteBack(uint32_t k);

#endif
