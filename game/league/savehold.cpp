// Waiting for a save folder another process holds. The lock on a folder is
// advisory, and any process that can read the folder can take it: another
// copy of the game in the middle of a save (or stopped there), or another
// user's program. A hold therefore waits a while by the program's clock and
// then gives up, so that the list or the save is refused and the player
// is told, rather than left before a screen that never answers.
#include <atomic>

#include "game/league/saveio.h"
#include "lib/cmn/file.h"
#include "platform/clock.h"

// Between two tries: long enough to cost nothing, short enough that a
// save another copy finishes is met soon after.
enum { HOLDSTEPMS = 50 };

int SAVEIO_LockFolder(const char *folder)
{
    static const std::atomic<int> never{0};
    const PLATCLOCKSTRUCT *clock = platclock;
    uint32_t start = clock->milliseconds();
    for (;;) {
        int lock = lockfolder(folder);
        if (lock != FOLDER_INUSE || clock->milliseconds() - start >= (uint32_t)SAVEIO_HOLDWAITMS)
            return lock;
        // The thread sleeps on the clock as the pacer it already is (the
        // front end's, the game's), or else as the only one: on the
        // virtual clock the wait is time that passes, as on the real one.
        clock->paceuntil(clock->milliseconds() + HOLDSTEPMS, &never);
    }
}
