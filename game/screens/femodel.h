// The player preview of the create/edit screen: a small animated figure in
// its own motion file "fe99mot.mot", turned and framed by a camera that
// eases between views. Its keys are the game's motion keys.
#ifndef GAME_SCREENS_FEMODEL_H
#define GAME_SCREENS_FEMODEL_H

#include <cstddef>
#include <cstdint>

#include "game/render/motion.h"

enum {
    FEMODEL_SEQUENCES = 4,
    FEMODEL_PARTS = 4,      // part records, one per dress (0 the bat)
    FEMODEL_SWING = 2,      // the batting view's loop
    FEMODEL_STANCE = 3,     // the other views' stance
    FEMODEL_MAXBLOCKS = (2984 - 516) / 4,
    FEMODEL_MAXTICKS = 10,  // ticks one frame may advance
    FEMODEL_EASESTEP = 1092, // ease clock per tick (16.16): full on the 61st tick
    FEMODEL_CAMERAVALUES = 8,
    FEMODEL_NAMEBYTES = 32,
    FEMODEL_MAXLETTERS = 32,
    FEMODEL_TEXTURES = 30,   // the body textures of "femdl.fsh"
    FEMODEL_GLYPHS = 36,     // digits 0..9, then letters A..Z
    FEMODEL_HEADWIDTH = 64,  // the composed head texture
    FEMODEL_HEADHEIGHT = 55,
    FEMODEL_MATERIALS = 17,  // material words a figure's faces carry
    FEMODEL_MAXVERTICES = 1024,
    FEMODEL_MAXFACES = 2048,
};

// The part slots: the texture each part of the figure is drawn with.
enum {
    FEMODEL_SLOTBAT,
    FEMODEL_SLOTARMS,
    FEMODEL_SLOTSHOES,
    FEMODEL_SLOTLEGS,
    FEMODEL_SLOTSLEEVER,
    FEMODEL_SLOTSLEEVEL,
    FEMODEL_SLOTJERSEY,
    FEMODEL_SLOTDECAL,
    FEMODEL_SLOTCAP,
    FEMODEL_SLOTCAPTOP,
    FEMODEL_SLOTHEAD,
    FEMODEL_SLOTHAND,
    FEMODEL_SLOTGLOVE,
    FEMODEL_SLOTS,
};

// The body textures in table order.
enum {
    FEMODEL_TEXHEAD, FEMODEL_TEXHELM, FEMODEL_TEXHEDC, FEMODEL_TEXARMW, FEMODEL_TEXARMM, FEMODEL_TEXARMD,
    FEMODEL_TEXSJER, FEMODEL_TEXCJER, FEMODEL_TEXSLVR, FEMODEL_TEXSLVL, FEMODEL_TEXNLEG, FEMODEL_TEXCLEG,
    FEMODEL_TEX1CGL, FEMODEL_TEX2CGL, FEMODEL_TEX3CGL, FEMODEL_TEX4CGL, FEMODEL_TEX1BGL, FEMODEL_TEX2BGL,
    FEMODEL_TEX3BGL, FEMODEL_TEX1CAP, FEMODEL_TEX2CAP, FEMODEL_TEXSHOE, FEMODEL_TEX1BAT, FEMODEL_TEX2BAT,
    FEMODEL_TEX3BAT, FEMODEL_TEX4BAT, FEMODEL_TEXHANW, FEMODEL_TEXHANM, FEMODEL_TEXHAND, FEMODEL_TEXBACK,
};
extern const char *const femodeltexturenames[FEMODEL_TEXTURES];
// The part slot of each material word of the figure's faces.
extern const int femodelmaterialslots[FEMODEL_MATERIALS];

struct SHAPESTRUCT;

enum {
    FEMODEL_VIEWSTAND = 0,
    FEMODEL_VIEWBAT = 1,
    FEMODEL_VIEWFACE = 2,
    FEMODEL_VIEWBACK = 3,
    FEMODEL_DRESSBATTING = 1,
    FEMODEL_DRESSCATCHER = 2,
    FEMODEL_DRESSFIELDER = 3,
};

// Where the preview bank keeps its regions.
extern const MOTIONLAYOUTSTRUCT femodellayout;

