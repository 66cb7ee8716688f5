// The created player's attributes, his defaults, and his card and pitcher
// ratings built from them (and read back for an edit).
#include <cstdio>
#include <cstring>

#include "game/screens/create.h"
#include "lib/cmn/random.h"

// Keeps one created player as a working record and moves him in and out of the league's packed
// cards. His attributes are held twice: createattributes has the values the screen shows and
// steps, with their ranges, and creatework.values has the numbers the card takes. The two differ
// for height, shown as 0 to 24 but stored in inches. CREATE_NewPlayer or CREATE_ReadPlayer has to
// fill both before CREATE_BuildPlayer packs the record into the bit fields of the card and, for a
// pitcher, of the ratings.
CREATEATTRSTRUCT createattributes[CREATE_ATTRIBUTES];
CREATEWORKSTRUCT creatework;

// The row order is the attribute index, shared with cardbits and the CREATE_ constants, so a row
// moved here must move there too. The pitches come last, which lets a hitter's list be cut short
// by its count alone. An option's text stands at value less minimum: height 12 with minimum 0
// gives "6'0".
static const CREATEATTRSTRUCT defaults[CREATE_ATTRIBUTES] = {
    {"Jersey Number", 0, 0, 99, {}},
    {"Height", 12, 0, 24, {"5'0", "5'1", "5'2", "5'3", "5'4", "5'5", "5'6", "5'7", "5'8", "5'9", "5'10", "5'11", "6'0",
                           "6'1", "6'2", "6'3", "6'4", "6'5", "6'6", "6'7", "6'8", "6'9", "6'10", "6'11", "7'0"}},
    {"Weight", 200, 100, 300, {}},
    {"Throws", 0, 0, 1, {"RIGHT", "LEFT"}},
    {"Bats", 0, 0, 2, {"RIGHT", "LEFT", "SWITCH"}},
    {"Experience", 0, 0, 1, {"ROOKIE", "VETERAN"}},
    {"Position", 0, 0, 8, {"CATCHER", "PITCHER", "1st BASE", "2nd BASE", "SHORT STOP", "3rd BASE", "LEFT FIELD",
                           "CENTER FIELD", "RIGHT FIELD"}},
    {"Bat Glove Color", 0, 0, 2, {"GREY", "BLACK", "WHITE"}},
    {"Fld Glove Color", 0, 0, 3, {"BLACK", "HAT COLOR", "LT BROWN", "DK BROWN"}},
    {"Skin Tone", 0, 0, 2, {"LIGHT", "MEDIUM", "DARK"}},
    {"Hair Color", 0, 0, 5, {"BALD", "BLONDE", "DK BROWN", "LT BROWN", "RED", "BLACK"}},
    {"Facial Hair", 0, 0, 4, {"NONE", "MUSTACHE", "CHIN GOATEE", "FULL GOATEE", "BEARD"}},
    {"Hit Control", 50, 0, 99, {}},
    {"Contact Chance", 50, 0, 99, {}},
    {"Batting Power", 50, 0, 99, {}},
    {"Running Speed", 50, 0, 99, {}},
    {"Throwing Speed", 50, 0, 99, {}},
    {"Arm Accuracy", 50, 0, 99, {}},
    {"Fielding Accy", 50, 0, 99, {}},
    {"Reaction Time", 50, 0, 99, {}},
    {"Fastball", 50, 50, 99, {}},
    {"Slider", 0, 0, 99, {}},
    {"Curve", 0, 0, 99, {}},
    {"Knuckleball", 0, 0, 99, {}},
    {"Sinker", 0, 0, 99, {}},
    {"Change-Up", 0, 0, 99, {}},
    {"Splitfinger", 0, 0, 99, {}},
    {"Screwball", 0, 0, 99, {}},
};

