// Injuries and streaks. A condition lives in two card fields (type and end
// day) and moves up to three ratings by whole grade steps while it lasts.
#include "game/sim/injury.h"

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/manager.h"

// Keeps each in-game card's ratings as they were without a condition, so that conditions can be
// put on, replaced and healed without errors adding up. The roll functions for dives, slides,
// collisions, struck balls and streaks draw a type and pass it to INJURY_InjurePlayer, which
// decides whether it outranks the present condition, writes type and end day to the card and has
// INJURY_ApplyTypeEffects rebuild the ratings from this record. At game set-up INJURY_HealTeam has
// to run before INJURY_RollTeamDaily, because it takes the record from the cards and would
// otherwise copy ratings a new streak had already changed.
INJURYBASESTRUCT injurybase;

// Selectors 1-10 name card fields; 0, 4 and 5 change nothing.
const uint8_t INJURYSELECTORFIELDS[11] = {0, 15, 17, 16, 0, 0, 22, 23, 21, 19, 20};
// The position in this list is also the last index of injurybase.ratings, so takebase and
// INJURY_ApplyTypeEffects have to walk it alike. It holds the same eight fields the selectors can
// reach; a field missing here would keep its change after healing.
const uint8_t INJURYRATINGFIELDS[INJURY_RATINGS] = {15, 16, 17, 19, 20, 21, 22, 23};

namespace {

// Selectors by the card field they change.
enum { S15 = 1, S17 = 2, S16 = 3, S22 = 6, S23 = 7, S21 = 8, S19 = 9, S20 = 10 };

} // namespace

