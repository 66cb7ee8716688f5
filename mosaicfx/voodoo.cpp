// The driver's entry: binding the card library, the capability record, the
// detection score and the one-time start-up.
#include "mosaicfx/voodoo.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/dynlib.h"

uint32_t voodooflag;
void *voodoodll;
GLIDETABLESTRUCT voodoolib;
VOODOOTRIFUNC grDrawTrianglePtr, grDrawTriangleQuadPtr;
VOODOOLINEFUNC grDrawLinePtr;
GLIDECONFIGSTRUCT voodooconfig;
float voodoocolourtbl[256];
int voodooisrush;
MOSAICABOUTSTRUCT voodooabout;
VOODOOPRINTFUNC voodooprintfunc;
VOODOOLOCKFUNC voodoolockfunc;
VOODOOSETMESSAGEFUNC voodoosetmessagefunc;
VOODOOWINDOWFUNC voodoogetwindowhandlefunc;
PLATHWND voodoowinhandle;
VOODOOEVENT *voodoosignal;

// The tables the capability record counts: the interface's texture
// formats 0 to 9 that the driver takes (their card formats are in
// texture.cpp), the palette types, and the display modes by mode number
// (width, height, bits, pixel format, two counts). Their addresses do not
// fit the record's words, and the host reads only the counts.
[[maybe_unused]] static const int32_t voodootexturetypes[] = {0, 0, 1, 1, 1, 0, 0, 1, 1, 1, -1};
[[maybe_unused]] static const int32_t voodoocluttypes[] = {0, 0, 0, 0, 5, -1};
[[maybe_unused]] static const int32_t voodoodisplaymodes[14][6] = {
    {0, 0, 0, 0, 0, 0},       {640, 480, 16, 4, 3, 2}, {800, 600, 16, 4, 2, 1}, {320, 200, 16, 4, 0, 0},
    {320, 240, 16, 4, 0, 0},  {400, 256, 16, 4, 3, 3}, {512, 384, 16, 4, 3, 3}, {640, 200, 16, 4, 3, 3},
    {640, 350, 16, 4, 3, 3},  {640, 400, 16, 4, 3, 3}, {960, 720, 16, 4, 1, 0}, {856, 480, 16, 4, 2, 1},
    {512, 256, 16, 4, 3, 3},  {0, 0, 0, 0, 0, 0},
};

// ---------------------------------------------------------------- the event

struct VOODOOEVENT {
    std::mutex lock;
    std::condition_variable changed;
    bool set = false;
};

VOODOOEVENT *VOODOO_createevent(void)
{
    return new VOODOOEVENT;
}

void VOODOO_setevent(VOODOOEVENT *event)
{
    std::lock_guard<std::mutex> hold(event->lock);
    event->set = true;
    event->changed.notify_one();
}

// Waits without limit; the signal is taken (automatic reset).
void VOODOO_waitevent(VOODOOEVENT *event)
{
    std::unique_lock<std::mutex> hold(event->lock);
    event->changed.wait(hold, [event] { return event->set; });
    event->set = false;
}

void VOODOO_closeevent(VOODOOEVENT *event)
{
    delete event;
}

// ---------------------------------------------------------------- binding

// The two entries the driver binds but never calls.
static int calledentry(int entry)
{
    return entry != GLIDE_grTexCombineFunction && entry != GLIDE_grLfbReadRegion;
}

// Loads and binds the card library: 1, or 0 when it is missing or lacks an
// entry the driver calls (a half-bound library is freed again, so that no
// later call goes through a null entry).
int VOODOO_opendll(void)
{
    if (voodooprintfunc == nullptr)
        voodooprintfunc = VOODOO_message;
    void *library = platloadlibrary("glide2x.dll");
    if (library == nullptr)
        return 0;
    GLIDETABLESTRUCT bound;
    for (int i = 0; i < GLIDE_ENTRIES; i++) {
        void *entry = platgetsymbol(library, glideentrynames[i]);
        if (entry == nullptr && calledentry(i)) {
            VOODOO_printf("VOODOO_opendll - MISSING ENTRY %s\n", glideentrynames[i]);
            platfreelibrary(library);
            return 0;
        }
        memcpy((char *)&bound + i * sizeof entry, &entry, sizeof entry);
    }
    static_assert(sizeof(GLIDETABLESTRUCT) == GLIDE_ENTRIES * sizeof(void *), "one pointer per entry");
    voodoodll = library;
    voodoolib = bound;
    grDrawTrianglePtr = voodoolib.grDrawTriangle;
    grDrawTriangleQuadPtr = voodoolib.grDrawTriangle;
    grDrawLinePtr = voodoolib.grDrawLine;
    return 1;
}

