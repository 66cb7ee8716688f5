/*
 * Checks the player database from single bits up to whole files. Field values are written into a
 * zeroed record with KIT_SetPlayerField and read back through the selectors, the packed card, the
 * pitcher ratings or the season records, so a wrong place shows as a wrong number. Records are
 * used bare, inside a one-pitcher file given to PLAYERDB_Attach, or from a file in the test folder
 * read by PLAYERDB_Load. The attached or loaded file is one process-wide state, which is why the
 * one-pitcher fixture frees it after each test. Tests of refused files turn the fatal error into
 * an exception and set the library's check switch for the call.
 */
#include <cstring>
#include <filesystem>

#include "game/league/leaguetest.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

namespace {

// Every (selector, split) pair that names a field.
std::vector<std::pair<int, int>> allplaces()
{
    // The pairs come to 731: 137 fixed fields, 18 batting selectors with 28 splits each and 15
    // pitching selectors with 6 each.
    std::vector<std::pair<int, int>> places;
    for (int sel = 0; sel < PLAYERDB_SELECTORS; sel++)
        for (int split = 0; split < 34; split++) {
            PLAYERFIELDSTRUCT p;
            // PLAYERDB_FieldPlace ignores the split of a fixed field, selector 164 among them, and
            // accepts any. Taking those at split 0 alone keeps one place from being listed 34
            // times, which the overlap test would report as a field overlapping itself.
            if (PLAYERDB_FieldPlace(sel, split, &p) && (split == 0 || (sel >= 136 && sel != 164)))
                places.push_back({sel, split});
        }
    return places;
}

// Largest value a field can hold, from its width: 10 bits give 1023. The pair must name a field,
// because the result of PLAYERDB_FieldPlace is not looked at and p would stay unset.
int maxof(int sel, int split)
{
    PLAYERFIELDSTRUCT p;
    PLAYERDB_FieldPlace(sel, split, &p);
    return static_cast<int>((1u << p.width) - 1);
}

} // namespace

TEST(PlayerFields, EachFieldIsItsOwnBitsAndNoOther)
{
    auto places = allplaces();
    for (int sel = 0; sel < PLAYERDB_SELECTORS; sel++) {
        PLAYERFIELDSTRUCT p;
        // Split 14 is the first with a pitching row; batting selectors have a row at 0, and fixed
        // fields take any split.
        int split = sel < 136 || sel == 164 ? 0 : sel < 154 ? 0 : 14;
        ASSERT_TRUE(PLAYERDB_FieldPlace(sel, split, &p)) << sel;
        EXPECT_GT(p.width, 0) << sel;
        // A field may not cross into the next word, since PLAYERDB_GetField shifts and masks a
        // single 32-bit word.
        EXPECT_LE(p.bit + p.width, 32) << sel;
        // The whole word must lie in the record, not just the field's bits: PLAYERDB_GetField
        // reads four bytes however narrow the field is.
        EXPECT_LE(p.offset + 4, PLAYERDB_PITCHERBYTES) << sel;
    }
    // Set one field to all ones: it reads back its maximum and every other
    // field still reads zero.
    for (auto [sel, split] : places) {
        // Zeroed afresh for each pair, so that whatever another field reads can only come from the
        // one set below.
        uint8_t record[PLAYERDB_PITCHERBYTES] = {};
        // The value is wider than any field, so the zeroes expected elsewhere also show that the
        // setter cuts it to the field's width.
        KIT_SetPlayerField(record, sel, split, 0xFFFFFFFFu);
        ASSERT_EQ(PLAYERDB_GetField(record, sel, split), maxof(sel, split)) << sel << "/" << split;
        for (auto [other, othersplit] : places) {
            if (other != sel || othersplit != split) {
                ASSERT_EQ(PLAYERDB_GetField(record, other, othersplit), 0)
                    << "sel " << sel << "/" << split << " overlaps sel " << other << "/" << othersplit;
            }
        }
    }
}

