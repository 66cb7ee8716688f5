// The statistical game's frame: the innings and half innings, the batting
// order and the designated hitter, pitcher fatigue and changes, and the
// decisions (wins, losses, complete games, shutouts, saves) at the end.
#include <cstring>

#include "game/league/league.h"
#include "game/league/simgame.h"
#include "game/league/simgameplay.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/match/control.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"

using namespace simgameplay;

SIMGAMESTRUCT simgame;

namespace {

enum { LASTINNING = 255 };

uint8_t *play(void) { return gamestate.play.b; }

int innings(void) { return play()[PLAY_INNINGS]; }

// The hook of the simulation progress screen, when one follows the game.
int progress(int kind) { return gamestate.simprogress != nullptr ? gamestate.simprogress(kind) : 0; }

bool quit(void) { return play()[PLAY_RUNSTATE] == RUNSTATE_QUIT; }

// The situation as a pitcher of `side` finds it: the pitcher on the mound
// and split 15 judged for his side in the field.
void pitchersplits(int side)
{
    gamestate.pitcher = actor(side, 1);
    gamestate.batter = nullptr;
    STATS_EvaluateSplits();
    STATS_RecheckSplit15(1 - side);
}

GAMEPITCHBLOCKSTRUCT *pitchblock(int side, int slot)
{
    int index = play()[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
    return slot < STATS_SIDESLOTS && index < STATS_SIDEPITCHERS ? &gamestate.stats.pitching[side][index] : nullptr;
}

// Lowers the pitcher's energy by the side's fatigue step, never below 0.
void tire(ACTORSTRUCT *pitcher, int side)
{
    PITCHRATINGSTRUCT *r = ratingsof(side, slotof(pitcher));
    if (r == nullptr)
        return;
    int energy = PLAYERDB_PitcherField(r, PITCH_ENERGY) - simgame.fatigue[side];
    PLAYERDB_SetPitcherField(r, PITCH_ENERGY, energy < 0 ? 0 : energy);
}

int firstdraw(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int f = sideof(pitcher);
    PITCHRATINGSTRUCT *r = ratingsof(f, slotof(pitcher));
    static const uint32_t none[9] = {};
    int b = SIMGAME_BatterStrength(cardof(batter));
    int p = SIMGAME_PitcherStrength(cardof(pitcher), r != nullptr ? r->words : none);
    return static_cast<int>((getrandom() & 32767) % 1000) + 3 * (b - p) - 20;
}

// Each fielder runs a small risk of a collision in every plate appearance.
void injuryrolls(int f)
{
    for (int place = 0; place < 9; place++) {
        uint32_t d = (getrandom() & 32767) % 3000;
        if (d == 0)
            INJURY_RollCollision(actor(f, place), 2);
        else if (d == 1)
            INJURY_RollCollision(actor(f, place), 1);
    }
}

void pitchingchange(int f, int b)
{
    ACTORSTRUCT *pitcher = actor(f, 1);
    int before = slotof(pitcher);
    MANAGER_PickReliever(pitcher, pitcher->lineupword);
    MANAGER_ConsiderSubstitutions();
    int after = slotof(pitcher);
    if (after == before)
        return;
    STATS_AddPitcherStat(pitcher, nullptr, 0);
    simgame.relief[f] = SIMGAME_ReliefState(f);
    if (gamestate.runs[f] - gamestate.runs[b] <= 1) {
        int remaining = innings() - play()[PLAY_INNING];
        bool draw = (getrandom() & 3) == 0;
        if (remaining > 1 || draw)
            simgame.ofrecord[f] = after;
    }
}

// The stored lineups come back from the kept copy after a simulated game;
// the rotation (its pitchers, length and next starter) goes on as it stands.
void restorelineups(void)
{
    for (int side = 0; side < 2; side++) {
        int row = play()[PLAY_CLUB + side];
        if (row >= LEAGUE_LINEUPS || (side == 1 && row == play()[PLAY_CLUB + 0]))
            continue;
        LINEUPSTRUCT now = league->lineups[row];
        LINEUPSTRUCT &l = league->lineups[row];
        l = league->keptlineups[row];
        memcpy(l.rotation, now.rotation, sizeof l.rotation);
        l.length = now.length;
        l.nextstarter = now.nextstarter;
    }
}

void decisions(void)
{
    for (int s = 0; s < 2; s++)
        if (play()[PLAY_STARTER + s] == play()[PLAY_PITCHER + s]) {
            STATS_AddPitcherStat(actor(s, 1), nullptr, 52);
            if (gamestate.runs[1 - s] == 0)
                STATS_AddPitcherStat(actor(s, 1), nullptr, 53);
        }
    if (gamestate.runs[0] == gamestate.runs[1]) {
        // Only a game stopped at the last inning the counter holds ends
        // level: nobody wins or loses it.
        play()[PLAY_WINNER] = play()[PLAY_LOSER] = GAME_NOPITCHER;
        return;
    }
    int w = gamestate.runs[0] > gamestate.runs[1] ? 0 : 1, l = 1 - w;
    pitchersplits(w);
    STATS_AddPitcherStat(nullptr, pitchblock(w, simgame.ofrecord[w]), 47);
    play()[PLAY_WINNER] = static_cast<uint8_t>(simgame.ofrecord[w]);
    play()[PLAY_WINNERSIDE] = static_cast<uint8_t>(w);
    pitchersplits(l);
    STATS_AddPitcherStat(nullptr, pitchblock(l, simgame.ofrecord[l]), 48);
    play()[PLAY_LOSER] = static_cast<uint8_t>(simgame.ofrecord[l]);
    play()[PLAY_LOSERSIDE] = static_cast<uint8_t>(l);

    // A reliever who finishes a win saves it when he came in to protect a
    // lead of one to five runs (and kept it), or pitched three innings or
    // more in long relief. A reliever who lost the lead he came in to
    // protect was charged with the blown save as the run scored.
    int closer = slotof(actor(w, 1));
    if (closer != simgame.ofrecord[w]) {
        int innings3 = STATS_Get(w, closer, 1, 54, SPLIT_PITCHING) / 3;
        if (simgame.relief[w] == RELIEF_SAVE || (simgame.relief[w] == RELIEF_LONG && innings3 >= 3)) {
            pitchersplits(w);
            STATS_AddPitcherStat(actor(w, 1), nullptr, 49);
        }
    }
}

} // namespace

void simgameplay::StartPlateAppearance(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    gamestate.batter = batter;
    gamestate.pitcher = pitcher;
    gamestate.runners[SIMBASE_BATTER] = batter;
    simgame.earned[SIMBASE_BATTER] = 1;
    STATS_EvaluateSplits();
    STATS_AddBatterStat(batter, nullptr, 1);
    STATS_AddPitcherStat(pitcher, nullptr, 1);
    STATS_CreditGamePlayed(batter);
    gamestate.play.b[PLAY_BALLS] = gamestate.play.b[PLAY_STRIKES] = 0;
}

int SIMGAME_Scale(int rating) { return rating * 255 / 99 / 32; }

int SIMGAME_HalfScale(int rating) { return rating * 255 / 99 / 64; }

int SIMGAME_BatterStrength(const PLAYERCARDSTRUCT *batter)
{
    auto s = [batter](int field) { return SIMGAME_Scale(PLAYERDB_CardField(batter, field)); };
    return 4 * s(17) + 2 * s(15) + 2 * s(16) + s(23);
}

int SIMGAME_PitcherStrength(const PLAYERCARDSTRUCT *pitcher, const uint32_t ratings[9])
{
    auto s = [pitcher](int field) { return SIMGAME_Scale(PLAYERDB_CardField(pitcher, field)); };
    auto r = [ratings](int word, int bit) { return SIMGAME_Scale(static_cast<int>(ratings[word] >> bit & 0x7F)); };
    int p = 4 * s(19) + 8 * s(20) + SIMGAME_HalfScale(PLAYERDB_CardField(pitcher, 21)) + 2 * r(1, 7) + r(1, 14) +
            r(1, 24) + r(2, 0) + r(2, 7) + r(2, 14) + r(2, 25) + r(3, 0) - 32;
    return p < 0 ? 0 : p;
}

int SIMGAME_OutcomeClass(int g)
{
    if (g <= 175)
        return SIMPA_STRIKEOUT;
    if (g <= 185)
        return SIMPA_GROUNDBALL;
    if (g <= 202)
        return SIMPA_CAUGHTBALL;
    if (g <= 220)
        return SIMPA_WALK;
    if (g <= 230)
        return SIMPA_HITBYPITCH;
    if (g <= 350)
        return SIMPA_CONTROL;
    return SIMPA_INPLAY;
}

int SIMGAME_ReliefState(int side)
{
    int remaining = innings() - play()[PLAY_INNING];
    if (remaining >= 3)
        return RELIEF_LONG;
    // A save can only be had while protecting a lead of one to five runs.
    int lead = gamestate.runs[side] - gamestate.runs[1 - side];
    return lead >= 1 && lead <= 5 ? RELIEF_SAVE : RELIEF_NONE;
}

int SIMGAME_PlayUnattended(void)
{
    gamestate.play.b[PLAY_SEASONSIM] = 1;
    for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
        MATCHUP_SetControllerSide(slot, MATCHUP_NOSIDE);
    CONTROL_ClearPositionMasks();
    int result = SIMGAME_PlayGame();
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    return result;
}

void SIMGAME_ResetGame(void)
{
    uint8_t *p = play();
    for (int side = 0; side < 2; side++)
        gamestate.runs[side] = gamestate.hits[side] = gamestate.errors[side] = 0;
    memset(p + PLAY_LINESCORE, 0, 2 * GAME_LINESCOREINNINGS);
    p[PLAY_OUTS] = p[PLAY_BALLS] = p[PLAY_STRIKES] = 0;
    p[PLAY_ORDERPLACE] = p[PLAY_ORDERPLACE + 1] = 0;
    p[PLAY_INNING] = 1;
    p[PLAY_BATTINGSIDE] = 1;
    p[PLAY_INNINGS] = static_cast<uint8_t>(2 * gamesettings.gamelength + 1);
}

int SIMGAME_NextBatter(void)
{
    uint8_t &place = play()[PLAY_ORDERPLACE + (play()[PLAY_BATTINGSIDE] & 1)];
    place = static_cast<uint8_t>((place + 1) % 9);
    return place == 0;
}

int SIMGAME_PickDesignatedHitter(int club, int side)
{
    int best = 0;
    int32_t most = 0;
    for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
        bool fielder = false;
        for (int place = 0; place < 9; place++)
            fielder = fielder || slotof(actor(side, place)) == slot;
        const PLAYERCARDSTRUCT *card = &gamestate.cards[side][slot];
        if (fielder || PLAYERDB_CardField(card, CARD_POSITION) == POS_P)
            continue;
        BATSTATSTRUCT totals = {};
        LEAGUE_GetBattingTotals(club, slot, &totals, 1);
        int32_t homeruns = 0;
        char text[STATFMT_TEXTBYTES];
        STATFMT_FormatColumn(text, 3, &totals, nullptr, card, &homeruns, 0);
        if (homeruns > most) {
            most = homeruns;
            best = slot;
        }
    }
    return best;
}

