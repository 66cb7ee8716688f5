// The substitution and injury notices: their lists, and the updaters that
// page through them and have the announcer comment on them.
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/present/overlay.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"

// Queues notices for each side and steps the state of their two boxes. The store functions show a
// box when both sides' lists are empty and note which side goes first; the updaters then time that
// side's page, let a button end it early, and move on to the other side or return OVERLAY_GONE.
// State 1 means waiting and state 2 is where the announcer speaks, so the state an updater returns
// decides whether speech is still to come. Substitutions wait behind the injury box, and injuries
// wait for a dead ball.
enum { SUBS_PAGE = 3, PLACE_PITCHER = 1, STATUS_RETIRED = 1 };

// Ten places to a side in one array: side 1, place 4 is actor 14, so place must stay within 0 to
// 9.
static ACTORSTRUCT *actor(int side, int place)
{
    return &gamestate.actors[side * 10 + place];
}

int OVERLAY_StoreSubstitution(int side, int incoming, int outgoing, int place)
{
    OVERLAYSTATESTRUCT &o = overlaystate;
    // Must run before the count grows: two empty lists are the sign that the box has to be shown
    // and that this side leads.
    if (o.subsCount[0] == 0 && o.subsCount[1] == 0) {
        o.subsFirstSide = static_cast<uint8_t>(side);
        OVERLAY_Show(OVERLAY_ID_SUBSTITUTION, nullptr);
    }
    int n = o.subsCount[side];
    if (n >= OVERLAY_NOTICES)
        return 1;
    o.subsIn[side][n] = static_cast<uint8_t>(incoming);
    o.subsOut[side][n] = static_cast<uint8_t>(outgoing);
    o.subsSlot[side][n] = static_cast<uint8_t>(place);
    o.subsCount[side] = static_cast<uint8_t>(n + 1);
    return 0;
}

void OVERLAY_AddSubstitution(int side, int incoming, int outgoing, int place)
{
    OVERLAY_StoreSubstitution(side, incoming, outgoing, place);
}

int OVERLAY_StoreInjury(int side, int place)
{
    OVERLAYSTATESTRUCT &o = overlaystate;
    int player = static_cast<int>(actor(side, place)->lineupword & 0x1F);
    if (o.injuryCount[0] == 0 && o.injuryCount[1] == 0) {
        o.injuryFirstSide = static_cast<uint8_t>(side);
        OVERLAY_Show(OVERLAY_ID_INJURY, nullptr);
    }
    int n = o.injuryCount[side];
    // A player already listed counts as stored, so this test comes before the full-list test and
    // returns 0 without a second entry.
    for (int j = 0; j < n; j++)
        if (o.injuryPlayer[side][j] == player)
            return 0;
    if (n >= OVERLAY_NOTICES)
        return 1;
    o.injuryPlayer[side][n] = static_cast<uint8_t>(player);
    o.injuryCount[side] = static_cast<uint8_t>(n + 1);
    return 0;
}

void OVERLAY_AddInjury(int side, int place)
{
    OVERLAY_StoreInjury(side, place);
}

static int retired(const ACTORSTRUCT *a)
{
    return (a->status & STATUS_RETIRED) != 0;
}

// The announcer's code for notice j of side s.
int OVERLAY_SubstitutionCode(int s, int j)
{
    static const uint8_t byslot[10] = {1, 0, 3, 4, 2, 5, 9, 8, 7, 12};
    const uint8_t *play = gamestate.play.b;
    int place = overlaystate.subsSlot[s][j];
    const ACTORSTRUCT *a = actor(s, place);
    // A batting side's man gets a running or hitting code only while he is on base or at bat and
    // not retired; otherwise he falls through to the fielding codes.
    if (play[PLAY_BATTINGSIDE] == s) {
        for (int r = 1; r <= 3; r++)
            if (gamestate.runners[r] == a && !retired(a))
                return 10;
        if (gamestate.batter == a && !retired(a))
            return place == PLACE_PITCHER ? 13 : 11;
    }
    if (place != PLACE_PITCHER)
        return byslot[place % 10];
    // In the seventh inning a pitcher gives 6, or 56 when his card's throws field is 1.
    int code = play[PLAY_INNING] > 5 ? 6 : 0;
    if (a->card != nullptr && PLAYERDB_CardField(a->card, CARD_THROWS) == 1)
        code += 50;
    return code;
}

