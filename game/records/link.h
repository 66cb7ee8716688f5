// The link layer and link play. Two machines play one game in lockstep.
// Both begin with the same seed words and clubs; every tick each sends the
// other its own controllers' button words, and neither runs a logic tick
// until it holds both machines' input for it. The transport below the link is a table of four operations;
// the one the game ships with is empty (nothing goes out, nothing comes in,
// no failure), so no link game can be reached. Tests put an in-process
// loopback pair in its place.
#ifndef GAME_RECORDS_LINK_H
#define GAME_RECORDS_LINK_H

#include <atomic>
#include <cstdint>

enum {
    LINK_STATEBYTES = 17104,
    LINK_RINGRECORDS = 256,
    LINK_RECORDBYTES = 8,     // tick (32-bit), two button words (16-bit)
    LINK_MAXPENDING = 4,
    LINK_RECEIVEBATCH = 8,    // records per receive
    LINK_LAGLIMIT = 248,      // received records ahead of the consumed index
    LINK_MODEMS = 22,
    LINK_STARTBYTES = 84,
    LINK_PREPITCHBYTES = 24,
};

// Message types. The front end's: chat (102 bytes), a controller set-up
// (40), the network game set-up's settings (56) and the manager state (16).
enum { LINKMSG_CHAT = 2, LINKMSG_CONTROLLERS = 3, LINKMSG_SETTINGS = 4, LINKMSG_MANAGER = 5 };
enum { LINKMSG_CHATBYTES = 102, LINKMSG_CONTROLLERBYTES = 40, LINKMSG_SETTINGSBYTES = 56, LINKMSG_MANAGERBYTES = 16 };
enum { LINKMSG_START = 0x21, LINKMSG_READY = 0x22, LINKMSG_PREPITCH = 111 };

// Transport channels: typed messages, and the input records of the exchange.
enum { LINKCHANNEL_MESSAGE = 0, LINKCHANNEL_INPUT = 1 };

// The connection screens' requests to the transport: what each asks and
// the arguments it reads. Answers: positive when the link is up (or the
// service reached, or a poll found the error gone), -1 dial-up networking
// missing, -2 a host-side refusal (or the network protocol missing), 0 or
// any other value a failure.
enum {
    LINKREQ_HOST = 1,     // wait for a peer on port
    LINKREQ_JOIN = 2,     // connect to address, port
    LINKREQ_ANNOUNCE = 3, // offer the game name on the local network
    LINKREQ_JOINGAME = 4, // join the local network game name
    LINKREQ_LISTGAMES = 5,// fill names (LINK_GAMENAMES of LINK_GAMENAMEBYTES) within 1/3 s
    LINKREQ_CABLE = 6,    // a direct cable: role, port, baud
    LINKREQ_DIAL = 7,     // role, port, baud, init, callwaiting, phone, tone
    LINKREQ_POLL = 8,     // the status poll while an error overlay waits
    LINKREQ_QUERY = 9,    // the lobby's service query with record
    LINKREQ_OFFER = 10,   // the lobby's offer: name, level, record
    LINKREQ_JOINLOBBY = 11, // the lobby's join of the game name
};
enum { LINK_GAMENAMES = 40, LINK_GAMENAMEBYTES = 32, LINK_LOBBYRECORDBYTES = 232 };
struct LINKREQUESTSTRUCT {
    int role, port, baud, tone, level;
    const char *address, *name, *init, *callwaiting, *phone;
    char (*names)[LINK_GAMENAMEBYTES];
    const uint8_t *record;
};

// The transport. send and receive return the bytes moved; a 2-byte receive
// on the message channel reads the type of the next message, the next
// receive its remainder; skip drops the waiting message. status is nonzero
// once the link has failed.
struct LINKTRANSPORTSTRUCT {
    int (*status)(void *context);
    int (*send)(void *context, int channel, const void *buffer, int length);
    int (*receive)(void *context, int channel, void *buffer, int length);
    void (*skip)(void *context, int channel);
    void *context;
    int (*request)(void *context, int kind, const LINKREQUESTSTRUCT *args); // may be null: answers 0
};
// The empty transport: every operation reports 0 and lists no games.
extern const LINKTRANSPORTSTRUCT linkemptytransport;

struct LINKRECORDSTRUCT {
    uint32_t tick;
    uint16_t words[2]; // the two local slots' button words
};

typedef uint32_t (*LINKREADFUNC)(int slot, int mode);

