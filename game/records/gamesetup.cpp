// Game set-up: copying both clubs into the game-state block, rest days,
// pitchers of record, the derby's set-up and the player ids of the game.
#include "game/records/gamesetup.h"

#include <cstring>

#include "game/league/season.h"
#include "game/records/gamerecords.h"
#include "game/records/gamesetupio.h"
#include "game/sim/injury.h"
#include "game/sim/sim.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"

using namespace gamesetupio;

namespace {

// Both clubs must be real club rows with a side's worth of players.
bool clubfits(int row)
{
    // FATAL can return, as it does under the fuzzer's quiet hook, so each refusal also returns
    // false. The range test comes first so that a bad row is not looked up in the rosters.
    if (row < 0 || row >= LEAGUE_LINEUPS) {
        FATAL("shell\\gamesetup", "GAMESETUP_SetupGame - CLUB ROW %d OUT OF RANGE 0 TO %d\n", row, LEAGUE_LINEUPS - 1);
        return false;
    }
    int count = LEAGUE_CountRoster(row);
    if (count < SETUP_FIELDPLAYERS) {
        FATAL("shell\\gamesetup", "GAMESETUP_SetupGame - CLUB ROW %d HAS %d PLAYERS, AT LEAST %d NEEDED\n", row, count,
              static_cast<int>(SETUP_FIELDPLAYERS));
        return false;
    }
    return true;
}

// Period 0 holds this season's record in season play and last season's
// otherwise; in the playoffs period 2 holds this season's.
int seasonperiodlast(void) { return gamesettings.gamemode == GAMEMODE_PLAYOFFS || gamesettings.femode != GAMEMODE_SEASON; }

// Side and slot are the place in the game state, row and rowslot the league player. They are
// separate because the derby gathers players of several clubs into side 0, while
// GAMESETUP_LoadTeam passes the same slot for both.
void copyplayer(int side, int slot, int row, int rowslot)
{
    LEAGUE_GetPlayerName(row, rowslot, gamestate.names[side][slot]);
    gamestate.photos[side][slot] = static_cast<int16_t>(LEAGUE_GetPlayerPhotoNumber(row, rowslot));
    *card(side, slot) = PLAYERCARDSTRUCT{};
    LEAGUE_GetPlayerCard(row, rowslot, card(side, slot));
    LEAGUE_GetBattingRecord(row, rowslot, &gamestate.stats.batting[side][slot].periods[0], seasonperiodlast());
}

} // namespace

// Both clubs are checked before the first write, so a refused set-up leaves the game state as it
// was.
int GAMESETUP_SetupGame(int row0, int row1)
{
    if (!clubfits(row0) || !clubfits(row1))
        return 0;
    uint8_t *play = gamestate.play.b;
    gamestate.currentday = static_cast<uint16_t>(SEASON_CurrentDay());
    gamestate.restdays[0] = static_cast<uint8_t>(SEASON_RestDays(row0));
    gamestate.restdays[1] = static_cast<uint8_t>(SEASON_RestDays(row1));
    // The club rows go in before GAMESETUP_LoadTeams, which reads them back from these bytes.
    play[PLAY_CLUB + 0] = static_cast<uint8_t>(row0);
    play[PLAY_CLUB + 1] = static_cast<uint8_t>(row1);
    if (gamesettings.gamemode != GAMEMODE_SEASON && gamesettings.gamemode != GAMEMODE_ALLSTAR)
        GAMESETUP_PitcherTakesDHSlot(row0, row1);
    GAMESETUP_InitActorSides();
    GAMESETUP_LoadTeams();
    // Healing, rest and the daily roll follow the loading, which overwrites cards and ratings.
    // They precede the choice of positions because injuries and pitchers' energy decide who is
    // fielded.
    INJURY_HealTeam(0);
    INJURY_HealTeam(1);
    GAMESETUP_RestPitchers(0);
    GAMESETUP_RestPitchers(1);
    INJURY_RollTeamDaily(0);
    INJURY_RollTeamDaily(1);
    PITCHER_UpdateDecisionCandidates(GAME_NOPITCHER);
    LEAGUE_CheckRotation(row0);
    LEAGUE_CheckRotation(row1);
    return GAMESETUP_AssignPositions(2);
}

