// The leader lists behind the statistics screens, the all-star selection
// and the leader marks: players ordered by one stat column, with the rate
// columns kept to players who have played enough.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/league/leaders.h"

enum {
    LEADERSCLUBS = 30,
    LEADERSFIRSTLEAGUECLUBS = 14, // clubs 0-13; the second league is 14-29
    SLOTS = 25,
    FULLSEASON = 162,
    FULLINNINGS = 9,
    NOTTHISPOSITION = -1000,
    PLACESCORE = 375, // a pick's score: this less the player's place
};

const int LEADERS_MARKCOLUMN[LEADERS_MARKCOLUMNS] = {3, 4, 0, 10, 14, 6, 7, 9, 8, 13, 21, 34, 31, 33, 37, 39};

void LEADERS_SortIndicesByValue(int count, int league, int32_t *values, int32_t *places)
{
    int cap = league < LEADERSFIRSTLEAGUECLUBS ? 350 : 400;
    count = std::clamp(count, 0, cap);
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [values](int a, int b) { return values[a] > values[b]; });
    std::vector<int32_t> sorted(static_cast<size_t>(count));
    for (int place = 0; place < count; place++) {
        places[order[place]] = place;
        sorted[place] = values[order[place]];
    }
    std::copy(sorted.begin(), sorted.end(), values);
}

static int leadersispitcher(int club, int slot)
{
    PLAYERCARDSTRUCT card = {};
    LEAGUE_GetPlayerCard(club, slot, &card);
    return PLAYERDB_CardField(&card, CARD_POSITION) == POS_P;
}

int LEADERS_Qualifies(int club, int slot, int column, int last)
{
    int rate = column == 0 || column == 12 || column == 13 || column == 33 || column == LEADERS_ERACOLUMN;
    if (!rate)
        return 1;
    int games = FULLSEASON, innings = FULLINNINGS;
    if (!last) {
        const uint8_t *record = SEASON_TeamRecord(SEASON_Header(), club);
        games = record != nullptr ? record[TEAMRECORD_WINS] + record[TEAMRECORD_LOSSES] : 0;
        innings = SEASON_InningsPerGame();
        if (innings <= 0) // a damaged season header: count nine-inning games
            innings = FULLINNINGS;
    }
    if (leadersispitcher(club, slot)) {
        PITCHSTATSTRUCT pitching;
        LEAGUE_GetPitchingTotals(club, slot, &pitching, last);
        int32_t outs = STATS_GetPitching(&pitching, 54, SPLIT_PITCHING);
        if (outs * 10 / (innings * 3) <= games)
            return 0;
    }
    if (column == 0 || column == 12 || column == 13) {
        int a = innings == 1 || innings == 3 ? 9 : innings == 9 ? 24 : 19;
        BATSTATSTRUCT batting;
        LEAGUE_GetBattingTotals(club, slot, &batting, last);
        if (STATS_GetBatting(&batting, 1, SPLIT_BATTING) <= games * a / 10)
            return 0;
    }
    return 1;
}

int32_t LEADERS_PlayerValue(int club, int slot, int column, int last, int noflipbelow, char *text)
{
    PLAYERCARDSTRUCT card = {};
    LEAGUE_GetPlayerCard(club, slot, &card);
    int32_t value = 0;
    if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) {
        PITCHSTATSTRUCT pitching;
        LEAGUE_GetPitchingTotals(club, slot, &pitching, last);
        value = STATFMT_FormatColumn(text, column, nullptr, &pitching, &card, nullptr, SPLIT_PITCHING);
    } else {
        BATSTATSTRUCT batting;
        LEAGUE_GetBattingTotals(club, slot, &batting, last);
        value = STATFMT_FormatColumn(text, column, &batting, nullptr, &card, nullptr, SPLIT_BATTING);
    }
    if (column == LEADERS_ERACOLUMN && value >= noflipbelow)
        value = LEADERS_ERAFLIP - value;
    return value;
}

