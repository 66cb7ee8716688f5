// The overlay layout of a screen size: the overlay font and its spacing,
// the three text colour tables, the 103 overlay pictures (borrowed from the
// card shape table, or scaled copies at a software size other than
// 640 x 480), and on the accelerator path the score-box panels and the card
// font. Built whenever a display mode is chosen; freed before the next
// layout and at the end of the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/present/emanager.h"
#include "game/present/overlay.h"
#include "game/present/scorebox.h"
#include "game/records/gamerecords.h"
#include "game/render/draw2d.h"
#include "game/render/parkformat.h"
#include "game/render/render.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/scale.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"

// Until a screen is laid out: the 640 x 480 software values, no font and
// no pictures.
OVERLAYLAYOUTSTRUCT overlaylayout = {1.0f, 1.0f, 14, 6, 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, 0, {}};

namespace {

// The numbers of the pictures the layout keeps, in entry order.
constexpr int PICTURERANGES[5][2] = {{32, 32}, {73, 73}, {113, 136}, {142, 174}, {176, 200}};
constexpr int LASTRANGE[2] = {207, 225};

int entryof(int number)
{
    int index = 0;
    for (const auto &r : PICTURERANGES) {
        if (number >= r[0] && number <= r[1])
            return index + number - r[0];
        index += r[1] - r[0] + 1;
    }
    if (number >= LASTRANGE[0] && number <= LASTRANGE[1])
        return index + number - LASTRANGE[0];
    return -1;
}

int numberof(int entry)
{
    for (const auto &r : PICTURERANGES) {
        if (entry <= r[1] - r[0])
            return r[0] + entry;
        entry -= r[1] - r[0] + 1;
    }
    return LASTRANGE[0] + entry;
}

// The library's text colours as the software printer uses them: the
// "fontdraw" shades and blend table, the shade entries and the two colours.
// A colour table is a copy of it; selecting one copies it back.
struct TEXTSTATECOPY {
    uint32_t shades[FONT_SHADES];
    uint32_t foreground, background;
    int32_t shadekind;
    int32_t hasdraw;
    uint32_t cardcolour;
};
constexpr int32_t TEXTTABLE_SIZE = static_cast<int32_t>(sizeof(TEXTSTATECOPY)) + FONTDRAW_SIZE;

void copytexttable(uint8_t *out)
{
    TEXTSTATECOPY head = {};
    memcpy(head.shades, fontstate.shades, sizeof head.shades);
    head.foreground = fontstate.foreground;
    head.background = fontstate.background;
    head.shadekind = fontstate.shadekind;
    head.hasdraw = fontstate.draw != nullptr;
    head.cardcolour = cardfont.colour;
    memcpy(out, &head, sizeof head);
    if (fontstate.draw != nullptr)
        memcpy(out + sizeof head, fontstate.draw, FONTDRAW_SIZE);
    else
        memset(out + sizeof head, 0, FONTDRAW_SIZE);
}

void usetexttable(const uint8_t *table)
{
    if (table == nullptr)
        return;
    TEXTSTATECOPY head;
    memcpy(&head, table, sizeof head);
    if (acceleratorflag != 0) {
        cardfont.colour = head.cardcolour;
        return;
    }
    memcpy(fontstate.shades, head.shades, sizeof head.shades);
    fontstate.foreground = head.foreground;
    fontstate.background = head.background;
    fontstate.shadekind = head.shadekind;
    if (head.hasdraw && fontstate.draw != nullptr)
        memcpy(fontstate.draw, table + sizeof head, FONTDRAW_SIZE);
}

uint8_t defaulttable[TEXTTABLE_SIZE];
// The font current before the layout's own, made current again when the
// layout's font is freed.
const void *fontbefore = nullptr;

// Colours as the path takes them: 0xAARRGGBB on the card, pixel values in
// software.
void settextcolours(uint32_t colour, uint32_t background)
{
    if (acceleratorflag == 0) {
        colour = rgbcolour(colour);
        background = rgbcolour(background);
    }
    DRAW2D_SetTextColour(colour, background);
}

// The width of a card picture: the texture picture's size over the
// entry's texture span.
void cardsize(int number, float *w, float *h)
{
    *w = *h = 0;
    if (number < 0 || number >= CARDSHAPE_ENTRIES)
        return;
    const CARDSHAPESTRUCT &e = cardshapes[number];
    if (e.texture == nullptr || e.window == nullptr)
        return;
    *w = static_cast<float>(e.window->width) * (e.corners[2] - e.corners[0]);
    *h = static_cast<float>(e.window->height) * (e.corners[7] - e.corners[1]);
}

// A copy of a software picture scaled to its new size, in a block named
// "scaled_shape": the source drawn through a window of the target size and
// its pixels taken into the block. Sides of at least one pixel.
const SHAPESTRUCT *scaledcopy(const SHAPESTRUCT *source, float vertical)
{
    int w = shapewidth(source), h = shapeheight(source);
    int tw = static_cast<int>(static_cast<float>(w) * overlaylayout.scaleX);
    int th = static_cast<int>(static_cast<float>(h) * vertical);
    if (tw < 1)
        tw = 1;
    if (th < 1)
        th = 1;
    int side = tw > w ? tw : w;
    int rows = th > h ? th : h;
    int32_t bytes = SHAPE_HEADERSIZE + ((side + 1) & ~1) * rows;
    auto *block = static_cast<uint8_t *>(reservememadr("scaled_shape", bytes, 16));
    if (block == nullptr)
        return nullptr;
    memset(block, 0, static_cast<size_t>(bytes));
    auto *copy = reinterpret_cast<SHAPESTRUCT *>(block);
    setshapeheader(copy, source->type & 0x7F, tw, th, shapexhot(source) * tw / (w > 0 ? w : 1),
                   shapeyhot(source) * th / (h > 0 ? h : 1));
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    WINDOWSTRUCT *work = rowspaceready() ? createwindow(tw, th, 8, 0) : nullptr;
    if (work != nullptr) {
        setcurrentwindow(work);
        resetclip();
        scaleshape(source, 0, 0, tw, th);
        uint8_t *pixels = shapepixels(copy);
        for (int y = 0; y < th; y++)
            for (int x = 0; x < tw; x++)
                pixels[y * tw + x] = work->picture[work->rowtable[y] + work->columntable[x]];
        freewindow(work);
    }
    restorewindowstate(saved);
    return copy;
}

// Pictures laid out by rows rather than by the screen's height: the club
// pictures and the strips of the player and help panels.
bool byrow(int number)
{
    return number == 32 || number == 73 || (number >= 166 && number <= 172) || (number >= 207 && number <= 214);
}

void layoutpictures(float rowscale)
{
    bool borrow = acceleratorflag != 0 || (overlaylayout.scaleX == 1.0f && overlaylayout.scaleY == 1.0f);
    for (int k = 0; k < OVERLAY_PICTURES; k++) {
        int number = numberof(k);
        OVERLAYPICTURESTRUCT &p = overlaylayout.pictures[k];
        p = {};
        const auto *source = reinterpret_cast<const SHAPESTRUCT *>(cardshapes[number].picture);
        if (source == nullptr)
            continue;
        if (borrow) {
            p = {source, OVERLAYPICTURE_BORROWED};
            continue;
        }
        const SHAPESTRUCT *copy = scaledcopy(source, byrow(number) ? rowscale : overlaylayout.scaleY);
        if (copy != nullptr)
            p = {copy, OVERLAYPICTURE_OWNED};
    }
}

} // namespace

