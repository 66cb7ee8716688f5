// The camera files of one game: the definitions ("zgamecam.def", in a derby
// "zderbcam.def"), the phase table (".pha") and the ballpark's fly-in
// ("zflyins.bin"); the lookups by name and by anchor id. A file that is
// missing, not whole, or holds words the camera cannot use is refused with
// one message on the game's log naming it and what the game does instead:
// without a phase table there is no camera data at all and the game is
// seen from the start view above home plate; without definitions no shot
// moves the view after the opening; without a fly-in the game opens
// without one.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/present/camera.h"
#include "game/records/gamerecords.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

CAMERADEFSTRUCT *cameradefinitions[CAMERA_MAXDEFINITIONS + 1];
CAMERAPHASESTRUCT cameraphases;
FLYINSTRUCT cameraflyin;
int32_t cameraballground[3];
ACTORSTRUCT *camerafollowed;

static_assert(sizeof(CAMERADEFSTRUCT) == CAMERA_RECORDBYTES, "a definition is one file record");
static_assert(offsetof(CAMERADEFSTRUCT, zoom) == 252 && offsetof(CAMERADEFSTRUCT, name) == 256,
              "the definition's fields stand at their file offsets");
static_assert(offsetof(FIELDPOINTSTRUCT, waiting) == 37 * 4, "the field-point table is dwords in file order");
static_assert(sizeof(FLYINSTRUCT) == CAMERA_FLYINBYTES, "a fly-in is one file record");

