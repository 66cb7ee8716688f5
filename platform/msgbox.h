// Message boxes: the platform's modal box with a caption, a text and
// buttons. The null sink writes the box to stderr, keeps the last one for
// tests and answers with a scripted button.
#ifndef PLATFORM_MSGBOX_H
#define PLATFORM_MSGBOX_H

#include <string>

// Button sets and decorations; any combination of one set and flags.
enum {
    PLATBOX_OK = 0x0,
    PLATBOX_OKCANCEL = 0x1,
    PLATBOX_RETRYCANCEL = 0x5,
    PLATBOX_ICONEXCLAMATION = 0x30,
    PLATBOX_ICONINFORMATION = 0x40,
    PLATBOX_SYSTEMMODAL = 0x1000,
    PLATBOX_SETFOREGROUND = 0x10000,
};

// Answers.
enum { PLATBOX_IDOK = 1, PLATBOX_IDCANCEL = 2, PLATBOX_IDRETRY = 4 };

struct PLATBOXRECORDSTRUCT {
    int count;           // boxes shown since the last reset
    std::string caption; // of the last box
    std::string text;
    unsigned style;
    int answer;          // what the next box answers; 0 = its first button
};
extern PLATBOXRECORDSTRUCT platboxrecord;

typedef int (*PLATMSGBOX)(const char *caption, const char *text, unsigned style);
extern PLATMSGBOX platmsgbox; // the backend's; null sink by default

int platmsgboxnull(const char *caption, const char *text, unsigned style);
void platmsgboxreset(void);

#endif