void SIMGAME_PlayHalfInning(void)
{
    uint8_t *p = play();
    int b = p[PLAY_BATTINGSIDE] & 1, f = 1 - b;
    gamestate.fielding = actor(f, 0);
    gamestate.batting = actor(b, 0);
    for (int i = 0; i < GAME_RUNNERSLOTS; i++) {
        gamestate.runners[i] = nullptr;
        simgame.earned[i] = 0;
    }
    p[PLAY_OUTS] = 0;
    for (int place = 0; place < 9; place++)
        STATS_CreditGamePlayed(actor(f, place));

    while (p[PLAY_OUTS] < 3) {
        // A home side ahead in the last inning or later has won.
        if (p[PLAY_INNING] >= innings() && b == 0 && gamestate.runs[0] > gamestate.runs[1])
            break;
        int place = p[PLAY_ORDERPLACE + b] % 9;
        ACTORSTRUCT *batter = actor(b, gamestate.battingorder[b][place] % 10);
        ACTORSTRUCT *pitcher = actor(f, 1);
        gamestate.ondeck = actor(b, gamestate.battingorder[b][(place + 1) % 9] % 10);
        StartPlateAppearance(batter, pitcher);

        tire(pitcher, f);
        PlayOutcome(SIMGAME_OutcomeClass(firstdraw(batter, pitcher)), batter, pitcher);
        injuryrolls(f);
        pitchingchange(f, b);
        SIMGAME_NextBatter();
    }
}

