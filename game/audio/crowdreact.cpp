// The crowd's sounds and its reactions to the play: layered crowd patches
// now and over the next seconds, the held murmur, the roar after big
// moments, and the field and umpire effects of each game event.
#include "game/audio/crowd.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/sim/ball.h"
#include "game/records/gamestate.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"

// ---------------------------------------------------------------- helpers

static int home(void)
{
    // True while side 0 bats, the side this crowd cheers for. It is read afresh at each event, so
    // the same event turns from good news to bad when the sides change.
    return gamestate.play.b[PLAY_BATTINGSIDE] == 0;
}

static int derby(void)
{
    return gamesettings.gamemode == GAMEMODE_DERBY;
}

static int coin(void)
{
    return (getpresentationrandom() & 1) != 0;
}

static int oneinfour(void)
{
    // Both low bits must be 0, so this holds for one draw in four and its negation for three in
    // four. Each call uses up a draw.
    return (getpresentationrandom() & 3) == 0;
}

static void at(int32_t ticks, CROWDACTION action, int32_t argument1 = 0, int32_t argument2 = 0, int32_t keep = 0)
{
    // The handle is dropped, so an entry made here can later be cancelled only by its callback.
    // Without keep, a full queue may run it early to free its slot.
    CROWD_Schedule(ticks, action, argument1, argument2, keep);
}

// Plays the patch through the crowd's definition at the key it holds.
static int32_t startpatch(int32_t patch, int32_t volume)
{
    // The definition is shared by all sounds and only patch and volume are set here, so a caller
    // that changes the key must put it back. The caller also needs its own hold, as none is taken
    // here.
    crowdstate.playdef.patch = patch;
    crowdstate.playdef.volume = (int8_t)volume;
    // swellpair and CROWD_StartMurmur pick the voice up from lastvoice, so they must read it
    // before another patch starts.
    crowdstate.lastvoice = crowdhost->play(&crowdstate.playdef);
    return crowdstate.lastvoice;
}

// ---------------------------------------------------------------- sounds

int32_t CROWD_LevelVolume(void)
{
    CROWDHOLD hold;
    // At level 320 this is 90 + 20 = 110, less 0 to 11, and then the crowd setting scales the
    // result. The random part keeps repeated patches from sounding equally loud.
    return CROWD_Scale(90 + crowdstate.level / 16 - CROWD_Random(12), CROWD_CrowdSetting());
}

// Volume -1 is the level volume, already scaled: scaling the -1 itself would
// leave a quiet crowd silent.
static int32_t crowdvolume(int32_t volume, int32_t setting)
{
    // For -1 the setting passed in is not used: an effect played at -1 follows the crowd's level
    // and the crowd setting.
    return volume == -1 ? CROWD_LevelVolume() : CROWD_Scale(volume, setting);
}

int32_t CROWD_PlayPatch(int32_t volume, int32_t patch)
{
    CROWDHOLD hold;
    int32_t voice = startpatch(patch, crowdvolume(volume, CROWD_CrowdSetting()));
    // The bend climbs with the level, from 17 to 32 at level 0 up to 48 to 63 at level 511, so a
    // livelier crowd sounds higher.
    crowdhost->pitchbend(voice, 32 + crowdstate.level / 16 - CROWD_Random(16));
    // These functions double as queue actions, where the result is the next countdown; 0 ends the
    // entry after one run.
    return 0;
}

// Sets no bend of its own, so the voice keeps the one in the definition and the pitch does not
// wander with the level.
int32_t CROWD_PlayPatchSteady(int32_t volume, int32_t patch)
{
    CROWDHOLD hold;
    startpatch(patch, crowdvolume(volume, CROWD_CrowdSetting()));
    return 0;
}

int32_t CROWD_PlayEffect(int32_t volume, int32_t patch)
{
    CROWDHOLD hold;
    startpatch(patch, crowdvolume(volume, CROWD_EffectsSetting()));
    return 0;
}

int32_t CROWD_PlayNote(int32_t key, int32_t patch)
{
    CROWDHOLD hold;
    crowdstate.playdef.key = (int8_t)key;
    crowdstate.playdef.bend = 64;
    startpatch(patch, CROWD_Scale(CROWD_RandomRange(24, 40), CROWD_CrowdSetting()));
    // Later patches play at whatever key the definition holds, so the note's key must not stay
    // behind. The bend is left at 64.
    crowdstate.playdef.key = 60;
    return 0;
}

int32_t CROWD_SetSection(int32_t section, int32_t)
{
    CROWDHOLD hold;
    // Section -1 follows the level: 200 gives 3 and 511 gives 7. Callers reach 8 only by asking
    // for it.
    crowdhost->crowdsection(section == -1 ? crowdstate.level / 64 : section);
    return 0;
}

