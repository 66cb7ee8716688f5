// The movie player's frame table: N frame buffers that move between the
// queue of decoded pictures (entries 0..queued-1, ascending time), the
// decode target (entry queued) and the free entries after it. Buffers only
// ever change places, so the N stay distinct.
#include <utility>

#include "game/fe/movie.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/movieoverlay.h"

MOVIEPLAYERSTRUCT movieplayer;

int MOVIE_AllocYUV(int x, int y, int width, int height, int count, int level, int softwareonly)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    if (count > MOVIE_TABLESIZE) {
        logmessage(nullptr, 0, "initrender - too many frame buffers specified\n");
        return 0;
    }
    if (count < 1)
        return 0;
    m.buffercount = count;
    m.queued = 0;
    m.reference = nullptr;
    const int32_t size = width * height * 2;
    for (int i = 0; i < MOVIE_TABLESIZE; i++)
        m.frames[i] = {0, nullptr};
    for (int i = 0; i < count; i++) {
        m.frames[i].buffer = (uint8_t *)reservememadr("YUVBUF", size, 0);
        if (m.frames[i].buffer == nullptr) {
            logmessage(nullptr, 0, "MOVIE_AllocYUV - NO MEMORY FOR FRAME BUFFER %d OF %d BYTES\n", i, (int)size);
            MOVIE_FreeFrameQueue();
            return 0;
        }
    }
    // The overlay takes left, height, top, width.
    setupoverlay(x, height, y, width, level, softwareonly);
    return 1;
}

void MOVIE_FreeFrameQueue(void)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    for (int i = 0; i < m.buffercount; i++) {
        if (m.frames[i].buffer != nullptr)
            freememadr(m.frames[i].buffer);
        m.frames[i].buffer = nullptr;
    }
    m.buffercount = m.queued = 0;
    m.reference = nullptr;
    closeoverlay();
}

// A predicted picture must never be decoded into the buffer it predicts
// from: when the decode target holds the reference picture (shown, but
// still read by the pictures after it), a free buffer takes its place.
uint8_t *MOVIE_GetFreeBuffer(void)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    int c = m.queued;
    if (c >= m.buffercount)
        return nullptr;
    if (m.reference != nullptr && m.frames[c].buffer == m.reference) {
        int j = c + 1;
        while (j < m.buffercount && m.frames[j].buffer == m.reference)
            j++;
        if (j >= m.buffercount)
            return nullptr;
        std::swap(m.frames[c].buffer, m.frames[j].buffer);
    }
    return m.frames[c].buffer;
}

void MOVIE_QueueFrame(int32_t time)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    int c = m.queued;
    if (c >= m.buffercount)
        return;
    uint8_t *decoded = m.frames[c].buffer;
    int place = c;
    while (place > 0 && m.frames[place - 1].time >= time) {
        m.frames[place] = m.frames[place - 1];
        place--;
    }
    m.frames[place] = {time, decoded};
    m.queued = c + 1;
}

int MOVIE_ShowDueFrames(int32_t now)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    if (m.queued == 0 || now < m.frames[0].time)
        return 0;
    int i = 1;
    while (i < m.queued && m.frames[i].time <= now)
        i++;
    // Only the latest due picture is shown; the ones before it are late.
    movieservices.show(m.frames[i - 1].buffer);
    if (movieservices.report != nullptr) {
        for (int j = 0; j < i - 1; j++)
            movieservices.report(MOVIE_PASSEDOVER, m.frames[j].time, now);
        movieservices.report(MOVIE_SHOWN, m.frames[i - 1].time, now);
    }
    for (int j = 0; j + i < m.buffercount; j++) {
        m.frames[j].time = m.frames[j + i].time;
        std::swap(m.frames[j].buffer, m.frames[j + i].buffer);
    }
    m.queued -= i;
    return 1;
}
