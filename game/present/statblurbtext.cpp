// The texts of the player stat blurbs, topic by topic: today's game, the
// season's totals, a split, a running total projected over the season, a
// pitcher's ERA, strikeouts, wins or saves. Each topic has its conditions;
// a topic whose conditions fail writes nothing.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/league/statfmt.h"
#include "game/present/statblurbio.h"
#include "game/present/stattext.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/display.h"

using namespace statblurbio;

namespace {

// Pairs a split number with the words that end a sentence about it. The words carry no capital and
// no full stop, because STATTEXT_SplitLabel puts a prefix before them and a suffix after.
struct SPLITLABEL {
    int split;
    const char *label;
};
// Searched from the top for an exact number, so a split and its complement need a row each. Where
// the complement has no row, as with NOT(2), STATTEXT_SplitLabel finds nothing and the split
// topics stay silent.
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

// Uses the lowest bit of one random number, so the same topic can be worded differently each time
// it is composed.
int coin(void) { return static_cast<int>(getrandom() & 1); }
// Only exactly 1 is singular: 0 gives "0 wins", 1 gives "1 win".
const char *plurals(int n) { return n == 1 ? "" : "s"; }

// The wording of the season statistics: this season's in a season, last
// season's in every other mode.
struct WORDING {
    const char *season;   // "this season" / "last season"
    // The word "season" is not included. The pitcher sentences add it themselves, giving "so far
    // this season" or "last season".
    const char *sofar;    // "so far this" / "last"
    const char *which;    // "this" / "last"
    const char *has;      // "Has" / "Had"
    const char *hitting;  // "Hitting" / "Hit"
    // Joined directly to "Slug", giving "Slugging" or "Slugged".
    const char *ging;     // "ging" / "ged"
    const char *hashit;   // "Has" / "Hit"
    // Joined directly to "Hit", giving "Hitting" or plain "Hit".
    const char *ting;     // "ting" / ""
};
// The values are matched to WORDING's fields by position, so a new field must go into the same
// place in both tables.
const WORDING THISSEASON = {"this season", "so far this", "this", "Has", "Hitting", "ging", "Has", "ting"};
const WORDING LASTSEASON = {"last season", "last", "last", "Had", "Hit", "ged", "Hit", ""};
const WORDING &wording(void) { return seasonmode() ? THISSEASON : LASTSEASON; }

// One blurb being written: the player's side and slot and the text.
struct BLURB {
    int side, slot;
    // The caller's buffer, not owned here. The topics write up to BLURB_TEXTBYTES into it, and the
    // split topics up to INFOBOX_BODYCHARS + 1.
    char *text;
    // With the defaults this reads the player's batting total for period 0. Pitching topics must
    // name their split explicitly.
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
// The coin is thrown once per call and fixes both number and noun. Callers therefore keep the
// result in a variable; a second call could return games where the first returned at-bats.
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
    // The suffix is chosen after the count is known, so 1 gives "1 game" and 12 gives "12 games".
    c.suffix = plurals(c.count);
    return c;
}

// A counting stat's sentence, with the season projection in a season.
void withprojection(BLURB &b, int value, const char *what)
{
    // Outside a season the numbers are last year's finished totals, so there is nothing to
    // project.
    if (!seasonmode())
        return;
    // The pace is always worked out from games played, even when the sentence before it happened
    // to count at-bats.
    int pace = STATTEXT_ProjectSeasonTotal(value, b.get(ST_GAMES), STATTEXT_SeasonGames());
    if (pace < 1)
        return;
    // The projection follows the plain sentence.
    size_t n = strlen(b.text);
    // Appends at the end of the text, so the caller must have written its sentence first. The size
    // passed is what remains after n characters, which cuts a long projection short instead of
    // overrunning the buffer.
    snprintf(b.text + n, BLURB_TEXTBYTES - n, "  On pace for %d %s this season.", pace, what);
}

// The cast is needed because toupper is undefined for negative char values. A text that starts
// with a digit, or an empty one, comes out unchanged.
void capitalise(char *text) { text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0]))); }

