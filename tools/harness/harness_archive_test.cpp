// lbharness archive: list, cat and check on archives the data kit wrote,
// and check's refusal of cut and damaged ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/filetest.h"
#include "tools/datakit/archive.h"
#include "tools/harness/harnesstest.h"

using HarnessArchive = TempFolderTest;

// Returns the command's status and replaces out with what the run printed, so one string serves
// several runs.
static int archiverun(std::vector<std::string> args, std::string &out)
{
    HARNESSRUN r = harnessrun(HARNESS_Archive, std::move(args));
    out = r.out;
    return r.status;
}

// One plain entry and one with a CRCF trailer: 40 bytes, and 70 bytes that the trailer makes 82.
static std::vector<KITENTRYSTRUCT> entries(void)
{
    return {{"zmisc.fsh", patterned(40, 1)}, {"Emanager.FEL", KIT_WithCrcf(patterned(70, 2))}};
}

TEST_F(HarnessArchive, ListsAndCatsBothKinds)
{
    writebytes("a.big", KIT_Bigf(entries()));
    writebytes("a.unt", KIT_UnitFile(entries()));
    std::string out;
    ASSERT_EQ(archiverun({"list", "a.big"}, out), 0);
    // The BIGF directory takes 16 + (8 + 10) + (8 + 13) = 55 bytes, names counted with their
    // zeros, so the data starts at 55 and the second entry at 55 + 40 = 95.
    EXPECT_EQ(out, "    0  zmisc.fsh                                55         40\n"
                   "    1  Emanager.FEL                             95         82\n");
    ASSERT_EQ(archiverun({"list", "a.unt"}, out), 0);
    // The unit file's smaller header and fields give 6 + (6 + 10) + (6 + 13) = 41.
    EXPECT_EQ(out, "    0  zmisc.fsh                                41         40\n"
                   "    1  Emanager.FEL                             81         82\n");
    for (const char *file : {"a.big", "a.unt"}) {
        // The name differs from the stored one in case only and must still be found.
        ASSERT_EQ(archiverun({"cat", file, "EMANAGER.fel"}, out), 0);
        EXPECT_EQ(KITBYTES(out.begin(), out.end()), patterned(70, 2)); // trailer verified and gone
        // No entry is called 0, so the text is taken as an index.
        ASSERT_EQ(archiverun({"cat", file, "0"}, out), 0);
        EXPECT_EQ(KITBYTES(out.begin(), out.end()), patterned(40, 1));
        EXPECT_NE(archiverun({"cat", file, "none"}, out), 0);
        ASSERT_EQ(archiverun({"check", file}, out), 0);
        EXPECT_EQ(out, "check: ok\nentries: 2\n");
    }
    EXPECT_EQ(archiverun({"list"}, out), 2);
}

TEST_F(HarnessArchive, CheckNamesTheFault)
{
    // This archive is 177 bytes long with its directory ending at 55; each damaged copy below
    // changes one byte of it.
    KITBYTES good = KIT_Bigf(entries());
    KITBYTES crc = good;
    crc[120] ^= 1; // inside Emanager.FEL's data
    KITBYTES count = good;
    // The lowest byte of the count, which stood at 2.
    count[11] = 3;
    KITBYTES name = good;
    name[54] = 'x'; // the last name's zero
    KITBYTES end = good;
    // Turns the directory end from 55 into 16 * 256 + 55 = 4151.
    end[14] = 0x10;
    struct {
        const char *file;
        KITBYTES bytes;
        const char *fault;
    } cases[] = {
        {"cut.big", KITBYTES(good.begin(), good.end() - 1),
         "fault: entry 1 (Emanager.FEL): data at 95, 82 bytes, outside the file's 176 bytes\n"},
        {"cutdir.big", KITBYTES(good.begin(), good.begin() + 30),
         "fault: directory ends at 55, outside the file's 30 bytes\n"},
        {"crc.big", crc, "fault: entry 1 (Emanager.FEL): CRCF checksum does not match\n"},
        {"count.big", count, "fault: the directory holds 2 entries, its header says 3\n"},
        {"name.big", name, "fault: entry 1: its name runs past the directory end\n"},
        {"end.big", end, "fault: directory ends at 4151, outside the file's 177 bytes\n"},
        {"text.big", patterned(100), "fault: not a BIGF archive or unit file\n"},
        {"empty.big", KITBYTES(), "fault: not a BIGF archive or unit file\n"},
    };
    // Faults are compared as whole texts, so a change to the command's wording must be made here
    // too.
    for (auto &c : cases) {
        writebytes(c.file, c.bytes);
        std::string out;
        EXPECT_EQ(archiverun({"check", c.file}, out), 1) << c.file;
        EXPECT_EQ(out, c.fault) << c.file;
    }
    std::string out;
    EXPECT_EQ(archiverun({"check", "missing.big"}, out), 1);
    EXPECT_EQ(out, "fault: cannot read missing.big\n");
}
