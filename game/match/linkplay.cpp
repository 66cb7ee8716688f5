// Link play: the start and readiness handshakes, the tick-by-tick input
// exchange, the per-frame message handler and the link check.
#include <cstring>

#include "game/league/settings.h"
#include "game/league/seasonio.h"
#include "game/present/present.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

static void put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}

static uint32_t get16(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}

enum { WAIT_GOT = 1, WAIT_TIMEOUT = 0, WAIT_FAILED = -1 };

// Waits up to ticks timer ticks for a message of the type, skipping any
// other, and takes its body (bodylength bytes after the type). The wait
// runs the system tasks. A stopped timer cannot measure the wait: that is a
// time-out at once rather than a wait without end.
static int awaitmessage(int type, int ticks, uint8_t *body, int bodylength)
{
    uint32_t start = getticks();
    for (;;) {
        if (LINK_GetStatus() != 0)
            return WAIT_FAILED;
        uint8_t head[2];
        if (LINK_Receive(head, 2) == 2) {
            if ((int)get16(head) == type) {
                if (bodylength > 0) {
                    if (LINK_Receive(body, bodylength) != bodylength)
                        return WAIT_FAILED;
                } else {
                    LINK_Skip();
                }
                return WAIT_GOT;
            }
            LINK_Skip();
            continue;
        }
        if (timerrate.load() == 0 || (int32_t)(getticks() - start) >= ticks)
            return WAIT_TIMEOUT;
        uint32_t seen = systemticks.load();
        runsystemtasks(0);
        waitnexttick(seen);
    }
}

// The start handshake: 84 bytes of type 0x21 carry the game generator's
// state, this machine's two slots, a flag for each slot that has a side and
// the controller numbers shown. The joining machine adopts the host's
// generator state and slot layout.
int LINK_StartExchange(void)
{
    LINKSTRUCT *l = linkcurrent;
    uint8_t flags[8];
    for (int i = 0; i < 8; i++)
        flags[i] = gamestate.play.b[PLAY_CONTROLSIDE + i] != CONTROLSIDE_NONE;
    if (l->role != 0)
        for (int i = 0; i < 8; i++) {
            l->presence[i] = flags[i];
            l->shown[i] = i;
        }

    uint8_t message[LINK_STARTBYTES] = {};
    put16(message, LINKMSG_START);
    for (int i = 0; i < 6; i++)
        put32(message + 4 + 4 * i, gamerandom[i]);
    for (int k = 0; k < 2; k++)
        put32(message + 28 + 4 * k, (uint32_t)l->localslots[k]);
    for (int i = 0; i < 8; i++) {
        put32(message + 36 + 4 * i, flags[i]);
        put16(message + 68 + 2 * i, (uint32_t)l->shown[i]);
    }
    if (LINK_Send(message, LINK_STARTBYTES) != LINK_STARTBYTES)
        return 0;

    uint8_t body[LINK_STARTBYTES - 2];
    int got = awaitmessage(LINKMSG_START, 60 * timerrate.load(), body, sizeof body);
    if (got != WAIT_GOT) {
        if (got == WAIT_TIMEOUT)
            LINK_MarkTimeout();
        return 0;
    }
    if (l->role == 0) {
        // Offsets in body are the message's less the 2-byte type.
        for (int i = 0; i < 6; i++)
            gamerandom[i] = seasonio::get32(body + 2 + 4 * i);
        for (int i = 0; i < 8; i++) {
            l->presence[i] = (int32_t)seasonio::get32(body + 34 + 4 * i);
            l->shown[i] = (int32_t)get16(body + 66 + 2 * i);
            l->slotmap[i] = -1;
        }
        // The host's slots arrive as the peer's slots 2 and 3; ours keep
        // their place in the local list.
        l->slotmap[2] = 0;
        l->slotmap[3] = 1;
        for (int k = 0; k < 2; k++)
            if (l->localslots[k] >= 0 && l->localslots[k] < 8)
                l->slotmap[l->localslots[k]] = k;
    }
    return 1;
}

