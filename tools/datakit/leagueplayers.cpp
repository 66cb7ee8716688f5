// "zplayers.att": 825 invented players for the built-in rosters, with
// ratings that make clubs differ and a last season that adds up.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "tools/datakit/league.h"

namespace {

// A small generator of our own, so that the data never depends on the
// library's random state.
struct KITRANDOM {
    uint32_t state;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }
    int chance(int percent) { return static_cast<int>(next() % 100) < percent; }
};
constexpr uint32_t KITSEED = 0x4C4F4654; // "LOFT"

const char *const firstnames[] = {
    "Aaron", "Adam", "Al", "Andy", "Ben", "Bill", "Bobby", "Brad", "Brian", "Carl", "Chad", "Chris",
    "Chuck", "Cliff", "Curt", "Dale", "Dan", "Darren", "Dave", "Dean", "Derek", "Don", "Doug", "Eddie",
    "Eric", "Frank", "Gary", "Gene", "Glenn", "Greg", "Hal", "Jack", "Jake", "Jamie", "Jeff", "Jerry",
    "Jim", "Joe", "Joel", "John", "Jose", "Juan", "Keith", "Ken", "Kevin", "Kirk", "Larry", "Lou",
    "Luis", "Marc", "Mark", "Matt", "Mike", "Mitch", "Nate", "Nick", "Pat", "Paul", "Pete", "Phil",
    "Ramon", "Randy", "Ray", "Rich", "Rick", "Rob", "Rod", "Ron", "Rusty", "Sam", "Scott", "Sean",
    "Steve", "Ted", "Terry", "Tim", "Todd", "Tom", "Tony", "Travis", "Troy", "Vince", "Wade", "Walt",
};
// Surnames are put together from two halves, so none belongs to anyone.
const char *const surnamefronts[] = {
    "Ash", "Bal", "Bran", "Brock", "Cal", "Carm", "Dal", "Dorn", "Ell", "Fen", "Gar", "Gorm",
    "Hal", "Hess", "Kell", "Kess", "Lind", "Mar", "Mell", "Nor", "Ock", "Pell", "Quill", "Rad",
    "Ren", "Sel", "Stan", "Tam", "Tull", "Vor", "Wex", "Yar",
};
const char *const surnamebacks[] = {
    "aby", "and", "berg", "by", "dale", "er", "ford", "ham", "ick", "ing", "ley", "lin",
    "man", "mont", "ner", "oni", "ow", "ridge", "sey", "ski", "stead", "ton", "vale", "wick",
};

template <class T, size_t N> constexpr int count(const T (&)[N]) { return static_cast<int>(N); }

// A surname from its two halves. A letter that would stand a third time in a
// row at the seam ("Quill" and "lin") is left out: "Quillin".
std::string joinsurname(const char *front, const char *back)
{
    auto same = [](char a, char b) { return tolower(static_cast<unsigned char>(a)) == tolower(static_cast<unsigned char>(b)); };
    std::string name = front;
    for (const char *c = back; *c; c++) {
        size_t n = name.size();
        if (n < 2 || !same(name[n - 1], *c) || !same(name[n - 2], *c))
            name += *c;
    }
    return name;
}