TEST(PlayerFields, PlacesOfTheRecordLayout)
{
    // Places worked out by hand from the row bases. Selector 141 at split 3 is 48 + 20 x 3 + 12 =
    // 120; 137 at split 25 is 520 + 20 x 5 + 8 = 628; 161 at split 16 is 376 + 16 x 2 + 4 = 412.
    // Selector 152 at split 33 gives 796, the last word of an 800-byte record. Selector 164 stays
    // at 516 though asked with split 5.
    struct {
        int sel, split, offset, bit, width;
    } cases[] = {
        {0, 0, 32, 0, 6},      {1, 0, 32, 8, 7},     {8, 0, 36, 16, 8},    {21, 0, 40, 10, 10},
        {43, 0, 352, 15, 4},   {59, 0, 344, 0, 7},   {69, 0, 368, 21, 7},  {73, 0, 360, 9, 11},
        {78, 0, 488, 0, 10},   {87, 0, 472, 0, 10},  {110, 0, 496, 24, 7}, {117, 0, 508, 17, 7},
        {119, 0, 508, 10, 7},  {121, 0, 488, 31, 1}, {134, 0, 512, 15, 6}, {135, 0, 512, 21, 6},
        {164, 5, 516, 0, 8},   {136, 0, 48, 0, 8},   {141, 3, 120, 0, 7},  {142, 13, 312, 21, 10},
        {137, 25, 628, 0, 10}, {152, 33, 796, 6, 9}, {154, 14, 376, 0, 6}, {161, 16, 412, 12, 11},
        {169, 19, 468, 13, 13},
    };
    for (const auto &c : cases) {
        PLAYERFIELDSTRUCT p;
        ASSERT_TRUE(PLAYERDB_FieldPlace(c.sel, c.split, &p)) << c.sel;
        EXPECT_EQ(p.offset, c.offset) << c.sel;
        EXPECT_EQ(p.bit, c.bit) << c.sel;
        EXPECT_EQ(p.width, c.width) << c.sel;
    }
}

TEST(PlayerFields, ASplitWithoutARowReadsZero)
{
    uint8_t record[PLAYERDB_PITCHERBYTES];
    // With all bits set, any field really read would give a nonzero value, so a zero can only mean
    // the pair was refused.
    memset(record, 0xFF, sizeof record);
    // Batting selectors have no row from 14 to 19 or from 34 up, pitching selectors none below 14
    // or above 19. The cases stand on the edges of those gaps and just outside the selectors 0 to
    // 169.
    struct {
        int sel, split;
    } cases[] = {{137, 14}, {137, 19}, {137, 34}, {137, 1000}, {154, 0}, {154, 13}, {154, 20}, {-1, 0}, {170, 0}};
    for (const auto &c : cases) {
        PLAYERFIELDSTRUCT p;
        EXPECT_FALSE(PLAYERDB_FieldPlace(c.sel, c.split, &p)) << c.sel << "/" << c.split;
        EXPECT_EQ(PLAYERDB_GetField(record, c.sel, c.split), 0) << c.sel << "/" << c.split;
    }
    // Bit 31 of the split is ignored.
    EXPECT_EQ(PLAYERDB_GetField(record, 141, 3 | STATS_COMPLEMENT), 127);
}

// A file of the right shape with one pitcher: ids 0 (pitcher) and 824 (the
// last position player) carry every field they have.
class PlayerFileFields : public ::testing::Test {
protected:
    // 4 + 800 + 824 x 376 = 310628 bytes, all zero until a test fills in what it needs.
    KITBYTES file = KITBYTES(PLAYERDB_FileSize(1), 0);
    uint8_t *pitcher() { return file.data() + 4; }
    // Counted back from the end: the last record is that of id 824 whatever the pitcher count.
    uint8_t *last() { return file.data() + file.size() - PLAYERDB_BATTERBYTES; }
    // The low byte of the little-endian count; the other three are already zero. Without it the
    // count would be 0 and the size would not match.
    void SetUp() override { file[0] = 1; }
    // PLAYERDB_Attach keeps pointers into the bytes it is given, so the database has to let go of
    // them before the fixture's buffer is destroyed.
    void TearDown() override { PLAYERDB_Free(); }
};

TEST_F(PlayerFileFields, EverySelectorRoundTripsForAPitcherAndAPositionPlayer)
{
    auto places = allplaces();
    // A value that depends on both selector and split, mostly wider than its field. Selector 142
    // at split 3 gives 18602 + 51 + 5 = 18658, of which the 10-bit field keeps 18658 mod 1024 =
    // 226.
    auto value = [](int sel, int split) { return static_cast<uint32_t>(sel * 131 + split * 17 + 5); };
    for (auto [sel, split] : places) {
        KIT_SetPlayerField(pitcher(), sel, split, value(sel, split));
        PLAYERFIELDSTRUCT p;
        PLAYERDB_FieldPlace(sel, split, &p);
        // Fields past byte 376 are left out for the position player: his record is the last in the
        // buffer, so setting them would write beyond its end. What remains is selectors 0 to 77
        // and the batting rows of splits 0 to 13.
        if (p.offset + 4 <= PLAYERDB_BATTERBYTES)
            KIT_SetPlayerField(last(), sel, split, value(sel, split));
    }
    ASSERT_EQ(PLAYERDB_Attach(file.data(), static_cast<long>(file.size())), PLAYERDB_OK);
    ASSERT_EQ(PLAYERDB_PitcherCount(), 1);

    PLAYERATTRSTRUCT p, b;
    // Filled with a pattern so that the zeroes expected past byte 376 must have been written by
    // PLAYERDB_CopyRecord.
    memset(&b, 0xAA, sizeof b);
    ASSERT_EQ(PLAYERDB_CopyRecord(0, &p), PLAYERDB_PITCHERBYTES);
    ASSERT_EQ(PLAYERDB_CopyRecord(824, &b), PLAYERDB_BATTERBYTES);
    for (auto [sel, split] : places) {
        uint32_t expect = value(sel, split) & static_cast<uint32_t>(maxof(sel, split));
        EXPECT_EQ(static_cast<uint32_t>(PLAYERDB_GetField(p.bytes, sel, split)), expect) << sel << "/" << split;
        PLAYERFIELDSTRUCT place;
        PLAYERDB_FieldPlace(sel, split, &place);
        // A position player's record ends at 376: past it the copy is zero.
        uint32_t own = place.offset + 4 <= PLAYERDB_BATTERBYTES ? expect : 0;
        EXPECT_EQ(static_cast<uint32_t>(PLAYERDB_GetField(b.bytes, sel, split)), own) << sel << "/" << split;
    }
}

