#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/present/cameratest.h"
#include "lib/cmn/tempfolder.h"

namespace {

std::vector<CAMERADEFSTRUCT> decode(const KITBYTES &bytes, int *count)
{
    std::vector<CAMERADEFSTRUCT> defs(CAMERA_MAXDEFINITIONS);
    *count = -1;
    if (!CAMERA_ReadDefinitionFile(bytes.data(), bytes.size(), defs.data(), count))
        *count = -1;
    return defs;
}

// A definition file of n records whose definitions are named by number.
KITBYTES numbered(int records)
{
    KITBYTES bytes(static_cast<size_t>(records) * CAMERA_RECORDBYTES, 0);
    for (int r = 1; r < records; r++)
        snprintf(reinterpret_cast<char *>(&bytes[r * CAMERA_RECORDBYTES + 256]), 32, "cam%d", r - 1);
    return bytes;
}

} // namespace

// The kit's files hold every shot the director looks up by name, and use
// every placement, angle and damping kind the evaluator knows.
TEST_F(CameraTest, KitFilesHoldEveryNamedShotAndEveryKind)
{
    for (int derby = 0; derby < 2; derby++) {
        int count = 0;
        std::vector<CAMERADEFSTRUCT> defs = decode(KIT_CameraDefinitions(derby), &count);
        ASSERT_GT(count, 0);
        ASSERT_LE(count, CAMERA_MAXDEFINITIONS);
        std::set<std::string> names;
        std::set<int> eyes, angles, damping;
        for (int i = 0; i < count; i++) {
            const CAMERADEFSTRUCT &d = defs[i];
            names.insert(d.name);
            for (int k = 0; k < 3; k++) {
                eyes.insert(d.eyeKind[k]);
                damping.insert(d.positionDamping[k]);
            }
            angles.insert(d.headingKind);
            angles.insert(d.pitchKind);
            damping.insert(d.angleDamping[0]);
            damping.insert(d.angleDamping[1]);
        }
        const char *const wanted[] = {
            "RevSpec1", "Batter1st", "Batter1stL", "Runner1st", "BatterWatch", "Pick1st", "pickoff1stb", "Pick2nd",
            "Pick3rd", "Close1st", "close1stSS2nd", "close1stbunt", "Close2nd", "outfieldright", "outfieldcenter",
            "outfieldleft", "Close3rd", "throw3left", "throw3center", "throw3right", "closehomeleft", "CloseHome",
            "Strikeout B", "Strikeout", "Homerun", "Walk1st", "WalkHome", "pitchercam", "BatterHome", "BatterHome2",
            "BatterAway", "BatterAway2", "DerbyHRLeft", "DerbyHRCenter", "DerbyHRRight", "Home Run01", "Home Run02",
            "Home Run03", "NewCam0", "NewCam1", "WSTeamCam", "WSPlayerCam", "InfieldLocked", "LeftfieldLocked",
            "CenterfieldLocked", "RightfieldLocked", "FoulleftLocked", "FoulbackLocked", "FoulrightLocked"};
        for (const char *n : wanted)
            EXPECT_TRUE(names.count(n)) << n;
        for (int k = 0; k <= 9; k++)
            EXPECT_TRUE(eyes.count(k)) << "eye kind " << k;
        for (int k = 0; k <= 12; k++)
            EXPECT_TRUE(angles.count(k)) << "angle kind " << k;
        for (int k = 0; k <= 4; k++)
            EXPECT_TRUE(damping.count(k)) << "damping " << k;

        KITBYTES p = KIT_CameraPhases(derby);
        CAMERAPHASESTRUCT phases;
        ASSERT_TRUE(CAMERA_ReadPhaseFile(p.data(), p.size(), &phases));
        for (int row = 0; row < 4; row++)
            for (int c = 0; c < 6; c++) {
                int32_t index = phases.words[1 + 11 * row + c];
                EXPECT_TRUE(index >= 0 && index < count) << row << " " << c;
            }
        EXPECT_GT(phases.words[44], 0);
        EXPECT_GT(phases.words[77], 4); // rows 0-4 are chosen by the situation
    }
    KITBYTES f = KIT_FlyIns();
    EXPECT_EQ(f.size(), static_cast<size_t>(KIT_FLYINPARKS) * CAMERA_FLYINBYTES);
}

