#include "tools/harness/harness.h"

const HARNESSCOMMANDSTRUCT harnesscommands[] = {
    {"install", "print the folders of install.dat in the current directory", HARNESS_Install},
    {"archive", "list|cat|check FILE: an archive's entries, one entry's bytes, its soundness", HARNESS_Archive},
    {"unpack", "FILE: the unpacked bytes of a packed file to stdout", HARNESS_Unpack},
    {"league", "dump [DIR]: the league built from the data set, row by row, and its hash", HARNESS_League},
    {"shape", "FILE [--depth D] --out X.tga: every picture of a shape file drawn and captured", HARNESS_Shape},
    {"raster", "--depth D --out X.tga: the rasteriser's test scene as a picture", HARNESS_Raster},
    {"save", "write|read|list --kind K [--slot N]: saved-game slots of the data set and their result codes",
     HARNESS_Save},
    {nullptr, nullptr, nullptr},
};
