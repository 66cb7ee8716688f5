// A save folder two users share: a folder of root's that anyone may write
// (mode 1777, where only a file's owner may remove or replace it), or a
// group's that its members may write (mode 0770, where any member may).
// What one user puts at the names a save of the other writes never
// reaches that user's files, and is never put in place, replaced or read
// for names.
// (Run as root: the two users are copies of the test that give it up.)
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/league/league.h"
#include "game/league/saveio.h"
#include "game/league/userrec.h"
#include "game/league/savetest.h"
#include "lib/cmn/filetest.h"

namespace {

// A directory of the other user's, whole and sound, naming the slots the
// first user saves in.
SAVEBYTES othersdirectory(void)
{
    SAVEBYTES dir(SAVE_DIRBYTES, 0);
    for (int slot : {3, 5, 7})
        strcpy(reinterpret_cast<char *>(&dir[slot * SAVE_NAMEBYTES]), "Not yours");
    return dir;
}

// What stands at a name, to see that it stayed as it was.
std::string standing(const std::string &path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return "nothing";
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " +
           std::to_string(st.st_size);
}

// A fresh shared folder of either kind, and beside it the first user's
// private file, which nothing the second user plants may lead a read or
// a write to.
void freshshared(const char *name, bool sticky, const std::string &victim, const SAVEBYTES &bytes)
{
    std::error_code ec;
    std::filesystem::remove_all(name, ec);
    ASSERT_TRUE(makesharedfolder(name, sticky));
    // The last round's victim is the first user's: the writer, as root
    // here, puts nothing over another user's file.
    std::filesystem::remove(victim, ec);
    ASSERT_TRUE(KIT_WriteFile(victim, bytes));
    ASSERT_EQ(chown(victim.c_str(), SHAREDUSER_A, SHAREDUSER_A), 0);
    ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
}

// Codes one after another, as "1 -3 -9".
template <size_t N> std::string joined(const int (&codes)[N])
{
    std::string text;
    for (int code : codes)
        text += (text.empty() ? "" : " ") + std::to_string(code);
    return text;
}

} // namespace

