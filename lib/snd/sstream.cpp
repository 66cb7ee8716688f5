// The audio streamer: parses a CD stream's chunks, keeps a queue of sample
// chunks and plays them on one voice whose codec takes each next chunk from
// the feed function. Files and file positions are accepted while playing;
// the file loaders wait on the read service so that a load never starves
// the sound.
#include <cstring>
#include <vector>

#include "lib/cmn/msg.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/mix/mix.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/iocoord.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

static const char STREAMPATH[] = "snd\\sstream";

namespace {

// IDLE goes to LOADING when a file is played or a preload begins, and to PLAYING once startvoice
// succeeds. A header with a different format moves to FORMATCHANGE, which returns to LOADING after
// the old voice has drained.
enum { IDLE = 0, LOADING = 1, PLAYING = 2, FORMATCHANGE = 3 };
// In MODE_SETUP the service starts the voice itself and tracks files and formats. In
// MODE_PRELOADED it stops taking chunks at the preload count and leaves the start to
// SNDstreamstart.
enum { MODE_NONE = 0, MODE_SETUP = 1, MODE_PRELOADED = 2 };
// A file name is kept as the stream's request keeps it.
enum { FILESMAX = 19, COUNTRING = 20, SETUPPRELOAD = 15, NAMEBYTES = CDSTREAM_NAMEBYTES };

// A queued data chunk; end marks the last chunk of the sound.
struct QUEUEDSTRUCT {
    uint8_t *chunk;
    int end;
};

struct STREAMERSTRUCT {
    int state;
    int mode;
    int endmarking;
    CDSTREAMSTRUCT *stream;
    int volume, pan, bend, fxlevel; // -1 = default
    // The handle names the voice to the SND calls; the slot indexes sndvoices and sndchannels.
    // Both are -1 from reset until startvoice stores them.
    int handle, slot;
    // Chunks per second, so that a count of queued chunks converts to time; 0 means the rate is
    // not known.
    int chunkrate;
    std::vector<uint8_t> header;     // the last 'SCHl' payload
    std::vector<uint8_t> playheader; // the one the stream voice plays
    uint8_t key[8], previouskey[8];
    // Keeps the first header after set-up or a stop from counting as a format change, since there
    // is no earlier key to compare it with.
    int headerseen;
    std::vector<QUEUEDSTRUCT> queue; // a ring
    int head, queued;
    int queuedbytes;
    uint8_t *playing; // the chunk given last, released when the next goes
    int ending;       // the last chunk of the sound has been given
    int played, loaded;
    int preload;
    // 0: the last feed took its chunk off the queue. 1: the sole queued chunk has been given but
    // stays at the head. 2: that chunk has been zeroed and replays as silence.
    int underrun;
    // Files accepted whose header has not been parsed, and files whose header has been parsed but
    // whose chunks have not all left the queue. Their sum is held to FILESMAX.
    int requested, started;
    // Data chunks left per file, one slot for each 'SCCl' count, read at countread and written at
    // countwrite. With 20 slots the ring is one larger than the file limit.
    int counts[COUNTRING];
    int countread, countwrite;
    // The file accepted last, so that another position in the same file needs a seek and no new
    // open.
    char filename[NAMEBYTES];
    // Milliseconds of sound a waiting loader asked for; 0 when no loader waits.
    int targetms;
    int endchunks;
    int buffersize;
    int tasked;
};
STREAMERSTRUCT streamer = {};

// The resolved header patch of the stream voice.
SNDBANKSLOTSTRUCT headerslot;
// Both live outside startvoice because the playing patch is resolved from headerslot, whose header
// pointer leads into playheader.
SNDPATCHSTRUCT headerpatch;

int feed(const void **chunk, int *frames);
int startvoice(void);

void release(uint8_t *chunk)
{
    if (chunk != nullptr)
        freestreamchunk(streamer.stream, chunk);
}

// Hands back the queued chunks and the playing one. It must run before reset, which zeroes the
// same counters without releasing anything, and while streamer.stream is still set. The codec must
// no longer be reading these chunks.
void dropqueue(void)
{
    STREAMERSTRUCT &s = streamer;
    while (s.queued > 0) {
        release(s.queue[(size_t)s.head].chunk);
        s.head = (s.head + 1) % (int)s.queue.size();
        s.queued--;
    }
    release(s.playing);
    s.playing = nullptr;
    s.queuedbytes = 0;
    s.head = 0;
}

// Everything but the set-up: used by set-up, init, play from idle and the
// format change.
void reset(void)
{
    STREAMERSTRUCT &s = streamer;
    sndstreamfetch = feed;
    sndstate.streamrestore = []() { SNDstreamrestore(); };
    if (s.stream != nullptr) {
        // A chunk starts with an 8-byte tag and size, so a buffer of this size cannot hold more
        // chunks than the queue has entries: 65536 bytes give 8196. The queue grows here and is
        // not shrunk.
        size_t capacity = (size_t)s.stream->buffersize / 8 + 4;
        if (s.queue.size() < capacity)
            s.queue.resize(capacity);
    }
    s.head = s.queued = 0;
    s.queuedbytes = 0;
    s.playing = nullptr;
    s.ending = 0;
    s.played = s.loaded = 0;
    s.handle = -1;
    s.slot = -1;
    s.state = IDLE;
    for (int &c : s.counts)
        c = 0;
    // No count has been read yet. Counting down from -1 moves away from zero, so chunks that come
    // without an 'SCCl' do not retire a file.
    s.counts[0] = -1;
    s.countread = s.countwrite = 0;
    s.endmarking = 0;
    s.underrun = 0;
    s.endchunks = 0;
    // SNDstreamstop removes the task, so playing again from idle has to add it; the flag keeps a
    // reset during a format change from adding it twice.
    if (!s.tasked) {
        addsystemtask(iSNDstreamservice, 0, 0);
        s.tasked = 1;
    }
}

// Packs the fields that decide whether one voice can play both files into 8 bytes for a memcmp.
// The rate goes in low byte first: 22050 is 0x5622, stored as 22 56 00 00. The key stays zero when
// the payload is under 8 bytes or does not resolve.
void formatkey(const std::vector<uint8_t> &payload, uint8_t *key)
{
    memset(key, 0, 8);
    SNDBANKSLOTSTRUCT slot{};
    slot.header = payload.data();
    slot.headersize = payload.size();
    SNDPATCHSTRUCT patch;
    if (payload.size() < 8 || iSNDresolvetaggedpatch(&slot, 0, &patch) != 8 || patch.layers.empty())
        return;
    const SNDSAMPLESTRUCT &sm = patch.layers[0].sample;
    key[0] = (uint8_t)patch.layers[0].send;
    key[1] = (uint8_t)sm.bits;
    key[2] = (uint8_t)sm.compression;
    key[3] = (uint8_t)sm.channels;
    key[4] = (uint8_t)sm.rate;
    key[5] = (uint8_t)(sm.rate >> 8);
    key[6] = (uint8_t)(sm.rate >> 16);
    key[7] = (uint8_t)(sm.rate >> 24);
}

// A data chunk left the queue: the current file has one chunk fewer.
void countdown(void)
{
    STREAMERSTRUCT &s = streamer;
    // With counts of 10 and 5 queued, the tenth chunk to leave brings the first count to 0: one
    // file fewer is started and the reading moves on to the 5. With no further count the slot
    // stays, and the next 'SCCl' reuses it.
    if (--s.counts[s.countread] == 0) {
        s.started--;
        if (s.countread != s.countwrite)
            s.countread = (s.countread + 1) % COUNTRING;
    }
}

// Takes the head off the queue as the chunk now playing.
void dequeue(void)
{
    STREAMERSTRUCT &s = streamer;
    QUEUEDSTRUCT &q = s.queue[(size_t)s.head];
    release(s.playing);
    // A chunk counts as played when its successor replaces it, so the first dequeue after a reset
    // adds nothing. Ten unmarked chunks give 8: the tenth stays queued and the ninth is still
    // held.
    if (s.playing != nullptr)
        s.played++;
    s.playing = q.chunk;
    s.queuedbytes -= sndle32(q.chunk + 4);
    s.head = (s.head + 1) % (int)s.queue.size();
    s.queued--;
    countdown();
}

// Gives a data chunk's samples to the codec: never more frames than its
// bytes hold where the format says how many that is.
void give(const uint8_t *c, const void **chunk, int *frames)
{
    int32_t bytes = sndle32(c + 4) - 12;
    int n = sndle32(c + 8);
    // The slot is -1 until startvoice has stored it; index 0 keeps the lookup inside the array
    // until then.
    const SNDCHANNELSTRUCT &ch = sndchannels[streamer.slot < 0 ? 0 : streamer.slot];
    int stereo = ch.channels == 2;
    // A format not listed below keeps the chunk's own frame count. 16-bit stereo takes 4 bytes a
    // frame. IMA has 8 bytes of state and then half a byte per sample, so 1111 bytes in mono hold
    // 2206 frames. XA packs 28 frames into 15 bytes per channel after its 8 bytes.
    int64_t fit = n;
    if (ch.compression == SNDCOMP_NONE)
        fit = bytes / ((ch.bits == 16 ? 2 : 1) * (stereo ? 2 : 1));
    else if (ch.compression == SNDCOMP_IMA)
        fit = bytes < 8 ? 0 : (int64_t)(bytes - 8) * (stereo ? 1 : 2);
    else if (ch.compression == SNDCOMP_XA)
        fit = bytes < 8 ? 0 : (int64_t)((bytes - 8) / (stereo ? 30 : 15)) * 28;
    if (n > fit)
        n = (int)fit;
    // The feed signature carries a pointer and a frame count but no byte length, so the length
    // goes out through this global.
    sndstreamchunkbytes = bytes;
    *chunk = c + 12;
    *frames = n < 0 ? 0 : n;
}

// Handed to the stream codecs through the mixer (inside the sound lock).
int feed(const void **chunk, int *frames)
{
    STREAMERSTRUCT &s = streamer;
    if (s.underrun != 0 && s.queued > 1) {
        // The chunk fed last (or replayed as silence) has had its turn.
        dequeue();
        s.underrun = 0;
    }
    if (s.queued == 0) {
        // The end-marked chunk has finished, so its memory can go back to the reader; the null
        // chunk tells the codec there is no more.
        if (s.ending) {
            release(s.playing);
            s.playing = nullptr;
            *chunk = nullptr;
            *frames = 0;
            return 0;
        }
        return 1;
    }
    QUEUEDSTRUCT &q = s.queue[(size_t)s.head];
    if (s.queued == 1 && !q.end) {
        if (s.underrun == 0) {
            s.underrun = 1;
            give(q.chunk, chunk, frames);
            return 0;
        }
        give(q.chunk, chunk, frames);
        // Zeroing once is enough: later replays find the samples already cleared while underrun
        // stays 2.
        if (s.underrun == 1) {
            iSNDclearchunk((void *)*chunk, *frames, s.slot);
            s.underrun = 2;
        }
        return 1;
    }
    // The head plays now; the last chunk of the sound ends it afterwards.
    if (q.end)
        s.ending = 1;
    uint8_t *c = q.chunk;
    // Dequeueing moves this chunk into playing, which keeps its memory held while the codec reads
    // it. It also releases the chunk given before it.
    dequeue();
    give(c, chunk, frames);
    return 0;
}

// Parses one chunk (inside the sound lock). 1 for a header chunk.
int parse(uint8_t *c)
{
    STREAMERSTRUCT &s = streamer;
    int32_t size = sndle32(c + 4);
    if (memcmp(c, "SCDl", 4) == 0 && size >= 12) {
        int frames = sndle32(c + 8);
        if (frames < 0 || s.queued >= (int)s.queue.size()) {
            // A damaged chunk (or one the queue cannot take) goes back to
            // the reader: its ring reclaims in order and would otherwise
            // stop at this chunk for good, stalling the stream.
            release(c);
            return 0;
        }
        // The tail wraps round the ring: with 8196 entries, head 8190 and 10 queued, the new chunk
        // goes to entry 4.
        int at = (s.head + s.queued) % (int)s.queue.size();
        s.queue[(size_t)at] = QUEUEDSTRUCT{c, 0};
        s.queued++;
        s.queuedbytes += size;
        s.loaded++;
        return 0; // a data chunk stays with the streamer
    }
    int header = 0;
    if (memcmp(c, "SCHl", 4) == 0) {
        header = 1;
        std::vector<uint8_t> payload(c + 8, c + size);
        if (s.mode == MODE_SETUP) {
            s.requested--;
            s.started++;
            memcpy(s.previouskey, s.key, 8);
            formatkey(payload, s.key);
            // A new format cannot join the running voice. If the old file was too short to have
            // started one, the voice is started now, while s.header still holds the old header;
            // that is why the new payload is stored afterwards. FORMATCHANGE then overrides the
            // PLAYING that startvoice sets.
            if (s.headerseen && memcmp(s.key, s.previouskey, 8) != 0) {
                if (s.state != PLAYING && s.state != FORMATCHANGE)
                    startvoice();
                s.state = FORMATCHANGE;
            }
            s.headerseen = 1;
        }
        s.header = payload;
    } else if (memcmp(c, "SCCl", 4) == 0 && size >= 12) {
        // A slot holding -1 or a finished count is overwritten; otherwise the count goes into the
        // next slot behind the files still draining.
        if (!(s.countwrite == s.countread && s.counts[s.countread] <= 0))
            s.countwrite = (s.countwrite + 1) % COUNTRING;
        s.counts[s.countwrite] = sndle32(c + 8);
    } else if (memcmp(c, "SCLl", 4) == 0 && size >= 12) {
        startstream(s.stream, nullptr, CDREQ_LOOP, sndle32(c + 8), 1, 0);
    } else if (memcmp(c, "SCEl", 4) == 0) {
        s.endchunks++;
        // The mark goes on the newest queued chunk. One is normally still there, because feed does
        // not dequeue a lone unmarked chunk.
        if (s.endmarking && s.queued > 0)
            s.queue[(size_t)((s.head + s.queued - 1) % (int)s.queue.size())].end = 1;
    } else {
        release(c);
        FATAL(STREAMPATH, "iSNDstreamservice - ERROR PARSING CHUNK.\n");
        return 0;
    }
    release(c);
    return header;
}

// Starts the stream voice from the last header and returns its handle, or -1 if the previous voice
// still plays, the header does not resolve or no voice could be had. On -1 the state is unchanged.
int startvoice(void)
{
    STREAMERSTRUCT &s = streamer;
    if (s.handle >= 0 && SNDdone(s.handle) == 0)
        return -1;
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    if (s.volume >= 0)
        d.volume = (int8_t)s.volume;
    if (s.pan >= 0)
        d.pan = (int8_t)s.pan;
    if (s.bend >= 0)
        d.bend = (int8_t)s.bend;
    if (s.fxlevel >= 0)
        d.fxlevel = (int8_t)s.fxlevel;
    // The voice gets its own copy, so a later 'SCHl' can replace s.header without moving the bytes
    // the playing patch points to. The check above ensures that the previous voice no longer needs
    // the old copy.
    s.playheader = s.header;
    headerslot = SNDBANKSLOTSTRUCT{};
    headerslot.header = s.playheader.data();
    headerslot.headersize = s.playheader.size();
    headerpatch = SNDPATCHSTRUCT{};
    if (s.playheader.size() < 8 || iSNDresolvetaggedpatch(&headerslot, 0, &headerpatch) != 8)
        return -1;
    int handle = iSNDplaytaggedpatch(&headerpatch, &d);
    if (handle < 0)
        return -1;
    s.handle = handle;
    s.slot = iSNDvoiceofhandle(handle);
    s.chunkrate = s.slot >= 0 ? sndvoices[s.slot].chunkrate : 0;
    s.state = PLAYING;
    // From here on loaders ask this service before they read, and may be held until enough sound
    // is buffered.
    setreadservice(SNDstreamsetbuftime);
    return handle;
}

int bufferedms(void)
{
    // At 10 chunks a second, 5 queued chunks are 500 ms. An unknown rate gives 0 and avoids a
    // division by zero.
    STREAMERSTRUCT &s = streamer;
    return s.chunkrate > 0 ? s.queued * 1000 / s.chunkrate : 0;
}

void serviceloading(void)
{
    STREAMERSTRUCT &s = streamer;
    for (;;) {
        // Further chunks stay with the reader until SNDstreamstart changes the state to PLAYING.
        if (s.mode == MODE_PRELOADED && s.loaded >= s.preload)
            return;
        uint8_t *c = getstreamchunk(s.stream);
        if (c == nullptr) {
            // The reader has nothing ready. Normally 15 chunks must be loaded, but a short file or
            // a full ring may never reach that, so any data is enough once the reader waits for
            // room or has gone idle.
            if (s.mode == MODE_SETUP &&
                (s.loaded >= s.preload ||
                 (s.loaded > 0 && (streamwaiting(s.stream) || s.stream->state.load() == CDSTATE_IDLE))))
                startvoice();
            return;
        }
        if (c == CDSTREAM_END) {
            if (s.mode == MODE_SETUP && s.loaded > 0)
                startvoice();
            return;
        }
        // An ordinary header leaves the state at LOADING and the loop goes on. After a format
        // change the remaining chunks belong to the new file and must stay with the reader until
        // the old ones have drained.
        if (parse(c) && s.state != LOADING)
            return;
    }
}

void serviceplaying(void)
{
    STREAMERSTRUCT &s = streamer;
    for (;;) {
        uint8_t *c = getstreamchunk(s.stream);
        if (c == nullptr || c == CDSTREAM_END)
            break;
        // Stopping at a header keeps the new file's data out of the old file's queue when the
        // format changed. When it did not, the next service carries on from here.
        if (parse(c))
            break;
    }
    // A loader is waiting. It is let go when enough sound is queued, and also when the reader
    // waits for room or is idle, since waiting longer would then bring no more.
    if (s.targetms > 0 && (bufferedms() >= s.targetms || streamwaiting(s.stream) ||
                           s.stream->state.load() == CDSTATE_IDLE)) {
        wakereadservice();
        s.targetms = 0;
    }
}

void serviceformatchange(void)
{
    STREAMERSTRUCT &s = streamer;
    // The old file has drained once its last chunk replays as silence.
    if (s.queued - (s.underrun == 2 ? 1 : 0) > 0)
        return;
    // If the voice is not done straight after the stop, the chunks are kept and the next service
    // tries again, because the codec may still be reading them.
    if (s.handle >= 0 && SNDdone(s.handle) == 0) {
        SNDstop(s.handle);
        if (SNDdone(s.handle) == 0)
            return;
    }
    // The old file's last chunk was held for the silent replay and did not pass through countdown,
    // so the file is retired by hand. dropqueue then hands that chunk back before reset forgets
    // it.
    s.started--;
    dropqueue();
    // The counts of the new file have not been read yet: its header
    // stopped the parse.
    reset();
    // The new header is already in s.header and its file already counts as started; reset leaves
    // both alone, so loading goes on with the new file's data.
    s.state = LOADING;
}

} // namespace

