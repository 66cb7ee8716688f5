// The program's main routine: the start-up sequence with its checks and the
// main loop that alternates the front end and games.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/audio/sound.h"
#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/match/msgbox.h"
#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/mem.h"
#include "lib/sys/display.h"
#include "lib/sys/joy.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "platform/probe.h"

int32_t startupmarker = 1;
int32_t mainloopmode = 0;
const uint8_t *poolstart = nullptr;
const uint8_t *poolend = nullptr;

enum {
    DISKSPACE_NEEDED = 20000000,
    PHYSICAL_NEEDED = 16000000,  // decimal, as the box says
    PAGEFILE_NEEDED = 0x1000000, // 16 MiB
};

// The shell's bytes of the match settings, in reserved option bytes.
uint8_t &GAME_GameCounter(void)
{
    return gamesettings.reservedoptions[0];
}

uint8_t &GAME_DerbyPlayed(void)
{
    return gamesettings.reservedoptions[1];
}

uint8_t &GAME_DrawingPathFlag(void)
{
    return gamesettings.drawingpath;
}

static void step(int number, const char *what)
{
    logmessage(&gamechannel, 0, "GAME_Main - STEP %d %s\n", number, what);
}

void GAME_EnterDataDirectory(void)
{
    setdirectory(INSTALL_Directory(INSTALLKEY_DATA));
}

// The folders the game saves into, made as the save screens would make
// them. One that install.dat names but that is not there is said, with what
// became of it: made, or beyond making, so that every save into it fails.
static void checksavefolders(void)
{
    static const struct {
        int key;
        const char *saved;
    } folders[] = {{INSTALLKEY_SAVE, "GAMES AND LINEUPS"}, {INSTALLKEY_REPLAY, "REPLAYS"}};
    bool there[2];
    char local[2][FILE_NAMEMAX];
    std::error_code ec;
    for (int i = 0; i < 2; i++) {
        const char *folder = INSTALL_Directory(folders[i].key);
        there[i] = folder[0] == 0 || !filelocalname(folder, local[i], FILE_NAMEMAX) ||
                   std::filesystem::is_directory(local[i], ec);
    }
    SAVE_InitDirectories();
    for (int i = 0; i < 2; i++) {
        if (there[i])
            continue;
        // The folder named as the system opens it (local), not as written.
        const char *key = installkeys[folders[i].key];
        if (std::filesystem::is_directory(local[i], ec)) {
            fprintf(stderr, "GAME_StartUp - FOLDER '%s' (%s IN 'install.dat') IS MISSING: MADE IT\n", local[i], key);
            continue;
        }
        // A link the rule refuses on the way, or links in a loop: nothing
        // is made through them, and the folder is not missing.
        std::string unreached = folderunreached(local[i]);
        if (!unreached.empty()) {
            fprintf(stderr, "GAME_StartUp - FOLDER '%s' (%s IN 'install.dat') %s: %s CANNOT BE SAVED\n", local[i], key,
                    unreached.c_str(), folders[i].saved);
            continue;
        }
        std::filesystem::path path(local[i]);
        std::string why = "NOT WRITABLE THERE";
        if (std::filesystem::exists(path, ec))
            why = "A FILE HAS ITS NAME";
        else if (!std::filesystem::is_directory(path.parent_path(), ec))
            why = "FOLDER '" + path.parent_path().string() + "' IS MISSING TOO";
        fprintf(stderr,
                "GAME_StartUp - FOLDER '%s' (%s IN 'install.dat') IS MISSING AND CANNOT BE MADE (%s): %s CANNOT BE "
                "SAVED\n",
                local[i], key, why.c_str(), folders[i].saved);
    }
}

void GAME_ResetControllerSlots(void)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    CONTROL_SetAllSlotModes(0);
}

void GAME_ClearPlayFlags(void)
{
    gamesettings.gamemode = 0;
    GAME_DrawingPathFlag() = 0;
    gamesettings.designatedhitter = 0;
    gamestate.play.b[PLAY_DEMOGAME] = 0;
    gamesettings.displaymode[DISPLAYMODE_CHOICE] = -1; // no display mode chosen
}

int GAME_CheckDiskSpace(void)
{
    // A game run from its CD needs no room on the hard disk.
    const char *source = INSTALL_Directory(INSTALLKEY_SOURCE);
    int drive = pathdrive(source);
    if (drive >= 0) {
        char root[4] = {(char)('A' + drive), ':', '\\', 0};
        char local[FILE_NAMEMAX];
        if (iscdrom(drive) || (filelocalname(root, local, sizeof local) && platprobe.cdrom(local)))
            return 1;
    }
    return MSGBOX_DiskSpace(DISKSPACE_NEEDED, 0);
}

