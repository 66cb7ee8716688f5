// The crowd on its real threads: the secondary timer services the queue
// while the game thread sends events, through the real sound library and
// mixer into the sound driver's WAV file, on the virtual clock; and the
// timer's reads of the game while the game thread writes it, on the real
// clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/audio/crowd.h"
#include "game/audio/crowdtest.h"
#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/timer.h"
#include "lib/sys/wintest.h"
#include "platform/clock.h"
#include "tools/datakit/sndbank.h"

namespace {

int gamebank = -1;
CROWDHOSTSTRUCT withgamebank;

int32_t crowdticks(void)
{
    CROWDHOLD hold;
    return crowdqueue.tickcount;
}

// Moves the virtual clock on by n crowd ticks, one at a time: each waits
// (a while at most: a step of the clock may bring no timer event) for the
// secondary timer to have serviced the crowd, whose wakes would merge were
// the clock to run ahead, and for the sound server to have mixed the tick.
// Each tick is also a frame of the game thread: the flow state moves
// between the wait for the pitch and the delivery, written without a lock
// as the game writes it, and the frame ends with CROWD_Update.
void play(uint32_t ticks)
{
    for (uint32_t i = 0; i < ticks; i++) {
        gamestate.flowstate = gamestate.flowstate == FLOW_DELIVERY ? FLOW_BATTERUP : FLOW_DELIVERY;
        CROWD_Update();
        int32_t crowd = crowdticks();
        uint32_t server = sndstate.serverticks.load();
        virtualclockadvance(10);
        for (int wait = 0; wait < 200 && crowdticks() == crowd; wait++)
            sleepms(1);
        for (int wait = 0; wait < 200 && (sndstate.serverticks.load() == server || sndstate.inserver.load()); wait++) {
            // A server call that found the sound lock held waits for the
            // next release of the lock: release it once here.
            iSNDlock();
            iSNDunlock();
            sleepms(1);
        }
    }
}

int32_t level(void)
{
    CROWDHOLD hold;
    return crowdstate.level;
}

// RMS of the 16-bit samples of a WAV file between two times in seconds,
// as a fraction of full scale.
double rms(const std::vector<uint8_t> &wav, double from, double to)
{
    auto le32 = [&](size_t at) { return (uint32_t)(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24); };
    auto le16 = [&](size_t at) { return (uint32_t)(wav[at] | wav[at + 1] << 8); };
    uint32_t channels = le16(22), rate = le32(24), bits = le16(34);
    if (bits != 16 || wav.size() < 44)
        return -1;
    size_t frame = 2 * channels, first = 44 + (size_t)(from * rate) * frame, last = 44 + (size_t)(to * rate) * frame;
    last = last < wav.size() ? last : wav.size();
    double sum = 0;
    size_t n = 0;
    for (size_t at = first; at + 1 < last; at += 2, n++) {
        double s = (int16_t)le16(at) / 32768.0;
        sum += s * s;
    }
    return n ? std::sqrt(sum / (double)n) : 0;
}

TEST(CrowdThreadedTest, AGameOfCrowdEventsThroughTheMixerIntoAWavFile)
{
    std::string root = ::testing::TempDir() + "crowdthreaded";
    std::string wavpath = root + "/crowd.wav";
    ASSERT_EQ(system(("mkdir -p " + root + "/sfx").c_str()), 0);
    ASSERT_EQ(KIT_WriteSounds(root), 1);
    snprintf(installpaths.paths[INSTALLKEY_SFX], INSTALL_PATHBYTES, "%s/sfx", root.c_str());
    checkswitch = 0;
    ASSERT_GT(initmem(), 0);

    setenv("LB_AUDIO_OUT", wavpath.c_str(), 1);
    platclock = &platclockvirtual;
    virtualclockreset(1000, 1);
    inittimer(100);
    ASSERT_GT(openandsettle(640, 480, 0), 1u);
    ASSERT_EQ(SNDinit(-1, -1), 0);

    // The sound manager's in-game bank.
    void *bankimage = loadfile(INSTALL_SfxPath("ZSNDBANK.GEN").c_str(), 0);
    ASSERT_NE(bankimage, nullptr);
    ASSERT_GE(SNDbankadd(&gamebank, bankimage, blocksize(bankimage)), 0);
    withgamebank = crowdhostlibrary;
    withgamebank.mainbank = [] { return gamebank; };
    crowdhost = &withgamebank;

    // A home batter in the first inning of a tied exhibition game.
    static ACTORSTRUCT batter{};
    static PLAYERCARDSTRUCT card{};
    PLAYERDB_SetCardField(&card, 14, 1);
    batter.card = &card;
    gamestate = GAMESTATESTRUCT{};
    gamestate.batter = &batter;
    gamestate.play.b[PLAY_INNING] = 1;
    gamestate.play.b[PLAY_INNINGS] = 9;
    gamestate.play.b[PLAY_BATTINGSIDE] = 0;
    gamestate.flowstate = FLOW_BATTERUP;
    gamestate.ball.velocity16[2] = 20 << 16; // a hard drive, 51 mph
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    soundoptions.crowd = SOUND_DEFAULTVOLUME;
    soundoptions.effects = SOUND_DEFAULTVOLUME;
    seedrandom(3);

    CROWD_Init();
    CROWD_StartGame();
    CROWDEVENT_IntroCheer();
    play(600); // 0-6 s: the opening cues, organ and horns
    CROWDEVENT_PlayBall();
    for (int pitch = 0; pitch < 2; pitch++) { // 6-10 s: two pitches taken
        CROWDEVENT_PitchRelease();
        play(60);
        CROWDEVENT_UmpireCall();
        CROWDEVENT_Ball();
        play(140);
    }
    int32_t before = level();
    CROWDEVENT_BatterUp(); // 10 s: the home run
    play(100);
    CROWDEVENT_PitchRelease();
    play(50);
    CROWDEVENT_Swing();
    CROWDEVENT_BallHit();
    CROWDEVENT_LongBall();
    play(100);
    CROWDEVENT_HomeRun();
    CROWDEVENT_RunScores();
    play(300);
    int32_t after = level();
    gamestate.play.b[PLAY_INNING] = 2; // the next inning, read by the pause's target
    CROWD_Pause(); // 15.5 s: the pause menu
    play(100);
    CROWD_Resume();
    play(350); // to 20 s
    CROWD_Free();

    SNDrestore();
    stoptimer();
    closemainwindow();
    unsetenv("LB_AUDIO_OUT");
    crowdhost = &crowdhostlibrary;
    installpaths.paths[INSTALLKEY_SFX][0] = 0;
    freememadr(bankimage);

    EXPECT_GT(after, before) << "the home run raises the crowd";
    std::ifstream in(wavpath, std::ios::binary);
    std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(wav.size(), 44u);
    double quiet = rms(wav, 7.0, 9.5), loud = rms(wav, 11.5, 15.0);
    printf("crowd WAV %s: RMS 7-9.5 s %.4f, 11.5-15 s %.4f; level %d before, %d after\n", wavpath.c_str(), quiet,
           loud, before, after);
    EXPECT_GT(quiet, 0.005) << "the ambience sounds between pitches";
    EXPECT_GT(loud, quiet) << "the home run is louder";
}

// The game thread writes the flow state and the inning as a game does,
// without a lock, frame after frame, while the secondary timer runs the
// level action and queued target resets on its own pace: the timer reads
// only what each frame published (ThreadSanitizer reports any read of the
// block itself). The crowd talks to a recording host; only the timer is
// real.
TEST(CrowdThreadedTest, TheTimerReadsTheGameOnlyAsEachFramePublishesIt)
{
    checkswitch = 0;
    static CROWDHOSTSTRUCT host;
    host = crowdhostrecording;
    host.addtimer = addwintimer;
    host.removetimer = removewintimer;
    crowdhost = &host;
    crowdrecorder = CROWDRECORDER{};
    const PLATCLOCKSTRUCT *keptclock = platclock;
    platclock = &platclockreal;
    inittimer(100);
    gamestate = GAMESTATESTRUCT{};
    gamestate.play.b[PLAY_INNING] = 1;
    gamestate.play.b[PLAY_INNINGS] = 9;
    gamestate.flowstate = FLOW_GAMESTART;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    CROWD_Init();
    CROWD_StartGame();
    for (int32_t ticks = 5; ticks <= 40; ticks += 5)
        CROWD_Schedule(ticks, CROWD_ResetTarget, 0, 0, 0);

    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (int frame = 0; std::chrono::steady_clock::now() < until; frame++) {
        gamestate.flowstate = (uint8_t)(frame % 2 ? FLOW_DELIVERY : FLOW_BATTERUP);
        gamestate.play.b[PLAY_INNING] = (uint8_t)(1 + frame % 9);
        CROWD_Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    gamestate.play.b[PLAY_INNING] = 9;
    CROWD_Update();
    gamestate.play.b[PLAY_INNING] = 1; // written after the last frame: never seen
    CROWD_Schedule(0, CROWD_ResetTarget, 0, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int32_t ticks, target;
    {
        CROWDHOLD hold;
        ticks = crowdqueue.tickcount;
        target = crowdstate.target;
    }
    CROWD_Free();
    stoptimer();
    crowdhost = &crowdhostlibrary;
    platclock = keptclock;
    EXPECT_GT(ticks, 40) << "the timer served the queue meanwhile";
    EXPECT_EQ(target, 160) << "160 x 9 / 9, as the last frame published";
}

} // namespace
