// The team roster screen (FESCREEN_ROSTER): the clubs of the next game in four
// pages (roster lists, lineup card and bench, rotation, defence). Every
// edit goes at once into the next game's lineup and the league's lineup
// record of the club.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/screens/rosterfe.h"
#include "game/screens/screens.h"
#include "game/records/gamestate.h"
#include "game/sim/sim.h"
#include "lib/cmn/mem.h"
#include "lib/sys/systask.h"

// Holds the state of the roster screen and carries clicks from its grids into the next game and
// the club's league record. ROSTERFE_Begin resets the state and ROSTERFE_Build derives the card
// first and the lists from it. A click rule then marks rows or carries out an exchange, and
// fillgrids redraws from the same state. Exchanges reach the game through MANAGER_SetLineupPlayer
// and writeorder, and the league record through ROSTERFE_Commit or writerotation. Commit works on
// the side and club now shown, so it has to run before either changes.
ROSTERFESTRUCT rosterfe;

// Kept outside rosterfe because ROSTERFE_Begin clears that whole struct on each visit.
static int rosterfereturnscreen;
static const char *const positionnames[10] = {"C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"};

// The flag is the reverse of the side: sideflag 1 shows side 0. The side picks the game's arrays,
// such as actors[10 * side + i].
int ROSTERFE_Side(void) { return rosterfe.sideflag ? 0 : 1; }

// The three screens named here do not replace the stored screen, so a trip to one of them and back
// still leaves by the screen that first opened the roster.
int ROSTERFE_ReturnScreen(int last)
{
    if (last != FESCREEN_LINEUPS && last != FESCREEN_TRADE && last != FESCREEN_PLAYERSTATS)
        rosterfereturnscreen = last;
    return rosterfereturnscreen;
}

// Any one of the three conditions hides trading: a team number of 30 or more, record keeping
// without a career, or the playoffs.
int ROSTERFE_TradesHidden(int team)
{
    return team >= 30 || (gamesettings.userrecmode != 0 && gamesettings.career == 0) ||
           gamesettings.gamemode == GAMEMODE_PLAYOFFS;
}

// Gives the player's slot on the club shown, or ROSTERFE_NOSLOT. The search may find him at
// another club, so the row it reports is compared with rosterfe.team before the slot is used.
static void findslot(int id, int *slot)
{
    int row = 0;
    *slot = ROSTERFE_NOSLOT;
    int found = rosterfe.team == 30 || rosterfe.team == 31 ? LEAGUE_FindPlayerAllStar(id, &row, slot)
                                                           : LEAGUE_FindPlayerClub(id, &row, slot);
    if (!found || row != rosterfe.team)
        *slot = ROSTERFE_NOSLOT;
}

// Fills one card row. A negative id makes an empty row that keeps its position but has no slot and
// no name; a player not on this club keeps his id but also gets no slot or name.
static void setrow(ROSTERCARDROWSTRUCT *r, int position, int id)
{
    r->position = static_cast<uint8_t>(position);
    r->id = id;
    r->slot = ROSTERFE_NOSLOT;
    r->name[0] = 0;
    if (id < 0)
        return;
    int slot;
    findslot(id, &slot);
    r->slot = static_cast<uint8_t>(slot);
    if (slot != ROSTERFE_NOSLOT)
        LEAGUE_GetPlayerName(rosterfe.team, slot, r->name);
}

// The lineup card from the next game's lineup words and batting order.
// A word's slot of 25-31 or an order byte above 9 leaves its place empty.
static void buildcard(void)
{
    int side = ROSTERFE_Side();
    for (int i = 0; i < 10; i++) {
        // The low five bits of a lineup word are the roster slot of whoever plays position i. Side
        // 1's position 3 is actors[13].
        int slot = static_cast<int>(gamestate.actors[10 * side + i].lineupword & 0x1F);
        rosterfe.positionids[i] = slot < ROSTERFE_SLOTS ? LEAGUE_GetRosterPlayer(rosterfe.team, slot) : -1;
    }
    int dh = gamesettings.designatedhitter != 0;
    rosterfe.cardlength = dh ? 10 : 9;
    for (int row = 0; row < 10; row++) {
        ROSTERCARDROWSTRUCT *r = &rosterfe.card[row];
        int position = gamestate.battingorder[side][row];
        // Row 9 starts empty whatever the order holds, since nine men bat; it is filled below when
        // there is a designated hitter.
        if (row == 9 || position > 9) {
            setrow(r, position > 9 ? 0 : position, -1);
            continue;
        }
        // The order may name the pitcher's place although he does not bat, and that place then
        // belongs to the designated hitter. ROSTERFE_Commit makes the opposite change when it
        // saves the order.
        if (dh && position == ROSTERFE_PITCHER)
            position = ROSTERFE_DH;
        setrow(r, position, rosterfe.positionids[position]);
    }
    // The pitcher still needs a row, so that he can be replaced from the bench, and takes the
    // tenth one outside the batting order.
    if (dh)
        setrow(&rosterfe.card[9], ROSTERFE_PITCHER, rosterfe.positionids[ROSTERFE_PITCHER]);
}

// Looks at the rows in use only, and skips empty ones, whose slot is no roster slot.
static int onCard(int slot)
{
    for (int row = 0; row < rosterfe.cardlength; row++)
        if (rosterfe.card[row].id >= 0 && rosterfe.card[row].slot == slot)
            return 1;
    return 0;
}

