// The derby's results and tournament: the ranking, the best match, the
// bracket in the entrants' flags, the match winner, a damaged record, and
// the screens FESCREEN_DERBYMATCHUP to FESCREEN_DERBYRESULT on the kit's layouts and league.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/screens/hrdpick.h"
#include "game/screens/hrdplay.h"
#include "game/screens/seasontest.h"

namespace {

TEST(HrdRules, RankingByHomeRunsThenLongestThenBestRun)
{
    struct CASE {
        std::vector<HRDSCORESTRUCT> scores;
        std::vector<int> order;
    } cases[] = {
        {{{2, 400, 1, 800}, {5, 380, 2, 1900}, {3, 410, 3, 1200}}, {1, 2, 0}},
        // Equal home runs: the longer longest, then the longer best run.
        {{{3, 400, 1, 1200}, {3, 420, 1, 1250}, {3, 420, 2, 1240}}, {2, 1, 0}},
        // The total takes no part: equal in the three keep their places.
        {{{1, 350, 1, 350}, {1, 350, 1, 999}}, {0, 1}},
        // No home runs: the longest hit still ranks.
        {{{0, 120, 0, 0}, {0, 250, 0, 0}, {1, 331, 1, 331}}, {2, 1, 0}},
        {{}, {}},
    };
    for (const CASE &c : cases) {
        std::vector<int> order(c.scores.size());
        HRD_RankEntrants(c.scores.data(), (int)c.scores.size(), order.data());
        EXPECT_EQ(order, c.order);
    }
}

TEST(HrdRules, BestMatchAndMatchWinner)
{
    struct CASE {
        HRDSCORESTRUCT a, b;
        const char *aname, *bname;
        int better, leftwins;
    } cases[] = {
        {{4, 380, 2, 1500}, {3, 460, 3, 1300}, "B", "A", 1, 1},
        {{3, 380, 2, 1100}, {3, 400, 1, 1150}, "A", "B", 0, 0},
        {{3, 400, 1, 1150}, {3, 400, 2, 1150}, "A", "B", 0, 0},
        // Equal but for the total: a better best, and the name decides.
        {{3, 400, 2, 1160}, {3, 400, 2, 1150}, "ADAMS", "BAKER", 1, 1},
        {{3, 400, 2, 1150}, {3, 400, 2, 1150}, "BAKER", "ADAMS", 0, 0},
        // Equal names: the right entrant wins.
        {{0, 0, 0, 0}, {0, 0, 0, 0}, "SMITH", "SMITH", 0, 0},
    };
    for (const CASE &c : cases) {
        EXPECT_EQ(HRD_BetterBest(&c.a, &c.b), c.better) << c.aname << c.bname;
        EXPECT_EQ(HRD_LeftWins(&c.a, &c.b, c.aname, c.bname), c.leftwins) << c.aname << c.bname;
    }
}

// A tournament record: entries with positions and wins.
DERBYSETUPSTRUCT tournament(std::vector<std::pair<int, int>> positionwins)
{
    DERBYSETUPSTRUCT r{};
    r.format = DERBY_TOURNAMENT;
    r.count = static_cast<uint8_t>(positionwins.size());
    for (size_t i = 0; i < positionwins.size(); i++) {
        r.club[i] = static_cast<uint8_t>(i + 1);
        r.slot[i] = static_cast<uint8_t>(i);
        r.controller[i] = DERBY_COMPUTER;
        r.flags[i] = static_cast<uint8_t>(positionwins[i].first * 16 + positionwins[i].second);
    }
    return r;
}

TEST(HrdRules, BracketWinnersAndTheNextMatch)
{
    const int U = HRD_UNDECIDED;
    struct CASE {
        std::vector<std::pair<int, int>> entrants;
        std::vector<int> quarters, semis;
        int champion, stage, a, b;
    } cases[] = {
        // Fresh: every entrant present with one win.
        {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}, {U, U, U, U}, {U, U}, U, 0, 0, 1},
        // Quarter-final 1 played: the next is quarter-final 2.
        {{{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}, {0, U, U, U}, {U, U}, U, 0, 2, 3},
        // Entries in any order: positions count, not entries.
        {{{5, 1}, {1, 1}, {3, 2}, {0, 2}, {2, 1}, {4, 1}, {7, 1}, {6, 1}}, {0, 3, U, U}, {U, U}, U, 0, 4, 5},
        // All quarter-finals played: the semi-final of the first two winners.
        {{{0, 2}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 2}, {6, 2}, {7, 1}}, {0, 3, 5, 6}, {U, U}, U, 1, 0, 3},
        {{{0, 3}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 2}, {6, 2}, {7, 1}}, {0, 3, 5, 6}, {0, U}, U, 1, 5, 6},
        {{{0, 3}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 3}, {6, 2}, {7, 1}}, {0, 3, 5, 6}, {0, 5}, U, 2, 0, 5},
        {{{0, 3}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 4}, {6, 2}, {7, 1}}, {0, 3, 5, 6}, {0, 5}, 5, -1, -1, -1},
        // Empty places lose to an entrant.
        {{{0, 1}, {2, 1}}, {0, 2, U, U}, {U, U}, U, 0, 4, 5},
    };
    for (const CASE &c : cases) {
        DERBYSETUPSTRUCT r = tournament(c.entrants);
        HRDBRACKETSTRUCT b;
        HRD_ReadBracket(&r, &b);
        EXPECT_EQ(std::vector<int>(b.quarter, b.quarter + 4), c.quarters);
        EXPECT_EQ(std::vector<int>(b.semi, b.semi + 2), c.semis);
        EXPECT_EQ(b.champion, c.champion);
        EXPECT_EQ(b.stage, c.stage);
        int a = -1, bb = -1;
        EXPECT_EQ(HRD_NextMatch(&b, &a, &bb), c.a >= 0);
        if (c.a >= 0 && b.entry[c.a] >= 0 && b.entry[c.b] >= 0) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(bb, c.b);
            // Brought to the front, whole entries moved.
            HRD_BringToFront(&r, a, bb);
            EXPECT_EQ(r.flags[0] >> 4, a);
            EXPECT_EQ(r.flags[1] >> 4, bb);
            EXPECT_EQ(r.club[0], r.slot[0] + 1);
            EXPECT_EQ(r.club[1], r.slot[1] + 1);
        }
    }
}

