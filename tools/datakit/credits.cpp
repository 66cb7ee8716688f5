// The credits text. The names are invented for the kit.
#include "tools/datakit/credits.h"

#include <cstring>
#include <filesystem>

#include "tools/datakit/archive.h"
#include "tools/datakit/datakit.h"

// Flattens the table in the order it stands, which is not the order of the group digits: group 6
// comes first.
std::string KIT_CreditsText(void)
{
    // One heading line (style 0) and its names (style 1) per group, a blank
    // line between groups.
    static const struct {
        // Must stay a single digit, since the text's lines begin with one group digit.
        int group;
        const char *heading;
        std::initializer_list<const char *> names;
    } groups[] = {
        {6, "LOFTBALL", {"A GAME OF INVENTED BASEBALL"}},
        {0, "GAME DESIGN", {"MARA KELLOWAY", "TOBIAS RENN"}},
        {1, "PROGRAMMING", {"IDA FENWICK", "OSCAR PELL", "HUGO STRAND", "NELL VARGA"}},
        {2, "ARTWORK", {"PIA LOMBARDI", "REX HALLORAN"}},
        {3, "ANIMATION", {"CORA MIETTINEN", "DEAN ASHBY"}},
        {4, "MUSIC AND SOUND", {"LIV OKONJO", "SAUL BRENNAN"}},
        {5, "PRODUCER", {"GRETA MARSH"}},
        {7, "QUALITY", {"FINN DALBY", "JUNO TRASK", "ELSA QUILL"}},
        {8, "CUSTOMER SUPPORT", {"AMOS REDDING"}},
        {9, "SPECIAL THANKS", {"OUR FAMILIES", "EVERYONE WHO PLAYED"}},
    };
    std::string t = "# Credits of the data kit: group, style, text.\r\n";
    for (const auto &g : groups) {
        t += "\r\n# " + std::string(g.heading) + "\r\n";
        // The heading has already gone out as a comment line; this is the one that counts as data.
        // The first group gives "6 0 LOFTBALL", then "6 1 A GAME OF INVENTED BASEBALL".
        t += std::to_string(g.group) + " 0 " + g.heading + "\r\n";
        for (const char *n : g.names)
            t += std::to_string(g.group) + " 1 " + n + "\r\n";
    }
    t += "\r\nEND\r\n";
    return t;
}

int KIT_WriteCredits(const std::string &root)
{
    std::filesystem::path data = root;
    // If no key matched, data would stay at root and the file would go there.
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    std::string text = KIT_CreditsText();
    // The bytes end with the CR LF after "END"; the string's closing zero is not among them.
    return KIT_WriteFile((data / "zcredits.dat").string(), KITBYTES(text.begin(), text.end()));
}
