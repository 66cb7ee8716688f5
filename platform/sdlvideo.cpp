// The SDL2 backend's thread: the window, its picture, and SDL's events
// turned into the platform's. Every SDL call is made on this one thread;
// the window and display hooks, called from the program's threads, hand
// their work over and wait for it.
#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <functional>
#include <link.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/sdl.h"
#include "platform/sdljoy.h"
#include "platform/thread.h"
#include "platform/window.h"

// Work handed to the backend's thread by another, which waits for it.
struct WORKSTRUCT {
    std::function<void()> function;
    int started = 0, done = 0; // under the state's lock
};

struct SDLSTATESTRUCT {
    std::mutex lock;
    std::condition_variable changed;
    std::thread thread;
    std::thread::id threadid;
    std::atomic<int> running{0};
    int started = 0;  // the thread got as far as its loop (1) or failed (-1)
    int stop = 0;
    int ended = 0;    // the thread has done all it does
    uint32_t wakeevent = 0; // SDL's event number that wakes the loop
    // Work handed over by other threads, not yet started.
    std::deque<std::shared_ptr<WORKSTRUCT>> work;
    // The thread's draws: how many it began, and whether one is under way
    // (a waiter tells a draw that never ends from the next one).
    std::atomic<uint64_t> draws{0};
    std::atomic<int> drawing{0};
    std::atomic<uint64_t> stuckdraw{0}; // the draw a waiter gave up on
    std::atomic<int> stalldraws{0};     // tests: draws never end from now on
    std::atomic<int> stalled{0};        // tests: and one is under way
    std::string displayname;        // the X display SDL opened (X only)
    // The picture: changed since last drawn; a capture asked for and its
    // result. The screen's refresh rate as the thread last read it (0:
    // unknown), and when the refresh last waited for was due (steady clock,
    // microseconds; kept by the one thread that waits, the program's).
    std::atomic<int> dirty{0};
    std::atomic<int> hertz{0};
    uint64_t lastrefreshus = 0;
    uint64_t lastpresentms = 0; // SDL's clock when the last picture was shown (thread)
    int capturewanted = 0;
    PLATSDLCAPTURESTRUCT capture;
    // Owned by the thread.
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    int texturew = 0, textureh = 0;
    int picturew = 0, pictureh = 0; // the size the window was last fitted to
    int eventw = 0, eventh = 0;     // the size its last size event gave
    int exposed = 0;                // it has been on the screen
    std::vector<PLATHWND> windows;  // the program's windows, newest last: the newest is shown
    std::vector<uint32_t> styles;
    int buttons = 0;
    int focused = 0;
    // The X server's number of the window (0 elsewhere), kept after the
    // window is closed: the errors of its last requests come later. Set
    // by the X error handler when another client destroyed the window;
    // the thread then draws no more and takes it as the close box, of the
    // program's window it shows: told again to the next one that program
    // makes in its place (the close box of a window the program then
    // closes goes with it).
    std::atomic<unsigned long> xwindow{0};
    std::atomic<int> windowgone{0};
    std::atomic<int> making{0}; // the window is being made: its number is not known yet
    std::atomic<int> losstold{0}; // said on stderr
    PLATHWND closedwindow = 0; // the program's window last told of the loss
    std::atomic<PLATHWND> shown{0}; // the program's window shown, for other threads
    // Where the program last put the window on the screen, and whether the
    // player (or his window manager) has moved it from there since.
    int placedx = 0, placedy = 0;
    int moved = 0;
};

static SDLSTATESTRUCT &sdl()
{
    // Never destroyed: hooks may be called while the program ends.
    static SDLSTATESTRUCT *s = new SDLSTATESTRUCT;
    return *s;
}

// SDL wakes its waiting thread by a message sent to the window: with the
// window gone the loop's own short wait serves instead.
static void wake(SDLSTATESTRUCT &s)
{
    if (s.windowgone.load())
        return;
    SDL_Event e{};
    e.type = s.wakeevent;
    SDL_PushEvent(&e);
}

static int windowlost(SDLSTATESTRUCT &s);
static void tellloss(SDLSTATESTRUCT &s, PLATHWND window);

// A wait of another thread on the backend's thread, and the draw it found
// under way there.
struct WAITSTRUCT {
    uint64_t draw = 0; // 0: none
    std::chrono::steady_clock::time_point since, asked;
};

