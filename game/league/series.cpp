// Series games: starting the game at the series position, recording it,
// and the clubs' condition words that carry injuries and pitcher energy
// from one series game to the next (kept in step with roster moves).
#include <cstring>

#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"

using namespace seasonio;

namespace {

// Ties the series area inside the season header to the game-state block. The position word picks
// one game record, and that record's club ids decide which of the two sets of condition words a
// club uses. Starting a game hands the clubs and options to the set-up, then captures both
// rosters' injuries and energy. Recording captures them again, fills the record, counts the win
// and the loss, and only then moves the position on. Roster moves between games shift the words so
// that they stay with their roster slots. The area pointer passed in is the state these functions
// share.
enum { WORDS = 25 };

uint32_t position(const uint8_t *area) { return get32(area + SERIES_POSITION); }

// The club's set of condition words: the first while it is at home in the
// current record, else the second.
uint8_t *conditionset(uint8_t *area, int club)
{
    // Without a current record home is -1, so a real club id gets the second set. The answer
    // follows the position word, so a club's words must be read or written before the position
    // moves on.
    int home = SERIES_CurrentTeam(area, 0);
    return area + (club == home ? SERIES_CONDITIONHOME : SERIES_CONDITIONOTHER);
}

// For the roster moves, the second set belongs to the current visitor.
uint8_t *moveset(uint8_t *area, int club)
{
    // The default is the reverse of conditionset's: a club that is not the current visitor gets
    // the first set.
    int visitor = SERIES_CurrentTeam(area, 1);
    return area + (club == visitor ? SERIES_CONDITIONOTHER : SERIES_CONDITIONHOME);
}

uint32_t conditionword(uint8_t *area, int club, int slot) { return get32(conditionset(area, club) + 4 * slot); }

void readwords(const uint8_t *set, uint32_t words[WORDS])
{
    for (int i = 0; i < WORDS; i++)
        words[i] = get32(set + 4 * i);
}

void writewords(uint8_t *set, const uint32_t words[WORDS])
{
    for (int i = 0; i < WORDS; i++)
        put32(set + 4 * i, words[i]);
}

bool validwordslot(int slot) { return slot >= 0 && slot < WORDS; }

// A pitcher's full-rest energy from his ratings record, or -1 for anyone else.
int ratingsenergy(int row, int slot)
{
    PLAYERCARDSTRUCT card = {};
    LEAGUE_GetPlayerCard(row, slot, &card);
    // -1 keeps a fielder apart from a pitcher whose energy is 0; callers write an energy only when
    // the result is 0 or more.
    if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
        return -1;
    PITCHRATINGSTRUCT ratings = {};
    LEAGUE_GetPitcherRatings(row, slot, &ratings);
    return PLAYERDB_PitcherField(&ratings, PITCH_ENERGY);
}

} // namespace

uint8_t *SERIES_CurrentRecord(uint8_t *area)
{
    uint32_t p = position(area);
    // Both fields are five bits wide and can hold up to 31, more than the 29 blocks and 4 records,
    // hence the range check. Block 2, record 3 starts at 288 * 2 + 72 * 3 = 792.
    uint32_t block = bits(p, 0, 5), record = bits(p, 5, 5);
    if (block > SERIES_LASTBLOCK || record >= SERIES_RECORDS)
        return nullptr;
    return area + SERIES_BLOCKBYTES * block + SERIES_RECORDBYTES * record;
}

int SERIES_CurrentTeam(uint8_t *area, int which)
{
    const uint8_t *record = SERIES_CurrentRecord(area);
    if (record == nullptr)
        return -1;
    // The signed cast makes an id stored as 0xFFFFFFFF come back as -1, the same answer as for a
    // position without a record.
    return static_cast<int32_t>(get32(record + (which == 0 ? SERIESREC_HOME : SERIESREC_VISITOR)));
}

int SERIES_GameIndex(const uint8_t *area) { return static_cast<int>(bits(position(area), 5, 5)); }

