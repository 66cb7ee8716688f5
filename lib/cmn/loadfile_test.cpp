// Whole-file loading and saving and the CRCF trailer (the read coordination
// is tested with its module, lib/sys/iocoord_test.cpp).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "lib/cmn/big.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

class LoadFile : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
    }
};
using Crcf = LoadFile;
using SaveFile = LoadFile;

static KITBYTES trailer(uint32_t stored)
{
    return {'C', 'R', 'C', 'F', 0, 0, 0, 0, (uint8_t)stored, (uint8_t)(stored >> 8), (uint8_t)(stored >> 16),
            (uint8_t)(stored >> 24)};
}

TEST_F(Crcf, TheChecksumIsTheSameCrcTheDataKitWrites)
{
    EXPECT_EQ(KIT_Crc16("123456789", 9), 0x28C4);
    EXPECT_EQ(KIT_Crc16("", 0), 0xFBEA);
    for (size_t n : {1u, 2u, 255u, 4096u, 70001u}) {
        KITBYTES b = patterned(n, (uint32_t)n);
        EXPECT_EQ(memcrc(b.data(), (long)b.size()), KIT_Crc16(b.data(), b.size())) << n;
    }
}

// Each file is loaded with the check installed: what comes back, and with
// what size, or null with the switch off.
TEST_F(Crcf, LoadsVerifyAndStripTheTrailer)
{
    installcrccheck();
    KITBYTES body = patterned(1000);
    KITBYTES good = KIT_WithCrcf(body);
    KITBYTES changed = good;
    changed[500] ^= 0x01;
    KITBYTES upper = body;
    KITBYTES t = trailer(KIT_Crc16(body.data(), body.size()) | 0x10000u);
    upper.insert(upper.end(), t.begin(), t.end());
    KITBYTES eleven = {'C', 'R', 'C', 'F', 1, 2, 3, 4, 5, 6, 7};
    struct {
        const char *name;
        KITBYTES bytes;
        bool loads;
        KITBYTES expected;
    } cases[] = {
        {"trailer only", trailer(0xFBEA), true, KITBYTES()},
        {"eleven bytes", eleven, true, eleven},
        {"no trailer", body, true, body},
        {"good trailer", good, true, body},
        {"one byte changed", changed, false, {}},
        {"upper half set", upper, false, {}},
        {"zero trailer", trailer(0), false, {}},
    };
    checkswitch = 0;
    long long before = poolfreetotal(0);
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        writebytes("file.dat", c.bytes);
        void *block = loadfile("file.dat", 0);
        ASSERT_EQ(block != nullptr, c.loads);
        if (block != nullptr) {
            EXPECT_EQ(blocksize(block), (int32_t)c.expected.size());
            EXPECT_EQ(bytesat(block, c.expected.size()), c.expected);
            EXPECT_EQ(hascrcf(block), 0);
            freememadr(block);
        }
        EXPECT_EQ(poolfreetotal(0), before); // a refused block is released
    }
}

TEST_F(Crcf, AMismatchIsAFatalReportWithTheNumbers)
{
    installcrccheck();
    KITBYTES bad = KIT_WithCrcf(patterned(20));
    bad[3] ^= 0x80;
    writebytes("Bad.DAT", bad);
    uint16_t computed = KIT_Crc16(bad.data(), 20);
    uint16_t stored = (uint16_t)(bad[28] | bad[29] << 8);
    FatalHookScope scope;
    try {
        loadfile("bad.dat", 0);
        FAIL();
    } catch (const FatalError &e) {
        // The file named as it is on disk.
        char text[256];
        snprintf(text, sizeof text,
                 "loadfile - CRC FOR FILE 'Bad.DAT' DOES NOT MATCH CALCULATION.\nfilelen 32, crcfile %x,crccalc %x\n",
                 stored, computed);
        EXPECT_STREQ(e.what(), text);
        EXPECT_STREQ(reportpath, "cmn\\loadcall");
    }
    // The no-check form only fails, whatever the library's switch says.
    EXPECT_EQ(loadfilenocheck("bad.dat", 0), nullptr);
}

TEST_F(Crcf, CallerMemoryKeepsTheTrailer)
{
    installcrccheck();
    KITBYTES good = KIT_WithCrcf(patterned(100));
    writebytes("t.dat", good);
    std::vector<uint8_t> buffer(200, 0);
    ASSERT_EQ(loadfileadr("t.dat", buffer.data()), buffer.data());
    EXPECT_EQ(bytesat(buffer.data(), good.size()), good);
    EXPECT_EQ(crcfokbytes(buffer.data(), good.size()), 1);
    EXPECT_EQ(hascrcfbytes(buffer.data(), 11), 0);
}

