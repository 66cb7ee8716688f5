// BIGF archives, unit files and the CRCF trailer.
#include "tools/datakit/archive.h"

#include <array>
#include <filesystem>

#include "tools/datakit/datakit.h"

// Appends at the end, most significant byte first, unlike KIT_Put32, which overwrites existing
// bytes in little-endian order.
static void put32be(KITBYTES &b, uint32_t v)
{
    b.push_back((uint8_t)(v >> 24));
    b.push_back((uint8_t)(v >> 16));
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

// The top byte of v is dropped, so KIT_UnitFile checks its total against 0xFFFFFF before calling
// this.
static void put24be(KITBYTES &b, uint32_t v)
{
    b.push_back((uint8_t)(v >> 16));
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

static void put16be(KITBYTES &b, uint32_t v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

KITBYTES KIT_Bigf(const std::vector<KITENTRYSTRUCT> &entries)
{
    // The header takes 16 bytes: the tag and three 32-bit words. Each directory entry adds two
    // words, its name and a closing zero. A single entry "A" with 5 data bytes gives end 26 and
    // total 31.
    size_t end = 16;
    for (const KITENTRYSTRUCT &e : entries)
        end += 9 + e.name.size();
    size_t total = end;
    for (const KITENTRYSTRUCT &e : entries)
        total += e.data.size();
    KITBYTES b = {'B', 'I', 'G', 'F'};
    b.reserve(total);
    put32be(b, (uint32_t)total); // the archive's length, which readers ignore
    put32be(b, (uint32_t)entries.size());
    put32be(b, (uint32_t)end);
    // Offsets count from the start of the archive, so the data loop below must append in this same
    // order, with no padding.
    size_t at = end;
    for (const KITENTRYSTRUCT &e : entries) {
        put32be(b, (uint32_t)at);
        put32be(b, (uint32_t)e.data.size());
        b.insert(b.end(), e.name.begin(), e.name.end());
        b.push_back(0);
        at += e.data.size();
    }
    for (const KITENTRYSTRUCT &e : entries)
        b.insert(b.end(), e.data.begin(), e.data.end());
    return b;
}

KITBYTES KIT_UnitFile(const std::vector<KITENTRYSTRUCT> &entries)
{
    size_t end = 6;
    for (const KITENTRYSTRUCT &e : entries)
        end += 7 + e.name.size();
    size_t total = end;
    for (const KITENTRYSTRUCT &e : entries)
        total += e.data.size();
    // No offset or size exceeds total, so this one test covers every 24-bit field.
    if (end - 4 > 0xFFFF || entries.size() > 0xFFFF || total > 0xFFFFFF)
        return KITBYTES();
    KITBYTES b = {0xC0, 0xFB};
    // The stored length leaves out the tag and itself but includes the count: one entry named "A"
    // ends at 14 and stores 10.
    put16be(b, (uint32_t)(end - 4));
    put16be(b, (uint32_t)entries.size());
    size_t at = end;
    for (const KITENTRYSTRUCT &e : entries) {
        put24be(b, (uint32_t)at);
        put24be(b, (uint32_t)e.data.size());
        b.insert(b.end(), e.name.begin(), e.name.end());
        b.push_back(0);
        at += e.data.size();
    }
    for (const KITENTRYSTRUCT &e : entries)
        b.insert(b.end(), e.data.begin(), e.data.end());
    return b;
}

uint16_t KIT_Crc16(const void *data, size_t length)
{
    // Built on the first call only; each entry is its index after eight shift steps.
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (int i = 0; i < 256; i++) {
            uint16_t c = (uint16_t)i;
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? (uint16_t)((c >> 1) ^ 0xA001) : (uint16_t)(c >> 1);
            t[i] = c;
        }
        return t;
    }();
    uint16_t crc = 0xFBEA;
    const uint8_t *p = (const uint8_t *)data;
    // With length 0 the loop never reads data, and the result is the starting value 0xFBEA.
    for (size_t i = 0; i < length; i++)
        crc = (uint16_t)((crc >> 8) ^ table[(crc ^ p[i]) & 0xFF]);
    return crc;
}

KITBYTES KIT_WithCrcf(const KITBYTES &bytes)
{
    KITBYTES b = bytes;
    uint16_t crc = KIT_Crc16(bytes.data(), bytes.size());
    // The CRC covers only the bytes before the trailer; empty input stores EA FB 00 00.
    const uint8_t trailer[12] = {'C', 'R', 'C', 'F', 0, 0, 0, 0, (uint8_t)crc, (uint8_t)(crc >> 8), 0, 0};
    b.insert(b.end(), trailer, trailer + 12);
    return b;
}

int KIT_WriteFile(const std::string &path, const KITBYTES &bytes)
{
    return KIT_WriteBytes(path, bytes.data(), bytes.size());
}

int KIT_WriteFileOnce(const std::string &path, const KITBYTES &bytes)
{
    // With an error code, a failed lookup doesn't throw but counts as absent, so the write is
    // attempted.
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return 1;
    return KIT_WriteFile(path, bytes);
}
