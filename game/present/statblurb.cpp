// Player stat blurbs: between plays a remark about the batter, the on-deck
// batter or the pitcher goes up in the info box, the way a broadcast puts
// up a graphic. A topic is drawn from a weighted table; one topic looks for
// a league-leader fact, which the announcer then mentions too. A player's
// recent topics are remembered so that a remark does not come straight
// back. Every draw here is the library generator's.
#include <cstdio>
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/present/statblurbio.h"
#include "game/present/stattext.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"

using namespace statblurbio;

namespace {

enum { NO_TOPIC = -1, SPLITLIST_COIN = -1, FULL_SEASON = 162, CLUBS_LEAGUE0 = 14 };

struct TOPICWEIGHT {
    uint8_t topic, weight;
};

// The last pair of each table weighs 255, so every roll ends in it.
const TOPICWEIGHT AFTERPLAYTOPICS[] = {{22, 35}, {0, 15}, {2, 15}, {23, 255}};
const TOPICWEIGHT BATTERTOPICS[] = {
    {1, 25}, {0, 15},  {2, 10},  {3, 2},  {4, 2},  {5, 2},  {6, 2},  {7, 2},  {8, 2},   {10, 2},  {11, 2},
    {12, 2}, {13, 2},  {14, 2},  {15, 2}, {16, 2}, {17, 2}, {18, 2}, {19, 2}, {20, 2},  {21, 2},  {22, 255},
};
const TOPICWEIGHT PITCHERTOPICS[] = {{27, 3}, {28, 3}, {29, 3}, {30, 3}, {32, 255}};

// The splits the split topics try, most telling first; at a coin entry
// half the time no split is taken at all.
const int SPLITPREFERENCE[] = {7,       4,  2,  SPLITLIST_COIN, NOT(5),  5,  6,      NOT(3), 3,       11, 10, 1,
                               NOT(1),  SPLITLIST_COIN, 8, NOT(8), 9, NOT(9), 12, NOT(12), 13, NOT(13), 0};

// A league-leader category: the leaders' stat column, the batting value
// compared and the blurb topic of a fact. Categories 10 to 15 are the
// pitchers', which the search passes over.
enum { VALUE_STAT, VALUE_AVERAGE, VALUE_SLUGGING, VALUE_ONBASE, VALUE_NONE };
struct LEADERCATEGORYSTRUCT {
    int column, kind, stat, topic;
};
const LEADERCATEGORYSTRUCT LEADERCATEGORY[BLURB_LEADERCATEGORIES] = {
    {3, VALUE_STAT, ST_HR, 11},         {4, VALUE_STAT, ST_RBI, 12},      {0, VALUE_AVERAGE, 0, 13},
    {10, VALUE_STAT, ST_SB, 14},        {14, VALUE_SLUGGING, 0, 15},      {6, VALUE_STAT, ST_DOUBLES, 16},
    {7, VALUE_STAT, ST_TRIPLES, 17},    {9, VALUE_STAT, ST_HITS, 18},     {8, VALUE_STAT, ST_RUNS, 19},
    {13, VALUE_ONBASE, 0, 20},          {21, VALUE_NONE, 0, 0},           {34, VALUE_NONE, 0, 0},
    {31, VALUE_NONE, 0, 0},             {33, VALUE_NONE, 0, 0},           {37, VALUE_NONE, 0, 0},
    {39, VALUE_NONE, 0, 0},
};
enum { FIRST_PITCHING_CATEGORY = 10 };

int blurbsideof(const ACTORSTRUCT *a) { return (a->lineupword & LINEUP_SIDE) ? 1 : 0; }
int blurbslotof(const ACTORSTRUCT *a) { return static_cast<int>(a->lineupword & 0x1F); }
int8_t *leaderhistory(ACTORSTRUCT *a) { return a->markers; }
int8_t *topichistory(ACTORSTRUCT *a) { return a->markers + BLURB_LEADERHISTORY; }

int inningspergame(void) { return 2 * gamesettings.gamelength + 1; }

int leadervalue(int side, int slot, int category)
{
    const LEADERCATEGORYSTRUCT &c = LEADERCATEGORY[category];
    switch (c.kind) {
    case VALUE_STAT: return STATS_Get(side, slot, PERIOD_SEASON, c.stat, SPLIT_BATTING);
    case VALUE_AVERAGE: return STATFMT_BattingAverage(side, slot, nullptr, PERIOD_SEASON, SPLIT_BATTING);
    case VALUE_SLUGGING: return STATFMT_SluggingPct(side, slot, nullptr, PERIOD_SEASON, SPLIT_BATTING);
    case VALUE_ONBASE: return STATFMT_OnBasePct(side, slot, nullptr, PERIOD_SEASON, SPLIT_BATTING);
    default: return 0;
    }
}

void showleaderorblurb(ACTORSTRUCT *player, int table, int leader, int nothing)
{
    int t = STATTEXT_PickTopic(table);
    if (t == leader) {
        int scope = 0, place = 0, category = 0, topic = 0;
        if (STATTEXT_FindLeaderFact(player, &scope, &place, &category, &topic) && STATTEXT_WriteBlurb(topic, player)) {
            PBP_SetEventType(4);
            PBP_SetEventName("LeaderComment");
            PBP_LeaderComment(player != nullptr ? GAMESETUP_PlayerId(blurbsideof(player), blurbslotof(player)) : -1, scope,
                              place, category);
            t = topic;
        } else {
            while (t == leader)
                t = STATTEXT_PickTopic(table);
        }
    }
    if (STATTEXT_TopicUsed(player, t) || t == nothing)
        return;
    STATTEXT_WriteBlurb(t, player);
}

} // namespace