// Cards and ratings by id come packed from the file attached: the same as
// packing the record, the caller's fields without a source kept, and a file
// attached afresh gives its own players.
TEST_F(PlayerFileFields, CardsAndRatingsByIdArePackedFromTheFileAttached)
{
    auto fill = [this](uint32_t seed) {
        // Starts after the count, which has to stay 1 for the file to pass the size check.
        for (size_t i = 4; i < file.size(); i++)
            file[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 13);
    };
    for (uint32_t seed : {1u, 77u}) {
        fill(seed);
        ASSERT_EQ(PLAYERDB_Attach(file.data(), static_cast<long>(file.size())), PLAYERDB_OK);
        for (int id : {0, 1, 500, 824}) {
            // Both starting patterns are needed. A packer that wrongly cleared a field without a
            // source would pass with zeroes alone, and one that wrongly set its bits would pass
            // with ones alone.
            for (uint8_t start : {0x00, 0xFF}) {
                PLAYERCARDSTRUCT byid, packed;
                memset(&byid, start, sizeof byid);
                memset(&packed, start, sizeof packed);
                PLAYERDB_GetCard(id, &byid);
                PLAYERDB_PackCard(&packed, PLAYERDB_Record(id));
                EXPECT_EQ(memcmp(&byid, &packed, sizeof byid), 0) << "seed " << seed << " id " << id;
            }
        }
        // Id 0 alone, the one pitcher in this file; the other ids have no ratings to compare.
        for (uint8_t start : {0x00, 0xFF}) {
            PITCHRATINGSTRUCT byid, packed;
            memset(&byid, start, sizeof byid);
            memset(&packed, start, sizeof packed);
            ASSERT_EQ(PLAYERDB_GetPitcherRatings(0, &byid), PLAYERDB_RATINGBYTES);
            PLAYERDB_PackPitcherRatings(&packed, PLAYERDB_Record(0));
            EXPECT_EQ(memcmp(&byid, &packed, sizeof byid), 0) << "seed " << seed;
        }
    }
}