TEST_F(SaveFolderTest, WhatAnotherUserPutsAtASavesNamesIsNeverWrittenThroughPutInPlaceOrRead)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    const std::string victim = folder + "/victim";
    const SAVEBYTES own(4321, 0x5A), others = othersdirectory();
    const std::string leftalone =
        "BELONGS TO ANOTHER USER: IT IS LEFT AS IT IS, NEITHER PUT IN PLACE NOR READ\n";
    enum { LINK, PIPE, FILE };
    struct {
        const char *name;
        std::string said; // what the first list says of it
        int sticky[2];    // the codes of the saves into slot 5 and over slot 3 in the folder of mode 1777
        int group[2];     // and in the group's folder
    } places[] = {
        {"saves/SEASON.DIR.new", "SAVE - NEW FILE BESIDE 'saves/SEASON.DIR' " + leftalone, {-3, -3}, {-3, -3}},
        {"saves/SEAS06.SAV.new", "SAVE - NEW FILE BESIDE 'saves/SEAS06.SAV' " + leftalone, {-3, 1}, {-3, 1}},
        {"saves/SEAS06.SAV",
         "SAVE - FILE 'saves/SEAS06.SAV' BELONGS TO ANOTHER USER: ITS SLOT SHOWS EMPTY AND TAKES NO SAVE WHILE IT IS "
         "THERE (IT IS NEITHER READ NOR REPLACED)\n",
         {-3, 1},
         {-3, 1}},
    };
    int kept = outputmode;
    outputmode = 2;
    for (bool sticky : {true, false})
        for (const auto &p : places)
            for (int thing : {LINK, PIPE, FILE}) {
                SCOPED_TRACE(std::string(p.name) + (thing == LINK ? ": a link to the user's file"
                                                    : thing == PIPE ? ": a pipe"
                                                                    : ": the other user's directory") +
                             (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
                ASSERT_NO_FATAL_FAILURE(freshshared("saves", sticky, victim, own));
                bool skipped = false;
                std::vector<std::string> parts = asshareduser(
                    SHAREDUSER_A,
                    [] {
                        return std::vector<std::string>{
                            std::to_string(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "day4")) + " " +
                            std::to_string(SAVE_WriteGameSlot(SAVEKIND_SEASON, 7, "Other"))};
                    },
                    &skipped);
                ASSERT_FALSE(skipped);
                ASSERT_EQ(parts, std::vector<std::string>{"1 1"});
                parts = asshareduser(
                    SHAREDUSER_B,
                    [&] {
                        int planted = thing == LINK   ? symlink(victim.c_str(), p.name)
                                      : thing == PIPE ? mkfifo(p.name, 0666)
                                      : KIT_WriteFile(p.name, others) ? chmod(p.name, 0666)
                                                                      : -1;
                        return std::vector<std::string>{std::to_string(planted)};
                    },
                    &skipped);
                ASSERT_EQ(parts, std::vector<std::string>{"0"});
                const std::string before = standing(p.name);

                parts = asshareduser(
                    SHAREDUSER_A,
                    [] {
                        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                        std::string said = readlogged(SAVEKIND_SEASON, names);
                        std::string listed = std::string(names[3]) + "|" + names[5] + "|" + names[7];
                        capturestdout();
                        int beside = SAVE_WriteGameSlot(SAVEKIND_SEASON, 5, "Mine");
                        int over = SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "Again");
                        capturedstdout();
                        readlogged(SAVEKIND_SEASON, names);
                        std::string after = std::string(names[3]) + "|" + names[5] + "|" + names[7];
                        return std::vector<std::string>{said, listed,
                                                        std::to_string(beside) + " " + std::to_string(over), after};
                    },
                    &skipped);
                ASSERT_EQ(parts.size(), 4u);
                const int *codes = sticky ? p.sticky : p.group;
                EXPECT_NE(parts[0].find(p.said), std::string::npos) << parts[0];
                EXPECT_EQ(parts[1], "day4||Other") << "the list before the saves";
                EXPECT_EQ(parts[2], std::to_string(codes[0]) + " " + std::to_string(codes[1]));
                EXPECT_EQ(parts[3], std::string(codes[1] == 1 ? "Again" : "day4") + "|" +
                                        (codes[0] == 1 ? "Mine" : "") + "|Other")
                    << "the list after them";
                EXPECT_EQ(nameondisk(SAVEKIND_SEASON, 3), codes[1] == 1 ? "Again" : "day4");
                EXPECT_TRUE(readbytes(victim) == own) << "the user's own file";
                EXPECT_EQ(standing(p.name), before) << "what the other user put there";
                if (thing == FILE) {
                    EXPECT_TRUE(readbytes(p.name) == others);
                }
            }
    outputmode = kept;
}

