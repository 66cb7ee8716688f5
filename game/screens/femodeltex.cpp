// The player preview's textures: the body textures of the model archive,
// the figure's dresses (which texture each part wears), the composed head
// (skin, hair, facial hair, cap or mask) and the number-and-name decal on
// the jersey's back.
#include <cstdio>
#include <cstring>

#include "game/screens/femodel.h"
#include "lib/cmn/big.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

const char *const femodeltexturenames[FEMODEL_TEXTURES] = {
    "head", "helm", "hedc", "armw", "armm", "armd", "sjer", "cjer", "slvr", "slvl", "nleg", "cleg", "1cgl", "2cgl", "3cgl",
    "4cgl", "1bgl", "2bgl", "3bgl", "1cap", "2cap", "shoe", "1bat", "2bat", "3bat", "4bat", "hanw", "hanm", "hand", "back",
};

// The figure's material words: 0 shoes, 1 the left sleeve, 2 the cap's
// second part, 3 the head, 4 the glove hand, 5 and 6 the jersey, 7 the
// sleeves, 8 the pants, 9 the socks, 10 the jersey's back, 11 the name and
// number, 12 and 14 skin, 13 the other hand, 15 and 16 the cap.
const int femodelmaterialslots[FEMODEL_MATERIALS] = {
    FEMODEL_SLOTSHOES,  FEMODEL_SLOTSLEEVEL, FEMODEL_SLOTCAPTOP, FEMODEL_SLOTHEAD,   FEMODEL_SLOTGLOVE, FEMODEL_SLOTJERSEY,
    FEMODEL_SLOTJERSEY, FEMODEL_SLOTSLEEVER, FEMODEL_SLOTLEGS,   FEMODEL_SLOTLEGS,   FEMODEL_SLOTJERSEY, FEMODEL_SLOTDECAL,
    FEMODEL_SLOTARMS,   FEMODEL_SLOTHAND,    FEMODEL_SLOTARMS,   FEMODEL_SLOTCAP,    FEMODEL_SLOTCAPTOP,
};

namespace {

enum { MAXTEXTURESIDE = 512 };

// A picture of a file the preview may draw from: a size it can hold and a
// pixel type the converter knows.
bool usable(const SHAPESTRUCT *s)
{
    return s != nullptr && shapewidth(s) > 0 && shapeheight(s) > 0 && shapewidth(s) <= MAXTEXTURESIDE &&
           shapeheight(s) <= MAXTEXTURESIDE && conversionclass(s->type) >= 0 && (s->type & 0x80) == 0;
}

// A picture at a depth, in a block of its own: a copy when it is of that
// depth already.
SHAPESTRUCT *atdepth(const SHAPESTRUCT *s, int depth)
{
    int type = depthshapetype(depth);
    if (s->type != type)
        return convertshapetype(s, type);
    size_t bytes = SHAPE_HEADERSIZE + static_cast<size_t>(shaperowbytes(s)) * shapeheight(s);
    auto *copy = static_cast<SHAPESTRUCT *>(reservememadr("fetex", static_cast<int32_t>(bytes), 0));
    if (copy != nullptr)
        memcpy(copy, s, bytes);
    return copy;
}

void freeshape(SHAPESTRUCT *&s)
{
    if (s != nullptr)
        freememadr(s);
    s = nullptr;
}

// A file of the archive by name, with its bytes.
const uint8_t *archivefile(const void *archive, size_t size, const char *name, size_t *bytes)
{
    int offset = 0, length = 0;
    if (locatebigentrysized(archive, size, name, -1, &offset, &length) == nullptr || offset < 0 || length <= 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(length) > size)
        return nullptr;
    *bytes = static_cast<size_t>(length);
    return static_cast<const uint8_t *>(archive) + offset;
}

bool soundshapes(const uint8_t *file, size_t size)
{
    int keep = checkswitch;
    checkswitch = 0; // a damaged file turns the preview off, nothing more
    bool ok = file != nullptr && checkshapefile(file, size) != 0;
    checkswitch = keep;
    return ok;
}

// The name font's widths of A..Z (0 for a letter it lacks).
bool fontwidths(const uint8_t *font, size_t size, int32_t widths[26])
{
    if (font == nullptr || checkfont(font, size) == 0)
        return false;
    int count = ld16(font + FONT_GLYPHCOUNT);
    uint32_t table = ld32(font + FONT_GLYPHTABLE);
    for (int c = 0; c < 26; c++) {
        widths[c] = 0;
        for (int g = 0; g < count; g++) {
            const uint8_t *e = font + table + static_cast<size_t>(g) * GLYPH_SIZE;
            if (ld16(e + GLYPH_CODE) == static_cast<uint32_t>('A' + c))
                widths[c] = e[GLYPH_WIDTH];
        }
    }
    return true;
}

// Paints into a fresh 16-bit work window and turns it into a texture at
// the model's depth; null when there is no memory.
template <class F> SHAPESTRUCT *paint(int width, int height, int depth, F &&body)
{
    int keep = checkswitch;
    checkswitch = 0;
    WINDOWSTRUCT *w = createwindow(width, height, 16, 0);
    checkswitch = keep;
    if (w == nullptr)
        return nullptr;
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(w);
    resetclip();
    clearwindow(0);
    body();
    restorewindowstate(saved);
    SHAPESTRUCT *out = atdepth(reinterpret_cast<const SHAPESTRUCT *>(w->picture), depth);
    freewindow(w);
    return out;
}

// A layer drawn at the position stored in it: the shape converted to the
// work window's 16 bits first.
void layer(const SHAPESTRUCT *s, bool opaque)
{
    if (!usable(s))
        return;
    SHAPESTRUCT *c = atdepth(s, 16);
    if (c == nullptr)
        return;
    if (opaque)
        copyshape(c, shapexpos(s), shapeypos(s));
    else
        drawshape(c, shapexpos(s), shapeypos(s));
    freememadr(c);
}

void glyphat(const SHAPESTRUCT *s, int x, int y)
{
    if (!usable(s))
        return;
    SHAPESTRUCT *c = atdepth(s, 16);
    if (c == nullptr)
        return;
    drawshape(c, x, y);
    freememadr(c);
}

int texturedepth(void)
{
    if (screendepth == 15 || screendepth == 16 || screendepth == 24 || screendepth == 32 || screendepth == 8)
        return screendepth;
    return 16;
}

} // namespace

