// The player page's rules: the hit chart's shares, the club bar's
// positions and the series flow's clubs, paging through a club.
#include "game/screens/statsplayer.h"

void STATSFE_HitChartPercents(const int32_t counts[3], int32_t percent[3])
{
    int32_t total = counts[0] + counts[1] + counts[2];
    for (int i = 0; i < 3; i++)
        percent[i] = total > 0 ? counts[i] * 100 / total : 0;
    if (total <= 0)
        return;
    int32_t left = percent[0], centre = percent[1], right = percent[2];
    int32_t rest = 100 - (left + centre + right);
    // The three cuts lose at most 2 in all. For 1, 1, 1 each share is 33, and the 1 left over goes
    // to the left.
    if (left >= right && left >= centre)
        percent[0] += rest;
    else if (right >= left && right >= centre)
        percent[2] += rest;
    else
        percent[1] += rest;
}

int STATSFE_ClubPosition(int club)
{
    if (club >= 0 && club <= 31)
        return club;
    // Row 32 has no place on the bar, so the two rows behind it move up by one.
    if (club == 33 || club == 34)
        return club - 1;
    return 0;
}

int STATSFE_PositionClub(int position)
{
    if (position < 0 || position >= STATSFE_CLUBPOSITIONS)
        return 0;
    return position <= 31 ? position : position + 1;
}

// One step round the ring 0 to 31, 33, 34. Rows outside it, such as 32 and 35, enter at 0 going up
// and at 34 going down.
static int seriesstep(int club, int up)
{
    if (up)
        return club <= 30 ? club + 1 : club == 31 ? 33 : club == 33 ? 34 : 0;
    return club >= 1 && club <= 31 ? club - 1 : club == 33 ? 31 : club == 34 ? 33 : 34;
}

int STATSFE_SeriesClub(int club, int up, const uint8_t picks[8])
{
    int c = club;
    // The starting club is tested before any step; 34 steps then lead back to it.
    for (int n = 0; n <= STATSFE_CLUBPOSITIONS; n++) {
        for (int p = 0; p < 8 && picks[p] != 0xFF; p++)
            if (picks[p] == c)
                return c;
        c = seriesstep(c, up);
    }
    return club;
}

void STATSFE_UpperCase(char *text)
{
    for (; *text != '\0'; text++)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
}

int STATSFE_PageSlot(int slot, int step, int count)
{
    if (count <= 0)
        return 0;
    // The remainder of a negative number is negative in C++: slot 0 with step -1 gives -1, and
    // adding 25 makes it 24.
    return ((slot + step) % count + count) % count;
}
