// Render state: every rendering option the host sets, each code one or two
// card calls with fixed arguments or a value kept for other operations;
// and the host routines handed over.
#include "mosaicfx/voodoo.h"

#include <cmath>
#include <cstring>

// Applies the host's render options to the card and keeps the values other operations need.
// MOSAIC_setstate dispatches on a numeric code: most cases call straight through voodoolib, others
// store a global or a host routine. Texture and shading changes meet in VOODOO_setcombine, which
// reads texturestate and voodooshade, so a change to either needs another call to it. Triangle and
// line drawing is switched by replacing function pointers. VOODOO_setvm replays a default set of
// these codes after each window opening.
uint32_t voodooclearcolour;
uint32_t voodoozfar = 65535;
int32_t voodooshade;
// Starts at neither 0 nor 1, so the first MOSAIC_settexture call, with a texture or with null,
// sees a change and programs the combine units.
int32_t texturestate = -1;
int32_t voodoodesktopwindowmode;
int32_t voodooenableddraw = 1;
int32_t voodoopageflipinterval = 1;

// Card constants of the calls below.
enum { CMP_LEQUAL = 3, CMP_GREATER = 4, CMP_ALWAYS = 7 };
enum { BLEND_ZERO = 0, BLEND_SRCALPHA = 1, BLEND_ONE = 4, BLEND_ONEMINUSSRCALPHA = 5 };
enum { DEPTH_ZBUFFER = 1, DEPTH_WBUFFER = 2 };
enum { FOG_OFF = 0, FOG_TABLE = 2 };
enum { DITHER_OFF = 0, DITHER_4X4 = 2 };
enum { COMBINE_LOCAL = 1, COMBINE_SCALEOTHER = 3, FACTOR_ZERO = 0, FACTOR_LOCAL = 1, OTHER_TEXTURE = 1,
       OTHER_CONSTANT = 2 };

