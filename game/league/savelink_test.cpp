// A link at a save folder's name, or at a folder above it: where another
// user may write (a group's folder of mode 0770), his link is never
// followed, and nothing of the user's private folder it leads to is read,
// made or written through it, the log naming the link; in the user's own
// private folder (0700) a link is followed. The same for the save, replay
// and user-record folders.
// (Run as root: the two users are copies of the test that give it up.)
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/league/savetest.h"
#include "game/league/userrec.h"
#include "game/records/install.h"
#include "lib/cmn/filetest.h"

namespace {

// What a folder holds, names, sizes and bytes: a file changed in place
// shows.
std::string heldbytes(const std::string &folder)
{
    std::string text = folderholds(folder);
    for (const auto &e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            std::ifstream f(e.path(), std::ios::binary);
            text += e.path().string() + ": " +
                    std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()) + "\n";
        }
    return text;
}

// A kind of folder the game keeps its user's files in, and what uses it.
struct LINKUSESTRUCT {
    const char *what;
    int key; // INSTALLKEY_...
    int (*use)(void);
    int done;         // what use gives when it wrote its file
    const char *made; // that file, in its folder; null for a use that writes none
};

int seasonsave(void) { return SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "Mine"); }
int replaylist(void)
{
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    return SAVE_ReadSlotDirectory(SAVEKIND_REPLAY, names);
}
int userrecsave(void)
{
    USERRECORDSTRUCT record;
    USERREC_InitRecord(&record);
    return USERREC_Save(&record);
}

const LINKUSESTRUCT linkuses[] = {
    {"a season save", INSTALLKEY_SAVE, seasonsave, SAVE_DONE, "SEAS01.SAV"},
    {"the replay list", INSTALLKEY_REPLAY, replaylist, 0, nullptr},
    {"the user records", INSTALLKEY_USER, userrecsave, USERREC_OK, "userrec.bin"},
};

} // namespace

TEST_F(SaveFolderTest, ALinkToTheSaveFolderWhereAnotherUserMayWriteIsNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    struct {
        const char *where;
        const char *folder; // the install file's folder
        const char *link;   // where the link stands, to "private"
        uid_t maker;
        bool followed;
    } cases[] = {
        {"his link at the folder's name, in a group's folder", "group/saves", "group/saves", SHAREDUSER_B, false},
        {"his link at the folder above, in a group's folder", "group/mid/saves", "group/mid", SHAREDUSER_B, false},
        {"the user's link at the folder's name, in his own folder", "home/saves", "home/saves", SHAREDUSER_A, true},
        {"the user's link at the folder above, in his own folder", "home/mid/saves", "home/mid", SHAREDUSER_A, true},
    };
    const std::string privatefolder = folder + "/private";
    for (const auto &use : linkuses)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(use.what) + ", " + c.where);
            std::error_code ec;
            for (const char *name : {"group", "home", "private"})
                std::filesystem::remove_all(name, ec);
            ASSERT_TRUE(makesharedfolder("group", false));
            for (const char *name : {"home", "private"}) {
                ASSERT_TRUE(std::filesystem::create_directory(name));
                ASSERT_EQ(chown(name, SHAREDUSER_A, SHAREDUSER_A), 0);
                ASSERT_EQ(chmod(name, 0700), 0);
            }
            // The user's own files at the names the game writes.
            for (const char *name : {"private/SEASON.DIR", "private/SEAS01.SAV", "private/REPLAY.DIR",
                                     "private/userrec.bin"}) {
                std::ofstream(name, std::ios::binary) << "the user's own " << name;
                ASSERT_EQ(chown(name, SHAREDUSER_A, SHAREDUSER_A), 0);
            }
            bool skipped = false;
            auto makelink = [&]() -> std::vector<std::string> {
                return {std::to_string(symlink(privatefolder.c_str(), c.link))};
            };
            std::vector<std::string> linked = asshareduser(c.maker, makelink, &skipped);
            ASSERT_EQ(linked, std::vector<std::string>{"0"});
            const std::string before = heldbytes("private");

            std::vector<std::string> did = asshareduser(
                SHAREDUSER_A,
                [&]() -> std::vector<std::string> {
                    strcpy(installpaths.paths[use.key], c.folder);
                    SAVE_InitDirectories();
                    int kept = outputmode;
                    outputmode = 2;
                    capturestdout();
                    int result = use.use();
                    std::string said = capturedstdout();
                    outputmode = kept;
                    return {std::to_string(result), said};
                },
                &skipped);
            ASSERT_EQ(did.size(), 2u);
            const std::string reached = std::string("private") + (std::string(c.link) == c.folder ? "" : "/saves");
            if (use.made == nullptr) {
                // A list writes nothing: what it is judged by is below.
            } else if (c.followed) {
                EXPECT_EQ(did[0], std::to_string(use.done)) << did[1];
                EXPECT_TRUE(std::filesystem::exists(reached + "/" + use.made)) << "the save went through the link";
            } else {
                EXPECT_NE(did[0], std::to_string(use.done));
            }
            if (!c.followed) {
                EXPECT_EQ(heldbytes("private"), before) << "the user's private folder";
                EXPECT_NE(did[1].find(std::string("'") + c.link + "' IS A LINK"), std::string::npos) << did[1];
            }
        }
}

