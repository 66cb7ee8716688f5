// Checks of what a saved game or replay brings before any of it is used:
// every id the league and the game look things up by must name something
// that exists, and every position must lie inside its table. A file that
// passed its byte sum can still hold such values (edited, or written by a
// broken build), and once in the live records they would be read as
// indices.
#include <cstring>
#include <initializer_list>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/match/gamestateimage.h"

namespace {

// Season header layout (offsets from its start).
enum {
    SCHEDULE_DAYS = 210,
    SCHEDULE_GAMES = 15,
    SCHEDULE_DAYBYTES = 120,
    USERTEAMS_AT = 25456,
    USERTEAMS = 30,
    PENNANTS_AT = 25486,
    SERIESPLAY_AT = 25584,
    DAYWORD_AT = 34260,
    OPTIONWORD_AT = 34268,
    // The playoff bracket over the header's first 3,636 bytes.
    BRACKET_GAMES = 41,
    BRACKET_CLUBS_AT = 392,
    BRACKET_USERFLAGS_AT = 400,
    BRACKET_PLAYING_AT = 430,
    BRACKET_CHAMPION_AT = 431,
    BRACKET_FLAGS_AT = 3632,
    // The series area.
    SERIES_GAMESBYTES = 8352,
    SERIES_OPTIONS_AT = 8552,
    SERIES_POSITION_AT = 8556,
    LASTBLOCK = SERIES_GAMESBYTES / SERIES_BLOCKBYTES - 1,
    MAXTEAM = 34,       // roster rows that can play
    NOCLUB = 0xFF,
};

bool validteam(int id) { return id >= 0 && id <= MAXTEAM; }

// A 10-bit pitcher-of-record field: 0 (none yet) or a player id.
bool validpitcher(uint32_t id) { return SAVE_ValidPlayerId((int)id); }

bool validschedule(const uint8_t *h)
{
    for (int day = 0; day < SCHEDULE_DAYS; day++)
        for (int g = 0; g < SCHEDULE_GAMES; g++) {
            const uint8_t *e = h + SCHEDULE_DAYBYTES * day + 8 * g;
            uint32_t w = SAVEIO_Get32(e), pitchers = SAVEIO_Get32(e + 4);
            // Bit 6 of the home field marks an empty entry.
            if (w & 0x40)
                continue;
            if (!validteam((int)(w & 0x7F)) || !validteam((int)(w >> 7 & 0x7F)))
                return false;
            if (!validpitcher(pitchers & 0x3FF) || !validpitcher(pitchers >> 10 & 0x3FF))
                return false;
        }
    return true;
}

bool validbracket(const uint8_t *b)
{
    for (int g = 0; g < BRACKET_GAMES; g++) {
        uint32_t w = SAVEIO_Get32(b + 8 * g), pitchers = SAVEIO_Get32(b + 8 * g + 4);
        for (uint32_t club : {w & 0x3F, w >> 6 & 0x3F})
            if (club != 63 && club >= 32)
                return false;
        if (!validpitcher(pitchers & 0x3FF) || !validpitcher(pitchers >> 10 & 0x3FF))
            return false;
    }
    for (int i = 0; i < 8; i++)
        if (b[BRACKET_CLUBS_AT + i] != NOCLUB && b[BRACKET_CLUBS_AT + i] >= 32)
            return false;
    if (b[BRACKET_PLAYING_AT] >= BRACKET_GAMES)
        return false;
    if (b[BRACKET_CHAMPION_AT] != NOCLUB && b[BRACKET_CHAMPION_AT] >= 32)
        return false;
    uint32_t flags = SAVEIO_Get32(b + BRACKET_FLAGS_AT);
    return (flags >> 13 & 0x0F) <= 6 && (flags >> 17 & 0x07) <= 3;
}

bool validseries(const uint8_t *s)
{
    uint32_t options = SAVEIO_Get32(s + SERIES_OPTIONS_AT);
    uint32_t position = SAVEIO_Get32(s + SERIES_POSITION_AT);
    // After a block's last game the record index stands at the block's
    // record count until the screens start the next block: a sound state.
    uint32_t index = position >> 5 & 0x1F, count = position >> 10 & 0x0F;
    return (options >> 10 & 0xFF) <= LASTBLOCK && (position & 0x1F) <= LASTBLOCK && count <= SERIES_RECORDS &&
           index <= count;
}

bool validseasonheader(const uint8_t *h, const GAMESETTINGSSTRUCT &settings)
{
    for (int i = 0; i < USERTEAMS; i++)
        if (h[USERTEAMS_AT + i] != NOCLUB && !validteam(h[USERTEAMS_AT + i]))
            return false;
    for (int league = 0; league < 2; league++)
        if (h[PENNANTS_AT + league] < 0x80 && h[PENNANTS_AT + league] >= LEAGUE_CLUBS)
            return false;
    uint32_t day = SAVEIO_Get32(h + DAYWORD_AT), option = SAVEIO_Get32(h + OPTIONWORD_AT);
    if ((day & 0xFF) > SCHEDULE_DAYS || (day >> 16 & 0xFF) >= SCHEDULE_DAYS || (day >> 24) > SCHEDULE_DAYS)
        return false;
    if ((option & 0x0F) >= SCHEDULE_GAMES)
        return false;

    // What lies over the header's start depends on the mode: the bracket in
    // the playoffs (the screens know them by the game kind, the season by
    // its own mode), the series area in series mode, the schedule in a
    // season. A season saved between its last game and the awards has its
    // schedule over (the option bit) but still whole: the bracket is written
    // over it only when the playoffs are seeded, which also sets their mode.
    bool playoffs = settings.gamemode == GAMEMODE_PLAYOFFS || SEASON_PlayoffMode(&settings);
    if (playoffs)
        return validbracket(h);
    if (settings.gamemode == GAMEMODE_SERIES)
        return validseries(h);
    if (settings.gamemode == GAMEMODE_SEASON) {
        if ((option & 0x80) && !validseries(h + SERIESPLAY_AT))
            return false;
        return validschedule(h);
    }
    return true;
}

} // namespace

