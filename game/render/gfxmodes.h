// The in-game display modes: the mode table kept in "grmodes.bin" (the
// software path's list of resolutions) and the mode set before a game.
#ifndef GAME_RENDER_GFXMODES_H
#define GAME_RENDER_GFXMODES_H

#include <cstddef>
#include <cstdint>

enum {
    GFXMODE_RECORDS = 15,
    GFXMODE_FILEBYTES = 376,
    GFXMODE_RECORDBYTES = 24,
    GFXMODE_NAMEBYTES = 12,
    GFXMODE_MAXWIDTH = 2048, // the ground's row buffer
};

// A record: width, height, bits per pixel and a name text ("640x480", or
// "%4ix%4i" for probed modes).
struct GFXMODERECORDSTRUCT {
    int32_t width, height, bpp;
    char name[GFXMODE_NAMEBYTES];
};
// The table as "grmodes.bin" holds it (376 bytes, little-endian): count,
// selected record (-1 none), index of the 640 x 480 record, 15 records, and
// the accelerator flag when the file was written.
struct GFXMODETABLESTRUCT {
    int32_t count;
    int32_t selected;
    int32_t index640;
    GFXMODERECORDSTRUCT records[GFXMODE_RECORDS];
    int32_t flag;
};
extern GFXMODETABLESTRUCT gfxmodes;

// Reads a "grmodes.bin" image: 1 when it is exactly 376 bytes with a count
// of 1..15, a selection inside the count, a valid 640 x 480 index, and
// records whose widths are positive multiples of 4 up to 2048, heights
// positive and depths 8 or 16; else 0 and the table is untouched.
int GFXOPT_ReadModeTable(const uint8_t *bytes, size_t size, GFXMODETABLESTRUCT *table);
void GFXOPT_WriteModeTable(const GFXMODETABLESTRUCT *table, uint8_t out[GFXMODE_FILEBYTES]);
// The single 640 x 480 record, at the depth of the path.
void GFXOPT_DefaultModes(GFXMODETABLESTRUCT *table, int accelerator);
// The table as a game uses it, from the file's image (null: no file), the
// path and manager mode: the accelerator keeps record 0 only when it is
// 640 x 480; manager mode replaces a selection smaller than 640 x 480.
void GFXOPT_ChooseModes(const uint8_t *bytes, size_t size, int accelerator, int manager, GFXMODETABLESTRUCT *table);
void GFXOPT_ProbeModes(void);
// How far out the software ball keeps its faces, for a picture width: 1 at
// 640, in proportion to the width otherwise.
float GFXOPT_BallDetailFactor(int width);
void GFXOPT_SetTwoView(int on);

#endif
