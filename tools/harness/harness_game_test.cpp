#include "game/match/flow.h"
#include "tools/harness/harnesstest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/save.h"
#include "game/league/stats.h"
#include "game/present/overlay.h"
#include "game/match/game.h"
#include "game/match/rules.h"
#include "game/records/gamestate.h"
#include "game/sim/manager.h"
#include "game/sim/pitching.h"
#include "tools/harness/harness_game.h"

namespace {

class HarnessGame : public HarnessGameTest {
protected:
    // A computer game at a gameplay preset, in the kit's folder, stopped by
    // a watchdog well before the harness's own would stop it.
    void presetgame(int home, int away, uint32_t seed, int preset, GAMERUNSTRUCT *r)
    {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
        ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
        GAMESETTINGSSTRUCT kept = gamesettings;
        RULES_SelectPreset(preset);
        testing::internal::CaptureStdout();
        HARNESS_GameRun(home, away, seed, 1000000, r);
        testing::internal::GetCapturedStdout();
        gamesettings = kept;
        PLAYERDB_Free();
        exitmem();
        ASSERT_EQ(chdir(here), 0);
    }
};

// The clubs of the n-th pair: every club meets another.
void pair(int n, int *home, int *away)
{
    *home = n % LEAGUE_CLUBS;
    *away = (n * 7 + 3) % LEAGUE_CLUBS;
    if (*away == *home)
        *away = (*away + 1) % LEAGUE_CLUBS;
}

// What every sound game satisfies at its end.
void checkgame(const GAMERUNSTRUCT &r, const char *what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(r.ended) << "stuck in flow state " << r.state << " after " << r.ticks << " ticks";
    EXPECT_EQ(r.gameover, 1);
    EXPECT_GE(r.innings, r.scheduled);
    EXPECT_EQ(r.shorthalves, 0);
    for (int s = 0; s < 2; s++) {
        int line = 0;
        for (int i = 0; i < GAMERUN_INNINGS; i++)
            line += r.line[s][i];
        EXPECT_EQ(line, r.runs[s]) << "side " << s;
        EXPECT_EQ(r.logruns[s], r.runs[s]) << "side " << s;
        EXPECT_EQ(r.battinghits[s], r.allowedhits[s]) << "side " << s;
        EXPECT_EQ(r.battingk[s], r.allowedk[s]) << "side " << s;
        EXPECT_EQ(r.battingbb[s], r.allowedbb[s]) << "side " << s;
        // Every out has its putout: the box score's fielders add up.
        EXPECT_EQ(r.putouts[s], r.outs[s]) << "side " << s;
        // Every pitch thrown is counted for its side and logged.
        EXPECT_EQ(r.pitches[s], r.logpitches[s]) << "side " << s;
        EXPECT_GT(r.pitches[s], 0) << "side " << s;
    }
    EXPECT_EQ(r.logbadappearances, 0);
    EXPECT_GT(r.logresults, 0);
    // Each logged pitch has one call or result; a walk took four balls and
    // a strikeout three strikes (a foul among them).
    int calls = 0;
    for (int c : r.logcalls)
        calls += c;
    EXPECT_EQ(calls, r.logpitches[0] + r.logpitches[1]);
    EXPECT_GE(r.logcalls[GAMERUN_BALL], 4 * (r.battingbb[0] + r.battingbb[1]));
    EXPECT_GE(r.logcalls[GAMERUN_STRIKE] + r.logcalls[GAMERUN_FOUL], 3 * (r.battingk[0] + r.battingk[1]));
    EXPECT_GT(r.logcalls[GAMERUN_INPLAY], 0);
    EXPECT_NE(r.runs[0], r.runs[1]);
    // One save at most, to the winning side, and none to the pitcher
    // charged with the loss; the man who saves it holds nothing.
    int winner = r.runs[0] > r.runs[1] ? 0 : 1;
    EXPECT_LE(r.saves[winner], 1);
    EXPECT_EQ(r.saves[1 - winner], 0);
    EXPECT_EQ(r.losersaves, 0);
    EXPECT_EQ(r.saveholds, 0);
}

} // namespace

// A few seeded pairs of clubs, each played to its end; the script
// tools/harness/games.sh plays fifty.
TEST_F(HarnessGame, SeededGamesEndSoundly)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    GAMERUNSTRUCT runs[4];
    testing::internal::CaptureStdout();
    for (int n = 1; n <= 4; n++) {
        int home, away;
        pair(n, &home, &away);
        HARNESS_GameRun(home, away, static_cast<uint32_t>(n), GAMERUN_WATCHDOG, &runs[n - 1]);
    }
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    int hits = 0, directions = 0;
    for (int n = 1; n <= 4; n++) {
        const GAMERUNSTRUCT &r = runs[n - 1];
        char what[64];
        snprintf(what, sizeof what, "seed %d, %d at %d", n, r.away, r.home);
        checkgame(r, what);
        hits += r.hits[0] + r.hits[1];
        directions += r.hitdirections;
    }
    // Balls in play are charted.
    EXPECT_GT(hits, 0);
    EXPECT_GT(directions, 0);
}

// A game past the 25th inning (seed 951430's, 15 at 21, goes to the 29th,
// and the home club wins it 1-0 with its run in it): its line holds every
// run, the last figure the innings from the 25th on, said so.
TEST_F(HarnessGame, AGamePastThe25thInningLinesEveryRun)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    GAMERUNSTRUCT r;
    testing::internal::CaptureStdout();
    HARNESS_GameRun(21, 15, 951430, GAMERUN_WATCHDOG, &r);
    testing::internal::GetCapturedStdout();
    char line[2][160];
    for (int side = 0; side < 2; side++)
        GAME_LineScore(side, line[side], sizeof line[side]);
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_GT(r.innings, GAME_LINESCOREINNINGS) << "the seed's game no longer goes past the 25th inning";
    checkgame(r, "seed 951430, 15 at 21");
    for (int side = 0; side < 2; side++) {
        std::string last = " 25+:" + std::to_string(r.line[side][GAME_LINESCOREINNINGS - 1]);
        std::string text = line[side];
        EXPECT_EQ(text.substr(text.size() - last.size()), last) << text;
    }
}

