// The kit's sounds. Everything is invented: short 22,050 Hz tones, each
// patch with its own pitch (its signature, so that a listener or a test can
// tell which one played), swelling and fading like a crowd, struck like a
// bat or a glove, held like an organ note; the crowd's loops are chords of
// whole-hertz partials, so that a one-second loop has no seam.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/datakit/datakit.h"
#include "tools/datakit/sndbank.h"

namespace {

const int RATE = 22050;

// The shape of a sound over its length: how it starts and ends.
enum SHAPE { STRUCK, SWELL, FLAT };

double shape(SHAPE s, double t)
{
    switch (s) {
    case STRUCK: return std::min(1.0, t * 100.0) * std::exp(-6.0 * t);
    case SWELL: return std::sin(M_PI * t) * std::sin(M_PI * t);
    case FLAT: break;
    }
    return 1.0;
}

// Partials (hertz, amplitude) summed over the sound's length, 16-bit mono
// unless asked otherwise.
KITSAMPLESTRUCT tone(const std::vector<std::pair<double, double>> &partials, int frames, SHAPE s, int bits = 16,
                     int channels = 1)
{
    KITSAMPLESTRUCT x;
    x.bits = bits;
    x.channels = channels;
    x.rate = RATE;
    x.frames = frames;
    for (int i = 0; i < frames; i++) {
        double t = (double)i / RATE;
        double edge = std::min(1.0, std::min(i, frames - 1 - i) / 110.0); // 5 ms in and out
        double a = 0;
        for (auto &p : partials)
            a += p.second * std::sin(2.0 * M_PI * p.first * t);
        a *= (s == FLAT ? 1.0 : shape(s, (double)i / frames)) * (s == FLAT ? 1.0 : edge);
        for (int c = 0; c < channels; c++) {
            // The right side of a stereo sound is a little softer.
            double v = c == 0 ? a : a * 0.7;
            if (bits == 8) {
                // 8-bit samples are signed, as the mixer reads them.
                x.data.push_back((uint8_t)(int8_t)std::lrint(127.0 * std::max(-1.0, std::min(1.0, v / 32767.0))));
            } else {
                int16_t w = (int16_t)std::lrint(std::max(-32767.0, std::min(32767.0, v)));
                x.data.push_back((uint8_t)w);
                x.data.push_back((uint8_t)(w >> 8));
            }
        }
    }
    return x;
}

KITLAYERSTRUCT layer(int sample, std::vector<KITSEGMENTSTRUCT> envelope = {{-1, 127}})
{
    KITLAYERSTRUCT y;
    y.sample = sample;
    y.envelope = envelope;
    return y;
}

KITPATCHSTRUCT fixed(int sample, int priority = 10)
{
    KITPATCHSTRUCT p;
    p.kind = KITPATCH_FIXED;
    p.layers.push_back(layer(sample));
    p.layers[0].priority = priority;
    return p;
}

} // namespace

int KIT_PatchTone(int patch)
{
    return 220 + 20 * patch;
}

KITBANKSTRUCT KIT_GameBank(void)
{
    KITBANKSTRUCT bank;
    bank.patches.resize(66);
    for (int n = 0; n < 66; n++) {
        double f = KIT_PatchTone(n);
        bool crowd = n >= 5 && n <= 18;
        int frames = crowd ? RATE / 2 : RATE * 3 / 10;
        // The crowd's reactions are layered: the game plays up to eight of
        // them at once over the held murmur, so each is recorded well below
        // full scale (a quarter of it at its loudest point, partials summed).
        // 13 is the quiet crowd.
        double amplitude = n == 13 ? 1500.0 : crowd ? 6000.0 : 12000.0;
        SHAPE s = crowd || n == 25 ? SWELL : STRUCK;
        KITSAMPLESTRUCT x = tone({{f, amplitude}, {2 * f, amplitude / 4}}, frames, s);
        if (n == 14) {
            // The held murmur: one second of whole-hertz partials, looped.
            x = tone({{f, 6000.0}, {f * 1.5, 2500.0}}, RATE, FLAT);
            x.loopstart = 0;
            x.loopend = RATE - 1;
        }
        bank.samples.push_back(x);
        bank.patches[n] = fixed(n, crowd ? 20 : 10);
    }
    // 19, 20 and 23 open a game: a little longer, swelling.
    for (int n : {19, 20, 23})
        bank.samples[(size_t)n] = tone({{(double)KIT_PatchTone(n), 12000.0}}, RATE, SWELL);

    // 25, the chant: two tagged layers (the signature and its fifth), one
    // linked sound.
    int fifth = (int)bank.samples.size();
    bank.samples.push_back(tone({{KIT_PatchTone(25) * 1.5, 8000.0}}, RATE * 3 / 4, SWELL));
    bank.samples[25] = tone({{(double)KIT_PatchTone(25), 10000.0}}, RATE * 3 / 4, SWELL);
    KITPATCHSTRUCT chant;
    chant.kind = KITPATCH_TAGGED;
    chant.layers = {layer(25, {}), layer(fifth, {})};
    chant.layers[0].pan = 40;
    chant.layers[1].pan = 88;
    chant.layers[1].priority = 20;
    chant.layers[0].priority = 20;
    bank.patches[25] = chant;

    // 26..28: the organ and the horns, keyed with root key 60. The organ
    // loops while held, with a little vibrato; the first horn is 8-bit, the
    // second stereo.
    KITSAMPLESTRUCT organ = tone({{(double)KIT_PatchTone(26), 9000.0}, {KIT_PatchTone(26) * 2.0, 3000.0}},
                                 RATE / 2, FLAT);
    organ.loopstart = 0;
    organ.loopend = RATE / 2 - 1; // 740 and 1480 Hz x 0.5 s: whole cycles
    bank.samples[26] = organ;
    bank.samples[27] = tone({{(double)KIT_PatchTone(27), 14000.0}}, RATE * 2 / 5, STRUCK, 8);
    bank.samples[28] = tone({{(double)KIT_PatchTone(28), 12000.0}}, RATE * 2 / 5, STRUCK, 16, 2);
    for (int n = 26; n <= 28; n++) {
        KITPATCHSTRUCT p;
        p.kind = KITPATCH_TAGGED;
        KITLAYERSTRUCT y = layer(n, {{10, 127}, {150, 100}, {20, 0}});
        y.startlevel = 0;
        y.rootkey = 60;
        y.priority = 30;
        if (n == 26) {
            for (int i = 0; i < 20; i++)
                y.vibrato.push_back((int8_t)(64 + std::lrint(20.0 * std::sin(2.0 * M_PI * i / 20))));
            y.vibdepth = 20;
            y.quality = 50;
        }
        p.layers.push_back(y);
        bank.patches[n] = p;
    }
    // 30 and 31 are bent by the game: two octaves of bend range.
    for (int n : {30, 31})
        bank.patches[n].layers[0].bendrange = 12;
    return bank;
}

