// The announcer's event entry points: each runs its event's builder and
// closes the utterance, so that the engine's admission decides whether it
// is heard. The caller has set the event's type and name just before.
#include "game/audio/pbpbuild.h"
#include "game/audio/pbpsay.h"
#include "lib/cmn/random.h"

namespace {

// Gives each announcer event a front door that hands its arguments straight to a builder and then
// queues one closing phrase. The builder has to return first, because the close belongs behind
// whatever it queued. Nothing is kept here between calls, and arguments are forwarded without
// checks. The last entries need no builder: two roll a number for the play, one speaks from a
// table behind an index check, and one queues a single fixed phrase.
void close(void)
{
    // The close travels through the same queue as speech, so its place in the call order is what
    // marks the end of the utterance.
    PBP_QueuePhrase(PBP_CLOSE);
}

} // namespace

// All ten arguments are plain ints, so the compiler cannot catch two that are swapped; keep this
// order identical to the builder's.
void PBP_StartGame(int mode, int round, int day, int playoffgame, int playoffgame2, int club1, int club2, int pitcher, int pitcherflag, int progress)
{
    PBP_BuildStartGame(mode, round, day, playoffgame, playoffgame2, club1, club2, pitcher, pitcherflag, progress);
    // Runs whatever the builder did, since the builder reports nothing back here.
    close();
}

// Takes no mode, clubs or pitcher, so a caller that has those details to pass on needs
// PBP_StartGame instead.
void PBP_StartGameQuick(void)
{
    PBP_BuildStartGameQuick();
    close();
}

void PBP_AnnounceBatter(int batter, int club, int leadoff)
{
    PBP_BuildAnnounceBatter(batter, club, leadoff);
    close();
}

void PBP_GenericOffenseGood(void)
{
    PBP_BuildGenericOffenseGood();
    close();
}

void PBP_GenericOffenseBad(void)
{
    PBP_BuildGenericOffenseBad();
    close();
}

// Carries the kind alone. PBP_HitSpecificPitch also takes zone, distance and batting hand, and
// runs a different builder.
void PBP_HitSpecificPitchColor(int kind)
{
    PBP_BuildHitSpecificPitchColor(kind);
    close();
}

void PBP_SpecialPlayerComment(int playerid)
{
    PBP_BuildSpecialPlayerComment(playerid);
    close();
}

void PBP_StadiumInfo(int offset)
{
    PBP_BuildStadiumInfo(offset);
    close();
}

void PBP_WeatherComment(int windy, int sky)
{
    PBP_BuildWeatherComment(windy, sky);
    close();
}

void PBP_HistoricalFactComment(void)
{
    PBP_BuildHistoricalFactComment();
    close();
}

void PBP_NicknameGame(void)
{
    PBP_BuildNicknameGame();
    close();
}

void PBP_StadiumCrowdComment(int club, int crowd)
{
    PBP_BuildStadiumCrowdComment(club, crowd);
    close();
}

// All four arguments are accepted and dropped, and the builder takes none, so no value passed here
// can change what is said.
void PBP_Sponsor(int, int, int, int)
{
    PBP_BuildSponsor();
    close();
}

void PBP_PrePitchSacBunt(void)
{
    PBP_BuildPrePitchSacBunt();
    close();
}

void PBP_PrePitchSqueezeBunt(void)
{
    PBP_BuildPrePitchSqueezeBunt();
    close();
}

void PBP_PrePitchBunt4Hit(void)
{
    PBP_BuildPrePitchBunt4Hit();
    close();
}

void PBP_PrePitchHitNRun(void)
{
    PBP_BuildPrePitchHitNRun();
    close();
}

void PBP_PrePitchSacFly(int flag)
{
    PBP_BuildPrePitchSacFly(flag);
    close();
}

void PBP_PrePitchIntentionalWalk(int kind)
{
    PBP_BuildPrePitchIntentionalWalk(kind);
    close();
}

void PBP_PrePitchTakePitch(void)
{
    PBP_BuildPrePitchTakePitch();
    close();
}

// The current inning comes before the game's number of innings, and the batting side's runs before
// the fielding side's; each pair would compile just as well reversed.
void PBP_PrePitchMoveRunner(int inning, int innings, int battingruns, int fieldingruns)
{
    PBP_BuildPrePitchMoveRunner(inning, innings, battingruns, fieldingruns);
    close();
}

