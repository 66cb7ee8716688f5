// The handle layer, names and drives, the library entry points and block
// handles.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "lib/cmn/big.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/surfaceguard.h"
#include "lib/sys/threads.h"

// Handles a test left open would fill the next test's table and keep its
// records from starting at the first: each test ends with the table gone.
class FileTest : public TempFolderTest {
protected:
    // The handle table is dropped before the base class tears down, so nothing the base undoes is
    // undone while a test's handles are still open.
    void TearDown() override
    {
        endhandles();
        TempFolderTest::TearDown();
    }
};
using FileHandles = FileTest;
using FileNames = FileTest;
using FileEntryPoints = FileTest;
using FileDriveThreaded = FileTest;

// These take the place of filesectorsize, the hook that gives a path's sector size in bytes. The
// zero one plays a drive that reports no size; the block size cases show such a drive being
// treated as if it had 2048-byte sectors.
static int sector2048(const char *) { return 2048; }
static int nosector(const char *) { return 0; }

TEST_F(FileHandles, HandleZeroAndClosedHandlesAreRefusedByEveryOperation)
{
    // The closed handle was good once, so refusing it shows that closing frees the record and not
    // only that odd numbers are turned away.
    writebytes("a.bin", patterned(100));
    int closed = 0;
    ASSERT_TRUE(fileopen("a.bin", FILEMODE_READING, 0, &closed));
    ASSERT_NE(closed, 0);
    ASSERT_TRUE(fileclose(closed));
    char buffer[16];
    int mode = -1;
    // Handles are complements of record numbers, so an open one is negative. 0 is what a failed
    // open leaves, 5 has the wrong sign, and -1000 would mean record 999, which nothing here
    // opened.
    for (int h : {0, closed, 5, -1000}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(fileread(h, buffer, 16), 0);
        EXPECT_EQ(filewrite(h, buffer, 16), 0);
        EXPECT_EQ(fileseek(h, 4), 0);
        EXPECT_EQ(filetell(h), 0);
        EXPECT_EQ(fileinfo(h, &mode, nullptr, nullptr), 0);
        EXPECT_EQ(fileclose(h), 0);
        EXPECT_EQ(fileview(h), nullptr);
        EXPECT_EQ(filecancelread(h), 0);
        EXPECT_EQ(lockfiledrive(h), 0);
        EXPECT_EQ(fileend(h, 0), 0);
        EXPECT_EQ(closehandle(h), 0);
        EXPECT_EQ(readhandle(h, buffer, 16), 0);
        EXPECT_EQ(seekhandle(h, 4), 0);
    }
    // The -1 set before the loop survives, so fileinfo leaves its outputs alone when it refuses a
    // handle.
    EXPECT_EQ(mode, -1);
}

TEST_F(FileHandles, HandlesAreComplementsOfRecordsAndTheTableFillsUp)
{
    writebytes("a.bin", patterned(10));
    int first = 0;
    ASSERT_TRUE(fileopen("a.bin", FILEMODE_READING, 0, &first));
    // The complement of record 0 is -1, which keeps 0 free to mean no handle.
    EXPECT_EQ(first, -1); // record 0
    EXPECT_TRUE(handlesready());
    std::vector<int> open = {first};
    // Record 0 is already taken, so the loop starts at 1 and fills the rest of the table; record 1
    // gives -2, record 2 gives -3, and so on.
    for (int i = 1; i < FILE_DEFAULTHANDLES; i++) {
        int h = 0;
        ASSERT_TRUE(fileopen("a.bin", FILEMODE_READING, 0, &h));
        EXPECT_EQ(h, ~i);
        open.push_back(h);
    }
    // The 123 is there to be overwritten: an open that finds the table full must still set the
    // handle to 0.
    int h = 123;
    EXPECT_EQ(fileopen("a.bin", FILEMODE_READING, 0, &h), 0);
    EXPECT_EQ(h, 0);
    // open[7] is ~7, or -8. With every other record in use, the next open can only succeed by
    // taking this one back.
    fileclose(open[7]);
    EXPECT_TRUE(fileopen("a.bin", FILEMODE_READING, 0, &h));
    EXPECT_EQ(h, open[7]); // the record is reused
}

TEST_F(FileHandles, BlockSizeIsRoundedToWholeSectors)
{
    writebytes("a.bin", patterned(10));
    // A request of 0 takes the default of 16384, and any other is rounded up to a multiple of the
    // sector size. With 2048-byte sectors 2049 needs two of them, 4096, and 5000 needs three,
    // 6144.
    struct {
        int (*sector)(const char *);
        int request;
        int expected;
    } cases[] = {
        {sector2048, 0, 16384},   {sector2048, 100, 2048}, {sector2048, 2048, 2048},
        {sector2048, 2049, 4096}, {sector2048, 5000, 6144}, {nosector, 100, 2048},
        {nosector, 5000, 6144},
    };
    for (auto &c : cases) {
        // The hook has to be in place before the open, because the block size is worked out for
        // the handle and only read back by fileinfo.
        filesectorsize = c.sector;
        int h = 0, block = 0;
        ASSERT_TRUE(fileopen("a.bin", FILEMODE_READING, c.request, &h));
        fileinfo(h, nullptr, &block, nullptr);
        EXPECT_EQ(block, c.expected) << c.request;
        fileclose(h);
    }
    // The hook is shared by the whole program, so the normal one goes back before another test
    // opens a file.
    filesectorsize = statsectorsize;
}

