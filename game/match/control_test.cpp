// Controller slots: the action query, the stick, and the links between
// slots and the players they drive.
#include <gtest/gtest.h>

#include <random>

#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/present/present.h"
#include "game/records/gamestate.h"
#include "lib/sys/key.h"

namespace {

struct Control : ::testing::Test {
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        gamesettings = GAMESETTINGSSTRUCT{};
        for (int s = 0; s < GAME_CONTROLSLOTS; s++)
            gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
        CONTROL_ResetSlots();
        for (auto &k : keystatetable)
            k.store(0);
    }
    // The pause button opens the pause menu, which outlives the game
    // state: the tests that follow in this process find it closed (with it
    // open, the game records no replay).
    void TearDown() override { PAUSEMENU_Init(); }
};

CONTROLSLOTSTRUCT *slotwith(int held, int pressed, int mode = 0, int devicetype = 0)
{
    CONTROLSLOTSTRUCT *s = &gamestate.slots[2];
    CONTROL_BindDevice(2, devicetype);
    s->current = static_cast<uint16_t>(held);
    s->newpressed = static_cast<uint16_t>(pressed);
    s->mode = static_cast<uint8_t>(mode);
    return s;
}

TEST_F(Control, QueryActionTruthTable)
{
    struct Case {
        int kind, code, held, pressed, mode, devicetype, result;
    };
    const Case cases[] = {
        // Kind 1: switch and release, mode groups.
        {ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER, 0x20, 0x20, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER, 0x21, 0x21, 0, 0, 1},       // directions do not count
        {ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER, 0x20, 0x00, 0, 0, 0},       // held but not new
        {ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER, 0x40, 0x40, 0, 3, 1},       // the small pad's switch button
        {ACTIONKIND_GAME, GAMEACTION_RELEASEPLAYER, 0xA0, 0x80, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_RELEASEPLAYER, 0xA1, 0x80, 0, 0, 0},      // exactly the buttons
        {ACTIONKIND_GAME, GAMEACTION_OFFENCEMENU, 0x0200, 0, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_OFFENCEMENU, 0x0600, 0, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_OFFENCEMENU, 0x1600, 0, 0, 0, 0},         // a third mode button matches no group
        {ACTIONKIND_GAME, GAMEACTION_OFFENCEMENU, 0x1000, 0, 0, 0, 0},
        {ACTIONKIND_GAME, GAMEACTION_POWERSWING, 0x0601, 0x1, 0, 0, 1},        // both first mode buttons: the 0x0600 group
        {ACTIONKIND_GAME, GAMEACTION_POWERSWING, 0x0201, 0x1, 0, 0, 0},
        {ACTIONKIND_GAME, GAMEACTION_POWERSWING, 0x1601, 0x1, 0, 0, 0},
        {ACTIONKIND_GAME, GAMEACTION_TAKEPITCH, 0x0E00, 0x800, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_STEALHOME, 0x0402, 0x2, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_STEALHOME, 0x0602, 0x2, 0, 0, 0},
        {ACTIONKIND_GAME, GAMEACTION_AGGRESSIVERUNNING, 0x0410, 0x10, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_CAUTIOUSRUNNING, 0x0C00, 0x800, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_DRAGBUNT, 0x0204, 0x4, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_HITANDRUN, 0x0A00, 0x800, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_HITANDRUNTOO, 0x0A00, 0x800, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_DEFENCEMENU, 0x1000, 0, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_DEFENCEMENU, 0x0200, 0, 0, 0, 0},
        {ACTIONKIND_GAME, GAMEACTION_DEFENCEMENU, 0x0200, 0, 3, 0, 1},         // a manager's first mode button too
        {ACTIONKIND_GAME, GAMEACTION_OUTFIELDNORMAL, 0x1800, 0x800, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_PREPFORBUNT, 0x2010, 0x10, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_DOUBLEPLAYDEPTH, 0x2020, 0x20, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_PICKOFFFIRST, 0x0204, 0x4, 3, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_PICKOFFFIRST, 0x0204, 0x4, 0, 0, 0},      // managers only
        {ACTIONKIND_GAME, GAMEACTION_SELECTPITCH, 0x0402, 0x2, 3, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_CROWDCUE1, 0x10, 0x10, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_CROWDCUE1, 0x30, 0x30, 0, 0, 0},          // exactly 0x10 newly pressed
        {ACTIONKIND_GAME, GAMEACTION_CROWDCUE4, 0x800, 0x800, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_PAUSE, 0x80, 0x80, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_PAUSE, 0x80, 0x00, 0, 0, 0},
        {ACTIONKIND_GAME, GAMEACTION_CHANGECAMERA, 0x100, 0x100, 0, 0, 1},     // every slot is a host slot outside link play
        {ACTIONKIND_GAME, GAMEACTION_CONTINUE, 0x40, 0x40, 0, 0, 1},
        {ACTIONKIND_GAME, GAMEACTION_CONTINUE, 0x80, 0x80, 0, 0, 0},
        {ACTIONKIND_GAME, FIELDERACTION_THROW, 0xFFFF, 0xFFFF, 0, 0, 0},
        // Kind 2, for a player who is not the batter.
        {ACTIONKIND_FIELDER, FIELDERACTION_DIVE, 0x10, 0, 0, 0, 1},
        {ACTIONKIND_FIELDER, FIELDERACTION_RUNTOBASE, 0x40, 0, 0, 0, 1},
        {ACTIONKIND_FIELDER, FIELDERACTION_CHASERUNNER, 0x08, 0, 0, 0, 1},
        {ACTIONKIND_FIELDER, FIELDERACTION_THROW, 0x800, 0, 0, 0, 0},          // the batter's
        // Kind 3.
        {ACTIONKIND_RUNNER, RUNNERACTION_HEADFIRST, 0x40, 0, 0, 0, 1},
        {ACTIONKIND_RUNNER, RUNNERACTION_FEETFIRST, 0x10, 0, 0, 0, 1},
        {ACTIONKIND_RUNNER, RUNNERACTION_ALLADVANCE, 0x200, 0, 0, 0, 1},
        {ACTIONKIND_RUNNER, RUNNERACTION_ALLRETURN, 0x400, 0, 0, 0, 1},
        {ACTIONKIND_RUNNER, RUNNERACTION_ADVANCE, 0x14, 0, 0, 0, 1},           // only T[13] and a base direction
        {ACTIONKIND_RUNNER, RUNNERACTION_ADVANCE, 0x10, 0, 0, 0, 0},           // no base direction
        {ACTIONKIND_RUNNER, RUNNERACTION_RETURN, 0x22, 0, 0, 0, 0},            // home is not a base to go back to
        {ACTIONKIND_RUNNER, RUNNERACTION_RETURN, 0x24, 0, 0, 0, 1},
        // Kind 4.
        {ACTIONKIND_PITCHER, PITCHERACTION_CHOOSE, 0, 0x10, 0, 0, 1},
        {ACTIONKIND_PITCHER, PITCHERACTION_CHOOSE, 0x11, 0, 0, 3, 1},          // the small pad: T[15] held with a direction
        {ACTIONKIND_PITCHER, PITCHERACTION_CHOOSE, 0x10, 0, 0, 3, 0},
        {ACTIONKIND_PITCHER, PITCHERACTION_METER, 0x640, 0, 0, 0, 1},
        {ACTIONKIND_PITCHER, PITCHERACTION_AIM, 0x800, 0, 0, 0, 1},
        {ACTIONKIND_PITCHER, PITCHERACTION_AIM, 0x10, 0, 0, 3, 1},
        {ACTIONKIND_PITCHER, PITCHERACTION_PICKOFF, 0x14, 0, 0, 0, 1},
        {ACTIONKIND_PITCHER, PITCHERACTION_MODEONE, 0x200, 0, 0, 0, 1},
        {ACTIONKIND_PITCHER, PITCHERACTION_BUTTON, 0x24, 0, 0, 0, 1},
        // Kind 5: not with the first two mode buttons, except the all-return.
        {ACTIONKIND_BATTER, BATTERACTION_SWING, 0x800, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_SWING, 0xA00, 0, 0, 0, 0},
        {ACTIONKIND_BATTER, BATTERACTION_BUNT, 0x40, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_POWERSWING, 0x10, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_MOVE, 0x2041, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_MOVE, 0x2080, 0, 0, 0, 0},
        {ACTIONKIND_BATTER, BATTERACTION_ALLRETURN, 0x204, 0, 0, 0, 0},
        {ACTIONKIND_BATTER, BATTERACTION_ALLRETURN, 0x004, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_ADVANCE, 0x008, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_STEAL, 0x028, 0, 0, 0, 1},
        {ACTIONKIND_BATTER, BATTERACTION_STEAL, 0x024, 0, 0, 0, 0},            // base direction 1
        // Kinds outside the five.
        {ACTIONKIND_GAME - 1, GAMEACTION_SWITCHPLAYER, 0x20, 0x20, 0, 0, 0},
        {ACTIONKIND_BATTER + 1, GAMEACTION_SWITCHPLAYER, 0x20, 0x20, 0, 0, 0},
        // A device type out of range reads table A.
        {ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER, 0x20, 0x20, 0, 9, 1},
    };
    for (const Case &c : cases) {
        const CONTROLSLOTSTRUCT *s = slotwith(c.held, c.pressed, c.mode, c.devicetype);
        EXPECT_EQ(CONTROL_QueryAction(s, c.kind, c.code), c.result)
            << "kind " << c.kind << " code " << c.code << std::hex << " held " << c.held << " new " << c.pressed;
    }
    EXPECT_EQ(CONTROL_QueryAction(nullptr, ACTIONKIND_GAME, GAMEACTION_PAUSE), 0);
}

