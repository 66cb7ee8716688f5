// User records: the record file, and whether the game being played counts.
#include "game/league/userrec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/league/btree.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/sys/timer.h"

// A bare name, so what userpath puts in front of it decides where it lands. With no user folder
// the file is opened by this name alone, relative to the current folder.
static const char USERRECFILE[] = "userrec.bin";

// Indexed by the record mode itself, so the order must follow USERRECMODE_OFF, USERRECMODE_PRO and
// USERRECMODE_ALLSTAR.
const char *const userrecmodenames[3] = {"", "PRO", "ALLSTAR"};
const char *const userderbycategories[USERREC_DERBYCATEGORIES] = {
    "Most Consecutive Home Runs:", "Longest Home Run (feet):", "Most Home Runs:"};
// Indexed by season length 0 to 3, the same index as the first dimension of the record's season
// table; index 1 is the 30-game season.
const char *const userseasonlengths[USERREC_SEASONLENGTHS] = {"15", "30", "60", "162"};
const char *const userseasoncategories[USERREC_SEASONCATEGORIES] = {
    "Most WINS",         "Most HRs",          "Lowest ERA",       "Highest BATTING AVG.",
    "Most STRIKE OUTS", "Most STOLEN BASES", "Most RUNS SCORED", "Most CONSECUTIVE WINS"};
const char *const usergamecategories[USERREC_GAMECATEGORIES] = {"HITS",         "HRs",  "RBI",
                                                                 "STOLEN BASES", "RUNS", "STRIKEOUTS"};

// ---------------------------------------------------------------------------
// Record keeping.

void USERREC_SetMode(int mode)
{
    // Any value but the two real modes, USERRECMODE_OFF included, turns record keeping off rather
    // than being stored.
    if (mode != USERRECMODE_PRO && mode != USERRECMODE_ALLSTAR) {
        USERREC_Disable();
        return;
    }
    // The three words part ways later: USERREC_DecideGameCounts resets the game's mode from the
    // presets at each new game, and compares it with the start mode, which stays, to see whether a
    // season game still belongs to the season's records.
    gamesettings.userrecmode = gamesettings.userrecgamemode = gamesettings.userrecstartmode = mode;
    gamesettings.userrecgameoff = 0;
    gamesettings.userrecseasonoff = 0;
}

void USERREC_Disable(void)
{
    gamesettings.userrecmode = gamesettings.userrecgamemode = gamesettings.userrecstartmode = USERRECMODE_OFF;
    gamesettings.userrecgameoff = 1;
    gamesettings.userrecseasonoff = 1;
}

// With record keeping off the flags stay as USERREC_Disable set them, so USERREC_GameCounts goes
// on answering 0.
void USERREC_ClearFlagsIfOn(void)
{
    if (gamesettings.userrecmode != USERRECMODE_OFF)
        gamesettings.userrecgameoff = gamesettings.userrecseasonoff = 0;
}

void USERREC_NoteUserTeam(void) { gamesettings.userrecclub = SEASON_UserTeam(0); }

// The first controller slot that has a side decides. With no human at all the side stays -1, which
// matches no slot, and both the game and the season stop counting.
void USERREC_FindUserSide(void)
{
    gamesettings.userrecside = -1;
    for (int c = 0; c < GAME_CONTROLSLOTS; c++) {
        int side = gamestate.play.b[PLAY_CONTROLSIDE + c];
        if (side != CONTROLSIDE_NONE) {
            gamesettings.userrecside = side;
            return;
        }
    }
    USERREC_DisqualifyGame();
}

// These flags only take away: once set, a game stays out until a new game, USERREC_SetMode or one
// of the clearing calls resets them.
void USERREC_DisqualifyGame(void) { gamesettings.userrecgameoff = gamesettings.userrecseasonoff = 1; }
void USERREC_MarkSimulated(void) { gamesettings.userrecseasonoff = 1; }
int USERREC_GameCounts(void) { return gamesettings.userrecgameoff == 0; }
void USERREC_DisqualifyDerby(void) { gamesettings.userrecderbyoff = 1; }
void USERREC_ClearDerbyFlag(void) { gamesettings.userrecderbyoff = 0; }
void USERREC_ClearGameFlag(void) { gamesettings.userrecgameoff = 0; }