// Actors 0 to 9 belong to side 0 and the rest to side 1: actor 13 gets position index 3 and the
// side bit. The other bits of lineupword are kept.
void GAMESETUP_InitActorSides(void)
{
    for (int k = 0; k < GAME_ACTORS; k++) {
        ACTORSTRUCT &a = gamestate.actors[k];
        a.positionindex = static_cast<uint8_t>(k % 10);
        a.lineupword = (a.lineupword & ~static_cast<uint32_t>(LINEUP_SIDE)) | (k >= 10 ? LINEUP_SIDE : 0);
    }
}

void GAMESETUP_LoadTeams(void)
{
    // GAMESETUP_LoadTeam fills only period 0, and period 2 in the playoffs, so whatever else an
    // earlier game left is zeroed here.
    memset(gamestate.stats.batting, 0, sizeof gamestate.stats.batting);
    memset(gamestate.stats.pitching, 0, sizeof gamestate.stats.pitching);
    GAMESETUP_LoadTeam(0, gamestate.play.b[PLAY_CLUB + 0]);
    GAMESETUP_LoadTeam(1, gamestate.play.b[PLAY_CLUB + 1]);
    pointcards();
}

void GAMESETUP_LoadTeam(int side, int row)
{
    int count = LEAGUE_CountRoster(row);
    if (count > STATS_SIDESLOTS)
        count = STATS_SIDESLOTS;
    uint8_t *play = gamestate.play.b;
    play[PLAY_PLAYERS + side] = static_cast<uint8_t>(count);
    // A slot without a pitcher index has no pitching block or ratings.
    memset(play + PLAY_PITCHERINDEX + STATS_SIDESLOTS * side, SETUP_NOINDEX, STATS_SIDESLOTS);
    bool playoffs = gamesettings.gamemode == GAMEMODE_PLAYOFFS;
    int last = seasonperiodlast();
    int pitchers = 0;
    for (int slot = 0; slot < count; slot++) {
        copyplayer(side, slot, row, slot);
        // The copy above clears and refills the card, so an injury loaded before it would be lost.
        SEASON_LoadCardInjury(row, slot, card(side, slot));
        if (playoffs)
            LEAGUE_GetBattingRecord(row, slot, &gamestate.stats.batting[side][slot].periods[2], 0);
        if (ispitcher(side, slot)) {
            uint8_t &index = play[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
            // Only 18 pitchers have ratings and pitching blocks in a game;
            // a staff larger than that leaves the rest in the bullpen.
            if (pitchers >= STATS_SIDEPITCHERS) {
                index = SETUP_NOINDEX;
                logmessage(&gamechannel, 0, "GAMESETUP_LoadTeam - CLUB ROW %d SLOT %d: MORE THAN %d PITCHERS, HE CANNOT PITCH\n",
                           row, slot, static_cast<int>(STATS_SIDEPITCHERS));
            } else {
                // Pitchers are numbered in roster order: with pitchers in slots 0 and 4 only, slot
                // 4 gets index 1. His block and ratings are stored under that index, not under the
                // slot.
                int f = pitchers++;
                index = static_cast<uint8_t>(f);
                GAMEPITCHBLOCKSTRUCT &block = gamestate.stats.pitching[side][f];
                LEAGUE_GetPitchingRecord(row, slot, &block.periods[0], last);
                if (playoffs)
                    LEAGUE_GetPitchingRecord(row, slot, &block.periods[2], 0);
                gamestate.ratings[side][f] = PITCHRATINGSTRUCT{};
                LEAGUE_GetPitcherRatings(row, slot, &gamestate.ratings[side][f]);
                // The energy goes into the same ratings struct, so it has to come after the
                // clearing and the ratings.
                SEASON_LoadPitcherEnergy(row, slot, &gamestate.ratings[side][f]);
            }
        }
        STATS_ClearAppeared(side, slot);
    }
}

// A day of rest gives a pitcher 64 points of energy, up to his full energy.
void GAMESETUP_RestPitchers(int side)
{
    // With no rest days the loop does not run, and field 51 is left alone along with the energy.
    for (int day = 0; day < gamestate.restdays[side]; day++)
        for (int slot = 0; slot < players(side); slot++) {
            PITCHRATINGSTRUCT *r = ispitcher(side, slot) ? ratings(side, slot) : nullptr;
            if (r == nullptr)
                continue;
            PLAYERDB_SetPitcherField(r, 51, 0);
            int full = fullenergy(r), e = PLAYERDB_PitcherField(r, PITCH_ENERGY);
            // Energy first stops one point short of full and gets there only on a further day.
            // With a full energy of 255, a pitcher at 0 goes to 64, 128, 192, 254 and then 255.
            PLAYERDB_SetPitcherField(r, PITCH_ENERGY, e + 64 < full ? e + 64 : e >= full - 1 ? full : full - 1);
        }
}

// 0 fresh (above 85% of full energy) up to 3; a pitcher without stamina
// has nothing left to give.
int GAMESETUP_PitcherFatigueClass(int side, int slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= STATS_SIDESLOTS || !ispitcher(side, slot))
        return 0;
    const PITCHRATINGSTRUCT *r = ratings(side, slot);
    if (r == nullptr)
        return 0;
    int full = fullenergy(r), e = PLAYERDB_PitcherField(r, PITCH_ENERGY);
    // Caught here because the percentage below divides by the full energy.
    if (full == 0)
        return 3;
    // The percentage is cut to an integer: of 255, 220 gives 86 and is fresh, 219 gives 85 and is
    // class 1. From there each 64 points missing add a class, so 191 is class 2.
    if (e * 100 / full > 85)
        return 0;
    int c = (full - e) / 64 + 1;
    return c > 3 ? 3 : c;
}

