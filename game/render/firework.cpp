// The celebration's fireworks: five bursts over fair territory in turn,
// each a ball of particles with a fading five-step trail, gravity and drag,
// a colour scheme that may flicker, a flash of the whole palette and a
// cheer from the crowd, relaunched when its particles have died. Frozen
// while an instant replay plays; the palette they flash is put back when
// they stop or a replay starts.
#include <cmath>
#include <cstring>

#include "game/audio/sound.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"

// RENDER_DrawFireworks drives everything here, once per drawn frame. The first call launches every
// burst; later ones count each burst's timer down, and once it reaches zero move the burst with
// FIREWORK_Advance, then draw it or, when it has died, launch it again. Bursts share the fireworks
// record, where their flashes add up before being laid over the saved palette. That palette must
// be saved before the first flash and put back through RENDER_RestoreFireworkPalette.
FIREWORKBURSTSTRUCT fireworkbursts[FIREWORK_BURSTS];
FIREWORKSTATESTRUCT fireworks = {};
// Nonzero makes the next draw build the trail colours and launch all bursts afresh; that draw
// clears it.
int32_t fireworksetup = 1;

namespace {

// Fifteen random bits over 32768: from 0 up to, but never reaching, 1.
float uniform(void)
{
    return static_cast<float>(getpresentationrandom() & 0x7FFF) / 32768.0f;
}

// A scheme other than the next burst's.
int pickscheme(int k)
{
    int s;
    do
        s = static_cast<int>(getpresentationrandom() % 5);
    while (s == fireworks.schemes[(k + 1) % FIREWORK_BURSTS]);
    return s;
}

// Row s is the trail step, the column a scheme: red, green, blue, yellow. Each step loses a tenth
// of the full value, so red's strong channel runs from 240 at step 0 to 144 at step 4.
void buildtrailcolours(void)
{
    bool accelerator = acceleratorflag != 0;
    for (int s = 0; s < FIREWORK_TRAIL; s++) {
        int a = static_cast<int>(0.1 * (2400 - 240 * s)), b = static_cast<int>(0.1 * (200 - 20 * s)),
            c = static_cast<int>(0.1 * (1000 - 100 * s)), d = static_cast<int>(0.1 * (2550 - 255 * s));
        const int rgb[4][3] = {{a, b, b}, {b, a, b}, {c, c, d}, {a, a, b}};
        for (int col = 0; col < 4; col++) {
            uint32_t v = static_cast<uint32_t>(rgb[col][0]) << 16 | static_cast<uint32_t>(rgb[col][1]) << 8 |
                         static_cast<uint32_t>(rgb[col][2]);
            fireworks.trail[s][col] = accelerator ? 0xFF000000 | v : rgbcolour(v);
        }
    }
}

// Amounts add up, so bursts going off close together brighten the palette further. Scheme 3,
// yellow, raises red and green; scheme 4, the mixed one, raises all three.
void flash(int scheme, float amount)
{
    if (scheme == 0 || scheme == 3 || scheme == 4)
        fireworks.flash[0] += amount;
    if (scheme == 1 || scheme == 3 || scheme == 4)
        fireworks.flash[1] += amount;
    if (scheme == 2 || scheme == 4)
        fireworks.flash[2] += amount;
}

} // namespace

