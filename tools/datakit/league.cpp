// The league's data files: default lineups made from the invented players,
// the empty derby top ten, and the writer of all three.
#include "tools/datakit/league.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "tools/datakit/datakit.h"

namespace {

// Reads fields of the kit's own player file, through the game's reader.
struct KITPLAYERS {
    KITBYTES file = KIT_PlayersFile();
    int pitchers = builtinpitchers;
    const uint8_t *record(int id) const
    {
        return id < pitchers ? file.data() + 4 + PLAYERDB_PITCHERBYTES * id
                             : file.data() + 4 + PLAYERDB_PITCHERBYTES * pitchers + PLAYERDB_BATTERBYTES * (id - pitchers);
    }
    int field(int id, int sel) const { return PLAYERDB_GetField(record(id), sel, 0); }
    int hitting(int id) const { return 2 * field(id, 59) + 2 * field(id, 61) + field(id, 60) + field(id, 66) / 2; }
};

void put16(uint8_t *p, int v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(static_cast<unsigned>(v) >> 8);
}

// A row's lineup: the regular at each position, the best remaining hitter
// as designated hitter, the batting order by hitting, and the first four
// pitchers (the starters) as the rotation.
LINEUPSTRUCT makelineup(const KITPLAYERS &kit, int row)
{
    LINEUPSTRUCT l = {};
    const int16_t *ids = builtinrosters[row] + 1;
    bool used[25] = {};
    for (int16_t &p : l.players)
        p = -1;
    for (int position = 0; position <= POS_RF; position++) {
        if (position == POS_P)
            continue;
        for (int s = 0; s < 25; s++)
            if (!used[s] && ids[s] >= kit.pitchers && kit.field(ids[s], 2) == position) {
                l.players[position] = ids[s];
                used[s] = true;
                break;
            }
    }
    // A position nobody on the row lists (the all-star teams have no third
    // baseman of their own), then the designated hitter: the best hitters left.
    for (int position = 0; position <= POS_DH; position++) {
        if (position == POS_P || l.players[position] >= 0)
            continue;
        int best = -1;
        for (int s = 0; s < 25; s++)
            if (!used[s] && ids[s] >= kit.pitchers && (best < 0 || kit.hitting(ids[s]) > kit.hitting(ids[best])))
                best = s;
        l.players[position] = ids[best];
        used[best] = true;
    }

    // Batting order: the eight fielders by hitting, best third, then the
    // pitcher's place (code 1) ninth.
    int codes[8], n = 0;
    for (int position = 0; position <= POS_RF; position++)
        if (position != POS_P)
            codes[n++] = position;
    std::sort(codes, codes + 8, [&](int a, int b) { return kit.hitting(l.players[a]) > kit.hitting(l.players[b]); });
    const int places[8] = {2, 3, 1, 0, 4, 5, 6, 7}; // best bats third, next fourth, second, leading off
    for (int i = 0; i < 8; i++)
        l.order[places[i]] = static_cast<int16_t>(codes[i]);
    l.order[8] = POS_P;

    int k = 0;
    for (int s = 0; s < 25 && k < 4; s++)
        if (ids[s] < kit.pitchers)
            l.rotation[k++] = ids[s];
    l.length = static_cast<int16_t>(k);
    l.nextstarter = -1;
    return l;
}

} // namespace

KITBYTES KIT_LineupFile(void)
{
    KITPLAYERS kit;
    KITBYTES file(LINEUPFILE_BYTES, 0);
    for (int row = 0; row < LEAGUE_LINEUPS; row++) {
        LINEUPSTRUCT l = makelineup(kit, row);
        uint8_t *p = file.data() + LEAGUE_LINEUPBYTES * row;
        for (int i = 0; i < 10; i++)
            put16(p + 2 * i, l.players[i]);
        for (int i = 0; i < 9; i++)
            put16(p + 20 + 2 * i, l.order[i]);
        put16(p + 38, 0);
        for (int i = 0; i < 4; i++)
            put16(p + 40 + 2 * i, l.rotation[i]);
        put16(p + 48, l.length);
        put16(p + 50, l.nextstarter);
    }
    return file;
}

KITBYTES KIT_TopTenFile(void)
{
    KITBYTES file(LEAGUE_TOPTENBYTES, 0);
    for (int e = 0; e < 10; e++)
        put16(file.data() + 10 * e, DERBY_EMPTY);
    return file;
}

int KIT_WriteLeague(const std::string &root)
{
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    return KIT_WriteFile((data / "zplayers.att").string(), KIT_WithCrcf(KIT_PlayersFile())) &&
           KIT_WriteFile((data / "zlc_vrhp.dat").string(), KIT_LineupFile()) &&
           KIT_WriteFileOnce((data / "topten.bin").string(), KIT_TopTenFile());
}
