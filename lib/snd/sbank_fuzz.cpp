// Fuzz target: arbitrary bytes registered as a sound bank (whole, or split
// into patch headers and sample data), every patch played at two keys and
// mixed for a few ticks, the header copied, the bank removed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/snd/sndfuzz.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsoundready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // Exactly the bytes given, so that a read past them is caught.
    std::vector<uint8_t> image(data, data + size);
    int id = -1, result;
    std::vector<uint8_t> samples;
    if (size > 16 && (data[size - 1] & 1)) {
        size_t split = size / 2;
        samples.assign(image.begin() + (long)split, image.end());
        image.resize(split);
        result = SNDbankadd2files(&id, image.data(), (int)image.size(), samples.data(), (int)samples.size());
    } else {
        result = SNDbankadd(&id, image.data(), (int)image.size());
    }
    if (result < 0)
        return 0;
    const SNDBANKSLOTSTRUCT &bank = sndbanks[id];
    int count = bank.count < 64 ? bank.count : 64;
    for (int patch = 0; patch < count; patch++) {
        SNDPLAYDEFSTRUCT d;
        SNDplaysetdef(&d);
        d.bank = (int8_t)id;
        d.patch = patch;
        SNDplay(&d);
        d.key = 20;
        d.velocity = 30;
        d.bend = 100;
        int h = SNDplay(&d);
        SNDrampvol(h, 2, SND_AUTO_STOP);
    }
    for (int t = 0; t < 3; t++)
        fuzzserve();
    if (bank.version == 2) {
        int headersize = SNDbankheadersize(id);
        if (headersize > 0 && (size_t)headersize <= image.size()) {
            std::vector<uint8_t> copy((size_t)headersize);
            SNDbankheadercopy(copy.data(), id);
            fuzzserve();
            SNDbankremove(id);
            return 0;
        }
    }
    SNDbankremove(id);
    return 0;
}
