// Playing the computer-only playoff games without the 3D game, in entry
// order, with a pause after each so that the screen can show the result.
#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/playoffio.h"
#include "game/league/simgame.h"
#include "game/records/gamestate.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

using namespace seasonio;
using namespace playoffio;

namespace {

enum { WAITTICKS = 60, FEEVENT_SKIP = 16 };

// The signed three-bit rule of the flag word: 0 never, 1 always, else by league.
int playoffdhrule(uint32_t bits3) { return bits3 >= 4 ? static_cast<int>(bits3) - 8 : static_cast<int>(bits3); }

} // namespace

void PLAYOFF_DefaultWait(uint32_t endtick)
{
    // A stopped timer never reaches the end: there is nothing to wait for.
    while (timerrate.load() != 0 && ticksince(endtick) < WAITTICKS) {
        uint32_t seen = systemticks.load();
        runsystemtasks(0);
        FEINPUT_Poll(&feinput);
        if (FEINPUT_GetEvent(&feinput) == FEEVENT_SKIP)
            break;
        waitnexttick(seen);
    }
}

void (*playoffwait)(uint32_t endtick) = PLAYOFF_DefaultWait;

int PLAYOFF_SimulateCpuGames(uint8_t *bracket)
{
    gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    for (int e = 0; e < PLAYOFF_GAMES; e++) {
        uint32_t w = entryword(bracket, e);
        if (played(w))
            continue;
        if (!(w & PLAYOFFGAME_CPU)) {
            if (firstclub(w) < 32)
                return 0;
            continue;
        }
        if (!pending(w))
            continue;
        bracket[PLAYOFF_PLAYING] = static_cast<uint8_t>(e);
        PLAYOFF_AdvanceGameCounter(bracket);
        gamestate = GAMESTATESTRUCT{};
        int h = PLAYOFF_HomeSideOfGame(playround(bracket), e);
        int home = h == 0 ? firstclub(w) : secondclub(w), visitor = h == 0 ? secondclub(w) : firstclub(w);
        uint32_t f = flags(bracket);
        FE_SetupGame(home, visitor, -1, playoffdhrule(bits(f, 27, 3)), 2 * static_cast<int>(bits(f, 23, 4)) + 1,
                     static_cast<int>(bits(f, 20, 3)), -1);

        SIMGAME_PlayUnattended();
        uint32_t end = getticks();
        if (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_QUIT) {
            LEAGUE_StoreSettings();
            playoffwait(end);
            break;
        }
        PLAYOFF_RecordGameResult(bracket);
        playoffwait(end);
    }
    return PLAYOFF_UserGamePending(bracket) ? 0 : 1;
}