int STATTEXT_SeasonGames(void)
{
    // Outside a season the statistics are last season's, a full one.
    if (!seasonmode() || LEAGUE_GetBlock() == nullptr)
        return FULL_SEASON;
    return SEASON_DayByte(SEASON_Header(), SEASONDAY_LENGTH);
}

int STATTEXT_PickTopic(int table)
{
    const TOPICWEIGHT *pairs = BATTERTOPICS;
    if (table == BLURBTABLE_AFTERPLAY)
        pairs = AFTERPLAYTOPICS;
    else if (table == BLURBTABLE_PITCHER)
        pairs = PITCHERTOPICS;
    int r = static_cast<int>(getrandom() % 100);
    int sum = 0;
    for (;; pairs++) {
        sum += pairs->weight;
        if (sum >= r)
            return pairs->topic;
    }
}

int STATTEXT_PickSplit(void)
{
    for (int split : SPLITPREFERENCE) {
        if (split == 0)
            break;
        if (split == SPLITLIST_COIN) {
            if (getrandom() & 1)
                return 0;
            continue;
        }
        if (STATS_SplitPredicate(split))
            return split;
    }
    return 0;
}

int STATTEXT_TopicUsed(const ACTORSTRUCT *player, int topic)
{
    if (player == nullptr)
        return 0;
    for (int i = 0; i < BLURB_TOPICHISTORY; i++)
        if (player->markers[BLURB_LEADERHISTORY + i] == topic)
            return 1;
    return 0;
}

void STATTEXT_RememberTopic(ACTORSTRUCT *player, int topic)
{
    if (player == nullptr)
        return;
    int8_t *h = topichistory(player);
    for (int i = 0; i < BLURB_TOPICHISTORY; i++)
        if (h[i] == NO_TOPIC) {
            h[i] = static_cast<int8_t>(topic);
            return;
        }
    memmove(h, h + 1, BLURB_TOPICHISTORY - 1);
    h[BLURB_TOPICHISTORY - 1] = static_cast<int8_t>(topic);
}

int STATTEXT_ProjectSeasonTotal(int total, int games, int season)
{
    if (season <= 0 || total == 0)
        return -1;
    int played = 100 * games / season;
    // Too early to tell, or too late for a projection to say anything.
    if (played < 25 || played > 87)
        return -1;
    return total * season / games;
}