// The library's memory region, as far as the RAM pool spans it: from its
// LOW marker to the end of its HIGH marker's header.
static void copypoolbounds(void)
{
    MEMPOOLSTRUCT *pool = mempoolof(0);
    if (pool == nullptr)
        return;
    MEMBLOCKSTRUCT *low = mempoolblock(pool, pool->first);
    MEMBLOCKSTRUCT *high = mempoolblock(pool, pool->last);
    if (low == nullptr || high == nullptr)
        return;
    poolstart = (const uint8_t *)low;
    poolend = (const uint8_t *)(high + 1);
}

int GAME_StartUp(void)
{
    step(1, "start-up marker");
    startupmarker = 1;
    // A script of input (it starts with the window) waits for the menus,
    // which release it: start-up asks for no input.
    platinputscripthold(1);

    step(2, "single instance");
    singleinstance(GAME_PRODUCTNAME);

    step(3, "install.dat");
    if (!INSTALL_ReadAndCheck()) {
        MSGBOX_NotInstalled();
        // The box's text is the installer's; the reader has said what is
        // wrong with the file, and this line says what mends it.
        fprintf(stderr,
                "GAME_Main - NOT INSTALLED: 'install.dat' IN THE FOLDER THE PROGRAM STARTED IN CANNOT BE USED: "
                "write the data set with the main command (bash tools/scripts/play.sh) and start lb99_w in "
                "its folder (build/kit)\n");
        return 0;
    }

    step(4, "data directory");
    GAME_EnterDataDirectory();
    checksavefolders();

    step(5, "main thread");
    initmainthread(0);

    step(6, "memory");
    if (mempoolof(0) == nullptr)
        initmem();
    copypoolbounds();

    step(7, "language and texts");
    FETEXT_Load(FETEXT_ReadLanguageFile());

    step(8, "disk space");
    if (!GAME_CheckDiskSpace())
        return 0;

    step(9, "colour depth");
    if (!MSGBOX_ColourDepth())
        return 0;

    step(10, "system");
    GAME_SystemInit();
    // From here on the main thread paces the clock: on the virtual clock
    // time moves only while the program waits for it.
    timerpacebegin();

    step(11, "play flags");
    GAME_ClearPlayFlags();
    userbreak = 0;

    step(12, "memory size");
    if (physicalmemory() < PHYSICAL_NEEDED) {
        MSGBOX_LowMemory();
        return 0;
    }
    if (memorystatus() < PAGEFILE_NEEDED) {
        MSGBOX_LowMemory2();
        return 0;
    }

    step(13, "keyboard hook");
    mainloopmode = 0;
    GAME_InstallKeyHook();

    step(14, "joysticks");
    JOY_Enumerate();
    initjoysticks(8);

    step(15, "controller slots");
    GAME_ResetControllerSlots();

    step(16, "legal and title pictures");
    PICTURE_ShowLegal();
    setticktarget(500);
    waitticktarget();
    PICTURE_ShowTitle();
    setticktarget(100);
    waitticktarget();

    step(17, "league ready");
    LEAGUE_AlwaysReady();

    step(18, "sound manager");
    SOUND_Command(SOUNDCMD_START, 200000);
    SOUND_Command(SOUNDCMD_LOADBANK, 1);

    step(19, "players and league");
    PLAYERDB_Load();
    LEAGUE_Init();

    step(20, "front-end input");
    FEINPUT_Init(&feinput);

    step(21, "controller slots");
    GAME_ResetControllerSlots();

    step(22, "main loop");
    return 1;
}

void GAME_MainLoopPass(void)
{
    if (mainloopmode == 1 && gamestate.play.b[PLAY_DEMOGAME])
        mainloopmode = 3;
    if (mainloopmode != 3) {
        PICTURE_LoadCursorAndFont();
        setmousepos(screenwidth / 2, screenheight / 2);
        SOUND_Command(SOUNDCMD_MENUSOUND, 3);
    }
    logmessage(&gamechannel, 0, "GAME_MainLoop - FRONT END MODE %d\n", (int)mainloopmode);
    int r = GAME_RunFrontEnd(mainloopmode);
    if (r == 1 || r == 2)
        PICTURE_FreeCursorAndFont();
    if (r == 1) {
        GAME_NewSeed();
        mainloopmode = GAME_PlayOneGame() ? 2 : 1;
    } else if (r == 2) {
        mainloopmode = 2;
    }
}

void GAME_MainLoop(void)
{
    // Ends only through exitprogram: the front end's quit, the window's
    // close, a second instance or a screen outside the screen table.
    for (;;)
        GAME_MainLoopPass();
}

int GAME_Main(void)
{
    if (!GAME_StartUp())
        return 0;
    GAME_MainLoop();
    return 1;
}