void PBP_PickoffAttemptComment(int base, int throws)
{
    PBP_BuildPickoffAttemptComment(base, throws);
    close();
}

void PBP_ActiveStealComment(int base)
{
    PBP_BuildActiveStealComment(base);
    close();
}

void PBP_AnnounceBunt(int flag, int kind, int batter)
{
    PBP_BuildAnnounceBunt(flag, kind, batter);
    close();
}

// The longest call among the pitch and play events. Ten ints go through in order, with the count
// passed as balls and then strikes.
void PBP_NonhitPlay(int batter, int pitcher, int kind, int code, int balls, int strikes, int result, int timing, int flag, int logcount)
{
    PBP_BuildNonhitPlay(batter, pitcher, kind, code, balls, strikes, result, timing, flag, logcount);
    close();
}

void PBP_RandomScoreComment(int a, int b)
{
    PBP_BuildRandomScoreComment(a, b);
    close();
}

void PBP_HitSpecificPitch(int kind, int zone, int far, int lefthanded)
{
    PBP_BuildHitSpecificPitch(kind, zone, far, lefthanded);
    close();
}

void PBP_Longball(int derby)
{
    PBP_BuildLongball(derby);
    close();
}

void PBP_FoulBall(int kind)
{
    PBP_BuildFoulBall(kind);
    close();
}

void PBP_NoHomeRun(int kind)
{
    PBP_BuildNoHomeRun(kind);
    close();
}

void PBP_DropPlayByPlay(int kind, int fielder)
{
    PBP_BuildDropPlayByPlay(kind, fielder);
    close();
}

void PBP_CatchPlayByPlay(int kind, int code, int fielder)
{
    PBP_BuildCatchPlayByPlay(kind, code, fielder);
    close();
}

void PBP_PlayOutfieldFlyRoutine(void)
{
    PBP_BuildPlayOutfieldFlyRoutine();
    close();
}

void PBP_PlayOutfieldLineDriveDiving(void)
{
    PBP_BuildPlayOutfieldLineDriveDiving();
    close();
}

void PBP_PlayLineDriveOut(void)
{
    PBP_BuildPlayLineDriveOut();
    close();
}

void PBP_PlayGroundOut(int kind)
{
    PBP_BuildPlayGroundOut(kind);
    close();
}

void PBP_ThrowPlayByPlay(int target)
{
    PBP_BuildThrowPlayByPlay(target);
    close();
}

// The second argument is forwarded despite its name, so the player and the count stay in third and
// fourth place for the builder.
void PBP_TagPlayByPlay(int kind, int unused, int player, int count)
{
    PBP_BuildTagPlayByPlay(kind, unused, player, count);
    close();
}

void PBP_PickoffSuccessfulComment(int count)
{
    PBP_BuildPickoffSuccessfulComment(count);
    close();
}

void PBP_InARundownComment(void)
{
    PBP_BuildInARundownComment();
    close();
}

void PBP_SafeAtBase(int base)
{
    PBP_BuildSafeAtBase(base);
    close();
}

void PBP_PlayCollisionComment(int kind)
{
    PBP_BuildPlayCollisionComment(kind);
    close();
}

void PBP_Homerun(int basesloaded, int club, int homeside)
{
    PBP_BuildHomerun(basesloaded, club, homeside);
    close();
}

void PBP_PlayHomerComment(int kind, int flag, int feet, int visitors)
{
    PBP_BuildPlayHomerComment(kind, flag, feet, visitors);
    close();
}

// Both arguments named unused are still passed on, which keeps club, kind and runs at positions
// four to six on both sides of the call.
void PBP_PlayHitComment(int callflag, int batter, int unused1, int club, int kind, int runs, int unused2)
{
    PBP_BuildPlayHitComment(callflag, batter, unused1, club, kind, runs, unused2);
    close();
}

void PBP_PlayBuntComment(int kind)
{
    PBP_BuildPlayBuntComment(kind);
    close();
}

// One of three separate double play events. This one takes a flag, PBP_DoublePlay takes nothing
// and PBP_DoublePlayDetail takes five values; each has its own builder, so they are not
// interchangeable.
void PBP_PlayDoublePlay(int flag)
{
    PBP_BuildPlayDoublePlay(flag);
    close();
}