// Copies everything the decision depends on into one plain structure, so that
// USERREC_DecideGameCounts reads only these facts and the user-record words of the settings, and
// can be run without a live game.
void USERREC_GatherFacts(USERRECFACTSSTRUCT *f)
{
    const uint8_t *play = gamestate.play.b;
    memset(f, 0, sizeof *f);
    f->gamekind = gamesettings.gamemode;
    f->femode = gamesettings.femode;
    f->runstate = play[PLAY_RUNSTATE];
    f->demo = play[PLAY_DEMOGAME];
    f->seasonsim = play[PLAY_SEASONSIM];
    f->linked = gamestate.linkplay;
    f->optionflag = gamesettings.userrecordoption;
    f->hiddencode = FLOW_HiddenCodeUsed();
    f->innings = play[PLAY_INNINGS];
    f->rosteredit = gamesettings.rosterschanged;
    f->draft = gamesettings.draftflag;
    f->preset2 = USERMODE_SettingsArePreset2();
    f->preset3 = USERMODE_SettingsArePreset3();
    for (int c = 0; c < GAME_CONTROLSLOTS; c++) {
        f->sides[c] = play[PLAY_CONTROLSIDE + c];
        f->slotmodes[c] = CONTROL_SlotMode(c);
    }
    f->clubs[0] = play[PLAY_CLUB + 0];
    f->clubs[1] = play[PLAY_CLUB + 1];
    // Starts below any real id, so the loop over both 25-man rosters leaves the highest one. A
    // single created player, with an id above USERREC_MAXID, is then enough to rule the game out.
    f->maxplayerid = -1;
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < 25; slot++) {
            int id = GAMESETUP_PlayerId(side, slot);
            if (id > f->maxplayerid)
                f->maxplayerid = id;
        }
    f->derbybatterid = GAMESETUP_PlayerId(0, DERBY_CurrentBatter());
}

// Runs at the start of a game (newgame 1) and again later (newgame 0). Only the start clears the
// flag of the current game or derby; later runs can set flags but not clear them, so a game that
// broke a rule once stays out. The season flag is not cleared here even at the start, so one bad
// game takes the whole season out.
void USERREC_DecideGameCounts(int newgame, const USERRECFACTSSTRUCT *f)
{
    GAMESETTINGSSTRUCT &s = gamesettings;
    if (f->gamekind == GAMEMODE_DERBY) {
        if (newgame)
            s.userrecderbyoff = 0;
        // Edited rosters rule a derby out unless the draft made the change. A derby has no test of
        // innings, sides or presets, but it must be running or ended, so one that was quit does
        // not count.
        bool counts = s.userrecmode != USERRECMODE_OFF && !(f->rosteredit && !f->draft) && !f->optionflag &&
                      !f->hiddencode && (f->runstate == RUNSTATE_RUNNING || f->runstate == RUNSTATE_ENDED) &&
                      f->derbybatterid <= USERREC_MAXID;
        if (!counts)
            s.userrecderbyoff = s.userrecgameoff = s.userrecseasonoff = 1;
        return;
    }

    // A game that is not a derby can set no derby records, whatever it decides for itself below.
    s.userrecderbyoff = 1;
    if (newgame) {
        s.userrecgameoff = 0;
        // The preset in force at the start fixes the mode for the whole game. With neither preset
        // the mode is off and the preset test below fails.
        s.userrecgamemode = f->preset2 ? USERRECMODE_PRO : f->preset3 ? USERRECMODE_ALLSTAR : USERRECMODE_OFF;
    }
    // One human side, the one noted, in plain control, on the preset of the
    // game's mode, in nine innings, with no created players.
    int humans = 0, slot = -1;
    for (int c = 0; c < GAME_CONTROLSLOTS; c++)
        if (f->sides[c] != CONTROLSIDE_NONE) {
            humans++;
            if (slot < 0)
                slot = c;
        }
    // Compares the settings of this moment with the preset of the game's own mode, so changing
    // them during the game, even to the other preset, disqualifies it.
    bool preset = s.userrecgamemode == USERRECMODE_PRO       ? f->preset2
                  : s.userrecgamemode == USERRECMODE_ALLSTAR ? f->preset3
                                                             : false;
    // humans == 1 must stand before the two uses of slot: with no human side slot is still -1, and
    // the short circuit keeps it from being used as an index.
    bool counts = s.userrecmode != USERRECMODE_OFF && !f->demo && !f->seasonsim && !f->linked && !f->optionflag &&
                  !f->hiddencode && f->innings == 9 && humans == 1 && f->sides[slot] == s.userrecside &&
                  f->slotmodes[slot] == 0 && preset && f->maxplayerid <= USERREC_MAXID;
    if (!counts) {
        USERREC_DisqualifyGame();
        return;
    }
    // Disqualified by an earlier run or event; passing the test now does not bring it back.
    if (s.userrecgameoff)
        return;
    if (f->gamekind == GAMEMODE_SEASON) {
        int side = f->sides[slot];
        // The game itself may still count here. Only the season is lost, when the game is played
        // in another mode than the one record keeping started with, or by another club than the
        // noted one.
        if (s.userrecgamemode != s.userrecstartmode || f->clubs[side] != s.userrecclub)
            s.userrecseasonoff = 1;
    } else if (f->gamekind == GAMEMODE_ALLSTAR) {
        if (f->femode == 0)
            s.userrecseasonoff = 1;
    } else {
        s.userrecseasonoff = 1;
    }
}

