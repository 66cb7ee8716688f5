// The movie clock: milliseconds since the movie's start, pulled towards the
// sound track's position (played chunks times the picture period) when the
// two drift apart by more than about 33 ms; the playback level; the skip
// key.
#include "game/fe/movie.h"
#include "lib/gfx/movie.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/snd/snd.h"
#include "lib/sys/key.h"
#include "lib/sys/timer.h"

MOVIESERVICESTRUCT movieservices = {startmovieframe, decodemacroblock, showoverlayframe, getmilliseconds,
                                    getstreamplayed, nullptr, nullptr};

void MOVIE_ResetServices(void)
{
    movieservices = {startmovieframe, decodemacroblock, showoverlayframe, getmilliseconds, getstreamplayed, nullptr, nullptr};
}

int MOVIE_PlaybackLevel(uint64_t hz)
{
    if (hz < 133000000u)
        return 1;
    if (hz < 200000000u)
        return 2;
    return 3;
}

void MOVIE_StartClock(int32_t scale)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    m.clockscale = scale;
    m.soundsync = scale > 0;
    m.clockbase = movieservices.milliseconds();
    m.lastplayed = 0;
    m.driftsum = 0;
}

int32_t MOVIE_ClockNow(void)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    uint32_t ms = movieservices.milliseconds();
    int32_t t = (int32_t)(ms - m.clockbase);
    if (!m.soundsync)
        return t;
    int played = movieservices.played();
    if (played <= m.lastplayed)
        return t;
    m.lastplayed = played;
    int32_t sound = (int32_t)(((int64_t)played * m.clockscale + 32768) >> 16);
    int32_t sum = m.driftsum - m.driftsum / 8 + (sound - t);
    if (sum >= -MOVIE_DRIFTLIMIT && sum <= MOVIE_DRIFTLIMIT) {
        m.driftsum = sum;
        return t;
    }
    m.clockbase -= (uint32_t)(sum / 8);
    m.driftsum = 0;
    return (int32_t)(ms - m.clockbase);
}

void MOVIE_CheckEscape(void)
{
    MOVIEPLAYERSTRUCT &m = movieplayer;
    if (m.cannotskip)
        return;
    m.stop = getkey() == MOVIE_ESCAPE;
}
