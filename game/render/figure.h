// The figures on the field as the renderer draws them: render records (a
// figure's mesh posed for this frame in a fixed vertex buffer), the depth
// bands the frame fills, the materials a figure's faces are textured with,
// and the players, ball, shadows, markers and fireworks passes' helpers.
//
// Units: posed vertices and band work in quarter field units; the views
// given to the passes are in field units and scaled by 4 where the pass
// works in quarter units.
#ifndef GAME_RENDER_FIGURE_H
#define GAME_RENDER_FIGURE_H

#include <cstdint>

#include "game/render/view.h"

struct ACTORSTRUCT;
struct UMPIRESTRUCT;
struct MOTIONSTATESTRUCT;
struct MOTIONMODELSTRUCT;
struct SHAPESTRUCT;

enum {
    RENDER_MATERIALS = 17,       // materials of a figure model
    RENDER_RECORDS = 74,         // render records in all
    RENDER_RECORDCLASSES = 4,
    RENDER_BANDS = 4,
    RENDER_BANDSLOTS = 25,
    RENDER_FIGURES = 24,         // 20 players and 4 umpires
    MATERIAL_RECORDS = 94,       // 37 per art set, then 20 shared
    MATERIAL_SETRECORDS = 37,
    MATERIAL_SHARED = 74,
    RENDER_TRAIL = 24,           // ball trail ring entries
};

// A material record: the card shape entry it takes its picture from, that
// picture's size, the picture (software path) or driver texture
// (accelerator path), and the colour the accelerator lights it with
// (ARGB; 0xFFFFFFFF when the picture carries its own colours).
struct MATERIALSTRUCT {
    int32_t entry;
    int32_t width, height;
    const SHAPESTRUCT *shape;
    void *texture;
    uint32_t colour;
};
extern MATERIALSTRUCT materials[MATERIAL_RECORDS];

// A render record: the mesh it carries this frame (null when free), its
// vertex capacity and buffer (three floats a vertex, quarter units, posed),
// the figure's level-of-detail measure / 4 and the material of each of the
// mesh's 17 materials.
struct RENDERRECORDSTRUCT {
    const MOTIONMODELSTRUCT *mesh;
    int32_t capacity;
    float *vertices;
    int32_t measure;
    const MATERIALSTRUCT *materials[RENDER_MATERIALS];
    // Each material's colour for this figure, taken when it was bound:
    // records such as the skins are shared by figures of other tones.
    uint32_t colours[RENDER_MATERIALS];
};

// The figure records and their in-use marks (null until reserved), and the
// capacity table: records and vertex capacity of each class.
extern RENDERRECORDSTRUCT *modelrends;
extern uint8_t *modelrendsused;
extern const int32_t RENDER_RECORDCLASS[RENDER_RECORDCLASSES][2];

// The depth bands: figures (their motion states) and, in band 0, the ball
// (the slot holds RENDER_BALLSLOT), farthest first; null slots are empty.
extern void *renderbands[RENDER_BANDS][RENDER_BANDSLOTS];
#define RENDER_BALLSLOT (static_cast<void *>(&gamestate.ball))

RENDERRECORDSTRUCT *RENDER_TakeRecord(const MOTIONMODELSTRUCT *mesh, MOTIONSTATESTRUCT *figure, int32_t measure);
RENDERRECORDSTRUCT *RENDER_PickPlayerMesh(MOTIONSTATESTRUCT *figure, int32_t measure);
// 1 while the camera looks through the running batter's eyes (the Head
// Cam's shot is showing).
int RENDER_FirstPersonView(void);
RENDERRECORDSTRUCT *RENDER_PickUmpireMesh(MOTIONSTATESTRUCT *figure, int32_t measure, int variant);
void RENDER_SkinFigure(RENDERRECORDSTRUCT *record, MOTIONSTATESTRUCT *figure, int mirror);
// A model's vertices posed by a skeleton's joint matrices: the vertex
// groups of the first `joints` joints each by its joint's matrix (vertices
// in no group at 0), then the blended vertices as weighted sums of posed
// ones. Returns the vertex count. The figures in the game and the player
// preview of the front end both pose their parts through it.
int RENDER_PoseModel(const MOTIONMODELSTRUCT *mesh, const float (*matrices)[12], int joints, float *out);
// The figure of a band slot: its position (field units), and whether it is
// a player (actor), an umpire or the ball.
int32_t *RENDER_FigurePosition(MOTIONSTATESTRUCT *figure);
// Umpire k's look: 1 for the plate umpire's kind, 0 the base umpires'.
int RENDER_UmpireVariant(int k);

