// The roster stat columns and their cell formatters.
#include "game/present/statcolumns.h"

#include <cstdio>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/statfmt.h"
#include "game/records/gamestate.h"
#include "game/sim/sim.h"

// Shared by the cells that show statistics, which read it at the moment they are formatted. It
// must be set before the cells are drawn; ratings and status cells ignore it.
int32_t lineupperiod;

namespace {

// Pitcher ratings codes read here.
enum { RATING_WARMING = 49, RATING_WARMUP = 50, RATING_ROLE = 63 };
// A warm-up level of 7 or more is warm. ENERGY_PER_DAY is the divisor that turns missing energy
// into the days shown by LINEUP_FormatStatus.
enum { WARM_LEVEL = 7, ROLE_STARTER = 1, ROLE_RELIEVER = 2, ENERGY_PER_DAY = 63 };
// Condition types below CONDITION_HURT are streaks. CONDITION_NAMES is both the size of the name
// table and the first type that has no name.
enum { CONDITION_HURT = 11, CONDITION_NAMES = 45, PITCH_TYPES = 9, OUTSSTAT = 54 };

// LINEUP_FormatPosition uses a card's position code directly as an index here, so the order must
// not change; note that "SS" stands before "3B".
const char *const LABELS[LINEUP_LABELS] = {
    "C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH", "PH", "R", "L", "S",
    "Batting", "Fielding", "Pitching", "Opp. Batting", "Ratings", "Pitcher Ratings",
};
enum { LABEL_HANDS = 11 };

// By the card's condition type: 1-5 hot streaks, 6-10 cold, then the
// injuries. (The two kinds of serious laceration read alike.)
const char *const CONDITIONNAMES[CONDITION_NAMES] = {
    "-",
    "Hot Streak", "Hot Streak", "Hot Streak", "Hot Streak", "Hot Streak",
    "Cold Streak", "Cold Streak", "Cold Streak", "Cold Streak", "Cold Streak",
    "Charlie Horse", "Bruised Arm", "Cuts on Leg", "Head Injury", "Concussion", "Hand Laceration",
    "Leg Laceration", "Arm Laceration", "Minor Bicep Tendonitis", "Minor Shoulder Strain",
    "Minor Hamstring Pull", "Minor Groin Pull", "Sore Back", "Sore Elbow", "Sore Knee", "Sore Leg",
    "Sore Arm", "Sore Hand", "Infection", "Hamstring Pull", "Shoulder Sprain", "Finger Sprain",
    "Minor Ankle Sprain", "Moderate Groin Pull", "Toe Sprain", "Knee Sprain", "Minor Wrist Sprain",
    "Rotator Cuff Tendonitis", "Seperated Shoulder", "Ankle Sprain", "Minor Back Strain",
    "Serious Laceration", "Serious Laceration", "Achilles Tendonitis",
};

// Indexed by the pitch type number that is passed to PITCHER_PitchRatingScaled, so the names must
// stay in that order.
const char *const PITCHNAMES[PITCH_TYPES] = {"Fast", "", "Change", "Sinker", "Knuckle",
                                             "Slider", "Curve", "Screw", "Splitter"};

// The mask keeps the side within 0 and 1. The slot is not checked here; LINEUP_FormatCell does
// that, and code calling a formatter directly must pass a valid one.
const PLAYERCARDSTRUCT *card(int side, int slot) { return &gamestate.cards[side & 1][slot]; }
int cardfield(int side, int slot, int field) { return PLAYERDB_CardField(card(side, slot), field); }
bool validslot(int slot) { return slot >= 0 && slot < STATS_SIDESLOTS; }

// The pitcher ratings of a roster slot, null for a slot without a pitcher index.
const PITCHRATINGSTRUCT *ratings(int side, int slot)
{
    // The indices lie side after side, STATS_SIDESLOTS bytes each. An index of STATS_SIDEPITCHERS
    // or more means the slot has no ratings record, so callers must be ready for null.
    int index = gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * (side & 1) + slot];
    return index < STATS_SIDEPITCHERS ? &gamestate.ratings[side & 1][index] : nullptr;
}

// Full energy for his stamina; a stamina of 0 counts as 1 so that the
// percentages stay defined.
int maximumenergy(const PITCHRATINGSTRUCT *r)
{
    // Stamina 99 gives the full 255 and stamina 40 gives 10200 / 99 = 103, rounded down.
    int maximum = 255 * PLAYERDB_PitcherField(r, PITCH_STAMINA) / 99;
    return maximum > 0 ? maximum : 1;
}

