// lb99_w: the game program. It takes no command-line options; the
// environment chooses the platform (LB_PLATFORM) and its clock (LB_CLOCK).
#include "game/match/game.h"
#include "lib/cmn/stdstream.h"
#include "lib/sys/systask.h"
#include "platform/backend.h"
#include "platform/clock.h"

int main(void)
{
    // Before any file is opened: a stream the program was started without
    // would hand its number to the first file, and its log with it.
    openstandardstreams();
    platresolvepaths();
    platclockfromenv();
    // Before the window's library starts: it leaves the signals to a
    // program that has taken them.
    catchstopsignals();
    platfromenv();
    fatalhook = GAME_FatalError;
    // A failed start-up check has shown its box; the program ends with a
    // failure status. Once the main loop runs, only exitprogram ends it.
    return GAME_Main() == 0 ? 1 : 0;
}
