// Input scripts: keys, the pointer and joysticks, played at given ticks.
//
// A script is plain text, one command per line. '#' starts a comment;
// blank lines are ignored; words are separated by spaces or tabs; numbers
// are decimal or hexadecimal with 0x. Outside comments only printable ASCII
// is allowed. A tick is 1/100 s (the game's timer
// rate) counted from the moment the script starts, which for LB_INPUT is
// when the program opens its main window.
//
//   tick N                  the following commands happen at tick N
//                           (N never goes back; 0 at the start)
//   wait N                  the same, N ticks after the current tick
//   down SCAN [ext]         a key goes down: its PC scan code 1..127,
//                           "ext" for the extended keys (arrows, ...)
//   up SCAN [ext]           the key comes up
//   press SCAN [ext]        down, then up
//   move X Y                the pointer moves to (X, Y) in the window,
//                           -32768..32767
//   buttons B               the pointer's buttons: bit 0 left, bit 1
//                           right, bit 2 middle
//   joystick ID BUTTONS [NAME]   joystick ID (0..15) is plugged in, with
//                           BUTTONS buttons (0..32) and an x and a y axis,
//                           centred; NAME (up to 31 characters) is the
//                           rest of the line
//   joy ID X Y [BUTTONS]    its position (0..65535 each, 32768 centred)
//                           and buttons (bit n = button n + 1)
//
// Example:
//   # start a game from the title screen
//   tick 200
//   press 28                # Enter
//   wait 50
//   down 0x48 ext           # Up, held for half a second
//   wait 50
//   up 0x48 ext
//
// A bad line refuses the whole script with "line N: reason"; nothing of it
// plays.
#include "platform/input.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/joystick.h"
#include "platform/filerule.h"
#include "platform/plainfile.h"
#include "platform/thread.h"
#include "platform/window.h"

enum { SCRIPT_MAXWORDS = 8, SCRIPT_MAXNAME = 31 };

struct WORDSTRUCT {
    const char *start;
    size_t length;
};

static int isspace_(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A number: decimal, or hexadecimal after 0x; an optional '-' where allowed.
// 1 and the value when it lies in low..high.
static int number(const WORDSTRUCT &w, int64_t low, int64_t high, int64_t *value)
{
    const char *p = w.start;
    const char *end = w.start + w.length;
    int negative = 0;
    if (p < end && *p == '-') {
        negative = 1;
        p++;
    }
    int base = 10;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == end)
        return 0;
    int64_t v = 0;
    for (; p < end; p++) {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            return 0;
        v = v * base + digit;
        if (v > ((int64_t)1 << 40))
            return 0; // far out of every range; stop before it overflows
    }
    if (negative)
        v = -v;
    if (v < low || v > high)
        return 0;
    *value = v;
    return 1;
}

static int is(const WORDSTRUCT &w, const char *text)
{
    return w.length == strlen(text) && memcmp(w.start, text, w.length) == 0;
}

static void fail(std::string *error, int line, const char *reason)
{
    if (error != nullptr) {
        char text[128];
        snprintf(text, sizeof text, "line %d: %s", line, reason);
        *error = text;
    }
}

