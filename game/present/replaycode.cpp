// The run coding of a snapshot difference. Most of a scene stands still
// from one frame to the next, so the difference is long runs of zeros with
// short bursts of changed bytes: zeros go as one count byte, bursts as a
// count followed by the bytes themselves.
#include <cstring>

#include "game/present/replay.h"

enum { MAXZERORUN = 129, MAXLITERAL = 128 };

static bool eightzeros(const uint8_t *p)
{
    uint64_t word;
    memcpy(&word, p, sizeof word);
    return word == 0;
}

int REPLAY_EncodeRuns(const uint8_t *difference, int size, uint8_t *code)
{
    const uint8_t *d = difference;
    int i = 0, n = 0;
    while (i < size) {
        if (d[i] == 0 && i + 1 < size && d[i + 1] == 0) {
            // Eight bytes at a time while whole words of zeros fit the run
            // (a frame is coded every other tick of play), then byte by byte.
            int run = 2;
            while (i + run + 8 <= size && run + 8 <= MAXZERORUN && eightzeros(d + i + run))
                run += 8;
            while (i + run < size && run < MAXZERORUN && d[i + run] == 0)
                run++;
            code[n++] = (uint8_t)(run - 2);
            i += run;
            continue;
        }
        // A literal takes at least its first byte and ends before a zero,
        // before a byte that a zero follows (it opens a run of its own), at
        // the end or at 128 bytes.
        int start = i, length = 1;
        i++;
        while (i < size && length < MAXLITERAL && d[i] != 0 && !(i + 1 < size && d[i + 1] == 0)) {
            length++;
            i++;
        }
        code[n++] = (uint8_t)(-length);
        memcpy(code + n, d + start, (size_t)length);
        n += length;
    }
    return n;
}

int REPLAY_DecodeRuns(const uint8_t *code, int length, uint8_t *difference)
{
    int in = 0, out = 0;
    while (in < length) {
        int c = (int8_t)code[in++];
        if (c >= 0) {
            int run = c + 2;
            if (out + run > REPLAY_SNAPSHOTBYTES)
                return 0;
            memset(difference + out, 0, (size_t)run);
            out += run;
        } else {
            int run = -c;
            if (in + run > length || out + run > REPLAY_SNAPSHOTBYTES)
                return 0;
            memcpy(difference + out, code + in, (size_t)run);
            in += run;
            out += run;
        }
    }
    return out == REPLAY_SNAPSHOTBYTES;
}
