// The audio device sink, through SDL's audio: serve writes the frames it
// pulls into a ring a few server ticks deep, and the device's callback
// takes them from there on SDL's own thread. The callback never waits for
// anything: what the ring lacks it plays as silence, and it never touches
// the sound library's lock. Headless machines test it with SDL's "dummy"
// and "disk" audio drivers.
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/zucsnd/sndsink.h"

namespace {

// One writer (serve), one reader (the device callback): the two positions
// are all they share.
const uint32_t RINGBYTES = 1u << 16; // 370 ms of 44.1 kHz 16-bit stereo
uint8_t ring[RINGBYTES];
std::atomic<uint32_t> readat{0}, writeat{0};
SDL_AudioDeviceID device;
uint8_t silence;
int started;
std::string fault; // SDL's words for the last device that would not open

void SDLCALL callback(void *, Uint8 *stream, int len)
{
    uint32_t r = readat.load(std::memory_order_relaxed);
    uint32_t w = writeat.load(std::memory_order_acquire);
    uint32_t have = w - r;
    uint32_t n = have < (uint32_t)len ? have : (uint32_t)len;
    for (uint32_t i = 0; i < n; i++)
        stream[i] = ring[(r + i) & (RINGBYTES - 1)];
    if (n < (uint32_t)len)
        memset(stream + n, silence, (size_t)len - n);
    readat.store(r + n, std::memory_order_release);
}

int sdlopen(const SNDSINKFORMAT *format)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fault = SDL_GetError();
        return 0;
    }
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = format->rate;
    want.format = format->bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = (Uint8)format->channels;
    want.samples = 512;
    want.callback = callback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        fault = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    silence = format->bits == 8 ? 0x80 : 0;
    readat.store(0);
    writeat.store(0);
    started = 0;
    return 1;
}

void sdlwrite(const void *bytes, int count)
{
    uint32_t w = writeat.load(std::memory_order_relaxed);
    uint32_t r = readat.load(std::memory_order_acquire);
    uint32_t room = RINGBYTES - (w - r);
    // The clock and the device drift apart a little: what does not fit is
    // dropped rather than letting the game wait for the device.
    uint32_t n = (uint32_t)count < room ? (uint32_t)count : room;
    const uint8_t *p = (const uint8_t *)bytes;
    for (uint32_t i = 0; i < n; i++)
        ring[(w + i) & (RINGBYTES - 1)] = p[i];
    writeat.store(w + n, std::memory_order_release);
    // Start the device once a few ticks are waiting, so it does not begin
    // with an underrun.
    if (!started && writeat.load() - readat.load() >= (uint32_t)count * 3) {
        started = 1;
        SDL_PauseAudioDevice(device, 0);
    }
}

void sdlclose(void)
{
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

const SNDSINKSTRUCT sdlsink = {"sdl", sdlopen, sdlwrite, sdlclose};

} // namespace

const SNDSINKSTRUCT *const sndsdlsink = &sdlsink;

std::string sndsdlfault(void)
{
    return fault;
}
