// A person at the keyboard for the visitors, who bat first: what he presses
// (a script, or a batter who watches the pitch come in) and what the game
// makes of it.
#include "tools/harness/harnesstest.h"

#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/present/present.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/fielding.h"
#include "game/sim/pitching.h"
#include "lib/cmn/fixed.h"
#include "lib/sys/key.h"
#include "platform/childtest.h"
#include "tools/harness/harness_derby.h"
#include "tools/harness/harness_game.h"

namespace {

enum {
    FIXONE = 65536,
    SCAN_A = 0x1E,         // the A button: the power swing
    SCAN_S = 0x1F,         // the D button: the contact swing
    SCAN_UP = 0x48,        // the cursor key up: the stick up, a swing that lifts the ball
    SCAN_DOWN = 0x50,
    SCAN_LEFT = 0x4B,
    SCAN_RIGHT = 0x4D,
    BOXMIDDLE_W = 20,      // the middle of a swing's contact box, toward the mound
    HOLDTICKS = 60,        // timer ticks a swing key stays down
    VISITORS = 1,
    ONTHEBALL_UNITS = 24,  // a steered fielder this near the ball's point is on it
    WATCHDOG_TIMERTICKS = 1000000,
};

// The person of the fielding games below, who steers his fielder or not.
void steering(bool on);

class HarnessHuman : public HarnessGameTest {
protected:
    void TearDown() override
    {
        HARNESS_HumanTick = nullptr;
        // A key the script still held when the game stopped (the Enter of
        // a quit) is not held in the tests after this one.
        for (std::atomic<uint8_t> &key : keystatetable)
            key.store(0);
        HarnessGameTest::TearDown();
    }

    // A game the keyboard's club plays at home, the person's keys the
    // script's, his fielder steered to a loose ball or not (see steerhome):
    // what the game command prints, with its box score.
    std::string fieldinggame(const char *home, const char *away, const char *seed, const char *preset, bool steers,
                             const std::string &script)
    {
        std::string name = root + "/person.input";
        std::ofstream(name) << script;
        steering(steers);
        std::string out = run(HARNESS_Game, {"--home", home, "--away", away, "--seed", seed, "--human", "0", "--preset",
                                             preset, "--input", name, "--box"},
                              root.c_str())
                              .out;
        for (int scan : {SCAN_S, SCAN_A, SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT})
            keystatetable[scan].store(0);
        return out;
    }

    // The visitors' first half-inning of a one-inning game, the keyboard
    // batting for them with the script's text; the person's tick runs too.
    std::string firsthalf(const std::string &script, const char *seed = "153")
    {
        std::string name = root + "/person.input";
        std::ofstream(name) << script;
        return run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", seed, "--human", "1", "--innings", "1",
                                  "--input", name},
                   root.c_str())
            .out;
    }
};

// The half-inning the visitors bat first: its outs, and whether it ended.
// Once it has, the game is left (the person is not watched in the field).
struct HALFSTRUCT {
    bool begun, over;
    int outs;
} half;

void watchhalf(void)
{
    uint8_t *b = gamestate.play.b;
    if (b[PLAY_BATTINGSIDE] == VISITORS) {
        half.begun = true;
        if (b[PLAY_OUTS] > half.outs)
            half.outs = b[PLAY_OUTS];
    } else if (half.begun) {
        half.over = true;
        b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    }
}

// Taps of a key every `period` timer ticks from `from` to `until`, each
// `length` long.
std::string taps(int scan, int period, int from, int length, int until = 100000)
{
    std::string s;
    for (int t = from; t < until; t += period)
        s += "tick " + std::to_string(t) + "\ndown " + std::to_string(scan) + "\ntick " + std::to_string(t + length) +
             "\nup " + std::to_string(scan) + "\n";
    return s;
}

