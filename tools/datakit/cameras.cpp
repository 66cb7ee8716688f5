// The kit's broadcast cameras. Every definition is a record of 64 dwords
// and a name; the helpers below start from a still camera behind home
// plate and change what each shot needs. Between them the definitions use
// every eye placement kind (0-9), every heading and pitch kind (0-12) and
// every damping mode (0-4), so that the data exercise the whole evaluator.
#include "tools/datakit/cameras.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/datakit/datakit.h"

namespace {

const int ONE = 65536;        // 1.0 in 16.16
const int NOSPEED = 65536000; // the "no limits" speed pair, 1000.0
const int NOACCEL = 6553600;  // the "no acceleration limit" pair, 100.0

struct CAM {
    int eyeValue[3] = {0, 0, 0};
    int eyeFraction[3] = {0, 0, 0};
    int basePoint[3] = {0, 0, 0};
    int baseAnchor = 0;
    int eyeKind[3] = {0, 0, 0};
    int aimAnchor = 1; // the ball
    int aimAnchor2 = 0;
    int aimPoint[3] = {0, 0, 0};
    // An offset from the aim for the kinds that add one (a heading or pitch
    // of its own for kind 0): none, so the aim stands in the middle.
    int headingValue = 0;
    int pitchValue = 0;
    int headingKind = 2;
    int pitchKind = 2;
    int positionBlend = 0;
    int angleBlend = 0;
    int blendRate = -1;
    int positionAccelMin[3] = {-NOACCEL, -NOACCEL, -NOACCEL};
    int positionAccelMax[3] = {NOACCEL, NOACCEL, NOACCEL};
    int positionSpeedMin[3] = {-NOSPEED, -NOSPEED, -NOSPEED};
    int positionSpeedMax[3] = {NOSPEED, NOSPEED, NOSPEED};
    // An eye region that holds the whole ballpark: the corner lies far
    // out behind first base, with no rounding.
    int limitMinX = -100000;
    int limitMinY = 24;
    int cornerZ = -10000;
    int cornerX = 10000;
    int limitMaxY = 20000;
    int limitMaxZ = 100000;
    int angleAccelMin[2] = {-NOACCEL, -NOACCEL};
    int angleAccelMax[2] = {NOACCEL, NOACCEL};
    int angleSpeedMin[2] = {-3000, -3000};
    int angleSpeedMax[2] = {3000, 3000};
    int headingMin = 0;
    int pitchMin = 0;
    int headingMax = 0;
    int pitchMax = 0;
    int cornerRadius = 0;
    int cornerDepth = 0;
    int positionDamping[3] = {0, 0, 0};
    // The angles follow the aim on a spring, but a cut to the shot opens
    // on its aim: a spring from the last shot's angles would spend the
    // shot turning from wherever that one looked.
    int angleDamping[2] = {3, 3};
    int reserved = 0;
    int zoom = ONE;
    const char *name = "";
};

void put32(KITBYTES &out, int v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void put3(KITBYTES &out, const int v[3])
{
    for (int i = 0; i < 3; i++)
        put32(out, v[i]);
}

void put2(KITBYTES &out, const int v[2])
{
    put32(out, v[0]);
    put32(out, v[1]);
}

void record(KITBYTES &out, const CAM &c)
{
    put3(out, c.eyeValue);
    put3(out, c.eyeFraction);
    put3(out, c.basePoint);
    put32(out, c.baseAnchor);
    put3(out, c.eyeKind);
    put32(out, c.aimAnchor);
    put32(out, c.aimAnchor2);
    put3(out, c.aimPoint);
    put32(out, c.headingValue);
    put32(out, c.pitchValue);
    put32(out, c.headingKind);
    put32(out, c.pitchKind);
    put32(out, c.positionBlend);
    put32(out, c.angleBlend);
    put32(out, c.blendRate);
    put3(out, c.positionAccelMin);
    put3(out, c.positionAccelMax);
    put3(out, c.positionSpeedMin);
    put3(out, c.positionSpeedMax);
    put32(out, c.limitMinX);
    put32(out, c.limitMinY);
    put32(out, c.cornerZ);
    put32(out, c.cornerX);
    put32(out, c.limitMaxY);
    put32(out, c.limitMaxZ);
    put2(out, c.angleAccelMin);
    put2(out, c.angleAccelMax);
    put2(out, c.angleSpeedMin);
    put2(out, c.angleSpeedMax);
    put32(out, c.headingMin);
    put32(out, c.pitchMin);
    put32(out, c.headingMax);
    put32(out, c.pitchMax);
    put32(out, c.cornerRadius);
    put32(out, c.cornerDepth);
    put3(out, c.positionDamping);
    put2(out, c.angleDamping);
    put32(out, c.reserved);
    put32(out, c.zoom);
    char name[32] = {};
    strncpy(name, c.name, sizeof name - 1);
    out.insert(out.end(), name, name + sizeof name);
}

// A still camera at a fixed eye that follows the ball with its angles.
CAM still(const char *name, int x, int y, int z)
{
    CAM c;
    c.name = name;
    c.eyeValue[0] = x;
    c.eyeValue[1] = y;
    c.eyeValue[2] = z;
    return c;
}

// A camera whose eye rides along with the ball at an offset, its position
// sprung (mode 1) or limited (mode 2).
CAM rider(const char *name, int x, int y, int z, int damping)
{
    CAM c = still(name, x, y, z);
    for (int k = 0; k < 3; k++) {
        c.eyeKind[k] = 1;
        c.positionDamping[k] = damping;
        if (damping == 2 || damping == 4) {
            c.positionSpeedMin[k] = -40 * ONE;
            c.positionSpeedMax[k] = 40 * ONE;
            c.positionAccelMin[k] = -3 * ONE;
            c.positionAccelMax[k] = 3 * ONE;
        } else {
            c.positionSpeedMin[k] = -60;
            c.positionSpeedMax[k] = 60;
        }
    }
    return c;
}

// A camera fixed on a player: eye placed from the player (base anchor),
// looking where he looks or at a second anchor.
CAM onplayer(const char *name, int anchor, int kind, int x, int y, int z)
{
    CAM c = still(name, x, y, z);
    c.baseAnchor = anchor;
    for (int k = 0; k < 3; k++)
        c.eyeKind[k] = kind;
    return c;
}

// A fixed camera with a fixed look: heading and pitch given.
CAM fixedlook(const char *name, int x, int y, int z, int heading, int pitch)
{
    CAM c = still(name, x, y, z);
    c.headingKind = c.pitchKind = 0;
    c.headingValue = heading;
    c.pitchValue = pitch;
    c.angleDamping[0] = c.angleDamping[1] = 0;
    return c;
}

std::vector<CAM> definitions(int derby)
{
    std::vector<CAM> d;
    // 0: the fallback, behind home plate in the box seats.
    d.push_back(still("Default", 760, 420, -760));

    // 1-5: the batting views (phase row 0): from behind the catcher toward
    // the mound, higher and wider with each choice.
    d.push_back(fixedlook("BatGround", 150, 72, -150, 8192, 65536 - 300));
    d.push_back(fixedlook("BatField", 260, 150, -260, 8192, 65536 - 700));
    d.push_back(fixedlook("BatBox", 520, 330, -520, 8192, 65536 - 1300));
    d.push_back(fixedlook("BatPress", 1000, 760, -1000, 8192, 65536 - 2100));
    {
        CAM c = fixedlook("BatAerial", 400, 2600, -400, 8192, 65536 - 9000);
        c.zoom = ONE * 5 / 4;
        d.push_back(c);
    }
    // 6-10: the fielding views (phase rows 1-3), following the ball.
    {
        CAM c = still("FieldGround", 300, 80, -300);
        c.angleDamping[0] = c.angleDamping[1] = 3;
        d.push_back(c);
    }
    {
        CAM c = still("FieldField", 520, 190, -520);
        c.angleDamping[0] = c.angleDamping[1] = 4;
        c.angleSpeedMin[0] = c.angleSpeedMin[1] = -900 * ONE;
        c.angleSpeedMax[0] = c.angleSpeedMax[1] = 900 * ONE;
        c.angleAccelMin[0] = c.angleAccelMin[1] = -120 * ONE;
        c.angleAccelMax[0] = c.angleAccelMax[1] = 120 * ONE;
        d.push_back(c);
    }
    {
        // Box seat: the eye leans toward the ball along the line from its
        // base behind the plate (kind 4), never closer than it started.
        CAM c = still("FieldBox", 0, 380, 0);
        c.basePoint[0] = 900;
        c.basePoint[1] = 0;
        c.basePoint[2] = -900;
        c.eyeKind[0] = c.eyeKind[2] = 4;
        c.eyeKind[1] = 6;
        c.eyeFraction[0] = c.eyeFraction[2] = ONE - ONE / 8;
        c.eyeValue[0] = c.eyeValue[2] = 0;
        c.positionDamping[1] = 1;
        c.positionSpeedMin[1] = -40;
        c.positionSpeedMax[1] = 40;
        d.push_back(c);
    }
    d.push_back(still("FieldPress", 1300, 900, -1300));
    {
        CAM c = rider("FieldAerial", 500, 1800, -500, 2);
        c.pitchKind = 4;
        c.pitchValue = 0;
        c.limitMinY = 900;
        d.push_back(c);
    }

    // 11: the replay's special camera.
    d.push_back(rider("RevSpec1", 300, 220, -300, 3));

    // 12-16: the role shots that follow the running batter (anchor 23).
    {
        CAM c = onplayer("Batter1st", 23, 6, 90, 110, -140);
        c.aimAnchor = 23;
        c.headingKind = c.pitchKind = 4;
        c.pitchValue = 65536 - 600;
        d.push_back(c);
    }
    {
        CAM c = onplayer("Batter1stL", 23, 6, 140, 110, -90);
        c.aimAnchor = 23;
        c.headingKind = c.pitchKind = 9;
        d.push_back(c);
    }
    {
        // Over the runner's shoulder, from his head (kind 9), where he looks.
        CAM c = onplayer("Runner1st", 23, 9, 0, 24, 0);
        c.headingKind = c.pitchKind = 11;
        c.headingValue = 0;
        c.angleDamping[0] = c.angleDamping[1] = 0;
        d.push_back(c);
    }
    {
        CAM c = onplayer("BatterWatch", 6, 5, 420, 0, 0);
        c.eyeValue[1] = -200;
        c.headingKind = c.pitchKind = 12;
        c.headingValue = 0;
        d.push_back(c);
    }
    {
        // The pitcher seen from a point that swings around the mound.
        CAM c = onplayer("Pitcher1st", 5, 7, 320, 120, 320);
        c.basePoint[0] = 0;
        c.basePoint[2] = -400;
        c.aimAnchor = 5;
        d.push_back(c);
    }

    // The scripted shots: pickoffs, throws, strikeouts, walks, home runs,
    // the pitcher and the batter.
    {
        CAM c = still("Pick1st", 300, 160, 1500);
        c.aimAnchor = 8;
        c.aimAnchor2 = 5;
        c.headingKind = 3;
        c.pitchKind = 3;
        d.push_back(c);
    }
    {
        // From foul ground behind first base, the first baseman and the
        // pitcher ahead of the eye.
        CAM c = still("pickoff1stb", 260, 220, 1700);
        c.aimAnchor = 8;
        c.aimAnchor2 = 5;
        c.headingKind = c.pitchKind = 8;
        d.push_back(c);
    }
    {
        CAM c = still("Pick2nd", -900, 260, 2100);
        c.headingKind = c.pitchKind = 1;
        c.aimPoint[0] = -1440;
        c.aimPoint[2] = 1440;
        d.push_back(c);
    }
    d.push_back(still("Pick3rd", -1500, 160, -300));
    {
        CAM c = still("Close1st", 260, 120, 1200);
        c.aimAnchor = 14;
        c.headingKind = c.pitchKind = 7;
        c.aimPoint[0] = 120;
        c.aimPoint[1] = 200;
        c.aimPoint[2] = 1600;
        d.push_back(c);
    }
    {
        CAM c = still("close1stSS2nd", 200, 140, 1650);
        c.aimAnchor = 14;
        c.aimAnchor2 = 15;
        c.headingKind = c.pitchKind = 8;
        c.aimPoint[0] = 160;
        c.aimPoint[2] = 2400;
        d.push_back(c);
    }
    {
        CAM c = still("close1stbunt", 340, 110, 900);
        c.aimAnchor = 14;
        c.headingKind = c.pitchKind = 10;
        c.aimPoint[1] = 40;
        d.push_back(c);
    }
    d.push_back(still("Close2nd", -1200, 150, 1900));
    d.push_back(still("outfieldright", -600, 300, 3000));
    d.push_back(still("outfieldcenter", -2300, 320, 2300));
    d.push_back(still("outfieldleft", -3000, 300, 600));
    d.push_back(still("Close3rd", -1900, 120, 1200));
    d.push_back(still("throw3left", -1400, 260, 1000));
    d.push_back(still("throw3center", -1700, 260, 700));
    d.push_back(still("throw3right", -1900, 260, 300));
    d.push_back(still("closehomeleft", -300, 110, -320));
    d.push_back(still("CloseHome", 320, 110, 300));
    {
        // Close on the batter from in front of the plate, the aim raised
        // from his feet to his middle so that the tight framing holds him
        // from his shoes to his cap.
        CAM c = onplayer("Strikeout B", 6, 6, -260, 120, 260);
        c.aimAnchor = 6;
        c.headingKind = c.pitchKind = 9;
        c.pitchValue = 1280;
        c.aimPoint[0] = 96;
        c.aimPoint[1] = 200;
        c.aimPoint[2] = 600;
        d.push_back(c);
    }
    {
        CAM c = onplayer("Strikeout", 6, 6, -200, 110, 300);
        c.aimAnchor = 6;
        d.push_back(c);
    }
    {
        // The home-run ball watched from an eye that rises with it (kind 2
        // on y, trailing on x and z).
        CAM c = rider("Homerun", 0, 500, 0, 4);
        c.eyeKind[0] = c.eyeKind[2] = 3;
        c.eyeFraction[0] = c.eyeFraction[2] = ONE / 3;
        c.eyeValue[0] = 500;
        c.eyeValue[2] = -500;
        c.eyeKind[1] = 2;
        c.positionBlend = c.angleBlend = 1;
        c.blendRate = ONE;
        d.push_back(c);
    }
    d.push_back(still("Walk1st", 300, 120, 1100));
    d.push_back(still("WalkHome", 420, 130, -420));
    {
        CAM c = onplayer("pitchercam", 5, 6, 200, 140, -200);
        c.aimAnchor = 5;
        c.headingKind = c.pitchKind = 5;
        c.aimPoint[1] = 60;
        d.push_back(c);
    }
    for (const char *name : {"BatterHome", "BatterHome2", "BatterAway", "BatterAway2"}) {
        CAM c = onplayer(name, 6, 6, name[6] == 'H' ? 220 : -220, 100, 220);
        c.aimAnchor = 6;
        c.angleDamping[0] = c.angleDamping[1] = 4; // limited, except on the cut
        c.angleSpeedMin[0] = c.angleSpeedMin[1] = -600 * ONE;
        c.angleSpeedMax[0] = c.angleSpeedMax[1] = 600 * ONE;
        d.push_back(c);
    }
    {
        CAM c = still("DerbyHRLeft", -400, 300, -200);
        c.headingKind = c.pitchKind = 6;
        c.headingMin = 12000;
        c.headingMax = 20000;
        c.headingValue = ONE / 4;
        c.pitchMin = 0;
        c.pitchMax = 6000;
        c.pitchValue = ONE / 4;
        d.push_back(c);
    }
    {
        CAM c = still("DerbyHRCenter", 300, 300, -300);
        c.headingMin = 4096;
        c.headingMax = 12288;
        d.push_back(c);
    }
    {
        CAM c = still("DerbyHRRight", 200, 300, -400);
        // An arc that wraps through 0: right field seen from third base.
        c.headingMin = 60000;
        c.headingMax = 8000;
        d.push_back(c);
    }

    // Break cameras.
    for (const char *name : {"Home Run01", "Home Run02", "Home Run03"}) {
        int n = name[9] - '0';
        d.push_back(still(name, -600 * n, 240 + 80 * n, 600));
    }
    {
        CAM c = fixedlook("NewCam0", 900, 600, -900, 8192, 65536 - 1600);
        c.angleBlend = 1;
        c.blendRate = ONE / 2;
        d.push_back(c);
    }
    {
        CAM c = fixedlook("NewCam1", -2200, 900, 600, 8192 + 16384 + 4096, 65536 - 1800);
        d.push_back(c);
    }
    {
        CAM c = fixedlook("WSTeamCam", 500, 300, 500, 16384 + 8192, 65536 - 1200);
        c.positionBlend = 1;
        c.blendRate = ONE / 2;
        d.push_back(c);
    }
    {
        CAM c = onplayer("WSPlayerCam", 4, 8, 0, 60, 0);
        c.aimAnchor = 4;
        c.eyeFraction[0] = c.eyeFraction[2] = ONE / 2;
        d.push_back(c);
    }

    // The Locked cameras by ball zone.
    d.push_back(still("InfieldLocked", 700, 500, -700));
    d.push_back(still("LeftfieldLocked", -1500, 500, -600));
    d.push_back(still("CenterfieldLocked", 300, 900, -300));
    d.push_back(still("RightfieldLocked", 600, 500, 1500));
    d.push_back(still("FoulleftLocked", -600, 400, -800));
    {
        // Behind the plate the eye may not go past the backstop's corner.
        CAM c = still("FoulbackLocked", 1100, 400, -1100);
        c.cornerX = 600;
        c.cornerZ = -600;
        c.cornerRadius = 300;
        c.cornerDepth = 200;
        c.limitMinY = 200;
        c.limitMaxY = 800;
        d.push_back(c);
    }
    d.push_back(still("FoulrightLocked", 800, 400, 600));

    // The television rows: wide, the batter (turned to his side), and the
    // outfield by the direction of the ball.
    d.push_back(fixedlook("TVWide", 1100, 800, -1100, 8192, 65536 - 1900));
    d.push_back(fixedlook("TVBatter", -200, 120, 300, 4096, 65536 - 500));
    d.push_back(still("TVRight", -300, 400, -900));
    d.push_back(still("TVCenter", 700, 600, -700));
    d.push_back(still("TVLeft", -900, 400, -300));
    // Break list extras.
    d.push_back(fixedlook("BreakCrowd", -2000, 500, 2000, 8192 + 32768, 1200));
    d.push_back(fixedlook("BreakDugout", 400, 90, 600, 8192 + 16384, 0));
    if (derby)
        d.push_back(still("DerbyPlate", 200, 140, -200));
    return d;
}

int indexof(const std::vector<CAM> &d, const char *name)
{
    for (size_t i = 0; i < d.size(); i++)
        if (strcmp(d[i].name, name) == 0)
            return static_cast<int>(i);
    return 0;
}

} // namespace

KITBYTES KIT_CameraDefinitions(int derby)
{
    KITBYTES out;
    // The header record is not read: it names the file.
    CAM header;
    header.name = derby ? "derby cameras" : "game cameras";
    record(out, header);
    for (const CAM &c : definitions(derby))
        record(out, c);
    return out;
}

KITBYTES KIT_CameraPhases(int derby)
{
    std::vector<CAM> d = definitions(derby);
    int words[108] = {};
    static const char *const batting[6] = {"BatGround", "BatField", "BatBox", "BatPress", "BatAerial", "BatField"};
    static const char *const fielding[6] = {"FieldGround", "FieldField", "FieldBox",
                                            "FieldPress",  "FieldAerial", "FieldField"};
    for (int choice = 0; choice < 6; choice++) {
        words[1 + choice] = indexof(d, batting[choice]);
        for (int row = 1; row <= 3; row++)
            words[1 + 11 * row + choice] = indexof(d, fielding[choice]);
    }
    static const char *const breaks[] = {"TVWide", "BreakCrowd", "BreakDugout"};
    words[44] = 3;
    for (int i = 0; i < 3; i++)
        words[45 + i] = indexof(d, breaks[i]);
    static const char *const rows[] = {"TVWide", "TVBatter", "TVRight", "TVCenter", "TVLeft"};
    words[77] = 5;
    for (int i = 0; i < 5; i++)
        words[78 + i] = indexof(d, rows[i]);
    KITBYTES out;
    for (int w : words)
        put32(out, w);
    return out;
}

KITBYTES KIT_FlyIns(void)
{
    KITBYTES out;
    for (int park = 0; park < KIT_FLYINPARKS; park++) {
        // From high over centre field, down over second base, round to
        // behind home plate: four keys, 128 ticks between two.
        const int keys[4][5] = {
            {8192 + 32768, 65536 - 5000, -5200, 2600 + 20 * park, 5200},
            {8192 + 32768, 65536 - 4200, -2400, 1400, 2400},
            {61896, 65536 - 2600, -1200, 700, -600},
            {8192, 65536 - 1300, 760, 420, -760},
        };
        put32(out, 4);
        put32(out, 2 * ONE);
        put32(out, ONE);
        for (int k = 0; k < 10; k++) {
            const int *key = keys[k < 4 ? k : 3];
            for (int f = 0; f < 5; f++)
                put32(out, key[f]);
            put32(out, 0); // fields of view: set from the zoom
            put32(out, 0);
            for (int f = 0; f < 5; f++)
                put32(out, 0); // the blend arrives and leaves at rest
        }
    }
    return out;
}

int KIT_WriteCamerasTo(const std::string &folder)
{
    std::filesystem::path data = folder;
    return KIT_WriteFile((data / "zgamecam.def").string(), KIT_CameraDefinitions(0)) &&
           KIT_WriteFile((data / "zgamecam.pha").string(), KIT_CameraPhases(0)) &&
           KIT_WriteFile((data / "zderbcam.def").string(), KIT_CameraDefinitions(1)) &&
           KIT_WriteFile((data / "zderbcam.pha").string(), KIT_CameraPhases(1)) &&
           KIT_WriteFile((data / "zflyins.bin").string(), KIT_FlyIns());
}

int KIT_WriteCameras(const std::string &root)
{
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    return KIT_WriteCamerasTo(data.string());
}
