// The clubs of the league and the rosters built into the program.
//
// The rosters are laid out by rule rather than listed id by id, so that the
// data kit and the program cannot drift apart: the first N ids are the
// pitchers, club after club and then the two free-agent pools; the position
// players follow in the same order; the last 25 ids are on no row. Within a
// club the position players come first, grouped by position with the
// regular ahead of his backup, then the pitchers, starters first.
#include "game/league/clubs.h"

const char *const CLUBNAMETABLE[LEAGUE_ROWS] = {
    "PORT ALDER", "RED MESA", "GLENHAVEN", "SALTMARSH",                       // first league, West
    "IRONDALE", "MILLBROOK", "NORTH PRAIRIE", "LAKESHORE", "COPPER HILL",     // Central
    "BAYPORT", "KINGSBRIDGE", "ASHFORD", "HOLLOWAY", "NEW CALDER",            // East
    "SUNDOWN", "CLOUDPEAK", "DRY CREEK", "VISTA ROSA", "SEACLIFF",            // second league, West
    "GRAINVILLE", "RIVERMONT", "OAKHURST", "STONEBRIDGE", "PRAIRIE CITY", "FORT DUNMORE", // Central
    "EASTWICK", "HALCYON", "BRIGHTWATER", "QUARRY POINT", "WESTON VALE",     // East
    "CROWN LEAGUE", "FRONTIER LEAGUE", "DREAM TEAM", "FREE AGENTS", "FREE AGENTS", "CREATED PLAYERS",
};

const char CLUBCODETABLE[LEAGUE_ROWS][4] = {
    "PAL", "RMC", "GLN", "SMH", "IRD", "MBK", "NPT", "LKS", "CPH", "BPS", "KBK", "ASH", "HLW", "NCC",
    "SUN", "CPK", "DRC", "VRO", "SCF", "GRV", "RVM", "OKH", "STB", "PRC", "FTD", "EWK", "HAL", "BRW",
    "QPT", "WVL", "CLS", "FLS", "DRM", "FA1", "FA2", "CRE",
};

const char *const CLUBNICKNAMETABLE[32] = {
    "LAMPLIGHTERS", "COMETS", "FOXES", "HERONS",
    "FOUNDERS", "MILLERS", "THRESHERS", "LANTERNS", "PROSPECTORS",
    "SKIPPERS", "KNIGHTS", "ARROWS", "HARRIERS", "CAPTAINS",
    "STAMPEDE", "CONDORS", "DRIFTERS", "VAQUEROS", "SANDPIPERS",
    "REAPERS", "RAFTERS", "OWLS", "MASONS", "PLAINSMEN", "FUSILIERS",
    "ENVOYS", "HERALDS", "BREAKERS", "QUAKERS", "WANDERERS",
    "CROWN STARS", "FRONTIER STARS",
};

const PITCHERBANKSTRUCT pitcherbanks[PITCHERBANKS] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}};

