// "modem.bin": the modem screen's settings as the player saved them. The
// file is read as it comes from the disk, so every field is checked before
// any of it is used.
#include <cerrno>
#include <cstring>
#include <string>

#include "game/fe/felayout.h"
#include "game/league/seasonio.h"
#include "game/screens/netfe.h"
#include "game/records/install.h"
#include "game/records/link.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

static int within(int32_t v, int count)
{
    return v >= 0 && v < count;
}

static int ended(const uint8_t *text)
{
    return memchr(text, 0, NETFE_MODEMTEXTBYTES) != nullptr;
}

int NETFE_ParseModemFile(const uint8_t *bytes, size_t size, int highestport, NETMODEMSETTINGSSTRUCT *out)
{
    if (bytes == nullptr || size != NETFE_MODEMFILEBYTES)
        return 0;
    NETMODEMSETTINGSSTRUCT m = {};
    m.first = (int32_t)seasonio::get32(bytes);
    m.selected = (int32_t)seasonio::get32(bytes + 4);
    m.port = (int32_t)seasonio::get32(bytes + 8);
    m.speed = (int32_t)seasonio::get32(bytes + 12);
    m.callwaiting = (int32_t)seasonio::get32(bytes + 16);
    m.dialling = (int32_t)seasonio::get32(bytes + 20);
    if (!within(m.first, LINK_MODEMS) || !within(m.selected, LINK_MODEMS) || !within(m.speed, NETFE_SPEEDS) ||
        !within(m.callwaiting, NETFE_CALLWAITINGS) || !within(m.dialling, NETFE_DIALLINGS))
        return 0;
    if (!ended(bytes + 24) || !ended(bytes + 104))
        return 0;
    if (m.port < 0 || m.port > highestport)
        m.port = 0;
    memcpy(m.phone, bytes + 24, NETFE_MODEMTEXTBYTES);
    memcpy(m.init, bytes + 104, NETFE_MODEMTEXTBYTES);
    *out = m;
    return 1;
}

void NETFE_EncodeModemFile(const NETMODEMSETTINGSSTRUCT *in, uint8_t bytes[NETFE_MODEMFILEBYTES])
{
    memset(bytes, 0, NETFE_MODEMFILEBYTES);
    seasonio::put32(bytes, in->first);
    seasonio::put32(bytes + 4, in->selected);
    seasonio::put32(bytes + 8, in->port);
    seasonio::put32(bytes + 12, in->speed);
    seasonio::put32(bytes + 16, in->callwaiting);
    seasonio::put32(bytes + 20, in->dialling);
    // The texts always end inside their 80 bytes.
    memcpy(bytes + 24, in->phone, strnlen(in->phone, NETFE_MODEMTEXTBYTES - 1));
    memcpy(bytes + 104, in->init, strnlen(in->init, NETFE_MODEMTEXTBYTES - 1));
}

int NETFE_ReadModemFile(int highestport, NETMODEMSETTINGSSTRUCT *out)
{
    std::string path = INSTALL_DataPath("modem.bin");
    if (path.empty())
        return 0;
    // Read as every file of the player's is: in a folder other users may
    // write, another user's file (or a link) at the name is refused
    // unread, as a damaged file is, and what is read is what the one open
    // reached, judged there.
    if (const char *notown = filenotown(path.c_str())) {
        logmessage(&fechannel, 0, "modem.bin: %s\n", notown);
        return -1;
    }
    uint8_t bytes[NETFE_MODEMFILEBYTES];
    int64_t size = 0;
    int got = loadfileown(path.c_str(), bytes, (int)sizeof bytes, &size, 0);
    // Never saved is no fault; a folder or a file that cannot be read in
    // its place is refused as a damaged file is.
    if (got < 0) {
        const char *fault = fileownfault(errno);
        if (fault == nullptr && (fault = filefault(path.c_str(), nullptr)) == nullptr)
            return 0;
        logmessage(&fechannel, 0, "modem.bin: %s\n", fault);
        return -1;
    }
    if (size != NETFE_MODEMFILEBYTES) {
        logmessage(&fechannel, 0, "modem.bin: wrong size\n");
        return -1;
    }
    if (got != NETFE_MODEMFILEBYTES) {
        logmessage(&fechannel, 0, "modem.bin: cannot be read\n");
        return -1;
    }
    if (!NETFE_ParseModemFile(bytes, sizeof bytes, highestport, out)) {
        logmessage(&fechannel, 0, "modem.bin: bad settings\n");
        return -1;
    }
    return 1;
}

int NETFE_WriteModemFile(const NETMODEMSETTINGSSTRUCT *in)
{
    uint8_t bytes[NETFE_MODEMFILEBYTES];
    NETFE_EncodeModemFile(in, bytes);
    std::string path = INSTALL_DataPath("modem.bin");
    if (path.empty() || savefileadrnocheck(path.c_str(), bytes, NETFE_MODEMFILEBYTES) != NETFE_MODEMFILEBYTES) {
        logmessage(&fechannel, 0, "modem.bin: write failed\n");
        return 0;
    }
    return 1;
}

int NETFE_SpeedCode(int speed)
{
    static const int codes[NETFE_SPEEDS] = {9, 11, 13};
    return within(speed, NETFE_SPEEDS) ? codes[speed] : codes[0];
}

const char *NETFE_CallWaitingText(int choice)
{
    static const char *const texts[NETFE_CALLWAITINGS] = {"", "70*", "71*"};
    return within(choice, NETFE_CALLWAITINGS) ? texts[choice] : texts[0];
}
