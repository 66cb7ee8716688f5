// The save folder when it stands in a save's way: a directory that cannot
// be read or is no file, a folder that cannot be written or is a file,
// and renames that fail. What a save is said to have done is what stays.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/league/saveio.h"
#include "game/league/savetest.h"
#include "game/league/userrec.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "platform/clock.h"

namespace {

// A read of the kind's directory: its code and what it logged.
std::string readsaid(int kind, char names[SAVE_SLOTS][SAVE_NAMEBYTES], int *result)
{
    capturestdout();
    *result = SAVE_ReadSlotDirectory(kind, names);
    return capturedstdout();
}

// A save of the season's slot 5, as the save screen makes it: its code
// and what it logged.
std::string savesaid(int *result)
{
    capturestdout();
    *result = SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "Refused");
    return capturedstdout();
}

} // namespace

// A directory that cannot be read (a mode that shuts out the user the
// program runs as) is said to be so, not damaged; the list names the whole
// slot files after their files, and no save, rename or delete writes the
// directory back from names it could not read: once it can be read again,
// every typed name is there. Each is said once.
TEST_F(SaveFolderTest, ADirectoryThatCannotBeReadIsNeverWrittenOver)
{
    int kept = outputmode;
    outputmode = 2;
    ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
    const SAVEBYTES dir = readbytes("saves/SEASON.DIR"), save = readbytes(slotpath(SAVEKIND_SEASON, 3));
    std::filesystem::permissions("saves/SEASON.DIR", std::filesystem::perms::none);
    bool skipped = false;
    std::vector<std::string> parts = asanotheruser(
        []() -> std::vector<std::string> {
            char names[SAVE_SLOTS][SAVE_NAMEBYTES];
            int read = 0, again = 0;
            std::string first = readsaid(SAVEKIND_SEASON, names, &read);
            std::string listed = std::string(names[3]) + "|" + names[5] + "|" + names[7];
            std::string second = readsaid(SAVEKIND_SEASON, names, &again);
            capturestdout();
            int saved = SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "New");
            int renamed = SAVE_SetSlotName(SAVEKIND_SEASON, 7, "Renamed");
            int deleted = SAVE_DeleteGameSlot(SAVEKIND_SEASON, 3);
            std::string refusals = capturedstdout();
            return {std::to_string(read) + " " + std::to_string(again),
                    listed,
                    first,
                    second,
                    std::to_string(saved) + " " + std::to_string(renamed) + " " + std::to_string(deleted),
                    refusals};
        },
        &skipped);
    std::filesystem::permissions("saves/SEASON.DIR", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write);
    // The folder back to the user the test runs as: the copy gave it to
    // another, and a folder another user owns is one he may write.
    if (geteuid() == 0) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator("."))
            ASSERT_EQ(lchown(entry.path().c_str(), 0, 0), 0) << entry.path();
        ASSERT_EQ(chown(".", 0, 0), 0);
    }
    if (skipped) {
        outputmode = kept;
        GTEST_SKIP() << "no user here that a file's mode binds";
    }
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0], "-1 -1");
    EXPECT_EQ(parts[1], "SEAS04.SAV||SEAS08.SAV");
    EXPECT_EQ(parts[2], "SAVE - FILE 'saves/SEASON.DIR' CANNOT BE READ (PERMISSION DENIED): ITS NAMES ARE KEPT, AND "
                        "NO NAME IS STORED UNTIL IT CAN BE\n");
    EXPECT_EQ(parts[3], "") << "said again while it stays as it is";
    EXPECT_EQ(parts[4], "-3 -3 -9") << "the save, the rename and the delete";
    EXPECT_EQ(parts[5], "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS DIRECTORY CANNOT BE READ\n"
                        "SAVE - FILE 'saves/SEAS08.SAV' NOT SAVED: ITS DIRECTORY CANNOT BE READ\n"
                        "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: ITS DIRECTORY CANNOT BE READ\n");
    EXPECT_TRUE(readbytes("saves/SEASON.DIR") == dir) << "the directory as it was";
    EXPECT_TRUE(readbytes(slotpath(SAVEKIND_SEASON, 3)) == save) << "the save not deleted";
    EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_SEASON, 5)));
    EXPECT_FALSE(anythingbeside("saves"));

    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), "");
    EXPECT_STREQ(names[3], "day4");
    EXPECT_STREQ(names[7], "Other");
    outputmode = kept;
}

