// The match settings: the one record of options and per-game choices that
// the front end fills, the game reads, and the league block keeps a copy of
// (offset 20), so that a saved game carries them. This header is the one
// place where the record's layout is written down; the byte offsets are a
// file format and the serialiser below walks this list.
//
// Offsets fixed here that the record's users must agree on:
//   10, 11    the errors and pitch-radar options of the pre-game options
//   51, 52    the season-in-progress flag and the byte that follows it
//   59        manager mode; 306 is the manager panel's mirror of it
//   110-301   league-leader values: 2 leagues x 16 categories x 3 places,
//             signed 16-bit, first place first
//   352-383   the user-record words, in the user records' order; 352 is the
//             record mode, which is also its on/off flag
#ifndef GAME_LEAGUE_SETTINGS_H
#define GAME_LEAGUE_SETTINGS_H

#include <cstddef>
#include <cstdint>

#include "game/league/gameplayword.h"
#include "game/league/serial.h"

enum {
    SETTINGS_BYTES = 7552,
    SETTINGS_DEFAULTVOLUME = 36864,
};

// Game modes (offset 49).
enum {
    GAMEMODE_EXHIBITION = 0,
    GAMEMODE_SEASON = 1,
    GAMEMODE_PLAYOFFS = 2,
    GAMEMODE_SERIES = 3,
    GAMEMODE_ALLSTAR = 4,
    GAMEMODE_DERBY = 5,
};

// The two camera options (offset 6): the television camera, the action
// camera.
enum { CAMERAOPTION_TV = 0, CAMERAOPTION_ACTION = 1 };
// The display mode words (offset 308): the chosen mode of the graphics
// options (-1 none), its width, height and bits per pixel.
enum { DISPLAYMODE_CHOICE = 0, DISPLAYMODE_WIDTH = 1, DISPLAYMODE_HEIGHT = 2, DISPLAYMODE_BPP = 3 };

struct GAMESETTINGSSTRUCT {
    uint8_t femode;              // 0   front-end mode; 1 = season (all-star positions from the season table)
    uint8_t gamelength;          // 1   a game has 2 x value + 1 innings
    uint8_t injuries;            // 2   injury option (a level: the menus store 4 for on)
    uint8_t linkedgame;          // 3   set by the link set-up screen only
    uint8_t cameras[2];          // 4   camera choices of the camera set-up, changed by the pause menu
    uint8_t cameraoptions[2];    // 6   pause-menu and scripted-shot camera options, CAMERAOPTION_*
    uint8_t language;            // 8   language of dates and texts
    uint8_t unused9;             // 9   written by the defaults only
    uint8_t errors;              // 10  fielding errors (0 off, 1 on)
    uint8_t pitchradar;          // 11  pitch speed shown (0 off, 1 on)
    // 12-24: music, crowd, effects and announcer volume words, kept for
    // the stored record's layout (the defaults write 36864 into each).
    // Nothing plays by them: the game's one set of volumes is the sound
    // options, soundoptions (game/audio/sound.h), which the options screens
    // write and every sound reads, so a saved game or a demonstration game
    // never changes the player's volumes.
    int32_t storedvolumes[4];    // 12
    uint8_t startchoice;         // 28  front-end start choice
    uint8_t sideteam[2];         // 29  club row of side 0 and side 1 of the next game
    uint8_t presetindex;         // 31  gameplay preset 0-3, 4 = custom
    uint32_t gameplayword;       // 32  gameplay settings word (its fields: gameplayword.h)
    uint32_t customword;         // 36  custom gameplay settings word
    uint8_t fieldingaid;         // 40  fielding and throwing assistance
    uint8_t dhleague[2];         // 41  designated hitter used by the first and second league's clubs
    uint8_t designatedhitter;    // 43  designated hitter in effect for the current game
    uint8_t fieldmarker;         // 44  field-marker overlay
    uint8_t shadows;             // 45
    uint8_t unused46;            // 46  written by the defaults only (the radar reads pitchradar)
    uint8_t unused47;            // 47  written by the defaults only
    uint8_t pauseoption;         // 48
    uint8_t gamemode;            // 49  GAMEMODE_...
    uint8_t leagueready;         // 50  1 once the league block is built
    uint8_t seasoninprogress;    // 51
    uint8_t seasonfollower;      // 52  follows the season-in-progress flag
    uint8_t scheduleflag;        // 53  leader-list and schedule flag
    uint8_t reserved54;          // 54
    uint8_t wind;                // 55
    uint8_t sky;                 // 56  0 clear night, 1 overcast night, 2 clear day, 3 overcast day
    uint8_t timeofday;           // 57  pre-game choice, 2 = random
    uint8_t skychoice;           // 58  pre-game choice, 2 = random
    uint8_t managermode;         // 59  0 standard, 1 manager on side 0, 2 on side 1
    uint8_t reserved60[4];       // 60
    uint8_t gamestart[2];        // 64  game-start flags; 65 is read and reset by the game driver
    uint8_t derbystate[3];       // 66  kept across the derby
    uint8_t reserved69[3];       // 69
    uint32_t seeds[6];           // 72  the seed words of both random generators
    uint8_t reservedoptions[2];  // 96  the shell's game counter and derby-played marker
    uint8_t drawingpath;         // 98  1 while a game runs: layouts are drawn on the in-game path
    uint8_t option99;            // 99
    uint8_t gamedriverflag;      // 100
    uint8_t draftflag;           // 101
    uint8_t draftoption;         // 102
    uint8_t career;              // 103 career play: trade credit and the salary cap
    uint8_t gradeoption;         // 104 grades stored
    uint8_t allstar;             // 105 1 once the season's all-star game is set up
    uint8_t reserved106;         // 106
    uint8_t derbyoption;         // 107
    uint8_t rosterschanged;      // 108 rosters changed since the last rebuild
    uint8_t userrecordoption;    // 109
    int16_t leadervalues[2][16][3]; // 110 leader values by league, category and place
    uint8_t leadermarks[4];      // 302 leader marks and front-end drawing flags
    uint8_t managerpanel;        // 306 the manager panel's mirror of managermode
    uint8_t reserved307;         // 307
    int32_t displaymode[4];      // 308 display mode chosen by the graphics options, DISPLAYMODE_*
    int32_t renderoptions[6];    // 324 rendering options
    int32_t displayoption;       // 348
    int32_t userrecmode;         // 352 0 off, 1 "PRO", 2 "ALLSTAR"
    int32_t userrecgamemode;     // 356 the mode of the game being played
    int32_t userrecstartmode;    // 360 the mode when record keeping was switched on
    int32_t userrecclub;         // 364 the noted user club
    int32_t userrecside;         // 368 the noted user side, -1 none
    int32_t userrecderbyoff;     // 372 the derby does not count
    int32_t userrecgameoff;      // 376 the game does not count
    int32_t userrecseasonoff;    // 380 the season does not count
    uint8_t reserved384[7160];   // 384 kept as it stands
    int32_t acceleratoroption;   // 7544 the 3D card on (1) or off (0): the sound screen's choice (options.bin)
    int32_t modemenuoption;      // 7548 display option of the mode menu
};
static_assert(sizeof(GAMESETTINGSSTRUCT) == SETTINGS_BYTES);

