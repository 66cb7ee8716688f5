// The manager's link messages as a hostile peer sends them: the input is
// one message, its 2-byte code first. Nothing it names outside the game
// (a side, a lineup slot, a player, a fielder) may be touched, and a chat
// line always ends.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/present/emanager.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/records/linktest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LOOPBACKSTRUCT pair;
    static LOOPBACKEND ends[2];
    static LINKSTRUCT peer;
    static bool ready = false;
    if (!ready) {
        LINK_InitRecord(&linkmachine);
        LINK_InitRecord(&peer);
        loopconnect(&pair, ends, &linkmachine, &peer);
        ready = true;
    }
    {
        std::lock_guard<std::mutex> hold(pair.lock);
        pair.messages[0].clear();
        pair.messages[1].clear();
        pair.messages[0].emplace_back(data, data + size);
    }
    gamestate = GAMESTATESTRUCT{};
    gamestate.linkplay = 1;
    EMANAGER_ClearState();
    EMANAGER_SetInitialChoices();
    EMANAGER_Enable();
    EMANAGER_SetPanelState(size > 2 ? data[2] % 10 : 4);
    linkcurrent = &linkmachine;
    EMANAGER_ReceiveLinkMessage();
    if (std::strlen(EMANAGER_RemoteChatText()) > EMMSG_CHATLIMIT)
        abort();
    if (emanager.pendingPitcher != -1)
        abort(); // no side has a roster row here
    return 0;
}