// Every kit shot that looks at players or the ball has them in the picture
// from the frame it cuts to, whichever way the view looked before: the
// batter its strikeout shot stands on, the fielder a throw goes to, the
// ball. Shots that blend, look along fixed or the player's own angles, or
// keep to an arc of headings are left out: they frame by other rules.
TEST_F(CameraTest, EveryKitShotOpensOnWhatItAimsAt)
{
    struct PLACE {
        ACTORSTRUCT **role;
        int x, z;
    };
    GAMESTATESTRUCT &g = gamestate;
    ACTORSTRUCT *runner = nullptr, *shortstop = nullptr;
    const PLACE places[] = {
        {&g.batter, -48, -48},      {&g.catcher, 64, -64},      {&g.pitcher, -684, 684},
        {&g.firstbase, -150, 1400}, {&g.secondbase, -1000, 1800}, {&shortstop, -1800, 1000},
        {&g.thirdbase, -1400, 150}, {&g.leftfield, -3600, 1500}, {&g.centrefield, -3200, 3200},
        {&g.rightfield, -1500, 3600}, {&g.ondeck, 500, -300},    {&runner, -60, 700},
    };
    for (size_t i = 0; i < sizeof places / sizeof places[0]; i++) {
        ACTORSTRUCT *a = &g.actors[i];
        a->position[0] = places[i].x;
        a->position[2] = places[i].z;
        *places[i].role = a;
    }
    g.receiver = g.firstbase;
    g.thrower = g.holder = g.lastthrower = shortstop;
    g.nearest[0] = shortstop;
    g.nearest[1] = g.secondbase;
    g.nearest[2] = g.thirdbase;
    g.slots[0].actor = g.pitcher;
    camerafollowed = runner;
    ball(-300, 60, 900);

    auto aimed = [](int kind) { return kind != 0 && kind != 6 && kind != 11 && kind != 12; };
    // Whether a point is inside the current view's half fields of view.
    auto inview = [](const int32_t p[3]) {
        const CAMERAVIEWSTRUCT &v = cameraview;
        const double unit = 2 * 3.14159265358979 / 65536;
        double h = (v.heading & 0xFFFF) * unit, e = (v.pitch & 0xFFFF) * unit;
        double d[3] = {double(p[0]) - v.eyeX, double(p[1]) - v.eyeY, double(p[2]) - v.eyeZ};
        double ahead = -d[0] * sin(h) * cos(e) + d[1] * sin(e) + d[2] * cos(h) * cos(e);
        double side = d[0] * cos(h) + d[2] * sin(h);
        double up = d[0] * sin(h) * sin(e) + d[1] * cos(e) - d[2] * cos(h) * sin(e);
        return ahead > 0 && fabs(side) <= ahead * tan(v.fovH * unit) && fabs(up) <= ahead * tan(v.fovV * unit);
    };
    for (int derby = 0; derby < 2; derby++) {
        ASSERT_TRUE(install(derby));
        for (int i = 0; i < CAMERA_DefinitionCount(); i++) {
            CAMERADEFSTRUCT *d = cameradefinitions[i];
            if (d->angleBlend != 0 || !aimed(d->headingKind) || !aimed(d->pitchKind) ||
                d->headingMin != d->headingMax || d->pitchMin != d->pitchMax)
                continue;
            int32_t p1[3], p2[3];
            bool one = CAMERA_GetAnchorPoint(d->aimAnchor, p1) != nullptr;
            bool two = CAMERA_GetAnchorPoint(d->aimAnchor2, p2) != nullptr;
            bool pair = d->headingKind == 3 || d->headingKind == 8;
            if (d->headingKind == 1) {
                for (int k = 0; k < 3; k++)
                    p1[k] = d->aimPoint[k];
            } else if (d->headingKind == 5 || d->headingKind == 10) {
                for (int k = 0; k < 3; k++)
                    p1[k] += d->aimPoint[k];
            }
            ASSERT_TRUE(one || d->headingKind == 1) << d->name;
            for (int32_t before : {0, 16384, 32768, 49152}) {
                CAMERAVIEWSTRUCT old;
                CAMERA_DefaultView(&old);
                old.heading = before;
                CAMERA_ResetBlend();
                CAMERA_CopyView(&old);
                camerastate.activeDefinition = nullptr;
                // The framing pair is taken on the cut and framed from the
                // next frame; every other aim from the cut itself.
                for (int frame = 0; frame < 2; frame++) {
                    CAMERA_ApplyDefinition(d, GAME_MAXFRAMETICKS);
                    if (frame == 0 && d->headingKind == 3)
                        continue;
                    EXPECT_TRUE(inview(p1)) << d->name << " from heading " << before << ", frame " << frame;
                    if (pair && two) {
                        EXPECT_TRUE(inview(p2)) << d->name << " from heading " << before << ", frame " << frame;
                    }
                }
            }
        }
        CAMERA_FreeDefinitions();
    }
}

