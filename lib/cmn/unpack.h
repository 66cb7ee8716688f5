// Packed data: the pack header, the dispatcher and the LZ, run-length and
// byte-pair decoders. The Huffman kinds are in huff.h; the loaders that unpack
// whole files are in loadpack.h.
//
// A packed block starts with a pack header, numbers big-endian:
//   0  pack code; bit 0 set means a 3-byte field follows the header word
//   1  0xFB (0x32 is also accepted)
//   2  unpacked size (3 bytes), or with bit 0 set the 3-byte field, which
//      nobody reads, and the unpacked size at 5
// Codes, bit 0 ignored: 0x10 LZ, 0x30/0x32/0x34 Huffman, 0x46 byte-pair,
// 0x4A run-length. The run-length kind always keeps its size at 2 (a 0x4B
// block has no field). 0xC0 0xFB begins a unit archive, not packed data.
//
// Every decoder is given the length of its source and the room in its
// destination, and treats the bytes as hostile: it never reads past the
// source, never writes past the declared size or the room, never copies from
// before the start of its output, and returns 0 unless the stream produces
// exactly the declared size. The destination may lie below the source in one
// buffer (unpacking in place, see loadpackadr): the output must then never
// overtake the packed bytes still to be read, or the decoder gives up.
#ifndef LIB_CMN_UNPACK_H
#define LIB_CMN_UNPACK_H

#include <cstddef>
#include <cstdint>

enum {
    PACK_LZ = 0x10,
    PACK_HUFF = 0x30,
    PACK_HUFFSUM = 0x32,   // running-sum filter
    PACK_HUFFSUM2 = 0x34,  // the running sum applied twice
    PACK_PAIR = 0x46,
    PACK_RLE = 0x4A,
    PACK_FIELDBIT = 0x01,  // a 3-byte field follows the header word
    PACK_MARKER = 0xFB,
    PACK_MARKER2 = 0x32,   // the other second byte unpack accepts
};

// What a pack header says.
struct PACKHEADERSTRUCT {
    int code;      // the first byte, bit 0 included
    int marker;    // the second byte
    uint32_t size; // the unpacked size
    uint32_t data; // offset of the first byte after the header
};

// Reads the header of a block packed with any code other than run-length
// (whose size sits at 2 whatever bit 0 says). 1, or 0 when the second byte is
// neither marker or the bytes end inside the header.
int readpackheader(const void *source, size_t length, PACKHEADERSTRUCT *header);

// Unpacks a packed block into destination (room bytes of room) and returns
// the unpacked size; 0 when the block is not packed, its code is unknown, it
// does not fit or it is corrupt. With report set, an unknown code, a block
// that does not fit and corrupt data are fatal reports (source
// "cmn\unpack").
int unpack(const void *source, size_t length, void *destination, size_t room, int report);
// The unpacked size of a packed block; 0 for unpacked data, a unit archive
// or bytes too short for the header. An unknown code in 0x10..0x7F with the
// marker 0xFB is a fatal report.
int unpacksize(const void *source, size_t length);

// The decoders. Each takes the whole block, header included, and returns the
// unpacked size or 0.
int lzunpack(const void *source, size_t length, void *destination, size_t room);
int rleunpack(const void *source, size_t length, void *destination, size_t room);
int pairunpack(const void *source, size_t length, void *destination, size_t room);

// Byte-pair definitions nest; a chain deeper than this is a cycle.
enum { PAIR_MAXDEPTH = 256 };

#endif