// The voice is an argument fixed when the fade is scheduled; by the time it runs, lastvoice may
// belong to another patch.
int32_t CROWD_FadeOutAction(int32_t voice, int32_t ticks)
{
    CROWDHOLD hold;
    crowdhost->rampvol(voice, ticks, SND_AUTO_STOP);
    return 0;
}

int32_t CROWD_RampAction(int32_t voice, int32_t volume)
{
    CROWDHOLD hold;
    crowdhost->rampvol(voice, 40, volume);
    return 0;
}

int32_t CROWD_BendGlideAction(int32_t voice, int32_t step)
{
    CROWDHOLD hold;
    // Counter and bend live in crowdstate, so there is room for one glide at a time, and both must
    // be reset before it is scheduled.
    crowdstate.glidecounter++;
    crowdstate.glidebend -= step;
    // From bend 64 with step 8 the first three runs set 56, 48 and 40 and ask for the next tick;
    // the fourth ends the glide without touching the voice.
    if (crowdstate.glidecounter >= 4)
        return 0;
    crowdhost->pitchbend(voice, crowdstate.glidebend);
    return 1;
}

// ---------------------------------------------------------------- blocks

// The pair a block opens with: two patches at one volume.
static void pair(int32_t first, int32_t second, int32_t volume)
{
    CROWD_PlayPatch(volume, first);
    CROWD_PlayPatch(volume, second);
}

static void pairat(int32_t ticks, int32_t first, int32_t second, int32_t volume)
{
    // A volume of -1 is passed on as it is and worked out when the entry runs, so the sound
    // follows the level of that moment. Each call takes two queue slots.
    at(ticks, CROWD_PlayPatch, volume, first);
    at(ticks, CROWD_PlayPatch, volume, second);
}

// Coin flip between the pairs 15 and 16, and 17 and 18.
static void pair15or17(int32_t volume)
{
    if (coin())
        pair(15, 16, volume);
    else
        pair(17, 18, volume);
}

// Patches 5 and 6 rising from nothing to the volume over the ticks.
static void swellpair(int32_t volume, int32_t ticks)
{
    for (int32_t patch = 5; patch <= 6; patch++) {
        CROWD_PlayPatch(0, patch);
        // The ramp target goes straight to the host, so it has to be scaled here, unlike volumes
        // that pass through CROWD_PlayPatch.
        crowdhost->rampvol(crowdstate.lastvoice, ticks, CROWD_Scale(volume, CROWD_CrowdSetting()));
    }
}

int32_t CROWD_PlayPair5And6(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_SetSection(0);
    pair(5, 6, -1);
    return 0;
}

int32_t CROWD_SwellPair5And6(int32_t, int32_t)
{
    CROWDHOLD hold;
    swellpair(64, 100);
    return 0;
}

int32_t CROWD_SoftPair5And6(int32_t, int32_t)
{
    CROWDHOLD hold;
    swellpair(32, 150);
    return 0;
}

// Each patch draws its own delay, so the two rarely start together. The range moves from 1 to 10
// when Q() is 0 to 25 to 40 when it is 512.
int32_t CROWD_SchedulePair7And8(int32_t, int32_t)
{
    CROWDHOLD hold;
    for (int32_t patch = 7; patch <= 8; patch++)
        at(CROWD_RandomRange(1 + 24 * Q() / 512, 10 + 30 * Q() / 512), CROWD_PlayPatch, -1, patch);
    return 0;
}

int32_t CROWD_ReactSmall(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair(5, 6, -1);
    at(20, CROWD_SetSection, 8);
    return 0;
}

int32_t CROWD_ReactMedium(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair(5, 6, -1);
    CROWD_SchedulePair7And8();
    pairat(150, 7, 8, 50);
    // A louder crowd comes back later, which stretches the reaction: level 256 gives 225 ticks and
    // 511 gives 299. The level is the one at scheduling, not at the time of the sound.
    pairat(150 + 150 * crowdstate.level / 512, 5, 6, -1);
    if (oneinfour() && crowdstate.target > 380)
        at(CROWD_RandomRange(50, 100), CROWD_Horns);
    return 0;
}

int32_t CROWD_ReactBig(int32_t, int32_t)
{
    CROWDHOLD hold;
    // The section loop ends itself when it finds anything but 1 here, so the flag must still be
    // set 300 ticks from now. CROWDEVENT_BatterUp clears it.
    crowdstate.roar = 1;
    at(300, CROWD_RoarSectionLoop, 0, 0, 1);
    at(20, CROWD_PlayPatch, -1, 29);
    pair(9, 10, -1);
    at(CROWD_RandomRange(30 + 270 * Q() / 512, 70 + 270 * Q() / 512), CROWD_PlayPatch, -1, 5);
    at(CROWD_RandomRange(30 + 270 * Q() / 512, 70 + 270 * Q() / 512), CROWD_PlayPatch, -1, 6);
    // These two come back at a fixed 90 instead of the level volume, so the tail of the cheer
    // stays the same however far the level has dropped.
    at(CROWD_RandomRange(300, 330), CROWD_PlayPatch, 90, 6);
    at(CROWD_RandomRange(300, 330), CROWD_PlayPatch, 90, 5);
    if (coin())
        at(CROWD_RandomRange(100, 250), CROWD_Horns);
    return 0;
}

