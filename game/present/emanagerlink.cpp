// The manager panels in linked play: the messages that keep both machines'
// choices, substitutions and READY in step, and the chat line. A message
// that names what the game cannot hold (a side, lineup slot, player,
// fielder or flag out of range) is dropped whole.
#include <cstring>

#include "game/fe/felayout.h"
#include "game/league/saveio.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/emanagerroster.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/sim/defense.h"
#include "game/sim/manager.h"
#include "game/sim/pitcher.h"
#include "game/sim/pitching.h"
#include "lib/sys/timer.h"

// Carries out the user's panel operations on this machine and repeats them on the other one. An
// operation checks its arguments, changes the game here and then hands the same values to tell(),
// which sends them only in linked play. In the other direction EMANAGER_ReceiveLinkMessage takes
// the two code bytes off the link and EMANAGER_HandleLinkMessage must take the rest, as both reads
// share one message. rosterrow() and validsubstitution() guard both directions. READY is taken
// back by question and answer, and the panel state decides the answer.
static char remotechat[EMMSG_CHATLIMIT + 1];

char *EMANAGER_RemoteChatText(void)
{
    return remotechat;
}

// The code goes into bytes 0 and 1, low byte first, the resync tick at byte 4 and the arguments at
// 8, 12, 16 and 20. Returns 1 only if the link took the whole message; with a link error pending
// nothing is sent.
int EMANAGER_SendMessage(int code, int a0, int a1, int a2, int a3)
{
    if (LINK_ErrorPending())
        return 0;
    uint8_t message[EMMSG_BYTES] = {};
    message[0] = static_cast<uint8_t>(code);
    message[1] = static_cast<uint8_t>(code >> 8);
    SAVEIO_Put32(message + 4, gameticks.resync.load());
    SAVEIO_Put32(message + 8, static_cast<uint32_t>(a0));
    SAVEIO_Put32(message + 12, static_cast<uint32_t>(a1));
    SAVEIO_Put32(message + 16, static_cast<uint32_t>(a2));
    SAVEIO_Put32(message + 20, static_cast<uint32_t>(a3));
    return LINK_Send(message, EMMSG_BYTES) == EMMSG_BYTES ? 1 : 0;
}

int EMANAGER_SendChat(const char *text)
{
    if (LINK_ErrorPending())
        return 0;
    uint8_t message[EMMSG_CHATBYTES] = {};
    message[0] = EMMSG_CHAT;
    // A text that fills the limit gets no terminator from strncpy; the zeroed bytes behind it end
    // the line.
    std::strncpy(reinterpret_cast<char *>(message + 2), text, EMMSG_CHATLIMIT);
    return LINK_Send(message, EMMSG_CHATBYTES) == EMMSG_CHATBYTES ? 1 : 0;
}

void EMANAGER_ShowRemoteChat(const char *text)
{
    std::strncpy(remotechat, text, EMMSG_CHATLIMIT);
    remotechat[EMMSG_CHATLIMIT] = 0;
    if (emanagerelements[EMEL_REMOTECHAT] != nullptr) {
        FELAYOUTSTRUCT *e = emanagerelements[EMEL_REMOTECHAT];
        std::strncpy(e->textbuffer, remotechat, sizeof e->textbuffer - 1);
        e->textbuffer[sizeof e->textbuffer - 1] = 0;
        e->text = e->textbuffer;
    }
    EMANAGER_MarkElement(EMEL_REMOTECHAT);
    EMANAGER_ShowElement(EMEL_REMOTECHATGRP);
    // The line stays for five times the timer's rate. With no rate set, 100 is used, which gives
    // 500 ticks instead of a line that expires at once.
    int rate = timerrate.load() > 0 ? timerrate.load() : 100;
    emanager.remoteChatUntil = getticks() + 5u * static_cast<uint32_t>(rate);
}

static bool rosterrow(int side, int player)
{
    // The side is checked first because it indexes the player count. With 22 players on the side,
    // rows 0 to 21 pass.
    return EMROSTER_ValidSide(side) && player >= 0 && player < 25 && player < gamestate.play.b[PLAY_PLAYERS + side];
}

static bool validsubstitution(int side, int slot, int player)
{
    return rosterrow(side, player) && slot >= 0 && slot <= 9;
}

static void linkredraw(void)
{
    EMANAGER_DrawPage();
    EMANAGER_RefreshPage();
}

// The look-for buttons, the pitch buttons and the meter depend on the pitcher, so they are brought
// up to date before the page is drawn.
static void pitcherchanged(void)
{
    EMANAGER_RebuildLookFor();
    EMANAGER_RebuildPitchButtons();
    PITCHER_ResetPitchMeter();
    linkredraw();
}

