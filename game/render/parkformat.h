// What the ballpark files hold, written down once for the park loader and
// the data kit that makes the parks: the ".3ob" polygon-object and ".3tx"
// texture-list layouts, the texture kinds, the wall polygon flag, and the
// table of the 34 ballparks (file stems, wind ranges, light words).
//
// ".3ob" (little-endian, offsets from the start of the file):
//   0   int16 vertex count N          2   int16 face count F
//   6   int16 K: 8-byte records after the texture-coordinate table
//   16  int16 M: texture-coordinate count
//   34  N vertices of 8 bytes: int16 x, y, z (world units), int16 pad
//   50 + 8N        M texture coordinates of E bytes: E = 8 on the
//                  accelerator path (float u, v, 0..1), 2 on the software
//                  path (uint8 u, v in 256ths)
//   66 + 8N + ME + 8K   F faces of 24 bytes (R3DFACESTRUCT)
// Bytes not listed are not read.
//
// ".3tx": int16 count N, N uint16 kinds, N shape names of 4 characters.
#ifndef GAME_RENDER_PARKFORMAT_H
#define GAME_RENDER_PARKFORMAT_H

#include <cstdint>

enum {
    R3DFILE_VERTEXCOUNT = 0,
    R3DFILE_FACECOUNT = 2,
    R3DFILE_EXTRACOUNT = 6,
    R3DFILE_UVCOUNT = 16,
    R3DFILE_VERTICES = 34,
    R3DFILE_VERTEXBYTES = 8,
    R3DFILE_GAPAFTERVERTICES = 16,
    R3DFILE_EXTRABYTES = 8,
    R3DFILE_GAPBEFOREFACES = 16,
    R3DFILE_FACEBYTES = 24,
    R3DFILE_UVBYTESACCELERATOR = 8,
    R3DFILE_UVBYTESSOFTWARE = 2,
    R3DFILE_MAXFACEVERTICES = 4,
};

// Face flags and the wall mark (bit 0x400000 of the 32-bit word at face
// offset 2, which is bit 0x40 of the int16 at offset 4).
enum { R3DFACE_UVTABLE = 0x10, R3DFACE_WALL = 0x40 };

// Texture kinds of a ".3tx" list and of the texture table.
enum {
    TEXKIND_NONE = 0,
    TEXKIND_OPAQUE = 1,
    TEXKIND_KEYED = 2,
    TEXKIND_OPAQUE2 = 3, // stored as 1
    TEXKIND_BAD = 4,     // in the table only: a kind the list should not hold
};

// The renderer's park table: 34 ballparks with their files, one more than
// the ballpark choice lists (STADIUMPARK_COUNT, game/league/parkinfo.h).
enum { PARKTABLE_COUNT = 34, PARK_MAXPIECES = 32, PARK_STEMMAX = 7 };

// A ballpark's entry: its file stem, the prevailing wind in eighths of a
// turn (9 any direction), the wind ranges by day and by night, the light
// selector and the fixed-light word of the scene set-up, whether it has
// field-marking models (the chalk arc where the infield dirt meets the
// grass, built when the park loads), whether it is covered, the field
// texture number of the software path.
struct PARKINFOSTRUCT {
    const char *stem;
    int32_t prevailing;
    int32_t daylow, dayhigh;
    int32_t nightlow, nighthigh;
    int32_t lightselector;
    int32_t markings;
    int32_t fixedlight;
    int32_t covered; // a roof over the field: no weather to talk about
    int32_t fieldtexture;
};