void FEMODEL_FreeTextures(FEMODELSTRUCT *m)
{
    for (SHAPESTRUCT *&t : m->textures)
        freeshape(t);
    freeshape(m->head);
    freeshape(m->decal);
    memset(m->slots, 0, sizeof m->slots);
    memset(m->glyphs, 0, sizeof m->glyphs);
    memset(m->mirroredglyphs, 0, sizeof m->mirroredglyphs);
    m->bodyfile = m->headfile = nullptr;
    m->numberfont = m->namefont = nullptr;
    m->textured = 0;
}

int FEMODEL_LoadTextures(FEMODELSTRUCT *m, const void *archive, size_t size, const char **why)
{
    FEMODEL_FreeTextures(m);
    const char *fault = nullptr;
    static char missing[48];
    size_t bodysize = 0, headsize = 0, numbersize = 0, namesize = 0;
    const uint8_t *body = archive != nullptr ? archivefile(archive, size, "femdl.fsh", &bodysize) : nullptr;
    const uint8_t *head = archive != nullptr ? archivefile(archive, size, "head.fsh", &headsize) : nullptr;
    const uint8_t *number = archive != nullptr ? archivefile(archive, size, "ynum.ffn", &numbersize) : nullptr;
    const uint8_t *name = archive != nullptr ? archivefile(archive, size, "yname.ffn", &namesize) : nullptr;
    if (!soundshapes(body, bodysize))
        fault = "'femdl.fsh' is missing or damaged";
    else if (!soundshapes(head, headsize))
        fault = "'head.fsh' is missing or damaged";
    else if (number == nullptr || checkfont(number, numbersize) == 0)
        fault = "'ynum.ffn' is missing or damaged";
    else if (!fontwidths(name, namesize, m->namewidths))
        fault = "'yname.ffn' is missing or damaged";
    // The lettering: plain and mirrored digits and letters.
    for (int g = 0; g < FEMODEL_GLYPHS && fault == nullptr; g++) {
        char plain[8], mirrored[8];
        if (g < 10) {
            snprintf(plain, sizeof plain, "N%02i ", g);
            snprintf(mirrored, sizeof mirrored, "fN%02i ", g);
        } else {
            char c = static_cast<char>('A' + g - 10);
            snprintf(plain, sizeof plain, "%c%c%c ", c, c, c);
            snprintf(mirrored, sizeof mirrored, "f%c%c%c ", c, c, c);
        }
        // Shape names are four characters: the first four of each.
        m->glyphs[g] = findshape(body, plain);
        m->mirroredglyphs[g] = findshape(body, mirrored);
        if (!usable(m->glyphs[g]) || !usable(m->mirroredglyphs[g])) {
            snprintf(missing, sizeof missing, "glyph '%.4s' is missing", usable(m->glyphs[g]) ? mirrored : plain);
            fault = missing;
        }
    }
    m->depth = texturedepth();
    for (int t = 0; t < FEMODEL_TEXTURES && fault == nullptr; t++) {
        const SHAPESTRUCT *s = findshape(body, femodeltexturenames[t]);
        if (!usable(s)) {
            snprintf(missing, sizeof missing, "texture '%s' is missing", femodeltexturenames[t]);
            fault = missing;
            break;
        }
        m->textures[t] = atdepth(s, m->depth);
        if (m->textures[t] == nullptr)
            fault = "no memory for the textures";
    }
    if (fault == nullptr && !usable(findshape(head, "hhat")))
        fault = "head layer 'hhat' is missing";
    if (fault != nullptr) {
        FEMODEL_FreeTextures(m);
        if (why != nullptr)
            *why = fault;
        return 0;
    }
    m->bodyfile = body;
    m->headfile = head;
    m->numberfont = number;
    m->namefont = name;
    m->textured = 1;
    m->dressed = m->decalmirror = m->headlayer = -1;
    FEMODEL_Dress(m);
    return 1;
}

