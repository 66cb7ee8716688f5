// Queues ("cmn\queue"): caller-owned nodes linked into singly linked lists
// that threads may share. One queue serves as a stack (qpush/qpop), a FIFO
// (qbottom/qpop) or a list ordered by a priority that a per-queue function
// computes from the node (qinsert).
//
// A node is any caller record whose first member is a QUEUELINKSTRUCT; the
// queue owns nothing but that link, and a node is in at most one queue at a
// time. Removal clears the link.
//
// All operations but qlength, and qiterate's walk, take the queue's lock, a re-entrant one from the mutex pool, so qsafeiterate and
// qlock/qunlock may enclose other calls on the same queue from one thread.
// Any call on a queue without a lock (never made, or after qfree) is a fatal
// report "<function> - UNINITIALIZED QUEUE <address> USED.".
#ifndef LIB_SYS_QUEUE_H
#define LIB_SYS_QUEUE_H

#include <cstdint>

struct MUTEXSTRUCT;

struct QUEUELINKSTRUCT {
    QUEUELINKSTRUCT *next;
};

// The priority of a node, computed with the queue's user value.
typedef uint32_t (*QUEUEPRIORITY)(void *node, uint32_t user);
// qfind's test and qiterate's visit: non-zero for a match or to go on.
typedef int (*QUEUEFUNC)(void *node, void *argument);

enum {
    QUEUE_CHANGED = 0x1, // set by every operation that adds or removes a node
};

struct QUEUESTRUCT {
    int32_t count;              // written under the lock, read atomically by qlength
    uint32_t flags;             // QUEUE_CHANGED
    QUEUELINKSTRUCT *head;
    QUEUELINKSTRUCT *tail;
    QUEUEPRIORITY priority;     // the default returns 0 for every node
    uint32_t user;
    MUTEXSTRUCT *lock;          // from the mutex pool; null: not initialised
};

void qinit(QUEUESTRUCT *queue, QUEUEPRIORITY priority, uint32_t user);
void qfree(QUEUESTRUCT *queue); // returns the lock; nodes are not touched

void qpush(QUEUESTRUCT *queue, void *node);   // at the head; null is ignored
void qbottom(QUEUESTRUCT *queue, void *node); // at the tail; null is ignored
void *qpop(QUEUESTRUCT *queue);               // the head, or null
void *qpoplast(QUEUESTRUCT *queue);           // the tail, or null
// Inserts before the first node whose priority is at least the new node's:
// the list stays in ascending order, and among equal priorities the newest
// comes first. Null is ignored.
void qinsert(QUEUESTRUCT *queue, void *node);
int qremove(QUEUESTRUCT *queue, void *node); // 1 removed, 0 not in the queue

int qlength(QUEUESTRUCT *queue);
// The node's index from the head, or -1. The walk stops at the first node of
// higher priority than the node's own.
int qposition(QUEUESTRUCT *queue, void *node);
// The priority of the head node (lowest) and of the tail node (highest), -1
// when the queue is empty.
int64_t qlowpriority(QUEUESTRUCT *queue);
int64_t qhighpriority(QUEUESTRUCT *queue);

void *qfind(QUEUESTRUCT *queue, QUEUEFUNC test, void *argument);
void *qfindindex(QUEUESTRUCT *queue, int n); // 0 = head; null at or past the count
// The first node of that priority; the walk stops at the first higher one.
void *qfindpriority(QUEUESTRUCT *queue, uint32_t priority);
// The finds, removing the node found.
void *qfetch(QUEUESTRUCT *queue, QUEUEFUNC test, void *argument);
void *qfetchindex(QUEUESTRUCT *queue, int n);
// Removes the node skip + 1 places after node (skip 0: its successor); null
// when node is not in the queue or the queue ends first.
void *qfetchnext(QUEUESTRUCT *queue, void *node, int skip);
void *qfetchpriority(QUEUESTRUCT *queue, uint32_t priority);

// Calls visit (node, argument) for each node from the head, without holding
// the lock while visit runs. The walk stops when visit returns 0 or when the
// queue changes (by visit or by another thread); it never follows a link
// that may have changed. Returns the number of calls made when stopped, -1
// when it reached the end.
int qiterate(QUEUESTRUCT *queue, QUEUEFUNC visit, void *argument);
// qiterate with the lock held throughout.
int qsafeiterate(QUEUESTRUCT *queue, QUEUEFUNC visit, void *argument);

int qlock(QUEUESTRUCT *queue); // 0
void qunlock(QUEUESTRUCT *queue);

#endif