TEST_F(PlayerFileFields, NamesAndPhotos)
{
    // No terminator is copied; the zeroes already in the file end both names.
    memcpy(pitcher(), "Walt", 4);
    memcpy(pitcher() + 16, "Tullridge", 9);
    // A name that fills its field without a terminator is cut at 15.
    memset(last(), 'A', 16);
    // The two names touch, so a reader that missed the end of the first field would run on into
    // the Bs.
    memset(last() + 16, 'B', 16);
    KIT_SetPlayerField(last(), 21, 0, 777);
    ASSERT_EQ(PLAYERDB_Attach(file.data(), static_cast<long>(file.size())), PLAYERDB_OK);

    char text[PLAYERDB_FULLNAMEBYTES];
    PLAYERDB_GetName(0, text);
    EXPECT_STREQ(text, "Walt Tullridge");
    PLAYERDB_GetName(824, text);
    // 15 letters, a space and 15 letters make 31 characters, which with the NUL fill the 32-byte
    // buffer exactly.
    EXPECT_EQ(std::string(text), std::string(15, 'A') + " " + std::string(15, 'B'));
    // An id without a record gives an empty string, without even the separating space.
    PLAYERDB_GetName(-1, text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(PLAYERDB_GetPhotoNumber(824), 777);
    // From 825 up the id itself comes back as the photo number, with no record looked up; 825 is
    // the first such id.
    EXPECT_EQ(PLAYERDB_GetPhotoNumber(900), 900);
    EXPECT_EQ(PLAYERDB_GetPhotoNumber(825), 825);
}

TEST(PlayerFileCheck, OnlyTheExactSizeForACountOfUpTo344Passes)
{
    struct {
        int32_t pitchers;
        long delta; // bytes beyond the size the count calls for
        int result;
    } cases[] = {
        {0, 0, PLAYERDB_OK},         {344, 0, PLAYERDB_OK},         {340, 0, PLAYERDB_OK},
        {340, -1, PLAYERDB_BADSIZE}, {340, 1, PLAYERDB_BADSIZE},    {340, 12, PLAYERDB_BADSIZE},
        {340, -376, PLAYERDB_BADSIZE}, {345, 0, PLAYERDB_BADCOUNT}, {-1, 0, PLAYERDB_BADCOUNT},
        {0x7FFFFFFF, 0, PLAYERDB_BADCOUNT},
    };
    for (const auto &c : cases) {
        // A count outside 0 to 344 has no meaningful file size, and the formula would give a
        // negative or enormous one, so those cases use 1000 bytes. That is enough to read the
        // count, which is refused before the size is compared.
        long size = (c.pitchers >= 0 && c.pitchers <= 344 ? PLAYERDB_FileSize(c.pitchers) : 1000) + c.delta;
        std::vector<uint8_t> bytes(size, 0);
        memcpy(bytes.data(), &c.pitchers, 4);
        int n;
        EXPECT_EQ(PLAYERDB_CheckFile(bytes.data(), size, &n), c.result) << c.pitchers << " " << c.delta;
        // The count is handed back even when the file is refused, because PLAYERDB_Load quotes it
        // in its messages.
        EXPECT_EQ(n, c.pitchers);
    }
    int n;
    const uint8_t three[3] = {};
    EXPECT_EQ(PLAYERDB_CheckFile(three, 3, &n), PLAYERDB_TOOSHORT);
    EXPECT_EQ(PLAYERDB_CheckFile(nullptr, 0, &n), PLAYERDB_TOOSHORT);
    // A refused file leaves nothing attached.
    EXPECT_EQ(PLAYERDB_Attach(three, 3), PLAYERDB_TOOSHORT);
    // PLAYERDB_Attach checks the bytes before it frees anything, so this holds because nothing was
    // attached before. After a good attach, a refused one would leave the earlier file in place.
    EXPECT_FALSE(PLAYERDB_Loaded());
    PLAYERCARDSTRUCT card;
    memset(&card, 0xFF, sizeof card);
    PLAYERDB_GetCard(0, &card);
    // With no file attached, id 0 is treated like a bad id and the caller's card is zeroed, not
    // left as it was.
    EXPECT_EQ(card.words[1], 0u);
}

// ---------------------------------------------------------------------------
// Loading the file.

using PlayerLoad = LeagueFolderTest;

TEST_F(PlayerLoad, LoadsTheKitsFileThroughItsChecksum)
{
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    EXPECT_EQ(PLAYERDB_PitcherCount(), builtinpitchers);
    char name[PLAYERDB_FULLNAMEBYTES];
    PLAYERDB_GetName(824, name);
    // An empty name would still read as one space, so a length above 3 shows that real text came
    // from the last record.
    EXPECT_GT(strlen(name), 3u);
    PLAYERDB_Free();
    EXPECT_FALSE(PLAYERDB_Loaded());
    PLAYERDB_Free(); // nothing loaded: nothing to do
}

TEST_F(PlayerLoad, BadFilesAreRefusedWithAClearMessage)
{
    // Each bad file is made to fail at one particular step. Truncated, oversized and miscounted
    // bytes get their checksum after the damage, so they load and are refused by the database's
    // own checks.
    KITBYTES good = KIT_PlayersFile();
    KITBYTES manypitchers = good;
    manypitchers[0] = 0x90; // 400
    manypitchers[1] = 0x01;
    KITBYTES corrupted = KIT_WithCrcf(good);
    // Done after the checksum is added, so that it no longer matches. Byte 5000 lies inside the
    // record of pitcher 6 (5000 - 4 = 6 x 800 + 196), so the count and size stay right and only
    // the checksum can tell.
    corrupted[5000] ^= 0x40;
    long size = PLAYERDB_FileSize(builtinpitchers);
    // The sizes quoted are those of the loaded block, which no longer includes the checksum
    // trailer.
    std::string truncated = "IS " + std::to_string(size - 100) + " BYTES, EXPECTED " + std::to_string(size) + " FOR";
    std::string oversized = "IS " + std::to_string(size + 1) + " BYTES, EXPECTED " + std::to_string(size) + " FOR";
    struct {
        const char *what;
        KITBYTES bytes;
        int checks; // the library's check switch
        std::string message;
    } cases[] = {
        {"truncated", KIT_WithCrcf(KITBYTES(good.begin(), good.end() - 100)), 0, truncated},
        {"oversized", KIT_WithCrcf([&] { KITBYTES b = good; b.push_back(0); return b; }()), 0, oversized},
        {"no count", KIT_WithCrcf(KITBYTES{1, 2}), 0, "TOO SHORT: 2 BYTES"},
        {"count", KIT_WithCrcf(manypitchers), 0, "HAS 400 PITCHERS, ALLOWED 0 TO 344"},
        {"checksum", corrupted, 0, "PLAYERDB_Load - CANNOT LOAD FILE 'zplayers.att'"},
        {"checksum, checks on", corrupted, 1, "CRC FOR FILE 'zplayers.att' DOES NOT MATCH"},
        {"empty", KITBYTES{}, 0, "CANNOT LOAD FILE"},
    };
    for (auto &c : cases) {
        write("zplayers.att", c.bytes);
        FatalHookScope scope;
        // The switch is a global of the library, so it is put back after each case. The same
        // corrupted file is tried with it off and on: off, the loader's own message is expected,
        // on, the library's about the CRC.
        int keep = checkswitch;
        checkswitch = c.checks;
        try {
            PLAYERDB_Load();
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const FatalError &e) {
            // Looks for a fragment only; the rest of the message may change without breaking the
            // test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        checkswitch = keep;
        // PLAYERDB_Load frees the old database first and a refused block is never attached, so
        // both queries must find nothing.
        EXPECT_FALSE(PLAYERDB_Loaded()) << c.what;
        EXPECT_EQ(PLAYERDB_Record(0), nullptr) << c.what;
    }
}

// A player file larger than any can be, or past 2 GiB, is said to be too
// large, with its size, before memory is asked for it (sparse files:
// nothing of them is read).
TEST_F(PlayerLoad, AFileTooLargeIsSaidToBeSo)
{
    // The same limit PLAYERDB_Load works out: the size grows by 800 - 376 = 424 bytes for each
    // pitcher, so the largest file is the one with 344.
    long most = PLAYERDB_FileSize(PLAYERDB_MAXPITCHERS) + CRCF_TRAILERSIZE;
    // One byte over the limit, then a size that still fits an int, then 4 GiB, which does not. The
    // last cannot be compared with the limit by the loader, so its message comes from filefault
    // and names 2147483647 as the most.
    struct {
        uintmax_t size;
        std::string said;
    } cases[] = {
        {(uintmax_t)most + 1, "PLAYERDB_Load - CANNOT LOAD FILE 'zplayers.att': IT IS TOO LARGE (" +
                                  std::to_string(most + 1) + " BYTES, AT MOST " + std::to_string(most) + ")\n"},
        {2147483000u, "PLAYERDB_Load - CANNOT LOAD FILE 'zplayers.att': IT IS TOO LARGE (2147483000 BYTES, AT MOST " +
                          std::to_string(most) + ")\n"},
        {4294967296u, "PLAYERDB_Load - CANNOT LOAD FILE 'zplayers.att': IT IS TOO LARGE (4294967296 BYTES, AT MOST "
                      "2147483647)\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.size);
        write("zplayers.att", KITBYTES());
        // Extending an empty file gives it the size without writing the contents.
        std::filesystem::resize_file("zplayers.att", c.size);
        FatalHookScope scope;
        int keep = checkswitch;
        checkswitch = 0;
        try {
            PLAYERDB_Load();
            ADD_FAILURE() << "loaded";
        } catch (const FatalError &e) {
            // The whole text is compared here, since the size and the limit in it are what is
            // being tested.
            EXPECT_EQ(std::string(e.what()), c.said);
        }
        checkswitch = keep;
        EXPECT_FALSE(PLAYERDB_Loaded());
    }
}

TEST_F(PlayerLoad, AMissingFileIsFatal)
{
    // Nothing has been put in the folder. The hook makes the fatal error an exception the test can
    // catch.
    FatalHookScope scope;
    checkswitch = 0;
    EXPECT_THROW(PLAYERDB_Load(), FatalError);
    EXPECT_FALSE(PLAYERDB_Loaded());
}

TEST_F(PlayerLoad, ReloadingKeepsOneCopy)
{
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    // The second load must free the first block before asking for its own; if the old copy stayed,
    // the largest free block would shrink. PLAYERDB_Load records the block only after
    // PLAYERDB_Attach succeeds, because attaching calls PLAYERDB_Free, which would otherwise give
    // back the block just loaded.
    int32_t free = largestfreeblock();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    EXPECT_EQ(largestfreeblock(), free);
}

// A second memory start-up in one process (a tool running one game after
// another) drops the database with the old pool: it is not left pointing
// into freed memory, and loading again works.
TEST_F(PlayerLoad, ANewMemoryStartUpDropsTheDatabase)
{
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    // Starting memory again runs the exit hook that PLAYERDB_Load registered, PLAYERDB_Free, and
    // that is what empties the database.
    ASSERT_NE(initmem(), 0);
    EXPECT_FALSE(PLAYERDB_Loaded());
    ASSERT_EQ(PLAYERDB_Load(), 1);
    EXPECT_TRUE(PLAYERDB_Loaded());
}

// ---------------------------------------------------------------------------
// Cards and ratings.

namespace {

// A bare record with no file behind it, for the packers and builders that take a record pointer.
// It has a pitcher's full 800 bytes so that any selector can be set. Tests that loop over cases
// must clear it themselves.
struct RecordTest : ::testing::Test {
    uint8_t record[PLAYERDB_PITCHERBYTES] = {};
    void set(int sel, uint32_t value, int split = 0) { KIT_SetPlayerField(record, sel, split, value); }
};

} // namespace

using PlayerCard = RecordTest;

TEST_F(PlayerCard, EachFieldComesFromItsSelector)
{
    // Card field, attribute selector.
    const int sources[][2] = {
        {0, 13},  {1, 14},  {2, 15},  {4, 7},   {5, 9},   {6, 1},   {7, 5},   {8, 18},  {9, 2},
        {10, 12}, {11, 6},  {12, 16}, {27, 17}, {15, 59}, {16, 60}, {17, 61}, {18, 62}, {33, 47},
        {19, 68}, {20, 64}, {21, 65}, {22, 66}, {28, 10}, {30, 44}, {23, 69}, {26, 0},  {31, 45},
        {32, 46}, {13, 22}, {29, 43}, {34, 48}, {35, 49}, {36, 50}, {37, 51}, {38, 52}, {39, 53},
        {40, 54}, {41, 55}, {43, 57}, {44, 58}, {14, 23}, {45, 67},
    };
    // The table covers 42 of the 46 card fields. Missing are the weight, which has its own test
    // below, and 24, 25 and 42, which have no source in the record.
    for (const auto &s : sources) {
        memset(record, 0, sizeof record);
        set(8, 150); // a weight that packs as it stands
        set(s[1], 0xFFFFFFFFu);
        PLAYERCARDSTRUCT card = {};
        PLAYERDB_PackCard(&card, record);
        // Reading the source's full maximum shows that the card field is wide enough to hold it
        // uncut.
        EXPECT_EQ(PLAYERDB_CardField(&card, s[0]), maxof(s[1], 0)) << "card field " << s[0];
        for (int f = 0; f < CARD_FIELDS; f++) {
            // The weight is skipped because it is 150 in each round, not zero.
            if (f != s[0] && f != CARD_WEIGHT) {
                EXPECT_EQ(PLAYERDB_CardField(&card, f), 0) << "card field " << f << " from sel " << s[1];
            }
        }
    }
}

TEST_F(PlayerCard, FieldsWithoutASourceKeepWhatTheCardHeld)
{
    PLAYERCARDSTRUCT card;
    memset(&card, 0xFF, sizeof card);
    PLAYERDB_PackCard(&card, record);
    // All ones as they were: 511 is nine bits, 63 six and 3 two. The jersey number has a source,
    // so the record's zero replaces its ones.
    EXPECT_EQ(PLAYERDB_CardField(&card, CARD_INJURYDAYS), 511);
    EXPECT_EQ(PLAYERDB_CardField(&card, CARD_INJURYTYPE), 63);
    EXPECT_EQ(PLAYERDB_CardField(&card, 42), 3);
    EXPECT_EQ(PLAYERDB_CardField(&card, CARD_JERSEY), 0);
    EXPECT_EQ(PLAYERDB_CardField(&card, 46), 0); // no such field
    EXPECT_EQ(PLAYERDB_CardField(&card, -1), 0);
}

TEST_F(PlayerCard, AWeightByteBelow100StandsFor256More)
{
    // The byte covers weights 100 to 355: 100 to 255 stand for themselves and 0 to 99 for 256 to
    // 355, so 99 becomes 355. The card's field needs nine bits for that.
    const int cases[][2] = {{99, 355}, {100, 100}, {0, 256}, {255, 255}, {180, 180}};
    for (const auto &c : cases) {
        set(8, c[0]);
        PLAYERCARDSTRUCT card = {};
        PLAYERDB_PackCard(&card, record);
        EXPECT_EQ(PLAYERDB_CardField(&card, CARD_WEIGHT), c[1]) << c[0];
    }
}

TEST_F(PlayerCard, RatingsComeFromTheirSelectors)
{
    // Ratings code, attribute selector.
    const int sources[][2] = {
        {52, 109}, {53, 110}, {54, 111}, {55, 113}, {64, 121}, {65, 122}, {66, 123}, {57, 114},
        {58, 116}, {59, 117}, {60, 119}, {56, 115}, {61, 120}, {62, 112}, {79, 88},  {67, 124},
        {80, 89},  {81, 92},  {82, 93},  {77, 134}, {83, 94},  {84, 95},  {85, 96},  {86, 97},
        {63, 108}, {68, 125}, {69, 126}, {70, 127}, {71, 128}, {72, 129}, {73, 130}, {74, 131},
        {75, 132}, {76, 133}, {87, 98},  {88, 99},  {89, 100}, {90, 101}, {91, 102}, {92, 103},
        {93, 106}, {94, 107}, {95, 90},  {96, 91},  {78, 135},
    };
    // The 45 codes from 52 to 96, each with its own selector.
    for (const auto &s : sources) {
        memset(record, 0, sizeof record);
        set(s[1], 0xFFFFFFFFu);
        PITCHRATINGSTRUCT r = {};
        PLAYERDB_PackPitcherRatings(&r, record);
        EXPECT_EQ(PLAYERDB_PitcherField(&r, s[0]), maxof(s[1], 0)) << "code " << s[0];
        // Starts at 47 because code 46, the current energy, is worked out from stamina and is not
        // zero when selector 110 is the one set.
        for (int code = 47; code <= 96; code++) {
            if (code != s[0]) {
                EXPECT_EQ(PLAYERDB_PitcherField(&r, code), 0) << "code " << code << " from sel " << s[1];
            }
        }
    }
    // '/' to '3' have no source and keep what they held.
    PITCHRATINGSTRUCT r;
    memset(&r, 0xFF, sizeof r);
    memset(record, 0, sizeof record);
    PLAYERDB_PackPitcherRatings(&r, record);
    // The kept ones show the widths: one bit for codes 47 and 51, five for 50. Stamina, code 53,
    // is overwritten with the record's zero.
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 47), 1);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 50), 31);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 51), 1);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 53), 0);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 45), 0); // outside '.' to '`'
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 97), 0);
}

