// The photo service over the kit's photo archive and over archives with
// damaged photos: entry names, faces found, and the silhouette for every
// photo that cannot be shown.
#include <cstring>
#include <filesystem>

#include "game/screens/seasontest.h"
#include "game/screens/statsphoto.h"
#include "lib/cmn/big.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/photos.h"

namespace {

// Checks the photo loader from its entry names to the picture it hands back. The fixture tests
// share one path: each writes an archive to photo/zpicts.big, asks load for a player, and compares
// the four-character id of the returned picture with the player's own entry or with "slwt". The
// result code alone can't tell a face from the silhouette, since both give 0, so the id carries
// the proof. The archive and the front end's output settings outlive a single load, so tests that
// change them do so in a fixed order.
TEST(PhotoNames, FilePlayersAreThreeDigitsAndCreatedPlayersFour)
{
    const struct {
        int number;
        const char *entry;
    } cases[] = {{0, "000a.fsh"},   {7, "007a.fsh"},   {9, "009a.fsh"},  {10, "010a.fsh"}, {42, "042a.fsh"},
                 {99, "099a.fsh"},  {100, "100a.fsh"}, {123, "123a.fsh"}, {824, "824a.fsh"}, {825, "0825.fsh"},
                 {830, "0830.fsh"}, {1032, "1032.fsh"}, {-1, ""}};
    for (const auto &c : cases) {
        char name[STATSFE_PHOTONAMEBYTES];
        // Filling with 'x' leaves no zero byte, so a name that was not terminated, or an empty
        // name that was never written for -1, fails the comparison.
        memset(name, 'x', sizeof name);
        STATSFE_PhotoEntryName(name, c.number);
        EXPECT_STREQ(name, c.entry) << c.number;
    }
    char name[STATSFE_PHOTONAMEBYTES];
    STATSFE_PhotoFileName(name, 7);
    EXPECT_STREQ(name, "007a.fsh");
}

struct Photos : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        // The path is relative, so the folder made here and the file written by writearchive land
        // in the same working directory.
        snprintf(installpaths.paths[INSTALLKEY_PHOTO], sizeof installpaths.paths[0], "photo");
        std::filesystem::create_directories("photo");
    }
    // ASSERT_EQ returns only from this helper; a failed write marks the test as failed but the
    // caller goes on.
    static void writearchive(const KITBYTES &bytes) { ASSERT_EQ(KIT_WriteFile("photo/zpicts.big", bytes), 1); }
    // The id of the picture a load gave, "" for none; the block freed.
    static std::string load(int club, int slot, int *result, int *kind = nullptr)
    {
        void *block = nullptr;
        SHAPESTRUCT *picture = nullptr;
        // Starts at -1 so that a kind the loader never stored differs from the 0 the tests expect.
        int k = -1;
        *result = STATSFE_LoadPlayerPhoto(&block, &picture, &k, club, slot);
        if (kind != nullptr)
            *kind = k;
        std::string id;
        // The picture is searched for by address among the block's own shapes, so a pointer
        // outside the block leaves the id empty.
        for (int i = 0; block != nullptr && picture != nullptr && i < getshapecount(block); i++)
            if (getshape(block, i) == picture) {
                uint32_t name;
                getshapename(block, i, &name);
                // The name is four characters packed in an integer without a terminator, hence the
                // explicit length.
                id.assign((const char *)&name, 4);
            }
        if (block != nullptr)
            freememadr(block);
        return id;
    }
    static std::string entryid(int club, int slot)
    {
        char name[STATSFE_PHOTONAMEBYTES];
        STATSFE_PhotoEntryName(name, LEAGUE_GetPlayerPhotoNumber(club, slot));
        // The first four characters name the picture inside the file: "007a.fsh" gives "007a" and
        // "0830.fsh" gives "0830".
        return std::string(name, 4);
    }
};

TEST_F(Photos, KitFacesAreFoundAndEveryOtherPlayerShowsTheSilhouette)
{
    writearchive(KIT_PhotoArchive());
    // Makes another archive current before any load, so the last check can show that loading put
    // it back.
    setbig("zsomething.big");
    int last = LEAGUE_CountRoster(1) - 1;
    // A player of club 29 on neither all-star team has no face.
    auto onallstars = [](int id) {
        for (int row = 30; row <= 31; row++)
            for (int s = 0; s < LEAGUE_CountRoster(row); s++)
                if (LEAGUE_GetRosterPlayer(row, s) == id)
                    return true;
        return false;
    };
    // Finds the first slot of club 29 whose player is on neither row 30 nor row 31; an all-star
    // would show his face here too. The search ends at 24.
    int plain = 0;
    while (plain < 24 && onallstars(LEAGUE_GetRosterPlayer(29, plain)))
        plain++;
    const struct {
        int club, slot;
        bool face;
    } cases[] = {{0, 0, true}, {0, 24, true}, {1, 3, true}, {1, last, false}, {30, 0, true}, {31, 5, true},
                 {5, 0, false}, {29, plain, false}};
    for (const auto &c : cases) {
        int result = -1, kind = -1;
        std::string id = load(c.club, c.slot, &result, &kind);
        EXPECT_EQ(result, 0) << c.club << "," << c.slot;
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(id, c.face ? entryid(c.club, c.slot) : "slwt") << c.club << "," << c.slot;
    }
    EXPECT_EQ(getbig(), "zsomething.big") << "the caller's archive is current again";
}