void FEMODEL_Dress(FEMODELSTRUCT *m)
{
    if (!m->textured)
        return;
    SHAPESTRUCT *const *t = m->textures;
    int skin = m->skin >= 0 && m->skin <= 2 ? m->skin : 0;
    const SHAPESTRUCT **s = m->slots;
    s[FEMODEL_SLOTBAT] = t[FEMODEL_TEX2BAT];
    s[FEMODEL_SLOTSLEEVER] = t[FEMODEL_TEXSLVR];
    s[FEMODEL_SLOTSLEEVEL] = t[FEMODEL_TEXSLVL];
    s[FEMODEL_SLOTSHOES] = t[FEMODEL_TEXSHOE];
    s[FEMODEL_SLOTJERSEY] = t[FEMODEL_TEXSJER];
    s[FEMODEL_SLOTARMS] = t[FEMODEL_TEXARMW + skin];
    if (m->dress == FEMODEL_DRESSBATTING) {
        static const int batgloves[3] = {FEMODEL_TEX2BGL, FEMODEL_TEX1BGL, FEMODEL_TEX3BGL}; // grey, black, white
        int g = m->batglove >= 0 && m->batglove <= 2 ? m->batglove : 0;
        s[FEMODEL_SLOTCAP] = s[FEMODEL_SLOTCAPTOP] = t[FEMODEL_TEX2CAP];
        s[FEMODEL_SLOTLEGS] = t[FEMODEL_TEXNLEG];
        s[FEMODEL_SLOTHAND] = s[FEMODEL_SLOTGLOVE] = t[batgloves[g]];
    } else {
        // Black, the cap's colour, light brown, dark brown.
        static const int fieldgloves[4] = {FEMODEL_TEX2CGL, FEMODEL_TEX1CGL, FEMODEL_TEX3CGL, FEMODEL_TEX4CGL};
        int g = m->fieldglove >= 0 && m->fieldglove <= 3 ? m->fieldglove : 0;
        // The catcher keeps whatever cap the last dress gave him.
        if (m->dress != FEMODEL_DRESSCATCHER || s[FEMODEL_SLOTCAP] == nullptr)
            s[FEMODEL_SLOTCAP] = s[FEMODEL_SLOTCAPTOP] = t[FEMODEL_TEX1CAP];
        s[FEMODEL_SLOTLEGS] = t[m->dress == FEMODEL_DRESSCATCHER ? FEMODEL_TEXCLEG : FEMODEL_TEXNLEG];
        s[FEMODEL_SLOTHAND] = t[FEMODEL_TEXHANW + skin];
        s[FEMODEL_SLOTGLOVE] = t[fieldgloves[g]];
    }
    m->dressed = m->dress;
    int headlayer = m->dress == FEMODEL_DRESSCATCHER ? 1 : 0;
    if (m->headlayer != headlayer)
        FEMODEL_ComposeHead(m);
    if (m->decalmirror != m->mirror)
        FEMODEL_BuildDecal(m);
    s[FEMODEL_SLOTHEAD] = m->head;
    s[FEMODEL_SLOTDECAL] = m->decal;
}