// Whether a waiter gives up on the backend's thread: the thread has been in
// one draw for a second or more, and the program was asked to stop or the
// window is gone (asked of the display at most once a second; the loss
// found so is told to the program as its close box). The display library
// may keep a draw into a window another program destroyed for ever; a slow
// draw into a window that stands is waited for. A draw given up on once is
// not waited for again.
static int stuck(SDLSTATESTRUCT &s, WAITSTRUCT &w)
{
    using namespace std::chrono;
    uint64_t draw = s.drawing.load() ? s.draws.load() : 0;
    if (draw != 0 && draw == s.stuckdraw.load())
        return 1;
    steady_clock::time_point now = steady_clock::now();
    if (draw == 0 || draw != w.draw) {
        w.draw = draw;
        w.since = now;
        return 0;
    }
    if (now - w.since < seconds(1))
        return 0;
    if (!platstopnoted() && !s.windowgone.load()) {
        if (now - w.asked < seconds(1))
            return 0;
        w.asked = now;
        if (!windowlost(s))
            return 0;
        s.windowgone.store(1);
        tellloss(s, s.shown.load());
    }
    s.stuckdraw.store(draw);
    return 1;
}

// Runs f on the backend's thread and waits for it (at once when called
// there). Nothing runs once the thread has stopped; work not yet begun is
// given up when the thread is stuck in a draw (stuck), work begun is
// always waited for.
static void onthread(const std::function<void()> &f)
{
    SDLSTATESTRUCT &s = sdl();
    if (std::this_thread::get_id() == s.threadid) {
        f();
        return;
    }
    auto work = std::make_shared<WORKSTRUCT>();
    work->function = f;
    std::unique_lock<std::mutex> hold(s.lock);
    if (!s.running.load())
        return;
    s.work.push_back(work);
    wake(s);
    WAITSTRUCT w;
    while (!work->done && s.running.load()) {
        s.changed.wait_for(hold, std::chrono::milliseconds(50));
        if (work->started || work->done)
            continue;
        hold.unlock();
        int givenup = stuck(s, w);
        hold.lock();
        if (givenup && !work->started) {
            for (auto it = s.work.begin(); it != s.work.end(); ++it)
                if (*it == work) {
                    s.work.erase(it);
                    break;
                }
            return;
        }
    }
}

static void runwork(SDLSTATESTRUCT &s)
{
    for (;;) {
        std::shared_ptr<WORKSTRUCT> work;
        {
            std::lock_guard<std::mutex> hold(s.lock);
            if (s.work.empty())
                return;
            work = s.work.front();
            s.work.pop_front();
            work->started = 1;
        }
        work->function();
        std::lock_guard<std::mutex> hold(s.lock);
        work->done = 1;
        s.changed.notify_all();
    }
}

// ---------------------------------------------------------------- the picture

static PLATHWND shownwindow(SDLSTATESTRUCT &s)
{
    return s.windows.empty() ? 0 : s.windows.back();
}

// The part of the screen the window shows: all of it under a full-screen
// window, else the program's window's rectangle of the desktop.
static int picturerect(SDLSTATESTRUCT &s, const PLATDDSCANOUT &frame, SDL_Rect *r)
{
    PLATHWND window = shownwindow(s);
    if (window == 0 || frame.width <= 0)
        return 0;
    *r = SDL_Rect{0, 0, frame.width, frame.height};
    if (s.styles.back() & WSTYLE_POPUP)
        return 1;
    int x = 0, y = 0, w = 0, h = 0;
    if (!platgetclientrect(window, &w, &h) || !platclienttoscreen(window, &x, &y))
        return 0;
    SDL_Rect client{x, y, w, h}, inside;
    if (!SDL_IntersectRect(&client, r, &inside))
        return 0;
    *r = inside;
    return 1;
}

// The program's picture changed its size (a display mode of another size):
// the window takes it. A window already of that size stays as it is, and
// the window is centred on the screen again only when the program placed
// it last: where the player (or his window manager) moved it, it stays.
static void fitwindow(SDLSTATESTRUCT &s, int w, int h)
{
    if (w == s.picturew && h == s.pictureh)
        return;
    s.picturew = w;
    s.pictureh = h;
    SDL_RenderSetLogicalSize(s.renderer, w, h);
    if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return;
    int windoww = 0, windowh = 0;
    SDL_GetWindowSize(s.window, &windoww, &windowh);
    if (windoww == w && windowh == h)
        return;
    SDL_SetWindowSize(s.window, w, h);
    if (!s.moved) {
        SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_GetWindowPosition(s.window, &s.placedx, &s.placedy);
    }
}

static void drawpicture(SDLSTATESTRUCT &s);

// Nothing is drawn into a window known to be gone. A draw counts as under
// way from its first call into the display library to its picture shown.
static void draw(SDLSTATESTRUCT &s)
{
    if (s.renderer == nullptr || s.windowgone.load())
        return;
    s.draws.fetch_add(1);
    s.drawing.store(1);
    drawpicture(s);
    s.drawing.store(0);
}

