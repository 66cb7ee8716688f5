// The pitch harness's run, for the command, its test and its benchmark.
#ifndef TOOLS_HARNESS_HARNESS_PITCH_H
#define TOOLS_HARNESS_HARNESS_PITCH_H

#include <cstdint>

enum {
    PITCHRESULT_BALL, PITCHRESULT_CALLED, PITCHRESULT_SWINGING, PITCHRESULT_FOUL, PITCHRESULT_INPLAY,
    PITCHRESULT_HBP, PITCHRESULTS
};

struct PITCHTOTALSSTRUCT {
    int pitches;
    int results[PITCHRESULTS];
    int contact[6];   // batted balls by hit type 0-5
    int runners;      // batters in play who became runners when their swing ended
    int returns;      // balls the catcher returned to the pitcher
    long mph;         // the sum of the pitches' speeds
    int contacts;     // swings that met the ball (fair or foul)
    long timing;      // the sum of their swing timings, in hundredths (late < 0)
    int latest;       // contacts at the late limit, timing -1.0
    long exitspeed;   // the sum of their exit speeds, field units a tick
};

// Plays `count` pitches of a game between the clubs (the league started),
// printing a line per pitch when asked; 0, or 1 when a pitch got stuck.
int HARNESS_PitchRun(uint32_t seed, int count, int home, int away, PITCHTOTALSSTRUCT *totals, bool print);

// With this set, a printing run adds a line after each contact:
//   contact <n> mph=<m> timing=<hundredths> speed=<units a tick> type=<k> carry=<feet>
extern bool harnesscontactlines;

#endif
