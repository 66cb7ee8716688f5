// lbharness game --home H --away V --seed S --manager SIDE [--chooser F] [--box] [--preset P]
//
// A manager game, headless: the game is set up as the controller screen's
// EMANAGER button does (the kept manager byte SIDE + 1, every controller
// slot a manager's, slot 0 alone on SIDE) and played by the computer but
// for the manager's panels. Whenever they wait for the manager, the panels
// are clicked as a person would, at the centres of their elements through
// the null platform's pointer: the chooser's elements for that pitch, else
// AUTO, then START. A chooser file has lines "pitch N NAME..." (N the
// managed pitch from 1, or * for every pitch); a NAME "GRID:ROW" is a click
// at the centre of that row of a list as it is shown (0 its title row), so
// a chooser can pick players (OFFROSTREST, OFFDG:10, OFFDG:14 pinch-hits
// for the batter shown in row 10). Prints the line score and
// result as the computer's game does, then
//   manager side S pitches N autos N commands N cycles N
//   manager kinds <pitches the managed side threw, by kind 0-9 (9 pitch-outs)>
// (cycles: managed pitches whose panels went 1, 2, 3, 4, 6, 8, 9). Chooser
// elements of the side not at bat or in the field are not clicked. With
// --preset P the game is played at gameplay preset P (0 to 3).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/fe/fe.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/mouse.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

namespace {

// A click: on an element of the table, or on a list row.
struct CLICKSTRUCT {
    int element; // -1 for a list row
    std::string grid;
    int row;
};

struct CHOICESTRUCT {
    int pitch; // 0 every pitch
    std::vector<CLICKSTRUCT> elements;
};

const char *clickname(const CLICKSTRUCT &c)
{
    return c.element >= 0 ? emanagerelementnames[c.element] : c.grid.c_str();
}

// Where a click lands: an element's centre, a list row's centre.
bool clickspot(const CLICKSTRUCT &c, int *x, int *y)
{
    const FELAYOUTSTRUCT *e =
        c.element >= 0 ? emanagerelements[c.element] : FELAYOUT_FindElement(felayoutroot, c.grid.c_str());
    if (e == nullptr)
        return false;
    *x = e->x + e->width / 2;
    *y = e->y + e->height / 2;
    if (c.element < 0) {
        if (e->grid == nullptr)
            return false;
        int h = e->grid->rowheight;
        *y = e->y + c.row * h + h / 2;
    }
    return true;
}

bool readchooser(const char *name, std::vector<CHOICESTRUCT> *choices)
{
    std::ifstream in(name);
    if (!in) {
        printf("game: cannot read the chooser %s\n", name);
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        std::istringstream words(line);
        std::string word, which;
        if (!(words >> word) || word[0] == '#')
            continue;
        CHOICESTRUCT c{};
        if (word != "pitch" || !(words >> which) || (which != "*" && atoi(which.c_str()) <= 0)) {
            printf("game: %s line %d: \"pitch N NAME...\" or \"pitch * NAME...\"\n", name, number);
            return false;
        }
        c.pitch = which == "*" ? 0 : atoi(which.c_str());
        while (words >> word) {
            size_t colon = word.find(':');
            if (colon != std::string::npos) {
                std::string row = word.substr(colon + 1);
                if (colon == 0 || row.empty() || row.find_first_not_of("0123456789") != std::string::npos ||
                    row.size() > 3) {
                    printf("game: %s line %d: \"GRID:ROW\" with a row number, not %s\n", name, number, word.c_str());
                    return false;
                }
                c.elements.push_back({-1, word.substr(0, colon), atoi(row.c_str())});
                continue;
            }
            int found = -1;
            for (int i = 0; i < EMEL_COUNT && found < 0; i++)
                if (word == emanagerelementnames[i])
                    found = i;
            if (found < 0) {
                printf("game: %s line %d: no element %s\n", name, number, word.c_str());
                return false;
            }
            c.elements.push_back({found, "", 0});
        }
        choices->push_back(c);
    }
    return true;
}

// The pointer over an element's centre, and a quick click there (down and
// up before the next poll).
void pointat(const CLICKSTRUCT &c)
{
    int x, y;
    if (!clickspot(c, &x, &y))
        return;
    pointerstate.livex = x;
    pointerstate.livey = y;
    platmouseevent(x, y, 0);
}

void clickon(const CLICKSTRUCT &c)
{
    int x, y;
    if (!clickspot(c, &x, &y))
        return;
    // Both button messages handled, as the window thread would; the
    // pointer stays where pointat put it, bounds or not.
    updatemouse(x, y, 1, 1);
    updatemouse(x, y, 0, 1);
    pointerstate.livex = x;
    pointerstate.livey = y;
}

} // namespace

