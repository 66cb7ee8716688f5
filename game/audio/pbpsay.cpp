// The builders' draws and group picks.
#include "game/audio/pbpsay.h"

int PBP_Draw(int n)
{
    // With one outcome or none the answer is 0 at once, and no library number is used up.
    if (n <= 1)
        return 0;
    // The upper end is stored in an int8_t, so n can be at most 128.
    const int8_t list[3] = {0, (int8_t)(n - 1), 1};
    return PBP_PickPhrase(list, nullptr, n, 0);
}

int PBP_Weighted(std::initializer_list<int> weights)
{
    int8_t list[3 * 16];
    int n = 0, total = 0;
    for (int w : weights) {
        if (n == 16)
            break;
        // Each weight becomes a range of one value: {2, 1} gives 0,0,2 and 1,1,1 with total 3, so
        // 0 comes up two times in three.
        list[3 * n] = list[3 * n + 1] = (int8_t)n;
        list[3 * n + 2] = (int8_t)w;
        total += w;
        n++;
    }
    return PBP_PickPhrase(list, nullptr, total, 0);
}

int PBP_Pick(int group)
{
    const PBPGROUPSTRUCT &g = pbpgroups[group];
    return PBP_PickPhrase(g.list, g.history, g.total, g.historylength);
}

int PBP_Phrase(int group, int value)
{
    const PBPGROUPSTRUCT &g = pbpgroups[group];
    return g.ids != nullptr && value >= 0 && value < g.count ? g.ids[value] : -1;
}

int PBP_Say(int group)
{
    int v = PBP_Pick(group);
    PBP_SayAt(group, v);
    return v;
}

void PBP_SayAt(int group, int value)
{
    int id = PBP_Phrase(group, value);
    if (id >= 0)
        PBP_QueuePhrase(id);
}

void PBP_Filler(void)
{
    PBP_QueuePhrase(PBP_FILLER);
}

void PBP_SayClub(int first, int club)
{
    int place = PBP_ClubCityIndex(club);
    if (place >= 0)
        PBP_QueuePhrase(first + place);
}
