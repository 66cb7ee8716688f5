// The camera files of one game: the definitions ("zgamecam.def", in a derby
// "zderbcam.def"), the phase table (".pha") and the ballpark's fly-in
// ("zflyins.bin"); the lookups by name and by anchor id. A file that is
// missing or not whole is refused with a message on the game's log; the
// game is then played with the camera resting on its start view.
#include <algorithm>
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

// A whole camera file through the loader, or null and a message.
uint8_t *loadcamerafile(const char *name, size_t *size)
{
    std::string path = INSTALL_DataPath(name);
    void *block = fileexists(path.c_str()) ? loadfile(path.c_str(), MEM_TOP) : nullptr;
    if (block == nullptr) {
        logmessage(&gamechannel, 0, "CAMERA_LoadData - CANNOT LOAD '%s'\n", name);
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

} // namespace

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
    // At most ten keys are ever stepped through.
    if (out->keyCount > CAMERA_FLYINKEYS)
        out->keyCount = CAMERA_FLYINKEYS;
    if (out->keyCount < 0)
        out->keyCount = 0;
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
    size_t size = 0;
    uint8_t *file = loadcamerafile(name, &size);
    if (file == nullptr)
        return;
    static CAMERADEFSTRUCT decoded[CAMERA_MAXDEFINITIONS];
    int count = 0;
    int ok = CAMERA_ReadDefinitionFile(file, size, decoded, &count);
    freememadr(file);
    if (!ok) {
        logmessage(&gamechannel, 0, "CAMERA_LoadDefinitions - '%s' IS NOT A DEFINITION FILE\n", name);
        return;
    }
    if (!CAMERA_InstallDefinitions(decoded, count)) {
        logmessage(&gamechannel, 0, "CAMERA_LoadDefinitions - NO MEMORY FOR '%s'\n", name);
        return;
    }
    // A file cut at a record's end still reads; the phase table tells
    // whether it holds the definitions the game asks for.
    int32_t high = highestphaseindex();
    if (high >= count)
        logmessage(&gamechannel, 0,
                   "CAMERA_LoadDefinitions - '%s' HOLDS %d DEFINITIONS, THE PHASE TABLE NAMES DEFINITION %d: "
                   "THE MISSING ONES SHOW DEFINITION 0\n",
                   name, count, high);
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
    uint8_t *file = loadcamerafile(phasename, &size);
    if (file == nullptr)
        return;
    int ok = CAMERA_ReadPhaseFile(file, size, &cameraphases);
    freememadr(file);
    if (!ok) {
        logmessage(&gamechannel, 0, "CAMERA_LoadData - '%s' IS NOT A PHASE TABLE\n", phasename);
        return;
    }
    camerastate.dataLoaded = 1;
    CAMERA_LoadDefinitions();
    file = loadcamerafile("zflyins.bin", &size);
    if (file == nullptr)
        return;
    ok = CAMERA_ReadFlyInFile(file, size, gamestate.park, &cameraflyin);
    freememadr(file);
    if (!ok)
        logmessage(&gamechannel, 0, "CAMERA_LoadData - 'zflyins.bin' HOLDS NO FLY-IN FOR PARK %d\n", gamestate.park);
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