// Runs as a system task and is also called directly by the preload loop. It works under the sound
// lock, because the mixer calls feed on the same queue.
int32_t iSNDstreamservice(int32_t, int32_t)
{
    STREAMERSTRUCT &s = streamer;
    if (!sndstate.initialised.load() || s.stream == nullptr)
        return 0;
    iSNDlock();
    switch (s.state) {
    case LOADING: serviceloading(); break;
    case PLAYING: serviceplaying(); break;
    case FORMATCHANGE: serviceformatchange(); break;
    default: break;
    }
    iSNDunlock();
    return 0;
}

namespace {

int hookinitialised(void)
{
    return sndstate.initialised.load();
}
// The movie player asks these from the game thread while the sound server
// feeds the stream voice: each reads the streamer inside the sound lock.
template <typename F> auto underlock(F read, decltype(read()) notstarted)
{
    if (!sndstate.initialised.load())
        return notstarted;
    iSNDlock();
    auto value = read();
    iSNDunlock();
    return value;
}
int hookplaying(void)
{
    return underlock([] { return (int)(streamer.state == PLAYING); }, 0);
}
int32_t hookposition(void)
{
    return underlock([] { return (int32_t)streamer.played; }, 0);
}
int voicevolume(void)
{
    // The handle can outlive its voice, so callers have to expect a negative result here even when
    // a handle is stored.
    return underlock([] { return streamer.handle >= 0 ? SNDgetvol(streamer.handle) : -8; }, -8);
}
int8_t keptvolume(void)
{
    return underlock([] { return (int8_t)(streamer.volume < 0 ? 127 : streamer.volume); }, (int8_t)127);
}

void installhooks(void)
{
    moviestream.initialised = hookinitialised;
    moviestream.playing = hookplaying;
    moviestream.position = hookposition;
}

void copyname(const char *path)
{
    // Clearing the buffer and copying one byte less than its size keeps the name terminated.
    memset(streamer.filename, 0, sizeof streamer.filename);
    strncpy(streamer.filename, path, sizeof streamer.filename - 1);
}

} // namespace

