// The scene frame driver: once per frame after the logic ticks, build the
// view from the camera, run the passes (sky, stadium, field, shadows,
// players and ball, overlays, menu) on the software or the accelerator
// path, present the picture and answer the screenshot, overlay and
// resolution keys. On the software path a still camera lets the scenery
// come from a cache while only the changed rectangles reach the screen.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/park.h"
#include "game/render/polyclip.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/capture.h"
#include "lib/gfx/move.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/key.h"
#include "lib/sys/timer.h"

RENDERSTATESTRUCT renderstate = {
    {1, 1, 1, 1, 1, 1, 1, 0}, 0, 0, 0, 0, 0, 0, {}, 'A', 0, 0, 0, {20, 40, 110}, 1, 2880, nullptr, nullptr};

namespace {

enum { KEY_SCREENSHOT = 25, KEY_OVERLAYS = 24, KEY_RESOLUTION = 67 };

// The accelerator's depth bias of a layer.
void bias(int32_t value)
{
    setstate(24, value);
}

// Where screenshots go: the folder LB_SCREENSHOT names, else "shots".
const char *shotfolder(void)
{
    const char *dir = RENDER_ScreenshotFolder();
    return dir != nullptr ? dir : "shots";
}

// A shot is the picture the player sees, written after it is presented:
// the draw window on the software path (it keeps the presented picture
// until the next frame draws), the card's front buffer at the screen's
// size on the accelerator path. 0 when the file could not be written.
int writescreenshot(const char *name)
{
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    if (acceleratorflag == 0) {
        int written = savewindowimage(name);
        restorewindowstate(saved);
        return written != 0;
    }
    int w = screenwidth, h = screenheight;
    WINDOWSTRUCT *shot = createwindow(w, h, 16, 0);
    if (shot == nullptr)
        return 1; // no picture to write, and no file refused
    setcurrentwindow(shot);
    resetclip();
    int read = 0;
    if (mosaicdriver.MOSAIC_readrect != nullptr && mosaicdriver.MOSAIC_window != nullptr) {
        mosaicdriver.MOSAIC_window(1);
        read = mosaicdriver.MOSAIC_readrect(0, 0, w, h, shapepixels(reinterpret_cast<SHAPESTRUCT *>(shot->picture)));
        mosaicdriver.MOSAIC_window(2);
    }
    int written = read == 0 || savewindowimage(name) != 0;
    restorewindowstate(saved);
    freewindow(shot);
    return written;
}

// A frame name: the folder, "/", the burst letter, "scr", the counter
// (three digits, more past 999) and ".tga", for the longest folder the
// system takes.
enum { SHOTNAMEBYTES = FILE_NAMEMAX + 16 };

// The folder LB_SCREENSHOT names must take every frame (strict): one that
// cannot be made, is no folder, refuses a frame or whose frame names
// would be cut is named and the program ends. The P key's default folder
// is only tried.
void shotfault(bool strict, const char *dir, const std::string &why)
{
    if (strict)
        FATAL("render\\frame", "RENDER_WriteScreenshot - CANNOT WRITE FRAMES INTO THE FOLDER '%s': %s\n", dir,
              why.c_str());
}

// Why frames cannot go into dir, "" when they may: the folder is made
// where missing, writable by the user alone, and opened as the file layer
// makes and opens every folder of the player's, through no link the rule
// of whose an entry is refuses (one another user put on the way, or at
// the folder's own name): nothing is made, and no frame written, through
// such a link, and the refusal names it.
std::string shotfolderfault(const char *dir)
{
    int made = makeownfolder(dir);
    int error = errno;
    char local[FILE_NAMEMAX];
    if (!filelocalname(dir, local, sizeof local))
        return errortext(ENAMETOOLONG);
    if (!made && error != EEXIST && error != ELOOP)
        return errortext(error);
    std::string refused;
    int folder = folderwalk(local, &refused);
    error = errno;
    if (folder >= 0) {
        close(folder);
        return "";
    }
    if (!refused.empty() || error == ELOOP) {
        std::string unreached = folderunreached(local);
        return unreached.empty() ? errortext(error) : unreached;
    }
    // Something stands at the name that leads to no folder: a file, a
    // link to one or to nothing.
    return error == ENOTDIR || error == ENOENT ? "IT IS NOT A FOLDER" : errortext(error);
}

// The folder, made when it is missing, and the next free frame name in
// it: 1 when a frame may be written there.
int shotready(const char *dir, char name[SHOTNAMEBYTES], bool strict)
{
    std::string why = shotfolderfault(dir);
    if (why.empty()) {
        int named = RENDER_ScreenshotName(name, SHOTNAMEBYTES, dir);
        if (named > 0)
            return 1;
        why = named == 0 ? std::string("ITS FRAME NAMES ARE TOO LONG")
                         : std::string(name + strlen(dir) + 1) + ": " + errortext(errno);
    }
    shotfault(strict, dir, why);
    return 0;
}

// The frame written under the name shotready gave.
void shotwrite(const char *dir, const char *name, bool strict)
{
    errno = 0;
    if (!writescreenshot(name))
        shotfault(strict, dir, std::string(name + strlen(dir) + 1) + ": " + errortext(errno));
}

} // namespace