const SHAPESTRUCT *OVERLAY_GetPicture(int number)
{
    int entry = entryof(number);
    if (entry < 0)
        entry = entryof(136);
    return overlaylayout.pictures[entry].picture;
}

int OVERLAY_PictureWidth(int number)
{
    if (acceleratorflag != 0) {
        float w, h;
        cardsize(number, &w, &h);
        return static_cast<int>(w);
    }
    const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
    return p != nullptr ? shapewidth(p) : 0;
}

int OVERLAY_PictureHeight(int number)
{
    if (acceleratorflag != 0) {
        float w, h;
        cardsize(number, &w, &h);
        // The strips and the club pictures follow the text row, as the
        // software copies do: their card pictures are made for the card's
        // 24-pixel row of 640 x 480, where they keep their own height.
        int height = static_cast<int>(h);
        int row = overlaylayout.fontHeight + 2 * overlaylayout.fontGap;
        if (byrow(number) && row != CARDART_ROW)
            height = static_cast<int>(static_cast<float>(height) * static_cast<float>(row) /
                                      static_cast<float>(CARDART_ROW));
        return height;
    }
    const SHAPESTRUCT *p = OVERLAY_GetPicture(number);
    return p != nullptr ? shapeheight(p) : 0;
}

void OVERLAY_FontSpacing(int width, int height, int accelerator, int *number, int *fontheight, int *gap)
{
    struct ROW {
        int number, height, gap;
    } r;
    if (width <= 400)
        r = {320, 6, height > 200 ? 3 : 2};
    else if (width <= 512)
        r = {512, 11, 5};
    else if (width <= 640)
        r = accelerator ? ROW{640, 12, 6} : height >= 480 ? ROW{640, 14, 6} : ROW{512, 11, 5};
    else if (width <= 800)
        r = {640, 14, 6};
    else if (width <= 1024)
        r = {1024, 21, 9};
    else if (width <= 1152)
        r = {1152, 25, 11};
    else
        r = {1280, 28, 12};
    *number = r.number;
    *fontheight = r.height;
    *gap = r.gap;
}

