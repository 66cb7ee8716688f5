// "players.bin": the 25 created players saved and loaded whole. A file
// that breaks the rules the list screen keeps is refused with nothing
// changed, so that a damaged file can never put a player where his id
// does not belong.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/fe/felayout.h"
#include "game/screens/create.h"
#include "game/screens/screens.h"
#include "game/records/gamesetup.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/pixio.h"

// Turns the created players into one file of fixed size and back. Saving packs the league's
// entries into a buffer and writes it. Loading goes in two steps: CREATE_ReadPlayersFile checks
// the file and parses it into a separate set, and CREATE_ApplyPlayers puts that set into the
// league once the caller decides to. Failed checks of the contents go through this function, which
// logs the reason with the entry, or -1 for the file as a whole, and returns 0 so that the parser
// can return it directly.
static int refuse(const char *why, int entry)
{
    logmessage(&fechannel, 0, "players.bin: %s (entry %d)\n", why, entry);
    return 0;
}

int32_t CREATE_GetState(int entry)
{
    // An entry out of range reads as free. Within range the state is 0 for an entry in use and -1
    // for a free one, stored as four raw bytes.
    if (entry < 0 || entry >= LEAGUE_CREATED)
        return -1;
    return static_cast<int32_t>(ld32(league->createdlist + 4 * entry));
}

void CREATE_SetState(int entry, int32_t state)
{
    if (entry >= 0 && entry < LEAGUE_CREATED)
        st32(league->createdlist + 4 * entry, static_cast<uint32_t>(state));
}

int CREATE_ParsePlayersFile(const uint8_t *bytes, size_t size, CREATEDSETSTRUCT *out)
{
    if (bytes == nullptr || size != CREATEFILE_BYTES)
        return refuse("not 3000 bytes", -1);
    // Filled first and copied to out after the last entry has passed, so a refusal halfway leaves
    // the caller's set alone. Being static, it is shared between calls.
    static CREATEDSETSTRUCT set;
    set = CREATEDSETSTRUCT{};
    for (int i = 0; i < LEAGUE_CREATED; i++) {
        for (int w = 0; w < 7; w++)
            set.cards[i].words[w] = ld32(bytes + CREATEFILE_CARDS + 28 * i + 4 * w);
        for (int w = 0; w < 9; w++)
            set.ratings[i].words[w] = ld32(bytes + CREATEFILE_RATINGS + 36 * i + 4 * w);
        const char *name = reinterpret_cast<const char *>(bytes + CREATEFILE_NAMES + LEAGUE_CREATEDNAMEBYTES * i);
        // Checked before the name is used as a string, because the readers of it stop at the zero
        // byte.
        if (memchr(name, 0, LEAGUE_CREATEDNAMEBYTES) == nullptr)
            return refuse("a name without its end", i);
        memcpy(set.names[i], name, LEAGUE_CREATEDNAMEBYTES);
        set.states[i] = static_cast<int32_t>(ld32(bytes + CREATEFILE_STATES + 4 * i));
        set.ids[i] = static_cast<int32_t>(ld32(bytes + CREATEFILE_IDS + 4 * i));
        if (set.states[i] != 0 && set.states[i] != -1)
            return refuse("a state other than 0 or -1", i);
        // An entry is in use when it has both state 0 and a name. State -1 with an id is refused,
        // and the other combinations end as free entries with name, id and state reset.
        int used = set.states[i] == 0 && set.names[i][0] != 0;
        if (used) {
            int position = PLAYERDB_CardField(&set.cards[i], CARD_POSITION);
            // Entry 3 must hold LEAGUE_FIRSTCREATEDID + 3, the id CREATE_BuildPlayer gives it.
            // This also rules out two entries with the same id.
            if (set.ids[i] != LEAGUE_FIRSTCREATEDID + i)
                return refuse("a pool id out of place", i);
            if (position < 0 || position > 8)
                return refuse("a position outside 0 to 8", i);
        } else if (set.states[i] == -1 && set.ids[i] != -1) {
            return refuse("a free entry with a pool id", i);
        } else {
            // State 0 without a name: a free entry.
            set.states[i] = -1;
            set.ids[i] = -1;
            memset(set.names[i], 0, LEAGUE_CREATEDNAMEBYTES);
        }
    }
    *out = set;
    return 1;
}

