// "zplayers.att": loading, the file's checks, and the attribute record's
// fields by selector.
#include "game/league/playerdb.h"

#include <cstring>

#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

static const char PLAYERFILE[] = "zplayers.att";

// The file as loaded: its block (null when the bytes are the caller's), the
// pitcher count N and the bases of the two kinds of record.
static void *playerblock;
static const uint8_t *playerbytes;
static int playerpitchers;
static const uint8_t *pitcherbase;
static const uint8_t *batterbase;

namespace {

struct FIXEDFIELD {
    int16_t offset;
    uint8_t bit;
    uint8_t width;
};

// Selectors 0 to 135 and 164: fields at a fixed place in the record.
// Selectors 136 to 153 are batting-row fields and 154 to 169 (but 164)
// pitching-row fields; see the row tables below.
constexpr FIXEDFIELD fixedfields[136] = {
    {32, 0, 6},    // 0 club
    {32, 8, 7},    // 1 jersey number
    {32, 16, 4},   // 2 position code
    {32, 20, 4},   // 3
    {32, 28, 4},   // 4
    {36, 6, 2},    // 5 bats
    {32, 15, 1},   // 6 throws
    {36, 8, 7},    // 7 height in inches
    {36, 16, 8},   // 8 weight; below 100 stands for value + 256
    {40, 25, 3},   // 9
    {44, 5, 3},    // 10
    {36, 15, 1},   // 11
    {32, 6, 2},    // 12
    {32, 24, 4},   // 13 birth month
    {40, 20, 5},   // 14 birth day
    {36, 24, 7},   // 15 birth year, two digits
    {36, 0, 6},    // 16 age
    {44, 0, 5},    // 17 years as a professional
    {36, 31, 1},   // 18
    {40, 28, 1},   // 19
    {40, 0, 10},   // 20
    {40, 10, 10},  // 21 photo number
    {40, 29, 3},   // 22
    {44, 8, 2},    // 23
    {328, 0, 10},  // 24-26 scouting values
    {328, 10, 10},
    {328, 20, 10},
    {332, 0, 10},  // 27-29
    {332, 10, 10},
    {332, 20, 10},
    {336, 0, 10},  // 30-32
    {336, 10, 10},
    {336, 20, 10},
    {348, 0, 10},  // 33
    {348, 10, 7},  // 34 home runs to left
    {348, 17, 7},  // 35 home runs to centre
    {352, 0, 7},   // 36 home runs to right
    {340, 0, 8},   // 37 fly balls to left
    {340, 8, 8},   // 38 fly balls to centre
    {340, 16, 8},  // 39 fly balls to right
    {340, 24, 8},  // 40 grounders to left
    {348, 24, 8},  // 41 grounders to centre
    {352, 7, 8},   // 42 grounders to right
    {352, 15, 4},  // 43 stance
    {352, 19, 1},  // 44
    {352, 20, 1},  // 45
    {352, 21, 1},  // 46
    {344, 28, 4},  // 47
    {332, 30, 2},  // 48
    {352, 22, 3},  // 49
    {352, 25, 1},  // 50
    {352, 26, 2},  // 51
    {352, 28, 1},  // 52
    {352, 29, 3},  // 53
    {356, 0, 3},   // 54
    {356, 3, 1},   // 55
    {336, 30, 2},  // 56
    {356, 4, 2},   // 57
    {356, 6, 2},   // 58
    {344, 0, 7},   // 59 contact
    {344, 7, 7},   // 60 control
    {344, 14, 7},  // 61 power
    {344, 21, 7},  // 62
    {364, 25, 2},  // 63
    {372, 16, 7},  // 64
    {364, 18, 7},  // 65
    {368, 0, 7},   // 66 speed
    {368, 7, 7},   // 67
    {368, 14, 7},  // 68 arm
    {368, 21, 7},  // 69 reaction
    {360, 0, 9},   // 70 total chances
    {364, 0, 6},   // 71 errors, first kind
    {364, 6, 6},   // 72 errors, second kind
    {360, 9, 11},  // 73 putouts
    {360, 20, 9},  // 74 assists
    {364, 12, 6},  // 75 double plays
    {372, 0, 8},   // 76 stolen bases allowed while catching
    {372, 8, 8},   // 77 runners caught while catching
    // Pitchers only. 78-87: the 10-bit values of slots 4, 7, 8, 9, 5, 6,
    // 1, 2, 3, 0 of the ten words at 472.
    {488, 0, 10}, {500, 0, 10}, {504, 0, 10}, {508, 0, 10}, {492, 0, 10},
    {496, 0, 10}, {476, 0, 10}, {480, 0, 10}, {484, 0, 10}, {472, 0, 10},
    // 88-107: three 7-bit values per slot, slots 0 to 5, then slot 6's first two
    {472, 10, 7}, {472, 17, 7}, {472, 24, 7},
    {476, 10, 7}, {476, 17, 7}, {476, 24, 7},
    {480, 10, 7}, {480, 17, 7}, {480, 24, 7},
    {484, 10, 7}, {484, 17, 7}, {484, 24, 7},
    {488, 10, 7}, {488, 17, 7}, {488, 24, 7},
    {492, 10, 7}, {492, 17, 7}, {492, 24, 7},
    {496, 10, 7}, {496, 17, 7},
    {512, 0, 2},   // 108
    {512, 2, 3},   // 109
    {496, 24, 7},  // 110 stamina (slot 6's third value)
    {500, 10, 7}, {500, 17, 7}, {500, 24, 7}, // 111-113 slot 7
    {504, 10, 7}, {504, 17, 7}, {504, 24, 7}, // 114-116 slot 8
    {508, 17, 7}, {508, 24, 7}, {508, 10, 7}, // 117-119 slot 9
    {512, 5, 7},   // 120
    // 121-130: the bit-31 flags of slots 4, 5, 2, 1, 0, 3, 6, 7, 8, 9
    {488, 31, 1}, {492, 31, 1}, {480, 31, 1}, {476, 31, 1}, {472, 31, 1},
    {484, 31, 1}, {496, 31, 1}, {500, 31, 1}, {504, 31, 1}, {508, 31, 1},
    {512, 12, 1}, {512, 13, 1}, {512, 14, 1}, // 131-133
    {512, 15, 6},  // 134 first motion-bank number
    {512, 21, 6},  // 135 second motion-bank number
};
constexpr FIXEDFIELD gamesstarted = {516, 0, 8}; // 164

// Batting row (20 bytes), selectors 136 to 153: word, bit, width.
constexpr FIXEDFIELD battingfields[18] = {
    {0, 0, 8},   // 136 games
    {8, 0, 10},  // 137 at bats
    {8, 10, 9},  // 138 singles
    {8, 19, 7},  // 139 doubles
    {0, 24, 5},  // 140 triples
    {12, 0, 7},  // 141 home runs
    {4, 21, 10}, // 142 strikeouts
    {12, 7, 9},  // 143 walks
    {12, 16, 5}, // 144 intentional walks
    {8, 26, 6},  // 145 hit by pitch
    {12, 21, 6}, // 146 sacrifice hits
    {4, 0, 7},   // 147 sacrifice flies
    {0, 8, 8},   // 148 runs batted in
    {0, 16, 8},  // 149 runs
    {4, 7, 7},   // 150 stolen bases
    {4, 14, 7},  // 151 caught stealing
    {16, 6, 9},  // 152
    {16, 0, 6},  // 153
};

// Pitching row (16 bytes), selectors 154 to 169 (164 is the fixed byte).
constexpr FIXEDFIELD pitchingrow[16] = {
    {0, 0, 6},   // 154 wins
    {0, 6, 6},   // 155 losses
    {0, 12, 7},  // 156 saves
    {0, 19, 7},  // 157 holds
    {4, 0, 7},   // 158 save opportunities
    {0, 26, 6},  // 159 complete games
    {4, 7, 5},   // 160 shutouts
    {4, 12, 11}, // 161 outs recorded
    {4, 23, 9},  // 162 earned runs
    {8, 0, 7},   // 163
    {0, 0, 0},   // 164: fixed
    {8, 7, 9},   // 165
    {8, 16, 9},  // 166
    {8, 25, 7},  // 167 wild pitches
    {12, 0, 13}, // 168 balls
    {12, 13, 13}, // 169 strikes
};

uint32_t readle32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

int PLAYERDB_FieldPlace(int sel, int split, PLAYERFIELDSTRUCT *place)
{
    FIXEDFIELD f;
    int base;
    int s = split & 0x7FFFFFFF;
    if (sel < 0 || sel >= PLAYERDB_SELECTORS) {
        return 0;
    } else if (sel < 136) {
        f = fixedfields[sel];
        base = 0;
    } else if (sel == 164) {
        f = gamesstarted;
        base = 0;
    } else if (sel < 154) {
        // Batting rows: the player's own for splits 0 to 13; a pitcher's
        // record also holds what batters did against him, splits 20 to 33.
        f = battingfields[sel - 136];
        if (s <= 13)
            base = 48 + 20 * s;
        else if (s >= 20 && s <= 33)
            base = 520 + 20 * (s - 20);
        else
            return 0;
    } else {
        f = pitchingrow[sel - 154];
        if (s < 14 || s > 19)
            return 0;
        base = 376 + 16 * (s - 14);
    }
    place->offset = base + f.offset;
    place->bit = f.bit;
    place->width = f.width;
    return 1;
}

int32_t PLAYERDB_GetField(const uint8_t *record, int sel, int split)
{
    PLAYERFIELDSTRUCT place;
    if (record == nullptr || !PLAYERDB_FieldPlace(sel, split, &place))
        return 0;
    uint32_t word = readle32(record + place.offset);
    return static_cast<int32_t>((word >> place.bit) & ((1u << place.width) - 1));
}

// ---------------------------------------------------------------------------
// The file.

long PLAYERDB_FileSize(int pitchers)
{
    return PLAYERDB_HEADERBYTES + static_cast<long>(PLAYERDB_PITCHERBYTES) * pitchers +
           static_cast<long>(PLAYERDB_BATTERBYTES) * (PLAYERDB_PLAYERS - pitchers);
}

int PLAYERDB_CheckFile(const uint8_t *bytes, long size, int *pitchers)
{
    *pitchers = 0;
    if (bytes == nullptr || size < PLAYERDB_HEADERBYTES)
        return PLAYERDB_TOOSHORT;
    int n = static_cast<int32_t>(readle32(bytes));
    *pitchers = n;
    if (n < 0 || n > PLAYERDB_MAXPITCHERS)
        return PLAYERDB_BADCOUNT;
    if (size != PLAYERDB_FileSize(n))
        return PLAYERDB_BADSIZE;
    return PLAYERDB_OK;
}

int PLAYERDB_Attach(const uint8_t *bytes, long size)
{
    int n;
    int result = PLAYERDB_CheckFile(bytes, size, &n);
    if (result != PLAYERDB_OK)
        return result;
    PLAYERDB_Free();
    playerbytes = bytes;
    playerpitchers = n;
    pitcherbase = bytes + PLAYERDB_HEADERBYTES;
    batterbase = pitcherbase + static_cast<long>(PLAYERDB_PITCHERBYTES) * n;
    PLAYERDB_PackFilePlayers();
    PLAYERDB_CopyAllStarArrays();
    return PLAYERDB_OK;
}

int PLAYERDB_Load(void)
{
    PLAYERDB_Free();
    // Memory flags 16: from the top of the pool, out of the way of the
    // blocks that come and go with each game. Start-up makes the data
    // folder the current one.
    // A file larger than any player file is refused by its size before
    // memory is asked for it; one past 2 GiB no open takes.
    long most = PLAYERDB_FileSize(PLAYERDB_MAXPITCHERS) + CRCF_TRAILERSIZE;
    int bytes = filesize(PLAYERFILE);
    if (bytes > most) {
        FATAL("league\\playerdb", "PLAYERDB_Load - CANNOT LOAD FILE '%s': IT IS TOO LARGE (%d BYTES, AT MOST %ld)\n",
              PLAYERFILE, bytes, most);
        return 0;
    }
    void *block = bytes != FILE_TOOLARGE ? loadfile(PLAYERFILE, MEM_TOP) : nullptr;
    if (block == nullptr) {
        FATAL("league\\playerdb", "PLAYERDB_Load - CANNOT LOAD FILE '%s': IT %s\n", PLAYERFILE, filefault(PLAYERFILE));
        return 0;
    }
    long size = blocksize(block);
    int n;
    int result = PLAYERDB_Attach(static_cast<const uint8_t *>(block), size);
    if (result != PLAYERDB_OK) {
        PLAYERDB_CheckFile(static_cast<const uint8_t *>(block), size, &n);
        freemem(block);
        if (result == PLAYERDB_TOOSHORT)
            FATAL("league\\playerdb", "PLAYERDB_Load - FILE '%s' TOO SHORT: %ld BYTES\n", PLAYERFILE, size);
        else if (result == PLAYERDB_BADCOUNT)
            FATAL("league\\playerdb", "PLAYERDB_Load - FILE '%s' HAS %d PITCHERS, ALLOWED 0 TO %d\n", PLAYERFILE, n,
                  static_cast<int>(PLAYERDB_MAXPITCHERS));
        else
            FATAL("league\\playerdb", "PLAYERDB_Load - FILE '%s' IS %ld BYTES, EXPECTED %ld FOR %d PITCHERS\n",
                  PLAYERFILE, size, PLAYERDB_FileSize(n), n);
        return 0;
    }
    playerblock = block;
    // A new memory start-up (a second game session in one process) must not
    // leave the database pointing into the old pool.
    addmemexithook(PLAYERDB_Free);
    return 1;
}

void PLAYERDB_Free(void)
{
    if (playerblock != nullptr)
        freemem(playerblock);
    playerblock = nullptr;
    playerbytes = nullptr;
    pitcherbase = nullptr;
    batterbase = nullptr;
    playerpitchers = 0;
}

int PLAYERDB_Loaded(void) { return playerbytes != nullptr; }

int PLAYERDB_PitcherCount(void) { return playerpitchers; }

const uint8_t *PLAYERDB_Record(int id)
{
    if (playerbytes == nullptr || id < 0 || id >= PLAYERDB_PLAYERS)
        return nullptr;
    if (id < playerpitchers)
        return pitcherbase + static_cast<long>(PLAYERDB_PITCHERBYTES) * id;
    return batterbase + static_cast<long>(PLAYERDB_BATTERBYTES) * (id - playerpitchers);
}

int PLAYERDB_CopyRecord(int id, PLAYERATTRSTRUCT *out)
{
    const uint8_t *record = PLAYERDB_Record(id);
    if (record == nullptr)
        return 0;
    int size = id < playerpitchers ? PLAYERDB_PITCHERBYTES : PLAYERDB_BATTERBYTES;
    memcpy(out->bytes, record, size);
    // A position player's record ends at 376; the rest of the room reads as
    // zero rather than as whatever the caller had there.
    memset(out->bytes + size, 0, sizeof out->bytes - size);
    return size;
}

// Copies a name field of the record, which the file need not terminate.
static int copyname(char *text, const uint8_t *field)
{
    int n = 0;
    while (n < PLAYERDB_NAMEBYTES - 1 && field[n] != 0) {
        text[n] = static_cast<char>(field[n]);
        n++;
    }
    return n;
}

void PLAYERDB_GetName(int id, char text[PLAYERDB_FULLNAMEBYTES])
{
    const uint8_t *record = PLAYERDB_Record(id);
    text[0] = 0;
    if (record == nullptr)
        return;
    int n = copyname(text, record);
    text[n++] = ' ';
    n += copyname(text + n, record + PLAYERDB_NAMEBYTES);
    text[n] = 0;
}

int PLAYERDB_GetPhotoNumber(int id)
{
    if (id > PLAYERDB_PLAYERS - 1)
        return id;
    return PLAYERDB_GetField(PLAYERDB_Record(id), 21, 0);
}

void PLAYERDB_ClearPair(int, uint8_t *first, uint8_t *second)
{
    *first = 0;
    *second = 0;
}