// Overwrites a chunk's samples with zeros, sized by the slot's format, so that feed can replay it
// as silence. Speech chunks are left as they are.
void iSNDclearchunk(void *samples, int frames, int slot)
{
    if (slot < 0 || slot >= SND_VOICES || frames <= 0)
        return;
    const SNDCHANNELSTRUCT &c = sndchannels[slot];
    int stereo = c.channels == 2;
    size_t bytes;
    switch (c.compression) {
    case SNDCOMP_NONE: bytes = (size_t)frames * (size_t)c.channels * (c.bits == 16 ? 2 : 1); break;
    // 2205 mono frames take 8 + 1103 bytes. Zeroing the leading state matters too: with predictor
    // and step index at 0, zero codes add 7 >> 3 = 0, so the output stays at 0.
    case SNDCOMP_IMA: bytes = 8 + (stereo ? (size_t)frames : ((size_t)frames + 1) / 2); break;
    // Frames round up to whole blocks of 28: 2205 frames need 79 blocks, or 8 + 1185 bytes in
    // mono.
    case SNDCOMP_XA: bytes = 8 + (size_t)((frames + 27) / 28) * 15 * (stereo ? 2 : 1); break;
    case SNDCOMP_SPEECH:
    case SNDCOMP_SPEECH2: return;
    default: FATAL(STREAMPATH, "iSNDclearchunk - UNSUPPORTED COMPRESSION TYPE.\n"); return;
    }
    memset(samples, 0, bytes);
}

