// What the announcer says between the plays: the one line before each
// batter, and the call on the play once the runners have settled.
#include "game/audio/sound.h"
#include "game/league/stats.h"
#include "game/render/render.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/records/gamelog.h"
#include "game/records/install.h"
#include "game/match/rulesbook.h"
#include "game/sim/fielding.h"
#include "lib/cmn/random.h"
#include "lib/snd/snd.h"

namespace {

enum {
    SPEECH_QUEUEROOM = 50,    // stream entries the batter's name may wait behind
    COLDPITCH = 65,           // a pitch kind scored below this has been hit
    SPECIALPLAYER = 800,      // player ids above this are the special players
};

// A library draw whose low three bits are 0: one time in eight.
bool oneineight(void) { return (getrandom() & 7) == 0; }

// The batting side's runs less the other side's.
int battingmargin(void)
{
    int side = FLOW_BattingSide();
    return gamestate.runs[side] - gamestate.runs[1 - side];
}

bool hitclass(int matchup) { return matchup >= 1 && matchup <= 3; }
bool outclass(int matchup) { return matchup >= 9 && matchup <= 14; }

// The lines that come and go with the game's situation: the first whose
// condition holds is said (the announcer's own queue decides when). The
// batter's name is the line of last resort.
void situationline(int announced, int matchup)
{
    GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    int inning = play[PLAY_INNING], innings = play[PLAY_INNINGS];
    bool visitorsbatting = FLOW_BattingSide() == 1;

    if (!FLOW_DemoGame() && (inning == 2 || inning == 8) && visitorsbatting && announced == play[PLAY_COINFLIPS] + 1) {
        FLOW_StadiumInfoLine();
        return;
    }
    if (!PARK_RoofFlag() && !FLOW_DemoGame() && inning == 1 && !visitorsbatting && announced == play[PLAY_COINFLIPS + 1]) {
        FLOW_WeatherLine();
        return;
    }
    if (announced >= 1) {
        int kind = play[PLAY_PITCHKIND];
        int back = inning - 1 > 5 ? 5 : inning - 1;
        if (GAMELOG_PitchKindScore(back, kind) < COLDPITCH && hitclass(matchup)) {
            FLOW_Announce(23, "HitSpecificPitch");
            PBP_HitSpecificPitchColor(kind);
            return;
        }
    }
    int margin = battingmargin();
    if (2 * inning >= innings && announced >= 1) {
        if (hitclass(matchup) && margin >= 2 && oneineight() && g.momentum > 0) {
            FLOW_Announce(23, "GenericOffenseGood");
            PBP_GenericOffenseGood();
            return;
        }
        if (outclass(matchup) && margin <= -2 && oneineight() && g.momentum < 0) {
            FLOW_Announce(23, "GenericOffenseBad");
            PBP_GenericOffenseBad();
            return;
        }
    }
    if (inning > 1 && (margin > 4 || margin < -4) && oneineight()) {
        FLOW_Announce(23, "HistoricalFactComment");
        if (getrandom() & 1)
            PBP_HistoricalFactComment();
        else
            PBP_NicknameGame();
        return;
    }
    if (commentaryavailable.load() && SNDstreamqueued() < SPEECH_QUEUEROOM) {
        int id = FLOW_PlayerId(g.batter);
        FLOW_Announce(id > SPECIALPLAYER ? 27 : 15, "AnnounceBatter");
        PBP_AnnounceBatter(id, FLOW_ClubOf(FLOW_BattingSide()), announced == 0 ? 1 : 0);
    }
}

} // namespace

void FLOW_BatterComment(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    // How the batter before this one fared: a hit (1-3) or an out (9-14).
    int matchup = g.previousbatter != nullptr ? GAMELOG_LastResultCode(g.previousbatter) : 0;
    int announced = play[PLAY_ANNOUNCED] & 0xF;
    situationline(announced, matchup);
    play[PLAY_ANNOUNCED] = static_cast<uint8_t>((play[PLAY_ANNOUNCED] & 0xF0) | ((announced + 1) & 0xF));

    int id = FLOW_PlayerId(g.batter);
    if (id > SPECIALPLAYER) {
        int day = STATS_GetActorStat(g.batter, 0, 1, 20);
        if (day == 1 || day == 3) {
            FLOW_Announce(28, "SpecialPlayerComment");
            PBP_SpecialPlayerComment(id);
        }
    }
}

