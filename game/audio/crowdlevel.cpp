// The crowd's level and excitement, and its life cycle from loading the
// crowd files before a game to releasing them after it.
#include <atomic>
#include <cstdint>
#include <string>

#include "game/audio/crowd.h"
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"

// Until a game's crowd is set up (and again after it is freed) the crowd's
// definition names no bank, so a cue from a menu's figure plays nothing.
CROWDSTATESTRUCT crowdstate = {{0, -1, 60, -1, 64, -1, 64, -1, 0, 0, 0}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, -1};

static void addcrowdtimer(TIMERFUNC function)
{
    addwintimer(function);
}

static void removecrowdtimer(TIMERFUNC function)
{
    removewintimer(function);
}

const CROWDHOSTSTRUCT crowdhostlibrary = {
    SNDplay,        SNDpitchbend,     SNDrampvol,         SNDdone,
    SNDmastervol,   SNDcrowdinit,     SNDcrowdstart,      SNDcrowdsection,
    SNDcrowdlevel,  SNDcrowdvol,      SNDcrowdfadeout,    SNDcrowdfadein,
    SNDcrowdrestore, SOUND_AddBank,   SNDbankremove,      SOUND_MainBank,
    SOUND_LoadBankAsync, SOUND_PlayAsyncBankPatch, SOUND_PlayAsyncBankEcho, SOUND_FreeAsyncBank,
    addcrowdtimer,  removecrowdtimer,
};
const CROWDHOSTSTRUCT *crowdhost = &crowdhostlibrary;

int32_t CROWD_Scale(int32_t volume, int32_t setting)
{
    return (int32_t)(((int64_t)volume * setting + 32768) >> 16);
}

int32_t CROWD_CrowdSetting(void)
{
    return SOUND_Volume(soundoptions.crowd);
}

int32_t CROWD_EffectsSetting(void)
{
    return SOUND_Volume(soundoptions.effects);
}

// The inning and the innings of the game, never below 1 (a cleared block
// must not divide by zero).
static int32_t inning(void)
{
    int32_t i = gamestate.play.b[PLAY_INNING];
    return i < 1 ? 1 : i;
}

static int32_t innings(void)
{
    int32_t n = gamestate.play.b[PLAY_INNINGS];
    return n < 1 ? 1 : n;
}

// The published view in one word (flow state, inning, innings: a byte
// each), so the timer never sees an inning of one frame with the innings
// of another.
static std::atomic<uint32_t> publishedgame{0x010100};

void CROWD_PublishGame(void)
{
    publishedgame.store((uint32_t)gamestate.flowstate | (uint32_t)inning() << 8 | (uint32_t)innings() << 16);
}

CROWDGAMEVIEWSTRUCT CROWD_PublishedGame(void)
{
    uint32_t word = publishedgame.load();
    return {(int32_t)(word & 0xFF), (int32_t)(word >> 8 & 0xFF), (int32_t)(word >> 16 & 0xFF)};
}

void CROWD_QuietReset(void)
{
    CROWDHOLD hold;
    crowdstate.lastactivity = crowdstate.leveltick;
    crowdstate.quietflag = 0;
}

