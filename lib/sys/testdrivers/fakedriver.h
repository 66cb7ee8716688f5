// What a stand-in driver saw, exported as "fakedriverstate" for the tests.
#ifndef LIB_SYS_TESTDRIVERS_FAKEDRIVER_H
#define LIB_SYS_TESTDRIVERS_FAKEDRIVER_H

#include <cstdint>

#include "lib/sys/mosaic.h"

struct FAKEDRIVERSTATESTRUCT {
    int abouts, inits, restores, idles, is;
    int initresult;                 // what MOSAIC_init answers (1 at load)
    int setstates;                  // calls of MOSAIC_setstate
    int32_t codes[8];               // their codes, in order
    intptr_t argument;              // the value of state 18
    intptr_t window;                // the value of state 25
    const MOSAICHOSTTABLE *host;    // the value of state 19
};

#endif
