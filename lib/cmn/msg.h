// Reporting: the report location, the check switch, the fatal hook, trace
// channels, the debug console and the library's abort routine.
#ifndef LIB_CMN_MSG_H
#define LIB_CMN_MSG_H

#include <cstdarg>
#include <cstdint>
#include <string>

// Where the last report or reservation came from: a module's source path
// ("cmn\\memstd") and line. Thread-local, so reports from two threads never
// mix their locations.
extern thread_local const char *reportpath;
extern thread_local int reportline;

// 1 at load: recoverable failures are fatal reports. 0: they quietly return
// their failure value. The game clears it during its system set-up.
extern int checkswitch;

// The application's fatal routine. The program's default prints the message
// and its location to stderr and ends with status 1; tests install one that
// records or throws. Callers must still return a failure value after it, for
// a hook that returns.
typedef void (*FATALHOOK)(const char *format, ...);
extern FATALHOOK fatalhook;
void defaultfatal(const char *format, ...);

#define SETREPORT(path) (reportpath = (path), reportline = __LINE__)

// A fatal report from `path` at `line`. The message's arguments are
// evaluated before the call, and may report on their own (a file's fault
// read through the file layer): the place is set after them, so the report
// names the caller. The hook gets the whole text.
void fatalat(const char *path, int line, const char *format, ...);
#define FATAL(path, ...) fatalat(path, __LINE__, __VA_ARGS__)

// A format and its arguments as text, whole however long.
std::string formattext(const char *format, va_list args);

// Trace channels: a message above the channel's threshold is dropped.
struct LOGCHANNELSTRUCT {
    int threshold;
};
extern LOGCHANNELSTRUCT filechannel;    // the file layer's
extern LOGCHANNELSTRUCT windowchannel;  // the window thread's
extern LOGCHANNELSTRUCT displaychannel; // the display's
// Debug lines that the player never sees (a guard that caught a division
// by zero, a flow a screen rewrote) are traces at LOG_DEBUGLEVEL on this
// channel: silent at its threshold of 0, so they never fall among a game's
// printed results; a developer raises the threshold to 1 to read them on
// the message output.
extern LOGCHANNELSTRUCT debugchannel;
enum { LOG_DEBUGLEVEL = 1 };

// 0 nothing, 1 debugger, 2 standard output, 3 debug console.
extern int outputmode;

void logmessage(LOGCHANNELSTRUCT *channel, int level, const char *format, ...);

// The debug console: an 80 x 25 cell screen of (character, attribute) pairs.
enum { CONSOLE_COLS = 80, CONSOLE_ROWS = 25, CONSOLE_BYTES = CONSOLE_COLS * CONSOLE_ROWS * 2 };
struct CONSOLESTRUCT {
    uint8_t cells[8][CONSOLE_BYTES]; // eight pages; the base picks one
    int page;                        // current base page
    int cursor;                      // byte offset into the page
    uint8_t attribute;
    int tabwidth;
    int toprow;
    int enable;                      // output needs 2 or more
    int attrnext;                    // the next byte is an attribute (after 0x0E)
};
extern CONSOLESTRUCT console;

void consoleprintf(const char *format, ...);
void consoleprintfxy(int x, int y, const char *format, ...);
void consoleclear(void);
void setconsoletop(int row);
void setconsoleattr(int attribute);
void setconsoletab(int width);
void setconsolebase(int page);
void consolereset(void); // back to the load-time state (tests)
const uint8_t *consolecells(void);

// The abort routine and its hooks.
typedef void *(*DISPLAYABORTHOOK)(void); // returns a held lock to leave, or null
typedef void (*ABORTHOOK)(void);
typedef void (*LEAVEHOOK)(void *held);
extern DISPLAYABORTHOOK displayaborthook;
extern LEAVEHOOK displayabortleave;      // leaves what the display hook returned
extern ABORTHOOK timeraborthook;
// The abort routine's message box: caption and text; 1 when the person
// answered OK. The system layer installs the platform's box at start-up
// (initmainthread); until then the text goes to standard error, taken as OK.
typedef int (*ABORTBOXHOOK)(const char *caption, const char *text);
extern ABORTBOXHOOK abortboxhook;
extern ABORTHOOK memdumphook;
extern int outofmemorycount;
extern int aborting;
void mmabort(const char *format, ...);

#endif
