// Player stat blurbs: between plays a remark about the batter, the on-deck
// batter or the pitcher goes up in the info box, the way a broadcast puts
// up a graphic. A topic is drawn from a weighted table; one topic looks for
// a league-leader fact, which the announcer then mentions too. A player's
// recent topics are remembered so that a remark does not come straight
// back. Every draw here is the library generator's.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/present/stattext.h"
#include "game/shell/gamesetup.h"
#include "game/shell/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/display.h"

namespace {

enum { PERIOD_SEASON = 0, PERIOD_TODAY = 1, PERIOD_POST = 2 };
enum { SPLIT_RISP = 2, SPLIT_LEFTIES = 1, SPLIT_PITCHING14 = 14, SPLIT_AGAINST20 = 20 };
enum { NO_TOPIC = -1, SPLITLIST_COIN = -1, FULL_SEASON = 162, CLUBS_LEAGUE0 = 14 };

// Stat numbers read here.
enum {
    ST_GAMES = 0, ST_AB = 1, ST_DOUBLES = 3, ST_TRIPLES = 4, ST_HR = 5, ST_RBI = 11, ST_RUNS = 12, ST_SB = 13,
    ST_K = 17, ST_SBATTEMPTS = 18, ST_HITS = 21, ST_WINS = 47, ST_SAVES = 49, ST_OUTS = 54, ST_SAVEOPPS = 63,
};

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

constexpr int NOT(int split) { return static_cast<int>(0x80000000u | static_cast<uint32_t>(split)); }

// The splits the split topics try, most telling first; at a coin entry
// half the time no split is taken at all.
const int SPLITPREFERENCE[] = {7,       4,  2,  SPLITLIST_COIN, NOT(5),  5,  6,      NOT(3), 3,       11, 10, 1,
                               NOT(1),  SPLITLIST_COIN, 8, NOT(8), 9, NOT(9), 12, NOT(12), 13, NOT(13), 0};

struct SPLITLABEL {
    int split;
    const char *label;
};
const SPLITLABEL SPLITLABELS[] = {
    {0, "overall"},
    {1, "versus lefties"},
    {NOT(1), "versus righties"},
    {2, "with runners in scoring position"},
    {3, "at home"},
    {NOT(3), "on the road"},
    {4, "with 2 outs and runners in scoring position"},
    {5, "with no men on base"},
    {NOT(5), "with runners on"},
    {6, "late in the game with a close score"},
    {7, "with the bases loaded"},
    {8, "on natural grass"},
    {NOT(8), "on artificial turf"},
    {9, "in daylight"},
    {NOT(9), "at night"},
    {10, "with a 0-0 count"},
    {11, "with 2 strikes"},
    {12, "in the first 2/3rds"},
    {NOT(12), "in the last 1/3rd"},
    {13, "pre-AllStar"},
    {NOT(13), "post-AllStar"},
};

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

int sideof(const ACTORSTRUCT *a) { return (a->lineupword & LINEUP_SIDE) ? 1 : 0; }
int slotof(const ACTORSTRUCT *a) { return static_cast<int>(a->lineupword & 0x1F); }
int8_t *leaderhistory(ACTORSTRUCT *a) { return a->markers; }
int8_t *topichistory(ACTORSTRUCT *a) { return a->markers + BLURB_LEADERHISTORY; }

bool seasonmode(void) { return gamesettings.gamemode == GAMEMODE_SEASON; }
int coin(void) { return static_cast<int>(getrandom() & 1); }
const char *plural(int n) { return n == 1 ? "" : "s"; }
int inningspergame(void) { return 2 * gamesettings.gamelength + 1; }

// The wording of the season statistics: this season's in a season, last
// season's in every other mode.
struct WORDING {
    const char *season;   // "this season" / "last season"
    const char *sofar;    // "so far this" / "last"
    const char *which;    // "this" / "last"
    const char *has;      // "Has" / "Had"
    const char *hitting;  // "Hitting" / "Hit"
    const char *ging;     // "ging" / "ged"
    const char *hashit;   // "Has" / "Hit"
    const char *ting;     // "ting" / ""
};
const WORDING THISSEASON = {"this season", "so far this", "this", "Has", "Hitting", "ging", "Has", "ting"};
const WORDING LASTSEASON = {"last season", "last", "last", "Had", "Hit", "ged", "Hit", ""};
const WORDING &wording(void) { return seasonmode() ? THISSEASON : LASTSEASON; }

// One blurb being written: the player's side and slot and the text.
struct BLURB {
    int side, slot;
    char text[INFOBOX_BODYCHARS + 1];
    int get(int stat, int split = SPLIT_BATTING, int period = PERIOD_SEASON) const
    {
        return STATS_Get(side, slot, period, stat, split);
    }
};

// "%d %s%s": at-bats or games by a coin flip, from the split given.
struct COUNTPHRASE {
    int count;
    const char *word, *suffix;
};
COUNTPHRASE countphrase(const BLURB &b, int split = SPLIT_BATTING)
{
    COUNTPHRASE c;
    if (coin()) {
        c.count = b.get(ST_AB, split);
        c.word = "at bat";
    } else {
        c.count = b.get(ST_GAMES, split);
        c.word = "game";
    }
    c.suffix = plural(c.count);
    return c;
}

// A counting stat's sentence, with the season projection in a season.
void withprojection(BLURB &b, int value, const char *what)
{
    if (!seasonmode())
        return;
    int pace = STATTEXT_ProjectSeasonTotal(value, b.get(ST_GAMES), STATTEXT_SeasonGames());
    if (pace < 1)
        return;
    // The projection follows the plain sentence.
    size_t n = strlen(b.text);
    snprintf(b.text + n, sizeof b.text - n, "  On pace for %d %s this season.", pace, what);
}

void capitalise(char *text) { text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0]))); }