// Looks through the side's ten actors, which lie ten to a side. The low five bits of an actor's
// lineup word hold his roster slot.
bool onfield(int side, int slot)
{
    for (int k = 0; k < 10; k++)
        if (static_cast<int>(gamestate.actors[(side & 1) * 10 + k].lineupword & 0x1F) == slot)
            return true;
    return false;
}

// Cells of pitchers only: "-" for anyone else (and for a pitcher the game
// holds no ratings for).
const PITCHRATINGSTRUCT *pitcheronly(char *out, int side, int slot)
{
    // On both ways to a null result the "-" is already in out, so a caller only has to stop.
    if (LINEUP_PitcherOnlyCell(out, side, slot))
        return nullptr;
    const PITCHRATINGSTRUCT *r = ratings(side, slot);
    if (r == nullptr)
        snprintf(out, LINEUP_CELLBYTES, "-");
    return r;
}

void append(char *out, const char *text)
{
    // out must already hold a terminated string. The space left shrinks with its length, so a long
    // status is cut off at the cell's end.
    size_t n = strlen(out);
    snprintf(out + n, LINEUP_CELLBYTES - n, "%s", text);
}

// The table's formatters receive no field number, so it is built into the function as a template
// argument, and the unnamed split is ignored.
template <int FIELD> void ratingcell(char *out, int side, int slot, int) { LINEUP_FormatRating(out, side, slot, FIELD); }
template <int N> void bestpitchcell(char *out, int side, int slot, int) { LINEUP_BestPitch(out, side, slot, N); }

} // namespace

// A row's place is its column number, so inserting or moving a row shifts every later one,
// including the numbers used in the tests. The last value is read only when the formatter is null:
// for "G" the 0 is statistic 0, while for "AVG" it is just a filler.
const LINEUPCOLUMNSTRUCT lineupcolumns[LINEUP_COLUMNS] = {
    {"AVG", LINEUP_FormatAverage, LINEUPGROUP_BATTING, 0},
    {"HR", nullptr, LINEUPGROUP_BATTING, 5},
    {"RBI", nullptr, LINEUPGROUP_BATTING, 11},
    {"AB", nullptr, LINEUPGROUP_BATTING, 1},
    {"OB%", LINEUP_FormatOnBase, LINEUPGROUP_BATTING, 0},
    {"SLG%", LINEUP_FormatSlugging, LINEUPGROUP_BATTING, 0},
    {"H", nullptr, LINEUPGROUP_BATTING, 21},
    {"1B", nullptr, LINEUPGROUP_BATTING, 2},
    {"2B", nullptr, LINEUPGROUP_BATTING, 3},
    {"3B", nullptr, LINEUPGROUP_BATTING, 4},
    {"R", nullptr, LINEUPGROUP_BATTING, 12},
    {"SB", nullptr, LINEUPGROUP_BATTING, 13},
    {"SB%", LINEUP_FormatStealPct, LINEUPGROUP_BATTING, 0},
    {"BoB", nullptr, LINEUPGROUP_BATTING, 6},
    {"K", nullptr, LINEUPGROUP_BATTING, 17},
    {"G", nullptr, LINEUPGROUP_BATTING, 0},
    {"E", nullptr, LINEUPGROUP_FIELDING, 45},
    {"PO", nullptr, LINEUPGROUP_FIELDING, 26},
    {"A", nullptr, LINEUPGROUP_FIELDING, 27},
    {"DP", nullptr, LINEUPGROUP_FIELDING, 29},
    {"Injuries/Streaks", LINEUP_FormatInjuryStreak, LINEUPGROUP_RATINGS, 0},
    {nullptr, LINEUP_FormatBlank, LINEUPGROUP_RATINGS, 0},
    {nullptr, LINEUP_FormatBlank, LINEUPGROUP_RATINGS, 0},
    {"Age", ratingcell<12>, LINEUPGROUP_RATINGS, 0},
    {"Pos", LINEUP_FormatPosition, LINEUPGROUP_RATINGS, 0},
    {"Power", ratingcell<17>, LINEUPGROUP_RATINGS, 0},
    {"Control", ratingcell<16>, LINEUPGROUP_RATINGS, 0},
    {"Contact", ratingcell<15>, LINEUPGROUP_RATINGS, 0},
    {"Arm", ratingcell<19>, LINEUPGROUP_RATINGS, 0},
    {"Speed", ratingcell<22>, LINEUPGROUP_RATINGS, 0},
    {"Reaction", ratingcell<23>, LINEUPGROUP_RATINGS, 0},
    {"W", nullptr, LINEUPGROUP_PITCHING, 47},
    {"L", nullptr, LINEUPGROUP_PITCHING, 48},
    {"ERA", LINEUP_FormatERA, LINEUPGROUP_PITCHING, 0},
    {"IP", LINEUP_FormatInnings, LINEUPGROUP_PITCHING, 0},
    {"Sv", nullptr, LINEUPGROUP_PITCHING, 49},
    {"BSv", nullptr, LINEUPGROUP_PITCHING, 50},
    {"GS", nullptr, LINEUPGROUP_PITCHING, 51},
    {"CG", nullptr, LINEUPGROUP_PITCHING, 52},
    {"Hld", nullptr, LINEUPGROUP_PITCHING, 56},
    {"Pitches", nullptr, LINEUPGROUP_PITCHING, 64},
    {"Strikes", nullptr, LINEUPGROUP_PITCHING, 62},
    {"Balls", nullptr, LINEUPGROUP_PITCHING, 61},
    {"Status", LINEUP_FormatStatus, LINEUPGROUP_STATUS, 0},
    {nullptr, LINEUP_FormatBlank, LINEUPGROUP_STATUS, 0},
    {"Throws", LINEUP_FormatThrows, LINEUPGROUP_STATUS, 0},
    {"Energy", LINEUP_FormatEnergy, LINEUPGROUP_STATUS, 0},
    {"Stamina", LINEUP_FormatStamina, LINEUPGROUP_STATUS, 0},
    {"Best Pitch", bestpitchcell<1>, LINEUPGROUP_STATUS, 0},
    {"2nd", bestpitchcell<2>, LINEUPGROUP_STATUS, 0},
    {"3rd", bestpitchcell<3>, LINEUPGROUP_STATUS, 0},
    {"4th", bestpitchcell<4>, LINEUPGROUP_STATUS, 0},
    {"Opp. Avg", LINEUP_FormatAverage, LINEUPGROUP_AGAINST, 0},
    {"H", nullptr, LINEUPGROUP_AGAINST, 21},
    {"HR", nullptr, LINEUPGROUP_AGAINST, 5},
    {"Opp. SLG", LINEUP_FormatSlugging, LINEUPGROUP_AGAINST, 0},
    {"BoB", nullptr, LINEUPGROUP_AGAINST, 6},
    {"HBP", nullptr, LINEUPGROUP_AGAINST, 8},
    {"K", nullptr, LINEUPGROUP_AGAINST, 17},
    {"Faced", nullptr, LINEUPGROUP_AGAINST, 20},
};

