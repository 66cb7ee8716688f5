// lbharness game --home H --away V --seed S [--derby] [--box] [--pitches] [--credits] [--preset P]
// (with --human SIDE --input F a person plays a side: harness_human.cpp;
// with --manager SIDE a manager's panels are clicked: harness_manager.cpp;
// with --leave INNING the game is left and resumed: harness_resume.cpp)
//
// Sets a game up as the front end's game set-up does, with all eight
// controller slots left to the computer, and runs the in-game loop in the
// headless season-simulation mode until the game has ended. Prints the box
// score with --box, then the line score and the result:
//   line away <runs of each inning>
//   line home <runs of each inning; x for an unplayed bottom half>
//   result away <R> <H> <E> home <R> <H> <E> innings <n> ticks <t> log <used>/4096 hash <8 hex digits>
// With --pitches two lines come before the line score: both sides' hits
// by kind, and what became of the pitches of the game log (the log keeps
// the latest innings when a long game overflows it):
//   hits single <1B> double <2B> triple <3B> homerun <HR>
//   pitches <n> ball <b> strike <s> foul <f> inplay <p> hbp <h>
// With --credits a line before the line score gives each side's saves,
// blown saves, holds and closers who pitched, the saves of the pitcher
// charged with the loss, and the pitchers credited with both a save and a
// hold:
//   credits away saves <n> blown <n> holds <n> closers <n> home saves <n> blown <n> holds <n> closers <n>
//           losersaves <n> saveholds <n>
// With --preset P the game is played at gameplay preset P (0 to 3), not
// at the league's default settings.
// A game still running after GAMERUN_WATCHDOG logic ticks (the longest
// game the rules end: see harness_game.h) is stopped: the command names
// the flow state it was stuck in and ends with status 1.
// With --derby (and no other option) the home club's batters hold a
// home-run derby against the visitors' pitcher instead, as
// `lbharness derby --home H --away V --seed S` plays and prints it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/fe/fe.h"
#include "game/league/playerdb.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/match/rulesbook.h"
#include "game/sim/pitching.h"
#include "lib/cmn/random.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

namespace {

enum { ROLE_CLOSER = 3 }; // a pitcher's PITCH_ROLE: 1 starter, 2 middle reliever, 3 closer

GAMERUNSTRUCT *watched;
uint32_t halfstarted, appearancestarted; // tick counts
int battersup;                           // in the half-inning going on
bool appearing;                          // a plate appearance is going on

void endappearance(void)
{
    if (appearing)
        watched->longestappearance = std::max(watched->longestappearance, gameticks.ticksrun - appearancestarted);
    appearing = false;
}

// After every half-inning: three outs, or the game's end; and at every
// batter's call.
void halfinninghook(int event)
{
    if (event == 4) {
        endappearance();
        appearing = true;
        appearancestarted = gameticks.ticksrun;
        battersup++;
        watched->mostbatters = std::max(watched->mostbatters, battersup);
        return;
    }
    if (event == 1 || event == 2) {
        endappearance();
        watched->longesthalf = std::max(watched->longesthalf, gameticks.ticksrun - halfstarted);
        halfstarted = gameticks.ticksrun;
        battersup = 0;
    }
    const uint8_t *play = gamestate.play.b;
    if (event == 1 && play[PLAY_OUTS] < 3 && !FLOW_IsGameOver())
        watched->shorthalves++;
    if (event == 2 && play[PLAY_OUTS] < 3) {
        bool walkoff = play[PLAY_BATTINGSIDE] == 0 && gamestate.runs[0] > gamestate.runs[1];
        if (!walkoff)
            watched->shorthalves++;
    }
}

void setup(int home, int away, uint32_t seed)
{
    seedrandom(seed);
    gamesettings.femode = GAMEMODE_EXHIBITION;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(home, away, -1, 2, 9, -1, -1);
    GAME_SeedFromNumber(seed);
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_SEASONSIM] = 1;
}