// Two games at the hardest preset that once never ended, each played to
// its end here with a watchdog that stops a stuck one well before the
// harness's own would.
//
// Seed 564969645, 21 at 11: a runner was sent back to retouch the bag he
// stood on. The shortstop caught a fly in the 14th while the runner from
// first, sliding back to his bag, had been sent on, and his slide came to
// rest on first. His return was never booked, so he stayed marked to go
// back and the fielders threw the ball about for ever. Since the
// computer's throw after a caught fly goes back to the base such a runner
// left, the play no longer comes up in this game
// (RulesRun.SentBackToRetouchTheBagHeStandsOnHeHasRetouched holds the
// runner's return); the visitors win it 3-2 in nine.
//
// Seed 2816176507, 17 at 29: the visitors' left fielder, chasing a foul
// fly into the left-field corner, stepped out of the park between two wall
// segments that lay side by side at a joint. Every step back was stopped
// by the wall, so when his side came to bat he never reached the box and
// the game waited on him for ever. With the joints closed the home side
// wins it 6-2 in nine.
TEST_F(HarnessGame, TheGamesThatOnceNeverEndedEnd)
{
    const struct {
        int home, away;
        uint32_t seed;
        const char *what;
        int innings, homeruns, awayruns;
    } games[] = {
        {11, 21, 564969645u, "the runner who slid back onto his bag: seed 564969645, 21 at 11, preset 3", 9, 2, 3},
        {29, 17, 2816176507u, "the fielder in the left-field corner: seed 2816176507, 17 at 29, preset 3", 9, 6, 2},
    };
    for (const auto &g : games) {
        GAMERUNSTRUCT r;
        ASSERT_NO_FATAL_FAILURE(presetgame(g.home, g.away, g.seed, 3, &r)) << g.what;
        checkgame(r, g.what);
        EXPECT_EQ(r.innings, g.innings) << g.what;
        EXPECT_EQ(r.runs[0], g.homeruns) << g.what;
        EXPECT_EQ(r.runs[1], g.awayruns) << g.what;
    }
}

// The computer manager calls for a closer by his role, from every roster
// slot but the last: every club of the league has one there, rested and
// ready at the first pitch.
TEST_F(HarnessGame, EveryClubHasACloserItsManagerCanCall)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    int found[LEAGUE_CLUBS][2];
    for (int club = 0; club < LEAGUE_CLUBS; club++) {
        HARNESS_SetupGame(club, (club + 1) % LEAGUE_CLUBS, 1);
        for (int side = 0; side < 2; side++)
            found[club][side] = MANAGER_BestReliever(side, 3);
    }
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    for (int club = 0; club < LEAGUE_CLUBS; club++)
        for (int side = 0; side < 2; side++) {
            // A slot below 100 is a fresh pitcher of the role.
            EXPECT_GE(found[club][side], 0) << "club " << club << " side " << side;
            EXPECT_LT(found[club][side], 100) << "club " << club << " side " << side;
        }
}

// Every club's bullpen has a closer its manager can call on, and late in
// close games he comes in: over a dozen games some closers pitch, and the
// saves and blown saves they make keep to the scoring rules.
TEST_F(HarnessGame, ClosersComeInToCloseGames)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    enum { GAMES = 12 };
    GAMERUNSTRUCT runs[GAMES];
    testing::internal::CaptureStdout();
    for (int n = 1; n <= GAMES; n++) {
        int home, away;
        pair(n, &home, &away);
        HARNESS_GameRun(home, away, static_cast<uint32_t>(n), GAMERUN_WATCHDOG, &runs[n - 1]);
    }
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    int closers = 0;
    for (int n = 1; n <= GAMES; n++) {
        const GAMERUNSTRUCT &r = runs[n - 1];
        char what[64];
        snprintf(what, sizeof what, "seed %d, %d at %d", n, r.away, r.home);
        checkgame(r, what);
        closers += r.closers[0] + r.closers[1];
    }
    EXPECT_GT(closers, 0);
}

// A manager's table that calls for the intentional walk wherever the
// rules let him (every entry of the walk table 100): the walks are thrown
// as pitch-outs, with the bases empty too, and the plays after them end
// like any other, so the games are played to their ends.
TEST_F(HarnessGame, GamesOfIntentionalWalksWheneverAllowedEndSoundly)
{
    {
        std::ofstream table(root + "/data/ZIBB.AIT", std::ios::binary | std::ios::trunc);
        table << std::string(1170, '\x64');
    }
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    const uint32_t seeds[] = {1, 3};
    GAMERUNSTRUCT runs[2];
    testing::internal::CaptureStdout();
    for (int i = 0; i < 2; i++)
        HARNESS_GameRun(26, 5, seeds[i], GAMERUN_WATCHDOG, &runs[i]);
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    for (int i = 0; i < 2; i++) {
        char what[64];
        snprintf(what, sizeof what, "seed %u", seeds[i]);
        checkgame(runs[i], what);
        // The table was played: pitch-outs by the dozen, a walk for each four.
        EXPECT_GE(runs[i].logpitchouts, 40) << what;
        EXPECT_GE(runs[i].battingbb[0] + runs[i].battingbb[1], runs[i].logpitchouts / 4) << what;
    }
}

