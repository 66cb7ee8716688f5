// Glyph lookup, kerning and the character fetches of single-byte and
// double-byte strings.
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"

const uint8_t *findentry(uint32_t code, const uint8_t *table, int count, int entrysize)
{
    int low = 0, high = count - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        const uint8_t *entry = table + (size_t)middle * entrysize;
        uint32_t c = ld16(entry);
        if (c == code)
            return entry;
        if (c < code)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

const uint8_t *findglyph(uint32_t code)
{
    const FONTSTATESTRUCT &s = fontstate;
    if (s.glyphs == nullptr)
        return nullptr;
    // Fonts whose glyphs run on from code 32 find theirs directly; the
    // index is checked against the table, which may be shorter.
    uint32_t index = code - 32;
    if (code >= 32 && index < (uint32_t)s.glyphcount) {
        const uint8_t *entry = s.glyphs + (size_t)index * GLYPH_SIZE;
        if (ld16(entry) == code)
            return entry;
    }
    return findentry(code, s.glyphs, s.glyphcount, GLYPH_SIZE);
}

int kernpair(uint32_t code, uint32_t previous)
{
    for (int i = 0; i < fontstate.kerncount; i++)
        if (fontstate.kerning[i].code == code && fontstate.kerning[i].previous == previous)
            return fontstate.kerning[i].adjust;
    return 0;
}

uint32_t fetchbyte(const uint8_t **string) { return *(*string)++; }

uint32_t fetchdouble(const uint8_t **string)
{
    const uint8_t *p = *string;
    if (p[0] & 0x80) {
        // A lead byte at the very end does not take the terminator with it.
        if (p[1] == 0) {
            *string = p + 1;
            return 0;
        }
        *string = p + 2;
        return (uint32_t)p[0] << 8 | p[1];
    }
    *string = p + 1;
    return fullwidthcode(p[0]);
}

// Codes 0x20..0x7F as full-width double-byte codes: the ideographic space,
// then the full-width forms of the printable characters.
static const uint16_t fullwidth[96] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, // space ! " # $ % & '
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E, // ( ) * + , - . /
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256, // 0 .. 7
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, // 8 9 : ; < = > ?
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266, // @ A .. G
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E, // H .. O
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, // P .. W
    0x8277, 0x8278, 0x8279, 0x816D, 0x815F, 0x816E, 0x814F, 0x8151, // X Y Z [ \ ] ^ _
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287, // ` a .. g
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, // h .. o
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297, // p .. w
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160, 0x007F, // x y z { | } ~ (delete)
};

uint32_t fullwidthcode(uint32_t code)
{
    return code >= 0x20 && code <= 0x7F ? fullwidth[code - 0x20] : code;
}
