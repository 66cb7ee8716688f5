// The cameras: the camera files of a game (definitions, phase table,
// fly-in), the evaluation of a definition into a view, the blends between
// views, the fly-in, the manual and free cameras, and the director that
// picks a definition every frame (modes, view choices, scripted shots,
// television cameras, the Locked camera).
//
// Units: field units, 16 to the foot, with home plate at (0, 0, 0), y
// upward and fair ground where x <= 0 and z >= 0; angles in 16 bits
// (65536 a turn), heading h
// pointing along (-sin h, 0, cos h); 16.16 where a name or comment says so,
// multiplied with the game's rounded 16.16 product (BALL_Mul).
// What the game shell, the renderer and the simulation call stands in
// present.h; this header adds the rest of the module.
#ifndef GAME_PRESENT_CAMERA_H
#define GAME_PRESENT_CAMERA_H

#include <cstddef>
#include <cstdint>

#include "game/present/present.h"
#include "game/sim/ball.h" // BALL_Mul: the game's rounded 16.16 product

struct ACTORSTRUCT;

enum {
    CAMERA_RECORDBYTES = 288,   // one record of a definition file
    CAMERA_MAXDEFINITIONS = 99, // the pointer table's 100 entries hold a terminator
    CAMERA_PHASEBYTES = 432,
    CAMERA_PHASEWORDS = 108,
    CAMERA_FLYINBYTES = 492,
    CAMERA_FLYINKEYS = 10,
    CAMERA_ANCHORS = 27,        // anchor ids 0..26
    CAMERA_CUES = 13,
    CAMERA_SHOTS = 30,          // scripted shots 1..30
};

// 16.16 sentinels of the limit pairs: a speed pair of -1000.0/+1000.0
// means no limits at all, an acceleration pair of -100.0/+100.0 none on
// the acceleration.
enum : int32_t {
    CAMERA_NOSPEEDLIMIT = 65536000,
    CAMERA_NOACCELLIMIT = 6553600,
};

// One camera definition as the file lays it out: 64 little-endian dwords
// and a 32-byte name.
struct CAMERADEFSTRUCT {
    int32_t eyeValue[3];
    int32_t eyeFraction[3]; // 16.16
    int32_t basePoint[3];
    int32_t baseAnchor;
    int32_t eyeKind[3];     // 0..9 per axis
    int32_t aimAnchor;
    int32_t aimAnchor2;
    int32_t aimPoint[3];
    int32_t headingValue;
    int32_t pitchValue;
    int32_t headingKind;    // 0..12
    int32_t pitchKind;
    int32_t positionBlend;
    int32_t angleBlend;
    int32_t blendRate;      // 16.16 per tick; -1 keeps the current rate
    int32_t positionAccelMin[3];
    int32_t positionAccelMax[3];
    int32_t positionSpeedMin[3];
    int32_t positionSpeedMax[3];
    int32_t limitMinX;
    int32_t limitMinY;
    int32_t cornerZ;
    int32_t cornerX;
    int32_t limitMaxY;
    int32_t limitMaxZ;
    int32_t angleAccelMin[2];
    int32_t angleAccelMax[2];
    int32_t angleSpeedMin[2];
    int32_t angleSpeedMax[2];
    int32_t headingMin;
    int32_t pitchMin;
    int32_t headingMax;
    int32_t pitchMax;
    int32_t cornerRadius;
    int32_t cornerDepth;
    int32_t positionDamping[3]; // 0 jump, 1 spring, 2 limited, 3/4 as 1/2 except on a cut
    int32_t angleDamping[2];
    int32_t reserved;
    int32_t zoom;           // 16.16
    char name[32];
};

// The phase table: dword 1 + 11 x mode + choice is a definition index;
// dword 44 the break camera count and 45..76 their indices; dword 77 the
// television row count and 78..107 the rows.
struct CAMERAPHASESTRUCT {
    int32_t words[CAMERA_PHASEWORDS];
};
enum {
    CAMERA_PHASEROWS = 4,    // the batting view and the three fielding phases
    CAMERA_PHASECHOICES = 6, // view choices of a row
    TV_BREAKCOUNT = 44,
    TV_BREAKLIST = 45,
    TV_BREAKMAX = 32,
    TV_ROWCOUNT = 77,
    TV_ROWLIST = 78,
    TV_ROWMAX = 30,
};

// One ballpark's fly-in path.
struct FLYINSTRUCT {
    int32_t keyCount;
    int32_t speed; // 16.16 per tick
    int32_t zoom;  // 16.16
    CAMERAVIEWSTRUCT keys[CAMERA_FLYINKEYS];
};

