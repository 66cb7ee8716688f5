// Queues over caller-owned nodes (see queue.h).
#include "lib/sys/queue.h"

#include <atomic>
#include <cstdint>

#include "lib/cmn/msg.h"
#include "lib/sys/threads.h"

// Queues made without a priority function are stacks and FIFOs. Giving every
// node the same priority keeps qposition's early stop from cutting their
// walks short.
static uint32_t defaultpriority(void *, uint32_t)
{
    // A constant also turns qinsert into qpush: no node has a priority below 0, so a new node goes
    // in front at once.
    return 0;
}

// 1 when the queue has its lock; otherwise the fatal report and 0.
static int ready(QUEUESTRUCT *queue, const char *caller)
{
    // The lock pointer is the sign of life of a queue: qinit sets it and qfree clears it. It is
    // tested before any lock is taken, since there may be none to take.
    if (queue != nullptr && queue->lock != nullptr)
        return 1;
    // The cast keeps the low 32 bits of the address, to fit %08x: 0x7ffc12345678 is printed as
    // 12345678.
    FATAL("cmn\\queue", "%s - UNINITIALIZED QUEUE %08x USED.\n", caller, (unsigned)(uintptr_t)queue);
    return 0;
}

static void addcount(QUEUESTRUCT *queue, int32_t n)
{
    // Writers hold the lock, but qlength reads without it, so the plain integer has to be accessed
    // atomically. Relaxed order is enough because nobody follows links on the strength of the
    // count.
    std::atomic_ref<int32_t>(queue->count).fetch_add(n, std::memory_order_relaxed);
}

static QUEUELINKSTRUCT *link(void *node)
{
    // The cast holds only while the link is the first member of the caller's record.
    return (QUEUELINKSTRUCT *)node;
}

static uint32_t priorityof(QUEUESTRUCT *queue, QUEUELINKSTRUCT *node)
{
    // The priority is computed afresh at each comparison and never stored. Changing it in a node
    // already linked does not move the node, and the ordered walks then stop in the wrong place.
    return queue->priority(node, queue->user);
}

// Unlinks node wherever it is; the lock is held. 1 when it was there.
static int unlink(QUEUESTRUCT *queue, QUEUELINKSTRUCT *node)
{
    // With links in one direction only, the node before has to be found by walking from the head,
    // so a removal costs time in proportion to the node's place.
    QUEUELINKSTRUCT *previous = nullptr, *current = queue->head;
    while (current != nullptr && current != node) {
        previous = current;
        current = current->next;
    }
    if (current == nullptr)
        return 0;
    if (previous != nullptr)
        previous->next = current->next;
    else
        queue->head = current->next;
    // When the last node goes, the one before it becomes the tail. If it was the only node,
    // previous is null and the queue is left with head and tail both null.
    if (queue->tail == current)
        queue->tail = previous;
    addcount(queue, -1);
    current->next = nullptr;
    // This tells a walk in progress that the next link it meant to follow may be gone. A failed
    // removal returns earlier and leaves the bit alone.
    queue->flags |= QUEUE_CHANGED;
    return 1;
}

void qinit(QUEUESTRUCT *queue, QUEUEPRIORITY priority, uint32_t user)
{
    // The old contents are overwritten without being read, so the record may start as raw memory.
    std::atomic_ref<int32_t>(queue->count).store(0, std::memory_order_relaxed);
    queue->flags = 0;
    queue->head = nullptr;
    queue->tail = nullptr;
    queue->priority = priority != nullptr ? priority : defaultpriority;
    queue->user = user;
    queue->lock = getmutex();
}

void qfree(QUEUESTRUCT *queue)
{
    if (!ready(queue, "qfree"))
        return;
    // The nodes stay linked and the count stays as it was. Clearing the pointer afterwards makes
    // later calls end in ready's report instead of using a mutex that went back to the pool.
    freemutex(queue->lock);
    queue->lock = nullptr;
}