TEST_F(PlayerCard, FullEnergyIsStaminaTimes255Over99)
{
    // 127 is the largest stamina the field holds: a full byte, not a wrap.
    const int cases[][2] = {{50, 128}, {99, 255}, {0, 0}, {1, 2}, {98, 252}, {127, 255}};
    for (const auto &c : cases) {
        set(110, c[0]);
        PITCHRATINGSTRUCT r = {};
        PLAYERDB_PackPitcherRatings(&r, record);
        EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_ENERGY), c[1]) << c[0];
        // Also read straight from the word, since the energy's place in the lowest byte is part of
        // the layout.
        EXPECT_EQ(r.words[0] & 0xFF, static_cast<uint32_t>(c[1])) << "byte 0";
    }
}

TEST_F(PlayerLoad, CardsAndRatingsByIdGuardTheirIds)
{
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    // Ids below zero and from 825 up have no record; the card is filled with ones first so that
    // the zeroes must come from the call.
    for (int id : {-1, -32768, 825, 826, 5000}) {
        PLAYERCARDSTRUCT card;
        memset(&card, 0xFF, sizeof card);
        PLAYERDB_GetCard(id, &card);
        for (uint32_t w : card.words)
            EXPECT_EQ(w, 0u) << id;
    }
    // A position player has no ratings: the output is left alone.
    PITCHRATINGSTRUCT r;
    memset(&r, 0x5A, sizeof r);
    // The id equal to the pitcher count is the first position player, so this and the last pitcher
    // below test both sides of the boundary.
    for (int id : {builtinpitchers, 824, -1}) {
        EXPECT_EQ(PLAYERDB_GetPitcherRatings(id, &r), 0);
        for (uint32_t w : r.words)
            EXPECT_EQ(w, 0x5A5A5A5Au) << id;
    }
    EXPECT_EQ(PLAYERDB_GetPitcherRatings(builtinpitchers - 1, &r), PLAYERDB_RATINGBYTES);
    EXPECT_GT(PLAYERDB_PitcherField(&r, PITCH_STAMINA), 0);
    PITCHSTATSTRUCT p;
    memset(&p, 0x5A, sizeof p);
    // Like the ratings, a pitching record asked for a position player leaves the caller's words
    // alone.
    PLAYERDB_GetPitchingRecord(824, &p, 1);
    EXPECT_EQ(p.words[0], 0x5A5A5A5Au);
}

