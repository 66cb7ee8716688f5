// "options.bin": the words a file brings (sizes, held volumes, the
// accelerator word), and writing beside the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "game/audio/sound.h"
#include "game/fe/felayout.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/tempfolder.h"

namespace {

std::vector<uint8_t> bytes(std::vector<int32_t> words)
{
    std::vector<uint8_t> b;
    for (int32_t w : words)
        for (int i = 0; i < 4; i++)
            b.push_back((uint8_t)((uint32_t)w >> (8 * i)));
    return b;
}

TEST(OptionsFileWords, AFileOfExactlyTwentyBytesIsReadWithItsWordsKeptInRange)
{
    struct FILEWORDS {
        int32_t music, effects, crowd, announcer, accelerator;
    };
    struct CASE {
        std::vector<int32_t> file;
        int size; // bytes given (-1 all)
        int used;
        FILEWORDS read;
    } cases[] = {
        {{0, 34952, 65535, 4369, 1}, -1, 1, {0, 34952, 65535, 4369, 1}},
        {{0, 34952, 65535, 4369, 0}, -1, 1, {0, 34952, 65535, 4369, 0}},
        // Volumes held to 0..65535, so that v / 4369 stays a slider position.
        {{-5, 65536, 0x7FFFFFFF, (int32_t)0x80000000, 1}, -1, 1, {0, 65535, 65535, 0, 1}},
        // Only 1 is on.
        {{1, 2, 3, 4, 2}, -1, 1, {1, 2, 3, 4, 0}},
        {{1, 2, 3, 4, -1}, -1, 1, {1, 2, 3, 4, 0}},
        // 19 or 21 bytes are not used.
        {{1, 2, 3, 4, 1}, 19, 0, {9, 9, 9, 9, 9}},
        {{1, 2, 3, 4, 1, 0}, 21, 0, {9, 9, 9, 9, 9}},
        {{}, 0, 0, {9, 9, 9, 9, 9}},
    };
    for (const CASE &c : cases) {
        std::vector<uint8_t> b = bytes(c.file);
        SOUNDOPTIONS o = {9, 9, 9, 9};
        int32_t accelerator = 9;
        int size = c.size >= 0 ? c.size : (int)b.size();
        EXPECT_EQ(SETUPFE_ParseOptions(b.data(), (size_t)size, &o, &accelerator), c.used) << size;
        EXPECT_EQ(o.music, c.read.music);
        EXPECT_EQ(o.effects, c.read.effects);
        EXPECT_EQ(o.crowd, c.read.crowd);
        EXPECT_EQ(o.speech, c.read.announcer);
        EXPECT_EQ(accelerator, c.read.accelerator);
    }
}

struct OptionsWriteFolder : TempFolderTest {
    FatalHookScope fatal;
    int savedcheck = 1;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        savedcheck = checkswitch;
        checkswitch = 0; // as the game runs
        ASSERT_NE(initmem(), 0);
        snprintf(installpaths.paths[INSTALLKEY_DATA], sizeof installpaths.paths[0], "%s/", folder.c_str());
        soundoptions = {1, 2, 3, 4};
        gamesettings.acceleratoroption = 0;
    }
    void TearDown() override
    {
        checkswitch = savedcheck;
        exitmem();
        TempFolderTest::TearDown();
    }
};

