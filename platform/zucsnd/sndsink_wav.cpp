// The WAV sink: a standard PCM WAV file receiving everything mixed. The file
// stays open from the first start to the end of the program (the stand-in
// never leaves memory), so the sound of every start and stop of the sound
// library lands in one file; its header is brought up to date at every
// stop, now and then while it grows, and at exit.
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/zucsnd/sndsink.h"

static std::mutex wavlock;
static std::string wavpath;   // asked for
static std::string wavopened; // open
static FILE *wavfile;
static SNDSINKFORMAT wavformat;
static uint64_t wavbytes;
static int wavwrites;
static int exitregistered;

static void put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8), p[2] = (uint8_t)(v >> 16), p[3] = (uint8_t)(v >> 24);
}

static void put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
}

// The 44-byte header of a PCM file holding n data bytes.
static void writeheader(uint64_t n)
{
    // A RIFF size is 32 bits: past 4 GB the header says "as much as fits".
    uint32_t data = n > 0xFFFFFFD3u ? 0xFFFFFFD3u : (uint32_t)n;
    int block = wavformat.channels * wavformat.bits / 8;
    uint8_t h[44];
    memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data);
    memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, (uint32_t)wavformat.channels);
    put32(h + 24, (uint32_t)wavformat.rate);
    put32(h + 28, (uint32_t)(wavformat.rate * block));
    put16(h + 32, (uint32_t)block);
    put16(h + 34, (uint32_t)wavformat.bits);
    memcpy(h + 36, "data", 4);
    put32(h + 40, data);
    long at = ftell(wavfile);
    fseek(wavfile, 0, SEEK_SET);
    fwrite(h, 1, sizeof h, wavfile);
    fseek(wavfile, at < 44 ? 44 : at, SEEK_SET);
    fflush(wavfile);
}

void sndwavsetpath(const char *path)
{
    std::lock_guard<std::mutex> hold(wavlock);
    wavpath = path != nullptr ? path : "";
}

void sndwavfinish(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr)
        writeheader(wavbytes);
}

static void wavatexit(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr) {
        writeheader(wavbytes);
        fclose(wavfile);
        wavfile = nullptr;
    }
}

static int wavopen(const SNDSINKFORMAT *format)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr && wavopened == wavpath && wavformat.rate == format->rate &&
        wavformat.channels == format->channels && wavformat.bits == format->bits)
        return 1; // the same output again: go on appending
    if (wavfile != nullptr) {
        // Another file, or a format that cannot share this one: the old
        // file is finished and the new one starts afresh.
        writeheader(wavbytes);
        fclose(wavfile);
        wavfile = nullptr;
    }
    if (wavpath.empty())
        return 0;
    wavfile = fopen(wavpath.c_str(), "wb");
    if (wavfile == nullptr)
        return 0;
    wavopened = wavpath;
    wavformat = *format;
    wavbytes = 0;
    wavwrites = 0;
    writeheader(0);
    if (!exitregistered) {
        exitregistered = 1;
        atexit(wavatexit);
    }
    return 1;
}

static void wavwrite(const void *bytes, int count)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile == nullptr)
        return;
    wavbytes += fwrite(bytes, 1, (size_t)count, wavfile);
    if (++wavwrites % 50 == 0)
        writeheader(wavbytes);
}

static void wavclose(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr)
        writeheader(wavbytes);
}

const SNDSINKSTRUCT sndwavsink = {"wav", wavopen, wavwrite, wavclose};