// The fifty-game script fails when the command gave up on one of its
// games, and names the game; the figures of the others are still printed.
TEST_F(HarnessGame, TheGamesScriptFailsWhenAGameDidNotEnd)
{
    // A stand-in for the command whose second game never ends.
    std::string fake = root + "/fakeharness";
    {
        std::ofstream f(fake);
        f << "#!/bin/sh\n"
             "case \" $* \" in *\" --seed 2 \"*)\n"
             "  echo 'game: still running after 5000000 ticks, in flow state 24'; exit 1 ;;\n"
             "esac\n"
             "echo 'result away 1 2 0 home 3 4 0 innings 9 ticks 100 log 1/4096 hash 00000000'\n";
    }
    ASSERT_EQ(chmod(fake.c_str(), 0755), 0);
    const char *source = getenv("LB_SOURCE_DIR");
    std::string script = std::string(source != nullptr ? source : ".") + "/tools/harness/games.sh";
    struct Case {
        int count;
        const char *status, *games, *named;
    } cases[] = {
        {1, "status 0", "games 1 stuck 0", "seed 1 10 at 1: result"},
        {3, "status 1", "games 2 stuck 1", "seed 2 17 at 2: game: still running after 5000000 ticks, in flow state 24"},
    };
    for (const Case &c : cases) {
        std::string out = commandoutput("sh '" + script + "' '" + fake + "' " + std::to_string(c.count) +
                                        "; echo \"status $?\"");
        EXPECT_NE(out.find(std::string("\n") + c.status + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(c.games), std::string::npos) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
    }
}

// tools/harness/boxcheck.sh: each way a box score can fail to add up to its
// game is found and named with its command, on a stand-in command that
// prints a box score chosen by the seed; then the games that showed the
// faults it was written for, played by the real command, add up.
TEST_F(HarnessGame, TheBoxCheckFindsEachMismatchAndTheSeededGamesAddUp)
{
    // Won 2-1 by the home side after the top of the 9th: every sum agrees.
    const std::string sound =
        "box away batting: POS AB R H RBI BB K HR SB CS SH SF\n"
        "  Al Away                  CF  4  1  2  0  1  0  0  0  0  0  0\n"
        "box away pitching: IP H R BB SO HR\n"
        "  Bo Away                     8  3  2  0  0  0\n"
        "box away fielding: POS PO A E DP\n"
        "  Al Away                  CF 24  0  0  0\n"
        "box home batting: POS AB R H RBI BB K HR SB CS SH SF\n"
        "  Cy Home                  SS  4  2  3  2  0  0  0  0  0  0  0\n"
        "box home pitching: IP H R BB SO HR\n"
        "  Di Home                     9  2  1  1  0  0\n"
        "box home fielding: POS PO A E DP\n"
        "  Cy Home                  SS 27  0  0  0\n"
        "line away 0 0 0 0 0 0 0 0 1\n"
        "line home 0 0 0 0 0 0 0 2 x\n"
        "result away 1 2 0 home 2 3 0 innings 9 ticks 1 log 1/4096 hash 00000000\n";
    auto with = [&](std::string box, const std::string &from, const std::string &to) {
        size_t at = box.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? box : box.replace(at, from.size(), to);
    };
    std::string walkoff = with(with(with(sound, "0 2 x\n", "0 2 0\n"), "   8  3", "   9  3"), "CF 24", "CF 27");
    struct Case {
        const char *what;
        std::string box;
        const char *found; // "" none
    } cases[] = {
        {"sound", sound, ""},
        {"a batter's run missing", with(sound, "SS  4  2", "SS  4  1"), "runs: home R 2, batters 1: lbharness game"},
        {"a hit no batter's", with(sound, "CF  4  1  2", "CF  4  1  1"), "hits: away H 2, batters 1, pitchers 2:"},
        {"a walk no batter's", with(sound, "9  2  1  1", "9  2  1  2"), "walks: away batters 1, pitchers 2:"},
        {"two putouts for an out", with(sound, "CF 24", "CF 25"), "putouts over: away PO 25, outs 24:"},
        {"an out without its putout", with(sound, "SS 27", "SS 26"), "putouts short: home PO 26, outs 27:"},
        {"an out after the winning run", walkoff, "walkoff: home won in its half, the visitors pitched 27 outs"},
        {"a walk-off with two out", with(with(walkoff, "   9  3", "8.2  3"), "CF 27", "CF 26"), ""},
        {"a fourth out in a half", with(with(sound, "   9  2", " 9.1  2"), "SS 27", "SS 28"),
         "outs: home pitchers 28, visitors pitchers 24 outs in 9 innings:"},
        {"a game that did not end", sound.substr(0, sound.find("result")), "unfinished: lbharness game"},
    };
    std::string fake = root + "/fakeharness";
    {
        std::ofstream f(fake);
        f << "#!/bin/sh\n"
             "while [ \"$1\" != --seed ]; do shift; done\n"
             "cat \"" << root << "/box.$2\"\n";
    }
    ASSERT_EQ(chmod(fake.c_str(), 0755), 0);
    const char *source = getenv("LB_SOURCE_DIR");
    std::string script = std::string(source != nullptr ? source : ".") + "/tools/harness/boxcheck.sh";
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case &c = cases[i];
        std::ofstream(root + "/box." + std::to_string(i)) << c.box;
        std::string out = commandoutput("sh '" + script + "' --game '" + fake + "' --home 1 --away 2 --seed " +
                                        std::to_string(i));
        if (c.found[0] == 0)
            EXPECT_EQ(out, "") << c.what;
        else
            EXPECT_EQ(out.rfind(c.found, 0), 0u) << c.what << ": " << out;
    }
    // Over a sequence of games: the games checked, each mismatch and the
    // counts; the status says whether all added up. Game 2's seed is
    // 104729 x 2 + 17.
    std::ofstream(root + "/box.104746") << sound;
    std::ofstream(root + "/box.209475") << cases[4].box;
    std::string out = commandoutput("cd '" + root + "' && sh '" + script + "' '" + fake + "' 1 1; echo \"status $?\"");
    EXPECT_NE(out.find("games 1 unfinished 0\nmismatches: runs 0 hits 0 walks 0 putouts over 0 putouts short 0 "
                       "walkoff 0 outs 0 decisions 0\nstatus 0\n"),
              std::string::npos)
        << out;
    out = commandoutput("cd '" + root + "' && sh '" + script + "' '" + fake + "' 2 1 2; echo \"status $?\"");
    EXPECT_NE(out.find("putouts over: away PO 25, outs 24: lbharness game --home 25 --away 1 --seed 209475 --preset 2 "
                       "--box\ngames 2 unfinished 0\nmismatches: runs 0 hits 0 walks 0 putouts over 1 putouts "
                       "short 0 walkoff 0 outs 0 decisions 0\nstatus 1\n"),
              std::string::npos)
        << out;

    // A reliever hit by a pitch who scored, and a reliever's walk, missing
    // from the batters; a team hit no batter's, on a third out made on a
    // runner before the batter reached first; an out after a walk-off run.
    static const char *const games[] = {
        "--home 15 --away 26 --seed 5308855",
        "--home 20 --away 19 --seed 20805161 --preset 2",
        "--home 25 --away 28 --seed 6233990",
        "--home 6 --away 23 --seed 2107751",
    };
    for (const char *game : games)
        EXPECT_EQ(commandoutput("cd '" + root + "' && sh '" + script + "' --game '" + harnessbindir() + "/lbharness' " +
                                game),
                  "")
            << game;
}

// A watched game left at its first pitch, as the pause menu's quit leaves
// it, and resumed from its suspended image after the next game's scene
// set-up has emptied the overlay queue: the resumed pitch shows the inning
// summary, the batter's panel and the pitcher strip as the pitch it was
// left at did.
TEST_F(HarnessGame, AResumedGameShowsItsPitchOverlays)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    const int pitchoverlays[] = {OVERLAY_ID_SUMMARY, OVERLAY_ID_BATTER_INTRO, OVERLAY_ID_PREPITCH};
    HARNESS_SetupGame(3, 7, 2);
    gamestate.play.b[PLAY_SEASONSIM] = 0; // watched: its overlays show
    OVERLAY_Init();
    GAME_BeginGame(0);
    // A watched game runs the ticks its timer gives: ten a frame here.
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && gamestate.flowstate != FLOW_DELIVERY &&
           gameticks.ticksrun < GAMERUN_WATCHDOG) {
        gameticks.available += 10;
        GAME_PlayFrame();
    }
    ASSERT_EQ(gamestate.flowstate, FLOW_DELIVERY);
    for (int id : pitchoverlays)
        EXPECT_EQ(OVERLAY_IsShown(id), 1) << "overlay " << id << " at the pitch left";
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    ASSERT_NE(SAVE_GetGameImage(), nullptr);
    OVERLAY_Init();
    GAME_BeginGame(0);
    EXPECT_EQ(gamestate.flowstate, FLOW_DELIVERY);
    for (int id : pitchoverlays)
        EXPECT_EQ(OVERLAY_IsShown(id), 1) << "overlay " << id << " at the pitch resumed";
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    SAVE_FreeGameImage();
    OVERLAY_Shutdown();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
}

