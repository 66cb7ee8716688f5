// The attribute file's checks on any bytes, and every reader on any file
// that passes them.
#include <cstring>
#include <vector>

#include "game/league/playerdb.h"

// Cards and names of every id; the statistics and every field of the
// record for the ids at the edges and a few the input picks.
static void readall(const uint8_t *data, size_t size, int split)
{
    for (int id = -1; id <= PLAYERDB_PLAYERS; id++) {
        PLAYERCARDSTRUCT card = {};
        PLAYERDB_GetCard(id, &card);
        for (int f = 0; f < CARD_FIELDS; f++)
            PLAYERDB_CardField(&card, f);
        char name[PLAYERDB_FULLNAMEBYTES];
        PLAYERDB_GetName(id, name);
        if (strlen(name) >= sizeof name)
            __builtin_trap();
        PLAYERDB_GetPhotoNumber(id);
    }
    int n = PLAYERDB_PitcherCount();
    std::vector<int> ids = {-1, 0, n - 1, n, PLAYERDB_PLAYERS - 1, PLAYERDB_PLAYERS};
    for (size_t i = 0; i + 1 < size && ids.size() < 14; i += 2)
        ids.push_back((data[i] | data[i + 1] << 8) % 830 - 2);
    for (int id : ids) {
        PITCHRATINGSTRUCT ratings = {};
        PLAYERDB_GetPitcherRatings(id, &ratings);
        BATSTATSTRUCT batting;
        PLAYERDB_GetBattingRecord(id, &batting, 1);
        PITCHSTATSTRUCT pitching;
        PLAYERDB_GetPitchingRecord(id, &pitching, 1);
        PLAYERATTRSTRUCT record;
        if (PLAYERDB_CopyRecord(id, &record))
            for (int sel = 0; sel < PLAYERDB_SELECTORS; sel++)
                PLAYERDB_GetField(record.bytes, sel, split);
    }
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
    std::vector<uint8_t> file(PLAYERDB_FileSize(pitchers));
    const uint8_t *payload = data + 2;
    size_t n = size - 2;
    for (size_t i = 4; i < file.size(); i++)
        file[i] = static_cast<uint8_t>((n > 0 ? payload[i % n] : 0) ^ i);
    memcpy(file.data(), &pitchers, 4);
    if (PLAYERDB_Attach(file.data(), static_cast<long>(file.size())) != PLAYERDB_OK)
        __builtin_trap();
    readall(data, size, data[size - 1] % 40);
    PLAYERDB_Free();
    return 0;
}
