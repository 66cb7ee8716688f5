#include <cstring>

#include "game/present/overlay.h"
#include "game/match/rulesbook.h"
#include "game/sim/defense.h"
#include "game/sim/managertest.h"
#include "game/sim/sim.h"

struct Plans : ManagerFixture {
    STRATEGYSTRUCT &plan() { return gamestate.plans[0]; }
    void on(int base) { gamestate.runners[base] = &gamestate.batting[4 + base]; }
    void count(int b, int s)
    {
        gamestate.play.b[PLAY_BALLS] = static_cast<uint8_t>(b);
        gamestate.play.b[PLAY_STRIKES] = static_cast<uint8_t>(s);
    }
    // The batter's contact and power ratings.
    void batter(int contact, int power)
    {
        card(1, 3, 15, contact);
        card(1, 3, 17, power);
    }
};

TEST_F(Plans, AComputerBatterTakesOnThreeAndOh)
{
    count(3, 0);
    fill(AIT_BUNT, 127);
    for (int i = 0; i < 300; i++) {
        MANAGER_ChooseOffensePlan();
        ASSERT_EQ(plan().plan, PLAN_TAKE);
    }
    // On 3-1 only a good hitter takes.
    count(3, 1);
    batter(0, 0);
    MANAGER_ChooseOffensePlan();
    EXPECT_EQ(plan().plan, PLAN_BUNTFORHIT);
    batter(99, 0);
    card(1, 3, 16, 99);
    MANAGER_ChooseOffensePlan();
    EXPECT_EQ(plan().plan, PLAN_TAKE);
}

TEST_F(Plans, BuntsByTheRunnersOn)
{
    fill(AIT_BUNT, 127);
    struct CASE {
        int first, third;
        int plans[2];
    };
    const CASE cases[] = {
        {1, 1, {PLAN_SACBUNT, PLAN_SACBUNT}},
        {1, 0, {PLAN_SACBUNT, PLAN_SACBUNT}},
        {0, 0, {PLAN_BUNTFORHIT, PLAN_BUNTFORHIT}},
        {0, 1, {PLAN_SAFETYSQUEEZE, PLAN_SUICIDESQUEEZE}},
    };
    for (const CASE &c : cases) {
        gamestate.runners[1] = c.first ? &gamestate.batting[5] : nullptr;
        gamestate.runners[3] = c.third ? &gamestate.batting[7] : nullptr;
        int seen[2] = {0, 0};
        for (int i = 0; i < 300; i++) {
            MANAGER_ChooseOffensePlan();
            ASSERT_TRUE(plan().plan == c.plans[0] || plan().plan == c.plans[1]) << int(plan().plan);
            seen[plan().plan == c.plans[1] && c.plans[0] != c.plans[1]]++;
        }
        if (c.plans[0] != c.plans[1]) { // the suicide squeeze one time in ten
            EXPECT_GT(seen[1], 10);
        }
    }
}

TEST_F(Plans, APowerSwingIsNeverCutToAContactSwing)
{
    batter(0, 99);
    count(0, 2);
    int power = 0;
    for (int i = 0; i < 300; i++) {
        MANAGER_ChooseOffensePlan();
        if (plan().plan == PLAN_POWER) {
            power++;
            ASSERT_EQ(plan().swingkind, SWING_NORMAL);
        } else {
            ASSERT_EQ(plan().swingkind, SWING_CONTACT);
        }
    }
    EXPECT_GT(power, 60);
    // A person's power plan is kept, and not cut either.
    gamestate.play.b[PLAY_CONTROLSIDE] = 1;
    plan().plan = PLAN_POWER;
    MANAGER_ChooseOffensePlan();
    EXPECT_EQ(plan().plan, PLAN_POWER);
    EXPECT_EQ(plan().swingkind, SWING_NORMAL);
    plan().plan = PLAN_GROUNDER;
    MANAGER_ChooseOffensePlan();
    EXPECT_EQ(plan().swingkind, SWING_CONTACT);
}

TEST_F(Plans, SwingPlansByPlan)
{
    batter(99, 99);
    struct CASE {
        int plan, left, swing, ground, lift, zone; // zone -1: any
    };
    const CASE cases[] = {
        {PLAN_DRAGBUNT, 1, SWING_BUNT, 1, 0, 1},       {PLAN_DRAGBUNT, 0, SWING_BUNT, 1, 0, 7},
        {PLAN_PUSHBUNT, 0, SWING_BUNT, 1, 0, 1},       {PLAN_SACBUNT, 0, SWING_BUNT, 1, 0, 3},
        {PLAN_SAFETYSQUEEZE, 0, SWING_BUNT, 0, 1, 2},  {PLAN_HITANDRUN, 0, SWING_CONTACT, 1, 0, 8},
        {PLAN_SACFLY, 0, SWING_CONTACT, 0, 1, -1},     {PLAN_SWINGAWAY, 1, SWING_CONTACT, 0, 0, -1},
    };
    for (const CASE &c : cases) {
        plan() = STRATEGYSTRUCT{};
        plan().plan = static_cast<uint8_t>(c.plan);
        plan().swingkind = SWING_NORMAL;
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.left);
        MANAGER_ChooseSwingPlan();
        EXPECT_EQ(plan().swingkind, c.swing) << c.plan;
        EXPECT_EQ(plan().groundflag, c.ground) << c.plan;
        EXPECT_EQ(plan().liftflag, c.lift) << c.plan;
        if (c.zone >= 0)
            EXPECT_EQ(plan().guesszone, c.zone) << c.plan;
        else
            EXPECT_TRUE(plan().guesszone == 1 || plan().guesszone == 4 || plan().guesszone == 7) << c.plan;
    }
    // A hitter without power looks up the middle.
    batter(99, 0);
    for (int i = 0; i < 50; i++) {
        plan().plan = PLAN_NORMAL;
        MANAGER_ChooseSwingPlan();
        ASSERT_TRUE(plan().guesszone == 3 || plan().guesszone == 4 || plan().guesszone == 5);
    }
}

