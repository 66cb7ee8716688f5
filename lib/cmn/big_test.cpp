// Archives: lookups in memory, the current archive, directories read from
// disk and scatterload.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "lib/cmn/big.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

class Archive : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
    }
};
using ArchiveLookup = Archive;
using ArchiveCurrent = Archive;
using ArchiveScatter = Archive;

static std::vector<KITENTRYSTRUCT> sample(void)
{
    return {{"zmisc.fsh", patterned(40, 1)}, {"Emanager.FEL", patterned(70, 2)}, {"font1.ffn", patterned(5, 3)}};
}

// Entries named "entryNNNNN.dat" with a long name, enough to make the
// directory longer than bytes.
static std::vector<KITENTRYSTRUCT> many(size_t bytes)
{
    std::vector<KITENTRYSTRUCT> e;
    for (size_t used = 16; used <= bytes; used += 9 + 30) {
        char name[40];
        snprintf(name, sizeof name, "entry%05zu_padding_padding.dat", e.size());
        e.push_back({name, patterned(3, (uint32_t)e.size())});
    }
    return e;
}

TEST_F(ArchiveLookup, KindsSizesAndCounts)
{
    KITBYTES bigf = KIT_Bigf(sample()), unit = KIT_UnitFile(sample());
    EXPECT_EQ(typeofbigfile(bigf.data()), BIGKIND_BIGF);
    EXPECT_EQ(typeofbigfile(unit.data()), BIGKIND_UNIT);
    EXPECT_EQ(bigcount(bigf.data()), 3);
    EXPECT_EQ(bigcount(unit.data()), 3);
    EXPECT_EQ(bigheadersize(bigf.data()), 16 + 3 * 9 + 9 + 12 + 9);
    EXPECT_EQ(bigheadersize(unit.data()), 6 + 3 * 7 + 9 + 12 + 9);
    KITBYTES other = patterned(32);
    other[0] = 'X';
    EXPECT_EQ(bigheadersize(other.data()), 0);
    EXPECT_EQ(bigcount(other.data()), 0);

    FatalHookScope scope;
    struct {
        const void *header;
        const char *text;
    } cases[] = {
        {nullptr, "typeofbigfile - NO BIG FILE SET (NULL POINTER)\n"},
        {other.data(), "typeofbigfile - FILE IS NOT A UNIT FILE\n"},
    };
    for (auto &c : cases) {
        try {
            typeofbigfile(c.header);
            ADD_FAILURE() << c.text;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    checkswitch = 0;
    EXPECT_EQ(typeofbigfile(nullptr), 0);
    EXPECT_EQ(typeofbigfile(other.data()), 0);
}

TEST_F(ArchiveLookup, EntriesByNameIgnoringCaseAndByNumber)
{
    for (bool bigf : {true, false}) {
        SCOPED_TRACE(bigf ? "BIGF" : "unit");
        KITBYTES a = bigf ? KIT_Bigf(sample()) : KIT_UnitFile(sample());
        const uint8_t *h = a.data();
        int offset = -1, size = -1;
        for (const char *name : {"EMANAGER.fel", "emanager.fel", "Emanager.FEL"}) {
            ASSERT_NE(locatebigentry(h, name, 0, &offset, &size), nullptr) << name;
            EXPECT_EQ(size, 70);
            EXPECT_EQ(bytesat(h + offset, 70), patterned(70, 2));
        }
        EXPECT_EQ(locatebigadr(h, "FONT1.FFN"), h + locatebig(h, "font1.ffn"));
        EXPECT_EQ(lastbigentrysize(), 5);
        EXPECT_EQ(locatebignumber(h, 2), locatebigadr(h, "font1.ffn"));
        // Entry 0's name sits right after its fields at the directory start.
        const char *first = locatebigentry(h, nullptr, 0, &offset, &size);
        EXPECT_EQ(first, (const char *)h + (bigf ? 16 + 8 : 6 + 6));
        EXPECT_STREQ(first, "zmisc.fsh");
        char name[16];
        EXPECT_STREQ(bigentryname(h, 1, name, sizeof name), "Emanager.FEL");
        EXPECT_EQ(bigentryname(h, 1, name, 12), nullptr); // does not fit
        EXPECT_STREQ(name, "");
        // Letters fold, nothing else does.
        EXPECT_EQ(locatebigadrnocheck(h, "zmisc.fsh\x01"), nullptr);
        EXPECT_EQ(locatebigadrnocheck(h, "ZMISC.FSH "), nullptr);
        EXPECT_EQ(locatebigadrnocheck(h, "zmisc"), nullptr);
    }
}

TEST_F(ArchiveLookup, MissingEntriesReportOrComeBackEmpty)
{
    KITBYTES a = KIT_Bigf(sample());
    FatalHookScope scope;
    struct {
        const char *name;
        int number;
        const char *text;
    } cases[] = {
        {"nothing.fsh", 0, "locatebigentry: ENTRY \"nothing.fsh\" NOT FOUND\n"},
        {nullptr, 3, "locatebigentry: ENTRY #3 NOT FOUND\n"},
        {nullptr, -1, "locatebigentry: ENTRY #-1 NOT FOUND\n"},
    };
    for (auto &c : cases) {
        try {
            locatebigentry(a.data(), c.name, c.number, nullptr, nullptr);
            ADD_FAILURE() << c.text;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.text);
            EXPECT_STREQ(reportpath, "cmn\\locatbig");
        }
    }
    EXPECT_EQ(locatebigadrnocheck(a.data(), "nothing.fsh"), nullptr);
    checkswitch = 0;
    int offset = 5, size = 5;
    EXPECT_EQ(locatebigentry(a.data(), "nothing", 0, &offset, &size), nullptr);
    EXPECT_EQ(offset | size, 0);
    EXPECT_EQ(locatebig(a.data(), "nothing"), 0);
    EXPECT_EQ(lastbigentrysize(), 0);
}

TEST_F(ArchiveLookup, ListsAreLookedUpFromACopy)
{
    KITBYTES a = KIT_Bigf(sample());
    const char list[] = "font1.ffn,ZMISC.FSH,gone.fsh,emanager.fel";
    void *addresses[4] = {};
    checkswitch = 0;
    EXPECT_EQ(locatebigs(a.data(), list, addresses), 0);
    EXPECT_STREQ(list, "font1.ffn,ZMISC.FSH,gone.fsh,emanager.fel");
    EXPECT_EQ(addresses[0], locatebigadr(a.data(), "font1.ffn"));
    EXPECT_EQ(addresses[1], locatebigadr(a.data(), "zmisc.fsh"));
    EXPECT_EQ(addresses[2], nullptr);
    EXPECT_EQ(addresses[3], locatebigadr(a.data(), "emanager.fel"));
    checkswitch = 1;
    FatalHookScope scope;
    try {
        locatebigs(a.data(), list, addresses);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "locatebigs - FILE NOT FOUND 'gone.fsh'\n");
    }
}