int32_t CROWD_Pairs5And6Twice(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_SetSection(0);
    pair(5, 6, -1);
    at(CROWD_Random(316), CROWD_PlayPatch, 40, 5);
    at(CROWD_Random(316), CROWD_PlayPatch, 40, 6);
    return 0;
}

int32_t CROWD_PlayPair11And12(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair(11, 12, 76);
    return 0;
}

int32_t CROWD_Pairs11And12Repeated(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair(11, 12, 76);
    pairat(216, 11, 12, 50);
    pairat(500, 11, 12, 50);
    CROWD_HoldMurmur();
    return 0;
}

int32_t CROWD_PlayPair15To18(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair15or17(-1);
    crowdhost->crowdlevel(1);
    CROWD_HoldMurmur();
    return 0;
}

int32_t CROWD_Pairs15To18(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair15or17(-1);
    pairat(50, 15, 16, 40);
    crowdhost->crowdlevel(1);
    CROWD_HoldMurmur();
    return 0;
}

// The same shape as CROWD_Pairs15To18, but with fixed volumes of 40 and 20, so an excited crowd
// does not make it louder.
int32_t CROWD_QuietPairs15To18(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair15or17(40);
    pairat(50, 15, 16, 20);
    crowdhost->crowdlevel(1);
    CROWD_HoldMurmur();
    return 0;
}

// The heaviest of these groups: no coin is tossed, 17 and 18 open it, and 15 and 16 follow twice,
// first at level volume and then at 40.
int32_t CROWD_Pairs17To15(int32_t, int32_t)
{
    CROWDHOLD hold;
    pair(17, 18, -1);
    pairat(50, 15, 16, -1);
    pairat(100, 15, 16, 40);
    CROWD_HoldMurmur();
    crowdhost->crowdlevel(1);
    return 0;
}

int32_t CROWD_StartMurmur(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_PlayPatch(-1, 14);
    // A value other than 0 here is what tells CROWD_HoldMurmur that the murmur is running; if the
    // host answered 0, the next hold would try again.
    crowdstate.murmur = crowdstate.lastvoice;
    return 0;
}

// Starts a murmur only when none is recorded, so reactions can call it freely without stacking
// copies of patch 14.
int32_t CROWD_HoldMurmur(int32_t, int32_t)
{
    CROWDHOLD hold;
    if (crowdstate.murmur == 0)
        CROWD_StartMurmur();
    return 0;
}

int32_t CROWD_StrikeCallEffect(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_PlayEffect(-1, coin() ? 35 : 37);
    return 0;
}

int32_t CROWD_ThirdStrikeEffect(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_PlayEffect(-1, coin() ? 41 : 40);
    return 0;
}

// ---------------------------------------------------------------- the roar

int32_t CROWD_RoarSectionLoop(int32_t, int32_t)
{
    CROWDHOLD hold;
    // Returning 0 takes the loop out of the queue. The flag is looked at only when the entry comes
    // due, so the loop lingers up to one interval after the flag is cleared.
    if (crowdstate.roar != 1)
        return 0;
    CROWD_SetSection(-1);
    return CROWD_RandomRange(30, 100);
}

// Works like CROWD_RoarSectionLoop but holds section 7 however far the level falls.
int32_t CROWD_RoarSection7Loop(int32_t, int32_t)
{
    CROWDHOLD hold;
    if (crowdstate.roar != 1)
        return 0;
    CROWD_SetSection(7);
    return CROWD_RandomRange(30, 100);
}

int32_t CROWD_StartSwell(int32_t, int32_t)
{
    CROWDHOLD hold;
    // The peak is set before the loop is queued, because each run lowers it: the first pair of
    // voices already aims at 125.
    crowdstate.swellpeak = 127;
    at(0, CROWD_SwellLoop, 9, 150, 1);
    return 0;
}

int32_t CROWD_SwellLoop(int32_t patch, int32_t ticks)
{
    CROWDHOLD hold;
    if (crowdstate.swellpeak > 21)
        crowdstate.swellpeak = crowdstate.swellpeak - 2 < 21 ? 21 : crowdstate.swellpeak - 2;
    CROWD_SwellVoice(patch, ticks);
    CROWD_SwellVoice(patch + 1, ticks);
    // A voice lasts about three times ticks, 450 here, and the next pair starts after 150 to 300,
    // so the swell has no gaps.
    return CROWD_RandomRange(ticks, 2 * ticks);
}