int SNDstreamsetup(CDSTREAMSTRUCT *stream, const SNDPLAYDEFSTRUCT *d)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (streamer.mode != MODE_NONE) {
        FATAL(STREAMPATH, "SNDstreamsetup - AUDIO STREAMER ALREADY SETUP. CALL SNDstreamrestore FIRST.\n");
        return SND_ERR_PREREQUISITE;
    }
    iSNDlock();
    // The stream must be set before reset, which sizes the queue from its buffer.
    streamer.stream = stream;
    reset();
    installhooks();
    streamer.mode = MODE_SETUP;
    // -1 leaves a setting at what SNDplaysetdef gives when the voice starts.
    streamer.volume = d != nullptr ? d->volume : -1;
    streamer.pan = d != nullptr ? d->pan : -1;
    streamer.bend = d != nullptr ? d->bend : -1;
    streamer.fxlevel = d != nullptr ? d->fxlevel : -1;
    streamer.preload = SETUPPRELOAD;
    streamer.requested = streamer.started = 0;
    streamer.headerseen = 0;
    streamer.filename[0] = 0;
    iSNDunlock();
    return 0;
}

// Starts a file at a byte offset, or queues it behind those already accepted. Nothing is counted
// or remembered unless the requests were accepted, and a name that does not fit is refused before
// the stream is touched.
int SNDstreamplay(const char *path, int offset)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    STREAMERSTRUCT &s = streamer;
    if (s.mode == MODE_NONE || s.stream == nullptr)
        return SND_ERR_NOSTREAM;
    if (path == nullptr || strlen(path) >= NAMEBYTES)
        return SND_ERR_ARGUMENT;
    iSNDlock();
    int result = 0;
    if (s.state == IDLE) {
        // Playing from idle begins afresh: the requests below purge what the stream still holds,
        // and the played count starts again at 0.
        reset();
        if (offset == 0) {
            purgestartstream(s.stream, path, CDREQ_OPENRESET, 0, 0);
        } else {
            purgestartstream(s.stream, path, CDREQ_OPENRESETWAIT, 0, 0);
            startstream(s.stream, nullptr, CDREQ_SEEK, offset, 0, 0);
        }
        s.state = LOADING;
    } else if (s.requested + s.started >= FILESMAX) {
        result = SND_ERR_QUEUEFULL;
    } else if (offset == 0) {
        if (!streamroom(s.stream, 1) || !startstream(s.stream, path, CDREQ_NEXT, 0, 0, 0))
            result = SND_ERR_QUEUEFULL;
    } else if (!streamroom(s.stream, 2)) {
        result = SND_ERR_QUEUEFULL;
    } else {
        if (strncmp(path, s.filename, NAMEBYTES) != 0)
            startstream(s.stream, path, CDREQ_SWITCH, 0, 0, 0);
        startstream(s.stream, nullptr, CDREQ_SEEK, offset, 0, 0);
    }
    if (result == 0) {
        s.requested++;
        copyname(path);
    }
    iSNDunlock();
    return result;
}