KITBANKSTRUCT KIT_FrontEndBank(void)
{
    KITBANKSTRUCT bank;
    bank.patches.resize(66);
    for (int n : {2, 5, 11, 12, 15, 16, 17, 20, 64, 65}) {
        bank.samples.push_back(tone({{(double)KIT_PatchTone(n), 10000.0}}, RATE / 10, STRUCK));
        bank.patches[(size_t)n] = fixed((int)bank.samples.size() - 1);
    }
    return bank;
}

// The crowd's bank: four loops (murmur, chatter, roar, whistles) and nine
// cheers for the sections.
KITBANKSTRUCT KIT_CrowdBank(void)
{
    KITBANKSTRUCT bank;
    const std::vector<std::pair<double, double>> loops[4] = {
        {{110, 5000}, {163, 4000}, {217, 3000}, {271, 2000}},
        {{330, 3000}, {347, 3000}, {389, 2500}, {412, 2000}},
        {{180, 6000}, {240, 5000}, {301, 4000}, {362, 3000}, {421, 2000}},
        {{1500, 2000}, {1733, 1500}, {1999, 1000}},
    };
    for (int t = 0; t < 4; t++) {
        KITSAMPLESTRUCT x = tone(loops[t], RATE, FLAT);
        x.loopstart = 0;
        x.loopend = RATE - 1;
        bank.samples.push_back(x);
        KITPATCHSTRUCT p = fixed(t, 50);
        p.layers[0].bendrange = 2;
        bank.patches.push_back(p);
    }
    for (int s = 0; s < 9; s++) {
        bank.samples.push_back(tone({{300.0 + 40 * s, 9000}, {450.0 + 40 * s, 5000}}, RATE * 3 / 4, SWELL));
        bank.patches.push_back(fixed(4 + s, 40));
    }
    return bank;
}

KITCROWDSTRUCT KIT_CrowdRecord(void)
{
    KITCROWDSTRUCT c;
    c.startsection = 0;
    c.weight = 50;
    c.trough = 60;
    c.troughrange = 20;
    c.falltime = 200;
    c.fallrange = 50;
    c.peak = 160;
    c.peakrange = 30;
    c.risetime = 150;
    c.riserange = 40;
    for (int t = 0; t < 4; t++)
        c.patches[t] = (int8_t)t;
    for (int s = 0; s <= 8; s++) {
        KITCROWDSECTIONSTRUCT &x = c.sections[s];
        x.enabled = 1;
        x.oneshot = s == 0 ? -1 : 4 + s;
        x.levelstep = 40 * (s + 1);
        x.ceiling = std::min(511, 120 + 48 * s);
        x.risestep = (s + 1) << 16;
        x.falltime = (int32_t)(100LL * 65536 / 33 + 1); // 100 ticks
    }
    // Volume tables rise with the level: the murmur is always there, the
    // chatter grows, the roar and the whistles join late. The pitch rises a
    // little with the level (64 = as recorded).
    const int start[4] = {0, 60, 220, 360}, floor[4] = {40, 0, 0, 0};
    for (int t = 0; t < 4; t++) {
        c.voltables[t].resize(512);
        c.bendtables[t].resize(512);
        for (int i = 0; i < 512; i++) {
            int v = i < start[t] ? floor[t] : floor[t] + (127 - floor[t]) * (i - start[t]) / (511 - start[t]);
            c.voltables[t][(size_t)i] = (int8_t)v;
            c.bendtables[t][(size_t)i] = (int8_t)(64 + (i - 256) / 32);
        }
    }
    return c;
}

int KIT_WriteSounds(const std::string &root)
{
    std::string dir = root + "/sfx/";
    std::vector<uint8_t> game = KIT_BuildBank(KIT_GameBank());
    std::vector<uint8_t> front = KIT_BuildBank(KIT_FrontEndBank());
    std::vector<uint8_t> crowdbank = KIT_BuildBank(KIT_CrowdBank());
    std::vector<uint8_t> crowd = KIT_BuildCrowd(KIT_CrowdRecord());
    return KIT_WriteBytes(dir + "ZSNDBANK.GEN", game.data(), game.size()) &&
           KIT_WriteBytes(dir + "ZSNDFRNT.GEN", front.data(), front.size()) &&
           KIT_WriteBytes(dir + "zsndcrwd.gen", crowdbank.data(), crowdbank.size()) &&
           KIT_WriteBytes(dir + "zcrowd.orc", crowd.data(), crowd.size());
}