int parseinputscript(const char *text, size_t length, INPUTSCRIPTSTRUCT *script, std::string *error)
{
    script->events.clear();
    uint32_t tick = 0;
    int line = 0;
    size_t at = 0;
    while (at < length) {
        line++;
        size_t end = at;
        while (end < length && text[end] != '\n')
            end++;
        size_t stop = end;
        for (size_t i = at; i < end; i++)
            if (text[i] == '#') {
                stop = i;
                break;
            }
        WORDSTRUCT words[SCRIPT_MAXWORDS + 1];
        int n = 0;
        size_t restofline = stop; // where the third word starts (joystick names)
        for (size_t i = at; i < stop; i++)
            if (!isspace_(text[i]) && ((unsigned char)text[i] < 0x20 || (unsigned char)text[i] >= 0x7F)) {
                fail(error, line, "a character that is not plain text");
                script->events.clear();
                return 0;
            }
        for (size_t i = at; i < stop;) {
            if (isspace_(text[i])) {
                i++;
                continue;
            }
            size_t j = i;
            while (j < stop && !isspace_(text[j]))
                j++;
            if (n == 3)
                restofline = i;
            if (n < SCRIPT_MAXWORDS + 1)
                words[n] = WORDSTRUCT{text + i, j - i};
            n++;
            i = j;
        }
        at = end + 1;
        if (n == 0)
            continue;

        const WORDSTRUCT &w = words[0];
        INPUTEVENTSTRUCT event{tick, 0, 0, 0, 0, 0, std::string()};
        int64_t a = 0, b = 0, c = 0, d = 0;
        const char *bad = nullptr;
        if (is(w, "tick") || is(w, "wait")) {
            if (n != 2 || !number(words[1], 0, INPUTSCRIPT_MAXTICK, &a))
                bad = "needs a tick count 0..100000000";
            else if (is(w, "wait") ? a > INPUTSCRIPT_MAXTICK - (int64_t)tick : a < (int64_t)tick)
                bad = is(w, "wait") ? "waits past tick 100000000" : "ticks never go back";
            else
                tick = (uint32_t)(is(w, "wait") ? tick + a : a);
            if (bad == nullptr)
                continue;
        } else if (is(w, "down") || is(w, "up") || is(w, "press")) {
            if (n < 2 || n > 3 || !number(words[1], 1, 127, &a) || (n == 3 && !is(words[2], "ext")))
                bad = "needs a scan code 1..127 and perhaps \"ext\"";
            else {
                event.a = (int)a;
                event.b = n == 3;
                event.kind = is(w, "up") ? SCRIPT_KEYUP : SCRIPT_KEYDOWN;
                script->events.push_back(event);
                if (is(w, "press")) {
                    event.kind = SCRIPT_KEYUP;
                    script->events.push_back(event);
                }
                continue;
            }
        } else if (is(w, "move")) {
            if (n != 3 || !number(words[1], -32768, 32767, &a) || !number(words[2], -32768, 32767, &b))
                bad = "needs x and y, -32768..32767";
            else {
                event.kind = SCRIPT_MOVE;
                event.a = (int)a;
                event.b = (int)b;
            }
        } else if (is(w, "buttons")) {
            if (n != 2 || !number(words[1], 0, 7, &a))
                bad = "needs a button word 0..7";
            else {
                event.kind = SCRIPT_BUTTONS;
                event.a = (int)a;
            }
        } else if (is(w, "joystick")) {
            size_t e = stop;
            while (e > restofline && isspace_(text[e - 1]))
                e--;
            if (n < 3 || !number(words[1], 0, 15, &a) || !number(words[2], 0, 32, &b))
                bad = "needs an id 0..15 and a button count 0..32";
            else if (e - restofline > SCRIPT_MAXNAME)
                bad = "the name is longer than 31 characters";
            else {
                event.kind = SCRIPT_JOYSTICK;
                event.a = (int)a;
                event.b = (int)b;
                event.name.assign(text + restofline, e - restofline);
            }
        } else if (is(w, "joy")) {
            if (n < 4 || n > 5 || !number(words[1], 0, 15, &a) || !number(words[2], 0, 65535, &b) ||
                !number(words[3], 0, 65535, &c) || (n == 5 && !number(words[4], 0, 0xFFFFFFFFll, &d)))
                bad = "needs an id 0..15, x and y 0..65535 and perhaps buttons";
            else {
                event.kind = SCRIPT_JOY;
                event.a = (int)a;
                event.b = (int)b;
                event.c = (int)c;
                event.d = (uint32_t)d;
            }
        } else {
            bad = "unknown command";
        }
        if (bad != nullptr) {
            fail(error, line, bad);
            script->events.clear();
            return 0;
        }
        script->events.push_back(event);
    }
    return 1;
}