TEST_F(FileHandles, ReadsStopAtTheEndAndSeeksClampToTheSize)
{
    KITBYTES data = patterned(10000);
    writebytes("a.bin", data);
    // Plain and mapped handles must give the same counts and positions; only fileview tells them
    // apart.
    for (int mode : {FILEMODE_READING, FILEMODE_MAPPING}) {
        SCOPED_TRACE(mode);
        int h = 0, size = 0;
        ASSERT_TRUE(fileopen("a.bin", mode, 100, &h)); // many small chunks
        fileinfo(h, nullptr, nullptr, &size);
        EXPECT_EQ(size, 10000);
        EXPECT_EQ(fileview(h) != nullptr, mode == FILEMODE_MAPPING);
        // The 0xEE filler does not have to be read to matter: it shows whether a short read wrote
        // past the bytes it counted.
        std::vector<uint8_t> buffer(20000, 0xEE);
        EXPECT_TRUE(fileseek(h, 9000));
        // Reading 5000 bytes from 9000 would run to 14000, but the file ends at 10000, so 1000
        // bytes come back and the position stops at the end.
        EXPECT_EQ(fileread(h, buffer.data(), 5000), 1000);
        EXPECT_EQ(filetell(h), 10000);
        EXPECT_EQ(bytesat(buffer.data(), 1000), KITBYTES(data.begin() + 9000, data.end()));
        EXPECT_EQ(buffer[1000], 0xEE);
        // At the end of the file a read gives 0, the same value a refused handle gives, so the
        // count alone does not tell the two apart.
        EXPECT_EQ(fileread(h, buffer.data(), 10), 0);
        EXPECT_TRUE(fileseek(h, 20000));
        EXPECT_EQ(filetell(h), 10000);
        // A seek before the start is not an error either: it succeeds and lands on 0.
        EXPECT_TRUE(fileseek(h, -5));
        EXPECT_EQ(filetell(h), 0);
        EXPECT_EQ(fileread(h, buffer.data(), 20000), 10000);
        EXPECT_EQ(bytesat(buffer.data(), 10000), data);
        // fileseek answers whether it worked, while seekhandle answers with the position reached,
        // here clamped from 1 << 30 to the size.
        EXPECT_EQ(seekhandle(h, 1 << 30), 10000);
        fileclose(h);
    }
}

TEST_F(FileHandles, AReadCutShortReturnsWhatWasDelivered)
{
    KITBYTES data = patterned(10000);
    writebytes("a.bin", data);
    int h = 0;
    ASSERT_TRUE(fileopen("a.bin", FILEMODE_READING, 2048, &h));
    // The handle took the size as 10000 when it was opened, so the read is not clamped beforehand
    // and really runs into the missing half.
    ASSERT_EQ(truncate("a.bin", 5000), 0); // shrinks behind the handle's back
    std::vector<uint8_t> buffer(10000);
    EXPECT_EQ(fileread(h, buffer.data(), 10000), 5000);
    EXPECT_EQ(bytesat(buffer.data(), 5000), KITBYTES(data.begin(), data.begin() + 5000));
    // The position moves by the bytes delivered, not by the bytes asked for, so a caller can trust
    // filetell after a short read.
    EXPECT_EQ(filetell(h), 5000);
    fileclose(h);
}

