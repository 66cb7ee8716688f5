// The season set-up (FESCREEN_SEASONSETUP): the season's options on seven cyclers,
// handed to the team screen, which creates the season from them.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"

// Lets the player choose a season's options on cyclers and turns the choices into game settings
// and season header fields. Each pass of the screen's loop polls and dispatches an event, then
// brings linked choices back into line; on going forward, five of the cyclers are copied into
// feshared.words. SEASONFE_WriteSeasonOptions reads those words back and packs them into the
// header, so it depends on that copy, and SEASONFE_WriteUserList stores the clubs flagged in
// seasonuserflags beside them. The order of these values is also the order of the cycler table and
// of the shared words.
enum {
    SEASONSETUPMODE,
    SEASONSETUPNUMGAMES,
    SEASONSETUPINNINGS,
    SEASONSETUPDHRULE,
    SEASONSETUPINJURIES,
    SEASONSETUPDRAFT,
    SEASONSETUPUSER,
    SEASONSETUPCYCLERS
};
enum { SINGLE = 0, CAREER = 1, CAREERCREDIT = 200, CREDITROWS = 36 };

// Kept for the program's run: a choice made once stays made.
static FEOPTIONCYCLESTRUCT seasonsetupcyclers[SEASONSETUPCYCLERS] = {
    {"LEFTBUTMODE", "RGHTBUTMODE", "TEXTMODE", 0, 0, 1, nullptr, {"SINGLE", "CAREER"}},
    {"LEFTBUTNUMGAMES", "RGHTBUTNUMGAMES", "TEXTNUMGAMES", 3, 0, 3, nullptr, {"15", "30", "60", "162"}},
    {"LEFTBUTINNINGS",
     "RGHTBUTINNINGS",
     "TEXTINNINGS",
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

// The argument is the index of the games choice, not a number of games. The result counts days
// from zero: 89 is 31 March in a year of 365 days, so 90 is 1 April.
int SEASONFE_FirstDay(int length)
{
    return length == 3 ? 89 : 90; // the long season opens on 31 March
}

// With records kept a game is nine innings; a single season has no draft.
static void keepconsistent(void)
{
    // The value is compared first, so the cycler is set only when it has to move and not on every
    // pass. With records at PRO and "1 INNING" chosen, the innings go from 0 to 4; turning the
    // records off again does not bring the old choice back.
    if (seasonsetupcyclers[SEASONSETUPUSER].value != 0 && seasonsetupcyclers[SEASONSETUPINNINGS].value != SEASONFE_NINEINNINGS)
        FESCREEN_SetOptionCycler(&seasonsetupcyclers[SEASONSETUPINNINGS], SEASONFE_NINEINNINGS);
    if (seasonsetupcyclers[SEASONSETUPMODE].value == SINGLE && seasonsetupcyclers[SEASONSETUPDRAFT].value != 0)
        FESCREEN_SetOptionCycler(&seasonsetupcyclers[SEASONSETUPDRAFT], 0);
}

// The game length is stored as the cycler's index, so 4 stands for nine innings. The records
// choice is not stored here: it goes to SEASONFE_SetupForward.
static void storesettings(void)
{
    GAMESETTINGSSTRUCT &s = gamesettings;
    s.gamelength = (uint8_t)seasonsetupcyclers[SEASONSETUPINNINGS].value;
    switch (seasonsetupcyclers[SEASONSETUPDHRULE].value) {
    case 0:
        s.dhleague[0] = s.dhleague[1] = 0;
        break;
    case 1:
        s.dhleague[0] = s.dhleague[1] = 1;
        break;
    default: // the first league's clubs use the designated hitter
        s.dhleague[0] = 1;
        s.dhleague[1] = 0;
        break;
    }
    s.injuries = (uint8_t)(seasonsetupcyclers[SEASONSETUPINJURIES].value ? SCREENS_INJURIESON : 0);
    s.career = (uint8_t)(seasonsetupcyclers[SEASONSETUPMODE].value == CAREER);
    // A single season leaves the credits as they stand. The rows run from 0 to 35, past the thirty
    // club ids.
    if (s.career)
        for (int row = 0; row < CREDITROWS; row++)
            LEAGUE_SetTeamCredit(row, CAREERCREDIT);
}

static const FEBUTTONTABLE seasonsetupsetupbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void SEASONFE_SetupScreen(int)
{
    // On a zero return the screen ends at once, before any setting is stored.
    if (!SEASONFE_StartSetup("zseasetu.big", "seasetup.fel", seasonflow, 34, GAMEMODE_SEASON, seasonsetupcyclers, SEASONSETUPCYCLERS))
        return;
    FESCREEN_SetFrameByName("MODE", 7);
    FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            // Each cycler lands at its distance from SEASONSETUPNUMGAMES: games in word 0, the
            // draft in word 4. The FESHARED_ indices rely on this, so a cycler put between these
            // two shifts the words after it.
            for (int i = SEASONSETUPNUMGAMES; i <= SEASONSETUPDRAFT; i++)
                feshared.words[i - SEASONSETUPNUMGAMES] = seasonsetupcyclers[i].value;
            SEASONFE_SetupForward(seasonsetupcyclers[SEASONSETUPUSER].value);
            break;
        }
        if (event == FEEVENT_BACK) {
            gamesettings.femode = 0;
            gamesettings.gamemode = 0;
            FESCREEN_SetFlow(exhibitionflow, 0);
            FESCREEN_SetScreen(FESCREEN_MODEMENU);
            break;
        }
        if (FESCREEN_CheckButtons(seasonsetupsetupbuttons) != 0)
            break;
        FESCREEN_HelpPage(help);
        keepconsistent();
        FESCREEN_Frame();
    }
    // Runs for every way out of the loop, BACK and the button included, so the settings follow the
    // cyclers even when no season is created.
    storesettings();
    FESCREEN_End();
    FESCREEN_Unload();
}

