// The play-by-play announcer: a ring of phrase ids of the speech archive,
// filled by the event entry points through their phrase builders and
// drained once per drawn frame into the speech stream, one whole utterance
// at a time. Main thread only.
//
// Calling protocol of every event: PBP_SetEventType (the type is the
// utterance's priority), PBP_SetEventName, then the entry point, which
// builds the utterance and closes it.
#ifndef GAME_AUDIO_PBP_H
#define GAME_AUDIO_PBP_H

#include <cstdint>

// ------------------------------------------------------------ the engine

enum {
    PBP_RING = 32,
    PBP_NAMEBYTES = 25,
    PBP_LASTPHRASE = 13466,   // the largest phrase id the engine accepts
    PBP_FILLER = 0,           // a breath between sentences, and the silence filler
    PBP_CLOSE = -1,           // queued, it closes the utterance being built
    PBP_NOEVENT = 29,         // the current type after every close
    PBP_COLORTYPE = 23,       // while one of these plays, nothing is taken
    PBP_SILENCETICKS = 1800,  // thirty seconds of quiet at normal speed
};

struct PBPQUEUESTRUCT {
    const uint8_t *index;                   // "zpbypdem.off", or null
    int32_t indexbytes;
    int32_t offsets[PBP_RING];              // byte offset in the archive, -1 a terminator
    int32_t types[PBP_RING];
    char names[PBP_RING][PBP_NAMEBYTES];
    char currentname[PBP_NAMEBYTES];
    char playingname[PBP_NAMEBYTES];
    int32_t playingtype;
    int32_t currenttype;
    int32_t readindex;
    int32_t writeindex;                     // equal to readindex: empty
    int32_t handed;                         // phrases handed over and not yet waited out
    int32_t silence;                        // logic ticks idle with nothing to say
    int32_t badids;                         // phrases refused: no such id, beyond the index, or no section
    // Set by PBP_Init from the speech archive: bit id set when the index
    // places phrase id at a whole section of the archive, the only phrases
    // spoken; null when no archive was looked at (every phrase is handed
    // on). A memory block, freed with the index.
    uint8_t *sections;
    int32_t overflows;                      // phrases refused: the ring was full
};
extern PBPQUEUESTRUCT pbpqueue;

// What the announcer asks of the sound manager; the real manager by
// default, a recording fake in tests.
struct PBPSOUNDSTRUCT {
    int (*command)(int command, int argument, int unused1, int unused2);
    void (*stopnow)(void);
    int (*streamidle)(void);
    void (*update)(void);
    void (*fade)(int ticks, int volume);    // the sounding speech voice only
};
extern PBPSOUNDSTRUCT pbpsound;
extern const PBPSOUNDSTRUCT pbpsoundmanager;

void PBP_Init(void);
void PBP_Reset(void);
void PBP_Shutdown(void);
void PBP_Update(int ticks);
void PBP_QueuePhrase(int id);
void PBP_SetEventType(int type);
void PBP_SetEventName(const char *name);
int PBP_ColorCommentPlaying(void);
void PBP_FadeVoice(int ticks, int volume);
void PBP_Idle(void);
int PBP_GetEventType(void);
const char *PBP_GetEventName(void);
const char *PBP_GetPlayingEventName(void);
int PBP_PhraseOffset(int id);
int PBP_CloseUtterance(void);
int PBP_QueueFiller(void);
// The event type names, 0..29.
extern const char pbpeventnames[30][PBP_NAMEBYTES];

// ------------------------------------------------------------ weighted pick
//
// A list is a run of {first, last, weight} triples; the caller passes the
// total weight. A history of N entries is N + 1 bytes: the ring position,
// then the last N picks (0xFF empty).
extern uint32_t (*pbprandom)(void);   // the presentation generator
int PBP_PickPhrase(const int8_t *list, uint8_t *history, int total, int n);
int PBP_PickPhrase16(const int16_t *list, int16_t *history, int total, int n);
void PBP_ClearHistory(uint8_t *history, int n);
void PBP_ClearHistory16(int16_t *history, int n);

