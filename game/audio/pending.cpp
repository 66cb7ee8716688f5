// Functions of the crowd and the announcer that have not landed yet, with
// the least behaviour the game shell needs: silence.
#include "game/audio/sound.h"
#include "lib/snd/snd.h"

void CROWD_Init(void)
{
}

void CROWD_StartGame(void)
{
}

void CROWD_Update(void)
{
}

void CROWD_Excitement(void)
{
}

void PBP_Update(int)
{
}

void CROWDEVENT_RunnerReachedBase(void)
{
}

void CROWDEVENT_RunScores(void)
{
}

void CROWDEVENT_OutRecorded(void)
{
}

void CROWDEVENT_RunnerSlide(void)
{
}

void CROWDEVENT_Throw(void)
{
}

void CROWDEVENT_Swing(void)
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
// speech) and a silent crowd.
#include "game/shell/install.h"

void CROWD_Free(void)
{
}

void CROWD_UserCue1(void)
{
}

void CROWD_UserCue2(void)
{
}

void CROWD_UserCue3(void)
{
}

void CROWD_PlayPair5And6(void)
{
}

void CROWD_SchedulePair7And8(void)
{
}

void CROWD_PlayPair15To18(void)
{
}

void CROWD_PlayPair11And12(void)
{
}

void CROWDEVENT_Strike(void)
{
}

void CROWDEVENT_Ball(void)
{
}

void CROWDEVENT_HitByPitch(void)
{
}

void CROWDEVENT_Walk(void)
{
}

void CROWDEVENT_BigStrikeout(void)
{
}

void CROWDEVENT_StrikeoutSwinging(void)
{
}

void CROWDEVENT_StrikeoutLooking(void)
{
}

void CROWDEVENT_Bunt(void)
{
}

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

void PBP_NonhitPlay(int, int, int, int, int, int, int)
{
}

void PBP_RandomScoreComment(int, int)
{
}

// The ball's cues: silence.
void CROWDEVENT_BallBounce(void)
{
}

void CROWDEVENT_BallHitWall(void)
{
}

void CROWDEVENT_BallStopped(ACTORSTRUCT *)
{
}

void PBP_DropPlayByPlay(int)
{
}

void PBP_NoHomeRun(int)
{
}

void PBP_FoulBall(int)
{
}

void CROWDEVENT_MotionCue1(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
}

void CROWDEVENT_MotionCue7(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
}

void CROWDEVENT_MotionCue28(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
}

void CROWDEVENT_MotionCue57(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
}

void CROWDEVENT_MotionCue83(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
}

void CROWDEVENT_MotionCue92(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
}

void CROWDEVENT_UmpireCall(void)
{
}

// The fielding code's events: nobody speaks, the crowd is silent and
// speech is off.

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

void CROWDEVENT_Catch(void)
{
}

void CROWDEVENT_CatchMissed(void)
{
}

void CROWDEVENT_DiveMissed(void)
{
}

void CROWDEVENT_PickoffCall(void)
{
}

void CROWDEVENT_PickoffOut(void)
{
}

void CROWDEVENT_TagOut(void)
{
}

void CROWDEVENT_TagPlay(void)
{
}

void CROWDEVENT_PlayerCollide(void)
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