void RENDER_ScreenSize(int *width, int *height)
{
    // The card draws the whole screen; the software path its draw window.
    *width = acceleratorflag != 0 ? screenwidth : windowcurrent.width;
    *height = acceleratorflag != 0 ? screenheight : windowcurrent.height;
}

RENDERCAMERASTRUCT RENDER_CameraWords(void)
{
    return {cameraview.heading, cameraview.pitch, cameraview.eyeX, cameraview.eyeY,
            cameraview.eyeZ,    cameraview.fovH,  cameraview.fovV};
}

void RENDER_CameraView(SCENEVIEWSTRUCT *view)
{
    RENDERCAMERASTRUCT camera = RENDER_CameraWords();
    int width, height;
    RENDER_ScreenSize(&width, &height);
    VIEW_Setup(view, static_cast<float>(camera.pitch * VIEW_ANGLE16), static_cast<float>(camera.yaw * VIEW_ANGLE16), 0,
               static_cast<float>(camera.eyex), static_cast<float>(camera.eyey), static_cast<float>(camera.eyez), width,
               height, 0, 0, static_cast<float>(camera.fovx * VIEW_ANGLE16),
               static_cast<float>(camera.fovy * VIEW_ANGLE16));
}

void RENDER_ApplySettings(void)
{
    static const int32_t lod[3][3] = {{20, 40, 110}, {10, 25, 80}, {1, 20, 50}};
    const int32_t *options = gamesettings.renderoptions;
    int player = options[RENDEROPT_PLAYER];
    if (acceleratorflag != 0 && player >= 0 && player <= 2)
        for (int i = 0; i < 3; i++)
            renderstate.lodthresholds[i] = lod[player][i];
    int shadow = options[RENDEROPT_SHADOW];
    renderstate.shadowmode = shadow <= 1 ? 1 : shadow == 2 ? 0 : -1;
    renderstate.shadowdetail = shadow == 0 ? 2880 : shadow == 1 ? 960 : renderstate.shadowdetail;
    renderstate.passes.shadows = 1;
    groundhalfrows = options[RENDEROPT_FIELD];
    if (acceleratorflag == 0)
        renderstate.staticcaching = 1;
}

int RENDER_KeyPressed(int scancode)
{
    if (PAUSEMENU_IsTextEntryActive() || EMANAGER_KeyboardCaptured())
        return 0;
    return keystate(scancode);
}

void RENDER_ShowOverlays(void)
{
    renderstate.overlayshidden = 0;
}