// Needs an at-bat today and at least 4 in period 0. The text is two lines: today's hits and
// at-bats, then either the day's details or, in the playoffs, two averages.
int todaytopic(BLURB &b)
{
    int abtoday = b.get(ST_AB, SPLIT_BATTING, PERIOD_TODAY);
    if (abtoday < 1 || b.get(ST_AB) < 4)
        return 0;
    char day[BLURB_DAYTEXTCHARS + 1];
    // The details get two thirds of the screen less the logo and 60 more. On a screen 640 wide
    // with a logo of 80 that is 426 - 80 - 60 = 286.
    int width = 2 * screenwidth / 3 - STATTEXT_LogoWidth(b.side) - 60;
    STATTEXT_BatterDayText(day, BLURB_DAYTEXTCHARS, b.side, b.slot, width, 1);
    // A day text under 12 characters drops the whole topic. This is tested before the mode is
    // looked at, so it also applies to the playoff form, which does not print the day text.
    if (strlen(day) < 12)
        return 0;
    int hits = b.get(ST_HITS, SPLIT_BATTING, PERIOD_TODAY);
    int mode = gamesettings.gamemode;
    // The playoff form waits for 4 post-season at-bats; until then these modes show the day's
    // details like the others.
    if ((mode == GAMEMODE_PLAYOFFS || mode == GAMEMODE_SERIES) && b.get(ST_AB, SPLIT_BATTING, PERIOD_POST) >= 4) {
        char season[STATFMT_TEXTBYTES], post[STATFMT_TEXTBYTES];
        STATFMT_BattingAverage(b.side, b.slot, season, PERIOD_SEASON, SPLIT_BATTING);
        STATFMT_BattingAverage(b.side, b.slot, post, PERIOD_POST, SPLIT_BATTING);
        snprintf(b.text, BLURB_TEXTBYTES, "Today  %d - %d\nSeason: %s  Playoffs: %s", hits, abtoday, season, post);
    } else {
        snprintf(b.text, BLURB_TEXTBYTES, "Today  %d - %d\n%s", hits, abtoday, day);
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
        // A missing pitcher, or one without a card, counts as right-handed, so the line can still
        // be written.
        const ACTORSTRUCT *p = gamestate.pitcher;
        bool lefty = p != nullptr && p->card != nullptr && PLAYERDB_CardField(p->card, CARD_THROWS) == 1;
        split = lefty ? SPLIT_LEFTIES : NOT(SPLIT_LEFTIES);
        hand = lefty ? "Left" : "Right";
    }
    char avg[STATFMT_TEXTBYTES], slg[STATFMT_TEXTBYTES];
    STATFMT_BattingAverage(b.side, b.slot, avg, PERIOD_SEASON, split);
    STATFMT_SluggingPct(b.side, b.slot, slg, PERIOD_SEASON, split);
    // The header starts with a tab to leave the first column empty. The row below fills that
    // column with "vs Left:" or "vs Right:", or starts with a tab of its own, so the figures stay
    // under their titles.
    const char *header = "\tAVG\tSLG\tHR\tRBI\n";
    if (versushand)
        snprintf(b.text, BLURB_TEXTBYTES, "%svs %s:\t%s\t%s\t%d\t%d\n", header, hand, avg, slg, b.get(ST_HR, split),
                 b.get(ST_RBI, split));
    else
        snprintf(b.text, BLURB_TEXTBYTES, "%s\t%s\t%s\t%d\t%d", header, avg, slg, b.get(ST_HR), b.get(ST_RBI));
    return 1;
}

