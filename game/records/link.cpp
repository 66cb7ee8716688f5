// The link layer: the transport, the link's words and slots, the modem
// table and the check value.
#include "game/records/link.h"

#include <cstring>

#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "lib/sys/key.h"

// The empty transport: this system makes no connection, so every transfer
// moves nothing and the link never reports a failure.
static int emptystatus(void *)
{
    return 0;
}
static int emptysend(void *, int, const void *, int)
{
    return 0;
}
static int emptyreceive(void *, int, void *, int)
{
    return 0;
}
static void emptyskip(void *, int)
{
}
const LINKTRANSPORTSTRUCT linkemptytransport = {emptystatus, emptysend, emptyreceive, emptyskip, nullptr, nullptr};

void LINK_InitRecord(LINKSTRUCT *l)
{
    memset(l->state, 0, sizeof l->state);
    l->transport = linkemptytransport;
    l->readcontroller = JOY_ReadController;
    l->error = 0;
    l->running = 0;
    l->framemark = 0;
    // LINK_Reset works on linkcurrent, so the record is made current just for that call and the
    // former one put back. A caller may thus initialise a second record without losing its own.
    LINKSTRUCT *keep = linkcurrent;
    linkcurrent = l;
    LINK_Reset();
    linkcurrent = keep;
}

LINKSTRUCT linkmachine;
// Runs during static initialisation. linkcurrent is defined below but already holds its value
// then, because the address of a static object is a constant initialiser.
[[maybe_unused]] static const int linkready = (LINK_InitRecord(&linkmachine), 1);
LINKSTRUCT *linkcurrent = &linkmachine;

int LINK_GetStatus(void)
{
    const LINKTRANSPORTSTRUCT &t = linkcurrent->transport;
    return t.status != nullptr ? t.status(t.context) : 0;
}

int LINK_Send(const void *buffer, int length)
{
    const LINKTRANSPORTSTRUCT &t = linkcurrent->transport;
    // A missing operation counts as 0 bytes moved, which a caller sees as a short transfer.
    return t.send != nullptr ? t.send(t.context, LINKCHANNEL_MESSAGE, buffer, length) : 0;
}

int LINK_Receive(void *buffer, int length)
{
    const LINKTRANSPORTSTRUCT &t = linkcurrent->transport;
    return t.receive != nullptr ? t.receive(t.context, LINKCHANNEL_MESSAGE, buffer, length) : 0;
}

void LINK_Skip(void)
{
    const LINKTRANSPORTSTRUCT &t = linkcurrent->transport;
    if (t.skip != nullptr)
        t.skip(t.context, LINKCHANNEL_MESSAGE);
}

int LINK_Dial(int role, int port, int baud, const char *init, const char *callwaiting, const char *phone, int tone)
{
    // Zeroed first, so the fields a dial does not fill (level, address, name, names, record) reach
    // the transport as 0 or null.
    LINKREQUESTSTRUCT a = {};
    a.role = role;
    a.port = port;
    a.baud = baud;
    a.init = init;
    a.callwaiting = callwaiting;
    a.phone = phone;
    a.tone = tone;
    // The request lives on this stack frame and holds the caller's string pointers, so a transport
    // that needs it after returning must take a copy.
    return LINK_Request(LINKREQ_DIAL, &a);
}

int LINK_Request(int kind, const LINKREQUESTSTRUCT *args)
{
    const LINKTRANSPORTSTRUCT &t = linkcurrent->transport;
    return t.request != nullptr ? t.request(t.context, kind, args) : 0; // no connection can be made
}

// Clears a time-out mark in word 3 and the peer's word 7 left from an earlier connection. It makes
// no transport call and answers 1 even on the empty transport.
int LINK_Open(void)
{
    LINK_ClearBuffer();
    flushkeys();
    return 1;
}

void LINK_ClearBuffer(void)
{
    memset(linkcurrent->state, 0, sizeof linkcurrent->state);
}

int LINK_ErrorPending(void)
{
    return linkcurrent->error;
}

// The flag outlives LINK_Reset, which does not touch it; LINK_ClearError or LINK_InitRecord takes
// it back.
void LINK_SetError(void)
{
    linkcurrent->error = 1;
}

void LINK_ClearError(void)
{
    linkcurrent->error = 0;
}

uint32_t LINK_PeerWord(void)
{
    return linkcurrent->state[7];
}

void LINK_MarkTimeout(void)
{
    linkcurrent->state[3] = 2;
}

// The position is the index LINK_ModemEntry takes, and entry 0 is also its fallback. Backslashes
// are doubled for C: "\\N0" is the three characters \N0.
static const LINKMODEMSTRUCT modems[LINK_MODEMS] = {
    {"Null modem", ""},
    {"Generic 1", "AT&F"},
    {"Generic 2", "ATZ"},
    {"Boca SE1440", "AT&F\\G0\\N0\\Q3"},
    {"Boca Online", "AT&F\\N0%C0"},
    {"Boca 28.8 v.34", "AT&F&K3&Q6\\N0%C0"},
    {"Cardinal 28.8", "AT&F&K3&Q6\\N0"},
    {"Creative Labs", "AT&F&K3&Q6%C0"},
    {"Diamond Supra", "AT&F\\N&K3&Q6%C"},
    {"GVC 28.8 V.34", "AT&F&M0%C0\\N0"},
    {"Hayes Optima", "AT&F&K3&Q6S46=136"},
    {"Hayes Accura ", "AT&F&K3&Q6"},
    {"Intel SatisFAX", "AT&F&M0\\G0\\C0\\N0\\Q3%C0\"H03"},
    {"Logicode", "AT&F&K3&Q6&M0\\N0"},
    {"Microcom Desk", "AT&F%C0\\C0-K3\\N0Q3"},
    {"Motorola", "AT&F\\Q3%C0\\N0"},
    {"Multitech 28.8", "AT&F&E0&E4&E10&E14"},
    {"Supra 28.8 V.34", "AT&F%C0\\N&K3&Q6"},
    {"Practical 28.8", "AT&F&K3&Q6"},
    {"USR Sportster", "AT&F1&M0&I0&H1"},
    {"Zoom 14.4", "AT&F&K3&Q6"},
    {"Zoom 28.8", "AT&F&K3&Q6%C0"},
};