TEST_F(LoadFile, MissingEmptyAndArchivedFiles)
{
    writebytes("empty.dat", KITBYTES());
    KITBYTES data = patterned(3000);
    writebytes("Plain.Dat", data);
    writebytes("pack.big", KIT_Bigf({{"inside.dat", data}}));
    void *block = loadfile("PLAIN.DAT", 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(bytesat(block, 3000), data);
    EXPECT_STREQ(blockname(block), "PLAIN.DAT");
    EXPECT_EQ(blockflags(block) & MEM_POOLMASK, 1);
    freememadr(block);
    EXPECT_EQ(loadfile("empty.dat", 0), nullptr);
    setbig("pack.big");
    block = loadfile("inside.dat", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(bytesat(block, 3000), data);
    freememadr(block);
    EXPECT_EQ(filesize("inside.dat"), 3000);
    EXPECT_EQ(filesize("plain.dat"), 3000);

    FatalHookScope scope;
    EXPECT_EQ(loadfilenocheck("none.dat", 0), nullptr);
    EXPECT_EQ(fileexists("none.dat"), 0); // quiet with the switch on
    try {
        loadfile("none.dat", 0);
        FAIL();
    } catch (const FatalError &e) {
        // the archive is asked first, then the open gives up
        EXPECT_STREQ(e.what(), "locatebigentry: ENTRY \"none.dat\" NOT FOUND\n");
    }
    setbig(nullptr);
    try {
        loadfile("none.dat", 0);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "openhandlea - OPEN FAILED ON `none.dat`\n");
    }
}

TEST_F(LoadFile, CallerMemoryWithACapacityRefusesALargerFile)
{
    KITBYTES data = patterned(500);
    writebytes("table.ait", data);
    std::vector<uint8_t> buffer(600, 0xEE);
    EXPECT_EQ(loadfileadrnocheck("table.ait", buffer.data(), 499), nullptr);
    EXPECT_EQ(buffer[0], 0xEE); // nothing written
    EXPECT_EQ(loadfileadr("table.ait", buffer.data(), 500), buffer.data());
    EXPECT_EQ(bytesat(buffer.data(), 500), data);
    EXPECT_EQ(buffer[500], 0xEE);
    FatalHookScope scope;
    try {
        loadfileadr("table.ait", buffer.data(), 100);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "loadfileadr - FILE 'table.ait' DOES NOT FIT.\nfilelen 500, room 100\n");
    }
}

// A file that did not load is said as what it is: a missing one apart
// from one that is there but empty, a folder, or not to be read. Names
// are matched as the loaders match them (any case, "\" for "/"), and an
// archive entry is there as a file on disk is.
TEST_F(LoadFile, AFileThatDidNotLoadIsSaidAsWhatItIs)
{
    writebytes("empty.dat", KITBYTES());
    writebytes("whole.dat", patterned(40));
    std::filesystem::create_directory("folder.dat");
    std::filesystem::create_directory("sub");
    writebytes("sub/Empty.Fsh", KITBYTES());
    ASSERT_EQ(mkfifo("pipe.dat", 0600), 0);
    // Its other end held, so that a load that would wait for one fails
    // here instead.
    int otherend = open("pipe.dat", O_RDWR | O_NONBLOCK);
    ASSERT_GE(otherend, 0);
    std::filesystem::create_symlink("loop.dat", "loop.dat");
    std::filesystem::create_symlink("/dev/zero", "zero.dat");
    std::filesystem::create_symlink("none.dat", "gone.dat");
    // A socket cannot be opened, whoever asks: the unreadable file a test
    // run by the system's administrator can make.
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "socket.dat");
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    writebytes("pack.big", KIT_Bigf({{"inside.dat", KITBYTES()}, {"full.dat", patterned(10)}}));
    struct CASE {
        const char *name;
        const char *missing;
        const char *said;
    } cases[] = {
        {"none.dat", "IS MISSING", "IS MISSING"},
        {"none.dat", "NOT FOUND", "NOT FOUND"},
        {"nowhere/none.dat", "IS MISSING", "IS MISSING"},
        {"empty.dat", "IS MISSING", "IS EMPTY"},
        {"EMPTY.DAT", "NOT FOUND", "IS EMPTY"},
        {"sub\\empty.fsh", "IS MISSING", "IS EMPTY"},
        {"folder.dat", "IS MISSING", "IS A FOLDER"},
        {"Folder.Dat", "NOT FOUND", "IS A FOLDER"},
        {"socket.dat", "IS MISSING", "IS A SOCKET, NOT A FILE"},
        {"pipe.dat", "IS MISSING", "IS A PIPE, NOT A FILE"},
        {"zero.dat", "IS MISSING", "IS A LINK TO A DEVICE, NOT A FILE"},
        {"gone.dat", "IS MISSING", "IS A LINK TO NOTHING, NOT A FILE"},
        {"gone.dat", nullptr, "IS A LINK TO NOTHING, NOT A FILE"},
        {"loop.dat", "IS MISSING", "CANNOT BE READ"},
        // There and readable: the load failed on its bytes.
        {"whole.dat", "IS MISSING", "IS DAMAGED"},
    };
    for (const CASE &c : cases)
        EXPECT_STREQ(filefault(c.name, c.missing), c.said) << c.name;
    // What the loaders see of no plain file: nothing that loads.
    for (const char *name : {"pipe.dat", "zero.dat", "gone.dat", "socket.dat", "folder.dat"}) {
        EXPECT_EQ(fileexists(name), 0) << name;
        EXPECT_EQ(loadfilenocheck(name, 0), nullptr) << name;
    }
    EXPECT_STREQ(filefault("none.dat"), "IS MISSING");
    EXPECT_STREQ(filefault(nullptr), "IS MISSING");
    setbig("pack.big");
    EXPECT_STREQ(filefault("inside.dat"), "IS EMPTY");
    EXPECT_STREQ(filefault("full.dat"), "IS DAMAGED");
    EXPECT_STREQ(filefault("none.dat"), "IS MISSING");
    setbig(nullptr);
    close(sock);
    close(otherend);

    // A file without permission to read, where the test runs as a user
    // whom permissions bind.
    writebytes("locked.dat", patterned(40));
    ASSERT_EQ(chmod("locked.dat", 0), 0);
    int probe = open("locked.dat", O_RDONLY);
    if (probe >= 0)
        close(probe); // the administrator reads it all the same
    else
        EXPECT_STREQ(filefault("locked.dat"), "CANNOT BE READ");
    chmod("locked.dat", 0600);
}