// The program run twice on one seed prints the same game, byte for byte;
// another seed plays another game.
std::string harnessgame(const std::string &root, const char *seed, const std::string &more = "")
{
    std::string command = "cd '" + root + "' && '" + harnessbindir() +
                          "/lbharness' game --home 1 --away 10 --box --pitches --seed " + seed + more;
    return commandoutput(command);
}

TEST_F(HarnessGame, PrintsTheLineScoreAndResultLastTheSameForASeed)
{
    std::string out = harnessgame(root, "1");
    std::regex last("line away( [0-9]+)+\nline home( [0-9]+)+( x)?\n"
                    "result away [0-9]+ [0-9]+ [0-9]+ home [0-9]+ [0-9]+ [0-9]+ innings [0-9]+ ticks [0-9]+ "
                    "log [0-9]+/4096 hash [0-9a-f]{8}\n$");
    EXPECT_TRUE(std::regex_search(out, last)) << out;
    EXPECT_NE(out.find("box away batting"), std::string::npos);
    EXPECT_TRUE(std::regex_search(out, std::regex("\npitches [0-9]+ ball [0-9]+ strike [0-9]+ foul [0-9]+ inplay [0-9]+ "
                                                  "hbp [0-9]+\nline away")))
        << out;
    EXPECT_EQ(harnessgame(root, "1"), out);
    EXPECT_NE(harnessgame(root, "2"), out);
    EXPECT_EQ(run(HARNESS_Game, {"--home", "1", "--away", "1", "--seed", "1"}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Game, {"--home", "1", "--seed", "1"}, root.c_str()).status, 2);
}

// Two fielders collide in this game; the box score that a script reads
// starts at its heading and holds no trace among its lines.
TEST_F(HarnessGame, TheBoxScoreOfAGameWithACollisionCarriesNoDebugLine)
{
    HARNESSRUN r = run(HARNESS_Game, {"--home", "28", "--away", "8", "--seed", "25240144", "--box"}, root.c_str());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("box away batting", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("CROWDEVENT"), std::string::npos) << r.out;
}

// --preset plays at a gameplay preset: preset 1 is the league's default,
// another plays another game, and there are four.
TEST_F(HarnessGame, PlaysAtTheGameplayPresetAsked)
{
    std::string plain = harnessgame(root, "3");
    EXPECT_EQ(harnessgame(root, "3", " --preset 1"), plain);
    std::string hard = harnessgame(root, "3", " --preset 3");
    EXPECT_NE(hard.find("\nresult away"), std::string::npos) << hard;
    EXPECT_NE(hard, plain);
    for (const char *bad : {"4", "-1", "x"})
        EXPECT_EQ(run(HARNESS_Game, {"--home", "1", "--away", "10", "--seed", "3", "--preset", bad}, root.c_str()).status,
                  2)
            << bad;
}

// A game that cannot end in the ticks allowed is stopped and names its state.
TEST_F(HarnessGame, TheWatchdogNamesTheStuckState)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    GAMERUNSTRUCT r;
    testing::internal::CaptureStdout();
    HARNESS_GameRun(1, 10, 1, 2000, &r);
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    EXPECT_FALSE(r.ended);
    EXPECT_GE(r.ticks, 2000u);
    EXPECT_GT(r.state, FLOW_GAMESTART);
}

// A played game against a visiting staff of one hand: the home batters'
// at bats and hits all go to that hand's split, none to the other's.
TEST_F(HarnessGame, AtBatsAgainstEachHandGoToTheirSplit)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    enum { RIGHT, LEFT };
    int32_t atbats[2] = {}, hits[2] = {}, vsleft[2][2] = {}, vsright[2][2] = {}; // [hand], [hand][at bats, hits]
    int ended[2] = {};
    testing::internal::CaptureStdout();
    for (int hand : {LEFT, RIGHT}) {
        HARNESS_SetupGame(3, 8, 2);
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            PLAYERDB_SetCardField(&gamestate.cards[1][slot], CARD_THROWS, hand);
        GAME_BeginGame(0);
        GAMERUNSTRUCT r;
        HARNESS_PlayToEnd(3, 8, GAMERUN_WATCHDOG, &r);
        ended[hand] = r.ended;
        atbats[hand] = STATS_TeamTotal(0, SPLIT_BATTING, 1, STAT_ATBAT);
        hits[hand] = STATS_TeamTotal(0, SPLIT_BATTING, 1, STAT_HITS);
        int stats[2] = {STAT_ATBAT, STAT_HITS};
        for (int k = 0; k < 2; k++) {
            vsleft[hand][k] = STATS_TeamTotal(0, SPLIT_VERSUSLEFT, 1, stats[k]);
            vsright[hand][k] = STATS_TeamTotal(0, SPLIT_VERSUSRIGHT, 1, stats[k]);
        }
    }
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    for (int hand : {LEFT, RIGHT}) {
        SCOPED_TRACE(hand == LEFT ? "left-handed staff" : "right-handed staff");
        EXPECT_TRUE(ended[hand]);
        EXPECT_GT(atbats[hand], 20);
        EXPECT_GT(hits[hand], 0);
        const int32_t *same = hand == LEFT ? vsleft[hand] : vsright[hand];
        const int32_t *other = hand == LEFT ? vsright[hand] : vsleft[hand];
        EXPECT_EQ(same[0], atbats[hand]);
        EXPECT_EQ(same[1], hits[hand]);
        EXPECT_EQ(other[0], 0);
        EXPECT_EQ(other[1], 0);
    }
}

namespace {

// lbharness game with a person's input script, run as a program.
std::string humangame(const std::string &root, const char *script, const char *sides, const char *seed)
{
    std::string input = harnessscriptpath(script);
    std::string command = "cd '" + root + "' && '" + harnessbindir() +
                          "/lbharness' game --home 0 --away 1 --innings 1 --box --seed " + seed + " --human " + sides +
                          " --input '" + input + "'";
    return commandoutput(command);
}

// A column of one part of the printed box score ("box away batting: POS AB
// ..."), one value per player line, in order. Names take the first 24
// characters after the indent; the values follow, split at spaces.
std::vector<std::string> boxcolumn(const std::string &out, const std::string &part, const std::string &column)
{
    std::vector<std::string> values;
    std::istringstream lines(out);
    std::string line;
    int index = -1;
    bool inpart = false;
    while (std::getline(lines, line)) {
        if (line.rfind("box ", 0) == 0) {
            inpart = line.rfind("box " + part + ":", 0) == 0;
            std::istringstream header(line.substr(line.find(':') + 1));
            std::string word;
            index = -1;
            for (int i = 0; inpart && header >> word; i++)
                if (word == column)
                    index = i;
        } else if (inpart && index >= 0 && line.rfind("  ", 0) == 0 && line.size() > 27) {
            std::istringstream cells(line.substr(27));
            std::string cell;
            for (int i = 0; i <= index && cells >> cell; i++)
                if (i == index)
                    values.push_back(cell);
        } else {
            inpart = false;
        }
    }
    return values;
}

int boxsum(const std::string &out, const std::string &part, const std::string &column)
{
    int sum = 0;
    for (const std::string &v : boxcolumn(out, part, column))
        sum += atoi(v.c_str());
    return sum;
}

// The putouts the fielders at the given position made.
int putoutsat(const std::string &out, const std::string &side, const char *position)
{
    std::vector<std::string> where = boxcolumn(out, side + " fielding", "POS"),
                             putouts = boxcolumn(out, side + " fielding", "PO");
    int sum = 0;
    for (size_t i = 0; i < where.size() && i < putouts.size(); i++)
        if (where[i] == position)
            sum += atoi(putouts[i].c_str());
    return sum;
}

} // namespace

