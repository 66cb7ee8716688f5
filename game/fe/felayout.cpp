// The layout parser: a ".fel" text into a tree of elements.
//
// A layout is CR LF text, one element per line, its depth the number of
// leading spaces. The parse walks the lines once, keeping the chain of open
// levels (the last element at each depth) instead of recursing, so a long
// sibling chain or a deep tree costs no stack. A text that is not a valid
// layout is refused whole, naming the file and line.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "lib/cmn/mem.h"

FELAYOUTSTRUCT *felayoutpool;
int felayoutcount;
FELAYOUTSTRUCT *felayoutroot;
FELAYOUTSTRUCT *fefocusroot;
FELAYOUTSTRUCT *fefocused;
FELAYOUTSTRUCT *feediting;
FELAYOUTSTRUCT *fepressed;
int fetexteditlimit = FELAYOUT_TEXTEDITLIMIT;
int feoptionsecondlevel;
LOGCHANNELSTRUCT fechannel = {0};
char felayouterror[160];

// The option bar found in the layout at optionbarroot; a new load or a
// free forgets it.
static FELAYOUTSTRUCT *optionbarroot;
static FELAYOUTSTRUCT *optionbar;
static int optionbarknown;

// The record fields a layout line can fill.
enum {
    F_NAME, F_STATE, F_X, F_Y, F_WIDTH, F_HEIGHT, F_SELECTABLE, F_SLIDE, F_SHAPENUMBER, F_PICTUREID,
    F_PICTURESTYLE, F_OPACITY, F_COUNT, F_LINKEDNAME, F_FILLFLAG, F_COLOUR1, F_OUTLINEFLAG, F_OUTLINEROWS,
    F_OUTLINECOLUMNS, F_COLOUR2, F_HEADERFONT, F_HEADERROWS, F_HEADERCOLUMNS, F_HEADERFILL, F_HEADERCOLOUR,
    F_BODYFONT, F_BODYROWS, F_BODYCOLUMNS, F_EVENFILL, F_EVENCOLOUR, F_ODDFILL, F_ODDCOLOUR, F_GRIDA, F_GRIDB,
    F_TEXTX, F_TEXTY, F_FONTNUMBER, F_TEXT, F_ALIGNMENT, F_EDITABLE, F_FILENAME, F_FONTSHADING,
};

struct FEFIELDSTRUCT {
    uint8_t type;
    uint8_t field;
};

#define BOX {FEFIELD_INT16, F_STATE}, {FEFIELD_INT16, F_X}, {FEFIELD_INT16, F_Y}, {FEFIELD_INT16, F_WIDTH}, \
            {FEFIELD_INT16, F_HEIGHT}
#define END {FEFIELD_END, 0}

static const FEFIELDSTRUCT screenfields[] = {{FEFIELD_NAME, F_NAME}, BOX, {FEFIELD_INT8, F_SELECTABLE}, END};
static const FEFIELDSTRUCT groupfields[] = {{FEFIELD_NAME, F_NAME}, BOX, {FEFIELD_INT8, F_SELECTABLE},
                                            {FEFIELD_INT8, F_SLIDE}, END};
static const FEFIELDSTRUCT shapefields[] = {
    {FEFIELD_NAME, F_NAME},          BOX, {FEFIELD_INT16, F_SHAPENUMBER}, {FEFIELD_PICTURE, F_PICTUREID},
    {FEFIELD_INT8, F_PICTURESTYLE},  {FEFIELD_INT8, F_SELECTABLE},        {FEFIELD_INT8, F_SLIDE},
    {FEFIELD_INT16, F_OPACITY},      END};
static const FEFIELDSTRUCT scrollfields[] = {{FEFIELD_NAME, F_NAME},       BOX, {FEFIELD_INT16, F_COUNT},
                                             {FEFIELD_INT8, F_SELECTABLE}, {FEFIELD_NAME, F_LINKEDNAME},
                                             {FEFIELD_INT8, F_SLIDE},      END};
