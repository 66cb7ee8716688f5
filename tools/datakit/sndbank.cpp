// Writers of sound bank images ('BNKl' version 2) and crowd ambience
// records ('CRDl' version 2), field by field.
#include "tools/datakit/sndbank.h"

#include <cstring>

#include "tools/datakit/archive.h"

namespace {

// Lays out sound banks and crowd records as byte images. A bank is a header, a directory of patch
// offsets, the patches and then the sample data. Patches come in two forms, fixed fields or a
// stream of tags, and both are written before the samples have a place, so they leave a list of
// fields that is filled in at the end. Offsets to patches and tables count from the field that
// holds them, offsets to samples from the start of the image. Places are kept as indexes, since
// the buffer may move whenever it grows.
void putbig(std::vector<uint8_t> &b, size_t at, uint32_t v, int n)
{
    // Highest byte first: 300 in two bytes becomes 0x01, 0x2C. The room must already be there.
    for (int i = 0; i < n; i++)
        b[at + i] = (uint8_t)(v >> (8 * (n - 1 - i)));
}
size_t grow(std::vector<uint8_t> &b, size_t n)
{
    // Returns where the new bytes begin. They are zero, and the writers rely on that for fields
    // they leave unset.
    size_t at = b.size();
    b.resize(at + n, 0);
    return at;
}
void align4(std::vector<uint8_t> &b)
{
    // Counts from the start of the buffer, so b must be the whole image and not a part of it.
    while (b.size() % 4 != 0)
        b.push_back(0);
}

// Places to fill once the sample data has its place: a 32-bit field that
// receives the sample's offset from the start of the image, little-endian
// (timbres) or big-endian (tag 0x88).
struct SAMPLEFIXUP {
    size_t at;
    int sample;
    bool big;
};

// A table written after the patch, and the self-relative field naming it.
size_t table(std::vector<uint8_t> &b, size_t field, const void *data, size_t n, bool big)
{
    // The table goes at the present end of the buffer. The data must not lie inside b, because
    // growing may move it.
    size_t at = grow(b, n);
    memcpy(b.data() + at, data, n);
    // The distance runs from the field itself, not from the patch: a table at 360 named by a field
    // at 296 stores 64.
    int32_t offset = (int32_t)(at - field);
    if (big)
        putbig(b, field, (uint32_t)offset, 4);
    else
        KIT_Put32(b, field, (uint32_t)offset);
    return at;
}

std::vector<uint8_t> segments(const std::vector<KITSEGMENTSTRUCT> &e)
{
    // Eight bytes a segment: the duration, then the level.
    std::vector<uint8_t> out(e.size() * 8);
    for (size_t i = 0; i < e.size(); i++) {
        KIT_Put32(out, 8 * i, (uint32_t)e[i].duration);
        KIT_Put32(out, 8 * i + 4, (uint32_t)e[i].level);
    }
    return out;
}

void fixedpatch(std::vector<uint8_t> &b, const KITPATCHSTRUCT &p, const KITBANKSTRUCT &bank,
                std::vector<SAMPLEFIXUP> &fixups)
{
    // The layout is a 16-byte header, all the layers at 68 bytes each, then the tables of every
    // layer. With two layers the tables begin at at + 152.
    size_t at = grow(b, 16);
    memcpy(b.data() + at, "PATl", 4);
    b[at + 4] = 1;
    b[at + 6] = (uint8_t)p.playtype;
    b[at + 7] = (uint8_t)p.layers.size();
    KIT_Put16(b, at + 8, p.tuning);
    b[at + 10] = (uint8_t)p.pan;
    b[at + 11] = (uint8_t)p.volume;
    // All layers are reserved in one go, because readers of a count and a single offset need them
    // side by side; tables written in between would split them.
    size_t layers = grow(b, 68 * p.layers.size());
    // The layers directly follow the header, so this offset is 4.
    KIT_Put32(b, at + 12, (uint32_t)(layers - (at + 12)));
    for (size_t i = 0; i < p.layers.size(); i++) {
        const KITLAYERSTRUCT &y = p.layers[i];
        size_t l = layers + 68 * i;
        b[l + 0] = (uint8_t)y.vello;
        b[l + 1] = (uint8_t)y.velhi;
        b[l + 2] = (uint8_t)y.keylo;
        b[l + 3] = (uint8_t)y.keyhi;
        KIT_Put32(b, l + 4, y.mask);
        b[l + 8] = (uint8_t)y.priority;
        b[l + 9] = (uint8_t)y.rootkey;
        b[l + 10] = (uint8_t)y.envelope.size();
        b[l + 11] = (uint8_t)y.release;
        b[l + 12] = (uint8_t)y.defbend;
        b[l + 13] = (uint8_t)y.bendrange;
        b[l + 14] = (uint8_t)y.send;
        b[l + 15] = (uint8_t)y.voices;
        b[l + 16] = (uint8_t)y.pan;
        b[l + 17] = (uint8_t)y.panrange;
        b[l + 18] = (uint8_t)y.volume;
        b[l + 19] = (uint8_t)y.volrange;
        KIT_Put16(b, l + 20, y.tuning);
        KIT_Put16(b, l + 22, y.pitchrange);
        // The sample number must be a valid index into the bank's samples; it isn't checked.
        const KITSAMPLESTRUCT &s = bank.samples[(size_t)y.sample];
        // The last 28 bytes of a layer describe its sample: bytes 40 to 67, with the sample's
        // offset in the final four.
        size_t t = l + 40;
        memcpy(b.data() + t, "TMpl", 4);
        b[t + 5] = (uint8_t)s.bits;
        b[t + 6] = (uint8_t)s.channels;
        KIT_Put16(b, t + 10, s.rate);
        KIT_Put32(b, t + 12, (uint32_t)s.frames);
        KIT_Put32(b, t + 16, (uint32_t)s.loopstart);
        KIT_Put32(b, t + 20, (uint32_t)s.loopend);
        // The sample data has no place yet, so its field is noted and stays zero until
        // KIT_BuildBank fills it.
        fixups.push_back({t + 24, y.sample, false});
    }
    // A second pass, since the tables must come after the last layer.
    for (size_t i = 0; i < p.layers.size(); i++) {
        const KITLAYERSTRUCT &y = p.layers[i];
        size_t l = layers + 68 * i;
        std::vector<uint8_t> e = segments(y.envelope);
        table(b, l + 36, e.data(), e.size(), false);
        const std::vector<int8_t> *curves[3] = {&y.volcurve, &y.pancurve, &y.bendcurve};
        // An empty curve leaves its offset at 0. Any other must hold at least 128 bytes, as that
        // many are copied whatever its size.
        for (int c = 0; c < 3; c++)
            if (!curves[c]->empty())
                table(b, l + 24 + 4 * c, curves[c]->data(), 128, false);
    }
}

void tag(std::vector<uint8_t> &b, int t, int32_t v)
{
    KIT_Tag(b, t, v);
}
// A 4-byte tag value filled later; its position.
size_t tag4(std::vector<uint8_t> &b, int t);

} // namespace