TEST_F(FileHandles, WritesGrowFilesAndMappedWritesStayInside)
{
    int h = 0, size = -1;
    // This mode makes the file if it is not there, and a new file reports size 0, not the -1 left
    // in the variable.
    ASSERT_TRUE(fileopen("w.bin", FILEMODE_WRITING, 0, &h));
    fileinfo(h, nullptr, nullptr, &size);
    EXPECT_EQ(size, 0);
    KITBYTES data = patterned(40000);
    EXPECT_EQ(filewrite(h, data.data(), 40000), 40000);
    fileinfo(h, nullptr, nullptr, &size);
    EXPECT_EQ(size, 40000);
    // The cut is made at the current position, so this seek decides the new length.
    fileseek(h, 1000);
    EXPECT_EQ(fileend(h, 0), 1); // cut at 1000, then to the start
    fileinfo(h, nullptr, nullptr, &size);
    EXPECT_EQ(size, 1000);
    EXPECT_EQ(filetell(h), 0);
    fileclose(h);
    struct stat st;
    // The size is asked of the system after the close, to show that the cut reached the disk and
    // not only the handle's own record.
    ASSERT_EQ(stat("w.bin", &st), 0);
    EXPECT_EQ(st.st_size, 1000);

    // Reading, writing and mapping together open the 1000-byte file as it stands; without a
    // truncate or create bit its contents and length are kept.
    ASSERT_TRUE(fileopen("w.bin", FILEMODE_READ | FILEMODE_WRITE | FILEMODE_MAP, 0, &h));
    ASSERT_NE(fileview(h), nullptr);
    fileseek(h, 900);
    // From 900 there are 100 bytes left in a mapping of 1000, so 100 of the 500 are written. The
    // fileend below is refused for the same reason: the length of a mapped file is fixed.
    EXPECT_EQ(filewrite(h, data.data(), 500), 100); // a mapping cannot grow
    EXPECT_EQ(fileend(h, 0), 0);
    fileclose(h);

    // Create-new refuses an existing file; truncate-existing needs one.
    EXPECT_FALSE(fileopen("w.bin", FILEMODE_WRITE | FILEMODE_CREATE, 0, &h));
    EXPECT_FALSE(fileopen("none.bin", FILEMODE_WRITE | FILEMODE_TRUNCATE, 0, &h));
    // The file still held 1000 bytes, so the size of 0 below comes from this open alone, with
    // nothing written.
    EXPECT_TRUE(fileopen("w.bin", FILEMODE_WRITE | FILEMODE_TRUNCATE, 0, &h));
    fileclose(h);
    ASSERT_EQ(stat("w.bin", &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

TEST_F(FileHandles, EmptyFilesOpenUnmappedAndFoldersDoNotOpen)
{
    writebytes("empty.bin", KITBYTES());
    int h = 0, mode = 0;
    // A mapping of no bytes cannot be made, so the open falls back to plain reading instead of
    // failing. Callers that ask for a mapping must therefore be ready for fileview to give null.
    ASSERT_TRUE(fileopen("empty.bin", FILEMODE_MAPPING, 0, &h));
    fileinfo(h, &mode, nullptr, nullptr);
    EXPECT_EQ(mode, FILEMODE_READ | FILEMODE_SHAREREAD); // the map bit dropped
    EXPECT_EQ(fileview(h), nullptr);
    fileclose(h);
    mkdir("sub", 0755);
    EXPECT_FALSE(fileopen("sub", FILEMODE_READING, 0, &h));
    EXPECT_FALSE(fileopen(nullptr, FILEMODE_READING, 0, &h));
    EXPECT_FALSE(fileopen("", FILEMODE_READING, 0, &h));
    // A name this long is beyond what the system takes, and must end in a plain refusal.
    EXPECT_FALSE(fileopen(std::string(5000, 'x').c_str(), FILEMODE_READING, 0, &h));
}

// Only a plain file opens, to read or to write, and the open never waits:
// a pipe would hold it until a writer (or a reader) came, a device gives or
// swallows bytes without end, and a link to nothing would make a file
// wherever it points. The log names what stands there, and it stays as it
// was. The pipe's other end is held open, so that an open that would wait
// on a lone pipe opens it instead and fails here rather than hanging.
TEST_F(FileHandles, WhatIsNoPlainFileIsRefusedAtOnceAndNamed)
{
    ASSERT_EQ(mkfifo("Pipe.bin", 0600), 0);
    // On Linux a pipe opened for both reading and writing does not wait for a partner, so the test
    // can hold both ends by itself.
    int otherend = open("Pipe.bin", O_RDWR | O_NONBLOCK);
    ASSERT_GE(otherend, 0);
    mkdir("Folder.bin", 0755);
    std::filesystem::create_symlink("/dev/zero", "Zero.bin");
    std::filesystem::create_symlink("Pipe.bin", "ToPipe.bin");
    // The target is left unmade on purpose. The writing mode creates files, and the check after
    // the loop shows that it did not create Made.bin through the link.
    std::filesystem::create_symlink("Made.bin", "Nowhere.bin");
    // Each name is asked for in another case than it has on disk, while the expected message
    // carries the spelling on disk.
    struct {
        const char *name, *what, *said;
    } cases[] = {
        {"PIPE.BIN", "A PIPE", "`Pipe.bin` IS A PIPE, NOT A FILE"},
        {"folder.bin", "A FOLDER", "`Folder.bin` IS A FOLDER"},
        {"zero.bin", "A LINK TO A DEVICE", "`Zero.bin` IS A LINK TO A DEVICE, NOT A FILE"},
        {"topipe.bin", "A LINK TO A PIPE", "`ToPipe.bin` IS A LINK TO A PIPE, NOT A FILE"},
        {"nowhere.bin", "A LINK TO NOTHING", "`Nowhere.bin` IS A LINK TO NOTHING, NOT A FILE"},
    };
    // At 1 the channel prints the refusal, where the capture below can take it; the 0 after the
    // loop quiets it again.
    filechannel.threshold = 1;
    for (auto &c : cases)
        for (int mode : {FILEMODE_READING, FILEMODE_WRITING, FILEMODE_MAPPING}) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            // Null means there is nothing to object to, so this must stop the test before the next
            // line looks inside the answer.
            ASSERT_NE(filenotafile(c.name), nullptr);
            EXPECT_STREQ(filenotafile(c.name)->what, c.what);
            int h = 7;
            // Only the open is captured, and the text is compared whole, so an extra line in the
            // log fails the test as well as a missing one.
            testing::internal::CaptureStdout();
            int opened = fileopen(c.name, mode, 0, &h);
            std::string log = testing::internal::GetCapturedStdout();
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(h, 0);
            EXPECT_EQ(log, "fileopen - " + std::string(c.said) + "\n");
            if (opened)
                fileclose(h);
        }
    filechannel.threshold = 0;
    close(otherend);
    EXPECT_FALSE(std::filesystem::exists("Made.bin"));
    EXPECT_TRUE(std::filesystem::is_fifo("Pipe.bin"));
    EXPECT_TRUE(std::filesystem::is_directory("Folder.bin"));
    // A link to a plain file is the file; nothing there is no answer.
    writebytes("Plain.bin", patterned(8));
    std::filesystem::create_symlink("Plain.bin", "ToPlain.bin");
    EXPECT_EQ(filenotafile("plain.bin"), nullptr);
    EXPECT_EQ(filenotafile("toplain.bin"), nullptr);
    EXPECT_EQ(filenotafile("none.bin"), nullptr);
    EXPECT_EQ(filenotafile(nullptr), nullptr);
    int h = 0;
    ASSERT_TRUE(fileopen("toplain.bin", FILEMODE_READING, 0, &h));
    char bytes[8];
    EXPECT_EQ(fileread(h, bytes, 8), 8);
    fileclose(h);
}

TEST_F(FileHandles, MemoryHandlesReadAndWriteInPlace)
{
    KITBYTES data = patterned(300);
    int h = 0, block = 0;
    // The arguments after the size are the drive, 2, and the block size, where 0 again gives the
    // default of 16384.
    ASSERT_TRUE(filefrommemory(data.data(), 300, 2, 0, &h));
    fileinfo(h, nullptr, &block, nullptr);
    EXPECT_EQ(block, 16384);
    // The view is the caller's own buffer and not a copy, so the buffer has to outlive the handle.
    EXPECT_EQ(fileview(h), data.data());
    EXPECT_EQ(filedrive(h), 2);
    uint8_t buffer[400];
    EXPECT_EQ(fileread(h, buffer, 400), 300);
    fileseek(h, 298);
    // Three bytes from 298 would end at 301, one past the block, so only two are written. They
    // land straight in the caller's data.
    EXPECT_EQ(filewrite(h, "abc", 3), 2);
    EXPECT_EQ(data[298], 'a');
    fileclose(h);
}

TEST_F(FileNames, MixedCaseWindowsNamesFindTheFileOnDisk)
{
    mkdir("Data", 0755);
    mkdir("Data/Shots", 0755);
    writebytes("Data/Shots/ZBOXBAT.BIG", patterned(50));
    writebytes("Data/hrdContr.fel", patterned(60));
    char local[FILE_NAMEMAX];
    // Folders and files that exist take their spelling on disk, one part at a time. From the first
    // part that is not found, the name keeps the caller's letters, and only the separators change.
    struct {
        const char *name;
        const char *spelled;
    } cases[] = {
        {"data\\shots\\zboxbat.big", "Data/Shots/ZBOXBAT.BIG"},
        {"DATA/SHOTS/ZBoxBat.Big", "Data/Shots/ZBOXBAT.BIG"},
        {"data\\HRDCONTR.FEL", "Data/hrdContr.fel"},
        {"data\\new.sav", "Data/new.sav"},         // to be made: keeps its spelling
        {"nofolder\\New.SAV", "nofolder/New.SAV"},
        {".\\data\\..\\Data\\hrdcontr.fel", "./Data/../Data/hrdContr.fel"},
    };
    for (auto &c : cases) {
        ASSERT_TRUE(filelocalname(c.name, local, sizeof local)) << c.name;
        EXPECT_STREQ(local, c.spelled);
    }
    int h = 0, size = 0;
    ASSERT_TRUE(openhandlea("data\\shots\\zboxbat.big", &h, nullptr, &size));
    EXPECT_EQ(size, 50);
    closehandle(h);
    // The local name, Data/x, needs seven bytes with its terminator, and five are given.
    EXPECT_FALSE(filelocalname("data\\x", local, 5)); // does not fit
    EXPECT_FALSE(filelocalname("Q:\\x", local, sizeof local)); // no such drive
}

TEST_F(FileNames, ExactSpellingWinsAndCaseTwinsResolveTheSameWayEveryTime)
{
    // The three names differ only in case and are made in an order that is not byte order, so the
    // result cannot come from the order of creation.
    writebytes("abc.bin", patterned(1));
    writebytes("ABC.bin", patterned(2));
    writebytes("Abc.bin", patterned(3));
    char local[FILE_NAMEMAX];
    ASSERT_TRUE(filelocalname("Abc.bin", local, sizeof local));
    EXPECT_STREQ(local, "Abc.bin");
    // No file is spelled this way, so the choice falls to byte order. Capitals sort before small
    // letters, which puts ABC.bin ahead of Abc.bin and abc.bin.
    ASSERT_TRUE(filelocalname("aBC.BIN", local, sizeof local));
    EXPECT_STREQ(local, "ABC.bin"); // the first in byte order
}

TEST_F(FileNames, DriveLettersMapToTheirFolders)
{
    mkdir("disc", 0755);
    writebytes("disc/Intro.MAD", patterned(7));
    // Drives count from 0 for A, so 3 is D. The same numbering is used by pathdrive, filedrive and
    // the bits of logicaldrives.
    ASSERT_TRUE(setdriveroot(3, folder.c_str()));
    EXPECT_EQ(pathdrive("d:\\disc\\intro.mad"), 3);
    int h = 0, size = 0;
    ASSERT_TRUE(openhandlea("D:\\DISC\\INTRO.MAD", &h, nullptr, &size));
    EXPECT_EQ(size, 7);
    // C stands for the root folder, so it holds this file too. The longer root, D's, has to win,
    // or the file would be counted to the wrong drive.
    EXPECT_EQ(filedrive(h), 3); // the deepest mapped folder holds it
    closehandle(h);
    // One bit stands for each mapped drive: C is bit 2 and D is bit 3, which makes 12.
    EXPECT_EQ(logicaldrives(), (1u << 2) | (1u << 3));
    char root[261];
    EXPECT_EQ(filedriveletter("disc/intro.mad", root), 'D');
    EXPECT_EQ(filedriveletter("/", root), 'C');
    EXPECT_STREQ(root, "/");
    EXPECT_FALSE(setdriveroot(4, "C:\\x")); // a root is a folder here
    // Z is 25, so 26 is the first number past the last letter.
    EXPECT_FALSE(setdriveroot(26, "/"));
    // A null root takes the mapping away, and the same D: name that opened above then fails. The
    // last argument of 0 below asks for that failure without a fatal report.
    ASSERT_TRUE(setdriveroot(3, nullptr));
    EXPECT_FALSE(openhandleacheck("D:\\disc\\intro.mad", &h, nullptr, nullptr, 0));
}

TEST_F(FileNames, PathRootsAndDrives)
{
    // The root keeps the slashes it was given, and for a network name it runs through the share. A
    // path with no root, or a bare drive letter, comes back whole.
    struct {
        const char *path;
        const char *root;
    } cases[] = {
        {"C:\\games\\loftball\\data", "C:\\"}, {"c:/games", "c:/"},
        {"\\\\server\\share\\dir\\f", "\\\\server\\share\\"}, {"/work/data", "/"},
        {"name.dat", "name.dat"}, {"C:", "C:"}, {"", ""},
    };
    // 261 bytes hold 260 characters and the terminator; the 400-character name below is cut to
    // that length rather than running over.
    char root[261];
    for (auto &c : cases) {
        pathroot(c.path, root);
        EXPECT_STREQ(root, c.root) << c.path;
    }
    std::string longpath(400, 'a');
    pathroot(longpath.c_str(), root);
    EXPECT_EQ(strlen(root), 260u);
    EXPECT_EQ(pathdrive("z:"), 25);
    EXPECT_EQ(pathdrive("1:"), -1);
    EXPECT_EQ(pathdrive("/x"), -1);
    EXPECT_EQ(pathdrive(nullptr), -1);
    EXPECT_EQ(iscdrom(2), 0);
    EXPECT_GT(diskfree("C:\\"), 0u);
    EXPECT_EQ(diskfree("Q:\\"), 0u);
}

TEST_F(FileNames, DirectoriesAndFullNames)
{
    mkdir("Saves", 0755);
    // The folder is Saves on disk, so changing directory goes through the same case matching as
    // opening a file.
    ASSERT_TRUE(setdirectory("saves"));
    char here[512];
    int length = getdirectory(here);
    EXPECT_EQ(length, (int)strlen(here));
    EXPECT_EQ(std::string(here), folder + "/Saves");
    char full[600];
    // fullname only puts the text behind the current directory, backslash and all. fullpathname,
    // further down, turns the separators round and works out the steps up and down.
    EXPECT_TRUE(fullname(full, "\\slot1.sav", sizeof full));
    EXPECT_EQ(std::string(full), folder + "/Saves\\slot1.sav");
    // The added text has ten characters and needs one more byte for the terminator, so room for
    // five beyond the directory is too little.
    EXPECT_FALSE(fullname(full, "\\slot1.sav", length + 5)); // does not fit
    EXPECT_TRUE(fullpathname("..\\saves\\Slot1.sav", full, sizeof full));
    EXPECT_EQ(std::string(full), folder + "/Saves/Slot1.sav");
    EXPECT_FALSE(fullpathname("..\\saves\\Slot1.sav", full, 4));
    // When the result does not fit, the buffer holds the start of the name as given, cut to three
    // characters and a terminator, and not part of the resolved path.
    EXPECT_STREQ(full, "..\\");

    // While this object lives a fatal report arrives as a FatalError exception, so the test can
    // read its text and carry on.
    FatalHookScope scope;
    try {
        setdirectory("nowhere");
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "setdirectory - FAILED ON 'nowhere'\n");
    }
    checkswitch = 0; // fatal whatever the switch says
    EXPECT_THROW(setdirectory("nowhere"), FatalError);
}

TEST_F(FileNames, AFolderTooDeepForTheDirectoryBufferIsAFatalReportWithItsLength)
{
    std::string deep = folder;
    // Each step adds 61 characters and is short enough for a folder name. The loop stops just past
    // 520, too long for the 512-byte buffer, whatever the length of the starting folder.
    while (deep.size() <= 520) {
        deep += "/" + std::string(60, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    FatalHookScope scope;
    char here[512];
    try {
        getdirectory(here);
        FAIL();
    } catch (const FatalError &e) {
        // The report gives the true length of the path, although the path itself never fitted the
        // buffer.
        EXPECT_EQ(std::string(e.what()),
                  "getdirectory - FAILED TO FETCH, OR WAS TOO LONG (" + std::to_string(deep.size()) + " CHAR).\n");
    }
}

TEST_F(FileEntryPoints, OpenFailuresReportWithTheSwitchOnAndZeroEverythingWithItOff)
{
    FatalHookScope scope;
    // The sevens must all be cleared, since a caller that ignores the result would otherwise go on
    // with stale numbers.
    int h = 7, offset = 7, size = 7;
    try {
        openhandlea("Missing.DAT", &h, &offset, &size);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "openhandlea - OPEN FAILED ON `Missing.DAT`\n");
        EXPECT_STREQ(reportpath, "win\\fileio");
    }
    // The handle is cleared before the report is raised, so it is 0 even when the call leaves by
    // an exception.
    EXPECT_EQ(h, 0);
    EXPECT_EQ(openhandleacheck("Missing.DAT", &h, &offset, &size, 0), 0);
    // The three values joined by or are 0 only if each one is.
    EXPECT_EQ(h | offset | size, 0);
}

// A message names a file as this machine opens it: the game's names join
// folders with "\" and spell letters in any case, and a message that
// repeated them ("data\shots\ZBOXBAT.big") named nothing a person could
// paste into a shell. The named path has "/" and the spelling on disk, so
// that the file (or, for one that is missing, its folder) is there.
TEST_F(FileEntryPoints, MessagesNameThePathThisMachineOpens)
{
    writebytes("Data/Shots/ZBOXBAT.BIG", patterned(50));
    std::vector<uint8_t> buffer(64);
    FatalHookScope scope;
    // Each case goes through a different entry point, because each builds its own message and
    // could leave the game's spelling in it.
    struct {
        std::function<void()> call;
        const char *text, *named;
        const char *there; // what of the named path is on disk: the file, or the folder it is asked in
    } cases[] = {
        {[&] { loadfileadr("data\\shots\\zboxbat.big", buffer.data(), 10); },
         "loadfileadr - FILE 'Data/Shots/ZBOXBAT.BIG' DOES NOT FIT.\nfilelen 50, room 10\n", "Data/Shots/ZBOXBAT.BIG",
         "Data/Shots/ZBOXBAT.BIG"},
        {[] {
             int h = 0;
             openhandlea("DATA\\SHOTS\\Missing.DAT", &h, nullptr, nullptr);
         },
         "openhandlea - OPEN FAILED ON `Data/Shots/Missing.DAT`\n", "Data/Shots/Missing.DAT", "Data/Shots"},
        {[] {
             int h = 0, o = 0, n = 0, b = 0;
             openblockhandle("data\\Gone.ASF", &h, &o, &n, &b);
         },
         "openblockhandle - OPEN FAILED ON 'Data/Gone.ASF'\n", "Data/Gone.ASF", "Data"},
        {[&] { savefileadr("data\\shots\\nofolder\\season.sav", buffer.data(), 10); },
         "savefileadr - OPEN FAILED FOR FILE 'Data/Shots/nofolder/season.sav'\n", "Data/Shots/nofolder/season.sav",
         "Data/Shots"},
        {[] { setdirectory("data\\shots\\nowhere"); }, "setdirectory - FAILED ON 'Data/Shots/nowhere'\n",
         "Data/Shots/nowhere", "Data/Shots"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.named);
        std::string said;
        try {
            c.call();
            ADD_FAILURE() << "no message";
        } catch (const FatalError &e) {
            said = e.what();
        }
        EXPECT_EQ(said, c.text);
        EXPECT_EQ(said.find('\\'), std::string::npos) << said;
        // rfind with a start of 0 looks only at the beginning, so this asks that the named path
        // starts with the part that is on disk.
        EXPECT_EQ(std::string(c.named).rfind(c.there, 0), 0u) << said;
        EXPECT_TRUE(std::filesystem::exists(c.there)) << said;
    }
    EXPECT_EQ(shownpath(nullptr), "");
    // With no folder behind the drive there is no spelling to look up, so only the separators
    // change.
    EXPECT_EQ(shownpath("Q:\\NoDrive\\x.bin"), "Q:/NoDrive/x.bin"); // no folder to spell it by
}

TEST_F(FileEntryPoints, BlockHandlesReadWholeBlocks)
{
    KITBYTES data = patterned(10000);
    writebytes("Stream.ASF", data);
    // A fixed sector size keeps the expected block size from depending on the disk the test runs
    // on.
    filesectorsize = sector2048;
    int h = 0, offset = 9, size = 0, block = 0;
    ASSERT_TRUE(openblockhandle("stream.asf", &h, &offset, &size, &block));
    // The 9 is overwritten: a file found on disk under its own name starts at offset 0, unlike an
    // entry in an archive.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 10000);
    EXPECT_EQ(block, 16384);
    std::vector<uint8_t> buffer(20000);
    EXPECT_EQ(seekblockhandlea(h, 4096), 4096);
    // The last argument counts blocks, not bytes. One block is 16384, but from 4096 only 5904
    // bytes are left, and that is the count returned.
    EXPECT_EQ(readblockhandlea(h, buffer.data(), 1), 10000 - 4096);
    EXPECT_EQ(seekblockhandlea(h, 50000), 10000);
    closeblockhandle(h);

    FatalHookScope scope;
    checkswitch = 0;
    // The handle was closed above and is used again on purpose, as a sure way to make the read
    // fail.
    EXPECT_EQ(readblockhandlea(h, buffer.data(), 1), 0); // quiet with the switch off
    // The switch is still 0 here, so these two show reports that come whatever it says, unlike the
    // read just before them.
    struct {
        std::function<void()> call;
        const char *text;
    } always[] = {
        {[&] { seekblockhandlea(h, 0); }, "seekblockhandlea - SEEK FAILED\n"},
        {[] { blockhandlefile(); }, "blockhandlefile - NOT CURRENTLY SUPPORTED\n"},
    };
    for (auto &c : always) {
        try {
            c.call();
            ADD_FAILURE() << c.text;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    // The same read of a dead handle that was quiet above must now report. The open before it
    // fails too, so it does not give the variable a live handle.
    checkswitch = 1;
    try {
        openblockhandle("nothing", &h, &offset, &size, &block);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "openblockhandle - OPEN FAILED ON 'nothing'\n");
    }
    try {
        readblockhandlea(h, buffer.data(), 1);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "readblockhandlea - INFO FAILED\n");
    }
    filesectorsize = statsectorsize;
}

// These answer for the display code: a surface is always locked, and the thread noted in
// guardedthread counts as the main one.
static int surfacelocked(void) { return 1; }
static std::thread::id guardedthread;
static int onguardedthread(void) { return std::this_thread::get_id() == guardedthread; }

TEST_F(FileEntryPoints, TheMainThreadMayNotOpenFilesWhileASurfaceIsLocked)
{
    // The file exists, so the open can only fail because of the guard.
    writebytes("a.bin", patterned(10));
    guardedthread = std::this_thread::get_id();
    surfaceguard.locked = surfacelocked;
    surfaceguard.mainthread = onguardedthread;
    FatalHookScope scope;
    int h = 0;
    try {
        openhandlea("a.bin", &h, nullptr, nullptr);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "openhandlea - DO NOT CALL WITH SURFACE LOCKED\n");
    }
    // Another thread may: the display is not its business.
    int opened = std::async(std::launch::async, [] {
        int other = 0;
        int ok = openhandlea("a.bin", &other, nullptr, nullptr);
        fileclose(other);
        return ok;
    }).get();
    EXPECT_EQ(opened, 1);
    // The hooks are shared, so they are put back; left in place, they would make later opens on
    // this thread fail.
    resetsurfaceguard();
}

TEST_F(FileEntryPoints, ANameOnlyInTheCurrentArchiveOpensTheArchiveAtTheEntry)
{
    ASSERT_NE(initmem(), 0);
    KITBYTES entry = patterned(777, 3);
    // The wanted entry comes second, so its offset cannot be confused with that of the first entry
    // in the archive.
    writebytes("Zmisc.BIG", KIT_Bigf({{"first.dat", patterned(100)}, {"Wanted.FSH", entry}}));
    setbig("zmisc.big");
    int h = 0, offset = 0, size = 0;
    // No file of this name is on disk, so the open falls through to the current archive. The size
    // is the entry's, not the archive's.
    ASSERT_TRUE(openhandlea("wanted.fsh", &h, &offset, &size));
    EXPECT_EQ(size, 777);
    // The handle belongs to the whole archive but already stands at the entry, so the read below
    // needs no seek first.
    EXPECT_EQ(filetell(h), offset);
    std::vector<uint8_t> buffer(size);
    EXPECT_EQ(readhandle(h, buffer.data(), size), size);
    EXPECT_EQ(bytesat(buffer.data(), buffer.size()), entry);
    closehandle(h);
    EXPECT_EQ(fileexists("WANTED.fsh"), 1);
    EXPECT_EQ(fileexists("other.fsh"), 0);

    // The pointer is to the entry itself and not to the start of the mapped archive, so the caller
    // must not add the offset again. It is used before closehandle, which ends the mapping.
    void *view = openmaphandlea("Wanted.fsh", &h, &offset, &size);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(bytesat(view, (size_t)size), entry);
    closehandle(h);

    // The entry is reported missing before the open itself.
    FatalHookScope scope;
    try {
        openhandlea("absent.fsh", &h, &offset, &size);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "locatebigentry: ENTRY \"absent.fsh\" NOT FOUND\n");
    }
}