static void drawpicture(SDLSTATESTRUCT &s)
{
    PLATDDSCANOUT frame;
    SDL_Rect r{0, 0, 0, 0};
    int have = platddscanout(&frame) && picturerect(s, frame, &r);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    if (have) {
        fitwindow(s, r.w, r.h);
        if (s.texture == nullptr || s.texturew != r.w || s.textureh != r.h) {
            if (s.texture != nullptr)
                SDL_DestroyTexture(s.texture);
            s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
            s.texturew = r.w;
            s.textureh = r.h;
        }
        void *pixels = nullptr;
        int pitch = 0;
        if (s.texture != nullptr && SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) == 0) {
            std::vector<uint32_t> rgb((size_t)r.w * r.h);
            platddscanoutrgb(&frame, r.x, r.y, r.w, r.h, rgb.data());
            for (int y = 0; y < r.h; y++)
                memcpy((uint8_t *)pixels + (size_t)y * pitch, rgb.data() + (size_t)y * r.w, (size_t)r.w * 4);
            SDL_UnlockTexture(s.texture);
            SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
        }
    }
    // The renderer learns of a new window size from the window's event,
    // and a window not yet on the screen has no picture to read: until then
    // what it drew is not yet the window's.
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    int settled = w == s.eventw && h == s.eventh && s.exposed;
    int capture;
    if (!settled)
        s.dirty.store(1);
    {
        std::lock_guard<std::mutex> hold(s.lock);
        capture = s.capturewanted && settled;
    }
    if (capture) {
        PLATSDLCAPTURESTRUCT c;
        SDL_GetRendererOutputSize(s.renderer, &c.width, &c.height);
        SDL_GetWindowPosition(s.window, &c.windowx, &c.windowy);
        c.pixels.resize((size_t)c.width * c.height);
        if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB888, c.pixels.data(), c.width * 4) != 0)
            c.pixels.clear();
        for (uint32_t &p : c.pixels)
            p &= 0xFFFFFF;
        std::lock_guard<std::mutex> hold(s.lock);
        s.capture = std::move(c);
        s.capturewanted = 0;
    }
    // The window lost while the picture was made is not drawn into.
    if (s.windowgone.load())
        return;
    while (s.stalldraws.load()) {
        s.stalled.store(1);
        SDL_Delay(10);
    }
    SDL_RenderPresent(s.renderer);
    SDL_DisplayMode mode;
    int hertz = SDL_GetWindowDisplayMode(s.window, &mode) == 0 ? mode.refresh_rate : 0;
    s.hertz.store(hertz);
    uint64_t now = SDL_GetTicks64();
    uint32_t wait = platsdlpresentwait(s.lastpresentms, now, hertz);
    if (wait > 0)
        SDL_Delay(wait);
    s.lastpresentms = now + wait;
    std::lock_guard<std::mutex> hold(s.lock);
    s.changed.notify_all();
}

uint64_t platsdlnextrefresh(uint64_t lastus, uint64_t nowus, int hertz)
{
    if (hertz <= 0)
        hertz = 60;
    uint64_t period = (1000000u + (uint64_t)hertz / 2) / (uint64_t)hertz;
    if (lastus == 0 || nowus < lastus || nowus - lastus >= period)
        return nowus;
    return lastus + period;
}

uint32_t platsdlpresentwait(uint64_t lastms, uint64_t nowms, int hertz)
{
    uint64_t due = platsdlnextrefresh(lastms * 1000, nowms * 1000, hertz);
    return (uint32_t)((due - nowms * 1000 + 500) / 1000);
}

// ---------------------------------------------------------------- the window

static int collectdrivers(struct dl_phdr_info *info, size_t, void *names)
{
    const char *name = info->dlpi_name;
    size_t n = strlen(name);
    if (n > 7 && strcmp(name + n - 7, "_dri.so") == 0)
        ((std::vector<std::string> *)names)->push_back(name);
    return 0;
}

// The program closes and opens its window around every game; the GL
// driver that the renderer loaded stays loaded until the end instead of
// coming and going with it (which also leaves its memory named, for the
// leak checker, after the window is gone).
static void keepgldrivers(void)
{
    std::vector<std::string> names;
    dl_iterate_phdr(collectdrivers, &names);
    for (const std::string &name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// The window's renderer: the screen's own, else SDL's software one.
static SDL_Renderer *makerenderer(SDL_Window *window)
{
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

static unsigned long xwindowof(SDL_Window *window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return (unsigned long)info.info.x11.window;
#else
    (void)window;
#endif
    return 0;
}

static void windowmade(SDLSTATESTRUCT &s);

static int openwindow(SDLSTATESTRUCT &s, const char *title, int width, int height)
{
    if (s.window != nullptr) { // the last one, kept
        SDL_SetWindowTitle(s.window, title);
        if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_HIDDEN) && !s.windowgone.load())
            SDL_ShowWindow(s.window);
        return 1;
    }
    // Made for the renderer at once: a window made without it is made
    // again by the screen's renderer under another number, and the first
    // one's errors come when the window has another number.
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    const char *full = getenv("LB_FULLSCREEN");
    if (full != nullptr && strcmp(full, "1") == 0)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.windowgone.store(0);
    s.losstold.store(0);
    s.closedwindow = 0;
    s.xwindow.store(0);
    s.making.store(1);
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (s.window == nullptr) // a display without GL: SDL's software renderer serves
        s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    flags & ~SDL_WINDOW_OPENGL);
    s.xwindow.store(s.window != nullptr ? xwindowof(s.window) : 0);
    windowmade(s);
    if (s.window == nullptr) {
        fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return 0;
    }
    s.renderer = makerenderer(s.window);
    if (s.renderer == nullptr) {
        fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return 0;
    }
    keepgldrivers();
    s.picturew = s.pictureh = 0;
    SDL_GetWindowPosition(s.window, &s.placedx, &s.placedy);
    s.moved = 0;
    SDL_GetWindowSize(s.window, &s.eventw, &s.eventh);
    s.exposed = 0;
    s.focused = 0;
    return 1;
}

