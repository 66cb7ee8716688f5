// Test support for the season, playoffs, series and the statistical game:
// the kit's league built in a fresh data folder with the schedule
// templates, lineups kept as the mode menu keeps them, the library
// generator seeded, and finished games faked in the game-state block.
#ifndef GAME_LEAGUE_SEASONTEST_H
#define GAME_LEAGUE_SEASONTEST_H

#include <cstring>

#include "game/league/leaguetest.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/simgame.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "tools/datakit/schedule.h"

class SeasonTest : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
        for (int choice = 0; choice < 4; choice++)
            for (int league = 0; league < 2; league++)
                write(SEASON_TemplateName(choice, league), KIT_ScheduleFile(choice, league));
        GAMESETUP_KeepLineups();
        seedrandom(1);
        gamestate = GAMESTATESTRUCT{};
        playoffwait = [](uint32_t) {};
    }

    static SEASONHEADERSTRUCT *header() { return SEASON_Header(); }
    static uint32_t entry(int day, int slot) { return SEASON_GetWord(header(), SEASON_DAYBYTES * day + 8 * slot); }
    static const uint8_t *record(int team) { return SEASON_TeamRecord(header(), team); }

    // A season of the length choice with its schedule built.
    static void newseason(int choice)
    {
        KIT_NewSeason(choice);
        ASSERT_EQ(SEASON_BuildSchedule(), 1);
    }

    // The game-state block as a game between the two clubs, set up today,
    // leaves it: the clubs and weekday, the score and the pitchers of
    // record's roster slots.
    static void finish(int home, int visitor, int homeruns, int visitorruns)
    {
        gamestate.play.b[PLAY_CLUB + 0] = static_cast<uint8_t>(home);
        gamestate.play.b[PLAY_CLUB + 1] = static_cast<uint8_t>(visitor);
        gamestate.play.b[PLAY_WEEKDAY] = static_cast<uint8_t>(SEASON_CurrentWeekday());
        gamestate.currentday = static_cast<uint16_t>(SEASON_CurrentDay());
        gamestate.runs[0] = static_cast<uint8_t>(homeruns);
        gamestate.runs[1] = static_cast<uint8_t>(visitorruns);
        gamestate.play.b[PLAY_WINNER] = 0;
        gamestate.play.b[PLAY_LOSER] = 1;
        gamestate.play.b[PLAY_WINNERSIDE] = homeruns > visitorruns ? 0 : 1;
        gamestate.play.b[PLAY_LOSERSIDE] = homeruns > visitorruns ? 1 : 0;
    }

    // Sets a team record: wins, losses, runs scored and allowed, games.
    static void setrecord(int team, int wins, int losses, int scored = 0, int allowed = 0)
    {
        uint8_t *r = SEASON_TeamRecord(header(), team);
        memset(r, 0, 8);
        r[0] = static_cast<uint8_t>(wins);
        r[1] = static_cast<uint8_t>(losses);
        r[2] = static_cast<uint8_t>(scored);
        r[3] = static_cast<uint8_t>(scored >> 8);
        r[4] = static_cast<uint8_t>(allowed);
        r[5] = static_cast<uint8_t>(allowed >> 8);
        r[6] = static_cast<uint8_t>(wins + losses);
    }
};

#endif