// The readiness exchange, 2 bytes of type 0x22 each way: 60 seconds for the
// peer's at game start (a time-out marks the link), 5 at game end.
int LINK_ReadyExchange(int end)
{
    uint8_t message[2];
    put16(message, LINKMSG_READY);
    if (LINK_Send(message, 2) != 2)
        return 0;
    int got = awaitmessage(LINKMSG_READY, (end ? 5 : 60) * timerrate.load(), nullptr, 0);
    if (got == WAIT_TIMEOUT && !end)
        LINK_MarkTimeout();
    return got == WAIT_GOT;
}

// Manager games before a pitch: 24 bytes of type 111 with the batting
// team's position sums and a game draw, and the peer's, polled every 5
// ticks until it arrives or the link fails.
int LINK_PrePitchExchange(void)
{
    int32_t sumx = 0, sumz = 0;
    if (gamestate.batting != nullptr)
        for (int i = 0; i < 10; i++) {
            sumx += gamestate.batting[i].position[0];
            sumz += gamestate.batting[i].position[2];
        }
    uint8_t message[LINK_PREPITCHBYTES] = {};
    put16(message, LINKMSG_PREPITCH);
    put32(message + 4, (uint32_t)sumx);
    put32(message + 8, (uint32_t)sumz);
    put32(message + 12, (uint32_t)GAME_Random());
    if (LINK_Send(message, LINK_PREPITCHBYTES) != LINK_PREPITCHBYTES)
        return 0;
    uint8_t body[LINK_PREPITCHBYTES - 2];
    for (;;) {
        if (LINK_GetStatus() != 0)
            return 0;
        uint8_t head[2];
        if (LINK_Receive(head, 2) == 2 && get16(head) == LINKMSG_PREPITCH)
            return LINK_Receive(body, sizeof body) == (int)sizeof body;
        if (timerrate.load() == 0)
            return 0;
        uint32_t start = getticks();
        while ((int32_t)(getticks() - start) < 5 && timerrate.load() != 0) {
            uint32_t seen = systemticks.load();
            runsystemtasks(0);
            waitnexttick(seen);
        }
    }
}

// One exchange step: take what the peer sent, make this machine's next
// records and send them.
static void exchangestep(LINKSTRUCT *l)
{
    if (!l->framemark) {
        l->local[0] = LINKRECORDSTRUCT{};
        l->remote[0] = LINKRECORDSTRUCT{};
        LINK_ClearCounters(l);
        return;
    }
    const LINKTRANSPORTSTRUCT &t = l->transport;

    if (l->received - l->consumed >= LINK_LAGLIMIT) {
        l->lag++;
    } else {
        for (;;) {
            if (t.status != nullptr && t.status(t.context) != 0)
                return;
            uint8_t bytes[LINK_RECEIVEBATCH * LINK_RECORDBYTES];
            // Never more than the ring can hold ahead of the consumed index.
            uint32_t room = LINK_LAGLIMIT - (l->received - l->consumed);
            uint32_t want = room < (uint32_t)LINK_RECEIVEBATCH ? room : (uint32_t)LINK_RECEIVEBATCH;
            if (want == 0)
                break;
            int n = t.receive != nullptr ? t.receive(t.context, LINKCHANNEL_INPUT, bytes, (int)want * LINK_RECORDBYTES)
                                         : 0;
            if (n <= 0)
                break;
            uint32_t received = l->received;
            for (int r = 0; r + LINK_RECORDBYTES <= n; r += LINK_RECORDBYTES) {
                LINKRECORDSTRUCT rec;
                rec.tick = seasonio::get32(bytes + r);
                rec.words[0] = (uint16_t)get16(bytes + r + 4);
                rec.words[1] = (uint16_t)get16(bytes + r + 6);
                if (rec.tick != received)
                    l->mismatchreceived++;
                l->remote[received % LINK_RINGRECORDS] = rec;
                received++;
            }
            l->received.store(received, std::memory_order_release);
        }
    }

    while (l->pending < LINK_MAXPENDING && (int32_t)(l->sent - l->received) < LINK_MAXPENDING) {
        LINKRECORDSTRUCT rec;
        rec.tick = l->sent + l->pending;
        for (int k = 0; k < 2; k++) {
            int slot = l->localslots[k];
            rec.words[k] = slot >= 0 && l->readcontroller != nullptr ? (uint16_t)l->readcontroller(slot, 1) : 0;
        }
        l->local[rec.tick % LINK_RINGRECORDS] = rec;
        uint8_t *p = l->sendbuffer + l->pending * LINK_RECORDBYTES;
        put32(p, rec.tick);
        put16(p + 4, rec.words[0]);
        put16(p + 6, rec.words[1]);
        l->pending++;
    }

    if (l->pending > 0) {
        int length = (int)l->pending * LINK_RECORDBYTES;
        int n = t.send != nullptr ? t.send(t.context, LINKCHANNEL_INPUT, l->sendbuffer, length) : 0;
        if (n == length) {
            l->sent.store(l->sent + l->pending, std::memory_order_release);
            l->pending = 0;
        } else if (n != 0) {
            l->mismatchsent++;
        }
    }

    uint32_t sent = l->sent, received = l->received;
    l->confirmed.store(sent < received ? sent : received, std::memory_order_release);
}

