// The computer manager's twelve decision tables (".AIT"): invented rows of
// signed percentage bytes that make a plausible manager, every club a
// little different, at the exact sizes the game reads.
#ifndef TOOLS_DATAKIT_AIT_H
#define TOOLS_DATAKIT_AIT_H

#include <string>

#include "tools/datakit/archive.h"

enum { KIT_AITFILES = 12 };

struct KITAITSTRUCT {
    const char *name;
    int rows;
    int width;
    int bytes;              // the file's size (the shared steal row: 27 of its 30)
};
extern const KITAITSTRUCT kitaitfiles[KIT_AITFILES];

// Table n's file bytes; with `zero` every byte 0 (a manager that never
// decides anything, for tests).
KITBYTES KIT_DecisionTable(int n, int zero);

// Writes the twelve files into the DATAPATH folder of the data set at root.
int KIT_WriteDecisionTables(const std::string &root);

#endif
