// Test support for the grades and the award scores: the kit's league with
// the season's day, length and innings and the front end's flow under the
// test's control, and records built from (stat, value) lists.
#ifndef GAME_LEAGUE_GRADETEST_H
#define GAME_LEAGUE_GRADETEST_H

#include <initializer_list>
#include <utility>

#include "game/fe/feflow.h"
#include "game/league/leaguetest.h"
#include "game/league/season.h"
#include "game/league/serial.h"

typedef std::initializer_list<std::pair<int, int>> STATLIST;

// A batting record with the stats in its overall row (fielding stats in the
// fielding block).
inline BATSTATSTRUCT battingwith(STATLIST stats)
{
    BATSTATSTRUCT b = {};
    for (const auto &s : stats)
        STATS_SetBatting(&b, s.first, s.second, SPLIT_BATTING);
    return b;
}

// A pitching record: pitching stats in the overall pitching row, batting
// stats in the overall batting-against row.
inline PITCHSTATSTRUCT pitchingwith(STATLIST stats)
{
    PITCHSTATSTRUCT p = {};
    for (const auto &s : stats)
        STATS_SetPitching(&p, s.first, s.second, s.first >= STATS_FIRSTPITCHING ? SPLIT_PITCHING : SPLIT_AGAINST);
    return p;
}

class SeasonLeagueTest : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
        FEFLOWLIST = seasonflow;
        gamesettings.gradeoption = 0;
        setdate(1, 180);
    }

    void TearDown() override
    {
        FEFLOWLIST = nullptr;
        LeagueFolderTest::TearDown();
    }

    // The season header's day word (schedule days, season length in games,
    // current day) and the innings field of its date word.
    static void setdate(int day, int days, int games = 162, int innings = 9)
    {
        uint8_t *header = LEAGUE_GetSeasonHeader()->bytes;
        serialput(header + SEASONHDR_DAYWORD, static_cast<uint32_t>(days | games << 8 | day << 16 | day << 24));
        uint32_t date;
        serialget(header + SEASONHDR_DATEWORD, date);
        serialput(header + SEASONHDR_DATEWORD, (date & ~(0xFu << 13)) | static_cast<uint32_t>(innings) << 13);
    }

    // The first slot of a club row whose player is (or is not) a pitcher.
    static int findslot(int row, bool pitcher)
    {
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            if (LEAGUE_GetRosterPlayer(row, slot) < 0)
                continue;
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(row, slot, &card);
            if ((PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) == pitcher)
                return slot;
        }
        ADD_FAILURE() << "row " << row << " has no " << (pitcher ? "pitcher" : "hitter");
        return 0;
    }

    // Created player k, in the created pool at slot k.
    static void makecreated(int k, int position)
    {
        int id = LEAGUE_FIRSTCREATEDID + k;
        LEAGUE_SetCreatedId(k, id);
        PLAYERDB_SetCardField(&league->createdcards[k], CARD_POSITION, position);
        league->rows[ROW_CREATED].ids[k] = static_cast<int16_t>(id);
    }
};

#endif
