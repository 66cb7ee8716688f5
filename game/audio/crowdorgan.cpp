// The ballpark's music: the organ's figures between pitches, air horns
// after big moments, the chant, the users' cue buttons, and the music clips
// and public-address announcements loaded in the background one at a time.
#include <cstdio>

#include "game/audio/crowd.h"
#include "game/records/install.h"
#include "lib/cmn/random.h"

const int32_t CROWD_ORGANTABLE[10] = {3, 2, 2, 6, 4, 1, 5, 5, 2, 3};
const int32_t CROWD_ORGANKEYS[3] = {56, 60, 63};

int32_t CROWD_OrganKey(void)
{
    int32_t index = CROWD_WeightedPickRow(CROWD_ORGANTABLE, 0);
    return CROWD_ORGANKEYS[index < 3 ? index : 2];
}

// A delay between bounds that shrink as the crowd gets louder: (quietlow,
// quiethigh) at a silent crowd, (loudlow, loudhigh) at a full one.
static int32_t crowddelay(int32_t quietlow, int32_t quiethigh, int32_t loudlow, int32_t loudhigh)
{
    return CROWD_RandomRange(loudlow + (quietlow - loudlow) * Q() / 512, loudhigh + (quiethigh - loudhigh) * Q() / 512);
}

static void organnoteat(int32_t ticks, int32_t key)
{
    CROWD_Schedule(ticks, CROWD_PlayNote, key, CROWD_ORGANPATCH, 0);
}

int32_t CROWD_OrganRepeat(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_PlayNote(60, CROWD_ORGANPATCH);
    static const int32_t bounds[3][2] = {{20, 25}, {40, 45}, {60, 65}};
    for (const auto &b : bounds)
        if (CROWD_Random(4) != 0)
            organnoteat(CROWD_RandomRange(b[0], b[1]), 60);
    return 0;
}

int32_t CROWD_OrganMelody(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_PlayNote(56, CROWD_ORGANPATCH);
    if (CROWD_Random(4) != 0) {
        if (getpresentationrandom() & 1)
            organnoteat(crowddelay(40, 50, 30, 35), CROWD_OrganKey());
        else
            organnoteat(crowddelay(60, 75, 45, 50), CROWD_OrganKey());
    }
    if ((getpresentationrandom() & 3) != 0)
        organnoteat(crowddelay(80, 90, 60, 65), CROWD_OrganKey());
    if ((getpresentationrandom() & 3) != 0) {
        organnoteat(crowddelay(115, 125, 85, 90), CROWD_OrganKey());
        if (getpresentationrandom() & 1)
            organnoteat(crowddelay(155, 165, 115, 120), CROWD_OrganKey());
    }
    return 0;
}

int32_t CROWD_OrganLoop(int32_t, int32_t)
{
    CROWDHOLD hold;
    if ((CROWD_RandomValue() & 3) != 0)
        CROWD_OrganMelody();
    else
        CROWD_OrganRepeat();
    return CROWD_RandomRange(1600 + 16400 * Q() / 512, 12000 + 12000 * Q() / 512);
}

int32_t CROWD_Horns(int32_t, int32_t)
{
    CROWDHOLD hold;
    static const int32_t gaps[3] = {23, 45, 85};
    int32_t n = CROWD_RandomRange(5, 8), t = 0;
    for (int32_t i = 0; i < n; i++) {
        if ((getpresentationrandom() & 3) == 0) {
            CROWD_Schedule(t, CROWD_HornBlast, 0, 0, 0);
            t += 30;
        } else {
            t += gaps[CROWD_Random(3)];
            CROWD_Schedule(t, CROWD_HornNote, t, 0, 0);
        }
    }
    return 0;
}

// A horn at a key a little above the crowd's; the note leaves its key in
// the crowd's definition.
static int32_t horn(int32_t patch)
{
    crowdstate.playdef.key = (int8_t)CROWD_RandomRange(61, 64);
    crowdstate.playdef.patch = patch;
    crowdstate.playdef.volume = (int8_t)CROWD_Scale(20, CROWD_CrowdSetting());
    crowdstate.lastvoice = crowdhost->play(&crowdstate.playdef);
    return crowdstate.lastvoice;
}

int32_t CROWD_HornNote(int32_t ticks, int32_t)
{
    CROWDHOLD hold;
    int32_t voice = horn(CROWD_HORNPATCH);
    CROWD_Schedule(ticks, CROWD_FadeOutAction, voice, 10, 1);
    return 0;
}

