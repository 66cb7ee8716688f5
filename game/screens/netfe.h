// Linked play's front end: the connection screens (FESCREEN_CONNECTIONTYPE
// to FESCREEN_LOBBY), the modem
// screen's settings file and the messages the set-up screens exchange.
#ifndef GAME_SCREENS_NETFE_H
#define GAME_SCREENS_NETFE_H

#include <cstddef>
#include <cstdint>

#include "game/fe/fescreen.h"
#include "game/records/link.h"

// "modem.bin" in the data folder: six little-endian words (first visible
// modem row, selected modem, COM port, speed, call waiting, dialling) and
// the phone number and initialisation string, 80 bytes each, zero-ended.
enum { NETFE_MODEMFILEBYTES = 184, NETFE_MODEMTEXTBYTES = 80 };
enum { NETFE_SPEEDS = 3, NETFE_CALLWAITINGS = 3, NETFE_DIALLINGS = 2, NETFE_COMPORTS = 8 };
struct NETMODEMSETTINGSSTRUCT {
    int32_t first, selected;  // the modem list: 0..21
    int32_t port;             // COM1..COM8 as 0..7
    int32_t speed;            // 9600, 19200, 57600
    int32_t callwaiting;      // none, "*70", "#70"
    int32_t dialling;         // 0 tone, 1 pulse
    char phone[NETFE_MODEMTEXTBYTES];
    char init[NETFE_MODEMTEXTBYTES];
};
// The file's bytes: 1 with *out filled, or 0 with *out untouched when the
// size is not 184, a modem row is outside 0..21, a choice outside its
// cycler or a text not ended within its 80 bytes. A COM port above
// highestport (or below 0) reads 0.
int NETFE_ParseModemFile(const uint8_t *bytes, size_t size, int highestport, NETMODEMSETTINGSSTRUCT *out);
void NETFE_EncodeModemFile(const NETMODEMSETTINGSSTRUCT *in, uint8_t bytes[NETFE_MODEMFILEBYTES]);
// The file in the data folder. Read: 1 read, 0 missing, -1 refused (the
// size, a bad field or a failed read). Write: beside the old one and
// renamed; 1, or 0 with the old file kept.
int NETFE_ReadModemFile(int highestport, NETMODEMSETTINGSSTRUCT *out);
int NETFE_WriteModemFile(const NETMODEMSETTINGSSTRUCT *in);

// The speed codes handed to the link for the speed choices, and the call
// waiting texts.
int NETFE_SpeedCode(int speed);
const char *NETFE_CallWaitingText(int choice);

// The screens' shared parts. A field's text without the caret of an entry
// under way; a port: 1..65535 written in at most five digits, else 0.
void NETFE_FieldText(FELAYOUTSTRUCT *field, char *out, int size);
int NETFE_ParsePort(const char *text);
// The overlay a connection screen shows for its link state, as the focus
// root; opened notes a frame to run twice.
struct NETOVERLAYSTRUCT {
    FELAYOUTSTRUCT *shown;
    int opened;
};
void NETFE_ShowOverlay(NETOVERLAYSTRUCT *o, const char *name);
void NETFE_HideOverlay(NETOVERLAYSTRUCT *o);
int NETFE_OverlayShown(const NETOVERLAYSTRUCT *o, const char *name);
void NETFE_HookButton(const char *name, void *record, FEELEMENTFUNC hit);
void NETFE_Frame(NETOVERLAYSTRUCT *o);
// What a connection screen (address, new game, modem, lobby) gives the
// loop that runs it. Every frame the loop runs the screen's step (the
// attempt asked for, and whatever else comes first), then, unless the link
// is up or the screen waits on the service, its input: forward while idle
// asks the screen to start an attempt, back while idle goes back in the
// flow, and the menu button leaves when the screen takes it with the input
// (menuwithinput; the lobby acts on it only while idle, at the end of its
// frame). Then the overlay of its state; the link up goes on in the flow;
// the screen's end of the frame, which may leave (1); and the frame is
// drawn. Leaving by back or the menu button drops the link-up flag and
// clears the link buffer.
enum { NETPHASE_IDLE, NETPHASE_BUSY, NETPHASE_WAITING, NETPHASE_UP };
struct NETCONNECTSTRUCT {
    void *record;
    NETOVERLAYSTRUCT *overlay;
    int (*phase)(void *record);       // NETPHASE_... of the screen's state
    void (*step)(void *record);
    void (*forward)(void *record);
    void (*show)(void *record);       // the overlay of the state
    int (*endframe)(void *record);    // null: nothing
    int menuwithinput;
};
// Runs the screen until it is left, then ends and unloads it.
void NETFE_ConnectLoop(const NETCONNECTSTRUCT *screen);
// The overlay of a failed attempt, unless the link's poll says the fault
// has gone: then the overlay closes and *state goes back to idle (0).
void NETFE_ShowFailure(NETOVERLAYSTRUCT *o, int *state, const char *name);
// A refusal said in its overlay, and the field (when given) taken up for
// typing.
void NETFE_Refuse(const char *overlay, const char *ok, FELAYOUTSTRUCT *field);
// Forward on a list of games: the host needs a name, the joiner a
// selection (-1 for none); the missing one is refused. 1 when all is there.
int NETFE_GameChosen(int role, FELAYOUTSTRUCT *name, int selected);