int LINK_ModemCount(void)
{
    return LINK_MODEMS;
}

const LINKMODEMSTRUCT *LINK_ModemEntry(int i)
{
    if (i < 0 || i >= LINK_MODEMS)
        i = 0;
    return &modems[i];
}

int LINK_GetRole(void)
{
    return linkcurrent->role;
}

void LINK_SetRole(int role)
{
    linkcurrent->role = role;
}

void LINK_ResetSlotMaps(void)
{
    LINKSTRUCT *l = linkcurrent;
    for (int k = 0; k < 2; k++)
        l->localslots[k] = -1;
    for (int i = 0; i < 8; i++) {
        l->slotmap[i] = -1;
        l->presence[i] = 0;
    }
}

// Leaves the rings, timercalls, running, stop and framemark as they are; LINK_Reset clears the
// rings, timercalls and stop itself.
void LINK_ClearCounters(LINKSTRUCT *l)
{
    l->sent = 0;
    l->received = 0;
    l->confirmed = 0;
    l->consumed = 0;
    l->pending = 0;
    l->polls = 0;
    l->mismatchsent = 0;
    l->mismatchreceived = 0;
    l->lag = 0;
}

// Keeps the transport, the controller reader, the error flag and the state words, so a connection
// survives the reset.
void LINK_Reset(void)
{
    LINKSTRUCT *l = linkcurrent;
    // -1 is nonzero, so until a role is set LINK_IsHostSlot and LINK_SlotInput take their host
    // branches.
    l->role = -1;
    LINK_ClearCounters(l);
    l->timercalls = 0;
    l->stop = 0;
    memset(l->local, 0, sizeof l->local);
    memset(l->remote, 0, sizeof l->remote);
    LINK_ResetSlotMaps();
}

int LINK_IsLocalSlot(int slot)
{
    if (!gamestate.linkplay)
        return 1;
    return slot == 0 || slot == 1;
}

int LINK_IsRemoteSlot(int slot)
{
    return gamestate.linkplay && (slot == 2 || slot == 3);
}

int LINK_IsHostSlot(int slot)
{
    if (!gamestate.linkplay || linkcurrent->role != 0)
        return LINK_IsLocalSlot(slot);
    // On the joining machine each slot but 0 and 1 answers 1, so slot 5 does too, while the host
    // answers 0 for it.
    return !LINK_IsLocalSlot(slot);
}

// Brings the two-entry list in line with the slot's side, so call it after that side changes. With
// slots 5 and 1 listed, slot 6 finds no room and is left out.
void LINK_UpdateLocalSlots(int slot)
{
    if (slot < 0 || slot >= 8)
        return;
    LINKSTRUCT *l = linkcurrent;
    int side = gamestate.play.b[PLAY_CONTROLSIDE + slot];
    if (side != CONTROLSIDE_NONE) {
        if (l->localslots[0] == slot || l->localslots[1] == slot)
            return;
        for (int k = 0; k < 2; k++)
            if (l->localslots[k] < 0) {
                l->localslots[k] = slot;
                return;
            }
    } else {
        // The other entry is not moved up: {5, 1} without 5 becomes {-1, 1}, so slot 1 keeps word
        // 1 of the records.
        for (int k = 0; k < 2; k++)
            if (l->localslots[k] == slot)
                l->localslots[k] = -1;
    }
}

int LINK_LocalSlot(int k)
{
    if (k < 0 || k >= 2)
        return -1;
    return linkcurrent->localslots[k];
}

// Gives the index of the slot's word in a record, or -1 if it has none. The host works it out: 2
// and 3 are the peer's words 0 and 1, others come from the local list. The joining side looks it
// up in slotmap.
int LINK_SlotInput(int slot)
{
    if (slot < 0 || slot >= 8)
        return -1;
    const LINKSTRUCT *l = linkcurrent;
    if (l->role != 0) {
        if (slot == 2 || slot == 3)
            return slot - 2;
        for (int k = 0; k < 2; k++)
            if (l->localslots[k] == slot)
                return k;
        return -1;
    }
    return l->slotmap[slot];
}

uint32_t LINK_SentCount(void)
{
    return linkcurrent->sent;
}

uint32_t LINK_ReceivedCount(void)
{
    return linkcurrent->received;
}

uint32_t LINK_ConsumedIndex(void)
{
    return linkcurrent->consumed;
}

uint32_t LINK_ConfirmedCount(void)
{
    return linkcurrent->confirmed;
}

uint16_t LINK_Checksum(const void *buffer, int length)
{
    const uint8_t *p = (const uint8_t *)buffer;
    uint8_t sum = 0, x = 0;
    for (int i = 0; i < length; i++) {
        // The cast drops the carry: 0xFF and 0x01 add up to 0x100, which leaves 0, while their
        // exclusive or is 0xFE, giving 0x00FE.
        sum = (uint8_t)(sum + p[i]);
        x ^= p[i];
    }
    return (uint16_t)(sum << 8 | x);
}