// What stands in a save's way is named as what it is, once while it stays
// as it is, on the reads of the list and on the save it refuses; the save
// writes nothing and leaves the saves there as they were. (Run as a user
// the folder's mode binds.)
TEST_F(SaveFolderTest, WhatRefusesASaveIsNamedOnce)
{
    struct {
        const char *what;
        void (*make)(void);
        int mode;  // the save folder's mode (0: as made)
        int read;  // the list's code
        const char *readlog, *savelog;
    } cases[] = {
        {"a folder that cannot be written", [] {}, 0555, SAVE_DONE, "",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS NEW FILE CANNOT BE WRITTEN (PERMISSION DENIED)\n"},
        {"a folder that cannot be listed", [] {}, 0333, SAVE_EREAD,
         "SAVE - FOLDER 'saves' CANNOT BE READ (PERMISSION DENIED): NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT "
         "CAN BE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS FOLDER CANNOT BE READ\n"},
        {"the save folder a file",
         [] {
             std::filesystem::remove_all("saves");
             writebytes("saves", SAVEBYTES(3, 7));
         },
         0, SAVE_EREAD, "SAVE - FOLDER 'saves' IS A FILE, NOT A FOLDER: NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT "
                        "IS ONE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS FOLDER 'saves' IS A FILE, NOT A FOLDER\n"},
        {"the save folder a link to /dev/null",
         [] {
             std::filesystem::remove_all("saves");
             std::filesystem::create_symlink("/dev/null", "saves");
         },
         0, SAVE_EREAD,
         "SAVE - FOLDER 'saves' IS A LINK TO A DEVICE, NOT A FOLDER: NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT "
         "IS ONE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS FOLDER 'saves' IS A LINK TO A DEVICE, NOT A FOLDER\n"},
        {"the save folder a link to nothing",
         [] {
             std::filesystem::remove_all("saves");
             std::filesystem::create_symlink("gone", "saves");
         },
         0, SAVE_EREAD,
         "SAVE - FOLDER 'saves' IS A LINK TO NOTHING, NOT A FOLDER: NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT "
         "IS ONE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS FOLDER 'saves' IS A LINK TO NOTHING, NOT A FOLDER\n"},
        {"the save folder a pipe",
         [] {
             std::filesystem::remove_all("saves");
             ASSERT_EQ(mkfifo("saves", 0644), 0);
         },
         0, SAVE_EREAD,
         "SAVE - FOLDER 'saves' IS A PIPE, NOT A FOLDER: NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT IS ONE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS FOLDER 'saves' IS A PIPE, NOT A FOLDER\n"},
        {"the directory a folder",
         [] {
             std::filesystem::remove("saves/SEASON.DIR");
             std::filesystem::create_directory("saves/SEASON.DIR");
         },
         0, SAVE_EREAD,
         "SAVE - FILE 'saves/SEASON.DIR' IS A FOLDER, NOT A FILE: NO NAME IS STORED WHILE IT IS THERE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS DIRECTORY IS A FOLDER, NOT A FILE\n"},
        {"the directory a pipe",
         [] {
             std::filesystem::remove("saves/SEASON.DIR");
             ASSERT_EQ(mkfifo("saves/SEASON.DIR", 0644), 0);
         },
         0, SAVE_EREAD, "SAVE - FILE 'saves/SEASON.DIR' IS A PIPE, NOT A FILE: NO NAME IS STORED WHILE IT IS THERE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS DIRECTORY IS A PIPE, NOT A FILE\n"},
        {"the directory a link to /dev/zero",
         [] {
             std::filesystem::remove("saves/SEASON.DIR");
             std::filesystem::create_symlink("/dev/zero", "saves/SEASON.DIR");
         },
         0, SAVE_EREAD,
         "SAVE - FILE 'saves/SEASON.DIR' IS A LINK TO A DEVICE, NOT A FILE: NO NAME IS STORED WHILE IT IS THERE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS DIRECTORY IS A LINK TO A DEVICE, NOT A FILE\n"},
        {"a folder beside the slot file", [] { std::filesystem::create_directory("saves/SEAS06.SAV.new"); }, 0,
         SAVE_DONE,
         "SAVE - NEW FILE BESIDE 'saves/SEAS06.SAV' NOT REMOVED (IS A DIRECTORY): IT IS A FOLDER, NOT A FILE\n",
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: A NEW FILE LEFT BESIDE 'saves/SEAS06.SAV' CANNOT BE REMOVED\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        const SAVEBYTES save = readbytes(slotpath(SAVEKIND_SEASON, 3));
        ASSERT_NO_FATAL_FAILURE(c.make());
        const int mode = c.mode;
        bool skipped = false;
        std::vector<std::string> parts = asanotheruser(
            [mode]() -> std::vector<std::string> {
                if (mode != 0 && chmod("saves", (mode_t)mode) != 0)
                    return {};
                char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                int read = 0, again = 0, saved = 0, savedagain = 0, last = 0;
                std::string first = readsaid(SAVEKIND_SEASON, names, &read);
                std::string second = readsaid(SAVEKIND_SEASON, names, &again);
                std::string save = savesaid(&saved);
                std::string saveagain = savesaid(&savedagain);
                std::string third = readsaid(SAVEKIND_SEASON, names, &last);
                return {first,
                        second + saveagain + third,
                        save,
                        std::to_string(read) + " " + std::to_string(again) + " " + std::to_string(last),
                        std::to_string(saved) + " " + std::to_string(savedagain)};
            },
            &skipped);
        if (std::filesystem::is_directory("saves"))
            std::filesystem::permissions("saves", std::filesystem::perms::owner_all);
        if (skipped) {
            outputmode = kept;
            GTEST_SKIP() << "no user here that a folder's mode binds";
        }
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_EQ(parts[0], c.readlog);
        EXPECT_EQ(parts[1], "") << "said again while it stays as it is";
        EXPECT_EQ(parts[2], c.savelog);
        std::string read = std::to_string(c.read);
        EXPECT_EQ(parts[3], read + " " + read + " " + read);
        EXPECT_EQ(parts[4], "-3 -3");
        if (std::filesystem::is_directory("saves")) {
            EXPECT_FALSE(std::filesystem::exists(slotpath(SAVEKIND_SEASON, 5)));
            EXPECT_TRUE(readbytes(slotpath(SAVEKIND_SEASON, 3)) == save);
        }
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status("saves/SEASON.DIR"))) {
            EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), "day4");
            EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 7), "Other");
        }
    }
    outputmode = kept;
}

namespace {

bool endswith(const char *name, const char *ending)
{
    size_t n = strlen(name), e = strlen(ending);
    return n >= e && strcmp(name + n - e, ending) == 0;
}

// Renames and removals failing as a failing device fails them.
int failingdirectory(const char *name)
{
    if (endswith(name, ".DIR"))
        return errno = EIO, 0;
    return savefilereplace(name);
}

int failingslot(const char *name)
{
    if (endswith(name, ".SAV"))
        return errno = EIO, 0;
    return savefilereplace(name);
}

int failingdiscard(const char *) { return errno = EIO, 0; }

} // namespace

