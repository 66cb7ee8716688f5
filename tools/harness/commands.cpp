#include "tools/harness/harness.h"

const HARNESSCOMMANDSTRUCT harnesscommands[] = {
    {"install", "print the folders of install.dat in the current directory", HARNESS_Install},
    {nullptr, nullptr, nullptr},
};
