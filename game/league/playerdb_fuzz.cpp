// The attribute file's checks on any bytes, and every reader on any file
// that passes them.
//
// Every reader works on one id at a time, so an input reads the ids at the
// edges and a few it picks rather than all of them: that keeps an input's
// cost near the check and the parse under test.
#include <cstring>
#include <memory>
#include <vector>

#include "game/league/playerdb.h"

// Cards, names and season statistics of one id, and one field of its
// record the input picks; with whole, every split of the statistics, and
// with fields every field. Where a field lies depends on its selector and
// split alone, never on the file, so every split is read for the last
// pitcher and the last record (a reader that runs past a record shows
// there), every field only for the last record, and the other ids read
// what their values can change.
static void readid(int id, int whole, int fields, int split, int pick)
{
    PLAYERCARDSTRUCT card = {};
    PLAYERDB_GetCard(id, &card);
    for (int f = 0; f < CARD_FIELDS; f++)
        PLAYERDB_CardField(&card, f);
    char name[PLAYERDB_FULLNAMEBYTES];
    PLAYERDB_GetName(id, name);
    if (strlen(name) >= sizeof name)
        __builtin_trap();
    PLAYERDB_GetPhotoNumber(id);
    PITCHRATINGSTRUCT ratings = {};
    PLAYERDB_GetPitcherRatings(id, &ratings);
    BATSTATSTRUCT batting;
    PLAYERDB_GetBattingRecord(id, &batting, whole);
    PITCHSTATSTRUCT pitching;
    PLAYERDB_GetPitchingRecord(id, &pitching, whole);
    PLAYERATTRSTRUCT record;
    if (!PLAYERDB_CopyRecord(id, &record))
        return;
    if (!fields) {
        PLAYERDB_GetField(record.bytes, pick % PLAYERDB_SELECTORS, split);
        return;
    }
    for (int sel = 0; sel < PLAYERDB_SELECTORS; sel++)
        PLAYERDB_GetField(record.bytes, sel, split);
}

static void readall(const uint8_t *data, size_t size, int split)
{
    int n = PLAYERDB_PitcherCount();
    readid(n - 1, 1, 0, split, size > 0 ? data[0] : 0);
    readid(PLAYERDB_PLAYERS - 1, 1, 1, split, 0);
    std::vector<int> ids = {-1, 0, n, PLAYERDB_PLAYERS};
    for (size_t i = 0; i + 1 < size && ids.size() < 8; i += 2)
        ids.push_back((data[i] | data[i + 1] << 8) % 830 - 2);
    for (size_t i = 0; i < ids.size(); i++)
        readid(ids[i], 0, 0, split, size > 0 ? data[(i * 7) % size] : 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as a file of their own.
    std::vector<uint8_t> raw(data, data + size);
    if (PLAYERDB_Attach(raw.data(), static_cast<long>(raw.size())) == PLAYERDB_OK)
        readall(data, size, 0);
    PLAYERDB_Free();

    // A file of the size its count calls for, its records made of the
    // input repeated, so that every reader sees hostile records.
    if (size < 2)
        return 0;
    int pitchers = (data[0] | data[1] << 8) % (PLAYERDB_MAXPITCHERS + 1);
    // One buffer for the biggest file, reserved once; a file is laid at its
    // end, so that a read past the file is caught. Its records are the
    // payload over and over (doubling copies, not a loop over the bytes).
    static const long biggest = [] {
        long most = 0;
        for (int p = 0; p <= PLAYERDB_MAXPITCHERS; p++)
            most = PLAYERDB_FileSize(p) > most ? PLAYERDB_FileSize(p) : most;
        return most;
    }();
    static std::unique_ptr<uint8_t[]> buffer(new uint8_t[biggest]);
    long filesize = PLAYERDB_FileSize(pitchers);
    uint8_t *file = buffer.get() + (biggest - filesize);
    const uint8_t *payload = data + 2;
    long n = static_cast<long>(size - 2);
    long body = filesize - 4;
    if (n == 0) {
        memset(file + 4, 0, body);
    } else {
        long done = n < body ? n : body;
        memcpy(file + 4, payload, done);
        while (done < body) {
            long more = done < body - done ? done : body - done;
            memcpy(file + 4 + done, file + 4, more);
            done += more;
        }
    }
    memcpy(file, &pitchers, 4);
    if (PLAYERDB_Attach(file, filesize) != PLAYERDB_OK)
        __builtin_trap();
    readall(data, size, data[size - 1] % 40);
    PLAYERDB_Free();
    return 0;
}
