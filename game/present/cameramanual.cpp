// The two cameras a person steers: the manual replay camera ("Manual Cam"),
// moved over the field with the pause-menu owner's controller and never
// let beyond an outfield wall or below the eye height of a standing man,
// and the keyboard free camera of the hidden code.
#include "game/present/camera.h"
#include "game/records/gamestate.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"
#include "lib/sys/key.h"

CAMERAVIEWSTRUCT cameramanualview = {8192, 63715, 0, 1200, 0, 5461, 4187, 0, 0, 0, 0, 0};

namespace {

// The free camera's own working copy. It is refilled from cameraview on reselect, so flying starts
// from the picture on screen, and then changes only by keys.
CAMERAVIEWSTRUCT freeview;
// Set on the first CAMERA_ManualControl call and not cleared here, so target, distance and zoom
// carry over when the mode is entered again.
bool manualstarted;

// Controller bits of the manual camera.
enum {
    PAD_UP = 1, PAD_DOWN = 2, PAD_RIGHT = 4, PAD_LEFT = 8,
    PAD_SLOW = 0x200, PAD_ROTATE = 0x400, PAD_DISTANCE = 0x2000,
};
// Keys of the free camera: "1" fine steps, "2" turn, "3"/"4" up and down,
// "5"/"6" wider and narrower, the arrows.
enum {
    KEY_FINE = 2, KEY_TURN = 3, KEY_RAISE = 4, KEY_LOWER = 5, KEY_WIDER = 6, KEY_NARROWER = 7,
    KEY_UP = 0x48, KEY_DOWN = 0x50, KEY_LEFT = 0x4B, KEY_RIGHT = 0x4D,
};

enum { MANUAL_FOLLOWRANGE = 75, MANUAL_LOWESTEYE = 80 };

const int32_t homeplate[3] = {0, 0, 0};

// A point counts as beyond the wall when the straight line to it from home plate meets one; the
// normal and hit point are not needed.
bool crosseswall(const int32_t to[3])
{
    int32_t normal[3], hit[3];
    return WALL_FindHit(homeplate, to, normal, hit) != 0;
}

int32_t flatdistance(const int32_t a[3], const int32_t b[3])
{
    return length2d(a[0] - b[0], a[2] - b[2]);
}

// The player nearest the target, when within reach.
const int32_t *nearestplayer(const int32_t target[3])
{
    // The result points into gamestate.actors, not at a copy, so a caller that keeps it sees the
    // player's later moves. On equal distances the earlier actor wins, and the reach is exclusive:
    // 74 follows, 75 does not.
    const int32_t *best = nullptr;
    int32_t bestdistance = 0;
    for (ACTORSTRUCT &a : gamestate.actors) {
        int32_t d = flatdistance(a.position, target);
        if (best == nullptr || d < bestdistance) {
            best = a.position;
            bestdistance = d;
        }
    }
    return best != nullptr && bestdistance < MANUAL_FOLLOWRANGE ? best : nullptr;
}

uint16_t ownerbuttons(void)
{
    int slot = PAUSEMENU_GetOwnerSlot();
    if (slot < 0 || slot >= GAME_CONTROLSLOTS)
        return 0;
    const CONTROLSLOTSTRUCT &s = gamestate.slots[slot];
    // A button counts only once it is held and no longer newly pressed: current 5 with newpressed
    // 4 gives 1.
    return static_cast<uint16_t>(s.current & ~s.newpressed);
}

} // namespace

void CAMERA_ResetManualCamera(void)
{
    CAMERASTRUCT &s = camerastate;
    s.manualTarget[0] = -1440;
    s.manualTarget[1] = 0;
    s.manualTarget[2] = 1440;
    s.manualFollow = nullptr;
    s.manualDistance = 800;
    s.manualZoom = 57344; // 0.875
}

void CAMERA_ManualControl(void)
{
    CAMERASTRUCT &s = camerastate;
    // This must come before the first step, which needs a target, distance and zoom to work from.
    if (!manualstarted) {
        manualstarted = true;
        CAMERA_ResetManualCamera();
        s.reselect = 1;
    }
    if (gamestate.play.b[PLAY_REPLAY] == 0) {
        CAMERA_SetMode(CAMMODE_IDLE);
        return;
    }
    if (s.freeCamera || PAUSEMENU_IsOpen())
        return;
    CAMERA_ManualStep(ownerbuttons());
}

