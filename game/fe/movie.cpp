// Playing one ".MAD" movie: opening the two streams, the first picture's
// period and size, six frame buffers filled ahead, the sound track
// pre-buffered and started, then decoding while pictures fall due, with
// the drop rules that keep a slow machine in step with the sound, and the
// drain of the queued pictures at the end.
#include <cstring>
#include <string>

#include "game/fe/movie.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/gfx/window.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/snd.h"
#include "lib/sys/display.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

namespace {

int32_t le32(const uint8_t *p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}
int16_t le16(const uint8_t *p)
{
    return (int16_t)(p[0] | p[1] << 8);
}

// The next picture's time: whole ms and a 16-bit fraction, so that a
// period such as 200/3 ms accumulates without drift.
struct PICTURECLOCK {
    int32_t time = 0;
    uint32_t fraction = 0;
    void advance(int32_t period)
    {
        int64_t f = (int64_t)fraction + period;
        time += (int32_t)(f >> 16);
        fraction = (uint32_t)(f & 0xFFFF);
    }
};

struct PLAYBACK {
    CDSTREAMSTRUCT *pictures = nullptr, *sound = nullptr;
    uint8_t *chunk = CDSTREAM_END;
    PICTURECLOCK next;
    int voice = -1;
    bool streamer = false; // the audio streamer was set up for this movie
    int *softwaredisplay = nullptr;
};

bool present(const uint8_t *chunk)
{
    return chunk != nullptr && chunk != CDSTREAM_END;
}

// Waiting for time to pass. On a clock that the game thread paces (the
// virtual clock of a headless run) time moves only while the thread sleeps
// as a pacer, so the wait sleeps to the next timer tick; elsewhere a
// millisecond.
void rest(void)
{
    if (movieservices.rest != nullptr)
        movieservices.rest();
    else if (timerpacing())
        waitnexttick(systemticks.load());
    else
        sleepms(1);
}

// Without a sound voice nobody reads the sound stream: its chunks are
// handed back so that the reader never waits for room there while the
// pictures still come.
void discardsound(PLAYBACK &p)
{
    if (p.voice >= 0 || p.sound == nullptr)
        return;
    for (;;) {
        uint8_t *c = getstreamchunk(p.sound);
        if (!present(c))
            return;
        freestreamchunk(p.sound, c);
    }
}

void fetch(PLAYBACK &p)
{
    p.chunk = MOVIE_NextChunk(p.pictures);
}

// Hands the current chunk back and moves the next picture's time on.
void skip(PLAYBACK &p, int32_t now)
{
    if (movieservices.report != nullptr)
        movieservices.report(MOVIE_DROPPED, p.next.time, now);
    p.next.advance(movieplayer.period);
    freestreamchunk(p.pictures, p.chunk);
    fetch(p);
}

// Decodes the current chunk into buffer, strip by strip; between strips
// (while nothing has been shown for this picture yet) a picture that fell
// due is presented. A chunk too short for its header is not decoded.
void decode(PLAYBACK &p, uint8_t *buffer, bool presentbetween)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    const uint8_t *c = p.chunk;
    int kind = MOVIE_PictureKind(c);
    int32_t size = le32(c + 4);
    if (size < MOVIE_HEADERBYTES)
        return;
    if (!movieservices.beginframe(c + MOVIE_HEADERBYTES, size - MOVIE_HEADERBYTES, kind == MOVIE_KEY ? 0 : 1, c[21],
                                  m.width, m.height))
        return;
    // A predicted picture with no reference yet reads its own buffer.
    const uint8_t *reference = kind == MOVIE_KEY || m.reference == nullptr ? buffer : m.reference;
    bool shown = !presentbetween;
    for (int row = 0; row < m.height; row += 16) {
        for (int col = 0; col < m.width; col += 16) {
            size_t o = ((size_t)row * (size_t)m.width + (size_t)col) * 2;
            movieservices.decodeblock(reference + o, buffer + o, m.width);
        }
        if (!shown)
            shown = MOVIE_ShowDueFrames(MOVIE_ClockNow()) != 0;
    }
}

