// The front end's redraw: a 300-element screen with a 20 x 10 grid drawn
// through one full-screen zone and through 200 small zones, and the parse
// of its layout.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "tools/datakit/shapes.h"

namespace {

// Measures drawing and parsing on one generated screen. The text built here is loaded once into a
// shared scene, which the two drawing benchmarks walk through different clip rectangles, while the
// parse benchmark loads a copy of the text again and again. All of them use the global layout pool
// and draw list, so the parse has to put the pool back as it found it.
std::string layout(void)
{
    std::string t = "Screen S,0,0,0,640,480,0\r\n";
    t += " DataGrid G,0,20,20,600,200,-1,1,1,1,20,40,90,-1,19,9,1,0,0,200,1,0,200,0,1,9,9,9,0,0,0,0,0,256\r\n";
    // The multipliers scatter the elements over the area below the grid. Opacity alternates
    // between 256 and 128, so half the rectangles are filled plainly and half are blended.
    for (int i = 0; i < 100; i++) {
        int x = (i * 37) % 600, y = 230 + (i * 53) % 230;
        t += " Rect R" + std::to_string(i) + ",0," + std::to_string(x) + "," + std::to_string(y) +
             ",40,20,1,200,100,50,1,1,2,255,255,255,0,0," + (i % 2 ? "256" : "128") + "\r\n";
        t += " Text T" + std::to_string(i) + ",0," + std::to_string(x) + "," + std::to_string(y) +
             ",40,20,0,0,-1,TEXT " + std::to_string(i) + "," + std::to_string(i % 3) + ",255,255,255\r\n";
    }
    // Every third shape has opacity 160 and takes the faded path.
    for (int i = 0; i < 98; i++)
        t += " Shape P" + std::to_string(i) + ",0," + std::to_string((i * 61) % 600) + "," +
             std::to_string((i * 29) % 440) + ",32,32,0,pict,1,0,0," + (i % 3 ? "256" : "160") + "\r\n";
    return t + "END\r\n";
}

struct SCENE {
    std::string text = layout();
    // Kept as a member because the elements' pictures are looked up in this buffer and drawn long
    // after the constructor ends.
    std::vector<uint8_t> shapes;
    WINDOWSTRUCT *window = nullptr;
    SCENE()
    {
        initmemsize(64 << 20);
        initrow();
        initfontstate();
        setfont(builtinfont);
        std::vector<uint32_t> argb(32 * 32, 0xFF3060C0);
        // Index i * 33 is row i, column i of a 32-wide picture: 66 is row 2, column 2.
        for (int i = 0; i < 32; i++)
            argb[(size_t)i * 33] = 0; // a transparent diagonal
        shapes = KIT_BuildShapeFile(
            {{"pict", KIT_ShapeRecord(SHAPE_16, 32, 32, KIT_EncodeRows(SHAPE_16, 32, 32, argb, {}))}});
        window = createwindow(640, 480, 16, 0);
        setcurrentwindow(window);
        FELAYOUTSTRUCT *root = nullptr;
        FELAYOUT_Load(text.data(), text.size(), "bench.fel", &root);
        // The lookup returns null past the last shape, which ends the loop.
        for (int n = 0; FELAYOUTSTRUCT *e = FELAYOUT_FindNthOfKind(root, FEKIND_SHAPE, n); n++)
            e->picture = findshape(shapes.data(), "pict");
        FEGRID_InitAllGrids();
        FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(root, "G");
        for (int r = 0; r < 20; r++)
            for (int c = 0; c < 10; c++)
                FEGRID_SetCellText(grid, r, c, ("R" + std::to_string(r) + "C" + std::to_string(c)).c_str());
        FELAYOUT_BuildDrawList(root);
        // Dirty elements are skipped when drawing, so without this the benchmarks would time an
        // empty walk.
        for (int i = 0; i < fedrawcount; i++)
            fedrawlist[i]->dirty = 0;
    }
};

SCENE &scene(void)
{
    // Built on the first call, which each benchmark makes before its timed loop, so the set-up is
    // not measured.
    static SCENE s;
    return s;
}

void BM_FullZone(benchmark::State &state)
{
    SCENE &s = scene();
    setcurrentwindow(s.window);
    for (auto _ : state) {
        setclip(0, 0, 640, 480);
        FEDRAW_DrawElements();
    }
}
BENCHMARK(BM_FullZone);

void BM_SmallZones(benchmark::State &state)
{
    SCENE &s = scene();
    setcurrentwindow(s.window);
    for (auto _ : state)
        for (int z = 0; z < 200; z++) {
            // Positions stay below 620 and 460, which keeps each 20 x 20 zone inside the window.
            // The whole draw list is walked again for each zone, 200 times per iteration.
            int x = (z * 97) % 620, y = (z * 71) % 460;
            setclip(x, y, x + 20, y + 20);
            FEDRAW_DrawElements();
        }
}
BENCHMARK(BM_SmallZones);

void BM_ParseLayout(benchmark::State &state)
{
    SCENE &s = scene();
    std::string text = s.text; // its own copy: the scene's layout stays loaded
    for (auto _ : state) {
        // The scene's pool is set aside so that FELAYOUT_Free releases only this parse. Otherwise
        // the draw list would be left pointing at freed elements.
        FELAYOUTSTRUCT *saved = felayoutpool;
        int savedcount = felayoutcount;
        felayoutpool = nullptr;
        felayoutcount = 0;
        FELAYOUTSTRUCT *root = nullptr;
        benchmark::DoNotOptimize(FELAYOUT_Load(text.data(), text.size(), "bench.fel", &root));
        FELAYOUT_Free();
        felayoutpool = saved;
        felayoutcount = savedcount;
    }
}
BENCHMARK(BM_ParseLayout);

} // namespace
