// The display modes of a game: "grmodes.bin" read (and refused when it is
// not a table this program can use), the mode chosen and set before the
// game, switched during it, and the list rebuilt by trying every 8-bit mode.
#include "game/render/gfxmodes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/gfxmenu.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/mouse.h"
#include "lib/sys/timer.h"

GFXMODETABLESTRUCT gfxmodes;

namespace {

int32_t get32(const uint8_t *p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void put32(uint8_t *p, int32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

int32_t twoview = 0;

// The selected record made the screen size and the settings' mode.
void usemode(const GFXMODERECORDSTRUCT &r)
{
    screenwidth = r.width;
    screenheight = r.height;
    screendepth = r.bpp;
    gamesettings.displaymode[DISPLAYMODE_CHOICE] = gfxmodes.selected;
    gamesettings.displaymode[DISPLAYMODE_WIDTH] = r.width;
    gamesettings.displaymode[DISPLAYMODE_HEIGHT] = r.height;
    gamesettings.displaymode[DISPLAYMODE_BPP] = r.bpp;
}

void savemodes(void)
{
    uint8_t bytes[GFXMODE_FILEBYTES];
    GFXOPT_WriteModeTable(&gfxmodes, bytes);
    std::string path = INSTALL_DataPath("grmodes.bin");
    if (path.empty())
        return;
    // Through the file layer, which spells the install's "data\\" name as
    // this machine does, writes beside the old table and renames.
    if (savefileadrnocheck(path.c_str(), bytes, sizeof bytes) != static_cast<int>(sizeof bytes))
        logmessage(&gamechannel, 0, "GFXOPT - CANNOT SAVE '%s'\n", shownpath(path.c_str()).c_str());
}

// The saved table, read as every file of the player's is: in a folder
// other users may write, another user's file (or a link) at its name is
// not read, and what is read is what the one open reached, judged there.
// No table is no fault (a mode change writes one); whatever else stands
// at its name and gives no table is said: a refused file, a pipe, a
// device, a link to nothing, a folder, a file that cannot be read or is
// not a table's size. 1 when the whole table is in bytes.
bool readmodes(uint8_t bytes[GFXMODE_FILEBYTES])
{
    std::string path = INSTALL_DataPath("grmodes.bin");
    if (path.empty())
        return false;
    int64_t size = 0;
    int got = -1;
    const char *fault = filenotown(path.c_str());
    if (fault == nullptr && (got = loadfileown(path.c_str(), bytes, GFXMODE_FILEBYTES, &size, 0)) < 0)
        fault = fileownfault(errno);
    if (fault == nullptr && (got < 0 || size == 0 || (size == GFXMODE_FILEBYTES && got != size)))
        fault = filefault(path.c_str(), nullptr);
    if (fault == nullptr && got >= 0 && size != GFXMODE_FILEBYTES)
        fault = "IS NOT A MODE TABLE";
    if (fault != nullptr)
        logmessage(&gamechannel, 0, "GFXOPT - '%s' %s: 640x480 IS USED\n", shownpath(path.c_str()).c_str(), fault);
    return fault == nullptr && got == GFXMODE_FILEBYTES;
}

} // namespace

int GFXOPT_ReadModeTable(const uint8_t *bytes, size_t size, GFXMODETABLESTRUCT *table)
{
    if (bytes == nullptr || size != GFXMODE_FILEBYTES)
        return 0;
    GFXMODETABLESTRUCT t = {};
    t.count = get32(bytes);
    t.selected = get32(bytes + 4);
    t.index640 = get32(bytes + 8);
    t.flag = get32(bytes + 12 + GFXMODE_RECORDS * GFXMODE_RECORDBYTES);
    if (t.count < 1 || t.count > GFXMODE_RECORDS || t.selected < 0 || t.selected >= t.count || t.index640 < 0 ||
        t.index640 >= t.count)
        return 0;
    for (int i = 0; i < GFXMODE_RECORDS; i++) {
        const uint8_t *r = bytes + 12 + GFXMODE_RECORDBYTES * i;
        GFXMODERECORDSTRUCT &m = t.records[i];
        m.width = get32(r);
        m.height = get32(r + 4);
        m.bpp = get32(r + 8);
        memcpy(m.name, r + 12, GFXMODE_NAMEBYTES);
        m.name[GFXMODE_NAMEBYTES - 1] = 0;
        if (i < t.count && (m.width <= 0 || m.width > GFXMODE_MAXWIDTH || (m.width & 3) != 0 || m.height <= 0 ||
                            m.height > WINDOW_MAXHEIGHT || (m.bpp != 8 && m.bpp != 16)))
            return 0;
    }
    if (t.records[t.index640].width != 640 || t.records[t.index640].height != 480)
        return 0;
    *table = t;
    return 1;
}

void GFXOPT_WriteModeTable(const GFXMODETABLESTRUCT *table, uint8_t out[GFXMODE_FILEBYTES])
{
    memset(out, 0, GFXMODE_FILEBYTES);
    put32(out, table->count);
    put32(out + 4, table->selected);
    put32(out + 8, table->index640);
    for (int i = 0; i < GFXMODE_RECORDS; i++) {
        uint8_t *r = out + 12 + GFXMODE_RECORDBYTES * i;
        const GFXMODERECORDSTRUCT &m = table->records[i];
        put32(r, m.width);
        put32(r + 4, m.height);
        put32(r + 8, m.bpp);
        memcpy(r + 12, m.name, GFXMODE_NAMEBYTES);
    }
    put32(out + 12 + GFXMODE_RECORDS * GFXMODE_RECORDBYTES, table->flag);
}

void GFXOPT_DefaultModes(GFXMODETABLESTRUCT *table, int accelerator)
{
    *table = {};
    table->count = 1;
    table->selected = 0;
    table->index640 = 0;
    table->records[0] = {640, 480, accelerator ? 16 : 8, "640x480"};
    table->flag = accelerator;
}

void GFXOPT_ChooseModes(const uint8_t *bytes, size_t size, int accelerator, int manager, GFXMODETABLESTRUCT *table)
{
    GFXMODETABLESTRUCT t;
    if (!GFXOPT_ReadModeTable(bytes, size, &t)) {
        GFXOPT_DefaultModes(table, accelerator);
        return;
    }
    t.flag = accelerator;
    if (accelerator) {
        // The card runs at 640 x 480 only.
        t.count = 1;
        t.selected = t.records[0].width == 640 && t.records[0].height == 480 ? 0 : -1;
        t.index640 = 0;
        if (t.selected == 0)
            t.records[0].bpp = 16;
    } else if (manager && (t.records[t.selected].width < 640 || t.records[t.selected].height < 480)) {
        t.selected = t.index640;
    }
    if (t.selected < 0) {
        GFXOPT_DefaultModes(table, accelerator);
        return;
    }
    *table = t;
}

void GFXOPT_SetTwoView(int on)
{
    twoview = on;
}

void GFXOPT_SetDisplayMode(void)
{
    bool accelerator = acceleratorflag != 0;
    setmousepos(screenwidth / 2, screenheight / 2);
    GFXOPT_SetTwoView(0);
    uint8_t bytes[GFXMODE_FILEBYTES];
    bool read = readmodes(bytes);
    GFXOPT_ChooseModes(read ? bytes : nullptr, read ? sizeof bytes : 0, accelerator, gamesettings.managermode != 0,
                       &gfxmodes);
    usemode(gfxmodes.records[gfxmodes.selected]);
    if (acceleratorflag != 2)
        setgraphicsmode(screenwidth, screenheight, screendepth);
    if (accelerator) {
        if (mosaicdriver.MOSAIC_setvideomode != nullptr)
            mosaicdriver.MOSAIC_setvideomode(1, 2, 1);
        if (mosaicdriver.MOSAIC_treset != nullptr)
            mosaicdriver.MOSAIC_treset();
    } else {
        releasewindow();
    }
    GAME_InstallKeyHook();
}

float GFXOPT_BallDetailFactor(int width)
{
    // A wider picture shows the ball over more pixels at the same distance,
    // so its faces stay worth drawing farther out.
    return width > 0 ? static_cast<float>(width) / 640.0f : 1.0f;
}

int GFXOPT_Mode640Index(void)
{
    return gfxmodes.index640;
}

int GFXOPT_ChangeMode(int index)
{
    if (acceleratorflag != 0) {
        if (gamesettings.managermode != 0)
            RENDER_SetManagerPalette();
        return 0;
    }
    if (index == gfxmodes.selected || index < 0 || index >= gfxmodes.count)
        return 0;
    RENDER_InvalidateActorTextures();
    const GFXMODERECORDSTRUCT &r = gfxmodes.records[index];
    if (gamesettings.managermode != 0 && (r.width < 640 || r.height < 480) && index != gfxmodes.index640)
        return GFXOPT_ChangeMode(gfxmodes.index640);
    gfxresolutionmenu.cursor = static_cast<uint8_t>(index + 1);
    renderstate.fullrefresh = 1;
    gfxmodes.selected = index;
    usemode(r);
    savemodes();

    uint32_t palette[256];
    getpalette(0, 256, palette);
    if (renderstate.drawwindow != nullptr)
        freewindow(renderstate.drawwindow);
    if (renderstate.cachewindow != nullptr)
        freewindow(renderstate.cachewindow);
    renderstate.drawwindow = renderstate.cachewindow = nullptr;
    OVERLAY_Layout(r.width, r.height);
    setgraphicsmode(r.width, r.height, r.bpp);
    GAME_InstallKeyHook();
    renderstate.cachewindow = createwindow(r.width, r.height, 8, 0);
    renderstate.drawwindow = createwindow(r.width, r.height, 8, 0);
    if (renderstate.staticframes != 0)
        renderstate.staticframes = 1;
    RENDER_BeginFrame();
    resetclip();
    setpaletteargb(0, 256, palette);
    return 1;
}

void GFXOPT_ProbeModes(void)
{
    int n = getnumdisplaymodes();
    std::vector<DISPLAYMODEINFOSTRUCT> modes;
    for (int i = 0; i < n; i++) {
        DISPLAYMODEINFOSTRUCT info;
        if (getdisplaymodeinfo(i, &info))
            modes.push_back(info);
    }
    // By width, then height, ascending.
    for (size_t a = 0; a < modes.size(); a++)
        for (size_t b = 0; b + 1 < modes.size() - a; b++)
            if (modes[b].width > modes[b + 1].width ||
                (modes[b].width == modes[b + 1].width && modes[b].height > modes[b + 1].height))
                std::swap(modes[b], modes[b + 1]);
    GFXMODETABLESTRUCT t = {};
    t.selected = -1;
    t.index640 = -1;
    for (const DISPLAYMODEINFOSTRUCT &m : modes) {
        if (t.count >= GFXMODE_RECORDS)
            break;
        int w = static_cast<int>(m.width), h = static_cast<int>(m.height);
        bool known = false;
        for (int i = 0; i < t.count; i++)
            known |= t.records[i].width == w && t.records[i].height == h;
        if (m.depth != 8 || known || w > GFXMODE_MAXWIDTH || (w & 3) != 0)
            continue;
        setgraphicsmode(w, h, 8);
        GAME_InstallKeyHook();
        waitticks(20);
        if (graphicsstate != GRAPHICS_UP || screenwidth != w || screenheight != h)
            continue;
        GFXMODERECORDSTRUCT &r = t.records[t.count];
        r = {w, h, 8, {}};
        char name[32];
        snprintf(name, sizeof name, "%4ix%4i", w, h);
        memcpy(r.name, name, GFXMODE_NAMEBYTES - 1);
        if (w == gamesettings.displaymode[DISPLAYMODE_WIDTH] && h == gamesettings.displaymode[DISPLAYMODE_HEIGHT])
            t.selected = t.count;
        if (w == 640 && h == 480)
            t.index640 = t.count;
        t.count++;
    }
    setgraphicsmode(gamesettings.displaymode[DISPLAYMODE_WIDTH], gamesettings.displaymode[DISPLAYMODE_HEIGHT], 8);
    GAME_InstallKeyHook();
    if (t.count > 0 && t.index640 >= 0) {
        if (t.selected < 0)
            t.selected = t.index640;
        t.flag = acceleratorflag;
        gfxmodes = t;
        savemodes();
    }
    renderstate.fullrefresh = 1;
    // The dialog that asked closes and the new list opens.
    PAUSEMENU_PopMenu();
    GFXOPT_BuildModeMenu();
}