void LINK_TickExchange(void)
{
    LINKSTRUCT *l = linkcurrent;
    if (++l->timercalls % 3 != 0)
        return;
    int32_t idle = 0;
    if (!l->running.compare_exchange_strong(idle, 1))
        return;
    exchangestep(l);
    l->running = 0;
}

void LINK_MarkFrame(void)
{
    linkcurrent->framemark = 1;
}

void LINK_EndFrames(void)
{
    linkcurrent->framemark = 0;
}

void LINK_PollTick(void)
{
    LINKSTRUCT *l = linkcurrent;
    if (++l->polls % 2 == 0)
        l->consumed.fetch_add(1);
}

uint32_t LINK_ReadSlotInput(int slot)
{
    LINKSTRUCT *l = linkcurrent;
    int index = LINK_SlotInput(slot);
    if (index < 0 || index > 1)
        return 0;
    const LINKRECORDSTRUCT *ring = LINK_IsLocalSlot(slot) ? l->local : l->remote;
    const uint32_t at = l->consumed.load();
    const uint32_t confirmed = l->confirmed.load(std::memory_order_acquire);
    // Only a record below the confirmed count is complete on both rings;
    // the exchange may still be writing any later one.
    if (at >= confirmed)
        return 0x80;
    const LINKRECORDSTRUCT &rec = ring[at % LINK_RINGRECORDS];
    if (rec.tick != at)
        return 0x80;
    return rec.words[index];
}

void LINK_HandleMessage(void)
{
    uint8_t head[2];
    if (LINK_Receive(head, 2) != 2)
        return;
    int type = (int)get16(head);
    if (type == LINKMSG_PREPITCH)
        return; // the pre-pitch exchange takes it
    if (type == LINKMSG_CHAT && !EMANAGER_IsActive()) {
        uint8_t text[CHAT_TEXTBYTES] = {};
        int n = LINK_Receive(text, CHAT_TEXTBYTES);
        if (n < 0)
            n = 0;
        put16(chatbuffer, LINKMSG_CHAT);
        memset(chatbuffer + 2, 0, CHAT_TEXTBYTES);
        memcpy(chatbuffer + 2, text, (size_t)n);
        // The peer's text need not end: it does here.
        chatbuffer[CHAT_BYTES - 1] = 0;
        return;
    }
    if (!EMANAGER_ReceiveLinkMessage())
        LINK_Skip();
}

void LINK_CheckGame(void)
{
    if (LINK_GetStatus() != 0) {
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
        LINK_SetError();
    }
}
