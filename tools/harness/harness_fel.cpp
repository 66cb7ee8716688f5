// lbharness fel parse FILE [ENTRY]: the element tree of a layout (a file on
// disk, or ENTRY inside the archive FILE), one element per line, indented
// by depth.
// lbharness fel render ARCHIVE FILE --out X.tga [--show NAME]... [--cells]:
// the screen drawn as the front end draws its first frame, from the
// layout FILE in ARCHIVE, its shape files and fonts resolved from the
// archive and (with an install.dat in the current folder) the common
// shape files. --show shows a hidden element (an overlay); --cells writes
// "row,column" into every grid cell.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/records/install.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/capture.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/zone.h"
#include "tools/harness/harness.h"

// Fetches a layout's bytes, has the layout library parse them into an element tree, then either
// prints that tree or draws it into an off-screen window and saves the picture. Both commands take
// the same path first: setup, layouttext, then parsequietly. The results lie partly in the
// library's globals (error text, element count, shape and font slots, current archive), so a
// finished command releases what it loaded before it returns. The exit status is 2 for wrong
// usage, 1 for a failed load, parse or write, and 0 for success.
static const char *const kindnames[] = {"Screen", "Overlay", "Group",    "Shape",     "HorzSB",   "VertSB",
                                        "Button", "Rect",    "ShapeList", "Text",     "DataGrid", "FixedGrid",
                                        "Row",    "LoadShape", "LoadFont"};

static void printelement(const FELAYOUTSTRUCT *e, int depth)
{
    // The kind is the index into kindnames, so the table must stay in the order of the kind
    // numbers. A number past its end prints "?" instead of reading outside it.
    const char *kind = e->kind < sizeof kindnames / sizeof kindnames[0] ? kindnames[e->kind] : "?";
    printf("%*s%s", 2 * depth, "", kind);
    // Load elements end here with a short line that has no name, state or box. The count field has
    // several meanings: an ordinal here, a number of shapes in a ShapeList, the positions of a
    // scroll bar.
    if (e->kind == FEKIND_LOADSHAPE || e->kind == FEKIND_LOADFONT) {
        printf(" %s ordinal=%d", e->filename, e->count);
        if (e->kind == FEKIND_LOADFONT)
            printf(" shading=%d", e->fontshading);
        printf("\n");
        return;
    }
    // An unnamed element prints "-", so the fields after it keep their places on the line.
    printf(" %s state=%d box=%d,%d,%dx%d", e->name[0] ? e->name : "-", e->state, e->x, e->y, e->width, e->height);
    if (e->eventcode != 0)
        printf(" event=%d", e->eventcode);
    if (e->slide != 0)
        printf(" slide=%d", e->slide);
    switch (e->kind) {
    case FEKIND_SHAPE:
        printf(" shape=%d picture=\"%s\" style=%d opacity=%d", e->shapenumber, e->pictureid, e->picturestyle,
               e->opacity);
        break;
    case FEKIND_SHAPELIST:
        printf(" shape=%d count=%d", e->shapenumber, e->count);
        break;
    case FEKIND_HORZSB:
    case FEKIND_VERTSB:
        printf(" positions=%d linked=%s", e->count, e->linkedname);
        break;
    case FEKIND_RECT:
    case FEKIND_ROW:
        printf(" fill=%d colour=%08X outline=%d,%dx%d colour2=%08X opacity=%d", e->fillflag, e->colour1,
               e->outlineflag, e->outlinerows, e->outlinecolumns, e->colour2, e->opacity);
        break;
    case FEKIND_TEXT:
        printf(" font=%d align=%d colour=%08X text=\"%s\"%s", e->fontnumber, e->alignment, e->colour1, e->text,
               e->editable ? " editable" : "");
        break;
    case FEKIND_DATAGRID:
        printf(" rows=%d+%d columns=%d+%d fonts=%d,%d", e->headerrows, e->bodyrows, e->headercolumns,
               e->bodycolumns, e->headerfont, e->bodyfont);
        break;
    default:
        break;
    }
    printf("\n");
}