// The camera's state; one instance, written by this module only.
struct CAMERASTRUCT {
    int32_t reselect;
    int32_t blendRate; // 16.16
    int32_t freeCamera;
    const int32_t *manualFollow;
    int32_t manualTarget[3];
    int32_t manualDistance;
    int32_t manualZoom; // 16.16
    int32_t mode;
    int32_t viewChoice[2]; // 0 batting view, 1 fielding view
    int32_t autoFieldChoice;
    int32_t replayCamera;
    int8_t ballZone;
    int8_t wantBattingView;
    int8_t lastWantBattingView;
    int8_t fieldPhase;
    int8_t battingViewHold;
    int8_t dataLoaded;
    int8_t blendRestart;
    int8_t tvRow;
    int32_t cutRequest;
    int32_t shotKind;
    int32_t currentShot;
    int32_t pendingShot;
    int32_t shotHold;
    CAMERADEFSTRUCT *activeDefinition;
    CAMERADEFSTRUCT *replaySpecialDefinition;
};
extern CAMERASTRUCT camerastate;

// View choices and camera modes.
enum {
    CAMVIEW_GROUND = 0,
    CAMVIEW_FIELD = 1,
    CAMVIEW_BOXSEAT = 2,
    CAMVIEW_PRESS = 3,
    CAMVIEW_AERIAL = 4,
    CAMVIEW_HEAD = 5,
    CAMVIEW_AUTOMATIC = 6,
    CAMVIEW_LOCKED = 7,
};
enum {
    CAMMODE_BATTING = 0,
    CAMMODE_FIELD1 = 1,
    CAMMODE_FIELD2 = 2,
    CAMMODE_FIELD3 = 3,
    CAMMODE_BREAK = 4,
    CAMMODE_FLYIN = 10,
    CAMMODE_FREE = 11,
    CAMMODE_REPLAY = 12,
    CAMMODE_IDLE = 13,
};
enum { SHOTKIND_NORMAL = 0, SHOTKIND_SCRIPTED = 3, SHOTKIND_TEAM = 4, SHOTKIND_PLAYER = 5 };
enum { CUE_BATTER = 9 };

// Sums of data values wrap as the 32-bit words they are stored in.
inline int32_t CAMERA_Wrap32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// --- The camera files (cameradata.cpp) ---
extern CAMERADEFSTRUCT *cameradefinitions[CAMERA_MAXDEFINITIONS + 1]; // null-terminated
extern CAMERAPHASESTRUCT cameraphases;
extern FLYINSTRUCT cameraflyin;
// The ground point under the ball (anchor 21) and the followed player (23).
extern int32_t cameraballground[3];
extern ACTORSTRUCT *camerafollowed;

// Checks and decodes file bytes. A definition file is refused (0) when it
// is not a whole number of records, holds no definition or more than 99;
// the definitions (file records 1..n-1) go to out, *count their number.
int CAMERA_ReadDefinitionFile(const uint8_t *bytes, size_t size, CAMERADEFSTRUCT *out, int *count);
int CAMERA_ReadPhaseFile(const uint8_t *bytes, size_t size, CAMERAPHASESTRUCT *out);
// Park's record of a fly-in file, its words as they stand; refused when the
// file holds none for it.
int CAMERA_ReadFlyInFile(const uint8_t *bytes, size_t size, int park, FLYINSTRUCT *out);

// What the camera can use of the words it reads. Kinds, anchors, damping
// modes, blend switches and definition indices stand in their lists;
// points, distances and a fly-in's slopes lie within the far plane's reach
// of home plate (beyond it the view shows nothing of the park), its angle
// slopes within a turn; a zoom is no closer than the manual camera's (0.2)
// and short of a view a quarter turn wide, so that even a framing shot
// from the far plane keeps a field of view; a blend rate runs forward, at
// most a whole blend a tick; a lower limit is not above its upper one.
// Only what the record's kinds and modes read is checked. Each returns 1,
// or 0 with the first word outside its range described in why (capitals,
// for the file's message).
enum : int32_t {
    CAMERA_FARTHEST = 80000,           // field units: the renderer's far plane, 5000 feet
    CAMERA_MAXFRACTION = 8 * 65536,    // 16.16: an eye fraction of eight times the way
    CAMERA_MINZOOM = 13107,            // 16.16: 0.2, the manual camera's closest
    CAMERA_MAXZOOM = 3 * 65536 - 1,    // 16.16: 5461 x 3 falls short of a quarter turn
    CAMERA_MAXBLENDRATE = 256 * 65536, // 16.16 per tick: a whole blend in one tick
};
int CAMERA_CheckDefinition(const CAMERADEFSTRUCT *def, char *why, size_t whysize);
int CAMERA_CheckPhases(const CAMERAPHASESTRUCT *phases, char *why, size_t whysize);
int CAMERA_CheckFlyIn(const FLYINSTRUCT *flyin, char *why, size_t whysize);
// Installs decoded definitions as the game's ("zgamecam.deg").
int CAMERA_InstallDefinitions(const CAMERADEFSTRUCT *defs, int count);
void CAMERA_LoadData(void);
void CAMERA_LoadDefinitions(void);
int CAMERA_DefinitionCount(void);
int CAMERA_FindDefinition(const char *name);
// The definition by index, or definition 0 for an index outside the table.
CAMERADEFSTRUCT *CAMERA_DefinitionAt(int index);
CAMERADEFSTRUCT *CAMERA_NamedDefinition(const char *name); // definition 0 when missing
int32_t *CAMERA_GetAnchorPoint(int id, int32_t out[3]);
int CAMERA_AnchorIsPlayer(int id);
ACTORSTRUCT *CAMERA_AnchorPlayer(int id);

