// Around one game: the front end's turn, the seed words of the next game,
// the per-game switch of display, driver and sound, the attract sequence
// and the page touch of every frame.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/audio/sound.h"
#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/render/render.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "lib/snd/snd.h"
#include "lib/sys/joy.h"
#include "lib/sys/timer.h"

uint32_t pagetouchcount = 0;

enum { CLUB_ROWS = 28 };

int GAME_RunFrontEnd(int mode)
{
    setticktarget(100);
    waitticktarget();
    joystate(0); // one reading of joystick 0, thrown away
    return FE_Main(mode);
}

int GAME_FixedSeed(uint32_t *number)
{
    const char *seed = getenv("LB_SEED");
    if (seed == nullptr || *seed == 0)
        return 0;
    // Digits only: strtoul would take "abc" as 0, "-1" as the largest
    // number and "2x" as 2, each a game nobody asked for.
    uint64_t value = 0;
    const char *p = seed;
    for (; *p >= '0' && *p <= '9' && value <= UINT32_MAX; p++)
        value = value * 10 + (uint64_t)(*p - '0');
    if (*p == 0 && value <= UINT32_MAX) {
        *number = (uint32_t)value;
        return 1;
    }
    // Read every frame of the menus: said once for the value.
    static std::string told;
    if (told != seed) {
        told = seed;
        fprintf(stderr, "GAME_FixedSeed - LB_SEED '%s' IS NOT A NUMBER FROM 0 TO 4294967295: THE SEEDS COME FROM "
                        "THE CLOCK\n", seed);
    }
    return 0;
}

void GAME_SeedLibraryRandom(void)
{
    // The menus draw the weather, the sky and the demonstration clubs from
    // the library generator: with LB_SEED they draw them the same way on
    // every run, as the game's own seeds do.
    uint32_t number;
    seedrandom(GAME_FixedSeed(&number) ? number : getticks());
}

void GAME_NewSeed(void)
{
    // LB_SEED names the game to play; otherwise the draw decides it.
    if (uint32_t number; GAME_FixedSeed(&number)) {
        GAME_SeedFromNumber(number);
        return;
    }
    static const uint32_t mask[6] = {0xDEADF00D, 0x883126E9, 0xC624DD2F, 0x0702C49C, 0x9E353F7D, 0x6FDF3B64};
    for (int i = 0; i < 6; i++)
        gamesettings.seeds[i] = getrandom() ^ mask[i];
}

int GAME_PlayOneGame(void)
{
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    PICTURE_ShowLoading();
    PLAYERDB_Free();
    FETEXT_Free();

    SOUND_PlayEffect(5, 64);
    SNDstreamautovol(50, 0);
    waitticks(50);
    SOUND_Command(SOUNDCMD_UNLOADBANK, 0);
    SOUND_Command(SOUNDCMD_STOP, 0);
    SOUND_Command(SOUNDCMD_START, 200000);

    // A driver that reports its board keeps the sound running across the
    // mode switch; otherwise the sound manager stops around it.
    int board = GFXOPT_StartDriver() == 2;
    if (!board)
        SOUND_Command(SOUNDCMD_STOP, 0);
    GFXOPT_SetDisplayMode();
    if (!board)
        SOUND_Command(SOUNDCMD_START, 200000);

    SOUND_Command(SOUNDCMD_LOADBANK, 0);
    CROWD_Init();

    int derby = gamesettings.gamemode == GAMEMODE_DERBY;
    gamelistens = FE_GameListens();
    if (derby) {
        GAME_InGameLoop(1);
        GAME_DerbyPlayed() = 1;
    } else {
        GAME_InGameLoop(0);
    }
    gamelistens = 0;

    GFXOPT_StopDriver();
    SOUND_Command(SOUNDCMD_START, 200000);
    SOUND_Command(SOUNDCMD_LOADBANK, 1);

    int quit = gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_QUIT;
    if (!derby && !quit)
        GAME_ReportResult();
    if (derby && quit)
        GAME_DerbyPlayed() = 0;

    PLAYERDB_Load();
    FETEXT_Load(FETEXT_GetLanguage());

    uint8_t &counter = GAME_GameCounter();
    counter = counter < 4 ? (uint8_t)(counter + 1) : 0;
    return quit;
}

void GAME_TouchPoolPages(void)
{
    if (pagetouchcount % 20 == 0 && poolstart != nullptr && poolend > poolstart)
        touchmempages(poolstart, (long)(poolend - poolstart), 4096);
    pagetouchcount++;
}

void GAME_DrawDemoClubs(int *home, int *visitors)
{
    // Two different clubs: a club drawn twice would play itself.
    *visitors = (int)(getrandom() % CLUB_ROWS);
    *home = (int)(getrandom() % CLUB_ROWS);
    while (*home == *visitors)
        *home = (int)(getrandom() % CLUB_ROWS);
}

void GAME_SetupDemoGame(void)
{
    memset(&gamestate, 0, sizeof gamestate);
    GAME_ResetControllerSlots();
    gamestate.park = 0;
    gamesettings.gamelength = 4; // nine innings
    gamestate.play.b[PLAY_INNINGLIMIT] = 9;
    // The volumes are the player's sound options: a demonstration game
    // plays at them and leaves them as they are.
    gamestate.play.b[PLAY_RUNSTATE] = 0;
    gamestate.play.b[PLAY_DEMOGAME] = 0;
    gamesettings.designatedhitter = 0;
    gamesettings.injuries = 0;
    gamesettings.wind = (uint8_t)(getrandom() & 1);
    gamesettings.sky = (uint8_t)(getrandom() % 3);
    PLAYERDB_Load();
    LEAGUE_Init();
    PICTURE_LoadCursorAndFont();
    int home, visitors;
    GAME_DrawDemoClubs(&home, &visitors);
    GAMESETUP_SetupGame(home, visitors);
    PLAYERDB_Free();
    PICTURE_FreeCursorAndFont();
}

int GAME_AttractStep(int first)
{
    static int movie = 0;
    movie = first ? 0 : (movie + 1) % 4;
    SOUND_PlayEffect(5, 64);
    SNDstreamautovol(300, 0);
    waitticks(300);
    SOUND_Command(SOUNDCMD_ATTRACT, -1);
    if (MOVIE_PlayNumbered(movie))
        return 1; // stopped by the user
    return GAME_PlayOneGame();
}
