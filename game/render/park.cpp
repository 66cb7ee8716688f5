// Ballpark loading: the park table, the park's archive "%c%s.viv" with its
// picture set, texture list and polygon objects, and the outfield walls
// built from the stadium pieces. Art, textures on the card and the field
// pictures are the drawing's part of the load.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/draw2d.h"
#include "game/render/parkformat.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/sim/wall.h"
#include "lib/cmn/big.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/unpack.h"
#include "game/render/scene.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "lib/sys/driver.h"

namespace {

// A member of the archive: its bytes and size, or null.
const uint8_t *member(const void *archive, const char *name, int32_t *size)
{
    int offset = 0, length = 0;
    size_t held = static_cast<size_t>(memblocksize(archive));
    if (locatebigentrysized(archive, held, name, -1, &offset, &length) == nullptr)
        return nullptr;
    *size = length;
    return static_cast<const uint8_t *>(archive) + offset;
}

} // namespace

// Whether the bytes are unpacked or packed in a kind the library reads: a
// file marked as packed in another kind is refused here, where the size
// query would end the game.
static bool readablepack(const uint8_t *p, int32_t size)
{
    if (size < 2 || p[1] != PACK_MARKER || p[0] < 0x10 || p[0] > 0x7F)
        return true;
    switch (p[0] & ~PACK_FIELDBIT) {
    case PACK_LZ: case PACK_HUFF: case PACK_HUFFSUM: case PACK_HUFFSUM2: case PACK_PAIR: case PACK_RLE:
        return true;
    default:
        return false;
    }
}

void *PARK_LoadPictureSet(const uint8_t *data, int32_t size)
{
    if (data == nullptr || !readablepack(data, size)) {
        logmessage(&gamechannel, 0, "PARK_Load - PICTURE SET REFUSED: UNKNOWN PACKING\n");
        return nullptr;
    }
    int32_t unpacked = unpacksize(data, static_cast<size_t>(size));
    int32_t bytes = unpacked > 0 ? unpacked : size;
    void *block = reservememadr("parkpictures", bytes, 0);
    if (block == nullptr)
        return nullptr;
    if (unpacked > 0) {
        if (unpack(data, static_cast<size_t>(size), block, static_cast<size_t>(bytes), 0) != unpacked) {
            freememadr(block);
            return nullptr;
        }
    } else {
        memcpy(block, data, static_cast<size_t>(size));
    }
    if (!checkshapefile(block, static_cast<size_t>(bytes))) {
        logmessage(&gamechannel, 0, "PARK_Load - PICTURE SET REFUSED: %s\n", shapefileerror);
        freememadr(block);
        return nullptr;
    }
    return block;
}

namespace {

void *loadpictures(const uint8_t *data, int32_t size)
{
    return PARK_LoadPictureSet(data, size);
}


// Accelerator path: a slot's picture on the card, 5-6-5 texels.
void *uploadshape(const SHAPESTRUCT *shape, int slot)
{
    if ((shape->type & 0x7F) != SHAPE_16) {
        logmessage(&gamechannel, 0, "PARK_LoadTextureList - SLOT %d IS NOT A 16-BIT PICTURE\n", slot);
        return nullptr;
    }
    void *t = DRAW2D_CardTextureAlloc(shapewidth(shape), shapeheight(shape), 4, 0, 0);
    if (t != nullptr && mosaicdriver.MOSAIC_tupdate != nullptr)
        mosaicdriver.MOSAIC_tupdate(t, shapepixels(shape), nullptr);
    return t;
}

// A picture set's colour table becomes the palette.
void applyclut(const SHAPESTRUCT *shape)
{
    // A first record of no picture type has no table (and is no reason to
    // stop the game).
    if (shape == nullptr || getshapebpp(shape) == 0 || getshapeclut(shape) == nullptr)
        return;
    uint32_t argb[256];
    getclutptr(shape, argb);
    setpaletteargb(0, 256, argb);
}

// Software path: the park's colours, the field picture "field0%x.qfs" of
// the park's field texture number and the ground's two pictures. A picture
// set that lacks "infl" at 1024 x 1024 or "outf" at 128 x 128 (8 bits) is
// refused: the ground addresses its texels without looking at the sizes.
void loadground(void)
{
    if (parkmodels.pictures != nullptr && getshapecount(parkmodels.pictures) > 0)
        applyclut(getshape(parkmodels.pictures, 0));
    char name[32];
    snprintf(name, sizeof name, "field0%x.qfs", parkcurrent->info->fieldtexture);
    std::string path = INSTALL_SoftwareStadPath(name);
    void *packed = path.empty() ? nullptr : loadfilenocheck(path.c_str(), 0);
    if (packed != nullptr) {
        parkmodels.fieldpictures = loadpictures(static_cast<const uint8_t *>(packed), memblocksize(packed));
        freememadr(packed);
    }
    const SHAPESTRUCT *infl = nullptr, *outf = nullptr;
    if (parkmodels.fieldpictures != nullptr) {
        infl = findshape(parkmodels.fieldpictures, "infl");
        outf = findshape(parkmodels.fieldpictures, "outf");
    }
    auto fits = [](const SHAPESTRUCT *s, int size) {
        return s != nullptr && (s->type & 0x7F) == SHAPE_8 && shapewidth(s) == size && shapeheight(s) == size;
    };
    if (!fits(infl, 1024) || !fits(outf, 128)) {
        logmessage(&gamechannel, 0, "PARK_Load - FIELD PICTURES '%s' REFUSED\n", name);
        RENDER_SetGroundTextures(nullptr, nullptr);
        return;
    }
    RENDER_SetGroundTextures(infl, outf);
    applyclut(outf);
}

} // namespace