// Sorts the roster slots into the screen's lists. It needs r.codes and a finished card, because
// the bench is whatever onCard does not find. The lists overlap: an injured pitcher is among the
// pitchers and the injured, and on the bench too if he is not on the card.
static void buildlists(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    int side = ROSTERFE_Side();
    r.nhitters = r.npitchers = r.ninjured = r.nbench = 0;
    for (int slot = 0; slot < ROSTERFE_SLOTS; slot++) {
        if (LEAGUE_GetRosterPlayer(r.team, slot) < 0)
            continue;
        if (r.codes[slot] == ROSTERFE_PITCHER)
            r.pitchers[r.npitchers++] = slot;
        else
            r.hitters[r.nhitters++] = slot;
        if (PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_INJURYTYPE) >= 11)
            r.injured[r.ninjured++] = slot;
        if (!onCard(slot))
            r.bench[r.nbench++] = slot;
    }
    int length = 0;
    // Clubs from LEAGUE_LINEUPS up have no rotation record here; their length stays 0 and the
    // rotation list is empty.
    if (r.team < LEAGUE_LINEUPS) {
        LEAGUE_CheckRotation(r.team);
        LEAGUE_GetRotation(r.team, r.rotationids, &length);
    }
    // The length is held to 0-4, which is also what the four-entry array in writerotation relies
    // on.
    r.nrotation = length < 0 ? 0 : length > 4 ? 4 : length;
    for (int i = 0; i < r.nrotation; i++) {
        // An id that is negative or no longer on the roster keeps ROSTERFE_NOSLOT; its row shows
        // blank and writerotation leaves it out.
        r.rotationslots[i] = ROSTERFE_NOSLOT;
        for (int slot = 0; slot < ROSTERFE_SLOTS; slot++)
            if (r.rotationids[i] >= 0 && LEAGUE_GetRosterPlayer(r.team, slot) == r.rotationids[i])
                r.rotationslots[i] = slot;
    }
    // The candidates are the club's pitchers outside the rotation: 11 pitchers with 4 of them
    // starting leave 7.
    r.ncandidates = 0;
    for (int k = 0; k < r.npitchers; k++) {
        int slot = r.pitchers[k], in = 0;
        for (int i = 0; i < r.nrotation; i++)
            in |= r.rotationslots[i] == slot;
        if (!in)
            r.candidates[r.ncandidates++] = slot;
    }
}

// The team table is a block of the pool: it goes back before the pool does.
static void freestats(void)
{
    // The pointer is cleared as well because fillrow tests it before reading the table.
    LEADERS_FreeTempStats(rosterfe.stats);
    rosterfe.stats = nullptr;
}

// Brings the state in line with the game's lineup. The statistics and position codes depend on the
// club alone, so they are read again only when reload is set, by ROSTERFE_Begin or switchteam; the
// card and the lists are rebuilt on every call.
void ROSTERFE_Build(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (r.reload) {
        LEADERS_FreeTempStats(r.stats);
        addmemexithook(freestats);
        r.stats = LEADERS_BuildTempStats(r.team, r.selector, 140);
        for (int slot = 0; slot < ROSTERFE_SLOTS; slot++) {
            // An empty slot gets a code that is no position, so isPitcherSlot does not take it for
            // a pitcher.
            r.codes[slot] = ROSTERFE_NOSLOT;
            if (LEAGUE_GetRosterPlayer(r.team, slot) < 0)
                continue;
            PLAYERCARDSTRUCT card;
            LEAGUE_GetPlayerCard(r.team, slot, &card);
            r.codes[slot] = static_cast<uint8_t>(PLAYERDB_CardField(&card, CARD_POSITION));
        }
        r.reload = 0;
    }
    // The card comes first: buildlists asks onCard who is left for the bench.
    buildcard();
    buildlists();
}

// A choice of -1 means none. Choices are row numbers, not players, so they are dropped whenever
// the rows may come to hold somebody else.
static void clearchoices(void)
{
    rosterfe.linea = rosterfe.lineb = rosterfe.benchrow = -1;
    rosterfe.rota = rosterfe.rotb = rosterfe.candidate = -1;
    rosterfe.defa = rosterfe.defb = -1;
}

void ROSTERFE_Begin(int sideflag)
{
    ROSTERFESTRUCT &r = rosterfe;
    // The old table is freed before the next line wipes the only pointer to it.
    LEADERS_FreeTempStats(r.stats);
    r = ROSTERFESTRUCT{};
    r.sideflag = sideflag;
    // ROSTERFE_Side reads sideflag, so the flag must be set before the club is looked up.
    r.team = MATCHUP_GetTeam(ROSTERFE_Side());
    r.mode = ROSTERFE_ROSTER;
    r.statpage = 2;
    r.selector = gamesettings.femode == 1 || gamesettings.femode == 2 ? 0 : 1;
    r.reload = 1;
    clearchoices();
    ROSTERFE_Build();
}

