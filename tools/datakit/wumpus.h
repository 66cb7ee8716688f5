// The cave hunt's console font "fontwump.ffn": the kit's one-bit font, in
// the data folder where the console loads it.
#ifndef TOOLS_DATAKIT_WUMPUS_H
#define TOOLS_DATAKIT_WUMPUS_H

#include <string>

int KIT_WriteWumpusFont(const std::string &root);

#endif
