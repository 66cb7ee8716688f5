// The sound driver stand-in on its own: its entries, the frames each serve
// pulls, its configuration, and the audio device sink through SDL's
// headless audio drivers.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/childtest.h"
#include "platform/dynlib.h"
#include "platform/zucsnd.h"

namespace {

// The fill routine: 16-bit stereo frames counting up from 1, never 0.
std::vector<int> fills;
uint16_t nextvalue = 1;
int channelsout = 2, bytespersample = 2;
void fill(void *out, int frames)
{
    fills.push_back(frames);
    uint8_t *p = (uint8_t *)out;
    for (int i = 0; i < frames * channelsout; i++) {
        uint16_t v = nextvalue++;
        if (nextvalue == 0)
            nextvalue = 1;
        if (bytespersample == 2) {
            p[2 * i] = (uint8_t)v;
            p[2 * i + 1] = (uint8_t)(v >> 8);
        } else {
            p[i] = (uint8_t)(v | 1);
        }
    }
}

struct Driver {
    PLATLIB library = platloadlibrary("zucsnd.dll");
    template <typename T> T get(const char *name) { return (T)platgetsymbol(library, name); }
    ZUCSNDVERSIONFUNC version = get<ZUCSNDVERSIONFUNC>("iSNDdllversion_");
    ZUCSNDSETFUNCTIONS setfunctions = get<ZUCSNDSETFUNCTIONS>("iSNDwaveoutsetfunctions_");
    ZUCSNDCAPS caps = get<ZUCSNDCAPS>("iSNDwaveoutcaps_");
    ZUCSNDSTART start = get<ZUCSNDSTART>("iSNDwaveoutstart_");
    ZUCSNDSTOP stop = get<ZUCSNDSTOP>("iSNDwaveoutstop_");
    ZUCSNDSERVE serve = get<ZUCSNDSERVE>("iSNDwaveoutserve_");
    ZUCSNDSERVE directserve = get<ZUCSNDSERVE>("iSNDdirectserve_");
    ZUCSNDCONFIGURE configure = get<ZUCSNDCONFIGURE>("zucsndconfigure");
    ZUCSNDCAPTURE capture = get<ZUCSNDCAPTURE>("zucsndcapture");
    ZUCSNDSTATUS status = get<ZUCSNDSTATUS>("zucsndstatus");
    ZUCSNDRESET reset = get<ZUCSNDRESET>("zucsndreset");
    Driver()
    {
        unsetenv("LB_AUDIO_OUT");
        setenv("LB_PLATFORM", "null", 1);
        fills.clear();
        nextvalue = 1;
        channelsout = 2, bytespersample = 2;
    }
    ~Driver()
    {
        stop();
        reset();
        platfreelibrary(library);
    }
    ZUCSNDSTATUSSTRUCT now()
    {
        ZUCSNDSTATUSSTRUCT s;
        status(&s);
        return s;
    }
};

TEST(Zucsnd, EntriesAndConfiguration)
{
    Driver d;
    ASSERT_NE(d.library, nullptr);
    for (const char *name : {"iSNDdllversion_", "iSNDwaveoutsetfunctions_", "iSNDwaveoutcaps_", "iSNDwaveoutstart_",
                             "iSNDwaveoutstop_", "iSNDwaveoutserve_", "iSNDdirectsetfunctions_", "iSNDdirectcaps_",
                             "iSNDdirectstart_", "iSNDdirectstop_", "iSNDdirectserve_"})
        EXPECT_NE(platgetsymbol(d.library, name), nullptr) << name;
    EXPECT_EQ(d.version(), 0x30000);
    EXPECT_EQ(d.caps(0), 0x23F0F);
    for (int32_t c : {0, -7, 0x804}) {
        d.configure(ZUCSND_WAVEOUT, c, 0);
        EXPECT_EQ(d.caps(0), c);
    }
    d.configure(ZUCSND_WAVEOUT, 0x23F0F, -4);
    d.setfunctions(fill, nullptr, nullptr);
    EXPECT_EQ(d.start(0x808, 0), -4);
    d.serve();
    EXPECT_TRUE(fills.empty()); // a failed start plays nothing
    d.configure(ZUCSND_WAVEOUT, 0x23F0F, 0);
    // Bits other than format, rate and option mean nothing; a second
    // start of the same output changes nothing.
    EXPECT_EQ(d.start(0x808 | 0x10000 | 0x40000, 0), 0);
    EXPECT_EQ(d.start(0x808, 0), 0);
    EXPECT_EQ(d.now().starts, 1u);
    EXPECT_EQ(d.now().mode, 0x808);
    EXPECT_STREQ(d.now().sink, "discard");
    d.directserve(); // the other family is not running
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(d.stop(), 0);
    EXPECT_EQ(d.now().mode, -1);
    d.serve();
    EXPECT_TRUE(fills.empty());
}

TEST(Zucsnd, EachServePullsTheRateInSixteens)
{
    struct {
        int32_t mode;
        int rate;
    } cases[] = {{0x2008, 44100}, {0x808, 22050}, {0x204, 11025}, {0x101, 8000}, {0x1002, 32000}};
    for (auto c : cases) {
        Driver d;
        d.setfunctions(fill, nullptr, nullptr);
        ASSERT_EQ(d.start(c.mode, 0), 0);
        int total = 0;
        for (int i = 0; i < 100; i++) {
            d.serve();
            ASSERT_EQ(fills.back() % 16, 0);
            total += fills.back();
            // Never more than 15 frames behind the clock, never ahead.
            int due = c.rate * (i + 1) / 100;
            ASSERT_LE(total, due);
            ASSERT_GT(total, due - 16);
        }
        EXPECT_EQ(d.now().frames, (uint64_t)total);
    }
}

std::vector<uint8_t> slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Zucsnd, WavFileKeepsEveryStartOfTheSameOutput)
{
    std::string path = ::testing::TempDir() + "zucsnd_out.wav";
    Driver d;
    setenv("LB_AUDIO_OUT", path.c_str(), 1);
    channelsout = 1, bytespersample = 1;
    d.setfunctions(fill, nullptr, nullptr);
    ASSERT_EQ(d.start(0x201, 0), 0); // 8-bit mono, 11025 Hz
    EXPECT_STREQ(d.now().sink, "wav");
    d.serve();
    d.stop();
    ASSERT_EQ(d.start(0x201, 0), 0);
    d.serve();
    d.stop();
    unsetenv("LB_AUDIO_OUT");
    std::vector<uint8_t> wav = slurp(path);
    int frames = fills[0] + fills[1];
    ASSERT_EQ(wav.size(), 44u + (size_t)frames);
    auto le32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
    auto le16 = [&](size_t at) { return wav[at] | wav[at + 1] << 8; };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(le32(4), (int)wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le16(20), 1);
    EXPECT_EQ(le16(22), 1);
    EXPECT_EQ(le32(24), 11025);
    EXPECT_EQ(le32(28), 11025);
    EXPECT_EQ(le16(32), 1);
    EXPECT_EQ(le16(34), 8);
    EXPECT_EQ(le32(40), frames);
    EXPECT_EQ(wav[44], 1);
    EXPECT_EQ(wav[45], 3);
    remove(path.c_str());
}

