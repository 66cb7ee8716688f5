// Player appearance: each player's head (skin, hair, beard, cap or helmet)
// and jersey back (name on an arch, number) painted into his slot's
// pictures of his club's art, repainted only when something about him
// changed, and the material table that tells a figure's 17 materials which
// picture and colour to use.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/playerdb.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

// HEAD_LoadHeads builds the material table from the card shapes, gives each actor an art set in
// bit 1 of his appearance byte and raises bit 0, the repaint request. HEAD_ComposeTextures later
// takes the actors in play, lets HEAD_CheckAppearance raise that bit on a change, clears it and
// paints head and jersey back into the card shape windows. HEAD_BindMaterials then hands out
// pointers into the table for one figure. The table keeps shape and texture pointers as they stood
// at loading, so the card shapes must exist before HEAD_LoadHeads runs and stay in place
// afterwards.
MATERIALSTRUCT materials[MATERIAL_RECORDS];

namespace {

// Owned here and released by HEAD_FreeHeads. While it is null, part() finds nothing and the head
// painter skips those layers.
void *headparts = nullptr;

// Card shape entries of art set 0 (set 1 adds 41) by the set's material
// record, then by lineup slot the heads and the jersey backs.
const int SETENTRIES[17] = {37, 38, 34, 34, 10, 23, 11, 35, 36, 9, 29, 39, 12, 30, 31, 40, 41};
// Both lists are indexed by positionindex % 10. Set 0's entries lie within 4..44, so adding 41
// puts set 1 in 45..85 without overlap.
const int HEADENTRIES[10] = {4, 5, 6, 7, 8, 18, 19, 20, 21, 22};
const int BACKENTRIES[10] = {13, 14, 15, 16, 17, 24, 25, 26, 27, 28};
enum { SETSTRIDE = 41, FIRSTBACK = 10, SECONDBACK = 23, BLANKBACK = 42, CAPENTRY = 43, HELMETENTRY = 44, CLUBCOLOURENTRY = 34, SHAREDENTRY = 92 };

// The remembered appearance of each club's lineup slots.
struct APPEARANCESTRUCT {
    // Filled in the order of the array in HEAD_CheckAppearance and compared as raw bytes, so the
    // length and order here must match it.
    int32_t values[8];
};
APPEARANCESTRUCT remembered[2][10];

// Indexed by the same skin value (card field 10, modulo 3) as the skin pictures in
// HEAD_ComposeHead.
const uint32_t SKINTONES[3] = {0xffe0aa70, 0xffaa8050, 0xff8b6030};

int field(const ACTORSTRUCT *a, int f)
{
    return a->card != nullptr ? PLAYERDB_CardField(a->card, f) : 0;
}

// Works by pointer distance, so the actor must be an element of gamestate.actors, not a copy:
// element 13 gives club 1.
int clubof(const ACTORSTRUCT *a)
{
    return static_cast<int>(a - gamestate.actors) / 10;
}

// The art set is not always the club: in derby mode HEAD_LoadHeads chooses it from the player's
// card.
int setof(const ACTORSTRUCT *a)
{
    return (a->appearance >> 1) & 1;
}

// The player's uniform number as the jersey can show it: two digits.
int uniformnumber(const ACTORSTRUCT *a)
{
    int n = field(a, CARD_JERSEY);
    return n > 99 ? 99 : n < 0 ? 0 : n;
}

const SHAPESTRUCT *entryshape(int entry)
{
    if (entry < 0 || entry >= CARDSHAPE_ENTRIES || cardshapes[entry].window == nullptr)
        return nullptr;
    return reinterpret_cast<const SHAPESTRUCT *>(cardshapes[entry].window->picture);
}

// An entry out of range or without a window leaves null pointers and a size of 0 by 0. The record
// only borrows the shape and the texture.
void fill(MATERIALSTRUCT &m, int entry, uint32_t colour)
{
    m.entry = entry;
    m.colour = colour;
    const CARDSHAPESTRUCT *e = entry >= 0 && entry < CARDSHAPE_ENTRIES ? &cardshapes[entry] : nullptr;
    m.shape = entryshape(entry);
    m.texture = e != nullptr ? e->texture : nullptr;
    m.width = m.shape != nullptr ? shapewidth(m.shape) : 0;
    m.height = m.shape != nullptr ? shapeheight(m.shape) : 0;
}

// A shape of the head parts file by its four-character name: only a
// picture of a kind drawn straight onto the heads (8 or 16 bits, not
// packed, not empty) is used.
const SHAPESTRUCT *part(const char *name)
{
    const SHAPESTRUCT *s = headparts != nullptr ? findshape(headparts, name) : nullptr;
    if (s == nullptr || shapewidth(s) <= 0 || shapeheight(s) <= 0)
        return nullptr;
    return s->type == SHAPE_8 || s->type == SHAPE_16 ? s : nullptr;
}

// A glyph of a club's lettering: digits 0..9, letters 10..35.
const SHAPESTRUCT *glyph(int set, int g, bool mirrored)
{
    if (g < 0 || g >= 36)
        return nullptr;
    if (mirrored) {
        // Mirrored glyphs are ready-made windows; the plain ones are looked up by name in the
        // club's art.
        WINDOWSTRUCT *w = parkart.glyphs[set][g];
        return w != nullptr ? reinterpret_cast<const SHAPESTRUCT *>(w->picture) : nullptr;
    }
    void *art = parkart.slots[set == 0 ? ARTSLOT_HOME : ARTSLOT_AWAY];
    if (art == nullptr)
        return nullptr;
    char name[8];
    // Names are padded to four characters: glyph 7 is "N07 ", glyph 12 is "CCC ".
    if (g < 10)
        snprintf(name, sizeof name, "N%02i ", g);
    else
        snprintf(name, sizeof name, "%c%c%c ", 'A' + g - 10, 'A' + g - 10, 'A' + g - 10);
    return findshape(art, name);
}

// DRAW2D_FitName measures through a function that takes only the text, so the art set reaches
// letteringwidth by this variable. It must be set before any measuring.
int lettersetforwidth = 0;
// Counts just what the drawing loop in HEAD_BuildJerseyName advances by: 4 for a space, the
// glyph's width for a capital, nothing for other characters. If the two differed, names would sit
// off centre.
int letteringwidth(const char *text)
{
    int w = 0;
    for (const char *c = text; *c != 0; c++) {
        if (*c == ' ')
            w += 4;
        else if (*c >= 'A' && *c <= 'Z') {
            const SHAPESTRUCT *s = glyph(lettersetforwidth, 10 + *c - 'A', false);
            w += s != nullptr ? shapewidth(s) : 0;
        }
    }
    return w;
}

// Draws into an entry's picture with the window state kept.
template <class F> void paint(int entry, F &&body)
{
    if (entry < 0 || entry >= CARDSHAPE_ENTRIES || cardshapes[entry].window == nullptr)
        return;
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    // The clip is reset after the window is chosen so that a clip left by the caller cannot cut
    // the painting.
    setcurrentwindow(cardshapes[entry].window);
    resetclip();
    body();
    restorewindowstate(saved);
    // The texture holds its own pixels, so it is refreshed after every painting, from just past
    // the shape header. Entries without a texture skip this.
    if (cardshapes[entry].texture != nullptr && mosaicdriver.MOSAIC_tupdate != nullptr)
        mosaicdriver.MOSAIC_tupdate(cardshapes[entry].texture, cardshapes[entry].window->picture + SHAPE_HEADERSIZE,
                                    nullptr);
}

void jerseyvariant(int first, int second)
{
    const SHAPESTRUCT *a = entryshape(first), *b = entryshape(second);
    if (a == nullptr || b == nullptr || shapewidth(a) != shapewidth(b) || shapeheight(a) != shapeheight(b) ||
        getshapebpp(a) != getshapebpp(b))
        return;
    // The second picture is both the source of the paste and the place of the result, so the work
    // is done in a copy of the first. This also leaves the first back unchanged.
    std::vector<uint8_t> copy(reinterpret_cast<const uint8_t *>(a),
                              reinterpret_cast<const uint8_t *>(a) + SHAPE_HEADERSIZE +
                                  static_cast<size_t>(shaperowbytes(a)) * shapeheight(a));
    HEAD_PasteImage(reinterpret_cast<SHAPESTRUCT *>(copy.data()), b);
    paint(second, [&] { copyshape(reinterpret_cast<const SHAPESTRUCT *>(copy.data()), 0, 0); });
}

} // namespace

