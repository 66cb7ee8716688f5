// A hundred thousand events with random situations: whatever the game
// sends, the speech stream only ever receives phrases of the index.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "game/audio/pbptest.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"

namespace {

// All random arguments come from this one engine, so every event uses up part of the same
// sequence. Adding, removing or changing an event therefore changes the situations of all events
// after it, even with the seed unchanged.
struct ARGS {
    std::mt19937 engine;
    // Both bounds are included, so in(0, 3) has four outcomes. C++ leaves the order in which call
    // arguments are evaluated open, and the distribution's method is up to the library, so the
    // same seed may give other situations with another compiler.
    int in(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    int flag() { return in(0, 1); }
    // Three times in four the number lies within 1 to 825. The rest spread from -5 to 1100, so
    // that zero, negative and very high numbers also reach the name phrases.
    int player() { return in(0, 3) == 0 ? in(-5, 1100) : in(1, 825); }
    int club() { return in(-2, 35); }
    int small() { return in(-3, 20); }
};

typedef std::function<void(ARGS &)> EVENT;

// Each entry draws its own arguments when it is called. Their ranges often go a step or more
// beyond the values that have phrases, because the silent and fallback branches have to be run as
// well. A new event needs only an entry here, since the test takes the count from the array.
const EVENT events[] = {
    [](ARGS &a) { PBP_StartGame(a.in(-1, 6), a.in(-1, 4), a.flag(), a.in(-1, 7), 0, a.club(), a.club(), a.player(), a.flag(), a.flag()); },
    [](ARGS &) { PBP_StartGameQuick(); },
    [](ARGS &a) { PBP_AnnounceBatter(a.player(), a.club(), a.flag()); },
    [](ARGS &) { PBP_GenericOffenseGood(); },
    [](ARGS &) { PBP_GenericOffenseBad(); },
    [](ARGS &a) { PBP_HitSpecificPitchColor(a.in(-1, 10)); },
    [](ARGS &a) { PBP_SpecialPlayerComment(a.in(795, 1015)); },
    [](ARGS &a) { PBP_StadiumInfo(a.in(-5, 800)); },
    [](ARGS &a) { PBP_WeatherComment(a.flag(), a.in(0, 3)); },
    [](ARGS &) { PBP_HistoricalFactComment(); },
    [](ARGS &) { PBP_NicknameGame(); },
    [](ARGS &a) { PBP_StadiumCrowdComment(a.club(), a.in(0, 8)); },
    [](ARGS &a) { PBP_Sponsor(a.club(), a.club(), a.small(), a.flag()); },
    [](ARGS &a) { PBP_ByDev(a.in(-2, 40)); },
    [](ARGS &) { PBP_PrePitchSacBunt(); },
    [](ARGS &) { PBP_PrePitchSqueezeBunt(); },
    [](ARGS &) { PBP_PrePitchBunt4Hit(); },
    [](ARGS &) { PBP_PrePitchHitNRun(); },
    [](ARGS &a) { PBP_PrePitchSacFly(a.flag()); },
    [](ARGS &a) { PBP_PrePitchIntentionalWalk(a.flag()); },
    [](ARGS &) { PBP_PrePitchTakePitch(); },
    [](ARGS &a) { PBP_PrePitchMoveRunner(a.in(1, 12), a.in(3, 9), a.small(), a.small()); },
    [](ARGS &a) { PBP_PickoffAttemptComment(a.in(-1, 4), a.small()); },
    [](ARGS &a) { PBP_ActiveStealComment(a.in(-2, 5)); },
    [](ARGS &a) { PBP_AnnounceBunt(a.flag(), a.in(-1, 8), a.player()); },
    [](ARGS &a) {
        // Kinds run past 1 to 8 and codes past 0 to 11 on both sides, to try the bounds around the
        // call tables. The last argument reaches 70 so that the upper limit of 64 for the walk
        // remark is crossed too.
        PBP_NonhitPlay(a.player(), a.player(), a.in(-1, 10), a.in(-1, 14), a.in(0, 4), a.in(0, 3), a.in(0, 8),
                       a.in(-1, 1), a.flag(), a.in(0, 70));
    },
    [](ARGS &a) { PBP_RandomScoreComment(a.in(0, 30), a.in(0, 30)); },
    [](ARGS &a) { PBP_HitSpecificPitch(a.in(-1, 6), a.in(-6, 11), a.flag(), a.flag()); },
    [](ARGS &a) { PBP_Longball(a.flag()); },
    [](ARGS &a) { PBP_FoulBall(a.in(-1, 3)); },
    [](ARGS &a) { PBP_NoHomeRun(a.in(-1, 4)); },
    [](ARGS &a) { PBP_DropPlayByPlay(a.in(-1, 2), a.player()); },
    [](ARGS &a) { PBP_CatchPlayByPlay(a.in(0, 2), a.in(-3, 3), a.player()); },
    [](ARGS &) { PBP_PlayOutfieldFlyRoutine(); },
    [](ARGS &) { PBP_PlayOutfieldLineDriveDiving(); },
    [](ARGS &) { PBP_PlayLineDriveOut(); },
    [](ARGS &a) { PBP_PlayGroundOut(a.in(-1, 4)); },
    [](ARGS &a) { PBP_ThrowPlayByPlay(a.in(-1, 6)); },
    [](ARGS &a) { PBP_TagPlayByPlay(a.in(-1, 4), 0, a.player(), a.in(0, 3)); },
    [](ARGS &a) { PBP_PickoffSuccessfulComment(a.in(0, 5)); },
    [](ARGS &) { PBP_InARundownComment(); },
    [](ARGS &a) { PBP_SafeAtBase(a.in(-1, 4)); },
    [](ARGS &a) { PBP_PlayCollisionComment(a.in(-1, 3)); },
    [](ARGS &a) { PBP_Homerun(a.flag(), a.club(), a.flag()); },
    [](ARGS &a) { PBP_PlayHomerComment(a.in(-1, 2), a.flag(), a.in(300, 650), a.flag()); },
    [](ARGS &a) { PBP_PlayHitComment(a.flag(), a.player(), 0, a.club(), a.in(0, 5), a.in(0, 4), 0); },
    [](ARGS &a) { PBP_PlayBuntComment(a.in(0, 3)); },
    [](ARGS &a) { PBP_PlayDoublePlay(a.flag()); },
    [](ARGS &) { PBP_PlayTriplePlay(); },
    [](ARGS &a) { PBP_PlayErrorComment(a.in(0, 3), a.player(), a.flag()); },
    [](ARGS &a) { PBP_PlayOutsAndRunners(a.in(-1, 3), a.flag(), a.flag(), a.flag()); },
    [](ARGS &a) { PBP_PlayLastOutComment(a.flag(), a.flag(), a.flag(), a.flag(), a.flag(), a.flag()); },
    [](ARGS &a) { PBP_RunnerScores(a.in(0, 20)); },
    [](ARGS &) { PBP_DoublePlay(); },
    [](ARGS &a) { PBP_DoublePlayDetail(a.in(0, 5), a.flag(), a.in(0, 5), a.flag(), a.flag()); },
    [](ARGS &a) { PBP_PlaySingleOffensive(a.in(0, 4), a.in(-1, 5)); },
    [](ARGS &a) { PBP_PlayDoubleComment(a.flag(), a.flag(), a.flag()); },
    [](ARGS &a) { PBP_PlayTripleComment(a.flag(), a.flag()); },
    [](ARGS &a) { PBP_GoodHittingComment(a.flag()); },
    [](ARGS &a) { PBP_PostPlayHitNRun(a.flag(), a.flag()); },
    [](ARGS &a) { PBP_PostPlaySacBunt(a.flag(), a.flag(), a.in(0, 5), a.flag(), a.flag()); },
    [](ARGS &) { PBP_PostPlayBunt4Hit(); },
    [](ARGS &a) { PBP_PostPlaySacFlyScore(a.flag()); },
    [](ARGS &a) { PBP_PostPlaySacFlyNoScore(a.in(0, 2)); },
    [](ARGS &a) {
        // The four results cover every case of the steal remarks. Steals and times caught go up to
        // 9, well beyond the last counted phrase, which exercises the clamping.
        PBP_StealColor(a.in(0, 3), a.player(), a.in(0, 9), a.in(0, 9), a.in(1, 12), a.in(0, 9), a.flag(), a.flag());
    },
    [](ARGS &a) { PBP_HitSpecificPitchImmediate(0, a.in(-1, 10)); },
    [](ARGS &a) { PBP_GoodPlayExecutionComment(a.flag()); },
    [](ARGS &) { PBP_SuggestRelief(); },
    [](ARGS &a) { PBP_SubstitutionPreamble(a.in(0, 63), a.player(), a.club(), a.flag()); },
    [](ARGS &a) { PBP_Substitution(a.in(0, 63), a.player(), a.club(), a.flag()); },
    [](ARGS &a) { PBP_InjuryComment(a.in(-1, 12)); },
    [](ARGS &a) { PBP_LeaderComment(a.player(), a.in(0, 5), a.in(0, 4), a.in(-1, 20)); },
    [](ARGS &a) {
        PBP_PlayAfterInningComment(a.in(1, 14), a.in(3, 9), a.flag(), a.club(), a.club(), a.in(-1, 1),
                                   a.in(-1, 1), a.in(0, 40), a.in(0, 40), a.flag(), a.flag(), a.in(0, 6), 0,
                                   a.flag(), a.in(0, 3), a.flag(), a.flag());
    },
    [](ARGS &) { PBP_ReplayComment(); },
    [](ARGS &a) { PBP_PostGame(a.club(), a.club(), a.in(0, 45), a.in(0, 45), a.in(0, 5), a.in(0, 5), a.in(3, 12)); },
    [](ARGS &) { PBP_HomeTeamWinTunes(); },
    [](ARGS &a) { PBP_WorldSeriesWinners(a.club()); },
    [](ARGS &a) { PBP_WorldSeriesWinnerPlayer(a.player()); },
    [](ARGS &a) { PBP_DerbyIntroPlay(a.in(0, 3)); },
    [](ARGS &a) { PBP_AnnounceDerbyBatter(a.player(), a.flag(), a.flag() ? a.player() : 0); },
    [](ARGS &a) { PBP_DerbyStats(a.player(), a.in(0, 40), a.in(0, 40), a.in(0, 40), a.in(0, 40)); },
    [](ARGS &a) { PBP_HomeRunDerbyComment(a.player(), a.in(250, 700), 1000); },
    [](ARGS &a) { PBP_DerbyHitNothingSpecial(0, a.in(-1, 5), a.flag(), a.in(0, 3), a.in(0, 8), a.flag()); },
    [](ARGS &) { PBP_PickAtBatFlags(); },
    [](ARGS &) { PBP_PickCatchFlags(); },
};

TEST(AnnouncerProperty, EveryPhraseHandedOverIsInTheIndex)
{
    // The state is global and may hold values from another test. Clearing has to come first,
    // because the actors and the two pointers below are set in the cleared structure.
    gamestate = GAMESTATESTRUCT{};
    for (int i = 0; i < GAME_ACTORS; i++) {
        // Actors 0 to 9 form one side and those from 10 up carry the side bit. Within each, the
        // last digit gives both lineup place and position: actor 13 gets 3 with the side bit set.
        gamestate.actors[i].lineupword = (uint32_t)(i % 10) | (i >= 10 ? LINEUP_SIDE : 0) | LINEUP_ONFIELD;
        gamestate.actors[i].positionindex = (uint8_t)(i % 10);
    }
    // The batter is taken from the side with the bit and the pitcher from the one without, so the
    // two are opponents.
    gamestate.batter = &gamestate.actors[13];
    gamestate.pitcher = &gamestate.actors[1];
    // The kit's index: every id of the phrase set.
    PBPTEST_Start(PBP_LASTPHRASE + 1);
    // Two generators are seeded: the program's own through seedrandom, and the engine behind the
    // arguments. Both need fixed seeds for a failure to come up again in the next run.
    seedrandom(1999);
    ARGS a{std::mt19937(7)};
    const int count = (int)(sizeof events / sizeof events[0]);
    int phrases = 0;
    for (int n = 0; n < 100000; n++) {
        // The type is drawn apart from the event, so types and events meet in arbitrary pairs.
        PBP_SetEventType(a.in(0, 29));
        PBP_SetEventName("Property");
        events[a.in(0, count - 1)](a);
        // The stream is idle on three draws in four. On the others the update meets a busy stream,
        // so phrases can also pile up over several events.
        pbptest.idle = a.in(0, 3) != 0;
        PBP_Update(a.in(1, 10));
        for (const PBPHEARDSTRUCT &h : pbptest.heard)
            for (int id : h.ids) {
                // ASSERT ends the test at the first id out of range, before a hundred thousand
                // rounds could repeat the same message.
                ASSERT_GE(id, 0);
                ASSERT_LE(id, PBP_LASTPHRASE);
                phrases++;
            }
        // Without clearing, the next round would check and count the same phrases again, and the
        // total below would lose its meaning.
        pbptest.heard.clear();
    }
    // The loop sees only what reached the stream. This counter covers ids asked for that the set
    // does not have, so the two checks complement each other.
    EXPECT_EQ(pbpqueue.badids, 0) << "a builder asked for a phrase the set does not have";
    // This guards against passing in silence: if nothing were spoken, the checks in the loop would
    // never run. The bound asks for more than one phrase per event on average.
    EXPECT_GT(phrases, 100000);
    PBPTEST_Stop();
}

} // namespace
