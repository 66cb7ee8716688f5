// The platform's own files asked through the file layer's rule once the
// library installs it: the program's lock, the input script and the sound
// file, reached through a link another user may aim and through the
// user's own.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/sys/win.h"
#include "platform/childtest.h"
#include "platform/dynlib.h"
#include "platform/input.h"
#include "platform/window.h"
#include "platform/zucsnd.h"

namespace {

enum { OTHERUSER = 65533 };

void silence(void *out, int frames)
{
    memset(out, 0, (size_t)frames * 4);
}

void reporttostderr(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}

// The sound driver's WAV file at path, started, served once and stopped:
// 0 when it was written.
int writesound(const std::string &path)
{
    PLATLIB library = platloadlibrary("zucsnd.dll");
    if (library == 0)
        return 2;
    auto setfunctions = (ZUCSNDSETFUNCTIONS)platgetsymbol(library, "iSNDwaveoutsetfunctions_");
    auto start = (ZUCSNDSTART)platgetsymbol(library, "iSNDwaveoutstart_");
    auto serve = (ZUCSNDSERVE)platgetsymbol(library, "iSNDwaveoutserve_");
    auto stop = (ZUCSNDSTOP)platgetsymbol(library, "iSNDwaveoutstop_");
    setenv("LB_AUDIO_OUT", path.c_str(), 1);
    setfunctions(silence, reporttostderr, nullptr);
    if (start(0x808, 0) < 0)
        return 1;
    serve();
    stop();
    return 0;
}

struct WRITERSTRUCT {
    const char *what;
    const char *file; // its name in the folder
    // Run in a copy with the rule installed, the file in folder: its
    // status, 0 when it was refused.
    std::function<int(const std::string &folder)> run;
    // What it says when the folder is refused, refused naming the link.
    std::function<std::string(const std::string &folder, const std::string &refused)> said;
};

const std::string lockfile = "lb-" + std::to_string(geteuid()) + "-Loftball.lock";

const WRITERSTRUCT writers[] = {
    {"the program's lock", lockfile.c_str(),
     [](const std::string &folder) {
         setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
         return platinstancelock("Loftball") + 1;
     },
     [](const std::string &folder, const std::string &refused) {
         return "platinstancelock - `" + folder + "/" + lockfile + "` CANNOT BE MADE (" + refused +
                "); NOTHING KEEPS A SECOND COPY FROM RUNNING\n";
     }},
    {"the input script", "game.input",
     [](const std::string &folder) {
         setenv("LB_INPUT", (folder + "/game.input").c_str(), 1);
         return platinputscriptfromenv() + 1;
     },
     [](const std::string &folder, const std::string &refused) {
         return "LB_INPUT " + folder + "/game.input: CANNOT BE READ (" + refused + ")\n";
     }},
    {"the sound file", "out.wav", [](const std::string &folder) { return writesound(folder + "/out.wav") == 0 ? 2 : 0; },
     [](const std::string &folder, const std::string &refused) {
         return "zucsnd - CANNOT WRITE THE SOUND FILE '" + folder + "/out.wav': " + refused + "\n";
     }},
};

CHILDRUNSTRUCT runwithrule(const WRITERSTRUCT &writer, const std::string &folder)
{
    return runinchild([&] {
        installfilerule();
        return writer.run(folder);
    });
}

std::string makefolder(void)
{
    char made[] = "/tmp/lbfileruleXXXXXX";
    return mkdtemp(made) != nullptr ? made : "";
}

} // namespace

