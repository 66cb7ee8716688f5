// Layout files (".fel") and their elements: the parser that turns a
// layout's text into a tree of FELAYOUTSTRUCT records, the lookups every
// screen uses to find its elements, and the layout resources (the shape
// files and fonts a layout names, placed in screen-wide slots).
#ifndef GAME_FE_FELAYOUT_H
#define GAME_FE_FELAYOUT_H

#include <cstddef>
#include <cstdint>

#include "lib/cmn/msg.h"

struct SHAPESTRUCT;
struct FEGRIDSTRUCT;
struct FELAYOUTSTRUCT;

typedef void (*FEELEMENTFUNC)(FELAYOUTSTRUCT *element);

// Kind numbers of the elements, as stored in FELAYOUTSTRUCT.kind.
enum {
    FEKIND_SCREEN = 0,
    FEKIND_OVERLAY = 1,
    FEKIND_GROUP = 2,
    FEKIND_SHAPE = 3,
    FEKIND_HORZSB = 4,
    FEKIND_VERTSB = 5,
    FEKIND_BUTTON = 6,
    FEKIND_RECT = 7,
    FEKIND_SHAPELIST = 8,
    FEKIND_TEXT = 9,
    FEKIND_DATAGRID = 10,
    FEKIND_FIXEDGRID = 11,
    FEKIND_ROW = 12,
    FEKIND_LOADSHAPE = 13,
    FEKIND_LOADFONT = 14,
    FEKIND_COMMENT = 15,
    FEKIND_END = 16,
};

// Field types of the field lists.
enum {
    FEFIELD_FILE = 0,    // a word, up to 16 characters
    FEFIELD_PICTURE = 1, // a picture id, up to 4 characters
    FEFIELD_NAME = 2,    // a word, up to 15 characters
    FEFIELD_TEXT = 3,    // a text, up to 80 characters
    FEFIELD_INT32 = 4,
    FEFIELD_INT16 = 5,
    FEFIELD_INT8 = 6,
    FEFIELD_COLOUR = 7,  // red, green, blue -> 0xFFRRGGBB
    FEFIELD_END = 8,
};

// Limits of the layout text and its records.
enum {
    FELAYOUT_NAMEBYTES = 16,      // 15 characters and the terminator
    FELAYOUT_FILEBYTES = 17,      // 16 characters and the terminator
    FELAYOUT_PICTUREBYTES = 5,    // 4 characters and the terminator
    FELAYOUT_TEXTBYTES = 82,      // 80 characters and terminators
    FELAYOUT_FIELDMAX = 83,       // longest field a layout may hold
    FELAYOUT_KEYWORDMAX = 39,     // longest first word of a line
    FELAYOUT_DRAWLISTMAX = 1500,
    FELAYOUT_TEXTEDITLIMIT = 39,
    FELAYOUT_OPAQUE = 256,
    FELAYOUT_SLOTS = 50,          // shape slots and font slots of a screen
    FELAYOUT_COMMONSHAPES = 9,
};

// Event codes the parser gives by name; every other selectable element
// produces FECODE_SELECT when clicked.
enum {
    FECODE_SBUP = 16,
    FECODE_SBDOWN = 32,
    FECODE_SBLEFT = 64,
    FECODE_SBRIGHT = 128,
    FECODE_FORWARD = 4096,
    FECODE_BACK = 8192,
    FECODE_SELECT = 16384,
};

// One element line of a layout. Only in memory: nothing stores it.
struct FELAYOUTSTRUCT {
    int32_t clickrepeat;  // holding the pointer on it repeats the click
    int32_t timerstart;   // tick a timed state picture was shown
    int32_t timerlength;  // ticks it stays (0 untimed)
    int32_t eventcode;    // what a click produces
    int16_t bodyrows, bodycolumns, headercolumns, headerrows;
    int16_t x, y, width, height; // box on the 640 x 480 screen
    int16_t textx, texty;        // "Text": where it prints inside its box
    int16_t opacity;             // 0 .. 256, 256 opaque
    int16_t count;               // scroll positions, pictures, or a "Load" line's ordinal
    int16_t state;               // -1 hidden; a Button's shown child; a ShapeList's picture
    int16_t shapenumber;         // shape slot (from the layout: a LoadShape ordinal), -1 none
    uint8_t latch;
    uint8_t kind;
    uint8_t picturestyle;        // 1: transparent pixels skipped
    uint8_t alignment;           // 0 left, 1 centred, 2 right
    int8_t fontnumber;           // font slot (from the layout: a LoadFont ordinal), -1 none
    uint8_t fontshading;         // "LoadFont": shaded text
    uint8_t outlinerows;         // "Rect": top and bottom outline thickness
    uint8_t changed;
    uint8_t editable;
    uint8_t outlinecolumns;      // "Rect": left and right outline thickness
    uint8_t selectable;
    uint8_t fillflag;
    uint8_t outlineflag;
    uint8_t evenfill, oddfill, headerfill; // "DataGrid"
    int8_t slide;                // 0 none, 1 left, 2 right, 3 top, 4 bottom
    uint8_t wrap;
    uint8_t dirty;
    uint8_t pressed;
    int32_t bodyfont, headerfont; // "DataGrid" font slots
    char *text;                   // the shown text; starts at textbuffer
    char name[FELAYOUT_NAMEBYTES];
    char linkedname[FELAYOUT_NAMEBYTES];
    char filename[FELAYOUT_FILEBYTES];
    char pictureid[FELAYOUT_PICTUREBYTES];
    char textbuffer[FELAYOUT_TEXTBYTES];
    FEELEMENTFUNC draw;           // drawn by this instead of its kind's drawing
    void *userdata;
    FELAYOUTSTRUCT *next;         // next sibling
    FELAYOUTSTRUCT *child;        // first child
    FELAYOUTSTRUCT *linked;       // scroll bar: the element linkedname names, found at load
    FEELEMENTFUNC activate;
    FEELEMENTFUNC change;
    FEGRIDSTRUCT *grid;           // "DataGrid": its cell store
    uint32_t colour1, colour2;    // 0xAARRGGBB
    uint32_t evencolour, oddcolour, headercolour;
    uint32_t bodytextcolour, headertextcolour, shadowcolour;
    uint32_t gridcoloura, gridcolourb;
    const SHAPESTRUCT *picture;   // a Shape's or ShapeList's picture, once found
};