// Everything one machine keeps of the link. The timer thread runs the
// exchange and writes the rings and counts; the main thread reads the rings
// below the confirmed count and moves the consumed index.
struct LINKSTRUCT {
    LINKTRANSPORTSTRUCT transport;
    LINKREADFUNC readcontroller;   // the local slots' words (JOY_ReadController)
    int32_t role;                  // nonzero on the host, 0 joining, -1 after a reset
    int32_t error;                 // the link failed during a game
    uint32_t state[LINK_STATEBYTES / 4]; // word 3: 2 after a handshake time-out; word 7: the peer's
    int32_t localslots[2];         // this machine's controller slots, -1 empty
    int32_t slotmap[8];            // slot -> index of its word in a record (the joining side)
    int32_t presence[8];           // the peer's slots that have a side
    int32_t shown[8];              // the controller numbers shown for the slots
    LINKRECORDSTRUCT local[LINK_RINGRECORDS];
    LINKRECORDSTRUCT remote[LINK_RINGRECORDS];
    std::atomic<uint32_t> sent, received, confirmed, consumed;
    uint32_t pending;
    uint32_t polls;
    uint32_t timercalls;
    uint32_t mismatchsent, mismatchreceived;
    uint32_t lag;
    std::atomic<int32_t> running;  // an exchange step is under way
    std::atomic<int32_t> stop;
    std::atomic<int32_t> framemark;
    uint8_t sendbuffer[LINK_MAXPENDING * 2 * LINK_RECORDBYTES];
};

// The link of this machine, and the one every LINK_ operation works on.
extern LINKSTRUCT linkmachine;
extern LINKSTRUCT *linkcurrent;
// A record as at load: the empty transport, no role, nothing exchanged.
void LINK_InitRecord(LINKSTRUCT *l);
// The exchange's counts back to 0: sent, received, confirmed, consumed,
// pending, polls, mismatches and lag.
void LINK_ClearCounters(LINKSTRUCT *l);

// The transport operations as the game uses them.
int LINK_GetStatus(void);
int LINK_Send(const void *buffer, int length);
int LINK_Receive(void *buffer, int length);
void LINK_Skip(void);

int LINK_Dial(int role, int port, int baud, const char *init, const char *callwaiting, const char *phone,
              int tone);
// One request to the transport (LINKREQ_*); 0 on the empty transport.
int LINK_Request(int kind, const LINKREQUESTSTRUCT *args);
int LINK_Open(void);
void LINK_ClearBuffer(void);
int LINK_ErrorPending(void);
void LINK_SetError(void);
void LINK_ClearError(void);
uint32_t LINK_PeerWord(void);
void LINK_MarkTimeout(void);

struct LINKMODEMSTRUCT {
    const char *name;
    const char *init; // the AT initialisation string
};
int LINK_ModemCount(void);
const LINKMODEMSTRUCT *LINK_ModemEntry(int i); // entry 0 for i outside 0..21

int LINK_GetRole(void);
void LINK_SetRole(int role);
void LINK_Reset(void);
void LINK_ResetSlotMaps(void);

// Slots. Outside link play every slot is local.
int LINK_IsLocalSlot(int slot);
int LINK_IsRemoteSlot(int slot);
int LINK_IsHostSlot(int slot);
void LINK_UpdateLocalSlots(int slot);
int LINK_LocalSlot(int k);
int LINK_SlotInput(int slot);

uint32_t LINK_SentCount(void);
uint32_t LINK_ReceivedCount(void);
uint32_t LINK_ConsumedIndex(void);
uint32_t LINK_ConfirmedCount(void);

// 16-bit check value: the sum of the bytes modulo 256 high, their exclusive
// or low; 0 for a length of 0 or less.
uint16_t LINK_Checksum(const void *buffer, int length);

// Handshakes: 1 when done, 0 on a short transfer, a time-out or a failed
// link.
int LINK_StartExchange(void);
int LINK_ReadyExchange(int end);
int LINK_PrePitchExchange(void);

// The input exchange: the timer function of link play.
void LINK_TickExchange(void);
// The main thread marks each frame (outside manager mode); without the
// mark the exchange starts over.
void LINK_MarkFrame(void);
void LINK_EndFrames(void);
// Every second controller poll moves on to the next record.
void LINK_PollTick(void);
// A slot's word of the record at the consumed index: this machine's slots
// from the local ring, the peer's from the remote one; 0x80 while that
// record has not arrived.
uint32_t LINK_ReadSlotInput(int slot);
// Handles one waiting message (chat, or the manager panels').
void LINK_HandleMessage(void);
// Per frame: a failed link ends the game as a quit and raises the error.
void LINK_CheckGame(void);

#endif
