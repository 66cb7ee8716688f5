/*
 * Exercises the user records from the byte layout up to the screen. The file tests build packed
 * files by hand and read them both through USERREC_Load and straight through USERREC_ParseFile, so
 * the two must agree on each refusal. The counting tests start from one game that counts, change a
 * single fact and read the flags left in gamesettings. The later tests compare results with a
 * record and check the rows made for display, and the last one runs the whole screen and reads the
 * saved file back. The flags are global and sticky, so the table tests set the mode again for each
 * case.
 */
#include <filesystem>

#include "game/league/btree.h"
#include "game/league/savetest.h"
#include "game/league/season.h"
#include "game/league/userrec.h"
#include "game/fe/fe.h"
#include "game/records/install.h"
#include "lib/font/font.h"
#include "lib/gfx/window.h"
#include "lib/sys/mouse.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "tools/datakit/fescreens.h"

namespace {

// The tests write and look for the file by this path, while USERREC_Load and USERREC_Save go
// through the installation's user folder; both must lead to the same file.
const char *const USERFILE = "user/userrec.bin";

// A finished nine-inning game that counts: one human side (the noted one)
// in plain control on preset 2, no created players.
USERRECFACTSSTRUCT countinggame()
{
    // Zero is the harmless value for each fact that can disqualify, such as demo, linked or
    // hiddencode, so only what a counting game needs is filled in below.
    USERRECFACTSSTRUCT f = {};
    f.gamekind = GAMEMODE_EXHIBITION;
    f.runstate = RUNSTATE_ENDED;
    f.innings = 9;
    f.preset2 = 1;
    // Side 0 is a real side, so the zeroed slots would read as eight human players; they have to
    // be set to none before slot 0 gets its side.
    for (int &side : f.sides)
        side = CONTROLSIDE_NONE;
    // Must equal the userrecside that the fixture notes, or no game built on these facts counts.
    f.sides[0] = 1;
    f.clubs[0] = 4;
    f.clubs[1] = 9;
    f.maxplayerid = 799;
    f.derbybatterid = 12;
    return f;
}

// Builds a file by the same steps as USERREC_Save but without its checks. A smaller plainsize
// gives a file whose CRC and stream are in order but whose record is too short, which the size
// test alone must catch.
SAVEBYTES filebytes(const USERRECORDSTRUCT &record, int plainsize = USERREC_BYTES)
{
    SAVEBYTES plain(USERREC_BYTES);
    serialput(plain.data(), record);
    // Cut only after serialput, which needs room for the full record.
    plain.resize(plainsize);
    USERREC_Scramble(plain.data(), (int)plain.size());
    SAVEBYTES out(4 + btreepackbound((int)plain.size()));
    int n = btreeencode(plain.data(), (int)plain.size(), out.data() + 4, (int)out.size() - 4, nullptr);
    // The buffer was sized for the worst case; the file ends where the stream does.
    out.resize(4 + n);
    uint16_t crc = memcrc(out.data() + 4, n);
    out[0] = (uint8_t)crc;
    out[1] = (uint8_t)(crc >> 8);
    out[2] = out[3] = 0;
    return out;
}

// Renews the CRC after a change to the packed bytes, so that the file passes the CRC test and the
// check behind it is the one that refuses. Bytes 2 and 3 are left alone and stay 0 from filebytes.
void setcrc(SAVEBYTES &b)
{
    uint16_t crc = memcrc(b.data() + 4, (long)b.size() - 4);
    b[0] = (uint8_t)crc;
    b[1] = (uint8_t)(crc >> 8);
}

} // namespace

// Each test begins with record keeping on in PRO mode, the game and season flags clear, and side 1
// noted, which is the side countinggame puts in slot 0.
class UserRecTest : public SaveFolderTest {
protected:
    void SetUp() override
    {
        SaveFolderTest::SetUp();
        USERREC_SetMode(USERRECMODE_PRO);
        gamesettings.userrecside = 1;
    }
};