int HEAD_LetteringWidth(const char *text)
{
    return letteringwidth(text);
}

void HEAD_StrUpper(char *text)
{
    for (; *text != 0; text++)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
}

void HEAD_StrReverse(char *text)
{
    size_t n = strlen(text);
    for (size_t i = 0; i < n / 2; i++) {
        char c = text[i];
        text[i] = text[n - 1 - i];
        text[n - 1 - i] = c;
    }
}

// Copies raw bytes without converting, so both pictures must have the same pixel depth;
// jerseyvariant checks that before calling.
void HEAD_PasteImage(SHAPESTRUCT *destination, const SHAPESTRUCT *source)
{
    // The source goes 15 rows down and 12 bytes into the row; whatever
    // would fall outside the destination picture is left out.
    int dw = shaperowbytes(destination), dh = shapeheight(destination);
    int sw = shaperowbytes(source), sh = shapeheight(source);
    uint8_t *d = shapepixels(destination);
    const uint8_t *s = shapepixels(source);
    for (int y = 0; y < sh && 15 + y < dh; y++) {
        // With both rows 128 bytes long, 116 are copied. A destination row of 12 bytes or fewer
        // gives nothing to copy.
        int n = sw < dw - 12 ? sw : dw - 12;
        if (n > 0)
            memcpy(d + static_cast<size_t>(15 + y) * dw + 12, s + static_cast<size_t>(y) * sw, static_cast<size_t>(n));
    }
}

