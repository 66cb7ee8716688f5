// The overlays of one frame: the dispatcher over the `pitch` scene (the
// score box with runners on first and third, the count, the inning
// summary, the pitch speed), a call and a stat blurb in the info box, with
// the kit's fonts and pictures; in software at 640 x 480 and 1280 x 1024,
// and through the rasteriser driver on the card stand-in's null backend at
// 640 x 480; the batter scene over it (the batter's panels, the due-up rows
// and the blurb's strip) and the pause status panel, in software at
// 640 x 480; the pause menu's top page and the roster page. The scene
// under them is not drawn.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/stattext.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/sim/sim.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "platform/glide/glidestandin.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/figureart.h"
#include "tools/datakit/overlayart.h"
#include "tools/datakit/parkart.h"

namespace {

struct BENCHSCREEN {
    std::string folder;
    char back[4096] = {};
    WINDOWSTRUCT *window = nullptr;
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<WINDOWSTRUCT> cardwindows;
};

bool begin(benchmark::State &state, BENCHSCREEN *s, int width, int height, int accelerator)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lboverlaybenchXXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr || getcwd(s->back, sizeof s->back) == nullptr || chdir(name.data()) != 0) {
        state.SkipWithError("no folder");
        return false;
    }
    s->folder = name.data();
    if (!KIT_WriteOverlayFonts(".")) {
        state.SkipWithError("no fonts");
        return false;
    }
    initmemsize(32 << 20);
    initrow();
    memset(&gamestate, 0, sizeof gamestate);
    screenwidth = width;
    screenheight = height;
    acceleratorflag = 0;
    if (accelerator) {
        glidestandinreset();
        glidestandinbackend = &glidenullbackend;
        if (loaddriver("mosaicfx.dll") != 1 || mosaicdriver.MOSAIC_init() == 0 ||
            mosaicdriver.MOSAIC_setvideomode(1, 2, 1) == 0) {
            state.SkipWithError("the driver does not start");
            return false;
        }
        acceleratorflag = 1;
    }
    s->window = createwindow(width, height, 8, 0);
    setcurrentwindow(s->window);
    std::vector<uint32_t> palette = KIT_ParkPalette();
    setpaletteargb(0, 256, palette.data());
    setfont(builtinfont);
    s->cardwindows.resize(CARDSHAPE_ENTRIES);
    s->pictures.reserve(CARDSHAPE_ENTRIES);
    for (int n = 0; n < CARDSHAPE_ENTRIES; n++) {
        s->pictures.push_back(n == 32 || n == 73 ? KIT_ClubLogo(n, KITOVL_BLUE, accelerator)
                                                 : KIT_OverlayPicture(n, accelerator));
        if (s->pictures.back().empty())
            s->pictures.back() = KIT_StripPicture(n, accelerator);
        const std::vector<uint8_t> &p = s->pictures.back();
        CARDSHAPESTRUCT &e = cardshapes[n];
        e = {};
        static const float full[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        memcpy(e.corners, full, sizeof full);
        if (p.empty())
            continue;
        e.picture = p.data();
        if (accelerator) {
            // The card's copy: a texture of the picture's size.
            const SHAPESTRUCT *shape = reinterpret_cast<const SHAPESTRUCT *>(p.data());
            WINDOWSTRUCT &w = s->cardwindows[static_cast<size_t>(n)];
            w.width = shapewidth(shape);
            w.height = shapeheight(shape);
            e.window = &w;
            e.texture = mosaicdriver.MOSAIC_talloc(w.width, w.height, 4, 0, 0);
            std::vector<uint16_t> texels(static_cast<size_t>(w.width) * w.height, 0x1234);
            if (e.texture != nullptr)
                mosaicdriver.MOSAIC_tupdate(e.texture, texels.data(), nullptr);
        }
    }
    if (!accelerator)
        ZONE_Alloc(500);
    OVERLAY_Layout(width, height);

    // The pitch scene, a call and a blurb.
    uint8_t *play = gamestate.play.b;
    play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    play[PLAY_INNING] = 7;
    play[PLAY_BATTINGSIDE] = 1;
    play[PLAY_BALLS] = 2;
    play[PLAY_STRIKES] = 1;
    play[PLAY_OUTS] = 1;
    play[PLAY_PITCHSELECT] = 1;
    play[PLAY_ATBATPHASE] = 1;
    gamestate.flowstate = FLOW_PREPITCH;
    FIELDER_InitFieldPoints();
    for (int k : {1, 3}) {
        ACTORSTRUCT *a = gamestate.runners[k] = &gamestate.actors[10 + k];
        a->position[0] = gamestate.fieldpoints.bases[k][0];
        a->position[2] = gamestate.fieldpoints.bases[k][2];
    }
    OVERLAY_Init();
    OVERLAY_Show(OVERLAY_ID_SUMMARY, nullptr);
    OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, "87");
    OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
    STATTEXT_LayoutBlurb("J. Doe is hitting .312 this season\n22 HR\t81 RBI\t.401 OBP");
    infobox.shown = 1;
    infobox.fadeIn = 0;
    infobox.fadeOut = 0;
    infobox.hold = 1 << 30;
    return true;
}