// Waits until preload chunks are loaded or the time-out in server ticks has passed, and returns
// the number loaded, which can be smaller. The caller starts the reading on the stream; no file is
// opened here.
int SNDstreaminit(CDSTREAMSTRUCT *stream, int preload, int timeout, int buffersize, int endmarking)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    STREAMERSTRUCT &s = streamer;
    if (s.mode != MODE_NONE) {
        FATAL(STREAMPATH, "SNDstreaminit - AUDIO STREAMER ALREADY INITED. CALL SNDstreamrestore FIRST.\n");
        return SND_ERR_PREREQUISITE;
    }
    if (buffersize < 1024) {
        FATAL(STREAMPATH, "SNDstreaminit - STREAMBUFSIZE %i IS TOO SMALL.  1024 BYTES MINIMUM\n", buffersize);
        return SND_ERR_ARGUMENT;
    }
    if (preload < 1) {
        FATAL(STREAMPATH, "SNDstreaminit - %i IS AN INVALID NUMBER OF CHUNKS TO LOAD, MUST BE AT LEAST ONE.\n",
              preload);
        return SND_ERR_ARGUMENT;
    }
    if (s.state != IDLE) {
        FATAL(STREAMPATH, "SNDstreaminit - AUDIO STREAMER IS ALREADY ACTIVE.\n");
        return SND_ERR_STATE;
    }
    iSNDlock();
    s.stream = stream;
    reset();
    installhooks();
    s.mode = MODE_PRELOADED;
    s.endmarking = endmarking != 0;
    s.preload = preload;
    s.buffersize = buffersize;
    s.volume = s.pan = s.bend = s.fxlevel = -1;
    s.state = LOADING;
    iSNDunlock();
    uint32_t start = sndstate.serverticks.load();
    // A caller that paces the clock (the virtual one) holds time still
    // while it works: it waits for the next timer tick, so that the server
    // ticks of the time-out come.
    while (s.loaded < s.preload && sndstate.serverticks.load() < start + (uint32_t)timeout) {
        // Taken before the work, so that the wait below is measured from this tick and not from
        // one that came during the service.
        uint32_t seen = systemticks.load();
        runsystemtasks(0);
        iSNDstreamservice(0, 0);
        if (s.loaded >= s.preload)
            break;
        if (timerpacing())
            waitnexttick(seen);
        else
            sleepms(1);
    }
    return s.loaded;
}

