// The kit's pictures, invented here, in the library's shape format (the
// fonts are in kitfont.cpp).
#include "tools/datakit/shapes.h"

#include <cstring>

#include "lib/gfx/colour.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/datakit.h"

// Builds shape files in memory as byte vectors, including the kit's own test pictures. A picture
// starts as ARGB pixels, is encoded into the rows of one pixel type, gets a header in front, and
// may have a clut record chained behind it; the finished records are then packed behind a
// directory of names and offsets. The palette passed to the encoder must be the one stored in the
// clut, since the rows hold only indexes into it. Offsets in a chain count from the record that
// holds them, while offsets in the directory count from the start of the file.
std::vector<uint8_t> KIT_ShapeRecord(int type, int width, int height, const std::vector<uint8_t> &data, int xhot,
                                     int yhot, int xpos, int ypos)
{
    std::vector<uint8_t> r(SHAPE_HEADERSIZE);
    setshapeheader((SHAPESTRUCT *)r.data(), type, width, height, xhot, yhot, xpos, ypos);
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

std::vector<uint8_t> KIT_ClutRecord(int type, int count, const std::vector<uint8_t> &entries, int first)
{
    // The colour count goes in as the width, with a height of 1. The words at 8 and 10 are written
    // afterwards, so that filling in the header can't overwrite them.
    std::vector<uint8_t> r = KIT_ShapeRecord(type, count, 1, entries);
    st16(r.data() + 8, (uint32_t)count);
    st16(r.data() + 10, (uint32_t)first);
    return r;
}

void KIT_Attach(std::vector<uint8_t> &shape, const std::vector<uint8_t> &record)
{
    // Follows the chain to its last record, the one whose next offset is 0. Each offset counts
    // from its own record, so the steps add up in at.
    size_t at = 0;
    for (;;) {
        int32_t next = shapenext((const SHAPESTRUCT *)(shape.data() + at));
        if (next == 0)
            break;
        at += next;
    }
    // Must come before the insert, while shape.size() is still the place where the new record will
    // start. A lone 48 x 32 picture of one byte per pixel is 16 + 1536 bytes long, so its next
    // offset becomes 1552.
    setshapenext((SHAPESTRUCT *)(shape.data() + at), (int32_t)(shape.size() - at));
    shape.insert(shape.end(), record.begin(), record.end());
}

std::vector<uint8_t> KIT_BuildShapeFile(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &entries)
{
    // The whole directory is reserved first, so the first record's offset is already right when it
    // is taken from f.size(). Two entries take 16 + 2 * 8 bytes, and the first record starts at
    // 32.
    std::vector<uint8_t> f(SHAPEDIR_HEADERSIZE + SHAPEDIR_ENTRYSIZE * entries.size(), 0);
    memcpy(f.data(), "SHPP", 4);
    st32(f.data() + 8, (uint32_t)entries.size());
    memcpy(f.data() + 12, "KITS", 4);
    for (size_t i = 0; i < entries.size(); i++) {
        // A directory name is exactly four bytes without a terminator: shorter names are padded
        // with zeros, longer ones are cut. Names that agree in their first four bytes are not told
        // apart here.
        char name[4] = {0, 0, 0, 0};
        memcpy(name, entries[i].first.data(), entries[i].first.size() < 4 ? entries[i].first.size() : 4);
        memcpy(f.data() + 16 + 8 * i, name, 4);
        // The offset is taken before the record is appended. The padding after the previous record
        // has already brought it to a multiple of 4.
        st32(f.data() + 20 + 8 * i, (uint32_t)f.size());
        f.insert(f.end(), entries[i].second.begin(), entries[i].second.end());
        while (f.size() % 4 != 0) // shapes start on words, as the tools wrote them
            f.push_back(0);
    }
    // The total is known only now, and it includes the padding after the last record.
    st32(f.data() + 4, (uint32_t)f.size());
    return f;
}

// ---------------------------------------------------------------------------
// Encoding a picture.

static int nearest(uint32_t v, const std::vector<uint32_t> &palette, int first, int last)
{
    // Finds the entry with the smallest sum of squared differences in red, green and blue; alpha
    // is left out. The largest possible sum is 3 * 255 * 255 = 195075, so any entry beats the
    // starting value. On a tie the lower index stays, and if the palette ends before first, the
    // result is first itself.
    int best = 1 << 30, k = first;
    for (int i = first; i <= last && i < (int)palette.size(); i++) {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int c = (int)((v >> shift) & 255) - (int)((palette[i] >> shift) & 255);
            d += c * c;
        }
        if (d < best)
            best = d, k = i;
    }
    return k;
}

