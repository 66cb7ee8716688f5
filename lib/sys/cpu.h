// Processor detection moved down to lib/cmn/cpu.h, where the drawing core
// (which picks its copy routines by it) can reach it; this name stays for
// code written before the move.
#include "lib/cmn/cpu.h"