void USERREC_CheckGameCounts(int newgame)
{
    USERRECFACTSSTRUCT facts;
    USERREC_GatherFacts(&facts);
    USERREC_DecideGameCounts(newgame, &facts);
}

// ---------------------------------------------------------------------------
// The record and its file.

void USERREC_InitRecord(USERRECORDSTRUCT *r)
{
    for (USERRECDERBYSTRUCT &e : r->derby)
        e.value = e.set = 0;
    for (auto &length : r->season)
        for (int c = 0; c < USERREC_SEASONCATEGORIES; c++)
            for (USERRECSEASONSTRUCT &e : length[c]) {
                // The ERA is the one category where lower is better, so it starts high: a first
                // ERA of 3.12, held as 312, beats 999, where the others start at 0 and must be
                // exceeded.
                e.value = c == USERSEASON_ERA ? USERREC_NOERA : 0;
                e.set = 0;
            }
    for (auto &category : r->game)
        for (USERRECGAMESTRUCT &e : category)
            e.value = e.set = 0;
}

// XOR with 0x6d, then swap the two halves of the byte; and back.
void USERREC_Scramble(uint8_t *bytes, int size)
{
    for (int i = 0; i < size; i++) {
        uint8_t b = static_cast<uint8_t>(bytes[i] ^ USERREC_SCRAMBLE);
        bytes[i] = static_cast<uint8_t>(b << 4 | b >> 4);
    }
}

// The steps must run in the opposite order, swap first and XOR after: 0xD6 becomes 0x6D and then
// 0x00. Calling USERREC_Scramble twice does not restore a byte.
void USERREC_Unscramble(uint8_t *bytes, int size)
{
    for (int i = 0; i < size; i++) {
        uint8_t b = bytes[i];
        bytes[i] = static_cast<uint8_t>((b << 4 | b >> 4) ^ USERREC_SCRAMBLE);
    }
}

void USERREC_IdentityText(const USERRECORDSTRUCT *r, char *text)
{
    // Three groups of eight digits and two dashes make 26 characters, and the end mark makes 27.
    snprintf(text, 27, "%08x-%08x-%08x", r->identity[0], r->identity[1], r->identity[2]);
}

// The checks go from cheap to costly: size, CRC, unpacked size, then the unpacking. The record is
// written only by the last step, from a local buffer, which is what leaves it untouched on any
// refusal.
int USERREC_ParseFile(const uint8_t *bytes, int size, USERRECORDSTRUCT *record)
{
    if (bytes == nullptr || size < 4 || size > USERREC_FILEMAX)
        return USERREC_ESIZE;
    // Low byte first. All four bytes take part in the comparison with a 16-bit CRC, so the two
    // upper ones must be 0, as USERREC_Save writes them.
    uint32_t stored = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    if (stored != memcrc(bytes + 4, size - 4))
        return USERREC_ECRC;
    // Asks for the unpacked size before unpacking, so a stream of any other length is refused
    // before it reaches the fixed buffer.
    if (btreesize(bytes + 4, size - 4) != USERREC_BYTES)
        return USERREC_ESIZE;
    uint8_t plain[USERREC_BYTES];
    if (btreedecode(bytes + 4, size - 4, plain, USERREC_BYTES) != USERREC_BYTES)
        return USERREC_ESIZE;
    USERREC_Unscramble(plain, USERREC_BYTES);
    serialget(plain, *record);
    return USERREC_OK;
}