TEST_F(Plans, RunnersGoWithThePitch)
{
    on(1);
    on(3);
    plan().plan = PLAN_HITANDRUN;
    EXPECT_EQ(MANAGER_RunnerGoesOnPitch(gamestate.runners[1]), 1);
    EXPECT_EQ(MANAGER_RunnerGoesOnPitch(gamestate.runners[3]), 0);
    plan().plan = PLAN_SUICIDESQUEEZE;
    EXPECT_EQ(MANAGER_RunnerGoesOnPitch(gamestate.runners[3]), 2);
    plan().plan = PLAN_NORMAL;
    count(3, 2);
    gamestate.play.b[PLAY_OUTS] = 2;
    EXPECT_EQ(MANAGER_RunnerGoesOnPitch(gamestate.runners[1]), 2);
    EXPECT_EQ(MANAGER_RunnerGoesOnPitch(gamestate.runners[3]), 2);
}

TEST_F(Plans, TheBlocksSwapWhole)
{
    gamestate.plans[0].plan = PLAN_TAKE;
    gamestate.plans[1].guesszone = 6;
    gamestate.plans[1].runset[2] = 2;
    MANAGER_SwapStrategyBlocks();
    EXPECT_EQ(gamestate.plans[1].plan, PLAN_TAKE);
    EXPECT_EQ(gamestate.plans[0].guesszone, 6);
    EXPECT_EQ(gamestate.plans[0].runset[2], 2);
}

// A person's strategy menus stay up while the mode button that opened them
// is held, and close when it is let go: the defence's with the third or
// fourth mode button, the offence's with the first or second.
TEST_F(Plans, AStrategyMenuStaysOpenWhileItsButtonIsHeld)
{
    struct {
        const char *what;
        int side;          // the keyboard's side (the visitors bat)
        uint16_t button;
        void (*input)(void);
        int overlay, slotbyte;
    } cases[] = {
        {"defence", 0, 0x1000, MANAGER_HumanDefenceInput, OVERLAY_ID_DEFENCE_MENU, 241},
        {"offence", 1, 0x0200, MANAGER_HumanOffenceInput, OVERLAY_ID_OFFENCE_MENU, 240},
    };
    for (const auto &c : cases) {
        SetUp();
        OVERLAY_Init();
        uint8_t *p = gamestate.play.b;
        p[PLAY_OFFENCESLOT] = p[PLAY_DEFENCESLOT] = 8;
        p[PLAY_RUNSTATE] = RUNSTATE_RUNNING; // overlays show while a game runs
        p[PLAY_CONTROLSIDE] = static_cast<uint8_t>(c.side);
        CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
        slot.current = c.button;
        for (int tick = 0; tick < 3; tick++) {
            c.input();
            EXPECT_TRUE(OVERLAY_IsShown(c.overlay)) << c.what << " " << tick;
            EXPECT_EQ(p[c.slotbyte], 0) << c.what << " " << tick;
        }
        slot.current = 0;
        c.input();
        EXPECT_FALSE(OVERLAY_IsShown(c.overlay)) << c.what;
        EXPECT_EQ(p[c.slotbyte], 8) << c.what;
    }
}

// A game starts with both menu bytes naming slot 0. A person on the other
// side (the pitcher holding key 2, the batter holding key 3) holds neither
// menu up, changes none of the other side's plans or fielders, and the
// pitch clock does not wait on him: the menu byte is cleared at once.
TEST_F(Plans, TheOtherSidesModeButtonHoldsNoStrategyMenu)
{
    struct {
        const char *what;
        int side;          // the keyboard's side (the visitors bat)
        uint16_t button;   // held, with its menu's first choice pressed
        void (*input)(void);
        int overlay, slotbyte;
    } cases[] = {
        {"the pitcher's key 2", 0, 0x0400 | 0x0800, MANAGER_HumanOffenceInput, OVERLAY_ID_OFFENCE_MENU, 240},
        {"the batter's key 3", 1, 0x1000 | 0x0001, MANAGER_HumanDefenceInput, OVERLAY_ID_DEFENCE_MENU, 241},
    };
    for (const auto &c : cases) {
        SetUp();
        OVERLAY_Init();
        uint8_t *p = gamestate.play.b;
        p[PLAY_OFFENCESLOT] = p[PLAY_DEFENCESLOT] = 0;
        p[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        p[PLAY_CONTROLSIDE] = static_cast<uint8_t>(c.side);
        on(1);
        plan().leadset[1] = plan().runset[1] = 2; // aggressive: key 2 and S would make him cautious
        CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
        slot.current = slot.newpressed = c.button;
        STRATEGYSTRUCT before = plan();
        int outfield = p[PLAY_OUTFIELDPRESET];
        c.input();
        EXPECT_FALSE(OVERLAY_IsShown(c.overlay)) << c.what;
        EXPECT_EQ(p[c.slotbyte], 8) << c.what;
        EXPECT_EQ(memcmp(&before, &plan(), sizeof before), 0) << c.what;
        EXPECT_EQ(p[PLAY_OUTFIELDPRESET], outfield) << c.what;
        uint32_t wait = gamestate.selectwait;
        gameticks.ticksrun += 5;
        c.input();
        EXPECT_EQ(gamestate.selectwait, wait) << c.what << ": the pitch clock waits on him";
    }
}