void LEADERS_PlayerLeaders(LEADERENTRYSTRUCT list[LEADERS_LISTSIZE], int league, int column, int last, int playoffs)
{
    for (int i = 0; i < LEADERS_LISTSIZE; i++)
        list[i] = LEADERENTRYSTRUCT{-1, -1, LEADERS_NOVALUE};
    int first = league == 1 ? LEADERSFIRSTLEAGUECLUBS : 0;
    int end = league == 0 ? LEADERSFIRSTLEAGUECLUBS : LEADERSCLUBS;
    for (int club = first; club < end; club++)
        for (int slot = 0; slot < SLOTS; slot++) {
            if (LEAGUE_GetRosterPlayer(club, slot) < 0)
                continue;
            // A hitter's record has no pitching figures: his ERA of 0
            // would be flipped to the best of all.
            if (column >= 31 && !leadersispitcher(club, slot))
                continue;
            if (!playoffs && !LEADERS_Qualifies(club, slot, column, last))
                continue;
            int32_t value = LEADERS_PlayerValue(club, slot, column, last, playoffs ? 2 : INT32_MIN, nullptr);
            if (playoffs && value == -1)
                continue;
            int at = 0;
            while (at < LEADERS_LISTSIZE && list[at].value >= value)
                at++;
            if (at == LEADERS_LISTSIZE)
                continue;
            std::memmove(list + at + 1, list + at, (LEADERS_LISTSIZE - 1 - at) * sizeof *list);
            list[at] = LEADERENTRYSTRUCT{club, slot, value};
        }
}

static int leaguefirst(int allstar) { return allstar == 31 ? LEADERSFIRSTLEAGUECLUBS : 0; }
static int leaguecount(int allstar) { return (allstar == 31 ? LEADERSCLUBS - LEADERSFIRSTLEAGUECLUBS : LEADERSFIRSTLEAGUECLUBS) * SLOTS; }

void LEADERS_RankByColumn(int32_t *places, int column, int allstar)
{
    int first = leaguefirst(allstar), count = leaguecount(allstar);
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        int club = first + i / SLOTS, slot = i % SLOTS;
        int pitcher = leadersispitcher(club, slot);
        int32_t v = LEADERS_PlayerValue(club, slot, column, 0, INT32_MIN, nullptr);
        int rated = pitcher ? column == 33 || column == LEADERS_ERACOLUMN : column == 0 || column == 13;
        if (rated && !LEADERS_Qualifies(club, slot, column, 0))
            v = 0;
        values[i] = v;
    }
    LEADERS_SortIndicesByValue(count, first, values.data(), places);
}

void LEADERS_PickBest(int count, int position, int32_t *scores, int32_t roster[LEADERS_ALLSTARSLOTS], int first,
                      int allstar)
{
    int club0 = leaguefirst(allstar), players = leaguecount(allstar);
    std::vector<int32_t> ids(static_cast<size_t>(players));
    std::vector<uint8_t> placed(static_cast<size_t>(players));
    for (int i = 0; i < players; i++) {
        ids[i] = LEAGUE_GetRosterPlayer(club0 + i / SLOTS, i % SLOTS);
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(club0 + i / SLOTS, i % SLOTS, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) != position)
            scores[i] = NOTTHISPOSITION;
        // A player already on the team (the strikeout leader who also
        // leads in saves) is not picked again: one man cannot fill two of
        // the 25 places.
        for (int s = 0; s < first; s++)
            if (ids[i] >= 0 && roster[s] == ids[i])
                placed[i] = 1;
    }
    // An empty roster slot is nobody and is never picked.
    for (int n = 0; n < count && first + n < LEADERS_ALLSTARSLOTS; n++) {
        int best = -1;
        int32_t bestscore = 0;
        for (int i = 0; i < players; i++)
            if (ids[i] >= 0 && !placed[i] && scores[i] > bestscore) {
                best = i;
                bestscore = scores[i];
            }
        // Nobody of the position scores: the league's first player takes
        // the place, whatever his position, or the first after him who is
        // not on the team yet.
        for (int i = 0; best < 0 && i < players; i++)
            if (ids[i] >= 0 && !placed[i])
                best = i;
        roster[first + n] = best >= 0 ? ids[best] : -1;
        if (best >= 0)
            placed[best] = 1;
    }
}

