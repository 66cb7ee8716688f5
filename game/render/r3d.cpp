// Polygon objects from ".3ob" images. The image comes from a park archive
// and is not trusted: every count, index and slot is checked against the
// bytes and tables really there before the object is made.
#include <cstdio>
#include <cstring>

#include "game/records/gamerecords.h"
#include "game/render/parkformat.h"
#include "game/render/r3d.h"
#include "game/render/render.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/pixio.h"

namespace {


// Puts the bits together low byte first and copies them into the float, so the source may lie at
// any address: 00 00 80 3F gives 1.0.
float getfloat(const uint8_t *p)
{
    uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

// Rounds up to a multiple of 4, so that floats can follow a byte table in the block: 10 becomes
// 12, 12 stays 12.
int32_t align4(int32_t n) { return (n + 3) & ~3; }

// The text in why is a printf format that must take exactly two ints. The result is always false,
// so facesok can hand it straight back.
bool refuse(const char *why, int32_t a, int32_t b)
{
    char text[160];
    snprintf(text, sizeof text, why, a, b);
    logmessage(&gamechannel, 0, "R3D_Create - %s", text);
    return false;
}

// Every face: 3 or 4 vertices that exist, UV indices inside the table when
// it is used, a slot inside the texture table.
bool facesok(const uint8_t *faces, int32_t f, int32_t n, int32_t m, int32_t slotcount)
{
    for (int32_t i = 0; i < f; i++) {
        const uint8_t *face = faces + R3DFILE_FACEBYTES * i;
        int count = lds16(face), flags = lds16(face + 2), slot = lds16(face + 6);
        if (count != 3 && count != 4)
            return refuse("FACE %d HAS %d VERTICES\n", i, count);
        if (slot < 0 || slot >= slotcount)
            return refuse("FACE %d NAMES TEXTURE SLOT %d\n", i, slot);
        // Only the first count entries are checked. A triangle's fourth vertex and UV index may
        // hold anything, so code that uses a face must stop at count too.
        for (int k = 0; k < count; k++) {
            int v = lds16(face + 8 + 2 * k), uv = lds16(face + 16 + 2 * k);
            if (v < 0 || v >= n)
                return refuse("FACE %d NAMES VERTEX %d\n", i, v);
            if ((flags & R3DFACE_UVTABLE) && (uv < 0 || uv >= m))
                return refuse("FACE %d NAMES TEXTURE COORDINATE %d\n", i, uv);
        }
    }
    return true;
}

} // namespace

R3D_Object *R3D_Create(const void *image, int32_t size, TEXTURESLOTSTRUCT *textures, int32_t slotcount)
{
    const uint8_t *p = static_cast<const uint8_t *>(image);
    // The counts lie in the header, so none is read until the whole header is known to be there.
    if (p == nullptr || size < R3DFILE_VERTICES) {
        refuse("IMAGE OF %d BYTES, AT LEAST %d NEEDED\n", p == nullptr ? 0 : size, R3DFILE_VERTICES);
        return nullptr;
    }
    int32_t n = lds16(p + R3DFILE_VERTEXCOUNT), f = lds16(p + R3DFILE_FACECOUNT);
    int32_t k = lds16(p + R3DFILE_EXTRACOUNT), m = lds16(p + R3DFILE_UVCOUNT);
    if (n < 0 || f < 0 || k < 0 || m < 0) {
        refuse("NEGATIVE COUNT: %d VERTICES, %d FACES\n", n, f);
        return nullptr;
    }
    // The flag alone picks the width of a table entry, so the image must be made for the path in
    // force at this call.
    bool accelerator = acceleratorflag != 0;
    int32_t e = accelerator ? R3DFILE_UVBYTESACCELERATOR : R3DFILE_UVBYTESSOFTWARE;
    // The sections run vertices, gap, UV table, extra records, gap, faces; a wrong count therefore
    // also moves the place where the faces are read.
    int32_t uvat = R3DFILE_VERTICES + R3DFILE_VERTEXBYTES * n + R3DFILE_GAPAFTERVERTICES;
    int32_t faceat = uvat + m * e + R3DFILE_EXTRABYTES * k + R3DFILE_GAPBEFOREFACES;
    int32_t need = faceat + R3DFILE_FACEBYTES * f; // counts are 15-bit: no overflow
    if (need > size) {
        refuse("IMAGE OF %d BYTES, ITS COUNTS NEED %d\n", size, need);
        return nullptr;
    }
    // Without a texture table no slot exists, so only an object with no faces gets through.
    if (!facesok(p + faceat, f, n, m, textures != nullptr ? slotcount : 0))
        return nullptr;

    int32_t table = m * e;
    // Five vertices, two faces and five software UV entries take 60 + 12 + 60 + 40 + 20 + 48 + 16
    // = 256 bytes after the object itself; the 10-byte UV table is padded to 12.
    int32_t bytes = align4(static_cast<int32_t>(sizeof(R3D_Object))) + 12 * n + align4(table) + 12 * n + 8 * n +
                    4 * n + R3DFILE_FACEBYTES * f + 8 * f;
    uint8_t *block = static_cast<uint8_t *>(reservememadr("R3D_Object", bytes, 0));
    if (block == nullptr)
        return nullptr;
    R3D_Object *o = reinterpret_cast<R3D_Object *>(block);
    // The cursor walks the block in the order of the sum above. A part added or resized must
    // change in both places, or the last arrays run past the block.
    uint8_t *at = block + align4(static_cast<int32_t>(sizeof(R3D_Object)));
    o->vertexCount = n;
    o->vertices = reinterpret_cast<float *>(at);
    at += 12 * n;
    o->uvCount = m;
    o->uvSoftware = accelerator ? nullptr : at;
    o->uvAccelerator = accelerator ? reinterpret_cast<float *>(at) : nullptr;
    at += align4(table);
    o->work = reinterpret_cast<float *>(at);
    at += 12 * n;
    o->screenPoints = reinterpret_cast<int32_t *>(at);
    at += 8 * n;
    o->depths = reinterpret_cast<float *>(at);
    at += 4 * n;
    o->faceCount = f;
    o->faces = reinterpret_cast<R3DFACESTRUCT *>(at);
    at += R3DFILE_FACEBYTES * f;
    o->sortKeys = reinterpret_cast<int32_t *>(at);
    at += 4 * f;
    o->sortFaces = reinterpret_cast<int32_t *>(at);
    o->textures = textures;
    o->handles = nullptr;

    for (int32_t i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            o->vertices[3 * i + c] = lds16(p + R3DFILE_VERTICES + R3DFILE_VERTEXBYTES * i + 2 * c);
    if (accelerator)
        for (int32_t i = 0; i < 2 * m; i++)
            o->uvAccelerator[i] = getfloat(p + uvat + 4 * i);
    else
        memcpy(o->uvSoftware, p + uvat, static_cast<size_t>(table));
    // Clears work, screenPoints and depths in one go: they lie side by side at 12 + 8 + 4 bytes a
    // vertex. The sort arrays stay unset, as R3D_Draw fills them before it sorts.
    memset(o->work, 0, static_cast<size_t>(24 * n));
    for (int32_t i = 0; i < f; i++) {
        const uint8_t *face = p + faceat + R3DFILE_FACEBYTES * i;
        R3DFACESTRUCT &out = o->faces[i];
        out.count = lds16(face);
        out.flags = lds16(face + 2);
        out.extra = lds16(face + 4);
        out.slot = lds16(face + 6);
        for (int c = 0; c < 4; c++) {
            out.vertex[c] = lds16(face + 8 + 2 * c);
            out.uv[c] = lds16(face + 16 + 2 * c);
        }
    }
    return o;
}

// One call releases the object and its arrays, which share the block. The texture table is the
// caller's and stays.
void R3D_Free(R3D_Object *object)
{
    if (object != nullptr)
        freememadr(object);
}