// Loads club 0 and a random club as for a game, then lays the chosen hitters over the first slots
// of side 0. An entry with a row or slot out of range is skipped and leaves club 0's player there.
void GAMESETUP_SetupDerby(const DERBYSETUPSTRUCT *setup)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_CLUB + 0] = 0;
    play[PLAY_CLUB + 1] = static_cast<uint8_t>(getrandom() % 30);
    GAMESETUP_InitActorSides();
    GAMESETUP_LoadTeams();
    GAMESETUP_AssignPositions(2);
    gamestate.derbysetup = *setup;
    int hitters = setup->count;
    if (hitters > DERBYSETUP_ENTRANTS)
        hitters = DERBYSETUP_ENTRANTS;
    for (int i = 0; i < hitters; i++) {
        int row = setup->club[i], slot = setup->slot[i];
        if (row < LEAGUE_ROWS && slot < STATS_SIDESLOTS)
            copyplayer(0, i, row, slot);
    }
    for (int k = 0; k < GAME_ACTORS; k++) {
        ACTORSTRUCT &a = gamestate.actors[k];
        int side = (k / 10) & 1, slot = k % 10;
        // Replaces the fielding just assigned with the slots in plain order. Only the low six
        // bits, slot and side, change: actor 13 ends in 0x23.
        a.lineupword = (a.lineupword & ~0x3Fu) | static_cast<uint32_t>(slot) | (side ? static_cast<uint32_t>(LINEUP_SIDE) : 0u);
        a.card = card(side, slot);
    }
}

int GAMESETUP_PlayerId(int side, int slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= players(side))
        return -1;
    const DERBYSETUPSTRUCT &derby = gamestate.derbysetup;
    // Side 0 of a derby mixes clubs, so its ids come from the set-up record. While the derby byte
    // is 0, side 0 is read as the roster of its club row.
    if (side == 0 && gamestate.play.b[PLAY_DERBY] != 0) {
        // The record is stored with its count uncut, so the slot is checked against the table size
        // as well.
        if (slot >= derby.count || slot >= DERBYSETUP_ENTRANTS)
            return -1;
        return LEAGUE_GetRosterPlayer(derby.club[slot], derby.slot[slot]);
    }
    return LEAGUE_GetRosterPlayer(gamestate.play.b[PLAY_CLUB + side], slot);
}

void GAMESETUP_ClearInjuries(void)
{
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_CONDITION, 0);
}
