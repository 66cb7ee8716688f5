// Whole-screen pictures (legal notice, title, loading) and the front end's
// pointer picture and font, from their archives.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/fe/fe.h"
#include "game/fe/fescreen.h"
#include "game/league/leaders.h"
#include "game/records/install.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "game/fe/felayout.h"

static void *miscarchive; // "zmisc.big" while the front end runs
static void *frontendfont; // its font, in a block of its own

void *PICTURE_LoadArchive(const char *path)
{
    return loadfile(path, 0);
}

const void *PICTURE_FindInArchive(const void *archive, const char *name, size_t *size)
{
    if (archive == nullptr || name == nullptr)
        return nullptr;
    // Pictures and fonts of the ".psh"/".pfn" kinds are stored as ".fsh"
    // and ".ffn" in the archives.
    char mapped[BIG_NAMEMAX];
    snprintf(mapped, sizeof mapped, "%s", name);
    char *dot = strchr(mapped, '.');
    if (dot != nullptr && (size_t)(dot - mapped) + 5 <= sizeof mapped) {
        if (strstr(name, ".psh") != nullptr)
            strcpy(dot, ".fsh");
        else if (strstr(name, ".pfn") != nullptr)
            strcpy(dot, ".ffn");
    }
    int offset = 0, bytes = 0;
    if (locatebigentrysized(archive, (size_t)blocksize(archive), mapped, -1, &offset, &bytes) == nullptr)
        return nullptr;
    if (size != nullptr)
        *size = (size_t)bytes;
    return (const uint8_t *)archive + offset;
}

// A shape file entry of an archive, checked before use.
static const void *shapefilein(const void *archive, const char *name)
{
    size_t size = 0;
    const void *file = PICTURE_FindInArchive(archive, name, &size);
    if (file == nullptr)
        return nullptr;
    int saved = checkswitch;
    checkswitch = 0;
    int ok = checkshapefile(file, size);
    checkswitch = saved;
    if (!ok) {
        logmessage(&fechannel, 0, "PICTURE - %s REFUSED: %s\n", name, shapefileerror);
        return nullptr;
    }
    return file;
}

int PICTURE_FindShapes(const void *shapefile, const char *ids, PICTURESHAPESTRUCT *table)
{
    int n = 0;
    if (shapefile == nullptr || ids == nullptr)
        return 0;
    size_t whole = strlen(ids) / 4;
    for (size_t i = 0; i < whole; i++) {
        SHAPESTRUCT *s = findshape(shapefile, ids + 4 * i);
        if (s == nullptr)
            break;
        table[n].picture = s;
        table[n].x = shapexpos(s);
        table[n].y = shapeypos(s);
        n++;
    }
    return n;
}

// Loads "zscreen.big" from the support folder, shows one picture of one of
// its files at (0, 0) and frees the archive again.
static void showpicture(const char *file, const char *id)
{
    std::string path = INSTALL_SupportPath("zscreen.big");
    void *archive = PICTURE_LoadArchive(path.c_str());
    // The title, the loading picture and the exit picture each load it:
    // what is wrong with it is said once, not at every picture.
    if (archive == nullptr) {
        const char *fault = filefault(path.c_str(), "NOT FOUND");
        if (filenews("PICTURE", path.c_str(), fault))
            logmessage(&fechannel, 0, "PICTURE - zscreen.big %s\n", fault);
        return;
    }
    size_t size = (size_t)blocksize(archive);
    if (filenews("PICTURE", path.c_str(), bigwhole(archive, size, size) ? nullptr : "IS DAMAGED"))
        logmessage(&fechannel, 0, "PICTURE - zscreen.big IS DAMAGED\n");
    const void *shapes = shapefilein(archive, file);
    const SHAPESTRUCT *picture = shapes != nullptr ? findshape(shapes, id) : nullptr;
    if (picture != nullptr) {
        backwindow();
        copyshape(picture, 0, 0);
        pageflip();
        releasewindow();
    } else {
        logmessage(&fechannel, 0, "PICTURE - %s OF %s NOT FOUND\n", id, file);
    }
    freememadr(archive);
}

void PICTURE_ShowLegal(void)
{
    showpicture("Legal.fsh", "legl");
}

void PICTURE_ShowTitle(void)
{
    showpicture("title.fsh", "titl");
}

void PICTURE_ShowLoading(void)
{
    showpicture("loading.fsh", "load");
}

void PICTURE_ShowExit(void)
{
    showpicture("exit.fsh", "exit");
}

// The front end loads "zmisc.big" each time it starts (before and after
// every game): a missing or cut one is named on the first load that finds
// it so.
enum { MISC_WHOLE, MISC_DAMAGED, MISC_MISSING };
static int misctold = MISC_WHOLE;

void PICTURE_LoadCursorAndFont(void)
{
    PICTURE_FreeCursorAndFont();
    std::string path = INSTALL_FrontEndPath("zmisc.big");
    miscarchive = PICTURE_LoadArchive(path.c_str());
    size_t size = miscarchive != nullptr ? (size_t)blocksize(miscarchive) : 0;
    int state = miscarchive == nullptr ? MISC_MISSING : bigwhole(miscarchive, size, size) ? MISC_WHOLE : MISC_DAMAGED;
    if (state == MISC_MISSING && misctold != state)
        logmessage(&fechannel, 0, "PICTURE_LoadCursorAndFont - zmisc.big %s\n", filefault(path.c_str(), "NOT FOUND"));
    if (state == MISC_DAMAGED && misctold != state)
        logmessage(&fechannel, 0,
                   "PICTURE_LoadCursorAndFont - zmisc.big IS DAMAGED: THE POINTER OR FONT PAST ITS END IS NOT SHOWN\n");
    misctold = state;
    if (miscarchive != nullptr) {
        const void *mouse = shapefilein(miscarchive, "mouse.fsh");
        FESCREEN_SetMouseCursor(mouse != nullptr ? findshape(mouse, "mous") : nullptr);
        const void *font = PICTURE_FindInArchive(miscarchive, "trdgot18.pfn", &size);
        if (font != nullptr && checkfont(font, size)) {
            // Fonts are set from blocks of their own.
            frontendfont = reservememadr("trdgot18.ffn", (int32_t)size, 0);
            if (frontendfont != nullptr) {
                memcpy(frontendfont, font, size);
                setfont(frontendfont);
            }
        } else {
            logmessage(&fechannel, 0, "PICTURE_LoadCursorAndFont - NO FONT trdgot18.pfn\n");
        }
    }
    LEADERS_ComputeLeaderMarks(1);
}

void PICTURE_FreeCursorAndFont(void)
{
    FESCREEN_SetMouseCursor(nullptr);
    if (frontendfont != nullptr) {
        setfont(builtinfont);
        freememadr(frontendfont);
        frontendfont = nullptr;
    }
    if (miscarchive != nullptr)
        freememadr(miscarchive);
    miscarchive = nullptr;
}