void SERIES_StartGame(uint8_t *area)
{
    if (SERIES_CurrentRecord(area) == nullptr)
        return;
    // An empty id of -1 becomes SEASON_MAXTEAM here, before the ids go to the set-up and index the
    // user flags.
    int home = validrow(SERIES_CurrentTeam(area, 0));
    int visitor = validrow(SERIES_CurrentTeam(area, 1));
    uint32_t options = get32(area + SERIES_OPTIONS);
    FE_SetupGame(home, visitor, -1, dhrule(bits(options, 27, 2)), static_cast<int>(bits(options, 21, 4)),
                 static_cast<int>(bits(options, 18, 3)), -1);
    // Comes after the set-up because it ends by capturing the clubs, cards and ratings held in the
    // game-state block.
    SERIES_StoreCondition(area, home, visitor);
    gamesettings.seasonfollower = 1;
    const uint8_t *users = area + SERIES_USERFLAGS;
    if (!users[home] && users[visitor])
        MATCHUP_SetControllerSide(JOY_IsPresent(1) ? 1 : 0, 1);
}

// Writes rested energy into bits 16-23 of each pitcher's word and leaves the word's other bits
// alone. The closing capture then rewrites whole words from the game's cards, so a slot it covers
// ends with the game's values.
void SERIES_StoreCondition(uint8_t *area, int home, int visitor)
{
    const int rows[2] = {home, visitor};
    for (int set = 0; set < 2; set++) {
        uint8_t *words = area + (set == 0 ? SERIES_CONDITIONHOME : SERIES_CONDITIONOTHER);
        int count = LEAGUE_CountRoster(rows[set]);
        for (int slot = 0; slot < count && slot < WORDS; slot++) {
            int energy = ratingsenergy(rows[set], slot);
            if (energy >= 0)
                put32(words + 4 * slot, withbits(get32(words + 4 * slot), 16, 8, static_cast<uint32_t>(energy)));
        }
    }
    SERIES_CaptureCondition(area);
}

void SERIES_CaptureCondition(uint8_t *area)
{
    for (int side = 0; side < 2; side++) {
        uint8_t *words = conditionset(area, gamestate.play.b[PLAY_CLUB + side]);
        int count = gamestate.play.b[PLAY_PLAYERS + side];
        for (int slot = 0; slot < count && slot < WORDS; slot++) {
            const PLAYERCARDSTRUCT *card = &gamestate.cards[side][slot];
            // The word is built from nothing, so a healed injury or a departed pitcher's energy
            // does not linger. Injury type 12 with 250 days gives 12 << 24 | 250.
            uint32_t word = static_cast<uint32_t>(PLAYERDB_CardField(card, CARD_INJURYTYPE) & 0x3F) << 24 |
                            static_cast<uint32_t>(PLAYERDB_CardField(card, CARD_INJURYDAYS) & 0x1FF);
            // The ratings are indexed by pitcher, not by roster slot, so the slot is translated
            // first. A pitcher whose index is not below STATS_SIDEPITCHERS is stored with energy
            // 0.
            int index = gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
            if (PLAYERDB_CardField(card, CARD_POSITION) == POS_P && index < STATS_SIDEPITCHERS)
                word |= static_cast<uint32_t>(PLAYERDB_PitcherField(&gamestate.ratings[side][index], PITCH_ENERGY)) << 16;
            put32(words + 4 * slot, word);
        }
    }
}

