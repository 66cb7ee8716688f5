// Private to the save module: file and name helpers its files share.
#ifndef GAME_LEAGUE_SAVEIO_H
#define GAME_LEAGUE_SAVEIO_H

#include <cstdint>

#include "game/league/save.h"

enum { SAVEIO_PATHBYTES = 512 };

// Stores a slot's name in the kind's table (at most 30 characters) and
// rewrites the kind's directory file: 1, or SAVE_EWRITE with the name
// cleared again.
int SAVEIO_SetName(int kind, int slot, const char *name);
void SAVEIO_ClearName(int kind, int slot);
// At most 30 characters of name, zero-filled to 31 bytes.
void SAVEIO_CopyName(char dest[SAVE_NAMEBYTES], const char *name);
// 1 when the file has exactly size bytes and all were read.
int SAVEIO_ReadExact(const char *path, void *bytes, int size);
// 1 when every byte was written; the old file stays until then.
int SAVEIO_WriteFile(const char *path, const void *bytes, int size);
// Creates the folder of a kind's files when it is missing.
void SAVEIO_MakeFolder(int kind);
uint32_t SAVEIO_Sum(const uint8_t *bytes, int size);
uint32_t SAVEIO_Get32(const uint8_t *p);
void SAVEIO_Put32(uint8_t *p, uint32_t v);
inline int32_t SAVEIO_Get16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }
// Replaces the restored replay (freeing the one held).
void SAVEIO_SetReplayBuffer(void *buffer);

#endif