// Player and ball drawing (playerdraw.cpp).
struct BALLTRAILSTRUCT {
    float matrices[RENDER_TRAIL][12];
    int32_t index;      // the newest entry, -1 when the ball is not live
    int16_t tumble[3];  // 8192 per turn
    uint16_t spin;      // 65536 per turn
};
extern BALLTRAILSTRUCT balltrail;
void RENDER_InsertBall(void **slots);
void RENDER_BallSpinMatrix(const int32_t axis[3], int angle, float *out);
void RENDER_EulerMatrix(float *out, int a, int b, int c, int mirror);
void RENDER_BatMatrix(MOTIONSTATESTRUCT *figure, float *out);
const MATERIALSTRUCT *RENDER_BatTexture(const MOTIONSTATESTRUCT *figure);
int RENDER_FrontFacing(const int32_t *a, const int32_t *b, const int32_t *c, int mirror);
// Software path: one figure (with its bat when bat is set), the ball.
void RENDER_DrawFigureSoft(RENDERRECORDSTRUCT *record, const SCENEVIEWSTRUCT *view, MOTIONSTATESTRUCT *figure,
                           int bat);
void RENDER_DrawBallSoft(const SCENEVIEWSTRUCT *view);
// Accelerator path: a model's faces through the polygon pipeline, each
// face textured by its material and tinted by that material's colour in
// tints (a figure's own), or by colour when there is none (materials null:
// one material for all).
void RENDER_DrawModelCard(const MOTIONMODELSTRUCT *mesh, const float *vertices, const MATERIALSTRUCT *const *mats,
                          const uint32_t *tints, const MATERIALSTRUCT *single, uint32_t colour,
                          const SCENEVIEWSTRUCT *view);
// Software path: a rigid model's posed faces sorted and mapped with one
// material.
void RENDER_DrawRigidSoft(const MOTIONMODELSTRUCT *mesh, const float *vertices, const MATERIALSTRUCT *material,
                          const SCENEVIEWSTRUCT *view);
// A rigid model (ball, base, bat) transformed by a matrix into a buffer.
void RENDER_TransformRigid(const MOTIONMODELSTRUCT *mesh, const float *matrix, float *out);

// Appearance textures (head.cpp).
void HEAD_LoadHeads(void);
void HEAD_FreeHeads(void);
// Takes a head parts file's bytes (copied); 1 when they are a sound shape
// file, else the heads are painted without parts.
int HEAD_UseHeadParts(const uint8_t *bytes, int32_t size);
const void *HEAD_HeadParts(void); // the head parts file in use, or null
void HEAD_CheckAppearance(ACTORSTRUCT *player);
// Paints a player's head, or his jersey back, into a card shape entry's
// picture.
void HEAD_ComposeHead(const ACTORSTRUCT *player, int entry);
void HEAD_BuildJerseyName(const ACTORSTRUCT *player, int entry);
void HEAD_BindMaterials(const MATERIALSTRUCT **out, const ACTORSTRUCT *player, int32_t distance, int variant);
// The material of a shared card shape entry (the ball, bat, base).
const MATERIALSTRUCT *HEAD_EntryMaterial(int entry);
int HEAD_LetteringWidth(const char *text);
void HEAD_StrUpper(char *text);
void HEAD_StrReverse(char *text);
void HEAD_PasteImage(SHAPESTRUCT *destination, const SHAPESTRUCT *source);
uint32_t HEAD_ClubColour(int set);

// Field markings (fieldmark.cpp).
uint32_t RENDER_BlendToGround(uint32_t colour, int32_t factor, uint32_t ground);
int RENDER_LineQuadVisible(const int32_t *points, const float *depths, int width, int height);
// Corner colours (alpha from the fade on top) and software centre-line
// directions of the 26 markings for a line-fade value (16.16).
void RENDER_MarkingColours(int32_t fade, uint32_t colours[][4], int directions[]);
void RENDER_DrawBase(const SCENEVIEWSTRUCT *view, int x, int z);