// Sets one field near the end of each table, so a wrong entry size or dimension anywhere before it
// moves the byte. The last check lands at 6056 + 920 + 92 + 88 = 7156, the final four-byte word of
// the 7,160.
TEST(UserRecLayout, EveryFieldAtItsOffset)
{
    EXPECT_EQ(serialsize<USERRECORDSTRUCT>(), 7160u);
    static USERRECORDSTRUCT r;
    memset(&r, 0, sizeof r);
    r.version = 288;
    r.identity[2] = 0x01020304;
    r.derby[2].set = 7;
    r.season[3][7][1].value = 0x0A0B0C0D;
    r.game[5][1].set = 9;
    uint8_t b[USERREC_BYTES];
    serialput(b, r);
    // 288 is 0x0120, stored low byte first.
    EXPECT_EQ(b[0], 0x20);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[12], 0x04);
    EXPECT_EQ(b[28 + 2 * 132 + 128], 7);
    // A length takes 8 categories of 2 modes of 88 bytes, 1,408 in all, and a category 176; the
    // value lies 80 bytes into the entry.
    EXPECT_EQ(b[424 + 1408 * 3 + 176 * 7 + 88 + 80], 0x0D);
    EXPECT_EQ(b[6056 + 184 * 5 + 92 + 88], 9);
}

TEST(UserRecFile, ScramblingIsItsOwnInverseAndSwapsHalvesAfterTheXor)
{
    // All 256 byte values go through, so the way back is proved for each possible byte.
    uint8_t b[256];
    for (int i = 0; i < 256; i++)
        b[i] = (uint8_t)i;
    USERREC_Scramble(b, 256);
    EXPECT_EQ(b[0], 0xD6); // 0x00 ^ 0x6d = 0x6d, halves swapped
    EXPECT_EQ(b[0x6D], 0x00);
    USERREC_Unscramble(b, 256);
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(b[i], i);
}

TEST_F(UserRecTest, AMissingFileIsCreatedWithAnIdentityAndRecordsRoundTrip)
{
    USERRECORDSTRUCT r;
    // Nothing has been saved yet, so this load takes the path that makes the identity and writes
    // the first file.
    ASSERT_EQ(USERREC_Load(&r), USERREC_OK);
    ASSERT_TRUE(std::filesystem::exists(USERFILE));
    EXPECT_NE(r.identity[0] | r.identity[1] | r.identity[2], 0u);
    char id[32];
    USERREC_IdentityText(&r, id);
    EXPECT_EQ(strlen(id), 26u);

    // Leaves the identity as it is, so the round trip below covers the one made by the first load.
    USERREC_InitRecord(&r);
    EXPECT_EQ(r.season[2][USERSEASON_ERA][1].value, USERREC_NOERA);
    strcpy(r.game[USERGAME_HITS][0].username, "Casey");
    r.game[USERGAME_HITS][0].value = 17;
    r.derby[USERDERBY_LONGEST].value = 488;
    ASSERT_EQ(USERREC_Save(&r), USERREC_OK);
    USERRECORDSTRUCT back;
    ASSERT_EQ(USERREC_Load(&back), USERREC_OK);
    EXPECT_EQ(back.version, 288);
    // Comparing the serialized bytes covers each stored field at once, names and identity
    // included.
    SAVEBYTES a(USERREC_BYTES), b(USERREC_BYTES);
    serialput(a.data(), r);
    serialput(b.data(), back);
    EXPECT_EQ(a, b);
}

