// lbharness pbp --seed S --events FILE: the announcer as the game drives
// it, on the data set's speech index. Each line of FILE is an event: its
// type, the entry point's name and its numbers ("2 NonhitPlay 1000 300 1 5
// 1 0 0 0 0 1"); after each event one frame is pumped, and "idle N" pumps N
// quiet frames of ten ticks. Every frame that hands an utterance to the
// speech stream prints its phrase ids.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/audio/pbp.h"
#include "game/audio/pbptables.h"
#include "game/audio/sound.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "tools/harness/harness.h"

namespace {

// One scriptable announcer call. The count has to match the number of elements the lambda reads
// from the array, since the script reader checks a line against the count alone before it makes
// the call.
struct PBPEVENTSTRUCT {
    const char *name;
    int count;                      // the entry point's numbers
    // Receives the parsed numbers in the order they stand on the line. The caller's array has 20
    // elements, so an entry point with more numbers than that needs a larger array and a higher
    // limit in the reading loop.
    void (*call)(const int *a);
};

// The names are matched exactly and with case, and leave out the PBP_ prefix. For "2 NonhitPlay
// 1000 300 1 5 1 0 0 0 0 1" the 2 is the event type and the ten numbers after the name become a[0]
// to a[9], which agrees with the count of 10. The search does not stop at a match, so if a name
// were entered twice the later row would win.
const PBPEVENTSTRUCT pbpevents[] = {
    {"PickAtBatFlags", 0, [](const int *) { PBP_PickAtBatFlags(); }},
    {"PickCatchFlags", 0, [](const int *) { PBP_PickCatchFlags(); }},
    {"ByDev", 1, [](const int *a) { PBP_ByDev(a[0]); }},
    {"StartGame", 10, [](const int *a) { PBP_StartGame(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]); }},
    {"StartGameQuick", 0, [](const int *) { PBP_StartGameQuick(); }},
    {"AnnounceBatter", 3, [](const int *a) { PBP_AnnounceBatter(a[0], a[1], a[2]); }},
    {"GenericOffenseGood", 0, [](const int *) { PBP_GenericOffenseGood(); }},
    {"GenericOffenseBad", 0, [](const int *) { PBP_GenericOffenseBad(); }},
    {"HitSpecificPitchColor", 1, [](const int *a) { PBP_HitSpecificPitchColor(a[0]); }},
    {"SpecialPlayerComment", 1, [](const int *a) { PBP_SpecialPlayerComment(a[0]); }},
    {"StadiumInfo", 1, [](const int *a) { PBP_StadiumInfo(a[0]); }},
    {"WeatherComment", 2, [](const int *a) { PBP_WeatherComment(a[0], a[1]); }},
    {"HistoricalFactComment", 0, [](const int *) { PBP_HistoricalFactComment(); }},
    {"NicknameGame", 0, [](const int *) { PBP_NicknameGame(); }},
    {"StadiumCrowdComment", 2, [](const int *a) { PBP_StadiumCrowdComment(a[0], a[1]); }},
    {"Sponsor", 4, [](const int *a) { PBP_Sponsor(a[0], a[1], a[2], a[3]); }},
    {"PrePitchSacBunt", 0, [](const int *) { PBP_PrePitchSacBunt(); }},
    {"PrePitchSqueezeBunt", 0, [](const int *) { PBP_PrePitchSqueezeBunt(); }},
    {"PrePitchBunt4Hit", 0, [](const int *) { PBP_PrePitchBunt4Hit(); }},
    {"PrePitchHitNRun", 0, [](const int *) { PBP_PrePitchHitNRun(); }},
    {"PrePitchSacFly", 1, [](const int *a) { PBP_PrePitchSacFly(a[0]); }},
    {"PrePitchIntentionalWalk", 1, [](const int *a) { PBP_PrePitchIntentionalWalk(a[0]); }},
    {"PrePitchTakePitch", 0, [](const int *) { PBP_PrePitchTakePitch(); }},
    {"PrePitchMoveRunner", 4, [](const int *a) { PBP_PrePitchMoveRunner(a[0], a[1], a[2], a[3]); }},
    {"PickoffAttemptComment", 2, [](const int *a) { PBP_PickoffAttemptComment(a[0], a[1]); }},
    {"ActiveStealComment", 1, [](const int *a) { PBP_ActiveStealComment(a[0]); }},
    {"AnnounceBunt", 3, [](const int *a) { PBP_AnnounceBunt(a[0], a[1], a[2]); }},
    {"NonhitPlay", 10, [](const int *a) { PBP_NonhitPlay(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]); }},
    {"RandomScoreComment", 2, [](const int *a) { PBP_RandomScoreComment(a[0], a[1]); }},
    {"HitSpecificPitch", 4, [](const int *a) { PBP_HitSpecificPitch(a[0], a[1], a[2], a[3]); }},
    {"Longball", 1, [](const int *a) { PBP_Longball(a[0]); }},
    {"FoulBall", 1, [](const int *a) { PBP_FoulBall(a[0]); }},
    {"NoHomeRun", 1, [](const int *a) { PBP_NoHomeRun(a[0]); }},
    {"DropPlayByPlay", 2, [](const int *a) { PBP_DropPlayByPlay(a[0], a[1]); }},
    {"CatchPlayByPlay", 3, [](const int *a) { PBP_CatchPlayByPlay(a[0], a[1], a[2]); }},
    {"PlayOutfieldFlyRoutine", 0, [](const int *) { PBP_PlayOutfieldFlyRoutine(); }},
    {"PlayOutfieldLineDriveDiving", 0, [](const int *) { PBP_PlayOutfieldLineDriveDiving(); }},
    {"PlayLineDriveOut", 0, [](const int *) { PBP_PlayLineDriveOut(); }},
    {"PlayGroundOut", 1, [](const int *a) { PBP_PlayGroundOut(a[0]); }},
    {"ThrowPlayByPlay", 1, [](const int *a) { PBP_ThrowPlayByPlay(a[0]); }},
    {"TagPlayByPlay", 4, [](const int *a) { PBP_TagPlayByPlay(a[0], a[1], a[2], a[3]); }},
    {"PickoffSuccessfulComment", 1, [](const int *a) { PBP_PickoffSuccessfulComment(a[0]); }},
    {"InARundownComment", 0, [](const int *) { PBP_InARundownComment(); }},
    {"SafeAtBase", 1, [](const int *a) { PBP_SafeAtBase(a[0]); }},
    {"PlayCollisionComment", 1, [](const int *a) { PBP_PlayCollisionComment(a[0]); }},
    {"Homerun", 3, [](const int *a) { PBP_Homerun(a[0], a[1], a[2]); }},
    {"PlayHomerComment", 4, [](const int *a) { PBP_PlayHomerComment(a[0], a[1], a[2], a[3]); }},
    {"PlayHitComment", 7, [](const int *a) { PBP_PlayHitComment(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {"PlayBuntComment", 1, [](const int *a) { PBP_PlayBuntComment(a[0]); }},
    {"PlayDoublePlay", 1, [](const int *a) { PBP_PlayDoublePlay(a[0]); }},
    {"PlayTriplePlay", 0, [](const int *) { PBP_PlayTriplePlay(); }},
    {"PlayErrorComment", 3, [](const int *a) { PBP_PlayErrorComment(a[0], a[1], a[2]); }},
    {"PlayOutsAndRunners", 4, [](const int *a) { PBP_PlayOutsAndRunners(a[0], a[1], a[2], a[3]); }},
    {"PlayLastOutComment", 6, [](const int *a) { PBP_PlayLastOutComment(a[0], a[1], a[2], a[3], a[4], a[5]); }},
    {"RunnerScores", 1, [](const int *a) { PBP_RunnerScores(a[0]); }},
    {"DoublePlay", 0, [](const int *) { PBP_DoublePlay(); }},
    {"DoublePlayDetail", 5, [](const int *a) { PBP_DoublePlayDetail(a[0], a[1], a[2], a[3], a[4]); }},
    {"PlaySingleOffensive", 2, [](const int *a) { PBP_PlaySingleOffensive(a[0], a[1]); }},
    {"PlayDoubleComment", 3, [](const int *a) { PBP_PlayDoubleComment(a[0], a[1], a[2]); }},
    {"PlayTripleComment", 2, [](const int *a) { PBP_PlayTripleComment(a[0], a[1]); }},
    {"GoodHittingComment", 1, [](const int *a) { PBP_GoodHittingComment(a[0]); }},
    {"PostPlayHitNRun", 2, [](const int *a) { PBP_PostPlayHitNRun(a[0], a[1]); }},
    {"PostPlaySacBunt", 5, [](const int *a) { PBP_PostPlaySacBunt(a[0], a[1], a[2], a[3], a[4]); }},
    {"PostPlayBunt4Hit", 0, [](const int *) { PBP_PostPlayBunt4Hit(); }},
    {"PostPlaySacFlyScore", 1, [](const int *a) { PBP_PostPlaySacFlyScore(a[0]); }},
    {"PostPlaySacFlyNoScore", 1, [](const int *a) { PBP_PostPlaySacFlyNoScore(a[0]); }},
    {"StealColor", 8, [](const int *a) { PBP_StealColor(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"HitSpecificPitchImmediate", 2, [](const int *a) { PBP_HitSpecificPitchImmediate(a[0], a[1]); }},
    {"GoodPlayExecutionComment", 1, [](const int *a) { PBP_GoodPlayExecutionComment(a[0]); }},
    {"SuggestRelief", 0, [](const int *) { PBP_SuggestRelief(); }},
    {"SubstitutionPreamble", 4, [](const int *a) { PBP_SubstitutionPreamble(a[0], a[1], a[2], a[3]); }},
    {"Substitution", 4, [](const int *a) { PBP_Substitution(a[0], a[1], a[2], a[3]); }},
    {"InjuryComment", 1, [](const int *a) { PBP_InjuryComment(a[0]); }},
    {"LeaderComment", 4, [](const int *a) { PBP_LeaderComment(a[0], a[1], a[2], a[3]); }},
    {"PlayAfterInningComment", 17, [](const int *a) { PBP_PlayAfterInningComment(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15], a[16]); }},
    {"ReplayComment", 0, [](const int *) { PBP_ReplayComment(); }},
    {"PostGame", 7, [](const int *a) { PBP_PostGame(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {"HomeTeamWinTunes", 0, [](const int *) { PBP_HomeTeamWinTunes(); }},
    {"WorldSeriesWinners", 1, [](const int *a) { PBP_WorldSeriesWinners(a[0]); }},
    {"WorldSeriesWinnerPlayer", 1, [](const int *a) { PBP_WorldSeriesWinnerPlayer(a[0]); }},
    {"DerbyIntroPlay", 1, [](const int *a) { PBP_DerbyIntroPlay(a[0]); }},
    {"AnnounceDerbyBatter", 3, [](const int *a) { PBP_AnnounceDerbyBatter(a[0], a[1], a[2]); }},
    {"DerbyStats", 5, [](const int *a) { PBP_DerbyStats(a[0], a[1], a[2], a[3], a[4]); }},
    {"HomeRunDerbyComment", 3, [](const int *a) { PBP_HomeRunDerbyComment(a[0], a[1], a[2]); }},
    {"DerbyHitNothingSpecial", 6, [](const int *a) { PBP_DerbyHitNothingSpecial(a[0], a[1], a[2], a[3], a[4], a[5]); }},
};

// The speech stream as the harness hears it: always idle, each phrase
// collected for the frame's line.
std::vector<int> frameids;
// The name the queue holds at its read index when the frame's first phrase arrives. It is only
// meaningful while frameids is not empty.
std::string framename;

// Takes the place of the sound manager's command entry. The argument of a speech command is an
// offset into the speech data and not a phrase id, so it is kept raw here and turned back into an
// id when the frame is printed.
int record(int command, int argument, int, int)
{
    // Other sound commands are swallowed and leave no trace in the output.
    if (command == SOUNDCMD_QUEUESPEECH) {
        if (frameids.empty())
            framename = pbpqueue.names[pbpqueue.readindex];
        frameids.push_back(argument);
    }
    return 0;
}

// Fills two slots of pbpsound, so it must keep a signature that suits both.
void nothing(void)
{
}

// The answer does not depend on real playback, so a run needs no sound device and its output does
// not vary with how long a phrase would last.
int idle(void)
{
    return 1;
}

void nofade(int, int)
{
}

// Offsets back to phrase ids through the index, first match.
int phraseof(int offset)
{
    // The scan includes PBP_LASTPHRASE itself. If two ids share an offset the lower one is
    // printed, so a printed id can differ from the one the announcer picked.
    for (int id = 0; id <= PBP_LASTPHRASE; id++)
        if (PBP_PhraseOffset(id) == offset)
            return id;
    // An offset the index does not hold shows up as -1 in the frame's line.
    return -1;
}

int frame = 0;

// Runs one announcer frame. PBP_Update calls back into record through pbpsound, which fills
// frameids, and the line is printed from that once the update returns.
void pump(int ticks)
{
    // Silent frames are counted too, so the printed number gives the place in the script: an event
    // is frame 1, "idle 3" after it takes frames 2 to 4, and the next event is frame 5.
    frame++;
    // Must come before the update. Otherwise the last frame's ids would be printed again, and
    // record would keep the old name because it takes a new one only when the list is empty.
    frameids.clear();
    PBP_Update(ticks);
    if (frameids.empty())
        return;
    // An empty name is printed as a dash, so the phrase ids stay in the same column.
    printf("frame %d: %s", frame, framename[0] != 0 ? framename.c_str() : "-");
    for (int offset : frameids)
        printf(" %d", phraseof(offset));
    printf("\n");
}

} // namespace

// Returns 2 for bad usage, 1 when the script, the install or the speech index cannot be had or
// when a script line was refused, and 0 otherwise.
int HARNESS_Pbp(int argc, char **argv)
{
    // Stays negative if no seed is given, which the usage check below relies on; accepted seeds
    // start at 0.
    long seed = -1;
    const char *events = nullptr;
    // Options come in pairs of name and value, so an odd count means a value is missing: "--seed 5
    // --events" has three words and is refused.
    bool known = argc % 2 == 0;
    for (int i = 0; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--seed") == 0)
            known &= HARNESS_Number(argv[i + 1], 0, HARNESS_SEEDMAX, &seed);
        else if (strcmp(argv[i], "--events") == 0)
            events = argv[i + 1];
    }
    if (!known || seed < 0 || events == nullptr) {
        printf("pbp: usage --seed S --events FILE\n");
        return 2;
    }
    std::ifstream file(events);
    if (!file) {
        printf("pbp: cannot read %s\n", events);
        return 1;
    }
    if (!HARNESS_ReadInstall("pbp", nullptr))
        return 1;
    initmem();
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    soundoptions.speech = SOUND_DEFAULTVOLUME;
    pbpsound = {record, nothing, idle, nothing, nofade};
    PBP_Init();
    if (pbpqueue.index == nullptr) {
        printf("pbp: no speech index\n");
        return 1;
    }
    // As a fresh program starts: the seed's draws and histories that
    // remember nothing yet.
    seedrandom((uint32_t)seed);
    for (const PBPGROUPSTRUCT &g : pbpgroups)
        if (g.history != nullptr)
            PBP_ClearHistory(g.history, g.historylength);
    PBP_ClearHistory16(pbpfacthistory, 20);
    PBP_ResetSituationMemory();
    // The counter outlives a call, so it is reset here for a second run in the same process to
    // number its frames from 1 again.
    frame = 0;
    printf("seed: %ld\n", seed);
    std::string line;
    int number = 0, status = 0;
    while (std::getline(file, line)) {
        // Counts blank lines and comments as well, so the number in an error message is the line's
        // place in the file.
        number++;
        std::istringstream words(line);
        std::string first, name;
        // A blank line fails the read, and the short circuit then keeps first[0] from being looked
        // at.
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "idle") {
            // A missing or unreadable count leaves this at 0 and pumps nothing. The loop below
            // stops at 100000 frames however large the number is.
            int n = 0;
            words >> n;
            for (int k = 0; k < n && k < 100000; k++)
                pump(10);
            continue;
        }
        words >> name;
        const PBPEVENTSTRUCT *e = nullptr;
        for (const PBPEVENTSTRUCT &x : pbpevents)
            if (name == x.name)
                e = &x;
        // Three more than the longest entry, PlayAfterInningComment with 17, so a line with too
        // many numbers is still counted past its entry's count and refused.
        int a[20] = {};
        int n = 0;
        while (e != nullptr && n < 20 && words >> a[n])
            n++;
        // Too few numbers are refused as well as too many: "1 ByDev 4 5" reads two where the entry
        // takes one.
        if (e == nullptr || n != e->count) {
            printf("pbp: line %d: unknown event or wrong numbers\n", number);
            // The run goes on to the next line and only the exit status remembers the failure. A
            // refused line pumps no frame, so later frame numbers do not move on for it.
            status = 1;
            continue;
        }
        // Type and name are set ahead of the call so that they are in force while the entry point
        // runs.
        PBP_SetEventType(atoi(first.c_str()));
        PBP_SetEventName(e->name);
        e->call(a);
        pump(1);
    }
    // Gives utterances still queued when the script ends their own frames, one tick each. The
    // limit of PBP_RING frames ends the loop even if the queue does not empty.
    for (int k = 0; k < PBP_RING && pbpqueue.readindex != pbpqueue.writeindex; k++)
        pump(1);
    // Read before PBP_Shutdown, while the queue's counters still belong to this run.
    printf("refused: %d unknown, %d ring full\n", pbpqueue.badids, pbpqueue.overflows);
    PBP_Shutdown();
    pbpsound = pbpsoundmanager;
    exitmem();
    return status;
}
