// Created players: the attribute table of the edit screen, the player built
// from it into the league's created-player tables, and "players.bin", the
// saved set of all 25.
#ifndef GAME_SCREENS_CREATE_H
#define GAME_SCREENS_CREATE_H

#include <cstddef>
#include <cstdint>

#include "game/league/league.h"

// ---------------------------------------------------------------------------
// "players.bin": 25 cards (28 bytes), 25 pitcher ratings (36), 25 names
// (32), 25 states (int32: 0 in use, -1 free), 25 pool ids (int32: 826 + i,
// or -1), then 400 bytes nobody reads (written as zeros). Little-endian.
enum {
    CREATEFILE_BYTES = 3000,
    CREATEFILE_CARDS = 0,
    CREATEFILE_RATINGS = 700,
    CREATEFILE_NAMES = 1600,
    CREATEFILE_STATES = 2400,
    CREATEFILE_IDS = 2500,
    CREATEFILE_UNUSED = 2600,
};
struct CREATEDSETSTRUCT {
    PLAYERCARDSTRUCT cards[LEAGUE_CREATED];
    PITCHRATINGSTRUCT ratings[LEAGUE_CREATED];
    char names[LEAGUE_CREATED][LEAGUE_CREATEDNAMEBYTES];
    int32_t states[LEAGUE_CREATED];
    int32_t ids[LEAGUE_CREATED];
};
// The file's bytes into a set: 1, or 0 (with the reason logged) unless
// there are exactly 3,000 bytes, each state is 0 or -1, each used entry
// (state 0 and a name) has pool id 826 + i and a position 0..8, each free
// one pool id -1, and every name ends within 31 characters. An entry of
// state 0 without a name reads as free. out is written only when 1.
int CREATE_ParsePlayersFile(const uint8_t *bytes, size_t size, CREATEDSETSTRUCT *out);
// The league's tables as the file's bytes (3,000).
void CREATE_PackPlayersFile(uint8_t bytes[CREATEFILE_BYTES]);
// A read set into the league: every roster rebuilt with the default
// lineups, the tables copied, the used entries into row 35 (their club
// field 35), the rosters-untouched flag set.
void CREATE_ApplyPlayers(const CREATEDSETSTRUCT *set);
// The file in the data folder: CREATE_FILEREAD (the set into *out),
// CREATE_FILEMISSING when there is none, CREATE_FILEDAMAGED when it cannot
// be read, is not 3,000 bytes or breaks the rules above (the reason
// logged, *out untouched).
enum { CREATE_FILEDAMAGED = -1, CREATE_FILEMISSING = 0, CREATE_FILEREAD = 1 };
int CREATE_ReadPlayersFile(CREATEDSETSTRUCT *out);
// Written beside the old file and renamed: 1, or 0 with the failure logged.
int CREATE_WritePlayersFile(void);

// The entry states the list screen keeps in the league block (25 int32).
int32_t CREATE_GetState(int entry);
void CREATE_SetState(int entry, int32_t state);

// ---------------------------------------------------------------------------
// The attributes of the edit screen.

enum {
    CREATE_ATTRIBUTES = 28,
    CREATE_HITTERATTRIBUTES = 20, // a position player has no pitches
    CREATE_OPTIONBYTES = 16,
    CREATE_JERSEY = 0,
    CREATE_HEIGHT = 1,
    CREATE_WEIGHT = 2,
    CREATE_THROWS = 3,
    CREATE_BATS = 4,
    CREATE_EXPERIENCE = 5,
    CREATE_POSITION = 6,
    CREATE_BATGLOVE = 7,
    CREATE_FIELDGLOVE = 8,
    CREATE_SKIN = 9,
    CREATE_HAIR = 10,
    CREATE_FACIALHAIR = 11,
    CREATE_HITCONTROL = 12,
    CREATE_CONTACT = 13,
    CREATE_POWER = 14,
    CREATE_SPEED = 15,
    CREATE_THROWSPEED = 16,
    CREATE_ARM = 17,
    CREATE_FIELDING = 18,
    CREATE_REACTION = 19,
    CREATE_FASTBALL = 20,
    CREATE_SLIDER = 21,
    CREATE_CURVE = 22,
    CREATE_KNUCKLE = 23,
    CREATE_SINKER = 24,
    CREATE_CHANGEUP = 25,
    CREATE_SPLIT = 26,
    CREATE_SCREW = 27,
};
struct CREATEATTRSTRUCT {
    const char *title;
    int32_t value, minimum, maximum;
    const char *options[25]; // shown for the value; null: the number
};
extern CREATEATTRSTRUCT createattributes[CREATE_ATTRIBUTES];

// What the build needs besides the attributes: the working values (height
// in inches), the birth date kept by an edit, the pitcher extras.
struct CREATEWORKSTRUCT {
    int32_t values[CREATE_ATTRIBUTES]; // as the attributes, height in inches
    int32_t mode;                      // 0 create, 1 edit
    int32_t entry;                     // 0..24
    int32_t row, slot;                 // where the player stands
    int32_t birthday, birthmonth, birthyear;
    int32_t energy, deliveryflag, delivery, stamina;
    char name[LEAGUE_CREATEDNAMEBYTES];
};
extern CREATEWORKSTRUCT creatework;

// The defaults of a new player into the attributes and the working copy
// (a random delivery from the library generator).
void CREATE_NewPlayer(int entry);
// An entry's card and ratings read back into the attributes and the
// working copy (edit mode); the card's age set to 25 or 20.
void CREATE_ReadPlayer(int entry);
// The working copy into the entry's card and ratings (and, in create mode,
// the pool id into its tables and row 35).
void CREATE_BuildPlayer(void);
// The glove colour's card code and back (0-0, 1-3, 2-2, 3-1).
int CREATE_GloveCode(int value);
// A name the screen may save: a character other than a space within the
// first 81.
int CREATE_NameValid(const char *name);
// The number of attributes listed for a position (28 pitcher, else 20).
int CREATE_AttributeCount(int position);

// The player preview's view for the attribute just changed: the back for
// the number, the batting view for batting things, the face for skin and
// hair, else standing.
int CREATE_PreviewView(int attribute);
// The ticks the preview plays this frame: the frame's timer ticks (at most
// 10) once more than one frame has passed without a pointer press, else 0.
// *quiet counts the frames without a press.
int CREATE_PreviewTicks(int32_t *quiet, int pressed, uint32_t ticks);

// The list and edit screens' steps.
int CREATE_TargetEntry(int at);
int CREATE_DeleteEntry(int entry);
void CREATE_OpenEntry(int entry, int mode);
int CREATE_StepAttribute(int attribute, int direction);
int CREATE_SaveEntry(const char *name);

#endif
