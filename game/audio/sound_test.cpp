// The sound manager on the real sound library and the stand-in driver: the
// command table's effects and volumes, the banks, the menu music's
// rotation, the stream's life and the background bank.
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "game/audio/sound.h"
#include "game/audio/soundtest.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/msg.h"
#include "lib/snd/cdstream.h"
#include "tools/datakit/sndstream.h"

namespace {

class SoundManagerThreaded : public SoundManagerTest {
protected:
    // Short menu music, so that a track ends within a test.
    void addfiles(void) override
    {
        KITSTREAMFORMAT f;
        f.chunkframes = 2205;
        std::vector<int16_t> x(2205 * 2, 3000);
        std::vector<uint8_t> music = KIT_BuildStream(f, x);
        ASSERT_TRUE(KIT_WriteBytes(folder + "/music/zodds.asf", music.data(), music.size()));
    }
    void pollasync()
    {
        for (int i = 0; i < 3000 && soundmanager.asyncpending; i++) {
            SOUND_PollBankAsync();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST(SoundScale, HalvesGoUpAndTheDefaultsGiveTheGameItsLevels)
{
    EXPECT_EQ(SOUND_Scale(SOUND_DEFAULTVOLUME, 127), 71); // effects at 127
    EXPECT_EQ(SOUND_Scale(SOUND_DEFAULTVOLUME, 56), 32);  // the crowd ambience
    EXPECT_EQ(SOUND_Scale(0x8000, 1), 1);                 // one half goes up
    EXPECT_EQ(SOUND_Scale(0x10000, 127), 127);
    EXPECT_EQ(SOUND_Scale(SOUND_SPEECHSTREAMSHARE, SOUND_Scale(SOUND_DEFAULTVOLUME, 127)), 43);
}

TEST_F(SoundManagerThreaded, TheCommandTablePlaysItsPatchesAtTheEffectsVolume)
{
    SOUND_Command(SOUNDCMD_LOADBANK, 5); // anything but 1 is the game's bank
    ASSERT_GE(soundmanager.mainbank, 0);
    EXPECT_EQ(sndbanks[soundmanager.mainbank].count, (int)KIT_GameBank().patches.size());
    struct {
        int code;
        std::vector<std::pair<int, int>> want;
    } cases[] = {
        {100, {{64, 71}}}, {101, {{64, 71}}}, {102, {{64, 71}}}, {103, {{65, 71}}},
        {1000, {{5, 36}}}, {1001, {{11, 71}, {2, 71}}}, {1002, {{15, 71}}}, {1003, {{2, 71}}},
        {1004, {{12, 71}}}, {1005, {{12, 71}}}, {1006, {{17, 71}}}, {1007, {{15, 71}}},
        {1008, {{16, 71}}}, {109, {}}, {113, {}}, {121, {}}, {122, {}}, {137, {}}, {1013, {}}, {1020, {}},
    };
    for (const auto &c : cases) {
        SNDstopall();
        tick(2);
        SOUND_Command(c.code, -1);
        std::vector<std::pair<int, int>> got = playing();
        std::sort(got.begin(), got.end());
        std::vector<std::pair<int, int>> want = c.want;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "command " << c.code;
    }
    SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
    EXPECT_EQ(soundmanager.mainbank, -1);
    EXPECT_EQ(SOUND_PlayEffect(5, 127), SND_ERR_ARGUMENT);
}

TEST_F(SoundManagerThreaded, MenuMusicComesRoundInTheOrderZeroTwoOne)
{
    commentaryavailable = 1;
    soundmanager.menutrack = 0;
    SOUND_Command(SOUNDCMD_MENUSOUND, 3);
    ASSERT_EQ(soundmanager.streamsetup, 1);
    std::vector<int> tracks = {soundmanager.menutrack};
    for (int round = 0; round < 3; round++) {
        // Play until the track has run out and the next one is due.
        for (int i = 0; i < 3000 && soundmanager.nexttrack == 0; i++) {
            SOUND_Update();
            iSNDstreamservice(0, 0);
            tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_NE(soundmanager.nexttrack, 0u);
        // Three and a half seconds later the next track starts.
        uint32_t due = soundmanager.nexttrack;
        for (int i = 0; i < 5000 && getticks() < due; i++)
            virtualclockadvance(10);
        ASSERT_GE(getticks(), due);
        SOUND_Update();
        tracks.push_back(soundmanager.menutrack);
    }
    EXPECT_EQ(tracks, (std::vector<int>{0, 2, 1, 0}));
    EXPECT_EQ(SNDstreamgetvol(), 71); // the music at S(music, 127)
}

// Without its bank or its track the game plays on without them; a bank or
// track missing or cut short is named in the log, a whole one is not. A
// folder in a track's place is said as one, not as nothing there.
TEST_F(SoundManagerThreaded, AMissingOrDamagedBankOrTrackIsNamed)
{
    enum { WHOLE, MISSING, THIRD, LASTBYTE, FOLDER, PIPE };
    const struct {
        const char *file;
        int damage;
        const char *says; // "" nothing
    } cases[] = {
        {"sfx/ZSNDBANK.GEN", WHOLE, ""},
        {"sfx/ZSNDBANK.GEN", MISSING, "SOUND_Command - SOUND BANK 'ZSNDBANK.GEN' IS MISSING: NO SOUNDS FROM IT\n"},
        {"sfx/ZSNDBANK.GEN", PIPE, "SOUND_Command - SOUND BANK 'ZSNDBANK.GEN' IS A PIPE, NOT A FILE: NO SOUNDS FROM IT\n"},
        {"sfx/ZSNDBANK.GEN", THIRD, "SOUND_Command - SOUND BANK 'ZSNDBANK.GEN' IS "},
        {"music/zodds.asf", WHOLE, ""},
        {"music/zodds.asf", MISSING, "SOUND_StartStream - STREAM 'zodds.asf' IS MISSING\n"},
        {"music/zodds.asf", FOLDER, "SOUND_StartStream - STREAM 'zodds.asf' IS A FOLDER\n"},
        {"music/zodds.asf", PIPE, "SOUND_StartStream - STREAM 'zodds.asf' IS A PIPE, NOT A FILE\n"},
        {"music/zodds.asf", THIRD, "SOUND_StartStream - STREAM 'zodds.asf' IS DAMAGED"},
        // Said again once a whole track has started in between.
        {"music/zodds.asf", WHOLE, ""},
        {"music/zodds.asf", LASTBYTE, "SOUND_StartStream - STREAM 'zodds.asf' IS DAMAGED"},
    };
    // As in the game, whose system set-up clears the check switch: a load
    // that fails returns nothing instead of ending the program.
    int saved = outputmode, check = checkswitch;
    outputmode = 2;
    checkswitch = 0;
    ASSERT_TRUE(KIT_WriteStreams(folder));
    std::vector<uint8_t> track;
    {
        std::ifstream f(folder + "/music/zodds.asf", std::ios::binary);
        track.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(c.damage));
        ASSERT_TRUE(KIT_WriteSounds(folder));
        ASSERT_TRUE(KIT_WriteBytes(folder + "/music/zodds.asf", track.data(), track.size()));
        std::string path = folder + "/" + c.file;
        uintmax_t size = std::filesystem::file_size(path);
        if (c.damage == MISSING)
            std::filesystem::remove(path);
        else if (c.damage == THIRD)
            std::filesystem::resize_file(path, size / 3);
        else if (c.damage == LASTBYTE)
            std::filesystem::resize_file(path, size - 1);
        else if (c.damage == FOLDER && std::filesystem::remove(path))
            std::filesystem::create_directory(path);
        int otherend = -1; // held, so that a load that would wait for a writer fails here instead
        if (c.damage == PIPE && std::filesystem::remove(path)) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            otherend = open(path.c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(otherend, 0);
        }
        // Loaded twice, as the menus and games do: named once.
        testing::internal::CaptureStdout();
        for (int times = 0; times < 2; times++) {
            if (std::string(c.file).rfind("sfx/", 0) == 0) {
                SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
                SOUND_Command(SOUNDCMD_LOADBANK, 0);
            } else {
                SOUND_Command(SOUNDCMD_OPENSTREAM, 0);
            }
        }
        std::string said = testing::internal::GetCapturedStdout();
        if (otherend >= 0)
            close(otherend);
        SOUND_Command(SOUNDCMD_STOPSTREAM, -1);
        SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
        if (c.damage == FOLDER || c.damage == PIPE)
            std::filesystem::remove(path);
        if (c.says[0] == 0) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(said.find(c.says, said.find(c.says) + 1), std::string::npos) << said;
        }
    }
    outputmode = saved;
    checkswitch = check;
}

TEST_F(SoundManagerThreaded, StoppingTheStreamLetsItGoWithoutSpeech)
{
    commentaryavailable = 0;
    SOUND_Command(SOUNDCMD_MENUSOUND, 0);
    ASSERT_EQ(soundmanager.streamsetup, 1);
    SOUND_Command(SOUNDCMD_STOPSTREAM, -1);
    EXPECT_EQ(soundmanager.streamsetup, 0);
    EXPECT_EQ(soundmanager.stream, nullptr);
    EXPECT_EQ(streamidle(), 1); // no stream, no reader
    // Without speech the archive never opens; ids outside the table, and
    // speech offset -1, do nothing.
    SOUND_Command(SOUNDCMD_OPENSTREAM, 7);
    SOUND_Command(SOUNDCMD_OPENSTREAM, 44);
    SOUND_Command(SOUNDCMD_OPENSTREAM, -5);
    SOUND_Command(SOUNDCMD_QUEUESPEECH, -1);
    EXPECT_EQ(soundmanager.streamsetup, 0);
    EXPECT_STREQ(SOUND_StreamName(44), "");
}

TEST_F(SoundManagerThreaded, TheSpeechArchiveOpensAndQueuesSections)
{
    commentaryavailable = 1;
    KITSTREAMFORMAT f;
    std::vector<uint8_t> archive;
    for (int s = 0; s < 3; s++) {
        std::vector<uint8_t> section = KIT_BuildStream(f, std::vector<int16_t>(2205, (int16_t)(1000 * (s + 1))));
        archive.insert(archive.end(), section.begin(), section.end());
        archive.resize((archive.size() + 255) / 256 * 256, 0);
    }
    ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.big", archive.data(), archive.size()));
    SOUND_Command(SOUNDCMD_OPENSTREAM, 7);
    ASSERT_EQ(soundmanager.streamsetup, 1);
    // Opening the archive reads its first section; the queued one follows.
    SOUND_Command(SOUNDCMD_QUEUESPEECH, (int)(archive.size() / 3));
    for (int i = 0; i < 3000 && SNDstreamqueued() < 2; i++) {
        iSNDstreamservice(0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(SNDstreamqueued(), 2);
    EXPECT_EQ(streamidle(), 1) << "the reader stops at the section's end";
    SOUND_Command(SOUNDCMD_STOPSTREAM, -1);
    EXPECT_EQ(soundmanager.streamsetup, 0);
}

// The announcer's fade at a game's start ramps the sounding speech voice
// only: the phrases queued after its reset sound at the speech level again.
TEST_F(SoundManagerThreaded, TheSpeechFadeLeavesLaterPhrasesTheirLevel)
{
    commentaryavailable = 1;
    KITSTREAMFORMAT f;
    std::vector<uint8_t> archive;
    std::vector<int> offsets;
    for (int s = 0; s < 3; s++) {
        offsets.push_back((int)archive.size());
        std::vector<uint8_t> section = KIT_BuildStream(f, std::vector<int16_t>(22050, 3000));
        archive.insert(archive.end(), section.begin(), section.end());
        archive.resize((archive.size() + 255) / 256 * 256, 0);
    }
    ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.big", archive.data(), archive.size()));
    SOUND_Command(SOUNDCMD_OPENSTREAM, 7);
    ASSERT_EQ(soundmanager.streamsetup, 1);
    auto sounding = [&] {
        for (int i = 0; i < 3000 && SNDstreamvoice() < 0; i++) {
            iSNDstreamservice(0, 0);
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return SNDstreamvoice();
    };
    SOUND_Command(SOUNDCMD_QUEUESPEECH, offsets[1]);
    int voice = sounding();
    ASSERT_GE(voice, 0);
    int level = SNDstreamgetvol();
    ASSERT_GT(level, 0);
    PBP_FadeVoice(30, 0);
    tick(35);
    EXPECT_EQ(SNDgetvol(voice), 0) << "the voice sounding is faded";
    SOUND_StopStreamNow();
    SOUND_Command(SOUNDCMD_QUEUESPEECH, offsets[2]);
    ASSERT_GE(sounding(), 0);
    EXPECT_EQ(SNDstreamgetvol(), level) << "the next phrase at the speech level";
    SOUND_Command(SOUNDCMD_STOPSTREAM, -1);
}

// A clip bank (walk-up music, rally calls) missing, empty, refused or cut
// short is named with what the game does without it, once however often
// the crowd asks for it; a whole one is not named.
TEST_F(SoundManagerThreaded, AMissingOrDamagedClipBankIsNamedOnce)
{
    enum { WHOLE, MISSING, EMPTY, HEADER, THIRD };
    const struct {
        const char *stem;
        int damage;
        const char *says;
    } cases[] = {
        {"RALLY34", WHOLE, ""},
        {"RALLY35", MISSING, "SOUND_PollBankAsync - SOUND BANK 'ZRALLY35.GEN' IS MISSING: THE CLIP IS NOT PLAYED\n"},
        {"HOMER01", EMPTY, "SOUND_PollBankAsync - SOUND BANK 'ZHOMER01.GEN' IS EMPTY: THE CLIP IS NOT PLAYED\n"},
        {"RALLY36", HEADER, "SOUND_PollBankAsync - SOUND BANK 'ZRALLY36.GEN' IS DAMAGED: THE CLIP IS NOT PLAYED\n"},
        {"RALLY37", THIRD,
         "SOUND_PollBankAsync - SOUND BANK 'ZRALLY37.GEN' IS CUT SHORT: THE CLIP PLAYS ONLY WHAT IT HOLDS\n"},
    };
    int saved = outputmode, check = checkswitch;
    outputmode = 2;
    checkswitch = 0;
    ASSERT_TRUE(KIT_WriteStreams(folder));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stem);
        std::string file = "Z" + std::string(c.stem) + ".GEN", path = folder + "/sfx/" + file;
        uintmax_t size = std::filesystem::file_size(path);
        if (c.damage == MISSING)
            std::filesystem::remove(path);
        else if (c.damage == EMPTY)
            std::filesystem::resize_file(path, 0);
        else if (c.damage == HEADER)
            std::filesystem::resize_file(path, 24);
        else if (c.damage == THIRD)
            std::filesystem::resize_file(path, size / 3);
        testing::internal::CaptureStdout();
        for (int again = 0; again < 2; again++) {
            SOUND_FreeAsyncBank();
            ASSERT_EQ(SOUND_LoadBankAsync(INSTALL_SfxPath(file.c_str()).c_str(), 1), 0);
            pollasync();
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
    }
    SOUND_FreeAsyncBank();
    outputmode = saved;
    checkswitch = check;
}

// A bank file filled with other bytes than a bank's (here random ones of
// the bank's own size) is refused by the game before the library sees it:
// the library would end the program on its tag. A bank whose samples are
// of a kind the mixer cannot play (each timbre's compression byte damaged)
// is refused when registered: played, it would end the program at its
// first sound. The file is named with what the game does without it, and
// the game plays on: the game's own bank, the front end's, a clip bank and
// the crowd's bank.
TEST_F(SoundManagerThreaded, ABankFileOfOtherBytesIsNamedAndThePlayGoesOn)
{
    enum { GAMEBANK, FRONTBANK, CLIPBANK, CROWDBANK };
    enum { RANDOM, COMPRESSION };
    const struct {
        const char *file;
        int loader, damage;
        const char *says;
    } cases[] = {
        {"ZSNDBANK.GEN", GAMEBANK, RANDOM,
         "SOUND_Command - SOUND BANK 'ZSNDBANK.GEN' IS DAMAGED (-7): NO SOUNDS FROM IT\n"},
        {"ZRALLY34.GEN", CLIPBANK, RANDOM,
         "SOUND_PollBankAsync - SOUND BANK 'ZRALLY34.GEN' IS DAMAGED: THE CLIP IS NOT PLAYED\n"},
        {"zsndcrwd.gen", CROWDBANK, RANDOM,
         "CROWD_Init - CROWD BANK 'zsndcrwd.gen' IS DAMAGED (-7): NO CROWD AMBIENCE\n"},
        {"ZSNDFRNT.GEN", FRONTBANK, COMPRESSION,
         "SOUND_Command - SOUND BANK 'ZSNDFRNT.GEN' IS DAMAGED (-8): NO SOUNDS FROM IT\n"},
        {"ZSNDBANK.GEN", GAMEBANK, COMPRESSION,
         "SOUND_Command - SOUND BANK 'ZSNDBANK.GEN' IS DAMAGED (-8): NO SOUNDS FROM IT\n"},
        // A clip bank is named once a program: one nothing else here names.
        {"ZDANCE01.GEN", CLIPBANK, COMPRESSION,
         "SOUND_PollBankAsync - SOUND BANK 'ZDANCE01.GEN' IS DAMAGED: THE CLIP IS NOT PLAYED\n"},
        {"zsndcrwd.gen", CROWDBANK, COMPRESSION,
         "CROWD_Init - CROWD BANK 'zsndcrwd.gen' IS DAMAGED (-8): NO CROWD AMBIENCE\n"},
    };
    int saved = outputmode, check = checkswitch;
    outputmode = 2;
    checkswitch = 0;
    FatalHookScope fatal(recordingfatal);
    // The loader run on the file and its first sound played: what it said.
    auto load = [&](const char *file, int loader) {
        testing::internal::CaptureStdout();
        if (loader == GAMEBANK || loader == FRONTBANK) {
            SOUND_Command(SOUNDCMD_LOADBANK, loader == FRONTBANK ? 1 : 0);
            SOUND_PlayEffect(0, 127);
            SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
        } else if (loader == CLIPBANK) {
            EXPECT_EQ(SOUND_LoadBankAsync(INSTALL_SfxPath(file).c_str(), 1), 0);
            pollasync();
            SOUND_PlayAsyncBankPatch(0, 127);
            SOUND_FreeAsyncBank();
        } else {
            const CROWDHOSTSTRUCT *host = crowdhost;
            crowdhost = &crowdhostlibrary;
            CROWD_Init();
            CROWD_Free();
            crowdhost = host;
        }
        return testing::internal::GetCapturedStdout();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(KIT_WriteSounds(folder));
        ASSERT_TRUE(KIT_WriteStreams(folder));
        // Whole, it is named by nobody (and a later damage is news again).
        EXPECT_EQ(load(c.file, c.loader), "");
        std::string path = folder + "/sfx/" + c.file;
        std::vector<uint8_t> bytes((size_t)std::filesystem::file_size(path));
        {
            std::ifstream f(path, std::ios::binary);
            ASSERT_TRUE(f.read(reinterpret_cast<char *>(bytes.data()), (std::streamsize)bytes.size()));
        }
        if (c.damage == RANDOM) {
            uint32_t seed = 12345;
            for (uint8_t &b : bytes) {
                seed = seed * 1103515245u + 12345u;
                b = (uint8_t)(seed >> 16);
            }
        } else {
            // Every fixed patch's timbre: byte 7 of the record tagged "TMpl".
            const char tag[4] = {'T', 'M', 'p', 'l'};
            int timbres = 0;
            for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), tag, tag + 4)) != bytes.end(); at += 4) {
                at[7] = 5;
                timbres++;
            }
            ASSERT_GT(timbres, 0);
        }
        ASSERT_TRUE(KIT_WriteBytes(path, bytes.data(), bytes.size()));
        EXPECT_EQ(load(c.file, c.loader), c.says);
        EXPECT_EQ(fatalrecord().count.load(), 0) << fatalrecord().last;
    }
    outputmode = saved;
    checkswitch = check;
}

TEST_F(SoundManagerThreaded, TheBackgroundBankIsReplacedSafelyAndFailuresEndThePending)
{
    std::string a = INSTALL_SfxPath("ZCNTRY01.GEN"), b = INSTALL_SfxPath("ZROCK01.GEN");
    KITBANKSTRUCT clip = KIT_GameBank();
    std::vector<uint8_t> bank = KIT_BuildBank(clip);
    ASSERT_TRUE(KIT_WriteBytes(folder + "/sfx/ZCNTRY01.GEN", bank.data(), bank.size()));
    ASSERT_TRUE(KIT_WriteBytes(folder + "/sfx/ZROCK01.GEN", bank.data(), bank.size()));

    ASSERT_EQ(SOUND_LoadBankAsync(a.c_str(), 1), 0);
    EXPECT_EQ(SOUND_LoadBankAsync(b.c_str(), 1), -1) << "one load at a time";
    EXPECT_EQ(SOUND_PlayAsyncBankPatch(5, 127), 0) << "nothing plays while it loads";
    pollasync();
    int first = soundmanager.asyncbank;
    ASSERT_GE(first, 0);
    EXPECT_GE(SOUND_PlayAsyncBankPatch(5, 127), 0);

    // The same file in other letters: kept, nothing loads.
    std::string lower = a;
    for (char &ch : lower)
        ch = (char)tolower(ch);
    EXPECT_EQ(SOUND_LoadBankAsync(lower.c_str(), 1), 0);
    EXPECT_EQ(soundmanager.asyncpending, 0);

    // Another file without registering: the old bank still goes before its
    // memory does.
    ASSERT_EQ(SOUND_LoadBankAsync(b.c_str(), 0), 0);
    EXPECT_EQ(sndbanks[first].header, nullptr);
    EXPECT_EQ(soundmanager.asyncbank, -1);
    pollasync();
    EXPECT_NE(SOUND_GetAsyncBank(), nullptr);

    // A missing file ends the load: the next one may start. (The game
    // runs with recoverable failures quiet.)
    checkswitch = 0;
    ASSERT_EQ(SOUND_LoadBankAsync(INSTALL_SfxPath("ZNONE99.GEN").c_str(), 1), 0);
    pollasync();
    EXPECT_EQ(soundmanager.asyncpending, 0);
    EXPECT_EQ(SOUND_GetAsyncBank(), nullptr);
    EXPECT_EQ(SOUND_LoadBankAsync(a.c_str(), 1), 0);
    pollasync();
    EXPECT_GE(soundmanager.asyncbank, 0);
    checkswitch = 1;

    // The crowd's echo of the clip, and its release: the bank goes with
    // its memory.
    int held = soundmanager.asyncbank;
    EXPECT_GE(SOUND_PlayAsyncBankEcho(5, 110, 60), 0);
    SOUND_FreeAsyncBank();
    EXPECT_EQ(sndbanks[held].header, nullptr);
    EXPECT_EQ(SOUND_GetAsyncBank(), nullptr);

    // Once the manager stops no reader runs: a clip load is refused, not
    // fatal.
    SOUND_Command(SOUNDCMD_STOP, 0);
    EXPECT_EQ(SOUND_LoadBankAsync(a.c_str(), 1), -1);
}

} // namespace