// Truncated, overlong and damaged files are refused; what is taken is
// bounded whatever the bytes say.
TEST_F(CameraTest, FilesThatAreNotWholeAreRefused)
{
    int count = 0;
    KITBYTES good = KIT_CameraDefinitions(0);
    const size_t sizes[] = {0, 100, CAMERA_RECORDBYTES, good.size() - 1, good.size() + 1};
    for (size_t size : sizes) {
        KITBYTES cut(good.begin(), good.begin() + static_cast<long>(std::min(size, good.size())));
        cut.resize(size, 0);
        decode(cut, &count);
        EXPECT_EQ(count, -1) << size; // a header alone holds no definition
    }
    // 99 definitions fit the pointer table; 100 do not.
    decode(numbered(100), &count);
    EXPECT_EQ(count, 99);
    decode(numbered(101), &count);
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(CAMERA_InstallDefinitions(nullptr, 0));

    // A name that fills its 32 bytes is cut to 31.
    KITBYTES named = numbered(2);
    memset(&named[CAMERA_RECORDBYTES + 256], 'A', 32);
    std::vector<CAMERADEFSTRUCT> defs = decode(named, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(strlen(defs[0].name), 31u);

    CAMERAPHASESTRUCT phases;
    KITBYTES p = KIT_CameraPhases(0);
    EXPECT_FALSE(CAMERA_ReadPhaseFile(p.data(), p.size() - 4, &phases));
    EXPECT_FALSE(CAMERA_ReadPhaseFile(p.data(), 0, &phases));

    // The fly-in of a park the file has no record for; a key count beyond
    // ten or below zero is read as it stands and is not one the fly-in can
    // use.
    FLYINSTRUCT fly;
    KITBYTES f = KIT_FlyIns();
    EXPECT_FALSE(CAMERA_ReadFlyInFile(f.data(), f.size(), KIT_FLYINPARKS, &fly));
    EXPECT_FALSE(CAMERA_ReadFlyInFile(f.data(), f.size() - 1, KIT_FLYINPARKS - 1, &fly));
    EXPECT_FALSE(CAMERA_ReadFlyInFile(f.data(), f.size(), -1, &fly));
    const int32_t counts[][2] = {{11, 0}, {-3, 0}, {1000000, 0}, {10, 1}, {0, 1}};
    for (const auto &c : counts) {
        KITBYTES g = f;
        for (int i = 0; i < 4; i++)
            g[i] = static_cast<uint8_t>(static_cast<uint32_t>(c[0]) >> (8 * i));
        ASSERT_TRUE(CAMERA_ReadFlyInFile(g.data(), g.size(), 0, &fly));
        EXPECT_EQ(fly.keyCount, c[0]);
        EXPECT_EQ(CAMERA_CheckFlyIn(&fly, nullptr, 0), c[1]) << c[0];
    }
}

// Names are matched exactly and the first of two alike wins; an index
// outside the table and a missing name give definition 0.
TEST_F(CameraTest, LookupsByNameAndIndex)
{
    KITBYTES bytes = numbered(5);
    snprintf(reinterpret_cast<char *>(&bytes[3 * CAMERA_RECORDBYTES + 256]), 32, "cam0"); // a second "cam0"
    memset(&bytes[0], 0x5A, CAMERA_RECORDBYTES);                                         // the header: anything
    int count = 0;
    std::vector<CAMERADEFSTRUCT> defs = decode(bytes, &count);
    ASSERT_EQ(count, 4);
    ASSERT_TRUE(CAMERA_InstallDefinitions(defs.data(), count));
    EXPECT_EQ(CAMERA_FindDefinition("cam0"), 0);
    EXPECT_EQ(CAMERA_FindDefinition("cam3"), 3);
    EXPECT_EQ(CAMERA_FindDefinition("CAM3"), -1);
    EXPECT_EQ(CAMERA_FindDefinition("cam"), -1);
    EXPECT_EQ(CAMERA_DefinitionAt(-1), cameradefinitions[0]);
    EXPECT_EQ(CAMERA_DefinitionAt(4), cameradefinitions[0]);
    EXPECT_EQ(CAMERA_DefinitionAt(2), cameradefinitions[2]);
    EXPECT_EQ(CAMERA_NamedDefinition("nothing"), cameradefinitions[0]);
    EXPECT_EQ(cameradefinitions[4], nullptr); // the terminator
}

TEST_F(CameraTest, AnchorPoints)
{
    ACTORSTRUCT &pitcher = gamestate.actors[1];
    pitcher.position[0] = -672;
    pitcher.position[2] = 672;
    gamestate.pitcher = &pitcher;
    ball(-100, 300, 900);
    gamestate.ball.targetPoint[2] = 4000;
    cameraballground[0] = 7;
    int32_t *fp = reinterpret_cast<int32_t *>(&gamestate.fieldpoints);
    fp[38] = 11;
    fp[39] = 12;
    fp[40] = 13;
    int32_t out[3] = {-9, -9, -9};
    EXPECT_EQ(CAMERA_GetAnchorPoint(0, out), nullptr);
    EXPECT_EQ(CAMERA_GetAnchorPoint(27, out), nullptr);
    EXPECT_EQ(CAMERA_GetAnchorPoint(6, out), nullptr); // no batter
    EXPECT_EQ(out[0], -9);                            // nothing copied
    ASSERT_EQ(CAMERA_GetAnchorPoint(1, out), out);
    EXPECT_EQ(out[1], 300);
    ASSERT_NE(CAMERA_GetAnchorPoint(2, out), nullptr);
    EXPECT_EQ(out[2], 4000);
    ASSERT_NE(CAMERA_GetAnchorPoint(5, out), nullptr);
    EXPECT_EQ(out[0], -672);
    ASSERT_NE(CAMERA_GetAnchorPoint(21, out), nullptr);
    EXPECT_EQ(out[0], 7);
    ASSERT_NE(CAMERA_GetAnchorPoint(25, out), nullptr);
    EXPECT_EQ(out[0] * 10000 + out[1] * 100 + out[2], 111213);
    EXPECT_EQ(CAMERA_GetAnchorPoint(24, out), nullptr); // the spare pointer
}

class CameraFiles : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        initmem();
        gamestate = GAMESTATESTRUCT{};
        camerastate = CAMERASTRUCT{};
    }
    void TearDown() override
    {
        CAMERA_FreeDefinitions();
        TempFolderTest::TearDown();
    }
};

