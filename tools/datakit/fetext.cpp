// The language index and the front-end text table.
#include "tools/datakit/fetext.h"

#include <cstring>
#include <filesystem>

#include "tools/datakit/archive.h"
#include "tools/datakit/datakit.h"

// The front end's numbered texts. 1 to 8 are the start-up boxes' (1 and 2
// too little disk space, 3 too small a page file, 4 too little memory, 5
// the memory boxes' advice, 6 the retry prompt, 7 and 8 too few colours);
// 170 + a position code is the position's abbreviation; 210 to 218 name
// the position a club drafts for ("%s draft %s %s": club, position, player). The rest are
// menu words, help lines, calendar words, messages and statistic headers.
static std::vector<std::string> buildtexts(void)
{
    // A text's number is just its position in this vector, so the order of the pushes below is the
    // numbering. Adding or removing an entry anywhere but at the end shifts every later text;
    // replacing wording in place is harmless. The nine entries here take 0 to 8.
    std::vector<std::string> t = {
        "Loftball",
        "There is not enough free space on the hard disk.",
        "Loftball needs at least 20 MB of free disk space.",
        "There is not enough virtual memory.",
        "This computer does not have enough memory.",
        "Loftball needs at least 16 MB. Close other programs and start it again.",
        "The disc cannot be read. Insert the Loftball disc and choose Retry.",
        "The desktop shows too few colours.",
        "Set the display to 256 colours or more and start Loftball again.",
    };
    const char *const modes[] = {"Quick Start", "Exhibition", "Season", "Playoffs", "Series", "Home Run Derby",
                                 "All-Star Game", "Linked Play", "Load", "Statistics", "Credits", "Sound"};
    for (const char *m : modes) // 9 .. 20
        t.push_back(m);
    // The first twelve lines follow the order of the modes above, so a mode's help is its own
    // number plus 12: "Season" is 11 and its help is 23. A new mode needs its help line at the
    // same place, and both insertions move what follows.
    const char *const help[] = {
        "Jump straight into a game between two random clubs.",
        "Pick any two clubs and play one game.",
        "Play a whole season and chase the pennant.",
        "Take eight clubs through three rounds of playoffs.",
        "Set up a round-robin series of two to eight clubs.",
        "See who hits the most home runs.",
        "The best of both leagues meet in one game.",
        "Play against a friend over a cable, a modem or a network.",
        "Load a saved game, season or replay.",
        "League leaders, club statistics and player records.",
        "The people who made Loftball.",
        "Music, crowd, effects and announcer volumes.",
        "Use the arrows to choose, then press the button to go on.",
        "Press BACK to return to the previous screen.",
        "Press MENU to leave this mode.",
        "This choice is not available now.",
        "Choose the clubs that the computer manages.",
        "Choose who controls each club.",
        "Choose the ballpark of the next game.",
        "Set the rules of the next game.",
    };
    for (const char *h : help) // 21 .. 40
        t.push_back(h);
    const char *const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
    for (const char *m : months) // 41 .. 52
        t.push_back(m);
    const char *const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (const char *d : days) // 53 .. 59
        t.push_back(d);
    const char *const divisions[] = {"West", "Central", "East", "First League", "Second League", "All-Stars"};
    for (const char *d : divisions) // 60 .. 65
        t.push_back(d);
    // These 34 entries end exactly at 99, which lets the statistic headers start at the round
    // number 100.
    const char *const messages[] = {
        "Save the game?", "The game was saved.", "The game could not be saved.", "Load this game?",
        "The game was loaded.", "The file could not be read.", "Delete this slot?", "The slot is empty.",
        "Overwrite this slot?", "Enter a name for the slot.", "Quit this mode?", "Quit Loftball?",
        "No connection could be made.", "Waiting for the other player...", "The other player left the game.",
        "The versions do not match.", "Simulating games...", "Game over", "Final", "Rain delay",
        "Extra innings", "Play ball!", "Trade accepted.", "Trade refused.", "The roster is full.",
        "Too many players at this position.", "Choose a player.", "Choose a club.", "Draft complete.",
        "Season complete.", "Playoffs complete.", "Series complete.", "New record!", "Press any key.",
    };
    for (const char *m : messages) // 66 .. 99
        t.push_back(m);
    const char *const stats[] = {
        "AVG", "G", "AB", "R", "H", "2B", "3B", "HR", "RBI", "BB", "SO", "SB", "CS", "OBP", "SLG", "HBP",
        "SF", "SH", "GDP", "TB", "XBH", "LOB", "PA", "OPS", "ISO", "BABIP", "RC", "PO", "A", "E", "DP",
        "FPCT", "PB", "W", "L", "ERA", "GS", "CG", "SHO", "SV", "BS", "HLD", "IP", "HA", "RA", "ER",
        "HRA", "BBA", "K", "WHIP", "K/9", "BB/9", "H/9", "WP", "BK", "HB", "IBB", "GF", "QS", "PCT",
        "BF", "NP", "GO", "FO", "G/F", "OAVG", "Age", "Yrs", "Wks",
    };
    for (const char *st : stats) // 100 .. 168
        t.push_back(st);
    // This single header fills 169. Without it "C" would land on 169 and the rule of 170 plus the
    // code would be off by one for all positions.
    t.push_back("Pos"); // 169
    // The order is that of the position codes, from 0 for "C" to 10 for "PH": code 4 gives 174,
    // "SS".
    const char *const positions[] = {"C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH", "PH"};
    for (const char *p : positions) // 170 .. 180
        t.push_back(p);
    // The %d and %s stay in the stored text unexpanded, since nothing here fills them in. The 29
    // entries must end at 209 for the draft's position names to begin at 210.
    const char *const draft[] = {
        "Draft", "Draft order", "Round %d", "Pick %d", "Your pick", "The computer picks.", "Auto draft",
        "Live draft", "Salary cap", "Points left: %d", "Best available", "Needs", "Pool", "Drafted by %s",
        "Trade", "Offer", "Accept", "Refuse", "Created players", "Create a player", "Edit player",
        "Delete player", "Batting", "Fielding", "Pitching", "Opp. Batting", "Ratings", "Pitcher Ratings",
        "Free agents",
    };
    for (const char *d : draft) // 181 .. 209
        t.push_back(d);
    // Same order as the first nine abbreviations, so code 4 is "SS" at 174 and "a shortstop" at
    // 214. "DH" and "PH" have no phrase here: 210 plus their codes, 9 and 10, would already reach
    // the awards.
    const char *const picks[] = {
        "a catcher",     "a pitcher",      "a first baseman",  "a second baseman", "a shortstop",
        "a third baseman", "a left fielder", "a center fielder", "a right fielder",
    };
    for (const char *p : picks) // 210 .. 218
        t.push_back(p);
    const char *const awards[] = {"Most Valuable Player", "Pitcher of the Year", "Rookie of the Year",
                                  "Manager of the Year", "Champions", "Series MVP", "Gold Glove",
                                  "Silver Bat", "Home Run King", "Batting Title", "Top Ten"};
    for (const char *a : awards) // 219 .. 229
        t.push_back(a);
    return t;
}

