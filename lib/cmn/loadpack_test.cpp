// Loading packed files: into a new block, in place into caller memory, and
// the unpacked size of a file, on files the data kit packed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadpack.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/unpack.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/pack.h"

typedef std::vector<uint8_t> BYTES;

static const int allcodes[] = {0x10, 0x11, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x46, 0x47, 0x4A, 0x4B};

// Each test gets its own temporary folder and a freshly set up memory pool, so files and blocks of
// one test don't disturb the free block sizes another compares.
struct LoadPackFixture : TempFolderTest {
    std::string dir;
    BYTES data;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        dir = folder;
        std::string s;
        // Each pass adds 56 characters and one digit (i % 9 stays below 10), so data is 120 * 57 =
        // 6840 bytes, repetitive enough to pack.
        for (int i = 0; i < 120; i++)
            s += "Two down, bottom of the ninth, the tying run on second. " + std::to_string(i % 9);
        data.assign(s.begin(), s.end());
    }
    std::string write(const std::string &name, const BYTES &bytes)
    {
        std::string path = dir + "/" + name;
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(KIT_WriteFile(path, bytes), 1);
        return path;
    }
    std::string packed(int code)
    {
        // The code goes into the name in decimal: 0x10 gives packed16.dat.
        return write("packed" + std::to_string(code) + ".dat", KIT_Pack(code, data.data(), data.size()));
    }
};

TEST_F(LoadPackFixture, LoadPackFileUnpacksEveryCodeIntoANamedBlock)
{
    // Taken before the first load as the leak check: a packed copy or result left in the pool
    // would make the largest free block smaller.
    int32_t before = largestfreeblock();
    for (int code : allcodes) {
        std::string path = packed(code);
        void *block = loadpackfile(path.c_str(), 0);
        ASSERT_NE(block, nullptr) << code;
        ASSERT_EQ(blocksize(block), (int32_t)data.size()) << code;
        EXPECT_EQ(memcmp(block, data.data(), data.size()), 0) << code;
        EXPECT_STREQ(blockname(block), path.c_str());
        freememadr(block);
        EXPECT_EQ(largestfreeblock(), before) << code; // the packed copy went back
    }
}

TEST_F(LoadPackFixture, LoadPackFileReturnsOtherFilesAsLoaded)
{
    struct {
        const char *what;
        BYTES bytes;
    } cases[] = {
        {"plain text", BYTES(data.begin(), data.begin() + 100)},
        {"unit archive", BYTES({0xC0, 0xFB, 0, 0, 1, 0, 0, 0, 'x'})},
        {"shorter than a pack header", BYTES({0x10, 0xFB, 0})},
    };
    // The cases share one file name, so each write has to replace the bytes of the case before.
    for (auto &c : cases) {
        std::string path = write("other.dat", c.bytes);
        void *block = loadpackfile(path.c_str(), 0);
        ASSERT_NE(block, nullptr) << c.what;
        ASSERT_EQ(blocksize(block), (int32_t)c.bytes.size()) << c.what;
        EXPECT_EQ(memcmp(block, c.bytes.data(), c.bytes.size()), 0) << c.what;
        freememadr(block);
    }
}

TEST_F(LoadPackFixture, CorruptPackedFileIsReportedAndLosesNoMemory)
{
    // This hook records the report and returns, so loadpackfile runs on past the failed unpack to
    // the code that frees its blocks.
    FatalHookScope scope(recordingfatal);
    int32_t before = largestfreeblock();
    BYTES bad = KIT_Pack(0x10, data.data(), data.size());
    // The header stays whole, so the file still counts as packed and the failure comes from
    // unpack, when the packed copy and the result block are both reserved.
    bad.resize(bad.size() - 10); // the end command and some literals gone
    std::string path = write("bad.dat", bad);
    EXPECT_EQ(loadpackfile(path.c_str(), 0), nullptr);
    EXPECT_EQ(fatalrecord().last, "unpack - CORRUPT PACKED DATA (10fb)\n");
    EXPECT_EQ(largestfreeblock(), before);
    checkswitch = 0;
    EXPECT_EQ(loadpackfile((dir + "/missing.dat").c_str(), 0), nullptr);
}

