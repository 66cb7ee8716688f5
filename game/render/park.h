// The ballpark of the game: the park table, the park's archive with its
// texture list and polygon objects, the outfield walls built from them,
// the mound's ground, the wind and the game-random draws of the scene
// set-up.
#ifndef GAME_RENDER_PARK_H
#define GAME_RENDER_PARK_H

#include <cstdint>

#include "game/render/parkformat.h"
#include "game/render/r3d.h"

// A park record, one per park number: the static entry, and the two field
// colours that the art set-up writes into every record at load.
struct PARKRECORDSTRUCT {
    const PARKINFOSTRUCT *info;
    uint32_t colours[2];
};
extern PARKRECORDSTRUCT parktable[PARKTABLE_COUNT];
extern PARKRECORDSTRUCT *parkcurrent; // the game's park, set by the scene set-up

// What the park loader holds for the game: the picture set, the texture
// table and the driver handle of each slot, the mound and the null-ended
// list of stadium objects.
struct PARKMODELSSTRUCT {
    void *pictures;                          // the unpacked picture set "<stem>1.qfs"
    TEXTURESLOTSTRUCT *textures;             // block "TEXTURE"
    int32_t texturecount;
    int32_t missingshapes;                   // names of the list not in the picture set
    R3D_Object *mound;
    R3D_Object *field, *dirt;                // accelerator path: the ground as models
    void *fieldpictures;                     // software path: "field0%x.qfs" unpacked
    R3D_Object *stadium[PARK_MAXPIECES + 1]; // ends with null
    float *circle;                           // block "circle": the infield arc of a park with
                                             // field-marking models, else null
};
extern PARKMODELSSTRUCT parkmodels;
enum { PARK_MAXTEXTURES = 1024 };
extern void *parkhandles[PARK_MAXTEXTURES];  // driver texture handle of each slot

// The light of the scene as its set-up draws it: yaw in radians, elevation
// as a fraction of a quarter turn's sine range; the current values start at
// the start values.
struct RENDERLIGHTSTRUCT {
    float yawstart, yawend;
    float elevationstart, elevationend;
    float yaw, elevation;
};
extern RENDERLIGHTSTRUCT renderlight;

// Alternate uniforms drawn for the home and away team (1 uses them).
extern uint8_t parkalternate[2];
// The two clubs reduced to the art's team index (0..31; 30 and 31 in the
// home-run derby), kept by the renderer; the game state is not touched.
extern uint8_t renderteams[2];

// Ground of the pitcher's mound (world units) and its slope normal (16.16;
// 1 on the slope, 0 elsewhere).
int32_t PARK_MoundHeight(const int32_t point[3]);
int PARK_MoundNormal(const int32_t point[3], int32_t normal[3]);

// Loads the current park's geometry: the archive, the picture set, the
// texture list, the mound and the stadium pieces, and the walls from them.
// A park whose archive is missing or unreadable leaves an empty park (no
// walls) after a message. 1 when the archive was loaded.
int PARK_Load(void);
// The infield arc's chalk: 26 quads of four corners (x, 0, z) in quarter
// units, as floats (1248 bytes). Reserves the block "circle" and fills it;
// null when the memory is not there. The park loader builds it for a park
// with field-marking models and frees it with the park.
enum { PARK_ARCQUADS = 26, PARK_ARCBYTES = PARK_ARCQUADS * 4 * 3 * 4 };
float *PARK_BuildArc(void);
// The two field colours (grass, dirt) of every park record.
void PARK_SetColours(void);
// Reads a ".3tx" image of `size` bytes into a new texture table. 1, or 0
// when the image is shorter than its count says or lists more textures
// than there are driver handles (the table stays empty).
int PARK_LoadTextureList(const void *image, int32_t size);
void PARK_FreeModels(void);
// A picture set from bytes of a file or archive member: unpacked into its
// own block (or copied) and kept only when it is a sound shape file.
void *PARK_LoadPictureSet(const uint8_t *data, int32_t size);

// The art of the game: the sky backdrop, both teams' art (alternate
// uniforms where drawn and present), the in-game art, a window (and on the
// accelerator path a texture) for every entry of the card shape table, and
// each team's jersey glyphs mirrored. Missing pieces are logged and left
// empty. Loaded by the drawing's set-up after the park (it needs the
// uniforms the scene set-up drew); a game nobody watches loads no art.
struct PARKARTSTRUCT {
    void *slots[ARTSLOTS];                 // picture sets by art slot
    struct WINDOWSTRUCT *glyphs[2][36];    // digits 0..9, letters A..Z
};
extern PARKARTSTRUCT parkart;
void PARK_LoadArt(void);
void PARK_FreeArt(void);
// Software path: lays the colour table of a picture set (the one attached
// to its first picture) over a palette, from the table's first index on,
// leaving the interface's entries as they are; 0 when the set has none.
int PARK_ApplyArtColours(const void *set, uint32_t palette[256]);
// The palette of the game: the park's, with the clubs' and the heads'
// colours laid over it.
void PARK_RebuildPalette(void);

// The game-random draws of the scene, made in one order on every path:
// the light (fr draws of the world set-up), the park's geometry, then the
// alternate uniforms. The game flow's PARK_PickWind follows.
void RENDER_SceneLogicSetup(void);
void PARK_ChooseLight(void);
void PARK_ChooseUniforms(void);

#endif