// A rename that fails after a save's slot file is in place: the save is
// done, as the screen says; while the rename keeps failing the list shows
// the name it was given, and the first read that can puts its name in
// place and says why. A save that fails at its slot file's rename is said
// to have failed, and stays so: while its new files cannot be removed (the
// folder turned read-only) they stay beside, and the first read that can
// removes them and says whose they were, and so does the next run's, to
// which they are a save that never moved.
TEST_F(SaveFolderTest, WhatTheScreenSaysOfASaveIsWhatStays)
{
    enum { SAVING, RENAMING };
    const std::string takenback = "ITS SAVE WAS STOPPED OR REFUSED BEFORE ITS SLOT FILE WAS PUT IN PLACE\n";
    const std::string donebutrename =
        "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT PUT IN PLACE (INPUT/OUTPUT ERROR): ITS SAVE IS DONE, AND ITS "
        "NAMES ARE LISTED FROM IT UNTIL A READ OF THE FOLDER CAN PUT IT IN PLACE\n";
    const std::string staysbeside =
        "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: IT CANNOT BE PUT IN PLACE (INPUT/OUTPUT ERROR): THE SLOT STAYS AS "
        "IT WAS, AND THE NEW FILES LEFT BESIDE IT GO AT THE FIRST READ OF THE FOLDER THAT CAN REMOVE THEM\n";
    struct {
        const char *what;
        int change;
        SAVEIOFILESSTRUCT failing;
        int result;
        std::string logged;
        std::string during; // what a read says while the renames and removals still fail
        std::string next;   // what the first read that can do them says
        bool done;          // the save or the rename took effect
        bool nextrun;       // the reads are the next run's
    } cases[] = {
        {"the directory's rename fails", SAVING, {failingdirectory, savefilediscard}, SAVE_DONE, donebutrename,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT PUT IN PLACE (INPUT/OUTPUT ERROR): ITS SAVE WAS DONE BUT FOR "
         "ITS RENAME\n",
         "SAVE - FILE 'saves/SEASON.DIR' PUT IN PLACE: ITS SAVE WAS DONE BUT FOR ITS RENAME\n", true, false},
        {"a new name's rename fails", RENAMING, {failingdirectory, savefilediscard}, SAVE_DONE, donebutrename,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT PUT IN PLACE (INPUT/OUTPUT ERROR): ITS SAVE WAS DONE BUT FOR "
         "ITS RENAME\n",
         "SAVE - FILE 'saves/SEASON.DIR' PUT IN PLACE: ITS SAVE WAS DONE BUT FOR ITS RENAME\n", true, false},
        {"the slot file's rename fails", SAVING, {failingslot, savefilediscard}, SAVE_EWRITE,
         "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: IT CANNOT BE PUT IN PLACE (INPUT/OUTPUT ERROR): THE SLOT STAYS AS "
         "IT WAS\n",
         "", "", false, false},
        {"the slot file's rename fails, and its new files stay", SAVING, {failingslot, failingdiscard}, SAVE_EWRITE,
         staysbeside,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT REMOVED (INPUT/OUTPUT ERROR): ITS SAVE FAILED\n"
         "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' NOT REMOVED (THE NEW FILE BESIDE 'saves/SEASON.DIR' STAYS): ITS "
         "SAVE FAILED\n",
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS SAVE FAILED\n"
         "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: ITS SAVE FAILED\n",
         false, false},
        {"the slot file's rename fails, its new files stay, and the program ends", SAVING,
         {failingslot, failingdiscard}, SAVE_EWRITE, staysbeside,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' NOT REMOVED (INPUT/OUTPUT ERROR): " + takenback +
             "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' NOT REMOVED (THE NEW FILE BESIDE 'saves/SEASON.DIR' STAYS): " +
             takenback,
         "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: " + takenback +
             "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: " + takenback,
         false, true},
    };
    const std::string path = slotpath(SAVEKIND_SEASON, 3);
    const SAVEIOFILESSTRUCT sound = saveiofiles;
    LEAGUESTRUCT original = *LEAGUE_GetBlock();
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        *LEAGUE_GetBlock() = original;
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        const SAVEBYTES oldfile = readbytes(path);
        LEAGUE_GetBlock()->rows[0].ids[24] = -1; // the game moved on
        auto change = [&] {
            saveiofiles = c.failing;
            capturestdout();
            int result = c.change == SAVING ? SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day5")
                                            : SAVE_SetSlotName(SAVEKIND_SEASON, 3, "day5");
            std::string logged = capturedstdout();
            saveiofiles = sound;
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(logged, c.logged);
            return result == c.result && logged == c.logged;
        };
        if (c.nextrun) {
            pid_t copy = fork();
            ASSERT_GE(copy, 0);
            if (copy == 0)
                _exit(change() ? 0 : 1);
            int status = 0;
            ASSERT_EQ(waitpid(copy, &status, 0), copy);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the change's code and log";
        } else {
            change();
        }

        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
        saveiofiles = c.failing;
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), c.during);
        saveiofiles = sound;
        EXPECT_STREQ(names[3], c.done ? "day5" : "day4") << "listed while the failure lasts";
        EXPECT_EQ(readbytes(path) != oldfile, c.done && c.change == SAVING) << "the slot file";
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), c.next);
        EXPECT_STREQ(names[3], c.done ? "day5" : "day4");
        EXPECT_STREQ(names[7], "Other");
        EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), c.done ? "day5" : "day4");
        EXPECT_EQ(readbytes(path) != oldfile, c.done && c.change == SAVING) << "the slot file";
        EXPECT_FALSE(anythingbeside("saves"));
    }
    *LEAGUE_GetBlock() = original;
    outputmode = kept;
}