static int readyfromuser(void)
{
    return emanager.userOnOffence ? EMEL_OFFREADYGRP : EMEL_DEFREADYGRP;
}

// The code has been read already; this takes the remainder, and a short read ends it. A result of
// 0 does not mean that nothing happened: chat, WITHDRAWN and REFUSED return 0 even after acting,
// while a message dropped for its range returns 1.
int EMANAGER_HandleLinkMessage(int code)
{
    if (code == EMMSG_CHAT) {
        char text[EMMSG_CHATBYTES - 2];
        if (LINK_Receive(text, sizeof text) != static_cast<int>(sizeof text))
            return 0;
        text[EMMSG_CHATLIMIT] = 0;
        EMANAGER_ShowRemoteChat(text);
        return 0;
    }
    uint8_t body[EMMSG_BYTES - 2];
    if (LINK_Receive(body, sizeof body) != static_cast<int>(sizeof body))
        return 0;
    // The body begins after the two code bytes, so the first argument, byte 8 of the message, is
    // found at body + 6.
    int32_t a[4];
    for (int i = 0; i < 4; i++)
        a[i] = static_cast<int32_t>(SAVEIO_Get32(body + 6 + 4 * i));
    int state = EMANAGER_PanelState();
    switch (code) {
    case EMMSG_READY:
        emanager.peerReady = 1;
        EMANAGER_ShowElement(readyfromuser());
        return 1;
    case EMMSG_WITHDRAW:
        // The peer can take READY back only while this panel is still open. Otherwise it gets
        // REFUSED, which puts its panel back to waiting.
        if (state == EMSTATE_OPEN) {
            emanager.peerReady = 0;
            EMANAGER_HideElement(readyfromuser());
            EMANAGER_SendMessage(EMMSG_WITHDRAWN, -1, 0, 0, 0);
        } else {
            EMANAGER_SendMessage(EMMSG_REFUSED, -1, 0, 0, 0);
        }
        return 1;
    case EMMSG_WITHDRAWN:
        // The answer counts only while this panel is waiting for one; in another state it changes
        // nothing.
        if (state == EMSTATE_WITHDRAW) {
            EMANAGER_ShowElement(emanager.userOnOffence ? EMEL_OFFSTART : EMEL_DEFSTART);
            EMANAGER_HideElement(emanager.userOnOffence ? EMEL_OFFSTOP : EMEL_DEFSTOP);
            if (emanager.chatOpen)
                EMANAGER_BeginChatEdit();
            EMANAGER_SetPanelState(EMSTATE_OPEN);
        }
        return 0;
    case EMMSG_REFUSED:
        if (state == EMSTATE_WITHDRAW) {
            EMANAGER_ButtonNormal(emanager.userOnOffence ? EMEL_OFFSTOP : EMEL_DEFSTOP);
            EMANAGER_SetPanelState(EMSTATE_WAITPEER);
        }
        return 0;
    case EMMSG_COMMAND:
        EMANAGER_ApplyCommand(a[0]);
        if (emanager.userOnOffence)
            EMANAGER_ReadAlignmentChoice();
        linkredraw();
        return 1;
    case EMMSG_SUBSTITUTE: {
        // Only the low byte of the slot counts: 0x101 is read as slot 1, and -1 becomes 255, which
        // the check refuses.
        int side = a[1], slot = a[2] & 0xFF, player = a[3];
        if (!validsubstitution(side, slot, player))
            return 1;
        MANAGER_SubstitutePlayer(side, slot, player);
        emanager.pendingPitcher = -1;
        // For slot 1 the batting side's first warm-up place moves up: a 7 there becomes the
        // pending pitcher and the place is set to 255, meaning empty. For other slots
        // pendingPitcher stays at -1.
        if (slot == 1) {
            uint8_t &first = gamestate.warming[gamestate.play.b[PLAY_BATTINGSIDE] ? 1 : 0][0];
            if (first != 255 && first < 25)
                emanager.pendingPitcher = first;
            first = 255;
        }
        pitcherchanged();
        return 1;
    }
    case EMMSG_WARMUP:
        if (!rosterrow(a[1], a[2]) || (a[3] != 0 && a[3] != 1))
            return 1;
        PITCHER_SetWarmingUp(a[3], a[1], a[2]);
        linkredraw();
        return 1;
    case EMMSG_SPOT: {
        if (a[1] < 2 || a[1] > 8)
            return 1;
        int32_t point[3] = {a[2], 0, a[3]};
        DEFENSE_SetCustomSpot(a[1], point);
        linkredraw();
        return 1;
    }
    case EMMSG_SWAP:
        if (!EMROSTER_ValidSide(a[1]) || (a[2] & 0xFF) < 1 || (a[2] & 0xFF) > 10 || (a[3] & 0xFF) < 1 ||
            (a[3] & 0xFF) > 10)
            return 1;
        DEFENSE_SwapPositions(a[1], a[2] & 0xFF, a[3] & 0xFF);
        linkredraw();
        return 1;
    case EMMSG_PITCHER:
        if (!validsubstitution(a[1], a[2] & 0xFF, a[3]))
            return 1;
        MANAGER_SubstitutePlayer(a[1], a[2] & 0xFF, a[3]);
        pitcherchanged();
        return 1;
    case EMMSG_PENDING:
        // -1 cancels the pending pitcher and so skips the roster check.
        if (!EMROSTER_ValidSide(a[1]) || (a[3] != -1 && !rosterrow(a[1], a[3])))
            return 1;
        emanager.pendingPitcher = a[3];
        linkredraw();
        return 1;
    default:
        return 0;
    }
}

