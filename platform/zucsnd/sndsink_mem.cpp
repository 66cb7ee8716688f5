// The discard sink (frames pulled at the clock's pace and dropped) and the
// capture sink (frames kept in memory for tests).
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/zucsnd/sndsink.h"

static int discardopen(const SNDSINKFORMAT *)
{
    return 1;
}
static void discardwrite(const void *, int)
{
}
static void discardclose(void)
{
}
const SNDSINKSTRUCT snddiscardsink = {"discard", discardopen, discardwrite, discardclose};

// Kept until cleared, across stops and starts, so a test sees all a run
// mixed; bounded so that a forgotten capture cannot eat the machine.
static std::mutex capturelock;
static std::vector<uint8_t> captured;
static const size_t CAPTURE_MAX = 64u << 20;

static void capturewrite(const void *bytes, int count)
{
    std::lock_guard<std::mutex> hold(capturelock);
    size_t n = (size_t)count;
    if (captured.size() + n > CAPTURE_MAX)
        n = CAPTURE_MAX - captured.size();
    captured.insert(captured.end(), (const uint8_t *)bytes, (const uint8_t *)bytes + n);
}
const SNDSINKSTRUCT sndcapturesink = {"capture", discardopen, capturewrite, discardclose};

int64_t sndcapturecopy(void *out, int64_t offset, int64_t max)
{
    std::lock_guard<std::mutex> hold(capturelock);
    if (offset < 0 || max <= 0 || (uint64_t)offset >= captured.size())
        return 0;
    int64_t n = (int64_t)captured.size() - offset;
    if (n > max)
        n = max;
    memcpy(out, captured.data() + offset, (size_t)n);
    return n;
}

void sndcaptureclear(void)
{
    std::lock_guard<std::mutex> hold(capturelock);
    captured.clear();
    captured.shrink_to_fit();
}
