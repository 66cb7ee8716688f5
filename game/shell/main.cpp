// lb99_w: the game program.
#include <cstdio>

#include "lib/cmn/msg.h"

int main(void)
{
    logmessage(nullptr, 0, "Loftball: library core only so far; nothing to play yet.\n");
    return 0;
}
