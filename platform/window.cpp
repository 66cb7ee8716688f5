// Windows, message queues and activation: the machinery every backend
// shares, and the null backend's desktop.
#include "platform/window.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/filerule.h"
#include "platform/plainfile.h"
#include "platform/thread.h"

// One thread's messages. Notify messages go ahead of posted ones; the quit
// request comes when both are empty.
struct QUEUESTRUCT {
    std::deque<PLATMSGSTRUCT> sent;
    std::deque<PLATMSGSTRUCT> posted;
    int quit = 0;
    int quitcode = 0;
    int waiting = 0; // the owner found the queue empty and sleeps
    void (*wakefunction)(void *) = nullptr; // the owner's own wait, if it has one
    void *wakeargument = nullptr;
    std::condition_variable wake;
    std::condition_variable idle;
};

// Another process asks a window to come forward through a datagram socket
// in the abstract namespace, named after the window's title; it vanishes
// with the process.
struct LISTENERSTRUCT {
    std::string title;
    int users = 0; // windows of this process with the title
    int sock = -1;
    int stoppipe[2] = {-1, -1};
    std::thread thread;
};

struct WINRECSTRUCT {
    std::shared_ptr<QUEUESTRUCT> queue;
    std::thread::id owner;
    PLATWNDPROC procedure = nullptr;
    std::string title;
    uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int minimised = 0;
    int visible = 0;
};

// Everything is guarded by one lock; procedures are always called without
// it. The records live for the whole run (never destroyed at exit, so a
// window thread still asleep in platgetmessage cannot meet a dead lock).
struct DESKTOPSTRUCT {
    std::mutex lock;
    std::map<std::string, PLATWNDPROC> classes;
    std::map<PLATHWND, WINRECSTRUCT> windows;
    std::map<PLATHWND, std::string> foreign; // other processes' windows
    std::map<std::string, LISTENERSTRUCT *> listeners; // by title
    PLATHWND nexthandle = 0x10000;
    PLATHWND foreground = 0;
    PLATHWND lastforeground = 0;
    int cursorshow = 0;
    int cursorvisible = 1;
    int cursorx = 0, cursory = 0;
    int raisecount = 0;
};

static DESKTOPSTRUCT &desk()
{
    static DESKTOPSTRUCT *d = new DESKTOPSTRUCT;
    return *d;
}

PLATNULLDESKTOPSTRUCT platnulldesktop = {1024, 768, 1, 0, 0};
const PLATWINDOWBACKEND platwindownull = {"null", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const PLATWINDOWBACKEND *platwindowbackend = &platwindownull;

static thread_local unsigned lasterror = PLATERR_NONE;

// The record of one of this process's windows, the desktop's lock held;
// null, with the invalid-window error, when there is no such window.
static WINRECSTRUCT *findwindow(DESKTOPSTRUCT &d, PLATHWND window)
{
    auto it = d.windows.find(window);
    if (it == d.windows.end()) {
        lasterror = PLATERR_INVALIDWINDOW;
        return nullptr;
    }
    return &it->second;
}

// The calling thread's queue, made on first need; it lives while the thread
// or one of its windows does.
static std::shared_ptr<QUEUESTRUCT> &myqueue()
{
    static thread_local std::shared_ptr<QUEUESTRUCT> queue;
    if (!queue)
        queue = std::make_shared<QUEUESTRUCT>();
    return queue;
}

static const PLATHWND FOREIGNBIT = (PLATHWND)1 << (sizeof(PLATHWND) * 8 - 1);

// The user's runtime folder, where the single-instance lock lives; without
// one, the folder every user shares.
static const char *runtimefolder(void)
{
    const char *dir = getenv("XDG_RUNTIME_DIR");
    return dir != nullptr && *dir != 0 ? dir : "/tmp";
}

// Where this user's locks start: the user's id is in every name, so that in
// a folder that all users share one user's lock never stands in another's
// way.
static std::string lockprefix(void)
{
    return std::string(runtimefolder()) + "/lb-" + std::to_string((unsigned long)geteuid()) + "-";
}

// The socket's name holds the lock's folder and user as well as the title:
// the abstract namespace is the whole machine's, and a copy of the program
// is the one to raise only for a copy that meets its lock (another user's
// window of the same title, or one with a lock folder of its own, is not).
// They go in as a hash, so that a long folder leaves the title whole.
static std::string listenername(const std::string &title)
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (char c : lockprefix())
        hash = (hash ^ (unsigned char)c) * 1099511628211ull;
    char folder[24];
    snprintf(folder, sizeof folder, "%016llx:", (unsigned long long)hash);
    return std::string("loftball-window:") + folder + title;
}