// Each of the scripts that play as a person would plays its one-inning
// game to the end, the same script and seed give the same game, and the box
// score shows what the person did.
TEST_F(HarnessGame, APersonsScriptsPlayTheirGamesToTheEndSlow)
{
    const std::regex ended("\nresult away [0-9]+ [0-9]+ [0-9]+ home [0-9]+ [0-9]+ [0-9]+ innings [0-9]+ ticks [0-9]+\n$");
    struct {
        const char *script, *sides, *seed;
        const char *shows; // something the person did, in the log
        const char *part, *column; // and in the box score: a column of a part
        int atleast;               // that adds up to this much
    } cases[] = {{"batting.input", "1", "338", "log away strikeout swinging", "away batting", "SH", 1},
                 {"pitching.input", "0", "20", "log away walk", "home pitching", "BB", 2},
                 {"pitching.input", "0", "20", "caught off first", "away batting", "CS", 1}, // his pickoff
                 {"fielding.input", "0", "180", "log away ground out", "home fielding", "A", 6},
                 {"running.input", "1", "8", "stole second", "away batting", "SB", 1},
                 {"running.input", "1", "43", "caught off", "away batting", "CS", 1},
                 {"pad.input", "1", "10", "log away strikeout swinging", "away batting", "K", 3}};
    for (const auto &c : cases) {
        std::string out = humangame(root, c.script, c.sides, c.seed);
        EXPECT_NE(out.find(c.shows), std::string::npos) << c.script << "\n" << out;
        EXPECT_TRUE(std::regex_search(out, ended)) << c.script << "\n" << out;
        EXPECT_GE(boxsum(out, c.part, c.column), c.atleast) << c.script << " " << c.part << " " << c.column << "\n" << out;
        EXPECT_EQ(humangame(root, c.script, c.sides, c.seed), out) << c.script;
    }
    // The fielding game's throw-outs: at first, at second, at third and at home.
    std::string fielding = humangame(root, "fielding.input", "0", "180");
    EXPECT_GE(putoutsat(fielding, "home", "1B"), 1) << fielding;
    EXPECT_GE(putoutsat(fielding, "home", "2B") + putoutsat(fielding, "home", "SS"), 2) << fielding;
    EXPECT_GE(putoutsat(fielding, "home", "3B"), 1) << fielding;
    EXPECT_GE(putoutsat(fielding, "home", "C"), 1) << fielding;
}

// A person on the home side who only pitches (S held 1.4 s of every 2.5 s)
// and never touches the stick, in Automatic (preset 0) and CPU Assist
// (preset 1): the game ends. In CPU Assist a foul handed straight back to
// his pitcher, who never left the rubber, left him unable to start the next
// pitch; in Automatic his outfielder holding the ball far out kept the play
// for ever, his presses of S keeping the holder's wait from running out.
TEST_F(HarnessGame, APersonWhoPitchesAndNeverSteersFinishesHisGameSlow)
{
    std::string script = root + "/pitchonly.input";
    {
        std::ofstream out(script);
        out << "tick 100\n";
        for (int i = 0; i < 8100; i++)
            out << "down 0x1f\nwait 140\nup 0x1f\nwait 110\n";
    }
    const std::regex ended("\nresult away [0-9]+ [0-9]+ [0-9]+ home [0-9]+ [0-9]+ [0-9]+ innings [0-9]+ ticks [0-9]+\n$");
    struct {
        const char *preset, *seed;
    } cases[] = {{"0", "2"}, {"0", "10"}, {"1", "3"}};
    for (const auto &c : cases) {
        std::string out = commandoutput("cd '" + root + "' && '" + harnessbindir() +
                                        "/lbharness' game --home 3 --away 7 --innings 1 --human 0 --seed " + c.seed +
                                        " --preset " + c.preset + " --input '" + script + "'");
        EXPECT_TRUE(std::regex_search(out, ended)) << "preset " << c.preset << " seed " << c.seed << "\n" << out;
    }
}

// A person who presses everything at preset 3 (pickoffreturn.input): after a
// pickoff whose ball came back to his pitcher without a return catch the
// pitcher never started his next windup, and the game waited for good in
// the delivery. It ends 1-0 in its inning.
TEST_F(HarnessGame, APickoffBackInAPersonsPitchersGloveLetsHimPitchOnSlow)
{
    std::string out = commandoutput("cd '" + root + "' && '" + harnessbindir() +
                                    "/lbharness' game --home 25 --away 12 --innings 1 --seed 35 --human 0 --preset 3 "
                                    "--input '" + harnessscriptpath("pickoffreturn.input") + "'");
    EXPECT_NE(out.find("\nresult away 1 1 0 home 0 0 0 innings 1 ticks 29797\n"), std::string::npos) << out;
}

// A person on the home side who waits for his pitcher to stand set, then
// taps one of the pitch menu's keys (S, D, A, W, and left Alt, which gives
// D's button) and throws with S held: every key throws its own pitch. He
// never steers, so his fielders field for him (Automatic, preset 0). The
// club's pitcher has FAST, MFST, CHNG and CURV. A tap of D or left Alt
// chose MFST and took it back a tick later (D is also the meter button
// that, with no stick, cancels), so S then threw a fastball instead.
TEST_F(HarnessGame, EachOfThePitchMenusKeysThrowsItsPitchSlow)
{
    std::string script = root + "/pitchmenu.input";
    {
        static const char *const keys[5] = {"0x1f", "0x20", "0x1e", "0x11", "0x38"};
        std::ofstream out(script);
        out << "tick 100\n";
        for (int i = 0; i < 400; i++)
            out << "down " << keys[i % 5] << "\nwait 15\nup " << keys[i % 5]
                << "\nwait 85\ndown 0x1f\nwait 140\nup 0x1f\nwait 560\n";
    }
    std::string out = commandoutput("cd '" + root + "' && '" + harnessbindir() +
                                    "/lbharness' game --home 0 --away 1 --innings 1 --human 0 --seed 20 --preset 0 "
                                    "--pitches --input '" + script + "'");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("\nkinds away( [0-9]+){10} home(( [0-9]+){10})\n"))) << out;
    std::istringstream counts(m[2].str());
    int kinds[10] = {};
    for (int &k : kinds)
        counts >> k;
    for (int kind : {PITCHKIND_FAST, PITCHKIND_MFST, PITCHKIND_CHNG, PITCHKIND_CURV})
        EXPECT_GE(kinds[kind], 3) << "kind " << kind << "\n" << out;
}

