/*
 * Checks that each league record's field list, memory layout and stored bytes agree, and that
 * start-up builds the block, settings, top ten and lineups from files in the current folder. The
 * layout tests fill static records of their own and need no files. The LeagueStart tests share the
 * global league block. They either call startleague(), or write the kit and load the player
 * database before calling LEAGUE_Init() themselves. The file tests then replace one file at a time
 * and run LEAGUE_Init() again to see whether it takes the file, starts without it or stops.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "game/league/leaguetest.h"
#include "lib/cmn/fataltest.h"

// ---------------------------------------------------------------------------
// The stored layouts.

namespace {

// Walks a record's field list: every field's stored offset equals its place
// in memory, and the fields tile the record with no gap and no overlap.
template <class T> void checklayout(const char *what)
{
    // Static storage keeps a record as large as the 466712-byte league block off the stack. The
    // walk uses the addresses of its members, not their values.
    static T record;
    // One entry per stored byte: -1 while no field has claimed it, then the index of the field
    // that did.
    std::vector<int> owner(serialsize<T>(), -1);
    int index = 0;
    // The callback gets the member by reference, so its address less the record's gives its place
    // in memory, to compare with the stored offset.
    SERIALFIELDS<T>::each(record, [&](const auto &member, size_t offset) {
        size_t memory = reinterpret_cast<const char *>(&member) - reinterpret_cast<const char *>(&record);
        EXPECT_EQ(memory, offset) << what << " field " << index;
        // decltype(member) is a const reference here, so both are stripped to get the size of the
        // plain stored type.
        size_t size = serialsize<std::remove_cvref_t<decltype(member)>>();
        for (size_t b = offset; b < offset + size; b++) {
            // A failed ASSERT returns from the lambda before owner[b] is touched past its end.
            ASSERT_LT(b, owner.size()) << what << " field " << index << " runs past the end";
            EXPECT_EQ(owner[b], -1) << what << " field " << index << " overlaps field " << owner[b];
            owner[b] = index;
        }
        index++;
    });
    // Looks for gaps once all the fields have claimed their bytes. ASSERT stops at the first
    // unclaimed byte, so a wide gap gives one message and not one per byte.
    for (size_t b = 0; b < owner.size(); b++)
        ASSERT_NE(owner[b], -1) << what << " byte " << b << " belongs to no field";
}

} // namespace

TEST(LeagueLayout, EveryFieldAtItsOffsetAndTheFieldsTileTheRecord)
{
    checklayout<GAMESETTINGSSTRUCT>("settings");
    checklayout<TEAMROWSTRUCT>("roster row");
    checklayout<LINEUPSTRUCT>("lineup");
    checklayout<DERBYTOPTENSTRUCT>("top ten");
    checklayout<DERBYSETUPSTRUCT>("derby set-up");
    checklayout<LEAGUESTRUCT>("league block");
    // The walk measures against serialsize itself, so a field added to both the struct and its
    // list would still tile. These fixed totals catch such a change of the stored size.
    EXPECT_EQ(serialsize<LEAGUESTRUCT>(), 466712u);
    EXPECT_EQ(serialsize<GAMESETTINGSSTRUCT>(), 7552u);
}

// Sets values near the ends of the tables, packs the block and looks for their bytes at absolute
// offsets. Each offset is the table's start, plus entry size times index, plus the place inside
// the entry.
TEST(LeagueLayout, FieldsLandAtTheirStoredBytes)
{
    static LEAGUESTRUCT block;
    memset(&block, 0, sizeof block);
    block.settings.gamelength = 0x11;
    block.settings.gameplayword = 0x12345678;
    block.settings.leadervalues[1][15][2] = -2;
    block.settings.userrecmode = 2;
    block.settings.userrecseasonoff = 0x01020304;
    block.settings.modemenuoption = 0x0A0B0C0D;
    block.rows[3].ids[2] = 0x1234;
    block.batting[849].words[76] = 0xCAFEF00D;
    block.pitching[368].words[0] = 0x01020304;
    block.createdids[1] = -2;
    block.seasonheader.bytes[34307] = 0x77;
    block.energy[368] = 0x99;
    block.jerseys[5] = 0x42;
    block.injurydays[849] = 0x1FF;
    block.topten.entries[9].fourth = 0xBEEF;
    block.derbyextra.format = 1;
    block.derbyextra.controller[7] = -1;
    block.derbyextra.longest[1] = 0x1A2;
    block.derbyextra.total[7] = 0x1234;
    block.lineups[34].nextstarter = -1;
    block.keptlineups[0].players[0] = 0x0102;
    block.credit[35] = 200;
    block.grades[824] = 0x55;
    std::vector<uint8_t> bytes(LEAGUE_BYTES);
    LEAGUE_PackBlock(&block, bytes.data());
    auto at = [&](size_t offset) { return bytes[offset]; };
    // The settings start at byte 20 of the block and take 7552 bytes, so the roster rows follow at
    // 20 + 7552 = 7572.
    EXPECT_EQ(at(20 + 1), 0x11);
    // 0x12345678 has its low byte 0x78 at byte 32 and its high byte 0x12 at byte 35, so numbers
    // are stored low byte first.
    EXPECT_EQ(at(20 + 32), 0x78);
    EXPECT_EQ(at(20 + 35), 0x12);
    // The value is -2, which is 0xFFFE in 16 bits: 0xFE comes first, then 0xFF.
    EXPECT_EQ(at(20 + 300), 0xFE); // leader values end at 301
    EXPECT_EQ(at(20 + 301), 0xFF);
    EXPECT_EQ(at(20 + 352), 2);
    EXPECT_EQ(at(20 + 380), 0x04);
    EXPECT_EQ(at(20 + 7548), 0x0D);
    EXPECT_EQ(at(20 + 7551), 0x0A);
    // Row 3 starts at 7572 + 72 * 3 = 7788. Its ids begin 22 bytes in at two bytes each, so ids[2]
    // is at 7814 and 7815.
    EXPECT_EQ(at(7572 + 72 * 3 + 22 + 4), 0x34);
    EXPECT_EQ(at(7572 + 72 * 3 + 22 + 5), 0x12);
    // Entry 849 is the last batting entry: 10164 + 308 * 850 = 271964, which is where the pitching
    // table on the next line begins.
    EXPECT_EQ(at(10164 + 308 * 849 + 304), 0x0D);
    EXPECT_EQ(at(271964 + 400 * 368), 0x04);
    EXPECT_EQ(at(422064 + 4), 0xFE);
    EXPECT_EQ(at(422064 + 7), 0xFF);
    EXPECT_EQ(at(423684 + 34307), 0x77);
    EXPECT_EQ(at(457992 + 368), 0x99);
    EXPECT_EQ(at(458361 + 5), 0x42);
    // Injury days take two bytes each, so entry 849 lies at 2 * 849 = 1698. 0x1FF needs both bytes
    // and is stored as 0xFF, 0x01.
    EXPECT_EQ(at(459212 + 1698), 0xFF);
    EXPECT_EQ(at(459212 + 1699), 0x01);
    EXPECT_EQ(at(461762 + 98), 0xEF);
    EXPECT_EQ(at(461862 + 3), 1);    // the derby's format
    EXPECT_EQ(at(461862 + 27), 0xFF); // entrant 7 on the computer
    EXPECT_EQ(at(461862 + 46), 0xA2);
    EXPECT_EQ(at(461862 + 47), 0x01);
    EXPECT_EQ(at(461862 + 82), 0x34);
    EXPECT_EQ(at(461862 + 83), 0x12);
    EXPECT_EQ(at(461946 + 34 * 52 + 50), 0xFF);
    EXPECT_EQ(at(463766), 0x02);
    EXPECT_EQ(at(465588 + 140), 200);
    EXPECT_EQ(at(465732 + 824), 0x55);

    // And back: every byte of an arbitrary image survives the round trip.
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    // A block of its own, so a value set in `block` above cannot stand in for a field that
    // unpacking leaves out.
    static LEAGUESTRUCT back;
    LEAGUE_UnpackBlock(bytes.data(), &back);
    std::vector<uint8_t> again(LEAGUE_BYTES);
    LEAGUE_PackBlock(&back, again.data());
    EXPECT_EQ(again, bytes);

    std::vector<uint8_t> settings(SETTINGS_BYTES);
    GAMESETTINGSSTRUCT s;
    // The settings alone have the same stored form as inside the block, so unpacking from byte 20
    // and packing again must give back that stretch of the image.
    SETTINGS_Unpack(bytes.data() + 20, &s);
    SETTINGS_Pack(&s, settings.data());
    EXPECT_TRUE(std::equal(settings.begin(), settings.end(), bytes.begin() + 20));
}

// ---------------------------------------------------------------------------
// Building the league at start-up.

using LeagueStart = LeagueFolderTest;

TEST_F(LeagueStart, AFreshBlock)
{
    startleague();
    ASSERT_EQ(league, &leagueblock);
    // The built-in rosters keep their players from element 1 on, so slot 0 is element 1 and slot
    // 24 is element 25.
    for (int row = 0; row < ROW_CREATED; row++)
        for (int slot = 0; slot < 25; slot++)
            ASSERT_EQ(LEAGUE_GetRosterPlayer(row, slot), builtinrosters[row][1 + slot]) << row << "/" << slot;
    for (int slot = 0; slot < 25; slot++)
        EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, slot), -1);
    // 255 has the 0x80 bit set, which LEAGUE_GetJersey reads as no number assigned by the league,
    // so each player shows his natural one.
    for (uint8_t j : league->jerseys)
        ASSERT_EQ(j, 255);
    for (int32_t id : league->createdids)
        EXPECT_EQ(id, -1);
    EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 0); // no "topten.bin"
    for (const auto &e : league->topten.entries) {
        EXPECT_EQ(e.id, DERBY_EMPTY);
        EXPECT_EQ(e.tiebreak, 0);
    }
    EXPECT_EQ(LEAGUE_CountCreatedPlayers(), 0);
    EXPECT_EQ(LEAGUE_HasCreatedPlayers(), 0);

    // Settings defaults, and the block's copy of them.
    const GAMESETTINGSSTRUCT &s = gamesettings;
    EXPECT_EQ(s.gamelength, 4);
    EXPECT_EQ(s.cameras[0], 6);
    EXPECT_EQ(s.storedvolumes[1], 36864);
    EXPECT_EQ(s.sideteam[0], 26);
    EXPECT_EQ(s.sideteam[1], 5);
    EXPECT_EQ(s.presetindex, 1);
    EXPECT_EQ(s.gameplayword, 0x1471u);
    EXPECT_EQ(s.customword, 0x1471u);
    EXPECT_EQ(s.dhleague[0], 1);
    EXPECT_EQ(s.dhleague[1], 0);
    EXPECT_EQ(s.leagueready, 1);
    EXPECT_EQ(s.option99, 10);
    EXPECT_EQ(s.renderoptions[2], 1);
    // Compared as raw memory, so it holds only if the block's copy agrees with every default, not
    // just with those listed above.
    EXPECT_EQ(memcmp(&league->settings, &gamesettings, sizeof gamesettings), 0);
    EXPECT_EQ(LEAGUE_StoreSettings(), 7552);

    // Season header defaults.
    const uint8_t *h = LEAGUE_GetSeasonHeader()->bytes;
    for (int i = 392; i < 400; i++)
        EXPECT_EQ(h[i], 255);
    // The two bytes form one number, low byte first, with a 4 at bits 4, 7 and 10: 64 + 512 + 4096
    // = 0x1240, stored as 0x40 and then 0x12.
    EXPECT_EQ(h[3634] | h[3635] << 8, 4 << 4 | 4 << 7 | 4 << 10);

    // Every rostered pitcher starts rested: energy = full for his stamina.
    int pitchers = 0;
    for (int row = 0; row < LEAGUE_ROWS; row++)
        for (int slot = 0; slot < 25; slot++) {
            int id = LEAGUE_GetRosterPlayer(row, slot);
            // Ids below builtinpitchers are the file's pitchers, so this passes over empty slots
            // and batters.
            if (id < 0 || id >= builtinpitchers)
                continue;
            PITCHRATINGSTRUCT r;
            ASSERT_EQ(PLAYERDB_GetPitcherRatings(id, &r), 36);
            EXPECT_EQ(league->energy[id], PLAYERDB_FullEnergy(PLAYERDB_PitcherField(&r, PITCH_STAMINA))) << id;
            EXPECT_GT(league->energy[id], 0) << id;
            pitchers++;
        }
    // Shows that the loop really checked something; rosters without pitchers would otherwise pass.
    // A pitcher listed in two rows counts twice.
    EXPECT_GT(pitchers, 300);
    // The lineups are the kit's file, row by row.
    KITBYTES file = KIT_LineupFile();
    LINEUPSTRUCT lineups[LEAGUE_LINEUPS];
    // Reads the kit's bytes with the league's own reader, so what is compared is the memory form
    // of both sides.
    LEAGUE_ReadLineups(file.data(), lineups);
    EXPECT_EQ(memcmp(lineups, league->lineups, sizeof lineups), 0);
}

// The top ten starts empty without its file, as with a damaged one or a
// folder in its place, and the log says which: a whole file is read
// without a word.
TEST_F(LeagueStart, TheTopTensFileIsNamedWhenMissingOrDamaged)
{
    // LEAGUE_Init() is called directly below, so the kit's files and the player database have to
    // be in place first.
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    KITBYTES whole = KIT_TopTenFile();
    struct {
        const char *what;
        bool present;
        size_t keep;
        const char *says; // "" nothing
        bool folder = false;
    } cases[] = {{"whole", true, whole.size(), ""},
                 {"missing", false, 0, "LEAGUE_LoadTopTen - FILE 'topten.bin' IS MISSING; THE TOP TEN STARTS EMPTY\n"},
                 {"a folder", false, 0, "LEAGUE_LoadTopTen - FILE 'topten.bin' IS A FOLDER; THE TOP TEN STARTS EMPTY\n",
                  true},
                 {"cut to a third", true, whole.size() / 3,
                  "LEAGUE_LoadTopTen - FILE 'topten.bin' IS DAMAGED; THE TOP TEN STARTS EMPTY\n"}};
    // outputmode is a global, so its value is kept and put back after the loop. A failed EXPECT
    // does not leave the loop, so the restore is still reached.
    int saved = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a file, a folder or nothing. remove_all clears each of
        // these and does not mind when there is nothing to remove.
        std::filesystem::remove_all("topten.bin");
        if (c.folder)
            std::filesystem::create_directory("topten.bin");
        if (c.present)
            write("topten.bin", KITBYTES(whole.begin(), whole.begin() + (long)c.keep));
        testing::internal::CaptureStdout();
        // A top ten file that is missing or damaged does not stop the start, unlike the lineup
        // file tested further down.
        EXPECT_EQ(LEAGUE_Init(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
        // This holds for the whole file too, because the kit's top ten is ten empty entries.
        EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 0);
    }
    outputmode = saved;
}

TEST_F(LeagueStart, TheInitialBlockIsTheSameEveryTime)
{
    startleague();
    std::vector<uint8_t> first(LEAGUE_BYTES), second(LEAGUE_BYTES);
    LEAGUE_PackBlock(league, first.data());
    // Zeroing the block first means a field that LEAGUE_InitBlock left alone would show as a
    // difference, unless it was 0 the first time as well.
    memset(&leagueblock, 0, sizeof leagueblock);
    ASSERT_EQ(LEAGUE_InitBlock(league), 1);
    LEAGUE_PackBlock(league, second.data());
    auto diff = std::mismatch(first.begin(), first.end(), second.begin());
    // The streamed text is evaluated only when the check fails, so the iterators are not
    // dereferenced when both ranges are equal.
    EXPECT_EQ(diff.first, first.end()) << "first difference at byte " << (diff.first - first.begin()) << ": "
                                       << int(*diff.first) << " then " << int(*diff.second);
}

TEST_F(LeagueStart, TheTopTenLoadsOnlyFromExactly100Bytes)
{
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    // Ten entries of ten bytes, low byte first. Entries 0 to 4 are empty (65535) and entries 5 to
    // 9 name players 105 to 109, so entry 9 has 109 at byte 90.
    KITBYTES entries(100);
    for (int e = 0; e < 10; e++) {
        int id = e < 5 ? 65535 : 100 + e;
        entries[10 * e] = static_cast<uint8_t>(id);
        entries[10 * e + 1] = static_cast<uint8_t>(id >> 8);
        entries[10 * e + 2] = 7;      // tie-break
        entries[10 * e + 4] = static_cast<uint8_t>(e); // primary
        entries[10 * e + 9] = 0x12;   // fourth, high byte
    }
    // Right-sized damage: an entry naming no player (825 lies between the
    // file's players and the created ones, 851 past the created ones), or
    // 100 random bytes.
    KITBYTES noise(100);
    enum { WHOLE, ZEROED, NOHOMERUN, REPEATED };
    // A fixed formula, so the noise is the same in each run and a failure can be repeated.
    for (size_t i = 0; i < noise.size(); i++)
        noise[i] = static_cast<uint8_t>(i * 167 + 91 + (i >> 2) * 13);
    struct {
        size_t size;
        bool loads;
        int badid = -1; // written over entry 6 when set
        bool random = false;
        int damage = WHOLE;
    } cases[] = {{100, true},        {99, false},        {101, false}, {112, false}, {0, false},
                 {100, true, 826},   {100, true, 824},   {100, false, 825},
                 {100, false, 851},  {100, false, 32767}, {100, false, -1, true},
                 // A zeroed file (player 0 ten times, nothing hit) and entry
                 // 6 without a home run are damage; entry 6 again at 7 is a
                 // batter who hit alike in two derbies, and loads.
                 {100, false, -1, false, ZEROED},
                 {100, false, -1, false, NOHOMERUN},
                 {100, true, -1, false, REPEATED}};
    for (const auto &c : cases) {
        // A size below 100 cuts the tail off the good entries, while one above 100 keeps them all
        // and adds zero bytes.
        KITBYTES bytes(entries.begin(), entries.begin() + std::min<size_t>(c.size, 100));
        bytes.resize(c.size, 0);
        if (c.badid >= 0) {
            // Entry 6 starts at byte 60. 825 is 0x0339, so it is written as 0x39 and then 0x03.
            bytes[60] = static_cast<uint8_t>(c.badid);
            bytes[61] = static_cast<uint8_t>(c.badid >> 8);
        }
        if (c.random)
            bytes = noise;
        if (c.damage == ZEROED)
            std::fill(bytes.begin(), bytes.end(), 0);
        if (c.damage == NOHOMERUN)
            bytes[64] = bytes[65] = 0;
        if (c.damage == REPEATED)
            std::copy(bytes.begin() + 60, bytes.begin() + 70, bytes.begin() + 70);
        write("topten.bin", bytes);
        // The fill wipes out what the last case loaded and marks the fields that emptying leaves
        // alone: they read 0x3333 afterwards.
        memset(&leagueblock.topten, 0x33, sizeof leagueblock.topten);
        ASSERT_EQ(LEAGUE_Init(), 1);
        const auto &t = league->topten.entries;
        if (c.loads) {
            EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 1) << c.size << " " << c.badid;
            // The cases that load change nothing outside entries 6 and 7, so entries 0 and 9 read
            // the same in each of them.
            EXPECT_EQ(t[9].id, 109);
            EXPECT_EQ(t[0].id, 65535);
            EXPECT_EQ(t[0].tiebreak, 7);
            EXPECT_EQ(t[9].primary, 9);
            EXPECT_EQ(t[9].fourth, 0x1200);
        } else {
            EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 0) << c.size << " " << c.badid << " " << c.random << " " << c.damage;
            // Emptied: id and tie-break; the other values stay as they were.
            EXPECT_EQ(t[9].id, 65535);
            EXPECT_EQ(t[9].tiebreak, 0);
            EXPECT_EQ(t[9].primary, 0x3333);
        }
    }
    // The kit's own file is ten empty entries.
    write("topten.bin", KIT_TopTenFile());
    ASSERT_EQ(LEAGUE_Init(), 1);
    EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 0);
    // The last case left 3 here, so a 0 shows that the kit's entries were read and the table was
    // not merely emptied.
    EXPECT_EQ(league->topten.entries[3].primary, 0);
}

// 1820 bytes of sound lineups: a file of other bytes (random ones of its
// size, or one value out of its range) would leave the game waiting on
// players nobody can find.
TEST_F(LeagueStart, TheLineupFileMustBe1820BytesOfSoundLineups)
{
    writekit();
    ASSERT_EQ(PLAYERDB_Load(), 1);
    KITBYTES good = KIT_LineupFile();
    // 35 lineups of 52 bytes make 1820.
    ASSERT_EQ(good.size(), 1820u);
    // Gives a copy of the good file with one 16-bit value replaced. The offsets are lineup * 52 +
    // place: 7 * 52 + 4 = 368 takes 0x39 for 825, and 369 takes 0x03.
    auto with = [&](size_t at, int16_t value) {
        KITBYTES b = good;
        b[at] = (uint8_t)(value & 0xFF);
        b[at + 1] = (uint8_t)((uint16_t)value >> 8);
        return b;
    };
    KITBYTES noise(good.size());
    // A fixed seed gives the same noise in each run. The bytes come from bits 16 to 23 because the
    // low bits of such a generator repeat after short periods.
    uint32_t seed = 99;
    for (uint8_t &b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = (uint8_t)(seed >> 16);
    }
    // A null message means the file must load. Otherwise the text has to occur somewhere in the
    // fatal error, so a case may give just part of it.
    struct {
        KITBYTES bytes;
        const char *message;
    } cases[] = {
        {noise, "LEAGUE_InitBlock - FILE 'zlc_vrhp.dat' IS DAMAGED: THE LINEUP OF CLUB ROW 0 IS UNSOUND\n"},
        {with(3 * 52 + 20, 10), "THE LINEUP OF CLUB ROW 3 IS UNSOUND"},      // batting order: no position 10
        {with(7 * 52 + 4, 825), "THE LINEUP OF CLUB ROW 7 IS UNSOUND"},      // a player id nobody has
        {with(34 * 52 + 48, 5), "THE LINEUP OF CLUB ROW 34 IS UNSOUND"},     // five in a rotation of four
        {with(20 * 52 + 50, 4), "THE LINEUP OF CLUB ROW 20 IS UNSOUND"},     // next starter past the rotation
        {with(34 * 52 + 50, -1), nullptr},                                   // next starter not set
        {KITBYTES(good.begin(), good.end() - 1), "LEAGUE_InitBlock - FILE 'zlc_vrhp.dat' IS 1819 BYTES, EXPECTED 1820\n"},
        {[&] { KITBYTES b = good; b.push_back(0); return b; }(), "LEAGUE_InitBlock - FILE 'zlc_vrhp.dat' IS 1821 BYTES, EXPECTED 1820\n"},
        {KITBYTES(good.begin(), good.begin() + 52), "IS 52 BYTES"},
        {KIT_WithCrcf(good), nullptr}, // a checksummed file loads as well
        {[&] { KITBYTES b = KIT_WithCrcf(good); b[100] ^= 1; return b; }(), "LEAGUE_InitBlock - CANNOT LOAD FILE 'zlc_vrhp.dat'\n"},
    };
    checkswitch = 0; // as the game runs
    for (const auto &c : cases) {
        write("zlc_vrhp.dat", c.bytes);
        // While the scope lives, a fatal error arrives as a FatalError exception that the catch
        // below can read.
        FatalHookScope scope;
        if (c.message == nullptr) {
            EXPECT_EQ(LEAGUE_Init(), 1);
            continue;
        }
        try {
            LEAGUE_Init();
            ADD_FAILURE() << "accepted " << c.bytes.size() << " bytes";
        } catch (const FatalError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove("zlc_vrhp.dat");
    FatalHookScope scope;
    // With no lineup file there is nothing to fall back on, so the start ends in a fatal error.
    EXPECT_THROW(LEAGUE_Init(), FatalError);
}

TEST_F(LeagueStart, ResettingTheSeasonClearsStatisticsAndRestsPitchers)
{
    startleague();
    int id = builtinrosters[0][1 + 24]; // the club's last pitcher
    // The id indexes the pitching and energy tables directly below, which works for a file
    // pitcher.
    ASSERT_LT(id, builtinpitchers);
    // Start-up left him rested, so this is the value the reset has to bring back after the 3
    // written next.
    int rested = league->energy[id];
    league->energy[id] = 3;
    league->batting[500].words[10] = 99;
    league->pitching[id].words[3] = 99;
    league->injurydays[500] = 40;
    // 849 is 825 + 24, the entry of the last created slot, so the reset has to reach past the
    // file's players.
    league->injurytypes[849] = 12;
    league->credit[4] = 77; // not a season statistic
    LEAGUE_ResetSeasonStats();
    EXPECT_EQ(league->energy[id], rested);
    EXPECT_EQ(league->batting[500].words[10], 0u);
    EXPECT_EQ(league->pitching[id].words[3], 0u);
    EXPECT_EQ(league->injurydays[500], 0);
    EXPECT_EQ(league->injurytypes[849], 0);
    EXPECT_EQ(league->credit[4], 77);
    EXPECT_EQ(LEAGUE_AlwaysReady(), 1);
    EXPECT_EQ(LEAGUE_GetBlock(), league);
}
