#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/league/saveio.h"
#include "game/league/savetest.h"
#include "lib/cmn/file.h"
#include "game/match/flow.h"
#include "game/match/gamestateimage.h"
#include "game/match/suspend.h"

namespace {

// Patches of a saved game's league block (offsets from the block's start)
// that no league this program makes can hold.
struct LEAGUEPATCH {
    const char *what;
    int mode;   // the settings' game mode the file claims (-1: as saved)
    size_t at;  // offset in the block
    std::vector<uint8_t> bytes;
    size_t setupat = 0; // a sound change made with the mode
    std::vector<uint8_t> setupbytes = {};
};

void setmode(SAVEBYTES &file, int mode)
{
    file[GAMESLOT_LEAGUEAT + 20 + 49] = (uint8_t)mode;
}

} // namespace

// The byte sum of the slot files, taken a word at a time: every length's
// tail, bytes at their largest, and mixed bytes against a plain sum.
TEST(SaveSum, EveryByteCountsOnce)
{
    std::vector<uint8_t> bytes(600);
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (uint8_t)(i * 181 + (i >> 3));
    for (int fill : {-1, 0xFF}) {
        if (fill >= 0)
            std::fill(bytes.begin(), bytes.end(), (uint8_t)fill);
        for (int size : {0, 1, 7, 8, 9, 15, 16, 63, 64, 65, 599, 600}) {
            uint32_t plain = 0;
            for (int i = 0; i < size; i++)
                plain += bytes[i];
            EXPECT_EQ(SAVEIO_Sum(bytes.data(), size), plain) << fill << " " << size;
        }
    }
}

// ---------------------------------------------------------------------------
// Slot directories.

TEST_F(SaveFolderTest, SlotDirectories)
{
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    memset(names, 'x', sizeof names);
    // A missing directory file: empty names.
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_DONE);
    for (auto &n : names)
        EXPECT_EQ(n[0], 0);

    // Names are kept to 30 characters.
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 3, "Saved"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 5, "Saved"), SAVE_DONE);
    EXPECT_EQ(SAVE_SetSlotName(SAVEKIND_EXHIBITION, 3, "Opening day"), SAVE_DONE);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 39, "A name much longer than thirty characters"), SAVE_DONE);
    EXPECT_EQ(std::filesystem::file_size("saves/EXHIB.DIR"), (uintmax_t)SAVE_DIRBYTES);
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_DONE);
    EXPECT_STREQ(names[3], "Opening day");
    EXPECT_STREQ(names[39], "A name much longer than thirty");

    // A name that fills all 31 bytes of the file comes back as 30.
    SAVEBYTES dir = readbytes("saves/EXHIB.DIR");
    memset(dir.data() + 5 * SAVE_NAMEBYTES, 'Q', SAVE_NAMEBYTES);
    writebytes("saves/EXHIB.DIR", dir);
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_DONE);
    EXPECT_EQ(strlen(names[5]), 30u);

    // One kind's names never go into another kind's directory.
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "Season"), SAVE_DONE);
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
    EXPECT_STREQ(names[0], "Season");
    EXPECT_EQ(names[3][0], 0);

    // The wrong size: -1, and the names the bytes still hold.
    dir.resize(SAVE_DIRBYTES - 1);
    writebytes("saves/EXHIB.DIR", dir);
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_EREAD);
    EXPECT_STREQ(names[3], "Opening day");
    EXPECT_STREQ(names[39], "A name much longer than thirty"); // only its zero cut off

    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_NONE, names), SAVE_EKIND);
    EXPECT_EQ(SAVE_SetSlotName(SAVEKIND_NONE, 0, "x"), SAVE_EKIND);
    EXPECT_EQ(SAVE_SetSlotName(SAVEKIND_EXHIBITION, 40, "x"), SAVE_ESLOT);

    // Lineups keep a table of their own.
    ASSERT_EQ(SAVE_WriteLineupSlot(2, 3, "Lineup"), SAVE_DONE);
    EXPECT_EQ(SAVE_SetLineupSlotName(2, "Platoon"), SAVE_DONE);
    EXPECT_EQ(SAVE_ReadLineupDirectory(names), SAVE_DONE);
    EXPECT_STREQ(names[2], "Platoon");
}

// A damaged directory file never costs a whole save its name: the next name
// stored rewrites the directory with every row the damage left readable,
// and with the slot file's own name for a whole save whose row was lost.
TEST_F(SaveFolderTest, ADamagedDirectoryKeepsTheOtherSavesNamed)
{
    struct {
        const char *what;
        int kind;
        size_t size; // the directory file cut (or grown) to this many bytes
        const char *slot0; // what row 0 holds afterwards
        const char *slot38;
        bool readfirst = true; // the load/save screen reads the directory before saving
    } cases[] = {
        {"cut by one byte", SAVEKIND_SEASON, SAVE_DIRBYTES - 1, "Pennant race", "Late"},
        {"emptied", SAVEKIND_SEASON, 0, "SEAS01.SAV", "SEAS39.SAV"},
        {"cut inside the first row's name", SAVEKIND_EXHIBITION, 5, "EXHI01.SAV", "EXHI39.SAV"},
        {"cut past the first row's name", SAVEKIND_EXHIBITION, 20, "Pennant race", "EXHI39.SAV"},
        {"cut inside the last row, past its name", SAVEKIND_PLAYOFFS, SAVE_NAMEBYTES * 38 + 5, "Pennant race", "Late"},
        {"cut after the first row", SAVEKIND_SERIES, SAVE_NAMEBYTES, "Pennant race", "SERI39.SAV"},
        {"grown by a byte", SAVEKIND_DERBY, SAVE_DIRBYTES + 1, "Pennant race", "Late"},
        {"lineups emptied", SAVEKIND_LINEUP, 0, "LINE01.SAV", "LINE39.SAV"},
        {"season cut, saved unread", SAVEKIND_SEASON, SAVE_DIRBYTES - 1, "Pennant race", "Late", false},
        {"lineups cut, saved unread", SAVEKIND_LINEUP, SAVE_DIRBYTES - 1, "Pennant race", "Late", false},
    };
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool lineups = c.kind == SAVEKIND_LINEUP;
        auto write = [&](int slot, const char *name) {
            return lineups ? SAVE_WriteLineupSlot(slot, 3, name) : SAVE_WriteGameSlot(c.kind, slot, name);
        };
        auto read = [&] { return lineups ? SAVE_ReadLineupDirectory(names) : SAVE_ReadSlotDirectory(c.kind, names); };
        ASSERT_EQ(write(0, "Pennant race"), SAVE_DONE);
        ASSERT_EQ(write(38, "Late"), SAVE_DONE);
        // A named row whose save is gone (a stub) names no save.
        ASSERT_EQ(write(5, "Stub"), SAVE_DONE);
        writebytes(slotpath(c.kind, 5), SAVEBYTES(1, 0));
        char dirpath[512];
        ASSERT_TRUE(SAVE_DirectoryPath(c.kind, dirpath, sizeof dirpath));
        SAVEBYTES dir = readbytes(dirpath);
        dir.resize(c.size, 0);
        writebytes(dirpath, dir);
        SAVE_InitDirectories(); // as a new run of the program
        if (c.readfirst) {
            EXPECT_EQ(read(), SAVE_EREAD);
        }

        // The error box's OK, then a new save in another slot.
        ASSERT_EQ(write(1, "New one"), SAVE_DONE);
        SAVE_InitDirectories();
        ASSERT_EQ(read(), SAVE_DONE);
        EXPECT_STREQ(names[0], c.slot0);
        EXPECT_STREQ(names[1], "New one");
        EXPECT_STREQ(names[38], c.slot38);
        EXPECT_STREQ(names[5], "");
        EXPECT_EQ(names[2][0], 0);
    }
}

// Three saves of three kinds in three slots, then one kind's directory cut
// short, zeroed, emptied or replaced by another kind's: every save is still
// listed under its own kind, at its own slot, and loads from there; the
// directory is repaired on disk, so the next read finds it sound.
TEST_F(SaveFolderTest, NoDamagedDirectoryHidesASave)
{
    struct SAVED {
        int kind, slot;
        const char *name, *filename;
    } saves[] = {{SAVEKIND_EXHIBITION, 0, "Exhibition game", "EXHI01.SAV"},
                 {SAVEKIND_SEASON, 1, "Season game", "SEAS02.SAV"},
                 {SAVEKIND_SERIES, 2, "Series game", "SERI03.SAV"}};
    enum { CUT, ZEROED, EMPTIED, ANOTHERS };
    struct {
        int damaged; // index into saves
        int how;
        int code;       // what the first read answers
        bool keepsname; // the save's own name survives (else its file's)
    } cases[] = {
        {0, CUT, SAVE_EREAD, true},   {0, ZEROED, SAVE_DONE, false}, {0, EMPTIED, SAVE_EREAD, false},
        {0, ANOTHERS, SAVE_DONE, false}, {1, CUT, SAVE_EREAD, true},   {1, ZEROED, SAVE_DONE, false},
        {1, EMPTIED, SAVE_EREAD, false}, {1, ANOTHERS, SAVE_DONE, false}, {2, CUT, SAVE_EREAD, true},
        {2, ZEROED, SAVE_DONE, false},   {2, EMPTIED, SAVE_EREAD, false}, {2, ANOTHERS, SAVE_DONE, false},
    };
    static const char *const hows[] = {"cut to 620 bytes", "zeroed", "emptied", "another kind's"};
    auto dirpath = [](int kind) {
        char path[512];
        EXPECT_TRUE(SAVE_DirectoryPath(kind, path, sizeof path));
        return std::string(path);
    };
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        const SAVED &d = saves[c.damaged];
        const SAVED &other = saves[(c.damaged + 1) % 3];
        SCOPED_TRACE(std::string(d.filename) + " " + hows[c.how]);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        for (const SAVED &v : saves)
            ASSERT_EQ(SAVE_WriteGameSlot(v.kind, v.slot, v.name), SAVE_DONE);
        SAVEBYTES dir = readbytes(dirpath(d.kind));
        switch (c.how) {
        case CUT:
            dir.resize(20 * SAVE_NAMEBYTES);
            break;
        case ZEROED:
            std::fill(dir.begin(), dir.end(), 0);
            break;
        case EMPTIED:
            dir.clear();
            break;
        case ANOTHERS:
            dir = readbytes(dirpath(other.kind));
            break;
        }
        writebytes(dirpath(d.kind), dir);
        SAVE_InitDirectories(); // as a new run of the program

        EXPECT_EQ(SAVE_ReadSlotDirectory(d.kind, names), c.code);
        EXPECT_STREQ(names[d.slot], c.keepsname ? d.name : d.filename);
        // Another kind's directory brings its names, but over no save of
        // this kind: those rows are empty.
        for (int slot = 0; slot < SAVE_SLOTS; slot++) {
            if (slot != d.slot) {
                EXPECT_EQ(names[slot][0], 0) << slot;
            }
        }
        // Repaired on disk: the next read is sound and lists the same.
        EXPECT_EQ(std::filesystem::file_size(dirpath(d.kind)), (uintmax_t)SAVE_DIRBYTES);
        char again[SAVE_SLOTS][SAVE_NAMEBYTES];
        SAVE_InitDirectories();
        EXPECT_EQ(SAVE_ReadSlotDirectory(d.kind, again), SAVE_DONE);
        EXPECT_EQ(memcmp(again, names, sizeof names), 0);
        // Every save is listed under its own kind and loads from its row.
        for (const SAVED &v : saves) {
            ASSERT_EQ(SAVE_ReadSlotDirectory(v.kind, names), SAVE_DONE) << v.filename;
            EXPECT_NE(names[v.slot][0], 0) << v.filename;
            EXPECT_EQ(SAVE_ReadGameSlot(v.kind, v.slot), SAVE_DONE) << v.filename;
        }
    }
}

