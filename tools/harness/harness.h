// The harness's command table. Each command lives in its own file,
// harness_<name>.cpp, and adds one row to the table in commands.cpp.
#ifndef TOOLS_HARNESS_HARNESS_H
#define TOOLS_HARNESS_HARNESS_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct HARNESSCOMMANDSTRUCT {
    const char *name;
    const char *help;
    int (*run)(int argc, char **argv); // arguments after the command name
};
extern const HARNESSCOMMANDSTRUCT harnesscommands[]; // ends with a null name

int HARNESS_Install(int argc, char **argv);
int HARNESS_Archive(int argc, char **argv);
int HARNESS_Unpack(int argc, char **argv);
int HARNESS_League(int argc, char **argv);
int HARNESS_Motion(int argc, char **argv);
int HARNESS_Raster(int argc, char **argv);
int HARNESS_Shape(int argc, char **argv);
int HARNESS_Save(int argc, char **argv);
int HARNESS_Season(int argc, char **argv);
int HARNESS_SimGame(int argc, char **argv);
int HARNESS_Sound(int argc, char **argv);
int HARNESS_Stat(int argc, char **argv);
int HARNESS_Fel(int argc, char **argv);
int HARNESS_Ball(int argc, char **argv);
int HARNESS_Pitch(int argc, char **argv);
int HARNESS_InPlay(int argc, char **argv);
int HARNESS_Batting(int argc, char **argv);
int HARNESS_Derby(int argc, char **argv);
int HARNESS_Frame(int argc, char **argv);
int HARNESS_Overlay(int argc, char **argv);
// The frame command's game: the kit's first two clubs set up from the seed
// with everybody at his place (a person's controllers on the batter and the
// pitcher), played headless for the ticks.
bool HARNESS_SetupFrameGame(long seed, long ticks);
int HARNESS_Camera(int argc, char **argv);
int HARNESS_Game(int argc, char **argv);
int HARNESS_Menu(int argc, char **argv);
int HARNESS_Pbp(int argc, char **argv);
int HARNESS_Fe(int argc, char **argv);
int HARNESS_Movie(int argc, char **argv);
int HARNESS_Wumpus(int argc, char **argv);

// Enters the install folder `dir` (null: the current folder) and reads its
// install.dat as the program does at start-up, the file's keys and the
// folders it names checked: 1, or 0 after the program's reason and
// "<command>: cannot use DIR/install.dat" on standard error (a set moved
// away from the folders its file names is refused here, naming the folder
// and its key, rather than stopped at the first folder it cannot enter).
int HARNESS_ReadInstall(const char *command, const char *dir);
// Starts the kit's league from the install folder `dir` as the game does:
// HARNESS_ReadInstall, memory and the data folder, the player file and the
// league block; 0 when it cannot.
int HARNESS_StartLeague(const char *command, const char *dir);
// A game between the kit's first two clubs in park 0 for balls in play
// (the inplay and camera commands), set up from the install folder `dir`
// after `count` contacts and a few more were collected from real pitches
// into `pool` (0 after a message when it cannot be); a fresh play with
// runners on the bases marked and the batter of a slot at the plate; the
// contact that starts a play; whether the play goes on; one logic tick of
// the game.
struct PITCHCONTACTSTRUCT;
int HARNESS_InPlayGame(const char *command, long seed, const char *dir, long count,
                       std::vector<PITCHCONTACTSTRUCT> *pool);
void HARNESS_InPlayNewPlay(const bool onbase[4], int batterslot);
void HARNESS_InPlayContact(const PITCHCONTACTSTRUCT &c);
bool HARNESS_InPlayLive(void);
void HARNESS_InPlayTick(int tick);
// One play from a contact (no runners but those marked) to its end,
// scored as the game scores the batter: an INPLAY result, the hit type, the
// ticks it took and whether a fielder fumbled or threw wide on the way.
enum { INPLAY_FOUL, INPLAY_OUT, INPLAY_HIT, INPLAY_HOMERUN, INPLAY_ERROR, INPLAY_CHOICE, INPLAY_WATCHDOG,
       INPLAY_RESULTS };
// With personside the batter's side is a person's as the ball leaves the bat.
int HARNESS_InPlayPlay(const PITCHCONTACTSTRUCT &c, const bool onbase[4], bool personside, int *kind, int *ticks,
                       bool *mishap);
// The play played out from where the game flow stands: the ball in play,
// a home run with its trot, up to the watchdog; the same result, ticks and
// mishap.
int HARNESS_InPlayFinish(int *ticks, bool *mishap);
// The inplay game set up afresh (the league started) from the seed.
void HARNESS_InPlaySetup(long seed);

// The numbers the commands take: whole numbers, decimal or hexadecimal
// after "0x". HARNESS_Numbers reads count of them, separated by commas,
// each from low to high, into out; HARNESS_Number one. False for anything
// else (a sign alone, a letter after the digits, a number past a long).
bool HARNESS_Numbers(const char *text, int count, long low, long high, long *out);
bool HARNESS_Number(const char *text, long low, long high, long *value);
// The largest seed: the game's seeds are 32-bit words.
constexpr long HARNESS_SEEDMAX = 0xFFFFFFFFL;
// A "--name value" pair of the arguments: 1 with *value set, 0 when the
// name is missing or its value is not a whole number.
bool HARNESS_Option(int argc, char **argv, const char *name, long *value);
// An optional "--name value" pair: true when the name is missing (*value
// kept) or its value is a whole number from low to high (*value set);
// false when it is given otherwise.
bool HARNESS_RangeOption(int argc, char **argv, const char *name, long low, long high, long *value);
// A "--name value" pair's value as it stands; nullptr when the name is
// missing.
const char *HARNESS_Text(int argc, char **argv, const char *name);
// Whether a "--name" switch is among the arguments.
bool HARNESS_Flag(int argc, char **argv, const char *name);
// "--preset P": the started league's settings take gameplay preset P (0
// to 3) in place of its default; without the option nothing changes.
// False, with a message naming the command, for a preset out of range.
bool HARNESS_PresetOption(int argc, char **argv, const char *command);

// Writes width x height pixels (blue, green, red bytes, top row first) as
// a 24-bit TGA file; false when the bytes do not fit or the file fails.
bool HARNESS_WriteTga(const char *path, int width, int height, const std::vector<uint8_t> &rgb);

// The FNV-1a hash the commands print of league bytes.
uint64_t HARNESS_Hash(const uint8_t *bytes, size_t size);

// A club's winning percentage in thousandths, rounded (0 before any game),
// and as the standings print it: ".643", "1.000".
int HARNESS_WinThousandths(int wins, int losses);
void HARNESS_WinPercentText(int wins, int losses, char text[8]);

#endif