TEST(HrdRules, ADamagedRecordKeepsEightAtMostAndEmptiesBadEntries)
{
    DERBYSETUPSTRUCT r = tournament({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}});
    r.count = 200;
    r.club[2] = 90;
    r.slot[5] = 25;
    r.controller[5] = 1;
    HRD_SaneRecord(&r);
    EXPECT_EQ(r.count, 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(HRD_EntrantShown(&r, i), i != 2 && i != 5) << i;
    EXPECT_EQ(r.flags[2], 0);
    EXPECT_EQ(r.controller[5], DERBY_COMPUTER);
    EXPECT_EQ(r.club[1], 2);
    EXPECT_EQ(HRD_EntrantShown(&r, -1), 0);
    EXPECT_EQ(HRD_EntrantShown(&r, 8), 0);
}

struct HrdScreens : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        gamesettings.femode = 0;
        gamesettings.gamemode = GAMEMODE_DERBY;
        hrdresult = DERBYSETUPSTRUCT{};
        hrdsetup = DERBYSETUPSTRUCT{};
        hrdcomputeronly = 0;
        for (auto &e : league->topten.entries)
            e = {DERBY_EMPTY, 0, 0, 0, 0};
    }
    // A regular derby just played: entrants (club, slot, controller) and
    // their results (home runs, longest, best run, total).
    static void played(std::vector<std::vector<int>> entrants)
    {
        DERBYSETUPSTRUCT &r = gamestate.derbysetup;
        r = DERBYSETUPSTRUCT{};
        r.format = DERBY_REGULAR;
        r.length = 5;
        r.count = static_cast<uint8_t>(entrants.size());
        for (size_t i = 0; i < entrants.size(); i++) {
            const std::vector<int> &e = entrants[i];
            r.club[i] = static_cast<uint8_t>(e[0]);
            r.slot[i] = static_cast<uint8_t>(e[1]);
            r.controller[i] = static_cast<int8_t>(e[2]);
            r.flags[i] = 1;
            gamestate.derbyresults.homeruns[i] = static_cast<uint16_t>(e[3]);
            gamestate.derbyresults.longest[i] = static_cast<uint16_t>(e[4]);
            gamestate.derbyresults.streak[i] = static_cast<uint16_t>(e[5]);
            gamestate.derbyresults.total[i] = static_cast<uint32_t>(e[6]);
        }
        felastscreen = 0;
        FESCREEN_SetFlow(derbyparkflow, 4);
    }
    static std::string text(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e == nullptr ? "?" : e->state < 0 ? "(hidden)" : FELAYOUT_GetText(e);
    }
    static std::string name(int club, int slot)
    {
        char n[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(club, slot, n);
        return n;
    }
    static std::vector<uint8_t> file(void)
    {
        std::ifstream in("data/topten.bin", std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A pointer move onto an element's centre.
    static STEP pointto(const char *element)
    {
        return {12, [=] {
                    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, element);
                    ASSERT_NE(e, nullptr) << element;
                    pointat(e->x + e->width / 2, e->y + e->height / 2);
                }};
    }
};

TEST_F(HrdScreens, ResultsRankTheEntrantsAndThePointerSelects)
{
    played({{3, 4, 0, 2, 400, 1, 790}, {20, 1, -1, 5, 430, 3, 1900}, {7, 2, -1, 0, 212, 0, 0}});
    std::vector<std::string> shown, selected;
    int next = run(45, {check([&] {
                            for (const char *n : {"PLAYERTEXT1", "HRTYPE1", "LNG1", "AVG1", "CONS1", "HRTYPE2",
                                                  "AVG2", "HRTYPE3", "LNG3", "AVG3", "PLAYERTEXT4", "HRTYPE8",
                                                  "HIGHLIGHT1", "HIGHLIGHT2", "HELP", "LEFTNAME"})
                                shown.push_back(text(n));
                        }),
                        pointto("HIGHLIGHT3"), check([&] {
                            for (const char *n : {"HIGHLIGHT1", "HIGHLIGHT3", "LEFTNAME"})
                                selected.push_back(text(n));
                        }),
                        clickstep("FORWARD"), clickstep("PLAYNO")});
    std::string first = name(20, 1), third = name(7, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{first, "5", "430", "380", "3", "2", "395",
                                               "0", "212", "0", "(hidden)", "(hidden)", "", "(hidden)",
                                               "(hidden)", first}));
    EXPECT_EQ(selected, (std::vector<std::string>{"(hidden)", "", third}));
    // No more: the top ten, whose FORWARD ends the derby.
    EXPECT_EQ(next, 46);
    EXPECT_EQ(FEFLOWLIST, derbyparkflow);
    EXPECT_EQ(hrdresult.count, 3);
    EXPECT_EQ(hrdresult.club[1], 20);
}

