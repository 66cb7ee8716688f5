// Test support for saved games, replays and user records: the kit's league
// in a fresh folder, save and replay folders, plenty of disk, the check
// switch off as the game runs, and helpers to read and patch slot files.
#ifndef GAME_LEAGUE_SAVETEST_H
#define GAME_LEAGUE_SAVETEST_H

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game/league/leaguetest.h"
#include "game/league/save.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/msg.h"
#include "platform/probe.h"

using SAVEBYTES = std::vector<uint8_t>;

// Standard output captured to a file of the test's own folder. googletest's
// capture keeps its file in /tmp, which a copy run as another user (below)
// may not be let write: the test's folder is that user's.
struct STDOUTCAPTURESTRUCT {
    int kept = -1;
    std::string path;
};
inline STDOUTCAPTURESTRUCT stdoutcapture;

inline void capturestdout(void)
{
    fflush(stdout);
    stdoutcapture.path = "captured stdout"; // in the folder the test stands in
    int file = open(stdoutcapture.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0) << stdoutcapture.path;
    stdoutcapture.kept = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    close(file);
}

inline std::string capturedstdout(void)
{
    fflush(stdout);
    if (stdoutcapture.kept < 0)
        return "";
    dup2(stdoutcapture.kept, STDOUT_FILENO);
    close(stdoutcapture.kept);
    stdoutcapture.kept = -1;
    std::ifstream f(stdoutcapture.path, std::ios::binary);
    std::string said((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    f.close();
    std::filesystem::remove(stdoutcapture.path);
    return said;
}

inline uint64_t plentyofdisk(const char *) { return 1ull << 40; }
inline uint64_t nodisk(const char *) { return 19999999; }

class SaveFolderTest : public LeagueFolderTest {
protected:
    int savedcheck = 1;

    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        savedcheck = checkswitch;
        checkswitch = 0;
        platprobe.freedisk = plentyofdisk;
        strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
        strcpy(installpaths.paths[INSTALLKEY_REPLAY], "replays");
        strcpy(installpaths.paths[INSTALLKEY_USER], "user");
        startleague();
        memset(&gamestate, 0, sizeof gamestate);
        for (int c = 0; c < GAME_CONTROLSLOTS; c++)
            gamestate.play.b[PLAY_CONTROLSIDE + c] = CONTROLSIDE_NONE;
        SAVE_InitDirectories();
    }

    void TearDown() override
    {
        SAVE_FreeGameImage();
        SAVE_FreeReplayBuffer();
        platprobereset();
        checkswitch = savedcheck;
        LeagueFolderTest::TearDown();
    }

    static std::string slotpath(int kind, int slot)
    {
        char path[512];
        EXPECT_TRUE(SAVE_SlotPath(kind, slot, path, sizeof path));
        return path;
    }

    static SAVEBYTES readbytes(const std::string &path)
    {
        std::ifstream f(path, std::ios::binary);
        return SAVEBYTES(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    static void writebytes(const std::string &path, const SAVEBYTES &bytes)
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
    }

    static uint32_t get32(const SAVEBYTES &b, size_t at)
    {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
    }

    static void put32(SAVEBYTES &b, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            b[at + i] = (uint8_t)(v >> (8 * i));
    }

    // Makes the trailing byte sum right again after a patch.
    static void fixsum(SAVEBYTES &b)
    {
        uint32_t sum = 0;
        for (size_t i = 0; i + 4 < b.size(); i++)
            sum += b[i];
        put32(b, b.size() - 4, sum);
    }

    static SAVEBYTES leaguebytes()
    {
        SAVEBYTES b(LEAGUE_BYTES);
        LEAGUE_PackBlock(LEAGUE_GetBlock(), b.data());
        return b;
    }
};

// The directory read as the screen does it, and what it logged.
inline std::string readlogged(int kind, char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    capturestdout();
    int result = kind == SAVEKIND_LINEUP ? SAVE_ReadLineupDirectory(names) : SAVE_ReadSlotDirectory(kind, names);
    EXPECT_EQ(result, SAVE_DONE);
    return capturedstdout();
}

// The name the kind's directory file holds on disk for a slot.
inline std::string nameondisk(int kind, int slot)
{
    char path[512];
    EXPECT_TRUE(SAVE_DirectoryPath(kind, path, sizeof path));
    std::ifstream f(path, std::ios::binary);
    SAVEBYTES dir((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (dir.size() != SAVE_DIRBYTES)
        return "(no directory)";
    return std::string(reinterpret_cast<const char *>(&dir[slot * SAVE_NAMEBYTES]));
}

inline int writeslot(int kind, int slot, const char *name)
{
    return kind == SAVEKIND_LINEUP ? SAVE_WriteLineupSlot(slot, 0, name) : SAVE_WriteGameSlot(kind, slot, name);
}

// 1 when a new file some save left stands beside the files of folder.
inline bool anythingbeside(const char *folder)
{
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".new")
            return true;
    return false;
}

// A fresh save folder with two saves of a kind in it.
inline void twosaves(int kind, int slot, const char *name, int other, const char *othername)
{
    std::filesystem::remove_all("saves");
    SAVE_InitDirectories();
    ASSERT_EQ(writeslot(kind, slot, name), SAVE_DONE);
    ASSERT_EQ(writeslot(kind, other, othername), SAVE_DONE);
}

#endif
