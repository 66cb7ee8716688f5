// The art of a game: the sky backdrop of its sky conditions, both teams'
// art, the in-game art, the card shape table's windows (and textures on the
// accelerator path) and the jersey glyphs. Art files are hostile input like
// any other: each is checked as a shape file, and a missing or refused file
// or picture is logged and left empty; the game goes on without it.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

PARKARTSTRUCT parkart;

namespace {

void *loadart(const std::string &path)
{
    void *file = path.empty() ? nullptr : loadfilenocheck(path.c_str(), 0);
    if (file == nullptr) {
        // A missing alternate uniform is no fault; a file there that cannot
        // be loaded is said as what it is.
        const char *fault = path.empty() ? nullptr : filefault(path.c_str(), nullptr);
        if (fault != nullptr)
            logmessage(&gamechannel, 0, "PARK_LoadArt - '%s' %s\n", shownpath(path.c_str()).c_str(), fault);
        return nullptr;
    }
    void *set = PARK_LoadPictureSet(static_cast<const uint8_t *>(file), memblocksize(file));
    freememadr(file);
    return set;
}

std::string teampath(bool accelerator, const char *name)
{
    return accelerator ? INSTALL_MosaicTeamPath(name) : INSTALL_SoftwareTeamPath(name);
}

std::string stadpath(bool accelerator, const char *name)
{
    return accelerator ? INSTALL_MosaicStadPath(name) : INSTALL_SoftwareStadPath(name);
}

// A window of the shape's size holding a copy of it, or null.
WINDOWSTRUCT *windowof(const SHAPESTRUCT *shape)
{
    int w = shapewidth(shape), h = shapeheight(shape);
    int type = shape->type & 0x7F;
    if (w <= 0 || h <= 0 || (type != SHAPE_8 && type != SHAPE_16) || !rowspaceready())
        return nullptr;
    WINDOWSTRUCT *win = createwindow(w, h, type == SHAPE_8 ? 8 : 16, 0);
    if (win == nullptr)
        return nullptr;
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(win);
    resetclip();
    copyshape(shape, 0, 0);
    restorewindowstate(saved);
    return win;
}

// The picture goes to the card in its own depth: a 16-bit one as 5-6-5
// texels, an 8-bit one as palette indices with the colours of the shape it
// was drawn from. The appearance code's repaints upload the same window
// into the same texture again.
void *uploadwindow(WINDOWSTRUCT *win, const SHAPESTRUCT *shape)
{
    bool indexed = win->bpp == 8;
    void *t = DRAW2D_CardTextureAlloc(win->width, win->height, indexed ? 2 : 4, 0, 0);
    if (t == nullptr || mosaicdriver.MOSAIC_tupdate == nullptr)
        return t;
    uint32_t buffer[256];
    const uint32_t *colours = indexed ? getclutptr(shape, buffer) : nullptr;
    mosaicdriver.MOSAIC_tupdate(t, win->picture + SHAPE_HEADERSIZE, colours);
    return t;
}

void loadcardshapes(bool accelerator)
{
    char remembered[5] = {};
    int previoussource = -1;
    WINDOWSTRUCT *sharedwindow = nullptr;
    void *sharedtexture = nullptr;
    for (int i = 0; i < CARDSHAPE_COUNT; i++) {
        const CARDSHAPEINFOSTRUCT &info = CARDSHAPEINFO.entries[i];
        CARDSHAPESTRUCT &e = cardshapes[i];
        e = {};
        e.source = info.source;
        memcpy(e.name, info.name, 4);
        static const float full[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        memcpy(e.corners, full, sizeof full);
        if (accelerator && info.source != previoussource)
            remembered[0] = 0;
        previoussource = info.source;
        if (accelerator && remembered[0] != 0 && memcmp(remembered, info.name, 4) == 0) {
            e.window = sharedwindow;
            e.texture = sharedtexture;
            e.picture = sharedwindow != nullptr ? sharedwindow->picture : nullptr;
            continue;
        }
        void *set = parkart.slots[info.source];
        const SHAPESTRUCT *shape = set != nullptr ? findshape(set, info.name) : nullptr;
        if (shape == nullptr) {
            logmessage(&gamechannel, 0, "PARK_LoadArt - NO PICTURE '%.4s' FOR CARD SHAPE %d\n", info.name, i);
            continue;
        }
        e.window = windowof(shape);
        if (e.window == nullptr)
            continue;
        e.flags = CARDSHAPE_OWNSWINDOW;
        e.picture = e.window->picture;
        // A picture smaller than its texture: its part of the texture.
        if (accelerator && (info.uspan < 1 || info.vspan < 1)) {
            const float part[8] = {0, 0, info.uspan, 0, info.uspan, info.vspan, 0, info.vspan};
            memcpy(e.corners, part, sizeof part);
            e.flags |= CARDSHAPE_SHARED;
        }
        if (accelerator) {
            if (memcmp(info.name, "TIL", 3) != 0)
                e.texture = uploadwindow(e.window, shape);
            memcpy(remembered, info.name, 4);
            sharedwindow = e.window;
            sharedtexture = e.texture;
        }
    }
}

void loadglyphs(void)
{
    for (int team = 0; team < 2; team++) {
        void *set = parkart.slots[team == 0 ? ARTSLOT_HOME : ARTSLOT_AWAY];
        for (int g = 0; g < 36; g++) {
            char name[8];
            if (g < 10)
                snprintf(name, sizeof name, "N%02i ", g);
            else
                snprintf(name, sizeof name, "%c%c%c ", 'A' + g - 10, 'A' + g - 10, 'A' + g - 10);
            const SHAPESTRUCT *shape = set != nullptr ? findshape(set, name) : nullptr;
            WINDOWSTRUCT *w = shape != nullptr ? windowof(shape) : nullptr;
            if (w != nullptr)
                horizflip(reinterpret_cast<SHAPESTRUCT *>(w->picture));
            parkart.glyphs[team][g] = w;
        }
    }
}

} // namespace

void PARK_LoadArt(void)
{
    PARK_FreeArt();
    bool accelerator = acceleratorflag != 0;
    char letter = accelerator ? 'x' : 'z';
    char name[32];
    static const char *const skies[4] = {"backstr", "backdrk", "backcld", "backgry"};
    snprintf(name, sizeof name, "%c%s.fsh", letter, skies[gamesettings.sky & 3]);
    parkart.slots[ARTSLOT_BACKDROP] = loadart(stadpath(accelerator, name));
    if (parkart.slots[ARTSLOT_BACKDROP] == nullptr)
        logmessage(&gamechannel, 0, "PARK_LoadArt - NO BACKDROP '%s'\n", name);

    // Team art: the alternate uniform when drawn and present, else the
    // ordinary one.
    const char kinds[2][2] = {{'i', 'h'}, {'b', 'a'}};
    for (int side = 0; side < 2; side++) {
        void *set = nullptr;
        for (int k = parkalternate[side] ? 0 : 1; k < 2 && set == nullptr; k++) {
            snprintf(name, sizeof name, "%cytm%02d%c.qfs", letter, renderteams[side], kinds[side][k]);
            set = loadart(teampath(accelerator, name));
        }
        if (set == nullptr)
            logmessage(&gamechannel, 0, "PARK_LoadArt - NO TEAM ART '%s'\n", name);
        parkart.slots[side == 0 ? ARTSLOT_HOME : ARTSLOT_AWAY] = set;
    }
    snprintf(name, sizeof name, "%cingame.qfs", letter);
    parkart.slots[ARTSLOT_INGAME] = loadart(stadpath(accelerator, name));
    if (parkart.slots[ARTSLOT_INGAME] == nullptr)
        logmessage(&gamechannel, 0, "PARK_LoadArt - NO IN-GAME ART '%s'\n", name);

    loadcardshapes(accelerator);
    loadglyphs();
    HEAD_LoadHeads();
    if (!accelerator)
        PARK_RebuildPalette();
    RENDER_ManagerBackdropSetup();
    // The sky's cloud tiles are card shapes 0..3; the software mapper
    // needs 8-bit pictures of at least 124 x 63.
    for (int t = 0; t < 4; t++) {
        const CARDSHAPESTRUCT &e = cardshapes[t];
        bool fits = e.window != nullptr && e.window->bpp == 8 && e.window->width >= 124 && e.window->height >= 63;
        skytiles[t] = fits ? reinterpret_cast<const SHAPESTRUCT *>(e.picture) : nullptr;
        skytiletextures[t] = e.texture;
        memcpy(skytilecorners[t], e.corners, sizeof e.corners);
    }
}

int PARK_ApplyArtColours(const void *set, uint32_t palette[256])
{
    if (set == nullptr || getshapecount(set) <= 0)
        return 0;
    // A first record of no picture type has no table of its own.
    const SHAPESTRUCT *first = getshape(set, 0);
    const SHAPESTRUCT *clut = first != nullptr && getshapebpp(first) != 0 ? getshapeclut(first) : nullptr;
    if (clut == nullptr)
        return 0;
    // The table record names its entry count and the palette index of its
    // first entry; it never brings more entries than it holds.
    const uint8_t *record = shapebytes(clut);
    int count = record[8] | record[9] << 8;
    int start = static_cast<int16_t>(record[10] | record[11] << 8);
    if (count > shapewidth(clut))
        count = shapewidth(clut);
    uint32_t entries[256];
    getclutptr(first, entries);
    for (int i = 0; i < count && i < 256; i++) {
        int index = start + i;
        if (index < 0 || index > 255)
            continue;
        bool reserved = false;
        for (const auto &range : PALETTE_INTERFACE)
            reserved |= index >= range[0] && index < range[0] + range[1];
        if (!reserved)
            palette[index] = entries[i];
    }
    return 1;
}

void PARK_RebuildPalette(void)
{
    uint32_t palette[256];
    getpalette(0, 256, palette);
    PARK_ApplyArtColours(parkart.slots[ARTSLOT_HOME], palette);
    PARK_ApplyArtColours(parkart.slots[ARTSLOT_AWAY], palette);
    PARK_ApplyArtColours(HEAD_HeadParts(), palette);
    setpaletteargb(0, 256, palette);
    // Colours asked for by value (the ground, the markers, the overlays'
    // boxes and text) are looked up in the nearest-colour table: made at
    // start-up from the start palette, it must follow the game's.
    makeinversepalette();
}

void PARK_FreeArt(void)
{
    HEAD_FreeHeads();
    RENDER_ManagerBackdropRelease();
    for (CARDSHAPESTRUCT &e : cardshapes) {
        if ((e.flags & CARDSHAPE_OWNSWINDOW) && e.window != nullptr)
            freewindow(e.window);
        e = {};
    }
    for (auto &team : parkart.glyphs)
        for (WINDOWSTRUCT *&w : team) {
            if (w != nullptr)
                freewindow(w);
            w = nullptr;
        }
    for (void *&slot : parkart.slots) {
        if (slot != nullptr)
            freememadr(slot);
        slot = nullptr;
    }
    for (int t = 0; t < 4; t++) {
        skytiles[t] = nullptr;
        skytiletextures[t] = nullptr;
    }
}