TEST_F(HrdScreens, DamagedOrMissingEntrantsAreNotListedNorCredited)
{
    // A game state's record naming club row 90: that entrant is not listed.
    played({{90, 4, 0, 7, 480, 3, 3000}, {20, 1, -1, 1, 400, 1, 400}});
    std::vector<std::string> shown;
    run(45, {check([&] {
                 // No photo folder here: no photo, not even the silhouette.
                 for (const char *n : {"HRTYPE1", "HRTYPE2", "PLAYERTEXT2", "HIGHLIGHT2", "LEFTPHOTO"})
                     shown.push_back(text(n));
             }),
             clickstep("FORWARD"), clickstep("PLAYNO")});
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "(hidden)", "(hidden)", "(hidden)", "(hidden)"}));
    // A match result without two entrants credits no one.
    gamestate.derbysetup = DERBYSETUPSTRUCT{};
    felastscreen = 0;
    FESCREEN_SetFlow(exhibitionflow, 0);
    shown.clear();
    run(43, {check([&] {
                 for (const char *n : {"WINNER", "WINNER1", "LEFTNAME", "RIGHTNAME"})
                     shown.push_back(text(n));
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(shown, (std::vector<std::string>{"(hidden)", "(hidden)", "", ""}));
    EXPECT_EQ(hrdresult.flags[0] | hrdresult.flags[1], 0);
}

TEST_F(HrdScreens, TournamentResultsStepAlongTheFlow)
{
    // A tournament's results: each entrant's best from the record, eight
    // places; FORWARD and BACK step along the flow (BACK never past the
    // flow's start: the main mode menu instead).
    hrdresult = tournament({{0, 1}, {1, 1}, {2, 1}});
    hrdresult.homeruns[2] = 4;
    gamestate.derbysetup = DERBYSETUPSTRUCT{};
    gamestate.derbysetup.format = DERBY_TOURNAMENT;
    struct CASE {
        const char *button;
        int position, next, endposition;
    } cases[] = {{"FORWARD", 3, 45, 4}, {"BACK", 4, 41, 3}, {"BACK", 0, 2, 0}};
    for (const CASE &c : cases) {
        felastscreen = FESCREEN_DERBYBRACKET;
        FESCREEN_SetFlow(derbyparkflow, c.position);
        std::vector<std::string> shown;
        EXPECT_EQ(run(45, {check([&] {
                               for (const char *n : {"HRTYPE1", "PLAYERTEXT1", "HRTYPE4"})
                                   shown.push_back(text(n));
                           }),
                           clickstep(c.button)}),
                  c.next)
            << c.button << c.position;
        EXPECT_EQ(shown, (std::vector<std::string>{"4", name(3, 2), "(hidden)"}));
        EXPECT_EQ(feflowposition, c.endposition);
    }
}

TEST_F(HrdScreens, PlayAgainSimulatesForTheComputerElseStartsTheGame)
{
    struct CASE {
        int controller, computeronly, lastscreen;
        int next, ended, position;
    } cases[] = {
        {0, 0, 0, 0, 1, 5},   // a person bats: the flow ends, the game starts
        {-1, 1, 41, 45, 0, 4}, // the computer's derby: the results again
    };
    for (const CASE &c : cases) {
        played({{3, 4, c.controller, 2, 400, 1, 790}});
        felastscreen = c.lastscreen;
        hrdcomputeronly = c.computeronly;
        feflowended = 0;
        gamestate.play.b[PLAY_DEMOGAME] = 1;
        EXPECT_EQ(run(45, {clickstep("FORWARD"), clickstep("PLAYYES")}), c.next);
        EXPECT_EQ(feflowended, c.ended);
        EXPECT_EQ(feflowposition, c.position);
        EXPECT_EQ(FEFLOWLIST, derbyparkflow);
        EXPECT_EQ(gamestate.play.b[PLAY_DEMOGAME], 0);
        // The game state holds the same derby again.
        EXPECT_EQ(gamestate.derbysetup.count, 1);
        EXPECT_EQ(gamestate.derbysetup.club[0], 3);
        EXPECT_EQ(gamestate.derbysetup.controller[0], c.controller);
    }
}

TEST_F(HrdScreens, AKeyboardDerbyEndsInTheTopTenFile)
{
    played({{3, 4, 0, 3, 452, 2, 1260}, {20, 1, -1, 6, 470, 4, 2600}});
    FE_AfterGame();
    FE_ChooseFlow(0);
    EXPECT_EQ(fenextscreen, FESCREEN_DERBYRESULT);
    felastscreen = 0;
    EXPECT_EQ(run(45, {clickstep("FORWARD"), clickstep("PLAYNO")}), 46);
    // Leaving the top ten ends the derby in exhibition mode at the main menu.
    EXPECT_EQ(run(46, {clickstep("FORWARD")}), 2);
    EXPECT_EQ(FEFLOWLIST, exhibitionflow);
    EXPECT_EQ(feflowposition, 0);
    EXPECT_EQ(gamesettings.gamemode, 0);
    EXPECT_EQ(gamesettings.femode, 0);
    // Only the keyboard's entrant, in the best place: id, longest, home
    // runs, best run, total, little-endian.
    int id = LEAGUE_GetRosterPlayer(3, 4);
    std::vector<uint8_t> bytes = file();
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 90, bytes.end()),
              (std::vector<uint8_t>{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 452 & 0xFF, 452 >> 8, 3,
                                    0, 2, 0, 1260 & 0xFF, 1260 >> 8}));
    EXPECT_EQ(bytes[80], 0xFF); // the place below is empty
    EXPECT_EQ(bytes[81], 0xFF);
}

// A record reaches "topten.bin" as the game ends, whichever way the
// results are left afterwards (the menu button never passes the top ten);
// a derby that makes no record leaves the file as it was.
TEST_F(HrdScreens, ARecordIsWrittenAsTheDerbyEnds)
{
    struct CASE {
        int controller;
        const char *leave;
        int written;
    } cases[] = {{0, "SETUP", 1}, {0, "PLAYYES", 1}, {-1, "SETUP", 0}};
    for (const CASE &c : cases) {
        for (auto &e : league->topten.entries)
            e = {DERBY_EMPTY, 0, 0, 0, 0};
        std::remove("data/topten.bin");
        gamesettings.gamemode = GAMEMODE_DERBY;
        played({{3, 4, c.controller, 3, 452, 2, 1260}});
        FE_AfterGame();
        std::vector<STEP> steps = {clickstep("SETUP"), clickstep("QUITMODEYES")};
        if (strcmp(c.leave, "PLAYYES") == 0)
            steps = {clickstep("FORWARD"), clickstep("PLAYYES")};
        run(45, steps);
        std::vector<uint8_t> bytes = file();
        if (!c.written) {
            EXPECT_TRUE(bytes.empty()) << "the computer's batter makes no record";
            continue;
        }
        ASSERT_EQ(bytes.size(), 100u) << c.leave;
        int id = LEAGUE_GetRosterPlayer(3, 4);
        EXPECT_EQ(bytes[90] | bytes[91] << 8, id) << c.leave;
        EXPECT_EQ(bytes[94], 3) << c.leave;
    }
}

TEST_F(HrdScreens, MatchUpPlacesTheBracketAndBringsTheNextMatchForward)
{
    hrdsetup = tournament({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}});
    for (int i = 0; i < 8; i++)
        hrdsetup.flags[i] = 1;
    hrdsetup.controller[1] = 0;
    hrdsetup.homeruns[3] = 9;
    FESCREEN_SetFlow(derbyflow, 2);
    std::vector<std::string> shown;
    run(42, {check([&] {
                 for (const char *n : {"LEFTNAME", "RIGHTNAME", "HELP", "HELPOVERLAY"})
                     shown.push_back(text(n));
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(shown, (std::vector<std::string>{name(1, 0), name(2, 1), "(hidden)", "(hidden)"}));
    EXPECT_EQ(hrdsetup.flags[3], 3 * 16 + 1);
    EXPECT_EQ(hrdsetup.homeruns[3], 0);
    // A person bats: the match is played.
    EXPECT_EQ(feflowended, 1);
    EXPECT_EQ(hrdcomputeronly, 0);
    EXPECT_EQ(gamestate.derbysetup.count, 2);

    // After quarter-final 1 (position 0 won): the game state's record; the
    // entrants of quarter-final 2 come to the front.
    gamestate.derbysetup.flags[0] = 0 * 16 + 2;
    feflowended = 0;
    FESCREEN_SetFlow(exhibitionflow, 0);
    run(42, {clickstep("FORWARD")});
    EXPECT_EQ(hrdsetup.flags[0] >> 4, 2);
    EXPECT_EQ(hrdsetup.flags[1] >> 4, 3);
    EXPECT_EQ(hrdsetup.club[0], 3);
    // Two computer entrants: decided at once; no screen follows on the
    // flow, so the main mode menu does.
    EXPECT_EQ(hrdcomputeronly, 1);
    EXPECT_EQ(fenextscreen, FESCREEN_MODEMENU);
    EXPECT_EQ(feflowended, 0);
    EXPECT_EQ(FEFLOWLIST, exhibitionflow);
}

TEST_F(HrdScreens, MatchResultKeepsTheBestAndCreditsTheWinner)
{
    struct CASE {
        int lefthr, righthr, leftlong, rightlong;
        const char *winner, *winner1;
        int leftwins, rightwins;
    } cases[] = {
        {4, 2, 400, 450, "WINNER", "LOSER", 2, 1},
        {2, 2, 400, 450, "LOSER", "WINNER", 1, 2},
    };
    for (const CASE &c : cases) {
        DERBYSETUPSTRUCT r = tournament({{4, 1}, {5, 1}});
        r.homeruns[0] = 3;  // an earlier best of the left entrant
        r.longest[0] = 500;
        gamestate.derbysetup = r;
        gamestate.derbyresults = {};
        gamestate.derbyresults.homeruns[0] = static_cast<uint16_t>(c.lefthr);
        gamestate.derbyresults.longest[0] = static_cast<uint16_t>(c.leftlong);
        gamestate.derbyresults.homeruns[1] = static_cast<uint16_t>(c.righthr);
        gamestate.derbyresults.longest[1] = static_cast<uint16_t>(c.rightlong);
        gamestate.derbyresults.total[1] = 700;
        felastscreen = 0;
        FESCREEN_SetFlow(exhibitionflow, 0);
        std::vector<std::string> shown;
        run(43, {check([&] {
                     for (const char *n : {"WINNER", "WINNER1"})
                         shown.push_back(text(n));
                     FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "STATSGROUPR");
                     ASSERT_NE(g, nullptr);
                     shown.push_back(FELAYOUT_GetText(FELAYOUT_FindElement(g->child, "AVGTYPE")));
                 }),
                 clickstep("FORWARD")});
        EXPECT_EQ(shown, (std::vector<std::string>{c.winner, c.winner1, std::to_string(700 / c.righthr)}));
        EXPECT_EQ(hrdresult.flags[0] & 15, c.leftwins);
        EXPECT_EQ(hrdresult.flags[1] & 15, c.rightwins);
        EXPECT_EQ(gamestate.derbysetup.flags[0], hrdresult.flags[0]);
        // The best stays the better of the two.
        EXPECT_EQ(hrdresult.homeruns[0], c.lefthr > 3 ? c.lefthr : 3);
        EXPECT_EQ(hrdresult.homeruns[1], c.righthr);
        EXPECT_EQ(fenextscreen, FESCREEN_EXHIBITIONTEAMS);
    }
}

TEST_F(HrdScreens, StandingsShowDecidedMatchesAndALoadedRecordSanely)
{
    // Quarter-final 1 decided, quarter-final 2 not.
    hrdresult = tournament({{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}});
    felastscreen = FESCREEN_DERBYMATCHUP;
    std::vector<std::string> shown;
    auto look = [&] {
        for (const char *n : {"TEXT1", "TEXT2", "TEXT3", "QUARTGROUP1", "TEXT12", "QUARTGROUP2", "SEMIGROUP1",
                              "SEMIGROUP2", "WINNERGROUP"})
            shown.push_back(text(n));
    };
    run(44, {check(look), clickstep("FORWARD")});
    EXPECT_EQ(shown, (std::vector<std::string>{name(1, 0), name(2, 1), name(3, 2), "", name(1, 0), "(hidden)",
                                               "(hidden)", "(hidden)", "(hidden)"}));
    // Kept in the league block.
    DERBYSETUPSTRUCT kept;
    LEAGUE_GetDerbyExtra(&kept);
    EXPECT_EQ(memcmp(&kept, &hrdresult, sizeof kept), 0);

    // A loaded league whose record has a count of 200 and a club of 90.
    DERBYSETUPSTRUCT bad = tournament({{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}});
    bad.count = 200;
    bad.club[0] = 90;
    LEAGUE_SetDerbyExtra(&bad);
    felastscreen = FESCREEN_LOAD;
    shown.clear();
    run(44, {check(look), clickstep("FORWARD")});
    // The bad entry is empty: its place loses its quarter-final.
    EXPECT_EQ(shown, (std::vector<std::string>{"", name(2, 1), name(3, 2), "", name(2, 1), "(hidden)", "(hidden)",
                                               "(hidden)", "(hidden)"}));
    EXPECT_EQ(hrdresult.count, 8);
    EXPECT_EQ(gamestate.derbysetup.count, 8);
    EXPECT_EQ(gamestate.derbysetup.flags[0], 0);
}

TEST_F(HrdScreens, StandingsForwardAfterTheChampion)
{
    struct CASE {
        int champion;
        int position, next;
    } cases[] = {{0, 1, 3}, {1, 4, 45}};
    for (const CASE &c : cases) {
        hrdresult = c.champion ? tournament({{0, 4}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 3}, {6, 2}, {7, 1}})
                               : tournament({{0, 1}, {1, 1}});
        felastscreen = FESCREEN_DERBYMATCHRESULT;
        FESCREEN_SetFlow(c.champion ? derbyparkflow : exhibitionflow, 0);
        EXPECT_EQ(run(44, {clickstep("FORWARD")}), c.next);
        EXPECT_EQ(feflowposition, c.position);
    }
    FESCREEN_SetFlow(derbyparkflow, 0);
    EXPECT_EQ(run(44, {clickstep("BACK")}), 2); // nothing before: the main menu
    EXPECT_EQ(FEFLOWLIST, exhibitionflow);
}

} // namespace