// ------------------------------------------------------------ names, stats, situation

enum { PBP_NAMEBANK = 860 };
int PBP_PlayerNamePhrase(int playerid);
void PBP_SayName(int playerid, int mode);
void PBP_SayNameBank1(int playerid);
void PBP_SayNameBank4(int playerid);
void PBP_SayNameBank(int playerid, int bank);   // bank 1..4, nothing without a name
void PBP_SayNameForm(int playerid, int form, int mode);
void PBP_SayPosition(int playerid, int form);   // form 1..3
int PBP_PlayerPosition(int playerid);
int PBP_RosterPlayer(int side, int slot);
int PBP_BatterStat(int stat);                   // the current batter, this game
int PBP_PitcherStat(int stat);                  // the current pitcher, batting-against split
int PBP_ClubHomeRuns(int club);
int PBP_ClubSide(int club);
int PBP_ClubHits(int club);
int PBP_PitchCallCode(void);
int PBP_Momentum(void);
int PBP_ClubCityIndex(int club);
int PBP_ClubNameIndex(int club);
int PBP_TeamSeasonForm(int club);
int PBP_PlayerSeasonForm(int side, int slot);
int PBP_BatterSlotForm(void);
int PBP_StadiumInfoCount(int park);
int PBP_StadiumInfoFirst(int park);
int PBP_PickSituationPhrase(void);
int PBP_SituationRecent(int number);
void PBP_RememberSituation(int number);
void PBP_ResetSituationMemory(void);
int PBP_NoStatValue(void);
int PBP_NonhitStateByte(void);                  // 1 while the tested game-state byte is 7

// What the situation pick reads of the half-inning, gathered in one place
// so that the table can be tested on its own.
struct PBPSITUATIONSTRUCT {
    int runs;        // the batting side's runs this half-inning
    int codes1to4;   // game-log records with codes 1 to 4
    int code4;
    int codes5and6;
    int onetwothree; // 1 when the half holds exactly three records of codes 47-49
    int halves123;   // halves of the game so far holding exactly three
    int lead;        // the batting side's runs minus the other's
};
void PBP_ReadSituation(PBPSITUATIONSTRUCT *s);
int PBP_PickSituationFrom(const PBPSITUATIONSTRUCT *s);

// ------------------------------------------------------------ entry points

int PBP_PickAtBatFlags(void);
int PBP_PickCatchFlags(void);
void PBP_ByDev(int index);
void PBP_StartGame(int mode, int round, int day, int playoffgame, int playoffgame2, int club1, int club2,
                   int pitcher, int pitcherflag, int progress);
void PBP_StartGameQuick(void);
void PBP_AnnounceBatter(int batter, int club, int leadoff);
void PBP_GenericOffenseGood(void);
void PBP_GenericOffenseBad(void);
void PBP_HitSpecificPitchColor(int kind);
void PBP_SpecialPlayerComment(int playerid);
void PBP_StadiumInfo(int offset);
void PBP_WeatherComment(int windy, int sky);
void PBP_HistoricalFactComment(void);
void PBP_NicknameGame(void);
void PBP_StadiumCrowdComment(int club, int crowd);
void PBP_Sponsor(int home, int visitors, int playtype, int option);
void PBP_PrePitchSacBunt(void);
void PBP_PrePitchSqueezeBunt(void);
void PBP_PrePitchBunt4Hit(void);
void PBP_PrePitchHitNRun(void);
void PBP_PrePitchSacFly(int flag);
void PBP_PrePitchIntentionalWalk(int kind);
void PBP_PrePitchTakePitch(void);
void PBP_PrePitchMoveRunner(int inning, int innings, int battingruns, int fieldingruns);
void PBP_PickoffAttemptComment(int base, int throws);
void PBP_ActiveStealComment(int base);
void PBP_AnnounceBunt(int flag, int kind, int batter);
void PBP_NonhitPlay(int batter, int pitcher, int kind, int code, int balls, int strikes, int result, int timing,
                    int flag, int logcount);