static const FEFIELDSTRUCT rectfields[] = {
    {FEFIELD_NAME, F_NAME},           BOX, {FEFIELD_INT8, F_FILLFLAG}, {FEFIELD_COLOUR, F_COLOUR1},
    {FEFIELD_INT8, F_OUTLINEFLAG},    {FEFIELD_INT8, F_OUTLINEROWS},   {FEFIELD_INT8, F_OUTLINECOLUMNS},
    {FEFIELD_COLOUR, F_COLOUR2},      {FEFIELD_INT8, F_SELECTABLE},    {FEFIELD_INT8, F_SLIDE},
    {FEFIELD_INT16, F_OPACITY},       END};
static const FEFIELDSTRUCT shapelistfields[] = {
    {FEFIELD_NAME, F_NAME},         BOX, {FEFIELD_INT16, F_SHAPENUMBER}, {FEFIELD_INT16, F_COUNT},
    {FEFIELD_INT8, F_PICTURESTYLE}, {FEFIELD_INT8, F_SELECTABLE},        {FEFIELD_INT8, F_SLIDE},
    {FEFIELD_INT16, F_OPACITY},     END};
static const FEFIELDSTRUCT datagridfields[] = {
    {FEFIELD_NAME, F_NAME},          BOX,
    {FEFIELD_INT32, F_HEADERFONT},   {FEFIELD_INT16, F_HEADERROWS},  {FEFIELD_INT16, F_HEADERCOLUMNS},
    {FEFIELD_INT8, F_HEADERFILL},    {FEFIELD_COLOUR, F_HEADERCOLOUR}, {FEFIELD_INT32, F_BODYFONT},
    {FEFIELD_INT16, F_BODYROWS},     {FEFIELD_INT16, F_BODYCOLUMNS}, {FEFIELD_INT8, F_EVENFILL},
    {FEFIELD_COLOUR, F_EVENCOLOUR},  {FEFIELD_INT8, F_ODDFILL},      {FEFIELD_COLOUR, F_ODDCOLOUR},
    {FEFIELD_INT8, F_OUTLINEFLAG},   {FEFIELD_COLOUR, F_COLOUR2},    {FEFIELD_COLOUR, F_GRIDA},
    {FEFIELD_COLOUR, F_GRIDB},       {FEFIELD_INT8, F_SELECTABLE},   {FEFIELD_INT8, F_SLIDE},
    {FEFIELD_INT16, F_OPACITY},      END};
static const FEFIELDSTRUCT fixedgridfields[] = {
    {FEFIELD_NAME, F_NAME},          BOX,
    {FEFIELD_INT16, F_BODYROWS},     {FEFIELD_INT16, F_BODYCOLUMNS}, {FEFIELD_INT16, F_HEADERROWS},
    {FEFIELD_INT16, F_HEADERCOLUMNS}, {FEFIELD_COLOUR, F_COLOUR1},   {FEFIELD_INT8, F_OUTLINEFLAG},
    {FEFIELD_COLOUR, F_COLOUR2},     {FEFIELD_INT8, F_SELECTABLE},   {FEFIELD_INT8, F_SLIDE},
    END};
static const FEFIELDSTRUCT rowfields[] = {{FEFIELD_NAME, F_NAME},        BOX, {FEFIELD_COLOUR, F_COLOUR1},
                                          {FEFIELD_INT8, F_OUTLINEFLAG}, {FEFIELD_COLOUR, F_COLOUR2}, END};
static const FEFIELDSTRUCT textfields[] = {
    {FEFIELD_NAME, F_NAME},        BOX, {FEFIELD_INT16, F_TEXTX}, {FEFIELD_INT16, F_TEXTY},
    {FEFIELD_INT8, F_FONTNUMBER},  {FEFIELD_TEXT, F_TEXT},        {FEFIELD_INT8, F_ALIGNMENT},
    {FEFIELD_COLOUR, F_COLOUR1},   {FEFIELD_INT8, F_OUTLINEFLAG}, {FEFIELD_COLOUR, F_COLOUR2},
    {FEFIELD_INT8, F_SELECTABLE},  {FEFIELD_INT8, F_SLIDE},       {FEFIELD_INT8, F_EDITABLE},
    END};