// The next game's batting order from the card, with the slots that bat and
// play each position.
static void writeorder(void)
{
    int side = ROSTERFE_Side();
    for (int row = 0; row < rosterfe.cardlength; row++)
        gamestate.battingorder[side][row] = rosterfe.card[row].position;
    // An empty row is passed over and keeps the slot already stored, so ROSTERFE_NOSLOT is not
    // written into the game from such a row.
    for (int row = 0; row < rosterfe.cardlength; row++)
        if (rosterfe.card[row].id >= 0)
            gamestate.orderslots[side][row] = rosterfe.card[row].slot;
    // The position slots are taken from the lineup words and not from the card, so a new player
    // has to go through MANAGER_SetLineupPlayer before this runs.
    for (int i = 0; i < 10; i++)
        gamestate.positionslots[side][i] = static_cast<uint8_t>(gamestate.actors[10 * side + i].lineupword & 0x1F);
}

// Finds the first filled row with this position, or -1. An empty row does not count even when its
// position matches.
static int rowholding(int position)
{
    for (int row = 0; row < rosterfe.cardlength; row++)
        if (rosterfe.card[row].position == position && rosterfe.card[row].id >= 0)
            return row;
    return -1;
}

// Writes the card to the next game and then to the club's league record. Positions are walked
// rather than rows, because the same man may bat anywhere in the order.
void ROSTERFE_Commit(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    int side = ROSTERFE_Side();
    // The card length is also the number of positions: 9 covers the pitcher and the fielders, 10
    // adds the designated hitter.
    for (int position = 0; position < r.cardlength; position++) {
        int row = rowholding(position);
        if (row >= 0 && r.card[row].slot < ROSTERFE_SLOTS)
            MANAGER_SetLineupPlayer(side, position, r.card[row].slot);
    }
    writeorder();
    // Clubs without a lineup record stop here, with the next game's lineup already written.
    if (r.team >= LEAGUE_LINEUPS)
        return;
    int32_t players[10];
    uint8_t order[9];
    for (int position = 0; position < 10; position++) {
        int row = rowholding(position);
        // The record is indexed by position, with -1 for a place nobody holds. Without a
        // designated hitter, entry 9 is -1.
        players[position] = row >= 0 ? r.card[row].id : -1;
    }
    // Nine batters are saved, so the tenth row's pitcher is left out. The designated hitter is
    // stored as 1, the pitcher's number, which buildcard turns back into the designated hitter.
    for (int row = 0; row < 9; row++)
        order[row] = r.card[row].position == ROSTERFE_DH ? 1 : r.card[row].position;
    LEAGUE_SetLineup(r.team, players, order);
}

// The range test comes first because an exchange with an empty card row can leave ROSTERFE_NOSLOT
// in the bench list, which must not index codes.
static int isPitcherSlot(int slot) { return slot < ROSTERFE_SLOTS && rosterfe.codes[slot] == ROSTERFE_PITCHER; }

// Drops the choices along with the refusal, so the next click starts a new selection. The click
// rules return the sound played, or 0 when nothing was exchanged or refused.
static int refuse(void)
{
    clearchoices();
    FESCREEN_Sound(FESOUND_CANCEL);
    return FESOUND_CANCEL;
}

static int moved(void)
{
    FESCREEN_Sound(FESOUND_MOVE);
    return FESOUND_MOVE;
}

// Bench slot s into card row r.
static int substitute(int benchindex, int row)
{
    ROSTERFESTRUCT &r = rosterfe;
    int slot = r.bench[benchindex];
    ROSTERCARDROWSTRUCT *c = &r.card[row];
    int pitcherrow = c->position == ROSTERFE_PITCHER;
    // A pitcher may replace only the pitcher, and the pitcher only a pitcher; a mismatch either
    // way is refused before anything changes.
    if (pitcherrow != isPitcherSlot(slot))
        return refuse();
    int old = c->slot;
    c->slot = static_cast<uint8_t>(slot);
    c->id = LEAGUE_GetRosterPlayer(r.team, slot);
    LEAGUE_GetPlayerName(r.team, slot, c->name);
    r.positionids[c->position] = c->id;
    // The man taken out gets the bench place of the man who came in, so the other bench rows stay
    // where they are until the next ROSTERFE_Build.
    r.bench[benchindex] = old;
    // The lineup word is set before writeorder copies it into positionslots. The league record
    // receives the substitution at the next ROSTERFE_Commit, at the latest when the club is
    // switched or the screen is left.
    MANAGER_SetLineupPlayer(ROSTERFE_Side(), c->position, slot);
    writeorder();
    clearchoices();
    return moved();
}

static int swaplines(int a, int b)
{
    ROSTERFESTRUCT &r = rosterfe;
    // Row 9 is the pitcher under the designated hitter rule; he has no place in the batting order
    // to trade.
    if (a == 9 || b == 9)
        return refuse();
    // The whole row moves, position included, so the two men change places in the order but still
    // field where they did.
    ROSTERCARDROWSTRUCT t = r.card[a];
    r.card[a] = r.card[b];
    r.card[b] = t;
    writeorder();
    ROSTERFE_Commit();
    clearchoices();
    return moved();
}

