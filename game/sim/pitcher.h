// Pitchers of record and the bullpen: who stands to win, lose, save or
// hold, the credits at the end of a game, warm-ups and a new pitcher's
// entry. Sides 0 (home) and 1 (visitors); pitchers by roster slot.
#ifndef GAME_SIM_PITCHER_H
#define GAME_SIM_PITCHER_H

struct ACTORSTRUCT;

// Bits of a pitcher's decision-flag word (gamestate.decisionflags).
enum {
    DECISION_SAVEOPP = 1,       // a save opportunity
    DECISION_CREDITED = 2,      // a win given to a reliever, or a hold
    DECISION_LEADOFTHREE = 4,   // the opportunity came with a lead of three or less
    DECISION_TYINGRUN = 8,      // the opportunity came with the tying run close
};
enum { SAVE_NONE = 0, SAVE_SITUATION = 1, SAVE_BLOWN = 3 };
enum { WARMING_EMPTY = 255, WARMUP_FULL = 7, WARMUP_MARKMAX = 31 };

// (declared in sim.h) PITCHER_UpdateDecisionCandidates, PITCHER_InitGamePitchers.
void PITCHER_EnterGame(ACTORSTRUCT *pitcher);
// The pitcher on the mound has no pitching block of his own (a position
// player left there with the bullpen spent): at his first figure he gets a
// spare one, a game pitched, and his place in the order the side's pitchers
// came in, so that the box score has his line. The save situation of the
// pitcher he followed ends there (a blown save of his credited to him).
void PITCHER_TakeMound(const ACTORSTRUCT *pitcher);
void PITCHER_CreditDecisions(int winner);
int PITCHER_SetWarmingUp(int mode, int side, int slot);
void PITCHER_ReadyReliever(int side, int slot);
void PITCHER_UpdateWarmUp(void);

void PITCHER_SaveOpportunity(int side, int slot);
// Closes the outgoing pitcher's opportunity; with `credit` a hold he earned
// is credited (none for the man who finishes the game, and none in the
// statistics-only game).
void PITCHER_CloseSaveOpportunity(int side, int slot, int credit);
int PITCHER_BestReliever(int side);
void PITCHER_CreditSave(int side, int winner);
void PITCHER_CreditCompleteGame(int side);

#endif