void PBP_PlayTriplePlay(void)
{
    PBP_BuildPlayTriplePlay();
    close();
}

void PBP_PlayErrorComment(int kind, int fielder, int flag)
{
    PBP_BuildPlayErrorComment(kind, fielder, flag);
    close();
}

// The outs lead and the three bases follow. PBP_PlayLastOutComment starts with the bases at once,
// so an argument list copied between the two would be off by one place.
void PBP_PlayOutsAndRunners(int outs, int first, int second, int third)
{
    PBP_BuildPlayOutsAndRunners(outs, first, second, third);
    close();
}

void PBP_PlayLastOutComment(int first, int second, int third, int battingside, int flag, int gameover)
{
    PBP_BuildPlayLastOutComment(first, second, third, battingside, flag, gameover);
    close();
}

void PBP_RunnerScores(int runs)
{
    PBP_BuildRunnerScores(runs);
    close();
}

void PBP_DoublePlay(void)
{
    PBP_BuildDoublePlay();
    close();
}

void PBP_DoublePlayDetail(int a, int b, int c, int d, int e)
{
    PBP_BuildDoublePlayDetail(a, b, c, d, e);
    close();
}

void PBP_PlaySingleOffensive(int kind, int direction)
{
    PBP_BuildPlaySingleOffensive(kind, direction);
    close();
}

void PBP_PlayDoubleComment(int a, int b, int c)
{
    PBP_BuildPlayDoubleComment(a, b, c);
    close();
}

void PBP_PlayTripleComment(int a, int b)
{
    PBP_BuildPlayTripleComment(a, b);
    close();
}

void PBP_GoodHittingComment(int kind)
{
    PBP_BuildGoodHittingComment(kind);
    close();
}

void PBP_PostPlayHitNRun(int kind, int flag)
{
    PBP_BuildPostPlayHitNRun(kind, flag);
    close();
}

void PBP_PostPlaySacBunt(int a, int b, int c, int d, int e)
{
    PBP_BuildPostPlaySacBunt(a, b, c, d, e);
    close();
}

void PBP_PostPlayBunt4Hit(void)
{
    PBP_BuildPostPlayBunt4Hit();
    close();
}

void PBP_PostPlaySacFlyScore(int kind)
{
    PBP_BuildPostPlaySacFlyScore(kind);
    close();
}

void PBP_PostPlaySacFlyNoScore(int kind)
{
    PBP_BuildPostPlaySacFlyNoScore(kind);
    close();
}

// Eight ints in the builder's order: the result and the runner first, then the counts, with the
// two flags at the end.
void PBP_StealColor(int result, int runner, int steals, int caught, int inning, int sidesteals, int notbehind, int stealflag)
{
    PBP_BuildStealColor(result, runner, steals, caught, inning, sidesteals, notbehind, stealflag);
    close();
}

// The kind is the second argument here but the first in PBP_HitSpecificPitch. The leading value is
// forwarded as well.
void PBP_HitSpecificPitchImmediate(int unused, int kind)
{
    PBP_BuildHitSpecificPitchImmediate(unused, kind);
    close();
}

void PBP_GoodPlayExecutionComment(int kind)
{
    PBP_BuildGoodPlayExecutionComment(kind);
    close();
}

void PBP_SuggestRelief(void)
{
    PBP_BuildSuggestRelief();
    close();
}

void PBP_SubstitutionPreamble(int code, int player, int club, int batting)
{
    PBP_BuildSubstitutionPreamble(code, player, club, batting);
    close();
}

// The last two arguments are dropped and only the code and the player reach the builder, whereas
// PBP_SubstitutionPreamble forwards all four of its own.
void PBP_Substitution(int code, int player, int, int)
{
    PBP_BuildSubstitution(code, player);
    close();
}

void PBP_InjuryComment(int kind)
{
    PBP_BuildInjuryComment(kind);
    close();
}

void PBP_LeaderComment(int playerid, int a, int b, int kind)
{
    PBP_BuildLeaderComment(playerid, a, b, kind);
    close();
}