std::vector<uint8_t> KIT_EncodeRows(int type, int width, int height, const std::vector<uint32_t> &argb,
                                    const std::vector<uint32_t> &palette)
{
    // The stride comes from the library, so rows have the length its readers expect. The buffer
    // starts at zero because the 1-bit and 4-bit cases only OR their pixels in.
    int stride = typerowbytes(type, width);
    int bits = shapetypebpp(type);
    std::vector<uint8_t> rows((size_t)stride * height, 0);
    for (int y = 0; y < height; y++) {
        uint8_t *row = rows.data() + (size_t)y * stride;
        for (int x = 0; x < width; x++) {
            uint32_t v = argb[(size_t)y * width + x];
            // Only alpha 0 counts as transparent. Each type has its own way to store that: index 0
            // in 4 bits, index 255 in 8 bits, a zero pixel in the direct colour types.
            bool clear = (v >> 24) == 0;
            uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            switch (type) {
            case SHAPE_1:
            case SHAPE_1P:
                // Ink is a pixel whose channels average above 128. The leftmost pixel is the
                // highest bit: x = 10 sets 0x20 in byte 1.
                if (!clear && r + g + b > 384)
                    row[x >> 3] |= (uint8_t)(0x80 >> (x & 7));
                break;
            case SHAPE_4:
            case SHAPE_4P: {
                // The search starts at 1 because index 0 means transparent, so an opaque pixel
                // can't turn into a hole. The left pixel of a pair takes the low half of the byte.
                int i = clear ? 0 : nearest(v, palette, 1, 15);
                row[x >> 1] |= (uint8_t)(x & 1 ? i << 4 : i);
                break;
            }
            case SHAPE_8:
            case SHAPE_8P:
                // Stopping at 253 keeps opaque pixels off 255, the transparent index; 254 isn't
                // used either.
                row[x] = (uint8_t)(clear ? 255 : nearest(v, palette, 0, 253));
                break;
            case SHAPE_15:
                // The top bit marks an opaque pixel, so black is stored as 0x8000 and stays apart
                // from the transparent 0. The red 0xFFC81E1E becomes 0xE463 here, and 0x8C79 in
                // the swapped type below.
                st16(row + 2 * x, clear ? 0 : 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
                break;
            case SHAPE_15SW:
                st16(row + 2 * x, clear ? 0 : 0x8000 | (b >> 3) << 10 | (g >> 3) << 5 | r >> 3);
                break;
            case SHAPE_16: {
                uint32_t p = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
                // This type has no bit for opacity, so an opaque colour that packs to 0 is stored
                // as 1, the darkest blue. The ball's 0xFFF0F0E6 packs to 0xF79C.
                st16(row + 2 * x, clear ? 0 : p == 0 ? 1 : p);
                break;
            }
            case SHAPE_24:
            case SHAPE_24P:
                // Opaque black is moved to 0x010101, for the same reason as in the 16-bit case.
                st24(row + 3 * x, clear ? 0 : (v & 0xFFFFFF) == 0 ? 0x010101 : v & 0xFFFFFF);
                break;
            case SHAPE_32:
                st32(row + 4 * x, v);
                break;
            case SHAPE_4444:
                st16(row + 2 * x, (v >> 28) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
                break;
            default:
                break;
            }
        }
    }
    (void)bits;
    return rows;
}

// An invented picture: a sky-to-grass gradient with a baseball in front
// and transparent corners.
static std::vector<uint32_t> ballpicture(int w, int h, int tint)
{
    std::vector<uint32_t> p((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t v;
            // The radius stays two pixels inside the shorter side: 48 x 32 gives a centre of (24,
            // 16) and a radius of 14.
            int cx = x - w / 2, cy = y - h / 2, r = (h < w ? h : w) / 2 - 2;
            if (cx * cx + cy * cy <= r * r) {
                // Stitches: two red arcs either side of the ball.
                int sx = cx < 0 ? -cx : cx;
                // With a radius of 14 only sx = 8 passes, so the marks fall in columns 16 and 32,
                // on every other row.
                bool stitch = sx > r / 2 && sx < r / 2 + 2 && (cy & 1);
                v = stitch ? 0xFFC81E1E : 0xFFF0F0E6;
            } else if (y < h / 2) {
                // The modulo keeps blue within its byte: a tint of 63 gives 263, stored as 7.
                v = 0xFF000000u | (uint32_t)(60 + y * 3) << 16 | (uint32_t)(120 + y * 2) << 8 | (uint32_t)(200 + tint) % 256;
            } else {
                v = 0xFF000000u | (uint32_t)(20 + tint) << 16 | (uint32_t)(110 + (y - h / 2) * 3) << 8 | 30;
            }
            // Tested last so that it overrides ball and background. Only the top left and bottom
            // right corners are cut, 3 x 3 pixels each.
            if ((x < 3 && y < 3) || (x >= w - 3 && y >= h - 3))
                v = 0; // transparent corners
            p[(size_t)y * w + x] = v;
        }
    return p;
}

static std::vector<uint32_t> standardargb(void)
{
    std::vector<uint32_t> p(256);
    for (int i = 0; i < 256; i++)
        p[i] = 0xFF000000u | (uint32_t)standardpalette[i][0] << 16 | (uint32_t)standardpalette[i][1] << 8 |
               standardpalette[i][2];
    return p;
}

// A clut of the given type from ARGB entries.
static std::vector<uint8_t> clutentries(int type, const std::vector<uint32_t> &argb)
{
    // Entries are packed without gaps, two, three or four bytes each by type. Only the three
    // 4-byte types keep alpha; in the others entry 0 of the sixteen colours is stored as plain
    // black. An unlisted type gives no bytes.
    std::vector<uint8_t> e;
    for (uint32_t v : argb) {
        uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
        uint8_t w[4];
        switch (type) {
        case CLUT_RGB6:
            // Six bits per channel, so 240 is stored as 60.
            e.push_back((uint8_t)(r >> 2)), e.push_back((uint8_t)(g >> 2)), e.push_back((uint8_t)(b >> 2));
            break;
        case CLUT_RGB8:
            e.push_back((uint8_t)r), e.push_back((uint8_t)g), e.push_back((uint8_t)b);
            break;
        case CLUT_15SW:
            st16(w, 0x8000 | (b >> 3) << 10 | (g >> 3) << 5 | r >> 3), e.insert(e.end(), w, w + 2);
            break;
        case CLUT_15:
            st16(w, 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3), e.insert(e.end(), w, w + 2);
            break;
        case CLUT_16:
            st16(w, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3), e.insert(e.end(), w, w + 2);
            break;
        case CLUT_ARGB:
            st32(w, v), e.insert(e.end(), w, w + 4);
            break;
        case CLUT_16A:
            st32(w, (v & 0xFF000000u) | (r >> 3) << 11 | (g >> 2) << 5 | b >> 3), e.insert(e.end(), w, w + 4);
            break;
        case CLUT_15A:
            st32(w, (v & 0xFF000000u) | 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3), e.insert(e.end(), w, w + 4);
            break;
        }
    }
    return e;
}

// Sixteen colours for 4-bit pictures: entry 0 transparent, then the ball,
// stitches, sky and grass shades.
static std::vector<uint32_t> sixteen(void)
{
    // The order matters: the encoder never picks entry 0 for an opaque pixel, and black has an
    // entry of its own at 14.
    return {0x00000000, 0xFFF0F0E6, 0xFFC81E1E, 0xFF3C78C8, 0xFF5080D0, 0xFF6890D8, 0xFF80A0E0, 0xFF98B0E8,
            0xFF146E1E, 0xFF147D1E, 0xFF148C1E, 0xFF149B1E, 0xFF14AA1E, 0xFF14B91E, 0xFF000000, 0xFF808080};
}

std::vector<uint8_t> KIT_ShapeFile(void)
{
    const int w = 48, h = 32;
    std::vector<uint32_t> pal = standardargb();
    std::vector<uint32_t> pal16 = sixteen();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;

    // The standard palette, as this program's data keeps one.
    entries.push_back({"!pal", KIT_ClutRecord(CLUT_RGB8, 256, clutentries(CLUT_RGB8, pal))});

    struct {
        const char *name;
        int type;
        int clut; // attached clut type, 0 for none
    } pictures[] = {
        {"p1bt", SHAPE_1, 0},      {"p4bt", SHAPE_4, CLUT_RGB6},  {"p8bt", SHAPE_8, CLUT_RGB8},
        {"p8pl", SHAPE_8, 0},      {"p15b", SHAPE_15, 0},         {"p16b", SHAPE_16, 0},
        {"p24b", SHAPE_24, 0},     {"p32b", SHAPE_32, 0},         {"p444", SHAPE_4444, 0},
        {"p4pd", SHAPE_4P, CLUT_16}, {"p8pd", SHAPE_8P, CLUT_15}, {"p15s", SHAPE_15SW, 0},
        {"p24p", SHAPE_24P, 0},    {"p1pd", SHAPE_1P, 0},         {"p8sw", SHAPE_8, CLUT_15SW},
        {"p8ar", SHAPE_8, CLUT_ARGB}, {"p8ha", SHAPE_8, CLUT_16A}, {"p8fa", SHAPE_8, CLUT_15A},
    };
    int tint = 0;
    for (auto &p : pictures) {
        bool four = shapetypebpp(p.type) == 4;
        // The same colours go to the encoder and to the attached clut, which keeps index and
        // colour in step. A picture without a clut is encoded against the standard palette, the
        // one stored as "!pal".
        const std::vector<uint32_t> &colours = four ? pal16 : pal;
        // The tint grows before it is used, so the first picture has 9 and a position of (144, 9).
        // No two pictures share a tint or a position.
        std::vector<uint32_t> picture = ballpicture(w, h, tint += 9);
        std::vector<uint8_t> shape =
            KIT_ShapeRecord(p.type, w, h, KIT_EncodeRows(p.type, w, h, picture, colours), w / 2, h / 2, 16 * tint, tint);
        if (p.clut != 0)
            KIT_Attach(shape, KIT_ClutRecord(p.clut, (int)colours.size(), clutentries(p.clut, colours)));
        entries.push_back({p.name, shape});
    }
    return KIT_BuildShapeFile(entries);
}
