// Fuzz target: the motion bank checks. The first byte picks the bank. A
// pitcher bank is the rest of the input as it stands. A main bank is too
// large to be made from nothing, so the input patches a small sound bank
// built once: (3-byte offset, 1-byte length, bytes) records, and the
// first byte's low bits cut its end. Whatever passes the check is played:
// sequences started and posed on a figure through their frames, and every
// model skinned on the figure and drawn in software.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"

namespace {

std::vector<uint8_t> base;

void quietfatal(const char *, ...)
{
}

void wr32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Sequences play on the first extra figure, each for up to 40 ticks.
void play(int first, int count)
{
    MOTION_InitActors();
    EXTRAACTORSTRUCT &e = gamestate.extras[0];
    for (int n = first; n < first + count; n++) {
        const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(n);
        if (s == nullptr)
            continue;
        e.position[0] = e.position[2] = 0;
        MOTION_StartAtSpeed(&e.motion, n, n * 37 & 1023, 0, 3 * 65536);
        MOTION_Update(&e.motion, e.position);
        for (int t = 0; t < 40 && !(e.motion.flags & MOTIONFLAG_ENDED); t++) {
            MOTION_Advance(&e.motion, e.position);
            MOTION_JointPositions(&e.motion, e.position, t & 1);
        }
    }
}

// Each model posed on the last figure's pose and drawn into a small
// window; every material has a picture.
void drawmodels(void)
{
    static WINDOWSTRUCT *window = nullptr, *picture = nullptr;
    if (window == nullptr) {
        window = createwindow(64, 64, 8, 0);
        picture = createwindow(8, 8, 8, 0);
        if (window == nullptr || picture == nullptr)
            return;
        for (MATERIALSTRUCT &m : materials)
            m = {0, 8, 8, reinterpret_cast<const SHAPESTRUCT *>(picture->picture), nullptr, 0xFFFFFFFF};
    }
    setcurrentwindow(window);
    resetclip();
    SCENEVIEWSTRUCT view;
    VIEW_Setup(&view, 0, 0, 0, 0, 40, -400, 64, 64, 0, 0, 0.5f, 0.5f);
    VIEW_SetUnitScale(&view, 4.0f);
    EXTRAACTORSTRUCT &e = gamestate.extras[0];
    for (int m = 0; m < MOTION_MODELS; m++) {
        memset(modelrendsused, 0, RENDER_RECORDS);
        RENDERRECORDSTRUCT *r = RENDER_TakeRecord(&motionmodels[m], &e.motion, 500);
        if (r == nullptr)
            continue;
        RENDER_SkinFigure(r, &e.motion, m & 1);
        RENDER_DrawFigureSoft(r, &view, &e.motion, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fatalhook = quietfatal;
    initmem();
    initrow();
    RENDER_AllocModelRends();
    // The least sound bank: one-joint skeletons, every sequence one block
    // of seven zero samples, every model empty.
    base.assign(MOTIONBANK_MINBYTES + 64, 0);
    for (int s = 0; s < MOTION_SKELETONS; s++) {
        wr32(base, MOTIONBANK_SKELETONS + 12 * s, 1);
        base[MOTIONBANK_PARENTS] = 0xFF;
        base[MOTIONBANK_PARENTS + 1] = 0xFF;
    }
    for (int n = 0; n < MOTION_MAINSEQUENCES; n++) {
        size_t rec = MOTIONBANK_SEQUENCES + 16 * n;
        base[rec] = 1;
        base[rec + 2] = 0x58; // rate 600
        base[rec + 3] = 0x02;
        base[rec + 6] = 1;
    }
    base[MOTIONBANK_KEYS] = 0xC6; // seven zeros
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    gamestate = GAMESTATESTRUCT{};
    if (data[0] & 0x80) {
        std::vector<uint8_t> bank(data + 1, data + size);
        if (MOTION_CheckPitcherBank(bank.data(), bank.size(), nullptr) == 0) {
            static std::vector<uint8_t> main = base;
            MOTION_AttachBank(main.data(), main.size());
            if (MOTION_AttachPitcherBank(bank.data(), bank.size()))
                play(MOTION_PITCHERBANK, 2);
        }
        return 0;
    }
    static std::vector<uint8_t> bank;
    bank = base;
    bank.resize(bank.size() - (data[0] & 0x7F));
    for (size_t i = 1; i + 4 <= size;) {
        size_t at = data[i] | data[i + 1] << 8 | data[i + 2] << 16, n = data[i + 3];
        i += 4;
        for (size_t k = 0; k < n && i < size; k++, i++)
            if (at + k < bank.size())
                bank[at + k] = data[i];
    }
    if (MOTION_CheckBank(bank.data(), bank.size(), nullptr) == 0 && MOTION_AttachBank(bank.data(), bank.size())) {
        play(data[0] * 7 % (MOTION_MAINSEQUENCES - 8), 8);
        drawmodels();
    }
    return 0;
}
