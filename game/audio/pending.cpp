// Functions of the announcer that have not landed yet, with the least
// behaviour the game shell needs: silence.
#include "game/audio/sound.h"

void PBP_Update(int)
{
}

void PBP_SetEventType(int)
{
}

void PBP_SetEventName(const char *)
{
}

void PBP_RunnerScores(int)
{
}

void PBP_InARundownComment(void)
{
}

// What the game flow calls: a game without commentary (PBP_Init finds no
// speech).
#include "game/shell/install.h"

void PBP_Init(void)
{
    commentaryavailable = 0;
}

void PBP_ResetSituationMemory(void)
{
}

void PBP_Shutdown(void)
{
}

void PBP_PickoffAttemptComment(int, int)
{
}

void PBP_StadiumCrowdComment(int, int)
{
}

void PBP_WeatherComment(int, int)
{
}

void PBP_Sponsor(int, int, int, int)
{
}

void PBP_NicknameGame(void)
{
}

void PBP_HistoricalFactComment(void)
{
}

void PBP_StadiumInfo(int)
{
}

int PBP_StadiumInfoCount(int)
{
    return 0;
}

int PBP_StadiumInfoFirst(int)
{
    return 0;
}

void PBP_ByDev(int)
{
}

void PBP_AnnounceBunt(int, int, int)
{
}

// The home-run derby's calls: silent; the tally call says nothing.
void PBP_DerbyIntroPlay(int)
{
}

void PBP_AnnounceDerbyBatter(int, int, int)
{
}

int PBP_DerbyStats(int, int, int, int, int)
{
    return 0;
}

void PBP_HomeRunDerbyComment(int, int, int)
{
}

void PBP_DerbyHitNothingSpecial(int, int, int, int, int, int)
{
}

void PBP_Longball(int)
{
}

void PBP_NonhitPlay(int, int, int, int, int, int, int)
{
}

void PBP_RandomScoreComment(int, int)
{
}

// The announcer's ball cues: silence.
void PBP_DropPlayByPlay(int)
{
}

void PBP_NoHomeRun(int)
{
}

void PBP_FoulBall(int)
{
}

// The fielding code's events: nobody speaks and speech is off.

int PBP_PickCatchFlags(void)
{
    return 0;
}

void PBP_CatchPlayByPlay(int, int)
{
}

void PBP_PlayOutfieldFlyRoutine(void)
{
}

void PBP_PlayGroundOut(int)
{
}

void PBP_PlayOutfieldLineDriveDiving(void)
{
}

void PBP_PlayLineDriveOut(void)
{
}

void PBP_TagPlayByPlay(int, int, int)
{
}

void PBP_PickoffSuccessfulComment(int)
{
}

void PBP_SafeAtBase(int)
{
}

void PBP_ThrowPlayByPlay(int)
{
}

void PBP_PlayCollisionComment(int)
{
}

// No substitution or injury phrases yet; the events are counted, with the
// last code asked for, so that the notices can be seen to announce.
int32_t pbppreamblecalls = 0, pbpsubstitutioncalls = 0, pbpinjurycalls = 0;
int32_t pbplastcode = -1;

void PBP_SubstitutionPreamble(int, int, int, int)
{
    pbppreamblecalls++;
}

void PBP_Substitution(int code, int, int, int)
{
    pbpsubstitutioncalls++;
    pbplastcode = code;
}

void PBP_InjuryComment(int kind)
{
    pbpinjurycalls++;
    pbplastcode = kind;
}

// The leader and championship phrases: none yet; each event is counted,
// with the last player id asked for, so that the stat texts and the
// celebration can be seen to announce.
int32_t pbpleadercalls = 0, pbpwinnerscalls = 0, pbpwinnerplayercalls = 0;
int32_t pbplastplayerid = -1;

void PBP_LeaderComment(int playerid, int, int, int)
{
    pbpleadercalls++;
    pbplastplayerid = playerid;
}

void PBP_WorldSeriesWinners(int)
{
    pbpwinnerscalls++;
}

void PBP_WorldSeriesWinnerPlayer(int playerid)
{
    pbpwinnerplayercalls++;
    pbplastplayerid = playerid;
}

// The game flow's events: nobody speaks; a new batter has no at-bat flags.

void PBP_StartGame(int, int, int, int, int, int, int, int, int)
{
}

void PBP_StartGameQuick(void)
{
}

void PBP_FadeVoice(int, int)
{
}

void PBP_Reset(void)
{
}

int PBP_PickAtBatFlags(void)
{
    return 0;
}

void PBP_AnnounceBatter(int, int, int)
{
}

void PBP_SpecialPlayerComment(int)
{
}

void PBP_HitSpecificPitchColor(int)
{
}

void PBP_GenericOffenseGood(int)
{
}

void PBP_GenericOffenseBad(int)
{
}

void PBP_PrePitchSacBunt(void)
{
}

void PBP_PrePitchSqueezeBunt(void)
{
}

void PBP_PrePitchBunt4Hit(void)
{
}

void PBP_PrePitchHitNRun(void)
{
}

void PBP_PrePitchSacFly(int)
{
}

void PBP_PrePitchTakePitch(void)
{
}

void PBP_PrePitchIntentionalWalk(int)
{
}

void PBP_PrePitchMoveRunner(int, int, int, int)
{
}

void PBP_ActiveStealComment(int)
{
}

void PBP_HitSpecificPitch(int, int, int, int)
{
}

void PBP_Homerun(int, int, int)
{
}

void PBP_PlayHomerComment(int, int, int, int)
{
}

void PBP_GoodPlayExecutionComment(int)
{
}

void PBP_PlayDoublePlay(int)
{
}

void PBP_DoublePlay(void)
{
}

void PBP_DoublePlayDetail(int, int, int, int)
{
}

void PBP_PlayTriplePlay(void)
{
}

void PBP_PlayBuntComment(int)
{
}

void PBP_PlayErrorComment(int, int, int)
{
}

void PBP_PlayHitComment(int, int, int, int, int, int)
{
}

void PBP_PostPlayHitNRun(int, int)
{
}

void PBP_PlaySingleOffensive(int)
{
}

void PBP_GoodHittingComment(int)
{
}

void PBP_PlayDoubleComment(int, int)
{
}

void PBP_PlayTripleComment(void)
{
}

void PBP_StealColor(int, int, int, int, int)
{
}

void PBP_PlayLastOutComment(int, int, int)
{
}

void PBP_PostPlaySacBunt(int, int, int, int)
{
}

void PBP_PostPlayBunt4Hit(void)
{
}

void PBP_PostPlaySacFlyScore(int)
{
}

void PBP_PostPlaySacFlyNoScore(int)
{
}

void PBP_SuggestRelief(int)
{
}

void PBP_PlayOutsAndRunners(int, int)
{
}

void PBP_PlayAfterInningComment(int, int, int, int, int, int, int, int, int)
{
}

void PBP_PostGame(int, int, int, int, int, int, int)
{
}

void PBP_HomeTeamWinTunes(void)
{
}