int HARNESS_ManagerGame(int argc, char **argv, int home, int away, uint32_t seed)
{
    const char *sidetext = HARNESS_Text(argc, argv, "--manager"), *chooser = HARNESS_Text(argc, argv, "--chooser");
    if (sidetext == nullptr || (strcmp(sidetext, "0") != 0 && strcmp(sidetext, "1") != 0)) {
        fprintf(stderr, "usage: lbharness game --home H --away V --seed S --manager SIDE [--chooser F] [--box] [--preset P]\n");
        return 2;
    }
    int side = sidetext[0] - '0';
    std::vector<CHOICESTRUCT> choices;
    if ((chooser != nullptr && !readchooser(chooser, &choices)) || !HARNESS_StartLeague("game", nullptr))
        return 1;
    if (!HARNESS_PresetOption(argc, argv, "game"))
        return 2;
    gamechannel.threshold = -1;
    // The pointer as the front end leaves it: inside the 640 x 480 screen.
    platnullinputreset();
    makewinmessagelock();
    FEINPUT_Init(&feinput);
    pointerstate.minx = 0;
    pointerstate.miny = 0;
    pointerstate.maxx = 639;
    pointerstate.maxy = 479;
    pointerstate.livex = pointerstate.livey = 0;
    platmouseevent(0, 0, 0);
    seedrandom(seed);
    gamesettings.femode = GAMEMODE_EXHIBITION;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(home, away, -1, 2, 9, -1, -1);
    GAME_SeedFromNumber(seed);
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        CONTROL_SetSlotMode(i, 3);
    }
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = static_cast<uint8_t>(side);
    gamestate.play.b[PLAY_SEASONSIM] = 1;
    EMANAGER_Enable();
    GAME_BeginGame(0);

    int pitches = 0, autos = 0, commands = 0, cycles = 0;
    std::vector<CLICKSTRUCT> queue;
    std::vector<int> seen; // the panel states of the pitch under way
    int wait = 0;
    bool pointed = false, started = false; // started: this pitch's clicks are queued
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && gameticks.ticksrun < GAMERUN_WATCHDOG) {
        int state = EMANAGER_PanelState();
        if (state == EMSTATE_OPEN && queue.empty() && wait == 0 && !started && !EMANAGER_InputDeferred()) {
            started = true;
            pitches++;
            // The elements of the side's own panels: the other side's are
            // hidden and may lie under this side's.
            const char *own = emanager.userOnOffence ? "OFF" : "DEF";
            for (const CHOICESTRUCT &c : choices)
                if (c.pitch == 0 || c.pitch == pitches)
                    for (const CLICKSTRUCT &click : c.elements)
                        if (strncmp(clickname(click), own, 3) == 0)
                            queue.push_back(click);
            if (queue.empty()) {
                queue.push_back({emanager.userOnOffence ? EMEL_OFFAUTOBUTTON : EMEL_DEFAUTOBUTTON, "", 0});
                autos++;
            } else {
                commands += static_cast<int>(queue.size());
            }
            queue.push_back({emanager.userOnOffence ? EMEL_OFFSTART : EMEL_DEFSTART, "", 0});
        }
        // A click only before a frame that polls: a press is acted on in
        // the frame after the one that polled it.
        // The pointer goes over the element in one polled frame, and clicks
        // in the next.
        if (state == EMSTATE_OPEN && !queue.empty() && wait == 0 && !EMANAGER_InputDeferred()) {
            if (!pointed) {
                pointat(queue.front());
                pointed = true;
            } else {
                clickon(queue.front());
                queue.erase(queue.begin());
                pointed = false;
            }
            wait = 1;
        } else if (wait > 0) {
            wait--;
        }
        GAME_PlayFrame();
        int after = EMANAGER_PanelState();
        if (after != EMSTATE_OPEN)
            started = false;
        if (seen.empty() || seen.back() != after)
            seen.push_back(after);
        if (after == EMSTATE_PITCHING || after == EMSTATE_PLAY) {
            static const int cycle[] = {EMSTATE_PREPARE, EMSTATE_OPENING, EMSTATE_OPEN, EMSTATE_PITCHING};
            size_t k = 0;
            for (int s : seen)
                if (k < 4 && s == cycle[k])
                    k++;
            if (k == 4)
                cycles++;
            seen.clear();
            seen.push_back(after);
            queue.clear();
            pointed = false;
        }
    }
    bool ended = gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_ENDED;
    if (!ended)
        printf("game: still running after %u ticks, in flow state %d, panel state %d\n", gameticks.ticksrun,
               gamestate.flowstate, EMANAGER_PanelState());
    if (ended && HARNESS_Flag(argc, argv, "--box"))
        HARNESS_PrintBox();
    if (ended) {
        HARNESS_PrintLineScore();
        printf("result away %d %d %d home %d %d %d innings %d ticks %u\n", gamestate.runs[1], gamestate.hits[1],
               gamestate.errors[1], gamestate.runs[0], gamestate.hits[0], gamestate.errors[0],
               gamestate.play.b[PLAY_INNING], gameticks.ticksrun);
        printf("manager side %d pitches %d autos %d commands %d cycles %d\n", side, pitches, autos, commands,
               cycles);
        // The kinds of the pitches the managed side threw, from the log.
        int kinds[10] = {}, data = 0, batting = 1;
        for (int code = GAMELOG_First(&data); code != GAMELOG_NONE; code = GAMELOG_Next(&data)) {
            if (code == GAMELOG_NEWBATTER)
                batting = (GAMELOG_ByteAt(data) & 0x80) ? 1 : 0;
            else if (code >= GAMELOG_PITCH && code <= GAMELOG_PITCH + 9 && batting != side)
                kinds[code - GAMELOG_PITCH]++;
        }
        printf("manager kinds");
        for (int k = 0; k < 10; k++)
            printf(" %d", kinds[k]);
        printf("\n");
    }
    if (!ended)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    SAVE_FreeGameImage();
    EMANAGER_ResetState();
    return ended ? 0 : 1;
}