void CAMERA_ManualStep(uint16_t held)
{
    CAMERASTRUCT &s = camerastate;
    CAMERAVIEWSTRUCT &v = cameramanualview;
    // Taken before anything moves, so that a step ending in a forbidden place can be undone below.
    const CAMERAVIEWSTRUCT saved = v;
    int32_t savedtarget[3] = {s.manualTarget[0], s.manualTarget[1], s.manualTarget[2]};
    int32_t saveddistance = s.manualDistance;
    if (s.reselect) {
        CAMERA_CopyView(&v);
        s.reselect = 0;
    }
    bool rotate = (held & PAD_ROTATE) != 0, distance = (held & PAD_DISTANCE) != 0, slow = (held & PAD_SLOW) != 0;
    int32_t *t = s.manualTarget;

    // Turning or changing distance without a followed player leaves the target alone. With one,
    // the target first returns to his position, so a move starts from where he is now.
    if (!((rotate || distance) && s.manualFollow == nullptr)) {
        if (s.manualFollow != nullptr)
            for (int k = 0; k < 3; k++)
                t[k] = s.manualFollow[k];
        // A normal step of 80 exceeds the follow range of 75 and so breaks away from a player. A
        // slow step of 20 stays within it, and the target snaps back to him below.
        int32_t step = slow ? 20 : 80;
        if (!rotate && !distance) {
            // Moves are relative to the heading, where 65536 is a full turn. At heading 0, up adds
            // 80 to z; at 8192 (45 degrees) it takes about 56 from x and adds about 56 to z,
            // towards centre field.
            int32_t sh = sin16(v.heading), ch = cos16(v.heading);
            int32_t ss = BALL_Mul(step, sh), sc = BALL_Mul(step, ch);
            if (held & PAD_UP) {
                t[0] -= ss;
                t[2] += sc;
            }
            if (held & PAD_DOWN) {
                t[0] += ss;
                t[2] -= sc;
            }
            if (held & PAD_LEFT) {
                t[0] -= sc;
                t[2] -= ss;
            }
            if (held & PAD_RIGHT) {
                t[0] += sc;
                t[2] += ss;
            }
            // The field lies towards negative x and positive z, so these two limits keep the
            // target from going more than 80 units behind home plate's lines.
            if (t[0] > 80)
                t[0] = 80;
            if (t[2] < -80)
                t[2] = -80;
            if (crosseswall(t)) {
                for (int k = 0; k < 3; k++)
                    t[k] = savedtarget[k];
            } else {
                s.manualFollow = nearestplayer(t);
            }
        }
    }
    if (rotate) {
        int32_t turn = slow ? 128 : 512;
        if (held & PAD_UP)
            v.pitch -= turn;
        if (held & PAD_DOWN)
            v.pitch += turn;
        if (held & PAD_LEFT)
            v.heading -= turn;
        if (held & PAD_RIGHT)
            v.heading += turn;
        // Only the low end is limited here. At the other end the pitch wraps past 65535 to a small
        // angle, sin16(-pitch) turns negative, the eye drops under its lowest height and the step
        // is undone.
        if (v.pitch < 46422)
            v.pitch = 46422;
    }
    if (distance) {
        int32_t step = slow ? 20 : 80, zoomstep = slow ? 819 : 3276;
        if (held & PAD_UP)
            s.manualDistance -= step;
        if (held & PAD_DOWN)
            s.manualDistance += step;
        if (held & PAD_LEFT)
            s.manualZoom -= zoomstep;
        if (held & PAD_RIGHT)
            s.manualZoom += zoomstep;
        s.manualDistance = s.manualDistance < 320 ? 320 : s.manualDistance > 2080 ? 2080 : s.manualDistance;
        // With 65536 as 1.0, zoom stays between about 0.2 and 1.5, which scales the horizontal
        // angle of 5461 to between about 1092 and 8191.
        s.manualZoom = s.manualZoom < 13107 ? 13107 : s.manualZoom > 98304 ? 98304 : s.manualZoom;
    }

    const int32_t *base = t;
    // Read again because the move above may just have picked a player or let him go.
    if (s.manualFollow != nullptr) {
        for (int k = 0; k < 3; k++)
            t[k] = s.manualFollow[k];
        base = s.manualFollow;
    }
    v.fovH = BALL_Mul(s.manualZoom, 5461);
    v.fovV = BALL_Mul(s.manualZoom, 4187);
    v.pitch &= 0xFFFF;
    v.heading &= 0xFFFF;
    // The eye sits on a sphere around the base point, and r is its distance over the ground. Pitch
    // 63715 (about 10 degrees below a full turn) at distance 800 gives r about 787 and eye height
    // about 138 + 80 = 218.
    int32_t r = BALL_Mul(cos16(v.pitch), s.manualDistance);
    v.eyeX = base[0] + BALL_Mul(sin16(v.heading), r);
    v.eyeY = BALL_Mul(sin16(-v.pitch), s.manualDistance) + MANUAL_LOWESTEYE;
    v.eyeZ = base[2] - BALL_Mul(cos16(v.heading), r);

    bool followended = false;
    const int32_t eye[3] = {v.eyeX, v.eyeY, v.eyeZ};
    // The eye is tested as well as the target, since turning or backing away can carry it over a
    // wall while the target stays put.
    if (crosseswall(eye) || v.eyeY < MANUAL_LOWESTEYE) {
        v = saved;
        for (int k = 0; k < 3; k++)
            t[k] = savedtarget[k];
        s.manualDistance = saveddistance;
        // The player may have run on while the camera was held back. Once he is over 75 units from
        // the restored target he is dropped, otherwise the next step would pull the target to him
        // again.
        if (s.manualFollow != nullptr && flatdistance(s.manualFollow, t) > MANUAL_FOLLOWRANGE) {
            s.manualFollow = nullptr;
            followended = true;
        }
    }
    // A followed player moves the view without any button, so it is passed on then too, except in
    // the frame that drops him.
    if (held != 0 || (s.manualFollow != nullptr && !followended))
        CAMERA_CopyView(&v);
}