// The row number is the type stored on cards and written as a literal in the rolls, so a row put
// in the middle would shift their meaning. After the name come the grade, the duration class, the
// follow-up type and up to three selector and step pairs. Knee Sprain, for example, is row 36,
// grade 5, class 3, and heals into row 25, Sore Knee.
const INJURYTYPESTRUCT INJURYTYPETABLE[INJURY_TYPES] = {
    {"-", 0, 4, 0, {{0, 0}, {0, 0}, {0, 0}}},
    {"Hot Streak", 1, 1, 0, {{S21, 3}, {S20, 1}, {0, 0}}},
    {"Hot Streak", 1, 1, 0, {{S19, 1}, {S20, 2}, {0, 0}}},
    {"Hot Streak", 1, 1, 0, {{S22, 2}, {S23, 1}, {0, 0}}},
    {"Hot Streak", 1, 1, 0, {{S15, 1}, {S16, 1}, {0, 0}}},
    {"Hot Streak", 1, 1, 0, {{S17, 1}, {0, 0}, {0, 0}}},
    {"Cold Streak", 2, 1, 0, {{S21, -2}, {0, 0}, {0, 0}}},
    {"Cold Streak", 2, 1, 0, {{S19, -1}, {S20, -1}, {0, 0}}},
    {"Cold Streak", 2, 1, 0, {{S22, -2}, {0, 0}, {0, 0}}},
    {"Cold Streak", 2, 1, 0, {{S15, -1}, {S16, -1}, {0, 0}}},
    {"Cold Streak", 2, 1, 0, {{S17, -2}, {0, 0}, {0, 0}}},
    {"Charlie Horse", 3, 0, 0, {{S22, -1}, {0, 0}, {0, 0}}},
    {"Bruised Arm", 3, 0, 0, {{S20, -1}, {0, 0}, {0, 0}}},
    {"Cuts on Leg", 3, 0, 0, {{S22, -1}, {0, 0}, {0, 0}}},
    {"Head Injury", 3, 0, 0, {{S22, -1}, {S23, -2}, {0, 0}}},
    {"Concussion", 4, 2, 0, {{S22, -2}, {S23, -3}, {S17, -2}}},
    {"Hand Laceration", 4, 2, 0, {{S20, -1}, {0, 0}, {0, 0}}},
    {"Leg Laceration", 4, 2, 0, {{S22, -1}, {S23, -1}, {0, 0}}},
    {"Arm Laceration", 4, 2, 0, {{S19, -1}, {S17, -1}, {0, 0}}},
    {"Minor Bicep Tendonitis", 4, 2, 0, {{S19, -1}, {S23, -1}, {0, 0}}},
    {"Minor Shoulder Strain", 4, 2, 0, {{S19, -2}, {S20, -2}, {S17, -2}}},
    {"Minor Hamstring Pull", 4, 2, 0, {{S22, -2}, {S19, -2}, {0, 0}}},
    {"Minor Groin Pull", 4, 2, 0, {{S19, -2}, {S20, -1}, {S22, -2}}},
    {"Sore Back", 4, 2, 0, {{S19, -1}, {0, 0}, {0, 0}}},
    {"Sore Elbow", 4, 2, 0, {{S19, -1}, {0, 0}, {0, 0}}},
    {"Sore Knee", 4, 2, 0, {{S19, -1}, {S22, -1}, {0, 0}}},
    {"Sore Leg", 4, 2, 0, {{S22, -2}, {S17, -1}, {S19, -1}}},
    {"Sore Arm", 4, 2, 0, {{S19, -1}, {S23, -1}, {0, 0}}},
    {"Sore Hand", 4, 2, 0, {{S19, -1}, {0, 0}, {0, 0}}},
    {"Infection", 4, 2, 0, {{S19, -1}, {S23, -2}, {S17, -2}}},
    {"Hamstring Pull", 5, 3, 0, {{S22, -3}, {S17, -1}, {S20, -1}}},
    {"Shoulder Sprain", 5, 3, 0, {{S19, -3}, {S20, -2}, {S17, -1}}},
    {"Finger Sprain", 5, 3, 0, {{S19, -1}, {S20, -3}, {S21, -2}}},
    {"Minor Ankle Sprain", 5, 3, 0, {{S22, -3}, {S17, -1}, {S19, -1}}},
    {"Moderate Groin Pull", 5, 3, 26, {{S22, -3}, {S17, -2}, {S19, -3}}},
    {"Toe Sprain", 5, 3, 26, {{S22, -3}, {S17, -1}, {S19, -1}}},
    {"Knee Sprain", 5, 3, 25, {{S22, -3}, {S17, -1}, {S19, -1}}},
    {"Minor Wrist Sprain", 5, 3, 28, {{S20, -3}, {S17, -2}, {S19, -2}}},
    {"Rotator Cuff Tendonitis", 5, 3, 27, {{S20, -3}, {S16, -2}, {S19, -3}}},
    {"Seperated Shoulder", 5, 3, 27, {{S20, -7}, {S17, -7}, {S19, -7}}},
    {"Ankle Sprain", 5, 3, 26, {{S22, -4}, {S17, -2}, {S19, -2}}},
    {"Minor Back Strain", 5, 3, 23, {{S21, -1}, {S17, -1}, {S19, -2}}},
    {"Serious Laceration", 5, 3, 0, {{S22, -4}, {S17, -4}, {S20, -4}}},
    {"Serious Laceration", 5, 3, 29, {{S22, -4}, {S17, -4}, {S20, -4}}},
    {"Achilles Tendonitis", 5, 3, 26, {{S22, -4}, {S17, -2}, {S19, -2}}},
};

namespace {

// The game's in-game card: its side and roster slot, or false.
bool ingamecard(const PLAYERCARDSTRUCT *card, int *side, int *slot)
{
    // The slot is the card's distance from the start of its side's row: &cards[1][3] gives side 1,
    // slot 3.
    for (int s = 0; s < 2; s++) {
        const PLAYERCARDSTRUCT *first = gamestate.cards[s];
        if (card >= first && card < first + STATS_SIDESLOTS) {
            *side = s;
            *slot = static_cast<int>(card - first);
            return true;
        }
    }
    // The outputs are left unset here, so callers may read them only after a true result.
    return false;
}

// The card must hold its unchanged ratings at this moment, since later rebuilds start from this
// copy.
void takebase(const PLAYERCARDSTRUCT *card, int side, int slot)
{
    for (int i = 0; i < INJURY_RATINGS; i++)
        injurybase.ratings[side][slot][i] = static_cast<uint8_t>(PLAYERDB_CardField(card, INJURYRATINGFIELDS[i]));
    injurybase.taken[side][slot] = 1;
}

// The on-field actor whose card this is, or null.
ACTORSTRUCT *cardactor(const PLAYERCARDSTRUCT *card)
{
    for (int i = 0; i < GAME_ACTORS; i++)
        if (gamestate.actors[i].card == card)
            return &gamestate.actors[i];
    // A player on the bench has a card but no actor, which is why INJURY_InjurePlayer tests the
    // result.
    return nullptr;
}

// The rating part of the injury rolls: the speed rating's level x 327 / 256.
int ratingpart(const ACTORSTRUCT *actor)
{
    // A missing actor or card counts as speed 0 and adds nothing; speed 99 has level 255 and adds
    // 255 * 327 / 256 = 325.
    int speed = actor != nullptr && actor->card != nullptr ? PLAYERDB_CardField(actor->card, 22) : 0;
    return MANAGER_RatingLevel(speed) * 327 / 256;
}

} // namespace

