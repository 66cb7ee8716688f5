// The chat of the linked screens, and the reading of the messages the peer
// sends them. A line goes out as a kind 2 message when the player presses
// SEND or Enter; the peer's lines show in their own group for five seconds.
#include <cstring>

#include "game/fe/fescreen.h"
#include "game/screens/netfe.h"
#include "game/screens/seasonfe.h"
#include "game/records/link.h"
#include "lib/sys/key.h"
#include "lib/sys/timer.h"

// The default rate stands in when timerrate holds zero or less; at 100 ticks a second the peer's
// group stays up for 5 * 100 = 500 ticks.
enum { CHATSECONDS = 5, DEFAULTTICKRATE = 100 };

const NETCHATSTRUCT netchatlocal = {"CHATGRPLOCAL",  "SENDLOCAL",   "CANCELLOCAL", "CHAT1LOCAL", "CHAT2LOCAL",
                                    "CHATGRPREMOTE", "CHAT1REMOTE", "CHAT2REMOTE", 0,            0,
                                    0};

static FELAYOUTSTRUCT *typedline(const NETCHATSTRUCT *c)
{
    return FELAYOUT_FindElement(felayoutroot, c->typed);
}

static void chatclose(NETCHATSTRUCT *c)
{
    FESCREEN_EndTextEdit(0);
    FESCREEN_HideElementByName(c->group);
    c->open = 0;
}

// The button's userdata is the chat record NETFE_ChatBegin hooked to it. Waiting keys are flushed
// before the edit begins, so that earlier presses do not end up in the new line.
static void chatopen(FELAYOUTSTRUCT *button)
{
    NETCHATSTRUCT *c = (NETCHATSTRUCT *)button->userdata;
    FESCREEN_Sound(FESOUND_CONFIRM);
    flushkeys();
    FESCREEN_ShowElementByName(c->group);
    FELAYOUT_SetText(typedline(c), "");
    FESCREEN_BeginTextEdit(typedline(c));
    c->open = 1;
}

static void chatsend(FELAYOUTSTRUCT *button)
{
    NETFE_ChatSend((NETCHATSTRUCT *)button->userdata);
}

static void chatcancel(FELAYOUTSTRUCT *button)
{
    FESCREEN_Sound(FESOUND_CANCEL);
    chatclose((NETCHATSTRUCT *)button->userdata);
}

void NETFE_ChatBegin(NETCHATSTRUCT *c)
{
    c->open = c->remoteshown = 0;
    NETFE_HookButton("CHATBUTTON", c, chatopen);
    NETFE_HookButton(c->send, c, chatsend);
    NETFE_HookButton(c->cancel, c, chatcancel);
    FESCREEN_SetTextEditLimit(NETFE_CHATLIMIT);
    FESCREEN_HideElementByName(c->group);
    FESCREEN_HideElementByName(c->remotegroup);
}

void NETFE_ChatSend(NETCHATSTRUCT *c)
{
    // With the group closed there is no line under way, so the call does nothing.
    if (!c->open)
        return;
    char text[NETFE_CHATLIMIT + 1];
    NETFE_FieldText(typedline(c), text, sizeof text);
    if (text[0] == 0) {
        chatclose(c);
        return;
    }
    FESCREEN_Sound(FESOUND_CONFIRM);
    uint8_t bytes[LINKMSG_CHATBYTES];
    NETFE_EncodeChat(text, bytes);
    LINK_Send(bytes, sizeof bytes);
    SEASONFE_SetText(c->sent, text);
    FELAYOUT_SetText(typedline(c), "");
    FESCREEN_BeginTextEdit(typedline(c));
}

void NETFE_ChatReceived(NETCHATSTRUCT *c, const char *text)
{
    FELAYOUTSTRUCT *second = FELAYOUT_FindElement(felayoutroot, c->remote2);
    if (second != nullptr)
        SEASONFE_SetText(c->remote1, FELAYOUT_GetText(second));
    SEASONFE_SetText(c->remote2, text);
    FESCREEN_ShowElementByName(c->remotegroup);
    c->remoteshown = 1;
    // Each arriving line starts the five seconds afresh, for the older line above it too.
    c->arrived = getticks();
}

void NETFE_ChatTimeout(NETCHATSTRUCT *c)
{
    uint32_t rate = timerrate.load() > 0 ? (uint32_t)timerrate.load() : (uint32_t)DEFAULTTICKRATE;
    if (c->remoteshown && getticks() - c->arrived > CHATSECONDS * rate) {
        FESCREEN_HideElementByName(c->remotegroup);
        c->remoteshown = 0;
    }
}

int NETFE_NextMessage(uint8_t bytes[NETFE_MESSAGEBYTES], int *length)
{
    // Indexed by kind; 0 and 1 only fill the places of kinds that are turned away below. The sizes
    // include the two bytes of the kind itself.
    static const int sizes[] = {0, 0, LINKMSG_CHATBYTES, LINKMSG_CONTROLLERBYTES, LINKMSG_SETTINGSBYTES,
                                LINKMSG_MANAGERBYTES};
    *length = 0;
    // Fewer than two bytes count as no message waiting.
    if (LINK_Receive(bytes, 2) != 2)
        return 0;
    int kind = bytes[0] | bytes[1] << 8;
    // This check also keeps the kind inside the sizes table.
    if (kind < LINKMSG_CHAT || kind > LINKMSG_MANAGER) {
        LINK_Skip();
        return -1;
    }
    // The rest is cleared first, so the bytes a short message did not fill read as zero.
    memset(bytes + 2, 0, NETFE_MESSAGEBYTES - 2);
    // The kind's two bytes are already read, so a chat asks for 102 - 2 = 100 more. If only 50
    // come, the length is 52 and the kind is still returned; the caller has to look at the length.
    int got = LINK_Receive(bytes + 2, sizes[kind] - 2);
    *length = 2 + (got > 0 ? got : 0);
    return kind;
}