// The first click marks a row and a second row can be marked beside it; clicking either again
// swaps them. Click 2, 5, then 2 or 5 exchanges the third and sixth batters, while 2, 5, 7 just
// moves the second mark to 7. With a bench row chosen and no second mark, clicking the marked row
// again brings the substitute in.
int ROSTERFE_ClickLineup(int row)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (row < 0 || row >= r.cardlength)
        return 0;
    if (r.linea < 0) {
        r.linea = row;
        return 0;
    }
    // benchrow counts from the top visible row, so the scroll offset is added: benchtop 2 and row
    // 3 mean bench entry 5. If that lies past the end, the last entry is taken.
    if (row == r.linea && r.lineb < 0 && r.benchrow >= 0)
        return substitute(r.benchtop + r.benchrow < r.nbench ? r.benchtop + r.benchrow : r.nbench - 1, r.linea);
    if ((row == r.linea && r.lineb >= 0) || (row == r.lineb && r.linea >= 0))
        return swaplines(r.linea, r.lineb >= 0 ? r.lineb : row);
    r.lineb = row;
    return 0;
}

// The first click chooses a bench row. A second click on it substitutes for the marked card row
// or, with none marked, takes the choice back.
int ROSTERFE_ClickBench(int row)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (row < 0 || r.benchtop + row >= r.nbench)
        return 0;
    if (row == r.benchrow) {
        if (r.linea >= 0)
            return substitute(r.benchtop + row, r.linea);
        r.benchrow = -1;
        return 0;
    }
    r.benchrow = row;
    // The second card mark is dropped because ClickLineup would otherwise read the next click on
    // the first mark as a swap of two lines.
    r.lineb = -1;
    return 0;
}

// The first starter takes the mound in the next game.
static void setstarter(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (r.nrotation < 1 || r.rotationids[0] < 0)
        return;
    int slot;
    findslot(r.rotationids[0], &slot);
    // A starter who is not on this club's roster leaves the card and the game as they were.
    if (slot == ROSTERFE_NOSLOT)
        return;
    int row = -1;
    for (int k = 0; k < 10; k++)
        if (r.card[k].position == ROSTERFE_PITCHER)
            row = k;
    // The card is brought up to date here by hand, since writeorder takes the pitcher's slot from
    // it and no rebuild follows a rotation click.
    if (row >= 0) {
        r.card[row].slot = static_cast<uint8_t>(slot);
        r.card[row].id = r.rotationids[0];
        LEAGUE_GetPlayerName(r.team, slot, r.card[row].name);
    }
    r.positionids[ROSTERFE_PITCHER] = r.rotationids[0];
    MANAGER_SetLineupPlayer(ROSTERFE_Side(), ROSTERFE_PITCHER, slot);
    writeorder();
}

static void writerotation(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    int32_t ids[4];
    int count = 0;
    // Entries without a slot are dropped and the rest close up, so the saved count can be lower
    // than nrotation.
    for (int i = 0; i < r.nrotation; i++)
        if (r.rotationslots[i] != ROSTERFE_NOSLOT)
            ids[count++] = r.rotationids[i];
    if (r.team < LEAGUE_LINEUPS)
        LEAGUE_SetRotation(r.team, ids, count);
}

// Works like the lineup clicks: mark one starter, then mark another and click either to swap, or
// choose a candidate and click the starter again to exchange them. Unlike the lineup, marking a
// row also plays the move sound and returns its code.
int ROSTERFE_ClickRotation(int row)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (row < 0 || row >= r.nrotation)
        return 0;
    if (r.rota < 0) {
        r.rota = row;
        return moved();
    }
    if (row == r.rota && r.rotb < 0 && r.candidate >= 0) {
        // A choice past the end of the candidates falls back to the last one; with no candidates
        // at all the exchange is refused.
        int c = r.candidate < r.ncandidates ? r.candidate : r.ncandidates - 1;
        if (c < 0)
            return refuse();
        int a = r.rota, oldslot = r.rotationslots[a];
        r.rotationslots[a] = r.candidates[c];
        r.rotationids[a] = LEAGUE_GetRosterPlayer(r.team, r.candidates[c]);
        // The former starter takes the newcomer's place among the candidates, so both lists stay
        // correct without a rebuild.
        r.candidates[c] = oldslot;
        writerotation();
        // Entry 0 pitches the next game, so a change there must also reach the lineup card.
        // Changes to later entries affect the rotation record alone.
        if (a == 0)
            setstarter();
        r.rota = r.rotb = r.candidate = -1;
        return moved();
    }
    if ((row == r.rota && r.rotb >= 0) || (row == r.rotb && r.rota >= 0)) {
        int a = r.rota, b = r.rotb >= 0 ? r.rotb : row;
        // The id and the slot move together: writerotation saves the ids but uses the slots to
        // decide which entries count.
        int32_t id = r.rotationids[a], slot = r.rotationslots[a];
        r.rotationids[a] = r.rotationids[b];
        r.rotationslots[a] = r.rotationslots[b];
        r.rotationids[b] = id;
        r.rotationslots[b] = slot;
        writerotation();
        // Either row may be the first, as the marks can be made in any order.
        if (a == 0 || b == 0)
            setstarter();
        r.rota = r.rotb = -1;
        return moved();
    }
    r.rotb = row;
    return moved();
}

int ROSTERFE_ClickCandidate(int row)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (row < 0)
        return 0;
    if (row == r.candidate) {
        if (r.rota >= 0) {
            // Without a second mark, passing the marked starter's own row to
            // ROSTERFE_ClickRotation meets its test for an exchange with the candidate.
            r.rotb = -1;
            return ROSTERFE_ClickRotation(r.rota);
        }
        r.candidate = -1;
        return 0;
    }
    // This equals the number of candidates when the rotation holds listed pitchers: 11 pitchers
    // and 4 starters allow rows 0-6.
    if (row < r.npitchers - r.nrotation) {
        r.candidate = row;
        r.rotb = -1;
        return moved();
    }
    return 0;
}