int SNDstreamstart(int chunkrate, int volume)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    STREAMERSTRUCT &s = streamer;
    int result = -1;
    if (s.state != PLAYING) {
        s.chunkrate = chunkrate;
        s.volume = volume;
        s.pan = s.bend = s.fxlevel = -1;
        result = startvoice();
    }
    iSNDunlock();
    return result;
}

// Silences the voice and empties the queue but keeps the mode and the stream, so SNDstreamplay can
// follow without a new set-up.
int SNDstreamstop(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    STREAMERSTRUCT &s = streamer;
    // The voice stops before the chunks are handed back, since its codec reads straight from their
    // memory; the queue is emptied before the stream is purged.
    if (s.handle >= 0)
        SNDstop(s.handle);
    if (s.stream != nullptr) {
        dropqueue();
        purgestream(s.stream);
    }
    s.headerseen = 0;
    s.requested = s.started = 0;
    s.state = IDLE;
    s.filename[0] = 0;
    setreadservice(nullptr);
    if (s.tasked) {
        removesystemtask(iSNDstreamservice);
        s.tasked = 0;
    }
    iSNDunlock();
    return 0;
}

int SNDstreamrestore(void)
{
    // Done ahead of the checks, so that loaders stop asking the streamer even when the library is
    // already down.
    setreadservice(nullptr);
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (streamer.mode == MODE_NONE)
        return SND_ERR_NOSTREAM;
    // Stopping comes first because it needs the stream pointer to hand chunks back, and feed must
    // stay installed until the voice has stopped.
    SNDstreamstop();
    iSNDlock();
    streamer.mode = MODE_NONE;
    streamer.stream = nullptr;
    sndstreamfetch = nullptr;
    sndstate.streamrestore = nullptr;
    iSNDunlock();
    return 0;
}