// ---------------------------------------------------------------------------
// Last season's records.

using PlayerSeason = RecordTest;

TEST_F(PlayerSeason, BattingRecordTakesTheRowsAndTheFixedFields)
{
    // Batting stat, row selector.
    const int batting[][2] = {{0, 136}, {1, 137}, {2, 138}, {3, 139}, {4, 140}, {5, 141}, {6, 143}, {7, 144},
                              {8, 145}, {9, 146}, {10, 147}, {11, 148}, {12, 149}, {13, 150}, {14, 151}, {17, 142}};
    // Each value names its stat and split, and is small enough not to reach a field's limit:
    // sacrifice flies go up to 3 + 10 + 13 = 26, below the 31 they hold.
    for (int split = 0; split < 14; split++)
        for (const auto &b : batting)
            set(b[1], 3 + b[0] + split, split);
    // Fielding and hit-chart stat, fixed selector.
    const int fielding[][2] = {{23, 70}, {24, 71}, {25, 72}, {26, 73}, {27, 74}, {29, 75}, {30, 76}, {31, 77}, {32, 40},
                               {33, 41}, {34, 42}, {35, 37}, {36, 38}, {37, 39}, {38, 34}, {39, 35}, {40, 36}};
    for (const auto &f : fielding)
        set(f[1], f[0] - 20);

    BATSTATSTRUCT all, overall;
    PLAYERDB_BuildBattingRecord(&all, record, 1);
    // Starts as ones, so the zeroes expected in the other splits show that the builder clears rows
    // it does not fill.
    memset(&overall, 0xFF, sizeof overall);
    PLAYERDB_BuildBattingRecord(&overall, record, 0);
    for (int split = 0; split < 14; split++)
        for (const auto &b : batting) {
            EXPECT_EQ(STATS_GetBatting(&all, b[0], split), 3 + b[0] + split) << b[0] << "/" << split;
            EXPECT_EQ(STATS_GetBatting(&overall, b[0], split), split == 0 ? 3 + b[0] : 0) << b[0] << "/" << split;
        }
    // Fielding and hit-chart values come from fixed fields with no split, so they are there
    // whether or not all rows were asked for.
    for (const auto &f : fielding) {
        EXPECT_EQ(STATS_GetBatting(&all, f[0], 0), f[0] - 20) << f[0];
        EXPECT_EQ(STATS_GetBatting(&overall, f[0], 0), f[0] - 20) << f[0];
    }
    // Only the overall row was built: a split row reads zero.
    EXPECT_EQ(STATS_RowGet(overall.words + STATS_FIELDINGWORDS + STATS_ROWWORDS * 5, 1), 0);
    // Read from the raw words: the fielding words come first, then one row per split, here split
    // 5. Stat 1 holds 3 + 1 + 5 = 9.
    EXPECT_EQ(STATS_RowGet(all.words + STATS_FIELDINGWORDS + STATS_ROWWORDS * 5, 1), 3 + 1 + 5);
    EXPECT_EQ(STATS_GetBatting(&all, 28, 0), 0); // days on the disabled list: not in the file
}