// Two marks and a confirming click on either exchange the positions of two men. The batting order
// stays as it is, the reverse of what swaplines does.
int ROSTERFE_ClickDefence(int row)
{
    ROSTERFESTRUCT &r = rosterfe;
    if (row < 0 || row >= r.cardlength)
        return 0;
    if (r.defa < 0) {
        r.defa = row;
        return 0;
    }
    if (!((row == r.defa && r.defb >= 0) || (row == r.defb && r.defa >= 0))) {
        r.defb = row;
        return 0;
    }
    // Both marks are set once this point is reached. They are copied first because they are
    // cleared before the exchange uses them.
    int a = r.defa, b = r.defb;
    r.defa = r.defb = -1;
    // The pitcher cannot trade positions with a fielder or the designated hitter; he is changed
    // through the bench or the rotation.
    if (r.card[a].position == ROSTERFE_PITCHER || r.card[b].position == ROSTERFE_PITCHER)
        return refuse();
    uint8_t t = r.card[a].position;
    r.card[a].position = r.card[b].position;
    r.card[b].position = t;
    // The rows already carry their new positions here, so each id lands under the position its man
    // now plays.
    r.positionids[r.card[a].position] = r.card[a].id;
    r.positionids[r.card[b].position] = r.card[b].id;
    writeorder();
    // Commit hands both men to MANAGER_SetLineupPlayer at their new positions and then writes the
    // order again, now with matching position slots.
    ROSTERFE_Commit();
    return moved();
}

// ---------------------------------------------------------------------------
// The grids.

static const char *const gridnames[] = {"HITTERGRIDR", "PITCHERGRIDR", "DLGRIDR",      "STARTGRIDL",
                                        "BENCHGRIDL",  "ROTATIONGRIDP", "PITCHERGRIDP", "STARTGRIDD"};
// Titles stand in the order of gridnames and of the enum below; the three must change together.
static const char *const gridtitles[] = {"Hitters",   "Pitchers",          "Injured Players", "Batting Order",
                                         "Bench",     "Pitching Rotation", "Pitchers",        "Batting Order"};
enum { GHIT, GPITCH, GDL, GSTART, GBENCH, GROT, GCAND, GDEF, GRIDS };
enum { DEFENCEROWS = 9 }; // the defence grid's visible rows

// Gives null when no layout is loaded or the layout lacks the grid, and the callers then pass over
// it.
static FELAYOUTSTRUCT *grid(int g) { return felayoutroot != nullptr ? FELAYOUT_FindElement(felayoutroot, gridnames[g]) : nullptr; }

// One player's row: jersey, fitted name, then either four statistics or the
// position and three statistics.
static void fillrow(FELAYOUTSTRUCT *e, int row, int slot, int position)
{
    const ROSTERFESTRUCT &r = rosterfe;
    // Leaves the row blank for ROSTERFE_NOSLOT, for a missing table and for a roster slot without
    // a player, which has a negative jersey.
    if (slot < 0 || slot >= ROSTERFE_SLOTS || r.stats == nullptr || r.stats->rows[slot].jersey < 0)
        return;
    const TMPSTATROWSTRUCT &s = r.stats->rows[slot];
    char text[16];
    snprintf(text, sizeof text, "%d", s.jersey);
    FEGRID_SetCellText(e, row, 0, text);
    FEGRID_SetCellText(e, row, 1, s.name);
    int first = 2;
    if (position >= 0) {
        FEGRID_SetCellText(e, row, 2, positionnames[position % 10]);
        first = 3;
    }
    for (int c = first; c < 6; c++) {
        // Cell 2 stands for column statpage. When the position takes that cell, the statistics
        // begin one column later: with statpage 2, cells 3-5 show columns 3-5. headers counts the
        // same way, which keeps titles above their figures.
        int column = r.statpage + c - 2;
        if (column < LEADERS_COLUMNS)
            FEGRID_SetCellText(e, row, c, s.texts[column]);
    }
}

static void headers(FELAYOUTSTRUCT *e, int g, int withposition)
{
    FEGRID_SetCellText(e, 0, 0, "#");
    FEGRID_SetCellText(e, 0, 1, gridtitles[g]);
    int first = 2;
    if (withposition) {
        FEGRID_SetCellText(e, 0, 2, "Pos");
        first = 3;
    }
    for (int c = first; c < 6; c++) {
        int column = rosterfe.statpage + c - 2;
        if (column < LEADERS_COLUMNS)
            FEGRID_SetCellText(e, 0, c, LEADERSCOLUMNS[column].header);
    }
}

static void highlight(FELAYOUTSTRUCT *e, int row)
{
    // Row 0 of the grid is the header, so body row 0 is coloured as grid row 1. A choice of -1
    // colours nothing.
    if (row >= 0)
        FEGRID_SetRowColour(e, row + 1, e->gridcoloura | 0xFF000000u, FEGRID_MODESOLID);
}

