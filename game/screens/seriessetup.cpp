// Series mode's set-up (FESCREEN_SERIESSETUP): the number of clubs, the games of each
// pairing and the game options on seven cyclers, written into a new
// series in the season header for the club pick.
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"

enum {
    SERIESSETUPTEAMS,
    SERIESSETUPGAMES,
    SERIESSETUPINNINGS,
    SERIESSETUPDHRULE,
    SERIESSETUPINJURIES,
    SERIESSETUPDRAFT,
    SERIESSETUPUSER,
    SERIESSETUPCYCLERS
};

// Kept for the program's run: a choice made once stays made.
static FEOPTIONCYCLESTRUCT seriessetupcyclers[SERIESSETUPCYCLERS] = {
    {"LEFTBUTNUMTEAMS",
     "RGHTBUTNUMTEAMS",
     "TEXTNUMBOFTEAMS",
     6,
     0,
     6,
     nullptr,
     {"2 TEAMS", "3 TEAMS", "4 TEAMS", "5 TEAMS", "6 TEAMS", "7 TEAMS", "8 TEAMS"}},
    {"LEFTBUTNUMGAME", "RGHTBUTNUMGAME", "TEXTNUMBOFGAMES", 0, 0, 2, nullptr, {"1 GAME", "2 GAMES", "4 GAMES"}},
    {"LEFTBUTINNINGS",
     "RGHTBUTINNINGS",
     "TEXTNUMOFINNING",
     4,
     0,
     4,
     nullptr,
     {"1 INNING", "3 INNINGS", "5 INNINGS", "7 INNINGS", "9 INNINGS"}},
    {"LEFTBUTDHRULE", "RGHTBUTDHRULE", "TEXTDHRULE", 2, 0, 2, nullptr, {"ALWAYS OFF", "ALWAYS ON", "LEAGUE RULE"}},
    {"LEFTBUTINJURIES", "RGHTBUTINJURIES", "TEXTINJURIES", 1, 0, 1, nullptr, {"OFF", "ON"}},
    {"LEFTBUTDRAFT", "RGHTBUTDRAFT", "TEXTDRAFT", 0, 0, 1, nullptr, {"OFF", "ON"}},
    {"LEFTBUTUSER", "RGHTBUTUSER", "TEXTUSER", 0, 0, 2, nullptr, {"OFF", "PRO", "ALL-STAR"}},
};

void SERIESFE_ClearSeries(void)
{
    uint8_t *area = SEASON_Header()->bytes;
    memset(area, 0, SERIES_BYTES);
    for (int block = 0; block < SERIES_BLOCKS; block++)
        for (int r = 0; r < SERIES_RECORDS; r++) {
            uint8_t *record = area + SERIES_BLOCKBYTES * block + SERIES_RECORDBYTES * r;
            seasonio::put32(record + SERIESREC_HOME, 0xFFFFFFFFu);
            seasonio::put32(record + SERIESREC_VISITOR, 0xFFFFFFFFu);
        }
    memset(area + SERIES_PICKED, 0xFF, SERIES_PICKS);
}

uint32_t SERIESFE_ControlWord(const int32_t choices[7])
{
    static const int games[3] = {1, 2, 4};
    int game = choices[SERIESSETUPGAMES] >= 0 && choices[SERIESSETUPGAMES] < 3 ? choices[SERIESSETUPGAMES] : 0;
    uint32_t w = (uint32_t)(choices[SERIESSETUPTEAMS] + 2) & 0x1F;
    w |= (uint32_t)games[game] << 5;
    w |= (uint32_t)(choices[SERIESSETUPINJURIES] ? SCREENS_INJURIESON : 0) << 18;
    w |= (uint32_t)(2 * choices[SERIESSETUPINNINGS] + 1) << 21;
    w |= (uint32_t)(choices[SERIESSETUPDRAFT] & 3) << 25;
    w |= (uint32_t)(choices[SERIESSETUPDHRULE] & 3) << 27;
    return w;
}

void SERIESFE_SetupScreen(int)
{
    if (!SEASONFE_StartSetup("zsetsetp.big", "setsetup.fel", seriesflow, 57, GAMEMODE_SERIES, seriessetupcyclers, SERIESSETUPCYCLERS))
        return;
    SERIESFE_ClearSeries();
    FESCREEN_SetFrameByName("TREETITLE", SEASONFE_SERIESTITLE);
    // A career season before leaves its flag behind the main menu: a
    // series is no career and costs no trade credit.
    gamesettings.career = 0;
    FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            int32_t choices[SERIESSETUPCYCLERS];
            for (int i = 0; i < SERIESSETUPCYCLERS; i++)
                choices[i] = seriessetupcyclers[i].value;
            // The rounds' field (10-17) is the club pick's to fill.
            seasonio::put32(SEASON_Header()->bytes + SERIES_OPTIONS, SERIESFE_ControlWord(choices));
            feshared.words[FESHARED_DRAFT] = seriessetupcyclers[SERIESSETUPDRAFT].value;
            SEASONFE_SetupForward(seriessetupcyclers[SERIESSETUPUSER].value);
            break;
        }
        if (SEASONFE_SetupFrame(event, help, &seriessetupcyclers[SERIESSETUPINNINGS], seriessetupcyclers[SERIESSETUPUSER].value))
            break;
        // With records kept there is no draft either.
        if (seriessetupcyclers[SERIESSETUPUSER].value != 0 && seriessetupcyclers[SERIESSETUPDRAFT].value != 0)
            FESCREEN_SetOptionCycler(&seriessetupcyclers[SERIESSETUPDRAFT], 0);
        FESCREEN_Frame();
    }
    GAMESETTINGSSTRUCT &s = gamesettings;
    s.gamelength = (uint8_t)seriessetupcyclers[SERIESSETUPINNINGS].value;
    static const uint8_t dh[3][2] = {{0, 0}, {1, 1}, {1, 0}}; // the first league's clubs use it
    s.dhleague[0] = dh[seriessetupcyclers[SERIESSETUPDHRULE].value][0];
    s.dhleague[1] = dh[seriessetupcyclers[SERIESSETUPDHRULE].value][1];
    s.injuries = (uint8_t)(seriessetupcyclers[SERIESSETUPINJURIES].value ? SCREENS_INJURIESON : 0);
    FESCREEN_End();
    FESCREEN_Unload();
}
