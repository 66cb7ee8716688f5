// The derby's set-up screen on the kit's layout: its defaults, the choices
// written into the derby record, and where FORWARD and BACK lead.
#include "game/fe/feflow.h"
#include "game/screens/hrdpick.h"
#include "game/screens/seasontest.h"

namespace {

// Runs the set-up screen with scripted clicks and checks what it leaves behind. The fixture
// empties the top ten, clears the set-up record and sets the wind to 1, so that a later 0 has to
// come from the screen. One test reads the cyclers' texts and then the record written on FORWARD;
// the other starts from several flows and checks the next screen and the flow in force. Cases in a
// loop share these globals, so a case inherits whatever the loop does not set again.
struct HrdSetup : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        for (auto &e : league->topten.entries)
            e = {DERBY_EMPTY, 0, 0, 0, 0};
        hrdsetup = DERBYSETUPSTRUCT{};
        gamesettings.wind = 1;
    }
};

TEST_F(HrdSetup, DefaultsAndChoicesGoIntoTheRecord)
{
    struct CASE {
        const char *what;
        std::vector<const char *> clicks;
        int format, rule, length, records;
    } cases[] = {
        {"the defaults", {}, DERBY_REGULAR, DERBY_RULEOUTS, 10, 0},
        {"every choice changed",
         {"RGHTBUTMODE", "RGHTBUTRULE", "LEFTBUTLENGTH", "LEFTBUTLENGTH", "RGHTBUTUSER"},
         DERBY_TOURNAMENT,
         DERBY_RULEPITCHES,
         8,
         1},
    };
    for (const CASE &c : cases) {
        FESCREEN_SetFlow(derbyflow, 1);
        std::vector<std::string> shown;
        // The check step comes before the clicks, so both cases read the texts the screen opens
        // with and expect the same defaults.
        std::vector<STEP> steps = {check([&] {
            for (const char *name : {"TEXTMODE", "TEXTRULE", "TEXTLENGTH", "TEXTUSER"})
                shown.push_back(text(name));
            FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELP");
            shown.push_back(help != nullptr && help->state < 0 ? "(hidden)" : "HELP shown");
        })};
        // Two left clicks on the length take its cycler from 9 to 7, and the screen stores the
        // value plus one, hence 8.
        for (const char *click : c.clicks)
            steps.push_back(clickstep(click));
        steps.push_back(clickstep("FORWARD"));
        EXPECT_EQ(run(40, steps), 41) << c.what;
        EXPECT_EQ(shown, (std::vector<std::string>{"REGULAR", "OUTS", "10", "OFF", "(hidden)"})) << c.what;
        EXPECT_EQ(hrdsetup.format, c.format) << c.what;
        EXPECT_EQ(hrdformat, c.format) << c.what;
        EXPECT_EQ(hrdsetup.rule, c.rule) << c.what;
        EXPECT_EQ(hrdsetup.length, c.length) << c.what;
        EXPECT_EQ(gamesettings.userrecmode, c.records) << c.what;
        EXPECT_EQ(gamesettings.wind, 0) << c.what;
    }
}

TEST_F(HrdSetup, ForwardAndBackAlongTheFlowOrToTheMainMenu)
{
    struct CASE {
        const char *what;
        const int32_t *flow;
        int position, topten;
        const char *button;
        int next;
        const int32_t *after;
    } cases[] = {
        {"back without a top ten", derbyparkflow, 3, 0, "BACK", 2, derbyparkflow},
        {"back with a top ten", derbyparkflow, 3, 1, "BACK", 31, derbyparkflow},
        {"back on a flow too short", exhibitionafterflow, 0, 1, "BACK", 2, exhibitionflow},
        {"forward past the flow's end", derbyflow, 2, 0, "FORWARD", 2, exhibitionflow},
    };
    for (const CASE &c : cases) {
        // One filled entry is enough to make BACK step back from position 2 instead of 1, which
        // gives screen 31 rather than 2.
        league->topten.entries[9].id = static_cast<uint16_t>(c.topten ? LEAGUE_GetRosterPlayer(3, 4) : int{DERBY_EMPTY});
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_DERBY;
        feflowended = 0;
        FESCREEN_SetFlow(c.flow, c.position);
        EXPECT_EQ(run(40, {clickstep(c.button)}), c.next) << c.what;
        EXPECT_EQ(FEFLOWLIST, c.after) << c.what;
        // Derby mode was set before the run, so a 0 here shows that the way to the main menu was
        // taken.
        if (c.after == exhibitionflow) {
            EXPECT_EQ(gamesettings.gamemode, 0) << c.what;
            // The menu waits for the player: no game starts.
            EXPECT_EQ(feflowended, 0) << c.what;
        }
    }
}

} // namespace