void CROWD_Init(void)
{
    CROWD_PublishGame();
    {
        CROWDHOLD hold;
        SNDplaysetdef(&crowdstate.playdef);
        crowdstate.playdef.bank = (int8_t)crowdhost->mainbank();
        crowdqueue.tickcount = 0;
        crowdqueue.paused = 0;
        crowdstate.quietflag = 0;
        crowdstate.level = 0;
        crowdstate.target = 0;
        CROWD_ClearQueue();
        crowdstate.leveltick = crowdqueue.tickcount;
        crowdstate.lastactivity = crowdqueue.tickcount;
    }
    // Outside the crowd lock: the timer's thread holds its own lock while it
    // waits for ours.
    crowdhost->addtimer(CROWD_TimerTick);

    CROWDHOLD hold;
    CROWD_SeedRandom(getpresentationrandom());
    // Blocks still held from a game that was not freed are let go first.
    if (crowdstate.bankdata != nullptr)
        freememadr(crowdstate.bankdata);
    if (crowdstate.crowddata != nullptr)
        freememadr(crowdstate.crowddata);
    std::string bankpath = INSTALL_SfxPath("zsndcrwd.gen"), ambiencepath = INSTALL_SfxPath("zcrowd.orc");
    crowdstate.bankdata = loadfile(bankpath.c_str(), 0x10);
    crowdstate.crowddata = loadfile(ambiencepath.c_str(), 0);
    // A missing file leaves its pointer empty; the library refuses the
    // empty bank and ambience, and the game goes on without them. The log
    // names the file: the ballpark is quiet for a reason.
    crowdstate.crowdbank = -1;
    int bank = -1;
    int added = crowdhost->bankadd(&bank, crowdstate.bankdata,
                                   crowdstate.bankdata != nullptr ? blocksize(crowdstate.bankdata) : 0);
    if (added >= 0)
        crowdstate.crowdbank = bank;
    if (crowdstate.bankdata == nullptr)
        logmessage(nullptr, 0, "CROWD_Init - CROWD BANK 'zsndcrwd.gen' %s: NO CROWD AMBIENCE\n",
                   filefault(bankpath.c_str()));
    else if (added < 0 && added != SND_ERR_NOTINIT)
        logmessage(nullptr, 0, "CROWD_Init - CROWD BANK 'zsndcrwd.gen' IS DAMAGED (%d): NO CROWD AMBIENCE\n", added);
    if (crowdstate.crowddata == nullptr)
        logmessage(nullptr, 0, "CROWD_Init - CROWD AMBIENCE 'zcrowd.orc' %s: NO CROWD AMBIENCE\n",
                   filefault(ambiencepath.c_str()));
}

void CROWD_StartGame(void)
{
    CROWD_PublishGame();
    CROWDHOLD hold;
    int32_t crowdsetting = CROWD_CrowdSetting();
    int attached = crowdhost->crowdinit(crowdstate.crowdbank, crowdstate.crowddata,
                                        crowdstate.crowddata != nullptr ? blocksize(crowdstate.crowddata) : 0);
    // Without sound, or with an ambience still attached, the record was not
    // looked at; any other refusal is the record's.
    if (crowdstate.crowddata != nullptr && attached < 0 && attached != SND_ERR_NOTINIT && attached != SND_ERR_STATE)
        logmessage(nullptr, 0, "CROWD_StartGame - CROWD AMBIENCE 'zcrowd.orc' IS DAMAGED (%d): NO CROWD AMBIENCE\n",
                   attached);
    crowdhost->crowdstart(127, 56);
    crowdhost->crowdvol(CROWD_Scale(56, crowdsetting));
    crowdstate.murmur = 0;
    crowdhost->crowdlevel(0);
    crowdhost->mastervol(127);

    CROWD_Excitement();
    crowdqueue.paused = 0;
    crowdstate.organcue = 0;
    crowdstate.interest = 1;
    crowdstate.homerunroar = 0;
    crowdstate.roar = 0;
    crowdstate.hitflag = 0;
    crowdstate.lastouteffect = crowdqueue.tickcount;
    crowdstate.lastumpirecall = crowdqueue.tickcount;
    crowdstate.announcevoice = 0;
    crowdstate.announceretries = 0;
    CROWD_Schedule(0, CROWD_LevelTick, 0, 0, 1);

    // The opening swell: one of two cues rising under the first cheer.
    int32_t first = CROWD_Random(2) != 0;
    CROWD_PlayPatchSteady(0, 23);
    int32_t opener = crowdstate.lastvoice;
    crowdhost->rampvol(opener, first ? 300 : 260, CROWD_Scale(96, crowdsetting));
    CROWD_Schedule(first ? 370 : 303, CROWD_PlayPatchSteady, 90, first ? 20 : 19, 0);
    CROWD_Schedule(500, CROWD_FadeOutAction, opener, 400, 1);

    CROWD_Schedule(380, CROWD_Pairs5And6Twice, 0, 0, 0);
    CROWD_Schedule(450, CROWD_Horns, 0, 0, 0);
    CROWD_Schedule(300, CROWD_OrganRepeat, 0, 0, 0);
    CROWD_Schedule(450, CROWD_OrganRepeat, 0, 0, 0);
    CROWD_Schedule(700, CROWD_PlayRallyBank, CROWD_RandomRange(41, 43), 0, 1);
    CROWD_Schedule(2000, CROWD_PlayRallyBank, CROWD_RandomRange(39, 41), 0, 1);
    CROWD_Schedule(CROWD_RandomRange(700, 12000), CROWD_OrganLoop, 0, 0, 1);
}