// Builds a clause that ends in a space and lets STATTEXT_SplitLabel add the split's words and the
// full stop. Topic 7 with 12 RBI against left-handers gives "12 RBI this season versus lefties."
int splittopic(BLURB &b, int topic)
{
    int split = STATTEXT_PickSplit();
    // Split 0 is treated as no split picked. The 4 at-bats must come from the split itself, not
    // from the player's total.
    if (split == 0 || b.get(ST_AB, split) < 4)
        return 0;
    const WORDING &w = wording();
    char clause[INFOBOX_BODYCHARS + 1], value[STATFMT_TEXTBYTES];
    switch (topic) {
    case 3:
        // Two word orders for the same fact. The second begins with a lower-case "this" or "last",
        // which the capital argument of STATTEXT_SplitLabel puts right.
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
        // From 2 upwards the fixed plural "homeruns" is correct, so no suffix is needed.
        if (b.get(ST_HR, split) < 2)
            return 0;
        snprintf(clause, sizeof clause, "%s %d homeruns %s ", w.hashit, b.get(ST_HR, split), w.season);
        break;
    case 7:
        if (b.get(ST_RBI, split) < 2)
            return 0;
        snprintf(clause, sizeof clause, "%d RBI %s ", b.get(ST_RBI, split), w.season);
        break;
    // Topic 8, the batting average, is the one that composetopic sends here.
    default:
        STATFMT_BattingAverage(b.side, b.slot, value, PERIOD_SEASON, split);
        snprintf(clause, sizeof clause, "Hit%s %s %s ", w.ting, value, w.season);
        break;
    }
    // Returns 0 when the picked split has no label. The text is then still empty, because nothing
    // has been written to it yet.
    return STATTEXT_SplitLabel(b.text, split, 1, clause, ".");
}

