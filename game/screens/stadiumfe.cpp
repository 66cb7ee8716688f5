// The ballpark choice (FESCREEN_STADIUMPICK): a strip of nine park photos with their
// cities that slides three parks at a time, and a page of the chosen
// park's facts. Reached from the controller screen, the derby screens and,
// in linked play, the network game set-up, where the players may chat.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/present/present.h"
#include "game/screens/netfe.h"
#include "game/screens/screenflow.h"
#include "game/screens/screens.h"
#include "lib/sys/systask.h"

// Runs the ballpark choice as one polling loop over a single static record. STADIUMFE_PickScreen
// loads the layout, clears the record, seeds it from the park held by the matchup and loops until
// a button or a given-up link breaks out. Picks and slides change the selected park and the first
// park shown, and the slots are refilled from those two values. In linked play a small state
// machine runs before the picking code each frame and holds it back while a prompt is up. The
// choice is stored on the forward event alone; the other ways out leave the matchup's park as it
// was.
enum { STADIUMFESLOTS = 9, PLACEHOLDERS = 3, STEP = 3, SLIDEPIXELS = 40, SCREENWIDTH = 640, HIDDENSTEPS = 6 };

// The parks to pick, in order, that open the last page.
static const int hiddensequence[HIDDENSTEPS] = {2, 7, 1, 8, 2, 8};

// One visit's state, cleared at the start of each visit. The button handlers reach it through the
// static below, not through their argument.
struct STADIUMSCREENSTRUCT {
    // first is the park in the leftmost slot, so slot n shows first + n. selected indexes
    // STADIUMPARKS and need not be in view, since sliding leaves it alone.
    int first, selected;
    // Lets the strip slide on to first = 24 (parks 24 to 32) instead of stopping at 21 (parks 21
    // to 29). Once set it holds for the rest of the visit.
    int lastpage;
    // Set for the first full pass of the loop, so a pointer already resting at the screen's edge
    // does not slide the strip at once.
    int firstframe;
    int info;
    int held;   // a press that began elsewhere (on the facts page's CLOSE) picks no park
    int hidden; // steps of the hidden sequence made
    // Linked play: the chat, and the exit prompt or a lost link.
    int linked;
    // One of the STADIUMLINKED values. It stays at IDLE in unlinked play, so the loop's test of it
    // never holds the picking back there.
    int linkstate;
    NETOVERLAYSTRUCT overlay;
    NETCHATSTRUCT chat;
};
// The order of the link states matters: stadiumfelinkedframe listens to the link in every state up
// to EXITPROMPT, so ERROR and LEAVE must stay above it.
enum {
    STADIUMLINKED_IDLE = 0,
    STADIUMLINKED_EXITPROMPT = 3,
    STADIUMLINKED_ERROR = 4,
    STADIUMLINKED_LEAVE = 5,
    STADIUMFEMESSAGESPERFRAME = 16
};
static STADIUMSCREENSTRUCT stadiumfescreen;

// The first park shown for a selected park: its page of three.
int STADIUMFE_FirstVisible(int park, int *lastpage)
{
    *lastpage = 0;
    // Parks 0 to 5 share the first strip, which cannot start below 0.
    if (park <= 5)
        return 0;
    if (park >= 30) {
        *lastpage = 1;
        // Parks from 30 up are in view only on the last page, so a visit that starts on one has
        // that page open already.
        return 24;
    }
    if (park >= 24)
        return 21;
    // Rounds down to a multiple of three and steps back one page, which puts the park in the
    // middle three slots. Park 13 gives 12 - 3 = 9: the strip shows 9 to 17 and the park is in the
    // fifth slot.
    return park / 3 * 3 - 3;
}

static FELAYOUTSTRUCT *slot(const char *kind, int n)
{
    // Layout names count from 1, so callers pass n + 1: GROUP1 to GROUP9 and PLACEHOLDER1 to
    // PLACEHOLDER3. The longest takes 13 bytes with its terminator.
    char name[16];
    snprintf(name, sizeof name, "%s%d", kind, n);
    return FELAYOUT_FindElement(felayoutroot, name);
}

static FELAYOUTSTRUCT *stadiumfepart(FELAYOUTSTRUCT *group, const char *name)
{
    // The search starts at the group's own children because every slot uses the same part names. A
    // missing group gives null.
    return group != nullptr ? FELAYOUT_FindElement(group->child, name) : nullptr;
}