void CROWD_Update(void)
{
    CROWD_PublishGame();
}

int32_t CROWD_LevelTick(int32_t, int32_t)
{
    CROWDHOLD hold;
    crowdstate.leveltick = crowdqueue.tickcount;
    // Before the first state of the game has passed the crowd is never quiet.
    if (CROWD_PublishedGame().flowstate == FLOW_GAMESTART)
        crowdstate.lastactivity = crowdstate.leveltick;
    int32_t quiet = crowdstate.leveltick - crowdstate.lastactivity;
    if (quiet > 3000 && crowdstate.quietflag != 1) {
        CROWD_Schedule(0, CROWD_QuietWatch, 0, 0, 1);
        crowdstate.quietflag = 1;
    }
    if (crowdstate.murmur != 0 && quiet > 600) {
        crowdhost->rampvol(crowdstate.murmur, 800, SND_AUTO_STOP);
        crowdstate.murmur = 0;
    }
    // A target raised past the top by a reaction is held to the range
    // before the level walks to it.
    if (crowdstate.target < 0)
        crowdstate.target = 0;
    if (crowdstate.target > 511)
        crowdstate.target = 511;
    if (crowdstate.level < crowdstate.target) {
        crowdstate.level += 16;
        if (crowdstate.level > crowdstate.target)
            crowdstate.level = crowdstate.target;
        crowdhost->crowdlevel(crowdstate.level);
    } else if (crowdstate.level > crowdstate.target) {
        crowdstate.level -= 12;
        if (crowdstate.level < crowdstate.target)
            crowdstate.level = crowdstate.target;
        crowdhost->crowdlevel(crowdstate.level);
    }
    return 6;
}

int32_t CROWD_QuietWatch(int32_t, int32_t)
{
    CROWDHOLD hold;
    if (crowdstate.quietflag != 1)
        return 0;
    crowdstate.lastactivity = crowdstate.leveltick;
    return CROWD_RandomRange(4000, 6000);
}

void CROWD_Excitement(void)
{
    CROWDHOLD hold;
    const uint8_t *play = gamestate.play.b;
    int32_t i = inning(), n = innings(), base;
    switch (gamesettings.gamemode) {
    case GAMEMODE_EXHIBITION:
    case GAMEMODE_PLAYOFFS:
    case GAMEMODE_ALLSTAR:
        base = 160 + 80 * i / n;
        break;
    case GAMEMODE_SEASON:
        base = 160 * i / n;
        break;
    case GAMEMODE_SERIES:
    case GAMEMODE_DERBY:
        base = 240 + 80 * i / n;
        break;
    default:
        base = 320 * i / n;
        break;
    }
    if (base > 320)
        base = 320;
    int32_t t = base;
    if (gamestate.runners[1] != nullptr)
        t += 32;
    if (gamestate.runners[2] != nullptr)
        t += 32;
    if (gamestate.runners[3] != nullptr)
        t += 64;
    if (play[PLAY_BATTINGSIDE] == 0)
        t += 128;
    t += 16 * play[PLAY_STRIKES] + 16 * play[PLAY_OUTS];
    crowdstate.target = t > 511 ? 511 : t;
}

