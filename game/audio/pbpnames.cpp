// What the announcer knows of the game: how a player's name is spoken,
// where a fielder plays, the batter's and pitcher's day, the clubs and the
// parks, and the situation of the half-inning with its memory of what was
// said. Numbers are never built from digits: every count is one recorded
// phrase from a table indexed by the value.
#include "game/audio/pbp.h"
#include "game/audio/pbpsay.h"
#include "game/audio/pbptables.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/records/gamelog.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"

namespace {

// The four name banks: the same names read as subject, object, ending and
// in a list.
const int namebanks[5] = {0, 3397, 4257, 5117, 5977};

// Rows are the three spoken forms and columns the position index 0 to 9. The numbers do not rise
// with the position, so they cannot be computed from it. Form 2 at position 3 reads row 1, column
// 3, which is 6952.
const int16_t positionphrases[3][10] = {
    {6940, 6939, 6941, 6942, 6943, 6944, 6947, 6946, 6945, 6948},
    {6950, 6949, 6951, 6952, 6953, 6954, 6957, 6956, 6955, 6958},
    {6960, 6959, 6961, 6962, 6963, 6964, 6967, 6966, 6965, 6968},
};

// Each park's facts: first offset in the block from 10,324, and count.
const int16_t stadiumfacts[30][2] = {
    {435, 33}, {668, 28}, {696, 22}, {718, 23}, {468, 29}, {497, 31}, {528, 27}, {555, 26}, {608, 26}, {365, 37},
    {402, 33}, {634, 34}, {0, 0},    {741, 27}, {0, 0},    {90, 26},  {165, 28}, {311, 26}, {337, 28}, {25, 34},
    {59, 31},  {138, 27}, {581, 27}, {260, 26}, {286, 25}, {0, 0},    {116, 22}, {193, 21}, {214, 21}, {235, 25},
};

// The situation rows: runs this half, hits, home runs, walks, a 1-2-3
// half, such halves so far, least lead, greatest lead, phrases of the row.
enum { ANY = -128, SITUATIONROWS = 37 };
// The first six columns must match exactly unless they hold ANY; the two lead columns are bounds,
// both inclusive. A phrase's number is the sum of the counts in the rows above plus its place in
// its own row: five rows of one phrase come first, so the sixth row owns numbers 5 and 6.
// Inserting, moving or resizing a row renumbers everything after it, and order also decides which
// match is tried first.
const int8_t situations[SITUATIONROWS][9] = {
    {2, ANY, ANY, ANY, ANY, ANY, ANY, ANY, 1}, {1, ANY, ANY, ANY, 1, ANY, ANY, ANY, 1},
    {0, ANY, ANY, ANY, 1, 2, ANY, ANY, 1},     {0, ANY, ANY, ANY, 1, 4, ANY, ANY, 1},
    {0, ANY, ANY, ANY, 1, 6, ANY, ANY, 1},     {0, 2, 0, 0, ANY, ANY, ANY, ANY, 2},
    {0, ANY, ANY, ANY, 1, 5, ANY, ANY, 1},     {0, ANY, ANY, ANY, 1, 3, ANY, ANY, 2},
    {3, ANY, ANY, ANY, ANY, ANY, 4, 12, 3},    {3, ANY, ANY, ANY, ANY, ANY, -4, 1, 3},
    {4, ANY, ANY, ANY, ANY, ANY, -4, 2, 3},    {5, ANY, ANY, ANY, ANY, ANY, -4, 3, 3},
    {2, ANY, ANY, ANY, ANY, ANY, -4, 1, 4},    {0, 2, ANY, ANY, ANY, ANY, ANY, ANY, 4},
    {0, 3, ANY, ANY, ANY, ANY, ANY, ANY, 2},   {0, 4, ANY, ANY, ANY, ANY, ANY, ANY, 2},
    {0, 5, ANY, ANY, ANY, ANY, ANY, ANY, 2},   {1, 2, ANY, ANY, ANY, ANY, ANY, ANY, 3},
    {1, 1, 0, ANY, ANY, ANY, ANY, ANY, 5},     {1, 2, 0, 1, ANY, ANY, ANY, ANY, 3},
    {4, ANY, ANY, ANY, ANY, ANY, ANY, ANY, 1}, {5, ANY, ANY, ANY, ANY, ANY, ANY, ANY, 1},
    {3, ANY, ANY, ANY, 1, ANY, ANY, ANY, 3},   {0, ANY, ANY, ANY, 1, 7, ANY, ANY, 2},
    {4, ANY, ANY, ANY, ANY, ANY, 2, ANY, 1},   {5, ANY, ANY, ANY, ANY, ANY, 2, ANY, 1},
    {6, ANY, ANY, ANY, ANY, ANY, 2, ANY, 1},   {2, ANY, 0, 1, ANY, ANY, ANY, ANY, 2},
    {2, ANY, 0, 2, ANY, ANY, ANY, ANY, 3},     {3, ANY, 0, 3, ANY, ANY, ANY, ANY, 1},
    {4, ANY, 0, 4, ANY, ANY, ANY, ANY, 1},     {3, ANY, 0, 5, ANY, ANY, ANY, ANY, 1},
    {4, ANY, 0, 6, ANY, ANY, ANY, ANY, 1},     {ANY, 5, ANY, ANY, ANY, ANY, ANY, ANY, 1},
    {ANY, 6, ANY, ANY, ANY, ANY, ANY, ANY, 1}, {ANY, 7, ANY, ANY, ANY, ANY, ANY, ANY, 1},
    {ANY, 8, ANY, ANY, ANY, ANY, ANY, ANY, 1},
};

// The last eight situation comments of this game.
int16_t situationmemory[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
// The next slot to overwrite, which holds the oldest entry once the ring is full.
int situationat = 0;

int sideofactor(const ACTORSTRUCT *a)
{
    return (a->lineupword & LINEUP_SIDE) ? 1 : 0;
}

int slotofactor(const ACTORSTRUCT *a)
{
    // The low five bits hold the roster slot; the side is a separate flag in the same word.
    return (int)(a->lineupword & 0x1F);
}

int battingside(void)
{
    // Reduced to 0 or 1 so that it can index the two-sided arrays and 1 minus it gives the other
    // side.
    return gamestate.play.b[PLAY_BATTINGSIDE] ? 1 : 0;
}

} // namespace

// Ids 1 to 825 are their own index, and ids from 1000 continue after them: 1000 becomes 826 and
// 1034 becomes 860, the last that fits. Ids in the gap, or above that, give 0, which callers take
// to mean that no name is recorded.
int PBP_PlayerNamePhrase(int playerid)
{
    int index = 0;
    if (playerid >= 1 && playerid <= 825)
        index = playerid;
    else if (playerid >= 1000)
        index = playerid - 174;
    // A bank holds 860 names; a larger index would speak the next bank's.
    return index <= PBP_NAMEBANK ? index : 0;
}

void PBP_SayNameBank(int playerid, int bank)
{
    int index = PBP_PlayerNamePhrase(playerid);
    // Silent without a recorded name or with a bank outside 1 to 4. Player 5 in bank 2 queues 4257
    // + 5 = 4262.
    if (index != 0 && bank >= 1 && bank <= 4)
        PBP_QueuePhrase(namebanks[bank] + index);
}

void PBP_SayNameBank1(int playerid)
{
    PBP_SayNameBank(playerid, 1);
}

void PBP_SayNameBank4(int playerid)
{
    PBP_SayNameBank(playerid, 4);
}

void PBP_SayPosition(int playerid, int form)
{
    int position = PBP_PlayerPosition(playerid);
    // A form or position outside the table queues nothing.
    if (form >= 1 && form <= 3 && position >= 0 && position <= 9)
        PBP_QueuePhrase(positionphrases[form - 1][position]);
}

void PBP_SayName(int playerid, int mode)
{
    // A nonzero mode forces the name and skips the draw altogether. With mode 0, a draw of 0
    // chooses the position instead.
    bool name = mode != 0 || PBP_Draw(3) != 0;
    // A player without a recorded name is called by position even when the name was asked for.
    if (name && PBP_PlayerNamePhrase(playerid) != 0)
        PBP_SayNameBank(playerid, 1);
    else
        PBP_SayPosition(playerid, 1);
}

void PBP_SayNameForm(int playerid, int form, int mode)
{
    // Form 0 leaves the choice between 1 and 2 to a draw, made before the one that may replace the
    // name.
    if (form == 0)
        form = PBP_Draw(2) + 1;
    bool name = mode != 0 || PBP_Draw(5) != 0;
    // Form 1 uses bank 3 or position row 3, and any other form uses bank 2 or row 2, so the
    // reading stays the same whichever is spoken.
    if (name && PBP_PlayerNamePhrase(playerid) != 0)
        PBP_SayNameBank(playerid, form == 1 ? 3 : 2);
    else
        PBP_SayPosition(playerid, form == 1 ? 3 : 2);
}

int PBP_RosterPlayer(int side, int slot)
{
    return GAMESETUP_PlayerId(side, slot);
}

// Works in two steps: the id is looked up in both rosters to get a side and slot, then the actors
// are searched for the one on the field with that side and slot. Actors are matched by slot, not
// by player id.
int PBP_PlayerPosition(int playerid)
{
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
            if (PBP_RosterPlayer(side, slot) != playerid)
                continue;
            for (const ACTORSTRUCT &a : gamestate.actors)
                if ((a.lineupword & LINEUP_ONFIELD) && sideofactor(&a) == side && slotofactor(&a) == slot)
                    return a.positionindex;
            // The break leaves only the slot loop; setting the side to 2 ends the outer loop too.
            side = 2;
            break;
        }
    // Reached when the id is on neither roster or its player is not on the field. The current
    // batter's position stands in, or 0 when there is no batter.
    return gamestate.batter != nullptr ? gamestate.batter->positionindex : 0;
}