void CAMERA_ToggleFreeCamera(void)
{
    camerastate.freeCamera ^= 1;
}

void CAMERA_DebugFreeCamera(void)
{
    CAMERASTRUCT &s = camerastate;
    if (!s.freeCamera) {
        CAMERA_SetMode(CAMMODE_IDLE);
        return;
    }
    if (s.reselect) {
        freeview = cameraview;
        s.reselect = 0;
    }
    // Keys wait until a running blend has finished; progress is -1 when there is none.
    if (CAMERA_GetBlendProgress() >= 0 || PAUSEMENU_IsOpen())
        return;
    bool fine = keystate(KEY_FINE) != 0;
    int32_t turn = fine ? 64 : 512, move = fine ? 16 : 64, widen = fine ? 2 : 20;
    CAMERAVIEWSTRUCT &v = freeview;
    const CAMERAVIEWSTRUCT before = v;
    if (keystate(KEY_TURN)) {
        if (keystate(KEY_RIGHT))
            v.heading += turn;
        if (keystate(KEY_LEFT))
            v.heading -= turn;
        if (keystate(KEY_DOWN))
            v.pitch += turn;
        if (keystate(KEY_UP))
            v.pitch -= turn;
        v.heading &= 0xFFFF;
        v.pitch &= 0xFFFF;
    } else {
        // The same heading arithmetic as the manual camera, but applied to the eye itself, with no
        // wall or height limit.
        int32_t sh = sin16(v.heading), ch = cos16(v.heading);
        int32_t ms = BALL_Mul(move, sh), mc = BALL_Mul(move, ch);
        if (keystate(KEY_RIGHT)) {
            v.eyeX += mc;
            v.eyeZ += ms;
        }
        if (keystate(KEY_LEFT)) {
            v.eyeX -= mc;
            v.eyeZ -= ms;
        }
        if (keystate(KEY_DOWN)) {
            v.eyeX += ms;
            v.eyeZ -= mc;
        }
        if (keystate(KEY_UP)) {
            v.eyeX -= ms;
            v.eyeZ += mc;
        }
    }
    if (keystate(KEY_NARROWER))
        v.fovH -= widen;
    if (keystate(KEY_WIDER))
        v.fovH += widen;
    v.fovH = v.fovH < 1000 ? 1000 : v.fovH > 20000 ? 20000 : v.fovH;
    // The vertical angle is derived from the limited horizontal one to keep the picture's
    // proportions: 1000 gives 766, 20000 gives 15334.
    v.fovV = v.fovH * 4187 / 5461;
    if (keystate(KEY_LOWER))
        v.eyeY -= move;
    if (keystate(KEY_RAISE))
        v.eyeY += move;
    // fovV is not compared because it follows from fovH.
    bool changed = v.heading != before.heading || v.pitch != before.pitch || v.eyeX != before.eyeX ||
                   v.eyeY != before.eyeY || v.eyeZ != before.eyeZ || v.fovH != before.fovH;
    if (changed)
        CAMERA_CopyView(&v);
}
