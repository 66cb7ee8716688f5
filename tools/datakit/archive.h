// Writers of the archive formats and the CRCF checksum trailer, for the
// data set and for tests.
#ifndef TOOLS_DATAKIT_ARCHIVE_H
#define TOOLS_DATAKIT_ARCHIVE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> KITBYTES;

// A little-endian 16- or 32-bit number written into bytes already made.
inline void KIT_Put16(KITBYTES &b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void KIT_Put32(KITBYTES &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct KITENTRYSTRUCT {
    std::string name;
    KITBYTES data;
};

// A BIGF archive: header, directory (big-endian), then the entries' data in
// directory order.
KITBYTES KIT_Bigf(const std::vector<KITENTRYSTRUCT> &entries);
// A unit file. Empty when the directory or the data does not fit the
// format's 16-bit directory length, 16-bit count and 24-bit offsets.
KITBYTES KIT_UnitFile(const std::vector<KITENTRYSTRUCT> &entries);

// The CRC the CRCF trailer holds: CRC-16/ARC table (reflected 0xA001),
// register started at 0xFBEA, no final inversion.
uint16_t KIT_Crc16(const void *data, size_t length);
// The bytes followed by their 12-byte trailer: "CRCF", four zero bytes, the
// CRC as a 32-bit little-endian word.
KITBYTES KIT_WithCrcf(const KITBYTES &bytes);

int KIT_WriteFile(const std::string &path, const KITBYTES &bytes);
// A file the program rewrites as it is played (the top ten, the language
// chosen): written only where there is none, so that writing the data set
// again over a played one keeps the player's copy.
int KIT_WriteFileOnce(const std::string &path, const KITBYTES &bytes);

#endif
