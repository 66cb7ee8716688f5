// The season schedule: built from the template files of the chosen length
// (the clubs shuffled within their divisions for the short seasons), read
// a day at a time, and extended by extra games for ties.
//
// A template is a bare sequence of days of 15 records of 36 bytes, each
// nine little-endian signed words: home, visitor (-1 none; 30 and 31 the
// all-star teams), the flags for entry bits 14, 15, 16 and 17, an unused
// word, and the home and visitor runs. The short seasons come as one file a
// league: a day takes league 0's games up to its first record with home -1
// and fills the rest of the day from league 1's records. The 162-game
// season holds both leagues in one file and is not shuffled.
#include <cstdio>
#include <cstring>

#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"

using namespace seasonio;

namespace {

// League 1's names four entries after league 0's.
const char *const templatenames[8] = {
    "zsn15al.bin", "zsn30al.bin", "zsn60al.bin", "zssn162.bin",
    "zsn15nl.bin", "zsn30nl.bin", "zsn60nl.bin", "zssn162.bin",
};
constexpr int choicedays[4] = {18, 35, 67, 181};
constexpr int choicegames[4] = {15, 30, 60, 162};
constexpr int PERMUTATION = 35;

enum { REC_HOME = 0, REC_VISITOR = 4, REC_CPU = 8, REC_PLAYED = 12, REC_LEAGUE = 16, REC_ALLSTAR = 20,
       REC_HOMERUNS = 28, REC_VISITORRUNS = 32 };

int32_t field(const uint8_t *t, int day, int record, int offset)
{
    return static_cast<int32_t>(get32(t + SEASON_TEMPLATEDAYBYTES * day + SEASON_TEMPLATERECORDBYTES * record + offset));
}

// Entry bits 14 to 31 from a template record; the teams are the caller's.
uint32_t packentry(const uint8_t *t, int day, int record, int home, int visitor)
{
    uint32_t w = static_cast<uint32_t>(home & 0x7F) | static_cast<uint32_t>(visitor & 0x7F) << 7;
    w |= (field(t, day, record, REC_CPU) != 0) << 14;
    w |= (field(t, day, record, REC_PLAYED) != 0) << 15;
    w |= (field(t, day, record, REC_LEAGUE) != 0) << 16;
    w |= (field(t, day, record, REC_ALLSTAR) != 0) << 17;
    w |= static_cast<uint32_t>(field(t, day, record, REC_HOMERUNS) & 0x7F) << 18;
    w |= static_cast<uint32_t>(field(t, day, record, REC_VISITORRUNS) & 0x7F) << 25;
    return w;
}

void putentry(uint8_t *entry, uint32_t first)
{
    put32(entry, first);
    put32(entry + 4, 0);
}

void emptyentry(uint8_t *entry) { putentry(entry, SEASON_EMPTYTEAM | SEASON_EMPTYTEAM << 7); }

// Each division's clubs in a new order: a pass over every pair (i, j) of
// the division swaps them on one draw in three. Entries 30 to 34 stay.
void shuffleclubs(int permutation[PERMUTATION])
{
    for (int i = 0; i < PERMUTATION; i++)
        permutation[i] = i;
    for (int d = 0; d < 6; d++) {
        int s = divisionbounds[d], e = divisionbounds[d + 1] - 1;
        for (int i = s; i <= e; i++)
            for (int j = s; j <= e; j++)
                if (getrandom() % 3 == 0) {
                    int t = permutation[i];
                    permutation[i] = permutation[j];
                    permutation[j] = t;
                }
    }
}

bool clubindex(int v) { return v >= 0 && v < LEAGUE_CLUBS; }
bool allstarindex(int v) { return v == ROW_ALLSTAR1 || v == ROW_ALLSTAR2; }

} // namespace

const char *SEASON_TemplateName(int choice, int league)
{
    if (choice < 0 || choice > 3 || league < 0 || league > 1)
        return nullptr;
    return templatenames[4 * league + choice];
}

int SEASON_DaysForChoice(int choice) { return choice >= 0 && choice <= 3 ? choicedays[choice] : 0; }

int SEASON_GamesForChoice(int choice) { return choice >= 0 && choice <= 3 ? choicegames[choice] : 0; }