void FEMODEL_ComposeHead(FEMODELSTRUCT *m)
{
    if (!m->textured)
        return;
    static const char *const skins[3] = {"Lskn", "Mskn", "Dskn"};
    static const char *const hairs[5] = {"blnH", "dbrH", "lbrH", "redH", "drkH"};
    static const char *const beards[4] = {"mus", "chn", "got", "ful"};
    int skin = m->skin >= 0 && m->skin <= 2 ? m->skin : 0;
    int hair = m->hair >= 0 && m->hair <= 5 ? m->hair : 0;
    int catcher = m->dress == FEMODEL_DRESSCATCHER;
    const void *parts = m->headfile;
    SHAPESTRUCT *head = paint(FEMODEL_HEADWIDTH, FEMODEL_HEADHEIGHT, m->depth, [&] {
        layer(findshape(parts, skins[skin]), true);
        if (hair > 0)
            layer(findshape(parts, hairs[hair - 1]), false);
        if (m->facialhair >= 1 && m->facialhair <= 4) {
            // A bald player's beard takes a colour by his skin.
            static const int bald[3] = {3, 2, 5};
            char name[8];
            snprintf(name, sizeof name, "%s%i", beards[m->facialhair - 1], hair > 0 ? hair : bald[skin]);
            layer(findshape(parts, name), false);
        }
        if (catcher)
            layer(m->textures[FEMODEL_TEXHEDC], false);
        else
            layer(findshape(parts, "hhat"), false);
    });
    if (head != nullptr) {
        freeshape(m->head);
        m->head = head;
    }
    m->headlayer = catcher;
    m->slots[FEMODEL_SLOTHEAD] = m->head;
}

void FEMODEL_BuildDecal(FEMODELSTRUCT *m)
{
    if (!m->textured)
        return;
    const SHAPESTRUCT *back = m->textures[FEMODEL_TEXBACK];
    int width = shapewidth(back), height = shapeheight(back);
    int glyphwidths[26];
    for (int c = 0; c < 26; c++)
        glyphwidths[c] = shapewidth(m->glyphs[10 + c]);
    FEMODELDECALSTRUCT d;
    FEMODEL_LayoutDecal(m->name, m->jersey, m->mirror, m->namewidths, glyphwidths, width, &d);
    const SHAPESTRUCT *const *glyphs = d.mirrored ? m->mirroredglyphs : m->glyphs;
    SHAPESTRUCT *decal = paint(width, height, m->depth, [&] {
        layer(back, true);
        for (int i = 0; i < d.letters; i++)
            glyphat(glyphs[10 + d.letter[i] - 'A'], d.letterx[i], d.lettery[i]);
        for (int i = 0; i < d.digits; i++)
            glyphat(glyphs[d.digit[i]], d.digitx[i], d.digity[i]);
    });
    if (decal != nullptr) {
        freeshape(m->decal);
        m->decal = decal;
    }
    m->decalmirror = m->mirror;
    m->slots[FEMODEL_SLOTDECAL] = m->decal;
}

void FEMODEL_SetBody(FEMODELSTRUCT *m, int height, int weight)
{
    if (m->height == height && m->weight == weight && m->lengthscale != 0)
        return;
    m->height = height;
    m->weight = weight;
    MOTION_BodyScale(&m->lengthscale, &m->girthscale, height, weight);
    // The close camera looks at the face of a player of this height (1.0
    // at the default six feet).
    m->heightscale = height > 0 && height < 128 ? height * 65536 / 72 : 65536;
}

void FEMODEL_SetBatGlove(FEMODELSTRUCT *m, int glove)
{
    if (m->batglove == glove)
        return;
    m->batglove = glove;
    FEMODEL_Dress(m);
}

void FEMODEL_SetFieldGlove(FEMODELSTRUCT *m, int glove)
{
    if (m->fieldglove == glove)
        return;
    m->fieldglove = glove;
    FEMODEL_Dress(m);
}

void FEMODEL_SetSkin(FEMODELSTRUCT *m, int skin)
{
    if (m->skin == skin)
        return;
    m->skin = skin;
    FEMODEL_Dress(m); // the arms and bare hands
    FEMODEL_ComposeHead(m);
}

void FEMODEL_SetHair(FEMODELSTRUCT *m, int hair)
{
    if (m->hair == hair)
        return;
    m->hair = hair;
    FEMODEL_ComposeHead(m);
}

void FEMODEL_SetFacialHair(FEMODELSTRUCT *m, int facialhair)
{
    if (m->facialhair == facialhair)
        return;
    m->facialhair = facialhair;
    FEMODEL_ComposeHead(m);
}