static socklen_t abstractaddress(const std::string &name, sockaddr_un *address)
{
    memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    size_t n = name.size();
    if (n > sizeof address->sun_path - 1)
        n = sizeof address->sun_path - 1;
    memcpy(address->sun_path + 1, name.data(), n); // sun_path[0] = 0: abstract
    return (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + n);
}

static void raisewindow(const std::string &title, const char *request);

static void listenforraise(LISTENERSTRUCT *listener)
{
    for (;;) {
        pollfd fds[2] = {{listener->sock, POLLIN, 0}, {listener->stoppipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        char request[32];
        ssize_t n = recv(listener->sock, request, sizeof request - 1, 0);
        if (n <= 0)
            continue;
        request[n] = 0;
        raisewindow(listener->title, request);
    }
}

// One listener per title serves every window of this process with that
// title (a replacing window is made before the old one goes), so it lives
// while one of them does.
static void startlistener(const std::string &title)
{
    if (title.empty())
        return;
    DESKTOPSTRUCT &d = desk();
    {
        std::lock_guard<std::mutex> hold(d.lock);
        auto it = d.listeners.find(title);
        if (it != d.listeners.end()) {
            it->second->users++;
            return;
        }
    }
    int sock = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return;
    sockaddr_un address;
    socklen_t length = abstractaddress(listenername(title), &address);
    // Another process may own the title: then its window answers, and this
    // one cannot be found from outside.
    auto *listener = new LISTENERSTRUCT;
    listener->title = title;
    listener->users = 1;
    listener->sock = sock;
    // Without its thread the window is only not found from outside, as
    // when another process owns the title.
    if (bind(sock, (sockaddr *)&address, length) != 0 || pipe2(listener->stoppipe, O_CLOEXEC) != 0) {
        close(sock);
        listener->sock = -1;
    } else if (!platstartthread(&listener->thread, listenforraise, listener)) {
        close(sock);
        close(listener->stoppipe[0]);
        close(listener->stoppipe[1]);
        listener->sock = -1;
    }
    std::lock_guard<std::mutex> hold(d.lock);
    d.listeners[title] = listener;
}

static void stoplistener(const std::string &title)
{
    LISTENERSTRUCT *listener;
    {
        DESKTOPSTRUCT &d = desk();
        std::lock_guard<std::mutex> hold(d.lock);
        auto it = d.listeners.find(title);
        if (it == d.listeners.end() || --it->second->users > 0)
            return;
        listener = it->second;
        d.listeners.erase(it);
    }
    if (listener->sock >= 0) {
        char byte = 1;
        while (write(listener->stoppipe[1], &byte, 1) < 0 && errno == EINTR) {
        }
        listener->thread.join();
        close(listener->sock);
        close(listener->stoppipe[0]);
        close(listener->stoppipe[1]);
    }
    delete listener;
}

static void notify(QUEUESTRUCT *queue)
{
    queue->wake.notify_all();
    if (queue->wakefunction != nullptr)
        queue->wakefunction(queue->wakeargument);
}

// Posts under the desktop lock: ahead 1 queues a notify message, 2 a
// posted message to be taken before the other posted ones.
static int postlocked(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param, int ahead,
                      uint32_t character = 0)
{
    DESKTOPSTRUCT &d = desk();
    auto it = d.windows.find(window);
    if (it == d.windows.end())
        return 0;
    PLATMSGSTRUCT m = {window, message, word, param, character};
    if (ahead == 1)
        it->second.queue->sent.push_back(m);
    else if (ahead == 2)
        it->second.queue->posted.push_front(m);
    else
        it->second.queue->posted.push_back(m);
    notify(it->second.queue.get());
    return 1;
}

// Activation changes under the desktop lock: the old foreground window
// hears that it lost the user, the new one that it has him.
static void activatelocked(PLATHWND window)
{
    DESKTOPSTRUCT &d = desk();
    if (d.foreground == window)
        return;
    PLATHWND old = d.foreground;
    d.foreground = window;
    if (window != 0)
        d.lastforeground = window;
    if (old != 0)
        postlocked(old, MSG_ACTIVATE, ACT_INACTIVE, (intptr_t)window, 0);
    if (window != 0) {
        int minimised = d.windows[window].minimised;
        postlocked(window, MSG_ACTIVATE, ACT_ACTIVE | ((uintptr_t)minimised << 16), (intptr_t)old, 0);
    }
}

int platregisterclass(const char *classname, PLATWNDPROC procedure)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    if (platnulldesktop.failregisterclass) {
        platnulldesktop.failregisterclass = 0;
        lasterror = PLATERR_CLASS;
        return 0;
    }
    if (classname == nullptr || procedure == nullptr || d.classes.count(classname) != 0) {
        lasterror = PLATERR_CLASS;
        return 0;
    }
    d.classes[classname] = procedure;
    return 1;
}

PLATHWND platcreatewindow(const char *classname, const char *title, uint32_t exstyle, uint32_t style,
                          int x, int y, int width, int height)
{
    (void)exstyle;
    DESKTOPSTRUCT &d = desk();
    PLATHWND window;
    std::string name = title != nullptr ? title : "";
    {
        std::lock_guard<std::mutex> hold(d.lock);
        auto cls = d.classes.find(classname != nullptr ? classname : "");
        if (cls == d.classes.end() || platnulldesktop.failcreatewindow) {
            platnulldesktop.failcreatewindow = 0;
            lasterror = PLATERR_CLASS;
            return 0;
        }
        window = d.nexthandle;
        d.nexthandle += 4;
        WINRECSTRUCT &w = d.windows[window];
        w.queue = myqueue();
        w.owner = std::this_thread::get_id();
        w.procedure = cls->second;
        w.title = name;
        w.style = style;
        w.x = x;
        w.y = y;
        w.width = width;
        w.height = height;
        w.visible = (style & WSTYLE_VISIBLE) != 0;
    }
    if (platwindowbackend->create != nullptr &&
        !platwindowbackend->create(window, name.c_str(), style, x, y, width, height)) {
        std::lock_guard<std::mutex> hold(d.lock);
        d.windows.erase(window);
        lasterror = PLATERR_CLASS;
        return 0;
    }
    startlistener(name);
    return window;
}

int platdestroywindow(PLATHWND window)
{
    DESKTOPSTRUCT &d = desk();
    PLATWNDPROC procedure;
    {
        std::lock_guard<std::mutex> hold(d.lock);
        WINRECSTRUCT *rec = findwindow(d, window);
        if (rec == nullptr)
            return 0;
        procedure = rec->procedure;
    }
    procedure(window, MSG_DESTROY, 0, 0);
    if (platwindowbackend->destroy != nullptr)
        platwindowbackend->destroy(window);
    std::string title;
    {
        std::lock_guard<std::mutex> hold(d.lock);
        auto it = d.windows.find(window);
        if (it == d.windows.end())
            return 1;
        title = it->second.title;
        QUEUESTRUCT *queue = it->second.queue.get();
        for (auto *list : {&queue->sent, &queue->posted})
            for (auto m = list->begin(); m != list->end();)
                m = m->window == window ? list->erase(m) : m + 1;
        queue->idle.notify_all();
        d.windows.erase(it);
        if (d.foreground == window)
            d.foreground = 0;
        if (d.lastforeground == window)
            d.lastforeground = 0;
    }
    stoplistener(title);
    return 1;
}

int platiswindow(PLATHWND window)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    return d.windows.count(window) != 0;
}