TEST_F(UserRecTest, DamagedFilesAreRefusedByTheirCodes)
{
    USERRECORDSTRUCT r = {};
    USERREC_InitRecord(&r);
    SAVEBYTES good = filebytes(r);
    // No load or save has run yet to make the folder, and the cases write their files into it
    // directly.
    std::filesystem::create_directory("user");

    // Every size a save can write loads; one byte more is refused.
    SAVEBYTES full = good;
    // Pads the file behind the end of its stream up to 14,324 bytes. It must still load, since the
    // unpacked size is judged from the stream and not from the length of the file.
    full.resize(USERREC_FILEMAX, 0x55);
    setcrc(full);
    SAVEBYTES over = full;
    over.push_back(0x55);
    setcrc(over);
    SAVEBYTES wrongcrc = good;
    // Changes the stored CRC and not the data, so this case alone stops at the CRC test.
    wrongcrc[0] ^= 1;
    SAVEBYTES damaged = good;
    damaged[good.size() - 1] ^= 0xFF; // the end marker
    setcrc(damaged);
    // Four bytes of CRC word and only 16 of the stream.
    SAVEBYTES cut(good.begin(), good.begin() + 20);
    setcrc(cut);
    struct {
        const char *what;
        SAVEBYTES bytes;
        int expected;
    } cases[] = {
        {"as saved", good, USERREC_OK},
        {"the largest file a save writes", full, USERREC_OK},
        {"one byte more", over, USERREC_ESIZE},
        {"empty", {}, USERREC_ESIZE},
        {"three bytes", {1, 2, 3}, USERREC_ESIZE},
        {"wrong CRC", wrongcrc, USERREC_ECRC},
        {"a record one byte short", filebytes(r, USERREC_BYTES - 1), USERREC_ESIZE},
        {"a damaged stream", damaged, USERREC_ESIZE},
        {"a cut stream", cut, USERREC_ESIZE},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file goes through USERREC_Load and the same bytes through the parser. The codes
        // agree though the paths differ: an empty file is refused by the load's own size test,
        // three bytes only by the parser's.
        writebytes(USERFILE, c.bytes);
        USERRECORDSTRUCT loaded;
        EXPECT_EQ(USERREC_Load(&loaded), c.expected);
        USERRECORDSTRUCT parsed;
        // Filled with a pattern so that the ERA value checked below can only have come from the
        // file.
        memset(&parsed, 0xAB, sizeof parsed);
        EXPECT_EQ(USERREC_ParseFile(c.bytes.data(), (int)c.bytes.size(), &parsed), c.expected);
        if (c.expected == USERREC_OK) {
            EXPECT_EQ(parsed.season[0][USERSEASON_ERA][0].value, USERREC_NOERA);
        }
    }
}

TEST_F(UserRecTest, RecordKeepingWords)
{
    USERREC_SetMode(USERRECMODE_ALLSTAR);
    EXPECT_EQ(gamesettings.userrecmode, 2);
    EXPECT_EQ(gamesettings.userrecgamemode, 2);
    EXPECT_EQ(gamesettings.userrecstartmode, 2);
    EXPECT_EQ(USERREC_GameCounts(), 1);
    USERREC_MarkSimulated();
    EXPECT_EQ(gamesettings.userrecseasonoff, 1);
    USERREC_ClearFlagsIfOn();
    EXPECT_EQ(gamesettings.userrecseasonoff, 0);
    // Not a mode, so it must switch record keeping off rather than be stored.
    USERREC_SetMode(7);
    EXPECT_EQ(gamesettings.userrecmode, 0);
    EXPECT_EQ(USERREC_GameCounts(), 0);
    USERREC_ClearFlagsIfOn();
    EXPECT_EQ(USERREC_GameCounts(), 0) << "record keeping is off";

    // The noted side is the first controller slot with one.
    gamestate.play.b[PLAY_CONTROLSIDE + 3] = 0;
    // Two slots hold sides, and the lower slot must win. It holds side 0, which also shows that 0
    // is taken as a side and not as none.
    gamestate.play.b[PLAY_CONTROLSIDE + 5] = 1;
    USERREC_SetMode(USERRECMODE_PRO);
    USERREC_FindUserSide();
    EXPECT_EQ(gamesettings.userrecside, 0);
    EXPECT_EQ(USERREC_GameCounts(), 1);
    // With no human side left, the search itself must take both the game and the season out.
    gamestate.play.b[PLAY_CONTROLSIDE + 3] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_CONTROLSIDE + 5] = CONTROLSIDE_NONE;
    USERREC_FindUserSide();
    EXPECT_EQ(USERREC_GameCounts(), 0);
    EXPECT_EQ(gamesettings.userrecseasonoff, 1);
}