// A batter who watches the pitch and presses the swing key when the ball is
// `lead` logic ticks from the middle of his contact box. He counts the
// pitches, those he hit, and those the contact rule says his swing met: on
// some tick of the swing's contact window (frames 2 to 6) the ball was in
// the box, its depth there c (+1.0 at the front face, -1.0 at the back)
// no more than the swing's progress, 2 (frame - 2) / 5 - 1.0.
struct WATCHERSTRUCT {
    int lead, scan;
    int stick; // a cursor key held with the swing key (0 none)
    int side; // the side he bats for: -1 either
    bool pitch, swung, met;
    int held;
    int pitches, meetings, contacts;
} watcher;

void watchpitch(void)
{
    WATCHERSTRUCT &p = watcher;
    const BALLSTRUCT &ball = gamestate.ball;
    if (p.held > 0 && ++p.held > HOLDTICKS) {
        keystatetable[p.scan].store(0);
        keystatetable[p.stick].store(0);
        p.held = 0;
    }
    bool live = ball.live && gamestate.play.b[PLAY_PITCHINFLIGHT] && ball.kind == BALLKIND_PITCHED &&
                (p.side < 0 || gamestate.play.b[PLAY_BATTINGSIDE] == p.side);
    if (live) {
        if (!p.pitch) {
            p.pitch = true;
            p.swung = p.met = false;
            p.pitches++;
        }
        int32_t c = BATTER_ContactOffset();
        int frame = gamestate.play.b[PLAY_SWINGFRAME];
        if (p.swung && frame >= 2 && frame <= 6 && c >= -FIXONE && c <= FIXONE &&
            2 * (frame - 2) * FIXONE / 5 - FIXONE >= c)
            p.met = true;
        // Toward the plate, in the plate's frame (16.16).
        int64_t w = (static_cast<int64_t>(ball.position16[2]) - ball.position16[0]) * 0xB504 >> 16;
        int64_t speed = (static_cast<int64_t>(ball.velocity16[0]) - ball.velocity16[2]) * 0xB504 >> 16;
        if (!p.swung && speed > 0 && (w - BOXMIDDLE_W * FIXONE) / speed <= p.lead) {
            keystatetable[p.scan].store(1);
            if (p.stick != 0)
                keystatetable[p.stick].store(1);
            p.held = 1;
            p.swung = true;
        }
    } else if (p.pitch) {
        p.pitch = false;
        p.contacts += ball.kind == BALLKIND_BATTED;
        p.meetings += p.met;
    }
}

void watchgame(void)
{
    watchhalf();
    watchpitch();
}

// A derby of one batter, club 1's first (a slugger), on the keyboard,
// against club 7's pitcher: twenty pitches, the watcher at the keys. Prints
// his home runs and his longest hit.
int derbybykeys(int, char **)
{
    if (!HARNESS_StartLeague("derby", nullptr))
        return 1;
    DERBYSETUPSTRUCT setup;
    HARNESS_DerbyRecord(&setup, 1, DERBY_RULEPITCHES, 1, 20);
    setup.controller[0] = 0; // the keyboard's slot
    HARNESS_DerbySetup(7, 153, &setup);
    uint8_t *b = gamestate.play.b;
    b[PLAY_SEASONSIM] = 0; // someone is at the keys
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        b[PLAY_CONTROLSIDE + i] = i == 0 ? 0 : CONTROLSIDE_NONE;
    GAME_BeginGame(1);
    for (uint32_t tick = 0; b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && tick < WATCHDOG_TIMERTICKS; tick++) {
        watchpitch();
        GAME_UpdateTickStep();
        GAME_FrameTick();
        if (gameticks.available.load() != gameticks.consumed)
            GAME_PlayFrame();
    }
    GAME_FinishGame();
    printf("runstate %d homeruns %u longest %u\n", b[PLAY_RUNSTATE], gamestate.derbyresults.homeruns[0],
           gamestate.derbyresults.longest[0]);
    return 0;
}

