// Texture memory of the drawing backend: downloads of a texture's levels
// and of the palette, and the texture the unit samples. A record or an
// address the card could not hold is refused whole: nothing is written,
// and a refused source leaves the unit without a texture.
#include <cstring>

#include "platform/glide/glidedraw.h"
#include "platform/glide/glidequeue.h"

std::vector<uint8_t> glidetexturememory;
uint32_t glidepalette[256];

enum : uint32_t { TEXTUREMEMORY_MAX = 64u << 20 };

void glidetexturesize(void)
{
    uint32_t bytes = glidestandin.tmuram < TEXTUREMEMORY_MAX ? glidestandin.tmuram : TEXTUREMEMORY_MAX;
    if (glidetexturememory.size() != bytes) {
        glidequeuewait(); // queued triangles read the memory where it is
        glidetexturememory.resize(bytes);
    }
}

void glidetexturereset(void)
{
    glidequeuewait();
    glidetexturememory.clear();
    memset(glidepalette, 0, sizeof glidepalette);
}

// The formats the driver hands the card.
static int knownformat(int32_t format)
{
    switch (format) {
    case GLIDETEX_RGB332:
    case GLIDETEX_ALPHAINTENSITY44:
    case GLIDETEX_P8:
    case GLIDETEX_RGB565:
    case GLIDETEX_ARGB1555:
    case GLIDETEX_ARGB4444:
    case GLIDETEX_AP88:
        return 1;
    default:
        return 0;
    }
}

int glidetexlayout(uint32_t start, const GLIDETEXINFOSTRUCT *info, GLIDESOURCESTRUCT *out)
{
    *out = GLIDESOURCESTRUCT{};
    if (info == nullptr || info->largelod < GLIDELOD_256 || info->smalllod > GLIDELOD_1 ||
        info->largelod > info->smalllod || info->aspect < GLIDEASPECT_8X1 || info->aspect > GLIDEASPECT_1X8 ||
        !knownformat(info->format))
        return 0;
    int shift = GLIDEASPECT_1X1 - info->aspect; // log2 width - log2 height
    uint32_t bytes = info->format < 8 ? 1 : 2;
    uint64_t offset = start;
    for (int lod = info->largelod; lod <= info->smalllod; lod++) {
        int side = 256 >> lod;
        int width = shift >= 0 ? side : side >> -shift;
        int height = shift >= 0 ? side >> shift : side;
        GLIDELEVELSTRUCT &l = out->level[out->levels++];
        l.width = width == 0 ? 1 : width;
        l.height = height == 0 ? 1 : height;
        l.offset = (uint32_t)offset;
        offset += (uint64_t)l.width * l.height * bytes;
    }
    if (offset > 0xFFFFFFFFu)
        return 0;
    out->format = info->format;
    out->end = (uint32_t)offset;
    out->valid = 1;
    return 1;
}

void glidetexdownloadmipmap(int32_t tmu, uint32_t start, int32_t, const GLIDETEXINFOSTRUCT *info)
{
    GLIDESOURCESTRUCT layout;
    if (tmu != 0 || !glidetexlayout(start, info, &layout) || info->data == nullptr)
        return;
    long source = glidestandin.sourcebytes != nullptr ? glidestandin.sourcebytes(info->data) : -1;
    if (source >= 0 && static_cast<long>(layout.end - start) > source) {
        glidestandin.longdownloads++;
        return;
    }
    glidetexturesize();
    if (layout.end > glidetexturememory.size())
        return;
    glidequeuetexels(start, layout.end);
    memcpy(glidetexturememory.data() + start, info->data, layout.end - start);
}

void glidetexsource(int32_t tmu, uint32_t start, int32_t, const GLIDETEXINFOSTRUCT *info)
{
    if (tmu != 0)
        return;
    glidetexturesize();
    GLIDESOURCESTRUCT layout;
    if (!glidetexlayout(start, info, &layout) || layout.end > glidetexturememory.size())
        layout.valid = 0;
    glidestate.source = layout;
}

// The palette: 256 words of 0x..RRGGBB. The unit's other tables are not
// used by any format here.
void glidetexdownloadtable(int32_t tmu, int32_t type, const void *table)
{
    if (tmu != 0 || type != GLIDETABLE_PALETTE || table == nullptr)
        return;
    memcpy(glidepalette, table, sizeof glidepalette);
}