// The file's name in the user folder ("/" between them; the bare name when
// there is no folder), and the folder made when missing.
static std::string userpath(void)
{
    const char *folder = INSTALL_Directory(INSTALLKEY_USER);
    if (folder[0] == 0)
        return USERRECFILE;
    makeownfolder(folder);
    return std::string(folder) + "/" + USERRECFILE;
}

int USERREC_Load(USERRECORDSTRUCT *record)
{
    std::string path = userpath();
    // Cleared before anything can fail, so after a refused file the caller holds an all-zero
    // record, not its earlier contents.
    memset(record, 0, sizeof *record);
    // In a folder other users may write, another user's file (or a link)
    // at the name is neither read nor made afresh over: the records are
    // not shown this time, and the file stays as it is. What is read is
    // what the one open reached, judged there: one put at the name since
    // the look is refused by it.
    uint8_t bytes[USERREC_FILEMAX];
    int64_t size = 0;
    int got = -1, error = 0;
    const char *notown = filenotown(path.c_str());
    if (notown == nullptr && (got = loadfileown(path.c_str(), bytes, sizeof bytes, &size, 0)) < 0) {
        // Kept at once, since later calls may change errno; the test for a missing file below
        // depends on it.
        error = errno;
        notown = fileownfault(error);
    }
    // filenews stands first in the condition so that it is called on every load, also with a null
    // notown when the file is in order.
    if (filenews("USERREC_Load", path.c_str(), notown) && notown != nullptr)
        logmessage(nullptr, 0, "USERREC_Load - FILE '%s' %s: IT IS NEITHER READ NOR REPLACED\n",
                   shownpath(path.c_str()).c_str(), notown);
    if (notown != nullptr)
        return USERREC_EREAD;
    // Only a file that does not exist is created. The new record is all zero apart from its
    // identity and version; it does not go through USERREC_InitRecord, so its ERA values are 0,
    // not USERREC_NOERA.
    if (got < 0 && error == ENOENT) {
        if ((record->identity[0] | record->identity[1] | record->identity[2]) == 0) {
            record->identity[0] = static_cast<uint32_t>(time(nullptr));
            record->identity[1] = getrandom();
            record->identity[2] = timerticks.load();
        }
        USERREC_Save(record);
        return USERREC_OK;
    }
    // Anything else there that cannot be read stays as it is.
    if (got < 0)
        return USERREC_EREAD;
    // Tested before the byte count, so an empty or oversized file gives USERREC_ESIZE, while a
    // read that came up short gives USERREC_EREAD.
    if (size < 1 || size > USERREC_FILEMAX)
        return USERREC_ESIZE;
    return got == size ? USERREC_ParseFile(bytes, got, record) : USERREC_EREAD;
}

// Stamps the version into the caller's record, then packs a scrambled copy, so the record itself
// stays readable. Once the packing buffer is reserved, each way out must free it.
int USERREC_Save(USERRECORDSTRUCT *record)
{
    record->version = USERREC_VERSION;
    uint8_t plain[USERREC_BYTES];
    serialput(plain, *record);
    USERREC_Scramble(plain, USERREC_BYTES);
    uint8_t *out = static_cast<uint8_t *>(reservememadr("packdata", USERREC_PACKBYTES, 0));
    if (out == nullptr)
        return USERREC_EMEMORY;
    // Packs behind the first four bytes, which are kept for the CRC word. A length of 0 means that
    // nothing was packed and no file is written.
    int length = btreeencode(plain, USERREC_BYTES, out + 4, USERREC_PACKBYTES - 4, nullptr);
    if (length == 0) {
        freememadr(out);
        return USERREC_EMEMORY;
    }
    // The CRC covers the packed bytes, not the record, so that a load can check the file before
    // unpacking it. A CRC of 0x1234 is stored as 34 12 00 00.
    uint16_t crc = memcrc(out + 4, length);
    out[0] = static_cast<uint8_t>(crc);
    out[1] = static_cast<uint8_t>(crc >> 8);
    out[2] = out[3] = 0;
    std::string path = userpath();
    // Another user's file (or a link) in a folder others may write is not
    // written over.
    if (filenotown(path.c_str()) != nullptr) {
        freememadr(out);
        return USERREC_EWRITE;
    }
    int result = savefileadr(path.c_str(), out, 4 + length) == 4 + length ? USERREC_OK : USERREC_EWRITE;
    freememadr(out);
    return result;
}
