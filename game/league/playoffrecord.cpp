// Recording a playoff game: the entry, the bracket clubs' records, the
// players' post-season totals, deciding series and moving winners on to
// the next round, the playoff day counter, the per-player post-season
// records and the most valuable player of a series.
#include <cstring>

#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/playoffio.h"
#include "game/league/season.h"
#include "game/records/gamestate.h"

using namespace seasonio;
using namespace playoffio;

namespace {

// A finished game enters through PLAYOFF_RecordGameResult, which writes the result into its
// bracket entry. Series wins are then recounted from the entries, not kept as a running total, so
// the entry must be stored before the series is judged. A decided series loses its unplayed
// entries, and only after that can the round be tested for games left and the next one set up.
// Player records are guarded by bit 0 of the flag word: recording a decisive game clears it and
// the tally sets it, so that game's statistics are added once.
constexpr int SLOTS = 25;

// Gives the place, 0 to 7, that indexes both the team records and the player records, or -1 for a
// club outside the bracket. Callers must check for -1 before using it as an index.
int bracketplace(const uint8_t *bracket, int club)
{
    for (int p = 0; p < PLAYOFF_CLUBS; p++)
        if (bracket[PLAYOFF_CLUBIDS + p] == club)
            return p;
    return -1;
}

// A place of -1 becomes a null pointer, which the tally and the MVP search skip. Each place spans
// 25 x 16 = 400 bytes, so place 2 starts at byte 432 + 800 = 1232.
uint8_t *playerrecords(uint8_t *bracket, int place)
{
    return place < 0 ? nullptr : bracket + PLAYOFF_PLAYERRECORDS + PLAYOFF_RECORDBYTES * SLOTS * place;
}

// The series winner: the first club with more wins than the second, else the second.
int serieswinner(const uint8_t *bracket, int r, int s)
{
    int a, b;
    serieswins(bracket, r, s, &a, &b);
    uint32_t w = entryword(bracket, entryof(format(bracket), r, s, 0));
    return a > b ? firstclub(w) : secondclub(w);
}

// Struck entries hold club 63 and so do not count as pending; this gives the right answer only
// after decideseries has run for the round.
bool roundpending(const uint8_t *bracket, int r)
{
    const FORMAT &f = format(bracket);
    for (int s = 0; s < f.seriesperround[r]; s++)
        for (int g = 0; g < f.gamesperseries[r]; g++)
            if (pending(entryword(bracket, entryof(f, r, s, g))))
                return true;
    return false;
}

// A series with a winner sends him on and has its remaining games struck.
void decideseries(uint8_t *bracket, int r)
{
    const FORMAT &f = format(bracket);
    // Every series of the round is examined on each call, not just the one played. Repeating this
    // for a series decided earlier is harmless: the same winner is written to the same spot.
    for (int s = 0; s < f.seriesperround[r]; s++) {
        int a, b;
        serieswins(bracket, r, s, &a, &b);
        int need = f.winsneeded[r];
        if (a < need && b < need)
            continue;
        uint32_t w0 = entryword(bracket, entryof(f, r, s, 0));
        int winner = a >= need ? firstclub(w0) : secondclub(w0);
        if (r < 2) {
            // Series 0 and 1 feed series 0 of the next round, and 2 and 3 feed series 1; the even
            // one fills the first club and the odd one the second. In format 3 the winner of
            // series 1 goes to entry 20 as second club. Only game 0 is filled here, so the
            // screens' bracket can show him early; advanceround writes the full set.
            int e = entryof(f, r + 1, s / 2, 0);
            uint32_t next = entryword(bracket, e);
            next = s % 2 == 0 ? withbits(next, 0, 6, static_cast<uint32_t>(winner))
                              : withbits(next, 6, 6, static_cast<uint32_t>(winner));
            setentryword(bracket, e, next);
        }
        // A best-of-five won 3-0 has entries 3 and 4 of the series emptied here. Played entries
        // stay, since the win counts are read from them.
        for (int g = 0; g < f.gamesperseries[r]; g++) {
            int e = entryof(f, r, s, g);
            if (!played(entryword(bracket, e))) {
                setentryword(bracket, e, PLAYOFF_NOCLUB | PLAYOFF_NOCLUB << 6);
                put32(bracket + 8 * e + 4, 0);
            }
        }
    }
}

// Call only for round 0 or 1 with all its series decided, because it reads the table row of round
// r + 1. It rewrites each entry of the next round whole, clearing runs, played bits and pitchers.
void advanceround(uint8_t *bracket, int r)
{
    const FORMAT &f = format(bracket);
    for (int j = 0; j < f.seriesperround[r + 1]; j++) {
        int first = serieswinner(bracket, r, 2 * j), second = serieswinner(bracket, r, 2 * j + 1);
        uint32_t w = static_cast<uint32_t>(first & 63) | static_cast<uint32_t>(second & 63) << 6;
        // The bound of 30 keeps the lookup inside the user flags, which have one byte per club id.
        // One user club is enough to keep the series from being computer-only.
        bool users = (first < 30 && bracket[PLAYOFF_USERFLAGS + first] == 1) ||
                     (second < 30 && bracket[PLAYOFF_USERFLAGS + second] == 1);
        if (!users)
            w |= PLAYOFFGAME_CPU;
        if (j % 2 == 1)
            w |= PLAYOFFGAME_SERIESFLAG;
        for (int g = 0; g < f.gamesperseries[r + 1]; g++) {
            int e = entryof(f, r + 1, j, g);
            setentryword(bracket, e, w);
            put32(bracket + 8 * e + 4, 0);
        }
    }
    setflags(bracket, withbits(flags(bracket), 11, 2, static_cast<uint32_t>(r + 1)));
    // Points start again from zero each round, so the MVP is chosen on the current round alone.
    // The team records are left to run on through the playoffs.
    memset(bracket + PLAYOFF_PLAYERRECORDS, 0, PLAYOFF_CLUBS * SLOTS * PLAYOFF_RECORDBYTES);
}

void addteamrecord(uint8_t *bracket, int club, int own, int other)
{
    int place = bracketplace(bracket, club);
    if (place < 0)
        return;
    uint8_t *r = bracket + PLAYOFF_TEAMRECORDS + TEAMRECORD_BYTES * place;
    add16(r + TEAMRECORD_SCORED, own);
    add16(r + TEAMRECORD_ALLOWED, other);
    if (own > other)
        bump8(r + TEAMRECORD_WINS);
    else if (own < other)
        bump8(r + TEAMRECORD_LOSSES);
    // The game count goes up whatever the score, while wins and losses move only when the runs
    // differ.
    bump8(r + TEAMRECORD_GAMES);
}

// Adds to a counter of `width` bits at bit `first` of the word at p.
void addfield(uint8_t *p, int first, int width, int32_t value)
{
    // The whole 32-bit word is read and written back, but only the field's own bits change. The
    // sum is made in 64 bits and then capped: at-bats of 250 plus 8 in an 8-bit field store 255
    // and do not carry into the hits above them.
    uint32_t w = get32(p);
    put32(p, withbits(w, first, width, saturate(int64_t{bits(w, first, width)} + value, width)));
}

// Adds to one counter of a post-season player record.
void addcounter(uint8_t *record, int counter, int32_t value)
{
    const PLAYOFFRECFIELDSTRUCT &f = playoffrecfields[counter];
    addfield(record + f.at, f.first, f.width, value);
}

} // namespace