void LINEUP_FormatCell(char *out, int column, int side, int slot, int split)
{
    // Cleared before the checks, so a column or slot out of range shows as an empty cell and not
    // as old text.
    out[0] = 0;
    if (column < 0 || column >= LINEUP_COLUMNS || !validslot(slot))
        return;
    const LINEUPCOLUMNSTRUCT &c = lineupcolumns[column];
    if (c.formatter != nullptr)
        c.formatter(out, side, slot, split);
    else
        snprintf(out, LINEUP_CELLBYTES, "%d", STATS_Get(side, slot, lineupperiod, c.stat, split));
}

void LINEUP_PitchName(int n, char *out)
{
    // Numbers outside the table give an empty string.
    snprintf(out, LINEUP_CELLBYTES, "%s", n >= 0 && n < LINEUP_LABELS ? LABELS[n] : "");
}

int LINEUP_PitcherOnlyCell(char *out, int side, int slot)
{
    if (cardfield(side, slot, CARD_POSITION) == POS_P)
        return 0;
    // out may be null when the caller only wants to know whether the player is a pitcher.
    if (out != nullptr)
        snprintf(out, LINEUP_CELLBYTES, "-");
    return 1;
}

int LINEUP_FirstStatusColumn(void)
{
    // -1 means not searched yet. The table is constant, so one search serves all later calls.
    static int first = -1;
    if (first < 0) {
        // Stays 0 if no column belongs to the status group, which also keeps the search from being
        // repeated.
        first = 0;
        for (int c = 0; c < LINEUP_COLUMNS; c++)
            if (lineupcolumns[c].group == LINEUPGROUP_STATUS) {
                first = c;
                break;
            }
    }
    return first;
}