// Each case decides twice: at the start with the unchanged facts, which must count, and then as a
// later check with one fact changed. This shows that a rule broken during the game takes it out,
// not just one broken at the start.
TEST_F(UserRecTest, WhichGamesCount)
{
    struct {
        const char *what;
        void (*change)(USERRECFACTSSTRUCT &);
        bool counts;
    } cases[] = {
        {"the plain game", [](USERRECFACTSSTRUCT &) {}, true},
        {"two human sides", [](USERRECFACTSSTRUCT &f) { f.sides[4] = 0; }, false},
        {"the other side", [](USERRECFACTSSTRUCT &f) { f.sides[0] = 0; }, false},
        {"a created player", [](USERRECFACTSSTRUCT &f) { f.maxplayerid = 801; }, false},
        {"seven innings", [](USERRECFACTSSTRUCT &f) { f.innings = 7; }, false},
        {"an attract game", [](USERRECFACTSSTRUCT &f) { f.demo = 1; }, false},
        {"a simulated season game", [](USERRECFACTSSTRUCT &f) { f.seasonsim = 1; }, false},
        {"a linked game", [](USERRECFACTSSTRUCT &f) { f.linked = 1; }, false},
        {"a hidden code", [](USERRECFACTSSTRUCT &f) { f.hiddencode = 1; }, false},
        {"the option byte", [](USERRECFACTSSTRUCT &f) { f.optionflag = 1; }, false},
        {"a slot in another control mode", [](USERRECFACTSSTRUCT &f) { f.slotmodes[0] = 2; }, false},
        {"the settings left the preset", [](USERRECFACTSSTRUCT &f) { f.preset2 = 0; }, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the game and season flags that the case before left set.
        USERREC_SetMode(USERRECMODE_PRO);
        gamesettings.userrecside = 1;
        USERRECFACTSSTRUCT f = countinggame();
        USERREC_DecideGameCounts(1, &f);
        ASSERT_EQ(USERREC_GameCounts(), 1) << "at the start";
        c.change(f);
        USERREC_DecideGameCounts(0, &f);
        EXPECT_EQ(USERREC_GameCounts(), c.counts ? 1 : 0);
        EXPECT_EQ(gamesettings.userrecderbyoff, 1);
        // An exhibition never counts for a season.
        EXPECT_EQ(gamesettings.userrecseasonoff, 1);
    }

    // The game's mode is fixed at its start by the preset then in force.
    USERREC_SetMode(USERRECMODE_PRO);
    USERRECFACTSSTRUCT f = countinggame();
    // Record keeping was started as PRO but the game begins on preset 3. The game takes the
    // ALLSTAR mode and still counts, because the start mode matters only to the season.
    f.preset2 = 0;
    f.preset3 = 1;
    USERREC_DecideGameCounts(1, &f);
    EXPECT_EQ(gamesettings.userrecgamemode, USERRECMODE_ALLSTAR);
    EXPECT_EQ(USERREC_GameCounts(), 1);
    // The settings leave the preset after the start; the game's mode stays ALLSTAR, so preset 3 is
    // what is missed.
    f.preset3 = 0;
    USERREC_DecideGameCounts(0, &f);
    EXPECT_EQ(USERREC_GameCounts(), 0);
}

// The game counts in all three cases and only the season flag differs. The human plays side 0,
// whose club is 4, so a noted club of 5 does not match; with preset 3 the game's mode differs from
// the PRO start mode.
TEST_F(UserRecTest, SeasonGamesCountForTheSeasonOnlyForTheNotedClubInTheStartMode)
{
    struct {
        const char *what;
        int club;
        bool preset3;
        bool seasoncounts;
    } cases[] = {
        {"noted club, start mode", 4, false, true},
        {"another club", 5, false, false},
        {"another mode", 4, true, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for each case, since a new game does not clear the season flag that an earlier
        // case set.
        USERREC_SetMode(USERRECMODE_PRO);
        gamesettings.userrecside = 0;
        gamesettings.userrecclub = c.club;
        USERRECFACTSSTRUCT f = countinggame();
        f.gamekind = GAMEMODE_SEASON;
        f.sides[0] = 0;
        f.preset2 = !c.preset3;
        f.preset3 = c.preset3;
        USERREC_DecideGameCounts(1, &f);
        EXPECT_EQ(USERREC_GameCounts(), 1);
        EXPECT_EQ(gamesettings.userrecseasonoff, c.seasoncounts ? 0 : 1);
    }
}

// Here the change is made before the one decision at the start. That decision clears the derby
// flag first, so no case depends on the one before it.
TEST_F(UserRecTest, WhichDerbiesCount)
{
    struct {
        const char *what;
        void (*change)(USERRECFACTSSTRUCT &);
        bool counts;
    } cases[] = {
        {"the plain derby", [](USERRECFACTSSTRUCT &) {}, true},
        {"a created batter", [](USERRECFACTSSTRUCT &f) { f.derbybatterid = 826; }, false},
        {"edited rosters", [](USERRECFACTSSTRUCT &f) { f.rosteredit = 1; }, false},
        {"rosters from the draft", [](USERRECFACTSSTRUCT &f) { f.rosteredit = f.draft = 1; }, true},
        {"a hidden code", [](USERRECFACTSSTRUCT &f) { f.hiddencode = 1; }, false},
        {"left early", [](USERRECFACTSSTRUCT &f) { f.runstate = RUNSTATE_QUIT; }, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        USERREC_SetMode(USERRECMODE_PRO);
        USERRECFACTSSTRUCT f = countinggame();
        f.gamekind = GAMEMODE_DERBY;
        c.change(f);
        USERREC_DecideGameCounts(1, &f);
        EXPECT_EQ(gamesettings.userrecderbyoff, c.counts ? 0 : 1);
    }
}

TEST_F(UserRecTest, RecordComparisons)
{
    USERRECORDSTRUCT r = {};
    USERREC_InitRecord(&r);
    USERRECDISPLAYSTRUCT d = {};

    // Lowest ERA: 0.00 is no record; lower is; a stored 0 is no record yet.
    int32_t values[USERREC_SEASONCATEGORIES] = {};
    int have[USERREC_SEASONCATEGORIES] = {0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(USERREC_CompareSeason(&r, &d, values, have, 1, 0), 0);
    values[USERSEASON_ERA] = 312;
    EXPECT_EQ(USERREC_CompareSeason(&r, &d, values, have, 1, 0), 1);
    EXPECT_EQ(r.season[1][USERSEASON_ERA][0].value, 312);
    EXPECT_STREQ(d.rows[0].text0, "Lowest ERA");
    EXPECT_STREQ(d.rows[0].text1, "30 game season");
    EXPECT_STREQ(d.rows[0].text2, "PRO MODE");
    EXPECT_STREQ(d.rows[0].text3, "3.12");
    // The row points into the record itself, so a name typed on the screen goes straight into the
    // entry.
    EXPECT_EQ(d.rows[0].name, r.season[1][USERSEASON_ERA][0].username);
    values[USERSEASON_ERA] = 400;
    EXPECT_EQ(USERREC_CompareSeason(&r, &d, values, have, 1, 0), 0);
    // A stored 0, as in a newly created file, would be unbeatable if it were read as an ERA; 400
    // must replace it.
    r.season[1][USERSEASON_ERA][1].value = 0;
    EXPECT_EQ(USERREC_CompareSeason(&r, &d, values, have, 1, 1), 1);

    // A category without a divisor is skipped, whatever its value.
    values[USERSEASON_AVERAGE] = 400;
    have[USERSEASON_AVERAGE] = 0;
    EXPECT_EQ(USERREC_CompareSeason(&r, &d, values, have, 1, 0), 0);

    // Single games: above the stored value only.
    int32_t game[USERREC_GAMECATEGORIES] = {12, 0, 3, 0, 0, 0};
    EXPECT_EQ(USERREC_CompareGame(&r, &d, game, 1, "TIGERS", GAMEMODE_EXHIBITION), 2);
    EXPECT_STREQ(d.rows[d.count - 2].text0, "Most HITS");
    EXPECT_STREQ(d.rows[d.count - 2].text2, "ALLSTAR MODE");
    EXPECT_STREQ(r.game[USERGAME_HITS][1].clubname, "TIGERS");
    EXPECT_EQ(USERREC_CompareGame(&r, &d, game, 1, "TIGERS", GAMEMODE_EXHIBITION), 0);

    // The derby: a computer batter or one without a home run sets nothing.
    USERRECDERBYRESULTSTRUCT result = {{3, 455, 9}, 1, 2, "A BATTER", "PARK 3"};
    // The values alone would set three records, so the 0 here comes from the computer batter; the
    // next check does the same with no home runs.
    result.human = 0;
    EXPECT_EQ(USERREC_CompareDerby(&r, &d, &result), 0);
    result.human = 1;
    result.value[USERDERBY_HOMERUNS] = 0;
    EXPECT_EQ(USERREC_CompareDerby(&r, &d, &result), 0);
    result.value[USERDERBY_HOMERUNS] = 9;
    EXPECT_EQ(USERREC_CompareDerby(&r, &d, &result), 3);
    EXPECT_STREQ(r.derby[USERDERBY_LONGEST].playername, "A BATTER");
    EXPECT_EQ(r.derby[USERDERBY_LONGEST].value, 455);

    // The list holds 14 rows; records beyond them are still kept.
    d.count = USERREC_ROWS;
    game[USERGAME_RUNS] = 5;
    EXPECT_EQ(USERREC_CompareGame(&r, &d, game, 0, "TIGERS", GAMEMODE_EXHIBITION), 3);
    EXPECT_EQ(d.count, USERREC_ROWS);
}

TEST_F(UserRecTest, SeasonRecordsAreCheckedOnlyOnTheFinalDay)
{
    SEASONHEADERSTRUCT *header = LEAGUE_GetSeasonHeader();
    const int club = 6;
    // Days count from 0, so with 18 days the last one is day 17, and day 16 must still find
    // nothing.
    SEASON_SetDayByte(header, SEASONDAY_COUNT, 18);
    SEASON_SetBits(header, SEASONHDR_OPTIONWORD, 4, 3, 1); // the 30-game season
    SEASON_TeamRecord(header, club)[0] = 11;               // wins
    SEASON_TeamRecord(header, club)[7] = 4;                // winning streak
    gamesettings.gamemode = gamesettings.femode = GAMEMODE_SEASON;
    gamesettings.userrecclub = club;
    // Keeps single-game records out of the count, so that found speaks for the season alone.
    gamesettings.userrecgameoff = 1; // the single game is not the point here
    USERRECORDSTRUCT r = {};
    USERRECDISPLAYSTRUCT d = {};

    for (int day : {0, 10, 16, 17}) {
        SCOPED_TRACE(day);
        // A fresh record for each day, so what one day stored cannot hide or pass for the result
        // of another.
        USERREC_InitRecord(&r);
        SEASON_SetDayByte(header, SEASONDAY_CURRENT, day);
        int found = USERREC_CheckRecords(&r, &d, 0);
        EXPECT_EQ(found > 0, day >= 17);
        if (day >= 17) {
            EXPECT_EQ(r.season[1][USERSEASON_WINS][0].value, 11);
            EXPECT_EQ(r.season[1][USERSEASON_STREAK][0].value, 4);
            // No one has batted or pitched: no average, no 0.00 ERA.
            EXPECT_EQ(r.season[1][USERSEASON_ERA][0].set, 0);
            EXPECT_EQ(r.season[1][USERSEASON_AVERAGE][0].set, 0);
        }
    }
    // Not once the season stopped counting.
    USERREC_InitRecord(&r);
    // The day is still the final one and the record is fresh, so the flag is the only reason left
    // for finding nothing.
    gamesettings.userrecseasonoff = 1;
    EXPECT_EQ(USERREC_CheckRecords(&r, &d, 0), 0);
}

// Runs the screen from a finished season game to the saved file, then shows that it neither shows
// nor writes anything when records are off or the game was quit.
TEST_F(UserRecTest, TheScreenSavesNewRecords)
{
    SEASONHEADERSTRUCT *header = LEAGUE_GetSeasonHeader();
    SEASON_SetDayByte(header, SEASONDAY_COUNT, 18);
    SEASON_SetDayByte(header, SEASONDAY_CURRENT, 17);
    SEASON_SetBits(header, SEASONHDR_OPTIONWORD, 4, 3, 0); // the 15-game season
    SEASON_TeamRecord(header, 2)[0] = 14;
    gamesettings.gamemode = gamesettings.femode = GAMEMODE_SEASON;
    gamesettings.userrecclub = 2;
    gamesettings.userrecgameoff = 1;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_ENDED;
    gamestate.play.b[PLAY_CLUB + 0] = 2;
    gamestate.play.b[PLAY_CLUB + 1] = 3;
    // The screen is the front end's: its layout in a front-end folder, a
    // back and a display window, and the user's click on DONE, made before
    // the screen runs and latched until its frames read it.
    ASSERT_EQ(KIT_WriteFrontEnd("."), 1);
    snprintf(installpaths.paths[INSTALLKEY_FRONTEND], sizeof installpaths.paths[0], "frontend");
    ASSERT_EQ(initrow(), 1);
    initfontstate();
    WINDOWSTRUCT *back = createwindow(640, 480, 16, 0), *display = createwindow(640, 480, 16, 0);
    windowback = *back;
    windowdisplay = *display;
    FEINPUT_Init(&feinput);
    pointerstate.maxx = 639;
    pointerstate.maxy = 479;
    platnullinputreset();
    makewinmessagelock();
    // The press and release must be made before USERREC_Screen is called, since the test has no
    // chance to act while the screen runs.
    updatemouse(540, 438, 1, 1); // the window thread handles the press ...
    updatemouse(540, 438, 0, 1); // ... and the release
    // 1 means the screen was left by DONE; leaving through SETUP would give 0.
    EXPECT_EQ(USERREC_Screen(), 1);
    releasewindow();
    // The globals are copies of the two windows, so they are emptied before the windows they were
    // copied from are freed.
    windowback = windowdisplay = WINDOWSTRUCT{};
    freewindow(back);
    freewindow(display);
    freefontstate();
    freerow();
    USERRECORDSTRUCT r;
    ASSERT_EQ(USERREC_Load(&r), USERREC_OK);
    EXPECT_EQ(r.season[0][USERSEASON_WINS][0].value, 14);
    EXPECT_EQ(r.season[0][USERSEASON_WINS][0].set, 1);

    // Nothing is shown or saved with record keeping off or a game left early.
    std::filesystem::remove(USERFILE);
    USERREC_Disable();
    EXPECT_EQ(USERREC_Screen(), 1);
    // Turns record keeping back on, so that in the last call the quit game is what stops the
    // screen.
    USERREC_SetMode(USERRECMODE_PRO);
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    EXPECT_EQ(USERREC_Screen(), 1);
    EXPECT_FALSE(std::filesystem::exists(USERFILE));
}