static const FEFIELDSTRUCT loadshapefields[] = {{FEFIELD_FILE, F_FILENAME}, END};
static const FEFIELDSTRUCT loadfontfields[] = {{FEFIELD_FILE, F_FILENAME}, {FEFIELD_INT8, F_FONTSHADING}, END};

#undef BOX
#undef END

struct FEKINDSTRUCT {
    const char *keyword;
    const FEFIELDSTRUCT *fields; // null: no element
    int kind;
};

// Searched from the last row to the first.
static const FEKINDSTRUCT FEKINDTABLE[17] = {
    {"Screen", screenfields, FEKIND_SCREEN},
    {"Overlay", groupfields, FEKIND_OVERLAY},
    {"Group", groupfields, FEKIND_GROUP},
    {"Shape", shapefields, FEKIND_SHAPE},
    {"HorzSB", scrollfields, FEKIND_HORZSB},
    {"VertSB", scrollfields, FEKIND_VERTSB},
    {"Button", groupfields, FEKIND_BUTTON},
    {"Rect", rectfields, FEKIND_RECT},
    {"ShapeList", shapelistfields, FEKIND_SHAPELIST},
    {"DataGrid", datagridfields, FEKIND_DATAGRID},
    {"FixedGrid", fixedgridfields, FEKIND_FIXEDGRID},
    {"Row", rowfields, FEKIND_ROW},
    {"Text", textfields, FEKIND_TEXT},
    {"LoadShape", loadshapefields, FEKIND_LOADSHAPE},
    {"LoadFont", loadfontfields, FEKIND_LOADFONT},
    {"#", nullptr, FEKIND_COMMENT},
    {"END", nullptr, FEKIND_END},
};

// ---------------------------------------------------------------------------
// The reader: a cursor over the text, its line number, and the first error.

struct FEREADERSTRUCT {
    const char *text;
    size_t length;
    size_t pos;
    int line;       // 1-based line of the cursor
    const char *name;
    int failed;
};

static int refuse(FEREADERSTRUCT *r, const char *format, ...)
{
    if (r->failed)
        return 0;
    char why[120];
    va_list args;
    va_start(args, format);
    vsnprintf(why, sizeof why, format, args);
    va_end(args);
    snprintf(felayouterror, sizeof felayouterror, "%s line %d: %s", r->name, r->line, why);
    r->failed = 1;
    return 0;
}

static int atend(const FEREADERSTRUCT *r) { return r->pos >= r->length; }
static char peek(const FEREADERSTRUCT *r) { return atend(r) ? 0 : r->text[r->pos]; }

// Leading spaces of the line at the cursor (tabs do not count).
static int FELAYOUT_CountIndent(FEREADERSTRUCT *r)
{
    int n = 0;
    while (peek(r) == ' ')
        r->pos++, n++;
    return n;
}

// To just after the line's CR LF. A line feed without its carriage return,
// or a carriage return without its line feed, is not a layout line end.
static void FELAYOUT_SkipLine(FEREADERSTRUCT *r)
{
    while (!atend(r) && r->text[r->pos] != '\r') {
        if (r->text[r->pos] == '\n') {
            refuse(r, "line feed without carriage return");
            return;
        }
        r->pos++;
    }
    if (atend(r))
        return;
    if (r->pos + 1 >= r->length || r->text[r->pos + 1] != '\n') {
        refuse(r, "carriage return without line feed");
        return;
    }
    r->pos += 2;
    r->line++;
}

