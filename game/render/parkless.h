// A fatal hook for games played in a folder with no ballpark (the motion
// kit's folders of the flow's tests and benchmarks).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "lib/cmn/msg.h"

// The fatal hook a motion-kit folder's games run under: the folder has no
// ballpark, and a game's report of the missing park archive is passed over
// so that the game goes on without one, as the flow's tests and benchmarks want.
// Every other report goes to the hook that was there.
inline FATALHOOK &parklessprevious()
{
    static FATALHOOK previous = defaultfatal;
    return previous;
}

inline void parklessfatal(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format != nullptr ? format : "", args);
    va_end(args);
    if (strstr(text, "PARK_Load - PARK ARCHIVE ") == text)
        return;
    parklessprevious()("%s", text);
}