int SAVE_ValidPlayerId(int id)
{
    return id == -1 || (id >= 0 && id < PLAYERDB_PLAYERS) ||
           (id >= LEAGUE_FIRSTCREATEDID && id < LEAGUE_FIRSTCREATEDID + LEAGUE_CREATED);
}

int SAVE_CheckLineup(const LINEUPSTRUCT *l)
{
    for (int16_t id : l->players)
        if (!SAVE_ValidPlayerId(id))
            return 0;
    for (int16_t p : l->order)
        if (p < 0 || p > POS_DH)
            return 0;
    for (int16_t id : l->rotation)
        if (!SAVE_ValidPlayerId(id))
            return 0;
    return l->length >= 0 && l->length <= 4 && l->nextstarter >= -1 && l->nextstarter <= 3;
}

int SAVE_CheckSettings(const GAMESETTINGSSTRUCT *s)
{
    return s->gamemode <= GAMEMODE_DERBY && s->sideteam[0] < LEAGUE_ROWS && s->sideteam[1] < LEAGUE_ROWS &&
           s->managermode <= 2 && s->presetindex <= GAMEPLAY_CUSTOMPRESET;
}

int SAVE_CheckLeague(const LEAGUESTRUCT *b)
{
    if (!SAVE_CheckSettings(&b->settings))
        return 0;
    for (const TEAMROWSTRUCT &row : b->rows)
        for (int16_t id : row.ids)
            if (!SAVE_ValidPlayerId(id))
                return 0;
    for (int i = 0; i < LEAGUE_LINEUPS; i++)
        if (!SAVE_CheckLineup(&b->lineups[i]) || !SAVE_CheckLineup(&b->keptlineups[i]))
            return 0;
    for (int32_t id : b->createdids)
        if (id != -1 && !(id >= LEAGUE_FIRSTCREATEDID && id < LEAGUE_FIRSTCREATEDID + LEAGUE_CREATED))
            return 0;
    for (const auto &e : b->topten.entries)
        if (e.id != DERBY_EMPTY && !SAVE_ValidPlayerId(e.id))
            return 0;
    for (uint8_t type : b->injurytypes)
        if (type > 63)
            return 0;
    return validseasonheader(b->seasonheader.bytes, b->settings);
}

int SAVE_CheckGameImage(const uint8_t *image)
{
    if (SAVEIO_Get32(image) != SAVEIMAGE_MAGIC)
        return 0;
    GAMESETTINGSSTRUCT settings;
    SETTINGS_Unpack(image + SAVEIMAGE_SETTINGSAT, &settings);
    return SAVE_CheckSettings(&settings) && GAMESTATE_CheckImage(image + SAVEIMAGE_GAMESTATEAT);
}

int SAVE_CheckReplayImage(const uint8_t *image, int size)
{
    if (size < SAVEREPLAY_RINGAT)
        return SAVE_EBAD;
    if (SAVEIO_Get32(image) != SAVEREPLAY_VERSION)
        return SAVE_EVERSION;
    const uint8_t *h = image + SAVEREPLAY_HEADERAT;
    uint32_t ringsize = SAVEIO_Get32(h + REPLAY_RINGSIZEAT);
    // The image ends with exactly the ring its header describes, and the
    // counters that playback walks the ring by stay inside it.
    if (ringsize > REPLAY_RINGBYTES || (uint32_t)size != SAVEREPLAY_RINGAT + ringsize)
        return SAVE_EBAD;
    if (!REPLAY_CheckHeader(h, ringsize))
        return SAVE_EBAD;
    return SAVE_CheckGameImage(image + SAVEREPLAY_IMAGEAT) ? SAVE_DONE : SAVE_EBAD;
}
