// The cave hunt itself: set-up, the turn of describing, asking, moving or
// shooting, the Wumpus's waking, and the games played until the player
// quits. Keys wait in the console, so the match stands still meanwhile.
#include <cstdio>

#include "game/screens/screens.h"
#include "game/screens/wumpus.h"
#include "lib/cmn/random.h"
#include "lib/sys/key.h"

// Plays the hunt on one shared state, the global below, which every step of a turn reads or
// changes. WUMPUS_Main sets up a cave, then repeats describe, ask, and move or shoot for as long
// as the outcome is 0. Moving and shooting clear the outcome first, and the routines they call set
// it when the game is decided. Room numbers are 0 to 19 inside and 1 to 20 on the console, so the
// conversion happens only where numbers are read or printed.
WUMPUSSTRUCT wumpus;

// Each link stands in both rooms' rows (row 0 lists 4, row 4 lists 0), so a change to one row
// needs its partner changed too, or the tunnel leads one way. The order within a row counts as
// well: random moves pick a tunnel by its index, and the description prints the rooms in this
// order.
const int32_t wumpuscave[WUMPUS_ROOMS][3] = {
    {1, 4, 7},    {0, 2, 9},    {1, 3, 11},   {2, 4, 13},   {0, 3, 5},    {4, 6, 14},   {5, 7, 16},
    {0, 6, 8},    {7, 9, 17},   {1, 8, 10},   {9, 11, 18},  {2, 10, 12},  {11, 13, 19}, {3, 12, 14},
    {5, 13, 15},  {14, 16, 19}, {6, 15, 17},  {8, 16, 18},  {10, 17, 19}, {12, 15, 18},
};

namespace {

int upper(int key)
{
    key &= 0xFF;
    return key >= 'a' && key <= 'z' ? key - 32 : key;
}

// Waits for one of the keys given (upper case); others are ignored.
int readchoice(const char *choices)
{
    for (;;) {
        int key = upper(WUMPUS_ReadKey());
        for (const char *c = choices; *c != 0; c++)
            if (key == *c)
                return key;
    }
}

// Only the first argument is an index and must be a real room. The second is merely compared, so a
// number outside the cave simply finds no tunnel.
bool tunnel(int32_t from, int32_t to)
{
    for (int t = 0; t < 3; t++)
        if (wumpuscave[from][t] == to)
            return true;
    return false;
}

void wumpussetup(void)
{
    WUMPUSSTRUCT &w = wumpus;
    bool again = true;
    // Any clash throws away all six draws, not just the clashing one, so the player never starts
    // on a hazard. With even draws about 44 in 100 sets pass. The saved copy is written along with
    // each try and so ends equal to the accepted one.
    while (again) {
        for (int i = 0; i < 6; i++)
            w.locations[i] = w.saved[i] = (int32_t)(getrandom() % WUMPUS_ROOMS);
        again = false;
        for (int i = 0; i < 6; i++)
            for (int j = i + 1; j < 6; j++)
                again = again || w.locations[i] == w.locations[j];
    }
}

// The player walks into a room: the Wumpus, a pit, or bats that carry him
// to a random room, where the same holds again.
void enter(int32_t room)
{
    WUMPUSSTRUCT &w = wumpus;
    for (;;) {
        // Stored before the checks because WUMPUS_MoveWumpus compares the Wumpus's new room with
        // the player's.
        w.locations[WUMPUS_PLAYER] = room;
        if (room == w.locations[WUMPUS_WUMPUS]) {
            WUMPUS_Print("...OOPS!  You bumped into a Wumpus!\n");
            // The player lives if the Wumpus moves off. The return skips the pit and bat checks
            // for this room, which the Wumpus may have been sharing with a hazard.
            WUMPUS_MoveWumpus();
            return;
        }
        if (room == w.locations[WUMPUS_PIT] || room == w.locations[WUMPUS_PIT + 1]) {
            WUMPUS_Print("YYYYIIIIEEEE...  You fell in a pit!\n");
            w.outcome = -1;
            return;
        }
        if (room != w.locations[WUMPUS_BAT] && room != w.locations[WUMPUS_BAT + 1])
            return;
        WUMPUS_Print("ZAP!  A super bat snatch!  Elsewhereville for you!\n");
        // The draw covers all rooms, so it can give this same room again, the other bats, a pit or
        // the Wumpus; the loop then treats it like a room walked into.
        room = (int32_t)(getrandom() % WUMPUS_ROOMS);
    }
}

} // namespace