// A file past what a 32-bit size holds is told apart from a missing or an
// empty one, by its size alone (sparse files: nothing is read): filesize
// gives FILE_TOOLARGE, with the check switch on too, and a message says
// how large it is.
TEST_F(LoadFile, AFileTooLargeForASizeIsToldApart)
{
    struct {
        const char *name;
        uintmax_t size;
        int filesize;
        const char *said;
    } cases[] = {
        {"largest.dat", 2147483647u, 2147483647, "IS DAMAGED"},
        {"past.dat", 2147483648u, FILE_TOOLARGE, "IS TOO LARGE (2147483648 BYTES, AT MOST 2147483647)"},
        {"huge.dat", 4294967296u, FILE_TOOLARGE, "IS TOO LARGE (4294967296 BYTES, AT MOST 2147483647)"},
    };
    FatalHookScope scope; // nothing fatal: the answer is the result
    int keep = checkswitch;
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        writebytes(c.name, KITBYTES());
        std::filesystem::resize_file(c.name, c.size);
        for (int check : {0, 1}) {
            checkswitch = check;
            EXPECT_NO_THROW(EXPECT_EQ(filesize(c.name), c.filesize)) << check;
        }
        EXPECT_STREQ(filefault(c.name), c.said);
        std::filesystem::remove(c.name);
    }
    checkswitch = keep;
}

// A file behind a folder that may not be searched cannot be read, and the
// folder is named, whole, as the one to mend; a file in a folder that may
// be searched but not listed is found by its exact name. Run as a user
// whom the modes bind: as root, a copy of the test becomes nobody.
TEST_F(LoadFile, AFolderThatMayNotBeSearchedIsNamed)
{
    std::filesystem::create_directories("kit/pbyp");
    std::filesystem::create_directories("kit/frontend");
    writebytes("kit/pbyp/zpbypdem.off", patterned(40));
    writebytes("kit/frontend/zgsetup.big", patterned(40));
    ASSERT_EQ(chmod("kit/pbyp", 0600), 0);
    ASSERT_EQ(chmod("kit/frontend", 0300), 0);
    bool skipped = false;
    std::vector<std::string> said = asanotheruser(
        [] {
            std::vector<std::string> out;
            for (const char *name : {"kit/pbyp/zpbypdem.off", "KIT\\PBYP\\ZPBYPDEM.OFF", "kit/pbyp/none/none.dat",
                                     "kit/frontend/zgsetup.big"}) {
                const char *fault = filefault(name);
                out.push_back(std::string(name) + ": " + fault);
            }
            out.push_back(std::to_string(fileexists("kit/pbyp/zpbypdem.off")));
            out.push_back(loadfilenocheck("kit/pbyp/zpbypdem.off", 0) == nullptr ? "no block" : "a block");
            return out;
        },
        &skipped);
    if (skipped)
        GTEST_SKIP() << "no user whom a folder's mode binds";
    std::string pbyp = folder + "/kit/pbyp";
    std::vector<std::string> expected = {
        "kit/pbyp/zpbypdem.off: CANNOT BE READ (NO PERMISSION TO SEARCH THE FOLDER '" + pbyp + "')",
        "KIT\\PBYP\\ZPBYPDEM.OFF: CANNOT BE READ (NO PERMISSION TO SEARCH THE FOLDER '" + pbyp + "')",
        "kit/pbyp/none/none.dat: CANNOT BE READ (NO PERMISSION TO SEARCH THE FOLDER '" + pbyp + "')",
        "kit/frontend/zgsetup.big: IS DAMAGED", // there and readable by its exact name
        "0",
        "no block",
    };
    EXPECT_EQ(said, expected);
    chmod("kit/pbyp", 0700);
    chmod("kit/frontend", 0700);
}

// What a reader says of a file is news once: the same again is not, a
// new fault is, another reader's or another file's is its own, and a read
// that went well forgets it. A name in the current folder is known by the
// folder, so that one in another folder is another file.
TEST_F(LoadFile, WhatAReaderSaidOfAFileIsNewsOnce)
{
    struct {
        const char *reader, *name, *said;
        int news;
    } steps[] = {
        {"LOADER", "a.dat", "IS MISSING", 1},
        {"LOADER", "a.dat", "IS MISSING", 0},
        {"LOADER", "A.DAT", "IS MISSING", 1}, // the name as given: another spelling is its own
        {"OTHER", "a.dat", "IS MISSING", 1},
        {"LOADER", "b.dat", "IS MISSING", 1},
        {"LOADER", "a.dat", "IS A PIPE, NOT A FILE", 1},
        {"LOADER", "a.dat", "IS A PIPE, NOT A FILE", 0},
        {"LOADER", "a.dat", nullptr, 0},
        {"LOADER", "a.dat", "IS A PIPE, NOT A FILE", 1},
        {"OTHER", "a.dat", "IS MISSING", 0},
        {nullptr, "a.dat", "IS MISSING", 0},
        {"LOADER", nullptr, "IS MISSING", 0},
    };
    for (auto &s : steps)
        EXPECT_EQ(filenews(s.reader, s.name, s.said), s.news)
            << (s.reader ? s.reader : "(none)") << " " << (s.name ? s.name : "(none)") << " "
            << (s.said ? s.said : "(read well)");
    std::filesystem::create_directory("sub");
    ASSERT_EQ(chdir("sub"), 0);
    EXPECT_EQ(filenews("LOADER", "a.dat", "IS A PIPE, NOT A FILE"), 1);
    ASSERT_EQ(chdir(".."), 0);
}

