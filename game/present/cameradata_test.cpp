#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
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
    // ten or below zero.
    FLYINSTRUCT fly;
    KITBYTES f = KIT_FlyIns();
    EXPECT_FALSE(CAMERA_ReadFlyInFile(f.data(), f.size(), KIT_FLYINPARKS, &fly));
    EXPECT_FALSE(CAMERA_ReadFlyInFile(f.data(), f.size() - 1, KIT_FLYINPARKS - 1, &fly));
    EXPECT_FALSE(CAMERA_ReadFlyInFile(f.data(), f.size(), -1, &fly));
    const int32_t counts[][2] = {{11, 10}, {-3, 0}, {1000000, 10}};
    for (const auto &c : counts) {
        KITBYTES g = f;
        for (int i = 0; i < 4; i++)
            g[i] = static_cast<uint8_t>(static_cast<uint32_t>(c[0]) >> (8 * i));
        ASSERT_TRUE(CAMERA_ReadFlyInFile(g.data(), g.size(), 0, &fly));
        EXPECT_EQ(fly.keyCount, c[1]);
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
