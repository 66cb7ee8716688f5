// lbharness batting --seed S --count N --swing normal|power [--lead K] [--up] [--home H --away V]
//
// A person at bat against the computer's pitches, beside the computer's own
// batter on the very same pitches. N pitches of computer-against-computer
// at-bats are played as `lbharness pitch` plays them. As each pitch leaves
// the pitcher's hand the whole program is copied (fork): in the copy the
// batter is a person at the keyboard, who swings at every pitch. He watches
// the ball and presses the swing key (S, or A for the power swing) on the
// first tick the ball will reach the middle of his hitting zone within K
// ticks, holds it 6 ticks (a tenth of a second, past the check frame) and
// lets go; the key goes through the controller poll into his slot as in a
// game. The copy sends back what his swing did and ends, and the computer's
// at-bat goes on from that pitch as if nobody had looked. Then every ball
// either of them hit is fielded by the computer as `lbharness inplay`
// fields them (bases empty, nobody out), the person's launched as his side's.
//
// K = 6 is the moment the contact test rewards: the swing's progress
// (-1.0 to 0.6 over its frames 2 to 6) meets the ball at the middle of the
// zone, so the timing stays within about a fifth of the perfect 0 for the
// game's pitch speeds. Prints, for each batter:
//   <who> pitches=N swings=s contacts=c foul=f inplay=p timing=<mean> speed=<mean> hits=h homeruns=r
// and for the person, presses that started no swing (nopress=).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/league.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/batter.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"
#include "lib/sys/key.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_pitch.h"

namespace {

enum {
    KEY_SWING = 0x1F,    // S: the normal swing
    KEY_POWER = 0x1E,    // A: the power swing
    KEY_UP = 0x48,       // the up arrow: the stick up
    HOLD_TICKS = 6,      // how long he keeps the key down
    ZONEMIDDLE_W = 20,   // the middle of a swing's hitting zone, units in front of the plate
    DEFAULT_LEAD = 6,
};

// What one batter did over the run.
struct BATTINGSTRUCT {
    long swings, contacts, fouls, inplay, timing, speed, hits, homeruns, nopress;
    std::vector<PITCHCONTACTSTRUCT> balls; // every ball he met, to be launched again and fielded
};

// What the person's copy sends back for one pitch.
struct TRIALSTRUCT {
    int result;   // PITCHRESULT, -1 when the pitch never ended
    int pressed;  // he pressed the key
    int timing;   // hundredths, late below 0
    int speed;    // exit speed, units a tick
    PITCHCONTACTSTRUCT contact;
};

struct PERSONSTRUCT {
    int scan, lead, held;
    bool up; // he holds the stick up with the key: a lifted swing
};
PERSONSTRUCT person;
BATTINGSTRUCT computer, people;

// On every tick of the flight, before the batter's: he presses once the
// ball will reach the middle of the zone within his lead, holds the key,
// lets go; the controllers are polled as the game's tick polls them.
void personlook(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    if (person.held == 0 && ball.live) {
        int64_t w = BALL_Mul(ball.position16[2] - ball.position16[0], 0xB504);
        int64_t approach = BALL_Mul(ball.velocity16[0] - ball.velocity16[2], 0xB504);
        if (approach > 0 && w - static_cast<int64_t>(ZONEMIDDLE_W) * FIXED_ONE <= person.lead * approach) {
            keystatetable[person.scan].store(1);
            keystatetable[KEY_UP].store(person.up ? 1 : 0);
            person.held = 1;
        }
    } else if (person.held > 0 && ++person.held > HOLD_TICKS) {
        keystatetable[person.scan].store(0);
        keystatetable[KEY_UP].store(0);
        person.held = -1; // once a pitch
    }
    CONTROL_PollAll();
}

// In the copy: the keyboard's slot on the batting side, driving the batter.
TRIALSTRUCT trial(int n)
{
    TRIALSTRUCT t = {};
    uint8_t *b = gamestate.play.b;
    // The keyboard as a game reads it: on, whole, no chat being typed.
    JOY_EnableKeyboard();
    JOY_EndTextEntry();
    b[PLAY_CONTROLSIDE + 0] = b[PLAY_BATTINGSIDE];
    CONTROL_Attach(gamestate.batter, CONTROL_Slot(0));
    person.held = 0;
    std::vector<PITCHCONTACTSTRUCT> met;
    harnesscontactpool = &met;
    harnessbatterlook = personlook;
    PITCHTOTALSSTRUCT scratch = {};
    t.result = HARNESS_PitchFlight(n, gamestate.pitchmph, &scratch, false);
    t.pressed = person.held != 0;
    if (!met.empty()) {
        t.contact = met.front();
        t.timing = static_cast<int>(static_cast<int64_t>(battercontact.swingTiming) * 100 / FIXED_ONE);
        t.speed = gamestate.ball.launchSpeed;
    }
    return t;
}

void tally(BATTINGSTRUCT *who, int result, int timing, int speed, const PITCHCONTACTSTRUCT *contact)
{
    bool met = result == PITCHRESULT_FOUL || result == PITCHRESULT_INPLAY;
    who->swings += met || result == PITCHRESULT_SWINGING;
    who->contacts += met;
    who->fouls += result == PITCHRESULT_FOUL;
    who->inplay += result == PITCHRESULT_INPLAY;
    if (met) {
        who->timing += timing;
        who->speed += speed;
    }
    if (met && contact != nullptr)
        who->balls.push_back(*contact);
}

// As each pitch is released: the person's copy, and his result noted.
void released(int n)
{
    fflush(stdout);
    int pipes[2];
    if (pipe(pipes) != 0) {
        perror("batting: pipe");
        exit(1);
    }
    pid_t pid = fork();
    if (pid < 0) {
        perror("batting: fork");
        exit(1);
    }
    if (pid == 0) {
        close(pipes[0]);
        TRIALSTRUCT t = trial(n);
        ssize_t written = write(pipes[1], &t, sizeof t);
        _exit(written == static_cast<ssize_t>(sizeof t) ? 0 : 1);
    }
    close(pipes[1]);
    TRIALSTRUCT t = {};
    ssize_t got = read(pipes[0], &t, sizeof t);
    close(pipes[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof t) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        printf("batting: the person's copy of pitch %d ended badly\n", n);
        exit(1);
    }
    people.nopress += t.pressed && t.result != PITCHRESULT_SWINGING && t.result != PITCHRESULT_FOUL &&
                      t.result != PITCHRESULT_INPLAY && t.result != PITCHRESULT_HBP;
    tally(&people, t.result, t.timing, t.speed, &t.contact);
}

// Every ball he met launched again from its contact and fielded by the
// computer: the fair ones' hits and home runs.
void field(BATTINGSTRUCT *who, bool personside)
{
    const bool empty[4] = {false, false, false, false};
    for (const PITCHCONTACTSTRUCT &c : who->balls) {
        int kind = 0, ticks = 0;
        bool mishap = false;
        int played = HARNESS_InPlayPlay(c, empty, personside, &kind, &ticks, &mishap);
        who->hits += played == INPLAY_HIT || played == INPLAY_HOMERUN;
        who->homeruns += played == INPLAY_HOMERUN;
    }
}

void report(const char *name, const BATTINGSTRUCT &who, int pitches)
{
    long met = who.contacts > 0 ? who.contacts : 1;
    printf("%s pitches=%d swings=%ld contacts=%ld foul=%ld inplay=%ld timing=%.2f speed=%.1f hits=%ld homeruns=%ld", name,
           pitches, who.swings, who.contacts, who.fouls, who.inplay, static_cast<double>(who.timing) / 100 / met,
           static_cast<double>(who.speed) / met, who.hits, who.homeruns);
}

int usage(void)
{
    fprintf(stderr, "usage: lbharness batting --seed S --count N --swing normal|power [--lead K] [--up] [--home H --away V]\n");
    return 2;
}

} // namespace