void WUMPUS_Instructions(void)
{
    static const char *const text[] = {
        "Welcome to 'Hunt the Wumpus'\n",
        "\n",
        "  The Wumpus lives in a cave of 20 rooms.  Each room has 3 tunnels\n",
        "leading to other rooms.  (Look at a dodecahedron to see how this\n",
        "works.  If you don't know what a dodecahedron is, ask someone.)\n",
        "\n",
        "Hazards:\n",
        "  Bottomless pits - Two rooms have bottomless pits in them.\n",
        "    If you go there, you fall into the pit (and lose!)\n",
        "  Super bats - Two other rooms have super bats.  If you go there,\n",
        "    a bat grabs you and takes you to some other room at random\n",
        "    (which may be troublesome).\n",
        "\n",
        "Wumpus:\n",
        "  The Wumpus is not bothered by hazards (he has sucker feet and is\n",
        "  too big for a bat to lift).  Usually he is asleep.  Two things\n",
        "  wake him up: you shooting an arrow or you entering his room.\n",
        "  If the Wumpus wakes he moves one room (P=0.75) or stays still\n",
        "  (P=0.25).  After that, if he is where you are, he eats you up\n",
        "  and you lose!\n",
        "\n",
        "You:\n",
        "  Each turn you may move or shoot a crooked arrow.\n",
        "  Moving: you can move one room (through one tunnel).\n",
        "  Arrows: you have 5 arrows.  You lose when you run out.  Each\n",
        "    arrow can go from 1 to 5 rooms.  You aim by telling the\n",
        "    computer the rooms you want the arrow to go to.  If the arrow\n",
        "    can't go that way (if no tunnel) it moves at random to the\n",
        "    next room.\n",
        "    If the arrow hits the Wumpus, you win.\n",
        "    If the arrow hits you, you lose.\n",
        "\n",
        "Warnings:\n",
        "  When you are one room away from a Wumpus or hazard, the computer\n",
        "  says:\n",
        "    Wumpus:  'I smell a Wumpus'\n",
        "    Bat   :  'Bats nearby'\n",
        "    Pit   :  'I feel a draft'\n",
        "\n",
    };
    for (const char *line : text)
        WUMPUS_Print(line);
}

void WUMPUS_DescribeRoom(void)
{
    const WUMPUSSTRUCT &w = wumpus;
    const int32_t *tunnels = wumpuscave[w.locations[WUMPUS_PLAYER]];
    WUMPUS_Print("\n");
    for (int t = 0; t < 3; t++) {
        int32_t r = tunnels[t];
        // One warning a tunnel, the Wumpus before a pit and a pit before bats: a pit in the
        // Wumpus's room goes unmentioned.
        if (r == w.locations[WUMPUS_WUMPUS])
            WUMPUS_Print("I SMELL A WUMPUS.\n");
        else if (r == w.locations[WUMPUS_PIT] || r == w.locations[WUMPUS_PIT + 1])
            WUMPUS_Print("I FEEL A DRAFT.\n");
        else if (r == w.locations[WUMPUS_BAT] || r == w.locations[WUMPUS_BAT + 1])
            WUMPUS_Print("BATS NEARBY.\n");
    }
    char line[80];
    snprintf(line, sizeof line, "You are in Room %d\n", (int)w.locations[WUMPUS_PLAYER] + 1);
    WUMPUS_Print(line);
    snprintf(line, sizeof line, "Tunnels lead to Rooms %d, %d, %d.\n", (int)tunnels[0] + 1, (int)tunnels[1] + 1,
             (int)tunnels[2] + 1);
    WUMPUS_Print(line);
}

int WUMPUS_AskAction(void)
{
    WUMPUS_Print("[Q]uit / [S]hoot / [M]ove? ");
    switch (readchoice("SMQ")) {
    case 'S': WUMPUS_Print("Shoot\n"); return 1;
    case 'M': WUMPUS_Print("Move\n"); return 0;
    // Only Q gets here, as readchoice returns nothing but the letters it was given.
    default: WUMPUS_Print("Quit\n"); return 2;
    }
}

void WUMPUS_Move(void)
{
    WUMPUSSTRUCT &w = wumpus;
    w.outcome = 0;
    WUMPUS_Print("To Room #? ");
    int32_t target;
    for (;;) {
        int n = WUMPUS_ReadNumber();
        if (n < 1 || n > WUMPUS_ROOMS) {
            WUMPUS_Print("To Room #? ");
            continue;
        }
        target = n - 1;
        // The player's own room is accepted too, which passes the turn without waking the Wumpus.
        // From Room 1 the answers 1, 2, 5 and 8 are taken; 3 is refused and 21 is asked again.
        if (target == w.locations[WUMPUS_PLAYER] || tunnel(w.locations[WUMPUS_PLAYER], target))
            break;
        WUMPUS_Print("Not possible - Move ");
        WUMPUS_Print("To Room #? ");
    }
    enter(target);
}

void WUMPUS_ArrowHit(void)
{
    WUMPUSSTRUCT &w = wumpus;
    if (w.arrowroom == w.locations[WUMPUS_WUMPUS]) {
        WUMPUS_Print("Aha!  You got the Wumpus!\n");
        w.outcome = 1;
    } else if (w.arrowroom == w.locations[WUMPUS_PLAYER]) {
        WUMPUS_Print("Ouch!  The arrow got you!\n");
        w.outcome = -1;
    }
}