// A link in a folder another user may write is his to aim, whoever made
// it: none of the three is reached through it (the lock is not made, the
// script not read, the sound not written where it leads), and each names
// it. The user's own link in his own folder is followed.
TEST(FileRule, ThePlatformsFilesAreReachedOnlyThroughLinksTheRuleFollows)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's link is to be had only as root";
    std::string top = makefolder();
    ASSERT_FALSE(top.empty());
    std::string target = top + "/target", shared = top + "/shared", mine = top + "/mine";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
    std::string planted = shared + "/link", own = mine + "/link";
    ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
    ASSERT_EQ(lchown(planted.c_str(), OTHERUSER, OTHERUSER), 0);
    ASSERT_EQ(symlink(target.c_str(), own.c_str()), 0);
    for (const WRITERSTRUCT &w : writers) {
        SCOPED_TRACE(w.what);
        std::filesystem::remove_all(target);
        ASSERT_TRUE(std::filesystem::create_directory(target));
        std::ofstream(target + "/game.input") << "";

        CHILDRUNSTRUCT refused = runwithrule(w, planted);
        EXPECT_EQ(refused.status, 0) << refused.said;
        EXPECT_EQ(refused.said, w.said(planted, "'" + planted + "' IS A LINK IN A FOLDER ANOTHER USER MAY WRITE"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target), {}), 1) << "written through the link";

        CHILDRUNSTRUCT followed = runwithrule(w, own);
        EXPECT_EQ(followed.status, 2) << followed.said;
        EXPECT_EQ(followed.said, "");
        EXPECT_TRUE(std::filesystem::exists(target + "/" + w.file));
    }
    std::filesystem::remove_all(top);
}

// At the name itself, in a folder others may write, the rule lets the
// platform's files take only what is the user's own: another user's file
// there is neither read as the user's script nor held as his lock nor
// replaced by his sound, and stays as it was.
TEST(FileRule, AnotherUsersFileInASharedFolderIsLeftAsItIs)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file is to be had only as root";
    std::string top = makefolder();
    ASSERT_FALSE(top.empty());
    std::string shared = top + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const char *const said[] = {
        "platinstancelock - `%s` BELONGS TO ANOTHER USER; NOTHING KEEPS A SECOND COPY FROM RUNNING\n",
        "LB_INPUT %s: BELONGS TO ANOTHER USER\n",
        "zucsnd - CANNOT WRITE THE SOUND FILE '%s': IT BELONGS TO ANOTHER USER, AND IS LEFT AS IT IS\n",
    };
    for (size_t i = 0; i < sizeof writers / sizeof writers[0]; i++) {
        const WRITERSTRUCT &w = writers[i];
        SCOPED_TRACE(w.what);
        std::string path = shared + "/" + w.file;
        std::filesystem::remove(path);
        std::ofstream(path) << "";
        ASSERT_EQ(chown(path.c_str(), OTHERUSER, OTHERUSER), 0);
        CHILDRUNSTRUCT run = runwithrule(w, shared);
        char expected[512];
        snprintf(expected, sizeof expected, said[i], path.c_str());
        EXPECT_EQ(run.status, 0) << run.said;
        EXPECT_EQ(run.said, expected);
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, (uid_t)OTHERUSER);
        EXPECT_EQ(st.st_size, 0);
    }
    std::filesystem::remove_all(top);
}

// In the user's own folder, which no other user may write, the rule lets a
// new file replace whatever file stands at its name and a file left at
// ".new" go (one of another user's there was put by the administrator):
// the sound file is written as it would be over the user's own.
TEST(FileRule, TheSoundFileGoesWhereTheRuleLetsItInTheUsersOwnFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file is to be had only as root";
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/out.wav";
    for (const std::string &left : {path, path + ".new"}) {
        SCOPED_TRACE(left);
        std::filesystem::remove(path);
        std::ofstream(left) << "left";
        ASSERT_EQ(chown(left.c_str(), OTHERUSER, OTHERUSER), 0);
        CHILDRUNSTRUCT run = runwithrule(writers[2], folder);
        EXPECT_EQ(run.status, 2) << run.said;
        EXPECT_EQ(run.said, "");
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_GT(st.st_size, 44);
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    }
    std::filesystem::remove_all(folder);
}