void qpush(QUEUESTRUCT *queue, void *node)
{
    if (!ready(queue, "qpush") || node == nullptr)
        return;
    entermutex(queue->lock);
    link(node)->next = queue->head;
    queue->head = link(node);
    // A null tail means the queue was empty, so the first node is head and tail at once.
    if (queue->tail == nullptr)
        queue->tail = link(node);
    addcount(queue, 1);
    queue->flags |= QUEUE_CHANGED;
    leavemutex(queue->lock);
}

void qbottom(QUEUESTRUCT *queue, void *node)
{
    if (!ready(queue, "qbottom") || node == nullptr)
        return;
    entermutex(queue->lock);
    // The new tail must end the list, whatever its link held before.
    link(node)->next = nullptr;
    if (queue->tail != nullptr)
        queue->tail->next = link(node);
    else
        queue->head = link(node);
    queue->tail = link(node);
    addcount(queue, 1);
    queue->flags |= QUEUE_CHANGED;
    leavemutex(queue->lock);
}

void *qpop(QUEUESTRUCT *queue)
{
    if (!ready(queue, "qpop"))
        return nullptr;
    entermutex(queue->lock);
    // The bit is set even when nothing is there to pop, so an empty pop made by a visit also stops
    // its walk.
    queue->flags |= QUEUE_CHANGED;
    QUEUELINKSTRUCT *node = queue->head;
    if (node != nullptr) {
        queue->head = node->next;
        // A tail left pointing at the popped node would make the next qbottom append behind a node
        // that is no longer in the queue.
        if (queue->head == nullptr)
            queue->tail = nullptr;
        addcount(queue, -1);
        node->next = nullptr;
    }
    leavemutex(queue->lock);
    return node;
}

void *qpoplast(QUEUESTRUCT *queue)
{
    if (!ready(queue, "qpoplast"))
        return nullptr;
    entermutex(queue->lock);
    queue->flags |= QUEUE_CHANGED;
    QUEUELINKSTRUCT *node = queue->tail;
    // unlink walks the whole list to find the new tail, so this costs more than qpop. It also
    // lowers the count and clears the node's link.
    if (node != nullptr)
        unlink(queue, node);
    leavemutex(queue->lock);
    return node;
}

void qinsert(QUEUESTRUCT *queue, void *node)
{
    if (!ready(queue, "qinsert") || node == nullptr)
        return;
    entermutex(queue->lock);
    uint32_t p = priorityof(queue, link(node));
    QUEUELINKSTRUCT *previous = nullptr, *current = queue->head;
    // Strictly less, so the walk stops in front of equals: a new 5 put into 3, 5, 9 gives 3, new
    // 5, old 5, 9.
    while (current != nullptr && priorityof(queue, current) < p) {
        previous = current;
        current = current->next;
    }
    link(node)->next = current;
    if (previous != nullptr)
        previous->next = link(node);
    else
        queue->head = link(node);
    // The walk ran off the end, or the queue was empty; either way the new node is the last.
    if (current == nullptr)
        queue->tail = link(node);
    addcount(queue, 1);
    queue->flags |= QUEUE_CHANGED;
    leavemutex(queue->lock);
}

int qremove(QUEUESTRUCT *queue, void *node)
{
    if (!ready(queue, "qremove") || node == nullptr)
        return 0;
    entermutex(queue->lock);
    int removed = unlink(queue, link(node));
    leavemutex(queue->lock);
    return removed;
}

int qlength(QUEUESTRUCT *queue)
{
    if (!ready(queue, "qlength"))
        return 0;
    // The value can be out of date as soon as it is returned, unless the caller holds the queue
    // with qlock.
    return std::atomic_ref<int32_t>(queue->count).load(std::memory_order_relaxed);
}

int qposition(QUEUESTRUCT *queue, void *node)
{
    if (!ready(queue, "qposition") || node == nullptr)
        return -1;
    entermutex(queue->lock);
    // The priority is asked for before it is known whether the node is in the queue, so node must
    // be a readable record even when it is not.
    uint32_t p = priorityof(queue, link(node));
    int index = 0, found = -1;
    for (QUEUELINKSTRUCT *current = queue->head; current != nullptr; current = current->next, index++) {
        if (current == node) {
            found = index;
            break;
        }
        // Equal priorities do not stop the walk, because the node may stand behind others of its
        // own priority.
        if (priorityof(queue, current) > p)
            break;
    }
    leavemutex(queue->lock);
    return found;
}