// A person pitching for the home side who presses S, his first pitch, a
// set time (timer ticks) after the pitch menu comes up for him, and holds
// it briefly; once the pitch is chosen he taps S again to throw it. He
// counts his presses, those the menu took and those made with a runner on.
struct MENUPRESSSTRUCT {
    int delay;
    long tick, up;
    int phase; // 0 waiting for the menu, 1 it is up, 2 S is down, 3 the pitch is chosen or lost
    int presses, taken, runners;
} menupress;

void pressonmenu(void)
{
    MENUPRESSSTRUCT &m = menupress;
    uint8_t *b = gamestate.play.b;
    const ACTORSTRUCT *p = gamestate.pitcher;
    m.tick++;
    if (b[PLAY_BATTINGSIDE] != VISITORS) {
        b[PLAY_RUNSTATE] = RUNSTATE_QUIT; // his half in the field is over
        return;
    }
    bool menu = p != nullptr && p->control != nullptr && gamestate.flowstate == FLOW_DELIVERY &&
                b[PLAY_PITCHKIND] == PITCHKIND_NONE && OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU);
    if (m.phase == 0 && menu) {
        m.up = m.tick;
        m.phase = 1;
    }
    long since = m.tick - m.up;
    if (m.phase == 1 && since == m.delay) {
        keystatetable[SCAN_S].store(1);
        m.presses++;
        m.runners += gamestate.runners[1] != nullptr || gamestate.runners[2] != nullptr || gamestate.runners[3] != nullptr;
        m.phase = 2;
    } else if (m.phase == 2 && since == m.delay + 8) {
        keystatetable[SCAN_S].store(0);
        m.taken += b[PLAY_PITCHKIND] != PITCHKIND_NONE;
        m.phase = 3;
    } else if (m.phase == 3) {
        // The throw (or, when the press was lost, the choice at last).
        keystatetable[SCAN_S].store((since - m.delay) % 60 >= 20 && (since - m.delay) % 60 < 40 ? 1 : 0);
        if (gamestate.flowstate != FLOW_DELIVERY) {
            keystatetable[SCAN_S].store(0);
            m.phase = 0;
        }
    }
}

// A person at the keyboard for the home club who presses nothing while his
// club bats and in the field pitches every pitch himself: when his menu is
// up he taps S (his first pitch), then holds S until the ball has left the
// hand. He counts his club's pitches, the half-innings he began in the
// field, and the pitches his pitcher threw without his slot (the
// computer's choice, not his).
struct FIELDERPERSONSTRUCT {
    long tick, at;
    int phase; // 0 waiting for his menu, 1 S tapped, 2 S let go, 3 S held for the throw
    bool unslotted; // this pitch's menu ran with no slot on his pitcher
    uint16_t seen;  // his club's pitch count last tick
    int pitches, computers, halves, lastbatting;
} fielder;

void pitchforhome(void)
{
    FIELDERPERSONSTRUCT &p = fielder;
    uint8_t *b = gamestate.play.b;
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    p.tick++;
    int batting = b[PLAY_BATTINGSIDE];
    if (batting != p.lastbatting && batting == VISITORS)
        p.halves++;
    p.lastbatting = batting;
    if (gamestate.pitchcounts[0] != p.seen) {
        p.seen = gamestate.pitchcounts[0];
        p.pitches++;
        p.computers += p.unslotted;
        p.unslotted = false;
    }
    bool delivering = batting == VISITORS && gamestate.flowstate == FLOW_DELIVERY && pitcher != nullptr;
    if (delivering && pitcher->control == nullptr)
        p.unslotted = true;
    if (!delivering || pitcher->control == nullptr) {
        keystatetable[SCAN_S].store(0);
        p.phase = 0;
        return;
    }
    bool none = b[PLAY_PITCHKIND] == PITCHKIND_NONE;
    if (p.phase == 0 && none && OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU)) {
        keystatetable[SCAN_S].store(1);
        p.at = p.tick;
        p.phase = 1;
    } else if (p.phase == 1 && p.tick - p.at >= 8) {
        keystatetable[SCAN_S].store(0);
        p.phase = 2;
    } else if (p.phase == 2 && p.tick - p.at >= 20) {
        keystatetable[SCAN_S].store(none ? 0 : 1);
        p.phase = none ? 0 : 3;
    }
}

