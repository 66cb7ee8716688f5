// The derby's screens after the pick: the results and play-again
// (FESCREEN_DERBYRESULT), and the tournament's match-up
// (FESCREEN_DERBYMATCHUP), match result (FESCREEN_DERBYMATCHRESULT) and
// bracket (FESCREEN_DERBYBRACKET). The
// rules they share: ranking entrants, a tournament's bracket kept in the
// entrants' flags, the better of two results.
#ifndef GAME_SCREENS_HRDPLAY_H
#define GAME_SCREENS_HRDPLAY_H

#include <cstdint>

#include "game/league/derbysetup.h"

enum {
    HRD_BRACKETPOSITIONS = 8,
    HRD_QUARTERS = 4,
    HRD_SEMIS = 2,
    HRD_UNDECIDED = -1,
    // The stage of the next match.
    HRD_STAGEQUARTERS = 0,
    HRD_STAGESEMIS = 1,
    HRD_STAGEFINAL = 2,
    HRD_STAGENONE = -1, // a champion is decided
};

// The result screens' copy of the derby record; the play-again path hands
// it to the game again, and a tournament keeps its bracket in it.
extern DERBYSETUPSTRUCT hrdresult;

// Fills the game-state derby results of every entrant of the game-state
// record, without a game (the controller screen's computer derby).
void HRD_SimulateComputerDerby(void);

// One entrant's derby: home runs, longest, best run of home runs, total.
struct HRDSCORESTRUCT {
    int32_t homeruns, longest, streak, total;
};

// 1 when a is better than b: more home runs, then a longer longest, then
// a longer best run (the ranking of the result screen: the total does not
// count, and equal results are never better).
int HRD_RanksAbove(const HRDSCORESTRUCT *a, const HRDSCORESTRUCT *b);
// The result screen's ranking: order[] starts as 0..count-1 and for each
// place every later entrant ranked above the one there is swapped in.
void HRD_RankEntrants(const HRDSCORESTRUCT *scores, int count, int *order);
// 1 when a is a better best match than b: home runs, longest, best run,
// then total, each larger being better.
int HRD_BetterBest(const HRDSCORESTRUCT *a, const HRDSCORESTRUCT *b);

// A record from a saved league or the game state made safe to show: at
// most eight entrants, and an entrant whose club row is outside 0..35 or
// whose slot is outside 0..24 becomes an empty entry.
void HRD_SaneRecord(DERBYSETUPSTRUCT *record);
// 1 for a present entry (of any of the eight: a tournament's match is set
// up with a count of 2 and the others wait in the record) with a club row and slot a player can be found at.
int HRD_EntrantShown(const DERBYSETUPSTRUCT *record, int entry);

// The bracket as the present entries' flags give it: the entry at each position
// (-1 none), each position's wins, the winners of the quarter-finals,
// semi-finals and final as positions (HRD_UNDECIDED while their match is
// to be played), and the stage of the next match.
struct HRDBRACKETSTRUCT {
    int entry[HRD_BRACKETPOSITIONS];
    int wins[HRD_BRACKETPOSITIONS];
    int quarter[HRD_QUARTERS];
    int semi[HRD_SEMIS];
    int champion;
    int stage;
};
void HRD_ReadBracket(const DERBYSETUPSTRUCT *record, HRDBRACKETSTRUCT *bracket);
// The two positions of the next match; 0 when the champion is decided.
int HRD_NextMatch(const HRDBRACKETSTRUCT *bracket, int *a, int *b);
// Brings the entrants at positions a and b to entries 0 and 1 (whole
// entries swapped).
void HRD_BringToFront(DERBYSETUPSTRUCT *record, int a, int b);
// 1 when the left entrant (entry 0) wins the match: more home runs, a
// longer longest, a longer best run, else his name sorting strictly first.
int HRD_LeftWins(const HRDSCORESTRUCT *left, const HRDSCORESTRUCT *right, const char *leftname,
                 const char *rightname);

// What the derby screens show of an entrant.
struct SHAPESTRUCT;
struct HRDPHOTOSSTRUCT {
    void *blocks[DERBYSETUP_ENTRANTS];
    SHAPESTRUCT *pictures[DERBYSETUP_ENTRANTS];
};
// The photos of the record's shown entrants, read before the screen starts
// drawing (no file is opened while a frame is drawn); freed on leaving.
void HRD_LoadPhotos(const DERBYSETUPSTRUCT *record, HRDPHOTOSSTRUCT *photos);
void HRD_FreePhotos(HRDPHOTOSSTRUCT *photos);
// An element's text, or the element hidden for null; nothing when the
// layout lacks it.
void HRD_SetText(const char *name, const char *text);
// The entrant's name fitted to `pixels` in the name element's font (empty
// for an entry not shown).
void HRD_EntrantName(const DERBYSETUPSTRUCT *record, int entry, const char *element, int pixels, char *text);
// An entrant in four elements: fitted name, photo, club name picture and
// club logo (null names are skipped).
void HRD_ShowEntrant(const DERBYSETUPSTRUCT *record, int entry, const HRDPHOTOSSTRUCT *photos, const char *name,
                     const char *photo, const char *teamname, const char *logo);
// The texts of one derby: home runs, longest, average (total / home runs,
// or when he hit none "0", or the total when `totalwhennone`), best run.
void HRD_ScoreTexts(const HRDSCORESTRUCT *score, int totalwhennone, char homeruns[12], char longest[12], char average[12],
                    char streak[12]);

// Back to the main mode menu in exhibition mode, where a derby screen's
// step would leave its flow.
void HRD_ToMainMenu(void);

#endif