// A queue action on the timer thread (and called by the pause): the inning
// as published.
int32_t CROWD_ResetTarget(int32_t, int32_t)
{
    CROWDHOLD hold;
    CROWDGAMEVIEWSTRUCT game = CROWD_PublishedGame();
    int32_t t = 160 * game.inning / game.innings;
    crowdstate.target = t < 0 ? 0 : (t > 511 ? 511 : t);
    return 0;
}

// How much the crowd cares about the at-bat, by the home side's lead (rows)
// and the inning as if the game had nine (columns 1-9, then extra innings).
static const int8_t INTERESTTABLE[7][10] = {
    {2, 2, 2, 3, 3, 3, 4, 6, 7, 8},   // behind by 5 or more
    {2, 2, 2, 4, 4, 4, 5, 6, 7, 8},   // behind by 2 to 4
    {3, 3, 3, 5, 5, 5, 6, 7, 8, 9},   // behind by 1
    {3, 3, 3, 6, 6, 6, 7, 9, 10, 10}, // tied
    {3, 3, 3, 5, 5, 5, 7, 9, 9, 10},  // ahead by 1
    {3, 3, 3, 4, 4, 4, 5, 6, 7, 10},  // ahead by 2 to 4
    {2, 2, 2, 3, 3, 3, 4, 5, 6, 10},  // ahead by 5 or more
};

int32_t CROWD_Interest(void)
{
    CROWDHOLD hold;
    int32_t d = gamestate.runs[0] - gamestate.runs[1];
    int32_t row = d <= -5 ? 0 : d <= -2 ? 1 : d == -1 ? 2 : d == 0 ? 3 : d == 1 ? 4 : d <= 4 ? 5 : 6;
    int32_t m = inning() + 9 - innings();
    int32_t column = (m >= 1 && m <= 9) ? m - 1 : 9;
    return INTERESTTABLE[row][column];
}

void CROWD_Pause(void)
{
    CROWD_PublishGame(); // the target below is the inning's as it stands
    CROWDHOLD hold;
    CROWD_QuietReset();
    CROWD_ResetTarget();
    // Every pending fade happens now, so nothing is left sounding under the
    // pause menu.
    CROWD_FlushCallback(CROWD_FadeOutAction);
    crowdqueue.paused = 1;
    crowdhost->crowdfadeout(1);
    CROWD_PlayEffect(96, 33);
    if (crowdstate.murmur != 0) {
        crowdhost->rampvol(crowdstate.murmur, 500, SND_AUTO_STOP);
        crowdstate.murmur = 0;
    }
}

void CROWD_Resume(void)
{
    CROWDHOLD hold;
    CROWD_QuietReset();
    crowdqueue.paused = 0;
    crowdhost->crowdfadein(25);
    CROWD_Schedule(25, CROWD_PlayEffect, 96, 32, 0);
    CROWD_Excitement();
}

void CROWD_Free(void)
{
    crowdhost->removetimer(CROWD_TimerTick);
    CROWDHOLD hold;
    crowdhost->crowdrestore();
    // (-1 would remove every bank.)
    int mainbank = crowdhost->mainbank();
    if (mainbank >= 0)
        crowdhost->bankremove(mainbank);
    if (crowdstate.crowdbank >= 0)
        crowdhost->bankremove(crowdstate.crowdbank);
    crowdstate.crowdbank = -1;
    if (crowdstate.crowddata != nullptr)
        freememadr(crowdstate.crowddata);
    if (crowdstate.bankdata != nullptr)
        freememadr(crowdstate.bankdata);
    crowdstate.crowddata = nullptr;
    crowdstate.bankdata = nullptr;
    crowdstate.playdef.bank = -1;
    crowdhost->freeasyncbank();
    CROWD_ClearQueue();
    crowdqueue.running = 0;
}
