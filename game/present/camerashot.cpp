// The shots beside the view choices: scripted shots the game asks for by
// number at its dramatic moments, the Locked camera, which switches
// between fixed cameras as the ball moves from zone to zone, and the television
// cameras of manager games and of the breaks between plays.
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/fielding.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/random.h"

namespace {

const char *const shotnames[CAMERA_SHOTS + 1] = {
    nullptr,          "Pick1st",       "pickoff1stb",   "Pick2nd",        "Pick3rd",      "Close1st",
    "close1stSS2nd",  "close1stbunt",  "Close2nd",      "outfieldright",  "outfieldcenter", "outfieldleft",
    "Close3rd",       "throw3left",    "throw3center",  "throw3right",    "closehomeleft", "CloseHome",
    "Strikeout B",    "Strikeout",     "Homerun",       "Walk1st",        "WalkHome",     "pitchercam",
    "BatterHome",     "BatterHome2",   "BatterAway",    "BatterAway2",    "DerbyHRLeft",  "DerbyHRCenter",
    "DerbyHRRight",
};

const char *const lockednames[7] = {
    "InfieldLocked",  "LeftfieldLocked", "CenterfieldLocked", "RightfieldLocked",
    "FoulleftLocked", "FoulbackLocked",  "FoulrightLocked",
};

int32_t cues[CAMERA_CUES];

// The television state: the situation shown, the one waiting, the hold
// before a cut (-1 idle) and the definition last applied.
int tvsituation = -1, tvpending = -1, tvhold;
CAMERADEFSTRUCT *tvlast;

// A count of the phase table's lists, kept within its own list.
int listcount(int word, int most)
{
    int32_t n = cameraphases.words[word];
    return n < 0 ? 0 : n > most ? most : n;
}

bool inbreak(void)
{
    const uint8_t *p = gamestate.play.b;
    return p[PLAY_BREAK] != 0 && p[PLAY_ATBATPHASE] == 0 && p[PLAY_REPLAY] == 0;
}

void applytv(CAMERADEFSTRUCT *d, int elapsed)
{
    tvlast = d;
    CAMERA_ApplyDefinition(d, elapsed);
}

int applyrow(int elapsed)
{
    applytv(CAMERA_TVRowDefinition(camerastate.tvRow), elapsed);
    return 1;
}

} // namespace

void CAMERA_ResetShots(void)
{
    CAMERASTRUCT &s = camerastate;
    s.shotKind = SHOTKIND_NORMAL;
    s.currentShot = s.pendingShot = s.shotHold = 0;
    s.tvRow = -1;
    tvsituation = tvpending = -1;
    tvhold = 0;
    tvlast = nullptr;
    for (int32_t &c : cues)
        c = 0;
}

void CAMERA_SetCue(int slot, int value)
{
    if (slot >= 0 && slot < CAMERA_CUES)
        cues[slot] = value;
}

int CAMERA_GetCue(int slot)
{
    return slot >= 0 && slot < CAMERA_CUES ? cues[slot] : 0;
}

void CAMERA_RequestShot(int id, int hold)
{
    CAMERASTRUCT &s = camerastate;
    if (id < 0 || id > CAMERA_SHOTS)
        id = 0;
    if (id == s.currentShot || (id == s.pendingShot && hold < s.shotHold))
        return;
    s.shotKind = SHOTKIND_SCRIPTED;
    s.pendingShot = id;
    s.shotHold = hold;
    CAMERA_RunScriptedShot(0);
}

void CAMERA_RequestShotShorten(int id, int hold)
{
    CAMERASTRUCT &s = camerastate;
    if (id < 0 || id > CAMERA_SHOTS)
        id = 0;
    if (id == s.currentShot)
        return;
    if (id == s.pendingShot) {
        if (hold > s.shotHold)
            return;
        s.shotHold = 0;
    }
    CAMERA_RequestShot(id, hold);
}

int CAMERA_GetCurrentShot(void)
{
    return camerastate.currentShot;
}

int CAMERA_ScriptedShotRunning(void)
{
    return camerastate.shotKind == SHOTKIND_SCRIPTED;
}

int CAMERA_ScriptedShot(void)
{
    return camerastate.shotKind == SHOTKIND_SCRIPTED ? camerastate.currentShot : -1;
}

// Whether an anchor names a player who has left the field: the renderer
// no longer draws him, so a shot standing on him or looking at him shows
// the empty ground where he was (the retired batter gone into the dugout).
static bool offthefield(int id)
{
    if (!CAMERA_AnchorIsPlayer(id))
        return false;
    const ACTORSTRUCT *player = CAMERA_AnchorPlayer(id);
    return player != nullptr && (player->lineupword & LINEUP_ONFIELD) == 0;
}