// The preview record (memory tag "MdlDef"), zero-filled on creation.
struct FEMODELSTRUCT {
    // The motion file and its tables.
    void *motionfile;
    MOTIONSKELETONSTRUCT skeletons[MOTION_SKELETONS];
    MOTIONSEQUENCESTRUCT sequences[FEMODEL_SEQUENCES];
    MOTIONMODELSTRUCT parts[FEMODEL_PARTS];
    const uint8_t *blocks[FEMODEL_MAXBLOCKS];
    const uint8_t *motionend;
    int16_t totals[FEMODEL_SEQUENCES]; // each sequence's frame total
    // Appearance (the edit screen's values).
    int32_t position, batglove, fieldglove, skin, facialhair, hair, throws, bats, jersey;
    int32_t height, weight; // inches and pounds
    char name[FEMODEL_NAMEBYTES];
    // Motion.
    int32_t sequence, lastsequence, lastframe, loop, frame;
    int32_t clock; // 16.16 frames
    int16_t angles[MOTION_MAXSEQJOINTS][3];
    int16_t root[3];
    // View.
    int32_t view, dress, mirror;
    int32_t camera[FEMODEL_CAMERAVALUES], camerastart[FEMODEL_CAMERAVALUES], cameratarget[FEMODEL_CAMERAVALUES];
    int32_t cameraclock; // 16.16, 1.0 when the camera has arrived
    int32_t turn, turnstart, turntarget, turnclock; // 1,024 units per turn
    int32_t heightscale; // 16.16, scales the close camera's height
    int32_t lengthscale, girthscale; // 16.16 body scales from height and weight
    // Textures, at the depth they are drawn in (null until loaded).
    int32_t depth;
    SHAPESTRUCT *textures[FEMODEL_TEXTURES];
    SHAPESTRUCT *head, *decal; // composed for this player
    const SHAPESTRUCT *slots[FEMODEL_SLOTS];
    // The model archive's files: the shapes and head layers (16-bit work
    // pictures are made from them), the lettering glyphs, the fonts.
    const void *bodyfile, *headfile;
    const SHAPESTRUCT *glyphs[FEMODEL_GLYPHS], *mirroredglyphs[FEMODEL_GLYPHS];
    const uint8_t *numberfont, *namefont;
    int32_t namewidths[26]; // the name font's widths of A..Z
    int32_t textured;       // the textures are loaded
    int32_t dressed, decalmirror, headlayer; // what the slots, decal and head were built for
    // The pose's joints, built by the drawing.
    float joints[MOTION_MAXJOINTS][12];
    float hand[3]; // joint 8, where the bat is held
};

// Checks "fe99mot.mot"'s bytes and resolves them into the model with the
// frame totals. 1, or 0 with `why` naming the fault (the model's tables
// are then cleared).
int FEMODEL_AttachMotion(FEMODELSTRUCT *model, const uint8_t *bytes, size_t size, const char **why);

// Reserves the record, loads and checks "fe99mot.mot" from the data folder,
// sets the defaults and enters view 0. A missing or damaged file disables
// the preview: one log line and null.
FEMODELSTRUCT *FEMODEL_Create(void);
void FEMODEL_Free(FEMODELSTRUCT *model);
// The defaults of a fresh record around attached motion (the stance,
// weight 200, height 72, view 0 at once).
void FEMODEL_Reset(FEMODELSTRUCT *model);

void FEMODEL_SetView(FEMODELSTRUCT *model, int view);
// One frame's ticks (at most 10 count).
void FEMODEL_Tick(FEMODELSTRUCT *model, int ticks);
// The ease of a 16.16 clock (0..1): slow in, slow out.
int32_t FEMODEL_Ease(int32_t clock);

// Setters; an unchanged value changes nothing.
void FEMODEL_SetThrows(FEMODELSTRUCT *model, int throws);
void FEMODEL_SetBats(FEMODELSTRUCT *model, int bats);
void FEMODEL_SetPosition(FEMODELSTRUCT *model, int position);
void FEMODEL_SetJersey(FEMODELSTRUCT *model, int jersey);
// The text after the first space of the entered name, or all of it.
void FEMODEL_SetName(FEMODELSTRUCT *model, const char *name);

// Looks up the glyphs, the fonts and the 30 body textures in the model
// archive ("zfemdl.big": femdl.fsh, head.fsh, ynum.ffn, yname.ffn),
// converts the textures to the display's depth, dresses the figure and
// builds its head and decal. 1, or 0 with `why` naming what is missing or
// damaged (nothing is then kept).
int FEMODEL_LoadTextures(FEMODELSTRUCT *model, const void *archive, size_t size, const char **why);
void FEMODEL_FreeTextures(FEMODELSTRUCT *model);
// The part slots of the current dress.
void FEMODEL_Dress(FEMODELSTRUCT *model);
void FEMODEL_ComposeHead(FEMODELSTRUCT *model);
void FEMODEL_BuildDecal(FEMODELSTRUCT *model);
// The figure drawn into the current window, clipped to the rectangle.
void FEMODEL_Draw(FEMODELSTRUCT *model, int x, int y, int width, int height);

// Appearance setters that rebuild textures.
void FEMODEL_SetBody(FEMODELSTRUCT *model, int height, int weight);
void FEMODEL_SetBatGlove(FEMODELSTRUCT *model, int glove);
void FEMODEL_SetFieldGlove(FEMODELSTRUCT *model, int glove);
void FEMODEL_SetSkin(FEMODELSTRUCT *model, int skin);
void FEMODEL_SetHair(FEMODELSTRUCT *model, int hair);
void FEMODEL_SetFacialHair(FEMODELSTRUCT *model, int facialhair);

// Where the number and name decal puts its glyphs: letters (upper case,
// reversed when mirrored, 'A'..'Z') with their top-left corners, and the
// jersey number's digits.
struct FEMODELDECALSTRUCT {
    int letters;
    char letter[FEMODEL_MAXLETTERS];
    int letterx[FEMODEL_MAXLETTERS], lettery[FEMODEL_MAXLETTERS];
    int digits;
    int digit[2], digitx[2], digity[2];
    int mirrored; // the mirrored glyphs are used
};
// fontwidths: the name font's width of 'A'..'Z'; glyphwidths: the letter
// glyphs' widths; width: the "back" texture's width.
void FEMODEL_LayoutDecal(const char *name, int jersey, int mirror, const int fontwidths[26],
                         const int glyphwidths[26], int width, FEMODELDECALSTRUCT *out);

#endif
