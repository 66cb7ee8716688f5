// The accelerator's part of the display options: before a game the
// rasteriser driver is bound and started when the player asked for the 3D
// card and the driver finds one; after the game it is stopped and the
// front end's 640 x 480 x 16 display comes back.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "game/league/settings.h"
#include "game/render/render.h"
#include "game/match/game.h"
#include "game/records/install.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/mouse.h"

int32_t acceleratorflag = 0;

// The library's display gives the screen to the driver.
static void leavedisplay(void)
{
    freefontstate();
    restoregraphics();
    GAME_InstallKeyHook();
    releasewindow();
}

// The front end's display: 640 x 480 x 16, cleared, the built-in font in
// white on black.
static void frontenddisplay(void)
{
    screenwidth = 640;
    screenheight = 480;
    screendepth = 16;
    GAME_InstallKeyHook();
    setgraphicsmode(640, 480, 16);
    GAME_InstallKeyHook();
    if (graphicsstate != GRAPHICS_UP)
        return;
    initfontstate();
    setmouserange(0, 0, screenwidth - 1, screenheight - 1);
    resetclip();
    clearwindow(rgbcolour(0xFF000000));
    setfont(builtinfont);
    textcolour(rgbcolour(0xFFFFFFFF), rgbcolour(0xFF000000));
}

int GFXOPT_AcceleratorFlag(void)
{
    return acceleratorflag;
}

// What the 3D card did for the last game, said once: the same words are
// not said again game after game, a change is, and so is everything after
// the player switched the card off.
static std::string cardsaid;

static void cardmessage(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (cardsaid == text)
        return;
    cardsaid = text;
    logmessage(nullptr, 0, "%s", text);
}

// The card was chosen and the game is drawn in software all the same: why.
static void cardunused(const std::string &why)
{
    cardmessage("GFXOPT_StartDriver - 3D CARD CHOSEN, BUT %s: THE GAME IS DRAWN IN SOFTWARE\n", why.c_str());
}

int GFXOPT_StartDriver(void)
{
    acceleratorflag = 0;
    if (gamesettings.acceleratoroption == 0) {
        cardsaid.clear();
        return acceleratorflag;
    }
    std::string name = INSTALL_TargetPath("mosaicfx.dll");
    if (!loaddriver(name.c_str())) {
        // The loader's reason names the file, or where it was looked for.
        cardunused(std::string("ITS DRIVER CANNOT BE LOADED (") + driverfailure() + ")");
        return acceleratorflag;
    }
    std::string driver = "THE DRIVER '" + driverfile() + "'";
    if (mosaicdriver.MOSAIC_is == nullptr) {
        cardunused(driver + " HAS NO MOSAIC_is");
        return acceleratorflag;
    }
    if (mosaicdriver.MOSAIC_is() == 0) {
        cardunused(driver + " FINDS NO 3D CARD (MOSAIC_is ANSWERS 0)");
        return acceleratorflag;
    }
    leavedisplay();
    if (!startdriver(0)) {
        // No card after all: the game goes on in software on the display
        // it had.
        frontenddisplay();
        cardunused(driver + " DID NOT START THE CARD (NO WINDOW, OR MOSAIC_init FOUND NO BOARD)");
        return acceleratorflag;
    }
    const MOSAICABOUTSTRUCT *about =
        mosaicdriver.MOSAIC_about != nullptr ? (const MOSAICABOUTSTRUCT *)mosaicdriver.MOSAIC_about() : nullptr;
    acceleratorflag = about == nullptr || about->boardkind == 0 ? 1 : 2;
    cardmessage("GFXOPT_StartDriver - THE GAME IS DRAWN ON THE 3D CARD THROUGH %s (BOARD KIND %d)\n", driver.c_str(),
                about != nullptr ? (int)about->boardkind : 0);
    initrow();
    return acceleratorflag;
}

// Both paths give the front end its 640 x 480 x 16 screen back: a software
// game may have run in any mode of the table (1024 x 768 x 8, say).
void GFXOPT_StopDriver(void)
{
    // The last picture is cleared away before the screen goes back.
    if (acceleratorflag != 0) {
        if (mosaicdriver.MOSAIC_window != nullptr)
            mosaicdriver.MOSAIC_window(2);
        if (mosaicdriver.MOSAIC_setstate != nullptr)
            mosaicdriver.MOSAIC_setstate(3, (intptr_t)0xFF000000u);
        if (mosaicdriver.MOSAIC_clearwindow != nullptr)
            mosaicdriver.MOSAIC_clearwindow();
        if (mosaicdriver.MOSAIC_pageflip != nullptr)
            mosaicdriver.MOSAIC_pageflip();
    } else if (backwindow()) {
        clearwindow(0);
        pageflip();
    }
    releasewindow();
    freefontstate();
    if (acceleratorflag != 0)
        stopdriver(1);
    if (acceleratorflag != 2)
        restoregraphics();
    frontenddisplay();
    acceleratorflag = 0;
}