// Float options travel as the bit pattern in the low 32 bits of the value, not as a converted
// integer: 0x3F800000 gives 1.0. The memcpy reinterprets the bits without breaking aliasing rules.
static float floatof(intptr_t value)
{
    uint32_t bits = (uint32_t)value;
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

// The colour and alpha combine units for the current texture state: the
// texture modulated by the local colour, or the local colour alone.
void VOODOO_setcombine(void)
{
    if (texturestate == 1) {
        voodoolib.grColorCombine(COMBINE_SCALEOTHER, FACTOR_LOCAL, voodooshade, OTHER_TEXTURE, 0);
        voodoolib.grAlphaCombine(COMBINE_SCALEOTHER, FACTOR_LOCAL, voodooshade, OTHER_TEXTURE, 0);
    } else {
        voodoolib.grColorCombine(COMBINE_LOCAL, FACTOR_ZERO, voodooshade, OTHER_CONSTANT, 0);
        voodoolib.grAlphaCombine(COMBINE_LOCAL, FACTOR_ZERO, voodooshade, OTHER_CONSTANT, 0);
    }
}

// Anti-aliased triangles: every edge, or (quad triangles) not the edge c-a,
// the diagonal the quad's two triangles share.
static void aaDrawTriangle(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c)
{
    voodoolib.grAADrawTriangle(a, b, c, 1, 1, 1);
}

static void aaDrawQuadTriangle(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c)
{
    voodoolib.grAADrawTriangle(a, b, c, 1, 1, 0);
}

// Four entries span each doubling of w: index 0 gives 8/8 = 1, index 3 gives 8/5 = 1.6, index 4
// gives 16/8 = 2, and index 63 gives 262144/5 = 52428.8.
float VOODOO_guFogTableIndexToW(int index)
{
    return (float)(pow(2.0, 3.0 + (double)(index >> 2)) / (8 - (index & 3)));
}

// Fog grows as 1 - e^(-density * w), scaled so that entry 63 reaches full fog. With density 0.1,
// entry 0 is 1 - e^-0.1, about 0.095, stored as 24.
void VOODOO_guFogGenerateExp(uint8_t table[64], float density)
{
    float scale = 1.0f / (1.0f - expf(-density * VOODOO_guFogTableIndexToW(63)));
    for (int i = 0; i < 64; i++) {
        float f = (1.0f - expf(-density * VOODOO_guFogTableIndexToW(i))) * scale;
        // Density 0 makes scale infinite and f zero times infinity, a NaN. Every ordered
        // comparison with NaN is false, so the negated test catches it where f < 0 would not.
        if (!(f >= 0.0f)) // also a density that makes no number
            f = 0.0f;
        if (f > 1.0f)
            f = 1.0f;
        table[i] = (uint8_t)lrintf(f * 255.0f);
    }
}

// Sets the compare function and the write mask again as well as the mode, because value 0 of code
// 4 leaves them at always-pass and no writes.
static void depthtest(int32_t mode)
{
    voodoolib.grDepthBufferMode(mode);
    voodoolib.grDepthBufferFunction(CMP_LEQUAL);
    voodoozfar = 65535;
    voodoolib.grDepthMask(1);
}

// Returns 1 when the option is taken and 0 for an unknown code or a refused value; code 14 is the
// exception.
int32_t MOSAIC_setstate(int32_t code, intptr_t value)
{
    // On a 64-bit host this drops the upper half, so cases that carry a pointer or handle must
    // read value, not v.
    int32_t v = (int32_t)value;
    switch (code) {
    case 1:
        return MOSAIC_settexture((void *)value);
    case 2:
        voodoolib.grCullMode(v);
        return 1;
    case 3:
        voodooclearcolour = (uint32_t)v;
        return 1;
    case 4:
        if (v == 0) {
            voodoolib.grDepthBufferFunction(CMP_ALWAYS);
            voodoolib.grDepthMask(0);
        } else if (v == 1) {
            depthtest(DEPTH_ZBUFFER);
        } else if (v == 2) {
            depthtest(DEPTH_WBUFFER);
        } else {
            return 0;
        }
        return 1;
    case 5:
        voodoolib.grDitherMode(v != 0 ? DITHER_4X4 : DITHER_OFF);
        return 1;
    case 6:
        // The sense is inverted: nonzero stores 0. Both combine calls take the shade as an
        // argument, so they must be issued again.
        voodooshade = v != 0 ? 0 : 1;
        VOODOO_setcombine();
        return 1;
    case 7:
        voodoolib.grTexFilterMode(0, v, v);
        return 1;
    case 8:
        voodoolib.grTexLodBiasValue(0, floatof(value));
        return 1;
    case 9:
        if (v != 0) {
            grDrawTrianglePtr = aaDrawTriangle;
            grDrawTriangleQuadPtr = aaDrawQuadTriangle;
            grDrawLinePtr = voodoolib.grAADrawLine;
        } else {
            grDrawTrianglePtr = voodoolib.grDrawTriangle;
            grDrawTriangleQuadPtr = voodoolib.grDrawTriangle;
            grDrawLinePtr = voodoolib.grDrawLine;
        }
        return 1;
    case 10:
        // Checked before either card call, so a refused value leaves both tests as they were.
        // Value 1 turns on chroma key and alpha test together, 2 the alpha test alone, 0 neither.
        if (v < 0 || v > 2)
            return 0;
        voodoolib.grChromakeyMode(v == 1 ? 1 : 0);
        voodoolib.grAlphaTestFunction(v == 0 ? CMP_ALWAYS : CMP_GREATER);
        return 1;
    case 11:
        voodoolib.grTexMipMapMode(0, v, 0);
        return 1;
    case 12:
        voodoolib.grChromakeyValue((uint32_t)v);
        return 1;
    case 13:
        if (v != 0)
            voodoolib.grTexClampMode(0, 0, 0);
        else
            voodoolib.grTexClampMode(0, 1, 1);
        return 1;
    case 14:
        if (v == 0) {
            voodoolib.grFogMode(FOG_OFF);
        } else {
            uint8_t table[64];
            voodoolib.grFogMode(FOG_TABLE);
            // The value is the reciprocal of the density, so larger numbers mean thinner fog: 200
            // gives 0.005.
            VOODOO_guFogGenerateExp(table, 1.0f / (float)v);
            voodoolib.grFogTable(table);
            // The table fog is on, yet the code answers 0, as hosts
            // written for this driver expect.
            return 0;
        }
        return 1;
    case 15:
        voodoolib.grFogColorValue((uint32_t)v);
        return 1;
    case 18:
        voodoodesktopwindowmode = v;
        return 1;
    case 19: {
        const MOSAICHOSTTABLE *host = (const MOSAICHOSTTABLE *)value;
        // A null table clears all four routines, so none from an earlier host stays in use.
        voodoogetwindowhandlefunc = host != nullptr ? host->mainwindow : nullptr;
        voodoosetmessagefunc = host != nullptr ? host->setmessagefunc : nullptr;
        voodoolockfunc = host != nullptr ? host->lockdisplay : nullptr;
        voodooprintfunc = host != nullptr ? host->message : nullptr;
        return 1;
    }
    case 21:
        // Switches the mode without loading a table; the fog curve has to come from code 14 or
        // 105.
        if (v == 0)
            voodoolib.grFogMode(FOG_OFF);
        else if (v == 1 || v == 2 || v == 4 || v == 8)
            voodoolib.grFogMode(FOG_TABLE);
        else
            return 0;
        return 1;
    case 24:
    case 102:
        // Keeps the low 16 bits as a signed number: 65535 becomes -1.
        voodoolib.grDepthBiasLevel((int16_t)(v & 0xFFFF));
        return 1;
    case 25:
        // MOSAIC_setvideomode overwrites this handle when a voodoogetwindowhandlefunc routine is
        // set.
        voodoowinhandle = (PLATHWND)value;
        return 1;
    case 26:
        voodooprintfunc = (VOODOOPRINTFUNC)value;
        return 1;
    case 27:
        voodoosetmessagefunc = (VOODOOSETMESSAGEFUNC)value;
        return 1;
    case 28:
        voodoolockfunc = (VOODOOLOCKFUNC)value;
        return 1;
    case 101:
        voodoolib.grGammaCorrectionValue(floatof(value));
        return 1;
    case 103:
        voodoopageflipinterval = v;
        return 1;
    case 104:
        // Value 0 mixes source and destination by source alpha, 1 adds the weighted source to the
        // destination, and 2 drops the source colour and darkens the destination by its alpha.
        if (v == 0)
            voodoolib.grAlphaBlendFunction(BLEND_SRCALPHA, BLEND_ONEMINUSSRCALPHA, BLEND_ONE, BLEND_ZERO);
        else if (v == 1)
            voodoolib.grAlphaBlendFunction(BLEND_SRCALPHA, BLEND_ONE, BLEND_ONE, BLEND_ZERO);
        else if (v == 2)
            voodoolib.grAlphaBlendFunction(BLEND_ZERO, BLEND_ONEMINUSSRCALPHA, BLEND_ONE, BLEND_ZERO);
        else
            return 0;
        return 1;
    case 105:
        if (value != 0) {
            voodoolib.grFogMode(FOG_TABLE);
            voodoolib.grFogTable((const uint8_t *)value);
        } else {
            voodoolib.grFogMode(FOG_OFF);
        }
        return 1;
    case 106:
        voodoolib.grDepthMask(v);
        return 1;
    case 107:
        // Read when VOODOO_initddraw runs; clearing it does not release a display object that
        // already exists.
        voodooenableddraw = v;
        return 1;
    default:
        return 0;
    }
}