int SERIES_RecordGame(uint8_t *area)
{
    uint8_t *record = SERIES_CurrentRecord(area);
    if (record == nullptr) {
        LEAGUE_StoreSettings();
        return 0;
    }
    const uint8_t *play = gamestate.play.b;
    // Must run while the position still names this game, since the home id of the current record
    // selects each club's set. It also comes before the tie check, so a tied game's injuries and
    // fatigue are kept, and its rotations are turned too.
    SERIES_CaptureCondition(area);
    for (int side = 0; side < 2; side++)
        if (play[PLAY_CLUB + side] < LEAGUE_LINEUPS)
            LEAGUE_TurnRotation(play[PLAY_CLUB + side]);

    int homeruns = gamestate.runs[0], visitorruns = gamestate.runs[1];
    // A tie decides nothing: the record stays unplayed and the position
    // where it is, so the same game is played again.
    if (homeruns == visitorruns) {
        LEAGUE_StoreSettings();
        return 0;
    }

    uint32_t flags = get32(record + SERIESREC_FLAGS);
    // Fields are replaced one at a time so that the word's other bits, such as SERIESREC_CPU,
    // survive.
    flags = withbits(flags, 0, 7, play[PLAY_INNING]);
    flags = withbits(flags, 7, 1, play[PLAY_BATTINGSIDE] == 0);
    flags |= SERIESREC_PLAYED;
    flags = withbits(flags, 18, 8, static_cast<uint32_t>(homeruns));
    put32(record + SERIESREC_FLAGS, flags);
    record[SERIESREC_VISITORRUNS] = static_cast<uint8_t>(visitorruns);
    record[SERIESREC_HOMEERRORS] = gamestate.errors[0];
    record[SERIESREC_VISITORERRORS] = gamestate.errors[1];
    record[SERIESREC_HOMEHITS] = gamestate.hits[0];
    memcpy(record + SERIESREC_HOMEINNINGS, play + PLAY_LINESCORE, GAME_LINESCOREINNINGS);
    memcpy(record + SERIESREC_VISITORINNINGS, play + PLAY_LINESCORE + GAME_LINESCOREINNINGS, GAME_LINESCOREINNINGS);
    // The pitchers of record are kept as roster slots, so each is looked up in the roster of the
    // side credited with him. A negative result is stored as id 0 below.
    int winner = LEAGUE_GetRosterPlayer(play[PLAY_CLUB + (play[PLAY_WINNERSIDE] & 1)], play[PLAY_WINNER]);
    int loser = LEAGUE_GetRosterPlayer(play[PLAY_CLUB + (play[PLAY_LOSERSIDE] & 1)], play[PLAY_LOSER]);
    uint32_t last = gamestate.hits[1];
    last |= static_cast<uint32_t>(winner < 0 ? 0 : winner & 0x3FF) << 8;
    last |= static_cast<uint32_t>(loser < 0 ? 0 : loser & 0x3FF) << 18;
    put32(record + SERIESREC_LAST, last);

    int home = SERIES_CurrentTeam(area, 0), visitor = SERIES_CurrentTeam(area, 1);
    // The clubs come from the record, not from the game-state block. An id of -1 or one past the
    // 35 counters is left uncounted, and a counter stops at 255.
    int won = homeruns > visitorruns ? home : visitor, lost = won == home ? visitor : home;
    if (won >= 0 && won < SERIES_TEAMS)
        bump8(area + SERIES_WINS + won);
    if (lost >= 0 && lost < SERIES_TEAMS)
        bump8(area + SERIES_LOSSES + lost);

    // The next record; after a block's last the next block (the screens
    // start its records from 0). The block stays within the series and
    // within the area.
    uint32_t p = position(area);
    // The record was found above, so its index is 3 at most and the new one 4 at most. With 4
    // records per block, index 3 of block 0 gives 4 and moves to block 1 if the limit allows.
    uint32_t block = bits(p, 0, 5), index = bits(p, 5, 5) + 1;
    if (index >= bits(p, 10, 4)) {
        uint32_t limit = bits(get32(area + SERIES_OPTIONS), 10, 8);
        // The options field is eight bits wide and may exceed the area: a last block of 200 is cut
        // to 28, so a series at block 28 stays there.
        if (limit > SERIES_LASTBLOCK)
            limit = SERIES_LASTBLOCK;
        if (block + 1 <= limit)
            block++;
    }
    p = withbits(withbits(p, 0, 5, block), 5, 5, index > 31 ? 31 : index);
    put32(area + SERIES_POSITION, p);
    LEAGUE_StoreSettings();
    return 0;
}