// A window another program destroyed is left to the process's end: SDL's
// own teardown hides it first, and waits for the server's word that it was
// unmapped, which never comes for a window that is no more.
static void closewindow(SDLSTATESTRUCT &s)
{
    if (s.windowgone.load()) {
        s.texture = nullptr;
        s.renderer = nullptr;
        s.window = nullptr;
        return;
    }
    if (s.texture != nullptr)
        SDL_DestroyTexture(s.texture);
    if (s.renderer != nullptr)
        SDL_DestroyRenderer(s.renderer);
    if (s.window != nullptr)
        SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.texturew = s.textureh = 0;
}

static int hookcreate(PLATHWND window, const char *title, uint32_t style, int x, int y, int width, int height)
{
    (void)x, (void)y;
    int made = 0;
    std::string name = title;
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        // A full-screen window starts at the size of the picture it will show.
        int w = (style & WSTYLE_POPUP) || width <= 0 ? 640 : width;
        int h = (style & WSTYLE_POPUP) || height <= 0 ? 480 : height;
        if (!openwindow(s, name.c_str(), w, h))
            return;
        s.windows.push_back(window);
        s.styles.push_back(style);
        s.shown.store(shownwindow(s));
        s.dirty.store(1);
        made = 1;
    });
    return made;
}

static void hookdestroy(PLATHWND window)
{
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        for (size_t i = 0; i < s.windows.size(); i++)
            if (s.windows[i] == window) {
                s.windows.erase(s.windows.begin() + (long)i);
                s.styles.erase(s.styles.begin() + (long)i);
                break;
            }
        s.shown.store(shownwindow(s));
        // The window stays for the program's next one (it closes and
        // opens its window around every game): where the player put it,
        // at the size he gave it. It goes when the backend stops.
        s.dirty.store(1);
    });
}

static void hookplace(PLATHWND, int, int, int, int)
{
    onthread([] { sdl().dirty.store(1); });
}

static void hookshow(PLATHWND window, int command)
{
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        if (s.window == nullptr || window != shownwindow(s) || s.windowgone.load())
            return;
        switch (command) {
        case SHOW_HIDE:
            SDL_HideWindow(s.window);
            break;
        case SHOW_MINIMIZE:
            SDL_MinimizeWindow(s.window);
            break;
        case SHOW_SHOW:
            SDL_ShowWindow(s.window);
            break;
        case SHOW_RESTORE:
            SDL_ShowWindow(s.window);
            SDL_RestoreWindow(s.window);
            break;
        default:
            break;
        }
    });
}