// The extern declaration in the header gives this const external linkage. It is filled during
// static initialisation, so another source file's static initialiser must not count on it being
// ready.
const std::vector<std::string> kittexts = buildtexts();

// Builds the table in one pass, filling in each offset as its text is appended. For "AB" and "C"
// the offsets are 8 and 11 and the result is 13 bytes long. An empty list gives an empty result.
KITBYTES KIT_TextTable(const std::vector<std::string> &texts)
{
    // All offset slots are reserved first, so that the first text starts right behind them.
    KITBYTES bytes(4 * texts.size());
    for (size_t i = 0; i < texts.size(); i++) {
        // The current size is where the next text will begin, so this must come before the insert.
        // Offsets count from the start of the table.
        KIT_Put32(bytes, 4 * i, (uint32_t)bytes.size());
        bytes.insert(bytes.end(), texts[i].begin(), texts[i].end());
        // An empty text still gets an offset of its own, pointing at this lone zero byte.
        bytes.push_back(0);
    }
    return bytes;
}

KITBYTES KIT_LanguageFile(int32_t language)
{
    KITBYTES bytes(4);
    // The cast keeps the bit pattern, so a negative index is stored in two's complement.
    KIT_Put32(bytes, 0, (uint32_t)language);
    return bytes;
}

int KIT_WriteTexts(const std::string &root)
{
    // Appends the folder listed under DATAPATH to root. If no entry has that key, the path stays
    // root itself and both files go there.
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    // The && stops at the first failure: when the language index cannot be written, the text table
    // is not attempted. The result is 1 only if both calls succeed, otherwise 0.
    return KIT_WriteFileOnce((data / "zlang.dat").string(), KIT_LanguageFile(0)) &&
           KIT_WriteFile((data / "zfetext.eng").string(), KIT_TextTable(kittexts));
}
