// The mixer: starting, re-levelling and stopping channels, and mixing
// blocks of at most 256 frames into the driver's buffer.
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"

// iSNDmixinit fills this table. The mixing code calls through its convert, clear and flush
// pointers without a null test, so that call has to come first.
SNDMIXROUTINESTRUCT sndmixroutines;
SNDMIXCHANNELSTRUCT sndmixchannels[SNDMIX_CHANNELS];
SNDMIXERSTRUCT sndmixer;

namespace {

// Static buses and work buffers: nothing is allocated while mixing. The
// decode buffer keeps 16 bytes in front of the codec's output for the
// frames a resampler carries from one request to the next.
alignas(16) float mainbus[2 * SNDMIX_BLOCK];
alignas(16) float sendbus[2 * SNDMIX_BLOCK];
alignas(16) float reverbwork[SNDMIX_BLOCK];
// The four floats in front are two stereo frames, the most the interpolating resampler holds over.
alignas(16) float decodebuffer[4 + 2 * SNDMIX_DECODEFRAMES];
alignas(16) float resamplebuffer[2 * SNDMIX_BLOCK];

const char MIXPATH[] = "mix\\smixer";

// The range is symmetric, so -128 becomes -127 and the result fits the int8_t level fields. A
// negative level mixes the side phase-inverted.
int clamplevel(int level)
{
    return level > 127 ? 127 : level < -127 ? -127 : level;
}

// Scales the mean of the two target levels by the send: send 64 with targets 100 and 50 gives (64
// x 75) >> 7 = 37. Opposite levels such as 100 and -100 cancel to no send. Because targets are
// used, the send gain jumps at once while the main levels still ramp.
void sendgain(SNDMIXCHANNELSTRUCT *ch)
{
    int gain = 0;
    if (ch->send != 0)
        gain = (ch->send * ((ch->targetleft + ch->targetright) >> 1)) >> 7;
    ch->sendgain = (int8_t)gain;
    ch->sendsetgain(&ch->sendstate, gain, gain);
}

// Moves the levels toward their targets one step per frame, mixing one
// frame at each step from bus frame 0 on. Frames mixed; stops early when the
// codec reports the end.
int ramp(SNDMIXCHANNELSTRUCT *ch, int n)
{
    // The caller must have pointed each step toward its target, as the loop ends on equality only.
    // The sides finish independently: 10 to 20 and 100 to 40 take 60 frames together.
    int frames = 0;
    while ((ch->left != ch->targetleft || ch->right != ch->targetright) && frames < n) {
        if (ch->left != ch->targetleft)
            ch->left = (int8_t)(ch->left + ch->stepleft);
        if (ch->right != ch->targetright)
            ch->right = (int8_t)(ch->right + ch->stepright);
        // Setting the gain also picks the routine for the level case and stores it in mainmix, so
        // this has to precede the mix call of every step.
        ch->mainsetgain(&ch->mainstate, ch->left, ch->right);
        float *source = decodebuffer + 4;
        if (ch->codecread(ch->codecstate, ch->count(&ch->resample, 1), &source) < 0)
            break;
        // Reset each frame, since at step 1.0 the resampler copies nothing and points this at the
        // decoded data instead.
        float *out = resamplebuffer;
        ch->run(&ch->resample, 1, source, &out);
        ch->mainmix(&ch->mainstate, 1, out, mainbus + 2 * frames);
        if (ch->sendgain != 0)
            ch->sendmix(&ch->sendstate, 1, out, sendbus + 2 * frames);
        frames++;
    }
    return frames;
}

// Setting -1 afterwards makes a second call do nothing, so an instance since taken by another
// channel is not freed.
void releasespeech(SNDMIXCHANNELSTRUCT *ch)
{
    if (ch->codecinstance >= 0)
        sndmixer.speechused[ch->codecinstance] = 0;
    ch->codecinstance = -1;
}

void block(uint8_t *out, int n)
{
    int fed = 0;
    for (int c = 0; c < SNDMIX_CHANNELS; c++) {
        SNDMIXCHANNELSTRUCT *ch = &sndmixchannels[c];
        if (!ch->active)
            continue;
        // The ramp has filled bus frames 0 to r - 1 and the rest follows at constant level: going
        // from 100 to 60 in a block of 256 gives r = 40 and 216 more frames from mainbus + 80. If
        // the ramp broke off at the codec's end, m is above 0 and the read below asks the codec
        // again.
        int r = ramp(ch, n);
        int m = n - r;
        if (m <= 0)
            continue;
        float *source = decodebuffer + 4;
        if (ch->codecread(ch->codecstate, ch->count(&ch->resample, m), &source) < 0) {
            // This runs the done callback in the middle of the channel loop. A sound the callback
            // starts on this same channel is first heard in the next block.
            iSNDmixstop(c);
            continue;
        }
        float *resampled = resamplebuffer;
        ch->run(&ch->resample, m, source, &resampled);
        ch->mainmix(&ch->mainstate, m, resampled, mainbus + 2 * r);
        if (ch->sendgain != 0) {
            ch->sendmix(&ch->sendstate, m, resampled, sendbus + 2 * r);
            fed = 1;
        }
    }

    // The reverb keeps running after the last fed block so that its tail can ring out: with a
    // limit of N it runs for N - 1 unfed blocks, then rests until a channel feeds it again.
    if (fed)
        sndmixer.silence = 0;
    else if (sndmixer.silence < SNDMIX_SILENCEBLOCKS)
        sndmixer.silence++;
    if (fed || sndmixer.silence < SNDMIX_SILENCEBLOCKS) {
        // Until a reverb preset has sized the delay lines there is nothing
        // to run them over: the send is dropped.
        if (iSNDfxready()) {
            // The send is folded to mono before its bus is cleared, and the reverb result must
            // reach the main bus before the conversion below.
            iSNDfxsendsum(n, sendbus, reverbwork);
            sndmixroutines.clear(sendbus, 2 * n);
            iSNDfxreverb(n, reverbwork);
            iSNDmixaddmono(n, reverbwork, mainbus);
        } else {
            sndmixroutines.clear(sendbus, 2 * n);
        }
    }

    sndmixer.convert(n, mainbus, out);
    // The mix routines add to the bus, so it has to be zero again before the next block.
    sndmixroutines.clear(mainbus, 2 * n);
}

} // namespace

