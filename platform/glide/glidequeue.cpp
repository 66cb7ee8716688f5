// The drawing backend's worker threads and their queue: a ring of set-up
// triangles that the caller fills and every worker reads whole, each
// drawing its own rows. The caller is whichever thread calls the card at
// the time (the card's entry points are called one at a time).
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/glide/glidequeue.h"

namespace {

// Triangles the ring holds; the caller waits for the slowest worker when
// it is full.
constexpr uint64_t RING = 1024;
// Triangles written before the workers are told of them.
constexpr uint64_t BATCH = 8;
// The most workers started beside the caller, which draws a share too.
constexpr int MAXWORKERS = 3;
// Polls of the counters before a thread sleeps: triangles come every few
// microseconds while a frame is drawn, too often to sleep between them.
constexpr int SPINS = 2000;

struct alignas(64) WORKERSTRUCT {
    std::atomic<uint64_t> done{0}; // triangles this worker has finished
    std::thread thread;
};

struct QUEUESTRUCT {
    int workers = 0; // 0: not started
    std::unique_ptr<GLIDETRIANGLESTRUCT[]> ring;
    std::unique_ptr<WORKERSTRUCT[]> worker;
    uint64_t written = 0; // caller only: triangles put in the ring
    alignas(64) std::atomic<uint64_t> published{0};
    std::atomic<int> stopping{0};
    std::atomic<int> sleepers{0};      // workers waiting for triangles
    std::atomic<int> callerwaiting{0}; // the caller waits for the workers
    std::atomic<uint64_t> waittarget{0}; // until each has done this many
    std::mutex lock;
    std::condition_variable work, progress;
    int lfblocks = 0; // caller only
};

QUEUESTRUCT queue;

inline void pause(void)
{
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// The rows of a triangle that worker w owns. Rows go in blocks of
// GLIDEQUEUE_BANDROWS, dealt out in turn: two blocks to each worker, then
// one to the caller (w == workers), which also sets every triangle up.
void drawband(const GLIDETRIANGLESTRUCT &t, int w, int workers)
{
    const int64_t rows = GLIDEQUEUE_BANDROWS, cycle = (2 * workers + 1) * rows;
    const int64_t from = 2 * w * rows, to = from + (w < workers ? 2 : 1) * rows - 1;
    for (int64_t c = t.first / cycle * cycle; c <= t.last; c += cycle)
        glidetrianglerows(t, c + from, c + to);
}

void workerloop(int w)
{
    QUEUESTRUCT &q = queue;
    WORKERSTRUCT &me = q.worker[w];
    uint64_t mine = me.done.load(std::memory_order_relaxed);
    int idle = 0;
    for (;;) {
        uint64_t ready = q.published.load(std::memory_order_acquire);
        if (ready == mine) {
            if (q.stopping.load(std::memory_order_acquire))
                return;
            if (++idle < SPINS) {
                pause();
                continue;
            }
            idle = 0;
            q.sleepers.fetch_add(1);
            {
                std::unique_lock<std::mutex> hold(q.lock);
                q.work.wait(hold, [&] { return q.published.load() != mine || q.stopping.load(); });
            }
            q.sleepers.fetch_sub(1);
            continue;
        }
        idle = 0;
        while (mine < ready) {
            drawband(q.ring[mine % RING], w, q.workers);
            mine++;
            me.done.store(mine);
            if (q.callerwaiting.load() && mine >= q.waittarget.load()) {
                std::lock_guard<std::mutex> hold(q.lock);
                q.progress.notify_all();
            }
        }
    }
}

// Tells the workers of every triangle written.
void publish(void)
{
    QUEUESTRUCT &q = queue;
    if (q.published.load(std::memory_order_relaxed) == q.written)
        return;
    q.published.store(q.written);
    if (q.sleepers.load() > 0) {
        std::lock_guard<std::mutex> hold(q.lock);
        q.work.notify_all();
    }
}

bool alldone(uint64_t target)
{
    for (int w = 0; w < queue.workers; w++)
        if (queue.worker[w].done.load() < target)
            return false;
    return true;
}

// Waits until every worker has finished the first target triangles.
void waitfor(uint64_t target)
{
    QUEUESTRUCT &q = queue;
    for (int i = 0; i < SPINS; i++) {
        if (alldone(target))
            return;
        pause();
    }
    q.waittarget.store(target);
    q.callerwaiting.store(1);
    {
        std::unique_lock<std::mutex> hold(q.lock);
        q.progress.wait(hold, [&] { return alldone(target); });
    }
    q.callerwaiting.store(0);
}

int wantedworkers(void)
{
    int asked = glidestandin.workers;
    if (asked >= 0)
        return std::min(asked, MAXWORKERS);
    unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : (int)std::min<unsigned>(cores - 1, MAXWORKERS);
}

void start(int n)
{
    QUEUESTRUCT &q = queue;
    q.ring = std::make_unique<GLIDETRIANGLESTRUCT[]>(RING);
    q.worker = std::make_unique<WORKERSTRUCT[]>((size_t)n);
    q.written = 0;
    q.published.store(0);
    q.stopping.store(0);
    q.workers = n;
    for (int w = 0; w < n; w++)
        q.worker[w].thread = std::thread(workerloop, w);
}

// Ends the workers when the library is unloaded or the program ends.
struct STOPATEXIT {
    ~STOPATEXIT() { glidequeuestop(); }
} stopatexit;

} // namespace

int glidequeuetriangle(const GLIDETRIANGLESTRUCT &t)
{
    QUEUESTRUCT &q = queue;
    if (q.lfblocks > 0)
        return 0;
    if (q.workers == 0) {
        int n = wantedworkers();
        if (n == 0)
            return 0;
        start(n);
    }
    if (q.written >= RING) {
        uint64_t free = q.written - RING + 1; // the slot to write is free once this many are done
        if (!alldone(free)) {
            publish();
            waitfor(free);
        }
    }
    q.ring[q.written % RING] = t;
    q.written++;
    // A tall triangle goes to the workers at once; small ones in batches.
    if (q.written - q.published.load(std::memory_order_relaxed) >= BATCH || t.last - t.first >= 64)
        publish();
    // The caller draws its own rows now.
    drawband(t, q.workers, q.workers);
    return 1;
}

void glidequeuewait(void)
{
    QUEUESTRUCT &q = queue;
    if (q.workers == 0)
        return;
    publish();
    waitfor(q.written);
}

void glidequeuesync(int entry)
{
    switch (entry) {
    // Triangles, and render state that a queued triangle has taken its own
    // copy of (its pipeline) or never reads.
    case GLIDE_grDrawTriangle:
    case GLIDE_grAADrawTriangle:
    case GLIDE_grColorCombine:
    case GLIDE_grAlphaCombine:
    case GLIDE_grAlphaBlendFunction:
    case GLIDE_grCullMode:
    case GLIDE_grTexFilterMode:
    case GLIDE_grTexClampMode:
    case GLIDE_grTexMipMapMode:
    case GLIDE_grTexLodBiasValue:
    case GLIDE_grTexCombine:
    case GLIDE_grTexCombineFunction:
    case GLIDE_grTexSource: // moves texture memory only through glidetexturesize, which waits
    case GLIDE_grChromakeyMode:
    case GLIDE_grChromakeyValue:
    case GLIDE_grAlphaTestFunction:
    case GLIDE_grAlphaTestReferenceValue:
    case GLIDE_grDepthBufferMode:
    case GLIDE_grDepthBufferFunction:
    case GLIDE_grDepthMask:
    case GLIDE_grDepthBiasLevel:
    case GLIDE_grFogColorValue:
    case GLIDE_grFogMode:
    case GLIDE_grClipWindow:
    case GLIDE_grRenderBuffer:
    case GLIDE_grDitherMode:
    case GLIDE_grHints:
    case GLIDE_grGammaCorrectionValue:
    case GLIDE_grTexCalcMemRequired:
    case GLIDE_grTexMinAddress:
    case GLIDE_grTexMaxAddress:
        return;
    default:
        glidequeuewait();
    }
}

void glidequeuestop(void)
{
    QUEUESTRUCT &q = queue;
    if (q.workers == 0)
        return;
    glidequeuewait();
    {
        std::lock_guard<std::mutex> hold(q.lock);
        q.stopping.store(1);
        q.work.notify_all();
    }
    for (int w = 0; w < q.workers; w++)
        q.worker[w].thread.join();
    q.workers = 0;
    q.worker.reset();
    q.ring.reset();
}

int glidequeueworkers(void)
{
    return queue.workers;
}

void glidequeuelock(int change)
{
    QUEUESTRUCT &q = queue;
    if (change == 0)
        q.lfblocks = 0;
    else if (change > 0)
        q.lfblocks++;
    else if (q.lfblocks > 0)
        q.lfblocks--;
}