// INJURY_ApplyTypeEffects and INJURY_HealIfDue index the table with this result unchecked, so it
// has to stay below INJURY_TYPES.
int INJURY_CardType(const PLAYERCARDSTRUCT *card)
{
    int type = PLAYERDB_CardField(card, CARD_CONDITION);
    if (type >= INJURY_TYPES) {
        // The field holds 6 bits from a file: a type beyond the table counts
        // as healthy rather than reading past it.
        logmessage(&gamechannel, 0, "INJURY_CardType - BAD CONDITION TYPE %d\n", type);
        return 0;
    }
    return type;
}

int INJURY_TypeGrade(int type)
{
    if (type < 0 || type >= INJURY_TYPES) {
        logmessage(&gamechannel, 0, "INJURY_TypeGrade - BAD CONDITION TYPE %d\n", type);
        // Grade 0 is also the healthy grade, so a bad type outranks no condition.
        return 0;
    }
    return INJURYTYPETABLE[type].grade;
}

// Classes 2 and 3 always make four draws: a lesser injury lasts 2-14 days,
// a serious one 8-36.
int INJURY_RollDuration(int type)
{
    // A type outside the table falls into class 0 and lasts one day.
    int cls = type >= 0 && type < INJURY_TYPES ? INJURYTYPETABLE[type].durationclass : 0;
    switch (cls) {
    case 0:
        return 1;
    case 1:
        return 1 + GAME_Random() % 15;
    case 2:
    case 3: {
        // Adding four draws makes middling lengths the likeliest: around 8 days for class 2 and 22
        // for class 3.
        int sum = 0;
        for (int i = 0; i < 4; i++)
            sum += cls == 2 ? GAME_Random() % 4 : GAME_Random() % 8;
        return (cls == 2 ? 2 : 8) + sum;
    }
    // Only type 0 has this class, so a healthy result gets an end day far ahead.
    case 4:
        return 364;
    default:
        return 1;
    }
}

void INJURY_InjurePlayer(PLAYERCARDSTRUCT *card, int type)
{
    // With injuries switched off nothing is drawn or written, and a condition already on the card
    // stays as it is.
    if (card == nullptr || gamesettings.injuries == 0)
        return;
    if (type < 0 || type >= INJURY_TYPES) {
        logmessage(&gamechannel, 0, "INJURY_InjurePlayer - BAD CONDITION TYPE %d\n", type);
        return;
    }
    // Drawn before the comparison with the old condition, because the end day takes part in it; a
    // refused injury has therefore used up its draws too.
    int d = INJURY_RollDuration(type);
    static const int caps[4] = {0, 1, 3, 7};
    // Setting 1 allows one day, 2 three and 3 seven, so a 22-day roll under setting 2 lasts 3.
    // Setting 4 has no cap.
    if (gamesettings.injuries >= 1 && gamesettings.injuries <= 3 && d > caps[gamesettings.injuries])
        d = caps[gamesettings.injuries];
    // The end day saturates rather than wrapping into the past.
    int end = gamestate.currentday + d;
    if (end > INJURY_MAXENDDAY)
        end = INJURY_MAXENDDAY;
    int old = INJURY_CardType(card);
    if (old != 0) {
        // A lower grade never replaces a higher one, and an equal grade does so only if it ends
        // later. A cold streak (2) thus replaces a hot one (1), but neither displaces an injury (3
        // to 5).
        int g = INJURY_TypeGrade(type), og = INJURY_TypeGrade(old);
        if (g < og || (g == og && end <= PLAYERDB_CardField(card, CARD_ENDDAY)))
            return;
    }
    PLAYERDB_SetCardField(card, CARD_ENDDAY, end);
    PLAYERDB_SetCardField(card, CARD_CONDITION, type);
    // Has to follow the two writes above, since it reads the type back from the card.
    INJURY_ApplyTypeEffects(card);
    ACTORSTRUCT *actor = cardactor(card);
    if (actor != nullptr) {
        // Actors lie ten to a side, so actor 13 gives side 1.
        int index = static_cast<int>(actor - gamestate.actors);
        OVERLAY_AddInjury(index / 10, actor->positionindex);
    }
}