int platpostmessage(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    if (!postlocked(window, message, word, param, 0)) {
        lasterror = PLATERR_INVALIDWINDOW;
        return 0;
    }
    return 1;
}

int platpostkeymessage(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param, uint32_t character)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    if (!postlocked(window, message, word, param, 0, character)) {
        lasterror = PLATERR_INVALIDWINDOW;
        return 0;
    }
    return 1;
}

int platsendnotifymessage(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param)
{
    DESKTOPSTRUCT &d = desk();
    PLATWNDPROC procedure = nullptr;
    {
        std::lock_guard<std::mutex> hold(d.lock);
        WINRECSTRUCT *rec = findwindow(d, window);
        if (rec == nullptr)
            return 0;
        if (rec->owner != std::this_thread::get_id())
            return postlocked(window, message, word, param, 1);
        procedure = rec->procedure;
    }
    procedure(window, message, word, param);
    return 1;
}

void platpostquitmessage(int code)
{
    DESKTOPSTRUCT &d = desk();
    std::shared_ptr<QUEUESTRUCT> queue = myqueue();
    std::lock_guard<std::mutex> hold(d.lock);
    queue->quit = 1;
    queue->quitcode = code;
    notify(queue.get());
}

int platgetmessage(PLATMSGSTRUCT *message)
{
    DESKTOPSTRUCT &d = desk();
    std::shared_ptr<QUEUESTRUCT> queue = myqueue();
    std::unique_lock<std::mutex> hold(d.lock);
    for (;;) {
        std::deque<PLATMSGSTRUCT> *list = !queue->sent.empty() ? &queue->sent : &queue->posted;
        if (!list->empty()) {
            *message = list->front();
            list->pop_front();
            queue->waiting = 0;
            return 1;
        }
        if (queue->quit) {
            queue->quit = 0;
            queue->waiting = 0;
            *message = PLATMSGSTRUCT{0, MSG_QUIT, (uintptr_t)queue->quitcode, 0, 0};
            return 0;
        }
        int sleep = -1;
        if (platwindowbackend->pump != nullptr) {
            hold.unlock();
            sleep = platwindowbackend->pump();
            hold.lock();
            if (!queue->sent.empty() || !queue->posted.empty() || queue->quit)
                continue;
        }
        queue->waiting = 1;
        queue->idle.notify_all();
        if (sleep < 0)
            queue->wake.wait(hold);
        else
            queue->wake.wait_for(hold, std::chrono::milliseconds(sleep));
        queue->waiting = 0;
    }
}