// A directory lost while its saves stay: they are listed by their files.
TEST_F(SaveFolderTest, AMissingDirectoryListsTheSavesItLost)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 4, "Pennant race"), SAVE_DONE);
    std::filesystem::remove("saves/SEASON.DIR");
    SAVE_InitDirectories();
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
    EXPECT_STREQ(names[4], "SEAS05.SAV");
    EXPECT_EQ(names[3][0], 0);
    EXPECT_EQ(std::filesystem::file_size("saves/SEASON.DIR"), (uintmax_t)SAVE_DIRBYTES);
}

// Another kind's directory copied over this kind's ("cp SEASON.DIR
// EXHIB.DIR"): a season's name over a slot with no whole exhibition save
// is emptied, on the page and on disk. One over a whole exhibition save
// cannot be told from that save's own name, and stays.
TEST_F(SaveFolderTest, AnotherKindsDirectoryNamesNoSaveThisKindLacks)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "Season-B"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day4"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 7, "cut"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 3, "Exhibition"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 5, "Fifth"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 7, "Seventh"), SAVE_DONE);
    SAVEBYTES seventh = readbytes(slotpath(SAVEKIND_EXHIBITION, 7));
    seventh.pop_back(); // an exhibition file that is not whole
    writebytes(slotpath(SAVEKIND_EXHIBITION, 7), seventh);
    std::filesystem::copy_file("saves/SEASON.DIR", "saves/EXHIB.DIR",
                               std::filesystem::copy_options::overwrite_existing);
    SAVE_InitDirectories();

    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_DONE);
    EXPECT_EQ(names[1][0], 0);
    EXPECT_STREQ(names[3], "day4");
    EXPECT_STREQ(names[5], "EXHI06.SAV");
    EXPECT_EQ(names[7][0], 0);
    SAVEBYTES dir = readbytes("saves/EXHIB.DIR");
    EXPECT_EQ(dir[1 * SAVE_NAMEBYTES], 0);
    EXPECT_EQ(dir[7 * SAVE_NAMEBYTES], 0);
    EXPECT_STREQ(reinterpret_cast<const char *>(&dir[5 * SAVE_NAMEBYTES]), "EXHI06.SAV");
    // The season's own directory is its own still.
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
    EXPECT_STREQ(names[1], "Season-B");
    EXPECT_STREQ(names[7], "cut");
}

// A row holding bytes that are no name (control characters, bytes past
// ASCII, a directory of random bytes) is damage: the read says so (-1, the
// player's error box), the row is emptied or named after its whole slot
// file, and the directory is written back repaired. Bytes after a name's
// zero are no damage.
TEST_F(SaveFolderTest, ARowThatIsNotTextIsDamage)
{
    struct {
        const char *what;
        void (*damage)(SAVEBYTES &);
        int code;
        const char *row4, *row9;
    } cases[] = {
        {"every byte random",
         [](SAVEBYTES &d) {
             std::mt19937 random(12);
             for (uint8_t &b : d)
                 b = (uint8_t)random();
         },
         SAVE_EREAD, "EXHI05.SAV", "EXHI10.SAV"},
        {"a control character in a name", [](SAVEBYTES &d) { d[4 * SAVE_NAMEBYTES + 2] = 0x01; }, SAVE_EREAD,
         "EXHI05.SAV", "Second"},
        {"a byte past ASCII", [](SAVEBYTES &d) { d[9 * SAVE_NAMEBYTES] = 0xE9; }, SAVE_EREAD, "First", "EXHI10.SAV"},
        {"a row of bytes over no save", [](SAVEBYTES &d) { d[20 * SAVE_NAMEBYTES] = 0x7F; }, SAVE_EREAD, "First",
         "Second"},
        {"bytes after a name's end", [](SAVEBYTES &d) { d[4 * SAVE_NAMEBYTES + 20] = 0x01; }, SAVE_DONE, "First",
         "Second"},
    };
    char names[SAVE_SLOTS][SAVE_NAMEBYTES], again[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 4, "First"), SAVE_DONE);
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 9, "Second"), SAVE_DONE);
        SAVEBYTES dir = readbytes("saves/EXHIB.DIR");
        c.damage(dir);
        writebytes("saves/EXHIB.DIR", dir);
        SAVE_InitDirectories();

        EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), c.code);
        EXPECT_STREQ(names[4], c.row4);
        EXPECT_STREQ(names[9], c.row9);
        for (int slot = 0; slot < SAVE_SLOTS; slot++) {
            if (slot != 4 && slot != 9) {
                EXPECT_EQ(names[slot][0], 0) << slot;
            }
        }
        // Repaired on disk: the next read is sound and the same.
        EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, again), SAVE_DONE);
        EXPECT_EQ(memcmp(again, names, sizeof names), 0);
    }
}

// A name the directory cannot hold as text (an accent, a control byte:
// nothing the name entry types) is refused by the save, the rename and the
// lineup, which write nothing: the slot stays as it was, under its name,
// and the directory stays sound. Every character the entry types is taken,
// and so is a name whose stray byte lies past the 30 characters kept.
TEST_F(SaveFolderTest, ANameTheDirectoryCannotHoldIsRefused)
{
    struct {
        const char *what;
        const char *name;
        const char *stored; // null: refused
        const char *byte;
    } cases[] = {
        {"an accent", "Caf\xC3\xA9 league", nullptr, "0xC3"},
        {"a control byte", "Tab\there", nullptr, "0x09"},
        {"a delete byte", "Old\x7F", nullptr, "0x7F"},
        {"plain text the entry does not type", "{|}~", "{|}~", ""},
        {"a stray byte past the 30th character", "123456789012345678901234567890\xE9",
         "123456789012345678901234567890", ""},
    };
    struct {
        const char *what;
        int kind;
        int (*change)(const char *name);
    } changes[] = {
        {"a save", SAVEKIND_SEASON, [](const char *name) { return SAVE_WriteGameSlot(SAVEKIND_SEASON, 4, name); }},
        {"a rename", SAVEKIND_SEASON, [](const char *name) { return SAVE_SetSlotName(SAVEKIND_SEASON, 4, name); }},
        {"a lineup", SAVEKIND_LINEUP, [](const char *name) { return SAVE_WriteLineupSlot(4, 3, name); }},
    };
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &change : changes) {
        SCOPED_TRACE(change.what);
        const std::string path = slotpath(change.kind, 4);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            std::filesystem::remove_all("saves");
            SAVE_InitDirectories();
            ASSERT_EQ(writeslot(change.kind, 4, "Before"), SAVE_DONE);
            LEAGUE_GetBlock()->rows[0].ids[24] = -1; // the game moved on
            const SAVEBYTES before = readbytes(path);
            int kept = outputmode;
            outputmode = 2;
            capturestdout();
            int result = change.change(c.name);
            std::string logged = capturedstdout();
            outputmode = kept;
            if (c.stored != nullptr) {
                EXPECT_EQ(result, SAVE_DONE);
                EXPECT_EQ(logged, "");
            } else {
                EXPECT_EQ(result, SAVE_EWRITE);
                EXPECT_EQ(logged, "SAVE - FILE '" + path + "' NOT SAVED: ITS NAME HOLDS A CHARACTER THAT IS NOT PLAIN "
                                  "TEXT (BYTE " + c.byte + "): THE SLOT STAYS AS IT WAS\n");
                EXPECT_TRUE(readbytes(path) == before) << "the slot file stays as it was";
            }
            EXPECT_EQ(nameondisk(change.kind, 4), c.stored != nullptr ? c.stored : "Before");
            EXPECT_FALSE(anythingbeside("saves"));
            SAVE_InitDirectories();
            EXPECT_EQ(readlogged(change.kind, names), "") << "the directory is sound";
            EXPECT_STREQ(names[4], c.stored != nullptr ? c.stored : "Before");
        }
    }
    // Every character the name entry types, 30 at a time.
    for (int first = 32; first <= 122; first += 30) {
        std::string name;
        for (int c = first; c < first + 30 && c <= 122; c++)
            name += (char)c;
        SCOPED_TRACE(name);
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 7, name.c_str()), SAVE_DONE);
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), "");
        EXPECT_EQ(names[7], name);
    }
}

// Two copies of the program on one save folder: each stores its slot's
// name into the directory as it stands on disk at that moment, changing
// only its own row, so neither loses a name the other stored after it
// read the directory for its screen.
TEST_F(SaveFolderTest, ANameIsStoredIntoTheDirectoryAsItNowIs)
{
    struct {
        const char *what;
        int kind;
        int (*mine)(void); // this copy's change to slot 2
        const char *row2;
    } cases[] = {
        {"a game saved", SAVEKIND_EXHIBITION, [] { return SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 2, "Mine"); },
         "Mine"},
        {"a slot renamed", SAVEKIND_EXHIBITION, [] { return SAVE_SetSlotName(SAVEKIND_EXHIBITION, 2, "Mine"); },
         "Mine"},
        {"a slot deleted", SAVEKIND_EXHIBITION, [] { return SAVE_DeleteGameSlot(SAVEKIND_EXHIBITION, 2); }, ""},
        {"a lineup saved", SAVEKIND_LINEUP, [] { return SAVE_WriteLineupSlot(2, 3, "Mine"); }, "Mine"},
    };
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto save = [&](int slot, const char *name) {
            return c.kind == SAVEKIND_LINEUP ? SAVE_WriteLineupSlot(slot, 3, name)
                                             : SAVE_WriteGameSlot(c.kind, slot, name);
        };
        auto read = [&] {
            return c.kind == SAVEKIND_LINEUP ? SAVE_ReadLineupDirectory(names) : SAVE_ReadSlotDirectory(c.kind, names);
        };
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        ASSERT_EQ(save(1, "Theirs at first"), SAVE_DONE);
        ASSERT_EQ(save(2, "Mine at first"), SAVE_DONE);
        ASSERT_EQ(read(), SAVE_DONE); // this copy's screen
        // The other copy saves into slot 1 meanwhile.
        char dirpath[512];
        ASSERT_TRUE(SAVE_DirectoryPath(c.kind, dirpath, sizeof dirpath));
        SAVEBYTES dir = readbytes(dirpath);
        strcpy(reinterpret_cast<char *>(&dir[1 * SAVE_NAMEBYTES]), "Theirs");
        writebytes(dirpath, dir);

        EXPECT_EQ(c.mine(), SAVE_DONE);
        SAVE_InitDirectories();
        EXPECT_EQ(read(), SAVE_DONE);
        EXPECT_STREQ(names[1], "Theirs");
        EXPECT_STREQ(names[2], c.row2);
    }
}

// Two copies of the program saving into different slots of one folder at
// the same time: every save keeps the name it was given.
TEST_F(SaveFolderTest, TwoCopiesSavingAtOnceKeepEveryName)
{
    enum { COPIES = 2, SAVES = 6 };
    pid_t copies[COPIES];
    for (int copy = 0; copy < COPIES; copy++) {
        copies[copy] = fork();
        ASSERT_GE(copies[copy], 0);
        if (copies[copy] == 0) {
            char names[SAVE_SLOTS][SAVE_NAMEBYTES];
            for (int i = 0; i < SAVES; i++) {
                char name[16];
                snprintf(name, sizeof name, "Copy %d save %d", copy, i);
                SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names); // the screen, before each save
                if (SAVE_WriteGameSlot(SAVEKIND_SEASON, COPIES * i + copy, name) != SAVE_DONE)
                    _exit(1);
            }
            _exit(0);
        }
    }
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    ASSERT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
    for (int copy = 0; copy < COPIES; copy++)
        for (int i = 0; i < SAVES; i++) {
            char name[16];
            snprintf(name, sizeof name, "Copy %d save %d", copy, i);
            EXPECT_STREQ(names[COPIES * i + copy], name);
        }
}

