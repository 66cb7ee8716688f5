// The overlay dispatcher over any play state and queue, as a loaded game
// brings them: the play-state bytes, the flow state, the queue's slots
// (ids, states, texts that may lack their terminator, numbers), the
// runners and where they stand, drawn on the software and the accelerator
// path. Nothing may be read or drawn outside its bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/present/overlayfuzz.h"
#include "game/shell/game.h"
#include "game/shell/gamestate.h"

namespace {

struct READER {
    const uint8_t *p;
    size_t left;
    void take(void *out, size_t n)
    {
        uint8_t *o = static_cast<uint8_t *>(out);
        for (size_t i = 0; i < n; i++)
            o[i] = left > 0 ? (left--, *p++) : 0;
    }
    template <typename T> T get(void)
    {
        T v;
        take(&v, sizeof v);
        return v;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WINDOWSTRUCT *window = overlayfuzz::setup();
    static int laidout = -1;
    READER r = {data, size};
    int accelerator = r.get<uint8_t>() & 1;
    acceleratorflag = accelerator;
    setcurrentwindow(window);
    if (laidout != accelerator) {
        // Laid out whenever the path changes, as each game is (without a
        // font file: the built-in font prints).
        OVERLAY_Layout(640, 480);
        laidout = accelerator;
    }
    r.take(gamestate.play.b, PLAYSTATE_BYTES);
    gamestate.flowstate = r.get<uint8_t>();
    gamesettings.gameplayword = r.get<uint32_t>();
    gameticks.ticksrun = r.get<uint32_t>();
    // The queue keeps its count within its ten slots; what they hold is
    // anything.
    overlaystate.slotCount = static_cast<int16_t>(r.get<uint8_t>() % (OVERLAY_SLOTS + 1));
    overlaystate.summaryLatch = r.get<int16_t>();
    for (OVERLAYSLOTSTRUCT &s : overlaystate.slots) {
        s.id = r.get<int16_t>();
        s.state = r.get<int16_t>();
        s.number = r.get<int32_t>();
        r.take(s.text, sizeof s.text);
    }
    for (int i = 0; i < 4; i++) {
        uint8_t who = r.get<uint8_t>();
        ACTORSTRUCT *a = who < GAME_ACTORS ? &gamestate.actors[who] : nullptr;
        gamestate.runners[i] = a;
        if (a != nullptr) {
            a->position[0] = r.get<int32_t>();
            a->position[2] = r.get<int32_t>();
            uint8_t slot = r.get<uint8_t>();
            a->control = slot < GAME_CONTROLSLOTS ? &gamestate.slots[slot] : nullptr;
            if (a->control != nullptr)
                a->control->deviceword = r.get<uint8_t>();
        }
    }
    r.take(gamestate.ball.targetPoint, sizeof gamestate.ball.targetPoint);
    gamestate.windspeed = r.get<int32_t>();
    gamestate.windheading = r.get<int32_t>();
    gamesettings.wind = r.get<uint8_t>();
    OVERLAY_Draw();
    OVERLAY_DrawWind();
    for (ACTORSTRUCT *&a : gamestate.runners)
        a = nullptr;
    for (ACTORSTRUCT &a : gamestate.actors)
        a.control = nullptr;
    acceleratorflag = 0;
    return 0;
}