int32_t CROWD_SwellVoice(int32_t patch, int32_t ticks)
{
    CROWDHOLD hold;
    int32_t voice = startpatch(patch, 0);
    crowdhost->pitchbend(voice, CROWD_RandomRange(106, 126));
    crowdhost->rampvol(voice, ticks, CROWD_Scale(crowdstate.swellpeak - CROWD_Random(20), CROWD_CrowdSetting()));
    // Kept, because run early by a full queue it would cut the voice short while it is still
    // rising.
    at(2 * ticks, CROWD_FadeOutAction, voice, ticks, 1);
    return 0;
}

// Cancels the swell and the roar loops and lets the crowd settle with one
// last cheer.
static void cancelroar(void)
{
    // Fade-outs already queued are left alone, so voices in the middle of a swell still come to an
    // end. The flags are the caller's business.
    CROWD_CancelCallback(CROWD_SwellLoop);
    CROWD_CancelCallback(CROWD_RoarSection7Loop);
    CROWD_CancelCallback(CROWD_RoarSectionLoop);
    pair(9, 10, -1);
}

void CROWD_EndRoar(void)
{
    CROWDHOLD hold;
    cancelroar();
    crowdstate.homerunroar = 0;
}

// ---------------------------------------------------------------- events

// The three strengths of a reaction by the crowd's interest in the at-bat.
static void reactbyinterest(void)
{
    if (crowdstate.interest > 7)
        CROWD_ReactBig();
    else if (crowdstate.interest >= 4)
        CROWD_ReactMedium();
    else
        CROWD_ReactSmall();
}

// The horns at 420 when a coin flip says so and the crowd is excited.
static void hornsif(void)
{
    if (coin() && crowdstate.target > 380)
        at(420, CROWD_Horns);
}

void CROWDEVENT_BatterUp(void)
{
    CROWDHOLD hold;
    crowdstate.interest = CROWD_Interest();
    // Lets the section loops end at their next turn. homerunroar is not touched: a strike, a
    // recorded out or, in the derby, the next pitch ends that.
    crowdstate.roar = 0;
    CROWD_Excitement();
    const ACTORSTRUCT *batter = gamestate.batter;
    int32_t side = gamestate.play.b[PLAY_BATTINGSIDE];
    // These zeros are also the fallback: with no batter or no card, a home batter ends in case 1.
    int32_t r = 0, c = 0, genre = 0;
    if (batter != nullptr) {
        // The low five bits of lineupword go in as the index. The result is halved before it meets
        // the limits 3 and 6: a raw 8 gives 4, the middle column.
        r = STATS_Get(side, (int)(batter->lineupword & 31), 1, 12, 0) / 2;
        if (batter->card != nullptr) {
            c = PLAYERDB_CardField(batter->card, 14);
            genre = PLAYERDB_CardField(batter->card, 13);
        }
    }
    if (!home()) {
        if (c == 2) {
            at(400, CROWD_SoftPair5And6);
            at(400, CROWD_HoldMurmur);
        } else {
            at(500, CROWD_HoldMurmur);
        }
        at(CROWD_RandomRange(350, 450), CROWD_PlayPatch, 12, 13);
    } else {
        CROWD_WalkUpMusic(genre);
        // By the batter's standing with the crowd and his runs this game.
        int32_t column = r > 6 ? 0 : r <= 3 ? 1 : 2;
        // The columns do not run in order: 0 is r above 6, 1 is r up to 3, 2 is between. So c 2
        // with r 8 gives case 6, and c 1 with r 2 gives case 4.
        switch (c * 3 + column) {
        case 0:
            at(400, CROWD_PlayPair5And6);
            at(500, CROWD_ReactMedium);
            at(420, CROWD_Horns);
            break;
        case 1:
            at(400, CROWD_Pairs5And6Twice);
            break;
        case 2:
            at(400, CROWD_Pairs5And6Twice);
            at(500, CROWD_ReactSmall);
            hornsif();
            break;
        case 3:
            // The calls need not stand in time order, as the countdown decides: the pair at 400
            // sounds before this reaction at 500.
            at(500, CROWD_ReactBig);
            at(400, CROWD_PlayPair5And6);
            at(420, CROWD_Horns);
            break;
        case 4:
            at(400, CROWD_Pairs5And6Twice);
            at(500, CROWD_ReactSmall);
            hornsif();
            break;
        case 5:
            at(400, CROWD_Pairs5And6Twice);
            at(500, CROWD_ReactMedium);
            hornsif();
            break;
        case 6:
            at(500, CROWD_ReactBig);
            at(400, CROWD_PlayPair5And6);
            at(420, CROWD_Horns);
            at(CROWD_RandomRange(500, 600), CROWD_Chant, 0, 0, 1);
            break;
        case 7:
            at(400, CROWD_Pairs5And6Twice);
            at(500, CROWD_ReactMedium);
            at(420, CROWD_Horns);
            break;
        case 8:
            at(500, CROWD_ReactBig);
            at(400, CROWD_PlayPair5And6);
            at(420, CROWD_Horns);
            break;
        default: // class 3: the crowd does not know him
            break;
        }
    }
    at(500, CROWD_ResetTarget);
}

