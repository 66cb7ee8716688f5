// The linked-play message readers on any bytes of any length, as the
// peer might send them: a settings message is taken only whole and within
// its ranges, a chat line always ends within 39 letters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/screens/netfe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int length = size > 4096 ? 4096 : (int)size;
    for (int fromhost = 0; fromhost < 2; fromhost++) {
        NETSETTINGSSTRUCT m;
        memset(&m, 0x5A, sizeof m);
        int read = NETFE_DecodeSettings(data, length, fromhost, &m);
        if (read == 0 && length >= LINKMSG_SETTINGSBYTES)
            abort();
        if (read == 1) {
            if (m.team < 0 || m.team > 31 || m.category < 0 || m.category > 6 || m.version != NETFE_VERSION)
                abort();
            if (fromhost && (m.park < 0 || m.park > 32))
                abort();
            for (int i = 0; fromhost && i < NETFE_OPTIONS; i++)
                if (m.options[i] < 0 || m.options[i] > netfeoptionmaximum[i])
                    abort();
        }
    }
    NETCONTROLLERSSTRUCT c;
    if (NETFE_DecodeControllers(data, length, &c) == 1)
        for (int k = 0; k < 2; k++)
            if (c.side[k] < 0 || c.side[k] > 2 || (c.mode[k] != 0 && c.mode[k] != 3) || c.device[k] < 0 ||
                c.device[k] > 4)
                abort();
    NETMANAGERSTRUCT m;
    if (NETFE_DecodeManager(data, length, &m) == 1 && (m.side < 0 || m.side > 2))
        abort();
    char text[64];
    memset(text, 'x', sizeof text);
    if (NETFE_DecodeChat(data, length, text, sizeof text)) {
        if (length < LINKMSG_CHATBYTES || strnlen(text, sizeof text) > NETFE_CHATLIMIT)
            abort();
    }
    return 0;
}
