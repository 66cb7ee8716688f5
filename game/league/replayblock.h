// The replay block as it is stored: the instant replay records into one
// 102,400-byte block, a 972-byte header and the ring after it, and a saved
// replay keeps the header as it stands (little-endian) with the ring. The
// save module packs the block into a replay file and checks one read back;
// the instant replay (game/present/replay.h) records and plays it.
#ifndef GAME_LEAGUE_REPLAYBLOCK_H
#define GAME_LEAGUE_REPLAYBLOCK_H

#include <cstdint>

constexpr int REPLAY_BLOCKBYTES = 102400;
constexpr int REPLAY_HEADERBYTES = 972;
constexpr int REPLAY_RINGBYTES = 101428;      // the ring of a fresh block, the largest a replay has
constexpr int REPLAY_SNAPSHOTBYTES = 448;
constexpr int REPLAY_FIGUREBYTES = 16;
// A frame in the ring is [H][L] code [H][L], its length (code + 4) at
// both ends. A full difference of the wrong pattern (a non-zero byte,
// then a zero, over and over) codes every byte as a literal of its own,
// two code bytes each.
constexpr int REPLAY_MAXCODEBYTES = 2 * REPLAY_SNAPSHOTBYTES;
constexpr int REPLAY_MINFRAMEBYTES = 5;
constexpr int REPLAY_MAXFRAMEBYTES = REPLAY_MAXCODEBYTES + 4;
constexpr int REPLAY_TICKSPERFRAME = 2;
constexpr int REPLAY_NOSLOT = 255;            // a controller slot that drives nobody

// Header fields (byte offsets into the block).
constexpr int REPLAY_LIVESNAPSHOTAT = 0;
constexpr int REPLAY_LIVETRACKAT = 448;       // the ball's track point, three 32-bit
constexpr int REPLAY_SHOWNSNAPSHOTAT = 460;
constexpr int REPLAY_FRAMESBEHINDAT = 908;
constexpr int REPLAY_FRAMECOUNTAT = 910;
constexpr int REPLAY_READPOSITIONAT = 912;
constexpr int REPLAY_RINGAT = 916;            // 0: the ring's address is kept outside
constexpr int REPLAY_RINGSIZEAT = 920;
constexpr int REPLAY_RINGUSEDAT = 924;
constexpr int REPLAY_WRITEPOSITIONAT = 928;
constexpr int REPLAY_VCRSTATEAT = 932;
constexpr int REPLAY_STEPSTATEAT = 934;
constexpr int REPLAY_PENDINGCUESAT = 936;     // 32 bytes: first..fourth arguments, two cues each
constexpr int REPLAY_TICKSSINCEFRAMEAT = 968;
constexpr int REPLAY_TICKCLOCKAT = 970;

// Snapshot fields (byte offsets into a snapshot).
constexpr int REPLAYSNAP_PLAYERSAT = 0;       // 20 figure records
constexpr int REPLAYSNAP_UMPIRESAT = 320;     // 4 figure records
constexpr int REPLAYSNAP_SLOTSAT = 384;       // 8 bytes: team x 10 + fielding slot, 255 none
constexpr int REPLAYSNAP_STAMPAT = 392;       // the tick clock, sign-extended
constexpr int REPLAYSNAP_BALLLIVEAT = 396;
constexpr int REPLAYSNAP_BALLAT = 400;        // x, y, z
constexpr int REPLAYSNAP_CUESAT = 416;        // 32 bytes as the header's pending cues
constexpr int REPLAY_CUEBYTES = 32;

// The current block's header and its ring, or null: reserved and attached
// by the instant replay, read by the save module when it writes a replay.
extern uint8_t *replayblock;
extern uint8_t *replayring;

// A header as a saved replay brings it, with a ring of ringbytes: ring
// size and counters inside the ring, a frame count, the shown frame no
// further behind than there are frames. 1 when it can be used.
int REPLAY_CheckHeader(const uint8_t *header, uint32_t ringbytes);

#endif