static void announce(int s)
{
    const uint8_t *play = gamestate.play.b;
    int batting = play[PLAY_BATTINGSIDE] == s ? 1 : 0;
    for (int j = 0; j < overlaystate.subsCount[s]; j++) {
        const ACTORSTRUCT *a = actor(s, overlaystate.subsSlot[s][j]);
        int code = OVERLAY_SubstitutionCode(s, j);
        // The id comes from the actor now at the place, not from subsIn, so the actor must already
        // hold the incoming player.
        int id = GAMESETUP_PlayerId((a->lineupword & LINEUP_SIDE) ? 1 : 0, static_cast<int>(a->lineupword & 0x1F));
        if (j == 0) {
            PBP_SetEventType(19);
            PBP_SetEventName("SubstitutionPreamble");
            PBP_SubstitutionPreamble(code, id, play[PLAY_CLUB + s], batting);
        }
        PBP_SetEventType(20);
        PBP_SetEventName("Substitution");
        PBP_Substitution(code, id, play[PLAY_CLUB + s], batting);
    }
}

int OVERLAY_UpdateSubstitution(int state)
{
    OVERLAYSTATESTRUCT &o = overlaystate;
    // Holding at 1 keeps state 2 ahead, so the announcement waits too.
    if (OVERLAY_IsShown(OVERLAY_ID_INJURY))
        return 1;
    int s = o.subsFirstSide & 1;
    if (state > 300 || (state > 180 && OVERLAY_AnyButtonPressed())) {
        int n = o.subsCount[s];
        if (n <= SUBS_PAGE) {
            o.subsCount[s] = 0;
            if (o.subsCount[s ^ 1] != 0) {
                o.subsFirstSide = static_cast<uint8_t>(s ^ 1);
                return 0;
            }
            return OVERLAY_GONE;
        }
        // With five notices, entries 3 and 4 move to 0 and 1 and the count becomes 2. The lengths
        // are in bytes, so entries must stay one byte wide; the ranges overlap once n passes 6.
        memmove(&o.subsIn[s][0], &o.subsIn[s][SUBS_PAGE], n - SUBS_PAGE);
        memmove(&o.subsOut[s][0], &o.subsOut[s][SUBS_PAGE], n - SUBS_PAGE);
        memmove(&o.subsSlot[s][0], &o.subsSlot[s][SUBS_PAGE], n - SUBS_PAGE);
        o.subsCount[s] = static_cast<uint8_t>(n - SUBS_PAGE);
        // The page size doubles as the next state: 3 lies past 2, so later pages are not announced
        // again.
        return SUBS_PAGE;
    }
    if (state == 2)
        announce(s);
    return state + tickstep();
}

static void commentinjury(int s)
{
    const uint8_t *play = gamestate.play.b;
    int player = overlaystate.injuryPlayer[s][0];
    int slot = -1;
    for (int i = 0; i < 10; i++)
        if (static_cast<int>(actor(s, i)->lineupword & 0x1F) == player) {
            slot = i;
            break;
        }
    if (play[PLAY_BATTINGSIDE] == s) {
        PBP_InjuryComment(slot >= 0 && gamestate.batter == actor(s, slot) ? 2 : 1);
        return;
    }
    if (slot < 0)
        return;
    // Place 0 gives 3, the pitcher's place 0, and the others 4.
    PBP_InjuryComment(slot == 0 ? 3 : slot == 1 ? 0 : 4);
}

int OVERLAY_UpdateInjury(int state)
{
    OVERLAYSTATESTRUCT &o = overlaystate;
    if (gamestate.play.b[PLAY_DEADBALL] == 0)
        return 1;
    int s = o.injuryFirstSide & 1;
    if (state > 360 || (state > 180 && OVERLAY_AnyButtonPressed())) {
        o.injuryCount[s] = 0;
        if (o.injuryCount[s ^ 1] != 0) {
            o.injuryFirstSide = static_cast<uint8_t>(s ^ 1);
            // Skips state 2, so the second side's injuries are shown without a comment.
            return 3;
        }
        return OVERLAY_GONE;
    }
    if (state == 2)
        commentinjury(s);
    return state + tickstep();
}
