// The replay block, the recorder and the walk through the ring. A frame in
// the ring is [H][L] code [H][L]: its length at both ends lets playback walk
// the ring either way from the newest frame, and a frame is taken only when
// both ends agree, its length is one a snapshot can code to, and its code
// makes exactly one snapshot; the walk stops at the last frame that does.
#include <cstring>

#include "game/present/present.h"
#include "game/present/replayio.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"

// The block was reserved here (a loaded replay's block belongs to its image).
static bool owned;

uint8_t REPLAYIO_ByteBack(uint32_t k)
{
    uint32_t size = REPLAYIO_Word(REPLAY_RINGSIZEAT);
    uint32_t write = REPLAYIO_Word(REPLAY_WRITEPOSITIONAT);
    return replayring[(write + size - k % size) % size];
}

// Appends a frame's bytes to the ring, the oldest giving way once it is
// full. The header's words are read and written once a frame, not once a
// byte: the ring lies after the header, so the bytes never touch them.
static void writebytes(const uint8_t *bytes, uint32_t n)
{
    uint32_t size = REPLAYIO_Word(REPLAY_RINGSIZEAT);
    uint32_t write = REPLAYIO_Word(REPLAY_WRITEPOSITIONAT);
    for (uint32_t i = 0; i < n; i++) {
        replayring[write] = bytes[i];
        write = write + 1 < size ? write + 1 : 0;
    }
    REPLAYIO_SetWord(REPLAY_WRITEPOSITIONAT, write);
    uint32_t used = REPLAYIO_Word(REPLAY_RINGUSEDAT);
    if (used < size)
        REPLAYIO_SetWord(REPLAY_RINGUSEDAT, n < size - used ? used + n : size);
}

void REPLAY_Create(void)
{
    if (replayblock != nullptr)
        return;
    replayblock = static_cast<uint8_t *>(reservememadr("replay", REPLAY_BLOCKBYTES, 1));
    // The block goes back, and is forgotten, before the pool itself goes
    // (a new start-up's pool replaces the old one).
    addmemexithook(REPLAY_Free);
    memset(replayblock, 0, REPLAY_BLOCKBYTES);
    replayring = replayblock + REPLAY_HEADERBYTES;
    owned = true;
    REPLAYIO_SetWord(REPLAY_RINGSIZEAT, REPLAY_RINGBYTES);
    REPLAY_Reset();
}

void REPLAY_Free(void)
{
    if (owned && replayblock != nullptr)
        freememadr(replayblock);
    replayblock = replayring = nullptr;
    owned = false;
    // The live scene it kept went with it.
    REPLAY_ClearLiveSaved();
}

int REPLAY_Attach(uint8_t *header, uint8_t *ring)
{
    if (header != nullptr) {
        // The ring is as long as the header says: the image it lies in was
        // checked against it when the file was read.
        uint32_t ringbytes = REPLAYIO_Get32(header + REPLAY_RINGSIZEAT);
        if (ring == nullptr || !REPLAY_CheckHeader(header, ringbytes))
            return 0;
    }
    REPLAY_Free();
    if (header == nullptr)
        return 1;
    addmemexithook(REPLAY_Free); // the image it lies in is a block of the pool
    replayblock = header;
    replayring = ring;
    REPLAYIO_SetWord(REPLAY_RINGAT, 0);
    // Playback walks back from the newest snapshot: a replay saved with an
    // older frame shown is brought to the newest first.
    while (REPLAYIO_Half(REPLAY_FRAMESBEHINDAT) > 0 && REPLAY_StepForward())
        ;
    return 1;
}

bool REPLAY_IsOwnBlock(void) { return owned; }

const uint8_t *REPLAY_GetBlock(void) { return replayblock; }

const uint8_t *REPLAY_GetRing(void) { return replayring; }

void REPLAY_Reset(void)
{
    if (replayblock == nullptr)
        return;
    REPLAY_ClearSoundCues();
    REPLAYIO_SetWord(REPLAY_WRITEPOSITIONAT, 0);
    REPLAYIO_SetHalf(REPLAY_TICKSSINCEFRAMEAT, 0);
    REPLAYIO_SetHalf(REPLAY_TICKCLOCKAT, 0);
    REPLAYIO_SetHalf(REPLAY_FRAMECOUNTAT, 0);
    REPLAYIO_SetWord(REPLAY_RINGUSEDAT, 0);
    REPLAYIO_SetHalf(REPLAY_FRAMESBEHINDAT, 0);
    REPLAYIO_SetWord(REPLAY_READPOSITIONAT, 0);
}