// One field up to one of the stop characters (consumed) or the line end
// (not consumed). Backslash escapes: before CR LF it continues the field on
// the next line past that line's leading spaces, before anything else it
// stands for that character. At most cap - 1 characters are kept; a field
// longer than the layout limit is refused.
static void readfield(FEREADERSTRUCT *r, const char *stops, char *out, size_t cap, int limit)
{
    size_t kept = 0;
    int n = 0;
    while (!atend(r) && !r->failed) {
        char c = r->text[r->pos];
        if (c == '\r' || c == '\n')
            break;
        if (strchr(stops, c) != nullptr) {
            r->pos++;
            break;
        }
        if (c == '\\') {
            if (r->pos + 1 >= r->length) {
                r->pos++;
                break;
            }
            char next = r->text[r->pos + 1];
            if (next == '\r') {
                if (r->pos + 2 >= r->length || r->text[r->pos + 2] != '\n') {
                    refuse(r, "carriage return without line feed");
                    break;
                }
                r->pos += 3;
                r->line++;
                FELAYOUT_CountIndent(r);
                continue;
            }
            if (next == '\n') {
                refuse(r, "line feed without carriage return");
                break;
            }
            c = next;
            r->pos++;
        }
        r->pos++;
        if (++n > limit) {
            refuse(r, "field longer than %d characters", limit);
            break;
        }
        if (kept + 1 < cap)
            out[kept++] = c;
    }
    if (cap > 0)
        out[kept] = 0;
}

static void FELAYOUT_GetToken(FEREADERSTRUCT *r, char *out, size_t cap)
{
    readfield(r, ":, ", out, cap, FELAYOUT_FIELDMAX);
}

static void FELAYOUT_ReadShapeId(FEREADERSTRUCT *r, char *out, size_t cap)
{
    readfield(r, ":,", out, cap, FELAYOUT_FIELDMAX);
}

static void FELAYOUT_GetTextField(FEREADERSTRUCT *r, char *out, size_t cap)
{
    readfield(r, ",", out, cap, FELAYOUT_FIELDMAX);
}

// An optional "-" and decimal digits up to the first other character;
// anything else is 0. Kept in 32 bits: a longer number wraps around, as the
// layout files have always been read.
static int32_t FELAYOUT_ReadNumber(FEREADERSTRUCT *r)
{
    char word[FELAYOUT_FIELDMAX + 2];
    FELAYOUT_GetToken(r, word, sizeof word);
    const char *p = word;
    int negative = *p == '-';
    if (negative)
        p++;
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10u + (uint32_t)(*p++ - '0');
    return (int32_t)(negative ? 0u - v : v);
}

// ---------------------------------------------------------------------------

static void FELAYOUT_SetEventCode(FELAYOUTSTRUCT *e)
{
    static const struct {
        const char *name;
        int32_t code;
    } named[] = {{"SB_UP", FECODE_SBUP},     {"SB_DOWN", FECODE_SBDOWN}, {"SB_LEFT", FECODE_SBLEFT},
                 {"SB_RIGHT", FECODE_SBRIGHT}, {"BACK", FECODE_BACK},    {"FORWARD", FECODE_FORWARD}};
    for (const auto &n : named)
        if (strcmp(e->name, n.name) == 0) {
            e->eventcode = n.code;
            return;
        }
    e->eventcode = e->selectable ? FECODE_SELECT : 0;
}