static void printtree(const FELAYOUTSTRUCT *root)
{
    struct ITEM {
        const FELAYOUTSTRUCT *e;
        int depth;
    };
    // An explicit stack walks the tree in file order. The sibling is pushed before the child, so
    // the child comes off first and a whole subtree is printed before the next sibling. For a
    // Screen holding A (with child A1) and B, the order is Screen, A, A1, B at depths 0, 1, 2, 1.
    std::vector<ITEM> stack;
    stack.push_back({root, 0});
    while (!stack.empty()) {
        ITEM it = stack.back();
        stack.pop_back();
        printelement(it.e, it.depth);
        if (it.e->next != nullptr)
            stack.push_back({it.e->next, it.depth});
        if (it.e->child != nullptr)
            stack.push_back({it.e->child, it.depth + 1});
    }
}

static void setup(void)
{
    // The pools are made only once, because several commands can run in one process, as the tests
    // do.
    if (mempools[0] == nullptr)
        initmem();
    initrow();
    initfontstate();
    setfont(builtinfont);
    checkswitch = 0; // refusals come back as results
}

// Parses quietly: a refusal is printed once, by the command.
static int parsequietly(const std::vector<char> &text, const char *name, FELAYOUTSTRUCT **root)
{
    // The old threshold is put back whether or not the parse succeeds, so only this one load is
    // silenced.
    int threshold = fechannel.threshold;
    fechannel.threshold = -1;
    int ok = FELAYOUT_Load(text.data(), text.size(), name, root);
    fechannel.threshold = threshold;
    return ok;
}

// The layout text: a file on disk, or an entry of an archive.
static std::vector<char> layouttext(const char *file, const char *entry, void **archive)
{
    // An empty result means failure. The loaded block goes back through archive and belongs to the
    // caller, who must free it even when the entry was not found; it is null only if the file
    // itself could not be loaded.
    std::vector<char> text;
    *archive = loadfile(file, 0);
    if (*archive == nullptr)
        return text;
    size_t size = (size_t)blocksize(*archive);
    if (entry == nullptr) {
        text.assign((const char *)*archive, (const char *)*archive + size);
        return text;
    }
    int offset = 0, bytes = 0;
    if (locatebigentrysized(*archive, size, entry, -1, &offset, &bytes) != nullptr)
        text.assign((const char *)*archive + offset, (const char *)*archive + offset + bytes);
    return text;
}

static int parsecommand(int argc, char **argv)
{
    if (argc < 1 || argc > 2) {
        fprintf(stderr, "usage: lbharness fel parse FILE [ENTRY]\n");
        return 2;
    }
    setup();
    void *archive = nullptr;
    std::vector<char> text = layouttext(argv[0], argc > 1 ? argv[1] : nullptr, &archive);
    if (archive == nullptr || text.empty()) {
        printf("fel: cannot load %s%s%s\n", argv[0], argc > 1 ? " " : "", argc > 1 ? argv[1] : "");
        freememadr(archive);
        return 1;
    }
    // The text is a copy, so the block can go before the parse.
    freememadr(archive);
    FELAYOUTSTRUCT *root = nullptr;
    if (!parsequietly(text, argc > 1 ? argv[1] : argv[0], &root)) {
        printf("fel: refused: %s\n", felayouterror);
        return 1;
    }
    printf("elements: %d\n", felayoutcount);
    printtree(root);
    FELAYOUT_Free();
    return 0;
}