// Reads the log for its run records, its pitches and what became of each,
// and its plate appearances: a batter's
// record starts one, and its result (at most one) ends it; a plate
// appearance cut short by the third out on the bases is taken up again by
// the same batter in the next inning.
void readlog(GAMERUNSTRUCT *out)
{
    int data = 0, results = 0, batter = -1, batting = 1;
    bool pitched = false; // a pitch record waits for its call or result
    int cut[2] = {-1, -1}; // per side: the batter whose appearance the third out cut short
    for (int code = GAMELOG_First(&data); code != GAMELOG_NONE; code = GAMELOG_Next(&data)) {
        if (code == GAMELOG_RUN) {
            out->logruns[(GAMELOG_ByteAt(data) & 0x80) ? 1 : 0]++;
        } else if (code == GAMELOG_NEWBATTER) {
            int next = GAMELOG_ByteAt(data), side = (next & 0x80) ? 1 : 0;
            batting = side;
            if (batter >= 0 && results > 1)
                out->logbadappearances++;
            if (batter >= 0 && results == 0)
                cut[(batter & 0x80) ? 1 : 0] = batter;
            if (cut[side] >= 0 && cut[side] != next)
                out->logbadappearances++;
            cut[side] = -1;
            results = 0;
            batter = next;
            out->lognewbatters++;
        } else if (code >= GAMELOG_PITCH && code <= GAMELOG_PITCH + 9) {
            out->logpitches[1 - batting]++;
            if (code - GAMELOG_PITCH == PITCHKIND_POUT)
                out->logpitchouts++;
            pitched = true;
        } else if (code >= GAMELOG_SINGLE && code <= GAMELOG_LASTRESULT) {
            out->logresults++;
            results++;
            // Ball four is logged as a ball before the walk; any other
            // result stands for the pitch that ended the appearance.
            if (pitched && code != GAMELOG_WALK)
                out->logcalls[code == GAMELOG_HITBYPITCH ? GAMERUN_HITBATTER
                              : code == GAMELOG_STRIKEOUTLOOKING || code == GAMELOG_STRIKEOUTSWINGING
                                  ? GAMERUN_STRIKE
                                  : GAMERUN_INPLAY]++;
            pitched = false;
        } else if (pitched && code >= GAMELOG_BALL && code <= GAMELOG_FOUL) {
            out->logcalls[code == GAMELOG_BALL ? GAMERUN_BALL : code == GAMELOG_STRIKE ? GAMERUN_STRIKE : GAMERUN_FOUL]++;
            pitched = false;
        }
    }
    if (results > 1)
        out->logbadappearances++;
}