// The post-season's period of the game's blocks.
void PLAYOFF_RecordPostseasonStats(void) { storegamerecords(2); }

int PLAYOFF_RecordGameResult(uint8_t *bracket)
{
    // Rotations and player statistics are handled before the score is looked at, so a tied game
    // goes through them too even though its entry stays open.
    const uint8_t *play = gamestate.play.b;
    for (int side = 0; side < 2; side++)
        if (play[PLAY_CLUB + side] < LEAGUE_LINEUPS)
            LEAGUE_TurnRotation(play[PLAY_CLUB + side]);
    PLAYOFF_RecordPostseasonStats();

    int e = bracket[PLAYOFF_PLAYING];
    int round = PLAYOFF_Round(bracket);
    // With the final already over, or no valid entry being played, the bracket is left untouched
    // and only the settings are stored.
    if (e >= PLAYOFF_GAMES || round > 2) {
        LEAGUE_StoreSettings();
        return round > 2 ? 2 : 0;
    }
    // h is the side the first listed club played on, 0 home or 1 visitor. With h = 1 and runs of 5
    // home and 2 visitor, the first club is given 2 and the second 5.
    int h = PLAYOFF_HomeSideOfGame(round, e);
    int firstruns = gamestate.runs[h], secondruns = gamestate.runs[1 - h];
    // A tie decides nothing: the entry stays to be played again.
    if (firstruns == secondruns) {
        LEAGUE_StoreSettings();
        return 0;
    }
    uint32_t w = entryword(bracket, e);
    int first = firstclub(w), second = secondclub(w);
    // Each score has seven bits, so it is capped at 127 to stay out of the neighbouring field.
    w = withbits(w, 15, 7, saturate(firstruns, 7));
    w = withbits(w, 22, 7, saturate(secondruns, 7));
    w |= PLAYOFFGAME_PLAYED;
    setentryword(bracket, e, w);
    int winner = firstruns > secondruns ? first : second, loser = winner == first ? second : first;
    put32(bracket + 8 * e + 4, pitcherid(winner, play[PLAY_WINNER]) | pitcherid(loser, play[PLAY_LOSER]) << 10);

    // The bit still stands from the game tallied before; left set, it would make PLAYOFF_TallyGame
    // return without adding this one.
    setflags(bracket, flags(bracket) & ~1u);
    if (round == 2)
        PLAYOFF_TallyGame(playerrecords(bracket, bracketplace(bracket, play[PLAY_CLUB + 0])),
                          playerrecords(bracket, bracketplace(bracket, play[PLAY_CLUB + 1])));
    addteamrecord(bracket, first, firstruns, secondruns);
    addteamrecord(bracket, second, secondruns, firstruns);

    decideseries(bracket, round);
    int result = 0;
    if (!roundpending(bracket, round)) {
        if (round < 2) {
            advanceround(bracket, round);
            result = 1;
        } else {
            bracket[PLAYOFF_CHAMPION] = static_cast<uint8_t>(serieswinner(bracket, 2, 0));
            // Round 3 marks the playoffs as finished; a later call then returns 2 near the top
            // without recording into the bracket.
            setflags(bracket, withbits(flags(bracket), 11, 2, 3));
            result = 2;
        }
    }
    LEAGUE_StoreSettings();
    return result;
}