// A game loads its files once; the next game (after the free at the end of
// the last) loads again, the derby its own files.
TEST_F(CameraFiles, LoadedOncePerGameAndTheDerbyHasItsOwn)
{
    ASSERT_TRUE(KIT_WriteCamerasTo("."));
    gamestate.park = 3;
    CAMERA_LoadData();
    ASSERT_EQ(camerastate.dataLoaded, 1);
    int normal = CAMERA_DefinitionCount();
    EXPECT_GT(normal, 0);
    EXPECT_GE(CAMERA_FindDefinition("Homerun"), 0);
    EXPECT_EQ(cameraflyin.keyCount, 4);
    EXPECT_EQ(cameraflyin.keys[0].eyeY, 2600 + 20 * 3); // park 3's record

    // Loading again in the same game does nothing, even with other files.
    std::filesystem::remove("zgamecam.def");
    CAMERA_LoadData();
    EXPECT_EQ(CAMERA_DefinitionCount(), normal);

    CAMERA_FreeDefinitions();
    EXPECT_EQ(camerastate.dataLoaded, 0);
    EXPECT_EQ(CAMERA_DefinitionCount(), 0);
    gamestate.play.b[PLAY_DERBY] = 1;
    CAMERA_LoadData();
    EXPECT_EQ(CAMERA_DefinitionCount(), normal + 1);
    EXPECT_GE(CAMERA_FindDefinition("DerbyPlate"), 0);
}