namespace {

// flock as a network file system without a lock service answers it.
int nolocks(int, int)
{
    errno = ENOLCK;
    return -1;
}

// A copy killed in the middle of its save: at the rename of its slot file,
// with its new files beside the saves and the folder held.
int killedatrename(const char *)
{
    kill(getpid(), SIGKILL);
    return 0;
}

} // namespace

// Ten copies of the program saving into one folder at once, round after
// round, with an eleventh killed in the middle of its save each round,
// whether the file system keeps locks or not: every save said done shows
// its name, none said failed does, and the save after the kill is not
// refused for a lock nobody holds.
TEST_F(SaveFolderTest, TenCopiesSavingAtOnceKeepEveryNameWithOrWithoutLocks)
{
    enum { COPIES = 10, KILLED = COPIES, ROUNDS = 3, AFTER = 39 };
    struct {
        const char *what;
        int (*lock)(int, int);
    } cases[] = {
        {"flock works", flock},
        {"flock fails", nolocks},
    };
    auto nameof = [](int round, int copy) {
        return "Round " + std::to_string(round) + " copy " + std::to_string(copy);
    };
    int (*kept)(int, int) = folderflock;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        folderflock = c.lock;
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        for (int round = 0; round < ROUNDS; round++) {
            SCOPED_TRACE("round " + std::to_string(round));
            int go[2];
            ASSERT_EQ(pipe(go), 0);
            pid_t copies[COPIES + 1];
            for (int copy = 0; copy <= COPIES; copy++) {
                copies[copy] = fork();
                ASSERT_GE(copies[copy], 0);
                if (copies[copy] == 0) {
                    close(go[1]);
                    char none;
                    while (read(go[0], &none, 1) > 0) { // all set off at once
                    }
                    if (copy == KILLED)
                        saveiofiles.replace = killedatrename;
                    _exit(SAVE_WriteGameSlot(SAVEKIND_SEASON, copy, nameof(round, copy).c_str()) == SAVE_DONE ? 0 : 1);
                }
            }
            close(go[0]);
            close(go[1]);
            bool done[COPIES + 1];
            int saved = 0;
            for (int copy = 0; copy <= COPIES; copy++) {
                int status = 0;
                ASSERT_EQ(waitpid(copies[copy], &status, 0), copies[copy]);
                done[copy] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                saved += done[copy];
                if (copy == KILLED) {
                    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
                }
            }
            EXPECT_GT(saved, 0) << "the first to the folder saves";
            std::string after = nameof(round, AFTER);
            EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, AFTER, after.c_str()), SAVE_DONE) << "the save after";
            char names[SAVE_SLOTS][SAVE_NAMEBYTES];
            EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
            for (int copy = 0; copy <= COPIES; copy++)
                EXPECT_EQ(names[copy] == nameof(round, copy), done[copy]) << "copy " << copy << ": " << names[copy];
            EXPECT_EQ(names[AFTER], after);
            EXPECT_FALSE(anythingbeside("saves"));
            EXPECT_FALSE(std::filesystem::exists("saves/" FOLDER_LOCKFILE));
        }
    }
    folderflock = kept;
}

namespace {

// A copy of the program stopped (as by a kill) when a save asks for its
// stopat'th flush, just after the bytes before it were written.
int stopat, flushes;
int stoppingflush(int descriptor)
{
    if (++flushes == stopat)
        _exit(9);
    return fsync(descriptor);
}

} // namespace

// A copy of the program stopped at any point of a save, a rename or a
// delete (here: at each of its flushes in turn): the next run finds either
// the slot as it was, under its old name, or the new save under the name
// it was given, and nothing left beside them.
TEST_F(SaveFolderTest, ASaveStoppedAnywhereLeavesEachSaveUnderItsOwnName)
{
    enum { SAVING, RENAMING, DELETING };
    struct {
        const char *what;
        const char *before; // the slot's name before (null: no save)
        int change;
        const char *after;
    } cases[] = {
        {"a save over another", "day4", SAVING, "day5"},
        {"a save into an empty slot", nullptr, SAVING, "day5"},
        {"a rename", "day4", RENAMING, "day5"},
        {"a delete", "day4", DELETING, ""},
    };
    const std::string path = slotpath(SAVEKIND_SEASON, 3);
    LEAGUESTRUCT original = *LEAGUE_GetBlock();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SAVEBYTES oldfile, newfile;
        bool finished = false;
        // Stop 0 is a save that runs to its end: what a finished one leaves.
        for (int stop = 0; !finished && stop < 20; stop++) {
            SCOPED_TRACE(stop);
            std::filesystem::remove_all("saves");
            SAVE_InitDirectories();
            *LEAGUE_GetBlock() = original;
            if (c.before != nullptr) {
                ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, c.before), SAVE_DONE);
            }
            oldfile = readbytes(path);
            LEAGUE_GetBlock()->rows[0].ids[24] = -1; // the game moved on
            pid_t copy = fork();
            ASSERT_GE(copy, 0);
            if (copy == 0) {
                stopat = stop;
                flushes = 0;
                savefilesync = stoppingflush;
                int result = c.change == SAVING     ? SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, c.after)
                             : c.change == RENAMING ? SAVE_SetSlotName(SAVEKIND_SEASON, 3, c.after)
                                                    : SAVE_DeleteGameSlot(SAVEKIND_SEASON, 3);
                _exit(result == SAVE_DONE ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(copy, &status, 0), copy);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 1);
            finished = stop > 0 && WEXITSTATUS(status) == 0;
            if (stop == 0)
                newfile = readbytes(path);

            SAVE_InitDirectories(); // the next run
            char names[SAVE_SLOTS][SAVE_NAMEBYTES];
            EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
            SAVEBYTES file = readbytes(path);
            bool asbefore = file == oldfile && strcmp(names[3], c.before != nullptr ? c.before : "") == 0;
            bool asafter = file == newfile && strcmp(names[3], c.after) == 0;
            EXPECT_TRUE(asbefore || asafter) << names[3] << " over " << file.size() << " bytes";
            for (const auto &entry : std::filesystem::directory_iterator("saves")) {
                EXPECT_NE(entry.path().extension(), ".new") << entry.path();
            }
        }
        EXPECT_TRUE(finished);
    }
    *LEAGUE_GetBlock() = original;
}

// A new directory left beside the old one is put in place only when its
// rows read as a directory and its save's slot file was put in place
// before it; bytes of the right size that are no directory are removed,
// and the old directory keeps every save's typed name. A whole one beside
// a new slot file that never moved is a save stopped, or refused (the
// folder turned read-only at its first rename), before it was done: both
// go, and the slot keeps its save and name, as the screen said.
TEST_F(SaveFolderTest, APendingDirectoryIsPutInPlaceOnlyWhenItReadsAsOne)
{
    struct {
        const char *what;
        void (*make)(SAVEBYTES &); // from the directory as it would be with the new name stored
        bool moved;                // the slot's new file was put in place
        bool putinplace;
        const char *logged;
    } cases[] = {
        {"a whole directory, its slot file moved", [](SAVEBYTES &) {}, true, true,
         "SAVE - FILE 'saves/SEASON.DIR' PUT IN PLACE: ITS WRITER WAS STOPPED\n"},
        {"a whole directory, its slot file never moved", [](SAVEBYTES &) {}, false, false,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS SAVE WAS STOPPED OR REFUSED BEFORE ITS SLOT FILE "
         "WAS PUT IN PLACE\n"
         "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: ITS SAVE WAS STOPPED OR REFUSED BEFORE ITS SLOT FILE WAS "
         "PUT IN PLACE\n"},
        {"random bytes of its size",
         [](SAVEBYTES &d) {
             std::mt19937 random(31);
             for (uint8_t &b : d)
                 b = (uint8_t)random();
         },
         false, false, "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: IT HOLDS NO DIRECTORY, THE OLD ONE IS KEPT\n"},
        {"no text at all", [](SAVEBYTES &d) { std::fill(d.begin(), d.end(), 0xFF); }, false, false,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: IT HOLDS NO DIRECTORY, THE OLD ONE IS KEPT\n"},
        {"names, and one row that is no text", [](SAVEBYTES &d) { d[20 * SAVE_NAMEBYTES] = 0x01; }, false, false,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: IT HOLDS NO DIRECTORY, THE OLD ONE IS KEPT\n"},
        {"names, and one past ASCII", [](SAVEBYTES &d) { d[3 * SAVE_NAMEBYTES + 1] = 0xE9; }, false, false,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: IT HOLDS NO DIRECTORY, THE OLD ONE IS KEPT\n"},
        {"cut by a byte", [](SAVEBYTES &d) { d.pop_back(); }, false, false,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS WRITER WAS STOPPED\n"},
    };
    const std::string path = slotpath(SAVEKIND_SEASON, 3);
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day4"), SAVE_DONE);
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 7, "Other"), SAVE_DONE);
        SAVEBYTES oldfile = readbytes(path), newfile = oldfile;
        newfile[GAMESLOT_LEAGUEAT + 100] ^= 1; // content only: the listing asks sizes
        // A save of "day5" into slot 3 stopped with both new files beside.
        SAVEBYTES dir = readbytes("saves/SEASON.DIR");
        strcpy(reinterpret_cast<char *>(&dir[3 * SAVE_NAMEBYTES]), "day5");
        c.make(dir);
        writebytes(path + (c.moved ? "" : ".new"), newfile);
        writebytes("saves/SEASON.DIR.new", dir);
        SAVE_InitDirectories(); // the next run

        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
        capturestdout();
        EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
        std::string log = capturedstdout();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_STREQ(names[3], c.putinplace ? "day5" : "day4");
        EXPECT_STREQ(names[7], "Other");
        EXPECT_TRUE(readbytes(path) == (c.moved ? newfile : oldfile)) << "the slot file";
        EXPECT_FALSE(std::filesystem::exists("saves/SEASON.DIR.new"));
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
        // Nothing is left to repair: the next read says nothing.
        capturestdout();
        EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
        EXPECT_EQ(capturedstdout(), "");
    }
    outputmode = kept;
}

// A slot file that is there but not whole reads as an empty row; the
// directory read names the file and what is wrong with it, once while it
// stays as it is. A deleted slot's stub is no fault.
TEST_F(SaveFolderTest, ASlotFileThatIsNotWholeIsNamedOnce)
{
    struct {
        const char *what;
        int kind;
        int size; // the slot file's bytes
        const char *logged;
    } cases[] = {
        {"a season cut by a byte", SAVEKIND_SEASON, GAMESLOT_BYTES - 1,
         "SAVE - FILE 'saves/SEAS03.SAV' IS NOT WHOLE (595447 BYTES, NOT 595448): ITS SLOT SHOWS EMPTY UNTIL IT IS "
         "SAVED OVER OR DELETED\n"},
        {"an exhibition grown by a byte", SAVEKIND_EXHIBITION, GAMESLOT_BYTES + 1,
         "SAVE - FILE 'saves/EXHI03.SAV' IS NOT WHOLE (595449 BYTES, NOT 595448): ITS SLOT SHOWS EMPTY UNTIL IT IS "
         "SAVED OVER OR DELETED\n"},
        {"an empty derby file", SAVEKIND_DERBY, 0,
         "SAVE - FILE 'saves/HRDB03.SAV' IS NOT WHOLE (0 BYTES, NOT 595448): ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED "
         "OVER OR DELETED\n"},
        {"a replay of two bytes", SAVEKIND_REPLAY, 2,
         "SAVE - FILE 'replays/REPL03.SRP' IS NOT WHOLE (2 BYTES, AT LEAST 9): ITS SLOT SHOWS EMPTY UNTIL IT IS "
         "SAVED OVER OR DELETED\n"},
        {"a lineup file cut", SAVEKIND_LINEUP, 1000,
         "SAVE - FILE 'saves/LINE03.SAV' IS NOT WHOLE (1000 BYTES, NOT 1844): ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED "
         "OVER OR DELETED\n"},
        {"a deleted slot's stub", SAVEKIND_SEASON, SAVE_STUBBYTES, ""},
    };
    int kept = outputmode;
    outputmode = 2;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto read = [&] {
            capturestdout();
            int result = c.kind == SAVEKIND_LINEUP ? SAVE_ReadLineupDirectory(names)
                                                   : SAVE_ReadSlotDirectory(c.kind, names);
            EXPECT_EQ(result, SAVE_DONE);
            return capturedstdout();
        };
        std::filesystem::remove_all("saves");
        std::filesystem::remove_all("replays");
        SAVE_InitDirectories();
        writebytes(slotpath(c.kind, 2), SAVEBYTES((size_t)c.size, 0));
        EXPECT_EQ(read(), c.logged);
        EXPECT_EQ(names[2][0], 0);
        // Read again (another visit to the screen): said once.
        EXPECT_EQ(read(), "");
        // Changed, it is said again.
        writebytes(slotpath(c.kind, 2), SAVEBYTES((size_t)c.size, 0x55));
        std::filesystem::last_write_time(slotpath(c.kind, 2), std::filesystem::file_time_type{});
        EXPECT_EQ(read(), c.logged);
    }
    outputmode = kept;
}