// The batter's own kind-2 actions.
TEST_F(Control, BatterActions)
{
    ACTORSTRUCT *batter = &gamestate.actors[12];
    gamestate.batter = batter;
    CONTROL_Attach(batter, &gamestate.slots[2]);
    struct Case {
        int code, held, action, result;
    };
    const Case cases[] = {
        {FIELDERACTION_THROW, 0x800, 0, 1},       {FIELDERACTION_HARDTHROW, 0x10, 0, 1},
        {FIELDERACTION_RUNTOBASE, 0x40, 0, 1},    {FIELDERACTION_DIVE, 0x10, 0, 0},
        {FIELDERACTION_CHASERUNNER, 0x811, 0, 1}, {FIELDERACTION_CHASERUNNER, 0x851, 0, 0},
        {FIELDERACTION_CHASERUNNER, 0x811, 3, 0}, {FIELDERACTION_CHASERUNNER, 0x800, 0, 0},
    };
    for (const Case &c : cases) {
        batter->actionword = static_cast<uint16_t>(c.action);
        gamestate.slots[2].current = static_cast<uint16_t>(c.held);
        EXPECT_EQ(CONTROL_QueryAction(&gamestate.slots[2], ACTIONKIND_FIELDER, c.code), c.result)
            << c.code << std::hex << " " << c.held;
    }
}