// Seventeen ints matched by position alone. The values for the two clubs come in pairs, so club1,
// flag1 and runs1 must describe the same club, as must club2, flag2 and runs2.
void PBP_PlayAfterInningComment(int inning, int innings, int complete, int club1, int club2, int flag1, int flag2, int runs1, int runs2, int extra, int skip, int modeflag, int round, int windy, int sky, int noweather, int nosponsor)
{
    PBP_BuildPlayAfterInningComment(inning, innings, complete, club1, club2, flag1, flag2, runs1, runs2, extra, skip, modeflag, round, windy, sky, noweather, nosponsor);
    close();
}

void PBP_ReplayComment(void)
{
    PBP_BuildReplayComment();
    close();
}

void PBP_PostGame(int club1, int club2, int runs1, int runs2, int series, int gameclass, int innings)
{
    PBP_BuildPostGame(club1, club2, runs1, runs2, series, gameclass, innings);
    close();
}

void PBP_WorldSeriesWinners(int club)
{
    PBP_BuildWorldSeriesWinners(club);
    close();
}

// Takes a player id where PBP_WorldSeriesWinners takes a club number. Each call closes by itself,
// so naming both makes two utterances.
void PBP_WorldSeriesWinnerPlayer(int playerid)
{
    PBP_BuildWorldSeriesWinnerPlayer(playerid);
    close();
}

void PBP_DerbyIntroPlay(int kind)
{
    PBP_BuildDerbyIntroPlay(kind);
    close();
}

void PBP_AnnounceDerbyBatter(int batter, int flag, int other)
{
    PBP_BuildAnnounceDerbyBatter(batter, flag, other);
    close();
}

// The third argument is dropped; the builder gets only the batter and the distance.
void PBP_HomeRunDerbyComment(int batter, int feet, int)
{
    PBP_BuildHomeRunDerbyComment(batter, feet);
    close();
}

// The first argument is dropped, so every later one moves up a place: the kind is second here and
// first in the builder.
void PBP_DerbyHitNothingSpecial(int, int kind, int windy, int sky, int crowd, int extra)
{
    PBP_BuildDerbyHitNothingSpecial(kind, windy, sky, crowd, extra);
    close();
}

int PBP_DerbyStats(int batter, int homeruns, int count, int lasthomeruns, int lastcount)
{
    // The one builder whose result is used. It is held in a local because the close must still be
    // queued before returning.
    int spoke = PBP_BuildDerbyStats(batter, homeruns, count, lasthomeruns, lastcount);
    close();
    return spoke;
}

// One of three outcomes by weight, from the library's generator: the at-bat
// and catch rolls go into the play's state and decide what the flow does
// later, so they must follow the game's ticks, not the commentary's own
// generator, whose draws follow the frames.
static int roll(uint32_t a, uint32_t b, uint32_t c)
{
    // A single draw is reduced to the range below the sum of the weights, so that sum must not be
    // zero. Weights of 45, 35 and 20 give 0 to 99.
    uint32_t r = getrandom() % (a + b + c);
    // Each weight owns a run of numbers. With 45, 35 and 20, the numbers 0 to 44 give 0, 45 to 79
    // give 1, and 80 to 99 give 2.
    return r < a ? 0 : r < a + b ? 1 : 2;
}

// The at-bat and catch rolls speak nothing; their close only ends a
// silence filler left open at the end of the ring.
int PBP_PickAtBatFlags(void)
{
    // The added one turns the outcomes 0 to 2 into 1 to 3, so the play's state never receives 0
    // from this roll. The weights sum to 100 and read as percentages.
    int v = roll(45, 35, 20) + 1;
    close();
    return v;
}

int PBP_PickCatchFlags(void)
{
    // Numbers 0 to 59 give 1, 60 to 89 give 2 and 90 to 99 give 3. One library number is drawn per
    // call, so an extra call would shift every later draw of the game.
    int v = roll(60, 30, 10) + 1;
    close();
    return v;
}

// An index outside 0 to 37 queues no remark, but the close still goes out.
void PBP_ByDev(int index)
{
    // The limit is the length of pbpbydev; change the two together.
    if (index >= 0 && index < 38) {
        // A fixed phrase goes ahead of the chosen remark. It is not itself in the table, so it
        // cannot be spoken twice in a row here.
        PBP_QueuePhrase(4233);
        PBP_QueuePhrase(pbpbydev[index]);
    }
    close();
}

void PBP_HomeTeamWinTunes(void)
{
    // One fixed phrase with no builder and no draw, so this event sounds the same each time.
    PBP_QueuePhrase(356);
    close();
}
