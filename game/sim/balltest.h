// Test support for the ball and the walls: a fresh game-state block, the
// library's memory, a fixed game generator, and the kit's stadium pieces as
// models for the walls.
#ifndef GAME_SIM_BALLTEST_H
#define GAME_SIM_BALLTEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/wall.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/parks.h"

class BallTest : public testing::Test {
protected:
    std::vector<R3D_Object *> models;
    TEXTURESLOTSTRUCT slots[8] = {};

    void SetUp() override
    {
        fatalhook = throwingfatal;
        initmem();
        memset(&gamestate, 0, sizeof gamestate);
        memset(&gamesettings, 0, sizeof gamesettings);
        gamesettings.sky = 2;
        static const uint32_t seeds[6] = {0xF22D0E56, 0x883126E9, 0xC624DD2F, 0x0702C49C, 0x9E353F7D, 0x6FDF3B64};
        memcpy(gamerandom, seeds, sizeof seeds);
        acceleratorflag = 0;
        walls.count = 0;
        BALL_LoadPhysicsConstants();
    }

    void TearDown() override
    {
        for (R3D_Object *m : models)
            R3D_Free(m);
        walls.count = 0;
        exitmem();
    }

    // The walls of one of the kit's ground plans, from the software or the
    // card model set.
    void kitwalls(int plan = 0, int accelerator = 0)
    {
        acceleratorflag = accelerator;
        for (const KITBYTES &piece : KIT_StadiumPieces(kitparkplans[plan], accelerator)) {
            R3D_Object *o = R3D_Create(piece.data(), static_cast<int32_t>(piece.size()), slots, 8);
            ASSERT_NE(o, nullptr);
            models.push_back(o);
        }
        models.push_back(nullptr);
        ASSERT_EQ(WALL_BuildFromModel(models.data()), 1);
        models.pop_back();
        acceleratorflag = 0;
    }
};

#endif