// An in-game card is rebuilt from the ratings it had without a condition,
// so a replaced condition leaves nothing behind and no change is made
// twice. A card outside the game's tables has no such record and takes the
// changes on what it holds.
void INJURY_ApplyTypeEffects(PLAYERCARDSTRUCT *card)
{
    if (card == nullptr)
        return;
    int side, slot;
    if (ingamecard(card, &side, &slot)) {
        // Covers a card whose record was not taken at set-up. The new type is already on the card
        // by now, but its ratings are still untouched.
        if (!injurybase.taken[side][slot])
            takebase(card, side, slot);
        for (int i = 0; i < INJURY_RATINGS; i++)
            PLAYERDB_SetCardField(card, INJURYRATINGFIELDS[i], injurybase.ratings[side][slot][i]);
    }
    // Type 0 has only empty changes, so for an in-game healthy card the rebuild above is the whole
    // effect.
    const INJURYTYPESTRUCT &t = INJURYTYPETABLE[INJURY_CardType(card)];
    for (const auto &c : t.changes)
        INJURY_ShiftRatingGrade(card, c.selector, c.steps);
}

// The rating written back is the lowest of the new grade: the least r with
// r x 255 / 99 / 32 = g.
void INJURY_ShiftRatingGrade(PLAYERCARDSTRUCT *card, int selector, int steps)
{
    if (selector < 0 || selector > 10 || INJURYSELECTORFIELDS[selector] == 0)
        return;
    int field = INJURYSELECTORFIELDS[selector];
    // Levels run to 255, so grades run from 0 to 7. Rating 50 is grade 4; two steps down make it
    // grade 2, whose lowest rating is 25.
    int g = MANAGER_RatingLevel(PLAYERDB_CardField(card, field)) / 32 + steps;
    // The clamp lets a change of -7, as Seperated Shoulder has, take any grade to 0.
    g = g < 0 ? 0 : g > 7 ? 7 : g;
    int r = 0;
    while (r < 99 && MANAGER_RatingLevel(r) / 32 < g)
        r++;
    PLAYERDB_SetCardField(card, field, r);
}

void INJURY_HealIfDue(PLAYERCARDSTRUCT *card)
{
    int type = INJURY_CardType(card);
    // INJURY_CardType gives 0 for a number outside the table, so a nonzero field here means such a
    // number, and it is cleared from the card.
    if (type == 0 && PLAYERDB_CardField(card, CARD_CONDITION) != 0)
        PLAYERDB_SetCardField(card, CARD_CONDITION, 0);
    // The end day itself counts as healed: a condition ending on day 40 is gone on day 40.
    if (type == 0 || PLAYERDB_CardField(card, CARD_ENDDAY) > gamestate.currentday)
        return;
    // Cleared first, or INJURY_InjurePlayer would weigh the follow-up against the condition just
    // ended and refuse it: Sore Leg is grade 4, Ankle Sprain grade 5.
    PLAYERDB_SetCardField(card, CARD_CONDITION, 0);
    INJURY_InjurePlayer(card, INJURYTYPETABLE[type].followup);
}