TEST_F(Photos, TruncatedOrCorruptedPhotosShowTheSilhouette)
{
    char entry[STATSFE_PHOTONAMEBYTES];
    STATSFE_PhotoEntryName(entry, LEAGUE_GetPlayerPhotoNumber(0, 0));
    std::vector<uint8_t> good = KIT_FacePhoto(1, entry);
    // Keeps the first half of the file; tiny, below, ends at byte 10, inside the four bytes that
    // badcount overwrites.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + (long)good.size() / 2);
    std::vector<uint8_t> badcount = good, badoffset = good, tiny(good.begin(), good.begin() + 10);
    // Read from the lowest byte up, bytes 8 to 11 become 0x7FFFFFFF, a count no file of this size
    // can hold.
    badcount[8] = 0xFF, badcount[9] = 0xFF, badcount[10] = 0xFF, badcount[11] = 0x7F;
    // Bytes 20 to 23 become 0x00FFFFF0, an offset of 16777200, far past the end of the file.
    badoffset[20] = 0xF0, badoffset[21] = 0xFF, badoffset[22] = 0xFF, badoffset[23] = 0x00;
    // A picture of packed data under the photo's name: nothing to show.
    std::vector<uint8_t> packed = good;
    // The first picture's offset, put together from its low three bytes, finds the record whose
    // first byte is marked below.
    size_t record = (size_t)good[20] | (size_t)good[21] << 8 | (size_t)good[22] << 16;
    packed[record] |= 0x80;
    for (const std::vector<uint8_t> *bytes : {&truncated, &badcount, &badoffset, &tiny, &packed}) {
        writearchive(KIT_Bigf({{entry, *bytes}, {"zsilowet.fsh", KIT_SilhouettePhoto()}}));
        int result = -1;
        EXPECT_EQ(load(0, 0, &result), "slwt");
        EXPECT_EQ(result, 0);
    }
    // The counter-check: the same archive with the undamaged photo must give the face, so the
    // silhouettes above came from the damage alone.
    writearchive(KIT_Bigf({{entry, good}, {"zsilowet.fsh", KIT_SilhouettePhoto()}}));
    int result = -1;
    EXPECT_EQ(load(0, 0, &result), std::string(entry, 4));
}

TEST_F(Photos, WithoutTheSilhouetteNothingIsStored)
{
    std::vector<uint8_t> silhouette = KIT_SilhouettePhoto();
    std::vector<uint8_t> cut(silhouette.begin(), silhouette.begin() + 40);
    const struct {
        const char *what;
        // Each archive spoils the fallback in its own way: entry absent, entry cut to 40 bytes,
        // and a sound file whose picture is not called "slwt".
        KITBYTES archive;
    } cases[] = {{"no silhouette", KIT_Bigf({{"001a.fsh", KIT_FacePhoto(1, "001a")}})},
                 {"a cut silhouette", KIT_Bigf({{"zsilowet.fsh", cut}})},
                 {"a silhouette of another name", KIT_Bigf({{"zsilowet.fsh", KIT_FacePhoto(2, "zzzz")}})}};
    for (const auto &c : cases) {
        writearchive(c.archive);
        int result = -1;
        EXPECT_EQ(load(5, 0, &result), "") << c.what;
        EXPECT_EQ(result, 1) << c.what;
    }
    std::filesystem::remove("photo/zpicts.big");
    int result = -1;
    EXPECT_EQ(load(5, 0, &result), "") << "no archive";
    EXPECT_EQ(result, 1);
}

// The photo archive missing, or cut short, is named when it becomes so and
// not again on every photo; a whole one says nothing.
TEST_F(Photos, AMissingOrDamagedArchiveIsNamedOnce)
{
    KITBYTES whole = KIT_PhotoArchive();
    const struct {
        const char *what;
        bool present;
        size_t keep;
        const char *says; // on the first load; "" nothing
    } cases[] = {{"whole", true, whole.size(), ""},
                 {"missing", false, 0, "STATSFE_LoadPlayerPhoto - ARCHIVE 'zpicts.big' IS MISSING: NO PHOTOS\n"},
                 {"cut to a third", true, whole.size() / 3,
                  "STATSFE_LoadPlayerPhoto - ARCHIVE 'zpicts.big' IS DAMAGED: PHOTOS PAST ITS END ARE NOT SHOWN\n"},
                 {"whole again", true, whole.size(), ""}};
    // Both settings are globals shared with other tests, so they are saved here and put back at
    // the end.
    int saved = outputmode, threshold = fechannel.threshold;
    outputmode = 2;
    fechannel.threshold = 0; // the screens' tests keep the front end quiet
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removed in every case, so that "missing" does not find the file of the case before.
        std::filesystem::remove("photo/zpicts.big");
        if (c.present)
            writearchive(KITBYTES(whole.begin(), whole.begin() + (long)c.keep));
        int result = -1;
        testing::internal::CaptureStdout();
        load(0, 0, &result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
        // A second player is loaded from the unchanged archive, so a message tied to each photo
        // rather than to the archive would show up here.
        testing::internal::CaptureStdout();
        load(1, 3, &result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "said once";
    }
    outputmode = saved;
    fechannel.threshold = threshold;
}

} // namespace
