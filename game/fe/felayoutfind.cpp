// Walking the element tree: finding elements by name, kind and position,
// the draw list of shown elements, and the bounds of subtrees.
//
// Every walk is the same depth-first order: an element, then its first
// child's subtree, then its next sibling's. The walks keep their own stack:
// it holds the element visited and one waiting sibling per level above it.
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/felayout.h"

FELAYOUTSTRUCT *fedrawlist[FELAYOUT_DRAWLISTMAX];
int fedrawcount;

enum { WALKSTACK = FELAYOUT_DRAWLISTMAX + 2 };

// Visits start and everything after it in depth-first order until visit
// returns non-zero; skiphidden leaves out the subtrees of hidden elements.
// Returns the element the visit stopped at, or null.
template <class VISIT> static FELAYOUTSTRUCT *walk(FELAYOUTSTRUCT *start, int skiphidden, VISIT visit)
{
    FELAYOUTSTRUCT *stack[WALKSTACK];
    int n = 0;
    if (start != nullptr)
        stack[n++] = start;
    while (n > 0) {
        FELAYOUTSTRUCT *e = stack[--n];
        int shown = !skiphidden || e->state >= 0;
        if (shown && visit(e))
            return e;
        // A tree nested deeper than the stack, with a later sibling at
        // every level, and hostile links are cut at its size.
        if (e->next != nullptr && n < WALKSTACK)
            stack[n++] = e->next;
        if (shown && e->child != nullptr && n < WALKSTACK)
            stack[n++] = e->child;
    }
    return nullptr;
}

FELAYOUTSTRUCT *FELAYOUT_FindElement(FELAYOUTSTRUCT *start, const char *name)
{
    if (name == nullptr)
        return nullptr;
    return walk(start, 0, [name](FELAYOUTSTRUCT *e) { return strcmp(e->name, name) == 0; });
}

void FELAYOUT_FindElements(FELAYOUTSTRUCT *start, const char *const *names, int count, FELAYOUTSTRUCT **found)
{
    // The places in names of each name asked for.
    std::unordered_map<std::string_view, std::vector<int>> wanted;
    for (int i = 0; i < count; i++) {
        found[i] = nullptr;
        if (names[i] != nullptr)
            wanted[names[i]].push_back(i);
    }
    size_t left = wanted.size();
    if (left == 0)
        return;
    walk(start, 0, [&](FELAYOUTSTRUCT *e) {
        auto it = wanted.find(std::string_view(e->name, strnlen(e->name, sizeof e->name)));
        if (it == wanted.end() || found[it->second[0]] != nullptr)
            return false;
        for (int i : it->second)
            found[i] = e;
        return --left == 0;
    });
}

FELAYOUTSTRUCT *FELAYOUT_FindNthNode(FELAYOUTSTRUCT *start, int n)
{
    if (n < 0)
        return nullptr;
    return walk(start, 0, [&n](FELAYOUTSTRUCT *) { return n-- == 0; });
}

FELAYOUTSTRUCT *FELAYOUT_FindNthByName(FELAYOUTSTRUCT *start, const char *name, int n)
{
    if (n < 0 || name == nullptr)
        return nullptr;
    return walk(start, 0, [&n, name](FELAYOUTSTRUCT *e) {
        return (name[0] == 0 || strcmp(e->name, name) == 0) && n-- == 0;
    });
}

FELAYOUTSTRUCT *FELAYOUT_FindNthOfKind(FELAYOUTSTRUCT *start, int kind, int n)
{
    if (n < 0)
        return nullptr;
    return walk(start, 0, [&n, kind](FELAYOUTSTRUCT *e) { return (kind == -1 || e->kind == kind) && n-- == 0; });
}

void FELAYOUT_BuildDrawList(FELAYOUTSTRUCT *root)
{
    fedrawcount = 0;
    walk(root, 1, [](FELAYOUTSTRUCT *e) {
        if (fedrawcount >= FELAYOUT_DRAWLISTMAX)
            return 1;
        fedrawlist[fedrawcount++] = e;
        return 0;
    });
}

// A box that takes in e. Growing leftwards keeps the right edge where it
// was, so what was covered stays covered.
static void grow(const FELAYOUTSTRUCT *e, int *x, int *y, int *w, int *h)
{
    if (e->x < *x) {
        *w += *x - e->x;
        *x = e->x;
    }
    if (e->x + e->width > *x + *w)
        *w = e->x + e->width - *x;
    if (e->y < *y) {
        *h += *y - e->y;
        *y = e->y;
    }
    if (e->y + e->height > *y + *h)
        *h = e->y + e->height - *y;
}

void FELAYOUT_GetBounds(FELAYOUTSTRUCT *first, int *x, int *y, int *w, int *h)
{
    walk(first, 0, [=](FELAYOUTSTRUCT *e) {
        if (e->kind != FEKIND_LOADSHAPE && e->kind != FEKIND_LOADFONT)
            grow(e, x, y, w, h);
        return 0;
    });
}

void FELAYOUT_InvalidateElement(FELAYOUTSTRUCT *e)
{
    if (e == nullptr)
        return;
    int x = e->x, y = e->y, w = e->width, h = e->height;
    FELAYOUT_GetBounds(e->child, &x, &y, &w, &h);
    FEDRAW_AddDirtyRect(x, y, w, h);
}

FELAYOUTSTRUCT *FESCREEN_FocusFirstSelectable(FELAYOUTSTRUCT *first)
{
    FELAYOUTSTRUCT *e = walk(first, 1, [](FELAYOUTSTRUCT *e) { return e->selectable != 0; });
    if (e != nullptr)
        fefocused = e;
    return e;
}
