// The phrase builders: each turns one announcer event and its situation
// into a chain of phrases, queued as picked. A builder never closes the
// utterance; its entry point does.
#ifndef GAME_AUDIO_PBPBUILD_H
#define GAME_AUDIO_PBPBUILD_H

// The hits-in-at-bats phrase of a triangular table (h hits in a at-bats,
// 1 <= a <= 14): -1 outside it.
int PBP_HitsInAtBats(int first, int hits, int atbats);
// The entry of the 45-entry score table for low < high, both 1..10.
int PBP_ScoreEntry(int low, int high);

// Play calls.
int PBP_BuildAnnounceBatter(int batter, int club, int leadoff);
int PBP_BuildPickoffAttemptComment(int base, int throws);
int PBP_BuildPickoffSuccessfulComment(int count);
int PBP_BuildInARundownComment(void);
// The same draw can mean different phrases on either side of the flag: a draw of 12 says 1284 for
// an ordinary long ball and 1285 in the derby, which leaves one phrase out of its choice.
int PBP_BuildLongball(int derby);
int PBP_BuildHomerun(int basesloaded, int club, int homeside);
int PBP_BuildNoHomeRun(int kind);
int PBP_BuildCatchPlayByPlay(int kind, int code, int fielder);
int PBP_BuildDropPlayByPlay(int kind, int fielder);
int PBP_BuildTagPlayByPlay(int kind, int unused, int player, int count);
int PBP_BuildThrowPlayByPlay(int target);
int PBP_BuildFoulBall(int kind);
// Base numbers differ between builders: 3 is home here, but PBP_BuildActiveStealComment takes 3 as
// third base and -1 as no particular base.
int PBP_BuildSafeAtBase(int base);
int PBP_BuildPlayHitComment(int callflag, int batter, int unused1, int club, int kind, int runs, int unused2);
int PBP_BuildAnnounceBunt(int flag, int kind, int batter);
int PBP_BuildPlayBuntComment(int kind);
// The last three arguments are flags for the occupied bases. Three outs with a runner still on
// first gives the plain 1896.
int PBP_BuildPlayOutsAndRunners(int outs, int first, int second, int third);
int PBP_BuildPlayDoublePlay(int flag);
int PBP_BuildPlayTriplePlay(void);
int PBP_BuildPlayErrorComment(int kind, int fielder, int flag);
int PBP_BuildPlayLastOutComment(int first, int second, int third, int battingside, int flag, int gameover);
int PBP_BuildSubstitutionPreamble(int code, int player, int club, int batting);
// A code past the table, such as 20, queues nothing. A draw decides whether the player is named;
// the nameless phrase for code 2 is 2224 + 2 + 13 = 2239.
int PBP_BuildSubstitution(int code, int player);
int PBP_BuildInjuryComment(int kind);
int PBP_BuildPlayCollisionComment(int kind);
// The scores may come in either order, as (3, 5) or (10, 9). A tie is mentioned on one draw in
// eleven, and a score above 10, as in 12 to 3, has no entry, so just phrase 0 is heard.
int PBP_BuildRandomScoreComment(int a, int b);
int PBP_BuildActiveStealComment(int base);
int PBP_BuildHomeRunDerbyComment(int batter, int feet);
int PBP_BuildAnnounceDerbyBatter(int batter, int flag, int other);
// The last two arguments are the tally at the previous call: when 3 in 5 is still 3 in 5, the
// numbers are not read out again.
int PBP_BuildDerbyStats(int batter, int homeruns, int count, int lasthomeruns, int lastcount);
int PBP_BuildDerbyHitNothingSpecial(int kind, int windy, int sky, int crowd, int extra);
int PBP_BuildDerbyIntroPlay(int kind);
int PBP_BuildRunnerScores(int runs);
int PBP_BuildPrePitchSacBunt(void);
int PBP_BuildPrePitchSqueezeBunt(void);
int PBP_BuildPrePitchIntentionalWalk(int kind);
int PBP_BuildPrePitchTakePitch(void);
// Silent in the first inning. Later a draw can be refused and made again: in the sixth of nine,
// two runs behind, a 5 is dropped and the next draw, 0, gives 7995.
int PBP_BuildPrePitchMoveRunner(int inning, int innings, int battingruns, int fieldingruns);
int PBP_BuildPrePitchSacFly(int flag);
int PBP_BuildPrePitchBunt4Hit(void);
int PBP_BuildPrePitchHitNRun(void);
int PBP_BuildPostPlaySacBunt(int a, int b, int c, int d, int e);
int PBP_BuildPostPlayHitNRun(int kind, int flag);
int PBP_BuildPostPlayBunt4Hit(void);
int PBP_BuildPostPlaySacFlyScore(int kind);
int PBP_BuildPostPlaySacFlyNoScore(int kind);
int PBP_BuildSuggestRelief(void);
int PBP_BuildPlaySingleOffensive(int kind, int direction);
int PBP_BuildPlayDoubleComment(int a, int b, int c);
int PBP_BuildPlayTripleComment(int a, int b);
// The distance chooses the group: for the visitors, 450 feet takes PBPG_HOMER_LONG and 350 feet
// takes PBPG_HOMER_LONG2.
int PBP_BuildPlayHomerComment(int kind, int flag, int feet, int visitors);
int PBP_BuildRunnerCountCall(int result, int runner, int steals, int caught);
int PBP_BuildStealColor(int result, int runner, int steals, int caught, int inning, int sidesteals, int notbehind,
                        int stealflag);
