// Layout resources: the shape files and fonts that "LoadShape" and
// "LoadFont" lines name, placed in the screen's 50 shape and 50 font slots
// (shared by name), and the elements' references turned from line
// ordinals into slots.
//
// An element refers to the ordinal of a "Load" line before it in its chain
// or in an enclosing chain. The resolving walk keeps, per open chain, the
// ordinal -> slot map of the lines met so far and applies it once to each
// element, so no reference is ever rewritten twice.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/fe/felayout.h"
#include "game/records/install.h"
#include "game/league/settings.h"
#include "lib/cmn/big.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "lib/font/font.h"
#include "lib/gfx/shape.h"
#include "lib/sys/systask.h"

FESHAPESLOTSTRUCT feshapeslots[FELAYOUT_SLOTS];
FEFONTSLOTSTRUCT fefontslots[FELAYOUT_SLOTS];
const void *felayoutarchive;
size_t felayoutarchivesize;

const char *const fecommonshapes[FELAYOUT_COMMONSHAPES] = {
    "bgtype.fsh",  "blogos.fsh",   "common.fsh",   "llogos.fsh", "swapbuts.fsh",
    "teamnamn.fsh", "teamnm#2.fsh", "questbox.fsh", "sbgtype.fsh",
};
static void *commonfiles[FELAYOUT_COMMONSHAPES];

// A shape file is used only when its directory and every picture lie
// inside its bytes; a bad one is logged and left out. A shared file is
// read again for every screen: its name is logged once (where, the full
// name), not on every screen that misses its pictures.
static int soundshapefile(const void *file, size_t size, const char *name, const char *where = nullptr)
{
    int saved = checkswitch;
    checkswitch = 0;
    int ok = checkshapefile(file, size);
    checkswitch = saved;
    static std::set<std::string> reported;
    if (!ok && (where == nullptr || reported.insert(where).second))
        logmessage(&fechannel, 0, "FELAYOUT_FindShapeFile - %s REFUSED: %s\n",
                   shownpath(where != nullptr ? where : name).c_str(),
                   shapefileerror);
    return ok;
}

void FELAYOUT_ClearSlotArchives(void)
{
    memset(commonfiles, 0, sizeof commonfiles);
}

void FELAYOUT_FreeSlotArchives(void)
{
    for (void *&f : commonfiles) {
        if (f != nullptr)
            freememadr(f);
        f = nullptr;
    }
}

void FELAYOUT_ClearSlots(void)
{
    for (FEFONTSLOTSTRUCT &f : fefontslots)
        if (f.font != nullptr)
            freememadr(f.font);
    memset(feshapeslots, 0, sizeof feshapeslots);
    memset(fefontslots, 0, sizeof fefontslots);
}

const void *FELAYOUT_GetCommonShapes(const char *name, size_t *size)
{
    for (int i = 0; i < FELAYOUT_COMMONSHAPES; i++) {
        if (strcmp(name, fecommonshapes[i]) != 0)
            continue;
        if (commonfiles[i] == nullptr) {
            if (gamesettings.linkedgame)
                runsystemtasks(0);
            std::string path = INSTALL_FrontEndPath(name);
            void *file = loadfile(path.c_str(), 0);
            if (file != nullptr && !soundshapefile(file, (size_t)blocksize(file), name, path.c_str())) {
                freememadr(file);
                file = nullptr;
            }
            commonfiles[i] = file;
        }
        if (commonfiles[i] != nullptr && size != nullptr)
            *size = (size_t)blocksize(commonfiles[i]);
        return commonfiles[i];
    }
    return nullptr;
}

// An entry of the screen archive and its size, or null.
static const void *archiveentry(const char *name, size_t *size)
{
    if (felayoutarchive == nullptr)
        return nullptr;
    int offset = 0, bytes = 0;
    if (locatebigentrysized(felayoutarchive, felayoutarchivesize, name, -1, &offset, &bytes) == nullptr)
        return nullptr;
    *size = (size_t)bytes;
    return (const uint8_t *)felayoutarchive + offset;
}

const void *FELAYOUT_FindShapeFile(const char *name, const char *extension, size_t *size)
{
    char file[FELAYOUT_FILEBYTES];
    snprintf(file, sizeof file, "%s%s", name, extension);
    size_t bytes = 0;
    const void *found = archiveentry(file, &bytes);
    if (found != nullptr) {
        if (extension[0] != 0 && !soundshapefile(found, bytes, file))
            return nullptr;
        *size = bytes;
        return found;
    }
    return FELAYOUT_GetCommonShapes(file, size);
}