// The program draws its own pointer: the system's is shown only while the
// program asks for it.
static void hookcursor(int visible, int, int)
{
    onthread([visible] { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
}

static void hookpresent(void)
{
    SDLSTATESTRUCT &s = sdl();
    if (!s.running.load() || s.dirty.exchange(1))
        return;
    wake(s);
}

// Waits for the screen's next vertical refresh, which shows the picture as
// it stands: a refresh period after the last one waited for, or at once for
// a caller later than that (a frame slower than the screen costs no more
// than its own time). The window's thread, woken when the picture changed,
// takes it and presents it beside the caller's next frame, as a display
// scans its picture out beside the program: the caller does not wait for
// the drawing, which a loaded machine or a large window makes slow.
static void hookwaitpresent(void)
{
    SDLSTATESTRUCT &s = sdl();
    if (!s.running.load() || std::this_thread::get_id() == s.threadid)
        return;
    using namespace std::chrono;
    uint64_t now = (uint64_t)duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    uint64_t due = platsdlnextrefresh(s.lastrefreshus, now, s.hertz.load());
    s.lastrefreshus = due;
    if (due > now)
        std::this_thread::sleep_for(microseconds(due - now));
}

static const PLATWINDOWBACKEND sdlwindowbackend = {
    "sdl", hookcreate, hookdestroy, hookplace, hookshow, hookcursor, nullptr,
};
static const PLATDISPLAYBACKEND sdldisplaybackend = {"sdl", hookpresent, hookwaitpresent};

// ---------------------------------------------------------------- events

static void keyevent(const SDL_KeyboardEvent &k)
{
    int extended = 0;
    int scan = platsdltopcscan((int)k.keysym.scancode, &extended);
    if (scan != 0)
        platkeyevent(scan, extended, k.type == SDL_KEYDOWN, 1);
}

// The pointer in the picture's coordinates (the renderer has taken out the
// window's scaling), kept inside the picture.
static void mouseevent(SDLSTATESTRUCT &s, int x, int y)
{
    if (s.picturew <= 0)
        return;
    x = x < 0 ? 0 : x >= s.picturew ? s.picturew - 1 : x;
    y = y < 0 ? 0 : y >= s.pictureh ? s.pictureh - 1 : y;
    platmouseevent(x, y, s.buttons);
}

static int buttonbit(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

static void closebox(SDLSTATESTRUCT &s)
{
    PLATHWND window = shownwindow(s);
    if (window != 0)
        platnullclosebox(window);
}

// The window lost, told to the program's window as its close box (and
// said once).
static void tellloss(SDLSTATESTRUCT &s, PLATHWND window)
{
    if (s.losstold.exchange(1) == 0)
        fprintf(stderr, "SDL: the window was destroyed by another program: the game ends as from its close box\n");
    if (window != 0)
        platnullclosebox(window);
}

// A click in the window makes the program the one the user works in, as a
// desktop's click does: a window hidden and shown again by another program
// (another desktop and back) under a pointer that did not move has no
// keyboard focus until the pointer leaves it and comes back, and the
// program, switched away from, dropped every click until then.
static void clickactivate(SDLSTATESTRUCT &s)
{
    if (platforegroundwindow() != 0 || s.window == nullptr || s.windowgone.load())
        return;
    SDL_SetWindowInputFocus(s.window);
    s.focused = 1;
    platnullactivate(1);
}

static void windowevent(SDLSTATESTRUCT &s, const SDL_WindowEvent &w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        closebox(s);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        s.focused = 1;
        platnullactivate(1);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Only a window the user had switched to can be switched away from.
        if (s.focused) {
            s.focused = 0;
            platnullactivate(0);
        }
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (w.data1 != s.placedx || w.data2 != s.placedy)
            s.moved = 1;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        s.eventw = w.data1;
        s.eventh = w.data2;
        s.dirty.store(1);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        s.exposed = 1;
        s.dirty.store(1);
        break;
    default:
        break;
    }
}

// The display's own events: a window destroyed by another program is known
// from the server's word of it, before the next draw into it.
static void systemevent(SDLSTATESTRUCT &s, const SDL_SysWMmsg *msg)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    unsigned long window = s.xwindow.load();
    if (msg != nullptr && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify &&
        window != 0 && msg->msg.x11.event.xdestroywindow.window == window)
        s.windowgone.store(1);
#else
    (void)s, (void)msg;
#endif
}

static void handle(SDLSTATESTRUCT &s, const SDL_Event &e)
{
    switch (e.type) {
    case SDL_SYSWMEVENT:
        systemevent(s, e.syswm.msg);
        break;
    case SDL_QUIT:
        closebox(s);
        break;
    case SDL_WINDOWEVENT:
        windowevent(s, e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        keyevent(e.key);
        break;
    case SDL_MOUSEMOTION:
        mouseevent(s, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            clickactivate(s);
            s.buttons |= buttonbit(e.button.button);
        }
        else
            s.buttons &= ~buttonbit(e.button.button);
        mouseevent(s, e.button.x, e.button.y);
        break;
    default:
        sdljoyevent(e);
        break;
    }
}

// The X server went away (killed, or the session ended) under a window:
// nothing can be shown or asked any more. Xlib's own handler calls exit()
// on every thread that meets the broken connection, the drawing one and
// this one at once, and their exit functions (the window's close, this
// thread's join) then wait for each other for ever at full processor,
// deaf to SIGTERM. The first thread to meet it says so and ends the
// program with a failure status, running only what was asked to run at
// such an end (the sound driver finishes its file); any other waits for
// that end.
static int displaylost(void *)
{
    static std::atomic<int> once{0};
    if (once.exchange(1) != 0)
        for (;;)
            pause();
    static const char text[] = "SDL: the connection to the display is lost: the program ends\n";
    if (write(2, text, sizeof text - 1) < 0) {
        // Nothing more to say: the status tells.
    }
    quick_exit(1);
}

#if defined(SDL_VIDEO_DRIVER_X11)
using XERRORHANDLER = int (*)(Display *, XErrorEvent *);
static XERRORHANDLER xerrorbefore;
// SDL's Xlib, for the question below.
static Display *(*xopendisplay)(const char *);
static char *(*xdisplaystring)(Display *);
static Status (*xgetgeometry)(Display *, Drawable, Window *, int *, int *, unsigned *, unsigned *, unsigned *,
                              unsigned *);
static int (*xclosedisplay)(Display *);
static thread_local Display *asking; // this thread's connection of the question

// Whether the window still stands on the server: 1, 0 when it is gone, -1
// when the server cannot be asked. Asked over a connection of its own, as
// an error handler may send nothing on the connection that brought the
// error; that connection's own error (no such window) is its answer.
static int windowstands(const char *display, unsigned long window)
{
    if (xopendisplay == nullptr || xgetgeometry == nullptr || xclosedisplay == nullptr)
        return -1;
    Display *other = xopendisplay(display);
    if (other == nullptr)
        return -1;
    asking = other;
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    int stands = xgetgeometry(other, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
    asking = nullptr;
    xclosedisplay(other);
    return stands;
}

static int passon(Display *display, XErrorEvent *e)
{
    SDLSTATESTRUCT &s = sdl();
    if (xerrorbefore == nullptr)
        return 0;
    if (std::this_thread::get_id() == s.threadid) {
        std::lock_guard<std::mutex> hold(s.lock);
        s.running.store(0);
        s.changed.notify_all();
    }
    return xerrorbefore(display, e);
}

// The first error met while the window was being made, before its number
// was known: judged once it is (windowmade).
static std::mutex heldlock;
static XErrorEvent held;
static int holding;

// An error of a request. The window destroyed by another client (xdotool
// windowclose) makes SDL's requests fail, not only those naming the window:
// its drawing, its wake-up messages, questions about what stood in it. So an
// error that finds the window gone from the server is noted and taken as the
// close box (windowgone), and every error after it is expected, whatever its
// request. One met while the window is being made, before its number is
// known, is held until it is (windowmade). An error while the window stands
// (or before the program has one) goes to the handler that was there before,
// Xlib's own, which names it and ends the program (passon); nothing then
// waits for this thread, which runs the program's exit functions.
static int xerror(Display *display, XErrorEvent *e)
{
    if (display == asking)
        return 0;
    SDLSTATESTRUCT &s = sdl();
    if (s.windowgone.load())
        return 0;
    unsigned long window = s.xwindow.load();
    if (window == 0 && s.making.load()) {
        std::lock_guard<std::mutex> hold(heldlock);
        if (!holding) {
            held = *e;
            holding = 1;
        }
        return 0;
    }
    if (window != 0 && xdisplaystring != nullptr && windowstands(xdisplaystring(display), window) == 0) {
        s.windowgone.store(1);
        return 0;
    }
    return passon(display, e);
}

static void windowmade(SDLSTATESTRUCT &s)
{
    XErrorEvent e;
    {
        std::lock_guard<std::mutex> hold(heldlock);
        s.making.store(0);
        if (!holding)
            return;
        holding = 0;
        e = held;
    }
    unsigned long window = s.xwindow.load();
    if (s.windowgone.load() ||
        (window != 0 && xdisplaystring != nullptr && windowstands(xdisplaystring(e.display), window) == 0)) {
        s.windowgone.store(1);
        return;
    }
    passon(e.display, &e);
}

// Set before SDL starts, in the Xlib SDL is to load (the one copy in the
// process): SDL puts its own handler over it, which hands every error on
// to it, and gives it back as it ends, when the connections it closes
// bring the errors of their last requests. Set after SDL, it would be
// replaced there by Xlib's own, which ends the program with status 1.
static void catchwindowloss(void)
{
    const char *display = getenv("DISPLAY");
    if (display == nullptr || display[0] == 0)
        return;
    sdl().displayname = display;
    void *xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL); // kept: its handler is this file's
    if (xlib == nullptr)
        return;
    xopendisplay = reinterpret_cast<decltype(xopendisplay)>(dlsym(xlib, "XOpenDisplay"));
    xdisplaystring = reinterpret_cast<decltype(xdisplaystring)>(dlsym(xlib, "XDisplayString"));
    xgetgeometry = reinterpret_cast<decltype(xgetgeometry)>(dlsym(xlib, "XGetGeometry"));
    xclosedisplay = reinterpret_cast<decltype(xclosedisplay)>(dlsym(xlib, "XCloseDisplay"));
    auto seterror = reinterpret_cast<XERRORHANDLER (*)(XERRORHANDLER)>(dlsym(xlib, "XSetErrorHandler"));
    if (seterror != nullptr) {
        XERRORHANDLER before = seterror(xerror);
        if (before != xerror)
            xerrorbefore = before;
    }
}

// Asked by a thread that waits for the backend's: whether the window is
// gone from the display.
static int windowlost(SDLSTATESTRUCT &s)
{
    unsigned long window = s.xwindow.load();
    return window != 0 && !s.displayname.empty() && windowstands(s.displayname.c_str(), window) == 0;
}
#else
static void catchwindowloss(void)
{
}

static int windowlost(SDLSTATESTRUCT &)
{
    return 0;
}

static void windowmade(SDLSTATESTRUCT &s)
{
    s.making.store(0);
}
#endif

// SDL reaches X through its own copy of Xlib, loaded privately: the
// handler is set through that library, once SDL has loaded it.
static void catchdisplayloss(void)
{
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || strcmp(driver, "x11") != 0)
        return;
    void *xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    using HANDLER = int (*)(void *);
    auto sethandler = reinterpret_cast<HANDLER (*)(HANDLER)>(dlsym(xlib, "XSetIOErrorHandler"));
    if (sethandler != nullptr)
        sethandler(displaylost);
    dlclose(xlib); // SDL keeps it loaded
    // Xlib writes to its socket without asking the system to hold back
    // SIGPIPE: a request sent after the server has gone fails, and reaches
    // the handler above, only because the program set SIGPIPE aside at its
    // start (openstandardstreams).
}

static void threadmain(void)
{
    SDLSTATESTRUCT &s = sdl();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The program ends through its own exit: a signal or the last window's
    // close comes as SDL_QUIT, which is the close box.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    catchwindowloss();
    int ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
    if (ok) {
        catchdisplayloss();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    uint32_t wakeevent = ok ? SDL_RegisterEvents(1) : (uint32_t)-1;
    // A window must be possible, on a screen someone sees: SDL's drivers
    // that draw into memory do not count.
    const char *driver = ok ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver != nullptr && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) {
        SDL_SetError("no display (SDL's %s video driver)", driver);
        ok = 0;
    }
    if (ok && wakeevent != (uint32_t)-1) {
        // And a picture drawn in it: a screen of a depth that no renderer
        // draws on (an X server of 256 colours) gives windows that would
        // stay empty.
        SDL_Window *probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        ok = probe != nullptr;
        if (probe != nullptr) {
            SDL_Renderer *renderer = makerenderer(probe);
            if (renderer != nullptr) {
                keepgldrivers();
                SDL_DestroyRenderer(renderer);
            } else {
                SDL_SetError("no renderer draws on this display (%s)", std::string(SDL_GetError()).c_str());
            }
            ok = renderer != nullptr;
            SDL_DestroyWindow(probe);
        }
    } else {
        ok = 0;
    }
    if (!ok)
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.wakeevent = wakeevent;
        s.started = ok ? 1 : -1;
        if (ok)
            s.running.store(1);
        s.changed.notify_all();
    }
    if (!ok) {
        SDL_Quit();
        return;
    }
    SDL_StopTextInput(); // keys come as scan codes; the platform makes the characters
    sdljoystart();
    for (;;) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 20)) {
            if (e.type != s.wakeevent)
                handle(s, e);
            while (SDL_PollEvent(&e))
                if (e.type != s.wakeevent)
                    handle(s, e);
        }
        runwork(s);
        if (s.windowgone.load() && shownwindow(s) != s.closedwindow) {
            s.closedwindow = shownwindow(s);
            tellloss(s, s.closedwindow);
        }
        int drawnow, stop;
        {
            std::lock_guard<std::mutex> hold(s.lock);
            drawnow = s.dirty.exchange(0) || s.capturewanted;
            stop = s.stop;
        }
        if (stop)
            break;
        if (drawnow)
            draw(s);
    }
    {
        // Nothing waits for work not begun any more: it is dropped (its
        // waiters have gone on, and what it would change is theirs).
        std::lock_guard<std::mutex> hold(s.lock);
        s.running.store(0);
        s.work.clear();
        s.changed.notify_all();
    }
    sdljoystop();
    int gone = s.windowgone.load();
    closewindow(s);
    s.windows.clear();
    s.styles.clear();
    s.shown.store(0);
    // SDL's end destroys the windows it still has, the gone one too.
    if (!gone)
        SDL_Quit();
    std::lock_guard<std::mutex> hold(s.lock);
    s.ended = 1;
    s.changed.notify_all();
}

