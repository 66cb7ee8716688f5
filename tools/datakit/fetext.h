// The data kit's language index and front-end text table: the start-up
// boxes' texts, until the front end's own texts are written.
#ifndef TOOLS_DATAKIT_FETEXT_H
#define TOOLS_DATAKIT_FETEXT_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/archive.h"

// The kit's texts, numbered from 0.
extern const std::vector<std::string> kittexts;

// A text table: one 32-bit little-endian offset per text (the first is the
// table's size), then the texts, each ended by a zero byte.
KITBYTES KIT_TextTable(const std::vector<std::string> &texts);
// "zlang.dat": the 4-byte language index.
KITBYTES KIT_LanguageFile(int32_t language);

// Writes "zlang.dat" (language 0) and "zfetext.eng" into the DATAPATH
// folder of the data set at root.
int KIT_WriteTexts(const std::string &root);

#endif