void RENDER_BeginFrame(void)
{
    if (acceleratorflag != 0) {
        if (mosaicdriver.MOSAIC_window != nullptr)
            mosaicdriver.MOSAIC_window(2);
        setstate(3, static_cast<intptr_t>(0xFF0000AAu));
        if (mosaicdriver.MOSAIC_clearwindow != nullptr)
            mosaicdriver.MOSAIC_clearwindow();
        if (EMANAGER_IsActive() && renderstate.drawwindow != nullptr)
            setcurrentwindow(renderstate.drawwindow);
        return;
    }
    if (renderstate.drawwindow != nullptr)
        setcurrentwindow(renderstate.drawwindow);
}

// The frame goes to the screen whole (a flip) or by its changed rectangles,
// and then waits for the display's vertical refresh, as the flip of a
// display synchronised to it does: one frame a refresh, so that what
// counts its time in frames (the overlays' timers, the pause menu's
// lines) lasts as long on every machine and in every mode.
void RENDER_PresentSoftware(void)
{
    if (renderstate.fullrefresh) {
        if (windowback.id == WINDOW_ID && renderstate.drawwindow != nullptr && backwindow()) {
            resetclip();
            copyshape(reinterpret_cast<const SHAPESTRUCT *>(renderstate.drawwindow->picture), 0, 0);
            pageflip();
        }
        RENDER_BeginFrame();
        if (renderstate.staticframes != 0)
            ZONE_Flush();
        else
            ZONE_Reset();
        renderstate.fullrefresh = 0;
    } else {
        ZONE_Flush();
    }
    waitverticalblank(1);
}

void RENDER_PresentFrame(void)
{
    // The manager panels' picture is taken every frame, on either path: the
    // card shows it only when this frame's overlays drew the panels.
    RENDER_DrawManagerBackdrop();
    if (acceleratorflag != 0) {
        if (mosaicdriver.MOSAIC_pageflip != nullptr)
            mosaicdriver.MOSAIC_pageflip();
        return;
    }
    RENDER_PresentSoftware();
}

void RENDER_LiftActors(int32_t saved[GAME_ACTORS])
{
    for (int k = 0; k < GAME_ACTORS; k++) {
        ACTORSTRUCT &a = gamestate.actors[k];
        saved[k] = a.position[1];
        if (a.lineupword & 0x40)
            a.position[1] = PARK_MoundHeight(a.position);
    }
}

void RENDER_LowerActors(const int32_t saved[GAME_ACTORS])
{
    for (int k = 0; k < GAME_ACTORS; k++)
        gamestate.actors[k].position[1] = saved[k];
}

void RENDER_CheckStaticView(void)
{
    if (acceleratorflag != 0 || !renderstate.staticcaching)
        return;
    RENDERCAMERASTRUCT now = RENDER_CameraWords();
    const RENDERCAMERASTRUCT &was = renderstate.previous;
    if (now.yaw == was.yaw && now.pitch == was.pitch && now.eyex == was.eyex && now.eyey == was.eyey &&
        now.eyez == was.eyez && now.fovx == was.fovx && now.fovy == was.fovy) {
        renderstate.staticframes++;
    } else {
        renderstate.previous = now;
        renderstate.staticframes = 0;
    }
}

int RENDER_ScreenshotName(char *out, int size, const char *dir)
{
    // The first counter value not yet used: shots of an earlier session
    // are never overwritten. The name is taken by making its file, empty,
    // in one step that fails when anything stands there, so that another
    // copy of the program writing into the same folder meets it and goes
    // on to the next number; the frame then replaces the empty file.
    for (;;) {
        int length = snprintf(out, static_cast<size_t>(size), "%s/%cscr%03d.tga", dir, renderstate.shotletter,
                              renderstate.shotcounter);
        if (length < 0 || length >= size) {
            out[0] = 0;
            return 0;
        }
        renderstate.shotcounter++;
        if (renderstate.shotcounter > 99999)
            return 1; // the last number: its name is used, taken or not
        // No display surface stays locked while a file is made, as for
        // the frame's own write.
        WINDOWSTRUCT state[WINDOWSTATE_RECORDS];
        savewindowstate(state);
        releasewindow();
        errno = 0;
        int handle = 0;
        bool made = fileopen(out, FILEMODE_WRITINGNEW, 0, &handle) && handle != 0;
        int error = errno;
        if (made)
            closehandle(handle);
        restorewindowstate(state);
        if (made)
            return 1;
        // Something stood there (a file, or a folder or pipe the open
        // refuses without making anything): the next number.
        struct stat st;
        if (error != EEXIST && lstat(out, &st) != 0) {
            errno = error;
            return -1;
        }
    }
}