TEST(Zucsnd, UnwritableWavFileIsReported)
{
    static std::string reported;
    struct Fatal {
        static void report(const char *format, ...)
        {
            char text[512];
            va_list args;
            va_start(args, format);
            vsnprintf(text, sizeof text, format, args);
            va_end(args);
            reported = text;
        }
    };
    Driver d;
    setenv("LB_AUDIO_OUT", "/nonexistent-folder/x.wav", 1);
    d.setfunctions(fill, Fatal::report, nullptr);
    EXPECT_LT(d.start(0x808, 0), 0);
    unsetenv("LB_AUDIO_OUT");
    EXPECT_EQ(reported, "zucsnd - CANNOT WRITE THE SOUND FILE '/nonexistent-folder/x.wav': NO SUCH FILE OR DIRECTORY\n");
}

// The driver's fatal routine in a copy of the test: the message on standard
// error, as the program's would say it.
int reports;
void reporttostderr(const char *format, ...)
{
    reports++;
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}

std::string makefolder(void)
{
    char name[] = "/tmp/lbwavXXXXXX";
    return mkdtemp(name) != nullptr ? name : "";
}

// LB_AUDIO_OUT naming what is no plain file: the start fails at once with
// the file named, never waiting on a pipe nobody reads or pouring the sound
// into a device (/dev/full takes nothing, and would have lost it unsaid).
TEST(Zucsnd, ASoundFileThatIsNoPlainFileIsRefusedWithoutWaiting)
{
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(mkfifo((folder + "/pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(symlink((folder + "/gone/x.wav").c_str(), (folder + "/link.wav").c_str()), 0);
    struct {
        std::string path;
        const char *fault;
    } cases[] = {
        {folder + "/pipe.wav", "IS A PIPE, NOT A FILE"},
        {"/dev/full", "IS A DEVICE, NOT A FILE"},
        {folder, "IS A FOLDER"},
        {folder + "/link.wav", "IS A LINK TO NOTHING, NOT A FILE"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.path);
        CHILDRUNSTRUCT run = runinchild([&] {
            Driver d;
            setenv("LB_AUDIO_OUT", c.path.c_str(), 1);
            d.setfunctions(fill, reporttostderr, nullptr);
            return d.start(0x808, 0) < 0 ? 1 : 0;
        });
        EXPECT_EQ(run.status, 1) << run.said; // the start failed
        EXPECT_EQ(run.said, "zucsnd - CANNOT WRITE THE SOUND FILE '" + c.path + "': " + c.fault + "\n");
    }
    std::filesystem::remove_all(folder);
}

// What stands at the sound file's name is never written through: a link
// (to a file of the user's own, or to a file nothing else writes) is
// replaced by the new file, and another user's file is left as it is, the
// start failing with it named. Nothing is left beside the name.
TEST(Zucsnd, TheSoundFileIsWrittenNewNeverThroughWhatStandsAtItsName)
{
    enum { OTHERUSER = 65533 };
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/out.wav", victim = folder + "/victim";
    struct {
        const char *what;
        bool link;
        int status;
        std::string said;
    } cases[] = {
        {"a link to a file", true, 0, ""},
        {"another user's file", false, 1,
         "zucsnd - CANNOT WRITE THE SOUND FILE '" + path + "': IT BELONGS TO ANOTHER USER, AND IS LEFT AS IT IS\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.link && geteuid() != 0) {
            std::cout << "  (not run as root: no file of another user can be made)\n";
            continue;
        }
        std::filesystem::remove(path);
        std::ofstream(victim) << "not sound";
        if (c.link)
            ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
        else
            ASSERT_TRUE(std::filesystem::copy_file(victim, path) && chown(path.c_str(), OTHERUSER, OTHERUSER) == 0);
        CHILDRUNSTRUCT run = runinchild([&] {
            Driver d;
            setenv("LB_AUDIO_OUT", path.c_str(), 1);
            d.setfunctions(fill, reporttostderr, nullptr);
            if (d.start(0x808, 0) < 0)
                return 1;
            d.serve();
            d.stop();
            return 0;
        });
        EXPECT_EQ(run.status, c.status) << run.said;
        EXPECT_EQ(run.said, c.said);
        EXPECT_EQ(slurp(victim), std::vector<uint8_t>({'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'}));
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        if (c.status == 0) {
            std::vector<uint8_t> wav = slurp(path);
            ASSERT_GT(wav.size(), 44u);
            EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        } else {
            EXPECT_EQ(st.st_uid, (uid_t)OTHERUSER);
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".new")));
    }
    std::filesystem::remove_all(folder);
}

// A sound file that stops taking bytes (a full disk; here a file-size limit
// of the copy's) is named once through the fatal routine at the serve that
// met it, and nothing more is written after it; one whose last bytes are
// lost when the program ends (no serve is left to say it) is named then,
// and the program ends as a failure whatever status it was ending with.
TEST(Zucsnd, ASoundFileThatCannotBeWrittenIsNamedAndFailsTheRun)
{
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/out.wav";
    std::string lost = "zucsnd - CANNOT WRITE THE SOUND FILE '" + path + "': FILE TOO LARGE\n";
    // 22050 Hz 16-bit stereo: a serve brings about 880 bytes, which the
    // file's buffer holds until the next header (every 50 writes) or the end.
    struct {
        const char *what;
        rlim_t limit;
        int serves;
        int status;
        std::string said;
    } cases[] = {
        {"room for all", RLIM_INFINITY, 60, 0, ""},
        {"full during the game", 8192, 60, 3, lost},
        {"full at the end", 1024, 2, 1, lost},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        remove(path.c_str());
        CHILDRUNSTRUCT run = runinchild([&] {
            signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the copy
            rlimit limit = {c.limit, c.limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            Driver d;
            setenv("LB_AUDIO_OUT", path.c_str(), 1);
            d.setfunctions(fill, reporttostderr, nullptr);
            if (d.start(0x808, 0) < 0)
                return 2;
            for (int i = 0; i < c.serves; i++)
                d.serve();
            // A report at a serve (a test's fatal routine returns) ends
            // this run 3, which the end leaves as it is; else it ends 0.
            exit(reports > 0 ? 3 : 0);
        });
        EXPECT_EQ(run.status, c.status) << run.said;
        EXPECT_EQ(run.said, c.said);
        std::vector<uint8_t> wav = slurp(path);
        if (c.limit == RLIM_INFINITY) {
            // Every frame served is there, and the header says so.
            ASSERT_GT(wav.size(), 44u + (size_t)(c.serves - 1) * 880);
            EXPECT_EQ(wav[40] | wav[41] << 8 | wav[42] << 16 | wav[43] << 24, (int)wav.size() - 44);
        } else {
            EXPECT_LE(wav.size(), (size_t)c.limit);
        }
    }
    std::filesystem::remove_all(folder);
}

// A program that ends without its exit functions, by quick_exit (the
// window's backend does when the display is lost), finishes its sound
// file all the same: the header counts every byte written. It counted
// those of its last update, made every 50 writes.
TEST(Zucsnd, AQuickEndFinishesTheSoundFile)
{
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/out.wav";
    CHILDRUNSTRUCT run = runinchild([&] {
        Driver d;
        setenv("LB_AUDIO_OUT", path.c_str(), 1);
        d.setfunctions(fill, reporttostderr, nullptr);
        if (d.start(0x808, 0) < 0)
            return 2;
        for (int i = 0; i < 70; i++) // past one update of the header
            d.serve();
        quick_exit(1);
    });
    EXPECT_EQ(run.status, 1) << run.said;
    std::vector<uint8_t> wav = slurp(path);
    ASSERT_GT(wav.size(), 44u + 69u * 880);
    EXPECT_EQ(wav[40] | wav[41] << 8 | wav[42] << 16 | wav[43] << 24, (int)wav.size() - 44);
    EXPECT_EQ(wav[4] | wav[5] << 8 | wav[6] << 16 | wav[7] << 24, (int)wav.size() - 8);
    std::filesystem::remove_all(folder);
}

#ifdef ZUCSND_SDL
// The device sink on SDL's "disk" driver, which writes what the device
// callback gave it into a file: every frame served arrives, in order, with
// silence only where the device ran ahead of the serves.
TEST(ZucsndThreaded, DeviceSinkPlaysWhatWasServed)
{
    std::string path = ::testing::TempDir() + "zucsnd_disk.raw";
    remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    std::vector<uint16_t> served;
    {
        Driver d;
        setenv("LB_PLATFORM", "sdl", 1);
        d.setfunctions(fill, nullptr, nullptr);
        ASSERT_EQ(d.start(0x808, 0), 0);
        ASSERT_STREQ(d.now().sink, "sdl");
        for (int i = 0; i < 50; i++) {
            d.serve();
            usleep(2000);
        }
        usleep(100000);
        d.stop();
        for (uint32_t v = 1; v < nextvalue; v++)
            served.push_back((uint16_t)v);
    }
    std::vector<uint8_t> raw = slurp(path);
    std::vector<uint16_t> heard;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        uint16_t v = (uint16_t)(raw[i] | raw[i + 1] << 8);
        if (v != 0)
            heard.push_back(v);
    }
    ASSERT_FALSE(heard.empty());
    ASSERT_LE(heard.size(), served.size());
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), served.begin()));
    // The device took most of what was served before it was closed.
    EXPECT_GT(heard.size(), served.size() / 2);
    remove(path.c_str());
}