int STATTEXT_QualifiesForLeaders(int side, int slot, int category)
{
    if (category < 0 || category >= BLURB_LEADERCATEGORIES)
        return 0;
    int column = LEADERCATEGORY[category].column;
    int season = STATTEXT_SeasonGames(), innings = inningspergame();
    if (column == 0 || column == 13) {
        // Rate leaders need at-bats in proportion to the season: 2.5 a
        // game in nine-inning games, 1 in games of one or three, 2 else.
        int k = innings == 9 ? 25 : (innings == 1 || innings == 3) ? 10 : 20;
        return STATS_Get(side, slot, PERIOD_SEASON, ST_AB, SPLIT_BATTING) > season * k / 10;
    }
    if (column == 33 || column == 34)
        return 9 * STATS_Get(side, slot, PERIOD_SEASON, ST_OUTS, SPLIT_PITCHING14) / (3 * innings) > season;
    return 1;
}

int STATTEXT_FindLeaderFact(ACTORSTRUCT *player, int *scope, int *place, int *category, int *topic)
{
    int mode = gamesettings.gamemode;
    if (player == nullptr || (mode != GAMEMODE_EXHIBITION && mode != GAMEMODE_SEASON))
        return 0;
    int side = blurbsideof(player), slot = blurbslotof(player);
    int league = gamestate.play.b[PLAY_CLUB + side] < CLUBS_LEAGUE0 ? 0 : 1;
    int start = static_cast<int>(getrandom() & 15);
    int8_t *history = leaderhistory(player);
    for (int k = 0; k < BLURB_LEADERCATEGORIES; k++) {
        int c = (start + k) & 15;
        if (!STATTEXT_QualifiesForLeaders(side, slot, c) || c >= FIRST_PITCHING_CATEGORY)
            continue;
        int v = leadervalue(side, slot, c);
        if (v <= 0)
            continue;
        const int16_t *mine = gamesettings.leadervalues[league][c];
        const int16_t *other = gamesettings.leadervalues[1 - league][c];
        int s = 0, p = 0;
        if (v >= mine[0] && v >= other[0])
            s = 1, p = 1;
        else if (v >= mine[0])
            s = league + 2, p = 1;
        else if (v >= mine[1])
            s = league + 2, p = 2;
        else if (v >= mine[2] && v >= other[2])
            s = 1, p = 3;
        else if (v >= mine[2])
            s = league + 2, p = 3;
        if (history[0] == c || history[1] == c)
            continue;
        // Two categories a game are looked at per player, found or not.
        if (history[0] != NO_TOPIC && history[1] != NO_TOPIC)
            return 0;
        history[history[0] == NO_TOPIC ? 0 : 1] = static_cast<int8_t>(c);
        if (s != 0 && p != 0) {
            *scope = s;
            *place = p;
            *category = c;
            *topic = LEADERCATEGORY[c].topic;
            return 1;
        }
    }
    return 0;
}

int STATTEXT_WriteBlurb(int topic, ACTORSTRUCT *player)
{
    if (player == nullptr)
        return 0;
    char text[BLURB_TEXTBYTES];
    if (!STATTEXT_ComposeBlurb(text, topic, blurbsideof(player), blurbslotof(player)))
        return 0;
    // The box's header names this player: it changes only with a blurb to
    // show, so a topic that says nothing leaves the shown blurb's player.
    infobox.player = player;
    STATTEXT_LayoutBlurb(text);
    STATTEXT_RememberTopic(player, topic);
    infobox.fadeOut = 0;
    infobox.hold = INFOBOX_HOLD;
    infobox.fadeIn = INFOBOX_FADEIN;
    STATTEXT_MarkBlurbShown();
    return 1;
}

void STATTEXT_ShowLeaderOrBlurbAfterPlay(ACTORSTRUCT *player)
{
    showleaderorblurb(player, BLURBTABLE_AFTERPLAY, 22, 23);
}

void STATTEXT_ShowLeaderOrBlurb(ACTORSTRUCT *player)
{
    showleaderorblurb(player, BLURBTABLE_BATTER, 1, 22);
}

// The pitchers' table has no leader topic: pitchers never raise a leader comment.
void STATTEXT_ShowLeaderOrBlurbPostPlay(ACTORSTRUCT *player)
{
    showleaderorblurb(player, BLURBTABLE_PITCHER, 26, 32);
}