// Why FELAYOUT_FindShapeFile gave nothing for a file: an archive entry or
// a shared file it refused is damaged, a shared file of the front-end
// folder may be empty or a folder, anything else is not there at all.
static const char *shapefilefault(const char *file)
{
    size_t bytes = 0;
    if (archiveentry(file, &bytes) != nullptr)
        return "IS DAMAGED";
    for (const char *common : fecommonshapes)
        if (strcmp(file, common) == 0)
            return filefault(INSTALL_FrontEndPath(file).c_str(), "NOT FOUND");
    return "NOT FOUND";
}

// ---------------------------------------------------------------------------
// Numbering and matching "Load" lines.

// Ordinals in file order from n within a chain; a nested chain goes on from
// the count where it begins, and the outer count does not see it.
static void numberlines(FELAYOUTSTRUCT *first, int n, int kind)
{
    struct CHAIN {
        FELAYOUTSTRUCT *e;
        int n;
    };
    std::vector<CHAIN> chains;
    chains.push_back({first, n});
    while (!chains.empty()) {
        CHAIN &top = chains.back();
        FELAYOUTSTRUCT *e = top.e;
        if (e == nullptr) {
            chains.pop_back();
            continue;
        }
        top.e = e->next;
        if (e->kind == kind)
            e->count = (int16_t)top.n++;
        if (e->child != nullptr) {
            int at = top.n;
            chains.push_back({e->child, at});
        }
    }
}

void FELAYOUT_NumberLoadShapes(FELAYOUTSTRUCT *first, int n)
{
    numberlines(first, n, FEKIND_LOADSHAPE);
}

void FELAYOUT_NumberLoadFonts(FELAYOUTSTRUCT *first, int n)
{
    numberlines(first, n, FEKIND_LOADFONT);
}

int FELAYOUT_FindShapeSlot(const FELAYOUTSTRUCT *line, int count)
{
    for (int i = 0; i < count && i < FELAYOUT_SLOTS; i++)
        if (strcmp(feshapeslots[i].name, line->filename) == 0)
            return i;
    return -1;
}