void INJURY_RollHotStreak(PLAYERCARDSTRUCT *card)
{
    // The cuts split draws of 0 to 32767 into five nearly equal parts, one for each hot streak
    // row.
    int r = GAME_Random();
    INJURY_InjurePlayer(card, r <= 6553 ? 1 : r <= 13106 ? 2 : r <= 19660 ? 3 : r <= 26213 ? 4 : 5);
}

void INJURY_RollColdStreak(PLAYERCARDSTRUCT *card)
{
    // The same fifths as for hot streaks, over rows 6 to 10.
    int r = GAME_Random();
    INJURY_InjurePlayer(card, r <= 6553 ? 6 : r <= 13106 ? 7 : r <= 19660 ? 8 : r <= 26213 ? 9 : 10);
}

void INJURY_RollDive(ACTORSTRUCT *actor)
{
    // The chance grows with the speed rating, from 328 draws in 32768 (1%) at speed 0 to 653 (2%)
    // at 99. A null actor uses up no draw.
    if (actor == nullptr || GAME_Random() > 327 + ratingpart(actor))
        return;
    // Cuts on Leg takes about 90% of these, Charlie Horse 6%, and Minor Hamstring Pull and Leg
    // Laceration about 2% each.
    int s = GAME_Random();
    INJURY_InjurePlayer(actor->card, s <= 29490 ? 13 : s <= 31456 ? 11 : s <= 32111 ? 21 : 17);
}

void INJURY_RollSlide(ACTORSTRUCT *actor)
{
    if (actor == nullptr || GAME_Random() > 327 + ratingpart(actor))
        return;
    // Each bound is inclusive and the first match wins, so the rows have to stay in rising order.
    // A draw of 20000 passes 19660 and lands on type 23. The last bound is the highest draw, so
    // some row matches.
    static const struct {
        int upto, type;
    } bands[] = {{8191, 12},  {13106, 16}, {19660, 18}, {22936, 23}, {24575, 37},
                 {27851, 24}, {31128, 28}, {31456, 13}, {32111, 21}, {32767, 20}};
    int s = GAME_Random();
    for (const auto &b : bands)
        if (s <= b.upto) {
            INJURY_InjurePlayer(actor->card, b.type);
            return;
        }
}

void INJURY_RollCollision(ACTORSTRUCT *actor, int kind)
{
    if (actor == nullptr)
        return;
    int p = ratingpart(actor);
    // The speed part counts twice for a player who is running: at speed 99 that is 327 + 325 + 325
    // = 977.
    int c = 327 + p + (actor->runticks != 0 ? p : 0);
    static const int bonus[4] = {1966, 983, 327, 1638};
    // A kind outside the table adds no bonus but can still injure.
    int k = kind >= 0 && kind <= 3 ? bonus[kind] : 0;
    if (GAME_Random() > c + k)
        return;
    // Harder kinds push the second draw into the serious bands at the top.
    static const struct {
        int upto, type;
    } bands[] = {{3276, 12},  {6553, 11},  {7864, 18},  {9174, 16},  {10485, 17}, {12123, 13},
                 {14089, 14}, {15400, 21}, {16055, 22}, {17038, 23}, {18021, 25}, {18677, 26},
                 {20643, 30}, {21953, 31}, {24575, 32}, {27196, 33}, {28179, 35}, {29817, 36},
                 {31456, 37}, {32439, 40}, {33094, 15}, {33750, 42}, {34405, 43}};
    // The bonus lifts the highest possible sum to 32767 + k: 33094 for kind 2, which ends at type
    // 15, and 34405 for kind 3, which ends at type 43.
    int m = GAME_Random() + k;
    // Left standing only when the sum passes the last bound, 34405. That takes the bonus of kind
    // 0, whose sums reach 34733.
    int type = 39;
    for (const auto &b : bands)
        if (m <= b.upto) {
            type = b.type;
            break;
        }
    INJURY_InjurePlayer(actor->card, type);
}

