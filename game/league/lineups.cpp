// Team lineups and the starting rotation (team = club row 0 to 34). The
// lineup records come from "zlc_vrhp.dat" and from lineup files, so their
// rotation length and next-starter index are kept to the four entries
// there are.
#include "game/league/leagueindex.h"

static int rotationlength(const LINEUPSTRUCT &l) { return l.length < 0 ? 0 : l.length > 4 ? 4 : l.length; }

void LEAGUE_GetLineupPositions(int team, int32_t out[10])
{
    for (int p = 0; p < 10; p++)
        out[p] = league->lineups[team].players[p];
    out[POS_P] = -1;
}

void LEAGUE_SetLineup(int team, const int32_t players[10], const uint8_t order[9])
{
    LINEUPSTRUCT &l = league->lineups[team];
    for (int p = 0; p < 10; p++)
        l.players[p] = static_cast<int16_t>(players[p] & 0xFFFF);
    l.players[POS_P] = -1; // the pitcher comes from the rotation
    for (int i = 0; i < 9; i++)
        l.order[i] = order[i];
}

void LEAGUE_SetLineupPositions(const int16_t players[10], int team)
{
    for (int p = 0; p < 10; p++)
        league->lineups[team].players[p] = players[p];
}

// The stored order holds code 1 once, for "the pitcher's place". Without
// the designated hitter a first-league club bats its pitcher ninth; with it
// a second-league club gives that place, the designated hitter's, fourth.
void LEAGUE_GetBattingOrder(int team, uint8_t out[10])
{
    const LINEUPSTRUCT &l = league->lineups[team];
    for (int i = 0; i < 9; i++)
        out[i] = static_cast<uint8_t>(l.order[i]);
    out[9] = POS_DH;
    int dh = gamesettings.designatedhitter;
    int firstleague = team < LEAGUE_FIRSTLEAGUECLUBS || team == ROW_ALLSTAR1;
    int secondleague = (team >= LEAGUE_FIRSTLEAGUECLUBS && team < LEAGUE_CLUBS) || team == ROW_ALLSTAR2;
    if (dh == 0 && firstleague) {
        for (int p = 0; p < 9; p++)
            if (out[p] == POS_P) {
                for (int i = p; i < 9; i++)
                    out[i] = out[i + 1];
                out[8] = POS_P;
                break;
            }
    } else if (dh != 0 && secondleague) {
        for (int p = 0; p < 10; p++)
            if (out[p] == POS_P) {
                if (p > 3) {
                    for (int i = p; i > 3; i--)
                        out[i] = out[i - 1];
                    out[3] = POS_P;
                }
                break;
            }
    }
}

void LEAGUE_GetRotation(int team, int32_t ids[4], int *length)
{
    const LINEUPSTRUCT &l = league->lineups[team];
    *length = rotationlength(l);
    for (int i = 0; i < *length; i++)
        ids[i] = l.rotation[i];
}

void LEAGUE_SetRotation(int team, const int32_t *ids, int count)
{
    if (count > 4)
        count = 4;
    for (int i = 0; i < count; i++)
        league->lineups[team].rotation[i] = static_cast<int16_t>(ids[i] & 0xFFFF);
}

void LEAGUE_SetRotationIds(const int16_t ids[4], int team)
{
    for (int i = 0; i < 4; i++)
        league->lineups[team].rotation[i] = ids[i];
}

static int inrotation(const LINEUPSTRUCT &l, int id)
{
    for (int16_t r : l.rotation)
        if (r == id)
            return 1;
    return 0;
}

int LEAGUE_PitcherNotInRotation(int team)
{
    const LINEUPSTRUCT &l = league->lineups[team];
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
        int id = LEAGUE_GetRosterPlayer(team, slot);
        if (id < 0)
            break;
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(team, slot, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P && !inrotation(l, id))
            return id;
    }
    return -1; // id 0 is a real pitcher
}

void LEAGUE_CheckRotation(int team)
{
    LINEUPSTRUCT &l = league->lineups[team];
    for (int16_t &r : l.rotation)
        if (!LEAGUE_OnRoster(r, team))
            r = static_cast<int16_t>(LEAGUE_PitcherNotInRotation(team));
}

int LEAGUE_NextStarter(int team)
{
    LEAGUE_CheckRotation(team);
    LINEUPSTRUCT &l = league->lineups[team];
    if (l.nextstarter < 0 || l.nextstarter > 3)
        l.nextstarter = 0;
    return l.rotation[l.nextstarter];
}

// After a game the pitcher who was due moves to the back of the rotation
// and the others step up; the next-starter index then names the next man.
void LEAGUE_TurnRotation(int team)
{
    LINEUPSTRUCT &l = league->lineups[team];
    if (l.nextstarter == -1) {
        l.nextstarter = 0;
        return;
    }
    int length = rotationlength(l);
    if (length == 0)
        return;
    int k = l.nextstarter >= 0 && l.nextstarter < length ? l.nextstarter : 0;
    int16_t starter = l.rotation[k];
    for (int i = k; i < length - 1; i++)
        l.rotation[i] = l.rotation[i + 1];
    l.rotation[length - 1] = starter;
}