static int64_t endpriority(QUEUESTRUCT *queue, const char *caller, int tail)
{
    if (!ready(queue, caller))
        return -1;
    entermutex(queue->lock);
    QUEUELINKSTRUCT *node = tail ? queue->tail : queue->head;
    // The wider result keeps -1 for the empty queue apart from 0xFFFFFFFF, which is a valid
    // priority.
    int64_t p = node != nullptr ? (int64_t)priorityof(queue, node) : -1;
    leavemutex(queue->lock);
    return p;
}

int64_t qlowpriority(QUEUESTRUCT *queue)
{
    return endpriority(queue, "qlowpriority", 0);
}

// The list is in ascending order, so the tail holds the highest priority.
int64_t qhighpriority(QUEUESTRUCT *queue)
{
    return endpriority(queue, "qhighpriority", 1);
}

// The finds, with the lock held by the caller.
static QUEUELINKSTRUCT *findtest(QUEUESTRUCT *queue, QUEUEFUNC test, void *argument)
{
    for (QUEUELINKSTRUCT *current = queue->head; current != nullptr; current = current->next)
        if (test(current, argument))
            return current;
    return nullptr;
}

static QUEUELINKSTRUCT *findindex(QUEUESTRUCT *queue, int n)
{
    if (n < 0)
        return nullptr;
    QUEUELINKSTRUCT *current = queue->head;
    // In a queue of two nodes, n = 1 steps once to the tail, and n = 2 steps twice and ends on
    // null.
    while (current != nullptr && n-- > 0)
        current = current->next;
    return current;
}

static QUEUELINKSTRUCT *findpriority(QUEUESTRUCT *queue, uint32_t priority)
{
    for (QUEUELINKSTRUCT *current = queue->head; current != nullptr; current = current->next) {
        uint32_t p = priorityof(queue, current);
        if (p == priority)
            return current;
        // This relies on ascending order: past a higher priority no match can follow.
        if (p > priority)
            break;
    }
    return nullptr;
}

void *qfind(QUEUESTRUCT *queue, QUEUEFUNC test, void *argument)
{
    if (!ready(queue, "qfind"))
        return nullptr;
    // The test runs under the lock. The node found is returned after the lock is let go, so
    // another thread may remove it meanwhile; enclose the call in qlock and qunlock to keep it
    // there.
    entermutex(queue->lock);
    QUEUELINKSTRUCT *node = findtest(queue, test, argument);
    leavemutex(queue->lock);
    return node;
}

void *qfindindex(QUEUESTRUCT *queue, int n)
{
    if (!ready(queue, "qfindindex"))
        return nullptr;
    entermutex(queue->lock);
    QUEUELINKSTRUCT *node = findindex(queue, n);
    leavemutex(queue->lock);
    return node;
}

void *qfindpriority(QUEUESTRUCT *queue, uint32_t priority)
{
    if (!ready(queue, "qfindpriority"))
        return nullptr;
    entermutex(queue->lock);
    QUEUELINKSTRUCT *node = findpriority(queue, priority);
    leavemutex(queue->lock);
    return node;
}

// Removes what a find gave, under the same hold of the lock as the find.
static void *fetched(QUEUESTRUCT *queue, QUEUELINKSTRUCT *node, const char *message)
{
    // The caller entered the lock and this function leaves it on each path. Only a test function
    // that itself removed the node it matched can make unlink fail here.
    if (node != nullptr && !unlink(queue, node)) {
        // The lock is let go first, because the fatal report may not come back.
        leavemutex(queue->lock);
        FATAL("cmn\\queue", "%s", message);
        return nullptr;
    }
    leavemutex(queue->lock);
    return node;
}

void *qfetch(QUEUESTRUCT *queue, QUEUEFUNC test, void *argument)
{
    if (!ready(queue, "qfetch"))
        return nullptr;
    entermutex(queue->lock);
    // The find is evaluated as an argument, after the lock was entered, so no other thread can
    // take the node between find and removal.
    return fetched(queue, findtest(queue, test, argument),
                   "qfetch - FOUND ELEMENT THAT COULD NOT BE REMOVED!");
}