// Decodes the current chunk into buffer and queues it at its time.
void take(PLAYBACK &p, uint8_t *buffer, bool presentbetween)
{
    int kind = MOVIE_PictureKind(p.chunk);
    decode(p, buffer, presentbetween);
    if (kind != MOVIE_DROPPABLE)
        movieplayer.reference = buffer;
    freestreamchunk(p.pictures, p.chunk);
    MOVIE_QueueFrame(p.next.time);
    p.next.advance(movieplayer.period);
    fetch(p);
}

// The first picture chunk gives period and size; the movie needs a key
// picture whose doubled size fits the screen, in whole macroblocks.
bool readfirstpicture(PLAYBACK &p, const char *path)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    fetch(p);
    if (!present(p.chunk)) {
        logmessage(nullptr, 0, "showmad - no MAD chunks found\n");
        return false;
    }
    const uint8_t *c = p.chunk;
    if (le32(c + 4) < MOVIE_HEADERBYTES || MOVIE_PictureKind(c) != MOVIE_KEY) {
        logmessage(nullptr, 0, "MOVIE_PlayStream - %s DOES NOT START WITH A KEY PICTURE\n", shownpath(path).c_str());
        return false;
    }
    int width = le16(c + 16), height = le16(c + 18);
    if (width <= 0 || height <= 0 || width % 16 != 0 || height % 16 != 0 || width * 2 > screenwidth ||
        height * 2 > screenheight) {
        logmessage(nullptr, 0, "MOVIE_PlayStream - %s HAS A PICTURE OF %d x %d\n", shownpath(path).c_str(), width,
                   height);
        return false;
    }
    // The period sets every picture's time: beyond a second a picture a
    // damaged header would hold the screen for hours.
    int32_t period = le32(c + 12);
    if (period < 0 || period > MOVIE_LONGESTPERIOD) {
        logmessage(nullptr, 0, "MOVIE_PlayStream - %s HAS A PICTURE PERIOD OF %d\n", shownpath(path).c_str(),
                   (int)period);
        return false;
    }
    m.period = period;
    m.width = width;
    m.height = height;
    return true;
}

void prefill(PLAYBACK &p)
{
    p.next = PICTURECLOCK();
    uint8_t *buffer;
    while (present(p.chunk) && (buffer = MOVIE_GetFreeBuffer()) != nullptr) {
        if (le32(p.chunk + 4) < MOVIE_HEADERBYTES)
            skip(p, 0);
        else
            take(p, buffer, false);
    }
}

void startsoundandclock(PLAYBACK &p)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    // The streamer's end marking on: the track's 'SCEl' ends the voice, so
    // that the wait for the sound at the end of the movie ends.
    int n = p.sound != nullptr ? SNDstreaminit(p.sound, MOVIE_SOUNDPRELOAD, MOVIE_SOUNDTIMEOUT, MOVIE_SOUNDBUFFER, 1)
                               : 0;
    p.streamer = true;
    p.voice = -1;
    if (n >= MOVIE_SOUNDNEEDED)
        p.voice = SNDstreamstart(0, -1);
    if (p.voice >= 0) {
        MOVIE_StartClock(m.period);
    } else {
        SNDstreamrestore();
        MOVIE_StartClock(0);
    }
    m.stop = 0;
}

void mainloop(PLAYBACK &p)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    while (present(p.chunk) && m.stop == 0) {
        runsystemtasks(0);
        discardsound(p);
        if (getoverlaystatus() == OVERLAY_SOFTWARE)
            *p.softwaredisplay = 1;
        int32_t now = MOVIE_ClockNow();
        if (MOVIE_PictureKind(p.chunk) == MOVIE_DROPPABLE &&
            (*p.softwaredisplay || p.next.time - now < MOVIE_DROPLEAD)) {
            skip(p, now);
            if (!present(p.chunk))
                break;
        }
        if (p.next.time - now < MOVIE_DECODELEAD) {
            do
                skip(p, now);
            while (present(p.chunk) && MOVIE_PictureKind(p.chunk) != MOVIE_KEY);
            if (!present(p.chunk))
                break;
        }
        // A chunk too short for its header is late by definition.
        if (le32(p.chunk + 4) < MOVIE_HEADERBYTES) {
            skip(p, now);
            continue;
        }
        uint8_t *buffer;
        while ((buffer = MOVIE_GetFreeBuffer()) == nullptr) {
            if (!MOVIE_ShowDueFrames(MOVIE_ClockNow()))
                rest();
        }
        take(p, buffer, true);
        MOVIE_CheckEscape();
    }
}