// A shared folder (mode 1777: the sticky bit) lets only a file's owner, or
// the folder's, replace it. A save over another user's directory or slot
// file would have its rename refused half way (the directory's after its
// slot file had gone in place, the save then standing under the slot's old
// name): it is refused before anything is written, says why and what
// stays, and so is the next one the same file bars. Another user's file is
// neither read nor listed: his directory's names are not taken (the saves
// show under their files' names), his slot file shows an empty slot. (As
// root: the copy that saves gives up root, and the other user's files stay
// root's.)
TEST_F(SaveFolderTest, ASharedFolderRefusesASaveOverAnotherUsersFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of two users need root";
    const std::string refusedbydirectory = "BELONGS TO ANOTHER USER, AND THIS SHARED FOLDER LETS NO OTHER USER REPLACE "
                                           "IT: THE SAVES AND THEIR NAMES STAY AS THEY WERE; TO SAVE THIS KIND, HAVE ITS "
                                           "OWNER MOVE IT AWAY, OR SET SAVEPATH IN install.dat TO A FOLDER OF YOUR OWN\n";
    struct {
        const char *what;
        const char *others; // what stays root's beside the folder
        std::string logged;
        std::string results; // the save over slot 3, then one into empty slot 5
        std::string listed;  // what the list read after them says, its code, and slots 3 and 7
    } cases[] = {
        {"the directory another user's", "saves/SEASON.DIR",
         "SAVE - FILE 'saves/SEASON.DIR' BELONGS TO ANOTHER USER: NO NAME IS STORED WHILE IT IS THERE\n"
         "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: ITS DIRECTORY 'saves/SEASON.DIR' " +
             refusedbydirectory + "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: ITS DIRECTORY 'saves/SEASON.DIR' " +
             refusedbydirectory,
         "-3 -3", "|-1|SEAS04.SAV|SEAS08.SAV"},
        {"the slot file another user's", "saves/SEAS04.SAV",
         "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: IT BELONGS TO ANOTHER USER, AND THIS SHARED FOLDER LETS NO OTHER "
         "USER REPLACE IT: THE SLOT STAYS AS IT WAS; SAVE IN ANOTHER SLOT\n",
         "-3 1",
         "SAVE - FILE 'saves/SEAS04.SAV' BELONGS TO ANOTHER USER: ITS SLOT SHOWS EMPTY AND TAKES NO SAVE WHILE IT IS "
         "THERE (IT IS NEITHER READ NOR REPLACED)\n|1||Other"},
    };
    const std::string path = slotpath(SAVEKIND_SEASON, 3);
    const SAVEBYTES secret(100, 0x5A);
    ASSERT_TRUE(KIT_WriteFile("private", secret));
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        const SAVEBYTES oldfile = readbytes(path);
        ASSERT_EQ(chmod("saves", 01777), 0);
        bool skipped = false;
        std::vector<std::string> parts = asanotheruser(
            [&]() -> std::vector<std::string> {
                capturestdout();
                int over = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "Refused");
                int beside = SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "Beside");
                std::string said = capturedstdout();
                char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                int result = 0;
                std::string again = readsaid(SAVEKIND_SEASON, names, &result);
                return {said, std::to_string(over) + " " + std::to_string(beside),
                        again + "|" + std::to_string(result) + "|" + names[3] + "|" + names[7]};
            },
            &skipped, {"saves", c.others});
        ASSERT_FALSE(skipped);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0], c.logged);
        EXPECT_EQ(parts[1], c.results);
        EXPECT_EQ(parts[2], c.listed) << "the list read after them";
        EXPECT_TRUE(readbytes(path) == oldfile) << "the save over which another was refused";
        EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), "day4");
        EXPECT_FALSE(anythingbeside("saves"));
        std::filesystem::permissions("saves", std::filesystem::perms::owner_all);
    }
    outputmode = kept;
}

// In the player's own private save folder (his, mode 0755, in a folder
// no other user may write) a new file the administrator left beside a
// slot file or the directory (he ran the game there once, and it was
// stopped half way) goes as the player's own would: the save, the list
// and the delete of the slot clear it, and the save stores. (As root: the
// copy that saves gives up root, and the files left stay root's.)
TEST_F(SaveFolderTest, TheAdministratorsNewFileInThePlayersOwnFolderGoesAsHisOwnWould)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of two users need root";
    enum { SAVE, LIST, DELETE };
    struct {
        const char *left;
        int call;
        std::string logged; // the first line the call logs
        const char *name;   // slot 3's on disk after it
    } cases[] = {
        {"saves/SEAS04.SAV.new", SAVE, "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: ITS SAVE WAS STOPPED BEFORE IT WAS DONE\n", "Again"},
        {"saves/SEAS04.SAV.new", LIST, "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: ITS SAVE WAS STOPPED BEFORE IT WAS DONE\n", "day4"},
        {"saves/SEAS04.SAV.new", DELETE, "SAVE - NEW FILE BESIDE 'saves/SEAS04.SAV' REMOVED: ITS SAVE WAS STOPPED BEFORE IT WAS DONE\n", ""},
        {"saves/SEASON.DIR.new", SAVE, "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS WRITER WAS STOPPED\n", "Again"},
        {"saves/SEASON.DIR.new", LIST, "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS WRITER WAS STOPPED\n", "day4"},
        {"saves/SEASON.DIR.new", DELETE, "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' REMOVED: ITS WRITER WAS STOPPED\n", ""},
    };
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.left) + (c.call == SAVE ? ", a save" : c.call == LIST ? ", a list" : ", a delete"));
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        ASSERT_TRUE(KIT_WriteFile(c.left, SAVEBYTES(700, 0xA5)));
        ASSERT_EQ(chmod("saves", 0755), 0);
        bool skipped = false;
        std::vector<std::string> parts = asanotheruser(
            [&]() -> std::vector<std::string> {
                char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                capturestdout();
                int result = c.call == SAVE   ? SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "Again")
                             : c.call == LIST ? SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names)
                                              : SAVE_DeleteGameSlot(SAVEKIND_SEASON, 3);
                std::string said = capturedstdout();
                return {std::to_string(result), said.substr(0, said.find('\n') + 1)};
            },
            &skipped, {c.left});
        ASSERT_FALSE(skipped);
        EXPECT_EQ(parts, (std::vector<std::string>{"1", c.logged}));
        EXPECT_FALSE(anythingbeside("saves"));
        EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), c.name);
        EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 7), "Other");
    }
    outputmode = kept;
}