void CROWDEVENT_Swing(void)
{
    CROWD_PlayEffect(CROWD_RandomRange(86, 127), 53);
}

void CROWDEVENT_PitchRelease(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_Excitement();
    CROWD_PlayEffect(CROWD_RandomRange(96, 127), 55);
    // A break of 200 gives 5, 1000 gives 7 and 1771 gives 10. The cap keeps the whoosh at 80 and
    // the glide at 20 before scaling.
    int32_t v = 5 + 5 * (BALL_PitchBreak() - 200) / 1571;
    if (v > 10)
        v = 10;
    int32_t effects = CROWD_EffectsSetting();
    // The whoosh: one voice swells and fades, a second glides down in pitch.
    int32_t key = crowdstate.playdef.key;
    crowdstate.playdef.key = 60;
    int32_t whoosh = startpatch(30, 0);
    // The rise takes 40 ticks, so the voice peaks at 60, holds until 70 and is gone by 80. It is
    // scaled now, since CROWD_RampAction passes the volume on unchanged.
    at(20, CROWD_RampAction, whoosh, CROWD_Scale(8 * v, effects), 1);
    at(70, CROWD_FadeOutAction, whoosh, 10, 1);
    crowdstate.playdef.key = 57;
    int32_t glide = startpatch(31, 0);
    // Keys 60 and 57 are meant for these two voices only; the definition goes back to the key it
    // held before.
    crowdstate.playdef.key = (int8_t)key;
    crowdhost->rampvol(glide, 60, CROWD_Scale(v + 10, effects));
    crowdstate.glidecounter = 0;
    crowdstate.glidebend = 64;
    // Bends at 45, 46 and 47, near the end of the 60-tick rise, so the drop in pitch falls where
    // the voice is loudest.
    at(45, CROWD_BendGlideAction, glide, 8, 1);
    at(60, CROWD_FadeOutAction, glide, 10);
    // In the derby the next pitch closes the home run's roar; in a game a strike or a recorded out
    // does it.
    if (derby() && crowdstate.homerunroar)
        CROWD_EndRoar();
}

void CROWDEVENT_Ball(void)
{
    CROWDHOLD hold;
    const uint8_t *play = gamestate.play.b;
    int32_t balls = play[PLAY_BALLS], strikes = play[PLAY_STRIKES];
    if (balls < 4)
        at(200, CROWD_ResetTarget);
    else
        CROWD_Excitement();
    if (!home()) {
        // With the visitors batting, one first ball in eight starts the murmur. After that only
        // counts without a strike bring the pairs: half the time at two balls, each time at three.
        if (balls == 1 && (getpresentationrandom() & 7) == 0)
            CROWD_HoldMurmur();
        else if (balls == 2 && coin() && strikes == 0)
            CROWD_Pairs11And12Repeated();
        else if (balls == 3 && strikes == 0)
            CROWD_Pairs11And12Repeated();
    } else {
        // The home crowd's chances grow with the count: one in four at one ball, one in two at two
        // balls, certain at three.
        if (balls == 1 && oneinfour())
            CROWD_SwellPair5And6();
        else if (balls == 2 && coin())
            CROWD_PlayPair5And6();
        else if (balls == 3)
            CROWD_Pairs5And6Twice();
    }
}

void CROWDEVENT_Strike(void)
{
    CROWDHOLD hold;
    const uint8_t *play = gamestate.play.b;
    if (crowdstate.homerunroar)
        CROWD_EndRoar();
    int32_t strikes = play[PLAY_STRIKES];
    if (strikes < 3) {
        at(100, CROWD_StrikeCallEffect, 0, 0, 1);
        at(200, CROWD_ResetTarget);
    } else {
        CROWD_ThirdStrikeEffect();
        CROWD_Excitement();
    }
    // Only the second strike gets a crowd reaction here. The first has just its effect, and the
    // third leaves the reaction to the strikeout events.
    if (strikes != 2)
        return;
    if (!home()) {
        CROWD_SwellPair5And6();
    } else if (!oneinfour()) {
        // Without a swing, the nested draws give 3 in 16 for the repeated pairs, 9 in 16 for the
        // murmur and 4 in 16 for no reaction.
        if (play[PLAY_SWINGSTARTED])
            CROWD_QuietPairs15To18();
        else if (oneinfour())
            CROWD_Pairs11And12Repeated();
        else
            CROWD_HoldMurmur();
    }
}

void CROWDEVENT_StrikeoutLooking(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    // Read after CROWD_Excitement so that the choice below uses the target as this event leaves
    // it.
    int32_t t = crowdstate.target;
    if (home()) {
        if (t > 380)
            CROWD_Pairs17To15();
        else
            CROWD_Pairs15To18();
    } else if (t < 380) {
        CROWD_Pairs5And6Twice();
    } else if (t <= 440) {
        CROWD_ReactSmall();
    } else {
        CROWD_ReactMedium();
        if (coin())
            CROWD_PlayPatch(-1, 29);
    }
}