void CREATE_PackPlayersFile(uint8_t bytes[CREATEFILE_BYTES])
{
    // Cleared first so that bytes not written below are zero. The names rely on it: their last
    // byte is left out of the copy and stays 0, which the parser needs as an end.
    memset(bytes, 0, CREATEFILE_BYTES);
    for (int i = 0; i < LEAGUE_CREATED; i++) {
        for (int w = 0; w < 7; w++)
            st32(bytes + CREATEFILE_CARDS + 28 * i + 4 * w, league->createdcards[i].words[w]);
        for (int w = 0; w < 9; w++)
            st32(bytes + CREATEFILE_RATINGS + 36 * i + 4 * w, league->createdratings[i].words[w]);
        memcpy(bytes + CREATEFILE_NAMES + LEAGUE_CREATEDNAMEBYTES * i, league->creatednames[i], LEAGUE_CREATEDNAMEBYTES - 1);
        st32(bytes + CREATEFILE_STATES + 4 * i, static_cast<uint32_t>(CREATE_GetState(i)));
        st32(bytes + CREATEFILE_IDS + 4 * i, static_cast<uint32_t>(league->createdids[i]));
    }
}

void CREATE_ApplyPlayers(const CREATEDSETSTRUCT *set)
{
    // The rosters and lineups are rebuilt before the loop, as the entries may replace players whom
    // clubs already hold.
    LEAGUE_RebuildRosters();
    GAMESETUP_LoadDefaultLineups();
    TEAMROWSTRUCT *pool = LEAGUE_GetCreatedPoolRow();
    for (int i = 0; i < LEAGUE_CREATED; i++) {
        league->createdcards[i] = set->cards[i];
        league->createdratings[i] = set->ratings[i];
        memcpy(league->creatednames[i], set->names[i], LEAGUE_CREATEDNAMEBYTES);
        league->creatednames[i][LEAGUE_CREATEDNAMEBYTES - 1] = 0;
        CREATE_SetState(i, set->states[i]);
        league->createdids[i] = set->ids[i];
        pool->ids[i] = static_cast<int16_t>(set->ids[i]);
        // Loaded players start in the pool, whatever club their saved cards name.
        if (set->ids[i] != -1)
            PLAYERDB_SetCardField(&league->createdcards[i], CARD_CLUB, ROW_CREATED);
    }
    // Marks the rosters as untouched, which allows deleting again.
    CREATE_SetEntryFlag(1);
}

int CREATE_ReadPlayersFile(CREATEDSETSTRUCT *out)
{
    std::string path = INSTALL_DataPath("players.bin");
    if (path.empty())
        return CREATE_FILEMISSING;
    if (!fileexists(path.c_str())) {
        // A list never saved is no fault; something else in the file's
        // place (a folder, a pipe, a link to nothing) is, said as what it is.
        const char *fault = filefault(path.c_str(), nullptr);
        // A file that simply isn't there is reported as missing and not logged; the list screen
        // stays quiet about it.
        if (fault == nullptr)
            return CREATE_FILEMISSING;
        refuse(fault, -1);
        return CREATE_FILEDAMAGED;
    }
    // Read as every file of the player's is read, through the rule: in a
    // folder other users may write, only his own plain file, through no
    // link, and through the one open that judged it.
    if (const char *notown = filenotown(path.c_str())) {
        refuse(notown, -1);
        return CREATE_FILEDAMAGED;
    }
    std::vector<uint8_t> bytes(CREATEFILE_BYTES);
    int64_t size = 0;
    int read = loadfileown(path.c_str(), bytes.data(), CREATEFILE_BYTES, &size, 0);
    if (read < 0) {
        // errno is read at once, before another call can change it.
        const char *fault = fileownfault(errno);
        refuse(fault != nullptr ? fault : "cannot be read", -1);
        return CREATE_FILEDAMAGED;
    }
    // A wrong size is told apart from a short read: the first is logged as a bad length, the
    // second as a file that cannot be read.
    if (size != CREATEFILE_BYTES) {
        refuse("not 3000 bytes", -1);
        return CREATE_FILEDAMAGED;
    }
    if (read != CREATEFILE_BYTES) {
        refuse("cannot be read", -1);
        return CREATE_FILEDAMAGED;
    }
    return CREATE_ParsePlayersFile(bytes.data(), bytes.size(), out) ? CREATE_FILEREAD : CREATE_FILEDAMAGED;
}

int CREATE_WritePlayersFile(void)
{
    uint8_t bytes[CREATEFILE_BYTES];
    CREATE_PackPlayersFile(bytes);
    std::string path = INSTALL_DataPath("players.bin");
    // An empty path ends the test before a write is tried, and a count short of the whole file is
    // a failure as well.
    if (path.empty() || savefileadrnocheck(path.c_str(), bytes, CREATEFILE_BYTES) != CREATEFILE_BYTES) {
        logmessage(&fechannel, 0, "players.bin: write failed\n");
        return 0;
    }
    return 1;
}