namespace {

// The list, load, rename and delete of one kind's slots, as the screens
// call them.
struct KINDCALLSSTRUCT {
    int kind;
    const char *folder;
    const char *theirs; // slot 1's file
    std::function<int(int slot)> save; // null: the user saves none first
    std::function<int(char names[SAVE_SLOTS][SAVE_NAMEBYTES])> list;
    std::function<int(int slot)> load, valid, remove;
    std::function<int(int slot, const char *name)> rename;
};

const KINDCALLSSTRUCT kindcalls[] = {
    {SAVEKIND_SEASON, "saves", "saves/SEAS02.SAV", [](int slot) { return SAVE_WriteGameSlot(SAVEKIND_SEASON, slot, "day4"); },
     [](char names[SAVE_SLOTS][SAVE_NAMEBYTES]) { return SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names); },
     [](int slot) { return SAVE_ReadGameSlot(SAVEKIND_SEASON, slot); },
     [](int slot) { return SAVE_SlotFileValid(SAVEKIND_SEASON, slot); },
     [](int slot) { return SAVE_DeleteGameSlot(SAVEKIND_SEASON, slot); },
     [](int slot, const char *name) { return SAVE_SetSlotName(SAVEKIND_SEASON, slot, name); }},
    {SAVEKIND_LINEUP, "saves", "saves/LINE02.SAV", [](int slot) { return SAVE_WriteLineupSlot(slot, 0, "day4"); },
     [](char names[SAVE_SLOTS][SAVE_NAMEBYTES]) { return SAVE_ReadLineupDirectory(names); },
     [](int slot) { return SAVE_ReadLineupSlot(slot, 0); }, [](int slot) { return SAVE_LineupFileValid(slot); },
     [](int slot) { return SAVE_DeleteLineupSlot(slot); },
     [](int slot, const char *name) { return SAVE_SetLineupSlotName(slot, name); }},
    {SAVEKIND_REPLAY, "replays", "replays/REPL02.SRP", nullptr,
     [](char names[SAVE_SLOTS][SAVE_NAMEBYTES]) { return SAVE_ReadSlotDirectory(SAVEKIND_REPLAY, names); },
     [](int slot) { return SAVE_ReadReplaySlot(slot); }, [](int slot) { return SAVE_SlotFileValid(SAVEKIND_REPLAY, slot); },
     [](int slot) { return SAVE_DeleteGameSlot(SAVEKIND_REPLAY, slot); },
     [](int slot, const char *name) { return SAVE_SetSlotName(SAVEKIND_REPLAY, slot, name); }},
};

} // namespace