// Works out the series flags, game number and day afresh from the entry being played. Nothing is
// incremented, so calling it twice for one game gives the same result.
void PLAYOFF_AdvanceGameCounter(uint8_t *bracket)
{
    int e = bracket[PLAYOFF_PLAYING];
    if (e >= PLAYOFF_GAMES)
        return;
    const FORMAT &f = format(bracket);
    int r = playround(bracket);
    int g = gamenumber(formatof(bracket), e);
    uint32_t w = entryword(bracket, e);
    int h = PLAYOFF_HomeSideOfGame(r, e);
    int home = h == 0 ? firstclub(w) : secondclub(w), visitor = h == 0 ? secondclub(w) : firstclub(w);

    uint32_t fl = flags(bracket) & ~6u;
    for (int s = 0; s < f.seriesperround[r]; s++) {
        // The series is found by its pair of clubs in either order, since home and visitor swap
        // between games while the listing does not.
        uint32_t s0 = entryword(bracket, entryof(f, r, s, 0));
        bool ours = (firstclub(s0) == home && secondclub(s0) == visitor) ||
                    (firstclub(s0) == visitor && secondclub(s0) == home);
        if (!ours)
            continue;
        int a, b;
        serieswins(bracket, r, s, &a, &b);
        int homewins = firstclub(s0) == home ? a : b, visitorwins = firstclub(s0) == home ? b : a;
        // In a best-of-five a club with two wins gives 3 - 2 = 1 and sets its bit. In a
        // single-game series both bits are set before the first pitch, as 1 - 0 = 1 for each club.
        if (f.winsneeded[r] - homewins == 1)
            fl |= 2;
        if (f.winsneeded[r] - visitorwins == 1)
            fl |= 4;
        break;
    }
    fl = withbits(fl, 13, 4, static_cast<uint32_t>(g));

    // Day 73 of the playoffs' own count is the first; each finished round
    // takes its games and a day off, with travel days in longer series.
    auto travel = [](int length, int game) {
        if (length == 5)
            return game >= 2 ? 1 : 0;
        if (length == 7)
            return game >= 5 ? 2 : game >= 2 ? 1 : 0;
        return 0;
    };
    int counter = 73;
    for (int done = 0; done < r; done++) {
        int length = f.gamesperseries[done];
        // Finished rounds count at full length even if their series ended early, so the day does
        // not depend on results. In format 3 round 1 starts on 73 + 5 + 1 + 1 = 80, and its game
        // number 5 falls on 80 + 5 + 2 = 87.
        counter += length + 1 + (length == 5 ? 1 : length == 7 ? 2 : 0);
    }
    counter += g + travel(f.gamesperseries[r], g);
    setflags(bracket, withbits(fl, 3, 8, static_cast<uint32_t>(counter)));
}