TEST_F(SaveFile, SavesReplaceTheFileWhole)
{
    KITBYTES old = patterned(5000, 1), data = patterned(3000, 2);
    writebytes("Slot1.SAV", old);
    EXPECT_EQ(savefileadr("slot1.sav", data.data(), 3000), 3000);
    std::vector<uint8_t> back(5000);
    EXPECT_EQ(loadfileadr("Slot1.SAV", back.data()), back.data());
    EXPECT_EQ(bytesat(back.data(), 3000), data);
    EXPECT_EQ(filesize("Slot1.SAV"), 3000);
    EXPECT_FALSE(std::filesystem::exists("slot1.sav")); // the same file, its own spelling
    EXPECT_FALSE(std::filesystem::exists("Slot1.SAV.new"));
    EXPECT_EQ(savefileadr("empty.sav", nullptr, 0), 0);
    EXPECT_EQ(filesize("empty.sav"), 0);
}

// What stands where the new file goes and is no plain file (a pipe, a
// link to a device) fails the save at once and stays as it was, and so
// does the last good copy.
TEST_F(SaveFile, NoPlainFileBesideTheOldFailsTheSaveAtOnce)
{
    KITBYTES old = patterned(500, 1), data = patterned(300, 2);
    writebytes("Season.SAV", old);
    writebytes("Lineup.SAV", old);
    ASSERT_EQ(mkfifo("Season.SAV.new", 0600), 0);
    int otherend = open("Season.SAV.new", O_RDWR | O_NONBLOCK); // so that a wait fails here, not hangs
    ASSERT_GE(otherend, 0);
    std::filesystem::create_symlink("/dev/null", "Lineup.SAV.new");
    for (const char *name : {"season.sav", "lineup.sav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(savefileadrnocheck(name, data.data(), 300), 0);
        EXPECT_EQ(savefilebeside(name, data.data(), 300), 0);
        EXPECT_EQ(filesize(name), 500);
    }
    close(otherend);
    EXPECT_TRUE(std::filesystem::is_fifo("Season.SAV.new"));
    EXPECT_TRUE(std::filesystem::is_symlink("Lineup.SAV.new"));
}

// A file's bytes as they stand on disk.
static KITBYTES filebytes(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return KITBYTES(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// In a folder two users may write (root's with the sticky bit, or a shared
// group's without it), what another user put at a save's new name is
// never written through nor cut: a link to the saving user's own file, a
// link to nothing, the other user's own file open to all, a pipe. Each
// fails the save and stays as it was, and so does the last good copy. A
// file of the user's own there is left over from an earlier save and goes
// first, even one that is a second name of another of the user's files
// (whose bytes stay as they were). (Run as root: the two users are copies
// of the test that give it up.)
TEST_F(SaveFile, ANewFileIsMadeAfreshNeverThroughWhatStandsAtItsName)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    enum { ROOT = 0 };
    const KITBYTES old = patterned(500, 1), data = patterned(300, 2), own = patterned(700, 3), others = patterned(900, 4);
    const std::string beside = "shared/season.sav.new", victim = folder + "/home/victim";
    struct {
        const char *what;
        uid_t planter;
        std::function<int()> plant; // 0 when planted
        bool saved;
    } cases[] = {
        {"a link to the user's own file", SHAREDUSER_B, [&] { return symlink(victim.c_str(), beside.c_str()); }, false},
        {"a link to nothing where the user may write", SHAREDUSER_B,
         [&] { return symlink((folder + "/home/made").c_str(), beside.c_str()); }, false},
        {"another user's file open to all", SHAREDUSER_B,
         [&] {
             return KIT_WriteFile(beside, others) ? chmod(beside.c_str(), 0666) : -1;
         },
         false},
        {"a pipe", SHAREDUSER_B, [&] { return mkfifo(beside.c_str(), 0666); }, false},
        {"the user's own file left over", SHAREDUSER_A, [&] { return KIT_WriteFile(beside, own) ? 0 : -1; }, true},
        {"a second name of the user's own file", ROOT, [&] { return link("home/victim", beside.c_str()); }, true},
    };
    for (bool sticky : {true, false})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
            std::error_code ec;
            std::filesystem::remove_all("shared", ec);
            std::filesystem::remove_all("home", ec);
            ASSERT_TRUE(makesharedfolder("shared", sticky));
            ASSERT_TRUE(std::filesystem::create_directory("home"));
            writebytes("home/victim", own);
            writebytes("shared/season.sav", old);
            for (const char *name : {"home", "home/victim", "shared/season.sav"})
                ASSERT_EQ(chown(name, SHAREDUSER_A, SHAREDUSER_A), 0) << name;
            ASSERT_EQ(chmod("home", 0700), 0);
            ASSERT_EQ(chmod("home/victim", 0600), 0);
            bool skipped = false;
            auto plant = [&]() -> std::vector<std::string> { return {std::to_string(c.plant())}; };
            std::vector<std::string> planted = c.planter == ROOT ? plant() : asshareduser(c.planter, plant, &skipped);
            ASSERT_EQ(planted, std::vector<std::string>{"0"});
            struct stat before;
            ASSERT_EQ(lstat(beside.c_str(), &before), 0);
            std::vector<std::string> saved = asshareduser(
                SHAREDUSER_A,
                [&]() -> std::vector<std::string> {
                    return {std::to_string(savefileadrnocheck("shared/season.sav", data.data(), 300))};
                },
                &skipped);
            ASSERT_FALSE(skipped);
            EXPECT_EQ(saved, std::vector<std::string>{c.saved ? "300" : "0"});
            EXPECT_EQ(filebytes("home/victim"), own) << "the user's other file";
            EXPECT_FALSE(std::filesystem::exists("home/made"));
            EXPECT_EQ(filebytes("shared/season.sav"), c.saved ? data : old);
            struct stat after;
            bool stays = lstat(beside.c_str(), &after) == 0;
            EXPECT_EQ(stays, !c.saved) << "what stood at the new name";
            if (stays) {
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_uid, before.st_uid);
                EXPECT_EQ(after.st_size, before.st_size);
            }
            if (stays && S_ISREG(after.st_mode)) {
                EXPECT_EQ(filebytes(beside), others);
            }
        }
}