// Another user's whole file at a slot file's name (his copy of the user's
// own save, or any replay's bytes): it is not listed, named into the
// user's directory, loaded, renamed or deleted, and the list names it once
// as another user's. Every kind, in both kinds of shared folder.
TEST_F(SaveFolderTest, AnotherUsersFileAtASlotIsNeitherListedNamedNorLoaded)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    int kept = outputmode;
    outputmode = 2;
    for (bool sticky : {true, false})
        for (const auto &k : kindcalls) {
            SCOPED_TRACE(std::string(k.theirs) + (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
            std::error_code ec;
            std::filesystem::remove_all("saves", ec);
            std::filesystem::remove_all("replays", ec);
            ASSERT_TRUE(makesharedfolder("saves", sticky));
            ASSERT_TRUE(makesharedfolder("replays", sticky));
            bool skipped = false;
            std::vector<std::string> parts;
            if (k.save) {
                parts = asshareduser(SHAREDUSER_A, [&] { return std::vector<std::string>{std::to_string(k.save(0))}; },
                                     &skipped);
                ASSERT_FALSE(skipped);
                ASSERT_EQ(parts, std::vector<std::string>{"1"});
            }
            char first[32];
            snprintf(first, sizeof first, "%s", k.theirs);
            first[strlen(first) - 5] = '1'; // slot 0's file: "...01.SAV"
            const SAVEBYTES bytes = k.save ? readbytes(first) : SAVEBYTES(100, 0x33);
            parts = asshareduser(
                SHAREDUSER_B,
                [&] {
                    int planted = KIT_WriteFile(k.theirs, bytes) ? chmod(k.theirs, 0666) : -1;
                    return std::vector<std::string>{std::to_string(planted)};
                },
                &skipped);
            ASSERT_EQ(parts, std::vector<std::string>{"0"});
            const std::string before = standing(k.theirs);

            parts = asshareduser(
                SHAREDUSER_A,
                [&] {
                    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                    capturestdout();
                    int code = k.list(names);
                    std::string said = capturedstdout() + "|" + std::to_string(code) + "|" + names[0] + "|" + names[1];
                    capturestdout();
                    int calls[4] = {k.valid(1)};
                    calls[1] = k.load(1);
                    calls[2] = k.rename(1, "Mine");
                    calls[3] = k.remove(1);
                    capturedstdout();
                    capturestdout();
                    k.list(names);
                    return std::vector<std::string>{said, joined(calls), capturedstdout()};
                },
                &skipped);
            ASSERT_EQ(parts.size(), 3u);
            EXPECT_EQ(parts[0], std::string("SAVE - FILE '") + k.theirs +
                                    "' BELONGS TO ANOTHER USER: ITS SLOT SHOWS EMPTY AND TAKES NO SAVE WHILE IT IS THERE "
                                    "(IT IS NEITHER READ NOR REPLACED)\n|1|" +
                                    (k.save ? "day4" : "") + "|")
                << "the first list";
            EXPECT_EQ(parts[1], "0 -7 -3 -9") << "neither valid, loaded, named nor deleted";
            EXPECT_EQ(parts[2], "") << "said once";
            EXPECT_EQ(standing(k.theirs), before) << "what the other user put there";
            EXPECT_TRUE(readbytes(k.theirs) == bytes);
            EXPECT_EQ(nameondisk(k.kind, 1), k.save ? "" : "(no directory)") << "not named into the user's directory";
        }
    outputmode = kept;
}

// Another user's directory, or his link to a private file of the user's,
// at the directory's name: it is not read, its names are not taken, and
// it is neither replaced nor written through; the list names it once as
// another user's and shows the user's own save under its file's name (the
// user's own directory lost). Both kinds of shared folder.
TEST_F(SaveFolderTest, AnotherUsersDirectoryOrLinkIsNotRead)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    const std::string victim = folder + "/victim";
    const SAVEBYTES secret(8, 0x5A);
    int kept = outputmode;
    outputmode = 2;
    for (bool sticky : {true, false})
        for (bool link : {false, true}) {
            SCOPED_TRACE(std::string(link ? "his link" : "his directory") +
                         (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
            ASSERT_NO_FATAL_FAILURE(freshshared("saves", sticky, victim, secret));
            bool skipped = false;
            std::vector<std::string> parts = asshareduser(
                SHAREDUSER_A,
                [] { return std::vector<std::string>{std::to_string(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "day4"))}; },
                &skipped);
            ASSERT_FALSE(skipped);
            ASSERT_EQ(parts, std::vector<std::string>{"1"});
            ASSERT_EQ(unlink("saves/SEASON.DIR"), 0) << "the user's directory lost";
            SAVEBYTES dir(SAVE_DIRBYTES, 0);
            strcpy(reinterpret_cast<char *>(dir.data()), "Not yours");
            const char *name = "saves/SEASON.DIR";
            parts = asshareduser(
                SHAREDUSER_B,
                [&] {
                    int planted = link ? symlink(victim.c_str(), name) : KIT_WriteFile(name, dir) ? chmod(name, 0666) : -1;
                    return std::vector<std::string>{std::to_string(planted)};
                },
                &skipped);
            ASSERT_EQ(parts, std::vector<std::string>{"0"});
            const std::string before = standing(name);

            parts = asshareduser(
                SHAREDUSER_A,
                [] {
                    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                    capturestdout();
                    int code = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
                    std::string said = capturedstdout() + "|" + std::to_string(code) + "|" + names[0];
                    capturestdout();
                    int calls[3] = {SAVE_ReadGameSlot(SAVEKIND_SEASON, 0)};
                    calls[1] = SAVE_SetSlotName(SAVEKIND_SEASON, 0, "Mine");
                    calls[2] = SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "Mine");
                    capturedstdout();
                    capturestdout();
                    SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
                    return std::vector<std::string>{said, joined(calls), capturedstdout()};
                },
                &skipped);
            ASSERT_EQ(parts.size(), 3u);
            EXPECT_EQ(parts[0], "SAVE - FILE 'saves/SEASON.DIR' BELONGS TO ANOTHER USER: NO NAME IS STORED WHILE IT IS "
                                "THERE\n|-1|SEAS01.SAV")
                << "the first list";
            EXPECT_EQ(parts[1], "1 -3 -3") << "the user's own save loads; no name is stored";
            EXPECT_EQ(parts[2], "") << "said once";
            EXPECT_EQ(standing(name), before) << "what the other user put there";
            if (!link) {
                EXPECT_TRUE(readbytes(name) == dir);
            }
            EXPECT_TRUE(readbytes(victim) == secret) << "the user's own file";
        }
    outputmode = kept;
}

