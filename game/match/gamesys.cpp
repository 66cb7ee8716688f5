// The system set-up of start-up: the display, the Glide environment, the
// timer, the processor, fonts and input.
#include <cstdlib>
#include <cstring>

#include "game/render/render.h"
#include "game/match/game.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/cmn/cpu.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/timer.h"

// The start-up palette: the sixteen VGA colours, a 6 x 6 x 6 colour cube,
// four dark greys, and twenty light greys from 96 up to white.
static void startpalette(uint8_t rgb[256 * 3])
{
    static const uint8_t vga[16][3] = {
        {0, 0, 0},      {0, 0, 168},    {0, 168, 0},    {0, 168, 168},  {168, 0, 0},    {168, 0, 168},
        {168, 84, 0},   {168, 168, 168}, {84, 84, 84},  {84, 84, 252},  {84, 252, 84},  {84, 252, 252},
        {252, 84, 84},  {252, 84, 252}, {252, 252, 84}, {252, 252, 252},
    };
    memcpy(rgb, vga, sizeof vga);
    int e = 16;
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++, e++) {
                rgb[3 * e] = (uint8_t)(r * 51);
                rgb[3 * e + 1] = (uint8_t)(g * 51);
                rgb[3 * e + 2] = (uint8_t)(b * 51);
            }
    for (int k = 1; k <= 4; k++, e++)
        rgb[3 * e] = rgb[3 * e + 1] = rgb[3 * e + 2] = (uint8_t)(16 * k);
    for (int grey = 96; grey <= 240; grey += 8, e++)
        rgb[3 * e] = rgb[3 * e + 1] = rgb[3 * e + 2] = (uint8_t)grey;
    rgb[3 * e] = rgb[3 * e + 1] = rgb[3 * e + 2] = 255;
}

// The run-time's environment setter: an empty value removes the variable,
// and without overwrite an existing one stays as it is.
static void setglide(const char *name, const char *value, int overwrite)
{
    if (!overwrite && getenv(name) != nullptr)
        return;
    if (value[0] == 0)
        unsetenv(name);
    else
        setenv(name, value, 1);
}

void GAME_SystemInit(void)
{
    graphicsflags = startupmarker ? 0x15 : 0x14;

    // These reach the Glide library that the rasteriser driver loads.
    setglide("SST_VIDEO_24BPP", "", 0);
    setglide("FX_GLIDE_SHAMELESS_PLUG", "", 1);
    setglide("FX_GLIDE_NO_SPLASH", "1", 1);
    setglide("SST_RGAMMA", "0.9", 1);
    setglide("SST_GGAMMA", "0.9", 1);
    setglide("SST_BGAMMA", "0.9", 1);
    setglide("SST_GAMMA", "0.9", 1);

    setgraphicsmode(640, 480, 16);

    if (graphicsstate != 0) {
        uint8_t rgb[256 * 3];
        startpalette(rgb);
        setpalettergb(0, 256, rgb);
        inittimer(timerrate.load()); // 0 here: the library's 100 per second
        detectcpu();
        getcpuspeed();
        initfontstate();
        setfont(builtinfont);
        DRAW2D_SetCardTextColour(rgbcolour(0xFFFFFFFF));
        textcolour(rgbcolour(0xFFFFFFFF), rgbcolour(0xFF000000));
        if (!pointerstate.initialised.load())
            initmouse();
        numlockoff();
        initkey();
        isjapanesekeyboard();
        setkeysource(defaultkeysource);
        memdumphook = dumpdefaultmem;
        installcrccheck();
        setviewangles(30, 20, 640, 480);
        setviewcentre(0, 0);
    }

    // From here recoverable library failures return 0 instead of being
    // fatal, whether or not a display came up.
    checkswitch = 0;
    makeinversepalette();
    inittimer(100);
    GAME_SeedLibraryRandom();
}