void PLAYOFF_TallyGame(uint8_t *homeRecords, uint8_t *visitorRecords)
{
    uint8_t *bracket = PLAYOFF_GetBracket();
    if (flags(bracket) & 1)
        return;
    uint8_t *records[2] = {homeRecords, visitorRecords};
    for (int side = 0; side < 2; side++) {
        if (records[side] == nullptr)
            continue;
        for (int slot = 0; slot < SLOTS; slot++) {
            uint8_t *r = records[side] + PLAYOFF_RECORDBYTES * slot;
            auto bat = [side, slot](int stat) { return STATS_Get(side, slot, 1, stat, SPLIT_BATTING); };
            auto pitch = [side, slot](int stat, int split) { return STATS_Get(side, slot, 1, stat, split); };
            // Two home runs (stat 5) and three runs batted in (stat 11) alone give 8 x 2 + 2 x 3 =
            // 22 points.
            int32_t points = 2 * bat(2) + 3 * bat(3) + 4 * bat(4) + 8 * bat(5) + 2 * bat(11) + bat(13) + bat(12);
            // The card's position decides, not whether the player pitched: others get neither
            // pitching points nor pitching counters. A win adds a flat 1 and a save a flat 5,
            // while each strikeout adds 2.
            bool pitcher = PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_POSITION) == POS_P;
            if (pitcher) {
                points += pitch(47, SPLIT_PITCHING) > 0 ? 1 : 0;
                points += pitch(49, SPLIT_PITCHING) > 0 ? 5 : 0;
                points += 2 * pitch(17, SPLIT_AGAINST);
            }
            uint8_t *at = r + PLAYOFFREC_POINTS;
            put16(at, static_cast<int>(saturate(int64_t{get16(at)} + points, 16)));
            addcounter(r, PLAYOFFREC_ATBATS, bat(1));
            addcounter(r, PLAYOFFREC_HITS, bat(21));
            addcounter(r, PLAYOFFREC_HOMERUNS, bat(5));
            addcounter(r, PLAYOFFREC_RBI, bat(11));
            addcounter(r, PLAYOFFREC_STEALS, bat(13));
            if (pitcher) {
                addcounter(r, PLAYOFFREC_OUTS, pitch(54, SPLIT_PITCHING));
                addcounter(r, PLAYOFFREC_WINS, pitch(47, SPLIT_PITCHING));
                addcounter(r, PLAYOFFREC_LOSSES, pitch(48, SPLIT_PITCHING));
                addcounter(r, PLAYOFFREC_SAVES, pitch(49, SPLIT_PITCHING));
                addcounter(r, PLAYOFFREC_STRIKEOUTS, pitch(17, SPLIT_AGAINST));
                addcounter(r, PLAYOFFREC_EARNED, pitch(55, SPLIT_PITCHING));
            }
        }
    }
    // Set even when a side had no records and was skipped, so a second call cannot make up for it.
    setflags(bracket, flags(bracket) | 1);
}

// Returns 0 outside playoff mode, in round 0 or while the series of the two clubs is undecided,
// and then leaves the outputs unwritten. Otherwise it returns 1 for round 1 and 2 for the final.
int PLAYOFF_SeriesMvp(int *club, int *position, int *side, int *slot)
{
    uint8_t *bracket = PLAYOFF_GetBracket();
    int round = PLAYOFF_Round(bracket);
    if (gamesettings.femode != GAMEMODE_PLAYOFFS || round < 1)
        return 0;
    // Once the final is over the round field reads 3, which has no table row, so it is taken as
    // the final and the MVP can still be asked for.
    int r = round > 2 ? 2 : round;
    const FORMAT &f = format(bracket);
    const uint8_t *play = gamestate.play.b;
    bool decided = false;
    for (int s = 0; s < f.seriesperround[r] && !decided; s++) {
        uint32_t s0 = entryword(bracket, entryof(f, r, s, 0));
        bool ours = (firstclub(s0) == play[PLAY_CLUB + 0] && secondclub(s0) == play[PLAY_CLUB + 1]) ||
                    (firstclub(s0) == play[PLAY_CLUB + 1] && secondclub(s0) == play[PLAY_CLUB + 0]);
        if (!ours)
            continue;
        int a, b;
        serieswins(bracket, r, s, &a, &b);
        decided = a >= f.winsneeded[r] || b >= f.winsneeded[r];
    }
    if (!decided)
        return 0;
    uint8_t *records[2] = {playerrecords(bracket, bracketplace(bracket, play[PLAY_CLUB + 0])),
                           playerrecords(bracket, bracketplace(bracket, play[PLAY_CLUB + 1]))};
    // After the final this adds nothing, because recording the game has already tallied it.
    PLAYOFF_TallyGame(records[0], records[1]);
    int best = -1;
    for (int s = 0; s < 2; s++) {
        if (records[s] == nullptr)
            continue;
        for (int k = 0; k < SLOTS; k++) {
            int points = get16(records[s] + PLAYOFF_RECORDBYTES * k + PLAYOFFREC_POINTS);
            // Only a strictly higher total replaces the leader, so equal points go to the home
            // side first and then to the lower slot. Players of both clubs compete, the losing one
            // included.
            if (best < 0 || points > best) {
                // The club handed back is its place in the bracket, 0 to 7, not its club id.
                best = points;
                *club = bracketplace(bracket, play[PLAY_CLUB + s]);
                *position = PLAYERDB_CardField(&gamestate.cards[s][k], CARD_POSITION);
                *side = s;
                *slot = k;
            }
        }
    }
    if (best < 0)
        return 0;
    return r == 1 ? 1 : 2;
}