// What a stopped save left at a save's new name is cleared by the next
// save and removed by a discard alike: a plain file, in the user's own
// private folder whoever left it there (the administrator who ran the
// game there, say), and in a group's folder only the user's own; never a
// pipe or a link. A save that may not clear the name fails and leaves it
// as it was, and so does a discard. (Run as root: the user is a copy of
// the test that gives it up.)
TEST_F(SaveFile, ALeftoverNewFileIsClearedBySaveAndDiscardAlike)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    enum { ROOT = 0 };
    const KITBYTES old = patterned(500, 1), data = patterned(300, 2), left = patterned(700, 3);
    auto plainfile = [](const char *n, const KITBYTES &b) { return KIT_WriteFile(n, b) ? 0 : -1; };
    auto fifo = [](const char *n, const KITBYTES &) { return mkfifo(n, 0600); };
    auto dangling = [](const char *n, const KITBYTES &) { return symlink("nothing", n); };
    struct {
        const char *what;
        uid_t owner;
        int (*plant)(const char *name, const KITBYTES &bytes);
        bool removable[2]; // in the user's private folder, in a group's folder
    } cases[] = {
        {"the administrator's file", ROOT, plainfile, {true, false}},
        {"another user's file", SHAREDUSER_B, plainfile, {true, false}},
        {"the user's own file", SHAREDUSER_A, plainfile, {true, true}},
        {"the user's own pipe", SHAREDUSER_A, fifo, {false, false}},
        {"the user's own link to nothing", SHAREDUSER_A, dangling, {false, false}},
    };
    ASSERT_TRUE(makesharedfolder("group", false));
    ASSERT_TRUE(std::filesystem::create_directory("mine"));
    ASSERT_EQ(chown("mine", SHAREDUSER_A, SHAREDUSER_A), 0);
    ASSERT_EQ(chmod("mine", 0700), 0);
    for (int shared = 0; shared < 2; shared++)
        for (const auto &c : cases)
            for (bool save : {true, false}) {
                const std::string at = shared ? "group" : "mine", file = at + "/season.sav", beside = file + ".new";
                SCOPED_TRACE(std::string(c.what) + (shared ? " in a group's folder" : " in the user's folder") +
                             (save ? ", a save" : ", a discard"));
                std::error_code ec;
                std::filesystem::remove(beside, ec);
                std::filesystem::remove(file, ec);
                writebytes(file, old);
                ASSERT_EQ(chown(file.c_str(), SHAREDUSER_A, SHAREDUSER_A), 0);
                ASSERT_EQ(c.plant(beside.c_str(), left), 0);
                ASSERT_EQ(lchown(beside.c_str(), c.owner, c.owner), 0);
                struct stat before;
                ASSERT_EQ(lstat(beside.c_str(), &before), 0);
                bool skipped = false;
                std::vector<std::string> done = asshareduser(
                    SHAREDUSER_A,
                    [&]() -> std::vector<std::string> {
                        return {std::to_string(save ? savefileadrnocheck(file.c_str(), data.data(), 300) == 300
                                                    : savefilediscard(file.c_str()))};
                    },
                    &skipped);
                ASSERT_FALSE(skipped);
                const bool removable = c.removable[shared];
                EXPECT_EQ(done, std::vector<std::string>{removable ? "1" : "0"});
                EXPECT_EQ(filebytes(file), save && removable ? data : old);
                struct stat after;
                bool stays = lstat(beside.c_str(), &after) == 0;
                EXPECT_EQ(stays, !removable) << "what stood at the new name";
                if (stays) {
                    EXPECT_EQ(after.st_ino, before.st_ino);
                }
            }
}