// A person who fields for the home club. His script taps S now and then:
// it chooses and throws his pitches, and swings, or throws the ball on,
// when it finds him at bat or holding it. Once the ball in play is down and
// loose he steers the fielder he drives toward it with the cursor keys, as
// one slow to judge a fly would (at the manual presets that fielder goes
// nowhere else), and lets them go once he is on it.
struct STEERERSTRUCT {
    int direction; // the stick his cursor keys give, 0 up to 7 clockwise (8 none)
} steerer;

void steerhome(void)
{
    static const int keys[8][2] = {{SCAN_UP, 0},   {SCAN_UP, SCAN_RIGHT},   {SCAN_RIGHT, 0}, {SCAN_DOWN, SCAN_RIGHT},
                                   {SCAN_DOWN, 0}, {SCAN_DOWN, SCAN_LEFT}, {SCAN_LEFT, 0},  {SCAN_UP, SCAN_LEFT}};
    const ACTORSTRUCT *f = gamestate.slots[0].actor;
    bool loose = gamestate.play.b[PLAY_BATTINGSIDE] == VISITORS && f != nullptr && gamestate.holder == nullptr &&
                 gamestate.receiver == nullptr && gamestate.ball.live && !gamestate.ball.airborne &&
                 (gamestate.flowstate == FLOW_BALLINPLAY || gamestate.flowstate == FLOW_PLAYON);
    int direction = 8;
    int32_t p[3];
    if (loose) {
        FIELDER_BallPoint(p);
        if (length2d(p[0] - f->position[0], p[2] - f->position[2]) > ONTHEBALL_UNITS)
            direction = (((FIELDER_AngleTo(f->position, p) + 64) & 1023) / 128 + CAMERA_UpdateHeadingOctant()) % 8;
    }
    if (direction == steerer.direction)
        return;
    for (int scan : {SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT})
        keystatetable[scan].store(0);
    if (direction < 8)
        for (int scan : keys[direction])
            if (scan != 0)
                keystatetable[scan].store(1);
    steerer.direction = direction;
}

void steering(bool on)
{
    steerer = STEERERSTRUCT{8};
    HARNESS_HumanTick = on ? steerhome : nullptr;
}

// What tools/harness/boxcheck.sh finds wrong with a box score as the game
// command prints it, a line a mismatch ("" when it adds up). The box and a
// stand-in for the harness that prints it go into `folder`.
std::string boxmismatches(const std::string &folder, const std::string &box)
{
    std::ofstream(folder + "/checked.box") << box;
    std::string printer = folder + "/printbox";
    std::ofstream(printer) << "#!/bin/sh\ncat '" << folder << "/checked.box'\n";
    EXPECT_EQ(chmod(printer.c_str(), 0755), 0);
    std::string script = harnessscriptpath("../boxcheck.sh");
    EXPECT_TRUE(std::filesystem::exists(script)) << script;
    return commandoutput("sh '" + script + "' --game '" + printer + "'");
}

} // namespace

// A person who bats with no key, with A alone or with S tapped at any
// moment still faces the computer's pitches, and his half-inning ends with
// its third out.
TEST_F(HarnessHuman, AHalfInningAtBatEndsWhateverThePersonPressesSlow)
{
    struct {
        const char *what;
        std::string script;
    } cases[] = {{"nothing", ""},
                 {"A held", "tick 100\ndown 30\n"},
                 {"A tapped", taps(SCAN_A, 250, 100, 10)},
                 {"S tapped", taps(SCAN_S, 250, 100, 6)}};
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const auto &c : cases)
        scripts.emplace_back(c.what, c.script);
    for (int offset = 25; offset < 250; offset += 25)
        scripts.emplace_back("S tapped from " + std::to_string(100 + offset), taps(SCAN_S, 250, 100 + offset, 6));
    for (const auto &[what, script] : scripts) {
        half = HALFSTRUCT{};
        HARNESS_HumanTick = watchhalf;
        std::string out = firsthalf(script);
        EXPECT_TRUE(half.over) << what << "\n" << out;
        EXPECT_EQ(half.outs, 3) << what;
    }
}