// Redraws every grid from the state, those of hidden pages included, so a page is already filled
// when it is shown. Call it after any change to a list, a choice, a scroll offset or statpage.
static void fillgrids(void)
{
    const ROSTERFESTRUCT &r = rosterfe;
    for (int g = 0; g < GRIDS; g++) {
        FELAYOUTSTRUCT *e = grid(g);
        if (e == nullptr)
            continue;
        // Rows past the end of a list are not written below, so old text and highlights would
        // remain in them without this.
        FEGRID_ClearText(e);
        FEGRID_ResetColours(e);
        // The lineup card's and the defence's grids show each player's
        // position in column 2, the bench's too: all head it "Pos".
        int withposition = g == GSTART || g == GBENCH || g == GDEF;
        headers(e, g, withposition);
        switch (g) {
        case GHIT:
            // The visible rows of the scrolled lists (9, 5, 3 and 6) must agree with the table in
            // scrollbuttons, or the last entries could not be reached.
            for (int k = 0; k < 9 && r.hittop + k < r.nhitters; k++)
                fillrow(e, k + 1, r.hitters[r.hittop + k], -1);
            break;
        case GPITCH:
            for (int k = 0; k < 5 && r.pitchtop + k < r.npitchers; k++)
                fillrow(e, k + 1, r.pitchers[r.pitchtop + k], -1);
            break;
        case GDL:
            for (int k = 0; k < 3 && r.injuredtop + k < r.ninjured; k++)
                fillrow(e, k + 1, r.injured[r.injuredtop + k], -1);
            break;
        case GSTART:
        case GDEF:
            // The defence shows the card's first nine rows: with the
            // designated hitter the tenth is the pitcher, who keeps his
            // place.
            for (int k = 0; k < r.cardlength && (g == GSTART || k < DEFENCEROWS); k++)
                if (r.card[k].id >= 0)
                    fillrow(e, k + 1, r.card[k].slot, r.card[k].position);
            highlight(e, g == GSTART ? r.linea : r.defa);
            highlight(e, g == GSTART ? r.lineb : r.defb);
            break;
        case GBENCH:
            for (int k = 0; k < 6 && r.benchtop + k < r.nbench; k++) {
                int slot = r.bench[r.benchtop + k];
                // An exchange can put ROSTERFE_NOSLOT on the bench. It must not index codes; the 0
                // is a filler, as fillrow writes nothing for that slot.
                fillrow(e, k + 1, slot, slot < ROSTERFE_SLOTS ? r.codes[slot] % 10 : 0);
            }
            highlight(e, r.benchrow);
            break;
        case GROT:
            for (int k = 0; k < r.nrotation; k++)
                fillrow(e, k + 1, r.rotationslots[k], -1);
            highlight(e, r.rota);
            highlight(e, r.rotb);
            break;
        case GCAND:
            // This list does not scroll, so at most twelve candidates are shown.
            for (int k = 0; k < 12 && k < r.ncandidates; k++)
                fillrow(e, k + 1, r.candidates[k], -1);
            highlight(e, r.candidate);
            break;
        }
        FEGRID_LayoutColumns(e);
        e->dirty = 1;
    }
}

// Declared ahead because setupgrids installs it, while its body needs the click rules and
// fillgrids.
static void rosterfegridhit(FELAYOUTSTRUCT *e);
enum : uint32_t { TEXTCOLOUR = 0xFFFFFFFFu, HEADERCOLOUR = 0xFFFFD200u, SHADOWCOLOUR = 0xFF000000u };

static void setupgrids(void)
{
    for (int g = 0; g < GRIDS; g++) {
        FELAYOUTSTRUCT *e = grid(g);
        if (e == nullptr)
            continue;
        e->activate = rosterfegridhit;
        FEGRID_SetColumnWidth(e, 0, 25);
        FEGRID_SetColumnWidth(e, 1, 140);
        for (int c = 2; c < 6; c++)
            FEGRID_SetColumnWidth(e, c, 60);
        for (int c = 0; c < 6; c++)
            FEGRID_SetColumnTextColour(e, c, TEXTCOLOUR, SHADOWCOLOUR);
        FEGRID_SetRowTextColour(e, 0, HEADERCOLOUR, SHADOWCOLOUR);
    }
}

// ---------------------------------------------------------------------------
// Pages and the club shown.

static const char *const pagegroups[4] = {"DEFENSEGROUP", "PITCHGROUP", "LINEUPGROUP", "ROSTERGROUP"};
// Both group tables are indexed by rosterfe.mode, which also serves as the frame number in BGLIST,
// so the mode values and these orders belong together.
static const char *const optiongroups[4] = {"DEFENSEOPTIONS", "PITCHOPTIONS", "LINEUPOPTIONS", "ROSTEROPTIONS"};

static void showmode(void)
{
    for (int m = 0; m < 4; m++) {
        if (m == rosterfe.mode) {
            FESCREEN_ShowElementByName(pagegroups[m]);
            FESCREEN_ShowElementByName(optiongroups[m]);
        } else {
            FESCREEN_HideElementByName(pagegroups[m]);
            FESCREEN_HideElementByName(optiongroups[m]);
        }
    }
    FESCREEN_SetFrameByName("BGLIST", rosterfe.mode);
}