// A slot shows a park: its photo and city.
static void fillslot(FELAYOUTSTRUCT *group, int park)
{
    if (group == nullptr)
        return;
    FESCREEN_SetFrame(stadiumfepart(group, "STADPHOTO"), park);
    char city[PARK_TEXTBYTES];
    STADIUMFE_GetCityName(park, city);
    FELAYOUTSTRUCT *text = stadiumfepart(group, "TEXT");
    FELAYOUT_SetText(text, city);
    if (text != nullptr)
        text->dirty = 1;
    FELAYOUTSTRUCT *highlight = stadiumfepart(group, "HIGHLIGHT");
    // The highlight is set both ways on each fill, as the same slot shows different parks in turn.
    // The caller must have updated selected beforehand.
    if (park == stadiumfescreen.selected)
        FESCREEN_ShowElement(highlight);
    else
        FESCREEN_HideElement(highlight);
}

static void fillstrip(void)
{
    for (int n = 0; n < STADIUMFESLOTS; n++)
        fillslot(slot("GROUP", n + 1), stadiumfescreen.first + n);
}

// Three parks in or out: the entering parks come in beside the strip and
// everything moves a slot width at a time, one presented frame per step.
static void slide(int direction)
{
    // Callers check the limits first; nothing here keeps next in range.
    int next = stadiumfescreen.first + direction * STEP;
    FELAYOUTSTRUCT *groups[STADIUMFESLOTS], *holders[PLACEHOLDERS];
    for (int n = 0; n < STADIUMFESLOTS; n++)
        groups[n] = slot("GROUP", n + 1);
    for (int n = 0; n < PLACEHOLDERS; n++)
        holders[n] = slot("PLACEHOLDER", n + 1);
    // Without these two groups the slot spacing cannot be measured, so the strip changes page with
    // no movement.
    if (groups[0] == nullptr || groups[3] == nullptr) {
        stadiumfescreen.first = next;
        fillstrip();
        return;
    }
    // Three slots' distance, taken from the layout, is how far a whole slide travels; a third of
    // it is the pitch between neighbours.
    int width = groups[3]->x - groups[0]->x;
    int pitch = width / STEP;
    int top = groups[0]->y, height = groups[0]->height;
    for (int n = 0; n < PLACEHOLDERS; n++) {
        if (holders[n] == nullptr)
            continue;
        // Entering parks line up just outside the strip in reading order. Going right they follow
        // the ninth slot at 1, 2 and 3 pitches with parks first + 9 to first + 11; going left they
        // stand 3, 2 and 1 pitches before the first slot with parks first - 3 to first - 1.
        int x = direction > 0 ? groups[STADIUMFESLOTS - 1]->x + pitch * (n + 1) : groups[0]->x - pitch * (PLACEHOLDERS - n);
        FESCREEN_MoveElement(holders[n], x - holders[n]->x, top - holders[n]->y);
        fillslot(holders[n], direction > 0 ? stadiumfescreen.first + STADIUMFESLOTS + n : stadiumfescreen.first - PLACEHOLDERS + n);
        FESCREEN_ShowElement(holders[n]);
    }
    // With slots 80 pixels apart, width is 240 and the slide takes 6 steps of 40.
    int steps = width / SLIDEPIXELS;
    for (int s = 0; s < steps; s++) {
        for (FELAYOUTSTRUCT *g : groups)
            FESCREEN_MoveElement(g, -direction * SLIDEPIXELS, 0);
        for (FELAYOUTSTRUCT *h : holders)
            FESCREEN_MoveElement(h, -direction * SLIDEPIXELS, 0);
        FEDRAW_AddDirtyRect(0, top, SCREENWIDTH, height);
        FEDRAW_MarkAllDirty();
        FESCREEN_Frame();
    }
    // The groups go back to where they started, by exactly the distance moved, and are then
    // refilled from the new first. The picture stays in place while the real slots take over from
    // the placeholders.
    for (FELAYOUTSTRUCT *g : groups)
        FESCREEN_MoveElement(g, direction * SLIDEPIXELS * steps, 0);
    for (FELAYOUTSTRUCT *h : holders)
        FESCREEN_HideElement(h);
    stadiumfescreen.first = next;
    fillstrip();
    FEDRAW_MarkAllDirty();
}