// A batter who presses a swing key as the pitch comes in hits the ball
// exactly as often as the contact rule gives, whichever key and whenever he
// presses; pressed four to nine ticks before the ball reaches the middle of
// his box, the swing meets it, pressed much sooner it is over before the
// ball comes.
TEST_F(HarnessHuman, ABatterWhoSwingsInTimeConnectsSlow)
{
    struct {
        int scan, lead;
        bool connects;
    } cases[] = {{SCAN_S, 2, true}, {SCAN_S, 4, true}, {SCAN_A, 4, true},
                 {SCAN_S, 6, true}, {SCAN_S, 9, true}, {SCAN_A, 12, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.scan << " lead " << c.lead);
        half = HALFSTRUCT{};
        watcher = WATCHERSTRUCT{};
        watcher.scan = c.scan;
        watcher.lead = c.lead;
        watcher.side = VISITORS;
        HARNESS_HumanTick = watchgame;
        firsthalf("");
        keystatetable[c.scan].store(0);
        EXPECT_TRUE(half.over);
        EXPECT_GT(watcher.pitches, 0);
        EXPECT_EQ(watcher.contacts, watcher.meetings) << watcher.pitches << " pitches";
        EXPECT_EQ(watcher.contacts > 0, c.connects) << watcher.contacts << " of " << watcher.pitches;
    }
}

// In the derby, a person who swings with the power key and the stick up as
// the pitch comes in hits home runs. (The computer's own derby is decided
// at once, without its pitches; a person's turn is played pitch by pitch.)
TEST_F(HarnessHuman, ADerbyBatterAtTheKeysHitsHomeRunsSlow)
{
    watcher = WATCHERSTRUCT{};
    watcher.scan = SCAN_A;
    watcher.lead = 6;
    watcher.stick = SCAN_UP;
    watcher.side = -1;
    std::string out = run(derbybykeys, {}, root.c_str()).out;
    keystatetable[SCAN_A].store(0);
    EXPECT_EQ(watcher.pitches, 20) << out;
    EXPECT_EQ(watcher.contacts, watcher.meetings) << out;
    unsigned homeruns = 0;
    size_t at = out.find("runstate ");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(sscanf(out.c_str() + at, "runstate %*d homeruns %u", &homeruns), 1) << out;
    EXPECT_GT(homeruns, 0u) << watcher.contacts << " of " << watcher.pitches << " hit\n" << out;
}


// A person who presses the button the pitch menu shows for his first pitch
// has it taken whenever he presses, the menu up: with runners on, their
// lead steps restart the menu's wait behind it, and of the presses half a
// second after the menu came up the game took 1 in 12.
TEST_F(HarnessHuman, APressOnThePitchMenuIsTakenWhenTheMenuIsUpSlow)
{
    for (int delay : {10, 30, 50, 70}) {
        SCOPED_TRACE(testing::Message() << "S pressed " << delay << " timer ticks after the menu came up");
        menupress = MENUPRESSSTRUCT{};
        menupress.delay = delay;
        HARNESS_HumanTick = pressonmenu;
        std::string name = root + "/person.input";
        std::ofstream(name) << "";
        run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "153", "--human", "0", "--innings", "1", "--input",
                           name},
            root.c_str());
        keystatetable[SCAN_S].store(0);
        EXPECT_GT(menupress.runners, 0) << "no press with a runner on";
        EXPECT_EQ(menupress.taken, menupress.presses) << menupress.runners << " with a runner on";
    }
}