void CROWDEVENT_StrikeoutSwinging(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    int32_t t = crowdstate.target, s = crowdstate.interest;
    // A home strikeout is graded by the crowd's target, a visitor's by the interest stored when
    // the batter came up.
    if (home()) {
        int heads = coin();
        if (t < 380) {
            if (heads)
                CROWD_QuietPairs15To18();
            else
                CROWD_HoldMurmur();
        } else if (t <= 440) {
            if (heads)
                CROWD_QuietPairs15To18();
            else
                CROWD_Pairs15To18();
        } else {
            if (heads)
                CROWD_Pairs17To15();
            else
                CROWD_Pairs15To18();
        }
    } else if (s > 7) {
        CROWD_ReactBig();
    } else if (s >= 4) {
        CROWD_ReactMedium();
    } else {
        CROWD_Pairs5And6Twice();
    }
}

void CROWDEVENT_BigStrikeout(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (home())
        CROWD_Pairs5And6Twice();
    else
        CROWD_ReactSmall();
}

void CROWDEVENT_Walk(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (!home())
        CROWD_Pairs5And6Twice();
    else if (coin())
        CROWD_HoldMurmur();
    else
        CROWD_Pairs11And12Repeated();
}

void CROWDEVENT_HitByPitch(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    CROWD_PlayEffect(-1, 42);
    if (!home())
        CROWD_Pairs5And6Twice();
    else if (!oneinfour())
        CROWD_Pairs11And12Repeated();
    else
        CROWD_HoldMurmur();
}

void CROWDEVENT_Bunt(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (home()) {
        CROWD_ReactSmall();
        if (crowdstate.target > 380 && coin())
            CROWD_PlayPatch(-1, 29);
    } else {
        CROWD_SetSection(8);
        at(70, CROWD_PlayPair5And6);
    }
}

void CROWDEVENT_StealStart(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (home() && oneinfour())
        CROWD_Pairs5And6Twice();
}

// The batted ball's horizontal speed in whole miles per hour: one field unit
// a tick is 1/16 foot at 60 ticks a second, 2.5568 mph.
static int32_t hitmph(void)
{
    // Only the two horizontal parts count. Squaring 16.16 values gives 32 fraction bits, and the
    // root brings them back to 16.
    int64_t vx = gamestate.ball.velocity16[0], vz = gamestate.ball.velocity16[2];
    uint64_t squared = (uint64_t)(vx * vx + vz * vz);
    uint64_t length = 0; // 16.16, the integer square root
    for (uint64_t bit = 1ull << 62; bit != 0; bit >>= 2) {
        if (squared >= length + bit) {
            squared -= length + bit;
            length = (length >> 1) + bit;
        } else {
            length >>= 1;
        }
    }
    // Ten field units a tick are 655360 in 16.16 and give 25 after the fraction is cut, so that
    // hit falls in the band up to 27.
    return (int32_t)(length * 25568 / (10000ull * 65536));
}

void CROWDEVENT_BallHit(void)
{
    CROWDHOLD hold;
    // One reaction for each hit: the bounce, the missed catch and the missed dive all test this
    // flag, and the first of them to find it set clears it.
    crowdstate.hitflag = 1;
    CROWD_QuietReset();
    CROWD_Excitement();
    int32_t kind = gamestate.play.b[PLAY_CONTACTKIND];
    if (kind == 4) {
        CROWD_PlayEffect(100, 48);
    } else if (kind == 5) {
        CROWD_PlayEffect(100, 52);
    } else {
        int32_t h = hitmph();
        if (h <= 15)
            CROWD_PlayEffect(90, 49);
        else if (h <= 27)
            CROWD_PlayEffect(100, 49);
        else if (h <= 35)
            CROWD_PlayEffect(110, 49);
        else if (h <= 40)
            CROWD_PlayEffect(110, 51);
        else
            CROWD_PlayEffect(127, 51);
    }
    // Closes as many tenths of the gap to 511 as the interest says: target 311 with interest 5
    // gains 100. The division comes first, so a gap under 10 adds nothing.
    crowdstate.target += ((511 - crowdstate.target) / 10) * crowdstate.interest;
    if (crowdstate.target > 511)
        crowdstate.target = 511;
    // Tested before home(), so a derby hit gets the same build-up whichever side is marked as
    // batting.
    if (derby()) {
        CROWD_SetSection(8);
        at(50, CROWD_PlayPair5And6);
    } else if (home()) {
        if (crowdstate.interest > 7)
            CROWD_ReactMedium();
        else if (crowdstate.interest >= 4)
            CROWD_ReactSmall();
        else
            CROWD_SetSection(8);
        if (crowdstate.target > 380 && coin())
            CROWD_PlayPatch(40, 29);
    } else {
        CROWD_SetSection(8);
        CROWD_HoldMurmur();
    }
}