int SEASON_CheckTemplate(const uint8_t *bytes, long size, int days, char *reason, int reasonsize)
{
    char spare[1];
    if (reason == nullptr || reasonsize <= 0) {
        reason = spare;
        reasonsize = sizeof spare;
    }
    reason[0] = 0;
    if (bytes == nullptr || days < 1 || days > SEASON_DAYS || size < static_cast<long>(days) * SEASON_TEMPLATEDAYBYTES) {
        snprintf(reason, reasonsize, "DOES NOT HOLD %d DAYS", days);
        return 0;
    }
    // Team indices index the team records (32 of them) once games are
    // recorded: only -1 and 0 to 31 may appear, and a game has two teams,
    // who are not the same club.
    for (int day = 0; day < days; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++) {
            int32_t home = field(bytes, day, k, REC_HOME), visitor = field(bytes, day, k, REC_VISITOR);
            if (home < -1 || home >= SEASON_TEAMRECORDS || visitor < -1 || visitor >= SEASON_TEAMRECORDS) {
                snprintf(reason, reasonsize, "NAMES TEAM %d AGAINST %d ON DAY %d GAME %d", static_cast<int>(home),
                         static_cast<int>(visitor), day, k);
                return 0;
            }
            if (home >= 0 && visitor < 0) {
                snprintf(reason, reasonsize, "GIVES TEAM %d NO VISITOR ON DAY %d GAME %d", static_cast<int>(home),
                         day, k);
                return 0;
            }
            if (home >= 0 && home == visitor) {
                snprintf(reason, reasonsize, "HAS TEAM %d PLAYING ITSELF ON DAY %d GAME %d", static_cast<int>(home),
                         day, k);
                return 0;
            }
        }
    return 1;
}

int SEASON_BuildScheduleFrom(const uint8_t *league0, long size0, const uint8_t *league1, long size1)
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    int days = SEASON_DayByte(header, SEASONDAY_COUNT);
    if (!SEASON_CheckTemplate(league0, size0, days) || !SEASON_CheckTemplate(league1, size1, days))
        return 0;

    LEAGUE_ResetSeasonStats();
    int permutation[PERMUTATION];
    shuffleclubs(permutation);

    if (SEASON_DayByte(header, SEASONDAY_LENGTH) == 162) {
        for (int day = 0; day < days; day++)
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                uint8_t *entry = SEASON_Entry(header, day, k);
                int home = field(league0, day, k, REC_HOME), visitor = field(league0, day, k, REC_VISITOR);
                if (allstarindex(home) && k != 0)
                    emptyentry(entry);
                else
                    putentry(entry, packentry(league0, day, k, home, visitor));
            }
    } else {
        for (int day = 0; day < days; day++) {
            int b = 0;
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                if (b == 0 && field(league0, day, k, REC_HOME) == -1)
                    b = k;
                const uint8_t *t = b == 0 ? league0 : league1;
                int record = b == 0 ? k : k - b;
                int home = field(t, day, record, REC_HOME), visitor = field(t, day, record, REC_VISITOR);
                uint8_t *entry = SEASON_Entry(header, day, k);
                if (field(t, day, record, REC_ALLSTAR) == 0 && clubindex(home) && clubindex(visitor)) {
                    home = permutation[home];
                    visitor = permutation[visitor];
                } else if ((allstarindex(home) || allstarindex(visitor)) && k != 0) {
                    emptyentry(entry);
                    continue;
                }
                putentry(entry, packentry(t, day, record, home, visitor));
            }
        }
    }

    // Computer-only: neither club is a user team and it is no all-star game.
    for (int day = 0; day < days; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++) {
            uint8_t *entry = SEASON_Entry(header, day, k);
            uint32_t w = get32(entry);
            if (SEASON_EntryEmpty(w))
                continue;
            bool cpu = !(w & SCHED_ALLSTAR) && !SEASON_TeamInList(header, SEASON_EntryHome(w)) &&
                       !SEASON_TeamInList(header, SEASON_EntryVisitor(w));
            put32(entry, cpu ? (w | SCHED_CPU) : (w & ~static_cast<uint32_t>(SCHED_CPU)));
        }

    gamesettings.seasoninprogress = 1;
    gamesettings.allstar = 0;
    return 1;
}

// The schedule from the templates: 1, or 0 with the reason in reason.
static int buildschedule(char *reason, int reasonsize)
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    int choice = static_cast<int>(SEASON_GetBits(header, SEASONHDR_OPTIONWORD, 4, 3));
    int days = SEASON_DayByte(header, SEASONDAY_COUNT);
    const char *names[2] = {SEASON_TemplateName(choice, 0), SEASON_TemplateName(choice, 1)};
    if (names[0] == nullptr) {
        snprintf(reason, (size_t)reasonsize, "NO SEASON OF LENGTH CHOICE %d", choice);
        return 0;
    }
    void *files[2] = {nullptr, nullptr};
    int built = 1;
    for (int league = 0; league < 2 && built; league++) {
        if (league == 1 && strcmp(names[1], names[0]) == 0) {
            files[1] = files[0];
            break;
        }
        files[league] = loadfilenocheck(names[league], 0);
        if (files[league] == nullptr) {
            snprintf(reason, (size_t)reasonsize, "SCHEDULE FILE '%s' %s", names[league], filefault(names[league]));
            built = 0;
        } else if (char check[96]; !SEASON_CheckTemplate(static_cast<const uint8_t *>(files[league]),
                                                          blocksize(files[league]), days, check, sizeof check)) {
            snprintf(reason, (size_t)reasonsize, "SCHEDULE FILE '%s' %s", names[league], check);
            built = 0;
        }
    }
    if (built) {
        built = SEASON_BuildScheduleFrom(static_cast<const uint8_t *>(files[0]), blocksize(files[0]),
                                         static_cast<const uint8_t *>(files[1]), blocksize(files[1]));
        if (!built)
            snprintf(reason, (size_t)reasonsize, "THE SCHEDULE FILES '%s' AND '%s' DO NOT MAKE A SEASON", names[0],
                     names[1]);
    }
    if (files[1] != nullptr && files[1] != files[0])
        freemem(files[1]);
    if (files[0] != nullptr)
        freemem(files[0]);
    return built;
}

