// The front-end screens, as the screen table, the sound module and the game
// flow's hidden codes call them.
#ifndef GAME_SCREENS_SCREENS_H
#define GAME_SCREENS_SCREENS_H

#include <cstddef>
#include <cstdint>

#include "game/fe/felayout.h"
#include "game/league/parkinfo.h"

struct SOUNDOPTIONS;

// The game settings' injuries value with injuries on (0 off).
enum { SCREENS_INJURIESON = 4 };

// An element of the screen shown, by name: null without a screen or such
// an element.
inline FELAYOUTSTRUCT *SCREENS_Find(const char *name)
{
    return felayoutroot != nullptr ? FELAYOUT_FindElement(felayoutroot, name) : nullptr;
}

// "options.bin" in the data folder: five little-endian words, the music,
// effects, crowd and announcer volumes (0..65535) and the accelerator
// option (0 off, 1 on).
enum { SETUPFE_OPTIONSBYTES = 20, SETUPFE_MAXVOLUME = 65535 };
// The file's bytes into volumes and the accelerator option: 0 unless there
// are exactly 20 bytes. Volumes are clamped to 0..65535; an accelerator
// value other than 0 or 1 reads 0.
int SETUPFE_ParseOptions(const uint8_t *bytes, size_t size, SOUNDOPTIONS *volumes, int32_t *accelerator);
// Reads the file into soundoptions and the accelerator setting: 1 when it
// was read; a missing file or one of another size leaves both as they are.
int SETUPFE_ReadOptionsFile(void);
// Sound commands 1018, 1020, 1021 and the announcer stream's volume.
void SETUPFE_ApplyOptions(void);
// The volumes and the accelerator option to the file, written beside the
// old one and renamed once whole: 1, or 0 with the old file kept and
// "options.bin: write failed" logged.
int SETUPFE_WriteOptionsFile(void);

// The league as a mode starts it: rosters rebuilt, created players gone,
// season statistics and the draft bytes cleared.
void SETUPFE_ResetLeague(void);
void SETUPFE_ToggleLanguage(void);

// Set to 1 when the main mode menu is left; the created-player screens
// read it.
void CREATE_SetEntryFlag(int value);
int CREATE_GetEntryFlag(void);

// The gameplay preset i (0..3, 4 the custom word; any other index counts
// as 4) selected: its settings word.
uint32_t USERMODE_PresetOf(int preset);

// The controller screen's copy of the season's other games of the day
// before the current one into the game state's list (season play).
void CONTROLFE_CopyOtherGames(void);
// The eight controller sides of a suspended game's image, given to the
// front end's controllers (values no game writes count as no side);
// nothing without an image.
void CONTROLFE_RestoreSides(const uint8_t *image);

// Shows the picture the program ends on and waits for one key.
void SETUPFE_ShowExitPicture(void);

// "RANK 1st" .. "RANK 40th" for a rank 0..39, "N/A" for none.
void EXHIBFE_RankText(int rank, char text[16]);

// The link's look at sound commands 1 and 2 before they play: nothing is
// done with them (0).
int NETFE_SoundCommandHook(int command, int argument);

// The hidden text game, opened by a hidden controller code.
void WUMPUS_Main(void);

// The screen functions of the screen table: each is called with its own
// screen id and chooses what follows before it returns.
void SETUPFE_BackScreen(int id);
void SETUPFE_ModeMenuScreen(int id);
void EXHIBFE_TeamSelectScreen(int id);
void STADIUMFE_PickScreen(int id);
void CONTROLFE_AssignScreen(int id);
void LOADSAVE_LoadScreen(int id);
void LOADSAVE_SaveExhibitionScreen(int id);
void LOADSAVE_SaveSeasonScreen(int id);
void LOADSAVE_SaveSeriesScreen(int id);
void LOADSAVE_SavePlayoffScreen(int id);
void LOADSAVE_SaveDerbyScreen(int id);
void LOADSAVE_LineupScreen(int id);
void NETFE_ConnectionTypeScreen(int id);
void NETFE_ModemJoinScreen(int id);
void NETFE_ModemHostScreen(int id);
void NETFE_AddressHostScreen(int id);
void NETFE_AddressJoinScreen(int id);
void NETFE_NewGameHostScreen(int id);
void NETFE_NewGameJoinScreen(int id);
void NETFE_LobbyScreen(int id);
void NETFE_GameSetupScreen(int id);
void PLAYOFFFE_TeamsScreen(int id);
void PLAYOFFFE_BracketScreen(int id);
void PLAYOFFFE_SeriesScreen(int id);
void ROSTERFE_Screen(int id);
void HRD_PlayerPickScreen(int id);
void SERIESFE_StandingsScreen(int id);
void SERIESFE_TeamPickScreen(int id);
void SEASONFE_SetupScreen(int id);
void SEASONFE_TeamScreen(int id);
void SEASONFE_CalendarScreen(int id);
void SEASONFE_DayScreen(int id);
void SEASONFE_DayScreen2(int id);
void SEASONFE_StandingsScreen(int id);
void HRD_SetupScreen(int id);
void HRD_ControllerScreen(int id);
void HRD_MatchupScreen(int id);
void HRD_MatchResultScreen(int id);
void HRD_StandingsScreen(int id);
void HRD_ResultScreen(int id);
void HRD_TopTenScreen(int id);
void LEADERS_LeagueScreen(int id);
void TRADE_Screen(int id);
void CREATE_EditScreen(int id);
void LEADERS_TeamScreen(int id);
void DRAFT_Screen(int id);
void AWARDS_Screen(int id);
void PREGAME_OptionsScreen(int id);
void DRAFT_OrderScreen(int id);
void PLAYOFFFE_SetupScreen(int id);
void STATSFE_PlayerScreen(int id);
void SERIESFE_SetupScreen(int id);
void CREATE_ListScreen(int id);
void SERIESFE_WinnerScreen(int id);
void USERMODE_Screen(int id);
void SETUPFE_CreditsScreen(int id);
void BOXSCORE_BattingScreen(int id);
void BOXSCORE_PitchingScreen(int id);
void BOXSCORE_PlayerScreen(int id);
void SETUPFE_SoundScreen(int id);

// The sound options screen's sliders: the change callback of "MUSIC", "SFX",
// "CROWD" and "ANNOUNCER", whose user data point at their volume word.
struct FELAYOUTSTRUCT;
void SETUPFE_VolumeChanged(FELAYOUTSTRUCT *bar, int position);

#endif