int PBP_BatterStat(int stat)
{
    const ACTORSTRUCT *b = gamestate.batter;
    // Without a batter the answer is 0, which a caller cannot tell from a true count of zero.
    return b != nullptr ? STATS_Get(sideofactor(b), slotofactor(b), 0, stat, SPLIT_BATTING) : 0;
}

int PBP_PitcherStat(int stat)
{
    const ACTORSTRUCT *p = gamestate.pitcher;
    return p != nullptr ? STATS_Get(sideofactor(p), slotofactor(p), 0, stat, SPLIT_AGAINST) : 0;
}

int PBP_ClubSide(int club)
{
    // Any number other than side 0's club gives 1, so the caller must pass one of the two clubs
    // playing.
    return club == gamestate.play.b[PLAY_CLUB + 0] ? 0 : 1;
}

int PBP_ClubHomeRuns(int club)
{
    return STATS_TeamTotal(PBP_ClubSide(club), SPLIT_BATTING, 0, 5);
}

int PBP_ClubHits(int club)
{
    return gamestate.hits[PBP_ClubSide(club)];
}

// A called strike is tested before a ball. The result is 0 for a ball, 1 for a strike without a
// swing and 2 with one, plus 4 when the location bit is set: a swinging strike with that bit gives
// 6. With neither call it is -1.
int PBP_PitchCallCode(void)
{
    const uint8_t *play = gamestate.play.b;
    int edge = (play[PLAY_LOCATIONCODE] & 0x20) ? 4 : 0;
    if (play[PLAY_STRIKECALLED])
        return (play[PLAY_SWINGSTARTED] ? 2 : 1) + edge;
    if (play[PLAY_BALLCALLED])
        return edge;
    return -1;
}