// The sanitisers' suppressions for the libraries under this backend, built
// into every program that has it. Whole libraries only, never our own code:
// what D-Bus (which SDL opens for the screen saver and input methods) keeps
// for the life of the process is not ours to free, nor what SDL keeps of
// an audio driver it tried while opening the sound device (seen now and
// then on a loaded machine without a sound card, allocated inside SDL);
// and the locks that Mesa's GL drivers share with their own worker
// threads are theirs.
extern "C" const char *__lsan_default_suppressions(void)
{
    return "leak:libdbus-1.so\n"
           "leak:libSDL2-2.0.so\n";
}

extern "C" const char *__tsan_default_suppressions(void)
{
    return "called_from_lib:_dri.so\n"
           "race:_dri.so\n";
}

static void stopatexit(void)
{
    platsdlstop();
}

int platsdlstart(void)
{
    SDLSTATESTRUCT &s = sdl();
    if (s.running.load())
        return 1;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.started = 0;
        s.stop = 0;
        s.ended = 0;
        s.dirty.store(0);
        s.capturewanted = 0;
    }
    if (!platstartthread(&s.thread, threadmain)) {
        fprintf(stderr, "SDL: the system gives no thread for the window\n");
        return 0;
    }
    {
        std::unique_lock<std::mutex> hold(s.lock);
        s.threadid = s.thread.get_id();
        s.changed.wait(hold, [&] { return s.started != 0; });
    }
    if (s.started < 0) {
        s.thread.join();
        return 0;
    }
    static int registered;
    if (!registered) {
        registered = 1;
        atexit(stopatexit);
    }
    platwindowbackend = &sdlwindowbackend;
    platdisplaybackend = &sdldisplaybackend;
    return 1;
}