// The administrator who ran the game first in a player's kit left its save
// and replay folders his own (mode 0755): a save of the player's there is
// refused by the system, and the log says whose the folder is and what to
// do. Moved away, the folder is made again the player's, and he saves.
// (As root: the copy that saves gives up root, and the folders stay
// root's.)
TEST_F(SaveFolderTest, ASaveFolderOfTheAdministratorsSaysWhoseItIsAndWhatToDo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of two users need root";
    struct passwd *root = getpwuid(0);
    const std::string owner = std::string(root != nullptr ? root->pw_name : "root") + " (0)";
    bool skipped = false;
    std::vector<std::string> parts = asanotheruser(
        [&]() -> std::vector<std::string> {
            capturestdout();
            int refused = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day4");
            std::string said = capturedstdout();
            int moved = rename("saves", "saves.root");
            SAVE_InitDirectories();
            int saved = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day4");
            return {std::to_string(refused), said, std::to_string(moved) + " " + std::to_string(saved)};
        },
        &skipped, {"saves", "replays"});
    ASSERT_FALSE(skipped);
    EXPECT_EQ(parts, (std::vector<std::string>{
                         std::to_string(SAVE_EWRITE),
                         "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: ITS NEW FILE CANNOT BE WRITTEN (PERMISSION DENIED): "
                         "ITS FOLDER 'saves' BELONGS TO USER " +
                             owner +
                             ", WHO ALONE MAY WRITE IN IT; TO SAVE THIS KIND, MOVE THAT FOLDER AWAY (THE GAME MAKES "
                             "ITS OWN IN ITS PLACE) OR HAVE ITS OWNER REMOVE IT, OR SET SAVEPATH IN install.dat TO A "
                             "FOLDER OF YOUR OWN\n",
                         "0 1"}));
}

// A directory file grown huge (sparse: 2,000,000,000 bytes, or past the
// 2 GiB a 32-bit size holds, or past 4 GiB) is read for the 1,240 bytes a
// directory holds, never loaded whole: it is named as damaged with its
// whole size, keeps the names its first bytes hold, and is rewritten
// whole, so that the next save stores its name as after any repair.
TEST_F(SaveFolderTest, AHugeDirectoryIsReadForItsBytesAndRepaired)
{
    struct {
        const char *what;
        uintmax_t size;
        const char *logged;
    } cases[] = {
        {"two billion bytes", 2000000000u,
         "SAVE - FILE 'saves/SEASON.DIR' IS DAMAGED (2000000000 BYTES, 0 ROWS NOT TEXT): 0 NAMES WITHOUT A SAVE "
         "EMPTIED, 0 SAVES NAMED AFTER THEIR FILES\n"},
        {"3 GiB", (uintmax_t)3 << 30,
         "SAVE - FILE 'saves/SEASON.DIR' IS DAMAGED (3221225472 BYTES, 0 ROWS NOT TEXT): 0 NAMES WITHOUT A SAVE "
         "EMPTIED, 0 SAVES NAMED AFTER THEIR FILES\n"},
        {"past 4 GiB", (uintmax_t)1 << 32 | SAVE_DIRBYTES,
         "SAVE - FILE 'saves/SEASON.DIR' IS DAMAGED (4294968536 BYTES, 0 ROWS NOT TEXT): 0 NAMES WITHOUT A SAVE "
         "EMPTIED, 0 SAVES NAMED AFTER THEIR FILES\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        std::filesystem::resize_file("saves/SEASON.DIR", c.size);
        int result = 0;
        EXPECT_EQ(readsaid(SAVEKIND_SEASON, names, &result), c.logged);
        EXPECT_EQ(result, SAVE_EREAD) << "the player is told of the damage";
        EXPECT_STREQ(names[3], "day4");
        EXPECT_STREQ(names[7], "Other");
        EXPECT_EQ(std::filesystem::file_size("saves/SEASON.DIR"), (uintmax_t)SAVE_DIRBYTES);
        EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), "") << "repaired: nothing more to say";
        EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "Next"), SAVE_DONE);
        EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 5), "Next");
        EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), "day4");
    }
    outputmode = kept;
}

namespace {

// Every file under a folder and its bytes.
std::map<std::string, SAVEBYTES> everyfile(const char *folder)
{
    std::map<std::string, SAVEBYTES> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream f(entry.path(), std::ios::binary);
        files[entry.path().string()] = SAVEBYTES(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return files;
}

} // namespace

// A save folder another process holds (a copy stopped in the middle of a
// save, another user's program) is waited for a while by the program's
// clock, and then the list, the save, the rename, the delete and the
// lineup are each refused with a line naming the folder as in use; nothing
// on disk changes. Let go, everything is as it was.
TEST_F(SaveFolderTest, AFolderHeldElsewhereIsWaitedForAWhileAndThenRefused)
{
    int kept = outputmode;
    outputmode = 2;
    ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
    ASSERT_EQ(writeslot(SAVEKIND_LINEUP, 2, "Cards"), SAVE_DONE);
    const auto before = everyfile("saves");
    const PLATCLOCKSTRUCT *clock = platclock;
    platclock = &platclockvirtual;
    virtualclockreset(1000, 0);
    const std::string inuse = "ITS FOLDER 'saves' IS IN USE (ANOTHER PROGRAM HELD IT FOR 5 SECONDS)\n";
    struct {
        const char *what;
        int (*run)(void);
        int result;
        std::string logged;
    } cases[] = {
        {"the list",
         [] {
             char names[SAVE_SLOTS][SAVE_NAMEBYTES];
             memset(names, 'x', sizeof names);
             int result = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
             for (int slot = 0; slot < SAVE_SLOTS; slot++)
                 EXPECT_EQ(names[slot][0], 0) << "slot " << slot;
             return result;
         },
         SAVE_EREAD, "SAVE - FOLDER 'saves' IS IN USE (ANOTHER PROGRAM HELD IT FOR 5 SECONDS): NO SAVE IS LISTED\n"},
        {"a save", [] { return SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "New"); }, SAVE_EWRITE,
         "SAVE - FILE 'saves/SEAS06.SAV' NOT SAVED: " + inuse},
        {"a rename", [] { return SAVE_SetSlotName(SAVEKIND_SEASON, 7, "Renamed"); }, SAVE_EWRITE,
         "SAVE - FILE 'saves/SEAS08.SAV' NOT SAVED: " + inuse},
        {"a delete", [] { return SAVE_DeleteGameSlot(SAVEKIND_SEASON, 3); }, SAVE_ESTUB,
         "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: " + inuse},
        {"a lineup", [] { return SAVE_WriteLineupSlot(2, 0, "New cards"); }, SAVE_EWRITE,
         "SAVE - FILE 'saves/LINE03.SAV' NOT SAVED: " + inuse},
    };
    {
        FolderHolder holder("saves");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            uint32_t start = virtualclocknow();
            capturestdout();
            EXPECT_EQ(c.run(), c.result);
            EXPECT_EQ(capturedstdout(), c.logged);
            uint32_t waited = virtualclocknow() - start;
            EXPECT_GE(waited, (uint32_t)SAVEIO_HOLDWAITMS);
            EXPECT_LT(waited, (uint32_t)SAVEIO_HOLDWAITMS + 100);
        }
    }
    EXPECT_TRUE(everyfile("saves") == before) << "nothing on disk changed";
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    uint32_t start = virtualclocknow();
    EXPECT_EQ(readlogged(SAVEKIND_SEASON, names), "");
    EXPECT_EQ(virtualclocknow(), start) << "a free folder is had at once";
    EXPECT_STREQ(names[3], "day4");
    EXPECT_STREQ(names[7], "Other");
    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "New"), SAVE_DONE);
    platclock = clock;
    outputmode = kept;
}