// The fielder holding the ball throws with the swing buttons, soft and
// hard; to any other fielder they mean nothing, and his other kind-2
// actions stay as they were.
TEST_F(Control, TheHolderThrowsWithTheSwingButtons)
{
    ACTORSTRUCT *ss = &gamestate.actors[4];
    CONTROL_Attach(ss, &gamestate.slots[2]);
    struct Case {
        bool holds;
        int code, held, result;
    };
    const Case cases[] = {
        {true, FIELDERACTION_THROW, 0x800, 1},     {true, FIELDERACTION_HARDTHROW, 0x10, 1},
        {true, FIELDERACTION_THROW, 0x10, 0},      {true, FIELDERACTION_HARDTHROW, 0x800, 0},
        {true, FIELDERACTION_THROW, 0x804, 1},     {false, FIELDERACTION_THROW, 0x800, 0},
        {false, FIELDERACTION_HARDTHROW, 0x10, 0}, {true, FIELDERACTION_DIVE, 0x10, 1},
        {true, FIELDERACTION_RUNTOBASE, 0x40, 1},  {true, FIELDERACTION_CHASERUNNER, 0x04, 1},
    };
    for (const Case &c : cases) {
        gamestate.holder = c.holds ? ss : nullptr;
        gamestate.slots[2].current = static_cast<uint16_t>(c.held);
        EXPECT_EQ(CONTROL_QueryAction(&gamestate.slots[2], ACTIONKIND_FIELDER, c.code) != 0, c.result == 1)
            << c.holds << " " << c.code << std::hex << " " << c.held;
    }
}