int32_t CROWD_HornBlast(int32_t, int32_t)
{
    CROWDHOLD hold;
    horn(CROWD_HORNBLASTPATCH);
    crowdstate.playdef.key = 60;
    return 0;
}

int32_t CROWD_Chant(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWD_PlayPatch(-1, CROWD_CHANTPATCH);
    CROWD_Schedule(1400, CROWD_EndChant, crowdstate.lastvoice, 0, 1);
    CROWD_Schedule(CROWD_RandomRange(100, 300), CROWD_SetSection, -1, 0, 0);
    CROWD_Schedule(CROWD_RandomRange(500, 700), CROWD_SetSection, -1, 0, 0);
    return 0;
}

int32_t CROWD_EndChant(int32_t voice, int32_t)
{
    CROWDHOLD hold;
    crowdhost->rampvol(voice, 600, SND_AUTO_STOP);
    return 0;
}

void CROWD_UserCue1(void)
{
    CROWD_PlayPatchSteady(127, CROWD_ORGANPATCH);
}

void CROWD_UserCue2(void)
{
    CROWDHOLD hold;
    CROWD_PlayNote(CROWD_OrganKey(), CROWD_ORGANPATCH);
}

void CROWD_UserCue3(void)
{
    CROWDHOLD hold;
    int32_t key = CROWD_RandomRange(61, 64);
    CROWD_PlayNote(key, (getpresentationrandom() & 3) == 0 ? CROWD_HORNBLASTPATCH : CROWD_HORNPATCH);
}

// ---------------------------------------------------------------- clips

static const char *const WALKUPSTEMS[] = {
    // country (19)
    "CNTRY01", "CNTRY02", "CNTRY03", "CNTRY04", "CNTRY05", "CNTRY06", "CNTRY07", "CNTRY08", "CNTRY09", "CNTRY10",
    "CNTRY11", "CNTRY12", "CNTRY13", "CNTRY14", "CNTRY15", "CNTRY16", "CNTRY17", "CNTRY16", "CNTRY17",
    // dance (13)
    "DANCE01", "DANCE02", "DANCE03", "DANCE04", "DANCE05", "DANCE06", "DANCE07", "DANCE08", "DANCE09", "DANCE10",
    "DANCE11", "DANCE12", "DANCE13",
    // grunge (9)
    "GRUNG01", "GRUNG02", "GRUNG03", "GRUNG04", "GRUNG05", "GRUNG06", "GRUNG07", "GRUNG08", "GRUNG09",
    // hip hop (9)
    "HPHOP01", "HPHOP02", "HPHOP03", "HPHOP04", "HPHOP05", "HPHOP06", "HPHOP07", "HPHOP08", "HPHOP09",
    // latin (2)
    "LATIN02", "LATIN03",
    // pop (6)
    "POP01", "POP02", "POP03", "POP04", "POP05", "POP06",
    // rock (16)
    "ROCK01", "ROCK02", "ROCK03", "ROCK04", "ROCK05", "ROCK06", "ROCK07", "ROCK08", "ROCK09", "ROCK10", "ROCK11",
    "ROCK15", "ROCK12", "ROCK13", "ROCK14", "ROCK16",
};

// Where each genre's list starts in the table above and how long it is, by
// the genre number of the player card: country, rock, hip hop, dance,
// latin, grunge, pop.
static const int32_t WALKUPGENRE[CROWD_WALKUPGENRES][2] = {
    {0, 19}, {58, 16}, {41, 9}, {19, 13}, {50, 2}, {32, 9}, {52, 6},
};
static const int32_t WALKUPALL = (int32_t)(sizeof WALKUPSTEMS / sizeof WALKUPSTEMS[0]);
static_assert(sizeof WALKUPSTEMS / sizeof WALKUPSTEMS[0] == 74, "74 walk-up clips");

const char *const CROWD_HOMERSTEMS[19] = {
    "HOMER01", "HOMER02", "HOMER03", "HOMER04", "HOMER05", "HOMER06", "HOMER07", "HOMER08", "HOMER09", "HOMER10",
    "HOMER11", "HOMER12", "HOMER13", "HOMER14", "HOMER15", "HOMER16", "HOMER17", "HOMER18", "HOMER19",
};
const char *const CROWD_RALLYSTEMS[4] = {"RALLY34", "RALLY35", "RALLY36", "RALLY37"};
static const char *const FIFTHSTEMS[2] = {"SPSHL05", "SPSHL06"};