void LEADERS_PickAllStarTeam(int32_t ids[LEADERS_ALLSTARSLOTS], int row)
{
    int count = leaguecount(row);
    std::vector<int32_t> places(static_cast<size_t>(count)), scores(static_cast<size_t>(count));
    for (int s = 0; s < LEADERS_ALLSTARSLOTS; s++)
        ids[s] = -1;
    // Each stage: the column the scores come from, then the picks it makes
    // (position code, how many, the first slot).
    static const struct {
        int column;
        struct {
            int position, count, slot;
        } picks[4];
    } stages[] = {
        {39, {{POS_P, 7, 0}}},
        {37, {{POS_P, 2, 7}}},
        {3, {{POS_1B, 2, 11}, {POS_LF, 2, 19}, {POS_RF, 2, 23}, {POS_C, 2, 9}}},
        {10, {{POS_2B, 2, 13}, {POS_CF, 2, 21}}},
        {4, {{POS_SS, 2, 15}, {POS_3B, 2, 17}}},
    };
    for (const auto &stage : stages) {
        LEADERS_RankByColumn(places.data(), stage.column, row);
        for (const auto &pick : stage.picks) {
            if (pick.count == 0)
                continue;
            for (int i = 0; i < count; i++)
                scores[i] = PLACESCORE - places[i];
            // Picks fill the roster in stage order, so every earlier pick is
            // known to this one: pass the whole roster as placed so far.
            int32_t before[LEADERS_ALLSTARSLOTS];
            int placed = 0;
            for (int s = 0; s < LEADERS_ALLSTARSLOTS; s++)
                if (ids[s] >= 0)
                    before[placed++] = ids[s];
            int32_t picked[LEADERS_ALLSTARSLOTS];
            std::copy(before, before + placed, picked);
            LEADERS_PickBest(pick.count, pick.position, scores.data(), picked, placed, row);
            for (int n = 0; n < pick.count; n++)
                ids[pick.slot + n] = placed + n < LEADERS_ALLSTARSLOTS ? picked[placed + n] : -1;
        }
    }
}

void LEADERS_ComputeLeaderMarks(int season)
{
    int running = gamesettings.femode == GAMEMODE_SEASON || gamesettings.femode == GAMEMODE_PLAYOFFS;
    int last = !(season && running);
    int games[3] = {FULLSEASON, FULLSEASON, FULLSEASON};
    if (!last) {
        SEASONHEADERSTRUCT *h = SEASON_Header();
        games[0] = SEASON_DayByte(h, SEASONDAY_LENGTH);
        if (games[0] == 0)
            games[0] = FULLSEASON;
        for (int side = 0; side < 2; side++) {
            const uint8_t *record = SEASON_TeamRecord(h, MATCHUP_GetTeam(side));
            games[1 + side] = record != nullptr ? record[TEAMRECORD_GAMES] : 0;
        }
    }
    for (int i = 0; i < 3; i++)
        gamesettings.leadermarks[i] = static_cast<uint8_t>(games[i]);
    static const int places[3] = {0, 9, 19};
    for (int league = 0; league < 2; league++)
        for (int c = 0; c < LEADERS_MARKCOLUMNS; c++) {
            int column = LEADERS_MARKCOLUMN[c];
            LEADERENTRYSTRUCT list[LEADERS_LISTSIZE];
            LEADERS_PlayerLeaders(list, league, column, last, 0);
            // Each mark is the list's value cut to its low 16 bits. ERA's is
            // its order value (the flip of a 16.16 figure), which 16 bits
            // cannot hold in any form; the statistic texts compare only the
            // batting marks, so the pitching ones stay as they are stored.
            for (int p = 0; p < 3; p++)
                gamesettings.leadervalues[league][c][p] = static_cast<int16_t>(list[places[p]].value);
        }
}
