// The kit's player photos read back letter by letter: the number under each
// face is the one the player wears.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/league/leaguetest.h"
#include "lib/cmn/big.h"
#include "tools/datakit/photos.h"
#include "tools/datakit/readletters.h"

namespace {

class KitPhotos : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        if (!HasFatalFailure())
            startleague();
    }

    // Entry `name` of a BIGF archive held in memory; empty when there is none.
    static std::vector<uint8_t> photofile(const KITBYTES &big, const char *name)
    {
        int offset = 0, size = 0;
        if (locatebigentrysized(big.data(), big.size(), name, 0, &offset, &size) == nullptr)
            return {};
        return std::vector<uint8_t>(big.begin() + offset, big.begin() + offset + size);
    }
};

} // namespace

// Every face of the archive carries the number its player shows in the
// derby's pick list (his card's jersey), not the photo's file number.
TEST_F(KitPhotos, EachFaceIsLetteredWithItsPlayersUniformNumber)
{
    const uint32_t lettering = 0x1082; // the photos' near-black, as a 16-bit pixel
    KITBYTES archive = KIT_PhotoArchive();
    int faces = 0, differ = 0;
    for (int row : kitphotorows)
        for (int slot = 0; slot < LEAGUE_CountRoster(row); slot++) {
            int photo = LEAGUE_GetPlayerPhotoNumber(row, slot);
            char entry[16];
            snprintf(entry, sizeof entry, "%03da.fsh", photo);
            std::vector<uint8_t> file = photofile(archive, entry);
            ASSERT_FALSE(file.empty()) << entry;
            // The one entry that holds its picture under another id.
            std::string id = findshape(file.data(), entry) != nullptr ? std::string(entry, 4) : "none";
            PLAYERCARDSTRUCT card;
            LEAGUE_GetPlayerCard(row, slot, &card);
            int jersey = PLAYERDB_CardField(&card, CARD_JERSEY);
            EXPECT_EQ(KIT_ReadLetters(file, id.c_str(), lettering), std::vector<std::string>{std::to_string(jersey)})
                << "row " << row << " slot " << slot << " photo " << photo;
            faces++;
            differ += jersey != photo;
        }
    EXPECT_GT(faces, 50);
    EXPECT_GT(differ, faces / 2) << "the uniform numbers are not the photo numbers";
}