// ---------------------------------------------------------------------------
// The new season in the season header.

void SEASONFE_WriteUserList(void)
{
    // Club ids are written in ascending order and the rest of the list is filled with 0xFF, which
    // wipes an earlier, longer list. Flags on clubs 7 and 2 give 2, 7, 0xFF and so on.
    uint8_t *list = SEASON_Header()->bytes + SEASONHDR_USERTEAMS;
    int n = 0;
    for (int club = 0; club < SEASONFE_CLUBS && n < SEASON_USERTEAMS; club++)
        if (seasonuserflags[club])
            list[n++] = (uint8_t)club;
    // The list holds 30 entries; the pennants and tie state follow it.
    while (n < SEASON_USERTEAMS)
        list[n++] = 0xFF;
}

void SEASONFE_WriteSeasonOptions(void)
{
    static const int innings[5] = {1, 3, 5, 7, 9};
    static const int injuries[2] = {0, SCREENS_INJURIESON};
    SEASONHEADERSTRUCT *h = SEASON_Header();
    int length = feshared.words[FESHARED_LENGTH];
    // A word out of range falls back to the choice its cycler starts with: 162 games here, then
    // nine innings and the league rule below. For injuries, any value but zero counts as on.
    if (length < 0 || length > 3)
        length = 3;
    int inning = feshared.words[FESHARED_INNINGS], dh = feshared.words[FESHARED_DH];
    int injury = feshared.words[FESHARED_INJURIES];
    inning = inning >= 0 && inning < 5 ? inning : 4;
    dh = dh >= 0 && dh <= 2 ? dh : 2;
    injury = injury == 0 ? 0 : 1;
    int days = SEASON_DaysForChoice(length);
    SEASON_SetDayByte(h, SEASONDAY_COUNT, days);
    SEASON_SetDayByte(h, SEASONDAY_LENGTH, SEASON_GamesForChoice(length));
    SEASON_SetDayByte(h, SEASONDAY_CURRENT, 0);
    SEASON_SetDayByte(h, SEASONDAY_FURTHEST, days);
    // The fields lie side by side in the date word: bits 0-8 the first day, 9-12 injuries, 13-16
    // innings, 17-18 the designated hitter, 19-22 the last. The innings go in as a real count, so
    // index 2 is stored as 5.
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 0, 9, (uint32_t)SEASONFE_FirstDay(length));
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 9, 4, (uint32_t)injuries[injury]);
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 13, 4, (uint32_t)innings[inning]);
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 17, 2, (uint32_t)dh);
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 19, 4, 7);
    SEASON_SetBits(h, SEASONHDR_OPTIONWORD, 4, 3, (uint32_t)length);
    SEASON_SetBits(h, SEASONHDR_OPTIONWORD, 7, 1, 0);
    h->bytes[SEASONHDR_PENNANTS] = h->bytes[SEASONHDR_PENNANTS + 1] = 0xFF;
}