// A slot file the program may not open (its mode shuts out the user it
// runs as) is said to be unreadable, and why, on the load of a game, a
// lineup and a replay: not a file of no bytes.
TEST_F(SaveFolderTest, ASlotFileThatCannotBeOpenedIsSaidToBeUnreadable)
{
    int kept = outputmode;
    outputmode = 2;
    ASSERT_EQ(writeslot(SAVEKIND_SEASON, 3, "day4"), SAVE_DONE);
    ASSERT_EQ(writeslot(SAVEKIND_LINEUP, 2, "Cards"), SAVE_DONE);
    writebytes(slotpath(SAVEKIND_REPLAY, 1), SAVEBYTES(64, 1));
    for (const std::string &path :
         {slotpath(SAVEKIND_SEASON, 3), slotpath(SAVEKIND_LINEUP, 2), slotpath(SAVEKIND_REPLAY, 1)})
        std::filesystem::permissions(path, std::filesystem::perms::none);
    bool skipped = false;
    std::vector<std::string> parts = asanotheruser(
        []() -> std::vector<std::string> {
            capturestdout();
            int game = SAVE_ReadGameSlot(SAVEKIND_SEASON, 3);
            int lineup = SAVE_ReadLineupSlot(2, 0);
            int replay = SAVE_ReadReplaySlot(1);
            std::string said = capturedstdout();
            return {std::to_string(game) + " " + std::to_string(lineup) + " " + std::to_string(replay), said};
        },
        &skipped);
    outputmode = kept;
    if (skipped)
        GTEST_SKIP() << "no user here that a file's mode binds";
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], "-1 -1 -1");
    EXPECT_EQ(parts[1], "SAVE - FILE 'saves/SEAS04.SAV' NOT LOADED (-1): IT CANNOT BE READ (PERMISSION DENIED)\n"
                        "SAVE - FILE 'saves/LINE03.SAV' NOT LOADED (-1): IT CANNOT BE READ (PERMISSION DENIED)\n"
                        "SAVE - FILE 'replays/REPL02.SRP' NOT LOADED (-1): IT CANNOT BE READ (PERMISSION DENIED)\n");
}

// A copy run as another user keeps what it captures where that user can
// write: here on a machine whose /tmp is shut to all but root (a /tmp of
// the test's own, mounted where only the test's copies see it).
TEST_F(SaveFolderTest, AnotherUsersCopyCapturesWithoutTmp)
{
    enum { CANNOTMOUNT = 77 };
    pid_t outer = fork();
    ASSERT_GE(outer, 0);
    if (outer == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", "/tmp", "tmpfs", 0, "mode=0700") != 0)
            _exit(CANNOTMOUNT);
        bool skipped = false;
        std::vector<std::string> parts = asanotheruser(
            []() -> std::vector<std::string> {
                capturestdout();
                printf("captured\n");
                return {capturedstdout()};
            },
            &skipped);
        _exit(skipped ? CANNOTMOUNT : parts == std::vector<std::string>{"captured\n"} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(outer, &status, 0), outer);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == CANNOTMOUNT)
        GTEST_SKIP() << "no /tmp of its own, or no other user, to be had here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "what the copy captured";
}

namespace {

// What another user of a group's folder does at the rename of a save's new
// file (savefilestep): moves it away, and puts a folder or a link to a file
// in its place, or leaves nothing there.
enum { PUTNOTHING, PUTFOLDER, PUTLINK };
struct RENAMESWAPSTRUCT {
    const char *file; // the file whose new file he moves
    int put;
    bool acted;
};
RENAMESWAPSTRUCT renameswap;

void swapatrename(const char *name, int step)
{
    std::string file = name;
    if (renameswap.acted || step != SAVEFILESTEP_PUTTING || file != renameswap.file)
        return;
    renameswap.acted = true;
    std::filesystem::rename(file + ".new", "moved away");
    if (renameswap.put == PUTFOLDER)
        std::filesystem::create_directory(file + ".new");
    if (renameswap.put == PUTLINK)
        std::filesystem::create_symlink("../private", file + ".new");
}

} // namespace