// A save folder that cannot be reached is said to be so, and why, by every
// road, never as missing or as a link at the file's name: through the
// user's own link in a folder another user may write (the group's: it
// is not followed), and through links in a loop; the list, the load and
// the user records alike, and nothing is read or written.
TEST_F(SaveFolderTest, AFolderThatCannotBeReachedIsSaidSoByEveryRoad)
{
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "Mine"), SAVE_DONE);
    USERRECORDSTRUCT record;
    USERREC_InitRecord(&record);
    ASSERT_EQ(USERREC_Save(&record), USERREC_OK);
    ASSERT_TRUE(std::filesystem::create_directory("group"));
    ASSERT_EQ(chmod("group", 0770), 0);
    ASSERT_EQ(symlink((folder + "/saves").c_str(), "group/saves"), 0);
    ASSERT_EQ(symlink((folder + "/user").c_str(), "group/user"), 0);
    ASSERT_EQ(symlink("loop", "loop"), 0);
    const std::string linked = "CANNOT BE REACHED: 'group/saves' IS A LINK IN A FOLDER ANOTHER USER MAY WRITE, WHICH "
                               "IS NOT FOLLOWED",
                      looped = "CANNOT BE REACHED: THE LINKS ON THE WAY TO IT LEAD ROUND IN A LOOP";
    struct {
        const char *savepath;
        std::string reason;
    } cases[] = {{"group/saves", linked}, {"loop", looped}};
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.savepath);
        strcpy(installpaths.paths[INSTALLKEY_SAVE], c.savepath);
        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
        capturestdout();
        int listed = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
        int loaded = SAVE_ReadGameSlot(SAVEKIND_SEASON, 0);
        std::string said = capturedstdout();
        EXPECT_EQ(listed, SAVE_EREAD);
        EXPECT_NE(loaded, SAVE_DONE);
        EXPECT_NE(said.find(std::string("SAVE - FOLDER '") + c.savepath + "' " + c.reason +
                            ": NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT IS ONE\n"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(std::string("SAVE - FILE '") + c.savepath + "/SEAS01.SAV' NOT LOADED (" +
                            std::to_string(loaded) + "): IT " + c.reason + "\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("DOES NOT EXIST"), std::string::npos) << said;
        EXPECT_EQ(said.find("IS MISSING"), std::string::npos) << said;
    }
    strcpy(installpaths.paths[INSTALLKEY_USER], "group/user");
    capturestdout();
    int read = USERREC_Load(&record);
    std::string said = capturedstdout();
    EXPECT_NE(read, USERREC_OK);
    EXPECT_NE(said.find("CANNOT BE REACHED: 'group/user' IS A LINK IN A FOLDER ANOTHER USER MAY WRITE, WHICH IS NOT "
                        "FOLLOWED"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("IS A LINK, NOT A FILE"), std::string::npos) << said;
    outputmode = kept;
}