// A save in two halves: the new file waits beside the old one (which a
// load still finds) until it is put in place; one left by a stopped writer
// is found by its size and can be removed.
TEST_F(SaveFile, TheNewFileWaitsBesideTheOldUntilItIsPutInPlace)
{
    KITBYTES old = patterned(500, 1), data = patterned(300, 2);
    writebytes("Season.SAV", old);
    EXPECT_EQ(savefilepending("season.sav"), -1);
    EXPECT_EQ(savefilebeside("season.sav", data.data(), 300), 300);
    EXPECT_EQ(savefilepending("season.sav"), 300);
    EXPECT_EQ(filesize("season.sav"), 500);
    EXPECT_EQ(savefilereplace("season.sav"), 1);
    EXPECT_EQ(filesize("Season.SAV"), 300);
    EXPECT_EQ(savefilepending("season.sav"), -1);
    EXPECT_EQ(savefilereplace("season.sav"), 0); // nothing waits

    EXPECT_EQ(savefilebeside("season.sav", old.data(), 500), 500);
    EXPECT_EQ(savefilediscard("season.sav"), 1);
    EXPECT_EQ(savefilepending("season.sav"), -1);
    EXPECT_EQ(filesize("season.sav"), 300);
    EXPECT_EQ(savefilediscard("season.sav"), 0);
    // A writer that cannot make its new file leaves nothing.
    EXPECT_EQ(savefilebeside("nofolder/season.sav", data.data(), 300), 0);
    EXPECT_EQ(savefilepending("nofolder/season.sav"), -1);
}

// A folder held by one process is refused to another, at once, for as
// long as it is held, and is the other's once let go.
TEST_F(SaveFile, AHeldFolderIsRefusedToAnotherProcessUntilLetGo)
{
    std::filesystem::create_directory("Saves");
    int lock = lockfolder("saves");
    ASSERT_GT(lock, 0);
    auto other = [] {
        int channel[2];
        EXPECT_EQ(pipe(channel), 0);
        pid_t copy = fork();
        if (copy == 0) {
            int held = lockfolder("saves");
            char got = held > 0 ? 'y' : held == FOLDER_INUSE ? 'u' : 'n';
            _exit(write(channel[1], &got, 1) == 1 ? 0 : 1);
        }
        char got = 0;
        EXPECT_EQ(read(channel[0], &got, 1), 1);
        int status = 0;
        EXPECT_EQ(waitpid(copy, &status, 0), copy);
        close(channel[0]);
        close(channel[1]);
        return got;
    };
    EXPECT_EQ(other(), 'u');
    EXPECT_EQ(other(), 'u');
    unlockfolder(lock);
    EXPECT_EQ(other(), 'y');
    EXPECT_EQ(lockfolder("no such folder"), 0);
}

// What each flush of a save reached: the file or folder its descriptor
// names, and whether the new bytes had replaced the old by then.
std::vector<std::string> flushed;
int failflush = -1; // the flush that fails, counted from 0
int watchflush(int descriptor)
{
    char link[4096];
    std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    ssize_t n = readlink(self.c_str(), link, sizeof link - 1);
    std::string path = n > 0 ? std::string(link, (size_t)n) : "?";
    path = std::filesystem::path(path).filename().string();
    flushed.push_back((path.empty() ? "folder" : path) + (std::filesystem::file_size("season.sav") == 3 ? " old" : " new"));
    if ((int)flushed.size() - 1 != failflush)
        return 0;
    errno = EIO;
    return -1;
}

TEST_F(SaveFile, TheNewBytesAreFlushedBeforeTheRenameAndTheFolderAfter)
{
    std::string folder = std::filesystem::current_path().filename().string();
    KITBYTES data = patterned(500, 3);
    int (*kept)(int) = savefilesync;
    savefilesync = watchflush;
    writebytes("season.sav", {1, 2, 3});
    flushed.clear();
    failflush = -1;
    EXPECT_EQ(savefileadrnocheck("season.sav", data.data(), 500), 500);
    EXPECT_EQ(flushed, (std::vector<std::string>{"season.sav.new old", folder + " new"}));
    // A flush that fails is a failed save: the last good copy stays.
    writebytes("season.sav", {1, 2, 3});
    flushed.clear();
    failflush = 0;
    EXPECT_EQ(savefileadrnocheck("season.sav", data.data(), 500), 0);
    EXPECT_EQ(std::filesystem::file_size("season.sav"), 3u);
    EXPECT_FALSE(std::filesystem::exists("season.sav.new"));
    // The folder's flush failing after the rename: the new bytes are in
    // place and the save is done, and the log names the folder and why.
    writebytes("season.sav", {1, 2, 3});
    flushed.clear();
    failflush = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(savefileadrnocheck("season.sav", data.data(), 500), 500);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "savefilereplace - FOLDER '.' NOT FLUSHED (INPUT/OUTPUT ERROR): 'season.sav' IS IN PLACE, BUT A "
                    "POWER CUT MAY YET UNDO IT\n");
    EXPECT_EQ(std::filesystem::file_size("season.sav"), 500u);
    EXPECT_FALSE(std::filesystem::exists("season.sav.new"));
    savefilesync = kept;
}

// Another process acting at a step of a save, as a second user of a
// folder both may write would: what it does, at which step.
struct SWAPSTRUCT {
    const char *what;
    int step;
    void (*act)(void);
    bool saved;           // the save is done
    const char *standing; // whose bytes season.sav holds after: "old", "new" or "other"
    const char *said;     // what the log says, when it says anything
};
int swapstep = -1;
void (*swapact)(void);
void actatstep(const char *name, int step)
{
    if (step == swapstep && strcmp(name, "season.sav") == 0 && swapact != nullptr)
        swapact();
}