TEST_F(Control, StickDirections)
{
    struct Case {
        int held, pressed, direction, base;
    };
    const Case cases[] = {
        {0x0, 0x0, 8, 15}, {0x1, 0x0, 0, 2}, {0x5, 0x0, 1, 1}, {0x4, 0x0, 2, 1}, {0x6, 0x0, 3, 1},
        {0x2, 0x0, 4, 0},  {0xA, 0x0, 5, 3}, {0x8, 0x0, 6, 3}, {0x9, 0x0, 7, 2}, {0x3, 0x0, 8, 2},
        {0x5, 0x1, 1, 2},  // the newly pressed direction decides the base
    };
    ACTORSTRUCT *a = &gamestate.actors[4];
    CONTROL_Attach(a, &gamestate.slots[1]);
    for (const Case &c : cases) {
        gamestate.slots[1].current = static_cast<uint16_t>(c.held | 0x40);
        gamestate.slots[1].newpressed = static_cast<uint16_t>(c.pressed);
        EXPECT_EQ(CONTROL_ActorDirection8(a), c.direction) << c.held;
        EXPECT_EQ(CONTROL_ActorViewDirection(a), c.direction) << c.held; // the camera looks down the field
        EXPECT_EQ(CONTROL_ActorBaseDirection(a), c.base) << c.held;
    }
    const ACTORSTRUCT *alone = &gamestate.actors[5];
    EXPECT_EQ(CONTROL_ActorDirection8(alone), 8);
    EXPECT_EQ(CONTROL_ActorBaseDirection(alone), 15);
    EXPECT_EQ(CONTROL_ActorButtonKind(alone), 0);
    EXPECT_EQ(CONTROL_ActorPitchChoice(alone), 13);
    gamestate.slots[1].newpressed = 0x200;
    EXPECT_EQ(CONTROL_ActorButtonKind(a), 2);
    gamestate.slots[1].newpressed = 0x40;
    EXPECT_EQ(CONTROL_ActorButtonKind(a), 1);
    gamestate.slots[1].newpressed = 0;
    gamestate.slots[1].current = 0x4;
    EXPECT_EQ(CONTROL_ActorHoldsBase(a, 1), 1);
    EXPECT_EQ(CONTROL_ActorHoldsBase(a, 2), 0);
    EXPECT_EQ(CONTROL_ActorHoldsBase(a, 15), 1);
    EXPECT_EQ(CONTROL_ActorHoldsBase(alone, 1), 0);
    EXPECT_EQ(CONTROL_ActorHoldsBase(alone, 15), 1);
}

bool linked(void)
{
    for (const ACTORSTRUCT &a : gamestate.actors)
        if (a.control != nullptr && a.control->actor != &a)
            return false;
    for (const CONTROLSLOTSTRUCT &s : gamestate.slots)
        if (s.actor != nullptr && s.actor->control != &s)
            return false;
    return true;
}

// Whatever attaches and detaches, an actor and a slot point at each other
// or neither points.
TEST_F(Control, LinksStayMutualUnderAnySequence)
{
    std::mt19937 random(13);
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    FLOW_SetRoles();
    for (int s = 0; s < GAME_CONTROLSLOTS; s++)
        gamestate.play.b[PLAY_CONTROLSIDE + s] = static_cast<uint8_t>(s % 3);
    CONTROL_FindSideSlots();
    for (ACTORSTRUCT &a : gamestate.actors)
        a.lineupword |= LINEUP_ONFIELD;
    for (int i = 10; i < 20; i++)
        gamestate.actors[i].lineupword |= LINEUP_SIDE;
    for (int step = 0; step < 20000; step++) {
        ACTORSTRUCT *a = &gamestate.actors[random() % GAME_ACTORS];
        CONTROLSLOTSTRUCT *s = &gamestate.slots[random() % GAME_CONTROLSLOTS];
        switch (random() % 8) {
        case 0: CONTROL_Attach(a, s); break;
        case 1: CONTROL_Attach(s, a); break;
        case 2: CONTROL_Detach(a); break;
        case 3: CONTROL_DetachSlot(static_cast<int>(random() % 10) - 1); break;
        case 4: CONTROL_TryAttach(a, s); break;
        case 5: CONTROL_AttachNext(a); break;
        case 6: CONTROL_AttachNextBatting(a); break;
        case 7: CONTROL_AttachFreeSlots(); break;
        }
        ASSERT_TRUE(linked()) << "step " << step;
    }
}

// With two slots on the fielding side, new fielders go to them in turn.
TEST_F(Control, AttachNextAlternatesBetweenTheFieldingSlots)
{
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    FLOW_SetRoles();
    gamestate.play.b[PLAY_CONTROLSIDE + 2] = 0;
    gamestate.play.b[PLAY_CONTROLSIDE + 5] = 0;
    gamestate.play.b[PLAY_CONTROLSIDE + 3] = 1;
    CONTROL_FindSideSlots();
    EXPECT_EQ(gamestate.firstslot[0], 2);
    EXPECT_EQ(gamestate.firstslot[1], 3);
    const CONTROLSLOTSTRUCT *expected[4] = {&gamestate.slots[2], &gamestate.slots[5], &gamestate.slots[2],
                                            &gamestate.slots[5]};
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *fielder = &gamestate.actors[k + 1];
        CONTROL_AttachNext(fielder);
        EXPECT_EQ(fielder->control, expected[k]) << k;
    }
    // A manager's slot drives nobody.
    gamestate.slots[2].mode = CONTROL_MANAGERMODE;
    gamestate.slots[5].mode = CONTROL_MANAGERMODE;
    CONTROL_AttachNext(&gamestate.actors[6]);
    EXPECT_EQ(gamestate.actors[6].control, nullptr);
}