// Cut and damaged archives: nothing outside the bytes is read (ASan sees to
// that) and every entry a damaged directory cannot vouch for is not found.
TEST_F(ArchiveLookup, TruncatedAndCorruptedArchivesFindOnlySoundEntries)
{
    for (bool bigf : {true, false}) {
        SCOPED_TRACE(bigf ? "BIGF" : "unit");
        KITBYTES whole = bigf ? KIT_Bigf(sample()) : KIT_UnitFile(sample());
        size_t end = (size_t)bigheadersize(whole.data()), fields = bigf ? 8 : 6;
        for (size_t n = 0; n <= whole.size(); n++) {
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + n); // exact size for ASan
            int offset, size;
            // font1.ffn's data is the archive's last run of bytes
            EXPECT_EQ(locatebigentrysized(cut.data(), n, "font1.ffn", 0, &offset, &size) != nullptr,
                      n == whole.size()) << n;
            for (int number = 0; number < 3; number++) {
                if (locatebigentrysized(cut.data(), n, nullptr, number, &offset, &size) != nullptr) {
                    EXPECT_LE((size_t)offset + size, n);
                }
            }
        }
        int offset, size;
        size_t font1 = (size_t)(locatebigentrysized(whole.data(), whole.size(), "font1.ffn", 0, &offset, &size) -
                                (const char *)whole.data()) - fields;
        struct {
            const char *what;
            size_t at;
            uint8_t value;
            bool found;
        } damage[] = {
            // the walk is bounded by the bytes themselves: still sound
            {"directory end past the file", bigf ? 12u : 2u, 0x7F, true},
            {"directory end inside the header", bigf ? 15u : 3u, 0x01, false},
            {"data offset past the file", font1, 0x70, false},
            {"data size past the file", font1 + fields - 2, 0x70, false},
            {"name runs into the data", end - 1, 'x', false},
        };
        for (auto &d : damage) {
            SCOPED_TRACE(d.what);
            KITBYTES bad = whole;
            if (d.at == (bigf ? 15u : 3u))
                bad[d.at - 1] = 0;
            bad[d.at] = d.value;
            EXPECT_EQ(locatebigentrysized(bad.data(), bad.size(), "font1.ffn", 0, &offset, &size) != nullptr,
                      d.found);
            EXPECT_NE(locatebigentrysized(bad.data(), bad.size(), "zmisc.fsh", 0, &offset, &size) != nullptr,
                      d.at == (bigf ? 15u : 3u));
        }
    }
}

