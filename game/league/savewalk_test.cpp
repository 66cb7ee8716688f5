// Another user of a save folder acting in the middle of a save: at each
// step of it (its new file made, written, flushed, about to be renamed,
// renamed) he moves what stands at one of its names away and puts a thing
// of his own there. In a folder of mode 1777 he cannot move the user's
// files, and the save is done; in a group's folder of mode 0770 he can,
// and then the save is never said to be done (but for one whose slot file
// went in place before he took the directory's name: it stands, its name
// not stored), never waits on his pipe, writes nothing through his link,
// and leaves what he put where it stands (or where the save's rename
// carried it).
// (Run as root: the two users are copies of the test that give it up.)
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/league/league.h"
#include "game/league/saveio.h"
#include "game/league/savetest.h"
#include "game/league/userrec.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "platform/clock.h"

namespace {

// What the other user puts at a name.
enum { PIPE, OWNFILE, LINK };
const char *const thingnames[] = {"a pipe", "a file of his own", "a link to the user's private file"};

// Before the save begins, and the library's steps after.
enum { BEFORE = -1 };
const char *stepname(int step)
{
    switch (step) {
    case BEFORE:
        return "before the save";
    case SAVEFILESTEP_MADE:
        return "once made";
    case SAVEFILESTEP_WRITTEN:
        return "once written";
    case SAVEFILESTEP_FLUSHED:
        return "once flushed";
    case SAVEFILESTEP_PUTTING:
        return "at the rename";
    default:
        return "after the rename";
    }
}

// A save of the user's and the files it writes, as it names them. A
// replay's slot and directory are stored as a season's are, in a folder of
// their own; the options file is written as the top ten is.
struct WALKSAVESTRUCT {
    const char *what;
    int (*first)(void); // what stands before: the user's earlier save
    int (*save)(void);  // the save walked: SAVE_DONE (or the caller's own "done") when done
    int done;
    const char *files[2];
    const char *listed; // the name the list shows for slot 1 once done, or null
    int (*load)(void);  // the slot's load, for a save that leaves one
};

int seasonfirst(void) { return SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "day4"); }
int seasonsave(void) { return SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "Mine"); }
int seasonrename(void) { return SAVE_SetSlotName(SAVEKIND_SEASON, 1, "Mine"); }
int seasondelete(void) { return SAVE_DeleteGameSlot(SAVEKIND_SEASON, 1); }
int lineupfirst(void) { return SAVE_WriteLineupSlot(1, 0, "day4"); }
int lineupsave(void) { return SAVE_WriteLineupSlot(1, 0, "Mine"); }
int seasonload(void) { return SAVE_ReadGameSlot(SAVEKIND_SEASON, 1); }
int lineupload(void) { return SAVE_ReadLineupSlot(1, 0); }
int toptensave(void) { return LEAGUE_SaveTopTen(); }
int userrecsave(void)
{
    USERRECORDSTRUCT record;
    USERREC_InitRecord(&record);
    return USERREC_Save(&record);
}

const WALKSAVESTRUCT walksaves[] = {
    {"a season save", seasonfirst, seasonsave, SAVE_DONE, {"saves/SEAS02.SAV", "saves/SEASON.DIR"}, "Mine", seasonload},
    {"a rename", seasonfirst, seasonrename, SAVE_DONE, {"saves/SEASON.DIR", nullptr}, "Mine", nullptr},
    {"a delete", seasonfirst, seasondelete, SAVE_DONE, {"saves/SEAS02.SAV", "saves/SEASON.DIR"}, "", nullptr},
    {"a lineup", lineupfirst, lineupsave, SAVE_DONE, {"saves/LINE02.SAV", "saves/LINEUP.DIR"}, "Mine", lineupload},
    {"the derby's top ten", toptensave, toptensave, 1, {"data/topten.bin", nullptr}, nullptr, nullptr},
    {"the user records", userrecsave, userrecsave, USERREC_OK, {"user/userrec.bin", nullptr}, nullptr, nullptr},
};

// The row being walked, as the user's copy sees it.
struct WALKROWSTRUCT {
    std::string file; // the save's file whose step it is
    int step;
    std::string name; // where the other user puts his thing
    int thing;
    bool acted;   // the step came
    bool planted; // and he put his thing there
};
WALKROWSTRUCT walkrow;

const char *const victim = "victim";
const char *const plantednote = "planted";

