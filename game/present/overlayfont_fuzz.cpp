// Any bytes as the overlay font "font640.ffn": the layout takes it or
// refuses it (the built-in font stays), then the overlay texts and every
// controller glyph 0x80..0x99 are measured and printed on the software path
// and, with the card font built from it, on the accelerator path. Nothing
// may be read outside the font.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/present/overlay.h"
#include "game/present/overlayfuzz.h"
#include "game/records/gamestate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WINDOWSTRUCT *window = overlayfuzz::setup();
    FILE *f = fopen("font640.ffn", "wb");
    if (f == nullptr || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        abort();
    char glyphs[0x1B];
    for (int i = 0; i < 0x1A; i++)
        glyphs[i] = static_cast<char>(0x80 + i);
    glyphs[0x1A] = 0;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    gamestate.play.b[PLAY_PITCHSELECT] = 1;
    gamestate.play.b[PLAY_INNING] = 12;
    for (int accelerator = 0; accelerator < 2; accelerator++) {
        acceleratorflag = accelerator;
        setcurrentwindow(window);
        OVERLAY_Layout(640, 480);
        if (overlaylayout.font != nullptr && fontstate.font != overlaylayout.font)
            __builtin_trap();
        OVERLAY_DrawCountBox();
        OVERLAY_DrawInningSummary();
        OVERLAY_DrawCall("Out - Infield Fly Rule");
        OVERLAY_DrawPitchSpeed(97, 0);
        OVERLAY_SetTextColour(0);
        DRAW2D_PrintText(glyphs, 10, 400);
        DRAW2D_PrintCentred(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
                            320, 440);
        OVERLAY_Shutdown();
        if (fontstate.font == nullptr)
            __builtin_trap();
    }
    acceleratorflag = 0;
    return 0;
}