// A whole archive, in memory or on disk, is one whose directory holds
// every entry its header counts with the data inside the file: an archive
// cut anywhere short, or whose count or offsets say more than it holds, is
// not whole. Nothing is reported, and the disk form leaves no block.
TEST_F(ArchiveLookup, AnArchiveIsWholeOnlyWithEveryEntryInside)
{
    for (bool bigf : {true, false}) {
        SCOPED_TRACE(bigf ? "BIGF" : "unit");
        KITBYTES whole = bigf ? KIT_Bigf(sample()) : KIT_UnitFile(sample());
        EXPECT_EQ(bigwhole(whole.data(), whole.size(), whole.size()), 1);
        for (size_t n = 0; n < whole.size(); n++) {
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + n); // exact size for ASan
            EXPECT_EQ(bigwhole(cut.data(), n, n), 0) << n;
        }
        // The directory held whole but the file shorter than its last entry.
        EXPECT_EQ(bigwhole(whole.data(), whole.size(), whole.size() - 1), 0);
        KITBYTES counted = whole;
        counted[bigf ? 11 : 5] += 1; // one entry more than the directory holds
        EXPECT_EQ(bigwhole(counted.data(), counted.size(), counted.size()), 0);
        KITBYTES huge = whole;
        if (bigf)
            huge[8] = 0x7F; // a count of billions ends at the directory's end
        EXPECT_EQ(bigwhole(huge.data(), huge.size(), huge.size()), !bigf);

        long long before = poolfreetotal(0);
        writebytes("whole.big", whole);
        writebytes("third.big", KITBYTES(whole.begin(), whole.begin() + (long)whole.size() / 3));
        writebytes("short.big", KITBYTES(whole.begin(), whole.end() - 1));
        writebytes("text.big", patterned(300));
        EXPECT_EQ(bigfilewhole("whole.big"), 1);
        for (const char *name : {"third.big", "short.big", "text.big", "none.big"})
            EXPECT_EQ(bigfilewhole(name), 0) << name;
        EXPECT_EQ(poolfreetotal(0), before);
    }
}