static int rendercommand(int argc, char **argv)
{
    const char *file = nullptr, *entry = nullptr, *out = nullptr;
    int cells = 0;
    std::vector<const char *> shows, hides;
    // An option that needs a value but stands last fails its test and falls through to the bare
    // words, as does an unknown option.
    for (int i = 0; i < argc; i++) {
        if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (strcmp(argv[i], "--show") == 0 && i + 1 < argc)
            shows.push_back(argv[++i]);
        else if (strcmp(argv[i], "--hide") == 0 && i + 1 < argc)
            hides.push_back(argv[++i]);
        else if (strcmp(argv[i], "--cells") == 0)
            cells = 1;
        else if (file == nullptr)
            file = argv[i];
        else if (entry == nullptr)
            entry = argv[i];
        else
            out = nullptr, i = argc;
    }
    // A third bare word clears out and ends the loop, so this one test catches surplus words as
    // well as missing ones.
    if (file == nullptr || entry == nullptr || out == nullptr) {
        fprintf(stderr, "usage: lbharness fel render ARCHIVE FILE --out X.tga [--show NAME]... [--hide NAME]... [--cells]\n");
        return 2;
    }
    setup();
    // A missing install.dat does not stop the command; the result only selects the word printed in
    // the summary.
    int installed = INSTALL_ReadFile();
    void *archive = nullptr;
    std::vector<char> text = layouttext(file, entry, &archive);
    if (archive == nullptr || text.empty()) {
        printf("fel: cannot load %s %s\n", file, entry);
        freememadr(archive);
        return 1;
    }
    FELAYOUTSTRUCT *root = nullptr;
    if (!parsequietly(text, entry, &root)) {
        printf("fel: refused: %s\n", felayouterror);
        freememadr(archive);
        return 1;
    }
    // Unlike in parse, the archive must stay loaded, since shape files and fonts are looked up in
    // it through this global.
    felayoutarchive = archive;
    felayoutarchivesize = (size_t)blocksize(archive);
    WINDOWSTRUCT *window = createwindow(640, 480, 16, 0);
    setcurrentwindow(window);
    // Emptying the slots first makes the counts printed at the end those of this layout alone.
    FELAYOUT_ClearSlots();
    FELAYOUT_ClearSlotArchives();
    FELAYOUT_LoadShapes(root, 0);
    FELAYOUT_LoadFonts(root, 0);
    FEGRID_InitAllGrids();
    // State 0 shows an element and -1 hides it. An unknown name is reported, but the frame is
    // still drawn.
    for (const char *name : shows) {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(root, name);
        if (e != nullptr)
            e->state = 0;
        else
            printf("fel: no element %s\n", name);
    }
    // Hiding comes after showing, so a name given to both options ends up hidden.
    for (const char *name : hides) {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(root, name);
        if (e != nullptr)
            e->state = -1;
        else
            printf("fel: no element %s\n", name);
    }
    // The search runs until no further DataGrid is found; one without grid storage is passed over.
    // Rows and columns count from 0, so the first cell reads "0,0".
    if (cells)
        for (int n = 0; FELAYOUTSTRUCT *g = FELAYOUT_FindNthOfKind(root, FEKIND_DATAGRID, n); n++)
            for (int r = 0; g->grid != nullptr && r < g->grid->nrows; r++)
                for (int c = 0; c < g->grid->ncolumns; c++) {
                    char cell[16];
                    snprintf(cell, sizeof cell, "%d,%d", r, c);
                    FEGRID_SetCellText(g, r, c, cell);
                }
    // The first frame: everything dirty, its zones collected, then every
    // shown element drawn over the whole window.
    FELAYOUT_BuildDrawList(root);
    clearwindow(rgbcolour(0xFF000000));
    zoneinit(FEDRAW_DrawElements, FEDRAW_ZONES);
    FEDRAW_MarkAllDirty();
    FEDRAW_RedrawDirty();
    FEDRAW_DrawElements();
    // The result is the file's size in bytes: 18 of header and 640 x 480 x 2 of pixels make
    // 614418.
    int written = savetga(out);
    int shapes = 0, fonts = 0;
    for (int i = 0; i < FELAYOUT_SLOTS; i++) {
        shapes += feshapeslots[i].file != nullptr;
        fonts += fefontslots[i].font != nullptr;
    }
    printf("layout: %s\nelements: %d\ndrawn: %d\nshape files: %d\nfonts: %d\ncommon files: %s\ntga: %s\nbytes: %d\n",
           entry, felayoutcount, fedrawcount, shapes, fonts, installed ? "install.dat" : "none", out, written);
    zonefree();
    // The built-in font becomes current again before the layout's own fonts are let go.
    setfont(builtinfont);
    FELAYOUT_Free();
    FELAYOUT_ClearSlots();
    FELAYOUT_FreeSlotArchives();
    // Cleared before the block is freed below, so the global does not keep a stale address.
    felayoutarchive = nullptr;
    releasewindow();
    freewindow(window);
    freememadr(archive);
    // A failed write still prints the summary and releases everything; only the status tells.
    return written > 0 ? 0 : 1;
}

// The verb is stripped before the call, so each command sees its own arguments from index 0.
int HARNESS_Fel(int argc, char **argv)
{
    if (argc >= 1 && strcmp(argv[0], "parse") == 0)
        return parsecommand(argc - 1, argv + 1);
    if (argc >= 1 && strcmp(argv[0], "render") == 0)
        return rendercommand(argc - 1, argv + 1);
    fprintf(stderr, "usage: lbharness fel parse FILE [ENTRY] | render ARCHIVE FILE --out X.tga\n");
    return 2;
}