// A slot file past 2 GiB (a sparse file: nothing of it is read) is said to
// be too large, with its size, by the list and by a load, never as a file
// of no bytes or of the largest size a count holds; its slot shows empty.
TEST_F(SaveFolderTest, ASlotFileTooLargeIsSaidToBeSo)
{
    struct {
        int kind;
        int code; // of a load
        const char *listed, *loaded;
    } cases[] = {
        {SAVEKIND_SEASON, SAVE_EBAD,
         "SAVE - FILE 'saves/SEAS03.SAV' IS TOO LARGE (3221225472 BYTES, NOT 595448): ITS SLOT SHOWS EMPTY UNTIL IT "
         "IS SAVED OVER OR DELETED\n",
         "SAVE - FILE 'saves/SEAS03.SAV' NOT LOADED (-8): IT IS TOO LARGE (3221225472 BYTES, NOT 595448)\n"},
        {SAVEKIND_REPLAY, SAVE_EREAD,
         "SAVE - FILE 'replays/REPL03.SRP' IS TOO LARGE (3221225472 BYTES, AT MOST 2147483647): ITS SLOT SHOWS "
         "EMPTY UNTIL IT IS SAVED OVER OR DELETED\n",
         "SAVE - FILE 'replays/REPL03.SRP' NOT LOADED (-1): IT IS TOO LARGE (3221225472 BYTES, AT MOST 2147483647)\n"},
        {SAVEKIND_LINEUP, SAVE_EBAD,
         "SAVE - FILE 'saves/LINE03.SAV' IS TOO LARGE (3221225472 BYTES, NOT 1844): ITS SLOT SHOWS EMPTY UNTIL IT IS "
         "SAVED OVER OR DELETED\n",
         "SAVE - FILE 'saves/LINE03.SAV' NOT LOADED (-8): IT IS TOO LARGE (3221225472 BYTES, NOT 1844)\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        bool lineup = c.kind == SAVEKIND_LINEUP;
        std::string path = slotpath(c.kind, 2);
        writebytes(path, SAVEBYTES());
        std::filesystem::resize_file(path, 3221225472u);
        capturestdout();
        EXPECT_EQ(lineup ? SAVE_ReadLineupDirectory(names) : SAVE_ReadSlotDirectory(c.kind, names), SAVE_DONE);
        EXPECT_EQ(capturedstdout(), c.listed);
        EXPECT_EQ(names[2][0], 0);
        EXPECT_EQ(lineup ? SAVE_LineupFileValid(2) : SAVE_SlotFileValid(c.kind, 2), 0);
        EXPECT_EQ(SAVE_SlotFileBroken(c.kind, 2), 1);
        capturestdout();
        EXPECT_EQ(lineup ? SAVE_ReadLineupSlot(2, 0) : SAVE_ReadGameSlot(c.kind, 2), c.code);
        EXPECT_EQ(capturedstdout(), c.loaded);
        std::filesystem::remove(path);
    }
    outputmode = kept;
}

// A save refused for want of disk space says so, with the file and the
// space there is, once while the same stands.
TEST_F(SaveFolderTest, ASaveRefusedForWantOfDiskSpaceIsLogged)
{
    int kept = outputmode;
    outputmode = 2;
    platprobe.freedisk = nodisk;
    capturestdout();
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_EDISK);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_EDISK);
    EXPECT_EQ(SAVE_WriteReplaySlot(3, "x"), SAVE_EDISK);
    EXPECT_EQ(SAVE_WriteLineupSlot(1, 0, "x"), SAVE_EDISK);
    EXPECT_EQ(capturedstdout(),
              "SAVE - FILE 'saves/EXHI01.SAV' NOT SAVED: ITS DISK HAS 19999999 BYTES FREE, AT LEAST 20000000 NEEDED\n"
              "SAVE - FILE 'replays/REPL04.SRP' NOT SAVED: ITS DISK HAS 19999999 BYTES FREE, AT LEAST 20000000 "
              "NEEDED\n"
              "SAVE - FILE 'saves/LINE02.SAV' NOT SAVED: ITS DISK HAS 19999999 BYTES FREE, AT LEAST 20000000 NEEDED\n");
    EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_EXHIBITION, 0)));
    platprobe.freedisk = plentyofdisk;
    outputmode = kept;
}

// A new file beside a slot file or the directory that is no file a save
// left (a folder) cannot be removed: the log says so, with the system's
// reason, once while it stays as it is; changed, it is said again; gone,
// nothing more. The saves keep their names meanwhile.
TEST_F(SaveFolderTest, ANewFileBesideThatCannotBeRemovedIsNamedOnce)
{
    struct {
        const char *what;
        const char *beside;
        const char *logged;
    } cases[] = {
        {"beside a slot file", "saves/SEAS02.SAV.new",
         "SAVE - NEW FILE BESIDE 'saves/SEAS02.SAV' NOT REMOVED (IS A DIRECTORY): IT IS A FOLDER, NOT A FILE\n"},
        {"beside the directory", "saves/SEASON.DIR.new",
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT REMOVED (IS A DIRECTORY): IT IS A FOLDER, NOT A FILE\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 1, "day2", 4, "Other"));
        std::filesystem::create_directories(std::string(c.beside) + "/inside");
        writebytes(std::string(c.beside) + "/inside/kept", SAVEBYTES(3, 7));

        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), c.logged);
        EXPECT_STREQ(names[1], "day2");
        EXPECT_STREQ(names[4], "Other");
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), "") << "said again while it stays as it is";
        std::filesystem::last_write_time(c.beside, std::filesystem::file_time_type{});
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), c.logged) << "changed";
        EXPECT_EQ(readbytes(std::string(c.beside) + "/inside/kept"), SAVEBYTES(3, 7));
        std::filesystem::remove_all(c.beside);
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), "");
        EXPECT_STREQ(names[1], "day2");
    }
    outputmode = kept;
}

// In a save folder that cannot be written, what a stopped save left beside
// the files can be neither put in place nor removed: the log says which was
// not done and why, once while the files stay as they are, the list shows
// the saves as they stand (a save whose slot file moved under the name it
// stored beside the directory), and a directory wanting repair is not
// rewritten through the new file left beside it. A save into the slot or
// another is refused and says why, leaving what it found as it was: it
// never comes back. Once the folder can be written, the next read finishes
// a save whose slot file moved, and takes back any other. (Run as a user
// the folder's mode binds: as root, a copy of the test gives up root.)
TEST_F(SaveFolderTest, WhatAStoppedSaveLeftInAFolderThatCannotBeWrittenIsNotSaidDone)
{
    const char *const notremoved =
        "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT REMOVED (PERMISSION DENIED): ITS WRITER WAS STOPPED\n"
        "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' NOT REMOVED (PERMISSION DENIED): ITS SAVE WAS STOPPED BEFORE IT "
        "WAS DONE\n";
    const char *const removed = "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS WRITER WAS STOPPED\n"
                                "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: ITS SAVE WAS STOPPED BEFORE IT WAS "
                                "DONE\n";
    const char *const mismatch = "SAVE - FILE 'saves/SEASON.DIR' DOES NOT MATCH ITS SLOT FILES: 1 NAME WITHOUT A SAVE "
                                 "EMPTIED, 0 SAVES NAMED AFTER THEIR FILES\n";
    const char *const notrewritten = "SAVE - CANNOT REWRITE 'saves/SEASON.DIR': A NEW FILE IS LEFT BESIDE IT\n";
    const char *const refusedremoved =
        "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEASON.DIR' CANNOT BE REMOVED\n"
        "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEASON.DIR' CANNOT BE REMOVED\n"
        "SAVE - FILE 'saves/SEAS08.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEASON.DIR' CANNOT BE REMOVED\n";
    const char *const takenback = "ITS SAVE WAS STOPPED OR REFUSED BEFORE ITS SLOT FILE WAS PUT IN PLACE\n";
    enum { CUT, STORED, MOVED }; // how far the stopped save went
    struct {
        const char *what;
        int reached;
        bool gone; // the directory names a save whose file is gone
        std::string logged, refused, finished;
        const char *listed, *after; // slot 3's name while the folder is read-only, and once finished
    } cases[] = {
        {"stopped before its name was stored", CUT, false, notremoved, refusedremoved, removed, "day4", "day4"},
        {"stopped before its name was stored, a name over no save", CUT, true,
         std::string(notremoved) + mismatch + notrewritten, refusedremoved, std::string(removed) + mismatch, "day4",
         "day4"},
        {"stopped after its name was stored, before its slot file moved", STORED, false,
         std::string("SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT REMOVED (PERMISSION DENIED): ") + takenback +
             "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' NOT REMOVED (THE NEW FILE BESIDE 'saves/SEASON.DIR' STAYS): " +
             takenback,
         refusedremoved,
         std::string("SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ") + takenback +
             "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: " + takenback,
         "day4", "day4"},
        {"stopped after its slot file moved", MOVED, false,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT PUT IN PLACE (PERMISSION DENIED): ITS WRITER WAS STOPPED\n",
         "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEASON.DIR' CANNOT BE PUT IN PLACE\n"
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEASON.DIR' CANNOT BE PUT IN PLACE\n"
         "SAVE - FILE 'saves/SEAS08.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEASON.DIR' CANNOT BE PUT IN "
         "PLACE\n",
         "SAVE - FILE 'saves/SEASON.DIR' PUT IN PLACE: ITS WRITER WAS STOPPED\n", "day5", "day5"},
    };
    const std::string path = slotpath(SAVEKIND_SEASON, 3);
    int kept = outputmode;
    outputmode = 2;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        SAVEBYTES oldfile = readbytes(path), newfile = oldfile;
        newfile[GAMESLOT_LEAGUEAT + 100] ^= 1;
        SAVEBYTES dir = readbytes("saves/SEASON.DIR");
        if (c.gone) {
            strcpy(reinterpret_cast<char *>(&dir[9 * SAVE_NAMEBYTES]), "Gone");
            writebytes("saves/SEASON.DIR", dir);
        }
        strcpy(reinterpret_cast<char *>(&dir[3 * SAVE_NAMEBYTES]), "day5");
        if (c.reached == CUT)
            dir.pop_back(); // the directory's write was cut short
        writebytes(path + (c.reached == MOVED ? "" : ".new"), newfile);
        writebytes("saves/SEASON.DIR.new", dir);

        // The reads of a copy of the program the folder's mode binds.
        bool skipped = false;
        std::vector<std::string> parts = asanotheruser(
            [&]() -> std::vector<std::string> {
                if (chmod("saves", 0555) != 0)
                    return {};
                std::string first = readlogged(SAVEKIND_SEASON, names);
                std::string second = readlogged(SAVEKIND_SEASON, names);
                std::string slot3 = names[3], slot7 = names[7];
                capturestdout();
                int over = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "Refused");
                int beside = SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "Refused too");
                int renamed = SAVE_SetSlotName(SAVEKIND_SEASON, 7, "Refused");
                std::string saves = capturedstdout();
                return {first, second, slot3, slot7, saves, std::to_string(over) + " " + std::to_string(beside) + " " +
                        std::to_string(renamed)};
            },
            &skipped);
        std::filesystem::permissions("saves", std::filesystem::perms::owner_all);
        if (skipped) {
            outputmode = kept;
            GTEST_SKIP() << "no user here that a folder's mode binds";
        }
        ASSERT_EQ(parts.size(), 6u);
        EXPECT_EQ(parts[0], c.logged);
        EXPECT_EQ(parts[1], "") << "said again while nothing changed";
        EXPECT_EQ(parts[2], c.listed);
        EXPECT_EQ(parts[3], "Other");
        EXPECT_EQ(parts[4], c.refused);
        EXPECT_EQ(parts[5], "-3 -3 -3") << "the saves and the rename";
        EXPECT_TRUE(readbytes("saves/SEASON.DIR.new") == dir) << "the directory's new file as the save left it";
        EXPECT_TRUE(readbytes(c.reached == MOVED ? path : path + ".new") == newfile)
            << "the slot's new file as the save left it";
        EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_SEASON, 5) + ".new"));

        // The next read by the same user, once the folder can be written
        // (the files left are that user's: no other user's are touched).
        parts = asanotheruser(
            [&]() -> std::vector<std::string> {
                std::string said = readlogged(SAVEKIND_SEASON, names);
                return {said, names[3], names[7]};
            },
            &skipped);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0], c.finished);
        EXPECT_EQ(parts[1], c.after);
        EXPECT_EQ(parts[2], "Other");
        EXPECT_TRUE(readbytes(path) == (c.reached == MOVED ? newfile : oldfile));
        EXPECT_FALSE(anythingbeside("saves"));
    }
    outputmode = kept;
}