void PBP_RandomScoreComment(int a, int b);
void PBP_HitSpecificPitch(int kind, int zone, int far, int lefthanded);
void PBP_Longball(int derby);
void PBP_FoulBall(int kind);
void PBP_NoHomeRun(int kind);
void PBP_DropPlayByPlay(int kind, int fielder);
void PBP_CatchPlayByPlay(int kind, int code, int fielder);
void PBP_PlayOutfieldFlyRoutine(void);
void PBP_PlayOutfieldLineDriveDiving(void);
void PBP_PlayLineDriveOut(void);
void PBP_PlayGroundOut(int kind);
void PBP_ThrowPlayByPlay(int target);
void PBP_TagPlayByPlay(int kind, int unused, int player, int count);
void PBP_PickoffSuccessfulComment(int count);
void PBP_InARundownComment(void);
void PBP_SafeAtBase(int base);
void PBP_PlayCollisionComment(int kind);
void PBP_Homerun(int basesloaded, int club, int homeside);
void PBP_PlayHomerComment(int kind, int flag, int feet, int visitors);
void PBP_PlayHitComment(int callflag, int batter, int unused1, int club, int kind, int runs, int unused2);
void PBP_PlayBuntComment(int kind);
void PBP_PlayDoublePlay(int flag);
void PBP_PlayTriplePlay(void);
void PBP_PlayErrorComment(int kind, int fielder, int flag);
void PBP_PlayOutsAndRunners(int outs, int first, int second, int third);
void PBP_PlayLastOutComment(int first, int second, int third, int battingside, int flag, int gameover);
void PBP_RunnerScores(int runs);
void PBP_DoublePlay(void);
void PBP_DoublePlayDetail(int a, int b, int c, int d, int e);
void PBP_PlaySingleOffensive(int kind, int direction);
void PBP_PlayDoubleComment(int a, int b, int c);
void PBP_PlayTripleComment(int a, int b);
void PBP_GoodHittingComment(int kind);
void PBP_PostPlayHitNRun(int kind, int flag);
void PBP_PostPlaySacBunt(int a, int b, int c, int d, int e);
void PBP_PostPlayBunt4Hit(void);
void PBP_PostPlaySacFlyScore(int kind);
void PBP_PostPlaySacFlyNoScore(int kind);
void PBP_StealColor(int result, int runner, int steals, int caught, int inning, int sidesteals, int notbehind,
                    int stealflag);
void PBP_HitSpecificPitchImmediate(int unused, int kind);
void PBP_GoodPlayExecutionComment(int kind);
void PBP_SuggestRelief(void);
void PBP_SubstitutionPreamble(int code, int player, int club, int batting);
void PBP_Substitution(int code, int player, int club, int batting);
void PBP_InjuryComment(int kind);
void PBP_LeaderComment(int playerid, int a, int b, int kind);
void PBP_PlayAfterInningComment(int inning, int innings, int complete, int club1, int club2, int flag1, int flag2,
                                int runs1, int runs2, int extra, int skip, int modeflag, int round, int windy,
                                int sky, int noweather, int nosponsor);
void PBP_ReplayComment(void);
void PBP_PostGame(int club1, int club2, int runs1, int runs2, int series, int gameclass, int innings);
void PBP_HomeTeamWinTunes(void);
void PBP_WorldSeriesWinners(int club);
void PBP_WorldSeriesWinnerPlayer(int playerid);
void PBP_DerbyIntroPlay(int kind);
void PBP_AnnounceDerbyBatter(int batter, int flag, int other);
int PBP_DerbyStats(int batter, int homeruns, int count, int lasthomeruns, int lastcount);
void PBP_HomeRunDerbyComment(int batter, int feet, int unused);
void PBP_DerbyHitNothingSpecial(int unused, int kind, int windy, int sky, int crowd, int extra);

#endif