int SNDstreamqueued(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    // A chunk replaying as silence is still in the queue but holds no sound, so it is left out of
    // the count.
    int n = streamer.state == IDLE ? (int)SND_ERR_NOSTREAM : streamer.queued - (streamer.underrun == 2 ? 1 : 0);
    iSNDunlock();
    return n;
}

int SNDstreamvol(int volume)
{
    if (volume < 0 || volume > 127) {
        FATAL(STREAMPATH, "SNDstreamvol - VOLUME OF %i IS OUT OF RANGE.\n", volume);
        return SND_ERR_ARGUMENT;
    }
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    // Kept even without a voice: startvoice applies it to the next one, and SNDstreamgetvol
    // reports it meanwhile.
    streamer.volume = volume;
    if (streamer.handle >= 0)
        SNDvol(streamer.handle, volume);
    iSNDunlock();
    return 0;
}

int SNDstreamautovol(int ticks, int volume)
{
    if (volume < 0 || volume > 127) {
        FATAL(STREAMPATH,
              "SNDstreamautovol - VOL OF %i IS OUT OF RANGE. SND_AUTO_STOP IS NOT VALID FOR SNDstreamautovol.\n",
              volume);
        return SND_ERR_ARGUMENT;
    }
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    // The target is stored at once while the voice ramps towards it, so a voice started later
    // begins at the target.
    streamer.volume = volume;
    if (streamer.handle >= 0)
        SNDrampvol(streamer.handle, ticks, volume);
    iSNDunlock();
    return 0;
}