TEST_F(ArchiveLookup, AnArchiveLoadedWholeIsBoundedByItsBlock)
{
    // The directory says it runs on past the file; the loaded block ends.
    KITBYTES a = KIT_Bigf(sample());
    a[12] = 0x00, a[13] = 0x10; // directory end 1 MiB
    writebytes("bad.big", a);
    void *block = loadfile("bad.big", 0);
    ASSERT_NE(block, nullptr);
    checkswitch = 0;
    EXPECT_NE(locatebigadr(block, "zmisc.fsh"), nullptr);
    EXPECT_EQ(locatebigadr(block, "nothing.fsh"), nullptr); // walk stops at the block's end
    // An entry whose data would lie past the block is not found.
    KITBYTES b = KIT_Bigf(sample());
    b[16 + 4 + 3] = 0xFF; // zmisc.fsh's size
    writebytes("bad2.big", b);
    void *block2 = loadfile("bad2.big", 0);
    EXPECT_EQ(locatebigadr(block2, "zmisc.fsh"), nullptr);
    EXPECT_NE(locatebigadr(block2, "font1.ffn"), nullptr);
    freememadr(block);
    freememadr(block2);
}

// An archive that does not start its block (nested 64 bytes into a bigger
// load) is bounded by the rest of that block, not by its own directory end
// and offsets; an address in the pool but in no block holds no archive.
TEST_F(ArchiveLookup, AnArchiveInsideABlockIsBoundedByTheBlock)
{
    KITBYTES a = KIT_Bigf(sample());
    uint8_t *outer = (uint8_t *)reservememadr("outer", (int32_t)(64 + a.size()), 0);
    ASSERT_NE(outer, nullptr);
    memcpy(outer + 64, a.data(), a.size());
    uint8_t *nested = outer + 64;
    checkswitch = 0;
    uint8_t *found = (uint8_t *)locatebigadr(nested, "font1.ffn");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(bytesat(found, 5), patterned(5, 3));

    // zmisc.fsh said to lie 1 GiB on, and a directory end past the block.
    nested[16] = 0x40, nested[17] = 0, nested[18] = 0, nested[19] = 0;
    EXPECT_EQ(locatebigadr(nested, "zmisc.fsh"), nullptr);
    nested[12] = 0x00, nested[13] = 0x10; // directory end 1 MiB
    EXPECT_NE(locatebigadr(nested, "font1.ffn"), nullptr);
    EXPECT_EQ(locatebigadr(nested, "nothing.fsh"), nullptr);
    freememadr(outer);
    // Freed, the bytes are in no block: no lookup reads them.
    EXPECT_EQ(locatebigadr(nested, "font1.ffn"), nullptr);
    EXPECT_EQ(typeofbigfile(nested), BIGKIND_NONE);
}

TEST_F(ArchiveCurrent, SetbigAddsVivOnlyToNamesWithoutAnyDot)
{
    struct {
        const char *given;
        const char *stored;
    } cases[] = {
        {"zscreen", "zscreen.viv"},
        {"zscreen.big", "zscreen.big"},
        {"data.v2\\zscreen", "data.v2\\zscreen"},
        {"photo\\zpicts", "photo\\zpicts.viv"},
    };
    for (auto &c : cases) {
        EXPECT_STREQ(setbig(c.given), c.stored);
        EXPECT_EQ(getbig(), c.stored);
        EXPECT_TRUE(bigfallbackactive());
    }
    EXPECT_STREQ(setbig(nullptr), "");
    EXPECT_FALSE(bigfallbackactive());
    // A name and ".viv" fit when they leave room for the zero; one more
    // character does not, and the fallback stays off rather than use a cut
    // name.
    std::string fits(BIG_NAMEMAX - 5, 'a'), toolong(BIG_NAMEMAX - 4, 'a');
    EXPECT_STREQ(setbig(fits.c_str()), (fits + ".viv").c_str());
    EXPECT_STREQ(setbig(toolong.c_str()), "");
    EXPECT_FALSE(bigfallbackactive());
    long long before = poolfreetotal(0);
    setbig("x.big");
    setbig(nullptr);
    EXPECT_EQ(poolfreetotal(0), before); // the directory buffer is released
}