void platsdlstop(void)
{
    SDLSTATESTRUCT &s = sdl();
    // On the backend's own thread (the program's exit begun there) there
    // is nothing to join: the thread ends with the program.
    if (!s.thread.joinable() || std::this_thread::get_id() == s.threadid)
        return;
    if (platwindowbackend == &sdlwindowbackend)
        platwindowbackend = &platwindownull;
    if (platdisplaybackend == &sdldisplaybackend)
        platdisplaybackend = &platdisplaynull;
    std::unique_lock<std::mutex> hold(s.lock);
    s.stop = 1;
    if (s.running.load())
        wake(s);
    // A thread stuck in a draw into a lost window, or at the program's
    // stop, is left where it is: the process ends without it.
    WAITSTRUCT w;
    while (!s.ended) {
        s.changed.wait_for(hold, std::chrono::milliseconds(50));
        if (s.ended)
            break;
        hold.unlock();
        int givenup = stuck(s, w);
        hold.lock();
        if (givenup && !s.ended) {
            fprintf(stderr, "SDL: the window's thread is stuck in the display library: it is left behind\n");
            s.thread.detach();
            s.threadid = std::thread::id();
            return;
        }
    }
    hold.unlock();
    s.thread.join();
    s.threadid = std::thread::id();
}

int platsdlrunning(void)
{
    return sdl().running.load();
}

