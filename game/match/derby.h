// The home-run derby: up to eight batters take turns against one pitcher,
// each turn lasting a number of outs or of pitches. It runs inside the
// in-game loop as the derby states of the game flow (derbyflow.cpp); batters of
// a controller bat for real, the computer's are decided in one tick. The
// results stay in the game-state block until the next derby starts.
#ifndef GAME_MATCH_DERBY_H
#define GAME_MATCH_DERBY_H

#include <cstdint>

#include "game/records/gamestate.h"

enum {
    DERBY_BATTERS = DERBYSETUP_ENTRANTS,
    // The pitch-selection option: the person pitching chooses, a random
    // kind 0-8, else that kind. The hand option: 0 right, 1 left, 2 a
    // random one each pitch.
    DERBY_PITCHCHOSEN = 15,
    DERBY_PITCHRANDOM = 14,
    DERBY_HANDRANDOM = 2,
    DERBY_RESULTSHOLD = 600,      // ticks the results of a turn stay up
    DERBY_RESULTSSKIP = 60,       // ticks before "continue" may take them down
    DERBY_LANDINGHOLD = 60,       // ticks a landed ball is watched before the next pitch
};

// The derby's working state, cleared by DERBY_Start; the results per
// batter live in the game-state block (gamestate.derbyresults).
struct DERBYSTATESTRUCT {
    int16_t streak;               // home runs in a row in the current turn
    int16_t turncount;            // outs or pitches used in the current turn
    // The current pitch: the hit's distance in feet, the home-run flag,
    // whether the hit has had its call, and whether the pitch uses up part
    // of the turn.
    int16_t distance;
    uint8_t homerun;
    uint8_t commented;
    int32_t pitchcounts;
    int16_t landingticks;         // ticks since the hit ball landed
    int32_t resultsticks;         // ticks the results of the turn have been up
    // What the announcer said last of the batter's tally, so that he does
    // not repeat it.
    int16_t lasthomeruns;
    int16_t lastcount;
    // Copies of the match settings' three derby options: one the flow does
    // not read, the pitch selection and the pitcher's hand.
    int32_t options[3];
    int32_t previoushand;         // the pitcher's throwing hand of the previous pitch
};
extern DERBYSTATESTRUCT derby;

// Start and end of a derby game (the in-game loop calls them).
void DERBY_Start(void);
void DERBY_End(void);
// The turn is over: the results of the turn go up (FLOW_DERBYTURNRESULTS).
void DERBY_ToResults(void);
// The pitcher's throwing hand for the next pitch, from the hand option;
// the batter changes sides when it differs from the previous pitch's.
void DERBY_SetPitcherHand(void);
void DERBY_NotePitcherHand(void);
// 1 once the batter has been sent off the field.
int DERBY_BatterLeaves(void);

// The set-up record's values: the rule (DERBY_RULEOUTS or
// DERBY_RULEPITCHES), the length of a turn, and the number of batters (at
// most eight).
int DERBY_SetupMode(void);
int DERBY_TurnLimit(void);
int DERBY_BatterCount(void);

// What the overlays show of the current batter.
int DERBY_CurrentBatter(void);
int DERBY_OutsUsed(void);
int DERBY_HomeRuns(void);
int DERBY_Streak(void);
int DERBY_BatterIsHuman(void);
// His total home-run distance in feet; his longest through `longest`.
int32_t DERBY_Distances(int16_t *longest);
// 1 while the current batter struggles: no home run after more than four
// outs or pitches, or one after more than eight (the announcer's hit call
// may add a reaction line for him).
int DERBY_Struggling(void);

// Batter i's results for the user records and the top ten: best streak,
// longest in feet, home runs, 1 when a controller bats him, and the outs or
// pitches he has used (the limit once his turn is over). All 0 outside the
// batters.
void DERBY_BatterResult(int batter, int32_t result[5]);

#endif
