// The overlay dispatcher over any play state and queue, as a loaded game
// brings them: the play-state bytes, the flow state, the queue's slots
// (ids, states, texts that may lack their terminator, numbers), the
// runners and where they stand, the batter and pitcher with the controller
// slots that hold them and the menus, the notice lists, the ball, the
// derby's records, the camera and a stat blurb, drawn on the software and
// the accelerator path with the pause status panel after. Nothing may be
// read or drawn outside its bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/present/overlay.h"
#include "game/present/overlayfuzz.h"
#include "game/present/stattext.h"
#include "game/match/derby.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"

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
    // An empty league block: the pitch menu asks who the derby's hitters are.
    static LEAGUESTRUCT emptyleague;
    league = &emptyleague;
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

    // The people at the plate and the controllers that hold them.
    for (ACTORSTRUCT **who : {&gamestate.batter, &gamestate.pitcher}) {
        uint8_t index = r.get<uint8_t>();
        *who = index < GAME_ACTORS ? &gamestate.actors[index] : nullptr;
        uint8_t slot = r.get<uint8_t>();
        if (*who != nullptr)
            (*who)->control = slot < GAME_CONTROLSLOTS ? &gamestate.slots[slot] : nullptr;
    }
    for (ACTORSTRUCT &a : gamestate.actors) {
        a.lineupword = r.get<uint32_t>();
        a.positionindex = r.get<uint8_t>();
    }
    for (CONTROLSLOTSTRUCT &s : gamestate.slots) {
        s.devicetype = r.get<uint16_t>();
        s.mode = r.get<uint8_t>();
        s.current = r.get<uint16_t>();
    }
    gamestate.plans[0].kind = r.get<uint8_t>();
    gamesettings.designatedhitter = r.get<uint8_t>();
    gamesettings.fieldmarker = r.get<uint8_t>();
    r.take(gamestate.battingorder, sizeof gamestate.battingorder);
    // The notice lists as a restored game holds them.
    OVERLAYSTATESTRUCT &o = overlaystate;
    o.subsFirstSide = r.get<uint8_t>();
    r.take(o.subsCount, sizeof o.subsCount);
    r.take(o.subsIn, sizeof o.subsIn);
    r.take(o.subsOut, sizeof o.subsOut);
    r.take(o.subsSlot, sizeof o.subsSlot);
    o.injuryFirstSide = r.get<uint8_t>();
    r.take(o.injuryCount, sizeof o.injuryCount);
    r.take(o.injuryPlayer, sizeof o.injuryPlayer);
    // The ball, the derby's records, the camera.
    r.take(gamestate.ball.position, sizeof gamestate.ball.position);
    r.take(gamestate.ball.plateCrossing, sizeof gamestate.ball.plateCrossing);
    gamestate.ball.groundContacts = r.get<uint8_t>();
    gamestate.ball.landingDistance = r.get<int16_t>();
    gamestate.ball.live = r.get<uint8_t>();
    r.take(&gamestate.derbysetup, sizeof gamestate.derbysetup);
    r.take(&gamestate.derbyresults, sizeof gamestate.derbyresults);
    derby.turncount = r.get<int16_t>();
    cameraview.heading = r.get<int32_t>();
    cameraview.pitch = r.get<int32_t>();
    cameraview.eyeX = r.get<int16_t>();
    cameraview.eyeY = r.get<int16_t>();
    cameraview.eyeZ = r.get<int16_t>();
    cameraview.fovH = r.get<uint16_t>();
    cameraview.fovV = r.get<uint16_t>();
    // A blurb about anybody.
    char blurb[64];
    r.take(blurb, sizeof blurb);
    blurb[sizeof blurb - 1] = 0;
    STATTEXT_LayoutBlurb(blurb);
    uint8_t about = r.get<uint8_t>();
    infobox.player = about < GAME_ACTORS ? &gamestate.actors[about] : nullptr;
    infobox.shown = r.get<uint8_t>() & 1;
    infobox.fadeIn = r.get<uint8_t>() % 8;
    infobox.hold = 100;
    infobox.fadeOut = 0;
    STATTEXT_BuildLineScore();

    OVERLAY_Draw();
    OVERLAY_DrawWind();
    STATTEXT_DrawStatLines(r.get<int16_t>());
    gamestate.batter = gamestate.pitcher = nullptr;
    for (ACTORSTRUCT *&a : gamestate.runners)
        a = nullptr;
    for (ACTORSTRUCT &a : gamestate.actors)
        a.control = nullptr;
    acceleratorflag = 0;
    return 0;
}