int32_t CROWD_WalkUpList(int32_t genre, const char *const **stems)
{
    if (genre >= 0 && genre < CROWD_WALKUPGENRES) {
        *stems = WALKUPSTEMS + WALKUPGENRE[genre][0];
        return WALKUPGENRE[genre][1];
    }
    *stems = WALKUPSTEMS;
    return WALKUPALL;
}

// A voice handle names a sound only when it is not negative; a refused
// play must not be mistaken for a clip still playing.
static void keepannouncevoice(int32_t voice)
{
    if (voice >= 0)
        crowdstate.announcevoice = voice;
}

int32_t CROWD_LoadAnnouncerBank(const char *stem, int32_t directoryflag)
{
    CROWDHOLD hold;
    // A clip still playing is never cut off. (Only "still playing" counts:
    // an error from the library about the handle means nothing plays.)
    if (crowdhost->done(crowdstate.announcevoice) == 0)
        return -1;
    char path[512];
    snprintf(path, sizeof path, "%s\\Z%s.GEN", INSTALL_Directory(directoryflag == 1 ? INSTALLKEY_PA : INSTALLKEY_SFX),
             stem);
    return crowdhost->loadbankasync(path, 1) == 0 ? 1 : -1;
}

int32_t CROWD_PlayLoadedBank(int32_t patch, int32_t volume)
{
    CROWDHOLD hold;
    int32_t voice = crowdhost->playasyncbankpatch(patch, volume);
    if (voice > 0) {
        crowdstate.announcevoice = voice;
        crowdstate.announceretries = 0;
        return 0;
    }
    // Still loading: try again a fifth of a second later, for a while.
    if (crowdstate.announceretries++ > 40) {
        crowdstate.announceretries = 0;
        return 0;
    }
    return 20;
}

int32_t CROWD_AnnounceWithEcho(int32_t volume, int32_t)
{
    CROWDHOLD hold;
    int32_t voice = crowdhost->playasyncbankpatch(0, volume);
    if (voice > 0) {
        crowdstate.announcevoice = voice;
        CROWD_Schedule(15, CROWD_AnnounceEcho, 110, volume - 35, 1);
        CROWD_Schedule(20, CROWD_AnnounceEcho, 16, volume - 45, 1);
        crowdstate.announceretries = 0;
        return 0;
    }
    if (crowdstate.announceretries++ > 20) {
        crowdstate.announceretries = 0;
        return 0;
    }
    return 20;
}

int32_t CROWD_AnnounceEcho(int32_t pan, int32_t volume)
{
    CROWDHOLD hold;
    keepannouncevoice(crowdhost->playasyncbankecho(0, pan, CROWD_Scale(volume, CROWD_CrowdSetting())));
    return 0;
}

int32_t CROWD_PlayRallyBank(int32_t index, int32_t)
{
    CROWDHOLD hold;
    int32_t entry = index - CROWD_RALLYFIRST;
    if (entry < 0 || entry > 3)
        return 0;
    if (CROWD_LoadAnnouncerBank(CROWD_RALLYSTEMS[entry], 0) == 1)
        CROWD_Schedule(0, CROWD_PlayLoadedBank, 0, 127, 0);
    return 0;
}

void CROWD_WalkUpMusic(int32_t genre)
{
    CROWDHOLD hold;
    const char *const *stems;
    int32_t count = CROWD_WalkUpList(genre, &stems);
    if (CROWD_LoadAnnouncerBank(stems[CROWD_Random(count)], 0) == 1)
        CROWD_Schedule(200, CROWD_PlayLoadedBank, 0, 66, 1);
}

void CROWD_HomeRunMusic(void)
{
    CROWDHOLD hold;
    if (CROWD_LoadAnnouncerBank(CROWD_HOMERSTEMS[CROWD_Random(19)], 0) == 1)
        CROWD_Schedule(20, CROWD_PlayLoadedBank, 0, 90, 1);
}

void CROWD_FifthInningAnnouncement(void)
{
    CROWDHOLD hold;
    const char *stem = FIFTHSTEMS[CROWD_RandomRange(112, 114) - 112];
    // Only a clip whose load started is announced: otherwise the last clip
    // loaded would be played again, echoes and all.
    if (CROWD_LoadAnnouncerBank(stem, 1) == 1)
        CROWD_Schedule(0, CROWD_AnnounceWithEcho, 70, 0, 1);
}