int PBP_Momentum(void)
{
    int m = gamestate.momentum;
    // Held to the range of a signed byte.
    return m > 127 ? 127 : m < -128 ? -128 : m;
}

int PBP_ClubCityIndex(int club)
{
    return club >= 0 && club <= 32 ? pbpclubmap1[club] : -1;
}

int PBP_ClubNameIndex(int club)
{
    return club >= 0 && club <= 32 ? pbpclubmap2[club] : -1;
}

// The season so far, from the league's records of this season.
namespace {

// 0 without a league: no season to speak of.
int seasonlength(void)
{
    return league != nullptr ? SEASON_DayByte(LEAGUE_GetSeasonHeader(), 1) : 0;
}

// Earned run average in hundredths: 27 x earned runs / outs.
int era(int earned, int outs)
{
    // Multiplying first keeps the hundredths in whole-number division: 40 earned runs over 300
    // outs give 108000 / 300 = 360, or 3.60. Zero outs would divide by zero, so they give 0.
    return outs > 0 ? 27 * 100 * earned / outs : 0;
}

} // namespace

// Home runs are judged first, and the earned run average counts only for a club between the two
// limits. A result of 0 means there is nothing to judge: a club outside 0 to 29, or no season.
int PBP_TeamSeasonForm(int club)
{
    int d = seasonlength();
    if (club < 0 || club >= 30 || d <= 0)
        return 0;
    int homeruns = 0, earned = 0, outs = 0;
    for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
        BATSTATSTRUCT b;
        PITCHSTATSTRUCT p;
        LEAGUE_GetSeasonBattingRecord(club, slot, &b, 0);
        LEAGUE_GetSeasonPitchingRecord(club, slot, &p, 0);
        homeruns += STATS_GetBatting(&b, 5, SPLIT_BATTING);
        earned += STATS_GetPitching(&p, 55, SPLIT_PITCHING);
        outs += STATS_GetPitching(&p, 54, SPLIT_PITCHING);
    }
    // The limits are full-season figures scaled to a season of d. With d at 81 they are 100 and
    // 50. The product comes before the division because d / 162 alone would be 0 for a shorter
    // season.
    if (homeruns > 200 * d / 162)
        return 1;
    if (homeruns < 100 * d / 162)
        return 2;
    int e = era(earned, outs);
    return e < 350 ? 3 : e > 450 ? 4 : 5;
}

