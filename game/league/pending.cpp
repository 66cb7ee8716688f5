// The season's date record, straight from the season header's day word
// (34,260), date word (34,264) and option word (34,268).
#include "game/league/league.h"
#include "game/league/season.h"

void SEASON_GetDateInfo(SEASONDATESTRUCT *out)
{
    const uint8_t *header = LEAGUE_GetSeasonHeader()->bytes;
    auto word = [header](int at) {
        return static_cast<uint32_t>(header[at]) | static_cast<uint32_t>(header[at + 1]) << 8 |
               static_cast<uint32_t>(header[at + 2]) << 16 | static_cast<uint32_t>(header[at + 3]) << 24;
    };
    uint32_t option = word(34268);
    out->words[0] = word(34260);
    out->words[1] = word(34264) & 0x7FFFFFFFu;
    out->words[2] = (option & 0xF) | ((option >> 7) & 1) << 4 | ((option >> 8) & 1) << 5;
}

// The day word and the team records as they lie in the season header; the
// current day counts in season mode only, as the season module will decide.
int SEASON_DayCount(void)
{
    return LEAGUE_GetSeasonHeader()->bytes[34260];
}

int SEASON_CurrentDay(void)
{
    return gamesettings.gamemode == GAMEMODE_SEASON ? LEAGUE_GetSeasonHeader()->bytes[34262] : 1;
}

int SEASON_UserTeam(int n)
{
    return n >= 0 && n < 30 ? static_cast<int8_t>(LEAGUE_GetSeasonHeader()->bytes[25456 + n]) : -1;
}

void SEASON_GetTeamRecord(int team, uint32_t out[2])
{
    out[0] = out[1] = 0;
    if (team < 0 || team >= 32)
        return;
    const uint8_t *r = LEAGUE_GetSeasonHeader()->bytes + 25200 + 8 * team;
    for (int i = 0; i < 4; i++) {
        out[0] |= static_cast<uint32_t>(r[i]) << (8 * i);
        out[1] |= static_cast<uint32_t>(r[4 + i]) << (8 * i);
    }
}