// Topics 11, 12 and 16 to 19: a count with the games or at-bats it took.
struct COUNTINGTOPIC {
    // "least" is the smallest value worth a sentence. No row goes below 2, which keeps fixed
    // plurals such as "doubles" correct.
    int topic, stat, least;
    // Both formats receive the same arguments in the same order: value, count, noun, suffix. A new
    // row must keep two %d followed by two %s, since the format is picked at run time.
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

// With 12 home runs in 40 games, topic 11 gives "Has 12 homeruns in 40 games." in a season,
// followed by the projection if there is one.
int countingtopic(BLURB &b, const COUNTINGTOPIC &t)
{
    int value = b.get(t.stat);
    if (b.get(ST_AB) < 4 || value < t.least)
        return 0;
    COUNTPHRASE c = countphrase(b);
    snprintf(b.text, BLURB_TEXTBYTES, seasonmode() ? t.season : t.other, value, c.count, c.word, c.suffix);
    withprojection(b, value, t.pace);
    return 1;
}

// Set apart from the counting table because it is measured against attempts, not against games or
// at-bats, and so throws no coin.
int stolenbasetopic(BLURB &b)
{
    int sb = b.get(ST_SB), attempts = b.get(ST_SBATTEMPTS);
    if (b.get(ST_AB) < 4 || sb < 2)
        return 0;
    if (seasonmode())
        snprintf(b.text, BLURB_TEXTBYTES, "%d stolen bases in %d attempt%s.", sb, attempts, plurals(attempts));
    else
        snprintf(b.text, BLURB_TEXTBYTES, "Stole %d bases last season in %d attempt%s.", sb, attempts, plurals(attempts));
    withprojection(b, sb, "SB");
    return 1;
}

// Slugging (15) and on-base percentage (20).
int percentagetopic(BLURB &b, bool slugging)
{
    if (b.get(ST_AB) < 4)
        return 0;
    char value[STATFMT_TEXTBYTES];
    // One call does two jobs: it writes the text into value and returns the number that the next
    // test compares.
    int v = slugging ? STATFMT_SluggingPct(b.side, b.slot, value, PERIOD_SEASON, SPLIT_BATTING)
                     : STATFMT_OnBasePct(b.side, b.slot, value, PERIOD_SEASON, SPLIT_BATTING);
    // Each percentage has its own floor, 300 for slugging and 50 for on-base, below which the
    // topic is skipped.
    if (v < (slugging ? 300 : 50))
        return 0;
    COUNTPHRASE c = countphrase(b);
    const char *what = slugging ? "slugging percentage" : "on base percentage";
    if (seasonmode())
        snprintf(b.text, BLURB_TEXTBYTES, "%s %s in %d %s%s.", value, what, c.count, c.word, c.suffix);
    else if (slugging)
        snprintf(b.text, BLURB_TEXTBYTES, "%s %s in %d %s%s last season.", value, what, c.count, c.word, c.suffix);
    else
        snprintf(b.text, BLURB_TEXTBYTES, "%s %s last season in %d %s%s.", value, what, c.count, c.word, c.suffix);
    return 1;
}

int scoringpositiontopic(BLURB &b)
{
    char avg[STATFMT_TEXTBYTES];
    // The order matters: the average is formatted only once the split has 4 at-bats, and avg is
    // filled by the time both tests have passed.
    if (b.get(ST_AB, SPLIT_RISP) < 4 ||
        STATFMT_BattingAverage(b.side, b.slot, avg, PERIOD_SEASON, SPLIT_RISP) < 200)
        return 0;
    // Takes the count from the same split as the average, so the two figures in the sentence
    // belong together.
    COUNTPHRASE c = countphrase(b, SPLIT_RISP);
    snprintf(b.text, BLURB_TEXTBYTES, "%s %s in %d %s%s with runners in scoring position.", wording().hitting, avg,
             c.count, c.word, c.suffix);
    return 1;
}

int pitchertopic(BLURB &b, int topic)
{
    const WORDING &w = wording();
    // Whole innings only: 200 outs give 66. The minimum of 4 innings used below is therefore
    // reached at 12 outs.
    int innings = b.get(ST_OUTS, SPLIT_PITCHING14) / 3;
    switch (topic) {
    case 27: {
        if (innings < 4)
            return 0;
        char era[STATFMT_TEXTBYTES];
        STATFMT_PitcherEra(b.side, PERIOD_SEASON, b.slot, era, SPLIT_PITCHING14);
        snprintf(b.text, BLURB_TEXTBYTES, "%s %s ERA in %d innings %s season.", w.has, era, innings, w.sofar);
        return 1;
    }
    case 28: {
        // Strikeouts are read from split 20 while the innings come from split 14, so the two
        // numbers of this sentence have different sources.
        int k = b.get(ST_K, SPLIT_AGAINST20);
        if (innings < 4 || k < 2)
            return 0;
        snprintf(b.text, BLURB_TEXTBYTES, "%d strikeouts %s season in %d innings pitched.", k, w.sofar, innings);
        return 1;
    }
    case 29: {
        int games = b.get(ST_GAMES, SPLIT_AGAINST20), wins = b.get(ST_WINS, SPLIT_PITCHING14);
        // The minimum is on games, not wins, so a pitcher without a win still gets "Has 0 wins in
        // 5 games so far this season."
        if (games < 2)
            return 0;
        snprintf(b.text, BLURB_TEXTBYTES, "%s %d win%s in %d games %s season.", w.has, wins, plurals(wins), games,
                 w.sofar);
        return 1;
    }
    // Topic 30. As with wins, the limit is on the opportunities, so 0 saves can be reported.
    default: {
        int chances = b.get(ST_SAVEOPPS, SPLIT_PITCHING14), saves = b.get(ST_SAVES, SPLIT_PITCHING14);
        if (chances < 2)
            return 0;
        snprintf(b.text, BLURB_TEXTBYTES, "%s %d save%s in %d opportunities %s season.", w.has, saves, plurals(saves),
                 chances, w.sofar);
        return 1;
    }
    }
}
// Writes the topic's text; 0 when the topic has none or its conditions fail.
int composetopic(BLURB &b, int topic)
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
    // The counting topics are found by number in their table, so adding a row there is enough to
    // make a new one work. A number that neither the cases nor the table know gives 0.
    default:
        for (const COUNTINGTOPIC &t : COUNTINGTOPICS)
            if (t.topic == topic)
                return countingtopic(b, t);
        return 0;
    }
}
} // namespace

// Returns 0 and leaves out untouched when the split has no label. Otherwise out must hold
// INFOBOX_BODYCHARS + 1 bytes, and neither prefix nor suffix may lie inside it, because they are
// read while it is written.
int STATTEXT_SplitLabel(char *out, int split, int capital, const char *prefix, const char *suffix)
{
    for (const SPLITLABEL &l : SPLITLABELS) {
        if (l.split != split)
            continue;
        snprintf(out, INFOBOX_BODYCHARS + 1, "%s%s%s", prefix, l.label, suffix);
        // This raises the first letter of the joined text: the prefix's if there is one, otherwise
        // the label's.
        if (capital)
            capitalise(out);
        return 1;
    }
    return 0;
}
int STATTEXT_ComposeBlurb(char *text, int topic, int side, int slot)
{
    BLURB b = {side, slot, text};
    // Emptied first, so a topic that returns 0 before writing leaves an empty string and not the
    // caller's old text.
    text[0] = 0;
    return composetopic(b, topic);
}