int platpeekmessage(PLATMSGSTRUCT *message)
{
    if (platwindowbackend->pump != nullptr)
        platwindowbackend->pump();
    DESKTOPSTRUCT &d = desk();
    std::shared_ptr<QUEUESTRUCT> queue = myqueue();
    std::lock_guard<std::mutex> hold(d.lock);
    std::deque<PLATMSGSTRUCT> *list = !queue->sent.empty() ? &queue->sent : &queue->posted;
    if (!list->empty()) {
        *message = list->front();
        list->pop_front();
        queue->waiting = 0;
        return 1;
    }
    if (queue->quit) {
        queue->quit = 0;
        queue->waiting = 0;
        *message = PLATMSGSTRUCT{0, MSG_QUIT, (uintptr_t)queue->quitcode, 0, 0};
        return 1;
    }
    queue->waiting = 1;
    queue->idle.notify_all();
    return 0;
}

void platsetmessagewake(void (*function)(void *), void *argument)
{
    DESKTOPSTRUCT &d = desk();
    std::shared_ptr<QUEUESTRUCT> queue = myqueue();
    std::lock_guard<std::mutex> hold(d.lock);
    queue->wakefunction = function;
    queue->wakeargument = argument;
}

void platwaitidle(PLATHWND window)
{
    DESKTOPSTRUCT &d = desk();
    std::unique_lock<std::mutex> hold(d.lock);
    for (;;) {
        auto it = d.windows.find(window);
        if (it == d.windows.end())
            return;
        std::shared_ptr<QUEUESTRUCT> queue = it->second.queue;
        if (queue->waiting && queue->sent.empty() && queue->posted.empty() && !queue->quit)
            return;
        queue->idle.wait(hold);
    }
}

int plattranslatemessage(const PLATMSGSTRUCT *message)
{
    if ((message->message != MSG_KEYDOWN && message->message != MSG_SYSKEYDOWN) || message->character == 0)
        return 0;
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    return postlocked(message->window, MSG_CHAR, message->character, message->param, 2);
}

intptr_t platdispatchmessage(const PLATMSGSTRUCT *message)
{
    DESKTOPSTRUCT &d = desk();
    PLATWNDPROC procedure;
    {
        std::lock_guard<std::mutex> hold(d.lock);
        auto it = d.windows.find(message->window);
        if (it == d.windows.end())
            return 0;
        procedure = it->second.procedure;
    }
    return procedure(message->window, message->message, message->word, message->param);
}