// Something that is no file at a slot file's name (a link to a device, to
// a folder or to nothing, a pipe, a folder) shows an empty row and is named
// in the log as a broken slot file is, once while it stays as it is; its
// name stays in the directory on disk, so that the save put back in its
// place shows under it again. Nothing reads from it: a pipe without a
// writer holds up no read. A save or a delete puts a file in place of a
// link or a pipe, and leaves what a link led to as it was; a folder takes
// neither and stays.
TEST_F(SaveFolderTest, ASlotThatIsNoFileIsNamedAndKeepsItsName)
{
    struct {
        const char *what;
        int kind;
        void (*make)(const std::string &path);
        const char *logged, *refused;
        bool replaceable;
    } cases[] = {
        {"a link to /dev/zero", SAVEKIND_SEASON,
         [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); },
         "SAVE - FILE 'saves/SEAS03.SAV' IS A LINK TO A DEVICE, NOT A FILE: ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED "
         "OVER OR DELETED\n",
         "SAVE - FILE 'saves/SEAS03.SAV' NOT LOADED (-7): IT IS A LINK TO A DEVICE, NOT A FILE\n", true},
        {"a link to a folder", SAVEKIND_SEASON,
         [](const std::string &p) { std::filesystem::create_directory_symlink("../elsewhere", p); },
         "SAVE - FILE 'saves/SEAS03.SAV' IS A LINK TO A FOLDER, NOT A FILE: ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED "
         "OVER OR DELETED\n",
         "SAVE - FILE 'saves/SEAS03.SAV' NOT LOADED (-7): IT IS A LINK TO A FOLDER, NOT A FILE\n", true},
        {"a link to nothing", SAVEKIND_SEASON,
         [](const std::string &p) { std::filesystem::create_symlink("/nowhere/SEAS03.SAV", p); },
         "SAVE - FILE 'saves/SEAS03.SAV' IS A LINK TO NOTHING, NOT A FILE: ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED "
         "OVER OR DELETED\n",
         "SAVE - FILE 'saves/SEAS03.SAV' NOT LOADED (-7): IT IS A LINK TO NOTHING, NOT A FILE\n", true},
        {"a pipe", SAVEKIND_SEASON, [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "SAVE - FILE 'saves/SEAS03.SAV' IS A PIPE, NOT A FILE: ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED OVER OR "
         "DELETED\n",
         "SAVE - FILE 'saves/SEAS03.SAV' NOT LOADED (-7): IT IS A PIPE, NOT A FILE\n", true},
        {"a lineup file that is a pipe", SAVEKIND_LINEUP,
         [](const std::string &p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "SAVE - FILE 'saves/LINE03.SAV' IS A PIPE, NOT A FILE: ITS SLOT SHOWS EMPTY UNTIL IT IS SAVED OVER OR "
         "DELETED\n",
         "SAVE - FILE 'saves/LINE03.SAV' NOT LOADED (-7): IT IS A PIPE, NOT A FILE\n", true},
        {"a folder", SAVEKIND_SEASON,
         [](const std::string &p) {
             std::filesystem::create_directory(p);
             writebytes(p + "/kept", SAVEBYTES(3, 7));
         },
         "SAVE - FILE 'saves/SEAS03.SAV' IS A FOLDER, NOT A FILE: ITS SLOT SHOWS EMPTY AND TAKES NO SAVE WHILE THE "
         "FOLDER IS THERE\n",
         "SAVE - FILE 'saves/SEAS03.SAV' NOT LOADED (-7): IT IS A FOLDER, NOT A FILE\n", false},
    };
    int kept = outputmode;
    outputmode = 2;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool lineup = c.kind == SAVEKIND_LINEUP;
        auto load = [&] { return lineup ? SAVE_ReadLineupSlot(2, 0) : SAVE_ReadGameSlot(c.kind, 2); };
        auto valid = [&] { return lineup ? SAVE_LineupFileValid(2) : SAVE_SlotFileValid(c.kind, 2); };
        auto deleteslot = [&] { return lineup ? SAVE_DeleteLineupSlot(2) : SAVE_DeleteGameSlot(c.kind, 2); };
        const std::string path = slotpath(c.kind, 2);
        std::filesystem::remove_all("elsewhere");
        std::filesystem::create_directory("elsewhere");
        writebytes("elsewhere/kept", SAVEBYTES(3, 7));
        ASSERT_NO_FATAL_FAILURE(twosaves(c.kind, 2, "day3", 5, "Other"));
        SAVEBYTES save = readbytes(path);
        std::filesystem::remove(path);
        c.make(path);

        // A copy of the program asks everything that looks at a slot's
        // file: it must come back.
        pid_t copy = fork();
        ASSERT_GE(copy, 0);
        if (copy == 0) {
            outputmode = 0;
            alarm(60);
            readlogged(c.kind, names);
            valid();
            SAVE_SlotFileUsed(c.kind, 2);
            SAVE_SlotFileBroken(c.kind, 2);
            load();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "held up by what stands at the slot's name";

        EXPECT_EQ(readlogged(c.kind, names), c.logged);
        EXPECT_STREQ(names[2], "");
        EXPECT_STREQ(names[5], "Other");
        EXPECT_EQ(nameondisk(c.kind, 2), "day3");
        EXPECT_EQ(readlogged(c.kind, names), "") << "said again while it stays as it is";
        EXPECT_EQ(valid(), 0);
        EXPECT_EQ(SAVE_SlotFileUsed(c.kind, 2), c.replaceable) << "asked about before a save or a delete";
        EXPECT_EQ(SAVE_SlotFileBroken(c.kind, 2), c.replaceable) << "deleted from its empty row";
        capturestdout();
        EXPECT_EQ(load(), SAVE_ENOFILE);
        EXPECT_EQ(capturedstdout(), c.refused);
        // A save into another slot keeps the name too.
        ASSERT_EQ(writeslot(c.kind, 5, "Later"), SAVE_DONE);
        EXPECT_EQ(nameondisk(c.kind, 2), "day3");

        // The save put back in its place shows under its name again.
        std::filesystem::remove_all(path);
        writebytes(path, save);
        EXPECT_EQ(readlogged(c.kind, names), "");
        EXPECT_STREQ(names[2], "day3");

        std::filesystem::remove(path);
        c.make(path);
        capturestdout();
        EXPECT_EQ(deleteslot(), c.replaceable ? SAVE_DONE : SAVE_ESTUB);
        capturedstdout();
        EXPECT_EQ(readbytes("elsewhere/kept"), SAVEBYTES(3, 7)) << "what a link led to";
        if (c.replaceable) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            EXPECT_EQ(readbytes(path), SAVEBYTES(1, 0)) << "a deleted slot's stub";
            EXPECT_EQ(nameondisk(c.kind, 2), "");
        } else {
            EXPECT_EQ(readbytes(path + "/kept"), SAVEBYTES(3, 7));
            EXPECT_EQ(nameondisk(c.kind, 2), "day3");
        }
    }
    std::filesystem::remove_all("elsewhere");
    outputmode = kept;
}