void REPLAY_Record(int ticks)
{
    if (replayblock == nullptr)
        return;
    uint16_t since = (uint16_t)(REPLAYIO_Half(REPLAY_TICKSSINCEFRAMEAT) + ticks);
    REPLAYIO_SetHalf(REPLAY_TICKSSINCEFRAMEAT, since);
    REPLAYIO_SetHalf(REPLAY_TICKCLOCKAT, REPLAYIO_Half(REPLAY_TICKCLOCKAT) + ticks);
    if (since < REPLAY_TICKSPERFRAME)
        return;
    uint8_t *shown = REPLAYIO_Shown();
    if (REPLAYIO_Half(REPLAY_FRAMECOUNTAT) == 0) {
        // The base snapshot; the next frame is coded against it.
        REPLAY_TakeSnapshot(shown);
        REPLAYIO_SetHalf(REPLAY_FRAMECOUNTAT, 1);
        return;
    }
    uint8_t previous[REPLAY_SNAPSHOTBYTES];
    memcpy(previous, shown, sizeof previous);
    REPLAY_TakeSnapshot(shown);
    memcpy(shown + REPLAYSNAP_CUESAT, replayblock + REPLAY_PENDINGCUESAT, REPLAY_CUEBYTES);
    REPLAY_ClearSoundCues();

    // Sixteen bytes at a time through a copy, which the compiler subtracts
    // as one vector (a frame is taken every other tick of play).
    static_assert(REPLAY_SNAPSHOTBYTES % 16 == 0, "a snapshot is whole rows of sixteen bytes");
    uint8_t difference[REPLAY_SNAPSHOTBYTES];
    for (int i = 0; i < REPLAY_SNAPSHOTBYTES; i += 16) {
        uint8_t now[16];
        memcpy(now, shown + i, sizeof now);
        for (int e = 0; e < 16; e++)
            difference[i + e] = (uint8_t)(now[e] - previous[i + e]);
    }
    // [H][L] code [H][L]
    uint8_t frame[REPLAY_MAXFRAMEBYTES];
    int length = REPLAY_EncodeRuns(difference, REPLAY_SNAPSHOTBYTES, frame + 2) + 4;
    frame[0] = frame[length - 2] = (uint8_t)(length >> 8);
    frame[1] = frame[length - 1] = (uint8_t)length;
    writebytes(frame, (uint32_t)length);
    REPLAYIO_SetHalf(REPLAY_TICKSSINCEFRAMEAT, 0);
}

// The length word whose high byte lies k back.
static uint32_t lengthat(uint32_t k) { return (uint32_t)REPLAYIO_ByteBack(k) << 8 | REPLAYIO_ByteBack(k - 1); }

// Decodes the frame whose first byte lies first bytes back, of the length
// both its ends give, into a difference: 1 when it is a whole frame.
static int decodeframe(uint32_t first, uint32_t length, uint8_t *difference)
{
    if (length < REPLAY_MINFRAMEBYTES || length > REPLAY_MAXFRAMEBYTES || length > first)
        return 0;
    if (lengthat(first - length + 2) != length)
        return 0;
    uint8_t code[REPLAY_MAXCODEBYTES];
    uint32_t n = length - 4;
    for (uint32_t i = 0; i < n; i++)
        code[i] = REPLAYIO_ByteBack(first - 2 - i);
    return REPLAY_DecodeRuns(code, (int)n, difference);
}

int REPLAY_StepForward(void)
{
    if (replayblock == nullptr)
        return 0;
    uint32_t read = REPLAYIO_Word(REPLAY_READPOSITIONAT);
    if (read <= 2)
        return 0;
    uint32_t length = lengthat(read);
    uint8_t difference[REPLAY_SNAPSHOTBYTES];
    if (!decodeframe(read, length, difference))
        return 0;
    uint8_t *shown = REPLAYIO_Shown();
    for (int i = 0; i < REPLAY_SNAPSHOTBYTES; i++)
        shown[i] = (uint8_t)(shown[i] + difference[i]);
    REPLAYIO_SetWord(REPLAY_READPOSITIONAT, read - length);
    REPLAYIO_SetHalf(REPLAY_FRAMESBEHINDAT, REPLAYIO_Half(REPLAY_FRAMESBEHINDAT) - 1);
    return 1;
}

int REPLAY_StepBack(void)
{
    if (replayblock == nullptr)
        return 0;
    uint32_t read = REPLAYIO_Word(REPLAY_READPOSITIONAT);
    uint32_t used = REPLAYIO_Word(REPLAY_RINGUSEDAT);
    // Both length bytes and the whole body must still be in the ring.
    if (read + 2 > used)
        return 0;
    uint32_t length = lengthat(read + 2);
    if (read + length > used)
        return 0;
    uint8_t difference[REPLAY_SNAPSHOTBYTES];
    if (lengthat(read + length) != length || !decodeframe(read + length, length, difference))
        return 0;
    uint8_t *shown = REPLAYIO_Shown();
    for (int i = 0; i < REPLAY_SNAPSHOTBYTES; i++)
        shown[i] = (uint8_t)(shown[i] - difference[i]);
    REPLAYIO_SetWord(REPLAY_READPOSITIONAT, read + length);
    REPLAYIO_SetHalf(REPLAY_FRAMESBEHINDAT, REPLAYIO_Half(REPLAY_FRAMESBEHINDAT) + 1);
    return 1;
}

int REPLAY_FrameCount(void) { return replayblock != nullptr ? REPLAYIO_Half(REPLAY_FRAMECOUNTAT) : 0; }

int REPLAY_ShownFrame(void)
{
    if (replayblock == nullptr)
        return 0;
    return REPLAYIO_Half(REPLAY_FRAMECOUNTAT) - REPLAYIO_Half(REPLAY_FRAMESBEHINDAT);
}

int REPLAY_VcrState(void) { return replayblock != nullptr ? REPLAYIO_Half(REPLAY_VCRSTATEAT) : 0; }

int REPLAY_StepState(void) { return replayblock != nullptr ? REPLAYIO_Half(REPLAY_STEPSTATEAT) : 0; }