// A missing or damaged file leaves the game without camera data (the view
// rests where it is), not with the last game's.
TEST_F(CameraFiles, MissingOrDamagedFilesLeaveNoData)
{
    ASSERT_TRUE(KIT_WriteCamerasTo("."));
    CAMERA_LoadData();
    ASSERT_GT(CAMERA_DefinitionCount(), 0);
    CAMERA_FreeDefinitions();

    KITBYTES bad = KIT_CameraDefinitions(0);
    bad.pop_back();
    ASSERT_TRUE(KIT_WriteFile("zgamecam.def", bad));
    CAMERA_LoadData();
    EXPECT_EQ(CAMERA_DefinitionCount(), 0);
    EXPECT_EQ(CAMERA_DefinitionAt(0), nullptr);
    CAMERA_FreeDefinitions();

    ASSERT_TRUE(KIT_WriteFile("zgamecam.def", KIT_CameraDefinitions(0)));
    ASSERT_TRUE(KIT_WriteFile("zflyins.bin", KITBYTES()));
    CAMERA_LoadData();
    EXPECT_GT(CAMERA_DefinitionCount(), 0);
    EXPECT_EQ(cameraflyin.keyCount, 0); // an empty fly-in file: no fly-in
    CAMERA_FreeDefinitions();

    std::filesystem::remove("zgamecam.pha");
    std::filesystem::remove("zflyins.bin");
    CAMERA_LoadData();
    EXPECT_EQ(camerastate.dataLoaded, 0);
    EXPECT_EQ(cameraflyin.keyCount, 0);
    EXPECT_EQ(cameraphases.words[1], 0);
}

// A definition file cut at a record's end reads as a shorter one: the
// phase table's rows and television lists show what the game asks for,
// and a file without those definitions is named. The kit's own files,
// the game's and the derby's, hold every definition their tables name.
TEST_F(CameraFiles, ADefinitionFileCutAtARecordIsNamed)
{
    ASSERT_TRUE(KIT_WriteCamerasTo("."));
    KITBYTES whole = KIT_CameraDefinitions(0);
    size_t records = whole.size() / CAMERA_RECORDBYTES;
    struct {
        const char *what;
        int derby;
        size_t records; // 0: the kit's file as it stands
        bool named;
    } cases[] = {{"the game's", 0, 0, false},
                 {"the derby's", 1, 0, false},
                 {"a third", 0, records / 3, true},
                 {"all but the last", 0, records - 1, true},
                 {"the header and one", 0, 2, true}};
    int saved = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        gamestate.play.b[PLAY_DERBY] = static_cast<uint8_t>(c.derby);
        if (c.records > 0) {
            ASSERT_TRUE(KIT_WriteFile("zgamecam.def",
                                      KITBYTES(whole.begin(), whole.begin() + (long)(c.records * CAMERA_RECORDBYTES))));
        }
        testing::internal::CaptureStdout();
        CAMERA_LoadData();
        std::string said = testing::internal::GetCapturedStdout();
        bool named = said.find("CAMERA_LoadDefinitions - 'zgamecam.def' HOLDS") != std::string::npos;
        EXPECT_EQ(named, c.named) << said;
        if (c.records > 0) {
            EXPECT_EQ(CAMERA_DefinitionCount(), (int)c.records - 1); // what it holds is still used
        } else {
            EXPECT_EQ(said, "");
        }
        CAMERA_FreeDefinitions();
    }
    outputmode = saved;
}