int SIMGAME_PlayGame(void)
{
    uint8_t *p = play();
    SIMGAME_ResetGame();
    for (int side = 0; side < 2; side++)
        simgame.fatigue[side] = (getrandom() & 7) == 1 ? 4 : 6;

    for (int side = 0; side < 2; side++) {
        pitchersplits(side);
        STATS_AddPitcherStat(actor(side, 1), nullptr, 0);
        STATS_AddPitcherStat(actor(side, 1), nullptr, 51);
        simgame.relief[side] = SIMGAME_ReliefState(side);
        simgame.ofrecord[side] = slotof(actor(side, 1));
    }

    // The designated hitter bats in the pitcher's place; the pitcher keeps
    // the tenth entry, which is never reached.
    if (gamesettings.designatedhitter) {
        for (int side = 0; side < 2; side++) {
            uint8_t *order = gamestate.battingorder[side];
            for (int i = 0; i < 9; i++)
                if (order[i] == POS_P)
                    order[i] = POS_DH;
            order[9] = POS_P;
            MANAGER_SetLineupPlayer(side, POS_DH, SIMGAME_PickDesignatedHitter(p[PLAY_CLUB + side], side));
        }
    }

    for (;;) {
        int n = p[PLAY_INNING];
        if (n > innings() && gamestate.runs[0] != gamestate.runs[1])
            break;
        if (n >= LASTINNING)
            break;
        if (n >= 2) {
            progress(0);
            if (quit())
                return 0;
        }
        p[PLAY_BATTINGSIDE] = 1;
        SIMGAME_PlayHalfInning();
        progress(1);
        if (quit())
            return 0;
        if (!(n >= innings() && gamestate.runs[1] < gamestate.runs[0])) {
            p[PLAY_BATTINGSIDE] = 0;
            SIMGAME_PlayHalfInning();
            progress(1);
            if (quit())
                return 0;
        }
        p[PLAY_INNING] = static_cast<uint8_t>(n + 1);
    }

    decisions();
    restorelineups();
    p[PLAY_INNING] = static_cast<uint8_t>(p[PLAY_INNING] - 1);
    return progress(2);
}
