// lbharness frame --park P [--camera X,Y,Z,H,P] [--night] [--repeat N]
//                 --out F.tga
//
// Loads park P of the data set whose "install.dat" is in the current
// directory as a game does, draws one in-game frame of it at 640 x 480 on
// the software path with the kit's art, and writes it as an uncompressed
// true-colour TGA. Without --camera the camera stands behind home plate at
// broadcast height looking toward centre field; X, Y, Z are the eye in
// field units, H and P the heading and pitch in 16-bit angle units. With
// --repeat N the whole frame is drawn N times (for timing) and the last is
// written. With --accel the frame is drawn through the rasteriser driver
// "mosaicfx" (on the null display) and read back from its front buffer.
// Prints the park, the ground's row counts and the picture's hash.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/shell/game.h"
#include "game/shell/gamestate.h"
#include "game/shell/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "platform/display.h"
#include "tools/harness/harness.h"

namespace {

int usage(void)
{
    printf("frame: usage: --park P [--camera X,Y,Z,H,P] [--night] [--accel] [--repeat N] --out F.tga\n");
    return 2;
}

bool numbers(const char *text, long *out, int count)
{
    char *end = nullptr;
    for (int i = 0; i < count; i++) {
        out[i] = strtol(text, &end, 10);
        if (end == text || (i + 1 < count ? *end != ',' : *end != 0))
            return false;
        text = end + 1;
    }
    return true;
}

// The 8-bit window through the palette (or, from the card, 5-6-5 pixels),
// as a 24-bit TGA, top row first.
bool writetga(const char *path, const WINDOWSTRUCT *w, const std::vector<uint16_t> *card, std::vector<uint8_t> &rgb)
{
    rgb.clear();
    int width = 640, height = 480;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t c;
            if (card != nullptr) {
                uint32_t v = (*card)[static_cast<size_t>(y) * width + x];
                c = ((v >> 11) & 31) * 255 / 31 << 16 | ((v >> 5) & 63) * 255 / 63 << 8 | (v & 31) * 255 / 31;
            } else {
                c = argbpalette[w->picture[w->rowtable[y] + w->columntable[x]]];
            }
            rgb.push_back(static_cast<uint8_t>(c));
            rgb.push_back(static_cast<uint8_t>(c >> 8));
            rgb.push_back(static_cast<uint8_t>(c >> 16));
        }
    }
    uint8_t header[18] = {0, 0, 2};
    header[12] = static_cast<uint8_t>(width);
    header[13] = static_cast<uint8_t>(width >> 8);
    header[14] = static_cast<uint8_t>(height);
    header[15] = static_cast<uint8_t>(height >> 8);
    header[16] = 24;
    header[17] = 0x20; // top row first
    FILE *f = fopen(path, "wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(header, 1, sizeof header, f) == sizeof header && fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
    return fclose(f) == 0 && ok;
}

} // namespace

int HARNESS_Frame(int argc, char **argv)
{
    long park = -1, camera[5] = {560, 400, -560, 8192, 65536 - 900}, repeat = 1;
    bool night = false, accel = false;
    const char *out = nullptr;
    for (int i = 0; i < argc; i++) {
        const char *a = argv[i], *next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (strcmp(a, "--night") == 0 || strcmp(a, "--accel") == 0) {
            (a[2] == 'n' ? night : accel) = true;
            continue;
        }
        bool ok = next != nullptr;
        if (ok && strcmp(a, "--park") == 0)
            ok = numbers(next, &park, 1) && park >= 0 && park <= 255;
        else if (ok && strcmp(a, "--camera") == 0)
            ok = numbers(next, camera, 5);
        else if (ok && strcmp(a, "--repeat") == 0)
            ok = numbers(next, &repeat, 1) && repeat >= 1 && repeat <= 1000000;
        else if (ok && strcmp(a, "--out") == 0)
            out = next;
        else
            ok = false;
        if (!ok)
            return usage();
        i++;
    }
    if (park < 0 || out == nullptr)
        return usage();
    if (!INSTALL_ReadFile()) {
        printf("frame: cannot use ./install.dat\n");
        return 1;
    }
    initmemsize(64 << 20);
    installcrccheck();
    checkswitch = 0;
    initrow();

    memset(&gamestate, 0, sizeof gamestate);
    gamestate.park = static_cast<uint8_t>(park);
    gamesettings.sky = night ? 0 : 2;
    acceleratorflag = 0;
    WINDOWSTRUCT *draw = nullptr;
    if (accel) {
        // The null display, then the driver on it, as a game starts one.
        initmainthread(0);
        platnulldisplayreset();
        graphicsflags = 0x15;
        setgraphicsmode(640, 480, 16);
        gamesettings.soundoption = 1;
        if (GFXOPT_StartDriver() == 0) {
            printf("frame: the rasteriser driver did not start\n");
            restoregraphics();
            return 1;
        }
        GFXOPT_SetDisplayMode();
    } else {
        draw = createwindow(640, 480, 8, 0);
        if (draw == nullptr) {
            printf("frame: cannot make the draw window\n");
            return 1;
        }
        renderstate.drawwindow = draw;
        setcurrentwindow(draw);
    }
    RENDER_SceneLogicSetup();
    PARK_LoadArt();
    static const uint32_t groundcolours[4] = {0xFF141418, 0xFF23231E, 0xFF5A5A80, 0xFF828282};
    RENDER_SetGroundColour(rgbcolour(groundcolours[gamesettings.sky & 3]));
    cameraview = {static_cast<int32_t>(camera[3] & 0xFFFF), static_cast<int32_t>(camera[4] & 0xFFFF),
                  static_cast<int32_t>(camera[0]), static_cast<int32_t>(camera[1]), static_cast<int32_t>(camera[2]),
                  5461, 4187, 0, 0, 0, 0, 0};
    for (long i = 0; i < repeat; i++) {
        // Every repeat draws the whole scene: the still-camera cache is
        // told the camera moved.
        renderstate.previous.yaw = ~cameraview.heading;
        RENDER_Frame();
    }
    std::vector<uint8_t> rgb;
    std::vector<uint16_t> card;
    if (accel) {
        // What the screen shows after the last page flip: the card's front
        // buffer.
        card.assign(640 * 480, 0);
        PLATDDSCANOUT shown;
        int got = platddscanout(&shown);
        if (got && shown.bitcount == 16 && shown.width >= 640 && shown.height >= 480)
            for (int y = 0; y < 480; y++)
                for (int x = 0; x < 640; x++) {
                    const uint8_t *p = shown.pixels.data() + 2 * (static_cast<size_t>(y) * shown.width + x);
                    card[static_cast<size_t>(y) * 640 + x] = static_cast<uint16_t>(p[0] | p[1] << 8);
                }
    }
    bool written = writetga(out, draw, accel ? &card : nullptr, rgb);
    printf("park: %d %s\n", gamestate.park, parkcurrent->info->stem);
    printf("ground: field=%d mixed=%d tile=%d flat=%d\n", groundcounts.field, groundcounts.mixed, groundcounts.tile,
           groundcounts.flat);
    printf("hash: %016llx\n", static_cast<unsigned long long>(HARNESS_Hash(rgb.data(), rgb.size())));
    renderstate.drawwindow = nullptr;
    if (draw != nullptr)
        freewindow(draw);
    PARK_FreeModels();
    if (accel) {
        GFXOPT_StopDriver();
        freedriver();
        freefontstate(); // the front end's font state goes with the memory
        restoregraphics();
    }
    freerow();
    if (!written) {
        printf("frame: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