// A park picked on the strip: the highlight moves, and the hidden
// sequence goes on or starts again.
static void stadiumfepick(int park)
{
    // The press is tested every frame, so a button held on one park calls this repeatedly.
    // Returning here keeps the sound and the hidden sequence to one step per change of park.
    if (park == stadiumfescreen.selected)
        return;
    stadiumfescreen.selected = park;
    fillstrip();
    FESCREEN_Sound(FESOUND_CONFIRM);
    if (gamesettings.userrecmode != 0 || stadiumfescreen.lastpage)
        return;
    // A wrong pick sets the count to 0 and is not itself tried as the first step. The count cannot
    // index past the table: reaching HIDDENSTEPS sets lastpage, and the test above then returns
    // first.
    stadiumfescreen.hidden = park == hiddensequence[stadiumfescreen.hidden] ? stadiumfescreen.hidden + 1 : 0;
    if (stadiumfescreen.hidden == HIDDENSTEPS) {
        stadiumfescreen.lastpage = 1;
        FESCREEN_Sound(1019);
    }
}

static void infopage(int open, int derby)
{
    // The lookup may find nothing, and the strip's group is hidden or shown by name separately.
    FELAYOUTSTRUCT *info = FELAYOUT_FindElement(felayoutroot, "STADINFOGROUP");
    if (open) {
        FESCREEN_Sound(FESOUND_CLOSE);
        FESCREEN_HideElementByName("STADIUMGROUP");
        FESCREEN_SetButtonStateByName("STADINFO", FEBUTTON_DISABLED);
        FESCREEN_HideElementByName("STADINFO");
        FESCREEN_HideElementByName("FORWARD");
        FESCREEN_HideElementByName("BACK");
        FESCREEN_ShowElement(info);
        FESCREEN_SetFocusRoot(info);
        FESCREEN_SetFrameByName("STADINFOPHOTO", stadiumfescreen.selected);
        const STADIUMPARKSTRUCT &p = STADIUMPARKS[stadiumfescreen.selected];
        const struct {
            const char *name, *text;
        } fields[] = {{"TEXTSTADIUM", p.name},  {"TEXTCITY", p.city},     {"TEXTCLUB", p.club},
                      {"TEXTCAP", p.capacity},  {"TEXTFIELD", p.surface1}, {"TEXTFIELD2", p.surface2},
                      {"TEXTBUILT", p.built},   {"TEXTLEFT", p.left},     {"TEXTCENTER", p.center},
                      {"TEXTRIGHT", p.right}};
        for (const auto &f : fields)
            FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, f.name), f.text);
    } else {
        FESCREEN_Sound(FESOUND_CONFIRM);
        FESCREEN_ShowElementByName("STADIUMGROUP");
        FESCREEN_ShowElementByName("STADINFO");
        FESCREEN_SetButtonStateByName("STADINFO", FEBUTTON_DISABLED); // once a visit
        FESCREEN_ShowElementByName("FORWARD");
        if (derby)
            FESCREEN_ShowElementByName("BACK");
        FESCREEN_HideElement(info);
        FESCREEN_SetFocusRoot(FELAYOUT_FindElement(felayoutroot, "SCREEN1"));
    }
    // The loop reads this to stop picking and sliding while the facts are up. The draw list is
    // rebuilt after the elements have been shown or hidden.
    stadiumfescreen.info = open;
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

static const FEBUTTONTABLE stadiumbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// Linked play.

static void stadiumfeexitcancel(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CANCEL);
    NETFE_HideOverlay(&stadiumfescreen.overlay);
    stadiumfescreen.linkstate = STADIUMLINKED_IDLE;
}

static void stadiumfeleavelinked(FELAYOUTSTRUCT *)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    stadiumfescreen.linkstate = STADIUMLINKED_LEAVE;
}

// The chat lines waiting. Anything else is the set-up screen's (the other
// player is there): it is left for it, and the chat behind it waits too.
static void receivechat(void)
{
    for (int i = 0; i < STADIUMFEMESSAGESPERFRAME; i++) {
        uint8_t bytes[NETFE_MESSAGEBYTES];
        // The two bytes are the message's number, low byte first. Anything but a chat line ends
        // the loop before NETFE_NextMessage is called.
        if (LINK_Receive(bytes, 2) != 2 || (bytes[0] | bytes[1] << 8) != LINKMSG_CHAT)
            return;
        int length;
        NETFE_NextMessage(bytes, &length);
        char text[NETFE_CHATLIMIT + 1];
        if (NETFE_DecodeChat(bytes, length, text, sizeof text))
            NETFE_ChatReceived(&stadiumfescreen.chat, text);
    }
}

