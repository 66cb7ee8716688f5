// The headless program's end when nobody is left to play. A menu waits for
// its player; on the null platform the only player is the input script, so
// once the script is over (or when none plays) a minute of listening
// without input ends the program with status 1, naming the screen that
// waited, instead of waiting for ever.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fescreen.h"
#include "lib/sys/systask.h"
#include "platform/backend.h"
#include "platform/input.h"

enum { QUIETMS = 60000 };

void FE_CheckQuiet(void)
{
    if (strcmp(platname(), "null") != 0 || platinputquietms() < QUIETMS)
        return;
    printf("no more input (screen %d)\n", ferunningscreen);
    fflush(stdout);
    exitprogramstatus(1);
}
