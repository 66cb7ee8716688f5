#include "game/sim/fieldingtest.h"

namespace {

struct InjuryTest : FieldingFixture {
    PLAYERCARDSTRUCT *card = &gamestate.cards[0][4];
    int type() { return PLAYERDB_CardField(card, CARD_CONDITION); }
    int endday() { return PLAYERDB_CardField(card, CARD_ENDDAY); }
    int rating(int f) { return PLAYERDB_CardField(card, f); }
    static int grade(int r) { return r * 255 / 99 / 32; }
};

TEST_F(InjuryTest, TableAndGrades)
{
    EXPECT_STREQ(INJURYTYPETABLE[39].name, "Seperated Shoulder");
    EXPECT_STREQ(INJURYTYPETABLE[42].name, INJURYTYPETABLE[43].name);
    EXPECT_EQ(INJURY_TypeGrade(0), 0);
    EXPECT_EQ(INJURY_TypeGrade(3), 1);
    EXPECT_EQ(INJURY_TypeGrade(8), 2);
    EXPECT_EQ(INJURY_TypeGrade(12), 3);
    EXPECT_EQ(INJURY_TypeGrade(20), 4);
    EXPECT_EQ(INJURY_TypeGrade(44), 5);
}

// The injuries setting caps every new duration: 1, 3, 7 days; 4 leaves a
// serious injury its drawn 8..36 days; 0 gives nothing and draws nothing.
TEST_F(InjuryTest, DurationCapsBySetting)
{
    gamestate.currentday = 100;
    const int caps[5] = {0, 1, 3, 7, 36};
    for (int setting = 1; setting <= 4; setting++)
        for (int i = 0; i < 50; i++) {
            PLAYERDB_SetCardField(card, CARD_CONDITION, 0);
            gamesettings.injuries = static_cast<uint8_t>(setting);
            INJURY_InjurePlayer(card, 40);
            int d = endday() - 100;
            EXPECT_GE(d, setting == 4 ? 8 : 1);
            EXPECT_LE(d, caps[setting]);
        }
    gamesettings.injuries = 0;
    PLAYERDB_SetCardField(card, CARD_CONDITION, 0);
    uint32_t before[6];
    memcpy(before, gamerandom, sizeof before);
    INJURY_InjurePlayer(card, 40);
    EXPECT_EQ(type(), 0);
    EXPECT_EQ(memcmp(before, gamerandom, sizeof before), 0);
}

TEST_F(InjuryTest, ReplacementByGrade)
{
    gamestate.currentday = 10;
    INJURY_InjurePlayer(card, 7);            // cold streak
    INJURY_InjurePlayer(card, 25);           // an injury is worse: it replaces the streak
    EXPECT_EQ(type(), 25);
    INJURY_InjurePlayer(card, 2);            // a hot streak does not replace it
    EXPECT_EQ(type(), 25);
    // Same grade: the one that ends later stays.
    PLAYERDB_SetCardField(card, CARD_ENDDAY, 500);
    INJURY_InjurePlayer(card, 23);
    EXPECT_EQ(type(), 25);
    PLAYERDB_SetCardField(card, CARD_ENDDAY, 11);
    INJURY_InjurePlayer(card, 23);
    EXPECT_EQ(type(), 23);
    EXPECT_GT(endday(), 11);
}

// A healed knee sprain leaves a sore knee with a new end day; a healed sore
// knee leaves him healthy with his own ratings.
TEST_F(InjuryTest, FollowUpAndHealing)
{
    gamestate.currentday = 20;
    INJURY_InjurePlayer(card, 36);
    gamestate.currentday = static_cast<uint16_t>(endday());
    INJURY_HealIfDue(card);
    EXPECT_EQ(type(), 25);
    EXPECT_GT(endday(), gamestate.currentday);
    gamestate.currentday = static_cast<uint16_t>(endday());
    INJURY_HealIfDue(card);
    EXPECT_EQ(type(), 0);
    INJURY_ApplyTypeEffects(card);
    EXPECT_EQ(rating(19), 50);
    EXPECT_EQ(rating(22), 50);
}

// The changes are made once on the player's own ratings: a replaced
// condition leaves nothing behind, and set-up's heal-then-apply does not
// apply a follow-up twice.
TEST_F(InjuryTest, EffectsAppliedOnceFromOwnRatings)
{
    PLAYERDB_SetCardField(card, 22, 99);     // grade 7
    gamestate.currentday = 5;
    INJURY_InjurePlayer(card, 8);            // cold: speed -2 grades
    EXPECT_EQ(grade(rating(22)), 5);
    INJURY_InjurePlayer(card, 40);           // serious: speed -4 from his own 7
    EXPECT_EQ(grade(rating(22)), 3);
    EXPECT_EQ(grade(rating(19)), grade(50) - 2);

    // Healing at set-up: a knee sprain due today becomes a sore knee, whose
    // speed change (-1) is made once.
    PLAYERCARDSTRUCT *c = &gamestate.cards[1][2];
    PLAYERDB_SetCardField(c, 22, 99);
    PLAYERDB_SetCardField(c, CARD_CONDITION, 36);
    PLAYERDB_SetCardField(c, CARD_ENDDAY, 5);
    INJURY_HealTeam(1);
    EXPECT_EQ(PLAYERDB_CardField(c, CARD_CONDITION), 25);
    EXPECT_EQ(grade(PLAYERDB_CardField(c, 22)), 6);
    // Each write is the lowest rating of its grade.
    EXPECT_EQ(PLAYERDB_CardField(c, 22), 75);
}

// A type beyond the table (the field holds 6 bits) counts as healthy; an
// end day near 511 saturates rather than wrapping.
TEST_F(InjuryTest, HostileConditionAndEndDay)
{
    PLAYERDB_SetCardField(card, CARD_CONDITION, 60);
    EXPECT_EQ(INJURY_CardType(card), 0);
    INJURY_ApplyTypeEffects(card);
    EXPECT_EQ(rating(22), 50);
    EXPECT_EQ(INJURY_TypeGrade(60), 0);
    INJURY_HealIfDue(card);
    EXPECT_EQ(type(), 0);

    gamestate.currentday = 505;
    INJURY_InjurePlayer(card, 40);
    EXPECT_EQ(endday(), INJURY_MAXENDDAY);
}

TEST_F(InjuryTest, BallStrike)
{
    ACTORSTRUCT *f = fielder(SLOT_SHORTSTOP);
    uint32_t before[6];
    memcpy(before, gamerandom, sizeof before);
    for (int i = 0; i < 200; i++)
        EXPECT_EQ(INJURY_RollBallStrike(f, 256317, 60), 0);
    EXPECT_EQ(memcmp(before, gamerandom, sizeof before), 0);
    // At full speed the chance is 6554 in 32768.
    int hits = 0;
    gamesettings.injuries = 0;
    for (int i = 0; i < 4000; i++)
        hits += INJURY_RollBallStrike(f, 2435026 * 2, 60);
    EXPECT_NEAR(hits / 4000.0, 6554 / 32768.0, 0.03);
}

// Rolls by kind: harder collisions reach the serious types at the top of
// the table; a kind above 3 never does.
TEST_F(InjuryTest, CollisionKindsShiftTowardSerious)
{
    ACTORSTRUCT *f = fielder(SLOT_LEFT);
    PLAYERDB_SetCardField(f->card, 22, 99);
    auto serious = [&](int kind) {
        int n = 0;
        for (int i = 0; i < 6000; i++) {
            PLAYERDB_SetCardField(f->card, CARD_CONDITION, 0);
            INJURY_RollCollision(f, kind);
            int t = PLAYERDB_CardField(f->card, CARD_CONDITION);
            n += t == 15 || t == 39 || t == 42 || t == 43;
        }
        return n;
    };
    EXPECT_GT(serious(0), 0);
    EXPECT_EQ(serious(4), 0);
}

TEST_F(InjuryTest, DiveAndSlideBands)
{
    ACTORSTRUCT *f = fielder(SLOT_CENTRE);
    int injured = 0;
    for (int i = 0; i < 3000; i++) {
        PLAYERDB_SetCardField(f->card, CARD_CONDITION, 0);
        INJURY_RollDive(f);
        int t = PLAYERDB_CardField(f->card, CARD_CONDITION);
        if (t != 0) {
            injured++;
            EXPECT_TRUE(t == 13 || t == 11 || t == 21 || t == 17) << t;
        }
    }
    // r <= 327 + P with a speed of 50 (P = 164): about 1.5 %.
    EXPECT_NEAR(injured / 3000.0, 492 / 32768.0, 0.008);
}

// The daily roll: 4 % streaks, hot or cold, never injuries.
TEST_F(InjuryTest, DailyRollGivesStreaks)
{
    int streaks = 0;
    for (int day = 0; day < 80; day++) {
        for (int s = 0; s < 25; s++)
            PLAYERDB_SetCardField(&gamestate.cards[0][s], CARD_CONDITION, 0);
        INJURY_RollTeamDaily(0);
        for (int s = 0; s < 25; s++) {
            int t = PLAYERDB_CardField(&gamestate.cards[0][s], CARD_CONDITION);
            EXPECT_LE(t, 10);
            streaks += t != 0;
        }
    }
    EXPECT_NEAR(streaks / 2000.0, 0.04, 0.015);
}

// No healing in exhibition games: a condition brought in stays.
TEST_F(InjuryTest, NoHealingInExhibition)
{
    gamesettings.gamemode = 0;
    PLAYERDB_SetCardField(card, CARD_CONDITION, 25);
    PLAYERDB_SetCardField(card, CARD_ENDDAY, 1);
    gamestate.currentday = 30;
    INJURY_HealTeam(0);
    EXPECT_EQ(type(), 25);
}

} // namespace