// A link at the directory's name in a shared folder, the user's own, is
// not followed either: the list says what stands there and reads nothing
// through it, and no rewrite replaces it. In a folder only the user may
// write a link to a file still counts as the file it leads to.
TEST_F(SaveFolderTest, ALinkAtTheDirectoryIsFollowedOnlyInTheUsersOwnFolder)
{
    const SAVEBYTES secret(8, 0x5A);
    struct {
        const char *what;
        mode_t mode;
        const char *said;
    } folders[] = {
        {"mode 1777", 01777, "SAVE - FILE 'saves/SEASON.DIR' IS A LINK, NOT A FILE: NO NAME IS STORED WHILE IT IS THERE\n"},
        {"mode 0770", 0770, "SAVE - FILE 'saves/SEASON.DIR' IS A LINK, NOT A FILE: NO NAME IS STORED WHILE IT IS THERE\n"},
        {"mode 0700", 0700,
         "SAVE - FILE 'saves/SEASON.DIR' IS DAMAGED (8 BYTES, 0 ROWS NOT TEXT): 0 NAMES WITHOUT A SAVE EMPTIED, 0 "
         "SAVES NAMED AFTER THEIR FILES\n"},
    };
    int kept = outputmode;
    outputmode = 2;
    for (const auto &f : folders) {
        SCOPED_TRACE(f.what);
        std::error_code ec;
        std::filesystem::remove_all("saves", ec);
        ASSERT_TRUE(std::filesystem::create_directory("saves"));
        ASSERT_EQ(chmod("saves", f.mode), 0);
        writebytes("private", secret);
        ASSERT_EQ(symlink("../private", "saves/SEASON.DIR"), 0);
        char names[SAVE_SLOTS][SAVE_NAMEBYTES];
        int result = 0;
        capturestdout();
        result = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
        EXPECT_EQ(capturedstdout(), f.said);
        EXPECT_EQ(result, SAVE_EREAD);
        EXPECT_TRUE(readbytes("private") == secret) << "the file it leads to";
        EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status("saves/SEASON.DIR")), f.mode != 0700)
            << "a rewrite replaces the link only in the user's own folder";
    }
    outputmode = kept;
}