// Picks one format when several bits are set, stereo before mono: 12 gives 8, and 6 gives 2
// although 4 is the larger bit. Returns 0 when none is set.
int iSNDmixformatbit(int mode)
{
    static const int order[4] = {8, 2, 4, 1};
    for (int bit : order)
        if (mode & bit)
            return bit;
    return 0;
}

// The highest rate offered wins: 0xC00 gives 22050. Returns 0 when no rate bit is set.
int iSNDmixrate(int mode)
{
    static const struct {
        int bit, rate;
    } rates[6] = {{0x2000, 44100}, {0x1000, 32000}, {0x800, 22050}, {0x400, 16000}, {0x200, 11025}, {0x100, 8000}};
    for (auto r : rates)
        if (mode & r.bit)
            return r.rate;
    return 0;
}

// The byte count is that of 256 output frames, for 16-bit stereo 256 x 2 x 2 = 1024; iSNDmixbuf
// advances by it.
static int setformat(int format)
{
    switch (format) {
    case 1: sndmixer.convert = sndmixroutines.convert[0]; sndmixer.bytesper256 = 256; return 0;
    case 2: sndmixer.convert = sndmixroutines.convert[1]; sndmixer.bytesper256 = 512; return 0;
    case 4: sndmixer.convert = sndmixroutines.convert[2]; sndmixer.bytesper256 = 512; return 0;
    case 8: sndmixer.convert = sndmixroutines.convert[3]; sndmixer.bytesper256 = 1024; return 0;
    }
    return -8;
}