// ---------------------------------------------------------------- tests

int platsdlcapture(PLATSDLCAPTURESTRUCT *out)
{
    SDLSTATESTRUCT &s = sdl();
    std::unique_lock<std::mutex> hold(s.lock);
    if (!s.running.load())
        return 0;
    s.capturewanted = 1;
    wake(s);
    if (!s.changed.wait_for(hold, std::chrono::seconds(10), [&] { return s.capturewanted == 0; }))
        return 0;
    *out = std::move(s.capture);
    return !out->pixels.empty();
}

// Pushes e into SDL's queue from the backend's thread and handles the
// queue there, so that e has been handled when this returns.
static void pushandwait(SDL_Event e)
{
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        SDL_PushEvent(&e);
        SDL_Event next;
        while (SDL_PollEvent(&next))
            if (next.type != s.wakeevent)
                handle(s, next);
    });
}

void platsdlpushkey(int sdlscan, int down, int repeat)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = (uint8_t)repeat;
    e.key.keysym.scancode = (SDL_Scancode)sdlscan;
    e.key.keysym.sym = SDL_GetKeyFromScancode((SDL_Scancode)sdlscan);
    pushandwait(e);
}

void platsdlpushpointer(int x, int y, int button, int down)
{
    SDL_Event e{};
    uint32_t window = 0;
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        window = s.window != nullptr ? SDL_GetWindowID(s.window) : 0;
    });
    if (button == 0) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.button = (uint8_t)button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    pushandwait(e);
}

void platsdlpushclose(void)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        e.window.windowID = s.window != nullptr ? SDL_GetWindowID(s.window) : 0;
    });
    pushandwait(e);
}

void platsdlpushfocus(int gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        e.window.windowID = s.window != nullptr ? SDL_GetWindowID(s.window) : 0;
    });
    pushandwait(e);
}

void platsdlpushcontrolleraxis(int id, int axis, int value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = (uint8_t)axis;
    e.caxis.value = (int16_t)value;
    int instance = -1;
    onthread([&] { instance = sdljoyinstance(id); });
    e.caxis.which = instance;
    pushandwait(e);
}

void platsdlstalldraws(void)
{
    SDLSTATESTRUCT &s = sdl();
    s.stalldraws.store(1);
    hookpresent();
    while (!s.stalled.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int platsdlpushxerror(int request, int code, int namingwindow)
{
    int handed = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    onthread([&] {
        SDLSTATESTRUCT &s = sdl();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (s.window == nullptr || !SDL_GetWindowWMInfo(s.window, &info) || info.subsystem != SDL_SYSWM_X11)
            return;
        XErrorEvent e{};
        e.type = 0; // X_Error
        e.display = info.info.x11.display;
        e.resourceid = namingwindow ? s.xwindow.load() : 0;
        e.error_code = (unsigned char)code;
        e.request_code = (unsigned char)request;
        xerror(e.display, &e);
        handed = 1;
    });
#else
    (void)request, (void)code, (void)namingwindow;
#endif
    return handed;
}
