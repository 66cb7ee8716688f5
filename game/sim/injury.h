// Injuries and streaks: the one condition a player's card can carry (a hot
// streak, a cold streak or an injury), its table of types, the rolls that
// give it and the healing at game set-up.
#ifndef GAME_SIM_INJURY_H
#define GAME_SIM_INJURY_H

#include <cstdint>

struct ACTORSTRUCT;
struct PLAYERCARDSTRUCT;

enum {
    INJURY_TYPES = 45,          // 0 healthy, 1-5 hot, 6-10 cold, 11-44 injuries
    INJURY_FIRSTINJURY = 11,
    INJURY_MAXENDDAY = 511,     // the card's end day holds 9 bits
    INJURY_RATINGS = 8,         // card fields a condition may change
};

// Card fields of a condition.
enum { CARD_ENDDAY = 24, CARD_CONDITION = 25 };

// Grades of a condition; a higher grade is the worse one.
enum {
    INJURYGRADE_HEALTHY = 0,
    INJURYGRADE_HOT = 1,
    INJURYGRADE_COLD = 2,
    INJURYGRADE_MINOR = 3,
    INJURYGRADE_INJURY = 4,
    INJURYGRADE_SERIOUS = 5,
};

struct INJURYTYPESTRUCT {
    const char *name;           // the roster column's text
    uint8_t grade;              // INJURYGRADE_*
    uint8_t durationclass;      // 0-4, see INJURY_RollDuration
    uint8_t followup;           // the type it leaves behind when healed, 0 none
    struct {
        uint8_t selector;       // 1 contact, 2 power, 3 control, 6 speed, 7 reaction, 8 fielding, 9 arm, 10 field 20
        int8_t steps;           // grade steps
    } changes[3];
};
extern const INJURYTYPESTRUCT INJURYTYPETABLE[INJURY_TYPES];
// The card field each change selector names (0 none).
extern const uint8_t INJURYSELECTORFIELDS[11];
// The card fields a condition may change, in card order.
extern const uint8_t INJURYRATINGFIELDS[INJURY_RATINGS];

// The card's condition type, 0 for a type outside the table (logged).
int INJURY_CardType(const PLAYERCARDSTRUCT *card);
int INJURY_TypeGrade(int type);
int INJURY_RollDuration(int type);
void INJURY_InjurePlayer(PLAYERCARDSTRUCT *card, int type);
// The card's changed ratings from the ratings it had without a condition
// and its current condition, applied once.
void INJURY_ApplyTypeEffects(PLAYERCARDSTRUCT *card);
void INJURY_ShiftRatingGrade(PLAYERCARDSTRUCT *card, int selector, int steps);
void INJURY_HealIfDue(PLAYERCARDSTRUCT *card);
void INJURY_RollHotStreak(PLAYERCARDSTRUCT *card);
void INJURY_RollColdStreak(PLAYERCARDSTRUCT *card);

void INJURY_RollDive(ACTORSTRUCT *actor);
void INJURY_RollSlide(ACTORSTRUCT *actor);
void INJURY_RollCollision(ACTORSTRUCT *actor, int kind);
int INJURY_RollBallStrike(ACTORSTRUCT *actor, int32_t speed16, int32_t height);

void INJURY_HealTeam(int side);
void INJURY_RollTeamDaily(int side);

// The ratings each in-game card had before any condition: taken by
// INJURY_HealTeam at game set-up (when the cards hold the players' own
// ratings) and whenever a card without one is given a condition.
struct INJURYBASESTRUCT {
    uint8_t taken[2][25];
    uint8_t ratings[2][25][INJURY_RATINGS];
};
extern INJURYBASESTRUCT injurybase;

#endif