void CROWDEVENT_LongBall(void)
{
    CROWDHOLD hold;
    crowdstate.target = 511;
    if (home()) {
        CROWD_ReactMedium();
        // CROWD_ReactMedium does not set this flag, and the loop queued below would quit on its
        // first run without it.
        crowdstate.roar = 1;
        at(0, CROWD_RoarSection7Loop, 0, 0, 1);
    }
}

void CROWDEVENT_BallBounce(void)
{
    CROWDHOLD hold;
    if (!derby() && crowdstate.hitflag) {
        // Cleared for the visitors too, though they get no cheer, so a miss after the bounce stays
        // quiet as well.
        crowdstate.hitflag = 0;
        if (home())
            reactbyinterest();
    }
    CROWD_PlayEffect(CROWD_RandomRange(96, 127), 58);
}

void CROWDEVENT_BallHitWall(void)
{
    CROWD_PlayEffect(96, 47);
}

void CROWDEVENT_BallStopped(ACTORSTRUCT *)
{
    CROWD_PlayEffect(CROWD_RandomRange(64, 96), 54);
}

void CROWDEVENT_PlayReaction(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (!home())
        return;
    if (gamestate.play.b[PLAY_OUTS] == 2)
        CROWD_Pairs17To15();
    else
        CROWD_Pairs15To18();
}

void CROWDEVENT_Catch(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_Excitement();
    if (home())
        CROWD_ReactMedium();
    else
        CROWD_Pairs15To18();
}

void CROWDEVENT_CatchMissed(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_Excitement();
    // If the ball bounced first, the flag is spent and the miss only moves the crowd's excitement.
    if (!crowdstate.hitflag)
        return;
    crowdstate.hitflag = 0;
    if (home()) {
        if (gamestate.play.b[PLAY_CONTACTKIND] != 4)
            CROWD_QuietPairs15To18();
    } else {
        reactbyinterest();
    }
}

void CROWDEVENT_DiveMissed(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_Excitement();
    if (!crowdstate.hitflag)
        return;
    crowdstate.hitflag = 0;
    if (home())
        CROWD_Pairs15To18();
    else
        CROWD_ReactMedium();
}

void CROWDEVENT_FielderGrab(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_Excitement();
}

void CROWDEVENT_Throw(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_PlayEffect(CROWD_RandomRange(96, 127), 55);
}

void CROWDEVENT_PlayerCollide(void)
{
    logmessage(&debugchannel, LOG_DEBUGLEVEL, "CROWDEVENT_PlayerCollide...\n");
    CROWD_PlayEffect(CROWD_RandomRange(48, 64), 46);
}

void CROWDEVENT_RunnerSlide(void)
{
    CROWD_PlayEffect(CROWD_RandomRange(64, 96), 44);
}

void CROWDEVENT_RunScores(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (home()) {
        // Uses the interest stored at CROWDEVENT_BatterUp. Setting homerunroar as well lets the
        // next strike or recorded out end the loops started here.
        if (crowdstate.interest == 10) {
            crowdstate.homerunroar = 1;
            crowdstate.roar = 1;
            at(0, CROWD_RoarSection7Loop, 0, 0, 1);
            at(0, CROWD_StartSwell, 0, 0, 1);
        }
        CROWD_ReactMedium();
    } else {
        CROWD_HoldMurmur();
        at(0, CROWD_PlayPatch, CROWD_RandomRange(32, 48), 13);
    }
}

// The out effect and its reaction, at most once in 50 ticks across tags,
// tag-outs, pickoff outs and recorded outs. 1 when it played.
static int outgate(void)
{
    // A refused call leaves the stamp alone, so a run of calls cannot keep the gate shut: after an
    // effect at tick 1000, tick 1050 is refused and 1051 plays.
    if (crowdqueue.tickcount - crowdstate.lastouteffect <= 50)
        return 0;
    at(100, CROWD_PlayEffect, -1, 41);
    crowdstate.lastouteffect = crowdqueue.tickcount;
    return 1;
}

// An out made on the bases: the crowd stirs, and (at most once in half a
// second) the home crowd holds its murmur (when asked) and cheers in the
// pairs given, or the visitors' fans react.
static void outonthebases(int32_t (*homepairs)(int32_t, int32_t), int murmur)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    if (!outgate())
        return;
    if (home()) {
        // Both pair actions passed in hold the murmur themselves at their end, so this only
        // decides whether it starts before the pairs.
        if (murmur)
            CROWD_HoldMurmur();
        homepairs(0, 0);
    } else {
        CROWD_ReactMedium();
    }
}

void CROWDEVENT_TagPlay(void)
{
    outonthebases(CROWD_Pairs15To18, 1);
}

void CROWDEVENT_TagOut(void)
{
    outonthebases(CROWD_Pairs17To15, 1);
}