void FIREWORK_Launch(FIREWORKBURSTSTRUCT *b)
{
    CROWDEVENT_Fireworks();
    float cx = static_cast<float>(-1200 - static_cast<int>(getpresentationrandom() & 0x3FF));
    float cy = static_cast<float>(900 + static_cast<int>(getpresentationrandom() & 0xFF));
    float cz = static_cast<float>(1200 + static_cast<int>(getpresentationrandom() & 0x3FF));
    float base = 14 + 15 * uniform();
    int spread = static_cast<int>(4 + 13 * uniform());
    // Always odd, from 33 to 97; the particle arrays must hold that many.
    b->count = 2 * static_cast<int32_t>(getpresentationrandom() % 33) + 33;
    // Fewer particles are drawn larger: 33 give a size of 12 to 19, 97 give 4 to 11.
    b->size = 400 / b->count + static_cast<int32_t>(getpresentationrandom() & 7);
    b->gravity = 0.07f + 0.06f * uniform();
    b->drag = 0.005f + 0.012f * uniform();
    b->flickerChance = (getpresentationrandom() & 3) != 0 ? 0.0f : 0.1f * uniform();
    b->trailLength = static_cast<int32_t>(getpresentationrandom() % 5) + 2;
    b->trailLength = b->trailLength > FIREWORK_TRAIL ? FIREWORK_TRAIL : b->trailLength;
    b->ringIndex = 0;
    for (int i = 0; i < b->count; i++) {
        float phi = 6.2831853f * uniform();
        // The arc cosine of an even value in -1 to 1 spreads directions evenly over the sphere; an
        // evenly drawn angle would crowd the poles.
        float theta = acosf(2 * uniform() - 1);
        float speed = static_cast<float>(spread) * uniform() + base;
        // Every trail slot starts at the centre, so the first frames draw no positions left from
        // the previous burst.
        for (int e = 0; e < FIREWORK_TRAIL; e++) {
            b->positions[e][i][0] = cx;
            b->positions[e][i][1] = cy;
            b->positions[e][i][2] = cz;
        }
        b->velocities[i][0] = speed * cosf(theta);
        b->velocities[i][1] = speed * sinf(theta) * sinf(phi);
        b->velocities[i][2] = speed * sinf(theta) * cosf(phi);
        b->lives[i] = 64 + static_cast<int32_t>(getpresentationrandom() & 0x3F);
    }
}

// Returns 1 once no particle lives. The ring moves one slot per call, not per tick, so trail steps
// lie one drawn frame apart while the motion itself keeps to ticks.
int FIREWORK_Advance(FIREWORKBURSTSTRUCT *b, int ticks)
{
    int next = (b->ringIndex + 1) % FIREWORK_TRAIL;
    bool alive = false;
    for (int i = 0; i < b->count; i++) {
        if (b->lives[i] == 0)
            continue;
        float *p = b->positions[next][i];
        // The new slot, which held the oldest position, starts from the current one and is then
        // moved on tick by tick.
        memcpy(p, b->positions[b->ringIndex][i], 3 * sizeof(float));
        float *v = b->velocities[i];
        for (int t = 0; t < ticks && b->lives[i] != 0; t++) {
            for (int a = 0; a < 3; a++)
                p[a] += v[a];
            v[0] -= v[0] * b->drag;
            v[1] -= v[1] * b->drag + b->gravity;
            v[2] -= v[2] * b->drag;
            b->lives[i]--;
        }
        alive |= b->lives[i] != 0;
    }
    b->ringIndex = next;
    return alive ? 0 : 1;
}

void FIREWORK_Draw(const SCENEVIEWSTRUCT *view, const FIREWORKBURSTSTRUCT *b, int scheme)
{
    bool accelerator = acceleratorflag != 0;
    int W, H;
    RENDER_ScreenSize(&W, &H);
    if (!accelerator)
        ZONE_OpenRect();
    int32_t points[2 * FIREWORK_PARTICLES];
    float depths[FIREWORK_PARTICLES];
    for (int s = 0; s < b->trailLength; s++) {
        // Adding the ring's length keeps the index from going negative: with five slots, index 1
        // and step 3 give slot 3.
        int e = (b->ringIndex - s + FIREWORK_TRAIL) % FIREWORK_TRAIL;
        VIEW_ProjectVertices(b->count, &b->positions[e][0][0], view, points, depths);
        for (int i = 0; i < b->count; i++) {
            float d = depths[i];
            // A dying particle's trail shortens from its tail: with 2 ticks left only steps 0 and
            // 1 are drawn. The negated test also drops a depth that is not a number.
            if (b->lives[i] <= s || !(d > 3.0f))
                continue;
            uint32_t colour = fireworks.trail[s][scheme == 4 ? i % 4 : scheme];
            float size = static_cast<float>(b->size - 2 * s);
            float fw = size * view->focalX / d, fh = size * view->focalY / d;
            // At least two pixels a side, which also covers small bursts whose size goes negative
            // late in the trail (4 - 8 at step 4).
            int w = static_cast<int>(fw > 2.0f ? fw : 2.0f), h = static_cast<int>(fh > 2.0f ? fh : 2.0f);
            int x = points[2 * i], y = points[2 * i + 1];
            if (accelerator) {
                if (x >= 0 && x + w < W && y >= 0 && y + h < H)
                    DRAW2D_CardFillRect(x, y, w, h, colour);
                continue;
            }
            // The changed rectangle must cover each square, or a still camera would neither show
            // it nor clear it next frame.
            ZONE_GrowRect(x, y);
            ZONE_GrowRect(x + w, y + h);
            fillrect(x, y, w, h, colour);
        }
    }
}

