// The grade sub-scores: each starts at 50 and walks down its ladder of
// thresholds, 5 points a step, until the player beats one. The thresholds
// are scaled by a, the 30-day stretches of a season the statistics cover.
#include <initializer_list>

#include "game/fe/feflow.h"
#include "game/league/grade.h"
#include "game/league/season.h"

namespace {

template <class BEATEN> int ladder(std::initializer_list<int> thresholds, BEATEN beaten)
{
    int score = 50;
    for (int t : thresholds) {
        if (beaten(t))
            return score;
        score -= 5;
    }
    return score;
}

int pitching(const PITCHSTATSTRUCT *record, int stat) { return STATS_GetPitching(record, stat, SPLIT_PITCHING); }
int against(const PITCHSTATSTRUCT *record, int stat) { return STATS_GetPitching(record, stat, SPLIT_AGAINST); }

// Short seasons and short games say little: the playing-time corrections
// apply to season play and last season's full records, in games of eight
// innings or more.
bool corrected(int last)
{
    SEASONDATESTRUCT date;
    SEASON_GetDateInfo(&date);
    int innings = static_cast<int>(date.words[1] >> 13) & 0xF;
    return (FEFLOWLIST == seasonflow || last == 1) && innings >= 8;
}

// A pitcher with fewer than eight innings per stretch of the season has not
// earned a high rate score.
int capforinnings(int score, int innings, int a, int last)
{
    if (score > 20 && 3 * innings < 24 * a && corrected(last))
        return 20;
    return score;
}

// The divisions by a assume at least one stretch.
int stretches(int a) { return a < 1 ? 1 : a; }

} // namespace

int GRADE_ScoreHomeRuns(const BATSTATSTRUCT *record, int a)
{
    int hr = bat(record, 5);
    return ladder({70, 60, 50, 40, 30, 20, 10, 5}, [&](int t) { return 10 * hr > a * t; });
}

int GRADE_ScoreAverage(const BATSTATSTRUCT *record, int a, int last)
{
    int ab = bat(record, 1);
    if (ab == 0)
        return 5;
    int v = 1000 * bat(record, 21) / ab;
    int score = ladder({340, 320, 300, 280, 260, 240, 220, 200, 180}, [&](int t) { return v >= t; });
    if (ab < 75 * a && corrected(last)) {
        // Scaled by the at-bats against 65 a season stretch, then up to the
        // next multiple of 5; with 65 a to 75 a at-bats the score can rise.
        int s = score * (100 * ab / (65 * stretches(a))) / 100;
        if (s == 0)
            return 5;
        return (s + 4) / 5 * 5;
    }
    return score;
}

int GRADE_ScoreRunsBattedIn(const BATSTATSTRUCT *record, int a)
{
    int rbi = bat(record, 11);
    return ladder({70, 60, 50, 40, 30, 20, 10, 5}, [&](int t) { return 10 * rbi > 3 * a * t; });
}

int GRADE_ScoreTriplesSteals(const BATSTATSTRUCT *record, int a)
{
    int x = bat(record, 4) + bat(record, 13);
    return ladder({130, 110, 90, 70, 50, 30, 10, 5, 0}, [&](int t) { return 10 * x > a * t; });
}

int GRADE_ScoreStrikeoutRatio(const BATSTATSTRUCT *record, int a)
{
    int ab = bat(record, 1);
    int so = bat(record, 17);
    if (so == 0)
        return 5;
    int r = ab / so;
    if (ab <= 37 * a)
        r = r * (100 * ab / (32 * stretches(a))) / 100;
    return ladder({20, 17, 14, 11, 8, 6, 4, 2, 1}, [&](int t) { return r > t; });
}

int GRADE_ScoreWins(const PITCHSTATSTRUCT *record, int a)
{
    int w = pitching(record, 47);
    return ladder({40 * a, 35 * a, 30 * a, 25 * a, 20 * a, 15 * a, 10 * a, 5 * a, 0}, [&](int t) { return 14 * w > t; });
}

int GRADE_ScoreSaves(const PITCHSTATSTRUCT *record, int a)
{
    int sv = pitching(record, 49);
    return ladder({65, 55, 45, 35, 25, 15, 5, 0}, [&](int t) { return 12 * sv > a * t; });
}

int GRADE_ScoreOuts(const PITCHSTATSTRUCT *record, int a)
{
    int outs = pitching(record, 54);
    return ladder({115, 100, 85, 76, 67, 58, 49, 40}, [&](int t) { return outs > a * t; });
}

int GRADE_ScoreBaserunners(const PITCHSTATSTRUCT *record, int a, int last)
{
    int innings = pitching(record, 54) / 3;
    if (innings == 0)
        return 5;
    int v = 100 * (against(record, 6) + against(record, 21)) / innings;
    int score = ladder({100, 110, 120, 130, 140, 150, 160, 170, 180}, [&](int t) { return v <= t; });
    return capforinnings(score, innings, a, last);
}

int GRADE_ScoreControl(const PITCHSTATSTRUCT *record, int a, int last)
{
    int innings = pitching(record, 54) / 3;
    int free = against(record, 6) + against(record, 8);
    if (free == 0)
        return 5;
    int v = 10 * innings / free;
    int score = ladder({65, 55, 45, 35, 25, 15, 10, 5}, [&](int t) { return v > t; });
    return capforinnings(score, innings, a, last);
}

int GRADE_ScoreStrikeouts(const PITCHSTATSTRUCT *record, int a, int last)
{
    int innings = pitching(record, 54) / 3;
    if (innings == 0)
        return 5;
    int v = 140 * against(record, 17) / innings;
    int score = ladder({125, 120, 115, 110, 95, 80, 65, 55, 40}, [&](int t) { return v > t; });
    return capforinnings(score, innings, a, last);
}