void WUMPUS_Shoot(void)
{
    static const char *const suffix[5] = {"st", "nd", "rd", "th", "th"};
    WUMPUSSTRUCT &w = wumpus;
    w.outcome = 0;
    int n;
    do {
        WUMPUS_Print("Number of rooms (1-5)? ");
        n = WUMPUS_ReadNumber();
    } while (n < 1 || n > 5);
    for (int k = 0; k < n; k++) {
        char prompt[48];
        snprintf(prompt, sizeof prompt, "%d%s room # on arrow's path? ", k + 1, suffix[k]);
        WUMPUS_Print(prompt);
        // Not checked against the cave: an entry of 0 is stored as -1, matches no tunnel and makes
        // the arrow bounce.
        w.path[k] = WUMPUS_ReadNumber() - 1;
        if (k >= 2 && w.path[k] == w.path[k - 2]) {
            WUMPUS_Print("Arrows aren't that crooked; try another room.\n");
            // Undoes the loop's step so that the same place on the path is asked again. The path
            // 2, 3, 2 is refused at its third room.
            k--;
        }
    }
    w.arrowroom = w.locations[WUMPUS_PLAYER];
    for (int k = 0; k < n; k++) {
        if (tunnel(w.arrowroom, w.path[k])) {
            w.arrowroom = w.path[k];
        } else {
            WUMPUS_Print("The arrow bounced.\n");
            // Later path entries are then tried from the room the arrow bounced into, so one
            // bounce often leads to more.
            w.arrowroom = wumpuscave[w.arrowroom][getrandom() % 3];
        }
        // Checked after every room, so an arrow that returns to the player hits him: from Room 1
        // the path 2, 1 loses.
        WUMPUS_ArrowHit();
        if (w.outcome != 0)
            return;
    }
    WUMPUS_Print("Missed.\n");
    WUMPUS_MoveWumpus();
    // Reached only on a miss. The last arrow gone loses even if the Wumpus stayed where he was.
    if (--w.arrows <= 0)
        w.outcome = -1;
}

void WUMPUS_MoveWumpus(void)
{
    WUMPUSSTRUCT &w = wumpus;
    // Values 0 to 2 choose a tunnel and 3 stays put, hence three chances in four of moving. Pits
    // and bats are not looked at, so he can share their rooms.
    uint32_t r = getrandom() & 3;
    if (r < 3)
        w.locations[WUMPUS_WUMPUS] = wumpuscave[w.locations[WUMPUS_WUMPUS]][r];
    if (w.locations[WUMPUS_WUMPUS] == w.locations[WUMPUS_PLAYER]) {
        WUMPUS_Print("Chomp!  The Wumpus got you!\n");
        w.outcome = -1;
    }
}

void WUMPUS_Main(void)
{
    WUMPUSSTRUCT &w = wumpus;
    WUMPUS_OpenConsole();
    // Drops keys typed before the console opened, which would otherwise answer the first question.
    while (getkey() != 0) {
    }
    WUMPUS_Print("Instructions (Y/N)? ");
    if (readchoice("YN") == 'Y') {
        WUMPUS_Print("Yes\n\n");
        WUMPUS_Instructions();
    } else {
        WUMPUS_Print("No\n");
    }
    bool newsetup = true;
    for (;;) {
        if (newsetup)
            wumpussetup();
        w.arrows = WUMPUS_ARROWS;
        w.outcome = 0;
        WUMPUS_Print("\nHUNT THE WUMPUS\n");
        do {
            WUMPUS_DescribeRoom();
            int action = WUMPUS_AskAction();
            if (action == 2) {
                WUMPUS_CloseConsole();
                return;
            }
            if (action == 1)
                WUMPUS_Shoot();
            else
                WUMPUS_Move();
        } while (w.outcome == 0);
        WUMPUS_Print(w.outcome < 0 ? "You lose!\n" : "The Wumpus'll get you NEXT TIME!\n");
        // Undoes the moves of the player and the Wumpus, the two slots that change in play. If a
        // new set-up is chosen, wumpussetup overwrites this.
        for (int i = 0; i < 6; i++)
            w.locations[i] = w.saved[i];
        WUMPUS_Print("\nSame setup (Y/N/Q)? ");
        int key = upper(WUMPUS_ReadKey());
        if (key == 'Y') {
            WUMPUS_Print("Yes\n");
            newsetup = false;
        } else if (key == 'N') {
            WUMPUS_Print("No\n");
            newsetup = true;
        } else {
            // Unlike the other questions, any key but Y or N ends the hunt here. Both ways out
            // close the console, which frees its font.
            WUMPUS_CloseConsole();
            return;
        }
    }
}