namespace {

enum { DEFFILE, PHASEFILE, FLYINFILE };
const char *const CAMERAFILES[3] = {"zgamecam.def", "zgamecam.pha", "zflyins.bin"};

// What the game is left with: everything; the fly-in and no shots; nothing
// (the start view above home plate); shots and no fly-in.
enum FALLBACK { KEPT, NOSHOTS, NOCAMERAS, NOFLYIN };

// A word put at a byte offset: of definition 0's record (DEFFILE), of the
// phase table, of park 0's fly-in record.
struct WORD {
    size_t offset;
    int32_t value;
};

#define DEFWORD(field) offsetof(CAMERADEFSTRUCT, field)
#define FLYWORD(field) offsetof(FLYINSTRUCT, field)

void put(KITBYTES &bytes, size_t offset, int32_t v)
{
    for (int i = 0; i < 4; i++)
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

size_t count(const std::string &text, const std::string &word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        n++;
    return n;
}

} // namespace

// Each camera file filled with random bytes of its own size, or holding a
// word the camera cannot use, is refused and named once, with what the
// game does instead, and no other file is blamed; the game then runs on
// what it would have without the file. Words that only kinds the record
// does not have would read may hold anything.
TEST_F(CameraFiles, WordsTheCameraCannotUseAreRefusedAndNamedOnce)
{
    const int32_t most = 2147483647, least = -2147483647 - 1;
    const size_t pos = DEFWORD(eyeValue), fraction = DEFWORD(eyeFraction), kind = DEFWORD(eyeKind);
    const size_t row2view3 = 4 * (1 + 11 * 2 + 3), key1 = FLYWORD(keys) + sizeof(CAMERAVIEWSTRUCT);
    struct {
        const char *what;
        int file;
        uint32_t seed; // random bytes of the file's size with this seed; 0: the words below
        std::vector<WORD> words;
        FALLBACK left;
    } cases[] = {
        {"random definitions", DEFFILE, 1, {}, NOSHOTS},
        {"other random definitions", DEFFILE, 2, {}, NOSHOTS},
        {"random phases", PHASEFILE, 1, {}, NOCAMERAS},
        {"other random phases", PHASEFILE, 2, {}, NOCAMERAS},
        {"random fly-ins", FLYINFILE, 1, {}, NOFLYIN},
        {"other random fly-ins", FLYINFILE, 2, {}, NOFLYIN},

        {"an eye kind past 9", DEFFILE, 0, {{kind + 4, 10}}, NOSHOTS},
        {"a heading kind past 12", DEFFILE, 0, {{DEFWORD(headingKind), 13}}, NOSHOTS},
        {"a pitch kind below 0", DEFFILE, 0, {{DEFWORD(pitchKind), -1}}, NOSHOTS},
        {"an aim anchor past 26", DEFFILE, 0, {{DEFWORD(aimAnchor), 27}}, NOSHOTS},
        {"a second aim anchor far out", DEFFILE, 0, {{DEFWORD(aimAnchor2), most}}, NOSHOTS},
        {"a base anchor below 0", DEFFILE, 0, {{DEFWORD(baseAnchor), -1}}, NOSHOTS},
        {"a damping mode past 4", DEFFILE, 0, {{DEFWORD(positionDamping) + 8, 5}}, NOSHOTS},
        {"an angle damping mode far out", DEFFILE, 0, {{DEFWORD(angleDamping), least}}, NOSHOTS},
        {"a blend switch of 2", DEFFILE, 0, {{DEFWORD(angleBlend), 2}}, NOSHOTS},
        {"a blend rate running back", DEFFILE, 0, {{DEFWORD(blendRate), -2}}, NOSHOTS},
        {"a blend rate of 0, a blend that never ends", DEFFILE, 0, {{DEFWORD(blendRate), 0}}, NOSHOTS},
        {"a blend rate past a blend a tick", DEFFILE, 0, {{DEFWORD(blendRate), CAMERA_MAXBLENDRATE + 1}}, NOSHOTS},
        {"a zoom of 0", DEFFILE, 0, {{DEFWORD(zoom), 0}}, NOSHOTS},
        {"a zoom closer than the manual camera's", DEFFILE, 0, {{DEFWORD(zoom), CAMERA_MINZOOM - 1}}, NOSHOTS},
        {"a zoom of a quarter turn", DEFFILE, 0, {{DEFWORD(zoom), 3 * 65536}}, NOSHOTS},
        {"the largest zoom", DEFFILE, 0, {{DEFWORD(zoom), most}}, NOSHOTS},
        {"an eye beyond the far plane", DEFFILE, 0, {{pos + 4, CAMERA_FARTHEST + 1}}, NOSHOTS},
        {"an eye at the end of the numbers", DEFFILE, 0, {{pos, least}}, NOSHOTS},
        {"a fraction far out, read by kind 3", DEFFILE, 0, {{kind, 3}, {fraction, 1000000000}}, NOSHOTS},
        {"a base point far out, read by kind 7", DEFFILE, 0, {{kind + 8, 7}, {DEFWORD(basePoint), most}}, NOSHOTS},
        {"an aim point far out, read by kind 1", DEFFILE, 0, {{DEFWORD(headingKind), 1}, {DEFWORD(aimPoint) + 8, most}},
         NOSHOTS},
        {"heights upside down", DEFFILE, 0, {{DEFWORD(limitMinY), 500}, {DEFWORD(limitMaxY), 400}}, NOSHOTS},
        {"a corner of negative radius", DEFFILE, 0, {{DEFWORD(cornerRadius), -1}}, NOSHOTS},
        {"spring speeds upside down",
         DEFFILE,
         0,
         {{DEFWORD(positionDamping), 1}, {DEFWORD(positionSpeedMin), 60}, {DEFWORD(positionSpeedMax), -60}},
         NOSHOTS},
        {"angle accelerations upside down",
         DEFFILE,
         0,
         {{DEFWORD(angleDamping) + 4, 2}, {DEFWORD(angleAccelMin) + 4, 1}, {DEFWORD(angleAccelMax) + 4, 0}},
         NOSHOTS},

        {"a view naming a definition past 98", PHASEFILE, 0, {{row2view3, 2019951634}}, NOCAMERAS},
        {"a view naming definition -1", PHASEFILE, 0, {{4 * 1, -1}}, NOCAMERAS},
        {"33 break cameras", PHASEFILE, 0, {{4 * TV_BREAKCOUNT, TV_BREAKMAX + 1}}, NOCAMERAS},
        {"a television row count below 0", PHASEFILE, 0, {{4 * TV_ROWCOUNT, -1}}, NOCAMERAS},
        {"a break camera naming definition 99", PHASEFILE, 0, {{4 * (TV_BREAKLIST + 2), 99}}, NOCAMERAS},

        {"eleven keys", FLYINFILE, 0, {{FLYWORD(keyCount), 11}}, NOFLYIN},
        {"a key count below 0", FLYINFILE, 0, {{FLYWORD(keyCount), -3}}, NOFLYIN},
        {"a fly-in zoom of 0", FLYINFILE, 0, {{FLYWORD(zoom), 0}}, NOFLYIN},
        {"a fly-in running back", FLYINFILE, 0, {{FLYWORD(speed), -65536}}, NOFLYIN},
        {"a key beyond the far plane", FLYINFILE, 0, {{key1 + 4 * 3, most}}, NOFLYIN},
        {"a key whose slope leaves the park", FLYINFILE, 0, {{key1 + 4 * 10, -1000000}}, NOFLYIN},
        {"a key turning twice round", FLYINFILE, 0, {{key1 + 4 * 7, 2 * 65536}}, NOFLYIN},

        // Words nothing reads, and words at the ends of their ranges.
        {"the kit's files", DEFFILE, 0, {}, KEPT},
        {"a fraction of kind 0", DEFFILE, 0, {{fraction, most}}, KEPT},
        {"a base point under a base anchor", DEFFILE, 0, {{DEFWORD(baseAnchor), 5}, {DEFWORD(basePoint), least}},
         KEPT},
        {"the zoom of a framing kind", DEFFILE, 0, {{DEFWORD(headingKind), 7}, {DEFWORD(zoom), 0}}, KEPT},
        {"speed limits of a jump", DEFFILE, 0, {{DEFWORD(positionSpeedMin), 60}, {DEFWORD(positionSpeedMax), -60}},
         KEPT},
        {"the ends of the ranges",
         DEFFILE,
         0,
         {{pos, -CAMERA_FARTHEST}, {DEFWORD(zoom), CAMERA_MAXZOOM}, {DEFWORD(blendRate), CAMERA_MAXBLENDRATE},
          {DEFWORD(aimAnchor), CAMERA_ANCHORS - 1}},
         KEPT},
        {"the closest zoom", DEFFILE, 0, {{DEFWORD(zoom), CAMERA_MINZOOM}}, KEPT},
        {"the words after the lists", PHASEFILE, 0, {{4 * (TV_BREAKLIST + 3), -5}, {4 * 107, most}}, KEPT},
        {"keys past the count", FLYINFILE, 0, {{FLYWORD(keys) + 4 * sizeof(CAMERAVIEWSTRUCT) + 8, most}}, KEPT},
    };
    int saved = outputmode;
    outputmode = 2;
    gamesettings.cameras[0] = CAMVIEW_BOXSEAT; // fielding view
    gamesettings.cameras[1] = CAMVIEW_GROUND;  // batting view
    const KITBYTES kit[3] = {KIT_CameraDefinitions(0), KIT_CameraPhases(0), KIT_FlyIns()};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KIT_WriteCamerasTo("."));
        KITBYTES bytes = kit[c.file];
        if (c.seed != 0) {
            std::mt19937 random(c.seed);
            for (uint8_t &b : bytes)
                b = static_cast<uint8_t>(random());
        }
        size_t base = c.file == DEFFILE ? CAMERA_RECORDBYTES : 0;
        for (const WORD &w : c.words)
            put(bytes, base + w.offset, w.value);
        ASSERT_TRUE(KIT_WriteFile(CAMERAFILES[c.file], bytes));