int todaytopic(BLURB &b)
{
    int abtoday = b.get(ST_AB, SPLIT_BATTING, PERIOD_TODAY);
    if (abtoday < 1 || b.get(ST_AB) < 4)
        return 0;
    char day[BLURB_DAYTEXTCHARS + 1];
    int width = 2 * screenwidth / 3 - STATTEXT_LogoWidth() - 60;
    STATTEXT_BatterDayText(day, BLURB_DAYTEXTCHARS, b.side, b.slot, width, 1);
    if (strlen(day) < 12)
        return 0;
    int hits = b.get(ST_HITS, SPLIT_BATTING, PERIOD_TODAY);
    int mode = gamesettings.gamemode;
    if ((mode == GAMEMODE_PLAYOFFS || mode == GAMEMODE_SERIES) && b.get(ST_AB, SPLIT_BATTING, PERIOD_POST) >= 4) {
        char season[STATFMT_TEXTBYTES], post[STATFMT_TEXTBYTES];
        STATFMT_BattingAverage(b.side, b.slot, season, PERIOD_SEASON, SPLIT_BATTING);
        STATFMT_BattingAverage(b.side, b.slot, post, PERIOD_POST, SPLIT_BATTING);
        snprintf(b.text, sizeof b.text, "Today  %d - %d\nSeason: %s  Playoffs: %s", hits, abtoday, season, post);
    } else {
        snprintf(b.text, sizeof b.text, "Today  %d - %d\n%s", hits, abtoday, day);
    }
    return 1;
}

// The season line, or the same line against the current pitcher's hand.
int seasonlinetopic(BLURB &b, bool versushand)
{
    if (b.get(ST_AB) < 4)
        return 0;
    int split = SPLIT_BATTING;
    const char *hand = nullptr;
    if (versushand) {
        const ACTORSTRUCT *p = gamestate.pitcher;
        bool lefty = p != nullptr && p->card != nullptr && PLAYERDB_CardField(p->card, CARD_THROWS) == 1;
        split = lefty ? SPLIT_LEFTIES : NOT(SPLIT_LEFTIES);
        hand = lefty ? "Left" : "Right";
    }
    char avg[STATFMT_TEXTBYTES], slg[STATFMT_TEXTBYTES];
    STATFMT_BattingAverage(b.side, b.slot, avg, PERIOD_SEASON, split);
    STATFMT_SluggingPct(b.side, b.slot, slg, PERIOD_SEASON, split);
    const char *header = "\tAVG\tSLG\tHR\tRBI\n";
    if (versushand)
        snprintf(b.text, sizeof b.text, "%svs %s:\t%s\t%s\t%d\t%d\n", header, hand, avg, slg, b.get(ST_HR, split),
                 b.get(ST_RBI, split));
    else
        snprintf(b.text, sizeof b.text, "%s\t%s\t%s\t%d\t%d", header, avg, slg, b.get(ST_HR), b.get(ST_RBI));
    return 1;
}