int iSNDmixinit(int mode, SNDCHANNELDONE channeldone)
{
    SNDMIXROUTINESTRUCT &t = sndmixroutines;
    // Entries no installer fills stay null, which iSNDmixstart reports as a codec that is not
    // initialised.
    memset(t.codecstart, 0, sizeof t.codecstart);
    iSNDpcminstall(t.codecstart);
    iSNDimainstall(t.codecstart);
    iSNDxainstall(t.codecstart);
    iSNDspeechinstall(t.codecstart);
    // The four slots are 8-bit mono, 8-bit stereo, 16-bit mono and 16-bit stereo. Mixing and
    // resampling work on floats, so only the channel count matters there; the converters differ in
    // all four.
    t.mixstate[0] = iSNDmixmonostate;
    t.mixstate[1] = iSNDmixstereostate;
    t.mixstate[2] = iSNDmixmonostate;
    t.mixstate[3] = iSNDmixstereostate;
    t.nearest[0] = iSNDnearestmono;
    t.nearest[1] = iSNDneareststereo;
    t.nearest[2] = iSNDnearestmono;
    t.nearest[3] = iSNDneareststereo;
    t.interpolate[0] = iSNDinterpmono;
    t.interpolate[1] = iSNDinterpstereo;
    t.interpolate[2] = iSNDinterpmono;
    t.interpolate[3] = iSNDinterpstereo;
    t.convert[0] = iSNDconvert8mono;
    t.convert[1] = iSNDconvert8stereo;
    t.convert[2] = iSNDconvert16mono;
    t.convert[3] = iSNDconvert16stereo;
    t.clear = iSNDmixclear;
    t.flush = iSNDmixflush;
    t.mainbus = mainbus;
    t.decodebuffer = decodebuffer;
    t.resamplebuffer = resamplebuffer;
    t.frameshift = 1;
    sndmixer.speechused[0] = sndmixer.speechused[1] = 0;

    sndmixer.channeldone = channeldone;
    int format = iSNDmixformatbit(mode);
    int rate = iSNDmixrate(mode);
    if (format == 0 || rate == 0)
        return -8;
    setformat(format);
    sndmixer.rate = rate;

    for (SNDMIXCHANNELSTRUCT &ch : sndmixchannels) {
        ch.active = 0;
        ch.codecinstance = -1;
    }
    t.clear(mainbus, 2 * SNDMIX_BLOCK);
    t.clear(sendbus, 2 * SNDMIX_BLOCK);
    // Starting at the limit leaves the reverb idle until the first send.
    sndmixer.silence = SNDMIX_SILENCEBLOCKS;
    return 0;
}

// Channels already playing keep the resampling step they were given, so after a rate change their
// pitch shifts until iSNDmixpitch sets a new one.
int iSNDmixformat(int mode)
{
    int format = iSNDmixformatbit(mode);
    if (format == 0 || sndmixroutines.convert[0] == nullptr)
        return -8;
    setformat(format);
    int rate = iSNDmixrate(mode);
    if (rate == 0)
        return -8;
    sndmixer.rate = rate;
    return 0;
}