// A person who lets his club bat without a key still pitches every pitch
// of its next half-inning in the field, the first of the half included:
// his batters' outs stay at the plate. Club 20's pitcher bats for himself,
// so that from the fourth inning every fielder, the pitcher with the ball
// among them, has struck out.
TEST_F(HarnessHuman, APersonWhoBatsWithoutAKeyPitchesEveryPitchOfTheNextHalfSlow)
{
    fielder = FIELDERPERSONSTRUCT{};
    fielder.lastbatting = -1;
    HARNESS_HumanTick = pitchforhome;
    std::string name = root + "/person.input";
    std::ofstream(name) << "";
    std::string out = run(HARNESS_Game, {"--home", "20", "--away", "7", "--seed", "160", "--human", "0", "--innings",
                                         "9", "--preset", "0", "--input", name},
                          root.c_str())
                          .out;
    keystatetable[SCAN_S].store(0);
    EXPECT_NE(out.find("\nresult "), std::string::npos) << out; // the game was played to its end
    EXPECT_GE(fielder.halves, 8) << out;
    EXPECT_GE(fielder.pitches, 3 * fielder.halves) << out;
    EXPECT_EQ(fielder.computers, 0) << "of " << fielder.pitches << " pitches in " << fielder.halves << " halves\n"
                                    << out;
}

// A person in the field for the home club, at the presets that leave his
// fielders to him more and more, his S tapped in two rhythms: every box
// score adds up to its game, the fielders' putouts to the pitchers' outs
// among the rest. In each game an infield fly comes down foul, untouched
// (at the first preset his fielder stands; at the others he goes for the
// ball only once it is down): the batter is out, booked as struck out, and
// the putout is the fielder's nearest where it fell, not the catcher's too.
TEST_F(HarnessHuman, APersonsFieldingGamesAddUpSlow)
{
    struct {
        const char *home, *away, *seed, *preset;
        bool steers;
        int period, from, length; // his taps of S
    } cases[] = {{"13", "3", "634302", "1", false, 150, 100, 8},
                 {"24", "20", "20598037", "2", true, 150, 100, 8},
                 {"8", "28", "20629713", "3", true, 97, 50, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " at " << c.home << ", seed " << c.seed << ", preset " << c.preset);
        std::string out = fieldinggame(c.home, c.away, c.seed, c.preset, c.steers,
                                       taps(SCAN_S, c.period, c.from, c.length, 1000000));
        EXPECT_EQ(boxmismatches(root, out), "") << out;
    }
}