void CROWDEVENT_PickoffOut(void)
{
    outonthebases(CROWD_Pairs15To18, 0);
}

void CROWDEVENT_OutRecorded(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    // Stands before the gate, so the roar ends even when a tag a moment earlier has already used
    // up the out effect.
    if (crowdstate.homerunroar)
        CROWD_EndRoar();
    if (!outgate())
        return;
    if (home()) {
        if (!oneinfour()) {
            if (crowdstate.target <= 380)
                CROWD_Pairs15To18();
            else
                CROWD_Pairs17To15();
        }
        // Outside the draw above, so the murmur holds even in the one case in four without pairs.
        CROWD_HoldMurmur();
    } else {
        CROWD_ReactMedium();
    }
}

void CROWDEVENT_PickoffCall(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    // Has its own stamp, apart from the out gate, so a pickoff call does not silence the out that
    // follows it.
    if (crowdqueue.tickcount - crowdstate.lastumpirecall <= 50)
        return;
    crowdstate.lastumpirecall = crowdqueue.tickcount;
    if (home())
        CROWD_ReactSmall();
    else
        CROWD_HoldMurmur();
}

void CROWDEVENT_HomeRun(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_Excitement();
    if (!home()) {
        CROWD_Pairs17To15();
        return;
    }
    at(50, CROWD_StartSwell, 0, 0, 1);
    // Marks the roar as a home run's, which is what later events test before they call
    // CROWD_EndRoar.
    crowdstate.homerunroar = 1;
    if (!oneinfour())
        CROWD_HomeRunMusic();
    else
        at(CROWD_RandomRange(600, 800), CROWD_Chant, 0, 0, 1);
    pairat(500, 9, 10, -1);
    pairat(700, 5, 6, -1);
    pairat(933, 6, 5, 90);
    // The last cheer moves with the level: 1000 ticks at level 256 and 1498 at 511, so an excited
    // crowd goes on longer.
    pairat(500 + 1000 * crowdstate.level / 512, 5, 6, -1);
    if (crowdstate.target > 400)
        CROWD_Horns();
}

void CROWDEVENT_DerbyHomeRun(void)
{
    CROWDHOLD hold;
    // The previous home run's loops must go before a new swell is queued, or two would run side by
    // side. The flag needs no clearing, as it is set again below.
    if (crowdstate.homerunroar)
        cancelroar();
    at(50, CROWD_StartSwell, 0, 0, 1);
    crowdstate.homerunroar = 1;
    if (!oneinfour())
        CROWD_ReactBig();
    else
        CROWD_ReactMedium();
}

void CROWDEVENT_IntroCheer(void)
{
    CROWDHOLD hold;
    CROWD_Pairs5And6Twice();
    at(250, CROWD_Pairs5And6Twice);
}

void CROWDEVENT_PlayBall(void)
{
    CROWDHOLD hold;
    CROWD_Pairs5And6Twice();
    CROWD_PlayEffect(127, 51);
    CROWD_Excitement();
}

void CROWDEVENT_HalfInningOver(void)
{
    CROWDHOLD hold;
    CROWD_Excitement();
    CROWD_ReactSmall();
    if (gamestate.play.b[PLAY_INNING] == 5)
        CROWD_FifthInningAnnouncement();
}

void CROWDEVENT_Fireworks(void)
{
    CROWDHOLD hold;
    CROWD_PlayEffect(100, 59);
    at(11, CROWD_PlayEffect, 72, 59);
}

// The cue handlers ignore their arguments: the cue alone picks the sound, whoever is moving.
void CROWDEVENT_MotionCue1(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_PlayEffect(CROWD_RandomRange(69, 127), 57);
}

void CROWDEVENT_MotionCue7(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
    CROWD_PlayEffect(32, 44);
}

void CROWDEVENT_MotionCue28(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
    // Plays patch 58 like CROWDEVENT_MotionCue92, but at key 86 instead of 80, so the two cues
    // differ in pitch. As a note it follows the crowd setting, not the effects setting.
    CROWD_PlayNote(86, 58);
}

void CROWDEVENT_MotionCue57(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
    CROWD_PlayEffect(64, 58);
}

void CROWDEVENT_MotionCue83(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
    CROWD_PlayEffect(62, 58);
}

void CROWDEVENT_MotionCue92(int32_t, ACTORSTRUCT *, MOTIONSTATESTRUCT *)
{
    CROWD_PlayNote(80, 58);
}

void CROWDEVENT_UmpireCall(void)
{
    CROWD_PlayEffect(75, 34);
}

// This handler and the three after it do nothing, so their events leave the crowd's sounds, target
// and flags as they are.
void CROWDEVENT_NonHitOther(void)
{
}

void CROWDEVENT_AfterPlay(void)
{
}

void CROWDEVENT_RunnerReachedBase(void)
{
}

void CROWDEVENT_WorldSeriesWin(void)
{
}
