// The data kit's language index and front-end text table.
#ifndef TOOLS_DATAKIT_FETEXT_H
#define TOOLS_DATAKIT_FETEXT_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/archive.h"

// The kit's texts, numbered from 0: at least 230, with the start-up boxes'
// at 1 to 8, positions at 170 + code and the draft's at 210 to 218.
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
