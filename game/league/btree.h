// BTree: the game's own lossless byte-pair codec, used for saved replays
// and the user-record file.
//
// A packed stream, multi-byte numbers big-endian:
//   0        signature 0x46FB, or 0x47FB when a 3-byte field follows
//   2        (0x47FB only) a 24-bit value the decoder skips
//   2 or 5   unpacked size, 24 bits
//   +3       escape code E
//   +4       number of pairs N (0-255)
//   +5       N triples: code, first byte, second byte
//   then     the code stream, ended by E followed by 0
// In the code stream a pair code stands for its two bytes (either may be a
// pair code itself), E followed by a non-zero byte b is the literal b, and
// every other byte is itself. The encoder always writes the 0x46FB form.
#ifndef GAME_LEAGUE_BTREE_H
#define GAME_LEAGUE_BTREE_H

#include <cstdint>

enum {
    BTREE_SIGNATURE = 0x46FB,
    BTREE_SIGNATUREEXT = 0x47FB,
    BTREE_HEADERBYTES = 5,          // signature and size of the 0x46FB form
    BTREE_MAXSIZE = 0xFFFFFF,       // the size field has 24 bits
    BTREE_IDENTIFIED = 100,         // what btreeidentify says of a stream it knows
    BTREE_DESCRIPTORBYTES = 132,
    BTREE_DESCRIPTORTAG = 0x42545245,
};

// Why a stream was refused (btreedecode and btreesize return these).
enum {
    BTREE_ETRUNCATED = -1, // the header, the pair table or the code stream is cut short
    BTREE_ESIGNATURE = -2, // neither signature
    BTREE_EOVERFLOW = -3,  // more bytes than the header's size, or than the destination holds
    BTREE_ECYCLE = -4,     // a pair code that expands into itself
};

// Packs length bytes into destination, which holds capacity bytes. options
// points at a word (null means 0); non-zero keeps byte values 0-31 out of the
// pair machinery. The packed length, or 0 when the input is longer than the
// size field allows, the work memory cannot be reserved, or the stream would
// not fit: a packed stream is never shorter than 9 bytes, so 0 is never a
// length. Work memory comes from the pools as "galloc".
int btreeencode(const void *source, int length, void *destination, int capacity, const int32_t *options);
// The capacity that always holds the packed form of length bytes: escapes
// can at most double the data, and the pair table adds at most 765 bytes.
int btreepackbound(int length);

// Unpacks a stream of packedlength bytes into destination (capacity bytes).
// The header's unpacked size (0 for a null stream), or a BTREE_E... code. A
// stream whose end marker comes before the header's size is reached still
// gives that size; the bytes it did not write are zero. After a refusal the
// destination holds whatever was written before the fault was found.
int btreedecode(const void *packed, int packedlength, void *destination, int capacity);

// The unpacked size from the header, or a BTREE_E... code.
int btreesize(const void *packed, int packedlength);

// BTREE_IDENTIFIED when the first two bytes are either signature, else 0.
int btreeidentify(const void *stream, int length);

// A 132-byte record that describes the codec, from the pools ("galloc"),
// or null. The caller frees it with freememadr. Layout (ours, nothing reads
// it): 0 tag, 4 size, 8 the identify value, 12 flag byte (low four bits
// set), 16 131,072, 20 1,024, 24 2, 28 version text (8 bytes), 36 short
// name (16 bytes), 52 long name (80 bytes).
void *btreedescriptor(void);

#endif