int CAMERA_RunScriptedShot(int elapsed)
{
    CAMERASTRUCT &s = camerastate;
    if (s.shotHold != 0)
        s.shotHold -= elapsed;
    if (s.shotHold <= 0) {
        s.shotHold = 0;
        s.currentShot = s.pendingShot;
        if (s.currentShot == 0)
            s.shotKind = SHOTKIND_NORMAL;
    }
    if (s.currentShot < 1 || s.currentShot > CAMERA_SHOTS || elapsed == 0)
        return 0;
    int index = CAMERA_FindDefinition(shotnames[s.currentShot]);
    if (index < 0) {
        // A shot the data does not have ends itself.
        CAMERA_RequestShot(0, 0);
        return 0;
    }
    CAMERADEFSTRUCT *d = CAMERA_DefinitionAt(index);
    if (offthefield(d->baseAnchor) || offthefield(d->aimAnchor)) {
        // So does one whose player is gone, at once, whatever delay the
        // shot's end was requested with.
        CAMERA_RequestShotShorten(0, 0);
        return 0;
    }
    if (!CAMERA_ActionCamerasOn() || CAMERA_TVCameraOn() ||
        (s.mode == CAMMODE_BATTING && s.viewChoice[0] == CAMVIEW_HEAD))
        return 0;
    CAMERA_ApplyDefinition(d, elapsed);
    return 1;
}

int CAMERA_ThrowShotFor(int base, int32_t x, int32_t z, int bunt)
{
    int32_t a = atan16(-x, z) & 0xFFFF;
    if (a > 49152)
        a = 0;
    bool infield = x >= -1920 && z <= 1920;
    switch (base) {
    case 1:
        if (bunt || (x > -720 && z < 720))
            return 7;
        return z > 1440 ? 5 : 6;
    case 2:
        if (infield)
            return 8;
        return a < 5461 ? 9 : a < 10922 ? 10 : 11;
    case 3:
        if (infield)
            return 12;
        return a < 5461 ? 13 : a < 10922 ? 14 : 15;
    case 4: return a >= 8192 && a <= 49152 ? 16 : 17;
    default: return 0;
    }
}

void CAMERA_ShotForThrow(ACTORSTRUCT *thrower, ACTORSTRUCT *receiver)
{
    if (thrower == nullptr || receiver == nullptr || receiver == gamestate.pitcher)
        return;
    int base = RUNNER_GetBaseAt(receiver->runticks != 0 ? receiver->target : receiver->position);
    if (base < 1 || base > 4)
        return;
    ACTORSTRUCT *runner = RULES_RunnerHeadingTo(base);
    if (runner == nullptr)
        return;
    if (ACTOR_TimeToPoint(runner, gamestate.fieldpoints.bases[base]) == 0 &&
        !(runner->basereached == base && runner->runticks != 0))
        return;
    int shot = CAMERA_ThrowShotFor(base, thrower->position[0], thrower->position[2],
                                   gamestate.play.b[PLAY_CONTACTKIND] == 5);
    if (shot != 0)
        CAMERA_RequestShot(shot, 5);
}

void CAMERA_StartCelebration(int which)
{
    camerastate.reselect = 1;
    camerastate.shotKind = SHOTKIND_TEAM + which;
}

void CAMERA_RequestNewCam(void)
{
    camerastate.cutRequest = 1;
}

void CAMERA_RequestHomeRunCam(void)
{
    camerastate.cutRequest = 2;
}

int CAMERA_ClassifyBallZone(int32_t x, int32_t z, int previous)
{
    int32_t shift = 64, back = -112, side = 112, infield = 1176, left = 80, right = 80;
    // The zone the ball was in widens by a little, so that a ball on a
    // boundary does not make the camera flicker between two.
    switch (previous) {
    case 0: shift += 32; side += 32; infield += 32; back -= 32; break;
    case 1: back -= 32; infield -= 32; left += 5; break;
    case 2: infield -= 32; left -= 5; right -= 5; break;
    case 3: side += 32; infield -= 32; right += 5; break;
    case 4: shift += 32; back += 32; break;
    case 5: shift -= 32; break;
    case 6: shift += 32; side -= 32; break;
    default: break;
    }
    int32_t a = (atan10(-(x - shift), z + shift) + 128) & 1023;
    if (x > side)
        return a > 512 ? 5 : 6;
    if (z < back || a > 512)
        return a > 512 ? 5 : 4;
    int32_t d = length2d(x + 848, z - 848);
    if (d <= infield || length2d(x, z) <= 960)
        return 0;
    int32_t b = atan10(-(x + 368), z - 368) & 1023;
    if (b > 896)
        b -= 1024;
    if (b < right)
        return 3;
    if (b > 256 - left)
        return 1;
    return 2;
}

int CAMERA_BallZone(int usetarget)
{
    const BALLSTRUCT &ball = gamestate.ball;
    const int32_t *p = usetarget ? ball.targetPoint : ball.position;
    int zone = CAMERA_ClassifyBallZone(p[0], p[2], camerastate.ballZone);
    if (zone != camerastate.ballZone)
        camerastate.ballZone = static_cast<int8_t>(zone);
    return zone;
}

