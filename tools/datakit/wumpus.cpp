/*
 * Builds a font in memory and writes it to the folder the kit's table keys as DATAPATH.
 */
#include "tools/datakit/wumpus.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/datakit/datakit.h"
#include "tools/datakit/shapes.h"

int KIT_WriteWumpusFont(const std::string &root)
{
    std::filesystem::path data = root;
    // Without a DATAPATH row the font would land in root itself.
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    std::vector<uint8_t> font = KIT_FontFile(1);
    return KIT_WriteBytes((data / "fontwump.ffn").string(), font.data(), font.size());
}