TEST_F(OptionsWriteFolder, WrittenInFileOrderAndReadBackIntoTheVolumeSet)
{
    soundoptions = {4369, 8738, 13107, 65535}; // music, crowd, effects, speech
    gamesettings.acceleratoroption = 1;
    ASSERT_EQ(SETUPFE_WriteOptionsFile(), 1);
    uint8_t b[SETUPFE_OPTIONSBYTES];
    std::vector<uint8_t> want = bytes({4369, 13107, 8738, 65535, 1}); // music, effects, crowd, announcer
    FILE *f = fopen((folder + "/options.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fread(b, 1, sizeof b, f), sizeof b);
    fclose(f);
    EXPECT_EQ(memcmp(b, want.data(), sizeof b), 0);

    soundoptions = {0, 0, 0, 0};
    gamesettings.acceleratoroption = 0;
    ASSERT_EQ(SETUPFE_ReadOptionsFile(), 1);
    EXPECT_EQ(soundoptions.music, 4369);
    EXPECT_EQ(soundoptions.crowd, 8738);
    EXPECT_EQ(soundoptions.effects, 13107);
    EXPECT_EQ(soundoptions.speech, 65535);
    EXPECT_EQ(gamesettings.acceleratoroption, 1);
}

TEST_F(OptionsWriteFolder, AMissingOrWronglySizedFileChangesNothing)
{
    EXPECT_EQ(SETUPFE_ReadOptionsFile(), 0);
    for (int size : {19, 21}) {
        std::vector<uint8_t> b(size, 0);
        FILE *f = fopen((folder + "/options.bin").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(b.data(), 1, b.size(), f);
        fclose(f);
        EXPECT_EQ(SETUPFE_ReadOptionsFile(), 0) << size;
        EXPECT_EQ(soundoptions.music, 1);
        EXPECT_EQ(soundoptions.speech, 4);
    }
}

// A damaged file, or a folder in its place, is named in the log with what
// the game does instead; a missing file (never saved) and a sound one say
// nothing. The name is the path the system opens, one a person can paste
// into a shell (not the data folder and the name joined with "\",
// "/tmp/kit/data\options.bin").
TEST_F(OptionsWriteFolder, ADamagedFileIsNamedWithWhatTheGameDoesInstead)
{
    std::string path = folder + "/options.bin";
    const std::string kept = ": THE VOLUMES AND THE 3D CARD STAY AS THEY ARE UNTIL THE SOUND SCREEN WRITES IT AGAIN\n";
    struct CASE {
        const char *what;
        std::vector<uint8_t> file; // empty with missing: no file
        bool missing;
        int read;
        std::string said;
        bool folder = false;   // a folder in the file's place
        const char *link = ""; // what a link in the file's place leads to
        bool pipe = false;     // a pipe in the file's place
    } cases[] = {
        {"missing", {}, true, 0, ""},
        {"a folder", {}, true, 0, "IS A FOLDER: THE VOLUMES AND THE 3D CARD STAY AS THEY ARE AND ARE NOT SAVED\n",
         true},
        {"sound", bytes({4369, 8738, 0, 65535, 1}), false, 1, ""},
        {"cut short", std::vector<uint8_t>(19, 0), false, 0, "IS 19 BYTES, NOT 20" + kept},
        {"empty", {}, false, 0, "IS 0 BYTES, NOT 20" + kept},
        {"too long", std::vector<uint8_t>(21, 0), false, 0, "IS 21 BYTES, NOT 20" + kept},
        {"words out of range", bytes({-5, 8738, 70000, 65535, 2}), false, 1,
         "HOLDS WORDS OUT OF RANGE: TAKEN MUSIC -5 AS 0, CROWD 70000 AS 65535, 3D CARD 2 AS 0\n"},
        // No file at all, and each said as what it is: the sound screen's
        // save puts a file in its place.
        {"a link to a device", {}, true, 0, "IS A LINK TO A DEVICE, NOT A FILE" + kept, false, "/dev/zero"},
        {"a link to nothing", {}, true, 0, "IS A LINK TO NOTHING, NOT A FILE" + kept, false, "options.old"},
        {"a pipe", {}, true, 0, "IS A PIPE, NOT A FILE" + kept, false, "", true},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder + "/options.bin");
        if (c.folder)
            std::filesystem::create_directory(path);
        if (c.link[0] != 0)
            std::filesystem::create_symlink(c.link, path);
        int otherend = -1; // held, so that a read that would wait for a writer fails here instead
        if (c.pipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            otherend = open(path.c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(otherend, 0);
        }
        if (!c.missing) {
            FILE *f = fopen((folder + "/options.bin").c_str(), "wb");
            ASSERT_NE(f, nullptr);
            fwrite(c.file.data(), 1, c.file.size(), f);
            fclose(f);
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(SETUPFE_ReadOptionsFile(), c.read);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, c.said.empty() ? "" : "SETUPFE_ReadOptionsFile - FILE '" + path + "' " + c.said);
        if (otherend >= 0)
            close(otherend);
        if (!c.said.empty()) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        }
        if (c.folder) {
            EXPECT_EQ(SETUPFE_WriteOptionsFile(), 0); // not saved, as said
            EXPECT_TRUE(std::filesystem::is_directory(path));
        }
    }
}

// In a data folder other users may write (the sticky bit, or a group's),
// a link at the file's name is never followed, whoever made it: the
// options are not read through it, nor written over it. In a folder only
// the user may write a link to a file still counts as the file.
TEST_F(OptionsWriteFolder, ALinkIsFollowedOnlyInAFolderOfTheUsersOwn)
{
    const std::string path = folder + "/options.bin";
    const std::vector<uint8_t> elsewhere = bytes({4369, 8738, 0, 65535, 1});
    for (mode_t mode : {01777, 0770, 0700}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(folder.c_str(), mode), 0);
        std::filesystem::remove_all(path);
        FILE *f = fopen("elsewhere", "wb");
        ASSERT_NE(f, nullptr);
        fwrite(elsewhere.data(), 1, elsewhere.size(), f);
        fclose(f);
        std::filesystem::create_symlink("elsewhere", path);
        soundoptions = {1, 2, 3, 4};
        testing::internal::CaptureStdout();
        int read = SETUPFE_ReadOptionsFile();
        std::string log = testing::internal::GetCapturedStdout();
        int written = SETUPFE_WriteOptionsFile();
        if (mode == 0700) {
            EXPECT_EQ(read, 1);
            EXPECT_EQ(soundoptions.music, 4369);
            EXPECT_EQ(written, 1) << "the save puts a file in the link's place";
            continue;
        }
        EXPECT_EQ(read, 0);
        // Said once while it stays so.
        EXPECT_EQ(log, mode != 01777 ? ""
                                     : "SETUPFE_ReadOptionsFile - FILE '" + path +
                                           "' IS A LINK, NOT A FILE: THE VOLUMES AND THE 3D CARD STAY AS THEY ARE "
                                           "UNTIL THE SOUND SCREEN WRITES IT AGAIN\n");
        EXPECT_EQ(soundoptions.music, 1);
        EXPECT_EQ(written, 0);
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(path)));
        std::ifstream in("elsewhere", std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                  elsewhere);
    }
}