const KITBYTES swapothers = patterned(700, 9);
void otherfilebeside(void)
{
    std::filesystem::rename("season.sav.new", "moved away");
    writebytes("season.sav.new", swapothers);
}
void pipebeside(void)
{
    std::filesystem::rename("season.sav.new", "moved away");
    ASSERT_EQ(mkfifo("season.sav.new", 0600), 0);
}
void folderbeside(void)
{
    std::filesystem::rename("season.sav.new", "moved away");
    std::filesystem::create_directory("season.sav.new");
}
void nothingbeside(void) { std::filesystem::rename("season.sav.new", "moved away"); }
void otherfileinplace(void)
{
    writebytes("others.sav", swapothers);
    std::filesystem::rename("others.sav", "season.sav");
}

// The new file is flushed by the descriptor written, never opened again
// by its name, and the save is done only while its name holds the very
// file written: what another process put at the new file's name or the
// old one's while the save went on is never put in place or waited on,
// and is left as it stands.
TEST_F(SaveFile, ASaveIsDoneOnlyWhileItsNameHoldsTheFileItWrote)
{
    const KITBYTES old = patterned(500, 1), data = patterned(300, 2);
    const char *const before = "savefilereplace - 'season.sav.new' HOLDS ANOTHER FILE THAN THE ONE WRITTEN: NOTHING IS "
                               "PUT IN PLACE, AND IT IS LEFT AS IT IS\n";
    // The file written lost its name: the other moved onto the new file's
    // name before the rename, or onto the old one's after it.
    const char *const since = "savefilereplace - 'season.sav' HOLDS ANOTHER FILE THAN THE ONE WRITTEN, MOVED ONTO "
                              "'season.sav.new' BEFORE THIS RENAME OR ONTO 'season.sav' SINCE (THE FILE WRITTEN HAS "
                              "NO NAME LEFT): NOT SAVED, THE FILE THAT STOOD THERE IS GONE, AND THE OTHER IS LEFT AS "
                              "IT IS\n";
    // The file written moved away just before the rename: the rename itself
    // moved the other file onto the old one's name.
    const char *const movedhere = "savefilereplace - 'season.sav' HOLDS ANOTHER FILE THAN THE ONE WRITTEN, MOVED THERE "
                                  "FROM 'season.sav.new' BY THIS RENAME (THE FILE WRITTEN WAS MOVED AWAY BEFORE IT): "
                                  "NOT SAVED, AND IT IS LEFT AS IT IS\n";
    const SWAPSTRUCT cases[] = {
        {"nothing done", SAVEFILESTEP_MADE, nullptr, true, "new", ""},
        {"a pipe beside, once written", SAVEFILESTEP_WRITTEN, pipebeside, false, "old", before},
        {"another file beside, once written", SAVEFILESTEP_WRITTEN, otherfilebeside, false, "old", before},
        {"a pipe beside, once flushed", SAVEFILESTEP_FLUSHED, pipebeside, false, "old", before},
        {"another file beside, at the rename", SAVEFILESTEP_PUTTING, otherfilebeside, false, "other", movedhere},
        // The rename refused: what stands beside is judged again.
        {"a folder beside, at the rename", SAVEFILESTEP_PUTTING, folderbeside, false, "old", before},
        {"nothing beside, at the rename", SAVEFILESTEP_PUTTING, nothingbeside, false, "old", before},
        {"another file in place, after the rename", SAVEFILESTEP_PUT, otherfileinplace, false, "other", since},
    };
    savefilestep = actatstep;
    for (const SWAPSTRUCT &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("season.sav.new");
        std::filesystem::remove("moved away");
        std::filesystem::remove("season.sav");
        writebytes("season.sav", old);
        swapstep = c.step;
        swapact = c.act;
        testing::internal::CaptureStdout();
        int saved = savefileadrnocheck("season.sav", data.data(), 300);
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(saved, c.saved ? 300 : 0);
        EXPECT_EQ(said, c.said);
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status("season.sav"))) {
            ADD_FAILURE() << "no plain file stands at season.sav"; // reading a pipe would wait for ever
            std::filesystem::remove("season.sav");
            continue;
        }
        const std::string standing = c.standing;
        EXPECT_EQ(filebytes("season.sav"), standing == "new" ? data : standing == "old" ? old : swapothers);
        if (c.act == pipebeside) {
            EXPECT_TRUE(std::filesystem::is_fifo("season.sav.new")) << "the pipe is left where it stands";
        } else if (c.act == otherfilebeside && c.step != SAVEFILESTEP_PUTTING) {
            EXPECT_EQ(filebytes("season.sav.new"), swapothers) << "the other file is left where it stands";
        }
        if (c.act == folderbeside) {
            EXPECT_TRUE(std::filesystem::is_directory("season.sav.new")) << "the folder is left where it stands";
        }
        if (c.act == pipebeside || c.act == otherfilebeside || c.act == folderbeside || c.act == nothingbeside) {
            EXPECT_EQ(filebytes("moved away"), data) << "the file written, where the other moved it";
        }
    }
    savefilestep = nullptr;
    swapact = nullptr;
}