int EMANAGER_ReceiveLinkMessage(void)
{
    // Outside a manager game nothing here takes the message: 0, so that the
    // link layer drops it instead of leaving it to block the queue.
    if (!emanager.active || LINK_ErrorPending() || !gamestate.linkplay)
        return 0;
    uint8_t head[2];
    int code = LINK_Receive(head, 2) == 2 ? head[0] | head[1] << 8 : 0;
    // Handling a message can redraw the page, so the layout's surface is selected first and the
    // overlay's restored whatever the result.
    EMANAGER_SelectLayoutSurface();
    int result = EMANAGER_HandleLinkMessage(code);
    EMANAGER_RestoreOverlaySurface();
    return result;
}

// Panel operations that tell the peer.
static int tell(int code, int a1, int a2, int a3)
{
    // Without a link there is nobody to tell, and 1 lets the operation count as done. In linked
    // play the callers return the result of the send, so their 0 can also follow a change already
    // made here.
    if (!gamestate.linkplay)
        return 1;
    return EMANAGER_SendMessage(code, -1, a1, a2, a3);
}

int EMANAGER_ChangePitcher(int side, int player)
{
    if (!emanager.active)
        return 1;
    if (!rosterrow(side, player))
        return 0;
    MANAGER_SubstitutePlayer(side, 1, player);
    // His pitch buttons start again from the first; the computer's pitch
    // to the batter at the plate is then cleared again by the meter's
    // reset, so the first pitch applied here never reaches it.
    EMANAGER_NewPitcherButtons();
    PITCHER_ResetPitchMeter();
    return tell(EMMSG_PITCHER, side, 1, player);
}

int EMANAGER_SetPendingPitcher(int side, int slot)
{
    if (!emanager.active)
        return 1;
    if (!EMROSTER_ValidSide(side) || (slot != -1 && !rosterrow(side, slot)))
        return 0;
    emanager.pendingPitcher = slot;
    return tell(EMMSG_PENDING, side, 0, slot);
}

int EMANAGER_Substitute(int side, int lineupslot, int player)
{
    if (!emanager.active)
        return 1;
    if (!validsubstitution(side, lineupslot, player))
        return 0;
    MANAGER_SubstitutePlayer(side, lineupslot, player);
    return tell(EMMSG_SUBSTITUTE, side, lineupslot, player);
}

int EMANAGER_SwapPositions(int side, int a, int b)
{
    if (!emanager.active)
        return 1;
    if (!EMROSTER_ValidSide(side))
        return 0;
    DEFENSE_SwapPositions(side, a, b);
    return tell(EMMSG_SWAP, side, a, b);
}

int EMANAGER_SetWarmingUp(int side, int slot, int on)
{
    if (!emanager.active)
        return 1;
    if (!rosterrow(side, slot))
        return 0;
    PITCHER_SetWarmingUp(on, side, slot);
    return tell(EMMSG_WARMUP, side, slot, on);
}

int EMANAGER_MoveFielderSpot(int fielder, int x, int z)
{
    if (!emanager.active)
        return 1;
    if (fielder < 2 || fielder > 8)
        return 0;
    // The middle coordinate is not sent; the receiving side puts the same zero back between x and
    // z.
    int32_t point[3] = {x, 0, z};
    DEFENSE_SetCustomSpot(fielder, point);
    return tell(EMMSG_SPOT, fielder, x, z);
}