int SEASON_BuildSchedule(char *why, int whysize)
{
    char reason[160] = "";
    int built = buildschedule(reason, sizeof reason);
    if (!built) {
        logmessage(&seasonchannel, 0, "SEASON_BuildSchedule - %s\n", reason);
        if (why != nullptr && whysize > 0)
            snprintf(why, (size_t)whysize, "%s", reason);
    }
    return built;
}

// ---------------------------------------------------------------------------
// Reading and extending the schedule.

void SEASON_CopyDayGames(int day, uint8_t out[SEASON_DAYBYTES])
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    // A day the bracket or the series area lies over has no games to show,
    // nor has a day past the schedule's end (its entries are cleared, and
    // would read as club 0 against club 0).
    if (day < SEASON_FirstReadableDay() || day < 0 || day >= SEASON_DAYS ||
        day >= SEASON_DayByte(header, SEASONDAY_COUNT)) {
        for (int k = 0; k < SEASON_DAYGAMES; k++)
            emptyentry(out + SEASON_ENTRYBYTES * k);
        return;
    }
    memcpy(out, SEASON_Entry(header, day, 0), SEASON_DAYBYTES);
}

void SEASON_CopyCurrentDayGames(uint8_t out[SEASON_DAYBYTES])
{
    SEASON_CopyDayGames(SEASON_DayByte(SEASON_Header(), SEASONDAY_CURRENT), out);
}

int SEASON_TeamPlaysOnDay(SEASONHEADERSTRUCT *header, int day, int team)
{
    if (day < SEASON_FirstReadableDay())
        return 0;
    for (int k = 0; k < SEASON_DAYGAMES; k++) {
        const uint8_t *entry = SEASON_Entry(header, day, k);
        if (entry == nullptr)
            return 0;
        uint32_t w = get32(entry);
        if (!SEASON_EntryEmpty(w) && (SEASON_EntryHome(w) == team || SEASON_EntryVisitor(w) == team))
            return 1;
    }
    return 0;
}

void SEASON_SetComputerOnly(int day, int slot, int on)
{
    uint8_t *entry = SEASON_Entry(SEASON_Header(), day, slot);
    if (entry == nullptr || day < SEASON_FirstReadableDay())
        return;
    uint32_t w = get32(entry);
    if (w & SCHED_PLAYED)
        return;
    put32(entry, on ? (w | SCHED_CPU) : (w & ~static_cast<uint32_t>(SCHED_CPU)));
}

int SEASON_ScheduleExtraGame(SEASONHEADERSTRUCT *header, int home, int visitor)
{
    int from = SEASON_DayByte(header, SEASONDAY_FURTHEST);
    if (from < SEASON_FirstReadableDay())
        from = SEASON_FirstReadableDay();
    for (int day = from;; day++) {
        int days = SEASON_DayByte(header, SEASONDAY_COUNT);
        if (day >= days) {
            if (days >= SEASON_DAYS)
                return 0;
            day = days;
            for (int k = 0; k < SEASON_DAYGAMES; k++)
                emptyentry(SEASON_Entry(header, day, k));
            SEASON_SetDayByte(header, SEASONDAY_COUNT, days + 1);
        }
        if (SEASON_TeamPlaysOnDay(header, day, home) || SEASON_TeamPlaysOnDay(header, day, visitor))
            continue;
        for (int k = 0; k < SEASON_DAYGAMES; k++) {
            uint8_t *entry = SEASON_Entry(header, day, k);
            if (!SEASON_EntryEmpty(get32(entry)))
                continue;
            uint32_t w = static_cast<uint32_t>(home & 0x7F) | static_cast<uint32_t>(visitor & 0x7F) << 7;
            if (!SEASON_TeamInList(header, home) && !SEASON_TeamInList(header, visitor))
                w |= SCHED_CPU;
            if (home > 13)
                w |= SCHED_LEAGUE;
            putentry(entry, w);
            return 1;
        }
    }
}
