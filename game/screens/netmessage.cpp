// The messages of the network set-up: byte images as the peer sends them,
// read as untrusted (the peer may run another build, or the line may have
// garbled them).
#include <cstring>

#include "game/league/seasonio.h"
#include "game/screens/netfe.h"

// Packs the set-up messages (settings, chat, controllers, manager) into fixed-size byte images and
// unpacks them again. An encoder zeroes the whole image first, so gaps and unused fields go out as
// 0, then writes the type into the first two bytes. The decoders do not read that type, so the
// caller has to pick the right one. They return 0 for a null or short message and 1 for a good
// one; those with range checks return -1 for a bad value. The output is written only on success.
enum { NETMESSAGETEAMS = 32, PARKS = 33, NETMESSAGECATEGORIES = 7 };

// The highest value allowed for each option, itself included: the first option may be 0 to 4. The
// order is that of the options in the message.
const int32_t netfeoptionmaximum[NETFE_OPTIONS] = {4, 2, 1, 1, 3, 1, 1, 1};

// Keeps the low 16 bits, low byte first: 300 is stored as the hex bytes 2C 01, and get16 reads
// back 44 + 256 = 300.
static void put16(uint8_t *p, int v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

// The result is 0 to 65535, so a negative number put in by put16 comes back positive: -1 becomes
// 65535.
static int get16(const uint8_t *p)
{
    return p[0] | p[1] << 8;
}

void NETFE_EncodeSettings(const NETSETTINGSSTRUCT *in, int host, uint8_t bytes[LINKMSG_SETTINGSBYTES])
{
    memset(bytes, 0, LINKMSG_SETTINGSBYTES);
    put16(bytes, LINKMSG_SETTINGS);
    // A guest's options and park stay zero, as the host alone decides them. The eight options fill
    // offsets 4 to 35, which puts the park at 36.
    if (host) {
        for (int i = 0; i < NETFE_OPTIONS; i++)
            seasonio::put32(bytes + 4 + 4 * i, in->options[i]);
        seasonio::put32(bytes + 36, in->park);
    }
    seasonio::put32(bytes + 40, in->team);
    seasonio::put32(bytes + 44, in->category);
    put16(bytes + 48, in->ready);
    // Host and guest have separate version slots, and the unused one stays zero; the decoder must
    // be told the sender to read the right one.
    put16(bytes + (host ? 52 : 54), in->version);
}

int NETFE_DecodeSettings(const uint8_t *bytes, int length, int fromhost, NETSETTINGSSTRUCT *out)
{
    if (bytes == nullptr || length < LINKMSG_SETTINGSBYTES)
        return 0;
    NETSETTINGSSTRUCT m = {};
    for (int i = 0; i < NETFE_OPTIONS; i++)
        m.options[i] = (int32_t)seasonio::get32(bytes + 4 + 4 * i);
    m.park = (int32_t)seasonio::get32(bytes + 36);
    m.team = (int32_t)seasonio::get32(bytes + 40);
    m.category = (int32_t)seasonio::get32(bytes + 44);
    m.ready = get16(bytes + 48);
    m.version = get16(bytes + (fromhost ? 52 : 54));
    if (m.version != NETFE_VERSION || m.team < 0 || m.team >= NETMESSAGETEAMS || m.category < 0 || m.category >= NETMESSAGECATEGORIES)
        return -1;
    // Options and park are checked for the host's message alone. From a guest they are copied as
    // they came, so a caller must not use them.
    if (fromhost) {
        if (m.park < 0 || m.park >= PARKS)
            return -1;
        for (int i = 0; i < NETFE_OPTIONS; i++)
            if (m.options[i] < 0 || m.options[i] > netfeoptionmaximum[i])
                return -1;
    }
    *out = m;
    return 1;
}

void NETFE_EncodeChat(const char *text, uint8_t bytes[LINKMSG_CHATBYTES])
{
    memset(bytes, 0, LINKMSG_CHATBYTES);
    put16(bytes, LINKMSG_CHAT);
    // Longer text is cut at the limit without an error; strnlen also stops the search for the end
    // there.
    memcpy(bytes + 2, text, strnlen(text, NETFE_CHATLIMIT));
}

int NETFE_DecodeChat(const uint8_t *bytes, int length, char *text, int size)
{
    if (bytes == nullptr || length < LINKMSG_CHATBYTES || size <= 0)
        return 0;
    // The search is bounded by the message, so a line that came without a closing zero does not
    // read past it.
    int n = (int)strnlen((const char *)bytes + 2, LINKMSG_CHATBYTES - 2);
    if (n > NETFE_CHATLIMIT)
        n = NETFE_CHATLIMIT;
    // Leaves room for the closing zero: a 20-letter line into a buffer of 10 gives 9 letters. An
    // empty line is valid and returns 1.
    if (n > size - 1)
        n = size - 1;
    memcpy(text, bytes + 2, (size_t)n);
    text[n] = 0;
    return 1;
}

void NETFE_EncodeControllers(const NETCONTROLLERSSTRUCT *in, uint8_t bytes[LINKMSG_CONTROLLERBYTES])
{
    memset(bytes, 0, LINKMSG_CONTROLLERBYTES);
    put16(bytes, LINKMSG_CONTROLLERS);
    // Two blocks of 16 bytes: the first starts at offset 4, the second at 20, so ready follows at
    // 36.
    for (int k = 0; k < 2; k++) {
        seasonio::put32(bytes + 4 + 16 * k, in->side[k]);
        seasonio::put32(bytes + 8 + 16 * k, in->mode[k]);
        seasonio::put32(bytes + 12 + 16 * k, in->present[k]);
        seasonio::put32(bytes + 16 + 16 * k, in->device[k]);
    }
    seasonio::put32(bytes + 36, in->ready);
}

int NETFE_DecodeControllers(const uint8_t *bytes, int length, NETCONTROLLERSSTRUCT *out)
{
    if (bytes == nullptr || length < LINKMSG_CONTROLLERBYTES)
        return 0;
    NETCONTROLLERSSTRUCT m = {};
    for (int k = 0; k < 2; k++) {
        m.side[k] = (int32_t)seasonio::get32(bytes + 4 + 16 * k);
        m.mode[k] = (int32_t)seasonio::get32(bytes + 8 + 16 * k);
        // Whatever nonzero number the peer sent becomes 1, as with ready below.
        m.present[k] = (int32_t)seasonio::get32(bytes + 12 + 16 * k) != 0;
        m.device[k] = (int32_t)seasonio::get32(bytes + 16 + 16 * k);
        // Sides 0, 1 and 2 (none); standard play or managing only; the
        // five kinds of device.
        if (m.side[k] < 0 || m.side[k] > 2 || (m.mode[k] != 0 && m.mode[k] != 3) || m.device[k] < 0 ||
            m.device[k] > 4)
            return -1;
    }
    m.ready = (int32_t)seasonio::get32(bytes + 36) != 0;
    *out = m;
    return 1;
}

void NETFE_EncodeManager(const NETMANAGERSTRUCT *in, uint8_t bytes[LINKMSG_MANAGERBYTES])
{
    memset(bytes, 0, LINKMSG_MANAGERBYTES);
    put16(bytes, LINKMSG_MANAGER);
    seasonio::put32(bytes + 4, in->value);
    seasonio::put32(bytes + 8, in->side);
    seasonio::put32(bytes + 12, in->active);
}

int NETFE_DecodeManager(const uint8_t *bytes, int length, NETMANAGERSTRUCT *out)
{
    if (bytes == nullptr || length < LINKMSG_MANAGERBYTES)
        return 0;
    // The value is passed on as it came, since only the side has a range here; a caller that needs
    // limits on it must apply them.
    NETMANAGERSTRUCT m = {(int32_t)seasonio::get32(bytes + 4), (int32_t)seasonio::get32(bytes + 8), (int32_t)seasonio::get32(bytes + 12) != 0};
    if (m.side < 0 || m.side > 2)
        return -1;
    *out = m;
    return 1;
}
