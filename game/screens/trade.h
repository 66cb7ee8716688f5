// The trade screen (FESCREEN_TRADE): one player for one between the user's club
// on the left and a partner or the free-agent pool on the right, judged by
// the players' grades and, in a career league, paid for in trade credit.
#ifndef GAME_SCREENS_TRADE_H
#define GAME_SCREENS_TRADE_H

#include <cstdint>

enum { TRADE_LISTMAX = 75, TRADE_POOL = 35, TRADE_PAGES = 11, TRADE_ROWS = 13 };
// Dialogue states.
enum { TRADE_NONE = 0, TRADE_ILLEGAL = 1, TRADE_REFUSED = 2, TRADE_OFFER = 3, TRADE_NOCREDIT = 4, TRADE_OFFSEASON = 5 };

struct TRADELISTSTRUCT {
    int32_t count;
    int32_t rows[TRADE_LISTMAX];
    int32_t slots[TRADE_LISTMAX];
};

struct TRADEFESTRUCT {
    TRADELISTSTRUCT lists[2]; // 0 left, 1 right
    int32_t team[2];          // 0..29, or 35 the pool
    int32_t selected[2], top[2], page[2];
    int32_t active;           // the side of the last selection
    int32_t dialogue;
    int32_t cost, payer, receiver; // the last cost offer
    int32_t offseason;
    int32_t selector; // statistics: 0 this season, 1 last season
    // The right list's selected row was chosen by the player (a click or
    // its bar): a click on it proposes the trade. At entry, after a step
    // of the right club and after a trade (the row then holds the player
    // who came in) a click on it only chooses it, so that no trade is
    // made by one click, nor undone by the second click of a double click.
    int32_t chosen;
};
extern TRADEFESTRUCT tradefe;

// The trade credit an uneven trade costs by the grade difference.
int TRADE_Cost(int difference);
// The list of a club (its filled slots) or of the pool (created players in
// the pool, then rows 33 and 34).
void TRADE_BuildList(int side);
// The next club a side steps to (direction 1 up, -1 down): 0..29, then 35,
// skipping the other side's club; in a series only user clubs, the club
// staying when no club qualifies.
int TRADE_StepTeam(int side, int direction);
// The verdict on the two selected players: -1 a list is empty,
// TRADE_ILLEGAL, TRADE_NONE (close grades: trade at once), TRADE_REFUSED
// (outside a career) or TRADE_OFFER with the cost, payer and receiver set.
int TRADE_Judge(void);
// The offer accepted: 1 when the payer's credit covers the cost and the
// trade is made and paid; 0 with nothing changed.
int TRADE_Pay(void);
// The statistics the lists show: this season's while a season is played
// (whichever screen led here, a game or a load), else last season's, from
// the attribute file (an exhibition, the playoffs, a series, and the
// off-season, whose league records hold the playoffs').
int TRADE_StatsSelector(int offseason);
// The trade of the two selected players, its checks, offers and questions
// (each question run as a modal overlay). 1 when players changed clubs.
int TRADE_Propose(void);
// The two selected players change places, with their stored grades.
void TRADE_Make(void);
// The off-season ends: the next season's header, schedule and flow.
void TRADE_StartNextSeason(void);
// The series flow's clubs (the series' picked clubs, 255 ending the
// list): up to 8 ids, the count.
int TRADE_SeriesUsers(int ids[8]);

#endif