// A rename the system refuses because the new file it would put in place
// was moved away (and a folder put at its name, or nothing) is a swap, not
// a refusal to try again, and one that succeeds moves what was put there.
// Before the slot file is in place the save is not done and the slot keeps
// its old name. Once it is, the save stands in its slot and says that its
// name is not stored: the list shows the slot by its new name, never the
// old row over the new save, and a read that can rewrite the directory
// stores the name. The directory left standing no longer names the slot by
// its old row, so that a later run (which knows nothing of this run's
// unstored name) lists the new save by its file's name, never the old one.
// What was put there is left as it stands.
TEST_F(SaveFolderTest, ARenameThatMeetsAnotherThingThanTheFileWrittenIsASwap)
{
    const std::string metslot = "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: ANOTHER FILE THAN THE ONE IT WROTE STANDS AT "
                                "ITS NAME OR BESIDE IT: THAT FILE IS LEFT AS IT IS, AND NO NAME IS STORED\n";
    const std::string unstored = "SAVE - FILE 'saves/SEAS04.SAV' SAVED, ITS NAME NOT STORED: ANOTHER FILE THAN THE ONE "
                                 "IT WROTE STANDS AT 'saves/SEASON.DIR' OR BESIDE IT: THAT FILE IS LEFT AS IT IS, AND "
                                 "THE SLOT IS LISTED BY ITS NEW NAME UNTIL A READ OF THE FOLDER CAN STORE IT\n";
    const std::string notput = "savefilereplace - 'saves/SEASON.DIR.new' HOLDS ANOTHER FILE THAN THE ONE WRITTEN: "
                               "NOTHING IS PUT IN PLACE, AND IT IS LEFT AS IT IS\n";
    struct {
        const char *what;
        RENAMESWAPSTRUCT swap;
        std::string logged;
        int result;
        const char *listed; // slot 4's name in the list after
        const char *ondisk; // and in the directory once the list has read it
        const char *other = "Other"; // slot 8's, named before
    } cases[] = {
        {"a folder beside the directory", {"saves/SEASON.DIR", PUTFOLDER, false}, notput + unstored, SAVE_DONE, "day5",
         ""},
        {"nothing beside the directory", {"saves/SEASON.DIR", PUTNOTHING, false}, notput + unstored, SAVE_DONE, "day5",
         "day5"},
        {"a link beside the directory, moved onto it by the rename",
         {"saves/SEASON.DIR", PUTLINK, false},
         "savefilereplace - 'saves/SEASON.DIR' HOLDS ANOTHER FILE THAN THE ONE WRITTEN, MOVED THERE FROM "
         "'saves/SEASON.DIR.new' BY THIS RENAME (THE FILE WRITTEN WAS MOVED AWAY BEFORE IT): NOT SAVED, AND IT IS LEFT "
         "AS IT IS\n" +
             unstored,
         SAVE_DONE, "day5", nullptr, "SEAS08.SAV"}, // the directory is gone: the others go by their files' names
        {"a folder beside the slot file",
         {"saves/SEAS04.SAV", PUTFOLDER, false},
         "savefilereplace - 'saves/SEAS04.SAV.new' HOLDS ANOTHER FILE THAN THE ONE WRITTEN: NOTHING IS PUT IN PLACE, "
         "AND IT IS LEFT AS IT IS\n" +
             metslot,
         SAVE_EWRITE, "day4", "day4"},
    };
    const std::string path = slotpath(SAVEKIND_SEASON, 3);
    const SAVEBYTES secret(100, 0x5A);
    ASSERT_TRUE(KIT_WriteFile("private", secret));
    int kept = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
        const SAVEBYTES oldfile = readbytes(path);
        LEAGUE_GetBlock()->rows[0].ids[24] ^= 1; // the game moved on
        std::filesystem::remove("moved away");
        ASSERT_EQ(chmod("saves", 0770), 0);
        renameswap = c.swap;
        savefilestep = swapatrename;
        capturestdout();
        int result = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day5");
        std::string logged = capturedstdout();
        savefilestep = nullptr;
        EXPECT_TRUE(renameswap.acted);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(readbytes(path) != oldfile, c.result == SAVE_DONE) << "the slot file";
        if (c.result == SAVE_DONE) {
            EXPECT_NE(nameondisk(SAVEKIND_SEASON, 3), "day4") << "what a later run would list over the new save";
        }
        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
        for (int read = 0; read < 2; read++) {
            capturestdout();
            SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
            std::string listed = capturedstdout();
            EXPECT_STREQ(names[3], c.listed) << listed;
            EXPECT_STREQ(names[7], c.other) << listed;
        }
        if (c.ondisk != nullptr) {
            EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), c.ondisk);
        }
        struct stat beside;
        EXPECT_EQ(lstat((std::string(c.swap.file) + ".new").c_str(), &beside) == 0 && S_ISDIR(beside.st_mode),
                  c.swap.put == PUTFOLDER)
            << "what he put there stands";
        EXPECT_EQ(readbytes("private"), secret);
        std::filesystem::remove(std::string(c.swap.file) + ".new");
    }
    outputmode = kept;
}

namespace {

// Another user (of the group a folder of mode 0770 belongs to) who moves
// the slot's file away just before its rename and puts a file of his at
// its name.
void othersfileatslot(const char *name, int step)
{
    if (step != SAVEFILESTEP_PUTTING || std::string(name) != "saves/SEAS04.SAV")
        return;
    std::filesystem::rename(name, "moved away");
    std::ofstream("his", std::ios::binary) << "his own";
    ASSERT_EQ(chown("his", SHAREDUSER_B, SHAREDUSER_B), 0);
    std::filesystem::rename("his", name);
}

} // namespace

// A file of another user's put at the slot's name while the save goes on
// is never replaced: the save is refused, saying what the player can do,
// and his file stays. (Run as root, whom no mode stops: the refusal is the
// save's own.)
TEST_F(SaveFolderTest, AnotherUsersFilePutAtTheSlotDuringASaveIsNotReplaced)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file needs root";
    ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
    ASSERT_EQ(chmod("saves", 0770), 0);
    std::filesystem::remove("moved away");
    int kept = outputmode;
    outputmode = 2;
    savefilestep = othersfileatslot;
    capturestdout();
    int result = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day5");
    std::string logged = capturedstdout();
    savefilestep = nullptr;
    outputmode = kept;
    EXPECT_NE(result, SAVE_DONE);
    EXPECT_EQ(logged, "savefilereplace - 'saves/SEAS04.SAV' BELONGS TO ANOTHER USER: NOTHING IS PUT IN PLACE, AND IT "
                      "IS LEFT AS IT IS\n"
                      "SAVE - FILE 'saves/SEAS04.SAV' NOT SAVED: IT BELONGS TO ANOTHER USER, PUT THERE DURING THIS "
                      "SAVE: IT IS LEFT AS IT IS, AND THE SLOT STAYS AS IT WAS; SAVE IN ANOTHER SLOT\n");
    struct stat st;
    ASSERT_EQ(lstat("saves/SEAS04.SAV", &st), 0);
    EXPECT_EQ(st.st_uid, (uid_t)SHAREDUSER_B);
    EXPECT_EQ(readbytes("saves/SEAS04.SAV"), SAVEBYTES({'h', 'i', 's', ' ', 'o', 'w', 'n'})) << "his file";
    EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), "day4");
    EXPECT_FALSE(anythingbeside("saves"));
}

