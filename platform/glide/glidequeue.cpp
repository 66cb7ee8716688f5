// The drawing backend's worker threads and their batches of triangles: the
// caller adds to a batch, and the threads that draw it share its blocks of
// rows out among themselves. The caller is
// whichever thread calls the card at the time (the card's entry points are
// called one at a time).
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/glide/glidequeue.h"
#include "platform/thread.h"

namespace {

// Triangles held before the workers start on them while the caller sets
// up the next ones.
constexpr size_t BATCH = 256;
// The most workers started beside the caller, which draws too.
constexpr int MAXWORKERS = 3;

// Triangles, and for each block of rows the ones that reach it, in order.
struct BATCHSTRUCT {
    std::vector<GLIDETRIANGLESTRUCT> triangle;
    std::vector<std::vector<uint32_t>> block;
    int blocks = 0; // blocks reached, from the top
};

struct QUEUESTRUCT {
    int workers = 0; // 0: not started
    std::vector<std::thread> thread;
    // Two batches: the caller fills one while the other may be drawn. A
    // batch being drawn is read by every thread and written by none.
    BATCHSTRUCT batch[2];
    int filling = 0;
    uint32_t started = 0;  // the drawing last started (caller only)
    uint32_t finished = 0; // the drawing last finished (caller only)
    // The blocks taken: the drawing's number in the top half, the next
    // block in the bottom half.
    std::atomic<uint64_t> claim{0};
    std::mutex lock;
    std::condition_variable work, idle;
    // Under the lock.
    uint32_t drawing = 0; // the number of the latest drawing
    const BATCHSTRUCT *drawn = nullptr;
    int drawnblocks = 0;
    int active = 0; // workers inside a drawing
    bool stopping = false;
    int lfblocks = 0; // caller only
};

QUEUESTRUCT queue;

// Takes the next block of the given drawing and draws it, until none is
// left.
// A thread that comes late to a drawing may find the batch filled again:
// it reads no more of it than the blocks it had when the drawing started,
// and those only once it holds one.
void drawblocks(uint32_t drawing, const BATCHSTRUCT &b, int blocks)
{
    QUEUESTRUCT &q = queue;
    uint64_t c = q.claim.load();
    for (;;) {
        if ((uint32_t)(c >> 32) != drawing || (int64_t)(c & 0xFFFFFFFFu) >= blocks)
            return;
        if (!q.claim.compare_exchange_weak(c, c + 1))
            continue;
        int64_t k = (int64_t)(c & 0xFFFFFFFFu);
        for (uint32_t i : b.block[(size_t)k])
            glidetrianglerows(b.triangle[i], k * GLIDEQUEUE_BLOCKROWS, k * GLIDEQUEUE_BLOCKROWS + GLIDEQUEUE_BLOCKROWS - 1);
        c = q.claim.load();
    }
}

void workerloop(void)
{
    QUEUESTRUCT &q = queue;
    std::unique_lock<std::mutex> hold(q.lock);
    uint32_t seen = q.drawing;
    for (;;) {
        q.work.wait(hold, [&] { return q.stopping || q.drawing != seen; });
        if (q.stopping)
            return;
        seen = q.drawing;
        const BATCHSTRUCT *b = q.drawn;
        int blocks = q.drawnblocks;
        q.active++;
        hold.unlock();
        drawblocks(seen, *b, blocks);
        hold.lock();
        if (--q.active == 0)
            q.idle.notify_all();
    }
}

// Helps the workers with the drawing under way, waits for its last blocks
// and empties its batch.
void finishdrawing(void)
{
    QUEUESTRUCT &q = queue;
    if (q.finished == q.started)
        return;
    BATCHSTRUCT &b = q.batch[q.filling ^ 1];
    drawblocks(q.started, b, b.blocks);
    {
        // Every block is taken; the workers still inside finish theirs.
        std::unique_lock<std::mutex> hold(q.lock);
        q.idle.wait(hold, [&] { return q.active == 0; });
    }
    for (int k = 0; k < b.blocks; k++)
        b.block[(size_t)k].clear();
    b.blocks = 0;
    b.triangle.clear();
    q.finished = q.started;
}

// Starts the workers on the batch being filled, once the one before is
// drawn; the caller fills the other. Unless in the background, the caller
// draws too and returns when all is drawn.
void drawbatch(bool background)
{
    QUEUESTRUCT &q = queue;
    finishdrawing();
    BATCHSTRUCT &b = q.batch[q.filling];
    if (b.triangle.empty())
        return;
    {
        std::lock_guard<std::mutex> hold(q.lock);
        q.started = ++q.drawing;
        q.drawn = &b;
        q.drawnblocks = b.blocks;
        q.claim.store((uint64_t)q.started << 32);
    }
    q.work.notify_all();
    q.filling ^= 1;
    if (!background)
        finishdrawing();
}

int wantedworkers(void)
{
    int asked = glidestandin.workers;
    if (asked >= 0)
        return std::min(asked, MAXWORKERS);
    unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : (int)std::min<unsigned>(cores - 1, MAXWORKERS);
}

// As many workers as the system gives, up to n: the caller draws what
// they do not. The number started.
int start(int n)
{
    QUEUESTRUCT &q = queue;
    q.stopping = false;
    for (int w = 0; w < n; w++) {
        std::thread worker;
        if (!platstartthread(&worker, workerloop))
            break;
        q.thread.push_back(std::move(worker));
    }
    q.workers = (int)q.thread.size();
    return q.workers;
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
        if (n == 0 || start(n) == 0)
            return 0;
    }
    BATCHSTRUCT &b = q.batch[q.filling];
    uint32_t index = (uint32_t)b.triangle.size();
    b.triangle.push_back(t);
    int64_t first = t.first / GLIDEQUEUE_BLOCKROWS, last = t.last / GLIDEQUEUE_BLOCKROWS;
    if ((size_t)last >= b.block.size())
        b.block.resize((size_t)last + 1);
    for (int64_t k = first; k <= last; k++)
        b.block[(size_t)k].push_back(index);
    b.blocks = std::max(b.blocks, (int)last + 1);
    if (b.triangle.size() >= BATCH)
        drawbatch(true);
    return 1;
}

void glidequeuewait(void)
{
    if (queue.workers != 0)
        drawbatch(false);
}

void glidequeuetexels(uint32_t start, uint32_t end)
{
    for (const BATCHSTRUCT &b : queue.batch)
        for (const GLIDETRIANGLESTRUCT &t : b.triangle)
            if (t.pipe.textured && t.pipe.source.level[0].offset < end && start < t.pipe.source.end) {
                glidequeuewait();
                return;
            }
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
    case GLIDE_grTexDownloadMipMap: // waits for what it overwrites (glidequeuetexels)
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
    drawbatch(false);
    {
        std::lock_guard<std::mutex> hold(q.lock);
        q.stopping = true;
    }
    q.work.notify_all();
    for (std::thread &t : q.thread)
        t.join();
    q.thread.clear();
    q.workers = 0;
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