// --- Evaluation (cameraeval.cpp) ---
void CAMERA_ApplyDefinition(CAMERADEFSTRUCT *def, int elapsed);
void CAMERA_SetAnchorOverrides(int point1, int point2);
int32_t CAMERA_Integrate(int32_t c, int32_t g, int32_t v, int32_t lo, int32_t hi, int n);
int32_t CAMERA_ClampToLimits(int32_t c, int32_t g, int32_t v, int32_t speedMin, int32_t speedMax,
                             int32_t accelMin, int32_t accelMax, int n);
void CAMERA_BrakeAtLimits(const CAMERADEFSTRUCT *def, CAMERAVIEWSTRUCT *view);
int32_t CAMERA_AngleInRange(int32_t a, int32_t lo, int32_t hi);
int32_t CAMERA_ApproachAngle(int32_t lo, int32_t hi, int32_t f, int32_t a);
int32_t CAMERA_UnwrapAngle(int32_t current, int32_t target);
void CAMERA_PlaceEye(const CAMERADEFSTRUCT *def, int32_t eye[3]);
extern CAMERAVIEWSTRUCT cameraworkview;

// --- Views, blends, fly-in (cameraview.cpp) ---
struct CUBICSTRUCT {
    int32_t c3, c2, c1, c0;
};
extern CAMERAVIEWSTRUCT camerablendtarget;
void CAMERA_CopyView(const CAMERAVIEWSTRUCT *view);
void CAMERA_SetView(const CAMERAVIEWSTRUCT *view);
void CAMERA_ResetBlend(void);
int32_t CAMERA_StartBlend(const CAMERAVIEWSTRUCT *target);
int32_t CAMERA_AdvanceBlend(int32_t step);
void CAMERA_SetBlendCurves(int position, int angles);
int32_t CAMERA_GetBlendProgress(void);
CUBICSTRUCT CAMERA_HermiteCoefficients(int32_t p0, int32_t p1, int32_t m0, int32_t m1);
int32_t CAMERA_CubicValue(const CUBICSTRUCT *s, int32_t t);
int32_t CAMERA_CubicSlope(const CUBICSTRUCT *s, int32_t t);
void CAMERA_DefaultView(CAMERAVIEWSTRUCT *view);
int CAMERA_HeadingOctant(int32_t heading, int previous);
void CAMERA_StartFlyIn(void);
void CAMERA_FlyInStep(int elapsed);
int CAMERA_FlyInDone(void);

// --- Manual and free cameras (cameramanual.cpp) ---
void CAMERA_ManualControl(void);
// One frame of the manual camera with the controller bits held.
void CAMERA_ManualStep(uint16_t held);
void CAMERA_ResetManualCamera(void);
void CAMERA_DebugFreeCamera(void);
extern CAMERAVIEWSTRUCT cameramanualview;

// --- The director (camera.cpp) ---
void CAMERA_InitForGame(void);
void CAMERA_SetMode(int mode);
void CAMERA_SelectShot(int elapsed);
CAMERADEFSTRUCT *CAMERA_PhaseDefinition(int row, int column);
int CAMERA_ChooseRoleShot(int phase, int elapsed);
void CAMERA_SetSideCameraKeys(int choice, int side);
int CAMERA_GetSideCamera(int side);
int CAMERA_GetSideCameraChoice(int side);
int CAMERA_GetViewClass(void);
void CAMERA_SetReplayCamera(int how);
int CAMERA_GetReplayCamera(void);
void CAMERA_LeaveReplayMode(void);
ACTORSTRUCT *CAMERA_HeadCamPlayer(void);
// The running batter (lineup bit 6 set, not retired), or null.
ACTORSTRUCT *CAMERA_RunningBatter(void);
// The settings the director reads: the game's television-camera and
// action-camera switches and the two view choices.
int CAMERA_TVCameraOn(void);
int CAMERA_ActionCamerasOn(void);

// --- Scripted, television and Locked cameras (camerashot.cpp) ---
int CAMERA_RunScriptedShot(int elapsed);
int CAMERA_GetCurrentShot(void);
void CAMERA_StartCelebration(int which);
void CAMERA_RequestNewCam(void);
void CAMERA_RequestHomeRunCam(void);
int CAMERA_GetCue(int slot);
void CAMERA_ResetShots(void);
int CAMERA_LockedShot(int elapsed);
int CAMERA_BallZone(int usetarget);
int CAMERA_ClassifyBallZone(int32_t x, int32_t z, int previous);
int CAMERA_TVCameraAuto(int elapsed);
CAMERADEFSTRUCT *CAMERA_TVRowDefinition(int row);
int CAMERA_TVCameraShot(int elapsed);
// The throw shot's choice for a thrower at (x, z) and a base 1..4 (0 none).
int CAMERA_ThrowShotFor(int base, int32_t x, int32_t z, int bunt);

#endif