void OVERLAY_BuildTextColourTables(void)
{
    OVERLAYLAYOUTSTRUCT &l = overlaylayout;
    l.tableSize = TEXTTABLE_SIZE;
    // Built again after every font change (the adventure's console does it
    // twice): the tables are refilled where they are, not reserved anew.
    // They are blocks of the pool: a restart of the memory library takes
    // the layout back first, not later through pointers into the old region.
    addmemexithook(OVERLAY_FreeLayout);
    if (l.whiteTable == nullptr)
        l.whiteTable = static_cast<uint8_t *>(reservememadr("whiteonblacktable", TEXTTABLE_SIZE, 0));
    if (l.darkTable == nullptr)
        l.darkTable = static_cast<uint8_t *>(reservememadr("darktextonblacktable", TEXTTABLE_SIZE, 0));
    if (l.yellowTable == nullptr)
        l.yellowTable = static_cast<uint8_t *>(reservememadr("yellowonblacktable", TEXTTABLE_SIZE, 0));
    struct {
        uint8_t *table;
        uint32_t colour, background;
    } const tables[3] = {{l.whiteTable, 0xFFFFFFFF, 0xFF000000},
                         {l.darkTable, 0xFF04134B, 0xFF000000},
                         {l.yellowTable, 0xFFFFFFFF, 0xFF000000}};
    for (const auto &t : tables) {
        settextcolours(t.colour, t.background);
        if (t.table != nullptr)
            copytexttable(t.table);
    }
    copytexttable(defaulttable);
    l.defaultTable = defaulttable;
    removeexitfunc(OVERLAY_RestoreTextColour);
    addexitfunc(OVERLAY_RestoreTextColour);
    if (acceleratorflag != 0) {
        float sx = l.scaleX, sy = l.scaleY;
        SCOREBOX_Setup(static_cast<int>(static_cast<float>(screenwidth) - 5.0f * sx), static_cast<int>(5.0f * sy),
                       sx, sy);
        DRAW2D_BuildCardFont();
    }
}

void OVERLAY_SetTextColour(int table)
{
    const OVERLAYLAYOUTSTRUCT &l = overlaylayout;
    const uint8_t *tables[3] = {l.whiteTable, l.darkTable, l.yellowTable};
    if (table >= 0 && table < 3)
        usetexttable(tables[table]);
}

