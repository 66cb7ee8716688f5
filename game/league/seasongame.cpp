// Setting up a scheduled season game: the teams and options from the
// header, the all-star rosters, the stored lineups kept or rebuilt, and the
// controllers of a user club.
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/league/leaders.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/statmatchup.h"
#include "game/match/control.h"
#include "game/match/flow.h"

using namespace seasonio;

namespace {

// The lineups the set-up must not change, kept aside while it runs.
LINEUPSTRUCT keptpair[2];
int keptrows[2] = {-1, -1};

} // namespace

void SEASON_KeepLineups(int home, int visitor, int save)
{
    const int rows[2] = {home, visitor};
    for (int i = 0; i < 2; i++) {
        if (rows[i] < 0 || rows[i] >= LEAGUE_LINEUPS)
            continue;
        if (save) {
            keptpair[i] = league->lineups[rows[i]];
            keptrows[i] = rows[i];
        } else if (keptrows[i] == rows[i]) {
            league->lineups[rows[i]] = keptpair[i];
        }
    }
}

void SEASON_SetupScheduledGame(int day, int slot, int keepLineups)
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    if (SEASON_InSeriesPlay()) {
        SERIES_StartGame(header->bytes + SEASONHDR_SERIESPLAY);
        return;
    }
    uint8_t *entry = SEASON_Entry(header, day, slot);
    if (entry == nullptr || day < SEASON_FirstReadableDay())
        return;
    SEASON_SetBits(header, SEASONHDR_DATEWORD, 23, 8, static_cast<uint32_t>(day));
    SEASON_SetBits(header, SEASONHDR_OPTIONWORD, 0, 4, static_cast<uint32_t>(slot));

    uint32_t w = get32(entry);
    int home = validrow(SEASON_EntryHome(w));
    int visitor = validrow(SEASON_EntryVisitor(w));
    bool allstar = (w & SCHED_ALLSTAR) != 0;
    if (allstar) {
        home = ROW_ALLSTAR2;
        visitor = ROW_ALLSTAR1;
        put32(entry, withbits(withbits(w, 0, 7, ROW_ALLSTAR2), 7, 7, ROW_ALLSTAR1));
        gamesettings.gamemode = GAMEMODE_ALLSTAR;
        for (int row : {ROW_ALLSTAR1, ROW_ALLSTAR2}) {
            int32_t ids[LEAGUE_SLOTS];
            LEADERS_PickAllStarTeam(ids, row);
            LEAGUE_SetRoster(ids, row);
        }
        gamesettings.allstar = 1;
    } else {
        gamesettings.gamemode = GAMEMODE_SEASON;
        GAMESETUP_PitcherTakesDHSlot(home, visitor);
    }

    bool keep = !allstar && keepLineups == 0;
    if (!allstar && keepLineups != 0) {
        GAMESETUP_RebuildLineup(home);
        GAMESETUP_RebuildLineup(visitor);
    }
    if (keep)
        SEASON_KeepLineups(home, visitor, 1);
    FE_SetupGame(home, visitor, -1, dhrule(SEASON_GetBits(header, SEASONHDR_DATEWORD, 17, 2)),
                 static_cast<int>(SEASON_GetBits(header, SEASONHDR_DATEWORD, 13, 4)),
                 static_cast<int>(SEASON_GetBits(header, SEASONHDR_DATEWORD, 9, 4)), -1);
    if (keep)
        SEASON_KeepLineups(home, visitor, 0);

    // A user club plays at home on its usual controller; a visiting user
    // club takes the second controller when there is one.
    if (!SEASON_TeamInList(header, home) && SEASON_TeamInList(header, visitor))
        MATCHUP_SetControllerSide(JOY_IsPresent(1) ? 1 : 0, 1);
}
