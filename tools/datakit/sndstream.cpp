// Writers of chunked audio streams and the coders behind them.
#include "tools/datakit/sndstream.h"

#include <cmath>
#include <cstring>

#include "lib/mix/mix.h"
#include "tools/datakit/sndbank.h"

namespace {

// Turns 16-bit samples into chunked stream files, and speech frames into a packed bit string.
// KIT_BuildStream writes the header and the chunk count, then cuts the samples into slices that
// KIT_EncodeChunk codes one by one. A single KITCODERSTATE goes through those calls, so chunks
// must be coded in playing order. Both ADPCM coders try their codes, keep the closest and carry on
// from the decoded value instead of the true sample, so that rounding errors do not pile up.
// KIT_EncodeSpeech stands apart: it packs ready-made codec parameters and looks at no samples.
const int imaindex[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

void put16(std::vector<uint8_t> &b, int v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}

// Bits 4, 2 and 1 add the whole, half and quarter step to a constant eighth, and bit 8 is the
// sign. With a step of 16, nibble 5 gives 2 + 16 + 4 = 22 and nibble 13 gives -22. The index must
// already lie in 0..88.
int imadifference(int index, int nibble)
{
    int step = sndimasteps[index];
    int d = step >> 3;
    if (nibble & 4)
        d += step;
    if (nibble & 2)
        d += step >> 1;
    if (nibble & 1)
        d += step >> 2;
    return (nibble & 8) ? -d : d;
}

// The nibble that brings the predictor nearest the sample, and its step.
int imaencode(int sample, int *predictor, int *index)
{
    // The starting error is larger than any 16-bit difference, so nibble 0 is always taken first;
    // on a tie the lower nibble stays.
    int best = 0, besterror = 1 << 30;
    for (int n = 0; n < 16; n++) {
        int p = *predictor + imadifference(*index, n);
        p = p < -32768 ? -32768 : p > 32767 ? 32767 : p;
        int e = std::abs(sample - p);
        if (e < besterror)
            best = n, besterror = e;
    }
    int p = *predictor + imadifference(*index, best);
    *predictor = p < -32768 ? -32768 : p > 32767 ? 32767 : p;
    // The sign bit is masked off: small codes shrink the step, large ones widen it. This comes
    // after the predictor update, which still needs the old index, and the clamp keeps the next
    // table lookup in range.
    int i = *index + imaindex[best & 7];
    *index = i < 0 ? 0 : i > 88 ? 88 : i;
    return best;
}

const float K1[4] = {0.0f, 60.0f / 64.0f, 115.0f / 64.0f, 98.0f / 64.0f};
const float K2[4] = {0.0f, 0.0f, -52.0f / 64.0f, -55.0f / 64.0f};

// One kind-7 block of one channel: the filter and shift that follow the
// samples best, and the 28 nibbles; the history runs on as the decoder's.
void xablock(const int16_t *x, int stride, int have, float *s1, float *s2, int *filterout, int *shiftout,
             int *nibbles)
{
    double besterror = 1e300;
    for (int f = 0; f < 4; f++)
        for (int sh = 0; sh <= 12; sh++) {
            // Each trial starts from the same history; the caller's values stay untouched until
            // the winner is known.
            float a = *s1, b = *s2;
            double error = 0;
            int n[28];
            for (int i = 0; i < 28; i++) {
                // A short last block is filled up with zero targets, since a block always holds 28
                // samples.
                float target = i < have ? (float)x[i * stride] : 0.0f;
                float predicted = K1[f] * a + K2[f] * b;
                // Shift 12 gives a step of 1; one more would make it 0 and the division below
                // meaningless.
                double stepsize = (double)(4096 >> sh);
                // At shift 4 the step is 256, so a remainder of 1000 rounds to code 4, which
                // decodes as 1024.
                long q = std::lround((target - predicted) / stepsize);
                q = q < -8 ? -8 : q > 7 ? 7 : q;
                float v = (float)(((int)q * 4096) >> sh) + predicted;
                error += (double)(v - target) * (v - target);
                b = a;
                a = v;
                // Kept as a two's complement nibble: -3 becomes 13, and the second run below turns
                // it back.
                n[i] = (int)q & 15;
            }
            if (error < besterror) {
                besterror = error;
                *filterout = f;
                *shiftout = sh;
                memcpy(nibbles, n, sizeof n);
            }
        }
    // Run the chosen coding once more for the history.
    for (int i = 0; i < 28; i++) {
        int q = nibbles[i] >= 8 ? nibbles[i] - 16 : nibbles[i];
        float v = (float)((q * 4096) >> *shiftout) + K1[*filterout] * *s1 + K2[*filterout] * *s2;
        *s2 = *s1;
        *s1 = v;
    }
}

// Bits written as the speech codec reads them: from the least significant
// end of each byte on.
struct BITWRITER {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    void put(int value, int n)
    {
        // A value may straddle bytes: 5 in 4 bits at position 6 sets bit 6 of one byte and bit 0
        // of the next. A byte is added only when a bit lands in it, so the last one's unused bits
        // stay zero.
        for (int i = 0; i < n; i++, position++) {
            if (position / 8 >= bytes.size())
                bytes.push_back(0);
            if ((value >> i) & 1)
                bytes[position / 8] |= (uint8_t)(1 << (position % 8));
        }
    }
};

} // namespace

void KIT_PutWord(std::vector<uint8_t> &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

void KIT_StreamChunk(std::vector<uint8_t> &out, const char *tag, const std::vector<uint8_t> &payload)
{
    out.insert(out.end(), tag, tag + 4);
    KIT_PutWord(out, (uint32_t)(payload.size() + 8));
    out.insert(out.end(), payload.begin(), payload.end());
}

int KIT_ImaStep(int index)
{
    return sndimasteps[index < 0 ? 0 : index > 88 ? 88 : index];
}

std::vector<uint8_t> KIT_StreamHeader(const KITSTREAMFORMAT &f)
{
    std::vector<uint8_t> b = {'P', 'T', 0, 2, 0, 0, 0, 0};
    // 22050 Hz in chunks of 2205 frames gives 10 a second; the inner limit avoids dividing by
    // zero, the outer one keeps the rate at 1 or more.
    int chunkrate = f.chunkrate > 0 ? f.chunkrate : std::max(1, f.rate / std::max(1, f.chunkframes));
    KIT_Tag(b, 0, 2); // play type: stream
    KIT_Tag(b, 27, chunkrate);
    b.push_back(0xFD);
    // The music and the speech are never stolen by an effect.
    KIT_Tag(b, 6, 110);
    KIT_Tag(b, 0x81, f.bits);
    KIT_Tag(b, 0x82, f.channels);
    KIT_Tag(b, 0x83, f.compression);
    KIT_Tag(b, 0x84, f.rate);
    KIT_Tag(b, 0x91, 50); // interpolated resampling
    b.push_back(0xFE);
    b.push_back(0xFF);
    // The length is known only now, so it replaces the four zero bytes after the first four.
    uint32_t size = (uint32_t)b.size();
    for (int i = 0; i < 4; i++)
        b[4 + (size_t)i] = (uint8_t)(size >> (8 * i));
    return b;
}

std::vector<uint8_t> KIT_EncodeChunk(const KITSTREAMFORMAT &f, const int16_t *x, int frames, KITCODERSTATE *st)
{
    std::vector<uint8_t> out;
    int ch = f.channels;
    if (f.compression == KITCOMP_PCM) {
        for (int i = 0; i < frames * ch; i++) {
            if (f.bits == 8)
                out.push_back((uint8_t)(int8_t)(x[i] >> 8));
            else
                put16(out, x[i]);
        }
    } else if (f.compression == KITCOMP_IMA) {
        // The state is written before any sample is coded, so a chunk can be decoded from its own
        // header. Both channel slots are present even for mono, the second as zeros.
        for (int c = 0; c < 2; c++) {
            put16(out, c < ch ? st->predictor[c] : 0);
            put16(out, c < ch ? st->index[c] : 0);
        }
        if (ch == 1) {
            for (int i = 0; i < frames; i += 2) {
                int hi = imaencode(x[i], &st->predictor[0], &st->index[0]);
                // With an odd frame count the last low nibble is only filler and must not move the
                // predictor, which the next chunk's header will carry.
                int lo = i + 1 < frames ? imaencode(x[i + 1], &st->predictor[0], &st->index[0]) : 0;
                out.push_back((uint8_t)(hi << 4 | lo));
            }
        } else {
            for (int i = 0; i < frames; i++) {
                int l = imaencode(x[2 * i], &st->predictor[0], &st->index[0]);
                int r = imaencode(x[2 * i + 1], &st->predictor[1], &st->index[1]);
                out.push_back((uint8_t)(l << 4 | r));
            }
        }
    } else if (f.compression == KITCOMP_XA) {
        // The chunk header carries the history as whole numbers: the coder
        // goes on from exactly what the decoder will start from.
        for (int c = 0; c < 2; c++) {
            st->s1[c] = (float)(int16_t)std::lrint(std::max(-32768.0f, std::min(32767.0f, st->s1[c])));
            st->s2[c] = (float)(int16_t)std::lrint(std::max(-32768.0f, std::min(32767.0f, st->s2[c])));
            put16(out, c < ch ? (int)st->s1[c] : 0);
            put16(out, c < ch ? (int)st->s2[c] : 0);
        }
        for (int at = 0; at < frames; at += 28) {
            int have = std::min(28, frames - at);
            int filter[2], shift[2], n[2][28];
            for (int c = 0; c < ch; c++)
                xablock(x + at * ch + c, ch, have, &st->s1[c], &st->s2[c], &filter[c], &shift[c], n[c]);
            // A block takes 15 bytes in mono (filter and shift share one) and 30 in stereo, where
            // each byte pairs the left nibble with the right.
            if (ch == 1) {
                out.push_back((uint8_t)(filter[0] << 4 | shift[0]));
                for (int i = 0; i < 28; i += 2)
                    out.push_back((uint8_t)(n[0][i] << 4 | n[0][i + 1]));
            } else {
                out.push_back((uint8_t)(filter[0] << 4 | filter[1]));
                out.push_back((uint8_t)(shift[0] << 4 | shift[1]));
                for (int i = 0; i < 28; i++)
                    out.push_back((uint8_t)(n[0][i] << 4 | n[1][i]));
            }
        }
    }
    // A compression without a branch above, such as KITCOMP_SPEECH, yields no bytes.
    return out;
}

std::vector<uint8_t> KIT_BuildStream(const KITSTREAMFORMAT &f, const std::vector<int16_t> &samples)
{
    std::vector<uint8_t> out;
    KIT_StreamChunk(out, "SCHl", KIT_StreamHeader(f));
    int frames = (int)(samples.size() / (size_t)f.channels);
    // Kind 7 chunks are rounded up to whole blocks, 2205 frames becoming 2212, so that only the
    // last chunk can hold padding; elsewhere the zeros would enter the history between chunks.
    int per = f.compression == KITCOMP_XA ? (f.chunkframes + 27) / 28 * 28 : f.chunkframes;
    // Rounded up to match the loop below: 5000 frames at 2205 make 3 chunks, and no samples make
    // 0. The chunk length and the channel count must be above zero.
    int count = (frames + per - 1) / per;
    std::vector<uint8_t> n;
    KIT_PutWord(n, (uint32_t)count);
    KIT_StreamChunk(out, "SCCl", n);
    KITCODERSTATE state;
    for (int at = 0; at < frames; at += per) {
        int k = std::min(per, frames - at);
        std::vector<uint8_t> payload;
        KIT_PutWord(payload, (uint32_t)k);
        std::vector<uint8_t> data = KIT_EncodeChunk(f, samples.data() + (size_t)at * (size_t)f.channels, k, &state);
        payload.insert(payload.end(), data.begin(), data.end());
        KIT_StreamChunk(out, "SCDl", payload);
    }
    KIT_StreamChunk(out, "SCEl", {});
    return out;
}

std::vector<uint8_t> KIT_EncodeSpeech(int h, int b, int c, const std::vector<KITSPEECHFRAME> &frames)
{
    BITWRITER w;
    w.put(0, 1); // no grid
    w.put(h, 4);
    w.put(b, 4);
    w.put(c, 6);
    for (const KITSPEECHFRAME &f : frames) {
        for (int i = 0; i < 12; i++)
            w.put(f.reflection[i], i < 4 ? 6 : 5);
        // The pulse code is chosen per frame from two values already in the stream, h and the
        // first reflection; with h at 0 the default 40 selects the simple one.
        bool simple = f.reflection[0] >= 32 - h;
        for (int sub = 0; sub < 4; sub++) {
            // Eight bits hold lags 108..363 as 0..255; a lag outside that range would lose its
            // upper bits.
            w.put(f.lag - 108, 8);
            w.put(f.pitchgain, 4);
            w.put(f.gain, 6);
            // One pulse a pitch period, from the frame's start.
            for (int j = 0; j < 108; j++) {
                // Counted over the whole frame, so the spacing carries across the four parts: lag
                // 200 puts pulses at 0, 200 and 400.
                int n = sub * 108 + j;
                bool pulse = f.gain > 0 && n % f.lag == 0; // gain 0: a silent frame
                if (simple) {
                    if (pulse)
                        w.put(3, 2); // 1 then 1: +2
                    else
                        w.put(0, 1);
                } else {
                    // Two-state code, always back in state 0: 0,0 is 0 and
                    // 1,0 is +1.
                    w.put(pulse ? 1 : 0, 2);
                }
            }
        }
    }
    return w.bytes;
}