// A name as the save gives it, "/" between folders.
std::string slashed(const char *name)
{
    std::string s = name;
    for (char &c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// The other user's part, in a copy of the user's copy (which kept root as
// its saved user, to give it up for him): what stands at the name is moved
// aside, and his thing put there; 0 when it was, with its number noted.
int otheruser(const WALKROWSTRUCT &row)
{
    gid_t shared = SHAREDGROUP;
    if (setresuid(0, 0, 0) != 0 || syscall(SYS_setgroups, 1, &shared) != 0 ||
        setresgid(SHAREDUSER_B, SHAREDUSER_B, SHAREDUSER_B) != 0 ||
        setresuid(SHAREDUSER_B, SHAREDUSER_B, SHAREDUSER_B) != 0)
        return 3;
    const std::string folder = std::filesystem::path(row.name).parent_path().string();
    struct stat st;
    if (lstat(row.name.c_str(), &st) == 0 && rename(row.name.c_str(), (folder + "/moved by b").c_str()) != 0)
        return 2;
    int made = -1;
    if (row.thing == PIPE) {
        made = mkfifo(row.name.c_str(), 0666);
    } else if (row.thing == LINK) {
        made = symlink((std::filesystem::current_path() / victim).c_str(), row.name.c_str());
    } else {
        // His own bytes, of a directory's size: a directory of his would
        // cost the user every name were it put in place.
        const std::string own = folder + "/his own";
        std::ofstream(own, std::ios::binary) << std::string(SAVE_DIRBYTES, 'B');
        made = rename(own.c_str(), row.name.c_str());
    }
    if (made != 0 || lstat(row.name.c_str(), &st) != 0)
        return 1;
    std::ofstream(plantednote) << st.st_ino;
    return 0;
}

void otheruseracts(void)
{
    walkrow.acted = true;
    pid_t other = fork();
    if (other == 0)
        _exit(otheruser(walkrow));
    int status = 0;
    walkrow.planted = waitpid(other, &status, 0) == other && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void actathisstep(const char *name, int step)
{
    if (!walkrow.acted && step == walkrow.step && slashed(name) == walkrow.file)
        otheruseracts();
}

// The user's copy: root kept as its saved user only, so that the other
// user's part can be forked from it at a step.
int becomeuser(void)
{
    gid_t shared = SHAREDGROUP;
    return syscall(SYS_setgroups, 1, &shared) != 0 || setresgid(SHAREDUSER_A, SHAREDUSER_A, 0) != 0 ||
           setresuid(SHAREDUSER_A, SHAREDUSER_A, 0) != 0;
}

} // namespace

TEST_F(SaveFolderTest, AnotherUserActingAtEachStepOfASaveIsNeverTakenForTheSave)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    strcpy(installpaths.paths[INSTALLKEY_DATA], "data");
    const std::string privatebytes(4321, 'P');
    const int steps[] = {BEFORE,
                         SAVEFILESTEP_MADE,
                         SAVEFILESTEP_WRITTEN,
                         SAVEFILESTEP_FLUSHED,
                         SAVEFILESTEP_PUTTING,
                         SAVEFILESTEP_PUT};
    int kept = outputmode;
    outputmode = 2;
    for (bool sticky : {true, false})
        for (const WALKSAVESTRUCT &w : walksaves)
            for (const char *file : w.files) {
                if (file == nullptr)
                    continue;
                for (int step : steps)
                    for (int thing : {PIPE, OWNFILE, LINK}) {
                        // The new file's name at every step; the file's own
                        // once the rename has put the new one there (before,
                        // a save replacing what stands at its own name is
                        // the save the player asked for).
                        std::string name = std::string(file) + (step == SAVEFILESTEP_PUT ? "" : ".new");
                        SCOPED_TRACE(std::string(w.what) + ": " + thingnames[thing] + " at " + name + ", " +
                                     stepname(step) + " of " + file +
                                     (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
                        std::error_code ec;
                        for (const char *folder : {"saves", "data", "user"}) {
                            std::filesystem::remove_all(folder, ec);
                            ASSERT_TRUE(makesharedfolder(folder, sticky));
                        }
                        std::filesystem::remove(plantednote, ec);
                        std::ofstream(victim, std::ios::binary) << privatebytes;
                        ASSERT_EQ(chown(victim, SHAREDUSER_A, SHAREDUSER_A), 0);
                        ASSERT_EQ(chmod(victim, 0600), 0);
                        walkrow = {file, step, name, thing, false, false};
                        bool skipped = false;
                        std::vector<std::string> parts = inacopy(
                            becomeuser,
                            [&] {
                                // A save that waits on a pipe never returns:
                                // the copy is ended rather than the test hung.
                                alarm(60);
                                int first = w.first();
                                if (step == BEFORE)
                                    otheruseracts();
                                savefilestep = actathisstep;
                                capturestdout();
                                int result = w.save();
                                std::string said = capturedstdout();
                                savefilestep = nullptr;
                                char names[SAVE_SLOTS][SAVE_NAMEBYTES] = {};
                                capturestdout();
                                if (std::string(file).find("LINE") != std::string::npos)
                                    SAVE_ReadLineupDirectory(names);
                                else
                                    SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
                                capturedstdout();
                                // The slot's own name, whichever file the row
                                // walks: what a load opens.
                                const char *slotfile = w.files[0];
                                struct stat st = {};
                                std::string owner = lstat(slotfile, &st) == 0 && S_ISREG(st.st_mode)
                                                        ? std::to_string(st.st_uid)
                                                        : "no file";
                                capturestdout();
                                int loaded = w.load != nullptr ? w.load() : SAVE_DONE;
                                capturedstdout();
                                return std::vector<std::string>{std::to_string(first),
                                                                std::to_string(result),
                                                                walkrow.acted ? "acted" : "never came",
                                                                walkrow.planted ? "planted" : "refused him",
                                                                said,
                                                                names[1],
                                                                owner,
                                                                std::to_string(loaded)};
                            },
                            &skipped);
                        ASSERT_FALSE(skipped);
                        ASSERT_EQ(parts.size(), 8u);
                        // A load opens only the user's own slot file.
                        if (w.load != nullptr) {
                            EXPECT_EQ(parts[7] == std::to_string(SAVE_DONE),
                                      parts[6] == std::to_string(SHAREDUSER_A))
                                << "the load gave " << parts[7] << " over a slot file of " << parts[6];
                        }
                        ASSERT_EQ(parts[0], std::to_string(w.done)) << "the user's earlier save";
                        EXPECT_EQ(parts[2], "acted") << "the step came";
                        bool planted = parts[3] == "planted";
                        // He can move the user's files only in the group's
                        // folder; before the save, he puts his at a free name.
                        EXPECT_EQ(planted, !sticky || step == BEFORE);
                        // At the directory's rename the slot file is in
                        // place already: the save stands there, its name
                        // not stored, and is listed by that name.
                        bool slotin = planted && file == w.files[1] && step >= SAVEFILESTEP_PUTTING;
                        if (slotin) {
                            EXPECT_EQ(parts[1], std::to_string(w.done)) << parts[4];
                            EXPECT_NE(parts[4].find("SAVED, ITS NAME NOT STORED"), std::string::npos) << parts[4];
                            EXPECT_EQ(parts[6], std::to_string(SHAREDUSER_A)) << "the user's own file in place";
                            EXPECT_EQ(parts[5], w.listed) << "the list after";
                        } else if (planted) {
                            EXPECT_NE(parts[1], std::to_string(w.done)) << "said done: " << parts[4];
                        }
                        if (planted) {
                            if (step != BEFORE) {
                                EXPECT_NE(parts[4].find("ANOTHER FILE THAN THE ONE"), std::string::npos) << parts[4];
                            }
                            // What he put stands where he put it, or where the
                            // save's rename carried it.
                            std::ifstream note(plantednote);
                            ino_t his = 0;
                            note >> his;
                            struct stat at = {}, there = {};
                            bool stands = (lstat(name.c_str(), &at) == 0 && at.st_ino == his) ||
                                          (lstat(file, &there) == 0 && there.st_ino == his);
                            EXPECT_TRUE(his != 0 && stands) << "his thing is left as it is";
                        } else {
                            EXPECT_EQ(parts[1], std::to_string(w.done)) << parts[4];
                            EXPECT_EQ(parts[6], std::to_string(SHAREDUSER_A)) << "the user's own file in place";
                            if (w.listed != nullptr) {
                                EXPECT_EQ(parts[5], w.listed) << "the list after";
                            }
                        }
                        std::ifstream back(victim, std::ios::binary);
                        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), privatebytes)
                            << "the user's private file";
                    }
            }
    outputmode = kept;
}

namespace {

// flock as a network file system without a lock service answers it.
int flockfails(int, int)
{
    errno = ENOLCK;
    return -1;
}

} // namespace

// Where flock fails, another user's lock file whose holder has ended holds
// the folder for nobody, but it is his, in a folder he may write: it is
// not removed (mode 1777, where the system would refuse, and a group's
// folder, where it would not, alike), the save is refused, and the log
// names the lock file and its owner; the list still shows what is there.
TEST_F(SaveFolderTest, ALockFileThatCannotBeRemovedRefusesTheSaveNamingItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    int (*keptflock)(int, int) = folderflock;
    folderflock = flockfails;
    const std::string ended = endedlockholder();
    ASSERT_FALSE(ended.empty());
    int kept = outputmode;
    outputmode = 2;
    for (bool sticky : {true, false}) {
        SCOPED_TRACE(sticky ? "a folder of mode 1777" : "a group's folder");
        std::error_code ec;
        std::filesystem::remove_all("saves", ec);
        ASSERT_TRUE(makesharedfolder("saves", sticky));
        bool skipped = false;
        std::vector<std::string> parts = asshareduser(
            SHAREDUSER_A, [] { return std::vector<std::string>{std::to_string(seasonfirst())}; }, &skipped);
        ASSERT_EQ(parts, std::vector<std::string>{"1"});
        parts = asshareduser(
            SHAREDUSER_B,
            [&] {
                std::ofstream("saves/" FOLDER_LOCKFILE) << ended;
                return std::vector<std::string>{};
            },
            &skipped);
        parts = asshareduser(
            SHAREDUSER_A,
            [] {
                capturestdout();
                int season = seasonsave(), lineup = lineupsave();
                std::string said = capturedstdout();
                char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                capturestdout();
                int listed = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
                capturedstdout();
                return std::vector<std::string>{std::to_string(season) + " " + std::to_string(lineup), said,
                                                std::to_string(listed) + " " + names[1]};
            },
            &skipped);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0], "-3 -3");
        EXPECT_NE(parts[1].find("SAVE - FILE 'saves/SEAS02.SAV' NOT SAVED: ITS FOLDER CANNOT BE HELD AGAINST "
                                "OTHER COPIES (lockfolder - FOLDER 'saves' CANNOT BE HELD: THE LOCK FILE "
                                "'saves/FOLDER.LCK' OF USER "),
                  std::string::npos)
            << parts[1];
        EXPECT_NE(parts[1].find("SAVE - FILE 'saves/LINE02.SAV' NOT SAVED: ITS FOLDER CANNOT BE HELD"),
                  std::string::npos)
            << parts[1];
        // The owner by his number (and his name, where the system has one).
        EXPECT_NE(parts[1].find(std::to_string(SHAREDUSER_B)), std::string::npos) << parts[1];
        EXPECT_NE(parts[1].find(", WHOSE HOLDER ('" + ended.substr(0, ended.size() - 1) +
                                "') HAS ENDED OR WAS LEFT, IS NOT REMOVED: IT BELONGS TO ANOTHER USER IN A FOLDER "
                                "OTHER USERS MAY WRITE; HAVE HIM REMOVE IT): THE SLOT STAYS AS IT WAS"),
                  std::string::npos)
            << parts[1];
        EXPECT_EQ(parts[2], "1 day4") << "the list after";
        std::ifstream lockfile("saves/" FOLDER_LOCKFILE);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lockfile), {}), ended) << "left as it is";
    }
    outputmode = kept;
    folderflock = keptflock;
}