int CAMERA_LockedShot(int elapsed)
{
    bool flying = gamestate.ball.groundContacts == 0 && gamestate.holder == nullptr;
    int zone = CAMERA_BallZone(flying ? 1 : 0);
    CAMERA_ApplyDefinition(CAMERA_NamedDefinition(lockednames[zone]), elapsed);
    return 1;
}

CAMERADEFSTRUCT *CAMERA_TVRowDefinition(int row)
{
    // A row the state has not chosen yet, or beyond the list, is row 0.
    if (row < 0 || row >= TV_ROWMAX)
        row = 0;
    CAMERADEFSTRUCT *d = CAMERA_DefinitionAt(cameraphases.words[TV_ROWLIST + row]);
    if (d == nullptr || row != 1)
        return d;
    // The batter row looks at the batter from his side: the definition is
    // turned in place across the line from home plate through second base.
    int left = gamestate.play.b[PLAY_BATTERLEFT];
    if ((left == 1 && d->headingValue > 8192) || (left == 0 && d->headingValue < 8192)) {
        d->headingValue = CAMERA_Wrap32(16384 - static_cast<int64_t>(d->headingValue));
        int64_t x = d->eyeValue[0];
        d->eyeValue[0] = CAMERA_Wrap32(-static_cast<int64_t>(d->eyeValue[2]));
        d->eyeValue[2] = CAMERA_Wrap32(-x);
    }
    return d;
}

int CAMERA_TVCameraAuto(int elapsed)
{
    CAMERASTRUCT &s = camerastate;
    if (s.tvRow == -1) {
        tvsituation = tvpending = -1;
        tvhold = 0;
    }
    int situation = s.mode == CAMMODE_FIELD2 || s.mode == CAMMODE_FIELD3 ? CAMMODE_FIELD1 : s.mode;
    if (situation == 4 || situation == 5 || (situation == 1 && tvsituation == 4)) {
        if (tvpending == -1)
            tvpending = s.cutRequest == 1 ? 0 : 4;
        situation = tvpending;
    }
    if (situation == tvsituation)
        return situation == 4 ? 0 : applyrow(elapsed);
    if (tvhold == -1) {
        if (situation == 4) {
            tvhold = 60;
            return 0;
        }
        tvhold = tvsituation == 4 ? 0 : 30;
        return applyrow(elapsed);
    }
    if (tvhold > 0) {
        tvhold = tvhold - elapsed < 0 ? 0 : tvhold - elapsed;
        return tvsituation == 4 ? 0 : applyrow(elapsed);
    }
    tvsituation = situation;
    tvhold = -1;
    if (situation == 4)
        return 0;
    tvpending = -1;
    int row = s.tvRow;
    if (situation == 0) {
        // Before the pitch: the wide row or, on a random bit, the batter row.
        row = (getpresentationrandom() & 4) != 0 ? 1 : 0;
    } else if (situation == 1) {
        const int32_t *t = gamestate.ball.targetPoint;
        int32_t a = atan16(-t[0], t[2]);
        row = a < 5461 ? 2 : a < 10922 ? 3 : 4;
    }
    if (row < 0 || row >= listcount(TV_ROWCOUNT, TV_ROWMAX))
        row = 0;
    s.tvRow = static_cast<int8_t>(row);
    return applyrow(elapsed);
}

int CAMERA_TVCameraShot(int elapsed)
{
    CAMERASTRUCT &s = camerastate;
    if (!inbreak()) {
        CAMERA_SetMode(CAMMODE_IDLE);
        return 0;
    }
    CAMERADEFSTRUCT *d = nullptr;
    if (s.shotKind == SHOTKIND_TEAM) {
        d = CAMERA_NamedDefinition("WSTeamCam");
    } else if (s.shotKind >= SHOTKIND_PLAYER) {
        d = CAMERA_NamedDefinition("WSPlayerCam");
    } else if (!s.reselect && s.cutRequest == 0 && tvlast != nullptr) {
        d = tvlast;
    } else if (s.cutRequest == 2) {
        static const char *const homerun[3] = {"Home Run01", "Home Run02", "Home Run03"};
        d = CAMERA_NamedDefinition(homerun[getpresentationrandom() % 3]);
        s.cutRequest = 0;
    } else if (s.cutRequest == 1) {
        d = CAMERA_NamedDefinition((getpresentationrandom() & 1) != 0 ? "NewCam0" : "NewCam1");
        s.cutRequest = 0;
    } else {
        // An empty list shows nothing new: the view stays.
        int n = listcount(TV_BREAKCOUNT, TV_BREAKMAX);
        if (n == 0)
            return 0;
        d = CAMERA_DefinitionAt(cameraphases.words[TV_BREAKLIST + static_cast<int>(getpresentationrandom() % static_cast<uint32_t>(n))]);
    }
    if (d == nullptr)
        return 0;
    applytv(d, elapsed);
    return 1;
}