TEST_F(HarnessGame, APersonsGameRefusesBadSides)
{
    for (const char *sides : {"2", "0,", "0,2", "01", ""})
        EXPECT_EQ(run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "1", "--human", sides, "--input", "x"},
                      root.c_str())
                      .status,
                  2)
            << sides;
    EXPECT_EQ(run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "1", "--human", "1"}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "1", "--human", "1", "--input", "/nonexistent"},
                  root.c_str())
                  .status,
              1);
}

namespace {

// Manager games: the panels open and wait before every pitch of the
// managed side and the clicks close them; a seed repeats its game (in one
// process too), and a chooser's clicks reach the play.
TEST_F(HarnessGame, ManagerGamesAreManagedByClicks)
{
    std::regex manager("manager side ([01]) pitches ([0-9]+) autos ([0-9]+) commands ([0-9]+) cycles ([0-9]+)\n");
    std::string first;
    for (const char *side : {"0", "1"}) {
        SCOPED_TRACE(side);
        HARNESSRUN r = run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "2", "--manager", side}, root.c_str());
        ASSERT_EQ(r.status, 0) << r.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.out, m, manager)) << r.out;
        EXPECT_EQ(m[1].str(), side);
        EXPECT_GT(std::stoi(m[2].str()), 100);
        EXPECT_EQ(m[2].str(), m[3].str()) << "one AUTO a pitch";
        EXPECT_EQ(m[2].str(), m[5].str()) << "every pitch through the whole cycle";
        if (first.empty())
            first = r.out;
    }
    // The seed repeats its game in the same process, after other games:
    // nothing of an earlier game's play carries over.
    EXPECT_EQ(run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "2", "--manager", "0"}, root.c_str()).out, first);
    std::string chooser = root + "/take.txt";
    FILE *f = fopen(chooser.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("pitch * OFFCONTROLREST OFFSWING OFFSWINGTAKE\n", f);
    fclose(f);
    HARNESSRUN r = run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "2", "--manager", "0", "--chooser", chooser},
                       root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("home [0-9]+ ([0-9]+) [0-9]+ innings"))) << r.out;
    EXPECT_EQ(m[1].str(), "0") << "a side that only takes gets no hit";
    // Pitch-outs with nobody on: the catcher keeps the ball and the game
    // goes on to its end.
    f = fopen(chooser.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("pitch * DEFZONEPO\n", f);
    fclose(f);
    r = run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "2", "--manager", "0", "--chooser", chooser},
            root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("manager kinds( [0-9]+){9} ([0-9]+)\n"))) << r.out;
    EXPECT_GT(std::stoi(m[2].str()), 0) << "pitch-outs thrown";
    EXPECT_EQ(run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "2", "--manager", "2"}, root.c_str()).status, 2);
}

// Rows of the lists clicked by a chooser: a reliever warmed up and brought
// in, a pinch hitter for the batter at the plate; both in the box score.
TEST_F(HarnessGame, AManagerChangesPitchersAndPinchHitsByClicks)
{
    std::string chooser = root + "/changes.txt";
    FILE *f = fopen(chooser.c_str(), "w");
    ASSERT_NE(f, nullptr);
    for (int n = 1; n <= 6; n++)
        fprintf(f, "pitch %d DEFROSTREST DEFBULLPEN DEFDG:7 DEFDG:4\n", n);
    for (int n = 8; n <= 30; n++)
        fprintf(f, "pitch %d DEFROSTREST DEFBULLPEN DEFDG:2 DEFDG:4\n", n);
    fputs("pitch 40 OFFROSTREST OFFBATTING OFFDG:2 OFFDG:14\n", f);
    fclose(f);
    HARNESSRUN r = run(HARNESS_Game, {"--home", "0", "--away", "1", "--seed", "2", "--manager", "0", "--chooser", chooser,
                                      "--box"}, root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    auto section = [&](const char *title) {
        size_t at = r.out.find(title);
        EXPECT_NE(at, std::string::npos) << title;
        size_t end = r.out.find("box ", at + 1);
        std::string lines = r.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        return static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) - 1;
    };
    EXPECT_EQ(section("box home pitching"), 2) << r.out;
    EXPECT_EQ(section("box home batting"), 10) << r.out;
}

// A manager's reliever, on either side: --manager 0 manages the home club
// and 1 the visitors, as --human numbers them, and the reliever the clicks
// bring in is listed after his side's starter. Each side's pitchers are
// charged with the other side's runs. The home club's case is the README's
// two-line chooser on its seed.
TEST_F(HarnessGame, AManagersRelieverFollowsHisStarterOnHisSide)
{
    std::string readme = root + "/readme.txt", longer = root + "/reliever.txt";
    FILE *f = fopen(readme.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("pitch 1 DEFROSTREST DEFBULLPEN DEFDG:7 DEFDG:4\npitch 9 DEFROSTREST DEFBULLPEN DEFDG:2 DEFDG:4\n", f);
    fclose(f);
    f = fopen(longer.c_str(), "w");
    ASSERT_NE(f, nullptr);
    for (int n = 1; n <= 12; n++)
        fprintf(f, "pitch %d DEFROSTREST DEFBULLPEN DEFDG:7 DEFDG:4\n", n);
    for (int n = 14; n <= 40; n++)
        fprintf(f, "pitch %d DEFROSTREST DEFBULLPEN DEFDG:2 DEFDG:4\n", n);
    fclose(f);
    const struct {
        const char *manager, *seed;
        std::string chooser;
        int side;
        const char *own;
    } cases[] = {{"0", "1", readme, 0, "home pitching"}, {"1", "2", longer, 1, "away pitching"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.manager);
        HARNESSRUN r = harnessrun(
            HARNESS_Game, {"--home", "0", "--away", "1", "--seed", c.seed, "--manager", c.manager, "--chooser", c.chooser, "--box"},
            root.c_str());
        std::string starter = gamestate.names[c.side][gamestate.play.b[PLAY_STARTER + c.side]];
        PLAYERDB_Free();
        freefontstate();
        exitmem();
        freshprogram();
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> own = boxcolumn(r.out, c.own, "IP");
        EXPECT_EQ(own.size(), 2u) << r.out;
        size_t at = r.out.find("box " + std::string(c.own));
        ASSERT_NE(at, std::string::npos);
        std::string first = r.out.substr(r.out.find('\n', at) + 3, starter.size());
        EXPECT_EQ(first, starter) << r.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.out, m, std::regex("result away ([0-9]+) [0-9]+ [0-9]+ home ([0-9]+) "))) << r.out;
        int away = std::stoi(m[1].str()), home = std::stoi(m[2].str());
        EXPECT_EQ(boxsum(r.out, "home pitching", "R"), away);
        EXPECT_EQ(boxsum(r.out, "away pitching", "R"), home);
    }
}

} // namespace