static void storenumber(FELAYOUTSTRUCT *e, int field, int32_t v)
{
    int16_t v16 = (int16_t)(uint16_t)v;
    uint8_t v8 = (uint8_t)v;
    switch (field) {
    case F_STATE: e->state = v16; break;
    case F_X: e->x = v16; break;
    case F_Y: e->y = v16; break;
    case F_WIDTH: e->width = v16; break;
    case F_HEIGHT: e->height = v16; break;
    case F_SELECTABLE: e->selectable = v8; break;
    case F_SLIDE: e->slide = (int8_t)v8; break;
    case F_SHAPENUMBER: e->shapenumber = v16; break;
    case F_PICTURESTYLE: e->picturestyle = v8; break;
    case F_OPACITY: e->opacity = v16; break;
    case F_COUNT: e->count = v16; break;
    case F_FILLFLAG: e->fillflag = v8; break;
    case F_OUTLINEFLAG: e->outlineflag = v8; break;
    case F_OUTLINEROWS: e->outlinerows = v8; break;
    case F_OUTLINECOLUMNS: e->outlinecolumns = v8; break;
    case F_HEADERFONT: e->headerfont = v; break;
    case F_HEADERROWS: e->headerrows = v16; break;
    case F_HEADERCOLUMNS: e->headercolumns = v16; break;
    case F_HEADERFILL: e->headerfill = v8; break;
    case F_BODYFONT: e->bodyfont = v; break;
    case F_BODYROWS: e->bodyrows = v16; break;
    case F_BODYCOLUMNS: e->bodycolumns = v16; break;
    case F_EVENFILL: e->evenfill = v8; break;
    case F_ODDFILL: e->oddfill = v8; break;
    case F_TEXTX: e->textx = v16; break;
    case F_TEXTY: e->texty = v16; break;
    case F_FONTNUMBER: e->fontnumber = (int8_t)v8; break;
    case F_ALIGNMENT: e->alignment = v8; break;
    case F_EDITABLE: e->editable = v8; break;
    case F_FONTSHADING: e->fontshading = v8; break;
    case F_COLOUR1: e->colour1 = (uint32_t)v; break;
    case F_COLOUR2: e->colour2 = (uint32_t)v; break;
    case F_HEADERCOLOUR: e->headercolour = (uint32_t)v; break;
    case F_EVENCOLOUR: e->evencolour = (uint32_t)v; break;
    case F_ODDCOLOUR: e->oddcolour = (uint32_t)v; break;
    case F_GRIDA: e->gridcoloura = (uint32_t)v; break;
    case F_GRIDB: e->gridcolourb = (uint32_t)v; break;
    }
}

static void FELAYOUT_ParseFields(FEREADERSTRUCT *r, FELAYOUTSTRUCT *e, const FEKINDSTRUCT *kind)
{
    e->child = nullptr;
    e->next = nullptr;
    e->shapenumber = -1;
    e->fontnumber = -1;
    e->bodyfont = -1;
    e->headerfont = -1;
    e->dirty = 1;
    e->eventcode = 0;
    e->kind = (uint8_t)kind->kind;
    e->text = e->textbuffer;
    for (const FEFIELDSTRUCT *f = kind->fields; f->type != FEFIELD_END && !r->failed; f++) {
        switch (f->type) {
        case FEFIELD_FILE:
            FELAYOUT_GetToken(r, e->filename, sizeof e->filename);
            break;
        case FEFIELD_PICTURE:
            FELAYOUT_ReadShapeId(r, e->pictureid, sizeof e->pictureid);
            break;
        case FEFIELD_NAME:
            FELAYOUT_GetToken(r, f->field == F_NAME ? e->name : e->linkedname, FELAYOUT_NAMEBYTES);
            break;
        case FEFIELD_TEXT:
            FELAYOUT_GetTextField(r, e->textbuffer, FELAYOUT_TEXTBYTES - 1);
            break;
        case FEFIELD_COLOUR: {
            uint32_t red = (uint32_t)FELAYOUT_ReadNumber(r) & 0xFF;
            uint32_t green = (uint32_t)FELAYOUT_ReadNumber(r) & 0xFF;
            uint32_t blue = (uint32_t)FELAYOUT_ReadNumber(r) & 0xFF;
            storenumber(e, f->field, (int32_t)(0xFF000000u | red << 16 | green << 8 | blue));
            break;
        }
        default:
            storenumber(e, f->field, FELAYOUT_ReadNumber(r));
            break;
        }
    }
    // A slide from no known edge would never arrive.
    if (e->slide > 4) {
        logmessage(&fechannel, 0, "FELAYOUT_ParseFields - %s line %d: SLIDE DIRECTION %d OF %s TAKEN AS 0\n", r->name,
                   r->line, e->slide, e->name);
        e->slide = 0;
    }
    FELAYOUT_SetEventCode(e);
}