namespace {

CAMERADEFSTRUCT *defblock; // "zgamecam.deg"
int defcount;

// The memory pool goes away: the block goes with it and the next game
// loads the files again.
void forgetdefinitions(void)
{
    if (defblock != nullptr)
        freememadr(defblock);
    defblock = nullptr;
    defcount = 0;
    memset(cameradefinitions, 0, sizeof cameradefinitions);
    camerastate.dataLoaded = 0;
    camerastate.activeDefinition = nullptr;
    camerastate.replaySpecialDefinition = nullptr;
}

int32_t get32(const uint8_t *p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The record's 64 dwords in field order, then its name, NUL-terminated
// whatever the file holds.
void readdefinition(const uint8_t *p, CAMERADEFSTRUCT *d)
{
    int32_t words[64];
    for (int i = 0; i < 64; i++)
        words[i] = get32(p + 4 * i);
    memcpy(d, words, sizeof words);
    memcpy(d->name, p + 256, sizeof d->name);
    d->name[sizeof d->name - 1] = 0;
}

void readview(const uint8_t *p, CAMERAVIEWSTRUCT *v)
{
    int32_t *f[12] = {&v->heading,      &v->pitch,      &v->eyeX,   &v->eyeY,   &v->eyeZ,   &v->fovH,
                      &v->fovV,         &v->headingSpeed, &v->pitchSpeed, &v->speedX, &v->speedY, &v->speedZ};
    for (int i = 0; i < 12; i++)
        *f[i] = get32(p + 4 * i);
}

bool derbyfiles(void)
{
    return gamestate.play.b[PLAY_DERBY] == 1;
}

// What the game does without each file, for its message.
const char *const WITHOUTPHASES = "NO CAMERAS, THE GAME IS SEEN FROM ABOVE HOME PLATE";
const char *const WITHOUTDEFINITIONS = "NO CAMERA SHOTS, THE VIEW STAYS WHERE THE GAME OPENS";
const char *const WITHOUTFLYIN = "THE GAME OPENS WITHOUT A FLY-IN";

// A whole camera file through the loader, or null and a message.
uint8_t *loadcamerafile(const char *function, const char *name, const char *without, size_t *size)
{
    std::string path = INSTALL_DataPath(name);
    void *block = fileexists(path.c_str()) ? loadfile(path.c_str(), MEM_TOP) : nullptr;
    if (block == nullptr) {
        logmessage(&gamechannel, 0, "%s - CANNOT LOAD '%s': %s\n", function, name, without);
        return nullptr;
    }
    *size = static_cast<size_t>(memblocksize(block));
    return static_cast<uint8_t *>(block);
}

// The highest definition index the phase table names: its rows' choices
// and its two television lists (their counts held to the lists' room).
int32_t highestphaseindex(void)
{
    const int32_t *w = cameraphases.words;
    int32_t high = 0;
    for (int row = 0; row < CAMERA_PHASEROWS; row++)
        for (int choice = 0; choice < CAMERA_PHASECHOICES; choice++)
            high = std::max(high, w[1 + 11 * row + choice]);
    const int lists[2][3] = {{TV_BREAKCOUNT, TV_BREAKLIST, TV_BREAKMAX}, {TV_ROWCOUNT, TV_ROWLIST, TV_ROWMAX}};
    for (const auto &l : lists) {
        int n = std::clamp(w[l[0]], 0, l[2]);
        for (int i = 0; i < n; i++)
            high = std::max(high, w[l[1] + i]);
    }
    return high;
}

// A word within [lo, hi], or false with it described in why.
bool inrange(char *why, size_t size, const char *what, int32_t v, int64_t lo, int64_t hi)
{
    if (v >= lo && v <= hi)
        return true;
    if (why != nullptr && size > 0)
        snprintf(why, size, "%s %d", what, v);
    return false;
}

// A pair of limits whose lower one is not above the upper.
bool ordered(char *why, size_t size, const char *what, int32_t lo, int32_t hi)
{
    if (lo <= hi)
        return true;
    if (why != nullptr && size > 0)
        snprintf(why, size, "%s %d TO %d", what, lo, hi);
    return false;
}

// Whether a point lies within the far plane's reach of home plate.
bool apoint(char *why, size_t size, const char *what, const int32_t p[3])
{
    for (int k = 0; k < 3; k++)
        if (!inrange(why, size, what, p[k], -CAMERA_FARTHEST, CAMERA_FARTHEST))
            return false;
    return true;
}

// Damping modes that move an axis (spring or limited), and those of them
// whose acceleration is limited too.
bool damps(int32_t mode)
{
    return mode >= 1 && mode <= 4;
}
bool limited(int32_t mode)
{
    return mode == 2 || mode == 4;
}

} // namespace

int CAMERA_CheckDefinition(const CAMERADEFSTRUCT *d, char *why, size_t size)
{
    auto in = [&](const char *what, int32_t v, int64_t lo, int64_t hi) { return inrange(why, size, what, v, lo, hi); };
    // The words every definition reads: its kinds, anchors, modes,
    // switches, blend rate and eye values.
    for (int k = 0; k < 3; k++)
        if (!in("EYE KIND", d->eyeKind[k], 0, 9) || !in("POSITION DAMPING", d->positionDamping[k], 0, 4) ||
            !in("EYE VALUE", d->eyeValue[k], -CAMERA_FARTHEST, CAMERA_FARTHEST))
            return 0;
    if (!in("HEADING KIND", d->headingKind, 0, 12) || !in("PITCH KIND", d->pitchKind, 0, 12) ||
        !in("BASE ANCHOR", d->baseAnchor, 0, CAMERA_ANCHORS - 1) ||
        !in("AIM ANCHOR", d->aimAnchor, 0, CAMERA_ANCHORS - 1) ||
        !in("SECOND AIM ANCHOR", d->aimAnchor2, 0, CAMERA_ANCHORS - 1) ||
        !in("ANGLE DAMPING", d->angleDamping[0], 0, 4) || !in("ANGLE DAMPING", d->angleDamping[1], 0, 4) ||
        !in("POSITION BLEND", d->positionBlend, 0, 1) || !in("ANGLE BLEND", d->angleBlend, 0, 1))
        return 0;
    // A rate of 0 never moves a blend on: the view would stay where the
    // blend started until some cut, the rate would stay with the camera
    // for the shots that keep it, and the derby's end, which waits for the
    // last blend, would never come.
    if (d->blendRate != -1 && !in("BLEND RATE", d->blendRate, 1, CAMERA_MAXBLENDRATE))
        return 0;
    // The eye region: its heights in order, its corner a distance.
    if (!ordered(why, size, "HEIGHT LIMITS", d->limitMinY, d->limitMaxY) ||
        !in("CORNER RADIUS", d->cornerRadius, 0, CAMERA_FARTHEST) ||
        !in("CORNER DEPTH", d->cornerDepth, 0, CAMERA_FARTHEST))
        return 0;

    // What the kinds read: the fraction of kinds 3, 4 and 8; the fixed base
    // point of kinds 4 to 9 without a base anchor, and of kind 7 always.
    bool base = false;
    for (int k = 0; k < 3; k++) {
        int32_t kind = d->eyeKind[k];
        if ((kind == 3 || kind == 4 || kind == 8) &&
            !in("EYE FRACTION", d->eyeFraction[k], -CAMERA_MAXFRACTION, CAMERA_MAXFRACTION))
            return 0;
        base = base || (kind >= 4 && d->baseAnchor == 0) || kind == 7;
    }
    if (base && !apoint(why, size, "BASE POINT", d->basePoint))
        return 0;
    // The aim point: a point (kind 1), an offset (5 and 10), framing sizes
    // and distances (7 to 10).
    auto aims = [](int32_t kind, bool heading) {
        return kind == 1 || kind == 5 || kind == 10 || (heading && kind >= 7 && kind <= 9);
    };
    if ((aims(d->headingKind, true) || aims(d->pitchKind, false)) && !apoint(why, size, "AIM POINT", d->aimPoint))
        return 0;
    // The zoom, except where the field of view frames by the aim point's
    // sizes alone.
    int32_t hk = d->headingKind;
    if (hk != 7 && hk != 9 && hk != 10 && !in("ZOOM", d->zoom, CAMERA_MINZOOM, CAMERA_MAXZOOM))
        return 0;

    // The limits of the axes that damp. Eyes of kinds 2 and 4 jump on x
    // and z whatever their mode.
    for (int k = 0; k < 3; k++) {
        int32_t mode = d->positionDamping[k];
        if (!damps(mode) || (k != 1 && (d->eyeKind[k] == 2 || d->eyeKind[k] == 4)))
            continue;
        if (!ordered(why, size, "POSITION SPEED LIMITS", d->positionSpeedMin[k], d->positionSpeedMax[k]) ||
            (limited(mode) &&
             !ordered(why, size, "POSITION ACCELERATION LIMITS", d->positionAccelMin[k], d->positionAccelMax[k])))
            return 0;
    }
    for (int k = 0; k < 2; k++) {
        int32_t mode = d->angleDamping[k];
        if (!damps(mode))
            continue;
        if (!ordered(why, size, "ANGLE SPEED LIMITS", d->angleSpeedMin[k], d->angleSpeedMax[k]) ||
            (limited(mode) &&
             !ordered(why, size, "ANGLE ACCELERATION LIMITS", d->angleAccelMin[k], d->angleAccelMax[k])))
            return 0;
    }
    return 1;
}

int CAMERA_CheckPhases(const CAMERAPHASESTRUCT *p, char *why, size_t size)
{
    const int32_t *w = p->words;
    const int32_t last = CAMERA_MAXDEFINITIONS - 1; // no definition file holds more
    for (int row = 0; row < CAMERA_PHASEROWS; row++)
        for (int choice = 0; choice < CAMERA_PHASECHOICES; choice++) {
            int32_t index = w[1 + 11 * row + choice];
            if (index < 0 || index > last) {
                if (why != nullptr && size > 0)
                    snprintf(why, size, "ROW %d, VIEW %d NAMES DEFINITION %d", row, choice, index);
                return 0;
            }
        }
    const struct {
        const char *what;
        int count, list, most;
    } lists[2] = {{"BREAK CAMERA", TV_BREAKCOUNT, TV_BREAKLIST, TV_BREAKMAX},
                  {"TELEVISION ROW", TV_ROWCOUNT, TV_ROWLIST, TV_ROWMAX}};
    for (const auto &l : lists) {
        char what[32];
        snprintf(what, sizeof what, "%s COUNT", l.what);
        if (!inrange(why, size, what, w[l.count], 0, l.most))
            return 0;
        for (int i = 0; i < w[l.count]; i++) {
            int32_t index = w[l.list + i];
            if (index < 0 || index > last) {
                if (why != nullptr && size > 0)
                    snprintf(why, size, "%s %d NAMES DEFINITION %d", l.what, i, index);
                return 0;
            }
        }
    }
    return 1;
}

int CAMERA_CheckFlyIn(const FLYINSTRUCT *f, char *why, size_t size)
{
    if (!inrange(why, size, "KEY COUNT", f->keyCount, 0, CAMERA_FLYINKEYS))
        return 0;
    // The zoom sets every key's fields of view; the speed carries the view
    // from one key to the next, its slopes the tangents at both ends.
    if (f->keyCount >= 1 && !inrange(why, size, "ZOOM", f->zoom, CAMERA_MINZOOM, CAMERA_MAXZOOM))
        return 0;
    if (f->keyCount >= 2 && !inrange(why, size, "SPEED", f->speed, 0, CAMERA_MAXBLENDRATE))
        return 0;
    for (int k = 0; k < f->keyCount; k++) {
        const CAMERAVIEWSTRUCT &v = f->keys[k];
        char what[32];
        snprintf(what, sizeof what, "KEY %d EYE", k);
        const int32_t eye[3] = {v.eyeX, v.eyeY, v.eyeZ};
        if (!apoint(why, size, what, eye))
            return 0;
        if (f->keyCount < 2)
            continue;
        snprintf(what, sizeof what, "KEY %d SLOPE", k);
        const int32_t slope[3] = {v.speedX, v.speedY, v.speedZ};
        if (!apoint(why, size, what, slope) || !inrange(why, size, what, v.headingSpeed, -65536, 65536) ||
            !inrange(why, size, what, v.pitchSpeed, -65536, 65536))
            return 0;
    }
    return 1;
}

int CAMERA_ReadDefinitionFile(const uint8_t *bytes, size_t size, CAMERADEFSTRUCT *out, int *count)
{
    *count = 0;
    if (bytes == nullptr || size % CAMERA_RECORDBYTES != 0)
        return 0;
    size_t records = size / CAMERA_RECORDBYTES;
    // The header record and at least one definition; no more than the
    // pointer table holds.
    if (records < 2 || records - 1 > CAMERA_MAXDEFINITIONS)
        return 0;
    for (size_t i = 1; i < records; i++)
        readdefinition(bytes + i * CAMERA_RECORDBYTES, &out[i - 1]);
    *count = static_cast<int>(records - 1);
    return 1;
}

int CAMERA_ReadPhaseFile(const uint8_t *bytes, size_t size, CAMERAPHASESTRUCT *out)
{
    if (bytes == nullptr || size != CAMERA_PHASEBYTES)
        return 0;
    for (int i = 0; i < CAMERA_PHASEWORDS; i++)
        out->words[i] = get32(bytes + 4 * i);
    return 1;
}

int CAMERA_ReadFlyInFile(const uint8_t *bytes, size_t size, int park, FLYINSTRUCT *out)
{
    if (bytes == nullptr || park < 0 || size / CAMERA_FLYINBYTES <= static_cast<size_t>(park))
        return 0;
    const uint8_t *p = bytes + static_cast<size_t>(park) * CAMERA_FLYINBYTES;
    out->keyCount = get32(p);
    out->speed = get32(p + 4);
    out->zoom = get32(p + 8);
    for (int k = 0; k < CAMERA_FLYINKEYS; k++)
        readview(p + 12 + 48 * k, &out->keys[k]);
    return 1;
}

int CAMERA_InstallDefinitions(const CAMERADEFSTRUCT *defs, int count)
{
    if (defblock != nullptr)
        freememadr(defblock);
    defblock = nullptr;
    defcount = 0;
    memset(cameradefinitions, 0, sizeof cameradefinitions);
    if (count < 1 || count > CAMERA_MAXDEFINITIONS)
        return 0;
    defblock = static_cast<CAMERADEFSTRUCT *>(
        reservememadr("zgamecam.deg", static_cast<int32_t>(count * sizeof(CAMERADEFSTRUCT)), 0));
    if (defblock == nullptr)
        return 0;
    addmemexithook(forgetdefinitions);
    memcpy(defblock, defs, count * sizeof(CAMERADEFSTRUCT));
    for (int i = 0; i < count; i++)
        cameradefinitions[i] = &defblock[i];
    defcount = count;
    return 1;
}

void CAMERA_LoadDefinitions(void)
{
    const char *name = derbyfiles() ? "zderbcam.def" : "zgamecam.def";
    const char *phasename = derbyfiles() ? "zderbcam.pha" : "zgamecam.pha";
    size_t size = 0;
    uint8_t *file = loadcamerafile("CAMERA_LoadDefinitions", name, WITHOUTDEFINITIONS, &size);
    if (file == nullptr)
        return;
    static CAMERADEFSTRUCT decoded[CAMERA_MAXDEFINITIONS];
    int count = 0;
    int ok = CAMERA_ReadDefinitionFile(file, size, decoded, &count);
    freememadr(file);
    if (!ok) {
        logmessage(&gamechannel, 0,
                   "CAMERA_LoadDefinitions - '%s' IS DAMAGED (%zu BYTES, NOT A HEADER AND 1 TO %d RECORDS OF %d): %s\n",
                   name, size, CAMERA_MAXDEFINITIONS, CAMERA_RECORDBYTES, WITHOUTDEFINITIONS);
        return;
    }
    // One word the camera cannot use and the file is taken for damaged:
    // a shot drawn from it would show anything, or nothing.
    for (int i = 0; i < count; i++) {
        char why[80];
        if (!CAMERA_CheckDefinition(&decoded[i], why, sizeof why)) {
            logmessage(&gamechannel, 0, "CAMERA_LoadDefinitions - '%s' IS DAMAGED (DEFINITION %d OF %d: %s): %s\n",
                       name, i, count, why, WITHOUTDEFINITIONS);
            return;
        }
    }
    if (!CAMERA_InstallDefinitions(decoded, count)) {
        logmessage(&gamechannel, 0, "CAMERA_LoadDefinitions - NO MEMORY FOR '%s': %s\n", name, WITHOUTDEFINITIONS);
        return;
    }
    // A file cut at a record's end still reads; the phase table tells
    // whether it holds the definitions the game asks for.
    int32_t high = highestphaseindex();
    if (high >= count)
        logmessage(&gamechannel, 0,
                   "CAMERA_LoadDefinitions - '%s' HOLDS %d DEFINITIONS, '%s' NAMES DEFINITION %d: "
                   "THE MISSING ONES SHOW DEFINITION 0\n",
                   name, count, phasename, high);
}

void CAMERA_LoadData(void)
{
    if (camerastate.dataLoaded)
        return;
    // Nothing of the last game's files stays when this game's are refused.
    memset(&cameraphases, 0, sizeof cameraphases);
    memset(&cameraflyin, 0, sizeof cameraflyin);
    const char *phasename = derbyfiles() ? "zderbcam.pha" : "zgamecam.pha";
    size_t size = 0;
    uint8_t *file = loadcamerafile("CAMERA_LoadData", phasename, WITHOUTPHASES, &size);
    if (file == nullptr)
        return;
    int ok = CAMERA_ReadPhaseFile(file, size, &cameraphases);
    freememadr(file);
    char why[80];
    if (!ok) {
        logmessage(&gamechannel, 0, "CAMERA_LoadData - '%s' IS DAMAGED (%zu BYTES, NOT %d): %s\n", phasename, size,
                   CAMERA_PHASEBYTES, WITHOUTPHASES);
        return;
    }
    if (!CAMERA_CheckPhases(&cameraphases, why, sizeof why)) {
        logmessage(&gamechannel, 0, "CAMERA_LoadData - '%s' IS DAMAGED (%s): %s\n", phasename, why, WITHOUTPHASES);
        memset(&cameraphases, 0, sizeof cameraphases);
        return;
    }
    camerastate.dataLoaded = 1;
    CAMERA_LoadDefinitions();
    file = loadcamerafile("CAMERA_LoadData", "zflyins.bin", WITHOUTFLYIN, &size);
    if (file == nullptr)
        return;
    ok = CAMERA_ReadFlyInFile(file, size, gamestate.park, &cameraflyin);
    freememadr(file);
    if (!ok) {
        logmessage(&gamechannel, 0,
                   "CAMERA_LoadData - 'zflyins.bin' IS DAMAGED (%zu BYTES, NO RECORD FOR PARK %d): %s\n", size,
                   gamestate.park, WITHOUTFLYIN);
        memset(&cameraflyin, 0, sizeof cameraflyin);
    } else if (!CAMERA_CheckFlyIn(&cameraflyin, why, sizeof why)) {
        logmessage(&gamechannel, 0, "CAMERA_LoadData - 'zflyins.bin' IS DAMAGED (PARK %d: %s): %s\n", gamestate.park,
                   why, WITHOUTFLYIN);
        memset(&cameraflyin, 0, sizeof cameraflyin);
    }
}

void CAMERA_FreeDefinitions(void)
{
    forgetdefinitions();
}

int CAMERA_DefinitionCount(void)
{
    return defcount;
}

int CAMERA_FindDefinition(const char *name)
{
    for (int i = 0; i < defcount; i++)
        if (strcmp(cameradefinitions[i]->name, name) == 0)
            return i;
    return -1;
}

CAMERADEFSTRUCT *CAMERA_DefinitionAt(int index)
{
    if (defcount == 0)
        return nullptr;
    if (index < 0 || index >= defcount)
        index = 0;
    return cameradefinitions[index];
}

CAMERADEFSTRUCT *CAMERA_NamedDefinition(const char *name)
{
    return CAMERA_DefinitionAt(CAMERA_FindDefinition(name));
}

int CAMERA_AnchorIsPlayer(int id)
{
    return (id >= 4 && id <= 20) || id == 23 || id == 24 || id == 26;
}

ACTORSTRUCT *CAMERA_AnchorPlayer(int id)
{
    GAMESTATESTRUCT &g = gamestate;
    switch (id) {
    case 4: return g.holder;
    case 5: return g.pitcher;
    case 6: return g.batter;
    case 7: return g.catcher;
    case 8: return g.firstbase;
    case 9: return g.secondbase;
    case 10: return g.thirdbase;
    case 11: return g.leftfield;
    case 12: return g.centrefield;
    case 13: return g.rightfield;
    case 14: return g.receiver;
    case 15: return g.thrower;
    case 16: return g.ondeck;
    case 17: return g.nearest[0];
    case 18: return g.nearest[1];
    case 19: return g.nearest[2];
    case 20: return g.lastthrower;
    case 23: return camerafollowed;
    case 26: return g.slots[0].actor;
    default: return nullptr; // 24: the spare pointer, never set
    }
}

int32_t *CAMERA_GetAnchorPoint(int id, int32_t out[3])
{
    static const int32_t unsetpoint[3] = {0, 0, 0};
    const BALLSTRUCT &ball = gamestate.ball;
    const int32_t *point = nullptr;
    switch (id) {
    case 1: point = ball.position; break;
    case 2: point = ball.targetPoint; break;
    // The ball record's point after the track point, which the game never
    // sets: always the origin.
    case 3: point = unsetpoint; break;
    case 21: point = cameraballground; break;
    case 22: point = ball.trackPoint; break;
    // Three dwords of the field-point table from its dword 38, whichever
    // entries they straddle.
    case 25: point = reinterpret_cast<const int32_t *>(&gamestate.fieldpoints) + 38; break;
    default:
        if (!CAMERA_AnchorIsPlayer(id))
            return nullptr;
        ACTORSTRUCT *player = CAMERA_AnchorPlayer(id);
        if (player == nullptr)
            return nullptr;
        point = player->position;
    }
    for (int k = 0; k < 3; k++)
        out[k] = point[k];
    return out;
}
