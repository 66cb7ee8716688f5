// The manager layout as the kit writes it: every element the panels use is
// found, and a copy short of one element, or with a grid that is no grid,
// is refused with its name and leaves manager mode off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fetest.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/shell/gamestate.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/fescreens.h"
#include "tools/datakit/shapes.h"

namespace {

// The kit's archive, with the layout's text changed: the first "from"
// after "after" becomes "to".
KITBYTES archive(const char *after = "", const char *from = "", const char *to = "")
{
    KITSCREENSTRUCT screen = KIT_ManagerScreens()[0];
    std::string error;
    std::string text = KIT_FelText(screen.lines, &error);
    EXPECT_FALSE(text.empty()) << error;
    size_t at = text.find(after);
    at = at == std::string::npos ? at : text.find(from, at);
    if (from[0] != 0 && at != std::string::npos)
        text.replace(at, std::strlen(from), to);
    std::vector<KITENTRYSTRUCT> entries = {{screen.layout, KITBYTES(text.begin(), text.end())},
                                           {KITFONT_SMALL, KIT_FontFile(1)}};
    entries.insert(entries.end(), screen.files.begin(), screen.files.end());
    return KIT_Bigf(entries);
}

class ManagerLayout : public FeTest {
protected:
    void SetUp() override
    {
        FeTest::SetUp();
        EMANAGER_ClearState();
    }
    void TearDown() override
    {
        EMANAGER_CloseLayout();
        EMANAGER_ClearState();
        FeTest::TearDown();
    }
};

TEST_F(ManagerLayout, TheKitsLayoutResolves)
{
    KITBYTES bytes = archive();
    ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
    EXPECT_EQ(emanager.layoutOpen, 1);
    for (int i = 0; i < EMEL_COUNT; i++)
        EXPECT_NE(emanagerelements[i], nullptr) << emanagerelementnames[i];
    // START, STOP and AUTO lie inside their side's group, and every panel
    // group inside the 640 x 480 screen.
    const int inside[][2] = {{EMEL_OFFSTART, EMEL_OFFENSE}, {EMEL_OFFAUTOBUTTON, EMEL_OFFENSE},
                             {EMEL_DEFSTOP, EMEL_DEFENSE},  {EMEL_DEFAUTOBUTTON, EMEL_DEFENSE}};
    for (const auto &p : inside) {
        FELAYOUTSTRUCT *parent = emanagerelements[p[1]];
        bool found = false;
        for (FELAYOUTSTRUCT *c = parent->child; c != nullptr; c = c->next)
            found = found || c == emanagerelements[p[0]];
        EXPECT_TRUE(found) << emanagerelementnames[p[0]];
    }
    const int groups[] = {EMEL_OFFCONTROLGRP, EMEL_OFFBASERUNGRP, EMEL_OFFROSTGRP,  EMEL_OFFDEFPITCHGRP,
                          EMEL_OFFDEFPOSGRP,  EMEL_OFFDEFROSTGRP, EMEL_OFFROSTEXTGRP, EMEL_DEFCONTROLGRP,
                          EMEL_DEFALIGNGRP,   EMEL_DEFROSTGRP,    EMEL_DEFOFFROSTGRP, EMEL_DEFOFFHCHARTGRP};
    for (int g : groups) {
        const FELAYOUTSTRUCT *e = emanagerelements[g];
        EXPECT_TRUE(e->x >= 0 && e->y >= 0 && e->x + e->width <= 640 && e->y + e->height <= 480)
            << emanagerelementnames[g];
    }
}

TEST_F(ManagerLayout, ACopyShortOfAnElementIsRefusedByName)
{
    struct Case {
        const char *after, *from, *to, *named;
    } cases[] = {
        {"", "OFFSWINGTAKE,", "OFFSWINGTAKX,", "OFFSWINGTAKE"},
        {"", "DEFMDG,", "DEFMDX,", "DEFMDG"},
        {"VertSB OFFSB,", "SB_DOWN", "SB_DOWX", "OFFSB"},
    };
    for (const Case &c : cases) {
        KITBYTES bytes = archive(c.after, c.from, c.to);
        EXPECT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 0);
        EXPECT_NE(std::string(emanagerlayouterror).find(c.named), std::string::npos) << emanagerlayouterror;
        EXPECT_EQ(emanager.layoutOpen, 0);
        EXPECT_EQ(felayoutroot, nullptr);
    }
    // No archive at all.
    EXPECT_EQ(EMANAGER_OpenLayout(nullptr, 0), 0);
}

TEST_F(ManagerLayout, EnterWithoutTheLayoutTurnsManagerModeOff)
{
    // The program's data folder holds no layout here: the computer
    // manages the user's side and nothing waits for the panels.
    EMANAGER_Enable();
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = 1;
    EMANAGER_Enter();
    EXPECT_EQ(emanager.active, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE + 0], 2);
    EXPECT_TRUE(EMANAGER_PanelDone());
    gamestate = GAMESTATESTRUCT{};
}

} // namespace