// The loaded layout (only ever one).
extern FELAYOUTSTRUCT *felayoutpool;   // every element, in file order
extern int felayoutcount;              // elements in the pool
extern FELAYOUTSTRUCT *felayoutroot;   // the first element
extern FELAYOUTSTRUCT *fefocusroot;    // focus and hit testing stay inside it
extern FELAYOUTSTRUCT *fefocused;      // the focused element
extern FELAYOUTSTRUCT *feediting;      // the element being edited
extern FELAYOUTSTRUCT *fepressed;      // the element pressed this frame
extern int fetexteditlimit;
extern int feoptionsecondlevel;
extern FELAYOUTSTRUCT *fedrawlist[FELAYOUT_DRAWLISTMAX];
extern int fedrawcount;

// The front end's trace channel.
extern LOGCHANNELSTRUCT fechannel;

// Parses a whole layout of length bytes. name is the layout's file name,
// used in messages. 1 with the root stored in *root; 0 for an invalid
// layout, with the reason in felayouterror ("FILE line N: ...") and nothing
// kept. Any previously loaded layout must have been freed.
int FELAYOUT_Load(const char *text, size_t length, const char *name, FELAYOUTSTRUCT **root);
void FELAYOUT_Free(void);
extern char felayouterror[160];

FELAYOUTSTRUCT *FELAYOUT_FindElement(FELAYOUTSTRUCT *start, const char *name);
// Each of count names found as FELAYOUT_FindElement finds it (null where
// none), in one walk of the tree however many names are asked for.
void FELAYOUT_FindElements(FELAYOUTSTRUCT *start, const char *const *names, int count, FELAYOUTSTRUCT **found);
// The loaded layout's option bar ("OPTIONGROUP"), or null: looked up once
// per layout loaded.
FELAYOUTSTRUCT *FELAYOUT_OptionBar(void);
FELAYOUTSTRUCT *FELAYOUT_FindNthNode(FELAYOUTSTRUCT *start, int n);
FELAYOUTSTRUCT *FELAYOUT_FindNthByName(FELAYOUTSTRUCT *start, const char *name, int n);
FELAYOUTSTRUCT *FELAYOUT_FindNthOfKind(FELAYOUTSTRUCT *start, int kind, int n);
void FELAYOUT_BuildDrawList(FELAYOUTSTRUCT *root);
void FELAYOUT_GetBounds(FELAYOUTSTRUCT *first, int *x, int *y, int *w, int *h);
void FELAYOUT_InvalidateElement(FELAYOUTSTRUCT *e);
FELAYOUTSTRUCT *FESCREEN_FocusFirstSelectable(FELAYOUTSTRUCT *first);

// Layout resources.
struct FESHAPESLOTSTRUCT {
    const void *file;  // the shape file (in the screen archive or a common file)
    size_t size;       // its bytes
    char name[FELAYOUT_FILEBYTES];
};
struct FEFONTSLOTSTRUCT {
    void *font;        // a block of its own (setfont needs one), or null
    char name[FELAYOUT_FILEBYTES];
    uint8_t shading;
};
extern FESHAPESLOTSTRUCT feshapeslots[FELAYOUT_SLOTS];
extern FEFONTSLOTSTRUCT fefontslots[FELAYOUT_SLOTS];
// The archive resources are looked up in (the screen's, held in memory).
extern const void *felayoutarchive;
extern size_t felayoutarchivesize;
extern const char *const fecommonshapes[FELAYOUT_COMMONSHAPES];

void FELAYOUT_LoadShapes(FELAYOUTSTRUCT *root, int firstslot);
void FELAYOUT_LoadFonts(FELAYOUTSTRUCT *root, int firstslot);
void FELAYOUT_NumberLoadShapes(FELAYOUTSTRUCT *first, int n);
void FELAYOUT_NumberLoadFonts(FELAYOUTSTRUCT *first, int n);
int FELAYOUT_FindShapeSlot(const FELAYOUTSTRUCT *line, int count);
int FELAYOUT_FindFontSlot(const FELAYOUTSTRUCT *line, int count);
// A shape file by name and extension: in the screen archive, else a common
// shape file of that exact name; null when nowhere. *size gets its bytes.
const void *FELAYOUT_FindShapeFile(const char *name, const char *extension, size_t *size);
const void *FELAYOUT_GetCommonShapes(const char *name, size_t *size);
void FELAYOUT_ClearSlotArchives(void);
void FELAYOUT_FreeSlotArchives(void);
// Empties the shape and font slots, freeing the fonts' own blocks.
void FELAYOUT_ClearSlots(void);

#endif