// Where each attribute lies in the card: word, first bit, width (-1 for
// the pitches, which live in the pitcher ratings).
static const struct {
    // Height's {0, 25, 7}, for example, is bits 25 to 31 of word 0. The word must be tested for -1
    // before it serves as an index.
    int word, first, width;
} cardbits[CREATE_ATTRIBUTES] = {
    {1, 3, 7},   {0, 25, 7},  {0, 16, 9},  {1, 20, 1},  {1, 10, 2},  {1, 12, 1},  {1, 13, 4},
    {5, 23, 2},  {5, 27, 2},  {1, 17, 3},  {1, 0, 3},   {3, 28, 3},  {2, 7, 7},   {2, 0, 7},
    {2, 14, 7},  {3, 21, 7},  {3, 0, 7},   {3, 7, 7},   {3, 14, 7},  {4, 0, 7},   {-1, 0, 0},
    {-1, 0, 0},  {-1, 0, 0},  {-1, 0, 0},  {-1, 0, 0},  {-1, 0, 0},  {-1, 0, 0},  {-1, 0, 0},
};
// The pitches in the ratings: word, first bit.
static const struct {
    // Indexed by the attribute less CREATE_FASTBALL, so the order is that of the pitches in
    // defaults. The width is 7 bits throughout, room for 0 to 127.
    int word, first;
} pitchbits[8] = {{1, 7}, {1, 24}, {1, 14}, {3, 0}, {2, 0}, {2, 25}, {2, 7}, {2, 14}};

static uint32_t bits(uint32_t word, int first, int width) { return word >> first & ((1u << width) - 1); }
static void setbits(uint32_t *word, int first, int width, uint32_t value)
{
    // The mask cuts the value as well, so one too large for its field loses its high bits instead
    // of spilling into the next field. First bit 4 and width 5 give the mask 0x1F0.
    uint32_t mask = ((1u << width) - 1) << first;
    *word = (*word & ~mask) | (value << first & mask);
}

// Swaps 1 and 3 and keeps 0 and 2, so the mapping undoes itself: the same call turns the screen's
// color into the card's code and back. A value outside 0 to 3 becomes 0.
int CREATE_GloveCode(int value)
{
    static const int codes[4] = {0, 3, 2, 1};
    return value >= 0 && value < 4 ? codes[value] : 0;
}

int CREATE_AttributeCount(int position) { return position == 1 ? CREATE_ATTRIBUTES : CREATE_HITTERATTRIBUTES; }

int CREATE_NameValid(const char *name)
{
    // A name of nothing but spaces is refused like an empty one; the search ends after 81
    // characters.
    for (int i = 0; i < 81 && name[i] != 0; i++)
        if (name[i] != ' ')
            return 1;
    return 0;
}

static void defaultvalues(void)
{
    for (int a = 0; a < CREATE_ATTRIBUTES; a++) {
        createattributes[a] = defaults[a];
        creatework.values[a] = defaults[a].value;
    }
    // The table counts inches above five feet, the working value plain inches: 12 + 60 = 72 for
    // 6'0".
    creatework.values[CREATE_HEIGHT] = defaults[CREATE_HEIGHT].value + 60;
}

// Changes the working record alone. The league is written when CREATE_BuildPlayer runs, so a new
// player given up on the screen leaves nothing behind.
void CREATE_NewPlayer(int entry)
{
    defaultvalues();
    creatework.mode = 0;
    creatework.entry = entry;
    creatework.row = ROW_CREATED;
    creatework.slot = entry;
    creatework.energy = 218;
    creatework.deliveryflag = 0;
    creatework.delivery = static_cast<int32_t>(getrandom() % 4);
    creatework.stamina = 85;
    creatework.name[0] = 0;
}