int PBP_BuildGoodHittingComment(int kind);
int PBP_BuildGoodPlayExecutionComment(int kind);
int PBP_BuildDoublePlay(void);
int PBP_BuildDoublePlayDetail(int a, int b, int c, int d, int e);
int PBP_BuildPlayGroundOut(int kind);
int PBP_BuildGroundOutDetail(int kind);
int PBP_BuildPlayLineDriveOut(void);
int PBP_BuildPlayOutfieldFlyRoutine(void);
int PBP_BuildPlayOutfieldLineDriveDiving(void);
int PBP_BuildReplayComment(void);

// Set pieces and colour.
int PBP_BuildStartGame(int mode, int round, int day, int playoffgame, int playoffgame2, int club1, int club2,
                       int pitcher, int pitcherflag, int progress);
int PBP_BuildStartGameQuick(void);
int PBP_SayPlayerFact(int player, int pitcherflag, int kind);
int PBP_SayPlayerForm(int side, int slot);
int PBP_SayTeamForm(int club);
int PBP_BuildPlayAfterInningComment(int inning, int innings, int complete, int club1, int club2, int flag1,
                                    int flag2, int runs1, int runs2, int extra, int skip, int modeflag, int round,
                                    int windy, int sky, int noweather, int nosponsor);
int PBP_BuildInningSummaryVariant(int club, int modeflag, int skip, int flag);
// A club's score phrases cover 0 to 10 runs. A 12 to 3 final is therefore told by its margin, 12 -
// 3 = 9, as 2298 + 9.
int PBP_BuildPostGame(int club1, int club2, int runs1, int runs2, int series, int gameclass, int innings);
int PBP_BuildWorldSeriesWinners(int club);
int PBP_BuildWorldSeriesWinnerPlayer(int player);
int PBP_BuildHistoricalFactComment(void);
int PBP_BuildNicknameGame(void);
int PBP_BuildSponsor(void);
int PBP_BuildWeatherComment(int windy, int sky);
int PBP_BuildStadiumCrowdComment(int club, int crowd);
int PBP_BuildStadiumInfo(int offset);
int PBP_BuildGenericOffenseGood(void);
int PBP_BuildGenericOffenseBad(void);
// A zero in a means there is no rank to tell, and nothing is queued. The kind selects the lead-in
// group.
int PBP_BuildLeaderComment(int player, int a, int b, int kind);
int PBP_BuildSpecialPlayerComment(int player);

// Pitch commentary.
int PBP_BuildNonhitPlay(int batter, int pitcher, int kind, int code, int balls, int strikes, int result,
                        int timing, int flag, int logcount);
// The zone may be negative: for kind 1, -4 gives 7121, and -1 gives 7120 followed by 7104. A zone
// past the tables, such as 12, queues nothing.
int PBP_BuildHitSpecificPitch(int kind, int zone, int far, int lefthanded);
int PBP_BuildHitSpecificPitchColor(int kind);
int PBP_BuildHitSpecificPitchImmediate(int unused, int kind);

#endif