void collect(GAMERUNSTRUCT *out)
{
    const GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = g.play.b;
    out->ended = play[PLAY_RUNSTATE] == RUNSTATE_ENDED;
    out->state = g.flowstate;
    out->ticks = gameticks.ticksrun;
    out->innings = play[PLAY_INNING];
    out->scheduled = play[PLAY_INNINGS];
    out->gameover = FLOW_IsGameOver();
    for (int s = 0; s < 2; s++) {
        out->pitches[s] = g.pitchcounts[s];
        out->runs[s] = g.runs[s];
        out->hits[s] = g.hits[s];
        out->errors[s] = g.errors[s];
        out->homeruns[s] = g.homeruns[s];
        for (int i = 0; i < GAMERUN_INNINGS; i++)
            out->line[s][i] = play[PLAY_LINESCORE + GAME_LINESCOREINNINGS * s + i];
        int other = 1 - s;
        for (int stat = 2; stat <= 5; stat++) {
            out->battinghits[s] += STATS_TeamTotal(s, SPLIT_BATTING, 1, stat);
            out->allowedhits[s] += STATS_TeamTotal(other, SPLIT_AGAINST, 1, stat);
            out->hitkinds[stat - 2] += STATS_TeamTotal(s, SPLIT_BATTING, 1, stat);
        }
        out->battingk[s] = STATS_TeamTotal(s, SPLIT_BATTING, 1, 17);
        out->allowedk[s] = STATS_TeamTotal(other, SPLIT_AGAINST, 1, 17);
        out->battingbb[s] = STATS_TeamTotal(s, SPLIT_BATTING, 1, 6);
        out->allowedbb[s] = STATS_TeamTotal(other, SPLIT_AGAINST, 1, 6);
        out->putouts[s] = STATS_TeamTotal(s, SPLIT_BATTING, 1, 26);
        out->outs[s] = STATS_TeamTotal(s, SPLIT_PITCHING, 1, 54);
        for (int stat = 32; stat <= 40; stat++)
            out->hitdirections += STATS_TeamTotal(s, SPLIT_BATTING, 1, stat);
        out->saves[s] = STATS_TeamTotal(s, SPLIT_PITCHING, 1, 49);
        out->blownsaves[s] = STATS_TeamTotal(s, SPLIT_PITCHING, 1, 50);
        out->holds[s] = STATS_TeamTotal(s, SPLIT_PITCHING, 1, 56);
        for (int slot = 0; slot < play[PLAY_PLAYERS + s]; slot++) {
            if (STATS_Get(s, slot, 1, 49, SPLIT_PITCHING) > 0 && STATS_Get(s, slot, 1, 56, SPLIT_PITCHING) > 0)
                out->saveholds++;
            int index = play[PLAY_PITCHERINDEX + STATS_SIDESLOTS * s + slot];
            if (index < STATS_SIDEPITCHERS && STATS_AppearedThisGame(s, slot) &&
                PLAYERDB_PitcherField(&g.ratings[s][index], PITCH_ROLE) == ROLE_CLOSER)
                out->closers[s]++;
        }
    }
    if (play[PLAY_LOSER] != GAME_NOPITCHER)
        out->losersaves = STATS_Get(play[PLAY_LOSERSIDE], play[PLAY_LOSER], 1, 49, SPLIT_PITCHING);
    // The home side batted in the last inning unless the game ended after
    // its top half.
    out->bottomplayed = !(play[PLAY_BATTINGSIDE] == 1 && out->ended);
    out->logused = g.log.used;
    readlog(out);
    std::vector<uint8_t> image(GAMESTATE_IMAGEBYTES);
    GAMESTATE_StoreImage(image.data());
    out->hash = static_cast<uint32_t>(HARNESS_Hash(image.data(), image.size()));
}

} // namespace

void HARNESS_SetupGame(int home, int away, uint32_t seed)
{
    setup(home, away, seed);
}

void HARNESS_PrintBox(void)
{
    GAME_BoxScore([](const char *line, void *) { printf("%s\n", line); }, nullptr);
}

void HARNESS_PrintLineScore(void)
{
    char text[160];
    GAME_LineScore(1, text, sizeof text);
    printf("%s\n", text);
    GAME_LineScore(0, text, sizeof text);
    printf("%s\n", text);
}

void HARNESS_GameRun(int home, int away, uint32_t seed, uint32_t watchdog, GAMERUNSTRUCT *out)
{
    setup(home, away, seed);
    GAME_BeginGame(0);
    HARNESS_PlayToEnd(home, away, watchdog, out);
}

void HARNESS_PlayFrame(void)
{
    if (!gamestate.play.b[PLAY_SEASONSIM])
        gameticks.available++;
    GAME_PlayFrame();
}

void HARNESS_PlayToEnd(int home, int away, uint32_t watchdog, GAMERUNSTRUCT *out)
{
    memset(out, 0, sizeof *out);
    out->home = home;
    out->away = away;
    watched = out;
    halfstarted = gameticks.ticksrun;
    battersup = 0;
    appearing = false;
    gamestate.playhook = halfinninghook;
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && gameticks.ticksrun < watchdog)
        HARNESS_PlayFrame();
    collect(out);
    gamestate.playhook = nullptr;
    if (!out->ended)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    SAVE_FreeGameImage(); // a stopped game is not resumed by the next one
    watched = nullptr;
}

