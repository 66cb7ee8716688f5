// The credits text "zcredits.dat": lines ended by CR LF, read one line at a
// time as the credits screen recycles its text lines.
//
//   empty line          a blank line
//   "#..."              a comment, shown as a blank line
//   "END..."            the end: no further line is read
//   "G S text"          column 0 the group digit (the picture above the
//                       scroller), column 2 the style digit ("0" the large
//                       font in light blue, anything else the small one in
//                       dark blue), columns 1 and 3 any separator, the text
//                       from column 4
//
// The reader never reads past the bytes it was given: their end reads as
// "END", a line ends at CR, LF or that end, a line of fewer than four
// characters is blank, a group column that is not a digit leaves the group
// as it was, and a text is cut at 80 characters.
#ifndef GAME_SCREENS_CREDITSFILE_H
#define GAME_SCREENS_CREDITSFILE_H

#define CREDITSFILE_NAME "zcredits.dat"

enum {
    CREDITS_TEXTMAX = 80,
    CREDITS_GROUPS = 10,
};

// What one line gives.
enum {
    CREDITLINE_BLANK = 0,
    CREDITLINE_TEXT = 1,
    CREDITLINE_END = 2,
};

struct CREDITSREADERSTRUCT {
    const char *text;
    int size;
    int at;    // the next line's first byte
    int ended; // "END" (or the end of the bytes) was reached
};

struct CREDITLINESTRUCT {
    int kind;   // CREDITLINE_...
    int group;  // 0-9, or -1 when the line leaves the group as it is
    int style;  // 0 the first style, 1 the second
    char text[CREDITS_TEXTMAX + 1];
};

void CREDITS_Start(CREDITSREADERSTRUCT *reader, const char *text, int size);
// The next line; once the end has been reached every call gives
// CREDITLINE_END with an empty text.
int CREDITS_NextLine(CREDITSREADERSTRUCT *reader, CREDITLINESTRUCT *line);

#endif