// The line head: depth and keyword. Returns the kind row, or null with
// r->failed set. A comment row is returned for comment lines.
static const FEKINDSTRUCT *readhead(FEREADERSTRUCT *r, int *depth, int rootseen)
{
    *depth = FELAYOUT_CountIndent(r);
    char c = peek(r);
    if (atend(r)) {
        refuse(r, "no END");
        return nullptr;
    }
    if (c == '\r') {
        refuse(r, "blank line");
        return nullptr;
    }
    if (c == '\n') {
        refuse(r, "line feed without carriage return");
        return nullptr;
    }
    if (c == '#' && rootseen)
        return &FEKINDTABLE[15];
    char keyword[FELAYOUT_KEYWORDMAX + 2];
    readfield(r, ":, ", keyword, sizeof keyword, FELAYOUT_KEYWORDMAX);
    if (r->failed)
        return nullptr;
    for (int row = 16; row >= 0; row--)
        if (strcmp(keyword, FEKINDTABLE[row].keyword) == 0)
            return &FEKINDTABLE[row];
    refuse(r, "unknown keyword \"%s\"", keyword);
    return nullptr;
}

// After the parse stopped at an indentation that matches no open level:
// the rest is not read, but it must still hold the END line.
static int hasendline(const FEREADERSTRUCT *r)
{
    size_t p = r->pos;
    while (p < r->length) {
        while (p < r->length && r->text[p] == ' ')
            p++;
        if (r->length - p >= 3 && memcmp(r->text + p, "END", 3) == 0 &&
            (p + 3 == r->length || strchr(":, \r\n", r->text[p + 3]) != nullptr))
            return 1;
        while (p < r->length && r->text[p] != '\n')
            p++;
        p++;
    }
    return 0;
}

static int parse(FEREADERSTRUCT *r, FELAYOUTSTRUCT *pool, int capacity, int *used)
{
    struct LEVEL {
        FELAYOUTSTRUCT *last;
        int depth;
        int shown; // last and every element above it are shown
    };
    std::vector<LEVEL> levels;
    int n = 0;
    // Only shown elements go on the draw list, so only they are limited: a
    // screen may keep any number of hidden panels and pages.
    int shown = 0;
    for (;;) {
        int depth;
        const FEKINDSTRUCT *kind = readhead(r, &depth, n > 0);
        if (kind == nullptr)
            return 0;
        if (kind->kind == FEKIND_END)
            break;
        if (kind->fields == nullptr) { // a comment
            FELAYOUT_SkipLine(r);
            if (r->failed)
                return 0;
            continue;
        }
        FELAYOUTSTRUCT *e;
        int parentshown = 1;
        if (n == 0) {
            e = &pool[n++];
            levels.push_back({e, depth, 1});
        } else if (depth > levels.back().depth) {
            if (n >= capacity)
                return refuse(r, "more than %d elements", capacity);
            e = &pool[n++];
            levels.back().last->child = e;
            parentshown = levels.back().shown;
            levels.push_back({e, depth, 1});
        } else {
            while (!levels.empty() && levels.back().depth > depth)
                levels.pop_back();
            if (levels.empty() || levels.back().depth != depth) {
                // Indentation that matches no open level ends the layout.
                if (!hasendline(r))
                    return refuse(r, "no END");
                break;
            }
            if (n >= capacity)
                return refuse(r, "more than %d elements", capacity);
            e = &pool[n++];
            levels.back().last->next = e;
            levels.back().last = e;
            if (levels.size() > 1)
                parentshown = levels[levels.size() - 2].shown;
        }
        FELAYOUT_ParseFields(r, e, kind);
        levels.back().shown = parentshown && e->state >= 0;
        if (levels.back().shown && ++shown > FELAYOUT_DRAWLISTMAX)
            return refuse(r, "more than %d shown elements", FELAYOUT_DRAWLISTMAX);
        FELAYOUT_SkipLine(r);
        if (r->failed)
            return 0;
    }
    *used = n;
    if (n == 0)
        return refuse(r, "no element before END");
    return 1;
}