// Shadows (shadow.cpp): the world set-up's work window and remap table.
void RENDER_ShadowSetup(void);
void RENDER_ShadowRelease(void);
int RENDER_ShadowWidth(void);
void RENDER_ShadowOutcodes(int count, const int32_t *uv, int32_t *codes);
// The shadow picture's size in texels for a figure at P seen from eye with
// detail K.
void RENDER_ShadowSize(const int32_t P[3], const int32_t eye[3], int32_t K, int32_t *width, int32_t *height);
// One figure's projected shadow: L its lowest joint's height above its
// feet (quarter units), bat the figure whose bat joins the silhouette (or
// null), hs its height scale (16.16).
void RENDER_DrawFigureShadow(RENDERRECORDSTRUCT *record, const SCENEVIEWSTRUCT *view, int32_t L,
                             MOTIONSTATESTRUCT *bat, int32_t hs, MOTIONSTATESTRUCT *figure);
void RENDER_DrawBlobCard(const SCENEVIEWSTRUCT *view, float x, float y, float z, float r, uint32_t centre,
                         uint32_t rim);
void RENDER_DrawBlobSoft(const SCENEVIEWSTRUCT *view, const SHAPESTRUCT *picture, int32_t r, const int32_t q[3]);
// The fly ball's landing marker radius (field units) at the ball's height.
int32_t RENDER_LandingMarkerRadius(int32_t bally);

// Markers (marker.cpp).
extern int32_t markerspin[16];
extern uint8_t markeroffscreen[20];
void RENDER_InitMarkerColours(void);
// The software fill and outline pixel values of a marker kind.
void RENDER_MarkerColours(int kind, uint32_t *fill, uint32_t *outline);
uint32_t RENDER_MarkerVertexColour(const float n[3], int kind);
// A driven player's marker anchor height (field units).
int32_t RENDER_MarkerAnchorHeight(const ACTORSTRUCT *player);
void RENDER_IndicatorEdge(int32_t X, int32_t Y, int W, int H, int32_t *ex, int32_t *ey);
void RENDER_DrawMarkerSoft(const SCENEVIEWSTRUCT *view, ACTORSTRUCT *player, const int32_t anchor[2], float depth,
                           int32_t h);
void RENDER_DrawOffscreenIndicator(const SCENEVIEWSTRUCT *view, ACTORSTRUCT *player);

// Fireworks (firework.cpp): five bursts of up to 100 particles with a
// five-step trail (positions in field units, velocities per tick).
enum { FIREWORK_BURSTS = 5, FIREWORK_PARTICLES = 100, FIREWORK_TRAIL = 5 };
struct FIREWORKBURSTSTRUCT {
    int32_t count;
    int32_t ringIndex;
    float positions[FIREWORK_TRAIL][FIREWORK_PARTICLES][3];
    float velocities[FIREWORK_PARTICLES][3];
    int32_t lives[FIREWORK_PARTICLES];
    float gravity;
    float drag;
    float flickerChance;
    int32_t size;
    int32_t trailLength;
};
// The bursts' schemes and timers, the flash (R, G, B), the palette saved
// before the first flash (held while paletteheld) and the trail colours.
struct FIREWORKSTATESTRUCT {
    int32_t schemes[FIREWORK_BURSTS];
    int32_t timers[FIREWORK_BURSTS];
    float flash[3];
    uint32_t palette[256];
    int32_t paletteheld;
    uint32_t trail[FIREWORK_TRAIL][4];
};
extern FIREWORKBURSTSTRUCT fireworkbursts[FIREWORK_BURSTS];
extern FIREWORKSTATESTRUCT fireworks;
extern int32_t fireworksetup; // the world set-up asks for a fresh start
void FIREWORK_Launch(FIREWORKBURSTSTRUCT *burst);
int FIREWORK_Advance(FIREWORKBURSTSTRUCT *burst, int ticks);
void FIREWORK_Draw(const SCENEVIEWSTRUCT *view, const FIREWORKBURSTSTRUCT *burst, int scheme);
// A palette entry (0xAARRGGBB) under the flash, each channel held at 255.
uint32_t RENDER_FlashEntry(uint32_t entry, const float flash[3]);
// Puts back the palette the flash changed.
void RENDER_RestoreFireworkPalette(void);

#endif