// The user records and the derby's top ten in a folder other users may
// write: a link at their names (the user's own or another's) or another
// user's file is neither read nor written over; each load says what
// stands there. Both kinds of shared folder; another user's file only
// when run as root.
TEST_F(SaveFolderTest, RecordsAndTopTenAreReadAndWrittenOnlyAsTheUsersOwn)
{
    const bool root = geteuid() == 0;
    const std::string victim = folder + "/victim";
    const SAVEBYTES secret(8, 0x5A), theirs(100, 0x33);
    // Run as the first user (or the second), or as the one running the
    // test when it is not root.
    auto as = [&](uid_t user, const std::function<std::vector<std::string>()> &run) {
        if (!root)
            return run();
        bool skipped = false;
        std::vector<std::string> parts = asshareduser(user, run, &skipped);
        EXPECT_FALSE(skipped);
        return parts;
    };
    struct {
        const char *what;
        bool others;
        const char *said;
    } things[] = {
        {"the user's own link", false, "IS A LINK, NOT A FILE"},
        {"another user's link", true, "BELONGS TO ANOTHER USER"},
        {"another user's file", true, "BELONGS TO ANOTHER USER"},
    };
    char keptuser[sizeof installpaths.paths[0]];
    memcpy(keptuser, installpaths.paths[INSTALLKEY_USER], sizeof keptuser);
    installpaths.paths[INSTALLKEY_USER][0] = 0; // beside the top ten, in the data folder
    int kept = outputmode;
    outputmode = 2;
    for (bool sticky : {true, false})
        for (const auto &t : things) {
            if (t.others && !root)
                continue;
            SCOPED_TRACE(std::string(t.what) + (sticky ? ", in a folder of mode 1777" : ", in a group's folder"));
            if (root) {
                ASSERT_NO_FATAL_FAILURE(freshshared("shared", sticky, victim, secret));
            } else {
                std::error_code ec;
                std::filesystem::remove_all("shared", ec);
                ASSERT_TRUE(std::filesystem::create_directory("shared"));
                ASSERT_EQ(chmod("shared", sticky ? 01777 : 0770), 0);
                writebytes(victim, secret);
                ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
            }
            bool link = std::string(t.what).find("link") != std::string::npos;
            std::vector<std::string> parts = as(t.others ? SHAREDUSER_B : SHAREDUSER_A, [&] {
                std::string planted;
                for (const char *name : {"shared/userrec.bin", "shared/topten.bin"})
                    planted += std::to_string(link ? symlink(victim.c_str(), name)
                                              : KIT_WriteFile(name, theirs) ? chmod(name, 0666)
                                                                            : -1);
                return std::vector<std::string>{planted};
            });
            ASSERT_EQ(parts, std::vector<std::string>{"00"});
            const std::string records = standing("shared/userrec.bin"), table = standing("shared/topten.bin");

            parts = as(SHAREDUSER_A, [] {
                if (chdir("shared") != 0)
                    return std::vector<std::string>{"no folder"};
                USERRECORDSTRUCT record;
                DERBYTOPTENSTRUCT topten;
                capturestdout();
                // One after another, in this order.
                int codes[4] = {USERREC_Load(&record)};
                codes[1] = USERREC_Save(&record);
                codes[2] = LEAGUE_LoadTopTen(&topten);
                codes[3] = LEAGUE_SaveTopTen();
                std::string said = capturedstdout();
                return std::vector<std::string>{joined(codes), said, chdir("..") == 0 ? "" : "no way back"};
            });
            ASSERT_EQ(parts.size(), 3u);
            EXPECT_EQ(parts[0], std::to_string(USERREC_EREAD) + " " + std::to_string(USERREC_EWRITE) + " 0 0");
            for (const std::string &line : {std::string("USERREC_Load - FILE 'userrec.bin' ") + t.said +
                                               ": IT IS NEITHER READ NOR REPLACED\n",
                                           std::string("LEAGUE_LoadTopTen - FILE 'topten.bin' ") + t.said +
                                               "; THE TOP TEN STARTS EMPTY\n"}) {
                EXPECT_NE(parts[1].find(line), std::string::npos) << parts[1];
            }
            EXPECT_EQ(standing("shared/userrec.bin"), records);
            EXPECT_EQ(standing("shared/topten.bin"), table);
            EXPECT_TRUE(readbytes(victim) == secret) << "the user's own file";
        }
    outputmode = kept;
    memcpy(installpaths.paths[INSTALLKEY_USER], keptuser, sizeof keptuser);
}