int iSNDmixstart(int channel, int format, int compression, int playtype, const void *data, int frames,
                 int loopstart, int loopend, int left, int right, uint32_t step, int quality, int send,
                 int32_t databytes)
{
    if (channel < 0 || channel >= SNDMIX_CHANNELS)
        return -8;
    SNDMIXCHANNELSTRUCT *ch = &sndmixchannels[channel];
    const SNDMIXROUTINESTRUCT &t = sndmixroutines;

    int slot, base;
    if (format & 4)
        slot = 2, base = SNDCODEC_PCM16MONO;
    else if (format & 8)
        slot = 3, base = SNDCODEC_PCM16STEREO;
    else if (format & 1)
        slot = 0, base = SNDCODEC_PCM8MONO;
    else if (format & 2)
        slot = 1, base = SNDCODEC_PCM8STEREO;
    else {
        FATAL(MIXPATH, "iSNDmixstart - UNSUPPORTED SAMPLE FORMAT.\n");
        return -8;
    }
    int speech = 0;
    switch (compression) {
    case SNDCOMP_NONE: break;
    case SNDCOMP_XA:
    case SNDCOMP_IMA:
        if (slot < 2) {
            FATAL(MIXPATH, "iSNDmixstart - MALFORMED SAMPLE.\n");
            return -8;
        }
        // Each codec has three consecutive entries, for one-shot, looped and stream, so the stereo
        // set lies three after the mono one.
        base = (compression == SNDCOMP_XA ? SNDCODEC_XAMONO : SNDCODEC_IMAMONO) + (slot == 3 ? 3 : 0);
        break;
    case SNDCOMP_SPEECH:
    case SNDCOMP_SPEECH2:
        if (slot != 2) {
            FATAL(MIXPATH, "iSNDmixstart - MALFORMED SAMPLE.\n");
            return -8;
        }
        base = SNDCODEC_SPEECH;
        speech = 1;
        break;
    default: FATAL(MIXPATH, "iSNDmixstart - UNSUPPORTED COMPRESSION TYPE.\n"); return -8;
    }
    int index;
    // A loop end of 0 or less means no loop, so a loop of frame 0 alone cannot be requested.
    if (playtype == SNDPLAY_MEMORY)
        index = base + (loopend > 0 ? 1 : 0);
    else if (playtype == SNDPLAY_STREAM)
        index = base + 2;
    else {
        FATAL(MIXPATH, "iSNDmixstart - UNSUPPORTED PLAY TYPE.\n");
        return -8;
    }

    // The speech codec has two shared instances and no looped form: such a
    // request is refused and leaves the channel as it was.
    int instance = -1;
    if (speech) {
        if (index == SNDCODEC_SPEECH + 1)
            return -7;
        // An instance this channel already holds counts as free, because it is released below
        // before the new sound claims it.
        int mine = ch->active ? ch->codecinstance : -1;
        for (int i = 1; i >= 0; i--)
            if (!sndmixer.speechused[i] || i == mine) {
                instance = i;
                break;
            }
        if (instance < 0)
            return -9;
    }

    // Starting an active channel replaces it at once, without a ramp or the
    // callback; a speech codec instance it held goes back to the pool.
    ch->active = 0;
    releasespeech(ch);
    ch->codecstate = instance >= 0 ? (void *)&sndspeechstates[instance] : (void *)ch->codecarea;
    // The codec start functions have no parameter for the data size and read it here, so it must
    // be set before the call. The XA codec limits its frame count by it and takes a negative size
    // as unknown.
    sndmixer.databytes = databytes;

    if (t.codecstart[index] == nullptr) {
        FATAL(MIXPATH, "iSNDmixstart - CODEC NOT INITED.\n");
        return -1;
    }
    t.codecstart[index](ch->codecstate, data, frames, loopstart, loopend, &ch->codecread, &ch->codecposition);
    if (t.mixstate[slot] == nullptr) {
        FATAL(MIXPATH, "iSNDmixstart - MIXING FUNCTION NOT INITED.\n");
        return -1;
    }
    // Main and send get separate states, each with its own gain and routine. The states keep the
    // addresses of these channel fields, so a channel must not be copied or moved while in use.
    t.mixstate[slot](&ch->mainstate, &ch->mainmix, &ch->mainsetgain);
    t.mixstate[slot](&ch->sendstate, &ch->sendmix, &ch->sendsetgain);
    SNDRESAMPLESTART resampler = quality > 25 ? t.interpolate[slot] : t.nearest[slot];
    if (resampler == nullptr) {
        FATAL(MIXPATH, "iSNDmixstart - RESAMPLING FUNCTION NOT INITED.\n");
        return -1;
    }
    resampler(&ch->resample, &ch->setstep, &ch->count, &ch->run);
    // The cap bounds the source frames a block asks for, which go into a decode buffer of fixed
    // size: a step of 2.0 (0x20000) already needs about 512 for 256 output frames.
    ch->setstep(&ch->resample, step > SNDMIX_MAXSTEP ? (uint32_t)SNDMIX_MAXSTEP : step);

    // Level and target start equal, so a new sound begins at full level with no fade-in.
    ch->left = ch->targetleft = (int8_t)clamplevel(left);
    ch->right = ch->targetright = (int8_t)clamplevel(right);
    ch->stepleft = ch->stepright = 1;
    ch->send = (uint8_t)(send < 0 ? 0 : send > 127 ? 127 : send);
    sendgain(ch);
    ch->mainsetgain(&ch->mainstate, ch->left, ch->right);

    if (instance >= 0) {
        // Claimed only after the steps that can fail, so a failed start leaves no instance marked
        // as used.
        sndmixer.speechused[instance] = 1;
        ch->codecinstance = (int8_t)instance;
    }
    ch->active = 1;
    return 0;
}