static void showuser(void)
{
    int playoffs = FEFLOWLIST == playoffsflow;
    // Teams past the manager table get an empty name, which hides the name and its bar just as an
    // unnamed manager does.
    const char *name = rosterfe.team < LEAGUE_MANAGERS ? league->frontend[rosterfe.team] : "";
    if (playoffs || name[0] == 0) {
        FESCREEN_HideElementByName("USERNAMETEXT");
        FESCREEN_HideElementByName("USERNAMEBAR");
        return;
    }
    char text[LEAGUE_MANAGERNAMEBYTES];
    // The precision stops the read at one byte less than the field, so a name that fills it
    // without a closing zero is cut there.
    snprintf(text, sizeof text, "%.*s", LEAGUE_MANAGERNAMEBYTES - 1, name);
    FESCREEN_ShowElementByName("USERNAMETEXT");
    FESCREEN_ShowElementByName("USERNAMEBAR");
    FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, "USERNAMETEXT"), text);
}

static void setmode(int mode)
{
    rosterfe.mode = mode;
    showmode();
    // The rebuild may reorder the bench, so the old choices are cleared after it and before the
    // grids are drawn with them.
    ROSTERFE_Build();
    clearchoices();
    fillgrids();
}

static void switchteam(FELAYOUTSTRUCT *, int)
{
    ROSTERFESTRUCT &r = rosterfe;
    // The club being left is saved first: once sideflag and team change, ROSTERFE_Commit would
    // write this card to the other club.
    ROSTERFE_Commit();
    r.sideflag = !r.sideflag;
    r.team = MATCHUP_GetTeam(ROSTERFE_Side());
    FESCREEN_SetScrollBar("TEAMSB", 2, r.sideflag ? 0 : 1);
    FESCREEN_SetFrameByName("LOGOLIST", r.team);
    FESCREEN_SetFrameByName("TEAMNAMELIST", r.team);
    // The statistics and codes still belong to the other club until ROSTERFE_Build reads them
    // again.
    r.reload = 1;
    r.statpage = r.mode == ROSTERFE_ROTATION ? 33 : 2;
    // The other club's lists may be shorter, so an old offset could point past their end and show
    // an empty grid.
    r.hittop = r.pitchtop = r.injuredtop = r.benchtop = 0;
    ROSTERFE_Build();
    clearchoices();
    showuser();
    fillgrids();
    FESCREEN_Sound(FESOUND_MOVE);
}

static void statpage(FELAYOUTSTRUCT *, int position)
{
    rosterfe.statpage = position;
    fillgrids();
}

// A list step: the top moves while the list has more below (or above).
static int step(int *top, int count, int visible, int down)
{
    // With 12 hitters and 9 visible, the top stops at 3, where the last hitter stands in the
    // bottom row. A list that fits does not move.
    if (down && *top + visible < count) {
        (*top)++;
        return 1;
    }
    if (!down && *top > 0) {
        (*top)--;
        return 1;
    }
    return 0;
}

static const FEBUTTONTABLE rosterbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// Handles the buttons of the page shown. Changing page stays on this screen through setmode; the
// others fill fehandover before choosing the next screen, and the main loop leaves when it sees
// fenextscreen set.
static void modebuttons(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    auto pressed = [](const char *name) { return FESCREEN_IsPressedByName(felayoutroot, name); };
    auto go = [](int screen) {
        FESCREEN_Sound(FESOUND_MOVE);
        FESCREEN_SetScreen(screen);
    };
    switch (r.mode) {
    case ROSTERFE_ROSTER:
        if (pressed("LINEUPCARD")) {
            FESCREEN_Sound(FESOUND_MOVE);
            setmode(ROSTERFE_LINEUP);
        } else if (pressed("PITROTATION")) {
            FESCREEN_Sound(FESOUND_MOVE);
            setmode(ROSTERFE_ROTATION);
        } else if (pressed("DEFENSE")) {
            FESCREEN_Sound(FESOUND_MOVE);
            setmode(ROSTERFE_DEFENCE);
        } else if (pressed("TRADES")) {
            fehandover.team = r.team;
            go(48);
        }
        break;
    case ROSTERFE_LINEUP:
        if (pressed("ROSTERL")) {
            FESCREEN_Sound(FESOUND_MOVE);
            setmode(ROSTERFE_ROSTER);
        } else if (pressed("PLAYERINFOL")) {
            fehandover.team = r.team;
            // The first marked row is preferred, then the second; with none marked, roster slot 0
            // is handed over.
            fehandover.player = r.linea >= 0 ? r.card[r.linea].slot : r.lineb >= 0 ? r.card[r.lineb].slot : 0;
            go(56);
        } else if (pressed("LOADSAVEL")) {
            fehandover.lineupteam = r.team;
            go(14);
        }
        break;
    case ROSTERFE_ROTATION:
        if (pressed("ROSTERP")) {
            FESCREEN_Sound(FESOUND_MOVE);
            // Set before setmode, whose fillgrids call draws the columns from statpage. The scroll
            // bar is moved to match.
            r.statpage = 2;
            FESCREEN_SetScrollBar("STATSB", 42, 2);
            setmode(ROSTERFE_ROSTER);
        } else if (pressed("PLAYERINFOP")) {
            fehandover.team = r.team;
            fehandover.player = r.rota >= 0 ? r.rotationslots[r.rota] : r.candidate >= 0 ? r.candidates[r.candidate] : 0;
            go(56);
        }
        break;
    case ROSTERFE_DEFENCE:
        if (pressed("ROSTERD")) {
            FESCREEN_Sound(FESOUND_MOVE);
            setmode(ROSTERFE_ROSTER);
        } else if (pressed("PLAYERINFOD")) {
            fehandover.team = r.team;
            fehandover.player = r.defa >= 0 ? r.card[r.defa].slot : r.defb >= 0 ? r.card[r.defb].slot : 0;
            go(56);
        }
        break;
    }
}