// A drive's lock is left on every path out of an open, the failed ones too:
// archived names fail on disk first, as a matter of course.
TEST_F(FileDriveThreaded, AFailedOpenLeavesTheDriveFree)
{
    writebytes("a.bin", patterned(100));
    int h = 0;
    // The two names fail at different points: in the first only the file is missing, in the second
    // its folder as well.
    EXPECT_FALSE(fileopen("missing.bin", FILEMODE_READING, 0, &h));
    EXPECT_FALSE(fileopen("sub/missing.bin", FILEMODE_READING, 0, &h));
    // The open is tried on a second thread, because a lock left behind by this thread is a thing
    // that holds up the others.
    auto other = std::async(std::launch::async, [] {
        int hh = 0;
        uint8_t buffer[100];
        // -1 marks a failed open, so it cannot be mistaken for a read that gave 0 bytes.
        int got = fileopen("a.bin", FILEMODE_READING, 0, &hh) ? fileread(hh, buffer, 100) : -1;
        fileclose(hh);
        return got;
    });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(other.get(), 100);
}

TEST_F(FileDriveThreaded, AHeldDriveMakesOtherReadsWait)
{
    KITBYTES data = patterned(1 << 20);
    writebytes("big.bin", data);
    int h = 0;
    ASSERT_TRUE(fileopen("big.bin", FILEMODE_READING, 0, &h));
    // The lock belongs to the drive and not to the handle, and this thread holds it before the
    // reader starts.
    ASSERT_TRUE(lockfiledrive(h));
    std::atomic<int> got{-1};
    std::vector<uint8_t> buffer(data.size());
    std::thread reader([&] { got = fileread(h, buffer.data(), (int)buffer.size()); });
    // This gives the reader time to reach the lock. If it starts late the checks below still hold,
    // since nothing has been read either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(got, -1);
    EXPECT_EQ(filecancelread(h), 0); // waiting for the drive, not reading
    // The drive must be freed before the join, or the two threads would wait for each other.
    ASSERT_TRUE(unlockfiledrive(h));
    reader.join();
    EXPECT_EQ(got, (int)data.size());
    EXPECT_EQ(bytesat(buffer.data(), buffer.size()), data);
    fileclose(h);
}

TEST_F(FileDriveThreaded, ACancelledReadStopsAfterItsChunk)
{
    // Four megabytes in one-byte chunks make over four million steps, which leaves a wide gap in
    // which to cancel.
    std::vector<uint8_t> source(4 << 20, 0x5A), buffer(source.size());
    int h = 0;
    ASSERT_TRUE(filefrommemory(source.data(), (int)source.size(), 2, 1, &h)); // one-byte chunks
    std::atomic<int> got{-1};
    std::thread reader([&] { got = fileread(h, buffer.data(), (int)buffer.size()); });
    bool cancelled = false;
    // A cancel gives 0 until the read is really under way, so it is tried again until it takes or
    // the read has finished.
    while (got == -1 && !cancelled)
        cancelled = filecancelread(h) != 0;
    reader.join();
    if (!cancelled)
        GTEST_SKIP() << "the read ended before it could be cancelled";
    // The cancelled read still returns what it had copied, less than the whole, and the position
    // agrees with that count, so a caller could go on from there.
    EXPECT_GE(got, 0);
    EXPECT_LT(got, (int)source.size());
    EXPECT_EQ(filetell(h), got);
    fileclose(h);
}