// Picks the highest rating n times, marking each pick so that the next round passes over it. With
// ratings of 80 for type 0, 90 for type 5 and 80 for type 6, the picks are 5, 0 and 6, and a
// fourth finds nothing.
int LINEUP_BestPitch(char *out, int side, int slot, int n)
{
    int r[PITCH_TYPES];
    for (int k = 0; k < PITCH_TYPES; k++)
        r[k] = PITCHER_PitchRatingScaled(side, slot, k);
    int c = 0;
    for (int i = 0; i < n; i++) {
        // The first of equal ratings wins: the lower pitch type.
        c = 0;
        for (int k = 1; k < PITCH_TYPES; k++)
            if (r[k] > r[c])
                c = k;
        // A taken pitch drops to -1, below the 0 of an unrated one. A rating of 0 is left alone,
        // so later rounds keep landing on a 0 and the test below can tell that the rated pitches
        // ran out.
        if (r[c] != 0)
            r[c] = -1;
    }
    // Only a pick made in the last round leaves -1 at c. The test on n covers calls with n below
    // 1, where no round ran.
    if (n >= 1 && r[c] == -1) {
        if (out != nullptr)
            snprintf(out, LINEUP_CELLBYTES, "%s", PITCHNAMES[c]);
        return c;
    }
    if (out != nullptr)
        snprintf(out, LINEUP_CELLBYTES, "-");
    return LINEUP_NOPITCH;
}

void LINEUP_FormatAverage(char *out, int side, int slot, int split)
{
    STATFMT_BattingAverage(side, slot, out, lineupperiod, split);
}

void LINEUP_FormatSlugging(char *out, int side, int slot, int split)
{
    STATFMT_SluggingPct(side, slot, out, lineupperiod, split);
}

void LINEUP_FormatOnBase(char *out, int side, int slot, int split)
{
    STATFMT_OnBasePct(side, slot, out, lineupperiod, split);
}

void LINEUP_FormatStealPct(char *out, int side, int slot, int split)
{
    // The period comes before the slot here, the reverse of the batting functions above. Both are
    // integers, so the compiler would not notice a swap.
    STATFMT_StolenBasePct(side, lineupperiod, slot, out, split);
}

void LINEUP_FormatERA(char *out, int side, int slot, int split)
{
    // For anyone but a pitcher the check itself has written the "-". STATFMT_PitcherEra also takes
    // the period before the slot.
    if (!LINEUP_PitcherOnlyCell(out, side, slot))
        STATFMT_PitcherEra(side, lineupperiod, slot, out, split);
}

void LINEUP_FormatInnings(char *out, int side, int slot, int split)
{
    if (LINEUP_PitcherOnlyCell(out, side, slot))
        return;
    LINEUP_InningsText(out, STATS_Get(side, slot, lineupperiod, OUTSSTAT, split));
}

void LINEUP_InningsText(char *out, int outs)
{
    // The digit after the point counts outs, not tenths: 200 outs are 66 innings and 2 outs, shown
    // as "66.2".
    int whole = outs / 3, thirds = outs % 3;
    // No thirds from 1000 innings on: the column has no room for them.
    if (thirds == 0 || whole >= 1000)
        snprintf(out, LINEUP_CELLBYTES, "%d", whole);
    else
        snprintf(out, LINEUP_CELLBYTES, "%0d.%d", whole, thirds);
}

void LINEUP_FormatBlank(char *out, int, int, int)
{
    out[0] = 0;
}

// Has the shape of a table formatter, but its last argument is a card field, not a split. The
// table must therefore go through ratingcell and never name this function directly.
void LINEUP_FormatRating(char *out, int side, int slot, int field)
{
    snprintf(out, LINEUP_CELLBYTES, "%d", cardfield(side, slot, field));
}

void LINEUP_FormatThrows(char *out, int side, int slot, int)
{
    // Only the value 1 means left-handed; any other shows "R".
    snprintf(out, LINEUP_CELLBYTES, "%s", cardfield(side, slot, CARD_THROWS) == 1 ? "L" : "R");
}

void LINEUP_FormatPosition(char *out, int side, int slot, int)
{
    int position = cardfield(side, slot, CARD_POSITION);
    if (position != POS_P) {
        LINEUP_PitchName(position, out);
        return;
    }
    const PITCHRATINGSTRUCT *r = ratings(side, slot);
    // A pitcher without a ratings record gets role 0 and, like any role other than starter or
    // reliever, is shown as "CP".
    int role = r != nullptr ? PLAYERDB_PitcherField(r, RATING_ROLE) : 0;
    snprintf(out, LINEUP_CELLBYTES, "%s", role == ROLE_STARTER ? "SP" : role == ROLE_RELIEVER ? "RP" : "CP");
}