// A tag record with the shortest big-endian value that holds v.
void KIT_Tag(std::vector<uint8_t> &b, int t, int32_t v)
{
    // The value is signed, so the sign bit counts: 127 fits one byte, but 128 needs two (0x00,
    // 0x80), or it would read back as -128. A rate of 44100 takes three bytes, 22050 two.
    int n = 4;
    if (v >= -128 && v <= 127)
        n = 1;
    else if (v >= -32768 && v <= 32767)
        n = 2;
    else if (v >= -8388608 && v <= 8388607)
        n = 3;
    b.push_back((uint8_t)t);
    b.push_back((uint8_t)n);
    putbig(b, grow(b, n), (uint32_t)v, n);
}

namespace {

size_t tag4(std::vector<uint8_t> &b, int t)
{
    // The length is fixed at 4 whatever the value will be, so filling it in later can't shift the
    // bytes behind it.
    b.push_back((uint8_t)t);
    b.push_back(4);
    return grow(b, 4);
}

void taggedpatch(std::vector<uint8_t> &b, const KITPATCHSTRUCT &p, const KITBANKSTRUCT &bank,
                 std::vector<SAMPLEFIXUP> &fixups)
{
    // The size at offset 4 is filled in at the very end. In between come the patch's own tags, one
    // run of tags for each layer, the end mark 0xFF, and the tables.
    size_t at = grow(b, 8);
    b[at] = 'P';
    b[at + 1] = 'T';
    b[at + 3] = 2; // header size present
    // A play type of 1 is left out, as is a random pitch of 0 below.
    if (p.playtype != 1)
        tag(b, 0, p.playtype);
    if (p.randompitch != 0)
        tag(b, 36, p.randompitch);
    struct TABLE {
        size_t field;
        std::vector<uint8_t> data;
    };
    // Tables can't be written while the tag stream is still growing, so they wait here with the
    // position of their offset field. The bytes are copied because some come from a vector that is
    // gone by then.
    std::vector<TABLE> tables;
    auto offsettable = [&](int t, const void *data, size_t n) {
        TABLE x;
        x.field = tag4(b, t);
        x.data.assign((const uint8_t *)data, (const uint8_t *)data + n);
        tables.push_back(x);
    };
    for (const KITLAYERSTRUCT &y : p.layers) {
        // Each layer's tags stand between 0xFD and 0xFE.
        b.push_back(0xFD);
        b.push_back(0xFC); // padding, as the tool writes between records
        const int values[][2] = {
            {1, y.vello}, {2, y.velhi}, {3, y.keylo}, {4, y.keyhi}, {5, (int)y.mask}, {6, y.priority},
            {7, y.rootkey}, {8, y.release}, {10, y.bendrange}, {11, y.voices}, {12, y.pan}, {13, y.panrange},
            {14, y.volume}, {15, y.volrange}, {16, y.tuning}, {17, y.pitchrange}, {19, y.send},
            {28, y.startlevel}, {34, y.vibdepth},
        };
        // The stream's defaults: only what differs is written.
        const int defaults[][2] = {
            {1, 0}, {2, 127}, {3, 0}, {4, 127}, {5, -1}, {6, 0}, {7, 60}, {8, -1}, {10, 0}, {11, 1},
            {12, 64}, {13, 0}, {14, 127}, {15, 0}, {16, 0}, {17, 0}, {19, 0}, {28, 127}, {34, 0},
        };
        // Pairs the two lists by position, so they must keep the same order and length. A mask
        // with all bits set becomes -1 as an int, equals its default and is left out.
        for (size_t i = 0; i < sizeof values / sizeof values[0]; i++)
            if (values[i][1] != defaults[i][1])
                tag(b, values[i][0], values[i][1]);
        if (!y.envelope.empty()) {
            // The number of segments, not of bytes: three segments store 3 here and 24 bytes in
            // the table.
            tag(b, 9, (int)y.envelope.size());
            std::vector<uint8_t> e = segments(y.envelope);
            offsettable(25, e.data(), e.size());
        }
        if (!y.volcurve.empty())
            offsettable(18, y.volcurve.data(), 128);
        if (!y.pancurve.empty())
            offsettable(21, y.pancurve.data(), 128);
        if (!y.bendcurve.empty())
            offsettable(23, y.bendcurve.data(), 128);
        if (!y.tremolo.empty()) {
            offsettable(29, y.tremolo.data(), y.tremolo.size());
            tag(b, 30, (int)y.tremolo.size());
        }
        if (!y.vibrato.empty()) {
            offsettable(32, y.vibrato.data(), y.vibrato.size());
            tag(b, 33, (int)y.vibrato.size());
        }
        const KITSAMPLESTRUCT &s = bank.samples[(size_t)y.sample];
        // The sample's description is written in full for every layer, with no defaults left out.
        tag(b, 0x81, s.bits);
        tag(b, 0x82, s.channels);
        tag(b, 0x83, 0);
        tag(b, 0x84, s.rate);
        tag(b, 0x85, s.frames);
        tag(b, 0x86, s.loopstart);
        tag(b, 0x87, s.loopend);
        // The position of the value goes on the list, marked big-endian to match the other tag
        // values.
        fixups.push_back({tag4(b, 0x88), y.sample, true});
        tag4(b, 0x8A); // filled with the sample's address when registered
        if (y.quality != 0)
            tag(b, 0x91, y.quality);
        if (y.method3d != 0)
            tag(b, 0x92, y.method3d);
        b.push_back(0xFE);
    }
    b.push_back(0xFF);
    // Placed after the end mark, so a reader of the tags never runs into table bytes.
    for (const TABLE &x : tables)
        table(b, x.field, x.data.data(), x.data.size(), true);
    // Taken after the tables, so the size covers them as well as the header and tags.
    KIT_Put32(b, at + 4, (uint32_t)(b.size() - at));
}

} // namespace