// The line that counts a directory's repairs says one name or save as one.
TEST_F(SaveFolderTest, TheRepairLineCountsOneAsOne)
{
    struct {
        const char *what;
        int emptied, named;
        bool cut; // the directory cut by a byte as well
        const char *logged;
    } cases[] = {
        {"one name emptied", 1, 0, false,
         "SAVE - FILE 'saves/EXHIB.DIR' DOES NOT MATCH ITS SLOT FILES: 1 NAME WITHOUT A SAVE EMPTIED, 0 SAVES NAMED "
         "AFTER THEIR FILES\n"},
        {"one save named", 0, 1, false,
         "SAVE - FILE 'saves/EXHIB.DIR' DOES NOT MATCH ITS SLOT FILES: 0 NAMES WITHOUT A SAVE EMPTIED, 1 SAVE NAMED "
         "AFTER ITS FILE\n"},
        {"two of each", 2, 2, false,
         "SAVE - FILE 'saves/EXHIB.DIR' DOES NOT MATCH ITS SLOT FILES: 2 NAMES WITHOUT A SAVE EMPTIED, 2 SAVES NAMED "
         "AFTER THEIR FILES\n"},
        {"one of each, cut", 1, 1, true,
         "SAVE - FILE 'saves/EXHIB.DIR' IS DAMAGED (1239 BYTES, 1 ROW NOT TEXT): 1 NAME WITHOUT A SAVE EMPTIED, 1 "
         "SAVE NAMED AFTER ITS FILE\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        SAVE_InitDirectories();
        // Slots 0-1 lose their files, slots 10-11 their names; a row of
        // bytes that is no text (row 30) is damage with the cut.
        for (int i = 0; i < 2; i++) {
            ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, i, "Gone"), SAVE_DONE);
            ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 10 + i, "Lost"), SAVE_DONE);
        }
        SAVEBYTES dir = readbytes("saves/EXHIB.DIR");
        for (int i = 0; i < 2; i++) {
            if (i < c.emptied)
                std::filesystem::remove(slotpath(SAVEKIND_EXHIBITION, i));
            if (i < c.named)
                dir[(10 + i) * SAVE_NAMEBYTES] = 0;
        }
        if (c.cut) {
            dir[30 * SAVE_NAMEBYTES] = 0x01;
            dir.pop_back();
        }
        writebytes("saves/EXHIB.DIR", dir);
        SAVE_InitDirectories();
        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
        capturestdout();
        SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names);
        EXPECT_EQ(capturedstdout(), c.logged);
    }
    outputmode = kept;
}

TEST_F(SaveFolderTest, SlotFileNames)
{
    struct {
        int kind, slot;
        const char *path;
    } cases[] = {
        {SAVEKIND_EXHIBITION, 0, "saves/EXHI01.SAV"}, {SAVEKIND_EXHIBITION, 39, "saves/EXHI40.SAV"},
        {SAVEKIND_SEASON, 9, "saves/SEAS10.SAV"},     {SAVEKIND_SERIES, 1, "saves/SERI02.SAV"},
        {SAVEKIND_PLAYOFFS, 2, "saves/PLAY03.SAV"},   {SAVEKIND_DERBY, 3, "saves/HRDB04.SAV"},
        {SAVEKIND_REPLAY, 4, "replays/REPL05.SRP"},   {SAVEKIND_LINEUP, 5, "saves/LINE06.SAV"},
    };
    for (auto &c : cases)
        EXPECT_EQ(slotpath(c.kind, c.slot), c.path);
    char path[512];
    EXPECT_EQ(SAVE_SlotPath(SAVEKIND_EXHIBITION, 40, path, sizeof path), 0);
    EXPECT_EQ(SAVE_SlotPath(SAVEKIND_NONE, 0, path, sizeof path), 0);
    EXPECT_EQ(SAVE_SlotPath(SAVEKIND_EXHIBITION, 0, path, 10), 0);
    // Without a save folder the files stay in the data folder.
    installpaths.paths[INSTALLKEY_SAVE][0] = 0;
    EXPECT_EQ(SAVE_DirectoryPath(SAVEKIND_SERIES, path, sizeof path), 1);
    EXPECT_STREQ(path, "SERIES.DIR");
}

// ---------------------------------------------------------------------------
// Game slots.

TEST_F(SaveFolderTest, GameSlotsRoundTripByteForByte)
{
    gamestate.play.b[PLAY_CLUB + 0] = 7;
    gamestate.play.b[PLAY_CLUB + 1] = 21;
    for (int kind = SAVEKIND_EXHIBITION; kind <= SAVEKIND_DERBY; kind++) {
        SCOPED_TRACE(kind);
        gamesettings.gamelength = (uint8_t)kind;
        LEAGUE_GetBlock()->rows[4].ids[24] = (int16_t)(100 + kind);
        SAVEBYTES league = leaguebytes();
        ASSERT_EQ(SAVE_WriteGameSlot(kind, 0, "first"), SAVE_DONE);
        SAVEBYTES saved = readbytes(slotpath(kind, 0));
        ASSERT_EQ(saved.size(), (size_t)GAMESLOT_BYTES);
        EXPECT_EQ(memcmp(saved.data(), GAMESLOT_TAG, sizeof GAMESLOT_TAG), 0);
        EXPECT_EQ(get32(saved, GAMESLOT_VERSIONAT), 258u);
        EXPECT_EQ(get32(saved, GAMESLOT_KINDAT), (uint32_t)kind);
        EXPECT_EQ(get32(saved, GAMESLOT_MARKERAT), 0u);
        SAVEBYTES stored(saved.begin() + GAMESLOT_LEAGUEAT, saved.begin() + GAMESLOT_LEAGUEAT + LEAGUE_BYTES);
        SAVEBYTES withsettings = league;
        SETTINGS_Pack(&gamesettings, withsettings.data() + 20);
        EXPECT_EQ(stored, withsettings);

        // Change everything, load, and save again: the same bytes.
        LEAGUE_GetBlock()->rows[4].ids[24] = -1;
        gamesettings.gamelength = 99;
        EXPECT_EQ(SAVE_ReadGameSlot(kind, 0), SAVE_DONE);
        EXPECT_EQ(LEAGUE_GetBlock()->rows[4].ids[24], 100 + kind);
        EXPECT_EQ(gamesettings.gamelength, kind);
        EXPECT_FALSE(SAVE_HasGameImage());
        ASSERT_EQ(SAVE_WriteGameSlot(kind, 39, "again"), SAVE_DONE);
        EXPECT_EQ(readbytes(slotpath(kind, 39)), saved);
        EXPECT_EQ(SAVE_SlotFileValid(kind, 39), 1);
    }
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_DERBY, names), SAVE_DONE);
    EXPECT_STREQ(names[0], "first");
    EXPECT_STREQ(names[39], "again");
}

// A save carries the words that say what the program was doing when it
// was written: a game being drawn, a link up, the screen's mode; and the
// machine's choice of the 3D card. Read back, in the front end or when the
// suspended game is resumed, those words keep what the program is doing
// now and what this machine chose, and everything else comes from the file.
TEST_F(SaveFolderTest, ALoadKeepsTheProgramsOwnRunningWords)
{
    struct RUNNING {
        uint8_t drawingpath, linkedgame;
        int32_t displaymode[4];
        int32_t card;
    };
    auto running = [] {
        const GAMESETTINGSSTRUCT &s = gamesettings;
        return RUNNING{s.drawingpath,
                       s.linkedgame,
                       {s.displaymode[0], s.displaymode[1], s.displaymode[2], s.displaymode[3]},
                       s.acceleratoroption};
    };
    auto setrunning = [](const RUNNING &r) {
        gamesettings.drawingpath = r.drawingpath;
        gamesettings.linkedgame = r.linkedgame;
        memcpy(gamesettings.displaymode, r.displaymode, sizeof r.displaymode);
        gamesettings.acceleratoroption = r.card;
    };
    auto same = [](const RUNNING &a, const RUNNING &b) {
        return a.drawingpath == b.drawingpath && a.linkedgame == b.linkedgame &&
               memcmp(a.displaymode, b.displaymode, sizeof a.displaymode) == 0 && a.card == b.card;
    };
    const RUNNING ingame = {1, 1, {3, 1024, 768, 8}, 0}, menus = {0, 0, {0, 640, 480, 8}, 0},
                  odd = {0xFF, 0xFF, {-7, 0, 99999, 3}, 7}, withcard = {0, 0, {0, 640, 480, 8}, 1};

    // What the file holds, and what the program is doing as it reads it.
    struct CASE {
        const char *what;
        RUNNING saved, live;
    } cases[] = {
        {"saved mid-game, loaded in the menus", ingame, menus},
        {"saved in the menus, resumed in a game", menus, ingame},
        {"edited by hand", odd, menus},
        {"saved where the 3D card is on, loaded where it is off", withcard, menus},
        {"saved where the 3D card is off, loaded where it is on", menus, withcard},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        setrunning(c.saved);
        gamesettings.gamelength = 2;
        SAVE_SetGameImage(SAVE_BuildGameImage("held"));
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "held"), SAVE_DONE);
        SAVE_FreeGameImage();

        setrunning(c.live);
        gamesettings.gamelength = 4;
        ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 0), SAVE_DONE);
        EXPECT_EQ(gamesettings.gamelength, 2) << "the league's settings come from the file";
        EXPECT_TRUE(same(running(), c.live));
        ASSERT_TRUE(SAVE_HasGameImage());

        gamesettings.gamelength = 4;
        ASSERT_EQ(SAVE_RestoreGameImage(SAVE_GetGameImage()), 1);
        EXPECT_EQ(gamesettings.gamelength, 2) << "the game's settings come from the image";
        RUNNING resumed = c.live;
        resumed.linkedgame = 0; // a resumed game is never linked
        EXPECT_TRUE(same(running(), resumed));
        SAVE_FreeGameImage();
    }
}

// A damaged top ten read at start-up goes into every game saved in that run:
// the save must load again.
TEST_F(SaveFolderTest, ADamagedTopTenCostsNoSave)
{
    SAVEBYTES noise(LEAGUE_TOPTENBYTES);
    for (size_t i = 0; i < noise.size(); i++)
        noise[i] = (uint8_t)(i * 167 + 91 + (i >> 2) * 13);
    writebytes("topten.bin", noise);
    ASSERT_EQ(LEAGUE_Init(), 1);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "Pennant race"), SAVE_DONE);
    EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_SEASON, 0), SAVE_DONE);
    EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 0);
}

TEST_F(SaveFolderTest, ASuspendedGameTravelsWithTheSlot)
{
    gamestate.flowstate = FLOW_PITCHRESULT;
    gamestate.play.b[PLAY_CLUB + 0] = 3;
    gamestate.play.b[PLAY_CLUB + 1] = 4;
    gamestate.play.b[PLAY_INNING] = 6;
    void *image = SAVE_BuildGameImage("game");
    ASSERT_NE(image, nullptr);
    SAVEBYTES imagebytes((uint8_t *)image, (uint8_t *)image + SAVEIMAGE_BYTES);
    SAVE_SetGameImage(image);
    gamestate.play.b[PLAY_CLUB + 0] = 9; // the live block moved on; the image is what is saved
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "held"), SAVE_DONE);
    SAVEBYTES saved = readbytes(slotpath(SAVEKIND_SEASON, 1));
    EXPECT_EQ(get32(saved, GAMESLOT_MARKERAT), GAMESLOT_IMAGEMARKER);
    EXPECT_TRUE(std::equal(imagebytes.begin(), imagebytes.end(), saved.begin() + GAMESLOT_IMAGEAT));

    SAVE_FreeGameImage();
    gamestate.play.b[PLAY_INNING] = 1;
    ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_SEASON, 1), SAVE_DONE);
    ASSERT_TRUE(SAVE_HasGameImage());
    EXPECT_EQ(memcmp(SAVE_GetGameImage(), imagebytes.data(), SAVEIMAGE_BYTES), 0);
    // Outside the derby only the two clubs come back at once; the rest
    // waits in the image for the game to be resumed.
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], 3);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], 4);
    EXPECT_EQ(gamestate.play.b[PLAY_INNING], 1);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 2, "again"), SAVE_DONE);
    EXPECT_EQ(readbytes(slotpath(SAVEKIND_SEASON, 2)), saved);

    // A slot without an image drops the one held.
    gamestate.play.b[PLAY_CLUB + 0] = 0;
    SAVE_FreeGameImage();
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "none"), SAVE_DONE);
    SAVE_SetGameImage(SAVE_BuildGameImage("other"));
    ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_SEASON, 3), SAVE_DONE);
    EXPECT_FALSE(SAVE_HasGameImage());
}

