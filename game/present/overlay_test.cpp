/*
 * Drives the overlay queue one tick at a time and checks how long each kind of overlay stays up,
 * what a press, a pause or a hide does to it, and when the announcer speaks. The tests write
 * straight into the shared gamestate, gameticks and overlaystate globals, then call OVERLAY_Show
 * or a store function, run OVERLAY_Update and read the slots back. Since those globals outlive a
 * test, the fixture resets the ones it depends on before each case, and the plain tests further
 * down set up what they need themselves. Expected tick counts are exact, so a change of one in a
 * timer's start or limit shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lib/cmn/random.h"

#include "game/audio/pbptest.h"
#include "game/present/overlay.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"


namespace {

// Holds the common starting state and the helpers that press, tick and look up slots. The helpers
// read and write the globals directly and keep nothing of their own, so a test may mix them freely
// with direct OVERLAY calls.
class Overlay : public ::testing::Test {
protected:
    // Some tests call this again inside their loops to get a fresh state between cases, so
    // everything a case may alter has to be reset here and not just once per test.
    void SetUp() override
    {
        memset(gamestate.play.b, 0, sizeof gamestate.play.b);
        // The running state must be set after the memset: with RUNSTATE_NONE the queue refuses
        // overlays, as a test below shows.
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        // Inning 3 is past the first, where the due-up timer has a different start; tests on the
        // first inning set it themselves.
        gamestate.play.b[PLAY_INNING] = 3;
        for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
            gamestate.slots[i].current = gamestate.slots[i].newpressed = 0;
        }
        // Slot 0 is bound and given to side 0 after the loop has set each slot to no side, so the
        // presses made below come from one person on side 0.
        CONTROL_BindDevice(0, 0);
        gamestate.play.b[PLAY_CONTROLSIDE] = 0;
        // One frame tick per update makes the number of OVERLAY_Update calls equal to the tick
        // counts the tests expect.
        gameticks.frameticks = 1;
        gamestate.batter = nullptr;
        for (auto &r : gamestate.runners)
            r = nullptr;
        for (int i = 0; i < GAME_ACTORS; i++) {
            // Actors 0 to 9 belong to side 0 and 10 to 19 to side 1, with lineup numbers 0 to 9 on
            // both: actor 13 gets number 3 with the side bit set.
            gamestate.actors[i].lineupword = static_cast<uint32_t>(i % 10) | (i >= 10 ? LINEUP_SIDE : 0);
            gamestate.actors[i].status = 0;
            gamestate.actors[i].card = nullptr;
        }
        // A speaking announcer whose draws all give 1.
        PBPTEST_Start();
        pbprandom = [] { return 1u; };
        OVERLAY_Init();
    }
    void TearDown() override
    {
        PBPTEST_Stop();
        // The announcer's draw is a global function pointer, so the real one is put back for
        // whatever test runs next.
        pbprandom = getrandom;
    }
    // The utterances of an event heard so far. An utterance closed while
    // another of its rank or above waits, or below the one playing, is
    // dropped by the announcer; the injury comment speaks at the highest.
    static int heard(const char *name)
    {
        // The announcer has to be pumped before counting; otherwise speech queued by the last
        // updates would be missing from the count.
        PBPTEST_Pump();
        return PBPTEST_Heard(name);
    }
    static void press(int on)
    {
        // Both the held and the newly pressed words are set, and both are cleared for 0, so a
        // press lasts a single tick when the next call passes 0.
        gamestate.slots[0].current = gamestate.slots[0].newpressed = on ? 0x40 : 0;
    }
    // Ticks until the id is no longer shown, pressing continue on the tick
    // given (0: never); -1 when it outlives the limit.
    static int lifetime(int id, int pressat, int limit = 2000)
    {
        // Ticks count from 1, which is why a pressat of 0 matches none of them. The press is set
        // before the update that should see it.
        for (int t = 1; t <= limit; t++) {
            press(t == pressat);
            OVERLAY_Update();
            if (!OVERLAY_IsShown(id))
                return t;
        }
        return -1;
    }
    // Finds the live slot of an id. Slots with a negative state are passed over, and the result is
    // null when none is left. The pointer is into the queue's array, where removal moves entries,
    // so look it up again after an update.
    static const OVERLAYSLOTSTRUCT *slotof(int id)
    {
        for (int i = 0; i < overlaystate.slotCount; i++)
            if (overlaystate.slots[i].id == id && overlaystate.slots[i].state >= 0)
                return &overlaystate.slots[i];
        return nullptr;
    }
};

TEST_F(Overlay, LifetimesByIdAndPress)
{
    // A pressat of 0 means no press. The value in ticks is the number of the first update after
    // which the overlay is gone.
    struct Case {
        int id, pressat, paused, inning, batting, ticks;
    };
    const Case cases[] = {
        {OVERLAY_ID_CALL, 0, 0, 3, 0, 61},
        {OVERLAY_ID_PITCH_SPEED, 0, 0, 3, 0, 92},
        {OVERLAY_ID_DISTANCE, 0, 0, 3, 0, 360},
        {OVERLAY_ID_DISTANCE, 61, 0, 3, 0, 300},     // a press in 61..299 ends it at 360 by jumping to 300
        {OVERLAY_ID_DISTANCE, 150, 0, 3, 0, 210},
        {OVERLAY_ID_DISTANCE, 60, 0, 3, 0, 360},     // too early
        {OVERLAY_ID_DISTANCE, 300, 0, 3, 0, 360},    // too late
        {OVERLAY_ID_DUE_UP, 0, 0, 3, 0, 202},        // raised to 40, ends above 240
        {OVERLAY_ID_DUE_UP, 0, 0, 1, 1, 242},        // the first inning's visitors count from 0
        {OVERLAY_ID_DUE_UP, 100, 0, 3, 0, 100},      // a press ends it
        {OVERLAY_ID_BATTER_BOX, 0, 0, 3, 0, 462},
    };
    for (const Case &c : cases) {
        // The queue is cleared for each row, as showing an id that is still up would keep its old
        // timer.
        OVERLAY_Init();
        // These bytes are set before the show and stay put for the whole run, so the row holds
        // whether a timer reads them when shown or at an update.
        gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        gamestate.play.b[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.batting);
        gamestate.play.b[PLAY_PAUSED] = static_cast<uint8_t>(c.paused);
        OVERLAY_Show(c.id, "x");
        ASSERT_EQ(OVERLAY_IsShown(c.id), 1);
        // For a distance press inside the window the expected end is computed from the press: a
        // press on tick 150 leaves 60 more ticks, so 210.
        int t = lifetime(c.id, c.pressat);
        // The distance case: the tick the press landed on is 300, and it
        // ends 60 ticks after.
        if (c.id == OVERLAY_ID_DISTANCE && c.pressat > 60 && c.pressat < 300)
            EXPECT_EQ(t, c.pressat + 60) << "distance pressed at " << c.pressat;
        else
            EXPECT_EQ(t, c.ticks) << "id " << c.id << " press " << c.pressat << " inning " << c.inning;
    }
}

TEST_F(Overlay, DemoEndsTheDueUpAbove90)
{
    gamestate.play.b[PLAY_DEMOGAME] = 1;
    OVERLAY_Show(OVERLAY_ID_DUE_UP, nullptr);
    // In inning 3 the count starts at 40. The usual limit of 240 gives 202 ticks, and the demo's
    // 90 gives 150 fewer, 52.
    EXPECT_EQ(lifetime(OVERLAY_ID_DUE_UP, 0), 52);
}

TEST_F(Overlay, BatterBoxHeldWhilePaused)
{
    OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
    for (int t = 0; t < 100; t++)
        OVERLAY_Update();
    // A pause does more than stop the box's clock: after 100 running ticks the state goes back to
    // 1 and stays there however long the pause lasts.
    gamestate.play.b[PLAY_PAUSED] = 1;
    for (int t = 0; t < 1000; t++)
        OVERLAY_Update();
    ASSERT_NE(slotof(OVERLAY_ID_BATTER_BOX), nullptr);
    EXPECT_EQ(slotof(OVERLAY_ID_BATTER_BOX)->state, 1);
    gamestate.play.b[PLAY_PAUSED] = 0;
    // A whole life is 462 ticks; starting again from 1 leaves 461.
    EXPECT_EQ(lifetime(OVERLAY_ID_BATTER_BOX, 0), 461);
}

TEST_F(Overlay, ReshowKeepsTimerAndText)
{
    OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
    for (int t = 0; t < 30; t++)
        OVERLAY_Update();
    OVERLAY_Show(OVERLAY_ID_CALL, "Ball");
    ASSERT_EQ(overlaystate.slotCount, 1);
    EXPECT_EQ(overlaystate.slots[0].reshown, 1);
    EXPECT_EQ(overlaystate.slots[0].state, 30);
    EXPECT_STREQ(overlaystate.slots[0].text, "Strike");
    // The second show changed neither words nor timer: 30 ticks used and 31 left make the usual
    // 61.
    EXPECT_EQ(lifetime(OVERLAY_ID_CALL, 0), 31);
}

TEST_F(Overlay, TextIsCopiedBoundedAndTheSpeedKeptApart)
{
    char words[200];
    // 199 letters and a terminator, longer than a slot's text, so the copy has to be cut and still
    // end in a zero.
    memset(words, 'a', sizeof words - 1);
    words[sizeof words - 1] = 0;
    OVERLAY_Show(OVERLAY_ID_CALL, words);
    // Changing the caller's buffer after the show proves that the slot holds its own copy.
    words[0] = 'b';
    EXPECT_EQ(strlen(overlaystate.slots[0].text), static_cast<size_t>(OVERLAY_TEXTBYTES - 1));
    EXPECT_EQ(overlaystate.slots[0].text[0], 'a');
    char speed[8] = "93";
    OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, speed);
    speed[0] = '0';
    // The speed is read into a number at the time of the show, beside the text, so the later
    // change to the buffer touches neither.
    EXPECT_EQ(slotof(OVERLAY_ID_PITCH_SPEED)->number, 93);
    EXPECT_STREQ(slotof(OVERLAY_ID_PITCH_SPEED)->text, "93");
}

TEST_F(Overlay, EleventhOverlayDropped)
{
    const int ids[11] = {OVERLAY_ID_DISTANCE,     OVERLAY_ID_SUMMARY,      OVERLAY_ID_BATTER_BOX,    OVERLAY_ID_INJURY,
                         OVERLAY_ID_PITCH_MENU,   OVERLAY_ID_DEFENCE_MENU, OVERLAY_ID_OFFENCE_MENU,  OVERLAY_ID_BATTER_INTRO,
                         OVERLAY_ID_DERBY_BATTER, OVERLAY_ID_DERBY_DISTANCE, OVERLAY_ID_PITCH_SPEED};
    // The queue has ten places. The pitch speed comes last in the list, so it is the one turned
    // away, and the ten already up are left as they were.
    for (int id : ids)
        OVERLAY_Show(id, nullptr);
    EXPECT_EQ(overlaystate.slotCount, 10);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(OVERLAY_IsShown(ids[i]), 1) << ids[i];
    EXPECT_EQ(OVERLAY_IsShown(OVERLAY_ID_PITCH_SPEED), 0);
}

TEST_F(Overlay, RemovingSlot2Of5MovesSlot4In)
{
    const int ids[5] = {OVERLAY_ID_PITCH_MENU, OVERLAY_ID_DEFENCE_MENU, OVERLAY_ID_OFFENCE_MENU, OVERLAY_ID_BATTER_INTRO,
                        OVERLAY_ID_DERBY_BATTER};
    for (int id : ids)
        OVERLAY_Show(id, nullptr);
    // The hidden slot is taken out by the update, and the last slot fills its hole instead of the
    // rest moving down. Slot order is therefore not the order of showing: index 4 ends at index 2,
    // index 3 stays.
    OVERLAY_Hide(OVERLAY_ID_OFFENCE_MENU);
    OVERLAY_Update();
    ASSERT_EQ(overlaystate.slotCount, 4);
    const int after[4] = {OVERLAY_ID_PITCH_MENU, OVERLAY_ID_DEFENCE_MENU, OVERLAY_ID_DERBY_BATTER, OVERLAY_ID_BATTER_INTRO};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(overlaystate.slots[i].id, after[i]) << i;
}

TEST_F(Overlay, NothingShownInSimulationReplayOrBetweenGames)
{
    struct Case {
        int byte, value;
    };
    const Case cases[] = {{PLAY_SEASONSIM, 1}, {PLAY_REPLAY, 1}, {PLAY_RUNSTATE, RUNSTATE_NONE}};
    for (const Case &c : cases) {
        // A full reset is needed for each row, or the byte set by the row before would go on
        // blocking the show and hide a failure.
        SetUp();
        gamestate.play.b[c.byte] = static_cast<uint8_t>(c.value);
        OVERLAY_Show(OVERLAY_ID_CALL, "Out");
        EXPECT_EQ(overlaystate.slotCount, 0) << c.byte;
    }
}

// Hiding removes an overlay at the next update, except the batter box and the
// pitch-speed plaque: their timers start again from the hide (the batter box
// at 1 while the game is paused), so each is up for its whole time after it.
TEST_F(Overlay, HidingRemovesAllButTheBatterBoxAndThePitchSpeed)
{
    // A revivedat of -1 means the overlay is gone after the update; otherwise it is the state it
    // restarts from. A lifetime of -1 is not measured, because the paused batter box would stay at
    // 1 for good.
    struct Case {
        int id, paused, revivedat, lifetime;
    };
    const Case cases[] = {
        {OVERLAY_ID_BATTER_BOX, 0, 0, 462}, {OVERLAY_ID_BATTER_BOX, 1, 1, -1}, {OVERLAY_ID_PITCH_SPEED, 0, 0, 92},
        {OVERLAY_ID_PITCH_SPEED, 1, 0, 92}, {OVERLAY_ID_DISTANCE, 0, -1, 0},   {OVERLAY_ID_DUE_UP, 0, -1, 0},
        {OVERLAY_ID_PITCH_MENU, 0, -1, 0},  {OVERLAY_ID_CALL, 0, -1, 0},
    };
    for (const Case &c : cases) {
        // Each row is run through both ways of hiding, by id and all at once, which differ in one
        // respect: the second leaves the call up.
        for (int hideall = 0; hideall < 2; hideall++) {
            OVERLAY_Init();
            gamestate.play.b[PLAY_PAUSED] = static_cast<uint8_t>(c.paused);
            OVERLAY_Show(c.id, "85");
            // Fifty ticks is less than the shortest life here, 61, so each overlay is still up
            // when it is hidden, with a timer well away from its start.
            for (int t = 0; t < 50; t++)
                OVERLAY_Update();
            if (hideall)
                OVERLAY_HideAllButCall();
            else
                OVERLAY_Hide(c.id);
            bool callkept = hideall && c.id == OVERLAY_ID_CALL;
            EXPECT_EQ(OVERLAY_IsShown(c.id), callkept ? 1 : 0);
            EXPECT_EQ(overlaystate.slotCount, 1) << "still drawn until the update";
            OVERLAY_Update();
            if (callkept)
                continue;
            // The look-up follows the update because that is where a hidden slot is either removed
            // or started again.
            const OVERLAYSLOTSTRUCT *s = slotof(c.id);
            if (c.revivedat < 0) {
                EXPECT_EQ(overlaystate.slotCount, 0) << "id " << c.id << " hideall " << hideall;
                continue;
            }
            ASSERT_NE(s, nullptr) << "id " << c.id << " hideall " << hideall;
            EXPECT_EQ(s->state, c.revivedat) << "id " << c.id;
            EXPECT_EQ(s->reshown, 0);
            if (c.id == OVERLAY_ID_PITCH_SPEED) {
                // The speed's number has to survive the restart, as nobody shows it a second time.
                EXPECT_EQ(s->number, 85);
            }
            if (c.lifetime > 0) {
                EXPECT_EQ(lifetime(c.id, 0), c.lifetime) << "id " << c.id;
            }
        }
    }
}

// Two calls in one tick while an older call is up: the second call's
// words are the ones shown.
TEST_F(Overlay, TwoCallsInOneTickShowTheSecond)
{
    OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
    OVERLAY_Update();
    // Hiding first is what lets new words in: a show on a call that is still up keeps the old
    // text.
    OVERLAY_Hide(OVERLAY_ID_CALL);
    OVERLAY_Show(OVERLAY_ID_CALL, "Out");
    OVERLAY_Hide(OVERLAY_ID_CALL);
    OVERLAY_Show(OVERLAY_ID_CALL, "Safe");
    OVERLAY_Update();
    // The hide and show pairs leave one slot behind, not three.
    ASSERT_EQ(overlaystate.slotCount, 1);
    EXPECT_STREQ(overlaystate.slots[0].text, "Safe");
}

TEST_F(Overlay, FiveSubstitutionsPageThreeThenTwoWithOneAnnouncement)
{
    gamestate.play.b[PLAY_DEADBALL] = 1;
    gamestate.play.b[PLAY_BATTINGSIDE] = 0;
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(OVERLAY_StoreSubstitution(1, 10 + k, k, 2 + k), 0);
    // Side 1 is the only side with changes, so it is the one on show.
    EXPECT_EQ(overlaystate.subsFirstSide, 1);
    ASSERT_EQ(OVERLAY_IsShown(OVERLAY_ID_SUBSTITUTION), 1);
    for (int t = 0; t < 302; t++)
        OVERLAY_Update();
    // One preamble and the first change: the other four closed behind it
    // at its own rank and were dropped.
    EXPECT_EQ(heard("SubstitutionPreamble"), 1);
    EXPECT_EQ(heard("Substitution"), 1);
    // The first page took three of the five and the rest moved to the front: entry 0 is now the
    // fourth change, 10 + 3 = 13, and entry 1 the fifth, with slot 2 + 4 = 6.
    EXPECT_EQ(overlaystate.subsCount[1], 2);
    EXPECT_EQ(overlaystate.subsIn[1][0], 13);
    EXPECT_EQ(overlaystate.subsSlot[1][1], 6);
    // The second page counts from 3.
    int t = lifetime(OVERLAY_ID_SUBSTITUTION, 0);
    // Starting from 3 instead of 0 shortens the page from 302 ticks to 299.
    EXPECT_EQ(t, 299);
    EXPECT_EQ(heard("SubstitutionPreamble"), 1);
    EXPECT_EQ(heard("Substitution"), 1);
    EXPECT_EQ(overlaystate.subsCount[1], 0);
}

TEST_F(Overlay, SubstitutionsOfBothSidesAnnounceTheSecondOnItsTimer)
{
    OVERLAY_StoreSubstitution(0, 12, 3, 3);
    OVERLAY_StoreSubstitution(1, 14, 5, 5);
    for (int t = 0; t < 302; t++)
        OVERLAY_Update();
    // Side 0 was stored first, yet after 302 ticks side 1 is the one on show: the sides take turns
    // in one overlay.
    EXPECT_EQ(overlaystate.subsFirstSide, 1);
    EXPECT_EQ(heard("Substitution"), 1);
    for (int t = 0; t < 3; t++)
        OVERLAY_Update();
    // The second side's preamble is heard; its change, closed behind it at
    // the rank of the change already played, is not.
    EXPECT_EQ(heard("SubstitutionPreamble"), 2);
    EXPECT_EQ(heard("Substitution"), 1);
}

TEST_F(Overlay, NoticeListsHoldTen)
{
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(OVERLAY_StoreSubstitution(0, k, k, 3), 0);
    // A store returns 0 when the notice is held and 1 when the list is full.
    EXPECT_EQ(OVERLAY_StoreSubstitution(0, 11, 11, 3), 1);
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(OVERLAY_StoreInjury(1, k), 0);
    EXPECT_EQ(OVERLAY_StoreInjury(1, 3), 0) << "already listed";
    // Actor 13 is place 3 of side 1. Giving it lineup number 20 makes the same place a new person,
    // so the duplicate test goes by lineup number and the full list now refuses it.
    gamestate.actors[13].lineupword = 20 | LINEUP_SIDE;
    EXPECT_EQ(OVERLAY_StoreInjury(1, 3), 1);
    EXPECT_EQ(overlaystate.injuryCount[1], 10);
}

TEST_F(Overlay, InjuryWaitsForTheDeadBallAndHoldsTheSubstitution)
{
    OVERLAY_StoreInjury(0, 1);
    OVERLAY_StoreSubstitution(0, 15, 1, 1);
    // The same player stored twice before the box is over must count once.
    OVERLAY_StoreInjury(0, 1);
    EXPECT_EQ(overlaystate.injuryCount[0], 1);
    // Without a dead ball the injury box waits at state 1, and the substitution behind it waits at
    // 1 as well, however many ticks pass.
    for (int t = 0; t < 500; t++)
        OVERLAY_Update();
    EXPECT_EQ(slotof(OVERLAY_ID_INJURY)->state, 1);
    EXPECT_EQ(slotof(OVERLAY_ID_SUBSTITUTION)->state, 1);
    EXPECT_EQ(heard(""), 0);
    gamestate.play.b[PLAY_DEADBALL] = 1;
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    int t = lifetime(OVERLAY_ID_INJURY, 0);
    // The wait left the count at 1, so 361 ticks finish the box's 362.
    EXPECT_EQ(t, 361);
    EXPECT_EQ(heard(""), 1);
    EXPECT_EQ(pbptest.heard.back().ids, std::vector<int>{2257}) << "the fielding side's pitcher";
    EXPECT_EQ(heard("Substitution"), 0);
    // Released in the tick the injury box ended, counting from 1.
    EXPECT_EQ(lifetime(OVERLAY_ID_SUBSTITUTION, 0), 300);
    EXPECT_EQ(heard("SubstitutionPreamble"), 1);
}

TEST_F(Overlay, InjuredOfBothSidesSecondWithoutComment)
{
    gamestate.play.b[PLAY_DEADBALL] = 1;
    OVERLAY_StoreInjury(1, 4);
    OVERLAY_StoreInjury(0, 6);
    // 362 ticks finish the box for side 1, which was stored first; the same slot then goes on with
    // side 0 from state 3, leaving 359.
    for (int t = 0; t < 362; t++)
        OVERLAY_Update();
    EXPECT_EQ(overlaystate.injuryFirstSide, 0);
    EXPECT_EQ(slotof(OVERLAY_ID_INJURY)->state, 3);
    EXPECT_EQ(lifetime(OVERLAY_ID_INJURY, 0), 359);
    EXPECT_EQ(heard(""), 1);
}

TEST_F(Overlay, SubstitutionCodes)
{
    PLAYERCARDSTRUCT card = {};
    // The code depends on whether the side bats, the place, the inning and what the player is
    // doing. Place 1 in the field gives 0 in inning 3 but 6 in inning 7; a runner at place 5 gives
    // 10, and 5 once he is retired or his side is in the field.
    struct Case {
        int side, place, batting, inning, asbatter, asrunner, retired, code;
    };
    const Case cases[] = {
        {0, 0, 1, 3, 0, 0, 0, 1},  {0, 4, 1, 3, 0, 0, 0, 2},  {0, 6, 1, 3, 0, 0, 0, 9},
        {0, 9, 1, 3, 0, 0, 0, 12}, {0, 1, 1, 3, 0, 0, 0, 0},  {0, 1, 1, 7, 0, 0, 0, 6},
        {0, 1, 0, 3, 1, 0, 0, 13}, {0, 5, 0, 3, 1, 0, 0, 11}, {0, 5, 0, 3, 0, 1, 0, 10},
        {0, 5, 0, 3, 0, 1, 1, 5},  {0, 5, 1, 3, 0, 1, 0, 5},
    };
    for (const Case &c : cases) {
        // Clears the batter, runners and statuses left by the row before, which would otherwise
        // decide this row's code.
        SetUp();
        gamestate.play.b[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.batting);
        gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        // Ten actors to a side, so side and place give the index directly.
        ACTORSTRUCT *a = &gamestate.actors[c.side * 10 + c.place];
        a->card = &card;
        a->status = static_cast<uint32_t>(c.retired);
        if (c.asbatter)
            gamestate.batter = a;
        if (c.asrunner)
            gamestate.runners[2] = a;
        OVERLAY_StoreSubstitution(c.side, 20, 1, c.place);
        EXPECT_EQ(OVERLAY_SubstitutionCode(c.side, 0), c.code) << "place " << c.place << " inning " << c.inning;
    }
}

} // namespace

namespace {

// The flag set here is the byte that lets the pitcher strip and the batter introduction be drawn.
TEST(OverlayPitchFlag, SetAndClearByteOfThePitchMenu)
{
    gamestate.play.b[PLAY_PITCHSELECT] = 0;
    OVERLAY_SetPitchSelectFlag();
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHSELECT], 1);
    OVERLAY_ClearPitchSelectFlag();
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHSELECT], 0);
}

} // namespace

namespace {

TEST(OverlayInit, EmptiesTheQueueAndTheNotices)
{
    memset(gamestate.play.b, 0, sizeof gamestate.play.b);
    // The game must be running for the show to be accepted; otherwise the queue would be empty
    // before the init and the test would prove nothing.
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    OVERLAY_Show(OVERLAY_ID_CALL, "Out");
    OVERLAY_StoreSubstitution(0, 1, 2, 3);
    OVERLAY_StoreInjury(1, 2);
    // Any value but 0 will do; it shows that the init resets the latch.
    overlaystate.summaryLatch = 5;
    OVERLAY_Init();
    EXPECT_EQ(overlaystate.slotCount, 0);
    EXPECT_EQ(overlaystate.subsCount[0] + overlaystate.injuryCount[1], 0);
    EXPECT_EQ(overlaystate.summaryLatch, 0);
    EXPECT_EQ(OVERLAY_IsShown(OVERLAY_ID_CALL), 0);
}

} // namespace

namespace {

// Ticks until the summary phase ends, pressing from the tick given (0: never).
int summaryticks(int pressfrom)
{
    int phase = 1;
    for (int t = 1; t <= 1000; t++) {
        // From the given tick on the button stays pressed, newly pressed included, so the first
        // tick that heeds a press will take it.
        int on = pressfrom && t >= pressfrom;
        gamestate.slots[0].current = gamestate.slots[0].newpressed = on ? 0x40 : 0;
        // The returned phase is fed back in on the next tick, and 0 means the summary is over.
        phase = OVERLAY_EndSummaryStep(phase);
        if (phase == 0)
            return t;
    }
    return -1;
}

TEST(OverlayEndSummary, SixHundredTicksOrAPressAfter240)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    CONTROL_BindDevice(0, 0);
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    gameticks.frameticks = 1;
    struct Case {
        int pressfrom, ticks;
    };
    // Presses up to tick 240 are ignored, so holding from 1 or 100 ends at 241, while a first
    // press at 400 ends it at once.
    const Case cases[] = {{0, 600}, {1, 241}, {100, 241}, {241, 241}, {400, 400}};
    for (const Case &c : cases)
        EXPECT_EQ(summaryticks(c.pressfrom), c.ticks) << "press from " << c.pressfrom;
}

// The blurb mark is a shared flag that keeps the batter panel from being drawn, so the test leaves
// it cleared.
TEST(OverlayBlurb, MarkedShownUntilCleared)
{
    STATTEXT_ClearBlurb();
    EXPECT_EQ(STATTEXT_IsBlurbShown(), 0);
    STATTEXT_MarkBlurbShown();
    EXPECT_EQ(STATTEXT_IsBlurbShown(), 1);
    STATTEXT_ClearBlurb();
    EXPECT_EQ(STATTEXT_IsBlurbShown(), 0);
}

} // namespace