// The player: one thread, paced by the platform clock.
struct PLAYERSTRUCT {
    std::mutex lock; // start and stop
    std::thread thread;
    std::atomic<int> stop{0};
    std::atomic<int> done{1};
    // The hold: while held the script's time stands still; the time held
    // so far is added to every event still to come. wake is raised on a
    // stop and on every change of the hold, so a sleeping player looks again.
    std::mutex holdlock;
    int held = 0;
    uint32_t heldsince = 0;
    std::atomic<uint32_t> heldms{0};
    std::atomic<int> heldnow{0};
    std::atomic<int> wake{0};
    // Each change of the hold is numbered; the player notes the number it
    // has looked at, so a change returns only once the player has left the
    // sleep it was in (a clock run by hand must not pass it by meanwhile).
    std::atomic<uint32_t> holdchanges{0};
    std::atomic<uint32_t> holdseen{0};
    INPUTSCRIPTSTRUCT script;
    uint32_t start = 0;
    const PLATCLOCKSTRUCT *clock = nullptr;
    std::mutex beganlock;
    std::condition_variable began;
    int begun = 0;
    int atexitset = 0;
    // The frame gate (the real clock): while gated, the script's time is
    // framems, the time the program's frames have covered (each at most its
    // length, and no more than the clock's time since the frame before;
    // none while held); framewanted the time the player waits for, or
    // NOFRAME.
    std::atomic<int> gated{0};
    std::atomic<uint32_t> framems{0};
    std::atomic<uint32_t> framewanted{0xFFFFFFFFu};
    uint32_t lastframe = 0; // the clock's time at the last frame
    // The quiet time: from the moment the script was over (or the first
    // look, without one), listening time with no event to come.
    std::atomic<int> quietset{0};
    uint32_t quietsince = 0;
    uint32_t quietheld = 0;
};

static PLAYERSTRUCT &player()
{
    static PLAYERSTRUCT *p = new PLAYERSTRUCT;
    return *p;
}

static const uint32_t NOFRAME = 0xFFFFFFFFu;

// Sleeps until the script's time reaches tick, counting no time held: 0
// when the player is stopped. While gated the script's time is the one the
// program's frames have covered.
static int waitfor(PLAYERSTRUCT *p, uint32_t tick)
{
    for (;;) {
        // Cleared before the hold is looked at, so that a change made after
        // the look still wakes the sleep below.
        p->wake.store(0);
        p->holdseen.store(p->holdchanges.load());
        if (p->stop.load())
            return 0;
        // The note that the player waits for frames comes before its look
        // at them, and a frame moves them before it looks at the note: a
        // frame that reaches the time always wakes the player.
        p->framewanted.store(tick * 10u);
        if (p->gated.load()) {
            if (!p->heldnow.load() && (int32_t)(p->framems.load() - tick * 10u) >= 0 && p->gated.load()) {
                p->framewanted.store(NOFRAME);
                return 1;
            }
            p->clock->paceuntil(p->clock->milliseconds() + 0x40000000u, &p->wake);
            continue;
        }
        p->framewanted.store(NOFRAME);
        uint32_t due = p->heldnow.load() ? p->clock->milliseconds() + 0x40000000u
                                         : p->start + tick * 10u + p->heldms.load();
        int (*pace)(uint32_t, const std::atomic<int> *) =
            p->clock->pacefirst != nullptr ? p->clock->pacefirst : p->clock->paceuntil;
        if (pace(due, &p->wake) && !p->heldnow.load() && !p->gated.load() &&
            (int32_t)(p->clock->milliseconds() - (p->start + tick * 10u + p->heldms.load())) >= 0)
            return 1;
    }
}

static void play(PLAYERSTRUCT *p)
{
    p->clock->pacebegin();
    {
        std::lock_guard<std::mutex> hold(p->beganlock);
        p->begun = 1;
    }
    p->began.notify_all();
    int x = 0, y = 0, buttons = 0;
    for (const INPUTEVENTSTRUCT &e : p->script.events) {
        if (!waitfor(p, e.tick))
            break;
        switch (e.kind) {
        case SCRIPT_KEYDOWN:
            platkeyevent(e.a, e.b, 1, 1);
            break;
        case SCRIPT_KEYUP:
            platkeyevent(e.a, e.b, 0, 1);
            break;
        case SCRIPT_MOVE:
            x = e.a;
            y = e.b;
            platmouseevent(x, y, buttons);
            break;
        case SCRIPT_BUTTONS:
            buttons = e.a;
            platmouseevent(x, y, buttons);
            break;
        case SCRIPT_JOYSTICK:
            platnulljoyplug(e.a, e.name.c_str(), e.b, 0);
            break;
        case SCRIPT_JOY:
            platnulljoymove(e.a, (uint32_t)e.b, (uint32_t)e.c, e.d);
            break;
        default:
            break;
        }
        // Keys and the pointer reach the program as messages that its
        // window thread handles, and that thread does not pace the clock.
        // On a clock that runs free and waits for its pacers (the virtual
        // one) the event takes effect before anything else runs at its
        // time: the clock stays here until the window's thread has handled
        // it. Otherwise a busy machine would let the game's ticks run on
        // past a click or a key before it was seen, or see a press and its
        // release at once. (Run by hand, the one who moves the clock takes
        // the messages itself once it has.)
        if (p->clock->lockstep && !(p->clock == &platclockvirtual && virtualclockbyhand()))
            platwaitidle(platforegroundwindow());
    }
    p->done.store(1);
    p->clock->paceend();
}