// A second start-up with an archive selected: the directory buffer lived
// in the RAM pool that initmemsize gives back, and the archive chosen after
// must not free it again (run under AddressSanitizer, this is a use after
// free when the buffer is not forgotten with the pool).
TEST_F(ArchiveCurrent, ASecondStartUpForgetsTheArchiveOfTheFirst)
{
    KITBYTES a = KIT_Bigf(sample());
    writebytes("first.big", a);
    writebytes("second.big", a);
    setbig("first.big");
    int h = 0, offset = 0, size = 0;
    ASSERT_TRUE(openhandlea("zmisc.fsh", &h, &offset, &size)); // the directory is read into the buffer
    closehandle(h);
    ASSERT_NE(initmem(), 0); // the second start-up: exitmem, then a new pool
    EXPECT_EQ(getbig(), "");
    EXPECT_FALSE(bigfallbackactive());
    long long before = poolfreetotal(0);
    setbig("second.big");
    ASSERT_TRUE(openhandlea("font1.ffn", &h, &offset, &size));
    EXPECT_EQ(size, 5);
    closehandle(h);
    setbig(nullptr);
    EXPECT_EQ(poolfreetotal(0), before);
    setbig("first.big");
    exitmem();
    setbig(nullptr); // no pool at all: nothing to give back
}

TEST_F(ArchiveCurrent, LongDirectoriesAreReadWhole)
{
    for (size_t over : {2704u + 100, 24000u + 500}) {
        SCOPED_TRACE(over);
        std::vector<KITENTRYSTRUCT> entries = many(over);
        KITBYTES a = KIT_Bigf(entries);
        writebytes("long.big", a);
        void *dir = loadbigfileheader("long.big", 0);
        ASSERT_NE(dir, nullptr);
        EXPECT_EQ(blocksize(dir), bigheadersize(a.data()));
        EXPECT_GT(blocksize(dir), (int32_t)over - 40);
        EXPECT_EQ(memcmp(dir, a.data(), (size_t)blocksize(dir)), 0);
        freememadr(dir);
        // The fallback finds the last entry too, far beyond 24,000 bytes.
        setbig("long.big");
        int h = 0, offset = 0, size = 0;
        ASSERT_TRUE(openhandlea(entries.back().name.c_str(), &h, &offset, &size));
        EXPECT_EQ(size, 3);
        uint8_t three[3];
        readhandle(h, three, 3);
        EXPECT_EQ(bytesat(three, 3), entries.back().data);
        closehandle(h);
        setbig(nullptr);
    }
}

TEST_F(ArchiveCurrent, DirectoriesOfNonArchivesAndCutArchivesAreRefused)
{
    KITBYTES a = KIT_Bigf(many(5000));
    writebytes("cut.big", KITBYTES(a.begin(), a.begin() + 4000)); // directory runs past the end
    writebytes("text.big", patterned(3000));
    writebytes("tiny.big", KITBYTES{'B', 'I', 'G'});
    checkswitch = 0;
    long long before = poolfreetotal(0);
    for (const char *name : {"cut.big", "text.big", "tiny.big", "none.big"})
        EXPECT_EQ(loadbigfileheader(name, 0), nullptr) << name;
    EXPECT_EQ(poolfreetotal(0), before);
    checkswitch = 1;
    FatalHookScope scope;
    try {
        loadbigfileheader("text.big", 0);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "loadbigfileheader - INVALID BIG FILE HEADER REQUESTED\n");
    }
}