// The screen bodies: role 1 hosts (or waits for a call), 0 joins (dials).
void NETFE_AddressScreen(int role);
void NETFE_NewGameScreen(int role);
void NETFE_ModemScreen(int role);
// The game names the link lists (cleared first; each name ends inside its
// 32 bytes), and the selection kept: a selected game whose name is gone is
// dropped, and without a selection the first listed game is taken (-1 for
// none).
int NETFE_AskGameList(char (*names)[LINK_GAMENAMEBYTES], int selected);
// The names from first, one a row, the selected row in the highlight.
void NETFE_FillGameList(FELAYOUTSTRUCT *grid, const char (*names)[LINK_GAMENAMEBYTES], int first, int selected);

// The network set-up's settings message (56 bytes, little-endian): kind 4,
// the host's eight option values at 4 + 4i, park 36, the sender's team 40
// and ranking category 44, its ready flag 48, the host's version at 52 or
// the joiner's at 54.
enum { NETFE_OPTIONS = 8, NETFE_VERSION = 0x1235, NETFE_CHATLIMIT = 39 };
struct NETSETTINGSSTRUCT {
    int32_t options[NETFE_OPTIONS]; // length, DH rule, errors, fielding aid, difficulty, wind, radar, injuries
    int32_t park, team, category;
    int32_t ready;
    int32_t version; // the sender's
};
// The highest value of each option (the lowest is 0).
extern const int32_t netfeoptionmaximum[NETFE_OPTIONS];
void NETFE_EncodeSettings(const NETSETTINGSSTRUCT *in, int host, uint8_t bytes[LINKMSG_SETTINGSBYTES]);
// A received message (from the host when fromhost): 1 read; 0 when it is
// short; -1 when it cannot be trusted: a version other than 0x1235, a
// team outside 0..31, a category outside 0..6, or (from the host) a park
// outside 0..32 or an option outside its cycler.
int NETFE_DecodeSettings(const uint8_t *bytes, int length, int fromhost, NETSETTINGSSTRUCT *out);
// Chat: kind 2 and the text, zero-ended, in 102 bytes; the text received
// ends within them.
void NETFE_EncodeChat(const char *text, uint8_t bytes[LINKMSG_CHATBYTES]);
int NETFE_DecodeChat(const uint8_t *bytes, int length, char *text, int size);

// The controller screen's set-up message (kind 3, 40 bytes): for the
// sender's two local slots from offset 4, four words each (side 0..2,
// control mode 0 or 3, present flag, device type 0..4), then the ready
// flag at 36. Decoding: 1, 0 when short, -1 when a field is out of range.
struct NETCONTROLLERSSTRUCT {
    int32_t side[2], mode[2], present[2], device[2];
    int32_t ready;
};
void NETFE_EncodeControllers(const NETCONTROLLERSSTRUCT *in, uint8_t bytes[LINKMSG_CONTROLLERBYTES]);
int NETFE_DecodeControllers(const uint8_t *bytes, int length, NETCONTROLLERSSTRUCT *out);
// The manager state (kind 5, 16 bytes): a value at 4, controller 0's side
// at 8 and the manager-mode flag at 12.
struct NETMANAGERSTRUCT {
    int32_t value, side, active;
};
void NETFE_EncodeManager(const NETMANAGERSTRUCT *in, uint8_t bytes[LINKMSG_MANAGERBYTES]);
int NETFE_DecodeManager(const uint8_t *bytes, int length, NETMANAGERSTRUCT *out);

// Linked play given up: the overlay closed, the link-up flag and the link
// buffer cleared, the manager state cleared.
void NETFE_DropLink(NETOVERLAYSTRUCT *o);

// The chat of the linked screens: the local group, where line 1 is typed
// and line 2 keeps the last line sent, and the peer's group, whose line 2
// takes each arriving line (the older moving up to line 1) and which hides
// five seconds after the last one came.
struct NETCHATSTRUCT {
    const char *group, *send, *cancel, *typed, *sent;
    const char *remotegroup, *remote1, *remote2;
    int open, remoteshown;
    uint32_t arrived; // library ticks
};
// The chat of the controller screen and the ballpark pick.
extern const NETCHATSTRUCT netchatlocal;
// Hooks CHATBUTTON and the local group's buttons, hides both groups.
void NETFE_ChatBegin(NETCHATSTRUCT *c);
// Enter in the typed line: a line is sent and a new one begun; an empty
// line closes the group.
void NETFE_ChatSend(NETCHATSTRUCT *c);
void NETFE_ChatReceived(NETCHATSTRUCT *c, const char *text);
// The peer's group hidden once its five seconds have passed.
void NETFE_ChatTimeout(NETCHATSTRUCT *c);
// The next waiting message, read whole up to the size of its kind (kinds 2
// to 5): its kind, with the bytes read in *length; 0 when none waits. A
// message of any other kind is dropped and -1 returned.
enum { NETFE_MESSAGEBYTES = LINKMSG_CHATBYTES };
int NETFE_NextMessage(uint8_t bytes[NETFE_MESSAGEBYTES], int *length);

// The online lobby's service request: 232 bytes, zero but the 32-bit
// values 2, 1, 32 and 1 at 48, 52, 56 and 112, and the skill level at 40.
void NETFE_LobbyRecord(int level, uint8_t bytes[LINK_LOBBYRECORDBYTES]);

// The flows of the linked-play screens: [2, 15, connection, set-up, 6].
extern const int32_t netconnectionflow[];
extern const int32_t netmodemdialflow[], netmodemwaitflow[];
extern const int32_t netiphostflow[], netipjoinflow[];
extern const int32_t netlanhostflow[], netlanjoinflow[];
extern const int32_t netlobbyflow[];

#endif