int HARNESS_Batting(int argc, char **argv)
{
    long seed = 0, count = 0, lead = DEFAULT_LEAD, home = 1, away = 0;
    const char *swing = HARNESS_Text(argc, argv, "--swing");
    if (!HARNESS_Option(argc, argv, "--seed", &seed) || !HARNESS_Option(argc, argv, "--count", &count) || count < 1 ||
        count > 100000 || seed < 0 || seed > HARNESS_SEEDMAX || swing == nullptr ||
        (strcmp(swing, "normal") != 0 && strcmp(swing, "power") != 0))
        return usage();
    if (!HARNESS_RangeOption(argc, argv, "--lead", 0, 30, &lead) ||
        !HARNESS_RangeOption(argc, argv, "--home", 0, LEAGUE_CLUBS - 1, &home) ||
        !HARNESS_RangeOption(argc, argv, "--away", 0, LEAGUE_CLUBS - 1, &away) || home == away)
        return usage();
    if (!HARNESS_StartLeague("batting", nullptr))
        return 1;
    GAMESETUP_KeepLineups();
    person = {strcmp(swing, "power") == 0 ? KEY_POWER : KEY_SWING, static_cast<int>(lead), 0,
              HARNESS_Flag(argc, argv, "--up")};

    // The pitches: the computer at bat, the person in a copy at each.
    computer = BATTINGSTRUCT{};
    people = BATTINGSTRUCT{};
    std::vector<PITCHCONTACTSTRUCT> met;
    harnesscontactpool = &met;
    harnesspitchreleased = released;
    PITCHTOTALSSTRUCT totals;
    int rc = HARNESS_PitchRun(static_cast<uint32_t>(seed), static_cast<int>(count), static_cast<int>(home),
                              static_cast<int>(away), &totals, false);
    harnesspitchreleased = nullptr;
    harnesscontactpool = nullptr;
    if (rc != 0)
        return rc;
    computer.swings = totals.results[PITCHRESULT_SWINGING] + totals.results[PITCHRESULT_FOUL] +
                      totals.results[PITCHRESULT_INPLAY];
    computer.contacts = totals.contacts;
    computer.fouls = totals.results[PITCHRESULT_FOUL];
    computer.inplay = totals.results[PITCHRESULT_INPLAY];
    computer.timing = totals.timing;
    computer.speed = totals.exitspeed;
    computer.balls = met;

    // The balls in play, fielded.
    HARNESS_InPlaySetup(seed);
    field(&computer, false);
    field(&people, true);
    FLOW_Teardown();
    report("computer", computer, static_cast<int>(count));
    printf("\n");
    report("person", people, static_cast<int>(count));
    printf(" nopress=%ld\n", people.nopress);
    return 0;
}