TEST_F(LoadPackFixture, FilePackedSizeOnlyBelievesBytesReallyThere)
{
    BYTES rle = KIT_Pack(0x4A, "\0\0\0", 3); // 6 bytes: one fill command
    ASSERT_EQ(rle.size(), 6u);
    BYTES prefix(40, 'p');
    BYTES inside = prefix;
    BYTES lz = KIT_Pack(0x10, data.data(), data.size());
    inside.insert(inside.end(), lz.begin(), lz.end());
    struct {
        const char *what;
        BYTES file;
        int position, length, expect;
    } cases[] = {
        {"a packed block smaller than the peek", rle, 0, 6, 3},
        // Four bytes of a header: the size field is not there, so not packed
        // (whatever a fixed 8-byte peek would have found in its buffer).
        {"a header cut short", BYTES({0x10, 0xFB, 0x00, 0x01}), 0, 4, 4},
        {"plain bytes", BYTES(data.begin(), data.begin() + 50), 0, 50, 50},
        {"packed data inside a larger file", inside, 40, (int)lz.size(), (int)data.size()},
    };
    // The peek is clamped to 8..256 bytes, then to the length: for the 6 byte file, 6 - 8 = -2
    // becomes 8, then 6.
    for (auto &c : cases) {
        std::string path = write("peek.dat", c.file);
        int handle = 0, offset = 0, size = 0;
        ASSERT_EQ(openhandlea(path.c_str(), &handle, &offset, &size), 1);
        EXPECT_EQ(filepackedsize(handle, c.position, c.length), c.expect) << c.what;
        // The peek moves the handle; the second seek in filepackedsize must put it back for the
        // caller's own read.
        EXPECT_EQ(filetell(handle), c.position) << c.what;
        closehandle(handle);
        // unpackedfilesize looks at the start of the file, so for the case at position 40 it meets
        // the 'p' bytes and gives the whole file size.
        EXPECT_EQ(unpackedfilesize(path.c_str()), c.position == 0 ? c.expect : (int)c.file.size())
            << c.what;
    }
    checkswitch = 0;
    EXPECT_EQ(unpackedfilesize((dir + "/missing.dat").c_str()), 0);
}

TEST_F(LoadPackFixture, LoadPackAdrUnpacksInPlaceWithinTheRoomGiven)
{
    for (int code : allcodes) {
        BYTES packedbytes = KIT_Pack(code, data.data(), data.size());
        std::string path = packed(code);
        long room = loadpackroom((int)data.size(), (int)packedbytes.size());
        // Rounding down after adding 259 + 3 leaves at most 262 above the larger size. For 1000
        // bytes packed to 400: 862 rounds to 860, and the room is 1260.
        EXPECT_LE(room, (long)std::max(data.size(), packedbytes.size()) + 262);
        // One byte too few: refused, and nothing written past the room.
        BYTES small((size_t)room + 16, 0xEE);
        EXPECT_EQ(loadpackadr(path.c_str(), small.data(), (int)room - 1, 0), nullptr) << code;
        // The packed bytes are read so as to end at room - 1, so this is the byte a load that went
        // ahead anyway would overwrite.
        EXPECT_EQ(small[(size_t)room - 1], 0xEE) << code;
        BYTES buffer((size_t)room);
        EXPECT_EQ(loadpackadr(path.c_str(), buffer.data(), (int)room, 0), buffer.data()) << code;
        // Only the first data.size() bytes are compared; what lies above them is working room.
        EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin())) << code;
    }
    // The front end's habit: the unpacked size plus 300.
    std::string path = packed(0x10);
    BYTES buffer(data.size() + 300);
    EXPECT_EQ(loadpackadr(path.c_str(), buffer.data(), (int)buffer.size(), 1), buffer.data());
}

TEST_F(LoadPackFixture, LoadPackAdrOtherFilesAndFailures)
{
    BYTES plain(data.begin(), data.begin() + 200);
    std::string path = write("plain.dat", plain);
    BYTES buffer(600);
    // An unpacked file needs the gap too: 200 bytes take 260 + 200 = 460 of the 600, are read at
    // offset 260 and then moved down to the start.
    EXPECT_EQ(loadpackadr(path.c_str(), buffer.data(), (int)buffer.size(), 0), buffer.data());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin()));

    BYTES bad = KIT_Pack(0x30, data.data(), data.size());
    bad.resize(bad.size() / 2);
    std::string badpath = write("bad.dat", bad);
    // Room enough for the size the intact header gives, so the null comes from the failed unpack
    // and not from the size check.
    BYTES big(data.size() + 600);
    EXPECT_EQ(loadpackadr(badpath.c_str(), big.data(), (int)big.size(), 0), nullptr);
    EXPECT_EQ(loadpackadr(write("empty.dat", BYTES()).c_str(), big.data(), (int)big.size(), 0), nullptr);
    EXPECT_EQ(loadpackadr((dir + "/missing.dat").c_str(), big.data(), (int)big.size(), 0), nullptr);

    // Without a recording function the scope turns a fatal report into a thrown FatalError.
    // loadpackadr closes its handle before reporting, so the throw leaves no file open.
    FatalHookScope scope;
    try {
        loadpackadr(packed(0x10).c_str(), big.data(), 100, 1);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_NE(std::string(e.what()).find("loadpackadr - DESTINATION TOO SMALL FOR FILE '"),
                  std::string::npos);
        EXPECT_STREQ(reportpath, "cmn\\loadpack");
    }
}