// One frame of linked play: 1 when the link is given up.
static int stadiumfelinkedframe(int event)
{
    if (event == FEEVENT_ENTER)
        NETFE_ChatSend(&stadiumfescreen.chat);
    // SETUP asks first in linked play, and only from IDLE, so a second press cannot reopen the
    // prompt or cover a link error.
    if (stadiumfescreen.linkstate == STADIUMLINKED_IDLE && FESCREEN_IsPressedByName(felayoutroot, "SETUP")) {
        FESCREEN_Sound(FESOUND_CLOSE);
        stadiumfescreen.linkstate = STADIUMLINKED_EXITPROMPT;
        NETFE_ShowOverlay(&stadiumfescreen.overlay, "OVEXITPROMPT");
    }
    if (stadiumfescreen.linkstate <= STADIUMLINKED_EXITPROMPT) {
        receivechat();
        // Checked with the exit prompt up as well, so a link lost meanwhile replaces the prompt
        // with the error, which then ends through the same leave handler.
        if (LINK_GetStatus() != 0)
            stadiumfescreen.linkstate = STADIUMLINKED_ERROR;
    }
    if (stadiumfescreen.linkstate == STADIUMLINKED_ERROR)
        NETFE_ShowOverlay(&stadiumfescreen.overlay, "OVLINKERROR");
    // The handlers only set this state; the link is dropped and the flow changed here, once,
    // before the 1 that makes the caller break out.
    if (stadiumfescreen.linkstate == STADIUMLINKED_LEAVE) {
        NETFE_DropLink(&stadiumfescreen.overlay);
        FESCREEN_SetFlow(FEFLOWLIST, 0);
        FESCREEN_NextInFlow();
        return 1;
    }
    NETFE_ChatTimeout(&stadiumfescreen.chat);
    return 0;
}

