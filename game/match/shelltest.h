// Test support for the shell: the kit's data set in a fresh folder made
// current, a machine of the test's choosing (disk, CD-ROM, colours, memory),
// the virtual clock, and a way to run the program itself.
#ifndef GAME_MATCH_SHELLTEST_H
#define GAME_MATCH_SHELLTEST_H

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "lib/sys/display.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/probe.h"
#include "tools/datakit/testkit.h"

// The machine a test plays.
struct SHELLMACHINE {
    uint64_t freedisk = 1ull << 40;
    int cdrom = 0;
    int colourdepth = 32;
    MEMSTATUSSTRUCT memory = {1ull << 32, 1ull << 31, 0};
};
inline SHELLMACHINE &shellmachine()
{
    static SHELLMACHINE m;
    return m;
}
inline uint64_t fakefreedisk(const char *)
{
    return shellmachine().freedisk;
}
inline int fakecdrom(const char *)
{
    return shellmachine().cdrom;
}
inline int fakecolourdepth(void)
{
    return shellmachine().colourdepth;
}
inline int fakememory(MEMSTATUSSTRUCT *status)
{
    *status = shellmachine().memory;
    return 1;
}

// A whole program's folder: the kit's data, its output (a game's WAV and
// frames run to hundreds of megabytes), removed when the test program ends,
// whether or not the test passed.
struct MADEFOLDERSSTRUCT {
    std::vector<std::string> paths;
    ~MADEFOLDERSSTRUCT()
    {
        std::error_code ec;
        for (const std::string &path : paths)
            std::filesystem::remove_all(path, ec);
    }
};
inline std::string makefolder(const char *stem)
{
    static MADEFOLDERSSTRUCT made;
    std::string folder = maketempfolder(stem);
    if (!folder.empty())
        made.paths.push_back(folder);
    return folder;
}

// Where the programs are: LB_BIN_DIR, else beside the test binary.
inline std::string bindir(void)
{
    const char *dir = getenv("LB_BIN_DIR");
    if (dir != nullptr && dir[0] != 0)
        return dir;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

class ShellFolder : public TempFolderTest {
public:
    FatalHookScope fatal; // a fatal report fails the test

    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        ASSERT_TRUE(platclockselect("virtual"));
        virtualclockreset(0, 0);
        platmsgboxreset();
        shellmachine() = SHELLMACHINE{};
        platprobe = PLATPROBESTRUCT{fakefreedisk, fakecdrom, fakecolourdepth};
        memstatusreader = fakememory;
    }

    void TearDown() override
    {
        // The display a start-up opened goes as at the program's exit: its
        // window, its mode list and its pages do not reach the next test.
        restoregraphics();
        stoptimer();
        platprobereset();
        memstatusreader = readmeminfo;
        leavefolder();
    }

    // The folder of an install.dat key in the kit's data set.
    std::string kitfolder(const char *key) const
    {
        for (const KITFOLDERSTRUCT &k : kitfolders)
            if (std::string(k.key) == key)
                return folder + "/" + k.folder;
        return folder;
    }
};

// Runs the program (or another of the build's, with its arguments) in dir
// with extra environment words; its exit status
// (-1 when it did not exit) and its standard output and error.
struct PROGRAMRUN {
    int status;
    std::string output;
};
inline PROGRAMRUN runprogram(const std::string &dir, const std::string &environment,
                             const std::string &program = "lb99_w")
{
    // Headless unless the test asks for a platform.
    std::string platform = environment.find("LB_PLATFORM=") == std::string::npos ? "LB_PLATFORM=null " : "";
    std::string command = "cd '" + dir + "' && env " + platform + environment + " '" + bindir() +
                          "/" + program + "' 2>&1";
    PROGRAMRUN run{-1, ""};
    FILE *p = popen(command.c_str(), "r");
    if (p == nullptr)
        return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, p)) > 0)
        run.output.append(chunk, n);
    int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// lb99_w started in folder as a player starts it, its output (standard
// output and error) into the folder's "output.txt", its lock in the
// folder. Each word of environment "NAME=value" sets a variable, a bare
// "NAME" removes one; by default the platform and the clock are the
// program's own choice (with a display, the window on the real clock).
// Each standard stream listed in streams goes to its path instead, or is
// closed where the path is empty; a path "/dev/fd/N" hands on the test's
// own descriptor N (a pipe's end, say) as it is. command runs another of
// the build's programs, with its arguments.
inline pid_t startprogram(const std::string &folder,
                          const std::vector<std::string> &environment = {"LB_PLATFORM", "LB_CLOCK"},
                          const std::vector<std::pair<int, std::string>> &streams = {},
                          const std::vector<std::string> &command = {"lb99_w"})
{
    std::string program = bindir() + "/" + command[0], log = folder + "/output.txt";
    std::vector<char *> words;
    words.push_back(program.data());
    for (size_t i = 1; i < command.size(); i++)
        words.push_back(const_cast<char *>(command[i].c_str()));
    words.push_back(nullptr);
    unlink(log.c_str()); // an earlier run's output is no sign of this one's
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        if (out > 2)
            close(out);
        for (const auto &[stream, path] : streams) {
            close(stream);
            if (path.empty())
                continue;
            int given = path.rfind("/dev/fd/", 0) == 0
                            ? dup2(atoi(path.c_str() + 8), stream)
                            : open(path.c_str(), stream == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (given != stream)
                _exit(126);
        }
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        for (const std::string &word : environment) {
            size_t equals = word.find('=');
            if (equals == std::string::npos)
                unsetenv(word.c_str());
            else
                setenv(word.substr(0, equals).c_str(), word.c_str() + equals + 1, 1);
        }
        execv(program.c_str(), words.data());
        _exit(127);
    }
    return pid;
}

