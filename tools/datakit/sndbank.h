// The data kit's sound banks: a writer of 'BNKl' version 2 bank images with
// fixed 'PATl' and tagged "PT" patches, a writer of 'CRDl' crowd ambience
// records, and the kit's invented banks ("ZSNDBANK.GEN", "ZSNDFRNT.GEN",
// "zsndcrwd.gen") and crowd record ("zcrowd.orc").
#ifndef TOOLS_DATAKIT_SNDBANK_H
#define TOOLS_DATAKIT_SNDBANK_H

#include <cstdint>
#include <string>
#include <vector>

// A sample: PCM bytes as the mixer reads them (8-bit signed or 16-bit
// little-endian signed, stereo interleaved).
struct KITSAMPLESTRUCT {
    int bits = 16, channels = 1, rate = 22050;
    int frames = 0;
    int loopstart = -1, loopend = -1;
    std::vector<uint8_t> data;
};

struct KITSEGMENTSTRUCT {
    int32_t duration; // server ticks; negative holds
    int32_t level;    // 0..127
};

// One layer of either patch kind. Fields a fixed patch cannot hold
// (tremolo, vibrato, start level, quality, 3D method, pan scale) are written
// only into tagged patches.
struct KITLAYERSTRUCT {
    int vello = 0, velhi = 127, keylo = 0, keyhi = 127;
    uint32_t mask = 0xFFFF;
    int priority = 0, rootkey = 60, release = 0, defbend = 64, bendrange = 0;
    int send = 0, voices = 1, pan = 64, panrange = 0, volume = 127, volrange = 0;
    int tuning = 0, pitchrange = 0;
    std::vector<KITSEGMENTSTRUCT> envelope; // fixed: at least one segment
    std::vector<int8_t> volcurve, pancurve, bendcurve; // 128 entries or none
    int startlevel = 127;
    std::vector<int8_t> tremolo, vibrato; // one period each, or none
    int vibdepth = 0;
    int quality = 0, method3d = 0;
    int sample = 0; // index into the bank's samples
};

enum { KITPATCH_NONE = 0, KITPATCH_FIXED = 1, KITPATCH_TAGGED = 2 };

struct KITPATCHSTRUCT {
    int kind = KITPATCH_NONE;
    int playtype = 1;
    int tuning = 0, pan = 64, volume = 127; // fixed
    int randompitch = 0;                    // tagged: tag 36 before the layers
    std::vector<KITLAYERSTRUCT> layers;
};

struct KITBANKSTRUCT {
    std::vector<KITPATCHSTRUCT> patches;
    std::vector<KITSAMPLESTRUCT> samples;
};

// A tag record of a tagged patch: the tag, the value's length, the shortest
// big-endian value that holds v.
void KIT_Tag(std::vector<uint8_t> &b, int tag, int32_t value);

// The bank image: header, patch table, patches, then the sample data; every
// sample offset counts from the start of the image.
std::vector<uint8_t> KIT_BuildBank(const KITBANKSTRUCT &bank);

// A crowd ambience record.
struct KITCROWDSECTIONSTRUCT {
    int enabled = 0, oneshot = -1, levelstep = 0, ceiling = 0;
    int32_t risestep = 0; // 16.16 level units a tick
    int32_t falltime = 0; // the fall lasts (value x 33) >> 16 ticks
};
struct KITCROWDSTRUCT {
    int startsection = 0, weight = 50;
    int trough = 0, troughrange = 0;
    int32_t falltime = 1, fallrange = 0;
    int peak = 0, peakrange = 0;
    int32_t risetime = 1, riserange = 0;
    int8_t patches[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    KITCROWDSECTIONSTRUCT sections[16];
    std::vector<int8_t> voltables[8], bendtables[8]; // 512 entries or none
};
std::vector<uint8_t> KIT_BuildCrowd(const KITCROWDSTRUCT &crowd);

// The kit's banks and crowd record.
KITBANKSTRUCT KIT_GameBank(void);
KITBANKSTRUCT KIT_FrontEndBank(void);
KITBANKSTRUCT KIT_CrowdBank(void);
KITCROWDSTRUCT KIT_CrowdRecord(void);
// The signature tone of patch n of the game bank in Hz: what a listener (or
// a test) hears to tell which patch played.
int KIT_PatchTone(int patch);

// Writes the four files into the sound-effects folder of root. 1 or 0.
int KIT_WriteSounds(const std::string &root);

#endif
