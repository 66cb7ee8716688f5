// Test support for the league: a fresh folder made current as the data
// folder, the memory pools and the CRCF check as start-up leaves them, and
// the data kit's league files.
#ifndef GAME_LEAGUE_LEAGUETEST_H
#define GAME_LEAGUE_LEAGUETEST_H

#include <gtest/gtest.h>

#include <cstring>

#include "game/league/league.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/league.h"

class LeagueFolderTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(initmem(), 0);
        installcrccheck();
        // The league block as a program starts with it, not as an earlier
        // test left it.
        memset(&leagueblock, 0, sizeof leagueblock);
    }

    void TearDown() override
    {
        PLAYERDB_Free();
        TempFolderTest::TearDown();
    }

    static void write(const char *name, const KITBYTES &bytes) { ASSERT_TRUE(KIT_WriteFile(name, bytes)) << name; }

    // The kit's players and lineups (no top ten), as the data folder holds them.
    static void writekit()
    {
        write("zplayers.att", KIT_WithCrcf(KIT_PlayersFile()));
        write("zlc_vrhp.dat", KIT_LineupFile());
    }

    // The league as start-up builds it from the kit's data.
    static void startleague()
    {
        writekit();
        ASSERT_EQ(PLAYERDB_Load(), 1);
        ASSERT_EQ(LEAGUE_Init(), 1);
    }
};

#endif