// What the program has printed so far.
inline std::string programoutput(const std::string &folder)
{
    std::stringstream text;
    text << std::ifstream(folder + "/output.txt").rdbuf();
    return text.str();
}

// Waits until the program has printed text (its sign that it is where the
// test wants it): 1; or 0 once it has ended without (its wait status in
// *status), or when a run far longer than any test's has not printed it
// (it is then killed; *status -1).
inline int awaitoutput(pid_t pid, const std::string &folder, const std::string &text, int *status)
{
    for (int i = 0; i < 12000; i++) {
        if (programoutput(folder).find(text) != std::string::npos)
            return 1;
        if (waitpid(pid, status, WNOHANG) == pid)
            return 0;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    *status = -1;
    return 0;
}

// Sends the program a signal (SIGTERM: the desktop closing it; SIGINT:
// Ctrl+C; 0: none, only the wait): its wait status once it has ended, or
// -1 when it had not ended within seconds (it is then killed).
inline int stopprogram(pid_t pid, int signal, int seconds)
{
    kill(pid, signal);
    for (int i = 0; i < seconds * 100; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A fresh folder (named from prefix) holding the kit's data set and the
// input script text as the file name: the folder and the script's path.
inline void kitandscript(const std::string &prefix, const std::string &text, const std::string &name,
                         std::string *folder, std::string *script)
{
    *folder = makefolder(prefix.c_str());
    ASSERT_TRUE(KIT_WriteTestKit(*folder, bindir()));
    *script = *folder + "/" + name;
    FILE *f = fopen(script->c_str(), "w");
    ASSERT_NE(f, nullptr) << *script;
    fputs(text.c_str(), f);
    fclose(f);
}

// A script of tools/harness/scripts, read from the source tree.
inline std::string harnessscript(const char *name)
{
    const char *source = getenv("LB_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/tools/harness/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// Damages every menu track of the kit in folder: the fifth data chunk's tag
// becomes one no stream has, so the streamer's service reports a fatal
// parse error (inside the sound lock) half a second into the menu music.
inline void damagemenumusic(const std::string &folder)
{
    for (const auto &entry : std::filesystem::directory_iterator(folder + "/music")) {
        std::string path = entry.path().string();
        FILE *f = fopen(path.c_str(), "r+b");
        if (f == nullptr)
            continue;
        std::vector<unsigned char> b(4096 * 8);
        b.resize(fread(b.data(), 1, b.size(), f));
        size_t at = 0;
        for (int data = 0; at + 8 <= b.size();) {
            if (b[at] == 'S' && b[at + 1] == 'C' && b[at + 2] == 'D' && b[at + 3] == 'l' && ++data == 5) {
                fseek(f, (long)at, SEEK_SET);
                fwrite("XXXX", 1, 4, f);
                break;
            }
            size_t size = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16;
            if (size < 8)
                break;
            at += size;
        }
        fclose(f);
    }
}

// The start-up steps a trace shows, in order.
// An input script through the kit's menus to a one-inning computer game:
// QUICK START, NEXT on the clubs and the user mode, the game options four
// steps down to one inning, the keyboard off the home club, PLAY; after
// the game NEXT on its box score, then QUIT, YES and a key end the program. Written into the folder;
// its path.
inline std::string writeoneinningscript(const std::string &folder)
{
    auto click = [](int x, int y) {
        return "wait 100\nmove " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\nbuttons 1\nwait 5\nbuttons 0\n";
    };
    std::string text = click(190, 132) + click(540, 438) + click(540, 438) + click(390, 424);
    for (int i = 0; i < 4; i++)
        text += click(36, 130);
    text += click(540, 438) + click(326, 130) + click(540, 460) + click(540, 438) + click(400, 438) + click(244, 274) +
            "wait 100\npress 28\n";
    std::string path = folder + "/oneinning.input";
    if (FILE *f = fopen(path.c_str(), "w")) {
        fputs(text.c_str(), f);
        fclose(f);
    }
    return path;
}

inline std::vector<int> tracedsteps(const std::string &trace)
{
    std::vector<int> steps;
    size_t at = 0;
    const std::string mark = "GAME_Main - STEP ";
    while ((at = trace.find(mark, at)) != std::string::npos) {
        at += mark.size();
        steps.push_back(atoi(trace.c_str() + at));
    }
    return steps;
}

#endif