void STADIUMFE_PickScreen(int)
{
    if (!FESCREEN_Load("zstadium.big", "stadpick.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_SetFlowTitle("TREETITLE");
    int derby = FEFLOWLIST == derbyflow || FEFLOWLIST == derbyparkflow;
    // Must come before the park is read, because STADIUMFE_FirstVisible writes lastpage straight
    // into this record.
    stadiumfescreen = STADIUMSCREENSTRUCT{};
    stadiumfescreen.selected = MATCHUP_GetStadium();
    // A stored park outside the table falls back to park 0, since selected indexes STADIUMPARKS on
    // the facts page.
    if (stadiumfescreen.selected < 0 || stadiumfescreen.selected >= STADIUMPARK_COUNT)
        stadiumfescreen.selected = 0;
    stadiumfescreen.first = STADIUMFE_FirstVisible(stadiumfescreen.selected, &stadiumfescreen.lastpage);
    for (int n = 0; n < PLACEHOLDERS; n++)
        FESCREEN_HideElement(slot("PLACEHOLDER", n + 1));
    fillstrip();
    FESCREEN_SetTextEditLimit(NETFE_CHATLIMIT);
    stadiumfescreen.linked = gamesettings.linkedgame != 0;
    if (stadiumfescreen.linked) {
        stadiumfescreen.chat = netchatlocal;
        NETFE_ChatBegin(&stadiumfescreen.chat);
        NETFE_HookButton("EXITCLOSE", &stadiumfescreen, stadiumfeleavelinked);
        NETFE_HookButton("LINKERROROK", &stadiumfescreen, stadiumfeleavelinked);
        NETFE_HookButton("EXITCANCEL", &stadiumfescreen, stadiumfeexitcancel);
        FESCREEN_HideElementByName("STADINFO");
        FESCREEN_ShowElementByName("CHATBUTTON");
        // Turned back on after the loop. Every way out of the loop is a break, so that line is
        // always reached.
        fequitallowed = 0;
    } else {
        FESCREEN_ShowElementByName("STADINFO");
        FESCREEN_HideElementByName("CHATBUTTON");
    }
    if (derby) {
        FELAYOUTSTRUCT *forward = FELAYOUT_FindElement(felayoutroot, "FORWARD");
        FELAYOUTSTRUCT *forward1 = FELAYOUT_FindElement(felayoutroot, "FORWARD1");
        // FORWARD1 serves as a position marker: FORWARD is moved by the difference between the
        // two, then the marker is hidden. The move takes offsets, so 560 to 500 is passed as -60.
        if (forward != nullptr && forward1 != nullptr)
            FESCREEN_MoveElement(forward, forward1->x - forward->x, forward1->y - forward->y);
        FESCREEN_HideElement(forward1);
    } else {
        FESCREEN_HideElementByName("BACK");
        FESCREEN_HideElementByName("FORWARD1");
    }
    FESCREEN_HideElementByName("HELP");
    stadiumfescreen.firstframe = 1;
    stadiumfescreen.held = 1; // until the button is up

    for (;;) {
        int event = FESCREEN_PollInput();
        // In linked play the enter event sends the chat line in stadiumfelinkedframe, so it is not
        // dispatched to the layout as well.
        if (!stadiumfescreen.linked || event != FEEVENT_ENTER)
            FESCREEN_DispatchEvent(event);
        if (stadiumfescreen.linked && stadiumfelinkedframe(event) != 0)
            break;
        // While a prompt or error is up, the frame is still presented but forward, picking and
        // sliding are skipped.
        if (stadiumfescreen.linkstate != STADIUMLINKED_IDLE) {
            NETFE_Frame(&stadiumfescreen.overlay);
            continue;
        }
        if (event == FEEVENT_BACK && derby) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (event == FEEVENT_FORWARD) {
            if (derby) {
                if (FESCREEN_GetLastScreen() == FESCREEN_DERBYMATCHUP)
                    FESCREEN_SetScreen(FESCREEN_DERBYMATCHUP);
                else
                    FESCREEN_NextInFlow();
                MATCHUP_SetStadium(stadiumfescreen.selected);
            } else {
                // Back to the screen that opened the ballparks; opened
                // from nowhere (the harness), on along the flow.
                MATCHUP_SetStadium(stadiumfescreen.selected);
                if (SCREENFLOW_Restore())
                    FESCREEN_PrevInFlow();
                else
                    FESCREEN_NextInFlow();
            }
            break;
        }
        // Must come before the pick test: a press carried over from another screen or from the
        // facts page counts for nothing until it has been released.
        if (!feinput.pressstate)
            stadiumfescreen.held = 0;
        if (!stadiumfescreen.info && !stadiumfescreen.held && !stadiumfescreen.chat.open && feinput.pressstate) {
            for (int n = 0; n < STADIUMFESLOTS; n++) {
                FELAYOUTSTRUCT *g = slot("GROUP", n + 1);
                if (g != nullptr && FEINPUT_PointInRect(feinput.x, feinput.y, g->x - 1, g->y - 1, g->width + 1,
                                                        g->height + 1))
                    stadiumfepick(stadiumfescreen.first + n);
            }
        }
        if (!stadiumfescreen.firstframe && !stadiumfescreen.info) {
            // first is always a multiple of three here, so steps of three land exactly on 0, 21 or
            // 24 and never pass them.
            int limit = stadiumfescreen.lastpage ? 24 : 21;
            if (feinput.x >= SCREENWIDTH - 1 && stadiumfescreen.first < limit)
                slide(1);
            else if (feinput.x <= 0 && stadiumfescreen.first > 0)
                slide(-1);
        }
        stadiumfescreen.firstframe = 0;
        if (!stadiumfescreen.info && FESCREEN_IsPressedByName(felayoutroot, "STADINFO"))
            infopage(1, derby);
        else if (stadiumfescreen.info && FESCREEN_IsPressedByName(felayoutroot, "INFOBUTT")) {
            infopage(0, derby);
            stadiumfescreen.held = 1;
        }
        // Unlinked play leaves by SETUP at once, without storing the pick; linked play has handled
        // the same button through its prompt.
        if (!stadiumfescreen.linked && FESCREEN_CheckButtons(stadiumbuttons) != 0)
            break;
        NETFE_Frame(&stadiumfescreen.overlay);
    }
    if (stadiumfescreen.linked)
        fequitallowed = 1;
    FESCREEN_End();
    FESCREEN_Unload();
}