// A name field: at most 15 characters and its NUL (the record is zeroed).
void putname(uint8_t *field, const char *name)
{
    size_t n = std::min(strlen(name), static_cast<size_t>(PLAYERDB_NAMEBYTES - 1));
    memcpy(field, name, n);
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Every value the kit writes must fit its field: a value cut to its width
// would be a different, wrong statistic. A kit that tries stops here.
void putfield(uint8_t *record, int sel, int split, int value)
{
    PLAYERFIELDSTRUCT place;
    if (!PLAYERDB_FieldPlace(sel, split, &place) || value < 0 || value > static_cast<int>((1u << place.width) - 1)) {
        fprintf(stderr, "datakit: value %d does not fit selector %d, split %d\n", value, sel, split);
        abort();
    }
    KIT_SetPlayerField(record, sel, split, static_cast<uint32_t>(value));
}

// Share of the overall row that each situational split gets, in percent:
// batting splits 0 to 13 (also the batting-against rows 20 to 33) and the
// pitching splits 14 to 19.
constexpr int battingshare[14] = {100, 30, 26, 50, 11, 53, 15, 3, 74, 30, 11, 44, 66, 56};
constexpr int pitchingshare[6] = {100, 0, 50, 74, 30, 56}; // split 15 set per pitcher

struct BATLINE {
    int games, atbats, singles, doubles, triples, homers, walks, ibb, hbp, sh, sf, rbi, runs, sb, cs, so, x152, x153;
};

void putbattingrow(uint8_t *record, int split, const BATLINE &b, int share)
{
    auto part = [share](int v) { return v * share / 100; };
    const int sels[18] = {136, 137, 138, 139, 140, 141, 143, 144, 145, 146, 147, 148, 149, 150, 151, 142, 152, 153};
    const int values[18] = {b.games, b.atbats, b.singles, b.doubles, b.triples, b.homers, b.walks, b.ibb, b.hbp,
                            b.sh,    b.sf,     b.rbi,     b.runs,    b.sb,      b.cs,     b.so,    b.x152, b.x153};
    for (int i = 0; i < 18; i++)
        putfield(record, sels[i], split, part(values[i]));
}

// A season's batting line from the ratings and the playing time.
BATLINE battingline(KITRANDOM &r, int games, int atbats, int contact, int power, int speed, int eye)
{
    BATLINE b = {};
    b.games = games;
    b.atbats = atbats;
    int hits = atbats * (230 + contact * 15 / 10) / 1000;
    b.homers = std::min(hits / 3, atbats * power / 1400);
    b.triples = std::min(31, atbats * speed / 6000);
    b.doubles = std::min(127, hits / 5);
    b.singles = std::max(0, hits - b.homers - b.triples - b.doubles);
    b.walks = std::min(511, atbats * (20 + eye) / 1000);
    b.ibb = std::min(31, b.walks / 12);
    b.hbp = std::min(63, r.range(0, atbats / 80 + 1));
    b.sh = std::min(63, r.range(0, 8));
    b.sf = std::min(31, r.range(0, atbats / 90 + 1));
    b.rbi = std::min(255, b.homers * 3 + hits / 4);
    b.runs = std::min(255, hits / 3 + b.walks / 3 + b.homers);
    b.sb = std::min(127, atbats * std::max(0, speed - 40) / 900);
    b.cs = std::min(127, b.sb / 3);
    b.so = std::min(511, atbats * (240 - contact) / 1000);
    b.x152 = std::min(511, atbats / 4);
    b.x153 = std::min(63, b.games / 4);
    return b;
}

} // namespace

void KIT_SetPlayerField(uint8_t *record, int sel, int split, uint32_t value)
{
    PLAYERFIELDSTRUCT place;
    if (!PLAYERDB_FieldPlace(sel, split, &place))
        return;
    uint8_t *p = record + place.offset;
    uint32_t word = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    uint32_t mask = (place.width == 32 ? 0xFFFFFFFFu : (1u << place.width) - 1) << place.bit;
    word = (word & ~mask) | ((value << place.bit) & mask);
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(word >> (8 * i));
}

uint8_t *KIT_PlayerRecord(KITBYTES &file, int id)
{
    int pitchers = file[0] | file[1] << 8 | file[2] << 16 | file[3] << 24;
    uint8_t *records = file.data() + PLAYERDB_HEADERBYTES;
    if (id < pitchers)
        return records + PLAYERDB_PITCHERBYTES * id;
    return records + PLAYERDB_PITCHERBYTES * pitchers + PLAYERDB_BATTERBYTES * (id - pitchers);
}