int PBP_PlayerSeasonForm(int side, int slot)
{
    int d = seasonlength();
    const ACTORSTRUCT *on = nullptr;
    for (const ACTORSTRUCT &a : gamestate.actors)
        if ((a.lineupword & LINEUP_ONFIELD) && sideofactor(&a) == side && slotofactor(&a) == slot)
            on = &a;
    // A player who is not on the field, or a missing season, gives 0 before any record is read.
    if (on == nullptr || d <= 0)
        return 0;
    int club = gamestate.play.b[PLAY_CLUB + (side & 1)];
    if (on->positionindex == 1) {
        PITCHSTATSTRUCT p;
        BATSTATSTRUCT b;
        LEAGUE_GetSeasonPitchingRecord(club, slot, &p, 0);
        LEAGUE_GetSeasonBattingRecord(club, slot, &b, 0);
        if (STATS_GetBatting(&b, 0, SPLIT_BATTING) <= d / 8)
            return 1;
        int wins = STATS_GetPitching(&p, 47, SPLIT_PITCHING);
        int e = era(STATS_GetPitching(&p, 55, SPLIT_PITCHING), STATS_GetPitching(&p, 54, SPLIT_PITCHING));
        // With d at 81, more than 6 wins or an average under 3.00 gives 3, and otherwise fewer
        // than 4 wins gives 4. Only pitchers between those limits are split by the 4.00 line.
        if (wins > 12 * d / 162 || e < 300)
            return 3;
        if (wins < 8 * d / 162)
            return 4;
        return e <= 400 ? 1 : 4;
    }
    BATSTATSTRUCT b;
    LEAGUE_GetSeasonBattingRecord(club, slot, &b, 0);
    if (STATS_GetBatting(&b, 1, SPLIT_BATTING) <= d)
        return 1;
    int homeruns = STATS_GetBatting(&b, 5, SPLIT_BATTING), rbi = STATS_GetBatting(&b, 11, SPLIT_BATTING);
    // With d at 81, more than 12 home runs or 35 runs batted in gives 1, and fewer than 7 home
    // runs then gives 2. In between, 20 runs batted in decide.
    if (homeruns > 25 * d / 162 || rbi > 70 * d / 162)
        return 1;
    if (homeruns < 15 * d / 162)
        return 2;
    return rbi >= 40 * d / 162 ? 1 : 2;
}

int PBP_BatterSlotForm(void)
{
    int inning = gamestate.play.b[PLAY_INNING];
    // Innings 1 to 5 use entries 0 to 4, and every later inning shares entry 5.
    return GAMELOG_SlotScore(inning > 5 ? 5 : inning - 1);
}

int PBP_StadiumInfoCount(int park)
{
    return park >= 0 && park < 30 ? stadiumfacts[park][1] : 0;
}

int PBP_StadiumInfoFirst(int park)
{
    // A first offset of 0 goes with a count of 0, both in the table and for a park out of range,
    // so check PBP_StadiumInfoCount before using it.
    return park >= 0 && park < 30 ? stadiumfacts[park][0] : 0;
}