uint32_t HEAD_ClubColour(int set)
{
    const SHAPESTRUCT *s = entryshape(CLUBCOLOURENTRY + SETSTRIDE * set);
    if (s == nullptr || getshapebpp(s) != 16)
        return 0xff808080;
    // The brightest pixel of the club's colour picture, its 5-6-5 fields
    // placed unscaled; the whole picture and no more is read.
    int w = shapewidth(s), h = shapeheight(s), row = shaperowbytes(s);
    const uint8_t *p = shapepixels(s);
    uint32_t v = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t q = p[y * row + 2 * x] | p[y * row + 2 * x + 1] << 8;
            // Brightest means the largest 16-bit value, so red weighs most: 0xF800 beats 0x07FF.
            v = q > v ? q : v;
        }
    // Unscaled, pure red 0xF800 becomes 0xff1f0000 and white 0xFFFF becomes 0xff1f3f1f.
    return 0xff000000 | ((v >> 11) & 31) << 16 | ((v >> 5) & 63) << 8 | (v & 31);
}

// Layers go on from the bottom up: skin, hair, beard, then cap or helmet. Each covers what lies
// under it, so the order matters; a layer whose picture is not found is left out.
void HEAD_ComposeHead(const ACTORSTRUCT *a, int entry)
{
    static const char *const skins[3] = {"Lskn", "Mskn", "Dskn"};
    static const char *const hairs[5] = {"blnH", "dbrH", "lbrH", "redH", "drkH"};
    static const char *const beards[4] = {"mus", "chn", "got", "ful"};
    int s = field(a, 10) % 3, h = field(a, 5) % 6, b = field(a, 28) % 5;
    int set = setof(a);
    paint(entry, [&] {
        const SHAPESTRUCT *skin = part(skins[s]);
        if (skin != nullptr)
            copyshape(skin, 0, 0);
        int colour = h;
        if (h == 0) {
            static const int bald[3] = {3, 2, 5};
            // A bald head has no hair to match, so its beard takes a colour number by skin. Skin 2
            // with beard 4 gives the part "ful5".
            colour = bald[s];
        } else if (const SHAPESTRUCT *hair = part(hairs[h - 1])) {
            drawshape(hair, 0, 0);
        }
        if (b >= 1 && b <= 4) {
            char name[8];
            snprintf(name, sizeof name, "%s%i", beards[b - 1], colour);
            if (const SHAPESTRUCT *beard = part(name))
                drawshape(beard, 0, 0);
        }
        bool fielding = (a->motion.flags & MOTIONFLAG_FIELDING) != 0;
        const SHAPESTRUCT *top = entryshape((fielding ? CAPENTRY : HELMETENTRY) + SETSTRIDE * set);
        if (top != nullptr)
            drawshape(top, 0, 0);
    });
}

