// The credits text's reader.
#include "game/screens/creditsfile.h"

#include <cstring>

// Keeps the caller's pointer without copying, so the text must outlive the reader; a null text or
// negative size becomes size 0, and the first CREDITS_NextLine then gives the end.
void CREDITS_Start(CREDITSREADERSTRUCT *r, const char *text, int size)
{
    r->text = text;
    r->size = text != nullptr && size > 0 ? size : 0;
    r->at = 0;
    r->ended = 0;
}

int CREDITS_NextLine(CREDITSREADERSTRUCT *r, CREDITLINESTRUCT *line)
{
    line->group = -1;
    line->style = 0;
    line->text[0] = 0;
    if (r->ended || r->at >= r->size) {
        r->ended = 1;
        return line->kind = CREDITLINE_END;
    }
    const char *p = r->text + r->at;
    int length = 0;
    while (r->at + length < r->size && p[length] != '\r' && p[length] != '\n')
        length++;
    r->at += length;
    // CR and LF are each optional but taken in this order, so LF CR ends two lines.
    if (r->at < r->size && r->text[r->at] == '\r')
        r->at++;
    if (r->at < r->size && r->text[r->at] == '\n')
        r->at++;

    // Tested before the length check, which would make a bare three-character "END" blank.
    if (length >= 3 && memcmp(p, "END", 3) == 0) {
        r->ended = 1;
        return line->kind = CREDITLINE_END;
    }
    if (length < 4 || p[0] == '#')
        return line->kind = CREDITLINE_BLANK;
    if (p[0] >= '0' && p[0] <= '9')
        line->group = p[0] - '0';
    line->style = p[2] == '0' ? 0 : 1;
    // A 104-character line leaves 100 after its columns, cut to 80; the terminator then takes the
    // last of text's 81 bytes.
    int n = length - 4 < CREDITS_TEXTMAX ? length - 4 : CREDITS_TEXTMAX;
    memcpy(line->text, p + 4, (size_t)n);
    line->text[n] = 0;
    return line->kind = CREDITLINE_TEXT;
}