static void stoplocked(PLAYERSTRUCT &p)
{
    if (!p.thread.joinable())
        return;
    p.stop.store(1);
    p.wake.store(1);
    p.clock->pacewake();
    p.thread.join();
}

void platinputscriptstop(void)
{
    PLAYERSTRUCT &p = player();
    std::lock_guard<std::mutex> hold(p.lock);
    stoplocked(p);
}

int platinputscriptstart(const INPUTSCRIPTSTRUCT *script)
{
    PLAYERSTRUCT &p = player();
    std::lock_guard<std::mutex> hold(p.lock);
    stoplocked(p);
    if (!p.atexitset) {
        p.atexitset = 1;
        atexit(platinputscriptstop); // before the clock's own records go
    }
    p.script = *script;
    p.stop.store(0);
    p.done.store(0);
    p.quietset.store(0);
    p.clock = platclock;
    p.start = p.clock->milliseconds();
    {
        // A hold taken before the start counts from the start.
        std::lock_guard<std::mutex> holding(p.holdlock);
        p.heldms.store(0);
        p.heldsince = p.start;
        p.framems.store(0); // a gate already on counts from the start
        p.lastframe = p.start;
    }
    p.begun = 0;
    if (!platstartthread(&p.thread, play, &p)) {
        p.done.store(1);
        return 0;
    }
    // Once the player counts as a pacer the clock cannot pass its first
    // event unseen.
    std::unique_lock<std::mutex> wait(p.beganlock);
    p.began.wait(wait, [&] { return p.begun != 0; });
    return 1;
}

void platinputscripthold(int held)
{
    PLAYERSTRUCT &p = player();
    std::lock_guard<std::mutex> running(p.lock); // the thread stays as it is
    {
        std::lock_guard<std::mutex> hold(p.holdlock);
        held = held != 0;
        if (held == p.held)
            return;
        const PLATCLOCKSTRUCT *clock = p.clock != nullptr ? p.clock : platclock;
        uint32_t now = clock->milliseconds();
        if (held)
            p.heldsince = now;
        else
            p.heldms.store(p.heldms.load() + (now - p.heldsince));
        p.held = held;
        p.heldnow.store(held);
    }
    uint32_t change = p.holdchanges.fetch_add(1) + 1;
    p.wake.store(1);
    if (p.clock == nullptr)
        return;
    p.clock->pacewake();
    while (p.thread.joinable() && !p.done.load() && (int32_t)(p.holdseen.load() - change) < 0)
        std::this_thread::yield();
}

// The script's time now: the clock's since the start, less the time held.
// Under holdlock.
static uint32_t scripttime(const PLAYERSTRUCT &p, uint32_t now)
{
    return now - p.start - p.heldms.load() - (p.held ? now - p.heldsince : 0);
}

static void wakeplayer(PLAYERSTRUCT &p)
{
    p.wake.store(1);
    if (p.clock != nullptr)
        p.clock->pacewake();
}

void platinputscriptframes(int on)
{
    PLAYERSTRUCT &p = player();
    {
        std::lock_guard<std::mutex> hold(p.holdlock);
        const PLATCLOCKSTRUCT *clock = p.clock != nullptr ? p.clock : platclock;
        uint32_t now = clock->milliseconds();
        if (on) {
            p.framems.store(scripttime(p, now));
            p.lastframe = now;
        } else if (p.gated.load()) {
            // Back to the clock, from where the frames left the script:
            // the time they did not cover counts as held.
            p.heldms.store(now - p.start - p.framems.load() - (p.held ? now - p.heldsince : 0));
        }
        p.gated.store(on != 0);
    }
    wakeplayer(p);
}