int HARNESS_Game(int argc, char **argv)
{
    long seed = 0, home = -1, away = -1;
    if (!HARNESS_Option(argc, argv, "--seed", &seed) || !HARNESS_Option(argc, argv, "--home", &home) ||
        !HARNESS_Option(argc, argv, "--away", &away) || seed < 0 || seed > HARNESS_SEEDMAX) {
        fprintf(stderr, "usage: lbharness game --home H --away V --seed S [--derby] [--box] [--pitches] [--credits] "
                        "[--preset P]\n");
        return 2;
    }
    if (home < 0 || home >= LEAGUE_CLUBS || away < 0 || away >= LEAGUE_CLUBS || home == away) {
        fprintf(stderr, "game: --home and --away are two clubs 0 to %d\n", LEAGUE_CLUBS - 1);
        return 2;
    }
    // The clubs' home-run derby is the derby command's, with its own
    // format, batters and limit: nothing of a game goes with it.
    if (HARNESS_Flag(argc, argv, "--derby")) {
        std::vector<char *> derby;
        for (int i = 0; i < argc; i++)
            if (strcmp(argv[i], "--derby") != 0)
                derby.push_back(argv[i]);
        if (derby.size() != 6) {
            fprintf(stderr, "game: --derby takes only --home, --away and --seed\n");
            return 2;
        }
        return HARNESS_Derby(static_cast<int>(derby.size()), derby.data());
    }
    // The computer's games are nine innings: a shorter one is a person's.
    if (HARNESS_Flag(argc, argv, "--innings") && !HARNESS_Flag(argc, argv, "--human")) {
        fprintf(stderr, "game: --innings is for a game with --human\n");
        return 2;
    }
    if (HARNESS_Flag(argc, argv, "--manager"))
        return HARNESS_ManagerGame(argc, argv, static_cast<int>(home), static_cast<int>(away),
                                   static_cast<uint32_t>(seed));
    if (HARNESS_Flag(argc, argv, "--leave"))
        return HARNESS_LeaveGame(argc, argv, static_cast<int>(home), static_cast<int>(away),
                                 static_cast<uint32_t>(seed));
    if (HARNESS_Flag(argc, argv, "--human"))
        return HARNESS_HumanGame(argc, argv, static_cast<int>(home), static_cast<int>(away),
                                 static_cast<uint32_t>(seed));
    if (!HARNESS_StartLeague("game", nullptr))
        return 1;
    if (!HARNESS_PresetOption(argc, argv, "game"))
        return 2;
    gamechannel.threshold = -1;

    GAMERUNSTRUCT r;
    HARNESS_GameRun(static_cast<int>(home), static_cast<int>(away), static_cast<uint32_t>(seed), GAMERUN_WATCHDOG,
                    &r);
    if (!r.ended) {
        printf("game: still running after %u ticks, in flow state %d\n", r.ticks, r.state);
        return 1;
    }
    if (HARNESS_Flag(argc, argv, "--box"))
        HARNESS_PrintBox();
    if (HARNESS_Flag(argc, argv, "--pitches")) {
        printf("hits single %d double %d triple %d homerun %d\n", r.hitkinds[0], r.hitkinds[1], r.hitkinds[2],
               r.hitkinds[3]);
        printf("pitches %d ball %d strike %d foul %d inplay %d hbp %d\n", r.logpitches[0] + r.logpitches[1],
               r.logcalls[GAMERUN_BALL], r.logcalls[GAMERUN_STRIKE], r.logcalls[GAMERUN_FOUL],
               r.logcalls[GAMERUN_INPLAY], r.logcalls[GAMERUN_HITBATTER]);
    }
    if (HARNESS_Flag(argc, argv, "--credits"))
        printf("credits away saves %d blown %d holds %d closers %d home saves %d blown %d holds %d closers %d "
               "losersaves %d saveholds %d\n",
               r.saves[1], r.blownsaves[1], r.holds[1], r.closers[1], r.saves[0], r.blownsaves[0], r.holds[0],
               r.closers[0], r.losersaves, r.saveholds);
    HARNESS_PrintLineScore();
    printf("result away %d %d %d home %d %d %d innings %d ticks %u log %d/4096 hash %08x\n", r.runs[1], r.hits[1],
           r.errors[1], r.runs[0], r.hits[0], r.errors[0], r.innings, r.ticks, r.logused, r.hash);
    return 0;
}