std::vector<uint8_t> KIT_BuildBank(const KITBANKSTRUCT &bank)
{
    // Twelve bytes of header and one 4-byte entry for each patch, absent ones included, so a
    // patch's number is its place in the directory.
    std::vector<uint8_t> b(12 + 4 * bank.patches.size(), 0);
    memcpy(b.data(), "BNKl", 4);
    b[4] = 2;
    KIT_Put16(b, 6, (int)bank.patches.size());
    std::vector<SAMPLEFIXUP> fixups;
    for (size_t i = 0; i < bank.patches.size(); i++) {
        const KITPATCHSTRUCT &p = bank.patches[i];
        // The entry of an absent patch stays 0.
        if (p.kind == KITPATCH_NONE)
            continue;
        align4(b);
        size_t entry = 12 + 4 * i;
        // Counts from the entry itself: with two patches the directory ends at 20, so the first
        // entry, at 12, stores 8.
        KIT_Put32(b, entry, (uint32_t)(b.size() - entry));
        if (p.kind == KITPATCH_FIXED)
            fixedpatch(b, p, bank, fixups);
        else
            taggedpatch(b, p, bank, fixups);
    }
    align4(b);
    // The size of everything ahead of the sample data. It is already a multiple of 4, so it is
    // also the place of the first sample.
    KIT_Put32(b, 8, (uint32_t)b.size());
    std::vector<size_t> where;
    for (const KITSAMPLESTRUCT &s : bank.samples) {
        align4(b);
        where.push_back(b.size());
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    // Every sample has its place now. Layers that share a sample receive the same offset, and the
    // data is stored once.
    for (const SAMPLEFIXUP &f : fixups) {
        if (f.big)
            putbig(b, f.at, (uint32_t)where[(size_t)f.sample], 4);
        else
            KIT_Put32(b, f.at, (uint32_t)where[(size_t)f.sample]);
    }
    return b;
}

std::vector<uint8_t> KIT_BuildCrowd(const KITCROWDSTRUCT &c)
{
    // The fixed part is 40 bytes of header, 16 sections of 16 bytes up to 296, then 8 volume and 8
    // bend table offsets of 4 bytes each, ending at 360.
    std::vector<uint8_t> b(360, 0);
    memcpy(b.data(), "CRDl", 4);
    b[4] = 2;
    b[6] = (uint8_t)c.startsection;
    b[7] = (uint8_t)c.weight;
    KIT_Put16(b, 8, c.trough);
    KIT_Put16(b, 10, c.troughrange);
    KIT_Put32(b, 12, (uint32_t)c.falltime);
    KIT_Put32(b, 16, (uint32_t)c.fallrange);
    KIT_Put16(b, 20, c.peak);
    KIT_Put16(b, 22, c.peakrange);
    KIT_Put32(b, 24, (uint32_t)c.risetime);
    KIT_Put32(b, 28, (uint32_t)c.riserange);
    for (int t = 0; t < 8; t++)
        b[32 + t] = (uint8_t)c.patches[t];
    for (int s = 0; s < 16; s++) {
        const KITCROWDSECTIONSTRUCT &x = c.sections[s];
        size_t at = 40 + 16 * (size_t)s;
        // Bytes 2 and 3 of each section stay zero.
        b[at] = (uint8_t)x.enabled;
        b[at + 1] = (uint8_t)x.oneshot;
        KIT_Put16(b, at + 4, x.levelstep);
        KIT_Put16(b, at + 6, x.ceiling);
        KIT_Put32(b, at + 8, (uint32_t)x.risestep);
        KIT_Put32(b, at + 12, (uint32_t)x.falltime);
    }
    for (int t = 0; t < 8; t++) {
        // Tables are appended behind the fixed part in the order volume, bend for each number. An
        // empty one keeps offset 0 and takes no room; any other must supply 512 bytes.
        if (!c.voltables[t].empty())
            table(b, 296 + 4 * (size_t)t, c.voltables[t].data(), 512, false);
        if (!c.bendtables[t].empty())
            table(b, 328 + 4 * (size_t)t, c.bendtables[t].data(), 512, false);
    }
    return b;
}