void LINEUP_FormatEnergy(char *out, int side, int slot, int)
{
    const PITCHRATINGSTRUCT *r = pitcheronly(out, side, slot);
    // Energy is measured against his own maximum: 77 of 255 is 7700 / 255, shown as "30%".
    // maximumenergy never returns 0, so the division is always defined.
    if (r != nullptr)
        snprintf(out, LINEUP_CELLBYTES, "%d%%", 100 * PLAYERDB_PitcherField(r, PITCH_ENERGY) / maximumenergy(r));
}

void LINEUP_FormatStamina(char *out, int side, int slot, int)
{
    const PITCHRATINGSTRUCT *r = pitcheronly(out, side, slot);
    if (r != nullptr)
        snprintf(out, LINEUP_CELLBYTES, "%d", PLAYERDB_PitcherField(r, PITCH_STAMINA));
}

void LINEUP_FormatInjuryStreak(char *out, int side, int slot, int)
{
    int type = cardfield(side, slot, CARD_INJURYTYPE);
    // Types past the named ones mean a sound player.
    if (type <= 0 || type >= CONDITION_NAMES) {
        // This also covers type 0, a player with no condition.
        snprintf(out, LINEUP_CELLBYTES, "-");
    } else if (type < CONDITION_HURT) {
        // Streaks show no days, even if the card's day field is set.
        snprintf(out, LINEUP_CELLBYTES, "%s", CONDITIONNAMES[type]);
    } else {
        // The card holds the day on which the injury ends, not its length: until day 110, on day
        // 100, gives "(10 days)".
        int days = cardfield(side, slot, CARD_INJURYDAYS) - gamestate.currentday;
        snprintf(out, LINEUP_CELLBYTES, "%s (%d day%s)", CONDITIONNAMES[type], days, days == 1 ? "" : "s");
    }
}

// Builds the status from left to right: injury, where the player is, then for pitchers how warm
// and how tired he is. A reliever in the bullpen can read "Bench/Warm/Fatigued (3 days)".
void LINEUP_FormatStatus(char *out, int side, int slot, int)
{
    out[0] = 0;
    // Ends in a slash because the player's place is meant to follow. Streaks, types 1 to 10, are
    // not mentioned.
    if (cardfield(side, slot, CARD_INJURYTYPE) >= CONDITION_HURT)
        append(out, "Injured/");
    bool playing = onfield(side, slot);
    // A player who has appeared but is no longer on the field cannot return to the game, so his
    // warmth and energy no longer matter and the text ends there.
    if (STATS_AppearedThisGame(side, slot)) {
        if (!playing) {
            append(out, "Unavailable");
            return;
        }
        append(out, "Playing");
    }
    // Null for fielders too, so their status ends after the place.
    const PITCHRATINGSTRUCT *r = cardfield(side, slot, CARD_POSITION) == POS_P ? ratings(side, slot) : nullptr;
    if (r == nullptr) {
        if (!playing)
            append(out, "Bench");
        return;
    }
    // The pitcher on the field already had his word above if he has appeared; the bullpen is
    // either throwing or sitting.
    if (!playing)
        append(out, PLAYERDB_PitcherField(r, RATING_WARMING) ? "Throwing" : "Bench");
    // Cold is reported for any pitcher, warm only for one off the field: a warm pitcher on the
    // mound is just "Playing".
    if (PLAYERDB_PitcherField(r, RATING_WARMUP) < WARM_LEVEL)
        append(out, "/Cold");
    else if (!playing)
        append(out, "/Warm");
    int maximum = maximumenergy(r), energy = PLAYERDB_PitcherField(r, PITCH_ENERGY);
    int percent = 100 * energy / maximum;
    // Above 60 percent no tiredness is shown. Below that, 41 to 60 is fatigued, 21 to 40 tired,
    // and 20 or less exhausted.
    if (percent > 60)
        return;
    append(out, percent > 40 ? "/Fatigued" : percent > 20 ? "/Tired" : "/Exhausted");
    // The added 1 means that a part of a day counts as a day: with 77 of 255 the missing 178 / 63
    // gives 2, plus 1 is 3 days. Dividing by the maximum would not do here, since the days depend
    // on the amount missing.
    int days = (maximum - energy) / ENERGY_PER_DAY + 1;
    char tail[LINEUP_CELLBYTES];
    snprintf(tail, sizeof tail, " (%d day%s)", days, days == 1 ? "" : "s");
    append(out, tail);
}