int FELAYOUT_Load(const char *text, size_t length, const char *name, FELAYOUTSTRUCT **root)
{
    felayouterror[0] = 0;
    if (root != nullptr)
        *root = nullptr;
    FEREADERSTRUCT r = {text, text != nullptr ? length : 0, 0, 1, name != nullptr ? name : "layout", 0};
    // One record per line not starting with "#", and one more.
    size_t lines = 1;
    for (size_t i = 0; i < r.length; i++)
        if ((i == 0 || text[i - 1] == '\n') && text[i] != '#')
            lines++;
    FELAYOUTSTRUCT *pool = nullptr;
    if (lines <= (size_t)INT32_MAX / sizeof(FELAYOUTSTRUCT))
        pool = (FELAYOUTSTRUCT *)reservememadr("FELAYOUTSTRUCT", (int32_t)(lines * sizeof(FELAYOUTSTRUCT)), 0);
    if (pool == nullptr) {
        refuse(&r, "no memory for %zu elements", lines);
        logmessage(&fechannel, 0, "FELAYOUT_Load - %s\n", felayouterror);
        return 0;
    }
    int capacity = (int)lines;
    memset(pool, 0, (size_t)capacity * sizeof(FELAYOUTSTRUCT));
    int used = 0;
    if (!parse(&r, pool, capacity, &used)) {
        logmessage(&fechannel, 0, "FELAYOUT_Load - %s\n", felayouterror);
        freememadr(pool);
        return 0;
    }
    felayoutpool = pool;
    felayoutcount = used;
    for (int i = 0; i < used; i++) {
        FELAYOUTSTRUCT *e = &pool[i];
        if (e->kind == FEKIND_DATAGRID)
            FEGRID_CreateCellStore(e);
        if (e->kind == FEKIND_HORZSB || e->kind == FEKIND_VERTSB) {
            e->clickrepeat = 1;
            // The tree is fixed once read: the bar's linked element is
            // looked up here, not at every move of the bar.
            if (e->linkedname[0] != 0)
                e->linked = FELAYOUT_FindElement(pool, e->linkedname);
        }
    }
    felayoutroot = pool;
    optionbarknown = 0;
    if (root != nullptr)
        *root = pool;
    fefocusroot = pool;
    fetexteditlimit = FELAYOUT_TEXTEDITLIMIT;
    feediting = nullptr;
    fepressed = nullptr;
    fefocused = nullptr;
    feoptionsecondlevel = 0;
    fedrawcount = 0;
    return 1;
}

void FELAYOUT_Free(void)
{
    // A drag still held when its layout goes (the manager's panels closed
    // under the pointer at a game's end) must not reach the freed element
    // or keep the pointer penned in at the next release.
    FESCREEN_CancelDrag();
    for (int i = 0; i < felayoutcount; i++)
        if (felayoutpool[i].kind == FEKIND_DATAGRID)
            FEGRID_FreeCellStore(&felayoutpool[i]);
    if (felayoutpool != nullptr)
        freememadr(felayoutpool);
    felayoutpool = nullptr;
    felayoutcount = 0;
    felayoutroot = nullptr;
    optionbarknown = 0;
    fefocusroot = nullptr;
    fefocused = nullptr;
    feediting = nullptr;
    fepressed = nullptr;
    fedrawcount = 0;
}

FELAYOUTSTRUCT *FELAYOUT_OptionBar(void)
{
    if (!optionbarknown || optionbarroot != felayoutroot) {
        optionbarroot = felayoutroot;
        optionbar = FELAYOUT_FindElement(felayoutroot, "OPTIONGROUP");
        optionbarknown = 1;
    }
    return optionbar;
}