intptr_t platdefwindowproc(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param)
{
    (void)param;
    switch (message) {
    case MSG_CLOSE:
        platdestroywindow(window);
        return 0;
    case MSG_SYSCOMMAND:
        switch (word & 0xFFF0) {
        case SC_CLOSE: {
            PLATMSGSTRUCT close = {window, MSG_CLOSE, 0, 0, 0};
            platdispatchmessage(&close);
            return 0;
        }
        case SC_MINIMIZE:
            platshowwindow(window, SHOW_MINIMIZE);
            return 0;
        case SC_RESTORE:
            platshowwindow(window, SHOW_RESTORE);
            return 0;
        default: // no menu to open, no saver to start, nothing to maximise to
            return 0;
        }
    case MSG_PAINT:
        platvalidatewindow(window);
        return 0;
    case MSG_ERASEBKGND:
        return 1;
    case MSG_POWERBROADCAST:
        return 1; // a request to suspend is granted
    default:
        return 0;
    }
}

unsigned platgetlasterror(void)
{
    return lasterror;
}

int platsetclientrect(PLATHWND window, int x, int y, int width, int height)
{
    DESKTOPSTRUCT &d = desk();
    {
        std::lock_guard<std::mutex> hold(d.lock);
        WINRECSTRUCT *rec = findwindow(d, window);
        if (rec == nullptr)
            return 0;
        WINRECSTRUCT &w = *rec;
        int moved = w.x != x || w.y != y;
        int sized = w.width != width || w.height != height;
        w.x = x;
        w.y = y;
        w.width = width;
        w.height = height;
        if (moved)
            postlocked(window, MSG_MOVE, 0, (intptr_t)(((uint32_t)y & 0xFFFF) << 16 | ((uint32_t)x & 0xFFFF)), 0);
        if (sized)
            postlocked(window, MSG_SIZE, 0, (intptr_t)(((uint32_t)height & 0xFFFF) << 16 | ((uint32_t)width & 0xFFFF)), 0);
    }
    if (platwindowbackend->place != nullptr)
        platwindowbackend->place(window, x, y, width, height);
    return 1;
}

int platgetclientrect(PLATHWND window, int *width, int *height)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    WINRECSTRUCT *rec = findwindow(d, window);
    if (rec == nullptr)
        return 0;
    *width = rec->width;
    *height = rec->height;
    return 1;
}

int platclienttoscreen(PLATHWND window, int *x, int *y)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    WINRECSTRUCT *rec = findwindow(d, window);
    if (rec == nullptr)
        return 0;
    *x += rec->x;
    *y += rec->y;
    return 1;
}

// A request from another process: "show N" or "foreground", for this
// process's window of the title. The user has just started that process,
// so this one may take the foreground.
static void raisewindow(const std::string &title, const char *request)
{
    PLATHWND window = 0;
    {
        DESKTOPSTRUCT &d = desk();
        std::lock_guard<std::mutex> hold(d.lock);
        d.raisecount++;
        platnulldesktop.userfocus = 1;
        for (auto &w : d.windows)
            if (w.second.title == title) {
                window = w.first;
                break;
            }
    }
    if (window == 0)
        return;
    if (strncmp(request, "show ", 5) == 0)
        platshowwindow(window, atoi(request + 5));
    else if (strcmp(request, "foreground") == 0)
        platsetforegroundwindow(window);
}

static int sendforeign(PLATHWND window, const char *request)
{
    std::string name;
    {
        DESKTOPSTRUCT &d = desk();
        std::lock_guard<std::mutex> hold(d.lock);
        auto it = d.foreign.find(window);
        if (it == d.foreign.end()) {
            lasterror = PLATERR_INVALIDWINDOW;
            return 0;
        }
        name = it->second;
    }
    int sock = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return 0;
    sockaddr_un address;
    socklen_t length = abstractaddress(name, &address);
    ssize_t n = sendto(sock, request, strlen(request), 0, (sockaddr *)&address, length);
    close(sock);
    return n >= 0;
}

