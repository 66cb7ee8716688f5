// The awards screen's figures, for its tests.
#ifndef GAME_SCREENS_AWARDS_H
#define GAME_SCREENS_AWARDS_H

#include <cstdint>

enum { AWARDS_CELLS = 12, AWARDS_TEXTBYTES = 32 }; // four rows of three

// Season awards (0) in the season's flows, post-season awards (3) after.
int AWARDS_Mode(void);
// A post-season player record's figures in the grid's order: titles in
// rows 0 and 2, values in rows 1 and 3 (a hitter: AVG HR RBI / H SB AB;
// a pitcher: W L ERA / IP K ER, the innings as "7.1").
void AWARDS_MvpTexts(const uint8_t *record, int pitcher, char texts[AWARDS_CELLS][AWARDS_TEXTBYTES]);

#endif