TEST_F(SaveFolderTest, ADerbySlotRestoresTheWholeGameState)
{
    gamestate.flowstate = FLOW_DERBYPITCHINFLIGHT;
    gamestate.play.b[PLAY_CLUB + 0] = 2;
    gamestate.play.b[PLAY_INNING] = 5;
    gamestate.play.b[PLAY_DERBY] = 1;
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_DERBY, 0, "derby"), SAVE_DONE);
    memset(&gamestate.play, 0, sizeof gamestate.play);
    gamestate.flowstate = FLOW_GAMESTART;
    ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_DERBY, 0), SAVE_DONE);
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYPITCHINFLIGHT);
    EXPECT_EQ(gamestate.play.b[PLAY_INNING], 5);
    EXPECT_EQ(gamestate.play.b[PLAY_DERBY], 1);
    EXPECT_FALSE(SAVE_HasGameImage());
}

TEST_F(SaveFolderTest, GameSlotFailuresGiveTheirCodes)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_DONE);
    SAVEBYTES good = readbytes(slotpath(SAVEKIND_EXHIBITION, 0));

    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 40, "x"), SAVE_ESLOT);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, -1, "x"), SAVE_ESLOT);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_NONE, 0, "x"), SAVE_EKIND);
    EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_NONE, 0), SAVE_EKIND);
    EXPECT_EQ(SAVE_ReadGameSlot(8, 0), SAVE_EKIND);
    EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 40), SAVE_ESLOT);
    EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 1), SAVE_ENOFILE);
    EXPECT_EQ(SAVE_DeleteGameSlot(SAVEKIND_NONE, 0), SAVE_EKIND);
    platprobe.freedisk = nodisk;
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_EDISK);
    EXPECT_EQ(SAVE_WriteLineupSlot(0, 0, "x"), SAVE_EDISK);
    platprobe.freedisk = plentyofdisk;

    // Each refusal is logged with the file and what is wrong with it.
    struct {
        const char *what;
        int kindread;
        void (*patch)(SAVEBYTES &);
        int expected;
        const char *says;
    } cases[] = {
        {"one byte short", SAVEKIND_EXHIBITION, [](SAVEBYTES &b) { b.pop_back(); }, SAVE_EBAD,
         "SAVE - FILE 'saves/EXHI06.SAV' NOT LOADED (-8): 595447 BYTES, NOT 595448\n"},
        {"one byte long", SAVEKIND_EXHIBITION, [](SAVEBYTES &b) { b.push_back(0); }, SAVE_EBAD,
         "SAVE - FILE 'saves/EXHI06.SAV' NOT LOADED (-8): 595449 BYTES, NOT 595448\n"},
        {"a stub", SAVEKIND_EXHIBITION, [](SAVEBYTES &b) { b.assign(1, 0); }, SAVE_EBAD,
         "SAVE - FILE 'saves/EXHI06.SAV' NOT LOADED (-8): 1 BYTE, NOT 595448\n"},
        {"another kind", SAVEKIND_SEASON, [](SAVEBYTES &) {}, SAVE_EBAD,
         "SAVE - FILE 'saves/SEAS06.SAV' NOT LOADED (-8): A SAVE OF KIND 0, NOT 1\n"},
        {"wrong sum", SAVEKIND_EXHIBITION, [](SAVEBYTES &b) { b[1000] ^= 1; }, SAVE_EBAD,
         "SAVE - FILE 'saves/EXHI06.SAV' NOT LOADED (-8): WRONG BYTE SUM\n"},
        {"wrong version", SAVEKIND_EXHIBITION,
         [](SAVEBYTES &b) {
             put32(b, GAMESLOT_VERSIONAT, 257);
             fixsum(b);
         },
         SAVE_EVERSION, "SAVE - FILE 'saves/EXHI06.SAV' NOT LOADED (-11): VERSION 257, NOT 258\n"},
        {"an unsound league", SAVEKIND_EXHIBITION,
         [](SAVEBYTES &b) {
             b[GAMESLOT_LEAGUEAT + 7572 + 22] = 0xFE; // a roster id of -2
             b[GAMESLOT_LEAGUEAT + 7572 + 23] = 0xFF;
             fixsum(b);
         },
         SAVE_EBAD, "SAVE - FILE 'saves/EXHI06.SAV' NOT LOADED (-8): ITS LEAGUE BLOCK IS UNSOUND\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        SAVEBYTES bad = good;
        c.patch(bad);
        writebytes(slotpath(c.kindread, 5), bad);
        capturestdout();
        EXPECT_EQ(SAVE_ReadGameSlot(c.kindread, 5), c.expected);
        EXPECT_EQ(capturedstdout(), c.says);
        EXPECT_EQ(SAVE_SlotFileValid(c.kindread, 5), bad.size() == (size_t)GAMESLOT_BYTES ? 1 : 0);
    }
    capturestdout();
    EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 7), SAVE_ENOFILE);
    EXPECT_EQ(capturedstdout(),
              "SAVE - FILE 'saves/EXHI08.SAV' NOT LOADED (-7): IT DOES NOT EXIST\n");
    outputmode = kept;
}

TEST_F(SaveFolderTest, UnsoundContentsAreRefusedWithTheLiveStateUnchanged)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_DONE);
    SAVEBYTES good = readbytes(slotpath(SAVEKIND_EXHIBITION, 0));
    // A held image, to be patched below.
    void *image = SAVE_BuildGameImage("game");
    ASSERT_NE(image, nullptr);
    SAVEBYTES imagebytes((uint8_t *)image, (uint8_t *)image + SAVEIMAGE_BYTES);
    freememadr(image);

    auto le16 = [](int v) { return std::vector<uint8_t>{(uint8_t)v, (uint8_t)(v >> 8)}; };
    const size_t rows = 7572, lineups = 461946, header = 423684, settings = 20;
    LEAGUEPATCH patches[] = {
        {"roster id past the players", -1, rows + 72 * 3 + 22 + 2 * 5, le16(900)},
        {"roster id of no created player", -1, rows + 22, le16(825)},
        {"negative roster id", -1, rows + 22, le16(-2)},
        {"lineup player", -1, lineups + 52 * 2, le16(2000)},
        {"batting order position", -1, lineups + 20, le16(10)},
        {"rotation length", -1, lineups + 48, le16(5)},
        {"next starter", -1, lineups + 50, le16(4)},
        {"kept lineup", -1, 463766 + 40, le16(-7)},
        {"created id", -1, 422064, {0x01, 0x00, 0x00, 0x00}},
        {"top ten id", -1, 461762, le16(1000)},
        {"injury type", -1, 460912 + 3, {64}},
        {"game mode", -1, settings + 49, {6}},
        {"manager mode", -1, settings + 59, {3}},
        {"side's club row", -1, settings + 29, {36}},
        {"user team", -1, header + 25456, {40}},
        {"pennant", -1, header + 25486, {30}},
        {"current day", -1, header + 34260 + 2, {210}},
        {"schedule team", GAMEMODE_SEASON, header + 8 * 3, {35}},
        {"schedule pitcher", GAMEMODE_SEASON, header + 120 * 7 + 4, {0xE8, 0x03}},
        {"series-play position", GAMEMODE_SEASON, header + 25584 + 8556, {29}, header + 34268, {0x80}},
        {"bracket club", GAMEMODE_PLAYOFFS, header + 8 * 2, {40}},
        {"bracket seed", GAMEMODE_PLAYOFFS, header + 392 + 1, {35}},
        {"bracket game being played", GAMEMODE_PLAYOFFS, header + 430, {41}},
        {"bracket format", GAMEMODE_PLAYOFFS, header + 3632 + 2, {0x0E}},
        {"series block", GAMEMODE_SERIES, header + 8556, {29}},
        {"series record", GAMEMODE_SERIES, header + 8556, {4 << 5}},
    };
    // A series saved after a block's last game: the record index stands at
    // the block's record count, which is sound.
    {
        SAVEBYTES before = leaguebytes();
        GAMESETTINGSSTRUCT beforesettings = gamesettings;
        SAVEBYTES after = good;
        setmode(after, GAMEMODE_SERIES);
        std::vector<uint8_t> position = {4 << 5, 4 << 2, 0, 0};
        std::copy(position.begin(), position.end(), after.begin() + GAMESLOT_LEAGUEAT + header + 8556);
        fixsum(after);
        writebytes(slotpath(SAVEKIND_EXHIBITION, 6), after);
        EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 6), SAVE_DONE);
        LEAGUE_UnpackBlock(before.data(), LEAGUE_GetBlock());
        gamesettings = beforesettings;
    }
    SAVEBYTES live = leaguebytes();
    GAMESETTINGSSTRUCT livesettings = gamesettings;
    gamestate.play.b[PLAY_CLUB + 0] = 11;
    void *held = SAVE_BuildGameImage("held");
    SAVE_SetGameImage(held);
    for (const LEAGUEPATCH &p : patches) {
        SCOPED_TRACE(p.what);
        SAVEBYTES bad = good;
        if (p.mode >= 0) {
            setmode(bad, p.mode);
            std::copy(p.setupbytes.begin(), p.setupbytes.end(), bad.begin() + GAMESLOT_LEAGUEAT + p.setupat);
            fixsum(bad);
            writebytes(slotpath(SAVEKIND_EXHIBITION, 6), bad);
            ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 6), SAVE_DONE) << "the mode alone is sound";
            LEAGUE_UnpackBlock(live.data(), LEAGUE_GetBlock());
            gamesettings = livesettings;
            SAVE_SetGameImage(held = SAVE_BuildGameImage("held"));
            gamestate.play.b[PLAY_CLUB + 0] = 11;
        }
        std::copy(p.bytes.begin(), p.bytes.end(), bad.begin() + GAMESLOT_LEAGUEAT + p.at);
        fixsum(bad);
        writebytes(slotpath(SAVEKIND_EXHIBITION, 6), bad);
        EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 6), SAVE_EBAD);
        EXPECT_EQ(leaguebytes(), live);
        EXPECT_EQ(memcmp(&gamesettings, &livesettings, sizeof livesettings), 0);
        EXPECT_EQ(SAVE_GetGameImage(), held);
        EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], 11);
    }

    // The image's and the game state's ids.
    struct {
        const char *what;
        size_t at;
        uint8_t value;
        bool withimage;
    } imagepatches[] = {
        {"image magic", GAMESLOT_IMAGEAT, 0xEA, true},
        {"image flow state", (size_t)GAMESLOT_IMAGEAT + SAVEIMAGE_GAMESTATEAT, 60, true},
        {"image settings mode", (size_t)GAMESLOT_IMAGEAT + SAVEIMAGE_SETTINGSAT + 49, 9, true},
        {"game-state flow state", GAMESLOT_GAMESTATEAT, 84, false},
        {"game-state club", (size_t)GAMESLOT_GAMESTATEAT + GAMESTATEIMAGE_PLAYSTATE, 35, false},
    };
    for (auto &p : imagepatches) {
        SCOPED_TRACE(p.what);
        SAVEBYTES bad = good;
        if (p.withimage) {
            put32(bad, GAMESLOT_MARKERAT, GAMESLOT_IMAGEMARKER);
            std::copy(imagebytes.begin(), imagebytes.end(), bad.begin() + GAMESLOT_IMAGEAT);
            fixsum(bad);
            writebytes(slotpath(SAVEKIND_EXHIBITION, 6), bad);
            ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 6), SAVE_DONE) << "the image alone is sound";
            SAVE_SetGameImage(held = SAVE_BuildGameImage("held"));
        }
        bad[p.at] = p.value;
        fixsum(bad);
        writebytes(slotpath(SAVEKIND_EXHIBITION, 6), bad);
        EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_EXHIBITION, 6), SAVE_EBAD);
        EXPECT_EQ(SAVE_GetGameImage(), held);
    }
}

