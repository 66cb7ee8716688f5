// The box score's pitchers: in the order they came into the game, whatever
// their names, each with the runs charged to him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/playerdb.h"
#include "game/league/stats.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"

namespace {

constexpr int VISITORS = 1;
enum { STARTER = 0, RELIEVER = 1, CLOSER = 2, BENCHARM = 3 };

class BoxScorePitchers : public testing::Test {
protected:
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        // Four pitchers of the visitors, named so that the surnames sort
        // against the order they pitch in; the fourth never pitches.
        static const char *const names[4] = {"Walt Zimmer", "Al Abbot", "Bo Moss", "Cy Adler"};
        gamestate.play.b[PLAY_PLAYERS + VISITORS] = 4;
        for (int slot = 0; slot < 4; slot++) {
            snprintf(gamestate.names[VISITORS][slot], sizeof gamestate.names[VISITORS][slot], "%s", names[slot]);
            PLAYERDB_SetCardField(&gamestate.cards[VISITORS][slot], CARD_POSITION, POS_P);
            gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * VISITORS + slot] = static_cast<uint8_t>(slot);
        }
        pitch(STARTER, 18, 4, 1);
        pitch(RELIEVER, 7, 2, 0);
        pitch(CLOSER, 2, 0, 0);
    }
    void TearDown() override { gamestate = GAMESTATESTRUCT{}; }

    // His line of this game: a game pitched, outs, runs charged.
    static void pitch(int slot, int outs, int runs, int started)
    {
        PITCHSTATSTRUCT *p = &gamestate.stats.pitching[VISITORS][slot].periods[1];
        STATS_SetPitching(p, 0, 1, SPLIT_AGAINST);
        STATS_SetPitching(p, STAT_OUTSRECORDED, outs, SPLIT_PITCHING);
        STATS_SetPitching(p, STAT_EARNEDRUNS, runs, SPLIT_PITCHING);
        STATS_SetPitching(p, STAT_GAMESSTARTED, started, SPLIT_PITCHING);
    }
    static void camein(std::vector<int> slots)
    {
        gamestate.pitchersin[VISITORS].count = static_cast<uint8_t>(slots.size());
        for (size_t i = 0; i < slots.size(); i++)
            gamestate.pitchersin[VISITORS].slots[i] = static_cast<uint8_t>(slots[i]);
    }
    // The names in one of the visitors' lists ("batting", "pitching").
    static std::vector<std::string> listed(const std::string &which)
    {
        std::vector<std::string> lines, names;
        GAME_BoxScore([](const char *line, void *context) { static_cast<std::vector<std::string> *>(context)->push_back(line); },
                      &lines);
        bool in = false;
        for (const std::string &line : lines) {
            if (line.rfind("box ", 0) == 0)
                in = line.rfind("box away " + which + ":", 0) == 0;
            else if (in)
                names.push_back(line.substr(2, 24).erase(line.substr(2, 24).find_last_not_of(' ') + 1));
        }
        return names;
    }
    // The visitors' pitching lines: name and R.
    static std::vector<std::string> pitchinglines(std::vector<std::string> *runs)
    {
        std::vector<std::string> lines;
        GAME_BoxScore([](const char *line, void *context) { static_cast<std::vector<std::string> *>(context)->push_back(line); },
                      &lines);
        std::vector<std::string> names;
        bool in = false;
        for (const std::string &line : lines) {
            if (line.rfind("box ", 0) == 0) {
                in = line == "box away pitching: IP H R BB SO HR";
                continue;
            }
            if (!in)
                continue;
            names.push_back(line.substr(2, 24).erase(line.substr(2, 24).find_last_not_of(' ') + 1));
            char innings[16];
            int hits = 0, charged = 0;
            sscanf(line.c_str() + 27, "%15s %d %d", innings, &hits, &charged);
            runs->push_back(std::to_string(charged));
        }
        return names;
    }
};

} // namespace

// The starter first, then each reliever as he came in; a pitcher who never
// pitched is left out. A list begun late (a game resumed after the starter
// left) or never kept puts the pitchers it lacks first, the starter ahead.
// Beside each name, R: the runs charged to him.
TEST_F(BoxScorePitchers, InTheOrderTheyPitchedWithTheirRuns)
{
    const struct {
        std::vector<int> camein;
        std::vector<std::string> shown, runs;
    } cases[] = {
        {{STARTER, RELIEVER, CLOSER}, {"Walt Zimmer", "Al Abbot", "Bo Moss"}, {"4", "2", "0"}},
        {{STARTER, CLOSER, RELIEVER}, {"Walt Zimmer", "Bo Moss", "Al Abbot"}, {"4", "0", "2"}},
        {{RELIEVER, CLOSER}, {"Walt Zimmer", "Al Abbot", "Bo Moss"}, {"4", "2", "0"}},
        {{CLOSER}, {"Walt Zimmer", "Al Abbot", "Bo Moss"}, {"4", "2", "0"}},
        {{}, {"Walt Zimmer", "Al Abbot", "Bo Moss"}, {"4", "2", "0"}},
        {{STARTER, BENCHARM, RELIEVER, CLOSER}, {"Walt Zimmer", "Al Abbot", "Bo Moss"}, {"4", "2", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.camein.size());
        camein(c.camein);
        std::vector<std::string> runs;
        EXPECT_EQ(pitchinglines(&runs), c.shown);
        EXPECT_EQ(runs, c.runs);
    }
}

// A pitcher who came to the plate is in the batting list however his turn
// ended, or when he only ran, so that the club's walks and runs are its
// batters'; the bench arm sent up to bat for the pitcher (a game pitched is
// credited to him as he takes the pitcher's place) is in the pitching list
// only once he has thrown a pitch or recorded an out.
TEST_F(BoxScorePitchers, ListedAsABatterWhenHeBattedAndAsAPitcherWhenHePitched)
{
    const struct {
        const char *what;
        int stat;   // of his batting line, 1 of it
        int pitching; // a pitching stat of his, 1 of it; -1 none
        bool batter, pitcher;
    } cases[] = {
        {"at-bat", STAT_ATBAT, -1, true, false},
        {"walk", STAT_WALK, -1, true, false},
        {"hit by a pitch", STAT_HITBYPITCH, -1, true, false},
        {"sacrifice", STAT_SACRIFICE, -1, true, false},
        {"ran and scored", STAT_RUNS, -1, true, false},
        {"sat", -1, -1, false, false},
        {"walked, then threw a ball", STAT_WALK, STAT_BALLS, true, true},
        {"sat, then threw a strike", -1, STAT_STRIKES, false, true},
        {"sat, then picked a runner off", -1, STAT_OUTSRECORDED, false, true},
    };
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        gamestate.stats.batting[VISITORS][BENCHARM].flags |= STATS_APPEARED;
        if (c.stat >= 0)
            STATS_SetBatting(&gamestate.stats.batting[VISITORS][BENCHARM].periods[1], c.stat, 1, SPLIT_BATTING);
        PITCHSTATSTRUCT *p = &gamestate.stats.pitching[VISITORS][BENCHARM].periods[1];
        STATS_SetPitching(p, 0, 1, SPLIT_AGAINST);
        if (c.pitching >= 0)
            STATS_SetPitching(p, c.pitching, 1, SPLIT_PITCHING);
        auto has = [](const std::vector<std::string> &names) {
            return std::find(names.begin(), names.end(), "Cy Adler") != names.end();
        };
        EXPECT_EQ(has(listed("batting")), c.batter);
        EXPECT_EQ(has(listed("pitching")), c.pitcher);
    }
}
