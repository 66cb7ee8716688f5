// The decision tables of the kit's computer manager. Each row is one
// club's; a club's personality shifts a few groups by a point or two, so
// that clubs steal, bunt and hook their pitchers a little differently.
#include "tools/datakit/ait.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/datakit/datakit.h"

const KITAITSTRUCT kitaitfiles[KIT_AITFILES] = {
    {"ZPTCHOUT.AIT", 30, 17, 510},  {"ZIBB.AIT", 30, 39, 1170},     {"ZSTEALTT.AIT", 30, 15, 450},
    {"ZSTEAL.AIT", 1, 27, 30},      {"ZHITNRUN.AIT", 30, 35, 1050}, {"ZBUNT.AIT", 30, 37, 1110},
    {"ZPINCHHT.AIT", 30, 37, 1110}, {"ZPHOOKST.AIT", 30, 38, 1140}, {"ZPHOOKMR.AIT", 30, 37, 1110},
    {"ZPHOOKCL.AIT", 30, 31, 930},  {"ZMOMOFF.AIT", 5, 18, 90},     {"ZMOMDEF.AIT", 6, 18, 108},
};

namespace {

typedef std::vector<int> ROW;

// A row built from its column groups in order.
ROW groups(std::initializer_list<ROW> parts)
{
    ROW row;
    for (const ROW &p : parts)
        row.insert(row.end(), p.begin(), p.end());
    return row;
}

// -2..2: how bold the club of row r is.
int boldness(int r) { return (r * 7) % 5 - 2; }

ROW add(ROW g, int d)
{
    for (int &v : g)
        v += d;
    return g;
}

// The row of table n for club row r (every group in column order).
ROW tablerow(int n, int r)
{
    int b = boldness(r);
    switch (n) {
    case 0: // pitch-out: count, runner slowness, catcher-arm slowness, score
        return groups({{-2, 0, 1, 1}, add({2, 0, -2, -4}, b > 0 ? 1 : 0), {-1, 0, 1, 2}, {-2, 0, 0, 0, -2}});
    case 1: { // intentional walk (scaled 0.4)
        ROW bases;
        for (int outs = 0; outs < 3; outs++)
            for (int code = 0; code < 8; code++) {
                bool firstopen = !(code & 1), scoring = (code & 6) != 0;
                bases.push_back(firstopen && scoring ? 4 + 2 * outs : -20);
            }
        return groups({{6, 0, -4, -10}, {0, 1}, {-5, -2, 0, 0, -5}, bases, add({-10, 0, 2, 3}, b / 2)});
    }
    case 2: // steal, per club: count, outs 1 and 2, from second
        return groups({add({0, -1, -3, 1, 0, -2, 1, 1, -1, 0, 0, -1}, b > 0 ? b / 2 : 0), {0, 1}, {-3}});
    case 3: // steal, shared: score, kind x 3 + outs, great hitter, arm, runner
        return groups({{-3, 0, 1, 0, -3},
                       {-8, -8, -8, 1, 2, 0, -3, -2, -4},
                       {-3},
                       {-4, -2, 0, 1, 2, 3},
                       {5, 1, -3, -10, -20, -30},
                       {0, 0, 0}});
    case 4: { // hit and run: count (negative vetoes), contact, control, runner, score, outs
        ROW count = {0, -1, -1, 2, 1, -1, -1, 3, 0, -1, 1, 2};
        return groups({count, {2, 1, 0, -3, -8}, {1, 0, 0, -2, -4}, {1, 0, -1, -3, -6}, add({-3, 0, 0, 0, -3}, b),
                       {0, 0, -3}});
    }
    case 5: // bunt (scaled 0.6): inning, bases + 8 x outs, score, two strikes, order place
        return groups({{-4, -2, 0, 1, 3, 4},
                       add({-15, 4, 2, 3, -5, -2, -5, -10}, b / 2),
                       {-15, -2, -4, -3, -3, -4, -6, -10},
                       {-5, 0, 3, 1, -5},
                       {-15},
                       {-8, -6, -8, -10, -10, -6, -4, -2, 6}});
    case 6: // pinch hitter: score, inning, gain, platoon, outs, bases, order place
        return groups({{2, 3, 4, 4, 2, -3},
                       {-10, -5, 0, 5, 8},
                       add({-5, 3, 8, 12}, b),
                       {0, 3},
                       {0, 1, 2},
                       {0, 2, 3, 3, 4, 4, 4, 5},
                       {-10, -10, -10, -10, -10, -5, -3, 0, 5}});
    case 7: // starter's hook: fatigue, innings, runs, pitch count, score, batter
        return groups({add({60, 45, 35, 25, 18, 12, 8, 5, 3, 2, 1, -5}, b),
                       {-20, -10, -3, 1, 4, 8},
                       {2, 6, 15},
                       {-10, -5, 0, 5, 20},
                       {2, 1, 0, -1, -2, -3},
                       {-2, 0, 1, 3, 0, 0}});
    case 8: // middle reliever's hook: fatigue, outs, runs, hits, score, batter, platoon
        return groups({add({60, 45, 35, 25, 18, 12, 8, 5, 3, 2, 1, -5}, b),
                       {-10, -6, -3, 0, 3, 6, 10},
                       {4, 10, 20},
                       {2, 5, 10},
                       {0, 0, 0, 0, 0, 2},
                       {-2, 0, 1, 3},
                       {0, 3}});
    case 9: // closer's hook: fatigue, outs, runs, hits, batter, platoon
        return groups({add({60, 45, 35, 25, 18, 12, 8, 5, 3, 2, 1, -5}, b),
                       {-15, -10, -5, 0, 5, 10, 15},
                       {3, 8, 20},
                       {1, 3, 8},
                       {-2, 0, 1, 2},
                       {0, 2}});
    case 10: { // momentum of a hit: single, double, triple, home run, spare
        static const int scale[5] = {1, 2, 3, 4, 0};
        int k = scale[r];
        return groups({{k, k, k + 1}, {0, 0, 1, 2}, {0, 0, 1, 1, 2, 3, 4}, {0, k, 2 * k, 3 * k}});
    }
    default: { // momentum of a defensive play: strikeouts, spectacular catch, double play, spare, tag at third
        static const int scale[6] = {1, 1, 3, 3, 0, 2};
        int k = scale[r];
        return groups({{k, k, k + 1}, {0, 0, 1, 2}, {0, 0, 1, 1, 2, 3, 4}, {k, k, k, k}});
    }
    }
}

} // namespace

KITBYTES KIT_DecisionTable(int n, int zero)
{
    const KITAITSTRUCT &f = kitaitfiles[n];
    KITBYTES file(static_cast<size_t>(f.bytes), 0);
    if (zero)
        return file;
    for (int r = 0; r < f.rows; r++) {
        ROW row = tablerow(n, r);
        for (int c = 0; c < f.width && c < static_cast<int>(row.size()); c++) {
            int v = row[c] < -128 ? -128 : row[c] > 127 ? 127 : row[c];
            file[static_cast<size_t>(r * f.width + c)] = static_cast<uint8_t>(static_cast<int8_t>(v));
        }
    }
    return file;
}

int KIT_WriteDecisionTables(const std::string &root)
{
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    for (int n = 0; n < KIT_AITFILES; n++)
        if (!KIT_WriteFile((data / kitaitfiles[n].name).string(), KIT_DecisionTable(n, 0)))
            return 0;
    return 1;
}