TEST_F(PlayerSeason, WiderFileFieldsSaturateInTheRecord)
{
    set(142, 600); // strikeouts: 10 bits in the file, 9 in the record
    set(147, 100); // sacrifice flies: 7 bits in the file, 5 in the record
    BATSTATSTRUCT b;
    PLAYERDB_BuildBattingRecord(&b, record, 0);
    // A value too large stops at the field's maximum instead of losing its high bits: 600 cut to
    // nine bits would read 88, and 100 cut to five would read 4.
    EXPECT_EQ(STATS_GetBatting(&b, 17, 0), 511);
    EXPECT_EQ(STATS_GetBatting(&b, 10, 0), 31);
}

TEST_F(PlayerSeason, PitchingRecordWithBlownSavesAndBattingAgainst)
{
    struct {
        // Blown saves are opportunities less saves, never below zero: 20 - 15 gives 5, while 10
        // opportunities with 12 saves give 0.
        int opportunities, saves, blown;
    } cases[] = {{20, 15, 5}, {0, 0, 0}, {15, 15, 0}, {10, 12, 0}};
    for (const auto &c : cases) {
        // Needed because the record is shared by all the cases of this loop.
        memset(record, 0, sizeof record);
        for (int split = 14; split < 20; split++) {
            set(158, c.opportunities, split);
            set(156, c.saves, split);
            set(154, split, split);   // wins
            set(161, 600 + split, split); // outs
        }
        set(164, 31); // games started, the same in every row
        set(137, 700, 20); // at bats against, overall
        set(137, 300, 25);
        PITCHSTATSTRUCT all, overall;
        PLAYERDB_BuildPitchingRecord(&all, record, 1);
        PLAYERDB_BuildPitchingRecord(&overall, record, 0);
        for (int split = 14; split < 20; split++) {
            EXPECT_EQ(STATS_GetPitching(&all, 50, split), c.blown) << c.opportunities << "/" << c.saves;
            EXPECT_EQ(STATS_GetPitching(&all, 49, split), c.saves);
            // Stat 63 follows saves plus blown saves, not the file's own count of opportunities:
            // in the last case it is 12 though the file says 10.
            EXPECT_EQ(STATS_GetPitching(&all, 63, split), c.saves + c.blown);
            EXPECT_EQ(STATS_GetPitching(&all, 47, split), split);
            EXPECT_EQ(STATS_GetPitching(&all, 54, split), 600 + split);
            EXPECT_EQ(STATS_GetPitching(&all, 51, split), 31);
        }
        EXPECT_EQ(STATS_GetPitching(&overall, 51, 14), 31);
        // Pitching rows start at split 14, so the third row is split 16.
        EXPECT_EQ(STATS_RowGet(overall.words + STATS_ROWWORDS * 2, 51), 0); // split 16 not built
        EXPECT_EQ(STATS_GetPitching(&all, 1, 20), 700);
        EXPECT_EQ(STATS_GetPitching(&all, 1, 25), 300);
        // The overall row against batters, split 20, is built even when the other splits are not
        // asked for.
        EXPECT_EQ(STATS_GetPitching(&overall, 1, 20), 700);
        EXPECT_EQ(STATS_RowGet(overall.words + 30 + STATS_ROWWORDS * 5, 1), 0); // split 25 not built
    }
}
