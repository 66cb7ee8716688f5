// The kit's streamed sound: menu music, the announcer's speech archive with
// its index, and the crowd's music and public-address clips. All invented:
// chords of whole-hertz partials, buzzes at a pitch of their own.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/datakit/datakit.h"
#include "tools/datakit/sndbank.h"
#include "tools/datakit/sndstream.h"

namespace {

// Chords, one a second, stereo or mono, with a soft attack on each.
std::vector<int16_t> chords(int rate, int seconds, int channels, const std::vector<std::vector<double>> &roots)
{
    std::vector<int16_t> x;
    for (int i = 0; i < rate * seconds; i++) {
        double t = (double)i / rate;
        const std::vector<double> &chord = roots[(size_t)(i / rate) % roots.size()];
        double within = t - std::floor(t);
        double envelope = std::min(1.0, within * 20.0) * (1.0 - 0.5 * within);
        double a = 0;
        for (double f : chord)
            a += std::sin(2.0 * M_PI * f * t);
        a *= 6000.0 * envelope;
        for (int c = 0; c < channels; c++)
            x.push_back((int16_t)std::lrint(c == 0 ? a : a * 0.8));
    }
    return x;
}

struct CLIPSET {
    const char *stem;
    int first, last;
    bool pa;
};
const CLIPSET clipsets[] = {
    {"CNTRY", 1, 17, false}, {"ROCK", 1, 16, false}, {"HPHOP", 1, 9, false},
    {"DANCE", 1, 13, false}, {"LATIN", 2, 3, false}, {"GRUNG", 1, 9, false},
    {"POP", 1, 6, false},    {"HOMER", 1, 19, false}, {"RALLY", 34, 37, false},
    {"SPSHL", 5, 6, true},
};

// One patch: a short phrase of two notes at the clip's own pitch.
std::vector<uint8_t> clipbank(int number)
{
    KITBANKSTRUCT bank;
    KITSAMPLESTRUCT x;
    x.rate = 11025;
    double f = 200.0 + 15.0 * number;
    for (int i = 0; i < 11025 * 2 / 5; i++) {
        double t = (double)i / 11025;
        double g = t < 0.2 ? f : f * 1.25;
        double a = 8000.0 * std::sin(2.0 * M_PI * g * t) * std::min(1.0, (0.4 - t) * 50.0);
        int16_t w = (int16_t)std::lrint(a);
        x.data.push_back((uint8_t)w);
        x.data.push_back((uint8_t)(w >> 8));
        x.frames++;
    }
    bank.samples.push_back(x);
    KITPATCHSTRUCT p;
    p.kind = KITPATCH_FIXED;
    KITLAYERSTRUCT y;
    y.envelope = {{-1, 127}};
    y.priority = 30;
    p.layers.push_back(y);
    bank.patches.push_back(p);
    return KIT_BuildBank(bank);
}

// One section of the speech archive: a header, one chunk of whole frames.
std::vector<uint8_t> speechsection(int n)
{
    KITSTREAMFORMAT f;
    f.compression = KITCOMP_SPEECH;
    f.rate = 11025;
    f.chunkframes = 432;
    // A phrase is a few syllables: each frame moves the first two
    // reflections (the vowel) and the pitch a little, so that a chain of
    // phrases sounds like a voice rather than one buzz.
    int count = KIT_SpeechSignature(n) ? 10 : 4;
    std::vector<KITSPEECHFRAME> frames((size_t)count);
    for (int i = 0; i < count; i++) {
        KITSPEECHFRAME &x = frames[(size_t)i];
        x.lag = KIT_SpeechLag(n) + 6 * ((i + n) % 3);
        x.reflection[0] = 30 + (n * 7 + i * 13) % 24;
        x.reflection[1] = 14 + (n * 5 + i * 11) % 20;
        // The last frame fades, the archive's first section is read when it
        // opens: a breath of silence.
        if (i == count - 1)
            x.gain = 30;
        if (n == 0)
            x.gain = 0, x.pitchgain = 0;
    }
    std::vector<uint8_t> out;
    KIT_StreamChunk(out, "SCHl", KIT_StreamHeader(f));
    std::vector<uint8_t> c;
    KIT_PutWord(c, 1);
    KIT_StreamChunk(out, "SCCl", c);
    std::vector<uint8_t> payload;
    KIT_PutWord(payload, (uint32_t)(432 * count));
    payload.push_back(1); // a header follows
    std::vector<uint8_t> bits = KIT_EncodeSpeech(0, 7, 10, frames);
    payload.insert(payload.end(), bits.begin(), bits.end());
    KIT_StreamChunk(out, "SCDl", payload);
    KIT_StreamChunk(out, "SCEl", {});
    return out;
}

} // namespace