// Does nothing unless a palette is held, so repeated calls are harmless. Clearing the hold makes
// the next draw save the palette anew.
void RENDER_RestoreFireworkPalette(void)
{
    if (!fireworks.paletteheld)
        return;
    setpaletteargb(0, 256, fireworks.palette);
    fireworks.paletteheld = 0;
    fireworks.flash[0] = fireworks.flash[1] = fireworks.flash[2] = 0;
}

void RENDER_DrawFireworks(const SCENEVIEWSTRUCT *view)
{
    // An instant replay freezes the bursts; the flash must not stay on
    // the replay's picture.
    if (gamestate.play.b[PLAY_REPLAY] != 0) {
        RENDER_RestoreFireworkPalette();
        return;
    }
    if (fireworksetup || !fireworks.paletteheld) {
        // Saved only when not held; otherwise a flashed palette could be taken for the plain one.
        if (!fireworks.paletteheld)
            getpalette(0, 256, fireworks.palette);
        fireworks.paletteheld = 1;
        if (fireworksetup) {
            buildtrailcolours();
            static const int firsttimers[FIREWORK_BURSTS] = {0, 30, 90, 30, 90};
            for (int k = 0; k < FIREWORK_BURSTS; k++) {
                fireworks.schemes[k] = pickscheme(k);
                FIREWORK_Launch(&fireworkbursts[k]);
                fireworks.timers[k] = firsttimers[k] + (k == 0 ? 0 : static_cast<int32_t>(getpresentationrandom() & 31));
            }
            fireworksetup = 0;
        }
    }
    // A frame without a logic tick still counts as one.
    int t = gameticks.frameticks > 0 ? gameticks.frameticks : 1;
    for (int k = 0; k < FIREWORK_BURSTS; k++) {
        FIREWORKBURSTSTRUCT *b = &fireworkbursts[k];
        int32_t &timer = fireworks.timers[k];
        timer -= t;
        if (timer <= 0) {
            // The timer keeps falling below zero while the burst flies. The flash comes once, at
            // -6 or just past it: 3, -1, -5, -9 with four ticks a frame. Setting -100 then keeps
            // this test from passing again before the relaunch.
            if (timer > -100 && timer <= -6) {
                timer = -100;
                flash(fireworks.schemes[k], static_cast<float>(b->size));
            }
            if (FIREWORK_Advance(b, t)) {
                fireworks.schemes[k] = pickscheme(k);
                FIREWORK_Launch(b);
                timer = static_cast<int32_t>(getpresentationrandom() & 31);
            } else {
                FIREWORK_Draw(view, b, fireworks.schemes[k]);
            }
        }
        // One roll per tick, so flicker does not depend on the frame rate.
        for (int i = 0; i < t; i++)
            if (uniform() < b->flickerChance)
                fireworks.schemes[k] = static_cast<int>(getpresentationrandom() % 5);
    }
    uint32_t flashed[256];
    // Worked from the saved palette each time, so flashes never build up in the entries
    // themselves.
    for (int i = 0; i < 256; i++)
        flashed[i] = RENDER_FlashEntry(fireworks.palette[i], fireworks.flash);
    setpaletteargb(0, 256, flashed);
    for (float &f : fireworks.flash) {
        // Half a unit fades per tick: a flash of 12 is gone after 24.
        f -= 0.5f * static_cast<float>(t);
        f = f < 0 ? 0 : f;
    }
}

// Adds red, green and blue amounts to an entry and keeps its top byte. The cap at 255 stops a
// bright channel spilling into its neighbour: 250 + 12 gives 255. Amounts must not be negative, as
// only the upper end is limited.
uint32_t RENDER_FlashEntry(uint32_t entry, const float flash[3])
{
    uint32_t out = entry & 0xFF000000;
    for (int c = 0; c < 3; c++) {
        int shift = 16 - 8 * c;
        float v = static_cast<float>((entry >> shift) & 255) + flash[c];
        out |= static_cast<uint32_t>(v > 255.0f ? 255.0f : v) << shift;
    }
    return out;
}