TEST_F(ArchiveScatter, OneMissingNameLoadsTheOthersAndEmptiesItsSlot)
{
    installcrccheck();
    KITBYTES photo = patterned(300, 7);
    std::vector<KITENTRYSTRUCT> entries = sample();
    entries.push_back({"p0042.fsh", KIT_WithCrcf(photo)});
    writebytes("zpicts.big", KIT_Bigf(entries));
    setbig("zpicts.big");
    const char *names[] = {"ZMISC.FSH", "absent.fsh", "p0042.fsh"};
    void *slots[3] = {(void *)1, (void *)1, (void *)1};
    checkswitch = 0;
    EXPECT_EQ(scatterload(3, names, slots, 1), 0);
    ASSERT_NE(slots[0], nullptr);
    EXPECT_EQ(bytesat(slots[0], 40), patterned(40, 1));
    EXPECT_STREQ(blockname(slots[0]), "ZMISC.FSH");
    EXPECT_EQ(slots[1], nullptr);
    ASSERT_NE(slots[2], nullptr);
    EXPECT_EQ(blocksize(slots[2]), 300); // the trailer is checked and gone
    EXPECT_EQ(bytesat(slots[2], 300), photo);
    freememadr(slots[0]);
    freememadr(slots[2]);
    checkswitch = 1;
    FatalHookScope scope;
    try {
        scatterload(3, names, slots, 0);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "scatterload - FILE NOT FOUND 'absent.fsh'\n");
    }
    ASSERT_NE(slots[0], nullptr); // loaded before the report
    EXPECT_EQ(slots[1], nullptr);
    freememadr(slots[0]);
    EXPECT_EQ(scatterloadnocheck(1, names + 1, slots, 0), 0);
}

// The photo archive in a data folder of the longest length an installation
// names is set up and loads; a name setbig cannot keep is said on the file
// channel, which prints by default, and loading from it fails as from an
// archive that is not there: no entry, and a fatal report only with the
// check switch on.
TEST_F(ArchiveScatter, ANameOnTheLongestFolderLoadsAndALongerOneIsAFailedLoad)
{
    std::string folder(FILE_FOLDERBYTES - 1, 'f');
    std::filesystem::create_directory(folder);
    writebytes(folder + "/zpicts.big", KIT_Bigf(sample()));
    std::string longest = folder + "\\zpicts.big", built(FILE_BUILTBYTES - 1, 'n'), refused = built + "n";
    built.replace(built.size() - 4, 4, ".big");
    refused.replace(refused.size() - 4, 4, ".big");
    struct {
        std::string name;
        bool kept;
    } cases[] = {{longest, true}, {built, true}, {refused, false}};
    const char *names[] = {"font1.ffn"};
    FatalHookScope scope;
    for (auto &c : cases) {
        SCOPED_TRACE(c.name.size());
        testing::internal::CaptureStdout();
        std::string stored = setbig(c.name.c_str());
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(stored, c.kept ? c.name : "");
        EXPECT_EQ(said.find("setbig - NAME OF " + std::to_string(c.name.size()) + " CHARACTERS TOO LONG") == 0,
                  !c.kept)
            << said;
        void *slot = (void *)1;
        EXPECT_EQ(scatterloadnocheck(1, names, &slot, 0), c.name == longest ? 1 : 0);
        EXPECT_EQ(slot != nullptr, c.name == longest);
        if (slot != nullptr)
            freememadr(slot);
    }
    void *slot = nullptr;
    try {
        scatterload(1, names, &slot, 0);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "scatterload - NO ARCHIVE: setbig REFUSED IT\n");
    }
    setbig(nullptr);
}

TEST_F(ArchiveScatter, AllFoundIsOneAndEveryFailureLeavesNothingBehind)
{
    installcrccheck();
    KITBYTES bad = KIT_WithCrcf(patterned(50));
    bad[10] ^= 1;
    std::vector<KITENTRYSTRUCT> entries = sample();
    entries.push_back({"bad.dat", bad});
    writebytes("a.big", KIT_Bigf(entries));
    long long before = poolfreetotal(0);
    setbig("a.big");
    const char *good[] = {"font1.ffn", "zmisc.fsh"};
    void *slots[2];
    EXPECT_EQ(scatterload(2, good, slots, 0), 1);
    freememadr(slots[0]);
    freememadr(slots[1]);
    const char *withbad[] = {"bad.dat"};
    EXPECT_EQ(scatterloadnocheck(1, withbad, slots, 0), 0);
    EXPECT_EQ(slots[0], nullptr);
    setbig(nullptr);
    EXPECT_EQ(poolfreetotal(0), before);

    FatalHookScope scope;
    try {
        scatterload(2, good, slots, 0);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "Scatterload - must call setbig first.\n");
    }
    EXPECT_EQ(slots[0], nullptr);
}
