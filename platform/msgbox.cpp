/*
 * Callers show a box through the platmsgbox pointer, and the default sink returns at once, sharing
 * one unlocked global record with whoever scripts its answer.
 */
#include "platform/msgbox.h"

#include <cstdio>

PLATBOXRECORDSTRUCT platboxrecord = {0, "", "", 0, 0};
PLATMSGBOX platmsgbox = platmsgboxnull;

void platmsgboxreset(void)
{
    platboxrecord = PLATBOXRECORDSTRUCT{0, "", "", 0, 0};
}

int platmsgboxnull(const char *caption, const char *text, unsigned style)
{
    fprintf(stderr, "[%s] %s\n", caption, text);
    platboxrecord.count++;
    platboxrecord.caption = caption;
    platboxrecord.text = text;
    platboxrecord.style = style;
    // A scripted answer holds for later boxes until changed or reset.
    if (platboxrecord.answer != 0)
        return platboxrecord.answer;
    return (style & 0xF) == PLATBOX_RETRYCANCEL ? PLATBOX_IDRETRY : PLATBOX_IDOK;
}