namespace {

// Pitchers on each club's 25-man roster.
constexpr int clubpitchers[LEAGUE_CLUBS] = {
    11, 10, 12, 11, 11, 12, 10, 11, 11, 12, 11, 10, 11, 11,
    12, 11, 10, 11, 11, 12, 10, 11, 11, 12, 11, 11, 10, 11, 12, 11,
};
constexpr int POOLPITCHERS = 5; // in each free-agent pool
constexpr int POOLS = 2;

// Every club carries two catchers and a regular at each other position; its
// further position players come from this cycle, club c starting at c mod 8.
constexpr int corepositions[9] = {0, 0, 2, 3, 4, 5, 6, 7, 8};
constexpr int extrapositions[8] = {7, 3, 9, 4, 6, 2, 8, 5};
// Free-agent pools and the players on no row: positions by this cycle.
constexpr int poolpositions[9] = {0, 2, 3, 4, 5, 6, 7, 8, 9};

// All-star slot positions (pitchers in the last eight slots).
constexpr int16_t allstarpos[2][25] = {
    {0, 2, 3, 4, 4, 7, 6, 6, 2, 0, 4, 2, 3, 2, 7, 8, 8, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 2, 3, 4, 5, 6, 8, 8, 0, 0, 2, 5, 4, 2, 7, 7, 6, 1, 1, 1, 1, 1, 1, 1, 1},
};

// Club 0's draft plan; every other club follows the same groups in a
// rotated order, so that clubs go after different positions each round.
constexpr int32_t draftclub0[25] = {9, 1, 11, 10, 8, 6, 1, 3, 7, 5, 1, 3, 1, 10, 10, 10, 7, 2, 10, 7, 2, 6, 4, 4, 10};

struct MAKEUP {
    int pitchers = 0;
    int16_t arrays[BUILTIN_ROSTERARRAYS][26] = {};
    int16_t positions[2][25] = {};
    uint8_t club[BUILTIN_PLAYERS] = {};
    uint8_t position[BUILTIN_PLAYERS] = {};
    int32_t draft[LEAGUE_CLUBS][25] = {};
};

constexpr int clubbatters(int c) { return LEAGUE_SLOTS - clubpitchers[c]; }

constexpr MAKEUP buildmakeup()
{
    MAKEUP m;
    int pitchers = POOLS * POOLPITCHERS;
    for (int c = 0; c < LEAGUE_CLUBS; c++)
        pitchers += clubpitchers[c];
    m.pitchers = pitchers;

    int nextpitcher = 0;
    int nextbatter = pitchers;
    for (int c = 0; c < LEAGUE_CLUBS; c++) {
        int16_t *a = m.arrays[c];
        a[0] = LEAGUE_SLOTS;
        int slot = 0;
        for (int k = 0; k < clubbatters(c); k++) {
            int id = nextbatter++;
            a[1 + slot++] = static_cast<int16_t>(id);
            m.club[id] = static_cast<uint8_t>(c);
        }
        // Hand out positions in sorted order: core positions and extras
        // merged, so each position's players stand together.
        int positions[16] = {};
        int n = 0;
        for (int p : corepositions)
            positions[n++] = p;
        for (int k = 0; k < clubbatters(c) - 9; k++)
            positions[n++] = extrapositions[(c + k) % 8];
        for (int i = 1; i < n; i++)
            for (int j = i; j > 0 && positions[j - 1] > positions[j]; j--) {
                int t = positions[j];
                positions[j] = positions[j - 1];
                positions[j - 1] = t;
            }
        for (int k = 0; k < n; k++)
            m.position[a[1 + k]] = static_cast<uint8_t>(positions[k]);
        for (int k = 0; k < clubpitchers[c]; k++) {
            int id = nextpitcher++;
            a[1 + slot++] = static_cast<int16_t>(id);
            m.club[id] = static_cast<uint8_t>(c);
            m.position[id] = 1;
        }
    }
    for (int p = 0; p < POOLS; p++) {
        int row = ROW_FREEAGENTS1 + p;
        int16_t *a = m.arrays[row];
        a[0] = LEAGUE_SLOTS;
        int slot = 0;
        for (int k = 0; k < LEAGUE_SLOTS - POOLPITCHERS; k++) {
            int id = nextbatter++;
            a[1 + slot++] = static_cast<int16_t>(id);
            m.club[id] = static_cast<uint8_t>(row);
            m.position[id] = static_cast<uint8_t>(poolpositions[(k + 4 * p) % 9]);
        }
        for (int k = 0; k < POOLPITCHERS; k++) {
            int id = nextpitcher++;
            a[1 + slot++] = static_cast<int16_t>(id);
            m.club[id] = static_cast<uint8_t>(row);
            m.position[id] = 1;
        }
    }
    for (int k = 0; nextbatter < BUILTIN_PLAYERS; k++) {
        int id = nextbatter++;
        m.club[id] = ROW_FREEAGENTS1;
        m.position[id] = static_cast<uint8_t>(poolpositions[k % 9]);
    }

    // All-star teams: slot k takes a player of the slot's position from the
    // k-th club of his league (going round them), the regular at a position or
    // the club's first starter for a pitching slot.
    for (int t = 0; t < 2; t++) {
        int first = t == 0 ? 0 : LEAGUE_FIRSTLEAGUECLUBS;
        int clubs = t == 0 ? LEAGUE_FIRSTLEAGUECLUBS : LEAGUE_CLUBS - LEAGUE_FIRSTLEAGUECLUBS;
        int16_t *a = m.arrays[ROW_ALLSTAR1 + t];
        a[0] = LEAGUE_SLOTS;
        for (int k = 0; k < LEAGUE_SLOTS; k++) {
            m.positions[t][k] = allstarpos[t][k];
            const int16_t *club = m.arrays[first + k % clubs];
            for (int s = 1; s <= LEAGUE_SLOTS; s++)
                if (m.position[club[s]] == allstarpos[t][k]) {
                    a[1 + k] = club[s];
                    break;
                }
        }
    }
    // Dream team and the repeats of the all-star arrays.
    const int copies[4][2] = {{ROW_DREAM, ROW_ALLSTAR1}, {35, ROW_ALLSTAR2}, {36, ROW_ALLSTAR1}, {37, ROW_ALLSTAR2}};
    for (const auto &c : copies)
        for (int s = 0; s < 26; s++)
            m.arrays[c[0]][s] = m.arrays[c[1]][s];

    for (int c = 0; c < LEAGUE_CLUBS; c++)
        for (int r = 0; r < 25; r++)
            m.draft[c][r] = draftclub0[(r + 3 * c) % 25];
    return m;
}

constexpr MAKEUP makeup = buildmakeup();
static_assert(makeup.pitchers <= 344, "the season tables hold pitchers below id 344");
static_assert(LEAGUE_CLUBS * LEAGUE_SLOTS + POOLS * LEAGUE_SLOTS == BUILTIN_ROSTERED);

} // namespace

const int builtinpitchers = makeup.pitchers;
const uint8_t (&builtinclub)[BUILTIN_PLAYERS] = makeup.club;
const uint8_t (&builtinposition)[BUILTIN_PLAYERS] = makeup.position;
const int32_t (&drafttable)[LEAGUE_CLUBS][25] = makeup.draft;

const int16_t *const builtinrosters[BUILTIN_ARRAYS] = {
    makeup.arrays[0],  makeup.arrays[1],  makeup.arrays[2],  makeup.arrays[3],  makeup.arrays[4],
    makeup.arrays[5],  makeup.arrays[6],  makeup.arrays[7],  makeup.arrays[8],  makeup.arrays[9],
    makeup.arrays[10], makeup.arrays[11], makeup.arrays[12], makeup.arrays[13], makeup.arrays[14],
    makeup.arrays[15], makeup.arrays[16], makeup.arrays[17], makeup.arrays[18], makeup.arrays[19],
    makeup.arrays[20], makeup.arrays[21], makeup.arrays[22], makeup.arrays[23], makeup.arrays[24],
    makeup.arrays[25], makeup.arrays[26], makeup.arrays[27], makeup.arrays[28], makeup.arrays[29],
    makeup.arrays[30], makeup.arrays[31], makeup.arrays[32], makeup.arrays[33], makeup.arrays[34],
    makeup.arrays[35], makeup.arrays[36], makeup.arrays[37],
    makeup.positions[0], makeup.positions[1], makeup.positions[0], makeup.positions[1],
    makeup.positions[0], makeup.positions[1], makeup.positions[0], makeup.positions[1],
};
