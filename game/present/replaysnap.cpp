// The replay's snapshot of the scene: what a frame of the play shows of
// each figure, the controller assignments and the ball, and its way back
// into the live records.
#include "game/audio/sound.h"
#include "game/present/replayio.h"
#include "game/records/gamestate.h"

constexpr uint32_t FIELD18 = 0x3FFFFu; // an 18-bit position: -131072..131071 field units
constexpr uint32_t FACINGSHIFT = 18;
constexpr uint32_t FACINGMASK = 0x3FFu << 18;
constexpr uint32_t ACTIVEBIT = 1u << 28;

static int32_t signextend18(uint32_t v)
{
    v &= FIELD18;
    return (int32_t)(v ^ 0x20000u) - 0x20000;
}

static void takefigure(uint8_t *f, const MOTIONSTATESTRUCT &m, const int32_t position[3], bool active)
{
    REPLAYIO_Put16(f + 0, (uint32_t)m.sequence);
    REPLAYIO_Put16(f + 2, (uint32_t)m.frame);
    REPLAYIO_Put16(f + 4, m.flags);
    f[6] = m.lookBits;
    f[7] = (uint8_t)m.lookKind;
    uint32_t x = REPLAYIO_Get32(f + 8), z = REPLAYIO_Get32(f + 12);
    x = (x & ~FIELD18) | ((uint32_t)position[0] & FIELD18);
    z = (z & ~(FIELD18 | FACINGMASK | ACTIVEBIT)) | ((uint32_t)position[2] & FIELD18) |
        ((uint32_t)m.facing << FACINGSHIFT & FACINGMASK) | (active ? ACTIVEBIT : 0);
    REPLAYIO_Put32(f + 8, x);
    REPLAYIO_Put32(f + 12, z);
}

// What a figure record puts back; returns its active bit.
static bool restorefigure(const uint8_t *f, MOTIONSTATESTRUCT &m, int32_t position[3])
{
    uint32_t x = REPLAYIO_Get32(f + 8), z = REPLAYIO_Get32(f + 12);
    position[0] = signextend18(x);
    position[2] = signextend18(z);
    uint16_t sequence = REPLAYIO_Get16(f + 0);
    // -1 (before a figure's first start) is the one negative sequence.
    m.sequence = sequence == 0xFFFF ? -1 : sequence;
    m.frame = REPLAYIO_Get16(f + 2);
    m.facing = (int32_t)((z & FACINGMASK) >> FACINGSHIFT);
    m.flags = REPLAYIO_Get16(f + 4);
    m.lookBits = f[6];
    m.lookKind = f[7];
    return (z & ACTIVEBIT) != 0;
}

void REPLAY_TakeSnapshot(uint8_t *snapshot)
{
    REPLAYIO_Put32(snapshot + REPLAYSNAP_STAMPAT, (uint32_t)(int32_t)(int16_t)REPLAYIO_Half(REPLAY_TICKCLOCKAT));
    for (int i = 0; i < GAME_ACTORS; i++) {
        const ACTORSTRUCT &a = gamestate.actors[i];
        takefigure(snapshot + REPLAYSNAP_PLAYERSAT + i * REPLAY_FIGUREBYTES, a.motion, a.position,
                   (a.lineupword & LINEUP_ONFIELD) != 0);
    }
    for (int i = 0; i < GAME_UMPIRES; i++) {
        const UMPIRESTRUCT &u = gamestate.umpires[i];
        takefigure(snapshot + REPLAYSNAP_UMPIRESAT + i * REPLAY_FIGUREBYTES, u.motion, u.position, (u.active & 1) != 0);
    }
    for (int c = 0; c < GAME_CONTROLSLOTS; c++) {
        const ACTORSTRUCT *a = gamestate.slots[c].actor;
        snapshot[REPLAYSNAP_SLOTSAT + c] = a != nullptr ? (uint8_t)(a - gamestate.actors) : REPLAY_NOSLOT;
    }
    const BALLSTRUCT &ball = gamestate.ball;
    REPLAYIO_Put16(snapshot + REPLAYSNAP_BALLLIVEAT, ball.live != 0);
    for (int k = 0; k < 3; k++)
        REPLAYIO_Put32(snapshot + REPLAYSNAP_BALLAT + 4 * k, (uint32_t)ball.position[k]);
    for (int k = 0; k < REPLAY_CUEBYTES; k++)
        snapshot[REPLAYSNAP_CUESAT + k] = 0xFF;
}

void REPLAY_RestoreSnapshot(const uint8_t *snapshot)
{
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        bool onfield = restorefigure(snapshot + REPLAYSNAP_PLAYERSAT + i * REPLAY_FIGUREBYTES, a.motion, a.position);
        a.lineupword = onfield ? a.lineupword | LINEUP_ONFIELD : a.lineupword & ~(uint32_t)LINEUP_ONFIELD;
        a.control = nullptr;
    }
    for (int i = 0; i < GAME_UMPIRES; i++) {
        UMPIRESTRUCT &u = gamestate.umpires[i];
        u.active = restorefigure(snapshot + REPLAYSNAP_UMPIRESAT + i * REPLAY_FIGUREBYTES, u.motion, u.position);
    }
    // A slot and its player point at each other or neither does: a byte
    // that names no player (a damaged saved replay), or one a slot before
    // it has taken, leaves the slot idle.
    for (int c = 0; c < GAME_CONTROLSLOTS; c++) {
        CONTROLSLOTSTRUCT &slot = gamestate.slots[c];
        int index = snapshot[REPLAYSNAP_SLOTSAT + c];
        slot.actor = nullptr;
        if (index < GAME_ACTORS && gamestate.actors[index].control == nullptr) {
            slot.actor = &gamestate.actors[index];
            slot.actor->control = &slot;
        }
    }
    BALLSTRUCT &ball = gamestate.ball;
    ball.live = REPLAYIO_Get16(snapshot + REPLAYSNAP_BALLLIVEAT) != 0;
    for (int k = 0; k < 3; k++)
        ball.position[k] = (int32_t)REPLAYIO_Get32(snapshot + REPLAYSNAP_BALLAT + 4 * k);
}

void REPLAY_ClearSoundCues(void)
{
    if (replayblock == nullptr)
        return;
    for (int k = 0; k < REPLAY_CUEBYTES; k++)
        replayblock[REPLAY_PENDINGCUESAT + k] = 0xFF;
}

// The cue area holds the first arguments of both cues, then the second,
// third and fourth; a first argument of -1 is an empty cue.
void REPLAY_PlaySoundCues(const uint8_t *snapshot)
{
    for (int cue = 0; cue < 2; cue++) {
        int32_t command = (int32_t)REPLAYIO_Get32(snapshot + REPLAYSNAP_CUESAT + 4 * cue);
        int32_t argument = (int32_t)REPLAYIO_Get32(snapshot + REPLAYSNAP_CUESAT + 8 + 4 * cue);
        if (command != -1)
            SOUND_Command(command, argument);
    }
}