// ---------------------------------------------------------------------------
// The call on the play (FLOW_PLAYCOMMENT), once the runners have settled.

namespace {

enum {
    DP_BIGSWING = 15,     // a momentum change beyond this makes a double play the big story
    HIT_BIGSWING = 5,     // ... and a hit that turns the game, above this (10 for a double)
    DOUBLE_BIGSWING = 10,
    STAT_DOUBLEPLAY = 29,
    CALL_PLAY = 1,        // the at-bat flags: the call of the play
    CALL_DETAIL = 2,      // and its detail
};

// The last momentum change, positive when it went the batting side's way.
int battingswing(void)
{
    int change = static_cast<int8_t>(FLOW_Play()[PLAY_MOMENTUMLAST]);
    return FLOW_BattingSide() == 0 ? change : -change;
}

bool isout(const ACTORSTRUCT *a) { return a != nullptr && RULES_IsOut(a); }

bool scored(const ACTORSTRUCT *a) { return a != nullptr && !RULES_IsOut(a) && a->basereached >= BASE_SCORED; }

// The first two fielders who handled the ball on the play are credited
// with the double play; the first is named in the call.
int creditdoubleplay(void)
{
    int first = -1, credited = 0;
    for (int i = 0; i < 9 && credited < 2; i++) {
        int entry = PLAY_FielderChainEntry(i);
        if (entry == -1)
            break;
        int slot = entry & 0xFF;
        if (slot > 9 || slot == first)
            continue;
        FLOW_PlayerStat(&gamestate.fielding[slot], STAT_DOUBLEPLAY);
        if (first < 0)
            first = slot;
        credited++;
    }
    return first;
}

void doubleplaycall(int flags)
{
    const uint8_t *play = FLOW_Play();
    bool big = battingswing() > DP_BIGSWING && play[PLAY_INNING] > 3;
    if (flags & CALL_PLAY) {
        FLOW_Announce(12, "PlayDoublePlay");
        PBP_PlayDoublePlay(big ? 1 : 0);
    }
    // The fielders' credit is the scorer's, said or not.
    int first = creditdoubleplay();
    if (!(flags & CALL_DETAIL))
        return;
    FLOW_Announce(18, "DoublePlay");
    // The detail: outs now (three, the inning is over), a ball of contact
    // kind 3, the fielding slot that started it (second baseman 3,
    // shortstop 4 have their own calls), the runner from third out; the
    // fifth value (a call of its own) is not used here.
    if (big)
        PBP_DoublePlay();
    else
        PBP_DoublePlayDetail(play[PLAY_OUTS], play[PLAY_CONTACTKIND] == 3 ? 1 : 0, first,
                             isout(gamestate.runners[3]) ? 1 : 0, 0);
}

// The single's detail: a runner now on second with the game close late
// (3 tied, 2 a run apart), else 4 tied, 1 a run apart from the middle of
// the game on, else 0.
int singledetail(void)
{
    const GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    int inning = play[PLAY_INNING], innings = play[PLAY_INNINGS];
    int margin = battingmargin();
    bool tied = margin == 0, close = margin >= -1 && margin <= 1;
    const ACTORSTRUCT *first = g.runners[1];
    bool onsecond = first != nullptr && !RULES_IsOut(first) && first->basereached == BASE_SECOND &&
                    g.runners[2] == nullptr && g.runners[3] == nullptr;
    if (onsecond && inning >= innings - 2 && close)
        return tied ? 3 : 2;
    if (tied)
        return 4;
    if (close && 2 * inning >= innings)
        return 1;
    return 0;
}

void offensivecall(bool error)
{
    const GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    int kind = play[PLAY_CONTACTKIND];
    const ACTORSTRUCT *first = g.runners[1];
    bool moved = first != nullptr && !RULES_IsOut(first) &&
                 (first->basereached == BASE_SECOND || first->basereached == BASE_THIRD);
    if ((getrandom() & 3) == 0 && !error && (kind == 2 || kind == 3) && moved) {
        FLOW_Announce(18, "PostPlayHitNRun");
        PBP_PostPlayHitNRun(1, play[PLAY_OUTS]);
        return;
    }
    bool trailing = battingmargin() < 0;
    bool turning = play[PLAY_INNING] >= 4 && trailing;
    if (play[PLAY_HOMERUN]) {
        FLOW_Announce(18, "GoodHittingComment");
        PBP_GoodHittingComment(trailing ? 1 : 0);
        return;
    }
    switch (g.batter->basereached) {
    case BASE_FIRST:
        if (turning && battingswing() > HIT_BIGSWING) {
            FLOW_Announce(18, "GoodHittingComment");
            PBP_GoodHittingComment(1);
        } else {
            // The single by its contact kind (1 to 3 have remarks) and the
            // detail of the game situation 0 to 4.
            FLOW_Announce(18, "PlaySingleOffensive");
            PBP_PlaySingleOffensive(kind, singledetail());
        }
        break;
    case BASE_SECOND:
        if (error)
            break;
        if (turning && battingswing() > DOUBLE_BIGSWING) {
            FLOW_Announce(18, "GoodHittingComment");
            PBP_GoodHittingComment(1);
        } else {
            // Contact kind 2 and off the wall; the third value has no
            // source in the play and stays 0.
            FLOW_Announce(18, "PlayDoubleComment");
            PBP_PlayDoubleComment(kind == 2 ? 1 : 0, g.ball.touchedWall, 0);
        }
        break;
    case BASE_THIRD:
        if (!error) {
            // Both values clear: the plain triple remarks.
            FLOW_Announce(18, "PlayTripleComment");
            PBP_PlayTripleComment(0, 0);
        }
        break;
    default:
        break;
    }
}

// A ball put in play that the fielders did not choose their man on.
void battedballcall(int flags)
{
    GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    ACTORSTRUCT *b = g.batter;
    bool batterout = isout(b);
    if (play[PLAY_SWINGKIND] == 3) {
        bool advanced = rulesplay.runneradvanced != 0;
        if (batterout && !advanced)
            return;
        FLOW_Announce(12, "PlayBuntComment");
        PBP_PlayBuntComment(scored(g.runners[3]) ? 2 : batterout ? 0 : 1);
        return;
    }
    if (batterout || play[PLAY_OUTS] >= 3)
        return;
    bool error = play[PLAY_PBPGATE] != 0;
    if (error) {
        ACTORSTRUCT *f = FLOW_FielderInSlot(play[PLAY_ERRORSLOT]);
        int errors = f != nullptr ? STATS_GetActorStat(f, 0, 1, 24) : 0;
        FLOW_Announce(12, "PlayErrorComment");
        PBP_PlayErrorComment(errors + 1, FLOW_PlayerId(f), play[PLAY_PBPGATE] == 2 ? 1 : 0);
        return;
    }
    if (flags & CALL_PLAY) {
        // The call is the announcer's own unless a long ball or a home run
        // was called; the hit is the base the batter reached, the runs the
        // runner slots that came home (booked only after this comment).
        int side = FLOW_BattingSide(), home = 0;
        for (int k = 0; k < 4; k++)
            if (scored(g.runners[k]))
                home++;
        bool ordinary = !play[PLAY_HOMERUN] && !play[PLAY_LONGBALLCALL];
        FLOW_Announce(12, "PlayHitComment");
        PBP_PlayHitComment(ordinary ? 1 : 0, FLOW_PlayerId(b), 0, FLOW_ClubOf(side), b->basereached & 15, home, 0);
    }
    if (flags & CALL_DETAIL)
        offensivecall(error);
}

} // namespace

void FLOW_PlayComment(int outs, int runs)
{
    GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    int flags = play[PLAY_COMMENTFLAGS];
    if (outs == 1 && runs == 0 && getrandom() % 6 == 0) {
        int margin = battingmargin();
        if (play[PLAY_INNING] > 3 && margin < 3 && margin > -3) {
            FLOW_Announce(19, "GoodPlayExecutionComment");
            PBP_GoodPlayExecutionComment(battingswing() > 0 && margin == 2 ? 1 : 0);
        }
    } else if (outs == 2) {
        doubleplaycall(flags);
        return;
    } else if (outs == 3) {
        FLOW_Announce(12, "PlayTriplePlay");
        PBP_PlayTriplePlay();
        return;
    }
    bool inplay = play[PLAY_CONTACTKIND] != 0 && !play[PLAY_FOULBALL];
    if (inplay && !play[PLAY_FIELDERSCHOICE] && g.batter != nullptr)
        battedballcall(flags);
}
