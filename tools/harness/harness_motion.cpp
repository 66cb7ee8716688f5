// lbharness motion: the data set's motion banks checked and counted, or one
// sequence played tick by tick on a figure.
//
//   motion --check [--dir DIR]
//   motion --seq N --speed S --ticks T [--callback F] [--dir DIR]
//
// A played line: "tick T frame F events E... callbacks C... root X Y Z",
// the events being the key frames whose events fired during the tick, the
// callbacks the frames at which the figure's callback ran (set at frame F,
// 0 for the end), the root the root joint in quarter units; "-" for none.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/clubs.h"
#include "game/render/motion.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"

namespace {

// Shared by recordcallback, which appends to it, and play, which empties it before each step and
// prints it after.
std::vector<int> fired; // callback frames of the current tick

// Records the frame the state holds when the callback runs, not the one asked for: with --callback
// 0 the list shows the frame number of the end.
void recordcallback(MOTIONSTATESTRUCT *state) { fired.push_back(state->frame); }

// Returns 1 when files can be loaded, 0 when the install cannot be read; the install comes first
// because the data directory is looked up from it.
int start(const char *dir)
{
    if (!HARNESS_ReadInstall("motion", dir))
        return 0;
    initmem();
    installcrccheck();
    checkswitch = 0;
    setdirectory(INSTALL_Directory(INSTALLKEY_DATA));
    return 1;
}

// Loads a file whole; its bytes, or empty.
std::vector<uint8_t> load(const char *name)
{
    std::vector<uint8_t> bytes;
    void *block = loadfile(INSTALL_DataPath(name).c_str(), 0);
    if (block != nullptr) {
        const uint8_t *p = static_cast<const uint8_t *>(block);
        // The bytes are copied and the size is asked of the block itself, so both must happen
        // before the block is freed.
        bytes.assign(p, p + blocksize(block));
        freememadr(block);
    }
    return bytes;
}

// Stops with status 1 at the first bank that fails, so the line of counts appears only when every
// bank passed.
int check(void)
{
    std::vector<uint8_t> keep;
    for (const char *name : {"gm99mot.mot", "gm99motx.mot"}) {
        std::vector<uint8_t> bank = load(name);
        // An empty bank skips the check call, which leaves this word as the reason printed.
        const char *why = "missing";
        if (bank.empty() || MOTION_CheckBank(bank.data(), bank.size(), &why) != 0) {
            printf("motion: %s: %s\n", name, why);
            return 1;
        }
        keep = bank;
    }
    // After the loop keep holds the second bank, gm99motx.mot, whose bytes have just passed
    // MOTION_CheckBank.
    MOTION_AttachBank(keep.data(), keep.size());
    int pitchers = 0;
    for (const PITCHERBANKSTRUCT &p : pitcherbanks) {
        char name[32];
        // Two digits for each number: a 0 and b 6 give yp0006.mot, and 106 would also be written
        // as 06.
        snprintf(name, sizeof name, "yp%02d%02d.mot", p.a % 100, p.b % 100);
        std::vector<uint8_t> bank = load(name);
        const char *why = "missing";
        if (bank.empty() || MOTION_CheckPitcherBank(bank.data(), bank.size(), &why) != 0) {
            printf("motion: %s: %s\n", name, why);
            return 1;
        }
        pitchers++;
    }
    printf("sequences %d joints %d %d %d models %d pitcherbanks %d\n", MOTION_MAINSEQUENCES,
           motionskeletons[0].jointCount, motionskeletons[1].jointCount, motionskeletons[2].jointCount,
           MOTION_MODELS, pitchers);
    return 0;
}

// The key frames of a sequence that carry an event.
std::vector<int> eventkeys(int sequence)
{
    std::vector<int> keys;
    // The sequence must exist, as the pointer is not tested here; play looks it up first.
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(sequence);
    // A key has three samples for each joint and four more, so 20 joints make 64. The frame starts
    // at -1 so that a first step of one lands on frame 0.
    int n = 3 * s->jointCount + 4, frame = -1;
    for (int b = 0; b < s->blockCount; b++) {
        int16_t samples[MOTION_MAXSAMPLES];
        MOTION_DecodeKeys(samples, n, s->blocks[b], s->blocks[b] + 3 * n);
        // The low byte of the last sample is a power of two to step by: 0, 0 and 2 put the keys on
        // frames 0, 1 and 5. A nonzero high byte marks an event.
        frame += 1 << (samples[n - 1] & 0xFF);
        if (samples[n - 1] & 0xFF00)
            keys.push_back(frame);
    }
    return keys;
}

void printlist(const char *label, const std::vector<int> &v)
{
    printf(" %s", label);
    if (v.empty())
        printf(" -");
    for (int x : v)
        printf(" %d", x);
}

int play(int sequence, double speed, int ticks, int callbackframe)
{
    // Static because the attach functions are given pointers into these vectors; a later call
    // replaces the contents.
    static std::vector<uint8_t> bank, pitcher;
    bank = load("gm99mot.mot");
    if (bank.empty() || !MOTION_AttachBank(bank.data(), bank.size())) {
        printf("motion: gm99mot.mot: missing or damaged\n");
        return 1;
    }
    // A sequence number with this bit set needs the pitcher bank attached before the lookup below.
    if (sequence & MOTION_PITCHERBANK) {
        pitcher = load("yp0006.mot");
        if (pitcher.empty() || !MOTION_AttachPitcherBank(pitcher.data(), pitcher.size())) {
            printf("motion: yp0006.mot: missing or damaged\n");
            return 1;
        }
    }
    if (MOTION_GetSequence(sequence) == nullptr) {
        printf("motion: no sequence %d\n", sequence);
        return 1;
    }
    MOTION_InitActors();
    EXTRAACTORSTRUCT &figure = gamestate.extras[0];
    MOTIONSTATESTRUCT &m = figure.motion;
    // The speed becomes 16.16 fixed point: 0.5 gives 32768, and the largest accepted, 1000, gives
    // 65536000, which still fits 32 bits.
    MOTION_StartAtSpeed(&m, sequence, 0, 0, static_cast<int32_t>(speed * 65536));
    // -1 means no callback was asked for; 0 is a real request, for the end.
    if (callbackframe >= 0) {
        m.callbackFrame = callbackframe;
        m.callback = recordcallback;
    }
    std::vector<int> keys = eventkeys(sequence);
    // The frame of the line before; -1 lets a key on frame 0 count at tick 0.
    int posed = -1;
    // Both ends are included, so 6 ticks print 7 lines.
    for (int t = 0; t <= ticks; t++) {
        fired.clear();
        if (t == 0)
            MOTION_Update(&m, figure.position); // the pose of the start, as the tick's end makes it
        else
            MOTION_Advance(&m, figure.position);
        std::vector<int> events;
        for (int k : keys) {
            // A key counts when it lies after the last frame and up to the present one: from 0 to
            // 2, keys 1 and 2 do. If the frame went back, as from 45 to 2, keys 46 and 1 count but
            // 30 does not.
            bool passed = posed <= m.frame ? (k > posed && k <= m.frame) : (k > posed || k <= m.frame);
            if (passed && m.frame != posed)
                events.push_back(k);
        }
        posed = m.frame;
        int32_t root[3];
        MOTION_JointPositions(&m, figure.position, 0);
        for (int a = 0; a < 3; a++)
            root[a] = m.jointPositions[0][a];
        printf("tick %d frame %d", t, m.frame);
        printlist("events", events);
        printlist("callbacks", fired);
        printf(" root %d %d %d\n", root[0], root[1], root[2]);
    }
    return 0;
}

} // namespace