// A save folder of mode 0755 that another user owns (one he may have put
// where the user's own folder stood): he may write it, so it is judged as
// a shared one. His directory and slot file are not listed or loaded, and
// his link to a private save of the user's is not followed. The
// administrator's folder of that mode is judged by its mode: what stands
// there is read, a link to a file as the file.
TEST_F(SaveFolderTest, AFolderAnotherUserOwnsIsJudgedAsOneHeMayWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    const std::string victim = folder + "/victim";
    struct {
        const char *what;
        uid_t owner;
        std::string listed; // slots 1 and 3 as the user's list shows them
        std::string loaded; // the loads of slots 1 and 3
    } owners[] = {
        {"another user's folder", SHAREDUSER_B, "-1||", "-7 -7"},
        {"the administrator's folder", 0, "1|His|Mine", "1 1"},
    };
    ASSERT_EQ(chmod(".", 01777), 0);
    int kept = outputmode;
    outputmode = 2;
    for (const auto &o : owners) {
        SCOPED_TRACE(o.what);
        std::error_code ec;
        std::filesystem::remove_all("saves", ec);
        SAVE_InitDirectories();
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "His"), SAVE_DONE);
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 3, "Mine"), SAVE_DONE);
        // Slot 3's file is the user's private one, reached through a link.
        std::filesystem::rename("saves/SEAS04.SAV", victim);
        ASSERT_EQ(chown(victim.c_str(), SHAREDUSER_A, SHAREDUSER_A), 0);
        ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
        ASSERT_EQ(symlink(victim.c_str(), "saves/SEAS04.SAV"), 0);
        for (const auto &entry : std::filesystem::directory_iterator("saves"))
            ASSERT_EQ(lchown(entry.path().c_str(), o.owner, o.owner), 0) << entry.path();
        ASSERT_EQ(chown("saves", o.owner, o.owner), 0);
        ASSERT_EQ(chmod("saves", 0755), 0);
        bool skipped = false;
        std::vector<std::string> parts = asshareduser(
            SHAREDUSER_A,
            [] {
                char names[SAVE_SLOTS][SAVE_NAMEBYTES];
                capturestdout();
                int code = SAVE_ReadSlotDirectory(SAVEKIND_SEASON, names);
                int loads[2] = {SAVE_ReadGameSlot(SAVEKIND_SEASON, 1), SAVE_ReadGameSlot(SAVEKIND_SEASON, 3)};
                std::string said = capturedstdout();
                return std::vector<std::string>{std::to_string(code) + "|" + names[1] + "|" + names[3], joined(loads),
                                                said};
            },
            &skipped);
        ASSERT_FALSE(skipped);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0], o.listed) << parts[2];
        EXPECT_EQ(parts[1], o.loaded) << parts[2];
        if (o.owner != 0) {
            for (const char *line : {"SAVE - FILE 'saves/SEASON.DIR' BELONGS TO ANOTHER USER",
                                     "SAVE - FILE 'saves/SEAS04.SAV' NOT LOADED (-7): IT BELONGS TO ANOTHER USER"}) {
                EXPECT_NE(parts[2].find(line), std::string::npos) << parts[2];
            }
        }
    }
    outputmode = kept;
}

// A link put at the name of the user records or the derby's top ten in a
// shared folder after the load has looked at the name, just before it
// opens it, is not read through: the one open refuses it, and the load
// says what stands there. (The link leads to a copy of the user's own
// file, which a read through it would take for his.)
TEST_F(SaveFolderTest, ALinkPutAtARecordsNameAfterTheLookIsNotReadThrough)
{
    struct {
        const char *name;
        std::function<int()> load;
        int refused;
        const char *said;
    } files[] = {
        {"userrec.bin",
         [] {
             USERRECORDSTRUCT record;
             return USERREC_Load(&record);
         },
         USERREC_EREAD, "USERREC_Load - FILE 'userrec.bin' IS A LINK, NOT A FILE: IT IS NEITHER READ NOR REPLACED\n"},
        {"topten.bin",
         [] {
             DERBYTOPTENSTRUCT topten;
             return LEAGUE_LoadTopTen(&topten);
         },
         0, "LEAGUE_LoadTopTen - FILE 'topten.bin' IS A LINK, NOT A FILE; THE TOP TEN STARTS EMPTY\n"},
    };
    char keptuser[sizeof installpaths.paths[0]];
    memcpy(keptuser, installpaths.paths[INSTALLKEY_USER], sizeof keptuser);
    installpaths.paths[INSTALLKEY_USER][0] = 0; // beside the top ten, in the data folder
    USERRECORDSTRUCT record;
    USERREC_InitRecord(&record);
    ASSERT_EQ(USERREC_Save(&record), USERREC_OK);
    writebytes("topten.bin", KIT_TopTenFile());
    ASSERT_EQ(chmod(".", 0770), 0);
    int kept = outputmode;
    outputmode = 2;
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const std::string copy = std::string(f.name) + ".copy";
        std::filesystem::copy_file(f.name, copy);
        swapatnextload(f.name, copy);
        capturestdout();
        int result = f.load();
        std::string said = capturedstdout();
        noswap();
        EXPECT_TRUE(linkswap.done);
        EXPECT_EQ(result, f.refused);
        EXPECT_EQ(said, f.said);
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(f.name))) << "left as it stands";
    }
    outputmode = kept;
    memcpy(installpaths.paths[INSTALLKEY_USER], keptuser, sizeof keptuser);
}
