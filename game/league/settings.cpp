// The match settings record, its defaults and its stored form.
#include "game/league/settings.h"

#include "game/league/league.h"

// Holds the one live settings record and moves it between its three homes: the global, the league
// block's copy and the stored bytes. The defaults fill the global in place, storing copies it
// whole into the league block, and a loaded record replaces it except for the fields tied to the
// running program. The preset checks only read it.
GAMESETTINGSSTRUCT gamesettings;

void SETTINGS_Pack(const GAMESETTINGSSTRUCT *settings, uint8_t bytes[SETTINGS_BYTES])
{
    serialput(bytes, *settings);
}

void SETTINGS_Unpack(const uint8_t bytes[SETTINGS_BYTES], GAMESETTINGSSTRUCT *settings)
{
    serialget(bytes, *settings);
}

void SETTINGS_TakeSaved(const GAMESETTINGSSTRUCT *saved)
{
    // The copy must be taken before the next line overwrites the whole record, or the running
    // program's values would be lost.
    GAMESETTINGSSTRUCT live = gamesettings;
    gamesettings = *saved;
    gamesettings.drawingpath = live.drawingpath;
    gamesettings.linkedgame = live.linkedgame;
    // All four words are kept together, so the chosen mode never ends up beside another mode's
    // width, height or depth.
    for (int i = 0; i < 4; i++)
        gamesettings.displaymode[i] = live.displaymode[i];
    gamesettings.acceleratoroption = live.acceleratoroption;
}

// Only the fields below have defaults; the rest keep what they hold (zero
// at program start).
void LEAGUE_DefaultSettings(void)
{
    GAMESETTINGSSTRUCT &s = gamesettings;
    s.femode = 0;
    s.gamelength = 4; // nine innings
    s.injuries = 0;
    s.linkedgame = 0;
    s.cameras[0] = 6;
    s.cameras[1] = 1;
    s.cameraoptions[CAMERAOPTION_ACTION] = 1;
    s.language = 1;
    s.unused9 = 0;
    s.errors = 1;
    s.pitchradar = 1;
    for (int32_t &v : s.storedvolumes)
        v = SETTINGS_DEFAULTVOLUME;
    s.startchoice = 4;
    s.sideteam[0] = 26;
    s.sideteam[1] = 5;
    // Gameplay preset 1, as selecting it from the options would leave it;
    // the custom word starts as a copy.
    s.presetindex = GAMEPLAY_DEFAULTPRESET;
    s.gameplayword = gameplaypresetwords[GAMEPLAY_DEFAULTPRESET];
    s.customword = s.gameplayword;
    s.fieldingaid = 1;
    s.dhleague[0] = 1;
    s.dhleague[1] = 0;
    s.fieldmarker = 0;
    s.shadows = 1;
    s.unused46 = 1;
    s.unused47 = 1;
    s.pauseoption = 0;
    s.gamemode = GAMEMODE_EXHIBITION;
    s.seasoninprogress = 0;
    s.seasonfollower = 0;
    s.scheduleflag = 0;
    s.wind = 1;
    // Here 2 is an actual sky, clear day, while the 2 in the next two fields means random.
    s.sky = 2;
    s.timeofday = 2;
    s.skychoice = 2;
    s.managermode = 0;
    s.gamestart[0] = 0;
    s.gamestart[1] = 0;
    for (uint8_t &b : s.derbystate)
        b = 0;
    for (uint8_t &b : s.reservedoptions)
        b = 0;
    s.drawingpath = 0;
    s.option99 = 10;
    s.gamedriverflag = 0;
    s.draftflag = 0;
    s.rosterschanged = 0;
    s.userrecordoption = 0;
    const int32_t render[6] = {0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 6; i++)
        s.renderoptions[i] = render[i];
}

int LEAGUE_StoreSettings(void)
{
    // Copies the whole record, so league must already point to a block. The result is the record's
    // size, 7552, not a success flag.
    league->settings = gamesettings;
    return SETTINGS_BYTES;
}

void LEAGUE_CopySettings(void) { LEAGUE_StoreSettings(); }

static int settingsarepreset(int preset)
{
    // Bits outside the mask are ignored on both sides. presetindex is not consulted, so a custom
    // word with the same fields matches too.
    return (gamesettings.gameplayword & GAMEPLAY_FIELDSMASK) == (gameplaypresetwords[preset] & GAMEPLAY_FIELDSMASK);
}

int USERMODE_SettingsArePreset2(void)
{
    return settingsarepreset(GAMEPLAYPRESET_PRO);
}

int USERMODE_SettingsArePreset3(void)
{
    return settingsarepreset(GAMEPLAYPRESET_ALLSTAR);
}