int splittopic(BLURB &b, int topic)
{
    int split = STATTEXT_PickSplit();
    if (split == 0 || b.get(ST_AB, split) < 4)
        return 0;
    const WORDING &w = wording();
    char clause[INFOBOX_BODYCHARS + 1], value[STATFMT_TEXTBYTES];
    switch (topic) {
    case 3:
        if (coin())
            snprintf(clause, sizeof clause, "%d at bats %s season ", b.get(ST_AB, split), w.which);
        else
            snprintf(clause, sizeof clause, "%s season, %d at bats ", w.which, b.get(ST_AB, split));
        break;
    case 4:
        STATFMT_SluggingPct(b.side, b.slot, value, PERIOD_SEASON, split);
        snprintf(clause, sizeof clause, "Slug%s %s %s ", w.ging, value, w.season);
        break;
    case 5:
        STATFMT_OnBasePct(b.side, b.slot, value, PERIOD_SEASON, split);
        snprintf(clause, sizeof clause, "%s OBP %s ", value, w.season);
        break;
    case 6:
        if (b.get(ST_HR, split) < 2)
            return 0;
        snprintf(clause, sizeof clause, "%s %d homeruns %s ", w.hashit, b.get(ST_HR, split), w.season);
        break;
    case 7:
        if (b.get(ST_RBI, split) < 2)
            return 0;
        snprintf(clause, sizeof clause, "%d RBI %s ", b.get(ST_RBI, split), w.season);
        break;
    default:
        STATFMT_BattingAverage(b.side, b.slot, value, PERIOD_SEASON, split);
        snprintf(clause, sizeof clause, "Hit%s %s %s ", w.ting, value, w.season);
        break;
    }
    return STATTEXT_SplitLabel(b.text, split, 1, clause, ".");
}

// Topics 11, 12 and 16 to 19: a count with the games or at-bats it took.
struct COUNTINGTOPIC {
    int topic, stat, least;
    const char *season;  // "%d ... in %d %s%s." in a season
    const char *other;   // the same about last season
    const char *pace;    // what the projection counts
};
const COUNTINGTOPIC COUNTINGTOPICS[] = {
    {11, ST_HR, 3, "Has %d homeruns in %d %s%s.", "Hit %d homeruns last season in %d %s%s.", "homeruns"},
    {12, ST_RBI, 2, "%d RBI in %d %s%s.", "%d RBI in %d %s%s last season.", "RBI"},
    {16, ST_DOUBLES, 2, "%d doubles in %d %s%s.", "%d doubles last season in %d %s%s.", "doubles"},
    {17, ST_TRIPLES, 2, "%d triples in %d %s%s.", "%d triples in %d %s%s last season.", "triples"},
    {18, ST_HITS, 2, "%d hits in %d %s%s.", "%d hits in %d %s%s last season.", "hits"},
    {19, ST_RUNS, 2, "%d runs in %d %s%s.", "%d runs last season in %d %s%s.", "runs"},
};

int countingtopic(BLURB &b, const COUNTINGTOPIC &t)
{
    int value = b.get(t.stat);
    if (b.get(ST_AB) < 4 || value < t.least)
        return 0;
    COUNTPHRASE c = countphrase(b);
    snprintf(b.text, sizeof b.text, seasonmode() ? t.season : t.other, value, c.count, c.word, c.suffix);
    withprojection(b, value, t.pace);
    return 1;
}

int stolenbasetopic(BLURB &b)
{
    int sb = b.get(ST_SB), attempts = b.get(ST_SBATTEMPTS);
    if (b.get(ST_AB) < 4 || sb < 2)
        return 0;
    if (seasonmode())
        snprintf(b.text, sizeof b.text, "%d stolen bases in %d attempt%s.", sb, attempts, plural(attempts));
    else
        snprintf(b.text, sizeof b.text, "Stole %d bases last season in %d attempt%s.", sb, attempts, plural(attempts));
    withprojection(b, sb, "SB");
    return 1;
}

// Slugging (15) and on-base percentage (20).
int percentagetopic(BLURB &b, bool slugging)
{
    if (b.get(ST_AB) < 4)
        return 0;
    char value[STATFMT_TEXTBYTES];
    int v = slugging ? STATFMT_SluggingPct(b.side, b.slot, value, PERIOD_SEASON, SPLIT_BATTING)
                     : STATFMT_OnBasePct(b.side, b.slot, value, PERIOD_SEASON, SPLIT_BATTING);
    if (v < (slugging ? 300 : 50))
        return 0;
    COUNTPHRASE c = countphrase(b);
    const char *what = slugging ? "slugging percentage" : "on base percentage";
    if (seasonmode())
        snprintf(b.text, sizeof b.text, "%s %s in %d %s%s.", value, what, c.count, c.word, c.suffix);
    else if (slugging)
        snprintf(b.text, sizeof b.text, "%s %s in %d %s%s last season.", value, what, c.count, c.word, c.suffix);
    else
        snprintf(b.text, sizeof b.text, "%s %s last season in %d %s%s.", value, what, c.count, c.word, c.suffix);
    return 1;
}