int platsetforegroundwindow(PLATHWND window)
{
    if ((window & FOREIGNBIT) != 0)
        return sendforeign(window, "foreground");
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    WINRECSTRUCT *rec = findwindow(d, window);
    if (rec == nullptr)
        return 0;
    // While the user looks elsewhere a program cannot pull him back, but
    // the window it asked for is the one he finds when he comes back: the
    // one he left may be gone by then (a program that replaces its window
    // while he is away would otherwise have none in front when he returns).
    if (!platnulldesktop.userfocus) {
        d.lastforeground = window;
        return 0;
    }
    activatelocked(window);
    return 1;
}

int platsetactivewindow(PLATHWND window)
{
    return platsetforegroundwindow(window);
}

int platshowwindow(PLATHWND window, int command)
{
    if ((window & FOREIGNBIT) != 0) {
        char request[32];
        snprintf(request, sizeof request, "show %d", command);
        return sendforeign(window, request);
    }
    DESKTOPSTRUCT &d = desk();
    {
        std::lock_guard<std::mutex> hold(d.lock);
        WINRECSTRUCT *rec = findwindow(d, window);
        if (rec == nullptr)
            return 0;
        WINRECSTRUCT &w = *rec;
        switch (command) {
        case SHOW_HIDE:
            w.visible = 0;
            break;
        case SHOW_SHOW:
            w.visible = 1;
            break;
        case SHOW_MINIMIZE:
            if (!w.minimised) {
                w.minimised = 1;
                if (d.foreground == window) {
                    d.foreground = 0;
                    postlocked(window, MSG_ACTIVATE, ACT_INACTIVE | (1u << 16), 0, 0);
                }
            }
            break;
        case SHOW_RESTORE:
            w.visible = 1;
            w.minimised = 0;
            if (platnulldesktop.userfocus)
                activatelocked(window);
            break;
        default:
            break;
        }
    }
    if (platwindowbackend->show != nullptr)
        platwindowbackend->show(window, command);
    return 1;
}

int platisiconic(PLATHWND window)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    auto it = d.windows.find(window);
    return it != d.windows.end() && it->second.minimised;
}

PLATHWND platforegroundwindow(void)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    return d.foreground;
}

PLATHWND platfindwindow(const char *title)
{
    if (title == nullptr)
        return 0;
    DESKTOPSTRUCT &d = desk();
    {
        std::lock_guard<std::mutex> hold(d.lock);
        for (auto &w : d.windows)
            if (w.second.title == title)
                return w.first;
    }
    // Another process's window answers on its socket: probe it with connect.
    std::string name = listenername(title);
    int sock = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return 0;
    sockaddr_un address;
    socklen_t length = abstractaddress(name, &address);
    int found = connect(sock, (sockaddr *)&address, length) == 0;
    close(sock);
    if (!found)
        return 0;
    std::lock_guard<std::mutex> hold(d.lock);
    for (auto &f : d.foreign)
        if (f.second == name)
            return f.first;
    PLATHWND handle = FOREIGNBIT | d.nexthandle;
    d.nexthandle += 4;
    d.foreign[handle] = name;
    return handle;
}

void platvalidatewindow(PLATHWND window)
{
    (void)window; // the null desktop keeps no invalid regions
}

int platshowcursor(int show)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    d.cursorshow += show ? 1 : -1;
    return d.cursorshow;
}

void platsetcursor(int visible)
{
    DESKTOPSTRUCT &d = desk();
    int x, y;
    {
        std::lock_guard<std::mutex> hold(d.lock);
        d.cursorvisible = visible;
        x = d.cursorx;
        y = d.cursory;
    }
    if (platwindowbackend->cursor != nullptr)
        platwindowbackend->cursor(visible, x, y);
}

int platsetcursorpos(int x, int y)
{
    DESKTOPSTRUCT &d = desk();
    int visible;
    {
        std::lock_guard<std::mutex> hold(d.lock);
        d.cursorx = x;
        d.cursory = y;
        visible = d.cursorvisible;
    }
    if (platwindowbackend->cursor != nullptr)
        platwindowbackend->cursor(visible, x, y);
    return 1;
}

void platgetcursorpos(int *x, int *y)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    *x = d.cursorx;
    *y = d.cursory;
}

void platgetscreensize(int *width, int *height)
{
    *width = platnulldesktop.screenwidth;
    *height = platnulldesktop.screenheight;
}

int platgetsetting(int which)
{
    (void)which;
    return 0;
}

void platsetsetting(int which, int on)
{
    (void)which;
    (void)on;
}

