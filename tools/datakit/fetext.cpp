// The language index and the front-end text table.
#include "tools/datakit/fetext.h"

#include <cstring>
#include <filesystem>

#include "tools/datakit/datakit.h"

// Texts 1 to 8 are the start-up boxes': 1 and 2 too little disk space, 3
// too small a page file, 4 too little memory, 5 the memory boxes' advice,
// 6 the retry prompt, 7 and 8 too few colours.
const std::vector<std::string> kittexts = {
    "Loftball",
    "There is not enough free space on the hard disk.",
    "Loftball needs at least 20 MB of free disk space.",
    "There is not enough virtual memory.",
    "This computer does not have enough memory.",
    "Loftball needs at least 16 MB. Close other programs and start it again.",
    "The disc cannot be read. Insert the Loftball disc and choose Retry.",
    "The desktop shows too few colours.",
    "Set the display to 256 colours or more and start Loftball again.",
};

static void put32(KITBYTES &bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = (uint8_t)(v >> (8 * i));
}

KITBYTES KIT_TextTable(const std::vector<std::string> &texts)
{
    KITBYTES bytes(4 * texts.size());
    for (size_t i = 0; i < texts.size(); i++) {
        put32(bytes, 4 * i, (uint32_t)bytes.size());
        bytes.insert(bytes.end(), texts[i].begin(), texts[i].end());
        bytes.push_back(0);
    }
    return bytes;
}

KITBYTES KIT_LanguageFile(int32_t language)
{
    KITBYTES bytes(4);
    put32(bytes, 0, (uint32_t)language);
    return bytes;
}

int KIT_WriteTexts(const std::string &root)
{
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    return KIT_WriteFile((data / "zlang.dat").string(), KIT_LanguageFile(0)) &&
           KIT_WriteFile((data / "zfetext.eng").string(), KIT_TextTable(kittexts));
}
