// The season schedule templates of the data kit: for 15, 30 and 60 games a
// file per league, for 162 games one file of both leagues with the
// all-star game, each club playing exactly the season's number of games.
#ifndef TOOLS_DATAKIT_SCHEDULE_H
#define TOOLS_DATAKIT_SCHEDULE_H

#include <string>

#include "tools/datakit/archive.h"

// The template of a length choice (0-3: 15, 30, 60, 162 games) for league
// 0 or 1 (the 162-game file is the same for both).
KITBYTES KIT_ScheduleFile(int choice, int league);

// A new season as the season set-up screen starts it, in the league
// block's header: cleared, no user teams, both pennants undecided, the
// days and games of the length choice, nine innings, the designated hitter
// by league, opening day on 1 April; season mode in the match settings.
void KIT_NewSeason(int choice);

// Writes the seven files into the DATAPATH folder of the data set at root.
int KIT_WriteSchedules(const std::string &root);

#endif