// Undoes the packing of CREATE_BuildPlayer. Without a card or ratings the defaults stay, under the
// given mode and entry. The read also writes to the card at its end: the player's row and a
// provisional age.
void CREATE_ReadPlayer(int entry)
{
    defaultvalues();
    creatework.mode = 1;
    creatework.entry = entry;
    PLAYERCARDSTRUCT *card = LEAGUE_GetCreatedCard(entry);
    PITCHRATINGSTRUCT *r = LEAGUE_GetCreatedPitcherRatings(entry);
    if (card == nullptr || r == nullptr)
        return;
    for (int a = 0; a < CREATE_ATTRIBUTES; a++) {
        int32_t v;
        if (cardbits[a].word >= 0)
            v = static_cast<int32_t>(bits(card->words[cardbits[a].word], cardbits[a].first, cardbits[a].width));
        else
            v = static_cast<int32_t>(bits(r->words[pitchbits[a - CREATE_FASTBALL].word], pitchbits[a - CREATE_FASTBALL].first, 7));
        if (a == CREATE_FIELDGLOVE)
            v = CREATE_GloveCode(v);
        // Both copies are set from one field: 74 on the card stays 74 here and shows as 14, "6'2".
        creatework.values[a] = v;
        createattributes[a].value = a == CREATE_HEIGHT ? v - 60 : v;
    }
    creatework.birthmonth = static_cast<int32_t>(bits(card->words[0], 0, 4));
    creatework.birthday = static_cast<int32_t>(bits(card->words[0], 4, 5));
    creatework.birthyear = static_cast<int32_t>(bits(card->words[0], 9, 7));
    creatework.energy = static_cast<int32_t>(bits(r->words[0], 0, 8));
    creatework.stamina = static_cast<int32_t>(bits(r->words[1], 0, 7));
    creatework.deliveryflag = static_cast<int32_t>(bits(r->words[2], 21, 1));
    creatework.delivery = static_cast<int32_t>(bits(r->words[2], 22, 3));
    snprintf(creatework.name, sizeof creatework.name, "%s", LEAGUE_GetCreatedName(entry));
    int id = league->createdids[entry], row = ROW_CREATED, slot = entry;
    // The player may be on a club by now. With no id, or when no club has him, the pool's row and
    // his own entry are used, whatever the search left in row and slot.
    if (id >= 0 && !LEAGUE_FindPlayerAnyClub(id, &row, &slot)) {
        row = ROW_CREATED;
        slot = entry;
    }
    creatework.row = row;
    creatework.slot = slot;
    setbits(&card->words[4], 22, 8, static_cast<uint32_t>(row));
    // The age shown until the player is saved again.
    setbits(&card->words[1], 21, 6, creatework.values[CREATE_EXPERIENCE] ? 25u : 20u);
}