static void scrollbuttons(void)
{
    ROSTERFESTRUCT &r = rosterfe;
    static const struct {
        const char *name;
        int list, down;
    } buttons[] = {{"HITUP", 0, 0},   {"HITDOWN", 0, 1}, {"PITCHUP", 1, 0}, {"PITCHDOWN", 1, 1},
                   {"DLUP", 2, 0},    {"DLDOWN", 2, 1},  {"BENCHUP", 3, 0}, {"BENCHDOWN", 3, 1}};
    // The three arrays share the list number in buttons: hitters, pitchers, injured, bench.
    int *tops[4] = {&r.hittop, &r.pitchtop, &r.injuredtop, &r.benchtop};
    const int counts[4] = {r.nhitters, r.npitchers, r.ninjured, r.nbench};
    const int visible[4] = {9, 5, 3, 6};
    for (const auto &b : buttons) {
        // The bench buttons count on the lineup page alone and the other three lists on the roster
        // page, so a button of a hidden page is passed over.
        if ((b.list == 3) != (r.mode == ROSTERFE_LINEUP))
            continue;
        if (FESCREEN_IsPressedByName(felayoutroot, b.name) && step(tops[b.list], counts[b.list], visible[b.list], b.down)) {
            FESCREEN_Sound(FESOUND_MOVE);
            fillgrids();
        }
    }
}

// A click in a grid: the rule of that grid with the body row.
static void rosterfegridhit(FELAYOUTSTRUCT *e)
{
    static const struct {
        int mode, g;
        int (*rule)(int);
    } rules[] = {{ROSTERFE_LINEUP, GSTART, ROSTERFE_ClickLineup},
                 {ROSTERFE_LINEUP, GBENCH, ROSTERFE_ClickBench},
                 {ROSTERFE_ROTATION, GROT, ROSTERFE_ClickRotation},
                 {ROSTERFE_ROTATION, GCAND, ROSTERFE_ClickCandidate},
                 {ROSTERFE_DEFENCE, GDEF, ROSTERFE_ClickDefence}};
    int row, column;
    // Grid row 0 is the header and has no player, so clicks there or outside any cell are ignored.
    if (!FEGRID_CellAtPointer(e, &row, &column) || row < 1)
        return;
    for (const auto &r : rules)
        if (r.mode == rosterfe.mode && grid(r.g) == e) {
            // The rules count body rows from 0. Their return value is not needed: the grids are
            // redrawn in any case, as a click may have changed only a mark.
            r.rule(row - 1);
            fillgrids();
            return;
        }
}

// Runs the screen from loading to unloading. The state has to be built and the grids set up before
// the first fillgrids, and after the loop the lineup is committed and the statistics freed.
void ROSTERFE_Screen(int)
{
    int back = ROSTERFE_ReturnScreen(FESCREEN_GetLastScreen());
    if (!FESCREEN_Load("ztmrost.big", "teamrost.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    // Sideflag 1 shows side 0, which agrees with position 0 given to TEAMSB below.
    ROSTERFE_Begin(1);
    showmode();
    FESCREEN_SetScrollBar("TEAMSB", 2, 0);
    // Attached after the bar has its starting position, so that setting it does not switch the
    // club.
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "TEAMSB"), switchteam);
    FESCREEN_SetScrollBar("STATSB", 42, 2);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "STATSB"), statpage);
    FESCREEN_SetFrameByName("LOGOLIST", rosterfe.team);
    FESCREEN_SetFrameByName("TEAMNAMELIST", rosterfe.team);
    FESCREEN_SetFlowTitle("MODE");
    // Decided once, for the club shown on entry. The three remaining buttons are shifted to spread
    // over the room TRADES leaves.
    if (ROSTERFE_TradesHidden(rosterfe.team)) {
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "LINEUPCARD"), 25, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "PITROTATION"), 50, 0);
        FESCREEN_MoveElement(FELAYOUT_FindElement(felayoutroot, "DEFENSE"), 90, 0);
        FESCREEN_HideElementByName("TRADES");
    }
    setupgrids();
    showuser();
    fillgrids();
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            FESCREEN_SetButtonStateByName(event == FEEVENT_FORWARD ? "FORWARD" : "BACK", FEBUTTON_PRESSED);
            FESCREEN_SetScreen(back);
            break;
        }
        if (FESCREEN_CheckButtons(rosterbuttons) != 0)
            break;
        modebuttons();
        // A page button may have chosen another screen; leaving here avoids scrolling and drawing
        // one more frame of this one.
        if (fenextscreen != 0)
            break;
        if (rosterfe.mode == ROSTERFE_ROSTER || rosterfe.mode == ROSTERFE_LINEUP)
            scrollbuttons();
        FESCREEN_Frame();
    }
    // Every way out of the loop passes here, so substitutions that have so far reached only the
    // next game also enter the league record.
    ROSTERFE_Commit();
    freestats();
    FESCREEN_End();
    FESCREEN_Unload();
}