namespace {

// A game left at the first pitch of a late inning and resumed from its
// suspended image on a fresh tick count, as LOAD resumes a saved game: its
// pitch clock has as far to run as when it was left, its next pitch comes
// after as many ticks as in the game going on unsaved, and it plays to its
// end. (It waited for the first session's tick count: in the ninth inning
// over 100,000 ticks, half an hour.) The slot written with --save loads as
// a suspended game.
TEST_F(HarnessGame, AGameLeftLateTakesItsNextPitchAsSoonWhenResumed)
{
    const std::regex left("left inning ([0-9]+) tick ([0-9]+) select (-?[0-9]+) delivery (-?[0-9]+)\n"
                          "going on: pitch after ([0-9]+)\n"
                          "resumed: select (-?[0-9]+) delivery (-?[0-9]+) pitch after ([0-9]+)\n"
                          "line away( [0-9]+)+\nline home( [0-9]+)+( x)?\n"
                          "result away [0-9]+ [0-9]+ [0-9]+ home [0-9]+ [0-9]+ [0-9]+ innings ([0-9]+) ticks [0-9]+\n$");
    struct {
        const char *home, *away, *seed, *inning;
    } cases[] = {{"3", "7", "2", "9"}, {"1", "4", "6", "9"}, {"0", "5", "11", "5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("seed ") + c.seed + " inning " + c.inning);
        HARNESSRUN r = run(HARNESS_Game, {"--home", c.home, "--away", c.away, "--seed", c.seed, "--leave", c.inning},
                           root.c_str());
        ASSERT_EQ(r.status, 0) << r.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.out, m, left)) << r.out;
        EXPECT_EQ(m[1].str(), c.inning);
        EXPECT_GT(std::stoul(m[2].str()), 10000u) << "left well into the game";
        EXPECT_EQ(m[6].str(), m[3].str()) << "the selection wait";
        EXPECT_EQ(m[7].str(), m[4].str()) << "the delivery wait";
        EXPECT_EQ(m[8].str(), m[5].str()) << "ticks to the next pitch";
        EXPECT_GE(std::stoi(m[12].str()), std::stoi(c.inning));
    }

    // With --box the resumed game's box score comes before its result, and
    // its runs are the result's.
    HARNESSRUN box = run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--leave", "9", "--box"},
                         root.c_str());
    ASSERT_EQ(box.status, 0) << box.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(box.out, m, std::regex("\nresult away ([0-9]+) [0-9]+ [0-9]+ home ([0-9]+) ")))
        << box.out;
    EXPECT_LT(box.out.find("box away batting"), box.out.find("\nresult away")) << box.out;
    EXPECT_EQ(boxsum(box.out, "home pitching", "R"), std::stoi(m[1].str()));
    EXPECT_EQ(boxsum(box.out, "away pitching", "R"), std::stoi(m[2].str()));

    HARNESSRUN saved =
        run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--leave", "9", "--save", "4"}, root.c_str());
    ASSERT_EQ(saved.status, 0) << saved.out;
    HARNESSRUN read = run(HARNESS_Save, {"read", "--kind", "0", "--slot", "4"}, root.c_str());
    EXPECT_NE(read.out.find("suspended game: yes\n"), std::string::npos) << read.out;
    // With the keyboard on the fielding club: the game left is the same.
    HARNESSRUN keyboard = run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--leave", "9", "--save", "5",
                                             "--keyboard"},
                              root.c_str());
    EXPECT_EQ(keyboard.out, saved.out);
    read = run(HARNESS_Save, {"read", "--kind", "0", "--slot", "5"}, root.c_str());
    EXPECT_NE(read.out.find("suspended game: yes\n"), std::string::npos) << read.out;
    for (const char *bad : {"0", "26", "x"})
        EXPECT_EQ(run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--leave", bad}, root.c_str()).status,
                  2)
            << bad;
    EXPECT_EQ(
        run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--leave", "9", "--save", "40"}, root.c_str())
            .status,
        2);
    // A save that cannot be written (a file stands at the save folder's
    // name) is said, the game goes on, and the command fails.
    std::filesystem::remove_all(root + "/save");
    std::ofstream(root + "/save") << "not a folder";
    HARNESSRUN unsaved =
        run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--leave", "5", "--save", "6"}, root.c_str());
    EXPECT_EQ(unsaved.status, 1) << unsaved.out;
    EXPECT_NE(unsaved.out.find("game: exhibition slot 6 could not be written ("), std::string::npos) << unsaved.out;
    EXPECT_NE(unsaved.out.find("\nresult away "), std::string::npos) << unsaved.out;
}

// Each option of the game command is done or refused. A derby is the
// derby command's (once it played nothing and ended 0); a game left and
// resumed, and a manager's game, are played at the preset asked for (once
// both played the league's own, and the first printed no line score); a
// preset out of range, a game's option beside --derby, or a person's game
// of an even number of innings (it played one fewer) is refused.
TEST_F(HarnessGame, EveryOptionIsDoneOrRefused)
{
    const std::vector<std::string> clubs = {"--home", "3", "--away", "7", "--seed", "2"};
    const std::string quit = harnessscriptpath("quit.input");
    auto game = [&](std::vector<std::string> more) {
        more.insert(more.begin(), clubs.begin(), clubs.end());
        return run(HARNESS_Game, more, root.c_str());
    };
    struct CASE {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> unlike; // the game without the option, which prints otherwise
    } cases[] = {
        {{"--leave", "5", "--preset", "3"}, 0, {"--leave", "5"}},
        {{"--manager", "0", "--preset", "3"}, 0, {"--manager", "0"}},
        {{"--leave", "5", "--preset", "4"}, 2, {}},
        {{"--manager", "0", "--preset", "4"}, 2, {}},
        {{"--derby", "--box"}, 2, {}},
        {{"--derby", "--preset", "1"}, 2, {}},
        {{"--human", "1", "--input", quit, "--innings", "2"}, 2, {}},
        {{"--human", "1", "--input", quit, "--innings", "8"}, 2, {}},
        {{"--human", "1", "--input", quit, "--innings", "10"}, 2, {}},
    };
    for (const CASE &c : cases) {
        HARNESSRUN r = game(c.args);
        std::string what;
        for (const std::string &a : c.args)
            what += a + " ";
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.out;
        if (!c.unlike.empty()) {
            EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n)line away[^\n]*\nline home[^\n]*\nresult away")))
                << what << "\n" << r.out;
            EXPECT_NE(r.out, game(c.unlike).out) << what;
        }
    }
    HARNESSRUN derby = game({"--derby"});
    EXPECT_EQ(derby.status, 0) << derby.out;
    EXPECT_NE(derby.out.find("\nresult batters 8 "), std::string::npos) << derby.out;
    EXPECT_EQ(derby.out, run(HARNESS_Derby, clubs, root.c_str()).out);
}

} // namespace

