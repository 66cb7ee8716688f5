// Test support: an in-process loopback pair of link transports. What one
// end sends, the other receives: typed messages whole, in order (a 2-byte
// receive reads the next message's type and leaves it; any other receive
// takes the message's body after the type; skip drops it), and input
// records as a byte stream.
#ifndef GAME_RECORDS_LINKTEST_H
#define GAME_RECORDS_LINKTEST_H

#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "game/records/link.h"

struct LOOPBACKSTRUCT {
    std::mutex lock;
    std::deque<std::vector<uint8_t>> messages[2]; // [the receiving end]
    std::deque<uint8_t> input[2];
    int failed = 0;
    int sendlimit = -1; // bytes each send accepts (-1 all)
};

struct LOOPBACKEND {
    LOOPBACKSTRUCT *pair;
    int side;
};

inline int loopstatus(void *context)
{
    LOOPBACKEND *e = (LOOPBACKEND *)context;
    std::lock_guard<std::mutex> hold(e->pair->lock);
    return e->pair->failed;
}

inline int loopsend(void *context, int channel, const void *buffer, int length)
{
    LOOPBACKEND *e = (LOOPBACKEND *)context;
    LOOPBACKSTRUCT *p = e->pair;
    std::lock_guard<std::mutex> hold(p->lock);
    if (p->failed || length <= 0)
        return 0;
    if (p->sendlimit >= 0 && length > p->sendlimit)
        return p->sendlimit; // a short transfer: nothing usable arrives
    const uint8_t *b = (const uint8_t *)buffer;
    if (channel == LINKCHANNEL_MESSAGE)
        p->messages[1 - e->side].emplace_back(b, b + length);
    else
        p->input[1 - e->side].insert(p->input[1 - e->side].end(), b, b + length);
    return length;
}

inline int loopreceive(void *context, int channel, void *buffer, int length)
{
    LOOPBACKEND *e = (LOOPBACKEND *)context;
    LOOPBACKSTRUCT *p = e->pair;
    std::lock_guard<std::mutex> hold(p->lock);
    uint8_t *out = (uint8_t *)buffer;
    if (channel == LINKCHANNEL_INPUT) {
        std::deque<uint8_t> &q = p->input[e->side];
        int n = 0;
        while (n < length && !q.empty()) {
            out[n++] = q.front();
            q.pop_front();
        }
        return n;
    }
    std::deque<std::vector<uint8_t>> &q = p->messages[e->side];
    if (q.empty() || q.front().size() < 2)
        return 0;
    if (length == 2) {
        memcpy(out, q.front().data(), 2);
        return 2;
    }
    std::vector<uint8_t> m = q.front();
    q.pop_front();
    int n = (int)m.size() - 2 < length ? (int)m.size() - 2 : length;
    memcpy(out, m.data() + 2, (size_t)n);
    return n;
}

inline void loopskip(void *context, int)
{
    LOOPBACKEND *e = (LOOPBACKEND *)context;
    std::lock_guard<std::mutex> hold(e->pair->lock);
    if (!e->pair->messages[e->side].empty())
        e->pair->messages[e->side].pop_front();
}

// Makes the two ends of pair the transports of a and b.
inline void loopconnect(LOOPBACKSTRUCT *pair, LOOPBACKEND ends[2], LINKSTRUCT *a, LINKSTRUCT *b)
{
    ends[0] = {pair, 0};
    ends[1] = {pair, 1};
    a->transport = {loopstatus, loopsend, loopreceive, loopskip, &ends[0], nullptr};
    b->transport = {loopstatus, loopsend, loopreceive, loopskip, &ends[1], nullptr};
}

#endif