void SERIES_LoadCardInjury(uint8_t *area, PLAYERCARDSTRUCT *card, int row, int slot)
{
    // A slot outside 0-24 has no condition word, so the card keeps the injury it came with.
    if (!validwordslot(slot))
        return;
    uint32_t word = conditionword(area, row, slot);
    PLAYERDB_SetCardField(card, CARD_INJURYDAYS, static_cast<int>(word & 0x1FF));
    PLAYERDB_SetCardField(card, CARD_INJURYTYPE, static_cast<int>(bits(word, 24, 6)));
}

void SERIES_LoadPitcherEnergy(uint8_t *area, PITCHRATINGSTRUCT *ratings, int row, int slot)
{
    if (validwordslot(slot))
        PLAYERDB_SetPitcherField(ratings, PITCH_ENERGY, static_cast<int>(bits(conditionword(area, row, slot), 16, 8)));
}

// Game numbers below 1 all give day 293; game 5 gives day 298.
int SERIES_GameDay(int n) { return 293 + (n < 1 ? 0 : n); }

const char *SERIES_GameDateText(int n)
{
    // One buffer serves every call, so a caller that needs two dates at once must copy the first.
    static char text[STATFMT_TEXTBYTES];
    datetext(text, SERIES_GameDay(n), 0);
    return text;
}

int SERIES_Nothing(void) { return 0; }

void SERIES_ShiftWords(uint32_t *words, int from, int to)
{
    if (from < 0 || to < 0 || from >= WORDS || to > WORDS)
        return;
    // Moving down, the loop runs from the top so that each word is read before it is overwritten.
    // From 5 to 2, words 0 to 6 become 0, 1, 2, 2, 3, 4, 6; slot 2 still holds its old word until
    // the caller fills it.
    if (from > to) {
        for (int i = from; i > to; i--)
            words[i] = words[i - 1];
    } else if (from < to - 1) {
        for (int i = from; i < to - 1; i++)
            words[i] = words[i + 1];
    }
}

void SERIES_MoveConditionWords(uint8_t *area, int clubA, int fromA, int toA, int clubB, int fromB, int toB)
{
    int home = SERIES_CurrentTeam(area, 0), visitor = SERIES_CurrentTeam(area, 1);
    // Without a current record both ids are -1, real clubs match neither, and nothing moves.
    bool ina = clubA == home || clubA == visitor, inb = clubB == home || clubB == visitor;
    if (ina && inb && clubA != clubB) {
        // All four slots are checked before either set is touched, so a bad slot cannot leave a
        // trade half done.
        if (!validwordslot(fromA) || !validwordslot(toA) || !validwordslot(fromB) || !validwordslot(toB))
            return;
        uint32_t a[WORDS], b[WORDS];
        readwords(moveset(area, clubA), a);
        readwords(moveset(area, clubB), b);
        // The shift can overwrite the outgoing word, so it is saved first; the other club's word
        // is likewise taken before that club's set is shifted.
        uint32_t saved = a[fromA];
        SERIES_ShiftWords(a, fromA, toA);
        a[toA] = b[fromB];
        SERIES_ShiftWords(b, fromB, toB);
        b[toB] = saved;
        writewords(moveset(area, clubA), a);
        writewords(moveset(area, clubB), b);
        return;
    }
    if (!ina && !inb)
        return;
    // Also reached when both clubs are the same one, in which case the first club's slots are
    // used.
    int club = ina ? clubA : clubB, from = ina ? fromA : fromB, to = ina ? toA : toB;
    if (!validwordslot(from) || !validwordslot(to))
        return;
    uint32_t w[WORDS];
    readwords(moveset(area, club), w);
    SERIES_ShiftWords(w, from, to);
    // The newcomer brings no injury; a pitcher brings his rested energy.
    w[to] &= 0x00FF0000u;
    // Reads the card now standing in the slot, so the roster must already hold the newcomer when
    // this is called.
    int energy = ratingsenergy(club, to);
    if (energy >= 0)
        w[to] = withbits(w[to], 16, 8, static_cast<uint32_t>(energy));
    writewords(moveset(area, club), w);
}
