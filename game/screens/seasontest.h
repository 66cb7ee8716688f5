// Test support for the league modes' screens: the screens' fixture with the
// kit's league loaded, the schedule templates in the data folder, the
// season flow current at the set-up screen, and a look at shown texts.
#ifndef GAME_SCREENS_SEASONTEST_H
#define GAME_SCREENS_SEASONTEST_H

#include <string>

#include "game/fe/feflow.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/playoff.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/match/gamestateimage.h"
#include "game/screens/screenstest.h"
#include "game/screens/seasonfe.h"
#include "game/records/gamestate.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/sys/key.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/league.h"
#include "tools/datakit/schedule.h"

struct SeasonScreens : ScreenRun {
    int savedcheck = 1;
    void SetUp() override
    {
        ScreenRun::SetUp();
        savedcheck = checkswitch;
        checkswitch = 0;
        installcrccheck();
        memset(&leagueblock, 0, sizeof leagueblock);
        ASSERT_EQ(KIT_WriteFile("zplayers.att", KIT_WithCrcf(KIT_PlayersFile())), 1);
        ASSERT_EQ(KIT_WriteFile("zlc_vrhp.dat", KIT_LineupFile()), 1);
        for (int choice = 0; choice < 4; choice++)
            for (int league = 0; league < 2; league++) {
                KITBYTES t = KIT_ScheduleFile(choice, league);
                ASSERT_EQ(KIT_WriteFile(SEASON_TemplateName(choice, league), t), 1);
                ASSERT_EQ(KIT_WriteFile(std::string("data/") + SEASON_TemplateName(choice, league), t), 1);
            }
        ASSERT_EQ(PLAYERDB_Load(), 1);
        ASSERT_EQ(LEAGUE_Init(), 1);
        memset(&gamestate, 0, sizeof gamestate);
        seedrandom(1);
        feshared = FESHAREDSTRUCT{};
        fenextscreen = felastscreen = ferunningscreen = feflowended = 0;
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
        gamesettings.userrecmode = 0;
        gamesettings.career = 0;
        FESCREEN_SetFlow(seasonflow, 1);
    }
    // A season of 15 games with club 3 the user's, its schedule built and
    // the season flow at the day screen.
    static void startseason(void)
    {
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
        feshared = FESHAREDSTRUCT{{0, 4, 2, 1, 0}, 0};
        for (int32_t &f : seasonuserflags)
            f = 0;
        seasonuserflags[3] = 1;
        SEASON_ClearHeader();
        SEASONFE_WriteUserList();
        SEASONFE_WriteSeasonOptions();
        ASSERT_EQ(SEASON_BuildSchedule(), 1);
        FESCREEN_SetFlow(seasonflow, 5);
    }
    // A 1-1-3 playoff bracket of the default clubs, its first round begun.
    static void startplayoffs(void)
    {
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
        FESCREEN_SetFlow(playoffsflow, 3);
        PLAYOFF_InitBracket(PLAYOFF_GetBracket());
        SEASON_SetBits(SEASON_Header(), PLAYOFF_FLAGS, 17, 3, 1);
        const int32_t clubs[8] = {5, 11, 2, 9, 25, 21, 26, 18}, users[8] = {};
        PLAYOFFFE_BuildBracket(clubs, users);
    }
    void TearDown() override
    {
        PLAYERDB_Free();
        checkswitch = savedcheck;
        ScreenRun::TearDown();
    }
    static std::string text(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e != nullptr ? FELAYOUT_GetText(e) : "?";
    }
    // Keys typed into the text being edited.
    static STEP type(std::string typed)
    {
        return {12, [typed] {
                    for (char c : typed)
                        queuekey((uint8_t)c, 0, 0);
                }};
    }
    static STEP pause(int frames) { return {frames, nullptr}; }
    // A suspended game between the two clubs held, as a game left through
    // the pause menu leaves it (the test frees it).
    static void holdsuspendedgame(int home, int visitor)
    {
        auto *image = static_cast<uint8_t *>(reservememadr("savegame", SAVEIMAGE_BYTES, 0));
        ASSERT_NE(image, nullptr);
        memset(image, 0, SAVEIMAGE_BYTES);
        uint8_t *clubs = image + SAVEIMAGE_GAMESTATEAT + GAMESTATEIMAGE_PLAYSTATE + PLAY_CLUB;
        clubs[0] = (uint8_t)home;
        clubs[1] = (uint8_t)visitor;
        SAVE_SetGameImage(image);
    }
};

#endif