PARKRECORDSTRUCT parktable[PARKTABLE_COUNT] = {};
PARKRECORDSTRUCT *parkcurrent = &parktable[0];
PARKMODELSSTRUCT parkmodels;
void *parkhandles[PARK_MAXTEXTURES];

namespace {
// The records point at their static entries from the start.
struct PARKTABLEINIT {
    PARKTABLEINIT()
    {
        for (int i = 0; i < PARKTABLE_COUNT; i++)
            parktable[i].info = &PARKINFO[i];
    }
} parktableinit;
} // namespace

int PARK_LoadTextureList(const void *image, int32_t size)
{
    const uint8_t *p = static_cast<const uint8_t *>(image);
    parkmodels.textures = nullptr;
    parkmodels.texturecount = 0;
    parkmodels.missingshapes = 0;
    for (void *&h : parkhandles)
        h = nullptr;
    int32_t n = size >= 2 ? lds16(p) : -1;
    if (n > PARK_MAXTEXTURES) {
        logmessage(&gamechannel, 0, "PARK_LoadTextureList - %d TEXTURES, AT MOST %d\n", n, PARK_MAXTEXTURES);
        return 0;
    }
    if (n < 0 || 2 + 6 * static_cast<int64_t>(n) > size) {
        logmessage(&gamechannel, 0, "PARK_LoadTextureList - LIST OF %d BYTES DOES NOT HOLD %d TEXTURES\n", size, n);
        return 0;
    }
    TEXTURESLOTSTRUCT *slots =
        static_cast<TEXTURESLOTSTRUCT *>(reservememadr("TEXTURE", static_cast<int32_t>(sizeof(TEXTURESLOTSTRUCT)) * (n > 0 ? n : 1), 0));
    for (int32_t i = 0; i < n; i++) {
        int kind = ld16(p + 2 + 2 * i);
        const uint8_t *name = p + 2 + 2 * n + 4 * i;
        TEXTURESLOTSTRUCT &s = slots[i];
        s.shape = nullptr;
        if (kind == TEXKIND_NONE) {
            s.kind = TEXKIND_NONE;
        } else if (kind == TEXKIND_OPAQUE || kind == TEXKIND_OPAQUE2 || kind == TEXKIND_KEYED) {
            s.kind = kind == TEXKIND_KEYED ? TEXKIND_KEYED : TEXKIND_OPAQUE;
            if (parkmodels.pictures != nullptr) {
                s.shape = findshape(parkmodels.pictures, name);
                if (s.shape == nullptr) {
                    // The set's first picture stands in for the missing one.
                    logmessage(&gamechannel, 0, "PARK_LoadTextureList - SHAPE '%.4s' OF SLOT %d IS MISSING\n",
                               reinterpret_cast<const char *>(name), i);
                    s.shape = getshapecount(parkmodels.pictures) > 0 ? getshape(parkmodels.pictures, 0) : nullptr;
                    parkmodels.missingshapes++;
                }
            }
            if (acceleratorflag != 0 && s.shape != nullptr)
                parkhandles[i] = uploadshape(s.shape, i);
        } else {
            // Never drawn; the load goes on.
            logmessage(&gamechannel, 0, "PARK_LoadTextureList - SLOT %d HAS BAD KIND %d\n", i, kind);
            s.kind = TEXKIND_BAD;
        }
    }
    parkmodels.textures = slots;
    parkmodels.texturecount = n;
    return 1;
}

