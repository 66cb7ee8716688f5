// The game log: a byte-coded history of the game in progress (pitches,
// plate-appearance results, runs, steals, runners left on base, the end of
// each half-inning), written by the game flow and read back through a
// cursor by the announcer, the manager panels and the flow itself. It lives
// in the game-state block (gamestate.log) and is saved with it, so its
// bytes are a stored format. When it fills up its oldest inning is dropped.
#ifndef GAME_RECORDS_GAMELOG_H
#define GAME_RECORDS_GAMELOG_H

#include <cstdint>

struct ACTORSTRUCT;

// Record codes. Each record is a code byte and up to 3 data bytes; the code
// alone fixes how many (GAMELOG_RecordLength).
enum {
    GAMELOG_NEWBATTER = 0x00,   // + batter byte
    GAMELOG_SINGLE = 0x01,
    GAMELOG_DOUBLE = 0x02,
    GAMELOG_TRIPLE = 0x03,
    GAMELOG_HOMERUN = 0x04,
    GAMELOG_WALK = 0x05,
    GAMELOG_HITBYPITCH = 0x06,
    GAMELOG_ERROR = 0x07,
    GAMELOG_FIELDERSCHOICE = 0x08,
    GAMELOG_STRIKEOUTLOOKING = 0x09,
    GAMELOG_STRIKEOUTSWINGING = 0x0A,
    GAMELOG_FLYOUT = 0x0B,
    GAMELOG_OTHEROUT = 0x0D,
    GAMELOG_GROUNDOUT = 0x0E,
    GAMELOG_LASTRESULT = 0x1F,
    GAMELOG_RUN = 0x22,         // + runner byte
    GAMELOG_STOLESECOND = 0x26, // + runner byte, and so on to 0x28 (home)
    GAMELOG_CAUGHTFROMFIRST = 0x29, // to 0x2B (from third)
    GAMELOG_LEFTONFIRST = 0x2F, // to 0x31 (third)
    GAMELOG_BALL = 0x80,
    GAMELOG_STRIKE = 0x81,
    GAMELOG_FOUL = 0x82,
    GAMELOG_PITCH = 0x90,       // + kind 0-9; + speed byte, location byte
    GAMELOG_GAMESTART = 0xA0,
    GAMELOG_HALFINNING = 0xA1,  // + half-inning index, visitors' runs, home runs
    GAMELOG_GAMEEND = 0xA2,
    GAMELOG_NONE = 0xFF,        // what the cursor calls answer when there is no record
};

// A batter or runner byte: bit 7 his team (0 home, 1 visitors), bits 0-4
// his roster index.
int GAMELOG_PlayerByte(const ACTORSTRUCT *actor);
// Bytes of the record with this code.
int GAMELOG_RecordLength(int code);

// Writing.
void GAMELOG_Reset(void);
void GAMELOG_Write(int byte);

// The cursor. Each call returns the code where the cursor now stands (0xFF
// past the end) and, when data is given, the position of its first data byte.
int GAMELOG_First(int *data = nullptr);
int GAMELOG_Next(int *data = nullptr);
int GAMELOG_Prev(int *data = nullptr);
int GAMELOG_Last(int *data = nullptr);
int GAMELOG_FindFirst(int code);
int GAMELOG_FindNext(int code);
int GAMELOG_FindPrev(int code);
int GAMELOG_Cursor(void);
void GAMELOG_SetCursor(int position);
int GAMELOG_CodeAtCursor(int *data);
// The byte at a position of the log, 0xFF outside the bytes in use.
int GAMELOG_ByteAt(int position);
// The inning of the record at the cursor (the cursor stays).
int GAMELOG_InningAt(void);
// Moves the cursor to where inning n's half for the batting side begins:
// 1; 0 when the log does not hold that inning (any more).
int GAMELOG_SeekInning(int n);

// Readers.
int GAMELOG_LastPlateAppearance(const ACTORSTRUCT *batter, int *code, int *inning);
int GAMELOG_LastResultCode(const ACTORSTRUCT *batter);
int GAMELOG_PitchKindScore(int back, int kind);
// How the hitters in the current batting-order slot have fared since that
// inning, scored as GAMELOG_PitchKindScore scores a pitch kind.
int GAMELOG_SlotScore(int inning);
int GAMELOG_StrikeRate(int back);
// Five classes, 0 cold, 1 neutral, 2 hot, for the location zones 0-4: upper
// left, upper right, lower left, lower right, the middle.
void GAMELOG_HotZones(const ACTORSTRUCT *batter, uint8_t zones[5]);
inline void GAMELOG_SprayZones(const ACTORSTRUCT *batter, uint8_t zones[5]) { GAMELOG_HotZones(batter, zones); }
int GAMELOG_LocationZone(int location);
// The last word of the name of the player a runner byte names.
const char *GAMELOG_RunnerSurname(const uint8_t *runner);

// Helpers of the same module.
const char *GAME_OrdinalSuffix(int n);
uint32_t GAME_ScaleColour(uint32_t colour, int32_t factor);

#endif