namespace {

// Another user of the folder the save folder stands in, while a list or a
// save holds it: he moves it (or the folder above it) away and puts in its
// place, at the name as the install file spells it, a folder of his own
// whose directory, slot files and new files are links to the user's
// private file.
// (In the order a listing sorts them.)
const char *const swappedin[] = {"SEAS04.SAV", "SEAS04.SAV.new", "SEAS08.SAV", "SEASON.DIR", "SEASON.DIR.new"};
std::string privatefile, swapmoved, swapput;
bool folderswapped;

void swapfolder(void)
{
    if (folderswapped)
        return;
    folderswapped = true;
    std::filesystem::rename(swapmoved, "moved away");
    std::filesystem::create_directories(swapput);
    for (const char *name : swappedin)
        std::filesystem::create_symlink(privatefile, swapput + "/" + name);
}
void swapatread(int) { swapfolder(); }
void swapatslotmade(const char *name, int step)
{
    const std::string made = name;
    if (step == SAVEFILESTEP_MADE && made.size() >= 10 && made.compare(made.size() - 10, 10, "SEAS04.SAV") == 0)
        swapfolder();
}

} // namespace

// The save folder swapped in the gap between its hold and its use, however
// the install file spells it and whether the folder or the one above it is
// moved: a list or a save works on in the folder it opened (now moved
// away), and neither reads the user's private file through the links put
// in its place nor writes anything into the folder put there. A save said
// done is in the user's own folder.
TEST_F(SaveFolderTest, ASaveFolderSwappedWhileHeldIsNeitherReadNorWrittenThrough)
{
    enum { LIST, SAVE };
    const char *const spellings[] = {"group/saves", "group/saves/", "./group/./saves", "group//saves",
                                     "GROUP/Saves", "group\\saves\\"};
    SAVEBYTES secret(SAVE_DIRBYTES, 0);
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        strcpy(reinterpret_cast<char *>(&secret[slot * SAVE_NAMEBYTES]), "secret");
    privatefile = folder + "/private";
    ASSERT_TRUE(KIT_WriteFile(privatefile, secret));
    int kept = outputmode;
    outputmode = 2;
    for (const char *spelled : spellings)
        for (const char *moved : {"group/saves", "group"})
            for (int work : {LIST, SAVE}) {
                SCOPED_TRACE(std::string(spelled) + ", " + moved + " moved, " +
                             (work == LIST ? "a list, swapped at its read of the directory"
                                           : "a save, swapped once its slot's new file is made"));
                std::error_code ec;
                for (const char *top : {"moved away", "group", "GROUP"})
                    std::filesystem::remove_all(top, ec);
                ASSERT_TRUE(std::filesystem::create_directories("group/saves"));
                strcpy(installpaths.paths[INSTALLKEY_SAVE], spelled);
                ASSERT_NO_FATAL_FAILURE(twosaves(SAVEKIND_SEASON, 3, "day4", 7, "Other"));
                // A's private folder, in one B's group may write.
                ASSERT_EQ(chmod("group/saves", 0700), 0);
                ASSERT_EQ(chmod("group", 0770), 0);
                swapmoved = moved;
                swapput = spelled;
                std::replace(swapput.begin(), swapput.end(), '\\', '/');
                const std::string own = std::string("moved away") + (swapmoved == "group" ? "/saves" : "");
                folderswapped = false;
                char names[SAVE_SLOTS][SAVE_NAMEBYTES] = {};
                capturestdout();
                if (work == LIST) {
                    readcoordination.prepare = swapatread;
                    EXPECT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names), SAVE_DONE);
                    readcoordination.prepare = nullptr;
                } else {
                    savefilestep = swapatslotmade;
                    EXPECT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day5"), SAVE_DONE);
                    savefilestep = nullptr;
                }
                std::string said = capturedstdout();
                ASSERT_TRUE(folderswapped);
                if (work == LIST) {
                    EXPECT_STREQ(names[3], "day4") << said;
                    EXPECT_STREQ(names[7], "Other") << said;
                }
                std::string planted;
                for (const char *name : swappedin)
                    planted += std::string(name) + " -> " + privatefile + "\n";
                EXPECT_EQ(folderholds(swapput), planted) << said;
                SAVEBYTES dir = readbytes(own + "/SEASON.DIR");
                ASSERT_EQ(dir.size(), (size_t)SAVE_DIRBYTES);
                EXPECT_STREQ(reinterpret_cast<const char *>(&dir[3 * SAVE_NAMEBYTES]), work == LIST ? "day4" : "day5");
                EXPECT_STREQ(reinterpret_cast<const char *>(&dir[7 * SAVE_NAMEBYTES]), "Other");
                EXPECT_EQ(readbytes(own + "/SEAS04.SAV").size(), readbytes(own + "/SEAS08.SAV").size())
                    << "the save in the user's own folder";
                EXPECT_EQ(readbytes(privatefile), secret);
                std::filesystem::permissions("group", std::filesystem::perms::owner_all, ec);
            }
    strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
    outputmode = kept;
}

// The save, replay and user-record folders the program makes are writable
// by the user alone, whatever the umask lets the group write (002 with a
// group of one's own): the program never judges its own folder one other
// users may write, so a link to one's own save there is followed.
TEST_F(SaveFolderTest, TheFoldersTheProgramMakesAreWritableByTheUserAlone)
{
    mode_t kept = umask(002);
    for (const char *made : {"saves", "replays", "user"})
        std::filesystem::remove_all(made);
    SAVE_InitDirectories();
    USERRECORDSTRUCT record;
    USERREC_Load(&record);
    umask(kept);
    for (const char *made : {"saves", "replays", "user"}) {
        SCOPED_TRACE(made);
        struct stat st;
        ASSERT_EQ(stat(made, &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0755u);
        EXPECT_EQ(foldershared((std::string(made) + "/SEASON.DIR").c_str()), 0);
    }
}
