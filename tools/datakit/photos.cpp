// Player photos: each face is drawn from its photo number, so the same
// number always gives the same face, with the player's uniform number (as
// the kit's players file gives it) lettered under it.
#include "tools/datakit/photos.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/canvas.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/league.h"
#include "tools/datakit/shapes.h"

// Paints invented portraits from rectangles and ellipses and packs them into one archive.
// KIT_PhotoArchive walks the rosters listed here, has KIT_FacePhoto build a one-picture shape file
// for each new photo number and adds the silhouette last; KIT_WritePhotos stores the result. The
// order of the rows matters: a player on several rows is drawn at the first of them, and index 1
// marks the row whose last player gets a picture id unlike his file name.
const int kitphotorows[4] = {0, 1, 30, 31};

namespace {

struct FACE : KITCANVASSTRUCT {
    FACE() : KITCANVASSTRUCT(KITPHOTO_W, KITPHOTO_H, 0xFF5A7AA0) {}
    // An ellipse centred on (cx, cy) with half axes rx, ry.
    void oval(int cx, int cy, int rx, int ry, uint32_t c)
    {
        // The ellipse equation is multiplied through by rx * rx * ry * ry to stay in integers; the
        // largest limit here, 30 * 30 * 20 * 20, fits an int easily.
        for (int y = -ry; y <= ry; y++)
            for (int x = -rx; x <= rx; x++)
                if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry)
                    set(cx + x, cy + y, c);
    }
    // Takes exactly four characters, so id needs at least that many: "007a.fsh" gives the picture
    // id "007a".
    std::vector<uint8_t> file(const char *id) const { return KIT_BuildShapeFile({{std::string(id, 4), record()}}); }
};

} // namespace

std::vector<uint8_t> KIT_FacePhoto(int number, const char *id, int uniform)
{
    static const uint32_t skins[] = {0xFFF1C27D, 0xFFE0AC69, 0xFFC68642, 0xFF8D5524, 0xFFFFDBAC};
    static const uint32_t caps[] = {0xFFB01818, 0xFF1838B0, 0xFF186A28, 0xFF202020, 0xFF6A1890, 0xFFD06010};
    // Number 7 takes skin 2 and cap 1, and the pairs repeat after 30 numbers. A negative number
    // would index outside the tables.
    uint32_t skin = skins[number % 5], cap = caps[number / 5 % 6];
    FACE f;
    f.fill(0, 58, KITPHOTO_W, 22, 0xFFE8E8E8); // jersey
    f.fill(24, 48, 16, 12, skin);              // neck
    // Later shapes cover earlier ones: the head hides the top of the neck, the cap the top of the
    // head.
    f.oval(32, 32, 17, 21, skin);
    f.oval(32, 15, 19, 9, cap);
    f.fill(13, 17, 38, 4, cap);
    f.fill(28, 19, 28, 3, cap); // peak
    f.fill(23, 30, 5, 3, 0xFF202020);
    f.fill(37, 30, 5, 3, 0xFF202020);
    // Darkens each channel by 0x18; the smallest skin channel is 0x24, so none borrows from its
    // neighbour.
    f.fill(31, 34, 3, 7, skin - 0x00181818);
    f.fill(26, 44, 12, 2, 0xFF802020);
    if (uniform >= 0) {
        char text[12];
        snprintf(text, sizeof text, "%d", uniform);
        f.letters(text, 32, 68, 1, 0xFF101010);
    }
    return f.file(id);
}

std::vector<uint8_t> KIT_SilhouettePhoto(void)
{
    FACE f;
    f.fill(0, 0, KITPHOTO_W, KITPHOTO_H, 0xFF707888);
    f.oval(32, 30, 17, 21, 0xFF202428);
    f.fill(24, 46, 16, 14, 0xFF202428);
    f.oval(32, 80, 30, 20, 0xFF202428);
    f.letters("?", 32, 26, 1, 0xFFB0B8C8);
    return f.file("slwt");
}

KITBYTES KIT_PhotoArchive(void)
{
    KITBYTES players = KIT_PlayersFile();
    std::vector<KITENTRYSTRUCT> entries;
    std::set<int> done;
    for (int row : kitphotorows) {
        const int16_t *roster = builtinrosters[row];
        for (int slot = 0; slot < roster[0]; slot++) {
            int id = roster[1 + slot], number = id + 1;
            if (!done.insert(number).second)
                continue;
            char name[16];
            snprintf(name, sizeof name, "%03da.fsh", number);
            bool pictureless = row == kitphotorows[1] && slot == roster[0] - 1;
            int uniform = PLAYERDB_GetField(KIT_PlayerRecord(players, id), 1, 0);
            entries.push_back({name, KIT_FacePhoto(number, pictureless ? "none" : name, uniform)});
        }
    }
    entries.push_back({"zsilowet.fsh", KIT_SilhouettePhoto()});
    return KIT_Bigf(entries);
}

int KIT_WritePhotos(const std::string &root)
{
    std::filesystem::path folder = root;
    // Without a PHOTOPATH entry the archive goes into root itself.
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "PHOTOPATH") == 0)
            folder /= k.folder;
    return KIT_WriteFile((folder / "zpicts.big").string(), KIT_PhotoArchive());
}