TEST_F(SaveFolderTest, OutOfMemoryWhileSavingKeepsTheSuspendedGame)
{
    void *image = SAVE_BuildGameImage("game");
    SAVE_SetGameImage(image);
    void *hog = reservememadr("hog", largestfreeblock() - 100000, 0);
    ASSERT_NE(hog, nullptr);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_EMEMORY);
    EXPECT_EQ(SAVE_GetGameImage(), image);
    EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_EXHIBITION, 0)));
    freememadr(hog);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "x"), SAVE_DONE);
    EXPECT_EQ(SAVE_GetGameImage(), image);
}

TEST_F(SaveFolderTest, AFailedWriteKeepsTheOldFileAndName)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "old"), SAVE_DONE);
    std::string path = slotpath(SAVEKIND_EXHIBITION, 0);
    SAVEBYTES old = readbytes(path);
    // The new copy cannot be made beside the old one.
    std::filesystem::create_directory(path + ".new");
    LEAGUE_GetBlock()->rows[0].ids[24] = -1;
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 0, "new"), SAVE_EWRITE);
    EXPECT_EQ(readbytes(path), old);
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_DONE);
    EXPECT_STREQ(names[0], "old");
    // A directory that cannot be rewritten: the slot's name is cleared.
    std::filesystem::remove(path + ".new");
    std::filesystem::create_directory("saves/EXHIB.DIR.new");
    EXPECT_EQ(SAVE_SetSlotName(SAVEKIND_EXHIBITION, 1, "lost"), SAVE_EWRITE);
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 2, "lost"), SAVE_EWRITE);
    std::filesystem::remove("saves/EXHIB.DIR.new");
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, 3, "kept"), SAVE_DONE);
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_EXHIBITION, names), SAVE_DONE);
    EXPECT_EQ(names[1][0], 0);
    // A save whose name cannot be stored is not made at all.
    EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_EXHIBITION, 2)));
    EXPECT_EQ(names[2][0], 0);
    EXPECT_STREQ(names[3], "kept");
}

TEST_F(SaveFolderTest, AShortWriteIsAFailureAndKeepsTheOldFiles)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "old"), SAVE_DONE);
    ASSERT_EQ(SAVE_WriteLineupSlot(0, 3, "old"), SAVE_DONE);
    std::string game = slotpath(SAVEKIND_SEASON, 0), lineup = slotpath(SAVEKIND_LINEUP, 0);
    SAVEBYTES oldgame = readbytes(game), oldlineup = readbytes(lineup);

    // A file system that takes only the first 1,000 bytes of a new file:
    // every write of a slot stops short.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LEAGUE_GetBlock()->rows[0].ids[24] = -1;
    LEAGUE_GetBlock()->lineups[3].order[0] = 7;
    int gameresult = SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "new");
    int lineupresult = SAVE_WriteLineupSlot(0, 3, "new");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_EQ(gameresult, SAVE_EWRITE);
    EXPECT_EQ(lineupresult, SAVE_EWRITE);
    EXPECT_EQ(readbytes(game), oldgame);
    EXPECT_EQ(readbytes(lineup), oldlineup);
    EXPECT_FALSE(std::filesystem::exists(game + ".new"));
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
    EXPECT_STREQ(names[0], "old");
    EXPECT_EQ(SAVE_ReadLineupDirectory(names), SAVE_DONE);
    EXPECT_STREQ(names[0], "old");
}

TEST_F(SaveFolderTest, DeletingASlotLeavesAStub)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_PLAYOFFS, 7, "gone"), SAVE_DONE);
    EXPECT_EQ(SAVE_DeleteGameSlot(SAVEKIND_PLAYOFFS, 7), SAVE_DONE);
    EXPECT_EQ(readbytes(slotpath(SAVEKIND_PLAYOFFS, 7)), SAVEBYTES(1, 0));
    EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_PLAYOFFS, 7), 0);
    EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_PLAYOFFS, 7), SAVE_EBAD);
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_PLAYOFFS, names), SAVE_DONE);
    EXPECT_EQ(names[7][0], 0);
    EXPECT_EQ(SAVE_DeleteGameSlot(SAVEKIND_PLAYOFFS, 40), SAVE_ESLOT);
    std::filesystem::create_directory(slotpath(SAVEKIND_PLAYOFFS, 8) + ".new");
    EXPECT_EQ(SAVE_DeleteGameSlot(SAVEKIND_PLAYOFFS, 8), SAVE_ESTUB);
}

TEST_F(SaveFolderTest, QuickSaveGoesToTheTenthSeriesSlot)
{
    EXPECT_EQ(SAVE_QuickSaveSeries(), SAVE_DONE);
    EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_SERIES, 9), 1);
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SERIES, names), SAVE_DONE);
    EXPECT_STREQ(names[9], "SaveGame");
}

TEST_F(SaveFolderTest, SharedFlagsAndDiskSpace)
{
    EXPECT_EQ(SAVE_GetSavedFlag(), 0);
    SAVE_SetSavedFlag();
    EXPECT_EQ(SAVE_GetSavedFlag(), 1);
    SAVE_ClearSavedFlag();
    EXPECT_EQ(SAVE_GetSavedFlag(), 0);
    EXPECT_EQ(SAVE_DiskSpaceOk(), 1);
    platprobe.freedisk = nodisk;
    EXPECT_EQ(SAVE_DiskSpaceOk(), 0);
    // Free space beyond 32 bits is still free space.
    platprobe.freedisk = [](const char *) -> uint64_t { return 0x100000000ull; };
    EXPECT_EQ(SAVE_DiskSpaceOk(), 1);
}

// ---------------------------------------------------------------------------
// Lineup slots.

TEST_F(SaveFolderTest, LineupSlots)
{
    LEAGUESTRUCT *block = LEAGUE_GetBlock();
    LINEUPSTRUCT original[LEAGUE_LINEUPS];
    memcpy(original, block->lineups, sizeof original);
    ASSERT_EQ(SAVE_WriteLineupSlot(0, 5, "all"), SAVE_DONE);
    SAVEBYTES file = readbytes(slotpath(SAVEKIND_LINEUP, 0));
    ASSERT_EQ(file.size(), (size_t)LINEUPSLOT_BYTES);
    EXPECT_EQ(memcmp(file.data(), LINEUPSLOT_TAG, sizeof LINEUPSLOT_TAG), 0);
    EXPECT_EQ(get32(file, LINEUPSLOT_VERSIONAT), 770u);
    EXPECT_EQ(SAVE_LineupFileValid(0), 1);

    // Writing one club over a sound file keeps the other 34 from the file.
    for (LINEUPSTRUCT &l : block->lineups)
        l.order[0] = 8;
    ASSERT_EQ(SAVE_WriteLineupSlot(0, 5, "one"), SAVE_DONE);
    SAVEBYTES merged = readbytes(slotpath(SAVEKIND_LINEUP, 0));
    for (int team = 0; team < LEAGUE_LINEUPS; team++) {
        SCOPED_TRACE(team);
        int16_t order0 = (int16_t)(merged[20 + 52 * team + 20] | merged[20 + 52 * team + 21] << 8);
        EXPECT_EQ(order0, team == 5 ? 8 : original[team].order[0]);
    }

    // Reading takes the club's lineup but keeps its rotation order.
    memcpy(block->lineups, original, sizeof original);
    LINEUPSTRUCT &l = block->lineups[5];
    std::swap(l.rotation[0], l.rotation[2]);
    int16_t rotation[4];
    memcpy(rotation, l.rotation, sizeof rotation);
    l.order[0] = 2;
    ASSERT_EQ(SAVE_ReadLineupSlot(0, 5), SAVE_DONE);
    EXPECT_EQ(l.order[0], 8);
    EXPECT_EQ(memcmp(l.rotation, rotation, sizeof rotation), 0);

    // A stored rotation length outside 0-4 is taken as the nearest.
    SAVEBYTES longer = merged;
    longer[20 + 52 * 5 + 48] = 9;
    fixsum(longer);
    writebytes(slotpath(SAVEKIND_LINEUP, 1), longer);
    ASSERT_EQ(SAVE_ReadLineupSlot(1, 5), SAVE_DONE);
    EXPECT_EQ(l.length, 4);

    struct {
        const char *what;
        void (*patch)(SAVEBYTES &);
        int expected;
        const char *says; // what the log says is wrong with the file
    } cases[] = {
        {"short", [](SAVEBYTES &b) { b.pop_back(); }, SAVE_EBAD, "1843 BYTES, NOT 1844"},
        {"a deleted slot's stub", [](SAVEBYTES &b) { b.assign(1, 0); }, SAVE_EBAD, "1 BYTE, NOT 1844"},
        {"wrong sum", [](SAVEBYTES &b) { b[100] ^= 4; }, SAVE_EBAD, "WRONG BYTE SUM"},
        {"wrong version",
         [](SAVEBYTES &b) {
             put32(b, LINEUPSLOT_VERSIONAT, 769);
             fixsum(b);
         },
         SAVE_EVERSION, "VERSION 769, NOT 770"},
        {"unknown player",
         [](SAVEBYTES &b) {
             b[20 + 52 * 5] = 0x00;
             b[20 + 52 * 5 + 1] = 0x04;
             fixsum(b);
         },
         SAVE_EBAD, "THE LINEUP OF CLUB 5 IS UNSOUND"},
        {"batting order",
         [](SAVEBYTES &b) {
             b[20 + 52 * 5 + 22] = 12;
             fixsum(b);
         },
         SAVE_EBAD, "THE LINEUP OF CLUB 5 IS UNSOUND"},
    };
    int kept = outputmode;
    outputmode = 2;
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        SAVEBYTES bad = merged;
        c.patch(bad);
        writebytes(slotpath(SAVEKIND_LINEUP, 2), bad);
        LINEUPSTRUCT before = l;
        capturestdout();
        EXPECT_EQ(SAVE_ReadLineupSlot(2, 5), c.expected);
        EXPECT_EQ(capturedstdout(), std::string("SAVE - FILE 'saves/LINE03.SAV' NOT LOADED (") +
                                                              std::to_string(c.expected) + "): " + c.says + "\n");
        EXPECT_EQ(memcmp(&before, &l, sizeof l), 0);
    }
    outputmode = kept;
    EXPECT_EQ(SAVE_ReadLineupSlot(3, 5), SAVE_ENOFILE);
    EXPECT_EQ(SAVE_ReadLineupSlot(40, 5), SAVE_ESLOT);
    EXPECT_EQ(SAVE_ReadLineupSlot(0, 35), SAVE_ESLOT);
    EXPECT_EQ(SAVE_WriteLineupSlot(-1, 5, "x"), SAVE_ESLOT);
    EXPECT_EQ(SAVE_WriteLineupSlot(0, 35, "x"), SAVE_ESLOT);

    // A wrong sum in the file written over refuses the write.
    SAVEBYTES bad = merged;
    bad[200] ^= 1;
    writebytes(slotpath(SAVEKIND_LINEUP, 4), bad);
    EXPECT_EQ(SAVE_WriteLineupSlot(4, 5, "x"), SAVE_EBAD);
    EXPECT_EQ(readbytes(slotpath(SAVEKIND_LINEUP, 4)), bad);

    EXPECT_EQ(SAVE_DeleteLineupSlot(0), SAVE_DONE);
    EXPECT_EQ(SAVE_LineupFileValid(0), 0);
}