KITBYTES KIT_PlayersFile(void)
{
    const int pitchers = builtinpitchers;
    KITBYTES file(PLAYERDB_FileSize(pitchers), 0);
    for (int i = 0; i < 4; i++)
        file[i] = static_cast<uint8_t>(static_cast<uint32_t>(pitchers) >> (8 * i));
    KITRANDOM r = {KITSEED};

    // Some clubs are simply better than others.
    int strength[LEAGUE_ROWS];
    for (int &s : strength)
        s = r.range(-6, 6);
    // Jersey numbers handed out per row, so that a club's are distinct.
    bool taken[LEAGUE_ROWS][100] = {};
    std::set<std::string> fullnames;

    for (int id = 0; id < BUILTIN_PLAYERS; id++) {
        uint8_t *rec = KIT_PlayerRecord(file, id);
        int club = builtinclub[id];
        int position = builtinposition[id];
        bool pitcher = id < pitchers;
        auto set = [rec](int sel, int value) { putfield(rec, sel, 0, value); };
        auto rating = [&r, &strength, club](int base, int spread) {
            return clamp(base + strength[club] + r.range(-spread, spread), 0, 99);
        };

        // The roster slot tells a regular from a backup and a starter from
        // a reliever.
        int slot = -1;
        if (club < ROW_CREATED)
            for (int s = 0; s < 25; s++)
                if (builtinrosters[club][1 + s] == id)
                    slot = s;
        bool regular = slot == 0 || (slot > 0 && builtinposition[builtinrosters[club][slot]] != position);
        int pitcherrank = 0; // 0 for the first pitcher of his club
        if (pitcher && slot >= 0)
            for (int s = 0; s < slot; s++)
                if (builtinrosters[club][1 + s] < pitchers)
                    pitcherrank++;
        int clubpitchers = 0;
        if (pitcher && slot >= 0)
            for (int s = 0; s < 25; s++)
                if (builtinrosters[club][1 + s] < pitchers)
                    clubpitchers++;
        // Four starters, the four the rotation holds, then the bullpen. A
        // fifth starter would never start: the statistical game's manager
        // calls on a starter out of the rotation only once every middle
        // reliever has pitched, so the nearly five innings a game the
        // starters leave fell to four middle relievers on some clubs, and
        // one of them faced more batters in a long season than his
        // at-bats-against field holds. The closer is the next-to-last
        // pitcher: the last stands in the roster's last slot, which the
        // computer manager never calls on, so a closer there would never
        // pitch.
        int role = !pitcher ? 0 : pitcherrank < 4 ? 1 : pitcherrank == clubpitchers - 2 ? 3 : 2;

        // Names. Three draws in a fixed order (as arguments their order
        // would be the compiler's choice): the first name, then the back
        // half of the surname, then its front.
        uint32_t first = r.next() % count(firstnames);
        uint32_t back = r.next() % count(surnamebacks);
        uint32_t front = r.next() % count(surnamefronts);
        std::string surname = joinsurname(surnamefronts[front], surnamebacks[back]);
        // No two players answer to one name: a name already given takes the
        // next first name along, with no further draw, so that the rest of
        // the league stays as it was.
        while (!fullnames.insert(std::string(firstnames[first]) + " " + surname).second)
            first = (first + 1) % count(firstnames);
        putname(rec, firstnames[first]);
        putname(rec + PLAYERDB_NAMEBYTES, surname.c_str());

        // Who he is.
        set(0, club);
        int number;
        do
            number = r.range(pitcher ? 20 : 1, 99);
        while (taken[club][number] && club < ROW_CREATED);
        taken[club][number] = true;
        set(1, number);
        set(2, position);
        bool lefty = position == POS_C || position == POS_2B || position == POS_SS || position == POS_3B
                         ? false
                         : r.chance(pitcher ? 30 : 22);
        set(6, lefty);
        set(5, r.chance(12) ? 2 : (lefty || r.chance(20)) ? 1 : 0);
        int year = r.range(60, 78);
        set(13, r.range(1, 12));
        set(14, r.range(1, 28));
        set(15, year);
        int age = 98 - year;
        set(16, age);
        set(17, clamp(age - r.range(18, 22), 0, 31));
        set(7, r.range(69, 79));
        // The weight byte holds 100 to 355 pounds; the heaviest are stored
        // less 256.
        int weight = r.range(160, 262);
        set(8, weight >= 256 ? weight - 256 : weight);
        set(18, age > 24);
        set(9, r.range(0, 5));    // hair
        set(12, r.range(0, 2));   // skin
        set(10, r.range(0, 4));   // beard
        set(22, r.range(0, 7));   // walk-up music
        set(43, r.range(0, 11));  // batting stance
        set(57, r.range(0, 3));
        set(58, r.range(0, 3));   // fielding glove
        set(21, id + 1);          // photo number; 0 is "no photo"
        set(20, r.range(0, 1023));
        for (int sel : {3, 4, 11, 19, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56}) {
            PLAYERFIELDSTRUCT place;
            PLAYERDB_FieldPlace(sel, 0, &place);
            set(sel, r.range(0, (1 << place.width) - 1));
        }

        // Ratings, on a 0 to 99 scale. The statistical game turns them into
        // a late-1990s league: about 4.8 runs and one home run a team-game,
        // a .270 average, seven strikeouts and four walks. Contact and hit
        // control lift the average fast, so they stay low; power, speed and
        // the pitchers' control carry the runs.
        int contact, power, speed;
        if (pitcher) {
            contact = clamp(r.range(5, 35), 0, 99);
            power = clamp(r.range(0, 25), 0, 99);
            speed = clamp(r.range(15, 50), 0, 99);
        } else {
            int base = regular ? 62 : 48;
            contact = rating(base - 35, 25);
            power = rating(position == POS_1B || position == POS_DH || position == POS_RF ? base + 18 : base + 9, 28);
            speed = rating(position == POS_CF || position == POS_SS || position == POS_2B ? 95 : position == POS_C ? 60 : 88, 22);
        }
        int eye = rating(36, 25);
        int field = pitcher ? rating(45, 20) : rating(position == POS_SS || position == POS_CF ? 68 : 55, 25);
        // A pitcher's throwing arm counts for little in the field but is
        // part of his strength in the statistical game; weak ones keep its
        // league's offence where the ratings above put it.
        int arm = rating(pitcher ? 0 : position == POS_RF || position == POS_C || position == POS_3B ? 66 : 54, 25);
        set(59, contact);
        set(60, eye);
        set(61, power);
        set(62, clamp((contact + power) / 2 + r.range(-8, 8), 0, 99));
        set(64, rating(pitcher ? 51 : 55, 25)); // arm accuracy
        set(65, field);
        set(66, speed);
        set(67, r.range(0, 9));    // aggressiveness
        set(68, arm);
        set(69, rating(55, 25));   // reaction
        set(63, r.range(0, 3));
        // Photos of the pitchers he has faced most, for the match-up lists.
        for (int sel = 24; sel <= 33; sel++)
            set(sel, r.chance(80) ? r.range(1, pitchers) : 0);

        // Last season at the plate: regulars play, backups and pitchers less.
        int games = pitcher ? r.range(0, 12) : regular ? r.range(120, 160) : r.range(30, 95);
        int atbats = pitcher ? games * r.range(0, 2) : regular ? games * r.range(34, 40) / 10 : games * r.range(15, 28) / 10;
        atbats = std::min(atbats, 700);
        BATLINE b = battingline(r, games, atbats, contact, power, speed, eye);
        for (int split = 0; split < 14; split++)
            putbattingrow(rec, split, b, battingshare[split]);

        // Hit chart: where his balls went, home runs adding up to the row.
        int left = lefty ? 25 : 45, centre = 33;
        int hrleft = b.homers * left / 100, hrcentre = b.homers * centre / 100;
        set(34, hrleft);
        set(35, hrcentre);
        set(36, b.homers - hrleft - hrcentre);
        int flies = std::min(255 * 3, atbats / 3), grounders = std::min(255 * 3, atbats * 4 / 10);
        set(37, flies * left / 100);
        set(38, flies * centre / 100);
        set(39, flies * (100 - left - centre) / 100);
        set(40, grounders * left / 100);
        set(41, grounders * centre / 100);
        set(42, grounders * (100 - left - centre) / 100);

        // Fielding.
        static const int putouts[10] = {850, 40, 1150, 290, 240, 120, 260, 360, 270, 0};
        static const int assists[10] = {60, 30, 90, 420, 460, 300, 8, 6, 10, 0};
        int fieldgames = pitcher ? r.range(20, 70) : games;
        int po = std::min(2047, putouts[position] * fieldgames / 150);
        int a = std::min(511, assists[position] * fieldgames / 150);
        int e1 = std::min(63, fieldgames * (100 - field) / 600), e2 = std::min(63, fieldgames * (100 - field) / 1200);
        set(73, po);
        set(74, a);
        set(71, e1);
        set(72, e2);
        set(70, std::min(511, po + a + e1 + e2));
        set(75, std::min(63, (position == POS_SS || position == POS_2B || position == POS_1B ? 90 : 10) * fieldgames / 150));
        if (position == POS_C) {
            int steals = fieldgames * 110 / 150;
            int caught = steals * arm / 250;
            set(76, std::min(255, steals - caught));
            set(77, std::min(255, caught));
        }

        if (!pitcher)
            continue;

        // Pitcher ratings. Stamina: starters go long, relievers do not.
        int stamina = role == 1 ? rating(82, 12) : rating(45, 15);
        stamina = std::max(stamina, 20);
        int fastball = clamp(rating(54, 18), 50, 99);
        int slider = r.chance(70) ? rating(18, 30) : 0;
        int curve = r.chance(70) ? rating(18, 30) : 0;
        int change = r.chance(75) ? rating(18, 30) : 0;
        int sinker = r.chance(40) ? rating(50, 30) : 0;
        int splitter = r.chance(30) ? rating(50, 30) : 0;
        int screwball = r.chance(6) ? rating(50, 30) : 0;
        int knuckle = r.chance(3) ? rating(70, 20) : 0;
        set(110, stamina);
        set(111, fastball);
        set(113, curve);
        set(115, change);
        set(114, slider);
        set(116, sinker);
        set(117, splitter);
        set(119, screwball);
        set(120, knuckle);
        set(112, rating(25, 20)); // the moving fastball: a wilder pitch than the straight one
        // Speeds in miles an hour, the fastest first of each pair, as listed
        // on his card and as the created-player screen derives them from the
        // ratings: the fastball from its rating, the change-up at 0.85 of it,
        // the slider, sinker and splitter from theirs, the curve, screwball
        // and knuckleball at fixed speeds. A warmed-up arm throws ten percent
        // over them. The moving fastball, which that screen leaves alone,
        // runs three miles an hour under the straight one, as in the derby.
        int fastest = fastball / 10 + 88, slowest = fastball / 10 + 80;
        set(88, fastest);
        set(89, slowest);
        set(90, fastest - 3);
        set(91, slowest - 3);
        set(92, 78);
        set(93, 70);
        set(94, slider / 10 + 80);
        set(95, slider / 10 + 70);
        set(96, fastest * 85 / 100);
        set(97, slowest * 85 / 100);
        set(98, sinker / 12 + 78);
        set(99, sinker / 12 + 70);
        set(100, 78);
        set(101, 70);
        set(102, splitter / 10 + 85);
        set(103, splitter / 10 + 75);
        set(106, 68);
        set(107, 60);
        // Two draws that once gave the moving fastball its speeds, kept so
        // that the rest of the league comes out as it did.
        r.range(60, 90);
        r.range(50, 80);
        for (int sel : {104, 105, 118})
            set(sel, r.range(0, 99));
        set(108, role);
        set(109, r.range(0, 3));
        set(121 + r.range(0, 12), 1); // one delivery style
        const PITCHERBANKSTRUCT &bank = pitcherbanks[r.next() % PITCHERBANKS];
        set(134, bank.a);
        set(135, bank.b);
        for (int sel = 78; sel <= 87; sel++)
            set(sel, r.chance(80) ? r.range(pitchers + 1, BUILTIN_PLAYERS) : 0);

        // Last season on the mound.
        int starts = role == 1 ? r.range(24, 34) : r.range(0, 2);
        int apps = role == 1 ? starts + r.range(0, 3) : r.range(35, 75);
        int outs = role == 1 ? starts * r.range(15, 21) : apps * r.range(2, 4);
        int era100 = clamp(560 - fastball * 3 - stamina / 4 + r.range(-60, 60) - strength[club] * 4, 180, 700);
        int er = std::min(511, outs * era100 / 2700);
        int decisions = role == 1 ? starts * r.range(60, 75) / 100 : apps / 8;
        int wins = std::min(63, decisions * clamp(50 + strength[club] * 2 + (450 - era100) / 20, 20, 80) / 100);
        int losses = std::min(63, decisions - wins);
        int opportunities = role == 3 ? r.range(25, 45) : role == 2 ? r.range(0, 6) : 0;
        int saves = role == 3 ? opportunities * r.range(70, 92) / 100 : opportunities / 3;
        int holds = role == 2 ? r.range(0, 15) : 0;
        int wildpitches = r.range(0, 12);
        int complete = role == 1 ? r.range(0, starts / 6) : 0;
        int shutouts = std::min(complete, r.range(0, 2));
        int pitches = outs * r.range(50, 56) / 10;
        int strikes = pitches * r.range(60, 66) / 100;
        set(164, starts);
        // About 4.3 batters an inning at an earned run average of 4.50,
        // and one in six of them struck out, as in the leagues of the day.
        int batters = outs + outs * era100 / 1000;
        BATLINE against = battingline(r, apps, std::min(1000, batters), 60 - fastball / 4, 50, 45, 40);
        against.so = against.so * 5 / 6;
        for (int s = 0; s < 6; s++) {
            int split = 14 + s;
            int share = pitchingshare[s];
            if (split == 15)
                share = role == 1 ? 96 : 4; // as the game's starter
            auto part = [share](int v) { return v * share / 100; };
            auto put = [rec, split](int sel, int v) { putfield(rec, sel, split, v); };
            put(154, part(wins));
            put(155, part(losses));
            put(156, part(saves));
            // A split's chances never fall below its saves.
            put(158, std::max(part(saves), part(opportunities)));
            put(157, part(holds));
            put(159, part(complete));
            put(160, part(shutouts));
            put(161, part(outs));
            put(162, part(er));
            put(163, part(std::min(127, apps)));
            put(165, part(std::min(511, batters / 4)));
            put(166, part(std::min(511, batters / 5)));
            put(167, part(wildpitches));
            put(168, part(std::min(8191, pitches - strikes)));
            put(169, part(std::min(8191, strikes)));
        }
        for (int split = 20; split < 34; split++)
            putbattingrow(rec, split, against, battingshare[split - 20]);
    }
    return file;
}