TEST_F(Control, FreeFieldersInTheirOrder)
{
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    FLOW_SetRoles();
    for (int i = 0; i < 10; i++)
        gamestate.actors[i].lineupword = static_cast<uint32_t>(i) | LINEUP_ONFIELD;
    EXPECT_EQ(CONTROL_FindFreeFielder(0), &gamestate.actors[1]); // the pitcher first
    gamestate.actors[1].status = STATUS_FINISHED;
    EXPECT_EQ(CONTROL_FindFreeFielder(0), &gamestate.actors[2]);
    gamestate.holder = &gamestate.actors[7];
    EXPECT_EQ(CONTROL_FindFreeFielder(0), &gamestate.actors[7]); // the player on the ball
    gamestate.play.b[PLAY_CONTROLSIDE + 1] = 0;
    CONTROL_AttachFreeSlots();
    EXPECT_EQ(gamestate.actors[7].control, &gamestate.slots[1]);
}

// Any button ends a demonstration game at the next poll; a game simulated
// without display stops on the first action button only.
TEST_F(Control, PollEndsDemonstrationAndSimulatedGames)
{
    struct Case {
        int demo, sim, scan, runstate;
    };
    const Case cases[] = {
        {1, 0, 0x48, RUNSTATE_QUIT},   // cursor up
        {1, 0, 0, RUNSTATE_RUNNING},
        {0, 1, 0x1C, RUNSTATE_QUIT},   // Enter: 0x10
        {0, 1, 0x01, RUNSTATE_RUNNING}, // Esc: the pause button
        {0, 0, 0x1C, RUNSTATE_RUNNING},
    };
    for (const Case &c : cases) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_DEMOGAME] = static_cast<uint8_t>(c.demo);
        play[PLAY_SEASONSIM] = static_cast<uint8_t>(c.sim);
        play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        if (c.scan)
            keystatetable[c.scan].store(1);
        CONTROL_PollAll();
        EXPECT_EQ(play[PLAY_RUNSTATE], c.runstate) << c.demo << c.sim << " " << c.scan;
        if (c.scan)
            keystatetable[c.scan].store(0);
    }
}

// A press is new for one poll only.
TEST_F(Control, PollKeepsNewlyPressedForOnePoll)
{
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    keystatetable[0x1C].store(1);
    CONTROL_PollAll();
    EXPECT_EQ(gamestate.slots[0].current, 0x10);
    EXPECT_EQ(gamestate.slots[0].newpressed, 0x10);
    EXPECT_EQ(controlcombined, 0x10);
    CONTROL_PollAll();
    EXPECT_EQ(gamestate.slots[0].newpressed, 0);
    EXPECT_EQ(CONTROL_TestButtons(0x30, 0), 0x10);
    EXPECT_EQ(CONTROL_TestButtons(0x10, -1), 1);
    keystatetable[0x1C].store(0);
}

// Nothing sets the position words in a game: every slot may drive every
// position, and the operations that read them find nothing.
TEST_F(Control, PositionWords)
{
    EXPECT_EQ(CONTROL_SlotForPosition(0, 3), -1);
    EXPECT_EQ(CONTROL_SlotMayDrive(0, 4, 3), 1);
    CONTROL_AssignAllPositions(1, 3);
    EXPECT_EQ(CONTROL_SlotAssigned(1, 3, 8), 1);
    EXPECT_EQ(CONTROL_SlotForPosition(1, 8), 3);
    CONTROL_AssignPosition(1, 5, 8); // takes the position from slot 3
    EXPECT_EQ(CONTROL_SlotForPosition(1, 8), 5);
    CONTROL_BarPosition(1, 5, 8);
    EXPECT_EQ(CONTROL_SlotAssigned(1, 5, 8), 0);
    EXPECT_EQ(CONTROL_SlotBarred(1, 5, 8), 1);
    ACTORSTRUCT *a = &gamestate.actors[12];
    a->lineupword = LINEUP_SIDE | LINEUP_ONFIELD;
    a->positionindex = 2;
    CONTROL_AttachAssigned(a);
    EXPECT_EQ(a->control, &gamestate.slots[3]);
    CONTROL_ClearPositionMasks();
    EXPECT_EQ(CONTROL_SlotBarred(1, 5, 8), 0);
    EXPECT_EQ(CONTROL_SlotForPosition(1, 2), -1);
    EXPECT_EQ(CONTROL_SlotBarred(2, 0, 0), 0);
    EXPECT_EQ(CONTROL_SlotAssigned(0, 8, 0), 0);
}

} // namespace