// A link put at the file's name in a shared folder after the read has
// looked at the name, just before it opens it, is not read through: the
// one open refuses it, and the read says what stands there. (The link
// leads to a copy of the user's own file, which a read through it would
// take for his.)
TEST_F(OptionsWriteFolder, ALinkPutAtItsNameAfterTheLookIsNotReadThrough)
{
    const std::string path = folder + "/options.bin";
    ASSERT_EQ(chmod(folder.c_str(), 0770), 0);
    soundoptions = {4369, 8738, 0, 65535};
    ASSERT_EQ(SETUPFE_WriteOptionsFile(), 1);
    std::filesystem::copy_file(path, "copy");
    soundoptions = {1, 2, 3, 4};
    swapatnextload(path, folder + "/copy");
    testing::internal::CaptureStdout();
    int read = SETUPFE_ReadOptionsFile();
    std::string log = testing::internal::GetCapturedStdout();
    noswap();
    EXPECT_TRUE(linkswap.done);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(soundoptions.music, 1);
    EXPECT_EQ(log, "SETUPFE_ReadOptionsFile - FILE '" + path +
                       "' IS A LINK, NOT A FILE: THE VOLUMES AND THE 3D CARD STAY AS THEY ARE UNTIL THE SOUND SCREEN "
                       "WRITES IT AGAIN\n");
}

// The main mode menu reads the file each time it opens: what is wrong
// with it is said once, and again only when it changes or comes back
// after a sound read.
TEST_F(OptionsWriteFolder, WhatIsWrongIsSaidOnceUntilItChanges)
{
    std::string path = folder + "/options.bin";
    auto reads = [](int times) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < times; i++)
            SETUPFE_ReadOptionsFile();
        return testing::internal::GetCapturedStdout();
    };
    auto lines = [](const std::string &log) { return std::count(log.begin(), log.end(), '\n'); };
    std::filesystem::create_directory(path);
    EXPECT_EQ(lines(reads(4)), 1);
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    std::string log = reads(3);
    EXPECT_EQ(lines(log), 1);
    EXPECT_NE(log.find("IS A LINK TO A DEVICE, NOT A FILE"), std::string::npos) << log;
    std::filesystem::remove(path);
    ASSERT_EQ(SETUPFE_WriteOptionsFile(), 1);
    EXPECT_EQ(reads(2), "");
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    EXPECT_EQ(lines(reads(2)), 1); // said again: it came back after the file was sound
    std::filesystem::remove(path);
    ASSERT_EQ(SETUPFE_WriteOptionsFile(), 1);
    std::filesystem::resize_file(path, 7);
    EXPECT_EQ(lines(reads(3)), 1);
}

TEST_F(OptionsWriteFolder, AFailedWriteKeepsTheOldFileAndIsLogged)
{
    ASSERT_EQ(SETUPFE_WriteOptionsFile(), 1);
    std::string path = folder + "/options.bin";
    auto before = std::filesystem::file_size(path);
    // The new copy cannot be made beside the old one.
    std::filesystem::create_directory(path + ".new");
    soundoptions = {65535, 65535, 65535, 65535};
    fechannel.threshold = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(SETUPFE_WriteOptionsFile(), 0);
    std::string log = testing::internal::GetCapturedStdout();
    fechannel.threshold = -1;
    // The file is named with its folder, and why.
    EXPECT_EQ(log, "options.bin: write failed: FILE '" + path + "' NOT SAVED: '" + path +
                       ".new' HOLDS WHAT IS NO FILE OF THE USER'S, LEFT AS IT IS\n");
    EXPECT_EQ(std::filesystem::file_size(path), before);
    soundoptions = {0, 0, 0, 0};
    ASSERT_EQ(SETUPFE_ReadOptionsFile(), 1);
    EXPECT_EQ(soundoptions.music, 1); // the old file's
    // A data folder gone: the system's reason.
    snprintf(installpaths.paths[INSTALLKEY_DATA], sizeof installpaths.paths[0], "%s/gone/", folder.c_str());
    fechannel.threshold = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(SETUPFE_WriteOptionsFile(), 0);
    log = testing::internal::GetCapturedStdout();
    fechannel.threshold = -1;
    EXPECT_EQ(log, "options.bin: write failed: FILE '" + folder + "/gone/options.bin' NOT SAVED: NO SUCH FILE OR DIRECTORY\n");
}

} // namespace
