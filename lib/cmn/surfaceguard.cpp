// The surface-lock guard (see surfaceguard.h).
#include "lib/cmn/surfaceguard.h"

#include "lib/cmn/msg.h"

static int never(void) { return 0; }

// Both start as real functions, so surfacelockheld calls them without a null check.
SURFACEGUARDSTRUCT surfaceguard = {never, never};

void resetsurfaceguard(void)
{
    surfaceguard.locked = never;
    surfaceguard.mainthread = never;
}

int surfacelockheld(void)
{
    // With no surface locked, the thread question is not asked.
    return surfaceguard.locked.load()() && surfaceguard.mainthread.load()();
}

int checksurfacelock(const char *caller)
{
    if (!surfacelockheld())
        return 1;
    fatalhook("%s - DO NOT CALL WITH SURFACE LOCKED\n", caller);
    // Reached only when the hook returns.
    return 0;
}