void end(BENCHSCREEN *s)
{
    OVERLAY_Shutdown();
    ZONE_Free();
    for (CARDSHAPESTRUCT &e : cardshapes)
        e = {};
    if (acceleratorflag != 0) {
        mosaicdriver.MOSAIC_restore();
        freedriver();
        glidestandinreset();
    }
    acceleratorflag = 0;
    freewindow(s->window);
    freefontstate();
    freerow();
    exitmem();
    if (chdir(s->back) == 0) {
        std::error_code ec;
        std::filesystem::remove_all(s->folder, ec);
    }
}

// The batter scene over the pitch scene: the batter introduction with the
// pitcher strip, the batter box, the due-up rows, the blurb about the
// batter in the info box with his strip.
void batterscene(void)
{
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        a.lineupword = static_cast<uint32_t>(i % 10) | (i >= 10 ? LINEUP_SIDE : 0) | LINEUP_ONFIELD;
        a.positionindex = static_cast<uint8_t>(i % 10);
        snprintf(gamestate.names[i / 10][i % 10], 32, "Sam Battersby%d", i);
    }
    gamestate.batting = &gamestate.actors[10];
    gamestate.fielding = &gamestate.actors[0];
    gamestate.batter = &gamestate.actors[13];
    gamestate.pitcher = &gamestate.actors[1];
    for (int k = 0; k < 9; k++)
        gamestate.battingorder[1][k] = static_cast<uint8_t>((k + 2) % 10);
    OVERLAY_Show(OVERLAY_ID_DUE_UP, nullptr);
    OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
    OVERLAY_Show(OVERLAY_ID_BATTER_INTRO, nullptr);
    infobox.player = gamestate.batter;
}

void overlays(benchmark::State &state, int width, int height, int accelerator, bool batter = false)
{
    BENCHSCREEN s;
    if (!begin(state, &s, width, height, accelerator))
        return;
    if (batter)
        batterscene();
    for (auto _ : state) {
        if (!accelerator)
            ZONE_Reset();
        OVERLAY_Draw();
    }
    end(&s);
}

void BM_OverlayPitchScene640Software(benchmark::State &state)
{
    overlays(state, 640, 480, 0);
}
void BM_OverlayPitchScene1280Software(benchmark::State &state)
{
    overlays(state, 1280, 1024, 0);
}
void BM_OverlayPitchScene640Card(benchmark::State &state)
{
    overlays(state, 640, 480, 1);
}
void BM_OverlayBatterScene640Software(benchmark::State &state)
{
    overlays(state, 640, 480, 0, true);
}

// The pause status panel: the line score and the batter and pitcher boxes.
void BM_StatLines640Software(benchmark::State &state)
{
    BENCHSCREEN s;
    if (!begin(state, &s, 640, 480, 0))
        return;
    batterscene();
    STATTEXT_BuildLineScore();
    for (auto _ : state) {
        ZONE_Reset();
        STATTEXT_DrawStatLines(100);
    }
    end(&s);
}

// The pause menu's top page with the status panel under it, and the
// roster page's full lineup, in software at 640 x 480.
void BM_PauseMenu640Software(benchmark::State &state)
{
    BENCHSCREEN s;
    if (!begin(state, &s, 640, 480, 0))
        return;
    batterscene();
    gamestate.play.b[PLAY_DEADBALL] = 1;
    gamestate.play.b[PLAY_PITCHKIND] = 13;
    PAUSEMENU_Init();
    PAUSEMENU_Open(0);
    PAUSEMENU_Tick();
    for (auto _ : state) {
        ZONE_Reset();
        PAUSEMENU_Draw();
    }
    PAUSEMENU_Resume();
    end(&s);
}

void BM_LineupPage640Software(benchmark::State &state)
{
    BENCHSCREEN s;
    if (!begin(state, &s, 640, 480, 0))
        return;
    batterscene();
    for (int side = 0; side < 2; side++)
        gamestate.play.b[PLAY_PLAYERS + side] = 25;
    PAUSEMENU_Init();
    PAUSEMENU_PushMenu(&lineupmenu);
    LINEUP_OpenClose(1);
    LINEUP_Update(0x10); // the full roster
    for (auto _ : state) {
        ZONE_Reset();
        LINEUP_Draw();
    }
    PAUSEMENU_Resume();
    end(&s);
}

} // namespace

BENCHMARK(BM_PauseMenu640Software)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineupPage640Software)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayPitchScene640Software)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayPitchScene1280Software)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayPitchScene640Card)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayBatterScene640Software)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatLines640Software)->Unit(benchmark::kMicrosecond);