int PBP_NoStatValue(void)
{
    return -1;
}

int PBP_NonhitStateByte(void)
{
    return gamestate.play.b[PLAY_WEEKDAY] == 7 ? 1 : 0;
}

// ------------------------------------------------------------ the situation

void PBP_ReadSituation(PBPSITUATIONSTRUCT *s)
{
    *s = PBPSITUATIONSTRUCT{};
    // The walk moves the log's shared cursor, so its place is saved here and put back afterwards
    // for whoever else is reading.
    int keep = GAMELOG_Cursor();
    // Walk the whole log once: the halves so far by their markers, the
    // current half being the stretch after the last one.
    int stranded = 0;
    for (int code = GAMELOG_First(); code != GAMELOG_NONE; code = GAMELOG_Next()) {
        if (code == GAMELOG_HALFINNING) {
            // Three codes from 47 to 49 make the finished half count. The reset below carries only
            // this tally over and clears the rest for the next half.
            s->halves123 += stranded == 3 ? 1 : 0;
            *s = PBPSITUATIONSTRUCT{0, 0, 0, 0, 0, s->halves123, 0};
            stranded = 0;
            continue;
        }
        // Each comparison adds 0 or 1. A code 4 counts both here and in its own field.
        s->codes1to4 += code >= 1 && code <= 4;
        s->code4 += code == 4;
        s->codes5and6 += code == 5 || code == 6;
        stranded += code >= 47 && code <= 49;
    }
    // The current half has no marker after it yet, so it is judged here and added to the tally.
    // After two such halves, a third one in progress gives onetwothree 1 and halves123 3.
    s->onetwothree = stranded == 3 ? 1 : 0;
    s->halves123 += s->onetwothree;
    GAMELOG_SetCursor(keep);
    int bat = battingside();
    s->runs = gamestate.play.b[PLAY_HALFRUNS];
    // Negative when the batting side trails, which is what the negative bounds in the situation
    // rows match.
    s->lead = gamestate.runs[bat] - gamestate.runs[1 - bat];
}

int PBP_SituationRecent(int number)
{
    for (int16_t m : situationmemory)
        if (m == number)
            return 1;
    return 0;
}

void PBP_RememberSituation(int number)
{
    // The ninth remembered number overwrites the first, so a comment may return after eight
    // others.
    situationmemory[situationat] = (int16_t)number;
    situationat = (situationat + 1) % 8;
}

void PBP_ResetSituationMemory(void)
{
    // Phrase numbers start at 0, so -1 matches none of them.
    for (int16_t &m : situationmemory)
        m = -1;
    situationat = 0;
}

// Tries the rows from the top and takes the first match that still offers an unspoken phrase. The
// choice is remembered at once, so calling this without speaking the result still uses the phrase
// up.
int PBP_PickSituationFrom(const PBPSITUATIONSTRUCT *s)
{
    // In the order of the first six table columns; the lead is compared separately because it has
    // bounds.
    const int value[6] = {s->runs, s->codes1to4, s->code4, s->codes5and6, s->onetwothree, s->halves123};
    int first = 0;
    for (const int8_t *row : situations) {
        int n = row[8];
        bool match = true;
        for (int c = 0; c < 6; c++)
            match = match && (row[c] == ANY || row[c] == value[c]);
        match = match && (row[6] == ANY || s->lead >= row[6]) && (row[7] == ANY || s->lead <= row[7]);
        if (match) {
            // The draw sets a starting place and up to three neighbours are tried, wrapping within
            // the row: with five phrases and a draw of 4, places 4, 0 and 1. If all were said
            // recently, the search moves on to later rows.
            int w = PBP_Draw(n);
            for (int t = 0; t < 3; t++) {
                int number = first + (w + t) % n;
                if (!PBP_SituationRecent(number)) {
                    PBP_RememberSituation(number);
                    return number;
                }
            }
        }
        // Added for rows that did not match as well, or the later phrase numbers would shift.
        first += n;
    }
    return -1;
}

int PBP_PickSituationPhrase(void)
{
    PBPSITUATIONSTRUCT s;
    PBP_ReadSituation(&s);
    return PBP_PickSituationFrom(&s);
}