void OVERLAY_RestoreTextColour(void)
{
    usetexttable(overlaylayout.defaultTable);
}

void OVERLAY_RestoreTextState(void)
{
    OVERLAY_RestoreTextColour();
    if (overlaylayout.font != nullptr && fontstate.font != overlaylayout.font)
        setfont(overlaylayout.font);
}

void OVERLAY_FreeLayout(void)
{
    OVERLAYLAYOUTSTRUCT &l = overlaylayout;
    if (l.defaultTable != nullptr) {
        OVERLAY_RestoreTextColour();
        removeexitfunc(OVERLAY_RestoreTextColour);
        l.defaultTable = nullptr;
    }
    if (l.font != nullptr) {
        // Nothing may measure or print from the freed font: the one that
        // was current before the layout's comes back first.
        if (fontstate.font == l.font)
            setfont(fontbefore != nullptr ? fontbefore : static_cast<const void *>(builtinfont));
        if (cardfont.font == l.font) {
            cardfont.font = nullptr;
            cardfont.glyphs = nullptr;
            cardfont.glyphcount = 0;
        }
        freememadr(l.font);
        l.font = nullptr;
    }
    for (uint8_t **t : {&l.whiteTable, &l.darkTable, &l.yellowTable}) {
        if (*t != nullptr)
            freememadr(*t);
        *t = nullptr;
    }
    l.tableSize = 0;
    for (OVERLAYPICTURESTRUCT &p : l.pictures) {
        if (p.ownership == OVERLAYPICTURE_OWNED && p.picture != nullptr)
            freememadr(const_cast<SHAPESTRUCT *>(p.picture));
        p = {};
    }
}

void OVERLAY_Layout(int width, int height)
{
    OVERLAYLAYOUTSTRUCT &l = overlaylayout;
    setmouserange(0, 0, width, height);
    l.scaleX = static_cast<float>(width) * (1.0f / 640.0f);
    l.scaleY = static_cast<float>(height) * (1.0f / 480.0f);
    // The printer's colour cache is forgotten around the release, so that
    // the next real colour change is never skipped.
    settextcolours(0xFF00AAAA, 0xFFAA00AA);
    OVERLAY_FreeLayout();
    settextcolours(0xFF00AAAA, 0xFFAA00AA);

    int number, fontheight, gap;
    OVERLAY_FontSpacing(width, height, acceleratorflag != 0, &number, &fontheight, &gap);
    l.fontHeight = fontheight;
    l.fontGap = gap;
    l.fontScale = static_cast<float>(fontheight) / 14.0f;
    float rowscale = static_cast<float>(fontheight + 2 * gap) / 26.0f;
    char name[32];
    snprintf(name, sizeof name, "font%d.ffn", number);
    std::string path = INSTALL_DataPath(name);
    void *font = loadfile(path.c_str(), 16);
    addmemexithook(OVERLAY_FreeLayout); // the font and pictures are blocks of the pool
    if (font == nullptr)
        logmessage(&gamechannel, 0, "OVERLAY_Layout - FONT '%s' %s: THE GAME GOES ON IN THE FONT IT HAS\n",
                   shownpath(path.c_str()).c_str(), filefault(path.c_str()));
    if (font != nullptr && !checkfont(font, static_cast<size_t>(memblocksize(font)))) {
        // A damaged font is refused; the game goes on in the font it has.
        logmessage(&gamechannel, 0, "OVERLAY_Layout - FONT '%s' REFUSED: %s\n", shownpath(path.c_str()).c_str(),
                   fonterror != nullptr ? fonterror : "");
        freememadr(font);
        font = nullptr;
    }
    if (font != nullptr) {
        if (fontstate.font != nullptr)
            fontbefore = fontstate.font;
        l.font = font;
        setfont(font);
    }
    OVERLAY_BuildTextColourTables();
    layoutpictures(rowscale);
}

void OVERLAY_Shutdown(void)
{
    OVERLAY_FreeLayout();
    EMANAGER_Leave();
}
