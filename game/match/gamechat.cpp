// In-game chat over the link: one line of text each way.
#include <cstring>

#include "game/match/game.h"
#include "game/records/link.h"
#include "lib/sys/timer.h"

uint8_t chatbuffer[CHAT_BYTES];

void GAME_ClearChatLine(void)
{
    memset(chatbuffer, 0, sizeof chatbuffer);
}

int GAME_SendChatLine(const char *text)
{
    if (LINK_GetStatus() != 0)
        return 0;
    uint8_t message[CHAT_BYTES] = {};
    message[0] = (uint8_t)CHAT_TYPE;
    message[1] = (uint8_t)(CHAT_TYPE >> 8);
    // At most 99 characters, so the peer always gets a terminated line.
    if (text != nullptr) {
        size_t n = strnlen(text, CHAT_TEXTBYTES - 1);
        memcpy(message + 2, text, n);
    }
    for (int attempt = 0; attempt < 20; attempt++) {
        if (LINK_Send(message, CHAT_BYTES) == CHAT_BYTES)
            return 1;
        if (attempt < 19)
            waitticks(10);
    }
    return 0;
}

int GAME_TakeChatLine(char *dest)
{
    if (chatbuffer[0] != CHAT_TYPE || chatbuffer[1] != 0)
        return 0;
    memcpy(dest, chatbuffer + 2, CHAT_TEXTBYTES);
    dest[CHAT_TEXTBYTES - 1] = 0;
    GAME_ClearChatLine();
    return 1;
}