void *qfetchindex(QUEUESTRUCT *queue, int n)
{
    if (!ready(queue, "qfetchindex"))
        return nullptr;
    entermutex(queue->lock);
    return fetched(queue, findindex(queue, n),
                   "qfetchindex - FOUND ELEMENT THAT COULD NOT BE REMOVED!");
}

void *qfetchnext(QUEUESTRUCT *queue, void *node, int skip)
{
    if (!ready(queue, "qfetchnext"))
        return nullptr;
    entermutex(queue->lock);
    QUEUELINKSTRUCT *current = queue->head;
    while (current != nullptr && current != node)
        current = current->next;
    // A negative skip gives null, even for a node that is in the queue.
    if (current != nullptr && skip >= 0) {
        current = current->next;
        // One step is already made, so skip counts the further ones: in 1, 4, 5 after node 1, skip
        // 0 gives 4 and skip 1 gives 5.
        while (current != nullptr && skip-- > 0)
            current = current->next;
    } else {
        current = nullptr;
    }
    return fetched(queue, current, "qfetchnext - FOUND ELEMENT THAT COULD NOT BE REMOVED!");
}

void *qfetchpriority(QUEUESTRUCT *queue, uint32_t priority)
{
    if (!ready(queue, "qfetchpriority"))
        return nullptr;
    entermutex(queue->lock);
    return fetched(queue, findpriority(queue, priority),
                   "qfetchpriority - FOUND ELEMENT THAT COULD NOT BE REMOVED!");
}

// The visit runs without the lock. Each step to the next node is taken
// under the lock and only while the changed bit is still clear, so the walk
// never follows a link that another thread (or the visit) has rewritten.
static int iterate(QUEUESTRUCT *queue, QUEUEFUNC visit, void *argument)
{
    entermutex(queue->lock);
    // The old bit is put aside so that a set bit later means a change made during this walk.
    uint32_t before = queue->flags & QUEUE_CHANGED;
    queue->flags &= ~QUEUE_CHANGED;
    QUEUELINKSTRUCT *node = queue->head;
    int calls = 0;
    while (node != nullptr) {
        leavemutex(queue->lock);
        int more = visit(node, argument);
        calls++;
        entermutex(queue->lock);
        // A visit that ends the walk is treated as a change, so both stops share one exit. The bit
        // stays set, and a stop on the last node returns the call count, not -1.
        if (!more)
            queue->flags |= QUEUE_CHANGED;
        if (queue->flags & QUEUE_CHANGED) {
            leavemutex(queue->lock);
            return calls;
        }
        node = node->next;
    }
    // Restoring the bit matters for a walk started inside a visit: a change made earlier in that
    // visit still reaches the outer walk.
    queue->flags = (queue->flags & ~QUEUE_CHANGED) | before;
    leavemutex(queue->lock);
    return -1;
}

int qiterate(QUEUESTRUCT *queue, QUEUEFUNC visit, void *argument)
{
    if (!ready(queue, "qiterate"))
        return 0;
    return iterate(queue, visit, argument);
}

int qsafeiterate(QUEUESTRUCT *queue, QUEUEFUNC visit, void *argument)
{
    if (!ready(queue, "qsafeiterate"))
        return 0;
    // iterate lets go of its own hold around each visit, but this outer hold on the re-entrant
    // lock remains, so other threads stay out. The visit itself can still change the queue and so
    // stop the walk.
    entermutex(queue->lock);
    int result = iterate(queue, visit, argument);
    leavemutex(queue->lock);
    return result;
}

int qlock(QUEUESTRUCT *queue)
{
    // Each qlock needs its own qunlock from the same thread. Without a lock nothing is entered,
    // and the result is 0 all the same.
    if (ready(queue, "qlock"))
        entermutex(queue->lock);
    return 0;
}

void qunlock(QUEUESTRUCT *queue)
{
    if (ready(queue, "qunlock"))
        leavemutex(queue->lock);
}