void platinputscriptframe(uint32_t ms)
{
    PLAYERSTRUCT &p = player();
    if (!p.gated.load())
        return;
    {
        std::lock_guard<std::mutex> hold(p.holdlock);
        const PLATCLOCKSTRUCT *clock = p.clock != nullptr ? p.clock : platclock;
        uint32_t now = clock->milliseconds(), elapsed = now - p.lastframe;
        p.lastframe = now;
        if (!p.held)
            p.framems.store(p.framems.load() + (elapsed < ms ? elapsed : ms));
    }
    uint32_t wanted = p.framewanted.load();
    if (wanted != NOFRAME && (int32_t)(p.framems.load() - wanted) >= 0)
        wakeplayer(p);
}

int platinputscriptdone(void)
{
    return player().done.load();
}

uint32_t platinputquietms(void)
{
    PLAYERSTRUCT &p = player();
    if (!p.done.load())
        return 0;
    std::lock_guard<std::mutex> hold(p.holdlock);
    uint32_t now = platclock->milliseconds();
    uint32_t held = p.heldms.load() + (p.held ? now - p.heldsince : 0);
    if (!p.quietset.load()) {
        p.quietsince = now;
        p.quietheld = held;
        p.quietset.store(1);
    }
    return (now - p.quietsince) - (held - p.quietheld);
}

void platinputquietrestart(void)
{
    player().quietset.store(0);
}

int platreadinputscript(const char *path, INPUTSCRIPTSTRUCT *script, std::string *error)
{
    // Reached and read as the rule of whose an entry is says
    // (platform/filerule.h): its folder through no link the rule refuses,
    // and in a folder others may write only the user's own script, through
    // no link. A plain file only: a pipe with no writer would hold the
    // reader for ever, a device would never end, and a folder is no script.
    PLATRULEATSTRUCT at;
    if (!platruleat(&platfilerule, path, &at)) {
        *error = "CANNOT BE READ (" + (at.refused.empty() ? platerrortext(errno) : at.refused) + ")";
        return 0;
    }
    if (const NOTAFILESTRUCT *notafile = platnotafileat(at.descriptor, at.base.c_str())) {
        *error = notafile->fault;
        return 0;
    }
    if (const char *refused = platrulejudgename(&platfilerule, &at, PLATRULE_READ)) {
        *error = refused;
        return 0;
    }
    struct stat st;
    int descriptor = platopenplainat(at.descriptor, at.base.c_str(), O_RDONLY | (at.shared ? O_NOFOLLOW : 0), 0, &st);
    // What was opened is judged again: whatever took the name's place since.
    const char *refused = descriptor >= 0 ? platrulejudge(&platfilerule, &at, &st, PLATRULE_READ) : nullptr;
    if (refused != nullptr) {
        close(descriptor);
        *error = refused;
        return 0;
    }
    FILE *file = descriptor >= 0 ? fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        int failed = errno;
        if (descriptor >= 0)
            close(descriptor);
        *error = failed == ELOOP ? "IS A LINK, NOT A FILE" : "CANNOT BE READ (" + platerrortext(failed) + ")";
        return 0;
    }
    // By its size, before a byte is read: a file of gigabytes would be
    // read whole into memory only to be refused at its first line.
    if (st.st_size > INPUTSCRIPT_MAXBYTES) {
        fclose(file);
        *error = "IS TOO LARGE (" + std::to_string((long long)st.st_size) + " BYTES, A SCRIPT IS AT MOST " +
                 std::to_string((int)INPUTSCRIPT_MAXBYTES) + ")";
        return 0;
    }
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    int failed = ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    fclose(file);
    if (failed) {
        *error = "CANNOT BE READ (" + platerrortext(failed) + ")";
        return 0;
    }
    return parseinputscript(text.data(), text.size(), script, error);
}

int platinputscriptfromenv(void)
{
    static std::atomic<int> once{0};
    const char *path = getenv("LB_INPUT");
    if (path == nullptr || *path == 0 || once.exchange(1) != 0)
        return 0;
    INPUTSCRIPTSTRUCT script;
    std::string error;
    if (!platreadinputscript(path, &script, &error)) {
        fprintf(stderr, "LB_INPUT %s: %s\n", path, error.c_str());
        return -1;
    }
    if (!platinputscriptstart(&script)) {
        fprintf(stderr, "LB_INPUT %s: CANNOT BE PLAYED (THE SYSTEM GIVES NO THREAD TO PLAY IT)\n", path);
        return -1;
    }
    return 1;
}