void CREATE_BuildPlayer(void)
{
    CREATEWORKSTRUCT &w = creatework;
    int entry = w.entry;
    PLAYERCARDSTRUCT *card = LEAGUE_GetCreatedCard(entry);
    PITCHRATINGSTRUCT *r = LEAGUE_GetCreatedPitcherRatings(entry);
    if (card == nullptr || r == nullptr)
        return;
    if (w.mode == 0) {
        // The id follows from the entry alone, and CREATE_ParsePlayersFile refuses a saved player
        // whose id breaks this rule.
        int id = LEAGUE_FIRSTCREATEDID + entry;
        league->createdids[entry] = id;
        LEAGUE_GetCreatedPoolRow()->ids[entry] = static_cast<int16_t>(id);
        if (w.row >= 0 && w.row < LEAGUE_ROWS && w.slot >= 0 && w.slot < 25)
            league->rows[w.row].ids[w.slot] = static_cast<int16_t>(id);
        setbits(&card->words[4], 22, 8, static_cast<uint32_t>(w.row));
        // A new player's birth date from the library generator.
        w.birthday = 1 + static_cast<int32_t>(getrandom() % 24);
        w.birthmonth = 1 + static_cast<int32_t>(getrandom() % 12);
        // Veterans are born in 60 to 69 and rookies in 70 to 74; the 98 further down turns these
        // into ages 29 to 38 and 24 to 28.
        w.birthyear = w.values[CREATE_EXPERIENCE] ? 60 + static_cast<int32_t>(getrandom() % 10)
                                                  : 70 + static_cast<int32_t>(getrandom() % 5);
    }
    snprintf(league->creatednames[entry], LEAGUE_CREATEDNAMEBYTES, "%s", w.name);
    setbits(&card->words[0], 0, 4, static_cast<uint32_t>(w.birthmonth));
    setbits(&card->words[0], 4, 5, static_cast<uint32_t>(w.birthday));
    setbits(&card->words[0], 9, 7, static_cast<uint32_t>(w.birthyear));
    // Stops short of the pitches, whose word of -1 would index outside the card.
    for (int a = 0; a < CREATE_FASTBALL; a++) {
        int32_t v = a == CREATE_FIELDGLOVE ? CREATE_GloveCode(w.values[a]) : w.values[a];
        setbits(&card->words[cardbits[a].word], cardbits[a].first, cardbits[a].width, static_cast<uint32_t>(v));
    }
    // Replaces the provisional 20 or 25 of CREATE_ReadPlayer with the age his birth year gives.
    setbits(&card->words[1], 21, 6, static_cast<uint32_t>(98 - w.birthyear));
    setbits(&card->words[4], 7, 15, 0); // no injury
    setbits(&card->words[5], 25, 2, 0);
    if (w.values[CREATE_POSITION] != 1)
        return;
    // A pitcher's ratings: stamina and energy, the pitches, the speeds and
    // breaks derived from them, and the constants every created arm shares.
    setbits(&r->words[1], 0, 7, static_cast<uint32_t>(w.stamina));
    setbits(&r->words[0], 0, 8, static_cast<uint32_t>(w.energy));
    LEAGUE_SetCreatedPlayerByte(entry, w.energy);
    setbits(&r->words[2], 21, 1, static_cast<uint32_t>(w.deliveryflag));
    setbits(&r->words[2], 22, 3, static_cast<uint32_t>(w.delivery));
    for (int p = 0; p < 8; p++)
        setbits(&r->words[pitchbits[p].word], pitchbits[p].first, 7, static_cast<uint32_t>(w.values[CREATE_FASTBALL + p]));
    uint32_t fb = static_cast<uint32_t>(w.values[CREATE_FASTBALL]), sl = static_cast<uint32_t>(w.values[CREATE_SLIDER]);
    uint32_t sk = static_cast<uint32_t>(w.values[CREATE_SINKER]), sp = static_cast<uint32_t>(w.values[CREATE_SPLIT]);
    // Whole-number division: a fastball of 50 gives 93 and 85, one of 99 gives 97 and 89.
    uint32_t top = fb / 10 + 88, low = fb / 10 + 80;
    setbits(&r->words[3], 14, 7, top);
    setbits(&r->words[3], 25, 7, low);
    // Multiplied before dividing, or the fraction would be lost: 93 * 85 / 100 is 79, and 85 gives
    // 72.
    setbits(&r->words[5], 7, 7, top * 85 / 100);
    setbits(&r->words[5], 14, 7, low * 85 / 100);
    setbits(&r->words[4], 25, 7, sl / 10 + 80);
    setbits(&r->words[5], 0, 7, sl / 10 + 70);
    // The sinker rises more slowly, by one for 12 points: 0 gives 78 and 70, 99 gives 86 and 78.
    setbits(&r->words[6], 0, 7, sk / 12 + 78);
    setbits(&r->words[6], 7, 7, sk / 12 + 70);
    setbits(&r->words[7], 0, 7, sp / 10 + 85);
    setbits(&r->words[7], 7, 7, sp / 10 + 75);
    setbits(&r->words[4], 0, 7, 78);
    setbits(&r->words[4], 7, 7, 70);
    setbits(&r->words[4], 19, 6, 2);
    setbits(&r->words[5], 21, 2, 1);
    setbits(&r->words[6], 14, 7, 78);
    setbits(&r->words[6], 21, 7, 70);
    setbits(&r->words[7], 14, 7, 68);
    setbits(&r->words[7], 21, 7, 60);
    setbits(&r->words[8], 14, 6, 6);
}
