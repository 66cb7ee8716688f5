// The movie player: a ".MAD" file of interleaved picture chunks and a
// sound track, read through a picture stream and a secondary sound stream,
// the sound played by the audio streamer, the pictures decoded on the
// calling thread into a few frame buffers and shown, each when its time comes, by a
// movie clock kept in step with the sound.
//
// Picture chunks: tag 'MADk' (key picture), 'MADm' (predicted, becomes the
// reference) or 'MADe' (predicted, never the reference, may be dropped);
// size with the header; at 12 the picture period in ms, 16.16; at 16 and 18
// width and height (signed 16-bit); at 21 the quantiser scale; the coded
// picture from 24 on. Chunks whose tag begins "SC" are the sound track.
#ifndef GAME_FE_MOVIE_H
#define GAME_FE_MOVIE_H

#include <cstdint>

struct CDSTREAMSTRUCT;

enum {
    MOVIE_TABLESIZE = 16,    // frame table entries
    MOVIE_PLAYBUFFERS = 6,   // buffers the player decodes into
    MOVIE_HEADERBYTES = 24,  // picture chunk header
    MOVIE_DECODELEAD = 67,   // ms a picture must still have to be decoded
    MOVIE_DROPLEAD = 133,    // ms a droppable picture must still have
    MOVIE_DRIFTLIMIT = 264,  // drift sum beyond which the clock jumps
    MOVIE_PICTUREBUFFER = 524288,
    MOVIE_PICTUREREAD = 8192,
    MOVIE_SOUNDBUFFER = 262144,
    MOVIE_SOUNDPRELOAD = 8,  // chunks
    MOVIE_SOUNDTIMEOUT = 300, // server ticks
    MOVIE_SOUNDNEEDED = 3,   // chunks preloaded for the clock to follow the sound
    MOVIE_ESCAPE = 27,
    MOVIE_LONGESTPERIOD = 1000 << 16, // a picture a second, 16.16
};

// Picture kinds, from the chunk tag.
enum { MOVIE_NOTPICTURE = -1, MOVIE_KEY = 0, MOVIE_PREDICTED = 1, MOVIE_DROPPABLE = 2 };

struct MOVIEFRAMESTRUCT {
    int32_t time;    // movie-clock ms at which the picture is due
    uint8_t *buffer; // a "YUVBUF" block, width x height x 2 bytes
};

// The player's state, one movie at a time. Written by the MOVIE_ calls.
struct MOVIEPLAYERSTRUCT {
    int buffercount;  // N given to MOVIE_AllocYUV
    int queued;       // pictures waiting in entries 0..queued-1
    int cannotskip;
    int stop;         // 1 once Escape was read: MOVIE_Play's result
    int32_t period;   // ms a picture, 16.16
    int width, height;
    uint32_t clockbase; // milliseconds at which the movie clock read 0
    int32_t clockscale; // ms a played sound chunk, 16.16; 0 runs free
    int soundsync;
    int lastplayed;   // the played-chunk count of the last correction
    int32_t driftsum; // smoothed sound position minus clock, ms
    const uint8_t *reference; // the buffer the next predicted picture reads
    MOVIEFRAMESTRUCT frames[MOVIE_TABLESIZE];
};
extern MOVIEPLAYERSTRUCT movieplayer;

// What the player asks of the library: the picture decoder, the display,
// the millisecond clock, the streamer's played-chunk count and the wait
// for time to pass. Tests put their own in; MOVIE_ResetServices puts the
// library's back.
struct MOVIESERVICESTRUCT {
    int (*beginframe)(const uint8_t *data, int32_t length, int kind, int quantiser, int width, int height);
    int (*decodeblock)(const uint8_t *reference, uint8_t *output, int rowlength);
    void (*show)(const uint8_t *frame);
    uint32_t (*milliseconds)(void);
    int (*played)(void);
    // Told of each picture's fate (null: nobody listens): shown, dropped
    // before decoding, or passed over in the queue by a later one.
    void (*report)(int fate, int32_t time, int32_t now);
    // Waits while nothing is due (null: the player's own wait, a timer
    // tick on a paced clock, else a millisecond).
    void (*rest)(void);
};
enum { MOVIE_SHOWN = 0, MOVIE_DROPPED = 1, MOVIE_PASSEDOVER = 2 };
extern MOVIESERVICESTRUCT movieservices;
void MOVIE_ResetServices(void);

// 1 when Escape cut the movie short, else 0. A non-zero
// cannotskip reads no key.
int MOVIE_Play(const char *path, int cannotskip);
// The label movie (never skipped), then the intro movie; the second's result.
int MOVIE_PlayIntro(void);
// Attract movies 0 to 3 from the intro folder; 4 and above play nothing
// and give 1.
int MOVIE_PlayNumbered(int n);
// One whole movie: 1 when it played, 0 when it was refused (no picture,
// a first picture that is not a key picture or does not fit the screen,
// frame buffers that could not be reserved), everything released.
int MOVIE_PlayStream(const char *path, int *softwaredisplay, int level, int softwareonly);

// Level 1 below 133 MHz, 2 below 200 MHz, else 3.
int MOVIE_PlaybackLevel(uint64_t hz);

// The frame table. AllocYUV gives 1, or 0 (nothing kept) when N is not
// 1..16 or a buffer cannot be reserved.
int MOVIE_AllocYUV(int x, int y, int width, int height, int count, int level, int softwareonly);
void MOVIE_FreeFrameQueue(void);
// The buffer of entry `queued`, never the reference picture's; null when
// every buffer is queued or holds the reference.
uint8_t *MOVIE_GetFreeBuffer(void);
void MOVIE_QueueFrame(int32_t time);
int MOVIE_ShowDueFrames(int32_t now);

void MOVIE_StartClock(int32_t scale);
int32_t MOVIE_ClockNow(void);
void MOVIE_CheckEscape(void);

// The picture kind of a chunk tag.
int MOVIE_PictureKind(const uint8_t *chunk);
// The next picture chunk, or CDSTREAM_END.
uint8_t *MOVIE_NextChunk(CDSTREAMSTRUCT *stream);

#endif