template <> struct SERIALFIELDS<GAMESETTINGSSTRUCT> {
    static constexpr size_t size = SETTINGS_BYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.femode, 0);
        f(s.gamelength, 1);
        f(s.injuries, 2);
        f(s.linkedgame, 3);
        f(s.cameras, 4);
        f(s.cameraoptions, 6);
        f(s.language, 8);
        f(s.unused9, 9);
        f(s.errors, 10);
        f(s.pitchradar, 11);
        f(s.storedvolumes, 12);
        f(s.startchoice, 28);
        f(s.sideteam, 29);
        f(s.presetindex, 31);
        f(s.gameplayword, 32);
        f(s.customword, 36);
        f(s.fieldingaid, 40);
        f(s.dhleague, 41);
        f(s.designatedhitter, 43);
        f(s.fieldmarker, 44);
        f(s.shadows, 45);
        f(s.unused46, 46);
        f(s.unused47, 47);
        f(s.pauseoption, 48);
        f(s.gamemode, 49);
        f(s.leagueready, 50);
        f(s.seasoninprogress, 51);
        f(s.seasonfollower, 52);
        f(s.scheduleflag, 53);
        f(s.reserved54, 54);
        f(s.wind, 55);
        f(s.sky, 56);
        f(s.timeofday, 57);
        f(s.skychoice, 58);
        f(s.managermode, 59);
        f(s.reserved60, 60);
        f(s.gamestart, 64);
        f(s.derbystate, 66);
        f(s.reserved69, 69);
        f(s.seeds, 72);
        f(s.reservedoptions, 96);
        f(s.drawingpath, 98);
        f(s.option99, 99);
        f(s.gamedriverflag, 100);
        f(s.draftflag, 101);
        f(s.draftoption, 102);
        f(s.career, 103);
        f(s.gradeoption, 104);
        f(s.allstar, 105);
        f(s.reserved106, 106);
        f(s.derbyoption, 107);
        f(s.rosterschanged, 108);
        f(s.userrecordoption, 109);
        f(s.leadervalues, 110);
        f(s.leadermarks, 302);
        f(s.managerpanel, 306);
        f(s.reserved307, 307);
        f(s.displaymode, 308);
        f(s.renderoptions, 324);
        f(s.displayoption, 348);
        f(s.userrecmode, 352);
        f(s.userrecgamemode, 356);
        f(s.userrecstartmode, 360);
        f(s.userrecclub, 364);
        f(s.userrecside, 368);
        f(s.userrecderbyoff, 372);
        f(s.userrecgameoff, 376);
        f(s.userrecseasonoff, 380);
        f(s.reserved384, 384);
        f(s.acceleratoroption, 7544);
        f(s.modemenuoption, 7548);
    }
};

// The match settings record: zero at program start, filled with the
// defaults by LEAGUE_DefaultSettings, then owned by the front end and game
// set-up. Copied into the league block by LEAGUE_StoreSettings.
extern GAMESETTINGSSTRUCT gamesettings;

// The record as stored in files, and back.
void SETTINGS_Pack(const GAMESETTINGSSTRUCT *settings, uint8_t bytes[SETTINGS_BYTES]);
void SETTINGS_Unpack(const uint8_t bytes[SETTINGS_BYTES], GAMESETTINGSSTRUCT *settings);

// A record read back from a file (a saved game's league block, a
// suspended-game image) made the match settings. A save carries the whole
// record, also the words that say what this run of the program is doing
// now: whether a game is being drawn (the drawing path), whether a link to
// another machine is up, which display mode the screen is in. Those keep
// the program's own values; a file that held other ones (saved mid-game,
// on another machine, or damaged) would otherwise leave the menus drawing
// on the in-game path, start a linked game with no link, or switch the
// screen to a mode the game's windows were not made for. So does the
// machine's own choice of the 3D card (options.bin holds it): a save made
// where the card is on must not switch it on here, nor into options.bin.
void SETTINGS_TakeSaved(const GAMESETTINGSSTRUCT *saved);

// 1 when the gameplay settings word matches preset 2 (or 3) field by field
// of the user-mode screen's preset table: a game the user records count
// is played at one of those two.
int USERMODE_SettingsArePreset2(void);
int USERMODE_SettingsArePreset3(void);

#endif
