// The data kit's audio streams: a writer of chunked stream files ('SCHl'
// header patch, 'SCCl' chunk count, 'SCDl' data chunks, 'SCEl' end) in PCM,
// IMA ADPCM (kind 2), the XA-filter block ADPCM (kind 7) and the speech
// codec (kind 8), with the encoders that make them; the kit's menu music,
// the speech archive and its index, and the crowd's music and public-address
// clip banks.
#ifndef TOOLS_DATAKIT_SNDSTREAM_H
#define TOOLS_DATAKIT_SNDSTREAM_H

#include <cstdint>
#include <string>
#include <vector>

enum { KITCOMP_PCM = 0, KITCOMP_IMA = 2, KITCOMP_XA = 7, KITCOMP_SPEECH = 8 };

struct KITSTREAMFORMAT {
    int bits = 16, channels = 1, compression = KITCOMP_PCM, rate = 22050;
    int chunkrate = 0;    // chunks a second, 0 = from the chunk length
    int chunkframes = 2205;
};

// The 'SCHl' payload: a tagged patch of play type 2 describing the format.
std::vector<uint8_t> KIT_StreamHeader(const KITSTREAMFORMAT &format);

// One data chunk's sample bytes (after the frame count) for frames of
// 16-bit samples (interleaved for stereo), in the format's coding; the
// coder's state runs on from chunk to chunk.
struct KITCODERSTATE {
    int predictor[2] = {0, 0}, index[2] = {0, 0}; // IMA
    float s1[2] = {0, 0}, s2[2] = {0, 0};         // kind 7
};
std::vector<uint8_t> KIT_EncodeChunk(const KITSTREAMFORMAT &format, const int16_t *samples, int frames,
                                     KITCODERSTATE *state);

// Appends a chunk: the tag, the size with these 8 bytes, the payload.
void KIT_StreamChunk(std::vector<uint8_t> &out, const char *tag, const std::vector<uint8_t> &payload);
// A 32-bit little-endian word appended.
void KIT_PutWord(std::vector<uint8_t> &out, uint32_t value);

// A whole stream file: header, count, data chunks, end.
std::vector<uint8_t> KIT_BuildStream(const KITSTREAMFORMAT &format, const std::vector<int16_t> &samples);

// The kit's stream decoders' references: IMA ADPCM of one nibble.
int KIT_ImaStep(int index);

// Speech: a frame of 432 samples written as the speech codec reads it. The
// pitch lag (108..363) decides the buzz a listener hears.
struct KITSPEECHFRAME {
    int reflection[12] = {40, 20, 32, 30, 16, 16, 16, 16, 16, 16, 16, 16}; // 6-bit x4, then 5-bit x8
    int lag = 200, pitchgain = 10, gain = 50;
};
// Header bits (grid 0, threshold h, base gain b, ratio c) and frames.
std::vector<uint8_t> KIT_EncodeSpeech(int h, int b, int c, const std::vector<KITSPEECHFRAME> &frames);

// The menu music's rate and the second file's.
enum { KIT_MUSICRATE = 22050, KIT_MENU06RATE = 11025, KIT_SPEECHSECTIONS = 13467 };
// The signature pitch lag of speech section n.
int KIT_SpeechLag(int section);
// Sections that carry a longer phrase, so that a listener can tell them.
bool KIT_SpeechSignature(int section);

// Writes the music streams, the speech archive and index and the clip banks.
int KIT_WriteStreams(const std::string &root);

#endif
