// Test support for the cameras: the library's memory, a cleared game, and
// the kit's camera files decoded and installed as a game's, so that the
// director runs on the same definitions as the program.
#ifndef GAME_PRESENT_CAMERATEST_H
#define GAME_PRESENT_CAMERATEST_H

#include <gtest/gtest.h>

#include <cstring>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/cameras.h"

class CameraTest : public testing::Test {
protected:
    void SetUp() override
    {
        initmem();
        gamestate = GAMESTATESTRUCT{};
        memset(&gamesettings, 0, sizeof gamesettings);
        gamesettings.cameraoptions[1] = 1; // action cameras on
        camerastate = CAMERASTRUCT{};
        gameticks.frameticks = 1;
        ASSERT_TRUE(install(0));
        CAMERA_ResetBlend();
        CAMERA_SetBlendCurves(1, 1); // as loaded: a shot an earlier test cut to may have turned one off
    }
    void TearDown() override
    {
        CAMERA_FreeDefinitions();
        exitmem();
    }

public:
    // The kit's definitions and phase table (of the derby with 1) as this
    // game's, and the fly-in of park 0.
    static bool install(int derby)
    {
        static CAMERADEFSTRUCT defs[CAMERA_MAXDEFINITIONS];
        KITBYTES d = KIT_CameraDefinitions(derby), p = KIT_CameraPhases(derby), f = KIT_FlyIns();
        int count = 0;
        if (!CAMERA_ReadDefinitionFile(d.data(), d.size(), defs, &count) || !CAMERA_InstallDefinitions(defs, count))
            return false;
        if (!CAMERA_ReadPhaseFile(p.data(), p.size(), &cameraphases))
            return false;
        if (!CAMERA_ReadFlyInFile(f.data(), f.size(), 0, &cameraflyin))
            return false;
        camerastate.dataLoaded = 1;
        return true;
    }
    static CAMERADEFSTRUCT *named(const char *name)
    {
        int i = CAMERA_FindDefinition(name);
        return i >= 0 ? cameradefinitions[i] : nullptr;
    }
    // A definition that places the eye at a fixed point and looks along a
    // fixed heading and pitch, cutting: everything else neutral.
    static CAMERADEFSTRUCT still(int x, int y, int z)
    {
        CAMERADEFSTRUCT d{};
        d.eyeValue[0] = x;
        d.eyeValue[1] = y;
        d.eyeValue[2] = z;
        d.zoom = 65536;
        d.blendRate = -1;
        d.limitMinX = -100000;
        d.limitMaxZ = 100000;
        d.cornerX = 10000;
        d.cornerZ = -10000;
        d.limitMinY = -100000;
        d.limitMaxY = 100000;
        for (int k = 0; k < 3; k++) {
            d.positionSpeedMin[k] = -CAMERA_NOSPEEDLIMIT;
            d.positionSpeedMax[k] = CAMERA_NOSPEEDLIMIT;
            d.positionAccelMin[k] = -CAMERA_NOACCELLIMIT;
            d.positionAccelMax[k] = CAMERA_NOACCELLIMIT;
        }
        for (int k = 0; k < 2; k++) {
            d.angleSpeedMin[k] = -CAMERA_NOSPEEDLIMIT;
            d.angleSpeedMax[k] = CAMERA_NOSPEEDLIMIT;
            d.angleAccelMin[k] = -CAMERA_NOACCELLIMIT;
            d.angleAccelMax[k] = CAMERA_NOACCELLIMIT;
        }
        return d;
    }
    static void ball(int x, int y, int z)
    {
        gamestate.ball.position[0] = x;
        gamestate.ball.position[1] = y;
        gamestate.ball.position[2] = z;
    }
};

#endif