// The ballparks, by park number. Invented parks; several share one
// ground plan (see the data kit), their winds and lights differ. Six are
// covered: the two still domes with a fixed light and no wind, two more
// with a fixed light, and two whose roofs leave a swirl of any direction.
// Every field has a grass infield inside the arc of dirt, so every park
// carries the marking word and chalks that arc.
inline constexpr PARKINFOSTRUCT PARKINFO[PARKTABLE_COUNT] = {
    {"ashby", 2, 4, 14, 2, 8, 0, 1, 0, 0, 0},     {"baywell", 6, 6, 20, 4, 12, 1, 1, 0, 0, 1},
    {"cedar", 9, 3, 10, 2, 6, 0, 1, 0, 0, 2},     {"dunmore", 1, 4, 16, 3, 10, 2, 1, 0, 0, 3},
    {"elmfld", 3, 3, 12, 2, 8, 0, 1, 1, 1, 4},    {"foxhill", 5, 6, 18, 4, 12, 1, 1, 0, 0, 5},
    {"granton", 0, 0, 0, 0, 0, 0, 1, 1, 1, 6},    {"harrow", 7, 4, 12, 2, 8, 2, 1, 0, 0, 7},
    {"ironwd", 4, 8, 22, 6, 14, 0, 1, 0, 0, 8},   {"juniper", 2, 3, 10, 2, 6, 1, 1, 0, 0, 9},
    {"kestrel", 6, 4, 14, 3, 10, 0, 1, 0, 0, 10}, {"lakemar", 8, 6, 16, 4, 12, 2, 1, 0, 0, 11},
    {"maple", 1, 3, 12, 2, 8, 0, 1, 0, 0, 12},    {"northvl", 3, 4, 14, 3, 10, 1, 1, 0, 0, 13},
    {"oakmont", 5, 3, 10, 2, 6, 0, 1, 0, 0, 14},  {"pinecst", 7, 8, 20, 6, 14, 2, 1, 0, 0, 15},
    {"quarry", 9, 4, 12, 2, 8, 0, 1, 0, 1, 0},    {"redfern", 0, 4, 14, 3, 10, 1, 1, 0, 0, 1},
    {"saltmr", 2, 6, 18, 4, 12, 0, 1, 0, 0, 2},   {"tamwrth", 4, 4, 12, 2, 8, 2, 1, 0, 0, 3},
    {"upland", 6, 3, 10, 2, 6, 0, 1, 1, 1, 4},    {"valecrs", 8, 4, 16, 3, 10, 1, 1, 0, 0, 5},
    {"westbry", 1, 6, 14, 4, 10, 0, 1, 0, 0, 6},  {"yarrow", 3, 3, 12, 2, 8, 2, 1, 0, 0, 7},
    {"zephyr", 5, 8, 24, 6, 16, 0, 1, 0, 0, 8},   {"amberly", 7, 4, 14, 3, 10, 1, 1, 0, 0, 9},
    {"brookvl", 9, 3, 10, 2, 6, 0, 1, 0, 1, 10},  {"coldspr", 0, 4, 16, 4, 12, 2, 1, 0, 0, 11},
    {"drayton", 2, 3, 12, 2, 8, 0, 1, 0, 0, 12},  {"eastfrd", 4, 6, 18, 4, 12, 1, 1, 0, 0, 13},
    {"fairhvn", 6, 4, 12, 2, 8, 0, 1, 0, 0, 14},  {"glenarm", 8, 0, 0, 0, 0, 0, 1, 1, 1, 15},
    {"hollins", 1, 4, 14, 3, 10, 2, 1, 0, 0, 0},  {"islay", 3, 3, 10, 2, 6, 0, 1, 0, 0, 1},
};

// The software path's 256 colours. The park's picture set gives them all;
// then the colour table of each club's art and of the head parts brings its
// own entries, from the first index its table record names: the kit puts
// skins and hair at PALETTE_HEAD and each club's colours in the home or the
// road range. The interface's entries (the first and the last 16, which the
// overlays and menus draw with) are never taken by the art.
enum {
    PALETTE_HEAD = 176,
    PALETTE_HEADCOLOURS = 8, // "Lskn", "Mskn", "Dskn", then the five hair colours
    PALETTE_HOMECLUB = 184,
    PALETTE_AWAYCLUB = 188,
    PALETTE_CLUBCOLOURS = 4,
};
inline constexpr int PALETTE_INTERFACE[2][2] = {{0, 16}, {240, 16}}; // first entry, count