int PARK_Load(void)
{
    PARK_FreeModels();
    const char *stem = parkcurrent->info->stem;
    bool accelerator = acceleratorflag != 0;
    char name[32];
    snprintf(name, sizeof name, "%c%s.viv", accelerator ? 'x' : 'z', stem);
    std::string path = accelerator ? INSTALL_MosaicStadPath(name) : INSTALL_SoftwareStadPath(name);
    void *archive = path.empty() ? nullptr : loadfilenocheck(path.c_str(), 0);
    // A file cut short loses whole pieces of the park, not just their tails.
    if (archive == nullptr || !bigwhole(archive, static_cast<size_t>(memblocksize(archive)),
                                        static_cast<size_t>(memblocksize(archive)))) {
        // No game is played in a park that is not there: the field, the
        // walls and the stands all come from this one file.
        if (archive != nullptr)
            freememadr(archive);
        WALL_BuildFromModel(nullptr);
        FATAL("render\\park", "PARK_Load - PARK ARCHIVE '%s' %s\n", shownpath(path.c_str()).c_str(),
              archive == nullptr ? filefault(path.c_str()) : "IS DAMAGED");
        return 0;
    }

    int32_t size = 0;
    snprintf(name, sizeof name, "%s%d.qfs", stem, 1);
    const uint8_t *data = member(archive, name, &size);
    if (data != nullptr)
        parkmodels.pictures = loadpictures(data, size);
    if (parkmodels.pictures == nullptr)
        logmessage(&gamechannel, 0, "PARK_Load - NO PICTURE SET '%s'\n", name);

    snprintf(name, sizeof name, "%s.3tx", stem);
    data = member(archive, name, &size);
    if (data == nullptr || !PARK_LoadTextureList(data, size)) {
        logmessage(&gamechannel, 0, "PARK_Load - NO TEXTURE LIST '%s'\n", name);
        PARK_LoadTextureList("\0", 2); // an empty table
    }

    TEXTURESLOTSTRUCT *slots = parkmodels.textures;
    int32_t count = parkmodels.texturecount;
    data = member(archive, "mound.3ob", &size);
    if (data != nullptr)
        parkmodels.mound = R3D_Create(data, size, slots, count);
    if (parkmodels.mound != nullptr)
        parkmodels.mound->handles = parkhandles;
    // The pieces run from 00 up to the first one missing (or refused).
    int pieces = 0;
    for (int n = 0; n < PARK_MAXPIECES; n++) {
        snprintf(name, sizeof name, "%s%02d.3ob", stem, n);
        data = member(archive, name, &size);
        R3D_Object *o = data != nullptr ? R3D_Create(data, size, slots, count) : nullptr;
        if (o == nullptr)
            break;
        o->handles = parkhandles;
        parkmodels.stadium[pieces++] = o;
    }
    parkmodels.stadium[pieces] = nullptr;
    WALL_BuildFromModel(parkmodels.stadium);
    if (accelerator) {
        data = member(archive, "field.3ob", &size);
        parkmodels.field = data != nullptr ? R3D_Create(data, size, slots, count) : nullptr;
        data = member(archive, "dirt.3ob", &size);
        parkmodels.dirt = data != nullptr ? R3D_Create(data, size, slots, count) : nullptr;
        for (R3D_Object *o : {parkmodels.field, parkmodels.dirt})
            if (o != nullptr)
                o->handles = parkhandles;
    } else {
        loadground();
    }
    freememadr(archive);
    PARK_SetColours();
    if (parkcurrent->info->markings != 0)
        parkmodels.circle = PARK_BuildArc();
    return 1;
}

void PARK_SetColours(void)
{
    // The grass and the dirt of every park, kept as colours: the field
    // marks blend toward them before they become pixels of either path.
    for (PARKRECORDSTRUCT &r : parktable) {
        r.colours[0] = 0xFF507048u;
        r.colours[1] = 0xFFA87040u;
    }
}

void PARK_FreeModels(void)
{
    PARKMODELSSTRUCT &m = parkmodels;
    if (m.pictures != nullptr)
        freememadr(m.pictures);
    R3D_Free(m.mound);
    R3D_Free(m.field);
    R3D_Free(m.dirt);
    if (m.fieldpictures != nullptr)
        freememadr(m.fieldpictures);
    if (m.circle != nullptr)
        freememadr(m.circle);
    m.field = m.dirt = nullptr;
    m.fieldpictures = nullptr;
    m.circle = nullptr;
    PARK_FreeArt();
    RENDER_SetGroundTextures(nullptr, nullptr);
    if (m.textures != nullptr)
        freememadr(m.textures);
    for (R3D_Object *&o : m.stadium) {
        R3D_Free(o);
        o = nullptr;
    }
    m.pictures = nullptr;
    m.mound = nullptr;
    m.textures = nullptr;
    m.texturecount = 0;
    m.missingshapes = 0;
}