void VOODOO_closedll(void)
{
    if (voodoodll != nullptr)
        platfreelibrary(voodoodll);
    voodoodll = nullptr;
}

// ---------------------------------------------------------------- capabilities

void voodooupdateabout(MOSAICABOUTSTRUCT *about)
{
    int32_t type = voodooconfig.boards > 0 ? voodooconfig.board[0].type : 0;
    about->boardkind = type;
    if (type == GLIDEBOARD_VOODOO && (voodooconfig.board[0].fbirev >> 8) == 1)
        about->boardkind = GLIDEBOARD_VOODOO2;
    voodooisrush = voodooconfig.boards > 0 && type == GLIDEBOARD_WINDOWED;
}

void *MOSAIC_about(void)
{
    MOSAICABOUTSTRUCT *about = &voodooabout;
    if (memcmp(about->tag, "XFD3", 4) == 0)
        return about;
    memset(about, 0, sizeof *about);
    memcpy(about->tag, "XFD3", 4);
    about->size = sizeof *about;
    about->version = MOSAIC_VERSION;
    about->flags = 14;
    static const int32_t constants[7] = {1, 256, 1, 1, 256, 1, 1};
    memcpy(about->constants, constants, sizeof constants);
    about->texturetypecount = 9;
    about->cluttypecount = 4;
    about->displaymodecount = 12;
    strncpy(about->boardname, "3Dfx Voodoo", sizeof about->boardname);
    if (voodooflag & VOODOO_INITIALISED) {
        voodooupdateabout(about);
        return about;
    }
    if (!VOODOO_opendll())
        return about;
    if (voodoolib.grSstQueryBoards(&voodooconfig) && voodooconfig.boards > 0) {
        voodoolib.grGlideInit();
        voodoolib.grSstQueryHardware(&voodooconfig);
        voodooupdateabout(about);
        voodoolib.grGlideShutdown();
    }
    VOODOO_closedll();
    return about;
}

// ---------------------------------------------------------------- detection

// The score of the card library's version text: the text from its first
// digit on, compared as text with "2.42" and "2.5".
static int32_t versionscore(const char *version)
{
    while (*version != 0 && (*version < '0' || *version > '9'))
        version++;
    if (strcmp(version, "2.42") < 0)
        return 90;
    if (strcmp(version, "2.5") <= 0)
        return 100;
    return 95;
}

int32_t MOSAIC_is(void)
{
    const char *forced = getenv("VOODOO_IS");
    if (forced != nullptr)
        return atoi(forced);
    if (!VOODOO_opendll())
        return 0;
    int32_t score = 0;
    if (voodoolib.grSstQueryBoards(&voodooconfig) && voodooconfig.boards > 0) {
        voodoolib.grGlideInit();
        if (voodoolib.grSstQueryHardware(&voodooconfig)) {
            char version[GLIDE_VERSIONBYTES] = {0};
            voodoolib.grGlideGetVersion(version);
            version[GLIDE_VERSIONBYTES - 1] = 0;
            score = versionscore(version);
        }
        voodoolib.grGlideShutdown();
    }
    VOODOO_closedll();
    return score;
}

// ---------------------------------------------------------------- start-up

// The exit routine: a driver still started when the process ends, or when
// the host lets this library go, is restored. Made by the first start, and
// run as the library's own exit work, so that it never outlives the
// library's code.
struct VOODOOEXIT {
    ~VOODOOEXIT() { MOSAIC_restore(); }
};

// A start that fails lets go of all it took: the card library (shut down
// when it was brought up) and the event, so that nothing stays behind an
// uninitialised driver.
static int32_t failstart(int libraryup)
{
    if (libraryup) {
        voodoolib.grGlideShutdown();
        VOODOO_closedll();
    }
    if (voodoosignal != nullptr)
        VOODOO_closeevent(voodoosignal);
    voodoosignal = nullptr;
    return 0;
}

int32_t MOSAIC_init(void)
{
    if (voodooflag & VOODOO_INITIALISED)
        return 0;
    for (int i = 0; i < 256; i++)
        voodoocolourtbl[i] = (float)i;
    if (voodooprintfunc == nullptr)
        voodooprintfunc = VOODOO_message;
    if (voodoosignal == nullptr)
        voodoosignal = VOODOO_createevent();
    if (!VOODOO_opendll())
        return failstart(0);
    voodoolib.grGlideInit();
    if (!voodoolib.grSstQueryHardware(&voodooconfig) || !MOSAIC_selectdisplay(0))
        return failstart(1);
    voodooupdateabout(&voodooabout);
    if (voodooconfig.boards == 0)
        return failstart(1);
    voodooflag = VOODOO_INITIALISED;
    static VOODOOEXIT VOODOO_atexit;
    (void)VOODOO_atexit;
    return voodooconfig.boards;
}