void HEAD_BuildJerseyName(const ACTORSTRUCT *a, int entry)
{
    int set = setof(a);
    bool mirrored = (a->motion.flags & MOTIONFLAG_MIRROR) != 0;
    const SHAPESTRUCT *target = entryshape(entry);
    if (target == nullptr)
        return;
    int W = shapewidth(target);
    // The roster's names are 32 bytes with no promise of a terminator.
    char name[33] = {};
    int slot = static_cast<int>(a->lineupword & 31);
    // A slot number beyond the roster leaves the name empty, and the back then shows the number
    // alone.
    if (slot < STATS_SIDESLOTS)
        memcpy(name, gamestate.names[clubof(a)][slot], 32);
    HEAD_StrUpper(name);
    size_t len = strlen(name);
    // Done after the upper-casing so that "Smith Jr" is caught too; it becomes "SMITH".
    if (len >= 3 && strcmp(name + len - 3, " JR") == 0)
        name[len - 3] = 0;
    char fitted[40];
    lettersetforwidth = set;
    DRAW2D_FitName(fitted, sizeof fitted, name, W, letteringwidth, 0);
    // Reversed only after fitting, which needs the name in reading order. The flipped glyphs must
    // also run in flipped order.
    if (mirrored)
        HEAD_StrReverse(fitted);
    int n = uniformnumber(a);
    paint(entry, [&] {
        const SHAPESTRUCT *blank = entryshape(BLANKBACK + SETSTRIDE * set);
        if (blank != nullptr)
            copyshape(blank, 0, 0);
        int width = letteringwidth(fitted);
        int h = width / 2 < W / 2 ? width / 2 : W / 2;
        // The radius puts the ends of the name 25 degrees from the top of the arch (78.5375 / 180
        // is 0.436 radians). For a name 40 wide, h is 20 and R about 45.8: a letter at d = 0 is
        // drawn at y = 5, one at d = 20 at y = 1.
        double R = 180.0 * h / 78.5375;
        int d = 0;
        for (const char *c = fitted; *c != 0; c++) {
            if (*c == ' ') {
                d += 4;
                continue;
            }
            const SHAPESTRUCT *g = *c >= 'A' && *c <= 'Z' ? glyph(set, 10 + *c - 'A', mirrored) : nullptr;
            if (g == nullptr)
                continue;
            // R is 0 when the measured width is under 2; the test keeps that from dividing by
            // zero.
            int y = 1 + (R > 0 ? static_cast<int>(R * (1 - cos((h - d) / R))) : 0);
            drawshape(g, W / 2 - h + d, y);
            d += shapewidth(g);
        }
        // The number moves down to row 16 to clear a name, and sits at row 7 without one.
        int y = fitted[0] != 0 ? 16 : 7;
        // For 27 the 2 goes at x = 1 and the 7 at x = 21; a mirrored back swaps the two places. A
        // single digit goes between them at 11.
        if (n >= 10) {
            const SHAPESTRUCT *tens = glyph(set, n / 10, mirrored), *units = glyph(set, n % 10, mirrored);
            if (tens != nullptr)
                drawshape(tens, mirrored ? 21 : 1, y);
            if (units != nullptr)
                drawshape(units, mirrored ? 1 : 21, y);
        } else if (const SHAPESTRUCT *one = glyph(set, n, mirrored)) {
            drawshape(one, 11, y);
        }
    });
}

void HEAD_CheckAppearance(ACTORSTRUCT *a)
{
    int club = clubof(a), slot = a->positionindex % 10;
    int32_t now[8] = {field(a, 10), field(a, 28), field(a, 5), uniformnumber(a), field(a, 42), field(a, 44),
                      static_cast<int32_t>(a->motion.flags & MOTIONFLAG_MIRROR),
                      static_cast<int32_t>(a->motion.flags & MOTIONFLAG_FIELDING)};
    APPEARANCESTRUCT &r = remembered[club][slot];
    // Outside derby mode a slot's pictures belong to one player. In derby mode the set follows the
    // card, so actors of both halves of the list can paint into the same picture, and unchanged
    // values do not prove it is still his. The bit is only raised here, never cleared.
    if (memcmp(r.values, now, sizeof now) != 0 || gamestate.derbymode)
        a->appearance |= 1;
    memcpy(r.values, now, sizeof now);
}