// The card shape table: the pictures of the in-game screens, each an entry
// of an art file. Sources: 0 the sky backdrop, 2 the home team's art, 3 the
// away team's, 4 the in-game art. Entries 0..3 are the sky's cloud tiles;
// then 41 pictures of each team's art ("tm00".."tm37", "back", "hat ",
// "hel ") and 141 of the in-game art ("i000".."i140").
enum { CARDSHAPE_COUNT = 227, CARDSHAPE_TEAMPICTURES = 41, CARDSHAPE_LOGO = 28 }; // "tm28": the club's logo
enum { ARTSLOT_BACKDROP = 0, ARTSLOT_HOME = 2, ARTSLOT_AWAY = 3, ARTSLOT_INGAME = 4, ARTSLOTS = 5 };
// A card texture has sides of powers of two: a picture of another size is
// the top-left part of its texture, and its entry's span (the part of the
// texture's width and height it takes) gives the picture's size on the card.
// The overlays' one-row pieces are a card text row high (24 of 32 texels),
// their tall pieces hold two rows and a foot (50 of 64), the clubs' logo
// keeps the software picture's 98 x 48 (in 128 x 64).
enum {
    CARDART_ROW = 24,
    CARDART_ROWTEXTURE = 32,
    CARDART_TALL = 50,
    CARDART_TALLTEXTURE = 64,
    CARDART_LOGOWIDTH = 98,
    CARDART_LOGOHEIGHT = 48,
    CARDART_LOGOTEXTUREWIDTH = 128,
    CARDART_LOGOTEXTUREHEIGHT = 64,
};
struct CARDSHAPEINFOSTRUCT {
    int32_t source;
    char name[5];
    float uspan = 1, vspan = 1;
};
struct CARDSHAPETABLE {
    CARDSHAPEINFOSTRUCT entries[CARDSHAPE_COUNT];
};
inline constexpr CARDSHAPETABLE CARDSHAPEINFO = [] {
    CARDSHAPETABLE t = {};
    for (int n = 0; n < CARDSHAPE_COUNT; n++) {
        CARDSHAPEINFOSTRUCT &e = t.entries[n];
        if (n < 4) {
            e = {ARTSLOT_BACKDROP, {'c', 'l', 'd', static_cast<char>('0' + n), 0}};
        } else if (n < 4 + 2 * CARDSHAPE_TEAMPICTURES) {
            int k = (n - 4) % CARDSHAPE_TEAMPICTURES;
            e = {n < 4 + CARDSHAPE_TEAMPICTURES ? ARTSLOT_HOME : ARTSLOT_AWAY,
                 {'t', 'm', static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10), 0}};
            // The blank jersey back, the cap and the batting helmet that
            // the players' heads and backs are painted from.
            if (k >= CARDSHAPE_TEAMPICTURES - 3) {
                const char *named[3] = {"back", "hat ", "hel "};
                for (int c = 0; c < 4; c++)
                    e.name[c] = named[k - (CARDSHAPE_TEAMPICTURES - 3)][c];
            }
        } else {
            int k = n - 4 - 2 * CARDSHAPE_TEAMPICTURES;
            e = {ARTSLOT_INGAME,
                 {'i', static_cast<char>('0' + k / 100), static_cast<char>('0' + k / 10 % 10),
                  static_cast<char>('0' + k % 10), 0}};
        }
    }
    constexpr float row = static_cast<float>(CARDART_ROW) / static_cast<float>(CARDART_ROWTEXTURE);
    constexpr float tall = static_cast<float>(CARDART_TALL) / static_cast<float>(CARDART_TALLTEXTURE);
    const int rows[12] = {166, 167, 168, 169, 170, 171, 207, 209, 210, 211, 212, 214};
    for (int n : rows)
        t.entries[n].vspan = row;
    const int talls[3] = {172, 208, 213};
    for (int n : talls)
        t.entries[n].vspan = tall;
    const int logos[2] = {4 + CARDSHAPE_LOGO, 4 + CARDSHAPE_TEAMPICTURES + CARDSHAPE_LOGO};
    for (int n : logos) {
        t.entries[n].uspan = static_cast<float>(CARDART_LOGOWIDTH) / static_cast<float>(CARDART_LOGOTEXTUREWIDTH);
        t.entries[n].vspan = static_cast<float>(CARDART_LOGOHEIGHT) / static_cast<float>(CARDART_LOGOTEXTUREHEIGHT);
    }
    return t;
}();

#endif
