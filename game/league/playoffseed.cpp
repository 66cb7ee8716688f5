// Seeding the bracket from the season standings: the three division
// winners and a wild card of each league, the wild card facing the best
// winner of another division, and the season records cleared to hold the
// post-season's.
#include <cstring>

#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/playoffio.h"
#include "game/league/season.h"

using namespace seasonio;
using namespace playoffio;

namespace {


// Ranks clubs from the season's team records and writes the first playoff round into the same
// header bytes that hold them, so header and bracket are two views of one block. STANDING only
// reads that block: its comparison picks each division's top two, and its percentages then choose
// the wild card and the opponent. The user flags must be set before any ranking, since ties
// consult them. Club places are written next, and the game entries are built from those places.
struct STANDING {
    const SEASONHEADERSTRUCT *header;
    const uint8_t *bracket;

    // Eight bytes a club: wins at 0, losses at 1, runs scored from 2, winning streak at 7.
    const uint8_t *record(int c) const { return header->bytes + SEASONHDR_TEAMRECORDS + 8 * c; }
    int percent(int c) const
    {
        int w = record(c)[0], l = record(c)[1];
        // In ten-thousandths, cut to a whole number: 97-65 gives 970000 / 162 = 5987. A club
        // without games counts as 0, which also avoids dividing by zero.
        return w + l == 0 ? 0 : w * 10000 / (w + l);
    }
    bool user(int c) const { return bracket[PLAYOFF_USERFLAGS + c] == 1; }
    // Percentage; on equal percentages a user team, then more runs
    // scored, then the longer winning streak; else the order stands.
    bool above(int a, int b) const
    {
        if (percent(a) != percent(b))
            return percent(a) > percent(b);
        if (user(a) != user(b))
            return user(a);
        int ra = get16(record(a) + 2), rb = get16(record(b) + 2);
        if (ra != rb)
            return ra > rb;
        return record(a)[7] > record(b)[7];
    }
};

} // namespace

void PLAYOFF_SeedFromStandings(void)
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    uint8_t *bracket = header->bytes;
    // Both settings are fetched before PLAYOFF_InitBracket is handed the same bytes.
    int innings = static_cast<int>(SEASON_GetBits(header, SEASONHDR_DATEWORD, 13, 4));
    int choice = static_cast<int>(SEASON_GetBits(header, SEASONHDR_OPTIONWORD, 4, 3));

    PLAYOFF_InitBracket(bracket);
    // The simulation turns the code back with 2 * code + 1, so 7 innings is stored as 3; any
    // unlisted length becomes 4, nine innings.
    int code = innings == 1 ? 0 : innings == 3 ? 1 : innings == 5 ? 2 : innings == 7 ? 3 : 4;
    uint32_t f = flags(bracket);
    f = withbits(f, 17, 3, static_cast<uint32_t>(choice & 3));
    f = withbits(f, 23, 4, static_cast<uint32_t>(code));
    setflags(bracket, f);
    memset(bracket + PLAYOFF_USERFLAGS, 0, 30);
    for (int i = 0; i < SEASON_USERTEAMS; i++) {
        int team = header->bytes[SEASONHDR_USERTEAMS + i];
        // A value of 30 or more marks no club and would fall outside the 30 flag bytes.
        if (team < 30)
            bracket[PLAYOFF_USERFLAGS + team] = 1;
    }

    STANDING standing = {header, bracket};
    int winners[6], runnersup[6];
    for (int d = 0; d < 6; d++) {
        // Each division must have two to six clubs: order holds six, and order[1] is read below.
        int order[6], n = 0;
        for (int c = divisionbounds[d]; c < divisionbounds[d + 1]; c++)
            order[n++] = c;
        for (int i = 0; i < n; i++)
            for (int j = i + 1; j < n; j++)
                if (standing.above(order[j], order[i])) {
                    int t = order[i];
                    order[i] = order[j];
                    order[j] = t;
                }
        winners[d] = order[0];
        runnersup[d] = order[1];
    }

    for (int lg = 0; lg < 2; lg++) {
        int base = 3 * lg;
        int wild = base;
        // Percentage alone decides here; a tie keeps the earlier division.
        for (int d = base + 1; d < base + 3; d++)
            if (standing.percent(runnersup[d]) > standing.percent(runnersup[wild]))
                wild = d;
        int facing = -1;
        for (int d = base; d < base + 3; d++)
            if (d != wild && (facing < 0 || standing.percent(winners[d]) > standing.percent(winners[facing])))
                facing = d;
        uint8_t *places = bracket + PLAYOFF_CLUBIDS + 4 * lg;
        places[0] = static_cast<uint8_t>(runnersup[wild]);
        places[1] = static_cast<uint8_t>(winners[facing]);
        // The two winners left, the wild card's own division among them, meet each other in
        // division order.
        int n = 2;
        for (int d = base; d < base + 3; d++)
            if (d != facing)
                places[n++] = static_cast<uint8_t>(winners[d]);
    }

    const FORMAT &fmt = format(bracket);
    for (int s = 0; s < 4; s++) {
        int first = bracket[PLAYOFF_CLUBIDS + 2 * s], second = bracket[PLAYOFF_CLUBIDS + 2 * s + 1];
        // Six bits a club: clubs 3 and 17 give 3 + 17 * 64 = 1091.
        uint32_t w = static_cast<uint32_t>(first) | static_cast<uint32_t>(second) << 6;
        if (!standing.user(first) && !standing.user(second))
            w |= PLAYOFFGAME_CPU;
        if (s < 2)
            w |= PLAYOFFGAME_SERIESFLAG;
        for (int g = 0; g < fmt.gamesperseries[0]; g++)
            setentryword(bracket, entryof(fmt, 0, s, g), w);
    }

    // From now on the season records hold the post-season's totals.
    memset(league->batting, 0, sizeof league->batting);
    memset(league->pitching, 0, sizeof league->pitching);
    PLAYOFF_SelectFormat(bracket);
}