// Splits the request into blocks: 608 frames become 256, 256 and 96. Only the last can be short,
// so advancing by the bytes of 256 frames is right for each block that has a successor. A refused
// count leaves the output buffer untouched.
void iSNDmixbuf(void *out, int frames)
{
    if (frames % 16 != 0) {
        FATAL(MIXPATH, "iSNDmixbuf - FRAMES NOT A MULTIPLE OF 16.\n");
        return;
    }
    uint8_t *o = (uint8_t *)out;
    while (frames > 0) {
        int n = frames < SNDMIX_BLOCK ? frames : SNDMIX_BLOCK;
        block(o, n);
        o += sndmixer.bytesper256;
        frames -= n;
    }
}

static SNDMIXCHANNELSTRUCT *activechannel(int channel)
{
    if (channel < 0 || channel >= SNDMIX_CHANNELS || !sndmixchannels[channel].active)
        return nullptr;
    return &sndmixchannels[channel];
}

int iSNDmixvol(int channel, int left, int right)
{
    SNDMIXCHANNELSTRUCT *ch = activechannel(channel);
    if (ch == nullptr)
        return -1;
    ch->targetleft = (int8_t)clamplevel(left);
    ch->targetright = (int8_t)clamplevel(right);
    // Directions come from the present level, so a call during a ramp turns it from where it
    // stands. A side already at its target gets -1, which the ramp never applies.
    ch->stepleft = ch->left < ch->targetleft ? 1 : -1;
    ch->stepright = ch->right < ch->targetright ? 1 : -1;
    sendgain(ch);
    return 0;
}

// The step is 16.16 fixed point, 0x10000 being one source frame per output frame. Setting it may
// also swap the channel's count and run routines.
int iSNDmixpitch(int channel, uint32_t step)
{
    SNDMIXCHANNELSTRUCT *ch = activechannel(channel);
    if (ch == nullptr)
        return -1;
    ch->setstep(&ch->resample, step > SNDMIX_MAXSTEP ? (uint32_t)SNDMIX_MAXSTEP : step);
    return 0;
}

int iSNDmixsend(int channel, int send)
{
    SNDMIXCHANNELSTRUCT *ch = activechannel(channel);
    if (ch == nullptr)
        return -1;
    ch->send = (uint8_t)(send < 0 ? 0 : send > 127 ? 127 : send);
    sendgain(ch);
    return 0;
}

int iSNDmixstop(int channel)
{
    SNDMIXCHANNELSTRUCT *ch = activechannel(channel);
    if (ch == nullptr)
        return -1;
    // The ramp to silence lands in the coming block's buses.
    ch->targetleft = ch->targetright = 0;
    ch->stepleft = ch->left < 0 ? 1 : -1;
    ch->stepright = ch->right < 0 ? 1 : -1;
    // At most 127 steps lead to zero, so one block is always long enough.
    ramp(ch, SNDMIX_BLOCK);
    sndmixroutines.flush();
    // The channel is inactive and its speech instance free before the callback runs, so the
    // callback can start a new sound on it.
    ch->active = 0;
    releasespeech(ch);
    if (sndmixer.channeldone != nullptr)
        sndmixer.channeldone(channel);
    return 0;
}

// Does not ask whether the channel is active, so a stopped one still answers from its last codec
// state. Codecs that supply no position routine, such as looped or streamed XA, give -1.
int iSNDmixposition(int channel)
{
    if (channel < 0 || channel >= SNDMIX_CHANNELS || sndmixchannels[channel].codecposition == nullptr)
        return -1;
    SNDMIXCHANNELSTRUCT *ch = &sndmixchannels[channel];
    return ch->codecposition(ch->codecstate);
}
