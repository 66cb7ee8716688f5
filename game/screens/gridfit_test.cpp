// The kit's grids and scroll bars as a player sees them, screen by screen:
// each grid's rows fill its box (no empty band under the last row) and each
// scroll bar's slider stays on the picture of its track at both ends.
#include <functional>
#include <vector>

#include "game/league/playoff.h"
#include "game/screens/create.h"
#include "game/screens/hrdpick.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// Drives a table of screens through one test. For each case, setup puts the globals in place and
// run opens the screen with a list of steps. The first step measures the named grids and bars
// while the screen is still up, and the click steps after it leave the screen. The number run
// returns is then compared with the screen the case expects.
struct GridsAndBars : SeasonScreens {
    static void season(void) { startseason(); }
    static void playoffs(void)
    {
        startplayoffs();
        feshared.selection = 0;
    }
};

struct GRIDROWS {
    const char *grid;
    int rows; // the header's included
};

struct FITCASE {
    const char *what;
    int screen;
    std::function<void()> setup;
    // An empty list is allowed: the case then checks only its bars.
    std::vector<GRIDROWS> grids;
    std::vector<const char *> bars;
    // Clicked in the order listed. The created player needs two, FORWARD and then EXITYES, before
    // 58 follows.
    std::vector<const char *> leave; // the clicks that leave the screen
    int next;                        // the screen they lead to
};

TEST_F(GridsAndBars, GridsFillTheirBoxesAndSlidersStayOnTheirTracks)
{
    const FITCASE cases[] = {
        {"player page",
         56,
         [] {
             gamesettings.femode = gamesettings.gamemode = 0;
             FESCREEN_SetFlow(exhibitionflow, 0);
             fehandover = FEHANDOVERSTRUCT{};
             fehandover.team = 3;
             felastscreen = FESCREEN_PLAYOFFSERIES;
         },
         {{"DATAGRID2", 3}, {"DATAGRID3", 10}, {"DATAGRID6", 12}, {"DATAGRID4", 5}, {"DATAGRID5", 5}},
         {"TEAMSCROLLBAR", "SITUATIONSCROLL"},
         {"FORWARD"},
         29},
        {"standings", 39, [] { season(); }, {{"DATAGRID1", 8}}, {"HORZSB1"}, {"BACK"}, 37},
        {"day screen",
         37,
         [] {
             season();
             felastscreen = FESCREEN_SEASONTEAM;
         },
         {},
         {"SCROLLBAR"},
         {"SEASONSTANDING"},
         39},
        {"playoff series", 29, [] { playoffs(); }, {}, {"SCROLLBAR"}, {"FORWARD"}, 28},
        {"created player",
         49,
         [] { CREATE_OpenEntry(0, 0); },
         {},
         {"VERTSB1"},
         {"FORWARD", "EXITYES"},
         58},
        {"derby pick",
         31,
         [] {
             gamesettings.femode = 0;
             gamesettings.gamemode = GAMEMODE_DERBY;
             FESCREEN_SetFlow(derbyflow, 0);
             felastscreen = FESCREEN_MODEMENU;
             hrdsetup = DERBYSETUPSTRUCT{};
             hrdformat = DERBY_REGULAR;
         },
         {},
         {"VERTSB1"},
         {"BACK"},
         2},
        {"draft order",
         54,
         [] {
             season();
             FESCREEN_SetFlow(seasonflow, 3);
         },
         {},
         {"LISTSCROLLBAR"},
         {"BACK"},
         35},
    };
    for (const FITCASE &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is set up once for the whole table, not per case, so each setup has to write
        // the globals its screen depends on.
        c.setup();
        // Set from inside the check step. A screen that left early could still return the expected
        // number, and this flag shows that the measuring took place.
        bool looked = false;
        std::vector<STEP> steps = {check([&c, &looked] {
            looked = true;
            for (const GRIDROWS &g : c.grids)
                expectgridfillsbox(g.grid, g.rows);
            for (const char *bar : c.bars)
                expectslideronitstrack(bar);
        })};
        for (const char *button : c.leave)
            steps.push_back(clickstep(button));
        // The steps hold references to c and looked, so they have to run within this pass of the
        // loop.
        EXPECT_EQ(run(c.screen, steps), c.next);
        EXPECT_TRUE(looked) << "the screen left before it was looked at";
    }
}

} // namespace
