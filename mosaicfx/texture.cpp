// Textures: the driver owns the card's texture memory on unit 0, hands it
// out upward from the card's lowest address without letting a texture
// straddle a 2 MB block, and takes it all back at once.
#include "mosaicfx/voodoo.h"

#include <new>

MOSAICTEXTURESTRUCT *currenttexture;
uint32_t voodoonextvramadr;

// The card's texture format of each interface format code 0 to 11.
enum { VOODOO_FORMATS = 12 };
static const int32_t voodooformat[VOODOO_FORMATS] = {
    GLIDETEX_RGB332, GLIDETEX_RGB332, GLIDETEX_P8,       GLIDETEX_ARGB1555, GLIDETEX_RGB565, GLIDETEX_RGB332,
    GLIDETEX_RGB332, GLIDETEX_ARGB4444, GLIDETEX_ALPHAINTENSITY44, GLIDETEX_AP88, GLIDETEX_RGB332, GLIDETEX_RGB332,
};

enum : uint32_t { VRAM_BLOCK = 2u << 20 };

// log2 of a power of two from 1 to 256, or -1.
static int sidelog(int32_t side)
{
    for (int k = 0; k <= 8; k++)
        if (side == (1 << k))
            return k;
    return -1;
}

void *MOSAIC_talloc(int32_t width, int32_t height, int32_t format, int32_t, int32_t mips)
{
    // Sizes and formats the card has no code for make no texture.
    int a = sidelog(width), b = sidelog(height);
    if (a < 0 || b < 0 || a - b > 3 || b - a > 3 || format < 0 || format >= VOODOO_FORMATS || mips < 0)
        return nullptr;
    int largest = a > b ? a : b;
    int smallest = largest - mips < 0 ? 0 : largest - mips;
    GLIDETEXINFOSTRUCT info;
    info.smalllod = 8 - smallest;
    info.largelod = 8 - largest;
    info.aspect = 3 - (a - b);
    info.format = voodooformat[format];
    info.data = nullptr;
    uint32_t size = voodoolib.grTexCalcMemRequired(info.smalllod, info.largelod, info.aspect, info.format);

    uint32_t m = voodoolib.grTexMinAddress(0);
    if (voodoonextvramadr < m) // no reset yet
        voodoonextvramadr = m;
    uint32_t last = voodoonextvramadr + size - 1;
    if ((voodoonextvramadr - m) / VRAM_BLOCK != (last - m) / VRAM_BLOCK)
        voodoonextvramadr = m + (last - m) / VRAM_BLOCK * VRAM_BLOCK;
    uint32_t top = (voodoolib.grTexMaxAddress(0) + 15) & ~15u;
    if (voodoonextvramadr > top || top - voodoonextvramadr < size)
        return nullptr;

    MOSAICTEXTURESTRUCT *texture = new (std::nothrow) MOSAICTEXTURESTRUCT;
    if (texture == nullptr)
        return nullptr;
    texture->info = info;
    texture->start = voodoonextvramadr;
    texture->evenodd = GLIDEMIPMAP_BOTH;
    texture->next = currenttexture;
    currenttexture = texture;
    voodoonextvramadr += size;
    return texture;
}

void *MOSAIC_tupdate(void *handle, const void *pixels, const void *palette)
{
    MOSAICTEXTURESTRUCT *texture = (MOSAICTEXTURESTRUCT *)handle;
    if (texture == nullptr)
        return nullptr;
    if (pixels != nullptr) {
        texture->info.data = pixels;
        voodoolib.grTexDownloadMipMap(0, texture->start, GLIDEMIPMAP_BOTH, &texture->info);
    }
    if (palette != nullptr)
        voodoolib.grTexDownloadTable(0, 2, palette);
    return texture;
}

int32_t MOSAIC_settexture(void *handle)
{
    MOSAICTEXTURESTRUCT *texture = (MOSAICTEXTURESTRUCT *)handle;
    if (texture != nullptr) {
        voodoolib.grTexSource(0, texture->start, GLIDEMIPMAP_BOTH, &texture->info);
        if (texturestate != 1) {
            texturestate = 1;
            VOODOO_setcombine();
        }
    } else if (texturestate != 0) {
        texturestate = 0;
        VOODOO_setcombine();
    }
    return 1;
}

void VOODOO_freetextures(void)
{
    while (currenttexture != nullptr) {
        MOSAICTEXTURESTRUCT *next = currenttexture->next;
        delete currenttexture;
        currenttexture = next;
    }
}

int32_t MOSAIC_treset(void)
{
    voodoonextvramadr = voodoolib.grTexMinAddress(0);
    VOODOO_freetextures();
    return 1;
}