        gamestate = GAMESTATESTRUCT{};
        camerastate = CAMERASTRUCT{};
        gamestate.play.b[PLAY_BREAK] = 1;
        testing::internal::CaptureStdout();
        CAMERA_InitForGame();
        std::string said = testing::internal::GetCapturedStdout();
        for (int f = 0; f < 3; f++) {
            size_t named = f == c.file && c.left != KEPT ? 1 : 0;
            EXPECT_EQ(count(said, CAMERAFILES[f]), named) << CAMERAFILES[f] << ": " << said;
        }
        if (c.left != KEPT) {
            EXPECT_NE(said.find("IS DAMAGED ("), std::string::npos) << said;
        }

        // What the game has, and what a player sees: the opening, then the
        // batting view at the first pitch.
        EXPECT_EQ(CAMERA_DefinitionCount() > 0, c.left == KEPT || c.left == NOFLYIN);
        EXPECT_EQ(cameraflyin.keyCount, c.left == KEPT || c.left == NOSHOTS ? 4 : 0);
        EXPECT_EQ(camerastate.dataLoaded, c.left != NOCAMERAS);
        for (int t = 0; t < 1000; t++)
            CAMERA_Update(1);
        gamestate.play.b[PLAY_BREAK] = 0;
        gamestate.play.b[PLAY_ATBATPHASE] = 1;
        for (int t = 0; t < 3; t++) {
            CAMERA_PreFrame();
            CAMERA_Update(1);
        }
        const int32_t eye[3] = {cameraview.eyeX, cameraview.eyeY, cameraview.eyeZ};
        const int32_t batground[3] = {150, 72, -150}, lastkey[3] = {760, 420, -760}, above[3] = {0, 2400, 0};
        const int32_t *seen = c.left == NOSHOTS ? lastkey : c.left == NOCAMERAS ? above : batground;
        EXPECT_EQ(eye[0], seen[0]);
        EXPECT_EQ(eye[1], seen[1]);
        EXPECT_EQ(eye[2], seen[2]);
        CAMERA_FreeDefinitions();
    }
    outputmode = saved;
}