int KIT_SpeechLag(int section)
{
    return 108 + (section * 37) % 200;
}

bool KIT_SpeechSignature(int section)
{
    return section > 0 && section % 1000 == 0;
}

int KIT_WriteStreams(const std::string &root)
{
    // Three menu tracks live in one file; a second file runs at another rate.
    KITSTREAMFORMAT music;
    music.channels = 2;
    music.compression = KITCOMP_IMA;
    music.rate = KIT_MUSICRATE;
    music.chunkframes = 2205;
    std::vector<uint8_t> odds = KIT_BuildStream(
        music, chords(KIT_MUSICRATE, 8, 2, {{262, 330, 392}, {220, 262, 330}, {175, 220, 262}, {196, 247, 294}}));
    KITSTREAMFORMAT menu06;
    menu06.rate = KIT_MENU06RATE;
    menu06.chunkframes = 1103;
    std::vector<uint8_t> six = KIT_BuildStream(menu06, chords(KIT_MENU06RATE, 4, 1, {{294, 370, 440}, {330, 415, 494}}));
    KITSTREAMFORMAT menu07;
    menu07.compression = KITCOMP_XA;
    menu07.chunkframes = 2205;
    std::vector<uint8_t> seven = KIT_BuildStream(menu07, chords(22050, 4, 1, {{349, 440, 523}, {392, 494, 587}}));
    std::string dir = root + "/music/";
    if (!KIT_WriteBytes(dir + "zodds.asf", odds.data(), odds.size()) ||
        !KIT_WriteBytes(dir + "zmenu06.asf", six.data(), six.size()) ||
        !KIT_WriteBytes(dir + "zmenu07.asf", seven.data(), seven.size()))
        return 0;

    // The speech archive: sections on 256-byte boundaries, indexed by
    // offset / 256 in three big-endian bytes.
    std::vector<uint8_t> archive, index;
    for (int n = 0; n < KIT_SPEECHSECTIONS; n++) {
        uint32_t at = (uint32_t)archive.size() / 256;
        index.push_back((uint8_t)(at >> 16));
        index.push_back((uint8_t)(at >> 8));
        index.push_back((uint8_t)at);
        std::vector<uint8_t> s = speechsection(n);
        archive.insert(archive.end(), s.begin(), s.end());
        archive.resize((archive.size() + 255) / 256 * 256, 0);
    }
    if (!KIT_WriteBytes(root + "/pbyp/zpbypdem.big", archive.data(), archive.size()) ||
        !KIT_WriteBytes(root + "/pbyp/zpbypdem.off", index.data(), index.size()))
        return 0;

    int number = 0;
    for (const CLIPSET &c : clipsets)
        for (int i = c.first; i <= c.last; i++) {
            char name[32];
            snprintf(name, sizeof name, "Z%s%02d.GEN", c.stem, i);
            std::vector<uint8_t> bank = clipbank(number++);
            std::string path = root + (c.pa ? "/pa/" : "/sfx/") + name;
            if (!KIT_WriteBytes(path, bank.data(), bank.size()))
                return 0;
        }
    return 1;
}