void HEAD_ComposeTextures(void)
{
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT *a = &gamestate.actors[i];
        // An actor without this bit keeps his pending request, which is served once the bit is
        // set.
        if (!(a->lineupword & 0x40))
            continue;
        HEAD_CheckAppearance(a);
        if (!(a->appearance & 1))
            continue;
        a->appearance &= static_cast<uint8_t>(~1);
        int slot = a->positionindex % 10, set = setof(a);
        // Slot 7 of set 1 paints head entry 20 + 41 = 61 and back entry 26 + 41 = 67.
        HEAD_ComposeHead(a, HEADENTRIES[slot] + SETSTRIDE * set);
        HEAD_BuildJerseyName(a, BACKENTRIES[slot] + SETSTRIDE * set);
    }
}

// Paints nothing itself; the work is done by the next HEAD_ComposeTextures.
void RENDER_InvalidateActorTextures(void)
{
    for (ACTORSTRUCT &a : gamestate.actors)
        a.appearance |= 1;
}

void HEAD_LoadHeads(void)
{
    HEAD_FreeHeads();
    bool accelerator = acceleratorflag != 0;
    const char *name = accelerator ? "xhead.fsh" : "zhead.fsh";
    std::string path = accelerator ? INSTALL_MosaicTeamPath(name) : INSTALL_SoftwareTeamPath(name);
    void *file = loadfilenocheck(path.c_str(), 0);
    // Without the head parts the heads keep the club art's blank faces.
    // Every game loads them: what is wrong with the file is said when it
    // becomes so, not at every game.
    const char *fault = nullptr;
    if (file == nullptr) {
        fault = filefault(path.c_str());
    } else {
        if (!HEAD_UseHeadParts(static_cast<const uint8_t *>(file), memblocksize(file)))
            fault = "IS DAMAGED";
        // The file's block goes at once, so the head parts must not point into it.
        freememadr(file);
    }
    if (filenews("HEAD_LoadHeads", path.c_str(), fault))
        logmessage(&gamechannel, 0, "HEAD_LoadHeads - HEAD PARTS FILE '%s' %s: THE PLAYERS HAVE NO FACES\n", name,
                   fault);
    // The card's second jersey back is the first with the second's picture
    // set into it.
    if (accelerator)
        for (int set = 0; set < 2; set++)
            jerseyvariant(FIRSTBACK + SETSTRIDE * set, SECONDBACK + SETSTRIDE * set);
    // Within a set, records 0..16 are the art, 17..26 the jersey backs and 27..36 the heads by
    // slot. HEAD_BindMaterials relies on these offsets.
    for (int set = 0; set < 2; set++) {
        int base = MATERIAL_SETRECORDS * set, shift = SETSTRIDE * set;
        for (int r = 0; r < 17; r++)
            fill(materials[base + r], SETENTRIES[r] + shift, 0xFFFFFFFF);
        for (int s = 0; s < 10; s++) {
            fill(materials[base + 17 + s], BACKENTRIES[s] + shift, 0xFFFFFFFF);
            fill(materials[base + 27 + s], HEADENTRIES[s] + shift, 0xFFFFFFFF);
        }
        if (accelerator) {
            // Records 2 and 3 both show the club colour entry, and serve as the club-coloured
            // gloves in HEAD_BindMaterials.
            uint32_t club = HEAD_ClubColour(set);
            materials[base + 2].colour = materials[base + 3].colour = club;
        }
    }
    static const uint32_t sharedcolours[20] = {
        SKINTONES[2], SKINTONES[1], SKINTONES[0], SKINTONES[2], SKINTONES[1], SKINTONES[0], 0xff081624,
        0xffb5610a,   0xffd65110,   0xff081624,   0xffffffff,   0xFFFFFFFF,   0xFFFFFFFF,   0xFFFFFFFF,
        0xFFFFFFFF,   0xFFFFFFFF,   0xFFFFFFFF,   0xFFFFFFFF,   0xFFFFFFFF,   0xFFFFFFFF};
    for (int r = 0; r < MATERIAL_RECORDS - MATERIAL_SHARED; r++)
        fill(materials[MATERIAL_SHARED + r], SHAREDENTRY + r, sharedcolours[r]);
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        int club = i / 10;
        int set = club;
        if (gamestate.derbymode)
            set = field(&a, CARD_CLUB) <= 13 ? 0 : 1;
        // Replaces the set bit and keeps the higher ones: 0x04 with set 1 becomes 0x07.
        a.appearance = static_cast<uint8_t>((a.appearance & ~2) | set << 1 | 1);
        HEAD_CheckAppearance(&a);
        a.appearance |= 1;
    }
}

