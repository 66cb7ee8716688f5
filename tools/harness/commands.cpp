/*
 * Ties the word for each harness command to a line of usage text and to the function that carries
 * it out, all in one constant table. Nothing runs here: the functions are only named, so a new
 * command needs both a HARNESS_ function declared by way of the header and a row in the table. A
 * const array at namespace scope is private to its own source file unless an earlier declaration
 * makes it extern, so other files can link to this one only if such a declaration comes before it.
 * The rows carry no count; a row of nulls marks the end.
 */
#include "tools/harness/harness.h"

// Each row gives the name, the usage text and the function, in that order. The text is a plain
// string, so editing an option here changes nothing in the function, and the two must be kept in
// step by hand. Where a text spans several literals the language joins them with nothing between,
// so the space belongs inside a piece: "one " and "in-game frame" give "one in-game frame". Names
// need comparing whole, since "fe" is also the start of "fel". The null row must stay last: a loop
// that stops at a null name would miss rows after it, and without it would run off the array.
const HARNESSCOMMANDSTRUCT harnesscommands[] = {
    {"install", "print the folders of install.dat in the current directory", HARNESS_Install},
    {"archive", "list|cat|check FILE: an archive's entries, one entry's bytes, its soundness", HARNESS_Archive},
    {"unpack", "FILE: the unpacked bytes of a packed file to stdout", HARNESS_Unpack},
    {"league", "dump [DIR]: the league built from the data set, row by row, and its hash", HARNESS_League},
    {"shape", "FILE [--depth D] --out X.tga: every picture of a shape file drawn and captured", HARNESS_Shape},
    {"raster", "--depth D --out X.tga: the rasteriser's test scene as a picture", HARNESS_Raster},
    {"save", "write|read|list --kind K [--slot N]: saved-game slots of the data set and their result codes",
     HARNESS_Save},
    {"stat", "--player ID --column N [--split S] [--dir DIR]: a player's stat column text and sort value",
     HARNESS_Stat},
    {"season", "--length 15|30|60|162 --seed S [--series]: a simulated season to its champion, and league totals",
     HARNESS_Season},
    {"simgame", "--home H --away V --seed S: one simulated game, its line score and box score", HARNESS_SimGame},
    {"fel", "parse FILE [ENTRY] | render ARCHIVE FILE --out X.tga: a layout's element tree, or the screen drawn",
     HARNESS_Fel},
    {"ball", "--speed V --heading H --elevation E --park P [--night] [--wind S,D] [--spin S --axis X,Y,Z]: one batted ball's flight in a park", HARNESS_Ball},
    {"frame",
     "--park P | --game-seed S [--tick T] [--camera X,Y,Z,H,P] [--night] [--accel] [--repeat N] --out F.tga: one "
     "in-game frame of a park, or of a set-up game with its players, as a picture",
     HARNESS_Frame},
    {"overlay",
     "--scene pitch|play|wind|summary|demo [--mode WxH] [--accel] [--side 0|1] --out F.tga: the overlays of a scene "
     "over the park frame, as a picture",
     HARNESS_Overlay},
    {"motion", "--check | --seq N --speed S --ticks T [--callback F]: the motion banks, or one sequence played",
     HARNESS_Motion},
    {"sound", "--tone HZ | --bank F --patches N,.. | --crowd BANK ORC --level L | --stream F [--offset N], "
              "--seconds S --out F.wav: sound "
              "mixed by the sound library into a WAV file",
     HARNESS_Sound},
    {"pitch", "--seed S --count N [--home H --away V] [--preset P]: computer at-bats pitch by pitch, and the pitch mix",
     HARNESS_Pitch},
    {"inplay", "--seed S --count N [--runners R]: balls in play fielded by the computer, one line a play, and totals",
     HARNESS_InPlay},
    {"batting", "--seed S --count N --swing normal|power [--lead K]: a person pressing the swing key at one moment "
                "of every pitch, beside the computer's batter on the same pitches, and their balls fielded",
     HARNESS_Batting},
    {"derby", "--home H --away V --seed S [--format F] [--batters N] [--limit L]: a computer home-run derby played "
              "headless, each batter's results",
     HARNESS_Derby},
    {"fe", "[--screen N] [--dump] [--play]: the front end headless under LB_INPUT to the end of the flow, each "
           "screen and cue, then the game set up (--play: the games played too, until the script quits)",
     HARNESS_Fe},
    {"camera", "--seed S [--view V] [--ticks N]: one play through the camera director, one view a frame",
     HARNESS_Camera},
    {"game", "--home H --away V --seed S [--derby] [--box] [--pitches] [--credits] [--preset P] [--human SIDE[,PADSIDE] --input F [--innings 1|3|5|7|9]]: "
             "one computer-against-computer game to its end, its line score and result (--pitches: what became of "
             "its pitches; --credits: each side's saves, blown saves and closers; --derby alone: the clubs' home-run "
             "derby, as the derby command plays it); with --human the keyboard (and a pad of the script) plays a side from the input script F (--pitches: each side's pitches by kind)",
     HARNESS_Game},
    {"menu", "--home H --away V --seed S --input F [--side 0|1|2]: a headless game whose in-game menus the input "
             "script F drives, the menu, cursor, owner and pause of each tick a menu is open, then the settings",
     HARNESS_Menu},
    {"pbp", "--seed S --events FILE: announcer events played on the data set's speech index, the phrase ids handed "
            "to the speech stream frame by frame",
     HARNESS_Pbp},
    {"movie", "FILE [--noskip]: a movie played as the game plays it, each picture shown or dropped with its time, "
              "and whether Escape ended it",
     HARNESS_Movie},
    {"wumpus", "[--card]: the hidden cave hunt headless under LB_INPUT (cave from LB_SEED), the console's text as printed",
     HARNESS_Wumpus},
    {nullptr, nullptr, nullptr},
};