// Where flock fails, another user's lock file naming a process that runs
// (pid 1 of this boot, which any user may name) holds the folder: after
// the wait the save and the list are refused, and the log names the lock
// file, its owner and the holder it names, for the player to ask him. The
// file is left as it is.
TEST_F(SaveFolderTest, ALockFileOfAnotherUserNamingARunningProcessIsNamedWithItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file needs root";
    int (*keptflock)(int, int) = folderflock;
    folderflock = flockfails;
    ASSERT_EQ(seasonfirst(), SAVE_DONE);
    const std::string holder = runninglockholder(1);
    ASSERT_FALSE(holder.empty());
    std::ofstream("saves/" FOLDER_LOCKFILE) << holder;
    ASSERT_EQ(chown("saves/" FOLDER_LOCKFILE, SHAREDUSER_B, SHAREDUSER_B), 0);
    const PLATCLOCKSTRUCT *clock = platclock;
    platclock = &platclockvirtual;
    virtualclockreset(1000, 0);
    int kept = outputmode;
    outputmode = 2;
    capturestdout();
    int saved = seasonsave();
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    int listed = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
    std::string said = capturedstdout();
    outputmode = kept;
    platclock = clock;
    folderflock = keptflock;
    const std::string inuse = "FOLDER 'saves' IS IN USE (ANOTHER PROGRAM HELD IT FOR 5 SECONDS: lockfolder - FOLDER "
                              "'saves' IS HELD BY THE LOCK FILE 'saves/FOLDER.LCK' OF " +
                              lockowner(SHAREDUSER_B) + ", WHOSE HOLDER ('" + holder.substr(0, holder.size() - 1) +
                              "') HAS NOT ENDED)";
    EXPECT_EQ(saved, SAVE_EWRITE);
    EXPECT_EQ(listed, SAVE_EREAD);
    EXPECT_EQ(said, "SAVE - FILE 'saves/SEAS02.SAV' NOT SAVED: ITS " + inuse + "\nSAVE - " + inuse +
                        ": NO SAVE IS LISTED\n");
    std::ifstream lockfile("saves/" FOLDER_LOCKFILE);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lockfile), {}), holder) << "left as it is";
}