int FELAYOUT_FindFontSlot(const FELAYOUTSTRUCT *line, int count)
{
    for (int i = 0; i < count && i < FELAYOUT_SLOTS; i++)
        if (strcmp(fefontslots[i].name, line->filename) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The resolving walk.

static void fillshapeslot(int slot, const FELAYOUTSTRUCT *line)
{
    FESHAPESLOTSTRUCT &s = feshapeslots[slot];
    // ".fsh" appended: the stem has at most 11 characters.
    char stem[12] = {0};
    memcpy(stem, line->filename, strnlen(line->filename, sizeof stem - 1));
    s.size = 0;
    s.file = FELAYOUT_FindShapeFile(stem, ".fsh", &s.size);
    snprintf(s.name, sizeof s.name, "%s", line->filename);
    // Its pictures are not drawn; said once, not on every screen naming it.
    static std::set<std::string> reported;
    if (s.file == nullptr && reported.insert(stem).second)
        logmessage(&fechannel, 0, "FELAYOUT_LoadShapes - %s.fsh %s\n", stem,
                   shapefilefault((std::string(stem) + ".fsh").c_str()));
}

static void fillfontslot(int slot, const FELAYOUTSTRUCT *line)
{
    FEFONTSLOTSTRUCT &s = fefontslots[slot];
    if (s.font != nullptr)
        freememadr(s.font);
    s.font = nullptr;
    snprintf(s.name, sizeof s.name, "%s", line->filename);
    s.shading = line->fontshading;
    size_t size = 0;
    const void *font = FELAYOUT_FindShapeFile(s.name, "", &size);
    if (font == nullptr) {
        logmessage(&fechannel, 0, "FELAYOUT_LoadFonts - %s NOT FOUND\n", s.name);
        return;
    }
    if (!checkfont(font, size)) {
        logmessage(&fechannel, 0, "FELAYOUT_LoadFonts - %s REFUSED: %s\n", s.name, fonterror);
        return;
    }
    // Fonts are set from blocks of their own, checked against the block.
    s.font = reservememadr(s.name, (int32_t)size, 0);
    if (s.font != nullptr)
        memcpy(s.font, font, size);
}

static const SHAPESTRUCT *slotpicture(const FELAYOUTSTRUCT *e)
{
    if (e->shapenumber < 0 || e->shapenumber >= FELAYOUT_SLOTS)
        return nullptr;
    const void *file = feshapeslots[e->shapenumber].file;
    if (file == nullptr)
        return nullptr;
    if (e->kind == FEKIND_SHAPELIST)
        return getshape(file, e->state);
    if (e->pictureid[0] == 0)
        return nullptr;
    char id[4] = {0, 0, 0, 0};
    memcpy(id, e->pictureid, strnlen(e->pictureid, 4));
    return findshape(file, id);
}

// Walks one container's children: places each "Load" line of the kind in a
// slot (one already holding its file, else the next free), and maps the
// references after it. *counter is the next free slot.
static void resolve(FELAYOUTSTRUCT *first, int *counter, int fonts)
{
    int loadkind = fonts ? FEKIND_LOADFONT : FEKIND_LOADSHAPE;
    std::vector<int> map;                       // ordinal -> slot, -1 unmapped
    std::vector<std::pair<int, int>> undo;      // (ordinal, previous slot)
    struct CHAIN {
        FELAYOUTSTRUCT *e;
        size_t mark; // undo entries when the chain began
    };
    std::vector<CHAIN> chains;
    chains.push_back({first, 0});
    auto mapped = [&](int32_t ordinal) -> int32_t {
        if (ordinal >= 0 && (size_t)ordinal < map.size() && map[ordinal] >= 0)
            return map[ordinal];
        return ordinal;
    };
    while (!chains.empty()) {
        CHAIN &top = chains.back();
        FELAYOUTSTRUCT *e = top.e;
        if (e == nullptr) {
            // Lines of a closed chain do not reach past it.
            for (size_t i = undo.size(); i > top.mark; i--)
                map[undo[i - 1].first] = undo[i - 1].second;
            undo.resize(top.mark);
            chains.pop_back();
            continue;
        }
        top.e = e->next;
        if (e->kind == loadkind && e->filename[0] != 0 && e->count >= 0) {
            int slot = fonts ? FELAYOUT_FindFontSlot(e, *counter) : FELAYOUT_FindShapeSlot(e, *counter);
            if (slot < 0 && *counter < FELAYOUT_SLOTS) {
                slot = (*counter)++;
                if (fonts)
                    fillfontslot(slot, e);
                else
                    fillshapeslot(slot, e);
            } else if (slot < 0) {
                logmessage(&fechannel, 0, "FELAYOUT_Load%s - MORE THAN %d FILES: %s LEFT OUT\n",
                           fonts ? "Fonts" : "Shapes", FELAYOUT_SLOTS, e->filename);
            }
            if ((size_t)e->count >= map.size())
                map.resize((size_t)e->count + 1, -1);
            undo.push_back({e->count, map[e->count]});
            map[e->count] = slot;
        } else if (!fonts && (e->kind == FEKIND_SHAPE || e->kind == FEKIND_SHAPELIST) && e->shapenumber >= 0) {
            e->shapenumber = (int16_t)mapped(e->shapenumber);
            e->picture = slotpicture(e);
        } else if (fonts && e->kind == FEKIND_TEXT && e->fontnumber >= 0) {
            e->fontnumber = (int8_t)mapped(e->fontnumber);
        } else if (fonts && e->kind == FEKIND_DATAGRID) {
            if (e->bodyfont >= 0)
                e->bodyfont = mapped(e->bodyfont);
            if (e->headerfont >= 0)
                e->headerfont = mapped(e->headerfont);
        }
        if (e->child != nullptr)
            chains.push_back({e->child, undo.size()});
    }
}

// The screen, then each overlay after it at the top level.
static void eachcontainer(FELAYOUTSTRUCT *root, int firstslot, int fonts)
{
    int counter = firstslot;
    FELAYOUTSTRUCT *container = FELAYOUT_FindNthOfKind(root, FEKIND_SCREEN, 0);
    int first = 1;
    while (container != nullptr) {
        if (!first && !fonts && gamesettings.linkedgame)
            runsystemtasks(0);
        first = 0;
        numberlines(container->child, 0, fonts ? FEKIND_LOADFONT : FEKIND_LOADSHAPE);
        resolve(container->child, &counter, fonts);
        container = FELAYOUT_FindNthOfKind(container->next, FEKIND_OVERLAY, 0);
    }
}

void FELAYOUT_LoadShapes(FELAYOUTSTRUCT *root, int firstslot)
{
    getrandom();
    eachcontainer(root, firstslot, 0);
}

void FELAYOUT_LoadFonts(FELAYOUTSTRUCT *root, int firstslot)
{
    eachcontainer(root, firstslot, 1);
}
