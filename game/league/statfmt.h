// Stat columns and stat text: the one column formatter every statistics
// screen, overlay and blurb goes through (69 columns, each a text and a
// value to sort by), the ratio and decimal texts, dates, and fitting names
// into narrow columns.
#ifndef GAME_LEAGUE_STATFMT_H
#define GAME_LEAGUE_STATFMT_H

#include <cstdint>

#include "game/league/playerdb.h"
#include "game/league/stats.h"

// Every text here fits this many bytes with its zero: the size of the
// buffers callers pass.
enum { STATFMT_TEXTBYTES = 32 };

enum { STATFMT_COLUMNS = 69 }; // column ids 0 to 68

// Writes the column's text into `text` (or an internal buffer when it is
// null) and its sort value through `value` (when given); returns the value.
// Missing records and cards read as empty ones.
int32_t STATFMT_FormatColumn(char *text, int column, const BATSTATSTRUCT *batting, const PITCHSTATSTRUCT *pitching,
                             const PLAYERCARDSTRUCT *card, int32_t *value, int split);

// 1000 a / b (0 when b is 0); the text "-" when b is 0, ".%03d" below
// 1000, else "%d.%02d".
int32_t STATFMT_Average(int32_t a, int32_t b, char *text);
// a / b in 16.16 (0 when b is 0); the text to hundredths, tenths from
// 10.00 and whole numbers from 100.0, "-" when b is 0.
int32_t STATFMT_Era(int32_t a, int32_t b, char *text);
void STATFMT_Tenths(char *text, int32_t v);
void STATFMT_Hundredths(char *text, int32_t v);
void STATFMT_Thousandths(char *text, int32_t v);
int32_t STATFMT_Ratio(int32_t a, int32_t b);
void STATFMT_Integer(char *text, int32_t v);
// Innings pitched from outs: the whole innings, and ".1" or ".2" for the
// outs of the unfinished one.
void STATFMT_Innings(char *text, int32_t outs);
// 0 = Sunday; day 0 (January 1) is a Thursday.
int STATFMT_WeekDay(int day);
// The date of a day of the year (day 0 = January 1 of a non-leap year).
void datetext(char *text, int day, int weekday);

// The text width in pixels that names are fitted by: the current font's.
// Replaceable (a test gives a fixed width per character).
extern int (*STATFMT_TextWidth)(const char *text);
// Copies the name so that it fits the width: whole; else initial, point and
// surname; else the surname; else the surname shortened from its end, never
// below one character. `text` holds at least the name's bytes.
void STATFMT_FitName(char *text, const char *name, int width);

// Texts of a player of the current game (the statistics store's blocks).
void STATFMT_HitsForAtBats(const ACTORSTRUCT *actor, char *text);
int32_t STATFMT_BattingAverage(int side, int slot, char *text, int period, int split);
int32_t STATFMT_SluggingPct(int side, int slot, char *text, int period, int split);
int32_t STATFMT_OnBasePct(int side, int slot, char *text, int period, int split);
int32_t STATFMT_PitcherEra(int side, int period, int slot, char *text, int split);
int32_t STATFMT_FieldingPct(int side, int period, int slot, char *text, int split);
int32_t STATFMT_StolenBasePct(int side, int period, int slot, char *text, int split);
int32_t STATFMT_WinPct(int side, int slot, char *text, int period, int split);

#endif