void finish(PLAYBACK &p)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    for (int32_t now; (now = MOVIE_ClockNow()) < p.next.time;) {
        if (!MOVIE_ShowDueFrames(now))
            rest();
        runsystemtasks(0);
        discardsound(p);
    }
    if (p.voice >= 0) {
        while (SNDdone(p.voice) == 0 && m.stop == 0) {
            runsystemtasks(0);
            MOVIE_CheckEscape();
            rest();
        }
    }
}

void release(PLAYBACK &p)
{
    if (p.streamer)
        SNDstreamrestore();
    MOVIE_FreeFrameQueue();
    if (p.pictures != nullptr)
        delstream(p.pictures);
}

} // namespace

int MOVIE_PictureKind(const uint8_t *chunk)
{
    if (memcmp(chunk, "MADk", 4) == 0)
        return MOVIE_KEY;
    if (memcmp(chunk, "MADm", 4) == 0)
        return MOVIE_PREDICTED;
    if (memcmp(chunk, "MADe", 4) == 0)
        return MOVIE_DROPPABLE;
    return MOVIE_NOTPICTURE;
}

uint8_t *MOVIE_NextChunk(CDSTREAMSTRUCT *stream)
{
    for (;;) {
        uint8_t *c = getstreamchunk(stream);
        if (c == CDSTREAM_END)
            return CDSTREAM_END;
        if (c != nullptr) {
            if (MOVIE_PictureKind(c) != MOVIE_NOTPICTURE)
                return c;
            freestreamchunk(stream, c);
        }
        if (streamfinished(stream, c))
            return CDSTREAM_END;
    }
}

int MOVIE_PlayStream(const char *path, int *softwaredisplay, int level, int softwareonly)
{
    PLAYBACK p;
    p.softwaredisplay = softwaredisplay;
    setstreamspeeddefault();
    p.pictures = newcdstream(MOVIE_PICTUREBUFFER, MOVIE_PICTUREREAD, 0);
    if (p.pictures == nullptr)
        return 0;
    p.sound = newseccdstream(0x53430000u, 0xFFFF0000u, MOVIE_SOUNDBUFFER, 0);
    restartstream(p.pictures, path);
    MOVIEPLAYERSTRUCT &m = movieplayer;
    if (!readfirstpicture(p, path)) {
        release(p);
        return 0;
    }
    int x = screenwidth / 2 - m.width, y = screenheight / 2 - m.height;
    if (!MOVIE_AllocYUV(x, y, m.width, m.height, MOVIE_PLAYBUFFERS, level, softwareonly)) {
        release(p);
        return 0;
    }
    prefill(p);
    startsoundandclock(p);
    mainloop(p);
    finish(p);
    release(p);
    return 1;
}

int MOVIE_Play(const char *path, int cannotskip)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    m.cannotskip = cannotskip != 0;
    m.stop = 0;
    // The processor clock as measured at start-up; measuring takes a second.
    uint64_t hz = cpuspeedhz.load();
    int level = MOVIE_PlaybackLevel(hz != 0 ? hz : getcpuspeed());
    backwindow();
    clearwindow(rgbcolour(0));
    pageflip();
    SNDinit(-1, -1);
    int softwaredisplay = 0;
    MOVIE_PlayStream(path, &softwaredisplay, level, 0);
    return m.stop;
}

int MOVIE_PlayIntro(void)
{
    MOVIE_Play(INSTALL_IntroPath("ZZZUS.MAD").c_str(), 1);
    return MOVIE_Play(INSTALL_IntroPath("ZZIV.MAD").c_str(), 0);
}

int MOVIE_PlayNumbered(int n)
{
    static const char *const movies[] = {"ZZLGE.MAD", "ZZMTN.MAD", "ZZSND.MAD", "ZZSTD.MAD"};
    if (n < 0 || n > 3)
        return 1;
    return MOVIE_Play(INSTALL_IntroPath(movies[n]).c_str(), 0);
}