void RENDER_WriteScreenshot(const char *dir)
{
    char name[SHOTNAMEBYTES];
    if (shotready(dir, name, true))
        shotwrite(dir, name, true);
}

// One in-game frame, drawn and presented. A game nobody watches draws
// nothing, through the card as in software (its set-up laid out nothing to
// draw with), and neither does a frame with no window and no card to draw
// into: its frame takes the time of one timer tick. (The harness and the
// tests draw frames into their own window or onto the card without a
// game's set-up.)
void RENDER_Frame(void)
{
    RENDERSTATESTRUCT &s = renderstate;
    if (RENDER_Headless() || (!RENDER_Drawing() && s.drawwindow == nullptr && acceleratorflag == 0)) {
        waitnexttick(systemticks.load());
        return;
    }
    bool accelerator = acceleratorflag != 0;
    RENDER_ApplySettings();
    if (s.camerastarted) {
        CAMERA_PreFrame();
        CAMERA_Update(gameticks.frameticks);
    }
    RENDER_CheckStaticView();

    char shotname[SHOTNAMEBYTES];
    const char *shotdir = shotfolder();
    bool shot = false, strict = RENDER_ScreenshotFolder() != nullptr;
    if (RENDER_KeyPressed(KEY_SCREENSHOT)) {
        shot = shotready(shotdir, shotname, strict);
        s.shotheld = 1;
        s.staticframes = 0;
    } else if (s.shotheld) {
        s.shotheld = 0;
        s.shotletter = static_cast<char>(s.shotletter == 'Z' ? 'A' : s.shotletter + 1);
    }
    if (RENDER_KeyPressed(KEY_OVERLAYS) && gamestate.play.b[PLAY_ENDHOLD] == 0 && gamestate.play.b[PLAY_PAUSED] == 0 &&
        !EMANAGER_IsActive())
        s.overlayshidden ^= 1;
    if (RENDER_KeyPressed(KEY_RESOLUTION) || (EMANAGER_IsActive() && windowcurrent.width < 640))
        GFXOPT_ChangeMode(GFXOPT_Mode640Index());

    RENDER_BeginFrame();
    if (accelerator) {
        setstate(4, 1);
        setstate(5, 0);
        setstate(6, 1);
        setstate(7, 1);
        setstate(9, 0);
        setstate(11, 0);
        setstate(21, 0);
        if (mosaicdriver.MOSAIC_clearwindow != nullptr)
            mosaicdriver.MOSAIC_clearwindow();
    }
    HEAD_ComposeTextures();

    RENDERCAMERASTRUCT camera = RENDER_CameraWords();
    SCENEVIEWSTRUCT view;
    RENDER_CameraView(&view);

    // Line wear and the light's move from its start to its end position.
    int64_t wear = static_cast<int64_t>(gameticks.ticksrun) * 2 / 3;
    s.wear = static_cast<int32_t>(wear > 65536 ? 65536 : wear) & ~0x3FF;
    float k = static_cast<float>(s.wear / 65536);
    renderlight.elevation = k * renderlight.elevationend + (1 - k) * renderlight.elevationstart;
    renderlight.yaw = k * renderlight.yawend + (1 - k) * renderlight.yawstart;

    // The players stand on the ground under them, the mound included, while
    // they are drawn; the game's own heights are put back afterwards.
    int32_t groundy[GAME_ACTORS];
    RENDER_LiftActors(groundy);

    if (s.passes.depthbands)
        RENDER_SortDepthBands();
    if (accelerator) {
        setstate(4, 1);
        s.staticframes = 0;
    }
    if (s.passes.sky && s.staticframes < 2)
        RENDER_DrawSky(&camera);
    if (s.passes.mainmodels && s.staticframes < 2) {
        if (accelerator) {
            bias(1700);
            RENDER_DrawStadiumModel(parkmodels.field, &view);
            bias(1600);
            RENDER_DrawStadiumModel(parkmodels.dirt, &view);
            RENDER_DrawStadiumModel(parkmodels.mound, &view);
            bias(0);
        } else {
            groundfullrows = s.staticframes == 1;
            RENDER_DrawGround(&view, &camera);
            groundfullrows = 0;
            R3D_Draw(parkmodels.mound, &view, 3.0f);
        }
    }
    if (s.passes.stadium && s.staticframes < 2) {
        int n = 0;
        while (n < PARK_MAXPIECES && parkmodels.stadium[n] != nullptr)
            n++;
        for (int j = 0; j < n; j++) {
            if (accelerator) {
                bias((n - j) * 50);
                RENDER_DrawStadiumModel(parkmodels.stadium[j], &view);
                bias(0);
            } else {
                R3D_Draw(parkmodels.stadium[j], &view, 3.0f);
            }
            if (j == 2 && s.passes.fieldlines)
                RENDER_DrawFieldLines(&view);
        }
    }
    if (!accelerator && s.staticframes == 1 && s.cachewindow != nullptr && s.drawwindow != nullptr) {
        setcurrentwindow(s.cachewindow);
        copyshape(reinterpret_cast<const SHAPESTRUCT *>(s.drawwindow->picture), 0, 0);
        RENDER_BeginFrame();
    }
    // From the cache: last frame's figures give way to the background.
    if (!accelerator && s.staticframes >= 2)
        ZONE_RestoreBackground();
    if (s.passes.shadows) {
        if (accelerator)
            setstate(4, 0);
        RENDER_DrawShadows(&view);
        if (accelerator)
            setstate(4, 1);
    }
    if (s.passes.players) {
        RENDER_DrawPlayersAndBall(&view);
        RENDER_DrawMarkers(&view);
    }
    if (accelerator)
        setstate(4, 0);
    if (!PAUSEMENU_IsOpen()) {
        if (s.passes.fireworks)
            RENDER_DrawFireworks(&view);
        if (!s.overlayshidden)
            OVERLAY_Draw();
        if (s.passes.players)
            RENDER_DrawOffscreenIndicators(&view);
    }
    PAUSEMENU_Draw();
    RENDER_LowerActors(groundy);

    s.camerastarted = 1;
    s.fullrefresh |= s.staticframes < 2;
    if (accelerator) {
        s.fullrefresh = 1;
        s.staticframes = 0;
    }
    RENDER_PresentFrame();
    if (shot)
        shotwrite(shotdir, shotname, strict);
    // LB_SCREENSHOT: the frame of every 600th logic tick.
    const char *dir = RENDER_ScreenshotFolder();
    if (dir != nullptr && gameticks.ticksrun / 600 != s.lastshotticks / 600) {
        s.lastshotticks = gameticks.ticksrun;
        RENDER_WriteScreenshot(dir);
    }
    // On a clock that stands still while the game works (the virtual one) a
    // drawn frame lasts as long as a frame may without slowing the game:
    // until the most logic ticks one frame runs are due (a little more than
    // a sixth of a second at 60 a second; never longer, whatever the tick
    // function does). The game then takes the same time drawn or not.
    if (timerpacing() && !gamestate.linkplay) {
        int rate = timerrate.load();
        int most = rate * GAME_MAXFRAMETICKS / 60 + 1; // timer ticks
        for (int i = 0; i < most && timerrate.load() != 0; i++) {
            if ((int32_t)(gameticks.available.load() - gameticks.consumed) >= GAME_MAXFRAMETICKS)
                break;
            waitnexttick(systemticks.load());
        }
    }
}