int SNDstreamgetvol(void)
{
    if (!hookinitialised())
        return -10;
    int volume = voicevolume();
    return volume < 0 ? keptvolume() : volume;
}

int SNDstreamvoice(void)
{
    if (!sndstate.initialised.load())
        return -1;
    iSNDlock();
    int handle = streamer.handle >= 0 && SNDdone(streamer.handle) == 0 ? streamer.handle : -1;
    iSNDunlock();
    return handle;
}

int SNDstreambuftime(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOSTREAM;
    iSNDlock();
    // State, rate and time are read under one lock so that they belong together; the errors are
    // reported after it is released.
    int state = streamer.state, rate = streamer.chunkrate, ms = bufferedms();
    iSNDunlock();
    if (state != PLAYING)
        return SND_ERR_NOSTREAM;
    if (rate == 0) {
        FATAL(STREAMPATH,
              "SNDstreambuftime - THIS FUNCTION REQUIRES A NEWER AUDIO STREAM FORMAT. PLEASE REGENERATE.\n");
        return SND_ERR_STATE;
    }
    return ms;
}

// The read service a loader calls before reading: it either wakes the loader at once or records
// the target for serviceplaying to check.
void SNDstreamsetbuftime(int milliseconds)
{
    if (milliseconds <= 0) {
        FATAL(STREAMPATH, "SNDstreamsetbuftime - TIME TO BUFFER MUST BE GREATER THAN 0.\n");
        return;
    }
    // A loader that fetched this service just before the library shut down
    // finds it stopped: nothing is buffering, so the read goes ahead.
    if (!sndstate.initialised.load()) {
        wakereadservice();
        return;
    }
    iSNDlock();
    // An idle reader adds no more sound, so holding the loader back would gain nothing.
    if (streamer.stream == nullptr || streamer.stream->state.load() == CDSTATE_IDLE ||
        bufferedms() >= milliseconds) {
        streamer.targetms = 0;
        iSNDunlock();
        wakereadservice();
        return;
    }
    streamer.targetms = milliseconds;
    iSNDunlock();
}

int getstreamplayed(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    int played = streamer.state == IDLE ? (int)SND_ERR_NOSTREAM : streamer.played;
    iSNDunlock();
    return played;
}
