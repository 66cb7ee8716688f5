// The front-end screens, as the screen table and the league's user records
// call them.
#ifndef GAME_SCREENS_SCREENS_H
#define GAME_SCREENS_SCREENS_H

// 1 when every field of the gameplay settings word equals preset 2 (or 3)
// of the user-mode screen's preset table.
int USERMODE_SettingsArePreset2(void);
int USERMODE_SettingsArePreset3(void);
// The ballpark's name (park 0-32) into a buffer of 40 bytes.
void STADIUMFE_GetStadiumName(int park, char *name);

// Shows the picture the program ends on and waits for one key.
void SETUPFE_ShowExitPicture(void);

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
