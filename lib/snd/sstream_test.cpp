// The audio streamer on the stand-in driver with a real CD stream reader:
// what it plays is what the file holds, it rides out an underrun on the
// same voice, drains and restarts at a format change, and refuses a
// nineteenth file.
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/sndtest.h"
#include "lib/sys/iocoord.h"
#include "tools/datakit/sndbank.h"
#include "tools/datakit/sndstream.h"

namespace {

class StreamerThreaded : public SoundLibraryTest {
protected:
    std::string folder, previous;
    CDSTREAMSTRUCT *stream = nullptr;
    void SetUp() override
    {
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        folder = maketempfolder("lbstream");
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_NE(initmem(), 0);
        SoundLibraryTest::SetUp();
        setstreamblocks(32);
        stream = newcdstream(65536, 2048, 0);
        SNDPLAYDEFSTRUCT d;
        SNDplaysetdef(&d);
        ASSERT_EQ(SNDstreamsetup(stream, &d), 0);
    }
    void TearDown() override
    {
        SNDstreamrestore();
        delstream(stream);
        SoundLibraryTest::TearDown();
        exitmem();
        if (chdir(previous.c_str()) == 0)
            std::filesystem::remove_all(folder);
    }
    // Runs the streamer's service until the condition holds (the reader
    // works on its own thread meanwhile).
    template <typename F> bool serve(F done)
    {
        for (int i = 0; i < 3000; i++) {
            iSNDstreamservice(0, 0);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // n server ticks, the service once before each, as the game's loops do.
    void play(int n)
    {
        for (int i = 0; i < n; i++) {
            iSNDstreamservice(0, 0);
            tick();
        }
    }
    int voice()
    {
        int slot = -1;
        for (int s = 0; s < SND_VOICES; s++)
            if (sndvoices[s].state != 0 && sndchannels[s].compression != 99 && sndvoices[s].bank == -1)
                slot = s;
        return slot;
    }
};

// A tone at the stand-in's own rate, starting at its peak, so that the
// first sample the voice plays is easy to find.
std::vector<int16_t> tone(int frames, double hz, int rate = 22050, int amplitude = 12000)
{
    std::vector<int16_t> x((size_t)frames);
    for (int i = 0; i < frames; i++)
        x[(size_t)i] = (int16_t)std::lrint(amplitude * std::cos(2.0 * M_PI * hz * i / rate));
    return x;
}

void writestream(const char *name, const KITSTREAMFORMAT &f, const std::vector<int16_t> &x)
{
    std::vector<uint8_t> bytes = KIT_BuildStream(f, x);
    FILE *o = fopen(name, "wb");
    fwrite(bytes.data(), 1, bytes.size(), o);
    fclose(o);
}

// IMA ADPCM decoded the way the published reference does it.
std::vector<int16_t> imareference(const std::vector<uint8_t> &file)
{
    static const int steps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int indexes[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    std::vector<int16_t> out;
    size_t at = 0;
    while (at + 8 <= file.size()) {
        uint32_t size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | (uint32_t)file[at + 7] << 24;
        if (memcmp(&file[at], "SCDl", 4) == 0) {
            const uint8_t *c = &file[at + 8];
            int frames = c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24;
            int predictor = (int16_t)(c[4] | c[5] << 8), index = (int16_t)(c[6] | c[7] << 8);
            for (int i = 0; i < frames; i++) {
                int b = c[12 + i / 2];
                int n = (i & 1) ? b & 15 : b >> 4;
                int step = steps[index];
                int diff = step >> 3;
                if (n & 4)
                    diff += step;
                if (n & 2)
                    diff += step >> 1;
                if (n & 1)
                    diff += step >> 2;
                predictor += (n & 8) ? -diff : diff;
                predictor = std::max(-32768, std::min(32767, predictor));
                index = std::max(0, std::min(88, index + indexes[n & 7]));
                out.push_back((int16_t)predictor);
            }
        }
        at += size;
    }
    return out;
}

TEST_F(StreamerThreaded, AFilePlaysAsAnIndependentDecoderHearsIt)
{
    KITSTREAMFORMAT f;
    f.compression = KITCOMP_IMA;
    f.chunkframes = 2205;
    std::vector<int16_t> x = tone(22050, 441.0);
    writestream("music.asf", f, x);
    std::vector<uint8_t> file = KIT_BuildStream(f, x);
    std::vector<int16_t> reference = imareference(file);
    ASSERT_EQ(reference.size(), x.size());

    ASSERT_EQ(SNDstreamplay("MUSIC.ASF", 0), 0);
    ASSERT_TRUE(serve([] { return SNDstreambuftime() >= 0; }));
    int64_t from = capturedbytes();
    play(110);
    std::vector<int16_t> pcm = output(from);
    // The voice starts between two server ticks: find its first frame, then
    // every frame after it is the reference's, on both sides.
    size_t first = 0;
    while (first < pcm.size() / 2 && pcm[2 * first] == 0)
        first++;
    ASSERT_LT(first + reference.size(), pcm.size() / 2);
    int worst = 0;
    for (size_t i = 0; i < reference.size(); i++) {
        worst = std::max(worst, std::abs(pcm[2 * (first + i)] - reference[i]));
        worst = std::max(worst, std::abs(pcm[2 * (first + i) + 1] - reference[i]));
    }
    EXPECT_LE(worst, 1);
    // Chunks played through and handed back: all but the last two, which
    // the voice still holds (the last replays as silence).
    EXPECT_EQ(getstreamplayed(), 8);
}

TEST_F(StreamerThreaded, AnUnderrunKeepsTheVoicePlayingSilenceUntilDataComes)
{
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    writestream("one.asf", f, tone(2205 * 3, 441.0));
    writestream("two.asf", f, tone(2205 * 3, 882.0));
    SNDstreamplay("one.asf", 0);
    ASSERT_TRUE(serve([] { return SNDstreambuftime() >= 0; }));
    int slot = voice();
    ASSERT_GE(slot, 0);
    int handle = sndvoices[slot].handle;
    play(60); // far past the file's 0.3 s
    EXPECT_EQ(SNDdone(handle), 0) << "the voice plays on";
    EXPECT_EQ(SNDstreamqueued(), 0);
    int64_t quiet = capturedbytes();
    play(10);
    EXPECT_EQ(peak(output(quiet)), 0);
    ASSERT_EQ(SNDstreamplay("two.asf", 0), 0);
    ASSERT_TRUE(serve([] { return SNDstreamqueued() >= 2; }));
    int64_t again = capturedbytes();
    play(20);
    EXPECT_EQ(SNDdone(handle), 0) << "the same voice";
    EXPECT_NEAR(measuredtone(output(again), 0, 22050), 882.0, 10.0);
}

TEST_F(StreamerThreaded, AFormatChangeDrainsTheOldFileAndStartsANewVoice)
{
    KITSTREAMFORMAT a, b;
    a.chunkframes = 2205;
    b.rate = 11025;
    b.chunkframes = 1103;
    writestream("a.asf", a, tone(2205 * 4, 441.0));
    writestream("b.asf", b, tone(1103 * 4, 300.0, 11025));
    SNDstreamplay("a.asf", 0);
    SNDstreamplay("b.asf", 0);
    ASSERT_TRUE(serve([this] { return voice() >= 0; }));
    int first = sndvoices[voice()].handle;
    int64_t start = capturedbytes();
    int changed = 0;
    // The reader brings the second file in its own time: under load that can
    // take many served ticks.
    for (int i = 0; i < 5000 && !changed; i++) {
        play(1);
        int s = voice();
        changed = s >= 0 && sndvoices[s].handle != first;
    }
    ASSERT_TRUE(changed) << "a new voice for the new rate";
    EXPECT_EQ(sndchannels[voice()].rate, 11025);
    std::vector<int16_t> before = output(start);
    EXPECT_GE(before.size() / 2, (size_t)(2205 * 4)) << "the old file drained first";
    int64_t later = capturedbytes();
    play(30);
    EXPECT_NEAR(measuredtone(output(later), 0, 22050), 300.0, 10.0);
}

// Music and speech are named from the installation's folders: a file in a
// folder of the longest length it names, under the longest name built on
// it, plays.
TEST_F(StreamerThreaded, TheLongestNameBuiltOnAnInstalledFolderPlays)
{
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    std::string folder(FILE_FOLDERBYTES - 1, 'm'), file(FILE_BUILTBYTES - FILE_FOLDERBYTES - 1, 'z');
    file.replace(file.size() - 4, 4, ".asf");
    std::filesystem::create_directory(folder);
    writestream((folder + "/" + file).c_str(), f, tone(2205 * 3, 441.0));
    std::string name = folder + "\\" + file;
    ASSERT_EQ(name.size(), (size_t)FILE_BUILTBYTES - 1);
    ASSERT_EQ(SNDstreamplay(name.c_str(), 0), 0);
    ASSERT_TRUE(serve([] { return SNDstreamqueued() >= 2; }));
    int64_t from = capturedbytes();
    play(20);
    EXPECT_NEAR(measuredtone(output(from), 0, 22050), 441.0, 10.0);
}

TEST_F(StreamerThreaded, TheNineteenthFileIsRefusedAndStopEmptiesTheStreamer)
{
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    writestream("a.asf", f, tone(2205 * 20, 441.0));
    EXPECT_EQ(SNDstreamqueued(), SND_ERR_NOSTREAM);
    ASSERT_EQ(SNDstreamplay("a.asf", 0), 0);
    // At most 19 files in flight: the first and 18 waiting behind it.
    int refused = 0, accepted = 1;
    for (int i = 0; i < 19; i++) {
        int r = SNDstreamplay("a.asf", 4096);
        if (r == 0)
            accepted++;
        else
            refused++;
    }
    EXPECT_EQ(accepted, 19);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(SNDstreamstop(), 0);
    EXPECT_EQ(SNDstreamqueued(), SND_ERR_NOSTREAM);
    EXPECT_EQ(getstreamplayed(), SND_ERR_NOSTREAM);
    // Too long a name for the streamer's record is refused, not cut.
    std::string longname(FILE_BUILTBYTES, 'a');
    EXPECT_EQ(SNDstreamplay(longname.c_str(), 0), SND_ERR_ARGUMENT);
}

// The volume the game waits on while a stream fades: none before the
// library starts; without a stream voice the volume last stored; with one
// the voice's own.
TEST(StreamerVolume, NoneBeforeTheLibraryStarts)
{
    EXPECT_EQ(SNDstreamgetvol(), -10);
}

TEST_F(StreamerThreaded, WithoutAVoiceTheVolumeIsTheOneKept)
{
    ASSERT_LT(SNDstreamvoice(), 0);
    ASSERT_EQ(SNDstreamvol(90), 0);
    EXPECT_EQ(SNDstreamgetvol(), 90);
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    writestream("v.asf", f, tone(2205 * 20, 441.0));
    ASSERT_EQ(SNDstreamplay("v.asf", 0), 0);
    ASSERT_TRUE(serve([] { return SNDstreamvoice() >= 0; }));
    EXPECT_EQ(SNDstreamgetvol(), SNDgetvol(SNDstreamvoice()));
}

TEST_F(StreamerThreaded, AnUnknownChunkIsAParseError)
{
    std::vector<uint8_t> bytes;
    KIT_StreamChunk(bytes, "XXXX", {1, 2, 3, 4});
    FILE *o = fopen("bad.asf", "wb");
    fwrite(bytes.data(), 1, bytes.size(), o);
    fclose(o);
    FatalHookScope fatal(recordingfatal);
    int before = fatalrecord().count.load();
    SNDstreamplay("bad.asf", 0);
    ASSERT_TRUE(serve([&] { return fatalrecord().count.load() > before; }));
    EXPECT_EQ(fatalrecord().last, "iSNDstreamservice - ERROR PARSING CHUNK.\n");
}

// A data chunk with a negative frame count is skipped, and the reader gets
// its ring space back: a file longer than the ring plays on past it.
TEST_F(StreamerThreaded, ADamagedDataChunkIsSkippedAndTheStreamPlaysOn)
{
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    const int chunks = 40; // about 180 KB through a 64 KB ring
    std::vector<uint8_t> bytes = KIT_BuildStream(f, tone(2205 * chunks, 441.0));
    // The third data chunk's frame count becomes -1.
    size_t at = 0;
    for (int data = 0; at + 12 <= bytes.size(); at += bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16) {
        if (memcmp(&bytes[at], "SCDl", 4) == 0 && ++data == 3)
            break;
    }
    ASSERT_LT(at + 12, bytes.size());
    memset(&bytes[at + 8], 0xFF, 4);
    FILE *o = fopen("damaged.asf", "wb");
    fwrite(bytes.data(), 1, bytes.size(), o);
    fclose(o);

    ASSERT_EQ(SNDstreamplay("damaged.asf", 0), 0);
    ASSERT_TRUE(serve([] { return SNDstreambuftime() >= 0; }));
    int64_t from = capturedbytes();
    // Each server tick plays a tenth of a chunk; the reader refills the
    // ring on its own thread as chunks come back.
    for (int i = 0; i < 10 * chunks + 100; i++) {
        play(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::vector<int16_t> pcm = output(from);
    size_t sounding = 0;
    for (size_t i = 0; i < pcm.size() / 2; i++)
        sounding += pcm[2 * i] != 0;
    EXPECT_NEAR((double)sounding, 2205.0 * (chunks - 1), 2205.0) << "every chunk but the damaged one";
}

// The threads of a game at once: the sound server mixes a stream and the
// crowd ambience on its own thread, the CD reader fills the ring, a loader
// asks the read service before its reads, and the game thread runs the
// streamer's service and asks how much is buffered, how far the stream has
// played and the stream voice's volume (the movie player's questions), and
// restarts the output at the same rate. Every shared word is guarded or
// atomic: the ThreadSanitizer build reports any that is not.
TEST_F(StreamerThreaded, TheGameThreadAsksWhileAStreamAndACrowdPlay)
{
    std::vector<uint8_t> bankimage = KIT_BuildBank(KIT_CrowdBank());
    int bank = -1;
    ASSERT_EQ(SNDbankadd(&bank, bankimage.data(), (int)bankimage.size()), 8);
    std::vector<uint8_t> record = KIT_BuildCrowd(KIT_CrowdRecord());
    ASSERT_EQ(SNDcrowdinit(bank, record.data(), (int)record.size()), 0);
    ASSERT_EQ(SNDcrowdstart(127, 56), 0);
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    writestream("asked.asf", f, tone(2205 * 30, 441.0));
    ASSERT_EQ(SNDstreamplay("asked.asf", 0), 0);

    std::atomic<int> stop{0};
    std::thread server([&] {
        while (!stop.load()) {
            tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread loader([&] {
        while (!stop.load()) {
            runreadservice(50);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    int buffered = -1, played = -1, position = -1;
    for (int i = 0; i < 1500; i++) {
        iSNDstreamservice(0, 0);
        buffered = std::max(buffered, SNDstreambuftime());
        played = std::max(played, getstreamplayed());
        position = std::max(position, (int)movieaudioposition());
        EXPECT_GE(SNDstreamgetvol(), 0);
        EXPECT_GE(SNDstreamqueued(), 0);
        SNDstreamvoice();
        SNDcrowdlevel(i % 512);
        if (i == 700) {
            EXPECT_EQ(SNDreinit(sndplatform.mode, -1), 0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    stop = 1;
    server.join();
    loader.join();
    EXPECT_GT(buffered, 0);
    EXPECT_GT(played, 0);
    EXPECT_GT(position, 0);
    SNDcrowdrestore();

    // A loader that fetched the read service just before the library shut
    // down is answered at once, and the lock it would take is not touched.
    SNDstreamrestore();
    SNDrestore();
    SNDstreamsetbuftime(100);
    EXPECT_EQ(readservicedone(), 1);
}

TEST_F(StreamerThreaded, ALoaderWaitsForEnoughBufferedSound)
{
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    writestream("a.asf", f, tone(2205 * 30, 441.0));
    SNDstreamplay("a.asf", 0);
    ASSERT_TRUE(serve([] { return SNDstreambuftime() >= 0; }));
    // The ring is full and nothing plays: the reader waits for room, so
    // the loader's wait ends at the next service.
    runreadservice(100000);
    ASSERT_TRUE(serve([] { return readservicedone() == 1; }));
    SNDstreamstop();
    // Without a streamer the loader goes at once.
    runreadservice(100000);
    EXPECT_EQ(readservicedone(), 1);
    FatalHookScope fatal;
    EXPECT_THROW(SNDstreamsetbuftime(0), FatalError);
}

} // namespace

namespace {

// Preloaded mode with end marking (a movie's sound): every chunk plays,
// the last one too, and then the voice ends.
TEST_F(StreamerThreaded, APreloadedSoundPlaysToItsLastChunkAndEnds)
{
    SNDstreamrestore();
    KITSTREAMFORMAT f;
    f.chunkframes = 2205;
    writestream("movie.asf", f, tone(2205 * 3, 441.0));
    purgestartstream(stream, "movie.asf", CDREQ_OPENRESET, 0, 0);
    ASSERT_EQ(SNDstreaminit(stream, 3, 100000, 4096, 1), 3);
    int handle = SNDstreamstart(10, 127);
    ASSERT_GE(handle, 0);
    // The end chunk arrives behind the data.
    ASSERT_TRUE(serve([] { return streamidle() == 1; }));
    int64_t from = capturedbytes();
    int ticks = 0;
    while (SNDdone(handle) == 0 && ticks < 200) {
        play(1);
        ticks++;
    }
    EXPECT_EQ(SNDdone(handle), 1) << "the sound ended";
    std::vector<int16_t> pcm = output(from);
    size_t sounding = 0;
    for (size_t i = 0; i < pcm.size() / 2; i++)
        sounding += pcm[2 * i] != 0;
    EXPECT_NEAR((double)sounding, 2205.0 * 3, 300.0) << "all three chunks, the last one too";
}

} // namespace