namespace {

// A game left in the ninth inning with relievers on both mounds and resumed
// as LOAD resumes it: the game's start credits the pitcher on the mound a
// game and a start before it puts the image back, and the image's
// statistics replace them; so every pitcher of the resumed game has one
// game at most and each side one start, its starter's.
TEST_F(HarnessGame, AResumedGameCreditsItsPitchersOnce)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    testing::internal::CaptureStdout();
    LEAVERUNSTRUCT left;
    HARNESS_LeaveRun(3, 7, 2, 9, -1, false, &left);
    int starts[2] = {}, relievers[2] = {}, most = 0;
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
            int g = STATS_Get(side, slot, 1, 0, SPLIT_AGAINST), gs = STATS_Get(side, slot, 1, 51, SPLIT_PITCHING);
            starts[side] += gs;
            relievers[side] += g > 0 && gs == 0;
            most = std::max({most, g, gs});
        }
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_TRUE(left.reached);
    ASSERT_TRUE(left.resumed.ended);
    EXPECT_EQ(most, 1);
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(starts[side], 1) << side;
        EXPECT_GE(relievers[side], 1) << side << ": a reliever was on the mound when the game was left";
    }
}

} // namespace

// The game command's watchdog outlasts the longest game the rules end:
// GAMERUN_MOSTINNINGS innings, each half of up to GAMERUN_HALFBATTERS
// plate appearances of up to GAMERUN_APPEARANCETICKS. Seeded games hold
// the two figures the rules leave open, and the limit is worth as many
// innings of their longest half-inning. With every manager's table at
// 0x7F, seed 12's game is a tie the limit ends (some 4.5 million ticks; a
// change to play can let one side score, and then another seed of that
// table, `lbharness game` on a kit so filled, takes its place); the watchdog
// once stopped games at 5 million ticks, under 10,000 a half-inning over
// 255 innings, where these games' longest halves take as much as 18,160.
TEST_F(HarnessGame, TheWatchdogOutlastsTheLongestGameTheRulesEndSlow)
{
    struct Case {
        const char *what;
        int first, last; // seeds, each with its pair of clubs
        bool tables7f;
    } cases[] = {
        {"the kit's tables", 1, 8, false},
        {"every table 0x7F", 12, 12, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tables7f) {
            for (const char *name : {"ZBUNT", "ZHITNRUN", "ZIBB", "ZMOMDEF", "ZMOMOFF", "ZPHOOKCL", "ZPHOOKMR",
                                     "ZPHOOKST", "ZPINCHHT", "ZPTCHOUT", "ZSTEAL", "ZSTEALTT"}) {
                std::string path = root + "/data/" + name + ".AIT";
                struct stat st;
                ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
                std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(st.st_size, '\x7f');
            }
        }
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
        ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
        std::vector<GAMERUNSTRUCT> runs;
        testing::internal::CaptureStdout();
        for (int n = c.first; n <= c.last; n++) {
            int home, away;
            pair(n, &home, &away);
            runs.emplace_back();
            HARNESS_GameRun(home, away, static_cast<uint32_t>(n), GAMERUN_WATCHDOG, &runs.back());
        }
        testing::internal::GetCapturedStdout();
        PLAYERDB_Free();
        exitmem();
        ASSERT_EQ(chdir(here), 0);
        for (const GAMERUNSTRUCT &r : runs) {
            ASSERT_TRUE(r.ended) << "stuck in flow state " << r.state << " after " << r.ticks << " ticks";
            EXPECT_LE(r.innings, GAMERUN_MOSTINNINGS);
            if (c.tables7f) {
                EXPECT_EQ(r.innings, GAMERUN_MOSTINNINGS) << "no longer a tie the inning limit ends";
            }
            EXPECT_LE(r.mostbatters, GAMERUN_HALFBATTERS);
            EXPECT_LE(r.longestappearance, static_cast<uint32_t>(GAMERUN_APPEARANCETICKS));
            EXPECT_LE(static_cast<uint64_t>(r.longesthalf) * 2 * GAMERUN_MOSTINNINGS,
                      static_cast<uint64_t>(GAMERUN_WATCHDOG))
                << "a game of " << GAMERUN_MOSTINNINGS << " innings whose halves take " << r.longesthalf
                << " ticks would be called stuck";
        }
    }
}

// With the bullpen spent in a 34-inning game (seed 31000595, 6 at 26, preset
// 2) a position player sent up for the pitcher stays on the mound. His
// pitching line is in the box score, which adds up: each club's putouts are
// its pitchers' outs, and its batters' hits, strikeouts and walks are what
// the other club's pitchers allowed.
TEST_F(HarnessGame, APositionPlayerLeftOnTheMoundHasHisPitchingLine)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("game", nullptr));
    RULES_SelectPreset(2);
    GAMERUNSTRUCT r;
    testing::internal::CaptureStdout();
    HARNESS_GameRun(26, 6, 31000595, GAMERUN_WATCHDOG, &r);
    testing::internal::GetCapturedStdout();
    std::string box;
    GAME_BoxScore(
        [](const char *line, void *context) { *static_cast<std::string *>(context) += std::string(line) + "\n"; }, &box);
    std::vector<std::string> mound; // on the mound at the end, no pitcher by his card
    for (int side = 0; side < 2; side++) {
        int slot = static_cast<int>(gamestate.actors[10 * side + 1].lineupword & 0x1F);
        if (PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_POSITION) != POS_P)
            mound.push_back((side ? "away " : "home ") + std::string(gamestate.names[side][slot]));
    }
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_TRUE(r.ended);
    ASSERT_FALSE(mound.empty()) << "the seed's game no longer leaves a position player on the mound\n" << box;
    for (const std::string &man : mound) {
        std::string side = man.substr(0, 4), name = man.substr(5);
        size_t part = box.find("box " + side + " pitching:");
        size_t line = box.find("\n  " + name, part);
        EXPECT_LT(line, box.find("box " + side + " fielding:")) << name << " has no pitching line\n" << box;
    }
    for (std::string side : {"home", "away"}) {
        std::string other = side == "home" ? "away" : "home";
        int outs = 0;
        for (const std::string &ip : boxcolumn(box, side + " pitching", "IP")) {
            size_t dot = ip.find('.');
            outs += 3 * atoi(ip.c_str()) + (dot == std::string::npos ? 0 : atoi(ip.c_str() + dot + 1));
        }
        EXPECT_EQ(boxsum(box, side + " fielding", "PO"), outs) << side << "\n" << box;
        const struct {
            const char *batting, *allowed;
        } columns[] = {{"H", "H"}, {"K", "SO"}, {"BB", "BB"}};
        for (const auto &c : columns)
            EXPECT_EQ(boxsum(box, side + " batting", c.batting), boxsum(box, other + " pitching", c.allowed))
                << side << " " << c.batting << "\n" << box;
    }
}
