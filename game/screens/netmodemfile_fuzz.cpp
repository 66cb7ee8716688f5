// The "modem.bin" reader on any bytes: it takes exactly 184 of them or
// nothing, and what it takes stays within the modem list, the cyclers and
// the texts' 80 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/screens/netfe.h"
#include "game/records/link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    NETMODEMSETTINGSSTRUCT m;
    memset(&m, 0x5A, sizeof m);
    NETMODEMSETTINGSSTRUCT untouched = m;
    int highest = size > 0 ? data[0] % NETFE_COMPORTS : 1;
    int read = NETFE_ParseModemFile(data, size, highest, &m);
    if (!read) {
        if (memcmp(&m, &untouched, sizeof m) != 0)
            abort(); // a refused file changes nothing
        return 0;
    }
    if (size != NETFE_MODEMFILEBYTES)
        abort();
    if (m.first < 0 || m.first >= LINK_MODEMS || m.selected < 0 || m.selected >= LINK_MODEMS || m.port < 0 ||
        m.port > highest || m.speed < 0 || m.speed >= NETFE_SPEEDS || m.callwaiting < 0 ||
        m.callwaiting >= NETFE_CALLWAITINGS || m.dialling < 0 || m.dialling >= NETFE_DIALLINGS)
        abort();
    if (memchr(m.phone, 0, sizeof m.phone) == nullptr || memchr(m.init, 0, sizeof m.init) == nullptr)
        abort();
    // What was read writes back to the same bytes (a port read as 0 aside).
    uint8_t again[NETFE_MODEMFILEBYTES];
    NETFE_EncodeModemFile(&m, again);
    NETMODEMSETTINGSSTRUCT back;
    if (!NETFE_ParseModemFile(again, sizeof again, highest, &back) || back.selected != m.selected ||
        strcmp(back.phone, m.phone) != 0 || strcmp(back.init, m.init) != 0)
        abort();
    return 0;
}