// The old parts are freed first, so a set that fails to load leaves none at all and returns 0.
int HEAD_UseHeadParts(const uint8_t *bytes, int32_t size)
{
    HEAD_FreeHeads();
    headparts = PARK_LoadPictureSet(bytes, size);
    return headparts != nullptr;
}

// The pointer is borrowed and ends with the next load or HEAD_FreeHeads.
const void *HEAD_HeadParts(void)
{
    return headparts;
}

void HEAD_FreeHeads(void)
{
    if (headparts != nullptr)
        freememadr(headparts);
    headparts = nullptr;
}

const MATERIALSTRUCT *HEAD_EntryMaterial(int entry)
{
    // One static record per entry, so results for different entries can be held together; asking
    // again refreshes the same record.
    static MATERIALSTRUCT entries[CARDSHAPE_ENTRIES];
    if (entry < 0 || entry >= CARDSHAPE_ENTRIES)
        return nullptr;
    fill(entries[entry], entry, 0xFFFFFFFF);
    return &entries[entry];
}

// Fills one pointer for each of the figure's materials. The records are shared between figures and
// some colours are rewritten here, so a binding is sure to hold only until the next call.
void HEAD_BindMaterials(const MATERIALSTRUCT **out, const ACTORSTRUCT *a, int32_t distance, int variant)
{
    if (a == nullptr) {
        static const int umpire[17] = {88, 88, 88, 86, 75, 92, 92, 90, 91, 93, 89, 87, 78, 75, 78, 88, 88};
        for (int m = 0; m < RENDER_MATERIALS; m++)
            out[m] = &materials[umpire[m]];
        out[3] = &materials[variant == 1 ? 85 : 86];
        // Players of the middle skin share these records, and a catcher may have left another tone
        // in them.
        materials[75].colour = materials[78].colour = 0xffaa8050;
        return;
    }
    // S follows the art set worn, T the club; outside derby mode they are equal.
    int S = MATERIAL_SETRECORDS * setof(a), T = MATERIAL_SETRECORDS * clubof(a);
    // A distance of 6399 is still near, 6400 is far.
    int far = distance >= 6400 ? 1 : 0;
    bool catcher = (a->motion.flags & MOTIONFLAG_CATCHER) != 0, fielding = (a->motion.flags & MOTIONFLAG_FIELDING) != 0,
         mirrored = (a->motion.flags & MOTIONFLAG_MIRROR) != 0;
    int slot = a->positionindex % 10;
    int skin = field(a, 10) % 3;
    auto glove = [&]() -> MATERIALSTRUCT * {
        if (fielding) {
            switch (field(a, 44) & 3) {
            case 0: return &materials[80];
            case 1: return &materials[82];
            case 2: return &materials[81];
            default: return &materials[S + 2];
            }
        }
        switch (field(a, 42) % 3) {
        case 0: return &materials[83];
        case 1: return &materials[S + 3];
        default: return &materials[84];
        }
    };
    static const int skinrecord[3] = {79, 78, 77}, bare[3] = {76, 75, 74};
    out[0] = out[1] = out[2] = &materials[0]; // of either art set
    out[3] = &materials[catcher ? S + 12 : T + 27 + slot];
    out[4] = glove();
    out[5] = out[6] = &materials[(catcher ? S + 15 : S + 9) + far];
    out[7] = &materials[S + 7];
    out[8] = &materials[S + 8];
    out[9] = &materials[S + 11];
    // Mirroring picks its own record only when near; from far, all but the catcher use S + 6.
    out[10] = &materials[!far ? (catcher ? S + 13 : mirrored ? S + 5 : S + 4) : (catcher ? S + 14 : S + 6)];
    out[11] = &materials[T + 17 + slot];
    MATERIALSTRUCT *skinmat = &materials[skinrecord[skin]];
    // The catcher gets the first tone whatever his skin.
    skinmat->colour = catcher ? SKINTONES[0] : SKINTONES[skin];
    out[12] = out[14] = skinmat;
    if (fielding) {
        MATERIALSTRUCT *b = &materials[bare[skin]];
        b->colour = skinmat->colour;
        out[13] = b;
    } else {
        // Off the field both hands wear the same glove record; a fielder's second hand is bare.
        out[13] = glove();
    }
    out[15] = out[16] = &materials[fielding ? S : S + 1];
}