std::string platinstancelockpath(const char *name)
{
    std::string path = lockprefix();
    for (const char *p = name != nullptr ? name : ""; *p != 0; p++)
        path += (isalnum((unsigned char)*p) || *p == '-' || *p == '.') ? *p : '_';
    return path + ".lock";
}

int platinstancelock(const char *name)
{
    std::string path = platinstancelockpath(name);
    // The lock is reached, looked at and made as the rule of whose an
    // entry is says (platform/filerule.h): its folder through no link the
    // rule refuses, and at its name a plain file (a link would make or
    // hold a file wherever it points) that the rule lets this user read
    // (in a folder others may write, his own, and no link: a file of
    // another user's could be held against this one). Such a name is left
    // alone and the program runs unguarded, saying why.
    const char *fault = nullptr;
    PLATRULEATSTRUCT at;
    struct stat st;
    int fd = -1;
    if (!platruleat(&platfilerule, path.c_str(), &at)) {
        std::string why = at.refused.empty() ? platerrortext(errno) : at.refused;
        fprintf(stderr, "platinstancelock - `%s` CANNOT BE MADE (%s); NOTHING KEEPS A SECOND COPY FROM RUNNING\n",
                path.c_str(), why.c_str());
        return -1;
    }
    if (const NOTAFILESTRUCT *notafile = platnotafileat(at.descriptor, at.base.c_str()))
        fault = notafile->fault;
    else
        fault = platrulejudgename(&platfilerule, &at, PLATRULE_READ);
    if (fault == nullptr) {
        // Whatever took the name's place since is judged again as opened.
        fd = platopenplainat(at.descriptor, at.base.c_str(), O_RDWR | O_CREAT | (at.shared ? O_NOFOLLOW : 0), 0600,
                             &st);
        if (fd < 0 && errno == ELOOP)
            fault = "IS A LINK, NOT A FILE";
        else if (fd < 0 && (errno == ENXIO || errno == EISDIR))
            fault = "IS NOT A FILE";
        else if (fd >= 0)
            fault = platrulejudge(&platfilerule, &at, &st, PLATRULE_READ);
    }
    if (fault != nullptr) {
        if (fd >= 0)
            close(fd);
        fprintf(stderr, "platinstancelock - `%s` %s; NOTHING KEEPS A SECOND COPY FROM RUNNING\n", path.c_str(), fault);
        return -1;
    }
    if (fd < 0) {
        fprintf(stderr, "platinstancelock - `%s` CANNOT BE MADE (%s); NOTHING KEEPS A SECOND COPY FROM RUNNING\n",
                path.c_str(), platerrortext(errno).c_str());
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            lasterror = PLATERR_ALREADYEXISTS;
            return 0;
        }
        fprintf(stderr, "platinstancelock - `%s` CANNOT BE LOCKED (%s); NOTHING KEEPS A SECOND COPY FROM RUNNING\n",
                path.c_str(), platerrortext(error).c_str());
        return -1;
    }
    return 1; // the descriptor stays open: the lock is held until the process ends
}

void platnullactivate(int active)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    if (!active) {
        platnulldesktop.userfocus = 0;
        PLATHWND old = d.foreground;
        activatelocked(0);
        d.lastforeground = old != 0 ? old : d.lastforeground;
        return;
    }
    platnulldesktop.userfocus = 1;
    PLATHWND window = d.lastforeground;
    auto it = d.windows.find(window);
    if (it == d.windows.end())
        return;
    it->second.minimised = 0; // picked from the task bar
    activatelocked(window);
}

void platnullclosebox(PLATHWND window)
{
    platpostmessage(window, MSG_SYSCOMMAND, SC_CLOSE, 0);
}

int platnullraisecount(void)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    return d.raisecount;
}

void platnullwindowreset(void)
{
    DESKTOPSTRUCT &d = desk();
    std::lock_guard<std::mutex> hold(d.lock);
    d.classes.clear();
    d.foreign.clear();
    d.foreground = d.lastforeground = 0;
    d.cursorshow = 0;
    d.cursorvisible = 1;
    d.cursorx = d.cursory = 0;
    d.raisecount = 0;
    platnulldesktop = PLATNULLDESKTOPSTRUCT{1024, 768, 1, 0, 0};
}