namespace {

// Another user's file moved onto the save's own name just before its
// rename (after every look a caller made), over the user's old file moved
// away or where none stood.
bool oldmovedaway;
void othersfileatname(const char *name, int step)
{
    if (step != SAVEFILESTEP_PUTTING || strcmp(name, "shared/season.sav") != 0)
        return;
    if (oldmovedaway)
        std::filesystem::rename("shared/season.sav", "shared/moved away");
    writebytes("shared/his", swapothers);
    ASSERT_EQ(chown("shared/his", SHAREDUSER_B, SHAREDUSER_B), 0);
    std::filesystem::rename("shared/his", "shared/season.sav");
}

} // namespace

// In a folder other users may write, a save never puts its file over
// another user's at its name, however late he put it there: his file
// stays, the save fails, and its new file goes. (Run as root, whom no
// mode stops: the refusal is the save's own.)
TEST_F(SaveFile, ASaveNeverReplacesAnotherUsersFileAtItsName)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file needs root";
    const KITBYTES old = patterned(500, 1), data = patterned(300, 2);
    savefilestep = othersfileatname;
    for (bool sticky : {true, false})
        for (bool moved : {true, false}) {
            SCOPED_TRACE(std::string(moved ? "over the user's file, moved away" : "where no file stood") +
                         (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
            std::error_code ec;
            std::filesystem::remove_all("shared", ec);
            ASSERT_TRUE(makesharedfolder("shared", sticky));
            if (moved)
                writebytes("shared/season.sav", old);
            oldmovedaway = moved;
            testing::internal::CaptureStdout();
            int saved = savefileadrnocheck("shared/season.sav", data.data(), 300);
            std::string said = testing::internal::GetCapturedStdout();
            EXPECT_EQ(saved, 0);
            EXPECT_EQ(said, "savefilereplace - 'shared/season.sav' BELONGS TO ANOTHER USER: NOTHING IS PUT IN PLACE, "
                            "AND IT IS LEFT AS IT IS\n");
            struct stat st;
            ASSERT_EQ(lstat("shared/season.sav", &st), 0);
            EXPECT_EQ(st.st_uid, (uid_t)SHAREDUSER_B);
            EXPECT_EQ(filebytes("shared/season.sav"), swapothers) << "his file";
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("shared/season.sav.new")));
        }
    savefilestep = nullptr;
}

TEST_F(SaveFile, AShortWriteFailsAndTheLastGoodCopySurvives)
{
    KITBYTES old = patterned(1000, 1), data = patterned(100000, 2);
    writebytes("season.sav", old);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {50000, 50000}; // the disk fills up half-way
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    errno = 0;
    EXPECT_EQ(savefileadrnocheck("season.sav", data.data(), 100000), 0);
    EXPECT_EQ(errno, EFBIG) << "the caller learns why the save failed: " << strerror(errno);
    std::vector<uint8_t> back(2000);
    EXPECT_EQ(loadfileadr("season.sav", back.data()), back.data());
    EXPECT_EQ(bytesat(back.data(), 1000), old);
    EXPECT_FALSE(std::filesystem::exists("season.sav.new"));

    FatalHookScope scope;
    struct {
        const char *name;
        const char *text;
    } cases[] = {
        {"season.sav", "savefileadr - WRITE FAILED FOR FILE 'season.sav'\n"},
        {"nofolder\\season.sav", "savefileadr - OPEN FAILED FOR FILE 'nofolder/season.sav'\n"},
    };
    for (auto &c : cases) {
        try {
            savefileadr(c.name, data.data(), 100000);
            ADD_FAILURE() << c.name;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.text);
            EXPECT_STREQ(reportpath, "cmn\\savefile");
        }
    }
}

namespace {

// A save replaces what the rule lets it replace at its name, as the save
// layer's own saves do: in the user's own folder a file, a link (the link
// itself) or a pipe (unopened: nothing waits on it) alike; in a folder
// other users may write, another user's pipe is his and stays, and the
// save fails. A folder at the name takes no file. (The other user needs
// root; the rest runs as any user.)
TEST_F(LoadFile, ASaveReplacesAtItsNameWhatTheRuleLetsItReplace)
{
    ASSERT_EQ(mkfifo("pipe.bin", 0600), 0);
    EXPECT_EQ(savefilewhole("pipe.bin", "x", 1), 1);
    ASSERT_TRUE(std::filesystem::is_regular_file("pipe.bin")) << "the pipe replaced";
    EXPECT_EQ(filebytes("pipe.bin"), KITBYTES{'x'});
    ASSERT_TRUE(std::filesystem::create_directory("folder.bin"));
    EXPECT_EQ(savefilewhole("folder.bin", "x", 1), 0);
    EXPECT_TRUE(std::filesystem::is_directory("folder.bin"));
    EXPECT_FALSE(std::filesystem::exists("folder.bin.new"));
    if (geteuid() != 0)
        return;
    ASSERT_TRUE(makesharedfolder("group", false));
    ASSERT_EQ(mkfifo("group/pipe.bin", 0600), 0);
    ASSERT_EQ(lchown("group/pipe.bin", SHAREDUSER_B, SHAREDUSER_B), 0);
    bool skipped = false;
    std::vector<std::string> done = asshareduser(
        SHAREDUSER_A, [] { return std::vector<std::string>{std::to_string(savefilewhole("group/pipe.bin", "x", 1))}; },
        &skipped);
    EXPECT_EQ(done, std::vector<std::string>{"0"});
    struct stat st;
    ASSERT_EQ(lstat("group/pipe.bin", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(std::filesystem::exists("group/pipe.bin.new"));
}

} // namespace