// No audio device to be had (no sound card, or SDL_AUDIODRIVER naming a
// driver there is not): the sound is mixed and dropped, and the player is
// told so once, with SDL's reason, however often the game starts its
// sound again (at every game).
TEST(Zucsnd, NoAudioDeviceIsSaidOnce)
{
    CHILDRUNSTRUCT run = runinchild([] {
        setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
        Driver d;
        setenv("LB_PLATFORM", "sdl", 1);
        d.setfunctions(fill, nullptr, nullptr);
        for (int start = 0; start < 3; start++) {
            if (d.start(0x808, 0) != 0 || strcmp(d.now().sink, "discard") != 0)
                return 2;
            d.serve();
            d.stop();
        }
        return fills.size() == 3 ? 0 : 3;
    });
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_TRUE(std::regex_match(run.said, std::regex("zucsnd - NO AUDIO DEVICE \\(.*nosuchdriver.*\\): "
                                                      "THE GAME PLAYS WITHOUT SOUND\n")))
        << run.said;
}

// The "dummy" driver consumes nothing: serves never wait for it.
TEST(ZucsndThreaded, DeviceSinkNeverHoldsUpTheServer)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Driver d;
    setenv("LB_PLATFORM", "sdl", 1);
    d.setfunctions(fill, nullptr, nullptr);
    ASSERT_EQ(d.start(0x2008, 0), 0);
    ASSERT_STREQ(d.now().sink, "sdl");
    for (int i = 0; i < 1000; i++) // ten seconds of sound, far past the ring
        d.serve();
    EXPECT_EQ(d.now().serves, 1000u);
    d.stop();
}
#endif

} // namespace