// A person in the field for the home club whose keys came upon a play the
// game could not end: his game now ends, and its box score adds up.
// Pitching, he presses A with the cursor key down while set (the pickoff
// key toward home): he pitches out, where he stood waiting to throw home
// for good. A ball bounces out of the park while a runner stands off his
// base in his lead stance: he is sent on with the others, where the play
// waited on him for good.
TEST_F(HarnessHuman, APersonsFieldingGamesEndSlow)
{
    const std::string a = std::to_string(SCAN_A), down = std::to_string(SCAN_DOWN) + " ext";
    struct {
        const char *what, *home, *away, *seed, *preset;
        std::string script;
    } cases[] = {
        {"A with the cursor key down at his first pitch", "13", "3", "634238", "1",
         taps(SCAN_S, 150, 100, 8, 1425) + "tick 1425\ndown " + a + "\ndown " + down + "\ntick 1431\nup " + a +
             "\nup " + down + "\n" + taps(SCAN_S, 150, 1450, 8, 1000000)},
        {"a ground-rule double in the third", "8", "28", "17303733", "3", taps(SCAN_S, 97, 50, 6, 1000000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = fieldinggame(c.home, c.away, c.seed, c.preset, true, c.script);
        EXPECT_EQ(boxmismatches(root, out), "") << out;
    }
}

// A person who quits through the pause menu before the first pitch: the
// game is left unfinished, with no result, and the command says he quit
// (it once reported a game still running, as the watchdog's are).
TEST_F(HarnessHuman, APersonWhoQuitsThroughThePauseMenuIsSaidToHaveQuit)
{
    HARNESSRUN r = run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--human", "1", "--innings", "1",
                                      "--input", harnessscriptpath("quit.input")},
                       root.c_str());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.rfind("game: the person quit it after ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("still running"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("result away"), std::string::npos) << r.out;
}

// A person who lets go of his controllers with the pause menu open, or with
// the instant replay it offers showing, left a game that waits for his
// pause button: the command says where it waits, not that a play went on
// past the watchdog (a pad beside the keyboard that opened the menu, the
// keyboard's S that chose the replay, was once taken for a play that never
// ends). Both controllers play the visitors, who bat first; by 30 s a
// pitch has been thrown, so the menu offers its replay.
TEST_F(HarnessHuman, APersonWhoLetsGoInThePauseMenuOrItsReplayLeavesTheGameWaitingThereSlow)
{
    const struct {
        const char *what, *script, *said;
    } cases[] = {
        {"the pad's pause, the keyboard's choice",
         "joystick 0 10 Pad\n"
         "tick 3000\njoy 0 32768 32768 512\nwait 10\njoy 0 32768 32768 0\n"
         "wait 20\ndown 0x1f\nwait 10\nup 0x1f\n",
         "game: waiting in the instant replay after "},
        {"the keyboard's Escape", "tick 3000\ndown 1\nwait 10\nup 1\n", "game: waiting in the pause menu after "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = root + "/person.input";
        std::ofstream(name) << c.script;
        HARNESSRUN r = run(HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--human", "1", "--innings", "1",
                                          "--input", name},
                           root.c_str());
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_EQ(r.out.rfind(c.said, 0), 0u) << r.out;
        EXPECT_NE(r.out.find(", the keyboard's club batting"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("still running"), std::string::npos) << r.out;
    }
}

// --input naming what is no script file, for a person's game and for the
// menu command alike: refused at once with what it is, on standard error,
// status 1; never read without end (/dev/zero once grew past 2 GB), waited
// on (a pipe nobody writes) or played as an empty script (a folder, a
// device that ends at once). The copy's memory is held, where a sanitizer
// allows it, so that a reader without end fails fast.
TEST_F(HarnessHuman, AnInputThatIsNoScriptFileIsRefusedUnread)
{
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((root + "/folder").c_str(), 0700), 0);
    const struct {
        std::string path;
        const char *said;
    } inputs[] = {
        {"/dev/zero", "IS A DEVICE, NOT A FILE"},
        {"/dev/null", "IS A DEVICE, NOT A FILE"},
        {root + "/pipe", "IS A PIPE, NOT A FILE"},
        {root + "/folder", "IS A FOLDER"},
        {root + "/none", "CANNOT BE READ (NO SUCH FILE OR DIRECTORY)"},
    };
    const struct {
        const char *name;
        int (*command)(int, char **);
        std::vector<std::string> args;
    } commands[] = {
        {"game", HARNESS_Game, {"--home", "3", "--away", "7", "--seed", "2", "--human", "1", "--innings", "1"}},
        {"menu", HARNESS_Menu, {"--home", "0", "--away", "1", "--seed", "2"}},
    };
    for (const auto &c : commands)
        for (const auto &input : inputs) {
            SCOPED_TRACE(std::string(c.name) + " " + input.path);
            std::vector<std::string> args = c.args;
            args.push_back("--input");
            args.push_back(input.path);
            CHILDRUNSTRUCT ran = runinchild([&] {
                if (childmemorylimits()) {
                    rlimit limit = {1u << 30, 1u << 30};
                    setrlimit(RLIMIT_AS, &limit);
                }
                if (chdir(root.c_str()) != 0)
                    return 99;
                std::vector<char *> argv;
                for (std::string &a : args)
                    argv.push_back(a.data());
                // Out of memory, the copy ends here, not in the test's
                // own teardown, which would remove the data set.
                try {
                    return c.command(static_cast<int>(argv.size()), argv.data());
                } catch (...) {
                    return 98;
                }
            });
            EXPECT_EQ(ran.status, 1) << ran.said;
            EXPECT_EQ(ran.said, std::string(c.name) + ": --input " + input.path + ": " + input.said + "\n");
        }
}