// Every park's fly-in, the game's and the derby's definitions and phase
// tables of the kit are what the camera can use.
TEST_F(CameraTest, TheKitsCameraFilesPassTheirChecks)
{
    char why[80] = "";
    for (int derby = 0; derby < 2; derby++) {
        int n = 0;
        std::vector<CAMERADEFSTRUCT> defs = decode(KIT_CameraDefinitions(derby), &n);
        ASSERT_GT(n, 0);
        for (int i = 0; i < n; i++)
            EXPECT_TRUE(CAMERA_CheckDefinition(&defs[i], why, sizeof why)) << defs[i].name << ": " << why;
        KITBYTES p = KIT_CameraPhases(derby);
        CAMERAPHASESTRUCT phases;
        ASSERT_TRUE(CAMERA_ReadPhaseFile(p.data(), p.size(), &phases));
        EXPECT_TRUE(CAMERA_CheckPhases(&phases, why, sizeof why)) << why;
    }
    KITBYTES f = KIT_FlyIns();
    for (int park = 0; park < KIT_FLYINPARKS; park++) {
        FLYINSTRUCT fly;
        ASSERT_TRUE(CAMERA_ReadFlyInFile(f.data(), f.size(), park, &fly));
        EXPECT_TRUE(CAMERA_CheckFlyIn(&fly, why, sizeof why)) << park << ": " << why;
    }
}