// Returns 1 when the strike rolled an injury, even if the actor is null or INJURY_InjurePlayer
// then turns the type down.
int INJURY_RollBallStrike(ACTORSTRUCT *actor, int32_t v, int32_t h)
{
    enum { SLOWEST = 256318, HARDEST = 2435026 };
    if (v < SLOWEST)
        return 0;
    // The place of v between the two limits as a 16-bit fraction; the product needs 64 bits before
    // the division.
    int32_t f = static_cast<int32_t>(static_cast<int64_t>(v - SLOWEST) * 65536 / (HARDEST - SLOWEST));
    f = f < 0 ? 0 : f > 65536 ? 65536 : f;
    int64_t ff = static_cast<int64_t>(f) * f;
    // The square, rounded to nearest, keeps the middle speeds low: halfway between the limits f is
    // 32768 and q is 16384, a quarter.
    int32_t q = static_cast<int32_t>((ff >> 16) + ((ff >> 15) & 1));
    if (GAME_Random() > interp16(q, 32, 6553))
        return 0;
    int32_t t1 = interp16(q, 29490, 10813), t2 = interp16(q, 32734, 21953);
    int s = GAME_Random();
    // The edges 48 and 96 both belong to the middle band. The top band leads to head injuries, the
    // middle one mostly to arm, hand and back, the lowest to the legs.
    int band = h > 96 ? 2 : h >= 48 ? 1 : 0;
    int type;
    // Draws equal to t1 or t2 fall through to the last branch, which makes a second draw for the
    // type.
    if (s < t1) {
        static const int light[3] = {11, 12, 14};
        type = light[band];
    } else if (s > t2) {
        if (band == 2) {
            type = 15;
        } else if (band == 1) {
            int u = GAME_Random();
            type = u < 10813 ? 37 : u < 21953 ? 32 : 41;
        } else {
            type = 11;
        }
    } else {
        int u = GAME_Random();
        if (band == 2)
            type = u >= 16383 ? 14 : 15;
        else if (band == 1)
            type = u < 8191 ? 23 : u < 16383 ? 24 : u < 24575 ? 27 : 28;
        else
            type = u < 16383 ? 25 : 26;
    }
    if (actor != nullptr)
        INJURY_InjurePlayer(actor->card, type);
    return 1;
}

// Game set-up, before the daily roll: conditions whose end day has come
// heal (leaving their follow-up, if any), and the rest change the cards.
void INJURY_HealTeam(int side)
{
    if (side < 0 || side > 1)
        return;
    int n = gamestate.play.b[PLAY_PLAYERS + side];
    if (n > STATS_SIDESLOTS)
        n = STATS_SIDESLOTS;
    // Clears all slots, not just the n in use, so a record from an earlier game cannot be written
    // onto a card that takes the slot later.
    for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
        injurybase.taken[side][slot] = 0;
    // The cards have to come here with their plain ratings; a second run on cards already changed
    // would record the changed values as the base.
    for (int slot = 0; slot < n; slot++)
        takebase(&gamestate.cards[side][slot], side, slot);
    int mode = gamesettings.gamemode;
    // In these modes the records are taken, but conditions on the cards neither heal nor touch the
    // ratings here.
    if (mode == 0 || mode == 4 || mode == 6)
        return;
    for (int slot = 0; slot < n; slot++) {
        PLAYERCARDSTRUCT *card = &gamestate.cards[side][slot];
        INJURY_HealIfDue(card);
        // INJURY_HealIfDue may have applied a follow-up already; the rebuild from the record makes
        // this second pass harmless.
        INJURY_ApplyTypeEffects(card);
    }
}

void INJURY_RollTeamDaily(int side)
{
    if (side < 0 || side > 1)
        return;
    int n = gamestate.play.b[PLAY_PLAYERS + side];
    if (n > STATS_SIDESLOTS)
        n = STATS_SIDESLOTS;
    for (int slot = 0; slot < n; slot++) {
        // 1310 of 32768 draws pass, about 4%, or one player a day in a squad of 25.
        if (GAME_Random() >= 1310)
            continue;
        // Cold and hot are about equally likely. INJURY_InjurePlayer still decides, so an injured
        // player keeps his injury.
        if (GAME_Random() < 16383)
            INJURY_RollColdStreak(&gamestate.cards[side][slot]);
        else
            INJURY_RollHotStreak(&gamestate.cards[side][slot]);
    }
}
