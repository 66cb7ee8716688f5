// The pitch harness's run, for the command, its test and its benchmark.
#ifndef TOOLS_HARNESS_HARNESS_PITCH_H
#define TOOLS_HARNESS_HARNESS_PITCH_H

#include <cstdint>
#include <vector>

#include "game/sim/batter.h"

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

// One pitch's flight from its release until the batter meets it, it passes
// him or it hits him: its PITCHRESULT (-1 when it never ends), a contact
// counted in the totals.
int HARNESS_PitchFlight(int n, int mph, PITCHTOTALSSTRUCT *totals, bool print);

// With these set, a run calls the first as each pitch leaves the pitcher's
// hand (with the pitch's number) and the second on every tick of its
// flight just before the batter's.
extern void (*harnesspitchreleased)(int);
extern void (*harnessbatterlook)(void);

// With this set, a printing run adds a line after each contact:
//   contact <n> mph=<m> timing=<hundredths> speed=<units a tick> type=<k> carry=<feet>
extern bool harnesscontactlines;

// What the launch of a batted ball reads at a contact: the contact
// measures, the pitch, the swing, the batter's side and the part of the
// offence plan that shapes the hit, the ball where he met it, and which
// of his club's actors was batting.
struct PITCHCONTACTSTRUCT {
    BATTERCONTACTSTRUCT contact;
    int32_t mph;
    uint8_t pitchkind, swingkind, batterleft;
    uint8_t groundflag, liftflag;
    int8_t aimshift;
    int32_t planwords[4];
    int32_t factors[2];
    int16_t planwords16[2];
    int32_t position[3], position16[3];
    int batterslot;
};

// With this set, a person plays the home side's pitcher at the keyboard:
// it runs before every logic tick, before the controllers are read.
extern void (*harnesspitchperson)(void);

// With this set, a run appends every contact (fair or foul) to it.
extern std::vector<PITCHCONTACTSTRUCT> *harnesscontactpool;
// Puts a collected contact back: the measures, the pitch, the swing, the
// side, the plan's launch fields and the ball at the bat.
void HARNESS_RestoreContact(const PITCHCONTACTSTRUCT &c);

#endif