// Returns 2 for bad arguments, before the install is touched, and otherwise the 0 or 1 of the work
// done.
int HARNESS_Motion(int argc, char **argv)
{
    const char *dir = nullptr;
    bool checking = false;
    long sequence = -1, ticks = 60, callbackframe = -1;
    double speed = 1.0;
    bool ok = true;
    for (int i = 0; i < argc && ok; i++) {
        const char *a = argv[i];
        // Null at the last argument, so an option without its value ends up in the unknown
        // argument branch.
        const char *v = i + 1 < argc ? argv[i + 1] : nullptr;
        char *end = nullptr;
        if (strcmp(a, "--check") == 0) {
            checking = true;
        } else if (v != nullptr && strcmp(a, "--dir") == 0) {
            dir = v;
            i++;
        } else if (v != nullptr && strcmp(a, "--seq") == 0) {
            ok = HARNESS_Number(v, 0, 0xFFFF, &sequence);
            i++;
        } else if (v != nullptr && strcmp(a, "--speed") == 0) {
            speed = strtod(v, &end);
            // Refuses text that is no number or has a tail, such as 1x, and the comparisons also
            // refuse NaN and infinity.
            ok = end != v && *end == 0 && speed > 0 && speed <= 1000;
            i++;
        } else if (v != nullptr && strcmp(a, "--ticks") == 0) {
            ok = HARNESS_Number(v, 0, 1000000, &ticks);
            i++;
        } else if (v != nullptr && strcmp(a, "--callback") == 0) {
            ok = HARNESS_Number(v, 0, INT32_MAX, &callbackframe);
            i++;
        } else {
            printf("motion: unknown argument %s\n", a);
            return 2;
        }
    }
    if (!ok || (!checking && sequence < 0)) {
        printf("usage: motion --check | --seq N --speed S --ticks T [--callback F] [--dir DIR]\n");
        return 2;
    }
    if (!start(dir))
        return 1;
    // With --check any --seq is ignored; the casts lose nothing because the ranges accepted above
    // fit an int.
    return checking ? check()
                    : play(static_cast<int>(sequence), speed, static_cast<int>(ticks), static_cast<int>(callbackframe));
}