int scoringpositiontopic(BLURB &b)
{
    char avg[STATFMT_TEXTBYTES];
    if (b.get(ST_AB, SPLIT_RISP) < 4 ||
        STATFMT_BattingAverage(b.side, b.slot, avg, PERIOD_SEASON, SPLIT_RISP) < 200)
        return 0;
    COUNTPHRASE c = countphrase(b, SPLIT_RISP);
    snprintf(b.text, sizeof b.text, "%s %s in %d %s%s with runners in scoring position.", wording().hitting, avg,
             c.count, c.word, c.suffix);
    return 1;
}

int pitchertopic(BLURB &b, int topic)
{
    const WORDING &w = wording();
    int innings = b.get(ST_OUTS, SPLIT_PITCHING14) / 3;
    switch (topic) {
    case 27: {
        if (innings < 4)
            return 0;
        char era[STATFMT_TEXTBYTES];
        STATFMT_PitcherEra(b.side, PERIOD_SEASON, b.slot, era, SPLIT_PITCHING14);
        snprintf(b.text, sizeof b.text, "%s %s ERA in %d innings %s season.", w.has, era, innings, w.sofar);
        return 1;
    }
    case 28: {
        int k = b.get(ST_K, SPLIT_AGAINST20);
        if (innings < 4 || k < 2)
            return 0;
        snprintf(b.text, sizeof b.text, "%d strikeouts %s season in %d innings pitched.", k, w.sofar, innings);
        return 1;
    }
    case 29: {
        int games = b.get(ST_GAMES, SPLIT_AGAINST20), wins = b.get(ST_WINS, SPLIT_PITCHING14);
        if (games < 2)
            return 0;
        snprintf(b.text, sizeof b.text, "%s %d win%s in %d games %s season.", w.has, wins, plural(wins), games,
                 w.sofar);
        return 1;
    }
    default: {
        int chances = b.get(ST_SAVEOPPS, SPLIT_PITCHING14), saves = b.get(ST_SAVES, SPLIT_PITCHING14);
        if (chances < 2)
            return 0;
        snprintf(b.text, sizeof b.text, "%s %d save%s in %d opportunities %s season.", w.has, saves, plural(saves),
                 chances, w.sofar);
        return 1;
    }
    }
}

// Writes the topic's text; 0 when the topic has none or its conditions fail.
int compose(BLURB &b, int topic)
{
    switch (topic) {
    case 0: return todaytopic(b);
    case 2: return seasonlinetopic(b, false);
    case 3: case 4: case 5: case 6: case 7: case 8: return splittopic(b, topic);
    case 10: return seasonlinetopic(b, true);
    case 14: return stolenbasetopic(b);
    case 15: return percentagetopic(b, true);
    case 20: return percentagetopic(b, false);
    case 21: return scoringpositiontopic(b);
    case 27: case 28: case 29: case 30: return pitchertopic(b, topic);
    default:
        for (const COUNTINGTOPIC &t : COUNTINGTOPICS)
            if (t.topic == topic)
                return countingtopic(b, t);
        return 0;
    }
}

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
            PBP_LeaderComment(player != nullptr ? GAMESETUP_PlayerId(sideof(player), slotof(player)) : -1, scope,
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

int STATTEXT_SplitLabel(char *out, int split, int capital, const char *prefix, const char *suffix)
{
    for (const SPLITLABEL &l : SPLITLABELS) {
        if (l.split != split)
            continue;
        snprintf(out, INFOBOX_BODYCHARS + 1, "%s%s%s", prefix, l.label, suffix);
        if (capital)
            capitalise(out);
        return 1;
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
    int side = sideof(player), slot = slotof(player);
    int league = gamestate.play.b[side] < CLUBS_LEAGUE0 ? 0 : 1;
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
    BLURB b;
    b.side = sideof(player);
    b.slot = slotof(player);
    b.text[0] = 0;
    if (!compose(b, topic))
        return 0;
    // The box's header names this player: it changes only with a blurb to
    // show, so a topic that says nothing leaves the shown blurb's player.
    infobox.player = player;
    STATTEXT_LayoutBlurb(b.text);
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
